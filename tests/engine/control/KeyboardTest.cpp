// Keys through the inner control's keyboard controller: the shortcut
// tables, the shortcut event, typed text collected and inserted word by
// word on the manual clock, the stack of handler services and the hand
// cursor over a hyperlink.
#include "engine/control/keyboard/KeyboardController.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/base/EventArgs.h"
#include "engine/commands/DialogCommands.h"
#include "engine/commands/InsertTextCommand.h"
#include "engine/control/CommandTable.h"
#include "engine/control/RichEditInnerControl.h"
#include "engine/control/keyboard/KeyboardHandler.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "platform/desktop/Keyboard.h"
#include "platform/io/Stream.h"
#include "platform/threads/Timer.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel::test {
namespace {

// Identifiers of the commands run, in order, with the document's text
// at the time each ran.
struct KeyboardCommandLog {
  // Ids and Texts grow in step: one run of a recording command adds one entry to both, so index i
  // of one belongs to index i of the other.
  std::vector<TdxRichEditCommandId> Ids;
  std::vector<String> Texts;
};

// The log lives outside the fixture because the control creates the recording commands itself and
// has no way to hand them a test object. It outlasts a test, so SetUp empties it.
KeyboardCommandLog& CommandLog() {
  static KeyboardCommandLog log;
  return log;
}

// Joins the runs of the main text except the last one, which holds the closing paragraph mark. A
// new document therefore gives an empty string, and typed text can be compared without a trailing
// mark.
String KeyboardDocumentText(TdxDocumentModel* AModel) {
  TdxPieceTable* table = AModel->MainPieceTable();
  String text;
  for (int32_t i = 0; i < table->Runs()->Count() - 1; ++i)
    text += table->GetRunText(i);
  return text;
}

// Stands in for a real command under the same identifier. ForceExecute is replaced whole, so a
// shortcut under test leaves the document as it was and shows no dialog; it just leaves a trace in
// the log.
class KeyboardRecordingCommand : public TdxRichEditCommand {
public:
  KeyboardRecordingCommand(const TdxRichEditCommandClass& AClass, IdxRichEditControl* AControl)
      : TdxRichEditCommand(AControl), FId(AClass.Id) {}
  TdxRichEditCommandId GetId() const override { return FId; }
  void ForceExecute(IdxCommandUIState*) override {
    // Checked at the moment of the run, so a command that the controller starts without marking it
    // as coming from the keyboard fails in whichever test pressed the key.
    EXPECT_EQ(CommandSourceType(), TdxCommandSourceType::Keyboard);
    CommandLog().Ids.push_back(FId);
    // The text is read now and not after the test, because the order of typed text and command is
    // what the log has to prove. A command without a model logs an empty string to keep the two
    // lists in step.
    CommandLog().Texts.push_back(DocumentModel() ? KeyboardDocumentText(DocumentModel())
                                                 : String());
  }

private:
  TdxRichEditCommandId FId;
};

// Records of recording commands, one per identifier asked for.
const TdxRichEditCommandClass& RecordingClass(TdxRichEditCommandId AId) {
  // A deque keeps references to its elements valid when push_back adds more. The function hands
  // out such references, and with a vector a later identifier could move the records handed out
  // before.
  static std::deque<TdxRichEditCommandClass> classes;
  for (const TdxRichEditCommandClass& existing : classes)
    if (existing.Id == AId)
      return existing;
  classes.push_back({AId, u"KeyboardRecordingCommand",
                     [](const TdxRichEditCommandClass& AClass, IdxRichEditControl* AControl) {
                       // The lambda captures nothing and takes the identifier from the record
                       // passed in, so the same creation code serves whichever identifier was
                       // asked for.
                       return std::unique_ptr<TdxRichEditCommand>(
                           new KeyboardRecordingCommand(AClass, AControl));
                     }});
  return classes.back();
}

using EditorControl = HeadlessControlT<TdxRichEditInnerControl>;

// Runs a real inner control on a clock that moves only when a test advances it. Keys enter through
// Press (down, character, up) or Type (characters alone). Characters collect as pending text in
// the default handler and reach the document at a flush, while a shortcut runs the command
// registered for its identifier, which Record swaps for a logging one. Tests then compare the
// document text, the pending text, the number of undo steps and the log.
class KeyboardTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The clock goes in before the control is made, so what the control reads of the time from its
    // creation on comes from Time.
    Clock::SetInstance(&Time);
    CommandLog() = {};
    Control = std::make_unique<EditorControl>();
    // Creating the control may leave history entries; clearing them makes UndoSteps count from 0.
    Control->Model->History()->Clear();
  }
  // The control goes first, while its clock is still installed. The clock pointer is then cleared,
  // since it points into this fixture and would dangle once the test object is gone.
  void TearDown() override {
    Control.reset();
    Clock::SetInstance(nullptr);
    SetVirtualKeyDownFunction(nullptr);
  }

  TdxRichEditKeyboardController* Keyboard() const { return Control->Control->KeyboardController(); }
  // The cast is unchecked: it relies on the controller's default handler being a
  // TdxRichEditKeyboardDefaultHandler, and gives access to its pending text and flush calls.
  TdxRichEditKeyboardDefaultHandler* Default() const {
    return static_cast<TdxRichEditKeyboardDefaultHandler*>(Keyboard()->DefaultHandler());
  }
  // Registering under an existing identifier puts the recording command in place of the real one,
  // for this test's control. It must happen before the key is pressed.
  void Record(TdxRichEditCommandId AId) { Control->Control->RegisterCommand(RecordingClass(AId)); }
  // Sends characters without key-downs. No shortcut has consumed a key beforehand, so the
  // characters are not swallowed and go to the pending text.
  void Type(const std::u16string& AText) {
    for (Char c : AText) {
      Char key = c;
      Keyboard()->KeyPress(key);
    }
  }
  // A key going down and up, with its character when it has one.
  void Press(uint16_t AKey, TShiftState AShift, Char AChar = 0) {
    // The order matters: a key-down that runs a shortcut suppresses characters until the key-up,
    // so AChar has to arrive between the two, as it does from a real keyboard. An AChar of 0 sends
    // no character.
    uint16_t key = AKey;
    Keyboard()->KeyDown(key, AShift);
    if (AChar) {
      Char c = AChar;
      Keyboard()->KeyPress(c);
    }
    Keyboard()->KeyUp(key, AShift);
  }
  String Text() const { return KeyboardDocumentText(Control->Model.get()); }
  int32_t UndoSteps() const { return Control->Model->History()->Count(); }

  // Declared before Control, so it is destroyed after it: members go in reverse order, and the
  // control must not outlive its clock.
  ManualClock Time;
  std::unique_ptr<EditorControl> Control;
};

