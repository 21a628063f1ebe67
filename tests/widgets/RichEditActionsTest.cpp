// Editor actions over a real editor window: states that follow the
// selection after an idle update, captions, binding and unbinding, where
// shortcuts and clicks reach, value actions both ways (with the state
// computed when a value is applied), and the printing actions. The bold,
// size and colour commands are test commands until theirs land.
#include "widgets/RichEditActions.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <map>
#include <set>
#include <thread>
#include <typeinfo>

#include "engine/commands/Commands.h"
#include "engine/control/CommandTable.h"
#include "engine/control/InnerControl.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunPropertyModifier.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/tables/Table.h"
#include "engine/units/UnitConverter.h"
#include "platform/threads/UIThread.h"
#include "tests/engine/commands/ObservedCommandTestSupport.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace zendrel::test {
namespace {

// Drives actions bound to a live editor and checks the command they run, the state they show and
// the values they pass on. Three small commands with static counters or logs stand behind three
// actions built by ZENDREL_RICH_EDIT_ACTION, so a test sees that a command ran without holding the
// command object. The fixture resets those statics, which outlive a test, and loads one known
// text. Tests place the selection in it, bind an action with SetControl and call IdleUpdate when a
// later change has to reach the action. Others walk the full action set.
TdxTextRunBase* ActionsTestRunAt(TdxDocumentModel* AModel, int32_t ALogPosition) {
  TdxPieceTable* main = AModel->MainPieceTable();
  const TdxDocumentModelPosition position =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(main, ALogPosition);
  return main->Runs()->GetItem(position.RunIndex());
}

// Writes the bool it was constructed with, held in FNewValue, to a run. The input position
// overloads do nothing, so bold here belongs to existing text and is not remembered for text typed
// at the caret.
class ActionsTestBold : public TdxRunPropertyModifier<bool> {
public:
  using TdxRunPropertyModifier::TdxRunPropertyModifier;
  void ModifyTextRun(TdxTextRunBase* ARun, int32_t) override { ARun->SetFontBold(FNewValue); }
  bool GetRunPropertyValue(TdxTextRunBase* ARun) override { return ARun->FontBold(); }
  bool GetInputPositionPropertyValue(const TdxInputPosition&) override { return false; }

protected:
  void ModifyInputPositionCore(TdxInputPosition&) override {}
};

// Bold at the selection's start, toggled over the selection.
class ActionsTestBoldCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  // Sharing the id of the editor's bold command lets RegisterCommand put this class behind the
  // editor's own Ctrl+B.
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::ToggleFontBold; }
  static const char16_t* ClassName() { return u"ActionsTestBoldCommand"; }
  static String GetMenuCaption() { return u"&Bold"; }
  static String GetDescription() { return u"Make the selected text bold."; }
  static String GetImageName() { return u"Format\\Bold.png"; }
  static inline int Runs = 0;

protected:
  // Reads the run at the first selected character alone, so a mixed selection counts as what it
  // starts with; a bare caret works too, as with Select(1, 1).
  bool Bold() {
    return ActionsTestRunAt(DocumentModel(), DocumentModel()->Selection()->NormalizedStart())
        ->FontBold();
  }
  void UpdateUIStateCore(IdxCommandUIState* AState) override {
    ApplyCommandRestrictionOnEditableControl(AState, TdxDocumentCapability::Default);
    AState->SetChecked(Bold());
  }
  // Bold() is read before anything changes and its opposite goes to the whole selection: with 0 to
  // 4 selected in the fixture's text the first run clears bold and a second sets it again. The
  // modifier is held by a temporary that lasts until ApplyCharacterFormatting has returned.
  void ExecuteCore() override {
    ++Runs;
    TdxSelection* selection = DocumentModel()->Selection();
    ActivePieceTable()->ApplyCharacterFormatting(selection->NormalizedStart(), selection->Length(),
                                                 Construct<ActionsTestBold>(!Bold()).get());
  }
};

