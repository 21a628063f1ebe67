// Selecting blocks of table cells: the calculator that derives a block from
// a start and an end cell, and the selection's operations that turn
// positions into blocks and blocks into one selection item per row.
#include <algorithm>
#include <set>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunBase.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// ---- TdxTableCellSelectionCalculator ------------------------------------------

TdxSelectedCellsCollection*
TdxTableCellSelectionCalculator::Calculate(TdxTableCell* AStartCell, TdxTableCell* AEndCell,
                                           bool AIsColumnSelected) const {
  // Rows and columns of different tables cannot be compared, so callers must first climb to cells
  // of one table, as UpdateTableSelectionEnd does.
  if (!AStartCell || !AEndCell || AStartCell->Table() != AEndCell->Table())
    RaiseInternalError();
  return CalculateCore(AStartCell, AEndCell, AStartCell->Table(), AIsColumnSelected);
}

// Takes the column range from the two cells, then walks the rows from the start row on, so the
// collection begins with the start cell's row in either direction. The result is new and no
// reference is taken on it here; the caller has to take one.
TdxSelectedCellsCollection*
TdxTableCellSelectionCalculator::CalculateCore(TdxTableCell* AStartCell, TdxTableCell* AEndCell,
                                               TdxTable* ATable, bool AIsColumnSelected) const {
  // These are compared with GridBefore plus column spans in AddSelectedCellsInRow, so they are
  // grid columns and not cell indices.
  const int32_t startColumn = AStartCell->GetStartColumnIndexConsiderRowGrid();
  const int32_t endColumn = AEndCell->GetStartColumnIndexConsiderRowGrid();
  const int32_t startRow = AStartCell->RowIndex();
  const int32_t endRow = AEndCell->RowIndex();
  // The rows decide the direction, and the columns only within one row. From row 3, column 0 to
  // row 1, column 4 is backward although the column grows; a single cell counts as forward.
  const bool forward = startRow != endRow ? endRow >= startRow : endColumn >= startColumn;
  const int32_t left = std::min(startColumn, endColumn);
  int32_t right = std::max(startColumn, endColumn);
  auto* result = new TdxSelectedCellsCollection();
  if (AIsColumnSelected) {
    // Columns run down to the last row also when the drag went leftwards
    // (walking up from the start row to the last row would select nothing),
    // each row left to right so that its item covers the cells between.
    right += AStartCell->ColumnSpan() - 1;
    // The end row plays no part here. The walk stops at the first row that has no cell in the
    // range, so the block has no gaps between its rows.
    for (int32_t row = startRow; row < ATable->Rows().Count(); ++row)
      if (!AddSelectedCellsInRow(result, ATable->Rows()[row], left, right, true))
        break;
    return result;
  }
  if (forward) {
    // Widens the range to the last grid column the end cell covers: from column 1 to an end cell
    // at column 3 with span 2, right becomes 3 + 2 - 1 = 4.
    right += AEndCell->ColumnSpan() - 1;
    for (int32_t row = startRow; row <= endRow; ++row)
      if (!AddSelectedCellsInRow(result, ATable->Rows()[row], left, right, true))
        break;
  } else {
    // Going up or left the start cell is the right-hand one, so its span is the one added here.
    // Each row is then stored with its right cell first.
    right += AStartCell->ColumnSpan() - 1;
    for (int32_t row = startRow; row >= endRow; --row)
      if (!AddSelectedCellsInRow(result, ATable->Rows()[row], left, right, false))
        break;
  }
  return result;
}

// Finds the cells that cover a column range by adding up spans. With GridBefore 1 and spans 2, 1
// and 3, the cells end before columns 3, 4 and 7; the range 3 to 4 gives first = 1, since 3 < 4,
// and last = 2, since 4 < 7. Returns false and adds nothing when the row ends at or before
// AStartColumn.
bool TdxTableCellSelectionCalculator::AddSelectedCellsInRow(TdxSelectedCellsCollection* ACollection,
                                                            TdxTableRow* ARow, int32_t AStartColumn,
                                                            int32_t AEndColumn, bool AForward) {
  const TdxTableCellCollection& cells = ARow->Cells();
  // 64 bits wide, so that adding up the 32-bit spans cannot overflow.
  int64_t position = ARow->GridBefore();
  int32_t first = -1;
  int32_t last = -1;
  for (int32_t i = 0; i < cells.Count(); ++i) {
    position += cells[i]->ColumnSpan();
    if (first < 0 && AStartColumn < position)
      first = i;
    // Set before the test, so a row that ends short of AEndColumn is taken up to its last cell.
    last = i;
    if (AEndColumn < position)
      break;
  }
  if (first < 0 || last < 0)
    return false;
  // A backward interval has its right cell as the start cell. SetItemToCellsInRow and
  // IsForwardCellSelection rely on this order.
  if (AForward)
    ACollection->AddSelectedCells(ARow, first, last);
  else
    ACollection->AddSelectedCells(ARow, last, first);
  return true;
}

