/*
 * Copies the placement, wrapping, size and rotation of one floating object or inline picture into
 * plain fields, lets a dialog change them, and writes them back in one document update. The
 * constructor fills the fields from whichever run it was given, then records the page and column
 * rectangles that the position methods measure from. Setters and computations touch the fields
 * alone, so the model stays as it was until ApplyChanges. That call picks one of two writers,
 * after first turning an inline picture into an anchor run where the new values demand it. An
 * empty optional field means that the model's own value is left alone.
 */
#include "dialogs/objects/FloatingObjectLayoutController.h"

#include "dialogs/framework/DialogStrings.h"
#include "dialogs/framework/MeasurementUnitEditHelper.h"
#include "engine/base/Exceptions.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/server/DocumentServer.h"
#include "engine/units/UIUnit.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

using TController = TdxFloatingObjectLayoutOptionsFormController;

// Null when the control, or the inner control behind it, is missing; the constructor turns that
// into the internal error.
TdxDocumentModel* ModelOfControl(IdxRichEditControl* AControl) {
  IdxInnerControl* inner = AControl ? AControl->InnerControl() : nullptr;
  return inner ? inner->DocumentModel() : nullptr;
}

// A null inner control also ends up at the Inch fallback, because dynamic_cast of a null pointer
// gives null. The cast is needed because the unit is read from the server class, not from the
// inner control's interface.
TdxRichEditDocumentUnit UnitOfControl(IdxRichEditControl* AControl) {
  IdxInnerControl* inner = AControl ? AControl->InnerControl() : nullptr;
  if (auto* server = dynamic_cast<TdxInnerRichEditDocumentServer*>(inner))
    return DialogUnitType(server->UIUnit());
  return TdxRichEditDocumentUnit::Inch;
}

// Writes a value that is there and differs from the model's.
template <class T, class TSet>
void WriteChanged(const std::optional<T>& AValue, const T& ACurrent, TSet ASet) {
  // The empty test comes first, since reading an empty optional is undefined. An equal value never
  // reaches the setter, so pressing OK without edits calls no setter for it.
  if (AValue && *AValue != ACurrent)
    ASet(*AValue);
}

} // namespace

// AParameters is dereferenced at once and must not be null. It must also lead to a document model
// and hold an anchor or an inline picture; otherwise the internal error is raised. When both runs
// are set, the anchor wins.
TController::TdxFloatingObjectLayoutOptionsFormController(
    TdxFloatingInlineObjectLayoutOptionsFormControllerParameters* AParameters)
    : FFloatingInlineObjectParameters(AParameters->FloatingInlineObjectParameters()),
      FUnitType(UnitOfControl(AParameters->Control())) {
  FDocumentModel = ModelOfControl(AParameters->Control());
  if (!FDocumentModel)
    RaiseInternalError();
  // Set before the maximum, which is converted through this same pointer.
  FEditProperties.FValueUnitConverter = FDocumentModel->UnitConverter();
  FEditProperties.FMaxValue =
      FEditProperties.FValueUnitConverter->TwipsToModelUnits(MaxLengthInTwips);
  FEditProperties.FDefaultUnitType = FUnitType;
  if (TdxFloatingObjectAnchorRun* anchor = FFloatingInlineObjectParameters.FloatingObjectAnchorRun)
    InitializeFloatingObject(anchor);
  else if (FFloatingInlineObjectParameters.InlinePictureRun)
    InitializeInlinePicture();
  else
    RaiseInternalError();
  // Comes last because it dereferences the run, which is known to exist only once the branches
  // above have passed.
  FillPlacementInfo(AParameters->Control());
}

TController::~TdxFloatingObjectLayoutOptionsFormController() = default;

