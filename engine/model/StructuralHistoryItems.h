// The undoable structural edits of a piece table: runs inserted, appended
// to, split, joined and deleted, paragraphs split off. Each item performs
// its change through RedoCore, so the first execution and every redo take
// the same path; the items keep indexes and look the objects up again at
// every replay, holding only what is out of the model at that moment.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/SimplePieceTable.h"

namespace zendrel {

class TdxHyperlinkInfo;
class TdxSimpleParagraph;
class TdxCustomTableCell;
class TdxTableCell;
class TdxTextRunBase;
class TdxTextRunCollection;

class TdxParagraphBaseHistoryItem : public TdxRichEditHistoryItem {
public:
  using TdxRichEditHistoryItem::TdxRichEditHistoryItem;

  int32_t ParagraphIndex() const { return FParagraphIndex; }
  void SetParagraphIndex(int32_t AValue) { FParagraphIndex = AValue; }
  int32_t SectionIndex() const { return FSectionIndex; }
  void SetSectionIndex(int32_t AValue) { FSectionIndex = AValue; }

  virtual TdxCustomTable* GetTable();
  // No tables at this level: always nil here.
  virtual TdxTableCell* GetCell();
  // Only nil is meaningful without tables: it clears the three indexes.
  virtual void SetTableCell(TdxCustomTableCell* ACell);

protected:
  TdxTextRunCollection* Runs() const;
  // The history's next id when AId is still 0.
  int32_t DrawNotificationId(int32_t AId) const;

private:
  int32_t FParagraphIndex = -1;
  int32_t FSectionIndex = -1;
  int32_t FTableCellIndex = -1;
  int32_t FTableRowIndex = -1;
  int32_t FTableIndex = -1;
};

class TdxTextRunBaseHistoryItem : public TdxParagraphBaseHistoryItem {
public:
  using TdxParagraphBaseHistoryItem::TdxParagraphBaseHistoryItem;

  int32_t RunIndex() const { return FRunIndex; }
  void SetRunIndex(int32_t AValue) { FRunIndex = AValue; }

protected:
  // The run at RunIndex keeps ASplitOffset characters; ATail, over the
  // rest, follows it with its formatting.
  void SplitOffTail(int32_t ASplitOffset, std::unique_ptr<TdxTextRunBase> ATail);
  // The run after RunIndex is freed and its characters join the run.
  void JoinTail(int32_t ASplitOffset);

private:
  int32_t FRunIndex = -1;
};

// The run whose formatting a run new at ARunIndex of ARuns takes: the
// nearest run before it that is neither a separator nor a paragraph mark;
// failing that, the first non-separator run after it; nil when there is none.
TdxTextRunBase* NeighbourFormattingSource(TdxTextRunCollection* ARuns, int32_t ARunIndex);

class TdxTextRunInsertedBaseHistoryItem : public TdxTextRunBaseHistoryItem {
public:
  using TdxTextRunBaseHistoryItem::TdxTextRunBaseHistoryItem;

  // Where the run's characters begin in the text buffer.
  int32_t StartIndex() const { return FStartIndex; }
  void SetStartIndex(int32_t AValue) { FStartIndex = AValue; }
  bool ForceVisible() const { return FForceVisible; }
  void SetForceVisible(bool AValue) { FForceVisible = AValue; }

  // The new run copies the formatting of its NeighbourFormattingSource.
  virtual void ApplyNeighbourFormatting(TdxTextRunCollection* ARuns, TdxTextRunBase* ANewRun);

private:
  int32_t FStartIndex = -1;
  bool FForceVisible = false;
};

class TdxTextRunInsertedHistoryItem : public TdxTextRunInsertedBaseHistoryItem {
public:
  using TdxTextRunInsertedBaseHistoryItem::TdxTextRunInsertedBaseHistoryItem;

  int32_t NewLength() const { return FNewLength; }
  void SetNewLength(int32_t AValue) { FNewLength = AValue; }

  virtual std::unique_ptr<TdxTextRunBase> CreateTextRun(TdxSimpleParagraph* AParagraph);
  void UpdateLastInsertedRunInfo(TdxTextRunBase* ARun, int32_t ARunIndex);

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  int32_t FNewLength = -1;
  int32_t FNotificationId = 0;
};

// Typing goes on at the end of the last inserted run: the run grows and the
// insertion item's length with it, so undoing the insertion removes all of
// the text.
class TdxTextRunAppendTextHistoryItem : public TdxTextRunBaseHistoryItem {
public:
  using TdxTextRunBaseHistoryItem::TdxTextRunBaseHistoryItem;

