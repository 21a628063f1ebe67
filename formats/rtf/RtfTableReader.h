// The reader of the tables of one piece table. RTF has no table element:
// table paragraphs arrive as ordinary paragraphs, marked as in a table and
// cut into cells and rows by keywords, while row definitions describe the
// rows and cells. The reader collects that structure beside the text as
// intermediate tables, rows and cells that know their paragraph ranges; when
// the piece table is complete, InsertTables makes the model tables.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxBorderBase;
class TdxDocumentModel;
class TdxPieceTable;
class TdxRtfImporter;
class TdxRtfParagraphFormattingInfo;
class TdxRtfTable;
class TdxRtfTableCell;
class TdxRtfTableReader;
class TdxRtfTableRow;

// The reader builds a table's grid from row and cell edges moved to the
// nearest multiple of this many twips (halves to the even multiple): edges
// closer than that make one grid line.
constexpr int32_t RtfTableGridStep = 120;
int32_t SnapToRtfTableGrid(int32_t AValue);

// An ordered list that refers to its items without owning them; First and
// Last answer null when it is empty.
template <class T>
class TdxRtfTableCustomItemCollection {
public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  T* operator[](int32_t AIndex) const { return FItems[static_cast<size_t>(AIndex)]; }
  T* First() const { return FItems.empty() ? nullptr : FItems.front(); }
  T* Last() const { return FItems.empty() ? nullptr : FItems.back(); }
  void Add(T* AItem) { FItems.push_back(AItem); }
  void Insert(int32_t AIndex, T* AItem) { FItems.insert(FItems.begin() + AIndex, AItem); }
  void RemoveAt(int32_t AIndex) { FItems.erase(FItems.begin() + AIndex); }
  void Remove(T* AItem) {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i] == AItem) {
        FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
  void RemoveLast() { FItems.pop_back(); }
  void Clear() { FItems.clear(); }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

private:
  std::vector<T*> FItems;
};

class TdxRtfTableCellProperties;

using TdxRtfTableCollection = TdxRtfTableCustomItemCollection<TdxRtfTable>;
using TdxRtfTableRowCollection = TdxRtfTableCustomItemCollection<TdxRtfTableRow>;
using TdxRtfTableCellCollection = TdxRtfTableCustomItemCollection<TdxRtfTableCell>;
using TdxRtfTableCellPropertiesCollection =
    TdxRtfTableCustomItemCollection<TdxRtfTableCellProperties>;

// RTF's four cell-spacing sides share one value.
class TdxRtfCellSpacing {
public:
  explicit TdxRtfCellSpacing(TdxWidthUnit* ACellSpacing) : FCellSpacing(ACellSpacing) {}
  TdxWidthUnit* Left() const { return FCellSpacing; }
  TdxWidthUnit* Top() const { return FCellSpacing; }
  TdxWidthUnit* Right() const { return FCellSpacing; }
  TdxWidthUnit* Bottom() const { return FCellSpacing; }

private:
  TdxWidthUnit* FCellSpacing;
};

// ---- Property records of a row definition ---------------------------------------

class TdxRtfTableProperties : public TdxTableProperties {
public:
  // Fixed layout.
  explicit TdxRtfTableProperties(TdxPieceTable* APieceTable);

  TdxRtfCellSpacing& RtfCellSpacing() { return FCellSpacing; }
  int32_t TableStyleIndex() const { return FTableStyleIndex; }
  void SetTableStyleIndex(int32_t AValue) { FTableStyleIndex = AValue; }
  int32_t HalfSpace() const { return FHalfSpace; }
  void SetHalfSpace(int32_t AValue) {
    FHalfSpace = AValue;
    FUseHalfSpace = true;
  }
  bool UseHalfSpace() const { return FUseHalfSpace; }
  // The model values and, when the source set it, the half space.
  void CopyFrom(const TdxRtfTableProperties& ASource);
  // Something beyond a fresh definition was set.
  bool IsChanged() const;

private:
  TdxRtfCellSpacing FCellSpacing;
  int32_t FTableStyleIndex = 0;
  int32_t FHalfSpace = 0;
  bool FUseHalfSpace = false;
};

class TdxRtfTableRowProperties : public TdxTableRowProperties {
public:
  explicit TdxRtfTableRowProperties(TdxPieceTable* APieceTable);
  ~TdxRtfTableRowProperties() override;

  int32_t Left() const { return FLeft; }
  void SetLeft(int32_t AValue) { FLeft = AValue; }
  // A copy of the document's default with the horizontal anchor Column.
  TdxTableFloatingPositionInfo& FloatingPosition() const { return *FFloatingPosition; }

private:
  int32_t FLeft = 0;
  std::unique_ptr<TdxTableFloatingPositionInfo> FFloatingPosition;
};

