/*
 * Runs the bookmark dialog: a controller reads the document's bookmarks and changes them through
 * commands, and a form shows them in a list under a name edit. FillList stores a raw bookmark
 * pointer in each list item and SelectedBookmark reads it back, so the list must be refilled after
 * a deletion. InitializeForm has to run before the first fill, because FillList uses the name
 * helper made there. The edit's text decides whether Add is enabled, the list's selection decides
 * about the Delete and GoTo buttons. The last two functions register the dialog forms and take
 * them back.
 */
#include "dialogs/misc/BookmarkDialogForm.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "dialogs/framework/DialogStrings.h"
#include "dialogs/misc/HyperlinkDialogForm.h"
#include "dialogs/misc/MailMergeDialogForms.h"
#include "dialogs/misc/MiscDialogsCommon.h"
#include "dialogs/misc/PasswordDialogForms.h"
#include "dialogs/misc/RangeEditingPermissionsForm.h"
#include "dialogs/misc/TableOfContentsForm.h"
// The command header uses the commands' texts without including them.
#include "engine/commands/CommandStrings.h"
// clang-format off
#include "engine/commands/BookmarkCommands.h"
// clang-format on
#include "engine/base/FileDialogs.h"
#include "engine/base/Messages.h"
#include "engine/control/InnerControl.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/model/Bookmark.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

using namespace misc_dialogs;

} // namespace

// Compares by the user's locale, not by character code. Names the locale treats as equal come out
// as neither before the other, which is what sorts and ordered containers need. Both pointers must
// be set.
bool TdxBookmarkNameComparer::operator()(const TdxBookmark* A, const TdxBookmark* B) const {
  return QString::localeAwareCompare(Q(A->Name()), Q(B->Name())) < 0;
}

// ---- The controller ---------------------------------------------------------

TdxBookmarkFormController::TdxBookmarkFormController(
    TdxBookmarkFormControllerParameters* AParameters)
    : FControl(AParameters->Control()) {}

std::vector<TdxBookmark*>
TdxBookmarkFormController::GetBookmarksSortedByLocation(bool AIncludeHidden) const {
  std::vector<TdxBookmark*> result;
  TdxDocumentModel* model = ModelOf(FControl);
  if (!model)
    return result;
  // The result goes piece table by piece table, in the order the model lists them, with each
  // table's bookmarks in the order it returns them; nothing is sorted here. Tables of another type
  // are skipped.
  for (TdxCustomPieceTable* pieceTable : model->GetPieceTables(false)) {
    auto* table = dynamic_cast<TdxPieceTable*>(pieceTable);
    if (!table)
      continue;
    std::vector<TdxBookmark*> own = table->GetBookmarks(AIncludeHidden);
    result.insert(result.end(), own.begin(), own.end());
  }
  return result;
}

std::vector<TdxBookmark*>
TdxBookmarkFormController::GetBookmarksSortedByName(bool AIncludeHidden) const {
  // Starting from location order matters: the stable sort below leaves bookmarks whose names
  // compare equal in that order.
  std::vector<TdxBookmark*> result = GetBookmarksSortedByLocation(AIncludeHidden);
  // Names are compared once each, not once per comparison.
  std::vector<std::pair<QString, TdxBookmark*>> keyed;
  // Each name is converted to a QString once, while the sort may compare it many times.
  keyed.reserve(result.size());
  for (TdxBookmark* bookmark : result)
    keyed.emplace_back(Q(bookmark->Name()), bookmark);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& A, const auto& B) {
    return QString::localeAwareCompare(A.first, B.first) < 0;
  });
  for (size_t i = 0; i < keyed.size(); ++i)
    result[i] = keyed[i].second;
  return result;
}

bool TdxBookmarkFormController::ValidateName(const String& AName) const {
  // A name of blanks alone is refused, since CreateBookmark would trim it to nothing.
  return !Trim(AName).empty() && TdxBookmark::IsNameValid(AName);
}

