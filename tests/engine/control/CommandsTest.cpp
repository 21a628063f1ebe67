// The commands on a real inner control: the shared restriction and
// protection rules, history, view, zoom, ruler, whitespace, indent,
// page-colour and file commands, the transacted multi-command, and the
// identifier table the command table follows.
#include "engine/commands/Commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/FileDialogs.h"
#include "engine/base/Messages.h"
#include "engine/commands/CommandStrings.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunPropertyModifier.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Files.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

using test::HeadlessControl;
using Capability = TdxDocumentCapability;

// A control over a document of paragraphs written in the text notation:
// "|" separates paragraphs.
struct CommandsTestFixture {
  // An empty text inserts nothing, so the control starts with an empty history and an unmodified
  // document. The undo and save tests depend on this when they expect a disabled command at the
  // start.
  explicit CommandsTestFixture(const std::u16string& AText = u"") {
    if (!AText.empty())
      SetText(AText);
  }
  // Appends rather than replaces: every insertion goes to the document's current end, so a second
  // call extends the last paragraph. After "abc", a call with "d" gives "abcd". The insertions
  // stay in the history and mark the document modified, which the undo and save tests use. For
  // "ab|cd" the first pass finds the bar at 2, inserts "ab" and a paragraph and moves to 3; the
  // second finds no bar, inserts "cd" and stops.
  void SetText(const std::u16string& AText) {
    TdxPieceTable* main = Model()->MainPieceTable();
    size_t from = 0;
    for (;;) {
      const size_t bar = AText.find(u'|', from);
      // Without a further bar the length is npos, which makes substr take the rest of the string;
      // otherwise bar - from leaves the bar itself out.
      const String part = AText.substr(from, bar == std::u16string::npos ? bar : bar - from);
      // An empty part inserts no text but may still be followed by a paragraph: "a||b" makes three
      // paragraphs with an empty one in the middle.
      if (!part.empty())
        main->InsertText(main->DocumentEndLogPosition(), part, false);
      // The loop ends before a paragraph is inserted for the last part, since the document already
      // has its final mark. Inserting one here would leave an extra empty paragraph at the end.
      if (bar == std::u16string::npos)
        break;
      main->InsertParagraph(main->DocumentEndLogPosition(), false);
      from = bar + 1;
    }
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxInnerRichEditControl* Inner() const { return Control.Control.get(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  // Paragraph marks come back as "\r\n", not as the bar of the input notation: a fixture of
  // "ab|cd|ef" reads "ab\r\ncd\r\nef". The final mark does not show in the result.
  String Text() const {
    TdxPieceTable* main = Model()->MainPieceTable();
    return main->GetPlainText(TdxDocumentModelPosition::FromParagraphStart(main, 0),
                              TdxDocumentModelPosition::FromDocumentEnd(main));
  }
  // Positions are log positions, where a paragraph mark takes one place: in "ab|cd" the letter c
  // is at 3. Equal arguments place a caret.
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
  }
  // Builds a new command on each call, so the answer reflects the control as it is now. Nothing is
  // executed. The letters follow the command table's notation: "Vec" is visible, disabled and
  // unchecked.
  template <class T>
  std::string State() {
    T command(Rich());
    // The state object comes from the command itself, because a value-based command needs a state
    // that can hold its value.
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    command.UpdateUIState(state.get());
    return std::string(state->Visible() ? "V" : "v") + (state->Enabled() ? "E" : "e") +
           (state->Checked() ? "C" : "c");
  }

  HeadlessControl Control;
};

// ---- The shared rules --------------------------------------------------------

// A command that applies one of the shared rules, chosen by the test.
class CommandsTestRuleCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  using TRule = std::function<void(CommandsTestRuleCommand&, IdxCommandUIState*)>;
  CommandsTestRuleCommand(IdxRichEditControl* AControl, TRule ARule)
      : TdxRichEditMenuItemSimpleCommand(AControl), FRule(std::move(ARule)) {}
  // Gives two letters, not three: the shared rules under test decide visibility and availability,
  // so the checked flag is left out.
  std::string Run() {
    std::unique_ptr<IdxCommandUIState> state = CreateDefaultCommandUIState();
    UpdateUIState(state.get());
    return std::string(state->Visible() ? "V" : "v") + (state->Enabled() ? "E" : "e");
  }

protected:
  // The rule runs as part of UpdateUIState and is handed the command, since the restriction
  // methods it calls are members of that command.
  void UpdateUIStateCore(IdxCommandUIState* AState) override { FRule(*this, AState); }
  void ExecuteCore() override {}

private:
  // The test's rules capture their case by reference, so a command holding one must not outlive
  // the loop pass that made it.
  TRule FRule;
};

// Each case puts one capability, read-only flag and extra condition through three rules. Hidden
// wins over the rest and gives "ve"; Disabled, or a false extra condition, leaves the command
// visible but disabled.
TEST(CommandsTest, CapabilityReadOnlyAndExtraConditionDecideTheState) {
  struct Case {
    Capability Option;
    bool ReadOnly;
    bool Extra;
    // The two expectations part in a single case, Default on a read-only control: the editable
    // rule gives "Ve" there, while the general rule ignores the read-only flag and gives "VE".
    const char* Editable; // ApplyCommandRestrictionOnEditableControl
    const char* Any;      // ApplyCommandsRestriction
  };
  const Case cases[] = {
      {Capability::Default, false, true, "VE", "VE"},
      {Capability::Enabled, false, true, "VE", "VE"},
      {Capability::Disabled, false, true, "Ve", "Ve"},
      {Capability::Hidden, false, true, "ve", "ve"},
      {Capability::Default, true, true, "Ve", "VE"},
      {Capability::Default, false, false, "Ve", "Ve"},
      {Capability::Hidden, true, true, "ve", "ve"},
  };
  for (const Case& c : cases) {
    CommandsTestFixture f;
    f.Inner()->SetReadOnly(c.ReadOnly);
    CommandsTestRuleCommand editable(
        f.Rich(), [&](CommandsTestRuleCommand& ACommand, IdxCommandUIState* AState) {
          ACommand.ApplyCommandRestrictionOnEditableControl(AState, c.Option, c.Extra);
        });
    CommandsTestRuleCommand any(f.Rich(),
                                [&](CommandsTestRuleCommand& ACommand, IdxCommandUIState* AState) {
                                  ACommand.ApplyCommandsRestriction(AState, c.Option, c.Extra);
                                });
    CommandsTestRuleCommand readOnly(
        f.Rich(), [&](CommandsTestRuleCommand& ACommand, IdxCommandUIState* AState) {
          ACommand.ApplyCommandRestrictionOnReadOnlyControl(AState);
        });
    const std::string label = std::to_string(static_cast<int>(c.Option)) +
                              (c.ReadOnly ? " read-only" : "") + (c.Extra ? "" : " no-extra");
    EXPECT_EQ(editable.Run(), c.Editable) << label;
    EXPECT_EQ(any.Run(), c.Any) << label;
    // This rule looks at the read-only flag alone. For Hidden on an editable control it still
    // expects "VE", although the two rules above expect "ve".
    EXPECT_EQ(readOnly.Run(), c.ReadOnly ? "Ve" : "VE") << label;
  }
}

TEST(CommandsTest, SelectionWidensToWholeParagraphs) {
  // Paragraphs: "ab|" 0..2, "cd|" 3..5, "ef" + final mark 6..8.
  struct Case {
    // Wide ends are exclusive. A caret at 1 widens to 0 and 3, which covers a, b and the mark at
    // 2. The selection 4 to 7 touches the second and third paragraphs and widens to 3 and 8,
    // leaving out the final mark at 8.
    int32_t Start, End, WideStart, WideEnd;
  };
  const Case cases[] = {
      {1, 1, 0, 3},
      // Ending exactly at a paragraph start stays in the paragraph before.
      {1, 3, 0, 3},
      {3, 3, 3, 6},
      {1, 4, 0, 6},
      // The last paragraph stops before the final mark.
      {4, 7, 3, 8},
      {7, 7, 6, 8},
  };
  for (const Case& c : cases) {
    CommandsTestFixture f(u"ab|cd|ef");
    f.Select(c.Start, c.End);
    // The rule is empty because no state is asked for here; the command serves only to reach the
    // widening method.
    CommandsTestRuleCommand command(f.Rich(), [](CommandsTestRuleCommand&, IdxCommandUIState*) {});
    // The widened range arrives as a separate item that the test owns. The normalized ends are
    // compared, so the direction of the selection plays no part.
    std::unique_ptr<TdxSelectionItem> item =
        command.ExtendSelectionItemToParagraphs(f.Model()->Selection()->Items()->First());
    EXPECT_EQ(item->NormalizedStart(), c.WideStart) << c.Start << "-" << c.End;
    EXPECT_EQ(item->NormalizedEnd(), c.WideEnd) << c.Start << "-" << c.End;
  }
}

TEST(CommandsTest, ForceVisibleOnlyForTheUserWhileHiddenTextIsNotShown) {
  CommandsTestFixture f;
  CommandsTestRuleCommand command(f.Rich(), [](CommandsTestRuleCommand&, IdxCommandUIState*) {});
  EXPECT_FALSE(command.GetForceVisible());
  // From here on the command counts as started by the user. The source type stays set, so the last
  // expectation differs from this one in the hidden-text option alone and shows that both
  // conditions are needed.
  command.SetCommandSourceType(TdxCommandSourceType::Keyboard);
  EXPECT_TRUE(command.GetForceVisible());
  f.Model()->FormattingMarkVisibilityOptions()->SetShowHiddenText(true);
  EXPECT_FALSE(command.GetForceVisible());
}

// ---- Identifiers and texts -----------------------------------------------------

TEST(CommandsTest, IdentifiersWithoutAClassCreateNothing) {
  using I = TdxRichEditCommandId;
  CommandsTestFixture f;
  const I none[] = {I::FindNext,
                    I::FindPrev,
                    I::Print,
                    I::QuickPrint,
                    I::PrintPreview,
                    I::ClearFormatting,
                    I::ToggleHiddenText,
                    I::ChangeFontStyle,
                    I::ChangeParagraphLineSpacing,
                    I::ShowLineSpacingForm,
                    I::AddSpacingBeforeParagraph,
                    I::AddSpacingAfterParagraph,
                    I::RemoveSpacingBeforeParagraph,
                    I::RemoveSpacingAfterParagraph,
                    I::ChangeSectionPageOrientation,
                    I::ChangeSectionPageMargins,
                    I::SetNormalSectionPageMargins,
                    I::SetNarrowSectionPageMargins,
                    I::SetModerateSectionPageMargins,
                    I::SetWideSectionPageMargins,
                    I::ToggleSpellCheckAsYouType,
                    I::NextDataRecord,
                    I::PreviousDataRecord,
                    I::MailMergeSaveDocumentAs,
                    I::InsertMailMergeFieldPlaceholder,
                    I::ChangeTableBordersPlaceholder,
                    I::ChangeTableCellsBorderColor,
                    I::ChangeTableCellsShading,
                    I::GoToPage,
                    I::DeleteTablePlaceholder,
                    I::LastDataRecord,
                    I::FirstDataRecord,
                    I::ShowRangeEditingPermissionsForm,
                    I::ChangeSectionPaperKindPlaceholder,
                    I::ProtectDocument,
                    I::UnprotectDocument,
                    I::SelectTable,
                    I::SelectTablePlaceholder,
                    I::ChangeTableCellsBorderLineStyle,
                    I::ToggleParagraphSuppressLineNumbers,
                    I::ToggleParagraphSuppressHyphenation,
                    I::ShowPasteSpecialForm,
                    I::ChangeParagraphBackColor,
                    I::ShowTableOptionsForm,
                    I::ChangeTableCellsBorderLineWeight,
                    I::ChangeTableStyle,
                    I::ChangeCase,
                    I::EncryptDocument};
  // The arithmetic at the end of the test uses 48 as a literal, so the size of the list is pinned
  // first.
  ASSERT_EQ(std::size(none), 48u);
  for (I id : none)
    EXPECT_EQ(f.Inner()->CreateCommand(id), nullptr) << static_cast<int>(id);
  // Pins both ends of the numbering. The groups counted below add up to 48 + 255 + 36 = 339, which
  // is one for each value from 1 to the last identifier.
  EXPECT_EQ(static_cast<int>(I::None), 0);
  EXPECT_EQ(static_cast<int>(I::AIText), 339);

  // Every identifier: none of the 48 has a class; the 255 the inner control
  // registers (its list and its default keys) each create their real class,
  // with its caption; the other 36 come with the editor control (its list,
  // its dialog and file keys) or are created directly by their users.
  int32_t real = 0, unregistered = 0;
  // Starts at 1 because 0 is None. An identifier added to the enumeration lands in one of the two
  // counters and breaks the totals, so whoever adds it has to decide which group it belongs to.
  for (int32_t value = 1; value < TdxRichEditCommandIdCount; ++value) {
    const I id = static_cast<I>(value);
    std::unique_ptr<TdxRichEditCommand> command = f.Inner()->CreateCommand(id);
    // The listed identifiers were already expected to create nothing. Skipping them keeps them out
    // of the unregistered count, which would otherwise be 84 instead of 36.
    if (std::find(std::begin(none), std::end(none), id) != std::end(none))
      continue;
    // A null command is counted, not reported by name: when the total is off, the failure does not
    // tell which identifier gained or lost its class.
    if (!command) {
      ++unregistered;
      continue;
    }
    ++real;
    EXPECT_EQ(command->GetId(), id) << value;
    // A command that is not null could still be a placeholder, so its type is checked as well.
    EXPECT_EQ(dynamic_cast<TdxPlaceholderCommand*>(command.get()), nullptr) << value;
    EXPECT_FALSE(command->GetObjectMenuCaption().empty()) << value;
  }
  EXPECT_EQ(real, 255);
  // 339 identifiers less the 48 without a class and the 255 real ones leaves 36.
  EXPECT_EQ(unregistered, 339 - 48 - 255);
}

// Identifiers across the command families: the class the table creates (or, for the
// history commands, registers), and its texts and image.
TEST(CommandsTest, BuiltIdentifiersAnswerTheirClassTextsAndImage) {
  using I = TdxRichEditCommandId;
  // Paired with the finalizing call at the end of the test, after which the texts can no longer be
  // found by name.
  InitializeRichEditCommandStrings();
  struct Row {
    I Id;
    const char16_t* Class;
    const char16_t* Caption;
    const char16_t* Description;
    const char16_t* Image;
  };
  // Texts are compared in their raw form, before any menu drawing: in "&Undo" the ampersand marks
  // the access key, and "&&" stands for one visible ampersand. An empty last column means that the
  // command names no image, and an empty description must read empty as well.
  const Row rows[] = {
      {I::InsertBreak, u"TdxInsertBreakCommand", u"Breaks",
       u"Add page, section, or column breaks to the document.", u""},
      {I::InsertPageBreak, u"TdxInsertPageBreakCommand", u"Page",
       u"Start the next page at the current position.", u"Pages\\InsertPageBreak.png"},
      {I::InsertColumnBreak, u"TdxInsertColumnBreakCommand", u"Column",
       u"Indicate that the text following the column break will begin in the next column.",
       u"RichEdit\\InsertColumnBreak.png"},
      {I::InsertSectionBreakNextPage, u"TdxInsertSectionBreakNextPageCommand",
       u"Section (Next Page)",
       u"Insert a section break and start the new section on the next page.",
       u"RichEdit\\InsertSectionBreakNextPage.png"},
      {I::InsertSectionBreakContinuous, u"TdxInsertSectionBreakContinuousCommand",
       u"Section (Continuous)",
       u"Insert a section break and start the new section on the same page.", u""},
      {I::InsertPicture, u"TdxInsertPictureCommand", u"Inline Picture",
       u"Insert inline picture from a file.", u"Content\\Image.png"},
      {I::ToggleBulletedListItem, u"TdxToggleBulletedListCommand", u"Bullets",
       u"Start a bulleted list.", u"Format\\ListBullets.png"},
      {I::ToggleNumberingListItem, u"TdxToggleSimpleNumberingListCommand", u"Numbering",
       u"Start a numbered list.", u"Format\\ListNumbers.png"},
      {I::ToggleMultilevelListItem, u"TdxToggleMultiLevelListCommand", u"Multilevel list",
       u"Start a multilevel list.", u"Format\\ListMultilevel.png"},
      {I::ToggleShowWhitespace, u"TdxToggleShowWhitespaceCommand", u"Show/Hide \u00B6",
       u"Show paragraph marks and other hidden formatting symbols.", u"Format\\ShowHidden.png"},
      {I::Undo, u"TdxUndoCommand", u"&Undo", u"Undo the last operation.", u"History\\Undo.png"},
      {I::Redo, u"TdxRedoCommand", u"&Redo", u"Redo the last operation.", u"History\\Redo.png"},
      {I::ClearUndo, u"TdxClearUndoCommand", u"ClearUndo", u"Clear Undo Buffer", u""},
      {I::FileSaveAs, u"TdxSaveDocumentAsCommand", u"Save As",
       u"Open the Save As dialog box to select a file format and save the document to a new "
       u"location.",
       u"Save\\SaveAs.png"},
      {I::IncreaseIndent, u"TdxIncrementIndentCommand", u"Increase Indent",
       u"Increase the indent level of the paragraph.", u"Format\\IndentIncrease.png"},
      {I::DecreaseIndent, u"TdxDecrementIndentCommand", u"Decrease Indent",
       u"Decrease the indent level of the paragraph.", u"Format\\IndentDecrease.png"},
      {I::ZoomIn, u"TdxZoomInCommand", u"Zoom In",
       u"Zoom in to get a close-up view of the document.", u"Zoom\\ZoomIn.png"},
      {I::ZoomOut, u"TdxZoomOutCommand", u"Zoom Out",
       u"Zoom out to see more of the page at a reduced size.", u"Zoom\\ZoomOut.png"},
      {I::Zoom, u"TdxZoomCommand", u"Zoom", u"Zoom", u""},
      {I::ZoomPercent, u"TdxZoomPercentCommand", u"Zoom", u"Zoom", u""},
      {I::SwitchToDraftView, u"TdxSwitchToDraftViewCommand", u"Draft View",
       u"View the document as a draft to quickly edit the text.\r\n\r\nCertain elements of the "
       u"document such as headers and footers will not be visible in this view.",
       u"RichEdit\\DraftView.png"},
      {I::SwitchToSimpleView, u"TdxSwitchToSimpleViewCommand", u"Simple View",
       u"View the document as a simple memo.\r\n\r\nThis view ignores the page layout to draw "
       u"attention to text editing.",
       u"RichEdit\\SimpleView.png"},
      {I::SwitchToPrintLayoutView, u"TdxSwitchToPrintLayoutViewCommand", u"Print Layout",
       u"View the document as it will appear on the printed page.",
       u"RichEdit\\PrintLayoutView.png"},
      {I::ToggleShowHorizontalRuler, u"TdxToggleShowHorizontalRulerCommand", u"Horizontal Ruler",
       u"View the horizontal ruler, used to measure and line up objects in the document.",
       u"RichEdit\\RulerHorizontal.png"},
      {I::ToggleShowVerticalRuler, u"TdxToggleShowVerticalRulerCommand", u"Vertical Ruler",
       u"View the vertical ruler, used to measure and line up objects in the document.",
       u"RichEdit\\RulerVertical.png"},
      {I::ChangePageColor, u"TdxChangePageColorCommand", u"Page Color",
       u"Choose a color for the background of the page.", u"Format\\FillBackground.png"},
      {I::ToggleFontItalic, u"TdxToggleFontItalicCommand", u"&Italic",
       u"Italicize the selected text.", u"Format\\Italic.png"},
      {I::ChangeFontForeColor, u"TdxChangeFontColorCommand", u"Font Color",
       u"Change the font color.", u"RichEdit\\FontColor.png"},
      {I::IncrementFontSize, u"TdxIncrementFontSizeCommand", u"IncrementFontSize",
       u"IncrementFontSize", u""},
      {I::ToggleParagraphAlignmentJustify, u"TdxToggleParagraphAlignmentJustifyCommand",
       u"&Justify",
       u"Align text to both left and right margins, adding extra space between words as "
       u"necessary.\r\n\r\nThis creates a clean look along the left and right side of the page.",
       u"Format\\AlignJustify.png"},
      {I::ChangeTextCasePlaceholder, u"TdxChangeTextCasePlaceholderCommand", u"Change Case",
       u"Change all the selected text to UPPERCASE, lowercase, or other common capitalizations.",
       u""},
      {I::EditPageHeader, u"TdxEditPageHeaderCommand", u"Header",
       u"Edit the header of the document.\r\n\r\nThe content in the header will appear at the "
       u"top of each printed page.",
       u"RichEdit\\Header.png"},
      {I::ClosePageHeaderFooter, u"TdxClosePageHeaderFooterCommand", u"Close Header and Footer",
       u"Close the Header and Footer Tools.\r\n\r\nYou can also double click the document area "
       u"to return to editing it.",
       u"Actions\\Close.png"},
      {I::GoToPageFooter, u"TdxGoToPageFooterCommand", u"Go to Footer",
       u"Activate the footer on this page so that you can edit it.", u"RichEdit\\GoToFooter.png"},
      {I::ToggleDifferentOddAndEvenPages, u"TdxToggleDifferentOddAndEvenPagesCommand",
       u"Different Odd && Even Pages",
       u"Specify that odd-numbered pages should have a different header and footer from "
       u"even-numbered pages.",
       u"RichEdit\\DifferentOddEvenPages.png"},
      {I::InsertTextBox, u"TdxInsertTextBoxCommand", u"Text Box",
       u"Insert a text box into the document.", u"RichEdit\\InsertTextBox.png"},
      {I::InsertFloatingPicture, u"TdxInsertFloatingObjectPictureCommand", u"Picture",
       u"Insert a picture from a file.", u"Content\\Image.png"},
      {I::SetFloatingObjectMiddleLeftAlignment, u"TdxSetFloatingObjectMiddleLeftAlignmentCommand",
       u"Middle Left", u"Position in Middle Left with Square Text Wrapping",
       u"Arrange\\WithTextWrapping_CenterLeft.png"},
      {I::FloatingObjectBringInFrontOfText, u"TdxFloatingObjectBringInFrontOfTextCommand",
       u"Bring in Front of Text", u"", u"Arrange\\BringToFrontOfText.png"},
      {I::ChangeFloatingObjectOutlineWeight, u"TdxChangeFloatingObjectOutlineWidthCommand",
       u"Shape Outline Weight", u"Specify width for the outline of the selected shape.", u""},
      {I::ChangeFloatingObjectTextWrapType, u"TdxChangeFloatingObjectTextWrapTypeCommand",
       u"Wrap Text",
       u"Change the way text wraps around the selected object. To configure the object so that "
       u"it moves along with text the text around it, select \\\"In Line With Text\\\".",
       u""},
  };
  // One control serves all the rows, because the loop only creates commands and reads their texts;
  // none is executed, so no row can affect the next.
  CommandsTestFixture f;
  for (const Row& row : rows) {
    std::unique_ptr<TdxRichEditCommand> command = f.Inner()->CreateCommand(row.Id);
    // Stops the test on a missing command, since the lines below dereference the pointer.
    ASSERT_NE(command, nullptr) << static_cast<int>(row.Id);
    EXPECT_EQ(dynamic_cast<TdxPlaceholderCommand*>(command.get()), nullptr);
    EXPECT_EQ(command->GetId(), row.Id);
    EXPECT_EQ(command->GetObjectMenuCaption(), row.Caption);
    EXPECT_EQ(command->GetObjectDescription(), row.Description);
    EXPECT_EQ(command->GetObjectImageName(), row.Image);
  }
  // The file commands the keyboard binds (New, Open, Save) have no row of
  // the inner control's own; their records answer for them.
  const TdxRichEditCommandClass* files[] = {&CommandClassOf<TdxCreateEmptyDocumentCommand>(),
                                            &CommandClassOf<TdxLoadDocumentCommand>(),
                                            &CommandClassOf<TdxSaveDocumentCommand>()};
  // Runs parallel to the array above, with caption, description and image in that order. The two
  // arrays must keep the same order and length, as one index reads both.
  const char16_t* fileTexts[][3] = {{u"New", u"Create a new document.", u"Actions\\New.png"},
                                    {u"Open", u"Open a document.", u"Actions\\Open.png"},
                                    {u"Save", u"Save the document.", u"Save\\Save.png"}};
  // The texts are read from the class records, without creating a command from them.
  for (size_t i = 0; i < std::size(files); ++i) {
    EXPECT_EQ(files[i]->MenuCaption(), fileTexts[i][0]);
    EXPECT_EQ(files[i]->Description(), fileTexts[i][1]);
    EXPECT_EQ(files[i]->ImageName(), fileTexts[i][2]);
  }
  FinalizeRichEditCommandStrings();
}

TEST(CommandsTest, ATranslatedCaptionLeavesTheDescription) {
  InitializeRichEditCommandStrings();
  // Looks the text up by its name, the way a translation would address it.
  const ResourceString* caption =
      FindResString(dxRichEditProductKey, "sdxRichEditCommandUndoMenuCaption");
  // The lookup must return the very object the command's caption comes from, not a copy with the
  // same text; otherwise setting the translation through it would not reach the command.
  ASSERT_EQ(caption, &sdxRichEditCommandUndoMenuCaption);
  // Only the caption is overridden. The description is a separate string and keeps its default,
  // which the next two expectations show.
  SetResString(*caption, u"&Annuler");
  EXPECT_EQ(TdxUndoCommand::GetMenuCaption(), u"&Annuler");
  EXPECT_EQ(TdxUndoCommand::GetDescription(), u"Undo the last operation.");
  // The string object is shared by the whole program, so the translation is taken back here; the
  // identifier test expects "&Undo" from the same string.
  ResetResString(*caption);
  EXPECT_EQ(TdxUndoCommand::GetMenuCaption(), u"&Undo");
  // Texts no command shows are registered as well.
  EXPECT_NE(FindResString(dxRichEditProductKey, "sdxRichEditCommandFindPrevDescription"), nullptr);
  // This name lacks the "Command" part of the others, yet it sits in the same product's registry.
  EXPECT_NE(FindResString(dxRichEditProductKey, "sdxRichEditEditHyperlinkTitle"), nullptr);
  // A name that is not registered gives nil. This differs from the case below, where the name is
  // known and its text is empty.
  EXPECT_EQ(FindResString(dxRichEditProductKey, "sdxRichEditCommandClearFormattingDescription"),
            nullptr);
  // A description registered empty reads empty, not the caption.
  const ResourceString* empty =
      FindResString(dxRichEditProductKey, "sdxRichEditCommandSetSingleParagraphSpacingDescription");
  // Separates the two meanings of no text: a nil pointer would mean an unknown name, while here
  // the string exists and its value is empty.
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GetResString(*empty), u"");
  FinalizeRichEditCommandStrings();
  // Finalizing removes the names again, so a lookup that succeeded earlier in this test now finds
  // nothing.
  EXPECT_EQ(FindResString(dxRichEditProductKey, "sdxRichEditCommandUndoMenuCaption"), nullptr);
}

