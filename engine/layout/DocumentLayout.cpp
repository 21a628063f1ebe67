#include "engine/layout/DocumentLayout.h"

#include "engine/model/DocumentModelBase.h"

namespace zendrel {

TdxDocumentLayout::TdxDocumentLayout(TdxCustomDocumentModel* ADocumentModel,
                                     IdxBoxMeasurerProvider* AMeasurerProvider)
    : FDocumentModel(ADocumentModel), FMeasurerProvider(AMeasurerProvider),
      FPages(std::make_unique<TdxPageCollection>()), FCounters(std::make_unique<TdxCounters>()) {
  FCounters->RegisterCounter(FootNotesCounterId);
  FCounters->RegisterCounter(EndNotesCounterId);
}

TdxDocumentLayout::~TdxDocumentLayout() {
  FCounters.reset();
  FPages.reset();
}

TdxDocumentLayoutUnitConverter* TdxDocumentLayout::UnitConverter() const {
  return FDocumentModel->LayoutUnitConverter();
}

} // namespace zendrel
