// The editor's own context menu through Qt on the real editor window: a
// context-menu event shows the menu built from the commands' states, and
// choosing an item runs its command once the menu has closed.
#include <gtest/gtest.h>

#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include "engine/commands/Command.h"
#include "engine/control/InnerControl.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/tables/Table.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/core/StringUtils.h"
#include "platform/desktop/AICommands.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/RichEditPopupMenuAdapter.h"

namespace zendrel::test {
namespace {

// The factory below hands the command object to its caller and the test never holds it, so this
// count is the only trace of a run the test can read.
int GContentMenuPastes = 0;

// Stands for the paste command, which has not landed.
class ContentMenuPasteCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  TdxRichEditCommandId GetId() const override { return TdxRichEditCommandId::PasteSelection; }
  String GetObjectMenuCaption() override { return u"Paste"; }

protected:
  // Reports the command as available whatever the selection or clipboard holds, so the test can
  // expect an enabled item on an empty document.
  void UpdateUIStateCore(IdxCommandUIState* AState) override {
    AState->SetVisible(true);
    AState->SetEnabled(true);
  }
  void ExecuteCore() override { ++GContentMenuPastes; }
};

// The factory a TdxRichEditCommandClass points to. The caller owns the command; the class argument
// goes unused because just one type is ever made here.
std::unique_ptr<TdxRichEditCommand> CreateContentMenuPaste(const TdxRichEditCommandClass&,
                                                           IdxRichEditControl* AControl) {
  return std::make_unique<ContentMenuPasteCommand>(AControl);
}

TEST(ContentPopupMenuTest, AContextMenuEventShowsTheCommandsAndAClickRunsOne) {
  EnsureApplication();
  // Static, so the registered class outlives the control. Its id is the one GetId() of the created
  // command returns.
  static const TdxRichEditCommandClass paste{TdxRichEditCommandId::PasteSelection, u"Paste",
                                             &CreateContentMenuPaste};
  TdxRichEditControlBase control;
  control.resize(400, 300);
  control.InnerControlObject()->RegisterCommand(paste);
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));

  // The event carries the point twice, in widget and in screen coordinates. The second depends on
  // where the window stands, so the event is built after the window has been exposed.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 40),
                          control.mapToGlobal(QPoint(40, 40)));
  GContentMenuPastes = 0; // the count outlives the test when it runs again
  // sendEvent returns after the control has handled the event, so the menu can be checked at once,
  // without running the event loop.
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
  // Triggering the action from code does not close the menu as a mouse click would, so the close
  // is a step of its own.
  item->trigger();
  menu->close();
  EXPECT_EQ(GContentMenuPastes, 0) << "the command waits for the menu to close";
  // The command runs from the event loop: the count is still 0 right after close() and becomes 1
  // here.
  QApplication::processEvents();
  EXPECT_EQ(GContentMenuPastes, 1);
}

// A two-by-two table between two paragraphs.
const char* const TwoByTwoTableRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 before\\par "
    "\\trowd\\cellx2000\\cellx4000 \\intbl a\\cell b\\cell\\row "
    "\\trowd\\cellx2000\\cellx4000 \\intbl c\\cell d\\cell\\row "
    "after\\par}";

// Gives each test a shown control of its own with the table loaded and laid out, since the tests
// find their click points from the caret's position on the page.
class ContentPopupMenuTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    Control = std::make_unique<TdxRichEditControlBase>();
    Control->resize(600, 400);
    Control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Control.get()));
    // A fatal failure inside Load() ends only Load(), but as it happens during SetUp() the test
    // body is still not run.
    Load();
  }
  // The table anew, laid out.
  void Load() {
    LoadRtf(*Control, TwoByTwoTableRtf);
    QCoreApplication::processEvents();
    // The active view is asked for again at each poll rather than kept from before the wait.
    ASSERT_TRUE(WaitFor([&] {
      TdxRichEditView* view = Control->InnerControlObject()->ActiveView();
      return ShowsPages(*Control, view);
    }));
    // The click points come from laid-out positions, so the whole primary layout has to be ready,
    // not just the first pages shown.
    Control->InnerControlObject()->Formatter()->WaitForPrimaryLayoutComplete();
    QCoreApplication::processEvents();
  }
  // A menu left open by a failed step closes before its window goes.
  void TearDown() override {
    if (Control && Control->ContentMenu())
      if (auto* adapter = dynamic_cast<TdxQtPopupMenuAdapter*>(Control->ContentMenu()->Adapter()))
        adapter->Menu()->close();
    // Commands chosen from a menu run from the event loop, so what is still queued is handled
    // while the control exists.
    QApplication::processEvents();
    Control.reset();
  }

  TdxPieceTable* Main() { return Control->DocumentModel()->MainPieceTable(); }
  // Looked up at each call, because Load() replaces the document and a table pointer kept across
  // it would be stale.
  TdxTable* Table() { return Main()->Tables()->First(); }
  // Just right of where the caret at ALogPosition stands, halfway down.
  QPoint PointAt(int32_t ALogPosition) {
    TdxDocumentModel* model = Control->DocumentModel();
    model->BeginUpdate();
    // This moves the real selection: after asking for a point the caret stands there, and a test
    // that needs it elsewhere must move it again.
    model->Selection()->SetInterval(ALogPosition, ALogPosition);
    model->EndUpdate();
    Control->DrawCaret();
    const TRect caret = Control->Caret()->Bounds();
    // Caret bounds with left 100, top 50 and height 20 give the point (102, 60).
    return QPoint(caret.Left + 2, caret.Top + caret.Height() / 2);
  }
  // A right click at APoint: the button places the caret, then the menu
  // shows; answers the menu.
  QMenu* RightClick(const QPoint& APoint) {
    QTest::mousePress(Control.get(), Qt::RightButton, {}, APoint);
    QTest::mouseRelease(Control.get(), Qt::RightButton, {}, APoint);
    // QTest sends the widget the button events alone, so the context-menu event that a platform
    // would add is sent by hand.
    QContextMenuEvent event(QContextMenuEvent::Mouse, APoint, Control->mapToGlobal(APoint));
    QApplication::sendEvent(Control.get(), &event);
    if (!Control->ContentMenu())
      return nullptr;
    auto* adapter = dynamic_cast<TdxQtPopupMenuAdapter*>(Control->ContentMenu()->Adapter());
    return adapter ? adapter->Menu() : nullptr;
  }
  // Looks through one level only and wants the exact text; an item of a submenu is found by
  // passing that submenu. Answers null when nothing matches.
  static QAction* Item(QMenu* AMenu, const QString& AText) {
    for (QAction* action : AMenu->actions())
      if (action->text() == AText)
        return action;
    return nullptr;
  }
  static QStringList Texts(QMenu* AMenu) {
    QStringList result;
    for (QAction* action : AMenu->actions())
      result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
  }

  std::unique_ptr<TdxRichEditControlBase> Control;
};