// The size of the selected text, -1 where it is mixed; applies its value.
class ActionsTestSizeCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::ChangeFontSize; }
  static const char16_t* ClassName() { return u"ActionsTestSizeCommand"; }
  static inline int Runs = 0;
  // The action's value travels in this state, and ForceExecute reads a float from it, so the type
  // made here has to match.
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override {
    return std::make_unique<TdxDefaultValueBasedCommandUIState<float>>();
  }
  // ExecuteCore gets no state, so the value is put in FSize first, before the base class goes on
  // to run it.
  void ForceExecute(IdxCommandUIState* AState) override {
    FSize = ValueBasedState<float>(AState)->Value();
    TdxRichEditMenuItemSimpleCommand::ForceExecute(AState);
  }

protected:
  // Two markers outside the range of real sizes steer the loop: -2 means no character seen yet, -1
  // means two sizes met. DoubleFontSize counts half points, so \fs20 is 20 and gives 10.0, and
  // halves are exact in a float, which makes == reliable. For 12 to 17 the size is 10 four times
  // and then 15 at position 16, which turns the result to -1; no later size equals -1, so it
  // stays. An empty selection reports -2.
  void UpdateUIStateCore(IdxCommandUIState* AState) override {
    ApplyCommandRestrictionOnEditableControl(AState, TdxDocumentCapability::Default);
    TdxSelection* selection = DocumentModel()->Selection();
    float size = -2;
    for (int32_t i = selection->NormalizedStart(); i < selection->NormalizedEnd(); ++i) {
      const float runSize = ActionsTestRunAt(DocumentModel(), i)->DoubleFontSize() / 2.0f;
      size = size == -2 || size == runSize ? runSize : -1;
    }
    if (auto* value = ValueBasedState<float>(AState))
      value->SetValue(size);
  }
  void ExecuteCore() override {
    ++Runs;
    TdxSelection* selection = DocumentModel()->Selection();
    ActivePieceTable()->ApplyCharacterFormatting(
        selection->NormalizedStart(), selection->Length(),
        Construct<TdxRunFontSizePropertyModifier>(FSize).get());
  }

private:
  // Carries the value from ForceExecute to ExecuteCore.
  float FSize = 0;
};

// Takes any colour it is given.
class ActionsTestColorCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::ChangeFontForeColor; }
  static const char16_t* ClassName() { return u"ActionsTestColorCommand"; }
  static inline std::vector<TdxAlphaColor> Applied;
  static inline TdxAlphaColor Shown = 0xFF123456;
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override {
    return std::make_unique<TdxDefaultValueBasedCommandUIState<TdxAlphaColor>>();
  }
  // Records the value and stops: the base class is not called, so neither ExecuteCore nor the
  // document is reached from here.
  void ForceExecute(IdxCommandUIState* AState) override {
    Applied.push_back(ValueBasedState<TdxAlphaColor>(AState)->Value());
  }

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override {
    AState->SetEnabled(true);
    if (auto* value = ValueBasedState<TdxAlphaColor>(AState))
      value->SetValue(Shown);
  }
  void ExecuteCore() override {}
};

// The last argument is the AutoCheck flag. The base class decides what ActionValue holds: a double
// or null for the size action, a colour number for the colour action.
ZENDREL_RICH_EDIT_ACTION(ActionsTestBoldAction, TdxRichEditControlAction,
                         CommandClassOf<ActionsTestBoldCommand>(), true)
ZENDREL_RICH_EDIT_ACTION(ActionsTestSizeAction, TdxRichEditControlSingleValueAction,
                         CommandClassOf<ActionsTestSizeCommand>(), false)
ZENDREL_RICH_EDIT_ACTION(ActionsTestColorAction, TdxRichEditControlAlphaColorValueAction,
                         CommandClassOf<ActionsTestColorCommand>(), false)

