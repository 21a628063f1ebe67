/*
 * Decides from a hit test what a mouse position means: selecting a floating object, comment, cell,
 * column or row, or dragging a table border. It also stretches selections to paragraph marks and
 * to the ends of table rows. Border dragging takes two steps: a Calculate method finds the row or
 * the column elements under the pointer, then the matching ShouldResize method asks a command
 * whether the change could run. The thresholds are fixed in the constructor, in layout units
 * except for the drag sizes, which stay in pixels until they are used.
 */
#include "engine/commands/EnhancedSelectionManager.h"

#include <algorithm>
#include <cmath>

#include "engine/commands/TableColumnBoundaryCommand.h"
#include "engine/commands/TableSelectionCommands.h"
#include "engine/commands/VirtualTableColumn.h"

#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellVerticalBorderCalculator.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/units/UnitConverter.h"
#include "platform/desktop/MouseMetrics.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Dpi.h"

namespace zendrel {

namespace {

using TSelectionLevel = TdxDocumentLayoutDetailsLevel;

// The paragraph of the selection's normalised end, the last one past the
// document's end.
TdxSimpleParagraph* SelectionEndParagraph(TdxPieceTable* APieceTable, TdxSelection* ASelection) {
  TdxSimpleParagraphCollection* paragraphs = APieceTable->Paragraphs();
  int32_t index = APieceTable->FindParagraphIndex(ASelection->NormalizedEnd());
  if (index < 0 || index >= paragraphs->Count())
    index = paragraphs->Count() - 1;
  return paragraphs->GetItem(index);
}

// The cell that holds the paragraph at a position. Null when the position has no paragraph, which
// callers treat the same as lying outside a table.
TdxTableCell* CellAt(TdxPieceTable* APieceTable, int32_t ALogPosition) {
  const int32_t index = APieceTable->FindParagraphIndex(ALogPosition);
  if (index < 0 || index >= APieceTable->Paragraphs()->Count())
    return nullptr;
  return APieceTable->TableCellsManager()->GetCellByParagraphIndex(index);
}

// All four edges are inclusive, so even a rectangle without width or height can hold a point.
bool Contains(const TRect& ABounds, const TPoint& APoint) {
  return APoint.X >= ABounds.Left && APoint.X <= ABounds.Right && APoint.Y >= ABounds.Top &&
         APoint.Y <= ABounds.Bottom;
}

// This and NextRow exist to be passed as the step function of CollectColumnElements, which walks
// either way with the same loop.
TdxTableRow* PreviousRow(const TdxTableRow* ARow) {
  return ARow->Previous();
}
TdxTableRow* NextRow(const TdxTableRow* ARow) {
  return ARow->Next();
}

} // namespace

TdxEnhancedSelectionManager::TdxEnhancedSelectionManager(TdxPieceTable* APieceTable)
    : FPieceTable(APieceTable) {
  // With 1440 units to the inch the distance comes to 14; with 96 it comes to 1.
  const TdxDocumentLayoutUnitConverter* converter =
      APieceTable->DocumentModel()->LayoutUnitConverter();
  // At least one unit: in coarse units (pixels) 14 twips would truncate to
  // 0, and a border dragged onto its neighbour would leave a cell no grid
  // column.
  FMinDistance =
      std::max(1, static_cast<int32_t>(std::ceil(14 * converter->UnitsPerInch() / 1440)));
  // Borders are drawn too thin to be hit reliably, so hit tests treat them as at least 4 pixels
  // wide.
  FMinBorderWidthToHitTest = converter->PixelsToLayoutUnits(4, ProgramDpiX());
  // The bands that pick a whole table column are the system's drag
  // rectangle tall, which is 4 pixels where these rules come from. The
  // desktops here give a distance to start a drag of 10 pixels or more; as a
  // band that covered the upper half of the first row's first line, so a
  // click there selected the whole column and the next key replaced it.
  constexpr int32_t MaxHitBandPixels = 4;
  const TSize drag = DragSize();
  // The system's value still wins when it is smaller: a drag size of 10 gives 4, one of 2 gives 2.
  FDragWidth = std::min(drag.cx, MaxHitBandPixels);
  FDragHeight = std::min(drag.cy, MaxHitBandPixels);
}

// Takes in the paragraph mark when the selection covers the last paragraph from its start. For a
// paragraph at 20 with length 6, the mark is at 25: position 25 becomes 26 if the selection starts
// at 20 or before. A paragraph holding nothing but its mark is not extended, nor is a selection
// that already ends past the document's end.
int32_t TdxEnhancedSelectionManager::ExtendEndToParagraphMark(TdxSelection* ASelection,
                                                              int32_t ALogPosition) {
  TdxSimpleParagraph* paragraph = SelectionEndParagraph(FPieceTable, ASelection);
  const int32_t start = paragraph->LogPosition();
  if (start + paragraph->Length() == ALogPosition + 1 && start >= ASelection->NormalizedStart() &&
      paragraph->Length() > 1)
    return ASelection->NormalizedEnd() <= FPieceTable->DocumentEndLogPosition() ? ALogPosition + 1
                                                                                : ALogPosition;
  return ALogPosition;
}

// The mirror case, for a selection dragged backwards: its start is the upper end and ALogPosition
// the moving one. With a paragraph at 20 of length 6 and a start of 25, moving to 20 or before
// turns the start into 26; moving only to 21 leaves it at 25.
int32_t TdxEnhancedSelectionManager::ExtendSelectionStartToParagraphMark(TdxSelection* ASelection,
                                                                         int32_t ALogPosition) {
  TdxSimpleParagraph* paragraph = SelectionEndParagraph(FPieceTable, ASelection);
  const int32_t start = paragraph->LogPosition();
  // The final mark stays out, as it does when the end is extended to the
  // document's end: only Select All and Shift+Right take it.
  if (start >= ALogPosition && start + paragraph->Length() == ASelection->Start() + 1 &&
      paragraph->Length() > 1 && ASelection->Start() < FPieceTable->DocumentEndLogPosition())
    return ASelection->Start() + 1;
  return ASelection->Start();
}

// Widens to the first paragraph of the row's first cell. Outside a table the selection's own start
// comes back unchanged, so callers need no separate test.
int32_t TdxEnhancedSelectionManager::TableRowStartPosition(TdxSelection* ASelection) {
  TdxTableCell* cell = CellAt(FPieceTable, ASelection->NormalizedStart());
  if (!cell)
    return ASelection->Start();
  TdxTableCell* first = cell->Row()->FirstCell();
  return FPieceTable->Paragraphs()->GetItem(first->StartParagraphIndex())->LogPosition();
}

// Looks up the cell by the virtual end, not the plain one. The 1 added makes the result exclusive:
// it lies just behind the last paragraph of the row's last cell.
int32_t TdxEnhancedSelectionManager::TableRowEndPosition(TdxSelection* ASelection) {
  TdxTableCell* cell = CellAt(FPieceTable, ASelection->NormalizedVirtualEnd());
  if (!cell)
    return ASelection->End();
  TdxTableCell* last = cell->Row()->LastCell();
  return FPieceTable->Paragraphs()->GetItem(last->EndParagraphIndex())->EndLogPosition() + 1;
}

// Also the null check for the tests that call it first; they dereference the hit only after this
// has returned true.
bool TdxEnhancedSelectionManager::IsSamePieceTable(
    TdxRichEditHitTestResultCore* AHitTestResult) const {
  return AHitTestResult && AHitTestResult->PieceTable() == FPieceTable;
}

// Does not check for null, so the caller must have done so.
bool TdxEnhancedSelectionManager::HasAccuracy(TdxRichEditHitTestResultCore* AHitTestResult,
                                              uint32_t ABit) const {
  return (AHitTestResult->Accuracy() & ABit) != 0;
}

bool TdxEnhancedSelectionManager::ShouldSelectFloatingObject(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  if (!AHitTestResult || AHitTestResult->DetailsLevel() == TSelectionLevel::None ||
      !AHitTestResult->FloatingObjectBox())
    return false;
  return ShouldSelectFloatingObject(AHitTestResult->FloatingObjectBox(),
                                    AHitTestResult->LogicalPoint());
}

bool TdxEnhancedSelectionManager::ShouldSelectFloatingObject(TdxFloatingObjectBox* ABox,
                                                             const TPoint& ALogicalPoint) {
  TdxFloatingObjectAnchorRun* anchor = ABox->GetFloatingObjectRun();
  // Null for an anchor without a run as well as for content other than a text box. Either way the
  // whole box selects the object.
  auto* content =
      anchor ? dynamic_cast<TdxTextBoxFloatingObjectContent*>(anchor->Content()) : nullptr;
  if (!content || !ABox->DocumentLayout())
    return true;
  // A text box: its frame (the larger of a few pixels and its inner
  // margin) selects it, its text area takes the caret.
  const TdxDocumentLayoutUnitConverter* converter =
      FPieceTable->DocumentModel()->LayoutUnitConverter();
  const auto* toLayout = FPieceTable->DocumentModel()->ToDocumentLayoutUnitConverter();
  const TdxTextBoxProperties* properties = content->TextBoxProperties();
  const int32_t frameX = converter->PixelsToLayoutUnits(5, ProgramDpiX());
  const int32_t frameY = converter->PixelsToLayoutUnits(5, ProgramDpiY());
  TRect area = ABox->ContentBounds();
  area.Left += std::max(frameX, toLayout->ToLayoutUnits(properties->LeftMargin()));
  area.Top += std::max(frameY, toLayout->ToLayoutUnits(properties->TopMargin()));
  area.Right -= std::max(frameX, toLayout->ToLayoutUnits(properties->RightMargin()));
  area.Bottom -= std::max(frameY, toLayout->ToLayoutUnits(properties->BottomMargin()));
  // Keeps the text area at least 50 units wide and 10 high, however large the margins are. A box
  // from 0 to 30 with insets of 5 would leave 5 to 25; the area becomes 5 to 55, so the right
  // frame no longer selects the object.
  area.Right = std::max(area.Right, area.Left + 50);
  area.Bottom = std::max(area.Bottom, area.Top + 10);
  // The hit point goes through the box's backward transform before it is compared with the content
  // bounds; the raw logical point would not fit a transformed box.
  const TPoint point = ABox->TransformPointBackward(ALogicalPoint);
  // Right and bottom are exclusive here, unlike in Contains.
  const bool inText =
      point.X >= area.Left && point.X < area.Right && point.Y >= area.Top && point.Y < area.Bottom;
  return !inText;
}

bool TdxEnhancedSelectionManager::ShouldSelectComment(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  return AHitTestResult && AHitTestResult->DetailsLevel() != TSelectionLevel::None &&
         AHitTestResult->CommentViewInfo() != nullptr;
}

bool TdxEnhancedSelectionManager::ShouldSelectCommentMoreButton(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  return AHitTestResult && AHitTestResult->DetailsLevel() != TSelectionLevel::None &&
         AHitTestResult->CommentLocation() == TdxCommentLocationType::CommentMoreButton;
}

bool TdxEnhancedSelectionManager::ShouldSelectEntireTableCell(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  if (!IsSamePieceTable(AHitTestResult) ||
      !HasAccuracy(AHitTestResult, TdxHitTestAccuracy::ExactTableCell) ||
      !AHitTestResult->TableCell())
    return false;
  // The cell's left margin, not where the cell lies in its table.
  TdxTableCellViewInfo* cell = AHitTestResult->TableCell();
  const TdxMarginUnitBase* margin = cell->Cell() ? cell->Cell()->GetActualLeftMargin() : nullptr;
  // Only a margin in model units has a width to convert; any other type, or no margin, counts as
  // 0, and then just the cell's left edge itself matches. With the edge at 100 and a margin of 8,
  // x from 100 to 108 selects the cell.
  const int32_t marginWidth =
      margin && margin->Type() == TdxWidthUnitType::ModelUnits
          ? FPieceTable->DocumentModel()->ToDocumentLayoutUnitConverter()->ToLayoutUnits(
                margin->Value())
          : 0;
  const int32_t left = cell->Left();
  const int32_t x = AHitTestResult->LogicalPoint().X;
  return x >= left && x <= left + marginWidth;
}

// The hit must carry a character without lying exactly on it, and the point must be to the right
// of that character's left edge. ShouldSelectEntireRow covers the opposite side, left of the row's
// bounds.
bool TdxEnhancedSelectionManager::ShouldSelectToTheEndOfRow(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  if (!IsSamePieceTable(AHitTestResult) ||
      HasAccuracy(AHitTestResult, TdxHitTestAccuracy::ExactCharacter) ||
      !AHitTestResult->IsValid(TSelectionLevel::Character) || !AHitTestResult->Character())
    return false;
  return AHitTestResult->LogicalPoint().X > AHitTestResult->Character()->Bounds().Left;
}

bool TdxEnhancedSelectionManager::ShouldSelectEntireTableColumn(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  if (!IsSamePieceTable(AHitTestResult) ||
      !HasAccuracy(AHitTestResult, TdxHitTestAccuracy::ExactTableCell) ||
      !AHitTestResult->TableCell() || !AHitTestResult->TableRow())
    return false;
  TdxTableRowViewInfoBase* row = AHitTestResult->TableRow();
  // Only the table's first row offers the band, so clicks near the top of later rows keep their
  // normal meaning.
  if (row->RowIndex() != 0)
    return false;
  const TdxDocumentLayoutUnitConverter* converter =
      FPieceTable->DocumentModel()->LayoutUnitConverter();
  const int32_t top = row->TopAnchor()->VerticalPosition();
  // The band never grows taller than the row. With a text indent of 2 and a drag height worth 4
  // units it is 6 high in a row of 20, but 5 in a row of 5.
  const int32_t height = std::min(row->TopAnchor()->BottomTextIndent() +
                                      converter->PixelsToLayoutUnits(FDragHeight, ProgramDpiY()),
                                  row->BottomAnchor()->VerticalPosition() - top);
  const int32_t y = AHitTestResult->LogicalPoint().Y;
  return y >= top && y <= top + height;
}

// Matches left of the first cell, outside the table's cells. A floating object under the pointer
// takes precedence.
bool TdxEnhancedSelectionManager::ShouldSelectEntireTableRow(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  if (!IsSamePieceTable(AHitTestResult) ||
      !HasAccuracy(AHitTestResult, TdxHitTestAccuracy::ExactTableRow) ||
      !AHitTestResult->TableRow() || AHitTestResult->FloatingObjectBox())
    return false;
  TdxTableRowViewInfoBase* row = AHitTestResult->TableRow();
  // First() needs at least one cell.
  if (row->Cells().Empty())
    return false;
  const int32_t left = row->Cells().First()->Left();
  return AHitTestResult->LogicalPoint().X < left;
}

bool TdxEnhancedSelectionManager::ShouldSelectEntireRow(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  if (!IsSamePieceTable(AHitTestResult) ||
      HasAccuracy(AHitTestResult, TdxHitTestAccuracy::ExactCharacter) ||
      !AHitTestResult->IsValid(TSelectionLevel::Row) || !AHitTestResult->Row())
    return false;
  return AHitTestResult->LogicalPoint().X < AHitTestResult->Row()->Bounds().Left;
}

// Finds the row whose bottom border lies under the pointer, or null. The band at the top of a cell
// belongs to the row above, since dragging that border changes the upper row's height. The table's
// last border has no row below it and is tested separately.
TdxTableRowViewInfoBase* TdxEnhancedSelectionManager::CalculateTableRowToResize(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  if (!AHitTestResult || !HasAccuracy(AHitTestResult, TdxHitTestAccuracy::ExactTableCell) ||
      !AHitTestResult->TableCell())
    return nullptr;
  TdxTableCellViewInfo* cell = AHitTestResult->TableCell();
  TdxTableViewInfo* table = cell->TableViewInfo();
  TdxTableCellVerticalAnchor* anchor = table->Anchors().GetItem(cell->TopAnchorIndex());
  if (!anchor)
    return nullptr;
  // At least the minimum hit width, so a border without a text indent can still be grabbed.
  const int32_t height = std::max(anchor->BottomTextIndent(), FMinBorderWidthToHitTest);
  TRect band{cell->Left(), anchor->VerticalPosition(), cell->Left() + cell->Width(),
             anchor->VerticalPosition() + height};
  const TPoint point = AHitTestResult->LogicalPoint();
  if (Contains(band, point)) {
    // Anchor n is the top edge of row n, which is why the cell's top anchor index also finds its
    // row.
    TdxTableRowViewInfoBase* row = table->Rows().GetItem(cell->TopAnchorIndex());
    return row ? row->Previous() : nullptr;
  }
  // The lower edge counts only under the table's real last row and in the last laid-out part of
  // the table; where the table continues in another part, this edge is not the table's end.
  TdxTableRowViewInfoBase* hitRow = AHitTestResult->TableRow();
  if (!hitRow || !hitRow->Row()->IsLastRowInTable() || table->NextTableViewInfo() ||
      !table->Anchors().Last())
    return nullptr;
  // Reuses the cell's horizontal extent and the same height, moved down to the table's last
  // anchor.
  band.Top = table->Anchors().Last()->VerticalPosition();
  band.Bottom = band.Top + height;
  return Contains(band, point) ? hitRow : nullptr;
}

bool TdxEnhancedSelectionManager::ShouldResizeTableRow(IdxRichEditControl* AControl,
                                                       TdxRichEditHitTestResultCore* AHitTestResult,
                                                       TdxTableRowViewInfoBase* ARow) {
  if (!ARow || !IsSamePieceTable(AHitTestResult))
    return false;
  // The command is built only to be asked whether it can run. It is never executed here, so no
  // height changes.
  TdxChangeTableRowHeightCommand command(AControl, ARow->Row(), 100);
  return command.CanExecute();
}

// Tests the cell's right border, then its left one, and returns the column of elements that would
// move with it; null when neither is hit. Two indexes run side by side: the layout index finds
// where a border is drawn, the model index finds the same border in other rows.
std::unique_ptr<TdxVirtualTableColumn>
TdxEnhancedSelectionManager::CalculateTableCellsToResizeHorizontally(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  if (!AHitTestResult || !HasAccuracy(AHitTestResult, TdxHitTestAccuracy::ExactTableCell) ||
      !AHitTestResult->TableCell())
    return nullptr;
  TdxTableCellViewInfo* cellViewInfo = AHitTestResult->TableCell();
  TdxTableCell* cell = cellViewInfo->Cell();
  TdxTableViewInfo* table = cellViewInfo->TableViewInfo();
  // A cell can begin above the part of the table laid out here, which would give a negative index:
  // start row 3 in a part whose top row is 5 gives -2, so 0 is used.
  const int32_t firstIndex = std::max(cellViewInfo->StartRowIndex() - table->TopRowIndex(), 0);
  // A cell between anchors n and n + 1 covers one row, hence the 1 taken off. Top anchor 0 and
  // bottom anchor 2 with a first index of 0 give rows 0 to 1.
  const int32_t lastIndex =
      firstIndex + cellViewInfo->BottomAnchorIndex() - cellViewInfo->TopAnchorIndex() - 1;
  TdxTableRowViewInfoBase* firstRow = table->Rows().GetItem(firstIndex);
  TdxTableRowViewInfoBase* lastRow = table->Rows().GetItem(lastIndex);
  if (!firstRow)
    return nullptr;
  if (!lastRow)
    lastRow = firstRow;
  const TPoint point = AHitTestResult->LogicalPoint();
  const int32_t layoutStart = TdxTableCellVerticalBorderCalculator::GetStartColumnIndex(cell, true);
  const int32_t modelStart = cell->GetStartColumnIndexConsiderRowGrid();

  // The border after the cell's last layout column: start 1 and span 2 give 3. It is tested first,
  // so where the two bands of a narrow cell overlap, the right border wins.
  const int32_t rightIndex = layoutStart + cell->LayoutProperties().ColumnSpan;
  if (Contains(
          InflateBorderBounds(firstRow->GetVerticalBorderBounds(rightIndex), firstRow, lastRow),
          point))
    return CalculateTableCellsToResizeHorizontallyCore(table, cell->Row(),
                                                       std::make_unique<TdxTableCellAccessor>(cell),
                                                       rightIndex, modelStart + cell->ColumnSpan());

  if (!Contains(
          InflateBorderBounds(firstRow->GetVerticalBorderBounds(layoutStart), firstRow, lastRow),
          point))
    return nullptr;
  // The left border is the right boundary of what lies before the cell.
  TdxTableCellViewInfoCollection& rowCells = firstRow->Cells();
  const int32_t index = rowCells.IndexOf(cellViewInfo);
  std::unique_ptr<TdxTableElementAccessorBase> accessor;
  // With no cell to the left, the space before the row is what gets resized. This also covers a
  // negative index, when the row does not list the cell.
  if (index <= 0)
    accessor = std::make_unique<TdxTableRowBeforeAccessor>(firstRow->Row());
  else
    accessor = std::make_unique<TdxTableCellAccessor>(rowCells[index - 1]->Cell());
  return CalculateTableCellsToResizeHorizontallyCore(table, firstRow->Row(), std::move(accessor),
                                                     layoutStart, modelStart);
}

std::unique_ptr<TdxVirtualTableColumn>
TdxEnhancedSelectionManager::CalculateTableCellsToResizeHorizontallyCore(
    TdxTableViewInfo* ATableViewInfo, TdxTableRow* ATableRow,
    std::unique_ptr<TdxTableElementAccessorBase> AAccessor, int32_t ABorderLayoutIndex,
    int32_t ABorderModelIndex) {
  // Builds the column from the hit element outwards: first its own limits, then the rows above,
  // then the rows below. The limits are shared, so each added row can only tighten how far the
  // border may travel.
  auto column = std::make_unique<TdxVirtualTableColumn>();
  column->SetPosition(ATableViewInfo->GetAlignedPosition(ABorderLayoutIndex));
  NarrowColumnLimits(column.get(), ATableViewInfo, AAccessor.get());
  column->SetTableViewInfo(ATableViewInfo);
  // Must be worked out before the accessor is moved into the list, which leaves AAccessor empty.
  const bool selectedOnly =
      IsBoundarySelected(FPieceTable->DocumentModel()->Selection(), AAccessor.get());
  column->Elements().Add(std::move(AAccessor));
  // A drag that starts in the table's first row reaches every matching row, even beyond rows that
  // lack this border. From other rows it stops at the first such gap, unless only selected cells
  // are moved.
  const bool throughGaps = ATableRow->IsFirstRowInTable();
  CollectColumnElements(ATableViewInfo, ATableRow, ABorderModelIndex, column.get(), selectedOnly,
                        throughGaps, PreviousRow);
  CollectColumnElements(ATableViewInfo, ATableRow, ABorderModelIndex, column.get(), selectedOnly,
                        throughGaps, NextRow);
  return column;
}

bool TdxEnhancedSelectionManager::ShouldResizeTableCellsHorizontally(
    IdxRichEditControl* AControl, TdxRichEditHitTestResultCore* AHitTestResult,
    TdxVirtualTableColumn* AColumn) {
  if (!AColumn || AColumn->Elements().Empty() || !IsSamePieceTable(AHitTestResult))
    return false;
  // Asked, not executed, as for row heights. The elements must be present, because an empty column
  // has nothing to move.
  TdxChangeTableVirtualColumnRightCommand command(AControl, AColumn, 100);
  return command.CanExecute();
}

// Turns a drawn border into the area that grabs it. A cell spanning several rows gets the full
// height down to its last row. Extra width goes to the left only: a border from 199 to 200 with a
// minimum of 4 becomes 196 to 200.
TRect TdxEnhancedSelectionManager::InflateBorderBounds(const TRect& ABorderBounds,
                                                       TdxTableRowViewInfoBase* AFirstRow,
                                                       TdxTableRowViewInfoBase* ALastRow) const {
  TRect result = ABorderBounds;
  if (AFirstRow != ALastRow && ALastRow->BottomAnchor())
    result.Bottom = ALastRow->BottomAnchor()->VerticalPosition();
  if (result.Right - result.Left < FMinBorderWidthToHitTest)
    result.Left = result.Right - FMinBorderWidthToHitTest;
  return result;
}

// Decides whether a drag moves only the selected cells' borders. False for a selection outside a
// single table, in which case the drag takes the whole run of matching rows.
bool TdxEnhancedSelectionManager::IsBoundarySelected(TdxSelection* ASelection,
                                                     const TdxTableElementAccessorBase* AElement) {
  if (!ASelection || !ASelection->IsWholeSelectionInOneTable())
    return false;
  const auto* cells = dynamic_cast<const TdxSelectedCellsCollection*>(ASelection->SelectedCells());
  return cells && AElement->IsRightBoundarySelected(cells);
}

void TdxEnhancedSelectionManager::CollectColumnElements(TdxTableViewInfo* ATableViewInfo,
                                                        TdxTableRow* AStartRow,
                                                        int32_t AModelBorderIndex,
                                                        TdxVirtualTableColumn* AColumn,
                                                        bool ASelectedOnly, bool AThroughGaps,
                                                        TdxTableRow* (*AStep)(const TdxTableRow*)) {
  // May be null, but is used only when ASelectedOnly is set, and IsBoundarySelected returns true
  // only if this same cast succeeded.
  const auto* cells = dynamic_cast<const TdxSelectedCellsCollection*>(
      FPieceTable->DocumentModel()->Selection()->SelectedCells());
  const TdxRichEditTableRowAlignment alignment = AStartRow->TableRowAlignment();
  TdxTableRow* row = AStep(AStartRow);
  // Stops once the limits have met: the border has no room left, so further rows could not change
  // the outcome.
  while (row && AColumn->MaxLeftBorder() != AColumn->MaxRightBorder()) {
    std::unique_ptr<TdxTableElementAccessorBase> element = ElementAtColumn(row, AModelBorderIndex);
    // A row aligned differently from the starting row counts as a gap, even if it has a border at
    // this index.
    if (element && row->TableRowAlignment() == alignment) {
      // An unselected row is skipped without ending the walk, so selected rows beyond it still
      // join.
      if (!ASelectedOnly || element->IsRightBoundarySelected(cells)) {
        NarrowColumnLimits(AColumn, ATableViewInfo, element.get());
        AColumn->Elements().Add(std::move(element));
      }
    } else if (!ASelectedOnly && !AThroughGaps)
      break;
    row = AStep(row);
  }
}

// Intersects the column's range with what one element allows, keeping FMinDistance from either
// neighbour. With a distance of 14 and bounds of 100 and 300 the range is 114 to 286; a second
// element with 200 and 250 cuts it to 214 to 236.
void TdxEnhancedSelectionManager::NarrowColumnLimits(
    TdxVirtualTableColumn* AColumn, TdxTableViewInfo* ATableViewInfo,
    const TdxTableElementAccessorBase* AElement) const {
  AColumn->SetMaxLeftBorder(
      std::max(AColumn->MaxLeftBorder(),
               AElement->GetMinRightBorderPosition(ATableViewInfo) + FMinDistance));
  AColumn->SetMaxRightBorder(
      std::min(AColumn->MaxRightBorder(),
               AElement->GetMaxRightBorderPosition(ATableViewInfo) - FMinDistance));
  // Crossed limits collapse to their middle: 120 and 110 both become 115. That equality is what
  // ends the loop in CollectColumnElements. The sum is taken in 64 bits so that large borders
  // cannot overflow it.
  if (AColumn->MaxRightBorder() < AColumn->MaxLeftBorder()) {
    const int32_t middle = static_cast<int32_t>(
        (static_cast<int64_t>(AColumn->MaxLeftBorder()) + AColumn->MaxRightBorder()) / 2);
    AColumn->SetMaxLeftBorder(middle);
    AColumn->SetMaxRightBorder(middle);
  }
}

// Finds what ends exactly at a model column, or null if nothing does. In a row with 1 grid column
// before it and spans of 2 and 3, index 1 gives the space before the row, 3 the first cell and 6
// the second. Index 4 falls inside the second cell and gives null.
std::unique_ptr<TdxTableElementAccessorBase>
TdxEnhancedSelectionManager::ElementAtColumn(TdxTableRow* ARow, int32_t AModelBorderIndex) {
  if (AModelBorderIndex == ARow->GridBefore())
    return std::make_unique<TdxTableRowBeforeAccessor>(ARow);
  int32_t rest = AModelBorderIndex - ARow->GridBefore();
  const TdxTableCellCollection& cells = ARow->Cells();
  // A negative rest means the border has been passed, or lay before the row's first cell to begin
  // with.
  for (int32_t i = 0; i < cells.Count() && rest >= 0; ++i) {
    TdxTableCell* cell = cells[i];
    if (rest == cell->ColumnSpan())
      return std::make_unique<TdxTableCellAccessor>(cell);
    rest -= cell->ColumnSpan();
  }
  return nullptr;
}

} // namespace zendrel