constexpr TShiftState NoShift{};
const TShiftState Ctrl{TShiftStateItem::Ctrl};
const TShiftState Shift{TShiftStateItem::Shift};
const TShiftState CtrlShift{TShiftStateItem::Ctrl, TShiftStateItem::Shift};
const TShiftState CtrlAlt{TShiftStateItem::Ctrl, TShiftStateItem::Alt};

TEST(KeyboardShortCutTest, EncodingAndCharacterKeys) {
  // A shortcut is one number: the key in the low bits plus 0x2000 for Shift, 0x4000 for Ctrl and
  // 0x8000 for Alt. Ctrl+B is 0x4000 + 66, and Ctrl+Shift adds 0x6000.
  EXPECT_EQ(GetShortCut(66, Ctrl), 0x4000 + 66);
  EXPECT_EQ(GetShortCut(190, CtrlShift), 0x6000 + 190);
  EXPECT_EQ(GetShortCut(8, TShiftState{TShiftStateItem::Alt}), 0x8000 + 8);
  EXPECT_EQ(GetKeyData(0xE000 + 123), 123);
  EXPECT_EQ(ShortCutToShiftState(0x6000 + 5), CtrlShift);
  struct TCase {
    Char Character;
    bool Found;
    uint16_t Key;
  };
  // Letters map to the upper-case key, so 'b' gives 66, and digits to themselves. Of the control
  // characters tried, 8, 9, 13 and 27 have keys; 7, the comma and the space have none and give key
  // 0.
  const TCase cases[] = {{8, true, 8},       {9, true, 9},       {13, true, 13},
                         {27, true, 27},     {7, false, 7},      {u'b', true, u'B'},
                         {u'Z', true, u'Z'}, {u'5', true, u'5'}, {u',', false, 0},
                         {u' ', false, 0}};
  for (const TCase& c : cases) {
    // Starting from 0xFFFF shows that a failed lookup writes 0 and does not just leave the
    // caller's value alone.
    uint16_t key = 0xFFFF;
    EXPECT_EQ(TryGetCharKey(c.Character, key), c.Found) << int(c.Character);
    EXPECT_EQ(key, c.Key) << int(c.Character);
  }
  // Without a key the result is 0 and not 0x4000: the modifier is dropped too, so no shortcut made
  // of Ctrl alone can come out of a character.
  EXPECT_EQ(GetCharShortCut(u',', Ctrl), 0);
}

