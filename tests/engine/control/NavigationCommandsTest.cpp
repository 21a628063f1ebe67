// The caret moves and selection commands on a real inner control over laid
// out documents (fake fonts: lower-case letters 23 and spaces 11 document
// units wide, about 84 letters a row): each case gives the text, the
// selection before, the command and the selection after.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/commands/Commands.h"
#include "engine/commands/NextCaretPositionCalculators.h"
#include "engine/control/CommandTable.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/layout/Row.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/InputPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

using TId = TdxRichEditCommandId;

struct NavigationFixture {
  explicit NavigationFixture(const std::u16string& AText) {
    test::FillCommandTableFixture(Model(), AText);
    Model()->History()->Clear();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  TdxSelection* Selection() const { return Model()->Selection(); }
  // Changes go inside a model update, as commands make them: the layout
  // worker may be reading the document meanwhile.
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->BeginUpdate();
    Selection()->SetStart(AStart);
    Selection()->SetEnd(AEnd);
    Model()->EndUpdate();
  }
  void Run(TId AId) {
    std::unique_ptr<TdxRichEditCommand> command = Control.Control->CreateCommand(AId);
    ASSERT_TRUE(command);
    command->Execute();
  }
  // "start-end" of the selection.
  std::string Selected() const {
    return std::to_string(Selection()->Start()) + "-" + std::to_string(Selection()->End());
  }
  TdxCaretPosition* Caret() const { return Control.Control->ActiveView()->CaretPosition(); }

  test::HeadlessControl Control;
};

// A paragraph of AWords words of four letters: 18 words fill a row.
std::u16string Words(int32_t AWords) {
  std::u16string result;
  for (int32_t i = 0; i < AWords; ++i)
    result += i + 1 < AWords ? u"abcd " : u"abcd";
  return result;
}

struct TNavigationCase {
  const char* Name;
  std::u16string Text;
  int32_t Start;
  int32_t End;
  TId Command;
  std::string After;
};

TEST(NavigationCommandsTest, MovesAndExtendsByCharacterWordParagraphAndDocument) {
  const TNavigationCase cases[] = {
      {"Left collapses to the start", u"abcdef", 1, 4, TId::PreviousCharacter, "1-1"},
      {"Right collapses to the end", u"abcdef", 4, 1, TId::NextCharacter, "4-4"},
      {"Right moves one", u"abc", 1, 1, TId::NextCharacter, "2-2"},
      {"Right at the end stays", u"abc", 3, 3, TId::NextCharacter, "3-3"},
      {"Shift+Right at the end takes the mark", u"abc", 3, 3, TId::ExtendNextCharacter, "3-4"},
      {"Left at the start stays", u"abc", 0, 0, TId::PreviousCharacter, "0-0"},
      {"Shift+Left extends back", u"abc", 2, 2, TId::ExtendPreviousCharacter, "2-1"},
      // Regression: at the start of a run (here the paragraph's and its
      // mark's) Left and Shift+Left stayed put.
      {"Left at a paragraph's start goes before the mark before", u"abc|def", 4, 4,
       TId::PreviousCharacter, "3-3"},
      {"Left before a paragraph mark", u"abc|def", 3, 3, TId::PreviousCharacter, "2-2"},
      {"Shift+Left at a paragraph's start takes the mark before", u"abc|def", 4, 4,
       TId::ExtendPreviousCharacter, "4-3"},
      {"Ctrl+Right to the next word", u"abc def", 1, 1, TId::NextWord, "4-4"},
      {"Ctrl+Left to the word start", u"abc def", 6, 6, TId::PreviousWord, "4-4"},
      {"Ctrl+Right collapses a selection to its start", u"abc def", 1, 5, TId::NextWord, "1-1"},
      {"Ctrl+Shift+Right extends", u"abc def", 0, 0, TId::ExtendNextWord, "0-4"},
      {"Ctrl+Down to the next paragraph", u"abc|def|gh", 1, 1, TId::NextParagraph, "4-4"},
      {"Ctrl+Down from the last paragraph to its end", u"abc|def", 5, 5, TId::NextParagraph, "7-7"},
      {"Ctrl+Up to the paragraph start", u"abc|def", 5, 5, TId::PreviousParagraph, "4-4"},
      {"Ctrl+Up from a start to the previous one", u"abc|def", 4, 4, TId::PreviousParagraph, "0-0"},
      {"Ctrl+Home", u"abc|def", 5, 5, TId::StartOfDocument, "0-0"},
      {"Ctrl+End", u"abc|def", 1, 1, TId::EndOfDocument, "7-7"},
      {"Ctrl+Shift+End stops before the final mark", u"abc|def", 1, 1, TId::ExtendEndOfDocument,
       "1-7"},
      {"Ctrl+Shift+Home from a paragraph's end takes its mark", u"abc|def", 3, 3,
       TId::ExtendStartOfDocument, "4-0"},
      // Regression: from the document's end the anchor moved past the final
      // mark ("8-0"), unlike Ctrl+Shift+End the other way.
      {"Ctrl+Shift+Home from the end leaves the final mark", u"abcdefg", 7, 7,
       TId::ExtendStartOfDocument, "7-0"},
      {"Shift+Up from the end leaves the final mark", u"abcdefg", 7, 7, TId::ExtendPreviousLine,
       "7-0"},
      {"Select All takes the final mark", u"abc|def", 2, 2, TId::SelectAll, "0-8"},
      {"Deselect All puts the caret at 0", u"abc|def", 2, 6, TId::DeselectAll, "0-0"},
  };
  for (const TNavigationCase& c : cases) {
    NavigationFixture f(c.Text);
    f.Select(c.Start, c.End);
    f.Run(c.Command);
    EXPECT_EQ(f.Selected(), c.After) << c.Name;
  }
}

