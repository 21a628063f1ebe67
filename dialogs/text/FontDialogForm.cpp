/*
 * Builds the font dialog's controls and carries character formatting between them, the font
 * controller and a live sample. Loading runs from the controller through the font helper into the
 * controls, then redraws the sample and the warning line. An edit travels back as a change event:
 * the controls are read into the controller and the form is refreshed from it, so the controller
 * holds the state both directions share. An empty optional stands for a value that is not set and
 * shows as a blank or undecided control. The controls exist from construction, but the helpers
 * appear only in InitializeForm, and much of the form's interface relies on them. OK checks the
 * style and size edits before a last transfer to the controller.
 */
#include "dialogs/text/FontDialogForm.h"

#include <cmath>

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/text/UnderlinePainterHelper.h"
#include "engine/base/FileDialogs.h"
#include "engine/base/TextDirection.h"
#include "engine/control/InnerControl.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableGrid.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/SimpleView.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// The sizes the size list offers, in points.
constexpr int32_t FontDialogSizes[] = {8,  9,  10, 11, 12, 14, 16, 18,
                                       20, 22, 24, 26, 28, 36, 48, 72};

// The preview's height in pixels.
constexpr int FontDialogPreviewHeight = 64;

// Only digits and Backspace are typed into the size edit; other keys (the
// arrows, Delete, shortcuts) act as usual.
class TFontSizeKeyFilter : public QObject {
public:
  using QObject::QObject;
  // Returning true swallows the key, returning false lets the edit handle it. Only key presses are
  // looked at, so text that arrives by paste or by setText is not filtered here.
  bool eventFilter(QObject*, QEvent* AEvent) override {
    if (AEvent->type() != QEvent::KeyPress)
      return false;
    const QString text = static_cast<QKeyEvent*>(AEvent)->text();
    // Keys that type nothing printable pass through. Backspace carries a control character and the
    // arrows carry no text, so both reach the edit.
    if (text.isEmpty() || !text.at(0).isPrint())
      return false;
    // One ASCII digit passes: "7" gives false and is typed, while "a", a space or "." gives true
    // and is dropped. Digits of other scripts are dropped as well.
    return !(text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9');
  }
};

TdxTriStateCheckBox* NewCheckBox(QWidget* AParent, const char* AName) {
  auto* box = new TdxTriStateCheckBox(AParent);
  box->setObjectName(QString::fromLatin1(AName));
  return box;
}

} // namespace

// An edit's check as the pairing's validator (QValidator comes with the
// dialog editors' spin boxes): the text being typed is never refused, only
// reported as not yet acceptable.
class TdxRichEditFontDialogForm::TEditCheck : public QValidator {
public:
  // Keeps the address of the form's handler, not a copy, so a handler assigned later takes effect
  // without a new validator.
  TEditCheck(QObject* AParent, const TdxEditValidateEvent* AEvent)
      : QValidator(AParent), FEvent(AEvent) {}
  // The handler returns an error text for bad input and nothing for good input. Intermediate lets
  // the user go on typing, where Invalid would make the line edit refuse the keystroke. With no
  // handler set, any text is acceptable.
  State validate(QString& AInput, int&) const override {
    if (!*FEvent || !(*FEvent)(FromQString(AInput)))
      return Acceptable;
    return Intermediate;
  }

private:
  const TdxEditValidateEvent* FEvent;
};

// Only the widgets are made here. The helpers that drive them are created in InitializeForm, so
// methods that use a helper must wait until then.
TdxRichEditFontDialogForm::TdxRichEditFontDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  CreateControls();
}

TdxRichEditFontDialogForm::~TdxRichEditFontDialogForm() {
  // The font helper detaches itself from the other helpers first.
  FRichEditFontHelper.reset();
  // These helpers were given pointers to the edits, lists and check boxes. The widgets are
  // children of the form and are deleted later, by the base destructor, so they still exist while
  // the helpers go.
  FFontSizeHelper.reset();
  FFontEffectsHelper.reset();
  FFontStyleEditHelper.reset();
  FFontNameHelper.reset();
}

