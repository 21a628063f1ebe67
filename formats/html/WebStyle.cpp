/*
 * Holds CSS declarations and style settings for HTML elements and turns them into class and style
 * attributes. A style keeps its values in a state bag and marks each assigned one with a bit;
 * getters believe a value only when its bit is set, so bag and bits have to change together. The
 * font object stores nothing of its own and works on the bag and bits of its owning style. On
 * rendering, the assigned values go into a temporary declaration collection, which passes them to
 * the HTML writer. That collection keeps declarations in two tables, one by name and one by enum
 * key, and parses style text only when it is needed. The free routines at the end fill the same
 * kind of collection straight from font and colour arguments.
 */
#include "formats/html/WebStyle.h"

#include <array>

#include "formats/html/HtmlWriterUtils.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

using TAssigned = TdxWebStyle::TAssignedValue;

// ---- TdxCssStyleCollection -----------------------------------------------------

void TdxCssStyleCollection::ParseStyleTextIfNeeded() {
  // A null table means "not parsed yet"; an empty one means "parsed, nothing found". Code that
  // replaces the text has to reset the table, or lookups go on answering from the old text.
  if (FStyleTable)
    return;
  FStyleTable = std::make_unique<std::vector<std::pair<String, String>>>();
  // The copy has to live through the loop, because each declaration is a view into it.
  const String text = Value();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u';', start);
    // The last declaration needs no semicolon: end becomes the text size, and start = end + 1 then
    // ends the loop.
    if (end == String::npos)
      end = text.size();
    const StringView declaration = StringView(text).substr(start, end - start);
    // Only the first colon separates, so "a:b:c" gives the name "a" and the value "b:c". Pieces
    // without a colon or with a blank name are dropped.
    const size_t colon = declaration.find(u':');
    if (colon != StringView::npos) {
      const String name = Trim(declaration.substr(0, colon));
      if (!name.empty()) {
        const String value = Trim(declaration.substr(colon + 1));
        bool replaced = false;
        // A repeated name keeps its first position but takes the later value:
        // "color:red;top:0;color:blue" gives color blue, then top 0.
        for (auto& entry : *FStyleTable)
          if (entry.first == name) {
            entry.second = value;
            replaced = true;
          }
        if (!replaced)
          FStyleTable->emplace_back(name, value);
      }
    }
    start = end + 1;
  }
}

// Runs after each table change that has to show in the text. With a state bag the new text is
// written at once; without one the cleared FStyle makes Value() rebuild it on demand.
void TdxCssStyleCollection::StyleChanged() {
  FStyle.clear();
  if (FState)
    FState->SetItem(u"style", BuildString());
}

void TdxCssStyleCollection::Add(StringView AName, const String& AValue) {
  // An empty name is refused before anything is parsed or changed, so a failed call leaves the
  // collection as it was.
  if (AName.empty())
    throw EArgumentNilException(u"key");
  // Existing text has to be in the table before the new entry, since StyleChanged() rebuilds the
  // text from the tables and would lose whatever was not parsed.
  ParseStyleTextIfNeeded();
  bool replaced = false;
  for (auto& entry : *FStyleTable)
    if (entry.first == AName) {
      entry.second = AValue;
      replaced = true;
    }
  if (!replaced)
    FStyleTable->emplace_back(String(AName), AValue);
  // The same property may sit in the enum table from the other overload. It is erased there, so
  // that the property is not written twice with two values. Names without an enum key have no such
  // twin.
  const TdxHtmlTextWriterStyle key = TdxCssTextWriter::GetStyleKey(AName);
  if (key != TdxHtmlTextWriterStyle::Invalid)
    std::erase_if(FHtmlStyleTable, [key](const auto& AEntry) { return AEntry.first == key; });
  StyleChanged();
}

void TdxCssStyleCollection::Add(TdxHtmlTextWriterStyle AKey, const String& AValue) {
  bool replaced = false;
  for (auto& entry : FHtmlStyleTable)
    if (entry.first == AKey) {
      entry.second = AValue;
      replaced = true;
    }
  if (!replaced)
    FHtmlStyleTable.emplace_back(AKey, AValue);
  // Parsing has to come before the erase below. On a first Add with no text held, Value() builds
  // its text from the enum table, new entry included, and the parse puts a copy into the name
  // table; the erase then takes that copy out.
  ParseStyleTextIfNeeded();
  const String name = TdxCssTextWriter::GetStyleName(AKey);
  std::erase_if(*FStyleTable, [&name](const auto& AEntry) { return AEntry.first == name; });
  StyleChanged();
}

