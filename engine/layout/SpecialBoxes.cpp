/*
 * Implements the layout boxes that stand for structure, such as tabs, list numbers, breaks,
 * floating objects, frames and marks. Export and most hit testing work by double dispatch: a box
 * passes itself to the exporter or calculator method for its own kind. List numbers read their
 * formatting from the paragraph's numbering, not from a run's own properties. Floating objects and
 * frames carry several rectangles and an inner text layout, which have to shift together when the
 * surrounding text moves. Their rotation is kept out of the rectangles and is supplied as a
 * matrix.
 */
#include "engine/layout/SpecialBoxes.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/TextColors.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/LayoutExporter.h"
#include "engine/layout/Page.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/units/UnitConverter.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

namespace {

// Backs the CreateBox overrides of types with a default constructor. The caller gets a new box of
// the same kind in its initial state: no bounds, positions or text are carried over from the box
// that was asked.
template <class T>
RefPtr<TdxBox> MakeSpecialBox() {
  return RefPtr<TdxBox>(new T());
}

// Only the bottom edge moves, so the top stays anchored: 100 to 150 grown by 20 becomes 100 to
// 170.
void GrowHeight(TRect& ABounds, int32_t ADelta) {
  ABounds.Bottom += ADelta;
}

} // namespace

// ---- Tabs, list numbers, breaks ----------------------------------------------------

RefPtr<TdxBox> TdxTabSpaceBox::CreateBox() const {
  return MakeSpecialBox<TdxTabSpaceBox>();
}
void TdxTabSpaceBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  // The parameter is the simple exporter interface, which is why each ExportTo here goes through
  // FullExporter to reach the method for its kind of box.
  FullExporter(AExporter)->ExportTabSpaceBox(this);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxTabSpaceBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return FullCalculator(ACalculator)->CreateTabSpaceBoxHitTestManager(this);
}

// There is no return after the raise, so RaiseInternalError must not come back to its caller. The
// other position getters of this class rely on the same.
TdxDocumentModelPosition
TdxNumberingListBox::GetDocumentPosition(TdxSimplePieceTable*, const TdxFormatterPosition&) const {
  RaiseInternalError();
}
TdxFontInfo* TdxNumberingListBox::GetFontInfo(TdxSimplePieceTable* APieceTable) const {
  auto* paragraph = dynamic_cast<TdxParagraph*>(GetRun(APieceTable)->Paragraph());
  // A run may belong to a paragraph type that has no numbering font. The font then comes from the
  // base class, whereas GetNumerationCharacterProperties raises in the same situation.
  if (!paragraph)
    return TdxMultiPositionBox::GetFontInfo(APieceTable);
  return paragraph->GetNumerationFontInfo();
}

TdxFormatterPosition TdxNumberingListBox::GetFirstFormatterPosition() const {
  RaiseInternalError();
}
TdxFormatterPosition TdxNumberingListBox::GetLastFormatterPosition() const {
  RaiseInternalError();
}
TdxDocumentModelPosition TdxNumberingListBox::GetFirstPosition(TdxSimplePieceTable*) const {
  RaiseInternalError();
}
TdxDocumentModelPosition TdxNumberingListBox::GetLastPosition(TdxSimplePieceTable*) const {
  RaiseInternalError();
}

std::unique_ptr<TdxMergedCharacterProperties>
TdxNumberingListBox::GetNumerationCharacterProperties(TdxSimplePieceTable* APieceTable) const {
  auto* paragraph = dynamic_cast<TdxParagraph*>(GetRun(APieceTable)->Paragraph());
  std::unique_ptr<TdxMergedCharacterProperties> result =
      paragraph ? paragraph->GetNumerationCharacterProperties() : nullptr;
  // The getters below dereference the result at once, so a null has to stop here. It can come from
  // a paragraph of another type or from a paragraph that returns no numbering properties.
  if (!result)
    RaiseInternalError(); // a numbering list box belongs to a list paragraph
  return result;
}