void TdxBookmarkFormController::CreateBookmark(const String& AName,
                                               const std::function<bool()>& ARecreate) {
  // Looked up as it will be created: blanks around a taken name must not
  // make a second bookmark of that name.
  const String name = Trim(AName);
  // Hidden bookmarks are searched too, so a name can be taken although the dialog's list does not
  // show it. The comparison is exact: "Note" and "note" differ.
  for (TdxBookmark* bookmark : GetBookmarksSortedByLocation(true)) {
    if (bookmark->Name() != name)
      continue;
    // Without a callback, or when it answers false, the existing bookmark stays and no new one is
    // made.
    if (!ARecreate || !ARecreate())
      return;
    // The old bookmark goes before the new one is created under its name. The vector still holds
    // the deleted pointer, so the loop has to end here.
    DeleteBookmark(bookmark);
    break;
  }
  TdxCreateBookmarkCommand(FControl, name).Execute();
}

void TdxBookmarkFormController::DeleteBookmark(TdxBookmark* ABookmark) {
  TdxDeleteBookmarkCommand(FControl, ABookmark).Execute();
}

// True only for a bookmark in the piece table that holds the selection. A null bookmark or a
// missing model gives false, so SelectBookmark then does nothing.
bool TdxBookmarkFormController::CanSelectBookmark(TdxBookmark* ABookmark) const {
  TdxDocumentModel* model = ModelOf(FControl);
  return model && ABookmark && ABookmark->PieceTable() == model->Selection()->PieceTable();
}

void TdxBookmarkFormController::SelectBookmark(TdxBookmark* ABookmark) {
  if (CanSelectBookmark(ABookmark))
    TdxSelectBookmarkCommand(FControl, ABookmark).Execute();
}

// Finds the bookmark the list should start on. Each bookmark gives a start and an end boundary,
// and one pass over them in document order looks for the one with the latest start around the
// caret. With A at 2..8 and B at 4..6, caret 5 gives B, and caret 7 gives A because B has already
// ended.
TdxBookmark* TdxBookmarkFormController::GetCurrentBookmark() const {
  TdxDocumentModel* model = ModelOf(FControl);
  if (!model)
    return nullptr;
  auto* pieceTable = dynamic_cast<TdxPieceTable*>(model->Selection()->PieceTable());
  if (!pieceTable)
    return nullptr;
  const int32_t caret = model->Selection()->End();
  struct TBoundary {
    int32_t Position;
    bool Start;
    TdxBookmark* Bookmark;
  };
  std::vector<TBoundary> boundaries;
  for (TdxBookmark* bookmark : pieceTable->GetBookmarks(true)) {
    boundaries.push_back({bookmark->NormalizedStart(), true, bookmark});
    boundaries.push_back({bookmark->NormalizedEnd(), false, bookmark});
  }
  // Document order; at one position an end comes before a start.
  std::stable_sort(boundaries.begin(), boundaries.end(),
                   [](const TBoundary& A, const TBoundary& B) {
                     if (A.Position != B.Position)
                       return A.Position < B.Position;
                     return !A.Start && B.Start;
                   });
  TdxBookmark* candidate = nullptr;
  for (size_t i = 0; i < boundaries.size(); ++i) {
    const TBoundary& boundary = boundaries[i];
    if (boundary.Position < caret) {
      // A later start replaces an earlier candidate, so of nested bookmarks the inner one wins. A
      // bookmark that ends exactly at the caret still counts as around it.
      if (boundary.Start && boundary.Bookmark->NormalizedEnd() >= caret)
        candidate = boundary.Bookmark;
      continue;
    }
    if (!boundary.Start)
      continue;
    // The first start at or after the caret settles the search, since the starts that follow
    // cannot lie before the caret either.
    if (candidate)
      return candidate;
    // With no bookmark around the caret, the boundary before this start decides: for 2..4 and
    // 9..12 with the caret at 5 that is the end at 4, so the first bookmark is returned.
    return i > 0 ? boundaries[i - 1].Bookmark : boundaries.back().Bookmark;
  }
  if (candidate)
    return candidate;
  // Reached when no bookmark is around the caret and none starts at or after it: for 2..4 and
  // 9..12, caret 20 gives the one that ends at 12.
  return boundaries.empty() ? nullptr : boundaries.back().Bookmark;
}

