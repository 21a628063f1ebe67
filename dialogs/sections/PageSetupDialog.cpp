/*
 * Runs a three-tab dialog for margins, orientation, paper and section layout on a copy of the
 * caller's page setup. Margin, paper and orientation edits reach the controller's copy as they
 * happen, and the controller recalculates the values that depend on them. After a change of
 * orientation or of the paper list the form calls UpdateForm to show the result. The section
 * start, the header and footer boxes and the range are read only in ValidateForm, once its checks
 * pass. ApplyChanges then copies everything to the source. An empty optional in the copy stands
 * for sections that differ.
 */
#include "dialogs/sections/PageSetupDialog.h"

#include <cstdlib>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/sections/SectionDialogs.h"
#include "engine/base/FileDialogs.h"
#include "engine/base/Messages.h"
#include "engine/commands/ShowFormCommands.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/model/DocumentModel.h"
#include "engine/sections/ColumnsInfoUI.h"
#include "engine/sections/PaperSize.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// ---- Controller -------------------------------------------------------------

TdxPageSetupDialogController::TdxPageSetupDialogController(
    TdxPageSetupFormControllerParameters* AParameters)
    : TdxPageSetupFormController(AParameters), FPageSetupInfo(std::make_unique<TdxPageSetupInfo>()),
      FInitialTabPage(AParameters->InitialTabPage()) {
  // Has to come first, because the custom size below is taken from the filled copy.
  FPageSetupInfo->CopyFrom(SourcePageSetupInfo());
  // Each link is checked for null, so the converter is set only when the control leads to a
  // document model.
  if (IdxRichEditControl* control = AParameters->Control())
    if (IdxInnerControl* inner = control->InnerControl())
      if (TdxDocumentModel* model = inner->DocumentModel())
        FValueUnitConverter = model->UnitConverter();
  // Width or height is empty when the sections differ. The missing side then starts from the
  // Letter size, converted from twips to model units, and each side is decided on its own.
  const TSize letter = TdxPaperSizeCalculator::CalculatePaperSize(TdxRichEditPaperKind::Letter);
  FCustomWidth = FPageSetupInfo->PaperWidth.value_or(TwipsToModelUnits(letter.cx));
  FCustomHeight = FPageSetupInfo->PaperHeight.value_or(TwipsToModelUnits(letter.cy));
}

TdxPageSetupDialogController::~TdxPageSetupDialogController() = default;

// Without a converter the number comes back unchanged, which amounts to treating model units as
// twips. ModelUnitsToTwips follows the same rule, so a round trip agrees either way.
int32_t TdxPageSetupDialogController::TwipsToModelUnits(int32_t AValue) const {
  return FValueUnitConverter ? FValueUnitConverter->TwipsToModelUnits(AValue) : AValue;
}

int32_t TdxPageSetupDialogController::ModelUnitsToTwips(int32_t AValue) const {
  return FValueUnitConverter ? FValueUnitConverter->ModelUnitsToTwips(AValue) : AValue;
}

// Turns the page only when it leaves a known orientation. From a mixed state just the flag is
// stored, since there is no single earlier orientation to turn from, and paper and margins stay as
// they are.
void TdxPageSetupDialogController::SetLandscape(std::optional<bool> AValue) {
  if (FPageSetupInfo->Landscape == AValue)
    return;
  const bool wasMixed = !FPageSetupInfo->Landscape.has_value();
  FPageSetupInfo->Landscape = AValue;
  if (!wasMixed)
    ChangeOrientation();
}

