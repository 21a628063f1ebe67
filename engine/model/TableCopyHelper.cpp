/*
 * Walks the tree of source cells found for the copied paragraphs and rebuilds their tables, rows
 * and cells over target paragraphs that must already exist. CopyTables works out the shift between
 * source and target paragraph indexes and the target cell that is to hold the result, then
 * CopyNode recurses through the tree. Tables, rows and cells are inserted through history items
 * and take their source properties afterwards. The back entry of a stack remembers the last source
 * and target objects of the current nesting, which is how CopyNode sees that a new table or row
 * begins.
 */
#include "engine/model/TableCopyHelper.h"

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableHistoryItems.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"

namespace zendrel {

// The stack starts with one entry because the LastSource and LastTarget accessors read its back,
// which an empty vector does not have. The target start is read from the owner's target position
// here, at construction, and later moves of that position do not change it.
TdxTableCopyHelper::TdxTableCopyHelper(TdxDocumentModelCopyManager* AOwner)
    : FOwner(AOwner), FTableCopyStack(1),
      FTargetStartParagraphIndex(AOwner->TargetPosition().ParagraphIndex()) {}

void TdxTableCopyHelper::CopyTables(const TdxRunInfo& ASourceRunInfo) {
  TdxDocumentModel* targetModel = FOwner->TargetModel();
  TdxDocumentCapabilitiesOptions* capabilities = targetModel->DocumentCapabilities();
  if (!capabilities->TablesAllowed() || !capabilities->ParagraphsAllowed())
    return;
  const int32_t start = ASourceRunInfo.NormalizedStart().ParagraphIndex();
  const int32_t end = ASourceRunInfo.NormalizedEnd().ParagraphIndex();
  // Subtracting delta turns a source paragraph index into a target one. With a range starting at
  // source paragraph 10 and a target start of 4, delta is 6, so a cell over paragraphs 12 to 13
  // lands on 6 to 7.
  const int32_t delta = start - FTargetStartParagraphIndex;
  TdxPieceTable* source = FOwner->SourcePieceTable();
  std::unique_ptr<TdxTableCellNode> root =
      source->TableCellsManager()->GetCellSubTree(start, end, FCopyFromNestedLevel);
  if (!root || !root->ChildNodes() || root->ChildNodes()->Count() == 0)
    return;
  TdxPieceTable* target = FOwner->TargetPieceTable();
  TdxTableCell* parent = nullptr;
  TdxTableCellNode* first = (*root->ChildNodes())[0];
  if (first->Cell()) {
    int32_t paragraph = first->Cell()->StartParagraphIndex() - delta;
    // A first cell that begins before the copied range can map below 0, so the lookup starts at
    // the first target paragraph instead.
    if (paragraph < 0)
      paragraph = 0;
    if (paragraph < target->Paragraphs()->Count() - 1)
      parent = target->TableCellsManager()->GetCellByParagraphIndex(paragraph);
  }
  if (parent)
    FCopyFromNestedLevel = parent->Table()->NestedLevel() + 1;
  CopyNode(root.get(), parent, ASourceRunInfo, delta);
}

bool TdxTableCopyHelper::CopyNode(TdxTableCellNode* ANode, TdxTableCell* ATargetParentCell,
                                  const TdxRunInfo& AInfo, int32_t ADelta) {
  TdxTableCellNodeSortedList* children = ANode->ChildNodes();
  if (!children)
    return true;
  // Tables inside a target cell get a fresh entry, so filling them does not overwrite the table
  // and row still being filled outside. The matching pop at the end lets the outer level go on
  // where it was.
  if (ATargetParentCell)
    FTableCopyStack.emplace_back();
  TdxPieceTable* source = FOwner->SourcePieceTable();
  const int32_t startRun = AInfo.NormalizedStart().RunIndex();
  const int32_t endRun = AInfo.NormalizedEnd().RunIndex();
  for (int32_t i = 0; i < children->Count(); ++i) {
    TdxTableCellNode* child = (*children)[i];
    TdxTableCell* cell = child->Cell();
    if (!cell) {
      CopyNode(child, ATargetParentCell, AInfo, ADelta);
      continue;
    }
    const int32_t cellFirstRun =
        source->Paragraphs()->GetItem(cell->StartParagraphIndex())->FirstRunIndex();
    const int32_t cellLastRun =
        source->Paragraphs()->GetItem(cell->EndParagraphIndex())->LastRunIndex();
    // The test is on runs because a range may start or end inside a paragraph. With runs 5 to 20
    // copied, a cell over runs 5 to 8 is whole, while one over runs 4 to 8 is only partly copied.
    if (cellFirstRun < startRun || cellLastRun > endRun) {
      // A cell only partly copied: its nested content still is, but the
      // rest of this level is not.
      CopyNode(child, ATargetParentCell, AInfo, ADelta);
      break;
    }
    if (IsNewTable(cell->Table())) {
      // The new target table has to be recorded before the row and the cell are made, since both
      // are added to LastTargetTable. Clearing the last row makes this cell open a row in it.
      SetLastTargetTable(CreateTable(FOwner->TargetPieceTable(), ATargetParentCell, cell));
      SetLastSourceTable(cell->Table());
      SetLastSourceRow(nullptr);
    }
    if (IsNewRow(cell->Row())) {
      SetLastSourceRow(cell->Row());
      CreateRow(LastTargetTable(), cell->Row()->Properties(),
                cell->Row()->TablePropertiesException());
    }
    TdxTableCell* targetCell =
        CreateCell(cell->StartParagraphIndex() - ADelta, cell->EndParagraphIndex() - ADelta, cell);
    SetLastSourceCell(cell);
    CopyNode(child, targetCell, AInfo, ADelta);
  }
  if (ATargetParentCell)
    FTableCopyStack.pop_back();
  return true;
}

TdxTable* TdxTableCopyHelper::CreateTable(TdxPieceTable* APieceTable,
                                          TdxTableCell* ATargetParentCell,
                                          TdxTableCell* ASourceCell) {
  auto item = std::make_unique<TdxCreateEmptyTableHistoryItem>(APieceTable, ATargetParentCell);
  TdxTable* table = item->Table();
  AddAndExecute(APieceTable->DocumentModel()->History(), std::move(item));
  table->CopyProperties(*ASourceCell->Table());
  return table;
}

TdxTableRow*
TdxTableCopyHelper::CreateRow(TdxTable* ATable, const TdxTableRowProperties* ASourceRowProperties,
                              const TdxTableProperties* ASourceTablePropertiesException) {
  TdxPieceTable* pieceTable = ATable->PieceTable();
  auto item = std::make_unique<TdxInsertEmptyTableRowHistoryItem>(pieceTable, ATable,
                                                                  ATable->Rows().Count());
  // The history takes ownership of the item, so a plain pointer is kept to ask for the row, which
  // is read only after the item has been executed.
  TdxInsertEmptyTableRowHistoryItem* added = item.get();
  AddAndExecute(pieceTable->DocumentModel()->History(), std::move(item));
  TdxTableRow* row = added->Row();
  row->Properties()->CopyFrom(*ASourceRowProperties);
  row->TablePropertiesException()->CopyFrom(*ASourceTablePropertiesException);
  return row;
}

TdxTableCell* TdxTableCopyHelper::CreateCell(int32_t AStartCellParagraphIndex,
                                             int32_t AEndParagraphIndex,
                                             TdxTableCell* ASourceCell) {
  // Cells are appended to the last row of the last target table, so CopyNode must have made both
  // before it calls this.
  TdxTableRow* row = LastTargetTable()->LastRow();
  TdxPieceTable* pieceTable = LastTargetTable()->PieceTable();
  auto item = std::make_unique<TdxInsertEmptyTableCellHistoryItem>(
      pieceTable, row, row->Cells().Count(), AStartCellParagraphIndex, AEndParagraphIndex);
  TdxInsertEmptyTableCellHistoryItem* added = item.get();
  AddAndExecute(pieceTable->DocumentModel()->History(), std::move(item));
  TdxTableCell* cell = added->InsertedCell();
  cell->CopyProperties(*ASourceCell);
  return cell;
}

} // namespace zendrel