  int32_t TextLength() const { return FTextLength; }
  void SetTextLength(int32_t AValue) { FTextLength = AValue; }
  int32_t LogPosition() const { return FLogPosition; }
  void SetLogPosition(int32_t AValue) { FLogPosition = AValue; }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  int32_t FTextLength = 0;
  int32_t FLogPosition = -1;
  TdxTextRunInsertedHistoryItem* FHistoryItem = nullptr;
};

class TdxMarkRunInsertedHistoryItemBase : public TdxTextRunInsertedBaseHistoryItem {
public:
  using TdxTextRunInsertedBaseHistoryItem::TdxTextRunInsertedBaseHistoryItem;

  virtual void UpdateLastInsertedRunInfo(TdxSimpleDocumentModel*, TdxTextRunBase*, int32_t) {}
  virtual std::unique_ptr<TdxTextRunBase> CreateRun(TdxSimpleParagraph* AParagraph) = 0;

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  int32_t FNotificationId = 0;
};

class TdxParagraphRunInsertedHistoryItem : public TdxMarkRunInsertedHistoryItemBase {
public:
  using TdxMarkRunInsertedHistoryItemBase::TdxMarkRunInsertedHistoryItemBase;
  std::unique_ptr<TdxTextRunBase> CreateRun(TdxSimpleParagraph* AParagraph) override;
};

class TdxFieldCodeStartRunInsertedHistoryItem : public TdxMarkRunInsertedHistoryItemBase {
public:
  using TdxMarkRunInsertedHistoryItemBase::TdxMarkRunInsertedHistoryItemBase;
  std::unique_ptr<TdxTextRunBase> CreateRun(TdxSimpleParagraph* AParagraph) override;
};

class TdxFieldCodeEndRunInsertedHistoryItem : public TdxMarkRunInsertedHistoryItemBase {
public:
  using TdxMarkRunInsertedHistoryItemBase::TdxMarkRunInsertedHistoryItemBase;
  std::unique_ptr<TdxTextRunBase> CreateRun(TdxSimpleParagraph* AParagraph) override;
};

class TdxFieldResultEndRunInsertedHistoryItem : public TdxMarkRunInsertedHistoryItemBase {
public:
  using TdxMarkRunInsertedHistoryItemBase::TdxMarkRunInsertedHistoryItemBase;
  std::unique_ptr<TdxTextRunBase> CreateRun(TdxSimpleParagraph* AParagraph) override;
};

// Also points the piece table's separator record at the new run.
class TdxSeparatorRunInsertedHistoryItem : public TdxMarkRunInsertedHistoryItemBase {
public:
  using TdxMarkRunInsertedHistoryItemBase::TdxMarkRunInsertedHistoryItemBase;
  std::unique_ptr<TdxTextRunBase> CreateRun(TdxSimpleParagraph* AParagraph) override;
  void UpdateLastInsertedRunInfo(TdxSimpleDocumentModel* ADocumentModel, TdxTextRunBase* ARun,
                                 int32_t ARunIndex) override;
};

class TdxTextRunSplitHistoryItem : public TdxTextRunBaseHistoryItem {
public:
  using TdxTextRunBaseHistoryItem::TdxTextRunBaseHistoryItem;

  // Characters that stay in the first run.
  int32_t SplitOffset() const { return FSplitOffset; }
  void SetSplitOffset(int32_t AValue) { FSplitOffset = AValue; }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  int32_t FSplitOffset = -1;
};

class TdxTextRunsJoinedHistoryItem : public TdxTextRunBaseHistoryItem {
public:
  using TdxTextRunBaseHistoryItem::TdxTextRunBaseHistoryItem;

  int32_t SplitOffset() const { return FSplitOffset; }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  int32_t FSplitOffset = -1;
};

class TdxSimpleTextRunsDeletedHistoryItem : public TdxTextRunBaseHistoryItem {
public:
  using TdxTextRunBaseHistoryItem::TdxTextRunBaseHistoryItem;
  ~TdxSimpleTextRunsDeletedHistoryItem() override;

