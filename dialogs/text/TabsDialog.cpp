/*
 * Edits the controller's list of tab stops and its default tab width. Set, Clear, Clear All and
 * the radio buttons change the controller's list; a changed set of stops is followed by
 * UpdateForm, which reloads FTabFormattingInfo, the list box, the radio buttons and the summary of
 * removed stops. The text in the position edit decides which stop is current. FEventsSubscribed
 * and FFillingList keep the form's own writes to its controls from being taken for user input.
 */
#include "dialogs/text/TabsDialog.h"

#include <algorithm>

#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "engine/base/Messages.h"
#include "engine/commands/TabsFormCommandUIState.h"
#include "engine/control/dialogs/DialogForm.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// The bounds of a tab stop position and of the default tab width.
constexpr int32_t MinDefaultTabWidth = 20; // 1 pt
// Two stops this close (in model units) are the same stop.
constexpr int32_t SameTabStopDistance = 4;

struct TRadioCaption {
  const char* Name;
  const ResourceString* Caption;
};

// The order must follow the values of TdxRichEditTabAlignmentType: CheckedAlignment casts a
// button's index to that type, and UpdateFormCore uses the type's value as the index. The length
// has to match FAlignmentButtons.
const TRadioCaption AlignmentButtons[] = {
    {"rbLeft", &sdxRichEditTabsDialogLeft},
    {"rbCenter", &sdxRichEditTabsDialogCenter},
    {"rbRight", &sdxRichEditTabsDialogRight},
    {"rbDecimal", &sdxRichEditTabsDialogDecimal},
};

// Tied in the same way to TdxRichEditTabLeaderType and FLeaderButtons; a new leader needs an entry
// here, a larger array and longer loops.
const TRadioCaption LeaderButtons[] = {
    {"rbNone", &sdxRichEditTabsDialogNone},
    {"rbDots", &sdxRichEditTabsDialogDots},
    {"rbMiddleDots", &sdxRichEditTabsDialogMiddleDots},
    {"rbHyphens", &sdxRichEditTabsDialogHyphens},
    {"rbUnderline", &sdxRichEditTabsDialogUnderline},
    {"rbThickLine", &sdxRichEditTabsDialogThickLine},
    {"rbEqualSign", &sdxRichEditTabsDialogEqualSign},
};

QLabel* AddSeparator(QWidget* AParent, QVBoxLayout* ALayout, const char* AName) {
  auto* label = new QLabel(AParent);
  label->setObjectName(AName);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  ALayout->addWidget(label);
  return label;
}

} // namespace

