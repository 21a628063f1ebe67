// The paragraph dialog: alignment, outline level, indents, first-line
// indent, spacing, line spacing and the pagination flags of the selected
// paragraphs on two pages. A value the paragraphs do not share shows empty
// (no selection, a grayed box) and is written back only once the user gives
// it. "Tabs..." hands over to the tabs dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/framework/DialogFormOwner.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace zendrel {

class TdxParagraphFormController;
class TdxTriStateCheckBox;
class TdxValueComboBox;
enum class TdxRichEditParagraphLineSpacing : uint8_t;

class TdxRichEditParagraphDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditParagraphDialogForm(QWidget* AOwner);
  ~TdxRichEditParagraphDialogForm() override;

  // The framework's start-up, then the measurement edits and the controls
  // loaded from the controller.
  void Initialize(TdxFormControllerParameters* AControllerParameters) override;
  TdxParagraphFormController* ParagraphController() const;

  void btnTabsClick();

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AControllerParameters) override;
  void ApplyLocalization() override;
  // ValidateControls, then ReadControls.
  bool ValidateForm() override;

private:
  using TLineSpacing = std::optional<TdxRichEditParagraphLineSpacing>;

  void PopulateAlignment();
  void PopulateFirstLineIndent();
  void PopulateLineSpacing();
  void PopulateOutlineLevel();
  // Registers a measurement edit with the paragraph dialog's check: empty
  // text is valid (the value stays undetermined).
  void RegisterEdit(TdxMeasurementUnitEdit* AEdit, TdxMeasurementType AType,
                    std::unique_ptr<TdxMeasurementUnitEditHelper> AHelper);
  std::optional<String> CheckEdit(TdxMeasurementUnitEdit* AEdit) const;
  void SetupAtSpacing(TLineSpacing AType, bool AForced);
  bool IsAtSpacingMultiple() const;
  // The At value: lines for Multiple, model units otherwise; nothing when
  // the text is empty or no measurement.
  std::optional<float> AtSpacingValue() const;
  void SetAtSpacingValue(std::optional<float> AValue);
  TLineSpacing SelectedLineSpacing() const;
  bool SpecialShowsIndent() const;

  void SubscribeEditorsEvents() { FEditorsSubscribed = true; }
  void UnsubscribeEditorsEvents() { FEditorsSubscribed = false; }
  void LockControlsEvents();
  void UnlockControlsEvents();
  void LoadControls();
  bool ValidateControls();
  void ReadControls();

  void ccbFirstLineIndentTypePropertiesEditValueChanged();
  void seFirstLineIndentPropertiesPropertiesChange();
  void ccbLineSpacingPropertiesEditValueChanged();
  void seAtSpacingPropertiesChange();

  QTabWidget* FPages;
  QWidget* lcgIndentsAndSpacing;
  QWidget* lcgLineAndPageBreaks;
  QLabel* lbGeneral;
  QLabel* lbIndentation;
  QLabel* lbSpacing;
  QLabel* lbPagination;
  QLabel* lciAlignment;
  QLabel* lciOutlineLevel;
  QLabel* lciLeft;
  QLabel* lciRight;
  QLabel* lciSpecial;
  QLabel* lciBy;
  QLabel* lciBefore;
  QLabel* lciAfter;
  QLabel* lciLineSpacing;
  QLabel* lciAtSpacing;
  TdxValueComboBox* edtAlignment;
  TdxValueComboBox* ccbOutlineLevel;
  TdxValueComboBox* ccbFirstLineIndentType;
  TdxValueComboBox* ccbLineSpacing;
  TdxMeasurementUnitEdit* seLeftIndent;
  TdxMeasurementUnitEdit* seRightIndent;
  TdxMeasurementUnitEdit* seFirstLineIndent;
  TdxMeasurementUnitEdit* seSpacingBefore;
  TdxMeasurementUnitEdit* seSpacingAfter;
  TdxMeasurementUnitEdit* seAtSpacing;
  TdxTriStateCheckBox* cbContextualSpacing;
  TdxTriStateCheckBox* cbKeepLinesTogether;
  TdxTriStateCheckBox* cbPageBreakBefore;
  QPushButton* btnTabs;

  TdxDialogFormOwner FFormOwner{this};
  TLineSpacing FLastLineSpacingType;
  float FLastAtValueMultiple = 3;
  float FLastAtValueExactly = 240; // 12 pt
  int32_t FLockCount = 0;
  bool FEditorsSubscribed = false;
};

} // namespace zendrel
