// The editor's own context menu, rebuilt from the commands' states at each
// pop-up: an item per command whose state is visible, enabled as the state
// says, running the command when clicked. The field under the selection
// brings its items first (a hyperlink's edit, open and remove), a
// misspelled word its suggestions when a spell checker is registered, then
// the clipboard, table, paragraph, font, bookmark and floating-object
// items, and the AI assistant's when a chat client is registered. The
// window draws the menu through an adapter.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/base/RichEditCommandId.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxField;
class TdxInnerRichEditControl;
class TdxPieceTable;
class TdxRichEditCommand;

// What draws a menu. Items are numbered by the adapter; -1 is the top level.
class IdxPopupMenuAdapter {
public:
  using TItem = int32_t;
  static constexpr TItem TopLevel = -1;

  virtual ~IdxPopupMenuAdapter() = default;
  virtual void Clear() = 0;
  // A clicked item calls the menu back with its tag.
  virtual TItem AddItem(const String& ACaption, int32_t AImageIndex, bool AEnabled, int32_t ATag,
                        TItem AParent, bool AIsSubMenu) = 0;
  virtual void SetChecked(TItem AItem, bool AChecked) = 0;
  virtual void AddSeparator(TItem AParent) = 0;
  // At a point of the screen.
  virtual void Popup(const TPoint& AScreenPoint) = 0;
};

class TdxRichEditCustomPopupMenu {
public:
  using TItem = IdxPopupMenuAdapter::TItem;

  TdxRichEditCustomPopupMenu(TdxInnerRichEditControl* AControl,
                             std::unique_ptr<IdxPopupMenuAdapter> AAdapter);
  TdxRichEditCustomPopupMenu(const TdxRichEditCustomPopupMenu&) = delete;
  TdxRichEditCustomPopupMenu& operator=(const TdxRichEditCustomPopupMenu&) = delete;
  virtual ~TdxRichEditCustomPopupMenu();

  IdxPopupMenuAdapter* Adapter() const { return FAdapter.get(); }
  TdxInnerRichEditControl* Control() const { return FControl; }
  // The commands behind the items of the last build, by tag.
  const std::vector<std::unique_ptr<TdxRichEditCommand>>& Commands() const { return FCommands; }

  // Rebuilds the menu and shows it at a screen point.
  void Popup(const TPoint& AScreenPoint);
  void Initialize();
  // Runs the command of a clicked item.
  void ExecuteMenuCommand(int32_t ATag);
  // The image of a command in the menu's strip, -1 for none.
  static int32_t GetImageIndex(TdxRichEditCommandId AId);

  TItem AddMenuItem(TdxRichEditCommandId AId, TItem AParent = IdxPopupMenuAdapter::TopLevel);
  TItem AddMenuCheckItem(TdxRichEditCommandId AId, TItem AParent = IdxPopupMenuAdapter::TopLevel);
  TItem AddSubMenu(TdxRichEditCommandId AId, TItem AParent = IdxPopupMenuAdapter::TopLevel);
  // Nil and invisible commands add no item (-2).
  TItem AddCommandMenuItem(std::unique_ptr<TdxRichEditCommand> ACommand, bool AIsSubMenu,
                           TItem AParent, bool AIsCheckItem);
  // A top-level submenu headed by AHead with plain items of the commands;
  // nothing of it when the head is not shown.
  void AddCommandSubMenu(std::unique_ptr<TdxRichEditCommand> AHead,
                         std::initializer_list<TdxRichEditCommandId> AItems);
  static constexpr TItem NoItem = -2;

protected:
  virtual void PopulateMenu() = 0;

private:
  TdxInnerRichEditControl* FControl;
  std::unique_ptr<IdxPopupMenuAdapter> FAdapter;
  std::vector<std::unique_ptr<TdxRichEditCommand>> FCommands;
};

class TdxRichEditContentPopupMenu : public TdxRichEditCustomPopupMenu {
public:
  using TdxRichEditCustomPopupMenu::TdxRichEditCustomPopupMenu;

  // The field the selection stands in, or nil: the one holding both ends,
  // a field whose code hides just before the caret, or the common top-level
  // field of the fields the selection spans.
  static TdxField* GetSelectedField(TdxInnerRichEditControl* AControl);

protected:
  void PopulateMenu() override;
  // A host's own menu replaces the editor's items but the spelling ones.
  virtual bool HasCustomPopupMenu() { return false; }
  virtual void AddCustomPopupMenuItems() {}
  // Whether a field was found.
  bool AddFieldMenuItems();
  void AddSpellCheckerMenuItems();

private:
  void AddTableMenuItems();
  void AddFloatingObjectMenuItems();
  // The "AI Assistant" submenu, only while a chat client and AI commands
  // are registered.
  void AddAIMenuItems();
  void AddSuggestionItems(const std::vector<String>& ASuggestions, TItem AParent,
                          bool AAutoCorrect);
};

} // namespace zendrel
