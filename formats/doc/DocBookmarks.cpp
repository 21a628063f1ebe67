/*
 * Carries bookmarks between the records of a .doc file and the model's piece table, in both
 * directions. On reading, names, start positions and end positions come from three separate
 * records; they are joined into bookmarks, and their positions go to a position converter.
 * InsertBookmarks then creates those whose ends both convert and keeps the others for a later
 * call. On writing, starts and ends are gathered by name, and Finish sorts them into the tables
 * and closes these with a last position. Write comes after Finish and stores each record's place
 * in the file information block, so the block's fields are final only then.
 */
#include "formats/doc/DocBookmarks.h"

#include <algorithm>

#include "engine/model/PieceTable.h"
#include "formats/doc/DocPositionConverter.h"
#include "formats/doc/DocStringTable.h"
#include "formats/doc/FileInformationBlock.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// Bookmarks keep their end indexes in 2 bytes.
constexpr int32_t BookmarkIndexSize = 2;

// Seeks to a record that lies inside the stream; false for an empty record
// or one past the stream, which reads as empty.
bool SeekRecord(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  Stream& stream = AReader.BaseStream();
  // Comparing the space left with ASize, instead of adding AOffset and ASize, keeps huge values
  // from a damaged block from overflowing.
  if (ASize <= 0 || AOffset < 0 || stream.Size() - AOffset < ASize)
    return false;
  stream.SetPosition(AOffset);
  return true;
}

void WritePositions(BinaryWriter& AWriter, const std::vector<int32_t>& APositions) {
  for (const int32_t position : APositions)
    AWriter.WriteInt32(position);
}

// Writes ARecord at the writer's position and keeps its place in the block.
template <class TWrite>
void WriteRecord(BinaryWriter& AWriter, int32_t& AOffset, int32_t& ASize, TWrite AWrite) {
  // The size is measured from how far the stream moved, so AWrite must leave it at the record's
  // end. A record that writes nothing gets size 0, which SeekRecord reads back as empty.
  Stream& stream = AWriter.BaseStream();
  const int64_t start = stream.Position();
  AWrite();
  AOffset = static_cast<int32_t>(start);
  ASize = static_cast<int32_t>(stream.Position() - start);
}

} // namespace

// ---- Records ----

std::unique_ptr<TdxDocBookmarkFirstDescriptor>
TdxDocBookmarkFirstDescriptor::FromStream(BinaryReader& AReader, int32_t ABookmarkIndexSize) {
  // The 2-byte index is read as signed: 0xFFFF becomes -1, which InitBookmarks rejects as no valid
  // end.
  const int32_t index =
      ABookmarkIndexSize == 2 ? static_cast<int16_t>(AReader.ReadUInt16()) : AReader.ReadInt32();
  auto result = std::make_unique<TdxDocBookmarkFirstDescriptor>(index);
  result->FFirstColumnIndex = static_cast<int16_t>(AReader.ReadByte() & 0x7F);
  // One byte holds two values: the low 7 bits are the limit column, the top bit marks a column
  // bookmark. 0x85 gives limit 5 with FColumn set.
  const uint8_t last = AReader.ReadByte();
  result->FLimitColumnIndex = static_cast<int16_t>(last & 0x7F);
  result->FColumn = (last & 0x80) != 0;
  return result;
}

void TdxDocBookmarkFirstDescriptor::Write(BinaryWriter& AWriter, int32_t ABookmarkIndexSize) const {
  if (ABookmarkIndexSize == 2)
    AWriter.WriteUInt16(static_cast<uint16_t>(FBookmarkLimitDescriptorIndex));
  else
    AWriter.WriteInt32(FBookmarkLimitDescriptorIndex);
  AWriter.WriteByte(static_cast<uint8_t>(FFirstColumnIndex & 0x7F));
  AWriter.WriteByte(static_cast<uint8_t>((FLimitColumnIndex & 0x7F) | (FColumn ? 0x80 : 0)));
}

std::unique_ptr<TdxDocBookmarkFirstTable>
TdxDocBookmarkFirstTable::FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize,
                                     int32_t ABookmarkIndexSize) {
  auto result = std::make_unique<TdxDocBookmarkFirstTable>();
  // Fewer than 4 bytes cannot hold even the closing position, and would make the count below
  // meaningless.
  if (ASize < 4 || !SeekRecord(AReader, AOffset, ASize))
    return result;
  // The record holds n + 1 positions of 4 bytes, then n descriptors of index size + 2 bytes, so
  // its size is 4 + n * (index size + 6). With 2-byte indexes, 28 bytes give n = 3: four positions
  // (16 bytes) and three descriptors (12 bytes). Bytes left over by the division are ignored.
  const int64_t count = (ASize - 4) / (ABookmarkIndexSize + 6);
  result->FCharacterPositions.reserve(static_cast<size_t>(count + 1));
  for (int64_t i = 0; i <= count; ++i)
    result->FCharacterPositions.push_back(AReader.ReadInt32());
  for (int64_t i = 0; i < count; ++i)
    result->FBookmarkFirstDescriptors.Add(
        TdxDocBookmarkFirstDescriptor::FromStream(AReader, ABookmarkIndexSize));
  return result;
}