// The keys held now as a shortcut without a key: what a hyperlink click
// hands its handlers and compares with the hyperlink option.
TEST(KeyboardShortCutTest, TheModifierKeysHeldNowAsAShortCut) {
  const struct {
    TShiftState Held;
    TShortCut Expected;
  } cases[] = {
      {NoShift, 0},
      {Shift, 0x2000},
      {Ctrl, 0x4000},
      {TShiftState{TShiftStateItem::Alt}, 0x8000},
      {CtrlAlt, 0xC000},
      {TShiftState{TShiftStateItem::Shift, TShiftStateItem::Ctrl, TShiftStateItem::Alt}, 0xE000}};
  for (const auto& c : cases) {
    // The function captures the current row by reference and is replaced on the next turn. It has
    // to be removed after the loop, because the row it refers to is gone by then.
    SetKeyboardModifiersFunction([&c] { return c.Held; });
    EXPECT_EQ(GetModifierKeys(), c.Expected) << c.Expected;
  }
  SetKeyboardModifiersFunction(nullptr);
}

// Every default, dialog and file shortcut runs its identifier once.
TEST_F(KeyboardTest, EveryShortCutRunsItsCommandOnce) {
  struct TRow {
    bool IsChar;
    uint16_t Key;
    TShortCut Modifiers;
    TdxRichEditCommandId Id;
  };
  // The rows come from the product's own shortcut list: both macros are defined to turn an entry
  // into an initializer, the list is included, and the macros are removed. Group and Class are
  // ignored here. IsChar tells whether Key is a key code or a character still to be converted.
  const std::vector<TRow> rows = {
#define ZENDREL_KEY_SHORTCUT(Group, Key, Modifiers, Id, Class)                                     \
  {false, Key, Modifiers, TdxRichEditCommandId::Id},
#define ZENDREL_CHAR_SHORTCUT(Group, Char, Modifiers, Id, Class)                                   \
  {true, Char, Modifiers, TdxRichEditCommandId::Id},
#include "engine/control/keyboard/KeyboardShortcuts.def"
#undef ZENDREL_CHAR_SHORTCUT
#undef ZENDREL_KEY_SHORTCUT
  };
  // Pins the size of the list, so an entry dropped from or added to it has to be matched here and
  // in the written-out table of the next test.
  ASSERT_EQ(rows.size(), 98u);
  // All identifiers are recorded before the first key goes down, so no real command can run in
  // between. Several keys share an identifier, such as the three for SelectAll; RecordingClass
  // then returns the same record again.
  for (const TRow& row : rows)
    Record(row.Id);
  for (const TRow& row : rows) {
    // Emptied for each key, so that a size of 1 below means this key ran one command, not none and
    // not two.
    CommandLog() = {};
    // A character entry is turned into its key by way of a shortcut without modifiers: 'b' gives
    // shortcut 66 and so key 66. The row's own modifiers are then added by Press.
    const uint16_t key = row.IsChar ? GetKeyData(GetCharShortCut(row.Key, {})) : row.Key;
    Press(key, ShortCutToShiftState(row.Modifiers));
    ASSERT_EQ(CommandLog().Ids.size(), 1u) << key << " " << row.Modifiers;
    EXPECT_EQ(CommandLog().Ids[0], row.Id) << key << " " << row.Modifiers;
  }
  // The table's examples by their keys.
  auto idOf = [&](uint16_t AKey, TShiftState AShift) {
    return static_cast<TdxRichEditKeyboardCustomHandler*>(Default())->GetKeyHandlerId(
        GetShortCut(AKey, AShift));
  };
  // Key 190 appears twice with different modifiers, as 0x6000 + 190 here and 0xC000 + 190 below.
  // The modifiers are part of the lookup key, so the two find different commands.
  EXPECT_EQ(idOf(190, CtrlShift), TdxRichEditCommandId::IncreaseFontSize);
  EXPECT_EQ(idOf(101, Ctrl), TdxRichEditCommandId::SelectAll);
  EXPECT_EQ(idOf('D', Ctrl), TdxRichEditCommandId::ShowFontForm);
  EXPECT_EQ(idOf('D', CtrlShift), TdxRichEditCommandId::ToggleFontDoubleUnderline);
  EXPECT_EQ(idOf(190, CtrlAlt), TdxRichEditCommandId::InsertEllipsis);
}