// ---- The name helper ------------------------------------------------------------

void TdxRichEditBookmarkNameHelper::ListClick() {
  // Emits the list's own signal, so an entry reached with the keys takes the same path as a mouse
  // click and, while the form is subscribed, ends in ListClicked.
  if (QListWidgetItem* item = ListControl()->currentItem(); item && item->isSelected())
    emit ListControl()->itemClicked(item);
}

// ---- The form -----------------------------------------------------------------

TdxRichEditBookmarkDialogForm::TdxRichEditBookmarkDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  auto* layout = new QVBoxLayout(this);
  lblBookmarkName = new QLabel(this);
  edtBookmarkName = new QLineEdit(this);
  edtBookmarkName->setObjectName(QStringLiteral("edtBookmarkName"));
  lblBookmarkName->setBuddy(edtBookmarkName);
  lblInvalidName = new QLabel(this);
  lblInvalidName->setObjectName(QStringLiteral("lblInvalidName"));
  lblInvalidName->setWordWrap(true);
  // The list keeps its place while the hint comes and goes.
  QSizePolicy hintPolicy = lblInvalidName->sizePolicy();
  hintPolicy.setRetainSizeWhenHidden(true);
  lblInvalidName->setSizePolicy(hintPolicy);
  lblInvalidName->setVisible(false);
  lbBookmarkName = new QListWidget(this);
  lbBookmarkName->setObjectName(QStringLiteral("lbBookmarkName"));
  auto* top = new QHBoxLayout;
  auto* names = new QVBoxLayout;
  names->addWidget(lblBookmarkName);
  names->addWidget(edtBookmarkName);
  names->addWidget(lblInvalidName);
  names->addWidget(lbBookmarkName);
  top->addLayout(names, 1);
  auto* side = new QVBoxLayout;
  btnAdd = new QPushButton(this);
  btnAdd->setObjectName(QStringLiteral("btnAdd"));
  // As the default button, Add is what Enter presses in the dialog.
  btnAdd->setDefault(true);
  btnDelete = new QPushButton(this);
  btnDelete->setObjectName(QStringLiteral("btnDelete"));
  btnGoTo = new QPushButton(this);
  btnGoTo->setObjectName(QStringLiteral("btnGoTo"));
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  for (QPushButton* button : {btnAdd, btnDelete, btnGoTo})
    side->addWidget(button);
  side->addStretch(1);
  top->addLayout(side);
  layout->addLayout(top);
  auto* sort = new QHBoxLayout;
  lblSortBy = new QLabel(this);
  lblSortBy->setObjectName(QStringLiteral("lblSortBy"));
  rbSortByName = new QRadioButton(this);
  rbSortByName->setObjectName(QStringLiteral("rbSortByName"));
  // Checked before the toggled signal is connected further down, so the starting choice does not
  // try to fill the list.
  rbSortByName->setChecked(true);
  rbSortByLocation = new QRadioButton(this);
  rbSortByLocation->setObjectName(QStringLiteral("rbSortByLocation"));
  sort->addWidget(lblSortBy);
  sort->addWidget(rbSortByName);
  sort->addWidget(rbSortByLocation);
  sort->addStretch(1);
  sort->addWidget(btnCancel);
  layout->addLayout(sort);
  // Close sits after the sort order in the row, and Tab reaches it last.
  setTabOrder(rbSortByLocation, btnCancel);

  // These connections last as long as the form; those for the edit's text and the list's single
  // clicks come and go with SubscribeControlsEvents and UnsubscribeControlsEvents.
  connect(btnAdd, &QPushButton::clicked, this, [this] { Add(); });
  connect(btnDelete, &QPushButton::clicked, this, [this] { Delete(); });
  connect(btnGoTo, &QPushButton::clicked, this, [this] { GoTo(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(lbBookmarkName, &QListWidget::itemDoubleClicked, this, [this] { GoTo(); });
  for (QRadioButton* button : {rbSortByName, rbSortByLocation})
    connect(button, &QRadioButton::toggled, this, [this](bool AChecked) {
      // Switching the order raises toggled twice, for the button going off and for the one going
      // on; testing AChecked makes that a single refill. The controller test covers a toggle
      // before a controller exists.
      if (AChecked && BookmarkController())
        FillList();
    });
}

TdxRichEditBookmarkDialogForm::~TdxRichEditBookmarkDialogForm() = default;

TdxBookmarkFormController* TdxRichEditBookmarkDialogForm::BookmarkController() const {
  // The cast is unchecked and relies on CreateController, which makes this type and no other.
  return static_cast<TdxBookmarkFormController*>(Controller());
}

std::unique_ptr<TdxFormController>
TdxRichEditBookmarkDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  auto* parameters = dynamic_cast<TdxBookmarkFormControllerParameters*>(AParameters);
  // A null argument fails the dynamic_cast just as a wrong type does, so both end in the
  // exception.
  if (!parameters)
    throw EInvalidCast(u"Invalid class typecast");
  return std::make_unique<TdxBookmarkFormController>(parameters);
}

void TdxRichEditBookmarkDialogForm::ApplyLocalization() {
  SetFormCaption(sdxRichEditBookmarkDialogForm);
  SetCaption(rbSortByName, sdxRichEditBookmarkDialogSortByName);
  SetCaption(rbSortByLocation, sdxRichEditBookmarkDialogSortByLocation);
  SetCaption(lblSortBy, sdxRichEditBookmarkDialogSortBy);
  SetCaption(btnGoTo, sdxRichEditBookmarkDialogButtonGoTo);
  SetCaption(btnCancel, sdxRichEditBookmarkDialogButtonCancel);
  SetCaption(btnAdd, sdxRichEditBookmarkDialogButtonAdd);
  SetCaption(btnDelete, sdxRichEditBookmarkDialogButtonDelete);
  SetCaption(lblBookmarkName, sdxRichEditBookmarkDialogBookmarkName);
  SetCaption(lblInvalidName, sdxRichEditBookmarkDialogInvalidName);
}

void TdxRichEditBookmarkDialogForm::InitializeForm() {
  FBookmarkNameHelper =
      std::make_unique<TdxRichEditBookmarkNameHelper>(edtBookmarkName, lbBookmarkName);
  FBookmarkNameHelper->OnChange = [this] { UpdateAddButton(); };
  FBookmarkNameHelper->SubscribeControlsEvents();
}

void TdxRichEditBookmarkDialogForm::UpdateFormCore() {
  FillList();
  // With no entry selected the edit keeps its text, so a typed name survives the update.
  if (TdxBookmark* bookmark = SelectedBookmark())
    edtBookmarkName->setText(Q(bookmark->Name()));
  // Called directly because setText raises textChanged only when the text differs, and that signal
  // need not be connected at this point.
  UpdateAddButton();
}

void TdxRichEditBookmarkDialogForm::SubscribeControlsEvents() {
  // Calls must alternate with UnsubscribeControlsEvents: connect adds a further connection each
  // time, and a second round would run the handlers twice.
  FSubscribed = true;
  connect(edtBookmarkName, &QLineEdit::textChanged, this, [this] { UpdateAddButton(); });
  connect(lbBookmarkName, &QListWidget::itemClicked, this, [this] { ListClicked(); });
}

void TdxRichEditBookmarkDialogForm::UnsubscribeControlsEvents() {
  if (!FSubscribed)
    return;
  FSubscribed = false;
  // A null method removes all connections from this signal to the form, which is how the lambdas
  // are disconnected without kept handles; other receivers keep theirs.
  disconnect(edtBookmarkName, &QLineEdit::textChanged, this, nullptr);
  disconnect(lbBookmarkName, &QListWidget::itemClicked, this, nullptr);
}

void TdxRichEditBookmarkDialogForm::wheelEvent(QWheelEvent* AEvent) {
  const int delta = AEvent->angleDelta().y();
  const int count = lbBookmarkName->count();
  // An empty list has to leave here, because the clamp below needs count - 1 to be at least 0.
  if (delta == 0 || count == 0) {
    TdxRichEditDialogFormBase::wheelEvent(AEvent);
    return;
  }
  const QModelIndex top = lbBookmarkName->indexAt(QPoint(0, 0));
  // Moves one row per event, whatever the size of delta. In a list of 5 with row 3 on top, a
  // negative delta gives 4 and a positive one 2; from row 0 a positive one gives -1, which is held
  // at 0.
  const int index =
      std::clamp((top.isValid() ? top.row() : 0) + (delta < 0 ? 1 : -1), 0, count - 1);
  lbBookmarkName->scrollToItem(lbBookmarkName->item(index), QAbstractItemView::PositionAtTop);
  AEvent->accept();
}

TdxBookmark* TdxRichEditBookmarkDialogForm::SelectedBookmark() const {
  QListWidgetItem* item = lbBookmarkName->currentItem();
  // In Qt the current item can be unselected, and such an item does not count as a choice.
  if (!item || !item->isSelected())
    return nullptr;
  return static_cast<TdxBookmark*>(item->data(Qt::UserRole).value<void*>());
}

void TdxRichEditBookmarkDialogForm::FillList() {
  TdxBookmarkFormController* controller = BookmarkController();
  const std::vector<TdxBookmark*> bookmarks = rbSortByLocation->isChecked()
                                                  ? controller->GetBookmarksSortedByLocation(false)
                                                  : controller->GetBookmarksSortedByName(false);
  FBookmarkNameHelper->BeginUpdate();
  // Read before the list is cleared, which destroys the items and the pointers stored in them.
  TdxBookmark* previous = SelectedBookmark();
  lbBookmarkName->blockSignals(true);
  lbBookmarkName->clear();
  QListWidgetItem* select = nullptr;
  // A choice already made survives a change of sort order; without one the bookmark found from the
  // caret is proposed.
  TdxBookmark* wanted = previous ? previous : controller->GetCurrentBookmark();
  // Each item is made whole before it joins the list: a change to an item
  // in a list looks the item up from the list's end, which makes filling
  // a long list quadratic.
  for (TdxBookmark* bookmark : bookmarks) {
    auto* item = new QListWidgetItem(Q(bookmark->Name()));
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(bookmark)));
    lbBookmarkName->addItem(item);
    // The wanted bookmark may have no entry: GetCurrentBookmark considers hidden ones, which the
    // list leaves out. Then select stays null and no entry is chosen.
    if (bookmark == wanted)
      select = item;
  }
  if (select)
    lbBookmarkName->setCurrentItem(select);
  lbBookmarkName->blockSignals(false);
  FBookmarkNameHelper->EndUpdate();
  // Signals were blocked, so a newly proposed entry is passed on by hand. A kept one is not, which
  // leaves text typed into the edit alone when the order changes.
  if (!previous && select)
    ListClicked();
  UpdateButtons();
}

