// Scrolling a view: scroll bar adapters hold the scroll values in layout
// units and talk to the control's scroll bar through a platform adapter that
// converts them into the scroll bar's integer range; the controllers turn
// the page view info generator's heights and widths into scroll values and
// scroll movements into new view positions.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/BatchUpdateHelper.h"
#include "platform/core/Event.h"

namespace zendrel {

class TdxRichEditView;
class TdxScrollBarAdapter;
class TdxPageViewInfoGeneratorBase;

enum class TdxScrollOrientation : uint8_t { HorizontalScroll, VerticalScroll };
enum class TdxScrollEventType : uint8_t {
  EndScroll,
  First,
  LargeDecrement,
  LargeIncrement,
  Last,
  SmallDecrement,
  SmallIncrement,
  ThumbPosition,
  ThumbTrack
};

class TdxScrollEventArgs {
public:
  TdxScrollEventArgs(TdxScrollEventType AType, int32_t ANewValue, TdxScrollOrientation AOrientation)
      : FType(AType), FNewValue(ANewValue), FScrollOrientation(AOrientation) {}
  TdxScrollEventArgs(TdxScrollEventType AType, int32_t AOldValue, int32_t ANewValue,
                     TdxScrollOrientation AOrientation)
      : FType(AType), FNewValue(ANewValue), FOldValue(AOldValue), FScrollOrientation(AOrientation) {
  }
  TdxScrollEventType Type() const { return FType; }
  int32_t NewValue() const { return FNewValue; }
  void SetNewValue(int32_t AValue) { FNewValue = AValue; }
  int32_t OldValue() const { return FOldValue; }
  TdxScrollOrientation ScrollOrientation() const { return FScrollOrientation; }

private:
  TdxScrollEventType FType;
  int32_t FNewValue;
  int32_t FOldValue = 0;
  TdxScrollOrientation FScrollOrientation;
};

using TdxScrollEvent = Event<void*, TdxScrollEventArgs&>;

// The control's scroll bar.
class IdxOfficeScrollbar {
public:
  virtual ~IdxOfficeScrollbar() = default;
  virtual int32_t Min() const = 0;
  virtual int32_t Max() const = 0;
  virtual int32_t Value() const = 0;
  virtual int32_t LargeChange() const = 0;
  virtual int32_t SmallChange() const = 0;
  virtual bool Enabled() const = 0;
  virtual void SetMin(int32_t AValue) = 0;
  virtual void SetMax(int32_t AValue) = 0;
  virtual void SetValue(int32_t AValue) = 0;
  virtual void SetLargeChange(int32_t AValue) = 0;
  virtual void SetSmallChange(int32_t AValue) = 0;
  virtual void SetEnabled(bool AValue) = 0;
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}
  virtual TdxScrollEvent& Scroll() = 0;
};

// Converts between the adapter's layout units and the scroll bar's range.
class IdxPlatformSpecificScrollBarAdapter {
public:
  virtual ~IdxPlatformSpecificScrollBarAdapter() = default;
  virtual void OnScroll(TdxScrollBarAdapter* AAdapter, void* ASender,
                        TdxScrollEventArgs& AArgs) = 0;
  virtual void ApplyValuesToScrollBarCore(TdxScrollBarAdapter* AAdapter) = 0;
  virtual int32_t GetRawScrollBarValue(const TdxScrollBarAdapter* AAdapter) const = 0;
  virtual bool SetRawScrollBarValue(TdxScrollBarAdapter* AAdapter, int32_t AValue) = 0;
  virtual int32_t GetPageUpRawScrollBarValue(const TdxScrollBarAdapter* AAdapter) const = 0;
  virtual int32_t GetPageDownRawScrollBarValue(const TdxScrollBarAdapter* AAdapter) const = 0;
  virtual TdxScrollEventArgs
  CreateLastScrollEventArgs(const TdxScrollBarAdapter* AAdapter) const = 0;
};

// The standard platform adapter: scales ranges of 32 768 and more down so
// that they fit the scroll bar.
class TdxWinFormsScrollBarAdapter : public IdxPlatformSpecificScrollBarAdapter {
public:
  void OnScroll(TdxScrollBarAdapter* AAdapter, void* ASender, TdxScrollEventArgs& AArgs) override;
  void ApplyValuesToScrollBarCore(TdxScrollBarAdapter* AAdapter) override;
  int32_t GetRawScrollBarValue(const TdxScrollBarAdapter* AAdapter) const override;
  bool SetRawScrollBarValue(TdxScrollBarAdapter* AAdapter, int32_t AValue) override;
  int32_t GetPageUpRawScrollBarValue(const TdxScrollBarAdapter* AAdapter) const override;
  int32_t GetPageDownRawScrollBarValue(const TdxScrollBarAdapter* AAdapter) const override;
  TdxScrollEventArgs CreateLastScrollEventArgs(const TdxScrollBarAdapter* AAdapter) const override;
};

