/*
 * Gathers the selected table cells, changes them inside one model update and then resets the
 * table's inside borders. PerformModifyModel enters ChangeCells, which collects, applies and
 * tidies in that order; collecting runs from the structure to row intervals to AddCell, each step
 * virtual so that a command can widen or replace it. The border toggles replace AddCell and gather
 * borders instead of cells, while the alignment commands keep the cell list. UI state updates run
 * the same gathering, so its member lists are emptied at the start of each pass. The checked state
 * worked out there decides later whether a border toggle clears or applies.
 */
#include "engine/commands/TableCellsFormattingCommands.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/LineRepositories.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/layout/Box.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellVerticalBorderCalculator.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableStyle.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

using E = TdxSelectedCellEdge;

// ---- TdxChangeTableCellsCommandBase ------------------------------------------------

TdxDocumentLayoutDetailsLevel TdxChangeTableCellsCommandBase::CaretUpdateLevel() const {
  // The caret stays where it is, so no layout detail is asked for to place it.
  return TdxDocumentLayoutDetailsLevel::None;
}

// Hands back the position it was given, so a caller that asks for a move gets none.
int32_t TdxChangeTableCellsCommandBase::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

// PerformModifyModel takes no argument, so the state travels to ChangeCells through FExecuteState.
void TdxChangeTableCellsCommandBase::ForceExecute(IdxCommandUIState* AState) {
  FExecuteState = AState;
  // The state belongs to the caller; dropping the pointer on the way out keeps a later run from
  // reading one that no longer exists.
  ScopeClose clear([this] { FExecuteState = nullptr; });
  TdxRichEditSelectionCommand::ForceExecute(AState);
}

// All changes of one run, the inside borders included, fall between one BeginUpdate and its
// EndUpdate, which the scope guard also calls on an early exit.
void TdxChangeTableCellsCommandBase::PerformModifyModel() {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose end([model] { model->EndUpdate(); });
  ChangeCells(FExecuteState);
}

void TdxChangeTableCellsCommandBase::CollectCells(TCellList& ACells) {
  // Without this, cells met in an earlier pass, such as a UI state update, would count as
  // duplicates and be left out of this one.
  FGathered.clear();
  TdxSelection* selection = DocumentModel()->Selection();
  // A selection that is not wholly in one table gives no cells; the list stays as it was passed
  // in.
  if (!selection->IsWholeSelectionInOneTable())
    return;
  std::unique_ptr<TdxSelectedCellsCollection> cells = CreateSelectedCellsCollection();
  if (!cells || !cells->IsNotEmpty())
    return;
  // Must be set before the structure is walked, as the row and neighbour methods read it. A single
  // row holding one cell counts as square without asking IsSquare.
  FIsSelectedCellsSquare =
      (cells->RowsCount() == 1 && cells->GetItem(0)->IsContainsOnlyOneCell()) || cells->IsSquare();
  CollectStructureCells(*cells, ACells);
}

// Works out which rows carry the Top and Bottom edges. In a square block of three rows the first
// gets Top, the middle neither and the last Bottom; in a selection that is not square each row is
// treated as a block of its own and gets both.
void TdxChangeTableCellsCommandBase::CollectStructureCells(const TdxSelectedCellsCollection& ACells,
                                                           TCellList& AList) {
  // Top to bottom, whichever way the selection was made.
  std::vector<TdxSelectedCellsIntervalInRow*> rows;
  for (int32_t i = 0; i < ACells.RowsCount(); ++i)
    rows.push_back(ACells.GetItem(i));
  // A selection made upwards lists its rows bottom first. They are turned round because the edge
  // test below takes index 0 for the top row.
  if (ACells.First() != ACells.NormalizedFirst())
    std::reverse(rows.begin(), rows.end());
  for (size_t i = 0; i < rows.size(); ++i) {
    TdxSelectedCellEdges edges;
    if (!FIsSelectedCellsSquare || i == 0)
      edges.Include(E::Top);
    if (!FIsSelectedCellsSquare || i + 1 == rows.size())
      edges.Include(E::Bottom);
    CollectRowIntervalCells(*rows[i], edges, AList);
  }
}

