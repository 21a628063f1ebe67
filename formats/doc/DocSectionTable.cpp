/*
 * Reads and writes the section table: the start positions, with one more to end the last section,
 * then a descriptor per section holding the offset of its property record. On import FromStream
 * loads the table, and each UpdateCurrentSectionProperties call uses up the next offset, so the
 * calls have to follow the order of the sections. On export the entries are added in order, then
 * the last position, and Write comes after any shift by UpdateOffsets.
 */
#include "formats/doc/DocSectionTable.h"

#include "engine/base/Exceptions.h"
#include "formats/doc/DocCommandHelper.h"
#include "formats/doc/DocImporter.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// Positions the reader at AOffset when ASize bytes from there lie inside
// its stream; else the file is not a .doc file.
void SeekInside(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  Stream& stream = AReader.BaseStream();
  // Compares with the bytes left instead of adding offset and size, so a huge size can't overflow
  // the sum.
  if (AOffset < 0 || ASize < 0 || AOffset > stream.Size() || ASize > stream.Size() - AOffset)
    TdxDocImporter::ThrowInvalidDocFile();
  stream.SetPosition(AOffset);
}

} // namespace

std::unique_ptr<TdxSectionPropertiesHelper>
TdxSectionPropertiesHelper::FromStream(BinaryReader&, BinaryReader& ATableStreamReader,
                                       int64_t AOffset, int64_t ASize) {
  SeekInside(ATableStreamReader, AOffset, ASize);
  auto result = std::make_unique<TdxSectionPropertiesHelper>();
  if (ASize < 4)
    return result;
  // With 12-byte descriptors, 36 bytes give (36 - 4) / 16 = 2 sections and so 3 positions; a
  // remainder is dropped.
  const auto count = static_cast<int32_t>(std::max<int64_t>(ASize - 4, 0) / (4 + DescriptorSize));
  result->GetSectionStartPositions(ATableStreamReader, count + 1);
  result->GetSectionPropertyDescriptorOffsets(ATableStreamReader, count);
  return result;
}

void TdxSectionPropertiesHelper::GetSectionStartPositions(BinaryReader& AReader, int32_t ACount) {
  FSectionStartPositions.reserve(static_cast<size_t>(ACount));
  for (int32_t i = 0; i < ACount; ++i)
    FSectionStartPositions.push_back(AReader.ReadInt32());
}

void TdxSectionPropertiesHelper::GetSectionPropertyDescriptorOffsets(BinaryReader& AReader,
                                                                     int32_t ACount) {
  for (int32_t i = 0; i < ACount; ++i) {
    // An empty section gets no offset, so the offsets are counted over the non-empty sections
    // only.
    if (FSectionStartPositions[i] == FSectionStartPositions[i + 1]) {
      AReader.Skip(DescriptorSize);
      continue;
    }
    AReader.Skip(2);
    FSectionPropertyDescriptorOffsets.push_back(AReader.ReadInt32());
    AReader.Skip(6);
  }
}

void TdxSectionPropertiesHelper::UpdateCurrentSectionProperties(
    BinaryReader& AMainStreamReader, BinaryReader* ADataStreamReader,
    TdxDocPropertyContainer& APropertyContainer) {
  if (FCurrentSectionIndex >= FSectionPropertyDescriptorOffsets.size())
    return;
  // Advances even when there is no list, so the next section still gets its own record.
  const int32_t offset = FSectionPropertyDescriptorOffsets[FCurrentSectionIndex++];
  if (offset == NoPropertyList)
    return;
  // Made unsigned so that offsets from 2 GB up aren't taken as negative.
  SeekInside(AMainStreamReader, static_cast<uint32_t>(offset), 2);
  const uint16_t count = AMainStreamReader.ReadUInt16();
  SeekInside(AMainStreamReader, static_cast<int64_t>(static_cast<uint32_t>(offset)) + 2, count);
  const std::vector<uint8_t> grpprl = AMainStreamReader.ReadBytes(count);
  UpdatePropertyContainerFromGrpprl(grpprl, APropertyContainer, ADataStreamReader);
}

void TdxSectionPropertiesHelper::AddEntry(int32_t ASectionStartPosition, int32_t ASepxOffset) {
  FSectionStartPositions.push_back(ASectionStartPosition);
  FSectionPropertyDescriptorOffsets.push_back(ASepxOffset);
}

void TdxSectionPropertiesHelper::AddLastPosition(int32_t ALastPosition) {
  FSectionStartPositions.push_back(ALastPosition);
}

// Moves the offsets from the start of the records to where those end up: with a shift of 2048, 40
// becomes 2088. The marker has to stay unshifted to be recognized.
void TdxSectionPropertiesHelper::UpdateOffsets(int32_t AOffset) {
  for (int32_t& offset : FSectionPropertyDescriptorOffsets)
    if (offset != NoPropertyList)
      offset += AOffset;
}

void TdxSectionPropertiesHelper::Write(BinaryWriter& AWriter) const {
  // Checked before the first byte goes out, so a table without its last position leaves nothing
  // half written.
  if (FSectionStartPositions.size() != FSectionPropertyDescriptorOffsets.size() + 1)
    throw TdxInternalException();
  for (size_t i = 1; i < FSectionStartPositions.size(); ++i)
    if (FSectionStartPositions[i] <= FSectionStartPositions[i - 1])
      throw TdxInternalException();
  for (int32_t position : FSectionStartPositions)
    AWriter.WriteInt32(position);
  for (int32_t offset : FSectionPropertyDescriptorOffsets) {
    AWriter.WriteUInt16(0);
    AWriter.WriteInt32(offset);
    AWriter.WriteUInt16(0);
    AWriter.WriteUInt32(0);
  }
}

} // namespace zendrel
