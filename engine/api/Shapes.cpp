/*
 * Presents floating objects to the document API as shapes, each a view of one anchor run in a
 * piece table. A shape holds its sub-document and a one-character range; its property calls go
 * through AnchorRun, which finds the run that range now covers and raises if there is none. Fill,
 * line and text box objects hold a reference to their shape and take the same path, so they fail
 * in the same way. The collection walks the runs to list the anchors and keeps that list until the
 * document's structure changes. Inserting adds an anchor run, gives it content and a size within
 * one model update, and returns a shape made from its position.
 */
#include "engine/api/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/api/ApiObject.h"
#include "engine/api/ApiValues.h"
#include "engine/api/Positions.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/units/UnitConverter.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// Null when the run holds another kind of content or none, so callers use the result as the test
// for a picture as well.
TdxPictureFloatingObjectContent* PictureContentOf(TdxFloatingObjectAnchorRun* ARun) {
  return dynamic_cast<TdxPictureFloatingObjectContent*>(ARun->Content());
}

TdxTextBoxFloatingObjectContent* TextBoxContentOf(TdxFloatingObjectAnchorRun* ARun) {
  return dynamic_cast<TdxTextBoxFloatingObjectContent*>(ARun->Content());
}

// The counted reference keeps the shape object alive, not its anchor: once the anchor is deleted
// from the document, both calls raise from Shape().
class TdxNativeShapeFill : public InterfacedObject, public IdxRichEditShapeFill {
public:
  explicit TdxNativeShapeFill(TdxNativeShape* AShape) : FShape(AShape) {}
  TdxAlphaColor Color() override { return FShape->Shape()->FillColor(); }
  void SetColor(TdxAlphaColor AValue) override { FShape->Shape()->SetFillColor(AValue); }

private:
  RefPtr<TdxNativeShape> FShape;
};

// Like the fill, this reads and writes the outline through the shape's current run. The model
// keeps the width as a whole number of model units, so a thickness may read back slightly
// different from the one set.
class TdxNativeShapeLine : public InterfacedObject, public IdxRichEditShapeLine {
public:
  explicit TdxNativeShapeLine(TdxNativeShape* AShape) : FShape(AShape) {}
  TdxAlphaColor Color() override { return FShape->Shape()->OutlineColor(); }
  float Thickness() override {
    TdxShape* shape = FShape->Shape();
    // Thickness is in points whatever unit the document uses, so it goes through the model's
    // converter and not through the sub-document's unit methods, as margins and sizes do.
    return FShape->Document()->DocumentModel()->UnitConverter()->ModelUnitsToPointsF(
        static_cast<float>(shape->OutlineWidth()));
  }
  void SetColor(TdxAlphaColor AValue) override { FShape->Shape()->SetOutlineColor(AValue); }
  void SetThickness(float AValue) override {
    TdxShape* shape = FShape->Shape();
    // Checked before and after conversion: a number that is fine in points may no longer be so in
    // model units, and the cast below has no defined result for a float outside int32_t.
    const float points = CheckApiValue(AValue, u"Thickness");
    // With the default rounding mode, 2.5 model units are stored as 2 and 3.5 as 4.
    const float modelUnits = CheckApiValue(
        FShape->Document()->DocumentModel()->UnitConverter()->PointsToModelUnitsF(points),
        u"Thickness");
    // Halves go to the even neighbour.
    shape->SetOutlineWidth(static_cast<int32_t>(std::nearbyint(modelUnits)));
  }

private:
  RefPtr<TdxNativeShape> FShape;
};

class TdxNativeTextBox : public InterfacedObject, public IdxRichEditTextBox {
public:
  // The sub-document over the box's text is made here, once for this object, and served by the
  // shape document's own server.
  TdxNativeTextBox(TdxNativeShape* AShape, TdxTextBoxFloatingObjectContent* AContent)
      : FShape(AShape) {
    FTextBoxDocument = TdxNativeTextBoxSubDocument::Create(
        static_cast<TdxPieceTable*>(AContent->TextBox()->PieceTable()),
        AShape->Document()->Server());
  }
  // A caller may still hold the sub-document that Document() gave out, so it is finalized
  // explicitly here and not left to its last reference.
  ~TdxNativeTextBox() override {
    if (FTextBoxDocument)
      FTextBoxDocument->Finalize();
  }

