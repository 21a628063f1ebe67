// The ribbon widget kit offscreen: tabs over pages, the group's columns,
// split buttons, launchers and screen tips.
#include "app/ribbon/Ribbon.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/ribbon/KeyboardStatePanel.h"
#include "platform/desktop/Keyboard.h"

namespace zendrel::test {
namespace {

void EnsureRibbonApplication() {
  static QApplication* application = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "zendrel_app_ribbon_tests";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);
    QApplication::setStyle("Fusion");
    return app;
  }();
  (void)application;
}

class RibbonTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureRibbonApplication();
    Window = std::make_unique<QWidget>();
    Ribbon = new TdxRibbon(Window.get());
    Window->resize(900, 140);
  }
  void Show() {
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  }

  std::unique_ptr<QWidget> Window;
  TdxRibbon* Ribbon = nullptr;
};

TEST_F(RibbonTest, TabsShowTheirPagesAndHiddenTabsNeverBecomeActive) {
  TdxRibbonTab* first = Ribbon->AddTab(QStringLiteral("First"), QStringLiteral("tabFirst"));
  TdxRibbonTab* hidden = Ribbon->AddTab(QStringLiteral("Hidden"), QStringLiteral("tabHidden"));
  TdxRibbonTab* last = Ribbon->AddTab(QStringLiteral("Last"), QStringLiteral("tabLast"));
  Ribbon->SetTabVisible(hidden, false);
  Show();
  EXPECT_EQ(Ribbon->ActiveTab(), first);
  EXPECT_TRUE(first->isVisible());
  Ribbon->SetActiveTab(hidden);
  EXPECT_EQ(Ribbon->ActiveTab(), first);
  EXPECT_FALSE(Ribbon->IsTabVisible(hidden));
  // A click on the last tab's caption shows its page.
  QTabBar* bar = Ribbon->TabBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
  EXPECT_EQ(Ribbon->ActiveTab(), last);
  EXPECT_TRUE(last->isVisible());
  EXPECT_FALSE(first->isVisible());
}

// Small items stack three high before a new column starts; a large item
// takes a column of its own and ends the small one.
TEST_F(RibbonTest, SmallItemsStackThreeHighAndLargeItemsTakeAColumn) {
  TdxRibbonGroup* group = Ribbon->AddTab(QStringLiteral("Tab"), QStringLiteral("tab"))
                              ->AddGroup(QStringLiteral("Group"), QStringLiteral("group"));
  std::vector<TdxRibbonButton*> items;
  const TdxRibbonItemSize sizes[] = {TdxRibbonItemSize::Large, TdxRibbonItemSize::Small,
                                     TdxRibbonItemSize::Small, TdxRibbonItemSize::Small,
                                     TdxRibbonItemSize::Small, TdxRibbonItemSize::Large,
                                     TdxRibbonItemSize::Small};
  for (size_t i = 0; i < std::size(sizes); ++i) {
    auto* action = new QAction(QStringLiteral("Item %1").arg(i), Window.get());
    items.push_back(group->AddButton(action, sizes[i], QStringLiteral("bb%1").arg(i)));
  }
  Show();
  const auto x = [&](size_t AIndex) { return items[AIndex]->geometry().left(); };
  const auto y = [&](size_t AIndex) { return items[AIndex]->geometry().top(); };
  EXPECT_LT(x(0), x(1));
  EXPECT_EQ(x(1), x(2));
  EXPECT_EQ(x(2), x(3));
  EXPECT_LT(y(1), y(2));
  EXPECT_LT(y(2), y(3));
  EXPECT_LT(x(3), x(4)) << "the fourth small item starts a column";
  EXPECT_EQ(y(4), y(1));
  EXPECT_LT(x(4), x(5));
  EXPECT_LT(x(5), x(6)) << "after a large item the small ones start anew";
  EXPECT_EQ(y(6), y(1));
  EXPECT_GT(items[0]->height(), 2 * items[1]->height());
  EXPECT_EQ(group->Caption(), QStringLiteral("Group"));
}