// Position i belongs to descriptor i, so both lists grow together here. Entries must be added
// before Finish, whose extra position has no descriptor.
void TdxDocBookmarkFirstTable::AddEntry(
    int32_t ACharacterPosition, std::unique_ptr<TdxDocBookmarkFirstDescriptor> AFirstDescriptor) {
  FCharacterPositions.push_back(ACharacterPosition);
  FBookmarkFirstDescriptors.Add(std::move(AFirstDescriptor));
}

void TdxDocBookmarkFirstTable::Finish(int32_t ALastCharacterPosition) {
  FCharacterPositions.push_back(ALastCharacterPosition);
}

void TdxDocBookmarkFirstTable::Write(BinaryWriter& AWriter, int32_t ABookmarkIndexSize) const {
  // A lone position is just the closing one of a table without bookmarks; nothing is written then,
  // and the record's size becomes 0.
  if (FCharacterPositions.size() < 2)
    return;
  WritePositions(AWriter, FCharacterPositions);
  // The closing position has no descriptor, hence the one less.
  const auto count = std::min<int32_t>(static_cast<int32_t>(FCharacterPositions.size()) - 1,
                                       FBookmarkFirstDescriptors.Count());
  for (int32_t i = 0; i < count; ++i)
    FBookmarkFirstDescriptors[i]->Write(AWriter, ABookmarkIndexSize);
}

std::unique_ptr<TdxDocBookmarkLimTable>
TdxDocBookmarkLimTable::FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  auto result = std::make_unique<TdxDocBookmarkLimTable>();
  if (!SeekRecord(AReader, AOffset, ASize))
    return result;
  result->FCharacterPositions.reserve(static_cast<size_t>(ASize / 4));
  // The closing position is kept as the last element, and a tail shorter than 4 bytes is dropped.
  for (int64_t i = 0; i < ASize / 4; ++i)
    result->FCharacterPositions.push_back(AReader.ReadInt32());
  return result;
}

void TdxDocBookmarkLimTable::Finish(int32_t ALastCharacterPosition) {
  FCharacterPositions.push_back(ALastCharacterPosition);
}

void TdxDocBookmarkLimTable::Write(BinaryWriter& AWriter) const {
  if (FCharacterPositions.size() >= 2)
    WritePositions(AWriter, FCharacterPositions);
}

// ---- The iterator base ----

TdxDocBookmarkIteratorBase::TdxDocBookmarkIteratorBase()
    : FFirstTable(std::make_unique<TdxDocBookmarkFirstTable>()),
      FLimTable(std::make_unique<TdxDocBookmarkLimTable>()),
      FConverter(std::make_unique<TdxPositionConverter>()) {}

TdxDocBookmarkIteratorBase::~TdxDocBookmarkIteratorBase() = default;

// Starts and ends go in together between BeginInit and EndInit, so both tables must be loaded
// first. They include the closing positions and those of bookmarks that InitBookmarks leaves out.
void TdxDocBookmarkIteratorBase::InitConverter() {
  FConverter->BeginInit();
  FConverter->AppendPositions(FFirstTable->FCharacterPositions);
  FConverter->AppendPositions(FLimTable->FCharacterPositions);
  FConverter->EndInit();
}

// Passes on the pairing of log and original positions that the conversions in InsertBookmarks rely
// on.
void TdxDocBookmarkIteratorBase::AdvanceNext(int32_t ALogPosition, int32_t AOriginalPosition,
                                             int32_t ALength) {
  FConverter->AdvanceNext(ALogPosition, AOriginalPosition, ALength);
}

void TdxDocBookmarkIteratorBase::BeginEmbeddedContent(int32_t AStart, int32_t AEnd) {
  FConverter->BeginEmbeddedContent(AStart, AEnd);
}

void TdxDocBookmarkIteratorBase::EndEmbeddedContent() {
  FConverter->EndEmbeddedContent();
}

void TdxDocBookmarkIteratorBase::Finish(int32_t ALastCharacterPosition) {
  FFirstTable->Finish(ALastCharacterPosition);
  FLimTable->Finish(ALastCharacterPosition);
}

