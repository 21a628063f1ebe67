/*
 * Builds the table style dialog and turns its controls' events into changes on the controller's
 * edited copy of a style. The constructor creates the widgets, menus and connections once;
 * InitializeForm fills the lists and runs again on each switch of style, with a new controller.
 * Font, shading and alignment changes go straight to the controller, while the line style, weight
 * and colour boxes just shape FBorderInfo until a border menu action applies it. Two flags keep
 * programmatic refills from being taken as user input: FSubscribed for the name, style, parent and
 * apply-to controls, FFormattingSubscribed for the formatting ones.
 */
#include "dialogs/tables/TableStyleForm.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStylePainter>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/tables/BorderLineWeightComboBox.h"
#include "dialogs/tables/BorderShadingHelper.h"
#include "dialogs/tables/TableDialogWidgets.h"
#include "dialogs/tables/TableStyleBorderCommands.h"
#include "dialogs/tables/TableStyleController.h"
#include "dialogs/text/StylePropertyAccessors.h"
#include "engine/base/FileDialogs.h"
#include "engine/base/Messages.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/PredefinedFontSizeCollection.h"
#include "engine/model/RichEditControl.h"
#include "engine/server/DocumentServer.h"
#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableStyle.h"
#include "engine/tables/TableStyleSupport.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

using TArea = TdxConditionalTableArea;

// The apply-to list: each area with its caption, in the order shown.
struct TApplyToItem {
  const ResourceString* Caption;
  TArea Area;
};
// WholeTable has to stay first: InitializeForm selects item 0 while setting the controller's area
// to WholeTable separately, so another first entry would make the box and the edited area
// disagree.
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

// The nine alignment actions: a glyph pointing where the text goes.
struct TAlignmentItem {
  const char* Name;
  const ResourceString* Caption;
  const char* Glyph;
  TdxVerticalAlignment Vertical;
  TdxRichEditParagraphAlignment Paragraph;
};
using TV = TdxVerticalAlignment;
using TP = TdxRichEditParagraphAlignment;
// The order is the menu order, and the first entry becomes the button's initial action. The array
// has to outlive the form, because the menu's handlers keep references to its elements.
const TAlignmentItem AlignmentItems[] = {
    {"aToggleTableCellsTopLeftAlignment",
     &sdxRichEditTableStyleDialogToggleTableCellsTopLeftAlignment, "\u2196", TV::Top, TP::Left},
    {"aToggleTableCellsMiddleLeftAlignment",
     &sdxRichEditTableStyleDialogToggleTableCellsMiddleLeftAlignment, "\u2190", TV::Center,
     TP::Left},
    {"aToggleTableCellsBottomLeftAlignment",
     &sdxRichEditTableStyleDialogToggleTableCellsBottomLeftAlignment, "\u2199", TV::Bottom,
     TP::Left},
    {"aToggleTableCellsTopCenterAlignment",
     &sdxRichEditTableStyleDialogToggleTableCellsTopCenterAlignment, "\u2191", TV::Top, TP::Center},
    {"aToggleTableCellsMiddleCenterAlignment",
     &sdxRichEditTableStyleDialogToggleTableCellsMiddleCenterAlignment, "\u2022", TV::Center,
     TP::Center},
    {"aToggleTableCellsBottomCenterAlignment",
     &sdxRichEditTableStyleDialogToggleTableCellsBottomCenterAlignment, "\u2193", TV::Bottom,
     TP::Center},
    {"aToggleTableCellsTopRightAlignment",
     &sdxRichEditTableStyleDialogToggleTableCellsTopRightAlignment, "\u2197", TV::Top, TP::Right},
    {"aToggleTableCellsMiddleRightAlignment",
     &sdxRichEditTableStyleDialogToggleTableCellsMiddleRightAlignment, "\u2192", TV::Center,
     TP::Right},
    {"aToggleTableCellsBottomRightAlignment",
     &sdxRichEditTableStyleDialogToggleTableCellsBottomRightAlignment, "\u2198", TV::Bottom,
     TP::Right}};

// Samples of the automatic colour are drawn black.
constexpr TdxAlphaColor OpaqueBlack = 0xFF000000;
// A colour value of 0 stands for automatic here. It would paint a fully transparent line, so
// samples turn 0 into 0xFF000000; other values pass through unchanged. The replacement is for
// drawing: FBorderInfo keeps the 0, so the border that gets applied stays automatic.
TdxAlphaColor SampleColor(TdxAlphaColor AColor) {
  return AColor == 0 ? OpaqueBlack : AColor;
}
// Turns a stored colour into a colour box value: 0 becomes an empty optional. The change handlers
// do the reverse with value_or(0), so an automatic colour survives the trip through the box.
std::optional<TdxAlphaColor> ShownColor(TdxAlphaColor AColor) {
  return AColor == 0 ? std::nullopt : std::optional<TdxAlphaColor>(AColor);
}

