/*
 * Builds a form with one gallery per list type and turns the user's choice into a change of the
 * selected paragraphs. The constructor creates the widgets, InitializeForm fills them once a
 * controller exists, and from then on FActiveTab is the index into the parallel arrays of lists
 * and galleries. How a list gets applied is decided by TdxNumberingListFormHelper, which reads the
 * tab, the selection and the radio buttons back through IdxRichEditNumberingListForm. Customize
 * hides the gallery while a second form edits a copy, and exec loops so that a cancelled edit
 * brings the gallery back.
 */
#include "dialogs/numbering/NumberingListDialog.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/numbering/CustomizeListDialogs.h"
#include "dialogs/numbering/NumberingDialogs.h"
#include "dialogs/numbering/NumberingListBoxHelper.h"
#include "dialogs/numbering/NumberingListControllers.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/RichEditControl.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/Construct.h"

namespace zendrel {

namespace {

// Indexed by tab: the order must match BulletedTab, NumberedTab and OutlineNumberedTab, as must
// the two name arrays below and the captions in ApplyLocalization.
constexpr std::array<TdxRichEditNumberingType, 3> GTabListTypes = {
    TdxRichEditNumberingType::Bullet, TdxRichEditNumberingType::Simple,
    TdxRichEditNumberingType::MultiLevel};
constexpr const char* GTabNames[] = {"lcgBulleted", "lcgNumbered", "lcgOutlineNumbered"};
constexpr const char* GListNames[] = {"lbBulleted", "lbNumbered", "lbOutlineNumbered"};

constexpr TdxRichEditDialog GNumberingDialogs[] = {TdxRichEditDialog::NumberingList};

} // namespace

TdxRichEditNumberingListDialogForm::TdxRichEditNumberingListDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  setObjectName(QStringLiteral("TdxRichEditNumberingListDialogForm"));
  auto* layout = new QVBoxLayout(this);
  lcgTabControl = new QTabWidget(this);
  lcgTabControl->setObjectName(QStringLiteral("lcgTabControl"));
  layout->addWidget(lcgTabControl);
  for (size_t i = 0; i < FLists.size(); ++i) {
    auto* page = new QWidget();
    page->setObjectName(QString::fromLatin1(GTabNames[i]));
    auto* pageLayout = new QVBoxLayout(page);
    FLists[i] = new QListWidget(page);
    FLists[i]->setObjectName(QString::fromLatin1(GListNames[i]));
    FLists[i]->setFixedSize(480, 220);
    pageLayout->addWidget(FLists[i]);
    lcgTabControl->addTab(page, QString());
    QListWidget* list = FLists[i];
    // TabChanging alters the incoming list while FActiveTab still names the old one; the
    // comparison ignores those signals, and TabChanged refreshes the button afterwards.
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
      if (list == FLists[static_cast<size_t>(FActiveTab)])
        UpdateCustomizeButton();
    });
    // Mouse events of an item view arrive at its viewport, so a filter on the list itself would
    // miss the double clicks.
    list->viewport()->installEventFilter(this);
  }
  auto* row = new QHBoxLayout();
  layout->addLayout(row);
  rbRestartNumbering = new QRadioButton(this);
  rbRestartNumbering->setObjectName(QStringLiteral("rbRestartNumbering"));
  rbContinuePreviousList = new QRadioButton(this);
  rbContinuePreviousList->setObjectName(QStringLiteral("rbContinuePreviousList"));
  row->addWidget(rbRestartNumbering);
  row->addWidget(rbContinuePreviousList);
  row->addStretch();
  auto* buttons = new QHBoxLayout();
  layout->addLayout(buttons);
  btnCustomize = new QPushButton(this);
  btnCustomize->setObjectName(QStringLiteral("btnCustomize"));
  // Without this, a focused Customize button would become the dialog's default and take the Enter
  // key from OK.
  btnCustomize->setAutoDefault(false);
  buttons->addWidget(btnCustomize);
  buttons->addStretch();
  AddOkCancelButtons(buttons);
  // OK decides by the selection rather than by the checks.
  disconnect(OkButton(), &QPushButton::clicked, this, nullptr);
  connect(OkButton(), &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(btnCustomize, &QPushButton::clicked, this, [this] { btnCustomizeClick(); });
  // The handler stays inert until InitializeForm sets FTabEventsAttached, because TabChanged needs
  // the form helper, which does not exist before then. TabChanging must run while FActiveTab still
  // holds the old tab, TabChanged once it holds the new one.
  connect(lcgTabControl, &QTabWidget::currentChanged, this, [this](int ATab) {
    if (!FTabEventsAttached)
      return;
    TabChanging(FActiveTab, ATab);
    FActiveTab = ATab;
    TabChanged();
  });
}

