/*
 * Backs a dialog that edits one hyperlink, pointing either to an address or to a bookmark of the
 * document. The controller copies the link into its own fields on construction, the form shows
 * those fields, and the change handlers write each edit straight back to the controller. The link
 * itself changes only in ApplyChanges. Handlers must be off while UpdateFormCore fills the
 * controls, because that fill also puts display-only text into them. The bookmark box reserves its
 * first entry for "none", and several methods depend on that position.
 */
#include "dialogs/misc/HyperlinkDialogForm.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "dialogs/framework/DialogStrings.h"
#include "dialogs/misc/BookmarkDialogForm.h"
#include "dialogs/misc/MiscDialogsCommon.h"
#include "engine/base/FileDialogs.h"
#include "engine/base/Messages.h"
#include "engine/control/InnerControl.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/fields/HyperlinkUri.h"
#include "engine/model/Bookmark.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/objects/InlinePictureRun.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

using namespace misc_dialogs;

// Pairs the text shown in the target box with the value stored in the link. UpdateFormCore maps
// value to description and TargetFrameChanged maps it back.
struct TTargetFrame {
  // Kept as a pointer to the resource, so the text is looked up at each use rather than fixed when
  // the table is built.
  const ResourceString* Description;
  const char16_t* Value;
};

const TTargetFrame TargetFrames[] = {
    {&sdxRichEditHyperlinkDialogTargetFrameDescription_Blank, u"_blank"},
    {&sdxRichEditHyperlinkDialogTargetFrameDescription_Parent, u"_parent"},
    {&sdxRichEditHyperlinkDialogTargetFrameDescription_Self, u"_self"},
    {&sdxRichEditHyperlinkDialogTargetFrameDescription_Top, u"_top"},
};

// Every bookmark of the document, hidden ones included.
std::vector<TdxBookmark*> AllBookmarks(IdxRichEditControl* AControl) {
  // Borrows the bookmark dialog's controller for its sorted list. Both objects live only for this
  // call; the pointers returned are the document's bookmarks.
  TdxBookmarkFormControllerParameters parameters(AControl);
  return TdxBookmarkFormController(&parameters).GetBookmarksSortedByName(true);
}

} // namespace

// ---- The controller ---------------------------------------------------------

TdxRichEditHyperlinkFormController::TdxRichEditHyperlinkFormController(
    TdxHyperlinkFormControllerParameters* AParameters)
    : TdxHyperlinkFormController(AParameters), FControl(AParameters->Control()) {
  // May be null; the link's fields then keep their defaults and the address starts from the prefix
  // below.
  TdxHyperlinkInfo* info = HyperlinkInfo();
  bool anchor = false;
  // Only a link with an anchor and no address can be a bookmark link, and the anchor must also
  // name an existing bookmark, letter case counting. An anchor matching none is shown in address
  // mode instead.
  if (info && info->NavigateUri().empty() && !info->Anchor().empty()) {
    const std::vector<TdxBookmark*> bookmarks = AllBookmarks(FControl);
    anchor = std::any_of(bookmarks.begin(), bookmarks.end(), [&](TdxBookmark* ABookmark) {
      return ABookmark->Name() == info->Anchor();
    });
  }
  if (anchor) {
    FUriType = TdxHyperlinkUriType::Anchor;
    FAnchor = info->Anchor();
  } else {
    FUriType = TdxHyperlinkUriType::Url;
    FNavigateUri = info ? info->CreateUrl() : String();
    // Gives the user a start to type after, and makes the address box non-empty when the form
    // opens.
    if (FNavigateUri.empty())
      FNavigateUri = u"http://";
  }
  if (info) {
    FToolTip = info->ToolTip();
    FTarget = info->Target();
  }
  // Stays empty without a run range, for an empty selection, or when the selection cannot be
  // replaced by plain text. The parameters receive it in every case.
  String text;
  if (TdxRunInfo* range = RunInfo())
    if (range->NormalizedEnd().LogPosition() > range->NormalizedStart().LogPosition() &&
        CanChangeDisplayText())
      text = Trim(GetText(range->NormalizedStart(), range->NormalizedEnd()));
  AParameters->SetInitialTextToDisplay(text);
}

