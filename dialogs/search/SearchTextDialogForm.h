// The Find and Replace dialog: a Find page and a Replace page over one
// controller, a search history both pages share for the whole program run,
// the direction, three options and, with regular expressions on, menus
// that append expression fragments. It is modeless: the editor control
// keeps one while it is open and frees it when it closes; every button acts
// on the document at once.
#pragma once

#include <memory>
#include <vector>

#include "dialogs/framework/DialogFormBase.h"

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QTabWidget;
class QToolButton;

namespace zendrel {

class TdxFindAndReplaceFormController;
class TdxInsertRegexItemCommand;

class TdxRichEditSearchTextDialogForm : public TdxRichEditDialogFormBase,
                                        public IdxRichEditSearchTextDialogForm {
public:
  explicit TdxRichEditSearchTextDialogForm(QWidget* AOwner);
  ~TdxRichEditSearchTextDialogForm() override;

  TdxFindAndReplaceFormController* SearchController() const;
  TdxSearchFormActivePage ActivePage() const;
  void SetActivePage(TdxSearchFormActivePage AValue) override;
  bool KeepLocation() const { return FKeepLocation; }
  void SetKeepLocation(bool AValue) { FKeepLocation = AValue; }
  // Shows the form; a read-only control hides the Replace page.
  void Show() override;

  // The program-wide history, oldest first, and the remembered position.
  static std::vector<String>& SearchHistory();
  static std::vector<String>& ReplaceHistory();
  static TPoint& RememberedLocation();
  static bool HasRememberedLocation();
  // Forgets the histories and the position (a new program run).
  static void ResetProgramState();

  QTabWidget* lcgTabControl;
  QWidget* lcgFind;
  QWidget* lcgReplace;
  QComboBox* edFndSearchString;
  QComboBox* cmbFndFindDirection;
  QCheckBox* cbFndMatchCase;
  QCheckBox* cbFndFindWholeWord;
  QCheckBox* chbFndRegex;
  QComboBox* edRplSearchString;
  QComboBox* edRplReplaceString;
  QComboBox* cmbRplFindDirection;
  QCheckBox* cbRplMatchCase;
  QCheckBox* cbRplFindWholeWord;
  QCheckBox* cbRplRegex;
  QToolButton* btnFndSearchRegex;
  QToolButton* btnRplSearchRegex;
  QToolButton* btnRplReplaceRegex;
  QPushButton* btnReplaceNext;
  QPushButton* btnReplaceAll;
  QPushButton* btnFindNext;
  QPushButton* btnCancel;
  QMenu* pmSearchRegex;
  QMenu* pmReplaceRegex;
  QAction* aMatchCase;
  QAction* aFindWholeWord;
  QAction* aRegex;
  QAction* aReplaceNext;
  QAction* aReplaceAll;
  QAction* aFindNext;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AControllerParameters) override;
  void ApplyLocalization() override;
  void InitializeForm() override;
  void UpdateFormCore() override;
  void closeEvent(QCloseEvent* AEvent) override;
  // Esc closes the modeless form as its Cancel button does.
  void reject() override;

private:
  void LoadActivePage();
  void UpdateButtons();
  void UpdateRegexButtons();
  void SetSearchEditsText(const QString& AText);
  void SearchStringChanged(QComboBox* AEdit);
  void TabChanged(int AIndex);
  void FindNext();
  void ReplaceNext();
  void ReplaceAllMatches();
  // Moves the form above or below the match it covers, so the user sees
  // what was found.
  void MoveOffTheMatch();
  void RecordSearchString();
  void RecordReplaceString();
  void SearchStringAddingMRUItem(const QString& AText);
  void ReplaceStringAddingMRUItem(const QString& AText);
  void PopupSearchMenu(QComboBox* AEdit, QToolButton* AButton);
  void PopupReplaceMenu();
  void AddRegexItem(QMenu* AMenu, const String& ACaption, const String& AInsert, bool AShow,
                    QComboBox* AEditor);
  static void MoveToTop(QComboBox* AEdit, const QString& AText);

  bool FKeepLocation = true;
  bool FIsSearchStringChange = false;
  bool FIsReplaceStringChange = false;
  std::vector<std::unique_ptr<TdxInsertRegexItemCommand>> FSearchItems;
  std::vector<std::unique_ptr<TdxInsertRegexItemCommand>> FReplaceItems;
};

// Registers the form with the editor control's search dialog.
void RegisterSearchDialogForms();
void UnregisterSearchDialogForms();

} // namespace zendrel
