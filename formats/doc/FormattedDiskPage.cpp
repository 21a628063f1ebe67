/*
 * Finds and builds the pages that tie file positions to character and paragraph property lists. A
 * bin table leads from a position to a 512-byte page, and the page leads from the same position to
 * the inner offset of a property list; both look it up with EntryIndex. When pages are built,
 * positions and offsets grow from the front while the bodies grow down from the end, and
 * TryToAddGrpprlAndPosition returns false once the two would meet. Write then lays the collected
 * entries out.
 */
#include "formats/doc/FormattedDiskPage.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "formats/doc/DocImporter.h"
#include "formats/doc/DocValueCodes.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// The index of the entry at or before the position, within [0, ALast].
size_t EntryIndex(const std::vector<int32_t>& APositions, int32_t AFc, size_t ALast) {
  // Needs ascending positions. With {100, 200, 300} and ALast 1, position 250 gives entry 1, 300
  // is capped to 1, and 50 falls back to 0.
  const auto it = std::upper_bound(APositions.begin(), APositions.end(), AFc);
  const size_t index =
      it == APositions.begin() ? 0 : static_cast<size_t>(it - APositions.begin()) - 1;
  return std::min(index, ALast);
}

constexpr int32_t ParagraphOffsetStride = 13;

} // namespace

// ---- Bin tables -------------------------------------------------------------------

std::unique_ptr<TdxBinTable> TdxBinTable::FromStream(BinaryReader& AReader, int64_t AOffset,
                                                     int64_t ASize, int64_t AMainStreamLength) {
  Stream& stream = AReader.BaseStream();
  if (AOffset < 0 || ASize < 4 || AOffset > stream.Size() || ASize > stream.Size() - AOffset)
    TdxDocImporter::ThrowInvalidDocFile();
  // There is one more position than pages, so n pages take 4 * (n + 1) + 4 * n bytes: a size of 20
  // means 2 pages.
  const size_t count = static_cast<size_t>((ASize - 4) / 8);
  auto result = std::make_unique<TdxBinTable>();
  stream.SetPosition(AOffset);
  result->FPositions.reserve(count + 1);
  for (size_t i = 0; i <= count; ++i) {
    const int32_t position = AReader.ReadInt32();
    // The binary search in GetFKPOffset relies on strictly rising positions.
    if (i > 0 && position <= result->FPositions.back())
      TdxDocImporter::ThrowInvalidDocFile();
    result->FPositions.push_back(position);
  }
  result->FSectorsOffsets.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    int64_t offset = static_cast<int64_t>(AReader.ReadUInt32() & 0x3FFFFF) * 512;
    // A page number that points past the main stream is replaced by the page after the previous
    // one, or by offset 0 for the first entry.
    if (offset >= AMainStreamLength)
      offset = i == 0 ? 0 : result->FSectorsOffsets.back() + 512;
    result->FSectorsOffsets.push_back(offset);
  }
  return result;
}

void TdxBinTable::Write(BinaryWriter& AWriter) const {
  for (int32_t position : FPositions)
    AWriter.WriteInt32(position);
  for (int64_t offset : FSectorsOffsets)
    AWriter.WriteUInt32(static_cast<uint32_t>(offset / 512));
}

std::vector<int32_t> TdxBinTable::GetBorders(BinaryReader& AMainStreamReader,
                                             int32_t AMaxEntries) const {
  std::vector<int32_t> result;
  for (int64_t offset : FSectorsOffsets) {
    // Damaged pages add nothing. The borders are joined in page order without sorting, so a
    // position shared by two pages appears twice.
    if (const auto positions = ReadFkpFileOffsets(AMainStreamReader, offset, AMaxEntries))
      result.insert(result.end(), positions->begin(), positions->end());
  }
  return result;
}

int64_t TdxBinTable::GetFKPOffset(int32_t AFc) const {
  // Positions before the first entry are an error, while those at or beyond the last one resolve
  // to the last page.
  if (FSectorsOffsets.empty() || AFc < FPositions.front())
    TdxDocImporter::ThrowInvalidDocFile();
  return FSectorsOffsets[EntryIndex(FPositions, AFc, FSectorsOffsets.size() - 1)];
}

