/*
 * Runs the life of a formatting dialog. Initialize builds the controller, settles the unit that
 * measurements are shown in, and then lets the derived form build and load its controls.
 * Registered measurement boxes hold text in that unit, and reads and writes convert it to and from
 * model units through the converter GetUnitConverter picks. PressOk checks the form, applies the
 * controller's changes and accepts, in that order. Two pieces of state are shared by the whole
 * program: the slot with the modal runner that ShowModal goes through, and the table of form
 * creators.
 */
#include "dialogs/framework/DialogFormBase.h"

#include <algorithm>

#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "engine/base/FileDialogs.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/RichEditControl.h"
#include "engine/server/DocumentServer.h"
#include "engine/units/UIUnit.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

TdxRichEditDialogFormBase::TdxRichEditDialogFormBase(QWidget* AOwner)
    : TdxRichEditCustomDialogForm(AOwner), FUnitType(TdxRichEditDocumentUnit::Inch),
      FUnitTypeDescription(GetUnitTypeDescription(TdxRichEditDocumentUnit::Inch)) {
  setSizeGripEnabled(false);
}

TdxRichEditDialogFormBase::~TdxRichEditDialogFormBase() = default;

// The controller comes first, so the virtual steps after it can already use Controller(). With
// null parameters the form has no control, and the unit starts from Document before DialogUnitType
// maps it.
void TdxRichEditDialogFormBase::Initialize(TdxFormControllerParameters* AControllerParameters) {
  SetController(CreateController(AControllerParameters));
  ApplyLocalization();
  FControl = AControllerParameters ? AControllerParameters->Control() : nullptr;
  TdxRichEditDocumentUnit unit = TdxRichEditDocumentUnit::Document;
  if (FControl)
    if (auto* server = dynamic_cast<TdxInnerRichEditDocumentServer*>(FControl->InnerControl()))
      unit = server->UIUnit();
  // Must be settled before InitializeForm: CreateMeasurementHelper passes on the description held
  // at that moment, so a helper made earlier would get the constructor's inches.
  FUnitType = DialogUnitType(unit);
  FUnitTypeDescription = GetUnitTypeDescription(FUnitType);
  InitializeForm();
  UpdateForm();
  // Sized to its contents and wide enough for its whole title; QDialog
  // centres it on its owner.
  if (QLayout* formLayout = layout()) {
    // The window then follows the layout's size hint, and the user cannot resize it.
    formLayout->setSizeConstraint(QLayout::SetFixedSize);
    // A strut sets the least size across the box's direction. That is a width only for a vertical
    // box; in a horizontal one the title's width would become a height, hence the direction check.
    if (auto* box = qobject_cast<QBoxLayout*>(formLayout))
      if (box->direction() == QBoxLayout::TopToBottom ||
          box->direction() == QBoxLayout::BottomToTop)
        box->addStrut(TitleBarWidth(windowTitle()));
  }
}

int TdxRichEditDialogFormBase::TitleBarWidth(const QString& ATitle) {
  // The title bar shows the program's name after the title, beside the
  // window's icon and its buttons; its font is the desktop's, measured here
  // by the application's bold font, which is no narrower.
  QString shown = ATitle;
  const QString program = QGuiApplication::applicationDisplayName();
  // A title that already ends with the program's name is not given it twice, which would make the
  // window too wide.
  if (!program.isEmpty() && !shown.endsWith(program))
    shown += QStringLiteral(" \u2014 ") + program;
  QFont font = QApplication::font();
  font.setBold(true);
  // Room for the icon and buttons grows with the font: a height of 16 pixels gives 4 * 16 + 48 =
  // 112.
  const int buttons = 4 * QFontMetrics(font).height() + 48;
  return QFontMetrics(font).horizontalAdvance(shown) + buttons;
}

TModalResult TdxRichEditDialogFormBase::ShowModal() {
  return RunModal(*this);
}

// Asks the control for its model's converter on each call, so nothing from the model is cached
// here. A null at any step leads to the form's own converter, which is made on first need (hence
// the mutable field) and then kept.
TdxDocumentModelUnitConverter& TdxRichEditDialogFormBase::GetUnitConverter() const {
  if (FControl)
    if (IdxInnerControl* inner = FControl->InnerControl())
      if (TdxDocumentModel* model = inner->DocumentModel())
        return *model->UnitConverter();
  if (!FOwnConverter)
    FOwnConverter = std::make_unique<TdxDocumentModelUnitTwipsConverter>(96.0f, 96.0f);
  return *FOwnConverter;
}

