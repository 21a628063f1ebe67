// Delete, Backspace and their word forms on a real inner control: what each
// key deletes in plain text, and the rules at numbering, indents, fields,
// table cells and the whole document; the delete-selection step closes its
// model update also when the deletion raises.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/commands/Commands.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/numbering/NumberingList.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "platform/core/CoreExceptions.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

using test::CommandTableRow;
using test::HeadlessControl;

// Runs the deletion commands against a headless control and compares the resulting text, selection
// and undo history with expected values. Plain-text cases are rows of a table, each holding a
// factory that builds its command once the table runner has a control. The other cases use a
// fixture that fills the model from a text notation, where "|" ends a paragraph, applies an
// optional set-up and clears the history, so that later counts cover the tested command alone. A
// test then selects, runs a command and checks; commands run in a row act on the selection the
// previous one left.
template <class T>
std::function<std::unique_ptr<TdxRichEditCommand>(IdxRichEditControl*)> DeleteTestMake() {
  // Captures nothing and builds the command only when called, so a row can be written down before
  // its control exists.
  return [](IdxRichEditControl* AControl) { return std::make_unique<T>(AControl); };
}

// Selections are half-open ranges of positions. In "one  two three" the spaces are 3, 4 and 8:
// Ctrl+Delete at 1 removes 1 to 3 and keeps both spaces, while at 3 it removes 3 to 8, leaving
// "one" and " three". The last number of a row is 1 where the text changes and 0 where it stays.
TEST(DeleteCommandsTest, KeysInPlainText) {
  // "ab|cd": a0 b1 mark2 c3 d4, final mark 5.
  const CommandTableRow rows[] = {
      {"Delete joins at a paragraph end", u"ab|cd", 2, 2, DeleteTestMake<TdxDeleteCommand>(),
       nullptr, "VEc", u"abcd", 2, 2, 1},
      {"Delete removes the selection", u"abcd", 1, 3, DeleteTestMake<TdxDeleteCommand>(), nullptr,
       "VEc", u"ad", 1, 1, 1},
      {"Delete at the document end deletes nothing", u"ab", 2, 2,
       DeleteTestMake<TdxDeleteCommand>(), nullptr, "VEc", u"ab", 2, 2, 0},
      {"Select All and Delete leaves one empty paragraph", u"ab|cd", 0, 6,
       DeleteTestMake<TdxDeleteCommand>(), nullptr, "VEc", u"", 0, 0, 1},
      {"Backspace joins at a paragraph start", u"ab|cd", 3, 3,
       DeleteTestMake<TdxBackSpaceKeyCommand>(), nullptr, "VEc", u"abcd", 2, 2, 1},
      {"Backspace deletes the character before", u"abc", 2, 2,
       DeleteTestMake<TdxBackSpaceKeyCommand>(), nullptr, "VEc", u"ac", 1, 1, 1},
      {"Backspace at the document start deletes nothing", u"ab", 0, 0,
       DeleteTestMake<TdxBackSpaceKeyCommand>(), nullptr, "VEc", u"ab", 0, 0, 0},
      {"Backspace removes a backward selection", u"abcd", 3, 1,
       DeleteTestMake<TdxBackSpaceKeyCommand>(), nullptr, "VEc", u"ad", 1, 1, 1},
      {"Ctrl+Delete inside a word keeps the spaces after it", u"one  two three", 1, 1,
       DeleteTestMake<TdxDeleteWordCommand>(), nullptr, "VEc", u"o  two three", 1, 1, 1},
      {"Ctrl+Delete after a word takes the spaces and the next word", u"one  two three", 3, 3,
       DeleteTestMake<TdxDeleteWordCommand>(), nullptr, "VEc", u"one three", 3, 3, 1},
      {"Ctrl+Backspace deletes the word before", u"one two", 7, 7,
       DeleteTestMake<TdxDeleteWordBackCommand>(), nullptr, "VEc", u"one ", 4, 4, 1},
      {"Ctrl+Backspace inside a word deletes its start", u"one two", 6, 6,
       DeleteTestMake<TdxDeleteWordBackCommand>(), nullptr, "VEc", u"one o", 4, 4, 1},
      {"the insertions' step keeps a selected paragraph mark", u"ab|cd", 0, 3,
       DeleteTestMake<TdxDeleteSelectionKeepLastParagraphCommand>(), nullptr, "VEc", u"|cd", 0, 0,
       1},
      {"the insertions' step is disabled without a selection", u"ab", 1, 1,
       DeleteTestMake<TdxDeleteSelectionKeepLastParagraphCommand>(), nullptr, "Vec", u"ab", 1, 1,
       0},
  };
  for (const CommandTableRow& row : rows)
    test::RunCommandTableRow(row);
}