class TdxScrollBarAdapter : public NonCountedObject, public IdxBatchUpdateHandler {
public:
  TdxScrollBarAdapter(IdxOfficeScrollbar* AScrollBar,
                      std::unique_ptr<IdxPlatformSpecificScrollBarAdapter> AAdapter);
  TdxScrollBarAdapter(const TdxScrollBarAdapter&) = delete;
  TdxScrollBarAdapter& operator=(const TdxScrollBarAdapter&) = delete;
  ~TdxScrollBarAdapter() override;

  IdxOfficeScrollbar* ScrollBar() const { return FScrollBar; }
  IdxPlatformSpecificScrollBarAdapter* Adapter() const { return FAdapter.get(); }
  double Factor() const { return FFactor; }
  void SetFactor(double AValue) { FFactor = AValue; }
  int64_t Minimum() const { return FMinimum; }
  void SetMinimum(int64_t AValue);
  int64_t Maximum() const { return FMaximum; }
  void SetMaximum(int64_t AValue);
  int64_t Value() const { return FValue; }
  void SetValue(int64_t AValue);
  int64_t LargeChange() const { return FLargeChange; }
  void SetLargeChange(int64_t AValue);
  int64_t SmallChange() const { return FSmallChange; }
  void SetSmallChange(int64_t AValue) { FSmallChange = AValue; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AValue) { FEnabled = AValue; }
  TdxScrollEvent& Scroll() { return FOnScroll; }
  bool IsUpdateLocked() const;

  void BeginUpdate();
  void EndUpdate();
  void CancelUpdate();

  virtual bool DeferredUpdate() const = 0;
  virtual bool Synchronized() const = 0;
  virtual void SetSynchronized(bool AValue) = 0;
  virtual void ValidateValuesIfUnlocked();
  // Raises the argument error for a negative LargeChange; clamps the rest.
  virtual void ValidateValues();
  virtual bool ShouldSynchronize() const;
  virtual void ApplyValuesToScrollBarCore();
  virtual void RaiseScroll(TdxScrollEventArgs& AArgs);
  virtual void Activate();
  virtual void Deactivate();
  // Hands the bar the values it has not taken yet unless its thumb would
  // run ahead of where it stands; True when it did.
  virtual bool SynchronizeScrollBarAvoidJump();
  virtual void EnsureSynchronized();
  virtual void ApplyValuesToScrollBar();
  virtual void RefreshValuesFromScrollBar();
  // The arguments of a scroll to the bar's ends or by one of its small
  // steps, from where the view is, as if the user had moved the bar. The
  // keys and commands scroll the view themselves, so nothing emulates the
  // bar yet; the adapter keeps the answer with its other readings.
  virtual TdxScrollEventArgs CreateEmulatedScrollEventArgs(TdxScrollEventType AEventType);
  int32_t GetRawScrollBarValue();
  bool SetRawScrollBarValue(int32_t AValue);
  int32_t GetPageUpRawScrollBarValue();
  int32_t GetPageDownRawScrollBarValue();

  // IdxBatchUpdateHandler
  void OnFirstBeginUpdate() override {}
  void OnBeginUpdate() override {}
  void OnEndUpdate() override {}
  void OnLastEndUpdate() override { ValidateValuesIfUnlocked(); }
  void OnCancelUpdate() override {}
  void OnLastCancelUpdate() override { ValidateValuesIfUnlocked(); }

protected:
  virtual void OnScroll(void* ASender, TdxScrollEventArgs& AArgs);

private:
  IdxOfficeScrollbar* FScrollBar;
  std::unique_ptr<TdxBatchUpdateHelper> FBatchUpdateHelper;
  std::unique_ptr<IdxPlatformSpecificScrollBarAdapter> FAdapter;
  double FFactor = 1.0;
  int64_t FMinimum = 0;
  int64_t FMaximum = 0;
  int64_t FValue = 0;
  int64_t FLargeChange = 0;
  int64_t FSmallChange = 0;
  bool FEnabled = false;
  bool FSubscribed = false;
  TdxScrollEvent FOnScroll;
};

// Writes the scroll bar only when someone needs its values.
class TdxVerticalScrollBarAdapter : public TdxScrollBarAdapter {
public:
  using TdxScrollBarAdapter::TdxScrollBarAdapter;
  bool DeferredUpdate() const override { return true; }
  bool Synchronized() const override { return FSynchronized; }
  void SetSynchronized(bool AValue) override { FSynchronized = AValue; }

private:
  bool FSynchronized = false;
};

class TdxHorizontalScrollBarAdapter : public TdxScrollBarAdapter {
public:
  using TdxScrollBarAdapter::TdxScrollBarAdapter;
  bool DeferredUpdate() const override { return false; }
  bool Synchronized() const override { return true; }
  void SetSynchronized(bool) override {}
};