// ApplyChanges makes up a display text only when this holds; with any other source an empty text
// stays empty.
bool TdxRichEditHyperlinkFormController::TextSource() const {
  return ControllerParameters()->GetTextSource() == TdxTextToDisplaySource::NewText;
}

// The display text can be edited only if the range stays within one paragraph and holds no inline
// picture, since retyping it as plain text would lose either. Without a range there is nothing to
// lose, so the answer is true.
bool TdxRichEditHyperlinkFormController::CanChangeDisplayText() const {
  TdxRunInfo* range = RunInfo();
  if (!range)
    return true;
  const TdxDocumentModelPosition& start = range->NormalizedStart();
  const TdxDocumentModelPosition& end = range->NormalizedEnd();
  if (start.ParagraphIndex() != end.ParagraphIndex())
    return false;
  auto* pieceTable = dynamic_cast<TdxPieceTable*>(start.PieceTable());
  if (!pieceTable)
    return true;
  // The end position is exclusive. If the range ends at position 10 and run 3 starts at 10, the
  // last run tested is 2, so a picture just after the selection does not count. For an empty range
  // at the start of a run the loop tests nothing.
  const int32_t lastRun = end.RunIndex() - (end.LogPosition() == end.RunStartLogPosition() ? 1 : 0);
  for (int32_t i = start.RunIndex(); i <= lastRun; ++i)
    if (dynamic_cast<TdxInlinePictureRun*>(pieceTable->Runs()->GetItem(i)))
      return false;
  return true;
}

// Collects the plain text between the positions, leaving out runs the visible text filter hides;
// without a filter every run counts. Gives an empty string when the piece table is of another
// type.
String TdxRichEditHyperlinkFormController::GetText(const TdxDocumentModelPosition& AStart,
                                                   const TdxDocumentModelPosition& AEnd) {
  auto* pieceTable = dynamic_cast<TdxPieceTable*>(AStart.PieceTable());
  if (!pieceTable)
    return String();
  TdxVisibleTextFilterBase* filter = pieceTable->VisibleTextFilter();
  return pieceTable->GetFilteredPlainText(AStart, AEnd, [filter](int32_t ARunIndex) {
    return !filter || filter->IsRunVisible(ARunIndex);
  });
}

void TdxRichEditHyperlinkFormController::ApplyChanges() {
  ApplyChanges(FUriType == TdxHyperlinkUriType::Url);
}

// Writes the controller's fields into the link and does nothing without one. Address and anchor
// are both set in either mode, so nothing of the former target survives a change of kind.
void TdxRichEditHyperlinkFormController::ApplyChanges(bool AUseAddress) {
  TdxHyperlinkInfo* info = HyperlinkInfo();
  if (!info)
    return;
  if (!AUseAddress) {
    info->SetNavigateUri(String());
    info->SetAnchor(FAnchor);
  } else {
    const String address = Trim(FNavigateUri);
    const size_t hash = address.rfind(u'#');
    String anchor;
    // A '#' in first place is not split off, so "#top" stays whole as the address.
    if (hash != String::npos && hash > 0)
      anchor = address.substr(hash + 1);
    info->SetAnchor(anchor);
    // With nothing after the '#', the anchor is empty and the address keeps its '#', as in
    // "page#".
    info->SetNavigateUri(NormalizeHyperlinkUri(anchor.empty() ? address : address.substr(0, hash)));
  }
  info->SetToolTip(FToolTip);
  info->SetTarget(FTarget);
  // The link may now lead elsewhere, so it counts as not yet followed.
  info->SetVisited(false);
  if (TextToDisplay().empty() && TextSource())
    SetTextToDisplay(FNavigateUri.empty() ? FAnchor : FNavigateUri);
}

// ---- The form -----------------------------------------------------------------

