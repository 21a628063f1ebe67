// The Modify Style dialog: the name, the base style and, for a paragraph
// style, the style of the following paragraph, with the character and
// paragraph formatting its toolbar sets. It edits the parameters' copy of
// the style; the command that opened it applies the copy on OK in one
// update of the document, so that one OK is one undo step and Cancel
// leaves the document alone. A preview of its own shows the edited
// paragraph between two grey sample paragraphs, and the current style
// list switches to another style of the document.
#pragma once

#include <memory>

#include "dialogs/framework/DialogFormBase.h"
#include "engine/control/dialogs/DialogForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;

namespace zendrel {

class TdxCharacterPropertyAccessor;
class TdxCharacterStyle;
class TdxColorEdit;
class TdxRichEditFontNameComboBox;
class TdxSimpleRichEditControl;
class TdxEditStyleFormControllerParameters;
class TdxMergedCharacterProperties;
class TdxMergedParagraphProperties;
class TdxParagraphPropertyAccessor;
class TdxParagraphStyle;
class TdxStyleBase;
class TdxStyleCollectionBase;

class TdxEditStyleFormController : public TdxFormController {
public:
  explicit TdxEditStyleFormController(TdxEditStyleFormControllerParameters* AParameters);
  ~TdxEditStyleFormController() override;

  TdxEditStyleFormControllerParameters* Parameters() const { return FParameters; }
  bool IsParagraphStyle() const;
  // The paragraph whose text the preview shows, in the active piece table.
  int32_t ParagraphIndex() const;
  // The edited copy (of the kind edited) and the document's style.
  TdxStyleBase* IntermediateStyle() const;
  TdxStyleBase* SourceStyle() const;
  TdxParagraphStyle* IntermediateParagraphStyle() const;
  TdxCharacterStyle* IntermediateCharacterStyle() const;
  const TdxStyleCollectionBase* Styles() const;

  const String& StyleName() const;
  void SetStyleName(const String& AValue);
  void SetParent(TdxStyleBase* AParent);
  void SetNextStyle(TdxParagraphStyle* AStyle);
  bool IsValidName(const String& AName) const;

  std::unique_ptr<TdxCharacterPropertyAccessor> GetCharacterPropertyAccessor() const;
  std::unique_ptr<TdxParagraphPropertyAccessor> GetParagraphPropertyAccessor() const;

  // The intermediate style's merged values with the document defaults.
  std::unique_ptr<TdxMergedCharacterProperties> GetIntermediateMergedCharacterProperties() const;
  // Takes over what the font dialog changed: each value of AMerged that
  // differs from the style's merged one.
  void CopyCharacterPropertiesFromMerged(const TdxMergedCharacterProperties& AMerged);

  // As for the characters, from the paragraph dialog's result.
  void CopyParagraphPropertiesFromMerged(const TdxMergedParagraphProperties& AMerged);

  void IncreaseSpacing();
  void DecreaseSpacing();
  void IncreaseIndent();
  void DecreaseIndent();

  // The copy is the parameters' own; the caller copies it back.
  void ApplyChanges() override {}

private:
  int32_t SpacingStep() const;
  int32_t IndentStep() const;

  TdxEditStyleFormControllerParameters* FParameters;
};

class TdxRichEditEditStyleDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditEditStyleDialogForm(QWidget* AOwner);
  TdxEditStyleFormController* DialogController() const;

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
  void RefreshFormatting();
  // The preview's document: the edited document's styles, the three
  // sample paragraphs and the helper styles; the middle paragraph in the
  // preview's copy of the edited style.
  void FillPreview();
  // The preview's copy takes the edited copy's formatting.
  void UpdatePreview();
  void CurrentStyleChange();
  void FontEditPropertiesChange();
  void FontColorPropertiesChange();
  void FontSizePropertiesChange();
  void ParentChange();
  void FontDialogExecute();
  void TabsDialogExecute();
  void ParagraphDialogExecute();

  QLabel* lblSelectedStyle;
  QLabel* lblProperties;
  QLabel* lblFormatting;
  QComboBox* cmbCurrentStyle;
  QLineEdit* edtName;
  QComboBox* cmbParent;
  QComboBox* cmbNextStyle;
  TdxRichEditFontNameComboBox* cmbFontEdit;
  QComboBox* cmbFontSize;
  TdxColorEdit* cmbFontColor;
  QToolButton* btnToggleFontBold;
  QToolButton* btnToggleFontItalic;
  QToolButton* btnToggleFontUnderline;
  QToolButton* btnToggleParagraphAlignmentLeft;
  QToolButton* btnToggleParagraphAlignmentCenter;
  QToolButton* btnToggleParagraphAlignmentRight;
  QToolButton* btnToggleParagraphAlignmentJustify;
  QToolButton* btnSingleParagraphSpacing;
  QToolButton* btnSesquialteralParagraphSpacing;
  QToolButton* btnDoubleParagraphSpacing;
  QToolButton* btnIncrementIndent;
  QToolButton* btnIncreaseParagraphSpacing;
  QToolButton* btnDecreaseParagraphSpacing;
  QToolButton* btnDecrementIndent;
  QToolButton* btnFormat;
  QMenu* pmFormat;
  QAction* aFontDialog;
  QAction* aParagraphDialog;
  QAction* aTabsDialog;
  TdxSimpleRichEditControl* PreviewRichEditControl;
  // The preview's copy of the edited style; the preview model owns it.
  TdxStyleBase* FPreviewStyle = nullptr;
  QWidget* lciCurrentStyle;
  QWidget* lcilName;
  QWidget* lcilStyleBasedOn;
  QWidget* lciStyleForFollowingParagraph;
  bool FSubscribed = false;
};

// Registers the form in the control's dialog factory.
void RegisterStyleDialogForms();

} // namespace zendrel