// Each default key creates the class its row names, through the class the
// key handler registers for it; none is a placeholder.
TEST_F(KeyboardTest, EveryShortCutCreatesItsRowsClass) {
  struct TRow {
    uint16_t Key;
    TShiftState Shift;
    const char16_t* Class;
  };
  const TShiftState Alt{TShiftStateItem::Alt};
  const TShiftState AltShift{TShiftStateItem::Alt, TShiftStateItem::Shift};
  // Written out by hand and not taken from the shortcut list, so a wrong key or class in that list
  // shows up as a difference here instead of being compared with itself.
  const TRow rows[] = {
      {37, NoShift, u"TdxPreviousCharacterCommand"},
      {39, NoShift, u"TdxNextCharacterCommand"},
      {37, Shift, u"TdxExtendPreviousCharacterCommand"},
      {39, Shift, u"TdxExtendNextCharacterCommand"},
      {37, Ctrl, u"TdxPreviousWordCommand"},
      {39, Ctrl, u"TdxNextWordCommand"},
      {37, CtrlShift, u"TdxExtendPreviousWordCommand"},
      {39, CtrlShift, u"TdxExtendNextWordCommand"},
      {36, NoShift, u"TdxStartOfLineCommand"},
      {35, NoShift, u"TdxEndOfLineCommand"},
      {36, Shift, u"TdxExtendStartOfLineCommand"},
      {35, Shift, u"TdxExtendEndOfLineCommand"},
      {38, NoShift, u"TdxPreviousLineCommand"},
      {40, NoShift, u"TdxNextLineCommand"},
      {38, Shift, u"TdxExtendPreviousLineCommand"},
      {40, Shift, u"TdxExtendNextLineCommand"},
      {38, Ctrl, u"TdxPreviousParagraphCommand"},
      {40, Ctrl, u"TdxNextParagraphCommand"},
      {38, CtrlShift, u"TdxExtendPreviousParagraphCommand"},
      {40, CtrlShift, u"TdxExtendNextParagraphCommand"},
      {33, Ctrl, u"TdxPreviousPageCommand"},
      {34, Ctrl, u"TdxNextPageCommand"},
      {33, CtrlShift, u"TdxExtendPreviousPageCommand"},
      {34, CtrlShift, u"TdxExtendNextPageCommand"},
      {33, NoShift, u"TdxPreviousScreenCommand"},
      {34, NoShift, u"TdxNextScreenCommand"},
      {33, Shift, u"TdxExtendPreviousScreenCommand"},
      {34, Shift, u"TdxExtendNextScreenCommand"},
      {36, Ctrl, u"TdxStartOfDocumentCommand"},
      {35, Ctrl, u"TdxEndOfDocumentCommand"},
      {36, CtrlShift, u"TdxExtendStartOfDocumentCommand"},
      {35, CtrlShift, u"TdxExtendEndOfDocumentCommand"},
      {'A', Ctrl, u"TdxSelectAllCommand"},
      {101, Ctrl, u"TdxSelectAllCommand"},
      {12, Ctrl, u"TdxSelectAllCommand"},
      {'D', Ctrl, u"TdxShowFontFormCommand"},
      {'S', Ctrl, u"TdxSaveDocumentCommand"},
      {123, NoShift, u"TdxSaveDocumentAsCommand"},
      {'K', Ctrl, u"TdxShowHyperlinkFormCommand"},
      {'O', Ctrl, u"TdxLoadDocumentCommand"},
      {'N', Ctrl, u"TdxCreateEmptyDocumentCommand"},
      {114, NoShift, u"TdxFindAndSelectForwardCommand"},
      {114, Shift, u"TdxFindAndSelectBackwardCommand"},
      {'F', Ctrl, u"TdxFindCommand"},
      {'H', Ctrl, u"TdxReplaceCommand"},
      {13, Ctrl, u"TdxInsertPageBreakCommand"},
      {'8', CtrlShift, u"TdxToggleShowWhitespaceCommand"},
      {'Z', Ctrl, u"TdxUndoCommand"},
      {'Y', Ctrl, u"TdxRedoCommand"},
      {8, Alt, u"TdxUndoCommand"},
      {8, AltShift, u"TdxRedoCommand"},
      {13, NoShift, u"TdxEnterKeyCommand"},
      {13, Shift, u"TdxInsertLineBreakCommand"},
      {45, NoShift, u"TdxToggleOvertypeCommand"},
      {9, NoShift, u"TdxTabKeyCommand"},
      {9, Shift, u"TdxShiftTabKeyCommand"},
      {9, Ctrl, u"TdxInsertTabCommand"},
      {32, CtrlShift, u"TdxInsertNonBreakingSpaceCommand"},
      {13, CtrlShift, u"TdxInsertColumnBreakCommand"},
      {109, Ctrl, u"TdxInsertEnDashCommand"},
      {109, CtrlAlt, u"TdxInsertEmDashCommand"},
      {'C', CtrlAlt, u"TdxInsertCopyrightSymbolCommand"},
      {'R', CtrlAlt, u"TdxInsertRegisteredTrademarkSymbolCommand"},
      {'T', CtrlAlt, u"TdxInsertTrademarkSymbolCommand"},
      {190, CtrlAlt, u"TdxInsertEllipsisCommand"},
      {'B', Ctrl, u"TdxToggleFontBoldCommand"},
      {'I', Ctrl, u"TdxToggleFontItalicCommand"},
      {'U', Ctrl, u"TdxToggleFontUnderlineCommand"},
      {'D', CtrlShift, u"TdxToggleFontDoubleUnderlineCommand"},
      {190, CtrlShift, u"TdxIncreaseFontSizeCommand"},
      {188, CtrlShift, u"TdxDecreaseFontSizeCommand"},
      {221, Ctrl, u"TdxIncrementFontSizeCommand"},
      {219, Ctrl, u"TdxDecrementFontSizeCommand"},
      {187, CtrlShift, u"TdxToggleFontSuperscriptCommand"},
      {187, Ctrl, u"TdxToggleFontSubscriptCommand"},
      {'L', Ctrl, u"TdxToggleParagraphAlignmentLeftCommand"},
      {'E', Ctrl, u"TdxToggleParagraphAlignmentCenterCommand"},
      {'R', Ctrl, u"TdxToggleParagraphAlignmentRightCommand"},
      {'J', Ctrl, u"TdxToggleParagraphAlignmentJustifyCommand"},
      {'1', Ctrl, u"TdxSetSingleParagraphSpacingCommand"},
      {'2', Ctrl, u"TdxSetDoubleParagraphSpacingCommand"},
      {'3', Ctrl, u"TdxSetSesquialteralParagraphSpacingCommand"},
      {46, NoShift, u"TdxDeleteCommand"},
      {8, NoShift, u"TdxBackSpaceKeyCommand"},
      {8, Shift, u"TdxBackSpaceKeyCommand"},
      {46, Ctrl, u"TdxDeleteWordCommand"},
      {8, Ctrl, u"TdxDeleteWordBackCommand"},
      {'C', Ctrl, u"TdxCopySelectionCommand"},
      {45, Ctrl, u"TdxCopySelectionCommand"},
      {'V', Ctrl, u"TdxPasteSelectionCommand"},
      {45, Shift, u"TdxPasteSelectionCommand"},
      {'X', Ctrl, u"TdxCutSelectionCommand"},
      {46, Shift, u"TdxCutSelectionCommand"},
      {'I', Alt, u"TdxIncrementNumerationFromParagraphCommand"},
      {'I', CtrlAlt, u"TdxDecrementNumerationFromParagraphCommand"},
      {120, NoShift, u"TdxUpdateFieldsCommand"},
      {120, Ctrl, u"TdxCreateFieldCommand"},
      {27, NoShift, u"TdxSelectUpperLevelObjectCommand"},
  };
  ASSERT_EQ(std::size(rows), 98u);
  for (const TRow& row : rows) {
    // Copying the 16-bit characters one by one into a narrow string keeps the name intact, because
    // the class names are plain ASCII. The name is then printed with whichever check of this row
    // fails.
    SCOPED_TRACE(std::string(row.Class, row.Class + std::char_traits<char16_t>::length(row.Class)));
    const TdxRichEditCommandId id =
        static_cast<TdxRichEditKeyboardCustomHandler*>(Default())->GetKeyHandlerId(
            GetShortCut(row.Key, row.Shift));
    std::unique_ptr<TdxRichEditCommand> command = Control->Control->CreateCommand(id);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetId(), id);
    // A placeholder carries the right identifier as well, so the check on GetId above would not
    // notice one.
    ASSERT_EQ(dynamic_cast<TdxPlaceholderCommand*>(command.get()), nullptr);
    const TdxRichEditCommandClass& expected = CommandClassByName(row.Class);
    EXPECT_EQ(expected.Id, id);
    // A second command is made from the record found by class name and serves as the model for the
    // one the control made from the identifier.
    std::unique_ptr<TdxRichEditCommand> own = expected.Create(expected, &Control->Owner);
    const TdxRichEditCommand& made = *command;
    const TdxRichEditCommand& reference = *own;
    // Applied to a reference of a polymorphic base, typeid gives the class of the object itself.
    // Equal results mean that both ways led to the same concrete class, which equal identifiers
    // alone do not prove.
    EXPECT_EQ(typeid(made), typeid(reference));
  }
}