TEST(NavigationCommandsTest, CharacterWordAndParagraphMovesSkipHiddenText) {
  NavigationFixture f(u"ab cd ef|gh");
  // Bold splits the runs; the middle word then hides.
  f.Select(3, 6);
  f.Run(TId::ToggleFontBold);
  f.Main()->Runs()->GetItem(f.Main()->FindRunInfo(3, 1)->Start().RunIndex())->SetHidden(true);

  // "cd " (3..5) is hidden: one key crosses it and a character that shows.
  f.Select(2, 2);
  f.Run(TId::NextCharacter);
  EXPECT_EQ(f.Selected(), "6-6");
  f.Run(TId::NextCharacter);
  EXPECT_EQ(f.Selected(), "7-7");
  f.Select(6, 6);
  f.Run(TId::PreviousCharacter);
  EXPECT_EQ(f.Selected(), "2-2");

  f.Select(0, 0);
  f.Run(TId::NextWord);
  EXPECT_EQ(f.Selected(), "6-6");
}

// Hidden text that does not show holds neither the caret nor an end of the
// selection: after it hides, or after Delete or Backspace brings the caret
// up to it, an end at its start or inside it moves to where the text shows
// again ("ab cd ef", "cd " 3..5 in a run of its own).
TEST(NavigationCommandsTest, TheCaretAndTheSelectionLeaveTextThatDoesNotShow) {
  struct TCase {
    const char* Name;
    int32_t Start, End;
    bool HideFirst; // "cd " hides before the selection is made
    TId Command;    // run after that; None: "cd " hides instead
    std::string After;
  };
  const TCase cases[] = {
      {"hidden selected text closes the selection after it", 3, 6, false, TId::None, "6-6"},
      {"an end in text that hides moves after it", 0, 4, false, TId::None, "0-6"},
      {"a backward selection keeps its visible end", 4, 0, false, TId::None, "6-0"},
      {"a caret at the start of text that hides moves after it", 3, 3, false, TId::None, "6-6"},
      {"a caret inside text that hides stays in its run", 4, 4, false, TId::None, "4-4"},
      {"Delete up to hidden text leaves the caret after it", 2, 2, true, TId::Delete, "5-5"},
      {"Backspace over hidden text leaves the caret after it", 6, 6, true, TId::BackSpaceKey,
       "5-5"},
  };
  for (const TCase& c : cases) {
    NavigationFixture f(u"ab cd ef");
    f.Select(3, 6);
    f.Run(TId::ToggleFontBold);
    auto hide = [&f] {
      f.Model()->BeginUpdate();
      f.Main()->Runs()->GetItem(f.Main()->FindRunInfo(3, 1)->Start().RunIndex())->SetHidden(true);
      f.Model()->EndUpdate();
    };
    if (c.HideFirst)
      hide();
    f.Select(c.Start, c.End);
    if (c.Command == TId::None)
      hide();
    else
      f.Run(c.Command);
    EXPECT_EQ(f.Selected(), c.After) << c.Name;
  }
}

