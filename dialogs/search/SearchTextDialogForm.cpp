/*
 * Drives a modeless find and replace form whose two pages edit one search controller. Typed text,
 * direction and options go into the controller as they change, and a page that comes to the front
 * is filled from it again, so the controller carries the state across pages. Find Next and Replace
 * Next record the typed text in the program-wide histories, run the controller, then shift the
 * form off the selected match. InitializeForm empties the edits, so UpdateFormCore has to follow
 * it to supply the starting texts; captions stay blank until ApplyLocalization.
 */
#include "dialogs/search/SearchTextDialogForm.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <array>

#include "dialogs/framework/DialogStrings.h"
#include "dialogs/search/FindReplaceHelpers.h"
#include "engine/control/InnerControl.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Selection.h"
#include "platform/core/CoreExceptions.h"
#include "widgets/RichEditControlBase.h"

namespace zendrel {

namespace {

// Stands for "no position stored". It is the lowest int, spelled as a subtraction because the
// literal 2147483648 does not fit an int.
constexpr int NoLocation = -2147483647 - 1;

QString Q(const String& AText) {
  return QString::fromStdU16String(AText);
}

String S(const QString& AText) {
  return AText.toStdU16String();
}

// NoInsert keeps Enter from adding the typed text to the drop-down list; the list is filled by
// InitializeForm and MoveToTop, which keep it in step with the history.
QComboBox* NewHistoryEdit(QWidget* AParent, const char* AName) {
  auto* edit = new QComboBox(AParent);
  edit->setObjectName(QString::fromLatin1(AName));
  edit->setEditable(true);
  edit->setInsertPolicy(QComboBox::NoInsert);
  edit->setMinimumContentsLength(28);
  return edit;
}

QToolButton* NewMenuButton(QWidget* AParent, const char* AName) {
  auto* button = new QToolButton(AParent);
  button->setObjectName(QString::fromLatin1(AName));
  button->setText(QStringLiteral(">"));
  return button;
}

// The action holds the option's state and the box mirrors it. A click that checks one page's box
// triggers the action, whose toggled signal then checks the box on the other page too.
QCheckBox* NewOptionBox(QWidget* AParent, const char* AName, QAction* AAction) {
  auto* box = new QCheckBox(AParent);
  box->setObjectName(QString::fromLatin1(AName));
  // Both pages' boxes show and change the one action.
  QObject::connect(box, &QCheckBox::clicked, AAction, [AAction](bool AChecked) {
    // Triggering flips a checkable action, so it may run only when box and action differ. The way
    // back uses setChecked, which emits no clicked signal, so the two connections cannot loop.
    if (AAction->isChecked() != AChecked)
      AAction->trigger();
  });
  QObject::connect(AAction, &QAction::toggled, box, &QCheckBox::setChecked);
  // The box is created without text; it takes its caption when ApplyLocalization sets the action's
  // text and the action reports a change.
  QObject::connect(AAction, &QAction::changed, box,
                   [box, AAction] { box->setText(AAction->text()); });
  return box;
}

// A row of a page: a history edit and, to its right, the menu button of
// regular-expression parts for it.
void AddPatternRow(QFormLayout* AForm, QWidget* APage, const char* AEditName, QComboBox*& AEdit,
                   const char* AButtonName, QToolButton*& AButton) {
  AEdit = NewHistoryEdit(APage, AEditName);
  AButton = NewMenuButton(APage, AButtonName);
  auto* row = new QHBoxLayout;
  // The edit must stay the first item of the row: ApplyLocalization takes item 0 as the target of
  // the label's access key.
  row->addWidget(AEdit, 1);
  row->addWidget(AButton);
  AForm->addRow(QString(), row);
}

// The button follows its action for caption and enabled state, so code elsewhere sets these on the
// action. The copy happens on a change signal, not at creation.
QPushButton* NewActionButton(QWidget* AParent, const char* AName, QAction* AAction) {
  auto* button = new QPushButton(AParent);
  button->setObjectName(QString::fromLatin1(AName));
  QObject::connect(button, &QPushButton::clicked, AAction, &QAction::trigger);
  QObject::connect(AAction, &QAction::changed, button, [button, AAction] {
    button->setText(AAction->text());
    button->setEnabled(AAction->isEnabled());
  });
  return button;
}

QAction* NewAction(QObject* AParent, const char* AName, bool ACheckable) {
  auto* action = new QAction(AParent);
  action->setObjectName(QString::fromLatin1(AName));
  action->setCheckable(ACheckable);
  return action;
}

bool SameText(const QString& A, const QString& B) {
  return A.compare(B, Qt::CaseInsensitive) == 0;
}

// Ignores case, so "Word" counts as present when the list holds "word". A linear scan; an empty
// list gives false.
bool ContainsText(const std::vector<String>& AList, const QString& AText) {
  for (const String& item : AList)
    if (SameText(Q(item), AText))
      return true;
  return false;
}

} // namespace

// Built on the first call and kept until the program ends, so a form opened later still finds the
// entries. Callers get a reference and change the list in place.
std::vector<String>& TdxRichEditSearchTextDialogForm::SearchHistory() {
  static std::vector<String> history;
  return history;
}

std::vector<String>& TdxRichEditSearchTextDialogForm::ReplaceHistory() {
  static std::vector<String> history;
  return history;
}

TPoint& TdxRichEditSearchTextDialogForm::RememberedLocation() {
  static TPoint location{NoLocation, NoLocation};
  return location;
}

// One coordinate other than the marker is enough to count as a stored position; the initial and
// the reset state have the marker in both.
bool TdxRichEditSearchTextDialogForm::HasRememberedLocation() {
  return RememberedLocation().X != NoLocation || RememberedLocation().Y != NoLocation;
}

void TdxRichEditSearchTextDialogForm::ResetProgramState() {
  SearchHistory().clear();
  ReplaceHistory().clear();
  RememberedLocation() = TPoint{NoLocation, NoLocation};
}

TdxRichEditSearchTextDialogForm::TdxRichEditSearchTextDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  setModal(false);
  // The actions come before the widgets, because the option boxes and the action buttons connect
  // to them while they are being built.
  aMatchCase = NewAction(this, "aMatchCase", true);
  aFindWholeWord = NewAction(this, "aFindWholeWord", true);
  aRegex = NewAction(this, "aRegex", true);
  aReplaceNext = NewAction(this, "aReplaceNext", false);
  aReplaceAll = NewAction(this, "aReplaceAll", false);
  aFindNext = NewAction(this, "aFindNext", false);

