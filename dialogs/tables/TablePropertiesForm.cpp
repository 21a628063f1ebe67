/*
 * Shows the table properties dialog as four tabs (table, row, column, cell) and keeps a controller
 * in step with what the user enters. The constructor builds the widgets without captions,
 * ApplyLocalization supplies the texts, and InitializeForm creates the size helpers that the load
 * methods depend on. The load methods copy controller values into the widgets, and the change
 * handlers copy edits back to the controller, not to the document. Both directions share
 * FSubscribed: while it is false the handlers ignore changes, so loading is not mistaken for
 * editing. The column and cell pages also act on each other, because they share one width unit.
 */
#include "dialogs/tables/TablePropertiesForm.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/tables/BorderShadingForm.h"
#include "dialogs/tables/TableDialogForms.h"
#include "dialogs/tables/TableDialogWidgets.h"
#include "dialogs/tables/TablePropertiesController.h"
#include "dialogs/tables/TableSizeHelpers.h"
#include "engine/base/TextDirection.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableProperties.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

// A bold label that serves as the heading of a group on a page. It has no text until
// ApplyLocalization runs.
QLabel* Separator(QWidget* AParent, const char* AName) {
  QLabel* label = Named(new QLabel(AParent), AName);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

// Checks the button at AIndex of an exclusive set, or none for -1.
void CheckOne(std::initializer_list<QRadioButton*> AButtons, int AIndex) {
  // Qt does not let the checked button of an auto-exclusive set be unchecked, so exclusivity is
  // lifted around each change. With it lifted, checking one button no longer unchecks the others,
  // which is why the loop sets every button itself. For AIndex 1 the three buttons get false,
  // true, false; for -1 no position matches and all end up unchecked.
  int i = 0;
  for (QRadioButton* button : AButtons) {
    button->setAutoExclusive(false);
    button->setChecked(i++ == AIndex);
    button->setAutoExclusive(true);
  }
}

// The size row of a page: check box, edit, "Measure in:" and its combo.
void AddSizeRow(QGridLayout* AGrid, int ARow, QWidget* ACheck, QWidget* AEdit, QLabel* ALabel,
                QWidget* ACombo) {
  // The buddy link lets a mnemonic in the label's caption move the focus to the combo. The row
  // fills grid columns 0 to 3, so the headings on these pages span four columns.
  ALabel->setBuddy(ACombo);
  AGrid->addWidget(ACheck, ARow, 0);
  AGrid->addWidget(AEdit, ARow, 1);
  AGrid->addWidget(ALabel, ARow, 2);
  AGrid->addWidget(ACombo, ARow, 3);
}

} // namespace