String TdxCssStyleCollection::GetItem(StringView AName) {
  ParseStyleTextIfNeeded();
  // The name table is asked first, then the enum table through the matching key. A missing
  // property and one with an empty value both give an empty string.
  for (const auto& entry : *FStyleTable)
    if (entry.first == AName)
      return entry.second;
  const TdxHtmlTextWriterStyle key = TdxCssTextWriter::GetStyleKey(AName);
  return key == TdxHtmlTextWriterStyle::Invalid ? String() : GetItem(key);
}

String TdxCssStyleCollection::GetItem(TdxHtmlTextWriterStyle AKey) const {
  // Looks at entries added by key only and does not parse the text; the overload taking a name
  // searches both tables.
  for (const auto& entry : FHtmlStyleTable)
    if (entry.first == AKey)
      return entry.second;
  return String();
}

void TdxCssStyleCollection::Remove(StringView AName) {
  ParseStyleTextIfNeeded();
  // Touches the name table only; an entry added by key is removed through the other overload. The
  // text is rebuilt only if something was erased.
  if (std::erase_if(*FStyleTable, [AName](const auto& AEntry) { return AEntry.first == AName; }))
    StyleChanged();
}

void TdxCssStyleCollection::Remove(TdxHtmlTextWriterStyle AKey) {
  if (std::erase_if(FHtmlStyleTable, [AKey](const auto& AEntry) { return AEntry.first == AKey; }))
    StyleChanged();
}

void TdxCssStyleCollection::Clear() {
  // Back to the unparsed state, with the bag entry removed rather than set to an empty text.
  FStyleTable.reset();
  FHtmlStyleTable.clear();
  if (FState)
    FState->Remove(u"style");
  FStyle.clear();
}

int32_t TdxCssStyleCollection::Count() {
  // Text given to SetValue() counts only once it is parsed into the table.
  ParseStyleTextIfNeeded();
  return static_cast<int32_t>(FStyleTable->size() + FHtmlStyleTable.size());
}

std::vector<String> TdxCssStyleCollection::Keys() {
  ParseStyleTextIfNeeded();
  std::vector<String> result;
  // Names from the text come first, then those of the enum table, the same order in which Render()
  // writes them.
  for (const auto& entry : *FStyleTable)
    result.push_back(entry.first);
  for (const auto& entry : FHtmlStyleTable)
    result.push_back(TdxCssTextWriter::GetStyleName(entry.first));
  return result;
}

String TdxCssStyleCollection::Value() {
  // With a bag, its "style" entry is the text and FStyle is not consulted. Without one, FStyle
  // caches the built text, and an empty FStyle means "build it again".
  if (FState)
    return StateValueToText(FState->GetItem(u"style"));
  if (FStyle.empty())
    FStyle = BuildString();
  return FStyle;
}

void TdxCssStyleCollection::SetValue(const String& AValue) {
  if (FState)
    FState->SetItem(u"style", AValue);
  else
    FStyle = AValue;
  // The new text is kept as given; dropping the table makes the next lookup parse it.
  FStyleTable.reset();
}

String TdxCssStyleCollection::BuildString() {
  // Works on the tables as they stand and does not parse. The early return spares an empty
  // collection the two writers.
  if ((!FStyleTable || FStyleTable->empty()) && FHtmlStyleTable.empty())
    return String();
  StringTextWriter text;
  TdxCssTextWriter writer(text);
  Render(writer);
  return text.TakeText();
}

void TdxCssStyleCollection::Render(TdxCssTextWriter& AWriter) {
  if (FStyleTable)
    for (const auto& entry : *FStyleTable)
      AWriter.WriteAttribute(entry.first, entry.second);
  for (const auto& entry : FHtmlStyleTable)
    AWriter.WriteAttribute(entry.first, entry.second);
}

void TdxCssStyleCollection::Render(TdxHtmlTextWriter& AWriter) {
  // Parsing first lets text from SetValue() reach the tag as separate declarations, since the
  // writer takes them one by one.
  ParseStyleTextIfNeeded();
  for (const auto& entry : *FStyleTable)
    AWriter.AddStyleAttribute(entry.first, entry.second);
  for (const auto& entry : FHtmlStyleTable)
    AWriter.AddStyleAttribute(entry.first, entry.second);
}

// ---- TdxWebStyle ---------------------------------------------------------------

StringView WebStyleBagKey(TAssigned AValue) {
  // Indexed by the number of the enum value, so the order here must match the enum. A new value
  // needs its key at the same place, or styles read and write each other's entries.
  static constexpr std::array<const char16_t*, 15> keys = {
      u"BackColor",  u"BorderColor",   u"BorderStyle", u"BorderWidth",    u"class",
      u"ForeColor",  u"Height",        u"Width",       u"Font_Bold",      u"Font_Italic",
      u"Font_Names", u"Font_Overline", u"Font_Size",   u"Font_Strikeout", u"Font_Underline"};
  return keys[static_cast<size_t>(AValue)];
}

