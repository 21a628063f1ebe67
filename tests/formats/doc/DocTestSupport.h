// Byte tables and streams for the .doc record tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel::test {

using Bytes = std::vector<uint8_t>;

// What AWrite puts into a fresh memory stream.
inline Bytes Written(const std::function<void(BinaryWriter&)>& AWrite) {
  MemoryStream stream;
  BinaryWriter writer(stream);
  AWrite(writer);
  return stream.Data();
}

inline uint16_t U16(const Bytes& AData, size_t AOffset) {
  return static_cast<uint16_t>(AData.at(AOffset) | (AData.at(AOffset + 1) << 8));
}
inline uint32_t U32(const Bytes& AData, size_t AOffset) {
  return U16(AData, AOffset) | (static_cast<uint32_t>(U16(AData, AOffset + 2)) << 16);
}
inline void Put16(Bytes& AData, size_t AOffset, uint16_t AValue) {
  AData.at(AOffset) = static_cast<uint8_t>(AValue);
  AData.at(AOffset + 1) = static_cast<uint8_t>(AValue >> 8);
}
inline void Put32(Bytes& AData, size_t AOffset, uint32_t AValue) {
  Put16(AData, AOffset, static_cast<uint16_t>(AValue));
  Put16(AData, AOffset + 2, static_cast<uint16_t>(AValue >> 16));
}

} // namespace zendrel::test
