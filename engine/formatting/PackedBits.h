// Bit fields of the packed 32-bit words in which formatting values keep their
// enumerated, small integer and Boolean properties.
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

// The same for a field of type T (an enumeration, an integer or a Boolean of
// width 1): its bits are those of the value converted to 32 bits.
template <class T>
constexpr T GetPackedValue(uint32_t APacked, int AShift, int AWidth) {
  return static_cast<T>(GetPackedField(APacked, AShift, AWidth));
}

template <class T>
constexpr uint32_t SetPackedValue(uint32_t APacked, int AShift, int AWidth, T AValue) {
  return SetPackedField(APacked, AShift, AWidth, static_cast<uint32_t>(AValue));
}

} // namespace zendrel

// The out-of-line getter and setter of a property kept in the packed word
// FPackedValues of CLASS, for the expansions of the field lists.
#define ZENDREL_PACKED_GETTER(CLASS, TYPE, NAME, SHIFT, WIDTH)                                     \
  TYPE CLASS::NAME() const {                                                                       \
    return GetPackedValue<TYPE>(FPackedValues, SHIFT, WIDTH);                                      \
  }
#define ZENDREL_PACKED_ACCESSORS(CLASS, TYPE, NAME, SHIFT, WIDTH)                                  \
  ZENDREL_PACKED_GETTER(CLASS, TYPE, NAME, SHIFT, WIDTH)                                           \
  void CLASS::Set##NAME(TYPE AValue) {                                                             \
    FPackedValues = SetPackedValue(FPackedValues, SHIFT, WIDTH, AValue);                           \
  }
