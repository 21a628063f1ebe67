/*
 * Moves the file information block between a stream and the fields of TdxFileInformationBlock, and
 * checks the values it holds. Read and Write share two tables of offsets and member pointers,
 * Longs for single values and Pairs for the offset and size of each table, so a field added there
 * is handled in both directions. Read stops after the flags when IsReadable refuses the block.
 * CheckStreams is a separate step, because Read does not compare the pairs with the table stream.
 */
#include "formats/doc/FileInformationBlock.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "formats/doc/DocImporter.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

using TFib = TdxFileInformationBlock;
using TField = int32_t TFib::*;

struct TPair {
  int32_t Offset;
  TField Fc;
  TField Lcb;
};

// The same list of names and offsets declares the members in the class, so the fields and this
// table cannot drift apart.
constexpr TPair Pairs[] = {
#define ZENDREL_FIB_PAIR(NAME, OFFSET) {OFFSET, &TFib::F##NAME##Offset, &TFib::F##NAME##Size},
#include "formats/doc/FileInformationBlockPairs.def"
};

// The 32-bit values before the pairs that both Read and Write take.
constexpr std::pair<int32_t, TField> Longs[] = {{24, &TFib::FFirstCharacterFileOffset},
                                                {28, &TFib::FLastCharacterFileOffset},
                                                {64, &TFib::FLastByteFileOffset},
                                                {76, &TFib::FMainDocumentLength},
                                                {80, &TFib::FFootNotesLength},
                                                {84, &TFib::FHeadersFootersLength},
                                                {88, &TFib::FMacroLength},
                                                {92, &TFib::FCommentsLength},
                                                {96, &TFib::FEndNotesLength},
                                                {100, &TFib::FMainDocumentTextBoxesLength},
                                                {104, &TFib::FHeaderTextBoxesLength},
                                                {112, &TFib::FFirstCHPXFormattedDiskPageNumber},
                                                {116, &TFib::FCharactersFormattedDiskPageCount},
                                                {124, &TFib::FFirstPAPXFormattedDiskPageNumber},
                                                {128, &TFib::FParagraphsFormattedDiskPageCount}};

// The lengths that CheckStreams adds up; the start positions in the class are running sums of
// them.
constexpr TField StoryLengths[] = {&TFib::FMainDocumentLength,
                                   &TFib::FFootNotesLength,
                                   &TFib::FHeadersFootersLength,
                                   &TFib::FMacroLength,
                                   &TFib::FCommentsLength,
                                   &TFib::FEndNotesLength,
                                   &TFib::FMainDocumentTextBoxesLength,
                                   &TFib::FHeaderTextBoxesLength};

constexpr int32_t VersionAndFlagsEnd = 12;
// The pairs follow the 16-bit pair count at 152, eight bytes each.
constexpr int32_t PairsStart = 154;
constexpr int32_t DocumentFileRecordsOffset = 946;

// Bits 4-7 of the flag word hold the quick-save count, not a flag.
constexpr int32_t QuickSavesBits = 0xF0;

uint16_t FlagsToWord(TdxFileInformationFlags AFlags) {
  using F = TdxFileInformationFlag;
  uint16_t word = 0;
  for (int32_t i = 0; i <= static_cast<int32_t>(F::Obfuscated); ++i) {
    const auto flag = static_cast<F>(i);
    if (!AFlags.Contains(flag))
      continue;
    // The flag set keeps only whether there were quick saves, so a count of 3 is read as the flag
    // and written back as 15.
    if (flag == F::QuickSaves)
      word |= QuickSavesBits;
    else
      word |= static_cast<uint16_t>(1u << (i < 4 ? i : i + 3));
  }
  return word;
}

TdxFileInformationFlags FlagsFromWord(uint16_t AWord) {
  using F = TdxFileInformationFlag;
  TdxFileInformationFlags flags;
  for (int32_t i = 0; i <= static_cast<int32_t>(F::Obfuscated); ++i) {
    const auto flag = static_cast<F>(i);
    const bool set = flag == F::QuickSaves ? (AWord & QuickSavesBits) != 0
                                           : (AWord & (1u << (i < 4 ? i : i + 3))) != 0;
    if (set)
      flags.Include(flag);
  }
  return flags;
}

} // namespace