// Fills every value from the run, so a later ApplyFloating on the same run finds differences only
// in what was changed in between. Rotation belongs to the run's shape; the other values come from
// its properties, apart from the original size, which the run itself holds.
void TController::InitializeFloatingObject(TdxFloatingObjectAnchorRun* ARun) {
  TdxFloatingObjectProperties* properties = ARun->FloatingObjectProperties();
  FOriginalSize = ARun->OriginalSize();
  FHorizontalPositionAlignment = properties->HorizontalPositionAlignment();
  FVerticalPositionAlignment = properties->VerticalPositionAlignment();
  FHorizontalPositionType = properties->HorizontalPositionType();
  FVerticalPositionType = properties->VerticalPositionType();
  FLocked = properties->Locked();
  FIsBehindDocument = properties->IsBehindDoc();
  FTextWrapSide = properties->TextWrapSide();
  FTopDistance = properties->TopDistance();
  FBottomDistance = properties->BottomDistance();
  FLeftDistance = properties->LeftDistance();
  FRightDistance = properties->RightDistance();
  FOffsetX = properties->HorizontalOffset();
  FOffsetY = properties->VerticalOffset();
  // Alignment None is how the model says that the offset places the object, so the flag is derived
  // from it. The optional was filled a few lines earlier, which makes the dereference valid.
  // ApplyFloating does the reverse and turns the flag back into None.
  FIsHorizontalAbsolutePosition = *FHorizontalPositionAlignment == THAlign::None;
  FIsVerticalAbsolutePosition = *FVerticalPositionAlignment == TVAlign::None;
  FTextWrapType = properties->TextWrapType();
  FLockAspectRatio = properties->LockAspectRatio();
  FActualHeight = properties->ActualHeight();
  FActualWidth = properties->ActualWidth();
  FRotation = ARun->Shape()->Rotation();
}

// Offsets, distances, lock, wrap side, behind-document and rotation stay empty here. If the
// picture is later made floating without these being set, the new anchor keeps its own values for
// them, except the offsets: both absolute flags are false, so ApplyFloating writes 0 there.
void TController::InitializeInlinePicture() {
  TdxInlinePictureRun* picture = FFloatingInlineObjectParameters.InlinePictureRun;
  FOriginalSize = picture->OriginalSize();
  // Where a picture lands when it is first made floating.
  FHorizontalPositionAlignment = THAlign::Center;
  FHorizontalPositionType = THPos::Column;
  FVerticalPositionAlignment = TVAlign::Top;
  FVerticalPositionType = TVPos::Paragraph;
  FTextWrapType = TWrapType::Inline;
  FLockAspectRatio = picture->LockAspectRatio();
  const TSize size = picture->ActualSize();
  FActualHeight = size.cy;
  FActualWidth = size.cx;
}

// Records the rectangles that HorizontalOrigin, VerticalOrigin and the offset calculators use.
// Without a view, a layout or a paragraph it returns early and the info stays as Init left it.
void TController::FillPlacementInfo(IdxRichEditControl* AControl) {
  FPlacementInfo.Init();
  TdxRunBase* run =
      FFloatingInlineObjectParameters.FloatingObjectAnchorRun
          ? static_cast<TdxRunBase*>(FFloatingInlineObjectParameters.FloatingObjectAnchorRun)
          : FFloatingInlineObjectParameters.InlinePictureRun;
  IdxInnerControl* inner = AControl ? AControl->InnerControl() : nullptr;
  TdxRichEditView* view = inner ? inner->ActiveView() : nullptr;
  TdxDocumentLayout* layout = view ? view->DocumentLayout() : nullptr;
  if (!layout || !run->Paragraph())
    return;
  // The paragraph's start is looked up, not the run's own position, so for a paragraph that spans
  // two pages the rectangles are those of the page where it begins.
  const int32_t start = run->Paragraph()->LogPosition();
  // The layout may not have reached the paragraph yet.
  view->EnsureFormattingCompleteForLogPosition(start);
  // Column and page are looked up through separate positions, each updated to its own level of
  // detail, so a failed column lookup does not keep the page bounds from being filled.
  std::unique_ptr<TdxDocumentLayoutPosition> column =
      layout->CreateLayoutPosition(run->PieceTable(), start, -1);
  if (column->Update(layout->Pages(), TdxDocumentLayoutDetailsLevel::Column) && column->Column())
    FPlacementInfo.SetColumnBounds(column->Column()->Bounds());
  std::unique_ptr<TdxDocumentLayoutPosition> page =
      layout->CreateLayoutPosition(run->PieceTable(), start, -1);
  if (page->Update(layout->Pages(), TdxDocumentLayoutDetailsLevel::Page) && page->Page()) {
    FPlacementInfo.FPageBounds = page->Page()->Bounds();
    FPlacementInfo.FPageClientBounds = page->Page()->ClientBounds();
  }
}

