/*
 * Menu and toolbar actions are tied here to the editor's commands. An action holds no command:
 * each update, execution or object caption creates one for the current control and drops it
 * afterwards. Updating passes the action's state through the command and back; value actions carry
 * a typed value along and apply it when it is set. The printing actions have no command and go to
 * an installed service instead. The list in RichEditActions.def is expanded twice, for the
 * constructors with their command classes and for the factory at the end.
 */
#include "widgets/RichEditActions.h"

#include <cmath>

#include "engine/control/CommandTable.h"
#include "engine/control/InnerControl.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/units/UnitConverter.h"
#include "platform/threads/ThreadToken.h"
#include "widgets/RichEditControlBase.h"

namespace zendrel {

// ---- TdxRichEditControlAction ----------------------------------------------------

void TdxRichEditControlAction::InitializeAction(bool AAutoCheck) {
  // GetCommandClass is virtual, so this must be called from the concrete class's constructor, as
  // the macro below does. From a base constructor the call would not reach the concrete class's
  // version.
  const TdxRichEditCommandClass& commandClass = GetCommandClass();
  if (commandClass.ImageName)
    SetDefaultImageNameInIconLibrary(commandClass.ImageName());
  if (AAutoCheck)
    SetAutoCheck(true);
  AfterConstruction();
}

std::unique_ptr<TdxRichEditCommand>
TdxRichEditControlAction::CreateCommandInstance(TdxRichEditControlBase* AControl) {
  const TdxRichEditCommandClass& commandClass = GetCommandClass();
  std::unique_ptr<TdxRichEditCommand> command =
      commandClass.Create(commandClass, static_cast<IdxRichEditControl*>(AControl));
  // Set for every command made here, so those created for a caption or a state update count as
  // menu commands too.
  command->SetCommandSourceType(TdxCommandSourceType::Menu);
  return command;
}

namespace {

bool RichEditActionAsksTheObject(const TdxRichEditCommandClass& AClass,
                                 TdxRichEditControlBase* AControl) {
  // The order matters: the hook is optional and is called only after it has been found present.
  // Without a control there is no object to ask, and the class's fixed text is used.
  return AControl && AClass.NeedUseObjectLocalization && AClass.NeedUseObjectLocalization();
}

} // namespace

String TdxRichEditControlAction::DefaultCaption() {
  const TdxRichEditCommandClass& commandClass = GetCommandClass();
  if (RichEditActionAsksTheObject(commandClass, Control()))
    return CreateCommandInstance(Control())->GetObjectMenuCaption();
  return commandClass.MenuCaption ? commandClass.MenuCaption() : String();
}

String TdxRichEditControlAction::GetDefaultHint() {
  const TdxRichEditCommandClass& commandClass = GetCommandClass();
  if (RichEditActionAsksTheObject(commandClass, Control()))
    return CreateCommandInstance(Control())->GetObjectDescription();
  return commandClass.Description ? commandClass.Description() : String();
}

void TdxRichEditControlAction::DoResetState() {
  // Visibility is left as it was; only the enabled and checked marks are cleared.
  BeginUpdate();
  setEnabled(false);
  SetChecked(false);
  EndUpdate();
}

void TdxRichEditControlAction::DoUpdateState() {
  std::unique_ptr<IdxCommandUIState> state;
  {
    std::unique_ptr<TdxRichEditCommand> command = CreateCommandInstance(Control());
    state = CreateUpdateState(command.get());
    // The state starts from the action's present marks, so whatever the command does not set comes
    // back unchanged.
    FillCommandUIState(state.get());
    command->UpdateUIState(state.get());
  }
  // The command is gone by now; only its state is needed. That matters for value actions, which
  // may notify their clients from here.
  UpdateFromCommandUIState(state.get());
}

std::unique_ptr<IdxCommandUIState>
TdxRichEditControlAction::CreateUpdateState(TdxRichEditCommand*) {
  return std::make_unique<TdxDefaultCommandUIState>();
}

void TdxRichEditControlAction::UpdateFromCommandUIState(IdxCommandUIState* AState) {
  BeginUpdate();
  // The command's consent is not enough: the action also needs a control, and one that is itself
  // enabled.
  setEnabled(AState->Enabled() && Control() && Control()->isEnabled());
  SetChecked(AState->Checked());
  setVisible(AState->Visible());
  EndUpdate();
}

void TdxRichEditControlAction::FillCommandUIState(IdxCommandUIState* AState) {
  AState->SetEnabled(isEnabled());
  AState->SetChecked(Checked());
  AState->SetVisible(isVisible());
}

void TdxRichEditControlAction::ExecuteCommand(TdxRichEditCommand* ACommand) {
  ACommand->Execute();
}

void TdxRichEditControlAction::ExecuteTarget(QObject* ATarget) {
  UpdateControl(ATarget);
  // UpdateControl may change the control, so it is tested only afterwards.
  if (!Control())
    return;
  std::unique_ptr<TdxRichEditCommand> command = CreateCommandInstance(Control());
  ExecuteCommand(command.get());
}

// ---- Value actions ------------------------------------------------------------------

template <class T>
void TdxRichEditControlValueAction<T>::SetValue(T AValue) {
  // Choosing the value already held does nothing, so it is not applied to the document again.
  if (IsValueEqual(FValue, AValue))
    return;
  FValue = std::move(AValue);
  // A disabled action still keeps the new value but runs nothing.
  if (!isEnabled())
    return;
  // True means the execution has been handled; the command is run directly only when it has not.
  if (Execute())
    return;
  if (Control()) {
    std::unique_ptr<TdxRichEditCommand> command = CreateCommandInstance(Control());
    ExecuteCommand(command.get());
  }
}

// The command supplies the state because its kind must match the command's value; the base class's
// plain state carries none.
template <class T>
std::unique_ptr<IdxCommandUIState>
TdxRichEditControlValueAction<T>::CreateUpdateState(TdxRichEditCommand* ACommand) {
  return ACommand->CreateDefaultCommandUIState();
}

template <class T>
void TdxRichEditControlValueAction<T>::FillCommandUIState(IdxCommandUIState* AState) {
  TdxRichEditControlAction::FillCommandUIState(AState);
  // The pointer is null when the state holds no value of type T; then only the marks are passed
  // on.
  if (auto* value = ValueBasedState<T>(AState))
    value->SetValue(FValue);
}

template <class T>
void TdxRichEditControlValueAction<T>::UpdateFromCommandUIState(IdxCommandUIState* AState) {
  // While locked the whole update is skipped, the enabled and checked marks included.
  if (IsLocked())
    return;
  TdxRichEditControlAction::UpdateFromCommandUIState(AState);
  auto* value = ValueBasedState<T>(AState);
  if (value && !IsValueEqual(FValue, value->Value())) {
    // Written to the field directly: SetValue would run the command and so change the document
    // merely because its value was read.
    FValue = value->Value();
    NotifyValueClients(GetValueAsVariant());
  }
}

template <class T>
void TdxRichEditControlValueAction<T>::ExecuteCommand(TdxRichEditCommand* ACommand) {
  // The steps must keep this order. With 14 chosen over text of size 11, UpdateUIState may put 11
  // into the state, and the second SetValue restores 14 before the command runs.
  std::unique_ptr<IdxCommandUIState> state = ACommand->CreateDefaultCommandUIState();
  FillCommandUIState(state.get());
  ACommand->UpdateUIState(state.get());
  // The command shows its current value; the action's is the one to apply.
  if (auto* value = ValueBasedState<T>(state.get()))
    value->SetValue(FValue);
  // The command's verdict is checked here, before ForceExecute is called with the state.
  if (state->Visible() && state->Enabled())
    ACommand->ForceExecute(state.get());
}

// The member templates are defined in this file, so a value action of another type needs its own
// line here or it will not link.
template class TdxRichEditControlValueAction<TdxAlphaColor>;
template class TdxRichEditControlValueAction<float>;
template class TdxRichEditControlValueAction<String>;
template class TdxRichEditControlValueAction<int32_t>;

namespace {

// A whole number of the variant: rounded from a real number; nothing for
// Null or a text.
bool RichEditActionNumber(const TdxActionVariant& AValue, int64_t& ANumber) {
  if (const auto* whole = std::get_if<int64_t>(&AValue)) {
    ANumber = *whole;
    return true;
  }
  if (const auto* real = std::get_if<double>(&AValue)) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    ANumber = std::llround(*real);
    return true;
  }
  return false;
}

} // namespace

