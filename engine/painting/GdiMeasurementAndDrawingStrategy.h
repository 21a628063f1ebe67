// The strategies a document server measures and paints with: measuring
// surfaces that work in the model's layout unit, the measurer over them,
// and the painter pages are drawn with. A window paints through the
// rich-edit painter, which draws the measurer's glyph runs; a server
// without a window paints nothing.
#pragma once

#include <memory>

#include "engine/layout/MeasurementAndDrawingStrategy.h"

namespace zendrel {

class TdxGraphicsToLayoutUnitsModifier;

class TdxGdiPlusMeasurementAndDrawingStrategyBase : public TdxMeasurementAndDrawingStrategy {
public:
  using TdxMeasurementAndDrawingStrategy::TdxMeasurementAndDrawingStrategy;
  ~TdxGdiPlusMeasurementAndDrawingStrategyBase() override;

  TdxGraphics* MeasureGraphics() const { return FMeasureGraphics.get(); }

  // The measuring surface first, then the measurer.
  void Initialize() override;
  void OnLayoutUnitChanged() override;

protected:
  // A new surface in the model's layout unit.
  virtual std::unique_ptr<TdxGraphics> CreateMeasureGraphics();

private:
  // Declared after the surface it changes, so it is undone first.
  std::unique_ptr<TdxGraphics> FMeasureGraphics;
  std::unique_ptr<TdxGraphicsToLayoutUnitsModifier> FGraphicsModifier;
};

class TdxGdiMeasurementAndDrawingStrategyBase : public TdxGdiPlusMeasurementAndDrawingStrategyBase {
public:
  using TdxGdiPlusMeasurementAndDrawingStrategyBase::TdxGdiPlusMeasurementAndDrawingStrategyBase;
  ~TdxGdiMeasurementAndDrawingStrategyBase() override;

  TdxGraphics* HdcMeasureGraphics() const { return FHdcMeasureGraphics.get(); }

  void Initialize() override;
  // A measurer the layout worker and the UI thread share.
  std::unique_ptr<TdxBoxMeasurer> CreateBoxMeasurer() override;
  void OnLayoutUnitChanged() override;

private:
  std::unique_ptr<TdxGraphics> FHdcMeasureGraphics;
  std::unique_ptr<TdxGraphicsToLayoutUnitsModifier> FHdcGraphicsModifier;
};

// For a server without a window: an empty painter.
class TdxServerGdiMeasurementAndDrawingStrategy : public TdxGdiMeasurementAndDrawingStrategyBase {
public:
  using TdxGdiMeasurementAndDrawingStrategyBase::TdxGdiMeasurementAndDrawingStrategyBase;
  std::unique_ptr<TdxPainter> CreateDocumentPainter(TdxGraphics* AGraphics) override;
};

// For a window: the rich-edit painter over the strategy's measurer.
class TdxGdiMeasurementAndDrawingStrategy : public TdxGdiMeasurementAndDrawingStrategyBase {
public:
  using TdxGdiMeasurementAndDrawingStrategyBase::TdxGdiMeasurementAndDrawingStrategyBase;
  std::unique_ptr<TdxPainter> CreateDocumentPainter(TdxGraphics* AGraphics) override;
};

} // namespace zendrel
