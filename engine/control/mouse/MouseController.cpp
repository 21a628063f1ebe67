/*
 * Turns mouse, wheel and drag-and-drop input into calls on one current state object, and zooms or
 * scrolls for the wheel. Button and move events arrive in client pixels, are converted to layout
 * units and go through Dispatch to the state, which may replace itself through SwitchStateCore
 * while it handles them. Presses are first counted against a timer to tell single, double and
 * triple clicks, and when that timer runs out the state is told of a long press. The auto-scroller
 * is stopped and restarted with each switch of state and is fed the mouse moves and drag-overs.
 */
#include "engine/control/mouse/MouseController.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

#include "engine/commands/ActivePieceTableCommands.h"
#include "engine/commands/ScrollCommands.h"
#include "engine/commands/ZoomCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/control/mouse/AutoScroller.h"
#include "engine/control/mouse/MouseDefaultState.h"
#include "engine/control/mouse/MouseDragStates.h"
#include "engine/control/mouse/MouseSelectionStates.h"
#include "engine/layout/Box.h"
#include "engine/layout/Page.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/RichEditView.h"
#include "platform/desktop/Keyboard.h"
#include "platform/desktop/MouseMetrics.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/threads/Timer.h"

namespace zendrel {

// ---- States ------------------------------------------------------------------------

TdxRichEditMouseCustomState::TdxRichEditMouseCustomState(TdxRichEditMouseController* AController)
    : FController(AController) {}

TdxRichEditMouseCustomState::~TdxRichEditMouseCustomState() = default;

IdxRichEditControl* TdxRichEditMouseCustomState::Control() const {
  return FController->Control();
}

TdxDocumentModel* TdxRichEditMouseCustomState::DocumentModel() const {
  return FController->InnerControl()->DocumentModel();
}

// Stopping the timer also ends a multiple click in progress, since IsClickInZone requires it to
// run: the next press counts as a first one, and no long press is reported for the last.
void TdxRichEditMouseCustomState::Start() {
  if (StopClickTimerOnStart())
    FController->ClickTimer()->SetEnabled(false);
}

bool TdxRichEditMouseCustomState::CanHandleMouseUp(const TdxMouseEventArgs& AArgs) {
  // The whole set must match, not just contain Left. Releasing Left while Right is still held
  // gives {Left, Right} from ButtonsOf and fails this test, as does releasing Right alone.
  return AArgs.Buttons == TdxMouseButtons{TdxMouseButton::Left};
}

TdxField*
TdxRichEditMouseCustomState::CalculateActiveObject(TdxRichEditHitTestResultCore* AHitTestResult) {
  using TLevel = TdxDocumentLayoutDetailsLevel;
  // A hit that is merely near a box finds no field; the box must be hit exactly.
  if (!AHitTestResult || AHitTestResult->DetailsLevel() < TLevel::Box ||
      !(AHitTestResult->Accuracy() & TdxHitTestAccuracy::ExactBox) || !AHitTestResult->Box())
    return nullptr;
  // A box can be hit exactly without an exact character; the run at the start of the box then
  // decides which field is found.
  const bool exactCharacter = (AHitTestResult->Accuracy() & TdxHitTestAccuracy::ExactCharacter) &&
                              AHitTestResult->Character();
  const int32_t runIndex = exactCharacter ? AHitTestResult->Character()->StartPos().RunIndex
                                          : AHitTestResult->Box()->StartPos().RunIndex;
  return FindFieldByRunIndex(runIndex);
}

TdxField* TdxRichEditMouseCustomState::FindFieldByRunIndex(int32_t ARunIndex) {
  TdxDocumentModel* model = DocumentModel();
  return model ? model->ActivePieceTable()->FindFieldByRunIndex(ARunIndex) : nullptr;
}

std::unique_ptr<TdxRichEditHitTestResultCore>
TdxRichEditMouseCustomState::CalculateHitTest(TPoint APoint) {
  TdxRichEditView* view = FController->InnerControl()->ActiveView();
  TdxDocumentModel* model = DocumentModel();
  // Callers must expect nil. HandleMouseMove passes it on, and CalculateActiveObject turns it into
  // no field.
  if (!view || !model)
    return nullptr;
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(model->ActivePieceTable());
  request.PhysicalPoint = APoint;
  request.DetailsLevel = TdxDocumentLayoutDetailsLevel::Character;
  return view->HitTestCore(request, false);
}

void TdxRichEditMouseCustomState::UpdateHover(const TdxMouseEventArgs&, TPoint,
                                              TdxRichEditHitTestResultCore* AHitTestResult) {
  // Set on each hover, also with nil, so that leaving a field clears the active one.
  FController->SetActiveField(CalculateActiveObject(AHitTestResult));
}

void TdxRichEditMouseCustomState::HandleMouseMove(const TdxMouseEventArgs& AArgs) {
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = CalculateHitTest(AArgs.MousePos);
  UpdateHover(AArgs, AArgs.MousePos, hit.get());
}

// ---- The controller ----------------------------------------------------------------

namespace {

// Gives each controller its own number, counting from 1. The counter is atomic, so controllers
// created on different threads do not get the same one.
uint64_t NextDragSourceNumber() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

} // namespace

TdxRichEditMouseController::TdxRichEditMouseController(TdxInnerRichEditControl* AInnerControl)
    : FInnerControl(AInnerControl), FDragSourceNumber(NextDragSourceNumber()),
      FDragSize(zendrel::DragSize()), FTimer(Clock::Instance().CreateTimer()) {
  FTimer->SetInterval(DoubleClickTime());
  FTimer->OnTimer() = [this] { OnClickTimer(); };
  // The timer and the auto-scroller must exist before the first state is set: SwitchStateCore
  // calls the scroller at once, and a state's Start may stop the timer.
  FAutoScroller = std::make_unique<TdxAutoScroller>(this);
  SwitchToDefaultState();
  // Cleared only after the first switch, so that SwitchToDefaultState can leave the caret and the
  // selection alone while the controller is being built.
  FCreating = false;
}

TdxRichEditMouseController::~TdxRichEditMouseController() {
  // The timer's callback captures this controller and reaches the state, so the timer goes before
  // the state does. The state is released without a call to its Finish.
  FTableViewInfo.Reset();
  FTimer.reset();
  FState = nullptr;
  FAutoScroller.reset();
}

IdxRichEditControl* TdxRichEditMouseController::Control() const {
  IdxInnerRichEditControlOwner* owner = FInnerControl->InnerOwner();
  return owner ? owner->GetRichEditControl() : nullptr;
}

// Works out the section that goes with the piece table, then runs the command that activates both.
// The main text, and a header or footer that falls back to it, go with a nil section.
void TdxRichEditMouseController::ChangeActivePieceTable(TdxPieceTable* APieceTable,
                                                        TdxRichEditHitTestResultCore* AHit) {
  TdxSection* section = nullptr;
  if (APieceTable && APieceTable->IsHeaderFooter()) {
    // A header or footer is edited in the section of a page that shows it:
    // the hit's area, else the page's first area of that piece table;
    // without one there is nothing to edit it in, and the main text stays.
    TdxPageArea* area = AHit ? AHit->PageArea() : nullptr;
    if (!area && AHit && AHit->Page())
      area = AHit->Page()->GetActiveFirstArea(APieceTable);
    if (area)
      section = area->Section();
    else
      APieceTable = FInnerControl->DocumentModel()->MainPieceTable();
  } else if (APieceTable && APieceTable->IsTextBox() && AHit && AHit->PageArea()) {
    // A text box is edited in the section of the area that was hit; if no area was hit, the
    // section stays nil.
    section = AHit->PageArea()->Section();
  }
  TdxChangeActivePieceTableCommand command(Control(), APieceTable, section, 0);
  command.Execute();
}

IntfPtr<TdxRichEditMouseCustomState> TdxRichEditMouseController::CreateDragContentState() {
  return IntfPtr<TdxRichEditMouseCustomState>(new TdxDragContentStandardMouseHandlerState(this));
}

std::unique_ptr<TdxDragContentMouseHandlerStateCalculator>
TdxRichEditMouseController::CreateDragContentMouseHandlerStateCalculator() {
  return std::make_unique<TdxDragContentMouseHandlerStateCalculator>(Control());
}

IntfPtr<TdxRichEditMouseCustomState> TdxRichEditMouseController::CreateDefaultState() {
  return IntfPtr<TdxRichEditMouseCustomState>(new TdxRichEditMouseDefaultState(this));
}

void TdxRichEditMouseController::SwitchToDefaultState() {
  if (!FCreating) {
    if (IdxInnerRichEditControlOwner* owner = FInnerControl->InnerOwner())
      owner->SuspendCaret();
    if (TdxDocumentModel* model = FInnerControl->DocumentModel()) {
      TdxSelection* selection = model->Selection();
      // The clean-up is bracketed as one selection update and is done before the old state
      // finishes and the new one starts.
      selection->BeginUpdate();
      selection->ClearOutdatedItems();
      selection->EndUpdate();
    }
  }
  IntfPtr<TdxRichEditMouseCustomState> state = CreateDefaultState();
  // No mouse position is known here; the empty point matters only if the default state asks for
  // auto-scrolling.
  SwitchStateCore(state.Get(), TPoint{});
}

void TdxRichEditMouseController::SwitchStateCore(IdxRichEditMouseState* ANewState,
                                                 TPoint AMousePosition) {
  // The state that asks for the switch lives on to the end of its method.
  IntfPtr<TdxRichEditMouseCustomState> previous = FState;
  // An object that is not a TdxRichEditMouseCustomState becomes nil here; the controller then has
  // no state, and Dispatch calls no handler.
  IntfPtr<TdxRichEditMouseCustomState> next(dynamic_cast<TdxRichEditMouseCustomState*>(ANewState));
  FAutoScroller->Deactivate();
  // The old state finishes while it is still the current one, and the new one starts only after it
  // has become current, so both find themselves in FState. Auto-scrolling is off throughout and
  // comes back only if the new state wants it.
  if (previous)
    previous->Finish();
  FState = next;
  if (FState) {
    FState->Start();
    if (FState->AutoScrollEnabled())
      FAutoScroller->Activate(AMousePosition);
  }
}

// Joins the button that changed with those the shift state reports as held. On a release the shift
// state may no longer name the released button, so it is put in first.
TdxMouseButtons TdxRichEditMouseController::ButtonsOf(TShiftState AShift,
                                                      TdxMouseButton AButton) const {
  TdxMouseButtons result{AButton};
  if (AShift.Contains(TShiftStateItem::Left))
    result.Include(TdxMouseButton::Left);
  if (AShift.Contains(TShiftStateItem::Right))
    result.Include(TdxMouseButton::Right);
  if (AShift.Contains(TShiftStateItem::Middle))
    result.Include(TdxMouseButton::Middle);
  return result;
}

// Changes only the position; buttons, modifiers and wheel delta are kept. Without a model or a
// control the arguments come back in pixels.
TdxMouseEventArgs
TdxRichEditMouseController::ConvertMouseEventArgs(const TdxMouseEventArgs& AArgs) {
  TdxMouseEventArgs result = AArgs;
  TdxDocumentModel* model = FInnerControl->DocumentModel();
  IdxRichEditControl* control = Control();
  if (!model || !control)
    return result;
  const TdxDocumentLayoutUnitConverter* converter = model->LayoutUnitConverter();
  const TRect view = control->ViewBounds();
  // Pixels become layout units before the view's origin, itself in those units, is taken off. If a
  // pixel X converts to 300 and the view starts at 40, the result is 260.
  result.MousePos =
      TPoint{converter->PixelsToLayoutUnits(AArgs.MousePos.X, control->DpiX()) - view.Left,
             converter->PixelsToLayoutUnits(AArgs.MousePos.Y, control->DpiX()) - view.Top};
  return result;
}

// Takes the arguments before conversion, because FClickScreenPoint is stored in client pixels.
// Once the timer has stopped, no press counts as a repeat.
bool TdxRichEditMouseController::IsClickInZone(const TdxMouseEventArgs& AArgs) const {
  // A multiple click lands on the very pixel of the first one.
  return FTimer->Enabled() && AArgs.Buttons.Contains(TdxMouseButton::Left) &&
         std::abs(AArgs.MousePos.X - FClickScreenPoint.X) <= 0 &&
         std::abs(AArgs.MousePos.Y - FClickScreenPoint.Y) <= 0;
}

void TdxRichEditMouseController::RestartClickTimer() {
  // Switched off and on so that the full interval starts again from now. The interval is read
  // afresh, so a changed double-click setting applies from the next restart.
  FTimer->SetEnabled(false);
  FTimer->SetInterval(DoubleClickTime());
  FTimer->SetEnabled(true);
}

// Runs when no further press came in time. With the count back at 0, the next press is a first
// click. MouseUp leaves the timer running, as a double click needs it, so the button may already
// be up here.
void TdxRichEditMouseController::OnClickTimer() {
  FClickCount = 0;
  DoLongMouseDown();
  FTimer->SetEnabled(false);
}

void TdxRichEditMouseController::DoLongMouseDown() {
  FTimer->SetEnabled(false);
  if (FState)
    FState->HandleLongMouseDown();
}

template <class F>
void TdxRichEditMouseController::Dispatch(const TdxMouseEventArgs& AArgs, F&& AHandler) {
  // The state may switch itself away while it handles the event.
  IntfPtr<TdxRichEditMouseCustomState> state = FState;
  // The event stays on this stack while its handler runs; an event dispatched from inside the
  // handler lies on top of it.
  FHitInfos.push_back(AArgs);
  // Popping in a destructor keeps the stack balanced even if the handler leaves by an exception.
  struct TPop {
    std::vector<TdxMouseEventArgs>& HitInfos;
    ~TPop() { HitInfos.pop_back(); }
  } pop{FHitInfos};
  if (state)
    AHandler(*state);
}

void TdxRichEditMouseController::MouseDown(TdxMouseButton AButton, TShiftState AShift, int32_t X,
                                           int32_t Y) {
  // Leaves before the count and the last point change, so a middle press does not disturb a click
  // sequence.
  if (AButton == TdxMouseButton::Middle)
    return;
  ++FClickCount;
  FLastClientPoint = TPoint{X, Y};
  const TdxMouseEventArgs args(ButtonsOf(AShift, AButton), AShift, TPoint{X, Y});
  const bool inZone = IsClickInZone(args);
  // Three quick presses on one pixel count 1, 2, 3 and reach the state as down, double and triple
  // click. The triple click stops the timer, so a fourth press is out of the zone and starts again
  // at 1. Without triple-click support the timer stays off after the double click, and the third
  // press is already a new first one.
  if (inZone && SupportsTripleClick() && FClickCount == 3) {
    FTimer->SetEnabled(false);
    DoMouseTripleClick(ConvertMouseEventArgs(args));
  } else if (inZone && FClickCount == 2) {
    FTimer->SetEnabled(false);
    // The third press gets a full interval of its own, counted from the second.
    if (SupportsTripleClick())
      RestartClickTimer();
    DoMouseDoubleClick(ConvertMouseEventArgs(args));
  } else {
    // The timer starts before the state sees the press, because a state entered by that press may
    // stop it in Start; starting it afterwards would undo that.
    RestartClickTimer();
    FClickCount = 1;
    FClickScreenPoint = args.MousePos;
    DoMouseDown(ConvertMouseEventArgs(args));
  }
}

void TdxRichEditMouseController::MouseMove(TShiftState AShift, int32_t X, int32_t Y) {
  FLastClientPoint = TPoint{X, Y};
  const TdxMouseEventArgs args =
      ConvertMouseEventArgs(TdxMouseEventArgs(AShift, TPoint{X, Y}, 0, false));
  // The state sees the move before the auto-scroller does, and both get the converted position.
  DoMouseMove(args);
  FAutoScroller->HandleMouseMove(args.MousePos);
}

// Repeats the last known mouse position as a move with no real event behind it. The point is kept
// in pixels and converted anew, so a view that has changed since is taken into account; the
// modifiers are those of the keyboard now.
TdxMouseEventArgs TdxRichEditMouseController::CreateFakeMouseMoveEventArgs() {
  return ConvertMouseEventArgs(TdxMouseEventArgs(KeyboardModifiers(), FLastClientPoint, 0, false));
}

bool TdxRichEditMouseController::MouseWheel(TShiftState AShift, int32_t AWheelDelta, int32_t X,
                                            int32_t Y) {
  DoMouseWheel(ConvertMouseEventArgs(TdxMouseEventArgs(AShift, TPoint{X, Y}, AWheelDelta, false)));
  return true;
}

void TdxRichEditMouseController::DoMouseWheel(const TdxMouseEventArgs& AArgs) {
  IntfPtr<TdxRichEditMouseCustomState> state = FState;
  if (!state)
    return;
  // A state can suppress the zoom and the scroll, but its own wheel handler below is called either
  // way, after them.
  if (!state->SuppressDefaultMouseWheelProcessing() && Control()) {
    // The key state the wheel message carries, or the keyboard's now.
    if (AArgs.Shift.Contains(TShiftStateItem::Ctrl) ||
        KeyboardModifiers().Contains(TShiftStateItem::Ctrl)) {
      CreateZoomCommand(AArgs)->Execute();
    } else {
      // A press from which content is about to be dragged does not scroll.
      auto* helper = dynamic_cast<TdxBeginMouseDragHelperState*>(state.Get());
      // Only scrolling is held back for such a press; Ctrl with the wheel still zooms.
      if (!helper || !helper->DragState() || !helper->DragState()->IsContentDrag())
        PerformWheelScroll(AArgs);
    }
  }
  Dispatch(AArgs, [&](TdxRichEditMouseCustomState& AState) { AState.HandleMouseWheel(AArgs); });
}

std::unique_ptr<TdxRichEditCommand>
TdxRichEditMouseController::CreateZoomCommand(const TdxMouseEventArgs& AArgs) {
  std::unique_ptr<TdxZoomCommandBase> command;
  if (AArgs.WheelDelta > 0)
    command = std::make_unique<TdxZoomInCommand>(Control());
  else
    command = std::make_unique<TdxZoomOutCommand>(Control());
  // One notch of 120 changes the zoom by 0.1, and 240 by 0.2. A fine step of 40 gives 0.0333,
  // rounded to 0.03. The sign only picks the command; a delta of 0 takes the zoom-out one with a
  // step of 0.
  const float delta =
      static_cast<float>(std::abs(static_cast<double>(AArgs.WheelDelta)) / 120.0 * 0.1);
  command->SetDelta(static_cast<float>(std::round(static_cast<double>(delta) * 100.0) / 100.0));
  return command;
}

void TdxRichEditMouseController::PerformWheelScroll(const TdxMouseEventArgs& AArgs) {
  // A positive delta scrolls right or up, a negative one left or down. A delta of 0 takes the left
  // or down branch but moves nothing, as WheelOffset then returns 0.
  if (AArgs.Horizontal) {
    if (AArgs.WheelDelta <= 0)
      ScrollLeftByWheel(AArgs.WheelDelta);
    else
      ScrollRightByWheel(AArgs.WheelDelta);
  } else if (AArgs.WheelDelta <= 0) {
    ScrollDownByWheel(AArgs.WheelDelta);
  } else {
    ScrollUpByWheel(AArgs.WheelDelta);
  }
}

float TdxRichEditMouseController::CalculateWheelLineCount(int32_t ADelta) const {
  // At 3 lines per notch, a delta of 120 gives 1.0 and a fine step of 30 gives 0.25. The sign is
  // dropped here, and the four methods below put the direction back: positive is down or right,
  // negative is up or left.
  return static_cast<float>(std::abs(ADelta) * WheelScrollLines() / 360.0);
}

void TdxRichEditMouseController::ScrollDownByWheel(int32_t ADelta) {
  ScrollVerticallyByLines(CalculateWheelLineCount(ADelta));
}

void TdxRichEditMouseController::ScrollUpByWheel(int32_t ADelta) {
  ScrollVerticallyByLines(-CalculateWheelLineCount(ADelta));
}

void TdxRichEditMouseController::ScrollLeftByWheel(int32_t ADelta) {
  ScrollHorizontallyByLines(-CalculateWheelLineCount(ADelta));
}

void TdxRichEditMouseController::ScrollRightByWheel(int32_t ADelta) {
  ScrollHorizontallyByLines(CalculateWheelLineCount(ADelta));
}

namespace {

// The wheel's step of 150 document units per line, in layout units, never
// more than AScreen.
int32_t WheelOffset(TdxDocumentModel* AModel, float ALines, int32_t AScreen) {
  const int32_t step = AModel->UnitConverter()->DocumentsToModelUnits(150);
  // Raised to at least one model unit so that very small wheel steps are not cut to nothing. With
  // a step of 720 units, 0.25 lines give 180, while 0.001 lines give 0.72, which becomes 1.
  const auto n = static_cast<int32_t>(
      std::trunc(std::max(1.0, static_cast<double>(step) * std::abs(static_cast<double>(ALines)))));
  const int32_t offset = AModel->ToDocumentLayoutUnitConverter()->ToLayoutUnits(n);
  // Zero lines give sign 0 and so no movement, despite the minimum of one unit above.
  const int32_t sign = ALines > 0 ? 1 : (ALines < 0 ? -1 : 0);
  // The limit applies to the distance and the sign comes after it: an offset of 900 on a screen of
  // 600 gives 600 or -600.
  return sign * std::min(AScreen, offset);
}

} // namespace

void TdxRichEditMouseController::ScrollVerticallyByLines(float ALines) {
  TdxRichEditView* view = FInnerControl->ActiveView();
  if (!view || !Control())
    return;
  TdxPageViewInfoGenerator* generator = view->PageViewInfoGenerator();
  // The viewport's height is divided by the zoom because the command takes a logical offset: 900
  // at a scale of 1.5 limits one wheel event to 600.
  const int32_t screen = static_cast<int32_t>(
      std::lround(generator->ViewPortBounds().Height() / generator->ScaleFactor()));
  TdxScrollVerticallyByLogicalOffsetCommand command(Control());
  command.SetLogicalOffset(WheelOffset(FInnerControl->DocumentModel(), ALines, screen));
  command.Execute();
}

// The sideways counterpart, limited by the viewport's width instead of its height; positive lines
// move right.
void TdxRichEditMouseController::ScrollHorizontallyByLines(float ALines) {
  TdxRichEditView* view = FInnerControl->ActiveView();
  if (!view || !Control())
    return;
  TdxPageViewInfoGenerator* generator = view->PageViewInfoGenerator();
  const int32_t screen = static_cast<int32_t>(
      std::lround(generator->ViewPortBounds().Width() / generator->ScaleFactor()));
  TdxScrollHorizontallyByPhysicalOffsetCommand command(Control());
  command.SetPhysicalOffset(WheelOffset(FInnerControl->DocumentModel(), ALines, screen));
  command.Execute();
}

void TdxRichEditMouseController::MouseUp(TdxMouseButton AButton, TShiftState AShift, int32_t X,
                                         int32_t Y) {
  // Middle is not filtered out here as it is in MouseDown; whether a release is handled is up to
  // the state's CanHandleMouseUp.
  FLastClientPoint = TPoint{X, Y};
  DoMouseUp(ConvertMouseEventArgs(TdxMouseEventArgs(ButtonsOf(AShift, AButton), AShift, {X, Y})));
}

void TdxRichEditMouseController::DoMouseDown(const TdxMouseEventArgs& AArgs) {
  Dispatch(AArgs, [&](TdxRichEditMouseCustomState& AState) { AState.HandleMouseDown(AArgs); });
}

void TdxRichEditMouseController::DoMouseDoubleClick(const TdxMouseEventArgs& AArgs) {
  Dispatch(AArgs,
           [&](TdxRichEditMouseCustomState& AState) { AState.HandleMouseDoubleClick(AArgs); });
}

void TdxRichEditMouseController::DoMouseTripleClick(const TdxMouseEventArgs& AArgs) {
  Dispatch(AArgs,
           [&](TdxRichEditMouseCustomState& AState) { AState.HandleMouseTripleClick(AArgs); });
}

void TdxRichEditMouseController::DoMouseMove(const TdxMouseEventArgs& AArgs) {
  Dispatch(AArgs, [&](TdxRichEditMouseCustomState& AState) { AState.HandleMouseMove(AArgs); });
}

void TdxRichEditMouseController::DoMouseUp(const TdxMouseEventArgs& AArgs) {
  // Asked before Dispatch, so a refused release never enters the stack of events.
  if (FState && !FState->CanHandleMouseUp(AArgs))
    return;
  Dispatch(AArgs, [&](TdxRichEditMouseCustomState& AState) { AState.HandleMouseUp(AArgs); });
}

bool TdxRichEditMouseController::DoContextPopup(const TdxMouseEventArgs& AArgs) {
  // As in the other calls that bypass Dispatch, a local reference keeps the state alive if it
  // switches itself away meanwhile. With no state the answer is false.
  IntfPtr<TdxRichEditMouseCustomState> state = FState;
  return state && state->HandlePopupMenu(ConvertMouseEventArgs(AArgs));
}

void TdxRichEditMouseController::DoCancelMode() {
  if (IntfPtr<TdxRichEditMouseCustomState> state = FState)
    state->DoCancelMode();
}

void TdxRichEditMouseController::DoDragEnter(TdxDragEventArgs& AArgs, TPoint AClientPoint) {
  // The remembered point and answer belong to the previous drag and are dropped before the state
  // sees the new one.
  FLastDragPoint = TPoint{};
  const TdxMouseEventArgs converted =
      ConvertMouseEventArgs(TdxMouseEventArgs({}, {}, AClientPoint));
  // The state gets the drag position in the same layout units as mouse events; the point the
  // arguments came with is overwritten.
  AArgs.X = converted.MousePos.X;
  AArgs.Y = converted.MousePos.Y;
  FLastDragDropEffects = TdxDragDropEffects{};
  if (IntfPtr<TdxRichEditMouseCustomState> state = FState)
    state->DoDragEnter(AArgs);
}

void TdxRichEditMouseController::DoDragOver(TdxDragEventArgs& AArgs, TPoint AClientPoint) {
  // Saved first, because the conversion below overwrites X and Y. Repeats are recognised by this
  // original point, not by the converted one.
  const TPoint screen{AArgs.X, AArgs.Y};
  const TdxMouseEventArgs converted =
      ConvertMouseEventArgs(TdxMouseEventArgs({}, {}, AClientPoint));
  AArgs.X = converted.MousePos.X;
  AArgs.Y = converted.MousePos.Y;
  // The window system repeats a drag-over while the mouse rests: the
  // answer for that point stands.
  if (screen == FLastDragPoint) {
    // The state and the auto-scroller are not called for a repeat.
    AArgs.Effect = FLastDragDropEffects;
    return;
  }
  if (IntfPtr<TdxRichEditMouseCustomState> state = FState)
    state->DoDragOver(AArgs);
  // Moves made up by CreateFakeMouseMoveEventArgs during a drag start from this point.
  FLastClientPoint = AClientPoint;
  FAutoScroller->DoMouseMove(converted.MousePos);
  // Remembered only after the state has set the effect, together with the point it answers for.
  FLastDragDropEffects = AArgs.Effect;
  FLastDragPoint = screen;
}

void TdxRichEditMouseController::DoDragDrop(TdxDragEventArgs& AArgs, TPoint AClientPoint) {
  // A drop is not compared with the last drag-over point: each one goes to the state, with its
  // position converted.
  const TdxMouseEventArgs converted =
      ConvertMouseEventArgs(TdxMouseEventArgs({}, {}, AClientPoint));
  AArgs.X = converted.MousePos.X;
  AArgs.Y = converted.MousePos.Y;
  if (IntfPtr<TdxRichEditMouseCustomState> state = FState)
    state->DoDragDrop(AArgs);
}

void TdxRichEditMouseController::SetTableViewInfo(TdxTableViewInfo* AValue) {
  // Setting the object already held changes nothing; setting nil lets go of it.
  if (FTableViewInfo.Get() != AValue)
    FTableViewInfo = RefPtr<TdxTableViewInfo>(AValue);
}

void TdxRichEditMouseController::DoDragLeave() {
  if (IntfPtr<TdxRichEditMouseCustomState> state = FState)
    state->DoDragLeave();
}

void TdxRichEditMouseController::GiveFeedback(TdxGiveFeedbackEventArgs& AArgs) {
  // With no state the arguments are left as they came, so the caller's own values stand;
  // QueryContinueDrag does the same.
  if (IntfPtr<TdxRichEditMouseCustomState> state = FState)
    state->GiveFeedback(AArgs);
}

void TdxRichEditMouseController::QueryContinueDrag(TdxQueryContinueDragEventArgs& AArgs) {
  if (IntfPtr<TdxRichEditMouseCustomState> state = FState)
    state->QueryContinueDrag(AArgs);
}

} // namespace zendrel