void TdxRichEditBookmarkDialogForm::ListClicked() {
  TdxBookmark* bookmark = SelectedBookmark();
  edtBookmarkName->setText(bookmark ? Q(bookmark->Name()) : QString());
  if (isVisible())
    edtBookmarkName->setFocus();
  UpdateButtons();
}

void TdxRichEditBookmarkDialogForm::UpdateButtons() {
  TdxBookmark* bookmark = SelectedBookmark();
  btnDelete->setEnabled(bookmark != nullptr);
  // This button needs more than Delete does: the bookmark must also lie in the selection's piece
  // table.
  btnGoTo->setEnabled(bookmark && BookmarkController()->CanSelectBookmark(bookmark));
}

void TdxRichEditBookmarkDialogForm::UpdateAddButton() {
  const String name = edtBookmarkName->text().toStdU16String();
  const bool valid = BookmarkController()->ValidateName(name);
  btnAdd->setEnabled(valid);
  // An empty edit needs no explanation; a refused name does.
  lblInvalidName->setVisible(!valid && !name.empty());
}

void TdxRichEditBookmarkDialogForm::Add() {
  // The enabled state carries the result of ValidateName, so a direct call with a refused name
  // ends here.
  if (!btnAdd->isEnabled())
    return;
  // The question is asked only when the name is taken. Without a dialog service the answer is
  // false and the existing bookmark stays.
  BookmarkController()->CreateBookmark(edtBookmarkName->text().toStdU16String(), [] {
    IdxFileDialogService* dialogs = FileDialogService();
    return dialogs &&
           dialogs->ConfirmWarning(GetResString(sdxRichEditExceptionBookmarkCreationFailing));
  });
  accept();
}

