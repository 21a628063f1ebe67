/*
 * Builds the paragraph dialog and moves values both ways between its controls and the paragraph
 * controller. The constructor makes the controls, ApplyLocalization gives them texts and list
 * items, and Initialize attaches a measurement helper to each edit and calls LoadControls.
 * ValidateForm runs ValidateControls and then ReadControls, which writes the values back to the
 * controller. Special and By, and Line spacing and At, adjust each other through change handlers;
 * a lock count keeps one handler's writes from starting another. The meaning of At depends on the
 * helper registered for it, so SetupAtSpacing has to run before At is written for a new type.
 */
#include "dialogs/text/ParagraphDialog.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "engine/base/FileDialogs.h"
#include "engine/commands/ShowFormCommands.h"
#include "engine/control/dialogs/DialogForm.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/units/UIUnit.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

using TLineSpacingType = TdxRichEditParagraphLineSpacing;
using TFirstLineIndent = TdxRichEditParagraphFirstLineIndent;

// Left and Right accept this much in either direction; By accepts 0 up to it.
constexpr float MaxIndentInches = 22;
// Upper limit for Before, After and At in points. It is the same length as the indent limit: 22
// inches at 72 points each is 1584.
constexpr double MaxSpacingPoints = 1584;
// The limits of At while it holds a multiple, counted in lines and not in points.
constexpr double MinLineSpacingMultiple = 0.06;
constexpr double MaxLineSpacingMultiple = 132;
// The By amount a first-line or hanging indent starts with: half an inch.
constexpr int32_t DefaultFirstLineIndent = 720;
// Levels run from 0 to 9. The number has to match the texts in PopulateOutlineLevel, because
// LoadControls uses it to decide which levels have an item.
constexpr int32_t OutlineLevelCount = 10;

// True for the types that need a value in At. An undetermined type gives false, so At is then left
// empty.
bool IsSpacingWithAmount(std::optional<TLineSpacingType> AType) {
  return AType && (*AType == TLineSpacingType::Multiple || *AType == TLineSpacingType::Exactly ||
                   *AType == TLineSpacingType::AtLeast);
}

// The types whose amount is a length. Multiple also has an amount, but it is a number of lines.
bool IsPointsSpacing(std::optional<TLineSpacingType> AType) {
  return AType && (*AType == TLineSpacingType::Exactly || *AType == TLineSpacingType::AtLeast);
}

// Reads the selected item's value as the enum, undetermined when the combo gives no value. The
// cast is unchecked, so the Populate methods must number their items exactly as the enum's
// ordinals run.
template <class E>
std::optional<E> SelectedValue(const TdxValueComboBox* ACombo) {
  int32_t value = 0;
  if (!ACombo->TryGetItemValue(value))
    return std::nullopt;
  return static_cast<E>(value);
}

// Straight to the item: a change handler never sees the combo pass through
// no selection on its way.
template <class E>
void SelectValue(TdxValueComboBox* ACombo, std::optional<E> AValue) {
  // findData gives -1 for a value that no item carries, so such a value clears the selection just
  // as an undetermined one does.
  ACombo->setCurrentIndex(AValue ? ACombo->findData(static_cast<int>(*AValue)) : -1);
}

// The Qt parent owns the new control, so the form keeps plain pointers and deletes nothing itself.
template <class T>
T* NewControl(QWidget* AParent, const char* AName) {
  auto* control = new T(AParent);
  control->setObjectName(AName);
  return control;
}

} // namespace

