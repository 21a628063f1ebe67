/*
 * Runs a three-tab dialog that edits the position, text wrapping and size of a floating or inline
 * object. The constructor builds the widgets, localization gives them texts, InitializeForm fills
 * the lists and connects the handlers, and the Update methods copy the controller's state into the
 * widgets. User edits travel the other way at once: handlers write into the controller, and some
 * then read recalculated values back into other widgets. FSubscribed gates the handlers and
 * Detached clears the way for such refills, so that a value set by code is not taken for user
 * input.
 */
#include "dialogs/objects/FloatingObjectLayoutDialog.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/objects/ObjectDialogForms.h"
#include "engine/base/Exceptions.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

using TController = TdxFloatingObjectLayoutOptionsFormController;
using THAlign = TController::THAlign;
using TVAlign = TController::TVAlign;
using THPos = TController::THPos;
using TVPos = TController::TVPos;
using TWrapType = TController::TWrapType;
using TWrapSide = TController::TWrapSide;

// THAlign::None is left out on purpose of the list: it marks an absolute position, which has its
// own radio button. UpdatePositionPage depends on the failed lookup this causes.
constexpr THAlign HorizontalAlignments[] = {THAlign::Left, THAlign::Center, THAlign::Right};
constexpr THPos HorizontalPositionTypes[] = {
    THPos::Margin,     THPos::Page,        THPos::Column,       THPos::Character,
    THPos::LeftMargin, THPos::RightMargin, THPos::InsideMargin, THPos::OutsideMargin};
constexpr TVAlign VerticalAlignments[] = {TVAlign::Top, TVAlign::Center, TVAlign::Bottom,
                                          TVAlign::Inside, TVAlign::Outside};
// Paragraph is missing here, so an object placed relative to a paragraph finds no match in this
// list and UpdatePositionPage has to pick a substitute.
constexpr TVPos VerticalPositionTypes[] = {
    TVPos::Margin,       TVPos::Page,         TVPos::Line,         TVPos::TopMargin,
    TVPos::BottomMargin, TVPos::InsideMargin, TVPos::OutsideMargin};
// The reference list of an absolute position also offers the paragraph.
constexpr TVPos VerticalReferences[] = {
    TVPos::Margin,       TVPos::Page,         TVPos::Line,          TVPos::TopMargin,
    TVPos::BottomMargin, TVPos::InsideMargin, TVPos::OutsideMargin, TVPos::Paragraph};

// The order must match presetButtons and presetNames in the constructor, because a button's index
// is the only link to its preset. The last two entries share TWrapType::None and differ in the
// flag alone: true is behind the text, false is in front of it.
constexpr TdxTextWrapTypeInfoPreset Presets[] = {
    {TWrapType::Square, false},       {TWrapType::Tight, false}, {TWrapType::Through, false},
    {TWrapType::TopAndBottom, false}, {TWrapType::None, true},   {TWrapType::None, false}};

// Takes the array by reference so that N is deduced and no length has to be passed. Items appear
// in array order, and each stores its enumerator as a number, which the handlers cast back to the
// enum.
template <class TValue, size_t N, class TCaption>
void FillCombo(TdxValueComboBox& ACombo, const TValue (&AValues)[N], TCaption ACaption) {
  for (TValue value : AValues)
    ACombo.AddItemValue(ACaption(value), static_cast<int32_t>(value));
}

// Looks up an optional enumerator by its number. An absent value is passed on as -1 in place of an
// enumerator.
template <class T>
void Select(TdxValueComboBox* ACombo, std::optional<T> AValue) {
  ACombo->SelectItemByValue(AValue ? static_cast<int32_t>(*AValue) : -1);
}

// Returns the plain QWidget pointer, so a caller that needs the concrete type must keep its own
// pointer, as the helper lambdas in the constructor do.
template <class T>
QWidget* Named(T* AWidget, const char* AName) {
  AWidget->setObjectName(QString::fromLatin1(AName));
  return AWidget;
}

// Rounds to the nearest whole number, a half to the even neighbour.
double RoundHalfToEven(double AValue) {
  // floor rounds towards minus infinity, so rest lies in [0, 1) for negative input too. 2.5 gives
  // floor 2 and rest 0.5; 2 is even, so the result is 2. 3.5 gives floor 3, which is odd, so the
  // result is 4. -2.5 gives floor -3, also odd, so the result is -2.
  const double floor = std::floor(AValue);
  const double rest = AValue - floor;
  // fmod keeps the sign of its first argument, so an odd negative floor yields -1. Comparing with
  // 0 rather than 1 covers both signs.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0.0))
    return floor + 1;
  return floor;
}

} // namespace

