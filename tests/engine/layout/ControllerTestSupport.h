// The page and column controllers of a plain paged layout, as tests and
// benchmarks drive them before the views supply their own: pages take their
// bounds from the section, each column its rectangle from the section's
// column bounds, and nothing is hit-tested.
#pragma once

#include <memory>

#include "engine/layout/ColumnController.h"
#include "engine/layout/PageController.h"
#include "engine/model/DocumentModel.h"
#include "engine/tables/PageBoundsCalculator.h"

namespace zendrel::test {

class TestPageController : public TdxPageController {
public:
  using TdxPageController::TdxPageController;
  std::unique_ptr<TdxPageBoundsCalculator> CreatePageBoundsCalculator() override {
    return std::make_unique<TdxPageBoundsCalculator>(
        DocumentModel()->ToDocumentLayoutUnitConverter());
  }
  std::unique_ptr<IdxBoxHitTestCustomCalculator> CreateHitTestCalculator() override {
    return nullptr;
  }
};

class TestColumnController : public TdxColumnController {
public:
  using TdxColumnController::TdxColumnController;
  TRect CalculateColumnBoundsCore(int32_t AColumnIndex) override {
    return ColumnsBounds()[static_cast<size_t>(AColumnIndex)];
  }
};

} // namespace zendrel::test
