/*
 * Joins several tables into the first one, and clears a table cell of the tables nested in it
 * before deleting the cell. The join works in two phases: it calculates a grid for each table and
 * plans the merged grid while the tables are still separate, then moves the rows, drops the
 * emptied tables and applies the plan. The width base for those grids comes from the section at
 * the join position, which is taken once, on construction. Cell deletion goes by table, row and
 * cell index.
 */
#include "engine/tables/TableCommands.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/sections/Section.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableColumnWidthCalculator.h"
#include "engine/tables/TableGridCalculator.h"
#include "engine/tables/TableGridInputs.h"
#include "engine/tables/TableGridMerger.h"
#include "engine/tables/TableWidthsCalculator.h"

namespace zendrel {

TdxPieceTableTableBaseCommand::TdxPieceTableTableBaseCommand(TdxPieceTable* APieceTable)
    : TdxCustomPieceTableCommand(APieceTable) {}

// The downcast is unchecked; it relies on the constructor handing the base class a TdxPieceTable.
TdxPieceTable* TdxPieceTableTableBaseCommand::PieceTable() const {
  return static_cast<TdxPieceTable*>(TdxCustomPieceTableCommand::PieceTable());
}

namespace {

// Gives the end position of the last paragraph in the first table's last cell, or 0 when there is
// no such cell or its paragraph index is out of range.
int32_t JoinPositionOf(TdxPieceTable* APieceTable, const std::vector<TdxTable*>& ATables) {
  if (ATables.empty() || !ATables.front()->LastRow() || !ATables.front()->LastRow()->LastCell())
    return 0;
  const int32_t paragraph = ATables.front()->LastRow()->LastCell()->EndParagraphIndex();
  if (paragraph < 0 || paragraph >= APieceTable->Paragraphs()->Count())
    return 0;
  return APieceTable->Paragraphs()->GetItem(paragraph)->EndLogPosition();
}

} // namespace

TdxPieceTableJoinSeveralTablesCommand::TdxPieceTableJoinSeveralTablesCommand(
    TdxPieceTable* APieceTable, std::vector<TdxTable*> ATables)
    : TdxPieceTableTableBaseCommand(APieceTable), FTables(std::move(ATables)),
      FJoinPosition(JoinPositionOf(APieceTable, FTables)) {}

// Returns the index of an exact match, leaving ACorrection alone, or else of the first entry less
// than 5 away, adding the signed difference to ACorrection. For position 200 in 0, 100, 203 it
// returns 2 and adds 3; an entry at 205 would not match. Raises when nothing is close enough.
int32_t TdxPieceTableJoinSeveralTablesCommand::FindPositionIndex(int32_t APosition,
                                                                 const std::vector<int32_t>& AList,
                                                                 int32_t& ACorrection) {
  // The exact search runs over the whole list first; otherwise, for position 100 in 98, 100, the
  // neighbour 98 would be taken.
  auto it = std::find(AList.begin(), AList.end(), APosition);
  if (it != AList.end())
    return static_cast<int32_t>(it - AList.begin());
  for (size_t i = 0; i < AList.size(); ++i) {
    // Widened before subtracting, since the difference of two 32-bit positions may not fit in 32
    // bits.
    const int64_t difference = int64_t{AList[i]} - APosition;
    if (std::llabs(difference) < 5) {
      ACorrection = ClampToInt32(ACorrection + difference);
      return static_cast<int32_t>(i);
    }
  }
  RaiseInternalError();
}

int32_t TdxPieceTableJoinSeveralTablesCommand::CalculatePercentBaseWidth() const {
  TdxDocumentModel* model = PieceTable()->DocumentModel();
  TdxSectionCollection* sections = model->Sections();
  if (sections->Count() == 0)
    RaiseInternalError();
  int32_t index = 0;
  if (PieceTable() == model->MainPieceTable()) {
    const int32_t paragraph = PieceTable()->FindParagraphIndex(FJoinPosition);
    // A position that no paragraph holds can come back negative; it is then treated as paragraph
    // 0.
    index = model->LookupSectionIndexByParagraphIndex(std::max(paragraph, 0));
  }
  index = std::clamp(index, 0, sections->Count() - 1);
  return TdxTableColumnWidthCalculator::CalculateSectionColumnWidth(sections->GetItem(index));
}

void TdxPieceTableJoinSeveralTablesCommand::ExecuteCore() {
  if (FTables.size() < 2)
    return;
  const int32_t base = CalculatePercentBaseWidth();
  TdxJoinTableWidthsCalculator widths(
      PieceTable()->DocumentModel()->ToDocumentLayoutUnitConverter(), base);
  // Every grid is computed before anything moves; each calculator keeps its
  // grid, as the join's widths are never cached in the tables.
  std::vector<std::unique_ptr<TdxTableGridCalculator>> calculators;
  // These pointers refer to grids held by the calculators, so the calculators must outlive the
  // planning. Grids and row counts share the order of FTables, one entry per table.
  std::vector<const TdxTableGrid*> grids;
  std::vector<int32_t> rowCounts;
  for (TdxTable* table : FTables) {
    calculators.push_back(std::make_unique<TdxTableGridCalculator>(&widths, base, false, false));
    grids.push_back(calculators.back()->CalculateTableGrid(table, base));
    rowCounts.push_back(table->Rows().Count());
  }
  TdxTableGridMerger merger(FTables);
  // A merge that cannot succeed raises here, while the tables are apart.
  const TdxTableGridMerger::TPlan plan = merger.PlanMergeGrids(grids, rowCounts);
  // The first table survives and receives the rows of the others, table by table and top to
  // bottom. With tables of 2, 3 and 1 rows, four rows move.
  TdxTable* target = FTables.front();
  for (size_t i = 1; i < FTables.size(); ++i) {
    TdxTable* source = FTables[i];
    // The old table keeps listing its moved rows (and lets them go unfreed),
    // so the rows are taken from a copy of its list.
    std::vector<TdxTableRow*> rows;
    for (int32_t r = 0; r < source->Rows().Count(); ++r)
      rows.push_back(source->Rows()[r]);
    for (TdxTableRow* row : rows)
      PieceTable()->MoveTableRowToOtherTable(target, row);
    // Comes after the source's last row has moved, so that no row is still waiting in a table
    // taken off the list.
    PieceTable()->DeleteTableFromTableCollection(source);
  }
  // The plan covers the rows of all the tables, so it is applied once they have been gathered in
  // the target.
  merger.ApplyMergeGrids(plan);
  // The target now has more rows and a merged grid, so layout cached for its former shape no
  // longer fits.
  target->ResetCachedLayoutInfo();
}

TdxPieceTableJoinTablesCommand::TdxPieceTableJoinTablesCommand(TdxPieceTable* APieceTable,
                                                               TdxTable* ATopTable,
                                                               TdxTable* ABottomTable)
    : TdxPieceTableJoinSeveralTablesCommand(APieceTable, {ATopTable, ABottomTable}) {}

// ---- TdxPieceTableDeleteTableCellWithNestedTablesCommand ----

TdxPieceTableDeleteTableCellWithNestedTablesCommand::
    TdxPieceTableDeleteTableCellWithNestedTablesCommand(TdxPieceTable* APieceTable,
                                                        int32_t ATableIndex, int32_t ARowIndex,
                                                        int32_t ACellIndex)
    : TdxPieceTableTableBaseCommand(APieceTable), FTableIndex(ATableIndex), FRowIndex(ARowIndex),
      FCellIndex(ACellIndex) {}

// The three indices must name an existing cell. The nested tables go first, and the cell itself is
// deleted after that.
void TdxPieceTableDeleteTableCellWithNestedTablesCommand::ExecuteCore() {
  TdxPieceTable* pieceTable = PieceTable();
  TdxTableCell* cell = (*pieceTable->Tables())[FTableIndex]->Rows()[FRowIndex]->Cells()[FCellIndex];
  const int32_t start =
      pieceTable->Paragraphs()->GetItem(cell->StartParagraphIndex())->LogPosition();
  const int32_t end =
      pieceTable->Paragraphs()->GetItem(cell->EndParagraphIndex())->EndLogPosition();
  {
    // Both positions belong to the cell, hence the + 1: a cell from 10 to 14 covers 5 positions.
    // The block releases the run info before the cell is deleted.
    std::unique_ptr<TdxRunInfo> info = pieceTable->ObtainAffectedRunInfo(start, end - start + 1);
    pieceTable->DeleteSelectedTables(*info, false);
  }
  // Addressed by index again, so the cell pointer read above is not used after the nested tables
  // have been deleted.
  pieceTable->DeleteEmptyTableCellCore(FTableIndex, FRowIndex, FCellIndex);
}

} // namespace zendrel