// The texts of the command families are registered by name, each name
// once, with the fifteen descriptions whose default text is empty.
TEST(CommandsTest, TheFamiliesTextsAreRegisteredByName) {
  InitializeRichEditCommandStrings();
  std::set<std::string> names;
  int emptyDescriptions = 0;
  // Walks the whole registry of the product instead of a list of names, so a text added later is
  // covered too.
  for (const ResourceString* text : RegisteredResStrings(dxRichEditProductKey)) {
    const std::string name = text->Name;
    // Searching backwards from position 0 can match only at the start, so each test is a prefix
    // check. Names with none of the three prefixes are left out, and the count of fifteen does not
    // include them.
    if (name.rfind("sdxRichEditCommand", 0) != 0 && name.rfind("sdxRichEditInsert", 0) != 0 &&
        name.rfind("sdxRichEditEdit", 0) != 0)
      continue;
    // The second member of insert's result is false when the set already holds the name, so a text
    // registered twice fails here and is named in the message.
    EXPECT_TRUE(names.insert(name).second) << name;
    // Looks at the default text, not the current one, so a translation would not change the count.
    // Captions are ignored even when empty.
    if (name.ends_with("Description") && String(text->DefaultText).empty())
      ++emptyDescriptions;
  }
  EXPECT_EQ(emptyDescriptions, 15);
  struct TRow {
    const char* Name;
    const char16_t* Text; // nil: not registered
  };
  const TRow rows[] = {
      {"sdxRichEditCommandHyperlinkMenuCaption", u"Hyperlink..."},
      {"sdxRichEditCommandRemoveHyperlinkDescription", u"Remove hyperlink"},
      {"sdxRichEditCommandFollowHyperlinkMenuCaption", nullptr},
      {"sdxRichEditCommandBookmarkMenuCaption", u"Bookmark..."},
      {"sdxRichEditCommandInsertFieldDescription", u"InsertField"},
      {"sdxRichEditCommandGoToPreviousHeaderFooterMenuCaption", u"Show Previous"},
      {"sdxRichEditCommandInsertTextBoxMenuCaption", u"Text Box"},
      {"sdxRichEditCommandToggleDifferentOddAndEvenPagesMenuCaption",
       u"Different Odd && Even Pages"},
      {"sdxRichEditCommandToggleTableCellsTopBorderDescription",
       u"Customize the borders of the selected cells."},
      {"sdxRichEditCommandSplitTableDescription",
       u"Split the table into two tables.\r\n\r\nThe selected row will become the first row of "
       u"the new table."},
      {"sdxRichEditCommandSetFloatingObjectTightTextWrapTypeDescription", u""},
      {"sdxRichEditCommandShowTOCFormMenuCaption", u"Edit Table of Contents..."},
      {"sdxRichEditCommandShowTOCFormDescription", nullptr},
      {"sdxRichEditCommandReplaceAllForwardDescription", u"ReplaceAllForwardDescription"},
  };
  for (const TRow& row : rows) {
    const ResourceString* text = FindResString(dxRichEditProductKey, row.Name);
    // An empty expected text is a valid pointer and does not stop here: it goes on to the
    // comparison and must be registered with an empty value. Only nil asks for the name to be
    // absent.
    if (!row.Text) {
      EXPECT_EQ(text, nullptr) << row.Name;
      continue;
    }
    ASSERT_NE(text, nullptr) << row.Name;
    EXPECT_EQ(GetResString(*text), row.Text) << row.Name;
  }
  FinalizeRichEditCommandStrings();
}

