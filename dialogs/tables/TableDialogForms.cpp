#include "dialogs/tables/TableDialogForms.h"

#include <algorithm>

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/tables/TableOptionsControllers.h"
#include "dialogs/tables/TablePropertiesForm.h"
#include "dialogs/tables/TableStyleForm.h"
#include "engine/base/FileDialogs.h"
#include "engine/base/Messages.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

void ShowWarning(const String& AText) {
  if (IdxFileDialogService* service = FileDialogService())
    service->ShowWarningMessage(AText);
}

// Discards "-", "E" and "e" typed into the edit it watches.
class TSignAndExponentFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::KeyPress) {
      const QString text = static_cast<QKeyEvent*>(AEvent)->text();
      if (text == QLatin1String("-") || text == QLatin1String("E") || text == QLatin1String("e"))
        return true;
    }
    return QObject::eventFilter(AWatched, AEvent);
  }
};

QLabel* AddSeparator(QWidget* AOwner, QBoxLayout* ALayout, const char* AName) {
  auto* label = new QLabel(AOwner);
  label->setObjectName(QString::fromLatin1(AName));
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  ALayout->addWidget(label);
  return label;
}

// A label and its edit in one row of a grid, the label naming its buddy.
QLabel* AddLabeled(QWidget* AOwner, QGridLayout* AGrid, int ARow, int AColumn, QWidget* AEdit,
                   const char* ALabelName) {
  auto* label = new QLabel(AOwner);
  label->setObjectName(QString::fromLatin1(ALabelName));
  label->setBuddy(AEdit);
  AGrid->addWidget(label, ARow, AColumn);
  AGrid->addWidget(AEdit, ARow, AColumn + 1);
  return label;
}

TdxIntegerEdit* NewIntegerEdit(QWidget* AOwner, const char* AName, int32_t AMin, int32_t AMax) {
  auto* edit = new TdxIntegerEdit(AOwner);
  edit->setObjectName(QString::fromLatin1(AName));
  edit->SetRange(AMin, AMax);
  DiscardSignAndExponentKeys(edit);
  return edit;
}

TdxMeasurementUnitEdit* NewMeasurementEdit(QWidget* AOwner, const char* AName) {
  auto* edit = new TdxMeasurementUnitEdit(AOwner);
  edit->setObjectName(QString::fromLatin1(AName));
  return edit;
}

QHBoxLayout* AddButtonRow(QBoxLayout* ALayout) {
  auto* buttons = new QHBoxLayout;
  ALayout->addLayout(buttons);
  return buttons;
}

// The controllers whose values the control hands back after OK, with the
// edited values of their dialogs.
class TInsertTableController : public TdxInsertTableFormController {
public:
  explicit TInsertTableController(TdxInsertTableFormControllerParameters* AParameters)
      : TdxInsertTableFormController(AParameters), ColumnCount(Parameters().ColumnCount),
        RowCount(Parameters().RowCount) {}
  void ApplyChanges() override {
    Parameters().ColumnCount = ColumnCount;
    Parameters().RowCount = RowCount;
  }
  int32_t ColumnCount;
  int32_t RowCount;
};

class TTableCellsController : public TdxTableCellsFormController {
public:
  explicit TTableCellsController(TdxTableCellsFormControllerParameters* AParameters)
      : TdxTableCellsFormController(AParameters), CellOperation(CellsParameters().CellOperation) {}
  void ApplyChanges() override { CellsParameters().CellOperation = CellOperation; }
  TdxTableCellOperation CellOperation;
};

class TSplitTableCellsController : public TdxSplitTableCellsFormController {
public:
  static constexpr int32_t MaxRowsCount = 15;
  static constexpr int32_t MaxColumnsCount = 63;