namespace {

// Reads a value only if its bit is set and the bag holds exactly type T; otherwise the default
// comes back. A setter therefore has to store the very type its getter asks for.
template <class T>
T WebStyleValue(const TdxWebStyle& AStyle, TAssigned AValue, T ADefault) {
  if (!AStyle.IsSet(AValue))
    return ADefault;
  const TdxStateValue& value = AStyle.ViewState().GetItem(WebStyleBagKey(AValue));
  const T* typed = std::get_if<T>(&value);
  return typed ? *typed : ADefault;
}

// Indexed by the number of the border style, so the order must match that enum and the index must
// lie within 0 to 9. The names go out as CSS values as they are, since CSS keywords ignore case.
constexpr std::array<const char16_t*, 10> WebBorderStyleNames = {
    u"NotSet", u"None",   u"Dotted", u"Dashed", u"Solid",
    u"Double", u"Groove", u"Ridge",  u"Inset",  u"Outset"};

} // namespace

// A bag passed in is used but not owned, so it has to outlive the style. With null, ViewState()
// creates an own bag on first use.
TdxWebStyle::TdxWebStyle(TdxStateBag* ABag) : FStateBag(ABag) {}

TdxWebStyle::~TdxWebStyle() = default;

TdxStateBag& TdxWebStyle::ViewState() {
  if (!FStateBag) {
    FOwnStateBag = std::make_unique<TdxStateBag>();
    // FStateBag points to the bag in use, whoever owns it; FOwnStateBag only keeps an own one
    // alive.
    FStateBag = FOwnStateBag.get();
  }
  return *FStateBag;
}

bool TdxWebStyle::IsSet(TAssigned AValue) const {
  // The enum value is the bit number: value 4 tests the mask 0x10. The set is stored in 16 bits,
  // so enum values must stay below 16.
  return (FAssignedValues & (1u << static_cast<unsigned>(AValue))) != 0;
}

void TdxWebStyle::SetBit(TAssigned AValue) {
  FAssignedValues = static_cast<uint16_t>(FAssignedValues | (1u << static_cast<unsigned>(AValue)));
}

void TdxWebStyle::ClearBit(TAssigned AValue) {
  FAssignedValues = static_cast<uint16_t>(FAssignedValues & ~(1u << static_cast<unsigned>(AValue)));
}

// Value and bit go together: a bit left behind would make the property count as assigned with its
// default.
void TdxWebStyle::RemoveValue(TAssigned AValue) {
  ViewState().Remove(WebStyleBagKey(AValue));
  ClearBit(AValue);
}

#define ZENDREL_WEB_STYLE_PROPERTY(Name, Type, Default)                                            \
  Type TdxWebStyle::Name() const {                                                                 \
    return WebStyleValue<Type>(*this, TAssigned::Name, Default);                                   \
  }                                                                                                \
  void TdxWebStyle::Set##Name(Type AValue) {                                                       \
    ViewState().AddOrSetValue(WebStyleBagKey(TAssigned::Name), AValue);                            \
    SetBit(TAssigned::Name);                                                                       \
  }
// A default of 0 stands for no colour. Setting 0 still sets the bit, so "assigned 0" differs from
// "never set", although neither produces a declaration.
ZENDREL_WEB_STYLE_PROPERTY(BackColor, TdxAlphaColor, 0)
ZENDREL_WEB_STYLE_PROPERTY(BorderColor, TdxAlphaColor, 0)
ZENDREL_WEB_STYLE_PROPERTY(ForeColor, TdxAlphaColor, 0)
#undef ZENDREL_WEB_STYLE_PROPERTY

TdxWebBorderStyle TdxWebStyle::BorderStyle() const {
  // Kept in the bag as int32_t, so the getter has to ask for int32_t and cast; asking for the enum
  // type would not match what is stored.
  return static_cast<TdxWebBorderStyle>(WebStyleValue<int32_t>(*this, TAssigned::BorderStyle, 0));
}

void TdxWebStyle::SetBorderStyle(TdxWebBorderStyle AValue) {
  ViewState().AddOrSetValue(WebStyleBagKey(TAssigned::BorderStyle), static_cast<int32_t>(AValue));
  SetBit(TAssigned::BorderStyle);
}

TdxWebUnit TdxWebStyle::BorderWidth() const {
  return WebStyleValue<TdxWebUnit>(*this, TAssigned::BorderWidth, TdxWebUnit());
}

