// The Page Setup dialog: margins and orientation, the paper kind and size,
// the section start and the header switches of the selected sections, on
// three tabs. It edits a copy of the caller's info, where an empty value
// stands for sections that differ and shows as an empty box.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "dialogs/framework/DialogFormBase.h"
#include "engine/control/dialogs/DialogForm.h"
#include "platform/core/Types.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace zendrel {

class TdxDocumentModelUnitConverter;
class TdxMeasurementUnitEdit;
class TdxPageSetupInfo;
class TdxValueComboBox;
enum class TdxRichEditPaperKind : uint8_t;

// The working copy with the rules that keep paper kind, size, orientation
// and margins consistent; ApplyChanges copies it into the source.
class TdxPageSetupDialogController : public TdxPageSetupFormController {
public:
  explicit TdxPageSetupDialogController(TdxPageSetupFormControllerParameters* AParameters);
  ~TdxPageSetupDialogController() override;

  TdxPageSetupInfo& PageSetupInfo() const { return *FPageSetupInfo; }
  TdxPageSetupFormInitialTabPage InitialTabPage() const { return FInitialTabPage; }

  // A new orientation turns the page with its margins; from a mixed one
  // it is only taken.
  void SetLandscape(std::optional<bool> AValue);
  // A named kind gives its size (turned in landscape); Custom or none the
  // remembered custom size.
  void SetPaperKind(std::optional<TdxRichEditPaperKind> AValue);
  // The user typed a width or height: it is the custom size now, and the
  // kind is the one of exactly that size.
  void SetPaperWidth(int32_t AValue);
  void SetPaperHeight(int32_t AValue);
  TSize CalculateCustomSize() const { return {FCustomWidth, FCustomHeight}; }

  // An empty paper dimension passes: each section passed the check already.
  bool IsTopBottomMarginsValid() const;
  bool IsLeftRightMarginsValid() const;

  void ApplyChanges() override;

protected:
  virtual void ChangeOrientation();
  virtual void UpdatePaperKind();

private:
  int32_t TwipsToModelUnits(int32_t AValue) const;
  int32_t ModelUnitsToTwips(int32_t AValue) const;

  std::unique_ptr<TdxPageSetupInfo> FPageSetupInfo;
  // Null without a document: model units are twips.
  TdxDocumentModelUnitConverter* FValueUnitConverter = nullptr;
  // Always in the current orientation.
  int32_t FCustomWidth = 0;
  int32_t FCustomHeight = 0;
  TdxPageSetupFormInitialTabPage FInitialTabPage;
};

class TdxRichEditPageSetupDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditPageSetupDialogForm(QWidget* AOwner);
  TdxPageSetupDialogController* DialogController() const;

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
  TdxMeasurementUnitEdit* AddEdit(QWidget* APage, const char* AName, QLabel*& ALabel);
  void MarginChanged(TdxMeasurementUnitEdit* AEdit,
                     std::optional<int32_t> TdxPageSetupInfo::*AField);
  void rbLandscapeChanged();
  void cmbPaperSizePropertiesChange();
  void cmbApplyToPropertiesEditValueChanged(TdxValueComboBox* ACombo);
  bool ShowWarning(const ResourceString& AMessage);

  QTabWidget* lcgTabControl;
  QWidget* lcgPageMargins;
  QLabel* lblMargins;
  TdxMeasurementUnitEdit* edtMarginTop;
  TdxMeasurementUnitEdit* edtMarginBottom;
  TdxMeasurementUnitEdit* edtMarginLeft;
  TdxMeasurementUnitEdit* edtMarginRight;
  QLabel* lblMarginTop;
  QLabel* lblMarginBottom;
  QLabel* lblMarginLeft;
  QLabel* lblMarginRight;
  QLabel* lblOrientation;
  QRadioButton* rbPortrait;
  QRadioButton* rbLandscape;
  TdxValueComboBox* cmbMarginsApplyTo;
  QLabel* lblMarginsApplyTo;
  QWidget* lcgPagePaper;
  QLabel* lblPaperSize;
  TdxValueComboBox* cmbPaperSize;
  TdxMeasurementUnitEdit* edtPaperWidth;
  TdxMeasurementUnitEdit* edtPaperHeight;
  QLabel* lblPaperWidth;
  QLabel* lblPaperHeight;
  TdxValueComboBox* cmbPaperApplyTo;
  QLabel* lblPaperApplyTo;
  QWidget* lcgPageLayout;
  QLabel* lblSection;
  TdxValueComboBox* cmbSectionStart;
  QLabel* lblSectionStart;
  QLabel* lblHeadersAndFooters;
  QCheckBox* cbDifferentOddAndEvenPage;
  QCheckBox* cbDifferentFirstPage;
  TdxValueComboBox* cmbLayoutApplyTo;
  QLabel* lblLayoutApplyTo;
  bool FSubscribed = false;
};

} // namespace zendrel