// Adds Left and Right to the row's edges for the outermost cells and passes each cell on to
// AddCell. An interval of one cell gets both, since its start and end index are equal.
void TdxChangeTableCellsCommandBase::CollectRowIntervalCells(
    const TdxSelectedCellsIntervalInRow& AInterval, TdxSelectedCellEdges AEdges,
    TCellList& ACells) {
  const int32_t start = AInterval.NormalizedStartCellIndex();
  const int32_t end = AInterval.NormalizedEndCellIndex();
  for (int32_t index = start; index <= end; ++index) {
    TdxSelectedCellEdges edges = AEdges;
    if (index == start)
      edges.Include(E::Left);
    if (index == end)
      edges.Include(E::Right);
    TdxTableCell* cell = AInterval.Row()->Cells().GetItem(index);
    // Outside a square block a cell stands for itself, and its vertical merge is not followed.
    if (!FIsSelectedCellsSquare) {
      AddCell(cell, edges, ACells);
      continue;
    }
    // A cell stands for its whole vertical merge.
    const TdxTableCellList span = cell->GetVerticalSpanCells();
    const size_t count = span.size();
    // Shares the edges out along the merge. For a span of three cells given Top, Bottom and Left,
    // the first gets Top and Left, the second Left, the third Left and Bottom. With a span of one
    // the edges pass through unchanged.
    for (size_t k = 0; k < count; ++k) {
      TdxSelectedCellEdges spanEdges = edges;
      if (k > 0)
        spanEdges.Exclude(E::Top);
      if (k + 1 == count && count > 1)
        spanEdges.Include(E::Bottom);
      else if (count > 1)
        spanEdges.Exclude(E::Bottom);
      AddCell(span[k], spanEdges, ACells);
    }
  }
}

// The edges have no use here; overriding commands read them. The set refuses a cell that is
// reached a second time, and the list keeps the order of first meeting.
void TdxChangeTableCellsCommandBase::AddCell(TdxTableCell* ACell, TdxSelectedCellEdges,
                                             TCellList& ACells) {
  if (FGathered.insert(ACell).second)
    ACells.push_back(ACell);
}

void TdxChangeTableCellsCommandBase::ChangeCells(IdxCommandUIState* AState) {
  // The list outlives a run, so cells from the previous one have to go first.
  FCells.clear();
  CollectCells(FCells);
  ApplyToCells(FCells, AState);
  // Tidying reads the cells' borders, so it has to follow ApplyToCells. It covers the whole table
  // of the first selected cell, not just the selection, and is skipped when there is no such cell.
  if (TdxSelectedTableStructureBase* cells = DocumentModel()->Selection()->SelectedCells())
    if (TdxTableCell* first = cells->FirstSelectedCell())
      TidyInsideBorders(first->Table());
}

void TdxChangeTableCellsCommandBase::ApplyToCells(const TCellList& ACells, IdxCommandUIState*) {
  for (TdxTableCell* cell : ACells)
    ApplyToCell(cell);
}

namespace {

// Neither removed (None) nor never set (Nil).
bool Shows(const TdxBorderBase* ABorder) {
  // None and Nil are kept apart in the model, but neither draws a line, so both count as not
  // showing.
  return ABorder->Style() != TdxBorderLineStyle::None &&
         ABorder->Style() != TdxBorderLineStyle::Nil;
}

} // namespace

// Scans the cells' own borders and rewrites both inside borders of the table from the result.
// Horizontal and vertical are decided separately, and without a table style both end up as None.
void TdxChangeTableCellsCommandBase::TidyInsideBorders(TdxTable* ATable) {
  // Declared at this level because the border pointers passed to the lambda below point into the
  // merged properties and need them alive until the end.
  std::unique_ptr<TdxMergedTableProperties> style;
  if (TdxTableStyle* tableStyle = ATable->TableStyle())
    style = tableStyle->GetMergedTableProperties();
  bool top = false, left = false;
  // Starts at the second row, so a table of one row finds no border and gets None for both inside
  // borders.
  for (int32_t r = 1; r < ATable->Rows().Count(); ++r)
    for (int32_t c = 0; c < ATable->Rows().GetItem(r)->Cells().Count(); ++c) {
      TdxTableCellBorders* borders =
          ATable->Rows().GetItem(r)->Cells().GetItem(c)->Properties()->Borders();
      top = top || Shows(borders->TopBorder());
      left = left || Shows(borders->LeftBorder());
    }
  // A null source writes style None, width 0 and colour 0; otherwise the three values are copied
  // from the style's border.
  auto set = [](TdxBorderBase* ABorder, const TdxBorderInfo* AFrom) {
    ABorder->BeginUpdate();
    ABorder->SetStyle(AFrom ? AFrom->Style() : TdxBorderLineStyle::None);
    ABorder->SetWidth(AFrom ? AFrom->Width() : 0);
    ABorder->SetColor(AFrom ? AFrom->Color() : TdxAlphaColor(0));
    ABorder->EndUpdate();
  };
  TdxTableBorders* borders = ATable->TableProperties()->Borders();
  set(borders->InsideHorizontalBorder(),
      top && style ? &style->Info()->Borders().InsideHorizontalBorder() : nullptr);
  set(borders->InsideVerticalBorder(),
      left && style ? &style->Info()->Borders().InsideVerticalBorder() : nullptr);
}

