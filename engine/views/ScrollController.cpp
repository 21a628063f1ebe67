/*
 * Keeps a view's scroll position and its scroll bars in step. A controller copies the page
 * generator's extents into a scroll bar adapter, which holds them as 64-bit values, limits them
 * and has a platform adapter scale them into the bar's 32-bit range. User scrolling runs the other
 * way: the bar's event passes through the platform adapter to the controller, which stores the
 * position and then tells the view. An adapter that defers updates lets the bar lag behind, so
 * code that reads the bar synchronizes it first. For vertical scrolling, calculators turn a
 * physical distance into a change of logical height, measuring visible rows first and laying out
 * hidden ones when those do not reach far enough.
 */
#include "engine/views/ScrollController.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/RichEditControl.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"

namespace zendrel {

namespace {

// The bars' platform adapter of the view's control, the standard one when
// the control offers none.
std::unique_ptr<IdxPlatformSpecificScrollBarAdapter> PlatformAdapterOf(TdxRichEditView* AView) {
  std::unique_ptr<IdxPlatformSpecificScrollBarAdapter> result;
  if (auto* factory = dynamic_cast<IdxRichEditScrollControllerFactory*>(AView->Control()))
    result = factory->CreateScrollBarAdapter();
  // Covers both a control that is no factory and a factory that returned null, so callers get an
  // adapter either way.
  if (!result)
    result = std::make_unique<TdxWinFormsScrollBarAdapter>();
  return result;
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t RoundToInt(double AValue) {
  return TruncToInt32(std::round(AValue));
}

} // namespace

// ---- The standard platform adapter ----

void TdxWinFormsScrollBarAdapter::OnScroll(TdxScrollBarAdapter* AAdapter, void*,
                                           TdxScrollEventArgs& AArgs) {
  IdxOfficeScrollbar* scrollBar = AAdapter->ScrollBar();
  // Must be read before the synchronization below, which overwrites the bar's value.
  const int32_t oldRaw = scrollBar->Value();
  // The bar may still show where the view was before a jump: the user's
  // step counts from where the view is now, or a click on an arrow would
  // send the view back to the thumb's old place.
  if (AAdapter->ShouldSynchronize()) {
    AAdapter->EnsureSynchronized();
    const int32_t newRaw = scrollBar->Value();
    // Shifts the target by as much as the thumb moved. With the bar at 100, a click asking for 110
    // and the view really at 300, the step of 10 is kept and the handlers get 310.
    TdxScrollEventArgs args(AArgs.Type(), newRaw, AArgs.NewValue() + (newRaw - oldRaw),
                            AArgs.ScrollOrientation());
    AAdapter->RaiseScroll(args);
    // Handlers may have changed the value in the local copy, so it goes back into the arguments
    // the bar passed in.
    AArgs.SetNewValue(args.NewValue());
  } else
    AAdapter->RaiseScroll(AArgs);
}

void TdxWinFormsScrollBarAdapter::ApplyValuesToScrollBarCore(TdxScrollBarAdapter* AAdapter) {
  // Up to 32767 the values go to the bar unscaled. Above that the factor keeps the scaled maximum
  // below 32767: a maximum of 65534 gives 1 / (2 + 1), so the bar gets about 21845. The factor has
  // to be set first, as each value below is multiplied by it and later reads of the bar divide by
  // it.
  AAdapter->SetFactor(AAdapter->Maximum() < 32768 ? 1.0
                                                  : 1.0 / (AAdapter->Maximum() / 32767.0 + 1));
  const double factor = AAdapter->Factor();
  IdxOfficeScrollbar* scrollBar = AAdapter->ScrollBar();
  // The bar takes the values as one batch, which the scope guard closes even when a setter throws.
  scrollBar->BeginUpdate();
  ScopeClose close([scrollBar] { scrollBar->EndUpdate(); });
  scrollBar->SetMin(RoundToInt(factor * AAdapter->Minimum()));
  scrollBar->SetMax(RoundToInt(factor * AAdapter->Maximum()));
  scrollBar->SetLargeChange(RoundToInt(factor * AAdapter->LargeChange()));
  // Reads back the large change just written, so that line has to come first; a small step is then
  // never larger than a page.
  scrollBar->SetSmallChange(
      std::min(scrollBar->LargeChange(), RoundToInt(factor * AAdapter->SmallChange())));
  scrollBar->SetValue(RoundToInt(factor * AAdapter->Value()));
  scrollBar->SetEnabled(AAdapter->Enabled());
}

int32_t
TdxWinFormsScrollBarAdapter::GetRawScrollBarValue(const TdxScrollBarAdapter* AAdapter) const {
  return AAdapter->ScrollBar()->Value();
}

// Moves the bar and the logical value together and returns false, touching neither, when the bar
// is already there. At a factor of 1/3 a raw value of 100 stores 300; the rounding means that a
// large document is positioned only to the nearest bar unit.
bool TdxWinFormsScrollBarAdapter::SetRawScrollBarValue(TdxScrollBarAdapter* AAdapter,
                                                       int32_t AValue) {
  if (AAdapter->ScrollBar()->Value() == AValue)
    return false;
  AAdapter->ScrollBar()->SetValue(AValue);
  AAdapter->SetValue(std::llround(AValue / AAdapter->Factor()));
  return true;
}

// Stops at the minimum: from 30 with a large change of 50 and a minimum of 0 the result is 0, not
// -20.
int32_t
TdxWinFormsScrollBarAdapter::GetPageUpRawScrollBarValue(const TdxScrollBarAdapter* AAdapter) const {
  const IdxOfficeScrollbar* scrollBar = AAdapter->ScrollBar();
  return std::max(scrollBar->Min(), scrollBar->Value() - scrollBar->LargeChange());
}

// The last position still shows a full page: with a maximum of 99 and a large change of 10, paging
// down stops at 90.
int32_t TdxWinFormsScrollBarAdapter::GetPageDownRawScrollBarValue(
    const TdxScrollBarAdapter* AAdapter) const {
  const IdxOfficeScrollbar* scrollBar = AAdapter->ScrollBar();
  return std::min(scrollBar->Max() - scrollBar->LargeChange() + 1,
                  scrollBar->Value() + scrollBar->LargeChange());
}

TdxScrollEventArgs
TdxWinFormsScrollBarAdapter::CreateLastScrollEventArgs(const TdxScrollBarAdapter* AAdapter) const {
  const IdxOfficeScrollbar* scrollBar = AAdapter->ScrollBar();
  return TdxScrollEventArgs(TdxScrollEventType::Last, scrollBar->Max() - scrollBar->LargeChange(),
                            TdxScrollOrientation::VerticalScroll);
}

// ---- The adapter ----

TdxScrollBarAdapter::TdxScrollBarAdapter(
    IdxOfficeScrollbar* AScrollBar, std::unique_ptr<IdxPlatformSpecificScrollBarAdapter> AAdapter)
    : FScrollBar(AScrollBar), FBatchUpdateHelper(std::make_unique<TdxBatchUpdateHelper>(this)),
      FAdapter(std::move(AAdapter)) {}

// Takes the handler off the bar so that it cannot call a destroyed adapter. The bar is not owned,
// so while subscribed it has to outlive this object.
TdxScrollBarAdapter::~TdxScrollBarAdapter() {
  Deactivate();
}

bool TdxScrollBarAdapter::IsUpdateLocked() const {
  return FBatchUpdateHelper->IsUpdateLocked();
}

// Inside a batch the setters store values as they come, without limiting them, so a reader may
// meet a value outside the range until the batch is over.
void TdxScrollBarAdapter::BeginUpdate() {
  FBatchUpdateHelper->BeginUpdate();
}
void TdxScrollBarAdapter::EndUpdate() {
  FBatchUpdateHelper->EndUpdate();
}
void TdxScrollBarAdapter::CancelUpdate() {
  FBatchUpdateHelper->CancelUpdate();
}

// As in the other setters, an unchanged value returns early and a changed one can alter the rest:
// raising the minimum may push up the maximum and the value too.
void TdxScrollBarAdapter::SetMinimum(int64_t AValue) {
  if (FMinimum == AValue)
    return;
  FMinimum = AValue;
  ValidateValuesIfUnlocked();
}

void TdxScrollBarAdapter::SetMaximum(int64_t AValue) {
  if (FMaximum == AValue)
    return;
  FMaximum = AValue;
  ValidateValuesIfUnlocked();
}

void TdxScrollBarAdapter::SetValue(int64_t AValue) {
  if (FValue == AValue)
    return;
  FValue = AValue;
  ValidateValuesIfUnlocked();
}

// Outside a batch a negative size raises an exception, by which time the field already holds it.
void TdxScrollBarAdapter::SetLargeChange(int64_t AValue) {
  if (FLargeChange == AValue)
    return;
  FLargeChange = AValue;
  ValidateValuesIfUnlocked();
}

void TdxScrollBarAdapter::ValidateValuesIfUnlocked() {
  if (!IsUpdateLocked())
    ValidateValues();
}

// The order matters, as each limit builds on the one before: the maximum is raised to the minimum,
// the large change is cut to the length of the range, and only then is the value fitted. Both ends
// are inclusive, so 0 to 99 with a large change of 10 allows values from 0 to 90.
void TdxScrollBarAdapter::ValidateValues() {
  if (FLargeChange < 0)
    RaiseInvalidArgument(u"LargeChange", IntToStr(FLargeChange));
  FMaximum = std::max(FMaximum, FMinimum);
  FLargeChange = std::min(FLargeChange, FMaximum - FMinimum + 1);
  FValue = std::max(FValue, FMinimum);
  FValue = std::min(FValue, FMaximum - FLargeChange + 1);
}

// True only for an adapter that defers its writes and whose bar has not yet received the latest
// values.
bool TdxScrollBarAdapter::ShouldSynchronize() const {
  return DeferredUpdate() && !Synchronized();
}

void TdxScrollBarAdapter::ApplyValuesToScrollBarCore() {
  if (!FScrollBar)
    return;
  FAdapter->ApplyValuesToScrollBarCore(this);
  // Set only after the write went through, so a failed write leaves the flag as it was and a
  // lagging bar is tried again.
  SetSynchronized(true);
}

// Handlers see the bar, not this adapter, as the sender. The arguments go by reference, so a
// handler's new value reaches the caller.
void TdxScrollBarAdapter::RaiseScroll(TdxScrollEventArgs& AArgs) {
  if (FOnScroll.Count())
    FOnScroll.Invoke(FScrollBar, AArgs);
}

void TdxScrollBarAdapter::OnScroll(void* ASender, TdxScrollEventArgs& AArgs) {
  FAdapter->OnScroll(this, ASender, AArgs);
}

// Takes over the bar's present values before listening to it. The flag keeps a second call from
// adding the handler twice, which would handle each scroll event twice.
void TdxScrollBarAdapter::Activate() {
  RefreshValuesFromScrollBar();
  if (FScrollBar && !FSubscribed) {
    FScrollBar->Scroll().Add(this, &TdxScrollBarAdapter::OnScroll);
    FSubscribed = true;
  }
}

void TdxScrollBarAdapter::Deactivate() {
  if (FScrollBar && FSubscribed) {
    FScrollBar->Scroll().Remove(this, &TdxScrollBarAdapter::OnScroll);
    FSubscribed = false;
  }
}

bool TdxScrollBarAdapter::SynchronizeScrollBarAvoidJump() {
  if (!ShouldSynchronize() || !FScrollBar)
    return false;
  // Counts the positions the value can take, 90 for 0 to 99 with a large change of 10. The floor
  // of 1 here and for the bar avoids a division by zero. Comparing fractions rather than values is
  // needed because the bar may hold scaled numbers.
  const double range = std::max<int64_t>(1, FMaximum - FLargeChange - FMinimum + 1);
  const double barRange =
      std::max(1, FScrollBar->Max() - FScrollBar->LargeChange() - FScrollBar->Min() + 1);
  // The thumb never jumps back.
  if (FValue / range > FScrollBar->Value() / barRange)
    return false;
  ApplyValuesToScrollBarCore();
  return true;
}

void TdxScrollBarAdapter::EnsureSynchronized() {
  if (ShouldSynchronize())
    ApplyValuesToScrollBarCore();
}

// A deferring adapter only marks the bar as out of date here; the write happens when
// EnsureSynchronized is next called. Other adapters write at once.
void TdxScrollBarAdapter::ApplyValuesToScrollBar() {
  if (DeferredUpdate())
    SetSynchronized(false);
  else
    ApplyValuesToScrollBarCore();
}

// The reverse of applying: divides the bar's numbers by the current factor, so 100 at a factor of
// 1/3 becomes 300. The fields are assigned directly and nothing is written back to the bar.
// Without a bar they keep their values.
void TdxScrollBarAdapter::RefreshValuesFromScrollBar() {
  if (!FScrollBar)
    return;
  BeginUpdate();
  {
    ScopeClose close([this] { EndUpdate(); });
    auto fromBar = [this](int32_t AValue) {
      return static_cast<int64_t>(std::llround(AValue / FFactor));
    };
    FMinimum = fromBar(FScrollBar->Min());
    FMaximum = fromBar(FScrollBar->Max());
    FLargeChange = fromBar(FScrollBar->LargeChange());
    FSmallChange = fromBar(FScrollBar->SmallChange());
    FValue = fromBar(FScrollBar->Value());
    FEnabled = FScrollBar->Enabled();
  }
  // Both sides now agree, so a pending deferred write is dropped.
  SetSynchronized(true);
}

// Builds the arguments a real bar event would carry, for commands that scroll without the mouse.
// It needs a bar and accepts just the four types handled below; others raise an internal error.
TdxScrollEventArgs
TdxScrollBarAdapter::CreateEmulatedScrollEventArgs(TdxScrollEventType AEventType) {
  // The small steps start from the bar's value, so a lagging bar has to catch up with the view
  // first.
  EnsureSynchronized();
  const TdxScrollOrientation orientation = TdxScrollOrientation::VerticalScroll;
  switch (AEventType) {
  case TdxScrollEventType::First:
    return TdxScrollEventArgs(AEventType, FScrollBar->Min(), orientation);
  case TdxScrollEventType::Last:
    return FAdapter->CreateLastScrollEventArgs(this);
  case TdxScrollEventType::SmallDecrement:
    return TdxScrollEventArgs(AEventType, FScrollBar->Value() - FScrollBar->SmallChange(),
                              orientation);
  case TdxScrollEventType::SmallIncrement:
    return TdxScrollEventArgs(AEventType, FScrollBar->Value() + FScrollBar->SmallChange(),
                              orientation);
  default:
    RaiseInternalError();
  }
}

// Reading can write: a lagging bar is brought up to date before its value is returned.
int32_t TdxScrollBarAdapter::GetRawScrollBarValue() {
  EnsureSynchronized();
  return FAdapter->GetRawScrollBarValue(this);
}

bool TdxScrollBarAdapter::SetRawScrollBarValue(int32_t AValue) {
  return FAdapter->SetRawScrollBarValue(this, AValue);
}

int32_t TdxScrollBarAdapter::GetPageUpRawScrollBarValue() {
  EnsureSynchronized();
  return FAdapter->GetPageUpRawScrollBarValue(this);
}

int32_t TdxScrollBarAdapter::GetPageDownRawScrollBarValue() {
  EnsureSynchronized();
  return FAdapter->GetPageDownRawScrollBarValue(this);
}

// ---- Controllers ----

TdxOfficeScrollControllerBase::TdxOfficeScrollControllerBase(TdxRichEditView* AView)
    : FView(AView) {}

// The adapter is a member and still exists while this body runs, so the handler can be removed
// from it here.
TdxOfficeScrollControllerBase::~TdxOfficeScrollControllerBase() {
  if (FSubscribed)
    UnsubscribeScrollBarAdapterEvents();
}

// A separate step from construction, because a virtual call in the base constructor would not
// reach the derived class that creates the adapter. It has to run before the other methods, which
// use the adapter without a check.
void TdxOfficeScrollControllerBase::Initialize() {
  FScrollBarAdapter = CreateScrollBarAdapter();
  FScrollBarAdapter->RefreshValuesFromScrollBar();
}

// Connects two links, bar to adapter and adapter to controller; both are needed for user scrolling
// to reach the view.
void TdxOfficeScrollControllerBase::Activate() {
  FScrollBarAdapter->Activate();
  SubscribeScrollBarAdapterEvents();
}

void TdxOfficeScrollControllerBase::Deactivate() {
  FScrollBarAdapter->Deactivate();
  UnsubscribeScrollBarAdapterEvents();
}

void TdxOfficeScrollControllerBase::SubscribeScrollBarAdapterEvents() {
  if (FSubscribed)
    return;
  FScrollBarAdapter->Scroll().Add(this, &TdxOfficeScrollControllerBase::OnScroll);
  FSubscribed = true;
}

void TdxOfficeScrollControllerBase::UnsubscribeScrollBarAdapterEvents() {
  if (!FSubscribed)
    return;
  FScrollBarAdapter->Scroll().Remove(this, &TdxOfficeScrollControllerBase::OnScroll);
  FSubscribed = false;
}

// Cuts the controller off from the adapter while the bar is written, so an event raised by that
// write is not taken for the user's scrolling. The handler comes back only if it was there before,
// even after an exception.
void TdxOfficeScrollControllerBase::ApplyChangesWithoutEvents() {
  const bool subscribed = FSubscribed;
  UnsubscribeScrollBarAdapterEvents();
  ScopeClose close([this, subscribed] {
    if (subscribed)
      SubscribeScrollBarAdapterEvents();
  });
  FScrollBarAdapter->ApplyValuesToScrollBar();
}

void TdxOfficeScrollControllerBase::UpdateScrollBar() {
  if (!GetScrollBar())
    return;
  IdxInnerControl* inner = FView->InnerControl();
  // The bars belong to the inner control, not to one view, so a view that is not active must not
  // overwrite the active one's values.
  if (!inner || inner->ActiveView() != FView)
    return;
  UpdateScrollBarAdapter();
  ApplyChangesWithoutEvents();
}

// False when a page covers the range: for 0 to 99, a large change of 99 or more leaves nothing to
// scroll. The value is checked as well because this is called inside a batch, where it may not
// have been limited yet.
bool TdxOfficeScrollControllerBase::IsScrollPossible() const {
  const TdxScrollBarAdapter* adapter = FScrollBarAdapter.get();
  if (adapter->LargeChange() >= adapter->Maximum() - adapter->Minimum())
    return false;
  return adapter->Value() >= adapter->Minimum() &&
         adapter->Value() <= adapter->Maximum() - adapter->LargeChange() + 1;
}

// ---- Horizontal ----

IdxOfficeScrollbar* TdxRichEditViewHorizontalScrollController::GetScrollBar() const {
  IdxInnerControl* inner = View() ? View()->InnerControl() : nullptr;
  return inner ? inner->HorizontalScrollbar() : nullptr;
}

std::unique_ptr<TdxScrollBarAdapter>
TdxRichEditViewHorizontalScrollController::CreateScrollBarAdapter() {
  return std::make_unique<TdxHorizontalScrollBarAdapter>(GetScrollBar(), PlatformAdapterOf(View()));
}

int64_t TdxRichEditViewHorizontalScrollController::GetLeftInvisibleWidth() const {
  return ScrollBarAdapter()->Value();
}

// Scales the generator's logical width to what is on screen: 200 at a scale of 1.5 gives 300.
// Without a bar nothing counts as scrolled.
int32_t TdxRichEditViewHorizontalScrollController::GetPhysicalLeftInvisibleWidth() const {
  if (!GetScrollBar())
    return 0;
  return ClampToInt32(
      std::llround(View()->PageViewInfoGenerator()->LeftInvisibleWidth() * View()->ScaleFactor()));
}

void TdxRichEditViewHorizontalScrollController::UpdateScrollBarAdapter() {
  TdxPageViewInfoGenerator* generator = View()->PageViewInfoGenerator();
  // A negative width leaves the adapter with its earlier values.
  if (generator->VisibleWidth() < 0)
    return;
  TdxScrollBarAdapter* adapter = ScrollBarAdapter();
  adapter->BeginUpdate();
  ScopeClose close([adapter] { adapter->EndUpdate(); });
  adapter->SetMinimum(0);
  // The maximum is inclusive: a total width of 1000 gives 999, and with 400 visible the last left
  // position is 600.
  adapter->SetMaximum(generator->TotalWidth() - 1);
  adapter->SetLargeChange(generator->VisibleWidth());
  adapter->SetSmallChange(
      View()->DocumentModel()->LayoutUnitConverter()->DocumentsToLayoutUnits(210));
  adapter->SetValue(generator->LeftInvisibleWidth());
  // Comes last, since the answer depends on the range, page size and value set above.
  adapter->SetEnabled(IsScrollPossible());
}

void TdxWinFormsRichEditViewHorizontalScrollController::ApplyScrollEventArgs(
    TdxScrollEventArgs& AArgs) {
  ScrollBarAdapter()->SetValue(AArgs.NewValue());
}

void TdxRichEditViewHorizontalScrollController::OnScroll(void*, TdxScrollEventArgs& AArgs) {
  // The position has to be stored before the view is told, so that GetLeftInvisibleWidth already
  // returns the new one.
  ApplyScrollEventArgs(AArgs);
  View()->OnHorizontalScroll();
}

// Sets the adapter and the bar but does not tell the view; that is left to the caller.
void TdxRichEditViewHorizontalScrollController::ScrollToAbsolutePosition(int64_t AValue) {
  TdxScrollBarAdapter* adapter = ScrollBarAdapter();
  {
    adapter->BeginUpdate();
    ScopeClose close([adapter] { adapter->EndUpdate(); });
    adapter->SetMaximum(View()->PageViewInfoGenerator()->TotalWidth() - 1);
    adapter->SetValue(AValue);
  }
  ApplyChangesWithoutEvents();
  // For a deferring adapter the call above only marks the bar as out of date, so this is what
  // moves the thumb.
  adapter->EnsureSynchronized();
}

void TdxRichEditViewHorizontalScrollController::ScrollByLeftInvisibleWidthDelta(int64_t ADelta) {
  ScrollToAbsolutePosition(ScrollBarAdapter()->Value() + ADelta);
}

// ---- Vertical ----

IdxOfficeScrollbar* TdxRichEditViewVerticalScrollController::GetScrollBar() const {
  IdxInnerControl* inner = View() ? View()->InnerControl() : nullptr;
  return inner ? inner->VerticalScrollbar() : nullptr;
}

std::unique_ptr<TdxScrollBarAdapter>
TdxRichEditViewVerticalScrollController::CreateScrollBarAdapter() {
  return std::make_unique<TdxVerticalScrollBarAdapter>(GetScrollBar(), PlatformAdapterOf(View()));
}

int64_t TdxRichEditViewVerticalScrollController::GetTopInvisibleHeight() const {
  return ScrollBarAdapter()->Value();
}

void TdxRichEditViewVerticalScrollController::UpdateScrollBarAdapter() {
  TdxPageViewInfoGenerator* generator = View()->PageViewInfoGenerator();
  if (generator->VisibleHeight() < 0)
    return;
  TdxScrollBarAdapter* adapter = ScrollBarAdapter();
  adapter->BeginUpdate();
  ScopeClose close([adapter] { adapter->EndUpdate(); });
  adapter->SetMinimum(0);
  adapter->SetMaximum(generator->TotalHeight() - 1);
  adapter->SetLargeChange(generator->GetVerticalScrollBarLargeChange());
  // The batch is still open, so the setter will not limit the value and it is done here. With a
  // total height of 1000 and a page of 400, a top of 800 becomes 600; with a total of 300 the
  // upper limit is -100 and the outer bound makes it 0.
  adapter->SetValue(
      std::max<int64_t>(0, std::min(generator->TopInvisibleHeight(),
                                    adapter->Maximum() - adapter->LargeChange() + 1)));
  // Needs the values above in place. A total of 300 against a page of 400 gives false, and the
  // check below then compares the generator's top with the corrected value.
  adapter->SetEnabled(IsScrollPossible());
  // A document that became shorter than the view shows from the corrected
  // position.
  if (!adapter->Enabled() && generator->TopInvisibleHeight() != adapter->Value())
    View()->OnVerticalScroll();
}

bool TdxWinFormsRichEditViewVerticalScrollController::IsScrollTypeAccepted(
    const TdxScrollEventArgs& AArgs) {
  // The closing event of a scroll gesture brings no movement of its own to apply.
  return AArgs.Type() != TdxScrollEventType::EndScroll;
}

int32_t TdxWinFormsRichEditViewVerticalScrollController::CalculateValueDelta(
    const TdxScrollEventArgs& AArgs) {
  // Measured in the bar's raw units, after a lagging bar has been synchronized.
  return AArgs.NewValue() - ScrollBarAdapter()->GetRawScrollBarValue();
}

void TdxWinFormsRichEditViewVerticalScrollController::ApplyRawScrollBarValue(int32_t AValue) {
  ScrollBarAdapter()->SetRawScrollBarValue(AValue);
}

void TdxWinFormsRichEditViewVerticalScrollController::ApplyValueToScrollEventArgs(
    TdxScrollEventArgs& AArgs, int32_t AValue) {
  AArgs.SetNewValue(AValue);
}

// Chooses by the distance from the bar's present value. From 100, a request for 101 scrolls one
// line by physical height and one for 99 scrolls a line back, while 140 is taken as the position
// itself. No distance means no work for the view.
void TdxRichEditViewVerticalScrollController::OnScroll(void*, TdxScrollEventArgs& AArgs) {
  if (ShouldSkipScrollEvent(AArgs) || !IsScrollTypeAccepted(AArgs))
    return;
  const int32_t delta = CalculateValueDelta(AArgs);
  if (delta == 0)
    return;
  int32_t value;
  if (delta == 1)
    value = ScrollLineDown();
  else if (delta == -1)
    value = ScrollLineUp();
  else {
    value = AArgs.NewValue();
    ApplyRawScrollBarValue(value);
  }
  View()->OnVerticalScroll();
  // After a line step the position reached usually differs from the one-unit move the event asked
  // for, so the real one goes back to the sender.
  ApplyValueToScrollEventArgs(AArgs, value);
}

int32_t TdxRichEditViewVerticalScrollController::ScrollLineDown() {
  return ScrollLineUpDown(
      View()->DocumentModel()->LayoutUnitConverter()->DocumentsToLayoutUnits(50));
}

int32_t TdxRichEditViewVerticalScrollController::ScrollLineUp() {
  return ScrollLineUpDown(
      -View()->DocumentModel()->LayoutUnitConverter()->DocumentsToLayoutUnits(50));
}

// The distance actually moved depends on the page rows, so the new position is read from the bar
// rather than computed from the offset.
int32_t TdxRichEditViewVerticalScrollController::ScrollLineUpDown(int32_t APhysicalOffset) {
  ScrollVerticallyByPhysicalOffset(View(), APhysicalOffset, false);
  return ScrollBarAdapter()->GetRawScrollBarValue();
}

void TdxRichEditViewVerticalScrollController::ScrollPageUp() {
  TdxScrollBarAdapter* adapter = ScrollBarAdapter();
  // The inner call synchronizes a lagging bar before the setter compares against it, so the page
  // is counted from where the view is.
  adapter->SetRawScrollBarValue(adapter->GetPageUpRawScrollBarValue());
}

void TdxRichEditViewVerticalScrollController::ScrollPageDown() {
  TdxScrollBarAdapter* adapter = ScrollBarAdapter();
  adapter->SetRawScrollBarValue(adapter->GetPageDownRawScrollBarValue());
}

void TdxRichEditViewVerticalScrollController::ScrollToAbsolutePosition(int64_t AValue) {
  TdxScrollBarAdapter* adapter = ScrollBarAdapter();
  {
    adapter->BeginUpdate();
    ScopeClose close([adapter] { adapter->EndUpdate(); });
    // The total height may have changed since the last full update, and an old maximum would cut
    // off a valid target. The large change stays as that update left it.
    adapter->SetMaximum(View()->PageViewInfoGenerator()->TotalHeight() - 1);
    adapter->SetValue(AValue);
  }
  ApplyChangesWithoutEvents();
  adapter->EnsureSynchronized();
}

void TdxRichEditViewVerticalScrollController::ScrollByTopInvisibleHeightDelta(int64_t ADelta) {
  ScrollToAbsolutePosition(ScrollBarAdapter()->Value() + ADelta);
}

namespace {

// One replacement shared by all views; null selects the built-in scrolling.
TdxScrollVerticallyByPhysicalOffsetRunner GScrollVerticallyByPhysicalOffsetRunner = nullptr;

} // namespace

void SetScrollVerticallyByPhysicalOffsetRunner(TdxScrollVerticallyByPhysicalOffsetRunner ARunner) {
  GScrollVerticallyByPhysicalOffsetRunner = ARunner;
}

// A positive offset scrolls down, a negative one up. An installed runner takes over the whole
// call, including a zero offset and the notification of the view.
void ScrollVerticallyByPhysicalOffset(TdxRichEditView* AView, int32_t APhysicalOffset,
                                      bool AUpdateScrollBarBeforeExecution) {
  if (GScrollVerticallyByPhysicalOffsetRunner) {
    GScrollVerticallyByPhysicalOffsetRunner(AView, APhysicalOffset,
                                            AUpdateScrollBarBeforeExecution);
    return;
  }
  if (!APhysicalOffset)
    return;
  {
    // The page rows and the total height are the worker's to write.
    TdxRichEditView::TSuspendFormattingGuard held(AView);
    // The delta is added to the adapter's value, so a caller whose bar may be out of date asks for
    // this refresh first.
    if (AUpdateScrollBarBeforeExecution)
      AView->UpdateVerticalScrollBar();
    // The calculators take positive distances and return positive heights, so the sign is put back
    // here for scrolling up. The offset is widened before it is negated, as the lowest 32-bit
    // value has no positive 32-bit counterpart.
    int64_t delta;
    if (APhysicalOffset > 0)
      delta = TdxScrollDownByPhysicalHeightCalculator(AView).CalculateScrollDelta(APhysicalOffset);
    else
      delta = -TdxScrollUpByPhysicalHeightCalculator(AView).CalculateScrollDelta(
          -static_cast<int64_t>(APhysicalOffset));
    if (!delta)
      return;
    AView->VerticalScrollController()->ScrollByTopInvisibleHeightDelta(delta);
  }
  // Runs after the block has ended, so formatting is no longer held when the view reacts. A zero
  // delta has already returned, leaving the bar and the view alone.
  AView->OnVerticalScroll();
}

// ---- Scroll by physical height ----

namespace {

TdxPageViewInfoRowCollection* ViewRows(TdxRichEditView* AView) {
  return AView->PageViewInfoGenerator()->PageRows();
}

} // namespace

// Returns a distance without direction. The fast path works on rows already on screen; only when
// the target lies beyond them are hidden rows laid out, with the offset recounted from the edge of
// the visible ones.
int64_t TdxScrollByPhysicalHeightCalculator::CalculateScrollDelta(int64_t APhysicalVerticalOffset) {
  if (APhysicalVerticalOffset <= 0)
    return 0;
  int64_t delta;
  if (TryCalculateScrollDeltaFast(APhysicalVerticalOffset, delta))
    return delta;
  return CalculateInvisibleRowsDelta(CalculateInvisibleOffset(APhysicalVerticalOffset));
}

// Lays out hidden rows one by one until one crosses the line, then adds the logical height up to
// that line to the height the visible rows contribute. A negative first index means there is no
// hidden page to start from.
int64_t TdxScrollByPhysicalHeightCalculator::CalculateInvisibleRowsDelta(int64_t AOffset) {
  const int32_t first = CalculateFirstInvisiblePageIndex();
  if (first < 0)
    return 0;
  TdxInvisiblePageRowsGenerator generator(FView->FormattingController()->PageController()->Pages(),
                                          FView->PageViewInfoGenerator());
  generator.SetFirstPageIndex(first);
  generator.SetFirstInvalidPageIndex(CalculateFirstInvalidPageIndex());
  const int32_t line = ClampToInt32(AOffset);
  // Counts in step with the generator's row collection, because CalculateHeightToLine looks the
  // found row up there by this index.
  int32_t index = 0;
  while (TdxPageViewInfoRow* row = generator.GenerateNextRow()) {
    if (row->IntersectsWithHorizontalLine(line))
      return CalculateHeightToLine(generator.Generator(), index, AOffset) +
             CalculateVisibleRowsDelta();
    ++index;
  }
  return CalculateDeltaWhenNoRowFound();
}

// Adds up three parts: what lies below the top edge in the first row, the full height of the rows
// between, and the part of the target row inside a band ending at the line. For index 2 that is
// the lower part of row 0, all of row 1 and a piece of row 2. An index past the end gives 0.
int64_t
TdxScrollByPhysicalHeightCalculator::CalculateHeightToLine(TdxPageViewInfoGeneratorBase* AGenerator,
                                                           int32_t ARowIndex, int64_t AY) const {
  TdxPageGeneratorLayoutManager* manager = AGenerator->LayoutManager();
  TdxPageViewInfoRowCollection* rows = AGenerator->PageRows();
  if (ARowIndex >= rows->Count())
    return 0;
  int64_t result = 0;
  if (ARowIndex > 0) {
    result += manager->CalculatePagesTotalLogicalHeightBelow((*rows)[0], 0);
    for (int32_t i = 1; i < ARowIndex; ++i)
      result += manager->CalculatePagesTotalLogicalHeight((*rows)[i]);
  }
  const TRect band{0, 0, manager->ViewPortBounds().Width(), ClampToInt32(AY)};
  return result + manager->CalculatePagesTotalVisibleLogicalHeight((*rows)[ARowIndex], band);
}

bool TdxScrollUpByPhysicalHeightCalculator::TryCalculateScrollDeltaFast(int64_t APhysicalOffset,
                                                                        int64_t& ADelta) {
  TdxPageViewInfoRowCollection* rows = ViewRows(View());
  TdxPageViewInfoRow* row = rows ? rows->First() : nullptr;
  if (!row || !row->Count())
    return false;
  TdxPageGeneratorLayoutManager* manager = View()->PageViewInfoGenerator();
  // Scrolling up by 100 looks for the line at -100. A first row with its top at -300 contains it,
  // and the band from -100 to 0 is measured.
  const int32_t line = ClampToInt32(-APhysicalOffset);
  if (row->IntersectsWithHorizontalLine(line) || row->Bounds().Top == line) {
    const TRect band{0, line, manager->ViewPortBounds().Width(),
                     ClampToInt32(line + APhysicalOffset)};
    ADelta = manager->CalculatePagesTotalVisibleLogicalHeight(row, band);
    return true;
  }
  // Nothing precedes the first page, so a longer request ends at the document's start: with the
  // top at -300, an offset of 500 yields only the height above the view.
  if (row->First()->Index() == 0) {
    ADelta = manager->CalculatePagesTotalLogicalHeightAbove(row, 0);
    return true;
  }
  return false;
}

int32_t TdxScrollUpByPhysicalHeightCalculator::CalculateFirstInvisiblePageIndex() {
  return View()->CalculateFirstInvisiblePageIndexBackward();
}

// The first row's top is negative when part of it is hidden, so adding it leaves the distance to
// cover in earlier rows: 500 with a top of -300 leaves 200.
int64_t TdxScrollUpByPhysicalHeightCalculator::CalculateInvisibleOffset(int64_t APhysicalOffset) {
  TdxPageViewInfoRow* row = ViewRows(View())->First();
  return APhysicalOffset + (row ? row->Bounds().Top : 0);
}

int64_t TdxScrollUpByPhysicalHeightCalculator::CalculateVisibleRowsDelta() {
  TdxPageViewInfoRow* row = ViewRows(View())->First();
  return row ? View()->PageViewInfoGenerator()->CalculatePagesTotalLogicalHeightAbove(row, 0) : 0;
}

// The earlier rows end before the line, so everything above the view is the delta and scrolling
// stops at the start.
int64_t TdxScrollUpByPhysicalHeightCalculator::CalculateDeltaWhenNoRowFound() {
  return View()->PageViewInfoGenerator()->TopInvisibleHeight();
}

bool TdxScrollDownByPhysicalHeightCalculator::TryCalculateScrollDeltaFast(int64_t APhysicalOffset,
                                                                          int64_t& ADelta) {
  const int32_t index = FindRowIndexAtLine(APhysicalOffset);
  if (index < 0)
    return false;
  // The index was found in the view's rows but is used on the active generator's, so both have to
  // name the same rows.
  ADelta = CalculateHeightToLine(View()->PageViewInfoGenerator()->ActiveGenerator(), index,
                                 APhysicalOffset);
  return true;
}

int32_t TdxScrollDownByPhysicalHeightCalculator::FindRowIndexAtLine(int64_t ALineY) const {
  TdxPageViewInfoRowCollection* rows = ViewRows(View());
  for (int32_t i = 0; rows && i < rows->Count(); ++i)
    if ((*rows)[i]->IntersectsWithHorizontalLine(ClampToInt32(ALineY)))
      return i;
  return -1;
}

int32_t TdxScrollDownByPhysicalHeightCalculator::CalculateFirstInvisiblePageIndex() {
  return View()->CalculateFirstInvisiblePageIndexForward();
}

// One past the last page, which lets all pages present take part in the layout.
int32_t TdxScrollDownByPhysicalHeightCalculator::CalculateFirstInvalidPageIndex() {
  return View()->FormattingController()->PageController()->Pages()->Count();
}

// The first row counts by its bottom, since its top may lie above the view; the others count in
// full. A bottom of 300 and a second row of 500 reduce an offset of 1000 to 200 within the hidden
// rows.
int64_t TdxScrollDownByPhysicalHeightCalculator::CalculateInvisibleOffset(int64_t APhysicalOffset) {
  TdxPageViewInfoRowCollection* rows = ViewRows(View());
  if (!rows->Count())
    return APhysicalOffset;
  int64_t height = rows->First()->Bounds().Bottom;
  for (int32_t i = 1; i < rows->Count(); ++i)
    height += (*rows)[i]->Bounds().Height();
  return APhysicalOffset - height;
}

// The logical counterpart of the height subtracted in CalculateInvisibleOffset; both have to cover
// the same part of the same rows, or the sum would skip or repeat some height.
int64_t TdxScrollDownByPhysicalHeightCalculator::CalculateVisibleRowsDelta() {
  TdxPageViewInfoRowCollection* rows = ViewRows(View());
  TdxPageGeneratorLayoutManager* manager = View()->PageViewInfoGenerator();
  if (!rows->Count())
    return 0;
  int64_t result = manager->CalculatePagesTotalLogicalHeightBelow(rows->First(), 0);
  for (int32_t i = 1; i < rows->Count(); ++i)
    result += manager->CalculatePagesTotalLogicalHeight((*rows)[i]);
  return result;
}

// No later row reaches the line, so the scroll goes as far as the bottom of the last visible row.
// An exception while measuring becomes 0, which the caller treats as no scrolling.
int64_t TdxScrollDownByPhysicalHeightCalculator::CalculateDeltaWhenNoRowFound() {
  try {
    TdxPageViewInfoRowCollection* rows = ViewRows(View());
    if (!rows || !rows->Count())
      return 0;
    return CalculateHeightToLine(View()->PageViewInfoGenerator()->ActiveGenerator(),
                                 rows->Count() - 1, rows->Last()->Bounds().Bottom);
  } catch (const Exception&) {
    return 0;
  }
}

} // namespace zendrel