// The pages are created without a parent and get one from addTab; their controls are children of
// the page, so Qt deletes them all with the form and the raw pointers need no cleanup.
TdxRichEditTablePropertiesDialogForm::TdxRichEditTablePropertiesDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  auto* layout = new QVBoxLayout(this);
  FPages = Named(new QTabWidget(this), "tcMain");
  layout->addWidget(FPages);
  // Table.
  FTablePage = Named(new QWidget, "lcgTable");
  auto* table = new QGridLayout(FTablePage);
  lblTableSize = Separator(FTablePage, "lblTableSize");
  cbTablePreferredWidth = Named(new QCheckBox(FTablePage), "cbTablePreferredWidth");
  seTablePreferredWidth = Named(new TdxMeasurementUnitEdit(FTablePage), "seTablePreferredWidth");
  lciTableWidthType = Named(new QLabel(FTablePage), "lciTableWidthType");
  cmbTableWidthType = Named(new TdxValueComboBox(FTablePage), "cmbTableWidthType");
  lblTableAlignment = Separator(FTablePage, "lblTableAlignment");
  rgTableAlignmentLeft = Named(new QRadioButton(FTablePage), "rgTableAlignmentLeft");
  rgTableAlignmentCenter = Named(new QRadioButton(FTablePage), "rgTableAlignmentCenter");
  rgTableAlignmentRight = Named(new QRadioButton(FTablePage), "rgTableAlignmentRight");
  lciIndentFromLeft = Named(new QLabel(FTablePage), "lciIndentFromLeft");
  seIndentFromLeft = Named(new TdxMeasurementUnitEdit(FTablePage), "seIndentFromLeft");
  lciIndentFromLeft->setBuddy(seIndentFromLeft);
  btnBorder = Named(new QPushButton(FTablePage), "btnBorder");
  btnTableOptions = Named(new QPushButton(FTablePage), "btnTableOptions");
  table->addWidget(lblTableSize, 0, 0, 1, 4);
  AddSizeRow(table, 1, cbTablePreferredWidth, seTablePreferredWidth, lciTableWidthType,
             cmbTableWidthType);
  table->addWidget(lblTableAlignment, 2, 0, 1, 4);
  table->addWidget(rgTableAlignmentLeft, 3, 0);
  table->addWidget(rgTableAlignmentCenter, 3, 1);
  table->addWidget(rgTableAlignmentRight, 3, 2);
  table->addWidget(lciIndentFromLeft, 4, 0);
  table->addWidget(seIndentFromLeft, 4, 1);
  table->addWidget(btnBorder, 5, 2);
  table->addWidget(btnTableOptions, 5, 3);
  // The tabs have to be added in the order table, row, column, cell, since ApplyLocalization finds
  // them by the indexes 0 to 3.
  FPages->addTab(FTablePage, QString());
  // Row.
  FRowPage = Named(new QWidget, "lcgRow");
  auto* row = new QGridLayout(FRowPage);
  lcilRowNumber = Named(new QLabel(FRowPage), "lcilRowNumber");
  lblRowSize = Separator(FRowPage, "lblRowSize");
  cbSpecifyHeight = Named(new QCheckBox(FRowPage), "cbSpecifyHeight");
  seHeight = Named(new TdxMeasurementUnitEdit(FRowPage), "seHeight");
  lciRowHeightType = Named(new QLabel(FRowPage), "lciRowHeightType");
  cmbRowHeightType = Named(new TdxValueComboBox(FRowPage), "cmbRowHeightType");
  lblRowOptions = Separator(FRowPage, "lblRowOptions");
  cbCantSplit = Named(new QCheckBox(FRowPage), "cbCantSplit");
  cbHeader = Named(new QCheckBox(FRowPage), "cbHeader");
  row->addWidget(lcilRowNumber, 0, 0, 1, 4);
  row->addWidget(lblRowSize, 1, 0, 1, 4);
  AddSizeRow(row, 2, cbSpecifyHeight, seHeight, lciRowHeightType, cmbRowHeightType);
  row->addWidget(lblRowOptions, 3, 0, 1, 4);
  row->addWidget(cbCantSplit, 4, 0, 1, 4);
  row->addWidget(cbHeader, 5, 0, 1, 4);
  // The empty row below the controls takes all surplus height, which keeps the controls together
  // at the top of the page.
  row->setRowStretch(6, 1);
  // The row options are shown, never edited: they stay hidden.
  for (QWidget* hidden : std::initializer_list<QWidget*>{lblRowOptions, cbCantSplit, cbHeader})
    hidden->setVisible(false);
  FPages->addTab(FRowPage, QString());
  // Column.
  FColumnPage = Named(new QWidget, "lcgColumn");
  auto* column = new QGridLayout(FColumnPage);
  lciColumnNumber = Named(new QLabel(FColumnPage), "lciColumnNumber");
  lblColumnSize = Separator(FColumnPage, "lblColumnSize");
  cbColumnPreferredWidth = Named(new QCheckBox(FColumnPage), "cbColumnPreferredWidth");
  seColumnPreferredWidth = Named(new TdxMeasurementUnitEdit(FColumnPage), "seColumnPreferredWidth");
  lciColumnWidthType = Named(new QLabel(FColumnPage), "lciColumnWidthType");
  cmbColumnWidthType = Named(new TdxValueComboBox(FColumnPage), "cmbColumnWidthType");
  column->addWidget(lciColumnNumber, 0, 0, 1, 4);
  column->addWidget(lblColumnSize, 1, 0, 1, 4);
  AddSizeRow(column, 2, cbColumnPreferredWidth, seColumnPreferredWidth, lciColumnWidthType,
             cmbColumnWidthType);
  column->setRowStretch(3, 1);
  FPages->addTab(FColumnPage, QString());
  // Cell.
  FCellPage = Named(new QWidget, "lcgCell");
  auto* cell = new QGridLayout(FCellPage);
  lblCellSize = Separator(FCellPage, "lblCellSize");
  cbCellPreferredWidth = Named(new QCheckBox(FCellPage), "cbCellPreferredWidth");
  seCellPreferredWidth = Named(new TdxMeasurementUnitEdit(FCellPage), "seCellPreferredWidth");
  lciCellWidthType = Named(new QLabel(FCellPage), "lciCellWidthType");
  cmbCellWidthType = Named(new TdxValueComboBox(FCellPage), "cmbCellWidthType");
  lblCellVerticalAlignment = Separator(FCellPage, "lblCellVerticalAlignment");
  rbCellVerticalAlignmentTop = Named(new QRadioButton(FCellPage), "rbCellVerticalAlignmentTop");
  rbCellVerticalAlignmentCenter =
      Named(new QRadioButton(FCellPage), "rbCellVerticalAlignmentCenter");
  rbCellVerticalAlignmentBottom =
      Named(new QRadioButton(FCellPage), "rbCellVerticalAlignmentBottom");
  btnCellOptions = Named(new QPushButton(FCellPage), "btnCellOptions");
  cell->addWidget(lblCellSize, 0, 0, 1, 4);
  AddSizeRow(cell, 1, cbCellPreferredWidth, seCellPreferredWidth, lciCellWidthType,
             cmbCellWidthType);
  cell->addWidget(lblCellVerticalAlignment, 2, 0, 1, 4);
  cell->addWidget(rbCellVerticalAlignmentTop, 3, 0);
  cell->addWidget(rbCellVerticalAlignmentCenter, 3, 1);
  cell->addWidget(rbCellVerticalAlignmentBottom, 3, 2);
  cell->addWidget(btnCellOptions, 4, 3);
  FPages->addTab(FCellPage, QString());
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  AddOkCancelButtons(buttons);

  // The handlers use clicked rather than toggled: clicked comes from a user's click and not from
  // setChecked, so CheckOne can move the mark without starting them.
  for (QRadioButton* button : {rgTableAlignmentLeft, rgTableAlignmentCenter, rgTableAlignmentRight})
    connect(button, &QRadioButton::clicked, this, [this] {
      if (FSubscribed)
        AlignmentClicked();
    });
  for (QRadioButton* button :
       {rbCellVerticalAlignmentTop, rbCellVerticalAlignmentCenter, rbCellVerticalAlignmentBottom})
    connect(button, &QRadioButton::clicked, this, [this] {
      // The value is read back from the whole group, not from the clicked button, so one handler
      // serves all three.
      if (FSubscribed)
        TableController()->CellVerticalAlignment = CellVerticalAlignment();
    });
  seIndentFromLeft->OnChange = [this] {
    if (!FSubscribed)
      return;
    // An edit that yields no value leaves the last good TableIndent in the controller instead of
    // replacing it with zero.
    if (std::optional<int32_t> value = GetEditValue(seIndentFromLeft, true))
      TableController()->TableIndent = *value;
  };
  connect(btnBorder, &QPushButton::clicked, this, [this] { BorderClicked(); });
  connect(btnTableOptions, &QPushButton::clicked, this, [this] { TableOptionsClicked(); });
  connect(btnCellOptions, &QPushButton::clicked, this, [this] { CellOptionsClicked(); });
}