// A control over paragraphs in the text notation; changes to the fixture
// run inside a model update, away from the layout worker.
struct DeleteCommandsFixture {
  // The set-up runs after the text is in place, so it can reach paragraphs by index. An empty
  // ASetUp is skipped, because calling an empty std::function throws.
  explicit DeleteCommandsFixture(const std::u16string& AText,
                                 const std::function<void(DeleteCommandsFixture&)>& ASetUp = {}) {
    Model()->BeginUpdate();
    test::FillCommandTableFixture(Model(), AText);
    if (ASetUp)
      ASetUp(*this);
    Model()->EndUpdate();
    // Cleared after the update has closed, so that filling the text and the set-up do not count as
    // steps when a test reads the history.
    Model()->History()->Clear();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  TdxParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<TdxParagraph*>(Main()->Paragraphs()->GetItem(AIndex));
  }
  // The ends are set one after the other and may be given in either order. Select(1, 3) on "abcd"
  // covers "bc"; equal values make a bare caret.
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
  }
  // Builds a new command for each call, as each key press does, so a second Run works from the
  // selection and text the first one left.
  template <class T>
  void Run() {
    T command(&Control.Owner);
    command.Execute();
  }
  std::u16string Text() const { return test::CommandTableText(Model()); }
  // The abstract list has to be added first, because the numbering list refers to it by index,
  // here the last one. The index returned is that of the new numbering list, ready for
  // SetNumberingListIndex.
  int32_t NumberedList() {
    Model()->AddAbstractNumberingListUsingHistory(
        std::make_unique<TdxAbstractNumberingList>(Model()));
    Model()->AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(
        Model(), Model()->AbstractNumberingLists()->Count() - 1));
    return Model()->NumberingLists()->Count() - 1;
  }

  // Being a member, it is fully built before the constructor's body runs, which is why that body
  // can already use Model().
  HeadlessControl Control;
};

TEST(DeleteCommandsTest, BackspaceAtANumberedParagraphRemovesTheNumberingThenJoins) {
  DeleteCommandsFixture f(u"ab|cd", [](DeleteCommandsFixture& AFixture) {
    AFixture.Paragraph(1)->SetNumberingListIndex(AFixture.NumberedList());
    AFixture.Paragraph(1)->SetListLevelIndex(0);
  });
  ASSERT_TRUE(f.Paragraph(1)->IsInList());
  f.Select(3, 3);
  // With the caret at 3, the start of "cd", the first press takes only the numbering. The caret is
  // not set again, so the second press also shows that it stayed at 3: it removes the mark at 2
  // and leaves the caret there.
  f.Run<TdxBackSpaceKeyCommand>();
  EXPECT_FALSE(f.Paragraph(1)->IsInList());
  EXPECT_EQ(f.Text(), u"ab|cd");
  f.Run<TdxBackSpaceKeyCommand>();
  EXPECT_EQ(f.Text(), u"abcd");
  EXPECT_EQ(f.Model()->Selection()->Start(), 2);
}

TEST(DeleteCommandsTest, BackspaceAtAnIndentedParagraphStepsTheIndentBack) {
  DeleteCommandsFixture f(
      u"ab|cd", [](DeleteCommandsFixture& AFixture) { AFixture.Paragraph(1)->SetLeftIndent(720); });
  f.Select(3, 3);
  f.Run<TdxBackSpaceKeyCommand>();
  EXPECT_EQ(f.Text(), u"ab|cd");
  EXPECT_EQ(f.Paragraph(1)->LeftIndent(), 0);
  // Exactly one step: the press changed the indent from 720 to 0 and did nothing else that would
  // need undoing.
  EXPECT_EQ(f.Model()->History()->Count(), 1);
}

TEST(DeleteCommandsTest, BackspaceNeverCrossesACellBoundary) {
  // A 1 x 2 table of empty cells (paragraphs 0 and 1) before "x".
  DeleteCommandsFixture f(
      u"x", [](DeleteCommandsFixture& AFixture) { AFixture.Main()->InsertTable(0, 1, 2); });
  ASSERT_EQ(f.Text(), u"||x");
  ASSERT_NE(f.Main()->TableCellsManager()->GetCellByParagraphIndex(1), nullptr);
  // Position 1 is the start of the second cell and 2 the start of "x" after the table. In both
  // places the character before the caret is a cell's closing mark, which a plain join would
  // remove.
  for (const int32_t caret : {1, 2}) {
    SCOPED_TRACE(caret);
    f.Select(caret, caret);
    f.Run<TdxBackSpaceKeyCommand>();
    EXPECT_EQ(f.Text(), u"||x");
    EXPECT_EQ(f.Model()->Selection()->Start(), caret);
  }
}