TdxActionVariant TdxRichEditControlAlphaColorValueAction::GetValueAsVariant() {
  // A transparent colour (the empty one among them) is the default colour.
  if ((FValue >> 24) == 0)
    return DefaultColorNumber;
  // The variant holds red in the lowest byte, the reverse of the alpha colour's order. 0xFFFF8000
  // has red 255, green 128 and blue 0 and becomes 0x0080FF, or 33023. Alpha is not carried.
  const int64_t red = (FValue >> 16) & 0xFF;
  const int64_t green = (FValue >> 8) & 0xFF;
  const int64_t blue = FValue & 0xFF;
  return red | (green << 8) | (blue << 16);
}

void TdxRichEditControlAlphaColorValueAction::SetValueFromVariant(const TdxActionVariant& AValue) {
  int64_t number = 0;
  // Null, a text and the two special numbers all end as the empty colour, which GetValueAsVariant
  // answers as the default colour.
  if (!RichEditActionNumber(AValue, number) || number == DefaultColorNumber ||
      number == NoColorNumber) {
    SetValue(TdxAlphaColor{0});
    return;
  }
  const uint32_t red = static_cast<uint32_t>(number) & 0xFF;
  const uint32_t green = (static_cast<uint32_t>(number) >> 8) & 0xFF;
  const uint32_t blue = (static_cast<uint32_t>(number) >> 16) & 0xFF;
  // The result is fully opaque, so a half-transparent colour sent through the variant and back
  // loses its transparency.
  SetValue(TdxAlphaColor{0xFF000000u | (red << 16) | (green << 8) | blue});
}

