/*
 * Fills and reads the font dialog's style list, effect boxes and size list, and joins them with
 * the form's own controls behind one object that reports changes. TdxRichEditFontHelper works on
 * the form through its interface. Its setters run in a batch that also covers the style and
 * effects helpers, so listeners hear of a change after the controls show it. In the other
 * direction, a click first updates the helper's stored value and then the controls that depend on
 * it. Optional values run through all of this: no value means that the property is not known or
 * not shared, and it differs from false, None or Normal.
 */
#include "dialogs/text/FontsHelper.h"

#include <QtGui/QFontDatabase>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

#include <cmath>
#include <limits>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/text/StylePropertyAccessors.h"
#include "engine/model/PredefinedFontSizeCollection.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Holds the one replaceable source of font faces for the whole process. It is created empty on
// first use, which makes InstalledFontFaces fall back to the font database.
TdxFontFacesSource& FontFacesSourceSlot() {
  static TdxFontFacesSource source;
  return source;
}

// The faces the font database lists for an installed family, by weight and
// slant.
std::optional<TdxFontDialogFontStyles> DatabaseFontFaces(const String& AFamily) {
  const QString family = QString::fromStdU16String(AFamily);
  // By the family's name alone, also where the database lists it once per
  // foundry.
  const QStringList styles = AFamily.empty() ? QStringList() : QFontDatabase::styles(family);
  // An unlisted family gives no value, not an empty set. UpdateStyles offers the four standard
  // styles for no value, while an empty set would leave the style list without entries.
  if (styles.isEmpty())
    return std::nullopt;
  TdxFontDialogFontStyles faces;
  // Several style names can fold into one face, because only weight and slant count here. A family
  // with Light, Regular and Bold yields Regular and Bold, as Light is neither bold nor italic.
  for (const QString& style : styles) {
    const bool bold = QFontDatabase::bold(family, style);
    const bool italic = QFontDatabase::italic(family, style);
    faces.Include(
        bold ? (italic ? TdxFontDialogFontStyle::BoldItalic : TdxFontDialogFontStyle::Bold)
             : (italic ? TdxFontDialogFontStyle::Italic : TdxFontDialogFontStyle::Regular));
  }
  return faces;
}

} // namespace

// Passing an empty source brings back the database lookup. Style lists that are already filled do
// not change until their next UpdateStyles.
void SetFontFacesSource(TdxFontFacesSource ASource) {
  FontFacesSourceSlot() = std::move(ASource);
}

std::optional<TdxFontDialogFontStyles> InstalledFontFaces(const String& AFamily) {
  if (const TdxFontFacesSource& source = FontFacesSourceSlot())
    return source(AFamily);
  return DatabaseFontFaces(AFamily);
}

String FontDialogFontStyleText(TdxFontDialogFontStyle AStyle) {
  switch (AStyle) {
  case TdxFontDialogFontStyle::Italic:
    return GetResString(sdxRichEditFontDialogFontStyleItalic);
  case TdxFontDialogFontStyle::Bold:
    return GetResString(sdxRichEditFontDialogFontStyleBold);
  case TdxFontDialogFontStyle::BoldItalic:
    return GetResString(sdxRichEditFontDialogFontStyleBoldItalic);
  case TdxFontDialogFontStyle::Regular:
    // Regular leaves the switch for the shared return below, which also gives a value outside the
    // enumeration a readable text.
    break;
  }
  return GetResString(sdxRichEditFontDialogFontStyleRegular);
}

// ---- The style list -----------------------------------------------------------

// The list's clicks reach the style helper before the pairing copies the
// text and raises OnChange, so that a change handler reads the new values.
class TdxFontStyleEditHelper::TClickHook : public QObject {
public:
  // The hook itself is the context object of the connection, so destroying the hook disconnects
  // the click. The lambda holds a bare helper pointer, hence the hook must not outlive the helper.
  explicit TClickHook(TdxFontStyleEditHelper* AHelper) {
    connect(AHelper->ListControl(), &QListWidget::itemClicked, this,
            [AHelper] { AHelper->StyleListClick(); });
  }
};

TdxFontStyleEditHelper::TdxFontStyleEditHelper(QLineEdit* AEditControl, QListWidget* AListControl)
    : TdxCustomListBoxHelper(AEditControl, AListControl) {}