// Only builds and arranges the widgets. Lists, texts, edit ranges and values come later, so
// nothing here may rely on a controller. The widgets have Qt parents, which delete them; the
// pointer members do not own them.
TdxFloatingObjectLayoutDialogForm::TdxFloatingObjectLayoutDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  auto* layout = new QVBoxLayout(this);
  lcgTabControl = new QTabWidget(this);
  Named(lcgTabControl, "lcgTabControl");
  layout->addWidget(lcgTabControl);
  // Tabs are added with empty text. The order of the three calls fixes the indexes 0, 1 and 2 that
  // ApplyLocalization uses to set the tab texts.
  auto newPage = [this](const char* AName) {
    auto* page = new QWidget(lcgTabControl);
    Named(page, AName);
    lcgTabControl->addTab(page, QString());
    return page;
  };
  auto newEdit = [](QWidget* AParent, const char* AName) {
    auto* edit = new TdxMeasurementUnitEdit(AParent);
    Named(edit, AName);
    return edit;
  };
  auto newCombo = [](QWidget* AParent, const char* AName) {
    auto* combo = new TdxValueComboBox(AParent);
    Named(combo, AName);
    return combo;
  };
  auto newRadio = [](QWidget* AParent, const char* AName) {
    auto* radio = new QRadioButton(AParent);
    Named(radio, AName);
    return radio;
  };

  // ---- Position ----
  lcgTabPagePosition = newPage("lcgTabPagePosition");
  auto* position = new QVBoxLayout(lcgTabPagePosition);
  // Builds one direction of the position page and is called once for horizontal and once for
  // vertical. The reference-to-pointer parameters store the new widgets in the form's members. Row
  // 0 of the grid holds the alignment choice and row 1 the absolute offset, each led by its radio
  // button.
  auto newDirection =
      [&](QLabel*& ACaption, const char* ACaptionName, QWidget*& AGroup, const char* AGroupName,
          QButtonGroup*& AButtons, QRadioButton*& AAlign, const char* AAlignName,
          QRadioButton*& AAbsolute, const char* AAbsoluteName, TdxValueComboBox*& AAlignment,
          const char* AAlignmentName, TdxValueComboBox*& AType, const char* ATypeName,
          QLabel*& ATypeLabel, const char* ATypeLabelName, TdxMeasurementUnitEdit*& AEdit,
          const char* AEditName, TdxValueComboBox*& AReference, const char* AReferenceName,
          QLabel*& AReferenceLabel, const char* AReferenceLabelName) {
        ACaption = NewDialogLabel(lcgTabPagePosition, ACaptionName);
        position->addWidget(ACaption);
        AGroup = new QWidget(lcgTabPagePosition);
        Named(AGroup, AGroupName);
        auto* grid = new QGridLayout(AGroup);
        AAlign = newRadio(AGroup, AAlignName);
        AAbsolute = newRadio(AGroup, AAbsoluteName);
        // The group makes the two radio buttons exclude each other. It belongs to the form, not to
        // the page section.
        AButtons = new QButtonGroup(this);
        AButtons->addButton(AAlign, 0);
        AButtons->addButton(AAbsolute, 1);
        AAlignment = newCombo(AGroup, AAlignmentName);
        AType = newCombo(AGroup, ATypeName);
        // The label is created after its combo box because it takes that box as an argument. The
        // same order holds for the other labels that are tied to an editor.
        ATypeLabel = NewDialogLabel(AGroup, ATypeLabelName, AType);
        AEdit = newEdit(AGroup, AEditName);
        AReference = newCombo(AGroup, AReferenceName);
        AReferenceLabel = NewDialogLabel(AGroup, AReferenceLabelName, AReference);
        grid->addWidget(AAlign, 0, 0);
        grid->addWidget(AAlignment, 0, 1);
        grid->addWidget(ATypeLabel, 0, 2);
        grid->addWidget(AType, 0, 3);
        grid->addWidget(AAbsolute, 1, 0);
        grid->addWidget(AEdit, 1, 1);
        grid->addWidget(AReferenceLabel, 1, 2);
        grid->addWidget(AReference, 1, 3);
        position->addWidget(AGroup);
      };
  newDirection(lblHorizontal, "lblHorizontal", lgHorizontalGroup, "lgHorizontalGroup",
               FHorizontalGroup, rbHorizontalAlignmentItem, "rbHorizontalAlignmentItem",
               rbHorizontalAbsolutePositionItem, "rbHorizontalAbsolutePositionItem",
               cmbHorizontalAlignment, "cmbHorizontalAlignment", cmbHorizontalPositionType,
               "cmbHorizontalPositionType", lblHorizontalPositionType, "lblHorizontalPositionType",
               seHorizontalAbsolutePosition, "seHorizontalAbsolutePosition",
               cmbHorizontalAbsolutePositionRightOf, "cmbHorizontalAbsolutePositionRightOf",
               lciHorizontalAbsolutePosition, "lciHorizontalAbsolutePosition");
  newDirection(lciVertical, "lciVertical", lgVerticalGroup, "lgVerticalGroup", FVerticalGroup,
               rbVerticalAlignmentItem, "rbVerticalAlignmentItem", rbVerticalAbsolutePositionItem,
               "rbVerticalAbsolutePositionItem", cmbVerticalAlignment, "cmbVerticalAlignment",
               cmbVerticalPositionType, "cmbVerticalPositionType", lciVerticalPositionType,
               "lciVerticalPositionType", seVerticalAbsolutePosition, "seVerticalAbsolutePosition",
               cmbVerticalAbsolutePositionBelow, "cmbVerticalAbsolutePositionBelow",
               lciVerticalAbsolutePosition, "lciVerticalAbsolutePosition");
  lciOptions = NewDialogLabel(lcgTabPagePosition, "lciOptions");
  position->addWidget(lciOptions);
  cbLock = new QCheckBox(lcgTabPagePosition);
  Named(cbLock, "cbLock");
  position->addWidget(cbLock);
  position->addStretch(1);

  // ---- Text wrapping ----
  lcgTabPageTextWrapping = newPage("lcgTabPageTextWrapping");
  auto* wrapping = new QVBoxLayout(lcgTabPageTextWrapping);
  lciWrappingStyle = NewDialogLabel(lcgTabPageTextWrapping, "lciWrappingStyle");
  wrapping->addWidget(lciWrappingStyle);
  auto* presets = new QHBoxLayout;
  // Holds the addresses of the members, so the loop below can both create each button and store
  // it. Keep the order equal to presetNames and Presets.
  QToolButton** presetButtons[] = {&btnPresetControlSquare,  &btnPresetControlTight,
                                   &btnPresetControlThought, &btnPresetControlTopAndBottom,
                                   &btnPresetControlBehind,  &btnPresetControlInFrontOf};
  const char* presetNames[] = {"btnPresetControlSquare",  "btnPresetControlTight",
                               "btnPresetControlThought", "btnPresetControlTopAndBottom",
                               "btnPresetControlBehind",  "btnPresetControlInFrontOf"};
  // The bound comes from FPresetControls, so the parallel arrays must have at least as many
  // entries as it has elements.
  for (size_t i = 0; i < FPresetControls.size(); ++i) {
    auto* button = new QToolButton(lcgTabPageTextWrapping);
    Named(button, presetNames[i]);
    // Qt flips a checkable button by itself on a click, so clicking the pressed preset would
    // release it. UpdatePresetControls then sets the checked state again from the controller's
    // wrap type.
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The click handler reads this index back and uses it to find the entry in FPresetControls.
    button->setProperty("tag", static_cast<int>(i));
    *presetButtons[i] = button;
    FPresetControls[i] = {button, Presets[i]};
    presets->addWidget(button);
  }
  wrapping->addLayout(presets);
  lciWrapText = NewDialogLabel(lcgTabPageTextWrapping, "lciWrapText");
  wrapping->addWidget(lciWrapText);
  lgTextWrapSide = new QWidget(lcgTabPageTextWrapping);
  Named(lgTextWrapSide, "lgTextWrapSide");
  auto* sides = new QHBoxLayout(lgTextWrapSide);
  FWrapSideGroup = new QButtonGroup(this);
  QRadioButton** sideButtons[] = {&rgTextWrapSideBothSides, &rbTextWrapSideLeftOnly,
                                  &rbTextWrapSideRightOnly, &rbTextWrapSideLargestOnly};
  // The position in these arrays becomes the button id, and that id is converted directly to and
  // from TWrapSide. Reordering the buttons without the enum would store the wrong side.
  const char* sideNames[] = {"rgTextWrapSideBothSides", "rbTextWrapSideLeftOnly",
                             "rbTextWrapSideRightOnly", "rbTextWrapSideLargestOnly"};
  for (int i = 0; i < 4; ++i) {
    *sideButtons[i] = newRadio(lgTextWrapSide, sideNames[i]);
    FWrapSideGroup->addButton(*sideButtons[i], i);
    sides->addWidget(*sideButtons[i]);
  }
  wrapping->addWidget(lgTextWrapSide);
  lciDistance = NewDialogLabel(lcgTabPageTextWrapping, "lciDistance");
  wrapping->addWidget(lciDistance);
  auto* distances = new QGridLayout;
  // Puts the label at AColumn and its editor one column to the right. Top and bottom therefore
  // fill columns 0 and 1, left and right columns 2 and 3.
  auto addDistance = [&](TdxMeasurementUnitEdit*& AEdit, const char* AEditName, QLabel*& ALabel,
                         const char* ALabelName, int ARow, int AColumn) {
    AEdit = newEdit(lcgTabPageTextWrapping, AEditName);
    ALabel = NewDialogLabel(lcgTabPageTextWrapping, ALabelName, AEdit);
    distances->addWidget(ALabel, ARow, AColumn);
    distances->addWidget(AEdit, ARow, AColumn + 1);
  };
  addDistance(seTop, "seTop", lciTop, "lciTop", 0, 0);
  addDistance(seBottom, "seBottom", lciBottom, "lciBottom", 1, 0);
  addDistance(seLeft, "seLeft", lciLeft, "lciLeft", 0, 2);
  addDistance(seRight, "seRight", lciRight, "lciRight", 1, 2);
  wrapping->addLayout(distances);
  wrapping->addStretch(1);

  // ---- Size ----
  lcgTabPageSize = newPage("lcgTabPageSize");
  auto* size = new QGridLayout(lcgTabPageSize);
  int row = 0;
  // Each call uses two rows: a section heading across both columns, then the label and its editor.
  // Starting at row 0, the heading takes row 0 and the editor row 1, which leaves row at 2 for the
  // next call.
  auto addSizeItem = [&](QLabel*& ASection, const char* ASectionName,
                         TdxMeasurementUnitEdit*& AEdit, const char* AEditName, QLabel*& ALabel,
                         const char* ALabelName) {
    ASection = NewDialogLabel(lcgTabPageSize, ASectionName);
    size->addWidget(ASection, row++, 0, 1, 2);
    AEdit = newEdit(lcgTabPageSize, AEditName);
    ALabel = NewDialogLabel(lcgTabPageSize, ALabelName, AEdit);
    size->addWidget(ALabel, row, 0);
    size->addWidget(AEdit, row++, 1);
  };
  addSizeItem(lciHeight, "lciHeight", seHeightAbs, "seHeightAbs", lciHeightAbsolute,
              "lciHeightAbsolute");
  addSizeItem(lciWidth, "lciWidth", seWidthAbs, "seWidthAbs", lciWidthAbsolute, "lciWidthAbsolute");
  addSizeItem(lciRotate, "lciRotate", seRotation, "seRotation", lciRotation, "lciRotation");
  lciScale = NewDialogLabel(lcgTabPageSize, "lciScale");
  size->addWidget(lciScale, row++, 0, 1, 2);
  cbLockAspectRatio = new QCheckBox(lcgTabPageSize);
  Named(cbLockAspectRatio, "cbLockAspectRatio");
  size->addWidget(cbLockAspectRatio, row++, 0, 1, 2);
  lciOriginalSize = NewDialogLabel(lcgTabPageSize, "lciOriginalSize");
  size->addWidget(lciOriginalSize, row++, 0, 1, 2);
  lblOriginalSizeWidth = NewDialogLabel(lcgTabPageSize, "lblOriginalSizeWidth");
  lblOriginalSizeWidthValue = NewDialogLabel(lcgTabPageSize, "lblOriginalSizeWidthValue");
  // Label and value share a row, so only the second call advances the counter.
  size->addWidget(lblOriginalSizeWidth, row, 0);
  size->addWidget(lblOriginalSizeWidthValue, row++, 1);
  lciOriginalSizeHeight = NewDialogLabel(lcgTabPageSize, "lciOriginalSizeHeight");
  lblOriginalSizeHeightValue = NewDialogLabel(lcgTabPageSize, "lblOriginalSizeHeightValue");
  size->addWidget(lciOriginalSizeHeight, row, 0);
  size->addWidget(lblOriginalSizeHeightValue, row++, 1);
  btnReset = new QPushButton(lcgTabPageSize);
  Named(btnReset, "btnReset");
  size->addWidget(btnReset, row++, 1);
  // By now row is 12, one past the reset button in row 11. Stretching this empty row absorbs the
  // spare height and keeps the items above together.
  size->setRowStretch(row, 1);

  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  AddOkCancelButtons(buttons);
}

