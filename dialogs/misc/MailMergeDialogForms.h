// The mail-merge dialogs: Merge Options (which records, merged where) and
// Insert Merge Field, which stays open beside the editor and inserts a
// merge field for the chosen column at the caret each time.
#pragma once

#include <memory>
#include <vector>

#include "dialogs/framework/DialogFormBase.h"

class QLabel;
class QListWidget;
class QRadioButton;

namespace zendrel {

class TdxMergeFieldName;
class TdxMergeOptionsFormController;

class TdxRichEditMergeOptionsDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditMergeOptionsDialogForm(QWidget* AOwner);

  TdxMergeOptionsFormController* MergeController() const;

  QLabel* liMergeRecords;
  QRadioButton* rbMergeAllRecords;
  QRadioButton* rbMergeSelectedRecords;
  QLabel* liMergeTo;
  QRadioButton* rbMergeToWindow;
  QRadioButton* rbMergeToFile;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AControllerParameters) override;
  void ApplyLocalization() override;
  void UpdateFormCore() override;
  virtual bool IsMergeToFile() const;
  virtual bool IsMergeSelectedRecords() const;
};

class TdxRichEditInsertMergeFieldForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditInsertMergeFieldForm(QWidget* AOwner);
  ~TdxRichEditInsertMergeFieldForm() override;

  QLabel* lblFields;
  QListWidget* lbMergeFields;
  QPushButton* btnInsert;
  QPushButton* btnCancel;

protected:
  std::unique_ptr<TdxFormController> CreateController(TdxFormControllerParameters*) override {
    return nullptr;
  }
  void ApplyLocalization() override;
  void InitializeForm() override;
  // Esc closes the modeless form as its Close button does.
  void reject() override;

private:
  void FillList();
  void InsertField();

  std::vector<std::unique_ptr<TdxMergeFieldName>> FDatabaseFieldsNames;
};

} // namespace zendrel
