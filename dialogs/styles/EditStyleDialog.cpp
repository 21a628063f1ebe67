/*
 * Edits a working copy of one paragraph or character style and shows the outcome in a small
 * preview document. The form's handlers write into the copy, mostly through the controller and its
 * property accessors, and then reread the copy's merged values for the toolbar and the preview.
 * InitializeForm has to run before UpdateFormCore, since it fills the lists and builds the preview
 * that later updates write to. One flag, FSubscribed, mutes handlers while code fills the
 * controls. Choosing another style in the top list swaps the controller and runs the same path
 * again.
 */
#include "dialogs/styles/EditStyleDialog.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/text/StylePropertyAccessors.h"
#include "engine/base/FileDialogs.h"
#include "engine/base/Messages.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/SimpleView.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Without a registered file dialog service the warning is dropped silently, so callers can't rely
// on the user having seen it.
void ShowWarning(const String& AText) {
  if (IdxFileDialogService* service = FileDialogService())
    service->ShowWarningMessage(AText);
}

// The downcast is unchecked: it holds only for styles whose model is a TdxSimpleDocumentModel or
// derives from it.
TdxSimpleDocumentModel* StyleModel(const TdxStyleBase* AStyle) {
  return static_cast<TdxSimpleDocumentModel*>(AStyle->DocumentModel());
}

// The paragraph spacing step of the toolbar: 6 points.
constexpr int32_t SpacingStepPoints = 6;

// Paired by index with the alignment buttons in the constructor and in RefreshFormatting. The
// three lists must keep the same order, or a click sets one alignment while another button goes
// down.
constexpr TdxRichEditParagraphAlignment GAlignments[] = {
    TdxRichEditParagraphAlignment::Left, TdxRichEditParagraphAlignment::Center,
    TdxRichEditParagraphAlignment::Right, TdxRichEditParagraphAlignment::Justify};
// Paired by index with the line spacing buttons in the same two places as the alignments.
constexpr TdxRichEditParagraphLineSpacing GLineSpacings[] = {
    TdxRichEditParagraphLineSpacing::Single, TdxRichEditParagraphLineSpacing::Sesquialteral,
    TdxRichEditParagraphLineSpacing::Double};

// The sample paragraphs around the edited one: grey 10-point text.
constexpr Char PreviewFontName[] = u"Times New Roman";
// In half-points, as the name says: 20 stands for 10 points.
constexpr int32_t PreviewDoubleFontSize = 20;
// The top byte is the alpha, so this is an opaque grey with 0xBF in each colour channel.
constexpr TdxAlphaColor PreviewForeColor = 0xFFBFBFBF;
// The edited paragraph shows at most this many characters of its text.
constexpr int32_t PreviewTextLength = 255;

} // namespace

// ---- Controller -------------------------------------------------------------

TdxEditStyleFormController::TdxEditStyleFormController(
    TdxEditStyleFormControllerParameters* AParameters)
    : FParameters(AParameters) {}

// Defined here, where the property types are complete.
TdxEditStyleFormController::~TdxEditStyleFormController() = default;

bool TdxEditStyleFormController::IsParagraphStyle() const {
  return FParameters->IsParagraphStyle();
}

// May lie outside the document's paragraphs; FillPreview checks the range and falls back to sample
// text.
int32_t TdxEditStyleFormController::ParagraphIndex() const {
  return FParameters->ParagraphIndex();
}

// Null while a character style is edited. Callers either test the result or are reached only for
// paragraph styles.
TdxParagraphStyle* TdxEditStyleFormController::IntermediateParagraphStyle() const {
  return FParameters->TargetParagraphStyle();
}

TdxCharacterStyle* TdxEditStyleFormController::IntermediateCharacterStyle() const {
  return FParameters->TargetCharacterStyle();
}

// The working copy that takes the edits, whichever kind it is. SourceStyle is its counterpart in
// the document, used for identity, lookups by name and access to the model.
TdxStyleBase* TdxEditStyleFormController::IntermediateStyle() const {
  if (IsParagraphStyle())
    return IntermediateParagraphStyle();
  return IntermediateCharacterStyle();
}

TdxStyleBase* TdxEditStyleFormController::SourceStyle() const {
  if (IsParagraphStyle())
    return FParameters->ParagraphSourceStyle();
  return FParameters->CharacterSourceStyle();
}

// Taken from the source style's model and of the source style's kind. InitializeForm relies on
// that when it offers these items as base and following styles without checking their type.
const TdxStyleCollectionBase* TdxEditStyleFormController::Styles() const {
  TdxSimpleDocumentModel* model = StyleModel(SourceStyle());
  if (IsParagraphStyle())
    return model->ParagraphStyles();
  return model->CharacterStyles();
}

const String& TdxEditStyleFormController::StyleName() const {
  return IntermediateStyle()->StyleName();
}

// Stored as typed, with no check here: half-typed names pass through this method too. ValidateForm
// does the check at the end.
void TdxEditStyleFormController::SetStyleName(const String& AValue) {
  IntermediateStyle()->SetStyleNameCore(AValue);
}

void TdxEditStyleFormController::SetParent(TdxStyleBase* AParent) {
  IntermediateStyle()->SetParentStyleCore(AParent);
}

// Does nothing for a character style, which has no following style.
void TdxEditStyleFormController::SetNextStyle(TdxParagraphStyle* AStyle) {
  if (TdxParagraphStyle* style = IntermediateParagraphStyle())
    style->SetNextParagraphStyleCore(AStyle);
}

bool TdxEditStyleFormController::IsValidName(const String& AName) const {
  return TdxEditStyleHelper::IsValidStyleName(AName, SourceStyle(), Styles());
}

// Pairs the copy's own character properties with a snapshot of what it inherits, so that a change
// can be judged against both. The snapshot is taken at the call, which is why each edit asks for a
// new accessor: one kept across a change of base style would still hold the old base's values. The
// accessor owns the snapshot, but the own properties belong to the style and have to outlive it.
std::unique_ptr<TdxCharacterPropertyAccessor>
TdxEditStyleFormController::GetCharacterPropertyAccessor() const {
  // What the style would inherit: its parent's merged values, else the
  // document's defaults.
  auto parent = std::make_unique<TdxCharacterFormattingInfo>();
  TdxCharacterProperties* own = nullptr;
  if (TdxParagraphStyle* style = IntermediateParagraphStyle()) {
    // A paragraph style carries character properties as well, so the font controls work on these
    // and take their inherited values from the base paragraph style.
    own = style->CharacterProperties();
    if (style->Parent())
      parent->CopyFrom(style->Parent()->GetMergedWithDefaultCharacterProperties()->Info());
    else
      parent->CopyFrom(StyleModel(style)->DefaultCharacterProperties()->CharacterInfo());
  } else {
    TdxCharacterStyle* characterStyle = IntermediateCharacterStyle();
    own = characterStyle->CharacterProperties();
    if (characterStyle->Parent())
      parent->CopyFrom(characterStyle->Parent()->GetMergedWithDefaultCharacterProperties()->Info());
    else
      parent->CopyFrom(StyleModel(characterStyle)->DefaultCharacterProperties()->CharacterInfo());
  }
  return std::make_unique<TdxCharacterPropertyAccessor>(own, std::move(parent));
}

