/*
 * Lets the user set up section columns on a private copy that the controller writes back in
 * ApplyChanges. Presets, the count and the equal-width box change the copy through the controller,
 * while a table row writes its column directly and has the others recalculated. After a change the
 * form is refilled from the copy, and RebuildRows matches the table to its columns. Because
 * refilling sets the same edits that report changes, handlers are gated by flags: one on the form
 * for its own controls and one on each row.
 */
#include "dialogs/sections/ColumnsSetupDialog.h"

#include <algorithm>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/sections/SectionDialogs.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/sections/ColumnsInfoUI.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

// An exact copy, the count too: sections that share a count but differ in
// their widths have the count and no columns.
void CopyColumnsInfo(TdxColumnsInfoUI& ADestination, const TdxColumnsInfoUI& ASource) {
  ADestination.CopyFrom(ASource);
  // Assigned after CopyFrom, so that the source's count is the one that stands, an empty one
  // included.
  ADestination.ColumnCount = ASource.ColumnCount;
}

} // namespace

// ---- Controller -------------------------------------------------------------

TdxColumnsSetupDialogController::TdxColumnsSetupDialogController(
    TdxColumnsSetupFormControllerParameters* AParameters)
    : TdxColumnsSetupFormController(AParameters),
      FColumnsInfo(std::make_unique<TdxColumnsInfoUI>()) {
  // Editing starts on a copy, so the source stays as it was unless ApplyChanges runs.
  CopyColumnsInfo(*FColumnsInfo, *SourceColumnsInfo());
}

TdxColumnsSetupDialogController::~TdxColumnsSetupDialogController() = default;

void TdxColumnsSetupDialogController::ChangeColumnCount(int32_t ACount) {
  FColumnsInfo->ChangeColumnCount(ACount);
}

// Turning equal widths on recalculates the columns at once; turning them off keeps the present
// widths as the starting point for editing.
void TdxColumnsSetupDialogController::SetEqualColumnWidth(bool AValue) {
  FColumnsInfo->EqualColumnWidth = AValue;
  if (AValue)
    FColumnsInfo->CalculateUniformColumnsByColumnSpacing();
}

void TdxColumnsSetupDialogController::ApplyPreset(const TdxColumnsInfoPreset& APreset) {
  APreset.ApplyTo(*FColumnsInfo);
}

// The reverse of the copy in the constructor. It has to come after ValidateForm, which puts the
// chosen apply type into the copy.
void TdxColumnsSetupDialogController::ApplyChanges() {
  CopyColumnsInfo(*SourceColumnsInfo(), *FColumnsInfo);
}

// ---- A row of the table -----------------------------------------------------

TdxColumnInfoEditHelper::TdxColumnInfoEditHelper(TdxRichEditColumnsSetupDialogForm* AOwner,
                                                 QWidget* AParent)
    : FOwner(AOwner), FEditIndex(new QLabel(AParent)),
      FEditWidth(new TdxMeasurementUnitEdit(AParent)),
      FEditSpacing(new TdxMeasurementUnitEdit(AParent)) {
  // The number label is given the height of the edits beside it, so a row looks even.
  FEditIndex->setFixedWidth(34);
  FEditIndex->setAlignment(Qt::AlignCenter);
  FEditIndex->setFrameShape(QFrame::Box);
  FEditIndex->setFixedHeight(FEditWidth->sizeHint().height());
  FEditWidth->setFixedWidth(80);
  FEditSpacing->setFixedWidth(80);
  // Ignored while the row is being filled or has no column. The value is stored before
  // OnWidthChanged runs, since the recalculation there starts from the column's new width; input
  // that yields no value changes nothing.
  FEditWidth->OnChange = [this] {
    if (!FSubscribed || !FColumnInfo)
      return;
    if (std::optional<int32_t> value = FOwner->GetEditValue(FEditWidth, true)) {
      FColumnInfo->Width = *value;
      if (OnWidthChanged)
        OnWidthChanged(this);
    }
  };
  FEditSpacing->OnChange = [this] {
    if (!FSubscribed || !FColumnInfo)
      return;
    if (std::optional<int32_t> value = FOwner->GetEditValue(FEditSpacing, true)) {
      FColumnInfo->Spacing = *value;
      if (OnSpacingChanged)
        OnSpacingChanged(this);
    }
  };
}

