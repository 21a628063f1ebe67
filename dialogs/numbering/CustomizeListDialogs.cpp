/*
 * A base form edits a list level's two positions and its font; the bulleted form adds a row of
 * symbol boxes, the numbered forms add format, style, start and alignment, and the outline form
 * adds a choice of level. Values travel from the controller to the controls in UpdateFormCore and
 * back through the change handlers. Those handlers do nothing while FSubscribed is false, so
 * filling the controls in that state does not write back. ValidateForm sends the edits to the
 * controller once more before the form may close. Overrides call their base first, because the
 * later steps build on what it has set up.
 */
#include "dialogs/numbering/CustomizeListDialogs.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <climits>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/framework/MeasurementUnitEditHelper.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/numbering/DisplayFormatEditor.h"
#include "dialogs/numbering/NumberingListControllers.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/model/RichEditControl.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberConverters.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/server/ServerOptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Given to every number converter made here, so the samples in the style list and the limits of
// the start value come from the same language.
constexpr uint16_t NumberStyleLanguageId = 1033;
// The farthest either position may lie from zero, in both directions; InitializeForm converts it
// to the unit the user works in, so centimetres would give 11.43.
constexpr double PositionLimitInches = 4.5;

// Makes the label without text; the captions are set in ApplyLocalization.
QLabel* AddLabel(QWidget* AParent, const char* AName) {
  auto* label = new QLabel(AParent);
  label->setObjectName(QString::fromLatin1(AName));
  return label;
}

} // namespace

// ---- Positions and font -------------------------------------------------------

TdxRichEditCustomNumberingListForm::TdxRichEditCustomNumberingListForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  auto* layout = new QVBoxLayout(this);
  // An empty place above the position controls, which the derived constructors fill through
  // ContentLayout().
  FContent = new QVBoxLayout();
  layout->addLayout(FContent);
  auto* grid = new QGridLayout();
  layout->addLayout(grid);
  lblPosition = AddLabel(this, "lblPosition");
  lblTextPosition = AddLabel(this, "lblTextPosition");
  lblAligned = AddLabel(this, "lciAlignedAt");
  lblIndent = AddLabel(this, "lciIndentAt");
  edtAligned = new TdxMeasurementUnitEdit(this);
  edtAligned->setObjectName(QStringLiteral("edtAligned"));
  edtIndent = new TdxMeasurementUnitEdit(this);
  edtIndent->setObjectName(QStringLiteral("edtIndent"));
  lblAligned->setBuddy(edtAligned);
  lblIndent->setBuddy(edtIndent);
  grid->addWidget(lblPosition, 0, 0, 1, 2);
  grid->addWidget(lblAligned, 1, 0);
  grid->addWidget(edtAligned, 1, 1);
  grid->addWidget(lblTextPosition, 2, 0, 1, 2);
  grid->addWidget(lblIndent, 3, 0);
  grid->addWidget(edtIndent, 3, 1);
  auto* buttons = new QHBoxLayout();
  layout->addLayout(buttons);
  btnFont = new QPushButton(this);
  btnFont->setObjectName(QStringLiteral("btnFont"));
  // Qt makes a push button in a dialog auto-default, so Enter could open the font dialog; this
  // turns that off.
  btnFont->setAutoDefault(false);
  buttons->addWidget(btnFont);
  buttons->addStretch();
  AddOkCancelButtons(buttons);
  connect(btnFont, &QPushButton::clicked, this, [this] { ShowFontForm(); });
  // Both edits share one handler because the first-line indent depends on the two positions
  // together.
  for (TdxMeasurementUnitEdit* edit : {edtAligned, edtIndent})
    edit->OnChange = [this] {
      if (FSubscribed)
        edtAlignedIndentPropertiesChange();
    };
}

// The cast is unchecked: a derived form's CreateController must return this controller type or one
// derived from it.
TdxBulletedListFormController* TdxRichEditCustomNumberingListForm::LevelController() const {
  return static_cast<TdxBulletedListFormController*>(TdxRichEditDialogFormBase::Controller());
}

void TdxRichEditCustomNumberingListForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetCaption(btnFont, sdxRichEditCustomNumberingListButtonFont);
  SetCaption(lblAligned, sdxRichEditCustomNumberingListAlignedAt);
  SetCaption(lblIndent, sdxRichEditCustomNumberingListIndentAt);
  SetCaption(lblTextPosition, sdxRichEditCustomNumberingListTextPosition);
}

