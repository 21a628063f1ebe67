// The editor's own context menu through Qt on the real editor window: a
// context-menu event shows the menu built from the commands' states, and
// choosing an item runs its command once the menu has closed.
#include <gtest/gtest.h>

#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include "engine/commands/Command.h"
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

} // namespace
} // namespace zendrel::test
