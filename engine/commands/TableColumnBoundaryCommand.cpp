/*
 * Moves one column boundary of a laid-out table to a dropped position and rewrites the model
 * widths to match. Layout widths are first written into the cells, so the later arithmetic works
 * on real numbers. The drop is then turned into an index in a sorted list of boundary positions,
 * and a grid column is split if no boundary lies there. The element pairs on both sides of the
 * boundary are resized next, and finally the table's indent, outer widths, layout type and
 * preferred width are brought into line. The order matters, because list indices and grid column
 * numbers must keep meaning the same thing at each step.
 */
#include "engine/commands/TableColumnBoundaryCommand.h"

#include <algorithm>
#include <cstdlib>

#include "engine/commands/VirtualTableColumn.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/layout/Page.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/VerticalBorderPositions.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

const TdxDocumentModelUnitToLayoutUnitConverter& ConverterOf(const TdxTableViewInfo* AViewInfo) {
  return AViewInfo->Converter();
}

// A width needs writing when it is not in model units or is more than two
// layout units away from the new value.
void SetIfDiffers(TdxWidthUnit* AWidth, int32_t AValue, int32_t ATolerance) {
  // The tolerance keeps rounding between layout and model units from rewriting a width that has
  // not really changed. With a tolerance of 30, a stored 1000 stays for a new value of 1020 but is
  // replaced for 1040.
  if (AWidth->Type() == TdxWidthUnitType::ModelUnits &&
      std::abs(AWidth->Value() - AValue) <= ATolerance)
    return;
  AWidth->SetType(TdxWidthUnitType::ModelUnits);
  AWidth->SetValue(AValue);
}

void SetModelUnits(TdxWidthUnit* AWidth, int32_t AValue) {
  AWidth->SetType(TdxWidthUnitType::ModelUnits);
  AWidth->SetValue(AValue);
}

// Binary search, so the positions must be in ascending order. If the value is missing, the result
// is the index at which it has to be inserted: in 0, 100, 200 the value 150 gives 2 and 250 gives
// 3, both with AFound false, while 100 gives 1 with AFound true.
int32_t Find(const std::vector<int32_t>& APositions, int32_t AValue, bool& AFound) {
  auto it = std::lower_bound(APositions.begin(), APositions.end(), AValue);
  AFound = it != APositions.end() && *it == AValue;
  return static_cast<int32_t>(it - APositions.begin());
}

// The index is inclusive. A row without cells gives the column just before the place where its
// first cell would start.
int32_t EndColumnOfLastCell(TdxTableRow* ARow) {
  TdxTableCell* last = ARow->LastCell();
  return last ? last->GetEndColumnIndexConsiderRowGrid() : ARow->GridBefore() - 1;
}

} // namespace

// ---- TdxTableElementPair ----

TdxTableElementPair::TdxTableElementPair(std::unique_ptr<TdxTableElementAccessorBase> AElement)
    : FElement(std::move(AElement)) {}

// Defined here because the header only forward-declares the accessor type, and unique_ptr needs
// the complete type to delete it.
TdxTableElementPair::~TdxTableElementPair() = default;

TdxTableElementAccessorBase* TdxTableElementPair::NextElement() {
  // A null neighbour is a valid answer, so a separate flag records that the lookup was done. Once
  // found, the neighbour stays the same object even if the grid changes afterwards.
  if (!FNextElementValid) {
    FNextElement = FElement->GetNextElement();
    FNextElementValid = true;
  }
  return FNextElement.get();
}

TdxTableElementPairUniqueCollection::~TdxTableElementPairUniqueCollection() = default;

// Linear search by Equals, not by address, so two accessors for the same element share one pair.
// Adding A, B and A again returns 0, 1 and 0.
int32_t TdxTableElementPairUniqueCollection::Add(const TdxTableElementAccessorBase& AElement) {
  for (int32_t i = 0; i < Count(); ++i)
    if (FInnerList[i]->Element()->Equals(AElement))
      return i;
  FInnerList.push_back(std::make_unique<TdxTableElementPair>(AElement.Clone()));
  return Count() - 1;
}

// ---- TdxFromAutoToRealWidthsTableCalculator ----

void TdxFromAutoToRealWidthsTableCalculator::ApplyRealWidthToTable(
    const TdxTableViewInfo* ATableViewInfo) {
  if (ATableViewInfo->VerticalBorderPositions())
    ApplyRealWidthToTable(ATableViewInfo->Table(),
                          ATableViewInfo->VerticalBorderPositions()->InitialPositions());
}