// The range runs from -limit to limit, so negative positions are accepted too.
void TdxRichEditCustomNumberingListForm::InitializeForm() {
  const double limit = InchesToUIUnit(static_cast<float>(PositionLimitInches));
  for (TdxMeasurementUnitEdit* edit : {edtAligned, edtIndent})
    AddMeasurementUnitEdit(edit, DocumentUnitToMeasurementType(UnitType()),
                           CreateMeasurementHelper(0.1, 2, -limit, limit));
}

void TdxRichEditCustomNumberingListForm::UpdateFormCore() {
  TdxBulletedListFormController* controller = LevelController();
  const int32_t left = controller->LeftIndent();
  // The dialog shows where the first line starts, while the controller holds its distance from the
  // left indent plus a direction. With a left indent of 720, a hanging indent of 360 shows as 360
  // and a first-line indent of 360 as 1080.
  const int32_t aligned =
      controller->FirstLineIndentType() == TdxRichEditParagraphFirstLineIndent::Hanging
          ? left - controller->FirstLineIndent()
          : left + controller->FirstLineIndent();
  SetEditValue(edtAligned, aligned);
  SetEditValue(edtIndent, left);
}

// The signals stay connected for the form's whole life; this flag alone decides whether the
// handlers act on them.
void TdxRichEditCustomNumberingListForm::SubscribeControlsEvents() {
  FSubscribed = true;
}

void TdxRichEditCustomNumberingListForm::UnsubscribeControlsEvents() {
  FSubscribed = false;
}

bool TdxRichEditCustomNumberingListForm::ValidateForm() {
  if (!TdxRichEditDialogFormBase::ValidateForm())
    return false;
  // Reads both edits again, so the controller holds what they show even if their last change was
  // not passed on.
  edtAlignedIndentPropertiesChange();
  return true;
}

// The way back from UpdateFormCore: both positions are handed over in one call, since changing
// either one alters the first line's distance from the left indent.
void TdxRichEditCustomNumberingListForm::edtAlignedIndentPropertiesChange() {
  LevelController()->AssignControllerIndentValues(GetEditValue(edtAligned, true),
                                                  GetEditValue(edtIndent, true));
}

void TdxRichEditCustomNumberingListForm::ShowFontForm() {
  if (!Control())
    return;
  TdxCharacterProperties* properties = LevelController()->CharacterProperties();
  // A working copy for the font dialog. It lives in this call, so its address is good only until
  // ShowFontForm returns.
  TdxMergedCharacterProperties merged(*properties);
  Control()->ShowFontForm(
      &merged,
      [](TdxMergedCharacterProperties* AResult, void* AData) {
        // The callback captures nothing; the controller's properties reach it through AData, the
        // last argument below, and receive the result here.
        static_cast<TdxCharacterProperties*>(AData)->CopyFrom(*AResult);
      },
      properties);
}

// ---- Bulleted -----------------------------------------------------------------

class TdxBulletSymbolBox : public QLabel {
public:
  // A box shows one symbol and knows its place in the row, but leaves the selection to the form,
  // to which it passes arrow keys and clicks. The index counts from 0 and the object name from 1,
  // so box 0 is lbSimpleSymbol1.
  TdxBulletSymbolBox(TdxRichEditBulletedListDialogForm* AForm, int32_t AIndex)
      : QLabel(AForm), FForm(AForm), FIndex(AIndex) {
    setObjectName(QStringLiteral("lbSimpleSymbol%1").arg(AIndex + 1));
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Box);
    setMinimumSize(40, 40);
    setFont(QFont(QStringLiteral("Tahoma"), 20));
    SetActive(false);
  }
  // Only an active box accepts the focus by Tab or click, which makes the whole row one Tab stop,
  // much like a group of radio buttons. The thicker frame marks it.
  void SetActive(bool AValue) {
    setFocusPolicy(AValue ? Qt::StrongFocus : Qt::NoFocus);
    setLineWidth(AValue ? 3 : 1);
  }
  void SetSymbol(const TdxSymbolProperties& ASymbol) {
    FSymbol = ASymbol;
    // The symbol's own font is needed, as the same character code can show another glyph in a
    // different font.
    QFont font(ToQString(ASymbol.FontName), 20);
    setFont(font);
    setText(ToQString(String(1, ASymbol.UnicodeChar)));
  }
  const TdxSymbolProperties& Symbol() const { return FSymbol; }

