// The selection of a document model: a list of selection items, each an
// interval of the active piece table. The last item is the active one: caret
// movement and typing change it, and the selection's Start, End, Length and
// Interval are its. More items exist during a multi-selection (one gesture
// per generation number) and while table cells are selected (one item per
// row). The selection follows the structural edits of its piece table,
// merges the items the active one swallows and raises one Changed event for
// the views.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/BatchUpdateHelper.h"
#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/SimpleSelection.h"
#include "engine/model/StructureReportRelay.h"
#include "platform/core/Construct.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxDocumentModel;

class TdxCustomDocumentModel;
class TdxParagraphBase;
class TdxRunBase;
class TdxSelectedCellsCollection;
class TdxSelectedCellsIntervalInRow;
class TdxSelectedTableStructureBase;
class TdxTableCell;
class TdxTableRow;

// ---- Ranges -------------------------------------------------------------

// A plain (from, length) pair; operations over the selection walk lists of
// them.
class TdxSelectionRange {
public:
  TdxSelectionRange(int32_t AFrom, int32_t ALength) : FFrom(AFrom), FLength(ALength) {}

  int32_t From() const { return FFrom; }
  void SetFrom(int32_t AValue) { FFrom = AValue; }
  int32_t Length() const { return FLength; }
  void SetLength(int32_t AValue) { FLength = AValue; }
  int32_t Start() const { return FFrom; }
  int32_t End() const { return WrapAdd(FFrom, FLength); }
  // Negative, 0 or positive (From - AOther.From, without overflow).
  int32_t CompareTo(const TdxSelectionRange& AOther) const;

private:
  int32_t FFrom;
  int32_t FLength;
};

// Owns its ranges.
class TdxSelectionRangeCollection {
public:
  TdxSelectionRangeCollection() = default;
  // One range.
  TdxSelectionRangeCollection(int32_t AFrom, int32_t ALength);

  int32_t Count() const { return FItems.Count(); }
  TdxSelectionRange* operator[](int32_t AIndex) const { return FItems[AIndex]; }
  TdxSelectionRange* Add(std::unique_ptr<TdxSelectionRange> AItem) {
    return FItems.Add(std::move(AItem));
  }
  // Null when the list is empty.
  TdxSelectionRange* First() const { return FItems.Empty() ? nullptr : FItems.First(); }
  TdxSelectionRange* Last() const { return FItems.Empty() ? nullptr : FItems.Last(); }
  // By From; ranges with the same From keep their order.
  void SortByFrom();

private:
  ObjectList<TdxSelectionRange> FItems;
};

// ---- Items --------------------------------------------------------------

// One interval of the selection. Changing a boundary outside the item's own
// batch raises Changed at once; inside it, once at the end of the batch.
class TdxSelectionItem : public TdxChangeableDocumentInterval, public IdxBatchUpdateHandler {
public:
  // Both boundaries at 0.
  explicit TdxSelectionItem(TdxCustomPieceTable* APieceTable);
  ~TdxSelectionItem() override;

  void BeginUpdate() { FBatchUpdateHelper->BeginUpdate(); }
  void EndUpdate() { FBatchUpdateHelper->EndUpdate(); }
  void CancelUpdate() { FBatchUpdateHelper->CancelUpdate(); }
  bool IsUpdateLocked() const { return FBatchUpdateHelper->IsUpdateLocked(); }
  TdxBatchUpdateHelper* BatchUpdateHelper() const { return FBatchUpdateHelper.get(); }

  // A boundary before 0 or after the final mark raises the invalid-argument
  // error "logPosition".
  void CheckBound(int32_t AValue) const;
  // Both offsets return to 0 whenever a boundary is set; a bad boundary
  // changes nothing (see CheckBound).
  void SetEnd(int32_t AValue) override;
  void SetStart(int32_t AValue) override;