// The paragraph counterpart of GetCharacterPropertyAccessor. It uses the style without a null test
// and so must not be called while a character style is edited.
std::unique_ptr<TdxParagraphPropertyAccessor>
TdxEditStyleFormController::GetParagraphPropertyAccessor() const {
  TdxParagraphStyle* style = IntermediateParagraphStyle();
  auto parent = std::make_unique<TdxParagraphFormattingInfo>();
  if (style->Parent())
    parent->CopyFrom(style->Parent()->GetMergedWithDefaultParagraphProperties()->Info());
  else
    parent->CopyFrom(StyleModel(style)->DefaultParagraphProperties()->Info());
  return std::make_unique<TdxParagraphPropertyAccessor>(style->ParagraphProperties(),
                                                        std::move(parent));
}

std::unique_ptr<TdxMergedCharacterProperties>
TdxEditStyleFormController::GetIntermediateMergedCharacterProperties() const {
  if (TdxParagraphStyle* style = IntermediateParagraphStyle())
    return style->GetMergedWithDefaultCharacterProperties();
  return IntermediateCharacterStyle()->GetMergedWithDefaultCharacterProperties();
}

// Takes over the result of the font dialog. The dialog hands back a full set of merged values, and
// writing all of them would turn everything inherited into own values and cut the style off from
// later changes of its base. So each value is compared with what the copy shows now, and only a
// difference is written. With a merged size of 20 half-points, a result of 20 leaves the style
// alone, while 24 calls ChangeDoubleFontSize(24).
void TdxEditStyleFormController::CopyCharacterPropertiesFromMerged(
    const TdxMergedCharacterProperties& AMerged) {
  // Kept in a local because m below refers into it; a temporary would be gone before the first
  // comparison.
  const std::unique_ptr<TdxMergedCharacterProperties> current =
      GetIntermediateMergedCharacterProperties();
  const TdxCharacterFormattingInfo& r = *AMerged.Info();
  const TdxCharacterFormattingInfo& m = *current->Info();
  const std::unique_ptr<TdxCharacterPropertyAccessor> accessor = GetCharacterPropertyAccessor();
// The name is used three ways: as getter on both infos and, pasted, as the accessor's Change
// method. A property can join the list only if it has all of them.
#define ZENDREL_COPY_CHANGED(NAME)                                                                 \
  if (r.NAME() != m.NAME())                                                                        \
    accessor->Change##NAME(r.NAME());
  ZENDREL_COPY_CHANGED(FontName)
  ZENDREL_COPY_CHANGED(FontBold)
  ZENDREL_COPY_CHANGED(FontItalic)
  ZENDREL_COPY_CHANGED(DoubleFontSize)
  ZENDREL_COPY_CHANGED(ForeColor)
  ZENDREL_COPY_CHANGED(FontUnderlineType)
  ZENDREL_COPY_CHANGED(UnderlineColor)
  ZENDREL_COPY_CHANGED(FontStrikeoutType)
  ZENDREL_COPY_CHANGED(UnderlineWordsOnly)
  ZENDREL_COPY_CHANGED(Script)
  ZENDREL_COPY_CHANGED(AllCaps)
  ZENDREL_COPY_CHANGED(Hidden)
#undef ZENDREL_COPY_CHANGED
}

// Takes over the result of the paragraph dialog by the same rule as the character version: only
// values that differ from the present merged ones become the style's own. It needs a paragraph
// style, which ParagraphDialogExecute makes sure of before it opens the dialog.
void TdxEditStyleFormController::CopyParagraphPropertiesFromMerged(
    const TdxMergedParagraphProperties& AMerged) {
  TdxParagraphStyle* style = IntermediateParagraphStyle();
  const std::unique_ptr<TdxMergedParagraphProperties> current =
      style->GetMergedWithDefaultParagraphProperties();
  const TdxParagraphFormattingInfo& r = *AMerged.Info();
  const TdxParagraphFormattingInfo& m = *current->Info();
  // Used for the two type properties only; the others go through the accessor.
  TdxParagraphProperties* own = style->ParagraphProperties();
  const std::unique_ptr<TdxParagraphPropertyAccessor> accessor = GetParagraphPropertyAccessor();
#define ZENDREL_COPY_CHANGED(NAME)                                                                 \
  if (r.NAME() != m.NAME())                                                                        \
    accessor->Change##NAME(r.NAME());
  ZENDREL_COPY_CHANGED(Alignment)
  ZENDREL_COPY_CHANGED(OutlineLevel)
  ZENDREL_COPY_CHANGED(LeftIndent)
  ZENDREL_COPY_CHANGED(RightIndent)
  // The two types have no accessor: they are written as they are.
  if (r.FirstLineIndentType() != m.FirstLineIndentType())
    own->SetFirstLineIndentType(r.FirstLineIndentType());
  ZENDREL_COPY_CHANGED(FirstLineIndent)
  ZENDREL_COPY_CHANGED(SpacingBefore)
  ZENDREL_COPY_CHANGED(SpacingAfter)
  if (r.LineSpacingType() != m.LineSpacingType())
    own->SetLineSpacingType(r.LineSpacingType());
  ZENDREL_COPY_CHANGED(LineSpacing)
  ZENDREL_COPY_CHANGED(BeforeAutoSpacing)
  ZENDREL_COPY_CHANGED(AfterAutoSpacing)
  ZENDREL_COPY_CHANGED(ContextualSpacing)
  ZENDREL_COPY_CHANGED(KeepLinesTogether)
  ZENDREL_COPY_CHANGED(KeepWithNext)
  ZENDREL_COPY_CHANGED(PageBreakBefore)
  ZENDREL_COPY_CHANGED(SuppressLineNumbers)
  ZENDREL_COPY_CHANGED(SuppressHyphenation)
  ZENDREL_COPY_CHANGED(WidowOrphanControl)
  ZENDREL_COPY_CHANGED(BackColor)
#undef ZENDREL_COPY_CHANGED
}

namespace {

// The steps start from what the style shows (its merged value): an own
// value the style does not use holds the model's initial value instead.
void StepParagraphValue(TdxParagraphStyle* AStyle, int32_t AStep,
                        int32_t (TdxParagraphFormattingInfo::*AGetter)() const,
                        void (TdxParagraphProperties::*ASetter)(int32_t)) {
  // Steps below zero stop at zero. A merged spacing of 4 points lowered by 6 gives max(0, -2), so
  // 0, and this becomes an own value of the style even if the 4 was inherited.
  const int32_t current = (AStyle->GetMergedWithDefaultParagraphProperties()->Info()->*AGetter)();
  (AStyle->ParagraphProperties()->*ASetter)(std::max(0, current + AStep));
}

} // namespace

// Converted at each call, because the size of a model unit depends on the document's converter.
// Where model units are twips, 6 points are 120.
int32_t TdxEditStyleFormController::SpacingStep() const {
  return StyleModel(SourceStyle())->UnitConverter()->PointsToModelUnits(SpacingStepPoints);
}

// 1.27 cm is half an inch. The cast drops any fraction of a model unit.
int32_t TdxEditStyleFormController::IndentStep() const {
  return static_cast<int32_t>(
      StyleModel(SourceStyle())->UnitConverter()->CentimetersToModelUnitsF(1.27f));
}

