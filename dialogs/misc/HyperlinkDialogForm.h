// The Hyperlink dialog: what a link goes to (a file or web address, or a
// bookmark of this document), the text the document shows for it, its
// screen tip and target frame. It changes no document content itself: OK
// fills the caller's hyperlink information and text to display, which the
// insert or edit command then writes into the document.
#pragma once

#include <cstdint>
#include <memory>

#include "dialogs/framework/DialogFormBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace zendrel {

class TdxDocumentModelPosition;

enum class TdxHyperlinkUriType : uint8_t { None, Url, Anchor };

// The values the dialog edits; the text to display stays in the caller's
// parameters.
class TdxRichEditHyperlinkFormController : public TdxHyperlinkFormController {
public:
  explicit TdxRichEditHyperlinkFormController(TdxHyperlinkFormControllerParameters* AParameters);

  // Writes the edited values into the hyperlink information.
  void ApplyChanges() override;
  // AUseAddress chooses the address (True) or the bookmark (False).
  void ApplyChanges(bool AUseAddress);
  // Only a range inside one paragraph without pictures can take a new text.
  bool CanChangeDisplayText() const;
  // The visible text between the positions.
  static String GetText(const TdxDocumentModelPosition& AStart,
                        const TdxDocumentModelPosition& AEnd);

  const String& NavigateUri() const { return FNavigateUri; }
  void SetNavigateUri(const String& AValue) { FNavigateUri = AValue; }
  const String& Anchor() const { return FAnchor; }
  void SetAnchor(const String& AValue) { FAnchor = AValue; }
  const String& ToolTip() const { return FToolTip; }
  void SetToolTip(const String& AValue) { FToolTip = AValue; }
  const String& Target() const { return FTarget; }
  void SetTarget(const String& AValue) { FTarget = AValue; }
  TdxHyperlinkUriType UriType() const { return FUriType; }
  void SetUriType(TdxHyperlinkUriType AValue) { FUriType = AValue; }
  const String& TextToDisplay() const { return ControllerParameters()->TextToDisplay(); }
  void SetTextToDisplay(const String& AValue) { ControllerParameters()->SetTextToDisplay(AValue); }
  // Whether the text to display was changed.
  bool TextSource() const;
  IdxRichEditControl* Control() const { return FControl; }

private:
  IdxRichEditControl* FControl;
  String FNavigateUri;
  String FAnchor;
  String FToolTip;
  String FTarget;
  TdxHyperlinkUriType FUriType = TdxHyperlinkUriType::Url;
};

class TdxRichEditHyperlinkDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditHyperlinkDialogForm(QWidget* AOwner);
  ~TdxRichEditHyperlinkDialogForm() override;

  TdxRichEditHyperlinkFormController* HyperlinkController() const;

  QLabel* lilLinkTo;
  QRadioButton* rbLinkToWebPage;
  QRadioButton* rbLinkToDocument;
  QLabel* liAddress;
  QLineEdit* edtEditAddress;
  QToolButton* btnEditAddress;
  QLabel* lilBookmark;
  QComboBox* cmblBookmark;
  QLabel* liText;
  QLineEdit* edtText;
  QLabel* liTooltip;
  QLineEdit* edtTooltip;
  QLabel* liTarget;
  QComboBox* cmbTargetFrame;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AControllerParameters) override;
  void ApplyLocalization() override;
  void InitializeForm() override;
  void UpdateFormCore() override;
  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;

private:
  void ShowUriType(TdxHyperlinkUriType AType);
  void UpdateOkButton();
  void TargetFrameChanged();
  void BookmarkChanged();
  void BrowseAddress();

  bool FSubscribed = false;
};

} // namespace zendrel
