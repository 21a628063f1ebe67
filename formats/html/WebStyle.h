// The style objects of the HTML writer's controls: the control style that
// turns a CSS class, colours, borders, sizes and font settings into a class
// attribute and inline declarations, its font part, and the set of CSS
// declarations of one element, which also keeps its style text. The
// declaration routines turn run formatting into declarations.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "formats/html/HtmlTextWriter.h"
#include "formats/html/WebUnit.h"
#include "platform/core/Types.h"
#include "platform/drawing/Dpi.h"

namespace zendrel {

class TdxHtmlTextWriter;
class TdxStateBag;
class TdxWebStyle;

enum class TdxWebBorderStyle : uint8_t {
  NotSet,
  None,
  Dotted,
  Dashed,
  Solid,
  Double,
  Groove,
  Ridge,
  Inset,
  Outset
};

// The declarations of one element: those added by property name (letter
// case counts) and those added by known property. Adding one form removes
// the same property held in the other, so there is one declaration per
// property. Over a bag, the bag's "style" entry follows every change.
class TdxCssStyleCollection {
public:
  // ABag is not owned and may be null.
  explicit TdxCssStyleCollection(TdxStateBag* ABag = nullptr) : FState(ABag) {}

  // An empty name raises (argument nil, "key").
  void Add(StringView AName, const String& AValue);
  void Add(TdxHtmlTextWriterStyle AKey, const String& AValue);
  String GetItem(StringView AName);
  String GetItem(TdxHtmlTextWriterStyle AKey) const;
  void Remove(StringView AName);
  void Remove(TdxHtmlTextWriterStyle AKey);
  void Clear();
  int32_t Count();
  // The names, then the CSS names of the known properties.
  std::vector<String> Keys();
  // Each name of Keys() with its GetItem, in that order, without copying
  // the names or searching for each one's value.
  template <class TVisit>
  void ForEachItem(TVisit AVisit);
  // The style text ("color:red;font-size:12pt;").
  String Value();
  void SetValue(const String& AValue);
  void Render(TdxCssTextWriter& AWriter);
  void Render(TdxHtmlTextWriter& AWriter);
  String BuildString();

private:
  void ParseStyleTextIfNeeded();
  void StyleChanged();

  std::unique_ptr<std::vector<std::pair<String, String>>> FStyleTable;
  std::vector<std::pair<TdxHtmlTextWriterStyle, String>> FHtmlStyleTable;
  TdxStateBag* FState;
  String FStyle;
};

template <class TVisit>
void TdxCssStyleCollection::ForEachItem(TVisit AVisit) {
  ParseStyleTextIfNeeded();
  // A name is in the table once: its own entry holds what GetItem finds.
  for (const auto& entry : *FStyleTable)
    AVisit(StringView(entry.first), entry.second);
  for (const auto& entry : FHtmlStyleTable) {
    const String name = TdxCssTextWriter::GetStyleName(entry.first);
    AVisit(StringView(name), GetItem(name));
  }
}

class TdxWebFontInfo {
public:
  explicit TdxWebFontInfo(TdxWebStyle* AOwner) : FOwner(AOwner) {}

  bool Bold() const;
  void SetBold(bool AValue);
  bool Italic() const;
  void SetItalic(bool AValue);
  bool Overline() const;
  void SetOverline(bool AValue);
  bool Strikeout() const;
  void SetStrikeout(bool AValue);
  bool Underline() const;
  void SetUnderline(bool AValue);
  String Name() const;
  void SetName(const String& AValue);
  std::vector<String> Names() const;
  void SetNames(const std::vector<String>& AValue);
  TdxWebFontUnit Size() const;
  // A negative length raises "value".
  void SetSize(const TdxWebFontUnit& AValue);
  TdxWebStyle* Owner() const { return FOwner; }
  // Drops the values that say nothing: no names, an empty size, false flags.
  void ClearDefaults();
  void CopyFrom(TdxWebFontInfo* AFont);
  void MergeWith(TdxWebFontInfo* AFont);
  void Reset();
  String ToString() const;

private:
  TdxWebStyle* FOwner;
};

class TdxWebStyle {
public:
  enum class TAssignedValue : uint8_t {
    BackColor,
    BorderColor,
    BorderStyle,
    BorderWidth,
    CssClass,
    ForeColor,
    Height,
    Width,
    FontBold,
    FontItalic,
    FontNames,
    FontOverline,
    FontSize,
    FontStrikeout,
    FontUnderline
  };

