// What CSS produces inside a reader: the property bundle one rule or one
// style attribute fills (paragraph and character formatting with their use
// masks, cell properties, and the small records of list levels, tables,
// rows, borders, images and lengths in relative units), the CSS element that
// pairs a selector with its bundle, and the length parser that turns a CSS
// length text into points.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/TextDirection.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/UnitInfo.h"
#include "engine/numbering/NumberingFormat.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/units/ValueParsing.h"
#include "platform/core/Types.h"

namespace zendrel {

// The words of a CSS tab stop ("tab-stops:right dotted 72pt"), which the
// writer writes and the reader reads; a stop without them is a left stop
// without a leader.
inline constexpr std::pair<TdxRichEditTabAlignmentType, const char16_t*> CssTabAlignments[] = {
    {TdxRichEditTabAlignmentType::Left, u"left"},
    {TdxRichEditTabAlignmentType::Center, u"center"},
    {TdxRichEditTabAlignmentType::Right, u"right"},
    {TdxRichEditTabAlignmentType::Decimal, u"decimal"}};
inline constexpr std::pair<TdxRichEditTabLeaderType, const char16_t*> CssTabLeaders[] = {
    {TdxRichEditTabLeaderType::Dots, u"dotted"},
    {TdxRichEditTabLeaderType::MiddleDots, u"middot"},
    {TdxRichEditTabLeaderType::Hyphens, u"dashed"},
    {TdxRichEditTabLeaderType::Underline, u"lined"},
    {TdxRichEditTabLeaderType::ThickLine, u"heavy"},
    {TdxRichEditTabLeaderType::EqualSign, u"equal"}};

class IdxListLevel;
class TdxBorderBase;
class TdxCharacterFormattingBase;
class TdxDocumentModel;
class TdxTableRowProperties;
class TdxDocumentModelUnitConverter;
class TdxParagraphFormattingBase;
class TdxPieceTable;
class TdxSelector;

// A width or height as the records hold it: copyable, unlike the model's
// unit infos, which the table tags fill from it.
struct TdxHtmlWidthUnit {
  TdxWidthUnitType Type = TdxWidthUnitType::Nil;
  int32_t Value = 0;
  friend bool operator==(const TdxHtmlWidthUnit&, const TdxHtmlWidthUnit&) = default;
};
struct TdxHtmlHeightUnit {
  int32_t Value = 0;
  TdxHeightUnitType Type = TdxHeightUnitType::Minimum;
  friend bool operator==(const TdxHtmlHeightUnit&, const TdxHtmlHeightUnit&) = default;
};

// Every record below: a value counts only when its Use flag is set; setters
// set it. MergeWith gives a new record where the receiver's set values win
// over the other's.

class TdxHtmlListLevelProperties {
public:
  int32_t Start() const { return FStart; }
  // Negative starts raise the invalid-argument error.
  void SetStart(int32_t AValue);
  bool LevelPositionIsOutside() const { return FLevelPositionIsOutside; }
  void SetLevelPositionIsOutside(bool AValue);
  TdxRichEditNumberingFormat Format() const { return FFormat; }
  void SetFormat(TdxRichEditNumberingFormat AValue);
  const String& BulletFontName() const { return FBulletFontName; }
  void SetBulletFontName(const String& AValue);
  bool UseStart() const { return FUseStart; }
  bool UseFormat() const { return FUseFormat; }
  bool UseLevelPositionIsOutside() const { return FUseLevelPositionIsOutside; }
  bool UseBulletFontName() const { return FUseBulletFontName; }