// A font toggle whose letter shows its effect (AFace: QFont::setBold, ...).
QToolButton* NewToggleButton(QWidget* AOwner, const char* AName, const char* AGlyph,
                             void (QFont::*AFace)(bool)) {
  auto* button = Named(new QToolButton(AOwner), AName);
  button->setCheckable(true);
  // Without a focus policy, a click leaves the keyboard focus where it is, for example in the size
  // box, and so does not end the typing there.
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(24, 24);
  button->setText(QString::fromLatin1(AGlyph));
  QFont face = button->font();
  (face.*AFace)(true);
  button->setFont(face);
  return button;
}

// A drop-down button that shows and repeats the last action of its menu.
QToolButton* NewMenuButton(QWidget* AOwner, const char* AName, const char* AMenuName) {
  auto* button = Named(new QToolButton(AOwner), AName);
  button->setPopupMode(QToolButton::MenuButtonPopup);
  button->setFocusPolicy(Qt::NoFocus);
  // QToolButton::setMenu does not take ownership, so the menu is given the form as its parent to
  // be deleted with it.
  button->setMenu(Named(new QMenu(AOwner), AMenuName));
  return button;
}

// The line style combo: the items and the closed box show each style's line.
class TBorderLineStyleComboBox : public QComboBox {
public:
  using QComboBox::QComboBox;
  // Not owned, and null until the form's constructor sets it after creating the delegate, which
  // itself needs the combo as an argument. Until then just the frame is painted.
  const TdxBorderLineStyleItemDelegate* Delegate = nullptr;

protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (Delegate)
      Delegate->PaintItem(
          painter, currentIndex(),
          style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this),
          false);
  }
};

// Null has two sources: the "no parent" entry, which stores a null pointer, and an empty
// selection, whose invalid QVariant converts to null. ParentChanged passes null on as "no parent";
// CurrentStyleChanged ignores it.
TdxTableStyle* StyleOf(const QComboBox* ACombo) {
  return static_cast<TdxTableStyle*>(ACombo->currentData().value<void*>());
}

} // namespace