// ---- TdxSelection: cells and positions -------------------------------------------

int32_t TdxSelection::CellStart(const TdxTableCell* ACell) {
  return ACell->PieceTable()->Paragraphs()->GetItem(ACell->StartParagraphIndex())->LogPosition();
}

// The last position that still belongs to the cell; callers add 1 to get the first position after
// it.
int32_t TdxSelection::CellEnd(const TdxTableCell* ACell) {
  return ACell->PieceTable()->Paragraphs()->GetItem(ACell->EndParagraphIndex())->EndLogPosition();
}

// An index outside the piece table, -1 included, gives null, so GetNeighbourCell can step past
// either end without a check of its own.
TdxTableCell* TdxSelection::CellOfParagraph(int32_t AParagraphIndex) const {
  auto* pieceTable = static_cast<TdxPieceTable*>(PieceTable());
  if (AParagraphIndex < 0 || AParagraphIndex >= pieceTable->Paragraphs()->Count())
    return nullptr;
  return pieceTable->TableCellsManager()->GetCellByParagraphIndex(AParagraphIndex);
}

TdxTableCell* TdxSelection::CellAtLogPosition(int32_t ALogPosition) const {
  return CellOfParagraph(PieceTable()->FindParagraphIndex(ALogPosition));
}

// The range may be given in either order and must reach the position after the cell. A cell at 10
// to 14 is inside 10..15 but not inside 10..14.
bool TdxSelection::IsCellInsideRange(const TdxTableCell* ACell, int32_t AStart, int32_t AEnd) {
  return CellStart(ACell) >= std::min(AStart, AEnd) && std::max(AStart, AEnd) >= CellEnd(ACell) + 1;
}

// True when the range begins before the position after the cell and reaches it. For a cell at 10
// to 14, 12..15 crosses the end, while 12..14 and 15..20 do not.
bool TdxSelection::IsRangeCrossingCellEnd(const TdxTableCell* ACell, int32_t AStart, int32_t AEnd) {
  const int32_t afterCell = CellEnd(ACell) + 1;
  return std::min(AStart, AEnd) < afterCell && afterCell <= std::max(AStart, AEnd);
}

// Replaces the deeper cell by the cell around it at the other's level, in the caller's own
// variables. Equal levels do not mean one table: the cells may still lie in two separate tables.
void TdxSelection::NormalizeNestingLevels(TdxTableCell*& AFirstCell,
                                          TdxTableCell*& ASecondCell) const {
  if (!AFirstCell || !ASecondCell)
    return;
  const int32_t firstLevel = AFirstCell->Table()->NestedLevel();
  const int32_t secondLevel = ASecondCell->Table()->NestedLevel();
  if (firstLevel == secondLevel)
    return;
  TdxTableCellsManager* manager = static_cast<TdxPieceTable*>(PieceTable())->TableCellsManager();
  if (firstLevel > secondLevel)
    AFirstCell = manager->GetCellByNestingLevel(AFirstCell->StartParagraphIndex(), secondLevel);
  else
    ASecondCell = manager->GetCellByNestingLevel(ASecondCell->StartParagraphIndex(), firstLevel);
}

// Climbs from the second cell's table through its parent cells, at any depth. A cell does not
// count as its own parent, and a null cell gives false.
bool TdxSelection::FirstCellIsParentCellForSecondCellsTable(const TdxTableCell* AFirstCell,
                                                            const TdxTableCell* ASecondCell) {
  if (!AFirstCell || !ASecondCell)
    return false;
  for (const TdxTableCell* parent = ASecondCell->Table()->ParentCell(); parent;
       parent = parent->Table()->ParentCell())
    if (parent == AFirstCell)
      return true;
  return false;
}

