// Editing a page's header from the ribbon's Header button, as a user meets
// it in a long document: the header opened is that of the caret's page, and
// the window stays on that page with the caret in the header.
#include <gtest/gtest.h>

#include <string>

#include "engine/commands/Commands.h"
#include "engine/control/InnerControl.h"
#include "engine/layout/Page.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::test {
namespace {

// Eight pages of one section under one header; page N's text starts at
// 4 * (N - 1) ("pN" and its page break).
std::string HeadedPagesRtf() {
  std::string body;
  for (int i = 1; i <= 8; ++i)
    body += (i > 1 ? "\\page p" : "p") + std::to_string(i) + " ";
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\paperw8000\\paperh6000"
         "\\margl1000\\margr1000\\margt1200\\margb1000\\headery400"
         "{\\header\\pard HEAD\\par}\\f0\\fs24 " +
         body + "\\par}";
}

// The indexes of the pages the window shows, first and last.
std::pair<int32_t, int32_t> ShownPages(TdxRichEditControlBase& AControl) {
  TdxRichEditView* view = AControl.InnerControlObject()->ActiveView();
  TdxRichEditView::TSuspendFormattingGuard held(view);
  TdxPageViewInfoCollection* infos = view->PageViewInfos();
  if (!infos->Count())
    return {-1, -1};
  return {infos->First()->Page()->PageIndex(), infos->Last()->Page()->PageIndex()};
}

// Regression: the header opened on the document's last page, and the
// window jumped there, whatever page the caret was on.
TEST(HeaderFooterEditTest, TheHeaderButtonOpensTheCaretsPageHeaderWhereTheWindowIs) {
  EnsureApplication();
  for (const int32_t page : {1, 3, 5}) {
    SCOPED_TRACE("caret on page index " + std::to_string(page));
    TdxRichEditControl control;
    control.resize(700, 500);
    control.SetActiveViewType(TdxRichEditViewType::PrintLayout);
    LoadRtf(control, HeadedPagesRtf());
    ShowLaidOut(control);
    SelectRange(control, 4 * page + 1, 4 * page + 1);
    control.InnerControlObject()->EnsureCaretVisible(false);
    QTest::qWait(50);
    ASSERT_LE(ShownPages(control).first, page);
    ASSERT_GE(ShownPages(control).second, page);

    control.InnerControlObject()->CreateCommand(TdxRichEditCommandId::EditPageHeader)->Execute();
    QTest::qWait(100);
    TdxDocumentModel* model = control.DocumentModel();
    ASSERT_TRUE(model->ActivePieceTable()->IsHeaderFooter());
    TdxRichEditView* view = control.InnerControlObject()->ActiveView();
    EXPECT_EQ(static_cast<TdxPageBasedRichEditView*>(view)->CurrentPageIndex(), page)
        << "the caret is in the header of its page";
    const std::pair<int32_t, int32_t> shown = ShownPages(control);
    EXPECT_LE(shown.first, page) << "the window stays on the caret's page";
    EXPECT_GE(shown.second, page);
  }
}

} // namespace
} // namespace zendrel::test
