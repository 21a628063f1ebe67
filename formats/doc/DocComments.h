// Comments of a .doc file: the references with their descriptors (initials,
// author, tag), the names, starts and ends of the commented ranges and the
// author names. They are read so that the comments story finds its place and
// the range positions are tracked; the model gets no comments from them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/doc/DocObjects.h"
#include "formats/doc/DocStringTable.h"

namespace zendrel {

class BinaryReader;
class TdxFileInformationBlock;
class TdxPositionConverter;

// The references and their 30-byte descriptors. A comment without a
// commented range (tag -1) is named "dxcomment" and its index.
class TdxDocCommentsInfoTable {
public:
  static std::unique_ptr<TdxDocCommentsInfoTable> FromStream(BinaryReader& AReader, int64_t AOffset,
                                                             int64_t ASize);

  std::vector<int32_t> FReferenceLimTable;
  TdxStringList FInitialsTable;
  std::vector<int32_t> FAuthorIndexTable;
  TdxStringList FReferenceNameTable;
};

// The names of the commented ranges: 12-byte entries whose tag is kept as
// decimal text.
class TdxDocCommentsNameTable : public TdxDocStringTableBase {
public:
  static std::unique_ptr<TdxDocCommentsNameTable> FromStream(BinaryReader& AReader, int64_t AOffset,
                                                             int64_t ASize);

  TdxStringList FExtraData;

protected:
  int32_t ReadCount(BinaryReader& AReader) override;
  void ReadString(BinaryReader& AReader) override;
};

// The starts, sorted with their descriptors so that start i pairs with end i.
class TdxDocCommentsFirstTable {
public:
  static std::unique_ptr<TdxDocCommentsFirstTable> FromStream(BinaryReader& AReader,
                                                              int64_t AOffset, int64_t ASize);

  std::vector<int32_t> FCharacterPositions;
  std::vector<int32_t> FIndexCharacterPositions;
};

class TdxDocCommentsLimTable {
public:
  static std::unique_ptr<TdxDocCommentsLimTable> FromStream(BinaryReader& AReader, int64_t AOffset,
                                                            int64_t ASize);

  std::vector<int32_t> FCharacterPositions;
};

// Entries to the end of the record: a character count (its low byte), then
// the UTF-16LE code units.
class TdxDocCommentsAuthorTable : public TdxDocStringTableBase {
public:
  static std::unique_ptr<TdxDocCommentsAuthorTable> FromStream(BinaryReader& AReader,
                                                               int64_t AOffset, int64_t ASize);

  TdxStringList FData;
};

class TdxDocCommentsIterator {
public:
  TdxDocCommentsIterator(const TdxFileInformationBlock& AFib, BinaryReader& AReader,
                         bool AKeepCommentsForRemovedRanges);
  ~TdxDocCommentsIterator();

  // In record order.
  const std::vector<int32_t>& GetCommentsReferences() const;

  void AdvanceNext(int32_t ALogPosition, int32_t AOriginalPosition, int32_t ALength);
  void BeginEmbeddedContent(int32_t AStart, int32_t AEnd);
  void EndEmbeddedContent();

  const TdxDocCommentsFirstTable& FirstTable() const { return *FFirstTable; }
  const TdxDocCommentsLimTable& LimTable() const { return *FLimTable; }
  const TdxDocCommentsInfoTable& InfoTable() const { return *FInfoTable; }
  const TdxDocCommentsAuthorTable& AuthorTable() const { return *FAuthorTable; }
  const TdxDocCommentsNameTable& NameTable() const { return *FNameTable; }
  bool KeepCommentsForRemovedRanges() const { return FKeepCommentsForRemovedRanges; }

  // The objects of each comment by its reference position; the comments
  // story files them.
  TdxDocObjectCollectionDictionary FCommentsContent;

private:
  void InsertRangesOfCommentsWithoutRange();

  bool FKeepCommentsForRemovedRanges;
  std::unique_ptr<TdxDocCommentsAuthorTable> FAuthorTable;
  std::unique_ptr<TdxDocCommentsNameTable> FNameTable;
  std::unique_ptr<TdxDocCommentsFirstTable> FFirstTable;
  std::unique_ptr<TdxDocCommentsLimTable> FLimTable;
  std::unique_ptr<TdxDocCommentsInfoTable> FInfoTable;
  std::unique_ptr<TdxPositionConverter> FConverter;
};

} // namespace zendrel