// Steps the space before and the space after separately, so a difference between them stays. From
// 6 and 10 points they go to 12 and 16. Like the other three step methods it needs a paragraph
// style; RefreshFormatting disables the buttons for character styles.
void TdxEditStyleFormController::IncreaseSpacing() {
  TdxParagraphStyle* style = IntermediateParagraphStyle();
  StepParagraphValue(style, SpacingStep(), &TdxParagraphFormattingInfo::SpacingBefore,
                     &TdxParagraphProperties::SetSpacingBefore);
  StepParagraphValue(style, SpacingStep(), &TdxParagraphFormattingInfo::SpacingAfter,
                     &TdxParagraphProperties::SetSpacingAfter);
}

// The floor at zero applies to each side alone, so a difference can shrink here: from 4 and 10
// points the two go to 0 and 4, and raising them again gives 6 and 10.
void TdxEditStyleFormController::DecreaseSpacing() {
  TdxParagraphStyle* style = IntermediateParagraphStyle();
  StepParagraphValue(style, -SpacingStep(), &TdxParagraphFormattingInfo::SpacingBefore,
                     &TdxParagraphProperties::SetSpacingBefore);
  StepParagraphValue(style, -SpacingStep(), &TdxParagraphFormattingInfo::SpacingAfter,
                     &TdxParagraphProperties::SetSpacingAfter);
}

// Moves the left indent only; the right and first line indents stay as they are.
void TdxEditStyleFormController::IncreaseIndent() {
  StepParagraphValue(IntermediateParagraphStyle(), IndentStep(),
                     &TdxParagraphFormattingInfo::LeftIndent,
                     &TdxParagraphProperties::SetLeftIndent);
}

// Stops at zero, so this button can't give a negative left indent. One that is negative already
// goes to 0.
void TdxEditStyleFormController::DecreaseIndent() {
  StepParagraphValue(IntermediateParagraphStyle(), -IndentStep(),
                     &TdxParagraphFormattingInfo::LeftIndent,
                     &TdxParagraphProperties::SetLeftIndent);
}

// ---- Form -------------------------------------------------------------------

namespace {

// Buttons start out checkable, and the constructor switches that off for the step buttons. Without
// a focus policy a click leaves the keyboard focus in the editor that has it.
QToolButton* AddToolButton(QWidget* AParent, QBoxLayout* ALayout, const char* AName) {
  auto* button = new QToolButton(AParent);
  button->setObjectName(QString::fromLatin1(AName));
  button->setCheckable(true);
  button->setFocusPolicy(Qt::NoFocus);
  ALayout->addWidget(button);
  return button;
}

// The style an item of a style list carries, nil for none.
TdxStyleBase* ItemStyle(const QComboBox* ACombo) {
  // No selection is treated like the "no style" item: both give null.
  if (ACombo->currentIndex() < 0)
    return nullptr;
  // The lists store their pointers as TdxStyleBase*, so they have to be read back as that type
  // before any cast to a derived style; a void* must return to the type it came from.
  return static_cast<TdxStyleBase*>(ACombo->currentData().value<void*>());
}

// Selects the item that carries AStyle. Null matches the empty base item that character styles
// get; a paragraph style without a base finds no such item and leaves the box blank. The index
// change emits a signal, which the handlers ignore while FSubscribed is false.
void SelectStyle(QComboBox* ACombo, const TdxStyleBase* AStyle) {
  for (int i = 0; i < ACombo->count(); ++i)
    if (ACombo->itemData(i).value<void*>() == AStyle) {
      ACombo->setCurrentIndex(i);
      return;
    }
  ACombo->setCurrentIndex(-1);
}

} // namespace