  explicit TSplitTableCellsController(TdxSplitTableCellsFormControllerParameters* AParameters)
      : TdxSplitTableCellsFormController(AParameters), ColumnsCount(Parameters().ColumnsCount),
        RowsCount(Parameters().RowsCount),
        MergeCellsBeforeSplit(Parameters().MergeCellsBeforeSplit) {
    const int32_t total = RowsCountAfterMerge();
    if (total <= 1)
      return;
    AllowedRowsCount.push_back(1);
    for (int32_t divisor = 2; divisor <= total; ++divisor)
      if (total % divisor == 0)
        AllowedRowsCount.push_back(divisor);
  }
  void ApplyChanges() override {
    Parameters().ColumnsCount = ColumnsCount;
    Parameters().RowsCount = RowsCount;
    Parameters().MergeCellsBeforeSplit = MergeCellsBeforeSplit;
  }
  int32_t RowsCountAfterMerge() { return Parameters().RowCountAfterMerge; }
  int32_t SourceRowsCount() { return Parameters().RowsCount; }
  int32_t SourceColumnsCount() { return Parameters().ColumnsCount; }

  int32_t ColumnsCount;
  int32_t RowsCount;
  bool MergeCellsBeforeSplit;
  // Empty: no divisor rule.
  std::vector<int32_t> AllowedRowsCount;
};

std::optional<bool> Negated(std::optional<bool> AValue) {
  if (!AValue)
    return std::nullopt;
  return !*AValue;
}

} // namespace

void DiscardSignAndExponentKeys(TdxIntegerEdit* AEdit) {
  auto* filter = new TSignAndExponentFilter(AEdit);
  AEdit->installEventFilter(filter);
  AEdit->Editor()->installEventFilter(filter);
}

// ---- Insert Table -------------------------------------------------------------

TdxRichEditInsertTableForm::TdxRichEditInsertTableForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  auto* layout = new QVBoxLayout(this);
  lblTableSize = AddSeparator(this, layout, "lblTableSize");
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  edtColumns = NewIntegerEdit(this, "edtColumns", 1, 63);
  edtRows = NewIntegerEdit(this, "edtRows", 1, 32767);
  lblColumns = AddLabeled(this, grid, 0, 0, edtColumns, "liColumns");
  lblRows = AddLabeled(this, grid, 1, 0, edtRows, "liRows");
  AddOkCancelButtons(AddButtonRow(layout));
}

std::unique_ptr<TdxFormController>
TdxRichEditInsertTableForm::CreateController(TdxFormControllerParameters* AParameters) {
  return std::make_unique<TInsertTableController>(
      static_cast<TdxInsertTableFormControllerParameters*>(AParameters));
}

void TdxRichEditInsertTableForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditInsertTableForm);
  SetCaption(lblTableSize, sdxRichEditInsertTableTableSize);
  SetCaption(lblColumns, sdxRichEditInsertTableColumns);
  SetCaption(lblRows, sdxRichEditInsertTableRows);
}

void TdxRichEditInsertTableForm::SubscribeControlsEvents() {
  edtColumns->OnChange = [this] { EditChanged(edtColumns); };
  edtRows->OnChange = [this] { EditChanged(edtRows); };
}

void TdxRichEditInsertTableForm::UnsubscribeControlsEvents() {
  edtColumns->OnChange = nullptr;
  edtRows->OnChange = nullptr;
}

void TdxRichEditInsertTableForm::UpdateFormCore() {
  auto* controller = static_cast<TInsertTableController*>(Controller());
  edtColumns->SetValue(controller->ColumnCount);
  edtRows->SetValue(controller->RowCount);
}

// Checked as it is typed: a refused text keeps the last accepted count.
void TdxRichEditInsertTableForm::EditChanged(TdxIntegerEdit* AEdit) {
  if (!ValidateNumber(AEdit, AEdit->Minimum(), AEdit->Maximum()))
    return;
  auto* controller = static_cast<TInsertTableController*>(Controller());
  (AEdit == edtColumns ? controller->ColumnCount : controller->RowCount) = *AEdit->Value();
}

// ---- Insert Cells and Delete Cells ----------------------------------------------