const TdxDocumentModelUnitToLayoutUnitConverter*
TController::ToDocumentLayoutUnitConverter() const {
  return FDocumentModel->ToDocumentLayoutUnitConverter();
}

// ---- Captions -----------------------------------------------------------------------------

String TController::GetHorizontalPositionAlignmentTable(THAlign AValue) {
  // Alignment None has no caption and takes the default branch, as does any value not listed.
  switch (AValue) {
  case THAlign::Left:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_HorizontalPositionAlignmentLeft);
  case THAlign::Center:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_HorizontalPositionAlignmentCenter);
  case THAlign::Right:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_HorizontalPositionAlignmentRight);
  default:
    return String();
  }
}

String TController::GetHorizontalPositionTypeTable(THPos AValue) {
  switch (AValue) {
  case THPos::Page:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_HorizontalPositionTypePage);
  case THPos::Character:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_HorizontalPositionTypeCharacter);
  case THPos::Column:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_HorizontalPositionTypeColumn);
  case THPos::Margin:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_HorizontalPositionTypeMargin);
  case THPos::LeftMargin:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_HorizontalPositionTypeLeftMargin);
  case THPos::RightMargin:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_HorizontalPositionTypeRightMargin);
  case THPos::InsideMargin:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_HorizontalPositionTypeInsideMargin);
  case THPos::OutsideMargin:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_HorizontalPositionTypeOutsideMargin);
  }
  // The switch has no default, so a value outside the listed ones arrives here and gets an empty
  // text instead of an error. HorizontalOrigin raises for such a value.
  return String();
}

String TController::GetVerticalPositionAlignmentTable(TVAlign AValue) {
  switch (AValue) {
  case TVAlign::Top:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_VerticalPositionAlignmentTop);
  case TVAlign::Center:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_VerticalPositionAlignmentCenter);
  case TVAlign::Bottom:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_VerticalPositionAlignmentBottom);
  case TVAlign::Inside:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_VerticalPositionAlignmentInside);
  case TVAlign::Outside:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_VerticalPositionAlignmentOutside);
  default:
    return String();
  }
}

String TController::GetVerticalPositionTypeTable(TVPos AValue) {
  switch (AValue) {
  case TVPos::Page:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_VerticalPositionTypePage);
  case TVPos::Line:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_VerticalPositionTypeLine);
  case TVPos::Paragraph:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_VerticalPositionTypeParagraph);
  case TVPos::Margin:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_VerticalPositionTypeMargin);
  case TVPos::TopMargin:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_VerticalPositionTypeTopMargin);
  case TVPos::BottomMargin:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_VerticalPositionTypeBottomMargin);
  case TVPos::InsideMargin:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_VerticalPositionTypeInsideMargin);
  case TVPos::OutsideMargin:
    return GetResString(sdxFloatingObjectLayoutOptionsForm_VerticalPositionTypeOutsideMargin);
  }
  return String();
}

// ---- Computations -------------------------------------------------------------------------

void TController::ApplyPreset(const TdxTextWrapTypeInfoPreset& APreset) {
  FTextWrapType = APreset.TextWrapType;
  FIsBehindDocument = APreset.IsBehindDocument;
}

// Sets this side alone, even when the aspect ratio is locked; the width needs its own reset.
void TController::ResetActualHeight() {
  FActualHeight = FOriginalSize ? FOriginalSize->cy : 0;
}

void TController::ResetActualWidth() {
  FActualWidth = FOriginalSize ? FOriginalSize->cx : 0;
}

void TController::ResetRotation() {
  // Keeps "no rotation" apart from "rotation 0": an empty value is never written to the model,
  // while 0 is written over a different angle.
  if (FRotation)
    FRotation = 0;
}

namespace {

// Returns AOther scaled by AValue / ABase, truncated toward zero. With an original of 3000 by
// 2000, a new height of 1000 gives a width of 3000 * 1000 / 2000 = 1500.
int32_t Proportional(int32_t AOther, int32_t AValue, int32_t ABase) {
  if (ABase == 0)
    return 0;
  // The product is formed in 64 bits because two ordinary sides can overflow 32: 50000 * 50000 is
  // 2,500,000,000, above the int32_t limit of 2,147,483,647. Multiplying before dividing also
  // keeps the fraction until the end.
  return ClampToInt32(int64_t(AOther) * AValue / ABase);
}

} // namespace

