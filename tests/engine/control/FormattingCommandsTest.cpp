// The character and paragraph formatting commands on a real inner control:
// the shared property-change flow (word expansion, the caret's input
// formatting, several ranges in one undo step, protection), the toggles'
// checked states, the value commands' shown values, the size steps, the
// alignment and spacing toggles and the indent steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/commands/Commands.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/InputPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

using test::HeadlessControl;

// A control over paragraphs in the text notation ("|" ends a paragraph).
struct FormattingCommandsFixture {
  // A paragraph mark takes up one position. In "ab|cd" the letters are at 0, 1, 3 and 4, and the
  // first mark is at 2. The history is cleared so that counts start at zero.
  explicit FormattingCommandsFixture(const std::u16string& AText) {
    test::FillCommandTableFixture(Model(), AText);
    Model()->History()->Clear();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  // Sets the ends of the selection item in use; equal values make a bare caret. Ranges beyond the
  // first come from AddRange.
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
  }
  // A further range, which becomes the active one.
  void AddRange(int32_t AStart, int32_t AEnd) {
    // The item is built completely before it is handed over, since the selection takes ownership
    // and the local pointer is empty afterwards.
    auto item = std::make_unique<TdxSelectionItem>(Main());
    item->SetStart(AStart);
    item->SetEnd(AEnd);
    Model()->Selection()->AddSelection(std::move(item));
  }
  // The run that holds the character at APosition.
  TdxTextRunBase* RunAt(int32_t APosition) const {
    // Looks the run up anew on each call. Formatting part of a run splits it, so a run index or
    // pointer kept from before a command may no longer match the position.
    return Main()->Runs()->GetItem(Main()->FindRunInfo(APosition, 1)->Start().RunIndex());
  }
  // "b" for each bold character of the range, "-" for the others.
  std::string BoldMap(int32_t AStart, int32_t AEnd) const {
    std::string result;
    // Goes character by character and not run by run, so the result doesn't depend on how the text
    // is split into runs.
    for (int32_t i = AStart; i < AEnd; ++i)
      result += RunAt(i)->FontBold() ? 'b' : '-';
    return result;
  }
  template <class T>
  std::unique_ptr<IdxCommandUIState> StateOf() {
    // The command is local, while the state is returned to the caller and outlives it.
    T command(Rich());
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    command.UpdateUIState(state.get());
    return state;
  }
  template <class T>
  std::string State() {
    return test::CommandTableState(StateOf<T>().get());
  }
  template <class T, class V>
  V ValueOf() {
    // V must be the value type the command's state really carries, or the cast gives null. The
    // temporary state lives until the value has been copied out.
    return ValueBasedState<V>(StateOf<T>().get())->Value();
  }
  template <class T>
  void Run() {
    T(Rich()).Execute();
  }
  template <class T, class V>
  void RunWith(V AValue) {
    T command(Rich());
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    // The state is first filled as the user interface would do it, and then only its value is
    // replaced. ForceExecute applies what the state holds.
    command.UpdateUIState(state.get());
    ValueBasedState<V>(state.get())->SetValue(AValue);
    command.ForceExecute(state.get());
  }
  TdxSimpleParagraph* Paragraph(int32_t AIndex) const {
    return Main()->Paragraphs()->GetItem(AIndex);
  }
  void SetIndents(int32_t AIndex, int32_t ALeft, TdxRichEditParagraphFirstLineIndent AType,
                  int32_t AFirstLine) {
    // Sets the paragraph directly, without a command, and clears the history last so that this
    // preparation isn't counted as an undo step.
    Paragraph(AIndex)->SetLeftIndent(ALeft);
    Paragraph(AIndex)->SetFirstLineIndentType(AType);
    Paragraph(AIndex)->SetFirstLineIndent(AFirstLine);
    Model()->History()->Clear();
  }
  template <class T>
  void RunWithIndent(int32_t AIndent) {
    // For commands that take their indent in the constructor and not from a state.
    T(Rich(), AIndent).Execute();
  }
  TdxInputPosition* Input() const {
    // The input position belongs to the caret and carries the formatting for the next typed text,
    // which may differ from the text around it.
    return Control.Control->ActiveView()->CaretPosition()->GetInputPosition();
  }

  HeadlessControl Control;
};