// A window with an editor and an edit field standing in for the ribbon.
class RichEditActionsTest : public ::testing::Test {
protected:
  // The application has to exist before the first widget. Window is the parent of both children
  // and deletes them, so Ribbon and Editor are plain pointers.
  void SetUp() override {
    EnsureApplication();
    Window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(Window.get());
    Ribbon = new QLineEdit(Window.get());
    Editor = new TdxRichEditControlBase(Window.get());
    layout->addWidget(Ribbon);
    layout->addWidget(Editor);
    Window->resize(400, 300);
    // Positions the tests rely on: "bold" is 0 to 3, " plain " with its two spaces 4 to 10,
    // "small" 11 to 15 at 10 points and "big" 16 to 18 at 15 points.
    LoadRtf(*Editor, "{\\rtf1\\ansi {\\b bold} plain {\\fs20 small}{\\fs30 big}\\par}");
    Editor->InnerControlObject()->SetModified(false);
    ActionsTestBoldCommand::Runs = 0;
    ActionsTestSizeCommand::Runs = 0;
    ActionsTestColorCommand::Applied.clear();
    ActionsTestColorCommand::Shown = 0xFF123456;
  }
  // Draining the queue after the window is gone runs whatever was still posted, such as an idle
  // update, so it cannot fire in the next test.
  void TearDown() override {
    Window.reset();
    UIThreadQueue::Instance().ProcessQueue();
  }
  // Key events follow the focus, so the window must be exposed and active first. A failing ASSERT
  // leaves only this helper; the calling test goes on.
  void ShowWithFocusIn(QWidget* AWidget) {
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    Window->activateWindow();
    AWidget->setFocus();
    ASSERT_TRUE(WaitFor([&] { return AWidget->hasFocus(); }));
  }
  // The end is exclusive: Select(0, 4) covers "bold", and equal values give a bare caret.
  void Select(int32_t AStart, int32_t AEnd) {
    TdxSelection* selection = Model()->Selection();
    selection->SetStart(AStart);
    selection->SetEnd(AEnd);
  }
  TdxDocumentModel* Model() const { return Editor->DocumentModel(); }
  // Schedules the update and processes the queue at once, so the state is current on return, with
  // no event loop to wait for.
  static void IdleUpdate() {
    TdxActionIdleUpdater::Instance().Schedule();
    UIThreadQueue::Instance().ProcessQueue();
  }

  std::unique_ptr<QWidget> Window;
  QLineEdit* Ribbon = nullptr;
  TdxRichEditControlBase* Editor = nullptr;
};

TEST_F(RichEditActionsTest, StateAndTextsFollowTheCommandAfterTheIdleUpdate) {
  ActionsTestBoldAction bold;
  EXPECT_TRUE(bold.AutoCheck());
  EXPECT_EQ(bold.Caption(), u"&Bold");
  EXPECT_EQ(bold.Hint(), u"Make the selected text bold.");
  EXPECT_EQ(bold.DefaultImageNameInIconLibrary(), u"Format\\Bold.png");
  // Unbound: disabled and unchecked.
  EXPECT_FALSE(bold.isEnabled());
  // SetControl brings the state up to date by itself, here for a caret inside "bold"; the later
  // move to 7, inside "plain", stays unseen until IdleUpdate.
  Select(1, 1);
  bold.SetControl(Editor);
  EXPECT_TRUE(bold.isEnabled());
  EXPECT_TRUE(bold.Checked());
  Select(7, 7);
  EXPECT_TRUE(bold.Checked());
  IdleUpdate();
  EXPECT_FALSE(bold.Checked());
  // An explicit caption survives updates; the hint still follows.
  bold.SetCaption(u"Heavy");
  IdleUpdate();
  EXPECT_EQ(bold.Caption(), u"Heavy");
  EXPECT_TRUE(bold.AssignedValues().Caption);
  EXPECT_FALSE(bold.AssignedValues().Hint);
  // A disabled editor disables every command action.
  TdxRichEditControlZoomIn zoom;
  zoom.SetControl(Editor);
  EXPECT_TRUE(zoom.isEnabled());
  Editor->setEnabled(false);
  IdleUpdate();
  EXPECT_FALSE(bold.isEnabled());
  EXPECT_FALSE(zoom.isEnabled());
}

TEST_F(RichEditActionsTest, DestroyingTheEditorUnbindsEveryAction) {
  ActionsTestBoldAction bold;
  TdxRichEditControlSwitchToPrintLayoutView view;
  Select(1, 1);
  bold.SetControl(Editor);
  view.SetControl(Editor);
  ASSERT_TRUE(bold.Checked());
  ASSERT_TRUE(view.Checked());
  // A deleted QWidget leaves its parent's child list, so Window does not delete it again; the
  // pointer is cleared because the fixture's helpers use it.
  delete Editor;
  Editor = nullptr;
  for (TdxBasicAction* action : std::initializer_list<TdxBasicAction*>{&bold, &view}) {
    EXPECT_EQ(action->Control(), nullptr);
    EXPECT_FALSE(action->isEnabled());
    EXPECT_FALSE(action->Checked());
  }
  IdleUpdate();
  EXPECT_FALSE(bold.isEnabled());
}

