/*
 * Finds the position the caret lands on when it goes one row up or down. CalculateNextPosition
 * settles the X to aim at and brings the caret's layout up to date, FindTargetRow chooses a row,
 * and TargetCharacterPosition turns that row and X into a document position. MovesUp() sets the
 * direction throughout, so each search mirrors itself around it. X travels by reference through
 * the row search, because leaving a table cell can change it. A search that finds no row returns
 * null, which becomes DefaultPosition().
 */
#include "engine/commands/NextCaretPositionCalculators.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/Row.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"

namespace zendrel {

namespace {

using TLevel = TdxDocumentLayoutDetailsLevel;

// Compares pointers, so ARow must be the very object the collection holds; -1 when it is not
// there.
int32_t IndexOfRow(TdxRowCollection* ARows, TdxRow* ARow) {
  for (int32_t i = 0; i < ARows->Count(); ++i)
    if (ARows->GetItem(i) == ARow)
      return i;
  return -1;
}

// The cell of the table row under X: X in a gap takes the cell after it,
// X beyond either end the cell at that end; cells without rows in the
// column pass to the following ones.
TdxTableCellViewInfo* CellUnderX(TdxTableRowViewInfoBase* ATableRow, TdxColumn* AColumn,
                                 int32_t AX) {
  TdxTableCellViewInfoCollection& cells = ATableRow->Cells();
  const int32_t count = cells.Count();
  if (!count)
    return nullptr;
  // The last cell stands unless an earlier one matches, which covers X beyond the right end.
  int32_t index = count - 1;
  // Only right edges are compared, so the cells must run from left to right. With cells 0..100 and
  // 120..200, X 110 fails the first and takes the second, while X 100 still belongs to the first.
  for (int32_t i = 0; i < count; ++i)
    if (AX <= cells[i]->GetBounds().Right) {
      index = i;
      break;
    }
  // Tries the chosen cell and those to its right, never those to its left, so the result can be
  // null although an earlier cell has rows in the column.
  for (int32_t i = index; i < count; ++i)
    if (cells[i]->GetFirstRow(AColumn))
      return cells[i];
  return nullptr;
}

} // namespace

// Null while the control has no inner control; CalculateNextPosition tests this before any search
// starts.
TdxRichEditView* TdxNextCaretPositionVerticalDirectionCalculator::View() const {
  IdxInnerControl* inner = FControl->InnerControl();
  return inner ? inner->ActiveView() : nullptr;
}

TdxPieceTable* TdxNextCaretPositionVerticalDirectionCalculator::ActivePieceTable() const {
  IdxInnerControl* inner = FControl->InnerControl();
  return inner && inner->DocumentModel() ? inner->DocumentModel()->ActivePieceTable() : nullptr;
}

// The plain calculators answer with a null position when there is no row to go to; the Extend ones
// below answer with an end of the document.
TdxDocumentModelPosition TdxNextCaretPositionVerticalDirectionCalculator::DefaultPosition() {
  return TdxDocumentModelPosition::Null();
}

int32_t
TdxNextCaretPositionVerticalDirectionCalculator::CorrectCaretXInCell(TdxTableCellViewInfo* ACell,
                                                                     int32_t AX) {
  const TRect bounds = ACell->GetBounds();
  // Right is exclusive, so a cell 100..200 turns X 250 into 199 and X 40 into 100. The max keeps
  // the upper bound from falling below the lower one in a cell of no width, where std::clamp would
  // be undefined.
  return std::clamp(AX, bounds.Left, std::max(bounds.Left, bounds.Right - 1));
}

bool TdxNextCaretPositionVerticalDirectionCalculator::AreSeveralCellsSelected() const {
  IdxInnerControl* inner = FControl->InnerControl();
  TdxDocumentModel* model = inner ? inner->DocumentModel() : nullptr;
  if (!model)
    return false;
  // A selection of cells held in another class fails the cast and counts as not several, as does a
  // null one.
  auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(model->Selection()->SelectedCells());
  return cells && cells->IsNotEmpty() && !cells->SelectedOnlyOneCell();
}

// With no row above, the selection's end goes to the start of the first paragraph.
TdxDocumentModelPosition TdxExtendNextCaretPositionLineUpCalculator::DefaultPosition() {
  return TdxDocumentModelPosition::FromParagraphStart(ActivePieceTable(), 0);
}

// With no row below, the end goes to the end of the last paragraph; the index needs at least one
// paragraph.
TdxDocumentModelPosition TdxExtendNextCaretPositionLineDownCalculator::DefaultPosition() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  return TdxDocumentModelPosition::FromParagraphEnd(pieceTable,
                                                    pieceTable->Paragraphs()->Count() - 1);
}