void TdxBinTable::AddEntry(int32_t AFc, int64_t APageOffset) {
  FPositions.push_back(AFc);
  FSectorsOffsets.push_back(APageOffset);
}

void TdxBinTable::AddLastPosition(int32_t AFc) {
  // Adds a position without a page, which makes the one extra position that the table's layout
  // calls for.
  FPositions.push_back(AFc + 2);
}

void TdxBinTable::UpdateSectorsOffsets(int32_t APageNumber) {
  // Turns offsets counted from the first page into offsets in the stream: page number 3 adds 1536
  // to each. Calling it twice would shift them twice.
  for (int64_t& offset : FSectorsOffsets)
    offset += static_cast<int64_t>(APageNumber) * 512;
}

// ---- Pages ------------------------------------------------------------------------

uint8_t TdxFormattedDiskPageBase::GetInnerOffset(int32_t AFc) const {
  if (FInnerOffsets.empty())
    return 0;
  return FInnerOffsets[EntryIndex(FFc, AFc, FInnerOffsets.size() - 1)];
}

void TdxFormattedDiskPageBase::ReadPage(BinaryReader& AReader, int64_t AOffset, int32_t AMaxEntries,
                                        int32_t AOffsetStride) {
  std::optional<std::vector<int32_t>> positions = ReadFkpFileOffsets(AReader, AOffset, AMaxEntries);
  // The vectors stay empty here, so GetInnerOffset answers 0 for a damaged page.
  if (!positions) {
    FDamaged = true;
    return;
  }
  FFc = std::move(*positions);
  const size_t count = FFc.size() - 1;
  FInnerOffsets.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // Reading goes on where ReadFkpFileOffsets left the stream, so no seek may come between. Only
    // the first byte of each stride is the offset; for paragraphs the other 12 are passed over.
    FInnerOffsets.push_back(AReader.ReadByte());
    AReader.Skip(AOffsetStride - 1);
  }
}

void TdxFormattedDiskPageBase::Write(BinaryWriter& AWriter) const {
  Stream& stream = AWriter.BaseStream();
  const int64_t start = stream.Position();
  AWriter.Skip(PageSize);
  stream.SetPosition(start);
  for (int32_t position : FFc)
    AWriter.WriteInt32(position);
  WriteEntryOffsets(AWriter);
  for (size_t i = 0; i < FInnerOffsets.size(); ++i) {
    // Offset 0 marks an entry without a property list, so there is no body to write.
    if (FInnerOffsets[i] == 0)
      continue;
    // Inner offsets count two-byte units, which lets one byte address the whole page: 246 means
    // byte 492.
    stream.SetPosition(start + 2 * FInnerOffsets[i]);
    WriteEntry(AWriter, i);
  }
  // The entry count belongs in the page's last byte, and writing it last leaves the stream at the
  // page's end.
  stream.SetPosition(start + PageSize - 1);
  AWriter.WriteByte(static_cast<uint8_t>(FInnerOffsets.size()));
}

std::unique_ptr<TdxCHPXFormattedDiskPage>
TdxCHPXFormattedDiskPage::FromStream(BinaryReader& AReader, int64_t AOffset) {
  auto result = std::make_unique<TdxCHPXFormattedDiskPage>();
  result->ReadPage(AReader, AOffset, TdxBinTable::MaxCharacterPageEntries, 1);
  return result;
}

