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

// An SHD80 word: foreground index, background index << 5, pattern << 10;
// index 0 is automatic, 1 black, 2 blue, 6 red, 7 yellow, 8 white.
constexpr uint16_t Shd80(uint16_t AFore, uint16_t ABack, uint16_t APattern) {
  return static_cast<uint16_t>(AFore | ABack << 5 | APattern << 10);
}

// SHD80 words and the colours they show on text and paragraphs and in
// table cells, which differ for the patterns without a density.
struct TShd80Case {
  uint16_t Word;
  uint32_t Text, Cell;
};
inline constexpr TShd80Case Shd80Cases[] = {
    {Shd80(0, 0, 4), 0xFFCCCCCC, 0xFFCCCCCC},  // 20 per cent, both automatic
    {Shd80(1, 8, 5), 0xFFBFBFBF, 0xFFBFBFBF},  // 25 per cent black over white
    {Shd80(6, 7, 8), 0xFFFF7F00, 0xFFFF7F00},  // 50 per cent red over yellow
    {Shd80(0, 0, 43), 0xFFA5A5A5, 0xFFA5A5A5}, // 35 per cent
    {Shd80(0, 6, 1), 0xFF000000, 0xFF000000},  // solid automatic: black
    {Shd80(1, 2, 0), 0xFF0000FF, 0xFF0000FF},  // clear: the background
    {Shd80(6, 2, 14), 0xFF0000FF, 0xFFFF0000}, // a stripe: background, or foreground in a cell
    {Shd80(0, 0, 14), 0xFF000000, 0},          // a stripe over automatic: black, or nothing
};

} // namespace zendrel::test