// The list widget is not owned here and may live on, so its connection to this helper is cut
// first.
TdxFontStyleEditHelper::~TdxFontStyleEditHelper() {
  FClickHook.reset();
}

void TdxFontStyleEditHelper::SubscribeControlsEvents() {
  // Qt calls slots in the order they were connected. The hook therefore has to exist before the
  // base class connects its own click handler, or OnChange would be raised while the bold and
  // italic values are still the old ones. The check keeps a repeated subscription from connecting
  // twice.
  if (!FClickHook)
    FClickHook = std::make_unique<TClickHook>(this);
  TdxCustomListBoxHelper::SubscribeControlsEvents();
}

void TdxFontStyleEditHelper::UnsubscribeControlsEvents() {
  FClickHook.reset();
  TdxCustomListBoxHelper::UnsubscribeControlsEvents();
}

void TdxFontStyleEditHelper::OnBeginUpdate() {
  TdxCustomListBoxHelper::OnBeginUpdate();
  SetDeferredUpdateControl(false);
}

void TdxFontStyleEditHelper::OnLastEndUpdate() {
  // The hooks stay off until the next UpdateControl outside a batch.
  if (DeferredUpdateControl())
    UpdateControlCore();
}

// Unlike the bold and italic setters, this one has no early return for an equal value, so setting
// the same family again still looks up its faces and refreshes the selection.
void TdxFontStyleEditHelper::SetFontFamilyName(const String& AValue) {
  FFontFamilyName = AValue;
  UpdateStyles(AValue);
  UpdateControl();
}

void TdxFontStyleEditHelper::SetFontBold(std::optional<bool> AValue) {
  if (FFontBold == AValue)
    return;
  FFontBold = AValue;
  UpdateStyles(FFontFamilyName);
  UpdateControl();
}

void TdxFontStyleEditHelper::SetFontItalic(std::optional<bool> AValue) {
  if (FFontItalic == AValue)
    return;
  FFontItalic = AValue;
  UpdateStyles(FFontFamilyName);
  UpdateControl();
}

// AValue is what the entry stands for and is read back through Qt::UserRole; ATextOf only chooses
// the visible text. The list takes ownership of the item.
void TdxFontStyleEditHelper::AddStyle(TdxFontDialogFontStyle AValue,
                                      TdxFontDialogFontStyle ATextOf) {
  auto* item = new QListWidgetItem(QString::fromStdU16String(FontDialogFontStyleText(ATextOf)));
  item->setData(Qt::UserRole, int(AValue));
  ListControl()->addItem(item);
}

// Rebuilds the entries for the faces of AFamily. A rebuild drops the current selection, so callers
// must follow it with UpdateControl or UpdateControlCore, which select the entry matching the bold
// and italic values again.
void TdxFontStyleEditHelper::UpdateStyles(const String& AFamily) {
  using TStyle = TdxFontDialogFontStyle;
  const std::optional<TdxFontDialogFontStyles> faces = InstalledFontFaces(AFamily);
  // Two families with the same faces share the list as it stands. The check for a value matters:
  // without it an unknown family would match an old value that is also empty, and a list not yet
  // filled would stay blank.
  if (faces && FOldFontDialogFontStyle == faces)
    return;
  // Keeps list signals from reaching handlers while the entries are half built; the blocker lasts
  // until the method returns.
  const QSignalBlocker blocker(ListControl());
  ListControl()->clear();
  FOldFontDialogFontStyle = faces;
  if (!faces) {
    for (TStyle style : {TStyle::Regular, TStyle::Italic, TStyle::Bold, TStyle::BoldItalic})
      AddStyle(style, style);
    return;
  }
  // A font without a regular face offers its other faces as Regular.
  const bool regular = faces->Contains(TStyle::Regular);
  if (regular)
    AddStyle(TStyle::Regular, TStyle::Regular);
  // Without a regular face the entry stores Regular as its value, not just as its text. Faces of
  // Bold and BoldItalic give the entries Regular and BoldItalic; faces of Bold and Italic give two
  // entries that both store Regular.
  if (faces->Contains(TStyle::Bold))
    regular ? AddStyle(TStyle::Bold, TStyle::Bold) : AddStyle(TStyle::Regular, TStyle::Regular);
  if (faces->Contains(TStyle::Italic))
    regular ? AddStyle(TStyle::Italic, TStyle::Italic) : AddStyle(TStyle::Regular, TStyle::Regular);
  if (faces->Contains(TStyle::BoldItalic))
    AddStyle(TStyle::BoldItalic, TStyle::BoldItalic);
}