// Every control gets the form as its parent, which therefore deletes it; the pointers kept in the
// form do not own anything. The object names match the field names.
void TdxRichEditFontDialogForm::CreateControls() {
  setObjectName(QStringLiteral("TdxRichEditFontDialogForm"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);

  // Builds one column of label, edit and list, stacked in grid rows 0 to 2. The last three
  // parameters are references to the form's own pointers, so the call fills those fields.
  auto pair = [this, grid](int AColumn, const char* AEditName, const char* AListName,
                           const char* ALabelName, QLineEdit*& AEdit, QListWidget*& AList,
                           QLabel*& ALabel) {
    AEdit = new QLineEdit(this);
    AEdit->setObjectName(QString::fromLatin1(AEditName));
    AList = new QListWidget(this);
    AList->setObjectName(QString::fromLatin1(AListName));
    // Lets the list assume one height for all rows instead of measuring each, which matters for a
    // long list of fonts.
    AList->setUniformItemSizes(true);
    AList->setFixedHeight(110);
    ALabel = NewDialogLabel(this, ALabelName, AEdit);
    grid->addWidget(ALabel, 0, AColumn);
    grid->addWidget(AEdit, 1, AColumn);
    grid->addWidget(AList, 2, AColumn);
  };
  pair(0, "cmbFontName", "lbFontName", "lciFontName", cmbFontName, lbFontName, lciFontName);
  pair(1, "cmbFontStyle", "lbFontStyle", "lciFontStyle", cmbFontStyle, lbFontStyle, lciFontStyle);
  pair(2, "cmbFontSize", "lbFontSize", "lciFontSize", cmbFontSize, lbFontSize, lciFontSize);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(2, 1);
  for (int32_t size : FontDialogSizes)
    lbFontSize->addItem(QString::number(size));
  // The filter's parent is the edit it watches, so it lives exactly as long as it is needed.
  cmbFontSize->installEventFilter(new TFontSizeKeyFilter(cmbFontSize));

  cmbFontColor = new TdxColorEdit(this);
  cmbFontColor->setObjectName(QStringLiteral("cmbFontColor"));
  lciFontColor = NewDialogLabel(this, "lciFontColor");
  cmbUnderlineStyle = new QComboBox(this);
  cmbUnderlineStyle->setObjectName(QStringLiteral("cmbUnderlineStyle"));
  cmbUnderlineStyle->setEditable(false);
  lciUnderlineStyle = NewDialogLabel(this, "lciUnderlineStyle", cmbUnderlineStyle);
  cmbUnderlineColor = new TdxColorEdit(this);
  cmbUnderlineColor->setObjectName(QStringLiteral("cmbUnderlineColor"));
  lciUnderlineColor = NewDialogLabel(this, "lciUnderlineColor");
  // The underline colour starts disabled, since no underline is chosen yet. UpdateControlsEnabled
  // turns it on once a real underline is shown.
  lciUnderlineColor->setEnabled(false);
  cmbUnderlineColor->setEnabled(false);
  grid->addWidget(lciFontColor, 3, 0);
  grid->addWidget(lciUnderlineStyle, 3, 1);
  grid->addWidget(lciUnderlineColor, 3, 2);
  grid->addWidget(cmbFontColor, 4, 0);
  grid->addWidget(cmbUnderlineStyle, 4, 1);
  grid->addWidget(cmbUnderlineColor, 4, 2);

  lblEffects = NewDialogLabel(this, "lblEffects");
  layout->addWidget(lblEffects);
  auto* effects = new QGridLayout;
  layout->addLayout(effects);
  cbStrikethrough = NewCheckBox(this, "cbStrikethrough");
  cbDoubleStrikethrough = NewCheckBox(this, "cbDoubleStrikethrough");
  cbUnderlineWordsOnly = NewCheckBox(this, "cbUnderlineWordsOnly");
  cbSuperscript = NewCheckBox(this, "cbSuperscript");
  cbSubscript = NewCheckBox(this, "cbSubscript");
  cbAllCaps = NewCheckBox(this, "cbAllCaps");
  cbHidden = NewCheckBox(this, "cbHidden");
  effects->addWidget(cbStrikethrough, 0, 0);
  effects->addWidget(cbDoubleStrikethrough, 1, 0);
  effects->addWidget(cbUnderlineWordsOnly, 2, 0);
  effects->addWidget(cbSuperscript, 0, 1);
  effects->addWidget(cbSubscript, 1, 1);
  effects->addWidget(cbAllCaps, 0, 2);
  effects->addWidget(cbHidden, 1, 2);

  lblPreview = NewDialogLabel(this, "lblPreview");
  layout->addWidget(lblPreview);
  srePreview = new TdxSimpleRichEditControl(this);
  srePreview->setObjectName(QStringLiteral("srePreview"));
  srePreview->setFixedHeight(FontDialogPreviewHeight);
  srePreview->setMinimumWidth(420);
  // The sample is for looking at only: disabled, it takes no mouse or keyboard input, and
  // selection is switched off too.
  srePreview->setEnabled(false);
  srePreview->SetEnableSelection(false);
  layout->addWidget(srePreview);
  liFontNameWarning = NewDialogLabel(this, "liFontNameWarning");
  liFontNameWarning->setWordWrap(true);
  layout->addWidget(liFontNameWarning);

  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  AddOkCancelButtons(buttons);
}

std::unique_ptr<TdxFormController>
TdxRichEditFontDialogForm::CreateController(TdxFormControllerParameters* AControllerParameters) {
  // The cast is unchecked, so the dialog must be opened with TdxFontFormControllerParameters.
  return std::make_unique<TdxFontFormController>(
      static_cast<TdxFontFormControllerParameters*>(AControllerParameters));
}

void TdxRichEditFontDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditFontDialogForm);
  SetCaption(lciFontName, sdxRichEditFontDialogFontName);
  SetCaption(lciFontStyle, sdxRichEditFontDialogFontStyle);
  SetCaption(lciFontSize, sdxRichEditFontDialogFontSize);
  SetCaption(lciFontColor, sdxRichEditFontDialogFontColor);
  SetCaption(lciUnderlineStyle, sdxRichEditFontDialogUnderlineStyle);
  SetCaption(lciUnderlineColor, sdxRichEditFontDialogUnderlineColor);
  SetCaption(cbStrikethrough, sdxRichEditFontDialogStrikeout);
  SetCaption(cbDoubleStrikethrough, sdxRichEditFontDialogDoubleStrikeout);
  SetCaption(cbUnderlineWordsOnly, sdxRichEditFontDialogUnderlineWordsOnly);
  SetCaption(cbSuperscript, sdxRichEditFontDialogSuperscript);
  SetCaption(cbSubscript, sdxRichEditFontDialogSubscript);
  SetCaption(cbAllCaps, sdxRichEditFontDialogAllCaps);
  SetCaption(cbHidden, sdxRichEditFontDialogHidden);
  SetCaption(lblPreview, sdxRichEditFontDialogPreview);
  SetCaption(lblEffects, sdxRichEditFontDialogEffects);
  // Both colour edits share one caption for the automatic colour.
  const String autoCaption = GetResString(sdxRichEditFontDialogButtonColorAuto);
  cmbFontColor->SetAutoCaption(autoCaption);
  cmbUnderlineColor->SetAutoCaption(autoCaption);
}