  // Two integers kept for the editor and the views.
  int32_t LeftOffset() const { return FLeftOffset; }
  void SetLeftOffset(int32_t AValue) { FLeftOffset = AValue; }
  int32_t RightOffset() const { return FRightOffset; }
  void SetRightOffset(int32_t AValue) { FRightOffset = AValue; }
  bool IsCovered() const { return FIsCovered; }
  void SetIsCovered(bool AValue) { FIsCovered = AValue; }
  // The item holds one row of a table-cell selection.
  bool IsSelectionInTable() const { return FIsSelectionInTable; }
  void SetIsSelectionInTable(bool AValue) { FIsSelectionInTable = AValue; }
  // The multi-selection gesture that created the item.
  int32_t Generation() const { return FGeneration; }
  void SetGeneration(int32_t AValue) { FGeneration = AValue; }
  bool IsChanged() const { return FChanged; }
  void SetIsChanged(bool AValue) { FChanged = AValue; }
  // When set, the end is looked up in the layout box before it; any move of
  // a boundary clears it.
  bool UsePreviousBoxBounds() const { return FUsePreviousBoxBounds; }
  void SetUsePreviousBoxBounds(bool AValue);
  int32_t VirtualEnd() const;
  // Raised with the item as sender and empty arguments.
  TdxEvent& Changed() { return FChangedEvent; }

  // The paragraph of the normalized start (cached in the position).
  int32_t GetStartParagraphIndex() const;
  // The paragraph of the last selected character: a selection that ends at a
  // paragraph start does not reach into that paragraph.
  int32_t GetEndParagraphIndex() const;
  // The smaller (larger) boundary. A collapsed item gives its start; with
  // AAllowSelectionExpanding a caret inside a word gives the word's start
  // (the start of what follows the word, its trailing spaces included).
  TdxDocumentModelPosition CalculateStartPosition(bool AAllowSelectionExpanding) const;
  TdxDocumentModelPosition CalculateEndPosition(bool AAllowSelectionExpanding) const;

  // Cached paragraph and run of a boundary recomputed from its log position.
  void UpdateStartPosition() override;
  void UpdateEndPosition() override;
  // While the item's batch is open only remembers the change.
  void OnChangedCore() override;
  virtual void RaiseChanged();

  // IdxBatchUpdateHandler.
  void OnFirstBeginUpdate() override { FChanged = false; }
  void OnBeginUpdate() override {}
  void OnEndUpdate() override {}
  void OnLastEndUpdate() override;
  void OnCancelUpdate() override {}
  void OnLastCancelUpdate() override;

protected:
  void OnChanged(bool AStartChanged, bool AEndChanged) override;

private:
  void ResetOffsets();
  // The caret's word boundary in the given direction, or the caret itself
  // outside a word and at a word's start.
  TdxDocumentModelPosition ExpandToWord(bool AForward) const;

  std::unique_ptr<TdxBatchUpdateHelper> FBatchUpdateHelper;
  int32_t FRightOffset = 0;
  bool FIsCovered = false;
  bool FIsSelectionInTable = false;
  int32_t FLeftOffset = 0;
  int32_t FGeneration = 0;
  bool FChanged = false;
  bool FUsePreviousBoxBounds = false;
  TdxEvent FChangedEvent;
};

// The item of a selection that never selects anything: its boundaries stay at
// 0, edits do not reach it and it never raises Changed.
class TdxEmptySelectionItem : public TdxSelectionItem {
public:
  using TdxSelectionItem::TdxSelectionItem;

  int32_t Start() const override { return 0; }
  int32_t End() const override { return 0; }
  void SetEnd(int32_t) override {}
  void SetStart(int32_t) override {}
  void UpdateStartPosition() override {}
  void UpdateEndPosition() override {}
  void RaiseChanged() override {}

#define ZENDREL_STRUCTURE_REPORT ZENDREL_DROPPED_REPORT
#include "engine/model/StructureReports.def"
};