// Deletes the widgets itself, because rows are also dropped while their parent panel lives on.
// OnFinalizeEdit comes before the delete so that the form can take the edit off its list while the
// pointer is still good.
TdxColumnInfoEditHelper::~TdxColumnInfoEditHelper() {
  delete FEditIndex;
  for (TdxMeasurementUnitEdit* edit : {FEditWidth, FEditSpacing}) {
    if (OnFinalizeEdit)
      OnFinalizeEdit(edit);
    delete edit;
  }
}

// The column belongs to the columns info and is not owned here. RebuildRows binds it anew after
// each change, so a row does not keep a pointer to a column that was replaced.
void TdxColumnInfoEditHelper::SetColumnInfo(TdxColumnInfoUI* AValue) {
  FColumnInfo = AValue;
  UpdateControl();
}

void TdxColumnInfoEditHelper::UpdateControl() {
  // Restores the earlier flag instead of setting true: inside RebuildRows the rows are already
  // muted and have to stay so until it ends. The early return for a missing column restores it
  // too.
  const bool subscribed = FSubscribed;
  FSubscribed = false;
  ScopeClose restore([this, subscribed] { FSubscribed = subscribed; });
  if (!FColumnInfo)
    return;
  FOwner->SetEditValue(FEditWidth, FColumnInfo->Width);
  FOwner->SetEditValue(FEditSpacing, FColumnInfo->Spacing);
  FEditIndex->setText(QString::number(FColumnInfo->Number) + QLatin1Char(':'));
}

// Row 0 of the grid holds the headers, so ARow starts at 1.
void TdxColumnInfoEditHelper::SetParent(QGridLayout* ALayout, int ARow) {
  ALayout->addWidget(FEditIndex, ARow, 0);
  ALayout->addWidget(FEditWidth, ARow, 1);
  ALayout->addWidget(FEditSpacing, ARow, 2);
}

void TdxColumnInfoEditHelper::SetAllow(TdxMeasurementUnitEdit* AEdit, bool AValue) {
  // Read-only instead of disabled, so a locked value can still be focused and copied.
  AEdit->setReadOnly(!AValue);
  // Read-only boxes take their parent's colour.
  AEdit->setBackgroundRole(AValue ? QPalette::Base : QPalette::Window);
  AEdit->Editor()->setBackgroundRole(AValue ? QPalette::Base : QPalette::Window);
}

void TdxColumnInfoEditHelper::SetAllowWidth(bool AValue) {
  SetAllow(FEditWidth, AValue);
}

void TdxColumnInfoEditHelper::SetAllowSpacing(bool AValue) {
  SetAllow(FEditSpacing, AValue);
}

// Stops at the first failure, so a bad width leaves the spacing unchecked.
bool TdxColumnInfoEditHelper::IsValid() const {
  return FEditWidth->ValidateEdit() && FEditSpacing->ValidateEdit();
}

// ---- Form -------------------------------------------------------------------