// Expects Landscape to hold the new value already, because the direction of the turn is read from
// it. It must run once for each turn: a second run would swap the paper sides back.
void TdxPageSetupDialogController::ChangeOrientation() {
  TdxPageSetupInfo& info = *FPageSetupInfo;
  if (!info.Landscape)
    return;
  std::swap(FCustomWidth, FCustomHeight);
  std::swap(info.PaperWidth, info.PaperHeight);
  // All four margins are read before the first one is written, since the assignments below
  // overwrite each other's sources. Top and bottom may be negative, but the left and right boxes
  // start at 0, so the sign is dropped before these values change sides.
  const std::optional<int32_t> left = info.LeftMargin;
  const std::optional<int32_t> right = info.RightMargin;
  const int32_t top = std::abs(info.TopMargin.value_or(0));
  const int32_t bottom = std::abs(info.BottomMargin.value_or(0));
  // The same quarter turn the section modifier gives a turned section.
  if (*info.Landscape) {
    // With left 1, right 2, top 3 and bottom 4 this gives left 3, right 4, top 2 and bottom 1.
    info.LeftMargin = top;
    info.RightMargin = bottom;
    info.TopMargin = right;
    info.BottomMargin = left;
  } else {
    // The opposite turn: left 3, right 4, top 2 and bottom 1 go back to left 1, right 2, top 3 and
    // bottom 4.
    info.LeftMargin = bottom;
    info.RightMargin = top;
    info.TopMargin = left;
    info.BottomMargin = right;
  }
}

// Sets the kind and the matching width and height together. FCustomWidth and FCustomHeight are not
// assigned here, so picking a listed size does not replace the remembered custom one.
void TdxPageSetupDialogController::SetPaperKind(std::optional<TdxRichEditPaperKind> AValue) {
  TdxPageSetupInfo& info = *FPageSetupInfo;
  if (info.PaperKind == AValue)
    return;
  info.PaperKind = AValue;
  // Stays in use for Custom and for an empty kind; a listed kind replaces it below.
  TSize size = CalculateCustomSize();
  if (AValue && *AValue != TdxRichEditPaperKind::Custom) {
    const TSize twips = TdxPaperSizeCalculator::CalculatePaperSize(*AValue);
    size = {TwipsToModelUnits(twips.cx), TwipsToModelUnits(twips.cy)};
    // Listed sizes are upright, so on a landscape page the 12240 by 15840 twips of Letter become
    // 15840 wide and 12240 high. A mixed orientation is handled as portrait.
    if (info.Landscape.value_or(false))
      std::swap(size.cx, size.cy);
  }
  info.PaperWidth = size.cx;
  info.PaperHeight = size.cy;
}

// A typed width is also remembered as the custom width. The kind is then worked out again, because
// the new pair of sides may match a listed size or may have stopped matching one.
void TdxPageSetupDialogController::SetPaperWidth(int32_t AValue) {
  FCustomWidth = AValue;
  FPageSetupInfo->PaperWidth = AValue;
  UpdatePaperKind();
}

// Mirrors SetPaperWidth for the other side; the new height has to be in the copy before
// UpdatePaperKind reads it.
void TdxPageSetupDialogController::SetPaperHeight(int32_t AValue) {
  FCustomHeight = AValue;
  FPageSetupInfo->PaperHeight = AValue;
  UpdatePaperKind();
}

void TdxPageSetupDialogController::UpdatePaperKind() {
  TdxPageSetupInfo& info = *FPageSetupInfo;
  // With one side still empty there is no size to look up, so the kind keeps its value.
  if (!info.PaperWidth || !info.PaperHeight)
    return;
  // The kinds are defined upright.
  TSize size{ModelUnitsToTwips(*info.PaperWidth), ModelUnitsToTwips(*info.PaperHeight)};
  // Takes back the landscape swap before the lookup: 15840 by 12240 is looked up as 12240 by
  // 15840.
  if (info.Landscape.value_or(false))
    std::swap(size.cx, size.cy);
  info.PaperKind = TdxPaperSizeCalculator::CalculatePaperKind(size, TdxRichEditPaperKind::Custom);
}

// Compares sizes without their signs, as top and bottom may be negative. The sum must stay
// strictly below the height: with a height of 15840, a top of -1440 and a bottom of 14400 add up
// to 15840 and fail. An empty margin counts as 0, and an empty height passes because there is
// nothing to compare with.
bool TdxPageSetupDialogController::IsTopBottomMarginsValid() const {
  const TdxPageSetupInfo& info = *FPageSetupInfo;
  if (!info.PaperHeight)
    return true;
  return std::abs(info.TopMargin.value_or(0)) + std::abs(info.BottomMargin.value_or(0)) <
         *info.PaperHeight;
}