TdxRichEditHyperlinkDialogForm::TdxRichEditHyperlinkDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  auto label = [this](const char* AName) {
    auto* result = new QLabel(this);
    result->setObjectName(QString::fromLatin1(AName));
    return result;
  };
  lilLinkTo = label("lilLinkTo");
  rbLinkToWebPage = new QRadioButton(this);
  rbLinkToWebPage->setObjectName(QStringLiteral("rbLinkToWebPage"));
  rbLinkToDocument = new QRadioButton(this);
  rbLinkToDocument->setObjectName(QStringLiteral("rbLinkToDocument"));
  auto* kinds = new QHBoxLayout;
  kinds->addWidget(rbLinkToWebPage);
  kinds->addWidget(rbLinkToDocument);
  grid->addWidget(lilLinkTo, 0, 0);
  grid->addLayout(kinds, 0, 1);
  liAddress = label("liAddress");
  edtEditAddress = new QLineEdit(this);
  edtEditAddress->setObjectName(QStringLiteral("edtEditAddress"));
  btnEditAddress = new QToolButton(this);
  btnEditAddress->setObjectName(QStringLiteral("btnEditAddress"));
  btnEditAddress->setText(QString::fromUtf8("\u2026"));
  auto* address = new QHBoxLayout;
  address->addWidget(edtEditAddress, 1);
  address->addWidget(btnEditAddress);
  grid->addWidget(liAddress, 1, 0);
  grid->addLayout(address, 1, 1);
  lilBookmark = label("lilBookmark");
  cmblBookmark = new QComboBox(this);
  cmblBookmark->setObjectName(QStringLiteral("cmblBookmark"));
  cmblBookmark->setEditable(true);
  // Typed text must not become an item: UpdateOkButton takes any entry after the first for an
  // existing bookmark.
  cmblBookmark->setInsertPolicy(QComboBox::NoInsert);
  grid->addWidget(lilBookmark, 2, 0);
  grid->addWidget(cmblBookmark, 2, 1);
  liText = label("liText");
  edtText = new QLineEdit(this);
  edtText->setObjectName(QStringLiteral("edtText"));
  grid->addWidget(liText, 3, 0);
  grid->addWidget(edtText, 3, 1);
  liTooltip = label("liTooltip");
  edtTooltip = new QLineEdit(this);
  edtTooltip->setObjectName(QStringLiteral("edtTooltip"));
  grid->addWidget(liTooltip, 4, 0);
  grid->addWidget(edtTooltip, 4, 1);
  liTarget = label("liTarget");
  cmbTargetFrame = new QComboBox(this);
  cmbTargetFrame->setObjectName(QStringLiteral("cmbTargetFrame"));
  cmbTargetFrame->setEditable(true);
  cmbTargetFrame->setInsertPolicy(QComboBox::NoInsert);
  grid->addWidget(liTarget, 5, 0);
  grid->addWidget(cmbTargetFrame, 5, 1);
  edtEditAddress->setMinimumWidth(320);
  // Matches the address mode until ShowUriType sets the rows from the controller.
  lilBookmark->hide();
  cmblBookmark->hide();
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  AddOkCancelButtons(buttons);
  // Connected once here, apart from SubscribeControlsEvents, so unsubscribing leaves the browse
  // button working.
  connect(btnEditAddress, &QToolButton::clicked, this, [this] { BrowseAddress(); });
}

TdxRichEditHyperlinkDialogForm::~TdxRichEditHyperlinkDialogForm() = default;

// The unchecked cast relies on CreateController, which makes no other controller type.
TdxRichEditHyperlinkFormController* TdxRichEditHyperlinkDialogForm::HyperlinkController() const {
  return static_cast<TdxRichEditHyperlinkFormController*>(Controller());
}

std::unique_ptr<TdxFormController>
TdxRichEditHyperlinkDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  // Null or parameters of another dialog both end in the exception, before any controller exists.
  auto* parameters = dynamic_cast<TdxHyperlinkFormControllerParameters*>(AParameters);
  if (!parameters)
    throw EInvalidCast(u"Invalid class typecast");
  return std::make_unique<TdxRichEditHyperlinkFormController>(parameters);
}

void TdxRichEditHyperlinkDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditHyperlinkDialogForm);
  SetCaption(rbLinkToWebPage, sdxRichEditHyperlinkDialogLinkToWebPage);
  SetCaption(rbLinkToDocument, sdxRichEditHyperlinkDialogLinkToDocument);
  SetCaption(liAddress, sdxRichEditHyperlinkDialogAddress);
  SetCaption(liText, sdxRichEditHyperlinkDialogText);
  SetCaption(liTooltip, sdxRichEditHyperlinkDialogTooltip);
  SetCaption(liTarget, sdxRichEditHyperlinkDialogTarget);
  SetCaption(lilLinkTo, sdxRichEditHyperlinkDialogLinkTo);
  SetCaption(lilBookmark, sdxRichEditHyperlinkDialogBookmark);
  liAddress->setBuddy(edtEditAddress);
  liText->setBuddy(edtText);
  liTooltip->setBuddy(edtTooltip);
  liTarget->setBuddy(cmbTargetFrame);
  lilBookmark->setBuddy(cmblBookmark);
}