// Regression: Left stayed put where one run of text ends and the next,
// differently formatted, begins.
TEST(NavigationCommandsTest, LeftCrossesTheBorderOfTwoRuns) {
  NavigationFixture f(u"ab cd ef");
  f.Select(3, 5);
  f.Run(TId::ToggleFontBold);
  for (const int32_t border : {3, 5}) {
    f.Select(border, border);
    f.Run(TId::PreviousCharacter);
    EXPECT_EQ(f.Selected(), std::to_string(border - 1) + "-" + std::to_string(border - 1));
  }
}

TEST(NavigationCommandsTest, LinesKeepTheFirstColumnAndStopAtTheEdges) {
  // Rows: 0..94 and 95..104 of the first paragraph, "ab" (105..107), then
  // two rows of the last paragraph from 108.
  NavigationFixture f(Words(21) + u"|ab|" + Words(21));
  const int32_t start = 50;
  f.Select(start, start);
  f.Run(TId::NextLine);
  EXPECT_EQ(f.Selection()->End(), 104) << "the short second row ends before the column";
  f.Run(TId::NextLine);
  EXPECT_EQ(f.Selection()->End(), 107) << "the short paragraph";
  f.Run(TId::NextLine);
  EXPECT_EQ(f.Selection()->End(), 108 + start) << "the first column again";
  f.Run(TId::PreviousLine);
  EXPECT_EQ(f.Selection()->End(), 107);
  f.Run(TId::PreviousLine);
  f.Run(TId::PreviousLine);
  EXPECT_EQ(f.Selection()->End(), start);

  f.Run(TId::PreviousLine);
  EXPECT_EQ(f.Selected(), "50-50") << "Up on the first row stays";
  const int32_t end = f.Main()->DocumentEndLogPosition();
  f.Select(end - 2, end - 2);
  f.Run(TId::NextLine);
  EXPECT_EQ(f.Selection()->End(), end - 2) << "Down on the last row stays";
  f.Run(TId::ExtendNextLine);
  EXPECT_EQ(f.Selected(), std::to_string(end - 2) + "-" + std::to_string(end + 1))
      << "extending down on the last row goes to the end of the last paragraph";
}

TEST(NavigationCommandsTest, LinesThroughATableKeepTheColumnOfCells) {
  NavigationFixture f(u"before|x|after");
  TdxPieceTable* main = f.Main();
  auto paragraphAt = [&](int32_t AIndex) { return main->Paragraphs()->GetItem(AIndex); };
  f.Model()->BeginUpdate();
  TdxTable* table = main->InsertTable(paragraphAt(1)->LogPosition(), 2, 3, 1440);
  table->ForEachCell([&](TdxTableCell* ACell) {
    main->InsertText(paragraphAt(ACell->StartParagraphIndex())->LogPosition(), u"abc", false);
  });
  f.Model()->EndUpdate();
  auto cellStart = [&](int32_t ARow, int32_t ACell) {
    return paragraphAt(table->Rows()[ARow]->Cells()[ACell]->StartParagraphIndex())->LogPosition();
  };
  auto cellOf = [&](int32_t ALogPosition) {
    return main->TableCellsManager()->GetCellByParagraphIndex(
        main->FindParagraphIndex(ALogPosition));
  };
  f.Select(cellStart(0, 1) + 1, cellStart(0, 1) + 1);
  f.Run(TId::NextLine);
  EXPECT_EQ(f.Selection()->End(), cellStart(1, 1) + 1) << "the cell under the caret";
  f.Run(TId::NextLine);
  EXPECT_EQ(cellOf(f.Selection()->End()), nullptr) << "out of the table below";
  f.Select(cellStart(0, 2) + 2, cellStart(0, 2) + 2);
  f.Run(TId::PreviousLine);
  EXPECT_EQ(f.Selection()->End(), 6) << "the end of the row above";
}