// Sets the defaults that overrides build on: visible and unchecked. The structure check runs just
// for a selection within one table, so its overrides can rely on that.
void TdxChangeTableCellsCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetVisible(true);
  AState->SetChecked(false);
  // Leaves the command visible but disabled.
  if (!DocumentModel()->Selection()->IsWholeSelectionInOneTable()) {
    AState->SetEnabled(false);
    return;
  }
  UpdateStructureUIState(AState);
}

void TdxChangeTableCellsCommandBase::UpdateStructureUIState(IdxCommandUIState* AState) {
  // Editing restrictions and the tables capability come first, then protection of the selected
  // paragraphs; overrides look at Enabled afterwards before doing more work.
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Tables(),
                                           true);
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

// ---- Border toggles ---------------------------------------------------------------------

namespace {

using R = TdxCellSideRule;
// Decides whether one side of a cell is taken. In a square block of two by two unmerged cells, the
// top left one has the edges Top and Left: OnEdge takes its top and left sides, Inside its right
// and bottom ones.
bool SideTaken(TdxCellSideRule ARule, TdxSelectedCellEdges AEdges, TdxSelectedCellEdge AEdge) {
  switch (ARule) {
  case R::Never:
    return false;
  case R::Always:
    return true;
  case R::OnEdge:
    return AEdges.Contains(AEdge);
  case R::Inside:
    return !AEdges.Contains(AEdge);
  }
  // Reached just for a value outside the four rules; such a side is not taken.
  return false;
}

// The cells of ARow between the columns of AInterval's first and last cell,
// without a first or last one reaching beyond them.
std::vector<TdxTableCell*> CellsWithinColumns(const TdxTableRow* ARow,
                                              const TdxSelectedCellsIntervalInRow& AInterval) {
  // Rows may divide the same width into different cells, so neighbours are matched by grid column
  // and not by cell index.
  const int32_t start = AInterval.NormalizedStartCell()->GetStartColumnIndexConsiderRowGrid();
  const int32_t end = AInterval.NormalizedEndCell()->GetEndColumnIndexConsiderRowGrid();
  std::vector<TdxTableCell*> cells =
      TdxTableCellVerticalBorderCalculator::GetCellsByIntervalColumnIndex(ARow, start, end);
  // Example for columns 2 to 4: of two cells reported as 1 to 2 and 3 to 4, the first starts
  // before 2 and is dropped, and the second stays. A cell reported as 3 to 5 would be dropped
  // here.
  if (!cells.empty() && cells.back()->GetEndColumnIndexConsiderRowGrid() > end)
    cells.pop_back();
  // Checked for empty again, as the step above may have removed the sole cell.
  if (!cells.empty() && cells.front()->GetStartColumnIndexConsiderRowGrid() < start)
    cells.erase(cells.begin());
  return cells;
}

} // namespace

// The values fill TdxCellBordersRule by position, so they must follow its field order; two swapped
// booleans would still compile. Note that the sides run left, right, top, bottom but the table's
// borders left, top, right, bottom. The rule is static, so the returned reference stays valid.
#define ZENDREL_CELL_BORDERS_RULE(AClass, ...)                                                     \
  const TdxCellBordersRule& AClass::Rule() const {                                                 \
    static constexpr TdxCellBordersRule rule{__VA_ARGS__};                                         \
    return rule;                                                                                   \
  }