  std::unique_ptr<TdxHtmlListLevelProperties>
  MergeWith(const TdxHtmlListLevelProperties& AOther) const;
  // The bullet font, the format and the start, each when set.
  void ApplyPropertiesToListLevel(IdxListLevel* ALevel) const;
  // Only the format and the position count.
  bool IsDefaultProperties() const { return !FUseFormat && !FUseLevelPositionIsOutside; }

private:
  int32_t FStart = 1;
  bool FLevelPositionIsOutside = false;
  TdxRichEditNumberingFormat FFormat = TdxRichEditNumberingFormat::Decimal;
  String FBulletFontName;
  bool FUseStart = false;
  bool FUseFormat = false;
  bool FUseLevelPositionIsOutside = false;
  bool FUseBulletFontName = false;
};

class TdxHtmlBorderProperty {
public:
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t AValue) {
    FWidth = AValue;
    FUseWidth = true;
  }
  TdxAlphaColor Color() const { return FColor; }
  void SetColor(TdxAlphaColor AValue) {
    FColor = AValue;
    FUseColor = true;
  }
  TdxBorderLineStyle LineStyle() const { return FLineStyle; }
  void SetLineStyle(TdxBorderLineStyle AValue) {
    FLineStyle = AValue;
    FUseLineStyle = true;
  }
  bool UseWidth() const { return FUseWidth; }
  bool UseColor() const { return FUseColor; }
  bool UseLineStyle() const { return FUseLineStyle; }

  TdxHtmlBorderProperty MergeWith(const TdxHtmlBorderProperty& AOther) const;
  // What is set; a set width of 0 or less makes the style None.
  void Apply(TdxBorderBase* ABorder) const;
  bool IsDefaultProperties() const { return !FUseWidth && !FUseColor && !FUseLineStyle; }

private:
  int32_t FWidth = 0;
  TdxAlphaColor FColor = 0;
  TdxBorderLineStyle FLineStyle = TdxBorderLineStyle::Nil;
  bool FUseWidth = false;
  bool FUseColor = false;
  bool FUseLineStyle = false;
};

struct TdxHtmlBordersProperties {
  TdxHtmlBorderProperty TopBorder;
  TdxHtmlBorderProperty LeftBorder;
  TdxHtmlBorderProperty BottomBorder;
  TdxHtmlBorderProperty RightBorder;

  TdxHtmlBordersProperties MergeWith(const TdxHtmlBordersProperties& AOther) const;
  bool IsDefaultProperties() const;
};

enum class TdxBorderCollapse : uint8_t { Separate, Collapse };

class TdxHtmlTableProperties {
public:
  const TdxHtmlWidthUnit& Width() const { return FWidth; }
  // Width, cell margins and cell spacing raise the invalid-argument error for
  // a negative value.
  void SetWidth(const TdxHtmlWidthUnit& AValue);
  const TdxHtmlWidthUnit& CellMargins() const { return FCellMargins; }
  void SetCellMargins(const TdxHtmlWidthUnit& AValue);
  const TdxHtmlWidthUnit& CellSpacing() const { return FCellSpacing; }
  void SetCellSpacing(const TdxHtmlWidthUnit& AValue);
  const TdxHtmlWidthUnit& Indent() const { return FIndent; }
  void SetIndent(const TdxHtmlWidthUnit& AValue);
  TdxAlphaColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TdxAlphaColor AValue);
  TdxRichEditTableRowAlignment TableAlignment() const { return FTableAlignment; }
  void SetTableAlignment(TdxRichEditTableRowAlignment AValue);
  TdxBorderCollapse BorderCollapse() const { return FBorderCollapse; }
  void SetBorderCollapse(TdxBorderCollapse AValue);
  TdxHtmlBordersProperties& BordersProperties() { return FBordersProperties; }
  const TdxHtmlBordersProperties& BordersProperties() const { return FBordersProperties; }
  bool SetInnerBorders() const { return FSetInnerBorders; }
  void SetSetInnerBorders(bool AValue) { FSetInnerBorders = AValue; }
  bool UseWidth() const { return FUseWidth; }
  bool UseCellMargins() const { return FUseCellMargins; }
  bool UseCellSpacing() const { return FUseCellSpacing; }
  bool UseBackgroundColor() const { return FUseBackgroundColor; }
  bool UseTableAlignment() const { return FUseTableAlignment; }
  bool UseIndent() const { return FUseIndent; }
  bool UseBorderCollapse() const { return FUseBorderCollapse; }

  // The cell spacing counts only when it is above 0 or in model units.
  void CopyFrom(const TdxHtmlTableProperties& ASource);
  std::unique_ptr<TdxHtmlTableProperties> MergeWith(const TdxHtmlTableProperties& AOther) const;
  // The background colour and the inner borders do not count.
  bool IsDefaultProperties() const;
  // Width (Auto when not set), cell margins, spacing (not when borders
  // collapse), borders (the inside ones from the left and top sides, or none
  // without inner borders), background, alignment and indent.
  void ApplyPropertiesToTable(TdxTableProperties* ATableProperties) const;
  void ApplyBackgroundColorToCell(TdxTableCellProperties* ACellProperties) const;
  void ApplyPropertiesToCharacter(TdxCharacterFormattingBase* ACharacterFormatting) const;