// Levels the cells, then climbs from both in step until they meet in one table. If levelling makes
// them the same cell, one encloses the other and the answer is false. The pointers are copies, so
// the caller's cells stay as they were and it has to level them itself afterwards.
bool TdxSelection::FirstAndSecondCellHaveCommonTableButSecondCellNotParentForFirstCell(
    TdxTableCell* AFirstCell, TdxTableCell* ASecondCell) const {
  if (!AFirstCell || !ASecondCell)
    return false;
  NormalizeNestingLevels(AFirstCell, ASecondCell);
  if (AFirstCell == ASecondCell)
    return false;
  const TdxTableCell* first = AFirstCell;
  const TdxTableCell* second = ASecondCell;
  while (first && second) {
    if (first->Table() == second->Table())
      return true;
    first = first->Table()->ParentCell();
    second = second->Table()->ParentCell();
  }
  return false;
}

// Finds the position the gesture is to be measured from. Building a block moves the item's start
// to a cell edge, so while only one cell is selected the original start is preferred if it lies in
// that cell.
int32_t TdxSelection::CalculateTableSelectionStart(int32_t ALogPosition) const {
  const int32_t start = FItems->First()->Start();
  const TdxSelectedTableStructureBase* cells = SelectedCells();
  const TdxTableCell* first = cells ? cells->FirstSelectedCell() : nullptr;
  if (first && cells->SelectedOnlyOneCell()) {
    const int32_t original = cells->OriginalStartLogPosition();
    const int32_t afterCell = CellEnd(first) + 1;
    if (CellStart(first) <= original && original < afterCell)
      return original;
    // A backward item starts just after its cell, which is already outside it. For a cell at 10 to
    // 14 and a start of 15, moving to 12 gives 14, back inside the cell.
    if (ALogPosition < start && start == afterCell)
      return start - 1;
  }
  return start;
}

TdxTableCell* TdxSelection::GetCellByLogPosition(int32_t AStart, int32_t ALogPosition) const {
  const int32_t paragraphIndex = PieceTable()->FindParagraphIndex(ALogPosition);
  TdxTableCell* cell = CellOfParagraph(paragraphIndex);
  // A position at the start of the paragraph after a table, reached going
  // forward, still belongs to the table's last cell.
  if (!cell && ALogPosition >= AStart && paragraphIndex > 0 &&
      static_cast<TdxPieceTable*>(PieceTable())
              ->Paragraphs()
              ->GetItem(paragraphIndex)
              ->LogPosition() == ALogPosition)
    cell = CellOfParagraph(paragraphIndex - 1);
  return cell;
}

// Null when the adjacent paragraph is in no cell or does not exist.
TdxTableCell* TdxSelection::GetNeighbourCell(const TdxTableCell* ACell,
                                             bool ABackwardTarget) const {
  return ABackwardTarget ? CellOfParagraph(ACell->StartParagraphIndex() - 1)
                         : CellOfParagraph(ACell->EndParagraphIndex() + 1);
}

// Steps back one cell towards the start when the range does not really take in ACell. Dragging
// from 2 to 10 with a cell starting at 10 picks the cell before it, because 10 <= 10; with
// AConsiderCellStart the test is 10 < 10 and the cell is kept. The cell that was last in the block
// is also given up once the range no longer covers it whole, which lets a block shrink. Without a
// neighbour ACell stays.
TdxTableCell* TdxSelection::CorrectEndCell(int32_t AStart, int32_t AEnd, TdxTableCell* ACell,
                                           const TdxTableCell* ALastCell,
                                           bool AConsiderCellStart) const {
  const int32_t farEnd = std::max(AStart, AEnd);
  const bool beforeCell =
      AConsiderCellStart ? farEnd < CellStart(ACell) : farEnd <= CellStart(ACell);
  if ((ACell == ALastCell && !IsCellInsideRange(ACell, AStart, AEnd)) || beforeCell)
    if (TdxTableCell* neighbour = GetNeighbourCell(ACell, AStart <= AEnd))
      return neighbour;
  return ACell;
}

// The end cell of the block's last row, or the start cell while there is no block yet.
TdxTableCell* TdxSelection::GetLastSelectedCell() const {
  TdxSelectedTableStructureBase* cells = SelectedCells();
  if (!cells)
    return nullptr;
  if (auto* collection = dynamic_cast<TdxSelectedCellsCollection*>(cells);
      collection && collection->IsNotEmpty())
    return collection->Last()->EndCell();
  return cells->FirstSelectedCell();
}

