// The insertion commands on a real inner control: typed text replacing the
// selection with the formatting it began with, overtype, Enter (next styles
// and tables at the document start), line breaks, special characters, tabs
// and symbols, each one undo step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/commands/Commands.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/DisplayOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

using test::CommandTableRow;
using test::HeadlessControl;

// The factory builds nothing yet: the rows that hold it are set up before there is any control, so
// the command is created only when the factory is called with one.
template <class T>
std::function<std::unique_ptr<TdxRichEditCommand>(IdxRichEditControl*)> InsertTestMake() {
  return [](IdxRichEditControl* AControl) { return std::make_unique<T>(AControl); };
}

std::function<std::unique_ptr<TdxRichEditCommand>(IdxRichEditControl*)>
InsertTestText(const String& AText, bool AOvertype = false) {
  // Both parameters are copied into the lambda. AText is a reference, often to a temporary such as
  // u"xy", and the returned function is called after that temporary is gone.
  return [AText, AOvertype](IdxRichEditControl* AControl) -> std::unique_ptr<TdxRichEditCommand> {
    // Both branches convert to a pointer to the insert command, so SetText is reached the same way
    // for typing and overtype. The lambda's declared return type then allows the second
    // conversion, to TdxRichEditCommand.
    std::unique_ptr<TdxInsertTextCommand> command =
        AOvertype ? std::make_unique<TdxOvertypeTextCommand>(AControl)
                  : std::make_unique<TdxInsertTextCommand>(AControl);
    command->SetText(AText);
    return command;
  };
}

TEST(InsertCommandsTest, TextAndCharactersReplaceTheSelection) {
  // A row gives the starting text, the selection's start and end, the expected state and text, the
  // selection afterwards and the number of undo steps. A paragraph mark, written |, takes one
  // position: in "ab|cd" the selection 0 to 3 covers a, b and the mark, yet typing x leaves
  // "x|cd". In the state a capital E means enabled, so the empty text gives "Vec" and no undo
  // step.
  const CommandTableRow rows[] = {
      {"typing at the caret", u"ab", 1, 1, InsertTestText(u"xy"), nullptr, "VEc", u"axyb", 3, 3, 1},
      {"typing replaces the selection", u"abcd", 1, 3, InsertTestText(u"x"), nullptr, "VEc", u"axd",
       2, 2, 1},
      {"a selection ending with a paragraph mark keeps the mark", u"ab|cd", 0, 3,
       InsertTestText(u"x"), nullptr, "VEc", u"x|cd", 1, 1, 1},
      {"an empty text is disabled", u"ab", 1, 1, InsertTestText(u""), nullptr, "Vec", u"ab", 1, 1,
       0},
      {"overtype writes over the next characters", u"abcd", 1, 1, InsertTestText(u"xy", true),
       nullptr, "VEc", u"axyd", 3, 3, 1},
      // Regression: a selection holding the final mark ends past the text,
      // and the overwritable length read a run before the first.
      {"overtype over a selection holding the final mark", u"ab", 1, 3, InsertTestText(u"x", true),
       nullptr, "VEc", u"ax", 2, 2, 1},
      {"overtype at a paragraph end deletes no mark", u"ab|cd", 2, 2, InsertTestText(u"xy", true),
       nullptr, "VEc", u"abxy|cd", 4, 4, 1},
      {"Enter splits the paragraph", u"abcd", 2, 2, InsertTestMake<TdxInsertParagraphCommand>(),
       nullptr, "VEc", u"ab|cd", 3, 3, 1},
      {"Enter replaces the selection", u"abcd", 1, 3, InsertTestMake<TdxInsertParagraphCommand>(),
       nullptr, "VEc", u"a|d", 2, 2, 1},
      {"Shift+Enter breaks the line", u"abcd", 2, 2, InsertTestMake<TdxInsertLineBreakCommand>(),
       nullptr, "VEc", u"ab\vcd", 3, 3, 1},
      {"a tab", u"ab", 1, 1, InsertTestMake<TdxInsertTabCommand>(), nullptr, "VEc", u"a\tb", 2, 2,
       1},
      {"a no-break space", u"ab", 1, 1, InsertTestMake<TdxInsertNonBreakingSpaceCommand>(), nullptr,
       "VEc", u"a\u00A0b", 2, 2, 1},
      {"an en dash", u"ab", 1, 1, InsertTestMake<TdxInsertEnDashCommand>(), nullptr, "VEc",
       u"a\u2013b", 2, 2, 1},
      {"an em dash", u"ab", 1, 1, InsertTestMake<TdxInsertEmDashCommand>(), nullptr, "VEc",
       u"a\u2014b", 2, 2, 1},
      {"the copyright sign", u"ab", 1, 1, InsertTestMake<TdxInsertCopyrightSymbolCommand>(),
       nullptr, "VEc", u"a\u00A9b", 2, 2, 1},
      {"the registered sign", u"ab", 1, 1,
       InsertTestMake<TdxInsertRegisteredTrademarkSymbolCommand>(), nullptr, "VEc", u"a\u00AEb", 2,
       2, 1},
      {"the trademark sign", u"ab", 1, 1, InsertTestMake<TdxInsertTrademarkSymbolCommand>(),
       nullptr, "VEc", u"a\u2122b", 2, 2, 1},
      {"an ellipsis", u"ab", 1, 1, InsertTestMake<TdxInsertEllipsisCommand>(), nullptr, "VEc",
       u"a\u2026b", 2, 2, 1},
  };
  for (const CommandTableRow& row : rows)
    test::RunCommandTableRow(row);
}

