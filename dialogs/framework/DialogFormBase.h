// The base of every formatting dialog: the start-up sequence (controller,
// captions from the message table, the unit the control shows, filling,
// loading without change handlers), the measurement boxes kept in model
// units and shown in the user's unit, the shared number and measurement
// checks, and the OK path. Modal dialogs run through the one runner, which
// tests replace with a scripted one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "dialogs/framework/MeasurementUnitEditHelper.h"
#include "engine/control/dialogs/DialogForm.h"
#include "widgets/RichEditDialogForm.h"

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QPushButton;

namespace zendrel {

class TdxDocumentModelUnitConverter;
class IdxRichEditControl;
class TdxIntegerEdit;
class TdxMeasurementUnitEdit;
struct ResourceString;
enum class TdxRichEditDocumentUnit;

class TdxRichEditDialogFormBase : public TdxRichEditCustomDialogForm {
public:
  explicit TdxRichEditDialogFormBase(QWidget* AOwner);
  ~TdxRichEditDialogFormBase() override;

  // The start-up sequence: CreateController, ApplyLocalization, the
  // control and its unit, InitializeForm, UpdateForm.
  void Initialize(TdxFormControllerParameters* AControllerParameters) override;
  // Through the installed modal runner.
  TModalResult ShowModal() override;
  // The width a window needs to show ATitle whole in its title bar.
  static int TitleBarWidth(const QString& ATitle);

  IdxRichEditControl* Control() const { return FControl; }
  TdxRichEditDocumentUnit UnitType() const { return FUnitType; }
  const String& UnitTypeDescription() const { return FUnitTypeDescription; }
  // The control's model converter; a twips converter without a control.
  TdxDocumentModelUnitConverter& GetUnitConverter() const;

  // Unsubscribe, UpdateFormCore, Subscribe (also when loading fails).
  void UpdateForm();

  // ---- Measurement boxes ----
  void AddMeasurementUnitEdit(TdxMeasurementUnitEdit* AEdit, TdxMeasurementType AType,
                              std::unique_ptr<TdxMeasurementUnitEditHelper> AHelper);
  // A helper in the dialog's unit with its suffix.
  std::unique_ptr<TdxMeasurementUnitEditHelper> CreateMeasurementHelper(double AIncrement,
                                                                        int32_t AMaxPrecision,
                                                                        double AMinValue,
                                                                        double AMaxValue) const;
  void RemoveMeasurementUnitEdit(TdxMeasurementUnitEdit* AEdit);
  TdxMeasurementUnitEditHelper* GetMeasurementUnitEditHelper(TdxMeasurementUnitEdit* AEdit) const;
  // The box's value in model units, truncated; nothing when no number.
  std::optional<int32_t> GetEditValue(TdxMeasurementUnitEdit* AEdit, bool ACorrectRange) const;
  // Nothing shows an empty box.
  void SetEditValue(TdxMeasurementUnitEdit* AEdit, std::optional<int32_t> AValue);
  float ModelUnitsToUIUnit(float AValue) const;
  float InchesToUIUnit(float AValue) const;

  // ---- Checks ----
  // Focuses the box and shows the warning when the number is refused.
  bool ValidateNumber(TdxIntegerEdit* AEdit, int32_t AMin, int32_t AMax);
  // Every measurement box in turn; the first refused one keeps the focus.
  bool ValidateMeasurementEdits();

  // ---- Captions ----
  // The entry's current text on a widget ("&" marks the mnemonic).
  static void SetCaption(QWidget* AWidget, const ResourceString& AId);
  void SetFormCaption(const ResourceString& AId);
  QPushButton* OkButton() const { return FOkButton; }
  QPushButton* CancelButton() const { return FCancelButton; }

  // The OK button: the dialog's checks, then ApplyChanges and accept.
  void PressOk();

protected:
  // Captions from the message table; the base captions OK and Cancel.
  virtual void ApplyLocalization();
  virtual void SubscribeControlsEvents() {}
  virtual void UnsubscribeControlsEvents() {}
  // Loads the controls from the controller.
  virtual void UpdateFormCore() {}
  // The dialog's own checks before OK; the base checks the measurement
  // boxes.
  virtual bool ValidateForm();
  // Adds "btnOK" and "btnCancel" at the end of a layout.
  void AddOkCancelButtons(QBoxLayout* ALayout);

private:
  struct TMeasurementEntry {
    std::unique_ptr<TdxMeasurementUnitEditHelper> Helper;
    TdxMeasurementType Type;
  };
  const TMeasurementEntry* FindMeasurement(TdxMeasurementUnitEdit* AEdit) const;

  IdxRichEditControl* FControl = nullptr;
  TdxRichEditDocumentUnit FUnitType;
  String FUnitTypeDescription;
  std::map<TdxMeasurementUnitEdit*, TMeasurementEntry> FMeasurementEditors;
  QPushButton* FOkButton = nullptr;
  QPushButton* FCancelButton = nullptr;
  mutable std::unique_ptr<TdxDocumentModelUnitConverter> FOwnConverter;
};

// ---- The modal runner ----

// Runs a modal form and answers its result. The application's runs the
// form's own event loop; a test's acts on the real form (sets fields,
// presses OK or Cancel) and answers what the form ended with.
using TdxModalRunner = std::function<TModalResult(TdxRichEditDialogFormBase& AForm)>;
// An empty runner restores the event loop's.
void SetModalRunner(TdxModalRunner ARunner);
TModalResult RunModal(TdxRichEditDialogFormBase& AForm);

// Installs a runner for its lifetime; the script acts on the form, and the
// result is mrOk when the form was accepted (PressOk succeeded).
class TdxScriptedModalRunner {
public:
  using TScript = std::function<void(TdxRichEditDialogFormBase& AForm)>;
  explicit TdxScriptedModalRunner(TScript AScript);
  ~TdxScriptedModalRunner();
  TdxScriptedModalRunner(const TdxScriptedModalRunner&) = delete;
  TdxScriptedModalRunner& operator=(const TdxScriptedModalRunner&) = delete;
  int RunCount() const { return FRunCount; }

private:
  TScript FScript;
  int FRunCount = 0;
};

// A label named for the form's layout, captioned later by its localisation,
// that moves the focus to its buddy on its mnemonic.
QLabel* NewDialogLabel(QWidget* AParent, const char* AName, QWidget* ABuddy = nullptr);
// The caption over a group of a form's controls, in bold.
QLabel* NewDialogSeparator(QWidget* AParent, const char* AName);

// ---- The table of registered dialogs ----

using TdxDialogFormCreator = std::function<std::unique_ptr<TdxRichEditDialogFormBase>(QWidget*)>;
// Registers the form of a dialog with the editor control and in the table
// of the dialogs' forms (replacing an earlier one).
void RegisterDialogForm(TdxRichEditDialog ADialog, TdxDialogFormCreator ACreator);
void UnregisterDialogForm(TdxRichEditDialog ADialog);
// The dialogs with a registered form, in registration order.
std::vector<TdxRichEditDialog> RegisteredDialogForms();
// A new form of a registered dialog, or nil.
std::unique_ptr<TdxRichEditDialogFormBase> CreateDialogForm(TdxRichEditDialog ADialog,
                                                            QWidget* AOwner);

} // namespace zendrel