// Order matters here. SetControlsChangeEvent and UpdateControlsEnabled use the name, style,
// effects and size helpers without a null check, so these are created before the font helper
// receives the form.
void TdxRichEditFontDialogForm::InitializeForm() {
  TdxRichEditDialogFormBase::InitializeForm();
  FUnderlineStyleHelper = std::make_unique<TdxUnderlinePainterHelper>();
  FFontNameHelper = std::make_unique<TdxRichEditFontNameHelper>(cmbFontName, lbFontName);
  FFontNameHelper->PopulateItems();
  FFontStyleEditHelper = std::make_unique<TdxFontStyleEditHelper>(cmbFontStyle, lbFontStyle);
  FFontEffectsHelper = std::make_unique<TdxRichEditFontEffectsHelper>(
      cbAllCaps, cbDoubleStrikethrough, cbHidden, cbStrikethrough, cbSubscript, cbSuperscript,
      cbUnderlineWordsOnly);
  FFontSizeHelper = std::make_unique<TdxRichEditFontSizeHelper>(cmbFontSize, lbFontSize);
  FFontSizeHelper->SubscribeControlsEvents();
  FRichEditFontHelper = std::make_unique<TdxRichEditFontHelper>(this);
  InitializeUnderlineStyles();
  // The sample text takes its formatting from one style of the preview's
  // own document.
  TdxDocumentModel* preview = srePreview->DocumentModel();
  auto style = std::make_unique<TdxCharacterStyle>(preview, nullptr, u"DXCustomStyle");
  // The raw pointer is taken before the style is moved into the preview's style collection,
  // because the unique_ptr is empty afterwards. The collection owns the style; FStyle stays for
  // UpdatePreview to write to.
  FStyle = style.get();
  const int32_t styleIndex = preview->CharacterStyles()->Add(std::move(style));
  preview->MainPieceTable()->Runs()->GetItem(0)->SetCharacterStyleIndex(styleIndex);
  // A preview whose active view is of another type is left as it is.
  if (auto* view = dynamic_cast<TdxSimpleView*>(srePreview->InnerControlObject()->ActiveView()))
    view->SetHidePartiallyVisibleRow(true);
}