// Creates and connects the controls but leaves the lists empty and most captions unset:
// ApplyLocalization sets those captions and InitializeForm fills the lists. Keeping the
// connections here matters, since InitializeForm runs once per style switch and would connect the
// handlers repeatedly.
TdxRichEditTableStyleDialogForm::TdxRichEditTableStyleDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner), FBorderInfo(std::make_unique<TdxBorderInfo>()),
      FBorderShadingDialogHelper(std::make_unique<TdxRichEditBorderShadingDialogHelper>()) {
  auto* layout = new QVBoxLayout(this);
  // A label with a buddy shows its mnemonic instead of the "&".
  auto label = [this](const char* AName, QWidget* ABuddy = nullptr) {
    // ApplyLocalization finds the labels that have no member of their own, such as lblName, by
    // this object name, so a name changed here must be changed there too.
    QLabel* result = Named(new QLabel(this), AName);
    result->setBuddy(ABuddy);
    return result;
  };
  lblSelectedStyle = label("lblSelectedStyle");
  layout->addWidget(lblSelectedStyle);
  auto* styleRow = new QGridLayout;
  cmbCurrentStyle = Named(new QComboBox(this), "cmbCurrentStyle");
  styleRow->addWidget(label("lblCurrentStyle", cmbCurrentStyle), 0, 0);
  styleRow->addWidget(cmbCurrentStyle, 0, 1);
  layout->addLayout(styleRow);
  lblProperties = label("lblProperties");
  layout->addWidget(lblProperties);
  auto* properties = new QGridLayout;
  edtName = Named(new QLineEdit(this), "edtName");
  cmbParent = Named(new QComboBox(this), "cmbParent");
  properties->addWidget(label("lblName", edtName), 0, 0);
  properties->addWidget(edtName, 0, 1);
  properties->addWidget(label("lblParent", cmbParent), 1, 0);
  properties->addWidget(cmbParent, 1, 1);
  layout->addLayout(properties);
  lblFormatting = label("lblFormatting");
  layout->addWidget(lblFormatting);
  auto* formatting = new QHBoxLayout;
  cmbApplyTo = Named(new QComboBox(this), "cmbApplyTo");
  formatting->addWidget(label("lblApplyTo", cmbApplyTo));
  formatting->addWidget(cmbApplyTo);
  layout->addLayout(formatting);
  // The font: name, size in points, colour, bold, italic, underline.
  auto* fontRow = new QHBoxLayout;
  cmbFontEdit = Named(new TdxRichEditFontNameComboBox(this), "cmbFontEdit");
  cmbFontSize = Named(new QComboBox(this), "cmbFontSize");
  // The line edit that the size handler connects to further down exists only once the combo is
  // editable. NoInsert keeps typed sizes, such as 10.5, from being added to the list of predefined
  // ones.
  cmbFontSize->setEditable(true);
  cmbFontSize->setInsertPolicy(QComboBox::NoInsert);
  cmbFontSize->setMinimumContentsLength(3);
  cmbFontColor = Named(new TdxColorEdit(this), "cmbFontColor");
  btnToggleFontBold = NewToggleButton(this, "btnToggleFontBold", "B", &QFont::setBold);
  btnToggleFontItalic = NewToggleButton(this, "btnToggleFontItalic", "I", &QFont::setItalic);
  btnToggleFontUnderline =
      NewToggleButton(this, "btnToggleFontUnderline", "U", &QFont::setUnderline);
  fontRow->addWidget(cmbFontEdit, 1);
  // The element type is spelled out because the widgets have different pointer types, from which a
  // braced list could not deduce a common one.
  for (QWidget* widget :
       std::initializer_list<QWidget*>{cmbFontSize, cmbFontColor, btnToggleFontBold,
                                       btnToggleFontItalic, btnToggleFontUnderline})
    fontRow->addWidget(widget);
  layout->addLayout(fontRow);
  // The cells: the border the border menu applies, the shading, the
  // alignment.
  auto* tools = new QHBoxLayout;
  auto* lineStyle = new TBorderLineStyleComboBox(this);
  cmbTableBorderLineStyle = Named(lineStyle, "cmbTableBorderLineStyle");
  // The delegate receives a raw pointer to the helper, so the helper must remain the same object
  // for as long as the form uses it. FBorderInfo is different: InitializeForm replaces it, and the
  // helper gets its values through SetBorder.
  FBorderLineStyleDelegate = new TdxBorderLineStyleItemDelegate(FBorderShadingDialogHelper.get(),
                                                                this, cmbTableBorderLineStyle);
  lineStyle->Delegate = FBorderLineStyleDelegate;
  cmbTableBorderLineStyle->setItemDelegate(FBorderLineStyleDelegate);
  cmbTableBorderLineStyle->setMinimumWidth(TdxBorderLineStyleItemDelegate::ItemWidth / 2);
  cmbTableBorderLineWeight =
      Named(new TdxBorderLineWeightComboBox(this), "cmbTableBorderLineWeight");
  cmbTableBorderLineColor = Named(new TdxColorEdit(this), "cmbTableBorderLineColor");
  btnTableBorders = NewMenuButton(this, "btnTableBorders", "pmTableBorders");
  QMenu* borders = btnTableBorders->menu();
  cmbTableCellsShading = Named(new TdxColorEdit(this), "cmbTableCellsShading");
  btnTableAlignment = NewMenuButton(this, "btnTableAlignment", "pmTableAlignment");
  for (QWidget* widget : std::initializer_list<QWidget*>{
           cmbTableBorderLineStyle, cmbTableBorderLineWeight, cmbTableBorderLineColor,
           btnTableBorders, cmbTableCellsShading, btnTableAlignment})
    tools->addWidget(widget);
  tools->addStretch();
  layout->addLayout(tools);
  PreviewRichEditControl = Named(new TdxSimpleRichEditControl(this), "PreviewRichEditControl");
  PreviewRichEditControl->setMinimumSize(517, 149);
  // The user cannot type into the sample. ExecuteBorderCommand enables the control for the
  // duration of a command and then disables it again.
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
  QAction* tabs = format->addAction(ToQString(GetResString(sdxRichEditTableStyleDialogTabsDialog)));
  tabs->setObjectName(QStringLiteral("aTabsDialog"));
  connect(tabs, &QAction::triggered, this, [this] { TabsDialogExecute(); });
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
    const char* Glyph;
  };
  using F = TdxRichEditTableStyleDialogForm;
  // The address of each ExecuteBorderCommand instantiation is stored as a member function pointer,
  // so one loop can connect commands of different types. The template is defined further down in
  // this file, which is enough for these uses.
  const TBorderAction actions[] = {
      {"aToggleTableCellsAllBorders", &sdxRichEditTableStyleDialogToggleTableCellsAllBorders,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsAllBordersBorderCommand>, false,
       "\u229E"},
      {"aResetTableCellsBorders", &sdxRichEditTableStyleDialogResetTableCellsBorders,
       &F::ExecuteBorderCommand<TdxResetConditionalTableCellsBordersCommand>, false, "\u25A1"},
      {"aToggleTableCellsOutsideBorder", &sdxRichEditTableStyleDialogToggleTableCellsOutsideBorder,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsOutsideBorderCommand>, false,
       "\u25A2"},
      {"aToggleTableCellsInsideBorder", &sdxRichEditTableStyleDialogToggleTableCellsInsideBorder,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsInsideBorderCommand>, true, "\u253C"},
      {"aToggleTableCellsTopBorder", &sdxRichEditTableStyleDialogToggleTableCellsTopBorder,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsTopBorderCommand>, false, "\u2594"},
      {"aToggleTableCellsBottomBorder", &sdxRichEditTableStyleDialogToggleTableCellsBottomBorder,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsBottomBorderCommand>, false,
       "\u2581"},
      {"aToggleTableCellsLeftBorder", &sdxRichEditTableStyleDialogToggleTableCellsLeftBorder,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsLeftBorderCommand>, false, "\u258F"},
      {"aToggleTableCellsRightBorder", &sdxRichEditTableStyleDialogToggleTableCellsRightBorder,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsRightBorderCommand>, true, "\u2595"},
      {"aToggleTableCellsInsideHorizontalBorder",
       &sdxRichEditTableStyleDialogToggleTableCellsInsideHorizontalBorder,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsInsideHorizontalBorderCommand>, false,
       "\u2500"},
      {"aToggleTableCellsInsideVerticalBorder",
       &sdxRichEditTableStyleDialogToggleTableCellsInsideVerticalBorder,
       &F::ExecuteBorderCommand<TdxToggleConditionalTableCellsInsideVerticalBorderCommand>, false,
       "\u2502"}};
  for (const TBorderAction& entry : actions) {
    QAction* action = borders->addAction(ToQString(GetResString(*entry.Caption)));
    action->setObjectName(QString::fromLatin1(entry.Name));
    // The menu entry shows the action's text, while a tool button showing it as default action
    // takes the icon text. This is how the glyph gets onto the button.
    action->setIconText(QString::fromUtf8(entry.Glyph));
    // The array is local to the constructor, so the member pointer is copied into the handler; a
    // reference to entry would dangle once the constructor returns.
    connect(action, &QAction::triggered, this,
            [this, action, run = entry.Run] { (this->*run)(action); });
    if (entry.SeparatorAfter)
      borders->addSeparator();
  }
  // Gives the button something to run before the user has picked from the menu: clicking it at
  // first triggers the first entry, the one for all borders.
  btnTableBorders->setDefaultAction(borders->actions().first());
  QMenu* alignments = btnTableAlignment->menu();
  for (const TAlignmentItem& entry : AlignmentItems) {
    QAction* action = alignments->addAction(ToQString(GetResString(*entry.Caption)));
    action->setObjectName(QString::fromLatin1(entry.Name));
    action->setIconText(QString::fromUtf8(entry.Glyph));
    // Capturing entry by reference is valid here, unlike in the border loop: it refers to an
    // element of the namespace-level AlignmentItems, not to a local. The enums travel as ints and
    // are cast back in ChangeConditionalCurrentAlignment.
    connect(action, &QAction::triggered, this, [this, action, &entry] {
      ChangeConditionalCurrentAlignment(action, int(entry.Vertical), int(entry.Paragraph));
    });
  }
  btnTableAlignment->setDefaultAction(alignments->actions().first());

  // The name goes to the edited copy on each keystroke, so the copy can briefly bear a name that
  // another style has. The check for that comes in ValidateForm.
  connect(edtName, &QLineEdit::textChanged, this, [this](const QString& AText) {
    if (FSubscribed)
      StyleController()->SetStyleName(FromQString(AText));
  });
  // currentIndexChanged also fires when code fills or clears a combo, for instance when the first
  // item is added to an empty one. Hence the FSubscribed test in this and the next two handlers.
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
  // The handler keeps AChange by value, so the lambdas passed in must capture nothing in order to
  // convert to a plain function pointer.
  auto toggle = [this](QToolButton* AButton, void (*AChange)(TdxTableStyleFormController&, bool)) {
    // Unlike toggled, clicked is not emitted by setChecked, so refreshing the buttons from the
    // style does not write back. AChecked is the state after the click.
    connect(AButton, &QToolButton::clicked, this, [this, AChange](bool AChecked) {
      if (!FFormattingSubscribed)
        return;
      UpdatePreviewConditionalType();
      AChange(*StyleController(), AChecked);
    });
  };
  toggle(btnToggleFontBold, [](TdxTableStyleFormController& AController, bool AValue) {
    AController.ChangeConditionalCurrentFontBoldValue(AValue);
  });
  toggle(btnToggleFontItalic, [](TdxTableStyleFormController& AController, bool AValue) {
    AController.ChangeConditionalCurrentFontItalicValue(AValue);
  });
  // The button knows two states, single underline or none. An area with another underline type
  // shows it unchecked, so a first click sets Single and a second sets None; the former type does
  // not come back.
  toggle(btnToggleFontUnderline, [](TdxTableStyleFormController& AController, bool AValue) {
    AController.ChangeConditionalCurrentFontUnderlineTypeValue(
        AValue ? TdxRichEditUnderlineType::Single : TdxRichEditUnderlineType::None);
  });
  // A name or size is taken when chosen from the list or when typing ends.
  connect(cmbFontEdit, &QComboBox::activated, this, [this] { FontNameChanged(); });
  // One choice can raise both signals: activated at the pick and editingFinished when the box
  // loses focus. The second call finds the value already in force and returns, so the change is
  // written once.
  connect(cmbFontEdit->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { FontNameChanged(); });
  connect(cmbFontSize, &QComboBox::activated, this, [this] { FontSizeChanged(); });
  connect(cmbFontSize->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { FontSizeChanged(); });
  cmbFontColor->OnChange = [this] { FontColorChanged(); };
  connect(cmbTableBorderLineStyle, &QComboBox::currentIndexChanged, this,
          [this] { BorderLineStyleChanged(); });
  connect(cmbTableBorderLineWeight, &QComboBox::currentIndexChanged, this,
          [this] { BorderLineWeightChanged(); });
  cmbTableBorderLineColor->OnChange = [this] { BorderLineColorChanged(); };
  cmbTableCellsShading->OnChange = [this] { ShadingChanged(); };
}

