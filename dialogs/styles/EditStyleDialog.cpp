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
#include "dialogs/text/StylePropertyAccessors.h"
#include "engine/base/Messages.h"
#include "engine/control/FormControllerParameters.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/units/UnitConverter.h"
#include "formats/FileDialogs.h"
#include "platform/StringUtils.h"

namespace zendrel {

namespace {

void ShowWarning(const String& AText) {
  if (IdxFileDialogService* service = FileDialogService())
    service->ShowWarningMessage(AText);
}

TdxSimpleDocumentModel* StyleModel(const TdxStyleBase* AStyle) {
  return static_cast<TdxSimpleDocumentModel*>(AStyle->DocumentModel());
}

// The paragraph spacing step of the toolbar: 6 points.
constexpr int32_t SpacingStepPoints = 6;

constexpr TdxRichEditParagraphAlignment GAlignments[] = {
    TdxRichEditParagraphAlignment::Left, TdxRichEditParagraphAlignment::Center,
    TdxRichEditParagraphAlignment::Right, TdxRichEditParagraphAlignment::Justify};

} // namespace

// ---- Controller -------------------------------------------------------------

TdxEditStyleFormController::TdxEditStyleFormController(
    TdxEditStyleFormControllerParameters* AParameters)
    : FParameters(AParameters) {}

TdxEditStyleFormController::~TdxEditStyleFormController() = default;

bool TdxEditStyleFormController::IsParagraphStyle() const {
  return FParameters->IsParagraphStyle();
}

TdxParagraphStyle* TdxEditStyleFormController::IntermediateParagraphStyle() const {
  return FParameters->TargetParagraphStyle();
}

TdxCharacterStyle* TdxEditStyleFormController::IntermediateCharacterStyle() const {
  return FParameters->TargetCharacterStyle();
}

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

const TdxStyleCollectionBase* TdxEditStyleFormController::Styles() const {
  TdxSimpleDocumentModel* model = StyleModel(SourceStyle());
  if (IsParagraphStyle())
    return model->ParagraphStyles();
  return model->CharacterStyles();
}

const String& TdxEditStyleFormController::StyleName() const {
  return IntermediateStyle()->StyleName();
}

void TdxEditStyleFormController::SetStyleName(const String& AValue) {
  IntermediateStyle()->SetStyleNameCore(AValue);
}

void TdxEditStyleFormController::SetParent(TdxStyleBase* AParent) {
  IntermediateStyle()->SetParentStyleCore(AParent);
}

void TdxEditStyleFormController::SetNextStyle(TdxParagraphStyle* AStyle) {
  if (TdxParagraphStyle* style = IntermediateParagraphStyle())
    style->SetNextParagraphStyleCore(AStyle);
}

bool TdxEditStyleFormController::IsValidName(const String& AName) const {
  return TdxEditStyleHelper::IsValidStyleName(AName, SourceStyle(), Styles());
}

std::unique_ptr<TdxCharacterPropertyAccessor>
TdxEditStyleFormController::GetCharacterPropertyAccessor() const {
  // What the style would inherit: its parent's merged values, else the
  // document's defaults.
  auto parent = std::make_unique<TdxCharacterFormattingInfo>();
  TdxCharacterProperties* own = nullptr;
  if (TdxParagraphStyle* style = IntermediateParagraphStyle()) {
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

void TdxEditStyleFormController::CopyCharacterPropertiesFromMerged(
    const TdxMergedCharacterProperties& AMerged) {
  const std::unique_ptr<TdxMergedCharacterProperties> current =
      GetIntermediateMergedCharacterProperties();
  const TdxCharacterFormattingInfo& r = *AMerged.Info();
  const TdxCharacterFormattingInfo& m = *current->Info();
  const std::unique_ptr<TdxCharacterPropertyAccessor> accessor = GetCharacterPropertyAccessor();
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

void TdxEditStyleFormController::CopyParagraphPropertiesFromMerged(
    const TdxMergedParagraphProperties& AMerged) {
  TdxParagraphStyle* style = IntermediateParagraphStyle();
  const std::unique_ptr<TdxMergedParagraphProperties> current =
      style->GetMergedWithDefaultParagraphProperties();
  const TdxParagraphFormattingInfo& r = *AMerged.Info();
  const TdxParagraphFormattingInfo& m = *current->Info();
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
  const int32_t current = (AStyle->GetMergedWithDefaultParagraphProperties()->Info()->*AGetter)();
  (AStyle->ParagraphProperties()->*ASetter)(std::max(0, current + AStep));
}

} // namespace

int32_t TdxEditStyleFormController::SpacingStep() const {
  return StyleModel(SourceStyle())->UnitConverter()->PointsToModelUnits(SpacingStepPoints);
}

int32_t TdxEditStyleFormController::IndentStep() const {
  return static_cast<int32_t>(
      StyleModel(SourceStyle())->UnitConverter()->CentimetersToModelUnitsF(1.27f));
}

void TdxEditStyleFormController::IncreaseSpacing() {
  TdxParagraphStyle* style = IntermediateParagraphStyle();
  StepParagraphValue(style, SpacingStep(), &TdxParagraphFormattingInfo::SpacingBefore,
                     &TdxParagraphProperties::SetSpacingBefore);
  StepParagraphValue(style, SpacingStep(), &TdxParagraphFormattingInfo::SpacingAfter,
                     &TdxParagraphProperties::SetSpacingAfter);
}

void TdxEditStyleFormController::DecreaseSpacing() {
  TdxParagraphStyle* style = IntermediateParagraphStyle();
  StepParagraphValue(style, -SpacingStep(), &TdxParagraphFormattingInfo::SpacingBefore,
                     &TdxParagraphProperties::SetSpacingBefore);
  StepParagraphValue(style, -SpacingStep(), &TdxParagraphFormattingInfo::SpacingAfter,
                     &TdxParagraphProperties::SetSpacingAfter);
}

void TdxEditStyleFormController::IncreaseIndent() {
  StepParagraphValue(IntermediateParagraphStyle(), IndentStep(),
                     &TdxParagraphFormattingInfo::LeftIndent,
                     &TdxParagraphProperties::SetLeftIndent);
}

void TdxEditStyleFormController::DecreaseIndent() {
  StepParagraphValue(IntermediateParagraphStyle(), -IndentStep(),
                     &TdxParagraphFormattingInfo::LeftIndent,
                     &TdxParagraphProperties::SetLeftIndent);
}

// ---- Form -------------------------------------------------------------------

namespace {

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
  if (ACombo->currentIndex() < 0)
    return nullptr;
  return static_cast<TdxStyleBase*>(ACombo->currentData().value<void*>());
}

void SelectStyle(QComboBox* ACombo, const TdxStyleBase* AStyle) {
  for (int i = 0; i < ACombo->count(); ++i)
    if (ACombo->itemData(i).value<void*>() == AStyle) {
      ACombo->setCurrentIndex(i);
      return;
    }
  ACombo->setCurrentIndex(-1);
}

} // namespace

TdxRichEditEditStyleDialogForm::TdxRichEditEditStyleDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  setObjectName(QStringLiteral("TdxRichEditEditStyleDialogForm"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  layout->addLayout(grid);
  auto addRow = [&](int ARow, const char* AName, QWidget*& ALabel, QWidget* AEdit) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(AName));
    label->setBuddy(AEdit);
    ALabel = label;
    grid->addWidget(label, ARow, 0);
    grid->addWidget(AEdit, ARow, 1);
  };
  edtName = new QLineEdit(this);
  edtName->setObjectName(QStringLiteral("edtName"));
  cmbParent = new QComboBox(this);
  cmbParent->setObjectName(QStringLiteral("cmbParent"));
  cmbNextStyle = new QComboBox(this);
  cmbNextStyle->setObjectName(QStringLiteral("cmbNextStyle"));
  addRow(0, "lcilName", lcilName, edtName);
  addRow(1, "lcilStyleBasedOn", lcilStyleBasedOn, cmbParent);
  addRow(2, "lciStyleForFollowingParagraph", lciStyleForFollowingParagraph, cmbNextStyle);

  auto* toolbar = new QHBoxLayout();
  layout->addLayout(toolbar);
  cmbFontSize = new QComboBox(this);
  cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
  cmbFontSize->setEditable(true);
  toolbar->addWidget(cmbFontSize);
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
  btnDecrementIndent = AddToolButton(this, toolbar, "btnDecrementIndent");
  btnIncrementIndent = AddToolButton(this, toolbar, "btnIncrementIndent");
  btnIncreaseParagraphSpacing = AddToolButton(this, toolbar, "btnIncreaseParagraphSpacing");
  btnDecreaseParagraphSpacing = AddToolButton(this, toolbar, "btnDecreaseParagraphSpacing");
  // Spacing steps have no localised caption: arrows stand for them.
  btnIncreaseParagraphSpacing->setArrowType(Qt::UpArrow);
  btnDecreaseParagraphSpacing->setArrowType(Qt::DownArrow);
  for (QToolButton* button : {btnDecrementIndent, btnIncrementIndent, btnIncreaseParagraphSpacing,
                              btnDecreaseParagraphSpacing})
    button->setCheckable(false);

  auto* buttons = new QHBoxLayout();
  layout->addLayout(buttons);
  btnFormat = new QToolButton(this);
  btnFormat->setObjectName(QStringLiteral("btnFormat"));
  btnFormat->setPopupMode(QToolButton::InstantPopup);
  pmFormat = new QMenu(btnFormat);
  pmFormat->setObjectName(QStringLiteral("pmFormat"));
  aFontDialog = pmFormat->addAction(QString());
  aFontDialog->setObjectName(QStringLiteral("aFontDialog"));
  aParagraphDialog = pmFormat->addAction(QString());
  aParagraphDialog->setObjectName(QStringLiteral("aParagraphDialog"));
  aTabsDialog = pmFormat->addAction(QString());
  aTabsDialog->setObjectName(QStringLiteral("aTabsDialog"));
  btnFormat->setMenu(pmFormat);
  buttons->addWidget(btnFormat);
  AddOkCancelButtons(buttons);

  connect(edtName, &QLineEdit::textEdited, this, [this](const QString& AText) {
    if (FSubscribed)
      DialogController()->SetStyleName(FromQString(AText));
  });
  connect(cmbParent, &QComboBox::currentIndexChanged, this, [this] {
    if (FSubscribed)
      ParentChange();
  });
  connect(cmbNextStyle, &QComboBox::currentIndexChanged, this, [this] {
    if (FSubscribed)
      DialogController()->SetNextStyle(static_cast<TdxParagraphStyle*>(ItemStyle(cmbNextStyle)));
  });
  connect(cmbFontSize->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (FSubscribed)
      FontSizePropertiesChange();
  });
  connect(cmbFontSize, &QComboBox::activated, this, [this] {
    if (FSubscribed)
      FontSizePropertiesChange();
  });
  auto toggle = [this](QToolButton* AButton, auto AChange) {
    connect(AButton, &QToolButton::clicked, this, [this, AButton, AChange] {
      if (FSubscribed) {
        AChange(*DialogController()->GetCharacterPropertyAccessor(), AButton->isChecked());
        RefreshFormatting();
      }
    });
  };
  toggle(btnToggleFontBold,
         [](TdxCharacterPropertyAccessor& A, bool AValue) { A.ChangeFontBold(AValue); });
  toggle(btnToggleFontItalic,
         [](TdxCharacterPropertyAccessor& A, bool AValue) { A.ChangeFontItalic(AValue); });
  toggle(btnToggleFontUnderline, [](TdxCharacterPropertyAccessor& A, bool AValue) {
    A.ChangeFontUnderlineType(AValue ? TdxRichEditUnderlineType::Single
                                     : TdxRichEditUnderlineType::None);
  });
  const QToolButton* alignments[] = {
      btnToggleParagraphAlignmentLeft, btnToggleParagraphAlignmentCenter,
      btnToggleParagraphAlignmentRight, btnToggleParagraphAlignmentJustify};
  for (size_t i = 0; i < std::size(alignments); ++i)
    connect(alignments[i], &QToolButton::clicked, this, [this, i] {
      if (!FSubscribed)
        return;
      DialogController()->IntermediateParagraphStyle()->ParagraphProperties()->SetAlignment(
          GAlignments[i]);
      RefreshFormatting();
    });
  connect(aFontDialog, &QAction::triggered, this, [this] { FontDialogExecute(); });
  connect(aParagraphDialog, &QAction::triggered, this, [this] { ParagraphDialogExecute(); });
  connect(aTabsDialog, &QAction::triggered, this, [this] { TabsDialogExecute(); });
  connect(btnIncreaseParagraphSpacing, &QToolButton::clicked, this,
          [this] { DialogController()->IncreaseSpacing(); });
  connect(btnDecreaseParagraphSpacing, &QToolButton::clicked, this,
          [this] { DialogController()->DecreaseSpacing(); });
  connect(btnIncrementIndent, &QToolButton::clicked, this,
          [this] { DialogController()->IncreaseIndent(); });
  connect(btnDecrementIndent, &QToolButton::clicked, this,
          [this] { DialogController()->DecreaseIndent(); });
}

