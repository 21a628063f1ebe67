// Little-endian integers and byte runs over a stream, for the binary
// records of compound files and .doc documents. Reads are exact: a
// stream that ends early raises EReadError. Skipped bytes when writing are
// zeros.
#pragma once

#include <cstdint>
#include <vector>

namespace zendrel {

class Stream;

class BinaryReader {
public:
  explicit BinaryReader(Stream& AStream) : FStream(AStream) {}

  uint8_t ReadByte();
  uint16_t ReadUInt16();
  uint32_t ReadUInt32();
  int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }
  uint64_t ReadUInt64();
  void ReadBytes(uint8_t* AData, int64_t ACount);
  std::vector<uint8_t> ReadBytes(int64_t ACount);
  // Moves on ACount bytes; beyond the end raises EReadError.
  void Skip(int64_t ACount);
  Stream& BaseStream() const { return FStream; }

private:
  Stream& FStream;
};

class BinaryWriter {
public:
  explicit BinaryWriter(Stream& AStream) : FStream(AStream) {}

  void WriteByte(uint8_t AValue);
  void WriteUInt16(uint16_t AValue);
  void WriteUInt32(uint32_t AValue);
  void WriteInt32(int32_t AValue) { WriteUInt32(static_cast<uint32_t>(AValue)); }
  void WriteUInt64(uint64_t AValue);
  void WriteBytes(const uint8_t* AData, int64_t ACount);
  void WriteBytes(const std::vector<uint8_t>& AData);
  // ACount zero bytes.
  void Skip(int64_t ACount);
  Stream& BaseStream() const { return FStream; }

private:
  Stream& FStream;
};

} // namespace zendrel
