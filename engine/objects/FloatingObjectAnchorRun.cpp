/*
 * Forwards nearly everything an anchor run is asked to the floating object it owns: properties,
 * shape, content, size, and the notices that the run has entered or is about to leave the piece
 * table. Scale is not stored; it is worked out on request from the actual size in the properties
 * and the original size of the content, and setting a scale writes a new actual size. Copying
 * first inserts a fresh anchor into the target piece table and then fills that anchor's own
 * floating object from this one.
 */
#include "engine/objects/FloatingObjectAnchorRun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/ObjectMeasurer.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/objects/FloatingObject.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// The floating object receives this run while the run is still being built: the base part is
// ready, but FName and FExcludeFromLayout, declared after FFloatingObject, are not yet
// initialised.
TdxFloatingObjectAnchorRun::TdxFloatingObjectAnchorRun(TdxParagraphBase* AParagraph, int32_t,
                                                       int32_t)
    : TdxTextRunBase(AParagraph, 0, 1), FFloatingObject(std::make_unique<TdxFloatingObject>(this)) {
}

// Defined here because the header only forward declares TdxFloatingObject, and destroying the
// unique_ptr needs the complete type.
TdxFloatingObjectAnchorRun::~TdxFloatingObjectAnchorRun() = default;

TdxFloatingObjectProperties* TdxFloatingObjectAnchorRun::FloatingObjectProperties() const {
  return FFloatingObject->Properties();
}

TdxShape* TdxFloatingObjectAnchorRun::Shape() const {
  return FFloatingObject->Shape();
}

TdxCustomObjectContent* TdxFloatingObjectAnchorRun::Content() const {
  return FFloatingObject->Content();
}

void TdxFloatingObjectAnchorRun::SetContent(std::unique_ptr<TdxCustomObjectContent> AContent) {
  FFloatingObject->SetContent(std::move(AContent));
}

// Does nothing when the model is not a TdxDocumentModel or has no selection. An anchor at log
// position 12 gives a selection from 12 to 13.
void TdxFloatingObjectAnchorRun::Select() {
  auto model = dynamic_cast<TdxDocumentModel*>(DocumentModel());
  TdxSelection* selection = model ? model->Selection() : nullptr;
  if (!selection)
    return;
  const int32_t start = PieceTable()->GetRunLogPosition(this);
  selection->BeginUpdate();
  selection->SetStart(start);
  selection->SetEnd(start + 1);
  selection->EndUpdate();
}

TdxTextRunBase* TdxFloatingObjectAnchorRun::Copy(TdxCustomDocumentModelCopyManager* ACopyManager) {
  if (!ACopyManager)
    RaiseArgumentNil(u"ACopyManager");
  auto target = dynamic_cast<TdxPieceTable*>(ACopyManager->TargetPieceTable());
  if (!target)
    RaiseInternalError();
  TdxDocumentModel* targetModel = target->DocumentModel();
  const TdxDocumentModelPosition& position = ACopyManager->TargetPosition();
  // Without permission for floating objects, one space stands in for the one-character anchor. The
  // run index is read before the insertion and looked up after it, so the result is the run that
  // then stands at that index.
  if (!targetModel->DocumentCapabilities()->FloatingObjectsAllowed()) {
    // The copied text keeps its length.
    const int32_t runIndex = position.RunIndex();
    target->InsertTextCore(position.ParagraphIndex(), position.LogPosition(), u" ", false);
    return target->Runs()->GetItem(runIndex);
  }
  targetModel->BeginUpdate();
  // Ends the update on every way out, including an exception thrown while the floating object is
  // being copied.
  ScopeClose endUpdate([targetModel] { targetModel->EndUpdate(); });
  TdxFloatingObjectAnchorRun* result =
      target->InsertFloatingObjectAnchorCore(position.ParagraphIndex(), position.LogPosition());
  // The new anchor is already in the target piece table at this point, so the copied content is
  // attached to a run that has its place in the text.
  result->FloatingObject()->CopyFrom(FFloatingObject.get(), ACopyManager);
  result->SetName(FName);
  // The anchor keeps its own formatting, as a picture in the text does,
  // rather than the formatting at the place it lands.
  TdxCustomDocumentCapabilitiesOptions* capabilities = targetModel->DocumentCapabilities();
  if (capabilities->CharacterFormattingAllowed())
    result->CharacterProperties()->CopyFrom(CharacterProperties()->Info());
  // The index to apply is asked of the copy manager, not taken from this run. A run without a
  // style leaves the new anchor's style index alone.
  if (capabilities->CharacterStyleAllowed())
    if (TdxCharacterStyle* style = CharacterStyle())
      result->SetCharacterStyleIndex(ACopyManager->CopiedStyleIndex(style));
  return result;
}

void TdxFloatingObjectAnchorRun::Measure(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) {
  // The anchor takes no room in its line.
  AMeasurer->SetBoxInfoSize(ABoxInfo, TSize{});
}