// Builds the controls and connects them once for the life of the form. Captions come later from
// ApplyLocalization and list contents from InitializeForm, which can run again for another style.
// Handlers fetch the controller when they fire instead of capturing it, because CurrentStyleChange
// replaces it.
TdxRichEditEditStyleDialogForm::TdxRichEditEditStyleDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  setObjectName(QStringLiteral("TdxRichEditEditStyleDialogForm"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  layout->addLayout(grid);
  // Puts a label and its editor in one grid row. The editor must exist already, since it becomes
  // the label's buddy: the label's shortcut key moves the focus there.
  auto addRow = [&](int ARow, const char* AName, QWidget*& ALabel, QWidget* AEdit) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(AName));
    label->setBuddy(AEdit);
    ALabel = label;
    grid->addWidget(label, ARow, 0);
    grid->addWidget(AEdit, ARow, 1);
  };
  lblSelectedStyle = NewDialogSeparator(this, "lblSelectedStyle");
  grid->addWidget(lblSelectedStyle, 0, 0, 1, 2);
  cmbCurrentStyle = new QComboBox(this);
  cmbCurrentStyle->setObjectName(QStringLiteral("cmbCurrentStyle"));
  addRow(1, "lciCurrentStyle", lciCurrentStyle, cmbCurrentStyle);
  lblProperties = NewDialogSeparator(this, "lblProperties");
  grid->addWidget(lblProperties, 2, 0, 1, 2);
  // The three editors are created in the order they appear, which Qt also takes as the default tab
  // order.
  edtName = new QLineEdit(this);
  edtName->setObjectName(QStringLiteral("edtName"));
  cmbParent = new QComboBox(this);
  cmbParent->setObjectName(QStringLiteral("cmbParent"));
  cmbNextStyle = new QComboBox(this);
  cmbNextStyle->setObjectName(QStringLiteral("cmbNextStyle"));
  addRow(3, "lcilName", lcilName, edtName);
  addRow(4, "lcilStyleBasedOn", lcilStyleBasedOn, cmbParent);
  addRow(5, "lciStyleForFollowingParagraph", lciStyleForFollowingParagraph, cmbNextStyle);
  lblFormatting = NewDialogSeparator(this, "lblFormatting");
  layout->addWidget(lblFormatting);

  auto* fontBar = new QHBoxLayout();
  layout->addLayout(fontBar);
  cmbFontEdit = new TdxRichEditFontNameComboBox(this);
  cmbFontEdit->setObjectName(QStringLiteral("cmbFontEdit"));
  fontBar->addWidget(cmbFontEdit);
  cmbFontSize = new QComboBox(this);
  cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
  cmbFontSize->setEditable(true);
  fontBar->addWidget(cmbFontSize);
  cmbFontColor = new TdxColorEdit(this);
  cmbFontColor->setObjectName(QStringLiteral("cmbFontColor"));
  fontBar->addWidget(cmbFontColor);
  auto* toolbar = new QHBoxLayout();
  layout->addLayout(toolbar);
  btnToggleFontBold = AddToolButton(this, toolbar, "btnToggleFontBold");
  btnToggleFontItalic = AddToolButton(this, toolbar, "btnToggleFontItalic");
  btnToggleFontUnderline = AddToolButton(this, toolbar, "btnToggleFontUnderline");
  btnToggleParagraphAlignmentLeft = AddToolButton(this, toolbar, "btnToggleParagraphAlignmentLeft");
  btnToggleParagraphAlignmentCenter =
      AddToolButton(this, toolbar, "btnToggleParagraphAlignmentCenter");
  btnToggleParagraphAlignmentRight =
      AddToolButton(this, toolbar, "btnToggleParagraphAlignmentRight");
  btnToggleParagraphAlignmentJustify =
      AddToolButton(this, toolbar, "btnToggleParagraphAlignmentJustify");
  btnSingleParagraphSpacing = AddToolButton(this, toolbar, "btnSingleParagraphSpacing");
  btnSesquialteralParagraphSpacing =
      AddToolButton(this, toolbar, "btnSesquialteralParagraphSpacing");
  btnDoubleParagraphSpacing = AddToolButton(this, toolbar, "btnDoubleParagraphSpacing");
  // The line spacing buttons have no caption: the factor stands for them.
  btnSingleParagraphSpacing->setText(QStringLiteral("1"));
  btnSesquialteralParagraphSpacing->setText(QStringLiteral("1.5"));
  btnDoubleParagraphSpacing->setText(QStringLiteral("2"));
  btnDecrementIndent = AddToolButton(this, toolbar, "btnDecrementIndent");
  btnIncrementIndent = AddToolButton(this, toolbar, "btnIncrementIndent");
  btnIncreaseParagraphSpacing = AddToolButton(this, toolbar, "btnIncreaseParagraphSpacing");
  btnDecreaseParagraphSpacing = AddToolButton(this, toolbar, "btnDecreaseParagraphSpacing");
  // Spacing steps have no localised caption: arrows stand for them.
  btnIncreaseParagraphSpacing->setArrowType(Qt::UpArrow);
  btnDecreaseParagraphSpacing->setArrowType(Qt::DownArrow);
  // These four act once per click and have no state to show, so they must not stay down.
  for (QToolButton* button : {btnDecrementIndent, btnIncrementIndent, btnIncreaseParagraphSpacing,
                              btnDecreaseParagraphSpacing})
    button->setCheckable(false);

  PreviewRichEditControl = new TdxSimpleRichEditControl(this);
  PreviewRichEditControl->setObjectName(QStringLiteral("PreviewRichEditControl"));
  PreviewRichEditControl->setMinimumSize(400, 140);
  PreviewRichEditControl->SimpleView()->SetWordWrap(true);
  layout->addWidget(PreviewRichEditControl);

  auto* buttons = new QHBoxLayout();
  layout->addLayout(buttons);
  btnFormat = new QToolButton(this);
  btnFormat->setObjectName(QStringLiteral("btnFormat"));
  // A press opens the menu at once; the button has no action of its own.
  btnFormat->setPopupMode(QToolButton::InstantPopup);
  pmFormat = new QMenu(btnFormat);
  pmFormat->setObjectName(QStringLiteral("pmFormat"));
  // The actions start with empty texts, which ApplyLocalization fills in.
  aFontDialog = pmFormat->addAction(QString());
  aFontDialog->setObjectName(QStringLiteral("aFontDialog"));
  aParagraphDialog = pmFormat->addAction(QString());
  aParagraphDialog->setObjectName(QStringLiteral("aParagraphDialog"));
  aTabsDialog = pmFormat->addAction(QString());
  aTabsDialog->setObjectName(QStringLiteral("aTabsDialog"));
  btnFormat->setMenu(pmFormat);
  buttons->addWidget(btnFormat);
  AddOkCancelButtons(buttons);

  // This signal also fires when code clears, fills or selects in the list, so the flag is
  // essential here: CurrentStyleChange refills the very list that called it and would otherwise be
  // entered again.
  connect(cmbCurrentStyle, &QComboBox::currentIndexChanged, this, [this] {
    if (FSubscribed)
      CurrentStyleChange();
  });
  // textEdited comes from typing only, not from the setText in UpdateFormCore. The name has no
  // effect on the formatting, so nothing is refreshed.
  connect(edtName, &QLineEdit::textEdited, this, [this](const QString& AText) {
    if (FSubscribed)
      DialogController()->SetStyleName(FromQString(AText));
  });
  // Two signals cover the font name: activated for a choice from the list, editingFinished for a
  // typed name. One edit may raise both; the second then writes the same name again.
  connect(cmbFontEdit, &QComboBox::activated, this, [this] {
    if (FSubscribed)
      FontEditPropertiesChange();
  });
  connect(cmbFontEdit->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (FSubscribed)
      FontEditPropertiesChange();
  });
  cmbFontColor->OnChange = [this] {
    if (FSubscribed)
      FontColorPropertiesChange();
  };
  connect(cmbParent, &QComboBox::currentIndexChanged, this, [this] {
    if (FSubscribed)
      ParentChange();
  });
  // The downcast holds because InitializeForm fills this list only for paragraph styles, from the
  // paragraph style collection. The following style changes nothing in the preview, so no refresh
  // is needed.
  connect(cmbNextStyle, &QComboBox::currentIndexChanged, this, [this] {
    if (FSubscribed)
      DialogController()->SetNextStyle(static_cast<TdxParagraphStyle*>(ItemStyle(cmbNextStyle)));
  });
  // As with the font name, typed and chosen sizes arrive through different signals and end in the
  // same method, which checks them.
  connect(cmbFontSize->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (FSubscribed)
      FontSizePropertiesChange();
  });
  connect(cmbFontSize, &QComboBox::activated, this, [this] {
    if (FSubscribed)
      FontSizePropertiesChange();
  });
  // Connects a button to one character property. Qt flips a checkable button before it emits
  // clicked, so isChecked is already the new state. RefreshFormatting uses setChecked, which
  // doesn't emit clicked, and so can't call back into this handler.
  auto toggle = [this](QToolButton* AButton, auto AChange) {
    connect(AButton, &QToolButton::clicked, this, [this, AButton, AChange] {
      if (FSubscribed) {
        // The accessor is a temporary that lives until the end of this statement, long enough for
        // the change.
        AChange(*DialogController()->GetCharacterPropertyAccessor(), AButton->isChecked());
        RefreshFormatting();
      }
    });
  };
  toggle(btnToggleFontBold,
         [](TdxCharacterPropertyAccessor& A, bool AValue) { A.ChangeFontBold(AValue); });
  toggle(btnToggleFontItalic,
         [](TdxCharacterPropertyAccessor& A, bool AValue) { A.ChangeFontItalic(AValue); });
  // The button knows only single underline and none. With a double underline it shows as up, and a
  // click then replaces that underline with a single one.
  toggle(btnToggleFontUnderline, [](TdxCharacterPropertyAccessor& A, bool AValue) {
    A.ChangeFontUnderlineType(AValue ? TdxRichEditUnderlineType::Single
                                     : TdxRichEditUnderlineType::None);
  });
  const QToolButton* alignments[] = {
      btnToggleParagraphAlignmentLeft, btnToggleParagraphAlignmentCenter,
      btnToggleParagraphAlignmentRight, btnToggleParagraphAlignmentJustify};
  // The index is captured by value and picks the alignment, so the button order above must match
  // GAlignments.
  for (size_t i = 0; i < std::size(alignments); ++i)
    connect(alignments[i], &QToolButton::clicked, this, [this, i] {
      if (!FSubscribed)
        return;
      // Goes straight to the style's own properties, without an accessor.
      DialogController()->IntermediateParagraphStyle()->ParagraphProperties()->SetAlignment(
          GAlignments[i]);
      // Also makes the buttons act as a group: the click raises or lowers just the one button, and
      // the refresh sets all of them from the style. Clicking the one that is down already puts it
      // down again.
      RefreshFormatting();
    });
  const QToolButton* lineSpacings[] = {btnSingleParagraphSpacing, btnSesquialteralParagraphSpacing,
                                       btnDoubleParagraphSpacing};
  for (size_t i = 0; i < std::size(lineSpacings); ++i)
    connect(lineSpacings[i], &QToolButton::clicked, this, [this, i] {
      if (!FSubscribed)
        return;
      DialogController()->IntermediateParagraphStyle()->ParagraphProperties()->SetLineSpacingType(
          GLineSpacings[i]);
      RefreshFormatting();
    });
  connect(aFontDialog, &QAction::triggered, this, [this] { FontDialogExecute(); });
  connect(aParagraphDialog, &QAction::triggered, this, [this] { ParagraphDialogExecute(); });
  connect(aTabsDialog, &QAction::triggered, this, [this] { TabsDialogExecute(); });
  // Connects a button to one of the controller's step methods. Only the preview is updated,
  // because the toolbar shows no indent or spacing amounts that would need a refresh.
  auto step = [this](QToolButton* AButton, void (TdxEditStyleFormController::*AStep)()) {
    connect(AButton, &QToolButton::clicked, this, [this, AStep] {
      (DialogController()->*AStep)();
      UpdatePreview();
    });
  };
  step(btnIncreaseParagraphSpacing, &TdxEditStyleFormController::IncreaseSpacing);
  step(btnDecreaseParagraphSpacing, &TdxEditStyleFormController::DecreaseSpacing);
  step(btnIncrementIndent, &TdxEditStyleFormController::IncreaseIndent);
  step(btnDecrementIndent, &TdxEditStyleFormController::DecreaseIndent);
}