TdxRichEditCustomInsertDeleteTableCellsDialogForm::
    TdxRichEditCustomInsertDeleteTableCellsDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  auto* layout = new QVBoxLayout(this);
  const char* const names[4] = {"rbCellOperationShiftLeft", "rbCellOperationShiftUp",
                                "rbCellOperationDeleteRow", "rbCellOperationDeleteColumn"};
  for (int i = 0; i < 4; ++i) {
    FButtons[i] = new QRadioButton(this);
    FButtons[i]->setObjectName(QString::fromLatin1(names[i]));
    FButtons[i]->installEventFilter(this);
    layout->addWidget(FButtons[i]);
    connect(FButtons[i], &QRadioButton::clicked, this, [this] {
      static_cast<TTableCellsController*>(Controller())->CellOperation = CellOperation();
    });
  }
  FButtons[0]->setChecked(true);
  AddOkCancelButtons(AddButtonRow(layout));
}

TdxTableCellOperation TdxRichEditCustomInsertDeleteTableCellsDialogForm::CellOperation() const {
  for (int i = 0; i < 4; ++i)
    if (FButtons[i]->isChecked())
      return static_cast<TdxTableCellOperation>(i);
  return TdxTableCellOperation::ShiftToTheHorizontally;
}

void TdxRichEditCustomInsertDeleteTableCellsDialogForm::SetCellOperation(
    TdxTableCellOperation AValue) {
  FButtons[static_cast<int>(AValue)]->setChecked(true);
}

std::unique_ptr<TdxFormController>
TdxRichEditCustomInsertDeleteTableCellsDialogForm::CreateController(
    TdxFormControllerParameters* AParameters) {
  return std::make_unique<TTableCellsController>(
      static_cast<TdxTableCellsFormControllerParameters*>(AParameters));
}

void TdxRichEditCustomInsertDeleteTableCellsDialogForm::UpdateFormCore() {
  SetCellOperation(static_cast<TTableCellsController*>(Controller())->CellOperation);
}

// A double click on an operation chooses it and closes with OK.
bool TdxRichEditCustomInsertDeleteTableCellsDialogForm::eventFilter(QObject* AWatched,
                                                                    QEvent* AEvent) {
  if (AEvent->type() == QEvent::MouseButtonDblClick)
    if (auto* button = qobject_cast<QRadioButton*>(AWatched)) {
      button->setChecked(true);
      static_cast<TTableCellsController*>(Controller())->CellOperation = CellOperation();
      PressOk();
      return true;
    }
  return TdxRichEditDialogFormBase::eventFilter(AWatched, AEvent);
}

void TdxRichEditInsertTableCellsDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditInsertTableCellsDialogForm);
  SetCaption(FButtons[0], sdxRichEditInsertTableCellsDialogCellOperationShiftLeft);
  SetCaption(FButtons[1], sdxRichEditInsertTableCellsDialogCellOperationShiftUp);
  SetCaption(FButtons[2], sdxRichEditInsertTableCellsDialogCellOperationDeleteRow);
  SetCaption(FButtons[3], sdxRichEditInsertTableCellsDialogCellOperationDeleteColumn);
}

void TdxRichEditDeleteTableCellsDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditDeleteTableCellsDialogForm);
  SetCaption(FButtons[0], sdxRichEditDeleteTableCellsDialogCellOperationShiftLeft);
  SetCaption(FButtons[1], sdxRichEditDeleteTableCellsDialogCellOperationShiftUp);
  SetCaption(FButtons[2], sdxRichEditDeleteTableCellsDialogCellOperationDeleteRow);
  SetCaption(FButtons[3], sdxRichEditDeleteTableCellsDialogCellOperationDeleteColumn);
}

// ---- Split Cells --------------------------------------------------------------

TdxRichEditSplitTableCellsDialogForm::TdxRichEditSplitTableCellsDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  edtNumberOfColumns = NewIntegerEdit(this, "edtNumberOfColumns", 1, 1000);
  edtNumberOfRows = NewIntegerEdit(this, "edtNumberOfRows", 1, 1000);
  lblColumns = AddLabeled(this, grid, 0, 0, edtNumberOfColumns, "lciNumberOfColumns");
  lblRows = AddLabeled(this, grid, 1, 0, edtNumberOfRows, "lciNumberOfRows");
  cbMergeBeforeSplit = new QCheckBox(this);
  cbMergeBeforeSplit->setObjectName(QStringLiteral("cbMergeBeforeSplit"));
  layout->addWidget(cbMergeBeforeSplit);
  AddOkCancelButtons(AddButtonRow(layout));
}

