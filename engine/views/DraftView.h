// The draft view's layout: the document as continuous text in the width of
// each section's text area, from the left edge, one column, no headers,
// footers or gaps, and every page exactly as high as its content.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/views/SimpleView.h"

namespace zendrel {

// The page is the text area: page size less the margins, at (0, 0).
class TdxDraftPageBoundsCalculator : public TdxPageBoundsCalculator {
public:
  using TdxPageBoundsCalculator::TdxPageBoundsCalculator;
  TRect CalculatePageBounds(const TdxSection* ASection) const override;
  TRect CalculatePageClientBounds(const TdxSection* ASection) const override;
};

class TdxDraftViewPageController : public TdxNonPrintViewPageControllerBase {
public:
  using TdxNonPrintViewPageControllerBase::TdxNonPrintViewPageControllerBase;
  std::unique_ptr<TdxPageBoundsCalculator> CreatePageBoundsCalculator() override;
  std::unique_ptr<IdxBoxHitTestCustomCalculator> CreateHitTestCalculator() override;

protected:
  // The page ends where the content of its columns ends.
  void FinalizePagePrimaryFormatting(TdxPage* APage, bool ADocumentEnded) override;
};

// Only the first of the section's columns.
class TdxDraftViewColumnsBoundsCalculator : public TdxColumnsBoundsCalculator {
public:
  using TdxColumnsBoundsCalculator::TdxColumnsBoundsCalculator;
  TdxRectList Calculate(const TdxSection* ASection, const TRect& ABounds) const override;
};

class TdxDraftViewColumnController : public TdxColumnController {
public:
  using TdxColumnController::TdxColumnController;
  bool ShouldZeroSpacingBeforeWhenMoveRowToNextColumn() override { return false; }
  TRect CalculateColumnBoundsCore(int32_t AColumnIndex) override;

protected:
  std::unique_ptr<TdxColumnsBoundsCalculator> CreateColumnBoundsCalculator() override;
};

class TdxDraftViewRowsController : public TdxSimpleViewRowsControllerBase {
public:
  using TdxSimpleViewRowsControllerBase::TdxSimpleViewRowsControllerBase;
};

class TdxDraftViewDocumentFormattingController : public TdxDocumentFormattingController {
public:
  using TdxDocumentFormattingController::TdxDocumentFormattingController;

protected:
  std::unique_ptr<TdxPageController> CreatePageController() override;
  RefPtr<TdxColumnController> CreateColumnController() override;
  std::unique_ptr<TdxRowsController> CreateRowController() override;
};

} // namespace zendrel