// Defined here because the header only forward-declares types held by unique_ptr members, and
// deleting them needs the complete types.
TdxRichEditNumberingListDialogForm::~TdxRichEditNumberingListDialogForm() = default;

std::unique_ptr<TdxFormController>
TdxRichEditNumberingListDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  // The cast is unchecked: the form must be initialized with
  // TdxNumberingListFormControllerParameters.
  return std::make_unique<TdxNumberingListFormController>(
      static_cast<TdxNumberingListFormControllerParameters*>(AParameters));
}

TdxNumberingListFormController* TdxRichEditNumberingListDialogForm::Controller() const {
  return static_cast<TdxNumberingListFormController*>(TdxRichEditDialogFormBase::Controller());
}

void TdxRichEditNumberingListDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditNumberingListDialogForm);
  const ResourceString* tabs[] = {&sdxRichEditNumberingListDialogBulleted,
                                  &sdxRichEditNumberingListDialogNumbered,
                                  &sdxRichEditNumberingListDialogOutlineNumbered};
  for (int i = 0; i < lcgTabControl->count(); ++i)
    lcgTabControl->setTabText(i, ToQString(GetResString(*tabs[i])));
  SetCaption(rbRestartNumbering, sdxRichEditNumberingListDialogRestartNumbering);
  SetCaption(rbContinuePreviousList, sdxRichEditNumberingListDialogContinuePreviousList);
  SetCaption(btnCustomize, sdxRichEditNumberingListDialogButtonCustomize);
}

void TdxRichEditNumberingListDialogForm::InitializeForm() {
  // The helper fetches the controller from this form in its own constructor, so it cannot be
  // created before the controller is.
  FNumberingListFormHelper = std::make_unique<TdxNumberingListFormHelper>(this);
  TdxNumberingListFormController* controller = Controller();
  // Without a document model there are no capabilities to consult, and all three tabs stay
  // enabled.
  std::array<bool, 3> allowed = {true, true, true};
  if (TdxDocumentModel* model = controller->DocumentModel()) {
    TdxNumberingOptions* numbering = model->DocumentCapabilities()->Numbering();
    allowed = {numbering->BulletedAllowed(), numbering->SimpleAllowed(),
               numbering->MultiLevelAllowed()};
  }
  for (size_t i = 0; i < FLists.size(); ++i) {
    lcgTabControl->setTabEnabled(static_cast<int>(i), allowed[i]);
    FGalleries[i] = std::make_unique<TdxNumberingListBoxHelper>(Control(), controller);
    FGalleries[i]->InitializeControl(FLists[i], GTabListTypes[i], controller->LevelIndex());
  }
  TdxAbstractNumberingList* current = controller->GetSelectedAbstractNumberingList();
  int tab = BulletedTab;
  if (current && current != controller->NoneList()) {
    const TdxRichEditNumberingType type = TdxNumberingListHelper::GetListType(current);
    tab = type == TdxRichEditNumberingType::Simple       ? NumberedTab
          : type == TdxRichEditNumberingType::MultiLevel ? OutlineNumberedTab
                                                         : BulletedTab;
  }
  // When the tab of the current list is disabled, its list is not preselected and another tab is
  // opened. For a Simple list with both numbered and bulleted lists disallowed, tab is 1, first is
  // 0 and second is 2, so the outline tab opens.
  if (!allowed[static_cast<size_t>(tab)]) {
    current = nullptr;
    const int first = tab == BulletedTab ? NumberedTab : BulletedTab;
    const int second = tab == NumberedTab || tab == BulletedTab ? OutlineNumberedTab : NumberedTab;
    tab = allowed[static_cast<size_t>(first)] ? first : second;
  }
  lcgTabControl->setCurrentIndex(tab);
  FActiveTab = tab;
  // Called directly because the currentChanged handler is still inert here; FActiveTab has to be
  // set first, since TabChanged reads it.
  TabChanged();
  FTabEventsAttached = true;
  ActiveGallery()->SetSelectedAbstractList(current);
  UpdateCustomizeButton();
  // Restart is preselected when the nearest earlier list paragraph belongs to another list. With
  // no such paragraph the index is -1, the answer is false, and Continue is checked.
  const bool restart = FNumberingListFormHelper->IsParagraphInDifferentListFromCurrent(
      FNumberingListFormHelper->GetIndexOfParagraphInListBeforeCurrent());
  rbRestartNumbering->setChecked(restart);
  rbContinuePreviousList->setChecked(!restart);
}

