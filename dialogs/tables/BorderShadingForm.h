// The Borders and Shading dialog of the table properties dialog: presets,
// six line buttons round a diagram of the selection, the line's style,
// colour and width, and the cells' shading.
#pragma once

#include <memory>

#include "dialogs/framework/DialogFormBase.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QListWidget;
class QTabWidget;
class QToolButton;

namespace zendrel {

class IdxRichEditControl;
class TdxBorderInfo;
class TdxBorderLineWeightComboBox;
class TdxBorderPreviewBox;
class TdxBorderShadingFormController;
class TdxBorderShadingUserControlHelper;
class TdxColorEdit;
class TdxPreviewBorderShadingControlHelper;
class TdxRichEditBorderShadingDialogHelper;
class TdxSelectedCellsCollection;
class TdxValueComboBox;
// Declared with its underlying type so that PresetClicked can take the mode by value without the
// full definition. The type given here must match that definition.
enum class TdxSetMode : uint8_t;

class TdxRichEditBorderShadingDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditBorderShadingDialogForm(QWidget* AOwner);
  ~TdxRichEditBorderShadingDialogForm() override;

  TdxBorderShadingFormController* BorderController() const;
  TdxPreviewBorderShadingControlHelper* Preview() const { return FPreviewBorderControl.get(); }

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override;
  void ApplyLocalization() override;
  void InitializeForm() override;
  // The handlers stay connected and test the flag instead. Clicks on the six line buttons do not
  // pass through it, as the editing helper connects those itself and has its own update count.
  void SubscribeControlsEvents() override { FSubscribed = true; }
  void UnsubscribeControlsEvents() override { FSubscribed = false; }

private:
  // Also sets the editors, so it should run while FSubscribed is false.
  void SelectBorder(const TdxBorderInfo& ABorder);
  void UpdateBordersPreview();
  void PresetClicked(TdxSetMode AMode);
  void StyleClicked();
  QToolButton* AddPresetButton(const char* AName, TdxSetMode AMode);

  std::unique_ptr<TdxRichEditBorderShadingDialogHelper> FBorderShadingDialogHelper;
  // Declared before FBorderUserControl, which keeps a pointer to it and writes to it when
  // destroyed; the preview has to be the later of the two to go.
  std::unique_ptr<TdxPreviewBorderShadingControlHelper> FPreviewBorderControl;
  std::unique_ptr<TdxBorderShadingUserControlHelper> FBorderUserControl;
  // The widget pointers from here on own nothing: Qt deletes the widgets with their parents.
  QTabWidget* lcgTabControl;
  QWidget* lcgBorders;
  QWidget* lcgShading;
  QButtonGroup* FPresets;
  // Indexed by the value of TdxSetMode, like the labels below.
  QToolButton* FPresetButtons[5];
  QLabel* FPresetLabels[5];
  QLabel* lblBorderLineStyle;
  QListWidget* lbBorderLineStyle;
  QLabel* lblBorderLineColor;
  TdxColorEdit* cmbBorderLineColor;
  QLabel* lblBorderLineWeight;
  TdxBorderLineWeightComboBox* cmbBorderLineWeight;
  QLabel* lblBordersPreviewTxt;
  QLabel* lblBordersPreview;
  TdxBorderPreviewBox* pbBordersPreview;
  // Indexed by the value of TdxTableCellBorderLine.
  QToolButton* FLineButtons[6];
  QLabel* lblShadingFill;
  TdxColorEdit* cmbShadingColor;
  QLabel* lblShadingPreview;
  TdxBorderPreviewBox* pbShadingPreview;
  // Starts false, so values set before the first SubscribeControlsEvents are not taken for edits.
  bool FSubscribed = false;
};

// Opens the dialog over AOwner for the cells; no showing event. The dialog
// writes on its own OK.
TModalResult ShowBorderShadingForm(IdxRichEditControl* AControl,
                                   TdxSelectedCellsCollection* ASelectedCells, QWidget* AOwner);

} // namespace zendrel