std::vector<TdxFontDialogFontStyle> TdxFontStyleEditHelper::ItemStyles() const {
  std::vector<TdxFontDialogFontStyle> result;
  for (int i = 0; i < ListControl()->count(); ++i)
    result.push_back(TdxFontDialogFontStyle(ListControl()->item(i)->data(Qt::UserRole).toInt()));
  return result;
}

// Searches from the end because UpdateStyles can add two entries with the value Regular; the later
// one is then found. Returns -1 when no entry has the style.
int TdxFontStyleEditHelper::LastIndexOf(TdxFontDialogFontStyle AStyle) const {
  for (int i = ListControl()->count() - 1; i >= 0; --i)
    if (ListControl()->item(i)->data(Qt::UserRole).toInt() == int(AStyle))
      return i;
  return -1;
}

// Turns the bold and italic values into a list entry, trying the most specific first. With both
// true but no BoldItalic entry, Italic is taken before Bold. An optional without a value equals
// neither true nor false, so Regular needs both to be known and false; if no case fits, nothing is
// selected.
void TdxFontStyleEditHelper::UpdateControlCore() {
  using TStyle = TdxFontDialogFontStyle;
  auto has = [this](TStyle AStyle) { return LastIndexOf(AStyle) >= 0; };
  std::optional<TStyle> style;
  if (FFontItalic == true && FFontBold == true && has(TStyle::BoldItalic))
    style = TStyle::BoldItalic;
  else if (FFontItalic == true && has(TStyle::Italic))
    style = TStyle::Italic;
  else if (FFontBold == true && has(TStyle::Bold))
    style = TStyle::Bold;
  else if (FFontItalic == false && FFontBold == false && has(TStyle::Regular))
    style = TStyle::Regular;
  SetFontStyles(style);
}

// A current item is not enough, since a list can keep a current row that is not selected. A
// disabled list also counts as having no choice.
std::optional<TdxFontDialogFontStyle> TdxFontStyleEditHelper::FontStyles() const {
  QListWidgetItem* item = ListControl()->currentItem();
  if (!ListControl()->isEnabled() || !item || !item->isSelected())
    return std::nullopt;
  return TdxFontDialogFontStyle(item->data(Qt::UserRole).toInt());
}

void TdxFontStyleEditHelper::SetFontStyles(std::optional<TdxFontDialogFontStyle> AValue) {
  FFontStyles = AValue;
  const int index = AValue ? LastIndexOf(*AValue) : -1;
  ListControl()->setCurrentRow(index);
  if (index < 0) {
    ListControl()->clearSelection();
    return;
  }
  EditControl()->setText(ListControl()->item(index)->text());
}

// Derives both values from the clicked entry: Bold gives bold true and italic false, BoldItalic
// gives true for both, and no selection makes both unknown.
void TdxFontStyleEditHelper::StyleListClick() {
  using TStyle = TdxFontDialogFontStyle;
  // Read before UpdateStyles, which may clear the list and with it the selection.
  const std::optional<TStyle> style = FontStyles();
  // The values change without the hooks going off and on: the pairing's
  // own click handler, which copies the text and raises OnChange, runs
  // next for the same click.
  FFontItalic = style
                    ? std::optional<bool>(*style == TStyle::Italic || *style == TStyle::BoldItalic)
                    : std::nullopt;
  FFontBold = style ? std::optional<bool>(*style == TStyle::Bold || *style == TStyle::BoldItalic)
                    : std::nullopt;
  UpdateStyles(FFontFamilyName);
  UpdateControlCore();
}

// ---- Effects --------------------------------------------------------------------

TdxRichEditFontEffectsHelper::TdxRichEditFontEffectsHelper(
    TdxTriStateCheckBox* AAllCaps, TdxTriStateCheckBox* ADoubleStrikethrough,
    TdxTriStateCheckBox* AHidden, TdxTriStateCheckBox* AStrikethrough,
    TdxTriStateCheckBox* ASubscript, TdxTriStateCheckBox* ASuperscript,
    TdxTriStateCheckBox* AUnderlineWordsOnly)
    : FAllCapsCheckBox(AAllCaps), FDoubleStrikethroughCheckBox(ADoubleStrikethrough),
      FHiddenCheckBox(AHidden), FStrikethroughCheckBox(AStrikethrough),
      FSubscriptCheckBox(ASubscript), FSuperscriptCheckBox(ASuperscript),
      FUnderlineWordsOnlyCheckBox(AUnderlineWordsOnly) {
  SubscribeControlsEvents();
  UpdateControl();
}