void TdxWebStyle::SetBorderWidth(const TdxWebUnit& AValue) {
  // Percentages are refused because CSS has none for border widths. An empty unit passes and
  // counts as assigned. The check precedes the store, so a refused value changes nothing.
  if (!AValue.IsEmpty() && (AValue.UnitType() == TdxWebUnitType::Percentage || AValue.Value() < 0))
    throw EArgumentOutOfRangeException(u"value");
  ViewState().AddOrSetValue(WebStyleBagKey(TAssigned::BorderWidth), AValue);
  SetBit(TAssigned::BorderWidth);
}

TdxWebUnit TdxWebStyle::Height() const {
  return WebStyleValue<TdxWebUnit>(*this, TAssigned::Height, TdxWebUnit());
}

void TdxWebStyle::SetHeight(const TdxWebUnit& AValue) {
  // Unlike the border width, a height may be a percentage; only negative values are refused. An
  // empty unit is stored and sets the bit.
  if (!AValue.IsEmpty() && AValue.Value() < 0)
    throw EArgumentOutOfRangeException(u"AValue");
  ViewState().AddOrSetValue(WebStyleBagKey(TAssigned::Height), AValue);
  SetBit(TAssigned::Height);
}

TdxWebUnit TdxWebStyle::Width() const {
  return WebStyleValue<TdxWebUnit>(*this, TAssigned::Width, TdxWebUnit());
}

void TdxWebStyle::SetWidth(const TdxWebUnit& AValue) {
  // Same rule as for the height: percentages pass, negative values raise.
  if (!AValue.IsEmpty() && AValue.Value() < 0)
    throw EArgumentOutOfRangeException(u"value");
  ViewState().AddOrSetValue(WebStyleBagKey(TAssigned::Width), AValue);
  SetBit(TAssigned::Width);
}

String TdxWebStyle::CssClass() const {
  return WebStyleValue<String>(*this, TAssigned::CssClass, String());
}

void TdxWebStyle::SetCssClass(const String& AValue) {
  // An empty class name also sets the bit, which keeps MergeWith() from taking over the class of
  // the other style.
  ViewState().AddOrSetValue(WebStyleBagKey(TAssigned::CssClass), AValue);
  SetBit(TAssigned::CssClass);
}

// Created on first use and owned by the style, so the pointer is good only as long as the style
// lives.
TdxWebFontInfo* TdxWebStyle::Font() {
  if (!FFontInfo)
    FFontInfo = std::make_unique<TdxWebFontInfo>(this);
  return FFontInfo.get();
}

void TdxWebStyle::AddAttributesToRender(TdxHtmlTextWriter& AWriter) {
  String cssClass = CssClass();
  // Both classes are written, the own one first: "a" with the registered "b" gives "a b".
  if (!FRegisteredCssClass.empty())
    cssClass = cssClass.empty() ? FRegisteredCssClass : cssClass + u" " + FRegisteredCssClass;
  if (!cssClass.empty())
    AWriter.AddAttribute(TdxHtmlTextWriterAttribute::Class, cssClass);
  // A registered class stands in for the inline declarations, so none are written beside it.
  if (!FRegisteredCssClass.empty())
    return;
  TdxCssStyleCollection styles;
  FillStyleAttributes(styles);
  styles.Render(AWriter);
}