TdxAlphaColor TdxNumberingListBox::GetUnderlineColorCore(TdxSimplePieceTable* APieceTable) const {
  // The merged properties are owned by a temporary that is freed at the end of the statement, so
  // the value must be read out within it. The getters that follow work the same way, and each call
  // merges again.
  return GetNumerationCharacterProperties(APieceTable)->Info()->UnderlineColor();
}
TdxAlphaColor TdxNumberingListBox::GetStrikeoutColorCore(TdxSimplePieceTable* APieceTable) const {
  return GetNumerationCharacterProperties(APieceTable)->Info()->StrikeoutColor();
}
TdxRichEditUnderlineType
TdxNumberingListBox::GetFontUnderlineType(TdxSimplePieceTable* APieceTable) const {
  return GetNumerationCharacterProperties(APieceTable)->Info()->FontUnderlineType();
}
TdxRichEditStrikeoutType
TdxNumberingListBox::GetFontStrikeoutType(TdxSimplePieceTable* APieceTable) const {
  return GetNumerationCharacterProperties(APieceTable)->Info()->FontStrikeoutType();
}

TdxAlphaColor TdxNumberingListBox::GetActualForeColor(TdxSimplePieceTable* APieceTable,
                                                      const TdxTextColors& ATextColors,
                                                      TdxAlphaColor ABackColor) const {
  return CalculateActualTextColor(
      ABackColor, GetNumerationCharacterProperties(APieceTable)->Info()->ForeColor(), ATextColors);
}

RefPtr<TdxBox> TdxNumberingListBox::CreateBox() const {
  return MakeSpecialBox<TdxNumberingListBox>();
}
// The variant with a separator inherits this method, so it is exported as a plain number and its
// separator is not handed over here.
void TdxNumberingListBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  FullExporter(AExporter)->ExportNumberingListBox(this);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxNumberingListBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return FullCalculator(ACalculator)->CreateNumberingListBoxHitTestManager(this);
}

void TdxNumberingListBoxWithSeparator::OffsetRunIndices(int32_t ADelta) {
  TdxNumberingListBox::OffsetRunIndices(ADelta);
  // The separator has run indices of its own, which would go stale if only the number were
  // shifted. As it is shifted here, shifting it by another path as well would count the delta
  // twice.
  if (FSeparatorBox)
    FSeparatorBox->OffsetRunIndices(ADelta);
}
RefPtr<TdxBox> TdxNumberingListBoxWithSeparator::CreateBox() const {
  return MakeSpecialBox<TdxNumberingListBoxWithSeparator>();
}

// The page, column and section break boxes differ in this file only by the methods they call, so a
// new kind of break needs a matching method on both the full exporter and the full calculator.
RefPtr<TdxBox> TdxPageBreakBox::CreateBox() const {
  return MakeSpecialBox<TdxPageBreakBox>();
}
void TdxPageBreakBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  FullExporter(AExporter)->ExportPageBreakBox(this);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxPageBreakBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return FullCalculator(ACalculator)->CreatePageBreakBoxHitTestManager(this);
}

RefPtr<TdxBox> TdxColumnBreakBox::CreateBox() const {
  return MakeSpecialBox<TdxColumnBreakBox>();
}
void TdxColumnBreakBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  FullExporter(AExporter)->ExportColumnBreakBox(this);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxColumnBreakBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return FullCalculator(ACalculator)->CreateColumnBreakBoxHitTestManager(this);
}

RefPtr<TdxBox> TdxSectionMarkBox::CreateBox() const {
  return MakeSpecialBox<TdxSectionMarkBox>();
}
void TdxSectionMarkBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  FullExporter(AExporter)->ExportSectionMarkBox(this);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxSectionMarkBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return FullCalculator(ACalculator)->CreateSectionMarkBoxHitTestManager(this);
}

TdxFontInfo* TdxLayoutDependentTextBox::GetFontInfo(TdxSimplePieceTable* APieceTable) const {
  // Zero is a valid font index, so only a negative value means that there is no substitute: -1
  // falls back to the run's font, 0 takes the first entry by index from the model's font cache.
  if (FSubstituteFontIndex < 0)
    return TdxTextBox::GetFontInfo(APieceTable);
  return APieceTable->DocumentModel()->FontCache()->GetItem(FSubstituteFontIndex);
}