// ---- Selected cells -------------------------------------------------------------

// A 2 x 2 table over paragraphs 1 to 4 of six paragraphs of three characters:
// the cell (r, c) starts at 4 * (1 + 2r + c).
TEST(CommandsTest, SelectedCellsCollectionOfTheSelection) {
  // Each paragraph takes four positions with its mark. The cells therefore start at 4, 8, 12 and
  // 16, and the paragraphs "aaa" at 0 and "fff" at 20 stay outside the table.
  CommandsTestFixture f(u"aaa|bbb|ccc|ddd|eee|fff");
  TdxPieceTable* main = f.Model()->MainPieceTable();
  // Inside a model update, so the layout worker stays off the cells while
  // they are made.
  f.Model()->BeginUpdate();
  TdxTable* table = main->TableCellsManager()->CreateTableCore(1, 2, 2);
  f.Model()->EndUpdate();
  // Any command would do here. It is never executed and only gives access to the method that
  // collects the selected cells.
  TdxUndoCommand command(f.Rich());
  // Reduces a collection to comparable numbers: the row's index in the table, then the first and
  // last selected cell, both inclusive. {1, 0, 1} is the second row with both of its cells.
  auto rowsOf = [](const TdxSelectedCellsCollection& ACells) {
    std::vector<std::vector<int32_t>> result;
    for (int32_t i = 0; i < ACells.RowsCount(); ++i)
      result.push_back({ACells[i]->Row()->IndexInTable(), ACells[i]->StartCellIndex(),
                        ACells[i]->EndCellIndex()});
    return result;
  };
  // From the last cell back to the first: one row per item, in the items'
  // order, each from its first cell to its last.
  TdxSelection* selection = f.Model()->Selection();
  // The selection runs backwards, from cell (1, 1) to cell (0, 0). That is why the second row is
  // expected first: the collection keeps the order of the items and does not sort by row.
  selection->ManuallySetTableSelectionStructureAndChangeSelection(table->Rows()[1]->Cells()[1],
                                                                  table->Rows()[0]->Cells()[0]);
  // The method treats one item and several items differently, so the count is pinned before each
  // call to be sure the intended case is tested.
  ASSERT_EQ(selection->Items()->Count(), 2);
  std::unique_ptr<TdxSelectedCellsCollection> cells = command.CreateSelectedCellsCollection();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(rowsOf(*cells), (std::vector<std::vector<int32_t>>{{1, 0, 1}, {0, 0, 1}}));
  // Compares pointers: the entry must refer to the table's own row object.
  EXPECT_EQ((*cells)[0]->Row(), table->Rows()[1]);
  // One item: the selection's own cells, copied.
  selection->ManuallySetTableSelectionStructureAndChangeSelection(table->Rows()[0]->Cells()[1],
                                                                  table->Rows()[0]->Cells()[0]);
  // Both cells lie in the first row, so a single item covers them. Within the row the result still
  // runs from cell 0 to cell 1, although the selection was made from 1 to 0.
  ASSERT_EQ(selection->Items()->Count(), 1);
  cells = command.CreateSelectedCellsCollection();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(rowsOf(*cells), (std::vector<std::vector<int32_t>>{{0, 0, 1}}));
  // The start position is carried over along with the rows, so a command working on the copy still
  // knows where the selection began.
  EXPECT_EQ(cells->OriginalStartLogPosition(),
            selection->SelectedCells()->OriginalStartLogPosition());
  // A second item outside the table: none.
  f.Select(5, 6);
  // Positions 0 to 2 lie in "aaa", before the table starts at 4, while the first item, 5 to 6,
  // lies inside cell (0, 0). One item outside a table is enough to make the whole result nil.
  auto outside = std::make_unique<TdxSelectionItem>(main);
  outside->SetStart(0);
  outside->SetEnd(2);
  // Ownership of the item moves to the selection, so the local pointer must not be used
  // afterwards.
  selection->AddSelection(std::move(outside));
  ASSERT_EQ(selection->Items()->Count(), 2);
  EXPECT_EQ(command.CreateSelectedCellsCollection(), nullptr);
}