// A list of items that does not own them.
class TdxSelectionItemList {
public:
  TdxSelectionItemList() = default;
  TdxSelectionItemList(const TdxSelectionItemList&) = delete;
  TdxSelectionItemList& operator=(const TdxSelectionItemList&) = delete;
  virtual ~TdxSelectionItemList() = default;

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // An index out of range raises the list index error.
  TdxSelectionItem* GetItem(int32_t AIndex) const;
  TdxSelectionItem* operator[](int32_t AIndex) const { return GetItem(AIndex); }
  TdxSelectionItem* First() const { return GetItem(0); }
  TdxSelectionItem* Last() const { return GetItem(Count() - 1); }
  int32_t IndexOf(const TdxSelectionItem* AItem) const;
  void Add(TdxSelectionItem* AItem) { FItems.push_back(AItem); }

protected:
  std::vector<TdxSelectionItem*> FItems;
};

// The owning list of a selection.
class TdxSelectionItems : public TdxSelectionItemList {
public:
  TdxSelectionItems() = default;
  ~TdxSelectionItems() override;

  TdxSelectionItem* Add(std::unique_ptr<TdxSelectionItem> AItem);
  // Frees the item.
  void Delete(int32_t AIndex);
  // A new list of ACount items from AIndex that does not own them.
  std::unique_ptr<TdxSelectionItemList> GetRange(int32_t AIndex, int32_t ACount) const;

private:
  using TdxSelectionItemList::Add;
};

// ---- Selection ------------------------------------------------------------

// Created with Construct<TdxSelection>(piece table).
class TdxSelection : public TdxSimpleSelection, public TdxStructureReportRelay {
public:
  TdxSelection(ConstructKey AKey, TdxCustomPieceTable* APieceTable);
  ~TdxSelection() override;

  // One item from CreateSelectionItem and an empty cell collection.
  virtual void AfterConstruction();

  TdxSelectionItems* Items() const { return FItems.get(); }
  TdxSelectionItem* ActiveSelection() const { return FItems->Last(); }
  TdxSelectionItem* First() const { return FItems->First(); }
  bool IsMultiSelection() const { return FItems->Count() > 1; }
  TdxRunInfo* Interval() const { return ActiveSelection()->Interval(); }
  int32_t SelectionGeneration() const { return FSelectionGeneration; }
  void SetSelectionGeneration(int32_t AValue) { FSelectionGeneration = AValue; }
  // A selection belongs to a full model.
  TdxDocumentModel* DocumentModel() const;

  // The table-cell block; the selection holds one reference to it.
  TdxSelectedTableStructureBase* SelectedCells() const { return FTableSelectionStructure; }
  void SetSelectedCells(TdxSelectedTableStructureBase* AValue);
  // A table selection begins at the position: its cell, or none outside
  // tables.
  void SetStartCell(int32_t ALogPosition);

  bool IsSelectionChanged() const override;
  void SetIsSelectionChanged(bool AValue) override;
  // The active item's batch, then the selection's.
  void BeginUpdate() override;
  void EndUpdate() override;
  void CancelUpdate();

  int32_t NormalizedStart() const override { return ActiveSelection()->NormalizedStart(); }
  int32_t NormalizedEnd() const override { return ActiveSelection()->NormalizedEnd(); }
  int32_t End() const override { return ActiveSelection()->End(); }
  int32_t Length() const override { return ActiveSelection()->Length(); }
  int32_t Start() const override { return ActiveSelection()->Start(); }
  // Moves the active item's end and drops the older items that hold it.
  void SetEnd(int32_t AValue) override;
  // Moves the active item's start and drops the older items it covers.
  void SetStart(int32_t AValue) override;
  void ClearMultiSelection(int32_t AClearFrom) override;
  int32_t VirtualEnd() const { return ActiveSelection()->VirtualEnd(); }
  int32_t NormalizedVirtualEnd() const;
  bool UsePreviousBoxBounds() const { return ActiveSelection()->UsePreviousBoxBounds(); }
  void SetUsePreviousBoxBounds(bool AValue);