TdxFloatingObjectLayoutDialogForm::~TdxFloatingObjectLayoutDialogForm() = default;

// The cast is unchecked. It holds because CreateController makes no other controller type; if that
// changes, this must change with it.
TdxFloatingObjectLayoutOptionsFormController*
TdxFloatingObjectLayoutDialogForm::LayoutController() const {
  return static_cast<TdxFloatingObjectLayoutOptionsFormController*>(Controller());
}

std::unique_ptr<TdxFormController>
TdxFloatingObjectLayoutDialogForm::CreateController(TdxFormControllerParameters* AParameters) {
  // A null pointer and an object of another class both make the dynamic_cast yield null, so both
  // end in the exception.
  auto* parameters =
      dynamic_cast<TdxFloatingInlineObjectLayoutOptionsFormControllerParameters*>(AParameters);
  if (!parameters)
    throw EInvalidCast(u"Invalid class typecast");
  return std::make_unique<TdxFloatingObjectLayoutOptionsFormController>(parameters);
}

// Sets the texts that the constructor left empty. Tab texts go by index, so they depend on the
// order in which the pages were added.
void TdxFloatingObjectLayoutDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxFloatingObjectLayoutFormDialog);
  lcgTabControl->setTabText(
      0, ToQString(GetResString(sdxFloatingObjectLayoutFormDialogTabPagePosition)));
  lcgTabControl->setTabText(
      1, ToQString(GetResString(sdxFloatingObjectLayoutFormDialogTabPageTextWrapping)));
  lcgTabControl->setTabText(2,
                            ToQString(GetResString(sdxFloatingObjectLayoutFormDialogTabPageSize)));
  // Pairs each widget with the address of its string resource. The two labels for the original
  // width and height values are not listed, because UpdateSizePage writes measured values into
  // them.
  const std::pair<QWidget*, const ResourceString*> captions[] = {
      {lblHorizontal, &sdxFloatingObjectLayoutFormDialogHorizontal},
      {lciVertical, &sdxFloatingObjectLayoutFormDialogVertical},
      {lciOptions, &sdxFloatingObjectLayoutFormDialogOptions},
      {rbHorizontalAlignmentItem, &sdxFloatingObjectLayoutFormDialogHorizontalAlignmentItem},
      {rbHorizontalAbsolutePositionItem,
       &sdxFloatingObjectLayoutFormDialogHorizontalAbsolutePositionItem},
      {lblHorizontalPositionType, &sdxFloatingObjectLayoutFormDialogHorizontalPositionType},
      {lciHorizontalAbsolutePosition, &sdxFloatingObjectLayoutFormDialogHorizontalAbsolutePosition},
      {rbVerticalAlignmentItem, &sdxFloatingObjectLayoutFormDialogVerticalAlignmentItem},
      {rbVerticalAbsolutePositionItem,
       &sdxFloatingObjectLayoutFormDialogVerticalAbsolutePositionItem},
      {lciVerticalPositionType, &sdxFloatingObjectLayoutFormDialogVerticalPositionType},
      {lciVerticalAbsolutePosition, &sdxFloatingObjectLayoutFormDialogVerticalAbsolutePosition},
      {cbLock, &sdxFloatingObjectLayoutFormDialogLock},
      {lciWrappingStyle, &sdxFloatingObjectLayoutFormDialogWrappingStyle},
      {btnPresetControlSquare, &sdxFloatingObjectLayoutFormDialogPresetControlSquare},
      {btnPresetControlTight, &sdxFloatingObjectLayoutFormDialogPresetControlTight},
      {btnPresetControlThought, &sdxFloatingObjectLayoutFormDialogPresetControlThought},
      {btnPresetControlTopAndBottom, &sdxFloatingObjectLayoutFormDialogPresetControlTopAndBottom},
      {btnPresetControlBehind, &sdxFloatingObjectLayoutFormDialogPresetControlBehind},
      {btnPresetControlInFrontOf, &sdxFloatingObjectLayoutFormDialogPresetControlInFrontOf},
      {lciWrapText, &sdxFloatingObjectLayoutFormDialogWrapText},
      {rgTextWrapSideBothSides, &sdxFloatingObjectLayoutFormDialogTextWrapSideBothSides},
      {rbTextWrapSideLeftOnly, &sdxFloatingObjectLayoutFormDialogTextWrapSideLeftOnly},
      {rbTextWrapSideRightOnly, &sdxFloatingObjectLayoutFormDialogTextWrapSideRightOnly},
      {rbTextWrapSideLargestOnly, &sdxFloatingObjectLayoutFormDialogTextWrapSideLargestOnly},
      {lciDistance, &sdxFloatingObjectLayoutFormDialogDistance},
      {lciTop, &sdxFloatingObjectLayoutFormDialogTop},
      {lciBottom, &sdxFloatingObjectLayoutFormDialogBottom},
      {lciLeft, &sdxFloatingObjectLayoutFormDialogLeft},
      {lciRight, &sdxFloatingObjectLayoutFormDialogRight},
      {lciHeight, &sdxFloatingObjectLayoutFormDialogHeight},
      {lciHeightAbsolute, &sdxFloatingObjectLayoutFormDialogHeightAbsolute},
      {lciWidth, &sdxFloatingObjectLayoutFormDialogWidth},
      {lciWidthAbsolute, &sdxFloatingObjectLayoutFormDialogWidthAbsolute},
      {lciRotate, &sdxFloatingObjectLayoutFormDialogRotate},
      {lciRotation, &sdxFloatingObjectLayoutFormDialogRotation},
      {lciScale, &sdxFloatingObjectLayoutFormDialogScale},
      {cbLockAspectRatio, &sdxFloatingObjectLayoutFormDialogLockAspectRatio},
      {lciOriginalSize, &sdxFloatingObjectLayoutFormDialogOriginalSize},
      {lblOriginalSizeWidth, &sdxFloatingObjectLayoutFormDialogOriginalSizeWidth},
      {lciOriginalSizeHeight, &sdxFloatingObjectLayoutFormDialogOriginalSizeHeight},
      {btnReset, &sdxFloatingObjectLayoutFormDialogButtonReset},
  };
  for (const auto& [widget, id] : captions)
    SetCaption(widget, *id);
}