void TdxWebStyle::FillStyleAttributes(TdxCssStyleCollection& AAttributes) {
  using S = TdxHtmlTextWriterStyle;
  if (const TdxAlphaColor color = ForeColor())
    AAttributes.Add(S::Color, ColorToHtmlNamedString(color));
  if (const TdxAlphaColor color = BackColor())
    AAttributes.Add(S::BackgroundColor, ColorToHtmlNamedString(color));
  if (const TdxAlphaColor color = BorderColor())
    AAttributes.Add(S::BorderColor, ColorToHtmlNamedString(color));
  const TdxWebUnit borderWidth = BorderWidth();
  const TdxWebBorderStyle borderStyle = BorderStyle();
  // The initial border style in CSS is none, which hides a border of any width. A non-zero width
  // without a style therefore gets "solid", while a zero width is written alone.
  if (!borderWidth.IsEmpty()) {
    AAttributes.Add(S::BorderWidth, borderWidth.ToString());
    if (borderStyle != TdxWebBorderStyle::NotSet)
      AAttributes.Add(S::BorderStyle, WebBorderStyleNames[static_cast<size_t>(borderStyle)]);
    else if (borderWidth.Value() != 0)
      AAttributes.Add(S::BorderStyle, u"solid");
  } else if (borderStyle != TdxWebBorderStyle::NotSet) {
    // A style without a width is still written; the width is then left to the browser.
    AAttributes.Add(S::BorderStyle, WebBorderStyleNames[static_cast<size_t>(borderStyle)]);
  }
  TdxWebFontInfo* font = Font();
  const std::vector<String> names = font->Names();
  if (!names.empty()) {
    String joined;
    // Names are joined with commas and not quoted: "Arial" and "Verdana" give "Arial,Verdana".
    for (const String& name : names)
      joined += (joined.empty() ? u"" : u",") + name;
    AAttributes.Add(S::FontFamily, joined);
  }
  if (!font->Size().IsEmpty())
    AAttributes.Add(S::FontSize, font->Size().ToString());
  // The bit decides, not the value: bold assigned as false writes "normal" and so overrides an
  // inherited weight, while an unassigned one writes nothing and lets it inherit.
  if (IsSet(TAssigned::FontBold))
    AAttributes.Add(S::FontWeight, font->Bold() ? u"bold" : u"normal");
  if (IsSet(TAssigned::FontItalic))
    AAttributes.Add(S::FontStyle, font->Italic() ? u"italic" : u"normal");
  // Each later part brings its own leading blank: underline with strikeout gives "underline
  // line-through", overline alone gives " overline". CSS ignores the leading blank.
  String decoration;
  if (font->Underline())
    decoration = u"underline";
  if (font->Overline())
    decoration += u" overline";
  if (font->Strikeout())
    decoration += u" line-through";
  // With no line switched on but at least one flag assigned as false, "none" is written; with no
  // flag assigned the declaration is left out.
  if (!decoration.empty())
    AAttributes.Add(S::TextDecoration, decoration);
  else if (IsSet(TAssigned::FontUnderline) || IsSet(TAssigned::FontOverline) ||
           IsSet(TAssigned::FontStrikeout))
    AAttributes.Add(S::TextDecoration, u"none");
  if (!Height().IsEmpty())
    AAttributes.Add(S::Height, Height().ToString());
  if (!Width().IsEmpty())
    AAttributes.Add(S::Width, Width().ToString());
}

namespace {

bool IsColourValue(TAssigned AValue) {
  return AValue == TAssigned::BackColor || AValue == TAssigned::BorderColor ||
         AValue == TAssigned::ForeColor;
}

bool IsUnitValue(TAssigned AValue) {
  return AValue == TAssigned::BorderWidth || AValue == TAssigned::Height ||
         AValue == TAssigned::Width;
}

// A value that counts when copied: colours not 0, units not empty.
bool CountsWhenCopied(const TdxWebStyle& AStyle, TAssigned AValue) {
  if (!AStyle.IsSet(AValue))
    return false;
  const TdxStateValue& value = AStyle.ViewState().GetItem(WebStyleBagKey(AValue));
  if (IsColourValue(AValue))
    return std::get_if<TdxAlphaColor>(&value) && std::get<TdxAlphaColor>(value) != 0;
  if (IsUnitValue(AValue))
    return std::get_if<TdxWebUnit>(&value) && !std::get<TdxWebUnit>(value).IsEmpty();
  // Of the values passed in, the border style ends here: it counts whenever it is assigned, so
  // CopyFrom() also carries over an assigned NotSet.
  return true;
}

// Assigned here with nothing that counts: a colour of 0, an empty unit.
bool IsAssignedEmpty(const TdxWebStyle& AStyle, TAssigned AValue) {
  // The border style is not among the kinds tested, so a NotSet assigned here is kept when another
  // style is merged in.
  return AStyle.IsSet(AValue) && (IsColourValue(AValue) || IsUnitValue(AValue)) &&
         !CountsWhenCopied(AStyle, AValue);
}

// The values that copying and merging move from bag to bag. The CSS class and the font values are
// missing because both methods treat them separately.
constexpr TAssigned WebStyleOwnValues[] = {
    TAssigned::BackColor,   TAssigned::BorderColor, TAssigned::ForeColor, TAssigned::BorderWidth,
    TAssigned::BorderStyle, TAssigned::Height,      TAssigned::Width};

} // namespace

// Values that count in the source overwrite those here; the others stay. A style with a registered
// class is read-only and raises, even when the source is null or empty.
void TdxWebStyle::CopyFrom(TdxWebStyle* AStyle) {
  if (!FRegisteredCssClass.empty())
    throw EInvalidOperation(u"Style_RegisteredStylesAreReadOnly");
  if (!AStyle || AStyle->IsEmpty())
    return;
  Font()->CopyFrom(AStyle->Font());
  if (AStyle->IsSet(TAssigned::CssClass))
    SetCssClass(AStyle->CssClass());
  // The source's own class has already been taken over, so the registered one is appended to it:
  // "b" with the registered "r" gives "b r". Own values that the source also has are then removed,
  // since inline declarations would win over the class.
  if (!AStyle->RegisteredCssClass().empty()) {
    const String own = CssClass();
    SetCssClass(own.empty() ? AStyle->RegisteredCssClass()
                            : own + u" " + AStyle->RegisteredCssClass());
    // What the registered class covers is no longer set here.
    for (const TAssigned value : WebStyleOwnValues)
      if (CountsWhenCopied(*AStyle, value))
        RemoveValue(value);
    return;
  }
  for (const TAssigned value : WebStyleOwnValues)
    if (CountsWhenCopied(*AStyle, value)) {
      // The stored value is copied as it is, which keeps its type and skips the range checks of
      // the setters; the source already passed them.
      ViewState().AddOrSetValue(WebStyleBagKey(value),
                                AStyle->ViewState().GetItem(WebStyleBagKey(value)));
      SetBit(value);
    }
}

