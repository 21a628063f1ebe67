// The base of the HTML reader's tag objects: one object per tag element,
// made through the reader's tag table, that changes the formatting state of
// the text inside it and adds breaks, text, fields or pictures through the
// importer. Here too: the value readers the tags and the CSS property
// handlers share (colours, alignments, widths, the border shorthands), the
// HTML font-size scale and the table of border line-style words.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/formatting/CharacterFormatting.h"
#include "formats/css/CssProperties.h"
#include "formats/html/HtmlParser.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentModel;
class TdxDocumentModelUnitConverter;
class TdxHtmlImporter;
enum class TdxRichEditParagraphAlignment : uint8_t;

// A CSS width and height in em, ex, rem or percent, resolved; Nil where
// the rule gives none.
struct TdxHtmlRelativeSize {
  TdxHtmlWidthUnit Width;
  TdxHtmlWidthUnit Height;
};

// What an open tag sets for the text and the paragraphs inside it; the
// states of the stack copy their parent's and change some of it.
struct TdxHtmlFormattingState {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  // The kind of line a CSS text-decoration names (double, wavy...), while
  // Underline is set.
  TdxRichEditUnderlineType UnderlineType = TdxRichEditUnderlineType::Single;
  // A CSS "text-decoration: none": no line even where the text's character
  // style (a link's) draws one.
  bool NoUnderline = false;
  bool UnderlineWordsOnly = false;
  bool Strikeout = false;
  bool DoubleStrikeout = false;
  bool AllCaps = false;
  int8_t Script = 0; // 1 superscript, 2 subscript
  int32_t DoubleFontSize = 24;
  // Whether a tag or a rule set the size (the text is not at the
  // document's default size).
  bool FontSizeUsed = false;
  int32_t HtmlFontSize = 3;
  String FontName;
  TdxAlphaColor ForeColor = 0;
  // The back colour of the text (highlighting), 0 when none.
  TdxAlphaColor BackColor = 0;
  // The character style of the text (a link's "Hyperlink").
  int32_t CharacterStyle = 0;
  // Paragraph values.
  int8_t Alignment = -1; // a TdxRichEditParagraphAlignment, -1 when not set
  // The alignment a center or an aligned heading gives the blocks inside
  // it, -1 when none did.
  int8_t DefaultAlignment = -1;
  int32_t SpacingBefore = -1; // -1 when not set
  int32_t SpacingAfter = -1;
  int32_t OutlineLevel = 0;
  int32_t Indent = 0; // left and right, from quotes
  int32_t LeftIndent = 0;
  int32_t RightIndent = 0;
  int32_t FirstLineIndent = 0;
  // The paragraph's shading, 0 when none.
  TdxAlphaColor ParagraphBackColor = 0;
  // A TdxRichEditParagraphLineSpacing, -1 when not set, and its value.
  int8_t LineSpacingType = -1;
  float LineSpacing = 0;
  // A break before the element's first paragraph; kept with the next
  // paragraph; its lines kept together.
  bool PageBreakBefore = false;
  bool KeepWithNext = false;
  bool KeepLinesTogether = false;
  // The paragraphs' own tab stops, shared by the states that copy them.
  std::shared_ptr<const std::vector<TdxTabInfo>> Tabs;
  bool Preformatted = false;
  // The list level of the text, -1 outside lists; the values the next list
  // level takes.
  int32_t LevelIndex = -1;
  TdxHtmlListLevelProperties ListProperties;
  // The numbering list the paragraphs join (-1: none) and their level.
  int32_t NumberingListIndex = -1;
  int32_t ListLevel = 0;
  // A picture's size (model units when set) and float from its CSS.
  TdxHtmlWidthUnit ImageWidth;
  TdxHtmlWidthUnit ImageHeight;
  TdxHtmlCssFloat CssFloat = TdxHtmlCssFloat::NotSet;
  // A span's run of spaces kept as written: its style attribute's
  // "mso-spacerun" (Yes, or any other value), for the span's own text.
  enum class TSpaceRun : uint8_t { None, Yes, Other };
  TSpaceRun SpaceRun = TSpaceRun::None;
  // Inside an Office paragraph (o:p): a lone "&nbsp;" only keeps an empty
  // paragraph from collapsing.
  bool OfficeParagraph = false;
  // Inside head, title, style or script: no text arrives.
  bool Hidden = false;
  // Text that arrives hidden (a CSS "display: none").
  bool HiddenText = false;
};