// Needs no absolute values, since the left and right boxes start at 0 and ChangeOrientation moves
// only unsigned sizes into these fields. A sum equal to the width is already too large.
bool TdxPageSetupDialogController::IsLeftRightMarginsValid() const {
  const TdxPageSetupInfo& info = *FPageSetupInfo;
  if (!info.PaperWidth)
    return true;
  return info.LeftMargin.value_or(0) + info.RightMargin.value_or(0) < *info.PaperWidth;
}

// Belongs after a successful ValidateForm, which moves the last controls into the copy.
void TdxPageSetupDialogController::ApplyChanges() {
  SourcePageSetupInfo()->CopyFrom(FPageSetupInfo.get());
}

// ---- Form -------------------------------------------------------------------

namespace {

// Adds a bold heading across all four columns of the page's grid.
QLabel* AddSeparator(QWidget* AParent, QGridLayout* AGrid, int ARow, const char* AName) {
  auto* label = new QLabel(AParent);
  label->setObjectName(QString::fromLatin1(AName));
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  AGrid->addWidget(label, ARow, 0, 1, 4);
  return label;
}

// The label is not placed in a layout here; the caller does that. The buddy lets a mnemonic in the
// caption move the focus to the control.
QLabel* AddLabel(QWidget* AParent, QWidget* ABuddy, const char* AName) {
  auto* label = new QLabel(AParent);
  label->setObjectName(QString::fromLatin1(AName));
  label->setBuddy(ABuddy);
  return label;
}

TdxValueComboBox* AddCombo(QWidget* AParent, const char* AName) {
  auto* combo = new TdxValueComboBox(AParent);
  combo->setObjectName(QString::fromLatin1(AName));
  return combo;
}

} // namespace

// Makes the edit and its label in one step and returns the label through ALabel. AName must begin
// with a three-letter prefix, because AName + 3 skips it: "edtMarginTop" gives a label named
// "lblMarginTop". The temporary QByteArray lives until the AddLabel call is over, and AddLabel
// copies the text into a QString.
TdxMeasurementUnitEdit* TdxRichEditPageSetupDialogForm::AddEdit(QWidget* APage, const char* AName,
                                                                QLabel*& ALabel) {
  auto* edit = new TdxMeasurementUnitEdit(APage);
  edit->setObjectName(QString::fromLatin1(AName));
  ALabel = AddLabel(APage, edit, (QByteArray("lbl") + (AName + 3)).constData());
  return edit;
}

