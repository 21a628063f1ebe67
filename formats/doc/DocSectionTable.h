// The section table of the table stream: where sections begin and, per
// section, the offset of its property list in the main stream. The reader
// applies one section's list after the other; the writer collects the
// entries, makes the offsets absolute and writes the table.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zendrel {

class BinaryReader;
class BinaryWriter;
class TdxDocPropertyContainer;

class TdxSectionPropertiesHelper {
public:
  static constexpr int32_t NoPropertyList = -1;
  static constexpr int32_t DescriptorSize = 12;

  // The table of ASize bytes at AOffset of the table stream; a table outside
  // the stream is "Invalid Doc file". Empty sections keep no offset.
  static std::unique_ptr<TdxSectionPropertiesHelper> FromStream(BinaryReader& AMainStreamReader,
                                                                BinaryReader& ATableStreamReader,
                                                                int64_t AOffset, int64_t ASize);

  // Applies the current section's list, when it has one, and moves to the
  // next section. A list that runs past the main stream is "Invalid Doc
  // file".
  void UpdateCurrentSectionProperties(BinaryReader& AMainStreamReader,
                                      BinaryReader* ADataStreamReader,
                                      TdxDocPropertyContainer& APropertyContainer);

  void AddEntry(int32_t ASectionStartPosition, int32_t ASepxOffset);
  void AddLastPosition(int32_t ALastPosition);
  // Adds AOffset to every offset but NoPropertyList.
  void UpdateOffsets(int32_t AOffset);
  // The positions, then one descriptor per section. Positions that do not
  // increase, or a count of descriptors that does not fit them, are an
  // internal error.
  void Write(BinaryWriter& AWriter) const;

  const std::vector<int32_t>& SectionStartPositions() const { return FSectionStartPositions; }
  const std::vector<int32_t>& SectionPropertyDescriptorOffsets() const {
    return FSectionPropertyDescriptorOffsets;
  }

private:
  void GetSectionStartPositions(BinaryReader& AReader, int32_t ACount);
  void GetSectionPropertyDescriptorOffsets(BinaryReader& AReader, int32_t ACount);

  std::vector<int32_t> FSectionStartPositions;
  std::vector<int32_t> FSectionPropertyDescriptorOffsets;
  size_t FCurrentSectionIndex = 0;
};

} // namespace zendrel
