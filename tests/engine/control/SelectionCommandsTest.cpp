// The commands that set the selection as a whole on a real inner control:
// the field next to or before the caret, switching between the main text,
// a header and a text box, Escape, and setting the caret.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/commands/Commands.h"
#include "engine/fields/Field.h"
#include "engine/layout/Box.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

// Holds a control with the given text and helpers that make each change inside one update.
// Positions given to Select count in the active text, so the same helper works in a header or a
// text box once that has been entered.
struct SelectionCommandsFixture {
  explicit SelectionCommandsFixture(const std::u16string& AText) {
    Edit([&] { test::FillCommandTableFixture(Model(), AText); });
  }
  // Runs the change between BeginUpdate and EndUpdate. Select and the constructor go through here
  // as well, so calls placed inside it count as one update of the model.
  template <class F>
  void Edit(F&& AChange) {
    Model()->BeginUpdate();
    AChange();
    Model()->EndUpdate();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  TdxSelection* Selection() const { return Model()->Selection(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  void Select(int32_t AStart, int32_t AEnd) {
    Edit([&] {
      Selection()->SetStart(AStart);
      Selection()->SetEnd(AEnd);
    });
  }
  // Gives the bounds as "start-end"; a caret shows the same number twice.
  std::string Selected() const {
    return std::to_string(Selection()->Start()) + "-" + std::to_string(Selection()->End());
  }
  // "VEC" for visible, enabled and checked, lower case for False.
  static std::string State(TdxCommand& ACommand) {
    std::unique_ptr<IdxCommandUIState> state = ACommand.CreateDefaultCommandUIState();
    ACommand.UpdateUIState(state.get());
    return std::string(state->Visible() ? "V" : "v") + (state->Enabled() ? "E" : "e") +
           (state->Checked() ? "C" : "c");
  }
  // "ab{X}res}cd": the code start mark at 2, the code "X" at 3, the code
  // end at 4, the result "res" at 5..7 and its end mark at 8.
  TdxField* AddField(int32_t AResultLength) {
    // The text must already hold the code and the result: the code is the character at 2, and the
    // result is the AResultLength characters from 3 on. The three marks are added around them, so
    // in "abXrescd" the "c" moves from 6 to 9.
    TdxField* field = nullptr;
    Edit([&] { field = Main()->CreateFieldWithResult(2, 3, AResultLength, false); });
    return field;
  }
  // Adds the header to the first section and returns its text, without making it the active one.
  TdxPieceTable* AddHeader() {
    auto* section = static_cast<TdxSection*>((*Model()->Sections())[0]);
    Edit([&] { section->Headers()->Add(TdxRichEditHeaderFooterType::Odd); });
    return static_cast<TdxPieceTable*>(
        section->Headers()->GetObject(TdxRichEditHeaderFooterType::Odd)->PieceTable());
  }
  TdxSection* FirstSection() const { return static_cast<TdxSection*>((*Model()->Sections())[0]); }

  test::HeadlessControl Control;
};

// Next looks at what follows the caret and Prev at what precedes it. The selection must run from
// the code start mark to just behind the result end mark.
TEST(SelectionCommandsTest, TheFieldNextToTheCaretIsSelectedByItsExtent) {
  struct TCase {
    const char* Name;
    int32_t Caret;
    bool Next;
    bool CodeView;
    std::string State;
    std::string After;
  };
  // With the end mark at 8, the full extent is 2-9, whether the field shows its result or its
  // code. In the last case the field does follow the caret at 2, but Prev sees only the "b" before
  // it and stays disabled.
  const TCase cases[] = {
      {"before the code start", 2, true, false, "VEc", "2-9"},
      {"after the result end", 9, false, false, "VEc", "2-9"},
      {"in code view", 9, false, true, "VEc", "2-9"},
      {"not next to a mark", 1, true, false, "Vec", "1-1"},
      {"after ordinary text", 2, false, false, "Vec", "2-2"},
  };
  // Each case gets its own document, because the command changes the selection and the code view
  // belongs to the field.
  for (const TCase& c : cases) {
    SelectionCommandsFixture f(u"abXrescd");
    TdxField* field = f.AddField(3);
    f.Edit([&] { field->SetIsCodeView(c.CodeView); });
    f.Select(c.Caret, c.Caret);
    std::unique_ptr<TdxRichEditCommand> command;
    if (c.Next)
      command = std::make_unique<TdxSelectFieldNextToCaretCommand>(f.Rich());
    else
      command = std::make_unique<TdxSelectFieldPrevToCaretCommand>(f.Rich());
    EXPECT_EQ(f.State(*command), c.State) << c.Name;
    // Also executed when the state says disabled; the caret must then stay where it was.
    command->Execute();
    EXPECT_EQ(f.Selected(), c.After) << c.Name;
  }
  SelectionCommandsFixture selected(u"abXrescd");
  selected.AddField(3);
  // This range ends right before the field, where a caret would enable the command.
  selected.Select(1, 2);
  TdxSelectFieldNextToCaretCommand command(selected.Rich());
  EXPECT_EQ(selected.State(command), "Vec") << "a selection is not a caret";
}

TEST(SelectionCommandsTest, AFieldWithAnEmptyResultIsSelectedByItsVisibleNeighbours) {
  // "ab{X}}cd": the field runs 2..5 and shows nothing; "c" at 6.
  SelectionCommandsFixture f(u"abXcd");
  // With no result the three marks still go in, so "c" moves from 3 to 6 and the caret below
  // stands just behind the result end mark.
  f.AddField(0);
  f.Select(6, 6);
  TdxSelectFieldPrevToCaretCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Selected(), "2-6") << "the caret places on either side, no visible character";
}

TEST(SelectionCommandsTest, EnteringAHeaderNeedsThePrintLayoutAndTheCapability) {
  SelectionCommandsFixture f(u"abc");
  TdxPieceTable* header = f.AddHeader();
  // The one command is asked again after each change of view or option, so its state must come
  // from the current settings and not from those at construction.
  TdxChangeActivePieceTableCommand command(f.Rich(), header, f.FirstSection(), 0);
  f.Control.Control->SetActiveViewType(TdxRichEditViewType::PrintLayout);
  EXPECT_EQ(f.State(command), "VEC");
  f.Control.Control->SetActiveViewType(TdxRichEditViewType::Draft);
  EXPECT_EQ(f.State(command), "VeC");
  f.Control.Control->SetActiveViewType(TdxRichEditViewType::PrintLayout);
  TdxDocumentCapabilitiesOptions* capabilities =
      f.Control.Control->Options()->DocumentCapabilities();
  capabilities->SetHeadersFooters(TdxDocumentCapability::Disabled);
  EXPECT_EQ(f.State(command), "VeC");
  // Set back to Default first, so that the next refusal can come only from the Sections
  // capability.
  capabilities->SetHeadersFooters(TdxDocumentCapability::Default);
  capabilities->SetSections(TdxDocumentCapability::Disabled);
  EXPECT_EQ(f.State(command), "VeC");

  // The main text takes no section and no page, hence nullptr and -1. Sections are still disabled
  // at this point, yet going back to the main text stays enabled.
  TdxChangeActivePieceTableCommand main(f.Rich(), f.Main(), nullptr, -1);
  EXPECT_EQ(f.State(main), "VEC");
}

TEST(SelectionCommandsTest, EscapeInAHeaderWithNothingSelectedReturnsToTheMainText) {
  SelectionCommandsFixture f(u"abc|def");
  TdxPieceTable* header = f.AddHeader();
  f.Edit([&] { header->InsertText(0, u"head", false); });
  f.Control.Control->SetActiveViewType(TdxRichEditViewType::PrintLayout);
  // The layout is completed before entering the header, since the way back depends on the page the
  // header stands on.
  f.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
  // A caret in the second paragraph, away from 0, so the final "0-0" cannot be a caret that was
  // merely put back.
  f.Select(5, 5);
  TdxChangeActivePieceTableCommand(f.Rich(), header, f.FirstSection(), 0).Execute();
  ASSERT_EQ(f.Model()->ActivePieceTable(), header);
  EXPECT_EQ(f.Model()->GetActiveSection(), f.FirstSection());
  // The header is active now, so this is a caret inside "head" and no longer a position in the
  // main text.
  f.Select(2, 2);

  TdxSelectUpperLevelObjectCommand escape(f.Rich());
  EXPECT_EQ(f.State(escape), "VEC") << "enabled outside the main text";
  escape.Execute();
  EXPECT_EQ(f.Model()->ActivePieceTable(), f.Main());
  EXPECT_EQ(f.Selected(), "0-0") << "the first position of the header's page";
  // The same command object now finds the main text active and only a caret there, so it turns
  // itself off.
  EXPECT_EQ(f.State(escape), "VeC") << "nothing to climb to in the main text";
}

TEST(SelectionCommandsTest, EscapeOnASelectedObjectCollapsesBeforeIt) {
  SelectionCommandsFixture f(u"abcd");
  // The anchor takes one position in the text, so 2-3 selects exactly the object.
  f.Edit([&] { f.Main()->InsertFloatingObjectAnchor(2); });
  f.Select(2, 3);
  TdxSelectUpperLevelObjectCommand escape(f.Rich());
  EXPECT_EQ(f.State(escape), "VEC");
  escape.Execute();
  EXPECT_EQ(f.Selected(), "2-2");

  // Also one position long, so the kind of what is selected decides and not the length.
  f.Select(0, 1);
  EXPECT_EQ(f.State(escape), "VeC") << "a character is no object";
}

TEST(SelectionCommandsTest, EscapeInATextBoxSelectsItsAnchorInTheParentText) {
  SelectionCommandsFixture f(u"abcd");
  TdxTextBoxContentType* textBox = nullptr;
  // The text box gets its text first, then an anchor at 3 in the main text, and the anchor's
  // content ties the two together.
  f.Edit([&] {
    textBox = TdxTextBoxContentType::Create(f.Model());
    static_cast<TdxPieceTable*>(textBox->PieceTable())->InsertText(0, u"box", false);
    TdxFloatingObjectAnchorRun* anchor = f.Main()->InsertFloatingObjectAnchor(3);
    anchor->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(anchor, textBox));
  });
  f.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
  auto* boxTable = static_cast<TdxPieceTable*>(textBox->PieceTable());
  // A text box is entered without a section or a page index, as the main text is.
  TdxChangeActivePieceTableCommand enter(f.Rich(), boxTable, nullptr, -1);
  EXPECT_EQ(f.State(enter), "VEC");
  enter.Execute();
  ASSERT_EQ(f.Model()->ActivePieceTable(), boxTable);
  f.Select(1, 1);
  TdxCaretPosition* caret = f.Control.Control->ActiveView()->CaretPosition();
  // Drops the caret position found earlier, so that Update has to look for the row inside the box.
  caret->Invalidate();
  EXPECT_TRUE(caret->Update(TdxDocumentLayoutDetailsLevel::Row)) << "the caret finds the box's row";
  TdxSelectUpperLevelObjectCommand escape(f.Rich());
  EXPECT_EQ(f.State(escape), "VEC");
  escape.Execute();
  EXPECT_EQ(f.Model()->ActivePieceTable(), f.Main());
  // The box's anchor occupies position 3, so it is selected as an object in the parent text;
  // leaving a header gives only a caret.
  EXPECT_EQ(f.Selected(), "3-4");

  f.Control.Control->Options()->DocumentCapabilities()->SetFloatingObjects(
      TdxDocumentCapability::Disabled);
  // The main text is active again here, and entering the box is refused by this capability alone.
  EXPECT_EQ(f.State(enter), "VeC") << "floating objects disabled";
}

TEST(SelectionCommandsTest, SimpleSetSelectionPutsTheCaretAtItsPosition) {
  SelectionCommandsFixture f(u"abc|def");
  f.Select(1, 5);
  // Paragraph 1 is "def": "abc" takes 0 to 2 and the paragraph mark 3, so it starts at 4. That
  // lies inside the selected range 1-5, which must collapse to this position and not to one of its
  // ends.
  TdxSimpleSetSelectionCommand command(f.Rich(),
                                       TdxDocumentModelPosition::FromParagraphStart(f.Main(), 1));
  EXPECT_EQ(f.State(command), "VEc");
  command.Execute();
  EXPECT_EQ(f.Selected(), "4-4");
}

} // namespace
} // namespace zendrel
