// Enter, Tab, Shift+Tab, Insert and the ruler's tab-stop commands on a real
// inner control: hyperlinks under the caret, walking table cells (a new row
// after the last), indenting at a paragraph start, overtype's state, and
// tab stops added, removed and cleared.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/EventArgs.h"
#include "engine/commands/Commands.h"
#include "engine/fields/Field.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/tables/Table.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

using test::HeadlessControl;

// A control over paragraphs in the text notation, laid out; changes to the
// fixture run inside a model update, away from the layout worker.
struct KeyCommandsFixture {
  explicit KeyCommandsFixture(const std::u16string& AText,
                              const std::function<void(KeyCommandsFixture&)>& ASetUp = {}) {
    Model()->BeginUpdate();
    test::FillCommandTableFixture(Model(), AText);
    if (ASetUp)
      ASetUp(*this);
    Model()->EndUpdate();
    Model()->History()->Clear();
    Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  TdxParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<TdxParagraph*>(Main()->Paragraphs()->GetItem(AIndex));
  }
  TdxTableCell* Cell(int32_t ARow, int32_t ACell) const {
    return Table->Rows().GetItem(ARow)->Cells().GetItem(ACell);
  }
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
    Model()->Selection()->SetStartCell(std::min(AStart, AEnd));
  }
  // The caret in the cell, as a click leaves it.
  void CaretIn(int32_t ARow, int32_t ACell) {
    const int32_t position = Paragraph(Cell(ARow, ACell)->StartParagraphIndex())->LogPosition();
    Select(position, position);
  }
  // The selected block as "row:first-last" of its first interval.
  std::string SelectedCell() const {
    auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(Model()->Selection()->SelectedCells());
    if (!cells || !cells->IsNotEmpty())
      return "none";
    const TdxSelectedCellsIntervalInRow* interval = cells->First();
    return std::to_string(interval->Row()->IndexInTable()) + ":" +
           std::to_string(interval->NormalizedStartCellIndex()) + "-" +
           std::to_string(interval->NormalizedEndCellIndex());
  }
  template <class T>
  void Run() {
    T command(Rich());
    command.SetCommandSourceType(TdxCommandSourceType::Keyboard);
    command.Execute();
  }
  std::u16string Text() const { return test::CommandTableText(Model()); }
  int32_t Anchor() const {
    return Control.Control->ActiveView()->CaretPosition()->TableCellTopAnchorIndex();
  }

  HeadlessControl Control;
  TdxTable* Table = nullptr;
};

