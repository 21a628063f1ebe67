/*
 * Records each exported custom mark with its rectangle in the collection, and answers null user
 * data for an entry without a mark.
 */
#include "engine/painting/CustomMarkExporter.h"

#include <memory>

#include "engine/model/CustomMark.h"

namespace zendrel {

void* TdxCustomMarkVisualInfo::UserData() const {
  return FCustomMark ? FCustomMark->UserData() : nullptr;
}

void TdxCustomMarkExporter::ExportCustomMarkBox(TdxCustomMark* ACustomMark, const TRect& ABounds) {
  FVisualInfoCollection.Add(std::make_unique<TdxCustomMarkVisualInfo>(ACustomMark, ABounds));
}

} // namespace zendrel