// Ignores the X passed in: from a cell whose right edge is 200, the search goes on at 190 wherever
// the caret stood.
int32_t
TdxExtendNextCaretPositionLineDownCalculator::CorrectCaretXInCell(TdxTableCellViewInfo* ACell,
                                                                  int32_t) {
  const TRect bounds = ACell->GetBounds();
  return bounds.Right - 10;
}

// Leads a row found by plain stepping to the cell that lies under X. A null row, a row outside
// tables, or a table row with no usable cell comes back unchanged.
TdxRow* TdxNextCaretPositionVerticalDirectionCalculator::EnterTableAt(TdxRow* ARow,
                                                                      TdxColumn* AColumn,
                                                                      int32_t AX) {
  TdxTableCellViewInfo* cell = ARow ? ARow->GetCellViewInfo() : nullptr;
  if (!cell)
    return ARow;
  // The row's outermost table first, then level by level inwards at X.
  while (cell->TableViewInfo()->ParentTableCellViewInfo())
    cell = cell->TableViewInfo()->ParentTableCellViewInfo();
  TdxTableCellViewInfo* target = CellUnderX(cell->GetTableRow(), AColumn, AX);
  if (!target)
    return ARow;
  // A caret coming from below meets the cell's last row first, one coming from above its first
  // row.
  TdxRow* edge = MovesUp() ? target->GetLastRow(AColumn) : target->GetFirstRow(AColumn);
  return edge ? EnterNestedTablesAt(target, edge, AColumn, AX) : ARow;
}

// Goes one nesting level deeper with each pass, keeping the last good edge row as the answer if a
// level offers no row under X.
TdxRow* TdxNextCaretPositionVerticalDirectionCalculator::EnterNestedTablesAt(
    TdxTableCellViewInfo* ACell, TdxRow* AEdge, TdxColumn* AColumn, int32_t AX) {
  TdxTableCellViewInfo* cell = ACell;
  TdxRow* edge = AEdge;
  for (;;) {
    // The edge row lies in a table nested in the cell when its own cell is
    // a deeper one: that table's cell under X, one level down.
    TdxTableCellViewInfo* inner = edge->GetCellViewInfo();
    if (!inner || inner == cell)
      return edge;
    // Climbs from the edge row's cell to the ancestor directly inside the current cell. If A holds
    // a table with B, and B one with C, an edge row in C climbs to B, so that X chooses among B's
    // neighbours before C's.
    while (inner->TableViewInfo()->ParentTableCellViewInfo() &&
           inner->TableViewInfo()->ParentTableCellViewInfo() != cell)
      inner = inner->TableViewInfo()->ParentTableCellViewInfo();
    // The climb reached an outermost table without meeting the cell, so the edge row is not nested
    // in it.
    if (inner->TableViewInfo()->ParentTableCellViewInfo() != cell)
      return edge;
    TdxTableCellViewInfo* target = CellUnderX(inner->GetTableRow(), AColumn, AX);
    TdxRow* next = !target     ? nullptr
                   : MovesUp() ? target->GetLastRow(AColumn)
                               : target->GetFirstRow(AColumn);
    if (!next)
      return edge;
    cell = target;
    edge = next;
  }
}

