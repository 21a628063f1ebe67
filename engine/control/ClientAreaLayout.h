// How the editor window divides its client area: the view area, the
// vertical bar at the right, the horizontal bar at the bottom and the size
// grip between them. Showing a bar changes the room left for the document,
// which can make the other bar appear or vanish, so the arrangement is
// repeated until it settles. The window supplies the sizes and reacts to
// the view's new area; this class only computes.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

namespace zendrel {

enum class TdxRichEditScrollbarVisibility : uint8_t;

// Pixels of the window's client area.
struct TdxClientAreaArrangement {
  // The view area; with overlapping bars it also holds the bars.
  TRect ClientBounds;
  TRect VerticalScrollBarBounds;
  TRect HorizontalScrollBarBounds;
  // Empty when the bars overlap the view.
  TRect SizeGripBounds;
  friend bool operator==(const TdxClientAreaArrangement&,
                         const TdxClientAreaArrangement&) = default;
};

// What the arrangement asks of the window.
class IdxClientAreaLayoutHost {
public:
  virtual ~IdxClientAreaLayoutHost() = default;
  // Shows, hides, enables and disables the bars for the present view.
  virtual void UpdateScrollBarsVisibility() = 0;
  // The thickness of a bar that shows, 0 for a hidden one.
  virtual int32_t GetVerticalScrollBarWidth() = 0;
  virtual int32_t GetHorizontalScrollBarHeight() = 0;
  virtual bool IsOverlapScrollBar() { return false; }
  // Takes the ruler strips off the view area.
  virtual void ArrangeRulers(TRect&) {}
  // The view follows its new area.
  virtual void UpdateViewBounds(const TRect& AClientBounds, bool AEnsureCaretVisibleOnResize,
                                bool AEnsureOptimalHorizontalScrollbarPosition) = 0;
  // The window's size, which auto-size may change while arranging, and
  // its client rectangle within the borders.
  virtual TSize ControlSize() = 0;
  virtual TRect ActualClientRect() = 0;
};

class TdxClientAreaLayout {
public:
  // Arrangements tried before the last one is kept: two that give each
  // other's bars would otherwise alternate for ever.
  static constexpr int32_t MaxLayoutPasses = 4;

  const TdxClientAreaArrangement& Arrangement() const { return FArrangement; }

  // Places the bars and the grip in AClientRect and tells the view its
  // area; True when the horizontal bar's height changed meanwhile.
  bool ArrangeClientArea(IdxClientAreaLayoutHost& AHost, const TRect& AClientRect,
                         bool AEnsureCaretVisibleOnResize,
                         bool AEnsureOptimalHorizontalScrollbarPosition);
  // Arranges until the bars settle, at most MaxLayoutPasses times; answers
  // the passes made.
  int32_t PerformLayout(IdxClientAreaLayoutHost& AHost, bool AEnsureCaretVisibleOnResize,
                        bool AEnsureOptimalHorizontalScrollbarPosition);

  // Whether the horizontal bar shows: always, never, or (Auto) when the
  // view can scroll sideways or its widest page, scaled, is more than one
  // pixel wider than the viewport.
  static bool CalculateHorizontalScrollBarVisibility(TdxRichEditScrollbarVisibility AVisibility,
                                                     bool ACanScroll, int32_t AMaxPageWidth,
                                                     float AScaleFactor, int32_t AViewPortWidth);

private:
  TdxClientAreaArrangement FArrangement;
};

} // namespace zendrel
