/*
 * Lets code that drags a border treat a cell and the empty grid at either end of a row alike, for
 * spans, widths and border positions. The elements of a row form a chain through GetNextElement:
 * grid before, cells from left to right, grid after, then nil. Border limits are mostly answered
 * by asking the neighbour in that chain, so the three accessor classes depend on each other's
 * answers. Accessors hold plain pointers to the cell or row, whereas the virtual column keeps a
 * counted reference to its view info.
 */
#include "engine/commands/VirtualTableColumn.h"

#include <functional>
#include <typeinfo>

#include "engine/formatting/WidthUnit.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellVerticalBorderCalculator.h"
#include "engine/tables/TableRowProperties.h"

namespace zendrel {

namespace {

TdxWidthUnitInfo InfoOf(const TdxWidthUnit* AUnit) {
  return {AUnit->Type(), AUnit->Value()};
}

void Store(TdxWidthUnit* AUnit, const TdxWidthUnitInfo& AValue) {
  AUnit->SetType(AValue.Type());
  AUnit->SetValue(AValue.Value());
}

} // namespace

// ---- TdxTableElementAccessorBase ----

TdxWidthUnitInfo
TdxTableElementAccessorBase::NormalizedWidth(const TdxWidthUnitInfo& AValue) const {
  // The result depends on the element's current span, so a new span must be set before the width.
  // With span 2 a width of 0 becomes 1 model unit; with span 0 a width of 300 becomes Nil 0. The
  // unit type of AValue is ignored.
  if (ModelSpan() <= 0)
    return TdxWidthUnitInfo(TdxWidthUnitType::Nil, 0);
  return TdxWidthUnitInfo(TdxWidthUnitType::ModelUnits, std::max(AValue.Value(), 1));
}

bool TdxTableElementAccessorBase::IsNextElementSelectedIn(
    const TdxSelectedCellsCollection* ACells) const {
  // The grid after has no next element and yields false. For the grid before, this tests the first
  // cell, so the row's left edge counts as selected along with that cell.
  std::unique_ptr<TdxTableElementAccessorBase> next = GetNextElement();
  return next && next->IsSelectedIn(ACells);
}

bool TdxTableElementAccessorBase::Equals(const TdxTableElementAccessorBase& AOther) const {
  // The type check is needed because the before and after accessors of one row wrap the same
  // pointer.
  return typeid(*this) == typeid(AOther) && Wrapped() == AOther.Wrapped();
}

size_t TdxTableElementAccessorBase::GetHashCode() const {
  // The class is left out of the hash, so the two accessors of one row collide. That is allowed,
  // as equal accessors still hash alike.
  return std::hash<const void*>()(Wrapped());
}

// ---- TdxTableCellAccessor ----

TdxTableRow* TdxTableCellAccessor::OwnerRow() const {
  return FCell->Row();
}

int32_t TdxTableCellAccessor::LayoutSpan() const {
  return FCell->LayoutProperties().ColumnSpan;
}

int32_t TdxTableCellAccessor::ModelSpan() const {
  return FCell->ColumnSpan();
}

void TdxTableCellAccessor::SetModelSpan(int32_t AValue) {
  FCell->SetColumnSpan(AValue);
}

TdxWidthUnitInfo TdxTableCellAccessor::PreferredWidth() const {
  return InfoOf(FCell->PreferredWidth());
}

void TdxTableCellAccessor::SetPreferredWidthCore(const TdxWidthUnitInfo& AValue) {
  Store(FCell->PreferredWidth(), AValue);
}

bool TdxTableCellAccessor::IsSelectedIn(const TdxSelectedCellsCollection* ACells) const {
  // A nil collection means that nothing is selected.
  return ACells && ACells->IsWholeCellSelected(FCell);
}

std::unique_ptr<TdxTableElementAccessorBase> TdxTableCellAccessor::GetNextElement() const {
  if (TdxTableCell* next = FCell->NextCellInRow())
    return std::make_unique<TdxTableCellAccessor>(next);
  // The last cell leads to the grid after even when that spans no columns. A cell therefore always
  // has a next element, and GetMaxRightBorderPosition uses it without a nil check.
  return std::make_unique<TdxTableRowAfterAccessor>(FCell->Row());
}

int32_t TdxTableCellAccessor::GetStartColumnIndex() const {
  return FCell->GetStartColumnIndexConsiderRowGrid();
}

TdxTableElementAccessorBaseList TdxTableCellAccessor::GetVerticalSpanElements() const {
  TdxTableElementAccessorBaseList result;
  // Starting from the first cell of the merge gives the same list whichever merged cell is
  // wrapped.
  TdxTableCell* first = FCell->Table()->GetFirstCellInVerticalMergingGroup(FCell);
  for (TdxTableCell* cell : TdxTableCellVerticalBorderCalculator::GetVerticalSpanCells(
           first, first->GetStartColumnIndexConsiderRowGrid(), false))
    result.Add(std::make_unique<TdxTableCellAccessor>(cell));
  return result;
}

int32_t TdxTableCellAccessor::GetMinContentWidth() const {
  return FCell->LayoutProperties().ContentWidthsInfo.MinWidth;
}

int32_t TdxTableCellAccessor::LayoutStartColumnIndex() const {
  // View info positions are looked up by layout column, so this index is kept apart from
  // GetStartColumnIndex, which pairs with the model span.
  return TdxTableCellVerticalBorderCalculator::GetStartColumnIndex(FCell, true);
}

int32_t
TdxTableCellAccessor::GetMinRightBorderPosition(const TdxTableViewInfo* ATableViewInfo) const {
  // The limit is the cell's own left edge. For a cell at layout column 2 with span 3, the minimum
  // is the position of column 2 and the border itself lies at column 5.
  return ATableViewInfo->GetAlignedPosition(LayoutStartColumnIndex());
}

int32_t
TdxTableCellAccessor::GetMaxRightBorderPosition(const TdxTableViewInfo* ATableViewInfo) const {
  // The border may move as far as the right edge of the next cell. After the last cell comes the
  // grid after, which reports TableElementMaxPosition, so nothing limits the border on that side.
  return GetNextElement()->GetRightBorderPosition(ATableViewInfo);
}

int32_t TdxTableCellAccessor::GetRightBorderPosition(const TdxTableViewInfo* ATableViewInfo) const {
  return ATableViewInfo->GetAlignedPosition(LayoutStartColumnIndex() + LayoutSpan());
}

// ---- The row accessors ----

TdxTableElementAccessorBaseList TdxTableRowAccessorBase::GetVerticalSpanElements() const {
  TdxTableElementAccessorBaseList result;
  // The list receives a clone, so it never shares ownership of this accessor.
  result.Add(Clone());
  return result;
}

int32_t TdxTableRowBeforeAccessor::LayoutSpan() const {
  return Row()->LayoutProperties().GridBefore;
}

int32_t TdxTableRowBeforeAccessor::ModelSpan() const {
  return Row()->GridBefore();
}

void TdxTableRowBeforeAccessor::SetModelSpan(int32_t AValue) {
  Row()->SetGridBefore(AValue);
}

TdxWidthUnitInfo TdxTableRowBeforeAccessor::PreferredWidth() const {
  return InfoOf(Row()->WidthBefore());
}

void TdxTableRowBeforeAccessor::SetPreferredWidthCore(const TdxWidthUnitInfo& AValue) {
  Store(Row()->WidthBefore(), AValue);
}

std::unique_ptr<TdxTableElementAccessorBase> TdxTableRowBeforeAccessor::GetNextElement() const {
  if (TdxTableCell* first = Row()->FirstCell())
    return std::make_unique<TdxTableCellAccessor>(first);
  // A row without cells goes straight from the grid before to the grid after.
  return std::make_unique<TdxTableRowAfterAccessor>(Row());
}

int32_t
TdxTableRowBeforeAccessor::GetMaxRightBorderPosition(const TdxTableViewInfo* ATableViewInfo) const {
  return GetNextElement()->GetRightBorderPosition(ATableViewInfo);
}

int32_t
TdxTableRowBeforeAccessor::GetRightBorderPosition(const TdxTableViewInfo* ATableViewInfo) const {
  // The right edge of this area is the left edge of the first cell, which that cell reports as its
  // minimum. In a row without cells the grid after answers with TableElementMinPosition.
  return GetNextElement()->GetMinRightBorderPosition(ATableViewInfo);
}

int32_t TdxTableRowAfterAccessor::LayoutSpan() const {
  return Row()->LayoutProperties().GridAfter;
}

int32_t TdxTableRowAfterAccessor::ModelSpan() const {
  return Row()->GridAfter();
}

void TdxTableRowAfterAccessor::SetModelSpan(int32_t AValue) {
  Row()->SetGridAfter(AValue);
}

TdxWidthUnitInfo TdxTableRowAfterAccessor::PreferredWidth() const {
  return InfoOf(Row()->WidthAfter());
}

void TdxTableRowAfterAccessor::SetPreferredWidthCore(const TdxWidthUnitInfo& AValue) {
  Store(Row()->WidthAfter(), AValue);
}

int32_t TdxTableRowAfterAccessor::GetStartColumnIndex() const {
  TdxTableCell* last = Row()->LastCell();
  // A last cell at column 3 with span 2 puts the start at 5. Without cells the area begins where
  // the grid before ends.
  return last ? last->GetStartColumnIndexConsiderRowGrid() + last->ColumnSpan()
              : Row()->GridBefore();
}

int32_t
TdxTableRowAfterAccessor::GetMinRightBorderPosition(const TdxTableViewInfo* ATableViewInfo) const {
  TdxTableCell* last = Row()->LastCell();
  // The lower limit is the right edge of the last cell, read through a temporary accessor.
  return last ? TdxTableCellAccessor(last).GetRightBorderPosition(ATableViewInfo)
              : TableElementMinPosition;
}

// ---- TdxVirtualTableColumn ----

TdxVirtualTableColumn::~TdxVirtualTableColumn() {
  // Setting nil drops the reference held on the view info.
  SetTableViewInfo(nullptr);
}

void TdxVirtualTableColumn::SetTableViewInfo(TdxTableViewInfo* AValue) {
  if (FTableViewInfo == AValue)
    return;
  // The new reference is taken before the old one is released, so the new view info stays alive
  // even if the old one was keeping it. Both calls must accept nil: the first assignment releases
  // nil and the destructor passes nil in.
  TdxReferencedObject::AddReference(AValue);
  TdxReferencedObject::Release(FTableViewInfo);
  FTableViewInfo = AValue;
}

} // namespace zendrel