// The cast relies on CreateController, which makes this type of controller. UpdatePreview allows
// for a null result; the handlers expect a controller to be set.
TdxEditStyleFormController* TdxRichEditEditStyleDialogForm::DialogController() const {
  return static_cast<TdxEditStyleFormController*>(Controller());
}

// The parameters have to be those of the edit style dialog: the cast isn't checked.
// CurrentStyleChange calls this as well, with the same parameters object after changing its source
// style.
std::unique_ptr<TdxFormController>
TdxRichEditEditStyleDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  return std::make_unique<TdxEditStyleFormController>(
      static_cast<TdxEditStyleFormControllerParameters*>(AParameters));
}

void TdxRichEditEditStyleDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditEditStyleDialogForm);
  SetCaption(lblSelectedStyle, sdxRichEditEditStyleDialogSelectedStyle);
  SetCaption(lciCurrentStyle, sdxRichEditEditStyleDialogCurrentStyle);
  SetCaption(lblProperties, sdxRichEditEditStyleDialogProperties);
  SetCaption(lblFormatting, sdxRichEditEditStyleDialogFormatting);
  SetCaption(lcilName, sdxRichEditEditStyleDialogName);
  SetCaption(lcilStyleBasedOn, sdxRichEditEditStyleDialogStyleBasedOn);
  SetCaption(lciStyleForFollowingParagraph, sdxRichEditEditStyleDialogStyleForFollowingParagraph);
  // Only buttons with a localised caption and hint are in this table; the line spacing and
  // paragraph spacing buttons got their texts and arrows in the constructor.
  struct TButton {
    QToolButton* Button;
    const ResourceString* Caption;
    const ResourceString* Hint;
  };
  const TButton buttons[] = {
      {btnToggleFontBold, &sdxRichEditEditStyleDialogToggleFontBold,
       &sdxRichEditEditStyleDialogToggleFontBoldHint},
      {btnToggleFontItalic, &sdxRichEditEditStyleDialogToggleFontItalic,
       &sdxRichEditEditStyleDialogToggleFontItalicHint},
      {btnToggleFontUnderline, &sdxRichEditEditStyleDialogToggleFontUnderline,
       &sdxRichEditEditStyleDialogToggleFontUnderlineHint},
      {btnToggleParagraphAlignmentLeft, &sdxRichEditEditStyleDialogToggleParagraphAlignmentLeft,
       &sdxRichEditEditStyleDialogToggleParagraphAlignmentLeftHint},
      {btnToggleParagraphAlignmentCenter, &sdxRichEditEditStyleDialogToggleParagraphAlignmentCenter,
       &sdxRichEditEditStyleDialogToggleParagraphAlignmentCenterHint},
      {btnToggleParagraphAlignmentRight, &sdxRichEditEditStyleDialogToggleParagraphAlignmentRight,
       &sdxRichEditEditStyleDialogToggleParagraphAlignmentRightHint},
      {btnToggleParagraphAlignmentJustify,
       &sdxRichEditEditStyleDialogToggleParagraphAlignmentJustify,
       &sdxRichEditEditStyleDialogToggleParagraphAlignmentJustifyHint},
      {btnDecrementIndent, &sdxRichEditEditStyleDialogDecrementIndent,
       &sdxRichEditEditStyleDialogDecrementIndentHint},
      {btnIncrementIndent, &sdxRichEditEditStyleDialogIncrementIndent,
       &sdxRichEditEditStyleDialogIncrementIndentHint},
  };
  // The buttons stand for the actions' pictures: their captions show
  // without giving keys, which the labels of the form own.
  for (const TButton& item : buttons) {
    item.Button->setText(ToQString(WithoutMnemonic(GetResString(*item.Caption))));
    item.Button->setToolTip(ToQString(GetResString(*item.Hint)));
  }
  // Keeps its shortcut key, unlike the toolbar buttons above.
  SetCaption(btnFormat, sdxRichEditEditStyleDialogButtonFormat);
  aFontDialog->setText(ToQString(GetResString(sdxRichEditEditStyleDialogFontDialog)));
  aParagraphDialog->setText(ToQString(GetResString(sdxRichEditEditStyleDialogParagraphDialog)));
  aTabsDialog->setText(ToQString(GetResString(sdxRichEditEditStyleDialogTabsDialog)));
  cmbFontColor->SetAutoCaption(GetResString(sdxRichEditFontDialogButtonColorAuto));
}

// Fills the lists for the style being edited and builds the preview. It runs again after each
// change of the current style, so every list is cleared first; without that the items would
// double. It has to run with FSubscribed false, as clearing and filling the lists raises index
// changes.
void TdxRichEditEditStyleDialogForm::InitializeForm() {
  TdxEditStyleFormController* controller = DialogController();
  cmbFontSize->clear();
  // Only suggestions: the box is editable, so a size such as 10.5 can be typed.
  for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
    cmbFontSize->addItem(QString::number(size));
  const bool paragraph = controller->IsParagraphStyle();
  const TdxStyleBase* source = controller->SourceStyle();
  const TdxStyleCollectionBase* styles = controller->Styles();
  cmbCurrentStyle->clear();
  cmbParent->clear();
  cmbNextStyle->clear();
  // Every style of the document, paragraph styles first.
  TdxSimpleDocumentModel* model = StyleModel(source);
  for (const TdxStyleCollectionBase* collection :
       {static_cast<const TdxStyleCollectionBase*>(model->ParagraphStyles()),
        static_cast<const TdxStyleCollectionBase*>(model->CharacterStyles())})
    for (int32_t i = 0; i < collection->Count(); ++i)
      if (TdxStyleBase* style = collection->GetItem(i); !style->Deleted())
        cmbCurrentStyle->addItem(ToQString(style->StyleName()), QVariant::fromValue<void*>(style));
  // A character style may have no base, and this first item, which carries null, lets the user
  // choose that. Paragraph styles get no such item.
  if (!paragraph)
    cmbParent->addItem(ToQString(GetResString(sdxRichEditEditStyleDialogEmptyParentStyle)),
                       QVariant::fromValue<void*>(nullptr));
  // The base style list leaves out the style and its descendants, so that
  // no chain of bases can turn into a circle.
  for (int32_t i = 0; i < styles->Count(); ++i) {
    // Deleted styles are still in the collection and are left out of the lists by this test.
    TdxStyleBase* style = styles->GetItem(i);
    if (style->Deleted())
      continue;
    const QString name = ToQString(style->StyleName());
    if (source->IsParentValid(style))
      cmbParent->addItem(name, QVariant::fromValue<void*>(style));
    if (paragraph)
      cmbNextStyle->addItem(name, QVariant::fromValue<void*>(style));
  }
  // A following style, paragraph settings and tabs exist for paragraph styles only.
  cmbNextStyle->setEnabled(paragraph);
  aParagraphDialog->setEnabled(paragraph);
  aTabsDialog->setEnabled(paragraph);
  // Comes last, but still before the first UpdateFormCore, whose refresh writes into the preview
  // style that this sets.
  FillPreview();
}

