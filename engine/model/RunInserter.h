// Inserters put one kind of object into a piece table once its characters
// are in the text buffer: they record and execute the history items of the
// insertion. Only the text inserters can continue the last inserted run
// (the typing merge). The piece table keeps its text, paragraph,
// layout-dependent text and note inserters for its lifetime; the other kinds
// are made for one insertion.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace zendrel {

class TdxFieldResultFormatting;
class TdxLayoutDependentTextRunInsertedHistoryItem;
class TdxMarkRunInsertedHistoryItemBase;
class TdxPieceTable;
class TdxSimpleDocumentModel;
class TdxSimpleParagraph;
class TdxSimplePieceTable;
class TdxTextRunInsertedBaseHistoryItem;
class TdxTextRunInsertedHistoryItem;

class TdxObjectInserter {
public:
  explicit TdxObjectInserter(TdxSimplePieceTable* APieceTable);
  TdxObjectInserter(const TdxObjectInserter&) = delete;
  TdxObjectInserter& operator=(const TdxObjectInserter&) = delete;
  virtual ~TdxObjectInserter() = default;

  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  // The piece table's model, taken at creation.
  TdxSimpleDocumentModel* DocumentModel() const { return FDocumentModel; }
  // Characters just appended to the buffer for the object.
  int32_t TextLength() const { return FTextLength; }
  void SetTextLength(int32_t AValue) { FTextLength = AValue; }

  // Whether the new characters at ALogPosition may extend the last inserted
  // run; only text does.
  virtual bool CanMerge(int32_t) { return false; }
  // Extends the last inserted run; the internal error for every kind that
  // never merges.
  virtual void Merge(int32_t ALogPosition, int32_t AParagraphIndex);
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
  TdxSimpleDocumentModel* FDocumentModel;
  int32_t FTextLength = 0;
};

// Text of the simple piece table.
class TdxSimpleTextInserter : public TdxObjectInserter {
public:
  using TdxObjectInserter::TdxObjectInserter;

  // Only at the position just after the last inserted text run.
  bool CanMerge(int32_t ALogPosition) override;
  // An append item, joining an open transaction; the run grows over the
  // characters that already follow it in the buffer.
  void Merge(int32_t ALogPosition, int32_t AParagraphIndex) override;
  // A new run; typing at its end continues it.
  void PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex, int32_t ALogPosition,
                     bool AForceVisible) override;

protected:
  virtual std::unique_ptr<TdxTextRunInsertedHistoryItem> CreateTextRunInsertedHistoryItem();
};

// Text of the full piece table: a layout-dependent run (a page number, a
// note reference) is never continued, its text is the layout's.
class TdxTextInserter : public TdxSimpleTextInserter {
public:
  using TdxSimpleTextInserter::TdxSimpleTextInserter;

  bool CanMerge(int32_t ALogPosition) override;
};

// The one character of a symbol field's result; never merges.
class TdxFieldSymbolResultInserter : public TdxTextInserter {
public:
  explicit TdxFieldSymbolResultInserter(TdxSimplePieceTable* APieceTable);

  bool CanMerge(int32_t) override { return false; }

protected:
  std::unique_ptr<TdxTextRunInsertedHistoryItem> CreateTextRunInsertedHistoryItem() override;
};

// A paragraph mark, then the paragraph split after it; the new paragraph
// stays in the cell of the split one.
class TdxParagraphInserter : public TdxObjectInserter {
public:
  explicit TdxParagraphInserter(TdxSimplePieceTable* APieceTable);

  void PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex, int32_t ALogPosition,
                     bool AForceVisible) override;

protected:
  virtual std::unique_ptr<TdxMarkRunInsertedHistoryItemBase>
  CreateInsertParagraphRangeHistoryItem();
};

// A section mark in place of the paragraph mark.
class TdxSectionInserter : public TdxParagraphInserter {
public:
  using TdxParagraphInserter::TdxParagraphInserter;

protected:
  std::unique_ptr<TdxMarkRunInsertedHistoryItemBase>
  CreateInsertParagraphRangeHistoryItem() override;
};

// One field mark: the item class decides which.
class TdxFieldRunInserterBase : public TdxObjectInserter {
public:
  using THistoryItemClass =
      std::function<std::unique_ptr<TdxMarkRunInsertedHistoryItemBase>(TdxSimplePieceTable*)>;

  TdxFieldRunInserterBase(TdxSimplePieceTable* APieceTable, THistoryItemClass AHistoryItemClass);

  // Bound to the code start ("{"), code end ("}") and result end (U+203A)
  // mark items.
  static std::unique_ptr<TdxFieldRunInserterBase>
  CreateFieldCodeStartRunInserter(TdxSimplePieceTable* APieceTable);
  static std::unique_ptr<TdxFieldRunInserterBase>
  CreateFieldCodeEndRunInserter(TdxSimplePieceTable* APieceTable);
  static std::unique_ptr<TdxFieldRunInserterBase>
  CreateFieldResultEndRunInserter(TdxSimplePieceTable* APieceTable);