// ---- History ---------------------------------------------------------------------

TEST(CommandsTest, UndoRedoAndClearUndoFollowTheHistory) {
  // No text is given, so the history is empty and both undo and redo start out disabled. Clearing
  // is available even then.
  CommandsTestFixture f;
  EXPECT_EQ(f.State<TdxUndoCommand>(), "Vec");
  EXPECT_EQ(f.State<TdxRedoCommand>(), "Vec");
  EXPECT_EQ(f.State<TdxClearUndoCommand>(), "VEc");
  // The text goes in through the piece table rather than a command and is still recorded: a single
  // undo below empties the document again.
  f.SetText(u"abc");
  EXPECT_EQ(f.State<TdxUndoCommand>(), "VEc");
  f.Inner()->Undo();
  EXPECT_EQ(f.Text(), u"");
  EXPECT_EQ(f.State<TdxRedoCommand>(), "VEc");
  f.Inner()->Redo();
  EXPECT_EQ(f.Text(), u"abc");
  // Clearing drops the recorded steps but not their effect: the text stays "abc" and only the way
  // back is gone.
  f.Inner()->ClearUndo();
  EXPECT_EQ(f.State<TdxUndoCommand>(), "Vec");
  // Running a disabled undo changes nothing.
  f.Inner()->Undo();
  EXPECT_EQ(f.Text(), u"abc");

  // Gives the history a step again. Without it undo would be disabled anyway, and the read-only
  // expectation would prove nothing.
  f.SetText(u"d");
  f.Inner()->SetReadOnly(true);
  EXPECT_EQ(f.State<TdxUndoCommand>(), "Vec");
  f.Inner()->SetReadOnly(false);
  // A single capability governs undo, redo and clearing alike. Read-only is switched off first, so
  // the hidden state can come only from this option.
  f.Model()->DocumentCapabilities()->SetUndo(Capability::Hidden);
  EXPECT_EQ(f.State<TdxUndoCommand>(), "vec");
  EXPECT_EQ(f.State<TdxRedoCommand>(), "vec");
  EXPECT_EQ(f.State<TdxClearUndoCommand>(), "vec");
}