class TdxOfficeScrollControllerBase {
public:
  explicit TdxOfficeScrollControllerBase(TdxRichEditView* AView);
  TdxOfficeScrollControllerBase(const TdxOfficeScrollControllerBase&) = delete;
  TdxOfficeScrollControllerBase& operator=(const TdxOfficeScrollControllerBase&) = delete;
  virtual ~TdxOfficeScrollControllerBase();
  // Creates the adapter (it needs the virtual factory).
  void Initialize();

  TdxRichEditView* View() const { return FView; }
  TdxScrollBarAdapter* ScrollBarAdapter() const { return FScrollBarAdapter.get(); }

  virtual IdxOfficeScrollbar* GetScrollBar() const = 0;
  virtual void Activate();
  virtual void Deactivate();
  virtual void ApplyChangesWithoutEvents();
  virtual void UpdateScrollBar();
  virtual bool IsScrollPossible() const;

protected:
  virtual std::unique_ptr<TdxScrollBarAdapter> CreateScrollBarAdapter() = 0;
  virtual void SubscribeScrollBarAdapterEvents();
  virtual void UnsubscribeScrollBarAdapterEvents();
  virtual void OnScroll(void* ASender, TdxScrollEventArgs& AArgs) = 0;
  virtual void UpdateScrollBarAdapter() = 0;

private:
  std::unique_ptr<TdxScrollBarAdapter> FScrollBarAdapter;
  TdxRichEditView* FView;
  bool FSubscribed = false;
};

class TdxRichEditViewHorizontalScrollController : public TdxOfficeScrollControllerBase {
public:
  using TdxOfficeScrollControllerBase::TdxOfficeScrollControllerBase;
  IdxOfficeScrollbar* GetScrollBar() const override;
  int64_t GetLeftInvisibleWidth() const;
  int32_t GetPhysicalLeftInvisibleWidth() const;
  virtual void ScrollByLeftInvisibleWidthDelta(int64_t ADelta);
  virtual void ScrollToAbsolutePosition(int64_t AValue);

protected:
  std::unique_ptr<TdxScrollBarAdapter> CreateScrollBarAdapter() override;
  void OnScroll(void* ASender, TdxScrollEventArgs& AArgs) override;
  void UpdateScrollBarAdapter() override;
  // The platform's hook; nothing here.
  virtual void ApplyScrollEventArgs(TdxScrollEventArgs&) {}
};

class TdxRichEditViewVerticalScrollController : public TdxOfficeScrollControllerBase {
public:
  using TdxOfficeScrollControllerBase::TdxOfficeScrollControllerBase;
  IdxOfficeScrollbar* GetScrollBar() const override;
  int64_t GetTopInvisibleHeight() const;
  virtual void ScrollByTopInvisibleHeightDelta(int64_t ADelta);
  virtual void ScrollToAbsolutePosition(int64_t AValue);
  virtual void ScrollPageUp();
  virtual void ScrollPageDown();
  virtual int32_t ScrollLineUp();
  virtual int32_t ScrollLineDown();
  // Scrolls by APhysicalOffset through the scroll command; answers the raw
  // scroll bar value afterwards.
  virtual int32_t ScrollLineUpDown(int32_t APhysicalOffset);

protected:
  std::unique_ptr<TdxScrollBarAdapter> CreateScrollBarAdapter() override;
  void OnScroll(void* ASender, TdxScrollEventArgs& AArgs) override;
  void UpdateScrollBarAdapter() override;
  // The platform's hooks; the placeholders here accept every event, move
  // nothing and skip every event.
  virtual bool IsScrollTypeAccepted(const TdxScrollEventArgs&) { return true; }
  virtual int32_t CalculateValueDelta(const TdxScrollEventArgs&) { return 0; }
  virtual void ApplyRawScrollBarValue(int32_t) {}
  virtual void ApplyValueToScrollEventArgs(TdxScrollEventArgs&, int32_t) {}
  virtual bool ShouldSkipScrollEvent(const TdxScrollEventArgs&) { return true; }
};

// The window's controllers: the horizontal one moves the adapter to the
// event's value; the vertical one takes every event but the end of a
// scroll, steps by the event's value against the bar's, applies it to the
// bar and hands back the value applied.
class TdxWinFormsRichEditViewHorizontalScrollController
    : public TdxRichEditViewHorizontalScrollController {
public:
  using TdxRichEditViewHorizontalScrollController::TdxRichEditViewHorizontalScrollController;

protected:
  void ApplyScrollEventArgs(TdxScrollEventArgs& AArgs) override;
};