  IntfPtr<IdxRichEditSubDocument> Document() override {
    // Called only for its check: it raises if the anchor is gone or no longer holds a text box,
    // before the sub-document is handed out.
    Properties();
    return IntfPtr<IdxRichEditSubDocument>(FTextBoxDocument.Get());
  }
  TdxRichEditTextBoxSizeRule HeightRule() override {
    return Properties()->ResizeShapeToFitText() ? TdxRichEditTextBoxSizeRule::Auto
                                                : TdxRichEditTextBoxSizeRule::Exact;
  }
  // The model has just a flag, so any rule other than Auto clears it and reads back as Exact.
  void SetHeightRule(TdxRichEditTextBoxSizeRule AValue) override {
    Properties()->SetResizeShapeToFitText(AValue == TdxRichEditTextBoxSizeRule::Auto);
  }
// Defines a getter and setter pair for one margin, with the API name first and the model's name
// second. The setter stores whole model units, and passes the API name along so that an error can
// tell which property was refused. Properties() comes first there, so a deleted shape is reported
// before a bad number.
#define ZENDREL_API_TEXT_BOX_MARGIN(Name, ModelName)                                               \
  float Name() override {                                                                          \
    return FShape->Document()->ModelUnitsToUnitsF(static_cast<float>(Properties()->ModelName()));  \
  }                                                                                                \
  void Set##Name(float AValue) override {                                                          \
    TdxTextBoxProperties* properties = Properties();                                               \
    properties->Set##ModelName(FShape->Document()->UnitsToModelUnits(AValue, u"" #Name));          \
  }
  ZENDREL_API_TEXT_BOX_MARGIN(MarginBottom, BottomMargin)
  ZENDREL_API_TEXT_BOX_MARGIN(MarginLeft, LeftMargin)
  ZENDREL_API_TEXT_BOX_MARGIN(MarginRight, RightMargin)
  ZENDREL_API_TEXT_BOX_MARGIN(MarginTop, TopMargin)
#undef ZENDREL_API_TEXT_BOX_MARGIN

private:
  // The shape's text box now, checked.
  TdxTextBoxProperties* Properties() {
    // Looked up on each call, since the run's content can change during this object's life. A run
    // that still exists but now holds other content raises the same message as a deleted one.
    TdxTextBoxFloatingObjectContent* content = TextBoxContentOf(FShape->AnchorRun());
    if (!content)
      RaiseInvalidOperation(u"Error: using deleted shape");
    return content->TextBoxProperties();
  }

  RefPtr<TdxNativeShape> FShape;
  IntfPtr<TdxNativeSubDocument> FTextBoxDocument;
};

// A text box's text holds no floating objects.
void CheckTakesShapes(TdxNativeSubDocument* ADocument) {
  if (ADocument->PieceTable()->IsTextBox())
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionCannotInsertShapeIntoTextBox));
}

} // namespace

// ---- The shape ------------------------------------------------------------------------

TdxNativeShape::TdxNativeShape(TdxNativeSubDocument* ADocument, int32_t ALogPosition)
    : FDocument(ADocument), FRange(ADocument->CreateRangeCore(ALogPosition, 1)) {}

namespace {

// The range over the anchor run ARunIndex at ALogPosition, its positions
// made from the run rather than looked up: finding a position's run walks
// its paragraph, which may hold a great many runs. The anchor is never the
// last run of its paragraph, so the run after it starts where it ends.
IntfPtr<IdxRichEditDocumentRange> AnchorRange(TdxNativeSubDocument* ADocument, int32_t ARunIndex,
                                              int32_t ALogPosition) {
  TdxPieceTable* pieceTable = ADocument->PieceTable();
  TdxDocumentModelPosition start(pieceTable);
  start.SetParagraphIndex(pieceTable->FindParagraphIndex(ALogPosition));
  start.SetLogPosition(ALogPosition);
  start.SetRunStartLogPosition(ALogPosition);
  start.SetRunIndex(ARunIndex);
  // The copy keeps the paragraph index, which is right because the following run is in the same
  // paragraph. For an anchor in run 7 at position 40, start is position 40 in run 7 and end is
  // position 41 in run 8, each at the start of its run.
  TdxDocumentModelPosition end = start;
  end.SetLogPosition(ALogPosition + 1);
  end.SetRunStartLogPosition(ALogPosition + 1);
  end.SetRunIndex(ARunIndex + 1);
  return IntfPtr<IdxRichEditDocumentRange>(new TdxNativeDocumentRange(ADocument, start, end));
}

} // namespace