TEST(NavigationCommandsTest, ExtendingUpThroughSelectedCellsTakesTheNextCellAtOnce) {
  NavigationFixture f(u"before|x|after");
  TdxPieceTable* main = f.Main();
  auto paragraphAt = [&](int32_t AIndex) { return main->Paragraphs()->GetItem(AIndex); };
  TdxTable* table = nullptr;
  f.Model()->BeginUpdate();
  table = main->InsertTable(paragraphAt(1)->LogPosition(), 2, 2, 1440);
  table->ForEachCell([&](TdxTableCell* ACell) {
    main->InsertText(paragraphAt(ACell->StartParagraphIndex())->LogPosition(), Words(5), false);
  });
  f.Model()->EndUpdate();
  TdxTableCell* upper = table->Rows()[0]->Cells()[0];
  TdxTableCell* lower = table->Rows()[1]->Cells()[0];
  auto cellOf = [&](int32_t ALogPosition) {
    return main->TableCellsManager()->GetCellByParagraphIndex(
        main->FindParagraphIndex(ALogPosition));
  };
  auto extendUpFrom = [&](int32_t ALogPosition) {
    std::unique_ptr<TdxCaretPosition> caret = f.Caret()->CreateExplicitCaretPosition(ALogPosition);
    caret->SetXLogPosition(-1);
    TdxExtendNextCaretPositionLineUpCalculator calculator(&f.Control.Owner);
    return calculator.CalculateNextPosition(caret.get()).LogPosition();
  };
  // The lower cell's last character: its last row, below another of its own.
  const int32_t last = paragraphAt(lower->EndParagraphIndex())->EndLogPosition() - 1;
  EXPECT_EQ(cellOf(extendUpFrom(last)), lower) << "one cell: its own row above";
  f.Model()->BeginUpdate();
  f.Selection()->ManuallySetTableSelectionStructureAndChangeSelection(upper, lower);
  f.Model()->EndUpdate();
  EXPECT_EQ(cellOf(extendUpFrom(last)), upper) << "several cells: the cell above at once";
}

TEST(NavigationCommandsTest, LineDownEntersNestedTablesUnderTheCaretsColumn) {
  NavigationFixture f(Words(18) + u"|x|after");
  TdxPieceTable* main = f.Main();
  auto paragraphAt = [&](int32_t AIndex) { return main->Paragraphs()->GetItem(AIndex); };
  TdxTable* inner = nullptr;
  f.Model()->BeginUpdate();
  // An outer row of two 2-inch cells; the second holds a row of two 1-inch
  // cells.
  TdxTable* outer = main->InsertTable(paragraphAt(1)->LogPosition(), 1, 2, 2880);
  TdxTableCell* host = outer->Rows()[0]->Cells()[1];
  inner = main->InsertTable(paragraphAt(host->StartParagraphIndex())->LogPosition(), 1, 2, 1440);
  inner->ForEachCell([&](TdxTableCell* ACell) {
    main->InsertText(paragraphAt(ACell->StartParagraphIndex())->LogPosition(), u"ab", false);
  });
  f.Model()->EndUpdate();
  auto cellOf = [&](int32_t ALogPosition) {
    return main->TableCellsManager()->GetCellByParagraphIndex(
        main->FindParagraphIndex(ALogPosition));
  };
  // Words of "abcd " are 103 document units wide: word 3 is over the outer
  // first cell, word 7 over the inner first cell, word 10 over the second.
  const TdxTableCell* expected[] = {outer->Rows()[0]->Cells()[0], inner->Rows()[0]->Cells()[0],
                                    inner->Rows()[0]->Cells()[1]};
  const int32_t words[] = {3, 7, 10};
  for (int32_t i = 0; i < 3; ++i) {
    f.Select(words[i] * 5 + 1, words[i] * 5 + 1);
    f.Run(TId::NextLine);
    EXPECT_EQ(cellOf(f.Selection()->End()), expected[i]) << "word " << words[i];
  }
}

