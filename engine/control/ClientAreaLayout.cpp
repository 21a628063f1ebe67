/*
 * Splits the client rectangle into view, bars and grip, then hands the view its area and repeats
 * while that changes the horizontal bar's height. PerformLayout refreshes the bars' visibility
 * before each ArrangeClientArea, because the thicknesses read there depend on it. The result stays
 * in FArrangement, which each pass overwrites.
 */
#include "engine/control/ClientAreaLayout.h"

#include "engine/options/DisplayOptions.h"

namespace zendrel {

bool TdxClientAreaLayout::ArrangeClientArea(IdxClientAreaLayoutHost& AHost,
                                            const TRect& AClientRect,
                                            bool AEnsureCaretVisibleOnResize,
                                            bool AEnsureOptimalHorizontalScrollbarPosition) {
  TdxClientAreaArrangement& a = FArrangement;
  a.ClientBounds = AClientRect;
  const int32_t verticalWidth = AHost.GetVerticalScrollBarWidth();
  const int32_t horizontalHeight = AHost.GetHorizontalScrollBarHeight();
  const bool overlap = AHost.IsOverlapScrollBar();
  const TRect& client = a.ClientBounds;
  // client refers to ClientBounds itself, so both bars are placed before it shrinks. With a client
  // of 500 by 400 and bars of 17 that don't overlap, the vertical bar is 483,0,500,383, the
  // horizontal one 0,383,483,400, the view 0,0,483,383 and the grip 483,383,500,400.
  a.VerticalScrollBarBounds = TRect{client.Right - verticalWidth, client.Top, client.Right,
                                    client.Bottom - (overlap ? 0 : horizontalHeight)};
  a.HorizontalScrollBarBounds = TRect{client.Left, client.Bottom - horizontalHeight,
                                      client.Right - verticalWidth, client.Bottom};
  if (overlap)
    a.SizeGripBounds = TRect();
  else {
    a.ClientBounds.Right -= verticalWidth;
    a.ClientBounds.Bottom -= horizontalHeight;
    a.SizeGripBounds =
        TRect{a.HorizontalScrollBarBounds.Right, a.VerticalScrollBarBounds.Bottom,
              a.ClientBounds.Right + verticalWidth, a.ClientBounds.Bottom + horizontalHeight};
  }
  AHost.ArrangeRulers(a.ClientBounds);
  AHost.UpdateViewBounds(a.ClientBounds, AEnsureCaretVisibleOnResize,
                         AEnsureOptimalHorizontalScrollbarPosition);
  // Compares with the height read before UpdateViewBounds, which may have shown or hidden the bar.
  return horizontalHeight != AHost.GetHorizontalScrollBarHeight();
}

int32_t TdxClientAreaLayout::PerformLayout(IdxClientAreaLayoutHost& AHost,
                                           bool AEnsureCaretVisibleOnResize,
                                           bool AEnsureOptimalHorizontalScrollbarPosition) {
  TSize size = AHost.ControlSize();
  TRect clientRect = AHost.ActualClientRect();
  int32_t passes = 0;
  while (true) {
    AHost.UpdateScrollBarsVisibility();
    ++passes;
    if (!ArrangeClientArea(AHost, clientRect, AEnsureCaretVisibleOnResize,
                           AEnsureOptimalHorizontalScrollbarPosition) ||
        passes == MaxLayoutPasses)
      break;
    // The client rectangle is read again only if the window itself was resized during the pass.
    const TSize now = AHost.ControlSize();
    if (now.cx != size.cx || now.cy != size.cy) {
      size = now;
      clientRect = AHost.ActualClientRect();
    }
  }
  return passes;
}

bool TdxClientAreaLayout::CalculateHorizontalScrollBarVisibility(
    TdxRichEditScrollbarVisibility AVisibility, bool ACanScroll, int32_t AMaxPageWidth,
    float AScaleFactor, int32_t AViewPortWidth) {
  switch (AVisibility) {
  case TdxRichEditScrollbarVisibility::Visible:
    return true;
  case TdxRichEditScrollbarVisibility::Hidden:
    return false;
  default:
    // A page 800 wide at scale 1.25 takes 1000 pixels: a viewport of 999 shows no bar, one of 998
    // does.
    return ACanScroll || static_cast<double>(AMaxPageWidth) * AScaleFactor > AViewPortWidth + 1.0;
  }
}

} // namespace zendrel
