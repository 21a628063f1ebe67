/*
 * Lets the user edit line numbering settings on a private copy. The controller fills the copy from
 * the source when it is built, and UpdateFormCore loads the boxes from it. A step of 0 in the copy
 * means that numbering is off, so one number carries both the switch and the interval.
 * CommitValues takes the boxes back into the copy, both when numbering is switched on and at the
 * end of a successful ValidateForm. ApplyChanges then hands the copy to the source, which this
 * code leaves alone until that call.
 */
#include "dialogs/sections/LineNumberingDialog.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

// ---- Controller -------------------------------------------------------------

TdxLineNumberingDialogController::TdxLineNumberingDialogController(
    TdxLineNumberingFormControllerParameters* AParameters)
    : TdxLineNumberingFormController(AParameters),
      FLineNumberingInfo(std::make_unique<TdxLineNumberingInfo>()) {
  // Without this copy the dialog would open with the values of a newly made info instead of the
  // caller's.
  FLineNumberingInfo->CopyFrom(SourceLineNumberingInfo());
}

TdxLineNumberingDialogController::~TdxLineNumberingDialogController() = default;

// Writes whatever the copy holds at that moment, so the boxes must have been committed first;
// ValidateForm does that as its last step.
void TdxLineNumberingDialogController::ApplyChanges() {
  SourceLineNumberingInfo()->CopyFrom(FLineNumberingInfo.get());
}

// ---- Form -------------------------------------------------------------------

TdxRichEditLineNumberingDialogForm::TdxRichEditLineNumberingDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  setObjectName(QStringLiteral("TdxRichEditLineNumberingDialogForm"));
  auto* layout = new QVBoxLayout(this);
  cbAddLineNumbering = new QCheckBox(this);
  cbAddLineNumbering->setObjectName(QStringLiteral("cbAddLineNumbering"));
  layout->addWidget(cbAddLineNumbering);

  lcgControlsGroup = new QWidget(this);
  lcgControlsGroup->setObjectName(QStringLiteral("lcgControlsGroup"));
  auto* grid = new QGridLayout(lcgControlsGroup);
  grid->setContentsMargins(16, 0, 0, 0);
  // ALabel refers to a form member typed QWidget*, so the label is kept in a local QLabel pointer
  // for setBuddy. The buddy lets a mnemonic in the caption move the focus to the edit.
  auto addRow = [&](int ARow, const char* AName, QWidget*& ALabel, QWidget* AEdit) {
    auto* label = new QLabel(lcgControlsGroup);
    label->setObjectName(QString::fromLatin1(AName));
    label->setBuddy(AEdit);
    ALabel = label;
    grid->addWidget(label, ARow, 0);
    grid->addWidget(AEdit, ARow, 1);
  };
  edtStartAt = new TdxIntegerEdit(lcgControlsGroup);
  edtStartAt->setObjectName(QStringLiteral("edtStartAt"));
  edtStartAt->SetRange(1, 32767);
  edtStartAt->SetValue(1);
  edtFromText = new TdxMeasurementUnitEdit(lcgControlsGroup);
  edtFromText->setObjectName(QStringLiteral("edtFromText"));
  edtCountBy = new TdxIntegerEdit(lcgControlsGroup);
  edtCountBy->setObjectName(QStringLiteral("edtCountBy"));
  // The step box starts at 1 because a step of 0 is how the info says that numbering is off, and
  // that choice belongs to the check box.
  edtCountBy->SetRange(1, 100);
  edtCountBy->SetValue(1);
  addRow(0, "lciStartAt", lblStartAt, edtStartAt);
  addRow(1, "lciFromText", lblFromText, edtFromText);
  addRow(2, "lciCountBy", lblCountBy, edtCountBy);
  lblNumbering = new QLabel(lcgControlsGroup);
  lblNumbering->setObjectName(QStringLiteral("lblNumbering"));
  grid->addWidget(lblNumbering, 3, 0, 1, 2);
  // The radios share lcgControlsGroup as their parent, which is what makes Qt treat them as one
  // exclusive group.
  auto addRadio = [&](int ARow, const char* AName) {
    auto* radio = new QRadioButton(lcgControlsGroup);
    radio->setObjectName(QString::fromLatin1(AName));
    grid->addWidget(radio, ARow, 0, 1, 2);
    return radio;
  };
  rbNumberingRestartEachPage = addRadio(4, "rbNumberingRestartEachPage");
  rbNumberingRestartEachSection = addRadio(5, "rbNumberingRestartEachSection");
  rbNumberingRestartContinuous = addRadio(6, "rbNumberingRestartContinuous");
  layout->addWidget(lcgControlsGroup);

  auto* buttons = new QHBoxLayout();
  layout->addLayout(buttons);
  AddOkCancelButtons(buttons);
  // Qt emits clicked for user actions and not for setChecked, so loading the form does not come
  // through here.
  connect(cbAddLineNumbering, &QCheckBox::clicked, this, [this] {
    if (FSubscribed)
      cbAddLineNumberingClick();
  });
}

TdxLineNumberingDialogController* TdxRichEditLineNumberingDialogForm::DialogController() const {
  // The cast relies on CreateController, which builds this controller type.
  return static_cast<TdxLineNumberingDialogController*>(Controller());
}

std::unique_ptr<TdxFormController>
TdxRichEditLineNumberingDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  return std::make_unique<TdxLineNumberingDialogController>(
      static_cast<TdxLineNumberingFormControllerParameters*>(AParameters));
}

void TdxRichEditLineNumberingDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditLineNumberingDialogForm);
  SetCaption(cbAddLineNumbering, sdxRichEditLineNumberingDialogAddLineNumbering);
  SetCaption(lblStartAt, sdxRichEditLineNumberingDialogStartAt);
  SetCaption(lblFromText, sdxRichEditLineNumberingDialogFromText);
  SetCaption(lblCountBy, sdxRichEditLineNumberingDialogCountBy);
  SetCaption(lblNumbering, sdxRichEditLineNumberingDialogNumbering);
  SetCaption(rbNumberingRestartEachPage, sdxRichEditLineNumberingDialogNumberingRestartEachPage);
  SetCaption(rbNumberingRestartEachSection,
             sdxRichEditLineNumberingDialogNumberingRestartEachSection);
  SetCaption(rbNumberingRestartContinuous,
             sdxRichEditLineNumberingDialogNumberingRestartContinuous);
}

void TdxRichEditLineNumberingDialogForm::InitializeForm() {
  // The distance has a lower limit of 0, so text cannot be given a negative gap here.
  AddMeasurementUnitEdit(edtFromText, DocumentUnitToMeasurementType(UnitType()),
                         CreateMeasurementHelper(0.1, 2, 0, ModelUnitsToUIUnit(MaxLengthInTwips)));
}

void TdxRichEditLineNumberingDialogForm::UpdateFormCore() {
  const TdxLineNumberingInfo& info = DialogController()->LineNumberingInfo();
  const bool numbered = info.Step() > 0;
  cbAddLineNumbering->setChecked(numbered);
  edtStartAt->SetValue(info.StartingLineNumber());
  // A step of 0 lies outside the box's range, so 1 is shown instead. Step 5 gives a ticked check
  // box and 5; step 0 gives a clear check box, 1 and a disabled group.
  edtCountBy->SetValue(numbered ? info.Step() : 1);
  SetEditValue(edtFromText, info.Distance());
  // No radio for a restart type the dialog does not offer.
  for (QRadioButton* radio :
       {rbNumberingRestartEachPage, rbNumberingRestartEachSection, rbNumberingRestartContinuous})
    radio->setAutoExclusive(false);
  // An exclusive radio cannot be unchecked by setChecked(false) while it is the chosen one, so an
  // old choice would stay if none of the three matched.
  rbNumberingRestartEachPage->setChecked(info.NumberingRestartType() ==
                                         TdxRichEditLineNumberingRestart::NewPage);
  rbNumberingRestartEachSection->setChecked(info.NumberingRestartType() ==
                                            TdxRichEditLineNumberingRestart::NewSection);
  rbNumberingRestartContinuous->setChecked(info.NumberingRestartType() ==
                                           TdxRichEditLineNumberingRestart::Continuous);
  for (QRadioButton* radio :
       {rbNumberingRestartEachPage, rbNumberingRestartEachSection, rbNumberingRestartContinuous})
    radio->setAutoExclusive(true);
  lcgControlsGroup->setEnabled(numbered);
}

void TdxRichEditLineNumberingDialogForm::SubscribeControlsEvents() {
  FSubscribed = true;
}

void TdxRichEditLineNumberingDialogForm::UnsubscribeControlsEvents() {
  FSubscribed = false;
}

// Ticking the box commits at once, after making sure that the step is at least 1. Clearing it only
// disables the group; the step of 0 reaches the copy later, through ValidateForm.
void TdxRichEditLineNumberingDialogForm::cbAddLineNumberingClick() {
  const bool checked = cbAddLineNumbering->isChecked();
  lcgControlsGroup->setEnabled(checked);
  if (checked && edtCountBy->Value().value_or(0) <= 0)
    edtCountBy->SetValue(1);
  if (checked)
    CommitValues();
}

void TdxRichEditLineNumberingDialogForm::CommitValues() {
  TdxLineNumberingInfo& info = DialogController()->LineNumberingInfo();
  // The check box overrides the step box: ticked with 5 stores 5, ticked without a value stores 1,
  // and clear stores 0 whatever the box shows.
  info.SetStep(cbAddLineNumbering->isChecked() ? edtCountBy->Value().value_or(1) : 0);
  if (rbNumberingRestartContinuous->isChecked())
    info.SetNumberingRestartType(TdxRichEditLineNumberingRestart::Continuous);
  else if (rbNumberingRestartEachSection->isChecked())
    info.SetNumberingRestartType(TdxRichEditLineNumberingRestart::NewSection);
  else
    info.SetNumberingRestartType(TdxRichEditLineNumberingRestart::NewPage);
  // Without a value in the start box the earlier start number is kept, whereas a missing distance
  // is stored as 0.
  if (std::optional<int32_t> start = edtStartAt->Value())
    info.SetStartingLineNumber(*start);
  info.SetDistance(GetEditValue(edtFromText, true).value_or(0));
}

bool TdxRichEditLineNumberingDialogForm::ValidateForm() {
  // The checks run whether or not numbering is on.
  if (!ValidateNumber(edtStartAt, 0, 0) || !ValidateNumber(edtCountBy, 0, 0))
    return false;
  if (!TdxRichEditDialogFormBase::ValidateForm())
    return false;
  // Reached only when the checks above have passed, so a rejected form does not get this far and
  // its values are not committed here.
  CommitValues();
  return true;
}

} // namespace zendrel