TEST_F(KeyboardTest, KeysThatMayModifyTheDocument) {
  struct TCase {
    uint16_t Key;
    TShiftState Shift;
    bool Modifies;
  };
  // The answer follows the command behind the key: bold and paste may change the text, moving the
  // caret and copying do not. Ctrl+G has no command and so counts as not modifying.
  const TCase cases[] = {{'B', Ctrl, true},
                         {'V', Ctrl, true},
                         {37, NoShift, false},
                         {'C', Ctrl, false},
                         {'G', Ctrl, false}};
  for (const TCase& c : cases) {
    uint16_t key = c.Key;
    EXPECT_EQ(Keyboard()->CanKeyDownModifyEdit(key, c.Shift), c.Modifies) << c.Key;
  }
}

TEST_F(KeyboardTest, TheTableStyleFormTakesTheEditStyleIdentifier) {
  std::unique_ptr<TdxRichEditCommand> command =
      Control->Control->CreateCommand(TdxRichEditCommandId::ShowEditStyleForm);
  EXPECT_NE(dynamic_cast<TdxShowTableStyleFormCommand*>(command.get()), nullptr);
  const auto classes = EditorControlCommandClasses();
  // A fatal check, since the lines below index into the list. They pin the identifiers at the
  // first place and at index 21.
  ASSERT_EQ(classes.size(), 26u);
  EXPECT_EQ(classes[0].Id, TdxRichEditCommandId::ReplaceForward);
  EXPECT_EQ(classes[21].Id, TdxRichEditCommandId::ShowEditStyleForm);
}

