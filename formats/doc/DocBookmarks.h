// Bookmarks of a .doc file: a string table of names, a table of start
// positions with a descriptor each (the index of the entry's end, and the
// columns of a table-column bookmark) and a table of end positions. The
// start and end tables and the iterator base serve range permissions too,
// whose end indexes take 4 bytes instead of 2.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;
class TdxDocStringTable;
class TdxFileInformationBlock;
class TdxPieceTable;
class TdxPositionConverter;

class TdxDocBookmark {
public:
  TdxDocBookmark(int32_t AStart, int32_t AEnd, String AName)
      : FOriginalStartPosition(AStart), FOriginalEndPosition(AEnd), FName(std::move(AName)) {}

  int32_t FOriginalStartPosition;
  int32_t FOriginalEndPosition;
  String FName;
};
using TdxDocBookmarks = ObjectList<TdxDocBookmark>;

// The start descriptor (BKF): the end index, then the first and limit
// column indexes in 7 bits each; bit 7 of the last byte marks a table-column
// bookmark.
class TdxDocBookmarkFirstDescriptor {
public:
  explicit TdxDocBookmarkFirstDescriptor(int32_t ABookmarkLimitDescriptorIndex = 0)
      : FBookmarkLimitDescriptorIndex(ABookmarkLimitDescriptorIndex) {}

  static std::unique_ptr<TdxDocBookmarkFirstDescriptor> FromStream(BinaryReader& AReader,
                                                                   int32_t ABookmarkIndexSize);
  void Write(BinaryWriter& AWriter, int32_t ABookmarkIndexSize) const;

  int32_t FBookmarkLimitDescriptorIndex;
  int16_t FFirstColumnIndex = 0;
  int16_t FLimitColumnIndex = 0;
  bool FColumn = false;
};

// Both tables read as empty when they do not lie inside the stream, and
// write nothing with fewer than two positions.
class TdxDocBookmarkFirstTable {
public:
  static std::unique_ptr<TdxDocBookmarkFirstTable>
  FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize, int32_t ABookmarkIndexSize);
  void AddEntry(int32_t ACharacterPosition,
                std::unique_ptr<TdxDocBookmarkFirstDescriptor> AFirstDescriptor);
  void Finish(int32_t ALastCharacterPosition);
  void Write(BinaryWriter& AWriter, int32_t ABookmarkIndexSize) const;

  std::vector<int32_t> FCharacterPositions;
  ObjectList<TdxDocBookmarkFirstDescriptor> FBookmarkFirstDescriptors;
};

class TdxDocBookmarkLimTable {
public:
  static std::unique_ptr<TdxDocBookmarkLimTable> FromStream(BinaryReader& AReader, int64_t AOffset,
                                                            int64_t ASize);
  void Finish(int32_t ALastCharacterPosition);
  void Write(BinaryWriter& AWriter) const;

  std::vector<int32_t> FCharacterPositions;
};

class TdxDocBookmarkIteratorBase {
public:
  TdxDocBookmarkIteratorBase();
  virtual ~TdxDocBookmarkIteratorBase();

  // The content iterator reports every imported run and every story.
  void AdvanceNext(int32_t ALogPosition, int32_t AOriginalPosition, int32_t ALength);
  void BeginEmbeddedContent(int32_t AStart, int32_t AEnd);
  void EndEmbeddedContent();

  virtual void Finish(int32_t ALastCharacterPosition);
  virtual void Write(TdxFileInformationBlock& AFib, BinaryWriter& AWriter) = 0;

  const TdxDocBookmarkFirstTable& FirstTable() const { return *FFirstTable; }
  const TdxDocBookmarkLimTable& LimTable() const { return *FLimTable; }

protected:
  // The converter learns the positions of both tables.
  virtual void InitConverter();

  std::unique_ptr<TdxDocBookmarkFirstTable> FFirstTable;
  std::unique_ptr<TdxDocBookmarkLimTable> FLimTable;
  int16_t FCurrentIndex = 0;
  std::unique_ptr<TdxPositionConverter> FConverter;
};

class TdxDocBookmarkIterator : public TdxDocBookmarkIteratorBase {
public:
  // The writer's iterator.
  TdxDocBookmarkIterator();
  // The reader's: the three records the block points at.
  TdxDocBookmarkIterator(const TdxFileInformationBlock& AFib, BinaryReader& AReader,
                         bool AKeepBookmarksForRemovedRanges);
  ~TdxDocBookmarkIterator() override;

  // Creates the pending bookmarks that lie in the current story.
  void InsertBookmarks(TdxPieceTable& APieceTable);

  // The first start of a name counts; an end of an unknown name is ignored.
  void AddBookmarkStart(const String& AName, int32_t AStartPosition);
  void AddBookmarkEnd(const String& AName, int32_t AEndPosition);
  void Finish(int32_t ALastCharacterPosition) override;
  // The names, start and end tables, with their places in the block.
  void Write(TdxFileInformationBlock& AFib, BinaryWriter& AWriter) override;

  const TdxDocBookmarks& Bookmarks() const { return FBookmarks; }

private:
  void ReadTables(const TdxFileInformationBlock& AFib, BinaryReader& AReader);
  void InitBookmarks();
  void CollectBookmarks();

  TdxDocBookmarks FBookmarks;
  bool FKeepBookmarksForRemovedRanges = true;
  std::unique_ptr<TdxDocStringTable> FBookmarkNames;
  // Name to start and end; the end is -1 until known.
  std::map<String, std::pair<int32_t, int32_t>> FBookmarkDescriptions;
  // The names in the order their starts came: bookmarks starting at one
  // place keep it.
  std::vector<String> FBookmarkOrder;
};

} // namespace zendrel