TdxRichEditTableStyleDialogForm::~TdxRichEditTableStyleDialogForm() {
  // The controller refers to the preview control: it goes first.
  SetController(nullptr);
}

// The cast is unchecked and relies on CreateController, which makes a TdxTableStyleFormController.
// The pointer should not be held across a style switch, since CurrentStyleChanged replaces the
// controller.
TdxTableStyleFormController* TdxRichEditTableStyleDialogForm::StyleController() const {
  return static_cast<TdxTableStyleFormController*>(TdxRichEditDialogFormBase::Controller());
}

// Serves the first opening and, through CurrentStyleChanged, later style switches. The parameters
// are kept in FParameters because the switch changes their source style and builds the next
// controller from them. The preview control must exist by now, as the controller is given it.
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
  btnToggleFontBold->setToolTip(
      ToQString(GetResString(sdxRichEditTableStyleDialogToggleFontBoldHint)));
  btnToggleFontItalic->setToolTip(
      ToQString(GetResString(sdxRichEditTableStyleDialogToggleFontItalicHint)));
  btnToggleFontUnderline->setToolTip(
      ToQString(GetResString(sdxRichEditTableStyleDialogToggleFontUnderlineHint)));
}

// Loads the dialog from the current controller: sample table, lists, name and area. It runs with
// FSubscribed off during a style switch, because clearing and refilling the combos emits index
// changes. UpdateFormCore, which selects the source style and its parent, needs the lists filled
// here first.
void TdxRichEditTableStyleDialogForm::InitializeForm() {
  TdxTableStyleFormController* controller = StyleController();
  // A style switch starts the border over, as a new dialog would.
  FBorderInfo = std::make_unique<TdxBorderInfo>();
  FBorderInfo->SetStyle(TdxBorderLineStyle::Single);
  FBorderInfo->SetWidth(10);
  // The dialogs the Format menu opens on the preview show the opener's unit.
  if (IdxRichEditControl* opener = FParameters ? FParameters->Control() : nullptr)
    if (auto* server = dynamic_cast<TdxInnerRichEditDocumentServer*>(opener->InnerControl()))
      PreviewRichEditControl->SetMeasurementUnit(server->MeasurementUnit());
  controller->FillTempRichEdit();
  cmbFontSize->clear();
  const TdxPredefinedFontSizeCollection sizes;
  for (int32_t size : sizes.Items())
    cmbFontSize->addItem(QString::number(size));
  cmbApplyTo->clear();
  for (const TApplyToItem& item : ApplyToItems)
    cmbApplyTo->addItem(ToQString(GetResString(*item.Caption)), static_cast<int>(item.Area));
  // Set directly because a new controller starts at BottomLeftCell, and selecting item 0 below
  // does not reach the controller while ApplyToChanged is muted.
  controller->SetConditionalStyleType(TArea::WholeTable);
  edtName->setText(ToQString(controller->StyleName()));
  cmbCurrentStyle->clear();
  cmbParent->clear();
  // The empty entry is item 0 with a null pointer, which UpdateFormCore falls back on when there
  // is no parent to show.
  cmbParent->addItem(ToQString(GetResString(sdxRichEditEditStyleDialogEmptyParentStyle)),
                     QVariant::fromValue<void*>(nullptr));
  TdxTableStyle* source = controller->TableSourceStyle();
  // The lists come from the document of the source style, not from the preview's copies, so the
  // pointers stored in the items are document styles. Without a source style, the style list stays
  // empty and the parent list holds just its empty entry.
  if (source) {
    TdxTableStyleCollection* styles = TableStylesOf(source->DocumentModel()).TableStyles();
    // Index 0 is skipped here but may still be offered as a parent below. Rows therefore differ
    // from collection indexes: row 0 of this combo is style 1, while in cmbParent style 0, if
    // valid, is row 1. For this reason the items carry pointers and nothing converts a row to an
    // index.
    for (int32_t i = 1; i < styles->Count(); ++i) {
      auto* style = static_cast<TdxTableStyle*>(styles->GetItem(i));
      cmbCurrentStyle->addItem(ToQString(style->StyleName()), QVariant::fromValue<void*>(style));
    }
    for (int32_t i = 0; i < styles->Count(); ++i) {
      auto* style = static_cast<TdxTableStyle*>(styles->GetItem(i));
      // Offering a deleted style, or one the source style rejects as its parent, would let
      // ParentChanged pass it on to the controller, so both are left out.
      if (!style->Deleted() && source->IsParentValid(style))
        cmbParent->addItem(ToQString(style->StyleName()), QVariant::fromValue<void*>(style));
    }
  }
  cmbApplyTo->setCurrentIndex(0);
  // Called explicitly since the apply-to handler, which would otherwise refresh these controls, is
  // muted during a style switch. It also replaces the starting border values set above with those
  // of the whole table's left border.
  UpdateFormattingControls();
}