TdxRichEditTabsDialogForm::TdxRichEditTabsDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner),
      FTabFormattingInfo(std::make_unique<TdxTabFormattingInfo>()) {
  setObjectName(QStringLiteral("TdxRichEditTabsDialogForm"));
  auto* formLayout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  formLayout->addLayout(top);

  lciTabStopPosition = new QLabel(this);
  lciTabStopPosition->setObjectName("lciTabStopPosition");
  teTabStopPosition = new QLineEdit(this);
  teTabStopPosition->setObjectName("teTabStopPosition");
  lciTabStopPosition->setBuddy(teTabStopPosition);
  // A refused position shows an error icon beside the edit, its message as
  // the icon's tip; the focus may leave the edit.
  FPositionErrorIcon = new QLabel(this);
  FPositionErrorIcon->setObjectName("lblTabStopPositionError");
  const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
  FPositionErrorIcon->setPixmap(
      style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(iconSize, iconSize));
  FPositionErrorIcon->hide();
  auto* positionLine = new QHBoxLayout;
  positionLine->addWidget(teTabStopPosition, 1);
  positionLine->addWidget(FPositionErrorIcon);
  lbTabStopPosition = new QListWidget(this);
  lbTabStopPosition->setObjectName("lbTabStopPosition");
  auto* positionColumn = new QVBoxLayout;
  positionColumn->addWidget(lciTabStopPosition);
  positionColumn->addLayout(positionLine);
  positionColumn->addWidget(lbTabStopPosition);
  top->addLayout(positionColumn, 0, 0);

  lciDefaultTabStops = new QLabel(this);
  lciDefaultTabStops->setObjectName("lciDefaultTabStops");
  seDefaultTabStops = new TdxMeasurementUnitEdit(this);
  seDefaultTabStops->setObjectName("seDefaultTabStops");
  lciDefaultTabStops->setBuddy(seDefaultTabStops);
  lblTabStopsToBeCleared = new QLabel(this);
  lblTabStopsToBeCleared->setObjectName("lblTabStopsToBeCleared");
  lblRemoveTabStops = new QLabel(this);
  lblRemoveTabStops->setObjectName("lblRemoveTabStops");
  lblRemoveTabStops->setWordWrap(true);
  auto* rightColumn = new QVBoxLayout;
  rightColumn->addWidget(lciDefaultTabStops);
  rightColumn->addWidget(seDefaultTabStops);
  rightColumn->addWidget(lblTabStopsToBeCleared);
  rightColumn->addWidget(lblRemoveTabStops);
  rightColumn->addStretch(1);
  top->addLayout(rightColumn, 0, 1);

  auto* alignmentColumn = new QVBoxLayout;
  lblAlignment = AddSeparator(this, alignmentColumn, "lblAlignment");
  // All radio buttons have the form as parent, and Qt would make them exclusive as one set.
  // Separate groups let one alignment and one leader be checked together.
  auto* alignmentGroup = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    FAlignmentButtons[i] = new QRadioButton(this);
    FAlignmentButtons[i]->setObjectName(AlignmentButtons[i].Name);
    alignmentGroup->addButton(FAlignmentButtons[i]);
    alignmentColumn->addWidget(FAlignmentButtons[i]);
    // A click by the user raises clicked but setChecked does not, so UpdateFormCore can check
    // buttons without writing back to the controller.
    connect(FAlignmentButtons[i], &QRadioButton::clicked, this,
            [this] { AlignmentOrLeaderSelected(); });
  }
  alignmentColumn->addStretch(1);
  auto* leaderColumn = new QVBoxLayout;
  lblLeader = AddSeparator(this, leaderColumn, "lblLeader");
  auto* leaderGroup = new QButtonGroup(this);
  auto* leaderGrid = new QGridLayout;
  for (int i = 0; i < 7; ++i) {
    FLeaderButtons[i] = new QRadioButton(this);
    FLeaderButtons[i]->setObjectName(LeaderButtons[i].Name);
    leaderGroup->addButton(FLeaderButtons[i]);
    leaderGrid->addWidget(FLeaderButtons[i], i % 4, i / 4);
    connect(FLeaderButtons[i], &QRadioButton::clicked, this,
            [this] { AlignmentOrLeaderSelected(); });
  }
  leaderColumn->addLayout(leaderGrid);
  auto* groups = new QHBoxLayout;
  groups->addLayout(alignmentColumn);
  groups->addLayout(leaderColumn, 1);
  formLayout->addLayout(groups);

  auto* buttons = new QHBoxLayout;
  btnSet = new QPushButton(this);
  btnSet->setObjectName("btnSet");
  btnClear = new QPushButton(this);
  btnClear->setObjectName("btnClear");
  btnClearAll = new QPushButton(this);
  btnClearAll->setObjectName("btnClearAll");
  for (QPushButton* button : {btnSet, btnClear, btnClearAll}) {
    // Push buttons in a dialog can become its default button by themselves; without this, Enter
    // might press Set or Clear.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  formLayout->addLayout(buttons);
  auto* okCancel = new QHBoxLayout;
  AddOkCancelButtons(okCancel);
  formLayout->addLayout(okCancel);

  connect(btnSet, &QPushButton::clicked, this, [this] { btnSetClick(); });
  connect(btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
  connect(btnClearAll, &QPushButton::clicked, this, [this] { btnClearAllClick(); });
  // Refilling the list box moves its current row. Without the flag a reload would call
  // TabStopPositions, which reloads again.
  connect(lbTabStopPosition, &QListWidget::currentRowChanged, this, [this](int ARow) {
    if (!FFillingList)
      TabStopPositions(ARow);
  });
  connect(teTabStopPosition, &QLineEdit::textChanged, this, [this] {
    // A change of the text outdates the last error, so the icon goes even while events are
    // unsubscribed.
    FPositionErrorIcon->hide();
    if (FEventsSubscribed)
      UpdateButtons();
  });
  connect(teTabStopPosition, &QLineEdit::returnPressed, this,
          [this] { ValidateTabStopPosition(); });
  seDefaultTabStops->OnChange = [this] {
    if (FEventsSubscribed)
      DefaultTabStopsChanged();
  };
}

// Defined here and not in the header, where TdxTabFormattingInfo is only declared: the unique_ptr
// member needs the full type to delete it.
TdxRichEditTabsDialogForm::~TdxRichEditTabsDialogForm() = default;

std::unique_ptr<TdxFormController>
TdxRichEditTabsDialogForm::CreateController(TdxFormControllerParameters* AControllerParameters) {
  return std::make_unique<TdxTabsFormController>(
      static_cast<TdxTabsFormControllerParameters*>(AControllerParameters));
}

TdxTabsFormController* TdxRichEditTabsDialogForm::TabsController() const {
  return static_cast<TdxTabsFormController*>(Controller());
}

void TdxRichEditTabsDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditTabsDialogForm);
  SetCaption(lciTabStopPosition, sdxRichEditTabsDialogTabStopPosition);
  SetCaption(lciDefaultTabStops, sdxRichEditTabsDialogDefaultTabStops);
  SetCaption(lblTabStopsToBeCleared, sdxRichEditTabsDialogTabStopsToBeCleared);
  SetCaption(lblAlignment, sdxRichEditTabsDialogAlignment);
  SetCaption(lblLeader, sdxRichEditTabsDialogLeader);
  for (int i = 0; i < 4; ++i)
    SetCaption(FAlignmentButtons[i], *AlignmentButtons[i].Caption);
  for (int i = 0; i < 7; ++i)
    SetCaption(FLeaderButtons[i], *LeaderButtons[i].Caption);
  SetCaption(btnSet, sdxRichEditTabsDialogButtonSet);
  SetCaption(btnClear, sdxRichEditTabsDialogButtonClear);
  SetCaption(btnClearAll, sdxRichEditTabsDialogButtonClearAll);
}

