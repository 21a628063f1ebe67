// The hyperlink dialog commands on a real inner control, the form answered
// by a form-showing handler: the word at a bare caret is selected first, a
// link at the caret opens the edit form, typed text is inserted and linked
// in one undo step, existing text is linked as it stands, and a link from a
// table cell to after the table splits the table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/commands/Commands.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/tables/Table.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"

namespace zendrel {
namespace {

// Runs a hyperlink command on a headless control and answers the form from a handler instead of a
// window. A test sets Answer and TextToDisplay before executing, then reads what the handler
// recorded. The handler captures this, so the fixture must stay where it was built for as long as
// the control can raise the event.
struct HyperlinkFormFixture {
  explicit HyperlinkFormFixture(const String& AText) {
    if (!AText.empty())
      Edit([&] { Main()->InsertText(0, AText, false); });
    // Drops the undo entry of the starting text, so that a later history count covers only what
    // the test itself does.
    Model()->History()->Clear();
    Control.Owner.Dialogs().OnHyperlinkFormShowing().Add(
        [this](void*, TdxHyperlinkFormShowingEventArgs& AArgs) {
          TdxHyperlinkFormControllerParameters* params = AArgs.ControllerParameters();
          ++Shown;
          Address = params->HyperlinkInfo()->NavigateUri();
          RangeStart = params->RunInfo()->NormalizedStart().LogPosition();
          RangeEnd = params->RunInfo()->NormalizedEnd().LogPosition();
          // One non-empty answer is enough for OK, and then both values are written. An address
          // with an empty display text therefore reaches the command as exactly that, which is how
          // a test asks for the selected text to be kept.
          if (!Answer.empty() || !TextToDisplay.empty()) {
            params->HyperlinkInfo()->SetNavigateUri(Answer);
            params->SetTextToDisplay(TextToDisplay);
            AArgs.SetDialogResult(mrOk);
          }
          // Set on a cancel as well; in that case no dialog result is assigned.
          AArgs.SetHandled(true);
        });
  }
  // Wraps the change in a model update, so that several calls made in it end in a single
  // EndUpdate.
  template <class F>
  void Edit(F&& AChange) {
    Model()->BeginUpdate();
    AChange();
    Model()->EndUpdate();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  // Moves both ends within one update. Equal arguments give a bare caret.
  void Select(int32_t AStart, int32_t AEnd) {
    Edit([&] {
      Model()->Selection()->SetStart(AStart);
      Model()->Selection()->SetEnd(AEnd);
    });
  }
  // Builds a fresh default state on each call, so nothing carries over from an earlier query. The
  // tests read "VEc" as available and "Vec" as disabled.
  std::string State(TdxCommand& ACommand) {
    std::unique_ptr<IdxCommandUIState> state = ACommand.CreateDefaultCommandUIState();
    ACommand.UpdateUIState(state.get());
    return test::CommandTableState(state.get());
  }
  // Takes the range as a start and a length, not as two ends: (4, 3) links "two" in "one two
  // three". The history is cleared afterwards, so undo cannot reach the creation of the link.
  void AddLink(int32_t AStart, int32_t ALength, const String& AAddress) {
    auto info = std::make_unique<TdxHyperlinkInfo>();
    info->SetNavigateUri(AAddress);
    Edit([&] { Main()->CreateHyperlink(AStart, ALength, std::move(info), false); });
    Model()->History()->Clear();
  }
  TdxField* Link(int32_t AIndex = 0) const { return Main()->Fields()->GetItem(AIndex); }
  // The link's result text, as shown.
  String ResultOf(const TdxField* AField) const {
    // The result text lies between two field marks: it starts after the run that ends the code and
    // stops before the run that ends the result. Neither mark is part of the returned string.
    return Main()->GetPlainText(
        TdxDocumentModelPosition::FromRunEnd(Main(), AField->Code().End()),
        TdxDocumentModelPosition::FromRunStart(Main(), AField->Result().End()));
  }
  // Counts log positions between the same two marks as ResultOf, so paragraph marks inside the
  // link count as well.
  int32_t ResultLength(const TdxField* AField) const {
    return TdxDocumentModelPosition::FromRunStart(Main(), AField->Result().End()).LogPosition() -
           TdxDocumentModelPosition::FromRunEnd(Main(), AField->Code().End()).LogPosition();
  }
  // This is the selection's start, so it equals the caret only while the selection is empty.
  int32_t Caret() const { return Model()->Selection()->Start(); }
  String AddressOf(const TdxField* AField) const {
    return Main()->GetHyperlinkInfo(AField)->NavigateUri();
  }

  test::HeadlessControl Control;
  int Shown = 0;
  String Address;
  // The range the form was opened for, in normalized order; -1 means that the handler has not run.
  int32_t RangeStart = -1;
  int32_t RangeEnd = -1;
  // What the form answers; both empty: the user cancels.
  String Answer;
  String TextToDisplay;
};

TEST(HyperlinkCommandsTest, ABareCaretInAWordSelectsTheWordBeforeTheFormOpens) {
  HyperlinkFormFixture f(u"one two three");
  // Position 5 lies between "t" and "w". The word "two" covers 4 to 7, which are the bounds
  // expected both in the form's range and in the selection.
  f.Select(5, 5);
  TdxShowHyperlinkFormCommand command(f.Rich());
  EXPECT_EQ(f.State(command), "VEc");
  command.Execute();
  ASSERT_EQ(f.Shown, 1);
  EXPECT_EQ(f.Address, u"") << "the insert form starts empty";
  EXPECT_EQ(f.RangeStart, 4);
  EXPECT_EQ(f.RangeEnd, 7);
  // The word stays selected even though the form was cancelled.
  EXPECT_EQ(f.Model()->Selection()->NormalizedStart(), 4);
  EXPECT_EQ(f.Model()->Selection()->NormalizedEnd(), 7);
  EXPECT_EQ(f.Main()->Fields()->Count(), 0) << "cancelled";
  // Selecting the word must leave no undo entry of its own.
  EXPECT_EQ(f.Model()->History()->Count(), 0);
}

TEST(HyperlinkCommandsTest, ExistingTextIsLinkedAsItStandsAndTheCaretGoesAfterTheLink) {
  HyperlinkFormFixture f(u"one two three");
  f.Select(4, 7);
  // TextToDisplay stays empty, so the form is accepted with an address alone and "two" has to
  // survive as the link's text.
  f.Answer = u"http://example.org/";
  const std::string before = test::DumpModel(*f.Model());
  TdxCreateHyperlinkContextMenuItemCommand(f.Rich()).Execute();
  ASSERT_EQ(f.Main()->Fields()->Count(), 1);
  EXPECT_EQ(f.ResultOf(f.Link()), u"two");
  EXPECT_EQ(f.AddressOf(f.Link()), u"http://example.org/");
  // The expected caret is past the run that closes the field, not merely behind the last letter of
  // the result.
  EXPECT_EQ(f.Caret(),
            TdxDocumentModelPosition::FromRunEnd(f.Main(), f.Link()->Result().End()).LogPosition());
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  f.Control.Control->Undo();
  EXPECT_EQ(test::DumpModel(*f.Model()), before);
}

TEST(HyperlinkCommandsTest, ATypedDisplayTextIsInsertedAndLinkedInOneUndoStep) {
  HyperlinkFormFixture f(u"see: ");
  // The text is five characters long and ends in a space, so the caret stands at the end with no
  // word around it to select.
  f.Select(5, 5);
  f.Answer = u"mailto:someone@example.org";
  f.TextToDisplay = u"Write";
  const std::string before = test::DumpModel(*f.Model());
  TdxShowHyperlinkFormCommand(f.Rich()).Execute();
  ASSERT_EQ(f.Main()->Fields()->Count(), 1);
  EXPECT_EQ(f.ResultOf(f.Link()), u"Write");
  EXPECT_EQ(f.AddressOf(f.Link()), u"mailto:someone@example.org");
  // Inserting the text and creating the field must form one entry; with two, the single Undo below
  // would leave "Write" behind as plain text.
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  f.Control.Control->Undo();
  EXPECT_EQ(test::DumpModel(*f.Model()), before);
}

TEST(HyperlinkCommandsTest, InsideAHyperlinkTheEditFormRewritesIt) {
  HyperlinkFormFixture f(u"one two three");
  f.AddLink(4, 3, u"http://a/");
  // The field's code occupies log positions too, so the old offset 5 no longer points into "two".
  // The position is taken from the end of the code instead, plus one to stand behind the first
  // letter.
  const int32_t inside =
      TdxDocumentModelPosition::FromRunEnd(f.Main(), f.Link()->Code().End()).LogPosition() + 1;
  f.Select(inside, inside);
  f.Answer = u"http://b/";
  f.TextToDisplay = u"second";
  TdxEditHyperlinkCommand(f.Rich()).Execute();
  ASSERT_EQ(f.Shown, 1);
  EXPECT_EQ(f.Address, u"http://a/") << "the form starts from the link's own";
  ASSERT_EQ(f.Main()->Fields()->Count(), 1);
  EXPECT_EQ(f.AddressOf(f.Link()), u"http://b/");
  EXPECT_EQ(f.ResultOf(f.Link()), u"second");
  // AddLink cleared the history, so this one entry covers the change of both address and text.
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  // A link showing its code shows its result for the form.
  f.Edit([&] { f.Main()->ToggleFieldCodes(f.Link()); });
  ASSERT_TRUE(f.Link()->IsCodeView());
  f.Select(inside, inside);
  // With both answers empty the handler gives no OK. The switch back to the result must therefore
  // come from opening the form, not from accepting it.
  f.Answer.clear();
  f.TextToDisplay.clear();
  TdxEditHyperlinkCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Shown, 2);
  EXPECT_FALSE(f.Link()->IsCodeView());
  EXPECT_EQ(f.AddressOf(f.Link()), u"http://b/") << "cancelled";
}

TEST(HyperlinkCommandsTest, ALinkFromACellToAfterItsTableSplitsTheTable) {
  HyperlinkFormFixture f(u"");
  f.Edit([&] {
    // Two rows of one column put an empty cell paragraph at 0 and another at 1. "ab" moves the
    // second cell to 3, "cd" moves the paragraph after the table to 6, and "tail" then ends at 10.
    // The insertions depend on this order.
    f.Main()->InsertTable(0, 2, 1);
    f.Main()->InsertText(0, u"ab", false);
    f.Main()->InsertText(3, u"cd", false);
    f.Main()->InsertText(6, u"tail", false);
  });
  f.Model()->History()->Clear();
  ASSERT_EQ(f.Main()->Tables()->Count(), 1);
  f.Select(3, 10); // from the second row's "cd" to the end of "tail"
  TdxShowHyperlinkFormCoreCommand form(f.Rich());
  // Leaving the table altogether is allowed, unlike the step from one cell into the next row
  // checked at the end.
  EXPECT_EQ(f.State(form), "VEc");
  f.Answer = u"http://example.org/";
  const std::string before = test::DumpModel(*f.Model());
  TdxShowHyperlinkFormCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Main()->Tables()->Count(), 2) << "the second row became a table of its own";
  ASSERT_EQ(f.Main()->Fields()->Count(), 1);
  // "cd", its paragraph mark and "tail" make 2 + 1 + 4 = 7 positions; the paragraph that now
  // separates the tables is the eighth.
  EXPECT_EQ(f.ResultLength(f.Link()), 8) << "the paragraph between the tables joins the link";
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  f.Control.Control->Undo();
  EXPECT_EQ(test::DumpModel(*f.Model()), before);