// HTML font sizes 1 to 7: 7.5, 10, 12, 13.5, 18, 24 and 36 points; one
// import steps through them from 3.
class TdxHtmlFontSize {
public:
  // AHtmlFontSize clamped to 1..7.
  static float GetFontSize(int32_t AHtmlFontSize);
  // Twice the points, rounded up.
  static int32_t GetDoubleFontSize(int32_t AHtmlFontSize);
  float GetLargerFontSize();
  float GetSmallerFontSize();
  int32_t GetLargerDoubleFontSize();
  int32_t GetSmallerDoubleFontSize();
  int32_t FontSize() const { return FFontSize; }

private:
  int32_t FFontSize = 3;
};

template <class T>
struct TdxTranslationTableEntry {
  T FKey;
  String FValue;
};

// Keys and the words that name them.
template <class T>
class TdxTranslationTable {
public:
  void Add(T AKey, String AValue) { FItems.push_back({AKey, std::move(AValue)}); }
  // The key of the first entry whose word equals AStr (lower-cased unless
  // case-sensitive), else ADefaultValue; ADefaultValue for an empty text.
  T GetEnumValue(StringView AStr, T ADefaultValue, bool ACaseSensitive = false) const;
  // The word of AKey, else of ADefaultKey, else empty.
  String GetStringValue(T AKey, T ADefaultKey) const;

private:
  std::vector<TdxTranslationTableEntry<T>> FItems;
};

// "none" (Nil), "dotted", "dashed", "double", "inset", "outset", "solid"
// (Single).
const TdxTranslationTable<TdxBorderLineStyle>& HtmlBorderLineStyleTable();

// One tag element as the reader acts on it. The importer opens it (the
// tag's and the matching CSS rules' values over the surrounding state, then
// the entry on the stack of open tags) and closes it when its close tag, or
// a tag that ends it, arrives.
class TdxTagBase {
public:
  explicit TdxTagBase(TdxHtmlImporter* AImporter) : FImporter(AImporter) {}
  TdxTagBase(const TdxTagBase&) = delete;
  TdxTagBase& operator=(const TdxTagBase&) = delete;
  virtual ~TdxTagBase();

  // The element the tag acts for (kept while the tag lives), read as the
  // tag ANameID (a namespace tag stands for its local name's tag).
  void SetElement(const TdxTag& AElement, TdxHtmlTagNameID ANameID);
  TdxHtmlTagNameID Name() const { return FName; }
  const TdxTag& Element() const { return static_cast<const TdxTag&>(*FElement); }
  TdxHtmlElementType ElementType() const { return FElement->ElementType(); }
  // The id attribute, upper case.
  const String& Id() const { return FId; }
  // The class names, upper case, in the attribute's order (repeats kept).
  const std::vector<String>& ClassNames() const { return FClassNames; }
  // Whether the tag has that (upper-case) class: a set once there are many,
  // made on the first question (most tags are never asked), so that many
  // classes cost one look-up each.
  bool HasClass(const String& AClassName) const;
  // The first attribute of that (upper-case) name; later ones are ignored.
  const TdxAttribute* FindAttribute(StringView AName) const;
  TdxHtmlImporter* Importer() const { return FImporter; }
  TdxDocumentModel* DocumentModel() const;

  // False for tags that hold nothing and are never closed: they act once.
  virtual bool CanAppendToTagStack() const { return true; }
  // Block tags end the paragraph before them and after them.
  virtual bool IsBlock() const { return false; }
  // What a CSS background colour of the tag colours: the text inside an
  // inline tag, the paragraphs of a block; a table's, row's or cell's is
  // its own (the table records take it), the page's is bgcolor's.
  enum class TBackgroundTarget : uint8_t { Text, Paragraph, None };
  virtual TBackgroundTarget BackgroundTarget() const {
    return IsBlock() ? TBackgroundTarget::Paragraph : TBackgroundTarget::Text;
  }
  // The tag's own values over AState, the state of the text it holds.
  virtual void ApplyTagProperties(TdxHtmlFormattingState& AState);
  // Whether the text inside the tag is hidden, inside a parent whose text
  // is or is not: the tag's own say, which outlasts a tag closed below it.
  virtual bool ContentHidden(bool AParentHidden) const { return AParentHidden; }
  // The matching rules of the style sheets and the style attribute over
  // AState, after the tag's own values.
  virtual void ApplyCssProperties(TdxHtmlFormattingState& AState);
  // The table, row, cell and picture records of one matching rule or of
  // the style attribute; tags that build tables take theirs. ARelative:
  // the rule's width and height in em, ex, rem or percent, resolved against
  // the text it applies to (Nil where the rule has none); they stand over
  // the width and height in the records.
  virtual void ApplyCssRecords(TdxCssProperties& AProperties, const TdxHtmlRelativeSize& ARelative);
  // After the state is made and before the tag enters the stack.
  virtual void StateReady(TdxHtmlFormattingState& AState);
  // The tag's structural effect (paragraph breaks and the like), when it
  // opens and again when it closes.
  virtual void FunctionalTagProcess();
  // After the tag entered the stack.
  virtual void OpenTagProcessCore();
  // For the close tag, with the stack index of the open tag it closes,
  // before that entry goes.
  virtual void BeforeDeleteTagFromStack(int32_t AIndexOfDeletedTag);
  // For an empty element (<x/>).
  virtual void EmptyTagProcess();
  // Whether an empty element opens as the start tag does instead, as a
  // browser reads it (the slash means nothing in HTML).
  virtual bool OpensWhenEmpty() const { return false; }
  // For every element of the tag, before anything else happens with it.
  virtual void DeleteOldOpenTag();
  // For a close tag that closes nothing.
  virtual void UnmatchedCloseProcess();
  // The lowest stack index a close tag of this name searches down to.
  virtual int32_t GetStartIndexAllowedSearchScope() const;
  // The decoded content text the tag holds.
  virtual void AppendTextContent(const String& AText);

