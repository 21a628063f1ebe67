/*
 * Reads and writes the table that ties anchor character positions to floating shape entries. The
 * stream holds all the positions first, one more than there are entries, and then the entries in
 * the same order, so the two lists match by index. FromStream fills both lists and also a map from
 * position to entry, which is what GetAddress searches. For writing, AddEntry is called once per
 * shape and Finish once after the last, to supply the extra position; Write then puts out both
 * lists.
 */
#include "formats/doc/DocShapeAddresses.h"

#include "engine/objects/FloatingObjectFormatting.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/DocValueCodes.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

constexpr uint16_t BehindTextBit = 1 << 14;
constexpr uint16_t AnchorLockBit = 1 << 15;
constexpr uint8_t NoWrappingCode = 3;

} // namespace

TdxFileShapeAddress::TdxFileShapeAddress()
    : HorizontalPositionType(HorizontalPositionTypeFromCode(0)),
      VerticalPositionType(VerticalPositionTypeFromCode(0)),
      TextWrapSide(TdxDrawingObjectTextWrapSide::Both) {}

std::unique_ptr<TdxFileShapeAddress> TdxFileShapeAddress::FromStream(BinaryReader& AReader) {
  auto result = std::make_unique<TdxFileShapeAddress>();
  result->ShapeIdentifier = AReader.ReadInt32();
  result->Left = AReader.ReadInt32();
  result->Top = AReader.ReadInt32();
  result->Right = AReader.ReadInt32();
  result->Bottom = AReader.ReadInt32();
  const uint16_t flags = AReader.ReadUInt16();
  // Bits 1 and 2 hold the horizontal reference, 3 and 4 the vertical one, 5 to 8 the wrapping code
  // and 9 to 12 the wrapping side. For example, 0x4060 has wrapping code 3 and the behind-text
  // bit, so the shape lies behind the text without wrapping.
  result->HorizontalPositionType = HorizontalPositionTypeFromCode((flags >> 1) & 0x03);
  result->VerticalPositionType = VerticalPositionTypeFromCode((flags >> 3) & 0x03);
  const uint8_t wrapCode = (flags >> 5) & 0x0F;
  if (wrapCode == NoWrappingCode) {
    result->TextWrapType = static_cast<uint8_t>(TdxDrawingObjectTextWrapType::None);
    result->UseIsBehindDoc = true;
    result->IsBehindDoc = (flags & BehindTextBit) != 0;
  } else {
    result->TextWrapType = TextWrapTypeFromCode(wrapCode);
  }
  result->TextWrapSide = TextWrapSideFromCode((flags >> 9) & 0x0F);
  result->AnchorLock = (flags & AnchorLockBit) != 0;
  result->TextBoxesCount = AReader.ReadInt32();
  return result;
}

void TdxFileShapeAddress::Write(BinaryWriter& AWriter) const {
  // Order and widths have to mirror FromStream: five 32-bit values, the 16-bit flags and the
  // 32-bit count.
  for (int32_t value : {ShapeIdentifier, Left, Top, Right, Bottom})
    AWriter.WriteInt32(value);
  uint16_t flags = static_cast<uint16_t>(
      (HorizontalPositionTypeToCode(HorizontalPositionType) << 1) |
      (VerticalPositionTypeToCode(VerticalPositionType) << 3) |
      (TextWrapTypeToCode(TextWrapType) << 5) | (TextWrapSideToCode(TextWrapSide) << 9));
  if (TextWrapType == NoWrapMarker && IsBehindDoc)
    flags |= BehindTextBit;
  if (AnchorLock)
    flags |= AnchorLockBit;
  AWriter.WriteUInt16(flags);
  AWriter.WriteInt32(TextBoxesCount);
}

TdxFileShapeAddressTable::TdxFileShapeAddressTable() = default;
TdxFileShapeAddressTable::~TdxFileShapeAddressTable() = default;

std::unique_ptr<TdxFileShapeAddressTable>
TdxFileShapeAddressTable::FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  auto result = std::make_unique<TdxFileShapeAddressTable>();
  if (ASize == 0)
    return result;
  Stream& stream = AReader.BaseStream();
  if (ASize < 4 || AOffset < 0 || AOffset > stream.Size() || ASize > stream.Size() - AOffset)
    TdxDocImporter::ThrowInvalidDocFile();
  stream.SetPosition(AOffset);
  // Four bytes belong to the extra position, and each shape takes 4 for its position and 26 for
  // its entry. A table of 64 bytes gives (64 - 4) / 30 = 2 shapes and 3 positions; a remainder is
  // ignored, so the reads stay inside the range checked above.
  const int64_t count = (ASize - 4) / (4 + TdxFileShapeAddress::Size);
  for (int64_t i = 0; i <= count; ++i)
    result->FCharacterPositions.push_back(AReader.ReadInt32());
  for (int64_t i = 0; i < count; ++i) {
    TdxFileShapeAddress* address =
        result->FShapeAddresses.Add(TdxFileShapeAddress::FromStream(AReader));
    if (!result->FTranslationTable.emplace(result->FCharacterPositions[i], address).second)
      TdxDocImporter::ThrowInvalidDocFile();
  }
  return result;
}

void TdxFileShapeAddressTable::Write(BinaryWriter& AWriter) const {
  if (FCharacterPositions.empty())
    return;
  for (int32_t position : FCharacterPositions)
    AWriter.WriteInt32(position);
  for (int32_t i = 0; i < FShapeAddresses.Count(); ++i)
    FShapeAddresses[i]->Write(AWriter);
}

void TdxFileShapeAddressTable::AddEntry(int32_t ACharacterPosition,
                                        std::unique_ptr<TdxFileShapeAddress> AAddress) {
  FCharacterPositions.push_back(ACharacterPosition);
  FShapeAddresses.Add(std::move(AAddress));
}

void TdxFileShapeAddressTable::Finish(int32_t ACharacterPosition) {
  FCharacterPositions.push_back(ACharacterPosition);
}

TdxFileShapeAddress* TdxFileShapeAddressTable::GetAddress(int32_t ACharacterPosition) const {
  const auto found = FTranslationTable.find(ACharacterPosition);
  return found == FTranslationTable.end() ? nullptr : found->second;
}

} // namespace zendrel
