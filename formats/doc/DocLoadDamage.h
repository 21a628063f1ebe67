// The parts of a damaged file that a load could not read and left out (or,
// for a cell never closed, closed itself), and the warning that tells the
// user what they are: a file with one broken part opens with the rest.
#pragma once

#include <cstdint>
#include <set>

#include "platform/core/Types.h"

namespace zendrel {

enum class TdxDocDamagedPart : uint8_t {
  TableCell,
  TableRow,
  Field,
  Style,
  ListOverrides,
  Picture,
  RunProperties,
  LostText,
};

class TdxDocLoadDamage {
public:
  void Note(TdxDocDamagedPart APart) { FParts.insert(APart); }
  bool Empty() const { return FParts.empty(); }
  bool Contains(TdxDocDamagedPart APart) const { return FParts.contains(APart); }
  // Empty when nothing was left out; else one sentence naming each part.
  String Warning() const;

private:
  std::set<TdxDocDamagedPart> FParts;
};

} // namespace zendrel
