/*
 * Builds model tables from the tables read out of an RTF file, whose cells are known by the
 * positions of their right edges. The edges of all rows are merged into one grid, and a cell's
 * span is the number of grid columns it covers. Tables are converted in queue order, and
 * FRtfCellMap leads a nested table to the model cell of its parent, so a parent has to come first.
 * Merging cells can delete paragraphs, so paragraph numbers from reading are translated through
 * FDeletions. CheckTablesCellMerging works apart from this, on tables already in the model.
 */
#include "formats/rtf/RtfTableConverter.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorderCalculator.h"
#include "engine/tables/TableCellsManager.h"
#include "formats/ReaderWarnings.h"
#include "formats/rtf/RtfImporter.h"

namespace zendrel {

// ---- Grid -----------------------------------------------------------------------------

int32_t TdxRtfTableGrid::BinarySearchLeft(int32_t AValue) const {
  // Finds the first of several equal edges; a value not in the grid gives the complement of its
  // insertion point, which is negative. In {0, 100, 100, 200}, 100 gives 1 and 150 gives ~3, that
  // is -4. The grid has to be sorted.
  const auto found = std::lower_bound(begin(), end(), AValue);
  const auto index = static_cast<int32_t>(found - begin());
  return found != end() && *found == AValue ? index : ~index;
}

int32_t TdxRtfTableGrid::BinarySearchRight(int32_t AValue) const {
  // Finds the last of several equal edges: in {0, 100, 100, 200}, 100 gives 2 where the search
  // from the left gives 1. The difference counts for cells without width, which repeat an edge.
  const auto found = std::upper_bound(begin(), end(), AValue);
  const auto index = static_cast<int32_t>(found - begin());
  return index > 0 && *(found - 1) == AValue ? index - 1 : ~index;
}

// Starts from the table's indent and merges in one row after the other, so the grid ends up with
// every edge of every row. Tables without rows and rows without cells raise an error, which
// ConvertTable avoids by dropping empty rows first.
std::unique_ptr<TdxRtfTableGrid> TdxRtfTableColumnsCalculator::Calculate(TdxRtfTable& ATable,
                                                                         int32_t ATableIndent) {
  if (ATable.Rows().Count() == 0)
    RaiseInvalidArgumentInt(u"table.Rows.Count", 0);
  auto grid = std::make_unique<TdxRtfTableGrid>();
  grid->push_back(ATableIndent);
  for (TdxRtfTableRow* row : ATable.Rows()) {
    const std::unique_ptr<TdxRtfTableGrid> rowGrid = CalculateRowGrid(*row);
    grid = MergeGrids(*rowGrid, *grid);
  }
  return grid;
}

std::unique_ptr<TdxRtfTableGrid>
TdxRtfTableColumnsCalculator::MergeGrids(const TdxRtfTableGrid& ARowGrid,
                                         const TdxRtfTableGrid& ATableGrid) {
  // A merge of two sorted lists in which an edge appears as often as in the list that has it more
  // often. A row {0, 100, 100} and a table {0, 100, 200} give {0, 100, 100, 200}: shared edges are
  // joined, yet the doubled 100 stays, as the row needs a column for its cell of no width.
  auto result = std::make_unique<TdxRtfTableGrid>();
  result->reserve(ARowGrid.size() + ATableGrid.size());
  size_t i = 0;
  size_t j = 0;
  while (i < ARowGrid.size() && j < ATableGrid.size()) {
    if (ATableGrid[j] < ARowGrid[i]) {
      result->push_back(ATableGrid[j++]);
      continue;
    }
    // Stepping over the table's equal edge joins exactly one pair; a further equal edge in either
    // list is still emitted by itself.
    if (ATableGrid[j] == ARowGrid[i])
      ++j;
    result->push_back(ARowGrid[i++]);
  }
  // At most one list has anything left, and its rest is already sorted and not smaller than what
  // was written.
  if (j < ATableGrid.size())
    result->insert(result->end(), ATableGrid.begin() + static_cast<std::ptrdiff_t>(j),
                   ATableGrid.end());
  else
    result->insert(result->end(), ARowGrid.begin() + static_cast<std::ptrdiff_t>(i),
                   ARowGrid.end());
  return result;
}

std::unique_ptr<TdxRtfTableGrid>
TdxRtfTableColumnsCalculator::CalculateRowGrid(TdxRtfTableRow& ARow) {
  if (ARow.Cells().Count() == 0)
    RaiseInvalidArgumentInt(u"row.Cells.Count", 0);
  auto result = std::make_unique<TdxRtfTableGrid>();
  result->reserve(static_cast<size_t>(ARow.Cells().Count()) + 1);
  int32_t boundary = ARow.ActualLeft();
  result->push_back(boundary);
  for (TdxRtfTableCell* cell : ARow.Cells()) {
    // The running maximum keeps the row's edges from going backwards, which both the merge and the
    // binary searches rely on. With left 0 and right edges 100, 80 and 200 the row gives {0, 100,
    // 100, 200}: always one edge more than it has cells.
    boundary = std::max(boundary, cell->ActualRight());
    result->push_back(boundary);
  }
  return result;
}

// ---- Converter ---------------------------------------------------------------------------

TdxRtfTableConverter::TdxRtfTableConverter(TdxRtfTableReader& ATableReader)
    : FTableReader(ATableReader) {}

TdxRtfTableConverter::~TdxRtfTableConverter() = default;

// Turns a paragraph index from reading time into the present one by subtracting the deletions
// before it. FDeletions is a binary indexed tree: the entry for i holds the sum of the i & -i
// positions ending at i, so the sum takes a logarithmic number of steps. After one deletion at
// index 3, index 5 visits entries 5 and 4, finds 1 and becomes 4, while index 3 visits 3 and 2 and
// stays 3.
int32_t TdxRtfTableConverter::CurrentParagraphIndex(int32_t AReadIndex) const {
  int64_t deleted = 0;
  for (int32_t i = std::min<int32_t>(AReadIndex, static_cast<int32_t>(FDeletions.size())); i > 0;
       i -= i & -i)
    deleted += FDeletions[static_cast<size_t>(i - 1)];
  return ClampToInt32(AReadIndex - deleted);
}

// Takes the index from reading time, not the present one; mixing them would shift later paragraphs
// wrongly. Adding at index 3 changes entries 4, 8, 16 and so on, which are those whose range
// includes it.
void TdxRtfTableConverter::RecordDeletion(int32_t AReadIndex, int32_t ACount) {
  for (size_t i = static_cast<size_t>(AReadIndex) + 1; i <= FDeletions.size(); i += i & -i)
    FDeletions[i - 1] += ACount;
}

void TdxRtfTableConverter::ConvertTables(TdxRtfTableCollection& ATables,
                                         bool ACopySingleCellAsText) {
  // State from an earlier call goes first: the map holds pointers into that call's tables, and the
  // deletions must be counted from the paragraphs as they stand now.
  FRtfCellMap.clear();
  FLeftOutTables = false;
  FDeletions.assign(static_cast<size_t>(PieceTable()->Paragraphs()->Count()), 0);
  // The queue is borrowed for the length of this call, for IsSingleCellTable to read, and the
  // pointer is cleared at the end. If the single cell is to be copied as text, no table is made
  // and its paragraphs remain.
  FTablesQueue = &ATables;
  if (!(ACopySingleCellAsText && IsSingleCellTable()))
    for (TdxRtfTable* table : ATables)
      ConvertTable(*table);
  FTablesQueue = nullptr;
}

bool TdxRtfTableConverter::IsSingleCellTable() const {
  if (FTablesQueue->Count() >= 2 || FTablesQueue->Count() == 0)
    return false;
  TdxRtfTable* table = FTablesQueue->First();
  if (table->Rows().Count() != 1 || table->Rows()[0]->Cells().Count() != 1)
    return false;
  TdxRtfTableCell* cell = table->Rows()[0]->Cells()[0];
  // The cell has to span everything but the last paragraph of the piece table: with 3 paragraphs
  // it must run from 0 to 1. Any text before or after it makes it an ordinary table.
  return cell->StartParagraphIndex() == 0 &&
         cell->EndParagraphIndex() == PieceTable()->Paragraphs()->Count() - 2;
}

void TdxRtfTableConverter::ConvertTable(TdxRtfTable& ATable) {
  // A row without cells (two row ends in a row) has nothing to convert,
  // wherever it stands.
  TdxRtfTableRowCollection& rows = ATable.Rows();
  // The rows are gathered in a second collection, so that nothing is removed from the one being
  // walked, and renumbered so that an index matches a row's place again.
  TdxRtfTableRowCollection kept;
  for (TdxRtfTableRow* row : rows)
    if (row->Cells().Count() > 0) {
      row->SetIndex(kept.Count());
      kept.Add(row);
    }
  rows = kept;
  if (rows.Count() == 0)
    return;
  // A parent that was never converted (its row never ended) leaves the
  // table at the top level.
  TdxTableCell* parent = nullptr;
  if (ATable.ParentCell()) {
    const auto found = FRtfCellMap.find(ATable.ParentCell());
    if (found != FRtfCellMap.end())
      parent = found->second;
  }
  // A cell without a paragraph of its own (a cell end before the first
  // paragraph) cannot be placed: the table is left out before anything of
  // it is changed, and its text stays.
  for (TdxRtfTableRow* row : rows)
    for (TdxRtfTableCell* cell : row->Cells())
      if (cell->IsEmpty() || cell->EndParagraphIndex() < cell->StartParagraphIndex()) {
        // Called before the properties are prepared and before a model table exists, so there is
        // nothing to take back.
        LeaveOut(ATable, parent);
        return;
      }
  // Must come before ConvertRows, which copies these properties to the model table and starts the
  // grid from the indent set here.
  PrepareTableProperties(ATable);
  auto* table = new TdxTable(PieceTable(), parent, 0, 0);
  PieceTable()->Tables()->Add(table);
  if (!ConvertRows(table, ATable)) {
    // The table is taken out of the manager and the collection before it is deleted. Cells
    // converted before the failure are still in FRtfCellMap and point into the deleted table;
    // LeaveOut replaces or erases those entries, so it has to follow.
    PieceTable()->TableCellsManager()->RemoveTable(table);
    delete table;
    LeaveOut(ATable, parent);
  }
}

// Also needed for cells that did convert, whose entries would otherwise lead to a deleted table. A
// nested table later in the queue then finds the outer parent, or no entry at all, and in that
// case becomes a top-level table.
void TdxRtfTableConverter::LeaveOut(TdxRtfTable& ATable, TdxTableCell* AParent) {
  // The tables nested in its cells take its place in the parent cell.
  for (TdxRtfTableRow* row : ATable.Rows())
    for (TdxRtfTableCell* cell : row->Cells())
      if (AParent)
        FRtfCellMap[cell] = AParent;
      else
        FRtfCellMap.erase(cell);
  FLeftOutTables = true;
}

// Neighbouring rows are compared, which is enough for all of them to be equal; a table of one row
// passes. Its caller then takes the first row's position for the whole table.
bool TdxRtfTableConverter::HasEqualFloatingPositions(TdxRtfTable& ATable) const {
  TdxRtfTableRowCollection& rows = ATable.Rows();
  for (int32_t i = 1; i < rows.Count(); ++i)
    if (!rows[i]->Properties().FloatingPosition().Equals(
            &rows[i - 1]->Properties().FloatingPosition()))
      return false;
  return true;
}

// The leftmost row start, in the file's coordinates. MaxInt would remain for a table without rows,
// which ConvertTable does not let through.
int32_t TdxRtfTableConverter::CalculateTableLeft(TdxRtfTable& ATable) const {
  int32_t result = MaxInt;
  for (TdxRtfTableRow* row : ATable.Rows())
    result = std::min(result, row->Left());
  return result;
}

// Finds where the text side of the first cell begins: the larger of half the left border and the
// left margin, added to the table's left. A border of 30, a margin of 108 and a left of -108 give
// max(15, 108) - 108 = 0. The cell's own margin counts if it is in model units, then the table's,
// then 0.
int32_t TdxRtfTableConverter::CalculateTableIndent(TdxRtfTable& ATable) const {
  TdxRtfTableCell* cell = ATable.Rows()[0]->Cells()[0];
  const int32_t borderWidth =
      TdxTableBorderCalculator::GetActualWidth(cell->Properties().Borders()->LeftBorder());
  TdxWidthUnit* margin = cell->Properties().CellMargins()->Left();
  if (margin->Type() != TdxWidthUnitType::ModelUnits)
    margin = ATable.Properties().CellMargins()->Left();
  const int32_t marginValue = margin->Type() == TdxWidthUnitType::ModelUnits ? margin->Value() : 0;
  return ClampToInt32(static_cast<int64_t>(std::max(borderWidth / 2, marginValue)) +
                      ATable.Indent());
}

void TdxRtfTableConverter::PrepareTableProperties(TdxRtfTable& ATable) {
  TdxRtfTableProperties& properties = ATable.Properties();
  if (HasEqualFloatingPositions(ATable))
    properties.FloatingPosition()->CopyFrom(&ATable.Rows()[0]->Properties().FloatingPosition());
  // A width that was not given becomes an automatic one, so that the model table does not receive
  // the type Nil.
  if (properties.PreferredWidth()->Type() == TdxWidthUnitType::Nil) {
    properties.PreferredWidth()->SetType(TdxWidthUnitType::Auto);
    properties.PreferredWidth()->SetValue(0);
  }
  // The half space stands in for the side margins when the file gives neither. This has to be done
  // before the indent is worked out below, because CalculateTableIndent may fall back to the
  // table's left margin.
  if (!properties.UseRightMargin() && !properties.UseLeftMargin() && properties.UseHalfSpace())
    for (TdxWidthUnit* margin : {static_cast<TdxWidthUnit*>(properties.CellMargins()->Left()),
                                 static_cast<TdxWidthUnit*>(properties.CellMargins()->Right())}) {
      margin->SetType(TdxWidthUnitType::ModelUnits);
      margin->SetValue(properties.HalfSpace());
    }
  // CalculateTableIndent adds this value, and the grid starts from it, so it is set even if the
  // file gives a table indent of its own.
  ATable.SetIndent(CalculateTableLeft(ATable));
  TdxTableIndent* indent = properties.TableIndent();
  if (indent->Type() != TdxWidthUnitType::ModelUnits) {
    indent->SetValue(CalculateTableIndent(ATable));
    indent->SetType(TdxWidthUnitType::ModelUnits);
  }
}

std::unique_ptr<TdxRtfTableGrid> TdxRtfTableConverter::CalculateTableGrid(TdxRtfTable& ATable) {
  return TdxRtfTableColumnsCalculator::Calculate(ATable, ATable.Indent());
}

bool TdxRtfTableConverter::ConvertRows(TdxTable* ATable, TdxRtfTable& ARtfTable) {
  TdxRtfTableProperties& properties = ARtfTable.Properties();
  ATable->TableProperties()->CopyFrom(properties);
  ATable->SetTableStyleIndexCore(properties.TableStyleIndex());
  ATable->TableProperties()->FloatingPosition()->CopyFrom(properties.FloatingPosition()->Info());
  const std::unique_ptr<TdxRtfTableGrid> grid = CalculateTableGrid(ARtfTable);
  // Asked for after the properties and the style index are in place, as both can bear on the
  // layout. ConvertRowCells uses it to decide whether automatic widths are replaced.
  const TdxRichEditTableLayoutType layout = ATable->TableLayout();
  for (TdxRtfTableRow* rtfRow : ARtfTable.Rows()) {
    // Fills in spans and widths on the read row first; ConvertRow then copies them to the model,
    // so the other order would copy unfinished values.
    ConvertRowGrid(*rtfRow, *grid, layout);
    TdxTableRow* row = ATable->Rows().AddInternal(std::make_unique<TdxTableRow>(ATable, 0));
    if (!ConvertRow(row, *rtfRow))
      return false;
  }
  return true;
}

// Places a row on the grid. With the grid {0, 100, 200, 300}, a row from 100 to 200 has 1 column
// before it, a span of 1, and 4 - 1 - 1 - 1 = 1 column after it. If no width after is given, it
// becomes 300 - 200 = 100.
void TdxRtfTableConverter::ConvertRowGrid(TdxRtfTableRow& ARow, const TdxRtfTableGrid& AGrid,
                                          TdxRichEditTableLayoutType ATableLayout) {
  TdxRtfTableRowProperties& properties = ARow.Properties();
  int32_t gridBefore = AGrid.BinarySearchLeft(ARow.ActualLeft());
  // A left edge missing from the grid takes the nearest edge to its right, held within the grid so
  // that it can be used as an index by ConvertRowCells.
  if (gridBefore < 0)
    gridBefore = std::clamp(~gridBefore, 0, AGrid.Count() - 1);
  properties.SetGridBefore(gridBefore);
  // A width stated by the file is kept; the row's offset fills in for a width of 0.
  if (gridBefore > 0 && properties.WidthBefore()->Value() == 0) {
    properties.WidthBefore()->SetValue(ARow.Offset());
    properties.WidthBefore()->SetType(TdxWidthUnitType::ModelUnits);
  }
  ConvertRowCells(ARow, AGrid, gridBefore, ATableLayout);
  int64_t spans = 0;
  for (TdxRtfTableCell* cell : ARow.Cells())
    spans += cell->Properties().ColumnSpan();
  const int32_t count = AGrid.Count();
  // Counted in 64 bits and held at 0, as the spans of a row can add up to more than the grid has
  // when cells without room were given one column.
  const auto gridAfter =
      static_cast<int32_t>(std::max<int64_t>(0, int64_t{count} - 1 - spans - gridBefore));
  properties.SetGridAfter(gridAfter);
  if (gridAfter > 0 && properties.WidthAfter()->Value() == 0) {
    if (properties.WidthAfter()->Type() == TdxWidthUnitType::ModelUnits)
      properties.WidthAfter()->SetValue(CalculateWidthAfter(ARow));
    else
      properties.WidthAfter()->SetValue(
          ClampToInt32(int64_t{AGrid[static_cast<size_t>(count - 1)]} -
                       AGrid[static_cast<size_t>(count - 1 - gridAfter)]));
    properties.WidthAfter()->SetType(TdxWidthUnitType::ModelUnits);
  }
}

void TdxRtfTableConverter::ConvertRowCells(TdxRtfTableRow& ARow, const TdxRtfTableGrid& AGrid,
                                           int32_t AGridBefore,
                                           TdxRichEditTableLayoutType ATableLayout) {
  TdxRtfTableCellCollection& cells = ARow.Cells();
  int32_t column = AGridBefore;
  // Starts at the row's first grid edge and grows as in CalculateRowGrid, so each boundary can be
  // found again in the grid.
  int32_t boundary = AGrid[static_cast<size_t>(AGridBefore)];
  // The cells after the current one that its boundary covers; the running
  // boundary only grows, so the first uncovered cell only moves right.
  int32_t firstUncovered = 0;
  int32_t largestRight = ARow.Left();
  for (int32_t i = 0; i < cells.Count(); ++i) {
    TdxRtfTableCell* cell = cells[i];
    boundary = std::max(boundary, cell->ActualRight());
    const int32_t end = AGrid.BinarySearchRight(boundary);
    firstUncovered = std::max(firstUncovered, i + 1);
    while (firstUncovered < cells.Count() && cells[firstUncovered]->ActualRight() <= boundary)
      ++firstUncovered;
    // Later cells that end at or before this boundary share its repeated edge, and each needs one
    // column of its own. For right edges 100, 80 and 200 on {0, 100, 100, 200}, the first cell
    // finds end 2 with 1 cell covered and takes 2 - 1 - 0 = 1 column; the second takes the next
    // one, the third the last.
    const int32_t covered = firstUncovered - i - 1;
    TdxRtfTableCellProperties& properties = cell->Properties();
    properties.SetColumnSpan(std::max(1, end - covered - column));
    TdxPreferredWidth* width = properties.PreferredWidth();
    // A missing width is derived from the edges, and so is an automatic one unless the table fits
    // itself to its contents. A width the file states stays as it is.
    if (width->Type() == TdxWidthUnitType::Nil ||
        (width->Type() == TdxWidthUnitType::Auto &&
         ATableLayout != TdxRichEditTableLayoutType::Autofit)) {
      const int32_t left = i == 0 ? ARow.Left() : largestRight;
      // Measured from the furthest right edge so far, so a cell that ends to the left of it gets 0
      // and not a negative width: edges 100, 80 and 200 give 100, 0 and 100.
      width->SetValue(ClampToInt32(std::max<int64_t>(0, int64_t{cell->Right()} - left)));
      width->SetType(TdxWidthUnitType::ModelUnits);
    }
    largestRight = i == 0 ? cell->Right() : std::max(largestRight, cell->Right());
    column = std::max(end - covered, column);
  }
}

int32_t TdxRtfTableConverter::CalculateWidthAfter(TdxRtfTableRow& ARow) const {
  // Adds up a row's cell widths. The result -1 marks a row with a width in other units, whose sum
  // would mean nothing; the search for the largest sum starts at 0 and so passes such rows over.
  const auto sum = [](TdxRtfTableRow& ARowToSum) -> int64_t {
    int64_t result = 0;
    for (TdxRtfTableCell* cell : ARowToSum.Cells()) {
      TdxPreferredWidth* width = cell->Properties().PreferredWidth();
      if (width->Type() != TdxWidthUnitType::ModelUnits)
        return -1;
      result += width->Value();
    }
    return result;
  };
  const int64_t own = sum(ARow);
  if (own < 0)
    return 1;
  int64_t largest = 0;
  for (TdxRtfTableRow* other : ARow.Table()->Rows())
    if (other != &ARow)
      largest = std::max(largest, sum(*other));
  return ClampToInt32(std::max<int64_t>(1, own - largest));
}

bool TdxRtfTableConverter::ConvertRow(TdxTableRow* ARow, TdxRtfTableRow& ARtfRow) {
  ARow->Properties()->CopyFrom(ARtfRow.Properties());
  // Has to follow the copying of the table's properties in ConvertRows, since the margins are
  // compared with those the model table now holds.
  ConvertRowCellMargins(ARow, ARtfRow);
  // Merges shrink the row while it is walked.
  for (int32_t i = 0; i < ARtfRow.Cells().Count(); ++i)
    if (!ConvertCell(ARow, *ARtfRow.Cells()[i]))
      return false;
  return true;
}

// Every row states the default margins of its cells (\trpadd..., or the
// \trgaph half space when it gives no side margin), but the table keeps
// the properties of its first row only: a later row whose margins differ
// keeps them as its own, or its cells would be laid out with the first
// row's.
void TdxRtfTableConverter::ConvertRowCellMargins(TdxTableRow* ARow, const TdxRtfTableRow& ARtfRow) {
  using TUse = bool (TdxCellMargins::*)() const;
  using TSide = TdxMarginUnitBase* (TdxCellMargins::*)() const;
  // Lets one loop treat the four sides alike. TakesHalfSpace is true for left and right, as the
  // half space says nothing about top and bottom.
  struct TSideAccess {
    TUse Use;
    TSide Unit;
    bool TakesHalfSpace;
  };
  static constexpr TSideAccess Sides[] = {
      {&TdxCellMargins::UseLeftMargin, &TdxCellMargins::Left, true},
      {&TdxCellMargins::UseRightMargin, &TdxCellMargins::Right, true},
      {&TdxCellMargins::UseTopMargin, &TdxCellMargins::Top, false},
      {&TdxCellMargins::UseBottomMargin, &TdxCellMargins::Bottom, false}};
  const TdxRtfTableProperties& properties = ARtfRow.TableProperties();
  const TdxCellMargins* own = properties.CellMargins();
  // The same condition as in PrepareTableProperties: one side margin given by the file is enough
  // to put the half space out of use for both sides.
  const bool halfSpace =
      properties.UseHalfSpace() && !own->UseLeftMargin() && !own->UseRightMargin();
  const TdxCellMargins* table = ARow->Table()->TableProperties()->CellMargins();
  TdxCellMargins* exception = ARow->TablePropertiesException()->CellMargins();
  for (const TSideAccess& side : Sides) {
    // The half space is the assumed value and the row's own margin replaces it. A side that has
    // neither is passed over and goes on using the table's margin.
    TdxWidthUnitType type = TdxWidthUnitType::ModelUnits;
    int32_t value = properties.HalfSpace();
    if ((own->*side.Use)()) {
      type = (own->*side.Unit)()->Type();
      value = (own->*side.Unit)()->Value();
    } else if (!halfSpace || !side.TakesHalfSpace) {
      continue;
    }
    const TdxMarginUnitBase* tables = (table->*side.Unit)();
    // An equal margin is not repeated, so a row that agrees with the table stores no exception.
    // Type and value both have to match, and the table must really state the margin.
    if ((table->*side.Use)() && tables->Type() == type && tables->Value() == value)
      continue;
    TdxMarginUnitBase* target = (exception->*side.Unit)();
    target->SetType(type);
    target->SetValue(value);
  }
}

bool TdxRtfTableConverter::ConvertCell(TdxTableRow* ARow, TdxRtfTableCell& ACell) {
  // Merging comes before the model cell is made, because it changes the span, the width and the
  // last paragraph that are used below, and takes the joined cells out of the row.
  if (ACell.Properties().HorizontalMerging() == TdxMergingState::Restart && !MergeCells(ACell))
    return false;
  TdxTableCell* cell = ARow->Cells().AddInternal(std::make_unique<TdxTableCell>(ARow));
  cell->Properties()->BeginInit();
  cell->Properties()->CopyFrom(ACell.Properties());
  cell->Properties()->EndInit();
  // A range the model cannot place (it overlaps a cell of the same level)
  // leaves the table out.
  if (!PieceTable()->TableCellsManager()->InitializeTableCell(
          cell, CurrentParagraphIndex(ACell.StartParagraphIndex()),
          CurrentParagraphIndex(ACell.EndParagraphIndex())))
    return false;
  // Entered once the cell has its place. Tables nested in it come later in the queue and find
  // their parent through this entry.
  FRtfCellMap[&ACell] = cell;
  return true;
}

// The cells a merge joins give their text to the merging cell, which then
// reaches over their paragraphs, and the tables nested in them move to it;
// a joined cell of one empty paragraph (what writers put in the cells they
// merge away) goes.
bool TdxRtfTableConverter::MergeCells(TdxRtfTableCell& ACell) {
  TdxRtfTableCellCollection& cells = ACell.Row()->Cells();
  // Relies on the cell's index being its place in the row; the renumbering at the end keeps that
  // true for merges further right.
  const int32_t first = ACell.Index() + 1;
  int32_t last = first;
  int64_t span = ACell.Properties().ColumnSpan();
  // Collects the unbroken run of continuing cells after this one, from first up to but not
  // including last. Spans of 1, 2 and 1 make a merged span of 4.
  while (last < cells.Count() &&
         cells[last]->Properties().HorizontalMerging() == TdxMergingState::Continue) {
    span += cells[last]->Properties().ColumnSpan();
    ++last;
  }
  if (last == first)
    return true;
  // A run that ends before the merging cell begins cannot form one range of paragraphs. The check
  // stands ahead of the first change, so the cell is left untouched.
  if (cells[last - 1]->EndParagraphIndex() < ACell.StartParagraphIndex())
    return false;
  ACell.Properties().SetColumnSpan(ClampToInt32(span));
  // The merged cell is as wide as the cells it joins.
  TdxPreferredWidth* width = ACell.Properties().PreferredWidth();
  // Widths in other units cannot be added, so such a merging cell keeps its width, and such a
  // joined cell contributes nothing.
  if (width->Type() == TdxWidthUnitType::ModelUnits) {
    int64_t joined = width->Value();
    for (int32_t i = first; i < last; ++i) {
      const TdxPreferredWidth* other = cells[i]->Properties().PreferredWidth();
      if (other->Type() == TdxWidthUnitType::ModelUnits)
        joined += other->Value();
    }
    width->SetValue(ClampToInt32(joined));
  }
  auto& parentCellMap = FTableReader.ParentCellMap();
  TdxSimpleParagraphCollection* paragraphs = PieceTable()->Paragraphs();
  for (int32_t i = first; i < last; ++i) {
    TdxRtfTableCell* merged = cells[i];
    // An entry means that tables are nested in the joined cell. Its paragraphs are then kept
    // without a look at whether they are empty.
    const auto found = parentCellMap.find(merged);
    if (found == parentCellMap.end()) {
      const int32_t readIndex = merged->StartParagraphIndex();
      TdxSimpleParagraph* paragraph = paragraphs->GetItem(CurrentParagraphIndex(readIndex));
      if (readIndex == merged->EndParagraphIndex() && paragraph->IsEmpty()) {
        // One position, the mark of the empty paragraph, is deleted. The present position comes
        // from the paragraph itself, but the deletion is recorded under the reading index. If a
        // cell starts at 4 and joins an empty 5 and a 6 with text, its end becomes 6, which now
        // translates to 5.
        PieceTable()->DeleteContent(paragraph->LogPosition(), 1, false);
        RecordDeletion(readIndex, 1);
        continue;
      }
    } else {
      // The tables are moved out and the entry erased before the map is asked for the merging
      // cell, as that may insert and the iterator is not used afterwards.
      std::unique_ptr<TdxRtfTableCollection> nested = std::move(found->second);
      parentCellMap.erase(found);
      std::unique_ptr<TdxRtfTableCollection>& own = parentCellMap[&ACell];
      if (!own)
        own = std::make_unique<TdxRtfTableCollection>();
      for (TdxRtfTable* table : *nested) {
        // The joined cell gets no model cell and no entry in FRtfCellMap, so a table still
        // pointing to it would be put at the top level.
        table->SetParentCell(&ACell);
        own->Add(table);
      }
    }
    ACell.SetEndParagraphIndex(std::max(ACell.EndParagraphIndex(), merged->EndParagraphIndex()));
  }
  // Rebuilds the row without the joined cells, those whose paragraph was kept included, and
  // renumbers the rest. ConvertRow asks for the count again on each round and so goes on with the
  // next remaining cell.
  TdxRtfTableCellCollection kept;
  for (int32_t i = 0; i < cells.Count(); ++i)
    if (i < first || i >= last) {
      cells[i]->SetIndex(kept.Count());
      kept.Add(cells[i]);
    }
  cells = kept;
  return true;
}

// ---- Vertical merging check ------------------------------------------------------

namespace {

// The cell numbers of a row's columns: 0 before its first cell, the cell
// count + 1 after its last. A row wider than the map widens it.
void FillColumnMap(TdxTableRow& ARow, std::vector<int32_t>& AMap) {
  // A row with one column before it, cells spanning 2 and 1 and one column after it gives {0, 1,
  // 1, 2, 3}. Neighbouring columns with the same number belong to the same cell, which
  // ContinuesAWholeCell builds on.
  std::vector<int32_t> columns(static_cast<size_t>(std::max(0, ARow.GridBefore())), 0);
  const int32_t cellCount = ARow.Cells().Count();
  for (int32_t c = 0; c < cellCount; ++c)
    columns.insert(columns.end(), static_cast<size_t>(ARow.Cells()[c]->ColumnSpan()), c + 1);
  columns.insert(columns.end(), static_cast<size_t>(std::max(0, ARow.GridAfter())), cellCount + 1);
  if (columns.size() > AMap.size())
    AMap.resize(columns.size());
  std::copy(columns.begin(), columns.end(), AMap.begin());
}

// Whether a continuing cell at AColumn lies exactly under one whole cell of
// the row above.
bool ContinuesAWholeCell(int64_t AColumn, int32_t ASpan, const std::vector<int32_t>& AMap) {
  // With the map {1, 1, 2}, column 0 with span 2 fits the first cell. Span 1 at column 0 fails
  // because the cell goes on to the right, and column 1 fails because it began further left. Both
  // ends are tested first, then every column between them.
  const auto size = static_cast<int64_t>(AMap.size());
  if (AColumn < 0 || AColumn >= size)
    return false;
  const int32_t value = AMap[static_cast<size_t>(AColumn)];
  if (AColumn > 0 && AMap[static_cast<size_t>(AColumn - 1)] == value)
    return false;
  if (AColumn + ASpan < size && AMap[static_cast<size_t>(AColumn + ASpan)] == value)
    return false;
  for (int64_t k = AColumn; k < AColumn + ASpan; ++k)
    if (k >= size || AMap[static_cast<size_t>(k)] != value)
      return false;
  return true;
}

// The cell of ARow that covers grid column AColumn, if any.
const TdxTableCell* CellAtColumn(const TdxTableRow& ARow, int64_t AColumn) {
  // Walks the cells by their spans from the first column in use. A column before the first cell or
  // after the last has no cell, and the result is null.
  int64_t column = ARow.GridBefore();
  for (int32_t c = 0; c < ARow.Cells().Count() && column <= AColumn; ++c) {
    const TdxTableCell* cell = ARow.Cells()[c];
    if (AColumn < column + cell->ColumnSpan())
      return cell;
    column += cell->ColumnSpan();
  }
  return nullptr;
}

} // namespace

// A continuing cell that does not lie under one whole cell of the row above,
// or lies under a cell that takes part in no merge, has nothing to continue:
// it becomes an ordinary cell, so its text shows. Rows are taken from the
// top, so a cell under one that stopped continuing stops too; a continuing
// cell of the first row stops without a word, as the table's repair would
// stop it.
bool TdxRtfImporter::CheckTablesCellMerging(TdxPieceTable& APieceTable) {
  bool leftOut = false;
  TdxTableCollection& tables = *APieceTable.Tables();
  for (int32_t t = 0; t < tables.Count(); ++t) {
    TdxTable* table = tables[t];
    // Describes the row above while a row is checked, which is why it is refilled after the row's
    // last cell and not before.
    std::vector<int32_t> map;
    for (int32_t r = 0; r < table->Rows().Count(); ++r) {
      TdxTableRow* row = table->Rows()[r];
      int64_t column = row->GridBefore();
      for (int32_t c = 0; c < row->Cells().Count(); ++c) {
        TdxTableCell* cell = row->Cells()[c];
        const int32_t span = cell->ColumnSpan();
        if (cell->VerticalMerging() == TdxMergingState::Continue) {
          const TdxTableCell* above = r > 0 ? CellAtColumn(*table->Rows()[r - 1], column) : nullptr;
          // The first test also covers the first row, where there is nothing above. The merging
          // state is tested as well as the position, since a cell may fit exactly and still have
          // no merge to continue.
          if (!above || above->VerticalMerging() == TdxMergingState::None ||
              !ContinuesAWholeCell(column, span, map)) {
            // Changed in the model at once, so the row below sees it: with the states None,
            // Continue and Continue from top to bottom, the second row becomes None and the third
            // then follows.
            cell->SetVerticalMerging(TdxMergingState::None);
            // The result reports changes below the first row; a reset in the first row does not
            // count.
            leftOut = leftOut || r > 0;
          }
        }
        column += span;
      }
      FillColumnMap(*row, map);
    }
  }
  return leftOut;
}

} // namespace zendrel