void TdxRichEditFontDialogForm::InitializeUnderlineStyles() {
  // Without the editor's document the preview's patterns are the same.
  auto* control = dynamic_cast<TdxCustomRichEditControl*>(Control());
  // The underline patterns come from the edited document when there is a rich edit control,
  // otherwise from the preview's own model.
  TdxDocumentModel* model = control ? control->DocumentModel() : srePreview->DocumentModel();
  FUnderlineStyleHelper->SetUnderlineRepository(model->UnderlineRepository());
  FUnderlineStyleHelper->Subscribe(cmbUnderlineStyle);
  // The underline combo reports through this connection, which is why SetControlsChangeEvent does
  // not mention it. Until a handler is set, ControlsChanged does nothing.
  connect(cmbUnderlineStyle, &QComboBox::currentIndexChanged, this, [this] { ControlsChanged(); });
}

void TdxRichEditFontDialogForm::SubscribeControlsEvents() {
  // UpdateFormCore and these two methods all tolerate a font helper that does not exist yet.
  if (FRichEditFontHelper)
    FRichEditFontHelper->OnFontControlChanged = [this] { FontControlChanged(); };
}

void TdxRichEditFontDialogForm::UnsubscribeControlsEvents() {
  if (FRichEditFontHelper)
    FRichEditFontHelper->OnFontControlChanged = nullptr;
}

// ---- IdxRichEditFontDialogForm ----------------------------------------------------

String TdxRichEditFontDialogForm::FontName() {
  return FromQString(cmbFontName->text());
}

// The edit's enabled state is itself the stored answer; there is no separate flag.
// SetFontNameAllowed switches edit and list together, so reading the edit is enough.
bool TdxRichEditFontDialogForm::FontNameAllowed() {
  return cmbFontName->isEnabled();
}

std::optional<TdxAlphaColor> TdxRichEditFontDialogForm::FontForeColor() {
  return cmbFontColor->Value();
}

// The text is parsed into whole half points and then halved: 21 half points become 10.5. Text that
// cannot be parsed gives no size at all, not zero.
std::optional<float> TdxRichEditFontDialogForm::FontSize() {
  int32_t halfPoints = 0;
  if (!TdxRichEditFontSizeHelper::TryGetHalfSizeValue(FromQString(cmbFontSize->text()), halfPoints))
    return std::nullopt;
  return float(halfPoints) / 2;
}