// Sides left, right, top, bottom; neighbours above, below, left, right;
// the table's left, top, right, bottom.
ZENDREL_CELL_BORDERS_RULE(TdxToggleTableCellsAllBordersCommand, R::Always, R::Always, R::Always,
                          R::Always, true, true, true, true, true, true, true, true)
ZENDREL_CELL_BORDERS_RULE(TdxToggleTableCellsOutsideBorderCommand, R::OnEdge, R::OnEdge, R::OnEdge,
                          R::OnEdge, true, true, true, true, true, true, true, true)
ZENDREL_CELL_BORDERS_RULE(TdxToggleTableCellsInsideBorderCommand, R::Inside, R::Inside, R::Inside,
                          R::Inside, false, false, false, false, false, false, false, false)
ZENDREL_CELL_BORDERS_RULE(TdxToggleTableCellsLeftBorderCommand, R::OnEdge, R::Never, R::Never,
                          R::Never, false, false, true, false, true, false, false, false)
ZENDREL_CELL_BORDERS_RULE(TdxToggleTableCellsRightBorderCommand, R::Never, R::OnEdge, R::Never,
                          R::Never, false, false, false, true, false, false, true, false)
ZENDREL_CELL_BORDERS_RULE(TdxToggleTableCellsTopBorderCommand, R::Never, R::Never, R::OnEdge,
                          R::Never, true, false, false, false, false, true, false, false)
ZENDREL_CELL_BORDERS_RULE(TdxToggleTableCellsBottomBorderCommand, R::Never, R::Never, R::Never,
                          R::OnEdge, false, true, false, false, false, false, false, true)
ZENDREL_CELL_BORDERS_RULE(TdxToggleTableCellsInsideHorizontalBorderCommand, R::Never, R::Never,
                          R::Inside, R::Inside, false, false, false, false, false, false, false,
                          false)
ZENDREL_CELL_BORDERS_RULE(TdxToggleTableCellsInsideVerticalBorderCommand, R::Inside, R::Inside,
                          R::Never, R::Never, false, false, false, false, false, false, false,
                          false)
#undef ZENDREL_CELL_BORDERS_RULE

const TdxBorderInfo* TdxToggleTableCellsBordersCommandBase::BorderToApply() const {
  // Looked up on each call, so that without a set border both the checked state and the applied
  // border follow the current choice in the repository.
  return FNewBorder ? FNewBorder : DocumentModel()->TableBorderInfoRepository()->CurrentItem();
}

// Null is ignored. One border can be reached twice: with All Borders and a block directly below
// another, the upper block's bottom borders come in as its own and again as the lower block's
// neighbours.
void TdxToggleTableCellsBordersCommandBase::TBorders::Add(TdxBorderBase* ABorder) {
  if (ABorder && Seen.insert(ABorder).second)
    List.push_back(ABorder);
}

// Both parts must be emptied together; a border left in Seen would be refused by the next pass
// although List no longer holds it.
void TdxToggleTableCellsBordersCommandBase::TBorders::Clear() {
  List.clear();
  Seen.clear();
}

// Refills both border lists. The table's own borders are added here, when the whole table is
// selected; the base then walks the cells and calls back into the overrides below for the rest.
void TdxToggleTableCellsBordersCommandBase::CollectCells(TCellList& ACells) {
  FBorders.Clear();
  FActualBorders.Clear();
  TdxSelection* selection = DocumentModel()->Selection();
  // Gives null when the selection holds another kind of structure, and the table's own borders are
  // then skipped.
  auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(selection->SelectedCells());
  if (cells && cells->IsNotEmpty() && selection->IsWholeSelectionInOneTable() &&
      cells->IsSelectedEntireTable()) {
    const TdxCellBordersRule& rule = Rule();
    // These go into FBorders alone, so they are written with the others but have no say in the
    // checked state.
    TdxTableBorders* table = cells->FirstSelectedCell()->Table()->TableProperties()->Borders();
    if (rule.TableLeft)
      FBorders.Add(table->LeftBorder());
    if (rule.TableTop)
      FBorders.Add(table->TopBorder());
    if (rule.TableRight)
      FBorders.Add(table->RightBorder());
    if (rule.TableBottom)
      FBorders.Add(table->BottomBorder());
  }
  TdxChangeTableCellsCommandBase::CollectCells(ACells);
}