// ---- The shared flow -----------------------------------------------------------------

TEST(FormattingCommandsTest, BoldWithABareCaretFormatsTheWordOrTheNextTypedText) {
  // Inside a word (not at its start) the whole word, its trailing space
  // included, takes the property.
  FormattingCommandsFixture word(u"ab cd ef");
  // Position 4 lies between the two letters of the second word. The word covers 3 and 4 and its
  // trailing space is 5, hence the three marks in the map.
  word.Select(4, 4);
  word.Run<TdxToggleFontBoldCommand>();
  EXPECT_EQ(word.BoldMap(0, 8), "---bbb--");
  EXPECT_EQ(word.Model()->History()->Count(), 1);

  // Between two spaces nothing in the text changes; the input formatting
  // turns bold, shows checked, and the next typed character is bold.
  FormattingCommandsFixture spaces(u"a  b");
  // The spaces are at 1 and 2, so caret position 2 has a space on either side and touches no word.
  spaces.Select(2, 2);
  spaces.Run<TdxToggleFontBoldCommand>();
  EXPECT_EQ(spaces.BoldMap(0, 4), "----");
  EXPECT_EQ(spaces.State<TdxToggleFontBoldCommand>(), "VEC");
  spaces.Model()->BeginUpdate();
  // Inserts with the caret's input position, so the new character takes the formatting stored
  // there and not that of its neighbours.
  spaces.Main()->InsertTextCore(*spaces.Input(), u"x", false);
  spaces.Model()->EndUpdate();
  EXPECT_EQ(spaces.BoldMap(0, 5), "--b--");
}

TEST(FormattingCommandsTest, AColourAtAParagraphMarkColoursTheMarkAndKeepsTheInputColour) {
  FormattingCommandsFixture f(u"ab|cd");
  // Position 2 is the paragraph mark itself, with the last letter just before it at 1. Only the
  // mark may take the colour.
  f.Select(2, 2);
  f.RunWith<TdxChangeFontColorCommand, TdxAlphaColor>(0xFFFF0000);
  EXPECT_EQ(f.RunAt(2)->ForeColor(), 0xFFFF0000u);
  EXPECT_NE(f.RunAt(1)->ForeColor(), 0xFFFF0000u);
  // With a bare caret the command shows the input formatting, so this proves that the colour was
  // stored there as well.
  EXPECT_EQ((f.ValueOf<TdxChangeFontColorCommand, TdxAlphaColor>()), 0xFFFF0000u);
}

TEST(FormattingCommandsTest, TogglesCheckOnlyWhatTheWholeSelectionShares) {
  // Half bold: unchecked; running bolds all of it.
  FormattingCommandsFixture half(u"abcd");
  half.Select(0, 2);
  half.Run<TdxToggleFontBoldCommand>();
  half.Select(0, 4);
  EXPECT_EQ(half.State<TdxToggleFontBoldCommand>(), "VEc");
  // A mixed selection counts as not bold, so the toggle turns the property on everywhere and
  // doesn't invert each run.
  half.Run<TdxToggleFontBoldCommand>();
  EXPECT_EQ(half.BoldMap(0, 4), "bbbb");

  // Two bold ranges: checked; running clears both in one undo step.
  FormattingCommandsFixture two(u"abcdef");
  two.Select(0, 6);
  two.Run<TdxToggleFontBoldCommand>();
  two.Model()->History()->Clear();
  two.Select(0, 2);
  // Leaves the letters at 2 and 3 out. They must stay bold when both ranges are cleared.
  two.AddRange(4, 6);
  EXPECT_EQ(two.State<TdxToggleFontBoldCommand>(), "VEC");
  two.Run<TdxToggleFontBoldCommand>();
  EXPECT_EQ(two.BoldMap(0, 6), "--bb--");
  EXPECT_EQ(two.Model()->History()->Count(), 1);
  // A single undo has to bring back both ranges, which matches the history count of 1 above.
  two.Control.Control->Undo();
  EXPECT_EQ(two.BoldMap(0, 6), "bbbbbb");

  // Runs that differ only elsewhere share the value; a differing run
  // between two runs of one formatting is seen (runs of one formatting are
  // compared once).
  FormattingCommandsFixture runs(u"abcdef");
  runs.Select(0, 6);
  runs.Run<TdxToggleFontBoldCommand>();
  // Italic in the middle splits the text into three runs that still share bold.
  runs.Select(2, 4);
  runs.Run<TdxToggleFontItalicCommand>();
  runs.Select(0, 6);
  EXPECT_EQ(runs.State<TdxToggleFontBoldCommand>(), "VEC");
  // Now the outer runs have equal formatting and only the middle one differs. A comparison of just
  // the first and last run would wrongly show the toggle as checked.
  runs.Select(2, 4);
  runs.Run<TdxToggleFontBoldCommand>();
  runs.Select(0, 6);
  EXPECT_EQ(runs.State<TdxToggleFontBoldCommand>(), "VEc");
  EXPECT_EQ(runs.BoldMap(0, 6), "bb--bb");

  // A double underline is not the single one: unchecked, and running sets
  // a single underline.
  FormattingCommandsFixture underline(u"abcd");
  underline.Select(0, 4);
  underline.Run<TdxToggleFontDoubleUnderlineCommand>();
  EXPECT_EQ(underline.State<TdxToggleFontDoubleUnderlineCommand>(), "VEC");
  EXPECT_EQ(underline.State<TdxToggleFontUnderlineCommand>(), "VEc");
  // Double becomes Single here and not None, because the single toggle was unchecked. The second
  // run finds it checked and removes the underline.
  underline.Run<TdxToggleFontUnderlineCommand>();
  EXPECT_EQ(underline.RunAt(0)->FontUnderlineType(), TdxRichEditUnderlineType::Single);
  underline.Run<TdxToggleFontUnderlineCommand>();
  EXPECT_EQ(underline.RunAt(0)->FontUnderlineType(), TdxRichEditUnderlineType::None);
}