// Position k is the left edge of grid column k, so the table's grid must still be the one the
// positions were measured on. With positions 0, 100, 250, a cell starting at column 1 with span 1
// gets 150 layout units, converted to model units.
void TdxFromAutoToRealWidthsTableCalculator::ApplyRealWidthToTable(
    TdxTable* ATable, const TdxSortedIntegerList& APositions) {
  const auto* converter = ATable->DocumentModel()->ToDocumentLayoutUnitConverter();
  const int32_t count = APositions.Count();
  if (count == 0)
    return;
  // Indices outside the list are pinned to its ends, so a row that reaches past the last known
  // boundary still reads a valid entry: with 3 positions, index 5 reads the last one.
  auto at = [&](int32_t AIndex) { return APositions[std::clamp(AIndex, 0, count - 1)]; };
  auto width = [&](int32_t AFrom, int32_t ATo) {
    // Two indices pinned to the same boundary would give 0, so the width is kept at 1 or more.
    return std::max(1, converter->ToModelUnits(at(ATo) - at(AFrom)));
  };
  const int32_t tolerance = converter->ToModelUnits(2);
  for (int32_t r = 0; r < ATable->Rows().Count(); ++r) {
    TdxTableRow* row = ATable->Rows()[r];
    for (int32_t c = 0; c < row->Cells().Count(); ++c) {
      TdxTableCell* cell = row->Cells()[c];
      const int32_t start = cell->GetStartColumnIndexConsiderRowGrid();
      SetIfDiffers(cell->PreferredWidth(), width(start, start + cell->ColumnSpan()), tolerance);
    }
    if (row->GridBefore() > 0)
      SetIfDiffers(row->WidthBefore(), width(0, row->GridBefore()), tolerance);
    if (row->GridAfter() > 0) {
      // The end column is inclusive, so the space after the cells starts one further on. With end
      // 2 and GridAfter 1 it runs from position 3 to position 4.
      const int32_t end = EndColumnOfLastCell(row);
      SetIfDiffers(row->WidthAfter(), width(end + 1, end + row->GridAfter() + 1), tolerance);
    }
  }
}

// AColumnIndex indexes APositions, and both must already include any newly inserted boundary. Each
// left element is resized to reach from its own start to that boundary, and its right neighbour,
// if it has one, takes up the change.
bool TdxFromAutoToRealWidthsTableCalculator::ApplyNewWidth(
    TdxTableElementPairUniqueCollection& APairs, const std::vector<int32_t>& APositions,
    int32_t AColumnIndex, const TdxTableViewInfo* ATableViewInfo) {
  const TdxDocumentModelUnitToLayoutUnitConverter& converter = ConverterOf(ATableViewInfo);
  const int32_t i = AColumnIndex;
  bool narrowed = false;
  for (int32_t k = 0; k < APairs.Count(); ++k) {
    TdxTableElementPair* pair = APairs.GetItem(k);
    TdxTableElementAccessorBase* element = pair->Element();
    TdxTableElementAccessorBase* next = pair->NextElement();
    const int32_t s = element->GetStartColumnIndex();
    const int32_t w = converter.ToModelUnits(APositions[i] - APositions[s]);
    if (next) {
      const int32_t sum = element->PreferredWidth().Value() + next->PreferredWidth().Value();
      // Start and end are both read before any span of this pair is written, so they describe the
      // grid as it was before the pair changed.
      const int32_t e = next->GetEndColumnIndex();
      // With the boundary strictly inside the pair, the pair's total width is kept. Widths of 100
      // and 200 with the boundary moved to give w = 140 leave 160 for the neighbour.
      const int32_t w2 = i == s || i == e
                             ? std::max(0, converter.ToModelUnits(APositions[e] - APositions[s]))
                             : sum - w;
      element->SetModelSpan(i - s);
      element->SetPreferredWidth(TdxWidthUnitInfo(TdxWidthUnitType::ModelUnits, w));
      next->SetModelSpan(e - i);
      next->SetPreferredWidth(TdxWidthUnitInfo(TdxWidthUnitType::ModelUnits, w2));
      narrowed = narrowed || w2 < converter.ToModelUnits(next->GetMinContentWidth());
    } else {
      element->SetModelSpan(i - s);
      element->SetPreferredWidth(TdxWidthUnitInfo(TdxWidthUnitType::ModelUnits, w));
    }
    // One element on either side that is below its minimum content width is enough to set the
    // flag. The widths are written all the same; the caller decides what follows from it.
    narrowed = narrowed || w < converter.ToModelUnits(element->GetMinContentWidth());
  }
  TdxTable* table = ATableViewInfo->Table();
  const int32_t last = static_cast<int32_t>(APositions.size()) - 1;
  if (i == 0) {
    // The leftmost boundary also sets where the table begins, so the indent follows it. A nested
    // table is not allowed a negative indent, which would push it out of its parent cell.
    int32_t indent = converter.ToModelUnits(APositions[0]) - ATableViewInfo->ModelRelativeIndent();
    if (table->ParentCell())
      indent = std::max(indent, 0);
    SetModelUnits(table->TableIndent(), indent);
    // After a drop left of the whole table, ChangeCellSpans has given the rows an extra leading
    // column. Rows that keep it need its width too, or their cells would move left with the new
    // edge: positions -30, 0, 100 add 30 layout units.
    const int32_t added = converter.ToModelUnits(APositions[1] - APositions[0]);
    for (int32_t r = 0; r < table->Rows().Count(); ++r)
      if (TdxTableRow* row = table->Rows()[r]; row->GridBefore() > 0)
        SetModelUnits(row->WidthBefore(), row->WidthBefore()->Value() + added);
  }
  if (i == last && last > 0) {
    // The mirror case at the right edge. After a drop right of the table, positions 0, 100, 130
    // add 30 layout units to the space after the cells of each row that has such space.
    const int32_t added = converter.ToModelUnits(APositions[last] - APositions[last - 1]);
    for (int32_t r = 0; r < table->Rows().Count(); ++r)
      if (TdxTableRow* row = table->Rows()[r]; row->GridAfter() > 0)
        SetModelUnits(row->WidthAfter(), row->WidthAfter()->Value() + added);
  }
  return narrowed;
}

