// Bit fields of the packed 32-bit words in which formatting values keep their
// enumerated and Boolean properties.
#pragma once

#include <cstdint>

namespace zendrel {

constexpr uint32_t PackedFieldMask(int AWidth) {
  return AWidth >= 32 ? 0xFFFFFFFFu : (uint32_t(1) << AWidth) - 1;
}

constexpr uint32_t GetPackedField(uint32_t APacked, int AShift, int AWidth) {
  return (APacked >> AShift) & PackedFieldMask(AWidth);
}

// Keeps only the low AWidth bits of the value; the other fields stay.
constexpr uint32_t SetPackedField(uint32_t APacked, int AShift, int AWidth, uint32_t AValue) {
  uint32_t mask = PackedFieldMask(AWidth) << AShift;
  return (APacked & ~mask) | ((AValue << AShift) & mask);
}

constexpr bool GetPackedFlag(uint32_t APacked, int ABit) {
  return GetPackedField(APacked, ABit, 1) != 0;
}

constexpr uint32_t SetPackedFlag(uint32_t APacked, int ABit, bool AValue) {
  return SetPackedField(APacked, ABit, 1, AValue ? 1u : 0u);
}

} // namespace zendrel