// Shows the copy's name, base and following style, then the formatting. The current style list is
// matched with the source style, because its items are the document's styles and the copy is not
// among them. The base is compared by pointer too, so the copy's parent has to be the document's
// own style object.
void TdxRichEditEditStyleDialogForm::UpdateFormCore() {
  TdxEditStyleFormController* controller = DialogController();
  edtName->setText(ToQString(controller->StyleName()));
  SelectStyle(cmbCurrentStyle, controller->SourceStyle());
  SelectStyle(cmbParent, controller->IntermediateStyle()->Parent());
  if (TdxParagraphStyle* style = controller->IntermediateParagraphStyle())
    SelectStyle(cmbNextStyle, style->NextParagraphStyle());
  RefreshFormatting();
}

// Brings the toolbar and the preview in line with the working copy. It is called after edits that
// can change what the toolbar shows, and after a rejected font size to put the valid one back. The
// values shown are the merged ones, so an inherited bold presses the button just like an own one.
void TdxRichEditEditStyleDialogForm::RefreshFormatting() {
  TdxEditStyleFormController* controller = DialogController();
  const bool paragraph = controller->IsParagraphStyle();
  std::unique_ptr<TdxCharacterFormattingInfo> character =
      std::make_unique<TdxCharacterFormattingInfo>();
  if (paragraph)
    character->CopyFrom(controller->IntermediateParagraphStyle()
                            ->GetMergedWithDefaultCharacterProperties()
                            ->Info());
  else
    character->CopyFrom(controller->IntermediateCharacterStyle()
                            ->GetMergedWithDefaultCharacterProperties()
                            ->Info());
  cmbFontEdit->SetFontName(character->FontName());
  // A colour of 0 means automatic and is shown as an empty value; FontColorPropertiesChange turns
  // the empty value back into 0.
  cmbFontColor->SetValue(
      character->ForeColor() ? std::optional<TdxAlphaColor>(character->ForeColor()) : std::nullopt);
  btnToggleFontBold->setChecked(character->FontBold());
  btnToggleFontItalic->setChecked(character->FontItalic());
  btnToggleFontUnderline->setChecked(character->FontUnderlineType() ==
                                     TdxRichEditUnderlineType::Single);
  // Half-points to points: 21 shows as 10.5 and 20 as 10. The division is by 2.0, since an integer
  // division would lose the half.
  cmbFontSize->setEditText(QString::number(character->DoubleFontSize() / 2.0));
  QToolButton* paragraphButtons[] = {btnToggleFontBold,
                                     btnToggleFontItalic,
                                     btnToggleFontUnderline,
                                     btnToggleParagraphAlignmentLeft,
                                     btnToggleParagraphAlignmentCenter,
                                     btnToggleParagraphAlignmentRight,
                                     btnToggleParagraphAlignmentJustify,
                                     btnSingleParagraphSpacing,
                                     btnSesquialteralParagraphSpacing,
                                     btnDoubleParagraphSpacing,
                                     btnDecrementIndent,
                                     btnIncrementIndent,
                                     btnIncreaseParagraphSpacing,
                                     btnDecreaseParagraphSpacing};
  for (QToolButton* button : paragraphButtons)
    button->setEnabled(paragraph);
  // Done before the return below, so that character styles get their preview as well.
  UpdatePreview();
  // From here on the paragraph style is used without a test, and for a character style it is null.
  if (!paragraph)
    return;
  const TdxRichEditParagraphAlignment alignment = controller->IntermediateParagraphStyle()
                                                      ->GetMergedWithDefaultParagraphProperties()
                                                      ->Info()
                                                      ->Alignment();
  QToolButton* alignmentButtons[] = {
      btnToggleParagraphAlignmentLeft, btnToggleParagraphAlignmentCenter,
      btnToggleParagraphAlignmentRight, btnToggleParagraphAlignmentJustify};
  for (size_t i = 0; i < std::size(alignmentButtons); ++i)
    alignmentButtons[i]->setChecked(GAlignments[i] == alignment);
  // The style's own line spacing: none is down for another kind.
  const TdxRichEditParagraphLineSpacing lineSpacing =
      controller->IntermediateParagraphStyle()->ParagraphProperties()->LineSpacingType();
  QToolButton* lineSpacingButtons[] = {btnSingleParagraphSpacing, btnSesquialteralParagraphSpacing,
                                       btnDoubleParagraphSpacing};
  for (size_t i = 0; i < std::size(lineSpacingButtons); ++i)
    lineSpacingButtons[i]->setChecked(GLineSpacings[i] == lineSpacing);
}

namespace {

// ABase, or ABase followed by the first number that no style of the
// collection has yet.
String UniqueStyleName(const String& ABase, const TdxStyleCollectionBase* AStyles) {
  // If the base name and the base name followed by 1 are both taken, the result ends in 2. The
  // number is always appended to ABase, not to the last attempt.
  String name = ABase;
  for (int32_t i = 1; AStyles->GetStyleIndexByName(name) >= 0; ++i)
    name = ABase + IntToStr(i);
  return name;
}

template <class TStyle>
int32_t AddHelperStyle(TdxDocumentModel* AModel, TdxStyleCollectionBase* AStyles,
                       const String& AName) {
  // Adds a style without a base and returns its index. The name is made unique first, because the
  // preview already holds copies of the document's styles, one of which might have the same name.
  return AStyles->AddNewStyle(
      std::make_unique<TStyle>(AModel, nullptr, UniqueStyleName(AName, AStyles)));
}

// Each style of ASource's collection onto the preview's style of its name,
// or added to the preview.
template <class TStyle>
void CopyStyles(const TdxStyleCollectionBase* ASource, TdxStyleCollectionBase* ATarget,
                TdxDocumentModel* ATargetModel) {
  // Matching by name matters because a new document comes with styles of its own: those are
  // overwritten in place, and only names it lacks are added. The casts need both collections to
  // hold TStyle objects.
  for (int32_t i = 0; i < ASource->Count(); ++i) {
    auto* style = static_cast<TStyle*>(ASource->GetItem(i));
    if (style->Deleted())
      continue;
    const int32_t index = ATarget->GetStyleIndexByName(style->StyleName());
    if (index >= 0)
      style->CopyTo(static_cast<TStyle*>(ATarget->GetItem(index)));
    else
      style->Copy(ATargetModel);
  }
}

// Sample text is built by repeating a short localised phrase, long enough to wrap over several
// lines.
String Repeated(const ResourceString& AText, int32_t ACount) {
  const String text = GetResString(AText);
  String result;
  for (int32_t i = 0; i < ACount; ++i)
    result += text;
  return result;
}

} // namespace

