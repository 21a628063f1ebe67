// The inner control's command table: registration by the class's
// identifier, replacement, removal, creation, and the classes every inner
// control registers.
#include "engine/control/CommandTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/control/RichEditInnerControl.h"
#include "engine/model/RichEditControl.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

// Follows a command record, which pairs an identifier with a class name, a Create function and a
// caption, from registration to the live command it makes. A bare table is used where only
// storing, replacing and removing matter, with NullControl as the control handed to the new
// command; the last test instead asks a headless inner control for its commands. Commands are
// created and questioned but not executed, and results are told apart by their dynamic type. Each
// test builds its own controls and tables, so no order between tests is needed. The expected
// counts and rows are written out by hand, so a change to the lists, the shortcuts or the
// identifiers must be carried over here.
class NullControl : public NonCountedObject, public IdxRichEditControl {};
class NullInnerControl : public NonCountedObject, public IdxInnerControl {};

// An operation a control leaves out fails loudly and says which, where an
// empty default once let Open, Save or queued work do nothing.
TEST(CommandTableTest, AnOperationAControlLeavesOutRaisesNamingIt) {
  // Both controls are declared before the cases because the lambdas capture them by reference and
  // must not outlive them.
  NullControl control;
  NullInnerControl inner;
  struct TCase {
    // Serves twice: as the label of a failure and as the text that the exception's message has to
    // contain. It must therefore be spelled like the operation itself.
    const char* Name;
    // Wrapping the call delays it until the loop runs it inside the try. Called while the array
    // was being built, the first exception would end the test before any case was checked.
    std::function<void()> Call;
  };
  // Three cases go to the inner control and one to the outer control, so both interfaces are
  // covered. The arguments are empty or null because the call is expected to raise before they
  // could matter.
  const TCase cases[] = {
      {"LoadDocument", [&] { inner.LoadDocument(); }},
      {"SaveDocument", [&] { inner.SaveDocument(); }},
      {"InvokeInUIThread", [&] { inner.InvokeInUIThread([] {}); }},
      {"ShowFontForm", [&] { control.ShowFontForm(nullptr, {}, nullptr); }},
  };
  // Each case has a try of its own, so one operation that fails the check does not keep the later
  // ones from being tried.
  for (const TCase& c : cases) {
    try {
      // Only TdxInternalException counts as the expected answer. An exception of another type is
      // not caught here, leaves the loop and fails the test.
      c.Call();
      // Reached only when the call returned normally, which is the silent default this test rules
      // out. The failure is non-fatal, so the loop goes on.
      ADD_FAILURE() << c.Name << " did nothing";
    } catch (const TdxInternalException& AError) {
      // The name may stand anywhere in the message, so the wording around it is free to change.
      // The message is converted to UTF-8 first because the case names are narrow strings. It is
      // also printed on failure, to show what was raised instead.
      EXPECT_NE(ToUtf8(AError.Message()).find(c.Name), std::string::npos)
          << ToUtf8(AError.Message());
    }
  }
  // A control without an inner control is a legitimate answer.
  EXPECT_EQ(control.InnerControl(), nullptr);
}

// The parameter exists only to make distinct types with one shared identifier. RecordingCommand<1>
// and RecordingCommand<2> are unrelated siblings, so a dynamic_cast to one of them yields null for
// an object of the other, and that tells the tests which record the table used.
template <int N>
class RecordingCommand : public TdxRichEditCommand {
public:
  using TdxRichEditCommand::TdxRichEditCommand;
  // Static because CommandClassOf is given only the type and no instance to ask. It does not
  // depend on N, which is what makes the second registration collide with the first.
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::ToggleFontBold; }
  // N == 1 gives "First" and any other value gives "Second", so a third instantiation would share
  // its name with the second.
  static const char16_t* ClassName() { return N == 1 ? u"First" : u"Second"; }
  // Forwards to the static function, so an instance and the record made from its class cannot
  // disagree about the identifier.
  TdxRichEditCommandId GetId() const override { return Id(); }
  // Empty, as the tests only create this command and look at its type and its control.
  void ForceExecute(IdxCommandUIState*) override {}
};

// Takes one identifier through the states of the table: empty, first class, second class, empty
// again. The steps build on each other, because the replacement needs the first registration and
// the removal needs the replacement.
TEST(CommandTableTest, RegisterReplaceAndUnregister) {
  // A bare table starts with no records, unlike the one behind an inner control, so whatever is
  // found below was put there by this test.
  TdxRichEditCommandTable table;
  // Its left-out operations raise when called, so the creations below also show that constructing
  // a command does not need them.
  NullControl control;
  // No class yet: nil, and nothing raised.
  EXPECT_EQ(table.CreateCommand(TdxRichEditCommandId::ToggleFontBold, &control), nullptr);

  // The table is handed a record and not an object; a command comes into being only when
  // CreateCommand is called.
  table.RegisterCommand(CommandClassOf<RecordingCommand<1>>());
  // The caller owns the created command. This one is kept in a variable because two checks look at
  // it.
  std::unique_ptr<TdxRichEditCommand> first =
      table.CreateCommand(TdxRichEditCommandId::ToggleFontBold, &control);
  // Fatal, because the next line dereferences the pointer. The cast checks the class itself, which
  // the identifier could not do, since both recording classes return the same one.
  ASSERT_NE(dynamic_cast<RecordingCommand<1>*>(first.get()), nullptr);
  // Compares addresses: the command has to refer to the very control that was passed to
  // CreateCommand.
  EXPECT_EQ(first->Control(), &control);

  // A second class of the same identifier replaces the first.
  table.RegisterCommand(CommandClassOf<RecordingCommand<2>>());
  // The cast to the second class succeeds only if its record has taken the first one's place. The
  // command is a temporary that lives until the comparison is done, so the raw pointer taken from
  // it must not be kept any longer than that.
  EXPECT_NE(dynamic_cast<RecordingCommand<2>*>(
                table.CreateCommand(TdxRichEditCommandId::ToggleFontBold, &control).get()),
            nullptr);

  // Unregistering the replaced class still clears the identifier.
  table.UnregisterCommand(CommandClassOf<RecordingCommand<1>>());
  // Removal goes by identifier and not by class. The record handed in names "First" while the
  // table holds "Second", yet both carry ToggleFontBold, so the entry goes. Nothing brings the
  // replaced first class back either.
  EXPECT_EQ(table.Find(TdxRichEditCommandId::ToggleFontBold), nullptr);
  // After a removal, creation gives null just as it did before the first registration, so the
  // identifier is back in its starting state.
  EXPECT_EQ(table.CreateCommand(TdxRichEditCommandId::ToggleFontBold, &control), nullptr);
}

