// Table, row and cell formatting as RTF control words, for the row
// definitions of the body and for the table styles of the style sheet. A
// writer made for table styles uses the style sheet's keywords for cell
// margins, cell colour, no-wrap, vertical alignment and cell borders, and
// writes only the cell borders that differ from the default one.
#pragma once

#include <cstdint>

#include "formats/rtf/RtfPropertiesExporter.h"
#include "platform/core/EnumSet.h"

namespace zendrel {

class TdxTableFloatingPositionInfo;
class TdxWidthUnit;
class TdxWidthUnitInfo;
enum class TdxHeightUnitType : uint8_t;
enum class TdxMergingState : uint8_t;
enum class TdxRichEditTableLayoutType : uint8_t;
enum class TdxRichEditTableLookType : uint8_t;
enum class TdxRichEditTableRowAlignment : uint8_t;
enum class TdxShadingPattern : uint8_t;
enum class TdxTextDirection : uint8_t;
enum class TdxVerticalAlignment : uint8_t;
using TdxRichEditTableLookTypes = EnumSet<TdxRichEditTableLookType, 8>;

enum class TdxRichEditConditionalTableStyleFormattingType : uint8_t;

// The keyword of a table style area; none for the whole table.
const char16_t* ConditionalTableStyleKeyword(TdxRichEditConditionalTableStyleFormattingType AArea);

// A width of the model: its unit type and value.
struct TdxRtfWidth {
  TdxWidthUnitType Type;
  int32_t Value;
};
// The width a holder or a merged value stands for.
TdxRtfWidth RtfWidthOf(const TdxWidthUnit& AUnit);
TdxRtfWidth RtfWidthOf(const TdxWidthUnitInfo& AUnit);

class TdxRtfTablePropertiesExporter : public TdxRtfPropertiesExporter {
public:
  TdxRtfTablePropertiesExporter(TdxDocumentModel* ADocumentModel, TdxRtfExportHelper* AHelper,
                                TdxRtfBuilder* ABuilder, bool AForTableStyle);

  // ---- Table ----
  // Each side that differs from the default border.
  void WriteTableBorders(const TdxBorderInfo& ATop, const TdxBorderInfo& ALeft,
                         const TdxBorderInfo& ABottom, const TdxBorderInfo& ARight,
                         const TdxBorderInfo& AInsideHorizontal,
                         const TdxBorderInfo& AInsideVertical);
  // Nothing unless text wraps around the table.
  void WriteTableFloatingPosition(const TdxTableFloatingPositionInfo& APosition);
  void WriteTableWidth(TdxRtfWidth AWidth);
  void WriteTableLayout(TdxRichEditTableLayoutType ALayout);
  void WriteTableCellMargins(TdxRtfWidth ALeft, TdxRtfWidth ARight, TdxRtfWidth ABottom,
                             TdxRtfWidth ATop);
  void WriteTableLook(TdxRichEditTableLookTypes ALook);
  void WriteTableIndent(TdxRtfWidth AIndent);
  // A band size of 1 only when the style bands that way.
  void WriteBandSizes(int32_t ARowBandSize, int32_t AColumnBandSize, bool ARowBanding,
                      bool AColumnBanding);

  // ---- Row ----
  void WriteRowAlignment(TdxRichEditTableRowAlignment AAlignment);
  void WriteRowHeight(TdxHeightUnitType AType, int32_t AValue);
  void WriteRowHeader(bool AValue);
  void WriteRowCantSplit(bool AValue);
  void WriteWidthBefore(TdxRtfWidth AWidth);
  void WriteWidthAfter(TdxRtfWidth AWidth);
  void WriteRowCellSpacing(TdxRtfWidth ASpacing);

  // ---- Cell ----
  void WriteCellVerticalMerging(TdxMergingState AState);
  // Always written; RTF has no justified alignment, so it goes as top.
  void WriteCellVerticalAlignment(TdxVerticalAlignment AAlignment);
  // A cell without a colour of its own takes AFallback (the table's).
  void WriteCellBackgroundColor(TdxAlphaColor AColor, TdxAlphaColor AFallback);
  void WriteCellForegroundColor(TdxAlphaColor AColor);
  void WriteCellShading(TdxShadingPattern APattern);
  void WriteCellBasicBorders(const TdxBorderInfo& ATop, const TdxBorderInfo& ALeft,
                             const TdxBorderInfo& ARight, const TdxBorderInfo& ABottom);
  void WriteCellTextDirection(TdxTextDirection ADirection);
  void WriteCellFitText(bool AValue);
  void WriteCellNoWrap(bool AValue);
  void WriteCellHideCellMark(bool AValue);
  void WriteCellPreferredWidth(TdxRtfWidth AWidth);
  // Top goes under the l keywords and left under the t keywords, as readers
  // expect of cell padding.
  void WriteCellMargins(TdxRtfWidth ATop, TdxRtfWidth ALeft, TdxRtfWidth ARight,
                        TdxRtfWidth ABottom);

private:
  bool IsDefaultBorder(const TdxBorderInfo& ABorder) const;
  void WriteBorder(StringView AKeyword, const TdxBorderInfo& ABorder);
  void WriteMargins(const TdxRtfWidth (&AMargins)[4], const char16_t* const (&AKeywords)[8]);

  bool FForTableStyle;
};

} // namespace zendrel