RefPtr<TdxBox> TdxLayoutDependentTextBox::CreateBox() const {
  return MakeSpecialBox<TdxLayoutDependentTextBox>();
}
void TdxLayoutDependentTextBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  FullExporter(AExporter)->ExportLayoutDependentTextBox(this);
}

// The run given to the constructor answers for whichever piece table is passed in. The box does
// not own it, so the run has to outlive the box.
TdxRunBase* TdxLineNumberBox::GetRun(TdxSimplePieceTable*) const {
  return FRun;
}
RefPtr<TdxBox> TdxLineNumberBox::CreateBox() const {
  // MakeSpecialBox cannot serve here: the class has no default constructor, since a line number
  // needs its run, row and text.
  RaiseNotImplemented();
}
void TdxLineNumberBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  FullExporter(AExporter)->ExportLineNumberBox(this);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxLineNumberBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator*) {
  // The calculator is not consulted and no manager is made, so a caller has to check for null. The
  // anchor and floating object boxes answer in the same way.
  return nullptr;
}

// ---- Floating objects and frames ---------------------------------------------------

std::unique_ptr<TdxGPMatrix> CreateRotationAboutCenter(const TRect& ABounds, float AAngle) {
  // Null stands for no rotation, and callers have to test for it. Angles of 0, 360 and -720 all
  // leave a remainder of zero. The finiteness test comes first because the remainder of an
  // infinite angle is NaN, which does not equal 0 and would end up in the matrix.
  if (!std::isfinite(AAngle) || std::fmod(AAngle, 360.0f) == 0)
    return nullptr;
  // Dividing by 2.0 keeps the half unit: Left 10 and width 5 give a centre of 12.5, where integer
  // division would give 12 and turn the box about a point beside its centre.
  return std::make_unique<TdxGPMatrix>(TdxGPMatrix::CreateRotation(
      AAngle, ABounds.Left + ABounds.Width() / 2.0, ABounds.Top + ABounds.Height() / 2.0));
}

TdxFloatingObjectAnchorBox::TdxFloatingObjectAnchorBox() = default;
TdxFloatingObjectAnchorBox::~TdxFloatingObjectAnchorBox() = default;

TdxFloatingObjectBox* TdxFloatingObjectAnchorBox::FloatingObjectBox() const {
  // The member is typed as a plain box because the floating object class is only declared at that
  // point of the header. The static cast holds as long as SetFloatingObjectBox stays the only
  // writer.
  return static_cast<TdxFloatingObjectBox*>(FFloatingObjectBox.Get());
}

void TdxFloatingObjectAnchorBox::SetFloatingObjectBox(TdxFloatingObjectBox* AValue) {
  if (AValue != FloatingObjectBox())
    FFloatingObjectBox = AValue;
}

TdxFloatingObjectAnchorRun*
TdxFloatingObjectAnchorBox::GetFloatingObjectRun(TdxSimplePieceTable* APieceTable) {
  // Once found, the run is returned for later calls whatever piece table they pass, until
  // SetFloatingObjectRun replaces it. A failed cast leaves null behind, so the lookup is tried
  // again next time. The box does not own the run.
  if (!FAnchorRun)
    FAnchorRun = dynamic_cast<TdxFloatingObjectAnchorRun*>(GetRun(APieceTable));
  return FAnchorRun;
}

void TdxFloatingObjectAnchorBox::IncreaseHeight(int32_t ADelta) {
  for (TRect* bounds :
       {&FBounds, &FActualBounds, &FActualSizeBounds, &FContentBounds, &FShapeBounds})
    GrowHeight(*bounds, ADelta);
}

std::unique_ptr<TdxBoxHitTestCustomManager>
TdxFloatingObjectAnchorBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator*) {
  return nullptr;
}

RefPtr<TdxBox> TdxFloatingObjectAnchorBox::CreateBox() const {
  return MakeSpecialBox<TdxFloatingObjectAnchorBox>();
}

// The constructor and destructor are defined here because the header only forward-declares
// TdxDocumentLayout, and deleting the owned layout needs the complete type.
TdxFloatingBoxFields::TdxFloatingBoxFields() = default;
TdxFloatingBoxFields::~TdxFloatingBoxFields() = default;

