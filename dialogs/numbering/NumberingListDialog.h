// The Bullets and Numbering dialog: three galleries (Bulleted, Numbered,
// Outline Numbered) on tabs, the restart or continue choice, and Customize,
// which edits a copy of the chosen list in a model of its own; OK or a
// double click applies the chosen list to the selected paragraphs.
#pragma once

#include <array>
#include <memory>

#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/numbering/NumberingListControllers.h"
#include "dialogs/numbering/NumberingListFormHelpers.h"

class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zendrel {

class TdxDocumentModel;
class TdxFormControllerParameters;
class TdxNumberingListBoxHelper;

class TdxRichEditNumberingListDialogForm : public TdxRichEditDialogFormBase,
                                           public IdxRichEditNumberingListForm {
public:
  static constexpr int BulletedTab = 0;
  static constexpr int NumberedTab = 1;
  static constexpr int OutlineNumberedTab = 2;

  explicit TdxRichEditNumberingListDialogForm(QWidget* AOwner);
  ~TdxRichEditNumberingListDialogForm() override;

  TdxNumberingListBoxHelper* ActiveGallery() const;
  TdxNumberingListBoxHelper* Gallery(int ATab) const;
  int ActiveTab() const;
  QTabWidget* TabControl() const { return lcgTabControl; }

  // IdxRichEditNumberingListForm.
  TdxAbstractNumberingList* ActiveGallerySelectedList() const override;
  TdxNumberingListFormController* Controller() const override;
  bool ContinuePreviousList() const override;
  bool RestartNumbering() const override;
  void SetContinuePreviousList(bool AValue) override;
  void SetRestartNumbering(bool AValue) override;
  std::unique_ptr<TdxRichEditDialogFormBase> CreateCustomizeForm(TdxListLevelCollection* ALevels,
                                                                 int32_t AStartNumber,
                                                                 bool AOutline) override;
  bool IsBulletedTabActive() const override { return ActiveTab() == BulletedTab; }
  bool IsNumberedTabActive() const override { return ActiveTab() == NumberedTab; }
  bool IsOutlineNumberedTabActive() const override { return ActiveTab() == OutlineNumberedTab; }

  void btnCustomizeClick();
  // OK without a selected item closes as Cancel.
  void btnOkClick();

  // Hiding a dialog ends its modal loop, and Customize hides this one while
  // its own form is open: after a cancelled Customize the loop runs again.
  int exec() override;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override;
  void ApplyLocalization() override;
  void InitializeForm() override;
  // A double click in a gallery: on an item it applies and closes.
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
  void TabChanging(int AOldTab, int ANewTab);
  void TabChanged();
  void UpdateCustomizeButton();
  void GalleryDoubleClicked(QListWidget* AList, const QPoint& APosition);
  // Runs a customize form, the gallery hidden meanwhile; true on OK.
  bool ShowCustomizeForm(TdxRichEditDialogFormBase& AForm);
  // Shows the gallery again after a cancelled Customize: through exec when
  // it runs the modal loop, otherwise at once.
  void ShowAgain();

  QTabWidget* lcgTabControl;
  std::array<QListWidget*, 3> FLists{};
  QRadioButton* rbRestartNumbering;
  QRadioButton* rbContinuePreviousList;
  QPushButton* btnCustomize;
  std::unique_ptr<TdxNumberingListFormHelper> FNumberingListFormHelper;
  std::array<std::unique_ptr<TdxNumberingListBoxHelper>, 3> FGalleries;
  std::unique_ptr<TdxDocumentModel> FCustomNumberingDocumentModel;
  std::unique_ptr<TdxFormControllerParameters> FCustomizeParameters;
  int FActiveTab = BulletedTab;
  bool FTabEventsAttached = false;
  bool FInModalLoop = false;
  bool FShowAgain = false;
};

} // namespace zendrel