// Pins the list itself, without a table: its length, the position of sample entries, and that no
// identifier occurs twice.
TEST(CommandTableTest, InnerControlClassesInOrder) {
  const auto classes = InnerControlCommandClasses();
  // Fatal, because the rows below index the list up to 219, which is only valid when there are 220
  // entries.
  ASSERT_EQ(classes.size(), 220u);
  struct Row {
    size_t Index;
    TdxRichEditCommandId Id;
    // Held as a string so that the comparison is by content. Comparing two char16_t pointers would
    // compare addresses, which can differ for equal text.
    std::u16string ClassName;
  };
  // Samples spread over the list, with the first and last entries among them. If an entry moved
  // from index 20 to index 100, the length would stay at 220, but the entries in between would
  // slide down by one and rows 37 and 50 would fail. Several rows have a class name that does not
  // follow from the identifier, such as IncreaseIndent with TdxIncrementIndentCommand, so both are
  // compared.
  const Row rows[] = {
      {0, TdxRichEditCommandId::StartOfDocument, u"TdxStartOfDocumentCommand"},
      {16, TdxRichEditCommandId::SelectUpperLevelObject, u"TdxSelectUpperLevelObjectCommand"},
      {17, TdxRichEditCommandId::ToggleFontItalic, u"TdxToggleFontItalicCommand"},
      {37, TdxRichEditCommandId::IncreaseIndent, u"TdxIncrementIndentCommand"},
      {50, TdxRichEditCommandId::InsertTable, u"TdxInsertTableCommand"},
      {127, TdxRichEditCommandId::RemoveHyperlink, u"TdxRemoveHyperlinkFieldCommand"},
      {155, TdxRichEditCommandId::ChangeFloatingObjectOutlineWeight,
       u"TdxChangeFloatingObjectOutlineWidthCommand"},
      {158, TdxRichEditCommandId::ToggleShowWhitespace, u"TdxToggleShowWhitespaceCommand"},
      {177, TdxRichEditCommandId::FileSaveAs, u"TdxSaveDocumentAsCommand"},
      {219, TdxRichEditCommandId::InsertText, u"TdxInsertTextCommand"},
  };
  // Failures print the index, which is the number to look up in the list. The checks are
  // non-fatal, so a single run shows how far a shift reaches.
  for (const Row& row : rows) {
    EXPECT_EQ(classes[row.Index].Id, row.Id) << row.Index;
    // The record's name is turned into a string for the same reason: the texts are compared, not
    // the pointers.
    EXPECT_EQ(std::u16string(classes[row.Index].ClassName), row.ClassName) << row.Index;
  }
  // One class per identifier, and none for the commands with no class.
  std::vector<bool> seen(TdxRichEditCommandIdCount);
  // Marks each identifier by its numeric value, so the marks need one slot for each value that can
  // occur.
  for (const TdxRichEditCommandClass& commandClass : classes) {
    // The enumeration is scoped and does not convert to a number by itself, so the index has to be
    // cast.
    const int value = static_cast<int>(commandClass.Id);
    // The check has to come before the mark is set. With two entries of one identifier, the first
    // finds false and sets it, and the second finds true and fails. A duplicate matters because
    // registering the later entry would replace the earlier one, whose class could then no longer
    // be created.
    EXPECT_FALSE(seen[value]) << value;
    seen[value] = true;
  }
  // Absence from this list does not mean that no command exists. ToggleFontBold and Undo do create
  // commands through the inner control in the last test, whereas FindNext has no class there at
  // all.
  for (TdxRichEditCommandId id : {TdxRichEditCommandId::ToggleFontBold, TdxRichEditCommandId::Undo,
                                  TdxRichEditCommandId::FindNext, TdxRichEditCommandId::None})
    EXPECT_FALSE(seen[static_cast<int>(id)]);
}