void TdxRichEditDialogFormBase::UpdateForm() {
  UnsubscribeControlsEvents();
  // Declared before the load, so the handlers come back however UpdateFormCore ends, and values
  // written meanwhile do not pass for the user's edits.
  ScopeClose resubscribe([this] { SubscribeControlsEvents(); });
  UpdateFormCore();
}

// ---- Measurement boxes ----------------------------------------------------

void TdxRichEditDialogFormBase::AddMeasurementUnitEdit(
    TdxMeasurementUnitEdit* AEdit, TdxMeasurementType AType,
    std::unique_ptr<TdxMeasurementUnitEditHelper> AHelper) {
  // Taken before the move below empties AHelper. The helper itself stays where it is on the heap,
  // so the pointer remains good while the map entry owns it.
  TdxMeasurementUnitEditHelper* helper = AHelper.get();
  FMeasurementEditors[AEdit] = TMeasurementEntry{std::move(AHelper), AType};
  AEdit->SetRange(helper->MinValue(), helper->MaxValue());
  // Holds the bare helper pointer, so this handler must be cleared or replaced when its entry
  // goes. An empty result from IncrementValue is handed on as no new text.
  AEdit->SetIncrementHandler([AEdit, helper](bool AUp) -> std::optional<String> {
    std::optional<double> value = helper->IncrementValue(AEdit->Text(), AUp);
    if (!value)
      return std::nullopt;
    return helper->GetTextFromValue(*value);
  });
  // Looks the entry up at each call and reads the unit and converter current at that time, instead
  // of keeping those known at registration.
  AEdit->SetValidateHandler([this, AEdit]() -> std::optional<String> {
    const TMeasurementEntry* entry = FindMeasurement(AEdit);
    if (!entry)
      return std::nullopt;
    return ValidateMeasurementText(*entry->Helper, entry->Type, AEdit->Text(), FUnitType,
                                   GetUnitConverter());
  });
}

std::unique_ptr<TdxMeasurementUnitEditHelper>
TdxRichEditDialogFormBase::CreateMeasurementHelper(double AIncrement, int32_t AMaxPrecision,
                                                   double AMinValue, double AMaxValue) const {
  return std::make_unique<TdxMeasurementUnitEditHelper>(FUnitTypeDescription, AIncrement,
                                                        AMaxPrecision, AMinValue, AMaxValue);
}

void TdxRichEditDialogFormBase::RemoveMeasurementUnitEdit(TdxMeasurementUnitEdit* AEdit) {
  // Both handlers go before the entry is erased, because the increment handler points at the
  // helper that the erase destroys.
  AEdit->SetIncrementHandler(nullptr);
  AEdit->SetValidateHandler(nullptr);
  FMeasurementEditors.erase(AEdit);
}

const TdxRichEditDialogFormBase::TMeasurementEntry*
TdxRichEditDialogFormBase::FindMeasurement(TdxMeasurementUnitEdit* AEdit) const {
  auto it = FMeasurementEditors.find(AEdit);
  return it == FMeasurementEditors.end() ? nullptr : &it->second;
}

TdxMeasurementUnitEditHelper*
TdxRichEditDialogFormBase::GetMeasurementUnitEditHelper(TdxMeasurementUnitEdit* AEdit) const {
  const TMeasurementEntry* entry = FindMeasurement(AEdit);
  return entry ? entry->Helper.get() : nullptr;
}

// An empty result has two causes: the box was never registered, or its text gave no value.
std::optional<int32_t> TdxRichEditDialogFormBase::GetEditValue(TdxMeasurementUnitEdit* AEdit,
                                                               bool ACorrectRange) const {
  const TMeasurementEntry* entry = FindMeasurement(AEdit);
  if (!entry)
    return std::nullopt;
  return MeasurementTextToModelUnits(*entry->Helper, entry->Type, AEdit->Text(), ACorrectRange,
                                     GetUnitConverter());
}

void TdxRichEditDialogFormBase::SetEditValue(TdxMeasurementUnitEdit* AEdit,
                                             std::optional<int32_t> AValue) {
  const TMeasurementEntry* entry = FindMeasurement(AEdit);
  // A box that was not registered is cleared as well, even when AValue holds a number, since there
  // is no helper to format it.
  if (!entry || !AValue) {
    AEdit->SetText(String());
    return;
  }
  AEdit->SetText(entry->Helper->GetTextFromValue(
      ModelUnitsToMeasurement(*AValue, entry->Type, GetUnitConverter())));
}

