// The rectangles a section's settings give a page: the page, its client
// area inside the margins, and the text columns inside that. Layout lays
// pages out with them; the table commands take a table's percent base width
// from the first text column.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Rect.h"

namespace zendrel {

class TdxColumnInfoCollection;
class TdxDocumentModelUnitToLayoutUnitConverter;
class TdxSection;

using TdxRectList = std::vector<TRect>;

class TdxPageBoundsCalculator {
public:
  explicit TdxPageBoundsCalculator(TdxDocumentModelUnitToLayoutUnitConverter* AUnitConverter)
      : FUnitConverter(AUnitConverter) {}
  virtual ~TdxPageBoundsCalculator() = default;

  TdxDocumentModelUnitToLayoutUnitConverter* UnitConverter() const { return FUnitConverter; }

  virtual TRect CalculatePageBounds(const TdxSection* ASection) const;
  // A negative top or bottom margin is an exact one: its size counts.
  virtual TRect CalculatePageClientBounds(const TdxSection* ASection) const;
  virtual TRect CalculatePageClientBoundsCore(int32_t APageWidth, int32_t APageHeight,
                                              int32_t AMarginLeft, int32_t AMarginTop,
                                              int32_t AMarginRight, int32_t AMarginBottom) const;

private:
  TdxDocumentModelUnitToLayoutUnitConverter* FUnitConverter;
};

class TdxColumnsBoundsCalculator {
public:
  explicit TdxColumnsBoundsCalculator(TdxDocumentModelUnitToLayoutUnitConverter* AUnitConverter)
      : FUnitConverter(AUnitConverter) {}
  virtual ~TdxColumnsBoundsCalculator() = default;

  TdxDocumentModelUnitToLayoutUnitConverter* UnitConverter() const { return FUnitConverter; }

  // The section's text columns inside ABounds, left to right.
  virtual TdxRectList Calculate(const TdxSection* ASection, const TRect& ABounds) const;
  virtual void PopulateColumnsBounds(TdxRectList& AResult, const TRect& ABounds,
                                     const TdxColumnInfoCollection* AColumnInfoCollection) const;
  virtual void PopulateEqualWidthColumnsBounds(TdxRectList& AResult, const TRect& ABounds,
                                               int32_t AColumnCount,
                                               int32_t ASpaceBetweenColumns) const;
  virtual void PopulateEqualWidthColumnsBoundsCore(TdxRectList& AResult,
                                                   const TdxRectList& AColumnRects,
                                                   int32_t ASpaceBetweenColumns) const;

private:
  TdxDocumentModelUnitToLayoutUnitConverter* FUnitConverter;
};

} // namespace zendrel