// PositionText and TabStopPosition use the measurement helper made here, so this has to run before
// the controls are first loaded. Positions may be negative, down to -MaxLengthInTwips, while the
// default width starts at MinDefaultTabWidth.
void TdxRichEditTabsDialogForm::InitializeForm() {
  FTabsFormOwner = TabsController()->FormOwner();
  AddMeasurementUnitEdit(seDefaultTabStops, DocumentUnitToMeasurementType(UnitType()),
                         CreateMeasurementHelper(0.1, 2, ModelUnitsToUIUnit(MinDefaultTabWidth),
                                                 ModelUnitsToUIUnit(MaxLengthInTwips)));
  FTabStopPositionMeasurementUnit = CreateMeasurementHelper(
      0.1, 2, ModelUnitsToUIUnit(-MaxLengthInTwips), ModelUnitsToUIUnit(MaxLengthInTwips));
  FAlignmentButtons[0]->setChecked(true);
  FLeaderButtons[0]->setChecked(true);
}

TModalResult TdxRichEditTabsDialogForm::ShowModal() {
  if (FTabsFormOwner)
    FTabsFormOwner->Hide();
  return TdxRichEditDialogFormBase::ShowModal();
}

// ---- Positions --------------------------------------------------------------

String TdxRichEditTabsDialogForm::PositionText(int32_t APosition) const {
  // The edit, the list box and the summary of removed stops get their text here, which lets
  // TabStopPositionIndex find a stop by comparing texts.
  return FTabStopPositionMeasurementUnit->GetTextFromValue(ModelUnitsToMeasurement(
      APosition, DocumentUnitToMeasurementType(UnitType()), GetUnitConverter()));
}

