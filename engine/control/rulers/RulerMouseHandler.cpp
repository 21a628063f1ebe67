/*
 * Turns mouse and key input on a ruler into hot zone moves through a small state machine. The
 * controller makes the mouse position relative to the caret's page and hands the event to its
 * current state: idle, waiting for the pointer to travel far enough, or dragging. Idle finds or
 * creates a hot zone and activates it; the drag moves that zone, shows a feedback line in the
 * document and leaves writing to the zone's Commit. SwitchState finishes the old state before it
 * starts the new one, which is where the drag's keyboard handler is removed. A state can be
 * released by the very switch it asks for, so handlers copy what they need afterwards into locals.
 */
#include "engine/control/rulers/RulerMouseHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/control/InnerControl.h"
#include "engine/control/rulers/RulerControl.h"
#include "engine/control/rulers/RulerGeometry.h"
#include "engine/control/rulers/RulerHotZones.h"
#include "engine/control/rulers/RulerViewInfo.h"
#include "engine/model/RichEditControl.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/desktop/MouseMetrics.h"

namespace zendrel {

using namespace ruler;

namespace {

constexpr uint16_t VkReturn = 13;
constexpr uint16_t VkEscape = 27;

// The drag's keys while it runs; the drag clears the link when it ends.
class TdxRulerDragKeyboardHandler : public InterfacedObject, public IdxKeyboardHandlerService {
public:
  explicit TdxRulerDragKeyboardHandler(TdxDragAndDropMouseHandlerState* AState) : FState(AState) {}
  // The handler is reference counted and may outlive the drag, so the raw back pointer has to be
  // cleared before the state goes away.
  void Detach() { FState = nullptr; }
  // Return commits the drag and so can change the document; Escape and other keys are reported as
  // not modifying it.
  bool CanKeyDownModifyEdit(TdxKeyEventArgs& AArgs) override { return AArgs.KeyData == VkReturn; }
  bool HandleKeyDown(TdxKeyEventArgs& AArgs) override {
    // Claims the key even when detached; while linked, the drag claims every key as well, used or
    // not.
    return !FState || FState->HandleKeyDown(AArgs.KeyData);
  }
  bool HandleKeyUp(TdxKeyEventArgs&) override { return false; }
  bool HandleKeyPress(TdxKeyPressEventArgs&) override { return false; }

private:
  TdxDragAndDropMouseHandlerState* FState;
};

// A ruler without an inner control counts as read-only.
bool IsEditable(TdxRulerControlBase* AControl) {
  return AControl->InnerControl() && AControl->InnerControl()->IsEditable();
}

} // namespace

// ---- Idle state --------------------------------------------------------------------------------

std::shared_ptr<TdxRulerHotZone>
TdxDefaultRulerMouseHandlerState::FindHotZone(TPoint APoint) const {
  TdxRulerViewInfoBase* viewInfo = Controller()->Control()->ViewInfo();
  const TdxRulerHotZoneList& zones = viewInfo->HotZones();
  // Searched from the end, so where zones overlap the one added last wins. A zone just pushed by
  // CreateNewTabHotZone is therefore the first candidate.
  for (auto it = zones.rbegin(); it != zones.rend(); ++it)
    if (Contains((*it)->Bounds(), APoint))
      return *it;
  return nullptr;
}

// Returns -1 when the point is outside the current active area. The hit test uses rounded edges
// but the result is truncated: with Left at 100.6 a point at 100 misses, while a hit returns 100.
int32_t TdxDefaultRulerMouseHandlerState::GetActiveAreaStartAt(TPoint APoint) const {
  const TdxRectF area = Controller()->Control()->ViewInfo()->CurrentActiveArea();
  const TRect rounded{static_cast<int32_t>(std::lround(area.Left)),
                      static_cast<int32_t>(std::lround(area.Top)),
                      static_cast<int32_t>(std::lround(area.Right)),
                      static_cast<int32_t>(std::lround(area.Bottom))};
  if (!Contains(rounded, APoint))
    return -1;
  return static_cast<int32_t>(std::trunc(area.Left));
}

std::shared_ptr<TdxRulerHotZone>
TdxDefaultRulerMouseHandlerState::CreateNewTabHotZone(TPoint APoint) const {
  // Only the horizontal ruler can create zones by a click; on the vertical one the cast gives null
  // and the click on an empty stretch does nothing.
  auto* control = dynamic_cast<TdxHorizontalRulerControl*>(Controller()->Control());
  if (!control || GetActiveAreaStartAt(APoint) < 0)
    return nullptr;
  TdxHorizontalRulerViewInfo* viewInfo = control->ViewInfo();
  // Snapped like a drag position, so a plain click lands on a tickmark unless Alt is held.
  const int32_t snapped = Controller()->GetSnappedPosition(
      Controller()->GetPrimaryCoordinate(APoint), Controller()->Shift());
  std::shared_ptr<TdxRulerHotZone> zone = viewInfo->TabTypeToggleHotZone()->HotZone()->Clone();
  // The cell indent is taken off in layout units, before the conversion to a model position.
  zone->SetNewValue(
      viewInfo->GetRulerModelPosition(snapped - viewInfo->GetAdditionalCellIndent(true)));
  // The flag makes a click without a drag commit the zone, and makes Start skip the disabled copy,
  // as a new zone has no old place to mark.
  zone->SetIsNew(true);
  viewInfo->HotZones().push_back(zone);
  return zone;
}

void TdxDefaultRulerMouseHandlerState::HandleMouseDown(const TdxMouseEventArgs& AArgs) {
  TdxRulerControlBase* control = Controller()->Control();
  if (!IsEditable(control))
    return;
  std::shared_ptr<TdxRulerHotZone> zone = FindHotZone(AArgs.MousePos);
  if (!zone)
    zone = CreateNewTabHotZone(AArgs.MousePos);
  if (!zone || !zone->Enabled() || !zone->CanEdit() || !zone->CanActivate(AArgs))
    return;
  // Activate receives the controller and may replace this state, so the lines after it use only
  // locals and the arguments.
  TdxRulerMouseController* controller = Controller();
  zone->Activate(controller, AArgs.MousePos);
  control->Repaint();
  if (AArgs.Buttons == TdxMouseButtons{TdxMouseButton::Left})
    return;
  // A right click commits a tab stop in place at once.
  zone->Commit(AArgs.MousePos);
  controller->SwitchToDefaultState();
  control->Reset();
}

void TdxDefaultRulerMouseHandlerState::HandleMouseDoubleClick(const TdxMouseEventArgs& AArgs) {
  TdxRulerControlBase* control = Controller()->Control();
  if (!IsEditable(control))
    return;
  std::shared_ptr<TdxRulerHotZone> zone = FindHotZone(AArgs.MousePos);
  if (!zone)
    zone = CreateNewTabHotZone(AArgs.MousePos);
  // CanActivate is not asked here, unlike on a single press: the buttons do not matter for a
  // double click.
  if (zone && zone->Enabled() && zone->CanEdit()) {
    zone->OnMouseDoubleClick();
    control->Reset();
  }
}

void TdxDefaultRulerMouseHandlerState::HandleMouseMove(const TdxMouseEventArgs& AArgs) {
  TdxRulerControlBase* control = Controller()->Control();
  std::shared_ptr<TdxRulerHotZone> zone =
      IsEditable(control) ? FindHotZone(AArgs.MousePos) : nullptr;
  // A zone that cannot be edited gets the default cursor, so the pointer does not promise a drag
  // that HandleMouseDown would refuse.
  Controller()->SetMouseCursor(zone && zone->CanEdit() ? zone->Cursor()
                                                       : TdxRichEditCursors::Default);
}

// ---- Begin drag
// ----------------------------------------------------------------------------------

TdxBeginDragHotZoneMouseDragHelperState::TdxBeginDragHotZoneMouseDragHelperState(
    TdxRulerMouseController* AController,
    std::shared_ptr<TdxDragAndDropMouseHandlerState> ADragState, TPoint APoint,
    std::shared_ptr<TdxRulerHotZone> AHotZone)
    : TdxRulerMouseState(AController), FDragState(std::move(ADragState)), FStartPoint(APoint),
      FHotZone(std::move(AHotZone)) {}

void TdxBeginDragHotZoneMouseDragHelperState::HandleMouseMove(const TdxMouseEventArgs& AArgs) {
  TdxRulerControlBase* control = Controller()->Control();
  const TSize drag = DragSize();
  // The drag starts once either axis exceeds half the system drag size. If that size converts to
  // 60 units, a move of 30 still counts as a click and 31 starts the drag.
  if (std::abs(AArgs.MousePos.X - FStartPoint.X) <= control->PixelsToLayoutUnitsH(drag.cx) / 2 &&
      std::abs(AArgs.MousePos.Y - FStartPoint.Y) <= control->PixelsToLayoutUnitsV(drag.cy) / 2)
    return;
  std::shared_ptr<TdxDragAndDropMouseHandlerState> drag_state = FDragState;
  Controller()->SwitchState(drag_state);
  // Start has placed the zone at the press point; passing the same event on brings it to the
  // pointer without waiting for the next move.
  drag_state->HandleMouseMove(AArgs);
}

void TdxBeginDragHotZoneMouseDragHelperState::HandleMouseUp(const TdxMouseEventArgs& AArgs) {
  TdxRulerControlBase* control = Controller()->Control();
  TdxRulerMouseController* controller = Controller();
  // A press and release on an existing zone changes nothing in the document; only a new zone is
  // committed without a drag.
  if (FHotZone->IsNew()) {
    // A click that made a new tab stop (or first-line indent) commits it.
    std::shared_ptr<TdxDragAndDropMouseHandlerState> drag_state = FDragState;
    // The switch runs Start, and the release that follows goes through the drag's normal commit,
    // which ends in the idle state.
    controller->SwitchState(drag_state);
    drag_state->HandleMouseUp(AArgs);
  } else {
    controller->SwitchToDefaultState();
  }
  control->Reset();
  control->Repaint();
}

// ---- Drag ------------------------------------------------------------------------------------

TdxDragAndDropMouseHandlerState::TdxDragAndDropMouseHandlerState(
    TdxRulerMouseController* AController, std::shared_ptr<TdxRulerHotZone> AHotZone,
    TPoint AStartMousePosition)
    : TdxRulerMouseState(AController), FHotZone(std::move(AHotZone)), FPoint(AStartMousePosition) {
  // The page is taken once, when the drag state is made, so the line is drawn and erased on the
  // same page.
  FPageViewInfo = AController->Control()->CaretPageViewInfo();
}

// Covers a state destroyed without Finish; after Finish the pointer is already null.
TdxDragAndDropMouseHandlerState::~TdxDragAndDropMouseHandlerState() {
  if (FKeyboardHandler)
    static_cast<TdxRulerDragKeyboardHandler*>(FKeyboardHandler.Get())->Detach();
}

// Only the coordinate along the ruler is snapped. The one across it passes through unchanged, so a
// zone can still tell that it was pulled off the ruler.
TPoint TdxDragAndDropMouseHandlerState::Snapped(TPoint APoint) const {
  TdxRulerMouseController* c = Controller();
  return c->CreatePoint(c->GetSnappedPosition(c->GetPrimaryCoordinate(APoint), c->Shift()),
                        c->GetSecondaryCoordinate(APoint));
}

// FPoint keeps the snapped position because the feedback line and a commit by Return both read it
// later.
void TdxDragAndDropMouseHandlerState::MoveHotZone(TPoint APoint) {
  FPoint = Snapped(APoint);
  FHotZone->OnMove(FPoint);
  Controller()->Control()->Repaint();
}

// Drawing is reversible: a second call with the same value takes the line away again. Without a
// painter or a page both calls do nothing, so FLineShown may be true with no line on screen.
void TdxDragAndDropMouseHandlerState::DrawLine() {
  IdxRulerFeedbackPainter* painter = Controller()->FeedbackPainter();
  if (!painter || !FPageViewInfo)
    return;
  const int32_t value = GetVisualFeedbackValue();
  if (Controller()->IsHorizontal())
    painter->DrawReversibleVerticalLine(value, FPageViewInfo);
  else
    painter->DrawReversibleHorizontalLine(value, FPageViewInfo);
}

int32_t TdxDragAndDropMouseHandlerState::GetVisualFeedbackValue() const {
  return FHotZone->GetVisualFeedbackValue(FPoint, FPageViewInfo);
}

void TdxDragAndDropMouseHandlerState::Start() {
  TdxRulerControlBase* control = Controller()->Control();
  if (control->InnerControl()) {
    auto handler = IntfPtr<TdxRulerDragKeyboardHandler>(new TdxRulerDragKeyboardHandler(this));
    FKeyboardHandler = handler.Get();
    control->InnerControl()->KeyboardController()->AddHandler(FKeyboardHandler.Get());
  }
  // The copy has to be made before MoveHotZone below, while the zone still has its old bounds.
  if (!FHotZone->IsNew())
    FHotZone->AddFakeHotZone();
  MoveHotZone(FPoint);
  DrawLine();
  FLineShown = true;
}

// Runs on every switch away from the drag and when the controller is destroyed. Commit and Cancel
// clear FLineShown beforehand; otherwise the call here would draw the line again instead of
// leaving it erased.
void TdxDragAndDropMouseHandlerState::Finish() {
  if (FLineShown)
    DrawLine();
  FLineShown = false;
  if (FKeyboardHandler) {
    static_cast<TdxRulerDragKeyboardHandler*>(FKeyboardHandler.Get())->Detach();
    TdxRulerControlBase* control = Controller()->Control();
    if (control->InnerControl())
      control->InnerControl()->KeyboardController()->RemoveHandler(FKeyboardHandler.Get());
    FKeyboardHandler = nullptr;
  }
}

void TdxDragAndDropMouseHandlerState::HandleMouseMove(const TdxMouseEventArgs& AArgs) {
  // The old line must go before MoveHotZone changes FPoint, from which its value is computed.
  if (FLineShown)
    DrawLine();
  MoveHotZone(AArgs.MousePos);
  DrawLine();
  FLineShown = true;
}

void TdxDragAndDropMouseHandlerState::HandleMouseUp(const TdxMouseEventArgs& AArgs) {
  FPoint = Snapped(AArgs.MousePos);
  Commit();
}

void TdxDragAndDropMouseHandlerState::Commit() {
  if (FLineShown)
    DrawLine();
  FLineShown = false;
  // The switch below drops the controller's reference to this state, and a key press holds no
  // other. The zone, controller and point are copied first, and no member is read after it.
  std::shared_ptr<TdxRulerHotZone> zone = FHotZone;
  TdxRulerMouseController* controller = Controller();
  const TPoint point = FPoint;
  // Leaving the drag first means that the keyboard handler is gone before the zone writes to the
  // document.
  controller->SwitchToDefaultState();
  zone->Commit(point);
  controller->Control()->Repaint();
}

// Ends the drag without calling the zone's Commit, then resets the ruler.
void TdxDragAndDropMouseHandlerState::Cancel() {
  if (FLineShown)
    DrawLine();
  FLineShown = false;
  TdxRulerMouseController* controller = Controller();
  controller->SwitchToDefaultState();
  controller->Control()->Reset();
  controller->Control()->Repaint();
}

// Return commits at the last snapped point, with no mouse event needed. Other keys are swallowed
// until the drag ends.
bool TdxDragAndDropMouseHandlerState::HandleKeyDown(uint16_t AKey) {
  if (AKey == VkEscape)
    Cancel();
  else if (AKey == VkReturn)
    Commit();
  return true;
}

// ---- Controller --------------------------------------------------------------------------------

TdxRulerMouseController::TdxRulerMouseController(TdxRulerControlBase* AControl, bool AHorizontal)
    : FControl(AControl), FHorizontal(AHorizontal) {
  // From here on FState is set, which the mouse methods rely on when they call it without a test.
  SwitchToDefaultState();
}

TdxRulerMouseController::~TdxRulerMouseController() {
  if (FState)
    FState->Finish();
}

TdxDragAndDropMouseHandlerState* TdxRulerMouseController::DragState() const {
  return dynamic_cast<TdxDragAndDropMouseHandlerState*>(FState.get());
}

void TdxRulerMouseController::SwitchToDefaultState() {
  SwitchState(std::make_shared<TdxDefaultRulerMouseHandlerState>(this));
}

void TdxRulerMouseController::SwitchState(std::shared_ptr<TdxRulerMouseState> AState) {
  // The old state lives until this call ends: it may be the caller.
  std::shared_ptr<TdxRulerMouseState> old = std::move(FState);
  // FState is null while the old state finishes, so Finish must not send events back through the
  // controller.
  if (old)
    old->Finish();
  // Stored before Start, so code run by Start already finds the new state as the current one.
  FState = std::move(AState);
  FState->Start();
}

TdxMouseEventArgs
TdxRulerMouseController::ConvertMouseEventArgs(const TdxMouseEventArgs& AArgs) const {
  TdxMouseEventArgs result = AArgs;
  const TPoint physical = FControl->GetPhysicalPoint(AArgs.MousePos);
  TdxPageViewInfo* page = FControl->CaretPageViewInfo();
  TdxRichEditView* view = FControl->ActiveView();
  if (FHorizontal) {
    // With the page's left edge at 300 and 100 scrolled out of view the origin is 200, so a
    // physical X of 500 becomes 300. Without a page or a view nothing is subtracted.
    const int32_t origin =
        page && view ? page->ClientBounds().Left - view->GetPhysicalLeftInvisibleWidth() : 0;
    result.MousePos = {physical.X - origin, physical.Y};
  } else {
    result.MousePos = {physical.X, physical.Y - (page ? page->ClientBounds().Top : 0)};
  }
  return result;
}

void TdxRulerMouseController::MouseDown(const TdxMouseEventArgs& AArgs) {
  FShift = AArgs.Shift;
  if (FHorizontal) {
    auto* control = static_cast<TdxHorizontalRulerControl*>(FControl);
    TdxTabTypeToggleHotZone* toggle =
        control->ViewInfo() ? control->ViewInfo()->TabTypeToggleHotZone() : nullptr;
    // The toggle is tested against its display bounds with the unconverted mouse position, and the
    // press ends here, so it cannot also insert a tab stop.
    if (toggle && Contains(toggle->DisplayBounds(), AArgs.MousePos)) {
      // The second press of a double click is ignored, so a double click advances the toggle one
      // kind, not two.
      if (!AArgs.Shift.Contains(TShiftStateItem::Double))
        toggle->Commit(AArgs.MousePos);
      FControl->Repaint();
      return;
    }
  }
  const TdxMouseEventArgs args = ConvertMouseEventArgs(AArgs);
  if (AArgs.Shift.Contains(TShiftStateItem::Double))
    FState->HandleMouseDoubleClick(args);
  else
    FState->HandleMouseDown(args);
}

void TdxRulerMouseController::MouseMove(const TdxMouseEventArgs& AArgs) {
  FShift = AArgs.Shift;
  // The local reference keeps the state alive while its handler switches to another one.
  std::shared_ptr<TdxRulerMouseState> state = FState;
  state->HandleMouseMove(ConvertMouseEventArgs(AArgs));
}

void TdxRulerMouseController::MouseUp(const TdxMouseEventArgs& AArgs) {
  FShift = AArgs.Shift;
  std::shared_ptr<TdxRulerMouseState> state = FState;
  state->HandleMouseUp(ConvertMouseEventArgs(AArgs));
}

// A running drag is cancelled, a press still waiting to become a drag just returns to idle, and an
// idle ruler is left alone.
void TdxRulerMouseController::CancelDragAndDrop() {
  if (TdxDragAndDropMouseHandlerState* drag = DragState())
    drag->Cancel();
  else if (!dynamic_cast<TdxDefaultRulerMouseHandlerState*>(FState.get()))
    SwitchToDefaultState();
}

int32_t TdxRulerMouseController::GetSnappedPosition(int32_t APos, TShiftState AShift) const {
  if (AShift.Contains(TShiftStateItem::Alt))
    return APos;
  return GetSnappedPositionCore(APos);
}

// Moves a position to the middle of the nearest tickmark. The search needs the tickmarks in
// ascending order without overlaps. With marks at 10-12, 20-22 and 30-32, position 14 gives 11 and
// 17 gives 21.
int32_t TdxRulerMouseController::GetSnappedPositionCore(int32_t APos) const {
  const TdxOrientation* orientation = FControl->Orientation();
  const auto& ticks = FControl->ViewInfo()->RulerTickmarks();
  // The first tickmark whose near edge lies beyond APos.
  int32_t low = 0;
  int32_t high = static_cast<int32_t>(ticks.size());
  while (low < high) {
    const int32_t middle = (low + high) / 2;
    const TdxRectF& bounds = ticks[middle]->Bounds();
    if (orientation->GetNearPrimaryCoordinate(bounds) > APos)
      high = middle;
    else if (APos > orientation->GetFarPrimaryCoordinate(bounds))
      low = middle + 1;
    else {
      low = high = middle;
      break;
    }
  }
  const int32_t count = static_cast<int32_t>(ticks.size());
  int32_t index = low;
  // Testing low against count first keeps the index in range, also for an empty list.
  if (low == count || orientation->GetNearPrimaryCoordinate(ticks[low]->Bounds()) > APos ||
      APos > orientation->GetFarPrimaryCoordinate(ticks[low]->Bounds())) {
    // Before the first mark, after the last one, or with no marks at all, there are not two
    // neighbours to compare and the position stays as it is.
    if (low <= 0 || low >= count)
      return APos;
    const float before = APos - orientation->GetFarPrimaryCoordinate(ticks[low - 1]->Bounds());
    const float after = orientation->GetNearPrimaryCoordinate(ticks[low]->Bounds()) - APos;
    // Distances run to the facing edges, not the middles. At 16, between 10-12 and 20-22, both are
    // 4 and the tie goes to the earlier mark, giving 11.
    index = after < before ? low : low - 1;
  }
  const TdxRectF& bounds = ticks[index]->Bounds();
  // The middle is truncated to a whole unit: a mark at 20 with an extent of 2.5 gives 21.
  return static_cast<int32_t>(std::trunc(orientation->GetNearPrimaryCoordinate(bounds) +
                                         orientation->GetPrimaryCoordinateExtent(bounds) / 2));
}

void TdxRulerMouseController::SetMouseCursor(TdxRichEditCursors ACursor) {
  if (FControl->Window())
    FControl->Window()->SetRulerCursor(ACursor);
}

// Primary means along the ruler, secondary across it; the orientation object maps them to X and Y,
// so the snapping code serves both rulers.
int32_t TdxRulerMouseController::GetPrimaryCoordinate(TPoint APoint) const {
  return FControl->Orientation()->GetPrimaryCoordinate(APoint);
}
int32_t TdxRulerMouseController::GetSecondaryCoordinate(TPoint APoint) const {
  return FControl->Orientation()->GetSecondaryCoordinate(APoint);
}
TPoint TdxRulerMouseController::CreatePoint(int32_t APrimary, int32_t ASecondary) const {
  return FControl->Orientation()->CreatePoint(APrimary, ASecondary);
}

} // namespace zendrel
