/*
 * Turns a section's page size, margins and columns into rectangles in layout units. One calculator
 * yields the page and its client area; the other cuts a rectangle handed to it into text columns,
 * from a list of explicit widths or by equal division. Measures are converted to layout units
 * before they are added or subtracted, and edges are narrowed to 32 bits only when a rectangle is
 * built.
 */
#include "engine/tables/PageBoundsCalculator.h"

#include <algorithm>
#include <cstdlib>

#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

// Saturates at the 32-bit limits, so an oversized edge stays at the end of the range instead of
// wrapping to the other sign.
int32_t Clamp(int64_t AValue) {
  return static_cast<int32_t>(AValue < MinInt ? MinInt : AValue > MaxInt ? MaxInt : AValue);
}

TRect RectOf(int64_t ALeft, int64_t ATop, int64_t ARight, int64_t ABottom) {
  return TRect{Clamp(ALeft), Clamp(ATop), Clamp(ARight), Clamp(ABottom)};
}

// The size of MinInt does not fit into 32 bits and std::abs is undefined for it, so it becomes
// MaxInt.
int32_t AbsOf(int32_t AValue) {
  return AValue == MinInt ? MaxInt : std::abs(AValue);
}

} // namespace

TRect TdxPageBoundsCalculator::CalculatePageBounds(const TdxSection* ASection) const {
  return TRect{0, 0, FUnitConverter->ToLayoutUnits(ASection->Page()->Width()),
               FUnitConverter->ToLayoutUnits(ASection->Page()->Height())};
}

TRect TdxPageBoundsCalculator::CalculatePageClientBounds(const TdxSection* ASection) const {
  const TdxSectionMargins* margins = ASection->Margins();
  return CalculatePageClientBoundsCore(ASection->Page()->Width(), ASection->Page()->Height(),
                                       margins->Left(), AbsOf(margins->Top()), margins->Right(),
                                       AbsOf(margins->Bottom()));
}

TRect TdxPageBoundsCalculator::CalculatePageClientBoundsCore(
    int32_t APageWidth, int32_t APageHeight, int32_t AMarginLeft, int32_t AMarginTop,
    int32_t AMarginRight, int32_t AMarginBottom) const {
  const TdxDocumentModelUnitToLayoutUnitConverter& c = *FUnitConverter;
  // The page size is widened before the margin comes off, since a large negative margin could
  // overflow a 32-bit difference.
  return RectOf(c.ToLayoutUnits(AMarginLeft), c.ToLayoutUnits(AMarginTop),
                static_cast<int64_t>(c.ToLayoutUnits(APageWidth)) - c.ToLayoutUnits(AMarginRight),
                static_cast<int64_t>(c.ToLayoutUnits(APageHeight)) -
                    c.ToLayoutUnits(AMarginBottom));
}

TdxRectList TdxColumnsBoundsCalculator::Calculate(const TdxSection* ASection,
                                                  const TRect& ABounds) const {
  TdxRectList result;
  const TdxSectionColumns* columns = ASection->Columns();
  if (columns->EqualWidthColumns())
    PopulateEqualWidthColumnsBounds(result, ABounds, columns->ColumnCount(),
                                    FUnitConverter->ToLayoutUnits(columns->Space()));
  else
    PopulateColumnsBounds(result, ABounds, columns->GetColumns().get());
  return result;
}

void TdxColumnsBoundsCalculator::PopulateColumnsBounds(
    TdxRectList& AResult, const TRect& ABounds,
    const TdxColumnInfoCollection* AColumnInfoCollection) const {
  if (!AColumnInfoCollection || AColumnInfoCollection->Count() == 0) {
    AResult.push_back(ABounds);
    return;
  }
  int64_t x = ABounds.Left;
  for (const TdxColumnInfo* info : *AColumnInfoCollection) {
    int64_t width = FUnitConverter->ToLayoutUnits(info->Width());
    AResult.push_back(RectOf(x, ABounds.Top, x + width, ABounds.Bottom));
    // The space behind the last column only moves x and yields no rectangle. Columns are not
    // fitted to ABounds, so wide ones may run past its right edge.
    x += width + FUnitConverter->ToLayoutUnits(info->Space());
  }
}

void TdxColumnsBoundsCalculator::PopulateEqualWidthColumnsBounds(
    TdxRectList& AResult, const TRect& ABounds, int32_t AColumnCount,
    int32_t ASpaceBetweenColumns) const {
  // A section without columns still has its one text column; no section
  // has more than the readers accept.
  int32_t count = std::clamp(AColumnCount, 1, MaxSectionColumnCount);
  // The gaps come off first, then the first rest columns get one unit more, so the widths add up
  // exactly. Bounds 0 to 1000, 3 columns and a space of 30 leave 940: widths 314, 313 and 313,
  // laid edge to edge here and later moved by 0, 30 and 60, so the last ends at 1000.
  int64_t right = ABounds.Right - static_cast<int64_t>(ASpaceBetweenColumns) * (count - 1);
  int64_t width = right - ABounds.Left;
  int64_t part = width / count;
  int64_t rest = width % count;
  TdxRectList rects;
  int64_t x = ABounds.Left;
  for (int32_t i = 0; i < count; ++i) {
    int64_t w = part + (i < rest ? 1 : 0);
    rects.push_back(RectOf(x, ABounds.Top, x + w, ABounds.Bottom));
    x += w;
  }
  PopulateEqualWidthColumnsBoundsCore(AResult, rects, ASpaceBetweenColumns);
}

void TdxColumnsBoundsCalculator::PopulateEqualWidthColumnsBoundsCore(
    TdxRectList& AResult, const TdxRectList& AColumnRects, int32_t ASpaceBetweenColumns) const {
  for (size_t i = 0; i < AColumnRects.size(); ++i) {
    int64_t shift = static_cast<int64_t>(ASpaceBetweenColumns) * static_cast<int64_t>(i);
    const TRect& r = AColumnRects[i];
    AResult.push_back(RectOf(r.Left + shift, r.Top, r.Right + shift, r.Bottom));
  }
}

} // namespace zendrel
