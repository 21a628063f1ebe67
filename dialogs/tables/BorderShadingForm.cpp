/*
 * Builds and runs the dialog that edits the borders and fill of the selected table cells. The
 * constructor creates and wires the widgets, then InitializeForm loads lines, fill and preset from
 * the controller. Changes of style, colour or width go to FBorderShadingDialogHelper, which holds
 * the border in use, and on through UpdateBordersPreview to FBorderUserControl, which holds the
 * six lines. Lines changed there return to the controller through OnBorderLineChanged, and the
 * diagram is drawn from FPreviewBorderControl. The preset and editor handlers do nothing until
 * FSubscribed is true, so loading values does not count as editing.
 */
#include "dialogs/tables/BorderShadingForm.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/tables/BorderLineWeightComboBox.h"
#include "dialogs/tables/BorderShadingController.h"
#include "dialogs/tables/BorderShadingHelper.h"
#include "dialogs/tables/TableDialogWidgets.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/tables/Table.h"

namespace zendrel {

namespace {

using TLine = TdxTableCellBorderLine;

// The button is checkable because its tick stands for the line: the editing helper reads isChecked
// to decide whether to draw or clear it. AGlyph must be UTF-8.
QToolButton* LineButton(QWidget* AParent, const char* AName, const char* AGlyph) {
  QToolButton* button = Named(new QToolButton(AParent), AName);
  button->setFixedSize(24, 24);
  button->setText(QString::fromUtf8(AGlyph));
  button->setCheckable(true);
  return button;
}

} // namespace

// There is no controller yet at this point, so the handlers wired here fetch it through
// BorderController at the time they run.
TdxRichEditBorderShadingDialogForm::TdxRichEditBorderShadingDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner),
      FBorderShadingDialogHelper(std::make_unique<TdxRichEditBorderShadingDialogHelper>()),
      FPreviewBorderControl(std::make_unique<TdxPreviewBorderShadingControlHelper>()) {
  // Needs FPreviewBorderControl to exist, since the helper registers itself there as the source of
  // the lines.
  FBorderUserControl =
      std::make_unique<TdxBorderShadingUserControlHelper>(FPreviewBorderControl.get());
  auto* layout = new QVBoxLayout(this);
  lcgTabControl = Named(new QTabWidget(this), "lcgTabControl");
  layout->addWidget(lcgTabControl);
  // Borders.
  lcgBorders = Named(new QWidget, "lcgBorders");
  auto* borders = new QHBoxLayout(lcgBorders);
  auto* presets = new QGridLayout;
  FPresets = new QButtonGroup(this);
  FPresets->setExclusive(true);
  // The order is that of TdxSetMode. The index becomes the mode in the cast below, the id in the
  // group and the position that PresetClicked and InitializeForm look up, so moving a name without
  // the enum would make a button apply another preset.
  const char* const presetNames[5] = {"btnNone", "btnBox", "btnAll", "btnGrid", "btnCustom"};
  const char* const presetGlyphs[5] = {"\u25A1", "\u25A3", "\u25A6", "\u229E", "\u25A9"};
  for (int i = 0; i < 5; ++i) {
    FPresetButtons[i] = Named(new QToolButton(lcgBorders), presetNames[i]);
    FPresetButtons[i]->setCheckable(true);
    FPresetButtons[i]->setFixedSize(40, 40);
    FPresetButtons[i]->setText(QString::fromUtf8(presetGlyphs[i]));
    FPresets->addButton(FPresetButtons[i], i);
    FPresetLabels[i] = new QLabel(lcgBorders);
    FPresetLabels[i]->setBuddy(FPresetButtons[i]);
    presets->addWidget(FPresetButtons[i], i, 0);
    presets->addWidget(FPresetLabels[i], i, 1);
    const auto mode = static_cast<TdxSetMode>(i);
    // Qt does not emit clicked for setChecked, so InitializeForm can tick a preset without
    // applying it.
    connect(FPresetButtons[i], &QToolButton::clicked, this, [this, mode] {
      if (FSubscribed)
        PresetClicked(mode);
    });
  }
  borders->addLayout(presets);
  auto* line = new QVBoxLayout;
  lblBorderLineStyle = new QLabel(lcgBorders);
  lbBorderLineStyle = Named(new QListWidget(lcgBorders), "lbBorderLineStyle");
  lbBorderLineStyle->setItemDelegate(new TdxBorderLineStyleItemDelegate(
      FBorderShadingDialogHelper.get(), this, lbBorderLineStyle));
  lbBorderLineStyle->setFixedWidth(TdxBorderLineStyleItemDelegate::ItemWidth + 20);
  lblBorderLineStyle->setBuddy(lbBorderLineStyle);
  lblBorderLineColor = new QLabel(lcgBorders);
  cmbBorderLineColor = Named(new TdxColorEdit(lcgBorders), "cmbBorderLineColor");
  lblBorderLineColor->setBuddy(cmbBorderLineColor->EllipsisButton());
  lblBorderLineWeight = new QLabel(lcgBorders);
  cmbBorderLineWeight = Named(new TdxBorderLineWeightComboBox(lcgBorders), "cmbBorderLineWeight");
  lblBorderLineWeight->setBuddy(cmbBorderLineWeight);
  for (QWidget* widget : std::initializer_list<QWidget*>{lblBorderLineStyle, lbBorderLineStyle,
                                                         lblBorderLineColor, cmbBorderLineColor,
                                                         lblBorderLineWeight, cmbBorderLineWeight})
    line->addWidget(widget);
  borders->addLayout(line);
  auto* preview = new QGridLayout;
  lblBordersPreview = new QLabel(lcgBorders);
  lblBordersPreviewTxt = Named(new QLabel(lcgBorders), "lblBordersPreviewTxt");
  lblBordersPreviewTxt->setWordWrap(true);
  lblBordersPreviewTxt->setAlignment(Qt::AlignCenter);
  lblBordersPreviewTxt->setFixedWidth(160);
  pbBordersPreview =
      Named(new TdxBorderPreviewBox(FPreviewBorderControl.get(), lcgBorders), "pbBordersPreview");
  // Each button sits at the value of its line, because InitializeForm passes the array on in this
  // order and the helper treats position i as line i. All six must be set, as Initialize uses each
  // pointer without a null test.
  FLineButtons[int(TLine::Up)] = LineButton(lcgBorders, "btnHorizonBorderUp", "\u2594");
  FLineButtons[int(TLine::HorizontalIn)] = LineButton(lcgBorders, "btnHorizonBorderIn", "\u2500");
  FLineButtons[int(TLine::Down)] = LineButton(lcgBorders, "btnHorizonBorderDown", "\u2581");
  FLineButtons[int(TLine::Left)] = LineButton(lcgBorders, "btnVerticalBorderLeft", "\u258F");
  FLineButtons[int(TLine::VerticalIn)] = LineButton(lcgBorders, "btnVerticalBorderIn", "\u2502");
  FLineButtons[int(TLine::Right)] = LineButton(lcgBorders, "btnVerticalBorderRight", "\u2595");
  preview->addWidget(FLineButtons[int(TLine::Up)], 2, 0);
  preview->addWidget(FLineButtons[int(TLine::HorizontalIn)], 3, 0);
  preview->addWidget(FLineButtons[int(TLine::Down)], 4, 0);
  // The diagram covers rows 2 to 4 and columns 1 to 3. The horizontal line buttons thus stand
  // beside its top, middle and bottom, and the vertical ones under its left, middle and right.
  preview->addWidget(pbBordersPreview, 2, 1, 3, 3);
  preview->addWidget(FLineButtons[int(TLine::Left)], 5, 1);
  preview->addWidget(FLineButtons[int(TLine::VerticalIn)], 5, 2);
  preview->addWidget(FLineButtons[int(TLine::Right)], 5, 3);
  auto* previewColumn = new QVBoxLayout;
  previewColumn->addWidget(lblBordersPreview);
  previewColumn->addWidget(lblBordersPreviewTxt);
  previewColumn->addLayout(preview);
  previewColumn->addStretch(1);
  borders->addLayout(previewColumn);
  lcgTabControl->addTab(lcgBorders, QString());
  // Shading.
  lcgShading = Named(new QWidget, "lcgShading");
  auto* shading = new QVBoxLayout(lcgShading);
  lblShadingFill = new QLabel(lcgShading);
  cmbShadingColor = Named(new TdxColorEdit(lcgShading), "cmbShadingColor");
  lblShadingPreview = new QLabel(lcgShading);
  pbShadingPreview =
      Named(new TdxBorderPreviewBox(FPreviewBorderControl.get(), lcgShading), "pbShadingPreview");
  pbShadingPreview->setVisible(false);
  lblShadingPreview->setVisible(false);
  shading->addWidget(lblShadingFill);
  shading->addWidget(cmbShadingColor);
  shading->addWidget(lblShadingPreview);
  shading->addWidget(pbShadingPreview);
  shading->addStretch(1);
  lcgTabControl->addTab(lcgShading, QString());
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  AddOkCancelButtons(buttons);

  // Both boxes draw from the one preview helper, but only the box on the current tab is asked to
  // repaint. Index 0 means the borders page, so the order of the addTab calls matters.
  FPreviewBorderControl->OnChange = [this] {
    (lcgTabControl->currentIndex() == 0 ? static_cast<QWidget*>(pbBordersPreview)
                                        : static_cast<QWidget*>(pbShadingPreview))
        ->update();
  };
  // Keeps the controller in step line by line. The helper stores the new border before it calls
  // this, so reading BorderLine back gives the new value.
  FBorderUserControl->OnBorderLineChanged = [this](TLine ALine) {
    BorderController()->SetBorderLine(ALine, FBorderUserControl->BorderLine(ALine));
  };
  connect(lbBorderLineStyle, &QListWidget::itemClicked, this, [this] {
    if (FSubscribed)
      StyleClicked();
  });
  // An empty colour choice counts as colour 0, the reverse of what SelectBorder does. SetColor
  // also recolours the samples in the style list, hence the repaint of its viewport.
  cmbBorderLineColor->OnChange = [this] {
    if (!FSubscribed)
      return;
    FBorderShadingDialogHelper->SetColor(cmbBorderLineColor->Value().value_or(TdxAlphaColor(0)));
    lbBorderLineStyle->viewport()->update();
    UpdateBordersPreview();
  };
  connect(cmbBorderLineWeight, &QComboBox::currentIndexChanged, this, [this] {
    if (!FSubscribed)
      return;
    // With no width chosen, the border keeps the one it had.
    if (std::optional<int32_t> width = cmbBorderLineWeight->Value())
      FBorderShadingDialogHelper->SetWidth(*width);
    lbBorderLineStyle->viewport()->update();
    UpdateBordersPreview();
  });
  // The fill does not pass through the line helper but goes straight to the controller and the
  // preview. Setting FillColor does not repaint by itself, so Changed has to follow.
  cmbShadingColor->OnChange = [this] {
    if (!FSubscribed)
      return;
    const TdxAlphaColor color = cmbShadingColor->Value().value_or(TdxAlphaColor(0));
    BorderController()->FillColor = color;
    FPreviewBorderControl->FillColor = color;
    FPreviewBorderControl->Changed();
  };
}