std::optional<int32_t> TdxRichEditTabsDialogForm::TabStopPosition() const {
  const String text = Trim(FromQString(teTabStopPosition->text()));
  if (text.empty())
    return std::nullopt;
  return MeasurementTextToModelUnits(*FTabStopPositionMeasurementUnit,
                                     DocumentUnitToMeasurementType(UnitType()), text, false,
                                     GetUnitConverter());
}

void TdxRichEditTabsDialogForm::SetPositionText(const QString& AText) {
  // setText moves the cursor to the end and drops the undo history even for the same text, so an
  // equal text is left alone.
  if (teTabStopPosition->text() != AText)
    teTabStopPosition->setText(AText);
}

void TdxRichEditTabsDialogForm::SetTabStopPosition(std::optional<int32_t> AValue) {
  if (!AValue) {
    SetPositionText(QString());
    return;
  }
  if (TabStopPosition() == AValue && teTabStopPosition->text() == ToQString(PositionText(*AValue)))
    return;
  SetPositionText(ToQString(PositionText(*AValue)));
}

// Turns the typed text into model units and back into text before comparing, so a position typed
// in another form still finds its row. Texts are compared rather than values because formatting
// rounds, and a text read back may differ slightly from the stored position.
int32_t TdxRichEditTabsDialogForm::TabStopPositionIndex() const {
  const std::optional<int32_t> position = TabStopPosition();
  if (!position)
    return -1;
  const QString text = ToQString(PositionText(*position));
  for (int i = 0; i < lbTabStopPosition->count(); ++i)
    if (lbTabStopPosition->item(i)->text() == text)
      return i;
  return -1;
}

// Uses a row of the list box as an index into the controller's list, which holds only while both
// have the same order. The result is a copy, so it stays valid after the stop is removed from the
// list.
std::optional<TdxTabInfo> TdxRichEditTabsDialogForm::GetTabStopAtCurrentPosition() const {
  const TdxTabFormattingInfo& tabs = *TabsController()->TabInfo();
  const int32_t index = TabStopPositionIndex();
  if (tabs.Count() == 0 || index < 0 || index >= tabs.Count())
    return std::nullopt;
  return tabs.GetItem(index);
}

// isHidden tells whether the icon itself was hidden; isVisible would also be false while the
// dialog is not on the screen.
String TdxRichEditTabsDialogForm::TabStopPositionError() const {
  return FPositionErrorIcon->isHidden() ? String() : FromQString(FPositionErrorIcon->toolTip());
}

// ---- Loading ----------------------------------------------------------------

void TdxRichEditTabsDialogForm::UpdateFormCore() {
  const TdxTabFormattingInfo& tabs = *TabsController()->TabInfo();
  FTabFormattingInfo->CopyFrom(&tabs);

  FFillingList = true;
  lbTabStopPosition->clear();
  for (int32_t i = 0; i < FTabFormattingInfo->Count(); ++i)
    lbTabStopPosition->addItem(ToQString(PositionText(FTabFormattingInfo->GetItem(i).Position())));
  // A typed position survives the reload and is only reformatted, even if it is no stop; otherwise
  // the first stop's text is taken. With no stops at all, the edit is emptied.
  if (FTabFormattingInfo->Count() > 0) {
    if (std::optional<int32_t> position = TabStopPosition())
      SetTabStopPosition(position);
    else
      SetPositionText(lbTabStopPosition->item(0)->text());
    lbTabStopPosition->setCurrentRow(TabStopPositionIndex());
  } else
    SetPositionText(QString());
  FFillingList = false;

  UpdateButtons();
  // With no stop at the typed position the buttons fall back to Left and None, so SetTabStop has
  // to read the user's choice before it reloads the form.
  const std::optional<TdxTabInfo> stop = GetTabStopAtCurrentPosition();
  FAlignmentButtons[static_cast<int>(stop ? stop->Alignment() : TdxRichEditTabAlignmentType::Left)]
      ->setChecked(true);
  FLeaderButtons[static_cast<int>(stop ? stop->Leader() : TdxRichEditTabLeaderType::None)]
      ->setChecked(true);

  if (FIsClearAllTabStopPositions)
    SetCaption(lblRemoveTabStops, sdxRichEditTabForm_All);
  else {
    String removed;
    // The set holds positions in ascending order and once each: clearing 1440 and then 720 lists
    // 720 first.
    for (int32_t position : FRemovedTabStops) {
      if (!removed.empty())
        removed += u", ";
      removed += PositionText(position);
    }
    lblRemoveTabStops->setText(ToQString(removed));
  }
  SetEditValue(seDefaultTabStops, TabsController()->DefaultTabWidth());
}

