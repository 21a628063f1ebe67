/*
 * Keeps the laid-out pieces of one table as it is broken over columns and pages, and tracks which
 * piece and which cell are being filled. Each piece owns a run of table rows and the horizontal
 * anchors between them, while a cell that crosses a break has one view info in each piece it
 * touches. Starting a table adds the first piece, starting a cell registers it in the rows it
 * covers, and a text row that moves to the next column either makes a new piece or reuses one
 * already made there. A nested table has its own manager linked to the enclosing one, so changing
 * the current piece often has to climb that chain.
 */
#include "engine/layout/TableViewInfoManager.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/layout/ColumnController.h"
#include "engine/layout/HorizontalPositionController.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/Row.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/TableCellColumnController.h"
#include "engine/layout/TableWidthsMeasurer.h"
#include "engine/layout/TablesControllerTableState.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/CellContentMeasurement.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorderAccessor.h"
#include "engine/tables/TableGridCalculator.h"
#include "engine/tables/TableWidthsCalculator.h"
#include "engine/tables/VerticalBorderPositions.h"
#include "platform/core/BinarySearch.h"

namespace zendrel {

namespace {

// Where a cell view info with that left edge goes in a row's cells.
int32_t InsertionIndexByLeft(TdxTableCellViewInfoCollection& ACells, int32_t ALeft) {
  const int32_t index = BinarySearchIndex(ACells.Count(), [&](int32_t AIndex) {
    const int32_t left = ACells[AIndex]->Left();
    return left < ALeft ? -1 : left > ALeft ? 1 : 0;
  });
  // A miss comes back as the complement of the insertion point. With lefts 0, 100 and 200, a left
  // of 150 gives ~2 and so 2; a left of 100 is a hit at 1, which puts a newcomer before the cell
  // already there.
  return index < 0 ? ~index : index;
}

} // namespace

// A null parent marks the manager of an outermost table; many branches below test for that to
// decide who handles floating objects.
TdxTableViewInfoManager::TdxTableViewInfoManager(
    TdxTableViewInfoManager* AParentTableViewInfoManager, TdxPageController* APageController,
    TdxRowsController* ARowsController)
    : FRowsController(ARowsController), FPageController(APageController),
      FParentTableViewInfoManager(AParentTableViewInfoManager) {}

TdxTableViewInfoManager::~TdxTableViewInfoManager() = default;

// Use this setter when the column controller must follow the change; ActivateTableCellViewInfo
// writes the field directly and leaves the controller untold.
void TdxTableViewInfoManager::SetCurrentTableCellViewInfo(TdxTableCellViewInfo* AValue) {
  FCurrentTableCellViewInfo = AValue;
  if (FColumnController)
    FColumnController->SetCurrentCellViewInfo(AValue);
}

TdxTableCellColumnController* TdxTableViewInfoManager::ColumnController() const {
  return FColumnController.Get();
}

// The controller can be given once. A second call throws even for the same object, since cells and
// pieces are already tied to the first one.
void TdxTableViewInfoManager::SetColumnController(TdxTableCellColumnController* AValue) {
  if (FColumnController)
    throw Exception(u"Can't change ColumnController");
  FColumnController = AValue;
}

int32_t
TdxTableViewInfoManager::IndexOfTableViewInfo(const TdxTableViewInfo* ATableViewInfo) const {
  return FTableViewInfos.IndexOf(ATableViewInfo);
}

TdxTableViewInfo* TdxTableViewInfoManager::StartNewTable(TdxTable* ATable, int32_t ALeftOffset,
                                                         int32_t ARightCellMargin,
                                                         bool AFirstContentInParentCell,
                                                         const TdxTextArea& ATableTextArea,
                                                         int32_t& AMaxRight) {
  const int32_t width = ATableTextArea.Width();
  // With a text area 6000 wide, a left offset of -100 and a right cell margin of 100, the table
  // may be 6000 + 100 + 100 = 6200 wide.
  const int32_t maxTableWidth = width - ALeftOffset + ARightCellMargin;
  // Percentage widths refer to the plain text area width, except for an outermost table whose
  // indents are not matched to the text edge: there they refer to the widened maximum, 6200 in the
  // example above. The caller gets the same figure through AMaxRight.
  int32_t percentBase = width;
  if (!FParentTableViewInfoManager && !FRowsController->MatchHorizontalTableIndentsToTextEdge())
    percentBase = maxTableWidth;
  AMaxRight = percentBase;
  TdxTableWidthsBoxMeasurer measurer(FRowsController->ColumnController()->Measurer());
  TdxTableWidthsCalculator widths(ATable->PieceTable(), &measurer, maxTableWidth);
  // The cache of measured cell contents sits in the outermost manager and is made on first use, so
  // tables at every nesting depth share one cache instead of measuring the same content again.
  TdxTableViewInfoManager* top = TopLevelTableViewInfoManager();
  if (!top->FContentWidths)
    top->FContentWidths = std::make_unique<TdxCellContentWidthsCache>();
  widths.SetContentWidthsCache(top->FContentWidths.get());
  std::unique_ptr<TdxTableGridCalculator> calculator = FRowsController->CreateTableGridCalculator(
      FRowsController->GetDocumentModel(), &widths, maxTableWidth);
  FTableGrid = calculator->CalculateTableGrid(ATable, percentBase);
  FTable = ATable;
  // The grid and FTable are set first; the first piece starts at table row 0 and becomes the
  // current one.
  FCurrentTableViewInfoIndex =
      AddTableViewInfo(CreateTableViewInfo(ATable, 0, AFirstContentInParentCell));
  return CurrentTableViewInfo();
}

TdxTableViewInfo* TdxTableViewInfoManager::CreateTableViewInfo(TdxTable* ATable,
                                                               int32_t ATopRowIndex,
                                                               bool AFirstContentInParentCell) {
  // When the rows controller is currently working through a table cell's column controller, the
  // new table is nested. Its column is then a cell column, and the real page column has to be
  // asked for separately.
  auto* cc = dynamic_cast<TdxTableCellColumnController*>(FRowsController->ColumnController());
  TdxColumn* topLevelColumn = cc ? cc->GetTopLevelParentColumn() : FRowsController->CurrentColumn();
  auto* result =
      new TdxTableViewInfo(ATable, topLevelColumn, FRowsController->CurrentColumn(), nullptr,
                           ATopRowIndex, GetParentTableCellViewInfo(), AFirstContentInParentCell);
  // Holds a reference while the piece is being handed to its owners, so that a temporary reference
  // taken and dropped during registration can't destroy it.
  RefPtr<TdxTableViewInfo> hold(result);
  // Only pieces of an outermost table carry a floating objects layout; ActivateTableCellViewInfo
  // and ActivateTableViewInfo bring it back when layout returns to such a piece.
  if (!FParentTableViewInfoManager && FPageController)
    result->SetAssociatedFloatingObjectsLayout(FPageController->FloatingObjectsLayout());
  // A nested part lies in a cell column, which lives no longer than the
  // enclosing table's controller otherwise.
  if (cc)
    result->HoldColumnReference();
  // The piece is listed in the top-level column even when nested, and a nested one is also
  // reported to the cell column controller.
  if (topLevelColumn)
    topLevelColumn->Tables()->Add(result);
  if (cc)
    cc->AddInnerTable(result);
  return result;
}

// After a row's earlier cell has run into a later column, the next cell may have to start back in
// an earlier piece. This finds the piece in which the cell's row begins and makes it current, and
// does nothing when it already is.
void TdxTableViewInfoManager::BeforeStartNextCell(TdxTableCell* ACell,
                                                  const TdxLayoutGridRectangle& AGridBounds) {
  const int32_t index = GetStartTableViewInfoIndexByRowSeparatorIndex(AGridBounds.RowIndex);
  if (index == FCurrentTableViewInfoIndex || index < 0 || index >= FTableViewInfos.Count())
    return;
  (void)ACell;
  FCurrentTableViewInfoIndex = index;
  TdxTableViewInfo* part = FTableViewInfos[index];
  // The enclosing managers must point at the cell that holds this piece before the columns are
  // switched, because the piece may lie in another part of a split outer cell.
  if (FParentTableViewInfoManager)
    FParentTableViewInfoManager->ActivateTableCellViewInfo(part->ParentTableCellViewInfo());
  ActivateTableViewInfo(part);
}

void TdxTableViewInfoManager::ApplyTableViewInfoFloatingObjectsLayout(
    TdxTableViewInfo* ATableViewInfo) {
  if (ATableViewInfo && ATableViewInfo->AssociatedFloatingObjectsLayout() && FPageController)
    FPageController->SetFloatingObjectsLayout(ATableViewInfo->AssociatedFloatingObjectsLayout());
}

// Moves this manager and every enclosing one to the pieces that contain the given cell, recursing
// through the parent cells. The outermost level then restores its floating objects layout. Columns
// are not switched here; callers follow with ActivateTableViewInfo for that.
void TdxTableViewInfoManager::ActivateTableCellViewInfo(TdxTableCellViewInfo* ACellViewInfo) {
  if (!ACellViewInfo)
    return;
  FCurrentTableCellViewInfo = ACellViewInfo;
  TdxTableViewInfo* part = ACellViewInfo->TableViewInfo();
  const int32_t index = IndexOfTableViewInfo(part);
  // A piece this manager doesn't list leaves the current index as it was.
  if (index >= 0)
    FCurrentTableViewInfoIndex = index;
  if (FParentTableViewInfoManager)
    FParentTableViewInfoManager->ActivateTableCellViewInfo(part->ParentTableCellViewInfo());
  else
    ApplyTableViewInfoFloatingObjectsLayout(part);
}

void TdxTableViewInfoManager::ActivateTableViewInfo(TdxTableViewInfo* ATableViewInfo) {
  // Each enclosing table in turn activates the part holding the cell of the
  // one below, in a loop: a deep nesting neither grows the stack nor, since
  // an enclosing manager sets its own cells' controller, sets the controllers
  // above once per level below them.
  TdxTableViewInfoManager* manager = this;
  for (TdxTableViewInfo* part = ATableViewInfo; part;) {
    TdxTableViewInfoManager* parentManager = manager->FParentTableViewInfoManager;
    TdxTableCellViewInfo* parentCell = parentManager ? part->ParentTableCellViewInfo() : nullptr;
    TdxTableViewInfo* parentPart = parentCell ? parentCell->TableViewInfo() : nullptr;
    if (TdxTableCellColumnController* controller = manager->FColumnController.Get()) {
      // True when the controller one level up is this controller's parent and will be set in the
      // next turn of the loop. This level then passes false, leaving the parent to be set once by
      // its own turn.
      const bool parentSetsItsOwn = parentPart && parentManager->FColumnController &&
                                    controller->Parent() == parentManager->FColumnController.Get();
      controller->SetCurrentParentColumn(part->Column(), !parentSetsItsOwn);
    }
    if (!parentManager) {
      manager->ApplyTableViewInfoFloatingObjectsLayout(part);
      return;
    }
    // A piece without a parent cell ends the climb early, before any floating objects layout is
    // applied.
    manager = parentManager;
    part = parentPart;
  }
}

// Returns the enclosing table to the cell that holds the end of this one. The last piece decides,
// because a nested table that crossed a break ends in a later piece of the outer cell than it
// began in. Nothing is done before a restart, for an outermost table or when there are no pieces.
void TdxTableViewInfoManager::LeaveCurrentTable(bool ABeforeRestart) {
  if (ABeforeRestart || !FParentTableViewInfoManager || FTableViewInfos.Empty())
    return;
  TdxTableCellViewInfo* parent = FTableViewInfos.Last()->ParentTableCellViewInfo();
  if (!parent)
    return;
  // The order matters: first the current cells up the chain, then the columns, and last the
  // notification, which should see both already in place.
  FParentTableViewInfoManager->ActivateTableCellViewInfo(parent);
  FParentTableViewInfoManager->ActivateTableViewInfo(parent->TableViewInfo());
  FParentTableViewInfoManager->OnCurrentCellChanged();
}

// True only if nothing stands above the current cell at any level: it touches anchor 0 of its
// piece, the piece is the first content of its parent cell, and the same holds for each enclosing
// table.
bool TdxTableViewInfoManager::IsFirstTableRowViewInfoInColumn() const {
  if (!FCurrentTableCellViewInfo || FCurrentTableCellViewInfo->TopAnchorIndex() != 0 ||
      !IsFirstContentInParentCell())
    return false;
  return !FParentTableViewInfoManager ||
         FParentTableViewInfoManager->IsFirstTableRowViewInfoInColumn();
}

// Called when the current text row no longer fits and has moved on to the next column. If an
// earlier cell already made a piece there, that piece is reused, and rows are shifted into it if
// the current cell has no part in it yet. Otherwise the current piece is split at the row in which
// the current cell ends. Either way the text row is then placed under the top of the cell's new
// part.
void TdxTableViewInfoManager::AfterMoveRowToNextColumn() {
  // Must be read before the current index changes, since the stored bottoms are looked up by that
  // index.
  const int32_t cellBottom = CurrentCellBottom();
  TdxTableViewInfo* old = CurrentTableViewInfo();
  if (!old || !FColumnController || !FCurrentTableCellViewInfo)
    RaiseInternalError();
  if (TdxTableViewInfo* existing = FColumnController->GetCurrentGeneratedTableViewInfo()) {
    const int32_t index = IndexOfTableViewInfo(existing);
    if (index < 0)
      RaiseInternalError();
    FCurrentTableViewInfoIndex = index;
    TdxTableCellViewInfo* v = nullptr;
    TdxTableCellViewInfoCollection& cells = existing->Cells();
    // Searches from the end, so the latest piece of the same cell is taken.
    for (int32_t i = cells.Count() - 1; i >= 0 && !v; --i)
      if (cells[i]->Cell() == FCurrentTableCellViewInfo->Cell())
        v = cells[i];
    if (!FParentTableViewInfoManager)
      ApplyTableViewInfoFloatingObjectsLayout(existing);
    // The break already runs through this cell. Only the closing anchor of the old piece may need
    // to go down, so that it clears the tallest of the cells that end there: with 900 stored and
    // this cell at 950 it becomes 950, while 880 leaves it alone.
    if (v) {
      SetCurrentTableCellViewInfo(v);
      if (TdxTableCellVerticalAnchor* last = old->Anchors().Last())
        last->SetVerticalPosition(std::max(last->VerticalPosition(), cellBottom));
    } else {
      // The cell ended above the existing break, so its lowest row has to become the split row.
      // The left edge is noted first and used afterwards to pick a cell in the next piece's new
      // first row.
      const int32_t left = FCurrentTableCellViewInfo->Left();
      MoveRowsToNextTableViewInfo(old, existing, FCurrentTableCellViewInfo->BottomAnchorIndex());
      TdxTableRowViewInfoBase* first = existing->Rows().First();
      if (!first || first->Cells().Empty())
        RaiseInternalError();
      // An insertion index may equal the number of cells, so it is held to the last valid one.
      const int32_t position =
          std::min(InsertionIndexByLeft(first->Cells(), left), first->Cells().Count() - 1);
      SetCurrentTableCellViewInfo(first->Cells()[position]);
    }
  } else {
    // Anchor k is the cell's lower edge and row j = k - 1 the row above it. That row is split and
    // belongs to both pieces: if the old piece starts at table row 4 and k is 3, j is 2 and the
    // new piece starts at row 6.
    const int32_t k = FCurrentTableCellViewInfo->BottomAnchorIndex();
    const int32_t j = k - 1;
    TdxTableRowViewInfoBase* row = old->Rows().GetItem(j);
    if (!row)
      RaiseInternalError();
    // The cell's place in the split row is remembered because SplitCellViewInfos makes the
    // continuation pieces from that same row; the matching place in the new first row is selected
    // below.
    const int32_t p = std::max(0, row->Cells().IndexOf(FCurrentTableCellViewInfo));
    TdxVerticalBorderPositions* positions = old->VerticalBorderPositions();
    auto* next = new TdxTableViewInfo(
        FTable, FColumnController->GetTopLevelParentColumn(),
        FColumnController->GetCurrentParentColumn(),
        positions ? std::make_unique<TdxVerticalBorderPositions>(*positions) : nullptr,
        old->TopRowIndex() + j, GetParentTableCellViewInfo(), true);
    RefPtr<TdxTableViewInfo> hold(next);
    if (!FParentTableViewInfoManager && FPageController)
      next->SetAssociatedFloatingObjectsLayout(FPageController->FloatingObjectsLayout());
    if (FParentTableViewInfoManager)
      next->HoldColumnReference();
    FColumnController->Parent()->AddInnerTable(next);
    next->SetLeftOffset(old->LeftOffset());
    next->SetTextAreaOffset(old->LeftOffset());
    next->SetModelRelativeIndent(old->ModelRelativeIndent());
    const int32_t n = AddTableViewInfo(next);
    if (TdxColumn* topLevel = FColumnController->GetTopLevelParentColumn())
      topLevel->Tables()->Add(next);
    // Registering the piece lets the row's later cells find it when they overflow too, and so take
    // the first branch instead of splitting again.
    FColumnController->AddGeneratedTableViewInfo(next);
    // This also cuts anchor k and everything after it from the old piece, so the closing anchor
    // can be set only afterwards. Anchor k - 1 stays and is read next.
    CopyRowsToNewTableViewInfo(old, next, j + 1);
    TdxTableCellVerticalAnchor* prev = old->Anchors().GetItem(k - 1);
    std::unique_ptr<TdxHorizontalCellBordersInfoList> borders = CloneCellBorders(prev);
    // Two anchors are about to be created and each takes ownership of a border list, hence the
    // second clone.
    std::unique_ptr<TdxHorizontalCellBordersInfoList> copy =
        borders ? TdxHorizontalCellBordersInfoList::Clone(borders.get()) : nullptr;
    // Closes the old piece at the bottom of the text that still fitted.
    old->Anchors().SetItem(k, new TdxTableCellVerticalAnchor(cellBottom, 0, std::move(borders)));
    TdxColumn* column = FColumnController->GetCurrentParentColumn();
    // The new piece opens at the top of its column, with the borders and text indent of the line
    // above the split row, as the row continues there.
    next->Anchors().SetItem(0, new TdxTableCellVerticalAnchor(column ? column->Bounds().Top : 0,
                                                              prev ? prev->BottomTextIndent() : 0,
                                                              std::move(copy)));
    // Needs the new closing anchor in place, because the old cells are trimmed to whatever anchor
    // is last at that moment.
    SplitCellViewInfos(old, next, k);
    TdxTableRowViewInfoBase* first = next->Rows().First();
    if (!first || first->Cells().Empty())
      RaiseInternalError();
    SetCurrentTableCellViewInfo(first->Cells()[std::min(p, first->Cells().Count() - 1)]);
    FCurrentTableViewInfoIndex = n;
  }
  TdxTableViewInfo* current = CurrentTableViewInfo();
  TdxTableCellVerticalAnchor* top = current->Anchors().GetItem(GetCurrentCellTopAnchorIndex());
  TdxRow* row = FRowsController->CurrentRow();
  if (top && row) {
    TRect bounds = row->Bounds();
    // With the anchor at 1000, a text indent of 20 and spacing before of 240, the row starts at
    // 1260. Only its vertical position changes; height and left edge are kept.
    const int32_t y = top->VerticalPosition() + top->BottomTextIndent() + row->SpacingBefore();
    bounds.Offset(0, y - bounds.Top);
    row->SetBounds(bounds);
    FRowsController->HorizontalPositionController()->SetCurrentHorizontalPosition(bounds.Left);
  }
  OnCurrentCellChanged();
}

TdxTableViewInfoManager* TdxTableViewInfoManager::TopLevelTableViewInfoManager() {
  TdxTableViewInfoManager* result = this;
  while (result->FParentTableViewInfoManager)
    result = result->FParentTableViewInfoManager;
  return result;
}

// Null when there are no pieces or the index is -1, as after every piece has been removed.
TdxTableViewInfo* TdxTableViewInfoManager::CurrentTableViewInfo() const {
  return FCurrentTableViewInfoIndex >= 0 && FCurrentTableViewInfoIndex < FTableViewInfos.Count()
             ? FTableViewInfos[FCurrentTableViewInfoIndex]
             : nullptr;
}

int32_t TdxTableViewInfoManager::GetCurrentTopLevelTableViewInfoIndex() {
  return TopLevelTableViewInfoManager()->FCurrentTableViewInfoIndex;
}

int32_t TdxTableViewInfoManager::CurrentCellBottom() const {
  // The cast turns an index of -1 into a huge number, so one comparison covers both ends of the
  // range. Reading then gives 0 and writing does nothing.
  const auto index = static_cast<size_t>(FCurrentTableViewInfoIndex);
  return index < FCurrentCellBottoms.size() ? FCurrentCellBottoms[index] : 0;
}

void TdxTableViewInfoManager::SetCurrentCellBottom(int32_t AValue) {
  const auto index = static_cast<size_t>(FCurrentTableViewInfoIndex);
  if (index < FCurrentCellBottoms.size())
    FCurrentCellBottoms[index] = AValue;
}

// The answer depends on the enclosing manager's present state, so that manager must already stand
// on the cell that holds the piece being created.
TdxTableCellViewInfo* TdxTableViewInfoManager::GetParentTableCellViewInfo() const {
  return FParentTableViewInfoManager ? FParentTableViewInfoManager->FCurrentTableCellViewInfo
                                     : nullptr;
}

std::unique_ptr<TdxHorizontalCellBordersInfoList>
TdxTableViewInfoManager::CloneCellBorders(const TdxTableCellVerticalAnchor* AAnchor) const {
  return AAnchor ? TdxHorizontalCellBordersInfoList::Clone(AAnchor->CellBorders()) : nullptr;
}

// Pulls the closing anchor of each piece up to the bottom of its column when it lies below;
// anchors within the column are left as they are.
void TdxTableViewInfoManager::FixColumnOverflow() {
  for (TdxTableViewInfo* part : FTableViewInfos) {
    TdxTableCellVerticalAnchor* last = part->Anchors().Last();
    if (!last || !part->Column())
      continue;
    const int32_t bottom = part->Column()->Bounds().Bottom;
    if (last->VerticalPosition() > bottom)
      last->SetVerticalPosition(bottom);
  }
}

// Links the piece behind the last one and adds its cell bottom in step. FTableViewInfos and
// FCurrentCellBottoms must stay equally long, since one index serves both.
int32_t TdxTableViewInfoManager::AddTableViewInfo(TdxTableViewInfo* ATableViewInfo) {
  if (!FTableViewInfos.Empty()) {
    TdxTableViewInfo* last = FTableViewInfos.Last();
    last->SetNextTableViewInfo(ATableViewInfo);
    ATableViewInfo->SetPrevTableViewInfo(last);
  }
  FTableViewInfos.Add(ATableViewInfo);
  FCurrentCellBottoms.push_back(0);
  return FTableViewInfos.Count() - 1;
}

// Finds the piece in which a row begins. If the pieces hold rows 0-3 and 3-6, with row 3 split,
// separator 3 gives piece 0; if they hold 0-2 and 3-5, it gives piece 1.
int32_t TdxTableViewInfoManager::GetStartTableViewInfoIndexByRowSeparatorIndex(
    int32_t ARowSeparatorIndex) const {
  const int32_t index = BinarySearchIndex(FTableViewInfos.Count(), [&](int32_t AIndex) {
    TdxTableViewInfo* part = FTableViewInfos[AIndex];
    const int32_t top = part->TopRowIndex();
    if (top == ARowSeparatorIndex) {
      // A row that continues from the previous part starts there.
      TdxTableViewInfo* previous = part->PrevTableViewInfo();
      return previous && previous->BottomRowIndex() == ARowSeparatorIndex ? 1 : 0;
    }
    return top < ARowSeparatorIndex ? -1 : 1;
  });
  // On a miss the piece before the insertion point holds the row. The result is -1 if there are no
  // pieces or the row lies above the first, and the last piece for a row beyond the end, so
  // callers check the range.
  return index >= 0 ? index : ~index - 1;
}

// Finds the piece in which the row above a separator ends. With rows 0-3 and 3-6, separator 3 ends
// row 2 in piece 0, but separator 4 ends the split row 3 and so gives piece 1. Anything not found
// counts as the last piece, where rows are still being added.
int32_t TdxTableViewInfoManager::GetEndTableViewInfoIndexByRowSeparatorIndex(
    int32_t ARowSeparatorIndex) const {
  const int32_t index = BinarySearchIndex(FTableViewInfos.Count(), [&](int32_t AIndex) {
    TdxTableViewInfo* part = FTableViewInfos[AIndex];
    const int32_t bottom = part->BottomRowIndex();
    if (bottom + 1 < ARowSeparatorIndex)
      return -1;
    if (ARowSeparatorIndex < part->TopRowIndex() + 1)
      return 1;
    // The line ends a split row: the next part holds its end.
    TdxTableViewInfo* next = part->NextTableViewInfo();
    if (bottom + 1 == ARowSeparatorIndex && next && next->TopRowIndex() == bottom)
      return -1;
    return 0;
  });
  return index >= 0 ? index : FTableViewInfos.Count() - 1;
}

TdxTableViewInfo* TdxTableViewInfoManager::GetStartTableViewInfo(int32_t ARowSeparatorIndex) const {
  const int32_t index = GetStartTableViewInfoIndexByRowSeparatorIndex(ARowSeparatorIndex);
  return index >= 0 && index < FTableViewInfos.Count() ? FTableViewInfos[index] : nullptr;
}

TdxTableCellVerticalAnchor* TdxTableViewInfoManager::GetRowStartAnchor(int32_t ARowIndex) const {
  TdxTableViewInfo* part = GetStartTableViewInfo(ARowIndex);
  // Anchors are numbered from the piece's own top row: row 6 in a piece starting at row 4 is
  // anchor 2.
  return part ? part->Anchors().GetItem(ARowIndex - part->TopRowIndex()) : nullptr;
}

TdxColumn* TdxTableViewInfoManager::GetRowStartColumn(int32_t ARowIndex) const {
  TdxTableViewInfo* part = GetStartTableViewInfo(ARowIndex);
  return part ? part->Column() : nullptr;
}

TdxTableViewInfo* TdxTableViewInfoManager::GetRowStartTableViewInfo(TdxTableRow* ATableRow) const {
  return GetStartTableViewInfo(ATableRow->IndexInTable());
}

// ATop and ABottom are anchor numbers within the piece, while AStartRow and ARowSpan describe the
// whole cell in the table. Anchors 1 to 3 enclose rows 1 and 2, which is why registration stops at
// ABottom - 1.
TdxTableCellViewInfo* TdxTableViewInfoManager::AddCellPiece(TdxTableViewInfo* APart,
                                                            TdxTableCell* ACell, int32_t ALeft,
                                                            int32_t AWidth, int32_t ATextLeft,
                                                            int32_t ATextWidth, int32_t ATextOffset,
                                                            int32_t ATop, int32_t ABottom,
                                                            int32_t AStartRow, int32_t ARowSpan) {
  auto* piece = new TdxTableCellViewInfo(APart, ACell, ALeft, AWidth, ATextLeft, ATextWidth,
                                         ATextOffset, ATop, ABottom, AStartRow, ARowSpan);
  APart->Cells().Add(piece);
  AddTableCellViewInfo(APart, piece, ATop, ABottom - 1);
  return piece;
}

// Creates a view info for the cell in each piece its row span reaches, since an earlier cell may
// already have broken these rows over several columns. The first one becomes current, so that the
// text starts at the top of the cell.
void TdxTableViewInfoManager::StartNextCell(TdxTableCell* ACell, const TRect& ABounds,
                                            const TdxLayoutGridRectangle& AGridBounds,
                                            const TRect& ATextBounds) {
  const int32_t r = AGridBounds.RowIndex;
  const int32_t span = std::max(AGridBounds.RowSpan, 1);
  const int32_t first = GetStartTableViewInfoIndexByRowSeparatorIndex(r);
  // The end search may land before the start, and the maximum keeps the range from running
  // backwards.
  const int32_t last = std::max(GetEndTableViewInfoIndexByRowSeparatorIndex(r + span), first);
  if (first < 0 || first >= FTableViewInfos.Count())
    RaiseInternalError();
  const int32_t left = ABounds.Left;
  // The text keeps its distance from the grid edge: with the cell at 2000, the grid bounds at 300
  // and the text at 408, it starts at 2108, and the offset between the two systems is 1700.
  const int32_t textLeft = left + ATextBounds.Left - AGridBounds.Bounds.Left;
  const int32_t textOffset = left - AGridBounds.Bounds.Left;
  auto piece = [&](TdxTableViewInfo* APart, int32_t ATop, int32_t ABottom) {
    return AddCellPiece(APart, ACell, left, ABounds.Width(), textLeft, ATextBounds.Width(),
                        textOffset, ATop, ABottom, r, span);
  };
  TdxTableViewInfo* firstPart = FTableViewInfos[first];
  const int32_t top = r - firstPart->TopRowIndex();
  int32_t bottom = top + span;
  // A span is cut at the last anchor only if another piece follows. In the last piece it may point
  // past the existing anchors, because the rows below have not been laid out yet.
  const int32_t lastAnchor = firstPart->Anchors().Count() - 1;
  if (bottom > lastAnchor && firstPart->NextTableViewInfo())
    bottom = lastAnchor;
  SetCurrentTableCellViewInfo(piece(firstPart, top, bottom));
  FCurrentTableViewInfoIndex = first;
  // Pieces strictly between the first and last are covered from top to bottom.
  for (int32_t i = first + 1; i < last; ++i)
    piece(FTableViewInfos[i], 0, FTableViewInfos[i]->Anchors().Count() - 1);
  // A cell at row 4 spanning 4 rows ends at separator 8; in a last piece starting at row 6 its
  // bottom is anchor 2.
  if (last > first)
    piece(FTableViewInfos[last], 0, r + span - FTableViewInfos[last]->TopRowIndex());
  OnCurrentCellChanged();
}

// Lists the same view info in every row from AFirst to ALast, so a spanning cell appears in
// several rows. Missing rows are made on the way, and a span reaching past the table's end stops
// at the last real row.
void TdxTableViewInfoManager::AddTableCellViewInfo(TdxTableViewInfo* ATableViewInfo,
                                                   TdxTableCellViewInfo* ACellViewInfo,
                                                   int32_t AFirst, int32_t ALast) {
  TdxTableRowCollection& tableRows = ATableViewInfo->Table()->Rows();
  for (int32_t i = std::max(AFirst, 0); i <= ALast; ++i) {
    const int32_t rowIndex = ATableViewInfo->TopRowIndex() + i;
    if (rowIndex >= tableRows.Count())
      break;
    EnsureTableRowViewInfo(ATableViewInfo, tableRows[rowIndex], rowIndex);
    TdxTableRowViewInfoBase* row = ATableViewInfo->Rows().GetItem(i);
    if (!row)
      continue;
    // Keeps each row's cells ordered by left edge, which the binary search relies on.
    row->Cells().Insert(InsertionIndexByLeft(row->Cells(), ACellViewInfo->Left()), ACellViewInfo);
  }
}

// Appends at most one row, so rows have to be requested in ascending order for position and table
// index to agree.
void TdxTableViewInfoManager::EnsureTableRowViewInfo(TdxTableViewInfo* ATableViewInfo,
                                                     TdxTableRow* ARow, int32_t ARowIndex) {
  if (ARowIndex >= ATableViewInfo->Rows().Count() + ATableViewInfo->TopRowIndex())
    ATableViewInfo->Rows().Add(CreateTableRowViewInfo(ATableViewInfo, ARow, ARowIndex));
}

TdxTableRowViewInfoBase*
TdxTableViewInfoManager::CreateTableRowViewInfo(TdxTableViewInfo* ATableViewInfo, TdxTableRow* ARow,
                                                int32_t ARowIndex) {
  const int32_t spacing = TdxTablesControllerTableState::GetActualCellSpacing(ARow);
  if (spacing != 0)
    return new TdxTableRowViewInfoWithCellSpacing(ATableViewInfo, ARowIndex, spacing);
  return new TdxTableRowViewInfoNoCellSpacing(ATableViewInfo, ARowIndex);
}

// Takes ownership of the anchor: it is either stored in the piece where the row starts or deleted
// here, so the caller must not use it after a call that finds no place.
void TdxTableViewInfoManager::SetRowSeparator(int32_t ARowSeparatorIndex,
                                              TdxTableCellVerticalAnchor* AAnchor) {
  TdxTableViewInfo* part = GetStartTableViewInfo(ARowSeparatorIndex);
  const int32_t index = part ? ARowSeparatorIndex - part->TopRowIndex() : -1;
  if (index < 0) {
    delete AAnchor;
    return;
  }
  part->Anchors().SetItem(index, AAnchor);
}

void TdxTableViewInfoManager::SetRowSeparatorForCurrentTableViewInfo(
    int32_t ARowSeparatorIndex, TdxTableCellVerticalAnchor* AAnchor) {
  TdxTableViewInfo* part = CurrentTableViewInfo();
  if (!part) {
    delete AAnchor;
    return;
  }
  const int32_t top = part->TopRowIndex();
  // Lets the anchor list grow by one at most. For a piece at row 4 with 3 anchors, separator 9 is
  // brought down to 7 and stored at index 3, provided the piece has at least 3 rows. A separator
  // above the piece is dropped, and the anchor with it.
  const int32_t r = std::min(top + part->Anchors().Count(), ARowSeparatorIndex);
  if (part->Rows().Count() < r - top || r < top)
    delete AAnchor;
  else
    part->Anchors().SetItem(r - top, AAnchor);
}

int32_t TdxTableViewInfoManager::GetCurrentCellTop() const {
  TdxTableViewInfo* part = CurrentTableViewInfo();
  TdxTableCellVerticalAnchor* anchor =
      part ? part->Anchors().GetItem(GetCurrentCellTopAnchorIndex()) : nullptr;
  return anchor ? anchor->VerticalPosition() : 0;
}

int32_t TdxTableViewInfoManager::GetCurrentCellTopAnchorIndex() const {
  return FCurrentTableCellViewInfo ? FCurrentTableCellViewInfo->TopAnchorIndex() : -1;
}

int32_t TdxTableViewInfoManager::GetCurrentCellBottomAnchorIndex() const {
  return FCurrentTableCellViewInfo ? FCurrentTableCellViewInfo->BottomAnchorIndex() : -1;
}

// The answer comes from the current cell and piece; the argument has no influence on it.
TdxTableCellVerticalAnchor* TdxTableViewInfoManager::GetBottomCellAnchor(TdxTableCell*) const {
  TdxTableViewInfo* part = CurrentTableViewInfo();
  return part ? part->Anchors().GetItem(GetCurrentCellBottomAnchorIndex()) : nullptr;
}

int32_t TdxTableViewInfoManager::GetBottomCellRowSeparatorIndex(TdxTableCell* ACurrentCell,
                                                                int32_t ARowSpan) const {
  // The separator below the cell: row 3 with a span of 2 gives 5.
  return ACurrentCell->RowIndex() + ARowSpan;
}

bool TdxTableViewInfoManager::IsCurrentCellViewInfoFirst() const {
  return FCurrentTableCellViewInfo && !FCurrentTableCellViewInfo->IsStartOnPreviousTableViewInfo();
}

bool TdxTableViewInfoManager::IsFirstContentInParentCell() const {
  TdxTableViewInfo* part = CurrentTableViewInfo();
  return part && part->FirstContentInParentCell();
}

void TdxTableViewInfoManager::SetCurrentCellHasContent() {
  if (FCurrentTableCellViewInfo)
    FCurrentTableCellViewInfo->SetEmptyCell(true);
}

int32_t TdxTableViewInfoManager::GetLastTableBottom() const {
  return FTableViewInfos.Empty() ? 0 : FTableViewInfos.Last()->GetTableBottom();
}

// Moves the tail of a piece into a new one. The row above AStartRowIndex is recreated in the new
// piece but also stays in the old, as it is the split row. With 5 rows, 6 anchors and a start of
// 3, rows 2 to 4 are recreated, anchors 3 to 5 become 1 to 3, and the old piece keeps rows 0 to 2
// and anchors 0 to 2. The caller supplies the old piece's closing anchor and the new one's anchor
// 0.
void TdxTableViewInfoManager::CopyRowsToNewTableViewInfo(TdxTableViewInfo* AOld,
                                                         TdxTableViewInfo* ANew,
                                                         int32_t AStartRowIndex) {
  TdxTableRowViewInfoCollection& rows = AOld->Rows();
  for (int32_t i = std::max(AStartRowIndex - 1, 0); i < rows.Count(); ++i)
    ANew->Rows().Add(CreateTableRowViewInfo(ANew, rows[i]->Row(), rows[i]->RowIndex()));
  TdxTableCellVerticalAnchorCollection& anchors = AOld->Anchors();
  // The clones get position 0, since the old heights were measured in another column.
  for (int32_t i = AStartRowIndex; i < anchors.Count(); ++i)
    if (TdxTableCellVerticalAnchor* anchor = anchors.GetItem(i))
      ANew->Anchors().SetItem(i - AStartRowIndex + 1,
                              anchor->CloneWithNewVerticalPosition(0).release());
  rows.RemoveRows(AStartRowIndex, rows.Count() - AStartRowIndex);
  anchors.RemoveAnchors(AStartRowIndex, anchors.Count() - AStartRowIndex);
}

void TdxTableViewInfoManager::SplitCellViewInfos(TdxTableViewInfo* AOld, TdxTableViewInfo* ANew,
                                                 int32_t AIndex) {
  TdxTableRowViewInfoBase* row = AOld->Rows().GetItem(AIndex - 1);
  if (!row)
    return;
  // Columns may start at different places; from a column at 1000 to one at 5000, cells move right
  // by 4000.
  const int32_t shift = (ANew->Column() ? ANew->Column()->Bounds().Left : 0) -
                        (AOld->Column() ? AOld->Column()->Bounds().Left : 0);
  // The row's list changes while continuation pieces are registered.
  std::vector<TdxTableCellViewInfo*> cells(row->Cells().begin(), row->Cells().end());
  for (TdxTableCellViewInfo* c : cells) {
    // Read before the old piece is trimmed below. With a split at anchor 3, a cell that reached
    // anchor 5 continues to 5 - 3 + 1 = 3 in the new piece, and one that ended at the split
    // continues to 1.
    const int32_t b = c->BottomAnchorIndex();
    AddCellPiece(ANew, c->Cell(), c->Left() + shift, c->Width(), c->TextLeft(), c->TextWidth(),
                 c->TextOffset(), 0, b - AIndex + 1, c->StartRowIndex(), c->RowSpan());
    c->SetBottomAnchorIndexToLastAnchor();
  }
}

// Moves an existing break further up. Both pieces must share the split row on entry; afterwards
// they share row AStartRowIndex - 1 of the old piece. With 5 old rows, 6 anchors and a start of 2,
// m and d are both 3: rows 1 to 3 are recreated in front of the next piece, whose former first row
// moves to index 3.
void TdxTableViewInfoManager::MoveRowsToNextTableViewInfo(TdxTableViewInfo* AOld,
                                                          TdxTableViewInfo* ANext,
                                                          int32_t AStartRowIndex) {
  if (ANext->TopRowIndex() != AOld->BottomRowIndex() || AStartRowIndex < 1)
    RaiseInternalError();
  TdxTableRowViewInfoCollection& oldRows = AOld->Rows();
  TdxTableRowViewInfoCollection& nextRows = ANext->Rows();
  const int32_t m = oldRows.Count() - AStartRowIndex;
  // The cells of the split row, which ANext held first.
  std::vector<TdxTableCellViewInfo*> formerFirst;
  if (TdxTableRowViewInfoBase* first = nextRows.First())
    formerFirst.assign(first->Cells().begin(), first->Cells().end());
  nextRows.ShiftForward(m);
  for (int32_t k = 0; k < m; ++k) {
    TdxTableRowViewInfoBase* source = oldRows[AStartRowIndex - 1 + k];
    nextRows.SetItem(k, CreateTableRowViewInfo(ANext, source->Row(), source->RowIndex()));
  }
  const int32_t c = AOld->Anchors().Count();
  const int32_t d = c - 1 - AStartRowIndex;
  // Anchor 0 stays, as it marks the top of the column. Room is made behind it, and old anchors 2
  // to 4 of the example go to 1 to 3.
  ANext->Anchors().ShiftForward(1, d);
  for (int32_t i = AStartRowIndex; i <= c - 2; ++i)
    if (TdxTableCellVerticalAnchor* anchor = AOld->Anchors().GetItem(i))
      ANext->Anchors().SetItem(i - AStartRowIndex + 1,
                               anchor->CloneWithNewVerticalPosition(0).release());
  // The old piece's last anchor is spared and slides up to close the shortened piece, at index 2
  // in the example.
  AOld->Anchors().RemoveAnchors(AStartRowIndex, c - 1 - AStartRowIndex);
  oldRows.RemoveRows(AStartRowIndex, m);
  // Must come before the cells are registered, because AddTableCellViewInfo works out table rows
  // from the piece's top row.
  ANext->SetTopRowIndex(AOld->BottomRowIndex());
  // The cells that the next piece already had in its first row now also cover the rows put in
  // front, so they are listed there and their bottom goes down by the number of inserted anchors.
  for (TdxTableCellViewInfo* cell : formerFirst) {
    AddTableCellViewInfo(ANext, cell, 0, m - 1);
    cell->ShiftBottom(d);
    cell->SetTopAnchorIndexToLastAnchor();
  }
  TdxTableRowViewInfoBase* last = oldRows.Last();
  if (!last)
    return;
  const int32_t shift = (ANext->Column() ? ANext->Column()->Bounds().Left : 0) -
                        (AOld->Column() ? AOld->Column()->Bounds().Left : 0);
  std::vector<TdxTableCellViewInfo*> cells(last->Cells().begin(), last->Cells().end());
  for (TdxTableCellViewInfo* v : cells) {
    const int32_t b = v->BottomAnchorIndex();
    // Cells that end above the new break stay wholly in the old piece.
    if (b < AStartRowIndex)
      continue;
    // c is the anchor count before the removal. A cell that reached the old last anchor already
    // has its continuation in the next piece; only those ending earlier need a new one. All of
    // them are then cut at the old piece's present last anchor.
    if (b < c - 1) {
      AddCellPiece(ANext, v->Cell(), v->Left() + shift, v->Width(), v->TextLeft(), v->TextWidth(),
                   v->TextOffset(), 0, b - AStartRowIndex + 1, v->StartRowIndex(), v->RowSpan());
    }
    v->SetBottomAnchorIndexToLastAnchor();
  }
}

// Drops the layout of every row from the given one on, so that it can be done again. Later pieces
// go entirely, while the piece in which the row begins is shortened.
void TdxTableViewInfoManager::RemoveAllInvalidRowsOnColumnOverfull(int32_t AFirstInvalidRowIndex) {
  const int32_t i = GetStartTableViewInfoIndexByRowSeparatorIndex(AFirstInvalidRowIndex);
  if (i < 0 || i >= FTableViewInfos.Count())
    return;
  TdxTableViewInfo* p = FTableViewInfos[i];
  const int32_t t = p->TopRowIndex();
  // If the row opens its piece, that piece goes too. For pieces with rows 0-3 and 3-6, invalid row
  // 3 begins in piece 0, so piece 1 is deleted and piece 0 loses its rows from index 3.
  const int32_t lowest = AFirstInvalidRowIndex == t ? i : i + 1;
  // Runs backwards so that deleting an entry doesn't shift those still to be visited.
  for (int32_t k = FTableViewInfos.Count() - 1; k >= lowest; --k) {
    // The reference keeps the piece alive after the lists let go of it, as it is still needed to
    // clean up its neighbours, parent cell and columns.
    RefPtr<TdxTableViewInfo> q(FTableViewInfos[k]);
    TdxColumn* column = q->Column() ? q->Column()->TopLevelColumn() : q->TopLevelColumn();
    if (column)
      column->RemoveTableViewInfoWithContent(q.Get());
    else
      q->RemoveRowsFromIndex(0);
    if (TdxTableViewInfo* previous = q->PrevTableViewInfo())
      previous->SetNextTableViewInfo(nullptr);
    FTableViewInfos.Delete(k);
    FCurrentCellBottoms.erase(FCurrentCellBottoms.begin() + k);
    if (TdxTableCellViewInfo* parent = q->ParentTableCellViewInfo())
      parent->RemoveInnerTable(q.Get());
    if (FColumnController) {
      FColumnController->RemoveGeneratedTableViewInfo(q.Get());
      // The column of the table's first piece is dropped only if the table opens its parent cell;
      // columns of later pieces are dropped in any case.
      if (k > 0 || q->FirstContentInParentCell())
        FColumnController->RemoveGeneratedColumn(q->Column());
    }
  }
  if (AFirstInvalidRowIndex > t) {
    p->RemoveRowsFromIndex(AFirstInvalidRowIndex - t);
    p->SetNextTableViewInfo(nullptr);
  }
  // With no pieces left the index becomes -1, which CurrentTableViewInfo and the cell bottom
  // accessors treat as no current piece.
  FCurrentTableViewInfoIndex = std::min(FCurrentTableViewInfoIndex, FTableViewInfos.Count() - 1);
}

} // namespace zendrel
