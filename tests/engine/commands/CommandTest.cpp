// The command base: a command runs only when its state is enabled and
// visible, and the placeholder of a record with no class behind it (a
// test's) answers the record's identifier and never runs.
#include "engine/commands/Command.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/ServiceManager.h"
#include "engine/model/RichEditControl.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {
namespace {

// Replaces UpdateUIState as a whole, so the two constructor flags alone decide the state, and
// counts runs in ForceExecute, the step that Execute reaches when the state allows it.
class StateCommand : public TdxRichEditCommand {
public:
  StateCommand(IdxRichEditControl* AControl, bool AEnabled, bool AVisible)
      : TdxRichEditCommand(AControl), FEnabled(AEnabled), FVisible(AVisible) {}
  void UpdateUIState(IdxCommandUIState* AState) override {
    AState->SetEnabled(FEnabled);
    AState->SetVisible(FVisible);
  }
  // Ignores its argument, which lets the test call it directly with nullptr.
  void ForceExecute(IdxCommandUIState*) override { ++Runs; }
  int Runs = 0;

private:
  bool FEnabled;
  bool FVisible;
};

TEST(CommandTest, RunsOnlyWhenEnabledAndVisible) {
  struct Case {
    bool Enabled, Visible, Runs;
  };
  const Case cases[] = {
      {true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
  for (const Case& c : cases) {
    StateCommand command(nullptr, c.Enabled, c.Visible);
    // The flags are printed on failure to tell which of the four combinations broke.
    EXPECT_EQ(command.CanExecute(), c.Runs) << c.Enabled << c.Visible;
    command.Execute();
    EXPECT_EQ(command.Runs, c.Runs ? 1 : 0) << c.Enabled << c.Visible;
    // ForceExecute runs whatever the state says.
    command.ForceExecute(nullptr);
    // Adds one to what Execute did: 1 + 1 = 2 when enabled and visible, 0 + 1 = 1 otherwise.
    EXPECT_EQ(command.Runs, c.Runs ? 2 : 1);
  }
}

TEST(CommandTest, DefaultStateIsEnabledVisibleUnchecked) {
  StateCommand command(nullptr, true, true);
  std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
  EXPECT_TRUE(state->Enabled());
  EXPECT_TRUE(state->Visible());
  EXPECT_FALSE(state->Checked());
  // StateCommand does not override GetId, so this is the answer inherited from the base.
  EXPECT_EQ(command.GetId(), TdxRichEditCommandId::None);
}

class FakeInner : public NonCountedObject, public IdxInnerControl {
public:
  TdxDocumentModel* DocumentModel() const override {
    // A made-up address that is compared but must never be dereferenced. It is not null, so it can
    // be told apart from the answer of a command without a control.
    return reinterpret_cast<TdxDocumentModel*>(0x10);
  }
};
class FakeControl : public NonCountedObject, public IdxRichEditControl {
public:
  // The method is const but hands out a mutable pointer, hence the const_cast. The inner control
  // is a member and lives as long as the control.
  IdxInnerControl* InnerControl() const override { return const_cast<FakeInner*>(&Inner); }
  FakeInner Inner;
};

TEST(CommandTest, ReachesTheModelThroughTheControl) {
  FakeControl control;
  StateCommand command(&control, true, true);
  EXPECT_EQ(command.Control(), &control);
  EXPECT_EQ(command.InnerControl(), &control.Inner);
  EXPECT_EQ(command.DocumentModel(), control.Inner.DocumentModel());
  // Without a control there is nothing to reach.
  StateCommand detached(nullptr, true, true);
  EXPECT_EQ(detached.InnerControl(), nullptr);
  EXPECT_EQ(detached.DocumentModel(), nullptr);
}

TEST(CommandTest, PlaceholderAnswersItsClassAndNeverRuns) {
  // Static, so the record outlives the command created from it.
  static const TdxRichEditCommandClass Class{TdxRichEditCommandId::FileSaveAs,
                                             u"TdxSaveDocumentAsCommand",
                                             &TdxPlaceholderCommand::Create};
  FakeControl control;
  // Create is handed the record it was reached through, so one factory function can serve records
  // with different identifiers.
  std::unique_ptr<TdxRichEditCommand> command = Class.Create(Class, &control);
  EXPECT_EQ(command->GetId(), TdxRichEditCommandId::FileSaveAs);
  EXPECT_EQ(command->Control(), &control);
  EXPECT_FALSE(command->CanExecute());
  // Has no effect to check; the test passes if the call returns normally.
  command->Execute();
}

TEST(CommandIdTest, ValuesAreListPositions) {
  struct Case {
    TdxRichEditCommandId Id;
    int Value;
  };
  // Samples spread over the list catch an insertion or removal, since every later value shifts.
  // The pairs 85, 86 and 221, 222 also pin direct neighbours.
  const Case cases[] = {{TdxRichEditCommandId::None, 0},
                        {TdxRichEditCommandId::ToggleShowWhitespace, 1},
                        {TdxRichEditCommandId::SelectAll, 34},
                        {TdxRichEditCommandId::ToggleFontBold, 48},
                        {TdxRichEditCommandId::FileSaveAs, 85},
                        {TdxRichEditCommandId::IncreaseIndent, 86},
                        {TdxRichEditCommandId::ClearUndo, 221},
                        {TdxRichEditCommandId::DeselectAll, 222},
                        {TdxRichEditCommandId::ShowEditStyleForm, 312},
                        {TdxRichEditCommandId::InsertText, 324},
                        {TdxRichEditCommandId::AIText, 339}};
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(c.Id), c.Value);
  // Values start at 0, so the count is the last value plus one: 339 + 1 = 340. An identifier
  // appended after AIText fails here.
  EXPECT_EQ(static_cast<int>(TdxRichEditCommandId::AIText) + 1, TdxRichEditCommandIdCount);
}

// Logs the notifications around a command's work.
class CommandTestListener : public IdxCommandExecutionListener {
public:
  explicit CommandTestListener(std::string* ALog) : FLog(ALog) {}
  void BeginCommandExecution(TdxCommand*, IdxCommandUIState*) override { *FLog += "begin "; }
  void EndCommandExecution(TdxCommand*, IdxCommandUIState*) override { *FLog += "end"; }

private:
  // Not owned; the string has to outlive the listener.
  std::string* FLog;
};

// A simple command whose state and work the test sets; its listener logs
// the notifications around its work.
class CommandTestFlowCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::GetServiceProvider;
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  bool Enabled = true;
  bool Raise = false;
  std::string Log;

protected:
  // Overrides the core step and touches Enabled alone, so the base's UpdateUIState stays in charge
  // of the rest, such as hiding a disabled command.
  void UpdateUIStateCore(IdxCommandUIState* AState) override { AState->SetEnabled(Enabled); }
  IdxCommandExecutionListener* GetCommandExecutionListener() override { return &FListener; }
  void ExecuteCore() override {
    Log += "work ";
    // Raised after the log entry, so the log shows that the work had begun.
    if (Raise)
      throw EInvalidOperation(u"work");
  }

private:
  // Takes the address of Log, which is declared earlier and is therefore constructed before the
  // listener and destroyed after it.
  CommandTestListener FListener{&Log};
};

TEST(CommandTest, ANewCommandKnowsNothingYet) {
  CommandTestFlowCommand command(nullptr);
  EXPECT_EQ(command.CommandSourceType(), TdxCommandSourceType::Unknown);
  EXPECT_FALSE(command.HideDisabled());
  EXPECT_FALSE(command.ShowsModalDialog());
  EXPECT_EQ(command.GetObjectImageName(), u"");
  EXPECT_EQ(command.GetId(), TdxRichEditCommandId::None);
  // Without a source the user asked for nothing: no forced visibility.
  EXPECT_FALSE(command.GetForceVisible());
}

TEST(CommandTest, HideDisabledMakesADisabledCommandInvisible) {
  CommandTestFlowCommand command(nullptr);
  command.Enabled = false;
  std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
  // The same state object goes through both updates. Disabled alone leaves it visible; the second
  // update hides it because HideDisabled was set in between.
  command.UpdateUIState(state.get());
  EXPECT_TRUE(state->Visible());
  command.SetHideDisabled(true);
  command.UpdateUIState(state.get());
  EXPECT_FALSE(state->Visible());
  EXPECT_FALSE(command.CanExecute());
  command.Execute();
  // Empty means that neither the work nor the listener's notifications took place.
  EXPECT_EQ(command.Log, "");
}

TEST(CommandTest, WorkRunsBetweenTheNotificationsAndItsErrorReachesTheCaller) {
  CommandTestFlowCommand command(nullptr);
  command.Execute();
  EXPECT_EQ(command.Log, "begin work end");
  command.Log.clear();
  command.Raise = true;
  EXPECT_THROW(command.Execute(), EInvalidOperation);
  // The closing notification is sent even when the work throws. Without it the log would stop at
  // "begin work ".
  EXPECT_EQ(command.Log, "begin work end");
}

// A control that offers services, and one that does not.
class CommandTestServiceControl : public NonCountedObject,
                                  public IdxRichEditControl,
                                  public IdxServiceProvider {
public:
  // The result plays no part here: the test compares which provider the command found and requests
  // no service from it.
  IntfPtr<IInterface> GetService(const Guid&) override { return nullptr; }
};

TEST(CommandTest, TheServicesAreTheControls) {
  CommandTestServiceControl offering;
  // The provider is one of several bases of the control, so the expected pointer is converted to
  // that base. FakeControl below lacks the interface and gives null, as does having no control.
  EXPECT_EQ(CommandTestFlowCommand(&offering).GetServiceProvider(),
            static_cast<IdxServiceProvider*>(&offering));
  FakeControl plain;
  EXPECT_EQ(CommandTestFlowCommand(&plain).GetServiceProvider(), nullptr);
  EXPECT_EQ(CommandTestFlowCommand(nullptr).GetServiceProvider(), nullptr);
}

// Counts the live value objects of an owning state.
struct CommandTestValue {
  // The counter belongs to the test, so it can still be read after the value objects are gone.
  explicit CommandTestValue(int* ALive) : Live(ALive) { ++*Live; }
  ~CommandTestValue() { --*Live; }
  int* Live;
};

TEST(CommandTest, ValueBasedStatesAnswerOnlyTheirOwnType) {
  TdxDefaultValueBasedCommandUIState<float> single(1.5f);
  EXPECT_TRUE(single.Enabled());
  EXPECT_FALSE(single.Checked());
  ASSERT_NE(ValueBasedState<float>(&single), nullptr);
  EXPECT_EQ(ValueBasedState<float>(&single)->Value(), 1.5f);
  // The state holds a float. Asking for another value type gives null instead of a converted
  // number, so callers have to check the result.
  EXPECT_EQ(ValueBasedState<int32_t>(&single), nullptr);
  TdxDefaultCommandUIState plain;
  EXPECT_EQ(ValueBasedState<float>(&plain), nullptr);

  int live = 0;
  {
    TdxDefaultObjectValueBasedCommandUIState<CommandTestValue> owning;
    auto* first = new CommandTestValue(&live);
    owning.SetValue(first);
    // Setting the pointer already held must not delete it, or the state would keep a dangling
    // value and live would fall to 0.
    owning.SetValue(first);
    EXPECT_EQ(live, 1);
    // The new value exists before the old one is released, so live goes from 1 to 2 and back to 1.
    owning.SetValue(new CommandTestValue(&live));
    EXPECT_EQ(live, 1);
  }
  // The state deletes its last value when it is destroyed.
  EXPECT_EQ(live, 0);
}

} // namespace
} // namespace zendrel
