// The customize list dialogs the Bullets and Numbering gallery opens: one
// level of a copied list edited through a level controller (positions and
// font for all three; bullet symbols for the bulleted one; the number
// format editor, style, start and alignment for the numbered and outline
// ones, which also choose the level and what follows the number). OK copies
// the nine edited levels back into the copied list; the gallery applies it.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/numbering/NumberingListControllers.h"
#include "dialogs/numbering/NumberingListFormHelpers.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace zendrel {

class TdxDisplayFormatHelper;
class TdxIntegerEdit;
class TdxMeasurementUnitEdit;
class TdxSimpleRichEditControl;
class TdxValueComboBox;

class TdxRichEditCustomNumberingListForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditCustomNumberingListForm(QWidget* AOwner);
  TdxBulletedListFormController* LevelController() const;
  // The font dialog on the edited level's character formatting.
  void ShowFontForm();

protected:
  void ApplyLocalization() override;
  void InitializeForm() override;
  void UpdateFormCore() override;
  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;
  // The positions' checks; what they hold goes into the level.
  bool ValidateForm() override;
  // Where a derived form puts its own rows, above the positions.
  QBoxLayout* ContentLayout() const { return FContent; }
  QLabel* lblPosition;
  QLabel* lblTextPosition;
  QLabel* lblAligned;
  QLabel* lblIndent;
  QPushButton* btnFont;

private:
  void edtAlignedIndentPropertiesChange();

  QBoxLayout* FContent;
  TdxMeasurementUnitEdit* edtAligned;
  TdxMeasurementUnitEdit* edtIndent;
  bool FSubscribed = false;
};

// One symbol in its font; the selected one is marked and is the only tab
// stop.
class TdxBulletSymbolBox;

class TdxRichEditBulletedListDialogForm : public TdxRichEditCustomNumberingListForm,
                                          public IdxRichEditBulletedListForm {
public:
  static constexpr int32_t SymbolCount = 6;
  explicit TdxRichEditBulletedListDialogForm(QWidget* AOwner);
  ~TdxRichEditBulletedListDialogForm() override;

  // IdxRichEditBulletedListForm; also the form's controller.
  TdxBulletedListFormController* Controller() const override { return LevelController(); }
  int32_t SelectedIndex() const override { return FSelectedIndex; }
  // Ignored outside 0..5; the symbol goes into the edited level.
  void SetSelectedIndex(int32_t AValue) override;
  void SetBulletSymbols(std::span<const TdxSymbolProperties> ASymbols) override;
  TdxSymbolProperties SymbolOf(int32_t AIndex) const;

  // The symbol dialog on the selected box's symbol; the choice replaces
  // the selected slot.
  void btnCharacterClick();

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override;
  void ApplyLocalization() override;
  void InitializeForm() override;
  void keyPressEvent(QKeyEvent* AEvent) override;

private:
  friend class TdxBulletSymbolBox;
  void BoxKey(int AKey);

  std::array<TdxBulletSymbolBox*, SymbolCount> FBoxes{};
  int32_t FSelectedIndex = 0;
  QPushButton* btnCharacter;
  QLabel* lblBulletCharacter;
  std::unique_ptr<TdxBulletedListFormHelper> FBulletedListFormHelper;
};

class TdxRichEditCustomSimpleNumberingListForm : public TdxRichEditCustomNumberingListForm {
public:
  explicit TdxRichEditCustomSimpleNumberingListForm(QWidget* AOwner);
  ~TdxRichEditCustomSimpleNumberingListForm() override;
  TdxSimpleNumberingListController* NumberingController() const;
  TdxDisplayFormatHelper* DisplayFormatHelper() const { return FDisplayFormatHelper.get(); }

protected:
  void ApplyLocalization() override;
  void InitializeForm() override;
  void UpdateFormCore() override;
  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;
  // The start must lie in the style's range; the format is read back.
  bool ValidateForm() override;
  // In the format editor Tab and Shift+Tab leave it, Enter is OK and Esc
  // Cancel.
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  // Where Tab and Shift+Tab go from the format editor.
  virtual QWidget* NextAfterFormat(bool ABackward) const;
  QLabel* lblNumberFormat;
  QLabel* lblDisplayFormat;
  TdxSimpleRichEditControl* edtNumberFormat;
  TdxValueComboBox* cmbDisplayFormat;

private:
  void cmbDisplayFormatChange();
  void cmbNumberingAlignmentChange();
  void edStartChange();
  void NumberFormatChanged();
  bool StartIsValid() const;

  TdxValueComboBox* cmbNumberingAlignment;
  TdxIntegerEdit* edStart;
  QLabel* lblNumberStyle;
  QLabel* lblStartAt;
  std::unique_ptr<TdxDisplayFormatHelper> FDisplayFormatHelper;
  bool FSubscribed = false;
};

class TdxRichEditSimpleNumberingListDialogForm : public TdxRichEditCustomSimpleNumberingListForm {
public:
  explicit TdxRichEditSimpleNumberingListDialogForm(QWidget* AOwner);

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override;
  void ApplyLocalization() override;
};

class TdxRichEditMultiLevelNumberingListDialogForm
    : public TdxRichEditCustomSimpleNumberingListForm {
public:
  explicit TdxRichEditMultiLevelNumberingListDialogForm(QWidget* AOwner);
  TdxMultiLevelNumberingListFormController* MultiLevelController() const;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override;
  void ApplyLocalization() override;
  void UpdateFormCore() override;
  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;
  QWidget* NextAfterFormat(bool ABackward) const override;

private:
  void lbBoxLevelClick();
  void cmbFollowNumberChange();

  QListWidget* lbBoxLevel;
  QLabel* lblLevel;
  TdxValueComboBox* cmbFollowNumber;
  QLabel* lblFollowNumber;
  bool FSubscribed = false;
};

} // namespace zendrel