protected:
  void keyPressEvent(QKeyEvent* AEvent) override {
    switch (AEvent->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
      FForm->BoxKey(AEvent->key());
      AEvent->accept();
      return;
    default:
      // QLabel leaves such keys unhandled, so they travel on to the form, where the digits pick a
      // box.
      QLabel::keyPressEvent(AEvent);
    }
  }
  void mousePressEvent(QMouseEvent*) override { FForm->SetSelectedIndex(FIndex); }
  // Qt sends the first press of a double click as a normal press, so this box is already selected
  // when OK is pressed.
  void mouseDoubleClickEvent(QMouseEvent*) override { FForm->PressOk(); }

private:
  TdxRichEditBulletedListDialogForm* FForm;
  int32_t FIndex;
  TdxSymbolProperties FSymbol;
};

TdxRichEditBulletedListDialogForm::TdxRichEditBulletedListDialogForm(QWidget* AOwner)
    : TdxRichEditCustomNumberingListForm(AOwner) {
  setObjectName(QStringLiteral("TdxRichEditBulletedListDialogForm"));
  lblBulletCharacter = AddLabel(this, "lblBulletCharacter");
  ContentLayout()->addWidget(lblBulletCharacter);
  auto* row = new QHBoxLayout();
  ContentLayout()->addLayout(row);
  for (int32_t i = 0; i < SymbolCount; ++i) {
    FBoxes[static_cast<size_t>(i)] = new TdxBulletSymbolBox(this, i);
    row->addWidget(FBoxes[static_cast<size_t>(i)]);
  }
  btnCharacter = new QPushButton(this);
  btnCharacter->setObjectName(QStringLiteral("btnCharacter"));
  btnCharacter->setAutoDefault(false);
  row->addWidget(btnCharacter);
  connect(btnCharacter, &QPushButton::clicked, this, [this] { btnCharacterClick(); });
}

TdxRichEditBulletedListDialogForm::~TdxRichEditBulletedListDialogForm() = default;

std::unique_ptr<TdxFormController>
TdxRichEditBulletedListDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  // The cast is unchecked; the caller has to pass the parameters of a numbering list dialog.
  return std::make_unique<TdxBulletedListFormController>(
      static_cast<TdxBaseNumberingListFormControllerParameters*>(AParameters));
}

void TdxRichEditBulletedListDialogForm::ApplyLocalization() {
  TdxRichEditCustomNumberingListForm::ApplyLocalization();
  SetFormCaption(sdxRichEditBulletedListDialogForm);
  SetCaption(btnCharacter, sdxRichEditBulletedListDialogButtonCharacter);
  SetCaption(lblBulletCharacter, sdxRichEditBulletedListDialogBulletCharacter);
  SetCaption(lblPosition, sdxRichEditBulletedListDialogBulletPosition);
  SetCaption(lblAligned, sdxRichEditBulletedListDialogAlignedAt);
  SetCaption(lblIndent, sdxRichEditBulletedListDialogIndentAt);
}

void TdxRichEditBulletedListDialogForm::InitializeForm() {
  TdxRichEditCustomNumberingListForm::InitializeForm();
  FBulletedListFormHelper = std::make_unique<TdxBulletedListFormHelper>(this);
  FBulletedListFormHelper->CreateBulletCharacters();
}

void TdxRichEditBulletedListDialogForm::SetBulletSymbols(
    std::span<const TdxSymbolProperties> ASymbols) {
  // Stops at the shorter of the two: surplus symbols are ignored, and boxes without a new symbol
  // keep the one they had.
  for (size_t i = 0; i < FBoxes.size() && i < ASymbols.size(); ++i)
    FBoxes[i]->SetSymbol(ASymbols[i]);
}

// The index is not checked here and must be from 0 to SymbolCount - 1.
TdxSymbolProperties TdxRichEditBulletedListDialogForm::SymbolOf(int32_t AIndex) const {
  return FBoxes[static_cast<size_t>(AIndex)]->Symbol();
}