TdxRichEditBorderShadingDialogForm::~TdxRichEditBorderShadingDialogForm() {
  // The editing state unhooks itself from the preview first.
  FBorderUserControl.reset();
}

// The cast is unchecked and relies on CreateController making no other type of controller.
TdxBorderShadingFormController* TdxRichEditBorderShadingDialogForm::BorderController() const {
  return static_cast<TdxBorderShadingFormController*>(Controller());
}

// AParameters must be of the border shading kind, as ShowBorderShadingForm passes it; the cast
// does not check.
std::unique_ptr<TdxFormController>
TdxRichEditBorderShadingDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  return std::make_unique<TdxBorderShadingFormController>(
      static_cast<TdxBorderShadingFormControllerParameters*>(AParameters));
}

void TdxRichEditBorderShadingDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditBorderShadingDialogForm);
  lcgTabControl->setTabText(0, ToQString(GetResString(sdxRichEditBorderShadingDialogBorders)));
  lcgTabControl->setTabText(1, ToQString(GetResString(sdxRichEditBorderShadingDialogShading)));
  // Same order as the preset buttons, so that label i names button i.
  const ResourceString* presets[5] = {
      &sdxRichEditBorderShadingDialogNone, &sdxRichEditBorderShadingDialogBox,
      &sdxRichEditBorderShadingDialogAll, &sdxRichEditBorderShadingDialogGrid,
      &sdxRichEditBorderShadingDialogCustom};
  for (int i = 0; i < 5; ++i)
    SetCaption(FPresetLabels[i], *presets[i]);
  SetCaption(lblBorderLineStyle, sdxRichEditBorderShadingDialogBorderLineStyle);
  SetCaption(lblBorderLineColor, sdxRichEditBorderShadingDialogBorderLineColor);
  SetCaption(lblBorderLineWeight, sdxRichEditBorderShadingDialogBorderLineWeight);
  SetCaption(lblBordersPreviewTxt, sdxRichEditBorderShadingDialogPreviewTxt);
  SetCaption(lblBordersPreview, sdxRichEditBorderShadingDialogPreview);
  SetCaption(lblShadingPreview, sdxRichEditBorderShadingDialogPreview);
  SetCaption(lblShadingFill, sdxRichEditBorderShadingDialogShadingFill);
  cmbShadingColor->SetAutoCaption(GetResString(sdxRichEditBorderShadingDialogNoColor));
}