// Takes ownership and frees the previous layout, so pointers obtained earlier from
// DocumentLayout() must not be used afterwards. Passing null drops the layout.
void TdxFloatingBoxFields::SetDocumentLayout(std::unique_ptr<TdxDocumentLayout> AValue) {
  if (AValue.get() != FDocumentLayout.get())
    FDocumentLayout = std::move(AValue);
}

void TdxFloatingBoxFields::MoveLayoutVertically(int32_t ADeltaY) {
  if (FDocumentLayout && FDocumentLayout->Pages()->Count() > 0)
    FDocumentLayout->Pages()->First()->MoveVertically(ADeltaY);
}

TdxFloatingObjectBox::TdxFloatingObjectBox() = default;
TdxFloatingObjectBox::~TdxFloatingObjectBox() = default;

TdxRunBase* TdxFloatingObjectBox::GetRun(TdxSimplePieceTable*) const {
  return TdxSinglePositionBox::GetRun(FPieceTable);
}

// Needs SetPieceTable to have been called. The other methods test FPieceTable before they call
// this one and treat a missing table as a missing run. The result is also null when the run at the
// box's position is not an anchor run.
TdxFloatingObjectAnchorRun* TdxFloatingObjectBox::GetFloatingObjectRun() const {
  return dynamic_cast<TdxFloatingObjectAnchorRun*>(GetRun(FPieceTable));
}

void TdxFloatingObjectBox::MoveVertically(int32_t ADeltaY) {
  // The alignment is checked before anything moves, so an aligned object keeps all its rectangles
  // in step. Without a piece table or an anchor run there is no alignment to consult, and the box
  // moves.
  if (TdxFloatingObjectAnchorRun* run = FPieceTable ? GetFloatingObjectRun() : nullptr)
    if (run->FloatingObjectProperties()->VerticalPositionAlignment() !=
        TdxRichEditShapeVerticalAlignment::None)
      return;
  TdxSinglePositionBox::MoveVertically(ADeltaY);
  // These rectangles are held apart from the box's own bounds, so they need the same shift, as
  // does the inner layout. Leaving one out would separate the text, the frame and the wrap area of
  // the object.
  for (TRect* bounds : {&FExtendedBounds, &FContentBounds, &FActualSizeBounds})
    bounds->Offset(0, ADeltaY);
  MoveLayoutVertically(ADeltaY);
}

TRect TdxFloatingObjectBox::GetTextBoxContentBounds() const {
  TdxFloatingObjectAnchorRun* run = FPieceTable ? GetFloatingObjectRun() : nullptr;
  auto* textBox = run ? dynamic_cast<TdxTextBoxFloatingObjectContent*>(run->Content()) : nullptr;
  if (!textBox)
    return FContentBounds;
  const TdxTextBoxProperties* properties = textBox->TextBoxProperties();
  // The static cast relies on an anchor run always belonging to a full piece table, not merely to
  // a simple one.
  const auto* converter = static_cast<TdxPieceTable*>(run->PieceTable())
                              ->DocumentModel()
                              ->ToDocumentLayoutUnitConverter();
  // A negative margin reads as none: the text never leaves the box.
  auto margin = [converter](int32_t AValue) {
    // The clamp comes before the conversion, and the result is widened to 64 bits so that the
    // subtractions and sums below cannot overflow.
    return int64_t(converter->ToLayoutUnits(std::max(0, AValue)));
  };
  const int64_t left = margin(properties->LeftMargin());
  const int64_t top = margin(properties->TopMargin());
  // Margins that do not fit leave the minimum size. With a content width of 100, margins of 10 and
  // 10 give 80, while 60 and 60 give -20, which is raised to 4. The left margin still applies, so
  // that text runs from 60 to 64 past the content's left edge.
  const int64_t width = std::max<int64_t>(4, int64_t(FContentBounds.Width()) - left -
                                                 margin(properties->RightMargin()));
  const int64_t height = std::max<int64_t>(1, int64_t(FContentBounds.Height()) - top -
                                                  margin(properties->BottomMargin()));
  const int64_t x = FContentBounds.Left + left;
  const int64_t y = FContentBounds.Top + top;
  // Values are narrowed to 32 bits only here, after the right and bottom edges have been summed in
  // 64 bits.
  return TRect{ClampToInt32(x), ClampToInt32(y), ClampToInt32(x + width), ClampToInt32(y + height)};
}