// ---- Zoom ---------------------------------------------------------------------

TEST(CommandsTest, ZoomStepsAndLimits) {
  struct Case {
    const char* Name;
    float From;
    float MaxZoom;
    float Expected;
  };
  // The step is 0.1 either way. With a maximum of 2, 1.95 would become 2.05 and is held at 2; with
  // the default maximum of 5, 4.95 may pass it and reach 5.05. Downwards, 0.15 would become 0.05
  // and is held at 0.1.
  const Case cases[] = {
      {"in", 1.0f, 5.0f, 1.1f},
      // The default maximum leaves the limit to the view.
      {"in", 4.95f, 5.0f, static_cast<float>(static_cast<double>(4.95f) + 0.1f)},
      {"in", 1.95f, 2.0f, 2.0f},
      {"out", 0.15f, 5.0f, 0.1f},
      {"out", 1.0f, 5.0f, 0.9f},
  };
  for (const Case& c : cases) {
    CommandsTestFixture f;
    f.Inner()->ActiveView()->SetZoomFactor(c.From);
    f.Model()->BehaviorOptions()->SetMaxZoomFactor(c.MaxZoom);
    // The name is turned into a string first, because comparing two character pointers would
    // compare addresses instead of letters.
    if (std::string(c.Name) == "in")
      TdxZoomInCommand(f.Rich()).Execute();
    else
      TdxZoomOutCommand(f.Rich()).Execute();
    // Compared with the tolerance of a float comparison, since 0.1 has no exact binary form and
    // the sums differ in their last bits.
    EXPECT_FLOAT_EQ(f.Inner()->ActiveView()->ZoomFactor(), c.Expected) << c.Name << " " << c.From;
  }
}

TEST(CommandsTest, ZoomToAFactorOrPercentageThroughTheValue) {
  CommandsTestFixture f;
  TdxZoomPercentCommand percent(f.Rich());
  // The value is a percentage, while the view keeps a factor: 150 becomes 150 / 100 = 1.5.
  TdxDefaultValueBasedCommandUIState<float> state(150);
  percent.ForceExecute(&state);
  EXPECT_FLOAT_EQ(f.Inner()->ActiveView()->ZoomFactor(), 1.5f);
  // Zero is accepted as input but never reaches the view as a factor of zero, which ends at 0.0001
  // instead.
  state.SetValue(0);
  percent.ForceExecute(&state);
  EXPECT_FLOAT_EQ(f.Inner()->ActiveView()->ZoomFactor(), 0.0001f);

  // Execute alone keeps the current factor; the state shows it.
  f.Inner()->ActiveView()->SetZoomFactor(1.25f);
  TdxZoomCommand zoom(f.Rich());
  // Execute gets no value from outside, so the command works with the factor it reads from the
  // view itself.
  zoom.Execute();
  EXPECT_FLOAT_EQ(f.Inner()->ActiveView()->ZoomFactor(), 1.25f);
  std::unique_ptr<IdxCommandUIState> shown = percent.CreateDefaultCommandUIState();
  // The conversion also runs the other way: the factor 1.25 is shown as 125 percent.
  percent.UpdateUIState(shown.get());
  EXPECT_FLOAT_EQ(ValueBasedState<float>(shown.get())->Value(), 125.0f);
  // The given step wins over the default one.
  TdxZoomInCommand in(f.Rich());
  // The step set here is added to the current 1.25 and gives 1.75; the default step would give
  // 1.35.
  in.SetDelta(0.5f);
  in.Execute();
  EXPECT_FLOAT_EQ(f.Inner()->ActiveView()->ZoomFactor(), 1.75f);

  // Zooming works on a read-only control, and stops when not allowed.
  f.Inner()->SetReadOnly(true);
  EXPECT_EQ(f.State<TdxZoomInCommand>(), "VEc");
  f.Model()->BehaviorOptions()->SetZooming(Capability::Disabled);
  EXPECT_EQ(f.State<TdxZoomInCommand>(), "Vec");
}

// ---- Views and rulers -------------------------------------------------------------

TEST(CommandsTest, ViewsAndRulers) {
  using V = TdxRichEditViewType;
  struct Case {
    V View;
    const char* Horizontal;
    const char* Vertical;
  };
  // The simple view offers neither ruler, the draft view just the horizontal one, and the print
  // layout both. Where a ruler is offered it starts out checked.
  const Case cases[] = {
      {V::Simple, "Vec", "Vec"}, {V::Draft, "VEC", "Vec"}, {V::PrintLayout, "VEC", "VEC"}};
  for (const Case& c : cases) {
    CommandsTestFixture f;
    f.Inner()->SetActiveViewType(c.View);
    EXPECT_EQ(f.State<TdxToggleShowHorizontalRulerCommand>(), c.Horizontal);
    EXPECT_EQ(f.State<TdxToggleShowVerticalRulerCommand>(), c.Vertical);
    // The command of the active view is checked but stays enabled, so choosing the current view
    // again is allowed.
    EXPECT_EQ(f.State<TdxSwitchToSimpleViewCommand>(), c.View == V::Simple ? "VEC" : "VEc");
    EXPECT_EQ(f.State<TdxSwitchToPrintLayoutViewCommand>(),
              c.View == V::PrintLayout ? "VEC" : "VEc");
  }
  CommandsTestFixture f;
  TdxSwitchToDraftViewCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Inner()->ActiveViewType(), V::Draft);
  // The second run finds the draft view already active and must leave it so: this command selects
  // a view and does not toggle.
  TdxSwitchToDraftViewCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Inner()->ActiveViewType(), V::Draft);
  // A hidden ruler comes back as Auto, not Visible.
  TdxRulerOptions* ruler = f.Inner()->Options()->HorizontalRuler();
  // Works because the control is still in the draft view, where the horizontal ruler's command is
  // enabled; in the simple view it would be disabled.
  TdxToggleShowHorizontalRulerCommand(f.Rich()).Execute();
  EXPECT_EQ(ruler->Visibility(), TdxRichEditRulerVisibility::Hidden);
  TdxToggleShowHorizontalRulerCommand(f.Rich()).Execute();
  EXPECT_EQ(ruler->Visibility(), TdxRichEditRulerVisibility::Auto);
}