std::unique_ptr<TdxFormController>
TdxRichEditSplitTableCellsDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  return std::make_unique<TSplitTableCellsController>(
      static_cast<TdxSplitTableCellsFormControllerParameters*>(AParameters));
}

void TdxRichEditSplitTableCellsDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditSplitTableCellsDialogForm);
  SetCaption(lblColumns, sdxRichEditSplitTableCellsDialogNumberOfColumns);
  SetCaption(lblRows, sdxRichEditSplitTableCellsDialogNumberOfRows);
  SetCaption(cbMergeBeforeSplit, sdxRichEditSplitTableCellsDialogMergeBeforeSplit);
}

void TdxRichEditSplitTableCellsDialogForm::InitializeForm() {
  FIsRowsCountValid = true;
  edtNumberOfColumns->SetRange(1, TSplitTableCellsController::MaxColumnsCount);
  edtNumberOfRows->SetRange(1, TSplitTableCellsController::MaxRowsCount);
}

void TdxRichEditSplitTableCellsDialogForm::SubscribeControlsEvents() {
  edtNumberOfColumns->OnChange = [this] { ColumnsChanged(); };
  edtNumberOfRows->OnChange = [this] { RowsChanged(); };
  connect(cbMergeBeforeSplit, &QCheckBox::clicked, this, [this] { MergeClicked(); });
}

void TdxRichEditSplitTableCellsDialogForm::UnsubscribeControlsEvents() {
  edtNumberOfColumns->OnChange = nullptr;
  edtNumberOfRows->OnChange = nullptr;
  disconnect(cbMergeBeforeSplit, &QCheckBox::clicked, this, nullptr);
}

void TdxRichEditSplitTableCellsDialogForm::UpdateFormCore() {
  auto* controller = static_cast<TSplitTableCellsController*>(Controller());
  const int32_t total = controller->RowsCountAfterMerge();
  edtNumberOfRows->SetRange(1, total > 1 ? total : TSplitTableCellsController::MaxRowsCount);
  if (controller->Parameters().IsSelectedCellsSquare) {
    edtNumberOfRows->SetValue(controller->SourceRowsCount());
    // Not while loading: the message waits for the user's own numbers. A
    // single row after merging sets no divisor rule.
    if (!controller->AllowedRowsCount.empty())
      CheckDivisor(false);
  } else {
    controller->RowsCount = 1;
    edtNumberOfRows->SetValue(1);
    edtNumberOfRows->setEnabled(false);
    lblRows->setEnabled(false);
  }
  edtNumberOfColumns->SetValue(controller->ColumnsCount);
  edtNumberOfColumns->SetRange(1, TSplitTableCellsController::MaxColumnsCount);
  cbMergeBeforeSplit->setChecked(controller->MergeCellsBeforeSplit);
  cbMergeBeforeSplit->setEnabled(controller->MergeCellsBeforeSplit);
}

bool TdxRichEditSplitTableCellsDialogForm::CheckDivisor(bool AShowMessage) {
  auto* controller = static_cast<TSplitTableCellsController*>(Controller());
  const int32_t total = controller->RowsCountAfterMerge();
  const int32_t rows = edtNumberOfRows->Value().value_or(0);
  bool valid = rows > 0 && total % rows == 0;
  if (valid && !controller->AllowedRowsCount.empty())
    valid = std::find(controller->AllowedRowsCount.begin(), controller->AllowedRowsCount.end(),
                      rows) != controller->AllowedRowsCount.end();
  FIsRowsCountValid = valid;
  if (!valid && AShowMessage) {
    edtNumberOfRows->setFocus();
    ShowWarning(FormatDialogString(sdxRichEditExceptionInvalidDivisor, {IntToStr(total)}));
  }
  return valid;
}

void TdxRichEditSplitTableCellsDialogForm::RowsChanged() {
  auto* controller = static_cast<TSplitTableCellsController*>(Controller());
  FIsRowsCountInRange = !ValidateNumberText(edtNumberOfRows->Text(), 1, edtNumberOfRows->Maximum(),
                                            edtNumberOfRows->Minimum(), edtNumberOfRows->Maximum());
  if (!FIsRowsCountInRange) {
    FIsRowsCountValid = false;
    return;
  }
  controller->RowsCount = *edtNumberOfRows->Value();
  FIsRowsCountValid = true;
  if (!controller->AllowedRowsCount.empty()) {
    UnsubscribeControlsEvents();
    ScopeClose resubscribe([this] { SubscribeControlsEvents(); });
    CheckDivisor(true);
  }
}

