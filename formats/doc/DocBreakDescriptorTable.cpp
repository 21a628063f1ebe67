/*
 * Reads and writes the table as two runs, first the 4-byte positions and then the 6-byte
 * descriptors, so neither run can be parsed before the entry count is known. FromStream derives
 * that count from the byte size and expects one more position than descriptors. When a table is
 * built, AddEntry and Finish each append one position and one descriptor, and AddLastPosition
 * supplies the extra position. Call AddEntry in text order, then Finish, then AddLastPosition, and
 * Write last.
 */
#include "formats/doc/DocBreakDescriptorTable.h"

#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

std::unique_ptr<TdxBreakDescriptor> TdxBreakDescriptor::FromStream(BinaryReader& AReader) {
  auto result = std::make_unique<TdxBreakDescriptor>();
  result->Index = static_cast<int16_t>(AReader.ReadUInt16());
  AReader.Skip(4);
  return result;
}

std::unique_ptr<TdxBreakDescriptor> TdxBreakDescriptor::CreateLastDescriptor() {
  auto result = std::make_unique<TdxBreakDescriptor>();
  result->Index = -1;
  return result;
}

void TdxBreakDescriptor::Write(BinaryWriter& AWriter) const {
  AWriter.WriteUInt16(static_cast<uint16_t>(Index));
  AWriter.Skip(4);
}

std::unique_ptr<TdxBreakDescriptorTable>
TdxBreakDescriptorTable::FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  auto result = std::make_unique<TdxBreakDescriptorTable>();
  Stream& stream = AReader.BaseStream();
  // Fewer than 4 bytes hold no position; a table past the stream is none.
  if (ASize < 4 || AOffset < 0 || AOffset > stream.Size() || ASize > stream.Size() - AOffset)
    return result;
  stream.SetPosition(AOffset);
  // One position has no descriptor, hence the 4 taken off first: 34 bytes give (34 - 4) / 10 = 3
  // descriptors and 4 positions. Leftover bytes are ignored.
  const int64_t count = (ASize - 4) / (4 + TdxBreakDescriptor::Size);
  result->FCharacterPositions.reserve(static_cast<size_t>(count + 1));
  for (int64_t i = 0; i <= count; ++i)
    result->FCharacterPositions.push_back(AReader.ReadInt32());
  for (int64_t i = 0; i < count; ++i)
    result->FBreakDescriptors.Add(TdxBreakDescriptor::FromStream(AReader));
  return result;
}

void TdxBreakDescriptorTable::AddEntry(int32_t APosition) {
  FCharacterPositions.push_back(APosition);
  auto descriptor = std::make_unique<TdxBreakDescriptor>();
  // Indexes count up from 0 in call order.
  descriptor->Index = static_cast<int16_t>(FCurrentIndex++);
  FBreakDescriptors.Add(std::move(descriptor));
}

void TdxBreakDescriptorTable::Finish(int32_t ALastPosition) {
  FCharacterPositions.push_back(ALastPosition);
  FBreakDescriptors.Add(TdxBreakDescriptor::CreateLastDescriptor());
}

void TdxBreakDescriptorTable::Write(BinaryWriter& AWriter) const {
  for (const int32_t position : FCharacterPositions)
    AWriter.WriteInt32(position);
  for (int32_t i = 0; i < FBreakDescriptors.Count(); ++i)
    FBreakDescriptors[i]->Write(AWriter);
}

} // namespace zendrel
