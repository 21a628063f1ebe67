/*
 * Two mail-merge forms. The merge options form loads its two pairs of radio buttons from the
 * caller's parameters, and each click writes the choice straight back into them, so its controller
 * has nothing left to apply. The merge field form has no controller: it fills its list once during
 * initialization and runs an insert command on the control for the current row. The form owns the
 * field names, while the list items carry plain pointers to them, so the names must live as long
 * as the items do.
 */
#include "dialogs/misc/MailMergeDialogForms.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "dialogs/framework/DialogStrings.h"
#include "dialogs/misc/MiscDialogsCommon.h"
#include "engine/base/EventArgs.h"
#include "engine/commands/CommandStrings.h"
// clang-format off
#include "engine/commands/FieldCommands.h"
// clang-format on
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/server/DocumentServer.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

using misc_dialogs::ModelOf;
using misc_dialogs::Q;

// ---- Merge Options ----------------------------------------------------------

namespace {

// The caller reads the choice after OK: nothing to write back.
class TMergeOptionsFormController : public TdxMergeOptionsFormController {
public:
  using TdxMergeOptionsFormController::TdxMergeOptionsFormController;
  // The click handlers of the form have stored the choice in the parameters before this is called.
  void ApplyChanges() override {}
};

} // namespace

TdxRichEditMergeOptionsDialogForm::TdxRichEditMergeOptionsDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  auto* layout = new QVBoxLayout(this);
  // Takes the member pointer by reference and creates whatever widget type it points to, a QLabel
  // for liMergeRecords, so one call creates, names and lays out the widget.
  auto add = [this, layout](auto*& AWidget, const char* AName) {
    using T = std::remove_reference_t<decltype(*AWidget)>;
    AWidget = new T(this);
    AWidget->setObjectName(QString::fromLatin1(AName));
    layout->addWidget(AWidget);
  };
  add(liMergeRecords, "liMergeRecords");
  // Qt makes radio buttons exclusive among the children of one parent. Each pair therefore gets a
  // container of its own; with a shared parent, choosing a destination would clear the choice of
  // records.
  auto* records = new QWidget(this);
  layout->addWidget(records);
  auto* recordsRow = new QHBoxLayout(records);
  rbMergeAllRecords = new QRadioButton(records);
  rbMergeAllRecords->setObjectName(QStringLiteral("rbMergeAllRecords"));
  rbMergeSelectedRecords = new QRadioButton(records);
  rbMergeSelectedRecords->setObjectName(QStringLiteral("rbMergeSelectedRecords"));
  recordsRow->addWidget(rbMergeAllRecords);
  recordsRow->addWidget(rbMergeSelectedRecords);
  add(liMergeTo, "liMergeTo");
  auto* destinations = new QWidget(this);
  layout->addWidget(destinations);
  auto* destinationRow = new QHBoxLayout(destinations);
  rbMergeToWindow = new QRadioButton(destinations);
  rbMergeToWindow->setObjectName(QStringLiteral("rbMergeToWindow"));
  rbMergeToFile = new QRadioButton(destinations);
  rbMergeToFile->setObjectName(QStringLiteral("rbMergeToFile"));
  destinationRow->addWidget(rbMergeToWindow);
  destinationRow->addWidget(rbMergeToFile);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  AddOkCancelButtons(buttons);
  // The signal is clicked, not toggled: setChecked in UpdateFormCore does not emit it, so loading
  // the form writes nothing back. Qt has already updated the checked state when the handler runs,
  // so one handler serves both buttons and asks for the state of the pair.
  for (QRadioButton* button : {rbMergeAllRecords, rbMergeSelectedRecords})
    connect(button, &QRadioButton::clicked, this, [this] {
      MergeController()->GetMergeRecordsParameters().MergeRecords =
          IsMergeSelectedRecords() ? TdxRichEditMergeRecords::Selected
                                   : TdxRichEditMergeRecords::All;
    });
  for (QRadioButton* button : {rbMergeToWindow, rbMergeToFile})
    connect(button, &QRadioButton::clicked, this, [this] {
      MergeController()->GetMergeRecordsParameters().MergeDestination =
          IsMergeToFile() ? TdxMergeDestination::File : TdxMergeDestination::NewTab;
    });
}

// The unchecked cast relies on CreateController below, which makes no other controller type.
TdxMergeOptionsFormController* TdxRichEditMergeOptionsDialogForm::MergeController() const {
  return static_cast<TdxMergeOptionsFormController*>(Controller());
}

std::unique_ptr<TdxFormController>
TdxRichEditMergeOptionsDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  // A null argument gives a null cast result too, so it ends in the same exception as parameters
  // of another class.
  auto* parameters = dynamic_cast<TdxMergeOptionsFormControllerParameters*>(AParameters);
  if (!parameters)
    throw EInvalidCast(u"Invalid class typecast");
  return std::make_unique<TMergeOptionsFormController>(parameters);
}

void TdxRichEditMergeOptionsDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditMergeOptionsDialogForm);
  SetCaption(liMergeRecords, sdxRichEditMergeOptionsDialogMergeRecords);
  SetCaption(rbMergeAllRecords, sdxRichEditMergeOptionsDialogMergeAllRecords);
  SetCaption(rbMergeSelectedRecords, sdxRichEditMergeOptionsDialogMergeSelectedRecords);
  SetCaption(liMergeTo, sdxRichEditMergeOptionsDialogMergeTo);
  SetCaption(rbMergeToWindow, sdxRichEditMergeOptionsDialogMergeToWindow);
  SetCaption(rbMergeToFile, sdxRichEditMergeOptionsDialogMergeToFile);
}