// ---- Formatting marks ---------------------------------------------------------------

// Hides text through the generic run modifier.
class CommandsTestHidden : public TdxRunPropertyModifier<bool> {
public:
  using TdxRunPropertyModifier::TdxRunPropertyModifier;
  // The position argument is not needed, because the new value is the same for every run the
  // modifier visits.
  void ModifyTextRun(TdxTextRunBase* ARun, int32_t) override { ARun->SetHidden(FNewValue); }
  bool GetRunPropertyValue(TdxTextRunBase* ARun) override { return ARun->Hidden(); }
  // The modifier is used on existing text only, so the two methods for the input position are
  // there to complete the class: this one reports false and the other changes nothing.
  bool GetInputPositionPropertyValue(const TdxInputPosition&) override { return false; }

protected:
  void ModifyInputPositionCore(TdxInputPosition&) override {}
};

TEST(CommandsTest, HidingFormattingMarksMovesTheCaretOutOfHiddenText) {
  CommandsTestFixture f(u"abcdef");
  // Hides two characters from position 2, the letters c and d. The hidden range therefore has its
  // edges at 2 and 4, with 3 strictly inside it.
  f.Model()->MainPieceTable()->ApplyCharacterFormatting(2, 2,
                                                        Construct<CommandsTestHidden>(true).get());
  // Hidden text is shown first, so that the caret can stand inside it and the command below
  // switches the marks off, not on.
  f.Model()->FormattingMarkVisibilityOptions()->SetShowHiddenText(true);
  EXPECT_EQ(f.State<TdxToggleShowWhitespaceCommand>(), "VEC");
  f.Select(3, 3);
  TdxToggleShowWhitespaceCommand(f.Rich()).Execute();
  EXPECT_FALSE(f.Model()->FormattingMarkVisibilityOptions()->ShowHiddenText());
  EXPECT_EQ(f.State<TdxToggleShowWhitespaceCommand>(), "VEc");
  const int32_t caret = f.Model()->Selection()->Start();
  // Either edge of the hidden range is accepted, so the test does not fix the direction in which
  // the caret leaves it.
  EXPECT_TRUE(caret == 2 || caret == 4) << caret;
  // Both ends have to move together; moving one alone would turn the caret into a selection.
  EXPECT_EQ(f.Model()->Selection()->End(), caret);
  // Available on a read-only control; twice restores the option.
  f.Inner()->SetReadOnly(true);
  TdxToggleShowWhitespaceCommand(f.Rich()).Execute();
  EXPECT_TRUE(f.Model()->FormattingMarkVisibilityOptions()->ShowHiddenText());
}

// The whole document selected reaches past the last run: toggling the marks
// raised "List index out of bounds (-1)" at the window.
TEST(CommandsTest, TogglingFormattingMarksKeepsASelectionOfTheWholeDocument) {
  CommandsTestFixture f(u"abc|de");
  TdxSelectAllCommand(f.Rich()).Execute();
  // The end is read from the selection instead of being computed from the text, because selecting
  // everything may reach further than the last letter.
  const int32_t end = f.Model()->Selection()->End();
  TdxToggleShowWhitespaceCommand(f.Rich()).Execute();
  // Two runs take the option both ways, so the selection is carried through showing and hiding the
  // marks and must come out as it went in.
  TdxToggleShowWhitespaceCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Model()->Selection()->Start(), 0);
  EXPECT_EQ(f.Model()->Selection()->End(), end);
}

// ---- Page colour ---------------------------------------------------------------------

TEST(CommandsTest, PageColorSetsColorAndBackgroundInOneUndoStep) {
  CommandsTestFixture f;
  TdxDocumentSettings* settings = f.Model()->DocumentSettings();
  TdxChangePageColorCommand command(f.Rich());
  // The command has to create the state: it needs room for a colour, and the plain state used
  // further down has none.
  std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
  command.UpdateUIState(state.get());
  // Set after UpdateUIState, since that call writes the document's current colour into the state
  // and would overwrite the new one.
  ValueBasedState<TdxAlphaColor>(state.get())->SetValue(0xFFFF0000);
  command.ForceExecute(state.get());
  EXPECT_EQ(settings->PageBackColor(), 0xFFFF0000u);
  EXPECT_TRUE(settings->DisplayBackgroundShape());
  // Updating the same state again reads the colour back from the document, so the menu would show
  // what was just applied.
  command.UpdateUIState(state.get());
  EXPECT_EQ(ValueBasedState<TdxAlphaColor>(state.get())->Value(), 0xFFFF0000u);
  // One undo takes back the colour and the background flag together; two separate steps would
  // leave one of them set.
  f.Inner()->Undo();
  EXPECT_EQ(settings->PageBackColor(), 0u);
  EXPECT_FALSE(settings->DisplayBackgroundShape());
  // A state without a value runs nothing; Execute alone keeps the colour.
  TdxDefaultCommandUIState plain;
  command.ForceExecute(&plain);
  EXPECT_FALSE(settings->DisplayBackgroundShape());
  // Without a value from outside the command applies the colour it reads from the document, which
  // is 0 again after the undo.
  command.Execute();
  EXPECT_EQ(settings->PageBackColor(), 0u);
  f.Inner()->SetReadOnly(true);
  EXPECT_EQ(f.State<TdxChangePageColorCommand>(), "Vec");
}

// ---- Indent ------------------------------------------------------------------------------

// Records which step an indent command chose and how it was run.
class CommandsTestIndentStep : public TdxRichEditMenuItemSimpleCommand {
public:
  CommandsTestIndentStep(IdxRichEditControl* AControl, std::string AName, bool AEnabled,
                         std::vector<std::string>* ALog)
      : TdxRichEditMenuItemSimpleCommand(AControl), FName(std::move(AName)), FEnabled(AEnabled),
        FLog(ALog) {}

protected:
  // Sets only the enabled flag, so the test can tell whether the indent command asked its step for
  // a state before running it.
  void UpdateUIStateCore(IdxCommandUIState* AState) override { AState->SetEnabled(FEnabled); }
  // Logging happens in the innermost method, so an entry means that the step really ran and was
  // not merely created.
  void ExecuteCore() override { FLog->push_back(FName); }

private:
  std::string FName;
  bool FEnabled;
  // Points to the log of the indent command that made the step and is not owned, so the step must
  // not outlive that command.
  std::vector<std::string>* FLog;
};

// Puts the same recording steps under the increasing or the decreasing command. The three factory
// methods are replaced and the choice between them stays with the base class, so the log shows
// which one it picked.
template <class TBase>
class CommandsTestIndent : public TBase {
public:
  CommandsTestIndent(IdxRichEditControl* AControl, bool AStepsEnabled)
      : TBase(AControl), FStepsEnabled(AStepsEnabled) {}
  std::vector<std::string> Log;

protected:
  std::unique_ptr<TdxRichEditCommand> Step(const char* AName) {
    // The base class is a template parameter, so Control has to be reached through this for the
    // compiler to find it. The step keeps the address of Log, which ties it to this object's
    // lifetime.
    return std::make_unique<CommandsTestIndentStep>(this->Control(), AName, FStepsEnabled, &Log);
  }
  std::unique_ptr<TdxRichEditCommand> CreateNumerationParagraphIndentCommand() override {
    return Step("list");
  }
  std::unique_ptr<TdxRichEditCommand> CreateNumerationFromParagraphCommand() override {
    return Step("level");
  }
  std::unique_ptr<TdxRichEditCommand> CreateParagraphLeftIndentCommand() override {
    return Step("left");
  }

private:
  bool FStepsEnabled;
};

