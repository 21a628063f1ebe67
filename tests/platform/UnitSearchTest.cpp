#include "platform/text/UnitSearch.h"

#include <gtest/gtest.h>

#include <vector>

namespace zendrel {
namespace {

// The first unit at or below the limit, or equal to the unit sought, is
// found wherever it stands in texts shorter and longer than the eight and
// sixteen compared at a time, among units that come close: one above the
// limit, next to the unit sought, and units with the top bit set (the
// comparison is unsigned). A search from past a match finds the next one.
TEST(UnitSearchTest, FindsTheFirstMatchAtEveryPlace) {
  const Char nearUnits[] = {0x1E, 0x9F, 0xA1, 0x8000, 0xFFFF, u'a', 0x0100 + 0x1D};
  const Char matches[] = {0x00, 0x0D, 0x1D, 0xA0};
  const uint8_t nearBytes[] = {0x1E, 0x9F, 0xA1, 0x80, 0xFF, 'a'};
  const uint8_t byteMatches[] = {0x00, 0x0D, 0x1D, 0xA0};
  for (size_t length = 0; length <= 40; ++length) {
    std::vector<Char> units(length);
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i) {
      units[i] = nearUnits[i % std::size(nearUnits)];
      bytes[i] = nearBytes[i % std::size(nearBytes)];
    }
    const StringView text(units.data(), units.size());
    EXPECT_EQ(FindUnitAtMostOrEqual(text, 0, 0x1D, 0xA0), length) << length;
    EXPECT_EQ(FindByteAtMostOrEqual(bytes.data(), length, 0, 0x1D, 0xA0), length) << length;
    for (size_t at = 0; at < length; ++at)
      for (size_t k = 0; k < std::size(matches); ++k) {
        std::vector<Char> withMatch = units;
        std::vector<uint8_t> bytesWithMatch = bytes;
        withMatch[at] = matches[k];
        bytesWithMatch[at] = byteMatches[k];
        // A second match further on, found when searching from past the first.
        const size_t second = at + 9 < length ? at + 9 : length;
        if (second < length) {
          withMatch[second] = 0x1D;
          bytesWithMatch[second] = 0x1D;
        }
        const StringView matched(withMatch.data(), withMatch.size());
        const uint8_t* matchedBytes = bytesWithMatch.data();
        EXPECT_EQ(FindUnitAtMostOrEqual(matched, 0, 0x1D, 0xA0), at) << length << " at " << at;
        EXPECT_EQ(FindUnitAtMostOrEqual(matched, at, 0x1D, 0xA0), at) << length << " at " << at;
        EXPECT_EQ(FindUnitAtMostOrEqual(matched, at + 1, 0x1D, 0xA0), second)
            << length << " at " << at;
        EXPECT_EQ(FindByteAtMostOrEqual(matchedBytes, length, 0, 0x1D, 0xA0), at)
            << length << " at " << at;
        EXPECT_EQ(FindByteAtMostOrEqual(matchedBytes, length, at + 1, 0x1D, 0xA0), second)
            << length << " at " << at;
      }
    // A start past the end finds nothing.
    EXPECT_EQ(FindUnitAtMostOrEqual(text, length + 3, 0x1D, 0xA0), length);
    EXPECT_EQ(FindByteAtMostOrEqual(bytes.data(), length, length + 3, 0x1D, 0xA0), length);
  }
}

} // namespace
} // namespace zendrel
