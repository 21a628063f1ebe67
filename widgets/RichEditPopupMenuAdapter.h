// The editor's context menu over Qt's menu: items, submenus and check marks
// as the content menu builds them, each item with its command's image; a click runs the item's
// command after the menu closes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/control/RichEditPopupMenu.h"

class QIcon;
class QMenu;
class QWidget;

namespace zendrel {

class TdxQtPopupMenuAdapter : public IdxPopupMenuAdapter {
public:
  // AOnClick runs the command of a clicked item's tag.
  TdxQtPopupMenuAdapter(QWidget* AParent, std::function<void(int32_t)> AOnClick);
  ~TdxQtPopupMenuAdapter() override;

  QMenu* Menu() const { return FMenu.get(); }
  void Clear() override;
  TItem AddItem(const String& ACaption, int32_t AImageIndex, bool AEnabled, int32_t ATag,
                TItem AParent, bool AIsSubMenu) override;
  void SetChecked(TItem AItem, bool AChecked) override;
  void AddSeparator(TItem AParent) override;
  void Popup(const TPoint& AScreenPoint) override;
  // The menu's images by the index the content menu gives an item; a null
  // icon for -1 or any index past the strip.
  static int32_t ImageCount();
  static QIcon Image(int32_t AImageIndex);

private:
  QMenu* MenuOf(TItem AParent) const;

  std::unique_ptr<QMenu> FMenu;
  std::function<void(int32_t)> FOnClick;
  // The actions of the items by number, and the submenu of each submenu
  // item (nil for plain items).
  std::vector<void*> FActions;
  std::vector<QMenu*> FSubMenus;
};

} // namespace zendrel