TEST(NavigationCommandsTest, LineUpPassesOverCellsWithoutRowsOnThePage) {
  NavigationFixture f(Words(18) + u"|x|after");
  TdxPieceTable* main = f.Main();
  auto paragraphAt = [&](int32_t AIndex) { return main->Paragraphs()->GetItem(AIndex); };
  TdxTable* table = nullptr;
  f.Model()->BeginUpdate();
  // A row whose first cell runs on to the next page; the second cell ends
  // on the first page, so it has no rows there.
  table = main->InsertTable(paragraphAt(1)->LogPosition(), 1, 2, 2880);
  TdxTableCell* tall = table->Rows()[0]->Cells()[0];
  for (int32_t i = 0; i < 80; ++i)
    main->InsertParagraph(paragraphAt(tall->StartParagraphIndex())->LogPosition(), false);
  f.Model()->EndUpdate();
  TdxTableCell* shortCell = table->Rows()[0]->Cells()[1];
  auto cellOf = [&](int32_t ALogPosition) {
    return main->TableCellsManager()->GetCellByParagraphIndex(
        main->FindParagraphIndex(ALogPosition));
  };
  // "x", below the table on the second page, at X under the short cell:
  // word 7 of the first paragraph.
  const int32_t after = paragraphAt(main->Paragraphs()->Count() - 2)->LogPosition();
  f.Select(7 * 5 + 1, 7 * 5 + 1);
  f.Run(TId::NextLine);
  ASSERT_EQ(cellOf(f.Selection()->End()), shortCell) << "the X is under the short cell";
  const int32_t x = f.Caret()->X();
  f.Select(after, after);
  f.Caret()->SetX(x);
  f.Caret()->SetXLogPosition(after);
  f.Run(TId::PreviousLine);
  EXPECT_EQ(cellOf(f.Selection()->End()), tall) << "the tall cell's last row on this page";
}

TEST(NavigationCommandsTest, HomeAndEndStopBeforeLineBreaksAndParagraphMarks) {
  NavigationFixture f(u"abc\vdef|gh");
  f.Select(1, 1);
  f.Run(TId::EndOfLine);
  EXPECT_EQ(f.Selected(), "3-3") << "before the line break";
  f.Select(5, 5);
  f.Run(TId::EndOfLine);
  EXPECT_EQ(f.Selected(), "7-7") << "before the paragraph mark";
  f.Run(TId::StartOfLine);
  EXPECT_EQ(f.Selected(), "4-4");
  f.Select(5, 5);
  f.Run(TId::ExtendEndOfLine);
  EXPECT_EQ(f.Selected(), "5-8") << "extending takes the mark";

  NavigationFixture wrapped(Words(21));
  wrapped.Select(10, 10);
  wrapped.Run(TId::EndOfLine);
  EXPECT_EQ(wrapped.Selected(), "95-95") << "after the row's last character";
}