TEST_F(ContentPopupMenuTableTest, InACellTheInsertSubmenuOffersRowsColumnsAndCells) {
  // The caret starts outside the table: the click itself must bring it in.
  const QPoint cell = PointAt(Main()->Paragraphs()->GetItem(3)->LogPosition());
  // Paragraph 3 is cell "c", after "before", "a" and "b". PointAt() has just left the caret in it,
  // so it goes back to the document's start.
  PointAt(0);
  QMenu* menu = RightClick(cell);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  QAction* insert = Item(menu, QStringLiteral("Insert"));
  ASSERT_NE(insert, nullptr) << Texts(menu).join(u'|').toStdString();
  ASSERT_NE(insert->menu(), nullptr);
  EXPECT_TRUE(insert->isEnabled());
  // Comparing the whole list also fixes the order and rules out separators, which would show as
  // "-".
  EXPECT_EQ(Texts(insert->menu()), (QStringList{"Insert Left", "Insert Right", "Insert Above",
                                                "Insert Below", "Insert Cells"}));
  for (QAction* action : insert->menu()->actions())
    EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
  menu->close();

  // Outside the table the submenu is left out.
  menu = RightClick(PointAt(Main()->Paragraphs()->GetItem(0)->LogPosition() + 2));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Item(menu, QStringLiteral("Insert")), nullptr);
  menu->close();
}

TEST_F(ContentPopupMenuTableTest, ChoosingAnInsertItemInsertsTheRowOrColumn) {
  // What each item leaves: rows, then the cells of the first row.
  struct TCase {
    const char* Item;
    int32_t Rows;
    int32_t Cells;
  };
  // From two rows of two cells, a row item leaves 3 rows of 2 cells and a column item 2 rows of 3.
  for (const TCase& test : {TCase{"Insert Above", 3, 2}, TCase{"Insert Below", 3, 2},
                            TCase{"Insert Left", 2, 3}, TCase{"Insert Right", 2, 3}}) {
    SCOPED_TRACE(test.Item);
    // Without a new table the cases would add up: "Insert Below" would find 4 rows instead of 3.
    Load();
    // Paragraph 4 is cell "d": the second row, the second column.
    const QPoint cell = PointAt(Main()->Paragraphs()->GetItem(4)->LogPosition());
    PointAt(0);
    QMenu* menu = RightClick(cell);
    ASSERT_NE(menu, nullptr);
    QAction* insert = Item(menu, QStringLiteral("Insert"));
    ASSERT_NE(insert, nullptr);
    ASSERT_NE(insert->menu(), nullptr);
    QAction* item = Item(insert->menu(), QString::fromLatin1(test.Item));
    ASSERT_NE(item, nullptr);
    item->trigger();
    menu->close();
    QApplication::processEvents();
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Table()->Rows().Count(), test.Rows);
    // The click was in the second row, so a new column has to show in a row that was not clicked.
    EXPECT_EQ(Table()->Rows()[0]->Cells().Count(), test.Cells);
  }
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
  // The text is read and the answer written back under the same ID(), within the one call.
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
  // Declared after the client and the command, so it is destroyed before them, also when an
  // assertion leaves the test early: the registry never keeps pointers to dead locals. The
  // control, declared later still, goes first.
  struct TUnregister {
    ~TUnregister() {
      // Takes out the front command, which is this test's own as long as the registry was empty
      // before; the check for a single submenu item below relies on the same.
      TdxAIRegistry::UnregisterCommand(TdxAIRegistry::Commands().front());
      TdxAIRegistry::SetChatClient(nullptr);
    }
  } unregister;
  TdxRichEditControlBase control;
  control.resize(400, 300);
  TdxDocumentModel* model = control.InnerControlObject()->DocumentModel();
  model->MainPieceTable()->InsertText(0, u"say it", false);
  model->BeginUpdate();
  // In "say it" positions 4 to 6 cover "it", the end not included.
  model->Selection()->SetInterval(4, 6);
  model->EndUpdate();
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));

  // The menu key: a click outside the selection would move the caret.
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(40, 40),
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
  // Reading the document from start to end shows both that "it" was replaced and that "say "
  // stayed as it was.
  EXPECT_EQ(main->GetPlainText(TdxDocumentModelPosition(main),
                               TdxDocumentModelPosition::FromDocumentEnd(main)),
            u"say IT");
}

} // namespace
} // namespace zendrel::test