// Fills both boxes with their choices; the link's own values come later, in UpdateFormCore.
// Clearing first keeps a repeated call from doubling the items.
void TdxRichEditHyperlinkDialogForm::InitializeForm() {
  cmblBookmark->clear();
  // Must stay the first item: BookmarkChanged turns index 0 into an empty anchor, and
  // UpdateOkButton accepts only indexes above 0.
  cmblBookmark->addItem(Q(GetResString(sdxRichEditHyperlinkSelectedBookmarkNone)));
  for (TdxBookmark* bookmark : AllBookmarks(Control()))
    cmblBookmark->addItem(Q(bookmark->Name()));
  cmblBookmark->setCurrentIndex(0);
  cmbTargetFrame->clear();
  for (const TTargetFrame& frame : TargetFrames)
    cmbTargetFrame->addItem(Q(GetResString(*frame.Description)));
  cmbTargetFrame->setCurrentIndex(0);
}

// Swaps the address row and the bookmark row, which are never shown together. Hidden controls keep
// their contents, so switching back and forth loses nothing typed.
void TdxRichEditHyperlinkDialogForm::ShowUriType(TdxHyperlinkUriType AType) {
  const bool url = AType == TdxHyperlinkUriType::Url;
  liAddress->setVisible(url);
  edtEditAddress->setVisible(url);
  btnEditAddress->setVisible(url);
  lilBookmark->setVisible(!url);
  cmblBookmark->setVisible(!url);
}

// Shows the controller's state in the controls. It has to run unsubscribed, or the fixed text for
// an uneditable selection would be stored as the link's display text.
void TdxRichEditHyperlinkDialogForm::UpdateFormCore() {
  TdxRichEditHyperlinkFormController* controller = HyperlinkController();
  edtTooltip->setText(Q(controller->ToolTip()));
  if (controller->UriType() == TdxHyperlinkUriType::Anchor) {
    cmblBookmark->setCurrentIndex(
        cmblBookmark->findText(Q(controller->Anchor()), Qt::MatchExactly | Qt::MatchCaseSensitive));
    rbLinkToDocument->setChecked(true);
  } else {
    rbLinkToWebPage->setChecked(true);
    edtEditAddress->setText(Q(controller->NavigateUri()));
  }
  ShowUriType(controller->UriType());
  if (controller->CanChangeDisplayText()) {
    edtText->setText(Q(controller->TextToDisplay()));
    edtText->setEnabled(true);
  } else {
    edtText->setText(Q(GetResString(sdxRichEditHyperlinkDialogSelectionInDocument)));
    edtText->setEnabled(false);
  }
  // A known value such as "_blank", in any letter case, is shown by its description; any other
  // target is shown as it is.
  QString target = Q(controller->Target());
  for (const TTargetFrame& frame : TargetFrames)
    if (target.compare(Q(frame.Value), Qt::CaseInsensitive) == 0)
      target = Q(GetResString(*frame.Description));
  // A custom or empty target is not found, and index -1 clears the box, replacing the first frame
  // chosen in InitializeForm. The edit text is therefore set afterwards.
  cmbTargetFrame->setCurrentIndex(cmbTargetFrame->findText(target));
  cmbTargetFrame->setEditText(target);
  UpdateOkButton();
}