// Needs an existing controller, since ConnectHandlers takes its address. The lists are filled
// before the handlers are connected, so the index changes made while filling reach none of them.
void TdxFloatingObjectLayoutDialogForm::InitializeForm() {
  cmbHorizontalAlignment->Populate([](TdxValueComboBox& ACombo) {
    FillCombo(ACombo, HorizontalAlignments, &TController::GetHorizontalPositionAlignmentTable);
  });
  for (TdxValueComboBox* combo : {cmbHorizontalPositionType, cmbHorizontalAbsolutePositionRightOf})
    combo->Populate([](TdxValueComboBox& ACombo) {
      FillCombo(ACombo, HorizontalPositionTypes, &TController::GetHorizontalPositionTypeTable);
    });
  FillCombo(*cmbVerticalAlignment, VerticalAlignments,
            &TController::GetVerticalPositionAlignmentTable);
  FillCombo(*cmbVerticalPositionType, VerticalPositionTypes,
            &TController::GetVerticalPositionTypeTable);
  // Unlike the list beside the alignment, this one includes the paragraph, because an absolute
  // offset may be measured from it.
  FillCombo(*cmbVerticalAbsolutePositionBelow, VerticalReferences,
            &TController::GetVerticalPositionTypeTable);
  // Rotation is entered in degrees, not in a document length unit, so it gets a custom type and a
  // helper of its own here. The length editors receive theirs from AddLengthEdit when their page
  // is loaded.
  AddMeasurementUnitEdit(
      seRotation, TdxMeasurementType::mtCustom,
      std::make_unique<TdxMeasurementUnitEditHelper>(u"\u00B0", 1.0, 1, -3600.0, 3600.0));
  lcgTabControl->setCurrentWidget(lcgTabPageTextWrapping);
  ConnectHandlers();
}

// Runs a handler with the form's events switched off and switches them on again when the scope
// ends, also after an early return. If the events are already off, AHandler does not run at all,
// so a Detached call nested inside another one has no effect.
template <class F>
void TdxFloatingObjectLayoutDialogForm::Detached(F AHandler) {
  if (!FSubscribed)
    return;
  UnsubscribeControlsEvents();
  ScopeClose resubscribe([this] { SubscribeControlsEvents(); });
  AHandler();
}