TdxActionVariant TdxRichEditControlSingleValueAction::GetValueAsVariant() {
  // Zero and negative numbers mean no value here and read as Null; SetValueFromVariant stores -1
  // for Null to match.
  if (FValue > 0)
    return static_cast<double>(FValue);
  return std::monostate();
}

void TdxRichEditControlSingleValueAction::SetValueFromVariant(const TdxActionVariant& AValue) {
  if (const auto* real = std::get_if<double>(&AValue))
    SetValue(static_cast<float>(*real));
  else if (const auto* whole = std::get_if<int64_t>(&AValue))
    SetValue(static_cast<float>(*whole));
  else
    SetValue(-1.0f);
}

bool TdxRichEditControlSingleValueAction::IsValueEqual(float A, float B) {
  // The tolerance is a ten-thousandth of the smaller magnitude, but at least 0.0001. 11 and
  // 11.0005 count as equal (tolerance 0.0011), 11 and 11.5 do not.
  const float tolerance = std::max(std::min(std::fabs(A), std::fabs(B)) * 0.0001f, 0.0001f);
  return std::fabs(A - B) <= tolerance;
}

void TdxRichEditControlStringValueAction::SetValueFromVariant(const TdxActionVariant& AValue) {
  if (const auto* text = std::get_if<String>(&AValue))
    SetValue(*text);
  else if (const auto* whole = std::get_if<int64_t>(&AValue))
    SetValue(QString::number(*whole).toStdU16String());
  else if (const auto* real = std::get_if<double>(&AValue))
    SetValue(QString::number(*real).toStdU16String());
  else
    SetValue(String());
}

TdxActionVariant TdxRichEditControlIntegerValueAction::GetValueAsVariant() {
  // Unlike the float action, zero is a real value here; only negative numbers read as Null.
  if (FValue < 0)
    return std::monostate();
  return static_cast<int64_t>(FValue);
}

void TdxRichEditControlIntegerValueAction::SetValueFromVariant(const TdxActionVariant& AValue) {
  int64_t number = 0;
  // A real number is rounded first, so 12.5 is set as 13; Null or a text becomes -1.
  SetValue(RichEditActionNumber(AValue, number) ? static_cast<int32_t>(number) : -1);
}

// ---- The command classes of the actions ---------------------------------------------

#define ZENDREL_RICH_EDIT_COMMAND_ACTION(AName, ABase, ACommand, AAutoCheck)                       \
  TdxRichEditControl##AName::TdxRichEditControl##AName(QObject* AOwner) : ABase(AOwner) {          \
    InitializeAction(AAutoCheck);                                                                  \
  }                                                                                                \
  const TdxRichEditCommandClass& TdxRichEditControl##AName::GetCommandClass() const {              \
    static const TdxRichEditCommandClass& Class = CommandClassByName(u"" #ACommand);               \
    return Class;                                                                                  \
  }
#include "widgets/RichEditActions.def"

// The value is held in model units. Without a control there is no converter, and the number is
// returned as it stands.
double TdxRichEditControlChangeFloatingObjectOutlineWidth::ValueAsPoints() {
  if (!Control())
    return FValue;
  return Control()->DocumentModel()->UnitConverter()->ModelUnitsToPointsF(
      static_cast<float>(FValue));
}