void TdxRichEditSplitTableCellsDialogForm::ColumnsChanged() {
  if (std::optional<int32_t> value = edtNumberOfColumns->Value())
    static_cast<TSplitTableCellsController*>(Controller())->ColumnsCount = *value;
}

void TdxRichEditSplitTableCellsDialogForm::MergeClicked() {
  auto* controller = static_cast<TSplitTableCellsController*>(Controller());
  const bool merge = cbMergeBeforeSplit->isChecked();
  if (merge) {
    edtNumberOfRows->setEnabled(true);
    lblRows->setEnabled(true);
    edtNumberOfColumns->Editor()->setText(QString::number(controller->SourceColumnsCount()));
    edtNumberOfRows->Editor()->setText(QString::number(controller->SourceRowsCount()));
  } else {
    if (controller->SourceRowsCount() > 1) {
      edtNumberOfRows->setEnabled(false);
      lblRows->setEnabled(false);
    }
    edtNumberOfColumns->Editor()->setText(QStringLiteral("2"));
    edtNumberOfRows->Editor()->setText(QStringLiteral("1"));
  }
  controller->MergeCellsBeforeSplit = merge;
}

bool TdxRichEditSplitTableCellsDialogForm::ValidateForm() {
  if (!FIsRowsCountInRange)
    return ValidateNumber(edtNumberOfRows, 1, edtNumberOfRows->Maximum());
  if (FIsRowsCountValid)
    return true;
  CheckDivisor(true);
  return false;
}

// ---- Table Options and Cell Options ---------------------------------------------

TdxRichEditCustomTableOptionsDialogForm::TdxRichEditCustomTableOptionsDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  FLayout = new QVBoxLayout(this);
  FMarginsLabel = AddSeparator(this, FLayout, "lblMargins");
  auto* grid = new QGridLayout;
  edtTopMargin = NewMeasurementEdit(this, "edtTopMargin");
  edtBottomMargin = NewMeasurementEdit(this, "edtBottomMargin");
  edtLeftMargin = NewMeasurementEdit(this, "edtLeftMargin");
  edtRightMargin = NewMeasurementEdit(this, "edtRightMargin");
  // Top and bottom in one column, left and right in the other.
  FMarginLabels[0] = AddLabeled(this, grid, 0, 0, edtTopMargin, "lciTopMargin");
  FMarginLabels[1] = AddLabeled(this, grid, 1, 0, edtBottomMargin, "lciBottomMargin");
  FMarginLabels[2] = AddLabeled(this, grid, 0, 2, edtLeftMargin, "lciLeftMargin");
  FMarginLabels[3] = AddLabeled(this, grid, 1, 2, edtRightMargin, "lciRightMargin");
  FLayout->addLayout(grid);
}

void TdxRichEditCustomTableOptionsDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetCaption(FMarginLabels[0], sdxRichEditCustomTableOptionsDialogTopMargin);
  SetCaption(FMarginLabels[1], sdxRichEditCustomTableOptionsDialogBottomMargin);
  SetCaption(FMarginLabels[2], sdxRichEditCustomTableOptionsDialogLeftMargin);
  SetCaption(FMarginLabels[3], sdxRichEditCustomTableOptionsDialogRightMargin);
}

void TdxRichEditCustomTableOptionsDialogForm::InitializeForm() {
  const TdxMeasurementType type = DocumentUnitToMeasurementType(UnitType());
  for (TdxMeasurementUnitEdit* edit :
       {edtTopMargin, edtBottomMargin, edtLeftMargin, edtRightMargin})
    AddMeasurementUnitEdit(
        edit, type, CreateMeasurementHelper(0.1, 2, 0, ModelUnitsToUIUnit(MaxLengthInTwips)));
}

