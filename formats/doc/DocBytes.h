// Little-endian values inside a byte array that came from a file. A read
// past the end gives zeros for the missing bytes, so a record cut short by
// its operand length can never read memory beyond it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

using TdxDocBytes = std::span<const uint8_t>;

inline uint8_t DocByteAt(TdxDocBytes AData, size_t AIndex) {
  return AIndex < AData.size() ? AData[AIndex] : 0;
}
inline uint16_t DocUInt16At(TdxDocBytes AData, size_t AIndex) {
  return static_cast<uint16_t>(DocByteAt(AData, AIndex) | (DocByteAt(AData, AIndex + 1) << 8));
}
inline int16_t DocInt16At(TdxDocBytes AData, size_t AIndex) {
  return static_cast<int16_t>(DocUInt16At(AData, AIndex));
}
inline uint32_t DocUInt32At(TdxDocBytes AData, size_t AIndex) {
  return static_cast<uint32_t>(DocUInt16At(AData, AIndex)) |
         (static_cast<uint32_t>(DocUInt16At(AData, AIndex + 2)) << 16);
}
inline int32_t DocInt32At(TdxDocBytes AData, size_t AIndex) {
  return static_cast<int32_t>(DocUInt32At(AData, AIndex));
}

inline void DocPutUInt16(std::vector<uint8_t>& AData, uint16_t AValue) {
  AData.push_back(static_cast<uint8_t>(AValue));
  AData.push_back(static_cast<uint8_t>(AValue >> 8));
}
inline void DocPutUInt32(std::vector<uint8_t>& AData, uint32_t AValue) {
  DocPutUInt16(AData, static_cast<uint16_t>(AValue));
  DocPutUInt16(AData, static_cast<uint16_t>(AValue >> 16));
}

// Where the next byte written to a table or stream will land, as the 32-bit
// offset the file's tables hold.
inline int32_t DocWriterPosition(BinaryWriter& AWriter) {
  return static_cast<int32_t>(AWriter.BaseStream().Position());
}

} // namespace zendrel