// Creates the controls without texts or values. Each edit is made before its label, because
// NewDialogLabel takes the edit it belongs to.
TdxRichEditParagraphDialogForm::TdxRichEditParagraphDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  setObjectName(QStringLiteral("TdxRichEditParagraphDialogForm"));
  auto* formLayout = new QVBoxLayout(this);
  FPages = new QTabWidget(this);
  formLayout->addWidget(FPages);

  // Indents and Spacing.
  lcgIndentsAndSpacing = NewControl<QWidget>(FPages, "lcgIndentsAndSpacing");
  auto* page1 = new QVBoxLayout(lcgIndentsAndSpacing);
  lbGeneral = NewDialogSeparator(lcgIndentsAndSpacing, "lbGeneral");
  page1->addWidget(lbGeneral);
  auto* general = new QHBoxLayout;
  edtAlignment = NewControl<TdxValueComboBox>(lcgIndentsAndSpacing, "edtAlignment");
  ccbOutlineLevel = NewControl<TdxValueComboBox>(lcgIndentsAndSpacing, "ccbOutlineLevel");
  ccbOutlineLevel->setMaxVisibleItems(OutlineLevelCount);
  lciAlignment = NewDialogLabel(lcgIndentsAndSpacing, "lciAlignment", edtAlignment);
  lciOutlineLevel = NewDialogLabel(lcgIndentsAndSpacing, "lciOutlineLevel", ccbOutlineLevel);
  general->addWidget(lciAlignment);
  general->addWidget(edtAlignment, 1);
  general->addWidget(lciOutlineLevel);
  general->addWidget(ccbOutlineLevel, 1);
  page1->addLayout(general);

  lbIndentation = NewDialogSeparator(lcgIndentsAndSpacing, "lbIndentation");
  page1->addWidget(lbIndentation);
  auto* indentation = new QGridLayout;
  // Qt's default tab order is the order of creation, so Tab goes Left, Right, Special, By,
  // whatever cells the grid gives them below. The spacing group follows the same pattern.
  seLeftIndent = NewControl<TdxMeasurementUnitEdit>(lcgIndentsAndSpacing, "seLeftIndent");
  seRightIndent = NewControl<TdxMeasurementUnitEdit>(lcgIndentsAndSpacing, "seRightIndent");
  ccbFirstLineIndentType =
      NewControl<TdxValueComboBox>(lcgIndentsAndSpacing, "ccbFirstLineIndentType");
  seFirstLineIndent = NewControl<TdxMeasurementUnitEdit>(lcgIndentsAndSpacing, "seFirstLineIndent");
  lciLeft = NewDialogLabel(lcgIndentsAndSpacing, "lciLeft", seLeftIndent);
  lciRight = NewDialogLabel(lcgIndentsAndSpacing, "lciRight", seRightIndent);
  lciSpecial = NewDialogLabel(lcgIndentsAndSpacing, "lciSpecial", ccbFirstLineIndentType);
  lciBy = NewDialogLabel(lcgIndentsAndSpacing, "lciBy", seFirstLineIndent);
  indentation->addWidget(lciLeft, 0, 0);
  indentation->addWidget(seLeftIndent, 0, 1);
  // Special and By have their labels above them in row 0, while Left and Right have theirs beside
  // them.
  indentation->addWidget(lciSpecial, 0, 2);
  indentation->addWidget(lciBy, 0, 3);
  indentation->addWidget(lciRight, 1, 0);
  indentation->addWidget(seRightIndent, 1, 1);
  indentation->addWidget(ccbFirstLineIndentType, 1, 2);
  indentation->addWidget(seFirstLineIndent, 1, 3);
  page1->addLayout(indentation);

  lbSpacing = NewDialogSeparator(lcgIndentsAndSpacing, "lbSpacing");
  page1->addWidget(lbSpacing);
  auto* spacing = new QGridLayout;
  seSpacingBefore = NewControl<TdxMeasurementUnitEdit>(lcgIndentsAndSpacing, "seSpacingBefore");
  seSpacingAfter = NewControl<TdxMeasurementUnitEdit>(lcgIndentsAndSpacing, "seSpacingAfter");
  ccbLineSpacing = NewControl<TdxValueComboBox>(lcgIndentsAndSpacing, "ccbLineSpacing");
  seAtSpacing = NewControl<TdxMeasurementUnitEdit>(lcgIndentsAndSpacing, "seAtSpacing");
  lciBefore = NewDialogLabel(lcgIndentsAndSpacing, "lciBefore", seSpacingBefore);
  lciAfter = NewDialogLabel(lcgIndentsAndSpacing, "lciAfter", seSpacingAfter);
  lciLineSpacing = NewDialogLabel(lcgIndentsAndSpacing, "lciLineSpacing", ccbLineSpacing);
  lciAtSpacing = NewDialogLabel(lcgIndentsAndSpacing, "lciAtSpacing", seAtSpacing);
  spacing->addWidget(lciBefore, 0, 0);
  spacing->addWidget(seSpacingBefore, 0, 1);
  spacing->addWidget(lciLineSpacing, 0, 2);
  spacing->addWidget(lciAtSpacing, 0, 3);
  spacing->addWidget(lciAfter, 1, 0);
  spacing->addWidget(seSpacingAfter, 1, 1);
  spacing->addWidget(ccbLineSpacing, 1, 2);
  spacing->addWidget(seAtSpacing, 1, 3);
  page1->addLayout(spacing);
  cbContextualSpacing =
      NewControl<TdxTriStateCheckBox>(lcgIndentsAndSpacing, "cbContextualSpacing");
  page1->addWidget(cbContextualSpacing);
  page1->addStretch(1);
  // The title is filled in by ApplyLocalization, which addresses the pages by index: this one has
  // to stay 0 and the line and page breaks page 1.
  FPages->addTab(lcgIndentsAndSpacing, QString());

  // Line and Page Breaks.
  lcgLineAndPageBreaks = NewControl<QWidget>(FPages, "lcgLineAndPageBreaks");
  auto* page2 = new QVBoxLayout(lcgLineAndPageBreaks);
  lbPagination = NewDialogSeparator(lcgLineAndPageBreaks, "lbPagination");
  cbKeepLinesTogether =
      NewControl<TdxTriStateCheckBox>(lcgLineAndPageBreaks, "cbKeepLinesTogether");
  cbPageBreakBefore = NewControl<TdxTriStateCheckBox>(lcgLineAndPageBreaks, "cbPageBreakBefore");
  page2->addWidget(lbPagination);
  page2->addWidget(cbKeepLinesTogether);
  page2->addWidget(cbPageBreakBefore);
  page2->addStretch(1);
  FPages->addTab(lcgLineAndPageBreaks, QString());

  auto* buttons = new QHBoxLayout;
  btnTabs = NewControl<QPushButton>(this, "btnTabs");
  // A push button in a Qt dialog is auto-default unless told otherwise, and Enter could then open
  // the tabs dialog instead of confirming this one.
  btnTabs->setAutoDefault(false);
  buttons->addWidget(btnTabs);
  AddOkCancelButtons(buttons);
  formLayout->addLayout(buttons);

  connect(btnTabs, &QPushButton::clicked, this, [this] { btnTabsClick(); });
  // currentIndexChanged also fires when code changes the selection. The connections stay for the
  // form's whole life, and the flag decides whether a change counts as the user's.
  connect(ccbFirstLineIndentType, &QComboBox::currentIndexChanged, this, [this] {
    if (FEditorsSubscribed)
      ccbFirstLineIndentTypePropertiesEditValueChanged();
  });
  connect(ccbLineSpacing, &QComboBox::currentIndexChanged, this, [this] {
    if (FEditorsSubscribed)
      ccbLineSpacingPropertiesEditValueChanged();
  });
  seFirstLineIndent->OnChange = [this] {
    if (FEditorsSubscribed)
      seFirstLineIndentPropertiesPropertiesChange();
  };
  seAtSpacing->OnChange = [this] {
    if (FEditorsSubscribed)
      seAtSpacingPropertiesChange();
  };
}