// Defined here, where the helper types are complete, because deleting the helpers needs their full
// definitions.
TdxRichEditTablePropertiesDialogForm::~TdxRichEditTablePropertiesDialogForm() = default;

// The cast is unchecked. It holds because CreateController makes this controller type; an override
// that returned another type would break every load method and handler.
TdxTablePropertiesFormController* TdxRichEditTablePropertiesDialogForm::TableController() const {
  return static_cast<TdxTablePropertiesFormController*>(Controller());
}

// AParameters must really be a TdxTablePropertiesFormControllerParameters, as the downcast does
// not test it. The caller owns the returned controller.
std::unique_ptr<TdxFormController>
TdxRichEditTablePropertiesDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  return std::make_unique<TdxTablePropertiesFormController>(
      static_cast<TdxTablePropertiesFormControllerParameters*>(AParameters));
}

void TdxRichEditTablePropertiesDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditTablePropertiesDialogForm);
  // The numbers are tab positions, so moving or inserting a page in the constructor means changing
  // them here too.
  FPages->setTabText(0, ToQString(GetResString(sdxRichEditTablePropertiesDialogTable)));
  FPages->setTabText(1, ToQString(GetResString(sdxRichEditTablePropertiesDialogRow)));
  FPages->setTabText(2, ToQString(GetResString(sdxRichEditTablePropertiesDialogColumn)));
  FPages->setTabText(3, ToQString(GetResString(sdxRichEditTablePropertiesDialogCell)));
  for (QLabel* size : {lblTableSize, lblRowSize, lblColumnSize, lblCellSize})
    SetCaption(size, sdxRichEditTablePropertiesDialogSize);
  for (QCheckBox* width : {cbTablePreferredWidth, cbColumnPreferredWidth, cbCellPreferredWidth})
    SetCaption(width, sdxRichEditTablePropertiesDialogPreferredWidth);
  for (QLabel* type : {lciTableWidthType, lciColumnWidthType, lciCellWidthType})
    SetCaption(type, sdxRichEditTablePropertiesDialogWidthType);
  SetCaption(lblTableAlignment, sdxRichEditTablePropertiesDialogTableAlignment);
  SetCaption(rgTableAlignmentLeft, sdxRichEditTablePropertiesDialogTableAlignmentLeft);
  SetCaption(rgTableAlignmentCenter, sdxRichEditTablePropertiesDialogTableAlignmentCenter);
  SetCaption(rgTableAlignmentRight, sdxRichEditTablePropertiesDialogTableAlignmentRight);
  SetCaption(lciIndentFromLeft, sdxRichEditTablePropertiesDialogIndentFromLeft);
  SetCaption(btnBorder, sdxRichEditTablePropertiesDialogButtonBorder);
  SetCaption(btnTableOptions, sdxRichEditTablePropertiesDialogButtonTableOptions);
  SetCaption(lcilRowNumber, sdxRichEditTablePropertiesDialogRowNumber);
  SetCaption(cbSpecifyHeight, sdxRichEditTablePropertiesDialogSpecifyHeight);
  SetCaption(lciRowHeightType, sdxRichEditTablePropertiesDialogRowHeightType);
  SetCaption(lblRowOptions, sdxRichEditTablePropertiesDialogRowOptions);
  SetCaption(cbCantSplit, sdxRichEditTablePropertiesDialogCantSplit);
  SetCaption(cbHeader, sdxRichEditTablePropertiesDialogHeader);
  SetCaption(lciColumnNumber, sdxRichEditTablePropertiesDialogColumnNumber);
  SetCaption(lblCellVerticalAlignment, sdxRichEditTablePropertiesDialogCellVerticalAlignment);
  SetCaption(rbCellVerticalAlignmentTop, sdxRichEditTablePropertiesDialogCellVerticalAlignmentTop);
  SetCaption(rbCellVerticalAlignmentCenter,
             sdxRichEditTablePropertiesDialogCellVerticalAlignmentCenter);
  SetCaption(rbCellVerticalAlignmentBottom,
             sdxRichEditTablePropertiesDialogCellVerticalAlignmentBottom);
  SetCaption(btnCellOptions, sdxRichEditTablePropertiesDialogButtonCellOptions);
}

