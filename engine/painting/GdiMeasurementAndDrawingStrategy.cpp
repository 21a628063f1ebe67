/*
 * Builds the measuring surfaces in the model's layout unit and the box measurer over them.
 * Initialize makes the second surface first, then the base's surface, and last runs the strategy
 * base's own Initialize. Each surface has a modifier bound to it, so a change of layout unit
 * replaces the modifier and keeps the surface. The two concrete strategies differ in the painter
 * they create.
 */
#include "engine/painting/GdiMeasurementAndDrawingStrategy.h"

#include "engine/base/Exceptions.h"
#include "engine/layout/GdiBoxMeasurer.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/painting/Painter.h"
#include "platform/drawing/Graphics.h"

namespace zendrel {

namespace {

std::unique_ptr<TdxGraphicsToLayoutUnitsModifier> CreateModifier(TdxGraphics* AGraphics,
                                                                 TdxCustomDocumentModel* AModel) {
  return std::make_unique<TdxGraphicsToLayoutUnitsModifier>(AGraphics,
                                                            AModel->LayoutUnitConverter());
}

} // namespace

TdxGdiPlusMeasurementAndDrawingStrategyBase::~TdxGdiPlusMeasurementAndDrawingStrategyBase() {
  FGraphicsModifier.reset();
}

void TdxGdiPlusMeasurementAndDrawingStrategyBase::Initialize() {
  FMeasureGraphics = CreateMeasureGraphics();
  TdxMeasurementAndDrawingStrategy::Initialize();
}

std::unique_ptr<TdxGraphics> TdxGdiPlusMeasurementAndDrawingStrategyBase::CreateMeasureGraphics() {
  auto graphics = std::make_unique<TdxGraphics>();
  FGraphicsModifier.reset();
  FGraphicsModifier = CreateModifier(graphics.get(), DocumentModel());
  return graphics;
}

void TdxGdiPlusMeasurementAndDrawingStrategyBase::OnLayoutUnitChanged() {
  // Before Initialize there is no surface to convert; the one made later reads the converter
  // current at that time.
  if (FMeasureGraphics) {
    // Reset comes first: a plain assignment would make the new modifier before the old one is
    // undone, and that undoing would then fall on the new setting.
    FGraphicsModifier.reset();
    FGraphicsModifier = CreateModifier(FMeasureGraphics.get(), DocumentModel());
  }
  TdxMeasurementAndDrawingStrategy::OnLayoutUnitChanged();
}

TdxGdiMeasurementAndDrawingStrategyBase::~TdxGdiMeasurementAndDrawingStrategyBase() {
  FHdcGraphicsModifier.reset();
}

void TdxGdiMeasurementAndDrawingStrategyBase::Initialize() {
  FHdcMeasureGraphics = std::make_unique<TdxGraphics>();
  FHdcGraphicsModifier = CreateModifier(FHdcMeasureGraphics.get(), DocumentModel());
  // The base call comes last because it goes on to make the measurer, and CreateBoxMeasurer passes
  // it both surfaces.
  TdxGdiPlusMeasurementAndDrawingStrategyBase::Initialize();
}

std::unique_ptr<TdxBoxMeasurer> TdxGdiMeasurementAndDrawingStrategyBase::CreateBoxMeasurer() {
  return std::make_unique<TdxGdiBoxMeasurerLockHdc>(DocumentModel(), MeasureGraphics(),
                                                    FHdcMeasureGraphics.get());
}

void TdxGdiMeasurementAndDrawingStrategyBase::OnLayoutUnitChanged() {
  if (FHdcMeasureGraphics) {
    FHdcGraphicsModifier.reset();
    FHdcGraphicsModifier = CreateModifier(FHdcMeasureGraphics.get(), DocumentModel());
  }
  TdxGdiPlusMeasurementAndDrawingStrategyBase::OnLayoutUnitChanged();
}

std::unique_ptr<TdxPainter>
TdxServerGdiMeasurementAndDrawingStrategy::CreateDocumentPainter(TdxGraphics* AGraphics) {
  return std::make_unique<TdxEmptyPainter>(AGraphics);
}

std::unique_ptr<TdxPainter>
TdxGdiMeasurementAndDrawingStrategy::CreateDocumentPainter(TdxGraphics* AGraphics) {
  auto* measurer = dynamic_cast<TdxGdiBoxMeasurer*>(Measurer());
  if (!measurer)
    RaiseInternalError(); // Initialize makes the measurer before anything paints
  return std::make_unique<TdxRichEditGdiPainter>(AGraphics, measurer);
}

} // namespace zendrel
