// Range permissions edited under a laid-out control: a permission breaks no
// line, so the pages keep their rows, and the brackets and highlight they
// show afterwards are those a layout made afresh shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/formatting/DocumentProtection.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelChangeActions.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/RangePermissionEdits.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

using test::HeadlessControl;
using A = TdxDocumentModelChangeAction;

constexpr int32_t Paragraphs = 120;
constexpr int32_t LineLength = 60;

class RangePermissionLayoutTest : public ::testing::Test {
protected:
  void SetUp() override {
    TdxPieceTable* main = Main();
    String line;
    for (int32_t i = 0; i < LineLength - 1; ++i)
      line += char16_t(u'a' + i % 26);
    Edit([&] {
      for (int32_t i = 0; i < Paragraphs; ++i) {
        main->InsertText(main->DocumentEndLogPosition(), line, false);
        main->InsertParagraph(main->DocumentEndLogPosition(), false);
      }
    });
    Permit(10, 30, u"ann@example.com");
    Settle();
    ASSERT_GE(Pages()->Count(), 3);
  }

  TdxPieceTable* Main() const { return Control.Model->MainPieceTable(); }
  TdxPageCollection* Pages() const { return Control.Control->ModelDocumentLayout()->Pages(); }
  TdxBackgroundFormatter* Formatter() const { return Control.Control->Formatter(); }
  // The start of paragraph AIndex.
  static int32_t At(int32_t AIndex) { return AIndex * LineLength; }

  template <class F>
  void Edit(F&& AChange) {
    Control.Model->BeginUpdate();
    AChange();
    Control.Model->EndUpdate();
  }
  void Permit(int32_t AStart, int32_t AEnd, const String& AUser) {
    TdxRangePermissionInfo info;
    info.SetUserName(AUser);
    Edit([&] { Main()->ApplyDocumentPermission(AStart, AEnd, &info); });
  }
  // Laid out, and every page final-formatted as a paint of it would.
  void Settle() {
    Formatter()->WaitForPrimaryLayoutComplete();
    for (int32_t i = 0; i < Pages()->Count(); ++i)
      Control.Control->ActiveView()->EnsurePageSecondaryFormattingComplete(Pages()->GetItem(i));
  }
  // Each row that shows a permission: its first character, the x of its
  // brackets and the highlight's pieces.
  std::vector<std::string> Shown() const {
    // The worker may still be final-formatting pages: held still, it reads
    // none of the rows this walk unpacks.
    TdxDocumentUpdateScope hold(Formatter());
    std::vector<std::string> result;
    for (int32_t p = 0; p < Pages()->Count(); ++p) {
      TdxPage* page = Pages()->GetItem(p);
      for (int32_t a = 0; a < page->Areas()->Count(); ++a) {
        TdxColumnCollection* columns = page->Areas()->GetItem(a)->Columns();
        for (int32_t c = 0; c < columns->Count(); ++c) {
          TdxRowCollection* rows = columns->GetItem(c)->Rows();
          for (int32_t r = 0; r < rows->Count(); ++r) {
            TdxRow* row = rows->GetItem(r);
            const TdxVisitableDocumentIntervalBoxCollection* brackets =
                row->InnerRangePermissionBoxes();
            const TdxHighlightAreaCollection* highlight = row->InnerRangePermissionHighlightAreas();
            if ((!brackets || brackets->Count() == 0) && (!highlight || highlight->empty()))
              continue;
            const TdxFormatterPosition first = row->GetFirstFormatterPosition();
            std::string line = "page " + std::to_string(p) + " run " +
                               std::to_string(first.RunIndex) + "+" + std::to_string(first.Offset) +
                               ":";
            for (int32_t b = 0; brackets && b < brackets->Count(); ++b)
              line += " [" + std::to_string((*brackets)[b]->HorizontalPosition());
            line += " highlight " + std::to_string(highlight ? highlight->size() : 0);
            result.push_back(line);
          }
        }
      }
    }
    return result;
  }
  // What a layout made afresh shows.
  std::vector<std::string> ShownAfresh() {
    Edit([&] { Main()->ApplyChangesCore({A::Redraw, A::ResetAllPrimaryLayout}, 0, MaxInt); });
    Settle();
    return Shown();
  }

  HeadlessControl Control;
};

TEST_F(RangePermissionLayoutTest, EditsKeepTheRowsAndShowWhatAFreshLayoutShows) {
  TdxRangePermissionInfo ann;
  ann.SetUserName(u"ann@example.com");
  const int32_t later = At(Paragraphs - 20);
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    // Rows that show a permission after the change, when known (not 0).
    size_t Rows;
  };
  const TCase cases[] = {
      {"a holder on a later page", [&] { Permit(later, later + 30, u"bob@example.com"); }, 2},
      {"a holder over a page break", [&] { Permit(At(10), later, u"carl@example.com"); }, 0},
      {"a range cut out", [&] { Edit([&] { Main()->RemoveDocumentPermission(15, 20, &ann); }); },
       0},
      {"every permission deleted",
       [&] {
         Edit([&] {
           std::vector<TdxRangePermission*> all;
           for (int32_t i = 0; i < Main()->RangePermissions()->Count(); ++i)
             all.push_back(Main()->RangePermissions()->Item(i));
           DeleteRangePermissions(Main(), all);
         });
       },
       0},
      // The history's own replay, not the undo command: the command lays
      // the whole document out again, while these check that what the
      // permission items tell the layout when replayed is enough.
      {"undo", [&] { Edit([&] { Control.Model->History()->Undo(); }); }, 0},
      {"redo", [&] { Edit([&] { Control.Model->History()->Redo(); }); }, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TdxPage*> before;
    for (int32_t i = 0; i < Pages()->Count(); ++i)
      before.push_back(Pages()->GetItem(i));
    c.Change();
    {
      // Held still, the worker cannot lay out what a reset would have
      // dropped.
      TdxDocumentUpdateScope hold(Formatter());
      std::vector<TdxPage*> after;
      for (int32_t i = 0; i < Pages()->Count(); ++i) {
        after.push_back(Pages()->GetItem(i));
        EXPECT_TRUE(Pages()->GetItem(i)->PrimaryFormattingComplete()) << i;
      }
      EXPECT_EQ(after, before);
    }
    Settle();
    const std::vector<std::string> shown = Shown();
    if (c.Rows > 0)
      EXPECT_EQ(shown.size(), c.Rows);
    EXPECT_EQ(shown.empty(), Main()->RangePermissions()->Count() == 0);
    EXPECT_EQ(shown, ShownAfresh());
  }
}

} // namespace
} // namespace zendrel