// The boxes' handlers capture this object, so they are removed before it goes away. The boxes must
// still exist at this point.
TdxRichEditFontEffectsHelper::~TdxRichEditFontEffectsHelper() {
  UnsubscribeControlsEvents();
}

// The pointer is kept and read again at each refresh, so the options must stay alive while they
// are set here. Passing the same pointer returns early, so changes made inside the same options
// object show only at the next refresh.
void TdxRichEditFontEffectsHelper::SetCharacterFormattingDetailedOptions(
    TdxCharacterFormattingDetailedOptions* AValue) {
  if (FCharacterFormattingDetailedOptions == AValue)
    return;
  FCharacterFormattingDetailedOptions = AValue;
  UpdateControl();
}

void TdxRichEditFontEffectsHelper::OnLastEndUpdate() {
  if (DeferredUpdateControl())
    UpdateControlCore();
  SubscribeControlsEvents();
}

void TdxRichEditFontEffectsHelper::UpdateControlCore() {
  using TStrikeout = TdxRichEditStrikeoutType;
  using TScript = TdxCharacterFormattingScript;
  // Two boxes show one value, so they are known or unknown together. A script of Superscript gives
  // checked and unchecked, Normal gives two unchecked boxes, and no value puts both in the
  // undetermined state.
  auto pair = [](TdxTriStateCheckBox* AFirst, TdxTriStateCheckBox* ASecond, bool AKnown,
                 bool AFirstChecked, bool ASecondChecked) {
    AFirst->SetValue(AKnown ? std::optional<bool>(AFirstChecked) : std::nullopt);
    ASecond->SetValue(AKnown ? std::optional<bool>(ASecondChecked) : std::nullopt);
  };
  // A strikeout type that the two boxes cannot express is shown as undetermined, since two
  // unchecked boxes would claim that there is no strikeout.
  const bool strikeoutKnown =
      FStrikeout && (*FStrikeout == TStrikeout::None || *FStrikeout == TStrikeout::Single ||
                     *FStrikeout == TStrikeout::Double);
  pair(FStrikethroughCheckBox, FDoubleStrikethroughCheckBox, strikeoutKnown,
       FStrikeout == TStrikeout::Single, FStrikeout == TStrikeout::Double);
  pair(FSuperscriptCheckBox, FSubscriptCheckBox, FScript.has_value(),
       FScript == TScript::Superscript, FScript == TScript::Subscript);
  FAllCapsCheckBox->SetValue(FAllCaps);
  FHiddenCheckBox->SetValue(FHidden);
  FUnderlineWordsOnlyCheckBox->SetValue(FUnderlineWordsOnly);
  // Without options the boxes keep the enabled state they have.
  if (const TdxCharacterFormattingDetailedOptions* options = FCharacterFormattingDetailedOptions) {
    FAllCapsCheckBox->setEnabled(options->AllCapsAllowed());
    FUnderlineWordsOnlyCheckBox->setEnabled(options->UnderlineWordsOnlyAllowed());
    FSubscriptCheckBox->setEnabled(options->ScriptAllowed());
    FSuperscriptCheckBox->setEnabled(options->ScriptAllowed());
    FHiddenCheckBox->setEnabled(options->HiddenAllowed());
    FStrikethroughCheckBox->setEnabled(options->FontStrikeoutAllowed());
    FDoubleStrikethroughCheckBox->setEnabled(options->FontStrikeoutAllowed());
  }
}

void TdxRichEditFontEffectsHelper::SubscribeControlsEvents() {
  for (TdxTriStateCheckBox* box :
       {FAllCapsCheckBox, FDoubleStrikethroughCheckBox, FHiddenCheckBox, FStrikethroughCheckBox,
        FSubscriptCheckBox, FSuperscriptCheckBox, FUnderlineWordsOnlyCheckBox})
    box->OnChange = [this, box] { BoxClicked(box); };
}