// Builds the helper that ties together the check box, edit and combo of one size row. The helper
// reaches the edit through callbacks into the form, which capture this and so must not outlive it.
// Width and height rows share this code; AMaxPercent matters for widths only.
template <class THelper>
std::unique_ptr<THelper>
TdxRichEditTablePropertiesDialogForm::CreateHelper(QCheckBox* ACheck, TdxMeasurementUnitEdit* AEdit,
                                                   TdxValueComboBox* ACombo, int32_t AMaxPercent) {
  auto helper = std::make_unique<THelper>(this, ACheck, AEdit, ACombo);
  helper->OnSetValueToEditor = [this](TdxMeasurementUnitEdit* AEditor,
                                      std::optional<int32_t> AValue) {
    SetEditValue(AEditor, AValue);
  };
  helper->OnGetValueFromEditor = [this](TdxMeasurementUnitEdit* AEditor, bool ACorrectRange) {
    return GetEditValue(AEditor, ACorrectRange);
  };
  helper->SetUnitType(UnitType());
  helper->SetMinValue(0);
  // A starting limit. The width pages replace it with the controller's limit each time they are
  // loaded or changed, while the row height keeps this one.
  helper->SetMaxValue(MaxLengthInTwips);
  // Heights have no percent type, so this part is compiled for the width helper alone. Width
  // conversion is left to the controller because a percentage needs the width of the page's first
  // text column, which the helper is not given.
  if constexpr (std::is_same_v<THelper, TdxTableSizeHelper>) {
    helper->SetMaxPercentValue(AMaxPercent);
    helper->CalculateValue = [this](std::optional<int32_t> AWidth,
                                    std::optional<TdxWidthUnitType> AType) {
      return TableController()->CalculateValue(AWidth, AType);
    };
  }
  // Comes last, after the unit type, the limits and the callbacks have been set, so that the
  // refresh works with the finished setup.
  helper->RefreshMeasurementUnit();
  return helper;
}