class TdxRtfTableCellProperties : public TdxTableCellProperties {
public:
  TdxRtfTableCellProperties(TdxPieceTable* APieceTable, IdxCellPropertiesOwner* AOwner);

  int32_t Right() const { return FRight; }
  void SetRight(int32_t AValue) { FRight = AValue; }
  TdxMergingState HorizontalMerging() const { return FHorizontalMerging; }
  void SetHorizontalMerging(TdxMergingState AValue) { FHorizontalMerging = AValue; }

private:
  int32_t FRight = 0;
  TdxMergingState FHorizontalMerging = TdxMergingState::None;
};

// ---- Intermediate tables ----------------------------------------------------------

class TdxRtfTable {
public:
  TdxRtfTable(TdxPieceTable* APieceTable, TdxRtfTableCell* AParentCell);
  virtual ~TdxRtfTable();

  TdxRtfTableProperties& Properties() const { return *FTableProperties; }
  TdxRtfTableRowCollection& Rows() { return FRows; }
  TdxRtfTableCell* ParentCell() const { return FParentCell; }
  void SetParentCell(TdxRtfTableCell* AValue) { FParentCell = AValue; }
  int32_t Right() const { return FRight; }
  void SetRight(int32_t AValue) {
    if (AValue >= 0)
      FRight = AValue;
  }
  int32_t Indent() const { return FIndent; }
  void SetIndent(int32_t AValue) { FIndent = AValue; }
  // 1 for a top-level table.
  int32_t NestingLevel() const { return CalculateNestingLevel(); }

protected:
  virtual int32_t CalculateNestingLevel() const;

private:
  std::unique_ptr<TdxRtfTableProperties> FTableProperties;
  TdxRtfTableRowCollection FRows;
  TdxRtfTableCell* FParentCell;
  int32_t FRight = 0;
  int32_t FIndent = 0;
};

class TdxRtfTableRow {
public:
  TdxRtfTableRow(TdxRtfTable* ATable, TdxRtfTableReader& AReader);

  TdxRtfTableCellCollection& Cells() { return FCells; }
  int32_t Offset() const { return FOffset; }
  int32_t Left() const { return FLeft; }
  void SetLeft(int32_t AValue) { FLeft = AValue; }
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t AValue) { FIndex = AValue; }
  TdxRtfTableRowProperties& Properties() const { return *FRowProperties; }
  // The table-level properties of the row's definition; the table takes
  // them from its first row only.
  TdxRtfTableProperties& TableProperties() const { return *FTableProperties; }
  TdxRtfTable* Table() const { return FTable; }
  // Left snapped to a multiple of 120 twips, halves to the even multiple.
  int32_t ActualLeft() const;

private:
  TdxRtfTableCellCollection FCells;
  int32_t FOffset = 0;
  int32_t FLeft = 0;
  int32_t FIndex = -1;
  TdxRtfTableRowProperties* FRowProperties;
  TdxRtfTableProperties* FTableProperties;
  TdxRtfTable* FTable;
};

class TdxRtfTableCell : public NonCountedObject, public IdxCellPropertiesOwner {
public:
  TdxRtfTableCell(TdxRtfTableRow* ARow, int32_t ARight, TdxRtfTableReader& AReader);

  int32_t Right() const { return FRight; }
  void SetRight(int32_t AValue) { FRight = AValue; }
  TdxRtfTableCellProperties& Properties() const { return *FCellProperties; }
  TdxRtfTableRow* Row() const { return FRow; }
  int32_t StartParagraphIndex() const { return FStartParagraphIndex; }
  void SetStartParagraphIndex(int32_t AValue) { FStartParagraphIndex = AValue; }
  int32_t EndParagraphIndex() const { return FEndParagraphIndex; }
  void SetEndParagraphIndex(int32_t AValue) { FEndParagraphIndex = AValue; }
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t AValue) { FIndex = AValue; }
  // Right snapped to a multiple of 120 twips, halves to the even multiple.
  int32_t ActualRight() const;
  bool IsEmpty() const { return FStartParagraphIndex < 0 || FEndParagraphIndex < 0; }

  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) override;

private:
  int32_t FRight;
  TdxRtfTableCellProperties* FCellProperties;
  TdxRtfTableRow* FRow;
  int32_t FStartParagraphIndex = -1;
  int32_t FEndParagraphIndex = -1;
  int32_t FIndex = -1;
};

// ---- Controllers ---------------------------------------------------------------------

class TdxRtfTableController;
class TdxRtfTableRowController;

class TdxRtfTableCellController {
public:
  explicit TdxRtfTableCellController(TdxRtfTableRowController& ARowController)
      : FRowController(ARowController) {}

