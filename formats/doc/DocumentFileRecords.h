// The document file records of the table stream, of which the system uses
// the list-styles record: which numbering lists a list style defines or uses.
#pragma once

#include <cstdint>
#include <vector>

namespace zendrel {

class BinaryReader;
class BinaryWriter;

struct TdxListStylesRecordItem {
  TdxListStylesRecordItem(int32_t AListIndex, int32_t AStyleIndex, bool AStyleDefinition)
      : FListIndex(AListIndex), FStyleIndex(AStyleIndex), FStyleDefinition(AStyleDefinition) {}
  bool operator==(const TdxListStylesRecordItem&) const = default;

  int32_t FListIndex;
  int32_t FStyleIndex;
  // The style defines the list rather than merely using it.
  bool FStyleDefinition;
};
using TdxListStylesRecordItemList = std::vector<TdxListStylesRecordItem>;

class TdxDocumentFileRecords {
public:
  static constexpr uint8_t ListStylesRecordType = 6;

  // The items of every list-styles record in [AOffset, AOffset + ASize);
  // records of other types are skipped by their size. A record or an item
  // count that runs past the range is "Invalid Doc file".
  static TdxDocumentFileRecords FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize);
  void Read(BinaryReader& AReader, int64_t AOffset, int64_t ASize);
  // One list-styles record of the items.
  void Write(BinaryWriter& AWriter) const;

  TdxListStylesRecordItemList FListStyles;

private:
  void ReadListStylesRecord(BinaryReader& AReader, int64_t ARecordEnd);
  std::vector<uint8_t> ExportListStyles() const;
};

} // namespace zendrel