// The width is worked out from the original size, not from the current one, so rounding does not
// build up over repeated edits. Any earlier distortion of the picture is dropped as well.
void TController::RecalculateSizeDependingOnHeight(bool ALockAspectRatio, int32_t AHeight) {
  FActualHeight = AHeight;
  if (ALockAspectRatio) {
    const TSize original = FOriginalSize.value_or(TSize{0, 0});
    FActualWidth = Proportional(original.cx, AHeight, original.cy);
  }
}

void TController::RecalculateSizeDependingOnWidth(bool ALockAspectRatio, int32_t AWidth) {
  FActualWidth = AWidth;
  if (ALockAspectRatio) {
    // Without an original size both sides count as 0, and with the lock on the height becomes 0.
    const TSize original = FOriginalSize.value_or(TSize{0, 0});
    FActualHeight = Proportional(original.cy, AWidth, original.cx);
  }
}

// Converts in two steps, model units to twips and twips to the control's unit, because the unit
// converter for display starts from twips.
String TController::OriginalSideAsString(int32_t AValue) const {
  const TdxUIUnitConverter converter(TdxUnitPrecisions::Default());
  return converter
      .ToUIUnit(FEditProperties.FValueUnitConverter->ModelUnitsToTwips(AValue), FUnitType)
      .ToString();
}

String TController::OriginalHeightAsString() const {
  return OriginalSideAsString(FOriginalSize ? FOriginalSize->cy : 0);
}

String TController::OriginalWidthAsString() const {
  return OriginalSideAsString(FOriginalSize ? FOriginalSize->cx : 0);
}

// ---- Position references ------------------------------------------------------------------

int32_t TController::HorizontalOrigin(THPos AReference) const {
  switch (AReference) {
  case THPos::Page:
  case THPos::LeftMargin:
  case THPos::InsideMargin:
    return FPlacementInfo.FPageBounds.Left;
  case THPos::Character:
    return FPlacementInfo.FOriginX;
  case THPos::Column:
    return FPlacementInfo.FColumnBounds.Left;
  case THPos::Margin:
    return FPlacementInfo.FPageClientBounds.Left;
  case THPos::RightMargin:
  case THPos::OutsideMargin:
    return FPlacementInfo.FPageClientBounds.Right;
  }
  // Reached only by a value outside the enumeration's listed cases, since each of those returns
  // above.
  RaiseInternalError();
}

int32_t TController::VerticalOrigin(TVPos AReference) const {
  switch (AReference) {
  case TVPos::Page:
  case TVPos::TopMargin:
  case TVPos::InsideMargin:
  case TVPos::OutsideMargin:
    return FPlacementInfo.FPageBounds.Top;
  case TVPos::Line:
  case TVPos::Paragraph:
    return FPlacementInfo.FOriginY;
  case TVPos::Margin:
    return FPlacementInfo.FColumnBounds.Top;
  case TVPos::BottomMargin:
    return FPlacementInfo.FPageBounds.Bottom;
  }
  RaiseInternalError();
}

// Together with HorizontalOffsetFrom this keeps an object in place when its reference changes. Ask
// for the page position first, while the old reference is still stored, then set the new type and
// the offset computed from it. An offset worth 100 layout units from a column that starts at 300
// gives 400.
std::optional<int32_t> TController::HorizontalPagePosition() const {
  if (!FOffsetX || !FHorizontalPositionType)
    return std::nullopt;
  // The offset is converted before the addition because the origins are already in layout units.
  return ToDocumentLayoutUnitConverter()->ToLayoutUnits(*FOffsetX) +
         HorizontalOrigin(*FHorizontalPositionType);
}

std::optional<int32_t> TController::VerticalPagePosition() const {
  if (!FOffsetY || !FVerticalPositionType)
    return std::nullopt;
  return ToDocumentLayoutUnitConverter()->ToLayoutUnits(*FOffsetY) +
         VerticalOrigin(*FVerticalPositionType);
}

// Takes layout units and leaves both the stored offset and the stored reference unchanged; the
// caller stores the result.
int32_t TController::HorizontalOffsetFrom(THPos AReference, int32_t APagePosition) const {
  return TdxFloatingObjectHorizontalPositionCalculator(ToDocumentLayoutUnitConverter())
      .CalculateFloatingObjectOffsetX(AReference, APagePosition, FPlacementInfo);
}