TdxEditStyleFormController* TdxRichEditEditStyleDialogForm::DialogController() const {
  return static_cast<TdxEditStyleFormController*>(Controller());
}

std::unique_ptr<TdxFormController>
TdxRichEditEditStyleDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  return std::make_unique<TdxEditStyleFormController>(
      static_cast<TdxEditStyleFormControllerParameters*>(AParameters));
}

void TdxRichEditEditStyleDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditEditStyleDialogForm);
  SetCaption(lcilName, sdxRichEditEditStyleDialogName);
  SetCaption(lcilStyleBasedOn, sdxRichEditEditStyleDialogStyleBasedOn);
  SetCaption(lciStyleForFollowingParagraph, sdxRichEditEditStyleDialogStyleForFollowingParagraph);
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
  for (const TButton& item : buttons) {
    item.Button->setText(ToQString(GetResString(*item.Caption)));
    item.Button->setToolTip(ToQString(GetResString(*item.Hint)));
  }
  SetCaption(btnFormat, sdxRichEditEditStyleDialogButtonFormat);
  aFontDialog->setText(ToQString(GetResString(sdxRichEditEditStyleDialogFontDialog)));
  aParagraphDialog->setText(ToQString(GetResString(sdxRichEditEditStyleDialogParagraphDialog)));
  aTabsDialog->setText(ToQString(GetResString(sdxRichEditEditStyleDialogTabsDialog)));
}