// The order of the steps matters. The style list is filled first because SelectBorder searches it,
// and the buttons are handed over before the lines because SetBorderLine ticks them.
void TdxRichEditBorderShadingDialogForm::InitializeForm() {
  TdxBorderShadingFormController* controller = BorderController();
  TdxDocumentModel* model = controller->DocumentModel();
  FBorderShadingDialogHelper->PopulateBorderLineStyle(model, true);
  lbBorderLineStyle->clear();
  // The row number is the link to BorderInfos: the delegate and StyleClicked both use it as an
  // index, so each entry gets one row in the same order. The delegate does not paint the text.
  for (const auto& item : FBorderShadingDialogHelper->BorderInfos())
    lbBorderLineStyle->addItem(QString::number(int(item->Style())));
  std::vector<QAbstractButton*> lineButtons(FLineButtons, FLineButtons + 6);
  FBorderUserControl->Initialize(lineButtons);
  FPreviewBorderControl->DocumentModel = model;
  SelectBorder(*controller->GetInitialBorder());
  // While the update is open, a changed tick does not run the rest of ButtonClicked. Without it, a
  // line loaded with a visible style would be replaced at once by the border in use.
  FBorderUserControl->BeginUpdate();
  for (int i = 0; i < TableCellBorderLineCount; ++i)
    FBorderUserControl->SetBorderLine(static_cast<TLine>(i),
                                      controller->BorderLine(static_cast<TLine>(i)));
  // These come after the lines. Hiding an inner line forces its preview state to No, and loading
  // the line later would set that state again.
  FBorderUserControl->SetBorderLineHorizontalInVisible(controller->BorderLineHorizontalInVisible());
  FBorderUserControl->SetBorderLineVerticalInVisible(controller->BorderLineVerticalInVisible());
  FBorderUserControl->EndUpdate();
  FPreviewBorderControl->FillColor = controller->GetActiveColor();
  // The flags choose the text in the diagram: an inner vertical line gives two columns, an inner
  // horizontal line alone gives two blocks one above the other, and neither gives a single block.
  FPreviewBorderControl->DrawColumns = controller->BorderLineVerticalInVisible();
  FPreviewBorderControl->DrawParagraph =
      !controller->BorderLineVerticalInVisible() && controller->BorderLineHorizontalInVisible();
  FBorderUserControl->SetButtonsVisible(true);
  const TdxAlphaColor fill = controller->GetActiveColor();
  // Colour 0 means no fill and is shown as an empty choice.
  cmbShadingColor->SetValue(fill == 0 ? std::nullopt : std::optional<TdxAlphaColor>(fill));
  FPresetButtons[int(controller->SetModeButton())]->setChecked(true);
  // Stored only: the lines keep what was read.
  FBorderUserControl->BeginUpdate();
  FBorderUserControl->SetMode(controller->SetModeButton());
  FBorderUserControl->EndUpdate();
}

