// The commands that create empty tables, rows and cells and add rows,
// columns and cells to a table. They change the structure only through the
// piece table's table operations, each of which records its own undo item.
#pragma once

#include <cstdint>

#include "engine/tables/TableCommands.h"

namespace zendrel {

class TdxTableCell;
class TdxTableRow;

// Creates a table through a history item and hands it out afterwards through InsertedTable.
class TdxPieceTableCreateEmptyTableCommand : public TdxPieceTableTableBaseCommand {
public:
  TdxPieceTableCreateEmptyTableCommand(TdxPieceTable* APieceTable, TdxTableCell* ASourceCell)
      : TdxPieceTableTableBaseCommand(APieceTable), FSourceCell(ASourceCell) {}
  // Null until ExecuteCore has run.
  TdxTable* InsertedTable() const { return FInsertedTable; }

protected:
  void ExecuteCore() override;

private:
  TdxTable* FInsertedTable = nullptr;
  // Passed on to the history item that creates the table; the command itself does not read it.
  TdxTableCell* FSourceCell;
};

// Adds a row without building cells or paragraphs for it, unlike the row insertion commands
// further down.
class TdxPieceTableCreateRowEmptyCommand : public TdxPieceTableTableBaseCommand {
public:
  TdxPieceTableCreateRowEmptyCommand(TdxPieceTable* APieceTable, TdxTable* ATable, int32_t AIndex)
      : TdxPieceTableTableBaseCommand(APieceTable), FTable(ATable), FIndex(AIndex) {}
  // Null until the command has run, then the row found at FIndex.
  TdxTableRow* InsertedTableRow() const { return FInsertedTableRow; }

protected:
  void ExecuteCore() override;

private:
  TdxTableRow* FInsertedTableRow = nullptr;
  TdxTable* FTable;
  // The index the new row has after the insertion, used both to place it and to fetch it.
  int32_t FIndex;
};

// Adds one cell over paragraphs the caller names. It inserts no text itself, so those paragraphs
// have to be there already.
class TdxPieceTableCreateCellEmptyCommand : public TdxPieceTableTableBaseCommand {
public:
  TdxPieceTableCreateCellEmptyCommand(TdxPieceTable* APieceTable, TdxTableRow* ARow,
                                      int32_t AInsertedIndex, int32_t AStartParagraphIndex,
                                      int32_t AEndParagraphIndex)
      : TdxPieceTableTableBaseCommand(APieceTable), FInsertedIndex(AInsertedIndex),
        FStartParagraphIndex(AStartParagraphIndex), FRow(ARow),
        FEndParagraphIndex(AEndParagraphIndex) {}
  // The cell reported by the history item; null before execution.
  TdxTableCell* InsertedTableCell() const { return FInsertedTableCell; }

protected:
  void ExecuteCore() override;

private:
  int32_t FInsertedIndex;
  int32_t FStartParagraphIndex;
  TdxTableRow* FRow;
  int32_t FEndParagraphIndex;
  TdxTableCell* FInsertedTableCell = nullptr;
};

// A row of as many one-paragraph cells as the pattern row has, next to it.
class TdxPieceTableInsertTableRowCommand : public TdxPieceTableTableBaseCommand {
public:
  TdxPieceTableInsertTableRowCommand(TdxPieceTable* APieceTable, TdxTableRow* APatternRow,
                                     bool AForceVisible)
      : TdxPieceTableTableBaseCommand(APieceTable), FPatternRow(APatternRow),
        FForceVisible(AForceVisible) {}

protected:
  void ExecuteCore() override;
  // Called last for a new cell, after its properties were copied, so an implementation may rely on
  // the copied merge state and needs to set only what differs.
  virtual void ApplyVerticalMerging(TdxTableRow* ARow, int32_t AIndex, TdxTableCell* APatternCell,
                                    TdxTableCell* ANewCell) = 0;
  // Decides which cell the properties come from; this can be another cell than the pattern, such
  // as the start of its merge.
  virtual void CopyCellProperties(TdxTableCell* APatternCell, TdxTableCell* ANewCell) = 0;
  // Copies character formatting from the pattern cell's first paragraph to the new cell's
  // paragraph mark, as far as the document's capabilities allow.
  virtual void CopyParagraphFormatting(TdxTableCell* APatternCell, TdxTableCell* ANewCell);
  // Takes the freshly inserted paragraphs out of the pattern row's cells. It must run after the
  // insertion and before the paragraph indexes of the pattern cells are used again.
  virtual void CorrectCellParagraphIndexes() = 0;
  virtual TdxTableRow* GetAdjacentRow(TdxTableRow* ARow) = 0;

