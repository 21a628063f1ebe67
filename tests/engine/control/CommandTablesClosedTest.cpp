// The editor control's command tables, read row by row rather than
// counted: every identifier creates the class of its last registered row,
// and every built class, run as the user would run it, either changes
// nothing (when disabled) or changes the document in one undo step.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "engine/commands/Commands.h"
#include "engine/control/CommandTable.h"
#include "engine/control/RichEditInnerControl.h"
#include "engine/control/keyboard/KeyboardController.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/Selection.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/core/CoreExceptions.h"
#include "tests/engine/commands/ObservedCommandTestSupport.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"

namespace zendrel {
namespace {

using EditorControl = test::HeadlessControlT<TdxRichEditInnerControl>;

// The class each identifier ends with: a later row replaces an earlier one.
std::map<TdxRichEditCommandId, const TdxRichEditCommandClass*> LastRows() {
  std::map<TdxRichEditCommandId, const TdxRichEditCommandClass*> rows;
  for (const auto list : {InnerControlCommandClasses(), EditorControlCommandClasses()})
    for (const TdxRichEditCommandClass& row : list)
      rows[row.Id] = &row;
  return rows;
}

std::string ClassOf(TdxRichEditCommand& ACommand) {
  if (auto* placeholder = dynamic_cast<TdxPlaceholderCommand*>(&ACommand)) {
    const std::u16string name = placeholder->CommandClass().ClassName;
    return "placeholder " + std::string(name.begin(), name.end());
  }
  return typeid(ACommand).name();
}

// A model dump without the lines of the active piece table and the
// selection.
std::string WithoutSelection(const std::string& ADump) {
  std::string result;
  size_t from = 0;
  while (from < ADump.size()) {
    size_t end = ADump.find('\n', from);
    end = end == std::string::npos ? ADump.size() : end + 1;
    const std::string line = ADump.substr(from, end - from);
    if (line.rfind("active:", 0) != 0 && line.rfind("selection:", 0) != 0)
      result += line;
    from = end;
  }
  return result;
}

TEST(CommandTablesClosedTest, EveryIdentifierCreatesTheClassOfItsLastRow) {
  EditorControl control;
  for (const auto& [id, row] : LastRows()) {
    const std::u16string name = row->ClassName;
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    std::unique_ptr<TdxRichEditCommand> created = control.Control->CreateCommand(id);
    ASSERT_NE(created, nullptr);
    std::unique_ptr<TdxRichEditCommand> expected = row->Create(*row, &control.Owner);
    EXPECT_EQ(ClassOf(*created), ClassOf(*expected));
    EXPECT_EQ(created->GetId(), id);
  }
  // Two rows that replace or rename: the table-style form takes over the
  // edit-style identifier, the indent step is the increment command.
  EXPECT_NE(dynamic_cast<TdxShowTableStyleFormCommand*>(
                control.Control->CreateCommand(TdxRichEditCommandId::ShowEditStyleForm).get()),
            nullptr);
  EXPECT_NE(dynamic_cast<TdxIncrementIndentCommand*>(
                control.Control->CreateCommand(TdxRichEditCommandId::IncreaseIndent).get()),
            nullptr);
}

// Each default shortcut, pressed on a fresh document through the control's
// keyboard controller, runs the class of its row exactly once, from the
// keyboard; its work runs exactly when the class says it can run there.
TEST(CommandTablesClosedTest, EveryShortCutRunsItsRowsClassOnceFromTheKeyboard) {
  struct TRow {
    bool IsChar;
    uint16_t Key;
    TShortCut Modifiers;
    const char* Class;
    const TdxRichEditCommandClass& (*Observed)();
    const std::type_info& Type;
  };
  const TRow rows[] = {
#define ZENDREL_KEY_SHORTCUT(Group, Key, Modifiers, Id, Class)                                     \
  {false, Key, Modifiers, #Class, &test::ObservedClassOf<Class>, typeid(Class)},
#define ZENDREL_CHAR_SHORTCUT(Group, Char, Modifiers, Id, Class)                                   \
  {true, Char, Modifiers, #Class, &test::ObservedClassOf<Class>, typeid(Class)},
#include "engine/control/keyboard/KeyboardShortcuts.def"
#undef ZENDREL_CHAR_SHORTCUT
#undef ZENDREL_KEY_SHORTCUT
  };
  RegisterRtfFormat();
  int32_t worked = 0;
  for (const TRow& row : rows) {
    SCOPED_TRACE(std::string(row.Class) + " " + std::to_string(row.Key) + " " +
                 std::to_string(row.Modifiers));
    EditorControl control;
    TdxDocumentModel* model = control.Control->DocumentModel();
    model->BeginUpdate();
    test::FillCommandTableFixture(model, u"ab cd|ef gh|ij");
    model->Selection()->SetInterval(1, 4);
    model->EndUpdate();
    model->History()->Clear();
    control.Control->Formatter()->WaitForPrimaryLayoutComplete();
    const TdxRichEditCommandClass& observed = row.Observed();
    control.Control->RegisterCommand(observed);
    const bool canRun = observed.Create(observed, &control.Owner)->CanExecute();
    test::ObservedRuns().clear();
    uint16_t key = row.IsChar ? GetKeyData(GetCharShortCut(row.Key, {})) : row.Key;
    const TShiftState shift = ShortCutToShiftState(row.Modifiers);
    control.Control->KeyboardController()->KeyDown(key, shift);
    control.Control->KeyboardController()->KeyUp(key, shift);
    control.Control->Formatter()->WaitForPrimaryLayoutComplete();
    ASSERT_EQ(test::ObservedRuns().size(), 1u);
    EXPECT_EQ(*test::ObservedRuns()[0].Class, row.Type);
    EXPECT_EQ(test::ObservedRuns()[0].Source, TdxCommandSourceType::Keyboard);
    EXPECT_EQ(test::ObservedRuns()[0].WorkRan, canRun);
    worked += test::ObservedRuns()[0].WorkRan ? 1 : 0;
  }
  // Most keys do their work on plain selected text.
  EXPECT_GT(worked, 0);
}

// Runs every built class of the tables on a fresh document as Execute runs
// it: a command that is not enabled must leave the document and its
// history alone, one that is may add at most one undo step, and whatever
// it changed is undone by that step.
struct TSweepCase {
  const char* Name;
  bool ReadOnly;
};

class CommandTablesSweepTest : public ::testing::TestWithParam<TSweepCase> {};

TEST_P(CommandTablesSweepTest, ADisabledCommandChangesNothingAndAChangeIsOneUndoStep) {
  // Commands that replace or move through the history by design.
  const std::set<TdxRichEditCommandId> historyCommands = {
      TdxRichEditCommandId::Undo, TdxRichEditCommandId::Redo, TdxRichEditCommandId::ClearUndo,
      TdxRichEditCommandId::FileNew, TdxRichEditCommandId::FileOpen};
  RegisterRtfFormat();
  int32_t changed = 0;
  for (const auto& [id, row] : LastRows()) {
    if (historyCommands.contains(id))
      continue;
    const std::u16string name = row->ClassName;
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    EditorControl control;
    TdxDocumentModel* model = control.Control->DocumentModel();
    model->BeginUpdate();
    test::FillCommandTableFixture(model, u"ab cd|ef gh|ij");
    model->Selection()->SetInterval(1, 4);
    model->EndUpdate();
    model->History()->Clear();
    control.Control->SetReadOnly(GetParam().ReadOnly);
    control.Control->Formatter()->WaitForPrimaryLayoutComplete();
    const std::string before = test::DumpModel(*model);
    std::unique_ptr<TdxRichEditCommand> command = row->Create(*row, &control.Owner);
    std::unique_ptr<IdxCommandUIState> state = command->CreateDefaultCommandUIState();
    command->UpdateUIState(state.get());
    const bool runs = state->Enabled() && state->Visible();
    try {
      command->Execute();
    } catch (const ENotImplemented&) {
      // The paper-size command says so when run.
      EXPECT_EQ(id, TdxRichEditCommandId::ChangeSectionPaperKind);
    } catch (const Exception& E) {
      ADD_FAILURE() << std::string(E.Message().begin(), E.Message().end());
    }
    control.Control->Formatter()->WaitForPrimaryLayoutComplete();
    const std::string after = test::DumpModel(*model);
    const int32_t steps = model->History()->Count();
    if (!runs) {
      EXPECT_EQ(after, before);
      EXPECT_EQ(steps, 0);
      continue;
    }
    // A read-only control changes no text, whatever still runs on it.
    if (GetParam().ReadOnly)
      EXPECT_EQ(WithoutSelection(after), WithoutSelection(before));
    changed += steps;
    EXPECT_LE(steps, 1);
    if (steps == 1) {
      // The undo step restores the document; where the caret stands (and
      // which text it edits) is not part of it, nor is the content of an
      // object the undo removed, which the history keeps for redo.
      control.Control->Undo();
      EXPECT_EQ(WithoutSelection(DumpDocumentModel(*model, false, false)),
                WithoutSelection(before));
    }
  }
  // The sweep is not empty: on an editable control commands do change the
  // fixture.
  EXPECT_EQ(changed > 0, !GetParam().ReadOnly);
}

INSTANTIATE_TEST_SUITE_P(Controls, CommandTablesSweepTest,
                         ::testing::Values(TSweepCase{"editable", false},
                                           TSweepCase{"read-only", true}),
                         [](const auto& AInfo) {
                           return std::string(AInfo.param.ReadOnly ? "ReadOnly" : "Editable");
                         });

} // namespace
} // namespace zendrel