// ---- Bookmarks ----

TdxDocBookmarkIterator::TdxDocBookmarkIterator()
    : FBookmarkNames(std::make_unique<TdxDocStringTable>()) {}

// The base constructor has already made the converter and empty tables; ReadTables replaces the
// tables and fills the converter.
TdxDocBookmarkIterator::TdxDocBookmarkIterator(const TdxFileInformationBlock& AFib,
                                               BinaryReader& AReader,
                                               bool AKeepBookmarksForRemovedRanges)
    : FKeepBookmarksForRemovedRanges(AKeepBookmarksForRemovedRanges) {
  ReadTables(AFib, AReader);
}

TdxDocBookmarkIterator::~TdxDocBookmarkIterator() = default;

void TdxDocBookmarkIterator::ReadTables(const TdxFileInformationBlock& AFib,
                                        BinaryReader& AReader) {
  FBookmarkNames = TdxDocStringTable::FromStream(AReader, AFib.FBookmarkNamesTableOffset,
                                                 AFib.FBookmarkNamesTableSize);
  FFirstTable = TdxDocBookmarkFirstTable::FromStream(
      AReader, AFib.FBookmarkStartInfoOffset, AFib.FBookmarkStartInfoSize, BookmarkIndexSize);
  FLimTable = TdxDocBookmarkLimTable::FromStream(AReader, AFib.FBookmarkEndInfoOffset,
                                                 AFib.FBookmarkEndInfoSize);
  // Needs all three tables, as names, starts and ends are matched by index.
  InitBookmarks();
  InitConverter();
}

void TdxDocBookmarkIterator::InitBookmarks() {
  const TdxStringList& names = FBookmarkNames->Data();
  const auto nameCount = static_cast<int32_t>(names.size());
  // Names, starts and descriptors are parallel lists; a damaged file may hold them in different
  // lengths, so the shortest sets the limit.
  const auto count =
      std::min({nameCount, static_cast<int32_t>(FFirstTable->FCharacterPositions.size()),
                FFirstTable->FBookmarkFirstDescriptors.Count()});
  const std::vector<int32_t>& ends = FLimTable->FCharacterPositions;
  for (int32_t i = 0; i < count; ++i) {
    const TdxDocBookmarkFirstDescriptor& descriptor = *FFirstTable->FBookmarkFirstDescriptors[i];
    const int32_t end = descriptor.FBookmarkLimitDescriptorIndex;
    // The index must also stay below the name count, because the end table has one position more
    // than there are bookmarks: with 3 names, index 3 would pick the closing position as an end.
    // Column bookmarks are not imported.
    if (descriptor.FColumn || end < 0 || end >= nameCount ||
        end >= static_cast<int32_t>(ends.size()))
      continue;
    FBookmarks.Add(std::make_unique<TdxDocBookmark>(FFirstTable->FCharacterPositions[i],
                                                    ends[static_cast<size_t>(end)],
                                                    names[static_cast<size_t>(i)]));
  }
}

void TdxDocBookmarkIterator::InsertBookmarks(TdxPieceTable& APieceTable) {
  // Taken from the back, each in constant time, then walked in list order.
  std::vector<std::unique_ptr<TdxDocBookmark>> all;
  while (FBookmarks.Count() > 0)
    all.push_back(FBookmarks.Extract(FBookmarks.Count() - 1));
  std::reverse(all.begin(), all.end());
  TdxDocBookmarks pending;
  const bool skipDeleted = !FKeepBookmarksForRemovedRanges;
  for (std::unique_ptr<TdxDocBookmark>& bookmark : all) {
    const int32_t start = bookmark->FOriginalStartPosition;
    const int32_t end = bookmark->FOriginalEndPosition;
    bool created = false;
    // A bookmark with an end the converter does not contain yet stays pending, so this method can
    // be called again as the import goes on.
    if (FConverter->ContainsPosition(start) && FConverter->ContainsPosition(end)) {
      int32_t logStart = 0;
      int32_t logEnd = 0;
      bool hasStart = FConverter->TryConvert(start, skipDeleted, logStart);
      bool hasEnd = FConverter->TryConvert(end, skipDeleted, logEnd);
      if (hasStart && hasEnd) {
        // An empty bookmark is allowed when both ends convert directly: 10 to 10 is created here,
        // but not in the branch below.
        created = logStart <= logEnd;
      } else {
        // A removed end maps to where the imported text resumes; what is
        // left must still hold some text.
        hasStart = hasStart || FConverter->TryConvert(start, false, logStart);
        // The short circuit keeps a position that has already converted; only the failed one is
        // mapped again, with deleted positions no longer skipped.
        hasEnd = hasEnd || FConverter->TryConvert(end, false, logEnd);
        created = hasStart && hasEnd && logStart < logEnd;
      }
      if (created)
        APieceTable.CreateBookmarkCore(logStart, logEnd - logStart, bookmark->FName, false);
    }
    if (!created)
      pending.Add(std::move(bookmark));
  }
  // Bookmarks that were created are gone from the list, so a later call cannot insert them twice.
  FBookmarks = std::move(pending);
}