TEST(KeyCommandsTest, EnterOpensTheHyperlinkWhoseTextFollowsTheCaret) {
  // "a{code}link b": code start 1, code 2..5, code end 6, result 7..10,
  // result end 11.
  auto setUp = [](KeyCommandsFixture& AFixture) {
    // Shown as its result, as a loaded hyperlink is.
    AFixture.Main()->CreateFieldWithResult(1, 5, 4, false)->SetIsCodeView(false);
    auto info = std::make_unique<TdxHyperlinkInfo>();
    info->SetNavigateUri(u"http://127.0.0.1/");
    AFixture.Main()->InsertHyperlinkInfo(AFixture.Main()->Fields()->Count() - 1, std::move(info));
  };
  struct TCase {
    const char* Name;
    int32_t Caret;
    bool Opens;
  };
  const TCase cases[] = {
      {"inside the result", 8, true},
      {"before the field", 1, false},
      // The mark ending the result is hidden: the caret on it stands before
      // the text after the link.
      {"on the mark after the result", 11, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    KeyCommandsFixture f(u"acodelink b", setUp);
    int clicks = 0;
    f.Control.Control->HyperlinkClick().Add([&](void*, TdxRichEditHyperlinkClickEventArgs& AArgs) {
      ++clicks;
      AArgs.SetHandled(true);
    });
    const std::u16string before = f.Text();
    f.Select(c.Caret, c.Caret);
    f.Run<TdxEnterKeyCommand>();
    EXPECT_EQ(clicks, c.Opens ? 1 : 0);
    EXPECT_EQ(f.Main()->Paragraphs()->Count(), c.Opens ? 1 : 2);
    if (c.Opens) {
      EXPECT_EQ(f.Text(), before);
    }
  }
}

TEST(KeyCommandsTest, TabWalksTheCellsAndAppendsARowAfterTheLast) {
  KeyCommandsFixture f(u"x", [](KeyCommandsFixture& AFixture) {
    AFixture.Table = AFixture.Main()->InsertTable(0, 2, 2);
  });
  f.CaretIn(0, 0);
  f.Run<TdxTabKeyCommand>();
  EXPECT_EQ(f.SelectedCell(), "0:1-1");
  // From the last cell of a row to the next row's first: the cell's
  // selection refreshes the caret's cell anchor.
  f.Run<TdxTabKeyCommand>();
  EXPECT_EQ(f.SelectedCell(), "1:0-0");
  EXPECT_EQ(f.Anchor(), 1);
  f.Run<TdxTabKeyCommand>();
  EXPECT_EQ(f.SelectedCell(), "1:1-1");
  EXPECT_EQ(f.Model()->History()->Count(), 0);
  // Tab in the last cell appends a row, selected, in one undo step.
  f.Run<TdxTabKeyCommand>();
  ASSERT_EQ(f.Table->Rows().Count(), 3);
  // The new row's two empty cells, 4 and 5.
  EXPECT_EQ(f.Model()->Selection()->NormalizedStart(), 4);
  EXPECT_EQ(f.Model()->Selection()->NormalizedEnd(), 6);
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  f.Control.Control->Undo();
  EXPECT_EQ(f.Table->Rows().Count(), 2);
}

// Tab from the last cell of a row that starts a vertical merge goes by the
// row the caret's cell anchor names. A negative anchor (Shift+Tab stepped
// back past the first row) names the caret's own row while it is within the
// laid-out table's anchors, and the table's last row beyond them.
TEST(KeyCommandsTest, TabFromAMergedLastCellFollowsANegativeAnchor) {
  struct TCase {
    const char* Name;
    int32_t Anchor;
    // The row count after Tab: a row appended after the table's end cell.
    int32_t Rows;
    // The cell Tab selects; the appended row's selection is its own.
    const char* Selected;
  };
  const TCase cases[] = {
      {"one step back stays in the caret's row", -1, 3, "1:0-0"},
      {"past the anchors stands for the last row", -10, 4, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    KeyCommandsFixture f(u"x", [](KeyCommandsFixture& AFixture) {
      AFixture.Table = AFixture.Main()->InsertTable(0, 3, 2);
      AFixture.Cell(0, 1)->SetVerticalMerging(TdxMergingState::Restart);
      AFixture.Cell(1, 1)->SetVerticalMerging(TdxMergingState::Continue);
      AFixture.Cell(2, 1)->SetVerticalMerging(TdxMergingState::Continue);
    });
    f.CaretIn(0, 1);
    f.Control.Control->ActiveView()->CaretPosition()->SetTableCellTopAnchorIndex(c.Anchor);
    f.Run<TdxTabKeyCommand>();
    EXPECT_EQ(f.Table->Rows().Count(), c.Rows);
    if (c.Selected)
      EXPECT_EQ(f.SelectedCell(), c.Selected);
  }
}

TEST(KeyCommandsTest, ShiftTabStepsBackAndDoesNothingInTheFirstCell) {
  KeyCommandsFixture f(u"x", [](KeyCommandsFixture& AFixture) {
    AFixture.Table = AFixture.Main()->InsertTable(0, 2, 2);
  });
  f.CaretIn(1, 0);
  f.Control.Control->ActiveView()->CaretPosition()->SetTableCellTopAnchorIndex(1);
  f.Run<TdxShiftTabKeyCommand>();
  EXPECT_EQ(f.SelectedCell(), "0:1-1");
  EXPECT_EQ(f.Anchor(), 0);
  f.CaretIn(0, 0);
  const int32_t start = f.Model()->Selection()->Start();
  f.Run<TdxShiftTabKeyCommand>();
  EXPECT_EQ(f.Model()->Selection()->Start(), start);
  EXPECT_EQ(f.Model()->Selection()->Length(), 0);
  EXPECT_EQ(f.Table->Rows().Count(), 2);
  EXPECT_EQ(f.Text(), u"||||x");
}

TEST(KeyCommandsTest, TabAtAParagraphStartIndentsOrInsertsATab) {
  struct TCase {
    const char* Name;
    std::u16string Text;
    bool OwnTabs;
    std::u16string After;
    // The indent step at a paragraph start indents the first line.
    int32_t FirstLineIndent;
  };
  const TCase cases[] = {
      {"a paragraph without own stops is indented", u"ab", false, u"ab", 720},
      {"own stops take a tab character", u"ab", true, u"\tab", 0},
      {"an empty paragraph takes a tab character", u"", false, u"\t", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    KeyCommandsFixture f(c.Text, [&](KeyCommandsFixture& AFixture) {
      if (c.OwnTabs)
        AFixture.Paragraph(0)->SetOwnTabs(TdxTabFormattingInfo({TdxTabInfo(2000)}));
    });
    f.Select(0, 0);
    f.Run<TdxTabKeyCommand>();
    EXPECT_EQ(f.Text(), c.After);
    EXPECT_EQ(f.Paragraph(0)->FirstLineIndent(), c.FirstLineIndent);
    EXPECT_EQ(f.Model()->History()->Count(), 1);
  }
}

// A selection is indented when it picks lines: it reaches the end of its
// row, or runs over more than one row of the paragraph (a line break keeps
// both rows in one paragraph). A word inside a row is replaced by a tab.
TEST(KeyCommandsTest, TabOverASelectionIndentsWholeLinesOnly) {
  struct TCase {
    const char* Name;
    int32_t Start;
    int32_t End;
    std::u16string After;
    bool Indented;
  };
  const TCase cases[] = {
      {"a selection up to its row's end", 0, 2, u"ab\vcd", true},
      {"a selection over two rows of one paragraph", 0, 4, u"ab\vcd", true},
      {"a selection inside a row", 0, 1, u"\tb\vcd", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    KeyCommandsFixture f(u"ab\vcd");
    f.Select(c.Start, c.End);
    f.Run<TdxTabKeyCommand>();
    EXPECT_EQ(f.Text(), c.After);
    EXPECT_EQ(f.Paragraph(0)->LeftIndent() != 0 || f.Paragraph(0)->FirstLineIndent() != 0,
              c.Indented);
  }
}

TEST(KeyCommandsTest, InsertFollowsOvertypeAndItsOption) {
  KeyCommandsFixture f(u"ab");
  TdxToggleOvertypeCommand command(f.Rich());
  std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
  command.UpdateUIState(state.get());
  EXPECT_EQ(test::CommandTableState(state.get()), "VEc");
  command.Execute();
  EXPECT_TRUE(f.Control.Control->Overtype());
  command.UpdateUIState(state.get());
  EXPECT_EQ(test::CommandTableState(state.get()), "VEC");
  f.Model()->BehaviorOptions()->SetOvertypeAllowed(false);
  command.UpdateUIState(state.get());
  EXPECT_FALSE(state->Enabled());
  command.Execute();
  EXPECT_TRUE(f.Control.Control->Overtype());
}

TEST(KeyCommandsTest, TabStopsAreAddedRemovedAndClearedAgainstTheStyle) {
  KeyCommandsFixture f(u"ab|cd", [](KeyCommandsFixture& AFixture) {
    TdxDocumentModel* model = AFixture.Model();
    auto style = std::make_unique<TdxParagraphStyle>(model, nullptr, u"Tabbed");
    TdxParagraphStyle* tabbed = style.get();
    model->ParagraphStyles()->Add(std::move(style));
    tabbed->Tabs()->SetTabs(TdxTabFormattingInfo({TdxTabInfo(1440)}));
    AFixture.Paragraph(1)->SetParagraphStyleIndex(model->ParagraphStyles()->IndexOf(tabbed));
  });
  f.Select(1, 4);
  TdxInsertTabToParagraphCommand(f.Rich(), TdxTabInfo(720)).Execute();
  EXPECT_EQ(f.Paragraph(0)->GetOwnTabs()->Count(), 1);
  EXPECT_EQ(f.Paragraph(1)->GetOwnTabs()->Count(), 1);
  EXPECT_EQ(f.Model()->History()->Count(), 1);

  f.Model()->BeginUpdate();
  TdxDeleteTabAtParagraphCommand(f.Rich(), TdxTabInfo(720)).Execute();
  TdxDeleteTabAtParagraphCommand(f.Rich(), TdxTabInfo(1440)).Execute();
  f.Model()->EndUpdate();
  EXPECT_EQ(f.Paragraph(0)->GetOwnTabs()->Count(), 0);
  // The style's stop is switched off by a cleared stop of the paragraph.
  std::unique_ptr<TdxTabFormattingInfo> own = f.Paragraph(1)->GetOwnTabs();
  ASSERT_EQ(own->Count(), 1);
  EXPECT_EQ(own->GetItem(0).Position(), 1440);
  EXPECT_TRUE(own->GetItem(0).Deleted());
  EXPECT_EQ(f.Paragraph(1)->GetTabs()->Count(), 0);
}

} // namespace
} // namespace zendrel
