/*
 * Checks bookmark records in a round trip: names with start and end positions pass through one
 * iterator's add, finish and write calls, and a second iterator is built from what came out. The
 * writer leaves its result in two places, the bytes of the table stream and the offsets and sizes
 * in the file information block, so the tests carry both together and damage either one to see
 * what the reader drops. The last test also walks the read bookmarks over a text of which one
 * stretch was not imported, and looks at what reaches the document model.
 */
#include <gtest/gtest.h>

#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "formats/doc/DocBookmarks.h"
#include "formats/doc/FileInformationBlock.h"
#include "platform/core/Construct.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// The three records written by a writer's iterator, with their block.
struct TWritten {
  // Writing fills Fib with the offset and size of each record in Table, so the bytes can only be
  // found again with the block from the same write.
  TdxFileInformationBlock Fib;
  Bytes Table;
};

TWritten WriteBookmarks(const std::vector<std::tuple<String, int32_t, int32_t>>& ABookmarks,
                        int32_t ALast) {
  TWritten result;
  TdxDocBookmarkIterator iterator;
  for (const auto& [name, start, end] : ABookmarks)
    iterator.AddBookmarkStart(name, start);
  // The ends follow after all starts, not nested with them; the name is what ties an end to its
  // start.
  for (const auto& [name, start, end] : ABookmarks)
    iterator.AddBookmarkEnd(name, end);
  iterator.Finish(ALast);
  result.Table = Written([&](BinaryWriter& AWriter) { iterator.Write(result.Fib, AWriter); });
  return result;
}

// The reader is a local that ends with this call, so the iterator must have read its records in
// its constructor.
std::unique_ptr<TdxDocBookmarkIterator> ReadBookmarks(const TWritten& AWritten, bool AKeep,
                                                      MemoryStream& AStream) {
  BinaryReader reader(AStream);
  return std::make_unique<TdxDocBookmarkIterator>(AWritten.Fib, reader, AKeep);
}

TEST(DocBookmarksTest, BookmarksEndingAtOnePositionTakeConsecutiveEndIndexes) {
  // The bookmark with the end -1 gets no record: the sizes below count three bookmarks, not four.
  const TWritten written =
      WriteBookmarks({{u"b", 3, 9}, {u"a", 1, 9}, {u"c", 5, 7}, {u"open", 2, -1}}, 20);
  // Sorted by start: a (end 9), b (end 9), c (end 7); ends 7, 9, 9.
  const TdxFileInformationBlock& fib = written.Fib;
  // Three entries take four positions of four bytes, one more than there are entries, and the
  // starts add a four byte descriptor per entry: 16 + 12 = 28 bytes against 16 for the ends.
  EXPECT_EQ(fib.FBookmarkStartInfoSize, 4 * 4 + 3 * 4);
  EXPECT_EQ(fib.FBookmarkEndInfoSize, 4 * 4);
  EXPECT_EQ(fib.FBookmarkStartInfoOffset, fib.FBookmarkNamesTableSize);
  const Bytes& table = written.Table;
  // Skips the 16 bytes of positions; the first two bytes of a descriptor are the index of the
  // bookmark's end.
  const auto descriptor = [&](int32_t AIndex) {
    return U16(table, static_cast<size_t>(fib.FBookmarkStartInfoOffset + 16 + 4 * AIndex));
  };
  // The end 7 of c sorts first and has index 0. The two ends at 9 have the indexes 1 and 2, and a
  // and b take them in the order of their starts, so no end is used twice.
  EXPECT_EQ(descriptor(0), 1);
  EXPECT_EQ(descriptor(1), 2);
  EXPECT_EQ(descriptor(2), 0);

  MemoryStream stream(table);
  auto read = ReadBookmarks(written, true, stream);
  ASSERT_EQ(read->Bookmarks().Count(), 3);
  const struct {
    const char16_t* Name;
    int32_t Start;
    int32_t End;
  } expected[] = {{u"a", 1, 9}, {u"b", 3, 9}, {u"c", 5, 7}};
  for (int32_t i = 0; i < 3; ++i) {
    const TdxDocBookmark& bookmark = *read->Bookmarks()[i];
    EXPECT_EQ(bookmark.FName, expected[i].Name);
    EXPECT_EQ(bookmark.FOriginalStartPosition, expected[i].Start) << i;
    EXPECT_EQ(bookmark.FOriginalEndPosition, expected[i].End) << i;
  }
}