TdxRichEditParagraphDialogForm::~TdxRichEditParagraphDialogForm() = default;

// The cast is unchecked: the form must be opened with TdxParagraphFormControllerParameters.
std::unique_ptr<TdxFormController> TdxRichEditParagraphDialogForm::CreateController(
    TdxFormControllerParameters* AControllerParameters) {
  return std::make_unique<TdxParagraphFormController>(
      static_cast<TdxParagraphFormControllerParameters*>(AControllerParameters));
}

// The cast holds because CreateController makes no other type of controller.
TdxParagraphFormController* TdxRichEditParagraphDialogForm::ParagraphController() const {
  return static_cast<TdxParagraphFormController*>(Controller());
}

// ---- Captions and lists -----------------------------------------------------

void TdxRichEditParagraphDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditParagraphDialogForm);
  FPages->setTabText(0, ToQString(GetResString(sdxRichEditParagraphDialogIndentsAndSpacing)));
  FPages->setTabText(1, ToQString(GetResString(sdxRichEditParagraphDialogLineAndPageBreaks)));
  // The table keeps pointers to the resource strings, so each text is looked up when this method
  // runs and follows the current language.
  const std::pair<QWidget*, const ResourceString*> captions[] = {
      {lbGeneral, &sdxRichEditParagraphDialogGeneral},
      {lbIndentation, &sdxRichEditParagraphDialogIndentation},
      {lbSpacing, &sdxRichEditParagraphDialogSpacing},
      {lbPagination, &sdxRichEditParagraphDialogPagination},
      {lciAlignment, &sdxRichEditParagraphDialogAlignment},
      {lciOutlineLevel, &sdxRichEditParagraphDialogOutlinelevel},
      {lciLeft, &sdxRichEditParagraphDialogLeft},
      {lciRight, &sdxRichEditParagraphDialogRight},
      {lciSpecial, &sdxRichEditParagraphDialogSpecial},
      {lciBy, &sdxRichEditParagraphDialogBy},
      {lciBefore, &sdxRichEditParagraphDialogBefore},
      {lciAfter, &sdxRichEditParagraphDialogAfter},
      {lciLineSpacing, &sdxRichEditParagraphDialogLineSpacing},
      {lciAtSpacing, &sdxRichEditParagraphDialogAt},
      {cbContextualSpacing, &sdxRichEditParagraphDialogDontAddSpace},
      {cbKeepLinesTogether, &sdxRichEditParagraphDialogKeepLinesTogether},
      {cbPageBreakBefore, &sdxRichEditParagraphDialogPageBreakBefore},
      {btnTabs, &sdxRichEditParagraphDialogButtonTabs},
  };
  for (const auto& [widget, caption] : captions)
    SetCaption(widget, *caption);
  // The list items are texts as well, so they are filled here. LoadControls can select a value
  // only once its list contains it.
  PopulateAlignment();
  PopulateFirstLineIndent();
  PopulateLineSpacing();
  PopulateOutlineLevel();
}