// Fills two lists side by side: the cell's own borders, which will be written, and the actual ones
// in effect, which are compared for the checked state. The cell list is left alone and so stays
// empty for border toggles.
void TdxToggleTableCellsBordersCommandBase::AddCell(TdxTableCell* ACell,
                                                    TdxSelectedCellEdges AEdges, TCellList&) {
  const TdxCellBordersRule& rule = Rule();
  TdxTableCellBorders* own = ACell->Properties()->Borders();
  if (SideTaken(rule.Left, AEdges, E::Left)) {
    FBorders.Add(own->LeftBorder());
    FActualBorders.Add(ACell->GetActualLeftCellBorder());
  }
  if (SideTaken(rule.Right, AEdges, E::Right)) {
    FBorders.Add(own->RightBorder());
    FActualBorders.Add(ACell->GetActualRightCellBorder());
  }
  if (SideTaken(rule.Top, AEdges, E::Top)) {
    FBorders.Add(own->TopBorder());
    FActualBorders.Add(ACell->GetActualTopCellBorder());
  }
  if (SideTaken(rule.Bottom, AEdges, E::Bottom)) {
    FBorders.Add(own->BottomBorder());
    FActualBorders.Add(ACell->GetActualBottomCellBorder());
  }
}

// With space between the cells, adjoining cells no longer share an edge, so the callers leave the
// neighbours' borders untouched.
bool TdxToggleTableCellsBordersCommandBase::HasCellSpacing(
    const TdxSelectedCellsIntervalInRow& AInterval) const {
  return AInterval.Row()->CellSpacing()->Value() > 0;
}

namespace {

using TBlock = std::pair<TdxSelectedCellsIntervalInRow*, TdxSelectedCellsIntervalInRow*>;

// The top and bottom rows of each separately selected block. Cells picked
// with several gestures (one row interval per selection item) form one
// block per run of items of the same gesture; otherwise the selection is
// one block.
std::vector<TBlock> SelectedBlocks(const TdxSelectedCellsCollection& ACells,
                                   const TdxSelectionItems& AItems) {
  const int32_t count = ACells.RowsCount();
  // Items can be matched to rows by index just when the counts agree. If they differ, or the first
  // and last item come from the same gesture, the whole selection is taken as one block.
  if (AItems.Count() != count || AItems.First()->Generation() == AItems.Last()->Generation())
    return {{ACells.NormalizedFirst(), ACells.NormalizedLast()}};
  std::vector<TBlock> result;
  // Each pass takes one run of equal generations. For generations 1, 1, 2, 2 the first run covers
  // rows 0 and 1, the second rows 2 and 3, giving two blocks.
  for (int32_t start = 0, end = 0; start < count; start = end) {
    end = start + 1;
    while (end < count && AItems[end]->Generation() == AItems[start]->Generation())
      ++end;
    TdxSelectedCellsIntervalInRow* first = ACells.GetItem(start);
    TdxSelectedCellsIntervalInRow* last = ACells.GetItem(end - 1);
    // A run selected upwards has its bottom row first; the callers need the top row as first and
    // the bottom row as last.
    if (first->Row()->IndexInTable() > last->Row()->IndexInTable())
      std::swap(first, last);
    result.emplace_back(first, last);
  }
  return result;
}

} // namespace

// Adds the borders facing each block from above and below before the cells themselves. An edge
// between two cells has a border on either side, and changing one side alone would leave the other
// with its old line.
void TdxToggleTableCellsBordersCommandBase::CollectStructureCells(
    const TdxSelectedCellsCollection& ACells, TCellList& AList) {
  // The empty test has to come first, because the spacing is read from the first row. That row's
  // spacing decides for all blocks.
  if (ACells.IsNotEmpty() && !HasCellSpacing(*ACells.NormalizedFirst()))
    for (const auto& [first, last] :
         SelectedBlocks(ACells, *DocumentModel()->Selection()->Items())) {
      if (Rule().Above)
        CollectAboveRowBorders(*first);
      if (Rule().Below)
        CollectBelowRowBorders(*last);
    }
  TdxChangeTableCellsCommandBase::CollectStructureCells(ACells, AList);
}