  // An HTML colour attribute: "#rrggbb", "#rgb", six bare hex digits,
  // "rgb(r, g, b)" or a colour name; 0, the empty colour, otherwise.
  static TdxAlphaColor GetColorValue(StringView AValue);
  static TdxAlphaColor GetColorByName(StringView AName);
  static TdxAlphaColor GetColorByRgb(StringView AValue);
  // The two hex digits at AStartIndex (blanks around them allowed), or -1.
  static int32_t GetColor(StringView AColorName, int32_t AStartIndex);
  static TdxAlphaColor ParseRGB(StringView AValue);
  // The letters of each comma-separated piece; empty pieces are left out.
  static std::vector<String> ParseMediaAttribute(StringView AValue);
  // A pixel count ("10" or "10px"), a CSS length or a percentage as a width:
  // fiftieths of a percent, model units, or Nil when unreadable.
  static TdxHtmlWidthUnit
  ConvertPixelsValueToWidthUnitInfo(TdxDocumentModelUnitConverter* AUnitConverter,
                                    StringView AValue);
  // AValue of the relative unit AUnit as a width: "em" of the text's size
  // AFontSize (whole points), "ex" of half of it, "rem" of the root's
  // (ARootDoubleFontSize, half points), each dropped to whole points; "%"
  // in fiftieths of a percent. Nil for any other unit.
  static TdxHtmlWidthUnit GetRelativeWidth(TdxDocumentModelUnitConverter* AUnitConverter,
                                           StringView AUnit, float AValue, int32_t AFontSize,
                                           int32_t ARootDoubleFontSize);
  static bool ReadParagraphAlignment(StringView AValue,
                                     TdxRichEditParagraphAlignment& ATargetAlignment);
  static TdxVerticalAlignment ReadVerticalAlignment(StringView AValue);
  static bool ImportAlignment(StringView AValue, TdxRichEditTableRowAlignment& ATargetAlignment);
  static TdxAlphaColor ImportColor(TdxDocumentModelUnitConverter* AUnitConverter,
                                   StringView AValue);
  // "thin", "medium" and "thick" are 2, 4 and 6 pixels.
  static TdxHtmlWidthUnit ImportBorderWidthCore(TdxDocumentModelUnitConverter* AUnitConverter,
                                                StringView AValue);
  static bool ImportBorderLineStyle(StringView AValue, TdxHtmlBorderProperty& ABorder);
  // One to four values for the sides, as CSS gives them; more do nothing.
  static void ImportBordersLineStyles(TdxDocumentModelUnitConverter* AUnitConverter,
                                      StringView AValue, TdxHtmlBordersProperties& ABorders);
  static void ImportBordersColors(TdxDocumentModelUnitConverter* AUnitConverter, StringView AValue,
                                  TdxHtmlBordersProperties& ABorders);
  static void ImportBordersWidths(TdxDocumentModelUnitConverter* AUnitConverter, StringView AValue,
                                  TdxHtmlBordersProperties& ABorders);

protected:
  // The alignment attribute AName over AState's paragraph alignment;
  // whether it named one.
  bool ApplyAlignmentAttribute(StringView AName, TdxHtmlFormattingState& AState) const;

private:
  TdxHtmlImporter* FImporter;
  TdxHtmlTagNameID FName = TdxHtmlTagNameID::Unknown;
  TdxHtmlElementRef FElement;
  String FId;
  std::vector<String> FClassNames;
  mutable std::unordered_set<String> FClasses;
};

// Makes the tag object of a tag id; nil for ids without one.
std::unique_ptr<TdxTagBase> CreateHtmlTag(TdxHtmlTagNameID ANameID, TdxHtmlImporter* AImporter);

} // namespace zendrel