void TdxRichEditEditStyleDialogForm::InitializeForm() {
  TdxEditStyleFormController* controller = DialogController();
  cmbFontSize->clear();
  for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
    cmbFontSize->addItem(QString::number(size));
  const bool paragraph = controller->IsParagraphStyle();
  const TdxStyleBase* source = controller->SourceStyle();
  const TdxStyleCollectionBase* styles = controller->Styles();
  cmbParent->clear();
  cmbNextStyle->clear();
  if (!paragraph)
    cmbParent->addItem(ToQString(GetResString(sdxRichEditEditStyleDialogEmptyParentStyle)),
                       QVariant::fromValue<void*>(nullptr));
  // The base style list leaves out the style and its descendants, so that
  // no chain of bases can turn into a circle.
  for (int32_t i = 0; i < styles->Count(); ++i) {
    TdxStyleBase* style = styles->GetItem(i);
    if (style->Deleted())
      continue;
    const QString name = ToQString(style->StyleName());
    if (source->IsParentValid(style))
      cmbParent->addItem(name, QVariant::fromValue<void*>(style));
    if (paragraph)
      cmbNextStyle->addItem(name, QVariant::fromValue<void*>(style));
  }
  cmbNextStyle->setEnabled(paragraph);
  aParagraphDialog->setEnabled(paragraph);
  aTabsDialog->setEnabled(paragraph);
}