void TdxRichEditBulletedListDialogForm::SetSelectedIndex(int32_t AValue) {
  // An index outside the row changes nothing, neither the selection nor the controller.
  if (AValue < 0 || AValue >= SymbolCount)
    return;
  // The old box is switched off before the new one is switched on, so choosing the current box
  // again leaves it active.
  FBoxes[static_cast<size_t>(FSelectedIndex)]->SetActive(false);
  FSelectedIndex = AValue;
  TdxBulletSymbolBox* box = FBoxes[static_cast<size_t>(AValue)];
  box->SetActive(true);
  box->setFocus();
  const TdxSymbolProperties& symbol = box->Symbol();
  // A box without a symbol can be selected, but the level keeps its present bullet.
  if (symbol.UnicodeChar == 0)
    return;
  // The bullet is a display format of this one character with no number in it. The font name has
  // to go with it, or the character would be drawn in the level's former font.
  LevelController()->SetDisplayFormat(String(1, symbol.UnicodeChar));
  LevelController()->CharacterProperties()->SetFontName(symbol.FontName);
}

void TdxRichEditBulletedListDialogForm::BoxKey(int AKey) {
  const bool back = AKey == Qt::Key_Left || AKey == Qt::Key_Up;
  // Going back adds SymbolCount - 1 rather than subtracting 1, so the remainder cannot turn
  // negative. With six boxes, back from 0 gives 5 % 6 = 5, and forward from 5 gives 6 % 6 = 0.
  SetSelectedIndex((FSelectedIndex + (back ? SymbolCount - 1 : 1)) % SymbolCount);
}

void TdxRichEditBulletedListDialogForm::keyPressEvent(QKeyEvent* AEvent) {
  // Digits type into the position edits; elsewhere they pick a box.
  const bool inEdit =
      dynamic_cast<TdxMeasurementUnitEdit*>(focusWidget()) ||
      (focusWidget() && dynamic_cast<TdxMeasurementUnitEdit*>(focusWidget()->parentWidget()));
  // Qt numbers the digit keys in sequence, so the difference is the box index: key 3 picks box 2.
  if (!inEdit && AEvent->key() >= Qt::Key_1 && AEvent->key() <= Qt::Key_6) {
    SetSelectedIndex(AEvent->key() - Qt::Key_1);
    AEvent->accept();
    return;
  }
  TdxRichEditCustomNumberingListForm::keyPressEvent(AEvent);
}

void TdxRichEditBulletedListDialogForm::btnCharacterClick() {
  if (!Control())
    return;
  // The callback uses the form through this, so the form must still exist when it runs.
  Control()->ShowSymbolForm(
      SymbolOf(FSelectedIndex),
      [this](const TdxSymbolProperties& ASymbol, void*) {
        BulletSymbolSlots()[static_cast<size_t>(FSelectedIndex)] = ASymbol;
        FBoxes[static_cast<size_t>(FSelectedIndex)]->SetSymbol(ASymbol);
        // Selects the same box again, which is what passes the new symbol and font to the
        // controller. It must follow SetSymbol, because the symbol is read from the box.
        SetSelectedIndex(FSelectedIndex);
      },
      nullptr);
}

// ---- Numbered base --------------------------------------------------------------

TdxRichEditCustomSimpleNumberingListForm::TdxRichEditCustomSimpleNumberingListForm(QWidget* AOwner)
    : TdxRichEditCustomNumberingListForm(AOwner) {
  lblNumberFormat = AddLabel(this, "lblNumberFormat");
  lblDisplayFormat = AddLabel(this, "lciNumberFormat");
  edtNumberFormat = new TdxSimpleRichEditControl(this);
  edtNumberFormat->setObjectName(QStringLiteral("edtNumberFormat"));
  // Lets eventFilter see the keys first, so that Tab, Enter and Escape work as dialog keys instead
  // of being typed into the format.
  edtNumberFormat->installEventFilter(this);
  edtNumberFormat->setMinimumSize(200, 24);
  edtNumberFormat->setMaximumHeight(28);
  lblNumberStyle = AddLabel(this, "lblNumberStyle");
  cmbDisplayFormat = new TdxValueComboBox(this);
  cmbDisplayFormat->setObjectName(QStringLiteral("cmbDisplayFormat"));
  lblStartAt = AddLabel(this, "lciStartAt");
  edStart = new TdxIntegerEdit(this);
  edStart->setObjectName(QStringLiteral("edStart"));
  cmbNumberingAlignment = new TdxValueComboBox(this);
  cmbNumberingAlignment->setObjectName(QStringLiteral("cmbNumberingAlignment"));
  lblNumberStyle->setBuddy(cmbDisplayFormat);
  lblStartAt->setBuddy(edStart);
  auto* grid = new QGridLayout();
  ContentLayout()->addLayout(grid);
  grid->addWidget(lblNumberFormat, 0, 0, 1, 2);
  grid->addWidget(lblDisplayFormat, 1, 0, 1, 2);
  grid->addWidget(edtNumberFormat, 2, 0, 1, 2);
  grid->addWidget(lblNumberStyle, 3, 0);
  grid->addWidget(lblStartAt, 3, 1);
  grid->addWidget(cmbDisplayFormat, 4, 0);
  grid->addWidget(edStart, 4, 1);
  ContentLayout()->addWidget(cmbNumberingAlignment);
  connect(cmbDisplayFormat, &QComboBox::currentIndexChanged, this, [this] {
    if (FSubscribed)
      cmbDisplayFormatChange();
  });
  connect(cmbNumberingAlignment, &QComboBox::currentIndexChanged, this, [this] {
    if (FSubscribed)
      cmbNumberingAlignmentChange();
  });
  edStart->OnChange = [this] {
    if (FSubscribed)
      edStartChange();
  };
}

