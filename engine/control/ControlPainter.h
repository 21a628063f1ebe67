// What the mouse states draw over the pages while a gesture runs, kept
// until the window paints: one preview (a procedure drawn in a page's
// coordinates, replaced by the next and dropped when the state invalidates
// the window) and the reversible lines and frames (inverted over what is
// drawn, so drawing one twice at the same place takes it away again).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxGraphics;
class TdxPageViewInfo;
class TdxRichEditViewPainter;

class TdxRichEditControlPainter {
public:
  using TDrawAction = std::function<void(TdxGraphics*)>;
  enum class TReversibleKind : uint8_t { HorizontalLine, VerticalLine, Frame };

  TdxRichEditControlPainter();
  TdxRichEditControlPainter(const TdxRichEditControlPainter&) = delete;
  TdxRichEditControlPainter& operator=(const TdxRichEditControlPainter&) = delete;
  ~TdxRichEditControlPainter();

  // The preview drawn at every paint until the next one or Invalidate;
  // page coordinates in layout units.
  void DeferredDraw(TdxPageViewInfo* APageViewInfo, TDrawAction AAction);
  void DrawReversibleHorizontalLine(int32_t AY, TdxPageViewInfo* APageViewInfo);
  void DrawReversibleVerticalLine(int32_t AX, TdxPageViewInfo* APageViewInfo);
  void DeferredDrawReversibleFrame(const TRect& ABounds, TdxPageViewInfo* APageViewInfo);
  // Drops the preview; the reversible shapes stay.
  void Invalidate();
  // Drops everything (the view changed under the gesture).
  void Clear();
  bool IsEmpty() const { return !FPreview && FReversible.empty(); }
  int32_t ReversibleCount() const { return static_cast<int32_t>(FReversible.size()); }

  // The paint's pass, in the view's physical layout units.
  void Draw(TdxGraphics* AGraphics, TdxRichEditViewPainter* AViewPainter) const;

private:
  struct TReversible {
    TReversibleKind Kind;
    TRect Bounds;
    RefPtr<TdxPageViewInfo> Page;
  };
  void Toggle(TReversibleKind AKind, const TRect& ABounds, TdxPageViewInfo* APageViewInfo);

  TDrawAction FPreview;
  RefPtr<TdxPageViewInfo> FPreviewPage;
  std::vector<TReversible> FReversible;
};

} // namespace zendrel
