/*
 * Finds the first value that is small enough or equals a given one. With SSE2 whole vectors are
 * tested first and a plain loop takes the rest; without it the plain loop does all the work, with
 * the same result.
 */
#include "platform/UnitSearch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>

namespace zendrel {

size_t FindUnitAtMostOrEqual(StringView AText, size_t AFrom, Char AAtMost, Char AUnit) {
  const Char* units = AText.data();
  const size_t length = AText.size();
  // A start past the end is clamped, so length - i cannot wrap round below and the answer is
  // length.
  size_t i = std::min(AFrom, length);
#if defined(__SSE2__)
  const __m128i atMost = _mm_set1_epi16(static_cast<short>(AAtMost));
  const __m128i unit = _mm_set1_epi16(static_cast<short>(AUnit));
  const __m128i zero = _mm_setzero_si128();
  for (; length - i >= 8; i += 8) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
    // Less AAtMost, saturated, a unit is 0 exactly when it is AAtMost or below.
    const __m128i found =
        _mm_or_si128(_mm_cmpeq_epi16(_mm_subs_epu16(x, atMost), zero), _mm_cmpeq_epi16(x, unit));
    // The mask has two bits per unit: a first match at unit 3 sets bits 6 and 7, the lowest set
    // bit is 6, and 6 / 2 gives 3.
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(found));
    if (mask != 0)
      return i + static_cast<size_t>(__builtin_ctz(mask)) / 2;
  }
#endif
  for (; i < length; ++i)
    if (units[i] <= AAtMost || units[i] == AUnit)
      return i;
  return length;
}

size_t FindByteAtMostOrEqual(const uint8_t* ABytes, size_t ALength, size_t AFrom, uint8_t AAtMost,
                             uint8_t AByte) {
  size_t i = std::min(AFrom, ALength);
#if defined(__SSE2__)
  const __m128i atMost = _mm_set1_epi8(static_cast<char>(AAtMost));
  const __m128i byte = _mm_set1_epi8(static_cast<char>(AByte));
  const __m128i zero = _mm_setzero_si128();
  // Of 20 bytes searched from 0, one vector covers 0 to 15 and the plain loop 16 to 19.
  for (; ALength - i >= 16; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ABytes + i));
    const __m128i found =
        _mm_or_si128(_mm_cmpeq_epi8(_mm_subs_epu8(x, atMost), zero), _mm_cmpeq_epi8(x, byte));
    // One bit per byte here, so the bit number needs no halving.
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(found));
    if (mask != 0)
      return i + static_cast<size_t>(__builtin_ctz(mask));
  }
#endif
  for (; i < ALength; ++i)
    if (ABytes[i] <= AAtMost || ABytes[i] == AByte)
      return i;
  return ALength;
}

} // namespace zendrel