// A point right of the row of the caret at ALogPosition, on the view.
TPoint RightOfRow(NavigationFixture& AFixture, int32_t ALogPosition) {
  AFixture.Select(ALogPosition, ALogPosition);
  TdxRichEditView* view = AFixture.Control.Control->ActiveView();
  TdxCaretPosition* caret = AFixture.Caret();
  caret->Invalidate();
  TdxRichEditView::TSuspendFormattingGuard guard(view);
  EXPECT_TRUE(caret->Update(TdxDocumentLayoutDetailsLevel::Row));
  const TRect row = caret->LayoutPosition()->Row()->Bounds();
  return view->CreatePhysicalPoint(caret->PageViewInfo(),
                                   TPoint{row.Right + 30, row.Top + row.Height() / 2});
}

void Click(NavigationFixture& AFixture, const TPoint& APoint) {
  TdxPlaceCaretToPhysicalPointCommand command(&AFixture.Control.Owner);
  command.SetPhysicalPoint(APoint);
  command.Execute();
}

TEST(NavigationCommandsTest, AClickRightOfARowGoesToItsEnd) {
  NavigationFixture breaks(u"abc\vdef|gh");
  Click(breaks, RightOfRow(breaks, 1));
  EXPECT_EQ(breaks.Selected(), "3-3") << "before the line break";
  Click(breaks, RightOfRow(breaks, 5));
  EXPECT_EQ(breaks.Selected(), "7-7") << "before the paragraph mark";

  NavigationFixture wrapped(Words(21));
  Click(wrapped, RightOfRow(wrapped, 10));
  EXPECT_EQ(wrapped.Selected(), "95-95") << "after the row's last character";
  EXPECT_TRUE(wrapped.Selection()->UsePreviousBoxBounds());
}

// Regression: a caret read while formatting was suspended took a finished
// page before its final formatting and kept its characters at the row's
// top-left corner of the page (caret bounds at the page's origin).
TEST(NavigationCommandsTest, TheCaretReadsAPageOnlyAfterItsFinalFormatting) {
  test::HeadlessControl control;
  TdxRichEditView* view = control.Control->ActiveView();
  TdxRichEditView::TSuspendFormattingGuard guard(view);
  TdxDocumentModel* model = control.Control->DocumentModel();
  model->BeginUpdate();
  test::FillCommandTableFixture(model, u"abc|def");
  model->Selection()->SetStart(1);
  model->Selection()->SetEnd(1);
  model->EndUpdate();
  TdxCaretPosition* caret = view->CaretPosition();
  ASSERT_TRUE(caret->Update(TdxDocumentLayoutDetailsLevel::Character));
  const TRect bounds = caret->CalculateCaretBounds();
  const TRect row = caret->LayoutPosition()->Row()->Bounds();
  EXPECT_GE(bounds.Top, row.Top);
  EXPECT_GT(bounds.Left, row.Left);
}

TEST(NavigationCommandsTest, AClickWithoutShiftCollapsesTheSelection) {
  NavigationFixture f(u"abc|def");
  const TPoint point = RightOfRow(f, 5);
  f.Select(0, 2);
  Click(f, point);
  EXPECT_EQ(f.Selected(), "7-7");
}

// Regression: on a page longer than the view, Page Down scrolled into the
// blank below the last row and took the nearest row's character ("4-4").
TEST(NavigationCommandsTest, PageDownOnTheLastScreenGoesToTheDocumentEnd) {
  NavigationFixture f(u"abc|def");
  f.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
  f.Select(1, 1);
  f.Run(TId::NextScreen);
  EXPECT_EQ(f.Selected(), "7-7");
  f.Run(TId::PreviousScreen);
  EXPECT_EQ(f.Selected(), "0-0");
}