// Builds the preview: three paragraphs, the middle one in the preview's own copy of the edited
// style and the outer two in a grey sample style. It ends with FPreviewStyle set to that copy,
// which UpdatePreview then keeps in line with the edits. The document's own text and styles are
// only read.
void TdxRichEditEditStyleDialogForm::FillPreview() {
  TdxEditStyleFormController* controller = DialogController();
  TdxStyleBase* source = controller->SourceStyle();
  auto* model = static_cast<TdxDocumentModel*>(source->DocumentModel());
  TdxSimpleRichEditControl* preview = PreviewRichEditControl;
  // A fresh document each time: switching the style builds the preview
  // again.
  preview->InnerControlObject()->CreateNewDocument();
  TdxDocumentModel* target = preview->DocumentModel();
  TdxPieceTable* table = target->MainPieceTable();
  // The whole build is one update, ended when the scope is left.
  target->BeginUpdate();
  ScopeClose end([target] { target->EndUpdate(); });
  // The copies must be in place before the style lookups by name below and in UpdatePreview, which
  // find their styles only because names are equal in both documents.
  CopyStyles<TdxCharacterStyle>(model->CharacterStyles(), target->CharacterStyles(), target);
  CopyStyles<TdxParagraphStyle>(model->ParagraphStyles(), target->ParagraphStyles(), target);
  // The defaults are the end of each inheritance chain. Without them a value that no style sets
  // would look different in the preview than in the document.
  target->DefaultCharacterProperties()->CopyFrom(model->DefaultCharacterProperties()->Info());
  target->DefaultParagraphProperties()->CopyFrom(model->DefaultParagraphProperties()->Info());

  // The edited paragraph's own text, or sample text when it has none.
  String text;
  TdxPieceTable* sourceTable = model->ActivePieceTable();
  const int32_t index = controller->ParagraphIndex();
  if (index >= 0 && index < sourceTable->Paragraphs()->Count()) {
    const TdxSimpleParagraph* paragraph = sourceTable->Paragraphs()->GetItem(index);
    const int32_t start = paragraph->LogPosition();
    // Length counts the paragraph mark, hence the 1 taken off. A paragraph of 300 characters has
    // length 301 and gives min(300, 255), so 255; an empty one gives 0 and leaves the text to the
    // sample.
    const int32_t length = std::min(paragraph->Length() - 1, PreviewTextLength);
    if (length > 0)
      text = sourceTable->GetFilteredPlainText(
          TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(sourceTable, start),
          TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(sourceTable,
                                                                         start + length),
          [](int32_t) { return true; });
  }
  if (text.empty())
    text = Repeated(sdxRichEditEditStyleDialogCurrentParagraphText, 21);
  // Previous, edited, following: each inserted at the start.
  table->InsertParagraph(0, false);
  // The steps depend on each other's positions. The first mark splits the empty document in two,
  // with the second paragraph starting at 1, where the following text goes. The edited text then
  // goes in at 0, and the previous text at 0 in front of it. A last mark at the end of the
  // previous text parts these two: if that text has 200 characters, the mark goes in at 200.
  table->InsertText(1, Repeated(sdxRichEditEditStyleDialogFollowingParagraphText, 25), false);
  table->InsertText(0, text, false);
  const String previous = Repeated(sdxRichEditEditStyleDialogPreviousParagraphText, 10);
  table->InsertText(0, previous, false);
  table->InsertParagraph(static_cast<int32_t>(previous.size()), false);

  TdxParagraphStyleCollection* paragraphStyles = target->ParagraphStyles();
  TdxCharacterStyleCollection* characterStyles = target->CharacterStyles();
  // All helper styles are added after the copies, so that UniqueStyleName sees the document's
  // names and can avoid them.
  const int32_t sample =
      AddHelperStyle<TdxParagraphStyle>(target, paragraphStyles, u"_TempParagraphStyle");
  auto* sampleStyle = static_cast<TdxParagraphStyle*>(paragraphStyles->GetItem(sample));
  sampleStyle->CharacterProperties()->SetFontName(PreviewFontName);
  sampleStyle->CharacterProperties()->SetDoubleFontSize(PreviewDoubleFontSize);
  sampleStyle->CharacterProperties()->SetForeColor(PreviewForeColor);
  // The sample paragraphs get the edited style's tabs; there are none to take from a character
  // style.
  if (TdxParagraphStyle* edited = controller->IntermediateParagraphStyle())
    sampleStyle->Tabs()->SetTabs(*edited->Tabs()->GetTabs());
  // A new character style with no values set, so the text it is applied to takes its look from the
  // paragraph style.
  const int32_t sampleRuns =
      AddHelperStyle<TdxCharacterStyle>(target, characterStyles, u"_DefaultCharacterStyle");
  // The outer paragraphs, previous and following. The length less 1 keeps the paragraph mark out
  // of the range.
  for (int32_t i : {0, 2}) {
    TdxSimpleParagraph* paragraph = table->Paragraphs()->GetItem(i);
    paragraph->SetParagraphStyleIndex(sample);
    table->ApplyCharacterStyle(paragraph->LogPosition(), paragraph->Length() - 1, sampleRuns);
  }
  const int32_t plain =
      AddHelperStyle<TdxParagraphStyle>(target, paragraphStyles, u"_DefaultParagraphStyle");

  // The middle paragraph in the preview's copy of the edited style.
  TdxSimpleParagraph* middle = table->Paragraphs()->GetItem(1);
  const int32_t middleStart = middle->LogPosition();
  const int32_t middleLength = middle->Length() - 1;
  if (controller->IsParagraphStyle()) {
    // Looked up by the source style's name, since that is the name CopyStyles used; the working
    // copy may have been renamed by the user.
    const int32_t copy = paragraphStyles->GetStyleIndexByName(source->StyleName());
    middle->SetParagraphStyleIndex(copy);
    // Points into the preview document, which owns the style. It is valid only until the next
    // CreateNewDocument.
    FPreviewStyle = paragraphStyles->GetItem(copy);
    if (middleLength > 0)
      table->ApplyCharacterStyle(middleStart, middleLength, sampleRuns);
  } else {
    const int32_t copy = characterStyles->GetStyleIndexByName(source->StyleName());
    // A character style is shown on a plain paragraph, so that only the document's defaults lie
    // beneath it, and is applied to the text itself.
    middle->SetParagraphStyleIndex(plain);
    FPreviewStyle = characterStyles->GetItem(copy);
    if (middleLength > 0)
      table->ApplyCharacterStyle(middleStart, middleLength, copy);
  }
  // An empty selection at the start, so that no part of the sample appears selected.
  target->Selection()->SetStart(0);
  target->Selection()->SetEnd(0);
}