// For callers that already know the run index, as the collection does from its walk. The overload
// without the index leaves the lookup to CreateRangeCore.
TdxNativeShape::TdxNativeShape(TdxNativeSubDocument* ADocument, int32_t ARunIndex,
                               int32_t ALogPosition)
    : FDocument(ADocument), FRange(AnchorRange(ADocument, ARunIndex, ALogPosition)) {}

// Finds the run afresh on each call, and callers here use the pointer at once without keeping it,
// because edits can move or remove the run. Text typed before the anchor shifts the range, say
// from 40..41 to 43..44, and it still spans one position. Deleting the anchor can shrink it to
// 40..40, which fails the length test. When another character has taken its place, the length is
// right but the cast to an anchor run fails.
TdxFloatingObjectAnchorRun* TdxNativeShape::AnchorRun() const {
  FDocument->CheckValid();
  auto* range = NativeObjectOf<TdxNativeDocumentRange>(FRange);
  const int32_t start = range->NormalizedStart()->LogPosition();
  TdxPieceTable* pieceTable = FDocument->PieceTable();
  // A deleted anchor leaves an empty range, or one over another run.
  if (range->NormalizedStart()->Generation() == FDocument->Generation() &&
      range->NormalizedEnd()->LogPosition() - start == 1 &&
      start <= pieceTable->DocumentEndLogPosition()) {
    // The position follows the edits with its run: where it still stands at
    // the start of an anchor run, that is the run, found without walking
    // the paragraph.
    const TdxDocumentModelPosition& position = range->NormalizedStart()->Position();
    // The remembered run index is only a hint: it must be within the collection and the position
    // must be at its run's start. If this fails, or the run there is no anchor, the slower lookup
    // below decides.
    TdxRunCollection* runs = pieceTable->Runs();
    if (position.RunStartLogPosition() == start && position.RunIndex() >= 0 &&
        position.RunIndex() < runs->Count())
      if (auto* run = dynamic_cast<TdxFloatingObjectAnchorRun*>(runs->GetItem(position.RunIndex())))
        return run;
    // Finds the run from the logical position alone, without relying on the remembered index.
    TdxRunInfo info(pieceTable);
    pieceTable->CalculateRunInfoStart(start, info);
    if (auto* run = dynamic_cast<TdxFloatingObjectAnchorRun*>(
            pieceTable->Runs()->GetItem(info.Start().RunIndex())))
      return run;
  }
  // Reached when the range no longer qualifies or neither lookup met an anchor run. The raise does
  // not return, which is why no value follows.
  RaiseInvalidOperation(u"Error: using deleted shape");
}

TdxShape* TdxNativeShape::Shape() const {
  return AnchorRun()->Shape();
}

TdxFloatingObjectProperties* TdxNativeShape::Properties() const {
  return AnchorRun()->FloatingObjectProperties();
}