int TdxRichEditNumberingListDialogForm::ActiveTab() const {
  return FActiveTab;
}

TdxNumberingListBoxHelper* TdxRichEditNumberingListDialogForm::Gallery(int ATab) const {
  return FGalleries[static_cast<size_t>(ATab)].get();
}

TdxNumberingListBoxHelper* TdxRichEditNumberingListDialogForm::ActiveGallery() const {
  return Gallery(FActiveTab);
}

TdxAbstractNumberingList* TdxRichEditNumberingListDialogForm::ActiveGallerySelectedList() const {
  return ActiveGallery() ? ActiveGallery()->SelectedAbstractList() : nullptr;
}

bool TdxRichEditNumberingListDialogForm::ContinuePreviousList() const {
  return rbContinuePreviousList->isChecked();
}

bool TdxRichEditNumberingListDialogForm::RestartNumbering() const {
  return rbRestartNumbering->isChecked();
}

// Both radio buttons share a parent and are auto-exclusive: checking one unchecks the other, but
// passing false to the checked one has no effect. To switch, set the other button to true.
void TdxRichEditNumberingListDialogForm::SetContinuePreviousList(bool AValue) {
  rbContinuePreviousList->setChecked(AValue);
}

void TdxRichEditNumberingListDialogForm::SetRestartNumbering(bool AValue) {
  rbRestartNumbering->setChecked(AValue);
}

void TdxRichEditNumberingListDialogForm::TabChanging(int AOldTab, int ANewTab) {
  QListWidget* oldList = FLists[static_cast<size_t>(AOldTab)];
  QListWidget* newList = FLists[static_cast<size_t>(ANewTab)];
  // The current row can outlive the selection, so an empty selection is tested first and then
  // carries nothing over to the new tab.
  const int selected = oldList->selectedItems().isEmpty() ? -1 : oldList->currentRow();
  newList->clearSelection();
  // The same position is kept across tabs, clamped to the shorter gallery: row 7 moving to a list
  // of 5 items selects row 4.
  if (selected >= 0)
    newList->setCurrentRow(std::min(selected, newList->count() - 1));
}

void TdxRichEditNumberingListDialogForm::TabChanged() {
  const bool numbered = FActiveTab != BulletedTab;
  // Restart and Continue make sense only if the selection does not mix lists and some list
  // paragraph precedes it; the index is also -1 when no selected paragraph is in a list.
  const bool enabled =
      numbered && !FNumberingListFormHelper->DoSelectedParagraphsHaveDifferentNumberingLists() &&
      FNumberingListFormHelper->GetIndexOfParagraphInListBeforeCurrent() >= 0;
  rbRestartNumbering->setEnabled(enabled);
  rbContinuePreviousList->setEnabled(enabled);
  UpdateCustomizeButton();
}

void TdxRichEditNumberingListDialogForm::UpdateCustomizeButton() {
  QListWidget* list = FLists[static_cast<size_t>(FActiveTab)];
  // Row 0 does not enable Customize, even when it is selected.
  btnCustomize->setEnabled(!list->selectedItems().isEmpty() && list->currentRow() > 0);
}

bool TdxRichEditNumberingListDialogForm::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AEvent->type() == QEvent::MouseButtonDblClick) {
    QListWidget* list = FLists[static_cast<size_t>(FActiveTab)];
    // Double clicks on the active viewport are consumed even when they miss an item, so the list
    // does not handle them as well. The position is in viewport coordinates, which itemAt expects.
    if (AWatched == list->viewport()) {
      GalleryDoubleClicked(list, static_cast<QMouseEvent*>(AEvent)->position().toPoint());
      return true;
    }
  }
  return TdxRichEditDialogFormBase::eventFilter(AWatched, AEvent);
}

void TdxRichEditNumberingListDialogForm::GalleryDoubleClicked(QListWidget* AList,
                                                              const QPoint& APosition) {
  QListWidgetItem* item = AList->itemAt(APosition);
  if (!item)
    return;
  // The item must be current before applying, because the helper asks the active gallery for its
  // selected list.
  AList->setCurrentItem(item);
  FNumberingListFormHelper->ApplyChangesWithoutCustomization();
  accept();
}