// Handlers capture the controller pointer, so they must be disconnected before the controller goes
// away. Each call needs an unsubscribe before the next, or Qt would connect every handler twice.
void TdxRichEditHyperlinkDialogForm::SubscribeControlsEvents() {
  FSubscribed = true;
  TdxRichEditHyperlinkFormController* controller = HyperlinkController();
  connect(edtText, &QLineEdit::textChanged, this,
          [controller](const QString& AText) { controller->SetTextToDisplay(S(AText)); });
  connect(edtTooltip, &QLineEdit::textChanged, this,
          [controller](const QString& AText) { controller->SetToolTip(S(AText)); });
  connect(cmbTargetFrame, &QComboBox::editTextChanged, this, [this] { TargetFrameChanged(); });
  // Picking an item can raise both this signal and the next. BookmarkChanged reads the box's
  // present state, so running twice gives the same result.
  connect(cmblBookmark, &QComboBox::editTextChanged, this, [this] { BookmarkChanged(); });
  connect(cmblBookmark, &QComboBox::currentIndexChanged, this, [this] { BookmarkChanged(); });
  // Stored as typed; blanks are trimmed only when the changes are applied.
  connect(edtEditAddress, &QLineEdit::textChanged, this, [this, controller](const QString& AText) {
    controller->SetNavigateUri(S(AText));
    UpdateOkButton();
  });
  for (QRadioButton* button : {rbLinkToWebPage, rbLinkToDocument})
    connect(button, &QRadioButton::clicked, this, [this, controller] {
      controller->SetUriType(rbLinkToWebPage->isChecked() ? TdxHyperlinkUriType::Url
                                                          : TdxHyperlinkUriType::Anchor);
      ShowUriType(controller->UriType());
      UpdateOkButton();
    });
}

// Drops every connection from these controls to the form, whatever the signal. The flag makes a
// call before the first subscription, or a repeated one, do nothing.
void TdxRichEditHyperlinkDialogForm::UnsubscribeControlsEvents() {
  if (!FSubscribed)
    return;
  FSubscribed = false;
  for (QObject* sender :
       std::initializer_list<QObject*>{edtText, edtTooltip, cmbTargetFrame, cmblBookmark,
                                       edtEditAddress, rbLinkToWebPage, rbLinkToDocument})
    disconnect(sender, nullptr, this, nullptr);
}

// A description, in any letter case, is stored as its frame value; other text, including a typed
// "_blank", is stored unchanged as the target.
void TdxRichEditHyperlinkDialogForm::TargetFrameChanged() {
  const QString text = cmbTargetFrame->currentText();
  for (const TTargetFrame& frame : TargetFrames)
    if (text.compare(Q(GetResString(*frame.Description)), Qt::CaseInsensitive) == 0) {
      HyperlinkController()->SetTarget(frame.Value);
      return;
    }
  HyperlinkController()->SetTarget(S(text));
}

// Uses the text rather than the current index, since typing in the box need not change the index.
void TdxRichEditHyperlinkDialogForm::BookmarkChanged() {
  const int index = cmblBookmark->findText(cmblBookmark->currentText(),
                                           Qt::MatchExactly | Qt::MatchCaseSensitive);
  // A typed name that matches no item still names the anchor.
  HyperlinkController()->SetAnchor(index == 0 ? String() : S(cmblBookmark->currentText()));
  UpdateOkButton();
}

// Must follow every change to the link kind, the address or the bookmark, as OK depends on all
// three.
void TdxRichEditHyperlinkDialogForm::UpdateOkButton() {
  TdxRichEditHyperlinkFormController* controller = HyperlinkController();
  bool enabled;
  // findText gives -1 for an unknown name and 0 for the "none" entry, so only a listed bookmark
  // enables OK. A name typed halfway is already the controller's anchor but cannot be confirmed.
  if (controller->UriType() == TdxHyperlinkUriType::Anchor)
    enabled = cmblBookmark->findText(cmblBookmark->currentText(),
                                     Qt::MatchExactly | Qt::MatchCaseSensitive) > 0;
  else
    enabled = !edtEditAddress->text().isEmpty();
  OkButton()->setEnabled(enabled);
}

// Lets the user pick a file as the address; without a dialog service the button does nothing.
void TdxRichEditHyperlinkDialogForm::BrowseAddress() {
  IdxFileDialogService* dialogs = FileDialogService();
  if (!dialogs)
    return;
  TdxFileDialog dialog;
  dialog.Filter = SafeFormat(u"%s|*.*", {GetResString(sdxRichEditFileFilterDescription_AllFiles)});
  // Setting the text runs the address handler, which updates the controller and the OK button.
  // Cancelling leaves the address as it was.
  if (dialogs->ExecuteOpenDialog(dialog, this))
    edtEditAddress->setText(Q(dialog.FileName));
}

} // namespace zendrel