TdxRichEditCustomSimpleNumberingListForm::~TdxRichEditCustomSimpleNumberingListForm() = default;

// Works for the outline form as well, whose controller is reached through the same chain of casts.
TdxSimpleNumberingListController*
TdxRichEditCustomSimpleNumberingListForm::NumberingController() const {
  return static_cast<TdxSimpleNumberingListController*>(LevelController());
}

void TdxRichEditCustomSimpleNumberingListForm::ApplyLocalization() {
  TdxRichEditCustomNumberingListForm::ApplyLocalization();
  SetCaption(lblNumberFormat, sdxRichEditCustomNumberingListNumberFormat);
  SetCaption(lblDisplayFormat, sdxRichEditCustomNumberingListDisplayFormat);
  SetCaption(lblNumberStyle, sdxRichEditCustomNumberingListNumberStyle);
  SetCaption(lblStartAt, sdxRichEditCustomNumberingListStartAt);
  SetCaption(lblPosition, sdxRichEditCustomNumberingListNumberPosition);
  cmbNumberingAlignment->Populate([](TdxValueComboBox& ACombo) {
    ACombo.AddItemValue(GetResString(sdxParagraphAlignmentLeft),
                        static_cast<int32_t>(TdxListNumberAlignment::Left));
    ACombo.AddItemValue(GetResString(sdxParagraphAlignmentCenter),
                        static_cast<int32_t>(TdxListNumberAlignment::Center));
    ACombo.AddItemValue(GetResString(sdxParagraphAlignmentRight),
                        static_cast<int32_t>(TdxListNumberAlignment::Right));
  });
  cmbDisplayFormat->Populate([](TdxValueComboBox& ACombo) {
    // The samples are made by the converters themselves, so decimal reads "1,2,3..." and
    // upper-case Roman "I,II,III...". The format's number is stored as the item value and read
    // back in cmbDisplayFormatChange.
    for (TdxRichEditNumberingFormat format :
         TdxOrdinalBasedNumberConverter::GetSupportNumberingFormat()) {
      auto converter =
          TdxOrdinalBasedNumberConverter::CreateConverter(format, NumberStyleLanguageId);
      ACombo.AddItemValue(converter->ConvertNumber(1) + u"," + converter->ConvertNumber(2) + u"," +
                              converter->ConvertNumber(3) + u"...",
                          static_cast<int32_t>(format));
    }
  });
}

void TdxRichEditCustomSimpleNumberingListForm::InitializeForm() {
  TdxRichEditCustomNumberingListForm::InitializeForm();
  edtNumberFormat->setEnabled(true);
  TdxDocumentCapabilitiesOptions* capabilities = edtNumberFormat->Options()->DocumentCapabilities();
  capabilities->SetFields(TdxDocumentCapability::Enabled);
  // Has to exist before UpdateFormCore runs, which uses it without a null check.
  FDisplayFormatHelper =
      std::make_unique<TdxDisplayFormatHelper>(edtNumberFormat, LevelController()->EditedLevels());
  edtNumberFormat->InnerControlObject()->ContentChanged().Add([this](void*) {
    // Putting the display format into the edit changes its content as well; while the flag is off,
    // that is not taken for typing by the user.
    if (FSubscribed)
      NumberFormatChanged();
  });
}