  // Both bounds are checked before either is set.
  void SetInterval(int32_t AStart, int32_t AEnd);
  void TryMergeByActiveSelection();
  void RemoveItemsCoveredByActiveSelection();
  void RemoveItemsContainingPosition(int32_t APos);

  // The item becomes the active one.
  void AddSelection(std::unique_ptr<TdxSelectionItem> ANewSelection);
  // A new gesture: a new active item with the next generation number.
  void BeginMultiSelection(TdxCustomPieceTable* AActivePieceTable);
  void BeginMultiSelection(std::unique_ptr<TdxSelectionItem> ANewSelection);
  // Drops the empty items while more than one remains.
  void ClearOutdatedItems();
  // The only item is never removed: it collapses to its normalized start.
  void Delete(int32_t AIndex);
  // Takes the range out of every item, splitting an item that holds it.
  void Unselect(const TdxSelectionItem* ARange);

  bool IsFloatingObjectSelected() const;
  bool IsInlinePictureSelected() const;
  // Exactly the picture result of a field is selected.
  bool IsSelectFieldPictureResult() const;
  // One (normalized start, length) range per item, sorted by start.
  std::unique_ptr<TdxSelectionRangeCollection> GetSortedSelectionCollection() const;
  // The paragraphs of every item in item order; a paragraph two items touch
  // appears twice.
  std::vector<TdxParagraphBase*> GetSelectedParagraphs() const;

  // Structure reports are passed on to every item.
  // Ignored inside a multiple run split: the items catch up at its end.
  void OnRunSplit(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                  int32_t ASplitOffset) override;
  void OnBeginMultipleRunSplit(TdxCustomPieceTable* APieceTable) override;
  // At the outermost end every item recomputes its cached coordinates.
  void OnEndMultipleRunSplit(TdxCustomPieceTable* APieceTable) override;