  // Index of the first new paragraph; cell i of the new row gets this index plus i.
  int32_t FNewRowStartParagraphIndex = 0;
  // A position in the text, not a paragraph index. The new paragraphs are inserted here one after
  // another.
  int32_t FPositionToParagraphsInsert = 0;
  int32_t FNewRowIndex = 0;
  // Stays the old row throughout, but its index in the table grows by one if the new row goes
  // above it.
  TdxTableRow* FPatternRow;
  bool FForceVisible;
};

// Puts the new row behind the pattern row's last paragraph, so the pattern row keeps its indexes
// and only its last cell's end needs correcting.
class TdxPieceTableInsertTableRowBelowCommand : public TdxPieceTableInsertTableRowCommand {
public:
  using TdxPieceTableInsertTableRowCommand::TdxPieceTableInsertTableRowCommand;

protected:
  void PrepareExecution() override;
  void ApplyVerticalMerging(TdxTableRow* ARow, int32_t AIndex, TdxTableCell* APatternCell,
                            TdxTableCell* ANewCell) override;
  void CopyCellProperties(TdxTableCell* APatternCell, TdxTableCell* ANewCell) override;
  void CorrectCellParagraphIndexes() override;
  TdxTableRow* GetAdjacentRow(TdxTableRow* ARow) override;
};

// Puts the new row in front of the pattern row's first paragraph, so the start of the first cell,
// and of cells nested at that start, has to move.
class TdxPieceTableInsertTableRowAboveCommand : public TdxPieceTableInsertTableRowCommand {
public:
  using TdxPieceTableInsertTableRowCommand::TdxPieceTableInsertTableRowCommand;

protected:
  void PrepareExecution() override;
  void ApplyVerticalMerging(TdxTableRow* ARow, int32_t AIndex, TdxTableCell* APatternCell,
                            TdxTableCell* ANewCell) override;
  void CopyCellProperties(TdxTableCell* APatternCell, TdxTableCell* ANewCell) override;
  void CorrectCellParagraphIndexes() override;
  TdxTableRow* GetAdjacentRow(TdxTableRow* ARow) override;
};

// A new one-paragraph cell in every row at the pattern cell's column.
class TdxPieceTablePieceTableInsertColumnBase : public TdxPieceTableTableBaseCommand {
public:
  TdxPieceTablePieceTableInsertColumnBase(TdxPieceTable* APieceTable, TdxTableCell* APatternCell,
                                          bool AForceVisible)
      : TdxPieceTableTableBaseCommand(APieceTable), FForceVisible(AForceVisible),
        FPatternCell(APatternCell) {}

protected:
  void ExecuteCore() override;
  virtual TdxTableCell* InsertCellBefore(TdxTableRow* ARow, TdxTableCell* ACell);
  virtual TdxTableCell* InsertCellAfter(TdxTableRow* ARow, TdxTableCell* ACell);
  // Both ends of the paragraph range belong to the cell: the callers here pass the same index
  // twice to get a cell of one paragraph.
  virtual TdxTableCell* CreateCell(TdxTableRow* ARow, int32_t AInsertedIndex, int32_t AStart,
                                   int32_t AEnd);
  // The grid column to look for in the rows of the table. It is asked for once, before the first
  // cell is inserted.
  virtual int32_t GetColumnIndex() = 0;
  // May return null if the row has no suitable cell; InsertCell must then pick a place itself.
  virtual TdxTableCell* FindCell(int32_t AColumnIndex, TdxTableRow* ARow) = 0;
  // Must return the new cell, because ExecuteCore sets its width, span and merge state afterwards.
  virtual TdxTableCell* InsertCell(TdxTableRow* ARow, TdxTableCell* AFoundCell) = 0;

