// Builds zip archives in memory for tests of the zip and package readers,
// written byte by byte here (deflating through the platform's raw deflate),
// never through the zip writer under test. Every field a damaged or hostile
// archive could get wrong can be set: sizes and CRC per header, the method,
// flags, data descriptors, a trailing comment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/Checksum.h"
#include "platform/io/Deflate.h"

namespace zendrel::test {

struct ZipTestEntry {
  std::string Name = {}; // the bytes written as the name
  std::string Data = {}; // the uncompressed content
  bool Deflate = true;
  uint16_t Method = 0xFFFF; // 0xFFFF: 8 when deflated, else 0
  uint16_t Flag = 0;
  // CRC written in both headers; unset: the real CRC-32.
  std::optional<uint32_t> Crc = std::nullopt;
  // Sizes written in the local header; unset: the real ones.
  std::optional<uint32_t> LocalPackedSize = std::nullopt, LocalOriginalSize = std::nullopt;
  // Sizes written in the central record; unset: the real ones.
  std::optional<uint32_t> CentralPackedSize = std::nullopt, CentralOriginalSize = std::nullopt;
  // Zero CRC and sizes in the local header and a data descriptor after the
  // data, as streaming writers do.
  bool DataDescriptor = false;
  bool Directory = false;
  // The local header offset the central record gives; unset: the real one.
  std::optional<uint32_t> Offset = std::nullopt;
};

class ZipArchiveBuilder {
public:
  ZipArchiveBuilder& Add(ZipTestEntry AEntry) {
    FEntries.push_back(std::move(AEntry));
    return *this;
  }
  ZipArchiveBuilder& Stored(std::string AName, std::string AData) {
    ZipTestEntry entry;
    entry.Name = std::move(AName);
    entry.Data = std::move(AData);
    entry.Deflate = false;
    return Add(std::move(entry));
  }
  ZipArchiveBuilder& Deflated(std::string AName, std::string AData) {
    ZipTestEntry entry;
    entry.Name = std::move(AName);
    entry.Data = std::move(AData);
    return Add(std::move(entry));
  }
  ZipArchiveBuilder& Comment(std::string AComment) {
    FComment = std::move(AComment);
    return *this;
  }
  // The entry count written in the end record; unset: the real count (at
  // most 65,535, the field's limit).
  ZipArchiveBuilder& Count(uint16_t ACount) {
    FCount = ACount;
    return *this;
  }
  // Which sizes and offsets are written in 64-bit fields, their 32-bit
  // fields all ones: the local sizes only (as some libraries write small
  // files when asked to), or every size, offset and count, with the 64-bit
  // end record and its locator (as writers do past 4 GB).
  enum class TZip64 { None, LocalSizes, Everything };
  ZipArchiveBuilder& Zip64(TZip64 AZip64) {
    FZip64 = AZip64;
    return *this;
  }