// ---- TdxChangeTableVirtualColumnRightCommand ----

TdxDocumentLayoutDetailsLevel TdxChangeTableVirtualColumnRightCommand::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

int32_t
TdxChangeTableVirtualColumnRightCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

// The layout's table comes first, then the owner of the column's first element. Null means the
// column has neither, and the command is then disabled.
TdxTable* TdxChangeTableVirtualColumnRightCommand::ColumnTable() const {
  if (FColumn->TableViewInfo())
    return FColumn->TableViewInfo()->Table();
  return FColumn->Elements().Empty() ? nullptr : FColumn->Elements().First()->OwnerRow()->Table();
}

void TdxChangeTableVirtualColumnRightCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Tables());
  ApplyDocumentProtectionToSelectedParagraphs(AState);
  if (TdxTable* table = ColumnTable())
    ApplyDocumentProtectionToTable(AState, table);
  else
    AState->SetEnabled(false);
}

// Carries the drop offset from the aligned positions, as drawn, over to the initial positions,
// which the grid is computed from. The shift is the difference between the two lists at the row's
// first cell: offset 200, initial 10 and aligned 12 give 198. Empty lists count as 0 and indices
// are clamped.
int32_t TdxChangeTableVirtualColumnRightCommand::CalculateBoundaryPosition(
    TdxTableRow* ARow, int32_t AOffset, const std::vector<int32_t>& APositions,
    const TdxSortedIntegerList& AAlignedPositions) const {
  const auto clampTo = [](int32_t AIndex, int32_t ACount) {
    return std::clamp(AIndex, 0, std::max(ACount - 1, 0));
  };
  const int32_t initial =
      APositions.empty()
          ? 0
          : APositions[clampTo(ARow->GridBefore(), static_cast<int32_t>(APositions.size()))];
  const int32_t aligned = AAlignedPositions.Count() == 0
                              ? 0
                              : AAlignedPositions[clampTo(ARow->LayoutProperties().GridBefore,
                                                          AAlignedPositions.Count())];
  return AOffset + initial - aligned;
}

// A width of another type holds a number in a different unit, so it counts as 0 instead of being
// mixed into a sum.
int32_t TdxChangeTableVirtualColumnRightCommand::GetModelWidth(const TdxWidthUnit* AWidth) {
  return AWidth->Type() == TdxWidthUnitType::ModelUnits ? AWidth->Value() : 0;
}