// The alignment and position type calls pass their enumerations to the model unmapped; only text
// wrapping, further down, needs translating.
TdxRichEditShapeHorizontalAlignment TdxNativeShape::HorizontalAlignment() {
  return Properties()->HorizontalPositionAlignment();
}
void TdxNativeShape::SetHorizontalAlignment(TdxRichEditShapeHorizontalAlignment AValue) {
  Properties()->SetHorizontalPositionAlignment(AValue);
}
TdxRichEditShapeVerticalAlignment TdxNativeShape::VerticalAlignment() {
  return Properties()->VerticalPositionAlignment();
}
void TdxNativeShape::SetVerticalAlignment(TdxRichEditShapeVerticalAlignment AValue) {
  Properties()->SetVerticalPositionAlignment(AValue);
}
TdxRichEditShapeRelativeHorizontalPosition TdxNativeShape::RelativeHorizontalPosition() {
  return Properties()->HorizontalPositionType();
}
void TdxNativeShape::SetRelativeHorizontalPosition(
    TdxRichEditShapeRelativeHorizontalPosition AValue) {
  Properties()->SetHorizontalPositionType(AValue);
}
TdxRichEditShapeRelativeVerticalPosition TdxNativeShape::RelativeVerticalPosition() {
  return Properties()->VerticalPositionType();
}
void TdxNativeShape::SetRelativeVerticalPosition(TdxRichEditShapeRelativeVerticalPosition AValue) {
  Properties()->SetVerticalPositionType(AValue);
}
int32_t TdxNativeShape::ZOrder() {
  return Properties()->ZOrder();
}
void TdxNativeShape::SetZOrder(int32_t AValue) {
  Properties()->SetZOrder(AValue);
}
bool TdxNativeShape::LockAspectRatio() {
  return Properties()->LockAspectRatio();
}
void TdxNativeShape::SetLockAspectRatio(bool AValue) {
  Properties()->SetLockAspectRatio(AValue);
}

// The API's margins are the model's distances. As with the text box margins, the setter finds the
// properties before converting, so a deleted shape raises first, and it stores whole model units.
#define ZENDREL_API_SHAPE_MARGIN(Name, ModelName)                                                  \
  float TdxNativeShape::Name() {                                                                   \
    return FDocument->ModelUnitsToUnitsF(static_cast<float>(Properties()->ModelName()));           \
  }                                                                                                \
  void TdxNativeShape::Set##Name(float AValue) {                                                   \
    TdxFloatingObjectProperties* properties = Properties();                                        \
    properties->Set##ModelName(FDocument->UnitsToModelUnits(AValue, u"" #Name));                   \
  }
ZENDREL_API_SHAPE_MARGIN(MarginBottom, BottomDistance)
ZENDREL_API_SHAPE_MARGIN(MarginLeft, LeftDistance)
ZENDREL_API_SHAPE_MARGIN(MarginRight, RightDistance)
ZENDREL_API_SHAPE_MARGIN(MarginTop, TopDistance)
#undef ZENDREL_API_SHAPE_MARGIN

TPointF TdxNativeShape::Offset() {
  const TPoint offset = Properties()->Offset();
  return {FDocument->ModelUnitsToUnitsF(static_cast<float>(offset.X)),
          FDocument->ModelUnitsToUnitsF(static_cast<float>(offset.Y))};
}

// Each coordinate is treated on its own: one that converts to 0 is stored as 1 model unit, while
// -5 stays -5. Setting an offset of 0 therefore reads back as a small positive number.
void TdxNativeShape::SetOffset(const TPointF& AValue) {
  TdxFloatingObjectProperties* properties = Properties();
  // A coordinate of 0 would read as no offset at all.
  auto awayFromZero = [](int32_t AUnits) { return std::abs(AUnits) < 1 ? 1 : AUnits; };
  properties->SetOffset({awayFromZero(FDocument->UnitsToModelUnits(AValue.X, u"X")),
                         awayFromZero(FDocument->UnitsToModelUnits(AValue.Y, u"Y"))});
}

TSizeF TdxNativeShape::Size() {
  const TSize size = Properties()->ActualSize();
  return {FDocument->ModelUnitsToUnitsF(static_cast<float>(size.cx)),
          FDocument->ModelUnitsToUnitsF(static_cast<float>(size.cy))};
}

// Any side that converts to less than 1 model unit is stored as 1, so a width of 0 or a negative
// one gives the narrowest shape and not an empty or inverted one.
void TdxNativeShape::SetSize(const TSizeF& AValue) {
  TdxFloatingObjectProperties* properties = Properties();
  properties->SetActualSize({std::max(1, FDocument->UnitsToModelUnits(AValue.cx, u"Width")),
                             std::max(1, FDocument->UnitsToModelUnits(AValue.cy, u"Height"))});
}

