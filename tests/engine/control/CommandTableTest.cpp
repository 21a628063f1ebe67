// The inner control's command table: registration by the class's
// identifier, replacement, removal, creation, and the classes every inner
// control registers.
#include "engine/control/CommandTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/RichEditControl.h"

namespace zendrel {
namespace {

class NullControl : public NonCountedObject, public IdxRichEditControl {};

template <int N>
class RecordingCommand : public TdxRichEditCommand {
public:
  using TdxRichEditCommand::TdxRichEditCommand;
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::ToggleFontBold; }
  static const char16_t* ClassName() { return N == 1 ? u"First" : u"Second"; }
  TdxRichEditCommandId GetId() const override { return Id(); }
  void ForceExecute(IdxCommandUIState*) override {}
};

TEST(CommandTableTest, RegisterReplaceAndUnregister) {
  TdxRichEditCommandTable table;
  NullControl control;
  // No class yet: nil, and nothing raised.
  EXPECT_EQ(table.CreateCommand(TdxRichEditCommandId::ToggleFontBold, &control), nullptr);

  table.RegisterCommand(CommandClassOf<RecordingCommand<1>>());
  std::unique_ptr<TdxRichEditCommand> first =
      table.CreateCommand(TdxRichEditCommandId::ToggleFontBold, &control);
  ASSERT_NE(dynamic_cast<RecordingCommand<1>*>(first.get()), nullptr);
  EXPECT_EQ(first->Control(), &control);

  // A second class of the same identifier replaces the first.
  table.RegisterCommand(CommandClassOf<RecordingCommand<2>>());
  EXPECT_NE(dynamic_cast<RecordingCommand<2>*>(
                table.CreateCommand(TdxRichEditCommandId::ToggleFontBold, &control).get()),
            nullptr);

  // Unregistering the replaced class still clears the identifier.
  table.UnregisterCommand(CommandClassOf<RecordingCommand<1>>());
  EXPECT_EQ(table.Find(TdxRichEditCommandId::ToggleFontBold), nullptr);
  EXPECT_EQ(table.CreateCommand(TdxRichEditCommandId::ToggleFontBold, &control), nullptr);
}

TEST(CommandTableTest, InnerControlClassesInOrder) {
  const auto classes = InnerControlCommandClasses();
  ASSERT_EQ(classes.size(), 220u);
  struct Row {
    size_t Index;
    TdxRichEditCommandId Id;
    std::u16string ClassName;
  };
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
  for (const Row& row : rows) {
    EXPECT_EQ(classes[row.Index].Id, row.Id) << row.Index;
    EXPECT_EQ(std::u16string(classes[row.Index].ClassName), row.ClassName) << row.Index;
  }
  // One class per identifier, and none for the commands with no class.
  std::vector<bool> seen(TdxRichEditCommandIdCount);
  for (const TdxRichEditCommandClass& commandClass : classes) {
    const int value = static_cast<int>(commandClass.Id);
    EXPECT_FALSE(seen[value]) << value;
    seen[value] = true;
  }
  for (TdxRichEditCommandId id : {TdxRichEditCommandId::ToggleFontBold, TdxRichEditCommandId::Undo,
                                  TdxRichEditCommandId::FindNext, TdxRichEditCommandId::None})
    EXPECT_FALSE(seen[static_cast<int>(id)]);
}

TEST(CommandTableTest, UnbuiltClassesArePlaceholders) {
  TdxRichEditCommandTable table;
  for (const TdxRichEditCommandClass& commandClass : InnerControlCommandClasses())
    table.RegisterCommand(commandClass);
  NullControl control;
  std::unique_ptr<TdxRichEditCommand> command =
      table.CreateCommand(TdxRichEditCommandId::IncrementParagraphOutlineLevel, &control);
  auto* placeholder = dynamic_cast<TdxPlaceholderCommand*>(command.get());
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(std::u16string(placeholder->CommandClass().ClassName),
            u"TdxIncrementParagraphOutlineLevelCommand");
  EXPECT_EQ(command->GetId(), TdxRichEditCommandId::IncrementParagraphOutlineLevel);
  EXPECT_FALSE(command->CanExecute());
  // A row whose class is built creates the real class.
  command = table.CreateCommand(TdxRichEditCommandId::FileSaveAs, &control);
  EXPECT_EQ(dynamic_cast<TdxPlaceholderCommand*>(command.get()), nullptr);
  EXPECT_EQ(command->GetId(), TdxRichEditCommandId::FileSaveAs);
  EXPECT_TRUE(command->ShowsModalDialog());
}

} // namespace
} // namespace zendrel