// A split button runs its action from the button and drops its menu from
// the arrow; a drop-down without an action opens the menu from anywhere.
TEST_F(RibbonTest, SplitButtonsRunTheirActionAndDropTheirMenu) {
  TdxRibbonGroup* group = Ribbon->AddTab(QStringLiteral("Tab"), QStringLiteral("tab"))
                              ->AddGroup(QStringLiteral("Group"), QStringLiteral("group"));
  auto* action = new QAction(QStringLiteral("Columns"), Window.get());
  int runs = 0;
  QObject::connect(action, &QAction::triggered, [&] { ++runs; });
  auto* menu = new QMenu(Window.get());
  menu->addAction(QStringLiteral("One"));
  TdxRibbonButton* split =
      group->AddSplitButton(action, menu, TdxRibbonItemSize::Large, QStringLiteral("sbiColumns"));
  TdxRibbonButton* dropDown = group->AddSplitButton(
      nullptr, new QMenu(Window.get()), TdxRibbonItemSize::Small, QStringLiteral("bsiBreaks"));
  Show();
  EXPECT_EQ(split->popupMode(), QToolButton::MenuButtonPopup);
  EXPECT_EQ(split->menu(), menu);
  EXPECT_EQ(dropDown->popupMode(), QToolButton::InstantPopup);
  QTest::mouseClick(split, Qt::LeftButton, Qt::NoModifier, QPoint(split->width() / 2, 5));
  EXPECT_EQ(runs, 1);
}

TEST_F(RibbonTest, TheLauncherRunsTheLatestHandler) {
  TdxRibbonGroup* group = Ribbon->AddTab(QStringLiteral("Tab"), QStringLiteral("tab"))
                              ->AddGroup(QStringLiteral("Font"), QStringLiteral("group"));
  EXPECT_EQ(group->Launcher(), nullptr);
  int first = 0;
  int second = 0;
  QToolButton* launcher = group->SetLauncher(QStringLiteral("bmbFont"), [&] { ++first; });
  EXPECT_EQ(group->SetLauncher(QStringLiteral("bmbFont"), [&] { ++second; }), launcher);
  Show();
  QTest::mouseClick(launcher, Qt::LeftButton);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(launcher->objectName(), QStringLiteral("bmbFont"));
}

// The screen tip shows its header in bold over the description, escaped,
// and stays when the action's own tip changes.
TEST_F(RibbonTest, AScreenTipOutlivesChangesOfTheAction) {
  TdxRibbonGroup* group = Ribbon->AddTab(QStringLiteral("Tab"), QStringLiteral("tab"))
                              ->AddGroup(QStringLiteral("Group"), QStringLiteral("group"));
  auto* action = new QAction(QStringLiteral("&Bold"), Window.get());
  action->setToolTip(QStringLiteral("plain"));
  TdxRibbonButton* button =
      group->AddButton(action, TdxRibbonItemSize::Small, QStringLiteral("bb"));
  EXPECT_EQ(button->toolTip(), QStringLiteral("plain")) << "no screen tip: the action's tip";
  button->SetScreenTip({QStringLiteral("Bold"), QStringLiteral("Make <b> text bold.")});
  EXPECT_EQ(button->toolTip(), QStringLiteral("<b>Bold</b><p>Make &lt;b&gt; text bold.</p>"));
  action->setToolTip(QStringLiteral("changed"));
  action->setEnabled(false);
  EXPECT_EQ(button->toolTip(), button->ScreenTipText());
  button->SetKeyTip(QStringLiteral("1"));
  EXPECT_EQ(button->KeyTip(), QStringLiteral("1"));
}