TSizeF TdxNativeShape::OriginalSize() {
  const TSize size = AnchorRun()->OriginalSize();
  return {FDocument->ModelUnitsToUnits(size.cx), FDocument->ModelUnitsToUnits(size.cy)};
}

float TdxNativeShape::ScaleX() {
  return AnchorRun()->ScaleX() / 100.0f;
}
float TdxNativeShape::ScaleY() {
  return AnchorRun()->ScaleY() / 100.0f;
}
void TdxNativeShape::SetScaleX(float AValue) {
  AnchorRun()->SetScaleX(CheckApiValue(AValue, u"ScaleX") * 100.0f);
}
void TdxNativeShape::SetScaleY(float AValue) {
  AnchorRun()->SetScaleY(CheckApiValue(AValue, u"ScaleY") * 100.0f);
}

// Angles have a model unit of their own, so they use the converter's degree methods and not the
// length conversion.
float TdxNativeShape::RotationAngle() {
  return FDocument->DocumentModel()->UnitConverter()->ModelUnitsToDegreeF(Shape()->Rotation());
}

void TdxNativeShape::SetRotationAngle(float AValue) {
  TdxShape* shape = Shape();
  shape->SetRotation(FDocument->DocumentModel()->UnitConverter()->DegreeToModelUnits(
      CheckApiValue(AValue, u"RotationAngle")));
}

String TdxNativeShape::Name() {
  return AnchorRun()->Name();
}

void TdxNativeShape::SetName(const String& AValue) {
  AnchorRun()->SetName(AValue);
}

// Joins two model settings into one API value. The behind-document flag counts only when the wrap
// type is None: None with the flag is BehindText, while Square with the flag is still Square.
TdxRichEditTextWrappingType TdxNativeShape::TextWrapping() {
  TdxFloatingObjectProperties* properties = Properties();
  switch (properties->TextWrapType()) {
  case TdxDrawingObjectTextWrapType::None:
    return properties->IsBehindDoc() ? TdxRichEditTextWrappingType::BehindText
                                     : TdxRichEditTextWrappingType::InFrontOfText;
  case TdxDrawingObjectTextWrapType::TopAndBottom:
    return TdxRichEditTextWrappingType::TopAndBottom;
  case TdxDrawingObjectTextWrapType::Tight:
    return TdxRichEditTextWrappingType::Tight;
  case TdxDrawingObjectTextWrapType::Through:
    return TdxRichEditTextWrappingType::Through;
  case TdxDrawingObjectTextWrapType::Square:
    return TdxRichEditTextWrappingType::Square;
  // A wrap type with no API counterpart reads as InFrontOfText, the same as None without the flag.
  default:
    return TdxRichEditTextWrappingType::InFrontOfText;
  }
}

void TdxNativeShape::SetTextWrapping(TdxRichEditTextWrappingType AValue) {
  TdxFloatingObjectProperties* properties = Properties();
  // Up to three writes follow, and the scope makes them one model update. The properties are
  // fetched before it opens, so a deleted shape raises without starting an update.
  TdxModelUpdateScope update(FDocument->DocumentModel());
  // Cleared first so that only the BehindText case leaves it set. Going from BehindText to
  // InFrontOfText keeps the wrap type None, so this line alone makes the difference there.
  properties->SetIsBehindDoc(false);
  switch (AValue) {
  case TdxRichEditTextWrappingType::Square:
    properties->SetTextWrapType(TdxDrawingObjectTextWrapType::Square);
    break;
  case TdxRichEditTextWrappingType::Tight:
    properties->SetTextWrapType(TdxDrawingObjectTextWrapType::Tight);
    break;
  case TdxRichEditTextWrappingType::Through:
    properties->SetTextWrapType(TdxDrawingObjectTextWrapType::Through);
    break;
  case TdxRichEditTextWrappingType::TopAndBottom:
    properties->SetTextWrapType(TdxDrawingObjectTextWrapType::TopAndBottom);
    break;
  case TdxRichEditTextWrappingType::BehindText:
    properties->SetTextWrapType(TdxDrawingObjectTextWrapType::None);
    properties->SetIsBehindDoc(true);
    break;
  case TdxRichEditTextWrappingType::InFrontOfText:
    properties->SetTextWrapType(TdxDrawingObjectTextWrapType::None);
    break;
  }
}