std::optional<TdxRichEditUnderlineType> TdxRichEditFontDialogForm::FontUnderlineType() {
  return FUnderlineStyleHelper->UnderlineType();
}

std::optional<TdxAlphaColor> TdxRichEditFontDialogForm::FontUnderlineColor() {
  return cmbUnderlineColor->Value();
}

void TdxRichEditFontDialogForm::SetFontName(const String& AValue) {
  cmbFontName->setText(ToQString(AValue));
}

void TdxRichEditFontDialogForm::SetFontNameAllowed(bool AValue) {
  cmbFontName->setEnabled(AValue);
  lbFontName->setEnabled(AValue);
}

void TdxRichEditFontDialogForm::SetFontForeColor(std::optional<TdxAlphaColor> AValue) {
  cmbFontColor->SetValue(AValue);
}

// A size that is not set leaves the edit blank, which FontSize is then asked to read back when the
// controls are collected.
void TdxRichEditFontDialogForm::SetFontSize(std::optional<float> AValue) {
  cmbFontSize->setText(AValue ? ToQString(FloatToStr(*AValue)) : QString());
}

void TdxRichEditFontDialogForm::SetFontUnderlineType(
    std::optional<TdxRichEditUnderlineType> AValue) {
  FUnderlineStyleHelper->SetUnderlineType(AValue);
}

void TdxRichEditFontDialogForm::SetFontUnderlineColor(std::optional<TdxAlphaColor> AValue) {
  cmbUnderlineColor->SetValue(AValue);
}

void TdxRichEditFontDialogForm::ControlsChanged() {
  if (FControlsChanged)
    FControlsChanged();
}

// The sources get a small forwarding function instead of the handler itself, so ControlsChanged
// looks up the current handler at each call. Passing an empty handler also empties the OnChange of
// every source set here. The helpers must exist already, so this cannot be called before
// InitializeForm has created them.
void TdxRichEditFontDialogForm::SetControlsChangeEvent(std::function<void()> AHandler) {
  FControlsChanged = std::move(AHandler);
  std::function<void()> changed;
  if (FControlsChanged)
    changed = [this] { ControlsChanged(); };
  FFontNameHelper->OnChange = changed;
  FFontStyleEditHelper->OnChange = changed;
  FFontSizeHelper->OnChange = changed;
  cmbFontColor->OnChange = changed;
  cmbUnderlineColor->OnChange = changed;
  FFontEffectsHelper->OnEffectsChanged = changed;
}

void TdxRichEditFontDialogForm::SetFontSizeValidateEvent(TdxEditValidateEvent AHandler) {
  FFontSizeValidateEvent = std::move(AHandler);
  // The validator is created only once, and an edit that already has one keeps it. A second call
  // merely replaces the handler, which the validator sees through its pointer. The style edit
  // below works the same way.
  if (!cmbFontSize->validator())
    cmbFontSize->setValidator(new TEditCheck(cmbFontSize, &FFontSizeValidateEvent));
}

void TdxRichEditFontDialogForm::SetFontStyleValidateEvent(TdxEditValidateEvent AHandler) {
  FFontStyleValidateEvent = std::move(AHandler);
  if (!cmbFontStyle->validator())
    cmbFontStyle->setValidator(new TEditCheck(cmbFontStyle, &FFontStyleValidateEvent));
}

