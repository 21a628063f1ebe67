// The commands that merge cells, split cells and tables and delete cells and
// columns. Content moves between cells as on a paste: the range is copied
// into an intermediate model and inserted back.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/tables/TableCommands.h"
#include "engine/tables/TableWidthsCalculator.h"

namespace zendrel {

class TdxDocumentModel;
class TdxRunInfo;
class TdxSelectedCellsCollection;
class TdxTableCell;
class TdxTableRow;
class TdxCustomTableColumnWidthCalculator;

// A range of log positions, both ends inclusive.
struct TdxCellContentRange {
  int32_t Start = 0;
  int32_t End = 0;
  int32_t Length() const { return End - Start + 1; }
};

// Merges FCell with one other cell: the other cell's content goes to the end
// of FCell's.
class TdxPieceTableMergeTableCellsCommandBase : public TdxPieceTableTableBaseCommand {
public:
  TdxPieceTableMergeTableCellsCommandBase(TdxPieceTable* APieceTable, TdxTableCell* ACell);
  ~TdxPieceTableMergeTableCellsCommandBase() override;

  void SetSuppressNormalizeTableRows(bool AValue) { FSuppressNormalizeTableRows = AValue; }

protected:
  void ExecuteCore() override;
  virtual TdxTableCell* GetMergedCell() = 0;
  virtual void UpdateMergedCellProperties(TdxTableCell* ACell) = 0;
  virtual TdxCellContentRange GetCellContentRange(TdxTableCell* ACell);
  virtual bool IsCellEmpty(TdxTableCell* ACell);
  virtual void CopyContent(const TdxCellContentRange& ARange);
  virtual void DeleteMergedCellContent(TdxTableCell* ACell, const TdxCellContentRange& ARange);
  virtual void InsertCopiedContent();
  virtual void DeleteEmptyParagraph(bool AFirstEmpty, bool ASecondEmpty);

  TdxTableCell* FCell;
  bool FNeedDeleteNextTableCell = false;
  bool FSuppressNormalizeTableRows = false;
  std::unique_ptr<TdxDocumentModel> FCopyDocumentModel;
};

class TdxPieceTableMergeTwoTableCellsHorizontallyCommand
    : public TdxPieceTableMergeTableCellsCommandBase {
public:
  using TdxPieceTableMergeTableCellsCommandBase::TdxPieceTableMergeTableCellsCommandBase;

protected:
  TdxTableCell* GetMergedCell() override;
  void UpdateMergedCellProperties(TdxTableCell* ACell) override;
  void DeleteMergedCellContent(TdxTableCell* ACell, const TdxCellContentRange& ARange) override;
};

class TdxPieceTableMergeTwoTableCellsVerticallyCommand
    : public TdxPieceTableMergeTableCellsCommandBase {
public:
  using TdxPieceTableMergeTableCellsCommandBase::TdxPieceTableMergeTableCellsCommandBase;

protected:
  TdxTableCell* GetMergedCell() override;
  void UpdateMergedCellProperties(TdxTableCell* ACell) override;
};

// FCell's content is replaced with the content of the cell below; in the
// last row FCell is emptied.
class TdxPieceTableDeleteOneTableCellWithShiftToTheUpCommand
    : public TdxPieceTableMergeTwoTableCellsVerticallyCommand {
public:
  TdxPieceTableDeleteOneTableCellWithShiftToTheUpCommand(TdxPieceTable* APieceTable,
                                                         TdxTableCell* ACell);

protected:
  void ExecuteCore() override;
  void UpdateMergedCellProperties(TdxTableCell*) override {}
  void DeleteEmptyParagraph(bool AFirstEmpty, bool ASecondEmpty) override;
  virtual void DeleteOwnContent();

private:
  TdxCellContentRange FRunInfo;
};

// FCell's content is replaced with the content of the cell above, whose
// borders, background and vertical alignment it takes.
class TdxPieceTableInsertTableCellWithShiftToTheDownCoreCommand
    : public TdxPieceTableMergeTableCellsCommandBase {
public:
  using TdxPieceTableMergeTableCellsCommandBase::TdxPieceTableMergeTableCellsCommandBase;

protected:
  TdxTableCell* GetMergedCell() override;
  void UpdateMergedCellProperties(TdxTableCell* ACell) override;
  void DeleteMergedCellContent(TdxTableCell* ACell, const TdxCellContentRange& ARange) override;
  void DeleteEmptyParagraph(bool AFirstEmpty, bool ASecondEmpty) override;
};

// FCount grid columns (rows) from FCell merged into FCell. A cell without a
// neighbour to merge with raises the invalid-value error before anything
// changes.
class TdxPieceTableMergeTableCellsHorizontallyCommand : public TdxPieceTableTableBaseCommand {
public:
  TdxPieceTableMergeTableCellsHorizontallyCommand(TdxPieceTable* APieceTable, TdxTableCell* ACell,
                                                  int32_t ACount)
      : TdxPieceTableTableBaseCommand(APieceTable), FCell(ACell), FCount(ACount) {}

protected:
  void ExecuteCore() override;

private:
  TdxTableCell* FCell;
  int32_t FCount;
};

class TdxPieceTableMergeTableCellsVerticallyCommand : public TdxPieceTableTableBaseCommand {
public:
  TdxPieceTableMergeTableCellsVerticallyCommand(TdxPieceTable* APieceTable, TdxTableCell* ACell,
                                                int32_t ACount)
      : TdxPieceTableTableBaseCommand(APieceTable), FCell(ACell), FCount(ACount) {}

protected:
  void ExecuteCore() override;

private:
  TdxTableCell* FCell;
  int32_t FCount;
};

// The rows from FRowIndex on become a second table after one empty
// paragraph; before row 0 an empty paragraph goes in front of the table.
class TdxPieceTableSplitTableCommand : public TdxPieceTableTableBaseCommand {
public:
  TdxPieceTableSplitTableCommand(TdxPieceTable* APieceTable, int32_t ATableIndex, int32_t ARowIndex,
                                 bool AForceVisible);
  ~TdxPieceTableSplitTableCommand() override;

protected:
  void ExecuteCore() override;
  virtual void InsertParagraphBeforeTable();
  virtual TdxCellContentRange GetMovedRowsRange();
  virtual void CopyContent(const TdxCellContentRange& ARange);
  virtual void DeleteMovedRows(const TdxCellContentRange& ARange);
  virtual void InsertCopiedRows();
  virtual void InsertEmptyParagraph(int32_t ALogPosition);

private:
  TdxTable* Table() const;