TdxRichEditColumnsSetupDialogForm::TdxRichEditColumnsSetupDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  setObjectName(QStringLiteral("TdxRichEditColumnsSetupDialogForm"));
  auto* layout = new QVBoxLayout(this);
  auto* presets = new QGroupBox(this);
  lcgPresets = presets;
  lcgPresets->setObjectName(QStringLiteral("lcgPresets"));
  auto* presetsLayout = new QHBoxLayout(lcgPresets);
  auto addPreset = [&](const char* AName) {
    auto* button = new QToolButton(lcgPresets);
    button->setObjectName(QString::fromLatin1(AName));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setMinimumSize(56, 40);
    presetsLayout->addWidget(button);
    // The position in this list is the preset's index. It has to match the order in which
    // InitializeForm fills FPresets, as clicks and check marks pair the two by index.
    FPresetControls.push_back(button);
    return button;
  };
  btnColumnsPresetOne = addPreset("btnColumnsPresetOne");
  btnColumnsPresetTwo = addPreset("btnColumnsPresetTwo");
  btnColumnsPresetThree = addPreset("btnColumnsPresetThree");
  btnColumnsPresetLeft = addPreset("btnColumnsPresetLeft");
  btnColumnsPresetRight = addPreset("btnColumnsPresetRight");
  layout->addWidget(lcgPresets);

  auto* countRow = new QHBoxLayout();
  edtColumnCount = new TdxIntegerEdit(this);
  edtColumnCount->setObjectName(QStringLiteral("edtColumnCount"));
  edtColumnCount->SetRange(1, 64);
  edtColumnCount->setMinimumWidth(64);
  lblColumnCount = new QLabel(this);
  lblColumnCount->setObjectName(QStringLiteral("lblColumnCount"));
  lblColumnCount->setBuddy(edtColumnCount);
  countRow->addWidget(lblColumnCount);
  countRow->addWidget(edtColumnCount);
  countRow->addStretch(1);
  layout->addLayout(countRow);

  auto* widthSpacing = new QGroupBox(this);
  lcgWidthSpacing = widthSpacing;
  lcgWidthSpacing->setObjectName(QStringLiteral("lcgWidthSpacing"));
  auto* widthSpacingLayout = new QVBoxLayout(lcgWidthSpacing);
  widthSpacingLayout->setContentsMargins(0, 0, 0, 0);
  FRowsArea = new QScrollArea(lcgWidthSpacing);
  FRowsArea->setObjectName(QStringLiteral("scrWidthSpacing"));
  FRowsArea->setFrameShape(QFrame::NoFrame);
  // The panel follows the area's size. FitRowsArea sets the height, so more rows than fit are
  // scrolled.
  FRowsArea->setWidgetResizable(true);
  FRowsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab goes to the rows' edits, not to the area around them.
  FRowsArea->setFocusPolicy(Qt::NoFocus);
  widthSpacingLayout->addWidget(FRowsArea);
  FRowsPanel = new QWidget(FRowsArea);
  FRowsLayout = new QGridLayout(FRowsPanel);
  FRowsArea->setWidget(FRowsPanel);
  lblColumnNumber = new QLabel(FRowsPanel);
  lblColumnNumber->setObjectName(QStringLiteral("lblColumnNumber"));
  lblWidth = new QLabel(FRowsPanel);
  lblWidth->setObjectName(QStringLiteral("lblWidth"));
  lblSpacing = new QLabel(FRowsPanel);
  lblSpacing->setObjectName(QStringLiteral("lblSpacing"));
  FRowsLayout->addWidget(lblColumnNumber, 0, 0);
  FRowsLayout->addWidget(lblWidth, 0, 1);
  FRowsLayout->addWidget(lblSpacing, 0, 2);
  layout->addWidget(lcgWidthSpacing);

  cbEqualColumnWidth = new TdxTriStateCheckBox(this);
  cbEqualColumnWidth->setObjectName(QStringLiteral("cbEqualColumnWidth"));
  layout->addWidget(cbEqualColumnWidth);
  // Not edited here; kept for their captions.
  cbLineBetween = new QCheckBox(this);
  cbLineBetween->setObjectName(QStringLiteral("cbLineBetween"));
  cbLineBetween->hide();
  cbStartNewColumn = new QCheckBox(this);
  cbStartNewColumn->setObjectName(QStringLiteral("cbStartNewColumn"));
  cbStartNewColumn->hide();

  auto* applyRow = new QHBoxLayout();
  cbApplyTo = new TdxValueComboBox(this);
  cbApplyTo->setObjectName(QStringLiteral("cbApplyTo"));
  lblApplyTo = new QLabel(this);
  lblApplyTo->setObjectName(QStringLiteral("lblApplyTo"));
  lblApplyTo->setBuddy(cbApplyTo);
  applyRow->addWidget(lblApplyTo);
  applyRow->addWidget(cbApplyTo, 1);
  layout->addLayout(applyRow);

  auto* buttons = new QHBoxLayout();
  layout->addLayout(buttons);
  AddOkCancelButtons(buttons);

  // The index is captured by value, so each button keeps its own. A click is passed on only while
  // FSubscribed is set.
  for (size_t i = 0; i < FPresetControls.size(); ++i)
    connect(FPresetControls[i], &QToolButton::clicked, this, [this, i] {
      if (FSubscribed)
        PresetClick(static_cast<int32_t>(i));
    });
  edtColumnCount->OnChange = [this] {
    if (FSubscribed)
      ColumnCountChange();
  };
  cbEqualColumnWidth->OnChange = [this] {
    if (FSubscribed)
      EqualColumnWidthChange();
  };
}

TdxRichEditColumnsSetupDialogForm::~TdxRichEditColumnsSetupDialogForm() {
  FPresets.clear();
  // Each row calls back into the form through OnFinalizeEdit and deletes its own widgets. That has
  // to happen before the base class destructor deletes the child widgets, or they would be deleted
  // twice.
  FEditors.Clear();
}

