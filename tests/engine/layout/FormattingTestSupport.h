// The formatting pipeline of a plain paged view over the fake fonts: a
// formatting controller made of the test page and column controllers, and
// paragraphs sized so that rows and pages are easy to count.
#pragma once

#include <memory>
#include <string>

#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/PageAreaController.h"
#include "engine/layout/ParagraphBoxFormatter.h"
#include "engine/layout/RowsController.h"
#include "engine/model/Paragraph.h"
#include "engine/sections/Section.h"
#include "tests/engine/layout/ControllerTestSupport.h"
#include "tests/engine/layout/RowFormattingTestSupport.h"

namespace zendrel::test {

class TestFormattingController : public TdxDocumentFormattingController {
public:
  using TdxDocumentFormattingController::TdxDocumentFormattingController;

protected:
  std::unique_ptr<TdxPageController> CreatePageController() override {
    return Construct<TestPageController>(DocumentLayout(), FloatingObjectsLayout(),
                                         ParagraphFramesLayout());
  }
  RefPtr<TdxColumnController> CreateColumnController() override {
    return RefPtr<TdxColumnController>(new TestColumnController(PageAreaController()));
  }
  std::unique_ptr<TdxRowsController> CreateRowController() override {
    return Construct<TdxRowsController>(PieceTable(), ColumnController(), false);
  }
};

struct FormattingModel : RowFormattingModel {
  // Single spaced, without spacing before or after (the default style has
  // both), so every row of 11 pt text is 46 high.
  TdxParagraph* Add(std::initializer_list<const char16_t*> ATexts) {
    auto* result = static_cast<TdxParagraph*>(AddParagraph(ATexts));
    result->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single);
    result->SetSpacingAfter(0);
    result->SetSpacingBefore(0);
    // Appended paragraphs belong to the only section.
    Model->Sections()->GetItem(0)->SetLastParagraphIndex(PieceTable()->Paragraphs()->Count() - 1);
    return result;
  }
  // The model starts with one empty paragraph: make it plain too.
  void PlainFirstParagraph() {
    auto* first = static_cast<TdxParagraph*>(PieceTable()->Paragraphs()->GetItem(0));
    first->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single);
    first->SetSpacingAfter(0);
    first->SetSpacingBefore(0);
  }
  std::unique_ptr<TestFormattingController> NewController() {
    return Construct<TestFormattingController>(Layout.get(), PieceTable());
  }
};

// Steps of the document formatter until it reports Finish: false when
// that takes more than ABudget steps, so a restart loop fails a test
// instead of hanging it.
inline bool FormatToEnd(TdxDocumentFormatter& AFormatter, int32_t ABudget = 100000) {
  for (int32_t steps = 0; steps < ABudget; ++steps)
    if (AFormatter.FormatNextRow().FormattingProcess == TdxFormattingProcess::Finish)
      return true;
  return false;
}

} // namespace zendrel::test