// Values follow the order of the texts from 0, so Center is 2 and Justify 3. Moving a text changes
// the alignment it stands for; the same holds for the other lists.
void TdxRichEditParagraphDialogForm::PopulateAlignment() {
  edtAlignment->Populate([](TdxValueComboBox& ACombo) {
    int32_t value = 0;
    for (const ResourceString* text : {&sdxParagraphAlignmentLeft, &sdxParagraphAlignmentRight,
                                       &sdxParagraphAlignmentCenter, &sdxParagraphAlignmentJustify})
      ACombo.AddItemValue(GetResString(*text), value++);
  });
}

void TdxRichEditParagraphDialogForm::PopulateFirstLineIndent() {
  ccbFirstLineIndentType->Populate([](TdxValueComboBox& ACombo) {
    int32_t value = 0;
    for (const ResourceString* text :
         {&sdxParagraphFirstLineIndentNone, &sdxParagraphFirstLineIndentIndented,
          &sdxParagraphFirstLineIndentHanging})
      ACombo.AddItemValue(GetResString(*text), value++);
  });
}

// Single is 0, Multiple 3 and AtLeast 5.
void TdxRichEditParagraphDialogForm::PopulateLineSpacing() {
  ccbLineSpacing->Populate([](TdxValueComboBox& ACombo) {
    int32_t value = 0;
    for (const ResourceString* text :
         {&sdxParagraphLineSpacingSingle, &sdxParagraphLineSpacingSesquialteral,
          &sdxParagraphLineSpacingDouble, &sdxParagraphLineSpacingMultiple,
          &sdxParagraphLineSpacingExactly, &sdxParagraphLineSpacingAtLeast})
      ACombo.AddItemValue(GetResString(*text), value++);
  });
}

// Here the item value is the outline level itself, read back as a plain integer.
void TdxRichEditParagraphDialogForm::PopulateOutlineLevel() {
  ccbOutlineLevel->Populate([](TdxValueComboBox& ACombo) {
    int32_t value = 0;
    for (const ResourceString* text :
         {&sdxParagraphOutlineLeve0, &sdxParagraphOutlineLeve1, &sdxParagraphOutlineLeve2,
          &sdxParagraphOutlineLeve3, &sdxParagraphOutlineLeve4, &sdxParagraphOutlineLeve5,
          &sdxParagraphOutlineLeve6, &sdxParagraphOutlineLeve7, &sdxParagraphOutlineLeve8,
          &sdxParagraphOutlineLeve9})
      ACombo.AddItemValue(GetResString(*text), value++);
  });
}

// ---- Measurement edits ------------------------------------------------------