void TdxRichEditTabsDialogForm::UpdateButtons() {
  const bool hasText = !teTabStopPosition->text().trimmed().isEmpty();
  btnSet->setEnabled(hasText);
  btnClear->setEnabled(hasText);
}

TdxRichEditTabAlignmentType TdxRichEditTabsDialogForm::CheckedAlignment() const {
  for (int i = 0; i < 4; ++i)
    if (FAlignmentButtons[i]->isChecked())
      return static_cast<TdxRichEditTabAlignmentType>(i);
  return TdxRichEditTabAlignmentType::Left;
}

TdxRichEditTabLeaderType TdxRichEditTabsDialogForm::CheckedLeader() const {
  for (int i = 0; i < 7; ++i)
    if (FLeaderButtons[i]->isChecked())
      return static_cast<TdxRichEditTabLeaderType>(i);
  return TdxRichEditTabLeaderType::None;
}

// ---- Editing ----------------------------------------------------------------

bool TdxRichEditTabsDialogForm::ValidateTabStopPosition() {
  const String text = Trim(FromQString(teTabStopPosition->text()));
  if (text.empty())
    return true;
  const TdxMeasurementUnitEditHelper& helper = *FTabStopPositionMeasurementUnit;
  std::optional<String> error;
  // The text is read twice, first as it stands and then corrected to the range. If the results
  // differ, the number was out of range: with an upper limit of 22, the text 30 would give 30 and
  // then 22.
  const std::optional<double> value = helper.GetValueFromText(text, false);
  if (!value)
    error = GetResString(sdxRichEditExceptionInvalidTabStop);
  else if (helper.GetValueFromText(text, true) != value)
    error = FormatDialogString(sdxRichEditExceptionInvalidValueRange,
                               {PositionText(-MaxLengthInTwips), PositionText(MaxLengthInTwips)});
  FPositionErrorIcon->setToolTip(error ? ToQString(*error) : QString());
  FPositionErrorIcon->setVisible(error.has_value());
  return !error;
}

// Both the Set button and OK come here. False means that the position was refused; an empty edit
// gives true, so OK does not require a position.
bool TdxRichEditTabsDialogForm::SetTabStop() {
  if (!ValidateTabStopPosition())
    return false;
  const std::optional<int32_t> position = TabStopPosition();
  if (!position)
    return true;
  const TdxTabFormattingInfo& tabs = *TabsController()->TabInfo();
  for (int32_t i = 0; i < tabs.Count(); ++i) {
    const int32_t existing = tabs.GetItem(i).Position();
    // A stop at 1440 takes in a typed 1443, 3 units away, while 1445 becomes a new stop. The edit
    // then shows the existing position, and that stop keeps its own alignment and leader.
    if (std::abs(existing - *position) <= SameTabStopDistance) {
      SetTabStopPosition(existing);
      return true;
    }
  }
  TabsController()->TabInfo()->Add(
      TdxTabInfo(*position, CheckedAlignment(), CheckedLeader(), false, false));
  UpdateForm();
  return true;
}