TdxRichEditPageSetupDialogForm::TdxRichEditPageSetupDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  setObjectName(QStringLiteral("TdxRichEditPageSetupDialogForm"));
  auto* layout = new QVBoxLayout(this);
  // Tabs are added in the order margins, paper, layout. ApplyLocalization sets their titles by the
  // indexes 0 to 2 and InitializeForm turns InitialTabPage into an index, so the order cannot be
  // changed here alone.
  lcgTabControl = new QTabWidget(this);
  lcgTabControl->setObjectName(QStringLiteral("lcgTabControl"));
  layout->addWidget(lcgTabControl);

  // Margins.
  lcgPageMargins = new QWidget(lcgTabControl);
  lcgPageMargins->setObjectName(QStringLiteral("lcgPageMargins"));
  auto* margins = new QGridLayout(lcgPageMargins);
  lblMargins = AddSeparator(lcgPageMargins, margins, 0, "lblMargins");
  edtMarginTop = AddEdit(lcgPageMargins, "edtMarginTop", lblMarginTop);
  edtMarginBottom = AddEdit(lcgPageMargins, "edtMarginBottom", lblMarginBottom);
  edtMarginLeft = AddEdit(lcgPageMargins, "edtMarginLeft", lblMarginLeft);
  edtMarginRight = AddEdit(lcgPageMargins, "edtMarginRight", lblMarginRight);
  margins->addWidget(lblMarginTop, 1, 0);
  margins->addWidget(edtMarginTop, 1, 1);
  margins->addWidget(lblMarginBottom, 1, 2);
  margins->addWidget(edtMarginBottom, 1, 3);
  margins->addWidget(lblMarginLeft, 2, 0);
  margins->addWidget(edtMarginLeft, 2, 1);
  margins->addWidget(lblMarginRight, 2, 2);
  margins->addWidget(edtMarginRight, 2, 3);
  lblOrientation = AddSeparator(lcgPageMargins, margins, 3, "lblOrientation");
  rbPortrait = new QRadioButton(lcgPageMargins);
  rbPortrait->setObjectName(QStringLiteral("rbPortrait"));
  rbLandscape = new QRadioButton(lcgPageMargins);
  rbLandscape->setObjectName(QStringLiteral("rbLandscape"));
  margins->addWidget(rbPortrait, 4, 0, 1, 2);
  margins->addWidget(rbLandscape, 4, 2, 1, 2);
  cmbMarginsApplyTo = AddCombo(lcgPageMargins, "cmbMarginsApplyTo");
  lblMarginsApplyTo = AddLabel(lcgPageMargins, cmbMarginsApplyTo, "lblMarginsApplyTo");
  margins->addWidget(lblMarginsApplyTo, 5, 0);
  margins->addWidget(cmbMarginsApplyTo, 5, 1, 1, 3);
  // The empty last row takes up the spare height and keeps the controls together at the top of the
  // page.
  margins->setRowStretch(6, 1);
  lcgTabControl->addTab(lcgPageMargins, QString());

  // Paper.
  lcgPagePaper = new QWidget(lcgTabControl);
  lcgPagePaper->setObjectName(QStringLiteral("lcgPagePaper"));
  auto* paper = new QGridLayout(lcgPagePaper);
  lblPaperSize = AddSeparator(lcgPagePaper, paper, 0, "lblPaperSize");
  cmbPaperSize = AddCombo(lcgPagePaper, "cmbPaperSize");
  // The heading doubles as the label of the size list, which has no label of its own.
  lblPaperSize->setBuddy(cmbPaperSize);
  paper->addWidget(cmbPaperSize, 1, 0, 1, 4);
  edtPaperWidth = AddEdit(lcgPagePaper, "edtPaperWidth", lblPaperWidth);
  edtPaperHeight = AddEdit(lcgPagePaper, "edtPaperHeight", lblPaperHeight);
  paper->addWidget(lblPaperWidth, 2, 0);
  paper->addWidget(edtPaperWidth, 2, 1);
  paper->addWidget(lblPaperHeight, 3, 0);
  paper->addWidget(edtPaperHeight, 3, 1);
  cmbPaperApplyTo = AddCombo(lcgPagePaper, "cmbPaperApplyTo");
  lblPaperApplyTo = AddLabel(lcgPagePaper, cmbPaperApplyTo, "lblPaperApplyTo");
  paper->addWidget(lblPaperApplyTo, 4, 0);
  paper->addWidget(cmbPaperApplyTo, 4, 1, 1, 3);
  paper->setRowStretch(5, 1);
  lcgTabControl->addTab(lcgPagePaper, QString());

  // Layout.
  lcgPageLayout = new QWidget(lcgTabControl);
  lcgPageLayout->setObjectName(QStringLiteral("lcgPageLayout"));
  auto* pageLayout = new QGridLayout(lcgPageLayout);
  lblSection = AddSeparator(lcgPageLayout, pageLayout, 0, "lblSection");
  cmbSectionStart = AddCombo(lcgPageLayout, "cmbSectionStart");
  lblSectionStart = AddLabel(lcgPageLayout, cmbSectionStart, "lblSectionStart");
  pageLayout->addWidget(lblSectionStart, 1, 0);
  pageLayout->addWidget(cmbSectionStart, 1, 1, 1, 3);
  lblHeadersAndFooters = AddSeparator(lcgPageLayout, pageLayout, 2, "lblHeadersAndFooters");
  cbDifferentOddAndEvenPage = new QCheckBox(lcgPageLayout);
  cbDifferentOddAndEvenPage->setObjectName(QStringLiteral("cbDifferentOddAndEvenPage"));
  cbDifferentFirstPage = new QCheckBox(lcgPageLayout);
  cbDifferentFirstPage->setObjectName(QStringLiteral("cbDifferentFirstPage"));
  pageLayout->addWidget(cbDifferentOddAndEvenPage, 3, 0, 1, 4);
  pageLayout->addWidget(cbDifferentFirstPage, 4, 0, 1, 4);
  cmbLayoutApplyTo = AddCombo(lcgPageLayout, "cmbLayoutApplyTo");
  lblLayoutApplyTo = AddLabel(lcgPageLayout, cmbLayoutApplyTo, "lblLayoutApplyTo");
  pageLayout->addWidget(lblLayoutApplyTo, 5, 0);
  pageLayout->addWidget(cmbLayoutApplyTo, 5, 1, 1, 3);
  pageLayout->setRowStretch(6, 1);
  lcgTabControl->addTab(lcgPageLayout, QString());

  auto* buttons = new QHBoxLayout();
  layout->addLayout(buttons);
  AddOkCancelButtons(buttons);

  // The handlers run only while subscribed (not while the form loads).
  auto margin = [this](TdxMeasurementUnitEdit* AEdit,
                       std::optional<int32_t> TdxPageSetupInfo::*AField) {
    // AEdit and AField are captured by value because they are parameters of the outer lambda and
    // are gone by the time the user types.
    AEdit->OnChange = [this, AEdit, AField] {
      if (FSubscribed)
        MarginChanged(AEdit, AField);
    };
  };
  margin(edtMarginLeft, &TdxPageSetupInfo::LeftMargin);
  margin(edtMarginRight, &TdxPageSetupInfo::RightMargin);
  margin(edtMarginTop, &TdxPageSetupInfo::TopMargin);
  margin(edtMarginBottom, &TdxPageSetupInfo::BottomMargin);
  // While unsubscribed the value is taken as missing, so neither the width nor the kind is
  // touched. The height handler below works the same way.
  edtPaperWidth->OnChange = [this] {
    if (std::optional<int32_t> value =
            FSubscribed ? GetEditValue(edtPaperWidth, true) : std::nullopt)
      DialogController()->SetPaperWidth(*value);
  };
  edtPaperHeight->OnChange = [this] {
    if (std::optional<int32_t> value =
            FSubscribed ? GetEditValue(edtPaperHeight, true) : std::nullopt)
      DialogController()->SetPaperHeight(*value);
  };
  // Only the radio that was pressed emits clicked, so both are connected. The handler looks at
  // rbLandscape alone, whichever of the two was pressed.
  for (QRadioButton* radio : {rbPortrait, rbLandscape})
    connect(radio, &QRadioButton::clicked, this, [this] {
      if (FSubscribed)
        rbLandscapeChanged();
    });
  // Unlike clicked, currentIndexChanged is also emitted when code changes the index, so without
  // the flag filling or refreshing the list would set the paper kind.
  connect(cmbPaperSize, &QComboBox::currentIndexChanged, this, [this] {
    if (FSubscribed)
      cmbPaperSizePropertiesChange();
  });
  for (TdxValueComboBox* combo : {cmbMarginsApplyTo, cmbPaperApplyTo, cmbLayoutApplyTo})
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] {
      if (FSubscribed)
        cmbApplyToPropertiesEditValueChanged(combo);
    });
}