// If every row has leading grid columns, the smallest leading width is moved into the table
// indent. Leading widths of 50 and 80 become 0 and 30 while the indent grows by 50, so the cells
// stay in place. Shared trailing space is simply taken off. It must run after ApplyNewWidth, whose
// widths it reads.
void TdxChangeTableVirtualColumnRightCommand::NormalizeTable(
    TdxTable* ATable, const std::vector<int32_t>& APositions) {
  int32_t leastBefore = INT32_MAX;
  int32_t leastWidthBefore = 0;
  int32_t leastAfter = INT32_MAX;
  int32_t leastWidthAfter = 0;
  for (int32_t r = 0; r < ATable->Rows().Count(); ++r) {
    TdxTableRow* row = ATable->Rows()[r];
    // The comparison is strict, so among rows with equally few leading columns the first one
    // supplies the width.
    if (row->GridBefore() < leastBefore) {
      leastBefore = row->GridBefore();
      leastWidthBefore = GetModelWidth(row->WidthBefore());
    }
    if (row->GridAfter() < leastAfter) {
      leastAfter = row->GridAfter();
      leastWidthAfter = GetModelWidth(row->WidthAfter());
    }
  }
  if (leastBefore == INT32_MAX)
    return;
  TdxTableViewInfo* viewInfo = FColumn->TableViewInfo();
  if (leastBefore > 0) {
    int32_t indent = viewInfo->Converter().ToModelUnits(APositions[0]) + leastWidthBefore -
                     viewInfo->ModelRelativeIndent();
    if (ATable->ParentCell())
      indent = std::max(indent, 0);
    SetModelUnits(ATable->TableIndent(), indent);
  }
  for (int32_t r = 0; r < ATable->Rows().Count(); ++r) {
    TdxTableRow* row = ATable->Rows()[r];
    if (leastBefore > 0)
      SetModelUnits(row->WidthBefore(), row->WidthBefore()->Value() - leastWidthBefore);
    if (leastAfter > 0)
      SetModelUnits(row->WidthAfter(), row->WidthAfter()->Value() - leastWidthAfter);
  }
  ATable->NormalizeCellColumnSpans();
}

bool TdxChangeTableVirtualColumnRightCommand::CanChangeColumnWidth(
    TdxTableElementPairUniqueCollection& APairs) {
  if (APairs.Count() == 0)
    return false;
  // The first pair's row is the reference, so the list must not be empty here.
  const TdxRichEditTableRowAlignment alignment =
      APairs.GetItem(0)->Element()->OwnerRow()->TableRowAlignment();
  for (int32_t i = 0; i < APairs.Count(); ++i)
    if (APairs.GetItem(i)->Element()->OwnerRow()->TableRowAlignment() != alignment)
      return false;
  for (int32_t i = 0; i < APairs.Count(); ++i) {
    // This is also where the neighbours get looked up and cached, before ChangeCellSpans alters
    // the grid. ApplyNewWidth later relies on them.
    TdxTableElementAccessorBase* next = APairs.GetItem(i)->NextElement();
    if (!next)
      continue;
    // If a merged cell right of the boundary covers three rows and only two of them have pairs,
    // resizing would tear the merge apart, so the change is refused.
    for (TdxTableElementAccessorBase* merged : next->GetVerticalSpanElements()) {
      bool found = false;
      for (int32_t j = 0; j < APairs.Count() && !found; ++j) {
        TdxTableElementAccessorBase* other = APairs.GetItem(j)->NextElement();
        found = other && other->Equals(*merged);
      }
      if (!found)
        return false;
    }
  }
  return true;
}

void TdxChangeTableVirtualColumnRightCommand::CreateElementPairs(
    TdxTableElementPairUniqueCollection& APairs) {
  for (TdxTableElementAccessorBase* element : FColumn->Elements())
    AddElementPairs(APairs, element);
}

// Every part of a vertical merge is added, so a merged cell left of the boundary is resized in all
// its rows. Parts reached through several elements are dropped as duplicates by Add.
void TdxChangeTableVirtualColumnRightCommand::AddElementPairs(
    TdxTableElementPairUniqueCollection& APairs, const TdxTableElementAccessorBase* AElement) {
  for (TdxTableElementAccessorBase* merged : AElement->GetVerticalSpanElements())
    APairs.Add(*merged);
}