// Makes ABorder the border in use and shows it in the editors. The weight list is rebuilt before
// its value is set, since its items depend on the style and colour.
void TdxRichEditBorderShadingDialogForm::SelectBorder(const TdxBorderInfo& ABorder) {
  FBorderShadingDialogHelper->SetBorder(ABorder);
  cmbBorderLineWeight->PopulateItems(ABorder.Style(), ABorder.Color(), GetUnitConverter(),
                                     BorderLineWeights);
  FBorderUserControl->SetCurrentBorderInfo(ABorder);
  const auto& items = FBorderShadingDialogHelper->BorderInfos();
  int index = -1, single = -1;
  for (int i = 0; i < int(items.size()); ++i) {
    if (items[size_t(i)]->Style() == ABorder.Style() && index < 0)
      index = i;
    if (items[size_t(i)]->Style() == TdxBorderLineStyle::Single && single < 0)
      single = i;
  }
  // The first row of the same style wins, and the first Single row stands in for a style that is
  // not listed. With Single in row 0 and an unlisted style, index stays -1 and row 0 is selected;
  // if neither is found, -1 leaves no current row.
  lbBorderLineStyle->setCurrentRow(index >= 0 ? index : single);
  cmbBorderLineColor->SetValue(
      ABorder.Color() == 0 ? std::nullopt : std::optional<TdxAlphaColor>(ABorder.Color()));
  cmbBorderLineWeight->SetValue(ABorder.Width());
}

