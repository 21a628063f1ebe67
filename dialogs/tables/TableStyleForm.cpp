#include "dialogs/tables/TableStyleForm.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/tables/TableDialogWidgets.h"
#include "dialogs/tables/TableStyleBorderCommands.h"
#include "dialogs/tables/TableStyleController.h"
#include "dialogs/text/StylePropertyAccessors.h"
#include "engine/base/Messages.h"
#include "engine/control/FormControllerParameters.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableStyle.h"
#include "engine/tables/TableStyleSupport.h"
#include "formats/FileDialogs.h"
#include "platform/ScopeClose.h"

namespace zendrel {

namespace {

using TArea = TdxConditionalTableArea;

// The apply-to list: each area with its caption, in the order shown.
struct TApplyToItem {
  const ResourceString* Caption;
  TArea Area;
};
const TApplyToItem ApplyToItems[] = {
    {&sdxRichEditTableStyleDialogConditionalTableStyleFormattingType_WholeTable, TArea::WholeTable},
    {&sdxRichEditTableStyleDialogConditionalTableStyleFormattingType_FirstRow, TArea::FirstRow},
    {&sdxRichEditTableStyleDialogConditionalTableStyleFormattingType_LastRow, TArea::LastRow},
    {&sdxRichEditTableStyleDialogConditionalTableStyleFormattingType_FirstColumn,
     TArea::FirstColumn},
    {&sdxRichEditTableStyleDialogConditionalTableStyleFormattingType_LastColumn, TArea::LastColumn},
    {&sdxRichEditTableStyleDialogConditionalTableStyleFormattingType_OddRowBanding,
     TArea::OddRowBanding},
    {&sdxRichEditTableStyleDialogConditionalTableStyleFormattingType_EvenRowBanding,
     TArea::EvenRowBanding},
    {&sdxRichEditTableStyleDialogConditionalTableStyleFormattingType_OddColumnBanding,
     TArea::OddColumnBanding},
    {&sdxRichEditTableStyleDialogConditionalTableStyleFormattingType_EvenColumnBanding,
     TArea::EvenColumnBanding},
    {&sdxRichEditTableStyleDialogConditionalTableStyleFormattingType_TopLeftCell,
     TArea::TopLeftCell},
    {&sdxRichEditTableStyleDialogConditionalTableStyleFormattingType_TopRightCell,
     TArea::TopRightCell},
    {&sdxRichEditTableStyleDialogConditionalTableStyleFormattingType_BottomLeftCell,
     TArea::BottomLeftCell},
    {&sdxRichEditTableStyleDialogConditionalTableStyleFormattingType_BottomRightCell,
     TArea::BottomRightCell}};

QToolButton* NewToggleButton(QWidget* AOwner, const char* AName) {
  auto* button = Named(new QToolButton(AOwner), AName);
  button->setCheckable(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(24, 24);
  return button;
}

TdxTableStyle* StyleOf(const QComboBox* ACombo) {
  return static_cast<TdxTableStyle*>(ACombo->currentData().value<void*>());
}

} // namespace

TdxRichEditTableStyleDialogForm::TdxRichEditTableStyleDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner), FBorderInfo(std::make_unique<TdxBorderInfo>()) {
  FBorderInfo->SetStyle(TdxBorderLineStyle::Single);
  FBorderInfo->SetWidth(10);
  auto* layout = new QVBoxLayout(this);
  auto label = [this](const char* AName) { return Named(new QLabel(this), AName); };
  lblSelectedStyle = label("lblSelectedStyle");
  layout->addWidget(lblSelectedStyle);
  auto* styleRow = new QGridLayout;
  cmbCurrentStyle = Named(new QComboBox(this), "cmbCurrentStyle");
  styleRow->addWidget(label("lblCurrentStyle"), 0, 0);
  styleRow->addWidget(cmbCurrentStyle, 0, 1);
  layout->addLayout(styleRow);
  lblProperties = label("lblProperties");
  layout->addWidget(lblProperties);
  auto* properties = new QGridLayout;
  edtName = Named(new QLineEdit(this), "edtName");
  cmbParent = Named(new QComboBox(this), "cmbParent");
  properties->addWidget(label("lblName"), 0, 0);
  properties->addWidget(edtName, 0, 1);
  properties->addWidget(label("lblParent"), 1, 0);
  properties->addWidget(cmbParent, 1, 1);
  layout->addLayout(properties);
  lblFormatting = label("lblFormatting");
  layout->addWidget(lblFormatting);
  auto* formatting = new QHBoxLayout;
  cmbApplyTo = Named(new QComboBox(this), "cmbApplyTo");
  formatting->addWidget(label("lblApplyTo"));
  formatting->addWidget(cmbApplyTo);
  layout->addLayout(formatting);
  auto* tools = new QHBoxLayout;
  btnToggleFontBold = NewToggleButton(this, "btnToggleFontBold");
  btnToggleFontItalic = NewToggleButton(this, "btnToggleFontItalic");
  btnToggleFontUnderline = NewToggleButton(this, "btnToggleFontUnderline");
  btnTableBorders = Named(new QToolButton(this), "btnTableBorders");
  btnTableBorders->setPopupMode(QToolButton::MenuButtonPopup);
  auto* borders = Named(new QMenu(this), "pmTableBorders");
  btnTableBorders->setMenu(borders);
  for (QToolButton* widget :
       {btnToggleFontBold, btnToggleFontItalic, btnToggleFontUnderline, btnTableBorders})
    tools->addWidget(widget);
  tools->addStretch();
  layout->addLayout(tools);
  PreviewRichEditControl = Named(new TdxSimpleRichEditControl(this), "PreviewRichEditControl");
  PreviewRichEditControl->setMinimumSize(517, 149);
  PreviewRichEditControl->setEnabled(false);
  layout->addWidget(PreviewRichEditControl);
  auto* buttons = new QHBoxLayout;
  // The Format menu opens the editor's own dialogs on the preview.
  btnFormat = Named(new QToolButton(this), "btnFormat");
  btnFormat->setPopupMode(QToolButton::InstantPopup);
  auto* format = Named(new QMenu(this), "pmFormat");
  btnFormat->setMenu(format);
  QAction* font = format->addAction(ToQString(GetResString(sdxRichEditTableStyleDialogFontDialog)));
  font->setObjectName(QStringLiteral("aFontDialog"));
  connect(font, &QAction::triggered, this, [this] { FontDialogExecute(); });
  QAction* paragraph =
      format->addAction(ToQString(GetResString(sdxRichEditTableStyleDialogParagraphDialog)));
  paragraph->setObjectName(QStringLiteral("aParagraphDialog"));
  connect(paragraph, &QAction::triggered, this, [this] { ParagraphDialogExecute(); });
  buttons->addWidget(btnFormat);
  buttons->addStretch();
  layout->addLayout(buttons);
  AddOkCancelButtons(buttons);

  // The border menu: each action runs its command on the area and becomes
  // the button's own, so the button repeats it.
  struct TBorderAction {
    const char* Name;
    const ResourceString* Caption;
    void (TdxRichEditTableStyleDialogForm::*Run)(QAction*);
    bool SeparatorAfter;
  };
  using F = TdxRichEditTableStyleDialogForm;
  const TBorderAction actions[] = {
      {"aToggleTableCellsAllBorders", &sdxRichEditTableStyleDialogToggleTableCellsAllBorders,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsAllBordersBorderCommand>, false},
      {"aResetTableCellsBorders", &sdxRichEditTableStyleDialogResetTableCellsBorders,
       &F::ExecuteBorderCommand<TdxResetConditionalTableCellsBordersCommand>, false},
      {"aToggleTableCellsOutsideBorder", &sdxRichEditTableStyleDialogToggleTableCellsOutsideBorder,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsOutsideBorderCommand>, false},
      {"aToggleTableCellsInsideBorder", &sdxRichEditTableStyleDialogToggleTableCellsInsideBorder,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsInsideBorderCommand>, true},
      {"aToggleTableCellsTopBorder", &sdxRichEditTableStyleDialogToggleTableCellsTopBorder,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsTopBorderCommand>, false},
      {"aToggleTableCellsBottomBorder", &sdxRichEditTableStyleDialogToggleTableCellsBottomBorder,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsBottomBorderCommand>, false},
      {"aToggleTableCellsLeftBorder", &sdxRichEditTableStyleDialogToggleTableCellsLeftBorder,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsLeftBorderCommand>, false},
      {"aToggleTableCellsRightBorder", &sdxRichEditTableStyleDialogToggleTableCellsRightBorder,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsRightBorderCommand>, true},
      {"aToggleTableCellsInsideHorizontalBorder",
       &sdxRichEditTableStyleDialogToggleTableCellsInsideHorizontalBorder,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsInsideHorizontalBorderCommand>,
       false},
      {"aToggleTableCellsInsideVerticalBorder",
       &sdxRichEditTableStyleDialogToggleTableCellsInsideVerticalBorder,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsInsideVerticalBorderCommand>, false}};
  for (const TBorderAction& entry : actions) {
    QAction* action = borders->addAction(ToQString(GetResString(*entry.Caption)));
    action->setObjectName(QString::fromLatin1(entry.Name));
    connect(action, &QAction::triggered, this,
            [this, action, run = entry.Run] { (this->*run)(action); });
    if (entry.SeparatorAfter)
      borders->addSeparator();
  }
  btnTableBorders->setDefaultAction(borders->actions().first());

  connect(edtName, &QLineEdit::textChanged, this, [this](const QString& AText) {
    if (FSubscribed)
      StyleController()->SetStyleName(FromQString(AText));
  });
  connect(cmbCurrentStyle, &QComboBox::currentIndexChanged, this, [this] {
    if (FSubscribed)
      CurrentStyleChanged();
  });
  connect(cmbParent, &QComboBox::currentIndexChanged, this, [this] {
    if (FSubscribed)
      ParentChanged();
  });
  connect(cmbApplyTo, &QComboBox::currentIndexChanged, this, [this] {
    if (FSubscribed)
      ApplyToChanged();
  });
  connect(btnToggleFontBold, &QToolButton::clicked, this, [this](bool AChecked) {
    UpdatePreviewConditionalType();
    StyleController()->ChangeConditionalCurrentFontBoldValue(AChecked);
  });
  connect(btnToggleFontItalic, &QToolButton::clicked, this, [this](bool AChecked) {
    UpdatePreviewConditionalType();
    StyleController()->ChangeConditionalCurrentFontItalicValue(AChecked);
  });
  connect(btnToggleFontUnderline, &QToolButton::clicked, this, [this](bool AChecked) {
    UpdatePreviewConditionalType();
    StyleController()->ChangeConditionalCurrentFontUnderlineTypeValue(
        AChecked ? TdxRichEditUnderlineType::Single : TdxRichEditUnderlineType::None);
  });
}

TdxRichEditTableStyleDialogForm::~TdxRichEditTableStyleDialogForm() {
  // The controller refers to the preview control: it goes first.
  SetController(nullptr);
}

TdxTableStyleFormController* TdxRichEditTableStyleDialogForm::StyleController() const {
  return static_cast<TdxTableStyleFormController*>(TdxRichEditDialogFormBase::Controller());
}

std::unique_ptr<TdxFormController>
TdxRichEditTableStyleDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  FParameters = static_cast<TdxTableStyleFormControllerParameters*>(AParameters);
  return std::make_unique<TdxTableStyleFormController>(PreviewRichEditControl, FParameters);
}

void TdxRichEditTableStyleDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditTableStyleDialogForm);
  SetCaption(lblSelectedStyle, sdxRichEditTableStyleDialogSelectedStyle);
  SetCaption(findChild<QLabel*>(QStringLiteral("lblCurrentStyle")),
             sdxRichEditTableStyleDialogCurrentStyle);
  SetCaption(lblProperties, sdxRichEditTableStyleDialogProperties);
  SetCaption(findChild<QLabel*>(QStringLiteral("lblName")), sdxRichEditTableStyleDialogName);
  SetCaption(findChild<QLabel*>(QStringLiteral("lblParent")),
             sdxRichEditTableStyleDialogStyleBasedOn);
  SetCaption(lblFormatting, sdxRichEditTableStyleDialogFormatting);
  SetCaption(btnFormat, sdxRichEditTableStyleDialogButtonFormat);
  SetCaption(findChild<QLabel*>(QStringLiteral("lblApplyTo")),
             sdxRichEditTableStyleDialogApplyFormattingTo);
  btnToggleFontBold->setText(QStringLiteral("B"));
  btnToggleFontBold->setToolTip(
      ToQString(GetResString(sdxRichEditTableStyleDialogToggleFontBoldHint)));
  btnToggleFontItalic->setText(QStringLiteral("I"));
  btnToggleFontItalic->setToolTip(
      ToQString(GetResString(sdxRichEditTableStyleDialogToggleFontItalicHint)));
  btnToggleFontUnderline->setText(QStringLiteral("U"));
  btnToggleFontUnderline->setToolTip(
      ToQString(GetResString(sdxRichEditTableStyleDialogToggleFontUnderlineHint)));
}