void TdxFloatingObjectLayoutDialogForm::ConnectHandlers() {
  // Every handler does nothing while the form's handlers are detached.
  auto on = [this](auto AHandler) {
    // The check happens when the event fires, not when it is connected, so one connection serves
    // for the whole life of the form.
    return [this, AHandler] {
      if (FSubscribed)
        AHandler();
    };
  };
  // The lambdas below copy this pointer, so they keep acting on the controller that exists now. If
  // the form ever got a new controller, the handlers would have to be connected again.
  TController* controller = LayoutController();
  // The preset and reset buttons go without the wrapper because their handlers run through
  // Detached, which makes the same check.
  for (const TPresetControl& entry : FPresetControls)
    connect(entry.Button, &QToolButton::clicked, this, [this, button = entry.Button] {
      btnPresetControlClick(button->property("tag").toInt());
    });
  connect(btnReset, &QPushButton::clicked, this, [this] { btnResetClick(); });
  // Qt emits clicked only for user action, but toggled also when code calls setChecked. The cbLock
  // connection that follows listens to toggled, so loading the page depends on the FSubscribed
  // check to avoid writing the value back.
  connect(cbLockAspectRatio, &QCheckBox::clicked, this, on([this] { cbLockAspectRatioClick(); }));
  connect(cbLock, &QCheckBox::toggled, this,
          on([this, controller] { controller->SetLocked(cbLock->isChecked()); }));
  connect(rbHorizontalAlignmentItem, &QRadioButton::clicked, this,
          on([this] { HorizontalRadioClick(false); }));
  connect(rbHorizontalAbsolutePositionItem, &QRadioButton::clicked, this,
          on([this] { HorizontalRadioClick(true); }));
  connect(rbVerticalAlignmentItem, &QRadioButton::clicked, this,
          on([this] { VerticalRadioClick(false); }));
  connect(rbVerticalAbsolutePositionItem, &QRadioButton::clicked, this,
          on([this] { VerticalRadioClick(true); }));
  // The id is the button's index from the constructor, which doubles as the numeric TWrapSide
  // value.
  connect(FWrapSideGroup, &QButtonGroup::idClicked, this, [this, controller](int AId) {
    if (FSubscribed)
      controller->SetTextWrapSide(static_cast<TWrapSide>(AId));
  });
  auto onCombo = [this](TdxValueComboBox* ACombo, auto AHandler) {
    // currentIndexChanged also fires when code selects an item or clears the selection, so the
    // check is needed here. With nothing selected, ComboValue returns no value and the handlers
    // leave the controller as it is.
    connect(ACombo, &QComboBox::currentIndexChanged, this, [this, AHandler] {
      if (FSubscribed)
        AHandler();
    });
  };
  onCombo(cmbHorizontalAlignment, [this, controller] {
    if (std::optional<int32_t> value = ComboValue(cmbHorizontalAlignment))
      controller->SetHorizontalPositionAlignment(static_cast<THAlign>(*value));
  });
  onCombo(cmbHorizontalPositionType, [this, controller] {
    if (std::optional<int32_t> value = ComboValue(cmbHorizontalPositionType))
      controller->SetHorizontalPositionType(static_cast<THPos>(*value));
  });
  onCombo(cmbVerticalAlignment, [this, controller] {
    if (std::optional<int32_t> value = ComboValue(cmbVerticalAlignment))
      controller->SetVerticalPositionAlignment(static_cast<TVAlign>(*value));
  });
  onCombo(cmbVerticalPositionType, [this, controller] {
    if (std::optional<int32_t> value = ComboValue(cmbVerticalPositionType))
      controller->SetVerticalPositionType(static_cast<TVPos>(*value));
  });
  onCombo(cmbHorizontalAbsolutePositionRightOf,
          [this] { cmbHorizontalAbsolutePositionRightOfPropertiesChange(); });
  onCombo(cmbVerticalAbsolutePositionBelow,
          [this] { cmbVerticalAbsolutePositionBelowPropertiesChange(); });
  // OnChange is a single member that is assigned, not a Qt signal, so a second assignment would
  // replace this handler instead of adding to it.
  seHorizontalAbsolutePosition->OnChange =
      on([this] { seHorizontalAbsolutePositionPropertiesChange(); });
  seVerticalAbsolutePosition->OnChange =
      on([this] { seVerticalAbsolutePositionPropertiesChange(); });
  // Pairs each editor with the setter it feeds, so that one loop can connect all four distances.
  const std::pair<TdxMeasurementUnitEdit*, void (TController::*)(std::optional<int32_t>)>
      distances[] = {{seTop, &TController::SetTopDistance},
                     {seBottom, &TController::SetBottomDistance},
                     {seLeft, &TController::SetLeftDistance},
                     {seRight, &TController::SetRightDistance}};
  // The init-captures copy the editor and setter pointers out of the loop's binding, which is gone
  // by the time the event fires.
  for (const auto& [edit, set] : distances)
    edit->OnChange = on([this, controller, edit = edit, set = set] {
      // Input that gives no value is ignored, so the controller keeps the last usable distance.
      if (std::optional<int32_t> value = GetEditValue(edit, false))
        (controller->*set)(*value);
    });
  seHeightAbs->OnChange = on([this] { seHeightAbsoluteValueChanged(); });
  seWidthAbs->OnChange = on([this] { seWidthAbsoluteValueChanged(); });
  seRotation->OnChange = on([this] { seRotationPropertiesChange(); });
}

// Turns the lookup's success flag into an optional, so that callers need not know about the -1
// placeholder.
std::optional<int32_t>
TdxFloatingObjectLayoutDialogForm::ComboValue(TdxValueComboBox* ACombo) const {
  int32_t value = -1;
  if (!ACombo->TryGetItemValue(value))
    return std::nullopt;
  return value;
}

// Gives a length editor its unit and its range. The limits are held in model units and converted
// to the unit shown to the user. AAllowNegative picks the lower limit: offsets may be negative,
// distances and sizes may not. Callers do this before they set the value.
void TdxFloatingObjectLayoutDialogForm::AddLengthEdit(TdxMeasurementUnitEdit* AEdit,
                                                      bool AAllowNegative) {
  const TdxFloatingObjectRichTextIndentEditProperties& range =
      LayoutController()->FloatingObjectRichTextIndentEditProperties();
  AddMeasurementUnitEdit(
      AEdit, DocumentUnitToMeasurementType(UnitType()),
      CreateMeasurementHelper(0.1, 2, ModelUnitsToUIUnit(range.GetMinValue(AAllowNegative)),
                              ModelUnitsToUIUnit(range.FMaxValue)));
}

// ---- Loading --------------------------------------------------------------------------------

void TdxFloatingObjectLayoutDialogForm::UpdateFormCore() {
  // The pages load independently, so an object in line with the text still gets its wrapping and
  // size pages filled although its position page is skipped.
  UpdatePositionPage();
  UpdateTextWrappingPage();
  UpdateSizePage();
  TdxDocumentModel* model = LayoutController()->DocumentModel();
  // Without floating objects only the size page stays, and without its rotation row. This branch
  // only hides; nothing in the form shows these parts again later.
  if (!model->DocumentCapabilities()->FloatingObjectsAllowed()) {
    // The index is looked up from the page itself. Hiding a tab does not remove it, so the indexes
    // of the other tabs stay the same.
    lcgTabControl->setTabVisible(lcgTabControl->indexOf(lcgTabPagePosition), false);
    lcgTabControl->setTabVisible(lcgTabControl->indexOf(lcgTabPageTextWrapping), false);
    // The casts give the braced list a single element type, which the range loop needs because the
    // pointers have different classes.
    for (QWidget* widget : {static_cast<QWidget*>(lciRotate), static_cast<QWidget*>(lciRotation),
                            static_cast<QWidget*>(seRotation)})
      widget->setVisible(false);
  }
}