TdxPageSetupDialogController* TdxRichEditPageSetupDialogForm::DialogController() const {
  // Relies on CreateController, which makes this controller type.
  return static_cast<TdxPageSetupDialogController*>(Controller());
}

std::unique_ptr<TdxFormController>
TdxRichEditPageSetupDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  return std::make_unique<TdxPageSetupDialogController>(
      static_cast<TdxPageSetupFormControllerParameters*>(AParameters));
}

void TdxRichEditPageSetupDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditPageSetupDialogForm);
  lcgTabControl->setTabText(0, ToQString(GetResString(sdxRichEditPageSetupDialogPageMargins)));
  lcgTabControl->setTabText(1, ToQString(GetResString(sdxRichEditPageSetupDialogPagePaper)));
  lcgTabControl->setTabText(2, ToQString(GetResString(sdxRichEditPageSetupDialogPageLayout)));
  SetCaption(lblMargins, sdxRichEditPageSetupDialogMargins);
  SetCaption(lblMarginTop, sdxRichEditPageSetupDialogMarginTop);
  SetCaption(lblMarginBottom, sdxRichEditPageSetupDialogMarginBottom);
  SetCaption(lblMarginLeft, sdxRichEditPageSetupDialogMarginLeft);
  SetCaption(lblMarginRight, sdxRichEditPageSetupDialogMarginRight);
  SetCaption(lblOrientation, sdxRichEditPageSetupDialogOrientation);
  SetCaption(rbPortrait, sdxRichEditPageSetupDialogPortrait);
  SetCaption(rbLandscape, sdxRichEditPageSetupDialogLandscape);
  SetCaption(lblPaperSize, sdxRichEditPageSetupDialogPaperSize);
  SetCaption(lblPaperWidth, sdxRichEditPageSetupDialogPaperWidth);
  SetCaption(lblPaperHeight, sdxRichEditPageSetupDialogPaperHeight);
  SetCaption(lblSection, sdxRichEditPageSetupDialogSection);
  SetCaption(lblSectionStart, sdxRichEditPageSetupDialogSectionStart);
  SetCaption(lblHeadersAndFooters, sdxRichEditPageSetupDialogHeadersAndFooters);
  SetCaption(cbDifferentOddAndEvenPage, sdxRichEditPageSetupDialogDifferentOddAndEvenPage);
  SetCaption(cbDifferentFirstPage, sdxRichEditPageSetupDialogDifferentFirstPage);
  for (QLabel* label : {lblMarginsApplyTo, lblPaperApplyTo, lblLayoutApplyTo})
    SetCaption(label, sdxRichEditPageSetupDialogApplyTo);
}