void TdxRichEditFontEffectsHelper::UnsubscribeControlsEvents() {
  for (TdxTriStateCheckBox* box :
       {FAllCapsCheckBox, FDoubleStrikethroughCheckBox, FHiddenCheckBox, FStrikethroughCheckBox,
        FSubscriptCheckBox, FSuperscriptCheckBox, FUnderlineWordsOnlyCheckBox})
    box->OnChange = nullptr;
}

// Stores the clicked box's state as the property behind it, then lets UpdateControl redraw the
// boxes from the stored values. With Double set, checking strikethrough stores Single, and the
// redraw unchecks the double box. OnEffectsChanged comes last, so its handler sees the final
// values.
void TdxRichEditFontEffectsHelper::BoxClicked(TdxTriStateCheckBox* ABox) {
  using TStrikeout = TdxRichEditStrikeoutType;
  using TScript = TdxCharacterFormattingScript;
  const std::optional<bool> value = ABox->Value();
  // Unchecking either box of a pair gives the neutral value, None or Normal; an undetermined box
  // makes the whole property unknown.
  auto choose = [&value](auto AOff, auto AOn) -> std::optional<decltype(AOff)> {
    if (!value)
      return std::nullopt;
    return *value ? AOn : AOff;
  };
  if (ABox == FStrikethroughCheckBox)
    FStrikeout = choose(TStrikeout::None, TStrikeout::Single);
  else if (ABox == FDoubleStrikethroughCheckBox)
    FStrikeout = choose(TStrikeout::None, TStrikeout::Double);
  else if (ABox == FSuperscriptCheckBox)
    FScript = choose(TScript::Normal, TScript::Superscript);
  else if (ABox == FSubscriptCheckBox)
    FScript = choose(TScript::Normal, TScript::Subscript);
  else if (ABox == FAllCapsCheckBox)
    FAllCaps = value;
  else if (ABox == FHiddenCheckBox)
    FHidden = value;
  else if (ABox == FUnderlineWordsOnlyCheckBox)
    FUnderlineWordsOnly = value;
  // The partner box follows: a checked superscript clears subscript.
  UpdateControl();
  if (OnEffectsChanged)
    OnEffectsChanged();
}

// ---- The font helper ------------------------------------------------------------

TdxRichEditFontHelper::TdxRichEditFontHelper(IdxRichEditFontDialogForm* AOwner) : FOwner(AOwner) {
  // The size check is static and needs no object. The style check captures this helper because it
  // compares against the live style list.
  FOwner->SetFontSizeValidateEvent(&TdxRichEditFontHelper::ValidateFontSizeEdit);
  FOwner->SetFontStyleValidateEvent(
      [this](const String& AText) { return ValidateFontStyleEdit(AText); });
  SubscribeControlsEvents();
}

// Clears the callbacks that point into this helper. The owner must outlive it, which the form
// ensures by declaring this helper as its last member, so that it is destroyed first.
TdxRichEditFontHelper::~TdxRichEditFontHelper() {
  FOwner->SetControlsChangeEvent(nullptr);
  FOwner->SetFontSizeValidateEvent(nullptr);
  FOwner->SetFontStyleValidateEvent(nullptr);
}

// No result means that the text is accepted; a returned string rejects it and carries the message.
// Empty text passes because it stands for a size the selection does not share.
std::optional<String> TdxRichEditFontHelper::ValidateFontSizeEdit(const String& AText) {
  if (AText.empty())
    return std::nullopt;
  String error;
  if (TdxEditStyleHelper::IsFontSizeValid(AText, error))
    return std::nullopt;
  return error;
}

// Accepts empty text or the exact text of a list entry, with case taken into account. What is
// valid thus depends on the entries UpdateStyles made for the current family.
std::optional<String> TdxRichEditFontHelper::ValidateFontStyleEdit(const String& AText) const {
  if (AText.empty())
    return std::nullopt;
  const QListWidget* list = FOwner->FontStyleEdit()->ListControl();
  const QString text = ToQString(AText);
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text() == text)
      return std::nullopt;
  // The optional holds a string, and that alone marks the rejection; there is no message to show.
  return String();
}

// Opens the batch on this helper and on both part helpers. Each call must be matched by one
// EndUpdate or CancelUpdate, as those close all three.
void TdxRichEditFontHelper::BeginUpdate() {
  TdxCustomControlHelper::BeginUpdate();
  FOwner->FontStyleEdit()->BeginUpdate();
  FOwner->FontEffectsEdit()->BeginUpdate();
}