// Carries the working copy's present state over to the style in the preview; the text and the
// other styles stay as FillPreview left them. Before the preview is built, or while
// CurrentStyleChange has cleared the pointer, it does nothing.
void TdxRichEditEditStyleDialogForm::UpdatePreview() {
  TdxEditStyleFormController* controller = DialogController();
  if (!FPreviewStyle || !controller)
    return;
  TdxDocumentModel* target = PreviewRichEditControl->DocumentModel();
  target->BeginUpdate();
  ScopeClose end([target] { target->EndUpdate(); });
  // Own values, tabs and base (the preview's style of the base's name):
  // the preview has the document's defaults and styles, so the merged
  // values are the edited copy's.
  TdxStyleBase* edited = controller->IntermediateStyle();
  FPreviewStyle->CopyProperties(edited);
  // Both sides are of the same kind: FillPreview chose FPreviewStyle by the same controller, so
  // the cast holds whenever a paragraph style is edited.
  if (TdxParagraphStyle* paragraphStyle = controller->IntermediateParagraphStyle())
    static_cast<TdxParagraphStyle*>(FPreviewStyle)
        ->Tabs()
        ->SetTabs(*paragraphStyle->Tabs()->GetTabs());
  const TdxStyleCollectionBase* styles =
      controller->IsParagraphStyle()
          ? static_cast<const TdxStyleCollectionBase*>(target->ParagraphStyles())
          : static_cast<const TdxStyleCollectionBase*>(target->CharacterStyles());
  // The base belongs to the source document and can't be used in the preview directly, so its
  // namesake there is used. No base, or no style of that name, gives -1 and then a null parent.
  const int32_t parent =
      edited->Parent() ? styles->GetStyleIndexByName(edited->Parent()->StyleName()) : -1;
  FPreviewStyle->SetParent(parent >= 0 ? styles->GetItem(parent) : nullptr);
}

// Switches the dialog to another style of the document, which may be of the other kind. Selecting
// the style already being edited, or no style at all, changes nothing and keeps the edits.
void TdxRichEditEditStyleDialogForm::CurrentStyleChange() {
  auto* style = static_cast<TdxStyleBase*>(cmbCurrentStyle->currentData().value<void*>());
  if (!style || style == DialogController()->SourceStyle())
    return;
  // Fetched before SetController replaces the controller; the new one is created on the same
  // parameters object.
  TdxEditStyleFormControllerParameters* parameters = DialogController()->Parameters();
  // A fresh copy of the chosen style: the previous one's edits are gone.
  if (auto* paragraphStyle = dynamic_cast<TdxParagraphStyle*>(style))
    parameters->SetParagraphSourceStyle(paragraphStyle);
  else
    parameters->SetCharacterSourceStyle(static_cast<TdxCharacterStyle*>(style));
  // Must come before the lists are refilled, or their index changes would write into the new
  // style's copy as if the user had made them.
  UnsubscribeControlsEvents();
  // InitializeForm replaces the preview document and with it the style this points to; cleared, it
  // can't be used in between.
  FPreviewStyle = nullptr;
  // The order matters: the lists and the preview are filled from the new controller, and the
  // values are shown only once the lists contain them.
  SetController(CreateController(parameters));
  InitializeForm();
  UpdateForm();
}

void TdxRichEditEditStyleDialogForm::FontEditPropertiesChange() {
  DialogController()->GetCharacterPropertyAccessor()->ChangeFontName(cmbFontEdit->FontName());
  RefreshFormatting();
}

// An empty value is the automatic colour and is stored as 0.
void TdxRichEditEditStyleDialogForm::FontColorPropertiesChange() {
  DialogController()->GetCharacterPropertyAccessor()->ChangeForeColor(
      cmbFontColor->Value().value_or(0));
  RefreshFormatting();
}

// Accepts a size typed or chosen in points and stores it in half-points, so 10.5 becomes 21. A
// size that fails the check never reaches the style: the user gets the message, and the refresh
// puts the style's present size back in the box.
void TdxRichEditEditStyleDialogForm::FontSizePropertiesChange() {
  String message;
  int32_t halfPoints = 0;
  if (TdxEditStyleHelper::IsFontSizeValid(FromQString(cmbFontSize->currentText()), message,
                                          halfPoints)) {
    DialogController()->GetCharacterPropertyAccessor()->ChangeDoubleFontSize(halfPoints);
    // The preview is enough here, as the size box already shows the accepted size.
    UpdatePreview();
    return;
  }
  ShowWarning(message);
  RefreshFormatting();
}

// A new base changes every value the style doesn't set itself, so the toolbar is reread along with
// the preview. The empty item gives null and leaves the style without a base.
void TdxRichEditEditStyleDialogForm::ParentChange() {
  DialogController()->SetParent(ItemStyle(cmbParent));
  RefreshFormatting();
}

// The font dialog starts from the merged values, so it shows what the style really looks like,
// inherited values included. Sorting out which results become own values is left to
// CopyCharacterPropertiesFromMerged.
void TdxRichEditEditStyleDialogForm::FontDialogExecute() {
  std::unique_ptr<TdxMergedCharacterProperties> merged =
      DialogController()->GetIntermediateMergedCharacterProperties();
  Control()->ShowFontForm(
      merged.get(),
      [this](TdxMergedCharacterProperties* AResult, void*) {
        DialogController()->CopyCharacterPropertiesFromMerged(*AResult);
        RefreshFormatting();
      },
      nullptr);
}

// Works like FontDialogExecute, for paragraph values. A character style has none, so the method
// returns before anything is opened.
void TdxRichEditEditStyleDialogForm::ParagraphDialogExecute() {
  TdxParagraphStyle* style = DialogController()->IntermediateParagraphStyle();
  if (!style)
    return;
  const std::unique_ptr<TdxMergedParagraphProperties> merged =
      style->GetMergedWithDefaultParagraphProperties();
  Control()->ShowParagraphForm(
      merged.get(),
      [this](TdxMergedParagraphProperties* AResult, void*) {
        DialogController()->CopyParagraphPropertiesFromMerged(*AResult);
        RefreshFormatting();
      },
      nullptr);
}

// Starts from the style's own tabs, not merged with those of its base, and the result replaces the
// whole own set. The document's default tab width is passed along for the dialog.
void TdxRichEditEditStyleDialogForm::TabsDialogExecute() {
  TdxParagraphStyle* style = DialogController()->IntermediateParagraphStyle();
  if (!style)
    return;
  const std::unique_ptr<TdxTabFormattingInfo> tabs = style->Tabs()->GetTabs();
  auto* model = static_cast<TdxDocumentModel*>(DialogController()->SourceStyle()->DocumentModel());
  Control()->ShowTabsForm(
      tabs.get(), model->DocumentSettings()->DefaultTabWidth(),
      [this, style](TdxTabFormattingInfo* AResult, int32_t, IdxCommandUIState*) {
        style->Tabs()->SetTabs(*AResult);
        RefreshFormatting();
      },
      nullptr);
}

// The connections stay in place; only this flag decides whether guarded handlers act. The
// toolbar's step buttons and the format menu don't test it, because their signals come from the
// user and not from filling the controls.
void TdxRichEditEditStyleDialogForm::SubscribeControlsEvents() {
  FSubscribed = true;
}

void TdxRichEditEditStyleDialogForm::UnsubscribeControlsEvents() {
  FSubscribed = false;
}

// Checks the name in the edit box before the base class does its own validation. A rejected name
// shows the message and returns false without reaching the base.
bool TdxRichEditEditStyleDialogForm::ValidateForm() {
  if (!DialogController()->IsValidName(FromQString(edtName->text()))) {
    ShowWarning(GetResString(sdxRichEditExceptionParagraphStyleNameAlreadyExists));
    return false;
  }
  return TdxRichEditDialogFormBase::ValidateForm();
}

// Registers a factory only; a form is created when the factory is called with an owner.
void RegisterStyleDialogForms() {
  RegisterDialogForm(TdxRichEditDialog::EditStyle, [](QWidget* AOwner) {
    return std::make_unique<TdxRichEditEditStyleDialogForm>(AOwner);
  });
}

} // namespace zendrel