  std::vector<uint8_t> Build() const {
    std::vector<uint8_t> out;
    std::vector<uint8_t> central;
    for (const ZipTestEntry& e : FEntries) {
      const auto* raw = reinterpret_cast<const uint8_t*>(e.Data.data());
      const std::vector<uint8_t> packed = e.Deflate
                                              ? RawDeflater::Compress(raw, e.Data.size())
                                              : std::vector<uint8_t>(raw, raw + e.Data.size());
      const uint32_t crc = e.Crc ? *e.Crc : (e.Data.empty() ? 0 : Crc32(raw, e.Data.size()));
      const uint16_t method = e.Method != 0xFFFF ? e.Method : (e.Deflate ? 8 : 0);
      const uint16_t flag = static_cast<uint16_t>(e.Flag | (e.DataDescriptor ? 8 : 0));
      const auto packedSize = static_cast<uint32_t>(packed.size());
      const auto originalSize = static_cast<uint32_t>(e.Data.size());
      const auto offset = static_cast<uint32_t>(out.size());
      Put32(out, 0x04034B50);
      Put16(out, 20);
      Put16(out, flag);
      Put16(out, method);
      Put32(out, 0x5A210000);
      Put32(out, e.DataDescriptor ? 0 : crc);
      Put32(out, e.DataDescriptor ? 0 : e.LocalPackedSize.value_or(packedSize));
      Put32(out, e.DataDescriptor ? 0 : e.LocalOriginalSize.value_or(originalSize));
      const bool local64 = FZip64 != TZip64::None;
      if (local64) {
        out.resize(out.size() - 8);
        Put32(out, 0xFFFFFFFF);
        Put32(out, 0xFFFFFFFF);
      }
      Put16(out, static_cast<uint32_t>(e.Name.size()));
      Put16(out, local64 ? 20 : 0);
      out.insert(out.end(), e.Name.begin(), e.Name.end());
      if (local64) {
        Put16(out, 1);
        Put16(out, 16);
        Put64(out, e.LocalOriginalSize.value_or(originalSize));
        Put64(out, e.LocalPackedSize.value_or(packedSize));
      }
      out.insert(out.end(), packed.begin(), packed.end());
      if (e.DataDescriptor) {
        Put32(out, 0x08074B50);
        Put32(out, crc);
        Put32(out, packedSize);
        Put32(out, originalSize);
      }
      Put32(central, 0x02014B50);
      Put16(central, 20);
      Put16(central, 20);
      Put16(central, flag);
      Put16(central, method);
      Put32(central, 0x5A210000);
      Put32(central, crc);
      const bool central64 = FZip64 == TZip64::Everything;
      Put32(central, central64 ? 0xFFFFFFFF : e.CentralPackedSize.value_or(packedSize));
      Put32(central, central64 ? 0xFFFFFFFF : e.CentralOriginalSize.value_or(originalSize));
      Put16(central, static_cast<uint32_t>(e.Name.size()));
      Put16(central, central64 ? 28 : 0);
      Put16(central, 0);
      Put16(central, 0);
      Put16(central, 0);
      Put32(central, e.Directory ? 0x10 : 0);
      Put32(central, central64 ? 0xFFFFFFFF : e.Offset.value_or(offset));
      central.insert(central.end(), e.Name.begin(), e.Name.end());
      if (central64) {
        Put16(central, 1);
        Put16(central, 24);
        Put64(central, e.CentralOriginalSize.value_or(originalSize));
        Put64(central, e.CentralPackedSize.value_or(packedSize));
        Put64(central, e.Offset.value_or(offset));
      }
    }
    const auto directory = static_cast<uint32_t>(out.size());
    out.insert(out.end(), central.begin(), central.end());
    uint32_t count =
        FCount ? *FCount : static_cast<uint32_t>(std::min<size_t>(FEntries.size(), 0xFFFF));
    uint32_t directoryField = directory;
    if (FZip64 == TZip64::Everything) {
      const auto end64 = static_cast<uint32_t>(out.size());
      Put32(out, 0x06064B50);
      Put64(out, 44);
      Put16(out, 45);
      Put16(out, 45);
      Put32(out, 0);
      Put32(out, 0);
      Put64(out, FEntries.size());
      Put64(out, FEntries.size());
      Put64(out, central.size());
      Put64(out, directory);
      Put32(out, 0x07064B50);
      Put32(out, 0);
      Put64(out, end64);
      Put32(out, 1);
      count = 0xFFFF;
      directoryField = 0xFFFFFFFF;
    }
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, count);
    Put16(out, count);
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, directoryField);
    Put16(out, static_cast<uint32_t>(FComment.size()));
    out.insert(out.end(), FComment.begin(), FComment.end());
    return out;
  }

private:
  TZip64 FZip64 = TZip64::None;
  static void Put16(std::vector<uint8_t>& AOut, uint32_t AValue) {
    AOut.push_back(static_cast<uint8_t>(AValue));
    AOut.push_back(static_cast<uint8_t>(AValue >> 8));
  }
  static void Put64(std::vector<uint8_t>& AOut, uint64_t AValue) {
    Put32(AOut, static_cast<uint32_t>(AValue));
    Put32(AOut, static_cast<uint32_t>(AValue >> 32));
  }
  static void Put32(std::vector<uint8_t>& AOut, uint32_t AValue) {
    Put16(AOut, AValue & 0xFFFF);
    Put16(AOut, AValue >> 16);
  }

  std::vector<ZipTestEntry> FEntries;
  std::string FComment;
  std::optional<uint16_t> FCount;
};

} // namespace zendrel::test