void TdxRichEditCustomTableOptionsDialogForm::SetMarginEditsEnabled(bool AValue) {
  for (TdxMeasurementUnitEdit* edit :
       {edtTopMargin, edtBottomMargin, edtLeftMargin, edtRightMargin})
    edit->setEnabled(AValue);
}

void TdxRichEditCustomTableOptionsDialogForm::ReadMarginEdit(TdxMeasurementUnitEdit* AEdit,
                                                             std::optional<int32_t>& AValue) {
  if (std::optional<int32_t> value = GetEditValue(AEdit, true))
    AValue = value;
}

TdxRichEditTableOptionsDialogForm::TdxRichEditTableOptionsDialogForm(QWidget* AOwner)
    : TdxRichEditCustomTableOptionsDialogForm(AOwner) {
  lblDefaultCellSpacing = AddSeparator(this, FLayout, "lblDefaultCellSpacing");
  auto* spacing = new QHBoxLayout;
  cbAllowCellSpacing = new QCheckBox(this);
  cbAllowCellSpacing->setObjectName(QStringLiteral("cbAllowCellSpacing"));
  edtSpacingBetweenCells = NewMeasurementEdit(this, "edtSpacingBetweenCells");
  spacing->addWidget(cbAllowCellSpacing);
  spacing->addWidget(edtSpacingBetweenCells);
  FLayout->addLayout(spacing);
  lblOptions = AddSeparator(this, FLayout, "lblOptions");
  cbResizeToFitContent = new QCheckBox(this);
  cbResizeToFitContent->setObjectName(QStringLiteral("cbResizeToFitContent"));
  FLayout->addWidget(cbResizeToFitContent);
  AddOkCancelButtons(AddButtonRow(FLayout));
  auto controller = [this] { return static_cast<TdxTableOptionsFormController*>(Controller()); };
  const std::pair<TdxMeasurementUnitEdit*, std::optional<int32_t> TdxTableOptionsFormController::*>
      edits[] = {{edtTopMargin, &TdxTableOptionsFormController::TopMargin},
                 {edtBottomMargin, &TdxTableOptionsFormController::BottomMargin},
                 {edtLeftMargin, &TdxTableOptionsFormController::LeftMargin},
                 {edtRightMargin, &TdxTableOptionsFormController::RightMargin},
                 {edtSpacingBetweenCells, &TdxTableOptionsFormController::CellSpacing}};
  for (const auto& entry : edits)
    entry.first->OnChange = [this, controller, edit = entry.first, field = entry.second] {
      if (FSubscribed)
        ReadMarginEdit(edit, controller()->*field);
    };
  connect(cbAllowCellSpacing, &QCheckBox::clicked, this, [this] {
    if (FSubscribed)
      AllowSpacingClicked();
  });
  connect(cbResizeToFitContent, &QCheckBox::clicked, this, [this, controller] {
    if (FSubscribed)
      controller()->ResizeToFitContent = cbResizeToFitContent->isChecked();
  });
}

std::unique_ptr<TdxFormController>
TdxRichEditTableOptionsDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  return std::make_unique<TdxTableOptionsFormController>(
      static_cast<TdxTableOptionsFormControllerParameters*>(AParameters));
}

void TdxRichEditTableOptionsDialogForm::ApplyLocalization() {
  TdxRichEditCustomTableOptionsDialogForm::ApplyLocalization();
  SetFormCaption(sdxRichEditTableOptionsDialogForm);
  SetCaption(FMarginsLabel, sdxRichEditTableOptionsDialogMargins);
  SetCaption(lblDefaultCellSpacing, sdxRichEditTableOptionsDialogDefaultCellSpacing);
  SetCaption(lblOptions, sdxRichEditTableOptionsDialogOptions);
  SetCaption(cbAllowCellSpacing, sdxRichEditTableOptionsDialogAllowCellSpacing);
  SetCaption(cbResizeToFitContent, sdxRichEditTableOptionsDialogResizeToFitContent);
}

void TdxRichEditTableOptionsDialogForm::InitializeForm() {
  TdxRichEditCustomTableOptionsDialogForm::InitializeForm();
  AddMeasurementUnitEdit(edtSpacingBetweenCells, DocumentUnitToMeasurementType(UnitType()),
                         CreateMeasurementHelper(0.1, 2, 0, ModelUnitsToUIUnit(7920)));
}