// Regression: Page Down on a document the layout worker had not reached
// yet jumped to its end.
TEST(NavigationCommandsTest, PageDownWalksTheDocumentScreenByScreen) {
  std::u16string text;
  for (int32_t i = 0; i < 120; ++i)
    text += Words(30) + u"|";
  NavigationFixture f(text);
  TdxPieceTable* main = f.Main();
  f.Model()->BeginUpdate();
  for (int32_t i = 80; i > 0; i -= 40)
    main->InsertTable(main->Paragraphs()->GetItem(i)->LogPosition(), 2, 3, 1800);
  f.Model()->EndUpdate();
  const int32_t end = main->DocumentEndLogPosition();
  f.Select(0, 0);
  std::string trail;
  int32_t steps = 0;
  for (int32_t before = -1; f.Selection()->End() != before && steps < 200; ++steps) {
    before = f.Selection()->End();
    f.Run(TId::NextScreen);
    trail += std::to_string(f.Selection()->End()) + " ";
    EXPECT_TRUE(f.Selection()->End() > before || f.Selection()->End() == end) << trail;
  }
  EXPECT_EQ(f.Selection()->End(), end) << trail;
  EXPECT_GT(steps, 20) << trail;
}

// Each Extend twin of the list (the key with Shift) is its plain move
// keeping the selection's start: from a caret in the middle of a middle
// page it selects from the caret on, under its class name and with its
// plain move's texts, and its plain move then collapses the selection, as
// it does from the caret.
TEST(NavigationCommandsTest, EachExtendTwinKeepsTheStartWhereItsPlainMoveCollapses) {
  struct TTwin {
    TId Plain;
    TId Extend;
    const char16_t* Class;
  };
  const TTwin twins[] = {
#define ZENDREL_EXTEND_COMMAND(AClass, APlain, AId, APart) {APlain::Id(), TId::AId, u"" #AClass},
#include "engine/commands/NavigationExtendCommands.def"
#undef ZENDREL_EXTEND_COMMAND
  };
  ASSERT_EQ(std::size(twins), 16u);
  std::u16string text;
  for (int32_t i = 0; i < 90; ++i)
    text += Words(30) + u"|";
  NavigationFixture f(text);
  f.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
  // The start of the eleventh word of paragraph 45, in its first row.
  const int32_t caret = f.Main()->Paragraphs()->GetItem(45)->LogPosition() + 50;
  for (const TTwin& twin : twins) {
    const std::string name = std::to_string(static_cast<int>(twin.Extend));
    std::unique_ptr<TdxRichEditCommand> plain = f.Control.Control->CreateCommand(twin.Plain);
    std::unique_ptr<TdxRichEditCommand> extend = f.Control.Control->CreateCommand(twin.Extend);
    ASSERT_TRUE(plain && extend) << name;
    EXPECT_EQ(extend->GetId(), twin.Extend) << name;
    EXPECT_EQ(CommandClassByName(twin.Class).Id, twin.Extend) << name;
    EXPECT_EQ(extend->GetObjectMenuCaption(), plain->GetObjectMenuCaption()) << name;
    EXPECT_EQ(extend->GetObjectDescription(), plain->GetObjectDescription()) << name;

    f.Select(caret, caret);
    f.Run(twin.Extend);
    EXPECT_EQ(f.Selection()->Start(), caret) << name;
    EXPECT_NE(f.Selection()->End(), caret) << name;
    f.Run(twin.Plain);
    EXPECT_EQ(f.Selection()->Start(), f.Selection()->End()) << name;

    f.Select(caret, caret);
    f.Run(twin.Plain);
    EXPECT_EQ(f.Selection()->Start(), f.Selection()->End()) << name;
    EXPECT_NE(f.Selection()->End(), caret) << name;
  }
}

// Regression: the caret's typing formatting outlived a caret move.
TEST(NavigationCommandsTest, MovingTheCaretDropsItsTypingFormatting) {
  NavigationFixture f(u"a  b");
  f.Select(2, 2);
  f.Run(TId::ToggleFontBold);
  ASSERT_TRUE(f.Caret()->GetInputPosition()->CharacterFormatting()->FontBold());
  f.Run(TId::NextCharacter);
  f.Run(TId::PreviousCharacter);
  EXPECT_FALSE(f.Caret()->GetInputPosition()->CharacterFormatting()->FontBold());
}

} // namespace
} // namespace zendrel
