// The Table of Contents dialog: four options of an existing TOC field
// (page numbers shown, right-aligned, hyperlinks, the number of levels)
// with a small preview; OK rewrites the field's switches through the
// instruction editor in one model update.
#pragma once

#include <memory>

#include "dialogs/framework/DialogFormBase.h"

class QCheckBox;
class QLabel;

namespace zendrel {

class TdxCalculatedFieldBase;
class TdxField;
class TdxIntegerEdit;
class TdxPieceTable;
class TdxSimpleRichEditControl;
class TdxTOCFormControllerParameters;

class TdxTableOfContentsFormController : public TdxFormController {
public:
  // The field is the TOC field around the selection.
  explicit TdxTableOfContentsFormController(TdxTOCFormControllerParameters* AParameters);
  ~TdxTableOfContentsFormController() override;
  void ApplyChanges() override;

  bool ShowPageNumbers() const { return FShowPageNumbers; }
  void SetShowPageNumbers(bool AValue) { FShowPageNumbers = AValue; }
  bool RightAlignPageNumbers() const { return FRightAlignPageNumbers; }
  void SetRightAlignPageNumbers(bool AValue) { FRightAlignPageNumbers = AValue; }
  bool UseHyperlinks() const { return FUseHyperlinks; }
  void SetUseHyperlinks(bool AValue) { FUseHyperlinks = AValue; }
  // 1 to 9.
  int32_t ShowLevels() const { return FShowLevels; }
  void SetShowLevels(int32_t AValue);
  TdxField* Field() const { return FField; }

private:
  TdxPieceTable* FPieceTable = nullptr;
  TdxField* FField = nullptr;
  std::unique_ptr<TdxCalculatedFieldBase> FParsedInfo;
  bool FShowPageNumbers = true;
  bool FRightAlignPageNumbers = true;
  bool FUseHyperlinks = false;
  int32_t FShowLevels = 9;
};

class TdxRichEditTableOfContentsForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditTableOfContentsForm(QWidget* AOwner);
  ~TdxRichEditTableOfContentsForm() override;

  TdxTableOfContentsFormController* TocController() const;

  QLabel* liPrintPreview;
  TdxSimpleRichEditControl* PreviewRichEditControl;
  QCheckBox* cbShowPageNumbers;
  QCheckBox* cbRightAlignPageNumbers;
  QCheckBox* cbUseHyperlinks;
  QLabel* liEditShowLevels;
  TdxIntegerEdit* spEditShowLevels;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AControllerParameters) override;
  void ApplyLocalization() override;
  void InitializeForm() override;

private:
  void UpdatePreview();
};

} // namespace zendrel