  // ---- Table cell selection (TableCellSelection.cpp) ----
  // The block from the start to the end cell becomes the selected cells and
  // the selection: one item per row, the last RowsCount items. Cells of two
  // tables raise the internal error.
  void ManuallySetTableSelectionStructureAndChangeSelection(TdxTableCell* AStartCell,
                                                            TdxTableCell* AEndCell,
                                                            bool AIsColumnSelected = false);
  // Drops the current gesture's earlier cell items, writes the first row
  // into the active item and adds one item per further row; earlier
  // gestures that meet the block go.
  void ChangeSelection(const TdxSelectedCellsCollection* ACollection);
  bool IsForwardCellSelection(const TdxSelectedCellsCollection* ACollection) const;
  // The item spans the interval's cells, from its start cell to its end
  // cell, marked as in table with the current generation.
  void SetItemToCellsInRow(TdxSelectionItem* AItem, const TdxSelectedCellsIntervalInRow* AInterval,
                           bool AForward);
  // The last ALastInsertedItemsCount items are new; every older gesture one
  // of whose items meets a new item is removed whole.
  void RemoveIntersectedSelectionItems(int32_t ALastInsertedItemsCount);
  // Removes the older cell items of the current generation.
  void ClearSelectionInTable();
  bool IsWholeSelectionInOneTable() const;
  // The selected rows top to bottom; none unless the whole selection is in
  // one table.
  std::vector<TdxTableRow*> GetSelectedTableRows() const;
  // Every item lies within the selected cells (True without a cell block).
  bool IsSelectionWithinSelectedCells() const;
  // ASecondCell's table lies, at any depth, inside AFirstCell.
  static bool FirstCellIsParentCellForSecondCellsTable(const TdxTableCell* AFirstCell,
                                                       const TdxTableCell* ASecondCell);
  bool FirstAndSecondCellHaveCommonTableButSecondCellNotParentForFirstCell(
      TdxTableCell* AFirstCell, TdxTableCell* ASecondCell) const;
  // A selection started in a cell now starts at the position: leaving the
  // table (or the start cell's enclosing cell) starts it at a row boundary.
  void UpdateTableSelectionStart(int32_t ALogPosition);
  // The selection's end moves to the position: text inside the start cell,
  // a block of cells, or whole rows when the end leaves the table.
  void UpdateTableSelectionEnd(int32_t ALogPosition, bool AConsiderCellStart = false);

private:
  // The log position of the cell's first paragraph, and the end log
  // position of its last paragraph.
  static int32_t CellStart(const TdxTableCell* ACell);
  static int32_t CellEnd(const TdxTableCell* ACell);
  // The cell of the paragraph at the position; nil outside tables.
  TdxTableCell* CellAtLogPosition(int32_t ALogPosition) const;
  TdxTableCell* CellOfParagraph(int32_t AParagraphIndex) const;
  // The cell of the deeper table is replaced by its enclosing cell at the
  // other's level.
  void NormalizeNestingLevels(TdxTableCell*& AFirstCell, TdxTableCell*& ASecondCell) const;
  int32_t CalculateTableSelectionStart(int32_t ALogPosition) const;
  static bool IsCellInsideRange(const TdxTableCell* ACell, int32_t AStart, int32_t AEnd);
  static bool IsRangeCrossingCellEnd(const TdxTableCell* ACell, int32_t AStart, int32_t AEnd);
  TdxTableCell* GetCellByLogPosition(int32_t AStart, int32_t ALogPosition) const;
  TdxTableCell* GetNeighbourCell(const TdxTableCell* ACell, bool ABackwardTarget) const;
  TdxTableCell* CorrectEndCell(int32_t AStart, int32_t AEnd, TdxTableCell* ACell,
                               const TdxTableCell* ALastCell, bool AConsiderCellStart) const;
  TdxTableCell* GetLastSelectedCell() const;
  TdxTableCell* CalculateEndCell(int32_t AStart, int32_t ALogPosition,
                                 bool AConsiderCellStart) const;
  int32_t GetEndNestingLevel(const TdxTableCell* ACell) const;
  int32_t CalculateRowBoundary(int32_t ALogPosition, const TdxTableCell* ACell,
                               int32_t ANestingLevel) const;
  int32_t CalculateRowStartPosition(const TdxTableRow* ARow) const;
  void ResetTableSelectionToStartCell();
  // ---- end of table cell selection ----

protected:
  virtual std::unique_ptr<TdxSelectionItem> CreateSelectionItem(TdxCustomPieceTable* APieceTable);
  void OnLastEndUpdateCore() override;
  void OnLastCancelUpdateCore() override;

private:
  bool AcceptsReportsOf(const TdxCustomPieceTable* APieceTable) const override {
    return APieceTable == PieceTable();
  }
  // Every item there was when the report came in.
  void PassOn(const TdxStructureChangedListenerCall& AAction) override;
  // Unsubscribes and frees the item.
  void RemoveItem(int32_t AIndex);
  void OnSelectionItemChanged(void* ASender, TdxEventArgs& AArgs);
  // The run of the active item's normalized start, when the selection is one
  // character long.
  TdxRunBase* SingleSelectedRun() const;
  // Closes the batch of the item the matching BeginUpdate opened.
  using TItemBatchCall = void (TdxSelectionItem::*)();
  void CloseItemBatch(TItemBatchCall AClose);

  std::unique_ptr<TdxSelectionItems> FItems;
  TdxSelectedTableStructureBase* FTableSelectionStructure = nullptr;
  int32_t FSelectionGeneration = 0;
  int32_t FMultipleRunSplitCount = 0;
  // The items whose batch BeginUpdate opened, innermost last; an item that
  // leaves the list leaves this stack too (as null).
  std::vector<TdxSelectionItem*> FUpdatedItems;
};

// A selection whose items never select anything.
class TdxEmptySelection : public TdxSelection {
public:
  using TdxSelection::TdxSelection;

protected:
  std::unique_ptr<TdxSelectionItem> CreateSelectionItem(TdxCustomPieceTable* APieceTable) override;
};

} // namespace zendrel