  auto* layout = new QVBoxLayout(this);
  lcgTabControl = new QTabWidget(this);
  lcgTabControl->setObjectName(QStringLiteral("lcgTabControl"));
  layout->addWidget(lcgTabControl);

  // Under a page's patterns: the direction and the three options, whose
  // boxes on both pages show and change the same actions.
  auto addOptionRows = [this](QFormLayout* AForm, QWidget* APage,
                              const std::array<const char*, 4>& ANames, QComboBox*& ADirection,
                              const std::array<QCheckBox**, 3>& AOptions) {
    ADirection = new QComboBox(APage);
    ADirection->setObjectName(QString::fromLatin1(ANames[0]));
    AForm->addRow(QString(), ADirection);
    // The order here has to match the names after the first one and the box pointers that both
    // calls pass; a swap would tie a box to another option's action.
    const std::array<QAction*, 3> actions = {aMatchCase, aFindWholeWord, aRegex};
    for (size_t i = 0; i < actions.size(); ++i) {
      *AOptions[i] = NewOptionBox(APage, ANames[i + 1], actions[i]);
      AForm->addRow(*AOptions[i]);
    }
  };

  lcgFind = new QWidget(lcgTabControl);
  lcgFind->setObjectName(QStringLiteral("lcgFind"));
  auto* find = new QFormLayout(lcgFind);
  AddPatternRow(find, lcgFind, "edFndSearchString", edFndSearchString, "btnFndSearchRegex",
                btnFndSearchRegex);
  addOptionRows(find, lcgFind,
                {"cmbFndFindDirection", "cbFndMatchCase", "cbFndFindWholeWord", "chbFndRegex"},
                cmbFndFindDirection, {&cbFndMatchCase, &cbFndFindWholeWord, &chbFndRegex});
  lcgTabControl->addTab(lcgFind, QString());

