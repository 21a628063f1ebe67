// The addresses of a piece table's hyperlinks by run, for exporters that
// walk the runs in order. A snapshot: later edits do not reach it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxSimplePieceTable;

class TdxHyperlinkCalculator {
public:
  struct TdxRecord {
    int32_t Start;
    int32_t End;
    String Url;
    String Anchor;
  };

  // The hyperlinks with an address or an anchor, in collection order.
  explicit TdxHyperlinkCalculator(const TdxSimplePieceTable* APieceTable);
  TdxHyperlinkCalculator(const TdxHyperlinkCalculator&) = delete;
  TdxHyperlinkCalculator& operator=(const TdxHyperlinkCalculator&) = delete;

  // The address (as a file URL where it is a path) or the anchor of the
  // hyperlink over the run; empty outside hyperlinks. Runs asked for in
  // increasing order cost one step each.
  String GetUrl(int32_t ARunIndex);
  String GetAnchor(int32_t ARunIndex);

private:
  const TdxRecord* Find(int32_t ARunIndex);

  std::vector<TdxRecord> FUrls;
  int32_t FCount = 0;
  bool FEmpty = true;
  int32_t FCurrent = -1;
};

} // namespace zendrel