// Chooses the end cell in view of the block as it stands, so the result depends on the previous
// call as well as on the position. Null means that the position is in no cell.
TdxTableCell* TdxSelection::CalculateEndCell(int32_t AStart, int32_t ALogPosition,
                                             bool AConsiderCellStart) const {
  TdxTableCell* first = SelectedCells() ? SelectedCells()->FirstSelectedCell() : nullptr;
  if (AStart == ALogPosition)
    return first;
  TdxTableCell* cell = GetCellByLogPosition(AStart, ALogPosition);
  if (!cell || cell == first)
    return cell;
  const TdxTableCell* last = GetLastSelectedCell();
  // A different cell in the same column as the last one is a purely vertical move, which needs no
  // correction.
  if (!last || (last != cell && last->GetStartColumnIndexConsiderRowGrid() ==
                                    cell->GetStartColumnIndexConsiderRowGrid()))
    return cell;
  TdxTableCell* corrected = CorrectEndCell(AStart, ALogPosition, cell, last, AConsiderCellStart);
  if (corrected->Row() == last->Row())
    return corrected;
  const int32_t correctedColumn = corrected->GetStartColumnIndexConsiderRowGrid();
  const int32_t lastColumn = last->GetStartColumnIndexConsiderRowGrid();
  // On a change of row the column already reached is kept. Going forward with the last cell at
  // column 3, a corrected cell at column 1 of the next row becomes the cell at column 3, so the
  // block does not narrow just because the pointer entered another row.
  const int32_t column = AStart < ALogPosition ? std::max(correctedColumn, lastColumn)
                                               : std::min(correctedColumn, lastColumn);
  return corrected->Table()->GetCell(corrected->Row(), column);
}

// One level below the start cell's table is the table lying directly in the start cell, and that
// is where CalculateRowBoundary stops climbing. Without selected cells it climbs to the outermost
// row.
int32_t TdxSelection::GetEndNestingLevel(const TdxTableCell* ACell) const {
  if (!ACell || !SelectedCells() || !SelectedCells()->IsNotEmpty())
    return 0;
  return ACell->Table()->NestedLevel() + 1;
}

// Climbs from ACell to the row of the table at ANestingLevel and returns that row's far edge as
// seen from the selection's start, so that the whole row is covered. For a row at 20 to 39, a
// position after the start gives 40 and one before it gives 20.
int32_t TdxSelection::CalculateRowBoundary(int32_t ALogPosition, const TdxTableCell* ACell,
                                           int32_t ANestingLevel) const {
  const TdxTableRow* row = ACell->Row();
  while (row->Table()->NestedLevel() > ANestingLevel && row->Table()->ParentCell())
    row = row->Table()->ParentCell()->Row();
  // A cell that continues a vertical merge holds no text of its own.
  const TdxTableCellCollection& cells = row->Cells();
  const TdxTableCell* first = nullptr;
  const TdxTableCell* last = nullptr;
  for (int32_t i = 0; i < cells.Count(); ++i)
    if (cells[i]->VerticalMerging() != TdxMergingState::Continue) {
      if (!first)
        first = cells[i];
      last = cells[i];
    }
  // Each cell of the row continues a merge, so the outer cells have to serve.
  if (!first) {
    first = row->FirstCell();
    last = row->LastCell();
  }
  const int32_t rowStart = CellStart(first);
  const int32_t rowEnd = CellEnd(last) + 1;
  return ALogPosition < Start() ? std::min(rowStart, rowEnd) : std::max(rowStart, rowEnd);
}

// The near edge, opposite to CalculateRowBoundary: for a row at 20 to 39, a forward selection
// starts at 20 and a backward one at 40. An empty selection counts as backward.
int32_t TdxSelection::CalculateRowStartPosition(const TdxTableRow* ARow) const {
  return Start() < End() ? CellStart(ARow->FirstCell()) : CellEnd(ARow->LastCell()) + 1;
}

// Acts only on a block. The replacement is built from the old collection before SetSelectedCells
// puts it in that collection's place.
void TdxSelection::ResetTableSelectionToStartCell() {
  if (auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(SelectedCells()))
    SetSelectedCells(new TdxStartSelectedCellInTable(*cells));
}

// ---- TdxSelection: blocks and items ---------------------------------------------