void TdxRichEditBookmarkDialogForm::Delete() {
  TdxBookmark* bookmark = SelectedBookmark();
  if (!bookmark)
    return;
  // The order of the next steps matters. If the old item stayed in the list, FillList would take
  // its deleted pointer as the previous choice, find no match and select nothing; with the list
  // emptied it falls back to the bookmark found from the caret.
  BookmarkController()->DeleteBookmark(bookmark);
  lbBookmarkName->clear(); // the deleted bookmark is no longer selected
  UpdateForm();
  edtBookmarkName->setFocus();
}

void TdxRichEditBookmarkDialogForm::GoTo() {
  // The dialog is not closed here, so several bookmarks can be visited in turn.
  if (TdxBookmark* bookmark = SelectedBookmark())
    BookmarkController()->SelectBookmark(bookmark);
}

void RegisterMiscDialogForms() {
  // No form is made yet: the lambda builds a new one when it is called with an owner.
  RegisterDialogForm(TdxRichEditDialog::Bookmark, [](QWidget* AOwner) {
    return std::make_unique<TdxRichEditBookmarkDialogForm>(AOwner);
  });
  RegisterDialogForm(TdxRichEditDialog::Hyperlink, [](QWidget* AOwner) {
    return std::make_unique<TdxRichEditHyperlinkDialogForm>(AOwner);
  });
  RegisterDialogForm(TdxRichEditDialog::RangeEditingPermissions, [](QWidget* AOwner) {
    return std::make_unique<TdxRangeEditingPermissionsForm>(AOwner);
  });
  RegisterDialogForm(TdxRichEditDialog::MergeOptions, [](QWidget* AOwner) {
    return std::make_unique<TdxRichEditMergeOptionsDialogForm>(AOwner);
  });
  RegisterDialogForm(TdxRichEditDialog::InsertMergeField, [](QWidget* AOwner) {
    return std::make_unique<TdxRichEditInsertMergeFieldForm>(AOwner);
  });
  RegisterDialogForm(TdxRichEditDialog::TableOfContents, [](QWidget* AOwner) {
    return std::make_unique<TdxRichEditTableOfContentsForm>(AOwner);
  });
  RegisterQueryPasswordForm(
      [](int32_t AKind, String& APassword, const String& ACaption, void* AOwner) {
        // The owner travels as void*, so the caller has to pass a QWidget pointer for this cast to
        // be valid.
        return ExecuteQueryPasswordForm(AKind, APassword, ACaption, static_cast<QWidget*>(AOwner));
      });
}

// Mirrors RegisterMiscDialogForms: a dialog added there needs its line here as well.
void UnregisterMiscDialogForms() {
  UnregisterDialogForm(TdxRichEditDialog::Bookmark);
  UnregisterDialogForm(TdxRichEditDialog::Hyperlink);
  UnregisterDialogForm(TdxRichEditDialog::RangeEditingPermissions);
  UnregisterDialogForm(TdxRichEditDialog::MergeOptions);
  UnregisterDialogForm(TdxRichEditDialog::InsertMergeField);
  UnregisterDialogForm(TdxRichEditDialog::TableOfContents);
  // The password callback has no key of its own, so it is withdrawn by registering null in its
  // place.
  RegisterQueryPasswordForm(nullptr);
}

} // namespace zendrel
