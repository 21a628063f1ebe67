// Bin tables and formatted disk pages: 512-byte pages of the "WordDocument"
// stream that map runs of file positions to property lists, and the tables
// that say which page covers which positions.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/doc/DocBytes.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;

class TdxBinTable {
public:
  // The most entries a page holds: character and paragraph pages.
  static constexpr int32_t MaxCharacterPageEntries = 101;
  static constexpr int32_t MaxParagraphPageEntries = 29;

  // n = (size - 4) / 8 pages; the positions must increase. A page beyond the
  // main stream is taken as the one after the previous page.
  static std::unique_ptr<TdxBinTable> FromStream(BinaryReader& AReader, int64_t AOffset,
                                                 int64_t ASize, int64_t AMainStreamLength);
  void Write(BinaryWriter& AWriter) const;

  // The file positions of every page in order, duplicates between pages
  // kept; a damaged page gives none.
  std::vector<int32_t> GetBorders(BinaryReader& AMainStreamReader,
                                  int32_t AMaxEntries = MaxCharacterPageEntries) const;
  // The offset of the page that covers the position; a position before the
  // first page is "Invalid Doc file".
  int64_t GetFKPOffset(int32_t AFc) const;

  void AddEntry(int32_t AFc, int64_t APageOffset);
  // The position after the last character plus 2.
  void AddLastPosition(int32_t AFc);
  // The pages were written to a stream of their own that lands at page
  // APageNumber of the main stream.
  void UpdateSectorsOffsets(int32_t APageNumber);

  const std::vector<int32_t>& Positions() const { return FPositions; }
  const std::vector<int64_t>& SectorsOffsets() const { return FSectorsOffsets; }

private:
  std::vector<int32_t> FPositions;
  std::vector<int64_t> FSectorsOffsets;
};

class TdxFormattedDiskPageBase {
public:
  static constexpr int32_t PageSize = 512;

  virtual ~TdxFormattedDiskPageBase() = default;

  int32_t GetFirstOffset() const { return FFc.empty() ? 0 : FFc.front(); }
  void AddLastPosition(int32_t AFc) { FFc.push_back(AFc); }
  // The offset byte of the entry that covers the position; 0 for a page
  // without entries.
  uint8_t GetInnerOffset(int32_t AFc) const;
  int32_t EntryCount() const { return static_cast<int32_t>(FInnerOffsets.size()); }
  // The page read states more entries than it can hold: it was read as
  // one without entries.
  bool Damaged() const { return FDamaged; }
  // The whole page from the writer's position, zeros where nothing is.
  void Write(BinaryWriter& AWriter) const;

protected:
  void ReadPage(BinaryReader& AReader, int64_t AOffset, int32_t AMaxEntries, int32_t AOffsetStride);
  virtual void WriteEntryOffsets(BinaryWriter& AWriter) const = 0;
  virtual void WriteEntry(BinaryWriter& AWriter, size_t AIndex) const = 0;

  std::vector<int32_t> FFc;
  std::vector<uint8_t> FInnerOffsets;
  bool FDamaged = false;
};

class TdxCHPXFormattedDiskPage : public TdxFormattedDiskPageBase {
public:
  static std::unique_ptr<TdxCHPXFormattedDiskPage> FromStream(BinaryReader& AReader,
                                                              int64_t AOffset);
  // False when the page has no room for the entry; an empty list takes no
  // room in the page body.
  bool TryToAddGrpprlAndPosition(int32_t AFc, TdxDocBytes AGrpprl);

private:
  void WriteEntryOffsets(BinaryWriter& AWriter) const override;
  void WriteEntry(BinaryWriter& AWriter, size_t AIndex) const override;

  int32_t FLastActiveInnerOffset = 511;
  std::vector<std::vector<uint8_t>> FGrpchpx;
};

class TdxPAPXFormattedDiskPage : public TdxFormattedDiskPageBase {
public:
  static std::unique_ptr<TdxPAPXFormattedDiskPage> FromStream(BinaryReader& AReader,
                                                              int64_t AOffset);
  bool TryToAddGrpprlAndPosition(int32_t AFc, int32_t AStyleIndex, TdxDocBytes AGrpprl);

private:
  void WriteEntryOffsets(BinaryWriter& AWriter) const override;
  void WriteEntry(BinaryWriter& AWriter, size_t AIndex) const override;

  std::vector<int32_t> FStyleIndexes;
  std::vector<std::vector<uint8_t>> FGrppapx;
};

} // namespace zendrel