private:
  TdxHtmlWidthUnit FWidth;
  TdxHtmlWidthUnit FCellMargins;
  TdxHtmlWidthUnit FCellSpacing;
  TdxHtmlWidthUnit FIndent;
  TdxAlphaColor FBackgroundColor = 0;
  TdxHtmlBordersProperties FBordersProperties;
  TdxRichEditTableRowAlignment FTableAlignment = TdxRichEditTableRowAlignment::Left;
  TdxBorderCollapse FBorderCollapse = TdxBorderCollapse::Separate;
  bool FSetInnerBorders = false;
  bool FUseWidth = false;
  bool FUseCellMargins = false;
  bool FUseCellSpacing = false;
  bool FUseBackgroundColor = false;
  bool FUseTableAlignment = false;
  bool FUseIndent = false;
  bool FUseBorderCollapse = false;
};

class TdxHtmlTableRowProperties {
public:
  const TdxHtmlHeightUnit& Height() const { return FHeight; }
  // A negative height raises the invalid-argument error.
  void SetHeight(const TdxHtmlHeightUnit& AValue);
  TdxAlphaColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TdxAlphaColor AValue);
  TdxVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
  void SetVerticalAlignment(TdxVerticalAlignment AValue);
  bool UseHeight() const { return FUseHeight; }
  bool UseBackgroundColor() const { return FUseBackgroundColor; }
  bool UseVerticalAlignment() const { return FUseVerticalAlignment; }

  std::unique_ptr<TdxHtmlTableRowProperties>
  MergeWith(const TdxHtmlTableRowProperties& AOther) const;
  bool IsDefaultProperties() const {
    return !FUseHeight && !FUseBackgroundColor && !FUseVerticalAlignment;
  }
  void ApplyPropertiesToRow(TdxTableRowProperties* ARowProperties) const;
  void ApplyBackgroundColorToCell(TdxTableCellProperties* ACellProperties) const;
  void ApplyVerticalAlignmentToCell(TdxTableCellProperties* ACellProperties) const;
  void ApplyPropertiesToCharacter(TdxCharacterFormattingBase* ACharacterFormatting) const;

private:
  TdxHtmlHeightUnit FHeight;
  TdxAlphaColor FBackgroundColor = 0;
  TdxVerticalAlignment FVerticalAlignment = TdxVerticalAlignment::Top;
  bool FUseHeight = false;
  bool FUseBackgroundColor = false;
  bool FUseVerticalAlignment = false;
};

enum class TdxHtmlCssFloat : uint8_t { NotSet, Left, Right, None };
enum class TdxHtmlImageAlignment : uint8_t { None, Left, Right, Middle, Top, Bottom };

class TdxHtmlImageProperties {
public:
  const TdxHtmlWidthUnit& Width() const { return FWidth; }
  // Negative widths and heights raise the invalid-argument error.
  void SetWidth(const TdxHtmlWidthUnit& AValue);
  const TdxHtmlWidthUnit& Height() const { return FHeight; }
  void SetHeight(const TdxHtmlWidthUnit& AValue);
  TdxHtmlCssFloat CssFloat() const { return FCssFloat; }
  void SetCssFloat(TdxHtmlCssFloat AValue) {
    FCssFloat = AValue;
    FUseCssFloat = true;
  }
  void ResetFloat() {
    FCssFloat = TdxHtmlCssFloat::NotSet;
    FUseCssFloat = false;
  }
  TdxHtmlImageAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TdxHtmlImageAlignment AValue) { FAlignment = AValue; }
  bool UseWidth() const { return FUseWidth; }
  bool UseHeight() const { return FUseHeight; }
  bool UseCssFloat() const { return FUseCssFloat; }

  // The receiver's alignment always.
  std::unique_ptr<TdxHtmlImageProperties> MergeWith(const TdxHtmlImageProperties& AOther) const;
  bool IsDefaultProperties() const {
    return !FUseWidth && !FUseHeight && !FUseCssFloat && FAlignment == TdxHtmlImageAlignment::None;
  }

