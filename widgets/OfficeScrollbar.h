// The editor window's scroll bar. The views see a range Min..Max, a page of
// LargeChange and positions Min..Max - page + 1; the window system's bar
// counts its maximum as the last position, so it holds Max - page + 1. The
// user's scrolling raises Scroll with the kind of movement, and the thumb
// goes where the handlers leave the new value. Values written inside an
// update reach the bar at its end, in one step, and not at all when nothing
// changed. The bar paints its thumb darker than its track: the style's own
// thumb is lighter than its groove, and a thumb nearly as long as the
// track read as a small thumb at the other end, moving the wrong way.
#pragma once

#include <QtWidgets/QScrollBar>

#include "engine/views/ScrollController.h"

namespace zendrel {

class TdxOfficeScrollbar : public QScrollBar, public IdxOfficeScrollbar {
public:
  TdxOfficeScrollbar(Qt::Orientation AOrientation, QWidget* AParent);
  ~TdxOfficeScrollbar() override;

  // ---- IdxOfficeScrollbar: reads answer the bar's values ----
  int32_t Min() const override { return FMin; }
  int32_t Max() const override { return FMax; }
  int32_t Value() const override { return value(); }
  int32_t LargeChange() const override { return FLargeChange; }
  int32_t SmallChange() const override { return FSmallChange; }
  bool Enabled() const override { return isEnabled(); }
  void SetMin(int32_t AValue) override;
  void SetMax(int32_t AValue) override;
  void SetValue(int32_t AValue) override;
  void SetLargeChange(int32_t AValue) override;
  void SetSmallChange(int32_t AValue) override;
  void SetEnabled(bool AValue) override;
  void BeginUpdate() override;
  void EndUpdate() override;
  TdxScrollEvent& Scroll() override { return FScroll; }

  bool IsOverlapScrollBar() const { return false; }
  // Times the range, position or page reached the window system's bar.
  int32_t ApplyCount() const { return FApplyCount; }

protected:
  void paintEvent(QPaintEvent* AEvent) override;

private:
  struct TData {
    bool Enabled = true;
    int32_t LargeChange = 0;
    int32_t Maximum = 0;
    int32_t Minimum = 0;
    int32_t SmallChange = 0;
    int32_t Value = 0;
  };
  void ApplyRange(int32_t AMin, int32_t AMax, int32_t AValue, int32_t ALargeChange);
  void OnActionTriggered(int AAction);
  void OnSliderReleased();
  void RaiseScroll(TdxScrollEventType AType);

  TData FData;
  int32_t FLockCount = 0;
  int32_t FMin = 0;
  int32_t FMax = 100;
  int32_t FLargeChange = 10;
  int32_t FSmallChange = 1;
  int32_t FApplyCount = 0;
  TdxScrollEvent FScroll;
};

} // namespace zendrel