void TdxSelection::ManuallySetTableSelectionStructureAndChangeSelection(TdxTableCell* AStartCell,
                                                                        TdxTableCell* AEndCell,
                                                                        bool AIsColumnSelected) {
  TdxSelectedCellsCollection* block =
      TdxTableCellSelectionCalculator(static_cast<TdxPieceTable*>(PieceTable()))
          .Calculate(AStartCell, AEndCell, AIsColumnSelected);
  // The block comes without a reference, so one is held while it is in use here and dropped on
  // leaving, also when an exception is thrown.
  TdxReferencedObject::AddReference(block);
  ScopeClose release([&block] { TdxReferencedObject::Release(block); });
  // Carries the place where the gesture began from block to block; CalculateTableSelectionStart
  // needs it when the drag returns to the start cell.
  if (SelectedCells())
    block->SetOriginalStartLogPosition(SelectedCells()->OriginalStartLogPosition());
  ChangeSelection(block);
  SetSelectedCells(block);
}

// Removes the rows of the gesture's previous block first, since otherwise each mouse move would
// add another set of items.
void TdxSelection::ChangeSelection(const TdxSelectedCellsCollection* ACollection) {
  ClearSelectionInTable();
  // Must be worked out before the loop: for a single cell it is read from Start() and End(), which
  // the loop overwrites.
  const bool forward = IsForwardCellSelection(ACollection);
  const int32_t rows = ACollection->RowsCount();
  // The first row reuses the active item, the current gesture's; each
  // further row gets an item of its own, so the block is the last items
  // also when items of earlier gestures come before it.
  for (int32_t i = 0; i < rows; ++i) {
    if (i > 0)
      AddSelection(CreateSelectionItem(PieceTable()));
    // Relies on AddSelection having made the new item the active one.
    SetItemToCellsInRow(ActiveSelection(), ACollection->GetItem(i), forward);
  }
  RemoveIntersectedSelectionItems(rows);
}

// A single cell has no direction of its own, so the present start and end decide, as they do for
// an empty block. Several rows compare their row indices, and one row compares its cell indices,
// which are swapped for a backward block.
bool TdxSelection::IsForwardCellSelection(const TdxSelectedCellsCollection* ACollection) const {
  if (ACollection->SelectedOnlyOneCell())
    return End() >= Start();
  const TdxSelectedCellsIntervalInRow* first = ACollection->First();
  const TdxSelectedCellsIntervalInRow* last = ACollection->Last();
  if (!first)
    return End() >= Start();
  if (first->Row() != last->Row())
    return first->Row()->IndexInTable() < last->Row()->IndexInTable();
  return first->EndCellIndex() >= first->StartCellIndex();
}

// Covers the cells whole in the direction of the drag. For cells at 10 to 14 and 15 to 19, forward
// gives start 10 and end 20; backward, where the start cell is the right one, gives start 20 and
// end 10.
void TdxSelection::SetItemToCellsInRow(TdxSelectionItem* AItem,
                                       const TdxSelectedCellsIntervalInRow* AInterval,
                                       bool AForward) {
  const TdxTableCell* startCell = AInterval->StartCell();
  const TdxTableCell* endCell = AInterval->EndCell();
  if (!startCell || !endCell)
    RaiseInternalError();
  AItem->SetIsSelectionInTable(true);
  const TdxSelection* modelSelection = DocumentModel()->Selection();
  // The generation ties the rows of one gesture together, so that they can later be removed
  // together.
  AItem->SetGeneration(modelSelection ? modelSelection->SelectionGeneration()
                                      : FSelectionGeneration);
  if (AForward) {
    AItem->SetStart(CellStart(startCell));
    AItem->SetEnd(CellEnd(endCell) + 1);
  } else {
    AItem->SetStart(CellEnd(startCell) + 1);
    AItem->SetEnd(CellStart(endCell));
  }
}