// An inline object has no position of its own, so the page is disabled and its fields are left
// unfilled, without ranges or values. When a preset or a rotation makes the object float, this
// method runs again and fills them.
void TdxFloatingObjectLayoutDialogForm::UpdatePositionPage() {
  TController* controller = LayoutController();
  if (controller->TextWrapType() == TWrapType::Inline) {
    lcgTabPagePosition->setEnabled(false);
    return;
  }
  lcgTabPagePosition->setEnabled(true);
  // Horizontal
  const std::optional<THAlign> horizontal = controller->HorizontalPositionAlignment();
  // An absent alignment is shown as Left.
  cmbHorizontalAlignment->SelectItemByValue(
      static_cast<int32_t>(horizontal.value_or(THAlign::Left)));
  // An absolute position has the alignment None, which the list does not contain, so the lookup
  // leaves no item selected. Left is then chosen so that HorizontalRadioClick finds a value to
  // store when the user switches to alignment.
  if (cmbHorizontalAlignment->currentIndex() < 0)
    cmbHorizontalAlignment->SelectItemByValue(static_cast<int32_t>(THAlign::Left));
  Select(cmbHorizontalPositionType, controller->HorizontalPositionType());
  // Both combo boxes show the same controller value, because there is one position type whichever
  // row is active. The radio button decides which of the two boxes can be edited.
  Select(cmbHorizontalAbsolutePositionRightOf, controller->HorizontalPositionType());
  // An absent alignment disables the whole group and leaves both radio buttons as they were.
  lgHorizontalGroup->setEnabled(horizontal.has_value());
  if (horizontal)
    (*horizontal != THAlign::None ? rbHorizontalAlignmentItem : rbHorizontalAbsolutePositionItem)
        ->setChecked(true);
  AddLengthEdit(seHorizontalAbsolutePosition, true);
  SetEditValue(seHorizontalAbsolutePosition, controller->OffsetX().value_or(0));
  // Must follow the radio button selection, because it takes its state from there.
  UpdateHorizontalEnabling();
  // Vertical
  const std::optional<TVAlign> vertical = controller->VerticalPositionAlignment();
  cmbVerticalAlignment->SelectItemByValue(static_cast<int32_t>(vertical.value_or(TVAlign::Top)));
  if (cmbVerticalAlignment->currentIndex() < 0)
    cmbVerticalAlignment->SelectItemByValue(static_cast<int32_t>(TVAlign::Top));
  // A paragraph reference is not in this list: it shows as Page.
  cmbVerticalPositionType->SelectItemByValue(
      static_cast<int32_t>(controller->VerticalPositionType().value_or(TVPos::Page)));
  // value_or handles only an absent type. This check handles a type that is present but not in the
  // list.
  if (cmbVerticalPositionType->currentIndex() < 0)
    cmbVerticalPositionType->SelectItemByValue(static_cast<int32_t>(TVPos::Page));
  // Here the paragraph can be selected as it is. In the radio choice that follows, only
  // TVAlign::None means an absolute position; an absent alignment counts as aligned.
  Select(cmbVerticalAbsolutePositionBelow, controller->VerticalPositionType());
  (!vertical || *vertical != TVAlign::None ? rbVerticalAlignmentItem
                                           : rbVerticalAbsolutePositionItem)
      ->setChecked(true);
  AddLengthEdit(seVerticalAbsolutePosition, true);
  SetEditValue(seVerticalAbsolutePosition, controller->OffsetY().value_or(0));
  UpdateVerticalEnabling();
  cbLock->setChecked(controller->Locked().value_or(false));
}

// The two rows are always in opposite states: the alignment row is on when its radio button is
// checked, the offset row otherwise. Code that changes the radio buttons has to call this
// afterwards.
void TdxFloatingObjectLayoutDialogForm::UpdateHorizontalEnabling() {
  const bool aligned = rbHorizontalAlignmentItem->isChecked();
  cmbHorizontalAlignment->setEnabled(aligned);
  cmbHorizontalPositionType->setEnabled(aligned);
  lblHorizontalPositionType->setEnabled(aligned);
  seHorizontalAbsolutePosition->setEnabled(!aligned);
  cmbHorizontalAbsolutePositionRightOf->setEnabled(!aligned);
  lciHorizontalAbsolutePosition->setEnabled(!aligned);
}

// Follows the same rule as UpdateHorizontalEnabling, for the vertical row pair.
void TdxFloatingObjectLayoutDialogForm::UpdateVerticalEnabling() {
  const bool aligned = rbVerticalAlignmentItem->isChecked();
  cmbVerticalAlignment->setEnabled(aligned);
  cmbVerticalPositionType->setEnabled(aligned);
  lciVerticalPositionType->setEnabled(aligned);
  seVerticalAbsolutePosition->setEnabled(!aligned);
  cmbVerticalAbsolutePositionBelow->setEnabled(!aligned);
  lciVerticalAbsolutePosition->setEnabled(!aligned);
}

// Enables everything first, because UpdatePresetControls returns early for an inline object and
// would otherwise leave the widgets as an earlier wrap type had set them. For the other wrap types
// it then disables what does not apply.
void TdxFloatingObjectLayoutDialogForm::UpdateTextWrappingPage() {
  TController* controller = LayoutController();
  for (QWidget* widget : {static_cast<QWidget*>(lgTextWrapSide), static_cast<QWidget*>(seTop),
                          static_cast<QWidget*>(seBottom), static_cast<QWidget*>(seLeft),
                          static_cast<QWidget*>(seRight), static_cast<QWidget*>(lciTop),
                          static_cast<QWidget*>(lciBottom), static_cast<QWidget*>(lciLeft),
                          static_cast<QWidget*>(lciRight)})
    widget->setEnabled(true);
  UpdatePresetControls();
  // An absent side changes no button, and a side without a button of that id gives a null pointer,
  // which is skipped.
  if (std::optional<TWrapSide> side = controller->TextWrapSide())
    if (QAbstractButton* button = FWrapSideGroup->button(static_cast<int>(*side)))
      button->setChecked(true);
  for (TdxMeasurementUnitEdit* edit : {seTop, seBottom, seLeft, seRight})
    AddLengthEdit(edit, false);
  SetEditValue(seTop, controller->TopDistance().value_or(0));
  SetEditValue(seBottom, controller->BottomDistance().value_or(0));
  SetEditValue(seLeft, controller->LeftDistance().value_or(0));
  SetEditValue(seRight, controller->RightDistance().value_or(0));
}