void TdxToggleTableCellsBordersCommandBase::CollectRowIntervalCells(
    const TdxSelectedCellsIntervalInRow& AInterval, TdxSelectedCellEdges AEdges,
    TCellList& ACells) {
  // Spacing is asked per row here, so left and right neighbours are left out just for the rows
  // that have it.
  const bool neighbours = !HasCellSpacing(AInterval);
  if (neighbours && Rule().LeftNeighbour)
    CollectLeftNeighbourBorders(AInterval);
  TdxChangeTableCellsCommandBase::CollectRowIntervalCells(AInterval, AEdges, ACells);
  if (neighbours && Rule().RightNeighbour)
    CollectRightNeighbourBorders(AInterval);
}

void TdxToggleTableCellsBordersCommandBase::CollectAboveRowBorders(
    const TdxSelectedCellsIntervalInRow& AInterval) {
  const TdxTableRow* row = AInterval.Row();
  // The first row has nothing above it; its upper edge is covered by the cells' and, for a whole
  // table, the table's own top border.
  if (row->IsFirstRowInTable())
    return;
  // Neighbours' borders go into FBorders but not FActualBorders, so they are changed along with
  // the cells without affecting the checked state.
  for (TdxTableCell* cell : CellsWithinColumns(row->Previous(), AInterval))
    FBorders.Add(cell->Properties()->Borders()->BottomBorder());
}

void TdxToggleTableCellsBordersCommandBase::CollectBelowRowBorders(
    const TdxSelectedCellsIntervalInRow& AInterval) {
  const TdxTableRow* row = AInterval.Row();
  // In a square block the last selected row may be where a merge begins. If the start cell spans
  // rows 1 to 3, the facing top borders are in row 4, so the search moves down to the span's last
  // row first.
  if (IsSelectedCellsSquare()) {
    const TdxTableCellList span = AInterval.NormalizedStartCell()->GetVerticalSpanCells();
    if (!span.empty())
      row = span.back()->Row();
  }
  if (row->IsLastRowInTable())
    return;
  for (TdxTableCell* cell : CellsWithinColumns(row->Next(), AInterval))
    FBorders.Add(cell->Properties()->Borders()->TopBorder());
}

void TdxToggleTableCellsBordersCommandBase::CollectLeftNeighbourBorders(
    const TdxSelectedCellsIntervalInRow& AInterval) {
  TdxTableCell* start = AInterval.NormalizedStartCell();
  if (start->IsFirstCellInRow())
    return;
  // A merged start cell has a neighbour in each row it spans; all their right borders lie along
  // the same edge.
  const TdxTableCellList span =
      IsSelectedCellsSquare() ? start->GetVerticalSpanCells() : TdxTableCellList{start};
  // Tested for each cell of the span, because rows can hold different numbers of cells and a later
  // one may begin with the merged cell.
  for (TdxTableCell* cell : span)
    if (!cell->IsFirstCellInRow())
      FBorders.Add(cell->Previous()->Properties()->Borders()->RightBorder());
}

void TdxToggleTableCellsBordersCommandBase::CollectRightNeighbourBorders(
    const TdxSelectedCellsIntervalInRow& AInterval) {
  TdxTableCell* end = AInterval.NormalizedEndCell();
  // Mirrors the left side, from the end cell. The test in the loop also covers an end cell that is
  // last in its row, so no early return is needed.
  const TdxTableCellList span =
      IsSelectedCellsSquare() ? end->GetVerticalSpanCells() : TdxTableCellList{end};
  for (TdxTableCell* cell : span)
    if (!cell->IsLastCellInRow())
      FBorders.Add(cell->Next()->Properties()->Borders()->LeftBorder());
}

bool TdxToggleTableCellsBordersCommandBase::AreAllBordersApplied(
    const TdxCellBorderRefs& ABorders) {
  // all_of is true for an empty list; without this test a selection with no gathered borders would
  // show as checked, and running the command would mean clearing.
  if (ABorders.empty())
    return false;
  const TdxBorderInfo* border = BorderToApply();
  return std::all_of(ABorders.begin(), ABorders.end(),
                     [border](TdxBorderBase* AItem) { return AItem->Info()->IsEqual(border); });
}

// Copies style, width and colour as one grouped change; frame, shadow and offset keep their
// values.
void TdxToggleTableCellsBordersCommandBase::ApplyBorder(TdxBorderBase* ABorder) {
  const TdxBorderInfo* border = BorderToApply();
  ABorder->BeginUpdate();
  ABorder->SetStyle(border->Style());
  ABorder->SetWidth(border->Width());
  ABorder->SetColor(border->Color());
  ABorder->EndUpdate();
}

