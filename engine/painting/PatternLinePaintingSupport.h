// What the pattern line painters draw through: pens, brushes, lines and
// polylines of a painter. Pens and brushes are handed back when done.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Interface.h"
#include "platform/core/Rect.h"

namespace zendrel {

class TdxGPBrush;
class TdxGPColorPen;
class TdxGPPen;

class IdxPatternLinePaintingSupport : public virtual IInterface {
public:
  virtual std::unique_ptr<TdxGPColorPen> GetPen(TdxAlphaColor AColor) = 0;
  virtual std::unique_ptr<TdxGPColorPen> GetPen(TdxAlphaColor AColor, float AThickness) = 0;
  virtual void ReleasePen(std::unique_ptr<TdxGPColorPen> APen) = 0;
  virtual std::unique_ptr<TdxGPBrush> GetBrush(TdxAlphaColor AColor) = 0;
  virtual void ReleaseBrush(std::unique_ptr<TdxGPBrush> ABrush) = 0;
  virtual void DrawLine(const TdxGPPen* APen, float AX1, float AY1, float AX2, float AY2) = 0;
  virtual void DrawLines(const TdxGPPen* APen, const std::vector<TdxPointF>& APoints) = 0;
};

} // namespace zendrel