// A control over paragraphs in the text notation; changes to the fixture
// run inside a model update, away from the layout worker.
struct InsertCommandsFixture {
  // ASetUp runs after the text is filled in, so it can address paragraphs and runs by index, and
  // before the update ends.
  explicit InsertCommandsFixture(const std::u16string& AText,
                                 const std::function<void(InsertCommandsFixture&)>& ASetUp = {}) {
    Model()->BeginUpdate();
    test::FillCommandTableFixture(Model(), AText);
    // Calling an empty std::function throws, and the default argument is an empty one.
    if (ASetUp)
      ASetUp(*this);
    Model()->EndUpdate();
    // Filling and changing the fixture must not count as undo steps: the tests compare
    // History()->Count() with the steps of their own commands alone.
    Model()->History()->Clear();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  TdxParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<TdxParagraph*>(Main()->Paragraphs()->GetItem(AIndex));
  }
  // Goes through a model position because a run spans several characters, so a character position
  // is not a run index. Look the run up again after an edit, which may split or replace runs.
  TdxTextRunBase* RunAt(int32_t APosition) const {
    return Main()->Runs()->GetItem(
        TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(Main(), APosition)
            .RunIndex());
  }
  // AEnd is exclusive: Select(0, 1) on "abcd" takes only a. Equal values place a caret.
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
  }
  // The whole string goes through one command, so typing "xy" is expected to be one undo step, not
  // two.
  void Type(const String& AText, bool AOvertype = false) {
    std::unique_ptr<TdxRichEditCommand> command = InsertTestText(AText, AOvertype)(Rich());
    command->SetCommandSourceType(TdxCommandSourceType::Keyboard);
    command->Execute();
  }
  std::u16string Text() const { return test::CommandTableText(Model()); }

  // As a member it is constructed before the fixture's constructor body runs, which is why Model()
  // can be used from that body's first line.
  HeadlessControl Control;
};

TEST(InsertCommandsTest, TypedTextTakesTheFormattingTheSelectionBeganWith) {
  InsertCommandsFixture f(u"abcd");
  // Only a becomes bold. The later selection 0 to 3 then mixes bold a with plain b and c, which
  // shows that the first character decides the formatting.
  f.Select(0, 1);
  TdxToggleFontBoldCommand(f.Rich()).Execute();
  // Drops the step made by the bold command, leaving the typing as the only one counted below.
  f.Model()->History()->Clear();
  f.Select(0, 3);
  f.Type(u"xy");
  EXPECT_EQ(f.Text(), u"xyd");
  EXPECT_TRUE(f.RunAt(0)->FontBold());
  // Position 2 is the d that was never selected, so the bold must end with the typed text.
  EXPECT_FALSE(f.RunAt(2)->FontBold());
  EXPECT_EQ(f.Model()->History()->Count(), 1);
}

