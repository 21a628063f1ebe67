// The piece table of a .doc file: which character positions of the text lie
// where in the "WordDocument" stream, and whether as 8-bit or UTF-16 text.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/doc/DocBytes.h"
#include "platform/core/ObjectList.h"
#include "platform/text/Encoding.h"

namespace zendrel {

// One piece (Pcd): a flag word, the file position with the compressed bit
// 30, and the prm, the last two kept as read.
class TdxPieceDescriptor {
public:
  static constexpr int32_t Size = 8;

  static std::unique_ptr<TdxPieceDescriptor> FromByteArray(TdxDocBytes AData);
  static std::unique_ptr<TdxPieceDescriptor> FromFileOffset(int32_t AOffset);
  std::vector<uint8_t> ToByteArray() const;

  bool IsCompressed() const { return (FFc & 0x40000000u) != 0; }
  // Windows-1252 for compressed text, UTF-16LE otherwise.
  TextEncoding GetEncoding() const;
  // Compressed pieces store twice their byte offset.
  int32_t GetOffset() const;

  uint16_t FDescriptorStart = 0;
  uint32_t FFc = 0;
  uint16_t FDescriptorEnd = 0;
};

class TdxDocPieceTable {
public:
  // The pieces of a PlcPcd: (n + 1) positions, then n descriptors. The
  // positions must increase strictly and each piece's text lie inside a
  // main stream of AMainStreamSize bytes (a negative size checks nothing):
  // else "Invalid Doc file".
  static std::unique_ptr<TdxDocPieceTable> FromByteArray(TdxDocBytes AData,
                                                         int64_t AMainStreamSize = -1);
  // One uncompressed piece from ATextStart for the characters [0, ALastCp).
  static std::unique_ptr<TdxDocPieceTable> CreateDefault(int32_t ATextStart, int32_t ALastCp);
  std::vector<uint8_t> ToByteArray() const;

  int32_t PieceCount() const { return FPieceDescriptors.Count(); }
  const std::vector<int32_t>& CharacterPositions() const { return FCharacterPositions; }
  bool IsDefault() const { return FIsDefault; }
  // A default table reads its text as Windows-1252 whatever its piece says.
  TextEncoding GetEncoding(int32_t AIndex) const;
  int32_t GetOffset(int32_t AIndex) const;
  // The piece's length in bytes of the stream, in the encoding it is read in.
  int32_t GetLength(int32_t AIndex) const;
  const TdxPieceDescriptor& Descriptor(int32_t AIndex) const { return *FPieceDescriptors[AIndex]; }

  void AddEntry(int32_t ACharacterPosition, std::unique_ptr<TdxPieceDescriptor> ADescriptor);
  void AddLastPosition(int32_t ACharacterPosition);

private:
  bool FIsDefault = false;
  std::vector<int32_t> FCharacterPositions;
  ObjectList<TdxPieceDescriptor> FPieceDescriptors;
};

} // namespace zendrel