void TdxRichEditPageSetupDialogForm::InitializeForm() {
  const TdxPageSetupInfo& info = DialogController()->PageSetupInfo();
  // All three lists get the same entries in the same order, which is what allows them to be
  // matched by index here and in cmbApplyToPropertiesEditValueChanged.
  for (TdxValueComboBox* combo : {cmbMarginsApplyTo, cmbPaperApplyTo, cmbLayoutApplyTo})
    combo->Populate(
        [&](TdxValueComboBox& ACombo) { PopulateApplyTo(ACombo, info.AvailableApplyTypes); });
  cmbMarginsApplyTo->SelectItemByValue(static_cast<int32_t>(info.ApplyType));
  cmbPaperApplyTo->setCurrentIndex(cmbMarginsApplyTo->currentIndex());
  cmbLayoutApplyTo->setCurrentIndex(cmbMarginsApplyTo->currentIndex());
  // Kinds without a display text are left out of the list, and Custom is added after the others.
  cmbPaperSize->Populate([](TdxValueComboBox& ACombo) {
    for (TdxRichEditPaperKind kind : TdxChangeSectionPaperKindCommand::FullPaperKindList())
      if (const ResourceString* text = FindPaperKindString(kind))
        ACombo.AddItemValue(GetResString(*text), static_cast<int32_t>(kind));
    ACombo.AddItemValue(GetResString(sdxRichEditPaperKindCustom),
                        static_cast<int32_t>(TdxRichEditPaperKind::Custom));
  });
  cmbSectionStart->Populate([](TdxValueComboBox& ACombo) {
    using S = TdxRichEditSectionStartType;
    ACombo.AddItemValue(GetResString(sdxRichEditPageSetupSectionStartContinuous),
                        int32_t(S::Continuous));
    ACombo.AddItemValue(GetResString(sdxRichEditPageSetupSectionStartColumn), int32_t(S::Column));
    ACombo.AddItemValue(GetResString(sdxRichEditPageSetupSectionStartNextPage),
                        int32_t(S::NextPage));
    ACombo.AddItemValue(GetResString(sdxRichEditPageSetupSectionStartEvenPage),
                        int32_t(S::EvenPage));
    ACombo.AddItemValue(GetResString(sdxRichEditPageSetupSectionStartOddPage), int32_t(S::OddPage));
  });
  // Sections with different start types pass -1, which is not a start type of its own.
  cmbSectionStart->SelectItemByValue(
      info.SectionStartType ? static_cast<int32_t>(*info.SectionStartType) : -1);
  const TdxMeasurementType type = DocumentUnitToMeasurementType(UnitType());
  auto add = [&](TdxMeasurementUnitEdit* AEdit, int32_t AMin, int32_t AMax) {
    AddMeasurementUnitEdit(
        AEdit, type,
        CreateMeasurementHelper(0.1, 2, ModelUnitsToUIUnit(AMin), ModelUnitsToUIUnit(AMax)));
  };
  // Left and right begin at 0, while top and bottom also take negative values. The margin checks
  // and ChangeOrientation build on this difference.
  add(edtMarginLeft, 0, MaxLengthInTwips);
  add(edtMarginRight, 0, MaxLengthInTwips);
  add(edtMarginTop, -MaxLengthInTwips, MaxLengthInTwips);
  add(edtMarginBottom, -MaxLengthInTwips, MaxLengthInTwips);
  add(edtPaperWidth, 144, MaxLengthInTwips);
  add(edtPaperHeight, 144, MaxLengthInTwips);
  // These two boxes, the section start and the range are loaded here and not in UpdateFormCore.
  // Their values reach the copy only in ValidateForm, so reloading them after a change of
  // orientation or paper would throw away what the user had just chosen. A mixed value is shown as
  // a clear box.
  cbDifferentFirstPage->setChecked(info.DifferentFirstPage.value_or(false));
  cbDifferentOddAndEvenPage->setChecked(info.DifferentOddAndEvenPages.value_or(false));
  lcgTabControl->setCurrentIndex(static_cast<int>(DialogController()->InitialTabPage()));
}