TEST(InsertCommandsTest, TypingOverOneSelectedPictureInsertsBeforeIt) {
  InsertCommandsFixture f(u"ab", [](InsertCommandsFixture& AFixture) {
    auto image = std::make_unique<TdxOfficeImage>(
        TdxOfficeImageFormat::Png,
        std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 'x'});
    AFixture.Main()->InsertInlinePicture(1, image, 100, 100, false);
  });
  f.Select(1, 2);
  f.Type(u"x");
  // The characters are now a, x, the picture and b, so the end is at 4. Had x replaced the
  // picture, it would be at 3.
  EXPECT_EQ(f.Main()->DocumentEndLogPosition(), 4);
  EXPECT_NE(dynamic_cast<TdxInlinePictureRun*>(f.RunAt(2)), nullptr);
  // The caret stands after x and directly before the picture, which moved from position 1 to 2.
  EXPECT_EQ(f.Model()->Selection()->Start(), 2);
}

TEST(InsertCommandsTest, TextTypedNextToHiddenTextIsVisible) {
  // The untouched "ab" is a single run, so hiding the run at 0 hides both letters and the caret at
  // 1 has hidden text on either side.
  InsertCommandsFixture f(
      u"ab", [](InsertCommandsFixture& AFixture) { AFixture.RunAt(0)->SetHidden(true); });
  f.Model()->FormattingMarkVisibilityOptions()->SetShowHiddenText(false);
  f.Select(1, 1);
  f.Type(u"x");
  EXPECT_EQ(f.Text(), u"axb");
  EXPECT_FALSE(f.RunAt(1)->Hidden());
  EXPECT_TRUE(f.RunAt(0)->Hidden());
}

TEST(InsertCommandsTest, OvertypeStopsAtAField) {
  // "ab" then a field: a0 b1, code start 2, c3, code end 4, d5, result end 6.
  InsertCommandsFixture f(u"abcd", [](InsertCommandsFixture& AFixture) {
    // The range 2 to 3 makes c the code, and the one character after it, d, the result. The three
    // field marks bring the text from 4 to 7 positions.
    AFixture.Main()->CreateFieldWithResult(2, 3, 1, false);
  });
  // Read after the fixture has added the field marks and before typing, so that the difference
  // comes from the overtype alone.
  const int32_t endBefore = f.Main()->DocumentEndLogPosition();
  f.Select(0, 0);
  f.Type(u"xyz", true);
  // Three characters in, only the two before the field out.
  EXPECT_EQ(f.Main()->DocumentEndLogPosition(), endBefore + 1);
  // The field's start mark now follows z directly, so the field was pushed along whole and not
  // written over.
  EXPECT_EQ(f.Text().substr(0, 4), u"xyz\x13");
  EXPECT_EQ(f.Main()->Fields()->Count(), 1);
}

TEST(InsertCommandsTest, EnterAfterAHeadingGivesItsNextStyle) {
  InsertCommandsFixture f(u"Title", [](InsertCommandsFixture& AFixture) {
    TdxDocumentModel* model = AFixture.Model();
    auto heading = std::make_unique<TdxParagraphStyle>(model, nullptr, u"Heading");
    auto body = std::make_unique<TdxParagraphStyle>(model, nullptr, u"Body");
    // The raw pointers are taken first because std::move leaves the unique_ptrs empty once the
    // style collection takes ownership.
    TdxParagraphStyle* bodyStyle = body.get();
    TdxParagraphStyle* headingStyle = heading.get();
    model->ParagraphStyles()->Add(std::move(heading));
    model->ParagraphStyles()->Add(std::move(body));
    headingStyle->SetNextParagraphStyle(bodyStyle);
    AFixture.Paragraph(0)->SetParagraphStyleIndex(model->ParagraphStyles()->IndexOf(headingStyle));
    // An indent set on the heading paragraph itself, so the check for 0 below shows that the new
    // paragraph does not carry it over.
    AFixture.Paragraph(0)->SetLeftIndent(720);
  });
  f.Select(5, 5);
  TdxInsertParagraphCommand(f.Rich()).Execute();
  // The text ends in an empty second paragraph. This is an ASSERT because the checks below read
  // Paragraph(1).
  ASSERT_EQ(f.Text(), u"Title|");
  EXPECT_EQ(f.Paragraph(1)->ParagraphStyle()->StyleName(), u"Body");
  EXPECT_EQ(f.Paragraph(1)->LeftIndent(), 0);
  EXPECT_EQ(f.Paragraph(0)->ParagraphStyle()->StyleName(), u"Heading");
}