void TdxRichEditNumberingListDialogForm::btnOkClick() {
  if (!ActiveGallerySelectedList()) {
    reject();
    return;
  }
  FNumberingListFormHelper->ApplyChangesWithoutCustomization();
  accept();
}

int TdxRichEditNumberingListDialogForm::exec() {
  // The previous value is restored at the end so that a nested call leaves the outer loop's flag
  // intact.
  const bool inModalLoop = FInModalLoop;
  FInModalLoop = true;
  int result;
  do {
    // Cleared before every run; only a cancelled Customize during that run sets it again and
    // repeats the loop.
    FShowAgain = false;
    result = TdxRichEditDialogFormBase::exec();
  } while (FShowAgain);
  FInModalLoop = inModalLoop;
  return result;
}

void TdxRichEditNumberingListDialogForm::ShowAgain() {
  if (FInModalLoop)
    FShowAgain = true;
  else
    show();
}

bool TdxRichEditNumberingListDialogForm::ShowCustomizeForm(TdxRichEditDialogFormBase& AForm) {
  // Remembered before hiding, so that a form which was not on screen is not shown by a cancelled
  // Customize.
  const bool visible = isVisible();
  hide();
  const bool confirmed = AForm.ShowModal() == mrOk;
  if (!confirmed && visible)
    ShowAgain();
  return confirmed;
}

std::unique_ptr<TdxRichEditDialogFormBase>
TdxRichEditNumberingListDialogForm::CreateCustomizeForm(TdxListLevelCollection* ALevels,
                                                        int32_t AStartNumber, bool AOutline) {
  std::unique_ptr<TdxRichEditCustomSimpleNumberingListForm> form;
  if (AOutline)
    form = std::make_unique<TdxRichEditMultiLevelNumberingListDialogForm>(this);
  else
    form = std::make_unique<TdxRichEditSimpleNumberingListDialogForm>(this);
  // The returned form receives a raw pointer to these parameters and outlives this call, so the
  // dialog owns them. The next call replaces them, so an earlier form must be finished by then.
  FCustomizeParameters = std::make_unique<TdxSimpleNumberingListFormControllerParameters>(
      Control(), ALevels, Controller()->LevelIndex(), AStartNumber);
  form->Initialize(FCustomizeParameters.get());
  return form;
}

void TdxRichEditNumberingListDialogForm::btnCustomizeClick() {
  TdxAbstractNumberingList* selected = ActiveGallerySelectedList();
  if (!selected)
    return;
  // The edited copy gets a model of its own, held as a member; each Customize replaces the
  // previous model, so pointers from an earlier round must not be kept.
  FCustomNumberingDocumentModel = Construct<TdxDocumentModel>();
  TdxAbstractNumberingList* copy = TdxNumberingListFormController::CreateAbstractNumberingListCopy(
      FCustomNumberingDocumentModel.get(), selected);
  // A fresh id keeps the copy distinct from the gallery list it was made from.
  copy->SetId(copy->GenerateNewId());
  if (IsBulletedTabActive()) {
    // Declared before the form, which holds their address, so that they are destroyed after it.
    TdxBaseNumberingListFormControllerParameters parameters(Control(), copy->Levels(),
                                                            Controller()->LevelIndex());
    TdxRichEditBulletedListDialogForm form(this);
    form.Initialize(&parameters);
    if (ShowCustomizeForm(form)) {
      FNumberingListFormHelper->ApplyChanges(copy);
      accept();
    }
    return;
  }
  // ShowNumberingListFormCore runs the form and applies the result itself, so hiding and showing
  // again are repeated here instead of going through ShowCustomizeForm.
  const bool visible = isVisible();
  hide();
  if (FNumberingListFormHelper->ShowNumberingListFormCore(copy, copy->Levels(),
                                                          IsOutlineNumberedTabActive()))
    accept();
  else if (visible)
    ShowAgain();
}

// ---- Registration -------------------------------------------------------------

std::span<const TdxRichEditDialog> NumberingDialogs() {
  // The span views a constant array with static lifetime, so callers may keep it.
  return GNumberingDialogs;
}

void RegisterNumberingDialogForms() {
  RegisterDialogForm(TdxRichEditDialog::NumberingList, [](QWidget* AOwner) {
    return std::make_unique<TdxRichEditNumberingListDialogForm>(AOwner);
  });
}

} // namespace zendrel