TEST_F(RichEditActionsTest, ShortcutsNeedTheFocusedEditorClicksDoNot) {
  auto* bold = new ActionsTestBoldAction(Window.get());
  bold->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  // An action's shortcut works only once the action has been added to a widget.
  Window->addAction(bold);
  Select(0, 4);
  ShowWithFocusIn(Ribbon);
  bold->SetControl(Editor);
  // With the focus in the ribbon the shortcut reaches no editor...
  QTest::keyClick(Ribbon, Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(ActionsTestBoldCommand::Runs, 0);
  // ... while a click does.
  bold->trigger();
  EXPECT_EQ(ActionsTestBoldCommand::Runs, 1);
  EXPECT_FALSE(ActionsTestRunAt(Model(), 1)->FontBold());
  // In the focused editor Ctrl+B runs the command once: the editor's own
  // shortcut and the action's name one class.
  Editor->InnerControlObject()->RegisterCommand(CommandClassOf<ActionsTestBoldCommand>());
  Editor->setFocus();
  ASSERT_TRUE(WaitFor([&] { return Editor->hasFocus(); }));
  QTest::keyClick(Editor, Qt::Key_B, Qt::ControlModifier);
  // 2 rather than 3: the key could reach the command by two ways, and one of them has to give way.
  EXPECT_EQ(ActionsTestBoldCommand::Runs, 2);
  EXPECT_TRUE(ActionsTestRunAt(Model(), 1)->FontBold());
}

TEST_F(RichEditActionsTest, SizeActionShowsMixedAsNullAndAppliesAChosenSize) {
  ActionsTestSizeAction size;
  Select(12, 17); // "small" and "big" differ
  size.SetControl(Editor);
  EXPECT_EQ(size.Value(), -1.0f);
  // Value keeps the command's raw -1, while ActionValue turns it into null.
  EXPECT_TRUE(IsNull(size.ActionValue()));
  size.SetActionValue(12.0);
  EXPECT_EQ(ActionsTestSizeCommand::Runs, 1);
  // 12 points are 24 half points; 12 lies in "small" and 16 in "big", so both ends of the
  // selection took the size.
  EXPECT_EQ(ActionsTestRunAt(Model(), 12)->DoubleFontSize(), 24);
  EXPECT_EQ(ActionsTestRunAt(Model(), 16)->DoubleFontSize(), 24);
  IdleUpdate();
  EXPECT_EQ(std::get<double>(size.ActionValue()), 12.0);
  // Within the tolerance nothing happens.
  size.SetValue(12.0005f);
  EXPECT_EQ(ActionsTestSizeCommand::Runs, 1);
  // Regression: a value picked after the document became read-only edited
  // it, because the action ran the command with its stale flags.
  Editor->InnerControlObject()->SetReadOnly(true);
  // No idle update has run since the switch, so the action still looks enabled; SetValue has to
  // ask the command afresh to find that it may not run.
  ASSERT_TRUE(size.isEnabled());
  size.SetValue(20.0f);
  EXPECT_EQ(ActionsTestSizeCommand::Runs, 1);
  EXPECT_EQ(ActionsTestRunAt(Model(), 12)->DoubleFontSize(), 24);
}

TEST_F(RichEditActionsTest, ColourNumbersOfTheGalleries) {
  ActionsTestColorAction color;
  color.SetControl(Editor);
  EXPECT_EQ(color.Value(), 0xFF123456u);
  // Numbers hold the channels in reverse order, red in the low byte: red 12, green 34 and blue 56
  // give 0x00563412, and alpha is left out.
  EXPECT_EQ(std::get<int64_t>(color.ActionValue()), 0x00563412);
  struct Case {
    int64_t Number;
    TdxAlphaColor Expected;
  };
  // 0x000000FF has red alone and gets full alpha, 0xFFFF0000; 0x00FF0000 has blue alone,
  // 0xFF0000FF. The two numbers above 0x00FFFFFF come out as 0.
  const Case cases[] = {
      {0x000000FF, 0xFFFF0000}, {0x20000000, 0}, {0x00FF0000, 0xFF0000FF}, {0x1FFFFFFF, 0}};
  for (const Case& c : cases) {
    color.SetActionValue(c.Number);
    // No idle update runs in this loop, so Value still holds the applied colour and not the
    // command's Shown.
    EXPECT_EQ(color.Value(), c.Expected) << c.Number;
  }
  EXPECT_EQ(ActionsTestColorCommand::Applied,
            (std::vector<TdxAlphaColor>{0xFFFF0000, 0, 0xFF0000FF, 0}));
  // Transparent colours show as the default colour.
  for (TdxAlphaColor transparent : {0x00FFFFFFu, 0x00010203u, 0x00000000u}) {
    ActionsTestColorCommand::Shown = transparent;
    IdleUpdate();
    // An alpha of 0 decides, whatever the other bytes are: Value keeps the exact colour and only
    // the number collapses to the default.
    EXPECT_EQ(color.Value(), transparent);
    EXPECT_EQ(std::get<int64_t>(color.ActionValue()),
              TdxRichEditControlAlphaColorValueAction::DefaultColorNumber)
        << transparent;
  }
}

TEST_F(RichEditActionsTest, OutlineWidthInPoints) {
  TdxRichEditControlChangeFloatingObjectOutlineWidth width;
  width.SetControl(Editor);
  width.SetValueAsPoints(1.5);
  // Points become model units and the cast drops the fraction, so reading back gives nearly 1.5,
  // hence the tolerance of 0.1.
  const float modelUnits = Model()->UnitConverter()->PointsToModelUnitsF(1.5f);
  EXPECT_EQ(width.Value(), static_cast<int32_t>(modelUnits));
  EXPECT_NEAR(width.ValueAsPoints(), 1.5, 0.1);
}

// Counts what the printing actions ask.
class ActionsTestPrinting : public IdxRichEditPrintingService {
public:
  // Registers itself for its own lifetime, so a local object is enough: leaving the test takes the
  // service away again.
  ActionsTestPrinting() { SetRichEditPrintingService(this); }
  ~ActionsTestPrinting() override { SetRichEditPrintingService(nullptr); }
  bool CanBuildReport(TdxRichEditControlBase*) override { return true; }
  void Print(TdxRichEditControlBase*) override { ++Prints; }
  void Preview(TdxRichEditControlBase*) override { ++Previews; }
  int Prints = 0;
  int Previews = 0;
};

TEST_F(RichEditActionsTest, PrintingFollowsTheServiceAndThePrintingOption) {
  TdxRichEditControlShowPrintForm print;
  TdxRichEditControlShowPrintPreviewForm preview;
  EXPECT_EQ(print.Caption(), u"&Print");
  EXPECT_EQ(preview.Caption(), u"Print Pre&view");
  EXPECT_EQ(preview.DefaultImageNameInIconLibrary(), u"Print\\Preview.png");
  // No printing system registered: nothing can be printed.
  print.SetControl(Editor);
  EXPECT_FALSE(print.isEnabled());
  ActionsTestPrinting printing;
  preview.SetControl(Editor);
  // print was bound before the service appeared and has to be told; preview was bound after and
  // picks it up in SetControl.
  print.Update();
  EXPECT_TRUE(print.isEnabled());
  print.trigger();
  preview.trigger();
  EXPECT_EQ(printing.Prints, 1);
  EXPECT_EQ(printing.Previews, 1);
  struct Case {
    TdxDocumentCapability Option;
    bool Visible, Enabled;
  };
  for (const Case& c : {Case{TdxDocumentCapability::Hidden, false, false},
                        Case{TdxDocumentCapability::Disabled, true, false},
                        Case{TdxDocumentCapability::Enabled, true, true}}) {
    Model()->BehaviorOptions()->SetPrinting(c.Option);
    for (TdxBasicAction* action : std::initializer_list<TdxBasicAction*>{&print, &preview}) {
      action->Update();
      EXPECT_EQ(action->isVisible(), c.Visible) << static_cast<int>(c.Option);
      EXPECT_EQ(action->isEnabled(), c.Enabled) << static_cast<int>(c.Option);
    }
  }
#ifndef NDEBUG
  // Only the UI thread may ask whether the control can be printed.
  struct TOpenPrint : TdxRichEditControlShowPrintForm {
    using TdxRichEditControlShowPrintForm::DoUpdateState;
  } open;
  open.SetControl(Editor);
  // The expectation sits inside the thread because an exception leaving a thread function ends the
  // program; join comes before the next call, so the two never overlap.
  std::thread([&] { EXPECT_THROW(open.DoUpdateState(), EInvalidOperation); }).join();
  EXPECT_NO_THROW(open.DoUpdateState());
#endif
}

// The whole set in its binding order: each command action runs the class
// its name gives (Tdx + name + Command, but for the renamed ones), the
// value actions take values, AutoCheck is on where the items are check
// items; bound, a built command shows its state and a command still to
// come keeps its action hidden and disabled.
TEST_F(RichEditActionsTest, EveryActionRunsItsCommandClass) {
  const std::map<std::u16string, std::u16string> renamed = {
      {u"NewDocument", u"CreateEmptyDocument"},
      {u"ShowInsertTableForm", u"InsertTable"},
      {u"TextHighlight", u"ChangeFontBackColor"},
      {u"SearchFind", u"Find"},
      {u"SearchReplace", u"Replace"},
      {u"SearchFindNext", u"FindAndSelectForward"},
      {u"TextUpperCase", u"MakeTextUpperCase"},
      {u"TextLowerCase", u"MakeTextLowerCase"}};
  const std::set<std::u16string> values = {u"ChangePageColor",
                                           u"ChangeFontName",
                                           u"ChangeFontSize",
                                           u"ChangeFontColor",
                                           u"TextHighlight",
                                           u"ChangeFloatingObjectFillColor",
                                           u"ChangeFloatingObjectOutlineColor",
                                           u"ChangeFloatingObjectOutlineWidth"};
  const std::set<std::u16string> autoCheck = {u"ToggleShowHorizontalRuler",
                                              u"ToggleShowVerticalRuler",
                                              u"SwitchToDraftView",
                                              u"SwitchToSimpleView",
                                              u"SwitchToPrintLayoutView",
                                              u"ToggleFontBold",
                                              u"ToggleFontItalic",
                                              u"ToggleFontUnderline",
                                              u"ToggleFontDoubleUnderline",
                                              u"ToggleFontStrikeout",
                                              u"ToggleFontDoubleStrikeout",
                                              u"ToggleParagraphAlignmentLeft",
                                              u"ToggleParagraphAlignmentCenter",
                                              u"ToggleParagraphAlignmentRight",
                                              u"ToggleParagraphAlignmentJustify",
                                              u"SetSingleParagraphSpacing",
                                              u"SetDoubleParagraphSpacing",
                                              u"SetSesquialteralParagraphSpacing",
                                              u"ToggleFontSuperscript",
                                              u"ToggleFontSubscript",
                                              u"ToggleBulletedList",
                                              u"ToggleSimpleNumberingList",
                                              u"ToggleMultiLevelList",
                                              u"SetSectionLineNumberingNone",
                                              u"SetSectionLineNumberingContinuous",
                                              u"SetSectionLineNumberingRestartNewPage",
                                              u"SetSectionLineNumberingRestartNewSection",
                                              u"ToggleShowWhitespace",
                                              u"ToggleShowTableGridLines",
                                              u"SetSectionOneColumn",
                                              u"SetSectionTwoColumns",
                                              u"SetSectionThreeColumns",
                                              u"SetPortraitPageOrientation",
                                              u"SetLandscapePageOrientation"};
  std::vector<std::unique_ptr<TdxBasicAction>> actions = CreateRichEditActions();
  // 156 command actions come first, then the two printing actions at 156 and 157.
  ASSERT_EQ(actions.size(), 158u);
  std::set<std::u16string> names;
  TdxBasicAction* bold = nullptr;
  TdxBasicAction* picture = nullptr;
  for (size_t i = 0; i < 156; ++i) {
    const std::u16string name = actions[i]->objectName().toStdU16String();
    SCOPED_TRACE(actions[i]->objectName().toStdString());
    ASSERT_EQ(name.rfind(u"TdxRichEditControl", 0), 0u);
    // 18 is the length of "TdxRichEditControl". TdxRichEditControlSearchFind leaves SearchFind,
    // which the map turns into Find, giving TdxFindCommand; a name not in the map is used as it
    // is.
    const std::u16string part = name.substr(18);
    EXPECT_TRUE(names.insert(part).second);
    auto* action = dynamic_cast<TdxRichEditControlAction*>(actions[i].get());
    ASSERT_NE(action, nullptr);
    const auto found = renamed.find(part);
    const std::u16string command =
        u"Tdx" + (found == renamed.end() ? part : found->second) + u"Command";
    EXPECT_EQ(std::u16string(action->GetCommandClass().ClassName), command);
    // Comparing addresses as well as names shows that action and lookup share one class object,
    // not two of the same name.
    EXPECT_EQ(&action->GetCommandClass(), &CommandClassByName(command.c_str()));
    EXPECT_EQ(dynamic_cast<IdxActionValue*>(action) != nullptr, values.contains(part));
    EXPECT_EQ(action->AutoCheck(), autoCheck.contains(part));
    if (part == u"ToggleFontBold")
      bold = action;
    if (part == u"InsertPicture")
      picture = action;
  }
  EXPECT_NE(dynamic_cast<TdxRichEditControlShowPrintForm*>(actions[156].get()), nullptr);
  EXPECT_NE(dynamic_cast<TdxRichEditControlShowPrintPreviewForm*>(actions[157].get()), nullptr);
  ASSERT_NE(bold, nullptr);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(bold->Caption(), u"&Bold");

  for (auto& action : actions)
    action->SetControl(Editor);
  Select(0, 4);
  IdleUpdate();
  EXPECT_TRUE(bold->isChecked());
  EXPECT_TRUE(bold->isEnabled());
  // Insert Picture is available on editable text.
  EXPECT_TRUE(picture->isVisible());
  EXPECT_TRUE(picture->isEnabled());
  Select(6, 10);
  IdleUpdate();
  EXPECT_FALSE(bold->isChecked());
}

// An editor action of the window's own kind whose command is observed:
// the action's code creates, fills and runs the command as it always does.
template <class TAction, class TCommand>
class ObservedAction : public TAction {
public:
  // Swapping the command class is enough, because the inherited code asks this method for what to
  // create.
  const TdxRichEditCommandClass& GetCommandClass() const override {
    return ObservedClassOf<TCommand>();
  }
};

// Each command action of the set, run on the window's editor, runs the
// class its row names exactly once, as a menu command; its work runs
// exactly when the class says it can run there.
TEST_F(RichEditActionsTest, EveryCommandActionRunsItsClassFromTheMenu) {
  // Lambdas without captures convert to these function pointers, so each row can make fresh
  // actions on demand. The type_info reference stays valid, as such objects live until the program
  // ends.
  struct TRow {
    const char* Name;
    std::unique_ptr<TdxRichEditControlAction> (*Create)();
    std::unique_ptr<TdxRichEditControlAction> (*CreateObserved)();
    const std::type_info& Type;
  };
  // The macro turns each entry of RichEditActions.def into one row, so an action added there is
  // tested without a change here, apart from the count of 156 below.
  const TRow rows[] = {
#define ZENDREL_RICH_EDIT_COMMAND_ACTION(AName, ABase, ACommand, AAutoCheck)                       \
  {#AName,                                                                                         \
   [] { return std::unique_ptr<TdxRichEditControlAction>(new TdxRichEditControl##AName); },        \
   [] {                                                                                            \
     return std::unique_ptr<TdxRichEditControlAction>(                                             \
         new ObservedAction<TdxRichEditControl##AName, ACommand>);                                 \
   },                                                                                              \
   typeid(ACommand)},
#include "widgets/RichEditActions.def"
  };
  ASSERT_EQ(std::size(rows), 156u);
  // About half of them do their work on plain selected text.
  int32_t worked = 0;
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    // A command of the row before may have changed the text, so each row starts from a fresh
    // document; clearing the history keeps undo and redo from depending on what ran earlier.
    LoadRtf(*Editor, "{\\rtf1\\ansi {\\b bold} plain {\\fs20 small}{\\fs30 big}\\par}");
    Model()->History()->Clear();
    Select(0, 4);
    // The set's own action makes the row's class.
    std::unique_ptr<TdxRichEditControlAction> real = row.Create();
    const TdxRichEditCommandClass& commandClass = real->GetCommandClass();
    std::unique_ptr<TdxRichEditCommand> made = commandClass.Create(commandClass, Editor);
    // typeid gives the dynamic type through a reference to a polymorphic object; the named
    // reference keeps the pointer's operator* out of its operand.
    const TdxRichEditCommand& madeRef = *made;
    EXPECT_EQ(typeid(madeRef), row.Type);
    // Asked before the observed action runs, since the run may change the document and with it the
    // answer.
    const bool canRun = made->CanExecute();

    std::unique_ptr<TdxRichEditControlAction> action = row.CreateObserved();
    action->SetControl(Editor);
    // Cleared after binding, so only what ExecuteTarget starts is counted; the queue is then
    // drained so that posted work belongs to this row.
    ObservedRuns().clear();
    action->ExecuteTarget(Editor);
    UIThreadQueue::Instance().ProcessQueue();
    // A value action hands its value straight to the work, so a command
    // that cannot run is not run at all.
    const bool value = dynamic_cast<IdxActionValue*>(action.get()) != nullptr;
    if (value && !canRun) {
      EXPECT_TRUE(ObservedRuns().empty());
      continue;
    }
    ASSERT_EQ(ObservedRuns().size(), 1u);
    EXPECT_EQ(*ObservedRuns()[0].Class, row.Type);
    EXPECT_EQ(ObservedRuns()[0].Source, TdxCommandSourceType::Menu);
    // A plain action still starts a command that cannot run, but its work must stay undone.
    EXPECT_EQ(ObservedRuns()[0].WorkRan, canRun);
    worked += ObservedRuns()[0].WorkRan ? 1 : 0;
  }
  // If no command could run, every comparison above would still hold, so at least one must have
  // worked.
  EXPECT_GT(worked, 0);
}

// Delete Columns in the window: enabled once the idle update sees a cell
// block, it deletes the column through the editor's own measuring and
// leaves the caret where the first row's cell of that column began.
TEST_F(RichEditActionsTest, DeleteColumnsRunsOnTheWindowsTable) {
  LoadRtf(*Editor, "{\\rtf1\\ansi \\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl a\\cell "
                   "b\\cell c\\cell\\row \\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl "
                   "d\\cell e\\cell f\\cell\\row \\pard x\\par}");
  TdxTable* table = Model()->MainPieceTable()->Tables()->First();
  ASSERT_NE(table, nullptr);
  std::vector<std::unique_ptr<TdxBasicAction>> actions = CreateRichEditActions();
  TdxBasicAction* deleteColumns = nullptr;
  for (auto& action : actions) {
    action->SetControl(Editor);
    if (action->objectName() == "TdxRichEditControlDeleteTableColumns")
      deleteColumns = action.get();
  }
  ASSERT_NE(deleteColumns, nullptr);
  Select(Model()->MainPieceTable()->DocumentEndLogPosition(),
         Model()->MainPieceTable()->DocumentEndLogPosition());
  IdleUpdate();
  EXPECT_FALSE(deleteColumns->isEnabled());
  // The block runs from e in the second row up to b in the first: the middle column, named from
  // below.
  Model()->Selection()->ManuallySetTableSelectionStructureAndChangeSelection(
      table->Rows()[1]->Cells()[1], table->Rows()[0]->Cells()[1]);
  IdleUpdate();
  ASSERT_TRUE(deleteColumns->isEnabled());
  deleteColumns->trigger();
  EXPECT_EQ(table->Rows()[0]->Cells().Count(), 2);
  EXPECT_EQ(table->Rows()[1]->Cells().Count(), 2);
  // a takes position 0 and its cell mark 1, so b began at 2; the caret lands in the first row
  // although the block was started in the second.
  EXPECT_EQ(Model()->Selection()->Start(), 2);
  // A single Undo has to bring back the first row's third cell.
  Editor->InnerControlObject()->Undo();
  EXPECT_EQ(table->Rows()[0]->Cells().Count(), 3);
}

} // namespace
} // namespace zendrel::test