void TdxFloatingObjectAnchorRun::AfterRunInserted() {
  FFloatingObject->AfterAnchorRunInserted();
}

void TdxFloatingObjectAnchorRun::BeforeRunRemoved() {
  FFloatingObject->BeforeAnchorRunRemoved();
}

// ---- Size and scale ------------------------------------------------------------------

TSize TdxFloatingObjectAnchorRun::ActualSize() {
  return FloatingObjectProperties()->ActualSize();
}

void TdxFloatingObjectAnchorRun::SetActualSize(const TSize& AValue) {
  FloatingObjectProperties()->SetActualSize(AValue);
}

TSize TdxFloatingObjectAnchorRun::OriginalSize() {
  return Content()->OriginalSize();
}

TSizeF TdxFloatingObjectAnchorRun::ActualSizeF() {
  const TSize size = ActualSize();
  return {static_cast<float>(size.cx), static_cast<float>(size.cy)};
}

namespace {

// Percentage of the original side, computed in double: 150 over 200 gives 75. An original side
// below 1 counts as 1, which prevents a division by zero.
float ScaleOf(int32_t AActual, int32_t AOriginal) {
  return static_cast<float>(double(AActual) * 100.0 / double(std::max(1, AOriginal)));
}

// The reverse of ScaleOf. The sign of the scale is dropped and halves go to the even number: 50
// percent of 5 is 2.5 and gives 2, 50 percent of 7 is 3.5 and gives 4. The range test comes before
// the cast because converting a double too large for int32_t is undefined; such values become
// MaxInt.
int32_t ScaledSide(float AScale, int32_t AOriginal) {
  const double value = std::nearbyint(std::fabs(double(AScale)) * std::max(1, AOriginal) / 100.0);
  return value < double(MaxInt) ? static_cast<int32_t>(value) : MaxInt;
}

} // namespace

float TdxFloatingObjectAnchorRun::ScaleX() {
  TdxPictureFloatingObjectContent* picture = PictureContent();
  if (!picture || picture->InvalidActualSize())
    return 100;
  return ScaleOf(ActualSize().cx, OriginalSize().cx);
}

float TdxFloatingObjectAnchorRun::ScaleY() {
  TdxPictureFloatingObjectContent* picture = PictureContent();
  if (!picture || picture->InvalidActualSize())
    return 100;
  return ScaleOf(ActualSize().cy, OriginalSize().cy);
}

// Unlike ScaleX, this does not ask for a picture. The height is handed back as read and the aspect
// ratio lock is not consulted here; an unchanged width sets no property.
void TdxFloatingObjectAnchorRun::SetScaleX(float AValue) {
  const TSize size = ActualSize();
  const int32_t width = ScaledSide(AValue, OriginalSize().cx);
  if (width != size.cx)
    SetActualSize({width, size.cy});
}

void TdxFloatingObjectAnchorRun::SetScaleY(float AValue) {
  const TSize size = ActualSize();
  const int32_t height = ScaledSide(AValue, OriginalSize().cy);
  if (height != size.cy)
    SetActualSize({size.cx, height});
}

bool TdxFloatingObjectAnchorRun::GetLockAspectRatio() {
  return FloatingObjectProperties()->LockAspectRatio();
}

void TdxFloatingObjectAnchorRun::SetLockAspectRatio(bool AValue) {
  FloatingObjectProperties()->SetLockAspectRatio(AValue);
}

// The cast yields nil for a text box and for the shared empty content, which is how ScaleX and
// ScaleY come to answer 100 for them.
TdxPictureFloatingObjectContent*
TdxFloatingObjectAnchorRun::PictureContainerRunGetPictureContent() {
  return dynamic_cast<TdxPictureFloatingObjectContent*>(Content());
}

// The same actions GetFloatingObjectChangeActions gives for a placement change, plus the reset of
// the formatting at the caret's input position.
TdxDocumentModelChangeActions TdxFloatingObjectAnchorRun::GetBatchUpdateChangeActions() {
  using A = TdxDocumentModelChangeAction;
  return {A::Redraw,
          A::ResetPrimaryLayout,
          A::ResetSecondaryLayout,
          A::ResetSelectionLayout,
          A::ResetCaretInputPositionFormatting,
          A::ResetRuler};
}

void TdxFloatingObjectAnchorRun::SetActualSizeWithoutHistory(TSize AValue) {
  TdxFloatingObjectProperties* properties = FloatingObjectProperties();
  // The earlier state is kept and put back, not simply set to false, so a caller that had already
  // disabled history still finds it disabled afterwards.
  const bool disabled = properties->DisableHistory();
  properties->SetDisableHistory(true);
  try {
    properties->SetActualSize(AValue);
  } catch (...) {
    // A failed size change must not leave history switched off for later edits, so the flag is
    // restored before the exception goes on.
    properties->SetDisableHistory(disabled);
    throw;
  }
  properties->SetDisableHistory(disabled);
}

} // namespace zendrel