float TdxRichEditDialogFormBase::ModelUnitsToUIUnit(float AValue) const {
  return zendrel::ModelUnitsToUIUnit(AValue, FUnitType, GetUnitConverter());
}

float TdxRichEditDialogFormBase::InchesToUIUnit(float AValue) const {
  // Goes by way of model units: with the twips converter and inches as the dialog's unit, 1
  // becomes 1440 and comes back as 1.
  return ModelUnitsToUIUnit(GetUnitConverter().InchesToModelUnitsF(AValue));
}

// ---- Checks ---------------------------------------------------------------

bool TdxRichEditDialogFormBase::ValidateNumber(TdxIntegerEdit* AEdit, int32_t AMin, int32_t AMax) {
  // Two ranges take part: the caller's AMin to AMax and the limits set on the box itself.
  std::optional<String> error =
      ValidateNumberText(AEdit->Text(), AMin, AMax, AEdit->Minimum(), AEdit->Maximum());
  if (!error)
    return true;
  // The focus moves even when no dialog service is there to show the message.
  AEdit->setFocus();
  if (IdxFileDialogService* service = FileDialogService())
    service->ShowWarningMessage(*error);
  return false;
}

bool TdxRichEditDialogFormBase::ValidateMeasurementEdits() {
  // Boxes come in the map's key order, which is that of their pointers and not of the layout.
  // Disabled boxes are skipped, so text the user cannot reach does not block OK.
  for (auto& [edit, entry] : FMeasurementEditors)
    if (edit->isEnabled() && !edit->ValidateEdit())
      return false;
  return true;
}

bool TdxRichEditDialogFormBase::ValidateForm() {
  return ValidateMeasurementEdits();
}

// ---- Captions and the OK path ---------------------------------------------

void TdxRichEditDialogFormBase::SetCaption(QWidget* AWidget, const ResourceString& AId) {
  const QString text = ToQString(GetResString(AId));
  // Buttons are set directly, other widgets through their "text" property, which QLabel has. On a
  // widget without that property the call only stores a dynamic value and shows nothing. A null
  // widget is ignored.
  if (auto* button = qobject_cast<QAbstractButton*>(AWidget))
    button->setText(text);
  else if (AWidget)
    AWidget->setProperty("text", text);
}

void TdxRichEditDialogFormBase::SetFormCaption(const ResourceString& AId) {
  TdxRichEditCustomDialogForm::SetCaption(GetResString(AId));
}

// Initialize calls this before InitializeForm, so the buttons may not exist yet.
// AddOkCancelButtons captions them itself, which lets a form create them before or after this
// step.
void TdxRichEditDialogFormBase::ApplyLocalization() {
  if (FOkButton)
    SetCaption(FOkButton, sdxRichEditDialogButtonOK);
  if (FCancelButton)
    SetCaption(FCancelButton, sdxRichEditDialogButtonCancel);
}

void TdxRichEditDialogFormBase::AddOkCancelButtons(QBoxLayout* ALayout) {
  FOkButton = new QPushButton(this);
  FOkButton->setObjectName(QStringLiteral("btnOK"));
  FOkButton->setDefault(true);
  FCancelButton = new QPushButton(this);
  FCancelButton->setObjectName(QStringLiteral("btnCancel"));
  // The stretch takes the spare room and pushes both buttons to the layout's end.
  ALayout->addStretch(1);
  ALayout->addWidget(FOkButton);
  ALayout->addWidget(FCancelButton);
  connect(FOkButton, &QPushButton::clicked, this, [this] { PressOk(); });
  connect(FCancelButton, &QPushButton::clicked, this, [this] { reject(); });
  SetCaption(FOkButton, sdxRichEditDialogButtonOK);
  SetCaption(FCancelButton, sdxRichEditDialogButtonCancel);
}

void TdxRichEditDialogFormBase::PressOk() {
  // A refused check leaves the dialog open with nothing applied. Accepting comes last, so an
  // exception from ApplyChanges does not close the form as accepted.
  if (!ValidateForm())
    return;
  if (TdxFormController* controller = Controller())
    controller->ApplyChanges();
  accept();
}

