// Scrolling while a gesture holds the pointer at an edge of the view: four
// hot zones along the edges (each reaching far beyond the window, so a
// pointer outside it still scrolls), of which the first that can scroll
// takes the pointer; a timer then scrolls every 100 ms, by 50 document
// units near the edge and 150 deeper in, and lets the current mouse state
// extend what it does to the pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxRichEditMouseController;
class Timer;

class TdxAutoScrollerHotZone {
public:
  TdxAutoScrollerHotZone() = default;
  TdxAutoScrollerHotZone(const TdxAutoScrollerHotZone&) = delete;
  TdxAutoScrollerHotZone& operator=(const TdxAutoScrollerHotZone&) = delete;
  virtual ~TdxAutoScrollerHotZone() = default;

  const TRect& Bounds() const { return FBounds; }
  // Computes the bounds; False when they are empty.
  virtual bool Initialize(TPoint AMousePosition);
  virtual bool CanActivate(TPoint AMousePosition) = 0;
  virtual void PerformAutoScroll() = 0;
  virtual TRect CalculateHotZoneBounds() = 0;
  // ABounds shrunk to begin just past a pointer that is already inside the
  // zone, so that a gesture begun there scrolls only once the pointer moves
  // on towards the edge. Nothing calls it yet: activation keeps the
  // computed bounds, and a gesture begun at an edge scrolls at once; the
  // zones keep it for a state that wants the other behaviour.
  virtual TRect AdjustHotZoneBounds(const TRect& ABounds, TPoint AMousePosition) = 0;

private:
  TRect FBounds;
};

class TdxRichEditAutoScrollerHotZone : public TdxAutoScrollerHotZone {
public:
  explicit TdxRichEditAutoScrollerHotZone(TdxRichEditMouseController* AController)
      : FController(AController) {}
  TdxRichEditMouseController* Controller() const { return FController; }

protected:
  // The view's bounds moved to the origin, in layout units.
  TRect GetViewBoundsAtOrigin() const;
  // 16 pixels in layout units.
  int32_t ZoneSize() const;
  // 10 pixels in layout units: deeper in, the big step.
  int32_t DeepThreshold() const;
  int32_t SmallStep() const;
  int32_t BigStep() const;
  virtual int32_t CalculateScrollOffset(TPoint AMousePosition) = 0;

private:
  TdxRichEditMouseController* FController;
};

class TdxRichEditVerticalScrollHotZone : public TdxRichEditAutoScrollerHotZone {
public:
  using TdxRichEditAutoScrollerHotZone::TdxRichEditAutoScrollerHotZone;
  void PerformAutoScroll() override;
};

class TdxRichEditHorizontalScrollHotZone : public TdxRichEditAutoScrollerHotZone {
public:
  using TdxRichEditAutoScrollerHotZone::TdxRichEditAutoScrollerHotZone;
  void PerformAutoScroll() override;
};

class TdxRichEditVerticalScrollBackwardHotZone : public TdxRichEditVerticalScrollHotZone {
public:
  using TdxRichEditVerticalScrollHotZone::TdxRichEditVerticalScrollHotZone;
  bool CanActivate(TPoint AMousePosition) override;
  TRect CalculateHotZoneBounds() override;
  TRect AdjustHotZoneBounds(const TRect& ABounds, TPoint AMousePosition) override;

protected:
  int32_t CalculateScrollOffset(TPoint AMousePosition) override;
};

class TdxRichEditVerticalScrollForwardHotZone : public TdxRichEditVerticalScrollHotZone {
public:
  using TdxRichEditVerticalScrollHotZone::TdxRichEditVerticalScrollHotZone;
  bool CanActivate(TPoint AMousePosition) override;
  TRect CalculateHotZoneBounds() override;
  TRect AdjustHotZoneBounds(const TRect& ABounds, TPoint AMousePosition) override;

protected:
  int32_t CalculateScrollOffset(TPoint AMousePosition) override;
};

class TdxRichEditHorizontalScrollBackwardHotZone : public TdxRichEditHorizontalScrollHotZone {
public:
  using TdxRichEditHorizontalScrollHotZone::TdxRichEditHorizontalScrollHotZone;
  bool CanActivate(TPoint AMousePosition) override;
  TRect CalculateHotZoneBounds() override;
  TRect AdjustHotZoneBounds(const TRect& ABounds, TPoint AMousePosition) override;

protected:
  int32_t CalculateScrollOffset(TPoint AMousePosition) override;
};

class TdxRichEditHorizontalScrollForwardHotZone : public TdxRichEditHorizontalScrollHotZone {
public:
  using TdxRichEditHorizontalScrollHotZone::TdxRichEditHorizontalScrollHotZone;
  bool CanActivate(TPoint AMousePosition) override;
  TRect CalculateHotZoneBounds() override;
  TRect AdjustHotZoneBounds(const TRect& ABounds, TPoint AMousePosition) override;

protected:
  int32_t CalculateScrollOffset(TPoint AMousePosition) override;
};

class TdxAutoScroller {
public:
  explicit TdxAutoScroller(TdxRichEditMouseController* AController);
  TdxAutoScroller(const TdxAutoScroller&) = delete;
  TdxAutoScroller& operator=(const TdxAutoScroller&) = delete;
  virtual ~TdxAutoScroller();

  TdxRichEditMouseController* Controller() const { return FController; }
  bool IsActive() const { return FIsActive; }
  const std::vector<std::unique_ptr<TdxAutoScrollerHotZone>>& HotZones() const { return FHotZones; }
  TdxAutoScrollerHotZone* ActiveHotZone() const { return FActiveHotZone; }

  void Activate(TPoint AMousePosition);
  void Deactivate();
  // Pointer moves in the view's layout units.
  void HandleMouseMove(TPoint APoint);
  // A drag over the window: the timer stops only when no zone takes it.
  void DoMouseMove(TPoint APoint);
  void Suspend() { StopTimer(); }
  void Resume() { StartTimer(); }

protected:
  virtual void PopulateHotZones();
  virtual void StartTimer();
  virtual void StopTimer();

private:
  TdxAutoScrollerHotZone* FindZone(TPoint APoint) const;
  void OnTimer();

  TdxRichEditMouseController* FController;
  bool FIsActive = false;
  std::unique_ptr<Timer> FTimer;
  std::vector<std::unique_ptr<TdxAutoScrollerHotZone>> FHotZones;
  TdxAutoScrollerHotZone* FActiveHotZone = nullptr;
};

} // namespace zendrel