  std::unique_ptr<TdxDocumentModel> FCopyDocumentModel;
  int32_t FTableIndex;
  int32_t FRowIndex;
  bool FForceVisible;
};

// The grid columns every selected row covers go from every row.
class TdxPieceTableDeleteTableColumnsCommand : public TdxPieceTableTableDocumentServerOwnerCommand {
public:
  TdxPieceTableDeleteTableColumnsCommand(TdxPieceTable* APieceTable,
                                         TdxSelectedCellsCollection* ASelectedCells,
                                         IdxInnerRichEditDocumentServerOwner* AServer)
      : TdxPieceTableTableDocumentServerOwnerCommand(APieceTable, AServer),
        FSelectedCells(ASelectedCells) {}

protected:
  void PrepareExecution() override;
  void ExecuteCore() override;
  virtual void NormalizeVerticalMerging(TdxTable* ATable);
  virtual bool DeleteRowIfAllContinue(TdxTableRow* ARow);

private:
  TdxSelectedCellsCollection* FSelectedCells;
  int32_t FEndColumnIndex = 0;
  int32_t FStartColumnIndex = 0;
};

// Content moves up one row under every selected cell; no cell goes.
class TdxPieceTableDeleteTableCellsWithShiftToTheUpCommand : public TdxPieceTableTableBaseCommand {
public:
  TdxPieceTableDeleteTableCellsWithShiftToTheUpCommand(TdxPieceTable* APieceTable,
                                                       TdxSelectedCellsCollection* ASelectedCells)
      : TdxPieceTableTableBaseCommand(APieceTable), FSelectedCells(ASelectedCells) {}

protected:
  void ExecuteCore() override;

private:
  TdxSelectedCellsCollection* FSelectedCells;
};

class TdxPieceTableDeleteTableCellWithShiftToTheUpCoreCommand
    : public TdxPieceTableTableBaseCommand {
public:
  TdxPieceTableDeleteTableCellWithShiftToTheUpCoreCommand(TdxPieceTable* APieceTable,
                                                          TdxTableCell* ACell)
      : TdxPieceTableTableBaseCommand(APieceTable), FCell(ACell) {}

protected:
  void ExecuteCore() override;

private:
  TdxTableCell* FCell;
};

// The cell (with the cells continuing its vertical merge) and its content
// go; the row's other cells keep their widths.
class TdxPieceTableDeleteTableCellWithContentCommand
    : public TdxPieceTableTableDocumentServerOwnerCommand {
public:
  TdxPieceTableDeleteTableCellWithContentCommand(TdxPieceTable* APieceTable,
                                                 TdxTableCell* ADeletedCell,
                                                 IdxInnerRichEditDocumentServerOwner* AServer)
      : TdxPieceTableTableDocumentServerOwnerCommand(APieceTable, AServer),
        FDeletedCell(ADeletedCell) {}
  ~TdxPieceTableDeleteTableCellWithContentCommand() override;

  void SetCanNormalizeCellVerticalMerging(bool AValue) {
    FCanNormalizeCellVerticalMerging = AValue;
  }
  void SetCollectVerticalSpanCells(bool AValue) { FCollectVerticalSpanCells = AValue; }
  void SetUseDeltaBetweenColumnsUpdate(bool AValue) { FUseDeltaBetweenColumnsUpdate = AValue; }

protected:
  void ExecuteCore() override;
  virtual std::unique_ptr<TdxCustomTableColumnWidthCalculator>
  CreateWidthCalculator(TdxTable* ATable);

private:
  TdxTableCell* FDeletedCell;
  bool FCanNormalizeCellVerticalMerging = true;
  bool FCollectVerticalSpanCells = true;
  bool FUseDeltaBetweenColumnsUpdate = true;
};

class TdxPieceTableDeleteTableCellWithContentKnownWidthsCommand
    : public TdxPieceTableDeleteTableCellWithContentCommand {
public:
  // The container stays the caller's.
  TdxPieceTableDeleteTableCellWithContentKnownWidthsCommand(
      TdxPieceTable* APieceTable, TdxTableCell* ADeletedCell,
      IdxInnerRichEditDocumentServerOwner* AServer, const TdxTableWidthsContainer& AContainer)
      : TdxPieceTableDeleteTableCellWithContentCommand(APieceTable, ADeletedCell, AServer),
        FContainer(AContainer) {}

protected:
  std::unique_ptr<TdxCustomTableColumnWidthCalculator>
  CreateWidthCalculator(TdxTable* ATable) override;

private:
  const TdxTableWidthsContainer& FContainer;
};

// The cell (with its vertical merge) split into FPartsCount cells side by
// side; FPartsCount below 1 raises the invalid-value error.
class TdxPieceTableSplitTableCellsHorizontally
    : public TdxPieceTableTableDocumentServerOwnerCommand {
public:
  TdxPieceTableSplitTableCellsHorizontally(TdxPieceTable* APieceTable, TdxTableCell* APatternCell,
                                           int32_t APartsCount, bool AForceVisible,
                                           IdxInnerRichEditDocumentServerOwner* AServer)
      : TdxPieceTableTableDocumentServerOwnerCommand(APieceTable, AServer),
        FPatternCell(APatternCell), FPartsCount(APartsCount), FForceVisible(AForceVisible) {}

protected:
  void PrepareExecution() override;
  void ExecuteCore() override;

private:
  TdxTableCell* FPatternCell;
  int32_t FPartsCount;
  bool FForceVisible;
};

// FColumnsCount cells from the pattern cell split into FPartsCount rows:
// a merged cell into FPartsCount merges of sizes differing by at most one,
// an unmerged row into FPartsCount rows. Impossible counts raise the
// invalid-value error before anything changes.
class TdxPieceTableSplitTableCellsVertically : public TdxPieceTableTableBaseCommand {
public:
  TdxPieceTableSplitTableCellsVertically(TdxPieceTable* APieceTable, TdxTableCell* APatternCell,
                                         int32_t APartsCount, int32_t AColumnsCount,
                                         bool AForceVisible)
      : TdxPieceTableTableBaseCommand(APieceTable), FPatternCell(APatternCell),
        FPartsCount(APartsCount), FColumnsCount(AColumnsCount), FForceVisible(AForceVisible) {}

protected:
  void PrepareExecution() override;
  void ExecuteCore() override;
  virtual void SplitRow(TdxTableRow* ARow);
  virtual void SplitMergedCells(TdxTableRow* ARow);
  virtual int32_t GetLastColumnCellIndex();
  virtual void SplitMergedCell(TdxTableCell* ACell);

private:
  TdxTableCell* FPatternCell;
  int32_t FPartsCount;
  int32_t FColumnsCount;
  bool FForceVisible;
};

} // namespace zendrel