private:
  TdxHtmlWidthUnit FWidth;
  TdxHtmlWidthUnit FHeight;
  TdxHtmlCssFloat FCssFloat = TdxHtmlCssFloat::NotSet;
  TdxHtmlImageAlignment FAlignment = TdxHtmlImageAlignment::None;
  bool FUseWidth = false;
  bool FUseHeight = false;
  bool FUseCssFloat = false;
};

// Lengths given in em, rem, ex or %, resolved later against the surrounding
// text. The target property holds the number as a percentage of what it is
// relative to (em and rem × 100, ex × 50, % as written); here its unit.
struct TdxRelativeProperties {
  bool FHasRelativeProperties = false;
  String FUnitRelativeFontSize;
  String FUnitRelativeFirstLineIndent;
  String FUnitRelativeLeftIndent;
  String FUnitRelativeRightIndent;
  String FUnitRelativeLineSpacing;
  String FUnitRelativeSpacingAfter;
  String FUnitRelativeSpacingBefore;
  String FUnitRelativeWidth;
  String FUnitRelativeHeight;
  float FRelativeWidth = 0;
  float FRelativeHeight = 0;

  // Exactly "em", "rem", "ex" or "%".
  static bool IsRelative(StringView AUnit);
  // Writes one of the unit strings above (a member pointer), noting that the
  // bundle has relative lengths when the unit is relative.
  void SetUnit(String TdxRelativeProperties::*AField, const String& AUnit);
  void Clear();
  bool IsDefaultProperties() const;
};

enum class TdxCssUnitKind : uint8_t { None, EM, EX, PT, PC, PX, IN, CM, MM };

// A CSS length text read into points (or into the stored relative value).
class TdxLengthValueParser {
public:
  // At the model class's screen resolution.
  explicit TdxLengthValueParser(StringView AText);
  TdxLengthValueParser(StringView AText, float ADpi);

  bool Success() const { return FSuccess; }
  float PointsValue() const { return FPointsValue; }
  bool IsRelativeUnit() const { return FIsRelativeUnit; }
  const String& RelativeUnit() const { return FRelativeUnit; }
  const TdxValueInfo& ValueInfo() const { return FValueInfo; }
  bool IsValidNumber() const { return FValueInfo.FIsValidNumber; }
  static TdxCssUnitKind GetUnitType(StringView AText);

private:
  void Parse();

  float FPointsValue = 0;
  bool FIsRelativeUnit = false;
  TdxValueInfo FValueInfo;
  String FRelativeUnit;
  String FLengthValue;
  float FDpi;
  bool FSuccess = false;
};

// Points to model units, rounded, saturated to the 32-bit range.
int32_t CssPointsToModelUnits(const TdxDocumentModelUnitConverter& AConverter, double APoints);