  void PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex, int32_t ALogPosition,
                     bool AForceVisible) override;

private:
  THistoryItemClass FHistoryItemClass;
};

// A separator ("|") run.
class TdxSeparatorTextRunInserter : public TdxObjectInserter {
public:
  explicit TdxSeparatorTextRunInserter(TdxSimplePieceTable* APieceTable);

  void PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex, int32_t ALogPosition,
                     bool AForceVisible) override;
  std::unique_ptr<TdxMarkRunInsertedHistoryItemBase> CreateSeparatorRunInsertedHistoryItem();
};

// The inserters only the full piece table has.
class TdxPieceTableObjectInserter : public TdxObjectInserter {
public:
  explicit TdxPieceTableObjectInserter(TdxPieceTable* APieceTable);

  TdxPieceTable* PieceTable() const;
};

// "#" whose text the layout supplies. The piece table sets the text length
// and hands over the formatting before each insertion.
class TdxLayoutDependentTextInserter : public TdxPieceTableObjectInserter {
public:
  explicit TdxLayoutDependentTextInserter(TdxPieceTable* APieceTable);
  ~TdxLayoutDependentTextInserter() override;

  TdxFieldResultFormatting* FieldResultFormatting() const { return FFieldResultFormatting.get(); }
  // Frees the previous formatting.
  void SetFieldResultFormatting(std::unique_ptr<TdxFieldResultFormatting> AValue);

  void PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex, int32_t ALogPosition,
                     bool AForceVisible) override;

protected:
  // The item stores a clone of the formatting; so does the run it makes.
  virtual void InitializeHistoryItem(TdxLayoutDependentTextRunInsertedHistoryItem& AItem,
                                     TdxSimpleParagraph* AParagraph, int32_t ARunIndex,
                                     bool AForceVisible);
  virtual std::unique_ptr<TdxLayoutDependentTextRunInsertedHistoryItem>
  CreateTextRunInsertedHistoryItem();

private:
  std::unique_ptr<TdxFieldResultFormatting> FFieldResultFormatting;
};

// A note reference to note NoteIndex (-1 inside a note), set before each
// insertion.
class TdxFootNoteRunInserterBase : public TdxLayoutDependentTextInserter {
public:
  using TdxLayoutDependentTextInserter::TdxLayoutDependentTextInserter;

  int32_t NoteIndex() const { return FNoteIndex; }
  void SetNoteIndex(int32_t AValue) { FNoteIndex = AValue; }

protected:
  void InitializeHistoryItem(TdxLayoutDependentTextRunInsertedHistoryItem& AItem,
                             TdxSimpleParagraph* AParagraph, int32_t ARunIndex,
                             bool AForceVisible) override;

private:
  int32_t FNoteIndex = -1;
};

class TdxFootNoteRunInserter : public TdxFootNoteRunInserterBase {
public:
  using TdxFootNoteRunInserterBase::TdxFootNoteRunInserterBase;

protected:
  std::unique_ptr<TdxLayoutDependentTextRunInsertedHistoryItem>
  CreateTextRunInsertedHistoryItem() override;
};

class TdxEndNoteRunInserter : public TdxFootNoteRunInserterBase {
public:
  using TdxFootNoteRunInserterBase::TdxFootNoteRunInserterBase;

protected:
  std::unique_ptr<TdxLayoutDependentTextRunInsertedHistoryItem>
  CreateTextRunInsertedHistoryItem() override;
};

// A floating-object anchor (U+0008); the caller sets up its object.
class TdxFloatingObjectAnchorInserter : public TdxPieceTableObjectInserter {
public:
  explicit TdxFloatingObjectAnchorInserter(TdxPieceTable* APieceTable);

  void PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex, int32_t ALogPosition,
                     bool AForceVisible) override;
};

// A new inserter of the named class for APieceTable.
std::unique_ptr<TdxSeparatorTextRunInserter>
CreateSeparatorTextRunInserter(TdxSimplePieceTable* APieceTable);
std::unique_ptr<TdxTextInserter> CreateTextInserter(TdxSimplePieceTable* APieceTable);
std::unique_ptr<TdxFieldSymbolResultInserter>
CreateFieldSymbolResultInserter(TdxSimplePieceTable* APieceTable);
std::unique_ptr<TdxFloatingObjectAnchorInserter>
CreateFloatingObjectAnchorInserter(TdxPieceTable* APieceTable);
std::unique_ptr<TdxFootNoteRunInserter> CreateFootNoteRunInserter(TdxPieceTable* APieceTable);
std::unique_ptr<TdxEndNoteRunInserter> CreateEndNoteRunInserter(TdxPieceTable* APieceTable);
std::unique_ptr<TdxSectionInserter> CreateSectionInserter(TdxSimplePieceTable* APieceTable);

} // namespace zendrel