// The cast relies on CreateController, which makes just this type of controller.
TdxColumnsSetupDialogController* TdxRichEditColumnsSetupDialogForm::DialogController() const {
  return static_cast<TdxColumnsSetupDialogController*>(Controller());
}

std::unique_ptr<TdxFormController>
TdxRichEditColumnsSetupDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  return std::make_unique<TdxColumnsSetupDialogController>(
      static_cast<TdxColumnsSetupFormControllerParameters*>(AParameters));
}

void TdxRichEditColumnsSetupDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditColumnsSetupDialogForm);
  // The casts hold because the constructor creates both groups as QGroupBox.
  static_cast<QGroupBox*>(lcgPresets)
      ->setTitle(ToQString(GetResString(sdxRichEditColumnsSetupDialogPresets)));
  static_cast<QGroupBox*>(lcgWidthSpacing)
      ->setTitle(ToQString(GetResString(sdxRichEditColumnsSetupDialogWidthSpacing)));
  SetCaption(btnColumnsPresetOne, sdxRichEditColumnsSetupDialogColumnsPresetOne);
  SetCaption(btnColumnsPresetTwo, sdxRichEditColumnsSetupDialogColumnsPresetTwo);
  SetCaption(btnColumnsPresetThree, sdxRichEditColumnsSetupDialogColumnsPresetThree);
  SetCaption(btnColumnsPresetLeft, sdxRichEditColumnsSetupDialogColumnsPresetLeft);
  SetCaption(btnColumnsPresetRight, sdxRichEditColumnsSetupDialogColumnsPresetRight);
  SetCaption(lblColumnCount, sdxRichEditColumnsSetupDialogColumnCount);
  SetCaption(lblColumnNumber, sdxRichEditColumnsSetupDialogColumnNumber);
  SetCaption(lblWidth, sdxRichEditColumnsSetupDialogWidth);
  SetCaption(lblSpacing, sdxRichEditColumnsSetupDialogSpacing);
  SetCaption(cbEqualColumnWidth, sdxRichEditColumnsSetupDialogEqualColumnWidth);
  SetCaption(lblApplyTo, sdxRichEditColumnsSetupDialogApplyTo);
  SetCaption(cbLineBetween, sdxRichEditColumnsSetupDialogLineBetween);
  SetCaption(cbStartNewColumn, sdxRichEditColumnsSetupDialogStartNewColumn);
}

void TdxRichEditColumnsSetupDialogForm::InitializeForm() {
  // Same order as the preset buttons: one, two, three, left, right.
  FPresets.push_back(TdxColumnsInfoPreset::CreateSingleColumnsInfoPreset());
  FPresets.push_back(TdxColumnsInfoPreset::CreateTwoUniformColumnsInfoPreset());
  FPresets.push_back(TdxColumnsInfoPreset::CreateThreeUniformColumnsInfoPreset());
  FPresets.push_back(TdxColumnsInfoPreset::CreateLeftNarrowColumnsInfoPreset());
  FPresets.push_back(TdxColumnsInfoPreset::CreateRightNarrowColumnsInfoPreset());
  // Points into the controller's copy, which the controller owns. Rows, presets and validation all
  // work through this pointer, so it is set before the first RebuildRows.
  FColumnsInfo = &DialogController()->ColumnsInfo();
  RebuildRows();
  using T = TdxSectionPropertiesApplyType;
  cbApplyTo->Populate([](TdxValueComboBox& ACombo) {
    PopulateApplyTo(
        ACombo, {T::WholeDocument, T::CurrentSection, T::SelectedSections, T::ThisPointForward});
  });
  // Items are found by the enumerator's number, the same number that ValidateForm casts back.
  cbApplyTo->SelectItemByValue(static_cast<int32_t>(FColumnsInfo->ApplyType));
}

void TdxRichEditColumnsSetupDialogForm::UpdateFormCore() {
  cbEqualColumnWidth->SetValue(FColumnsInfo->EqualColumnWidth);
  edtColumnCount->SetValue(FColumnsInfo->ColumnCount.value_or(0));
  RebuildRows();
  for (size_t i = 0; i < FPresets.size(); ++i) {
    const bool matches = FPresets[i]->MatchTo(*FColumnsInfo);
    // A click toggles a checkable button whether or not its preset fits, so the marks are set
    // again from the data. Tab stops only at presets that match.
    FPresetControls[i]->setChecked(matches);
    FPresetControls[i]->setFocusPolicy(matches ? Qt::StrongFocus : Qt::NoFocus);
  }
}

