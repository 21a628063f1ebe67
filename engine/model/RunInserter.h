// Inserters put one kind of object into a simple piece table once its
// characters are in the text buffer: they record and execute the history
// items of the insertion. Only the text inserter can continue the last
// inserted run (the typing merge).
#pragma once

#include <cstdint>
#include <memory>

namespace zendrel {

class TdxSimpleParagraph;
class TdxSimplePieceTable;
class TdxTextRunInsertedBaseHistoryItem;

class TdxObjectInserter {
public:
  explicit TdxObjectInserter(TdxSimplePieceTable* APieceTable) : FPieceTable(APieceTable) {}
  TdxObjectInserter(const TdxObjectInserter&) = delete;
  TdxObjectInserter& operator=(const TdxObjectInserter&) = delete;
  virtual ~TdxObjectInserter() = default;

  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  // Characters just appended to the buffer for the object.
  int32_t TextLength() const { return FTextLength; }
  void SetTextLength(int32_t AValue) { FTextLength = AValue; }

  virtual bool CanMerge(int32_t) { return false; }
  virtual void Merge(int32_t, int32_t) {}
  virtual void PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex,
                             int32_t ALogPosition, bool AForceVisible) = 0;

protected:
  // The undo item of a one-character run whose character was just appended
  // to the buffer: places it at ARunIndex of AParagraph, adds it to the
  // history and executes it.
  void InsertSingleCharacterRun(std::unique_ptr<TdxTextRunInsertedBaseHistoryItem> AItem,
                                TdxSimpleParagraph* AParagraph, int32_t ARunIndex,
                                bool AForceVisible);

private:
  TdxSimplePieceTable* FPieceTable;
  int32_t FTextLength = 0;
};

class TdxTextInserter : public TdxObjectInserter {
public:
  using TdxObjectInserter::TdxObjectInserter;

  // Only at the position just after the last inserted run.
  bool CanMerge(int32_t ALogPosition) override;
  void Merge(int32_t ALogPosition, int32_t AParagraphIndex) override;
  void PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex, int32_t ALogPosition,
                     bool AForceVisible) override;
};

// A paragraph mark, then the paragraph split after it.
class TdxParagraphInserter : public TdxObjectInserter {
public:
  using TdxObjectInserter::TdxObjectInserter;

  void PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex, int32_t ALogPosition,
                     bool AForceVisible) override;
};

// One mark run (field marks, separators) of the item's kind; never merges.
template <typename TItem>
class TdxMarkRunInserter : public TdxObjectInserter {
public:
  using TdxObjectInserter::TdxObjectInserter;

  void PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex, int32_t ALogPosition,
                     bool AForceVisible) override;
};

} // namespace zendrel
