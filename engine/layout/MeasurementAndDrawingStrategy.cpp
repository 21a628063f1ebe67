/*
 * Owns the box measurer that a subclass's factory makes, and passes layout unit changes to it.
 */
#include "engine/layout/MeasurementAndDrawingStrategy.h"

#include "engine/layout/BoxMeasurer.h"

namespace zendrel {

TdxMeasurementAndDrawingStrategy::TdxMeasurementAndDrawingStrategy(
    TdxCustomDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel) {}

// Defined here, where TdxBoxMeasurer is complete, as unique_ptr needs to delete it.
TdxMeasurementAndDrawingStrategy::~TdxMeasurementAndDrawingStrategy() = default;

// Separate from construction, when the subclass's CreateBoxMeasurer can't be reached yet.
void TdxMeasurementAndDrawingStrategy::Initialize() {
  FMeasurer = CreateBoxMeasurer();
}

void TdxMeasurementAndDrawingStrategy::OnLayoutUnitChanged() {
  if (FMeasurer)
    FMeasurer->OnLayoutUnitChanged();
}

} // namespace zendrel