// The same set of rectangles that MoveVertically shifts grows here, but the inner layout is left
// as it is.
void TdxFloatingObjectBox::IncreaseHeight(int32_t ADelta) {
  for (TRect* bounds : {&FBounds, &FActualSizeBounds, &FExtendedBounds, &FContentBounds})
    GrowHeight(*bounds, ADelta);
}

float TdxFloatingObjectBox::GetEffectiveRotationAngleInDegrees() const {
  TdxFloatingObjectAnchorRun* run = FPieceTable ? GetFloatingObjectRun() : nullptr;
  if (!run)
    return 0;
  TdxDocumentModel* model = static_cast<TdxPieceTable*>(run->PieceTable())->DocumentModel();
  // A text box being edited is shown upright.
  if (auto textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(run->Content()))
    if (textBox->TextBox()->PieceTable() == model->ActivePieceTable())
      return 0;
  // The shape stores its rotation in model units, while CreateRotationAboutCenter expects degrees.
  return model->UnitConverter()->ModelUnitsToDegreeF(run->Shape()->Rotation());
}

// Nothing is cached: the angle is read on each call, so the result becomes null as soon as the
// object's text box is being edited. A matrix kept by a caller does not follow such a change.
std::unique_ptr<TdxGPMatrix> TdxFloatingObjectBox::CreateTransformUnsafe() const {
  return CreateRotationAboutCenter(FActualSizeBounds, GetEffectiveRotationAngleInDegrees());
}

std::unique_ptr<TdxGPMatrix> TdxFloatingObjectBox::CreateBackwardTransformUnsafe() const {
  // The negated angle about the same centre undoes the forward transform. Both methods must keep
  // using the same rectangle, or the round trip would shift points.
  return CreateRotationAboutCenter(FActualSizeBounds, -GetEffectiveRotationAngleInDegrees());
}

// Maps a point on the rotated object back to where it lies in the unrotated rectangles, which it
// can then be compared with. For bounds 0 to 100 by 0 to 40 turned by 180 degrees, the centre is
// (50, 20) and (10, 5) becomes (90, 35). Without rotation the point comes back unchanged.
TPoint TdxFloatingObjectBox::TransformPointBackward(const TPoint& APoint) const {
  std::unique_ptr<TdxGPMatrix> transform = CreateBackwardTransformUnsafe();
  return transform ? transform->TransformPoint(APoint) : APoint;
}

std::unique_ptr<TdxBoxHitTestCustomManager>
TdxFloatingObjectBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator*) {
  return nullptr;
}

RefPtr<TdxBox> TdxFloatingObjectBox::CreateBox() const {
  return MakeSpecialBox<TdxFloatingObjectBox>();
}
void TdxFloatingObjectBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  FullExporter(AExporter)->ExportFloatingObjectBox(this);
}

TdxParagraphFrameBox::TdxParagraphFrameBox(TdxSimpleParagraph* AParagraph)
    : TdxParagraphFrameBox(static_cast<TdxSimplePieceTable*>(AParagraph->PieceTable()),
                           AParagraph->Index()) {}

// A new frame spans a single paragraph: the first and last index are equal until
// SetLastParagraphIndex extends the run.
TdxParagraphFrameBox::TdxParagraphFrameBox(TdxSimplePieceTable* APieceTable,
                                           int32_t AParagraphIndex)
    : FPieceTable(APieceTable), FParagraphIndex(AParagraphIndex),
      FLastParagraphIndex(AParagraphIndex) {}

TdxParagraphFrameBox::~TdxParagraphFrameBox() = default;

TdxRow* TdxParagraphFrameBox::FirstRow() const {
  return static_cast<TdxRow*>(FFirstRow.Get());
}

void TdxParagraphFrameBox::SetFirstRow(TdxRow* AValue) {
  if (AValue != FirstRow())
    FFirstRow = AValue;
}

// The paragraph is looked up by index on each call, so the index must be valid for the piece
// table. The first paragraph of the frame answers for the whole run, also in IsInCell and
// HasFrameProperties.
TdxSimpleParagraph* TdxParagraphFrameBox::GetParagraph() const {
  return FPieceTable->Paragraphs()->GetItem(FParagraphIndex);
}

