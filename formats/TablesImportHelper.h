// How readers whose source gives tables row by row and cell by cell, with
// row and column spans, build model tables: a stack of tables under
// construction, the pending row span of every grid column, the covered
// cells that vertically merged cells need in later rows, and the repairs of
// a finished table. Spans from a file are capped, so a hostile file cannot
// make the helper allocate or loop without bound.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/DocumentModelExporter.h"

namespace zendrel {

class TdxPieceTable;
class TdxTable;
class TdxTableCell;
class TdxTableRow;

// The pending row span of each grid column: how many rows, the current one
// included, the cell that starts there still covers; 0 for a column covered
// by a cell further left in the same row.
using TdxCellsRowSpanCollection = std::vector<int32_t>;

class TdxImportedTableInfo : public TdxTableInfo {
public:
  explicit TdxImportedTableInfo(TdxTable* ATable) : TdxTableInfo(ATable) {}

  TdxCellsRowSpanCollection& CellsRowSpanCollection() { return FCellsRowSpanCollection; }
  int32_t ColumnIndex() const { return FColumnIndex; }
  void SetColumnIndex(int32_t AValue) { FColumnIndex = AValue; }

  virtual void AddCellToSpanCollection(int32_t ARowSpan, int32_t AColumnSpan);
  virtual void ExpandSpanCollection(int32_t ARowSpan, int32_t AColumnSpan);
  virtual void AddCellToSpanCollectionCore(int32_t AColumnIndex, int32_t ARowSpan,
                                           int32_t AColumnSpan);
  void MoveNextRow() { FColumnIndex = 0; }

private:
  TdxCellsRowSpanCollection FCellsRowSpanCollection;
  int32_t FColumnIndex = 0;
};

class TdxTablesImportHelper {
public:
  explicit TdxTablesImportHelper(TdxPieceTable* APieceTable);
  virtual ~TdxTablesImportHelper();

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  TdxTable* Table() const;
  TdxImportedTableInfo* TableInfo() const;
  int32_t TableStackCount() const { return static_cast<int32_t>(FTableStack.size()); }
  bool IsInTable() const { return !FTableStack.empty(); }
  bool TablesAllowed() const;
  virtual TdxImportedTableInfo* GetTopLevelTableInfo() const;

  // A new table inside AParentCell (null for a top-level one), pushed and
  // added to the piece table's tables.
  TdxTable* CreateTable(TdxTableCell* AParentCell);
  void PushTable(TdxTable* ATable);
  void PopTable();
  // A new last row, with the covered cells of the merges coming down.
  TdxTableRow* CreateNewRow();
  TdxTableRow* CreateNewRowOrGetLastEmpty();
  // Takes away a last row still without cells. Kept with the row helpers
  // for readers that begin a row before they know it has cells.
  void RemoveEmptyRow();
  void AddCellToSpanCollection(int32_t ARowSpan, int32_t AColumnSpan);
  void ExpandSpanCollection(int32_t ARowSpan, int32_t AColumnSpan);
  // The cell at that grid column of ARow or of the nearest row above whose
  // cell there is absent or restarts a merge.
  TdxTableCell* FindPatternCellWithMergeRestartInPreviousRows(TdxTableRow* ARow,
                                                              int32_t AColumnIndex);
  virtual void UpdateFirstRowSpanCollection(int32_t ARowSpan, int32_t AColumnSpan);
  virtual int32_t FindStartParagraphIndexForCell(int32_t AInputPositionParagraphIndex);
  virtual void InitializeTableCell(TdxTableCell* ACell, int32_t AStartParagraphIndex,
                                   int32_t AEndParagraphIndex);
  // Completes the current table (or drops it when its first row has no
  // cells) and pops it.
  virtual void FinalizeTableCreation();

protected:
  virtual std::unique_ptr<TdxImportedTableInfo> CreateTableInfo(TdxTable* ATable) = 0;
  // Appends a cell to the row.
  virtual TdxTableCell* CreateCell(TdxTableRow* ARow) = 0;
  // Returns the next column index.
  virtual int32_t CreateCoveredCell(int32_t AColumnIndex);
  virtual void FinalizeLastCell(TdxTable* ATable, int32_t AEndParagraphIndex);
  virtual void RemoveEmptyRows(TdxTable* ATable);
  // A row that ends short of the widest row is made to end on the nearest
  // column position another row ends on (its last cell widened), and a
  // grid-after fills the rest; then the table is normalised.
  virtual void FixBrokenCells(TdxTable* ATable);
  virtual void MoveNextRow();
  virtual void PostProcessTableCells();

private:
  void InsertCoveredByVerticalMergingCellsInRow();
  int32_t CreateCoveredInVerticalMergeCells(int32_t ANextColumnIndex);
  int32_t ProcessUnCoveredCell(int32_t ARowSpan, int32_t AColumnSpan, int32_t AColumnIndex);
  int32_t ProcessLastCellInRow(int32_t ARowSpan, int32_t AColumnSpan, int32_t AIndex);

  TdxPieceTable* FPieceTable;
  std::vector<std::unique_ptr<TdxImportedTableInfo>> FTableStack;
};

// A row whose cells all continue vertical merges is deleted with its
// content when a piece table's tables are fixed (FixTables): the cells of
// such rows that hold text stop continuing and keep it, in a row of their
// own. Whether any did: the reader then warns (CellMergeLeftOutWarning).
bool EndMergesOverText(TdxPieceTable& APieceTable);

// A paragraph a reader adds where the format requires one that the file
// lacks (after a table that ends a story or a cell): a hidden mark of the
// smallest size without spacing, so that it adds next to no height.
void HideAddedParagraph(TdxPieceTable& APieceTable, int32_t AParagraphIndex);

// A header, footer, note or text box whose text ends in a table still ends
// in a paragraph of the model's, which the file never had: it is hidden as
// above. Called while the story's last
// paragraph is still the model's own (before a reader drops an empty one
// after the file's last paragraph); the main text keeps its last paragraph
// as it is.
void HideStoryEndAfterTable(TdxPieceTable& APieceTable);

} // namespace zendrel
