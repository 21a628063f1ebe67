// The sizes of the table properties dialog, each a check box (is the size
// specified at all), a measurement edit and a combo of its unit or kind:
// the preferred widths of the table, columns and cells (percent or the
// dialog's unit) and the height of rows (exactly or at least). A helper
// keeps its three controls and values consistent, converts the number when
// the unit changes between percent and length, and tells its owner after
// every change; it knows nothing of the document.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/formatting/UnitInfo.h"
#include "platform/core/Types.h"

class QCheckBox;

namespace zendrel {

class TdxMeasurementUnitEdit;
class TdxRichEditDialogFormBase;
class TdxValueComboBox;
enum class TdxMeasurementType : uint8_t;
enum class TdxRichEditDocumentUnit;

// Whole percent of the page's first text column and back, computed in 64
// bits (a width read from a file times 100 overflows 32 bits) and clamped
// into 32 bits; 0 for no value or, to percent, a column of no width.
int32_t CalculateValueInPercent(std::optional<int32_t> AModelUnits, int32_t APageFirstColumnWidth);
int32_t CalculateValueInModelUnits(std::optional<int32_t> APercent, int32_t APageFirstColumnWidth);
// The model's fiftieths of a percent from whole percent, clamped.
int32_t PercentToFiftiethsOfPercent(int32_t APercent);

template <class T>
class TdxCustomTableControlHelper {
public:
  // The edit's number in model units (as typed for a custom registration),
  // clamped when asked; nothing for an empty edit.
  using TGetValueFromEditor =
      std::function<std::optional<int32_t>(TdxMeasurementUnitEdit* AEditor, bool ACorrectRange)>;
  using TSetValueToEditor =
      std::function<void(TdxMeasurementUnitEdit* AEditor, std::optional<int32_t> AValue)>;

  TdxCustomTableControlHelper(TdxRichEditDialogFormBase* AOwner, QCheckBox* ACheckBox,
                              TdxMeasurementUnitEdit* AEditor, TdxValueComboBox* AComboBox);
  virtual ~TdxCustomTableControlHelper();
  TdxCustomTableControlHelper(const TdxCustomTableControlHelper&) = delete;
  TdxCustomTableControlHelper& operator=(const TdxCustomTableControlHelper&) = delete;

  int32_t MinValue() const { return FMinValue; }
  void SetMinValue(int32_t AValue);
  int32_t MaxValue() const { return FMaxValue; }
  void SetMaxValue(int32_t AValue);
  std::optional<bool> UseDefaultValue() const { return FUseDefaultValue; }
  void SetUseDefaultValue(std::optional<bool> AValue);
  // The selected item's type; nothing without a selection.
  std::optional<T> ValueType() const;
  void SetValueType(std::optional<T> AValue);
  TdxRichEditDocumentUnit UnitType() const { return FUnitType; }
  void SetUnitType(TdxRichEditDocumentUnit AValue);
  std::optional<int32_t> Value() const { return FValue; }
  void SetValue(std::optional<int32_t> AValue);

  void BeginUpdate();
  void EndUpdate();
  // Registers the edit with the owner as a measurement edit of the unit.
  virtual void RefreshMeasurementUnit();

  TGetValueFromEditor OnGetValueFromEditor;
  TSetValueToEditor OnSetValueToEditor;
  // Raised after every change, with the helper.
  std::function<void(TdxCustomTableControlHelper* ASender)> OnControlChanged;

  QCheckBox* CheckBox() const { return FCheckBox; }
  TdxMeasurementUnitEdit* Editor() const { return FEditor; }
  TdxValueComboBox* ComboBox() const { return FComboBox; }

protected:
  virtual void ComboBoxChanged() = 0;
  // Adds the combo's items with AddValueType.
  virtual void PopulateValueTypes() = 0;
  // The type the controls show for a value type.
  virtual T ShownValueType(std::optional<T> AValueType) const = 0;
  void UpdateControl();
  void AddValueType(const String& ACaption, T AValueType);
  void Changed();
  bool IsLocked() const { return FLockCount > 0; }
  bool DeferredUpdateControl() const { return FDeferredUpdateControl; }
  void RegisterEditor(double AIncrement, double AMinValue, double AMaxValue, bool ACustom,
                      const String& ADescription);
  TdxRichEditDialogFormBase* Owner() const { return FOwner; }
  void SelectValueType(std::optional<T> AValue);
  // The rest of creation, once the derived helper exists: fills the combo,
  // subscribes and shows the values.
  void Initialize();

private:
  void Subscribe();
  void Unsubscribe();
  void PopulateComboBox();
  void CheckBoxChanged();
  void EditValueChanged();

  TdxRichEditDialogFormBase* FOwner;
  int32_t FLockCount = 0;
  std::vector<T> FValueTypes;
  int32_t FMinValue = 0;
  int32_t FMaxValue = 0;
  std::optional<int32_t> FValue;
  std::optional<bool> FUseDefaultValue;
  TdxRichEditDocumentUnit FUnitType;
  bool FDeferredUpdateControl = false;
  TdxMeasurementType FMeasurementType;
  bool FSubscribed = false;
  // Set while the user's own typing is being read: the edit keeps its text.
  bool FEditorChanging = false;
  QCheckBox* FCheckBox;
  TdxMeasurementUnitEdit* FEditor;
  TdxValueComboBox* FComboBox;
};

// A preferred width: "Percent" or the dialog's unit.
class TdxTableSizeHelper : public TdxCustomTableControlHelper<TdxWidthUnitType> {
public:
  // The owner's conversion of a width to a unit type (whole percent of the
  // page's first column, or model units); nothing for no target.
  using TCalculateValue = std::function<std::optional<int32_t>(std::optional<int32_t> AWidth,
                                                               std::optional<TdxWidthUnitType>)>;

  TdxTableSizeHelper(TdxRichEditDialogFormBase* AOwner, QCheckBox* ACheckBox,
                     TdxMeasurementUnitEdit* AEditor, TdxValueComboBox* AComboBox);

  std::optional<int32_t> Width() const { return Value(); }
  void SetWidth(std::optional<int32_t> AValue) { SetValue(AValue); }
  std::optional<TdxWidthUnitType> WidthType() const { return ValueType(); }
  void SetWidthType(std::optional<TdxWidthUnitType> AValue);
  int32_t MaxPercentValue() const { return FMaxPercentValue; }
  void SetMaxPercentValue(int32_t AValue) { FMaxPercentValue = AValue; }
  void RefreshMeasurementUnit() override;

  TCalculateValue CalculateValue;

protected:
  void ComboBoxChanged() override;
  void PopulateValueTypes() override;
  TdxWidthUnitType ShownValueType(std::optional<TdxWidthUnitType> AValueType) const override;

private:
  int32_t FMaxPercentValue = 0;
};

// A row height: "Exactly" or "At least".
class TdxTableRowHeightHelper : public TdxCustomTableControlHelper<TdxHeightUnitType> {
public:
  TdxTableRowHeightHelper(TdxRichEditDialogFormBase* AOwner, QCheckBox* ACheckBox,
                          TdxMeasurementUnitEdit* AEditor, TdxValueComboBox* AComboBox);

  std::optional<int32_t> Height() const { return Value(); }
  void SetHeight(std::optional<int32_t> AValue) { SetValue(AValue); }

protected:
  void ComboBoxChanged() override;
  void PopulateValueTypes() override;
  TdxHeightUnitType ShownValueType(std::optional<TdxHeightUnitType> AValueType) const override;
};

} // namespace zendrel