bool TdxCHPXFormattedDiskPage::TryToAddGrpprlAndPosition(int32_t AFc, TdxDocBytes AGrpprl) {
  // A length byte holds no more.
  if (AGrpprl.size() > 255)
    return false;
  const auto count = static_cast<int32_t>(FInnerOffsets.size());
  int32_t position = 0;
  int32_t lastActive = FLastActiveInnerOffset;
  if (!AGrpprl.empty()) {
    position = FLastActiveInnerOffset - static_cast<int32_t>(AGrpprl.size() + 1);
    // Bodies must start on an even byte because the offset is stored halved. With the lowest body
    // at 500, a six-byte list and its length byte give 493, rounded down to 492 and stored as 246.
    position -= position & 1;
    if (position != 0)
      lastActive = position;
  }
  // The FCs and offset bytes of count + 1 entries must stay below the bodies.
  if (lastActive < 5 * count + 9)
    return false;
  // The page changes only after the room test, so a refused entry leaves it as it was.
  FLastActiveInnerOffset = lastActive;
  FFc.push_back(AFc);
  FInnerOffsets.push_back(static_cast<uint8_t>(position / 2));
  FGrpchpx.emplace_back(AGrpprl.begin(), AGrpprl.end());
  return true;
}

void TdxCHPXFormattedDiskPage::WriteEntryOffsets(BinaryWriter& AWriter) const {
  AWriter.WriteBytes(FInnerOffsets);
}

void TdxCHPXFormattedDiskPage::WriteEntry(BinaryWriter& AWriter, size_t AIndex) const {
  AWriter.WriteByte(static_cast<uint8_t>(FGrpchpx[AIndex].size()));
  AWriter.WriteBytes(FGrpchpx[AIndex]);
}

std::unique_ptr<TdxPAPXFormattedDiskPage>
TdxPAPXFormattedDiskPage::FromStream(BinaryReader& AReader, int64_t AOffset) {
  auto result = std::make_unique<TdxPAPXFormattedDiskPage>();
  result->ReadPage(AReader, AOffset, TdxBinTable::MaxParagraphPageEntries, ParagraphOffsetStride);
  return result;
}

bool TdxPAPXFormattedDiskPage::TryToAddGrpprlAndPosition(int32_t AFc, int32_t AStyleIndex,
                                                         TdxDocBytes AGrpprl) {
  const auto length = static_cast<int32_t>(AGrpprl.size());
  // A body is a count, a two-byte style and the list, padded to an even size: lists of 4 and 5
  // bytes both take 8. The first such body starts at 510 - 8 = 502 and is stored as 251.
  const int32_t size = length + 3 + (length % 2 == 0 ? 1 : 0);
  const int32_t position = (FInnerOffsets.empty() ? 510 : 2 * FInnerOffsets.back()) - size;
  const auto count = static_cast<int32_t>(FInnerOffsets.size());
  // With the new entry there are count + 2 positions of 4 bytes and count + 1 strides of 13,
  // together 17 * count + 21 bytes.
  if (position < 17 * count + 21)
    return false;
  FFc.push_back(AFc);
  FInnerOffsets.push_back(static_cast<uint8_t>(position / 2));
  FStyleIndexes.push_back(AStyleIndex);
  FGrppapx.emplace_back(AGrpprl.begin(), AGrpprl.end());
  return true;
}

void TdxPAPXFormattedDiskPage::WriteEntryOffsets(BinaryWriter& AWriter) const {
  for (uint8_t offset : FInnerOffsets) {
    AWriter.WriteByte(offset);
    AWriter.Skip(ParagraphOffsetStride - 1);
  }
}

void TdxPAPXFormattedDiskPage::WriteEntry(BinaryWriter& AWriter, size_t AIndex) const {
  const std::vector<uint8_t>& grpprl = FGrppapx[AIndex];
  const size_t length = grpprl.size();
  // An odd list uses one count byte, which is itself part of the counted words: 5 bytes give 4. An
  // even list has a zero byte first and then the words that follow the count: 4 bytes give 3. The
  // sizes must match those reserved in TryToAddGrpprlAndPosition.
  if (length % 2 == 1) {
    AWriter.WriteByte(static_cast<uint8_t>((length + 3) / 2));
  } else {
    AWriter.WriteByte(0);
    AWriter.WriteByte(static_cast<uint8_t>((length + 2) / 2));
  }
  AWriter.WriteUInt16(static_cast<uint16_t>(FStyleIndexes[AIndex]));
  AWriter.WriteBytes(grpprl);
}

} // namespace zendrel
