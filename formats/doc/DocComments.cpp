/*
 * Reads the comment records of a .doc file into tables and tracks where the commented ranges land
 * in the text. The FromStream functions turn a record, given by offset and size, into a table; a
 * record that fails SeekRecord gives an empty one. The iterator loads the five tables, gives
 * comments without a range an empty one at their reference, and then hands the starts and ends to
 * a position converter. After that, AdvanceNext and the embedded content calls just feed the
 * converter.
 */
#include "formats/doc/DocComments.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "formats/doc/DocPositionConverter.h"
#include "formats/doc/FileInformationBlock.h"
#include "platform/core/ReaderLimits.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

constexpr int32_t CommentDescriptorSize = 30;
constexpr int32_t InitialsLength = 9;
constexpr int32_t NameEntrySize = 12;
constexpr StringView CommentWithoutRangeName = u"dxcomment";

// Seeks to a record of at least AMinimum bytes that lies inside the stream;
// false for anything else, which reads as empty.
bool SeekRecord(BinaryReader& AReader, int64_t AOffset, int64_t ASize, int64_t AMinimum) {
  Stream& stream = AReader.BaseStream();
  // Comparing ASize with what is left after AOffset avoids a sum that could overflow. The sign
  // test keeps a zero or negative size out whatever AMinimum is.
  if (ASize < AMinimum || ASize <= 0 || AOffset < 0 || stream.Size() - AOffset < ASize)
    return false;
  stream.SetPosition(AOffset);
  return true;
}

std::vector<int32_t> ReadPositions(BinaryReader& AReader, int64_t ACount) {
  std::vector<int32_t> result;
  result.reserve(static_cast<size_t>(ACount));
  for (int64_t i = 0; i < ACount; ++i)
    result.push_back(AReader.ReadInt32());
  return result;
}

String DecimalText(int64_t AValue) {
  const std::string text = std::to_string(AValue);
  return String(text.begin(), text.end());
}

} // namespace

std::unique_ptr<TdxDocCommentsInfoTable>
TdxDocCommentsInfoTable::FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  auto result = std::make_unique<TdxDocCommentsInfoTable>();
  if (!SeekRecord(AReader, AOffset, ASize, 4))
    return result;
  // The record holds one more position than descriptors, so 4 bytes come off before the division:
  // 72 bytes give (72 - 4) / 34 = 2 comments.
  const int64_t count = (ASize - 4) / (4 + CommentDescriptorSize);
  result->FReferenceLimTable = ReadPositions(AReader, count);
  // The extra last position belongs to no comment; skipping it puts the reader on the first
  // descriptor.
  AReader.Skip(4);
  for (int64_t i = 0; i < count; ++i) {
    const int32_t length = std::min<int32_t>(AReader.ReadByte(), InitialsLength);
    AReader.Skip(1);
    String initials;
    // The nine units are read whatever the length says, so that a descriptor takes its full 30
    // bytes: 2 + 18 for the initials, 2 for the author, 4 skipped and 4 for the tag.
    for (int32_t c = 0; c < InitialsLength; ++c) {
      const auto unit = static_cast<Char>(AReader.ReadUInt16());
      if (c < length)
        initials.push_back(unit);
    }
    result->FInitialsTable.push_back(
        TdxDocStringTableBase::RemoveUnwantedControlCharacters(std::move(initials)));
    result->FAuthorIndexTable.push_back(static_cast<int16_t>(AReader.ReadUInt16()));
    AReader.Skip(4);
    // The name made for tag -1 is what InsertRangesOfCommentsWithoutRange later looks for.
    const int32_t tag = AReader.ReadInt32();
    result->FReferenceNameTable.push_back(
        tag == -1 ? String(CommentWithoutRangeName) + DecimalText(i) : DecimalText(tag));
  }
  return result;
}

std::unique_ptr<TdxDocCommentsNameTable>
TdxDocCommentsNameTable::FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  auto result = std::make_unique<TdxDocCommentsNameTable>();
  result->ReadTable(AReader, AOffset, ASize);
  return result;
}

// The count read by the base class is capped at the reader's limit for comment names.
int32_t TdxDocCommentsNameTable::ReadCount(BinaryReader& AReader) {
  return std::min(TdxDocStringTableBase::ReadCount(AReader), ReaderLimits::DocCommentNames);
}

void TdxDocCommentsNameTable::ReadString(BinaryReader& AReader) {
  // Asks for the whole entry up front; the tag is its middle 4 bytes.
  CheckAvailable(AReader, NameEntrySize);
  AReader.Skip(4);
  FExtraData.push_back(DecimalText(AReader.ReadInt32()));
  AReader.Skip(4);
}

std::unique_ptr<TdxDocCommentsFirstTable>
TdxDocCommentsFirstTable::FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  auto result = std::make_unique<TdxDocCommentsFirstTable>();
  if (!SeekRecord(AReader, AOffset, ASize, 4))
    return result;
  // Starts and descriptors take 4 bytes each, and one extra position closes the starts: 28 bytes
  // give 24 / 8 = 3 starts, then 24 / 4 - 3 = 3 descriptors.
  const int64_t count = (ASize - 4) / 8;
  std::vector<int32_t> positions = ReadPositions(AReader, count);
  AReader.Skip(4);
  std::vector<int32_t> descriptors = ReadPositions(AReader, (ASize - 4) / 4 - count);
  // Only the starts that have a descriptor pair with an end.
  const size_t paired = std::min(positions.size(), descriptors.size());
  std::vector<size_t> order(paired);
  std::iota(order.begin(), order.end(), size_t{0});
  // Indexes are sorted rather than the values, so both lists can be filled in the same order.
  // Starts 10, 20, 30 with descriptors 2, 0, 1 become 20, 30, 10; equal descriptors keep their
  // record order.
  std::stable_sort(order.begin(), order.end(), [&](size_t ALeft, size_t ARight) {
    return descriptors[ALeft] < descriptors[ARight];
  });
  for (const size_t i : order) {
    result->FCharacterPositions.push_back(positions[i]);
    result->FIndexCharacterPositions.push_back(descriptors[i]);
  }
  return result;
}