// What one rule or one style attribute sets.
class TdxCssProperties : public NonCountedObject, public IdxCellPropertiesOwner {
public:
  explicit TdxCssProperties(TdxPieceTable* APieceTable);
  // A bundle in the state Reset leaves (cell properties from the
  // document's defaults), without building it twice.
  struct TResetState {};
  TdxCssProperties(TdxPieceTable* APieceTable, TResetState);
  TdxCssProperties(const TdxCssProperties&) = delete;
  TdxCssProperties& operator=(const TdxCssProperties&) = delete;
  ~TdxCssProperties() override;

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  TdxDocumentModelUnitConverter* UnitConverter() const { return FUnitConverter; }
  TdxParagraphFormattingBase* CssParagraphProperties() const { return FParagraphProperties.get(); }
  TdxCharacterFormattingBase* CssCharacterProperties() const { return FCharacterProperties.get(); }
  TdxHtmlListLevelProperties& ListLevelProperties() { return FListLevelProperties; }
  TdxHtmlTableProperties& TableProperties() { return FTableProperties; }
  // Made at its first use: most rules and style attributes set no cell
  // property, and building cell properties (and resetting them to the
  // document's defaults) cost a reader more than the declarations.
  TdxTableCellProperties* CellProperties();
  // Null when no declaration touched the cell properties: none is used then.
  const TdxTableCellProperties* FindCellProperties();
  // A background sets the cell's too, which only a cell or a row reads:
  // kept aside until the cell properties are made (as CellProperties()
  // then sets it), so that a paragraph's or a run's background builds none.
  void SetCellBackgroundColor(TdxAlphaColor AValue);
  TdxHtmlTableRowProperties& RowProperties() { return FRowProperties; }
  TdxHtmlBordersProperties& BordersProperties() { return FBordersProperties; }
  TdxHtmlImageProperties& ImageProperties() { return FImageProperties; }
  TdxRelativeProperties* RelativeProperties() { return &FRelativeProperties; }
  bool HasRawProperties() const { return FRawProperties && !FRawProperties->empty(); }
  std::map<String, String>& RawProperties();
  TdxHtmlCssFloat CssFloat() const { return FCssFloat; }
  // The tab stops of "tab-stops", in model units; empty when none was read.
  std::vector<TdxTabInfo>& Tabs() { return FTabs; }
  void SetCssFloat(TdxHtmlCssFloat AValue) { FCssFloat = AValue; }

  void CopyFrom(const TdxCssProperties& AOther);
  bool IsDefaultProperties() const;
  // Back to the state of a new bundle.
  void Reset();
  // Character, paragraph and cell formatting inside one update.
  void BeginUpdate();
  void EndUpdate();

  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) override;

private:
  void ResetCharacterFormatting();

  TdxPieceTable* FPieceTable;
  TdxDocumentModelUnitConverter* FUnitConverter;
  std::unique_ptr<TdxParagraphFormattingBase> FParagraphProperties;
  std::unique_ptr<TdxCharacterFormattingBase> FCharacterProperties;
  TdxHtmlListLevelProperties FListLevelProperties;
  TdxHtmlTableProperties FTableProperties;
  std::unique_ptr<TdxTableCellProperties> FCellProperties;
  // Whether cell properties made at their first use start from the
  // document's defaults, as a Reset leaves them, or as new ones.
  bool FCellPropertiesFromDefaults = false;
  // SetCellBackgroundColor's value while there are no cell properties.
  std::optional<TdxAlphaColor> FPendingCellBackgroundColor;
  // The depth of BeginUpdate: cell properties made inside an update join it.
  int32_t FUpdateLevel = 0;
  TdxHtmlTableRowProperties FRowProperties;
  TdxRelativeProperties FRelativeProperties;
  TdxHtmlBordersProperties FBordersProperties;
  TdxHtmlImageProperties FImageProperties;
  std::unique_ptr<std::map<String, String>> FRawProperties;
  TdxHtmlCssFloat FCssFloat = TdxHtmlCssFloat::NotSet;
  std::vector<TdxTabInfo> FTabs;
};

// One selector of a rule with what the rule sets; Index is the order the
// rule parser made it in.
class TdxCssElement {
public:
  TdxCssElement(TdxPieceTable* APieceTable, int32_t AIndex);
  // With the properties a parser read.
  TdxCssElement(int32_t AIndex, std::unique_ptr<TdxCssProperties> AProperties);
  ~TdxCssElement();

  int32_t Index() const { return FIndex; }
  TdxSelector* Selector() const { return FSelector.get(); }
  void SetSelector(std::unique_ptr<TdxSelector> AValue);
  TdxCssProperties& Properties() { return *FProperties; }

private:
  int32_t FIndex;
  std::unique_ptr<TdxSelector> FSelector;
  std::unique_ptr<TdxCssProperties> FProperties;
};

} // namespace zendrel
