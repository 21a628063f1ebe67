// The WordprocessingML spellings of the model's enumerations and the
// character and colour tables, shared by the DOCX reader and writer. Each
// value has its transitional OpenXML keyword and the WordML keyword of the
// older vocabulary, which VML attributes use too ("dotDash", "dot-dash").
// The tables are built once for the process (RegisterDocxFormat builds them
// at start-up) and only read afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/CoreExceptions.h"
#include "platform/core/Types.h"

namespace zendrel {

enum class TdxBorderLineStyle : uint8_t;
enum class TdxFootNotePosition : uint8_t;
enum class TdxListNumberAlignment : uint8_t;
enum class TdxRichEditConditionalTableStyleFormattingType : uint8_t;
enum class TdxRichEditLineNumberingRestart : uint8_t;
enum class TdxRichEditNumberingFormat : uint8_t;
enum class TdxRichEditNumberingType : uint8_t;
enum class TdxRichEditParagraphAlignment : uint8_t;
enum class TdxRichEditParagraphLineSpacing : uint8_t;
enum class TdxRichEditSectionStartType : uint8_t;
enum class TdxRichEditTabAlignmentType : uint8_t;
enum class TdxRichEditTabLeaderType : uint8_t;
enum class TdxRichEditUnderlineType : uint8_t;
enum class TdxShadingPattern : uint8_t;
enum class TdxTextDirection : uint8_t;
enum class TdxVerticalAlignment : uint8_t;
enum class TdxWidthUnitType : uint8_t;
enum class TdxRichEditTableLayoutType : uint8_t;
enum class TdxHorizontalAlignMode : uint8_t;
enum class TdxHorizontalAnchorTypes : uint8_t;
enum class TdxVerticalAlignMode : uint8_t;
enum class TdxVerticalAnchorTypes : uint8_t;
enum class TdxHeightUnitType : uint8_t;
enum class TdxMergingState : uint8_t;
enum class TdxRichEditTableRowAlignment : uint8_t;
enum class TdxRichEditShapeHorizontalAlignment : uint8_t;
enum class TdxRichEditShapeVerticalAlignment : uint8_t;
enum class TdxRichEditShapeRelativeHorizontalPosition : uint8_t;
enum class TdxRichEditShapeRelativeVerticalPosition : uint8_t;
enum class TdxDrawingObjectRelativeFromHorizontal : uint8_t;
enum class TdxDrawingObjectRelativeFromVertical : uint8_t;
enum class TdxDrawingObjectTextWrapSide : uint8_t;
enum class TdxDrawingObjectTextWrapType : uint8_t;

// "dashDotStroked" gives "dash-dot-stroked": each capital becomes "-" and
// its lower case.
String ConvertToWordMLValue(StringView AOpenXmlValue);

// The Strict form names a side by the reading direction ("start", "end")
// where the transitional one says "left" and "right"; the text here runs
// left to right, so "start" is "left" and "end" is "right". Other values
// come back as they are.
String LeftRightOfSide(String AValue);

struct TdxWordProcessingMLValue {
  String FOpenXmlValue;
  bool FValuesAreEqual = false;
  String FWordMLValue;

  TdxWordProcessingMLValue() = default;
  // The WordML keyword derived from the OpenXML one.
  explicit TdxWordProcessingMLValue(StringView AOpenXmlValue)
      : TdxWordProcessingMLValue(AOpenXmlValue, ConvertToWordMLValue(AOpenXmlValue)) {}
  TdxWordProcessingMLValue(StringView AOpenXmlValue, StringView AWordMLValue)
      : FOpenXmlValue(AOpenXmlValue), FValuesAreEqual(AOpenXmlValue == AWordMLValue),
        FWordMLValue(AWordMLValue) {}
};

// One keyword pair per value of the enumeration T, in ordinal slots; every
// comparison is exact, case included.
template <class T>
class TdxMLDictionary {
public:
  // A filled slot raises "Duplicates not allowed".
  void Add(T AKey, TdxWordProcessingMLValue AValue) {
    const size_t slot = static_cast<size_t>(AKey);
    if (slot >= FSlots.size())
      FSlots.resize(slot + 1);
    if (FSlots[slot])
      throw EListError(u"Duplicates not allowed");
    FSlots[slot] = std::move(AValue);
  }
  void AddValue(T AKey, StringView AValue) { Add(AKey, TdxWordProcessingMLValue(AValue)); }