void TdxRichEditPageSetupDialogForm::UpdateFormCore() {
  const TdxPageSetupInfo& info = DialogController()->PageSetupInfo();
  // Neither radio for a mixed orientation.
  rbPortrait->setAutoExclusive(false);
  rbLandscape->setAutoExclusive(false);
  // An empty Landscape equals neither value, so both radios end up clear. That works only while
  // exclusivity is off, since an exclusive radio cannot be unchecked on its own.
  rbPortrait->setChecked(info.Landscape == std::optional<bool>(false));
  rbLandscape->setChecked(info.Landscape == std::optional<bool>(true));
  rbPortrait->setAutoExclusive(true);
  rbLandscape->setAutoExclusive(true);
  SetEditValue(edtMarginLeft, info.LeftMargin);
  SetEditValue(edtMarginRight, info.RightMargin);
  SetEditValue(edtMarginTop, info.TopMargin);
  SetEditValue(edtMarginBottom, info.BottomMargin);
  SetEditValue(edtPaperWidth, info.PaperWidth);
  SetEditValue(edtPaperHeight, info.PaperHeight);
  // The -1 is passed when the sections have different paper kinds.
  cmbPaperSize->SelectItemByValue(info.PaperKind ? static_cast<int32_t>(*info.PaperKind) : -1);
}

// The handlers connected in the constructor stay connected; this flag alone decides whether they
// act.
void TdxRichEditPageSetupDialogForm::SubscribeControlsEvents() {
  FSubscribed = true;
}

void TdxRichEditPageSetupDialogForm::UnsubscribeControlsEvents() {
  FSubscribed = false;
}

void TdxRichEditPageSetupDialogForm::MarginChanged(
    TdxMeasurementUnitEdit* AEdit, std::optional<int32_t> TdxPageSetupInfo::*AField) {
  // When the box yields no value, the field keeps the last one it had.
  if (std::optional<int32_t> value = GetEditValue(AEdit, true))
    DialogController()->PageSetupInfo().*AField = *value;
}

