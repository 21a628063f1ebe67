// What the model asks of the layout while the layout formats a paragraph:
// the box formatter's place in the text and the layout's named counters,
// which number note references in the order the layout meets them. The
// layout implements both.
#pragma once

#include <cstdint>

#include "platform/Types.h"

namespace zendrel {

class TdxPieceTable;
class TdxSection;

// Numbers log positions: a position seen before keeps its number, a new
// one gets the next.
class TdxCounter {
public:
  virtual ~TdxCounter() = default;
  virtual int32_t Increment(int32_t ALogPosition) = 0;
};

class TdxCounters {
public:
  virtual ~TdxCounters() = default;
  // Nil for a name never registered.
  virtual TdxCounter* GetCounter(const String& AId) = 0;
};

class TdxParagraphBoxFormatter {
public:
  virtual ~TdxParagraphBoxFormatter() = default;
  // The piece table being formatted.
  virtual TdxPieceTable* PieceTable() const = 0;
  // The run being formatted and the offset reached inside it.
  virtual int32_t RunIndex() const = 0;
  virtual int32_t Offset() const = 0;
  virtual TdxCounters* Counters() const = 0;
  // The section the layout is formatting.
  virtual TdxSection* CurrentSection() const = 0;
};

} // namespace zendrel