// Must run before UpdateFormCore, which dereferences the four helpers. The indent edit has no
// helper and is registered directly; its range reaches below zero, so a table can be moved to the
// left as well, and both limits are converted from model units to the unit shown.
void TdxRichEditTablePropertiesDialogForm::InitializeForm() {
  AddMeasurementUnitEdit(
      seIndentFromLeft, DocumentUnitToMeasurementType(UnitType()),
      CreateMeasurementHelper(0.1, 2, ModelUnitsToUIUnit(-21600), ModelUnitsToUIUnit(21600)));
  // A table may be given up to 600 percent, a column or a cell up to 100. The 0 passed for the row
  // height is not used.
  FTableSizeControl = CreateHelper<TdxTableSizeHelper>(cbTablePreferredWidth, seTablePreferredWidth,
                                                       cmbTableWidthType, 600);
  FRowHeightControl =
      CreateHelper<TdxTableRowHeightHelper>(cbSpecifyHeight, seHeight, cmbRowHeightType, 0);
  FColumnSizeControl = CreateHelper<TdxTableSizeHelper>(
      cbColumnPreferredWidth, seColumnPreferredWidth, cmbColumnWidthType, 100);
  FCellSizeControl = CreateHelper<TdxTableSizeHelper>(cbCellPreferredWidth, seCellPreferredWidth,
                                                      cmbCellWidthType, 100);
  // The handlers are attached only after all four helpers exist: ColumnSizeChanged reads the cell
  // helper and CellSizeChanged the column helper. This also keeps the setup in CreateHelper from
  // reaching the controller.
  FTableSizeControl->OnControlChanged = [this](auto*) {
    if (FSubscribed)
      TableSizeChanged();
  };
  FRowHeightControl->OnControlChanged = [this](auto*) {
    if (FSubscribed)
      RowHeightChanged();
  };
  FColumnSizeControl->OnControlChanged = [this](auto*) {
    if (FSubscribed)
      ColumnSizeChanged();
  };
  FCellSizeControl->OnControlChanged = [this](auto*) {
    if (FSubscribed)
      CellSizeChanged();
  };
}

// Connections are not made or removed here; the handlers stay attached and test the flag. Code
// that fills widgets from the controller should run with the flag off, or a partly loaded page
// could be written back.
void TdxRichEditTablePropertiesDialogForm::SubscribeControlsEvents() {
  FSubscribed = true;
}

void TdxRichEditTablePropertiesDialogForm::UnsubscribeControlsEvents() {
  FSubscribed = false;
}

// The load methods only read the controller, so they do not depend on each other's order.
// LoadColumnPage and LoadCellPage are also called alone when one of the two pages changes the
// other's unit.
void TdxRichEditTablePropertiesDialogForm::UpdateFormCore() {
  LoadTablePage();
  LoadRowPage();
  LoadColumnPage();
  LoadCellPage();
}

void TdxRichEditTablePropertiesDialogForm::LoadTablePage() {
  TdxTablePropertiesFormController* controller = TableController();
  TdxTableSizeHelper& helper = *FTableSizeControl;
  // Width, type and limit belong together, since the same number means something else in percent
  // than in model units. They are therefore set as one update of the helper.
  helper.BeginUpdate();
  helper.SetUseDefaultValue(controller->UseDefaultTableWidth);
  helper.SetWidth(controller->TableWidth);
  helper.SetWidthType(controller->TableWidthUnitType);
  helper.SetMaxValue(controller->GetTableWidthMaxValueConsiderWidthUnitType());
  helper.EndUpdate();
  // The indent applies to left alignment only. An undetermined alignment does not compare equal to
  // Left, so the edit is disabled for it as well.
  seIndentFromLeft->setEnabled(controller->TableAlignment == TdxRichEditTableRowAlignment::Left);
  SetEditValue(seIndentFromLeft, controller->TableIndent);
  SetTableAlignment(controller->TableAlignment);
}

