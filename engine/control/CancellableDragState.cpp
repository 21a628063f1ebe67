/*
 * Runs a mouse drag from Start to Finish and lets the Esc key end it without a commit. Start
 * registers the state as a keyboard handler and shows the visual feedback; mouse moves and the
 * wheel go to ContinueDrag. Releasing the button hides the feedback, calls CommitDrag and returns
 * the controller to its default state, while Esc does the same without the commit. The state also
 * holds a counted reference to a page view info, which is replaced through SetPageViewInfo.
 */
#include "engine/control/CancellableDragState.h"

#include "engine/base/ReferencedObject.h"
#include "engine/control/ControlPainter.h"
#include "engine/control/InnerControl.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/model/DocumentModel.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"

namespace zendrel {

namespace {
constexpr uint16_t EscapeKey = 27;
} // namespace

TdxCancellableDragMouseHandlerStateBase::TdxCancellableDragMouseHandlerStateBase(
    TdxRichEditMouseController* AController)
    : TdxRichEditMouseCustomState(AController) {}

TdxCancellableDragMouseHandlerStateBase::~TdxCancellableDragMouseHandlerStateBase() {
  // Gives back the reference still held.
  SetPageViewInfo(nullptr);
}

void TdxCancellableDragMouseHandlerStateBase::SetPageViewInfo(TdxPageViewInfo* AValue) {
  if (FPageViewInfo == AValue)
    return;
  // The new object is referenced before the old one is released, so it survives even if the old
  // one was all that kept it alive.
  TdxReferencedObject::AddReference(AValue);
  TdxReferencedObject::Release(FPageViewInfo);
  FPageViewInfo = AValue;
}

TdxRichEditControlPainter* TdxCancellableDragMouseHandlerStateBase::ControlPainter() const {
  return Controller()->InnerControl()->ControlPainter();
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
  return view->HitTestCore(request, false);
}

TdxPage* TdxCancellableDragMouseHandlerStateBase::PageOf(
    const TdxRichEditHitTestResultCore* AHitTestResult) {
  // The floating object's own page takes precedence over the page found under the point. If the
  // box or its page is missing, the latter is used.
  if (AHitTestResult->FloatingObjectBox() && AHitTestResult->FloatingObjectBoxPage())
    return AHitTestResult->FloatingObjectBoxPage();
  return AHitTestResult->Page();
}

TdxPageViewInfo* TdxCancellableDragMouseHandlerStateBase::LookupPageViewInfo(
    const TdxRichEditHitTestResultCore* AHitTestResult) const {
  TdxRichEditView* view = Controller()->InnerControl()->ActiveView();
  // PageOf dereferences its argument, so a null hit test result has to be caught here.
  return view && AHitTestResult ? view->LookupPageViewInfoByPage(PageOf(AHitTestResult)) : nullptr;
}

void TdxCancellableDragMouseHandlerStateBase::RefreshControl() {
  if (IdxRichEditControl* control = Control())
    control->Redraw();
}

void TdxCancellableDragMouseHandlerStateBase::Start() {
  TdxRichEditMouseCustomState::Start();
  if (TdxRichEditKeyboardController* keyboard =
          Controller()->InnerControl()->KeyboardController()) {
    keyboard->AddHandler(this);
    // Records that the handler was really added: without a keyboard controller there is nothing
    // for Finish to remove.
    FKeyboardServiceAdded = true;
  }
  BeginVisualFeedback();
}

void TdxCancellableDragMouseHandlerStateBase::Finish() {
  // Undoes Start in reverse order: the feedback, then the keyboard handler, then the base class.
  EndVisualFeedback();
  if (FKeyboardServiceAdded) {
    FKeyboardServiceAdded = false;
    Controller()->InnerControl()->KeyboardController()->RemoveHandler(this);
  }
  TdxRichEditMouseCustomState::Finish();
}

void TdxCancellableDragMouseHandlerStateBase::HandleMouseMove(const TdxMouseEventArgs& AArgs) {
  if (HandlesMouseEvents())
    ContinueDrag(AArgs.MousePos, {TdxDragDropEffect::Copy, TdxDragDropEffect::Move}, AArgs.Shift);
}

void TdxCancellableDragMouseHandlerStateBase::HandleMouseUp(const TdxMouseEventArgs& AArgs) {
  if (!HandlesMouseEvents())
    return;
  // Switching states can drop the controller's reference to this one; the local reference keeps
  // the object alive until the method returns.
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  // The feedback is removed before the commit, while the document is still as it was when the
  // feedback was drawn.
  HideVisualFeedback();
  CommitDrag(AArgs.MousePos, AArgs.Shift);
  Controller()->SwitchToDefaultState();
}

void TdxCancellableDragMouseHandlerStateBase::HandleMouseWheel(const TdxMouseEventArgs& AArgs) {
  TdxRichEditMouseCustomState::HandleMouseWheel(AArgs);
  // Scrolling moves the content under a pointer that stays still, so the drag is continued at the
  // same point once the base class has handled the wheel.
  ContinueDrag(AArgs.MousePos, {TdxDragDropEffect::Copy, TdxDragDropEffect::Move}, AArgs.Shift);
}

bool TdxCancellableDragMouseHandlerStateBase::HandleKeyDown(TdxKeyEventArgs& AArgs) {
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  if (AArgs.KeyData == EscapeKey) {
    HideVisualFeedback();
    // Taken into a local because the calls below still need the controller after this state has
    // been left.
    TdxRichEditMouseController* controller = Controller();
    controller->SwitchToDefaultState();
    // The new state gets a mouse move at once, so it can react to the pointer's position without
    // waiting for the mouse to be moved.
    TdxMouseEventArgs move = controller->CreateFakeMouseMoveEventArgs();
    if (TdxRichEditMouseCustomState* state = controller->State())
      state->HandleMouseMove(move);
    return true;
  }
  if (AArgs.Control && Control())
    Control()->SetCursor(CalculateMouseCursor(AArgs.ShiftState));
  return true;
}

bool TdxCancellableDragMouseHandlerStateBase::HandleKeyUp(TdxKeyEventArgs& AArgs) {
  // Releasing a modifier can change the cursor with no mouse movement, so it is worked out again
  // from the current shift state.
  if (Control())
    Control()->SetCursor(CalculateMouseCursor(AArgs.ShiftState));
  return false;
}

} // namespace zendrel
