#include "app/ribbon/Ribbon.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>

namespace zendrel {

namespace {

constexpr int RibbonSmallRows = 3;

} // namespace

TdxRibbonButton::TdxRibbonButton(QAction* AAction, TdxRibbonItemSize ASize, QWidget* AParent)
    : QToolButton(AParent), FSize(ASize) {
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(ASize == TdxRibbonItemSize::Large ? Qt::ToolButtonTextUnderIcon
                                                       : Qt::ToolButtonTextBesideIcon);
  if (ASize == TdxRibbonItemSize::Large)
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  if (AAction) {
    setDefaultAction(AAction);
    connect(AAction, &QAction::changed, this, [this] { RefreshTexts(); });
  }
}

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

QString TdxRibbonButton::ScreenTipText() const {
  if (FScreenTip.Header.isEmpty() && FScreenTip.Description.isEmpty())
    return QString();
  return QStringLiteral("<b>%1</b><p>%2</p>")
      .arg(FScreenTip.Header.toHtmlEscaped(), FScreenTip.Description.toHtmlEscaped());
}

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
    FSmallColumn = nullptr;
    FItems->addWidget(AWidget);
    return;
  }
  if (!FSmallColumn || FSmallCount == RibbonSmallRows) {
    FSmallColumn = new QGridLayout;
    FSmallColumn->setSpacing(0);
    FSmallColumn->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    FItems->addLayout(FSmallColumn);
    FSmallCount = 0;
  }
  FSmallColumn->addWidget(AWidget, FSmallCount++, 0, Qt::AlignLeft);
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
  button->setPopupMode(ADefault ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
  return button;
}

void TdxRibbonGroup::AddWidget(QWidget* AWidget, TdxRibbonItemSize ASize) {
  AWidget->setParent(this);
  Place(AWidget, ASize);
}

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

TdxRibbon::TdxRibbon(QWidget* AParent) : QWidget(AParent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  FTabBar = new QTabBar(this);
  FTabBar->setObjectName(QStringLiteral("RibbonTabBar"));
  FTabBar->setDrawBase(false);
  FTabBar->setExpanding(false);
  FTabBar->setFocusPolicy(Qt::NoFocus);
  FPages = new QStackedWidget(this);
  FPages->setFixedHeight(96);
  column->addWidget(FTabBar);
  column->addWidget(FPages);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  connect(FTabBar, &QTabBar::currentChanged, FPages, &QStackedWidget::setCurrentIndex);
}

TdxRibbonTab* TdxRibbon::AddTab(const QString& ACaption, const QString& AName) {
  auto* tab = new TdxRibbonTab(ACaption, FPages);
  tab->setObjectName(AName);
  FPages->addWidget(tab);
  FTabBar->addTab(ACaption);
  return tab;
}

int TdxRibbon::TabCount() const {
  return FPages->count();
}

TdxRibbonTab* TdxRibbon::Tab(int AIndex) const {
  return static_cast<TdxRibbonTab*>(FPages->widget(AIndex));
}

int TdxRibbon::IndexOf(TdxRibbonTab* ATab) const {
  return FPages->indexOf(ATab);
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

void TdxRibbon::SetActiveTab(TdxRibbonTab* ATab) {
  const int index = IndexOf(ATab);
  if (index >= 0 && FTabBar->isTabVisible(index))
    FTabBar->setCurrentIndex(index);
}

} // namespace zendrel