void TdxRichEditEditStyleDialogForm::UpdateFormCore() {
  TdxEditStyleFormController* controller = DialogController();
  edtName->setText(ToQString(controller->StyleName()));
  SelectStyle(cmbParent, controller->IntermediateStyle()->Parent());
  if (TdxParagraphStyle* style = controller->IntermediateParagraphStyle())
    SelectStyle(cmbNextStyle, style->NextParagraphStyle());
  RefreshFormatting();
}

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
  btnToggleFontBold->setChecked(character->FontBold());
  btnToggleFontItalic->setChecked(character->FontItalic());
  btnToggleFontUnderline->setChecked(character->FontUnderlineType() ==
                                     TdxRichEditUnderlineType::Single);
  cmbFontSize->setEditText(QString::number(character->DoubleFontSize() / 2.0));
  QToolButton* paragraphButtons[] = {btnToggleFontBold,
                                     btnToggleFontItalic,
                                     btnToggleFontUnderline,
                                     btnToggleParagraphAlignmentLeft,
                                     btnToggleParagraphAlignmentCenter,
                                     btnToggleParagraphAlignmentRight,
                                     btnToggleParagraphAlignmentJustify,
                                     btnDecrementIndent,
                                     btnIncrementIndent,
                                     btnIncreaseParagraphSpacing,
                                     btnDecreaseParagraphSpacing};
  for (QToolButton* button : paragraphButtons)
    button->setEnabled(paragraph);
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
}

void TdxRichEditEditStyleDialogForm::FontSizePropertiesChange() {
  String message;
  int32_t halfPoints = 0;
  if (TdxEditStyleHelper::IsFontSizeValid(FromQString(cmbFontSize->currentText()), message,
                                          halfPoints)) {
    DialogController()->GetCharacterPropertyAccessor()->ChangeDoubleFontSize(halfPoints);
    return;
  }
  ShowWarning(message);
  RefreshFormatting();
}

void TdxRichEditEditStyleDialogForm::ParentChange() {
  DialogController()->SetParent(ItemStyle(cmbParent));
  RefreshFormatting();
}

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

void TdxRichEditEditStyleDialogForm::SubscribeControlsEvents() {
  FSubscribed = true;
}

void TdxRichEditEditStyleDialogForm::UnsubscribeControlsEvents() {
  FSubscribed = false;
}

bool TdxRichEditEditStyleDialogForm::ValidateForm() {
  if (!DialogController()->IsValidName(FromQString(edtName->text()))) {
    ShowWarning(GetResString(sdxRichEditExceptionParagraphStyleNameAlreadyExists));
    return false;
  }
  return TdxRichEditDialogFormBase::ValidateForm();
}

void RegisterStyleDialogForms() {
  RegisterDialogForm(TdxRichEditDialog::EditStyle, [](QWidget* AOwner) {
    return std::make_unique<TdxRichEditEditStyleDialogForm>(AOwner);
  });
}

} // namespace zendrel