TEST(DeleteCommandsTest, AFieldBesideTheCaretIsSelectedFirstAndDeletedNext) {
  // "a{b}c d" with code "b" and result "c": a0, code start 1, b2, code end
  // 3, c4, result end 5, space 6, d7.
  auto setUp = [](DeleteCommandsFixture& AFixture) {
    AFixture.Main()->CreateFieldWithResult(1, 2, 1, false);
  };
  // Each pass builds its own fixture, because the second press of a pass deletes the field.
  for (const bool backspace : {true, false}) {
    SCOPED_TRACE(backspace ? "Backspace after the field" : "Delete before the field");
    DeleteCommandsFixture f(u"abc d", setUp);
    // Five characters of text and the three field marks put the final paragraph mark at 8. The
    // caret positions below depend on this layout.
    ASSERT_EQ(f.Main()->DocumentEndLogPosition(), 8);
    const std::u16string withField = f.Text();
    const int32_t caret = backspace ? 6 : 1;
    f.Select(caret, caret);
    auto press = [&] {
      if (backspace)
        f.Run<TdxBackSpaceKeyCommand>();
      else
        f.Run<TdxDeleteCommand>();
    };
    press();
    EXPECT_EQ(f.Text(), withField);
    // The normalized ends are compared, so the test holds whichever way the command selects the
    // field. The range 1 to 6 takes in the code, the result and all three marks.
    EXPECT_EQ(f.Model()->Selection()->NormalizedStart(), 1);
    EXPECT_EQ(f.Model()->Selection()->NormalizedEnd(), 6);
    press();
    EXPECT_EQ(f.Text(), u"a d");
    EXPECT_EQ(f.Model()->Selection()->Start(), 1);
  }
}

TEST(DeleteCommandsTest, DeletingEverythingLeavesOnePlainParagraph) {
  DeleteCommandsFixture f(u"ab|cd", [](DeleteCommandsFixture& AFixture) {
    TdxParagraph* last = AFixture.Paragraph(1);
    last->SetNumberingListIndex(AFixture.NumberedList());
    last->SetListLevelIndex(0);
    last->SetLeftIndent(360);
    last->SetOwnTabs(TdxTabFormattingInfo({TdxTabInfo(1440)}));
  });
  // One past the final mark's position, so the mark itself is selected: here 0 to 6, with the mark
  // at 5. The paragraph that must remain is therefore checked for leftovers of the last one's
  // numbering, indent and tabs.
  f.Select(0, f.Main()->DocumentEndLogPosition() + 1);
  f.Run<TdxDeleteCommand>();
  EXPECT_EQ(f.Text(), u"");
  ASSERT_EQ(f.Main()->Paragraphs()->Count(), 1);
  TdxParagraph* only = f.Paragraph(0);
  EXPECT_FALSE(only->IsInList());
  EXPECT_EQ(only->LeftIndent(), 0);
  EXPECT_EQ(only->GetOwnTabs()->Count(), 0);
  EXPECT_EQ(only->ParagraphStyleIndex(), 0);
}

// Regression: a deletion that raised left the model inside the update the
// delete-selection step opened, so nothing was laid out again.
TEST(DeleteCommandsTest, TheDeleteSelectionStepClosesItsUpdateWhenTheDeletionRaises) {
  class TRaisingDelete : public TdxDeleteSelectionKeepLastParagraphCommand {
  public:
    using TdxDeleteSelectionKeepLastParagraphCommand::TdxDeleteSelectionKeepLastParagraphCommand;

  protected:
    // Raises from inside the step's own Execute, at the point where it would delete, so the update
    // it has opened is still open when the exception starts.
    void DeleteRange(int32_t, int32_t, bool) override { throw EInvalidOperation(u"raised"); }
  };
  DeleteCommandsFixture f(u"abcd");
  f.Select(1, 3);
  TRaisingDelete command(&f.Control.Owner);
  // The exception must still reach the caller: the step has to close its update without swallowing
  // the error.
  EXPECT_THROW(command.Execute(), EInvalidOperation);
  EXPECT_FALSE(f.Model()->IsUpdateLocked());
  EXPECT_EQ(f.Text(), u"abcd");
}

} // namespace
} // namespace zendrel
