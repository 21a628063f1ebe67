// The base of the editor's dialog forms over QDialog: a form registered for
// a dialog derives from it, creates its controller from the parameters and
// lays out its controls. Closed modeless, it asks the control's close
// handler what to do: stay open, hide, minimise or free itself.
#pragma once

#include <memory>
#include <utility>

#include <QtWidgets/QDialog>

#include "engine/control/dialogs/DialogForm.h"

namespace zendrel {

class TdxRichEditCustomDialogForm : public QDialog, public IdxRichEditDialogForm {
public:
  explicit TdxRichEditCustomDialogForm(QWidget* AOwner);
  ~TdxRichEditCustomDialogForm() override;

  // ---- IdxRichEditDialogForm ----
  void Initialize(TdxFormControllerParameters* AControllerParameters) override;
  TdxFormController* Controller() const override { return FController.get(); }
  void SetCaption(const String& AValue) override;
  // mrOk when the form was accepted, mrCancel otherwise.
  TModalResult ShowModal() override;
  void Show() override;
  void SetCloseHandler(TCloseHandler AHandler) override { FCloseHandler = std::move(AHandler); }

protected:
  virtual std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AControllerParameters) = 0;
  // Fills the controls once the controller exists.
  virtual void InitializeForm() {}
  // Frees the current controller and takes the given one (a form that
  // switches the object it edits, or one with its own start-up sequence).
  void SetController(std::unique_ptr<TdxFormController> AController) {
    FController = std::move(AController);
  }
  void closeEvent(QCloseEvent* AEvent) override;

private:
  std::unique_ptr<TdxFormController> FController;
  TCloseHandler FCloseHandler;
};

} // namespace zendrel