// Writes an explicit None instead of leaving the border unset, and resets frame, shadow and offset
// as well so that nothing of the former line remains.
void TdxToggleTableCellsBordersCommandBase::ClearBorder(TdxBorderBase* ABorder) {
  ABorder->BeginUpdate();
  ABorder->SetStyle(TdxBorderLineStyle::None);
  ABorder->SetWidth(0);
  ABorder->SetColor(TdxAlphaColor(0));
  ABorder->SetFrame(false);
  ABorder->SetShadow(false);
  ABorder->SetOffset(0);
  ABorder->EndUpdate();
}

// Works from FBorders, which ChangeCells has just refilled, and ignores the cell list. The
// direction comes from the state: checked clears, unchecked or a null state applies.
// UpdateUIStateCore must therefore have run on that state beforehand for a toggle to switch back.
void TdxToggleTableCellsBordersCommandBase::ApplyToCells(const TCellList&,
                                                         IdxCommandUIState* AState) {
  const bool clear = AState && AState->Checked();
  for (TdxBorderBase* border : FBorders.List)
    clear ? ClearBorder(border) : ApplyBorder(border);
}

void TdxToggleTableCellsBordersCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxChangeTableCellsCommandBase::UpdateUIStateCore(AState);
  // A disabled command keeps the unchecked value set by the base and saves the gathering.
  if (!AState->Enabled())
    return;
  // Needed just for the call; AddCell puts borders into the member lists, and those are what is
  // compared.
  TCellList scratch;
  CollectCells(scratch);
  AState->SetChecked(AreAllBordersApplied(FActualBorders.List));
}

// ---- Content alignment --------------------------------------------------------------

#define ZENDREL_CELL_ALIGNMENT_COMMAND(AClass, AId, AImage, AParagraph, AVertical)                 \
  TdxRichEditParagraphAlignment AClass::GetParagraphAlignment() const {                            \
    return TdxRichEditParagraphAlignment::AParagraph;                                              \
  }
#include "engine/commands/TableCellAlignmentCommands.def"
#undef ZENDREL_CELL_ALIGNMENT_COMMAND

// Called for each gathered cell, the cells of a followed vertical merge included. The vertical
// alignment is set on the cell, the horizontal one on its paragraphs.
void TdxToggleTableCellsContentAlignmentCommandBase::ApplyToCell(TdxTableCell* ACell) {
  ACell->SetVerticalAlignment(VerticalAlignment());
  TdxPieceTable* pieceTable = ActivePieceTable();
  // EndParagraphIndex is the cell's last paragraph, not one past it, hence the inclusive bound.
  for (int32_t i = ACell->StartParagraphIndex(); i <= ACell->EndParagraphIndex(); ++i)
    static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItem(i))
        ->SetAlignment(GetParagraphAlignment());
}

void TdxToggleTableCellsContentAlignmentCommandBase::UpdateStructureUIState(
    IdxCommandUIState* AState) {
  // The base may disable the command because of restrictions or protection; the checked value is
  // then still the false set in UpdateUIStateCore.
  TdxChangeTableCellsCommandBase::UpdateStructureUIState(AState);
  if (!AState->Enabled())
    return;
  TCellList cells;
  CollectCells(cells);
  // Also protects the call to front() below. A selection inside one table can still give no cells
  // when no cell collection could be made from it.
  if (cells.empty()) {
    AState->SetEnabled(false);
    AState->SetChecked(false);
    return;
  }
  // The first cell is compared with the command's alignment and the others with the first, so one
  // differing cell is enough to uncheck.
  const TdxVerticalAlignment vertical = cells.front()->VerticalAlignment();
  bool checked = vertical == VerticalAlignment();
  TdxPieceTable* pieceTable = ActivePieceTable();
  for (TdxTableCell* cell : cells) {
    checked = checked && cell->VerticalAlignment() == vertical;
    // The loop condition includes checked, so the paragraph scan stops at the first mismatch and
    // is skipped for the remaining cells.
    for (int32_t i = cell->StartParagraphIndex(); checked && i <= cell->EndParagraphIndex(); ++i)
      checked = static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItem(i))->Alignment() ==
                GetParagraphAlignment();
  }
  AState->SetChecked(checked);
}

} // namespace zendrel