class TdxWinFormsRichEditViewVerticalScrollController
    : public TdxRichEditViewVerticalScrollController {
public:
  using TdxRichEditViewVerticalScrollController::TdxRichEditViewVerticalScrollController;

protected:
  bool IsScrollTypeAccepted(const TdxScrollEventArgs& AArgs) override;
  int32_t CalculateValueDelta(const TdxScrollEventArgs& AArgs) override;
  void ApplyRawScrollBarValue(int32_t AValue) override;
  void ApplyValueToScrollEventArgs(TdxScrollEventArgs& AArgs, int32_t AValue) override;
  bool ShouldSkipScrollEvent(const TdxScrollEventArgs&) override { return false; }
};

// What a control offers its views for scrolling: each view's controllers
// and the platform adapter of the bars. A control that offers none gets
// the window's controllers and the standard adapter.
class IdxRichEditScrollControllerFactory {
public:
  virtual ~IdxRichEditScrollControllerFactory() = default;
  virtual std::unique_ptr<TdxRichEditViewVerticalScrollController>
  CreateVerticalScrollController(TdxRichEditView* AView) = 0;
  virtual std::unique_ptr<TdxRichEditViewHorizontalScrollController>
  CreateHorizontalScrollController(TdxRichEditView* AView) = 0;
  virtual std::unique_ptr<IdxPlatformSpecificScrollBarAdapter> CreateScrollBarAdapter() = 0;
};

// How many layout units of scroll position a movement of the view by a
// physical offset is, also beyond the rows laid out on screen.
class TdxScrollByPhysicalHeightCalculator {
public:
  explicit TdxScrollByPhysicalHeightCalculator(TdxRichEditView* AView) : FView(AView) {}
  virtual ~TdxScrollByPhysicalHeightCalculator() = default;
  TdxRichEditView* View() const { return FView; }
  // 0 for a non-positive offset.
  int64_t CalculateScrollDelta(int64_t APhysicalVerticalOffset);

protected:
  virtual bool TryCalculateScrollDeltaFast(int64_t APhysicalOffset, int64_t& ADelta) = 0;
  virtual int32_t CalculateFirstInvisiblePageIndex() = 0;
  virtual int32_t CalculateFirstInvalidPageIndex() = 0;
  virtual int64_t CalculateInvisibleOffset(int64_t APhysicalOffset) = 0;
  virtual int64_t CalculateVisibleRowsDelta() = 0;
  virtual int64_t CalculateDeltaWhenNoRowFound() = 0;
  int64_t CalculateInvisibleRowsDelta(int64_t AOffset);
  int64_t CalculateHeightToLine(TdxPageViewInfoGeneratorBase* AGenerator, int32_t ARowIndex,
                                int64_t AY) const;

private:
  TdxRichEditView* FView;
};

class TdxScrollUpByPhysicalHeightCalculator : public TdxScrollByPhysicalHeightCalculator {
public:
  using TdxScrollByPhysicalHeightCalculator::TdxScrollByPhysicalHeightCalculator;

protected:
  bool TryCalculateScrollDeltaFast(int64_t APhysicalOffset, int64_t& ADelta) override;
  int32_t CalculateFirstInvisiblePageIndex() override;
  int32_t CalculateFirstInvalidPageIndex() override { return -1; }
  int64_t CalculateInvisibleOffset(int64_t APhysicalOffset) override;
  int64_t CalculateVisibleRowsDelta() override;
  int64_t CalculateDeltaWhenNoRowFound() override;
};

class TdxScrollDownByPhysicalHeightCalculator : public TdxScrollByPhysicalHeightCalculator {
public:
  using TdxScrollByPhysicalHeightCalculator::TdxScrollByPhysicalHeightCalculator;

protected:
  bool TryCalculateScrollDeltaFast(int64_t APhysicalOffset, int64_t& ADelta) override;
  int32_t CalculateFirstInvisiblePageIndex() override;
  int32_t CalculateFirstInvalidPageIndex() override;
  int64_t CalculateInvisibleOffset(int64_t APhysicalOffset) override;
  int64_t CalculateVisibleRowsDelta() override;
  int64_t CalculateDeltaWhenNoRowFound() override;
  int32_t FindRowIndexAtLine(int64_t ALineY) const;
};

} // namespace zendrel

namespace zendrel {

// The views scroll by a physical offset (down when positive) through the
// scroll command, which sits above them: the commands register how to run
// it. Until they do, the views scroll through the calculators directly.
using TdxScrollVerticallyByPhysicalOffsetRunner = void (*)(TdxRichEditView* AView,
                                                           int32_t APhysicalOffset,
                                                           bool AUpdateScrollBarBeforeExecution);
void SetScrollVerticallyByPhysicalOffsetRunner(TdxScrollVerticallyByPhysicalOffsetRunner ARunner);
void ScrollVerticallyByPhysicalOffset(TdxRichEditView* AView, int32_t APhysicalOffset,
                                      bool AUpdateScrollBarBeforeExecution);

} // namespace zendrel
