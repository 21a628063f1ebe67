/*
 * Builds a QMenu from numbered items. AddItem appends to FActions and FSubMenus together, so one
 * number finds an item's action and its submenu, and that number is what callers pass back as
 * parent or to SetChecked. Numbers hold until Clear, which starts them again at 0.
 */
#include "widgets/RichEditPopupMenuAdapter.h"

#include <QtWidgets/QMenu>

#include <iterator>

#include "widgets/CommandImages.h"

namespace zendrel {

namespace {

// The menu's image strip: the image of each index the content menu's image
// table gives, in that table's order.
const char16_t* const PopupMenuImageNames[] = {
    u"RichEdit\\UpdateField.png",
    u"RichEdit\\ToggleFieldCodes.png",
    u"Edit\\Cut.png",
    u"Edit\\Copy.png",
    u"Edit\\Paste.png",
    u"RichEdit\\TableAutoFitContents.png",
    u"RichEdit\\TableAutoFitWindow.png",
    u"RichEdit\\TableFixedColumnWidth.png",
    u"Alignment\\MergeCells.png",
    u"RichEdit\\SplitTableCells.png",
    u"RichEdit\\TableProperties.png",
    u"RichEdit\\InsertTableColumnsToTheLeft.png",
    u"RichEdit\\InsertTableColumnsToTheRight.png",
    u"RichEdit\\InsertTableRowsAbove.png",
    u"RichEdit\\InsertTableRowsBelow.png",
    u"RichEdit\\InsertTableCells.png",
    u"RichEdit\\AlignTopLeft.png",
    u"RichEdit\\AlignTopCenter.png",
    u"RichEdit\\AlignTopRight.png",
    u"RichEdit\\AlignMiddleLeft.png",
    u"RichEdit\\AlignMiddleCenter.png",
    u"RichEdit\\AlignMiddleRight.png",
    u"RichEdit\\AlignBottomLeft.png",
    u"RichEdit\\AlignBottomCenter.png",
    u"RichEdit\\AlignBottomRight.png",
    u"Format\\IndentIncrease.png",
    u"Format\\IndentDecrease.png",
    u"Format\\Font.png",
    u"Format\\Paragraph.png",
    u"Format\\ListNumbers.png",
    u"RichEdit\\FloatingObjectLayoutOptions.png",
    u"Actions\\Bookmark.png",
    u"RichEdit\\Hyperlink.png",
    u"RichEdit\\Hyperlink.png",
    u"SpreadSheet\\DeleteHyperlink.png",
    u"Arrange\\Square.png",
    u"Arrange\\Tight.png",
    u"Arrange\\Through.png",
    u"Arrange\\TopAndBottom.png",
    u"Arrange\\BehindText.png",
    u"Arrange\\InFrontOfText.png",
    u"Arrange\\BringToFront.png",
    u"Arrange\\BringForward.png",
    u"Arrange\\BringToFrontOfText.png",
    u"Arrange\\SendToBack.png",
    u"Arrange\\SendBackward.png",
    u"Arrange\\SendBehindText.png",
    u"Actions\\AI.png",
};

} // namespace

int32_t TdxQtPopupMenuAdapter::ImageCount() {
  return static_cast<int32_t>(std::size(PopupMenuImageNames));
}

QIcon TdxQtPopupMenuAdapter::Image(int32_t AImageIndex) {
  if (AImageIndex < 0 || AImageIndex >= ImageCount())
    return QIcon();
  return CommandImage(PopupMenuImageNames[AImageIndex]);
}

TdxQtPopupMenuAdapter::TdxQtPopupMenuAdapter(QWidget* AParent,
                                             std::function<void(int32_t)> AOnClick)
    : FMenu(std::make_unique<QMenu>(AParent)), FOnClick(std::move(AOnClick)) {}

TdxQtPopupMenuAdapter::~TdxQtPopupMenuAdapter() = default;

void TdxQtPopupMenuAdapter::Clear() {
  // The two lists hold plain pointers into the menu, so they are emptied along with it.
  FMenu->clear();
  FActions.clear();
  FSubMenus.clear();
}

QMenu* TdxQtPopupMenuAdapter::MenuOf(TItem AParent) const {
  // A negative number, one past the end and the number of a plain item all lead to the top menu.
  if (AParent < 0 || AParent >= static_cast<TItem>(FSubMenus.size()) || !FSubMenus[AParent])
    return FMenu.get();
  return FSubMenus[AParent];
}

IdxPopupMenuAdapter::TItem TdxQtPopupMenuAdapter::AddItem(const String& ACaption,
                                                          int32_t AImageIndex, bool AEnabled,
                                                          int32_t ATag, TItem AParent,
                                                          bool AIsSubMenu) {
  QMenu* parent = MenuOf(AParent);
  const QString caption = QString::fromStdU16String(ACaption);
  QAction* action = nullptr;
  QMenu* subMenu = nullptr;
  if (AIsSubMenu) {
    subMenu = parent->addMenu(caption);
    // A submenu is represented by its menu action, so enabling, icon and check mark work the same
    // for both kinds of item. Its tag is not used, as only plain items are connected to FOnClick.
    action = subMenu->menuAction();
  } else {
    // The tag is captured by value, one per item. FMenu is the connection's context, so no click
    // is delivered once the menu is destroyed.
    action = parent->addAction(caption);
    // Queued: the command runs once the menu has closed.
    QObject::connect(
        action, &QAction::triggered, FMenu.get(), [this, ATag] { FOnClick(ATag); },
        Qt::QueuedConnection);
  }
  action->setEnabled(AEnabled);
  action->setIcon(Image(AImageIndex));
  FActions.push_back(action);
  // Null for a plain item: an entry is pushed either way to keep both lists the same length.
  FSubMenus.push_back(subMenu);
  // The first item added gets 0, the second 1.
  return static_cast<TItem>(FActions.size()) - 1;
}

void TdxQtPopupMenuAdapter::SetChecked(TItem AItem, bool AChecked) {
  if (AItem < 0 || AItem >= static_cast<TItem>(FActions.size()))
    return;
  // The list stores void*, so this cast is right only because AddItem pushes nothing but QAction
  // pointers.
  auto* action = static_cast<QAction*>(FActions[AItem]);
  // Must come first: Qt ignores setChecked on an action that is not checkable.
  action->setCheckable(true);
  action->setChecked(AChecked);
}

// A separator gets no number, so the items after it are counted as if it were not there.
void TdxQtPopupMenuAdapter::AddSeparator(TItem AParent) {
  MenuOf(AParent)->addSeparator();
}

// Returns at once while the menu is still open, so the adapter has to outlive this call.
void TdxQtPopupMenuAdapter::Popup(const TPoint& AScreenPoint) {
  FMenu->popup(QPoint(AScreenPoint.X, AScreenPoint.Y));
}

} // namespace zendrel