void TdxRichEditTableOptionsDialogForm::SubscribeControlsEvents() {
  FSubscribed = true;
}

void TdxRichEditTableOptionsDialogForm::UnsubscribeControlsEvents() {
  FSubscribed = false;
}

void TdxRichEditTableOptionsDialogForm::UpdateFormCore() {
  auto* controller = static_cast<TdxTableOptionsFormController*>(Controller());
  SetEditValue(edtTopMargin, controller->TopMargin);
  SetEditValue(edtBottomMargin, controller->BottomMargin);
  SetEditValue(edtLeftMargin, controller->LeftMargin);
  SetEditValue(edtRightMargin, controller->RightMargin);
  SetEditValue(edtSpacingBetweenCells, controller->CellSpacing);
  const bool allow = controller->AllowCellSpacing.value_or(false);
  cbAllowCellSpacing->setChecked(allow);
  edtSpacingBetweenCells->setEnabled(allow);
  cbResizeToFitContent->setChecked(controller->ResizeToFitContent.value_or(false));
}

void TdxRichEditTableOptionsDialogForm::AllowSpacingClicked() {
  auto* controller = static_cast<TdxTableOptionsFormController*>(Controller());
  const bool checked = cbAllowCellSpacing->isChecked();
  // A first spacing of 20 model units to start from.
  if (checked && GetEditValue(edtSpacingBetweenCells, true).value_or(-1) == 0) {
    SetEditValue(edtSpacingBetweenCells, 20);
    ReadMarginEdit(edtSpacingBetweenCells, controller->CellSpacing);
  }
  controller->AllowCellSpacing = checked;
  edtSpacingBetweenCells->setEnabled(checked);
}

TdxRichEditTableCellOptionsDialogForm::TdxRichEditTableCellOptionsDialogForm(QWidget* AOwner)
    : TdxRichEditCustomTableOptionsDialogForm(AOwner) {
  cbSameAsWholeTable = new QCheckBox(this);
  cbSameAsWholeTable->setObjectName(QStringLiteral("cbSameAsWholeTable"));
  FLayout->insertWidget(1, cbSameAsWholeTable);
  lblOptions = AddSeparator(this, FLayout, "lblOptions");
  cbWrapText = new TdxTriStateCheckBox(this);
  cbWrapText->setObjectName(QStringLiteral("cbWrapText"));
  cbFitText = new TdxTriStateCheckBox(this);
  cbFitText->setObjectName(QStringLiteral("cbFitText"));
  FLayout->addWidget(cbWrapText);
  FLayout->addWidget(cbFitText);
  AddOkCancelButtons(AddButtonRow(FLayout));
  auto controller = [this] {
    return static_cast<TdxTableCellOptionsFormController*>(Controller());
  };
  const std::pair<TdxMeasurementUnitEdit*,
                  std::optional<int32_t> TdxTableCellOptionsFormController::*>
      edits[] = {{edtTopMargin, &TdxTableCellOptionsFormController::TopMargin},
                 {edtBottomMargin, &TdxTableCellOptionsFormController::BottomMargin},
                 {edtLeftMargin, &TdxTableCellOptionsFormController::LeftMargin},
                 {edtRightMargin, &TdxTableCellOptionsFormController::RightMargin}};
  for (const auto& entry : edits)
    entry.first->OnChange = [this, controller, edit = entry.first, field = entry.second] {
      if (FSubscribed)
        ReadMarginEdit(edit, controller()->*field);
    };
  connect(cbSameAsWholeTable, &QCheckBox::toggled, this, [this, controller](bool AChecked) {
    if (!FSubscribed)
      return;
    controller()->CellMarginsSameAsTable = AChecked;
    SetMarginEditsEnabled(!AChecked);
  });
  cbWrapText->OnChange = [this, controller] {
    if (FSubscribed)
      controller()->NoWrap = Negated(cbWrapText->Value());
  };
  cbFitText->OnChange = [this, controller] {
    if (FSubscribed)
      controller()->FitText = cbFitText->Value();
  };
}

