/*
 * Runs a mouse drag from start to commit or cancel, leaving the hit detail, the feedback, the
 * cursor and the actual change to derived states. Start registers the state for keys, creates the
 * data object and begins feedback; moves, wheel turns and drag-over events all lead to
 * ContinueDrag. Releasing the button commits and Esc does not, but both hide the feedback and
 * return the controller to its default state. Finish undoes what Start set up. Methods that may
 * end the state hold a reference to it while they run.
 */
#include "engine/control/mouse/CancellableDragState.h"

#include "engine/base/ReferencedObject.h"
#include "engine/control/ControlPainter.h"
#include "engine/control/InnerControl.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/model/DataObject.h"
#include "engine/model/DocumentModel.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"

namespace zendrel {

TdxCancellableDragMouseHandlerStateBase::TdxCancellableDragMouseHandlerStateBase(
    TdxRichEditMouseController* AController)
    : TdxRichEditMouseCustomState(AController) {}

TdxCancellableDragMouseHandlerStateBase::~TdxCancellableDragMouseHandlerStateBase() {
  SetPageViewInfo(nullptr);
}

// The new reference is taken before the old one is released, and setting the same page again
// changes no count.
void TdxCancellableDragMouseHandlerStateBase::SetPageViewInfo(TdxPageViewInfo* AValue) {
  if (FPageViewInfo == AValue)
    return;
  TdxReferencedObject::AddReference(AValue);
  TdxReferencedObject::Release(FPageViewInfo);
  FPageViewInfo = AValue;
}

TdxRichEditControlPainter* TdxCancellableDragMouseHandlerStateBase::ControlPainter() const {
  return Controller()->InnerControl()->ControlPainter();
}

IdxDataObject* TdxCancellableDragMouseHandlerStateBase::DataObject() const {
  return FDataObject.Get();
}

// The base supplies no data, so DataObject returns nil unless a derived state overrides this.
IntfPtr<IdxDataObject> TdxCancellableDragMouseHandlerStateBase::CreateDataObject() {
  return nullptr;
}

std::unique_ptr<TdxRichEditHitTestResultCore>
TdxCancellableDragMouseHandlerStateBase::CalculateHitTest(TPoint APoint) {
  TdxRichEditView* view = Controller()->InnerControl()->ActiveView();
  TdxDocumentModel* model = DocumentModel();
  if (!view || !model)
    return nullptr;
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(model->ActivePieceTable());
  request.PhysicalPoint = APoint;
  request.DetailsLevel = GetHitTestDetailsLevel();
  request.Accuracy = static_cast<uint32_t>(view->DefaultHitTestPageAccuracy());
  std::unique_ptr<TdxRichEditHitTestResultCore> result = view->HitTestCore(request, true);
  // A hit that does not reach the requested detail level counts as none, so callers need to test
  // only for nil.
  if (!result || !result->IsValid(request.DetailsLevel))
    return nullptr;
  return result;
}

// The hit must not be nil here; LookupPageViewInfo checks that before calling.
TdxPage* TdxCancellableDragMouseHandlerStateBase::PageOf(
    const TdxRichEditHitTestResultCore* AHitTestResult) {
  if (AHitTestResult->FloatingObjectBox() && AHitTestResult->FloatingObjectBoxPage())
    return AHitTestResult->FloatingObjectBoxPage();
  return AHitTestResult->Page();
}

TdxPageViewInfo* TdxCancellableDragMouseHandlerStateBase::LookupPageViewInfo(
    const TdxRichEditHitTestResultCore* AHitTestResult) const {
  TdxRichEditView* view = Controller()->InnerControl()->ActiveView();
  return view && AHitTestResult ? view->LookupPageViewInfoByPage(PageOf(AHitTestResult)) : nullptr;
}

void TdxCancellableDragMouseHandlerStateBase::Start() {
  TdxRichEditMouseCustomState::Start();
  if (TdxRichEditKeyboardController* keyboard =
          Controller()->InnerControl()->KeyboardController()) {
    keyboard->AddHandler(this);
    // Remembered so that Finish removes the handler only if it was really added.
    FKeyboardServiceAdded = true;
  }
  // Created before the feedback begins, so BeginVisualFeedback can already use DataObject.
  FDataObject = CreateDataObject();
  BeginVisualFeedback();
}

void TdxCancellableDragMouseHandlerStateBase::Finish() {
  // Removing the handler or the base Finish may drop other references to this state; this one
  // keeps it alive to the end of the method.
  IntfPtr<TdxCancellableDragMouseHandlerStateBase> self(this);
  EndVisualFeedback();
  if (FKeyboardServiceAdded)
    Controller()->InnerControl()->KeyboardController()->RemoveHandler(this);
  FKeyboardServiceAdded = false;
  TdxRichEditMouseCustomState::Finish();
}

void TdxCancellableDragMouseHandlerStateBase::HandleMouseMove(const TdxMouseEventArgs& AArgs) {
  if (HandlesMouseEvents())
    ContinueDrag(AArgs.MousePos,
                 TdxDragDropEffects{TdxDragDropEffect::Copy, TdxDragDropEffect::Move}, AArgs.Shift,
                 FDataObject.Get());
}

void TdxCancellableDragMouseHandlerStateBase::HandleMouseUp(const TdxMouseEventArgs& AArgs) {
  if (!HandlesMouseEvents())
    return;
  IntfPtr<TdxCancellableDragMouseHandlerStateBase> self(this);
  // The feedback goes before the commit changes anything, so it is not left drawn over the new
  // layout. The result of CommitDrag is not used: the drag ends either way.
  HideVisualFeedback();
  CommitDrag(AArgs.MousePos, AArgs.Shift, nullptr);
  Controller()->SwitchToDefaultState();
}

void TdxCancellableDragMouseHandlerStateBase::HandleMouseWheel(const TdxMouseEventArgs& AArgs) {
  // The base handles the wheel first; the drag is then continued at the same pointer position,
  // over whatever now lies there.
  TdxRichEditMouseCustomState::HandleMouseWheel(AArgs);
  ContinueDrag(AArgs.MousePos, TdxDragDropEffects{TdxDragDropEffect::Copy, TdxDragDropEffect::Move},
               AArgs.Shift, nullptr);
}

TdxDragDropEffects
TdxCancellableDragMouseHandlerStateBase::HandleDragOver(const TdxDragEventArgs& AArgs) {
  return ContinueDrag(TPoint{AArgs.X, AArgs.Y}, AArgs.AllowedEffect, AArgs.KeyState,
                      CreateDataObjectAdapter(AArgs.Data));
}

void TdxCancellableDragMouseHandlerStateBase::SetMouseCursor(TdxRichEditCursors ACursor) {
  if (IdxRichEditControl* control = Control())
    control->SetCursor(ACursor);
}

bool TdxCancellableDragMouseHandlerStateBase::HandleKeyDown(TdxKeyEventArgs& AArgs) {
  IntfPtr<TdxCancellableDragMouseHandlerStateBase> self(this);
  if (AArgs.KeyData == EscapeKey) {
    HideVisualFeedback();
    // Fetched before the switch, since the controller is still needed after this state has ended.
    // CommitDrag is never called on this path, so the drag is dropped.
    TdxRichEditMouseController* controller = Controller();
    controller->SwitchToDefaultState();
    // The default state shows its cursor without waiting for a move.
    if (TdxRichEditMouseCustomState* state = controller->State())
      state->HandleMouseMove(controller->CreateFakeMouseMoveEventArgs());
    return true;
  }
  // Returning false below leaves the key to others; only Esc is consumed.
  if (AArgs.Control)
    SetMouseCursor(CalculateMouseCursor(AArgs.ShiftState));
  return false;
}

bool TdxCancellableDragMouseHandlerStateBase::HandleKeyUp(TdxKeyEventArgs& AArgs) {
  // A key held during the drag can be released after it ended, and must not overwrite the cursor
  // of the next state. The key is not tested, because once Ctrl is up the modifiers may no longer
  // show it.
  if (!IsFinished())
    SetMouseCursor(CalculateMouseCursor(AArgs.ShiftState));
  return false;
}

} // namespace zendrel
