/*
 * Implements a tabbed ribbon: tabs hold groups, groups hold buttons, and some tabs appear only
 * with their context. A tab has one index shared by the tab bar, the page stack and FTabContexts,
 * so the three must grow together. Changing the tab switches the page, then refits its groups to
 * the ribbon's width; resizing refits them too. Contexts are numbered by AddContext and pass their
 * colour and caption to the tab bar through tab data and tooltips. Key tips work in two levels,
 * tabs and then buttons, and each typed text is matched against the targets of the level on view.
 */
#include "app/ribbon/Ribbon.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>

#include <QtGui/QPainter>

#include <algorithm>
#include <utility>
#include <vector>

#include "widgets/CommandImages.h"

namespace zendrel {

namespace {

// How many small items are stacked before a group starts another column.
constexpr int RibbonSmallRows = 3;
constexpr int RibbonContextBandHeight = 4;

// The tab bar paints a band of its context's colour (the tab's data) over
// each contextual tab, and names the contexts on view after the last tab,
// each on its colour: a coloured bar alone does not say what it stands for.
class TdxRibbonTabBar : public QTabBar {
public:
  using QTabBar::QTabBar;

  // Where the caption of each context on view is drawn, in tab order; a
  // caption that does not fit is left out.
  std::vector<std::pair<QString, QRect>> ContextCaptionRects() const {
    // The first pass finds the right edge and the height of the visible tabs; the second lays the
    // captions out from there.
    std::vector<std::pair<QString, QRect>> result;
    int right = 0;
    QRect tabs;
    for (int i = 0; i < count(); ++i)
      if (isTabVisible(i)) {
        tabs = tabs.united(tabRect(i));
        right = std::max(right, tabRect(i).right());
      }
    int x = right + CaptionSpacing;
    for (int i = 0; i < count(); ++i) {
      const QString caption = tabToolTip(i);
      // Valid tab data marks a contextual tab, and its tooltip holds the caption; SetTabContext
      // sets both.
      if (!isTabVisible(i) || !tabData(i).isValid() || caption.isEmpty())
        continue;
      // A context with several tabs is named once, at the place of its first visible tab.
      bool named = false;
      for (const auto& [shown, rect] : result)
        named = named || shown == caption;
      if (named)
        continue;
      // The padding goes on both sides: a 60-pixel caption takes 76. Starting at x = 305 it ends
      // at 380, and the next one starts at 386.
      const QRect rect(x, tabs.top(), fontMetrics().horizontalAdvance(caption) + 2 * CaptionPadding,
                       tabs.height());
      // Stops at the first caption that does not fit, so a shorter one after it is not moved up
      // into its place.
      if (rect.right() >= width())
        break;
      result.emplace_back(caption, rect);
      x = rect.right() + CaptionSpacing;
    }
    return result;
  }

protected:
  void paintEvent(QPaintEvent* AEvent) override {
    // The tabs are painted first; the bands have to lie over them.
    QTabBar::paintEvent(AEvent);
    QPainter painter(this);
    QColor colour;
    for (int i = 0; i < count(); ++i) {
      const QVariant band = tabData(i);
      if (!isTabVisible(i) || !band.isValid())
        continue;
      const QRect tab = tabRect(i);
      painter.fillRect(QRect(tab.left(), 0, tab.width(), RibbonContextBandHeight),
                       band.value<QColor>());
    }
    for (const auto& [caption, rect] : ContextCaptionRects()) {
      // The rectangles carry only the caption, so the colour is looked up again from a tab with
      // the same caption.
      for (int i = 0; i < count(); ++i)
        if (tabToolTip(i) == caption && tabData(i).isValid())
          colour = tabData(i).value<QColor>();
      painter.fillRect(QRect(rect.left(), 0, rect.width(), RibbonContextBandHeight), colour);
      QColor tint = colour;
      // Mostly see-through, so the caption stays readable on its context's colour.
      tint.setAlpha(70);
      painter.fillRect(rect.adjusted(0, RibbonContextBandHeight, 0, 0), tint);
      painter.setPen(palette().color(QPalette::WindowText));
      painter.drawText(rect.adjusted(0, RibbonContextBandHeight, 0, 0), Qt::AlignCenter, caption);
    }
  }

private:
  static constexpr int CaptionSpacing = 6;
  static constexpr int CaptionPadding = 8;
};

// A layout and the layouts nested in it drop the sizes they keep.
void InvalidateRibbonLayout(QLayout* ALayout) {
  // Goes down only into layouts nested directly as items; a widget's own layout is not entered.
  // Inner layouts are cleared before the one that sums them up.
  for (int i = 0; i < ALayout->count(); ++i)
    if (QLayout* nested = ALayout->itemAt(i)->layout())
      InvalidateRibbonLayout(nested);
  ALayout->invalidate();
}

} // namespace

TdxRibbonButton::TdxRibbonButton(QAction* AAction, TdxRibbonItemSize ASize, QWidget* AParent)
    : QToolButton(AParent), FSize(ASize) {
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(ASize == TdxRibbonItemSize::Large ? Qt::ToolButtonTextUnderIcon
                                                       : Qt::ToolButtonTextBesideIcon);
  // A large button takes the full height of its group, while small ones keep their own height so
  // that they can be stacked.
  if (ASize == TdxRibbonItemSize::Large)
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  const int image =
      ASize == TdxRibbonItemSize::Large ? LargeCommandImageSize : SmallCommandImageSize;
  setIconSize(QSize(image, image));
  // A button may have no action, as a plain drop-down does.
  if (AAction) {
    setDefaultAction(AAction);
    // When the action changes, the tool button copies its text and tip again; RefreshTexts then
    // puts the button's own back.
    connect(AAction, &QAction::changed, this, [this] { RefreshTexts(); });
  }
}

// An empty caption gives up the button's own text and returns to the action's, if there is an
// action.
void TdxRibbonButton::SetCaption(const QString& AValue) {
  FCaption = AValue;
  if (FCaption.isEmpty() && defaultAction())
    setText(defaultAction()->text());
  RefreshTexts();
}

void TdxRibbonButton::SetScreenTip(const TdxRibbonScreenTip& AValue) {
  FScreenTip = AValue;
  RefreshTexts();
}

// Empty when both parts are, which tells RefreshTexts to leave the action's tip alone. The parts
// are escaped because the tip is rich text: a < in a description would otherwise start a tag.
QString TdxRibbonButton::ScreenTipText() const {
  if (FScreenTip.Header.isEmpty() && FScreenTip.Description.isEmpty())
    return QString();
  return QStringLiteral("<b>%1</b><p>%2</p>")
      .arg(FScreenTip.Header.toHtmlEscaped(), FScreenTip.Description.toHtmlEscaped());
}

// Runs on each change of the action, so it writes only what differs. An empty caption or tip means
// the button has none of its own.
void TdxRibbonButton::RefreshTexts() {
  if (!FCaption.isEmpty() && text() != FCaption)
    setText(FCaption);
  const QString tip = ScreenTipText();
  if (!tip.isEmpty() && toolTip() != tip)
    setToolTip(tip);
}

TdxRibbonGroup::TdxRibbonGroup(const QString& ACaption, QWidget* AParent) : QWidget(AParent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(3, 2, 3, 1);
  column->setSpacing(1);
  FItems = new QHBoxLayout;
  FItems->setSpacing(1);
  // The stretch gives spare height to the items, which keeps the caption row at the bottom.
  column->addLayout(FItems, 1);
  FCaptionRow = new QHBoxLayout;
  FCaption = new QLabel(ACaption, this);
  FCaption->setAlignment(Qt::AlignCenter);
  FCaptionRow->addWidget(FCaption, 1);
  column->addLayout(FCaptionRow);
}

QString TdxRibbonGroup::Caption() const {
  return FCaption->text();
}

void TdxRibbonGroup::Place(QWidget* AWidget, TdxRibbonItemSize ASize) {
  if (ASize == TdxRibbonItemSize::Large) {
    // Ends the current column. Without this a small item added after a large one would go back
    // into the column on its left, out of order.
    FSmallColumn = nullptr;
    FItems->addWidget(AWidget);
    return;
  }
  // Four small items in a row fill rows 0, 1 and 2 of one column and row 0 of the next.
  if (!FSmallColumn || FSmallCount == RibbonSmallRows) {
    FSmallColumn = new QGridLayout;
    FSmallColumn->setSpacing(0);
    FSmallColumn->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    FItems->addLayout(FSmallColumn);
    FSmallCount = 0;
  }
  FSmallColumn->addWidget(AWidget, FSmallCount++, 0, Qt::AlignLeft);
}

// Level 0 shows the buttons in full, level 1 takes the text from small ones, and level 2 from the
// others as well. Going back to a lower level restores what was taken.
void TdxRibbonGroup::SetReduction(int ALevel) {
  if (ALevel == FReduction)
    return;
  FReduction = ALevel;
  static const char* const FullStyle = "RibbonFullStyle";
  // The launcher is also a direct child, but it is no TdxRibbonButton, so the cast leaves it out.
  for (QToolButton* child : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
    auto* button = dynamic_cast<TdxRibbonButton*>(child);
    if (!button)
      continue;
    // The full style is noted once, before the first reduction overwrites it; later calls must not
    // record the reduced style as the full one.
    if (!button->property(FullStyle).isValid())
      button->setProperty(FullStyle, static_cast<int>(button->toolButtonStyle()));
    const auto full = static_cast<Qt::ToolButtonStyle>(button->property(FullStyle).toInt());
    const int needed = button->ItemSize() == TdxRibbonItemSize::Small ? 1 : 2;
    // A button without an icon keeps its text at any level, or nothing would be left to see.
    button->setToolButtonStyle(ALevel >= needed && !button->icon().isNull() ? Qt::ToolButtonIconOnly
                                                                            : full);
  }
  // The tab's layout reads this group's new size at once, not after the
  // next layout pass: every nested layout forgets the sizes it keeps.
  InvalidateRibbonLayout(layout());
  updateGeometry();
}

TdxRibbonButton* TdxRibbonGroup::AddButton(QAction* AAction, TdxRibbonItemSize ASize,
                                           const QString& AName) {
  auto* button = new TdxRibbonButton(AAction, ASize, this);
  button->setObjectName(AName);
  Place(button, ASize);
  return button;
}

TdxRibbonButton* TdxRibbonGroup::AddSplitButton(QAction* ADefault, QMenu* AMenu,
                                                TdxRibbonItemSize ASize, const QString& AName) {
  TdxRibbonButton* button = AddButton(ADefault, ASize, AName);
  button->setMenu(AMenu);
  // With a default action the button runs it and only the arrow opens the menu; without one the
  // whole button opens the menu.
  button->setPopupMode(ADefault ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
  return button;
}

// Makes the group the parent, so the widget is destroyed with it.
void TdxRibbonGroup::AddWidget(QWidget* AWidget, TdxRibbonItemSize ASize) {
  AWidget->setParent(this);
  Place(AWidget, ASize);
}

// The button is made on the first call. Later calls reuse it and replace the name and the handler.
QToolButton* TdxRibbonGroup::SetLauncher(const QString& AName, std::function<void()> AOnClick) {
  if (!FLauncher) {
    FLauncher = new QToolButton(this);
    FLauncher->setAutoRaise(true);
    FLauncher->setFocusPolicy(Qt::NoFocus);
    FLauncher->setArrowType(Qt::DownArrow);
    FLauncher->setFixedSize(14, 14);
    FCaptionRow->addWidget(FLauncher, 0, Qt::AlignRight | Qt::AlignBottom);
  }
  FLauncher->setObjectName(AName);
  // Without this a second call would leave the old handler running beside the new one.
  disconnect(FLauncher, &QToolButton::clicked, nullptr, nullptr);
  connect(FLauncher, &QToolButton::clicked, this, [AOnClick = std::move(AOnClick)] {
    if (AOnClick)
      AOnClick();
  });
  return FLauncher;
}

TdxRibbonTab::TdxRibbonTab(const QString& ACaption, QWidget* AParent)
    : QWidget(AParent), FCaption(ACaption) {
  FGroups = new QHBoxLayout(this);
  FGroups->setContentsMargins(2, 2, 2, 2);
  FGroups->setSpacing(4);
  // This stretch has to stay the last item: AddGroup inserts in front of it.
  FGroups->addStretch(1);
}

TdxRibbonGroup* TdxRibbonTab::AddGroup(const QString& ACaption, const QString& AName) {
  auto* group = new TdxRibbonGroup(ACaption, this);
  group->setObjectName(AName);
  // Before the closing stretch, so the groups sit to the left; a line
  // parts each group from the next.
  FGroups->insertWidget(FGroups->count() - 1, group);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  FGroups->insertWidget(FGroups->count() - 1, line);
  return group;
}

// Asks the layout rather than the child list, so the groups come in order from left to right. The
// cast drops the lines and the stretch.
QList<TdxRibbonGroup*> TdxRibbonTab::Groups() const {
  QList<TdxRibbonGroup*> groups;
  for (int i = 0; i < FGroups->count(); ++i)
    if (auto* group = dynamic_cast<TdxRibbonGroup*>(FGroups->itemAt(i)->widget()))
      groups.push_back(group);
  return groups;
}

// Starts again from full size, so that a wider ribbon gets its texts back. With three groups,
// level 1 goes to the third, second and first, and only then does level 2 begin in the same order.
// It stops as soon as the tab's minimum width fits; if it never does, the groups stay at level 2.
void TdxRibbonTab::FitWidth(int AWidth) {
  const QList<TdxRibbonGroup*> groups = Groups();
  for (TdxRibbonGroup* group : groups)
    group->SetReduction(0);
  FGroups->invalidate();
  for (int level = 1; level <= 2; ++level)
    for (qsizetype i = groups.size() - 1; i >= 0; --i) {
      if (FGroups->minimumSize().width() <= AWidth)
        return;
      groups[i]->SetReduction(level);
      // The layout keeps its last minimum size, so it has to be dropped before the next
      // measurement.
      FGroups->invalidate();
    }
}

TdxRibbon::TdxRibbon(QWidget* AParent) : QWidget(AParent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  FApplicationButton = new QToolButton(this);
  FApplicationButton->setObjectName(QStringLiteral("ApplicationButton"));
  FApplicationButton->setAutoRaise(true);
  FApplicationButton->setFocusPolicy(Qt::NoFocus);
  FApplicationButton->setText(QStringLiteral("\u2630"));
  // Stays hidden until SetApplicationMenu gives it something to do.
  FApplicationButton->hide();
  FTabBar = new TdxRibbonTabBar(this);
  FTabBar->setObjectName(QStringLiteral("RibbonTabBar"));
  FTabBar->setDrawBase(false);
  FTabBar->setExpanding(false);
  FTabBar->setFocusPolicy(Qt::NoFocus);
  FPages = new QStackedWidget(this);
  FPages->setFixedHeight(96);
  row->addWidget(FApplicationButton);
  row->addWidget(FTabBar, 1);
  column->addLayout(row);
  column->addWidget(FPages);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Connected before the handler below, so the new page is already on view when its groups are
  // fitted.
  connect(FTabBar, &QTabBar::currentChanged, FPages, &QStackedWidget::setCurrentIndex);
  connect(FTabBar, &QTabBar::currentChanged, this, [this](int AIndex) {
    // The index is -1 when no tab is current. Only tabs without a context are remembered, as the
    // place to return to when a context closes.
    if (AIndex >= 0 && FTabContexts[static_cast<size_t>(AIndex)] < 0)
      FLastPlainTab = Tab(AIndex);
    FitActiveTab();
  });
}

void TdxRibbon::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  FitActiveTab();
}

void TdxRibbon::FitActiveTab() {
  if (TdxRibbonTab* tab = ActiveTab())
    tab->FitWidth(width());
}

TdxRibbonTab* TdxRibbon::AddTab(const QString& ACaption, const QString& AName) {
  auto* tab = new TdxRibbonTab(ACaption, FPages);
  tab->setObjectName(AName);
  // The page has to be in the stack before the bar's tab is added, since the change of tab looks
  // it up there.
  FPages->addWidget(tab);
  // Before the bar's tab: its first tab becomes current at once.
  FTabContexts.push_back(-1);
  FTabBar->addTab(ACaption);
  return tab;
}

int TdxRibbon::TabCount() const {
  return FPages->count();
}

// The stack gives null for an index it does not have, so Tab(-1) is null and callers test for
// that. The cast relies on AddTab being what fills the stack.
TdxRibbonTab* TdxRibbon::Tab(int AIndex) const {
  return static_cast<TdxRibbonTab*>(FPages->widget(AIndex));
}

// Also -1 for null or for a tab of another ribbon; the methods taking a tab then do nothing.
int TdxRibbon::IndexOf(TdxRibbonTab* ATab) const {
  return ATab ? FPages->indexOf(ATab) : -1;
}

int TdxRibbon::FirstVisiblePlainTab() const {
  for (int i = 0; i < TabCount(); ++i)
    if (FTabContexts[static_cast<size_t>(i)] < 0 && FTabBar->isTabVisible(i))
      return i;
  return -1;
}

void TdxRibbon::SetTabVisible(TdxRibbonTab* ATab, bool AValue) {
  const int index = IndexOf(ATab);
  if (index >= 0)
    FTabBar->setTabVisible(index, AValue);
}

bool TdxRibbon::IsTabVisible(TdxRibbonTab* ATab) const {
  const int index = IndexOf(ATab);
  return index >= 0 && FTabBar->isTabVisible(index);
}

TdxRibbonTab* TdxRibbon::ActiveTab() const {
  return Tab(FTabBar->currentIndex());
}

// A hidden tab cannot be made active; the call is ignored and the current tab stays.
void TdxRibbon::SetActiveTab(TdxRibbonTab* ATab) {
  const int index = IndexOf(ATab);
  if (index >= 0 && FTabBar->isTabVisible(index))
    FTabBar->setCurrentIndex(index);
}

// The three lists grow together, and the index returned, 0 for the first, is the context's number
// from then on. A context starts hidden.
int TdxRibbon::AddContext(const QString& ACaption, const QColor& AColor) {
  FContextCaptions.push_back(ACaption);
  FContextColors.push_back(AColor);
  FContextVisible.push_back(false);
  return static_cast<int>(FContextCaptions.size()) - 1;
}

// When captions repeat, the first context added with that caption is found.
int TdxRibbon::FindContext(const QString& ACaption) const {
  for (size_t i = 0; i < FContextCaptions.size(); ++i)
    if (FContextCaptions[i] == ACaption)
      return static_cast<int>(i);
  return -1;
}

QString TdxRibbon::ContextCaption(int AContext) const {
  return FContextCaptions.at(static_cast<size_t>(AContext));
}

// Empty when the context is hidden, when it has no visible tab, or when there was no room for its
// caption.
QRect TdxRibbon::ContextCaptionRect(int AContext) const {
  if (!IsContextVisible(AContext))
    return {};
  for (const auto& [caption, rect] :
       static_cast<const TdxRibbonTabBar*>(FTabBar)->ContextCaptionRects())
    if (caption == ContextCaption(AContext))
      return rect;
  return {};
}

// Colour and caption go to the tab bar, which paints from them, and the tab takes on the context's
// visibility at once. AContext must be a number from AddContext.
void TdxRibbon::SetTabContext(TdxRibbonTab* ATab, int AContext) {
  const int index = IndexOf(ATab);
  if (index < 0)
    return;
  // Recorded before the visibility changes: hiding the current tab changes the current index, and
  // that handler reads this list.
  FTabContexts[static_cast<size_t>(index)] = AContext;
  FTabBar->setTabData(index, FContextColors.at(static_cast<size_t>(AContext)));
  FTabBar->setTabToolTip(index, FContextCaptions[static_cast<size_t>(AContext)]);
  FTabBar->setTabVisible(index, FContextVisible[static_cast<size_t>(AContext)]);
}

void TdxRibbon::SetContextVisible(int AContext, bool AValue) {
  const auto context = static_cast<size_t>(AContext);
  // A negative number turns into a huge one in the cast, so this single test rejects both ends.
  if (context >= FContextVisible.size())
    return;
  FContextVisible[context] = AValue;
  // The bar would move a hidden active tab to its neighbour, an unrelated
  // tab beside the context (or another context's): the user leaving a
  // table goes back to the tab they came from.
  const int active = FTabBar->currentIndex();
  // Must happen before the tabs are hidden, and only when the active tab belongs to this context;
  // otherwise the user's tab is left alone.
  if (!AValue && active >= 0 && FTabContexts[static_cast<size_t>(active)] == AContext) {
    // The remembered tab may be missing or hidden by now; the first visible plain tab then takes
    // its place. With none left, the choice falls to the bar.
    int back = IndexOf(FLastPlainTab);
    if (back < 0 || !FTabBar->isTabVisible(back))
      back = FirstVisiblePlainTab();
    if (back >= 0)
      FTabBar->setCurrentIndex(back);
  }
  for (int i = 0; i < TabCount(); ++i)
    if (FTabContexts[static_cast<size_t>(i)] == AContext && FTabBar->isTabVisible(i) != AValue)
      FTabBar->setTabVisible(i, AValue);
}

bool TdxRibbon::IsContextVisible(int AContext) const {
  const auto context = static_cast<size_t>(AContext);
  return context < FContextVisible.size() && FContextVisible[context];
}

// A menu takes precedence: AOnClick is connected only when AMenu is null. Each call replaces what
// the one before it set up.
void TdxRibbon::SetApplicationMenu(QMenu* AMenu, std::function<void()> AOnClick) {
  FApplicationButton->show();
  FApplicationButton->setMenu(AMenu);
  FApplicationButton->setPopupMode(AMenu ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
  disconnect(FApplicationButton, &QToolButton::clicked, nullptr, nullptr);
  if (!AMenu && AOnClick)
    connect(FApplicationButton, &QToolButton::clicked, this,
            [AOnClick = std::move(AOnClick)] { AOnClick(); });
}

void TdxRibbon::AddKeyTipLabel(QWidget* AOver, const QString& ATip, const QPoint& APosition) {
  // A child of the window rather than of the widget it marks, so the widget's edges do not clip
  // it; its position is therefore mapped to the window.
  auto* label = new QLabel(ATip, window());
  label->setObjectName(QStringLiteral("KeyTip"));
  label->setFrameShape(QFrame::Box);
  label->setAutoFillBackground(true);
  label->setStyleSheet(QStringLiteral("background: #F0F0D0; color: black; padding: 0 2px;"));
  label->adjustSize();
  label->move(AOver->mapTo(window(), APosition));
  label->show();
  label->raise();
  FKeyTipLabels.push_back(label);
}

// Takes down the labels and forgets the targets and the typed text together, so that no key can
// reach a button of an earlier level.
void TdxRibbon::HideKeyTips() {
  qDeleteAll(FKeyTipLabels);
  FKeyTipLabels.clear();
  FKeyTipTargets.clear();
  FKeyTipTyped.clear();
  FKeyTipLevel = -1;
}

void TdxRibbon::ShowKeyTips() {
  HideKeyTips();
  FKeyTipLevel = 0;
  for (int i = 0; i < TabCount(); ++i) {
    TdxRibbonTab* tab = Tab(i);
    if (!FTabBar->isTabVisible(i) || tab->KeyTip().isEmpty())
      continue;
    const QRect rect = FTabBar->tabRect(i);
    AddKeyTipLabel(FTabBar, tab->KeyTip(), QPoint(rect.center().x(), rect.bottom() - 6));
    // Typing a tab's tip leads on to the tips of its buttons.
    FKeyTipTargets.emplace_back(tab->KeyTip(), [this, tab] { ShowItemKeyTips(tab); });
  }
}

void TdxRibbon::ShowItemKeyTips(TdxRibbonTab* ATab) {
  // The tab is activated first, so that its page is on view when the buttons' positions are read.
  SetActiveTab(ATab);
  HideKeyTips();
  FKeyTipLevel = 1;
  // The buttons are plain tool buttons to the meta-object system.
  for (QToolButton* child : ATab->findChildren<QToolButton*>()) {
    auto* button = dynamic_cast<TdxRibbonButton*>(child);
    if (!button || button->KeyTip().isEmpty() || !button->isVisibleTo(ATab))
      continue;
    AddKeyTipLabel(button, button->KeyTip(), QPoint(button->width() / 2, button->height() - 8));
    FKeyTipTargets.emplace_back(button->KeyTip(), [this, button] {
      // The tips go before the button acts, and they go as well when it is disabled and nothing is
      // run.
      HideKeyTips();
      if (!button->isEnabled())
        return;
      // A drop-down opens after the key has been handled: its menu runs
      // its own loop.
      if (button->menu() && button->popupMode() == QToolButton::InstantPopup)
        QMetaObject::invokeMethod(button, &QToolButton::showMenu, Qt::QueuedConnection);
      else
        button->click();
    });
  }
}

QList<QWidget*> TdxRibbon::KeyTipLabels() const {
  return FKeyTipLabels;
}

// Answers whether the key was used up. While tips are shown, a key that matches nothing is used up
// too, and the text typed before it stays. With the tips FP and FS, F is kept as a beginning, X is
// then ignored, and S runs FS. An exact match runs at once, so a tip must not be the beginning of
// another.
bool TdxRibbon::KeyTipTyped(const QString& AText) {
  if (!KeyTipsShown() || AText.isEmpty())
    return false;
  const QString typed = FKeyTipTyped + AText.toUpper();
  bool prefix = false;
  for (const auto& [tip, run] : FKeyTipTargets) {
    if (tip.compare(typed, Qt::CaseInsensitive) == 0) {
      // A copy is needed: the target calls HideKeyTips, which clears the list that run refers to,
      // and the function would be destroyed while running.
      const std::function<void()> target = run;
      target();
      return true;
    }
    prefix = prefix || tip.startsWith(typed, Qt::CaseInsensitive);
  }
  if (prefix)
    FKeyTipTyped = typed;
  return true;
}

} // namespace zendrel
