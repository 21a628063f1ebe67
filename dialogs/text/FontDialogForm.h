// The font dialog: name, style and size with their lists, font and
// underline colours, the underline style, the seven effects and a preview
// of the font name in the chosen formatting, over the controller of the
// selection's character properties. A property the selected runs do not
// share shows empty and is written back only when the user sets it.
#pragma once

#include <memory>

#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/text/FontsHelper.h"
#include "engine/control/dialogs/FontFormController.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QComboBox;

namespace zendrel {

class TdxCharacterStyle;
class TdxColorEdit;
class TdxSimpleRichEditControl;
class TdxTriStateCheckBox;
class TdxUnderlinePainterHelper;

class TdxRichEditFontDialogForm : public TdxRichEditDialogFormBase,
                                  public IdxRichEditFontDialogForm {
public:
  explicit TdxRichEditFontDialogForm(QWidget* AOwner);
  ~TdxRichEditFontDialogForm() override;

  TdxFontFormController* Controller() const override {
    return static_cast<TdxFontFormController*>(TdxRichEditDialogFormBase::Controller());
  }

  // ---- IdxRichEditFontDialogForm ----
  TdxRichEditFontEffectsHelper* FontEffectsEdit() override { return FFontEffectsHelper.get(); }
  TdxFontStyleEditHelper* FontStyleEdit() override { return FFontStyleEditHelper.get(); }
  String FontName() override;
  bool FontNameAllowed() override;
  std::optional<TdxAlphaColor> FontForeColor() override;
  std::optional<float> FontSize() override;
  std::optional<TdxRichEditUnderlineType> FontUnderlineType() override;
  std::optional<TdxAlphaColor> FontUnderlineColor() override;
  void SetFontName(const String& AValue) override;
  void SetFontNameAllowed(bool AValue) override;
  void SetFontForeColor(std::optional<TdxAlphaColor> AValue) override;
  void SetFontSize(std::optional<float> AValue) override;
  void SetFontUnderlineType(std::optional<TdxRichEditUnderlineType> AValue) override;
  void SetFontUnderlineColor(std::optional<TdxAlphaColor> AValue) override;
  void SetControlsChangeEvent(std::function<void()> AHandler) override;
  void SetFontSizeValidateEvent(TdxEditValidateEvent AHandler) override;
  void SetFontStyleValidateEvent(TdxEditValidateEvent AHandler) override;
  void UpdateControlsEnabled() override;

  TdxUnderlinePainterHelper* FontUnderlineStyleEdit() const { return FUnderlineStyleHelper.get(); }
  TdxSimpleRichEditControl* Preview() const { return srePreview; }
  // The note under the preview.
  String FontWarning() const;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AControllerParameters) override;
  void ApplyLocalization() override;
  void InitializeForm() override;
  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;
  void UpdateFormCore() override;
  // The style and size checks; then the controls' last values reach the
  // controller.
  bool ValidateForm() override;

private:
  class TEditCheck;

  void CreateControls();
  void FontControlChanged();
  void ControlsChanged();
  void UpdatePreview();
  void UpdateFontWarning();
  void InitializeUnderlineStyles();
  bool ValidateEdit(TdxCustomListBoxHelper& AHelper, const TdxEditValidateEvent& AEvent);

  QLabel* lciFontName;
  QLineEdit* cmbFontName;
  QListWidget* lbFontName;
  QLabel* lciFontStyle;
  QLineEdit* cmbFontStyle;
  QListWidget* lbFontStyle;
  QLabel* lciFontSize;
  QLineEdit* cmbFontSize;
  QListWidget* lbFontSize;
  QLabel* lciFontColor;
  TdxColorEdit* cmbFontColor;
  QLabel* lciUnderlineStyle;
  QComboBox* cmbUnderlineStyle;
  QLabel* lciUnderlineColor;
  TdxColorEdit* cmbUnderlineColor;
  QLabel* lblEffects;
  TdxTriStateCheckBox* cbStrikethrough;
  TdxTriStateCheckBox* cbDoubleStrikethrough;
  TdxTriStateCheckBox* cbUnderlineWordsOnly;
  TdxTriStateCheckBox* cbSuperscript;
  TdxTriStateCheckBox* cbSubscript;
  TdxTriStateCheckBox* cbAllCaps;
  TdxTriStateCheckBox* cbHidden;
  QLabel* lblPreview;
  TdxSimpleRichEditControl* srePreview;
  QLabel* liFontNameWarning;

  std::function<void()> FControlsChanged;
  TdxEditValidateEvent FFontSizeValidateEvent;
  TdxEditValidateEvent FFontStyleValidateEvent;
  TdxCharacterStyle* FStyle = nullptr;
  std::unique_ptr<TdxUnderlinePainterHelper> FUnderlineStyleHelper;
  std::unique_ptr<TdxRichEditFontNameHelper> FFontNameHelper;
  std::unique_ptr<TdxFontStyleEditHelper> FFontStyleEditHelper;
  std::unique_ptr<TdxRichEditFontEffectsHelper> FFontEffectsHelper;
  std::unique_ptr<TdxRichEditFontSizeHelper> FFontSizeHelper;
  std::unique_ptr<TdxRichEditFontHelper> FRichEditFontHelper;
};

// Registers the font dialog's form for the editor control's font command.
void RegisterFontDialogForm();

} // namespace zendrel
