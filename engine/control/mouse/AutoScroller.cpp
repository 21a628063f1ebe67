/*
 * Activate builds the edge zones and has them compute their bounds from the view's current size;
 * pointer moves then ask the zones in order which can scroll. When the answer changes, the timer
 * is stopped or restarted, and its ticks call PerformAutoScroll on the active zone. That scrolls
 * by a step taken from the pointer position, then hands the same position to the current mouse
 * state. The active zone is a plain pointer into the owned list, so whatever empties the list must
 * clear it too.
 */
#include "engine/control/mouse/AutoScroller.h"

#include "engine/commands/ScrollCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/control/mouse/MouseController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/RichEditControl.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/RichEditView.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Dpi.h"
#include "platform/threads/Timer.h"

namespace zendrel {

namespace {

// 536870912, a quarter of the int32_t limit: a zone can reach this far outside the view and sums
// with ordinary coordinates still fit in 32 bits.
constexpr int32_t FarAway = 0x20000000;
constexpr int32_t FarExtent = 0x1FFFFFFF;

// How far the active view's pages reach beyond what shows. The layout
// worker updates these sizes as it lays pages out: they are read while it
// is held. Empty without a view.
struct TScrollExtent {
  bool Known = false;
  int64_t TopInvisibleHeight = 0;
  int64_t VisibleHeight = 0;
  int64_t TotalHeight = 0;
  int64_t LeftInvisibleWidth = 0;
  int64_t VisibleWidth = 0;
  int64_t TotalWidth = 0;
};

TScrollExtent ScrollExtentOf(TdxRichEditMouseController* AController) {
  TdxRichEditView* view = AController->InnerControl()->ActiveView();
  TdxPageViewInfoGenerator* generator = view ? view->PageViewInfoGenerator() : nullptr;
  if (!generator)
    return {};
  // The guard lives until the returned struct is built, so the six sizes belong to one state of
  // the layout and can be compared with each other.
  TdxRichEditView::TSuspendFormattingGuard guard(view);
  return {true,
          generator->TopInvisibleHeight(),
          generator->VisibleHeight(),
          generator->TotalHeight(),
          generator->LeftInvisibleWidth(),
          generator->VisibleWidth(),
          generator->TotalWidth()};
}

} // namespace

// ---- Zones -----------------------------------------------------------------------------

bool TdxAutoScrollerHotZone::Initialize(TPoint) {
  // The bounds are a snapshot: a later resize of the view is not seen until the zones are
  // initialized again.
  FBounds = CalculateHotZoneBounds();
  return FBounds.Width() >= 1 && FBounds.Height() >= 1;
}

// Without a control the empty rectangle leaves the vertical zones no width and the horizontal ones
// no height, so Initialize returns false for them.
TRect TdxRichEditAutoScrollerHotZone::GetViewBoundsAtOrigin() const {
  IdxRichEditControl* control = FController->Control();
  if (!control)
    return TRect{};
  const TRect bounds = control->ViewBounds();
  return TRect{0, 0, bounds.Width(), bounds.Height()};
}

int32_t TdxRichEditAutoScrollerHotZone::ZoneSize() const {
  return FController->InnerControl()->DocumentModel()->LayoutUnitConverter()->PixelsToLayoutUnits(
      16, ProgramDpiY());
}

// Measured from the zone's inner edge, so it has to stay below ZoneSize; otherwise the big step
// would start only outside the view.
int32_t TdxRichEditAutoScrollerHotZone::DeepThreshold() const {
  return FController->InnerControl()->DocumentModel()->LayoutUnitConverter()->PixelsToLayoutUnits(
      10, ProgramDpiY());
}

int32_t TdxRichEditAutoScrollerHotZone::SmallStep() const {
  return FController->InnerControl()
      ->DocumentModel()
      ->LayoutUnitConverter()
      ->DocumentsToLayoutUnits(50);
}

int32_t TdxRichEditAutoScrollerHotZone::BigStep() const {
  return FController->InnerControl()
      ->DocumentModel()
      ->LayoutUnitConverter()
      ->DocumentsToLayoutUnits(150);
}

void TdxRichEditVerticalScrollHotZone::PerformAutoScroll() {
  TdxRichEditMouseController* controller = Controller();
  IdxRichEditControl* control = controller->Control();
  if (!control)
    return;
  const TdxMouseEventArgs args = controller->CreateFakeMouseMoveEventArgs();
  TdxScrollVerticallyByPhysicalOffsetCommand command(control);
  command.SetPhysicalOffset(CalculateScrollOffset(args.MousePos));
  command.Execute();
  // This follows the scroll so that the state applies the unchanged pointer position to the
  // content now under it; called earlier, it would lag one step behind.
  if (TdxRichEditMouseCustomState* state = controller->State())
    state->ContinueSelection(args);
}

void TdxRichEditHorizontalScrollHotZone::PerformAutoScroll() {
  TdxRichEditMouseController* controller = Controller();
  IdxRichEditControl* control = controller->Control();
  if (!control)
    return;
  const TdxMouseEventArgs args = controller->CreateFakeMouseMoveEventArgs();
  TdxScrollHorizontallyByPhysicalOffsetCommand command(control);
  command.SetPhysicalOffset(CalculateScrollOffset(args.MousePos));
  command.Execute();
  if (TdxRichEditMouseCustomState* state = controller->State())
    state->ContinueSelection(args);
}

TRect TdxRichEditVerticalScrollBackwardHotZone::CalculateHotZoneBounds() {
  const TRect r = GetViewBoundsAtOrigin();
  return TRect{0, -FarAway, r.Right, ZoneSize()};
}

// Only Y is compared, so a pointer left or right of the window still counts. A TopInvisibleHeight
// of 0 means the view is already at the top.
bool TdxRichEditVerticalScrollBackwardHotZone::CanActivate(TPoint AMousePosition) {
  const TScrollExtent e = ScrollExtentOf(Controller());
  return e.Known && e.TopInvisibleHeight > 0 && AMousePosition.Y <= Bounds().Bottom;
}

// With a bottom of 16 and the pointer at Y 10, the bottom becomes 9, so the zone takes the pointer
// only after it moves up by one unit.
TRect TdxRichEditVerticalScrollBackwardHotZone::AdjustHotZoneBounds(const TRect& ABounds,
                                                                    TPoint AMousePosition) {
  if (AMousePosition.Y > ABounds.Bottom)
    return ABounds;
  TRect result = ABounds;
  result.Bottom = AMousePosition.Y - 1;
  return result;
}

// Negative offsets scroll towards the start. In pixels, with the bottom at 16: a pointer at Y 3 is
// 13 deep and gets the big step, while at Y 6 it is exactly 10 deep and still gets the small one.
int32_t TdxRichEditVerticalScrollBackwardHotZone::CalculateScrollOffset(TPoint AMousePosition) {
  return -(DeepThreshold() < Bounds().Bottom - AMousePosition.Y ? BigStep() : SmallStep());
}

TRect TdxRichEditVerticalScrollForwardHotZone::CalculateHotZoneBounds() {
  const TRect r = GetViewBoundsAtOrigin();
  const int32_t top = r.Bottom - ZoneSize();
  return TRect{0, top, r.Right, top + FarExtent};
}

bool TdxRichEditVerticalScrollForwardHotZone::CanActivate(TPoint AMousePosition) {
  // With a total of 1000 and 400 visible, the last scroll position is 600: at 599 the zone can
  // still activate, at 600 it cannot.
  const TScrollExtent e = ScrollExtentOf(Controller());
  return e.Known && e.TopInvisibleHeight < e.TotalHeight - e.VisibleHeight &&
         AMousePosition.Y >= Bounds().Top;
}

TRect TdxRichEditVerticalScrollForwardHotZone::AdjustHotZoneBounds(const TRect& ABounds,
                                                                   TPoint AMousePosition) {
  if (AMousePosition.Y < ABounds.Top)
    return ABounds;
  TRect result = ABounds;
  result.Top = AMousePosition.Y + 1;
  return result;
}

// Depth grows downwards here. In pixels, a view 400 high puts the top at 384, so Y 394 gives the
// small step and Y 395 the big one.
int32_t TdxRichEditVerticalScrollForwardHotZone::CalculateScrollOffset(TPoint AMousePosition) {
  return DeepThreshold() < AMousePosition.Y - Bounds().Top ? BigStep() : SmallStep();
}

TRect TdxRichEditHorizontalScrollBackwardHotZone::CalculateHotZoneBounds() {
  const TRect r = GetViewBoundsAtOrigin();
  return TRect{-FarAway, 0, ZoneSize(), r.Bottom};
}

bool TdxRichEditHorizontalScrollBackwardHotZone::CanActivate(TPoint AMousePosition) {
  const TScrollExtent e = ScrollExtentOf(Controller());
  // The width comparison rules the zone out when the pages fit in the view, whatever the left
  // offset says.
  return e.Known && e.VisibleWidth < e.TotalWidth && e.LeftInvisibleWidth > 0 &&
         AMousePosition.X <= Bounds().Right;
}

TRect TdxRichEditHorizontalScrollBackwardHotZone::AdjustHotZoneBounds(const TRect& ABounds,
                                                                      TPoint AMousePosition) {
  if (AMousePosition.X > ABounds.Right)
    return ABounds;
  TRect result = ABounds;
  result.Right = AMousePosition.X - 1;
  return result;
}

int32_t TdxRichEditHorizontalScrollBackwardHotZone::CalculateScrollOffset(TPoint AMousePosition) {
  return -(DeepThreshold() < Bounds().Right - AMousePosition.X ? BigStep() : SmallStep());
}

TRect TdxRichEditHorizontalScrollForwardHotZone::CalculateHotZoneBounds() {
  const TRect r = GetViewBoundsAtOrigin();
  // The zone starts inside the view and runs on past its right edge: for a width of 800 and a zone
  // of 16 it begins at 784.
  const int32_t left = r.Right - ZoneSize();
  return TRect{left, 0, left + FarExtent, r.Bottom};
}

bool TdxRichEditHorizontalScrollForwardHotZone::CanActivate(TPoint AMousePosition) {
  const TScrollExtent e = ScrollExtentOf(Controller());
  return e.Known && e.VisibleWidth < e.TotalWidth &&
         e.LeftInvisibleWidth < e.TotalWidth - e.VisibleWidth && AMousePosition.X >= Bounds().Left;
}

TRect TdxRichEditHorizontalScrollForwardHotZone::AdjustHotZoneBounds(const TRect& ABounds,
                                                                     TPoint AMousePosition) {
  if (AMousePosition.X < ABounds.Left)
    return ABounds;
  TRect result = ABounds;
  // The mirror of the backward case: with a left edge of 784 and the pointer at 790, the zone then
  // begins at 791.
  result.Left = AMousePosition.X + 1;
  return result;
}

int32_t TdxRichEditHorizontalScrollForwardHotZone::CalculateScrollOffset(TPoint AMousePosition) {
  return DeepThreshold() < AMousePosition.X - Bounds().Left ? BigStep() : SmallStep();
}

// ---- The scroller -------------------------------------------------------------------

TdxAutoScroller::TdxAutoScroller(TdxRichEditMouseController* AController)
    : FController(AController), FTimer(Clock::Instance().CreateTimer()) {
  // The timer gets its handler and is enabled only in StartTimer.
  FTimer->SetInterval(100);
}

// The timer's handler captures this. Members are destroyed in reverse order, which would remove
// the zones before the timer, so the timer is dropped first.
TdxAutoScroller::~TdxAutoScroller() {
  FTimer.reset();
}

// The order is the priority in FindZone: in a corner the vertical zone wins if it can scroll, and
// otherwise the horizontal one gets its turn.
void TdxAutoScroller::PopulateHotZones() {
  FHotZones.push_back(std::make_unique<TdxRichEditVerticalScrollBackwardHotZone>(FController));
  FHotZones.push_back(std::make_unique<TdxRichEditVerticalScrollForwardHotZone>(FController));
  FHotZones.push_back(std::make_unique<TdxRichEditHorizontalScrollBackwardHotZone>(FController));
  FHotZones.push_back(std::make_unique<TdxRichEditHorizontalScrollForwardHotZone>(FController));
}

void TdxAutoScroller::Activate(TPoint AMousePosition) {
  FIsActive = false;
  FActiveHotZone = nullptr;
  FHotZones.clear();
  PopulateHotZones();
  // Initialize stands left of the || so that it runs for each zone; the other way round, the first
  // success would leave the later zones without bounds. One usable zone is enough to activate the
  // scroller.
  for (const std::unique_ptr<TdxAutoScrollerHotZone>& zone : FHotZones)
    FIsActive = zone->Initialize(AMousePosition) || FIsActive;
}

void TdxAutoScroller::Deactivate() {
  FIsActive = false;
  FActiveHotZone = nullptr;
  FHotZones.clear();
}

// The result is owned by FHotZones and is valid only until the next Activate or Deactivate.
TdxAutoScrollerHotZone* TdxAutoScroller::FindZone(TPoint APoint) const {
  for (const std::unique_ptr<TdxAutoScrollerHotZone>& zone : FHotZones)
    if (zone->CanActivate(APoint))
      return zone.get();
  return nullptr;
}

void TdxAutoScroller::HandleMouseMove(TPoint APoint) {
  if (!FIsActive)
    return;
  TdxAutoScrollerHotZone* zone = FindZone(APoint);
  // Moves within the same zone leave the timer alone; restarting it on each move could keep
  // putting off the next tick.
  if (zone == FActiveHotZone)
    return;
  StopTimer();
  FActiveHotZone = zone;
  if (zone)
    StartTimer();
}

void TdxAutoScroller::DoMouseMove(TPoint APoint) {
  if (!FIsActive)
    return;
  TdxAutoScrollerHotZone* zone = FindZone(APoint);
  if (zone == FActiveHotZone)
    return;
  if (!zone)
    StopTimer();
  FActiveHotZone = zone;
  if (zone)
    StartTimer();
}

// Stopping first means the handler is replaced while the timer is disabled, and lets callers start
// it again without stopping it themselves.
void TdxAutoScroller::StartTimer() {
  StopTimer();
  FTimer->OnTimer() = [this] { OnTimer(); };
  FTimer->SetEnabled(true);
}

void TdxAutoScroller::StopTimer() {
  FTimer->SetEnabled(false);
}

void TdxAutoScroller::OnTimer() {
  // A tick with no active zone does nothing. CanActivate is not asked again here, so reaching the
  // end of the document does not itself stop the timer; the next pointer move does.
  if (FActiveHotZone)
    FActiveHotZone->PerformAutoScroll();
}

} // namespace zendrel
