// The AI assistant's menu commands over a scripted AI text control: the
// text command is off on white space and follows the Copy capability, runs
// its AI command on the control, and owns only the entries a menu made up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/commands/Commands.h"
#include "engine/model/ControlOptions.h"
#include "engine/options/BehaviorOptions.h"
#include "platform/desktop/AICommands.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

// An editor control whose AI text is scripted; the rest is the headless
// control's.
class ScriptedAITextControl : public NonCountedObject,
                              public IdxRichEditControl,
                              public IdxAITextControl {
public:
  explicit ScriptedAITextControl(TdxInnerRichEditControl* AInner) : FInner(AInner) {}
  IdxInnerControl* InnerControl() const override { return FInner; }
  bool ReadOnly() const override { return FInner->ReadOnly(); }
  String GetAICommandText(const String& ACommandId, bool AWhole) override {
    Asked.push_back(ToUtf8(ACommandId) + (AWhole ? " whole" : ""));
    return Text;
  }
  void SetAICommandResult(const String&, const String& AText) override { Text = AText; }

  String Text;
  std::vector<std::string> Asked;

private:
  TdxInnerRichEditControl* FInner;
};

// Answers in capitals, as a chat client might have.
class ShoutingAICommand : public TdxAICommand {
public:
  using TdxAICommand::TdxAICommand;
  void Execute(IdxAITextControl* AControl, const TdxAIChatOptions* AOptions) override {
    ++Runs;
    LastOptions = AOptions;
    AControl->SetAICommandResult(ID(), UpperCase(AControl->GetAICommandText(ID(), true)));
  }
  int Runs = 0;
  const TdxAIChatOptions* LastOptions = reinterpret_cast<const TdxAIChatOptions*>(1);
};

std::string AIState(TdxCommand& ACommand) {
  std::unique_ptr<IdxCommandUIState> state = ACommand.CreateDefaultCommandUIState();
  ACommand.UpdateUIState(state.get());
  return test::CommandTableState(state.get());
}

TEST(AICommandsTest, ATextCommandNeedsTextAndTheCopyCapability) {
  test::HeadlessControl headless;
  ScriptedAITextControl control(headless.Control.get());
  ShoutingAICommand shout(u"shout", u"Shout");
  TdxRichEditMenuAITextCommand command(&control, &shout, true);
  EXPECT_EQ(command.GetId(), TdxRichEditCommandId::AIText);
  EXPECT_EQ(command.GetObjectMenuCaption(), u"Shout");
  EXPECT_EQ(command.GetObjectDescription(), u"");

  TdxRichEditBehaviorOptions* behavior = headless.Control->Options()->Behavior();
  struct TCase {
    const char* Name;
    String Text;
    TdxDocumentCapability Copy;
    bool ReadOnly;
    std::string State;
  };
  const TCase cases[] = {
      {"text", u"make it loud", TdxDocumentCapability::Default, false, "VEc"},
      {"white space only", u" \t\r\n ", TdxDocumentCapability::Default, false, "Vec"},
      {"nothing", u"", TdxDocumentCapability::Enabled, false, "Vec"},
      {"Copy disabled", u"loud", TdxDocumentCapability::Disabled, false, "Vec"},
      {"Copy hidden", u"loud", TdxDocumentCapability::Hidden, false, "vec"},
      {"a read-only document", u"loud", TdxDocumentCapability::Default, true, "VEc"},
  };
  for (const TCase& c : cases) {
    control.Text = c.Text;
    behavior->SetCopy(c.Copy);
    headless.Control->SetReadOnly(c.ReadOnly);
    EXPECT_EQ(AIState(command), c.State) << c.Name;
  }
  EXPECT_EQ(control.Asked.back(), "shout whole");

  // Made unavailable by the menu, the command stays off whatever the text.
  behavior->SetCopy(TdxDocumentCapability::Default);
  control.Text = u"loud";
  TdxRichEditMenuAITextCommand unavailable(&control, &shout, false);
  EXPECT_EQ(AIState(unavailable), "Vec");
}

TEST(AICommandsTest, RunningTheEntryRunsItsAICommandOnTheControl) {
  test::HeadlessControl headless;
  ScriptedAITextControl control(headless.Control.get());
  ShoutingAICommand shout(u"shout", u"Shout");
  control.Text = u"quiet words";
  TdxRichEditMenuAITextCommand(&control, &shout, true).Execute();
  EXPECT_EQ(shout.Runs, 1);
  EXPECT_EQ(shout.LastOptions, nullptr) << "no chat options";
  EXPECT_EQ(control.Text, u"QUIET WORDS");

  // A control without the AI text interface: nothing runs.
  TdxRichEditMenuAICommand(&headless.Owner, &shout, true).Execute();
  EXPECT_EQ(shout.Runs, 1);
  // The registered command outlives the entries (the sanitizer would see a
  // double free); a made-up entry is freed with its menu command.
  std::unique_ptr<TdxRichEditMenuAICommand> root =
      TdxRichEditMenuAICommand::CreateMenuEntry(&control, u"AI Assistant");
  EXPECT_EQ(root->GetId(), TdxRichEditCommandId::AI);
  EXPECT_EQ(root->GetObjectMenuCaption(), u"AI Assistant");
  EXPECT_EQ(AIState(*root), "VEc");
  EXPECT_EQ(TdxRichEditMenuAICommand(&control, nullptr, true).GetObjectMenuCaption(), u"");
}

} // namespace
} // namespace zendrel