void TdxRichEditTableStyleDialogForm::SubscribeControlsEvents() {
  FSubscribed = true;
}
void TdxRichEditTableStyleDialogForm::UnsubscribeControlsEvents() {
  FSubscribed = false;
}

// Selects by stored pointer, not by name. With no source style findData gives -1 and the style box
// has no selection. A parent that is missing from the list also gives -1, which is turned into the
// empty entry at row 0.
void TdxRichEditTableStyleDialogForm::UpdateFormCore() {
  TdxTableStyle* source = StyleController()->TableSourceStyle();
  cmbCurrentStyle->setCurrentIndex(cmbCurrentStyle->findData(QVariant::fromValue<void*>(source)));
  const int parent = source && source->Parent()
                         ? cmbParent->findData(QVariant::fromValue<void*>(source->Parent()))
                         : 0;
  cmbParent->setCurrentIndex(parent < 0 ? 0 : parent);
}

// Shows the current area's values without the controls' change handlers writing them back as
// edits. The flag ends up true whatever it was before, so a caller that wants it off for longer
// cannot rely on it after this call.
void TdxRichEditTableStyleDialogForm::UpdateFormattingControls() {
  FFormattingSubscribed = false;
  ScopeClose subscribe([this] { FFormattingSubscribed = true; });
  UpdateCharacterControls();
  UpdateBorderControls();
}

