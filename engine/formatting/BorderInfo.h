// The value of one border line with its line styles and sets of sides, and
// the identifiers of the table, row and cell properties that border, width
// and margin holders report to their owner.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Cloneable.h"
#include "engine/base/TableBorderLineStyle.h"
#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

// The ordinals are part of the contract of the property containers; only
// append.
enum class TdxProperties : uint8_t {
  TopMargin,
  LeftMargin,
  RightMargin,
  BottomMargin,
  CellSpacing,
  PreferredWidth,
  TableIndent,
  TableLayout,
  TableLook,
  TableStyleColumnBandSize,
  TableStyleRowBandSize,
  IsTableOverlap,
  AvoidDoubleBorders,
  LeftBorder,
  RightBorder,
  TopBorder,
  BottomBorder,
  InsideHorizontalBorder,
  InsideVerticalBorder,
  TopLeftDiagonalBorder,
  TopRightDiagonalBorder,
  HideCellMark,
  NoWrap,
  FitText,
  TextDirection,
  VerticalAlignment,
  ColumnSpan,
  VerticalMerging,
  CellConditionalFormatting,
  RowHeight,
  WidthBefore,
  WidthAfter,
  Header,
  TableRowAlignment,
  TableRowConditionalFormatting,
  GridAfter,
  GridBefore,
  CantSplit,
  TableFloatingPosition,
  BackgroundColor,
  ForegroundColor,
  Shading,
  CellGeneralSettings,
  Borders,
  TableAlignment
};

// Every style of BorderLineStyles.def in its order, then Disabled.
enum class TdxBorderLineStyle : uint8_t {
#define ZENDREL_BORDER_LINE_STYLE(AName) AName,
#define ZENDREL_BORDER_ART_STYLE(AName) AName,
#include "engine/base/BorderLineStyles.def"
  Disabled
};

// A style as the document and layout interfaces give it, and back: the
// line styles have the same numbers in both, and an art border passes
// through with its own.
constexpr TdxRichEditTableBorderLineStyle ApiLineStyle(TdxBorderLineStyle AStyle) {
  return static_cast<TdxRichEditTableBorderLineStyle>(AStyle);
}
constexpr TdxBorderLineStyle ModelLineStyle(TdxRichEditTableBorderLineStyle AStyle) {
  return static_cast<TdxBorderLineStyle>(AStyle);
}

// A set of border sides: bit 0 left, bit 1 right, bit 2 top, bit 3 bottom
// (3: both vertical sides, 12: both horizontal sides).
struct TdxBorderTypes {
  uint8_t Value = 0;

  constexpr TdxBorderTypes() = default;
  // Keeps the low byte of the integer.
  constexpr TdxBorderTypes(int32_t AValue) : Value(static_cast<uint8_t>(AValue & 0xFF)) {}

  // The sides both sets share; non-zero when they share any.
  constexpr TdxBorderTypes operator&(TdxBorderTypes AOther) const {
    return TdxBorderTypes(Value & AOther.Value);
  }
  constexpr bool operator==(const TdxBorderTypes&) const = default;
};

// Widths and offsets are in model units. The value itself takes any number;
// the holders that edit borders reject negative widths and offsets.
class TdxBorderInfo : public TdxCloneable {
public:
  // Style None, everything else zero.
  TdxBorderInfo() = default;

  // The shared "no border" value (style None, colour 0, zero sizes). It
  // lives as long as the program and never changes.
  static const TdxBorderInfo& Empty();

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  // True for the same object, false for a null one, else equal fields.
  bool IsEqual(const TdxBorderInfo* AOther) const;
  // The object is a border and IsEqual holds.
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

  TdxBorderLineStyle Style() const { return FStyle; }
  void SetStyle(TdxBorderLineStyle AValue) { FStyle = AValue; }
  TdxAlphaColor Color() const { return FColor; }
  void SetColor(TdxAlphaColor AValue) { FColor = AValue; }
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t AValue) { FWidth = AValue; }
  int32_t Offset() const { return FOffset; }
  void SetOffset(int32_t AValue) { FOffset = AValue; }
  bool Frame() const { return FFrame; }
  void SetFrame(bool AValue) { FFrame = AValue; }
  bool Shadow() const { return FShadow; }
  void SetShadow(bool AValue) { FShadow = AValue; }

private:
  TdxBorderLineStyle FStyle = TdxBorderLineStyle::None;
  TdxAlphaColor FColor = 0;
  int32_t FWidth = 0;
  int32_t FOffset = 0;
  bool FFrame = false;
  bool FShadow = false;
};

using TdxBorderInfoList = ObjectList<TdxBorderInfo>;

} // namespace zendrel
