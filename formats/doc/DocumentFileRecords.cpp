/*
 * Reads and rebuilds the list-styles records in a byte range of the table stream. Read walks the
 * range record by record and passes each matching one to ReadListStylesRecord, which appends its
 * items to FListStyles. Write frames the body that ExportListStyles packs from the same vector, so
 * both directions must keep one item layout.
 */
#include "formats/doc/DocumentFileRecords.h"

#include "formats/doc/DocBytes.h"
#include "formats/doc/DocImporter.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

TdxDocumentFileRecords TdxDocumentFileRecords::FromStream(BinaryReader& AReader, int64_t AOffset,
                                                          int64_t ASize) {
  TdxDocumentFileRecords result;
  result.Read(AReader, AOffset, ASize);
  return result;
}

void TdxDocumentFileRecords::Read(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  Stream& stream = AReader.BaseStream();
  if (ASize <= 0 || AOffset < 0 || stream.Size() < AOffset)
    return;
  const int64_t end = AOffset + ASize;
  if (end > stream.Size())
    TdxDocImporter::ThrowInvalidDocFile();
  int64_t offset = AOffset;
  // A record needs its size and type.
  while (end - offset >= 8) {
    stream.SetPosition(offset);
    const int32_t size = AReader.ReadInt32();
    const uint32_t type = AReader.ReadUInt32();
    // A size of zero or less would never move the walk forward, so it ends here without an error.
    if (size <= 0)
      break;
    if (size > end - offset)
      TdxDocImporter::ThrowInvalidDocFile();
    if ((type & 0xFF) == ListStylesRecordType)
      ReadListStylesRecord(AReader, offset + size);
    offset += size;
  }
}

void TdxDocumentFileRecords::ReadListStylesRecord(BinaryReader& AReader, int64_t ARecordEnd) {
  Stream& stream = AReader.BaseStream();
  if (ARecordEnd - stream.Position() < 4)
    TdxDocImporter::ThrowInvalidDocFile();
  const uint32_t count = AReader.ReadUInt32();
  // Tested before the reserve, so a corrupt count cannot ask for a huge allocation: 20 bytes left
  // allow at most 5 items.
  if (count > static_cast<uint64_t>(ARecordEnd - stream.Position()) / 4)
    TdxDocImporter::ThrowInvalidDocFile();
  FListStyles.reserve(FListStyles.size() + count);
  for (uint32_t i = 0; i < count; ++i) {
    const auto list = static_cast<int16_t>(AReader.ReadUInt16());
    const uint16_t style = AReader.ReadUInt16();
    // The low 12 bits are the style and bit 12 the defining flag: 0x100F gives style 15, defining.
    FListStyles.emplace_back(list, style & 0x0FFF, (style & 0x1000) != 0);
  }
}

std::vector<uint8_t> TdxDocumentFileRecords::ExportListStyles() const {
  std::vector<uint8_t> body;
  body.reserve(8 + 4 * FListStyles.size());
  DocPutUInt32(body, ListStylesRecordType);
  DocPutUInt32(body, static_cast<uint32_t>(FListStyles.size()));
  for (const TdxListStylesRecordItem& item : FListStyles) {
    DocPutUInt16(body, static_cast<uint16_t>(item.FListIndex));
    DocPutUInt16(body, static_cast<uint16_t>((item.FStyleIndex & 0x0FFF) |
                                             (item.FStyleDefinition ? 0x1000 : 0)));
  }
  return body;
}

void TdxDocumentFileRecords::Write(BinaryWriter& AWriter) const {
  const std::vector<uint8_t> body = ExportListStyles();
  // The size counts its own four bytes: two items give 4 + 4 + 4 + 8 = 20, the step Read takes to
  // the next record.
  AWriter.WriteUInt32(static_cast<uint32_t>(body.size() + 4));
  AWriter.WriteBytes(body);
}

} // namespace zendrel