bool TdxParagraphFrameBox::IsInCell() const {
  return GetParagraph()->IsInCell();
}

bool TdxParagraphFrameBox::HasFrameProperties() const {
  return GetParagraph()->HasFrameProperties();
}

void TdxParagraphFrameBox::MoveVertically(int32_t ADeltaY) {
  // The merged properties stay owned by a local because info is read from them over several
  // statements. Null covers both a paragraph without frame properties and a merge that yields
  // none.
  std::unique_ptr<TdxMergedFrameProperties> properties =
      HasFrameProperties() ? GetParagraph()->GetMergedFrameProperties() : nullptr;
  if (!properties) {
    TdxSinglePositionBox::MoveVertically(ADeltaY);
    return;
  }
  const TdxParagraphFrameFormattingInfo* info = properties->Info();
  using TAlignment = TdxParagraphFrameVerticalPositionAlignment;
  // An alignment counts only while Y is 0. With Y at 0, an alignment other than None and Inline
  // pins the frame; with Y at 120 the same alignment is ignored and the position type alone
  // decides.
  const bool aligned = info->Y() == 0 && info->VerticalPositionAlignment() != TAlignment::None &&
                       info->VerticalPositionAlignment() != TAlignment::Inline;
  // A frame whose vertical position is measured from something other than its paragraph does not
  // follow the text, so it returns before any rectangle has changed.
  if (info->VerticalPositionType() != TdxParagraphFrameVerticalPositionType::Paragraph || aligned)
    return;
  TdxSinglePositionBox::MoveVertically(ADeltaY);
  for (TRect* bounds : {&FExtendedBounds, &FContentBounds, &FActualSizeBounds})
    bounds->Offset(0, ADeltaY);
  MoveLayoutVertically(ADeltaY);
}

// The angle is virtual and 0 in this class, so the result is null and TransformPointBackward
// returns its point unchanged unless a derived class supplies a rotation.
std::unique_ptr<TdxGPMatrix> TdxParagraphFrameBox::CreateTransformUnsafe() const {
  return CreateRotationAboutCenter(FActualSizeBounds, GetEffectiveRotationAngleInDegrees());
}

std::unique_ptr<TdxGPMatrix> TdxParagraphFrameBox::CreateBackwardTransformUnsafe() const {
  return CreateRotationAboutCenter(FActualSizeBounds, -GetEffectiveRotationAngleInDegrees());
}

TPoint TdxParagraphFrameBox::TransformPointBackward(const TPoint& APoint) const {
  std::unique_ptr<TdxGPMatrix> transform = CreateBackwardTransformUnsafe();
  return transform ? transform->TransformPoint(APoint) : APoint;
}

// There is no default constructor, so the piece table and paragraph index are passed on. The last
// paragraph index is not: the new box covers one paragraph even if this one spans several.
RefPtr<TdxBox> TdxParagraphFrameBox::CreateBox() const {
  return RefPtr<TdxBox>(new TdxParagraphFrameBox(FPieceTable, FParagraphIndex));
}

void TdxParagraphFrameBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  FullExporter(AExporter)->ExportParagraphFrameBox(this);
}

std::unique_ptr<TdxBoxHitTestCustomManager>
TdxParagraphFrameBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  // A frame is hit like any plain box: a click on it must not fail.
  return std::make_unique<TdxBoxHitTestManager>(ACalculator, this);
}

// ---- Marks -------------------------------------------------------------------------

void TdxCustomMarkBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  FullExporter(AExporter)->ExportCustomMarkBox(this);
}

// Const applies to the list and not to the boxes it points to, which do move.
void TdxCustomMarkBoxCollection::MoveVertically(int32_t ADeltaY) const {
  for (TdxCustomMarkBox* box : *this)
    box->MoveVertically(ADeltaY);
}

// A bookmark mark holds an x position but no rectangle, so the box itself gives the exporter no
// vertical extent.
void TdxBookmarkStartBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  FullExporter(AExporter)->ExportBookmarkStartBox(this);
}

void TdxBookmarkEndBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  FullExporter(AExporter)->ExportBookmarkEndBox(this);
}

} // namespace zendrel