// Each row grows by one column, in whichever part of it contains the split: the leading space, one
// cell or the trailing space. With cells of span 2 and 1 and a split at column 1, the first cell
// gets span 3 and the second is only shifted.
void TdxChangeTableVirtualColumnRightCommand::ChangeCellSpans(TdxTable* ATable,
                                                              int32_t AColumnIndex) {
  for (int32_t r = 0; r < ATable->Rows().Count(); ++r) {
    TdxTableRow* row = ATable->Rows()[r];
    for (int32_t c = 0; c < row->Cells().Count(); ++c) {
      TdxTableCell* cell = row->Cells()[c];
      const int32_t start = cell->GetStartColumnIndexConsiderRowGrid();
      if (start <= AColumnIndex && AColumnIndex < start + cell->ColumnSpan())
        cell->SetColumnSpan(cell->ColumnSpan() + 1);
    }
    if (row->GridBefore() > AColumnIndex) {
      // Reached with an index of -1, for a drop left of all boundaries. The new leading space
      // starts at width 0, and ApplyNewWidth adds the real width.
      if (row->GridBefore() == 0)
        SetModelUnits(row->WidthBefore(), 0);
      row->SetGridBefore(row->GridBefore() + 1);
    }
    if (EndColumnOfLastCell(row) < AColumnIndex) {
      if (row->GridAfter() == 0)
        SetModelUnits(row->WidthAfter(), 0);
      row->SetGridAfter(row->GridAfter() + 1);
    }
  }
}

void TdxChangeTableVirtualColumnRightCommand::PerformModifyModel() {
  TdxTableViewInfo* viewInfo = FColumn->TableViewInfo();
  if (!viewInfo || FColumn->Elements().Empty() || !viewInfo->VerticalBorderPositions())
    return;
  // Lives until the function returns, so all model changes below fall inside it.
  TdxHistoryTransaction transaction(DocumentModel()->History());
  TdxTableElementPairUniqueCollection pairs;
  CreateElementPairs(pairs);
  if (!CanChangeColumnWidth(pairs))
    return;
  TdxTable* table = viewInfo->Table();
  // Has to run before the grid is split, while the layout positions still match the column
  // numbers.
  TdxFromAutoToRealWidthsTableCalculator::ApplyRealWidthToTable(viewInfo);

  // A separate list, because a boundary may be inserted into it while the layout's own list must
  // stay as it is.
  std::vector<int32_t> positions = viewInfo->VerticalBorderPositions()->InitialPositions().Items();
  const TdxSortedIntegerList& aligned = viewInfo->VerticalBorderPositions()->AlignedPosition();
  // All positions move by the same amount, so the order and the widths between them are unchanged.
  // Only values taken from a single position, such as the indent, are affected.
  if (const int32_t left = viewInfo->TextAreaOffset(); left != 0)
    for (int32_t& position : positions)
      position -= left;
  const int32_t offset = FValue - (viewInfo->Column() ? viewInfo->Column()->Bounds().Left : 0);
  const int32_t x = CalculateBoundaryPosition(FColumn->Elements().First()->OwnerRow(), offset,
                                              positions, aligned);
  bool found = false;
  const int32_t i = Find(positions, x, found);
  if (!found) {
    // With positions 0, 100, 200 and x = 150, i is 2, so column 1 is split and the list becomes 0,
    // 100, 150, 200. Grid and list must change together, or later indices would point at the wrong
    // columns.
    ChangeCellSpans(table, i - 1);
    positions.insert(positions.begin() + i, x);
  }
  const bool narrowed =
      TdxFromAutoToRealWidthsTableCalculator::ApplyNewWidth(pairs, positions, i, viewInfo);
  NormalizeTable(table, positions);
  // Autofit may widen a column again to fit its content and so undo the drop; a fixed layout keeps
  // the narrower width.
  if (narrowed && table->TableLayout() == TdxRichEditTableLayoutType::Autofit)
    table->SetTableLayout(TdxRichEditTableLayoutType::Fixed);

  TdxPreferredWidth* width = table->PreferredWidth();
  if (width->Type() != TdxWidthUnitType::Nil && width->Type() != TdxWidthUnitType::Auto &&
      table->Rows().Count() > 0) {
    TdxTableRow* first = table->Rows()[0];
    // The first row stands for the whole table: space before, cells and space after. Widths of 0,
    // 140, 160 and 0 give a preferred width of 300. A table with no explicit preferred width is
    // left alone.
    int32_t total = GetModelWidth(first->WidthBefore()) + GetModelWidth(first->WidthAfter());
    for (int32_t c = 0; c < first->Cells().Count(); ++c)
      total += GetModelWidth(first->Cells()[c]->PreferredWidth());
    SetIfDiffers(width, std::max(total, 1), viewInfo->Converter().ToModelUnits(2));
  }
}

} // namespace zendrel