int32_t TController::VerticalOffsetFrom(TVPos AReference, int32_t APagePosition) const {
  return TdxFloatingObjectVerticalPositionCalculator(ToDocumentLayoutUnitConverter())
      .CalculateFloatingObjectOffsetY(AReference, APagePosition, FPlacementInfo);
}

// ---- Writing back -------------------------------------------------------------------------

void TController::ApplyChanges() {
  FDocumentModel->BeginUpdate();
  // Closes the update on leaving the method, also when MakeFloating raises, so that BeginUpdate is
  // always paired.
  ScopeClose end([this] { FDocumentModel->EndUpdate(); });
  // A rotation of 0 counts as none: Inline with an empty or zero rotation stays inline, while
  // Inline with any other angle has to float.
  const bool floating = FTextWrapType != TWrapType::Inline || (FRotation && *FRotation != 0);
  TdxFloatingObjectAnchorRun* anchor = FFloatingInlineObjectParameters.FloatingObjectAnchorRun;
  // MakeFloating may return null. The object then goes to ApplyInline, which writes size and
  // aspect lock but neither wrapping nor rotation.
  if (!anchor && floating)
    anchor = MakeFloating();
  // An object that floats already keeps floating whatever its wrapping.
  if (anchor)
    ApplyFloating(anchor);
  else
    ApplyInline();
}

// Inserts the anchor first, deletes the picture's run afterwards and finally points the parameters
// at the anchor. The image must be handed over while the picture still exists.
TdxFloatingObjectAnchorRun* TController::MakeFloating() {
  TdxInlinePictureRun* picture = FFloatingInlineObjectParameters.InlinePictureRun;
  auto* pieceTable = dynamic_cast<TdxPieceTable*>(picture->PieceTable());
  // A text box holds no floating objects.
  if (!pieceTable || pieceTable->IsTextBox())
    return nullptr;
  TdxParagraphBase* paragraph = picture->Paragraph();
  const int32_t paragraphStart = paragraph->LogPosition();
  const int32_t paragraphEnd = paragraph->EndLogPosition();
  // At the selection's start when it lies in the picture's paragraph, else
  // where the picture is.
  int32_t position =
      TdxDocumentModelPosition::FromRunStart(pieceTable, picture->GetRunIndex()).LogPosition();
  TdxSelection* selection = FDocumentModel->Selection();
  if (selection->PieceTable() == pieceTable) {
    const int32_t start = selection->NormalizedStart();
    // Both ends are included, so a selection starting at the paragraph's last position still
    // counts as inside it.
    if (start >= paragraphStart && start <= paragraphEnd)
      position = start;
  }
  TdxFloatingObjectAnchorRun* anchor = pieceTable->InsertFloatingObjectAnchor(position);
  anchor->SetContent(std::make_unique<TdxPictureFloatingObjectContent>(anchor, picture->Image()));
  // The picture's own run goes, wherever the anchor landed: the character
  // after the anchor is the picture only when the selection began there.
  const int32_t pictureIndex = picture->GetRunIndex();
  // Guards the deletion below, which goes by position: if the index did not lead back to this
  // picture, some other character would be removed.
  if (pieceTable->Runs()->GetItem(pictureIndex) != picture)
    RaiseInternalError();
  pieceTable->DeleteContent(
      TdxDocumentModelPosition::FromRunStart(pieceTable, pictureIndex).LogPosition(), 1, false);
  // Replaces the reference to the deleted picture, so a further ApplyChanges takes the floating
  // path and makes no second anchor.
  FFloatingInlineObjectParameters = TdxFloatingInlineObjectParameters(anchor);
  return anchor;
}