  int32_t DeletedRunCount() const { return FDeletedRunCount; }
  void SetDeletedRunCount(int32_t AValue) { FDeletedRunCount = AValue; }
  // False once the runs were freed at deletion (a model built for export
  // keeps nothing to restore); undo then raises the internal error instead
  // of replaying freed runs.
  bool CanRestoreRuns() const { return FRunsRetained; }

protected:
  void UndoCore() override;
  void RedoCore() override;
  virtual void AfterRunsRestored() {}
  virtual void BeforeRunsDeleted() {}

private:
  int32_t FDeletedRunCount = -1;
  // The deleted runs, last first; owned while they are out of the model.
  std::vector<std::unique_ptr<TdxTextRunBase>> FDeletedRuns;
  int32_t FDeltaLength = 0;
  std::vector<int32_t> FNotificationIds;
  bool FRunsRetained = false;
};

// A paragraph is split: the new paragraph object takes the head up to and
// including the new mark, the existing object keeps the tail.
class TdxParagraphInsertedBaseHistoryItem : public TdxParagraphBaseHistoryItem {
public:
  using TdxParagraphBaseHistoryItem::TdxParagraphBaseHistoryItem;
  ~TdxParagraphInsertedBaseHistoryItem() override;

  int32_t LogPosition() const { return FLogPosition; }
  void SetLogPosition(int32_t AValue) { FLogPosition = AValue; }
  int32_t ParagraphMarkRunIndex() const { return FParagraphMarkRunIndex; }
  void SetParagraphMarkRunIndex(int32_t AValue) { FParagraphMarkRunIndex = AValue; }

  void Execute() override;

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  int32_t FLogPosition = -1;
  int32_t FParagraphMarkRunIndex = -1;
  int32_t FNotificationId = 0;
  std::unique_ptr<TdxSimpleParagraph> FNewParagraph;
};

class TdxParagraphsDeletedHistoryItem : public TdxParagraphBaseHistoryItem {
public:
  using TdxParagraphBaseHistoryItem::TdxParagraphBaseHistoryItem;
  ~TdxParagraphsDeletedHistoryItem() override;

  int32_t DeletedParagraphsCount() const { return FDeletedParagraphsCount; }
  void SetDeletedParagraphsCount(int32_t AValue) { FDeletedParagraphsCount = AValue; }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  int32_t FDeletedParagraphsCount = -1;
  // The deleted paragraphs, last first; owned while out of the tree.
  std::vector<std::unique_ptr<TdxSimpleParagraph>> FDeletedParagraphs;
  std::vector<int32_t> FNotificationIds;
};

// The end paragraph's runs join the start paragraph before it; the caller
// has already removed the start paragraph's mark run.
class TdxMergeParagraphsHistoryItem : public TdxParagraphBaseHistoryItem {
public:
  using TdxParagraphBaseHistoryItem::TdxParagraphBaseHistoryItem;
  ~TdxMergeParagraphsHistoryItem() override;

  TdxSimpleParagraph* StartParagraph() const { return FStartParagraph; }
  void SetStartParagraph(TdxSimpleParagraph* AValue) { FStartParagraph = AValue; }
  TdxSimpleParagraph* EndParagraph() const { return FEndParagraph; }
  void SetEndParagraph(TdxSimpleParagraph* AValue) { FEndParagraph = AValue; }
  bool UseFirstParagraphStyle() const { return FUseFirstParagraphStyle; }
  void SetUseFirstParagraphStyle(bool AValue) { FUseFirstParagraphStyle = AValue; }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  void ResetStartRunsFormatting();

  TdxSimpleParagraph* FStartParagraph = nullptr;
  TdxSimpleParagraph* FEndParagraph = nullptr;
  int32_t FIndex = 0;
  int32_t FEndParagraphIndex = -1;
  int32_t FParagraphStyleIndex = 0;
  bool FUseFirstParagraphStyle = false;
  int32_t FNotificationId = 0;
  // Holds the end paragraph while it is out of the tree.
  std::unique_ptr<TdxSimpleParagraph> FOwnedEndParagraph;
};

// Maps a field index to a hyperlink info; the piece table's collection
// owns the info from the first redo on. Undo unmaps the index again, so the
// redo can map it anew.
class TdxInsertHyperlinkInfoHistoryItem : public TdxRichEditHistoryItem {
public:
  using TdxRichEditHistoryItem::TdxRichEditHistoryItem;
  ~TdxInsertHyperlinkInfoHistoryItem() override;

  int32_t FieldIndex() const { return FFieldIndex; }
  void SetFieldIndex(int32_t AValue) { FFieldIndex = AValue; }
  TdxHyperlinkInfo* HyperlinkInfo() const { return FHyperlinkInfo; }
  void SetHyperlinkInfo(std::unique_ptr<TdxHyperlinkInfo> AValue);

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  int32_t FFieldIndex = -1;
  TdxHyperlinkInfo* FHyperlinkInfo = nullptr;
  // Held until the collection takes the info over.
  std::unique_ptr<TdxHyperlinkInfo> FOwnedHyperlinkInfo;
};

} // namespace zendrel