TEST(FormattingCommandsTest, MixedValuesShowNoSizeNoNameAndTheFirstColour) {
  FormattingCommandsFixture f(u"abcd");
  f.Select(0, 2);
  f.RunWith<TdxChangeFontSizeCommand, float>(20.0f);
  f.RunWith<TdxChangeFontNameCommand, String>(u"Serif");
  f.RunWith<TdxChangeFontColorCommand, TdxAlphaColor>(0xFF0000FF);
  f.RunWith<TdxChangeFontBackColorCommand, TdxAlphaColor>(0xFFFFFF00);
  f.Select(0, 2);
  EXPECT_EQ((f.ValueOf<TdxChangeFontSizeCommand, float>()), 20.0f);
  EXPECT_EQ((f.ValueOf<TdxChangeFontNameCommand, String>()), u"Serif");
  // The range now takes in two letters with the default formatting, so all four properties are
  // mixed.
  f.Select(0, 4);
  // Size and name have a value that means mixed, -1 and the empty name. The two colours have none
  // and show what the first run has.
  EXPECT_EQ((f.ValueOf<TdxChangeFontSizeCommand, float>()), -1.0f);
  EXPECT_EQ((f.ValueOf<TdxChangeFontNameCommand, String>()), u"");
  EXPECT_EQ((f.ValueOf<TdxChangeFontColorCommand, TdxAlphaColor>()), 0xFF0000FFu);
  EXPECT_EQ((f.ValueOf<TdxChangeFontBackColorCommand, TdxAlphaColor>()), 0xFFFFFF00u);
  // The mouse's highlight shows the highlight command's state and changes
  // nothing.
  EXPECT_EQ((f.ValueOf<TdxChangeFontBackColorByMouseCommand, TdxAlphaColor>()), 0xFFFFFF00u);
  EXPECT_FALSE(TdxChangeFontBackColorByMouseCommand::IsChangeByMouse());
  // The letter at 3 was never highlighted, so its colour before and after tells whether the mouse
  // command touched the text.
  const TdxAlphaColor before = f.RunAt(3)->BackColor();
  f.RunWith<TdxChangeFontBackColorByMouseCommand, TdxAlphaColor>(0xFF00FF00);
  EXPECT_EQ(f.RunAt(3)->BackColor(), before);
}