  bool TryGetValue(T AKey, TdxWordProcessingMLValue& AValue) const {
    const size_t slot = static_cast<size_t>(AKey);
    if (slot < FSlots.size() && FSlots[slot]) {
      AValue = *FSlots[slot];
      return true;
    }
    AValue = TdxWordProcessingMLValue();
    return false;
  }
  // An empty slot raises "Item not found".
  const TdxWordProcessingMLValue& operator[](T AKey) const {
    const size_t slot = static_cast<size_t>(AKey);
    if (slot >= FSlots.size() || !FSlots[slot])
      throw EListError(u"Item not found");
    return *FSlots[slot];
  }

  // Either keyword: a row whose two keywords agree wins at its first match;
  // otherwise the highest OpenXML match, then the highest WordML match.
  T GetKeyByStringDef(StringView AValue, T ADefaultKey) const {
    std::optional<T> openXml;
    std::optional<T> wordML;
    for (size_t i = 0; i < FSlots.size(); ++i) {
      if (!FSlots[i])
        continue;
      const TdxWordProcessingMLValue& value = *FSlots[i];
      if (value.FOpenXmlValue == AValue) {
        if (value.FValuesAreEqual)
          return static_cast<T>(i);
        openXml = static_cast<T>(i);
      } else if (value.FWordMLValue == AValue) {
        wordML = static_cast<T>(i);
      }
    }
    return openXml ? *openXml : wordML ? *wordML : ADefaultKey;
  }
  // The lowest key with that OpenXML (WordML) keyword.
  T GetKeyByOpenXmlStringDef(StringView AValue, T ADefaultKey) const {
    for (size_t i = 0; i < FSlots.size(); ++i)
      if (FSlots[i] && FSlots[i]->FOpenXmlValue == AValue)
        return static_cast<T>(i);
    return ADefaultKey;
  }
  T GetKeyByWordMLStringDef(StringView AValue, T ADefaultKey) const {
    for (size_t i = 0; i < FSlots.size(); ++i)
      if (FSlots[i] && FSlots[i]->FWordMLValue == AValue)
        return static_cast<T>(i);
    return ADefaultKey;
  }
  // The highest key with that OpenXML (WordML) keyword.
  bool TryGetKeyByOpenXmlString(StringView AValue, T& AKey) const {
    for (size_t i = FSlots.size(); i-- > 0;)
      if (FSlots[i] && FSlots[i]->FOpenXmlValue == AValue) {
        AKey = static_cast<T>(i);
        return true;
      }
    return false;
  }
  bool TryGetKeyByWordMLString(StringView AValue, T& AKey) const {
    for (size_t i = FSlots.size(); i-- > 0;)
      if (FSlots[i] && FSlots[i]->FWordMLValue == AValue) {
        AKey = static_cast<T>(i);
        return true;
      }
    return false;
  }

private:
  std::vector<std::optional<TdxWordProcessingMLValue>> FSlots;
};

// A table keyed by a character or a colour, read backwards by either
// keyword.
template <class K>
class TdxMLKeyedTable {
public:
  void Add(K AKey, StringView AOpenXmlValue) {
    for (const auto& [key, value] : FRows)
      if (key == AKey)
        throw EListError(u"Duplicates not allowed");
    FRows.emplace_back(AKey, TdxWordProcessingMLValue(AOpenXmlValue));
  }
  const std::vector<std::pair<K, TdxWordProcessingMLValue>>& Rows() const { return FRows; }
  bool TryGetValue(K AKey, TdxWordProcessingMLValue& AValue) const {
    for (const auto& [key, value] : FRows)
      if (key == AKey) {
        AValue = value;
        return true;
      }
    return false;
  }
  // The key one of whose keywords is AValue, else ADefaultKey.
  K GetKeyByStringDef(StringView AValue, K ADefaultKey) const {
    for (const auto& [key, value] : FRows)
      if (value.FOpenXmlValue == AValue || value.FWordMLValue == AValue)
        return key;
    return ADefaultKey;
  }

private:
  std::vector<std::pair<K, TdxWordProcessingMLValue>> FRows;
};

const TdxMLDictionary<TdxRichEditUnderlineType>& UnderlineTable();
const TdxMLDictionary<TdxRichEditParagraphAlignment>& ParagraphAlignmentTable();
const TdxMLDictionary<TdxRichEditParagraphLineSpacing>& LineSpacingTable();
const TdxMLDictionary<TdxRichEditTabAlignmentType>& TabAlignmentTable();
const TdxMLDictionary<TdxRichEditTabLeaderType>& TabLeaderTable();
const TdxMLDictionary<TdxTextDirection>& TextDirectionTable();
const TdxMLDictionary<TdxShadingPattern>& ShadingPatternTable();
const TdxMLDictionary<TdxVerticalAlignment>& VerticalAlignmentTable();
const TdxMLDictionary<TdxRichEditSectionStartType>& SectionStartTypeTable();
const TdxMLDictionary<TdxRichEditLineNumberingRestart>& LineNumberingRestartTable();
const TdxMLDictionary<TdxFootNotePosition>& FootNotePositionTable();
const TdxMLDictionary<TdxRichEditNumberingFormat>& NumberingFormatTable();
const TdxMLDictionary<TdxRichEditNumberingType>& NumberingListTypeTable();
const TdxMLDictionary<TdxListNumberAlignment>& ListNumberAlignmentTable();
const TdxMLDictionary<TdxRichEditConditionalTableStyleFormattingType>&
ConditionalTableStyleTypeTable();
const TdxMLDictionary<TdxBorderLineStyle>& BorderLineStyleTable();
// Tables and floating objects. The alignment, merging and wrap tables have
// no row for None (Inline); the writer decides what to write for it.
const TdxMLDictionary<TdxWidthUnitType>& WidthUnitTypeTable();
const TdxMLDictionary<TdxRichEditTableLayoutType>& TableLayoutTypeTable();
const TdxMLDictionary<TdxHorizontalAlignMode>& HorizontalAlignModeTable();
const TdxMLDictionary<TdxHorizontalAnchorTypes>& HorizontalAnchorTypeTable();
const TdxMLDictionary<TdxVerticalAlignMode>& VerticalAlignModeTable();
const TdxMLDictionary<TdxVerticalAnchorTypes>& VerticalAnchorTypeTable();
const TdxMLDictionary<TdxHeightUnitType>& HeightUnitTypeTable();
const TdxMLDictionary<TdxMergingState>& MergingStateTable();
const TdxMLDictionary<TdxRichEditTableRowAlignment>& TableRowAlignmentTable();
const TdxMLDictionary<TdxRichEditShapeHorizontalAlignment>& ShapeHorizontalAlignmentTable();
const TdxMLDictionary<TdxRichEditShapeVerticalAlignment>& ShapeVerticalAlignmentTable();
const TdxMLDictionary<TdxRichEditShapeRelativeHorizontalPosition>&
ShapeRelativeHorizontalPositionTable();
const TdxMLDictionary<TdxRichEditShapeRelativeVerticalPosition>&
ShapeRelativeVerticalPositionTable();
const TdxMLDictionary<TdxDrawingObjectRelativeFromHorizontal>& RelativeSizeHorizontalTable();
const TdxMLDictionary<TdxDrawingObjectRelativeFromVertical>& RelativeSizeVerticalTable();
// VML's own spellings of the relative sizes ("left-margin-area").
const TdxMLDictionary<TdxDrawingObjectRelativeFromHorizontal>& VmlRelativeSizeHorizontalTable();
const TdxMLDictionary<TdxDrawingObjectRelativeFromVertical>& VmlRelativeSizeVerticalTable();
const TdxMLDictionary<TdxDrawingObjectTextWrapSide>& TextWrapSideTable();
const TdxMLDictionary<TdxDrawingObjectTextWrapType>& TextWrapTypeTable();
// A text box's anchor: DrawingML "t", "ctr", "b", "just"; VML "top", ...
const TdxMLDictionary<TdxVerticalAlignment>& TextBoxVerticalAlignmentTable();

// U+000B "textWrapping", U+000C "page", U+000E "column".
const TdxMLKeyedTable<Char>& RunBreakTable();
const TdxMLKeyedTable<Char>& ChapterSeparatorTable();
const TdxMLKeyedTable<Char>& ListLevelSeparatorTable();
// Opaque colours; "none" is the empty colour 0.
const TdxMLKeyedTable<TdxAlphaColor>& HighlightColorTable();
// The DrawingML preset colour of a name (exact), or false.
bool TryGetPresetColor(StringView AName, TdxAlphaColor& AColor);
// The model's range-permission group and its keyword ("Everyone",
// "everyone"), in writing order.
const std::vector<std::pair<String, String>>& RangePermissionGroupTable();

// Builds every table now; the first use would otherwise.
void CreateWordProcessingMLValueTables();

} // namespace zendrel