void TdxRichEditTablePropertiesDialogForm::LoadRowPage() {
  TdxTablePropertiesFormController* controller = TableController();
  TdxTableRowHeightHelper& helper = *FRowHeightControl;
  helper.BeginUpdate();
  helper.SetUseDefaultValue(controller->UseDefaultRowHeight);
  helper.SetHeight(controller->RowHeight);
  helper.SetValueType(controller->RowHeightType);
  helper.EndUpdate();
  // Nothing stands for rows that differ and shows as the partial state. For a determined value the
  // third state is switched off, leaving just checked and unchecked.
  const auto show = [](QCheckBox* ABox, std::optional<bool> AValue) {
    ABox->setTristate(!AValue);
    ABox->setCheckState(!AValue ? Qt::PartiallyChecked : *AValue ? Qt::Checked : Qt::Unchecked);
  };
  // The box shows the opposite of RowCantSplit: true gives an unchecked box, false a checked one.
  // Undetermined has no opposite and is passed on as it is.
  const std::optional<bool> cantSplit = controller->RowCantSplit;
  show(cbCantSplit, cantSplit ? std::optional<bool>(!*cantSplit) : std::nullopt);
  show(cbHeader, controller->RowHeader);
  // The header option is enabled only when the controller reports that the selection takes in the
  // table's first row.
  cbHeader->setEnabled(controller->IsSelectedFirstRowInTable());
}

void TdxRichEditTablePropertiesDialogForm::LoadColumnPage() {
  TdxTablePropertiesFormController* controller = TableController();
  TdxTableSizeHelper& helper = *FColumnSizeControl;
  helper.BeginUpdate();
  helper.SetUseDefaultValue(controller->UseDefaultColumnWidth);
  helper.SetWidth(controller->ColumnWidth);
  helper.SetWidthType(controller->ColumnWidthUnitType);
  // The limit comes from the controller's present column unit, so a caller that changes the unit
  // must store it before loading the page.
  helper.SetMaxValue(controller->GetColumnWidthMaxValueConsiderWidthUnitType());
  helper.EndUpdate();
}

void TdxRichEditTablePropertiesDialogForm::LoadCellPage() {
  TdxTablePropertiesFormController* controller = TableController();
  TdxTableSizeHelper& helper = *FCellSizeControl;
  helper.BeginUpdate();
  helper.SetUseDefaultValue(controller->UseDefaultCellWidth);
  helper.SetWidth(controller->CellWidth);
  helper.SetWidthType(controller->CellWidthUnitType);
  helper.SetMaxValue(controller->GetCellWidthMaxValueConsiderWidthUnitType());
  helper.EndUpdate();
  // The alignment buttons are not part of the size helper, so they are set outside its update.
  SetCellVerticalAlignment(controller->CellVerticalAlignment);
}

void TdxRichEditTablePropertiesDialogForm::TableSizeChanged() {
  TdxTablePropertiesFormController* controller = TableController();
  TdxTableSizeHelper& helper = *FTableSizeControl;
  // There is only one table, so its flag is a plain bool and an undetermined check box counts as
  // false. Rows, columns and cells keep the undetermined state instead.
  controller->UseDefaultTableWidth = helper.UseDefaultValue().value_or(false);
  // An empty width or type keeps the controller's previous value, so clearing the edit for a
  // moment loses nothing.
  if (helper.Width())
    controller->TableWidth = *helper.Width();
  if (helper.WidthType())
    controller->TableWidthUnitType = *helper.WidthType();
  // Asked for after the new type is stored: the method takes no arguments and can only judge by
  // the controller's own fields.
  helper.SetMaxValue(controller->GetTableWidthMaxValueConsiderWidthUnitType());
}