// What is set here wins, and the source only fills gaps. An empty target has nothing to protect
// and takes the plain copy.
void TdxWebStyle::MergeWith(TdxWebStyle* AStyle) {
  if (!FRegisteredCssClass.empty())
    throw EInvalidOperation(u"Style_RegisteredStylesAreReadOnly");
  if (!AStyle || AStyle->IsEmpty())
    return;
  if (IsEmpty()) {
    CopyFrom(AStyle);
    return;
  }
  Font()->MergeWith(AStyle->Font());
  if (AStyle->IsSet(TAssigned::CssClass) && !IsSet(TAssigned::CssClass))
    SetCssClass(AStyle->CssClass());
  // The registered class is appended, but unlike in CopyFrom() the own values stay and take
  // precedence over it as inline declarations. With "a" here, "b" and the registered "r" in the
  // source, the result is "a r".
  if (!AStyle->RegisteredCssClass().empty()) {
    const String own = CssClass();
    SetCssClass(own.empty() ? AStyle->RegisteredCssClass()
                            : own + u" " + AStyle->RegisteredCssClass());
    return;
  }
  // A gap is a value never set or one assigned empty: an own width of an empty unit is replaced by
  // the source's width, an own 10px stays.
  for (const TAssigned value : WebStyleOwnValues)
    if (CountsWhenCopied(*AStyle, value) && (!IsSet(value) || IsAssignedEmpty(*this, value))) {
      ViewState().AddOrSetValue(WebStyleBagKey(value),
                                AStyle->ViewState().GetItem(WebStyleBagKey(value)));
      SetBit(value);
    }
}

void TdxWebStyle::Reset() {
  // Without a bag no value was ever stored. With one, only the keys assigned here are removed, as
  // a bag passed in may hold entries of others.
  if (FStateBag) {
    for (const TAssigned value :
         {TAssigned::CssClass, TAssigned::BackColor, TAssigned::ForeColor, TAssigned::BorderColor,
          TAssigned::BorderWidth, TAssigned::BorderStyle, TAssigned::Height, TAssigned::Width})
      if (IsSet(value))
        FStateBag->Remove(WebStyleBagKey(value));
    Font()->Reset();
    FStateBag->Remove(u"_!SB");
  }
  // Comes last, because the loop above and the font's Reset() use the bits to find what they have
  // to remove.
  FAssignedValues = 0;
}

// ---- TdxWebFontInfo ------------------------------------------------------------