TEST(FormattingCommandsTest, SizeStepsFollowTheirRulesWithin1To1638Points) {
  struct Case {
    const char* Name;
    float From;
    float To;
    // A pointer to one of the fixture's Run instantiations, so that the table can name the command
    // to run as data.
    void (FormattingCommandsFixture::*Run)();
  };
  using F = FormattingCommandsFixture;
  // Grow and shrink move along a list of sizes, for example from 72 to 80 and from 100 to 90.
  // Increment and decrement take small steps, and from 10.5 an increment lands on the whole size
  // 11. At 1 and 1638 the size stays as it is.
  const Case cases[] = {
      {"grow 11", 11, 12, &F::Run<TdxIncreaseFontSizeCommand>},
      {"grow 10.5", 10.5f, 11, &F::Run<TdxIncreaseFontSizeCommand>},
      {"grow 72", 72, 80, &F::Run<TdxIncreaseFontSizeCommand>},
      {"grow 1638", 1638, 1638, &F::Run<TdxIncreaseFontSizeCommand>},
      {"shrink 8", 8, 7, &F::Run<TdxDecreaseFontSizeCommand>},
      {"shrink 80", 80, 72, &F::Run<TdxDecreaseFontSizeCommand>},
      {"shrink 100", 100, 90, &F::Run<TdxDecreaseFontSizeCommand>},
      {"shrink 1", 1, 1, &F::Run<TdxDecreaseFontSizeCommand>},
      {"increment 10.5", 10.5f, 11, &F::Run<TdxIncrementFontSizeCommand>},
      {"increment 1638", 1638, 1638, &F::Run<TdxIncrementFontSizeCommand>},
      {"decrement 11", 11, 10.5f, &F::Run<TdxDecrementFontSizeCommand>},
      {"decrement 1", 1, 1, &F::Run<TdxDecrementFontSizeCommand>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case has its own document, so no size or input formatting carries over.
    FormattingCommandsFixture f(u"ab");
    f.Select(0, 2);
    f.RunWith<TdxChangeFontSizeCommand, float>(c.From);
    (f.*c.Run)();
    EXPECT_EQ((f.ValueOf<TdxChangeFontSizeCommand, float>()), c.To);
  }
  // With a bare caret the input formatting steps.
  FormattingCommandsFixture caret(u"a  b");
  caret.Select(2, 2);
  caret.Run<TdxIncrementFontSizeCommand>();
  caret.Run<TdxIncrementFontSizeCommand>();
  // The caret between two spaces formats no text, so the first run still has the original size.
  // That is stored in half points, hence the division by 2, and two increments add one point each.
  EXPECT_EQ((caret.ValueOf<TdxChangeFontSizeCommand, float>()),
            caret.RunAt(0)->DoubleFontSize() / 2.0f + 2);
}

TEST(FormattingCommandsTest, CaseCommandsRewriteTheSelectedLetters) {
  FormattingCommandsFixture f(u"Ab cD");
  f.Select(0, 5);
  f.Run<TdxMakeTextUpperCaseCommand>();
  EXPECT_EQ(test::CommandTableText(f.Model()), u"AB CD");
  f.Run<TdxMakeTextLowerCaseCommand>();
  EXPECT_EQ(test::CommandTableText(f.Model()), u"ab cd");
  // Only the first word is selected, so the second must keep its lower case.
  f.Select(0, 2);
  f.Run<TdxToggleTextCaseCommand>();
  EXPECT_EQ(test::CommandTableText(f.Model()), u"AB cd");
  EXPECT_EQ(f.State<TdxChangeTextCasePlaceholderCommand>(), "VEc");
}

TEST(FormattingCommandsTest, ProtectionAndCapabilityDisableTheCommands) {
  FormattingCommandsFixture f(u"abcdefgh");
  TdxRangePermissionInfo info;
  info.SetGroup(u"everyone");
  // Everyone may edit positions 2 to 6 once protection is in force.
  f.Main()->ApplyDocumentPermission(2, 6, &info);
  f.Model()->EnforceDocumentProtection(u"");
  // Lies wholly inside the permitted range, so the command stays enabled despite the protection.
  f.Select(3, 5);
  EXPECT_EQ(f.State<TdxToggleFontBoldCommand>(), "VEc");
  // Starts one position before the permitted range. A partly permitted selection disables the
  // command and isn't cut down to the permitted part.
  f.Select(1, 5);
  EXPECT_EQ(f.State<TdxToggleFontBoldCommand>(), "Vec");
  EXPECT_EQ(f.State<TdxChangeFontColorCommand>(), "Vec");
  // Protection is removed first, so the capability alone explains the disabled state that follows.
  f.Model()->ForceRemoveDocumentProtection();
  f.Model()->DocumentCapabilities()->SetCharacterFormatting(TdxDocumentCapability::Disabled);
  EXPECT_EQ(f.State<TdxToggleFontBoldCommand>(), "Vec");
}

// A value command run without a value raises and leaves the document and
// the control's update as they were.
TEST(FormattingCommandsTest, AValueCommandWithoutAValueRaisesAndChangesNothing) {
  FormattingCommandsFixture f(u"abcd");
  f.Select(0, 4);
  TdxChangeFontColorCommand command(f.Rich());
  // A plain state has flags but no value, so the command has no colour to apply.
  TdxDefaultCommandUIState plain;
  EXPECT_ANY_THROW(command.ForceExecute(&plain));
  EXPECT_EQ(f.Model()->History()->Count(), 0);
  // A command that still works afterwards shows that the failed one didn't leave the control stuck
  // inside an update.
  f.Run<TdxToggleFontBoldCommand>();
  EXPECT_EQ(f.BoldMap(0, 4), "bbbb");
}

// ---- Paragraphs --------------------------------------------------------------------------

using FormattingCommandsAlign = TdxRichEditParagraphAlignment;
using FormattingCommandsFirstLine = TdxRichEditParagraphFirstLineIndent;

// Joins the four states in the fixed order left, center, right, justify, so one comparison shows
// that at most the expected toggle is checked.
std::string FormattingCommandsAlignStates(FormattingCommandsFixture& AFixture) {
  return AFixture.State<TdxToggleParagraphAlignmentLeftCommand>() + " " +
         AFixture.State<TdxToggleParagraphAlignmentCenterCommand>() + " " +
         AFixture.State<TdxToggleParagraphAlignmentRightCommand>() + " " +
         AFixture.State<TdxToggleParagraphAlignmentJustifyCommand>();
}

TEST(FormattingCommandsTest, AlignmentTogglesCheckTheSharedAlignmentAndFallBack) {
  FormattingCommandsFixture f(u"ab|cd");
  f.Select(1, 1);
  EXPECT_EQ(FormattingCommandsAlignStates(f), "VEC VEc VEc VEc");
  // Left is already checked, and a checked alignment can't simply be switched off. Left falls back
  // to Justify, while Center falls back to Left below.
  f.Run<TdxToggleParagraphAlignmentLeftCommand>();
  EXPECT_EQ(f.Paragraph(0)->Alignment(), FormattingCommandsAlign::Justify);
  f.Run<TdxToggleParagraphAlignmentCenterCommand>();
  EXPECT_EQ(f.Paragraph(0)->Alignment(), FormattingCommandsAlign::Center);
  f.Run<TdxToggleParagraphAlignmentCenterCommand>();
  EXPECT_EQ(f.Paragraph(0)->Alignment(), FormattingCommandsAlign::Left);
  EXPECT_EQ(f.Paragraph(1)->Alignment(), FormattingCommandsAlign::Left);

  // One centred and one left paragraph: nothing checked; Center centres
  // both in one undo step.
  f.Select(1, 1);
  f.Run<TdxToggleParagraphAlignmentCenterCommand>();
  f.Model()->History()->Clear();
  // Runs from the first letter to the end of the second paragraph's text, so both paragraphs
  // count.
  f.Select(0, 5);
  EXPECT_EQ(FormattingCommandsAlignStates(f), "VEc VEc VEc VEc");
  f.Run<TdxToggleParagraphAlignmentCenterCommand>();
  EXPECT_EQ(f.Paragraph(0)->Alignment(), FormattingCommandsAlign::Center);
  EXPECT_EQ(f.Paragraph(1)->Alignment(), FormattingCommandsAlign::Center);
  EXPECT_EQ(f.Model()->History()->Count(), 1);

  // Regression: a caret at a paragraph's end read the next paragraph too.
  f.Select(4, 4);
  f.Run<TdxToggleParagraphAlignmentRightCommand>();
  // Position 2 is the mark of the centred first paragraph, and the second is right-aligned.
  // Reading both would find no shared alignment and check nothing.
  f.Select(2, 2);
  EXPECT_EQ(FormattingCommandsAlignStates(f), "VEc VEC VEc VEc");
}

TEST(FormattingCommandsTest, ACheckedSpacingPresetStaysAsItIs) {
  FormattingCommandsFixture f(u"ab|cd");
  f.Select(0, 5);
  f.Run<TdxSetSesquialteralParagraphSpacingCommand>();
  EXPECT_EQ(f.State<TdxSetSesquialteralParagraphSpacingCommand>(), "VEC");
  EXPECT_EQ(f.State<TdxSetDoubleParagraphSpacingCommand>(), "VEc");
  // Unlike an alignment toggle, a preset that is run while checked has no fallback and keeps its
  // spacing.
  f.Run<TdxSetSesquialteralParagraphSpacingCommand>();
  EXPECT_EQ(f.Paragraph(1)->LineSpacingType(), TdxRichEditParagraphLineSpacing::Sesquialteral);
  EXPECT_EQ(f.State<TdxSetSesquialteralParagraphSpacingCommand>(), "VEC");
  f.Run<TdxSetDoubleParagraphSpacingCommand>();
  EXPECT_EQ(f.Paragraph(0)->LineSpacingType(), TdxRichEditParagraphLineSpacing::Double);
}

TEST(FormattingCommandsTest, IndentStepsGoToTheNextStopOrTabWidth) {
  // Previous is the left indent of the first paragraph and From that of the second, which holds
  // the caret. To lists the expected indent after each successive step.
  struct Case {
    const char* Name;
    int32_t Previous;
    int32_t From;
    bool Increase;
    std::vector<int32_t> To;
  };
  // Without a stop from the previous paragraph the steps go to multiples of the tab width 720:
  // 1000 rises to 1440 or falls to 720, and 300 falls to 0. A previous indent of 360 adds a stop,
  // so 0 goes to 360 and then to 720.
  const Case cases[] = {
      {"increase from 0", 0, 0, true, {720}},        {"increase from 1000", 0, 1000, true, {1440}},
      {"decrease from 1000", 0, 1000, false, {720}}, {"decrease from 720", 0, 720, false, {0}},
      {"decrease from 300", 0, 300, false, {0}},     {"decrease from 0", 0, 0, false, {0}},
      {"previous at 360", 360, 0, true, {360, 720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FormattingCommandsFixture f(u"ab|cd|ef");
    f.Model()->DocumentSettings()->SetDefaultTabWidth(720);
    f.SetIndents(0, c.Previous, FormattingCommandsFirstLine::None, 0);
    f.SetIndents(1, c.From, FormattingCommandsFirstLine::None, 0);
    // Position 4 lies in the second paragraph, between its two letters.
    f.Select(4, 4);
    for (int32_t expected : c.To) {
      if (c.Increase)
        f.Run<TdxIncrementIndentCommand>();
      else
        f.Run<TdxDecrementIndentCommand>();
      EXPECT_EQ(f.Paragraph(1)->LeftIndent(), expected);
    }
    // The previous paragraph only supplies a stop, and its own indent must not move.
    EXPECT_EQ(f.Paragraph(0)->LeftIndent(), c.Previous);
  }
}

// Regression: a document whose default tab width is 0 divided by zero.
TEST(FormattingCommandsTest, AZeroDefaultTabWidthStillSteps) {
  FormattingCommandsFixture f(u"ab");
  f.Model()->DocumentSettings()->SetDefaultTabWidth(0);
  f.Select(1, 1);
  f.Run<TdxIncrementIndentCommand>();
  // With no usable tab width the step is 1, so one increase and one decrease lead back to 0.
  EXPECT_EQ(f.Paragraph(0)->LeftIndent(), 1);
  f.Run<TdxDecrementIndentCommand>();
  EXPECT_EQ(f.Paragraph(0)->LeftIndent(), 0);
}

TEST(FormattingCommandsTest, IncreasingTheLeftIndentStopsAtTheCaretsColumnWidth) {
  FormattingCommandsFixture f(u"ab");
  // This indent is wider than the column, so the increase has to bring it back to the limit
  // instead of adding to it.
  f.SetIndents(0, 50000, FormattingCommandsFirstLine::None, 0);
  f.Select(1, 1);
  f.Run<TdxIncrementIndentCommand>();
  const int32_t column = f.Paragraph(0)->LeftIndent();
  EXPECT_GT(column, 0);
  // The exact column width isn't known to the test, so the page width serves as the upper bound.
  // The second increase then proves that the value found is a fixed limit.
  EXPECT_LT(column, f.Model()->Sections()->First()->Page()->Width());
  f.Run<TdxIncrementIndentCommand>();
  EXPECT_EQ(f.Paragraph(0)->LeftIndent(), column);
}

TEST(FormattingCommandsTest, TabAtAParagraphStartIndentsTheFirstLine) {
  FormattingCommandsFixture f(u"ab|cd");
  f.Model()->DocumentSettings()->SetDefaultTabWidth(720);
  // Position 3 is the start of the second paragraph, where Tab acts on the first line and leaves
  // the left indent at 0.
  f.Select(3, 3);
  f.Run<TdxIncrementIndentByTheTabCommand>();
  EXPECT_EQ(f.Paragraph(1)->FirstLineIndentType(), FormattingCommandsFirstLine::Indented);
  EXPECT_EQ(f.Paragraph(1)->FirstLineIndent(), 720);
  EXPECT_EQ(f.Paragraph(1)->LeftIndent(), 0);
  // Inside the text the left indent steps.
  f.Select(4, 4);
  f.Run<TdxIncrementIndentByTheTabCommand>();
  EXPECT_EQ(f.Paragraph(1)->LeftIndent(), 720);
  // Shift+Tab at the start takes the first line back first.
  f.Select(3, 3);
  // Both indents are 720 at this point. The first line gives way and the left indent stays.
  f.Run<TdxDecrementIndentByTheTabCommand>();
  EXPECT_EQ(f.Paragraph(1)->FirstLineIndent(), 0);
  EXPECT_EQ(f.Paragraph(1)->LeftIndent(), 720);
}

TEST(FormattingCommandsTest, AHangingParagraphDoesNotDecreaseBelowItsHanging) {
  FormattingCommandsFixture f(u"ab");
  f.Model()->DocumentSettings()->SetDefaultTabWidth(720);
  // The first line starts 720 to the left of the rest, which is exactly at the margin. Decreasing
  // the left indent to 0 would push the first line out to -720.
  f.SetIndents(0, 720, FormattingCommandsFirstLine::Hanging, 720);
  f.Select(1, 1);
  f.Run<TdxDecrementIndentCommand>();
  EXPECT_EQ(f.Paragraph(0)->LeftIndent(), 720);
  EXPECT_EQ(f.Paragraph(0)->FirstLineIndent(), 720);
}

TEST(FormattingCommandsTest, RulerIndentsSetTheirValues) {
  FormattingCommandsFixture f(u"ab|cd");
  f.Select(0, 5);
  // The left indent of 1000 is also the basis for the last case below, so it has to be set before
  // the loop.
  f.RunWithIndent<TdxChangeParagraphLeftIndentCommand>(1000);
  f.RunWithIndent<TdxChangeParagraphRightIndentCommand>(500);
  EXPECT_EQ(f.Paragraph(1)->LeftIndent(), 1000);
  EXPECT_EQ(f.Paragraph(1)->RightIndent(), 500);
  struct Case {
    int32_t Value;
    FormattingCommandsFirstLine Type;
    int32_t Amount;
  };
  // The sign chooses the type and the amount is stored without it: -360 becomes Hanging with 360,
  // and 0 counts as Hanging too. The largest value is cut by the left indent, so that 1000 plus
  // the first-line indent doesn't exceed 536870911.
  const Case cases[] = {{0, FormattingCommandsFirstLine::Hanging, 0},
                        {-360, FormattingCommandsFirstLine::Hanging, 360},
                        {360, FormattingCommandsFirstLine::Indented, 360},
                        {536870911, FormattingCommandsFirstLine::Indented, 536870911 - 1000}};
  // All cases run on the same paragraphs, so each value must fully replace the type and amount set
  // by the one before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    f.RunWithIndent<TdxChangeParagraphFirstLineIndentCommand>(c.Value);
    EXPECT_EQ(f.Paragraph(0)->FirstLineIndentType(), c.Type);
    EXPECT_EQ(f.Paragraph(0)->FirstLineIndent(), c.Amount);
  }
}

} // namespace
} // namespace zendrel