TEST(CommandsTest, IndentChoosesParagraphIndentOutsideListsAndRunsItsWay) {
  CommandsTestFixture f(u"ab|cd|ef");
  // The range from 0 to 7 reaches into the third paragraph, so all three are indented, and the
  // checks below can look at the last one.
  f.Select(0, 7);
  // Increase asks the chosen command's own state; decrease does not.
  CommandsTestIndent<TdxIncrementIndentCommand> increase(f.Rich(), false);
  increase.Execute();
  EXPECT_TRUE(increase.Log.empty());
  CommandsTestIndent<TdxDecrementIndentCommand> decrease(f.Rich(), false);
  decrease.Execute();
  // The step is disabled here as well, yet it runs: this is the difference from the increasing
  // command above, whose log stayed empty.
  EXPECT_EQ(decrease.Log, std::vector<std::string>{"left"});
  CommandsTestIndent<TdxIncrementIndentCommand> enabled(f.Rich(), true);
  enabled.Execute();
  EXPECT_EQ(enabled.Log, std::vector<std::string>{"left"});
  // Outside lists the real steps move the left indents there and back.
  TdxIncrementIndentCommand(f.Rich()).Execute();
  // Item 2 is the third and last paragraph of the selection. Its left indent goes from 0 to 720
  // and, with the decrease below, back to 0.
  EXPECT_EQ(f.Model()->MainPieceTable()->Paragraphs()->GetItem(2)->LeftIndent(), 720);
  TdxDecrementIndentCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Model()->MainPieceTable()->Paragraphs()->GetItem(2)->LeftIndent(), 0);
  EXPECT_EQ(f.Text(), u"ab\r\ncd\r\nef");
  // The indent command follows the paragraph formatting capability and is hidden with it.
  f.Model()->DocumentCapabilities()->SetParagraphFormatting(Capability::Hidden);
  EXPECT_EQ(f.State<TdxIncrementIndentCommand>(), "vec");
}

// ---- Files -------------------------------------------------------------------------------

// Answers every dialog the way the test says and counts them.
class CommandsTestDialogs : public NonCountedObject, public IdxFileDialogService {
public:
  // The object installs itself for as long as it lives. The destructor sets the service to nil
  // rather than back to an earlier one, so two such objects must not overlap.
  CommandsTestDialogs() { SetFileDialogService(this); }
  ~CommandsTestDialogs() override { SetFileDialogService(nullptr); }
  // Always answers as if the user had cancelled, so a test can count open dialogs without needing
  // a file to load.
  bool ExecuteOpenDialog(TdxFileDialog&, void*) override {
    ++OpenCount;
    return false;
  }
  // A cancelled dialog is counted too. An empty SaveAs stands for cancelling; any other value is
  // returned as the chosen file name.
  bool ExecuteSaveDialog(TdxFileDialog& ADialog, void*) override {
    ++SaveCount;
    if (SaveAs.empty())
      return false;
    ADialog.FileName = SaveAs;
    return true;
  }
  bool ConfirmWarning(const String&) override {
    ++Questions;
    return Answer;
  }
  int OpenCount = 0;
  int SaveCount = 0;
  int Questions = 0;
  bool Answer = false;
  String SaveAs;
};

String CommandsTestTempFile(const char16_t* AName) {
  // Google Test's temporary directory ends with a separator, so the name is appended as it is.
  return FromUtf8(::testing::TempDir()) + AName;
}

TEST(CommandsTest, SaveFollowsTheModifiedFlagAndTheDialog) {
  RegisterPlainTextFormat();
  RegisterRtfFormat();
  CommandsTestDialogs dialogs;
  CommandsTestFixture f;
  // A new, empty document is not modified, so there is nothing to save and the command is
  // disabled.
  EXPECT_EQ(f.State<TdxSaveDocumentCommand>(), "Vec");
  f.SetText(u"abc");
  EXPECT_EQ(f.State<TdxSaveDocumentCommand>(), "VEc");
  // A never-saved document asks for a name; cancelling keeps Save enabled.
  TdxSaveDocumentCommand(f.Rich()).Execute();
  EXPECT_EQ(dialogs.SaveCount, 1);
  EXPECT_EQ(f.State<TdxSaveDocumentCommand>(), "VEc");
  // From here the dialog accepts with this name. The same command that was cancelled above now
  // writes the file and clears the modified flag, which disables Save again.
  dialogs.SaveAs = CommandsTestTempFile(u"zendrel-commands-save.rtf");
  TdxSaveDocumentCommand(f.Rich()).Execute();
  EXPECT_EQ(dialogs.SaveCount, 2);
  EXPECT_EQ(f.State<TdxSaveDocumentCommand>(), "Vec");
  EXPECT_TRUE(FileExists(dialogs.SaveAs));
  // Saved once, the next save goes to the same file without a dialog.
  f.SetText(u"d");
  TdxSaveDocumentCommand(f.Rich()).Execute();
  // The count stays at 2 although a third save ran, which shows that the document remembered its
  // file name.
  EXPECT_EQ(dialogs.SaveCount, 2);
  EXPECT_FALSE(f.Inner()->Modified());
  DeleteFile(dialogs.SaveAs);
  f.Model()->BehaviorOptions()->SetSave(Capability::Hidden);
  // The edit makes the document modified again, so the command would be enabled if the capability
  // did not hide it.
  f.SetText(u"e");
  EXPECT_EQ(f.State<TdxSaveDocumentCommand>(), "vec");
}

TEST(CommandsTest, AProtectedDocumentSavedAsPlainTextAsksFirst) {
  RegisterPlainTextFormat();
  RegisterRtfFormat();
  CommandsTestDialogs dialogs;
  CommandsTestFixture f(u"secret");
  // The password is what makes the save ask: plain text cannot keep the protection, so the user
  // has to confirm losing it.
  f.Model()->GetEncryptionProperties()->SetPassword(u"pw");
  dialogs.SaveAs = CommandsTestTempFile(u"zendrel-commands-protected.txt");
  // Removes a file an earlier run may have left behind; otherwise the check that nothing was
  // written could fail without cause.
  DeleteFile(dialogs.SaveAs);
  // The dialog itself is accepted and the refusal comes at the warning, as Answer is still false.
  // It leaves the command as an abort exception, before the file exists and with the document
  // still modified.
  EXPECT_THROW(TdxSaveDocumentAsCommand(f.Rich()).Execute(), EAbort);
  EXPECT_EQ(dialogs.Questions, 1);
  EXPECT_FALSE(FileExists(dialogs.SaveAs));
  EXPECT_TRUE(f.Inner()->Modified());
  // The same save with the warning confirmed goes through, writes the file and clears the modified
  // flag.
  dialogs.Answer = true;
  TdxSaveDocumentAsCommand(f.Rich()).Execute();
  EXPECT_TRUE(FileExists(dialogs.SaveAs));
  EXPECT_FALSE(f.Inner()->Modified());
  DeleteFile(dialogs.SaveAs);
}

TEST(CommandsTest, NewAndOpenOnReadOnlyAndRefusedControls) {
  RegisterPlainTextFormat();
  RegisterRtfFormat();
  CommandsTestDialogs dialogs;
  CommandsTestFixture f(u"abc");
  f.Inner()->SetReadOnly(true);
  // A new document would replace the content of a read-only control and is disabled there, while
  // opening a file stays available.
  EXPECT_EQ(f.State<TdxCreateEmptyDocumentCommand>(), "Vec");
  EXPECT_EQ(f.State<TdxLoadDocumentCommand>(), "VEc");
  f.Inner()->SetReadOnly(false);
  // A closing handler that refuses keeps the modified document.
  bool refuse = true;
  // The handler captures the flag by reference, so changing it later in the test changes the
  // answer without adding another handler.
  f.Inner()->DocumentClosing().Add([&](void*, bool& ACanClose) { ACanClose = !refuse; });
  TdxCreateEmptyDocumentCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Text(), u"abc");
  TdxLoadDocumentCommand(f.Rich()).Execute();
  // The closing handler is asked before the dialog opens: a refusal means the user never gets to
  // choose a file.
  EXPECT_EQ(dialogs.OpenCount, 0);
  refuse = false;
  TdxLoadDocumentCommand(f.Rich()).Execute();
  // Now the dialog appears, but the fake cancels it, so "abc" is still there for the next step to
  // replace.
  EXPECT_EQ(dialogs.OpenCount, 1);
  // Gives the document a file name, so that the empty name expected below is the work of the
  // new-document command.
  f.Model()->SetDocumentFileName(u"old.rtf");
  TdxCreateEmptyDocumentCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Text(), u"");
  EXPECT_FALSE(f.Inner()->Modified());
  EXPECT_EQ(f.Model()->DocumentFileName(), u"");
  EXPECT_EQ(f.Model()->DocumentFormat(), TdxRichEditDocumentFormat::Rtf);
  EXPECT_EQ(f.Model()->ActivePieceTable(), f.Model()->MainPieceTable());
}

// ---- The transacted multi-command ------------------------------------------------------