// Reads the properties merged with the defaults, so an area that sets nothing itself still shows a
// font, size and colour. Callers switch FFormattingSubscribed off first.
void TdxRichEditTableStyleDialogForm::UpdateCharacterControls() {
  std::unique_ptr<TdxMergedCharacterProperties> merged =
      StyleController()->GetMergedWithDefaultCharacterProperties();
  const TdxCharacterFormattingInfo* info = merged->Info();
  btnToggleFontBold->setChecked(info->FontBold());
  btnToggleFontItalic->setChecked(info->FontItalic());
  btnToggleFontUnderline->setChecked(info->FontUnderlineType() == TdxRichEditUnderlineType::Single);
  cmbFontEdit->SetFontName(info->FontName());
  cmbFontColor->SetValue(ShownColor(info->ForeColor()));
  // Sizes are stored in half points: 21 shows as 10.5, and 24 as 12 without a decimal part.
  cmbFontSize->setEditText(QString::number(info->DoubleFontSize() / 2.0));
}

// Takes the area's left border as representative of its borders and copies it to FBorderInfo, the
// border that the menu will apply next. A line chosen in the boxes but not yet applied is thus
// replaced when the area or the parent changes.
void TdxRichEditTableStyleDialogForm::UpdateBorderControls() {
  std::unique_ptr<TdxMergedTableCellProperties> merged =
      StyleController()->GetMergedTableCellProperties();
  const TdxBorderInfo& left = merged->Info()->Borders().LeftBorder();
  FBorderInfo->SetColor(left.Color());
  // A border without a width gets half a point in model units, rounded. If a point were 20 units,
  // that would be 10; if a point were less than one unit, the rounding would give 0, and max
  // raises it to 1.
  FBorderInfo->SetWidth(
      left.Width() != 0
          ? left.Width()
          : std::max(1, int32_t(std::lround(GetUnitConverter().PointsToModelUnitsF(0.5f)))));
  // The list offers no "none": an area without a left border applies
  // single lines, as its box shows.
  const bool drawn =
      left.Style() != TdxBorderLineStyle::Nil && left.Style() != TdxBorderLineStyle::None;
  FBorderInfo->SetStyle(drawn ? left.Style() : TdxBorderLineStyle::Single);
  FBorderShadingDialogHelper->SetBorder(*FBorderInfo);
  // Styles come before weights: filling the styles gives the helper the drawable colour, which the
  // weight list then reads from it.
  PopulateBorderLineStyles();
  PopulateBorderLineWeights();
  cmbTableBorderLineColor->SetValue(ShownColor(FBorderInfo->Color()));
}

// Rebuilds the list with samples in the current width and colour, so it must run again when either
// changes. The style is kept if the list has it.
void TdxRichEditTableStyleDialogForm::PopulateBorderLineStyles() {
  TdxRichEditBorderShadingDialogHelper& helper = *FBorderShadingDialogHelper;
  helper.PopulateBorderLineStyle(StyleController()->Model(), true);
  helper.SetColor(SampleColor(FBorderInfo->Color()));
  helper.SetWidth(FBorderInfo->Width());
  // FFormattingSubscribed may be on here, as when the weight box is the caller. Unblocked, clear
  // and addItem would run BorderLineStyleChanged and set FBorderInfo to the first style in the
  // list.
  const bool blocked = cmbTableBorderLineStyle->blockSignals(true);
  cmbTableBorderLineStyle->clear();
  int index = -1, single = -1;
  for (const auto& item : helper.BorderInfos()) {
    const int added = cmbTableBorderLineStyle->count();
    cmbTableBorderLineStyle->addItem(QString(), int(item->Style()));
    if (item->Style() == FBorderInfo->Style() && index < 0)
      index = added;
    if (item->Style() == TdxBorderLineStyle::Single && single < 0)
      single = added;
  }
  // A style not in the list falls back to the row of Single. If that is missing too, single is -1
  // and nothing is selected. FBorderInfo itself keeps its style in either case.
  cmbTableBorderLineStyle->setCurrentIndex(index >= 0 ? index : single);
  cmbTableBorderLineStyle->blockSignals(blocked);
}