// Shows the controller's wrap type on the preset buttons and enables the settings that have a
// meaning for it. It can be called alone after a preset change, since it touches no editor values.
void TdxFloatingObjectLayoutDialogForm::UpdatePresetControls() {
  TController* controller = LayoutController();
  const TWrapType wrapType = controller->TextWrapType();
  for (const TPresetControl& entry : FPresetControls) {
    // No preset has the type Inline, so for an inline object every button is released.
    bool down = entry.Preset.TextWrapType == wrapType;
    // Two presets have the type None, so the flag decides. With type None and no flag set,
    // value_or gives false: the entry {None, true} stays released and {None, false} is pressed.
    if (down && wrapType == TWrapType::None)
      down = controller->IsBehindDocument().value_or(false) == entry.Preset.IsBehindDocument;
    entry.Button->setChecked(down);
    // Only the pressed preset accepts the keyboard focus; the others are left out of the tab
    // order.
    entry.Button->setFocusPolicy(down ? Qt::StrongFocus : Qt::NoFocus);
  }
  bool sides = true;
  bool topBottom = true;
  // sides covers the wrap side and the left and right distances, topBottom the top and bottom
  // distances. Square keeps both on.
  switch (wrapType) {
  // Text does not flow around the object at all, so no distance applies.
  case TWrapType::None:
    sides = topBottom = false;
    break;
  // Text stands only above and below the object, so there is no side to choose and no left or
  // right distance.
  case TWrapType::TopAndBottom:
    sides = false;
    break;
  case TWrapType::Tight:
  case TWrapType::Through:
    topBottom = false;
    break;
  case TWrapType::Square:
    break;
  // Returns before the loops and so leaves the enabled states as the caller set them.
  case TWrapType::Inline:
    return;
  }
  for (QWidget* widget : {static_cast<QWidget*>(lgTextWrapSide), static_cast<QWidget*>(seLeft),
                          static_cast<QWidget*>(seRight), static_cast<QWidget*>(lciLeft),
                          static_cast<QWidget*>(lciRight)})
    widget->setEnabled(sides);
  for (QWidget* widget : {static_cast<QWidget*>(seTop), static_cast<QWidget*>(seBottom),
                          static_cast<QWidget*>(lciTop), static_cast<QWidget*>(lciBottom)})
    widget->setEnabled(topBottom);
}

// Does not depend on the wrap type, so it serves inline and floating objects alike.
void TdxFloatingObjectLayoutDialogForm::UpdateSizePage() {
  TController* controller = LayoutController();
  cbLockAspectRatio->setChecked(controller->LockAspectRatio());
  AddLengthEdit(seHeightAbs, false);
  AddLengthEdit(seWidthAbs, false);
  SetEditValue(seHeightAbs, controller->ActualHeight());
  SetEditValue(seWidthAbs, controller->ActualWidth());
  // The controller supplies these two as finished text. They are for display only and are never
  // read back.
  lblOriginalSizeHeightValue->setText(ToQString(controller->OriginalHeightAsString()));
  lblOriginalSizeWidthValue->setText(ToQString(controller->OriginalWidthAsString()));
  // Rotation is stored in model units, so it is converted to degrees and formatted by the editor's
  // own helper. An absent rotation is shown as 0.
  const float degrees = controller->DocumentModel()->UnitConverter()->ModelUnitsToDegreeF(
      controller->Rotation().value_or(0));
  seRotation->SetText(GetMeasurementUnitEditHelper(seRotation)->GetTextFromValue(degrees));
}

// ---- Handlers -------------------------------------------------------------------------------

void TdxFloatingObjectLayoutDialogForm::btnPresetControlClick(int AIndex) {
  // Detached keeps the refills below from being written back to the controller as if the user had
  // typed them.
  Detached([&] {
    TController* controller = LayoutController();
    // Has to be read before ApplyPreset, which changes the wrap type.
    const bool wasInline = controller->TextWrapType() == TWrapType::Inline;
    controller->ApplyPreset(FPresetControls[static_cast<size_t>(AIndex)].Preset);
    // While the object was inline the position page was disabled and unfilled, so leaving that
    // state needs a full reload. Between two floating presets it is enough to refresh the buttons
    // and the enabled states.
    if (wasInline)
      UpdateFormCore();
    else
      UpdatePresetControls();
  });
}

// After a switch the row that becomes active is written to the controller as a whole. Otherwise
// the controller would keep values of the other mode while the dialog shows something else.
void TdxFloatingObjectLayoutDialogForm::HorizontalRadioClick(bool AAbsolute) {
  TController* controller = LayoutController();
  controller->SetIsHorizontalAbsolutePosition(AAbsolute);
  UpdateHorizontalEnabling();
  // Combo boxes without a selection are skipped, so the controller keeps what it had for them.
  if (!AAbsolute) {
    if (std::optional<int32_t> value = ComboValue(cmbHorizontalAlignment))
      controller->SetHorizontalPositionAlignment(static_cast<THAlign>(*value));
    if (std::optional<int32_t> value = ComboValue(cmbHorizontalPositionType))
      controller->SetHorizontalPositionType(static_cast<THPos>(*value));
    return;
  }
  // The offset in the box is stored first. The second call may then replace it with an offset
  // worked out for the selected reference; with Character it becomes 0.
  seHorizontalAbsolutePositionPropertiesChange();
  cmbHorizontalAbsolutePositionRightOfPropertiesChange();
}

// Works as HorizontalRadioClick does, on the vertical widgets.
void TdxFloatingObjectLayoutDialogForm::VerticalRadioClick(bool AAbsolute) {
  TController* controller = LayoutController();
  controller->SetIsVerticalAbsolutePosition(AAbsolute);
  UpdateVerticalEnabling();
  if (!AAbsolute) {
    if (std::optional<int32_t> value = ComboValue(cmbVerticalAlignment))
      controller->SetVerticalPositionAlignment(static_cast<TVAlign>(*value));
    if (std::optional<int32_t> value = ComboValue(cmbVerticalPositionType))
      controller->SetVerticalPositionType(static_cast<TVPos>(*value));
    return;
  }
  // Same order as in the horizontal case: first the offset, then the reference, which may replace
  // it.
  seVerticalAbsolutePositionPropertiesChange();
  cmbVerticalAbsolutePositionBelowPropertiesChange();
}

// The alignment None is what marks the position as absolute, so it is set even if the box holds no
// usable value. In that case the previous offset stays.
void TdxFloatingObjectLayoutDialogForm::seHorizontalAbsolutePositionPropertiesChange() {
  TController* controller = LayoutController();
  controller->SetHorizontalPositionAlignment(THAlign::None);
  if (std::optional<int32_t> value = GetEditValue(seHorizontalAbsolutePosition, false))
    controller->SetOffsetX(*value);
}

// Vertical counterpart: None makes the position absolute, and the offset is stored only if the box
// gives a value.
void TdxFloatingObjectLayoutDialogForm::seVerticalAbsolutePositionPropertiesChange() {
  TController* controller = LayoutController();
  controller->SetVerticalPositionAlignment(TVAlign::None);
  if (std::optional<int32_t> value = GetEditValue(seVerticalAbsolutePosition, false))
    controller->SetOffsetY(*value);
}