  // From a cell into the next row the dialog is off.
  f.Select(1, 4);
  EXPECT_EQ(f.State(form), "Vec");
}

TEST(HyperlinkCommandsTest, OpeningALinkInACellNeedsASelectionThatStaysInTheCell) {
  HyperlinkFormFixture f(u"");
  f.Edit([&] {
    f.Main()->InsertTable(0, 2, 1);
    f.Main()->InsertText(0, u"ab", false);
    f.Main()->InsertText(3, u"cd", false);
  });
  f.AddLink(0, 2, u"http://a/");
  TdxOpenHyperlinkCommand open(f.Rich());
  const int32_t inside =
      TdxDocumentModelPosition::FromRunEnd(f.Main(), f.Link()->Code().End()).LogPosition() + 1;
  f.Select(inside, inside);
  EXPECT_EQ(f.State(open), "VEc");
  // Into the next row: the cells do not allow it.
  const int32_t nextRow =
      TdxDocumentModelPosition::FromRunEnd(f.Main(), f.Link()->Result().End()).LogPosition() + 2;
  // The position right after the link is the first cell's paragraph mark, one further is the start
  // of "cd", and two further is behind its "c".
  f.Select(inside, nextRow);
  EXPECT_EQ(f.State(open), "Vec");
}

TEST(HyperlinkCommandsTest, TheDialogNeedsAnEditableDocumentAndOneSelection) {
  HyperlinkFormFixture f(u"one two three");
  TdxShowHyperlinkFormCommand command(f.Rich());
  f.Select(1, 1);
  EXPECT_EQ(f.State(command), "VEc");
  f.Control.Control->SetReadOnly(true);
  EXPECT_EQ(f.State(command), "Vec");
  // Editing is allowed again before the second part, so that only the double selection can disable
  // the command there.
  f.Control.Control->SetReadOnly(false);
  f.Edit([&] {
    // The two ranges, "ne" in the first word and "hr" in the last, do not touch and so remain
    // separate items.
    f.Model()->Selection()->SetInterval(1, 3);
    auto item = std::make_unique<TdxSelectionItem>(f.Main());
    item->SetStart(9);
    item->SetEnd(11);
    f.Model()->Selection()->AddSelection(std::move(item));
  });
  ASSERT_TRUE(f.Model()->Selection()->IsMultiSelection());
  EXPECT_EQ(f.State(command), "Vec");
}

// Typing right after a link must not lengthen the link's look: the new
// text takes the formatting the text had before the link.
TEST(HyperlinkCommandsTest, TextTypedRightAfterALinkTakesTheFormattingFromBeforeIt) {
  HyperlinkFormFixture f(u"one two three");
  f.AddLink(4, 3, u"http://example.org/");
  // Yields null for a run that is not a text run, so the indexes passed in must name text runs.
  auto textRun = [&f](int32_t AIndex) {
    return dynamic_cast<TdxTextRunBase*>(f.Main()->Runs()->GetItem(AIndex));
  };
  TdxTextRunBase* plain = textRun(0);
  // Result().End() is the run that closes the field; the run before it is the last one of the
  // visible text.
  const int32_t linkStyle = textRun(f.Link()->Result().End() - 1)->CharacterStyleIndex();
  ASSERT_NE(linkStyle, plain->CharacterStyleIndex()) << "the link's text has the link style";
  const int32_t after =
      TdxDocumentModelPosition::FromRunEnd(f.Main(), f.Link()->Result().End()).LogPosition();
  f.Select(after, after);
  TdxInsertTextCommand command(f.Rich());
  command.SetText(u"x");
  command.SetCommandSourceType(TdxCommandSourceType::Keyboard);
  command.Execute();
  // Looked up again after typing, because the insertion changes the run that this log position
  // falls in.
  const TdxDocumentModelPosition typed =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(f.Main(), after);
  EXPECT_EQ(
      f.Main()->GetPlainText(typed, TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
                                        f.Main(), after + 1)),
      u"x");
  EXPECT_EQ(textRun(typed.RunIndex())->CharacterStyleIndex(), plain->CharacterStyleIndex());
  EXPECT_EQ(f.Main()->Fields()->Count(), 1);
  // The same look could also come from text inside the field, so the run order is checked too: the
  // typed run must follow the closing one.
  EXPECT_LT(f.Link()->Result().End(), typed.RunIndex()) << "typed outside the link";
}

} // namespace
} // namespace zendrel