// The part helpers close first, so the style list and effect boxes are up to date before this
// helper's own last end raises the change notification.
void TdxRichEditFontHelper::EndUpdate() {
  FOwner->FontStyleEdit()->EndUpdate();
  FOwner->FontEffectsEdit()->EndUpdate();
  TdxCustomControlHelper::EndUpdate();
}

void TdxRichEditFontHelper::CancelUpdate() {
  FOwner->FontStyleEdit()->CancelUpdate();
  FOwner->FontEffectsEdit()->CancelUpdate();
  TdxCustomControlHelper::CancelUpdate();
}

// Each outermost batch starts without a pending notification, so one left from an earlier batch is
// not raised again.
void TdxRichEditFontHelper::OnFirstBeginUpdate() {
  TdxCustomControlHelper::OnFirstBeginUpdate();
  FDeferredFontControlChanged = false;
}

// The form's enabled states are refreshed before the listener is told, and however many changes
// the batch held, the listener is called once.
void TdxRichEditFontHelper::OnLastEndUpdate() {
  if (DeferredUpdateControl())
    UpdateControlCore();
  if (FDeferredFontControlChanged)
    DoFontControlChanged();
  SubscribeControlsEvents();
}

// The values live in the form's controls and the part helpers, so only the enabled states need
// refreshing here.
void TdxRichEditFontHelper::UpdateControlCore() {
  FOwner->UpdateControlsEnabled();
}

void TdxRichEditFontHelper::SubscribeControlsEvents() {
  FOwner->SetControlsChangeEvent([this] { ControlChanged(); });
  ++FSubscribeCount;
}

void TdxRichEditFontHelper::UnsubscribeControlsEvents() {
  if (FSubscribeCount > 1) {
    --FSubscribeCount;
    return;
  }
  FOwner->SetControlsChangeEvent(nullptr);
}

// The common path of the property setters. The refresh and the notification requested here are
// held back by the batch and run when it closes. Setting bold and italic inside an outer
// BeginUpdate therefore gives one notification, not two.
void TdxRichEditFontHelper::ChangeProperty(const std::function<void()>& AAssign) {
  BeginUpdate();
  // Closes the batch on every way out, including an exception from AAssign; otherwise the helpers
  // would stay locked.
  ScopeClose end([this] { EndUpdate(); });
  AAssign();
  UpdateControl();
  NotifyFontControlChanged();
}

void TdxRichEditFontHelper::NotifyFontControlChanged() {
  if (IsUpdateLocked())
    FDeferredFontControlChanged = true;
  else
    DoFontControlChanged();
}

void TdxRichEditFontHelper::ControlChanged() {
  UpdateControl();
  NotifyFontControlChanged();
}

void TdxRichEditFontHelper::DoFontControlChanged() {
  if (OnFontControlChanged)
    OnFontControlChanged();
}

