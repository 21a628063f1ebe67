/*
 * Maps runs of character positions to byte offsets in the main stream, and reads and writes that
 * table as bytes. Positions and descriptors are parallel lists: piece i covers the characters from
 * position i up to position i + 1, so a finished table has one position more than pieces. A parsed
 * table takes encoding and offset from the descriptor, while a default one overrides the encoding.
 * To build one by hand, call AddEntry for each piece in text order, then AddLastPosition once to
 * close the last piece.
 */
#include "formats/doc/DocPieceTable.h"

#include "formats/doc/DocImporter.h"

namespace zendrel {

namespace {

// Must stay equal to the mask in IsCompressed, since GetOffset clears the bit which that method
// tests.
constexpr uint32_t CompressedBit = 0x40000000u;

} // namespace

std::unique_ptr<TdxPieceDescriptor> TdxPieceDescriptor::FromByteArray(TdxDocBytes AData) {
  auto result = std::make_unique<TdxPieceDescriptor>();
  result->FDescriptorStart = DocUInt16At(AData, 0);
  result->FFc = DocUInt32At(AData, 2);
  result->FDescriptorEnd = DocUInt16At(AData, 6);
  return result;
}

std::unique_ptr<TdxPieceDescriptor> TdxPieceDescriptor::FromFileOffset(int32_t AOffset) {
  auto result = std::make_unique<TdxPieceDescriptor>();
  result->FFc = static_cast<uint32_t>(AOffset);
  return result;
}

std::vector<uint8_t> TdxPieceDescriptor::ToByteArray() const {
  std::vector<uint8_t> bytes;
  bytes.reserve(Size);
  DocPutUInt16(bytes, FDescriptorStart);
  DocPutUInt32(bytes, FFc);
  DocPutUInt16(bytes, FDescriptorEnd);
  return bytes;
}

TextEncoding TdxPieceDescriptor::GetEncoding() const {
  return TextEncoding::GetEncoding(IsCompressed() ? CodePageWindows1252 : CodePageUTF16);
}

// An FFc of 0x40000800 loses bit 30, leaving 0x800, and is halved to byte offset 0x400; a plain
// 0x800 is returned as it is. With bit 31 set the result is negative, which FromByteArray rejects
// when it is given a stream size.
int32_t TdxPieceDescriptor::GetOffset() const {
  if (IsCompressed())
    return static_cast<int32_t>(FFc & ~CompressedBit) / 2;
  return static_cast<int32_t>(FFc);
}

std::unique_ptr<TdxDocPieceTable> TdxDocPieceTable::FromByteArray(TdxDocBytes AData,
                                                                  int64_t AMainStreamSize) {
  if (AData.size() < 4)
    TdxDocImporter::ThrowInvalidDocFile();
  // n pieces take 4 * (n + 1) + 8 * n = 12 * n + 4 bytes: 28 bytes hold 2 pieces, with positions
  // at 0, 4 and 8 and descriptors at 12 and 20. Leftover bytes are ignored, and 4 to 15 bytes give
  // one position and no piece.
  const size_t count = (AData.size() - 4) / 12;
  auto result = std::make_unique<TdxDocPieceTable>();
  result->FCharacterPositions.reserve(count + 1);
  for (size_t i = 0; i <= count; ++i) {
    const int32_t position = DocInt32At(AData, 4 * i);
    if (position < 0 || (i > 0 && position <= result->FCharacterPositions.back()))
      TdxDocImporter::ThrowInvalidDocFile();
    result->FCharacterPositions.push_back(position);
  }
  for (size_t i = 0; i < count; ++i)
    result->FPieceDescriptors.Add(
        TdxPieceDescriptor::FromByteArray(AData.subspan((count + 1) * 4 + 8 * i, 8)));
  if (AMainStreamSize >= 0)
    for (int32_t i = 0; i < result->PieceCount(); ++i) {
      const TdxPieceDescriptor& piece = *result->FPieceDescriptors[i];
      const int64_t offset = piece.GetOffset();
      const int64_t characters =
          static_cast<int64_t>(result->FCharacterPositions[static_cast<size_t>(i) + 1]) -
          result->FCharacterPositions[static_cast<size_t>(i)];
      // The sum is done in 64 bits because a doubled character count can pass the 32-bit range. A
      // piece that ends exactly at the end of the stream is accepted.
      if (offset < 0 || offset + characters * (piece.IsCompressed() ? 1 : 2) > AMainStreamSize)
        TdxDocImporter::ThrowInvalidDocFile();
    }
  return result;
}

std::unique_ptr<TdxDocPieceTable> TdxDocPieceTable::CreateDefault(int32_t ATextStart,
                                                                  int32_t ALastCp) {
  auto result = std::make_unique<TdxDocPieceTable>();
  // The descriptor has no compressed bit, so this flag is what makes GetLength count one byte per
  // character: 100 characters give 100 bytes, not 200.
  result->FIsDefault = true;
  result->AddEntry(0, TdxPieceDescriptor::FromFileOffset(ATextStart));
  result->AddLastPosition(ALastCp);
  return result;
}

std::vector<uint8_t> TdxDocPieceTable::ToByteArray() const {
  std::vector<uint8_t> bytes;
  bytes.reserve(4 * FCharacterPositions.size() + 8 * static_cast<size_t>(PieceCount()));
  for (int32_t position : FCharacterPositions)
    DocPutUInt32(bytes, static_cast<uint32_t>(position));
  for (int32_t i = 0; i < PieceCount(); ++i) {
    const std::vector<uint8_t> piece = FPieceDescriptors[i]->ToByteArray();
    bytes.insert(bytes.end(), piece.begin(), piece.end());
  }
  return bytes;
}

TextEncoding TdxDocPieceTable::GetEncoding(int32_t AIndex) const {
  if (FIsDefault)
    return TextEncoding::GetEncoding(CodePageWindows1252);
  return FPieceDescriptors[AIndex]->GetEncoding();
}

int32_t TdxDocPieceTable::GetOffset(int32_t AIndex) const {
  return FPieceDescriptors[AIndex]->GetOffset();
}

int32_t TdxDocPieceTable::GetLength(int32_t AIndex) const {
  // at() throws std::out_of_range if the piece has no following position, as before
  // AddLastPosition has closed the last one.
  const int32_t characters = FCharacterPositions.at(static_cast<size_t>(AIndex) + 1) -
                             FCharacterPositions.at(static_cast<size_t>(AIndex));
  return GetEncoding(AIndex).CodePage() == CodePageUTF16 ? 2 * characters : characters;
}

void TdxDocPieceTable::AddEntry(int32_t ACharacterPosition,
                                std::unique_ptr<TdxPieceDescriptor> ADescriptor) {
  FCharacterPositions.push_back(ACharacterPosition);
  FPieceDescriptors.Add(std::move(ADescriptor));
}

void TdxDocPieceTable::AddLastPosition(int32_t ACharacterPosition) {
  FCharacterPositions.push_back(ACharacterPosition);
}

} // namespace zendrel