void TdxRichEditParagraphDialogForm::Initialize(
    TdxFormControllerParameters* AControllerParameters) {
  // The base goes first, since the lines below already use the controller and the document's unit.
  TdxRichEditDialogFormBase::Initialize(AControllerParameters);
  const TdxMeasurementType unitType = DocumentUnitToMeasurementType(UnitType());
  // The limit is converted to the unit the indent edits work in, because CheckEdit compares it
  // with the number read from the text.
  const float maxIndent = InchesToUIUnit(MaxIndentInches);
  RegisterEdit(seLeftIndent, unitType, CreateMeasurementHelper(0.1, 2, -maxIndent, maxIndent));
  RegisterEdit(seRightIndent, unitType, CreateMeasurementHelper(0.1, 2, -maxIndent, maxIndent));
  // By has no negative range: its direction is given by Special, as Indented or Hanging.
  RegisterEdit(seFirstLineIndent, unitType, CreateMeasurementHelper(0.1, 2, 0, maxIndent));
  // Spacing is entered in points whatever unit the indents use.
  const String points = GetUnitTypeDescription(TdxRichEditDocumentUnit::Point);
  for (TdxMeasurementUnitEdit* edit : {seSpacingBefore, seSpacingAfter})
    RegisterEdit(edit, TdxMeasurementType::mtPoint,
                 std::make_unique<TdxMeasurementUnitEditHelper>(points, 6, 2, 0, MaxSpacingPoints));
  // The By amount is checked only while Special asks for one.
  seFirstLineIndent->SetValidateHandler([this]() -> std::optional<String> {
    // This replaces the handler that RegisterEdit set for the same edit, so it has to come after
    // that call.
    return SpecialShowsIndent() ? CheckEdit(seFirstLineIndent) : std::nullopt;
  });
  // Forced, because FLastLineSpacingType is not yet taken from the controller. If the two happened
  // to be equal, an unforced call would return early and leave At without a helper.
  SetupAtSpacing(ParagraphController()->LineSpacingType(), true);
  FLastLineSpacingType = ParagraphController()->LineSpacingType();
  btnTabs->setVisible(ParagraphController()->CanEditTabs());
  // Last, because the values are written through the helpers registered above.
  LoadControls();
}

// Registers the edit's helper and its check together. ValidateControls uses the same CheckEdit, so
// leaving an edit and confirming the dialog apply the same limits.
void TdxRichEditParagraphDialogForm::RegisterEdit(
    TdxMeasurementUnitEdit* AEdit, TdxMeasurementType AType,
    std::unique_ptr<TdxMeasurementUnitEditHelper> AHelper) {
  AddMeasurementUnitEdit(AEdit, AType, std::move(AHelper));
  AEdit->SetValidateHandler([this, AEdit] { return CheckEdit(AEdit); });
}

std::optional<String>
TdxRichEditParagraphDialogForm::CheckEdit(TdxMeasurementUnitEdit* AEdit) const {
  // Empty text is valid and stands for an undetermined value. Both limits are allowed: 1584 points
  // before a paragraph passes, 1585 gets the message that names the range.
  const String text = Trim(AEdit->Text());
  const TdxMeasurementUnitEditHelper* helper = GetMeasurementUnitEditHelper(AEdit);
  if (text.empty() || !helper)
    return std::nullopt;
  const std::optional<double> value = helper->GetValueFromText(text, false);
  if (!value)
    return GetResString(sdxRichEditInvalidMeasurement);
  if (*value < helper->MinValue() || *value > helper->MaxValue())
    return FormatDialogString(sdxRichEditInvalidMeasurementValue,
                              {helper->GetTextFromValue(helper->MinValue()),
                               helper->GetTextFromValue(helper->MaxValue())});
  return std::nullopt;
}

// Gives At the helper for the type: points from 1 to 1584 for Exactly and AtLeast, otherwise lines
// from 0.06 to 132. It leaves FLastLineSpacingType alone, because the combo's handler still needs
// the old type after this call.
void TdxRichEditParagraphDialogForm::SetupAtSpacing(TLineSpacing AType, bool AForced) {
  if (!AForced && AType == FLastLineSpacingType)
    return;
  RemoveMeasurementUnitEdit(seAtSpacing);
  // Types without an amount, and an undetermined one, get the lines helper too. It fits what
  // follows when the user types in At then: the type becomes Multiple.
  if (IsPointsSpacing(AType))
    RegisterEdit(
        seAtSpacing, TdxMeasurementType::mtPoint,
        std::make_unique<TdxMeasurementUnitEditHelper>(
            GetUnitTypeDescription(TdxRichEditDocumentUnit::Point), 1, 2, 1, MaxSpacingPoints));
  else
    RegisterEdit(seAtSpacing, TdxMeasurementType::mtCustom,
                 std::make_unique<TdxMeasurementUnitEditHelper>(
                     String(), 0.5, 2, MinLineSpacingMultiple, MaxLineSpacingMultiple));
}