// Brings the parameters into the buttons. Selected and File check their own button, and any other
// value falls back to all records and the new window, so one button of each pair is checked
// afterwards.
void TdxRichEditMergeOptionsDialogForm::UpdateFormCore() {
  const TdxMergeRecordsParameters& value = MergeController()->GetMergeRecordsParameters();
  (value.MergeRecords == TdxRichEditMergeRecords::Selected ? rbMergeSelectedRecords
                                                           : rbMergeAllRecords)
      ->setChecked(true);
  (value.MergeDestination == TdxMergeDestination::File ? rbMergeToFile : rbMergeToWindow)
      ->setChecked(true);
}

// Asks the opposite button, so the answer is also True while neither is checked; UpdateFormCore
// rules that state out by checking one of the pair.
bool TdxRichEditMergeOptionsDialogForm::IsMergeToFile() const {
  return !rbMergeToWindow->isChecked();
}

bool TdxRichEditMergeOptionsDialogForm::IsMergeSelectedRecords() const {
  return !rbMergeAllRecords->isChecked();
}

// ---- Insert Merge Field -------------------------------------------------------

TdxRichEditInsertMergeFieldForm::TdxRichEditInsertMergeFieldForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  lblFields = new QLabel(this);
  lblFields->setObjectName(QStringLiteral("lblFields"));
  lbMergeFields = new QListWidget(this);
  lbMergeFields->setObjectName(QStringLiteral("lbMergeFields"));
  lblFields->setBuddy(lbMergeFields);
  layout->addWidget(lblFields);
  layout->addWidget(lbMergeFields, 1);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  buttons->addStretch(1);
  btnInsert = new QPushButton(this);
  btnInsert->setObjectName(QStringLiteral("btnInsert"));
  // Enter in the dialog presses the default button and so inserts the current field.
  btnInsert->setDefault(true);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  buttons->addWidget(btnInsert);
  buttons->addWidget(btnCancel);
  connect(btnInsert, &QPushButton::clicked, this, [this] { InsertField(); });
  connect(lbMergeFields, &QListWidget::itemDoubleClicked, this, [this] { InsertField(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
}

// Defined here because the header only forward-declares TdxMergeFieldName, and destroying the
// vector of unique_ptr needs the complete type.
TdxRichEditInsertMergeFieldForm::~TdxRichEditInsertMergeFieldForm() = default;

// This form has its own pair of buttons instead of the standard OK and Cancel, so it captions both
// itself and does not call the base method.
void TdxRichEditInsertMergeFieldForm::ApplyLocalization() {
  SetFormCaption(sdxRichEditInsertMergeFieldForm);
  SetCaption(lblFields, sdxRichEditInsertMergeFieldFields);
  SetCaption(btnInsert, sdxRichEditInsertMergeFieldButtonInsert);
  SetCaption(btnCancel, sdxRichEditInsertMergeFieldButtonCancel);
}

void TdxRichEditInsertMergeFieldForm::InitializeForm() {
  FillList();
  // A sizeable window: the base form fixes its size to the contents.
  if (QLayout* formLayout = layout())
    formLayout->setSizeConstraint(QLayout::SetDefaultConstraint);
}

void TdxRichEditInsertMergeFieldForm::FillList() {
  // The items go before the names, because they hold raw pointers to objects the vector owns.
  lbMergeFields->clear();
  FDatabaseFieldsNames.clear();
  TdxDocumentModel* model = ModelOf(Control());
  if (model)
    FDatabaseFieldsNames = model->GetDatabaseFieldNames();
  if (!FDatabaseFieldsNames.empty()) {
    TdxCustomizeMergeFieldsEventArgs::TMergeFieldNames names;
    for (const auto& name : FDatabaseFieldsNames)
      names.push_back(IntfPtr<IdxRichEditMergeFieldName>(name.get()));
    TdxCustomizeMergeFieldsEventArgs args(std::move(names));
    IdxInnerControl* inner = Control() ? Control()->InnerControl() : nullptr;
    // The names were moved into the event arguments, so they are read back from there. This is the
    // list shown when the inner control is no document server; otherwise the result of the event
    // replaces it.
    TdxCustomizeMergeFieldsEventArgs::TMergeFieldNames shown = args.MergeFieldsNames();
    if (auto* server = dynamic_cast<TdxInnerRichEditDocumentServer*>(inner))
      shown = server->RaiseCustomizeMergeFields(args);
    for (const IntfPtr<IdxRichEditMergeFieldName>& name : shown) {
      // Giving the list as the parent appends the item to it.
      auto* item = new QListWidgetItem(Q(name->DisplayName()), lbMergeFields);
      // A name of another class is stored as null. The pointer must be exactly a TdxMergeFieldName
      // before it becomes void, since InsertField casts it back to that type.
      item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(
                                      dynamic_cast<TdxMergeFieldName*>(name.Get()))));
    }
    // With the first field current, Insert works without a click in the list.
    lbMergeFields->setCurrentRow(0);
  }
  // The list is empty without a model, without database fields, or when the event leaves no names.
  btnInsert->setEnabled(lbMergeFields->count() > 0);
}

void TdxRichEditInsertMergeFieldForm::InsertField() {
  QListWidgetItem* item = lbMergeFields->currentItem();
  auto* name =
      item ? static_cast<TdxMergeFieldName*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
  // Only names of this document's data source (a handler may offer others).
  bool ours = false;
  // The stored pointer is compared with the owned ones before anything is read through it, so a
  // name that is not in the vector is never dereferenced.
  for (const auto& own : FDatabaseFieldsNames)
    ours = ours || own.get() == name;
  if (!name || !ours || !Control())
    return;
  // The list shows the display name, but the command gets the field's own name.
  TdxInsertMergeFieldCommand(Control(), name->Name()).Execute();
}

void TdxRichEditInsertMergeFieldForm::reject() {
  close();
}

} // namespace zendrel
