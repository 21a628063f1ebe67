// The editor's own context menu through Qt on the real editor window: a
// context-menu event shows the menu built from the commands' states, and
// choosing an item runs its command once the menu has closed.
#include <gtest/gtest.h>

#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include "engine/commands/Command.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "platform/AICommands.h"
#include "platform/StringUtils.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/RichEditPopupMenuAdapter.h"

namespace zendrel::test {
namespace {

int GContentMenuPastes = 0;

// Stands for the paste command, which has not landed.
class ContentMenuPasteCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  TdxRichEditCommandId GetId() const override { return TdxRichEditCommandId::PasteSelection; }
  String GetObjectMenuCaption() override { return u"Paste"; }

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override {
    AState->SetVisible(true);
    AState->SetEnabled(true);
  }
  void ExecuteCore() override { ++GContentMenuPastes; }
};

std::unique_ptr<TdxRichEditCommand> CreateContentMenuPaste(const TdxRichEditCommandClass&,
                                                           IdxRichEditControl* AControl) {
  return std::make_unique<ContentMenuPasteCommand>(AControl);
}

TEST(ContentPopupMenuTest, AContextMenuEventShowsTheCommandsAndAClickRunsOne) {
  EnsureApplication();
  static const TdxRichEditCommandClass paste{TdxRichEditCommandId::PasteSelection, u"Paste",
                                             &CreateContentMenuPaste};
  TdxRichEditControlBase control;
  control.resize(400, 300);
  control.InnerControlObject()->RegisterCommand(paste);
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));

  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 40),
                          control.mapToGlobal(QPoint(40, 40)));
  GContentMenuPastes = 0; // the count outlives the test when it runs again
  QApplication::sendEvent(&control, &event);
  ASSERT_NE(control.ContentMenu(), nullptr);
  auto* adapter = dynamic_cast<TdxQtPopupMenuAdapter*>(control.ContentMenu()->Adapter());
  ASSERT_NE(adapter, nullptr);
  QMenu* menu = adapter->Menu();
  EXPECT_TRUE(menu->isVisible());
  QAction* item = nullptr;
  for (QAction* action : menu->actions())
    if (action->text() == QStringLiteral("Paste"))
      item = action;
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  item->trigger();
  menu->close();
  EXPECT_EQ(GContentMenuPastes, 0) << "the command waits for the menu to close";
  QApplication::processEvents();
  EXPECT_EQ(GContentMenuPastes, 1);
}

// Answers every request in capitals.
class ShoutingChatClient : public IdxAIChatClient {
public:
  String Ask(const String&, const String& AText, const TdxAIChatOptions*) override {
    return UpperCase(AText);
  }
};

class ShoutCommand : public TdxAICommand {
public:
  using TdxAICommand::TdxAICommand;
  void Execute(IdxAITextControl* AControl, const TdxAIChatOptions* AOptions) override {
    AControl->SetAICommandResult(
        ID(), TdxAIRegistry::ChatClient()->Ask(Caption(), AControl->GetAICommandText(ID(), true),
                                               AOptions));
  }
};

TEST(ContentPopupMenuTest, WithAChatClientTheAIAssistantWorksOnTheSelectedText) {
  EnsureApplication();
  ShoutingChatClient client;
  ShoutCommand shout(u"shout", u"Shout");
  TdxAIRegistry::SetChatClient(&client);
  TdxAIRegistry::RegisterCommand(&shout);
  struct TUnregister {
    ~TUnregister() {
      TdxAIRegistry::UnregisterCommand(TdxAIRegistry::Commands().front());
      TdxAIRegistry::SetChatClient(nullptr);
    }
  } unregister;
  TdxRichEditControlBase control;
  control.resize(400, 300);
  TdxDocumentModel* model = control.InnerControlObject()->DocumentModel();
  model->MainPieceTable()->InsertText(0, u"say it", false);
  model->BeginUpdate();
  model->Selection()->SetInterval(4, 6);
  model->EndUpdate();
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));

  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 40),
                          control.mapToGlobal(QPoint(40, 40)));
  QApplication::sendEvent(&control, &event);
  ASSERT_NE(control.ContentMenu(), nullptr);
  auto* adapter = dynamic_cast<TdxQtPopupMenuAdapter*>(control.ContentMenu()->Adapter());
  ASSERT_NE(adapter, nullptr);
  QMenu* menu = adapter->Menu();
  QAction* assistant = nullptr;
  for (QAction* action : menu->actions())
    if (action->text() == QStringLiteral("AI Assistant"))
      assistant = action;
  ASSERT_NE(assistant, nullptr);
  ASSERT_NE(assistant->menu(), nullptr);
  ASSERT_EQ(assistant->menu()->actions().size(), 1);
  QAction* item = assistant->menu()->actions().front();
  EXPECT_EQ(item->text(), QStringLiteral("Shout"));
  EXPECT_TRUE(item->isEnabled());
  item->trigger();
  menu->close();
  QApplication::processEvents();
  TdxPieceTable* main = model->MainPieceTable();
  EXPECT_EQ(main->GetPlainText(TdxDocumentModelPosition(main),
                               TdxDocumentModelPosition::FromDocumentEnd(main)),
            u"say IT");
}

} // namespace
} // namespace zendrel::test