void TdxDocBookmarkIterator::AddBookmarkStart(const String& AName, int32_t AStartPosition) {
  // The first start of a name wins and fixes its place in FBookmarkOrder; later ones are ignored.
  // The end stays -1 until AddBookmarkEnd sets it.
  if (FBookmarkDescriptions.try_emplace(AName, AStartPosition, -1).second)
    FBookmarkOrder.push_back(AName);
}

void TdxDocBookmarkIterator::AddBookmarkEnd(const String& AName, int32_t AEndPosition) {
  const auto found = FBookmarkDescriptions.find(AName);
  // An end without a start is ignored; of several ends for one name the last one counts.
  if (found != FBookmarkDescriptions.end())
    found->second.second = AEndPosition;
}

// Builds the names, the start table and the end table from the gathered ranges. It appends to the
// tables, so it must run just once, before they are closed.
void TdxDocBookmarkIterator::CollectBookmarks() {
  std::vector<TdxDocBookmark> bookmarks;
  std::vector<int32_t> ends;
  for (const String& name : FBookmarkOrder) {
    const std::pair<int32_t, int32_t>& range = FBookmarkDescriptions.at(name);
    // A bookmark that was never ended is not written.
    if (range.second == -1)
      continue;
    bookmarks.emplace_back(range.first, range.second, name);
    ends.push_back(range.second);
  }
  // The start table is ordered by position. Being stable, the sort keeps bookmarks with equal
  // starts in the order they were added.
  std::stable_sort(bookmarks.begin(), bookmarks.end(),
                   [](const TdxDocBookmark& ALeft, const TdxDocBookmark& ARight) {
                     return ALeft.FOriginalStartPosition < ARight.FOriginalStartPosition;
                   });
  std::sort(ends.begin(), ends.end());
  auto names = std::make_unique<TdxStringList>();
  // Bookmarks ending at one position take its consecutive end indexes.
  std::map<int32_t, int32_t> taken;
  for (const TdxDocBookmark& bookmark : bookmarks) {
    // Names follow the order of the start entries, since reading pairs name i with start i.
    names->push_back(bookmark.FName);
    const auto first = static_cast<int32_t>(
        std::lower_bound(ends.begin(), ends.end(), bookmark.FOriginalEndPosition) - ends.begin());
    // For A 0-10, B 2-10 and C 5-7 the sorted ends are 7, 10, 10. A finds first = 1 and takes
    // index 1, B finds 1 again and takes 2, C takes 0. Each bookmark thus gets an end index of its
    // own, below the bookmark count.
    const int32_t index = first + taken[first]++;
    FFirstTable->AddEntry(bookmark.FOriginalStartPosition,
                          std::make_unique<TdxDocBookmarkFirstDescriptor>(index));
    ++FCurrentIndex;
  }
  FBookmarkNames->SetData(std::move(names));
  FLimTable->FCharacterPositions.insert(FLimTable->FCharacterPositions.end(), ends.begin(),
                                        ends.end());
}

void TdxDocBookmarkIterator::Finish(int32_t ALastCharacterPosition) {
  // Has to come before the base call, which appends the closing position that must stay last in
  // both tables.
  CollectBookmarks();
  TdxDocBookmarkIteratorBase::Finish(ALastCharacterPosition);
}

void TdxDocBookmarkIterator::Write(TdxFileInformationBlock& AFib, BinaryWriter& AWriter) {
  // The three records follow one another from the writer's current position. Without bookmarks the
  // start and end records get size 0.
  WriteRecord(AWriter, AFib.FBookmarkNamesTableOffset, AFib.FBookmarkNamesTableSize,
              [&] { FBookmarkNames->Write(AWriter); });
  WriteRecord(AWriter, AFib.FBookmarkStartInfoOffset, AFib.FBookmarkStartInfoSize,
              [&] { FFirstTable->Write(AWriter, BookmarkIndexSize); });
  WriteRecord(AWriter, AFib.FBookmarkEndInfoOffset, AFib.FBookmarkEndInfoSize,
              [&] { FLimTable->Write(AWriter); });
}

} // namespace zendrel