  bool FForceVisible;
  TdxTableCell* FPatternCell;
};

// Searches by the pattern cell's first grid column and inserts before the cell found there.
class TdxPieceTableInsertColumnToTheLeft : public TdxPieceTablePieceTableInsertColumnBase {
public:
  using TdxPieceTablePieceTableInsertColumnBase::TdxPieceTablePieceTableInsertColumnBase;

protected:
  int32_t GetColumnIndex() override;
  TdxTableCell* FindCell(int32_t AColumnIndex, TdxTableRow* ARow) override;
  TdxTableCell* InsertCell(TdxTableRow* ARow, TdxTableCell* AFoundCell) override;
};

// Searches by the pattern cell's last grid column and inserts after a cell that ends there, or at
// the front of the row if none suits.
class TdxPieceTableInsertColumnToTheRight : public TdxPieceTablePieceTableInsertColumnBase {
public:
  using TdxPieceTablePieceTableInsertColumnBase::TdxPieceTablePieceTableInsertColumnBase;

protected:
  int32_t GetColumnIndex() override;
  TdxTableCell* FindCell(int32_t AColumnIndex, TdxTableRow* ARow) override;
  TdxTableCell* InsertCell(TdxTableRow* ARow, TdxTableCell* AFoundCell) override;
};

// A new cell beside the pattern cell in every row of its vertical merge.
class TdxPieceTableInsertTableCellsBase : public TdxPieceTableTableDocumentServerOwnerCommand {
public:
  TdxPieceTableInsertTableCellsBase(TdxPieceTable* APieceTable, TdxTableCell* APatternCell,
                                    bool AForceVisible,
                                    IdxInnerRichEditDocumentServerOwner* AServer)
      : TdxPieceTableTableDocumentServerOwnerCommand(APieceTable, AServer),
        FPatternCell(APatternCell), FForceVisible(AForceVisible) {}

  // If off, new cells keep the properties and style they were created with.
  void SetCanCopyProperties(bool AValue) { FCanCopyProperties = AValue; }
  // If off, the caller has to normalize the grid itself after its last change. This suits a
  // command that adds several cells in a row.
  void SetCanNormalizeTable(bool AValue) { FCanNormalizeTable = AValue; }
  // Has an effect only while table normalization is on, since the same helper does both.
  void SetCanNormalizeVerticalMerging(bool AValue) { FCanNormalizeVerticalMerging = AValue; }
  // The work without its own update and transaction, for a command that
  // runs it inside its own.
  void ExecuteCore() override;

protected:
  // Inserts one cell beside ACell in ACell's row and returns it, so that ExecuteCore can copy
  // properties into it.
  virtual TdxTableCell* InsertCell(TdxTableCell* ACell) = 0;
  // Recomputes the grid after of the rows from their smallest common end, and never sets it below
  // zero.
  void AlignRowEnds(TdxTable* ATable);
  bool ForceVisible() const { return FForceVisible; }

private:
  // May be any cell of a vertical merge; ExecuteCore goes back to the merge's first cell.
  TdxTableCell* FPatternCell;
  bool FCanCopyProperties = true;
  bool FCanNormalizeTable = true;
  bool FForceVisible;
  bool FCanNormalizeVerticalMerging = true;
};

class TdxPieceTableInsertTableCellToTheLeft : public TdxPieceTableInsertTableCellsBase {
public:
  using TdxPieceTableInsertTableCellsBase::TdxPieceTableInsertTableCellsBase;

protected:
  TdxTableCell* InsertCell(TdxTableCell* ACell) override;
};

class TdxPieceTableInsertTableCellToTheRight : public TdxPieceTableInsertTableCellsBase {
public:
  using TdxPieceTableInsertTableCellsBase::TdxPieceTableInsertTableCellsBase;

protected:
  TdxTableCell* InsertCell(TdxTableCell* ACell) override;
};

// The pattern cell's column moves down one row from the pattern cell on;
// the pattern cell is left empty. A last cell holding content gets a new
// row below first, so that nothing is lost.
class TdxPieceTableInsertTableCellWithShiftToTheDownCommand
    : public TdxPieceTableTableDocumentServerOwnerCommand {
public:
  TdxPieceTableInsertTableCellWithShiftToTheDownCommand(
      TdxPieceTable* APieceTable, TdxTableCell* APatternCell, bool AForceVisible,
      IdxInnerRichEditDocumentServerOwner* AServer)
      : TdxPieceTableTableDocumentServerOwnerCommand(APieceTable, AServer),
        FPatternCell(APatternCell), FForceVisible(AForceVisible) {}

protected:
  void ExecuteCore() override;
  // Adds ACount cells at the end of ALastCell's row and gives them the width value AWidth. The
  // grid is not normalized here.
  virtual void AppendCells(TdxTableCell* ALastCell, int32_t ACount, int32_t AWidth);
  // Deletes the pattern cell's content, paragraph marks included, once it has been passed to the
  // row below.
  virtual void ClearPatternCell();

private:
  TdxTableCell* FPatternCell;
  bool FForceVisible;
};

} // namespace zendrel
