// The symbol dialog: one character of a font, picked in the grid or by its
// decimal code, inserted at the selection (or handed to the caller's
// callback) as the dialog closes with OK.
#pragma once

#include <memory>

#include "dialogs/framework/DialogFormBase.h"

class QLabel;
class QLineEdit;

namespace zendrel {

class TdxRichEditFontNameComboBox;
class TdxRichEditInsertSymbolController;
class TdxSymbolListBox;

class TdxRichEditSymbolDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditSymbolDialogForm(QWidget* AOwner);
  ~TdxRichEditSymbolDialogForm() override;

  // The framework's start-up; the form stays resizable.
  void Initialize(TdxFormControllerParameters* AControllerParameters) override;
  TdxRichEditInsertSymbolController* SymbolController() const;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AControllerParameters) override;
  void ApplyLocalization() override;
  void SubscribeControlsEvents() override { FEventsSubscribed = true; }
  void UnsubscribeControlsEvents() override { FEventsSubscribed = false; }
  void UpdateFormCore() override;

private:
  void cmbFontPropertiesChange();
  void SymbolChanged();
  void edtCharacterCodePropertiesChange();
  void ShowSelectedCharCode();

  QLabel* lciFont;
  TdxRichEditFontNameComboBox* cmbFont;
  TdxSymbolListBox* lbSymbolList;
  QLabel* lciCharacterCode;
  QLineEdit* edtCharacterCode;
  bool FEventsSubscribed = false;
};

} // namespace zendrel