// Null at the first or last page, and when the neighbouring page has no area or no rows in the
// column under X.
TdxRow* TdxNextCaretPositionVerticalDirectionCalculator::RowOnNeighbourPage(
    TdxCaretPosition* ACaretPosition, int32_t AX) {
  TdxRichEditView* view = View();
  TdxDocumentLayoutPosition* position = ACaretPosition->LayoutPosition();
  TdxPage* page = position->Page();
  if (!MovesUp()) {
    // The page after the caret's may still be laid out by the worker.
    TdxRow* row = position->Row();
    // The position just after the caret's row, capped at the document's end. Formatting must reach
    // it before the page count is read below, or the next page could be taken for missing.
    const int32_t next = row->GetLastPosition(ActivePieceTable()).LogPosition() + 1;
    view->EnsureFormattingCompleteForLogPosition(
        std::min(next, ActivePieceTable()->DocumentEndLogPosition()));
  }
  TdxPageCollection* pages = view->FormattingController()->PageController()->Pages();
  int32_t index = -1;
  for (int32_t i = pages->Count() - 1; i >= 0; --i)
    if (pages->GetItem(i) == page) {
      index = i;
      break;
    }
  // A page not in the list leaves index at -1, which would make target 0 when moving down; hence
  // the separate test of index.
  const int32_t target = MovesUp() ? index - 1 : index + 1;
  if (index < 0 || target < 0 || target >= pages->Count())
    return nullptr;
  TdxPage* targetPage = pages->GetItem(target);
  if (targetPage->Areas()->Empty())
    return nullptr;
  TdxPageArea* area = MovesUp() ? targetPage->Areas()->Last() : targetPage->Areas()->First();
  TdxColumnCollection* columns = area->Columns();
  TdxColumn* column = nullptr;
  // The first column whose right edge is not left of X, else the last. With columns 0..300 and
  // 320..620, X 310 and X 700 both take the second.
  for (int32_t i = 0; i < columns->Count() && !column; ++i)
    if (AX <= columns->GetItem(i)->Bounds().Right || i == columns->Count() - 1)
      column = columns->GetItem(i);
  if (!column || column->Rows()->Empty())
    return nullptr;
  TdxRow* row = MovesUp() ? column->Rows()->Last() : column->Rows()->First();
  return EnterTableAt(row, column, AX);
}

TdxRow*
TdxNextCaretPositionVerticalDirectionCalculator::FindTargetRow(TdxCaretPosition* ACaretPosition,
                                                               int32_t& AX) {
  TdxDocumentLayoutPosition* position = ACaretPosition->LayoutPosition();
  TdxColumn* column = position->Column();
  TdxRow* row = position->Row();
  TdxPage* page = position->Page();
  // Frames can only be looked up with a page, so without one the plain search decides alone.
  if (!column || !row || !page)
    return FindTargetRowCore(ACaretPosition, AX);
  // A frame's text is drawn apart from the rows around it in the document:
  // the caret steps through its rows, then on to the text beside it, and a
  // frame whose text comes before the target row is entered first.
  const std::vector<TdxPageArea*> frames =
      page->GetParagraphFrameAreas(static_cast<TdxSimplePieceTable*>(ActivePieceTable()));
  if (std::find(frames.begin(), frames.end(), position->PageArea()) != frames.end()) {
    TdxRowCollection* rows = column->Rows();
    // Inside a frame the rows are stepped by index and X is left as it is; only past the first or
    // last row does the search leave the frame.
    const int32_t next = IndexOfRow(rows, row) + (MovesUp() ? -1 : 1);
    if (next >= 0 && next < rows->Count())
      return rows->GetItem(next);
    return RowBesideParagraphFrame(*position, rows);
  }
  TdxRow* target = FindTargetRowCore(ACaretPosition, AX);
  // Asked even when target is null: a frame ahead of the caret is then still entered.
  if (TdxRow* frame = ParagraphFrameRowBetween(frames, row, target))
    return frame;
  return target;
}

