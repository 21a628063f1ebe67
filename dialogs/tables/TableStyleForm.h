// Modify Style for table styles: the style's name, the style it is based
// on, and the formatting of its conditional areas, edited on a copy shown
// on a sample table in the preview. OK writes the copy into the document's
// style in one undo step; Cancel leaves the document alone.
#pragma once

#include "dialogs/framework/DialogFormBase.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zendrel {

class TdxBorderInfo;
class TdxBorderLineStyleItemDelegate;
class TdxBorderLineWeightComboBox;
class TdxColorEdit;
class TdxRichEditFontNameComboBox;
class TdxRichEditBorderShadingDialogHelper;
class TdxSimpleRichEditControl;
class TdxTableStyleFormController;
class TdxTableStyleFormControllerParameters;

class TdxRichEditTableStyleDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditTableStyleDialogForm(QWidget* AOwner);
  ~TdxRichEditTableStyleDialogForm() override;

  TdxTableStyleFormController* StyleController() const;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override;
  void ApplyLocalization() override;
  void InitializeForm() override;
  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;
  void UpdateFormCore() override;
  // The name must be the style's own or unused among the document's table
  // styles; a valid name writes the copy back.
  bool ValidateForm() override;

private:
  template <class TCommand>
  void ExecuteBorderCommand(QAction* AAction);
  void FontDialogExecute();
  void ParagraphDialogExecute();
  void TabsDialogExecute();
  // The area's cell vertical alignment and paragraph alignment; the button
  // takes the action and repeats it.
  void ChangeConditionalCurrentAlignment(QAction* AAction, int AVertical, int AParagraph);
  void UpdateFormattingControls();
  void UpdateCharacterControls();
  // The line style, width and colour the border commands apply: the left
  // border of the area's merged cell formatting.
  void UpdateBorderControls();
  void PopulateBorderLineStyles();
  void PopulateBorderLineWeights();
  void FontNameChanged();
  void FontSizeChanged();
  void FontColorChanged();
  void BorderLineStyleChanged();
  void BorderLineWeightChanged();
  void BorderLineColorChanged();
  void ShadingChanged();
  void UpdatePreviewConditionalType();
  void CurrentStyleChanged();
  void ParentChanged();
  void ApplyToChanged();

  QLabel* lblSelectedStyle;
  QComboBox* cmbCurrentStyle;
  QLabel* lblProperties;
  QLineEdit* edtName;
  QComboBox* cmbParent;
  QLabel* lblFormatting;
  QComboBox* cmbApplyTo;
  QToolButton* btnToggleFontBold;
  QToolButton* btnToggleFontItalic;
  QToolButton* btnToggleFontUnderline;
  TdxRichEditFontNameComboBox* cmbFontEdit;
  QComboBox* cmbFontSize;
  TdxColorEdit* cmbFontColor;
  QComboBox* cmbTableBorderLineStyle;
  TdxBorderLineWeightComboBox* cmbTableBorderLineWeight;
  TdxColorEdit* cmbTableBorderLineColor;
  TdxColorEdit* cmbTableCellsShading;
  QToolButton* btnTableAlignment;
  QToolButton* btnTableBorders;
  QToolButton* btnFormat;
  TdxSimpleRichEditControl* PreviewRichEditControl;
  TdxTableStyleFormControllerParameters* FParameters = nullptr;
  std::unique_ptr<TdxBorderInfo> FBorderInfo;
  std::unique_ptr<TdxRichEditBorderShadingDialogHelper> FBorderShadingDialogHelper;
  TdxBorderLineStyleItemDelegate* FBorderLineStyleDelegate;
  bool FSubscribed = false;
  // Off while the controls are set from the area's values.
  bool FFormattingSubscribed = true;
};

} // namespace zendrel