// ---- The modal runner -----------------------------------------------------

namespace {

TdxModalRunner& ModalRunnerSlot() {
  // Built on first use, so a runner can be installed even while other globals are still being
  // initialised.
  static TdxModalRunner runner;
  return runner;
}

} // namespace

void SetModalRunner(TdxModalRunner ARunner) {
  ModalRunnerSlot() = std::move(ARunner);
}

TModalResult RunModal(TdxRichEditDialogFormBase& AForm) {
  if (const TdxModalRunner& runner = ModalRunnerSlot())
    return runner(AForm);
  // Any ending other than Accepted, such as closing the window, counts as cancel.
  return AForm.exec() == QDialog::Accepted ? mrOk : mrCancel;
}

TdxScriptedModalRunner::TdxScriptedModalRunner(TScript AScript) : FScript(std::move(AScript)) {
  // The installed runner holds this object's address, which is why the class cannot be copied and
  // why its destructor has to clear the slot.
  SetModalRunner([this](TdxRichEditDialogFormBase& AForm) {
    ++FRunCount;
    // Starts from Rejected, so a script that presses nothing yields mrCancel and an acceptance
    // left from an earlier run of the same form does not count.
    AForm.setResult(QDialog::Rejected);
    if (FScript)
      FScript(AForm);
    return AForm.result() == QDialog::Accepted ? mrOk : mrCancel;
  });
}

TdxScriptedModalRunner::~TdxScriptedModalRunner() {
  SetModalRunner(nullptr);
}

// ---- The table of registered dialogs --------------------------------------

namespace {

struct TDialogFormRegistration {
  TdxRichEditDialog Dialog;
  TdxDialogFormCreator Creator;
};

std::vector<TDialogFormRegistration>& DialogFormRegistrations() {
  static std::vector<TDialogFormRegistration> registrations;
  return registrations;
}

} // namespace

void RegisterDialogForm(TdxRichEditDialog ADialog, TdxDialogFormCreator ACreator) {
  // Keeps one entry per dialog, as the lookups expect. Registering a dialog again moves it to the
  // end of the order.
  UnregisterDialogForm(ADialog);
  DialogFormRegistrations().push_back({ADialog, ACreator});
  // AOwner must have started as a QWidget pointer, because a cast from void* adjusts no address.
  // The creator is copied into the lambda and does not depend on the table's entry.
  RegisterRichEditDialogForm(ADialog, [ACreator](void* AOwner) {
    return std::unique_ptr<IdxRichEditDialogForm>(ACreator(static_cast<QWidget*>(AOwner)));
  });
}

void UnregisterDialogForm(TdxRichEditDialog ADialog) {
  auto& registrations = DialogFormRegistrations();
  auto it = std::find_if(
      registrations.begin(), registrations.end(),
      [ADialog](const TDialogFormRegistration& AEntry) { return AEntry.Dialog == ADialog; });
  // A dialog missing from this table returns here, so a form registered with the control by other
  // means is left alone.
  if (it == registrations.end())
    return;
  registrations.erase(it);
  RegisterRichEditDialogForm(ADialog, nullptr);
}

std::vector<TdxRichEditDialog> RegisteredDialogForms() {
  std::vector<TdxRichEditDialog> result;
  for (const TDialogFormRegistration& entry : DialogFormRegistrations())
    result.push_back(entry.Dialog);
  return result;
}

std::unique_ptr<TdxRichEditDialogFormBase> CreateDialogForm(TdxRichEditDialog ADialog,
                                                            QWidget* AOwner) {
  for (const TDialogFormRegistration& entry : DialogFormRegistrations())
    if (entry.Dialog == ADialog)
      return entry.Creator(AOwner);
  // An unregistered dialog is an ordinary outcome, so callers must test for null.
  return nullptr;
}

QLabel* NewDialogLabel(QWidget* AParent, const char* AName, QWidget* ABuddy) {
  // AParent owns the label, so the returned pointer must not be deleted separately while the
  // parent lives.
  auto* label = new QLabel(AParent);
  label->setObjectName(QString::fromLatin1(AName));
  if (ABuddy)
    label->setBuddy(ABuddy);
  return label;
}

QLabel* NewDialogSeparator(QWidget* AParent, const char* AName) {
  QLabel* label = NewDialogLabel(AParent, AName);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

} // namespace zendrel