// The row search without regard to frames: within the column first, then on the neighbouring page.
TdxRow*
TdxNextCaretPositionVerticalDirectionCalculator::FindTargetRowCore(TdxCaretPosition* ACaretPosition,
                                                                   int32_t& AX) {
  TdxDocumentLayoutPosition* position = ACaretPosition->LayoutPosition();
  TdxColumn* column = position->Column();
  TdxRow* row = position->Row();
  if (!column || !row)
    return nullptr;
  TdxRowCollection* rows = column->Rows();
  const int32_t index = IndexOfRow(rows, row);
  if (index < 0)
    return nullptr;
  TdxTableCellViewInfo* cell = row->GetCellViewInfo();
  // Done before any cell is chosen, and written back to the caller, so the cell search and the
  // later character search use the same X.
  if (cell)
    AX = CorrectCaretXInCell(cell, AX);
  const int32_t step = MovesUp() ? -1 : 1;
  if (!cell) {
    const int32_t next = index + step;
    if (next < 0 || next >= rows->Count())
      return RowOnNeighbourPage(ACaretPosition, AX);
    return EnterTableAt(rows->GetItem(next), column, AX);
  }
  // Inside a cell: the neighbouring row of the cell, else the cell under X
  // in the next table row, else the row just outside the table.
  const int32_t next = index + step;
  // Calculators that enter the neighbouring cell at once skip the remaining rows of the caret's
  // own cell.
  if (!EntersNeighbourCellAtOnce() && next >= 0 && next < rows->Count() &&
      rows->GetItem(next)->GetCellViewInfo() == cell)
    return rows->GetItem(next);
  TdxTableRowViewInfoBase* tableRow = cell->GetTableRow();
  // Goes on past table rows that offer no cell under X or give the caret's own cell again, since
  // returning a row of that cell would not leave it.
  for (TdxTableRowViewInfoBase* neighbour = MovesUp() ? tableRow->Previous() : tableRow->Next();
       neighbour; neighbour = MovesUp() ? neighbour->Previous() : neighbour->Next()) {
    TdxTableCellViewInfo* target = CellUnderX(neighbour, column, AX);
    if (target && target != cell) {
      TdxRow* edge = MovesUp() ? target->GetLastRow(column) : target->GetFirstRow(column);
      if (edge)
        return EnterNestedTablesAt(target, edge, column, AX);
    }
  }
  TdxTableViewInfo* table = cell->TableViewInfo();
  // No table row took the caret, so rows of the same table are passed over until one belongs to
  // another table or to none.
  for (int32_t i = next; i >= 0 && i < rows->Count(); i += step) {
    TdxTableCellViewInfo* other = rows->GetItem(i)->GetCellViewInfo();
    if (!other || other->TableViewInfo() != table)
      return EnterTableAt(rows->GetItem(i), column, AX);
  }
  // The table runs to the column's edge in the direction of travel.
  return RowOnNeighbourPage(ACaretPosition, AX);
}

// Picks the frame row that comes before the target in document order, or null when the target is
// nearer.
TdxRow* TdxNextCaretPositionVerticalDirectionCalculator::ParagraphFrameRowBetween(
    const std::vector<TdxPageArea*>& AFrames, TdxRow* ARow, TdxRow* ATarget) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  // Frames of the text between the caret's row and the target row, in
  // document order: the nearest one in the direction of travel.
  const int32_t from = MovesUp() ? ARow->GetFirstPosition(pieceTable).LogPosition()
                                 : ARow->GetLastPosition(pieceTable).LogPosition();
  TdxRow* result = nullptr;
  int32_t best = 0;
  for (TdxPageArea* area : AFrames) {
    // Only the first column of the frame's area is looked at; its row nearest to the caret stands
    // for the whole frame.
    TdxRowCollection* rows = area->Columns()->First()->Rows();
    TdxRow* edge = MovesUp() ? rows->Last() : rows->First();
    const int32_t at = MovesUp() ? edge->GetLastPosition(pieceTable).LogPosition()
                                 : edge->GetFirstPosition(pieceTable).LogPosition();
    const bool ahead = MovesUp() ? at < from : at > from;
    const bool beforeTarget =
        !ATarget || (MovesUp() ? at > ATarget->GetLastPosition(pieceTable).LogPosition()
                               : at < ATarget->GetFirstPosition(pieceTable).LogPosition());
    // Moving down from a row ending at 50 to a target starting at 80, frames starting at 60 and 70
    // qualify and 60 wins; one at 90 lies behind the target. With a null target every frame ahead
    // qualifies. The value of best counts only once result is set.
    if (ahead && beforeTarget && (!result || (MovesUp() ? at > best : at < best))) {
      result = edge;
      best = at;
    }
  }
  return result;
}