#define ZENDREL_WEB_FONT_FLAG(Name)                                                                \
  bool TdxWebFontInfo::Name() const {                                                              \
    return WebStyleValue<bool>(*FOwner, TAssigned::Font##Name, false);                             \
  }                                                                                                \
  void TdxWebFontInfo::Set##Name(bool AValue) {                                                    \
    FOwner->ViewState().AddOrSetValue(WebStyleBagKey(TAssigned::Font##Name), AValue);              \
    FOwner->SetBit(TAssigned::Font##Name);                                                         \
  }
// Setting a flag to false is an assignment too: the bit makes the style write "normal" or "none",
// and a merge then leaves the flag alone.
ZENDREL_WEB_FONT_FLAG(Bold)
ZENDREL_WEB_FONT_FLAG(Italic)
ZENDREL_WEB_FONT_FLAG(Overline)
ZENDREL_WEB_FONT_FLAG(Strikeout)
ZENDREL_WEB_FONT_FLAG(Underline)
#undef ZENDREL_WEB_FONT_FLAG

std::vector<String> TdxWebFontInfo::Names() const {
  return WebStyleValue<std::vector<String>>(*FOwner, TAssigned::FontNames, {});
}

void TdxWebFontInfo::SetNames(const std::vector<String>& AValue) {
  // An empty list is stored and marked as assigned as well; ClearDefaults() turns it back into an
  // unset value.
  FOwner->ViewState().AddOrSetValue(WebStyleBagKey(TAssigned::FontNames), AValue);
  FOwner->SetBit(TAssigned::FontNames);
}

String TdxWebFontInfo::Name() const {
  const std::vector<String> names = Names();
  return names.empty() ? String() : names.front();
}

void TdxWebFontInfo::SetName(const String& AValue) {
  // Replaces the whole list: after the names A and B, SetName(C) leaves only C. An empty name
  // gives an empty list, not a list with an empty name.
  SetNames(AValue.empty() ? std::vector<String>{} : std::vector<String>{AValue});
}

TdxWebFontUnit TdxWebFontInfo::Size() const {
  return WebStyleValue<TdxWebFontUnit>(*FOwner, TAssigned::FontSize, TdxWebFontUnit());
}

void TdxWebFontInfo::SetSize(const TdxWebFontUnit& AValue) {
  // Only sizes given as a unit have a number to check; other kinds of size pass.
  if (AValue.Type() == TdxWebFontSize::AsUnit && AValue.Unit().Value() < 0)
    throw EArgumentOutOfRangeException(u"value");
  FOwner->ViewState().AddOrSetValue(WebStyleBagKey(TAssigned::FontSize), AValue);
  FOwner->SetBit(TAssigned::FontSize);
}

namespace {

// The values that belong to the font; CopyFrom() and MergeWith() walk this list, so a font value
// missing here would not be carried over.
constexpr TAssigned WebFontValues[] = {TAssigned::FontNames,     TAssigned::FontSize,
                                       TAssigned::FontBold,      TAssigned::FontItalic,
                                       TAssigned::FontUnderline, TAssigned::FontOverline,
                                       TAssigned::FontStrikeout};

// Callers check first that the source has the value assigned; the bit is set here without a test.
void CopyWebFontValue(TdxWebStyle& ATarget, const TdxWebStyle& ASource, TAssigned AValue) {
  ATarget.ViewState().AddOrSetValue(WebStyleBagKey(AValue),
                                    ASource.ViewState().GetItem(WebStyleBagKey(AValue)));
  ATarget.SetBit(AValue);
}

} // namespace

// Makes values equal to their default count as unassigned. Bold assigned as false, for instance,
// no longer writes "normal" afterwards, and a later MergeWith() may fill it.
void TdxWebFontInfo::ClearDefaults() {
  const auto clear = [this](TAssigned AValue) {
    FOwner->ViewState().Remove(WebStyleBagKey(AValue));
    FOwner->ClearBit(AValue);
  };
  if (Names().empty())
    clear(TAssigned::FontNames);
  if (Size().IsEmpty())
    clear(TAssigned::FontSize);
  if (!Bold())
    clear(TAssigned::FontBold);
  if (!Italic())
    clear(TAssigned::FontItalic);
  if (!Underline())
    clear(TAssigned::FontUnderline);
  if (!Overline())
    clear(TAssigned::FontOverline);
  if (!Strikeout())
    clear(TAssigned::FontStrikeout);
}

void TdxWebFontInfo::CopyFrom(TdxWebFontInfo* AFont) {
  if (!AFont)
    return;
  const TdxWebStyle& source = *AFont->Owner();
  const bool registered = !source.RegisteredCssClass().empty();
  for (const TAssigned value : WebFontValues) {
    // An empty size does not replace a size here, but an empty name list or a false flag does, as
    // both count as assigned.
    if (!source.IsSet(value) || (value == TAssigned::FontSize && AFont->Size().IsEmpty()))
      continue;
    // With a registered class the source's values come through that class, so the same values are
    // removed here instead of copied; left inline they would override it.
    if (registered) {
      FOwner->ViewState().Remove(WebStyleBagKey(value));
      FOwner->ClearBit(value);
    } else {
      CopyWebFontValue(*FOwner, source, value);
    }
  }
}

void TdxWebFontInfo::MergeWith(TdxWebFontInfo* AFont) {
  // Nothing to take from a style with a registered class: the owning style's MergeWith() appends
  // the class name instead.
  if (!AFont || !AFont->Owner()->RegisteredCssClass().empty())
    return;
  const TdxWebStyle& source = *AFont->Owner();
  for (const TAssigned value : WebFontValues) {
    if (!source.IsSet(value))
      continue;
    // A size that is assigned but empty is treated as a gap. Flags get no such exception, so an
    // own false stays against a true in the source.
    const bool emptySizeHere =
        value == TAssigned::FontSize && FOwner->IsSet(value) && Size().IsEmpty();
    if (!FOwner->IsSet(value) || emptySizeHere)
      CopyWebFontValue(*FOwner, source, value);
  }
}

void TdxWebFontInfo::Reset() {
  for (const TAssigned value :
       {TAssigned::FontNames, TAssigned::FontSize, TAssigned::FontBold, TAssigned::FontItalic,
        TAssigned::FontUnderline, TAssigned::FontOverline, TAssigned::FontStrikeout})
    if (FOwner->IsSet(value)) {
      // Reached only for assigned values, so resetting an untouched font neither creates a bag nor
      // removes foreign entries.
      FOwner->ViewState().Remove(WebStyleBagKey(value));
      FOwner->ClearBit(value);
    }
}

String TdxWebFontInfo::ToString() const {
  const String size = Size().ToString();
  const String name = Name();
  // Gives "Arial, 10pt" with both parts, the one part without a comma, and an empty string with
  // neither.
  if (size.empty())
    return name;
  if (name.empty())
    return size;
  return name + u", " + size;
}

// ---- Declaration routines ------------------------------------------------------

String CssFontFamilyValue(const String& AFontName) {
  // Three results are possible: a plain name unchanged, a plain name in quotes, or a quoted name
  // with escapes. "Times New Roman" stays bare, since CSS accepts a family name as a row of
  // identifiers.
  bool plain = true;
  bool blankBeforeDigit = false;
  for (size_t i = 0; i < AFontName.size(); ++i) {
    const Char ch = AFontName[i];
    // An unquoted CSS identifier may not begin with a digit, so a word such as the "3" in "Font 3"
    // forces quotes and gives 'Font 3'. A blank at the very end has no following character and
    // does not count.
    if (IsWhiteSpace(ch) && i + 1 < AFontName.size() && IsDigit(AFontName[i + 1]))
      blankBeforeDigit = true;
    if (!(IsLetterOrDigit(ch) || ch == u' ' || ch == u'-' || ch == u'_'))
      plain = false;
  }
  if (plain && !blankBeforeDigit)
    return AFontName;
  if (plain)
    return u"'" + AFontName + u"'";
  // A CSS string: quotes, backslashes, markup and control characters
  // escaped, so that a name can neither end the declaration nor the style
  // element it stands in.
  String result(u"'");
  for (const Char ch : AFontName) {
    // These characters have no special meaning inside a quoted CSS string. Everything from 0x80 up
    // passes unchanged, so both halves of a surrogate pair stay together.
    if (IsLetterOrDigit(ch) || ch == u' ' || ch == u'-' || ch == u'_' || ch == u'.' || ch == u',' ||
        ch == u'&' || ch == u'(' || ch == u')' || ch >= 0x80) {
      result += ch;
    } else {
      // Written as backslash, hex code and blank. The blank ends the escape and belongs to it: a
      // double quote before "b" becomes \22 b, while \22b would be read as one other character.
      result += u'\\';
      result += LowerCase(IntToHex(ch, 1));
      result += u' ';
    }
  }
  result += u'\'';
  return result;
}

void FillFontStyleAttributes(const String& AFontName, float ASize, TdxGraphicUnit AUnit, bool ABold,
                             bool AItalic, bool AStrikeout, bool AUnderline, bool APixelMode,
                             TdxCssStyleCollection& AStyle) {
  // Added by name, so an entry for the same property that was added by key is replaced.
  AStyle.Add(u"font-family", CssFontFamilyValue(AFontName));
  AStyle.Add(u"font-size",
             APixelMode ? FontSizeToPixelString(ASize, AUnit) : FontSizeToString(ASize, AUnit));
  // Weight and style are written even when normal, so that the text does not inherit bold or
  // italic from an enclosing element.
  AStyle.Add(u"font-weight", ABold ? u"bold" : u"normal");
  AStyle.Add(u"font-style", AItalic ? u"italic" : u"normal");
  // Left out when neither line is wanted; both together give " line-through underline", whose
  // leading blank CSS ignores.
  String decoration;
  if (AStrikeout)
    decoration += u" line-through";
  if (AUnderline)
    decoration += u" underline";
  if (!decoration.empty())
    AStyle.Add(u"text-decoration", decoration);
}

void FillTextStyleAttributes(const String& AFontName, float ASize, TdxGraphicUnit AUnit, bool ABold,
                             bool AItalic, bool AStrikeout, bool AUnderline,
                             TdxAlphaColor AForeColor, TdxAlphaColor ABackColor, bool APixelMode,
                             TdxCssStyleCollection& AStyle) {
  // The automatic colour (the empty one) is the reader's own text colour: no
  // declaration, so that a reader keeps it automatic.
  if (AForeColor != 0)
    AStyle.Add(u"color", ColorToHtmlString(AForeColor));
  // Unlike the text colour, the background has no test for 0 and is declared in every case.
  AStyle.Add(u"background-color", ColorToHtmlString(ABackColor));
  FillFontStyleAttributes(AFontName, ASize, AUnit, ABold, AItalic, AStrikeout, AUnderline,
                          APixelMode, AStyle);
}

} // namespace zendrel