TEST(InsertCommandsTest, EnterAtTheStartOfATableOpeningTheDocumentAddsAParagraphAbove) {
  // One row of two cells, each holding one empty paragraph, gives the two marks before x.
  InsertCommandsFixture f(
      u"x", [](InsertCommandsFixture& AFixture) { AFixture.Main()->InsertTable(0, 1, 2); });
  ASSERT_EQ(f.Text(), u"||x");
  f.Select(0, 0);
  TdxInsertParagraphCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Text(), u"|||x");
  TdxTableCellsManager* cells = f.Main()->TableCellsManager();
  // The text alone can't tell the cases apart: splitting the first cell's paragraph would also
  // give "|||x". Paragraph 0 lying outside any cell while paragraph 1 is in one shows that the new
  // paragraph is above the table.
  EXPECT_EQ(cells->GetCellByParagraphIndex(0), nullptr);
  EXPECT_NE(cells->GetCellByParagraphIndex(1), nullptr);
  EXPECT_EQ(f.Model()->Selection()->Start(), 0);
  EXPECT_EQ(f.Model()->History()->Count(), 1);
}

TEST(InsertCommandsTest, ASymbolWithAFontNameGetsThatFont) {
  InsertCommandsFixture f(u"ab");
  f.Select(1, 1);
  TdxInsertSymbolCommand command(f.Rich());
  std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
  // The symbol and its font travel in the UI state, not in the command, so the same state object
  // must be passed to both UpdateUIState and ForceExecute.
  dynamic_cast<IdxInsertSymbolCommandUIState*>(state.get())
      ->SetValue(TdxSymbolProperties(u'\u00A7', u"Symbol Font"));
  command.UpdateUIState(state.get());
  ASSERT_TRUE(state->Enabled());
  command.ForceExecute(state.get());
  EXPECT_EQ(f.Text(), u"a\u00A7b");
  EXPECT_EQ(f.RunAt(1)->FontName(), u"Symbol Font");
  // The font must stay on the inserted symbol and not spread to the a before it.
  EXPECT_NE(f.RunAt(0)->FontName(), u"Symbol Font");
  EXPECT_EQ(f.Model()->Selection()->Start(), 2);
  EXPECT_EQ(f.Model()->Selection()->End(), 2);
  EXPECT_EQ(f.Model()->History()->Count(), 1);
}

// A control without views lays nothing out; typing, Enter and Backspace
// still edit the model, each one undo step, and the caret follows.
TEST(InsertCommandsTest, ACommandFlowWithoutLayoutEditsTheModel) {
  HeadlessControl control(nullptr, false);
  ASSERT_EQ(control.Control->ActiveView(), nullptr);
  TdxDocumentModel* model = control.Control->DocumentModel();
  model->BeginUpdate();
  test::FillCommandTableFixture(model, u"ab");
  model->EndUpdate();
  model->History()->Clear();
  model->Selection()->SetInterval(1, 1);
  // Each key gets its own command, as separate key presses would, which makes two undo steps.
  for (const String& key : {String(u"x"), String(u"y")}) {
    TdxInsertTextCommand command(&control.Owner);
    command.SetText(key);
    command.SetCommandSourceType(TdxCommandSourceType::Keyboard);
    command.Execute();
  }
  // Enter turns "axyb" into "axy|b" with the caret at 4. The first Backspace joins the paragraphs
  // again and the second deletes y, leaving "axb" with the caret at 2.
  TdxEnterKeyCommand(&control.Owner).Execute();
  TdxBackSpaceKeyCommand(&control.Owner).Execute();
  TdxBackSpaceKeyCommand(&control.Owner).Execute();
  EXPECT_EQ(test::CommandTableText(model), u"axb");
  EXPECT_EQ(model->Selection()->Start(), 2);
  // Two typed keys, one Enter and two Backspaces make five steps, none of them merged.
  EXPECT_EQ(model->History()->Count(), 5);
  control.Control->Undo();
  // One undo brings back only the y taken by the last Backspace; the joined paragraph stays
  // joined.
  EXPECT_EQ(test::CommandTableText(model), u"axyb");
}

} // namespace
} // namespace zendrel