// Looks the row up by document position instead of stepping through layout, as the adjoining text
// may be drawn elsewhere.
TdxRow* TdxNextCaretPositionVerticalDirectionCalculator::RowBesideParagraphFrame(
    const TdxDocumentLayoutPosition& ACaretPosition, TdxRowCollection* AFrameRows) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  // Out of a frame the caret goes on with the text next to the frame's in
  // the document, wherever that is drawn.
  const int32_t at = MovesUp() ? AFrameRows->First()->GetFirstPosition(pieceTable).LogPosition() - 1
                               : AFrameRows->Last()->GetLastPosition(pieceTable).LogPosition() + 1;
  // A frame at the very start gives -1 when moving up; there is no text to go to.
  if (at < 0 || at > pieceTable->DocumentEndLogPosition())
    return nullptr;
  // Of the caret's kind: a header's or footer's text is found on the
  // caret's page.
  std::unique_ptr<TdxCloneable> clone = ACaretPosition.CreateInstance();
  // The lookup moves the clone, so the caret's own layout position stays as it was.
  auto* position = static_cast<TdxDocumentLayoutPosition*>(clone.get());
  position->SetLogPosition(at);
  return position->Update(View()->DocumentLayout()->Pages(), TLevel::Row) ? position->Row()
                                                                          : nullptr;
}

// Chooses the character under X, then the side of it that is nearer.
TdxDocumentModelPosition
TdxNextCaretPositionVerticalDirectionCalculator::TargetCharacterPosition(TdxRow* ARow, int32_t AX) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  std::unique_ptr<TdxDetailRow> detail = View()->DocumentLayout()->CreateDetailRow(ARow);
  TdxCharacterBoxCollection* characters = detail->Characters();
  if (characters->Empty())
    return ARow->GetFirstPosition(pieceTable);
  // X right of every character takes the last one. The comparison is strict, so an X on the edge
  // between two characters belongs to the second.
  int32_t index = characters->Count() - 1;
  for (int32_t i = 0; i < characters->Count(); ++i)
    if (AX < characters->GetItem(i)->Bounds().Right) {
      index = i;
      break;
    }
  TdxCharacterBox* character = characters->GetItem(index);
  TdxDocumentModelPosition result = character->GetFirstPosition(pieceTable);
  const TRect& bounds = character->Bounds();
  const int32_t last = ARow->GetLastPosition(pieceTable).LogPosition();
  // For a character 100..110, X 107 lies past the middle at 105 and goes to the next position,
  // while X 105 stays. The row's last position is never passed, as the one after it would put the
  // caret on another row.
  if (result.LogPosition() < last && bounds.Left <= AX && AX < bounds.Right &&
      (bounds.Left + bounds.Right) / 2 < AX)
    result = TdxDocumentModelPosition::MoveForward(result);
  return result;
}

TdxDocumentModelPosition TdxNextCaretPositionVerticalDirectionCalculator::CalculateNextPosition(
    TdxCaretPosition* ACaretPosition) {
  TdxRichEditView* view = View();
  if (!view || !ACaretPosition)
    return DefaultPosition();
  // Held until the return, over the whole search, which works on raw pointers into the layout.
  TdxRichEditView::TSuspendFormattingGuard guard(view);
  int32_t x = ACaretPosition->X();
  // The stored X is kept only while it belongs to the caret's present position, so repeated moves
  // can hold their column through shorter lines. Otherwise it is taken anew from the left edge of
  // the caret's character, and stays as it was if that character cannot be found.
  if (ACaretPosition->XLogPosition() != ACaretPosition->GetCaretLogPosition() &&
      ACaretPosition->Update(TLevel::Character) && ACaretPosition->LayoutPosition()->Character()) {
    x = ACaretPosition->LayoutPosition()->Character()->Bounds().Left;
    ACaretPosition->SetX(x);
  }
  if (!ACaretPosition->Update(TLevel::Row))
    return DefaultPosition();
  // x is a local copy: a correction made in a cell reaches the character search but not the X
  // stored in the caret.
  TdxRow* row = FindTargetRow(ACaretPosition, x);
  if (!row)
    return DefaultPosition();
  TdxPieceTable* pieceTable = ActivePieceTable();
  // A row of another piece table is no valid goal. The answer is then a null position even for the
  // Extend calculators, not their end of the document.
  if (!row->Paragraph() || row->Paragraph()->PieceTable() != pieceTable) {
    TdxDocumentModelPosition none = TdxDocumentModelPosition::Null();
    return none;
  }
  return TargetCharacterPosition(row, x);
}

} // namespace zendrel