void TdxRichEditTableStyleDialogForm::InitializeForm() {
  TdxTableStyleFormController* controller = StyleController();
  controller->FillTempRichEdit();
  cmbApplyTo->clear();
  for (const TApplyToItem& item : ApplyToItems)
    cmbApplyTo->addItem(ToQString(GetResString(*item.Caption)), static_cast<int>(item.Area));
  controller->SetConditionalStyleType(TArea::WholeTable);
  edtName->setText(ToQString(controller->StyleName()));
  cmbCurrentStyle->clear();
  cmbParent->clear();
  cmbParent->addItem(ToQString(GetResString(sdxRichEditEditStyleDialogEmptyParentStyle)),
                     QVariant::fromValue<void*>(nullptr));
  TdxTableStyle* source = controller->TableSourceStyle();
  if (source) {
    TdxTableStyleCollection* styles = TableStylesOf(source->DocumentModel()).TableStyles();
    for (int32_t i = 1; i < styles->Count(); ++i) {
      auto* style = static_cast<TdxTableStyle*>(styles->GetItem(i));
      cmbCurrentStyle->addItem(ToQString(style->StyleName()), QVariant::fromValue<void*>(style));
    }
    for (int32_t i = 0; i < styles->Count(); ++i) {
      auto* style = static_cast<TdxTableStyle*>(styles->GetItem(i));
      if (!style->Deleted() && source->IsParentValid(style))
        cmbParent->addItem(ToQString(style->StyleName()), QVariant::fromValue<void*>(style));
    }
  }
  cmbApplyTo->setCurrentIndex(0);
  UpdateFormattingControls();
}