std::unique_ptr<TdxDocCommentsLimTable>
TdxDocCommentsLimTable::FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  auto result = std::make_unique<TdxDocCommentsLimTable>();
  // The last position is an extra one and is left out: 16 bytes give 3 ends.
  if (SeekRecord(AReader, AOffset, ASize, 4))
    result->FCharacterPositions = ReadPositions(AReader, (ASize - 4) / 4);
  return result;
}

std::unique_ptr<TdxDocCommentsAuthorTable>
TdxDocCommentsAuthorTable::FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  auto result = std::make_unique<TdxDocCommentsAuthorTable>();
  if (!SeekRecord(AReader, AOffset, ASize, 1))
    return result;
  Stream& stream = AReader.BaseStream();
  const int64_t end = AOffset + ASize;
  while (end - stream.Position() >= 2) {
    // The high byte of the count is dropped, so a name has at most 255 code units.
    const int32_t length = AReader.ReadUInt16() & 0xFF;
    // An entry cut by the record's end ends the table.
    if (int64_t{length} * 2 > end - stream.Position())
      break;
    String name(static_cast<size_t>(length), Char{0});
    for (Char& c : name)
      c = static_cast<Char>(AReader.ReadUInt16());
    result->FData.push_back(RemoveUnwantedControlCharacters(std::move(name)));
  }
  return result;
}

TdxDocCommentsIterator::TdxDocCommentsIterator(const TdxFileInformationBlock& AFib,
                                               BinaryReader& AReader,
                                               bool AKeepCommentsForRemovedRanges)
    : FKeepCommentsForRemovedRanges(AKeepCommentsForRemovedRanges),
      FConverter(std::make_unique<TdxPositionConverter>()) {
  FAuthorTable = TdxDocCommentsAuthorTable::FromStream(AReader, AFib.FCommentsAuthorTableOffset,
                                                       AFib.FCommentsAuthorTableSize);
  FNameTable = TdxDocCommentsNameTable::FromStream(AReader, AFib.FCommentsNameTableOffset,
                                                   AFib.FCommentsNameTableSize);
  FFirstTable = TdxDocCommentsFirstTable::FromStream(AReader, AFib.FCommentsFirstTableOffset,
                                                     AFib.FCommentsFirstTableSize);
  FLimTable = TdxDocCommentsLimTable::FromStream(AReader, AFib.FCommentsLimTableOffset,
                                                 AFib.FCommentsLimTableSize);
  FInfoTable = TdxDocCommentsInfoTable::FromStream(AReader, AFib.FCommentsReferenceOffset,
                                                   AFib.FCommentsReferenceSize);
  // This has to come before the converter is filled, or the empty ranges would not be tracked.
  InsertRangesOfCommentsWithoutRange();
  FConverter->BeginInit();
  FConverter->AppendPositions(FFirstTable->FCharacterPositions);
  FConverter->AppendPositions(FLimTable->FCharacterPositions);
  FConverter->EndInit();
}

TdxDocCommentsIterator::~TdxDocCommentsIterator() = default;

void TdxDocCommentsIterator::InsertRangesOfCommentsWithoutRange() {
  // Such a comment gets an empty range at its reference mark, in comment
  // order; an index past the lists is clamped to their end.
  std::vector<int32_t>& starts = FFirstTable->FCharacterPositions;
  std::vector<int32_t>& ends = FLimTable->FCharacterPositions;
  const TdxStringList& names = FInfoTable->FReferenceNameTable;
  // The index goes upwards, so an insertion at i already counts the ones before it. With starts 5
  // and 40 and comment 1 lacking a range at reference 20, the starts become 5, 20, 40.
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].find(CommentWithoutRangeName) == String::npos)
      continue;
    // FromStream fills both lists with one entry per comment, so the index holds for either.
    const int32_t reference = FInfoTable->FReferenceLimTable[i];
    starts.insert(starts.begin() + static_cast<std::ptrdiff_t>(std::min(i, starts.size())),
                  reference);
    ends.insert(ends.begin() + static_cast<std::ptrdiff_t>(std::min(i, ends.size())), reference);
  }
}

const std::vector<int32_t>& TdxDocCommentsIterator::GetCommentsReferences() const {
  return FInfoTable->FReferenceLimTable;
}

void TdxDocCommentsIterator::AdvanceNext(int32_t ALogPosition, int32_t AOriginalPosition,
                                         int32_t ALength) {
  FConverter->AdvanceNext(ALogPosition, AOriginalPosition, ALength);
}

void TdxDocCommentsIterator::BeginEmbeddedContent(int32_t AStart, int32_t AEnd) {
  FConverter->BeginEmbeddedContent(AStart, AEnd);
}

void TdxDocCommentsIterator::EndEmbeddedContent() {
  FConverter->EndEmbeddedContent();
}

} // namespace zendrel