// The weight samples depend on the line style and take their colour from the helper, so callers
// give the helper the current colour first. Signals are blocked so that refilling the box does not
// change FBorderInfo's width.
void TdxRichEditTableStyleDialogForm::PopulateBorderLineWeights() {
  const bool blocked = cmbTableBorderLineWeight->blockSignals(true);
  cmbTableBorderLineWeight->PopulateItems(FBorderInfo->Style(),
                                          FBorderShadingDialogHelper->Border().Color(),
                                          GetUnitConverter(), BorderLineWeights);
  cmbTableBorderLineWeight->SetValue(FBorderInfo->Width());
  cmbTableBorderLineWeight->blockSignals(blocked);
}

void TdxRichEditTableStyleDialogForm::FontNameChanged() {
  if (!FFormattingSubscribed)
    return;
  const String name = cmbFontEdit->FontName();
  // Leaving the box unchanged writes nothing.
  if (name == StyleController()->GetMergedWithDefaultCharacterProperties()->Info()->FontName())
    return;
  // The comparison comes before any write because a change gives the area its own conditional
  // style. Merely tabbing through the box must not do that for a name the area just inherits.
  UpdatePreviewConditionalType();
  StyleController()->ChangeConditionalCurrentFontNameValue(name);
}

// Accepts what IsFontSizeValid can read and works in half points from there: 10.5 arrives as 21.
// The same check as for the name keeps an unchanged size from being written.
void TdxRichEditTableStyleDialogForm::FontSizeChanged() {
  if (!FFormattingSubscribed)
    return;
  String message;
  int32_t halfPoints = 0;
  if (!TdxEditStyleHelper::IsFontSizeValid(FromQString(cmbFontSize->currentText()), message,
                                           halfPoints)) {
    if (IdxFileDialogService* service = FileDialogService())
      service->ShowWarningMessage(message);
    // Puts the size in force back in place of the rejected text. The flag is off meanwhile, so the
    // refill is not taken as a new entry, and goes on again at the return.
    FFormattingSubscribed = false;
    ScopeClose subscribe([this] { FFormattingSubscribed = true; });
    UpdateCharacterControls();
    return;
  }
  if (halfPoints ==
      StyleController()->GetMergedWithDefaultCharacterProperties()->Info()->DoubleFontSize())
    return;
  UpdatePreviewConditionalType();
  StyleController()->ChangeConditionalCurrentDoubleFontSizeValue(halfPoints);
}

// An empty box value is written as 0, the automatic colour.
void TdxRichEditTableStyleDialogForm::FontColorChanged() {
  if (!FFormattingSubscribed)
    return;
  UpdatePreviewConditionalType();
  StyleController()->ChangeConditionalCurrentForeColorValue(
      cmbFontColor->Value().value_or(TdxAlphaColor(0)));
}

void TdxRichEditTableStyleDialogForm::ShadingChanged() {
  if (!FFormattingSubscribed)
    return;
  UpdatePreviewConditionalType();
  StyleController()->ChangeConditionalCurrentBackgroundColorValue(
      cmbTableCellsShading->Value().value_or(TdxAlphaColor(0)));
}

// Changes the border to be applied, not the style: the sample table stays as it is until a border
// menu action runs. The weights are refilled because their samples are drawn in the chosen line
// style.
void TdxRichEditTableStyleDialogForm::BorderLineStyleChanged() {
  if (!FFormattingSubscribed)
    return;
  const QVariant value = cmbTableBorderLineStyle->currentData();
  // No selected row means no item data; toInt on it would give 0 and be taken for a real style.
  if (!value.isValid())
    return;
  FBorderInfo->SetStyle(static_cast<TdxBorderLineStyle>(value.toInt()));
  FBorderShadingDialogHelper->SetBorder(*FBorderInfo);
  FBorderShadingDialogHelper->SetColor(SampleColor(FBorderInfo->Color()));
  PopulateBorderLineWeights();
}

void TdxRichEditTableStyleDialogForm::BorderLineWeightChanged() {
  if (!FFormattingSubscribed)
    return;
  const std::optional<int32_t> width = cmbTableBorderLineWeight->Value();
  // Besides an empty value, an unchanged width is ignored, so the style list is not rebuilt for
  // nothing. A real change needs that rebuild because the style samples are drawn in the current
  // width.
  if (!width || *width == FBorderInfo->Width())
    return;
  FBorderInfo->SetWidth(*width);
  PopulateBorderLineStyles();
}

void TdxRichEditTableStyleDialogForm::BorderLineColorChanged() {
  if (!FFormattingSubscribed)
    return;
  const TdxAlphaColor color = cmbTableBorderLineColor->Value().value_or(TdxAlphaColor(0));
  if (color == FBorderInfo->Color())
    return;
  FBorderInfo->SetColor(color);
  // The style list goes first, since it hands the helper the new colour that the weight list uses.
  PopulateBorderLineStyles();
  PopulateBorderLineWeights();
}