void TdxRichEditTableStyleDialogForm::SubscribeControlsEvents() {
  FSubscribed = true;
}
void TdxRichEditTableStyleDialogForm::UnsubscribeControlsEvents() {
  FSubscribed = false;
}

void TdxRichEditTableStyleDialogForm::UpdateFormCore() {
  TdxTableStyle* source = StyleController()->TableSourceStyle();
  cmbCurrentStyle->setCurrentIndex(cmbCurrentStyle->findData(QVariant::fromValue<void*>(source)));
  const int parent = source && source->Parent()
                         ? cmbParent->findData(QVariant::fromValue<void*>(source->Parent()))
                         : 0;
  cmbParent->setCurrentIndex(parent < 0 ? 0 : parent);
}

void TdxRichEditTableStyleDialogForm::UpdateFormattingControls() {
  std::unique_ptr<TdxMergedCharacterProperties> merged =
      StyleController()->GetMergedWithDefaultCharacterProperties();
  const TdxCharacterFormattingInfo* info = merged->Info();
  btnToggleFontBold->setChecked(info->FontBold());
  btnToggleFontItalic->setChecked(info->FontItalic());
  btnToggleFontUnderline->setChecked(info->FontUnderlineType() == TdxRichEditUnderlineType::Single);
}

void TdxRichEditTableStyleDialogForm::FontDialogExecute() {
  UpdatePreviewConditionalType();
  std::unique_ptr<TdxMergedCharacterProperties> properties =
      StyleController()->GetMergedCharacterProperties();
  PreviewRichEditControl->ShowFontForm(
      properties.get(),
      [this](TdxMergedCharacterProperties* AResult, void*) {
        StyleController()->CopyCharacterPropertiesFromMerged(*AResult);
        UpdateFormattingControls();
      },
      nullptr);
}