  TdxRtfTableCell* CurrentCell() const { return FCurrentCell; }
  void StartNewCell();
  void FinishCell();
  void AssignLastCellAsCurrent();
  bool IsCurrentCellNotComplete() const;
  // The cell and every enclosing cell reach the paragraph.
  void SetParagraphIndex(int32_t AParagraphIndex);
  void Reset() { FCurrentCell = nullptr; }

private:
  TdxRtfTableRowController& FRowController;
  TdxRtfTableCell* FCurrentCell = nullptr;
};

class TdxRtfTableRowController {
public:
  explicit TdxRtfTableRowController(TdxRtfTableController& ATableController);

  TdxRtfTableController& TableController() const { return FTableController; }
  TdxRtfTableRow* CurrentRow() const { return FCurrentRow; }
  TdxRtfTableCellController& CellController() { return FCellController; }
  virtual ~TdxRtfTableRowController() = default;
  virtual void StartNewRow();
  void FinishRow();
  void AddCurrentRow();
  void AssignRowProperties();
  void AssignCellProperties();
  void AssignLastRowAsCurrent();
  bool IsCurrentRowNotComplete() const;
  bool IsCurrentRowValid() const;
  virtual void Reset();

private:
  TdxRtfTableController& FTableController;
  TdxRtfTableRow* FCurrentRow = nullptr;
  TdxRtfTableCellController FCellController;
};

class TdxRtfTableController {
public:
  explicit TdxRtfTableController(TdxRtfTableReader& AReader);
  virtual ~TdxRtfTableController();

  TdxRtfTableReader& Reader() const { return FReader; }
  TdxRtfTable* CurrentTable() const { return FCurrentTable; }
  void SetCurrentTable(TdxRtfTable* AValue) { FCurrentTable = AValue; }
  TdxRtfTableRowController& RowController() const { return *FRowController; }

  virtual void StartNewTable();
  // Makes the table of ANestingLevel current: pushes nested tables, pops
  // back to an enclosing one, or starts a new table at the same level.
  void ChangeTable(int32_t ANestingLevel);
  void FinishTable();
  void PushNestedTables(int32_t ACount);
  void PopParentTable(int32_t ADepth);
  virtual void Reset();

protected:
  virtual std::unique_ptr<TdxRtfTableRowController> CreateRowController();

private:
  TdxRtfTableReader& FReader;
  TdxRtfTable* FCurrentTable = nullptr;
  std::unique_ptr<TdxRtfTableRowController> FRowController;
};

// The context of an enclosing table while a nested one is read.
class TdxRtfTableState {
public:
  TdxRtfTableState(TdxRtfTable* ATable, TdxRtfTableReader& AReader);

  TdxRtfTable* Table() const { return FTable; }
  TdxRtfTableProperties* TableProperties() const { return FTableProperties; }
  TdxRtfTableRowProperties* RowProperties() const { return FRowProperties; }
  TdxRtfTableCellPropertiesCollection* CellPropertiesCollection() const {
    return FCellPropertiesCollection;
  }

private:
  TdxRtfTable* FTable;
  TdxRtfTableProperties* FTableProperties;
  TdxRtfTableRowProperties* FRowProperties;
  TdxRtfTableCellPropertiesCollection* FCellPropertiesCollection;
};

// ---- States -----------------------------------------------------------------------

class TdxRtfTableReaderStateBase {
public:
  explicit TdxRtfTableReaderStateBase(TdxRtfTableReader& AReader) : FReader(AReader) {}
  virtual ~TdxRtfTableReaderStateBase() = default;

  TdxRtfTableReader& Reader() const { return FReader; }
  TdxRtfImporter& Importer() const;
  TdxRtfTableController& TableController() const;

  virtual void OnStartNestedTableProperties() = 0;
  virtual void OnEndParagraph(const TdxRtfParagraphFormattingInfo& AInfo) = 0;
  virtual void OnEndRow() = 0;
  virtual void OnEndCell() = 0;
  virtual void OnEndNestedRow() = 0;
  virtual void OnEndNestedCell() = 0;
  virtual void OnTableRowDefaults() = 0;

private:
  TdxRtfTableReader& FReader;
};

class TdxNoTableRtfTableReaderState : public TdxRtfTableReaderStateBase {
public:
  using TdxRtfTableReaderStateBase::TdxRtfTableReaderStateBase;

  void OnStartNestedTableProperties() override;
  void OnEndParagraph(const TdxRtfParagraphFormattingInfo& AInfo) override;
  void OnEndRow() override;
  void OnEndCell() override;
  void OnEndNestedRow() override;
  void OnEndNestedCell() override;
  void OnTableRowDefaults() override {}

private:
  // Switches the reader to the table state, which frees this one: the
  // caller forwards the event to the answer and touches nothing of this.
  TdxRtfTableReaderStateBase& ChangeToTableState();
};

