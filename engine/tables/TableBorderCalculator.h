// How wide a border of a line style is drawn and which of two borders that
// meet on a shared cell edge wins. Widths are in model units.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/formatting/BorderInfo.h"

namespace zendrel {

class TdxBorderBase;
class TdxTable;

// The lines and gaps of one line style across its width.
struct TdxTableBorderInfo {
  int32_t FWidthDivider = 1;
  int32_t FWidthMultiplier = 1;
  std::vector<int32_t> CompoundArray;
  std::vector<float> DrawingCompoundArray;
  int32_t LineCount = 0;

  TdxTableBorderInfo(std::vector<int32_t> ACompoundArray, int32_t AWidthDivider);
  // AWidth × multiplier div divider, the product in 64 bits.
  int32_t GetActualWidth(int32_t AWidth) const;
};

class TdxTableBorderCalculator {
public:
  // 0 for a style without lines (Nil, None, Disabled).
  static int32_t GetActualWidth(TdxBorderLineStyle AStyle, int32_t AWidth);
  static int32_t GetActualWidth(const TdxBorderInfo* ABorder);
  static int32_t GetActualWidth(const TdxBorderBase* ABorder);
  static int32_t GetLineCount(const TdxBorderInfo* ABorder);
  // The style's line and gap edges as fractions of the width; empty for
  // styles drawn without lines.
  static std::vector<float> GetDrawingCompoundArray(const TdxBorderInfo* ABorder);
  static std::vector<float> GetDrawingCompoundArray(TdxBorderLineStyle ABorderLineStyle);
  // Whether two borders look alike where they meet: same width and line
  // count, and for a line going on in the same direction the same style.
  static bool IsVisuallyAdjacentBorder(const TdxBorderInfo* ABorder1, const TdxBorderInfo* ABorder2,
                                       bool ASameDirection);

  // Of the borders two neighbouring cells give their shared edge, the one
  // drawn there; the other when one is nil.
  static const TdxBorderInfo* GetVerticalBorderSource(const TdxTable* ATable,
                                                      const TdxBorderInfo* AFirstCellBorder,
                                                      const TdxBorderInfo* ASecondCellBorder);

  // The metrics of a style; nil for styles drawn without lines. Art styles
  // count as Single.
  static const TdxTableBorderInfo* GetBorderInfo(TdxBorderLineStyle AStyle);
};

} // namespace zendrel