// Making the action the button's default lets the next click on the button repeat it. Vertical and
// paragraph alignment go to the controller in one call, as an entry such as top left sets both.
void TdxRichEditTableStyleDialogForm::ChangeConditionalCurrentAlignment(QAction* AAction,
                                                                        int AVertical,
                                                                        int AParagraph) {
  UpdatePreviewConditionalType();
  btnTableAlignment->setDefaultAction(AAction);
  StyleController()->ChangeConditionalCurrentAlignmentValue(
      static_cast<TdxVerticalAlignment>(AVertical),
      static_cast<TdxRichEditParagraphAlignment>(AParagraph));
}

// Starts from the area's own merged properties, without the defaults that the controls show, so
// the font dialog can tell unset values apart. The result comes back through the callback, after
// which the controls are refreshed to show it.
void TdxRichEditTableStyleDialogForm::FontDialogExecute() {
  UpdatePreviewConditionalType();
  std::unique_ptr<TdxMergedCharacterProperties> properties =
      StyleController()->GetMergedCharacterProperties();
  // The properties are passed as a raw pointer and live until this method returns. The callback
  // fetches the controller when it runs instead of capturing it.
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

// Tab stops belong to the edited style as a whole: GetTabInfo and ApplyTabs take no area, so the
// result is the same whichever area is selected.
void TdxRichEditTableStyleDialogForm::TabsDialogExecute() {
  UpdatePreviewConditionalType();
  const std::unique_ptr<TdxTabFormattingInfo> tabs = StyleController()->GetTabInfo();
  TdxDocumentModel* model = StyleController()->Model();
  PreviewRichEditControl->ShowTabsForm(
      tabs.get(), model ? model->DocumentSettings()->DefaultTabWidth() : 0,
      [this](TdxTabFormattingInfo* AResult, int32_t, IdxCommandUIState*) {
        StyleController()->ApplyTabs(*AResult);
        UpdateFormattingControls();
      },
      nullptr);
}

// Setting the area on the controller does not touch the sample table; this passes it on. The
// change handlers call it before they write, so the sample already stands at the edited area when
// the change arrives. Without a model or a sample table there is nothing to update.
void TdxRichEditTableStyleDialogForm::UpdatePreviewConditionalType() {
  TdxDocumentModel* model = StyleController()->Model();
  if (!model || model->MainPieceTable()->Tables()->Count() == 0)
    return;
  TdxEditStyleHelper::ChangeConditionalType(model->MainPieceTable()->Tables()->First(),
                                            {StyleController()->ConditionalStyleType()});
}

// Switches the dialog to another document style. The new controller reads the source style from
// the parameters, so that must be set before CreateController, and UpdateForm must follow
// InitializeForm, whose lists it selects from.
void TdxRichEditTableStyleDialogForm::CurrentStyleChanged() {
  TdxTableStyle* style = StyleOf(cmbCurrentStyle);
  if (!style || !FParameters)
    return;
  // With the events on, refilling cmbCurrentStyle would call this method again for the first style
  // in the list, and adding the empty entry to cmbParent would remove the new copy's parent.
  UnsubscribeControlsEvents();
  FParameters->SetTableSourceStyle(style);
  // The edits of the previous style are dropped with its controller.
  SetController(CreateController(FParameters));
  InitializeForm();
  UpdateForm();
}

// A new parent can change the values the area inherits, so the font and border controls are read
// again afterwards.
void TdxRichEditTableStyleDialogForm::ParentChanged() {
  UpdatePreviewConditionalType();
  StyleController()->SetParentStyle(StyleOf(cmbParent));
  UpdateFormattingControls();
}

// The controller's area is set first because both the sample table and the formatting controls are
// updated from it.
void TdxRichEditTableStyleDialogForm::ApplyToChanged() {
  const QVariant value = cmbApplyTo->currentData();
  if (value.isValid())
    StyleController()->SetConditionalStyleType(static_cast<TArea>(value.toInt()));
  UpdatePreviewConditionalType();
  UpdateFormattingControls();
}

// Runs one border command on the preview for the current area with the border held in FBorderInfo.
// The command gets a raw pointer to that border, which is sound because the command is a local and
// ends before InitializeForm could replace it.
template <class TCommand>
void TdxRichEditTableStyleDialogForm::ExecuteBorderCommand(QAction* AAction) {
  TdxTableStyleFormController* controller = StyleController();
  // The area needs a conditional style of its own before the command runs, as that is where its
  // borders are kept.
  controller->AddStyle();
  UpdatePreviewConditionalType();
  PreviewRichEditControl->setEnabled(true);
  // Declared before the command, so it runs after the command has been destroyed: the preview
  // stays enabled for the command's whole life and is disabled on leaving, even by an exception.
  ScopeClose disable([this] { PreviewRichEditControl->setEnabled(false); });
  TCommand command(PreviewRichEditControl);
  command.SetTableStyleController(controller);
  command.SetNewBorder(FBorderInfo.get());
  command.Execute();
  btnTableBorders->setDefaultAction(AAction);
}

// Checks the name as typed against the document's table styles. Keeping the style's own name
// passes, so OK works without a rename, while a name used by another style brings a warning and
// returns false before the base class's checks.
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