// Null for a shape that is not a picture or has no image; a deleted anchor raises instead. The
// pointer is the one held by the content's image reference, not a copy for the caller to own.
TdxOfficeImage* TdxNativeShape::Picture() {
  TdxPictureFloatingObjectContent* content = PictureContentOf(AnchorRun());
  if (!content || !content->Image())
    return nullptr;
  TdxOfficeImage* image = content->Image()->Image();
  // Done before the image goes out, so that a caller does not get one that is still loading.
  image->EnsureLoadComplete(UINT32_MAX);
  return image;
}

String TdxNativeShape::PictureUri() {
  TdxPictureFloatingObjectContent* content = PictureContentOf(AnchorRun());
  return content && content->Image() ? content->Image()->Uri() : String();
}

// Does nothing on a shape without an image, where PictureUri gives an empty string. A deleted
// anchor still raises.
void TdxNativeShape::SetPictureUri(const String& AValue) {
  TdxPictureFloatingObjectContent* content = PictureContentOf(AnchorRun());
  if (content && content->Image())
    content->Image()->SetUri(AValue);
}

// Null unless the shape holds a text box. Each call builds a new object with its own sub-document
// over the same text, so two results are not the same object.
IntfPtr<IdxRichEditTextBox> TdxNativeShape::TextBox() {
  TdxTextBoxFloatingObjectContent* content = TextBoxContentOf(AnchorRun());
  if (!content)
    return nullptr;
  return IntfPtr<IdxRichEditTextBox>(new TdxNativeTextBox(this, content));
}

IntfPtr<IdxRichEditShapeFill> TdxNativeShape::Fill() {
  // The result is dropped on purpose: the call makes a deleted shape raise here and not at the
  // first use of the returned object. Other kinds of content pass, so this never returns null.
  AnchorRun();
  return IntfPtr<IdxRichEditShapeFill>(new TdxNativeShapeFill(this));
}

IntfPtr<IdxRichEditShapeLine> TdxNativeShape::Line() {
  // Checks the anchor now, as Fill does.
  AnchorRun();
  return IntfPtr<IdxRichEditShapeLine>(new TdxNativeShapeLine(this));
}

// ---- The text box's sub-document ------------------------------------------------------

TdxNativeTextBoxSubDocument::~TdxNativeTextBoxSubDocument() {
  // Called from this destructor because the object still has its full type here; from a base
  // destructor, virtual calls would no longer reach this class.
  BeforeDestruction();
}

IntfPtr<TdxNativeSubDocument>
TdxNativeTextBoxSubDocument::Create(TdxPieceTable* APieceTable,
                                    TdxInnerRichEditDocumentServer* AServer) {
  IntfPtr<TdxNativeSubDocument> result(new TdxNativeTextBoxSubDocument(APieceTable, AServer));
  // Runs after the constructor has finished, so virtual calls reach this class's overrides, and
  // while result holds a reference, so one taken and released inside cannot destroy the object.
  // The units are set up before any caller sees the sub-document.
  result->AfterConstruction();
  result->UnitsChanged();
  return result;
}

// Raises whatever the arguments are, without looking at the position. The collection's inserts
// give the same message through CheckTakesShapes.
IntfPtr<IdxRichEditShape>
TdxNativeTextBoxSubDocument::InsertPicture(const IntfPtr<IdxRichEditDocumentPosition>&,
                                           const Bitmap&) {
  RaiseInvalidOperation(GetResString(sdxRichEditExceptionCannotInsertShapeIntoTextBox));
}

IntfPtr<IdxRichEditShape>
TdxNativeTextBoxSubDocument::InsertTextBox(const IntfPtr<IdxRichEditDocumentPosition>&) {
  RaiseInvalidOperation(GetResString(sdxRichEditExceptionCannotInsertShapeIntoTextBox));
}

