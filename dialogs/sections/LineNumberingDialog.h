// The Line Numbers dialog: line numbering of the selected sections on or
// off, where it starts, the step, the distance from the text and when it
// restarts. It edits a copy of the caller's info; OK writes the copy back.
#pragma once

#include <memory>

#include "dialogs/framework/DialogFormBase.h"
#include "engine/control/dialogs/DialogForm.h"

class QCheckBox;
class QRadioButton;
class QWidget;

namespace zendrel {

class TdxIntegerEdit;
class TdxLineNumberingInfo;
class TdxMeasurementUnitEdit;

// The working copy lives here; ApplyChanges copies it into the source.
class TdxLineNumberingDialogController : public TdxLineNumberingFormController {
public:
  explicit TdxLineNumberingDialogController(TdxLineNumberingFormControllerParameters* AParameters);
  ~TdxLineNumberingDialogController() override;
  TdxLineNumberingInfo& LineNumberingInfo() const { return *FLineNumberingInfo; }
  void ApplyChanges() override;

private:
  std::unique_ptr<TdxLineNumberingInfo> FLineNumberingInfo;
};

class TdxRichEditLineNumberingDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditLineNumberingDialogForm(QWidget* AOwner);
  TdxLineNumberingDialogController* DialogController() const;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override;
  void ApplyLocalization() override;
  void InitializeForm() override;
  void UpdateFormCore() override;
  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;
  bool ValidateForm() override;

private:
  void cbAddLineNumberingClick();
  // The boxes' values into the working copy.
  void CommitValues();

  QCheckBox* cbAddLineNumbering;
  QWidget* lcgControlsGroup;
  TdxIntegerEdit* edtStartAt;
  TdxMeasurementUnitEdit* edtFromText;
  TdxIntegerEdit* edtCountBy;
  QWidget* lblNumbering;
  QRadioButton* rbNumberingRestartEachPage;
  QRadioButton* rbNumberingRestartEachSection;
  QRadioButton* rbNumberingRestartContinuous;
  QWidget* lblStartAt;
  QWidget* lblFromText;
  QWidget* lblCountBy;
  bool FSubscribed = false;
};

} // namespace zendrel
