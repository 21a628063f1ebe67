/*
 * Keeps a check box, an edit and a combo in step with one stored size and reports changes to the
 * owner. The common setters store a value and end in Changed, which either notes the change while
 * an update is locked or refreshes the controls and raises OnControlChanged. User input comes in
 * through three handlers that lead to the same path. During a refresh the helper is disconnected
 * from its controls, so its own writes are not taken for input. Widths add a conversion between
 * percent and length when the combo changes, while heights keep their number.
 */
#include "dialogs/tables/TableSizeHelpers.h"

#include <algorithm>

#include <QtWidgets/QCheckBox>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/framework/DialogStrings.h"
#include "engine/base/Messages.h"
#include "engine/units/UIUnit.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// The division truncates: 2880 units in a column of 9360 give 288000 / 9360 = 30 percent, not 31.
int32_t CalculateValueInPercent(std::optional<int32_t> AModelUnits, int32_t APageFirstColumnWidth) {
  if (!AModelUnits || APageFirstColumnWidth == 0)
    return 0;
  return ClampToInt32(static_cast<int64_t>(*AModelUnits) * 100 / APageFirstColumnWidth);
}

// Because the percent was truncated, a round trip can lose a little: 30 percent of 9360 is 2808,
// although the 30 may have come from 2880.
int32_t CalculateValueInModelUnits(std::optional<int32_t> APercent, int32_t APageFirstColumnWidth) {
  if (!APercent)
    return 0;
  return ClampToInt32(static_cast<int64_t>(APageFirstColumnWidth) * *APercent / 100);
}

// 100 percent becomes 5000. From 42949673 percent on, the product no longer fits into 32 bits and
// the largest int32 is returned.
int32_t PercentToFiftiethsOfPercent(int32_t APercent) {
  return ClampToInt32(static_cast<int64_t>(APercent) * 50);
}

// ---- The common helper ----------------------------------------------------------

template <class T>
TdxCustomTableControlHelper<T>::TdxCustomTableControlHelper(TdxRichEditDialogFormBase* AOwner,
                                                            QCheckBox* ACheckBox,
                                                            TdxMeasurementUnitEdit* AEditor,
                                                            TdxValueComboBox* AComboBox)
    : FOwner(AOwner), FUnitType(AOwner->UnitType()),
      FMeasurementType(DocumentUnitToMeasurementType(AOwner->UnitType())), FCheckBox(ACheckBox),
      FEditor(AEditor), FComboBox(AComboBox) {}

// The connections use the widgets themselves as context, so Qt would not drop them when the helper
// goes. A later click would then call into a destroyed helper through the captured this.
template <class T>
TdxCustomTableControlHelper<T>::~TdxCustomTableControlHelper() {
  Unsubscribe();
}

// Must be called from the constructor of the derived class. It reaches the pure virtual
// PopulateValueTypes and ShownValueType, which cannot be dispatched while the base constructor
// runs.
template <class T>
void TdxCustomTableControlHelper<T>::Initialize() {
  PopulateComboBox();
  Subscribe();
  UpdateControl();
}

template <class T>
void TdxCustomTableControlHelper<T>::Subscribe() {
  // Without the flag a second call would connect the lambdas again and every click would be
  // handled twice.
  if (FSubscribed)
    return;
  FSubscribed = true;
  // clicked is emitted for a user's click but not for setChecked, unlike toggled, so a state set
  // by code does not come back as input.
  QObject::connect(FCheckBox, &QCheckBox::clicked, FCheckBox, [this] { CheckBoxChanged(); });
  QObject::connect(FComboBox, &QComboBox::currentIndexChanged, FComboBox,
                   [this] { ComboBoxChanged(); });
  FEditor->OnChange = [this] { EditValueChanged(); };
}

template <class T>
void TdxCustomTableControlHelper<T>::Unsubscribe() {
  if (!FSubscribed)
    return;
  FSubscribed = false;
  // A null slot removes every connection of this signal whose context is the check box itself, not
  // just the one made here. Code elsewhere that needs a lasting connection to clicked should use
  // another context object. The same holds for the combo below.
  QObject::disconnect(FCheckBox, &QCheckBox::clicked, FCheckBox, nullptr);
  QObject::disconnect(FComboBox, &QComboBox::currentIndexChanged, FComboBox, nullptr);
  FEditor->OnChange = nullptr;
}

// Refills the combo and FValueTypes together, since ValueType uses the combo's index to look into
// the vector. The selection is not kept; the callers choose it afterwards. Signals are blocked
// because clearing and adding items would otherwise run ComboBoxChanged.
template <class T>
void TdxCustomTableControlHelper<T>::PopulateComboBox() {
  const QSignalBlocker blocker(FComboBox);
  FComboBox->clear();
  FValueTypes.clear();
  PopulateValueTypes();
}