// ---- The collection -------------------------------------------------------------------

const std::vector<TdxNativeShapeCollection::TAnchor>& TdxNativeShapeCollection::AnchorRuns() {
  // Comes before the cache test, so that an invalid document raises even when a list is at hand.
  Document()->CheckValid();
  TdxPieceTable* pieceTable = Document()->PieceTable();
  TdxRunCollection* runs = pieceTable->Runs();
  TdxInternalAPI* api = Document()->InternalAPI();
  // Without an internal API there is no version to compare; the 0 is only a filler, since the test
  // below then rejects the cache and the runs are walked on each call.
  const uint64_t version = api ? api->StructureVersion() : 0;
  // Both the structure version and the run count must match those of the last walk for its list to
  // be reused.
  if (FCached && api && version == FVersion && runs->Count() == FRunCount)
    return FAnchorRuns;
  // Without a range these bounds take in the whole piece table.
  int32_t from = 0;
  int32_t to = MaxInt;
  if (FRange) {
    TdxNativeDocumentRange* range = Document()->CheckDocumentRange(FRange.Get());
    // The start is included and the end is not: a range of 10..20 lists anchors at 10 and 19 but
    // not at 20, and an empty range lists none.
    from = range->NormalizedStart()->LogPosition();
    to = range->NormalizedEnd()->LogPosition();
  }
  FAnchorRuns.clear();
  // Positions summed along the walk: asking each run's would walk its
  // paragraph again.
  int64_t position = 0;
  // Other runs are passed over but still add their length. Runs of length 5, 1 and 4 start at 0, 5
  // and 6, so an anchor in the second is stored as run 1, position 5. The sum is 64-bit, and the
  // cast to int32_t is reached only for positions below the upper bound, so it cannot overflow.
  for (int32_t i = 0; i < runs->Count(); ++i) {
    TdxRunBase* run = runs->GetItem(i);
    if (dynamic_cast<TdxFloatingObjectAnchorRun*>(run) && position >= from && position < to)
      FAnchorRuns.push_back({i, static_cast<int32_t>(position)});
    position += run->Length();
  }
  // Recorded only once the list is complete. If the range check above raises, the old version and
  // count stay, so the next call tries again.
  FVersion = version;
  FRunCount = runs->Count();
  FCached = true;
  return FAnchorRuns;
}

int32_t TdxNativeShapeCollection::Count() {
  return static_cast<int32_t>(AnchorRuns().size());
}

// An index outside the list gives null and does not raise. Each call makes a new shape object, so
// asking twice for one index gives two objects over the same anchor.
IntfPtr<IdxRichEditShape> TdxNativeShapeCollection::GetItem(int32_t AIndex) {
  // A reference into the cache, which a later AnchorRuns call may refill, so it must not be kept
  // across edits.
  const std::vector<TAnchor>& anchors = AnchorRuns();
  if (AIndex < 0 || AIndex >= static_cast<int32_t>(anchors.size()))
    return nullptr;
  const TAnchor& anchor = anchors[static_cast<size_t>(AIndex)];
  return IntfPtr<IdxRichEditShape>(
      new TdxNativeShape(Document(), anchor.RunIndex, anchor.LogPosition));
}

// Compares names in document order and returns the first match, so of two shapes with the same
// name the later one cannot be reached this way. The static_cast holds because AnchorRuns lists
// only runs that passed the dynamic_cast.
IntfPtr<IdxRichEditShape> TdxNativeShapeCollection::GetItem(const String& AName) {
  TdxRunCollection* runs = Document()->PieceTable()->Runs();
  for (const TAnchor& anchor : AnchorRuns())
    if (static_cast<TdxFloatingObjectAnchorRun*>(runs->GetItem(anchor.RunIndex))->Name() == AName)
      return IntfPtr<IdxRichEditShape>(
          new TdxNativeShape(Document(), anchor.RunIndex, anchor.LogPosition));
  return nullptr;
}