// The new items must be the last ones in the list; only the items before them are tested and
// removed.
void TdxSelection::RemoveIntersectedSelectionItems(int32_t ALastInsertedItemsCount) {
  const int32_t firstNew = FItems->Count() - ALastInsertedItemsCount;
  if (firstNew <= 0)
    return;
  // Generations are collected instead of items, so one overlapped row of an older block takes that
  // block's other rows with it.
  std::set<int32_t> generations;
  for (int32_t n = firstNew; n < FItems->Count(); ++n) {
    const TdxSelectionItem* added = FItems->GetItem(n);
    const int32_t start = added->NormalizedStart();
    const int32_t end = added->NormalizedEnd();
    for (int32_t o = 0; o < firstNew; ++o) {
      const TdxSelectionItem* old = FItems->GetItem(o);
      const int32_t oldStart = old->NormalizedStart();
      const int32_t oldEnd = old->NormalizedEnd();
      // The new end or start lies strictly inside the old item, or the new item covers the old
      // one. Items that only touch both stay, such as 0..10 and 10..20, but an empty old item at
      // 10 is covered by 10..20 and goes.
      if ((oldStart < end && end < oldEnd) || (oldStart < start && start < oldEnd) ||
          (start <= oldStart && oldEnd <= end))
        generations.insert(old->Generation());
    }
  }
  if (generations.empty())
    return;
  // Runs backwards so that a removal does not shift the indices still to be visited.
  for (int32_t o = firstNew - 1; o >= 0; --o)
    if (generations.count(FItems->GetItem(o)->Generation()))
      RemoveItem(o);
  FActiveSelectionChanged = true;
}

void TdxSelection::ClearSelectionInTable() {
  // Starts at the item before the last, because ChangeSelection goes on to reuse the last one.
  // With fewer than two items nothing happens. Items of other generations stay, as they belong to
  // other gestures.
  for (int32_t i = FItems->Count() - 2; i >= 0; --i) {
    const TdxSelectionItem* item = FItems->GetItem(i);
    if (item->IsSelectionInTable() && item->Generation() == FSelectionGeneration) {
      RemoveItem(i);
      FActiveSelectionChanged = true;
    }
  }
}

// Judges by the block alone and does not look at the items.
bool TdxSelection::IsWholeSelectionInOneTable() const {
  auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(SelectedCells());
  return cells && cells->IsNotEmpty();
}

std::vector<TdxTableRow*> TdxSelection::GetSelectedTableRows() const {
  if (!IsWholeSelectionInOneTable())
    return {};
  // IsWholeSelectionInOneTable has just found a collection, so the cast needs no check of its own.
  return static_cast<TdxSelectedCellsCollection*>(SelectedCells())->GetSelectedTableRows();
}

// Without a block there is nothing to violate, so the answer is true. Otherwise each item has to
// fit into a single row's interval; an item that spans two rows fails.
bool TdxSelection::IsSelectionWithinSelectedCells() const {
  auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(SelectedCells());
  if (!cells)
    return true;
  for (int32_t i = 0; i < FItems->Count(); ++i) {
    const TdxSelectionItem* item = FItems->GetItem(i);
    bool within = false;
    for (int32_t k = 0; k < cells->RowsCount(); ++k) {
      const TdxSelectedCellsIntervalInRow* interval = cells->GetItem(k);
      const TdxTableCell* startCell = interval->StartCell();
      const TdxTableCell* endCell = interval->EndCell();
      // Ends the search for this item, which then counts as lying outside.
      if (!startCell || !endCell || interval->Row()->PieceTable() != PieceTable())
        break;
      // The item's end is exclusive, hence the -1: a cell at 10 to 14 accepts the item 10..15.
      if (item->Start() >= CellStart(startCell) && CellEnd(endCell) >= item->End() - 1) {
        within = true;
        break;
      }
    }
    if (!within)
      return false;
  }
  return true;
}

// ---- TdxSelection: following the mouse and the keyboard ---------------------------

void TdxSelection::UpdateTableSelectionStart(int32_t ALogPosition) {
  // Moves the start out to a row edge once the position has left the start cell's table, so that
  // the start row is taken whole. Without a start cell the selection began in text and its start
  // stays.
  TdxTableCell* startCell = SelectedCells() ? SelectedCells()->FirstSelectedCell() : nullptr;
  if (!startCell)
    return;
  TdxTableCell* cell = CellAtLogPosition(ALogPosition);
  TdxTableCellsManager* manager = static_cast<TdxPieceTable*>(PieceTable())->TableCellsManager();
  if (!cell || FirstCellIsParentCellForSecondCellsTable(cell, startCell)) {
    // The level of the table lying directly in the cell that was reached: from a start cell at
    // level 2 to a cell at level 0, the row of the level 1 table is used. A position outside all
    // cells gives level 0, the outermost row.
    const int32_t level = cell ? cell->Table()->NestedLevel() + 1 : 0;
    TdxTableCell* enclosing =
        manager->GetCellByNestingLevel(startCell->StartParagraphIndex(), level);
    SetStart(CalculateRowStartPosition(enclosing->Row()));
    return;
  }
  TdxTableCell* topStart = manager->GetCellByNestingLevel(startCell->StartParagraphIndex(), 0);
  TdxTableCell* topCell = manager->GetCellByNestingLevel(cell->StartParagraphIndex(), 0);
  // Positions within one outermost table leave the start alone here; UpdateTableSelectionEnd makes
  // a block of them where it can.
  if (topStart->Table() != topCell->Table())
    SetStart(CalculateRowStartPosition(topStart->Row()));
}