// A context's tabs show and hide together, under a band of its colour.
TEST_F(RibbonTest, AContextShowsItsTabsTogetherUnderItsBand) {
  TdxRibbonTab* home = Ribbon->AddTab("Home", "home");
  TdxRibbonTab* insert = Ribbon->AddTab("Insert", "insert");
  Ribbon->AddTab("Settings", "settings");
  TdxRibbonTab* layout = Ribbon->AddTab("Layout", "layout");
  TdxRibbonTab* design = Ribbon->AddTab("Design", "design");
  const int tables = Ribbon->AddContext("Table Tools", Qt::yellow);
  EXPECT_EQ(Ribbon->FindContext("Table Tools"), tables);
  EXPECT_EQ(Ribbon->FindContext("Other"), -1);
  Ribbon->SetTabContext(layout, tables);
  Ribbon->SetTabContext(design, tables);
  Show();
  EXPECT_FALSE(Ribbon->IsTabVisible(layout));
  EXPECT_FALSE(Ribbon->IsTabVisible(design));
  Ribbon->SetContextVisible(tables, true);
  EXPECT_TRUE(Ribbon->IsContextVisible(tables));
  EXPECT_TRUE(Ribbon->IsTabVisible(layout));
  EXPECT_TRUE(Ribbon->IsTabVisible(design));
  EXPECT_TRUE(Ribbon->IsTabVisible(home));
  // Without a layout of its own the window leaves the ribbon's size to us.
  Ribbon->resize(Window->width(), Ribbon->sizeHint().height());
  QTest::qWait(20);
  QTabBar* bar = Ribbon->TabBar();
  const QImage image = bar->grab().toImage();
  const QRect rect = bar->tabRect(4);
  EXPECT_EQ(image.pixelColor(QPoint(rect.center().x(), 1) * image.devicePixelRatio()),
            QColor(Qt::yellow));
  EXPECT_NE(image.pixelColor(QPoint(bar->tabRect(0).center().x(), 1) * image.devicePixelRatio()),
            QColor(Qt::yellow));
  // Regression: the band was a bare colour. The context's name stands after
  // the last tab on the context's colour, in text.
  const QRect caption = Ribbon->ContextCaptionRect(tables);
  ASSERT_FALSE(caption.isEmpty());
  EXPECT_GT(caption.left(), rect.right());
  EXPECT_EQ(image.pixelColor(QPoint(caption.center().x(), 1) * image.devicePixelRatio()),
            QColor(Qt::yellow));
  int text = 0;
  for (int y = caption.top(); y <= caption.bottom(); ++y)
    for (int x = caption.left(); x <= caption.right(); ++x)
      text += qGray(image.pixel(QPoint(x, y) * image.devicePixelRatio())) < 96;
  EXPECT_GT(text, 10);
  // Regression: the bar moved to the neighbour (Settings); leaving the
  // context goes back to the tab the user came from, or to the first one
  // when that one is hidden meanwhile.
  for (const bool insertHidden : {false, true}) {
    Ribbon->SetContextVisible(tables, true);
    Ribbon->SetActiveTab(insert);
    Ribbon->SetActiveTab(design);
    Ribbon->SetTabVisible(insert, !insertHidden);
    Ribbon->SetContextVisible(tables, false);
    EXPECT_TRUE(Ribbon->ContextCaptionRect(tables).isEmpty());
    EXPECT_FALSE(Ribbon->IsTabVisible(design));
    EXPECT_EQ(Ribbon->ActiveTab(), insertHidden ? home : insert);
  }
}

// The application button drops a menu, or runs its handler without one.
TEST_F(RibbonTest, TheApplicationButtonDropsAMenuOrRunsItsHandler) {
  Ribbon->AddTab("Home", "home");
  Show();
  EXPECT_FALSE(Ribbon->ApplicationButton()->isVisible());
  int clicks = 0;
  Ribbon->SetApplicationMenu(nullptr, [&] { ++clicks; });
  EXPECT_TRUE(Ribbon->ApplicationButton()->isVisible());
  Ribbon->ApplicationButton()->click();
  EXPECT_EQ(clicks, 1);
  QMenu menu;
  Ribbon->SetApplicationMenu(&menu, [&] { ++clicks; });
  EXPECT_EQ(Ribbon->ApplicationButton()->menu(), &menu);
  EXPECT_EQ(Ribbon->ApplicationButton()->popupMode(), QToolButton::InstantPopup);
  Ribbon->SetApplicationMenu(nullptr, nullptr);
  Ribbon->ApplicationButton()->click();
  EXPECT_EQ(clicks, 1);
}

// The panel lights each lock key that is on, and reads them again after a
// lock key and when the application comes back to the front.
TEST(KeyboardStatePanelTest, EachLockKeyIsLitWhileItIsOn) {
  EnsureRibbonApplication();
  TKeyboardLocks locks{true, false, false};
  SetKeyboardLocksFunction([&] { return locks; });
  QWidget window;
  auto* panel = new TdxKeyboardStatePanel(&window);
  const auto lit = [&] {
    return std::vector<bool>{panel->CapsLock()->isEnabled(), panel->NumLock()->isEnabled(),
                             panel->ScrollLock()->isEnabled()};
  };
  EXPECT_EQ(panel->CapsLock()->text(), QStringLiteral("CAPS"));
  EXPECT_EQ(panel->NumLock()->text(), QStringLiteral("NUM"));
  EXPECT_EQ(panel->ScrollLock()->text(), QStringLiteral("SCRL"));
  EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
  locks = {false, true, false};
  // Another key leaves the panel as it was.
  QTest::keyRelease(&window, Qt::Key_A);
  EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
  QTest::keyRelease(&window, Qt::Key_NumLock);
  EXPECT_EQ(lit(), (std::vector<bool>{false, true, false}));
  locks = {false, true, true};
  QEvent activated(QEvent::ApplicationStateChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &activated);
  EXPECT_EQ(lit(), (std::vector<bool>{false, true, true}));
  SetKeyboardLocksFunction(nullptr);
  // Offscreen the window system tells nothing: every key shows off.
  panel->UpdateState();
  EXPECT_EQ(lit(), (std::vector<bool>{false, false, false}));
}

} // namespace
} // namespace zendrel::test