// Applies the document's capabilities to the controls. Without a rich edit control there are no
// options to ask, so the enabled states stay as they were and the underline colour counts as
// allowed.
void TdxRichEditFontDialogForm::UpdateControlsEnabled() {
  auto* control = dynamic_cast<TdxCustomRichEditControl*>(Control());
  bool underlineColorAllowed = true;
  if (control) {
    TdxCharacterFormattingDetailedOptions* options =
        control->DocumentModel()->DocumentCapabilities()->CharacterFormattingDetailed();
    // The effects helper receives the options only if it has none yet, so later refreshes do not
    // set them again.
    if (!FFontEffectsHelper->CharacterFormattingDetailedOptions())
      FFontEffectsHelper->SetCharacterFormattingDetailedOptions(options);
    cmbFontColor->setEnabled(options->ForeColorAllowed());
    cmbFontSize->setEnabled(options->FontSizeAllowed());
    lbFontSize->setEnabled(options->FontSizeAllowed());
    SetFontNameAllowed(options->FontNameAllowed());
    cmbUnderlineStyle->setEnabled(options->FontUnderlineAllowed());
    underlineColorAllowed = options->UnderlineColorAllowed();
  }
  FRichEditFontHelper->SetRichEditControl(control);
  FFontSizeHelper->SetRichEditControl(Control());
  // The style helper needs the family now in the name edit, because the styles on offer belong to
  // a font.
  FFontStyleEditHelper->SetFontFamilyName(FontName());
  const std::optional<TdxRichEditUnderlineType> underline = FUnderlineStyleHelper->UnderlineType();
  // Three conditions must hold: the colour is allowed, an underline type is set, and it is not
  // None. A selection with mixed underlines has no type, so its colour is disabled too.
  const bool enabled =
      underlineColorAllowed && underline && *underline != TdxRichEditUnderlineType::None;
  lciUnderlineColor->setEnabled(enabled);
  cmbUnderlineColor->setEnabled(enabled);
}

// ---- Loading and reading the controls ---------------------------------------------

void TdxRichEditFontDialogForm::UpdateFormCore() {
  TdxFontFormController* controller = Controller();
  if (!controller || !FRichEditFontHelper)
    return;
  {
    // The inner block closes the helper's update before the preview and the warning are refreshed.
    // Both read the controls, the preview the name edit and the warning the font list, so the
    // values have to be in place first.
    TdxRichEditFontHelper& helper = *FRichEditFontHelper;
    helper.BeginUpdate();
    ScopeClose end([&helper] { helper.EndUpdate(); });
    UpdateControlsEnabled();
    helper.SetAllCaps(controller->AllCaps());
    helper.SetScript(controller->Script());
    helper.SetStrikeout(controller->FontStrikeoutType());
    helper.SetFontName(controller->FontName());
    helper.SetFontBold(controller->FontBold());
    helper.SetFontItalic(controller->FontItalic());
    const std::optional<int32_t> size = controller->DoubleFontSize();
    // The controller counts in half points and the edit in points: 21 becomes 10.5. A size that is
    // not set stays unset.
    helper.SetFontSize(size ? std::optional<float>(float(*size) / 2) : std::nullopt);
    helper.SetFontForeColor(controller->ForeColor());
    helper.SetFontUnderlineColor(controller->UnderlineColor());
    helper.SetFontUnderlineType(controller->FontUnderlineType());
    helper.SetHidden(controller->Hidden());
    helper.SetUnderlineWordsOnly(controller->UnderlineWordsOnly());
  }
  UpdatePreview();
  UpdateFontWarning();
}

