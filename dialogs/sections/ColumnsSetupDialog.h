// The Columns dialog: the number of columns, presets, equal widths, each
// column's width and the spacing after it, and the range the change
// applies to. Every change is recalculated at once on a copy of the
// caller's layout, so widths and spacings always fill the usable width.
#pragma once

#include <functional>
#include <memory>

#include "dialogs/framework/DialogFormBase.h"
#include "engine/control/dialogs/DialogForm.h"
#include "platform/core/ObjectList.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class QWidget;

namespace zendrel {

class TdxColumnInfoUI;
class TdxColumnsInfoPreset;
class TdxColumnsInfoUI;
class TdxIntegerEdit;
class TdxMeasurementUnitEdit;
class TdxRichEditColumnsSetupDialogForm;
class TdxTriStateCheckBox;
class TdxValueComboBox;

// The working copy; ApplyChanges copies it into the source.
class TdxColumnsSetupDialogController : public TdxColumnsSetupFormController {
public:
  explicit TdxColumnsSetupDialogController(TdxColumnsSetupFormControllerParameters* AParameters);
  ~TdxColumnsSetupDialogController() override;

  TdxColumnsInfoUI& ColumnsInfo() const { return *FColumnsInfo; }
  void ChangeColumnCount(int32_t ACount);
  // True makes every column as wide as the first spacing allows.
  void SetEqualColumnWidth(bool AValue);
  void ApplyPreset(const TdxColumnsInfoPreset& APreset);
  void ApplyChanges() override;

private:
  std::unique_ptr<TdxColumnsInfoUI> FColumnsInfo;
};

// One row of the width and spacing table: the column's number and its two
// boxes, which write into the column as the user types.
class TdxColumnInfoEditHelper {
public:
  TdxColumnInfoEditHelper(TdxRichEditColumnsSetupDialogForm* AOwner, QWidget* AParent);
  ~TdxColumnInfoEditHelper();
  TdxColumnInfoEditHelper(const TdxColumnInfoEditHelper&) = delete;
  TdxColumnInfoEditHelper& operator=(const TdxColumnInfoEditHelper&) = delete;

  TdxColumnInfoUI* ColumnInfo() const { return FColumnInfo; }
  void SetColumnInfo(TdxColumnInfoUI* AValue);
  void UpdateControl();
  // Into row ARow of the table.
  void SetParent(QGridLayout* ALayout, int ARow);
  void SetAllowWidth(bool AValue);
  void SetAllowSpacing(bool AValue);
  bool IsValid() const;
  void SetSubscribed(bool AValue) { FSubscribed = AValue; }

  QLabel* EditIndex() const { return FEditIndex; }
  TdxMeasurementUnitEdit* EditWidth() const { return FEditWidth; }
  TdxMeasurementUnitEdit* EditSpacing() const { return FEditSpacing; }

  std::function<void(TdxColumnInfoEditHelper*)> OnWidthChanged;
  std::function<void(TdxColumnInfoEditHelper*)> OnSpacingChanged;
  // Raised for each box before it is freed.
  std::function<void(TdxMeasurementUnitEdit*)> OnFinalizeEdit;

private:
  static void SetAllow(TdxMeasurementUnitEdit* AEdit, bool AValue);

  TdxRichEditColumnsSetupDialogForm* FOwner;
  QLabel* FEditIndex;
  TdxMeasurementUnitEdit* FEditWidth;
  TdxMeasurementUnitEdit* FEditSpacing;
  TdxColumnInfoUI* FColumnInfo = nullptr;
  bool FSubscribed = false;
};

using TdxColumnInfoEditHelpers = ObjectList<TdxColumnInfoEditHelper>;

class TdxRichEditColumnsSetupDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditColumnsSetupDialogForm(QWidget* AOwner);
  ~TdxRichEditColumnsSetupDialogForm() override;
  TdxColumnsSetupDialogController* DialogController() const;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override;
  void ApplyLocalization() override;
  void InitializeForm() override;
  void UpdateFormCore() override;
  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;
  bool ValidateForm() override;

private:
  void RebuildRows();
  // Caps the table's height so that many columns scroll instead of pushing
  // OK and Cancel off the screen.
  void FitRowsArea();
  void SetRowsSubscribed(bool AValue);
  void PresetClick(int32_t AIndex);
  void ColumnCountChange();
  void EqualColumnWidthChange();

  TdxColumnsInfoUI* FColumnsInfo = nullptr;
  TdxColumnInfoEditHelpers FEditors;
  std::vector<std::unique_ptr<TdxColumnsInfoPreset>> FPresets;
  std::vector<QToolButton*> FPresetControls;

  QWidget* lcgPresets;
  QToolButton* btnColumnsPresetOne;
  QToolButton* btnColumnsPresetTwo;
  QToolButton* btnColumnsPresetThree;
  QToolButton* btnColumnsPresetLeft;
  QToolButton* btnColumnsPresetRight;
  TdxIntegerEdit* edtColumnCount;
  QLabel* lblColumnCount;
  QWidget* lcgWidthSpacing;
  QScrollArea* FRowsArea;
  QWidget* FRowsPanel;
  QGridLayout* FRowsLayout;
  QLabel* lblColumnNumber;
  QLabel* lblWidth;
  QLabel* lblSpacing;
  TdxTriStateCheckBox* cbEqualColumnWidth;
  TdxValueComboBox* cbApplyTo;
  QLabel* lblApplyTo;
  QCheckBox* cbLineBetween;
  QCheckBox* cbStartNewColumn;
  bool FSubscribed = false;
};

} // namespace zendrel
