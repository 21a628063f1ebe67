/*
 * Reads and writes integers as little-endian bytes over a stream, whatever the byte order of the
 * machine. The fixed-size calls go through ReadBytes and WriteBytes, so a short read raises
 * EReadError instead of giving a partly filled value.
 */
#include "platform/io/BinaryStream.h"

#include "platform/core/CoreExceptions.h"
#include "platform/io/Stream.h"

namespace zendrel {

void BinaryReader::ReadBytes(uint8_t* AData, int64_t ACount) {
  if (ACount <= 0)
    return;
  if (FStream.Read(AData, ACount) != ACount)
    throw EReadError(u"Stream read error");
}

std::vector<uint8_t> BinaryReader::ReadBytes(int64_t ACount) {
  // Checked before the vector is made, so a damaged length in the data raises an error instead of
  // claiming a huge block of memory.
  if (ACount < 0 || ACount > FStream.Size() - FStream.Position())
    throw EReadError(u"Stream read error");
  std::vector<uint8_t> result(static_cast<size_t>(ACount));
  ReadBytes(result.data(), ACount);
  return result;
}

uint8_t BinaryReader::ReadByte() {
  uint8_t value = 0;
  ReadBytes(&value, 1);
  return value;
}

uint16_t BinaryReader::ReadUInt16() {
  uint8_t bytes[2];
  ReadBytes(bytes, 2);
  // The low byte comes first: 0x34 followed by 0x12 gives 0x1234.
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t BinaryReader::ReadUInt32() {
  uint8_t bytes[4];
  ReadBytes(bytes, 4);
  return uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) |
         (uint32_t{bytes[3]} << 24);
}

uint64_t BinaryReader::ReadUInt64() {
  // The low half is read in a statement of its own, because C++ does not fix which operand of | is
  // evaluated first.
  const uint64_t low = ReadUInt32();
  return low | (uint64_t{ReadUInt32()} << 32);
}

void BinaryReader::Skip(int64_t ACount) {
  const int64_t target = FStream.Position() + ACount;
  // Landing exactly on the end is allowed; going beyond it or backwards is not.
  if (ACount < 0 || target > FStream.Size())
    throw EReadError(u"Stream read error");
  FStream.SetPosition(target);
}

void BinaryWriter::WriteBytes(const uint8_t* AData, int64_t ACount) {
  if (ACount > 0)
    FStream.WriteBuffer(AData, ACount);
}

void BinaryWriter::WriteBytes(const std::vector<uint8_t>& AData) {
  WriteBytes(AData.data(), static_cast<int64_t>(AData.size()));
}

void BinaryWriter::WriteByte(uint8_t AValue) {
  WriteBytes(&AValue, 1);
}

void BinaryWriter::WriteUInt16(uint16_t AValue) {
  const uint8_t bytes[2] = {static_cast<uint8_t>(AValue), static_cast<uint8_t>(AValue >> 8)};
  WriteBytes(bytes, 2);
}

void BinaryWriter::WriteUInt32(uint32_t AValue) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(AValue), static_cast<uint8_t>(AValue >> 8),
                            static_cast<uint8_t>(AValue >> 16), static_cast<uint8_t>(AValue >> 24)};
  WriteBytes(bytes, 4);
}

void BinaryWriter::WriteUInt64(uint64_t AValue) {
  WriteUInt32(static_cast<uint32_t>(AValue));
  WriteUInt32(static_cast<uint32_t>(AValue >> 32));
}

// Unlike the reader's Skip, this writes zeros, in blocks of up to 512 bytes: 1300 goes out as 512,
// 512 and 276. Zero or a negative count writes nothing.
void BinaryWriter::Skip(int64_t ACount) {
  static const uint8_t zeros[512] = {};
  while (ACount > 0) {
    const int64_t chunk = ACount < 512 ? ACount : 512;
    WriteBytes(zeros, chunk);
    ACount -= chunk;
  }
}

} // namespace zendrel