void TdxRichEditCustomSimpleNumberingListForm::UpdateFormCore() {
  TdxRichEditCustomNumberingListForm::UpdateFormCore();
  TdxSimpleNumberingListController* controller = NumberingController();
  cmbDisplayFormat->SelectItemByValue(static_cast<int32_t>(controller->Format()));
  cmbNumberingAlignment->SelectItemByValue(static_cast<int32_t>(controller->Alignment()));
  // The range first, so the start shows whatever the style allows.
  cmbDisplayFormatChange();
  // Set after the style handler above, which puts back whatever the edit held before, possibly the
  // start of another level.
  edStart->SetValue(controller->Start());
  // Comes last, when the controller has its format and the edit its start value.
  FDisplayFormatHelper->SetDisplayFormat(controller->DisplayFormat());
}

void TdxRichEditCustomSimpleNumberingListForm::SubscribeControlsEvents() {
  TdxRichEditCustomNumberingListForm::SubscribeControlsEvents();
  FSubscribed = true;
}

void TdxRichEditCustomSimpleNumberingListForm::UnsubscribeControlsEvents() {
  TdxRichEditCustomNumberingListForm::UnsubscribeControlsEvents();
  FSubscribed = false;
}

void TdxRichEditCustomSimpleNumberingListForm::cmbDisplayFormatChange() {
  int32_t value = 0;
  // With no item selected the style falls back to decimal.
  const TdxRichEditNumberingFormat format = cmbDisplayFormat->TryGetItemValue(value)
                                                ? static_cast<TdxRichEditNumberingFormat>(value)
                                                : TdxRichEditNumberingFormat::Decimal;
  NumberingController()->SetFormat(format);
  auto converter = TdxOrdinalBasedNumberConverter::CreateConverter(format, NumberStyleLanguageId);
  // Saved before the limits change and put back afterwards; an edit without a number stays without
  // one.
  const std::optional<int32_t> start = edStart->Value();
  // The converter's limits are handled as 64-bit numbers while the edit takes 32-bit ones, so a
  // maximum above 2147483647 is cut to that value.
  edStart->SetRange(static_cast<int32_t>(std::max<int64_t>(converter->MinValue(), INT_MIN)),
                    static_cast<int32_t>(std::min<int64_t>(converter->MaxValue(), INT_MAX)));
  edStart->SetValue(start);
  // Refreshes the format edit, whose number depends on the style just chosen.
  FDisplayFormatHelper->Update();
}

void TdxRichEditCustomSimpleNumberingListForm::cmbNumberingAlignmentChange() {
  int32_t value = 0;
  // With no item selected the number is aligned left.
  NumberingController()->SetAlignment(cmbNumberingAlignment->TryGetItemValue(value)
                                          ? static_cast<TdxListNumberAlignment>(value)
                                          : TdxListNumberAlignment::Left);
}

bool TdxRichEditCustomSimpleNumberingListForm::StartIsValid() const {
  // The call's result tests true when the text is refused, hence the negation. The limits are
  // those cmbDisplayFormatChange last set for the style.
  return !ValidateNumberText(edStart->Text(), 0, 0, edStart->Minimum(), edStart->Maximum());
}

void TdxRichEditCustomSimpleNumberingListForm::edStartChange() {
  // Half-typed or out-of-range text is passed over while the user types, and the controller keeps
  // its last valid start. The check also guards the dereference of the optional below.
  if (!StartIsValid())
    return;
  NumberingController()->SetStart(*edStart->Value());
  FDisplayFormatHelper->Update();
}

void TdxRichEditCustomSimpleNumberingListForm::NumberFormatChanged() {
  // Takes the format string the helper builds from the edit, not the text as it is displayed.
  NumberingController()->SetDisplayFormat(FDisplayFormatHelper->GetDisplayFormatString());
}

bool TdxRichEditCustomSimpleNumberingListForm::ValidateForm() {
  // A start out of the style's range is refused here rather than closing
  // without the edits.
  if (!ValidateNumber(edStart, 0, 0) || !TdxRichEditCustomNumberingListForm::ValidateForm())
    return false;
  // The dereference relies on ValidateNumber having accepted the edit. When that check fails, the
  // base is not called either, so no indents are passed on by a refused OK.
  NumberingController()->SetStart(*edStart->Value());
  NumberFormatChanged();
  return true;
}