// Every class the lists name is built (one whose header Commands.h lacks
// fails the build), so no record of the inner control's list, the editor
// control's or a default shortcut's is a placeholder, and each has its
// texts. The table still keeps whatever record it is given.
TEST(CommandTableTest, EveryListedClassIsBuiltAndTheTableKeepsTheRecordItIsGiven) {
  // Holds pointers, so the records have to outlive the loops that collect them. This relies on the
  // two list functions and CommandClassByName handing out records in lasting storage, not in a
  // container that dies with the call.
  std::vector<const TdxRichEditCommandClass*> records;
  // The braces form an initializer list, so both functions must return the same type. The loop
  // variable is a copy that is gone after each pass, while the addresses taken from it are still
  // used further down.
  for (const auto list : {InnerControlCommandClasses(), EditorControlCommandClasses()})
    for (const TdxRichEditCommandClass& commandClass : list)
      records.push_back(&commandClass);
// Turns each shortcut entry of the included .def file into a statement that looks up its class by
// name. #Class makes a narrow literal, and the adjacent u"" turns the joined literal into
// char16_t: TdxFindCommand becomes u"TdxFindCommand". Group, key, modifiers and identifier are
// dropped, since only the class is of interest.
#define ZENDREL_KEY_SHORTCUT(Group, Key, Modifiers, Id, Class)                                     \
  records.push_back(&CommandClassByName(u"" #Class));
// Character shortcuts take the same path as key shortcuts. The 0 merely fills the key's place,
// which the other macro ignores. Both macros have to be defined before the include and are
// undefined after it, so that the names are free for another use.
#define ZENDREL_CHAR_SHORTCUT(Group, Char, Modifiers, Id, Class)                                   \
  ZENDREL_KEY_SHORTCUT(Group, 0, Modifiers, Id, Class)
#include "engine/control/keyboard/KeyboardShortcuts.def"
#undef ZENDREL_CHAR_SHORTCUT
#undef ZENDREL_KEY_SHORTCUT
  // The terms are the inner control's list, the editor control's list and the default shortcuts,
  // 344 in all. Nothing removes duplicates, so a class that is both listed and bound to a
  // shortcut, or bound to several, is counted each time. The separate terms show which number to
  // adjust when one source grows.
  ASSERT_EQ(records.size(), 220u + 26u + 98u);
  // Both checks are non-fatal and print the class name, so one run reports all the records that
  // lack something.
  for (const TdxRichEditCommandClass* commandClass : records) {
    // A copy as a string, so that its characters can be narrowed one by one for the failure text.
    // That is enough for these names, which are plain ASCII identifiers.
    const std::u16string name = commandClass->ClassName;
    // Compares function pointers without creating anything. A record whose Create is the
    // placeholder's would still produce a command, so checking for a non-null result would not
    // reveal it.
    EXPECT_NE(commandClass->Create, &TdxPlaceholderCommand::Create)
        << std::string(name.begin(), name.end());
    // Checks only that there is a caption function to call. The last test calls it and looks at
    // the text.
    EXPECT_NE(commandClass->MenuCaption, nullptr) << std::string(name.begin(), name.end());
  }
  // A record with no class behind it (only a test makes one) is kept and
  // creates its placeholder, which never runs.
  TdxRichEditCommandTable table;
  // Uses a real identifier and class name but the placeholder's Create, so only that function sets
  // it apart from a record with a class. Being static, it outlives the table and the command,
  // whichever of them refers to it. The caption is not given here, and the record goes straight to
  // the table, so the loop above does not see it.
  static const TdxRichEditCommandClass unbuilt = {TdxRichEditCommandId::AutoCorrectMisspelling,
                                                  u"TdxAutoCorrectMisspellingCommand",
                                                  &TdxPlaceholderCommand::Create};
  // Has to be accepted as it is: the table neither refuses a placeholder nor looks up the built
  // class of the same name.
  table.RegisterCommand(unbuilt);
  NullControl control;
  // Declared outside the later steps because the same variable afterwards receives a command of a
  // real class.
  std::unique_ptr<TdxRichEditCommand> command =
      table.CreateCommand(TdxRichEditCommandId::AutoCorrectMisspelling, &control);
  auto* placeholder = dynamic_cast<TdxPlaceholderCommand*>(command.get());
  // Fatal, because the pointer is dereferenced next. It also proves that there is a command, which
  // the two checks after that rely on.
  ASSERT_NE(placeholder, nullptr);
  // The placeholder gives back the record it was created from, so it can still name the class it
  // stands for.
  EXPECT_EQ(std::u16string(placeholder->CommandClass().ClassName),
            u"TdxAutoCorrectMisspellingCommand");
  // One placeholder class serves any identifier, so the answer has to come from the record and not
  // from the class.
  EXPECT_EQ(command->GetId(), TdxRichEditCommandId::AutoCorrectMisspelling);
  // This is how a placeholder is kept from running: it reports that it cannot execute.
  EXPECT_FALSE(command->CanExecute());
  // A listed row creates its real class.
  for (const TdxRichEditCommandClass& commandClass : InnerControlCommandClasses())
    table.RegisterCommand(commandClass);
  // The assignment destroys the earlier command, so the raw placeholder pointer taken from it must
  // not be used from here on. The table is the same one as before, now with the inner control's
  // whole list registered on top of the handmade record.
  command = table.CreateCommand(TdxRichEditCommandId::FileSaveAs, &control);
  EXPECT_EQ(dynamic_cast<TdxPlaceholderCommand*>(command.get()), nullptr);
  // The placeholder also returned the right identifier, so this check counts only together with
  // the cast before it.
  EXPECT_EQ(command->GetId(), TdxRichEditCommandId::FileSaveAs);
  // An answer that depends on the command's own class: saving under a new name has to ask the
  // user, so it reports a modal dialog.
  EXPECT_TRUE(command->ShowsModalDialog());
}

// Every identifier after None, in order, with the class the editor control
// creates for it (nil: no class of the system returns it; Direct: a class
// its users create themselves, which the table does not hold). Every other
// identifier creates the class the lists name, with its caption; none is a
// placeholder.
TEST(CommandTableTest, EveryIdentifierCreatesItsClass) {
  using I = TdxRichEditCommandId;
  // Created directly by their users (the table insertion, the context
  // menu), never through the table.
  enum TReach { Table, Direct };
  // A row stands for one of three cases. With no class, creation must give null. With a class and
  // Table, creation must give exactly that class. With a class and Direct, the class is named but
  // creation must still give null.
  struct TRow {
    // Also fixes the row's place: the row at index i must hold the identifier with the value i +
    // 1.
    I Id;
    // The key for CommandClassByName, so it has to match the record's name letter by letter. It
    // cannot be derived from the identifier: ToggleNumberingListItem, for one, goes with
    // TdxToggleSimpleNumberingListCommand. In a Direct row it only informs the reader, as the loop
    // skips such a row before the lookup.
    const char16_t* Class;
    // Defaults to Table, so only the exceptions need to spell out a third value.
    TReach Reach = Table;
  };
  // Kept in the order of the enumeration. The first row has the value 1 and the second the value
  // 2, so an identifier inserted in the middle of the enumeration needs its row at the same place,
  // or the position check fails from there on.
  const TRow rows[] = {
      {I::ToggleShowWhitespace, u"TdxToggleShowWhitespaceCommand"},
      {I::PreviousCharacter, u"TdxPreviousCharacterCommand"},
      {I::NextCharacter, u"TdxNextCharacterCommand"},
      {I::ExtendPreviousCharacter, u"TdxExtendPreviousCharacterCommand"},
      {I::ExtendNextCharacter, u"TdxExtendNextCharacterCommand"},
      {I::PreviousWord, u"TdxPreviousWordCommand"},
      {I::NextWord, u"TdxNextWordCommand"},
      {I::ExtendPreviousWord, u"TdxExtendPreviousWordCommand"},
      {I::ExtendNextWord, u"TdxExtendNextWordCommand"},
      {I::PreviousParagraph, u"TdxPreviousParagraphCommand"},
      {I::NextParagraph, u"TdxNextParagraphCommand"},
      {I::ExtendPreviousParagraph, u"TdxExtendPreviousParagraphCommand"},
      {I::ExtendNextParagraph, u"TdxExtendNextParagraphCommand"},
      {I::PreviousPage, u"TdxPreviousPageCommand"},
      {I::NextPage, u"TdxNextPageCommand"},
      {I::ExtendPreviousPage, u"TdxExtendPreviousPageCommand"},
      {I::ExtendNextPage, u"TdxExtendNextPageCommand"},
      {I::PreviousScreen, u"TdxPreviousScreenCommand"},
      {I::NextScreen, u"TdxNextScreenCommand"},
      {I::ExtendPreviousScreen, u"TdxExtendPreviousScreenCommand"},
      {I::ExtendNextScreen, u"TdxExtendNextScreenCommand"},
      {I::StartOfLine, u"TdxStartOfLineCommand"},
      {I::EndOfLine, u"TdxEndOfLineCommand"},
      {I::ExtendStartOfLine, u"TdxExtendStartOfLineCommand"},
      {I::ExtendEndOfLine, u"TdxExtendEndOfLineCommand"},
      {I::StartOfDocument, u"TdxStartOfDocumentCommand"},
      {I::EndOfDocument, u"TdxEndOfDocumentCommand"},
      {I::ExtendStartOfDocument, u"TdxExtendStartOfDocumentCommand"},
      {I::ExtendEndOfDocument, u"TdxExtendEndOfDocumentCommand"},
      {I::PreviousLine, u"TdxPreviousLineCommand"},
      {I::NextLine, u"TdxNextLineCommand"},
      {I::ExtendPreviousLine, u"TdxExtendPreviousLineCommand"},
      {I::ExtendNextLine, u"TdxExtendNextLineCommand"},
      {I::SelectAll, u"TdxSelectAllCommand"},
      {I::Undo, u"TdxUndoCommand"},
      {I::Redo, u"TdxRedoCommand"},
      {I::InsertParagraph, u"TdxInsertParagraphCommand"},
      {I::InsertLineBreak, u"TdxInsertLineBreakCommand"},
      {I::InsertPageBreak, u"TdxInsertPageBreakCommand"},
      {I::InsertColumnBreak, u"TdxInsertColumnBreakCommand"},
      {I::InsertNonBreakingSpace, u"TdxInsertNonBreakingSpaceCommand"},
      {I::InsertEnDash, u"TdxInsertEnDashCommand"},
      {I::InsertEmDash, u"TdxInsertEmDashCommand"},
      {I::InsertCopyrightSymbol, u"TdxInsertCopyrightSymbolCommand"},
      {I::InsertRegisteredTrademarkSymbol, u"TdxInsertRegisteredTrademarkSymbolCommand"},
      {I::InsertTrademarkSymbol, u"TdxInsertTrademarkSymbolCommand"},
      {I::InsertEllipsis, u"TdxInsertEllipsisCommand"},
      {I::ToggleFontBold, u"TdxToggleFontBoldCommand"},
      {I::ToggleFontItalic, u"TdxToggleFontItalicCommand"},
      {I::ToggleFontUnderline, u"TdxToggleFontUnderlineCommand"},
      {I::ToggleFontDoubleUnderline, u"TdxToggleFontDoubleUnderlineCommand"},
      {I::IncreaseFontSize, u"TdxIncreaseFontSizeCommand"},
      {I::DecreaseFontSize, u"TdxDecreaseFontSizeCommand"},
      {I::IncrementFontSize, u"TdxIncrementFontSizeCommand"},
      {I::DecrementFontSize, u"TdxDecrementFontSizeCommand"},
      {I::ToggleFontSuperscript, u"TdxToggleFontSuperscriptCommand"},
      {I::ToggleFontSubscript, u"TdxToggleFontSubscriptCommand"},
      {I::ShowFontForm, u"TdxShowFontFormCommand"},
      {I::ShowParagraphForm, u"TdxShowParagraphFormCommand"},
      {I::ToggleParagraphAlignmentLeft, u"TdxToggleParagraphAlignmentLeftCommand"},
      {I::ToggleParagraphAlignmentCenter, u"TdxToggleParagraphAlignmentCenterCommand"},
      {I::ToggleParagraphAlignmentRight, u"TdxToggleParagraphAlignmentRightCommand"},
      {I::ToggleParagraphAlignmentJustify, u"TdxToggleParagraphAlignmentJustifyCommand"},
      {I::SetSingleParagraphSpacing, u"TdxSetSingleParagraphSpacingCommand"},
      {I::SetDoubleParagraphSpacing, u"TdxSetDoubleParagraphSpacingCommand"},
      {I::SetSesquialteralParagraphSpacing, u"TdxSetSesquialteralParagraphSpacingCommand"},
      {I::Delete, u"TdxDeleteCommand"},
      {I::BackSpaceKey, u"TdxBackSpaceKeyCommand"},
      {I::DeleteWord, u"TdxDeleteWordCommand"},
      {I::DeleteWordBack, u"TdxDeleteWordBackCommand"},
      {I::CopySelection, u"TdxCopySelectionCommand"},
      {I::PasteSelection, u"TdxPasteSelectionCommand"},
      {I::CutSelection, u"TdxCutSelectionCommand"},
      {I::IncrementNumerationFromParagraph, u"TdxIncrementNumerationFromParagraphCommand"},
      {I::DecrementNumerationFromParagraph, u"TdxDecrementNumerationFromParagraphCommand"},
      {I::FindNext, nullptr},
      {I::FindPrev, nullptr},
      {I::Find, u"TdxFindCommand"},
      {I::Replace, u"TdxReplaceCommand"},
      {I::TabKey, u"TdxTabKeyCommand"},
      {I::ShiftTabKey, u"TdxShiftTabKeyCommand"},
      {I::FileNew, u"TdxCreateEmptyDocumentCommand"},
      {I::FileOpen, u"TdxLoadDocumentCommand"},
      {I::FileSave, u"TdxSaveDocumentCommand"},
      {I::FileSaveAs, u"TdxSaveDocumentAsCommand"},
      {I::IncreaseIndent, u"TdxIncrementIndentCommand"},
      {I::DecreaseIndent, u"TdxDecrementIndentCommand"},
      {I::ZoomIn, u"TdxZoomInCommand"},
      {I::ZoomOut, u"TdxZoomOutCommand"},
      {I::InsertPicture, u"TdxInsertPictureCommand"},
      {I::ToggleFontStrikeout, u"TdxToggleFontStrikeoutCommand"},
      {I::ToggleFontDoubleStrikeout, u"TdxToggleFontDoubleStrikeoutCommand"},
      {I::ToggleNumberingListItem, u"TdxToggleSimpleNumberingListCommand"},
      {I::ToggleMultilevelListItem, u"TdxToggleMultiLevelListCommand"},
      {I::ToggleBulletedListItem, u"TdxToggleBulletedListCommand"},
      {I::Print, nullptr},
      {I::QuickPrint, nullptr},
      {I::PrintPreview, nullptr},
      {I::ClearFormatting, nullptr},
      {I::ToggleHiddenText, nullptr},
      {I::CreateField, u"TdxCreateFieldCommand"},
      {I::UpdateField, u"TdxUpdateFieldCommand"},
      {I::ToggleFieldCodes, u"TdxToggleFieldCodesCommand"},
      {I::ShowInsertMergeFieldForm, u"TdxShowInsertMergeFieldFormCommand"},
      {I::ToggleViewMergedData, u"TdxToggleViewMergedDataCommand"},
      {I::ShowAllFieldCodes, u"TdxShowAllFieldCodesCommand"},
      {I::ShowAllFieldResults, u"TdxShowAllFieldResultsCommand"},
      {I::ChangeFontName, u"TdxChangeFontNameCommand"},
      {I::ChangeFontSize, u"TdxChangeFontSizeCommand"},
      {I::ChangeFontStyle, nullptr},
      {I::ShowNumberingListForm, u"TdxShowNumberingListFormCommand"},
      {I::InsertTab, u"TdxInsertTabCommand"},
      {I::ShowSymbolForm, u"TdxShowSymbolFormCommand"},
      {I::SwitchToDraftView, u"TdxSwitchToDraftViewCommand"},
      {I::SwitchToPrintLayoutView, u"TdxSwitchToPrintLayoutViewCommand"},
      {I::SwitchToSimpleView, u"TdxSwitchToSimpleViewCommand"},
      {I::ShowBookmarkForm, u"TdxShowBookmarkFormCommand"},
      {I::ShowHyperlinkForm, u"TdxShowHyperlinkFormCommand"},
      {I::EnterKey, u"TdxEnterKeyCommand"},
      {I::EditPageHeader, u"TdxEditPageHeaderCommand"},
      {I::EditPageFooter, u"TdxEditPageFooterCommand"},
      {I::ClosePageHeaderFooter, u"TdxClosePageHeaderFooterCommand"},
      {I::GoToPageHeader, u"TdxGoToPageHeaderCommand"},
      {I::GoToPageFooter, u"TdxGoToPageFooterCommand"},
      {I::ToggleHeaderFooterLinkToPrevious, u"TdxToggleHeaderFooterLinkToPreviousCommand"},
      {I::GoToPreviousHeaderFooter, u"TdxGoToPreviousPageHeaderFooterCommand"},
      {I::GoToNextHeaderFooter, u"TdxGoToNextPageHeaderFooterCommand"},
      {I::ToggleDifferentFirstPage, u"TdxToggleDifferentFirstPageCommand"},
      {I::ToggleDifferentOddAndEvenPages, u"TdxToggleDifferentOddAndEvenPagesCommand"},
      {I::ChangeParagraphLineSpacing, nullptr},
      {I::ShowLineSpacingForm, nullptr},
      {I::AddSpacingBeforeParagraph, nullptr},
      {I::AddSpacingAfterParagraph, nullptr},
      {I::RemoveSpacingBeforeParagraph, nullptr},
      {I::RemoveSpacingAfterParagraph, nullptr},
      {I::SetPortraitPageOrientation, u"TdxSetPortraitPageOrientationCommand"},
      {I::SetLandscapePageOrientation, u"TdxSetLandscapePageOrientationCommand"},
      {I::ChangeSectionPageOrientation, nullptr},
      {I::ChangeSectionPageMargins, nullptr},
      {I::SetNormalSectionPageMargins, nullptr},
      {I::SetNarrowSectionPageMargins, nullptr},
      {I::SetModerateSectionPageMargins, nullptr},
      {I::SetWideSectionPageMargins, nullptr},
      {I::InsertTable, u"TdxInsertTableCommand"},
      {I::InsertTableRowBelow, u"TdxInsertTableRowBelowCommand"},
      {I::InsertTableRowAbove, u"TdxInsertTableRowAboveCommand"},
      {I::InsertTableInner, u"TdxInsertTableInnerCommand", Direct},
      {I::MergeTableElement, u"TdxMergeTableElementMenuCommand"},
      {I::MergeTableCells, u"TdxMergeTableCellsCommand"},
      {I::InsertPageNumberField, u"TdxInsertPageNumberFieldCommand"},
      {I::InsertPageCountField, u"TdxInsertPageCountFieldCommand"},
      {I::DeleteTableRowsMenuItem, u"TdxDeleteTableRowsMenuCommand"},
      {I::ToggleSpellCheckAsYouType, nullptr},
      {I::CheckSpelling, u"TdxCheckSpellingCommand"},
      {I::NextDataRecord, nullptr},
      {I::PreviousDataRecord, nullptr},
      {I::MailMergeSaveDocumentAs, nullptr},
      {I::InsertMailMergeField, u"TdxInsertMergeFieldCommand"},
      {I::InsertMailMergeFieldPlaceholder, nullptr},
      {I::SplitTable, u"TdxSplitTableCommand"},
      {I::ChangeTableBordersPlaceholder, nullptr},
      {I::ToggleTableCellsAllBorders, u"TdxToggleTableCellsAllBordersCommand"},
      {I::ResetTableCellsAllBorders, u"TdxResetTableCellsBordersCommand"},
      {I::ToggleTableCellsOutsideBorder, u"TdxToggleTableCellsOutsideBorderCommand"},
      {I::ToggleTableCellsInsideBorder, u"TdxToggleTableCellsInsideBorderCommand"},
      {I::ToggleTableCellsLeftBorder, u"TdxToggleTableCellsLeftBorderCommand"},
      {I::ToggleTableCellsRightBorder, u"TdxToggleTableCellsRightBorderCommand"},
      {I::ToggleTableCellsTopBorder, u"TdxToggleTableCellsTopBorderCommand"},
      {I::ToggleTableCellsBottomBorder, u"TdxToggleTableCellsBottomBorderCommand"},
      {I::ToggleTableCellsInsideHorizontalBorder,
       u"TdxToggleTableCellsInsideHorizontalBorderCommand"},
      {I::ToggleTableCellsInsideVerticalBorder, u"TdxToggleTableCellsInsideVerticalBorderCommand"},
      {I::InsertTableColumnToTheLeft, u"TdxInsertTableColumnToTheLeftCommand"},
      {I::InsertTableColumnToTheRight, u"TdxInsertTableColumnToTheRightCommand"},
      {I::ChangeFontForeColor, u"TdxChangeFontColorCommand"},
      {I::ChangeFontBackColor, u"TdxChangeFontBackColorCommand"},
      {I::DeleteTable, u"TdxDeleteTableCommand"},
      {I::ChangeTableCellsBorderColor, nullptr},
      {I::ChangeTableCellsShading, nullptr},
      {I::ShowInsertTableCellsForm, u"TdxShowInsertTableCellsFormCommand"},
      {I::Zoom, u"TdxZoomCommand"},
      {I::GoToPage, nullptr},
      {I::ShowDeleteTableCellsForm, u"TdxShowDeleteTableCellsFormCommand"},
      {I::DeleteTableColumns, u"TdxDeleteTableColumnsCommand"},
      {I::DeleteTableRows, u"TdxDeleteTableRowsCommand"},
      {I::DeleteTablePlaceholder, nullptr},
      {I::ChangeTableCellsContentAlignmentPlaceholder,
       u"TdxChangeTableCellsContentAlignmentPlaceholderCommand"},
      {I::ToggleTableCellsTopLeftAlignment, u"TdxToggleTableCellsTopLeftAlignmentCommand"},
      {I::ToggleTableCellsTopCenterAlignment, u"TdxToggleTableCellsTopCenterAlignmentCommand"},
      {I::ToggleTableCellsTopRightAlignment, u"TdxToggleTableCellsTopRightAlignmentCommand"},
      {I::ToggleTableCellsMiddleLeftAlignment, u"TdxToggleTableCellsMiddleLeftAlignmentCommand"},
      {I::ToggleTableCellsMiddleCenterAlignment,
       u"TdxToggleTableCellsMiddleCenterAlignmentCommand"},
      {I::ToggleTableCellsMiddleRightAlignment, u"TdxToggleTableCellsMiddleRightAlignmentCommand"},
      {I::ToggleTableCellsBottomLeftAlignment, u"TdxToggleTableCellsBottomLeftAlignmentCommand"},
      {I::ToggleTableCellsBottomCenterAlignment,
       u"TdxToggleTableCellsBottomCenterAlignmentCommand"},
      {I::ToggleTableCellsBottomRightAlignment, u"TdxToggleTableCellsBottomRightAlignmentCommand"},
      {I::ZoomPercent, u"TdxZoomPercentCommand"},
      {I::ShowSplitTableCellsForm, u"TdxShowSplitTableCellsFormCommand"},
      {I::SetSectionOneColumn, u"TdxSetSectionOneColumnCommand"},
      {I::SetSectionTwoColumns, u"TdxSetSectionTwoColumnsCommand"},
      {I::SetSectionThreeColumns, u"TdxSetSectionThreeColumnsCommand"},
      {I::SetSectionColumnsPlaceholder, u"TdxSetSectionColumnsPlaceholderCommand"},
      {I::ShowSplitTableCellsFormMenuItem, u"TdxShowSplitTableCellsFormMenuCommand"},
      {I::SelectTableColumns, u"TdxSelectTableColumnsCommand"},
      {I::SelectTableCell, u"TdxSelectTableCellCommand"},
      {I::SelectTableRow, u"TdxSelectTableRowCommand"},
      {I::LastDataRecord, nullptr},
      {I::FirstDataRecord, nullptr},
      {I::ShowRangeEditingPermissionsForm, nullptr},
      {I::ChangeSectionPaperKind, u"TdxChangeSectionPaperKindCommand"},
      {I::ChangeSectionPaperKindPlaceholder, nullptr},
      {I::ProtectDocument, nullptr},
      {I::UnprotectDocument, nullptr},
      {I::MakeTextUpperCase, u"TdxMakeTextUpperCaseCommand"},
      {I::MakeTextLowerCase, u"TdxMakeTextLowerCaseCommand"},
      {I::ToggleTextCase, u"TdxToggleTextCaseCommand"},
      {I::ChangeTextCasePlaceholder, u"TdxChangeTextCasePlaceholderCommand"},
      {I::SelectTable, nullptr},
      {I::SelectTablePlaceholder, nullptr},
      {I::ShowDeleteTableCellsFormMenuItem, u"TdxShowDeleteTableCellsFormMenuCommand"},
      {I::DeleteTableColumnsMenuItem, u"TdxDeleteTableColumnsMenuCommand"},
      {I::ClearUndo, u"TdxClearUndoCommand"},
      {I::DeselectAll, u"TdxDeselectAllCommand"},
      {I::ToggleShowTableGridLines, u"TdxToggleShowTableGridLinesCommand"},
      {I::ToggleShowHorizontalRuler, u"TdxToggleShowHorizontalRulerCommand"},
      {I::ToggleShowVerticalRuler, u"TdxToggleShowVerticalRulerCommand"},
      {I::ChangeTableCellsBorderLineStyle, nullptr},
      {I::InsertBreak, u"TdxInsertBreakCommand"},
      {I::InsertSectionBreakNextPage, u"TdxInsertSectionBreakNextPageCommand"},
      {I::InsertSectionBreakOddPage, u"TdxInsertSectionBreakOddPageCommand"},
      {I::InsertSectionBreakEvenPage, u"TdxInsertSectionBreakEvenPageCommand"},
      {I::InsertSectionBreakContinuous, u"TdxInsertSectionBreakContinuousCommand"},
      {I::ChangeSectionLineNumbering, u"TdxChangeSectionLineNumberingCommand"},
      {I::SetSectionLineNumberingNone, u"TdxSetSectionLineNumberingNoneCommand"},
      {I::SetSectionLineNumberingContinuous, u"TdxSetSectionLineNumberingContinuousCommand"},
      {I::SetSectionLineNumberingRestartNewPage,
       u"TdxSetSectionLineNumberingRestartNewPageCommand"},
      {I::SetSectionLineNumberingRestartNewSection,
       u"TdxSetSectionLineNumberingRestartNewSectionCommand"},
      {I::ToggleParagraphSuppressLineNumbers, nullptr},
      {I::ToggleParagraphSuppressHyphenation, nullptr},
      {I::ShowLineNumberingForm, u"TdxShowLineNumberingFormCommand"},
      {I::ShowPageSetupForm, u"TdxShowPageSetupFormCommand"},
      {I::ShowPasteSpecialForm, nullptr},
      {I::CreateHyperlink, u"TdxCreateHyperlinkContextMenuItemCommand"},
      {I::EditHyperlink, u"TdxEditHyperlinkCommand"},
      {I::CreateBookmark, u"TdxCreateBookmarkContextMenuItemCommand"},
      {I::ShowTablePropertiesForm, u"TdxShowTablePropertiesFormCommand"},
      {I::ShowTablePropertiesFormMenuItem, u"TdxShowTablePropertiesFormMenuCommand"},
      {I::IncrementParagraphOutlineLevel, u"TdxIncrementParagraphOutlineLevelCommand"},
      {I::DecrementParagraphOutlineLevel, u"TdxDecrementParagraphOutlineLevelCommand"},
      {I::SetParagraphBodyTextLevel, u"TdxSetParagraphBodyTextLevelCommand"},
      {I::SetParagraphHeading1Level, u"TdxSetParagraphHeading1LevelCommand"},
      {I::SetParagraphHeading2Level, u"TdxSetParagraphHeading2LevelCommand"},
      {I::SetParagraphHeading3Level, u"TdxSetParagraphHeading3LevelCommand"},
      {I::SetParagraphHeading4Level, u"TdxSetParagraphHeading4LevelCommand"},
      {I::SetParagraphHeading5Level, u"TdxSetParagraphHeading5LevelCommand"},
      {I::SetParagraphHeading6Level, u"TdxSetParagraphHeading6LevelCommand"},
      {I::SetParagraphHeading7Level, u"TdxSetParagraphHeading7LevelCommand"},
      {I::SetParagraphHeading8Level, u"TdxSetParagraphHeading8LevelCommand"},
      {I::SetParagraphHeading9Level, u"TdxSetParagraphHeading9LevelCommand"},
      {I::AddParagraphsToTableOfContents, u"TdxAddParagraphsToTableOfContentsCommand"},
      {I::InsertTableOfContents, u"TdxInsertTableOfContentsCommand"},
      {I::InsertTableOfEquations, u"TdxInsertTableOfEquationsCommand"},
      {I::InsertTableOfFigures, u"TdxInsertTableOfFiguresCommand"},
      {I::InsertTableOfTables, u"TdxInsertTableOfTablesCommand"},
      {I::InsertTableOfFiguresPlaceholder, u"TdxInsertTableOfFiguresPlaceholderCommand"},
      {I::InsertEquationCaption, u"TdxInsertEquationCaptionCommand"},
      {I::InsertFigureCaption, u"TdxInsertFigureCaptionCommand"},
      {I::InsertTableCaption, u"TdxInsertTableCaptionCommand"},
      {I::InsertCaptionPlaceholder, u"TdxInsertCaptionPlaceholderCommand"},
      {I::UpdateTableOfContents, u"TdxUpdateTableOfContentsCommand"},
      {I::FindForward, u"TdxFindAndSelectForwardCommand"},
      {I::FindBackward, u"TdxFindAndSelectBackwardCommand"},
      {I::ReplaceForward, u"TdxReplaceForwardCommand"},
      {I::ReplaceAllForward, u"TdxReplaceAllForwardCommand"},
      {I::ShowColumnsSetupForm, u"TdxShowColumnsSetupFormCommand"},
      {I::ToggleTableAutoFitPlaceholder, u"TdxToggleTableAutoFitPlaceholderCommand"},
      {I::ToggleTableAutoFitContents, u"TdxToggleTableAutoFitContentsCommand"},
      {I::ToggleTableAutoFitWindow, u"TdxToggleTableAutoFitWindowCommand"},
      {I::ToggleTableFixedColumnWidth, u"TdxToggleTableFixedColumnWidthCommand"},
      {I::UpdateFields, u"TdxUpdateFieldsCommand"},
      {I::ToggleTableAutoFitMenuPlaceholder, u"TdxToggleTableAutoFitPlaceholderMenuCommand"},
      {I::SetFloatingObjectSquareTextWrapType, u"TdxSetFloatingObjectSquareTextWrapTypeCommand"},
      {I::SetFloatingObjectBehindTextWrapType, u"TdxSetFloatingObjectBehindTextWrapTypeCommand"},
      {I::SetFloatingObjectInFrontOfTextWrapType,
       u"TdxSetFloatingObjectInFrontOfTextWrapTypeCommand"},
      {I::SetFloatingObjectThroughTextWrapType, u"TdxSetFloatingObjectThroughTextWrapTypeCommand"},
      {I::SetFloatingObjectTightTextWrapType, u"TdxSetFloatingObjectTightTextWrapTypeCommand"},
      {I::SetFloatingObjectTopAndBottomTextWrapType,
       u"TdxSetFloatingObjectTopAndBottomTextWrapTypeCommand"},
      {I::SetFloatingObjectTopLeftAlignment, u"TdxSetFloatingObjectTopLeftAlignmentCommand"},
      {I::SetFloatingObjectTopCenterAlignment, u"TdxSetFloatingObjectTopCenterAlignmentCommand"},
      {I::SetFloatingObjectTopRightAlignment, u"TdxSetFloatingObjectTopRightAlignmentCommand"},
      {I::SetFloatingObjectMiddleLeftAlignment, u"TdxSetFloatingObjectMiddleLeftAlignmentCommand"},
      {I::SetFloatingObjectMiddleCenterAlignment,
       u"TdxSetFloatingObjectMiddleCenterAlignmentCommand"},
      {I::SetFloatingObjectMiddleRightAlignment,
       u"TdxSetFloatingObjectMiddleRightAlignmentCommand"},
      {I::SetFloatingObjectBottomLeftAlignment, u"TdxSetFloatingObjectBottomLeftAlignmentCommand"},
      {I::SetFloatingObjectBottomCenterAlignment,
       u"TdxSetFloatingObjectBottomCenterAlignmentCommand"},
      {I::SetFloatingObjectBottomRightAlignment,
       u"TdxSetFloatingObjectBottomRightAlignmentCommand"},
      {I::ChangeFloatingObjectTextWrapType, u"TdxChangeFloatingObjectTextWrapTypeCommand"},
      {I::ChangeFloatingObjectAlignment, u"TdxChangeFloatingObjectAlignmentCommand"},
      {I::FloatingObjectBringForwardPlaceholder,
       u"TdxFloatingObjectBringForwardPlaceholderCommand"},
      {I::FloatingObjectBringForward, u"TdxFloatingObjectBringForwardCommand"},
      {I::FloatingObjectBringToFront, u"TdxFloatingObjectBringToFrontCommand"},
      {I::FloatingObjectBringInFrontOfText, u"TdxFloatingObjectBringInFrontOfTextCommand"},
      {I::FloatingObjectSendBackward, u"TdxFloatingObjectSendBackwardCommand"},
      {I::FloatingObjectSendToBack, u"TdxFloatingObjectSendToBackCommand"},
      {I::FloatingObjectSendBehindText, u"TdxFloatingObjectSendBehindTextCommand"},
      {I::FloatingObjectSendBackwardPlaceholder,
       u"TdxFloatingObjectSendBackwardPlaceholderCommand"},
      {I::SelectUpperLevelObject, u"TdxSelectUpperLevelObjectCommand"},
      {I::ChangeFloatingObjectFillColor, u"TdxChangeFloatingObjectFillColorCommand"},
      {I::ChangeFloatingObjectOutlineColor, u"TdxChangeFloatingObjectOutlineColorCommand"},
      {I::ChangeFloatingObjectOutlineWeight, u"TdxChangeFloatingObjectOutlineWidthCommand"},
      {I::ShowPageMarginsSetupForm, u"TdxShowPageMarginsSetupFormCommand"},
      {I::ShowPagePaperSetupForm, u"TdxShowPagePaperSetupFormCommand"},
      {I::ShowEditStyleForm, u"TdxShowTableStyleFormCommand"},
      {I::InsertTextBox, u"TdxInsertTextBoxCommand"},
      {I::ShowFloatingObjectLayoutOptionsForm, u"TdxShowFloatingObjectLayoutOptionsFormCommand"},
      {I::InsertFloatingPicture, u"TdxInsertFloatingObjectPictureCommand"},
      {I::ChangeParagraphBackColor, nullptr},
      {I::ShowTableOptionsForm, nullptr},
      {I::ChangePageColor, u"TdxChangePageColorCommand"},
      {I::ChangeTableCellsBorderLineWeight, nullptr},
      {I::ChangeTableStyle, nullptr},
      {I::UpdateTableOfFigures, u"TdxUpdateTableOfFiguresCommand"},
      {I::ShowTOCForm, u"TdxShowTOCFormCommand"},
      {I::ToggleOvertype, u"TdxToggleOvertypeCommand"},
      {I::InsertText, u"TdxInsertTextCommand"},
      {I::OvertypeText, u"TdxOvertypeTextCommand"},
      {I::OpenHyperlink, u"TdxOpenHyperlinkCommand"},
      {I::RemoveHyperlink, u"TdxRemoveHyperlinkFieldCommand"},
      {I::ReplaceMisspelling, u"TdxReplaceMisspellingCommand"},
      {I::IgnoreMisspelling, u"TdxIgnoreMisspellingCommand"},
      {I::IgnoreAllMisspellings, u"TdxIgnoreAllMisspellingsCommand"},
      {I::AddWordToDictionary, u"TdxAddWordToDictionaryCommand"},
      {I::DeleteRepeatedWord, u"TdxDeleteRepeatedWordCommand"},
      {I::ChangeCase, nullptr},
      {I::AutoCorrectMisspelling, u"TdxAutoCorrectMisspellingCommand"},
      {I::AutoCorrectPlaceholder, u"TdxAutoCorrectPlaceholderMenuCommand", Direct},
      {I::ShowMergeDatabaseRecordsForm, u"TdxShowMergeDatabaseRecordsFormCommand"},
      {I::EncryptDocument, nullptr},
      {I::AI, u"TdxRichEditMenuAICommand", Direct},
      {I::AIText, u"TdxRichEditMenuAITextCommand", Direct},

  };
  // Catches a row lost or added by mistake before any command is created. The number has to be
  // raised together with the table.
  ASSERT_EQ(std::size(rows), 339u);
  // Creation goes through a real inner control here, so the test covers what that control
  // registers for itself and not a table filled by hand. One control serves all rows, and the
  // commands made in the loop are destroyed before it.
  test::HeadlessControlT<TdxRichEditInnerControl> control;
  // Failures print i + 1, which is the numeric value of the identifier and not the row's index.
  for (size_t i = 0; i < std::size(rows); ++i) {
    const TRow& row = rows[i];
    // Fatal, because one missing row shifts all that follow. If the fifth row were left out, index
    // 4 would hold the identifier with the value 6 instead of 5, and each later row would be off
    // by one as well.
    ASSERT_EQ(static_cast<size_t>(row.Id), i + 1);
    // The command lives for one pass of the loop and is destroyed before the next one is created.
    std::unique_ptr<TdxRichEditCommand> command = control.Control->CreateCommand(row.Id);
    // Both kinds of row expect the same answer. A Direct class exists, but the control must not
    // offer it, so getting a command for it counts as a failure too.
    if (!row.Class || row.Reach == Direct) {
      EXPECT_EQ(command, nullptr) << i + 1;
      continue;
    }
    // Reported without ending the test, so that the remaining rows are still checked. The continue
    // is needed because the lines below dereference the command.
    if (!command) {
      ADD_FAILURE() << "no class for " << i + 1;
      continue;
    }
    // A record registered under the wrong identifier would show up here, as the command is asked
    // directly and not through the table.
    EXPECT_EQ(command->GetId(), row.Id);
    EXPECT_EQ(dynamic_cast<TdxPlaceholderCommand*>(command.get()), nullptr) << i + 1;
    // Finds the record by its name, independently of the identifier, so the expectation does not
    // come from the same lookup that is being tested.
    const TdxRichEditCommandClass& expected = CommandClassByName(row.Class);
    // Makes a second command straight from the record, past the control's table, to serve as the
    // reference. Create takes the record itself as its first argument, which lets one function,
    // such as the placeholder's, serve several records. It is given the headless control's owner
    // as its control.
    std::unique_ptr<TdxRichEditCommand> own = expected.Create(expected, &control.Owner);
    // The references matter for the comparison: typeid applied to a reference to a polymorphic
    // object gives the type of the actual object, and naming the references first keeps the smart
    // pointer's operator call out of its operand.
    const TdxRichEditCommand& made = *command;
    const TdxRichEditCommand& reference = *own;
    // Demands the very same class. A dynamic_cast to the expected class would also accept one
    // derived from it, and so miss a subclass registered in its place.
    EXPECT_EQ(typeid(made), typeid(reference)) << i + 1;
    // Fatal, because the next line calls through this pointer, and a null function pointer must
    // not be called.
    ASSERT_NE(expected.MenuCaption, nullptr) << i + 1;
    // Here the caption is actually fetched: a record may have a caption function and still return
    // an empty text, which the null check alone would let pass.
    EXPECT_FALSE(expected.MenuCaption().empty()) << i + 1;
  }
}

} // namespace
} // namespace zendrel