TEST_F(KeyboardTest, TypedWordsGoInAsOneUndoStepEachAfterTheFlushInterval) {
  // The clock stands still while typing, so no interval runs out and the five characters stay
  // pending.
  Type(u"ab cd");
  EXPECT_EQ(Text(), u"");
  EXPECT_EQ(Default()->PendingText(), u"ab cd");
  // Exactly the interval does not flush; one more millisecond does.
  Time.Advance(100);
  Default()->FlushPendingTextInputIfNeeded();
  EXPECT_EQ(Text(), u"");
  Time.Advance(1);
  Default()->FlushPendingTextInputIfNeeded();
  EXPECT_EQ(Text(), u"ab cd");
  // The pending text is cut after the space into "ab " and "cd", which go in as two steps. Undo
  // takes back the last one, so "ab " with its space remains.
  EXPECT_EQ(UndoSteps(), 2);
  Control->Control->Undo();
  EXPECT_EQ(Text(), u"ab ");
}

TEST_F(KeyboardTest, TextIsSplitAfterSeparators) {
  struct TCase {
    const char16_t* Typed;
    int32_t Steps;
  };
  // A separator ends the piece it stands in: "x," and "y" make 2, two spaces make 2 pieces of one
  // character, and "a-", "b " and "c." make 3.
  const TCase cases[] = {{u"x,y", 2}, {u"  ", 2}, {u"word", 1}, {u"a-b c.", 3}};
  for (const TCase& c : cases) {
    // A fresh control for each case keeps text and undo steps of the case before out of the
    // counts.
    Control = std::make_unique<EditorControl>();
    Control->Model->History()->Clear();
    Type(c.Typed);
    Default()->FlushPendingTextInput();
    EXPECT_EQ(Text(), c.Typed);
    EXPECT_EQ(UndoSteps(), c.Steps)
        << std::string(c.Typed, c.Typed + std::u16string(c.Typed).size());
  }
}

TEST_F(KeyboardTest, TheTickCounterWrapsHarmlessly) {
  Time.Advance(0xFFFFFFF0u);
  // A flush with nothing pending still records its time, which puts the last flush just below the
  // 32-bit limit.
  Default()->FlushPendingTextInput();
  ASSERT_EQ(Default()->LastFlushTime(), 0xFFFFFFF0u);
  Type(u"a");
  EXPECT_EQ(Text(), u"");
  // The counter passes its limit: 0xFFFFFFF0 + 0x70 becomes 0x60. The unsigned difference is still
  // 0x70, that is 112 milliseconds and more than the interval of 100, so the text goes in.
  Time.Advance(0x70);
  Default()->FlushPendingTextInputIfNeeded();
  EXPECT_EQ(Text(), u"a");
}

TEST_F(KeyboardTest, OpenMultipleKeyPressBatchesHoldTheText) {
  Default()->BeginProcessMultipleKeyPress();
  Default()->BeginProcessMultipleKeyPress();
  // The 500 milliseconds put the interval well behind, so the open batches alone hold the text
  // back. Two begins need two ends: the first leaves the text pending, the second inserts it.
  Time.Advance(500);
  Type(u"ab");
  EXPECT_EQ(Text(), u"");
  Default()->EndProcessMultipleKeyPress();
  EXPECT_EQ(Text(), u"");
  Default()->EndProcessMultipleKeyPress();
  EXPECT_EQ(Text(), u"ab");
  // An end without a begin keeps the count at 0: the next key flushes.
  Default()->EndProcessMultipleKeyPress();
  // The interval has passed again and no batch is open, so the key press itself inserts the
  // character, without a call to a flush.
  Time.Advance(500);
  Type(u"c");
  EXPECT_EQ(Text(), u"abc");
}