// Writes only the fields that are filled and differ from the run, inside a batch of its own that
// closes before the document's update does.
void TController::ApplyFloating(TdxFloatingObjectAnchorRun* ARun) {
  TdxFloatingObjectProperties* properties = ARun->FloatingObjectProperties();
  properties->BeginUpdate();
  ScopeClose end([properties] { properties->EndUpdate(); });
  // Placed by its alignment unless that is None: an absolute position has
  // none.
  const auto horizontalAlignment = FIsHorizontalAbsolutePosition && FHorizontalPositionAlignment
                                       ? THAlign::None
                                       : FHorizontalPositionAlignment;
  const auto verticalAlignment = FIsVerticalAbsolutePosition && FVerticalPositionAlignment
                                     ? TVAlign::None
                                     : FVerticalPositionAlignment;
  WriteChanged(FHorizontalPositionType, properties->HorizontalPositionType(),
               [&](THPos AValue) { properties->SetHorizontalPositionType(AValue); });
  WriteChanged(horizontalAlignment, properties->HorizontalPositionAlignment(),
               [&](THAlign AValue) { properties->SetHorizontalPositionAlignment(AValue); });
  // An aligned object gets offset 0, so an offset left over from absolute placement, say 300, does
  // not remain in the model. An absolute position with an empty offset leaves the model's offset
  // alone.
  WriteChanged(FIsHorizontalAbsolutePosition ? FOffsetX : std::optional<int32_t>(0),
               properties->HorizontalOffset(),
               [&](int32_t AValue) { properties->SetHorizontalOffset(AValue); });
  WriteChanged(FVerticalPositionType, properties->VerticalPositionType(),
               [&](TVPos AValue) { properties->SetVerticalPositionType(AValue); });
  WriteChanged(verticalAlignment, properties->VerticalPositionAlignment(),
               [&](TVAlign AValue) { properties->SetVerticalPositionAlignment(AValue); });
  WriteChanged(FIsVerticalAbsolutePosition ? FOffsetY : std::optional<int32_t>(0),
               properties->VerticalOffset(),
               [&](int32_t AValue) { properties->SetVerticalOffset(AValue); });
  WriteChanged(FLocked, properties->Locked(), [&](bool AValue) { properties->SetLocked(AValue); });
  // Wrap type, sizes and aspect lock are plain fields that always hold a value. They are wrapped
  // in an optional just to fit WriteChanged.
  WriteChanged(std::optional<TWrapType>(FTextWrapType), properties->TextWrapType(),
               [&](TWrapType AValue) { properties->SetTextWrapType(AValue); });
  WriteChanged(FTextWrapSide, properties->TextWrapSide(),
               [&](TWrapSide AValue) { properties->SetTextWrapSide(AValue); });
  WriteChanged(FTopDistance, properties->TopDistance(),
               [&](int32_t AValue) { properties->SetTopDistance(AValue); });
  WriteChanged(FBottomDistance, properties->BottomDistance(),
               [&](int32_t AValue) { properties->SetBottomDistance(AValue); });
  WriteChanged(FRightDistance, properties->RightDistance(),
               [&](int32_t AValue) { properties->SetRightDistance(AValue); });
  WriteChanged(FLeftDistance, properties->LeftDistance(),
               [&](int32_t AValue) { properties->SetLeftDistance(AValue); });
  WriteChanged(FIsBehindDocument, properties->IsBehindDoc(),
               [&](bool AValue) { properties->SetIsBehindDoc(AValue); });
  WriteChanged(std::optional<int32_t>(FActualHeight), properties->ActualHeight(),
               [&](int32_t AValue) { properties->SetActualHeight(AValue); });
  WriteChanged(std::optional<int32_t>(FActualWidth), properties->ActualWidth(),
               [&](int32_t AValue) { properties->SetActualWidth(AValue); });
  // Compared with and written to the run's shape, the same place InitializeFloatingObject reads it
  // from.
  WriteChanged(FRotation, ARun->Shape()->Rotation(),
               [&](int32_t AValue) { ARun->Shape()->SetRotation(AValue); });
  WriteChanged(std::optional<bool>(FLockAspectRatio), properties->LockAspectRatio(),
               [&](bool AValue) { properties->SetLockAspectRatio(AValue); });
}

// Writes the two things this dialog can change on a picture that stays in the text: its size and
// its aspect lock.
void TController::ApplyInline() {
  TdxInlinePictureRun* picture = FFloatingInlineObjectParameters.InlinePictureRun;
  if (!picture)
    return;
  const TSize size{FActualWidth, FActualHeight};
  const TSize current = picture->ActualSize();
  // Width and height are set in one call when either differs, so the picture never holds one new
  // side beside one old side.
  if (current.cx != size.cx || current.cy != size.cy)
    picture->SetActualSize(size);
  if (picture->LockAspectRatio() != FLockAspectRatio)
    picture->SetLockAspectRatio(FLockAspectRatio);
}

} // namespace zendrel