// The result is a view and not a snapshot: it keeps the range and a cache of its own, and lists
// the anchors again after the structure changes.
IntfPtr<IdxRichEditReadOnlyShapeCollection>
TdxNativeShapeCollection::Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  // Checked here, not on first use: a range of another sub-document raises
  // at once.
  Document()->CheckDocumentRange(ARange.Get());
  return IntfPtr<IdxRichEditReadOnlyShapeCollection>(
      new TdxNativeShapeCollection(Document(), ARange));
}

// Returns null and inserts nothing when the bitmap is empty or its encoded form gives no image; a
// text box as the target raises. The bitmap is tested first, so an empty one gives null even with
// a bad position. The checks and the decoding come before the update opens, so their failures
// leave the document untouched.
IntfPtr<IdxRichEditShape>
TdxNativeShapeCollection::InsertPicture(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                        const Bitmap& AImage) {
  if (AImage.Width() <= 0 || AImage.Height() <= 0)
    return nullptr;
  TdxNativeDocumentPosition* position = Document()->CheckDocumentPosition(APos.Get());
  CheckTakesShapes(Document());
  const int32_t logPosition = Document()->NormalizeLogPosition(position->LogPosition());
  // PNG is lossless, so the trip through a stream turns the bitmap into an image the model can
  // hold without changing its pixels.
  MemoryStream stream(AImage.Encode(ImageEncoding::Png));
  std::unique_ptr<TdxOfficeImage> picture = TdxOfficeImage::CreateImage(stream);
  if (!picture)
    return nullptr;
  TdxDocumentModel* model = Document()->DocumentModel();
  TdxPieceTable* pieceTable = Document()->PieceTable();
  int32_t runPosition = -1;
  {
    TdxModelUpdateScope update(model);
    TdxFloatingObjectAnchorRun* run = pieceTable->InsertFloatingObjectAnchor(logPosition);
    // Asked of the new run and not assumed to equal logPosition, because the returned shape must
    // cover exactly this anchor.
    runPosition = pieceTable->GetRunLogPosition(run);
    std::unique_ptr<TdxOfficeImageReference> reference = model->CreateImage(picture);
    auto content = std::make_unique<TdxPictureFloatingObjectContent>(run, reference.get());
    const TSize size = model->UnitConverter()->TwipsToModelUnits(reference->SizeInTwips());
    // Taken before the move, which leaves content null; the run owns the object from then on.
    TdxPictureFloatingObjectContent* inserted = content.get();
    run->SetContent(std::move(content));
    // Actual and original size start out equal, so the picture goes in unscaled.
    run->FloatingObjectProperties()->SetActualSize(size);
    inserted->SetOriginalSize(size);
  }
  // Built after the scope has closed, so its range is made on the finished document.
  return IntfPtr<IdxRichEditShape>(new TdxNativeShape(Document(), runPosition));
}

// Follows the same order as InsertPicture: check, insert the anchor, set content, then size. Empty
// text has no natural size, so a fixed one is used: at 1440 twips to the inch, 4320 by 2880 is 3
// by 2 inches, converted to model units.
IntfPtr<IdxRichEditShape>
TdxNativeShapeCollection::InsertTextBox(const IntfPtr<IdxRichEditDocumentPosition>& APos) {
  TdxNativeDocumentPosition* position = Document()->CheckDocumentPosition(APos.Get());
  CheckTakesShapes(Document());
  const int32_t logPosition = Document()->NormalizeLogPosition(position->LogPosition());
  TdxDocumentModel* model = Document()->DocumentModel();
  TdxPieceTable* pieceTable = Document()->PieceTable();
  int32_t runPosition = -1;
  {
    TdxModelUpdateScope update(model);
    TdxFloatingObjectAnchorRun* run = pieceTable->InsertFloatingObjectAnchor(logPosition);
    runPosition = pieceTable->GetRunLogPosition(run);
    TdxTextBoxContentType* textBox = TdxTextBoxContentType::Create(model);
    run->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(run, textBox));
    // Three by two inches.
    run->FloatingObjectProperties()->SetActualSize(
        model->UnitConverter()->TwipsToModelUnits(TSize{4320, 2880}));
  }
  return IntfPtr<IdxRichEditShape>(new TdxNativeShape(Document(), runPosition));
}

} // namespace zendrel
