// What the model asks of the layout while the layout formats a paragraph:
// the box formatter's place in the text and the layout's named counters
// (LayoutCounters.h), which number note references in the order the layout
// meets them. The layout's paragraph box formatter implements it.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

namespace zendrel {

class TdxCounters;
class TdxPieceTable;
class TdxSection;

class IdxParagraphBoxFormatter {
public:
  virtual ~IdxParagraphBoxFormatter() = default;
  // The piece table being formatted.
  virtual TdxPieceTable* PieceTable() const = 0;
  // The run being formatted and the offset reached inside it.
  virtual int32_t RunIndex() const = 0;
  virtual int32_t Offset() const = 0;
  virtual TdxCounters* Counters() const = 0;
  // The section the layout is formatting.
  virtual TdxSection* CurrentSection() const = 0;
  // The number printed on the page being laid out.
  virtual int32_t CurrentPageOrdinal() const = 0;
  // The number of pages the layout has for the page's document; 0 while
  // the layout does not know it.
  virtual int32_t PageCount() const { return 0; }
};

} // namespace zendrel