// Covers the presets, the count and the equal-width box. The rows have flags of their own, which
// RebuildRows handles.
void TdxRichEditColumnsSetupDialogForm::SubscribeControlsEvents() {
  FSubscribed = true;
}

void TdxRichEditColumnsSetupDialogForm::UnsubscribeControlsEvents() {
  FSubscribed = false;
}

void TdxRichEditColumnsSetupDialogForm::SetRowsSubscribed(bool AValue) {
  for (TdxColumnInfoEditHelper* row : FEditors)
    row->SetSubscribed(AValue);
}

// Brings the table in line with the columns: surplus rows go from the end, missing ones are added,
// the rest are reused. Rows are muted meanwhile and listen again on leaving, new ones included.
void TdxRichEditColumnsSetupDialogForm::RebuildRows() {
  SetRowsSubscribed(false);
  ScopeClose resubscribe([this] { SetRowsSubscribed(true); });
  TdxColumnsInfoUI& info = *FColumnsInfo;
  const int32_t count = info.Columns.Count();
  while (FEditors.Count() > count)
    FEditors.Delete(FEditors.Count() - 1);
  const TdxMeasurementType type = DocumentUnitToMeasurementType(UnitType());
  while (FEditors.Count() < count) {
    auto* row = FEditors.Add(std::make_unique<TdxColumnInfoEditHelper>(this, FRowsPanel));
    // Taken after the row was added, so the first row gets 1: it names the widgets, "edtWidth1",
    // and is also the grid row below the headers.
    const int index = FEditors.Count();
    row->EditWidth()->setObjectName(QStringLiteral("edtWidth%1").arg(index));
    row->EditSpacing()->setObjectName(QStringLiteral("edtSpacing%1").arg(index));
    row->EditIndex()->setObjectName(QStringLiteral("lblIndex%1").arg(index));
    row->OnFinalizeEdit = [this](TdxMeasurementUnitEdit* AEdit) {
      RemoveMeasurementUnitEdit(AEdit);
    };
    for (TdxMeasurementUnitEdit* edit : {row->EditWidth(), row->EditSpacing()})
      AddMeasurementUnitEdit(
          edit, type, CreateMeasurementHelper(0.1, 2, 0, ModelUnitsToUIUnit(info.PageWidth)));
    // Number counts from 1 and the recalculation takes an index, so column 2 passes 1. This runs
    // inside the row's own edit event, so the recalculation must keep the number of columns:
    // dropping that row would delete the edit still reporting.
    row->OnWidthChanged = [this](TdxColumnInfoEditHelper* ARow) {
      FColumnsInfo->RecalculateColumnsByWidthAfterIndex(ARow->ColumnInfo()->Number - 1);
      RebuildRows();
    };
    row->OnSpacingChanged = [this](TdxColumnInfoEditHelper* ARow) {
      FColumnsInfo->RecalculateColumnsBySpacingAfterIndex(ARow->ColumnInfo()->Number - 1);
      RebuildRows();
    };
    row->SetParent(FRowsLayout, index);
  }
  // First locks everything, then opens what may be edited. If EqualColumnWidth has no value,
  // because the sections differ, all rows stay locked.
  if (info.ColumnCount && FEditors.Count() > 0) {
    for (TdxColumnInfoEditHelper* row : FEditors) {
      row->SetAllowWidth(false);
      row->SetAllowSpacing(false);
    }
    if (info.EqualColumnWidth) {
      for (int32_t i = 0; i < FEditors.Count(); ++i) {
        // With three equal columns just the first row is open, as its values stand for the others.
        // With three unequal ones every width is open, and the spacing of rows 1 and 2.
        const bool allowed = !*info.EqualColumnWidth || i == 0;
        FEditors[i]->SetAllowWidth(allowed);
        FEditors[i]->SetAllowSpacing(allowed);
      }
    }
    // No column follows the last one, so its spacing stays locked; with a single column that is
    // the first row's.
    FEditors.Last()->SetAllowSpacing(false);
  }
  // Binding also writes the column's values into the edits, which the muted rows do not report as
  // user input.
  for (int32_t i = 0; i < FEditors.Count(); ++i)
    FEditors[i]->SetColumnInfo(info.Columns[i]);
  // The rows are made after the buttons: Tab runs down them between the
  // count and the equal-width box, as they stand, not after Cancel.
  QWidget* previous = edtColumnCount;
  for (TdxColumnInfoEditHelper* row : FEditors)
    for (QWidget* edit :
         {static_cast<QWidget*>(row->EditWidth()), static_cast<QWidget*>(row->EditSpacing())}) {
      // Links each edit after the previous one: count, width 1, spacing 1, width 2 and so on. It
      // is redone on each rebuild because the set of rows can change.
      setTabOrder(previous, edit);
      previous = edit;
    }
  setTabOrder(previous, cbEqualColumnWidth);
  // The headers' mnemonics lead to the first row.
  const bool rows = !FEditors.Empty();
  // Without rows the headers' access keys lead to the count edit instead.
  QWidget* width = rows ? static_cast<QWidget*>(FEditors[0]->EditWidth()) : edtColumnCount;
  QWidget* spacing = rows ? static_cast<QWidget*>(FEditors[0]->EditSpacing()) : edtColumnCount;
  lblColumnNumber->setBuddy(width);
  lblWidth->setBuddy(width);
  lblSpacing->setBuddy(spacing);
  FitRowsArea();
}