void TdxRichEditTabsDialogForm::btnSetClick() {
  SetTabStop();
}

// Clears the stop that matches the edit's text, then makes a neighbour current. Text that matches
// no stop changes nothing.
void TdxRichEditTabsDialogForm::btnClearClick() {
  int32_t index = TabStopPositionIndex();
  TdxTabFormattingInfo& tabs = *TabsController()->TabInfo();
  if (index < 0 || index >= tabs.Count())
    return;
  // Recorded before the removal, after which the same index would mean another stop or none.
  FRemovedTabStops.insert(tabs.GetItem(index).Position());
  tabs.Remove(tabs.GetItem(index));
  // Keeps the index if a later stop moved up into it, or steps back to the new last one: clearing
  // index 2 of 3 gives 1, and clearing the only stop gives -1.
  index = std::min(index, tabs.Count() - 1);
  UpdateForm();
  if (index < 0)
    return;
  // UpdateForm has kept the removed position in the edit if other stops remain, so the neighbour's
  // is put there now. The handlers are off meanwhile, which is why UpdateButtons is called
  // directly.
  UnsubscribeControlsEvents();
  SetTabStopPosition(tabs.GetItem(index).Position());
  FFillingList = true;
  lbTabStopPosition->setCurrentRow(index);
  FFillingList = false;
  UpdateButtons();
  SubscribeControlsEvents();
}

// The single positions are not added to FRemovedTabStops, because the flag makes UpdateFormCore
// show the caption for all stops instead.
void TdxRichEditTabsDialogForm::btnClearAllClick() {
  TabsController()->TabInfo()->Clear();
  FIsClearAllTabStopPositions = true;
  UpdateForm();
}

// The position has to go into the edit before UpdateForm, which takes the current row and the
// radio buttons from the edit's text. The reload runs with FFillingList on, so it does not come
// back here.
void TdxRichEditTabsDialogForm::TabStopPositions(int ARow) {
  if (ARow < 0 || ARow >= FTabFormattingInfo->Count())
    return;
  SetTabStopPosition(FTabFormattingInfo->GetItem(ARow).Position());
  UpdateForm();
}

// Replaces the stop at the typed position by one with the same position and the checked alignment
// and leader. Without such a stop the choice just stays in the buttons, where SetTabStop reads it.
void TdxRichEditTabsDialogForm::AlignmentOrLeaderSelected() {
  if (!FEventsSubscribed)
    return;
  const std::optional<TdxTabInfo> stop = GetTabStopAtCurrentPosition();
  if (!stop)
    return;
  TdxTabFormattingInfo& tabs = *TabsController()->TabInfo();
  tabs.Remove(*stop);
  tabs.Add(TdxTabInfo(stop->Position(), CheckedAlignment(), CheckedLeader(), false, false));
}

// Runs as the edit changes, so half-typed text is expected: text that fails the check leaves the
// controller with the last accepted width.
void TdxRichEditTabsDialogForm::DefaultTabStopsChanged() {
  const TdxMeasurementUnitEditHelper* helper = GetMeasurementUnitEditHelper(seDefaultTabStops);
  const TdxMeasurementType type = DocumentUnitToMeasurementType(UnitType());
  if (ValidateMeasurementText(*helper, type, seDefaultTabStops->Text(), UnitType(),
                              GetUnitConverter()))
    return;
  if (std::optional<int32_t> width = GetEditValue(seDefaultTabStops, false))
    TabsController()->SetDefaultTabWidth(*width);
}

// If the base check fails, no stop is added. Otherwise SetTabStop also adds a position that was
// typed without pressing Set.
bool TdxRichEditTabsDialogForm::ValidateForm() {
  if (!TdxRichEditDialogFormBase::ValidateForm())
    return false;
  return SetTabStop();
}

} // namespace zendrel