class TdxTableRtfTableManagerState : public TdxRtfTableReaderStateBase {
public:
  // Starts a new top-level table.
  explicit TdxTableRtfTableManagerState(TdxRtfTableReader& AReader);

  void OnStartNestedTableProperties() override {}
  void OnEndParagraph(const TdxRtfParagraphFormattingInfo& AInfo) override;
  void OnEndRow() override;
  void OnEndCell() override;
  void OnEndNestedRow() override;
  void OnEndNestedCell() override;
  void OnTableRowDefaults() override;

protected:
  virtual void RemoveEmptyRows();
  virtual void ProcessTableParagraph(int32_t ANestingLevel);
  virtual void EndRowCore();
  virtual void EndCellCore(int32_t ANestingLevel);
};

// ---- Reader ---------------------------------------------------------------------------

class TdxRtfTableReader : public NonCountedObject, public IdxCellPropertiesOwner {
public:
  // Collects the tables of APieceTable.
  TdxRtfTableReader(TdxRtfImporter& AImporter, TdxPieceTable* APieceTable);
  ~TdxRtfTableReader() override;

  TdxRtfImporter& Importer() const { return FImporter; }
  TdxPieceTable* PieceTable() const { return FPieceTable; }
  TdxDocumentModel* DocumentModel() const;
  TdxRtfTableController& TableController() const { return *FTableController; }
  TdxRtfTableCollection& Tables() { return FTables; }
  bool IsNestedTablePropertiesReading() const { return FIsNestedTablePropertiesReading; }
  // The tables nested directly in each cell.
  std::unordered_map<TdxRtfTableCell*, std::unique_ptr<TdxRtfTableCollection>>& ParentCellMap() {
    return FParentCellMap;
  }

  // The row definition being read; each part is made on first use.
  TdxRtfTableProperties& TableProperties();
  TdxRtfTableRowProperties& RowProperties();
  TdxRtfTableCellProperties& CellProperties();
  TdxRtfTableCellPropertiesCollection& CellPropertiesCollection() const {
    return *FCellPropertiesCollection;
  }
  // The border the border keywords change next; null when none is chosen.
  TdxBorderBase* ProcessedBorder() const { return FProcessedBorder; }
  void SetProcessedBorder(TdxBorderBase* AValue) { FProcessedBorder = AValue; }

  // The events of the keywords and paragraph ends.
  void OnEndParagraph();
  void OnEndCell();
  void OnEndNestedCell();
  void OnEndRow();
  void OnEndNestedRow();
  void OnStartNestedTableProperties();
  void OnTableRowDefaults();
  virtual void OnCellxProperty(int32_t AValue);

  TdxRtfTableReaderStateBase& State() const { return *FState; }
  // Frees the current state.
  virtual void ChangeState(std::unique_ptr<TdxRtfTableReaderStateBase> ANewState);
  virtual void ResetState();
  void ResetProperties();
  void RestoreProperties(const TdxRtfTableState& AState);
  std::vector<std::unique_ptr<TdxRtfTableState>>& TableStack() { return FTableStack; }
  // Makes the model tables of what was collected, once the piece table is
  // complete; a table that cannot be made sound is left out (its text
  // stays) and the load warns.
  virtual void InsertTables();

  // The registry that owns every intermediate object until the reader goes.
  template <class T>
  T* AddTableObject(std::unique_ptr<T> AObject) {
    T* result = AObject.get();
    FTableObjectsCollection.push_back(std::unique_ptr<void, void (*)(void*)>(
        AObject.release(), [](void* AItem) { delete static_cast<T*>(AItem); }));
    return result;
  }

  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) override;

protected:
  virtual std::unique_ptr<TdxRtfTableController> CreateTableController();
  virtual TdxRtfTableCellProperties& CreateCellProperties();

private:
  std::unique_ptr<TdxRtfTableReaderStateBase> FState;
  TdxRtfImporter& FImporter;
  TdxPieceTable* FPieceTable;
  std::vector<std::unique_ptr<TdxRtfTableState>> FTableStack;
  std::unique_ptr<TdxRtfTableController> FTableController;
  TdxRtfTableCollection FTables;
  TdxRtfTableProperties* FTableProperties = nullptr;
  TdxRtfTableRowProperties* FRowProperties = nullptr;
  TdxRtfTableCellPropertiesCollection* FCellPropertiesCollection = nullptr;
  TdxRtfTableCellProperties* FCellProperties = nullptr;
  // Freed last first, so that an object never outlives what it refers to.
  std::vector<std::unique_ptr<void, void (*)(void*)>> FTableObjectsCollection;
  bool FIsNestedTablePropertiesReading = false;
  std::unordered_map<TdxRtfTableCell*, std::unique_ptr<TdxRtfTableCollection>> FParentCellMap;
  TdxBorderBase* FProcessedBorder = nullptr;
};

} // namespace zendrel
