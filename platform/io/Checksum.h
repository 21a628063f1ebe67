// Checksums of byte blocks. Picture caches key images by their CRC-32, the
// same check value the zip and picture formats store.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zendrel {

// The CRC-32 (ISO 3309 polynomial) of ALength bytes at AData; 0 for none.
uint32_t Crc32(const uint8_t* AData, size_t ALength);
// The CRC-32 of the bytes checked so far (ACrc) followed by ALength more.
uint32_t Crc32Update(uint32_t ACrc, const uint8_t* AData, size_t ALength);

} // namespace zendrel