// Returning true swallows the key, while false lets the format edit handle it. Events of other
// objects and other kinds go to the base.
bool TdxRichEditCustomSimpleNumberingListForm::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched != edtNumberFormat || AEvent->type() != QEvent::KeyPress)
    return TdxRichEditCustomNumberingListForm::eventFilter(AWatched, AEvent);
  auto* key = static_cast<QKeyEvent*>(AEvent);
  // Qt sets this flag for keys on the numeric keypad; it tells where the key sits and is not a
  // modifier being held.
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  switch (key->key()) {
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    // Combinations such as Ctrl+Tab are left to the edit.
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
      return false;
    // Qt usually reports Shift+Tab as Backtab, but Tab with Shift held is understood as backwards
    // too.
    NextAfterFormat(key->key() == Qt::Key_Backtab || modifiers == Qt::ShiftModifier)->setFocus();
    return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // Confirms the dialog where the edit would otherwise start a new paragraph.
    PressOk();
    return true;
  case Qt::Key_Escape:
    reject();
    return true;
  default:
    return false;
  }
}

// Where Tab leads from the format edit; the outline form has its own version, since other controls
// surround the edit there.
QWidget* TdxRichEditCustomSimpleNumberingListForm::NextAfterFormat(bool ABackward) const {
  return ABackward ? static_cast<QWidget*>(CancelButton()) : static_cast<QWidget*>(btnFont);
}

// ---- Numbered -------------------------------------------------------------------

TdxRichEditSimpleNumberingListDialogForm::TdxRichEditSimpleNumberingListDialogForm(QWidget* AOwner)
    : TdxRichEditCustomSimpleNumberingListForm(AOwner) {
  setObjectName(QStringLiteral("TdxRichEditSimpleNumberingListDialogForm"));
  // The base constructor makes this label for both numbered forms. Hidden, it takes no room in the
  // grid.
  lblDisplayFormat->hide();
}

std::unique_ptr<TdxFormController> TdxRichEditSimpleNumberingListDialogForm::CreateController(
    TdxFormControllerParameters* AParameters) {
  return std::make_unique<TdxSimpleNumberingListController>(
      static_cast<TdxSimpleNumberingListFormControllerParameters*>(AParameters));
}

void TdxRichEditSimpleNumberingListDialogForm::ApplyLocalization() {
  TdxRichEditCustomSimpleNumberingListForm::ApplyLocalization();
  SetFormCaption(sdxRichEditSimpleNumberingListDialogForm);
}

// ---- Outline --------------------------------------------------------------------

TdxRichEditMultiLevelNumberingListDialogForm::TdxRichEditMultiLevelNumberingListDialogForm(
    QWidget* AOwner)
    : TdxRichEditCustomSimpleNumberingListForm(AOwner) {
  setObjectName(QStringLiteral("TdxRichEditMultiLevelNumberingListDialogForm"));
  auto* row = new QHBoxLayout();
  lblLevel = AddLabel(this, "lciLevel");
  lbBoxLevel = new QListWidget(this);
  lbBoxLevel->setObjectName(QStringLiteral("lbBoxLevel"));
  lbBoxLevel->setMaximumWidth(60);
  // The rows show 1 and up but count from 0, so row 0 is level 1 and the current row can serve as
  // the level index.
  for (int i = 1; i <= ListLevelCount; ++i)
    lbBoxLevel->addItem(QString::number(i));
  lblLevel->setBuddy(lbBoxLevel);
  auto* column = new QVBoxLayout();
  column->addWidget(lblLevel);
  column->addWidget(lbBoxLevel);
  row->addLayout(column);
  lblFollowNumber = AddLabel(this, "lcilFollowNumberWith");
  cmbFollowNumber = new TdxValueComboBox(this);
  cmbFollowNumber->setObjectName(QStringLiteral("cmbFollowNumber"));
  lblFollowNumber->setBuddy(cmbFollowNumber);
  auto* follow = new QVBoxLayout();
  follow->addStretch();
  follow->addWidget(lblFollowNumber);
  follow->addWidget(cmbFollowNumber);
  row->addLayout(follow);
  // The base constructor has already filled this layout, so the row is inserted at index 0 to
  // stand above the number controls.
  ContentLayout()->insertLayout(0, row);
  // Qt raises this signal for mouse clicks and not for setCurrentRow, so UpdateFormCore can mark
  // the level without setting off a level change.
  connect(lbBoxLevel, &QListWidget::itemClicked, this, [this] {
    if (FSubscribed)
      lbBoxLevelClick();
  });
  connect(cmbFollowNumber, &QComboBox::currentIndexChanged, this, [this] {
    if (FSubscribed)
      cmbFollowNumberChange();
  });
}