template <class T>
void TdxCustomTableControlHelper<T>::AddValueType(const String& ACaption, T AValueType) {
  FComboBox->AddItemValue(ACaption, static_cast<int32_t>(AValueType));
  FValueTypes.push_back(AValueType);
}

// A new limit reaches the edit at once only when the edit is already registered with the owner.
// Before that the limit is just stored, and the first RefreshMeasurementUnit picks it up. The call
// is virtual, so a width in percent registers its own range.
template <class T>
void TdxCustomTableControlHelper<T>::SetMinValue(int32_t AValue) {
  if (FMinValue == AValue)
    return;
  FMinValue = AValue;
  if (FOwner->GetMeasurementUnitEditHelper(FEditor))
    RefreshMeasurementUnit();
  Changed();
}

template <class T>
void TdxCustomTableControlHelper<T>::SetMaxValue(int32_t AValue) {
  if (FMaxValue == AValue)
    return;
  FMaxValue = AValue;
  if (FOwner->GetMeasurementUnitEditHelper(FEditor))
    RefreshMeasurementUnit();
  Changed();
}

// Three states: true means that no size is specified (box unchecked), false that one is (box
// checked), and nothing that the state is undetermined (box partially checked).
template <class T>
void TdxCustomTableControlHelper<T>::SetUseDefaultValue(std::optional<bool> AValue) {
  if (FUseDefaultValue == AValue)
    return;
  FUseDefaultValue = AValue;
  Changed();
}

template <class T>
std::optional<T> TdxCustomTableControlHelper<T>::ValueType() const {
  const int index = FComboBox->currentIndex();
  // Qt gives -1 for a combo without a selection.
  if (index < 0 || index >= static_cast<int>(FValueTypes.size()))
    return std::nullopt;
  return FValueTypes[static_cast<size_t>(index)];
}

// Changes the selection only, with no signal and no call of Changed, so UpdateControl can use it
// without recursion. A type that is not among the items clears the selection.
template <class T>
void TdxCustomTableControlHelper<T>::SelectValueType(std::optional<T> AValue) {
  const auto it =
      AValue ? std::find(FValueTypes.begin(), FValueTypes.end(), *AValue) : FValueTypes.end();
  const int index = it == FValueTypes.end() ? -1 : static_cast<int>(it - FValueTypes.begin());
  const QSignalBlocker blocker(FComboBox);
  FComboBox->setCurrentIndex(index);
}

template <class T>
void TdxCustomTableControlHelper<T>::SetValueType(std::optional<T> AValue) {
  if (ValueType() == AValue)
    return;
  SelectValueType(AValue);
  Changed();
}

template <class T>
void TdxCustomTableControlHelper<T>::SetUnitType(TdxRichEditDocumentUnit AValue) {
  if (FUnitType == AValue)
    return;
  FUnitType = AValue;
  FMeasurementType = DocumentUnitToMeasurementType(AValue);
  // Taken before the refill, which discards the selection. The type survives the change of unit,
  // and only the caption of the length item differs.
  const std::optional<T> selected = ValueType();
  PopulateComboBox();
  SelectValueType(selected);
  Changed();
}

template <class T>
void TdxCustomTableControlHelper<T>::SetValue(std::optional<int32_t> AValue) {
  if (FValue == AValue)
    return;
  FValue = AValue;
  Changed();
}

template <class T>
void TdxCustomTableControlHelper<T>::BeginUpdate() {
  // Only the outermost call resets the flag, so a nested BeginUpdate does not forget a change that
  // was already noted.
  if (FLockCount == 0)
    FDeferredUpdateControl = false;
  ++FLockCount;
}

// The count drops first, so that Changed finds the helper unlocked. Three setters between
// BeginUpdate and EndUpdate thus give one refresh and one notification. Calls must be paired, as a
// count below zero is not caught.
template <class T>
void TdxCustomTableControlHelper<T>::EndUpdate() {
  --FLockCount;
  if (FLockCount == 0 && FDeferredUpdateControl)
    Changed();
}

// The controls are brought up to date before the owner is told, so a handler of OnControlChanged
// that reads ValueType gets the type actually shown.
template <class T>
void TdxCustomTableControlHelper<T>::Changed() {
  if (IsLocked()) {
    FDeferredUpdateControl = true;
    return;
  }
  UpdateControl();
  if (OnControlChanged)
    OnControlChanged(this);
}