void TdxRichEditTablePropertiesDialogForm::RowHeightChanged() {
  TdxTablePropertiesFormController* controller = TableController();
  TdxTableRowHeightHelper& helper = *FRowHeightControl;
  // Stays undetermined as long as the check box does, so rows of different heights are not forced
  // to one setting.
  controller->UseDefaultRowHeight = helper.UseDefaultValue();
  if (helper.Height())
    controller->RowHeight = *helper.Height();
  // Unlike the height, a missing type does not keep the old value but falls back to Minimum.
  controller->RowHeightType = helper.ValueType().value_or(TdxHeightUnitType::Minimum);
}

// Stores the column edit and then, if the cell page still shows another unit, converts the cell
// width and reloads that page. Only the unit is shared; each page keeps its own width and its own
// default flag.
void TdxRichEditTablePropertiesDialogForm::ColumnSizeChanged() {
  TdxTablePropertiesFormController* controller = TableController();
  TdxTableSizeHelper& helper = *FColumnSizeControl;
  controller->UseDefaultColumnWidth = helper.UseDefaultValue();
  if (helper.Width())
    controller->ColumnWidth = *helper.Width();
  if (helper.WidthType())
    controller->ColumnWidthUnitType = *helper.WidthType();
  helper.SetMaxValue(controller->GetColumnWidthMaxValueConsiderWidthUnitType());
  // Equal units end the work here, which is the usual case when just the number changes.
  // CalculateValue is given the width and the target type but not the source type, so converting a
  // width already in the target type would spoil it.
  if (FCellSizeControl->WidthType() == helper.WidthType())
    return;
  // The cell page measures in the column page's unit.
  controller->CellWidthUnitType = controller->ColumnWidthUnitType;
  // With a first text column of 9360 units, a cell width of 2340 becomes 25 when the unit changes
  // to percent.
  controller->CellWidth =
      controller->CalculateValue(controller->CellWidth, controller->CellWidthUnitType).value_or(0);
  // Without this, loading the cell page could call CellSizeChanged, which might in turn reload the
  // column page in the middle of this change. Restoring to true is right because the handler is
  // entered only while the flag is true, and the scope object does so on every exit.
  FSubscribed = false;
  ScopeClose resubscribe([this] { FSubscribed = true; });
  LoadCellPage();
}

// The mirror image of ColumnSizeChanged: the cell page leads and the column page follows.
void TdxRichEditTablePropertiesDialogForm::CellSizeChanged() {
  TdxTablePropertiesFormController* controller = TableController();
  TdxTableSizeHelper& helper = *FCellSizeControl;
  controller->UseDefaultCellWidth = helper.UseDefaultValue();
  if (helper.Width())
    controller->CellWidth = *helper.Width();
  if (helper.WidthType())
    controller->CellWidthUnitType = *helper.WidthType();
  helper.SetMaxValue(controller->GetCellWidthMaxValueConsiderWidthUnitType());
  if (FColumnSizeControl->WidthType() == helper.WidthType())
    return;
  controller->ColumnWidthUnitType = controller->CellWidthUnitType;
  // The conversion also works from percent to model units: with a first text column of 9360 units,
  // a column width of 50 percent becomes 4680.
  controller->ColumnWidth =
      controller->CalculateValue(controller->ColumnWidth, controller->ColumnWidthUnitType)
          .value_or(0);
  FSubscribed = false;
  ScopeClose resubscribe([this] { FSubscribed = true; });
  LoadColumnPage();
}

// Only the edit is disabled for other alignments; TableIndent keeps its value, so going from Left
// to Center and back shows the same indent.
void TdxRichEditTablePropertiesDialogForm::AlignmentClicked() {
  TableController()->TableAlignment = TableAlignment();
  seIndentFromLeft->setEnabled(TableAlignment() == TdxRichEditTableRowAlignment::Left);
}

// Returns nothing while no button is checked, which is how an undetermined alignment is shown.
// Once the user has clicked a button one stays checked, so the result is then determined until the
// page is loaded again.
std::optional<TdxRichEditTableRowAlignment>
TdxRichEditTablePropertiesDialogForm::TableAlignment() const {
  if (rgTableAlignmentCenter->isChecked())
    return TdxRichEditTableRowAlignment::Center;
  if (rgTableAlignmentLeft->isChecked())
    return TdxRichEditTableRowAlignment::Left;
  if (rgTableAlignmentRight->isChecked())
    return TdxRichEditTableRowAlignment::Right;
  return std::nullopt;
}