void TdxRichEditControlChangeFloatingObjectOutlineWidth::SetValueAsPoints(double AValue) {
  double modelUnits = AValue;
  if (Control())
    modelUnits = Control()->DocumentModel()->UnitConverter()->PointsToModelUnitsF(
        static_cast<float>(AValue));
  // The fraction is cut, not rounded: 14.9 model units are stored as 14, so the width read back in
  // points can be a little smaller. Through SetValue an enabled action applies the width at once.
  SetValue(static_cast<int32_t>(std::trunc(modelUnits)));
}

// ---- Printing -------------------------------------------------------------------------

namespace {

// Borrowed, never freed here: whoever installs a service keeps it alive while it is set. Null
// means that printing is not available.
IdxRichEditPrintingService* GRichEditPrintingService = nullptr;

} // namespace

void SetRichEditPrintingService(IdxRichEditPrintingService* AService) {
  GRichEditPrintingService = AService;
}

IdxRichEditPrintingService* RichEditPrintingService() {
  return GRichEditPrintingService;
}

// Replaces the command round trip, since there is no command to ask. Control() must be set when
// this runs.
void TdxCustomRichEditControlPrintingAction::DoUpdateState() {
  // The report is built from the control's layout, which only the UI
  // thread may read.
  CheckThread(u"TdxCustomRichEditControlPrintingAction::DoUpdateState", true);
  TdxRichEditControlBase* control = Control();
  const TdxDocumentCapability option =
      control->InnerControlObject()->Options()->Behavior()->Printing();
  IdxRichEditPrintingService* service = RichEditPrintingService();
  // The service is tested before it is asked about the control.
  const bool possible =
      service && service->CanBuildReport(control) && control->focusPolicy() != Qt::NoFocus &&
      control->InnerControlObject()->Enabled() && option != TdxDocumentCapability::Disabled &&
      option != TdxDocumentCapability::Hidden;
  setEnabled(possible);
  // A Disabled option, or a missing service, leaves the action visible but greyed; only Hidden
  // removes it.
  setVisible(option != TdxDocumentCapability::Hidden);
}

TdxRichEditControlShowPrintForm::TdxRichEditControlShowPrintForm(QObject* AOwner)
    : TdxCustomRichEditControlPrintingAction(AOwner) {
  // With no command class to name an image, the printing actions set their own and finish
  // construction themselves.
  SetDefaultImageNameInIconLibrary(u"Print\\PrintDialog.png");
  AfterConstruction();
}

void TdxRichEditControlShowPrintForm::ExecuteTarget(QObject* ATarget) {
  UpdateControl(ATarget);
  // The service is looked up at each execution, so one installed after the action was created is
  // used; without it nothing happens.
  if (Control() && RichEditPrintingService())
    RichEditPrintingService()->Print(Control());
}

TdxRichEditControlShowPrintPreviewForm::TdxRichEditControlShowPrintPreviewForm(QObject* AOwner)
    : TdxCustomRichEditControlPrintingAction(AOwner) {
  SetDefaultImageNameInIconLibrary(u"Print\\Preview.png");
  AfterConstruction();
}

void TdxRichEditControlShowPrintPreviewForm::ExecuteTarget(QObject* ATarget) {
  UpdateControl(ATarget);
  if (Control() && RichEditPrintingService())
    RichEditPrintingService()->Preview(Control());
}

// ---- The whole set ----------------------------------------------------------------------

std::vector<std::unique_ptr<TdxBasicAction>> CreateRichEditActions() {
  std::vector<std::unique_ptr<TdxBasicAction>> actions;
// The same list with a second meaning: a line added to the .def gets both its constructor above
// and its place in this set. Each object is named after its class.
#define ZENDREL_RICH_EDIT_COMMAND_ACTION(AName, ABase, ACommand, AAutoCheck)                       \
  actions.push_back(std::make_unique<TdxRichEditControl##AName>());                                \
  actions.back()->setObjectName(QStringLiteral("TdxRichEditControl" #AName));
#include "widgets/RichEditActions.def"
  // The printing pair is not in the list, as it has no command, and is added and named by hand
  // after the others.
  actions.push_back(std::make_unique<TdxRichEditControlShowPrintForm>());
  actions.back()->setObjectName(QStringLiteral("TdxRichEditControlShowPrintForm"));
  actions.push_back(std::make_unique<TdxRichEditControlShowPrintPreviewForm>());
  actions.back()->setObjectName(QStringLiteral("TdxRichEditControlShowPrintPreviewForm"));
  return actions;
}

} // namespace zendrel