void TdxFileInformationBlock::Read(BinaryReader& AReader) {
  Stream& stream = AReader.BaseStream();
  const int64_t start = stream.Position();
  if (stream.Size() - start < VersionAndFlagsEnd)
    TdxDocImporter::ThrowInvalidDocFile();
  // Offsets are relative to where the block began, not to the stream's start.
  const auto at = [&](int32_t AOffset) { stream.SetPosition(start + AOffset); };
  at(2);
  FVersion = AReader.ReadUInt16();
  at(10);
  FFlags = FlagsFromWord(AReader.ReadUInt16());
  // The remaining fields keep the values they had, and the stream stays just behind the flag word.
  if (!IsReadable())
    return;
  if (stream.Size() - start < PairsStart)
    TdxDocImporter::ThrowInvalidDocFile();
  for (const auto& [offset, field] : Longs) {
    at(offset);
    this->*field = AReader.ReadInt32();
  }
  at(152);
  const int32_t pairCount = AReader.ReadUInt16();
  const int64_t pairsEnd = PairsStart + 8 * static_cast<int64_t>(pairCount);
  if (stream.Size() - start < pairsEnd)
    TdxDocImporter::ThrowInvalidDocFile();
  for (const TPair& pair : Pairs) {
    // A pair counts only if all its eight bytes lie within the declared ones. With 93 pairs the
    // end is 154 + 744 = 898, so the pair at 946 is cleared, which also removes a value left from
    // an earlier Read.
    if (pair.Offset + 8 > pairsEnd) {
      this->*pair.Fc = 0;
      this->*pair.Lcb = 0;
      continue;
    }
    at(pair.Offset);
    this->*pair.Fc = AReader.ReadInt32();
    this->*pair.Lcb = AReader.ReadInt32();
  }
  // A block that declares more than 164 pairs leaves the stream at 1472, not behind its last pair.
  at(static_cast<int32_t>(std::min<int64_t>(pairsEnd, Size)));
}

bool TdxFileInformationBlock::IsReadable() const {
  return FVersion > LastWord95Version && !FFlags.Contains(TdxFileInformationFlag::Encrypted);
}

void TdxFileInformationBlock::Write(BinaryWriter& AWriter) const {
  Stream& stream = AWriter.BaseStream();
  const int64_t start = stream.Position();
  // Claims the whole block first; the writes below then seek back into it in whatever order suits
  // them.
  AWriter.Skip(Size);
  const auto at = [&](int32_t AOffset) { stream.SetPosition(start + AOffset); };
  const auto words = [&](int32_t AOffset, std::initializer_list<uint16_t> AValues) {
    at(AOffset);
    for (uint16_t value : AValues)
      AWriter.WriteUInt16(value);
  };
  // The word at offset 2 is the constant 0x00C1, not FVersion. It lies above LastWord95Version, so
  // Read accepts the result unless the Encrypted flag is set.
  words(0, {0xA5EC, 0x00C1, 0x6027, 0x0419});
  words(10, {FlagsToWord(FFlags), 0x00BF});
  at(19);
  AWriter.WriteByte(0x10);
  words(32, {14, 0x6A62, 0x6A62, 0x554C, 0x554C});
  words(60, {0x0409, 22});
  for (const auto& [offset, field] : Longs) {
    at(offset);
    AWriter.WriteInt32(this->*field);
  }
  for (int32_t offset : {68, 72}) {
    at(offset);
    AWriter.WriteUInt32(0x00023F2E);
  }
  for (int32_t offset : {108, 120, 132}) {
    at(offset);
    AWriter.WriteUInt32(0x000FFFFF);
  }
  // The pair count has to agree with the layout: 154 + 8 * 164 = 1466, where the closing words
  // begin.
  words(152, {164});
  at(PairsStart);
  AWriter.WriteInt32(FStyleSheetOffset);
  AWriter.WriteInt32(FStyleSheetSize);
  for (const TPair& pair : Pairs) {
    // Without document file records the slot stays untouched, so a leftover offset is not written
    // either. Other empty pairs still write their offset.
    if (pair.Offset == DocumentFileRecordsOffset && FDocumentFileRecordsSize == 0)
      continue;
    at(pair.Offset);
    AWriter.WriteInt32(this->*pair.Fc);
    AWriter.WriteInt32(this->*pair.Lcb);
  }
  // Has to be the last write: its three words end at 1472 and so leave the writer behind the
  // block.
  words(1466, {2, 0x010C, 0});
}

void TdxFileInformationBlock::CheckStreams(int64_t ATableStreamSize) const {
  const auto inside = [](int64_t AOffset, int64_t ASize, int64_t AStreamSize) {
    return AOffset >= 0 && ASize >= 0 && AOffset <= AStreamSize && ASize <= AStreamSize - AOffset;
  };
  // Summed in 64 bits, so eight large lengths cannot wrap before the test. The limit also keeps
  // the 32-bit sums of the start positions from overflowing.
  int64_t storySum = 0;
  for (TField length : StoryLengths) {
    if (this->*length < 0)
      TdxDocImporter::ThrowInvalidDocFile();
    storySum += this->*length;
  }
  if (storySum > INT32_MAX)
    TdxDocImporter::ThrowInvalidDocFile();
  // Offsets of empty tables are meaningless and often left over.
  for (const TPair& pair : Pairs)
    if (this->*pair.Lcb != 0 && !inside(this->*pair.Fc, this->*pair.Lcb, ATableStreamSize))
      TdxDocImporter::ThrowInvalidDocFile();
}

} // namespace zendrel