template <class T>
void TdxCustomTableControlHelper<T>::UpdateControl() {
  Unsubscribe();
  // Runs on every way out, also when a callback throws, so the helper does not stay deaf to its
  // controls.
  ScopeClose resubscribe([this] { Subscribe(); });
  // The edit and combo are usable only when a size is definitely specified; both "default" and
  // "undetermined" disable them.
  const bool specified = FUseDefaultValue.has_value() && !*FUseDefaultValue;
  FComboBox->setEnabled(specified);
  FEditor->setEnabled(specified);
  if (!FUseDefaultValue) {
    FCheckBox->setTristate(true);
    FCheckBox->setCheckState(Qt::PartiallyChecked);
  } else {
    // Turned off as soon as the state is known, so that further clicks switch between checked and
    // unchecked and cannot bring back the partial state.
    FCheckBox->setTristate(false);
    FCheckBox->setChecked(!*FUseDefaultValue);
  }
  // The shown type becomes the real selection. After SetValueType with a type the combo lacks,
  // ValueType is empty only until this refresh and then gives the substitute, for example
  // ModelUnits for a width.
  const T type = ShownValueType(ValueType());
  // Skipped while the user types: writing the number back would reformat a half-typed text under
  // the caret.
  if (OnSetValueToEditor && !FEditorChanging)
    OnSetValueToEditor(FEditor, FValue);
  SelectValueType(type);
}

// With ACustom the edit's number is taken as typed; otherwise it is measured in the dialog's unit.
// Each call hands the owner a new helper with the current limits, so it is also the way to change
// the range.
template <class T>
void TdxCustomTableControlHelper<T>::RegisterEditor(double AIncrement, double AMinValue,
                                                    double AMaxValue, bool ACustom,
                                                    const String& ADescription) {
  FOwner->AddMeasurementUnitEdit(FEditor, ACustom ? TdxMeasurementType::mtCustom : FMeasurementType,
                                 std::make_unique<TdxMeasurementUnitEditHelper>(
                                     ADescription, AIncrement, 2, AMinValue, AMaxValue));
}

template <class T>
void TdxCustomTableControlHelper<T>::RefreshMeasurementUnit() {
  // The limits are stored in model units but the edit counts in the dialog's unit, so both are
  // converted first.
  RegisterEditor(0.1, FOwner->ModelUnitsToUIUnit(static_cast<float>(FMinValue)),
                 FOwner->ModelUnitsToUIUnit(static_cast<float>(FMaxValue)), false,
                 GetUnitTypeDescription(FUnitType));
}

template <class T>
void TdxCustomTableControlHelper<T>::CheckBoxChanged() {
  std::optional<bool> checked;
  // A partially checked box leaves the value empty. For the other states the meaning is inverted:
  // checked means "do not use the default".
  if (FCheckBox->checkState() != Qt::PartiallyChecked)
    checked = FCheckBox->isChecked();
  SetUseDefaultValue(checked ? std::optional<bool>(!*checked) : std::nullopt);
  // Set here as well because SetUseDefaultValue leaves the controls alone when the value is
  // unchanged or the helper is locked.
  FComboBox->setEnabled(checked.value_or(false));
  FEditor->setEnabled(checked.value_or(false));
}

template <class T>
void TdxCustomTableControlHelper<T>::EditValueChanged() {
  if (!OnGetValueFromEditor)
    return;
  // Must be set before SetValue, whose refresh runs UpdateControl and tests the flag there.
  FEditorChanging = true;
  ScopeClose done([this] { FEditorChanging = false; });
  SetValue(OnGetValueFromEditor(FEditor, true));
}

// The member definitions are in this file only, so a helper for another value type needs its own
// line here or it will not link.
template class TdxCustomTableControlHelper<TdxWidthUnitType>;
template class TdxCustomTableControlHelper<TdxHeightUnitType>;

// ---- Widths -------------------------------------------------------------------

TdxTableSizeHelper::TdxTableSizeHelper(TdxRichEditDialogFormBase* AOwner, QCheckBox* ACheckBox,
                                       TdxMeasurementUnitEdit* AEditor, TdxValueComboBox* AComboBox)
    : TdxCustomTableControlHelper(AOwner, ACheckBox, AEditor, AComboBox) {
  Initialize();
}

void TdxTableSizeHelper::SetWidthType(std::optional<TdxWidthUnitType> AValue) {
  if (ValueType() == AValue)
    return;
  // The type is set first because RefreshMeasurementUnit chooses between percent and length by the
  // selected type.
  SetValueType(AValue);
  RefreshMeasurementUnit();
}

