// The table dialogs' forms: insert table, insert and delete cells, split
// cells, table options and cell options. Registering puts each form in its
// dialog's factory of the editor control and in the table of dialog forms.
#pragma once

#include <vector>

#include "dialogs/framework/DialogFormBase.h"
#include "engine/model/CommandParameters.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace zendrel {

class IdxRichEditControl;
class TdxIntegerEdit;
class TdxTableCell;
using TdxTableCellList = std::vector<TdxTableCell*>;
class TdxMeasurementUnitEdit;
class TdxTriStateCheckBox;

// Registers the forms of InsertTable, InsertTableCells, DeleteTableCells,
// SplitTableCells, TableOptions, TableProperties and TableStyle.
void RegisterTableDialogForms();
void UnregisterTableDialogForms();

// Counts typed into the table dialogs take neither a sign nor an exponent:
// "-", "E" and "e" are discarded as they are typed.
void DiscardSignAndExponentKeys(TdxIntegerEdit* AEdit);

// ---- Insert Table ----

class TdxRichEditInsertTableForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditInsertTableForm(QWidget* AOwner);

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override;
  void ApplyLocalization() override;
  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;
  void UpdateFormCore() override;

private:
  void EditChanged(TdxIntegerEdit* AEdit);

  QLabel* lblTableSize;
  QLabel* lblColumns;
  QLabel* lblRows;
  TdxIntegerEdit* edtColumns;
  TdxIntegerEdit* edtRows;
};

// ---- Insert Cells and Delete Cells ----

class TdxRichEditCustomInsertDeleteTableCellsDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditCustomInsertDeleteTableCellsDialogForm(QWidget* AOwner);

  // The operation of the first checked button; ShiftToTheHorizontally when
  // none is checked.
  TdxTableCellOperation CellOperation() const;
  void SetCellOperation(TdxTableCellOperation AValue);

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override;
  void UpdateFormCore() override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

  // In the order of the operations' values.
  QRadioButton* FButtons[4];
};

class TdxRichEditInsertTableCellsDialogForm
    : public TdxRichEditCustomInsertDeleteTableCellsDialogForm {
public:
  using TdxRichEditCustomInsertDeleteTableCellsDialogForm::
      TdxRichEditCustomInsertDeleteTableCellsDialogForm;

protected:
  void ApplyLocalization() override;
};

class TdxRichEditDeleteTableCellsDialogForm
    : public TdxRichEditCustomInsertDeleteTableCellsDialogForm {
public:
  using TdxRichEditCustomInsertDeleteTableCellsDialogForm::
      TdxRichEditCustomInsertDeleteTableCellsDialogForm;

protected:
  void ApplyLocalization() override;
};

// ---- Split Cells ----

class TdxRichEditSplitTableCellsDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditSplitTableCellsDialogForm(QWidget* AOwner);

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override;
  void ApplyLocalization() override;
  void InitializeForm() override;
  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;
  void UpdateFormCore() override;
  bool ValidateForm() override;

private:
  // Whether the rows edit's number divides the row count after merging
  // (and is one of the allowed counts); AShowMessage warns and focuses.
  bool CheckDivisor(bool AShowMessage);
  void RowsChanged();
  void ColumnsChanged();
  void MergeClicked();

  QLabel* lblColumns;
  QLabel* lblRows;
  TdxIntegerEdit* edtNumberOfColumns;
  TdxIntegerEdit* edtNumberOfRows;
  QCheckBox* cbMergeBeforeSplit;
  bool FIsRowsCountValid = true;
  bool FIsRowsCountInRange = true;
};

// ---- Table Options and Cell Options ----

// The four margin edits the two options dialogs share.
class TdxRichEditCustomTableOptionsDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditCustomTableOptionsDialogForm(QWidget* AOwner);

protected:
  void ApplyLocalization() override;
  void InitializeForm() override;
  void SetMarginEditsEnabled(bool AValue);
  // Reads a margin edit in model units into AValue when it holds a number.
  void ReadMarginEdit(TdxMeasurementUnitEdit* AEdit, std::optional<int32_t>& AValue);
  // The edits top, bottom, left, right; the layout below them is the
  // derived form's.
  QLabel* FMarginsLabel;
  QLabel* FMarginLabels[4];
  TdxMeasurementUnitEdit* edtTopMargin;
  TdxMeasurementUnitEdit* edtBottomMargin;
  TdxMeasurementUnitEdit* edtLeftMargin;
  TdxMeasurementUnitEdit* edtRightMargin;
  QVBoxLayout* FLayout;
};

class TdxRichEditTableOptionsDialogForm : public TdxRichEditCustomTableOptionsDialogForm {
public:
  explicit TdxRichEditTableOptionsDialogForm(QWidget* AOwner);

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override;
  void ApplyLocalization() override;
  void InitializeForm() override;
  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;
  void UpdateFormCore() override;

private:
  void AllowSpacingClicked();

  QLabel* lblDefaultCellSpacing;
  QLabel* lblOptions;
  QCheckBox* cbAllowCellSpacing;
  TdxMeasurementUnitEdit* edtSpacingBetweenCells;
  QCheckBox* cbResizeToFitContent;
  bool FSubscribed = false;
};

class TdxTableCellOptionsFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxTableCellOptionsFormControllerParameters(IdxRichEditControl* AControl,
                                              const TdxTableCellList& ASelectedCells)
      : TdxFormControllerParameters(AControl), FSelectedCells(ASelectedCells) {}
  const TdxTableCellList& SelectedCells() const { return FSelectedCells; }

private:
  TdxTableCellList FSelectedCells;
};

class TdxRichEditTableCellOptionsDialogForm : public TdxRichEditCustomTableOptionsDialogForm {
public:
  explicit TdxRichEditTableCellOptionsDialogForm(QWidget* AOwner);

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override;
  void ApplyLocalization() override;
  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;
  void UpdateFormCore() override;

private:
  QLabel* lblOptions;
  QCheckBox* cbSameAsWholeTable;
  TdxTriStateCheckBox* cbWrapText;
  TdxTriStateCheckBox* cbFitText;
  bool FSubscribed = false;
};

// The cell options of the selected cells, owned by AOwner (the table
// properties dialog); no showing event. The form writes on its own OK.
TModalResult ShowTableCellOptionsForm(IdxRichEditControl* AControl,
                                      const TdxTableCellList& ASelectedCells, QWidget* AOwner);

} // namespace zendrel
