// Multi-commands over sub-commands with set states: which sub-commands run
// in each execution mode, the state each update mode derives, and the
// source type passed on.
#include "engine/commands/MultiCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CoreExceptions.h"

namespace zendrel {
namespace {

// A sub-command of given state that logs its name when it runs.
class MultiCommandTestSub : public TdxRichEditMenuItemSimpleCommand {
public:
  // AState and ALog are kept as pointers. The tests pass string literals for the state, and the
  // log has to live as long as the sub-command can run.
  MultiCommandTestSub(std::string AName, const char* AState, std::string* ALog)
      : TdxRichEditMenuItemSimpleCommand(nullptr), FName(std::move(AName)), FState(AState),
        FLog(ALog) {}

protected:
  // "VEC": upper case sets Visible, Enabled, Checked.
  void UpdateUIStateCore(IdxCommandUIState* AState) override {
    // Reads three fixed positions, so the string needs at least three characters. "VEc" is
    // visible, enabled and unchecked; any character other than the expected capital clears its
    // property.
    AState->SetVisible(FState[0] == 'V');
    AState->SetEnabled(FState[1] == 'E');
    AState->SetChecked(FState[2] == 'C');
  }
  // Appends without a separator, so the log lists the names in running order: "24" means the
  // second sub-command ran, then the fourth.
  void ExecuteCore() override { *FLog += FName; }

private:
  std::string FName;
  const char* FState;
  std::string* FLog;
};

// Builds its sub-commands from state strings and lets the test choose both modes, while running
// and deriving the state are left to TdxMultiCommand.
class MultiCommandTestMulti : public TdxMultiCommand {
public:
  MultiCommandTestMulti(std::vector<const char*> AStates, TdxMultiCommandExecutionMode AExecution,
                        TdxMultiCommandUpdateUIStateMode AUpdate)
      : TdxMultiCommand(nullptr), FStates(std::move(AStates)), FExecution(AExecution),
        FUpdate(AUpdate) {}
  std::string Log;
  // Derives the state on a fresh state object and writes it in the same three-letter notation the
  // sub-commands take, so inputs and results in the case table read alike.
  std::string State() {
    std::unique_ptr<IdxCommandUIState> state = CreateDefaultCommandUIState();
    UpdateUIState(state.get());
    return std::string(state->Visible() ? "V" : "v") + (state->Enabled() ? "E" : "e") +
           (state->Checked() ? "C" : "c");
  }

protected:
  // Reads FStates, which is set after the base constructor has finished, so this has to be called
  // on the fully built object. Names count from 1, and every sub-command writes to the shared Log.
  void CreateCommands() override {
    for (size_t i = 0; i < FStates.size(); ++i)
      Commands().Add(new MultiCommandTestSub(std::to_string(i + 1), FStates[i], &Log));
  }
  TdxMultiCommandExecutionMode ExecutionMode() const override { return FExecution; }
  TdxMultiCommandUpdateUIStateMode UpdateUIStateMode() const override { return FUpdate; }

private:
  std::vector<const char*> FStates;
  TdxMultiCommandExecutionMode FExecution;
  TdxMultiCommandUpdateUIStateMode FUpdate;
};

TEST(MultiCommandTest, ExecutionAndStateFollowTheModes) {
  using E = TdxMultiCommandExecutionMode;
  using U = TdxMultiCommandUpdateUIStateMode;
  struct Case {
    std::vector<const char*> States;
    E Execution;
    U Update;
    const char* Runs;
    const char* State;
  };
  // Available means both visible and enabled. In the first row sub-command 1 is disabled, so 2 is
  // the first to run and the result is enabled and checked. In the second, 3 is enabled but hidden
  // and is skipped, leaving "24". In the third, one is disabled and the other hidden, so nothing
  // runs and the result is disabled. An empty list gives a visible, disabled command in both
  // update modes.
  const Case cases[] = {
      {{"Vec", "VEC", "VEc"}, E::ExecuteFirstAvailable, U::EnableIfAnyAvailable, "2", "VEC"},
      {{"Vec", "VEc", "vEc", "VEc"}, E::ExecuteAllAvailable, U::EnableIfAnyAvailable, "24", "VEc"},
      {{"Vec", "vEc"}, E::ExecuteFirstAvailable, U::EnableIfAnyAvailable, "", "Vec"},
      // All available: enabled and unchecked whatever the sub-commands say.
      {{"VEC", "VEC"}, E::ExecuteAllAvailable, U::EnableIfAllAvailable, "12", "VEc"},
      // The first unavailable sub-command gives its state.
      {{"VEc", "vEC", "Vec"}, E::ExecuteAllAvailable, U::EnableIfAllAvailable, "1", "vEC"},
      {{}, E::ExecuteFirstAvailable, U::EnableIfAnyAvailable, "", "Vec"},
      {{}, E::ExecuteAllAvailable, U::EnableIfAllAvailable, "", "Vec"},
  };
  for (const Case& c : cases) {
    MultiCommandTestMulti command(c.States, c.Execution, c.Update);
    EXPECT_EQ(command.State(), c.State) << c.Runs;
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    // Skips the multi-command's own state check, so availability is judged for each sub-command.
    // That is why the row whose derived state is the invisible "vEC" still runs "1".
    command.ForceExecute(state.get());
    EXPECT_EQ(command.Log, c.Runs);
  }
}

TEST(MultiCommandTest, SourceTypeReachesEverySubCommand) {
  MultiCommandTestMulti command({"VEc", "Vec"}, TdxMultiCommandExecutionMode::ExecuteAllAvailable,
                                TdxMultiCommandUpdateUIStateMode::EnableIfAnyAvailable);
  // Set on the multi-command alone; the loop below expects it on both sub-commands, the disabled
  // one included.
  command.SetCommandSourceType(TdxCommandSourceType::Keyboard);
  ASSERT_EQ(command.Commands().Count(), 2);
  for (TdxCommand* sub : command.Commands())
    EXPECT_EQ(sub->CommandSourceType(), TdxCommandSourceType::Keyboard);
}

TEST(MultiCommandTest, AHandedOverListIsOwnedByTheMultiCommandOnly) {
  std::string log;
  // Built with false, the list does not own what is added to it. That leaves the multi-command as
  // sole owner, and the list's pointer dangles once the inner scope ends.
  TdxCommandCollection commands(false);
  commands.Add(new MultiCommandTestSub("a", "VEc", &log));
  {
    TdxCustomTransactedMultiCommand command(nullptr, commands,
                                            TdxMultiCommandExecutionMode::ExecuteAllAvailable,
                                            TdxMultiCommandUpdateUIStateMode::EnableIfAllAvailable);
    EXPECT_EQ(command.Commands().Count(), 1);
    EXPECT_EQ(command.GetObjectDescription(), u"InternalError");
  }
  // The sub-command went with the multi-command; the sanitizer checks the
  // caller's list frees nothing twice.
  TdxCommandCollection owning;
  // A list built without false is refused, even when empty. Accepting it would leave two owners
  // that each free the same sub-commands.
  EXPECT_THROW(TdxCustomTransactedMultiCommand(
                   nullptr, owning, TdxMultiCommandExecutionMode::ExecuteAllAvailable,
                   TdxMultiCommandUpdateUIStateMode::EnableIfAllAvailable),
               Exception);
}

} // namespace
} // namespace zendrel