// Takes over all controls at once, whichever of them changed, and then refreshes the form from the
// controller.
void TdxRichEditFontDialogForm::FontControlChanged() {
  TdxFontFormController* controller = Controller();
  if (!controller)
    return;
  const TdxRichEditFontEffectsHelper& effects = *FFontEffectsHelper;
  controller->SetAllCaps(effects.AllCaps());
  controller->SetScript(effects.Script());
  controller->SetFontStrikeoutType(effects.Strikeout());
  controller->SetFontName(FontName());
  controller->SetFontBold(FFontStyleEditHelper->FontBold());
  controller->SetFontItalic(FFontStyleEditHelper->FontItalic());
  const std::optional<float> size = FontSize();
  // Back from points to half points: 10.5 gives 21. FontSize only returns multiples of one half,
  // so the truncation loses nothing.
  controller->SetDoubleFontSize(size ? std::optional<int32_t>(int32_t(std::trunc(*size * 2)))
                                     : std::nullopt);
  controller->SetForeColor(FontForeColor());
  // A colour counts only while a real underline is shown.
  const std::optional<TdxRichEditUnderlineType> shown = FontUnderlineType();
  // This compares the shown type with the one the controller still holds, so it must run before
  // SetFontUnderline stores the new type. When the user goes from None to a real underline, the
  // two differ and the colour edit is not read in that pass; a later change with the same
  // underline does take it.
  if (shown == controller->FontUnderlineType() && shown && *shown != TdxRichEditUnderlineType::None)
    controller->SetUnderlineColor(FontUnderlineColor());
  controller->SetHidden(effects.Hidden());
  controller->SetFontUnderline(shown, effects.UnderlineWordsOnly());
  UpdateForm();
}

// Rebuilds the sample from nothing on each refresh: a table of one cell that fills the preview and
// centres the font's name in both directions.
void TdxRichEditFontDialogForm::UpdatePreview() {
  TdxFontFormController* controller = Controller();
  TdxDocumentModel* model = srePreview->DocumentModel();
  TdxPieceTable* pieceTable = model->MainPieceTable();
  model->BeginUpdate();
  // The update is closed on every way out, including the early return for an empty name.
  ScopeClose end([model] { model->EndUpdate(); });
  // The previous sample text sits inside the table, so removing the table with its content clears
  // it. Otherwise tables and names would pile up with each refresh.
  if (TdxTable* table = pieceTable->Tables()->First())
    pieceTable->DeleteTableWithContent(table);
  pieceTable->InsertTable(0, 1, 1, TdxTableAutoFitBehaviorType::AutoFitToWindow, MinInt, MinInt,
                          false, false);
  TdxTable* table = pieceTable->Tables()->First();
  TdxTableRow* row = table->FirstRow();
  TdxRowHeight* height = row->Properties()->Height();
  height->SetType(TdxHeightUnitType::Minimum);
  // The row is at least as tall as the preview, since vertical centring has an effect only when
  // the cell is taller than the text. The height is converted at the widget's own resolution: 64
  // pixels at 96 dpi are two thirds of an inch. As a minimum, it still lets the row grow for large
  // fonts.
  height->SetValue(model->UnitConverter()->PixelsToModelUnits(srePreview->height(),
                                                              float(srePreview->logicalDpiY())));
  row->FirstCell()->SetVerticalAlignment(TdxVerticalAlignment::Center);
  // The table was inserted at the very start, so paragraph 0 is the one in its cell.
  TdxSimpleParagraph* paragraph = pieceTable->Paragraphs()->GetItem(0);
  paragraph->SetFirstLineIndent(0);
  paragraph->SetLeftIndent(0);
  paragraph->SetAlignment(TdxRichEditParagraphAlignment::Center);
  const String name = FontName();
  // With no name there is nothing to show, and the empty table leaves the preview blank.
  if (name.empty())
    return;
  // What the selection does not share keeps the sample's last value.
  TdxCharacterProperties* properties = FStyle->CharacterProperties();
  if (controller->AllCaps())
    properties->SetAllCaps(*controller->AllCaps());
  if (controller->Script())
    properties->SetScript(*controller->Script());
  if (controller->FontStrikeoutType())
    properties->SetFontStrikeoutType(*controller->FontStrikeoutType());
  properties->SetFontName(name);
  if (controller->FontBold())
    properties->SetFontBold(*controller->FontBold());
  if (controller->FontItalic())
    properties->SetFontItalic(*controller->FontItalic());
  if (controller->DoubleFontSize())
    properties->SetDoubleFontSize(std::max(1, *controller->DoubleFontSize()));
  if (controller->ForeColor())
    properties->SetForeColor(*controller->ForeColor());
  if (controller->UnderlineColor())
    properties->SetUnderlineColor(*controller->UnderlineColor());
  if (controller->FontUnderlineType())
    properties->SetFontUnderlineType(*controller->FontUnderlineType());
  if (controller->UnderlineWordsOnly())
    properties->SetUnderlineWordsOnly(*controller->UnderlineWordsOnly());
  // The font's name is its own sample text.
  pieceTable->InsertPlainText(0, name, false);
}

