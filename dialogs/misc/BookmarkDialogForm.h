// The Bookmark dialog: the document's bookmarks by name or by location, a
// bookmark added over the selection, deleted, or gone to. Each button acts
// on the document at once, as its own undo step; the dialog writes nothing
// back on closing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/framework/ListBoxHelper.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace zendrel {

class TdxBookmark;
class TdxBookmarkFormControllerParameters;

// Orders bookmarks by name, letter case counting, in the user's locale.
struct TdxBookmarkNameComparer {
  bool operator()(const TdxBookmark* A, const TdxBookmark* B) const;
};

class TdxBookmarkFormController : public TdxFormController {
public:
  explicit TdxBookmarkFormController(TdxBookmarkFormControllerParameters* AParameters);
  void ApplyChanges() override {}

  IdxRichEditControl* Control() const { return FControl; }
  std::vector<TdxBookmark*> GetBookmarksSortedByName(bool AIncludeHidden) const;
  // Piece table after piece table, each in its own order.
  std::vector<TdxBookmark*> GetBookmarksSortedByLocation(bool AIncludeHidden) const;
  // An existing bookmark of the name (hidden ones too) is replaced only
  // when ARecreate answers True; the new one spans the selection.
  void CreateBookmark(const String& AName, const std::function<bool()>& ARecreate);
  // A name of blanks only is refused: it would make a nameless bookmark.
  bool ValidateName(const String& AName) const;
  void DeleteBookmark(TdxBookmark* ABookmark);
  void SelectBookmark(TdxBookmark* ABookmark);
  bool CanSelectBookmark(TdxBookmark* ABookmark) const;
  // The innermost bookmark around the caret (the one starting last), else
  // the one before it, else the last.
  TdxBookmark* GetCurrentBookmark() const;

private:
  IdxRichEditControl* FControl;
};

// The name edit paired with the bookmark list. The dialog handles the
// edit's text and the list's clicks itself; the helper keeps the arrow and
// page keys of the edit moving the list's selection (the entry reached is
// clicked, as the dialog hears it) and hooks them again after each refill
// of the list.
class TdxRichEditBookmarkNameHelper : public TdxCustomListBoxHelper {
public:
  using TdxCustomListBoxHelper::TdxCustomListBoxHelper;
  void OnLastEndUpdate() override { SubscribeControlsEvents(); }
  void ListClick() override;

protected:
  bool HooksTextAndClicks() const override { return false; }
};

class TdxRichEditBookmarkDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditBookmarkDialogForm(QWidget* AOwner);
  ~TdxRichEditBookmarkDialogForm() override;

  TdxBookmarkFormController* BookmarkController() const;

  QRadioButton* rbSortByName;
  QRadioButton* rbSortByLocation;
  QLabel* lblSortBy;
  QLabel* lblBookmarkName;
  QLineEdit* edtBookmarkName;
  // Says why Add is off while the typed name is one the model refuses.
  QLabel* lblInvalidName;
  QListWidget* lbBookmarkName;
  QPushButton* btnAdd;
  QPushButton* btnDelete;
  QPushButton* btnGoTo;
  QPushButton* btnCancel;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AControllerParameters) override;
  void ApplyLocalization() override;
  void InitializeForm() override;
  void UpdateFormCore() override;
  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;
  // Anywhere over the form the wheel moves the list by one entry.
  void wheelEvent(QWheelEvent* AEvent) override;

private:
  void FillList();
  void ListClicked();
  void UpdateButtons();
  void UpdateAddButton();
  TdxBookmark* SelectedBookmark() const;
  void Add();
  void Delete();
  void GoTo();

  std::unique_ptr<TdxRichEditBookmarkNameHelper> FBookmarkNameHelper;
  bool FSubscribed = false;
};

// Registers the forms of these dialogs with the editor control.
void RegisterMiscDialogForms();
void UnregisterMiscDialogForms();

} // namespace zendrel