TEST_F(KeyboardTest, ShortCutsRunAfterTheTypedTextIsIn) {
  Record(TdxRichEditCommandId::ToggleFontBold);
  Record(TdxRichEditCommandId::Undo);
  Type(u"abc");
  // The clock has not moved since the typing, so it is the shortcut that puts the pending text in
  // before its command runs. The characters 2 and 26 that come with Ctrl+B and Ctrl+Z are
  // swallowed. The recorded Undo changes nothing, so the second text is "abc" as well.
  Press('B', Ctrl, 2);
  Press('Z', Ctrl, 26);
  ASSERT_EQ(CommandLog().Ids.size(), 2u);
  EXPECT_EQ(CommandLog().Texts[0], u"abc");
  EXPECT_EQ(CommandLog().Texts[1], u"abc");
}

TEST_F(KeyboardTest, OvertypeWritesOverTheNextCharacters) {
  Type(u"abc");
  Default()->FlushPendingTextInput();
  Control->Model->Selection()->SetInterval(0, 0);
  Control->Control->SetOvertype(true);
  // With the caret at 0 the X takes the place of "a" and the length stays 3. Further down, with
  // the caret at 2, Y replaces "c", and Z and W find just the mark and are inserted.
  Type(u"X");
  Default()->FlushPendingTextInput();
  EXPECT_EQ(Text(), u"Xbc");
  // Overtyping stops at the paragraph mark: the rest is inserted.
  Control->Model->Selection()->SetInterval(2, 2);
  Type(u"YZW");
  Default()->FlushPendingTextInput();
  EXPECT_EQ(Text(), u"XbYZW");
}

TEST_F(KeyboardTest, TypedTextReplacesTheSelectionInOneUndoStep) {
  Type(u"abcd");
  Default()->FlushPendingTextInput();
  Control->Model->Selection()->SetInterval(1, 3);
  // Typing "abcd" has already made a step, so the replacement is measured as a difference.
  // Removing "bc" and inserting X must add a single step, or one undo would not bring both letters
  // back.
  const int32_t steps = UndoSteps();
  Type(u"X");
  Default()->FlushPendingTextInput();
  EXPECT_EQ(Text(), u"aXd");
  EXPECT_EQ(Control->Model->Selection()->Start(), 2);
  EXPECT_EQ(UndoSteps(), steps + 1);
  Control->Control->Undo();
  EXPECT_EQ(Text(), u"abcd");
}

TEST_F(KeyboardTest, ControlCharactersAndConsumedKeys) {
  for (TdxRichEditCommandId id :
       {TdxRichEditCommandId::BackSpaceKey, TdxRichEditCommandId::TabKey,
        TdxRichEditCommandId::EnterKey, TdxRichEditCommandId::SelectUpperLevelObject})
    Record(id);
  // Backspace, Tab, Enter and Esc typed as characters run their keys.
  for (Char c : {Char(8), Char(9), Char(13), Char(27)}) {
    Char key = c;
    Keyboard()->KeyPress(key);
  }
  ASSERT_EQ(CommandLog().Ids.size(), 4u);
  EXPECT_EQ(CommandLog().Ids[0], TdxRichEditCommandId::BackSpaceKey);
  EXPECT_EQ(CommandLog().Ids[3], TdxRichEditCommandId::SelectUpperLevelObject);
  // Ctrl+G has no shortcut: its character 7 is neither inserted nor consumed.
  Press('G', Ctrl, 7);
  EXPECT_EQ(Default()->PendingText(), u"");
  // A consumed key-down swallows its character until the key-up.
  uint16_t enter = 13;
  Keyboard()->KeyDown(enter, NoShift);
  Type(u"q");
  EXPECT_EQ(Default()->PendingText(), u"");
  Keyboard()->KeyUp(enter, NoShift);
  Type(u"q");
  EXPECT_EQ(Default()->PendingText(), u"q");
}

// A service on top that takes every key-down.
class KeyboardGreedyService : public InterfacedObject, public IdxKeyboardHandlerService {
public:
  bool CanKeyDownModifyEdit(TdxKeyEventArgs&) override { return false; }
  bool HandleKeyDown(TdxKeyEventArgs&) override { return true; }
  bool HandleKeyUp(TdxKeyEventArgs&) override { return false; }
  bool HandleKeyPress(TdxKeyPressEventArgs&) override { return false; }
};