std::unique_ptr<TdxFormController>
TdxRichEditTableCellOptionsDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  auto* parameters = static_cast<TdxTableCellOptionsFormControllerParameters*>(AParameters);
  return std::make_unique<TdxTableCellOptionsFormController>(parameters->Control(),
                                                             parameters->SelectedCells());
}

void TdxRichEditTableCellOptionsDialogForm::ApplyLocalization() {
  TdxRichEditCustomTableOptionsDialogForm::ApplyLocalization();
  SetFormCaption(sdxRichEditTableCellOptionsDialogForm);
  SetCaption(FMarginsLabel, sdxRichEditTableCellOptionsDialogMargins);
  SetCaption(cbSameAsWholeTable, sdxRichEditTableCellOptionsDialogSameAsWholeTable);
  SetCaption(lblOptions, sdxRichEditTableCellOptionsDialogOptions);
  SetCaption(cbWrapText, sdxRichEditTableCellOptionsDialogWrapText);
  SetCaption(cbFitText, sdxRichEditTableCellOptionsDialogFitText);
}

void TdxRichEditTableCellOptionsDialogForm::SubscribeControlsEvents() {
  FSubscribed = true;
}

void TdxRichEditTableCellOptionsDialogForm::UnsubscribeControlsEvents() {
  FSubscribed = false;
}

void TdxRichEditTableCellOptionsDialogForm::UpdateFormCore() {
  auto* controller = static_cast<TdxTableCellOptionsFormController*>(Controller());
  SetEditValue(edtTopMargin, controller->TopMargin);
  SetEditValue(edtBottomMargin, controller->BottomMargin);
  SetEditValue(edtLeftMargin, controller->LeftMargin);
  SetEditValue(edtRightMargin, controller->RightMargin);
  cbSameAsWholeTable->setChecked(controller->CellMarginsSameAsTable);
  SetMarginEditsEnabled(!controller->CellMarginsSameAsTable);
  cbWrapText->SetValue(Negated(controller->NoWrap));
  cbFitText->SetValue(controller->FitText);
}

TModalResult ShowTableCellOptionsForm(IdxRichEditControl* AControl,
                                      const TdxTableCellList& ASelectedCells, QWidget* AOwner) {
  TdxTableCellOptionsFormControllerParameters parameters(AControl, ASelectedCells);
  TdxRichEditTableCellOptionsDialogForm form(AOwner);
  form.Initialize(&parameters);
  return form.ShowModal();
}

// ---- Registration -------------------------------------------------------------

namespace {

template <class TForm>
void RegisterForm(TdxRichEditDialog ADialog) {
  RegisterDialogForm(ADialog, [](QWidget* AOwner) { return std::make_unique<TForm>(AOwner); });
}

const TdxRichEditDialog TableDialogs[] = {
    TdxRichEditDialog::InsertTable,      TdxRichEditDialog::InsertTableCells,
    TdxRichEditDialog::DeleteTableCells, TdxRichEditDialog::SplitTableCells,
    TdxRichEditDialog::TableOptions,     TdxRichEditDialog::TableProperties,
    TdxRichEditDialog::TableStyle};

} // namespace

void RegisterTableDialogForms() {
  RegisterForm<TdxRichEditInsertTableForm>(TdxRichEditDialog::InsertTable);
  RegisterForm<TdxRichEditInsertTableCellsDialogForm>(TdxRichEditDialog::InsertTableCells);
  RegisterForm<TdxRichEditDeleteTableCellsDialogForm>(TdxRichEditDialog::DeleteTableCells);
  RegisterForm<TdxRichEditSplitTableCellsDialogForm>(TdxRichEditDialog::SplitTableCells);
  RegisterForm<TdxRichEditTableOptionsDialogForm>(TdxRichEditDialog::TableOptions);
  RegisterForm<TdxRichEditTablePropertiesDialogForm>(TdxRichEditDialog::TableProperties);
  RegisterForm<TdxRichEditTableStyleDialogForm>(TdxRichEditDialog::TableStyle);
}

void UnregisterTableDialogForms() {
  for (TdxRichEditDialog dialog : TableDialogs)
    UnregisterDialogForm(dialog);
}

} // namespace zendrel
