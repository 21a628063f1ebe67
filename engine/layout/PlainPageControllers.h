// The page and column controllers of a plain paged layout, for a model laid
// out without a view (and for tests and benchmarks): pages take their bounds
// from their sections, each column its rectangle from the section's column
// bounds, and nothing is hit-tested.
#pragma once

#include <memory>

#include "engine/layout/ColumnController.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/PageController.h"

namespace zendrel {

class TdxPlainPageController : public TdxPageController {
public:
  using TdxPageController::TdxPageController;
  std::unique_ptr<TdxPageBoundsCalculator> CreatePageBoundsCalculator() override;
  std::unique_ptr<TdxBoxHitTestCalculator>
  CreateHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                          TdxRichEditHitTestResultCore* AResult) override;
};

class TdxPlainColumnController : public TdxColumnController {
public:
  using TdxColumnController::TdxColumnController;
  TRect CalculateColumnBoundsCore(int32_t AColumnIndex) override;
};

// Lays a piece table out on plain pages, columns and rows.
class TdxPlainFormattingController : public TdxDocumentFormattingController {
public:
  using TdxDocumentFormattingController::TdxDocumentFormattingController;

protected:
  std::unique_ptr<TdxPageController> CreatePageController() override;
  RefPtr<TdxColumnController> CreateColumnController() override;
  std::unique_ptr<TdxRowsController> CreateRowController() override;
};

} // namespace zendrel