// The indexes passed to CheckOne are positions in this list, so the list and the branches must be
// changed together. A value other than these three matches no branch and leaves the buttons as
// they are.
void TdxRichEditTablePropertiesDialogForm::SetTableAlignment(
    std::optional<TdxRichEditTableRowAlignment> AValue) {
  const auto buttons = {rgTableAlignmentLeft, rgTableAlignmentCenter, rgTableAlignmentRight};
  if (!AValue)
    CheckOne(buttons, -1);
  else if (*AValue == TdxRichEditTableRowAlignment::Left)
    CheckOne(buttons, 0);
  else if (*AValue == TdxRichEditTableRowAlignment::Center)
    CheckOne(buttons, 1);
  else if (*AValue == TdxRichEditTableRowAlignment::Right)
    CheckOne(buttons, 2);
}

// Nothing means that the selected cells differ and the user has not chosen yet.
std::optional<TdxVerticalAlignment>
TdxRichEditTablePropertiesDialogForm::CellVerticalAlignment() const {
  if (rbCellVerticalAlignmentTop->isChecked())
    return TdxVerticalAlignment::Top;
  if (rbCellVerticalAlignmentCenter->isChecked())
    return TdxVerticalAlignment::Center;
  if (rbCellVerticalAlignmentBottom->isChecked())
    return TdxVerticalAlignment::Bottom;
  return std::nullopt;
}

void TdxRichEditTablePropertiesDialogForm::SetCellVerticalAlignment(
    std::optional<TdxVerticalAlignment> AValue) {
  // As in SetTableAlignment, the order of this list decides what the indexes 0 to 2 mean.
  const auto buttons = {rbCellVerticalAlignmentTop, rbCellVerticalAlignmentCenter,
                        rbCellVerticalAlignmentBottom};
  if (!AValue)
    CheckOne(buttons, -1);
  else if (*AValue == TdxVerticalAlignment::Top)
    CheckOne(buttons, 0);
  else if (*AValue == TdxVerticalAlignment::Center)
    CheckOne(buttons, 1);
  else if (*AValue == TdxVerticalAlignment::Bottom)
    CheckOne(buttons, 2);
}

// The sub-dialogs write on their own OK: what they wrote stays also when
// this dialog is cancelled.
void TdxRichEditTablePropertiesDialogForm::TableOptionsClicked() {
  // Without a control there is nothing to show the dialog, and the click has no effect.
  if (IdxRichEditControl* control = Control())
    control->ShowTableOptionsForm(TableController()->Table(), nullptr);
}

// A bare caret edits the borders of the whole table; the caret comes back.
void TdxRichEditTablePropertiesDialogForm::BorderClicked() {
  TdxTable* table = TableController()->Table();
  auto* model = static_cast<TdxDocumentModel*>(table->DocumentModel());
  TdxSelection* selection = model->Selection();
  // With a real selection, the cells this dialog was opened for are passed on and the selection is
  // left alone.
  if (selection->Length() != 0) {
    ShowBorderShadingForm(Control(), TableController()->SourceSelectedCells(), this);
    return;
  }
  // The length is zero here, so the start alone is enough to bring the caret back.
  const int32_t caret = selection->Start();
  model->BeginUpdate();
  // Runs on every way out, also when no dialog is shown or an exception passes. The table
  // selection is cleared before the caret is set, and EndUpdate comes last so that the temporary
  // selection begins and ends inside one model update.
  ScopeClose restore([model, selection, caret] {
    selection->ClearSelectionInTable();
    selection->SetInterval(caret, caret);
    model->EndUpdate();
  });
  // The first cell of the first row and the last cell of the last row are opposite corners, so the
  // selection between them covers the whole table.
  selection->ManuallySetTableSelectionStructureAndChangeSelection(table->FirstRow()->FirstCell(),
                                                                  table->LastRow()->LastCell());
  // Read only after the selection has changed, since the border dialog needs the cells of the new
  // one. If the selection offers another kind of structure, the cast gives null and the dialog is
  // skipped.
  if (auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(selection->SelectedCells()))
    ShowBorderShadingForm(Control(), cells, this);
}

// Passes the selected cells alone, not the wider list of cells in the selected columns that the
// controller also keeps.
void TdxRichEditTablePropertiesDialogForm::CellOptionsClicked() {
  ShowTableCellOptionsForm(Control(), TableController()->SelectedCells(), this);
}

} // namespace zendrel