// Tells the two kinds of helper apart by the empty description that SetupAtSpacing gives the lines
// one. It goes by the helper and not by the combo, which already shows the new type while At still
// holds text of the old one.
bool TdxRichEditParagraphDialogForm::IsAtSpacingMultiple() const {
  const TdxMeasurementUnitEditHelper* helper = GetMeasurementUnitEditHelper(seAtSpacing);
  return helper && helper->Description().empty();
}

// The amount in lines, such as 1.5, or for a length the whole units GetEditValue returns. Empty or
// unreadable text gives an undetermined value.
std::optional<float> TdxRichEditParagraphDialogForm::AtSpacingValue() const {
  if (Trim(seAtSpacing->Text()).empty())
    return std::nullopt;
  if (!IsAtSpacingMultiple()) {
    const std::optional<int32_t> value = GetEditValue(seAtSpacing, false);
    return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
  }
  // The helper cannot be null here, since IsAtSpacingMultiple has just found it.
  const TdxMeasurementUnitEditHelper* helper = GetMeasurementUnitEditHelper(seAtSpacing);
  const std::optional<double> value = helper->GetValueFromText(Trim(seAtSpacing->Text()), false);
  return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
}

// Expects the helper of the new type to be registered already. A length is cut to whole units,
// while a multiple keeps its fraction.
void TdxRichEditParagraphDialogForm::SetAtSpacingValue(std::optional<float> AValue) {
  if (!AValue)
    seAtSpacing->SetText(String());
  else if (IsAtSpacingMultiple())
    seAtSpacing->SetText(GetMeasurementUnitEditHelper(seAtSpacing)->GetTextFromValue(*AValue));
  else
    SetEditValue(seAtSpacing, static_cast<int32_t>(*AValue));
}

TdxRichEditParagraphDialogForm::TLineSpacing
TdxRichEditParagraphDialogForm::SelectedLineSpacing() const {
  return SelectedValue<TLineSpacingType>(ccbLineSpacing);
}

// False for None and also when nothing is selected.
bool TdxRichEditParagraphDialogForm::SpecialShowsIndent() const {
  const std::optional<TFirstLineIndent> type =
      SelectedValue<TFirstLineIndent>(ccbFirstLineIndentType);
  return type && *type != TFirstLineIndent::None;
}

// ---- Loading and reading ----------------------------------------------------

void TdxRichEditParagraphDialogForm::LockControlsEvents() {
  // Locks nest: only the outermost one unsubscribes, and the handlers stay silent until its
  // matching unlock.
  if (FLockCount == 0)
    UnsubscribeEditorsEvents();
  ++FLockCount;
}

void TdxRichEditParagraphDialogForm::UnlockControlsEvents() {
  // Each call must pair with one LockControlsEvents; a missing unlock would leave the handlers
  // off.
  --FLockCount;
  if (FLockCount <= 0)
    SubscribeEditorsEvents();
}

void TdxRichEditParagraphDialogForm::LoadControls() {
  LockControlsEvents();
  const TdxParagraphFormController& c = *ParagraphController();
  // Indentation: a hanging paragraph's text starts at the left indent less
  // the amount, which is what Left shows.
  const std::optional<TFirstLineIndent> type = c.FirstLineIndentType();
  // With a left indent of 1440 and a hanging amount of 720, Left shows 720. ReadControls adds the
  // amount again, so an unchanged dialog gives back 1440.
  std::optional<int32_t> left = c.LeftIndent();
  if (left && type == TFirstLineIndent::Hanging && c.FirstLineIndent())
    *left -= *c.FirstLineIndent();
  SetEditValue(seLeftIndent, left);
  SetEditValue(seRightIndent, c.RightIndent());
  // An undetermined type still shows the amount if the controller has one; only None empties By.
  SetEditValue(seFirstLineIndent, c.FirstLineIndent() && type != TFirstLineIndent::None
                                      ? c.FirstLineIndent()
                                      : std::nullopt);
  SelectValue(ccbFirstLineIndentType, type);

  SetEditValue(seSpacingAfter, c.SpacingAfter());
  SetEditValue(seSpacingBefore, c.SpacingBefore());
  SelectValue(ccbLineSpacing, c.LineSpacingType());
  // Before the value is set, since the helper decides whether it is written as lines or as a
  // length.
  SetupAtSpacing(c.LineSpacingType(), false);
  SetAtSpacingValue(c.LineSpacing() && IsSpacingWithAmount(c.LineSpacingType()) ? c.LineSpacing()
                                                                                : std::nullopt);

  SelectValue(edtAlignment, c.Alignment());
  // A level outside 0 to 9 has no item and would leave the list without a selection, so it is
  // shown as level 0.
  std::optional<int32_t> outline = c.OutlineLevel();
  if (outline && (*outline < 0 || *outline >= OutlineLevelCount))
    outline = 0;
  SelectValue(ccbOutlineLevel, outline);

  cbKeepLinesTogether->SetValue(c.KeepLinesTogether());
  cbPageBreakBefore->SetValue(c.PageBreakBefore());
  cbContextualSpacing->SetValue(c.ContextualSpacing());
  UnlockControlsEvents();
}