  lcgReplace = new QWidget(lcgTabControl);
  lcgReplace->setObjectName(QStringLiteral("lcgReplace"));
  auto* replace = new QFormLayout(lcgReplace);
  AddPatternRow(replace, lcgReplace, "edRplSearchString", edRplSearchString, "btnRplSearchRegex",
                btnRplSearchRegex);
  AddPatternRow(replace, lcgReplace, "edRplReplaceString", edRplReplaceString, "btnRplReplaceRegex",
                btnRplReplaceRegex);
  addOptionRows(replace, lcgReplace,
                {"cmbRplFindDirection", "cbRplMatchCase", "cbRplFindWholeWord", "cbRplRegex"},
                cmbRplFindDirection, {&cbRplMatchCase, &cbRplFindWholeWord, &cbRplRegex});
  lcgTabControl->addTab(lcgReplace, QString());

  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  buttons->addStretch(1);
  btnReplaceNext = NewActionButton(this, "btnReplaceNext", aReplaceNext);
  btnReplaceAll = NewActionButton(this, "btnReplaceAll", aReplaceAll);
  btnFindNext = NewActionButton(this, "btnFindNext", aFindNext);
  // Enter in one of the edits runs Find Next.
  btnFindNext->setDefault(true);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  for (QPushButton* button : {btnReplaceNext, btnReplaceAll, btnFindNext, btnCancel})
    buttons->addWidget(button);

  pmSearchRegex = new QMenu(this);
  pmSearchRegex->setObjectName(QStringLiteral("pmSearchRegex"));
  pmReplaceRegex = new QMenu(this);
  pmReplaceRegex->setObjectName(QStringLiteral("pmReplaceRegex"));