// Inserts its text at the document's start; raises when told to.
class CommandsTestInsert : public TdxRichEditMenuItemSimpleCommand {
public:
  CommandsTestInsert(IdxRichEditControl* AControl, String AText, bool ARaise = false)
      : TdxRichEditMenuItemSimpleCommand(AControl), FText(std::move(AText)), FRaise(ARaise) {}

protected:
  // Changes nothing in the state, which leaves the command visible and enabled, as an "execute all
  // available" run requires.
  void UpdateUIStateCore(IdxCommandUIState*) override {}
  void ExecuteCore() override {
    // Inserting at 0 puts later text in front of earlier text, so the result shows the order of
    // execution: a, then b, before "x" reads "bax".
    ActivePieceTable()->InsertText(0, FText, false);
    // Raises after the insertion, so the failing command has already changed the document and the
    // test can see what becomes of that change.
    if (FRaise)
      throw EInvalidOperation(u"second");
  }

private:
  String FText;
  bool FRaise;
};

TEST(CommandsTest, TransactedMultiCommandIsOneUndoStep) {
  using E = TdxMultiCommandExecutionMode;
  using U = TdxMultiCommandUpdateUIStateMode;
  CommandsTestFixture f(u"x");
  // Drops the fixture's own insertion, so a single undo must empty the history. This is what the
  // CanUndo check below relies on.
  f.Model()->History()->Clear();
  TdxCommandCollection commands(false);
  commands.Add(new CommandsTestInsert(f.Rich(), u"a"));
  commands.Add(new CommandsTestInsert(f.Rich(), u"b"));
  // In this mode the combined command is enabled when all its parts are, and then runs every
  // available one inside one transaction.
  TdxCustomTransactedMultiCommand both(f.Rich(), commands, E::ExecuteAllAvailable,
                                       U::EnableIfAllAvailable);
  EXPECT_EQ(both.GetObjectMenuCaption(), u"InternalError");
  both.Execute();
  EXPECT_EQ(f.Text(), u"bax");
  f.Inner()->Undo();
  EXPECT_EQ(f.Text(), u"x");
  EXPECT_FALSE(f.Model()->History()->CanUndo());
  f.Inner()->Redo();
  EXPECT_EQ(f.Text(), u"bax");

  // When the second raises, the transaction and the control's update still
  // close: one undo removes both insertions.
  TdxCommandCollection failing(false);
  failing.Add(new CommandsTestInsert(f.Rich(), u"c"));
  failing.Add(new CommandsTestInsert(f.Rich(), u"d", true));
  TdxCustomTransactedMultiCommand raising(f.Rich(), failing, E::ExecuteAllAvailable,
                                          U::EnableIfAllAvailable);
  EXPECT_THROW(raising.Execute(), EInvalidOperation);
  EXPECT_FALSE(f.Inner()->IsUpdateLocked());
  // The exception does not roll anything back: "bax" became "cbax" and then "dcbax", and both
  // letters remain until the undo.
  EXPECT_EQ(f.Text(), u"dcbax");
  f.Inner()->Undo();
  EXPECT_EQ(f.Text(), u"bax");
}

// ---- The family table -------------------------------------------------------------------

template <class T>
std::unique_ptr<TdxRichEditCommand> CommandsTestMake(IdxRichEditControl* AControl) {
  // Returned as the base class, so that the address of each instance fits the table's Create
  // column without a lambda.
  return std::make_unique<T>(AControl);
}

TEST(CommandsTest, FamilyTable) {
  using test::CommandTableRow;
  // Leaving out the last column means no extra check, and a nil in the value column marks a
  // command that takes none. The state letters describe the moment before the value is written.
  // Rows with 0 undo steps end after the first check; the others are undone and redone as well.
  const CommandTableRow rows[] = {
      {"page colour", u"ab|cd", 1, 4, &CommandsTestMake<TdxChangePageColorCommand>,
       [](IdxCommandUIState* AState) {
         ValueBasedState<TdxAlphaColor>(AState)->SetValue(0xFF00FF00);
       },
       "VEc", u"ab|cd", 1, 4, 1,
       [](TdxInnerRichEditControl* AControl) {
         // For a row with an undo step this check runs twice, after the command and again after
         // the redo, so it must hold both times.
         TdxDocumentSettings* settings = AControl->DocumentModel()->DocumentSettings();
         EXPECT_EQ(settings->PageBackColor(), 0xFF00FF00u);
         EXPECT_TRUE(settings->DisplayBackgroundShape());
       }},
      {"transacted insertions", u"x", 0, 0,
       [](IdxRichEditControl* AControl) -> std::unique_ptr<TdxRichEditCommand> {
         TdxCommandCollection commands(false);
         commands.Add(new CommandsTestInsert(AControl, u"a"));
         // The second insertion goes in front of the first, giving "bax". The caret stood at 0
         // before "x" and is pushed along by both letters, which explains the expected position 2.
         commands.Add(new CommandsTestInsert(AControl, u"b"));
         return std::make_unique<TdxCustomTransactedMultiCommand>(
             AControl, commands, TdxMultiCommandExecutionMode::ExecuteAllAvailable,
             TdxMultiCommandUpdateUIStateMode::EnableIfAllAvailable);
       },
       nullptr, "VEc", u"bax", 2, 2, 1},
      {"undo with an empty history", u"ab", 1, 1, &CommandsTestMake<TdxUndoCommand>, nullptr, "Vec",
       u"ab", 1, 1, 0},
      {"show formatting marks", u"ab", 1, 2, &CommandsTestMake<TdxToggleShowWhitespaceCommand>,
       nullptr, "VEc", u"ab", 1, 2, 0,
       [](TdxInnerRichEditControl* AControl) {
         // The row expects "VEc" first, so the marks start out hidden. The option belongs to the
         // view of the document and not to its history, hence no undo step.
         EXPECT_TRUE(
             AControl->DocumentModel()->FormattingMarkVisibilityOptions()->ShowHiddenText());
       }},
      {"zoom in", u"ab", 0, 0, &CommandsTestMake<TdxZoomInCommand>, nullptr, "VEc", u"ab", 0, 0, 0,
       [](TdxInnerRichEditControl* AControl) {
         // A new control starts at a factor of 1, and one step of 0.1 brings it to 1.1. The zoom
         // is not part of the history.
         EXPECT_FLOAT_EQ(AControl->ActiveView()->ZoomFactor(), 1.1f);
       }},
      {"zoom to 150 percent", u"ab", 0, 0, &CommandsTestMake<TdxZoomPercentCommand>,
       [](IdxCommandUIState* AState) { ValueBasedState<float>(AState)->SetValue(150); }, "VEc",
       u"ab", 0, 0, 0,
       [](TdxInnerRichEditControl* AControl) {
         EXPECT_FLOAT_EQ(AControl->ActiveView()->ZoomFactor(), 1.5f);
       }},
      {"draft view", u"ab", 0, 0, &CommandsTestMake<TdxSwitchToDraftViewCommand>, nullptr, "VEc",
       u"ab", 0, 0, 0,
       [](TdxInnerRichEditControl* AControl) {
         EXPECT_EQ(AControl->ActiveViewType(), TdxRichEditViewType::Draft);
       }},
      {"increase indent outside lists", u"ab|cd", 0, 4,
       &CommandsTestMake<TdxIncrementIndentCommand>, nullptr, "VEc", u"ab|cd", 0, 4, 1,
       [](TdxInnerRichEditControl* AControl) {
         // The selection from 0 to 4 ends inside the second paragraph, which starts at 3, so both
         // are indented within a single undo step.
         TdxPieceTable* main = AControl->DocumentModel()->MainPieceTable();
         EXPECT_EQ(main->Paragraphs()->GetItem(0)->LeftIndent(), 720);
         EXPECT_EQ(main->Paragraphs()->GetItem(1)->LeftIndent(), 720);
       }},
      {"align center", u"ab|cd", 1, 1, &CommandsTestMake<TdxToggleParagraphAlignmentCenterCommand>,
       nullptr, "VEc", u"ab|cd", 1, 1, 1},
      {"bold a word", u"ab cd", 1, 1, &CommandsTestMake<TdxToggleFontBoldCommand>, nullptr, "VEc",
       u"ab cd", 1, 1, 1},
      {"font size", u"ab", 0, 2, &CommandsTestMake<TdxChangeFontSizeCommand>,
       [](IdxCommandUIState* AState) { ValueBasedState<float>(AState)->SetValue(14); }, "VEc",
       u"ab", 0, 2, 1},
      {"new document", u"abc|d", 1, 1, &CommandsTestMake<TdxCreateEmptyDocumentCommand>, nullptr,
       "VEc", u"", 0, 0, 0,
       [](TdxInnerRichEditControl* AControl) { EXPECT_FALSE(AControl->Modified()); }},
  };
  // Each call builds its own control, so no row sees what another did, and a failure carries the
  // row's name.
  for (const CommandTableRow& row : rows)
    test::RunCommandTableRow(row);
}

} // namespace
} // namespace zendrel
