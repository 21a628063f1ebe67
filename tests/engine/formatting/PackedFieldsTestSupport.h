// Helpers shared by the formatting value tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Exceptions.h"
#include "tests/engine/TestErrors.h"

namespace zendrel {

// One packed field of a value: a write of its widest value, a write of 0,
// and the bits it occupies.
template <class TInfo>
struct TPackedFieldCase {
  const char* Name;
  std::function<void(TInfo&)> SetFull;
  std::function<void(TInfo&)> Clear;
  uint32_t Bits;
};

// Every field together fills AAllBits; each field alone sets exactly its
// bits, and clearing it from the full value clears exactly them.
template <class TInfo>
void ExpectFieldsOccupyTheirBits(const std::vector<TPackedFieldCase<TInfo>>& ACases,
                                 uint32_t AAllBits) {
  TInfo full;
  for (const auto& c : ACases)
    c.SetFull(full);
  ASSERT_EQ(full.PackedValues(), AAllBits);

  for (const auto& c : ACases) {
    SCOPED_TRACE(c.Name);
    TInfo info;
    c.SetFull(info);
    EXPECT_EQ(info.PackedValues(), c.Bits);

    TInfo cleared;
    cleared.CopyFrom(&full);
    c.Clear(cleared);
    EXPECT_EQ(cleared.PackedValues(), AAllBits & ~c.Bits);
  }
}

} // namespace zendrel
