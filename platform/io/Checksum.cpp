#include "platform/io/Checksum.h"

#include <zlib.h>

#include <algorithm>

namespace zendrel {

uint32_t Crc32(const uint8_t* AData, size_t ALength) {
  return Crc32Update(static_cast<uint32_t>(crc32(0L, Z_NULL, 0)), AData, ALength);
}

uint32_t Crc32Update(uint32_t ACrc, const uint8_t* AData, size_t ALength) {
  // zlib takes the length as uInt: feed large blocks in slices.
  uLong crc = ACrc;
  while (ALength > 0) {
    const uInt slice = static_cast<uInt>(std::min<size_t>(ALength, 1u << 30));
    crc = crc32(crc, AData, slice);
    AData += slice;
    ALength -= slice;
  }
  return static_cast<uint32_t>(crc);
}

} // namespace zendrel