void TdxRichEditColumnsSetupDialogForm::FitRowsArea() {
  // Enough rows for the usual counts; a page holds at most a few dozen.
  constexpr int VisibleRows = 8;
  const QMargins margins = FRowsLayout->contentsMargins();
  // Qt can return a negative spacing when the style gives no single value; taken as 0, it does not
  // shrink the area.
  const int spacing = std::max(0, FRowsLayout->verticalSpacing());
  int height = margins.top() + margins.bottom() + lblWidth->sizeHint().height();
  // With margins of 9 and 9, a header of 16, spacing 6 and edits of 24, three rows give 34 + 3 *
  // 30 = 124. Twelve rows count as eight, 274, and the rest scroll.
  for (int32_t i = 0; i < std::min<int32_t>(FEditors.Count(), VisibleRows); ++i)
    height += spacing + FEditors[i]->EditWidth()->sizeHint().height();
  FRowsArea->setFixedHeight(height);
  // The scroll bar takes its room beside the rows, never from them.
  FRowsArea->setMinimumWidth(FRowsPanel->sizeHint().width() +
                             FRowsArea->verticalScrollBar()->sizeHint().width());
}

// Calls UpdateFormCore directly and therefore mutes the form itself; otherwise setting the count
// and the equal-width box would run their handlers and change the preset's columns again.
void TdxRichEditColumnsSetupDialogForm::PresetClick(int32_t AIndex) {
  UnsubscribeControlsEvents();
  ScopeClose resubscribe([this] { SubscribeControlsEvents(); });
  DialogController()->ApplyPreset(*FPresets[AIndex]);
  UpdateFormCore();
}

void TdxRichEditColumnsSetupDialogForm::ColumnCountChange() {
  // An edit without a valid number gives no value, and the columns stay as they are.
  const std::optional<int32_t> count = edtColumnCount->Value();
  if (!count)
    return;
  // A zero spacing is replaced before the count changes, so that ChangeColumnCount already sees
  // columns with a gap between them.
  if (!FColumnsInfo->Columns.Empty() && FColumnsInfo->Columns[0]->Spacing == 0)
    FColumnsInfo->Columns[0]->Spacing = 1800;
  DialogController()->ChangeColumnCount(*count);
  UpdateForm();
}

void TdxRichEditColumnsSetupDialogForm::EqualColumnWidthChange() {
  DialogController()->SetEqualColumnWidth(cbEqualColumnWidth->isChecked());
  UpdateForm();
}

// Returns at the first invalid row, before the apply type is touched. The apply list has no change
// handler, so its choice enters the copy here; with nothing selected the earlier type stays.
bool TdxRichEditColumnsSetupDialogForm::ValidateForm() {
  for (TdxColumnInfoEditHelper* row : FEditors)
    if (!row->IsValid())
      return false;
  int32_t value = 0;
  if (cbApplyTo->TryGetItemValue(value))
    FColumnsInfo->ApplyType = static_cast<TdxSectionPropertiesApplyType>(value);
  return true;
}

} // namespace zendrel