TEST_F(KeyboardTest, AServiceOnTopBlocksTheDefaults) {
  Record(TdxRichEditCommandId::ToggleFontBold);
  // The test holds its own reference, so the service outlives its removal from the controller and
  // can be put behind a wrapper afterwards.
  IntfPtr<KeyboardGreedyService> greedy(new KeyboardGreedyService);
  Keyboard()->AddHandler(greedy.Get());
  Press('B', Ctrl);
  EXPECT_TRUE(CommandLog().Ids.empty());
  // Behind a wrapper, the service's answer still counts.
  Keyboard()->RemoveHandler(greedy.Get());
  IntfPtr<TdxKeyboardHandlerServiceWrapper> wrapper(
      new TdxKeyboardHandlerServiceWrapper(greedy.Get()));
  Keyboard()->AddHandler(wrapper.Get());
  Press('B', Ctrl);
  EXPECT_TRUE(CommandLog().Ids.empty());
  Keyboard()->RemoveHandler(wrapper.Get());
  Press('B', Ctrl);
  // The log has not been emptied since the start, so a count of 1 also shows that the two earlier
  // presses ran nothing.
  EXPECT_EQ(CommandLog().Ids.size(), 1u);
}

TEST_F(KeyboardTest, TheShortCutEventTakesOrRefusesTheKey) {
  Record(TdxRichEditCommandId::ToggleFontBold);
  std::vector<TdxRichEditCommandId> raised;
  bool handle = true;
  // The event comes before the command and carries its identifier, the key and the modifiers. The
  // function works on locals of this test, so no key may be sent once the test body has ended.
  Control->Owner.OnShortCut = [&](TdxRichEditShortCutEventArgs& AArgs) {
    raised.push_back(AArgs.Command());
    EXPECT_EQ(AArgs.KeyData(), 'B');
    EXPECT_EQ(AArgs.Shift(), Ctrl);
    if (handle)
      AArgs.SetHandled(true);
    else
      AArgs.SetAllow(false);
  };
  // Handled: consumed, without the command.
  uint16_t b = 'B';
  Keyboard()->KeyDown(b, Ctrl);
  // A handled shortcut counts as a consumed key: its character would be swallowed until the
  // key-up. With Allow cleared, further down, the command does not run either, but the character
  // is not held back.
  EXPECT_TRUE(Keyboard()->SuppressKeyPressHandling());
  Keyboard()->KeyUp(b, Ctrl);
  EXPECT_TRUE(CommandLog().Ids.empty());
  // Allow cleared: the key passes on.
  handle = false;
  Keyboard()->KeyDown(b, Ctrl);
  EXPECT_FALSE(Keyboard()->SuppressKeyPressHandling());
  Keyboard()->KeyUp(b, Ctrl);
  EXPECT_TRUE(CommandLog().Ids.empty());
  EXPECT_EQ(raised.size(), 2u);
}

TEST_F(KeyboardTest, TheHandShowsOverAHyperlinkWhileAKeyIsDown) {
  HeadlessControlOwner& owner = Control->Owner;
  owner.Cursor = TdxRichEditCursors::IBeam;
  owner.HyperlinkActive = true;
  uint16_t ctrl = 17;
  Keyboard()->KeyDown(ctrl, Ctrl);
  EXPECT_EQ(owner.Cursor, TdxRichEditCursors::Hand);
  // A second key-down keeps the saved cursor.
  Keyboard()->KeyDown(ctrl, Ctrl);
  // Had the second key-down saved the cursor again, it would have saved the hand, and this key-up
  // would leave the hand in place. Ctrl is reported as released, hence no modifiers.
  Keyboard()->KeyUp(ctrl, NoShift);
  EXPECT_EQ(owner.Cursor, TdxRichEditCursors::IBeam);
  owner.HyperlinkActive = false;
  Keyboard()->KeyDown(ctrl, Ctrl);
  EXPECT_EQ(owner.Cursor, TdxRichEditCursors::IBeam);
}

TEST_F(KeyboardTest, TypedTextGoesInBeforeTheDocumentIsSavedOrClosed) {
  // Regression: text still buffered was left out of the saved file, and
  // landed in the next document after a close.
  // A model learns the registered formats when it is made: register first,
  // then make the control, so the test passes run on its own.
  RegisterPlainTextFormat();
  Control = std::make_unique<EditorControl>();
  Type(u"kept");
  MemoryStream saved;
  Control->Control->SaveDocument(saved, TdxRichEditDocumentFormat::PlainText);
  EXPECT_EQ(Text(), u"kept");
  // The size is a lower bound, one byte for each of the four letters, so that the check does not
  // depend on the encoding or on extra bytes around the text.
  EXPECT_GE(saved.Size(), 4);
  Type(u" too");
  // Called for its effect on the pending text; the clock has not moved, so the insertion comes
  // from this call and not from the interval.
  Control->Control->CanCloseExistingDocument();
  EXPECT_EQ(Default()->PendingText(), u"");
  EXPECT_EQ(Text(), u"kept too");
}

} // namespace
} // namespace zendrel::test
