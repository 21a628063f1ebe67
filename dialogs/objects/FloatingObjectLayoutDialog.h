// The Layout dialog of a picture or other floating object: its position
// (aligned, or at a distance from a reference), its text wrapping with the
// wrap side and the distances from the text, and its size, rotation and
// aspect-ratio lock. The values live in the controller; the document
// changes only on OK.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/objects/FloatingObjectLayoutController.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace zendrel {

class TdxMeasurementUnitEdit;
class TdxValueComboBox;

class TdxFloatingObjectLayoutDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxFloatingObjectLayoutDialogForm(QWidget* AOwner);
  ~TdxFloatingObjectLayoutDialogForm() override;

  TdxFloatingObjectLayoutOptionsFormController* LayoutController() const;

  QTabWidget* lcgTabControl;
  QWidget* lcgTabPagePosition;
  QWidget* lcgTabPageTextWrapping;
  QWidget* lcgTabPageSize;
  // Position
  QLabel* lblHorizontal;
  QWidget* lgHorizontalGroup;
  QRadioButton* rbHorizontalAlignmentItem;
  QRadioButton* rbHorizontalAbsolutePositionItem;
  TdxValueComboBox* cmbHorizontalAlignment;
  TdxValueComboBox* cmbHorizontalPositionType;
  QLabel* lblHorizontalPositionType;
  TdxMeasurementUnitEdit* seHorizontalAbsolutePosition;
  TdxValueComboBox* cmbHorizontalAbsolutePositionRightOf;
  QLabel* lciHorizontalAbsolutePosition;
  QLabel* lciVertical;
  QWidget* lgVerticalGroup;
  QRadioButton* rbVerticalAlignmentItem;
  QRadioButton* rbVerticalAbsolutePositionItem;
  TdxValueComboBox* cmbVerticalAlignment;
  TdxValueComboBox* cmbVerticalPositionType;
  QLabel* lciVerticalPositionType;
  TdxMeasurementUnitEdit* seVerticalAbsolutePosition;
  TdxValueComboBox* cmbVerticalAbsolutePositionBelow;
  QLabel* lciVerticalAbsolutePosition;
  QLabel* lciOptions;
  QCheckBox* cbLock;
  // Text wrapping
  QLabel* lciWrappingStyle;
  QToolButton* btnPresetControlSquare;
  QToolButton* btnPresetControlTight;
  QToolButton* btnPresetControlThought;
  QToolButton* btnPresetControlTopAndBottom;
  QToolButton* btnPresetControlBehind;
  QToolButton* btnPresetControlInFrontOf;
  QLabel* lciWrapText;
  QWidget* lgTextWrapSide;
  QRadioButton* rgTextWrapSideBothSides;
  QRadioButton* rbTextWrapSideLeftOnly;
  QRadioButton* rbTextWrapSideRightOnly;
  QRadioButton* rbTextWrapSideLargestOnly;
  QLabel* lciDistance;
  TdxMeasurementUnitEdit* seTop;
  TdxMeasurementUnitEdit* seBottom;
  TdxMeasurementUnitEdit* seLeft;
  TdxMeasurementUnitEdit* seRight;
  QLabel* lciTop;
  QLabel* lciBottom;
  QLabel* lciLeft;
  QLabel* lciRight;
  // Size
  QLabel* lciHeight;
  TdxMeasurementUnitEdit* seHeightAbs;
  QLabel* lciHeightAbsolute;
  QLabel* lciWidth;
  TdxMeasurementUnitEdit* seWidthAbs;
  QLabel* lciWidthAbsolute;
  QLabel* lciRotate;
  TdxMeasurementUnitEdit* seRotation;
  QLabel* lciRotation;
  QLabel* lciScale;
  QCheckBox* cbLockAspectRatio;
  QLabel* lciOriginalSize;
  QLabel* lblOriginalSizeWidth;
  QLabel* lblOriginalSizeWidthValue;
  QLabel* lciOriginalSizeHeight;
  QLabel* lblOriginalSizeHeightValue;
  QPushButton* btnReset;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AControllerParameters) override;
  void ApplyLocalization() override;
  void InitializeForm() override;
  void UpdateFormCore() override;
  void SubscribeControlsEvents() override { FSubscribed = true; }
  void UnsubscribeControlsEvents() override { FSubscribed = false; }
  // The enabled boxes in the dialog's order, the first refused one keeping
  // the dialog open.
  bool ValidateForm() override;

private:
  struct TPresetControl {
    QToolButton* Button;
    TdxTextWrapTypeInfoPreset Preset;
  };

  void ConnectHandlers();
  // Runs a handler with the form's handlers detached.
  template <class F>
  void Detached(F AHandler);
  void UpdatePositionPage();
  void UpdateTextWrappingPage();
  void UpdateSizePage();
  void UpdatePresetControls();
  void UpdateHorizontalEnabling();
  void UpdateVerticalEnabling();
  // The range of a length box, type by the dialog's unit.
  void AddLengthEdit(TdxMeasurementUnitEdit* AEdit, bool AAllowNegative);
  std::optional<int32_t> ComboValue(TdxValueComboBox* ACombo) const;

  // The handlers.
  void btnPresetControlClick(int AIndex);
  void btnResetClick();
  void cbLockAspectRatioClick();
  void HorizontalRadioClick(bool AAbsolute);
  void VerticalRadioClick(bool AAbsolute);
  void cmbHorizontalAbsolutePositionRightOfPropertiesChange();
  void cmbVerticalAbsolutePositionBelowPropertiesChange();
  void seHorizontalAbsolutePositionPropertiesChange();
  void seVerticalAbsolutePositionPropertiesChange();
  void seHeightAbsoluteValueChanged();
  void seWidthAbsoluteValueChanged();
  void seRotationPropertiesChange();

  std::array<TPresetControl, 6> FPresetControls{};
  QButtonGroup* FHorizontalGroup = nullptr;
  QButtonGroup* FVerticalGroup = nullptr;
  QButtonGroup* FWrapSideGroup = nullptr;
  bool FSubscribed = false;
};

} // namespace zendrel