// Stops at the first edit that fails, so the user gets one message at a time.
bool TdxRichEditParagraphDialogForm::ValidateControls() {
  for (TdxMeasurementUnitEdit* edit : {seLeftIndent, seRightIndent, seFirstLineIndent,
                                       seSpacingBefore, seSpacingAfter, seAtSpacing}) {
    std::optional<String> error = CheckEdit(edit);
    if (!error)
      continue;
    // The edits were created with their page as parent, so the parent is the tab to show. It is
    // shown before the focus is set, because an edit on a hidden page cannot take it visibly.
    FPages->setCurrentWidget(edit->parentWidget());
    if (edit->isEnabled())
      edit->setFocus();
    if (IdxFileDialogService* service = FileDialogService())
      service->ShowWarningMessage(*error);
    return false;
  }
  return true;
}

void TdxRichEditParagraphDialogForm::ReadControls() {
  UnsubscribeEditorsEvents();
  TdxParagraphFormController& c = *ParagraphController();
  c.SetAlignment(SelectedValue<TdxRichEditParagraphAlignment>(edtAlignment));
  // A grayed box leaves its value as it is.
  auto readCheck = [](TdxTriStateCheckBox* ABox, auto ASet) {
    if (std::optional<bool> value = ABox->Value())
      ASet(value);
  };
  readCheck(cbContextualSpacing, [&](std::optional<bool> V) { c.SetContextualSpacing(V); });
  readCheck(cbKeepLinesTogether, [&](std::optional<bool> V) { c.SetKeepLinesTogether(V); });
  readCheck(cbPageBreakBefore, [&](std::optional<bool> V) { c.SetPageBreakBefore(V); });
  c.SetOutlineLevel(SelectedValue<int32_t>(ccbOutlineLevel));

  c.SetLeftIndent(GetEditValue(seLeftIndent, false));
  c.SetRightIndent(GetEditValue(seRightIndent, false));
  std::optional<TFirstLineIndent> type = SelectedValue<TFirstLineIndent>(ccbFirstLineIndentType);
  // Stays undetermined unless Special asks for an amount.
  std::optional<int32_t> amount;
  if (type && *type != TFirstLineIndent::None)
    amount = GetEditValue(seFirstLineIndent, false);
  // An indent of 0 is the same as none. An undetermined amount does not equal 0, so an empty By
  // leaves the type as selected.
  if (amount == 0)
    type = TFirstLineIndent::None;
  c.SetFirstLineIndentType(type);
  c.SetFirstLineIndent(amount);
  // Undoes the subtraction in LoadControls, and must follow the SetLeftIndent call above, which
  // stored the value as shown.
  if (type == TFirstLineIndent::Hanging && amount && c.LeftIndent())
    c.SetLeftIndent(*c.LeftIndent() + *amount);

  c.SetSpacingBefore(GetEditValue(seSpacingBefore, false));
  c.SetSpacingAfter(GetEditValue(seSpacingAfter, false));
  TLineSpacing spacing = SelectedLineSpacing();
  std::optional<float> lines = AtSpacingValue();
  // A multiple that has a type of its own is stored as that type: Multiple with 1.5 becomes
  // Sesquialteral, and the amount is then dropped below. A multiple of 3 stays Multiple with its
  // amount.
  if (spacing == TLineSpacingType::Multiple && lines) {
    if (TdxParagraphFormController::SameLineSpacing(*lines, 1))
      spacing = TLineSpacingType::Single;
    else if (TdxParagraphFormController::SameLineSpacing(*lines, 1.5f))
      spacing = TLineSpacingType::Sesquialteral;
    else if (TdxParagraphFormController::SameLineSpacing(*lines, 2))
      spacing = TLineSpacingType::Double;
  }
  if (spacing && !IsSpacingWithAmount(spacing))
    lines.reset();
  c.SetLineSpacingType(spacing);
  c.SetLineSpacing(lines);
  SubscribeEditorsEvents();
}