  // The handlers; loading the form's values runs them too, which copies
  // the texts into the controller.
  for (QComboBox* edit : {edFndSearchString, edRplSearchString})
    connect(edit, &QComboBox::editTextChanged, this, [this, edit] { SearchStringChanged(edit); });
  // Unlike the search edits, this handler does not compare with the controller's text, so filling
  // the edit from code also marks the replacement as changed. RecordReplaceString then keeps
  // duplicates out of the history.
  connect(edRplReplaceString, &QComboBox::editTextChanged, this, [this] {
    if (!SearchController())
      return;
    SearchController()->SetReplaceString(S(edRplReplaceString->currentText()));
    FIsReplaceStringChange = true;
  });
  for (QComboBox* list : {cmbFndFindDirection, cmbRplFindDirection})
    connect(list, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
      // The list index is cast straight to the direction, so the item order in ApplyLocalization
      // has to follow the enumerators. An index of -1 means that nothing is selected and is
      // skipped.
      if (SearchController() && AIndex >= 0)
        SearchController()->SetDirection(static_cast<TdxTextSearchDirection>(AIndex));
    });
  connect(aMatchCase, &QAction::toggled, this, [this](bool AChecked) {
    if (SearchController())
      SearchController()->SetCaseSensitive(AChecked);
  });
  connect(aFindWholeWord, &QAction::toggled, this, [this](bool AChecked) {
    if (SearchController())
      SearchController()->SetFindWholeWord(AChecked);
  });
  connect(aRegex, &QAction::toggled, this, [this](bool AChecked) {
    if (SearchController())
      SearchController()->SetRegularExpression(AChecked);
    UpdateRegexButtons();
  });
  connect(aFindNext, &QAction::triggered, this, [this] { FindNext(); });
  connect(aReplaceNext, &QAction::triggered, this, [this] { ReplaceNext(); });
  connect(aReplaceAll, &QAction::triggered, this, [this] { ReplaceAllMatches(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
  connect(lcgTabControl, &QTabWidget::currentChanged, this,
          [this](int AIndex) { TabChanged(AIndex); });
  connect(btnFndSearchRegex, &QToolButton::clicked, this,
          [this] { PopupSearchMenu(edFndSearchString, btnFndSearchRegex); });
  connect(btnRplSearchRegex, &QToolButton::clicked, this,
          [this] { PopupSearchMenu(edRplSearchString, btnRplSearchRegex); });
  connect(btnRplReplaceRegex, &QToolButton::clicked, this, [this] { PopupReplaceMenu(); });
  // The first addTab made page 0 current before the handler was connected, so it is called by hand
  // here to hide the two replace buttons.
  TabChanged(0);
}

// Defined here and not in the header, where TdxInsertRegexItemCommand is only declared: the
// vectors of unique_ptr need the complete type to delete their items.
TdxRichEditSearchTextDialogForm::~TdxRichEditSearchTextDialogForm() = default;

// The static cast holds because CreateController makes just this type. The result can be null,
// which is why handlers that may run before a controller exists test it.
TdxFindAndReplaceFormController* TdxRichEditSearchTextDialogForm::SearchController() const {
  return static_cast<TdxFindAndReplaceFormController*>(TdxRichEditDialogFormBase::Controller());
}

// A null argument fails the dynamic cast as well and ends in the same exception.
std::unique_ptr<TdxFormController> TdxRichEditSearchTextDialogForm::CreateController(
    TdxFormControllerParameters* AControllerParameters) {
  auto* parameters = dynamic_cast<TdxSearchFormControllerParameters*>(AControllerParameters);
  if (!parameters)
    throw EInvalidCast(u"Invalid class typecast");
  return std::make_unique<TdxFindAndReplaceFormController>(parameters);
}

// Tab 1 is Replace because the constructor adds it second; another index, -1 included, counts as
// Find. SetActivePage relies on the same order.
TdxSearchFormActivePage TdxRichEditSearchTextDialogForm::ActivePage() const {
  return lcgTabControl->currentIndex() == 1 ? TdxSearchFormActivePage::Replace
                                            : TdxSearchFormActivePage::Find;
}

void TdxRichEditSearchTextDialogForm::SetActivePage(TdxSearchFormActivePage AValue) {
  lcgTabControl->setCurrentIndex(AValue == TdxSearchFormActivePage::Replace ? 1 : 0);
}

void TdxRichEditSearchTextDialogForm::ApplyLocalization() {
  SetFormCaption(sdxRichEditSearchTextDialogForm);
  // Setting an action's text is enough: its change signal passes the caption on to the option
  // boxes on both pages or to the action's button.
  auto caption = [](QAction* AAction, const ResourceString& AId) {
    AAction->setText(Q(GetResString(AId)));
  };
  caption(aReplaceNext, sdxRichEditSearchTextDialogButtonReplaceNext);
  caption(aReplaceAll, sdxRichEditSearchTextDialogButtonReplaceAll);
  caption(aFindNext, sdxRichEditSearchTextDialogButtonFindNext);
  caption(aMatchCase, sdxRichEditSearchTextDialogMatchCase);
  caption(aFindWholeWord, sdxRichEditSearchTextDialogFindWholeWord);
  caption(aRegex, sdxRichEditSearchTextDialogRegex);
  SetCaption(btnCancel, sdxRichEditDialogButtonCancel);
  lcgTabControl->setTabText(0, Q(GetResString(sdxRichEditSearchTextDialogFind)));
  lcgTabControl->setTabText(1, Q(GetResString(sdxRichEditSearchTextDialogReplace)));
  // A label's access key moves to the field of its row; a label without a
  // buddy shows its "&" instead.
  auto label = [](QWidget* APage, int ARow, const ResourceString& AId) {
    auto* form = static_cast<QFormLayout*>(APage->layout());
    QLabel* text = nullptr;
    // addRow with an empty caption creates no label, so the first run makes one here. A later run
    // finds that label and just replaces its text.
    if (auto* item = form->itemAt(ARow, QFormLayout::LabelRole))
      text = static_cast<QLabel*>(item->widget());
    else {
      text = new QLabel(APage);
      form->setWidget(ARow, QFormLayout::LabelRole, text);
    }
    text->setText(Q(GetResString(AId)));
    if (QLayoutItem* field = form->itemAt(ARow, QFormLayout::FieldRole)) {
      QWidget* buddy = field->widget();
      // A pattern row holds a nested layout instead of a widget, so its first item, the history
      // edit, becomes the buddy. A direction row holds the list directly.
      if (!buddy && field->layout() && field->layout()->count())
        buddy = field->layout()->itemAt(0)->widget();
      text->setBuddy(buddy);
    }
  };
  label(lcgFind, 0, sdxRichEditSearchTextDialogSearchString);
  label(lcgFind, 1, sdxRichEditSearchTextDialogDirection);
  label(lcgReplace, 0, sdxRichEditSearchTextDialogSearchString);
  label(lcgReplace, 1, sdxRichEditSearchTextDialogRplReplaceString);
  label(lcgReplace, 2, sdxRichEditSearchTextDialogDirection);
  // Clearing and refilling moves the current index, which would send directions to the controller,
  // so signals are blocked. The lists end on the first item; LoadActivePage passes the index on
  // later.
  for (QComboBox* list : {cmbFndFindDirection, cmbRplFindDirection}) {
    list->blockSignals(true);
    list->clear();
    for (const ResourceString* id :
         {&sdxRichEditSearchTextDialogDirectionAll, &sdxRichEditSearchTextDialogDirectionDown,
          &sdxRichEditSearchTextDialogDirectionUp})
      list->addItem(Q(GetResString(*id)));
    list->setCurrentIndex(0);
    list->blockSignals(false);
  }
}

// Search items come with a null editor, which PopupSearchMenu sets before the menu opens; replace
// items have their one edit from the start.
void TdxRichEditSearchTextDialogForm::AddRegexItem(QMenu* AMenu, const String& ACaption,
                                                   const String& AInsert, bool AShow,
                                                   QComboBox* AEditor) {
  auto command =
      std::make_unique<TdxInsertRegexItemCommand>(Control(), AEditor, ACaption, AInsert, AShow);
  QAction* item = AMenu->addAction(Q(command->MenuCaption()));
  // The form's vector owns the command and the handler keeps a plain pointer. Growth of the vector
  // moves the unique_ptr, not the command, so the pointer holds until the vector is cleared or
  // destroyed.
  TdxInsertRegexItemCommand* raw = command.get();
  connect(item, &QAction::triggered, this, [raw] { raw->Execute(); });
  (AMenu == pmSearchRegex ? FSearchItems : FReplaceItems).push_back(std::move(command));
}

void TdxRichEditSearchTextDialogForm::InitializeForm() {
  if (FKeepLocation && HasRememberedLocation())
    move(RememberedLocation().X, RememberedLocation().Y);
  struct TItem {
    const ResourceString* Caption;
    const char16_t* Insert;
  };
  // Null captions are separators.
  const TItem searchItems[] = {
      {&sdxRichEditSearchTextDialogAnySingleCharacter, u"."},
      {&sdxRichEditSearchTextDialogZeroOrMore, u"*"},
      {&sdxRichEditSearchTextDialogOneOrMore, u"+"},
      {&sdxRichEditSearchTextDialogBeginningOfLine, u"^"},
      {nullptr, nullptr},
      {&sdxRichEditSearchTextDialogEndOfLine, u"$"},
      {&sdxRichEditSearchTextDialogBeginningOfWord, u"\\b"},
      {&sdxRichEditSearchTextDialogAnyOneCharacterInTheSet, u"[ ]"},
      {nullptr, nullptr},
      {&sdxRichEditSearchTextDialogAnyOneCharacterNotInTheSet, u"[^]"},
      {&sdxRichEditSearchTextDialogOr, u"|"},
      {&sdxRichEditSearchTextDialogEscapeSpecialCharacter, u"\\"},
      {&sdxRichEditSearchTextDialogTagExpression, u"( )"},
      {&sdxRichEditSearchTextDialogWordCharacter, u"\\w"},
      {nullptr, nullptr},
      {&sdxRichEditSearchTextDialogSpaceOrTab, u"\\s"},
      {&sdxRichEditSearchTextDialogInteger, u"\\d"},
  };
  for (const TItem& item : searchItems) {
    if (!item.Caption)
      pmSearchRegex->addSeparator();
    else
      AddRegexItem(pmSearchRegex, GetResString(*item.Caption), item.Insert, true, nullptr);
  }
  // For n = 1 the caption ends in "1" and the inserted text is "$1"; the last item inserts "$9".
  for (int n = 1; n <= 9; ++n)
    AddRegexItem(
        pmReplaceRegex,
        SafeFormat(u"%s %d", {GetResString(sdxRichEditSearchTextDialogTaggedExpression), n}),
        SafeFormat(u"$%d", {n}), false, edRplReplaceString);
  // The history is oldest first and the list newest first: a, b, c becomes c, b, a. The first
  // addItem also puts its text into the edit, so that is emptied afterwards; blocked signals keep
  // all this from the controller.
  auto populate = [](QComboBox* AEdit, const std::vector<String>& AHistory) {
    AEdit->blockSignals(true);
    AEdit->clear();
    for (auto it = AHistory.crbegin(); it != AHistory.crend(); ++it)
      AEdit->addItem(Q(*it));
    AEdit->setEditText(QString());
    AEdit->blockSignals(false);
  };
  populate(edFndSearchString, SearchHistory());
  populate(edRplSearchString, SearchHistory());
  populate(edRplReplaceString, ReplaceHistory());
}

// The first edit whose text changes passes it to the controller through SearchStringChanged; the
// second then finds the same text there and does nothing more.
void TdxRichEditSearchTextDialogForm::SetSearchEditsText(const QString& AText) {
  edFndSearchString->setEditText(AText);
  edRplSearchString->setEditText(AText);
}

// Needs a controller, as it is used without a test. A text set here counts as a change, so a
// pattern taken from the selection enters the history at the first Find Next though nobody typed
// it.
void TdxRichEditSearchTextDialogForm::UpdateFormCore() {
  TdxFindAndReplaceFormController* controller = SearchController();
  String selected;
  if (controller->TryGetSearchStringFromSelection(selected)) {
    SetSearchEditsText(Q(selected));
  } else {
    SetSearchEditsText(SearchHistory().empty() ? QString() : Q(SearchHistory().back()));
    IdxInnerControl* inner = Control() ? Control()->InnerControl() : nullptr;
    TdxDocumentModel* model = inner ? inner->DocumentModel() : nullptr;
    // There is a selection, but it gave no search string. Both lists go to index 1, Down, and
    // their handlers send that to the controller.
    if (model && model->Selection()->Length() != 0) {
      cmbFndFindDirection->setCurrentIndex(1);
      cmbRplFindDirection->setCurrentIndex(1);
    }
  }
  edRplReplaceString->setEditText(ReplaceHistory().empty() ? QString()
                                                           : Q(ReplaceHistory().back()));
  // Called even if no text changed: with empty edits and an empty history no change signal fires,
  // and the actions would stay enabled without a pattern.
  UpdateButtons();
}

// An empty pattern disables all three actions, so neither a search nor a replacement starts from
// the buttons without one. The buttons follow through the actions' change signal.
void TdxRichEditSearchTextDialogForm::UpdateButtons() {
  const bool enabled = SearchController() && !SearchController()->SearchString().empty();
  aFindNext->setEnabled(enabled);
  aReplaceNext->setEnabled(enabled);
  aReplaceAll->setEnabled(enabled);
}

void TdxRichEditSearchTextDialogForm::UpdateRegexButtons() {
  const bool on = aRegex->isChecked();
  for (QToolButton* button : {btnFndSearchRegex, btnRplSearchRegex, btnRplReplaceRegex})
    button->setEnabled(on);
}

void TdxRichEditSearchTextDialogForm::Show() {
  TdxRichEditDialogFormBase::Show();
  const bool readOnly = Control() && Control()->ReadOnly();
  lcgTabControl->setTabVisible(1, !readOnly);
  if (readOnly)
    lcgTabControl->setCurrentIndex(0);
  // Loaded explicitly, since TabChanged skips loading while the form is hidden and does not run at
  // all if the page stays the same.
  LoadActivePage();
}

// Copies the controller's state to the page in front. After typing "abc" on Find and switching to
// Replace, the other edit still has its old text and receives "abc" here.
void TdxRichEditSearchTextDialogForm::LoadActivePage() {
  TdxFindAndReplaceFormController* controller = SearchController();
  if (!controller)
    return;
  if (ActivePage() == TdxSearchFormActivePage::Replace) {
    edRplSearchString->setFocus();
    edRplSearchString->setEditText(Q(controller->SearchString()));
    edRplReplaceString->setEditText(Q(controller->ReplaceString()));
    // Direction goes the other way: each page keeps its own choice, and the page that comes to the
    // front imposes it on the controller.
    controller->SetDirection(
        static_cast<TdxTextSearchDirection>(cmbRplFindDirection->currentIndex()));
  } else {
    edFndSearchString->setFocus();
    edFndSearchString->setEditText(Q(controller->SearchString()));
    controller->SetDirection(
        static_cast<TdxTextSearchDirection>(cmbFndFindDirection->currentIndex()));
  }
  aMatchCase->setChecked(controller->CaseSensitive());
  aFindWholeWord->setChecked(controller->FindWholeWord());
  aRegex->setChecked(controller->RegularExpression());
  // setChecked emits toggled only when the state changes, so the menu buttons are updated here for
  // the case where it did not.
  UpdateRegexButtons();
}

void TdxRichEditSearchTextDialogForm::TabChanged(int AIndex) {
  const bool replace = AIndex == 1;
  btnReplaceNext->setVisible(replace);
  btnReplaceAll->setVisible(replace);
  if (isVisible())
    LoadActivePage();
}

void TdxRichEditSearchTextDialogForm::SearchStringChanged(QComboBox* AEdit) {
  TdxFindAndReplaceFormController* controller = SearchController();
  if (!controller)
    return;
  const String text = S(AEdit->currentText());
  // Compared exactly, case included. Returning on equal text keeps a mere reload of the edit from
  // being marked as a change to record.
  if (text == controller->SearchString())
    return;
  controller->SetSearchString(text);
  UpdateButtons();
  FIsSearchStringChange = true;
}

// Runs when a search starts, not on each keystroke, so half-typed patterns stay out. A pattern
// that differs from an entry only in case is not added, and the older entry keeps its place.
void TdxRichEditSearchTextDialogForm::RecordSearchString() {
  if (!FIsSearchStringChange)
    return;
  const QString text = Q(SearchController()->SearchString());
  if (!ContainsText(SearchHistory(), text))
    SearchStringAddingMRUItem(text);
  FIsSearchStringChange = false;
}

// An empty replacement is valid but not recorded, and the change mark then stays set.
void TdxRichEditSearchTextDialogForm::RecordReplaceString() {
  if (!FIsReplaceStringChange || SearchController()->ReplaceString().empty())
    return;
  const QString text = Q(SearchController()->ReplaceString());
  if (!ContainsText(ReplaceHistory(), text))
    ReplaceStringAddingMRUItem(text);
  FIsReplaceStringChange = false;
}

void TdxRichEditSearchTextDialogForm::SearchStringAddingMRUItem(const QString& AText) {
  SearchHistory().push_back(S(AText));
  MoveToTop(edFndSearchString, AText);
  MoveToTop(edRplSearchString, AText);
}

void TdxRichEditSearchTextDialogForm::ReplaceStringAddingMRUItem(const QString& AText) {
  ReplaceHistory().push_back(S(AText));
  MoveToTop(edRplReplaceString, AText);
}

// Brings AText to the top without duplicates: with a, b, c and the text c, index 2 is removed and
// c inserted at 0, giving c, a, b. An unknown text is just inserted, and one already on top is
// left alone.
void TdxRichEditSearchTextDialogForm::MoveToTop(QComboBox* AEdit, const QString& AText) {
  // The edit's own text stays as typed.
  const QString current = AEdit->currentText();
  // Removing and inserting items can alter the edit's text. With signals blocked and the text put
  // back at the end, the controller does not see this.
  AEdit->blockSignals(true);
  int index = -1;
  for (int i = 0; i < AEdit->count() && index < 0; ++i)
    if (SameText(AEdit->itemText(i), AText))
      index = i;
  if (index != 0) {
    if (index > 0)
      AEdit->removeItem(index);
    AEdit->insertItem(0, AText);
  }
  AEdit->setEditText(current);
  AEdit->blockSignals(false);
}

// The form is moved after the search, because MoveOffTheMatch reads the selection that the search
// leaves.
void TdxRichEditSearchTextDialogForm::FindNext() {
  RecordSearchString();
  SearchController()->Find();
  MoveOffTheMatch();
}

void TdxRichEditSearchTextDialogForm::ReplaceNext() {
  RecordReplaceString();
  SearchController()->Replace();
  MoveOffTheMatch();
  btnFindNext->setFocus();
}

void TdxRichEditSearchTextDialogForm::MoveOffTheMatch() {
  // Only a selected match: a search that found nothing leaves a caret.
  auto* editor = dynamic_cast<TdxRichEditControlBase*>(Control());
  if (!editor || !isVisible() || !editor->DocumentModel() ||
      editor->DocumentModel()->Selection()->Length() == 0)
    return;
  // Both rectangles are in screen coordinates. The frame geometry includes the title bar and
  // borders, and move() places the same outer frame.
  const QRect match = editor->SelectionScreenBounds();
  const QRect frame = frameGeometry();
  if (match.isEmpty() || !frame.intersects(match))
    return;
  // The screen the editor shows the match on.
  const QRect room = editor->screen()->availableGeometry();
  // A line's height between the match and the form.
  const int gap = fontMetrics().height();
  // With a screen from 0 to 1079, a match from 500 to 519 and a gap of 16, above is 484 and below
  // is 544.
  const int above = match.top() - gap - room.top();
  const int below = room.bottom() - match.bottom() - gap;
  const int height = frame.height();
  // To the side with more room; when neither holds it, as far that way as
  // the screen goes.
  int top;
  // In that example a form 300 high fits below and goes to 519 + 1 + 16 = 536. One 600 high fits
  // on neither side and goes to 1079 + 1 - 600 = 480, still covering part of the match. The 1 is
  // there because QRect::bottom() is the last row inside.
  if (std::max(above, below) >= height)
    top = above >= below ? match.top() - gap - height : match.bottom() + 1 + gap;
  else
    top = above >= below ? room.top() : room.bottom() + 1 - height;
  move(frame.left(), top);
}

void TdxRichEditSearchTextDialogForm::ReplaceAllMatches() {
  RecordReplaceString();
  SearchController()->ReplaceAll();
}

// Ignores the edit it is given and takes the one on the active page.
void TdxRichEditSearchTextDialogForm::PopupSearchMenu(QComboBox*, QToolButton* AButton) {
  if (!aRegex->isChecked())
    return;
  QComboBox* editor =
      ActivePage() == TdxSearchFormActivePage::Replace ? edRplSearchString : edFndSearchString;
  // One menu serves both pages, so its commands are pointed at the current edit each time before
  // it opens; otherwise they would insert into the edit used last.
  for (const auto& item : FSearchItems)
    item->SetEditor(editor);
  pmSearchRegex->popup(AButton->mapToGlobal(QPoint(AButton->width(), 0)));
}

void TdxRichEditSearchTextDialogForm::PopupReplaceMenu() {
  if (!aRegex->isChecked())
    return;
  pmReplaceRegex->popup(btnRplReplaceRegex->mapToGlobal(QPoint(btnRplReplaceRegex->width(), 0)));
}

// Stores the position before the base class handles the close. pos() and move() both count the
// window frame, so the form reopens in the same place without drifting.
void TdxRichEditSearchTextDialogForm::closeEvent(QCloseEvent* AEvent) {
  if (FKeepLocation)
    RememberedLocation() = TPoint{pos().x(), pos().y()};
  TdxRichEditDialogFormBase::closeEvent(AEvent);
}

// Going through close() makes closeEvent run, so the position is remembered after Esc too.
void TdxRichEditSearchTextDialogForm::reject() {
  close();
}

void RegisterSearchDialogForms() {
  // The factory makes a new form per call and hands over ownership; what outlives a form is in the
  // static histories and position.
  RegisterDialogForm(TdxRichEditDialog::Search, [](QWidget* AOwner) {
    return std::make_unique<TdxRichEditSearchTextDialogForm>(AOwner);
  });
}

void UnregisterSearchDialogForms() {
  UnregisterDialogForm(TdxRichEditDialog::Search);
}

} // namespace zendrel
