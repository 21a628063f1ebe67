// The resolved values of a table, its rows and cells that the grid and
// widths calculators read, in one place, with the arithmetic helpers they
// share. Products are formed in 64 bits and clamped to 32; a zero divisor
// gives 0, so a share of nothing changes nothing.
#pragma once

#include <cstdint>

#include "engine/formatting/UnitInfo.h"

namespace zendrel {

class TdxBorderBase;
class TdxTable;
class TdxTableCell;
class TdxTableRow;
enum class TdxMergingState : uint8_t;
enum class TdxRichEditTableLayoutType : uint8_t;

struct TdxWidthValue {
  TdxWidthUnitType Type = TdxWidthUnitType::Nil;
  int32_t Value = 0;
};

namespace TableGridInputs {

// A ModelUnits width of 0 reads as Nil.
TdxWidthValue TablePreferredWidth(const TdxTable* ATable);
TdxRichEditTableLayoutType TableLayout(const TdxTable* ATable);

int32_t GridBefore(const TdxTableRow* ARow);
int32_t GridAfter(const TdxTableRow* ARow);
TdxWidthValue WidthBefore(const TdxTableRow* ARow);
TdxWidthValue WidthAfter(const TdxTableRow* ARow);
int32_t CellSpacing(const TdxTableRow* ARow);

int32_t ColumnSpan(const TdxTableCell* ACell);
TdxWidthValue PreferredWidth(const TdxTableCell* ACell);
bool NoWrap(const TdxTableCell* ACell);
TdxMergingState VerticalMerging(const TdxTableCell* ACell);
int32_t LeftMargin(const TdxTableCell* ACell);
int32_t RightMargin(const TdxTableCell* ACell);
const TdxBorderBase* LeftBorder(const TdxTableCell* ACell);
const TdxBorderBase* RightBorder(const TdxTableCell* ACell);

} // namespace TableGridInputs

// A × B div C in 64 bits, truncated toward zero and clamped; 0 when C is 0.
int32_t MulDivClamped(int64_t A, int64_t B, int64_t C);

} // namespace zendrel
