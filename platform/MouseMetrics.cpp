#include "platform/MouseMetrics.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <atomic>

namespace zendrel {

namespace {

std::atomic<bool> MouseMetricsPinned{false};
std::atomic<uint32_t> PinnedDoubleClickTime{500};
std::atomic<int32_t> PinnedDragDistance{4};

} // namespace

uint32_t DoubleClickTime() {
  if (MouseMetricsPinned || !QGuiApplication::instance())
    return PinnedDoubleClickTime;
  return static_cast<uint32_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

TSize DragSize() {
  if (MouseMetricsPinned || !QGuiApplication::instance())
    return TSize{PinnedDragDistance, PinnedDragDistance};
  const int32_t distance = QGuiApplication::styleHints()->startDragDistance();
  return TSize{distance, distance};
}

void SetMouseMetrics(uint32_t ADoubleClickTime, int32_t ADragDistance) {
  PinnedDoubleClickTime = ADoubleClickTime;
  PinnedDragDistance = ADragDistance;
  MouseMetricsPinned = true;
}

void ResetMouseMetrics() {
  MouseMetricsPinned = false;
  PinnedDoubleClickTime = 500;
  PinnedDragDistance = 4;
}

} // namespace zendrel