// The turn changes paper sides and margins as well, so the whole form is loaded again. Pressing
// the radio that is already chosen changes nothing, because SetLandscape returns early on an equal
// value.
void TdxRichEditPageSetupDialogForm::rbLandscapeChanged() {
  DialogController()->SetLandscape(rbLandscape->isChecked());
  UpdateForm();
}

void TdxRichEditPageSetupDialogForm::cmbPaperSizePropertiesChange() {
  int32_t kind = 0;
  // A list without a chosen item is handled as Custom.
  if (!cmbPaperSize->TryGetItemValue(kind))
    kind = static_cast<int32_t>(TdxRichEditPaperKind::Custom);
  // The controller goes first, so that UpdateForm shows the width and height belonging to the new
  // kind.
  DialogController()->SetPaperKind(static_cast<TdxRichEditPaperKind>(kind));
  UpdateForm();
}

// Keeps the three range lists on the same entry, as they all stand for one setting.
void TdxRichEditPageSetupDialogForm::cmbApplyToPropertiesEditValueChanged(
    TdxValueComboBox* ACombo) {
  // Setting the other lists emits currentIndexChanged again. With the flag off those signals are
  // ignored and this handler is not entered a second time.
  UnsubscribeControlsEvents();
  ScopeClose resubscribe([this] { SubscribeControlsEvents(); });
  for (TdxValueComboBox* combo : {cmbMarginsApplyTo, cmbPaperApplyTo, cmbLayoutApplyTo})
    combo->setCurrentIndex(ACombo->currentIndex());
}

// The result is false in every case, so a check in ValidateForm can show the message and refuse in
// one statement. Without a dialog service the form is still refused, just without a message.
bool TdxRichEditPageSetupDialogForm::ShowWarning(const ResourceString& AMessage) {
  if (IdxFileDialogService* service = FileDialogService())
    service->ShowWarningMessage(GetResString(AMessage));
  return false;
}

bool TdxRichEditPageSetupDialogForm::ValidateForm() {
  for (TdxMeasurementUnitEdit* edit : {edtMarginLeft, edtMarginRight, edtMarginTop, edtMarginBottom,
                                       edtPaperWidth, edtPaperHeight})
    // An empty box stands for sections that differ and leaves them so.
    if (!edit->Text().empty() && !edit->ValidateEdit())
      return false;
  TdxPageSetupDialogController* controller = DialogController();
  // The margin checks read the copy and not the boxes, so they depend on the change handlers
  // having stored each edit.
  if (!controller->IsTopBottomMarginsValid())
    return ShowWarning(sdxRichEditExceptionTopBottomSectionMarginsTooLarge);
  if (!controller->IsLeftRightMarginsValid())
    return ShowWarning(sdxRichEditExceptionLeftRightSectionMarginsTooLarge);
  TdxPageSetupInfo& info = controller->PageSetupInfo();
  int32_t value = 0;
  // Reading one of the three range lists is enough, since they are kept equal. If a list has no
  // chosen item, the field keeps its value; the section start follows the same rule, so differing
  // starts can stay as they are.
  if (cmbMarginsApplyTo->TryGetItemValue(value))
    info.ApplyType = static_cast<TdxSectionPropertiesApplyType>(value);
  if (cmbSectionStart->TryGetItemValue(value))
    info.SectionStartType = static_cast<TdxRichEditSectionStartType>(value);
  // A clear box writes False only where the sections had a value.
  if (cbDifferentFirstPage->isChecked() || info.DifferentFirstPage)
    info.DifferentFirstPage = cbDifferentFirstPage->isChecked();
  // With the box clear, an empty value stays empty and an existing True becomes False; a ticked
  // box stores True in either case.
  if (cbDifferentOddAndEvenPage->isChecked() || info.DifferentOddAndEvenPages)
    info.DifferentOddAndEvenPages = cbDifferentOddAndEvenPage->isChecked();
  return true;
}

} // namespace zendrel