// Getters read straight from the part helper and keep no copy here, while setters go through
// ChangeProperty. The second macro does the same for properties that the form itself holds.
#define ZENDREL_FONT_HELPER_PROPERTY(TYPE, NAME, TARGET)                                           \
  TYPE TdxRichEditFontHelper::NAME() const {                                                       \
    return FOwner->TARGET()->NAME();                                                               \
  }                                                                                                \
  void TdxRichEditFontHelper::Set##NAME(TYPE AValue) {                                             \
    ChangeProperty([this, AValue] { FOwner->TARGET()->Set##NAME(AValue); });                       \
  }
ZENDREL_FONT_HELPER_PROPERTY(std::optional<bool>, AllCaps, FontEffectsEdit)
ZENDREL_FONT_HELPER_PROPERTY(std::optional<bool>, Hidden, FontEffectsEdit)
ZENDREL_FONT_HELPER_PROPERTY(std::optional<bool>, UnderlineWordsOnly, FontEffectsEdit)
ZENDREL_FONT_HELPER_PROPERTY(std::optional<TdxRichEditStrikeoutType>, Strikeout, FontEffectsEdit)
ZENDREL_FONT_HELPER_PROPERTY(std::optional<TdxCharacterFormattingScript>, Script, FontEffectsEdit)
ZENDREL_FONT_HELPER_PROPERTY(std::optional<bool>, FontBold, FontStyleEdit)
ZENDREL_FONT_HELPER_PROPERTY(std::optional<bool>, FontItalic, FontStyleEdit)
#undef ZENDREL_FONT_HELPER_PROPERTY

#define ZENDREL_FONT_FORM_PROPERTY(TYPE, NAME)                                                     \
  TYPE TdxRichEditFontHelper::NAME() const {                                                       \
    return FOwner->NAME();                                                                         \
  }                                                                                                \
  void TdxRichEditFontHelper::Set##NAME(TYPE AValue) {                                             \
    ChangeProperty([this, AValue] { FOwner->Set##NAME(AValue); });                                 \
  }
ZENDREL_FONT_FORM_PROPERTY(std::optional<TdxAlphaColor>, FontForeColor)
ZENDREL_FONT_FORM_PROPERTY(std::optional<float>, FontSize)
ZENDREL_FONT_FORM_PROPERTY(std::optional<TdxAlphaColor>, FontUnderlineColor)
ZENDREL_FONT_FORM_PROPERTY(std::optional<TdxRichEditUnderlineType>, FontUnderlineType)
#undef ZENDREL_FONT_FORM_PROPERTY

String TdxRichEditFontHelper::FontName() const {
  return FOwner->FontName();
}

// The family reaches both the form's name edit and the style helper, because the faces of the new
// family decide which styles are offered. Capturing AValue by reference is fine since
// ChangeProperty runs the function before it returns.
void TdxRichEditFontHelper::SetFontName(const String& AValue) {
  ChangeProperty([this, &AValue] {
    FOwner->SetFontName(AValue);
    FOwner->FontStyleEdit()->SetFontFamilyName(AValue);
  });
}

bool TdxRichEditFontHelper::FontNameAllowed() const {
  return FOwner->FontNameAllowed();
}

// Only the permission changes, not the formatting, so this skips ChangeProperty and requests no
// change notification.
void TdxRichEditFontHelper::SetFontNameAllowed(bool AValue) {
  BeginUpdate();
  ScopeClose end([this] { EndUpdate(); });
  FOwner->SetFontNameAllowed(AValue);
}

// ---- Sizes ----------------------------------------------------------------------

void TdxRichEditFontNameHelper::PopulateItems() {
  // The handlers are off while the list is emptied and refilled, so that selection changes in
  // between are not taken for the user's choice.
  UnsubscribeControlsEvents();
  ListControl()->clear();
  ListControl()->addItems(InstalledFontFamilies());
  SubscribeControlsEvents();
}

void TdxRichEditFontSizeHelper::SetRichEditControl(IdxRichEditControl* AValue) {
  UnsubscribeControlsEvents();
  FRichEditControl = AValue;
  // Sizes are added only once, when a control is set and the list is still empty. Setting another
  // control later keeps the existing entries, and a null control adds none.
  if (ListControl()->count() == 0 && FRichEditControl) {
    const TdxPredefinedFontSizeCollection sizes;
    for (int32_t size : sizes.Items())
      ListControl()->addItem(QString::number(size));
  }
  SubscribeControlsEvents();
}

// Converts a size text to a whole number of half units: "12" gives 24 and "10.5" gives 21, while
// "10.3" fails because 20.6 is not whole. On failure AValue is 0. Negative numbers convert too, so
// the range has to be checked separately.
bool TdxRichEditFontSizeHelper::TryGetHalfSizeValue(const String& AEditValue, int32_t& AValue) {
  AValue = 0;
  double parsed = 0;
  if (!TryStrToFloat(Trim(AEditValue), parsed) || !std::isfinite(parsed))
    return false;
  // Rounding to float first drops digits that a float size cannot hold, so "10.50000001" counts as
  // 10.5.
  const double doubled = double(float(parsed)) * 2;
  // The tolerance grows with the number, as the precision of a double is relative, and never falls
  // below 1e-12.
  if (std::abs(doubled - std::trunc(doubled)) > 1e-12 * std::max(1.0, std::abs(doubled)))
    return false;
  // Clamping before the cast keeps huge input defined, since converting a double outside the
  // int32_t range is undefined behaviour. An input of 3000000000 ends as 2147483647.
  constexpr double limit = std::numeric_limits<int32_t>::max();
  AValue = int32_t(std::clamp(std::trunc(doubled), -limit, limit));
  return true;
}

// Both bounds are included: 1 and 1638 pass, 0 and 1639 do not.
bool TdxRichEditFontSizeHelper::IsValidFontSize(int32_t AFontSize) {
  return AFontSize >= 1 && AFontSize <= 1638;
}

} // namespace zendrel