  // Shares ABag; without one the style makes and owns its own.
  explicit TdxWebStyle(TdxStateBag* ABag = nullptr);
  ~TdxWebStyle();
  TdxWebStyle(const TdxWebStyle&) = delete;
  TdxWebStyle& operator=(const TdxWebStyle&) = delete;

  TdxAlphaColor BackColor() const;
  void SetBackColor(TdxAlphaColor AValue);
  TdxAlphaColor BorderColor() const;
  void SetBorderColor(TdxAlphaColor AValue);
  TdxAlphaColor ForeColor() const;
  void SetForeColor(TdxAlphaColor AValue);
  TdxWebBorderStyle BorderStyle() const;
  void SetBorderStyle(TdxWebBorderStyle AValue);
  TdxWebUnit BorderWidth() const;
  // A percentage or a negative width raises "value".
  void SetBorderWidth(const TdxWebUnit& AValue);
  TdxWebUnit Height() const;
  // A negative height raises "AValue".
  void SetHeight(const TdxWebUnit& AValue);
  TdxWebUnit Width() const;
  void SetWidth(const TdxWebUnit& AValue);
  String CssClass() const;
  void SetCssClass(const String& AValue);
  TdxWebFontInfo* Font();
  const String& RegisteredCssClass() const { return FRegisteredCssClass; }
  void SetRegisteredCssClass(const String& AValue) { FRegisteredCssClass = AValue; }

  bool IsEmpty() const { return FAssignedValues == 0 && FRegisteredCssClass.empty(); }
  bool IsSet(TAssignedValue AValue) const;
  void ClearBit(TAssignedValue AValue);
  void SetBit(TAssignedValue AValue);

  // The class attribute, and without a registered class the declarations
  // as queued styles.
  void AddAttributesToRender(TdxHtmlTextWriter& AWriter);
  void FillStyleAttributes(TdxCssStyleCollection& AAttributes);
  // Both raise "Style_RegisteredStylesAreReadOnly" on a style with a
  // registered class.
  void CopyFrom(TdxWebStyle* AStyle);
  void MergeWith(TdxWebStyle* AStyle);
  void Reset();

  TdxStateBag& ViewState();
  const TdxStateBag& ViewState() const { return const_cast<TdxWebStyle*>(this)->ViewState(); }

private:
  void RemoveValue(TAssignedValue AValue);

  uint16_t FAssignedValues = 0;
  std::unique_ptr<TdxWebFontInfo> FFontInfo;
  String FRegisteredCssClass;
  std::unique_ptr<TdxStateBag> FOwnStateBag;
  TdxStateBag* FStateBag;
};

// The bag key of a style value ("BackColor", "class", "Font_Bold").
StringView WebStyleBagKey(TdxWebStyle::TAssignedValue AValue);

// "font-family" (in apostrophes when a blank precedes a digit, as a CSS
// string with escapes when the name holds anything but letters, digits,
// blanks, "-" and "_"), "font-size" in points (or pixels), "font-weight",
// "font-style", and "text-decoration" when struck out or underlined.
void FillFontStyleAttributes(const String& AFontName, float ASize, TdxGraphicUnit AUnit, bool ABold,
                             bool AItalic, bool AStrikeout, bool AUnderline, bool APixelMode,
                             TdxCssStyleCollection& AStyle);
// "color" and "background-color" first, then the font declarations.
void FillTextStyleAttributes(const String& AFontName, float ASize, TdxGraphicUnit AUnit, bool ABold,
                             bool AItalic, bool AStrikeout, bool AUnderline,
                             TdxAlphaColor AForeColor, TdxAlphaColor ABackColor, bool APixelMode,
                             TdxCssStyleCollection& AStyle);
// The font name as CSS writes it.
String CssFontFamilyValue(const String& AFontName);

} // namespace zendrel