// Picks one of three messages: the font is not installed, its style is imitated, or the ordinary
// note on printing. It reads the controller without a null check, which UpdateFormCore has done
// before calling.
void TdxRichEditFontDialogForm::UpdateFontWarning() {
  const QListWidgetItem* item = lbFontName->currentItem();
  // A list can have a current row that is not selected, so both are checked. Without a selected
  // row the typed name counts as not installed.
  if (!item || !item->isSelected()) {
    liFontNameWarning->setText(ToQString(GetResString(sdxRichEditFontDialogFontNotInstalled)));
    return;
  }
  TdxFontFormController* controller = Controller();
  using TStyle = TdxFontDialogFontStyle;
  // A value that is not set counts as off: bold on with italic unset gives Bold.
  const bool bold = controller->FontBold().value_or(false);
  const bool italic = controller->FontItalic().value_or(false);
  const TStyle style = bold && italic ? TStyle::BoldItalic
                       : bold         ? TStyle::Bold
                       : italic       ? TStyle::Italic
                                      : TStyle::Regular;
  const std::optional<TdxFontDialogFontStyles> faces =
      InstalledFontFaces(FromQString(item->text()));
  // The style is reported as imitated only when the style helper has styles for the font, and the
  // installed faces are unknown or lack the wanted one. With regular and bold installed, for
  // example, BoldItalic is imitated.
  const bool imitated = FFontStyleEditHelper->FontStyles() && !(faces && faces->Contains(style));
  liFontNameWarning->setText(ToQString(GetResString(
      imitated ? sdxRichEditFontDialogFontStyleImitated : sdxRichEditFontDialogPrintNotes)));
}

String TdxRichEditFontDialogForm::FontWarning() const {
  return FromQString(liFontNameWarning->text());
}

// ---- OK ---------------------------------------------------------------------------

bool TdxRichEditFontDialogForm::ValidateEdit(TdxCustomListBoxHelper& AHelper,
                                             const TdxEditValidateEvent& AEvent) {
  // The helper decides whether the text is valid; the handler is asked only afterwards, and only
  // for the message.
  if (AHelper.Validate())
    return true;
  const std::optional<String> error =
      AEvent ? AEvent(FromQString(AHelper.EditControl()->text())) : std::nullopt;
  // Selecting the whole text lets the next keystroke replace it.
  AHelper.EditControl()->selectAll();
  // The warning needs a non-empty text and a dialog service. If either is missing the edit still
  // fails, just without a message.
  if (error && !error->empty())
    if (IdxFileDialogService* service = FileDialogService())
      service->ShowWarningMessage(*error);
  return false;
}

// The checks stop at the first failure, style before size, so the user sees at most one of these
// two warnings per attempt.
bool TdxRichEditFontDialogForm::ValidateForm() {
  if (!TdxRichEditDialogFormBase::ValidateForm() ||
      !ValidateEdit(*FFontStyleEditHelper, FFontStyleValidateEvent) ||
      !ValidateEdit(*FFontSizeHelper, FFontSizeValidateEvent))
    return false;
  // Has the font helper report the controls once more after the checks, so that the controller
  // ends up with the values just validated.
  FRichEditFontHelper->DoFontControlChanged();
  return true;
}

// Registers a factory for the Font dialog. Each call of it creates a new form, which the returned
// unique_ptr owns.
void RegisterFontDialogForm() {
  RegisterDialogForm(TdxRichEditDialog::Font, [](QWidget* AOwner) {
    return std::make_unique<TdxRichEditFontDialogForm>(AOwner);
  });
}

} // namespace zendrel