bool TdxRichEditParagraphDialogForm::ValidateForm() {
  // The controller is not touched unless every edit passes.
  if (!ValidateControls())
    return false;
  ReadControls();
  return true;
}

// ---- Handlers ---------------------------------------------------------------

void TdxRichEditParagraphDialogForm::ccbFirstLineIndentTypePropertiesEditValueChanged() {
  // Without the lock, writing By would run its own handler, which changes Special in turn.
  LockControlsEvents();
  if (SpecialShowsIndent()) {
    // An amount already there is kept, so going from Indented to Hanging does not reset it to half
    // an inch.
    if (Trim(seFirstLineIndent->Text()).empty())
      SetEditValue(seFirstLineIndent, DefaultFirstLineIndent);
  } else
    SetEditValue(seFirstLineIndent, std::nullopt);
  UnlockControlsEvents();
}

void TdxRichEditParagraphDialogForm::seFirstLineIndentPropertiesPropertiesChange() {
  // The reverse direction: By decides Special. Emptying By selects None, typing an amount under
  // None selects Indented, and Hanging stays as it is.
  LockControlsEvents();
  if (Trim(seFirstLineIndent->Text()).empty())
    SelectValue(ccbFirstLineIndentType, std::optional(TFirstLineIndent::None));
  else if (!SpecialShowsIndent())
    SelectValue(ccbFirstLineIndentType, std::optional(TFirstLineIndent::Indented));
  UnlockControlsEvents();
}

void TdxRichEditParagraphDialogForm::ccbLineSpacingPropertiesEditValueChanged() {
  LockControlsEvents();
  const TLineSpacing type = SelectedLineSpacing();
  // Remember what At held for the type being left.
  if (IsSpacingWithAmount(FLastLineSpacingType) && !CheckEdit(seAtSpacing))
    if (std::optional<float> value = AtSpacingValue()) {
      // Exactly and AtLeast share one remembered length, so switching between them keeps the
      // amount. Text that fails the check is not remembered, and the earlier value comes back
      // instead.
      if (FLastLineSpacingType == TLineSpacingType::Multiple)
        FLastAtValueMultiple = *value;
      else
        FLastAtValueExactly = *value;
    }
  // Only after At was read above, because this replaces the helper that understands its old text.
  SetupAtSpacing(type, false);
  // Going from Multiple with 3 to Single empties At, and returning to Multiple restores 3. Text
  // typed while the old type had no amount is kept: that is the case where At itself switched the
  // type to Multiple.
  if (!IsSpacingWithAmount(type))
    SetAtSpacingValue(std::nullopt);
  else if (Trim(seAtSpacing->Text()).empty() || IsSpacingWithAmount(FLastLineSpacingType))
    SetAtSpacingValue(type == TLineSpacingType::Multiple ? FLastAtValueMultiple
                                                         : FLastAtValueExactly);
  // Updated last, as the steps above compare the new type with the one being left.
  FLastLineSpacingType = type;
  UnlockControlsEvents();
}

void TdxRichEditParagraphDialogForm::seAtSpacingPropertiesChange() {
  // No lock is taken, so this selection runs the combo's handler, which records the new type and
  // leaves the typed text in place.
  if (!IsSpacingWithAmount(SelectedLineSpacing()))
    SelectValue(ccbLineSpacing, std::optional(TLineSpacingType::Multiple));
}

// Nothing reads the controls before the values are applied below, so the controller still holds
// what was loaded.
void TdxRichEditParagraphDialogForm::btnTabsClick() {
  TdxShowTabsFormCommand command(Control(), &FFormOwner);
  command.Execute();
  // The tabs were applied by their own command; the paragraph values go
  // back as they were loaded, none of them marked for writing, so the
  // paragraph command adds no empty undo step after the tabs' one.
  ParagraphController()->ApplyChanges();
  // Has to follow ApplyChanges, so that no option marked during that call remains set.
  ParagraphController()->SourceProperties()->SetOptions(
      TdxParagraphFormattingOptions::EmptyOptions());
  accept();
}

} // namespace zendrel