void TdxRichEditTableStyleDialogForm::ParagraphDialogExecute() {
  UpdatePreviewConditionalType();
  std::unique_ptr<TdxMergedParagraphProperties> properties =
      StyleController()->GetMergedParagraphProperties();
  PreviewRichEditControl->ShowParagraphForm(
      properties.get(),
      [this](TdxMergedParagraphProperties* AResult, void*) {
        StyleController()->CopyParagraphPropertiesFromMerged(*AResult);
        UpdateFormattingControls();
      },
      nullptr);
}

void TdxRichEditTableStyleDialogForm::UpdatePreviewConditionalType() {
  TdxDocumentModel* model = StyleController()->Model();
  if (!model || model->MainPieceTable()->Tables()->Count() == 0)
    return;
  TdxEditStyleHelper::ChangeConditionalType(model->MainPieceTable()->Tables()->First(),
                                            {StyleController()->ConditionalStyleType()});
}

void TdxRichEditTableStyleDialogForm::CurrentStyleChanged() {
  TdxTableStyle* style = StyleOf(cmbCurrentStyle);
  if (!style || !FParameters)
    return;
  UnsubscribeControlsEvents();
  FParameters->SetTableSourceStyle(style);
  // The edits of the previous style are dropped with its controller.
  SetController(CreateController(FParameters));
  InitializeForm();
  UpdateForm();
}

void TdxRichEditTableStyleDialogForm::ParentChanged() {
  UpdatePreviewConditionalType();
  StyleController()->SetParentStyle(StyleOf(cmbParent));
  UpdateFormattingControls();
}

void TdxRichEditTableStyleDialogForm::ApplyToChanged() {
  const QVariant value = cmbApplyTo->currentData();
  if (value.isValid())
    StyleController()->SetConditionalStyleType(static_cast<TArea>(value.toInt()));
  UpdatePreviewConditionalType();
  UpdateFormattingControls();
}

template <class TCommand>
void TdxRichEditTableStyleDialogForm::ExecuteBorderCommand(QAction* AAction) {
  TdxTableStyleFormController* controller = StyleController();
  controller->AddStyle();
  UpdatePreviewConditionalType();
  PreviewRichEditControl->setEnabled(true);
  ScopeClose disable([this] { PreviewRichEditControl->setEnabled(false); });
  TCommand command(PreviewRichEditControl);
  command.SetTableStyleController(controller);
  command.SetNewBorder(FBorderInfo.get());
  command.Execute();
  btnTableBorders->setDefaultAction(AAction);
}

bool TdxRichEditTableStyleDialogForm::ValidateForm() {
  if (!StyleController()->IsValidName(FromQString(edtName->text()))) {
    if (IdxFileDialogService* service = FileDialogService())
      service->ShowWarningMessage(
          GetResString(sdxRichEditExceptionParagraphStyleNameAlreadyExists));
    return false;
  }
  return TdxRichEditDialogFormBase::ValidateForm();
}

} // namespace zendrel
