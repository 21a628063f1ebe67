#include "widgets/RichEditPopupMenuAdapter.h"

#include <QtWidgets/QMenu>

namespace zendrel {

TdxQtPopupMenuAdapter::TdxQtPopupMenuAdapter(QWidget* AParent,
                                             std::function<void(int32_t)> AOnClick)
    : FMenu(std::make_unique<QMenu>(AParent)), FOnClick(std::move(AOnClick)) {}

TdxQtPopupMenuAdapter::~TdxQtPopupMenuAdapter() = default;

void TdxQtPopupMenuAdapter::Clear() {
  FMenu->clear();
  FActions.clear();
  FSubMenus.clear();
}

QMenu* TdxQtPopupMenuAdapter::MenuOf(TItem AParent) const {
  if (AParent < 0 || AParent >= static_cast<TItem>(FSubMenus.size()) || !FSubMenus[AParent])
    return FMenu.get();
  return FSubMenus[AParent];
}

IdxPopupMenuAdapter::TItem TdxQtPopupMenuAdapter::AddItem(const String& ACaption, int32_t,
                                                          bool AEnabled, int32_t ATag,
                                                          TItem AParent, bool AIsSubMenu) {
  QMenu* parent = MenuOf(AParent);
  const QString caption = QString::fromStdU16String(ACaption);
  QAction* action = nullptr;
  QMenu* subMenu = nullptr;
  if (AIsSubMenu) {
    subMenu = parent->addMenu(caption);
    action = subMenu->menuAction();
  } else {
    action = parent->addAction(caption);
    // Queued: the command runs once the menu has closed.
    QObject::connect(
        action, &QAction::triggered, FMenu.get(), [this, ATag] { FOnClick(ATag); },
        Qt::QueuedConnection);
  }
  action->setEnabled(AEnabled);
  FActions.push_back(action);
  FSubMenus.push_back(subMenu);
  return static_cast<TItem>(FActions.size()) - 1;
}

void TdxQtPopupMenuAdapter::SetChecked(TItem AItem, bool AChecked) {
  if (AItem < 0 || AItem >= static_cast<TItem>(FActions.size()))
    return;
  auto* action = static_cast<QAction*>(FActions[AItem]);
  action->setCheckable(true);
  action->setChecked(AChecked);
}

void TdxQtPopupMenuAdapter::AddSeparator(TItem AParent) {
  MenuOf(AParent)->addSeparator();
}

void TdxQtPopupMenuAdapter::Popup(const TPoint& AScreenPoint) {
  FMenu->popup(QPoint(AScreenPoint.X, AScreenPoint.Y));
}

} // namespace zendrel
