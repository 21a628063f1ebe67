/*
 * Takes the mouse settings from Qt's style hints, or from the pinned values while the flag is set
 * or no application exists. The pinned values double as the defaults, so their initial values and
 * those in ResetMouseMetrics must agree.
 */
#include "platform/desktop/MouseMetrics.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <atomic>

namespace zendrel {

namespace {

std::atomic<bool> MouseMetricsPinned{false};
std::atomic<uint32_t> PinnedDoubleClickTime{500};
std::atomic<int32_t> PinnedDragDistance{4};
std::atomic<int32_t> PinnedWheelScrollLines{3};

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

int32_t WheelScrollLines() {
  if (MouseMetricsPinned || !QGuiApplication::instance())
    return PinnedWheelScrollLines;
  return QGuiApplication::styleHints()->wheelScrollLines();
}

void SetMouseMetrics(uint32_t ADoubleClickTime, int32_t ADragDistance, int32_t AWheelScrollLines) {
  PinnedDoubleClickTime = ADoubleClickTime;
  PinnedDragDistance = ADragDistance;
  PinnedWheelScrollLines = AWheelScrollLines;
  // Raised last, so a reader that sees the flag go up finds the new values, not the defaults.
  MouseMetricsPinned = true;
}

void ResetMouseMetrics() {
  // Lowering the flag alone is not enough: without an application the pinned values are still
  // read, so the defaults must return too.
  MouseMetricsPinned = false;
  PinnedDoubleClickTime = 500;
  PinnedDragDistance = 4;
  PinnedWheelScrollLines = 3;
}

} // namespace zendrel