void TdxSelection::UpdateTableSelectionEnd(int32_t ALogPosition, bool AConsiderCellStart) {
  // Must come first, because the end cell is judged by the range from this start.
  const int32_t start = CalculateTableSelectionStart(ALogPosition);
  TdxTableCell* startCell = SelectedCells() ? SelectedCells()->FirstSelectedCell() : nullptr;
  TdxTableCell* endCell = CalculateEndCell(start, ALogPosition, AConsiderCellStart);

  // Text inside the start cell.
  if (startCell && endCell == startCell && !IsRangeCrossingCellEnd(startCell, start, End())) {
    // Keeps a one-cell block with the original start, so the drag can leave the cell and return
    // again. The old block is read before it is replaced.
    SetSelectedCells(
        new TdxSelectedCellsCollection(startCell, SelectedCells()->OriginalStartLogPosition()));
    // Undoes the cell edge that a larger block may have put here, so that plain text is selected
    // again.
    SetStart(start);
    ClearSelectionInTable();
    return;
  }
  // The end is in plain text or in a cell around the start cell's table. The block shrinks to its
  // start cell, and the end stays as it is.
  if (!endCell || FirstCellIsParentCellForSecondCellsTable(endCell, startCell)) {
    ResetTableSelectionToStartCell();
    return;
  }
  // The end has just entered a table from the text before it: it stays
  // where the caller put it.
  bool enteredTable = false;
  // The run before the end is read below, so the index must be at least 1.
  const int32_t endRunIndex = Interval()->End().RunIndex();
  TdxCustomPieceTable* active = DocumentModel()->ActivePieceTable();
  if (active && endRunIndex >= 1 && endRunIndex < active->Runs()->Count()) {
    const TdxParagraphBase* before = active->Runs()->GetItem(endRunIndex - 1)->Paragraph();
    const TdxParagraphBase* at = active->Runs()->GetItem(endRunIndex)->Paragraph();
    enteredTable =
        !active->IsParagraphInCell(before) && active->IsParagraphInCell(at) && IsSelectionChanged();
  }
  // The selection began outside the cells, or in a cell around the end cell's table. The end moves
  // to a row's far edge, so that rows of the entered table are taken whole.
  if (!SelectedCells()->IsNotEmpty() ||
      FirstCellIsParentCellForSecondCellsTable(startCell, endCell)) {
    ResetTableSelectionToStartCell();
    if (!enteredTable)
      SetEnd(CalculateRowBoundary(ALogPosition, endCell, GetEndNestingLevel(startCell)));
    return;
  }
  if (startCell->Table() == endCell->Table()) {
    ManuallySetTableSelectionStructureAndChangeSelection(startCell, endCell);
    return;
  }
  // The cells lie in different tables that meet further up. Levelling alone may bring them into
  // one table; otherwise both climb in step until they do.
  if (FirstAndSecondCellHaveCommonTableButSecondCellNotParentForFirstCell(startCell, endCell)) {
    NormalizeNestingLevels(startCell, endCell);
    if (startCell->Table() == endCell->Table()) {
      ManuallySetTableSelectionStructureAndChangeSelection(startCell, endCell);
      return;
    }
    TdxTableCell* first = startCell->Table()->ParentCell();
    TdxTableCell* second = endCell->Table()->ParentCell();
    for (; first && second;
         first = first->Table()->ParentCell(), second = second->Table()->ParentCell())
      if (first->Table() == second->Table()) {
        // With the start in a table inside cell A and the end in a table inside cell B of one
        // outer table, the block runs from A to B.
        ManuallySetTableSelectionStructureAndChangeSelection(first, second);
        return;
      }
    return;
  }
  // The tables have no table in common, so no block can be formed, and the end goes to the edge of
  // the outermost row around the end cell.
  ResetTableSelectionToStartCell();
  if (!enteredTable)
    SetEnd(CalculateRowBoundary(ALogPosition, endCell, 0));
}

} // namespace zendrel