TdxMultiLevelNumberingListFormController*
TdxRichEditMultiLevelNumberingListDialogForm::MultiLevelController() const {
  return static_cast<TdxMultiLevelNumberingListFormController*>(LevelController());
}

std::unique_ptr<TdxFormController> TdxRichEditMultiLevelNumberingListDialogForm::CreateController(
    TdxFormControllerParameters* AParameters) {
  return std::make_unique<TdxMultiLevelNumberingListFormController>(
      static_cast<TdxSimpleNumberingListFormControllerParameters*>(AParameters));
}

void TdxRichEditMultiLevelNumberingListDialogForm::ApplyLocalization() {
  TdxRichEditCustomSimpleNumberingListForm::ApplyLocalization();
  SetFormCaption(sdxRichEditMultiLevelNumberingListDialogForm);
  SetCaption(lblLevel, sdxRichEditMultiLevelNumberingListDialogLevel);
  SetCaption(lblFollowNumber, sdxRichEditMultiLevelNumberingListDialogFollowNumberWith);
  // Replaces the text the base has just set with the same caption minus its mnemonic mark, so it
  // must follow the base call.
  lblNumberFormat->setText(
      ToQString(WithoutMnemonic(GetResString(sdxRichEditCustomNumberingListNumberFormat))));
  cmbFollowNumber->Populate([](TdxValueComboBox& ACombo) {
    // The item values are the separator characters themselves, with 0 for no separator, so they
    // convert to and from the controller's value directly.
    ACombo.AddItemValue(GetResString(sdxRichEditMultiLevelNumberingListFollowNumberTabCharacter),
                        u'\t');
    ACombo.AddItemValue(GetResString(sdxRichEditMultiLevelNumberingListFollowNumberSpace), u' ');
    ACombo.AddItemValue(GetResString(sdxRichEditMultiLevelNumberingListFollowNumberNothing), 0);
  });
}

void TdxRichEditMultiLevelNumberingListDialogForm::UpdateFormCore() {
  TdxRichEditCustomSimpleNumberingListForm::UpdateFormCore();
  lbBoxLevel->setCurrentRow(MultiLevelController()->EditedLevelIndex());
  const Char separator = MultiLevelController()->Separator();
  // A separator other than a tab or a space is shown as "nothing", the item with value 0.
  cmbFollowNumber->SelectItemByValue(separator == u'\t' || separator == u' ' ? separator : 0);
}

void TdxRichEditMultiLevelNumberingListDialogForm::SubscribeControlsEvents() {
  TdxRichEditCustomSimpleNumberingListForm::SubscribeControlsEvents();
  FSubscribed = true;
}

void TdxRichEditMultiLevelNumberingListDialogForm::UnsubscribeControlsEvents() {
  TdxRichEditCustomSimpleNumberingListForm::UnsubscribeControlsEvents();
  FSubscribed = false;
}

QWidget* TdxRichEditMultiLevelNumberingListDialogForm::NextAfterFormat(bool ABackward) const {
  // The list and the combo box are different classes, so the casts give both branches one common
  // pointer type.
  return ABackward ? static_cast<QWidget*>(lbBoxLevel) : static_cast<QWidget*>(cmbDisplayFormat);
}

void TdxRichEditMultiLevelNumberingListDialogForm::lbBoxLevelClick() {
  // The level left behind goes into the copied list before another is
  // shown.
  MultiLevelController()->ApplyChanges();
  // The index changes after the save above and before the refresh below. Switched earlier, the
  // save would act on the newly chosen level instead of the one just edited.
  MultiLevelController()->SetEditedLevelIndex(lbBoxLevel->currentRow());
  // Fills the controls with the values of the level now being edited.
  UpdateForm();
}

void TdxRichEditMultiLevelNumberingListDialogForm::cmbFollowNumberChange() {
  int32_t value = 0;
  MultiLevelController()->SetSeparator(
      cmbFollowNumber->TryGetItemValue(value) ? static_cast<Char>(value) : Char(0));
}

} // namespace zendrel
