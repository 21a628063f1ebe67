/*
 * Scans units or raw bytes 16 bytes per step where SSE2 is available. Both searches share one
 * template, which goes through what does not fill a vector unit by unit, and without SSE2 does the
 * whole search that way. LeadingAscii has no such tail: it counts only what whole vectors prove
 * and leaves the rest to its caller.
 */
#include "platform/text/UnitSearch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>

namespace zendrel {

namespace {

// Both searches, for units of one or two bytes.
template <class TUnit>
size_t FindAtMostOrEqual(const TUnit* AUnits, size_t ALength, size_t AFrom, TUnit AAtMost,
                         TUnit AUnit) {
  // A start past the end is clamped, so ALength - i below cannot wrap around and the answer is
  // ALength.
  size_t i = std::min(AFrom, ALength);
#if defined(__SSE2__)
  constexpr bool Bytes = sizeof(TUnit) == 1;
  constexpr size_t PerVector = 16 / sizeof(TUnit);
  const __m128i atMost = Bytes ? _mm_set1_epi8(static_cast<char>(AAtMost))
                               : _mm_set1_epi16(static_cast<short>(AAtMost));
  const __m128i unit =
      Bytes ? _mm_set1_epi8(static_cast<char>(AUnit)) : _mm_set1_epi16(static_cast<short>(AUnit));
  const __m128i zero = _mm_setzero_si128();
  for (; ALength - i >= PerVector; i += PerVector) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AUnits + i));
    // Less AAtMost, saturated, a unit is 0 exactly when it is AAtMost or
    // below.
    const __m128i found = Bytes ? _mm_or_si128(_mm_cmpeq_epi8(_mm_subs_epu8(x, atMost), zero),
                                               _mm_cmpeq_epi8(x, unit))
                                : _mm_or_si128(_mm_cmpeq_epi16(_mm_subs_epu16(x, atMost), zero),
                                               _mm_cmpeq_epi16(x, unit));
    // The mask has one bit per byte, so a matching two-byte unit sets two: a first hit in unit 3
    // sets bits 6 and 7, the lowest set bit is 6, and 6 / 2 gives 3.
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(found));
    if (mask != 0)
      return i + static_cast<size_t>(__builtin_ctz(mask)) / sizeof(TUnit);
  }
#endif
  for (; i < ALength; ++i)
    if (AUnits[i] <= AAtMost || AUnits[i] == AUnit)
      return i;
  return ALength;
}

} // namespace

size_t FindUnitAtMostOrEqual(StringView AText, size_t AFrom, Char AAtMost, Char AUnit) {
  return FindAtMostOrEqual(AText.data(), AText.size(), AFrom, AAtMost, AUnit);
}

size_t FindByteAtMostOrEqual(const uint8_t* ABytes, size_t ALength, size_t AFrom, uint8_t AAtMost,
                             uint8_t AByte) {
  return FindAtMostOrEqual(ABytes, ALength, AFrom, AAtMost, AByte);
}

size_t LeadingAscii(const uint8_t* AFrom, const uint8_t* AEnd, Char* AOut) {
  size_t count = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  while (AEnd - AFrom >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AFrom));
    // All 16 units are written before the bytes are tested, so units past the returned count may
    // hold widened non-ASCII bytes.
    if (AOut) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(AOut + count), _mm_unpacklo_epi8(bytes, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(AOut + count + 8),
                       _mm_unpackhi_epi8(bytes, zero));
    }
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    if (high != 0)
      return count + static_cast<size_t>(__builtin_ctz(high));
    AFrom += 16;
    count += 16;
  }
#else
  (void)AFrom;
  (void)AEnd;
  (void)AOut;
#endif
  // Fewer than 16 remaining bytes are not looked at: 40 ASCII bytes give 32. Without SSE2 the
  // count is 0.
  return count;
}

} // namespace zendrel