TEST(DocBookmarksTest, NoBookmarksWriteNothingAndBadEntriesAreDropped) {
  const TWritten none = WriteBookmarks({}, 10);
  EXPECT_TRUE(none.Table.empty());
  EXPECT_EQ(none.Fib.FBookmarkNamesTableSize, 0);
  EXPECT_EQ(none.Fib.FBookmarkStartInfoSize, 0);
  EXPECT_EQ(none.Fib.FBookmarkEndInfoSize, 0);

  TWritten written = WriteBookmarks({{u"a", 1, 2}, {u"b", 3, 4}, {u"c", 5, 6}}, 10);
  Bytes& table = written.Table;
  // With three bookmarks the descriptors again start after 16 bytes of positions, one every four
  // bytes, the end index in the first two.
  const auto start = static_cast<size_t>(written.Fib.FBookmarkStartInfoOffset) + 16;
  table[start + 3] |= 0x80;        // a: a table-column bookmark
  Put16(table, start + 4, 0x7FFF); // b: an end index past the names
  Put16(table, start + 8, 0xFFFF); // c: a negative end index
  MemoryStream stream(table);
  EXPECT_EQ(ReadBookmarks(written, true, stream)->Bookmarks().Count(), 0);

  TWritten outside = WriteBookmarks({{u"a", 1, 2}}, 10);
  outside.Fib.FBookmarkStartInfoSize = 1 << 30;
  MemoryStream outsideStream(outside.Table);
  EXPECT_EQ(ReadBookmarks(outside, true, outsideStream)->Bookmarks().Count(), 0)
      << "a start table past the stream is empty";
}

TEST(DocBookmarksTest, BookmarksOverRemovedTextFollowTheOption) {
  // Text 0..19: 0..4 imported at log 0, 5..9 removed, 10..19 imported at
  // log 5.
  const TWritten written = WriteBookmarks({{u"half", 6, 12}, {u"gone", 6, 8}}, 20);
  struct TCase {
    bool Keep;
    int32_t HalfStart;
    int32_t HalfLength;
    int32_t Pending;
  };
  // The start 6 was removed and moves to log 5, where the text goes on; the end 12 is two past the
  // original 10, so it lands on 5 + 2 = 7 and the length is 2. The option changes nothing for
  // half.
  for (const TCase c : {TCase{true, 5, 2, 0}, TCase{false, 5, 2, 1}}) {
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxPieceTable& pieceTable = *model->MainPieceTable();
    pieceTable.InsertText(0, u"abcde0123456789", false);
    MemoryStream stream(written.Table);
    auto iterator = ReadBookmarks(written, c.Keep, stream);
    iterator->BeginEmbeddedContent(0, 19);
    // The arguments are log position, original position and length. The first call covers the
    // original 0..4 and the second starts at 10, and that jump is how the iterator learns of the
    // removed text, so both must come before the insertion.
    iterator->AdvanceNext(0, 0, 5);
    iterator->AdvanceNext(5, 10, 10);
    iterator->InsertBookmarks(pieceTable);
    iterator->EndEmbeddedContent();
    // Inserted bookmarks leave the iterator's list; without the option gone is not inserted and is
    // the one still counted here.
    EXPECT_EQ(iterator->Bookmarks().Count(), c.Pending) << c.Keep;
    const TdxBookmark* half = pieceTable.Bookmarks()->FindByName(u"half");
    ASSERT_NE(half, nullptr) << c.Keep;
    EXPECT_EQ(half->Start(), c.HalfStart);
    EXPECT_EQ(half->End() - half->Start(), c.HalfLength);
    EXPECT_EQ(pieceTable.Bookmarks()->FindByName(u"gone") != nullptr, c.Keep)
        << "wholly removed: kept as an empty bookmark only with the option";
  }
}

} // namespace
} // namespace zendrel::test