// Changing the reference recalculates the offset from the object's position on the page, so the
// number is restated for the new reference instead of being carried over. The box is updated as
// well as the controller.
void TdxFloatingObjectLayoutDialogForm::cmbHorizontalAbsolutePositionRightOfPropertiesChange() {
  TController* controller = LayoutController();
  const std::optional<int32_t> selected = ComboValue(cmbHorizontalAbsolutePositionRightOf);
  if (!selected)
    return;
  const auto reference = static_cast<THPos>(*selected);
  std::optional<int32_t> offset = 0;
  // The controller still holds the old type here, so the test covers both the old and the new
  // reference. Going from Character to Page fails the second half, the offset stays 0, and 0 goes
  // into the box and the controller.
  if (reference != THPos::Character && controller->HorizontalPositionType() != THPos::Character) {
    offset.reset();
    if (std::optional<int32_t> pagePosition = controller->HorizontalPagePosition())
      offset = controller->HorizontalOffsetFrom(reference, *pagePosition);
  }
  // Comes after the calculation above, which has to compare against the previous type.
  controller->SetHorizontalPositionType(reference);
  // Without a page position the box shows -1 model unit and the offset
  // stays.
  SetEditValue(seHorizontalAbsolutePosition, offset.value_or(-1));
  // Stores the offset by reading it back from the box, so the controller gets the value the box
  // holds.
  if (offset)
    seHorizontalAbsolutePositionPropertiesChange();
}

// Vertical counterpart of the method above, with Line in the role that Character has there.
// Paragraph gets no special treatment and goes through VerticalOffsetFrom like the page
// references.
void TdxFloatingObjectLayoutDialogForm::cmbVerticalAbsolutePositionBelowPropertiesChange() {
  TController* controller = LayoutController();
  const std::optional<int32_t> selected = ComboValue(cmbVerticalAbsolutePositionBelow);
  if (!selected)
    return;
  const auto reference = static_cast<TVPos>(*selected);
  std::optional<int32_t> offset = 0;
  if (reference != TVPos::Line && controller->VerticalPositionType() != TVPos::Line) {
    offset.reset();
    if (std::optional<int32_t> pagePosition = controller->VerticalPagePosition())
      offset = controller->VerticalOffsetFrom(reference, *pagePosition);
  }
  // As in the horizontal case, the type may change only after the old one has been compared.
  controller->SetVerticalPositionType(reference);
  SetEditValue(seVerticalAbsolutePosition, offset.value_or(-1));
  if (offset)
    seVerticalAbsolutePositionPropertiesChange();
}

// Passes the height and the lock state to the controller, then shows the resulting width. The
// events are off meanwhile, since setting the width would otherwise start the width handler, which
// sets the height in turn. A height without a usable value is passed as 0.
void TdxFloatingObjectLayoutDialogForm::seHeightAbsoluteValueChanged() {
  Detached([this] {
    TController* controller = LayoutController();
    controller->RecalculateSizeDependingOnHeight(cbLockAspectRatio->isChecked(),
                                                 GetEditValue(seHeightAbs, false).value_or(0));
    SetEditValue(seWidthAbs, controller->ActualWidth());
  });
}

// Mirrors the height handler: the width leads and the height is shown again.
void TdxFloatingObjectLayoutDialogForm::seWidthAbsoluteValueChanged() {
  Detached([this] {
    TController* controller = LayoutController();
    controller->RecalculateSizeDependingOnWidth(cbLockAspectRatio->isChecked(),
                                                GetEditValue(seWidthAbs, false).value_or(0));
    SetEditValue(seHeightAbs, controller->ActualHeight());
  });
}

// The height handler runs first, so with the ratio locked the width follows the height, and the
// second call then starts from that width. Do not wrap this method in Detached: both calls detach
// by themselves and would then do nothing.
void TdxFloatingObjectLayoutDialogForm::cbLockAspectRatioClick() {
  LayoutController()->SetLockAspectRatio(cbLockAspectRatio->isChecked());
  seHeightAbsoluteValueChanged();
  seWidthAbsoluteValueChanged();
}

void TdxFloatingObjectLayoutDialogForm::seRotationPropertiesChange() {
  Detached([this] {
    TdxMeasurementUnitEditHelper* helper = GetMeasurementUnitEditHelper(seRotation);
    std::optional<double> value = helper->GetValueFromText(seRotation->Text(), false);
    // Leaves the stored rotation alone while the text cannot be read. The events are switched on
    // again all the same.
    if (!value)
      return;
    TController* controller = LayoutController();
    // The controller gets whole degrees: 12.5 is stored as 12 and 13.5 as 14. The box is not
    // rewritten, so it keeps the text as typed.
    controller->SetRotation(controller->DocumentModel()->UnitConverter()->DegreeToModelUnits(
        static_cast<float>(RoundHalfToEven(*value))));
    // A rotated picture cannot stay in line with the text: it goes in
    // front of it.
    if (*controller->Rotation() != 0 && controller->TextWrapType() == TWrapType::Inline) {
      // This is the same state as the last preset, type None and not behind the text. Typing 0
      // afterwards does not put the object back in line.
      controller->SetTextWrapType(TWrapType::None);
      controller->SetIsBehindDocument(false);
      // Reloads the two pages that depend on the wrap type. UpdateFormCore would also reload the
      // size page and overwrite the rotation text the user is typing.
      UpdatePositionPage();
      UpdateTextWrappingPage();
    }
  });
}

// Resets the controller first and then reads all three values back, so the boxes show what it
// really holds. The events are off, so refilling one size box does not recalculate the other. The
// wrap type is not changed.
void TdxFloatingObjectLayoutDialogForm::btnResetClick() {
  Detached([this] {
    TController* controller = LayoutController();
    controller->ResetActualHeight();
    controller->ResetActualWidth();
    controller->ResetRotation();
    SetEditValue(seHeightAbs, controller->ActualHeight());
    SetEditValue(seWidthAbs, controller->ActualWidth());
    const float degrees = controller->DocumentModel()->UnitConverter()->ModelUnitsToDegreeF(
        controller->Rotation().value_or(0));
    seRotation->SetText(GetMeasurementUnitEditHelper(seRotation)->GetTextFromValue(degrees));
  });
}

// ---- OK ---------------------------------------------------------------------------------------

bool TdxFloatingObjectLayoutDialogForm::ValidateForm() {
  // Disabled editors do not apply to the current mode and are skipped; Qt also reports an editor
  // as disabled when its page is. The helper test skips editors that never got a range, such as
  // the position boxes of an object that stayed inline. The first editor that fails ends the
  // check.
  for (TdxMeasurementUnitEdit* edit :
       {seHorizontalAbsolutePosition, seVerticalAbsolutePosition, seTop, seBottom, seLeft, seRight,
        seHeightAbs, seWidthAbs, seRotation})
    if (edit->isEnabled() && GetMeasurementUnitEditHelper(edit) && !edit->ValidateEdit())
      return false;
  return true;
}

// Ties the dialog's identifier to a factory that makes a new form for each request. The lambda
// captures nothing, so it does not depend on the lifetime of any object.
void RegisterObjectDialogForms() {
  RegisterDialogForm(TdxRichEditDialog::FloatingInlineObjectLayoutOptions, [](QWidget* AOwner) {
    return std::make_unique<TdxFloatingObjectLayoutDialogForm>(AOwner);
  });
}

// Must name the same identifier as the registration, or the factory would stay registered.
void UnregisterObjectDialogForms() {
  UnregisterDialogForm(TdxRichEditDialog::FloatingInlineObjectLayoutOptions);
}

} // namespace zendrel
