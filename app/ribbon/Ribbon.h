// The ribbon: tabs over stacked pages, each page a row of groups, each
// group large items (an image over its caption, the group's full height)
// and small items (stacked three high), a caption along its foot and an
// optional launcher button in the caption's corner. Items are tool buttons
// bound to actions; split buttons run their action and drop a menu; any
// item may carry a screen tip (a bold header over a description). Large
// items show the large image, small ones the small image beside their
// caption. Where the window is too narrow for the active tab, its groups
// are reduced from the right: first their small items, then their large
// ones show only their images (the screen tip still names them).
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QGridLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;

namespace zendrel {

// What a tip shows when the pointer rests on an item.
struct TdxRibbonScreenTip {
  QString Header;
  QString Description;
};

enum class TdxRibbonItemSize { Large, Small };

// One item of a group: a button bound to its action, with its key tip and
// screen tip.
class TdxRibbonButton : public QToolButton {
public:
  TdxRibbonButton(QAction* AAction, TdxRibbonItemSize ASize, QWidget* AParent);

  TdxRibbonItemSize ItemSize() const { return FSize; }
  // A caption of the item's own in place of the action's; empty follows
  // the action.
  void SetCaption(const QString& AValue);
  const QString& KeyTip() const { return FKeyTip; }
  void SetKeyTip(const QString& AValue) { FKeyTip = AValue; }
  const TdxRibbonScreenTip& ScreenTip() const { return FScreenTip; }
  void SetScreenTip(const TdxRibbonScreenTip& AValue);
  // The rich text the tip shows: the header in bold over the description.
  QString ScreenTipText() const;

private:
  // The button copies the action's texts on every change; the item's own
  // caption and screen tip go back over them.
  void RefreshTexts();

  TdxRibbonItemSize FSize;
  QString FCaption;
  QString FKeyTip;
  TdxRibbonScreenTip FScreenTip;
};

class TdxRibbonGroup : public QWidget {
public:
  TdxRibbonGroup(const QString& ACaption, QWidget* AParent);

  QString Caption() const;
  // Items go left to right; small ones fill a column of three first.
  TdxRibbonButton* AddButton(QAction* AAction, TdxRibbonItemSize ASize, const QString& AName);
  // A button that runs ADefault (when given) and drops AMenu from its arrow;
  // without a default action the whole button drops the menu.
  TdxRibbonButton* AddSplitButton(QAction* ADefault, QMenu* AMenu, TdxRibbonItemSize ASize,
                                  const QString& AName);
  void AddWidget(QWidget* AWidget, TdxRibbonItemSize ASize);
  // The caption's corner button; AOnClick runs when it is clicked.
  QToolButton* SetLauncher(const QString& AName, std::function<void()> AOnClick);
  QToolButton* Launcher() const { return FLauncher; }
  // 0 full; 1 small items with an image show only it; 2 large ones too.
  void SetReduction(int ALevel);
  int Reduction() const { return FReduction; }

private:
  void Place(QWidget* AWidget, TdxRibbonItemSize ASize);

  QLabel* FCaption = nullptr;
  QHBoxLayout* FCaptionRow = nullptr;
  QHBoxLayout* FItems = nullptr;
  QGridLayout* FSmallColumn = nullptr;
  int FSmallCount = 0;
  QToolButton* FLauncher = nullptr;
  int FReduction = 0;
};

class TdxRibbonTab : public QWidget {
public:
  TdxRibbonTab(const QString& ACaption, QWidget* AParent);

  const QString& Caption() const { return FCaption; }
  // A caption of the item's own in place of the action's; empty follows
  // the action.
  void SetCaption(const QString& AValue);
  const QString& KeyTip() const { return FKeyTip; }
  void SetKeyTip(const QString& AValue) { FKeyTip = AValue; }
  TdxRibbonGroup* AddGroup(const QString& ACaption, const QString& AName);
  QList<TdxRibbonGroup*> Groups() const;
  // Reduces the groups from the right until the tab fits AWidth, or none
  // can be reduced further.
  void FitWidth(int AWidth);

private:
  QString FCaption;
  QString FKeyTip;
  QHBoxLayout* FGroups = nullptr;
};

class TdxRibbon : public QWidget {
public:
  explicit TdxRibbon(QWidget* AParent);

  TdxRibbonTab* AddTab(const QString& ACaption, const QString& AName);
  int TabCount() const;
  TdxRibbonTab* Tab(int AIndex) const;
  // A hidden tab has no tab in the bar and is never active.
  void SetTabVisible(TdxRibbonTab* ATab, bool AValue);
  bool IsTabVisible(TdxRibbonTab* ATab) const;
  TdxRibbonTab* ActiveTab() const;
  void SetActiveTab(TdxRibbonTab* ATab);
  QTabBar* TabBar() const { return FTabBar; }

  // ---- Contexts: contextual tabs shown together under a band of the
  // context's colour ----
  // Answers the new context's number; it starts hidden.
  int AddContext(const QString& ACaption, const QColor& AColor);
  // The context of that caption; -1 when there is none.
  int FindContext(const QString& ACaption) const;
  QString ContextCaption(int AContext) const;
  // Where the tab bar names the context, after the last tab; empty while
  // its tabs are hidden or the caption does not fit.
  QRect ContextCaptionRect(int AContext) const;
  void SetTabContext(TdxRibbonTab* ATab, int AContext);
  // Shows or hides every tab of the context; hiding the active tab makes
  // the last active tab outside every context active again (the first
  // visible one outside them when that one is hidden).
  void SetContextVisible(int AContext, bool AValue);
  bool IsContextVisible(int AContext) const;

  // ---- The application button left of the tabs ----
  QToolButton* ApplicationButton() const { return FApplicationButton; }
  // The button drops AMenu when given; otherwise its click runs AOnClick.
  void SetApplicationMenu(QMenu* AMenu, std::function<void()> AOnClick);

  // ---- Key tips: Alt shows the tabs' key tips; typing one activates its
  // tab and shows the tips of its items; typing one of those clicks it ----
  void ShowKeyTips();
  void HideKeyTips();
  bool KeyTipsShown() const { return FKeyTipLevel >= 0; }
  // The labels shown now, one per tip.
  QList<QWidget*> KeyTipLabels() const;
  // A typed character while tips show; true when the ribbon took it.
  bool KeyTipTyped(const QString& AText);

protected:
  void resizeEvent(QResizeEvent* AEvent) override;

private:
  void FitActiveTab();
  int IndexOf(TdxRibbonTab* ATab) const;
  int FirstVisiblePlainTab() const;
  void AddKeyTipLabel(QWidget* AOver, const QString& ATip, const QPoint& APosition);
  void ShowItemKeyTips(TdxRibbonTab* ATab);

  QToolButton* FApplicationButton = nullptr;
  QTabBar* FTabBar = nullptr;
  QStackedWidget* FPages = nullptr;
  std::vector<QString> FContextCaptions;
  std::vector<QColor> FContextColors;
  std::vector<bool> FContextVisible;
  std::vector<int> FTabContexts;
  TdxRibbonTab* FLastPlainTab = nullptr;
  // -1 hidden, 0 the tabs' tips, 1 the active tab's items.
  int FKeyTipLevel = -1;
  QString FKeyTipTyped;
  std::vector<std::pair<QString, std::function<void()>>> FKeyTipTargets;
  QList<QWidget*> FKeyTipLabels;
};

} // namespace zendrel