void TdxTableSizeHelper::RefreshMeasurementUnit() {
  // A type the combo does not offer (Auto, Nil) is measured as it is shown:
  // in the dialog's unit.
  if (ShownValueType(ValueType()) == TdxWidthUnitType::FiftiethsOfPercent)
    // Whole percent, taken as typed.
    RegisterEditor(1, MinValue(), FMaxPercentValue, true, u" %");
  else
    TdxCustomTableControlHelper::RefreshMeasurementUnit();
}

// Runs after the combo already shows the new type. It registers the edit for that type, converts
// the number and limits it, all under one lock, so the owner is told once, with type and number
// matching.
void TdxTableSizeHelper::ComboBoxChanged() {
  if (IsLocked())
    return;
  BeginUpdate();
  bool changed = false;
  {
    // The flag is read before EndUpdate, because the notification raised there may begin another
    // update and reset it.
    ScopeClose end([this, &changed] {
      changed = DeferredUpdateControl();
      EndUpdate();
    });
    RefreshMeasurementUnit();
    // Stays empty when there is no CalculateValue or it returns nothing, and SetValue then clears
    // the number.
    std::optional<int32_t> value;
    if (CalculateValue)
      value = CalculateValue(Width(), WidthType());
    // Within the edit's range, also for widths far beyond it.
    if (value) {
      const bool percent = WidthType() == TdxWidthUnitType::FiftiethsOfPercent;
      // std::clamp needs an upper bound not below the lower one, hence the inner max. With limits
      // 0 and 600 a computed 1538 percent becomes 600; with a minimum of 10 and a maximum still at
      // 0 the result is 10.
      value = std::clamp(*value, MinValue(),
                         std::max(MinValue(), percent ? FMaxPercentValue : MaxValue()));
    }
    SetValue(value);
  }
  // The new unit reaches the owner also when the number stayed.
  if (!changed)
    Changed();
}

// The percent item has index 0 and the length item index 1. The length item is added for every
// unit, also for one outside the four cases, so the order does not depend on the unit.
void TdxTableSizeHelper::PopulateValueTypes() {
  AddValueType(GetResString(sdxRichEditCaptionUnitPercent), TdxWidthUnitType::FiftiethsOfPercent);
  String unit;
  switch (UnitType()) {
  case TdxRichEditDocumentUnit::Inch:
    unit = GetResString(sdxRichEditCaptionUnitInches);
    break;
  case TdxRichEditDocumentUnit::Millimeter:
    unit = GetResString(sdxRichEditCaptionUnitMillimeters);
    break;
  case TdxRichEditDocumentUnit::Centimeter:
    unit = GetResString(sdxRichEditCaptionUnitCentimeters);
    break;
  case TdxRichEditDocumentUnit::Point:
    unit = GetResString(sdxRichEditCaptionUnitPoints);
    break;
  default:
    break;
  }
  AddValueType(unit, TdxWidthUnitType::ModelUnits);
}

TdxWidthUnitType
TdxTableSizeHelper::ShownValueType(std::optional<TdxWidthUnitType> AValueType) const {
  return AValueType == TdxWidthUnitType::FiftiethsOfPercent ? TdxWidthUnitType::FiftiethsOfPercent
                                                            : TdxWidthUnitType::ModelUnits;
}

// ---- Heights ------------------------------------------------------------------

TdxTableRowHeightHelper::TdxTableRowHeightHelper(TdxRichEditDialogFormBase* AOwner,
                                                 QCheckBox* ACheckBox,
                                                 TdxMeasurementUnitEdit* AEditor,
                                                 TdxValueComboBox* AComboBox)
    : TdxCustomTableControlHelper(AOwner, ACheckBox, AEditor, AComboBox) {
  Initialize();
}

// The number keeps its meaning; only the kind changes.
void TdxTableRowHeightHelper::ComboBoxChanged() {
  // Goes through the lock like the setters do, so a change within BeginUpdate and EndUpdate is
  // reported at the end.
  Changed();
}

void TdxTableRowHeightHelper::PopulateValueTypes() {
  AddValueType(GetResString(sdxRichEditTablePropertiesHeightTypeExact), TdxHeightUnitType::Exact);
  AddValueType(GetResString(sdxRichEditTablePropertiesHeightTypeMinimum),
               TdxHeightUnitType::Minimum);
}

// Anything but Exact, also no selection at all, is shown as Minimum, and UpdateControl then
// selects that item.
TdxHeightUnitType
TdxTableRowHeightHelper::ShownValueType(std::optional<TdxHeightUnitType> AValueType) const {
  return AValueType == TdxHeightUnitType::Exact ? TdxHeightUnitType::Exact
                                                : TdxHeightUnitType::Minimum;
}

} // namespace zendrel