// Hands the border in use to the line helper. Unless the mode is Custom, this applies the preset
// again, so lines already drawn take on the new style, colour or width as well.
void TdxRichEditBorderShadingDialogForm::UpdateBordersPreview() {
  FBorderUserControl->SetCurrentBorderInfo(FBorderShadingDialogHelper->Border());
  pbBordersPreview->update();
}

void TdxRichEditBorderShadingDialogForm::StyleClicked() {
  const int row = lbBorderLineStyle->currentRow();
  const auto& items = FBorderShadingDialogHelper->BorderInfos();
  if (row < 0 || row >= int(items.size()))
    return;
  // Only the style is taken from the clicked row; colour and width carry over from the border in
  // use.
  TdxBorderInfo copy;
  copy.CopyFrom(items[size_t(row)].get());
  copy.SetColor(FBorderShadingDialogHelper->Border().Color());
  copy.SetWidth(FBorderShadingDialogHelper->Border().Width());
  // SelectBorder sets the colour and weight editors. Their handlers would otherwise run halfway
  // through and feed values back into the helper.
  FSubscribed = false;
  SelectBorder(copy);
  FSubscribed = true;
  UpdateBordersPreview();
}

void TdxRichEditBorderShadingDialogForm::PresetClicked(TdxSetMode AMode) {
  if (!FPresetButtons[int(AMode)]->isChecked())
    return;
  TdxBorderShadingUserControlHelper& state = *FBorderUserControl;
  switch (AMode) {
  case TdxSetMode::None:
    // A button that already has the wanted state is skipped, and its line with it. Pressing all
    // first makes each button change on the way back to None. A line of mixed borders, with its
    // button up and no border stored, would otherwise stay grey in the diagram.
    state.SetMode(TdxSetMode::All);
    state.SetMode(TdxSetMode::None);
    break;
  case TdxSetMode::Box:
    // The first two steps clear the lines, so the last one has only to press the four outer
    // buttons, which gives them the border in use.
    state.SetMode(TdxSetMode::All);
    state.SetMode(TdxSetMode::None);
    state.SetMode(TdxSetMode::Box);
    break;
  case TdxSetMode::All:
  case TdxSetMode::Grid:
    // Releasing the buttons first means that those already down are pressed anew and their lines
    // take the border in use. For Grid, ButtonClicked gives the inner lines a style and width of
    // their own.
    state.SetMode(TdxSetMode::None);
    state.SetMode(AMode);
    break;
  case TdxSetMode::Custom:
    state.SetMode(TdxSetMode::Custom);
    break;
  }
  pbBordersPreview->update();
}

TModalResult ShowBorderShadingForm(IdxRichEditControl* AControl,
                                   TdxSelectedCellsCollection* ASelectedCells, QWidget* AOwner) {
  // The selection must hold at least one cell, as the model is taken from the first cell's table.
  auto* model =
      static_cast<TdxDocumentModel*>(ASelectedCells->FirstSelectedCell()->Table()->DocumentModel());
  // Declared before the form, so the parameters outlive it and its controller.
  TdxBorderShadingFormControllerParameters parameters(AControl, model, ASelectedCells);
  TdxRichEditBorderShadingDialogForm form(AOwner);
  form.Initialize(&parameters);
  return form.ShowModal();
}

} // namespace zendrel
