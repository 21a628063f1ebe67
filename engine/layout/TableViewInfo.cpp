/*
 * Holds the geometry of the part of a table laid out in one column, and exports it. Rows and cells
 * store indexes into a shared list of anchors, the horizontal lines between rows, and work out
 * their vertical bounds from it on request; horizontal positions come from the aligned border
 * positions plus the column's left. Once layout has filled a part, Complete drops the rows that
 * got no content, sorts the cells and joins horizontal and vertical borders with corners, which
 * the export then draws. Parts of one table are linked to the previous and next, and nested tables
 * hang on the cell that contains them.
 */
#include "engine/layout/TableViewInfo.h"

#include <algorithm>

#include "engine/formatting/Borders.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/layout/LayoutExporter.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/layout/TableBorderViewInfo.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorderAccessor.h"
#include "engine/tables/TableBorderCalculator.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/VerticalBorderPositions.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/BinarySearch.h"

namespace zendrel {

namespace {

const TdxBorderInfo* ViewBorderInfoOf(const TdxBorderBase* ABorder) {
  return ABorder ? ABorder->Info() : nullptr;
}

// The width is in model units, 0 for no border; callers add up such widths before converting them
// to layout units.
int32_t ViewBorderWidthOf(const TdxBorderInfo* ABorder) {
  return ABorder ? TdxTableBorderCalculator::GetActualWidth(ABorder) : 0;
}

int32_t ViewBorderWidthOf(const TdxBorderBase* ABorder) {
  return ViewBorderWidthOf(ViewBorderInfoOf(ABorder));
}

const TdxDocumentModelUnitToLayoutUnitConverter& ConverterOf(const TdxTable* ATable) {
  return *ATable->DocumentModel()->ToDocumentLayoutUnitConverter();
}

} // namespace

// ---- Anchors ---------------------------------------------------------------------------

TdxTableCellVerticalAnchor::TdxTableCellVerticalAnchor(
    int32_t AVerticalPosition, int32_t ABottomTextIndent,
    std::unique_ptr<TdxHorizontalCellBordersInfoList> ACellBorders)
    : FVerticalPosition(AVerticalPosition), FBottomTextIndent(ABottomTextIndent),
      FCellBorders(std::move(ACellBorders)) {}

TdxTableCellVerticalAnchor::~TdxTableCellVerticalAnchor() = default;

std::unique_ptr<TdxTableCellVerticalAnchor>
TdxTableCellVerticalAnchor::CloneWithNewVerticalPosition(int32_t ANewVerticalPosition) const {
  // The border segments are cloned, so the two anchors can be changed apart. Corners are not
  // carried over; CreateAnchorCorners builds them.
  auto result = std::make_unique<TdxTableCellVerticalAnchor>(
      ANewVerticalPosition, FBottomTextIndent,
      TdxHorizontalCellBordersInfoList::Clone(FCellBorders.get()));
  result->FTopTextIndent = FTopTextIndent;
  result->FIndentRemainder = FIndentRemainder;
  // The remainder belongs to the old position and would be wrong at another one.
  if (ANewVerticalPosition == FVerticalPosition)
    result->FPositionRemainder = FPositionRemainder;
  return result;
}

TdxTableCellVerticalAnchorCollection::~TdxTableCellVerticalAnchorCollection() {
  for (TdxTableCellVerticalAnchor* anchor : FAnchors)
    delete anchor;
}

// Null comes back both for an index out of range and for a slot that is still empty, so callers
// test the result.
TdxTableCellVerticalAnchor* TdxTableCellVerticalAnchorCollection::GetItem(int32_t AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FAnchors[static_cast<size_t>(AIndex)] : nullptr;
}

// The collection owns its anchors. Writing past the end fills the gap with empty slots: setting
// index 4 in a list of 2 leaves 2 and 3 null. The replaced anchor is deleted unless it is the same
// object.
void TdxTableCellVerticalAnchorCollection::SetItem(int32_t AIndex,
                                                   TdxTableCellVerticalAnchor* AValue) {
  if (AIndex < 0)
    return;
  if (AIndex >= Count())
    FAnchors.resize(static_cast<size_t>(AIndex) + 1, nullptr);
  TdxTableCellVerticalAnchor*& slot = FAnchors[static_cast<size_t>(AIndex)];
  if (slot != AValue)
    delete slot;
  slot = AValue;
}

void TdxTableCellVerticalAnchorCollection::RemoveAnchors(int32_t AStartAnchorIndex,
                                                         int32_t AAnchorCount) {
  // Runs from the back, so an erased slot does not shift those still to be removed.
  for (int32_t i = AStartAnchorIndex + AAnchorCount - 1; i >= AStartAnchorIndex; --i) {
    if (i < 0 || i >= Count())
      continue;
    delete FAnchors[static_cast<size_t>(i)];
    FAnchors.erase(FAnchors.begin() + i);
  }
}

void TdxTableCellVerticalAnchorCollection::ShiftForward(int32_t AFrom, int32_t ADelta) {
  if (ADelta <= 0 || AFrom < 0)
    return;
  // A start past the end is cut to the end, which appends the empty slots. With a start of 1 and a
  // delta of 2, the list A, B, C becomes A, null, null, B, C.
  const auto from = static_cast<size_t>(std::min(AFrom, Count()));
  FAnchors.insert(FAnchors.begin() + static_cast<std::ptrdiff_t>(from), static_cast<size_t>(ADelta),
                  nullptr);
}

// Gives the last anchor at or above the point, or -1 if the point lies above the first or the list
// is empty. For anchors at 100, 200 and 300, the point 250 is not found, its insertion index is 2,
// and the result is 1. Anchors must be sorted by position with no empty slots, since the
// comparison reads each one it meets.
int32_t TdxTableCellVerticalAnchorCollection::GetAnchorIndex(int32_t ALogicalVerticalPoint) const {
  const TdxTableCellVerticalAnchorYComparable key(ALogicalVerticalPoint);
  int32_t index = BinarySearchIndex(Count(), [&](int32_t AIndex) {
    return key.CompareTo(FAnchors[static_cast<size_t>(AIndex)]);
  });
  if (index < 0)
    index = ~index - 1;
  return std::min(index, Count() - 1);
}

// ---- Lists -----------------------------------------------------------------------------

void TdxTableViewInfoCollection::ExportTo(IdxDocumentLayoutExporter* AExporter) const {
  for (TdxTableViewInfo* table : *this)
    table->ExportTo(AExporter);
}

void TdxTableViewInfoCollection::MoveVertically(int32_t ADeltaY) const {
  for (TdxTableViewInfo* table : *this)
    table->MoveVertically(ADeltaY);
}

void TdxTableViewInfoCollection::ExportBackground(IdxDocumentLayoutExporter* AExporter) const {
  for (TdxTableViewInfo* table : *this)
    if (table->Table()->NestedLevel() == 0)
      table->ExportBackground(AExporter);
}

void TdxTableRowViewInfoCollection::RemoveRows(int32_t AStartRowIndex, int32_t ARowCount) {
  // Goes from last to first, because deleting a row moves the later ones down.
  for (int32_t i = AStartRowIndex + ARowCount - 1; i >= AStartRowIndex; --i)
    if (i >= 0 && i < Count())
      Delete(i);
}

void TdxTableRowViewInfoCollection::ShiftForward(int32_t ADelta) {
  for (int32_t i = 0; i < ADelta; ++i)
    Insert(0, nullptr);
}

void TdxTableRowViewInfoCollection::SetItem(int32_t AIndex, TdxTableRowViewInfoBase* AItem) {
  Delete(AIndex);
  Insert(AIndex, AItem);
}

// ---- Row view infos --------------------------------------------------------------------

TdxTableRowViewInfoBase::TdxTableRowViewInfoBase(TdxTableViewInfo* ATableViewInfo,
                                                 int32_t ARowIndex)
    : FTableViewInfo(ATableViewInfo), FRowIndex(ARowIndex) {}

TdxTableRowViewInfoBase::~TdxTableRowViewInfoBase() = default;

// Kept out of the base constructor because CreateVerticalBorders is virtual and would not reach
// the derived class from there. The derived constructors call it once the base part is set.
void TdxTableRowViewInfoBase::Initialize() {
  FVerticalBorders = CreateVerticalBorders();
}

const TdxDocumentModelUnitToLayoutUnitConverter& TdxTableRowViewInfoBase::Converter() const {
  return FTableViewInfo->Converter();
}

TdxTableCellVerticalAnchor* TdxTableRowViewInfoBase::TopAnchor() const {
  return FTableViewInfo->Anchors().GetItem(GetTopAnchorIndex());
}

TdxTableCellVerticalAnchor* TdxTableRowViewInfoBase::BottomAnchor() const {
  return FTableViewInfo->Anchors().GetItem(GetBottomAnchorIndex());
}

// Row indexes count through the whole table, anchor indexes through this part: row 7 in a part
// that begins with row 5 has top anchor 2.
int32_t TdxTableRowViewInfoBase::GetTopAnchorIndex() const {
  return FRowIndex - FTableViewInfo->TopRowIndex();
}

TdxTableRow* TdxTableRowViewInfoBase::Row() const {
  return FTableViewInfo->Table()->Rows()[FRowIndex];
}

TdxTableRowViewInfoBase* TdxTableRowViewInfoBase::Previous() const {
  TdxTableRowViewInfoCollection& rows = FTableViewInfo->Rows();
  return rows.GetItem(rows.IndexOf(this) - 1);
}

TdxTableRowViewInfoBase* TdxTableRowViewInfoBase::Next() const {
  TdxTableRowViewInfoCollection& rows = FTableViewInfo->Rows();
  const int32_t index = rows.IndexOf(this);
  // Without this test a row not in the list, index -1, would get the first row as its next.
  return index < 0 ? nullptr : rows.GetItem(index + 1);
}

bool TdxTableRowViewInfoBase::IsLastRow() const {
  return FTableViewInfo->Rows().Last() == this;
}

bool TdxTableRowViewInfoBase::IsFirstRow() const {
  return FTableViewInfo->Rows().First() == this;
}

bool TdxTableRowViewInfoBase::ContainsEmptyCell() const {
  for (TdxTableCellViewInfo* cell : FCells)
    if (cell->EmptyCell())
      return true;
  return false;
}

TdxTableRowViewInfoNoCellSpacing::TdxTableRowViewInfoNoCellSpacing(TdxTableViewInfo* ATableViewInfo,
                                                                   int32_t ARowIndex)
    : TdxTableRowViewInfoBase(ATableViewInfo, ARowIndex) {
  Initialize();
}

// A row of n cells has n + 1 borders. Between two cells the right border of one competes with the
// left border of the other; at the row's ends one side is null. Border i therefore stands to the
// left of cell i, which GetVerticalBorderByColumnIndex relies on.
TdxTableCellVerticalBorderViewInfoList TdxTableRowViewInfoNoCellSpacing::CreateVerticalBorders() {
  TdxTableCellVerticalBorderViewInfoList result;
  TdxTableRow* row = Row();
  TdxTable* table = row->Table();
  const TdxTableCellCollection& cells = row->Cells();
  const int32_t n = cells.Count();
  // Layout and model grids may divide the table differently, so the two indexes advance by their
  // own spans. With a layout GridBefore of 1 and layout spans of 2 and 3, the borders get layout
  // indexes 1, 3 and 6.
  int32_t layoutIndex = row->LayoutProperties().GridBefore;
  int32_t modelIndex = row->GridBefore();
  for (int32_t i = 0; i <= n; ++i) {
    const TdxBorderInfo* first =
        i > 0 ? ViewBorderInfoOf(cells[i - 1]->GetActualRightCellBorder()) : nullptr;
    const TdxBorderInfo* second =
        i < n ? ViewBorderInfoOf(cells[i]->GetActualLeftCellBorder()) : nullptr;
    result.push_back(std::make_unique<TdxTableCellVerticalBorderViewInfo>(
        this, TdxTableBorderCalculator::GetVerticalBorderSource(table, first, second), layoutIndex,
        modelIndex, Converter()));
    if (i < n) {
      layoutIndex += cells[i]->LayoutProperties().ColumnSpan;
      modelIndex += cells[i]->ColumnSpan();
    }
  }
  return result;
}

void TdxTableRowViewInfoNoCellSpacing::ExportTo(IdxDocumentLayoutExporter* AExporter) {
  for (const auto& border : VerticalBorders())
    border->ExportTo(TableViewInfo(), AExporter);
}

TRect TdxTableRowViewInfoNoCellSpacing::GetBounds() const {
  TdxTableCellVerticalAnchor* top = TopAnchor();
  TdxTableCellVerticalAnchor* bottom = BottomAnchor();
  TdxTableRow* row = Row();
  TRect result;
  result.Top = top ? top->VerticalPosition() : 0;
  result.Bottom = bottom ? bottom->VerticalPosition() : result.Top;
  // No row follows to take in the space below the last line, so the last row includes it.
  if (bottom && IsLastRow())
    result.Bottom += bottom->BottomTextIndent();
  result.Left = TableViewInfo()->GetVerticalBorderPosition(row->LayoutProperties().GridBefore);
  result.Right = TableViewInfo()->GetVerticalBorderPosition(
      TdxTable::GetLastCellColumnIndexConsiderRowGrid(row, true));
  return result;
}

// A column without a border gives the index of the next border to the right, which may be one past
// the end. With borders at 1, 3 and 6, column 3 gives 1, column 4 gives 2 and column 7 gives 3.
int32_t TdxTableRowViewInfoNoCellSpacing::GetBorderIndexByColumnIndex(int32_t AColumnIndex) const {
  const TdxTableCellVerticalBorderViewInfoList& borders = VerticalBorders();
  const int32_t index =
      BinarySearchIndex(static_cast<int32_t>(borders.size()), [&](int32_t AIndex) {
        const int32_t layoutIndex = borders[static_cast<size_t>(AIndex)]->LayoutBorderIndex();
        return layoutIndex < AColumnIndex ? -1 : layoutIndex > AColumnIndex ? 1 : 0;
      });
  return index < 0 ? ~index : index;
}

TRect TdxTableRowViewInfoNoCellSpacing::GetVerticalBorderBounds(int32_t ALayoutBorderIndex) const {
  const TdxTableCellVerticalBorderViewInfoList& borders = VerticalBorders();
  const int32_t index = GetBorderIndexByColumnIndex(ALayoutBorderIndex);
  if (index < 0 || index >= static_cast<int32_t>(borders.size()))
    return TRect{};
  TdxTableCellVerticalBorderViewInfo* border = borders[static_cast<size_t>(index)].get();
  TRect result = border->GetBounds(TableViewInfo());
  // Centres the width on the border's line, with the odd unit on the right: a width of 5 at 100
  // covers 98 to 103.
  const int32_t w = Converter().ToLayoutUnits(ViewBorderWidthOf(border->Border()));
  result.Left -= w / 2;
  result.Right = result.Left + w;
  return result;
}

TdxTableRowViewInfoWithCellSpacing::TdxTableRowViewInfoWithCellSpacing(
    TdxTableViewInfo* ATableViewInfo, int32_t ARowIndex, int32_t ACellSpacing)
    : TdxTableRowViewInfoBase(ATableViewInfo, ARowIndex), FCellSpacing(ACellSpacing) {
  Initialize();
}

// With spacing, neighbouring cells share no border; ExportCellBorders draws four for each cell
// instead.
TdxTableCellVerticalBorderViewInfoList TdxTableRowViewInfoWithCellSpacing::CreateVerticalBorders() {
  return {};
}

TRect TdxTableRowViewInfoWithCellSpacing::GetBounds() const {
  TdxTableCellVerticalAnchor* top = TopAnchor();
  TdxTableCellVerticalAnchor* bottom = BottomAnchor();
  const int32_t s = Converter().ToLayoutUnits(FCellSpacing);
  TRect result;
  result.Top = top ? top->VerticalPosition() : 0;
  // The gap between two rows is split: the upper row's share starts at the anchor, and this row
  // begins after half of the spacing above it. With a spacing of 4 in both rows and an anchor at
  // 200, the upper row ends at 202 and this one starts there. The last row keeps its whole
  // spacing.
  if (!IsFirstRow())
    if (auto* previous = dynamic_cast<TdxTableRowViewInfoWithCellSpacing*>(Previous()))
      result.Top += Converter().ToLayoutUnits(previous->CellSpacing()) / 2;
  auto& cells = const_cast<TdxTableRowViewInfoWithCellSpacing*>(this)->Cells();
  if (!cells.Empty()) {
    result.Left = cells.First()->Left() - s;
    result.Right = cells.Last()->Left() + cells.Last()->Width() + s;
  }
  const int32_t bottomY = bottom ? bottom->VerticalPosition() : result.Top;
  result.Bottom = IsLastRow() ? bottomY + s : bottomY + s - s / 2;
  return result;
}

TRect TdxTableRowViewInfoWithCellSpacing::GetVerticalBorderBounds(
    int32_t ALayoutBorderIndex) const {
  TdxTableViewInfo* table = TableViewInfo();
  TdxTableRow* row = Row();
  const int32_t x = table->GetAlignedPosition(ALayoutBorderIndex);
  // The cell index finds the two cells that meet at this border; at the row's ends one of them
  // does not exist and adds no width.
  const int32_t cellIndex =
      table->Table()->GetAbsoluteCellIndexInRow(row, ALayoutBorderIndex, true);
  const TdxTableCellCollection& cells = row->Cells();
  const int32_t w1 = cellIndex > 0 && cellIndex - 1 < cells.Count()
                         ? ViewBorderWidthOf(cells[cellIndex - 1]->GetActualRightCellBorder())
                         : 0;
  const int32_t w2 = cellIndex < cells.Count()
                         ? ViewBorderWidthOf(cells[cellIndex]->GetActualLeftCellBorder())
                         : 0;
  // The strip spans both cell borders and the gap between them. They are summed in model units and
  // converted once, so rounding happens a single time.
  const int32_t c = Converter().ToLayoutUnits(w1 + w2 + FCellSpacing);
  TdxTableCellVerticalAnchor* top = TopAnchor();
  TdxTableCellVerticalAnchor* bottom = BottomAnchor();
  TRect result;
  result.Left = x - c / 2;
  result.Right = result.Left + c;
  result.Top = top ? top->VerticalPosition() : 0;
  result.Bottom = bottom ? bottom->VerticalPosition() : result.Top;
  return result;
}

void TdxTableRowViewInfoWithCellSpacing::ExportTo(IdxDocumentLayoutExporter* AExporter) {
  ExportTableBorders(AExporter);
  for (TdxTableCellViewInfo* cell : Cells())
    ExportCellBorders(AExporter, cell);
}

// Draws this row's share of the table's outer frame: left and right on every row, top and bottom
// only on the first and last. On the rows between, the null top and bottom borders leave corners
// that join nothing but the vertical line.
void TdxTableRowViewInfoWithCellSpacing::ExportTableBorders(IdxDocumentLayoutExporter* AExporter) {
  TdxTableViewInfo* table = TableViewInfo();
  const TdxDocumentModelUnitToLayoutUnitConverter& converter = Converter();
  TdxLeftTableBorderWithSpacingViewInfo left(this);
  TdxRightTableBorderWithSpacingViewInfo right(this);
  std::unique_ptr<TdxTopTableBorderWithSpacingViewInfo> top;
  std::unique_ptr<TdxBottomTableBorderWithSpacingViewInfo> bottom;
  if (IsFirstRow())
    top = std::make_unique<TdxTopTableBorderWithSpacingViewInfo>(this);
  if (IsLastRow())
    bottom = std::make_unique<TdxBottomTableBorderWithSpacingViewInfo>(this);
  const TdxBorderInfo* t = top ? top->Border() : nullptr;
  const TdxBorderInfo* b = bottom ? bottom->Border() : nullptr;
  const TdxBorderInfo* l = left.Border();
  const TdxBorderInfo* r = right.Border();
  const TRect leftBounds = left.GetBounds(table);
  const TRect rightBounds = right.GetBounds(table);
  // The borders passed are those that leave the corner to the left, upwards, to the right and
  // downwards, in that order. The top left corner thus gets the top border as its right arm and
  // the left border as its lower arm.
  auto c1 = TdxCornerViewInfoBase::CreateCorner(converter, nullptr, nullptr, t, l, 0);
  auto c2 = TdxCornerViewInfoBase::CreateCorner(converter, t, nullptr, nullptr, r, 0);
  auto c3 = TdxCornerViewInfoBase::CreateCorner(converter, nullptr, l, b, nullptr, 0);
  auto c4 = TdxCornerViewInfoBase::CreateCorner(converter, b, r, nullptr, nullptr, 0);
  c1->Export(AExporter, leftBounds.Left, leftBounds.Top);
  c2->Export(AExporter, leftBounds.Right, leftBounds.Top);
  c3->Export(AExporter, rightBounds.Left, rightBounds.Bottom);
  c4->Export(AExporter, rightBounds.Right, rightBounds.Bottom);
  // The borders get plain pointers here, so the corners must live until the last border is
  // exported.
  left.SetCorners(c1.get(), c3.get());
  right.SetCorners(c2.get(), c4.get());
  left.ExportTo(table, AExporter);
  right.ExportTo(table, AExporter);
  if (top) {
    top->SetCorners(c1.get(), c2.get());
    top->ExportTo(table, AExporter);
  }
  if (bottom) {
    bottom->SetCorners(c3.get(), c4.get());
    bottom->ExportTo(table, AExporter);
  }
}

void TdxTableRowViewInfoWithCellSpacing::ExportCellBorders(IdxDocumentLayoutExporter* AExporter,
                                                           TdxTableCellViewInfo* ACell) {
  TdxTableViewInfo* table = TableViewInfo();
  const TdxDocumentModelUnitToLayoutUnitConverter& converter = Converter();
  TdxLeftTableCellBorderViewInfo left(ACell);
  TdxRightTableCellBorderViewInfo right(ACell);
  TdxTopTableCellBorderViewInfo top(ACell);
  TdxBottomTableCellBorderViewInfo bottom(ACell);
  const TRect r = table->GetCellBounds(ACell);
  auto corner = [&](const TdxBorderInfo* ALeft, const TdxBorderInfo* ATop,
                    const TdxBorderInfo* ARight, const TdxBorderInfo* ABottom, int32_t AX,
                    int32_t AY) {
    // The row's cell spacing goes into the corner here, whereas the corners of the table frame are
    // made with 0.
    auto result =
        TdxCornerViewInfoBase::CreateCorner(converter, ALeft, ATop, ARight, ABottom, FCellSpacing);
    result->Export(AExporter, AX, AY);
    return result;
  };
  auto c1 = corner(nullptr, nullptr, top.Border(), left.Border(), r.Left, r.Top);
  auto c2 = corner(top.Border(), nullptr, nullptr, right.Border(), r.Right, r.Top);
  auto c3 = corner(nullptr, left.Border(), bottom.Border(), nullptr, r.Left, r.Bottom);
  auto c4 = corner(bottom.Border(), right.Border(), nullptr, nullptr, r.Right, r.Bottom);
  // Must come before the moves below: top and bottom take plain pointers, left and right take
  // ownership, and after a move the local pointers are null. As left and right are declared first,
  // they are destroyed last and the corners outlive their users.
  top.SetCorners(c1.get(), c2.get());
  bottom.SetCorners(c3.get(), c4.get());
  left.SetCorners(std::move(c1), std::move(c3));
  right.SetCorners(std::move(c2), std::move(c4));
  left.ExportTo(table, AExporter);
  right.ExportTo(table, AExporter);
  top.ExportTo(table, AExporter);
  bottom.ExportTo(table, AExporter);
}

// ---- Table view info -------------------------------------------------------------------

TdxTableViewInfo::TdxTableViewInfo(
    TdxTable* ATable, TdxColumn* ATopLevelColumn, TdxColumn* AColumn,
    std::unique_ptr<TdxVerticalBorderPositions> AVerticalBorderPositions, int32_t ATopRowIndex,
    TdxTableCellViewInfo* AParentTableCellViewInfo, bool AFirstContentInParentCell)
    : FTable(ATable), FRows(this), FTopLevelColumn(ATopLevelColumn), FColumn(AColumn),
      FTopRowIndex(ATopRowIndex), FVerticalBorderPositions(std::move(AVerticalBorderPositions)),
      FParentTableCellViewInfo(AParentTableCellViewInfo),
      FFirstContentInParentCell(AFirstContentInParentCell) {}

TdxTableViewInfo::~TdxTableViewInfo() {
  // The column is a plain pointer until this part has taken a reference, so only then is one given
  // back.
  if (FHoldsColumnReference)
    TdxReferencedObject::Release(FColumn);
}

const TdxDocumentModelUnitToLayoutUnitConverter& TdxTableViewInfo::Converter() const {
  return ConverterOf(FTable);
}

void TdxTableViewInfo::SetVerticalBorderPositions(
    std::unique_ptr<TdxVerticalBorderPositions> AValue) {
  FVerticalBorderPositions = std::move(AValue);
}

void TdxTableViewInfo::UpdateColumnReference() {
  // Only a reference this part took is given back: the column's other
  // holders keep theirs.
  if (FIsNested) {
    // The flag keeps repeated calls from adding a second reference, which the destructor would not
    // return.
    if (!FHoldsColumnReference) {
      TdxReferencedObject::AddReference(FColumn);
      FHoldsColumnReference = true;
    }
  } else if (FHoldsColumnReference) {
    FHoldsColumnReference = false;
    TdxReferencedObject::Release(FColumn);
    // The column may be gone after the release. With a null pointer, GetAlignedPosition adds no
    // column left, and the removal methods fall back on the top level column.
    FColumn = nullptr;
  }
}

void TdxTableViewInfo::HoldColumnReference() {
  if (FHoldsColumnReference || !FColumn)
    return;
  TdxReferencedObject::AddReference(FColumn);
  FHoldsColumnReference = true;
}

// Indexes outside the list are cut to its ends. With positions 0, 100 and 250 and a column left of
// 50, index 1 gives 150 and index 9 gives 300. An empty list must be kept from the clamp, whose
// upper bound would be -1.
int32_t TdxTableViewInfo::GetAlignedPosition(int32_t AHorizontalPositionIndex) const {
  int32_t position = 0;
  if (FVerticalBorderPositions && FVerticalBorderPositions->AlignedPosition().Count() > 0) {
    const TdxSortedIntegerList& positions = FVerticalBorderPositions->AlignedPosition();
    position = positions[std::clamp(AHorizontalPositionIndex, 0, positions.Count() - 1)];
  }
  return position + (FColumn ? FColumn->Bounds().Left : 0);
}

int32_t TdxTableViewInfo::GetActualBottomPosition() const {
  TdxTableCellVerticalAnchor* last = FAnchors.Last();
  if (!last)
    return 0;
  // The space below the last line counts only where the table ends. With the line at 500 and an
  // indent of 12 this is 512, or 500 if another part follows; GetTableBottom gives 512 in both
  // cases.
  return last->VerticalPosition() + (FNextTableViewInfo ? 0 : last->BottomTextIndent());
}

int32_t TdxTableViewInfo::GetTableBottom() const {
  TdxTableCellVerticalAnchor* last = FAnchors.Last();
  return last ? last->VerticalPosition() + last->BottomTextIndent() : 0;
}

int32_t TdxTableViewInfo::GetTableTop() const {
  TdxTableCellVerticalAnchor* first = FAnchors.First();
  return first ? first->VerticalPosition() : 0;
}

TdxBorderBase* TdxTableViewInfo::GetActualLeftBorder() const {
  return FTable->GetActualLeftBorder();
}
TdxBorderBase* TdxTableViewInfo::GetActualRightBorder() const {
  return FTable->GetActualRightBorder();
}
TdxBorderBase* TdxTableViewInfo::GetActualTopBorder() const {
  return FTable->GetActualTopBorder();
}
TdxBorderBase* TdxTableViewInfo::GetActualBottomBorder() const {
  return FTable->GetActualBottomBorder();
}

int32_t TdxTableViewInfo::GetColumnLeft(int32_t AColumnIndex) const {
  return GetAlignedPosition(AColumnIndex);
}

int32_t TdxTableViewInfo::GetColumnRight(int32_t AColumnIndex) const {
  return GetAlignedPosition(AColumnIndex + 1);
}

int32_t TdxTableViewInfo::GetVerticalBorderPosition(int32_t ABorderIndex) const {
  return GetAlignedPosition(ABorderIndex);
}

// Works in three passes: row borders, horizontal borders, then corners. An exporter that paints in
// call order thus puts the corners over the ends of the lines.
void TdxTableViewInfo::ExportTo(IdxDocumentLayoutExporter* AExporter) {
  for (TdxTableRowViewInfoBase* row : FRows)
    if (AExporter->IsTableRowVisible(row))
      row->ExportTo(AExporter);
  for (TdxTableCellVerticalAnchor* anchor : FAnchors.Items())
    if (anchor && AExporter->IsAnchorVisible(anchor))
      ExportAnchorBorders(anchor, AExporter);
  for (TdxTableCellVerticalAnchor* anchor : FAnchors.Items())
    if (anchor && AExporter->IsAnchorVisible(anchor))
      ExportAnchorCorner(AExporter, anchor);
}

void TdxTableViewInfo::ExportAnchorBorders(TdxTableCellVerticalAnchor* AAnchor,
                                           IdxDocumentLayoutExporter* AExporter) {
  TdxHorizontalCellBordersInfoList* borders = AAnchor->CellBorders();
  if (!borders)
    return;
  // Segment i lies between corners i and i + 1. Before Complete has run there are no corners, and
  // the border gets null for both.
  auto& corners = AAnchor->Corners();
  auto cornerAt = [&](size_t AIndex) {
    return AIndex < corners.size() ? corners[AIndex].get() : nullptr;
  };
  for (size_t i = 0; i < borders->size(); ++i) {
    const TdxHorizontalCellBordersInfo& segment = (*borders)[i];
    if (!segment.Border())
      continue;
    TdxTableCellHorizontalBorderViewInfo border(AAnchor, segment, Converter(), cornerAt(i),
                                                cornerAt(i + 1));
    border.ExportTo(this, AExporter);
  }
}

void TdxTableViewInfo::ExportAnchorCorner(IdxDocumentLayoutExporter* AExporter,
                                          TdxTableCellVerticalAnchor* AAnchor) {
  TdxHorizontalCellBordersInfoList* borders = AAnchor->CellBorders();
  if (!borders || borders->empty())
    return;
  auto& corners = AAnchor->Corners();
  for (size_t i = 0; i < corners.size(); ++i) {
    const int32_t x = i < borders->size() ? GetColumnLeft((*borders)[i].StartColumnIndex())
                                          : GetColumnRight(borders->back().EndColumnIndex());
    corners[i]->Export(AExporter, x, AAnchor->VerticalPosition());
  }
}

void TdxTableViewInfo::ExportBackground(IdxDocumentLayoutExporter* AExporter) {
  for (TdxTableRowViewInfoBase* row : FRows)
    if (AExporter->IsTableRowVisible(row))
      AExporter->ExportTableRow(row);
  // A second pass, so that row backgrounds go out before the cells that lie on them.
  for (TdxTableRowViewInfoBase* row : FRows) {
    if (!AExporter->IsTableRowVisible(row))
      continue;
    const int32_t top = row->GetTopAnchorIndex();
    for (TdxTableCellViewInfo* cell : row->Cells())
      if (cell->TopAnchorIndex() == top)
        cell->ExportTo(AExporter);
  }
}

TRect TdxTableViewInfo::GetRowBounds(TdxTableRowViewInfoBase* ARow) const {
  return ARow->GetBounds();
}

// The anchor's indent serves the whole line, while the border and top margin are the cell's own,
// so the top edge is found by going back from the text. With the anchor at 100, an indent of 30
// and 20 for border and margin, the cell starts at 110. A margin not given in model units counts
// as 0.
TRect TdxTableViewInfo::GetCellBounds(const TdxTableCellViewInfo* ACellViewInfo) const {
  TdxTableCellVerticalAnchor* top = FAnchors.GetItem(ACellViewInfo->TopAnchorIndex());
  TdxTableCellVerticalAnchor* bottom = FAnchors.GetItem(ACellViewInfo->BottomAnchorIndex());
  if (!top || !bottom)
    return TRect{};
  TdxTableCell* cell = ACellViewInfo->Cell();
  TdxMarginUnitBase* margin = cell->GetActualTopMargin();
  const int32_t marginValue =
      margin && margin->Type() == TdxWidthUnitType::ModelUnits ? margin->Value() : 0;
  const int32_t b =
      Converter().ToLayoutUnits(ViewBorderWidthOf(cell->GetActualTopCellBorder()) + marginValue);
  TRect result;
  result.Left = ACellViewInfo->Left();
  result.Right = result.Left + ACellViewInfo->Width();
  result.Top = top->VerticalPosition() + top->BottomTextIndent() - b;
  result.Bottom = bottom->VerticalPosition();
  return result;
}

// Call it once per part: CreateAnchorCorners appends to the anchor's list, and a second run would
// double the corners.
void TdxTableViewInfo::Complete(int32_t) {
  // Comes first, so that the row count and the corners below match the rows that remain.
  RemoveEmptyCells();
  FCells.Sort(TdxParagraphIndexComparer());
  const int32_t rowCount = FRows.Count();
  for (int32_t i = 0; i < FAnchors.Count(); ++i) {
    TdxTableCellVerticalAnchor* anchor = FAnchors.GetItem(i);
    if (!anchor)
      continue;
    // Anchor i has row i - 1 above and row i below. The cast gives null for rows with cell
    // spacing, which have no shared vertical borders to join.
    auto* upper =
        i > 0 ? dynamic_cast<TdxTableRowViewInfoNoCellSpacing*>(FRows.GetItem(i - 1)) : nullptr;
    auto* lower =
        i < rowCount ? dynamic_cast<TdxTableRowViewInfoNoCellSpacing*>(FRows.GetItem(i)) : nullptr;
    CreateAnchorCorners(Converter(), anchor, upper, lower);
  }
}

void TdxTableViewInfo::CreateAnchorCorners(
    const TdxDocumentModelUnitToLayoutUnitConverter& AConverter,
    TdxTableCellVerticalAnchor* AAnchor, TdxTableRowViewInfoNoCellSpacing* AUpperRow,
    TdxTableRowViewInfoNoCellSpacing* ALowerRow) {
  TdxHorizontalCellBordersInfoList* borders = AAnchor->CellBorders();
  if (!borders)
    return;
  const size_t n = borders->size();
  // Visits the n + 1 points around n segments. For segments 0..1 and 2..2 these are the columns 0,
  // 2 and 3; the outer points have a segment on one side only.
  for (size_t k = 0; k <= n; ++k) {
    const TdxHorizontalCellBordersInfo* left = k > 0 ? &(*borders)[k - 1] : nullptr;
    const TdxHorizontalCellBordersInfo* right = k < n ? &(*borders)[k] : nullptr;
    const TdxBorderInfo* atLeft = left ? ViewBorderInfoOf(left->Border()) : nullptr;
    const TdxBorderInfo* atRight = right ? ViewBorderInfoOf(right->Border()) : nullptr;
    int32_t column = 0;
    if (!left && right)
      column = right->StartColumnIndex();
    else if (left)
      column = left->EndColumnIndex() + 1;
    TdxTableCellVerticalBorderViewInfo* upper = GetVerticalBorderByColumnIndex(AUpperRow, column);
    TdxTableCellVerticalBorderViewInfo* lower = GetVerticalBorderByColumnIndex(ALowerRow, column);
    auto corner =
        TdxCornerViewInfoBase::CreateCorner(AConverter, atLeft, upper ? upper->Border() : nullptr,
                                            atRight, lower ? lower->Border() : nullptr, 0);
    // The vertical borders get plain pointers while the anchor owns the corner, so the anchor must
    // outlive their use of it.
    if (upper)
      upper->SetCornerAtBottom(corner.get());
    if (lower)
      lower->SetCornerAtTop(corner.get());
    AAnchor->Corners().push_back(std::move(corner));
  }
}

// Finds a border exactly on the column, unlike GetBorderIndexByColumnIndex, which moves on to the
// next. With GridBefore 1 and spans 2 and 3, column 3 gives border 1 and column 6 gives border 2.
// Column 4 lies inside a cell and column 0 before the row, so both give null, and the corner has
// no arm on that side.
TdxTableCellVerticalBorderViewInfo*
TdxTableViewInfo::GetVerticalBorderByColumnIndex(TdxTableRowViewInfoNoCellSpacing* ARowViewInfo,
                                                 int32_t AColumnIndex) {
  if (!ARowViewInfo)
    return nullptr;
  TdxTableRow* row = ARowViewInfo->Row();
  const TdxTableCellCollection& cells = row->Cells();
  int32_t column = row->LayoutProperties().GridBefore;
  int32_t index = 0;
  while (column < AColumnIndex && index < cells.Count()) {
    column += cells[index]->LayoutProperties().ColumnSpan;
    ++index;
  }
  const auto& borders = ARowViewInfo->VerticalBorders();
  if (column != AColumnIndex || index >= static_cast<int32_t>(borders.size()))
    return nullptr;
  return borders[static_cast<size_t>(index)].get();
}

void TdxTableViewInfo::RemoveEmptyCells() {
  for (int32_t i = 0; i < FRows.Count(); ++i)
    if (FRows[i]->ContainsEmptyCell()) {
      // One empty cell drops its row and the rows after it, so the search ends here.
      RemoveRowsFromIndex(i);
      break;
    }
  if (FRows.Empty() && FParentTableCellViewInfo) {
    // If the nested table was the first thing in its cell, that cell now has no content either.
    // The mark takes effect in the parent's own RemoveEmptyCells, so nested parts have to be
    // completed before the part around them.
    if (FFirstContentInParentCell)
      FParentTableCellViewInfo->SetEmptyCell(true);
    FParentTableCellViewInfo->RemoveInnerTable(this);
  }
}

void TdxTableViewInfo::RemoveRowsFromIndex(int32_t AFirstRowViewInfoIndex) {
  // The lists this part sits in may hold its last reference.
  TdxReferencedObject::AddReference(this);
  const int32_t first = std::max(AFirstRowViewInfoIndex, 0);
  FRows.RemoveRows(first, FRows.Count() - first);
  // A part that has given up its column still needs the top level one to take out its text.
  TdxColumn* topLevelColumn = FColumn ? FColumn->TopLevelColumn() : FTopLevelColumn;
  // Cells that begin in a removed row go, with their text rows and nested tables. Content is
  // removed before the cell is deleted, since the removal still reads it. Cells that begin higher
  // up stay, even if they reach into the removed rows.
  for (int32_t i = FCells.Count() - 1; i >= 0; --i) {
    TdxTableCellViewInfo* cell = FCells[i];
    if (cell->TopAnchorIndex() < AFirstRowViewInfoIndex)
      continue;
    if (topLevelColumn)
      topLevelColumn->RemoveTableCellViewInfoContent(cell);
    RemoveCellViewInfoContent(cell);
    FCells.Delete(i);
  }
  if (AFirstRowViewInfoIndex <= 0) {
    FAnchors.RemoveAnchors(0, FAnchors.Count());
  } else {
    // One anchor more than the remaining rows is kept, as the last row needs its bottom line.
    // Cutting 5 rows with 6 anchors at row 2 removes anchors 3 to 5 and keeps 0 to 2.
    FAnchors.RemoveAnchors(AFirstRowViewInfoIndex + 1,
                           FAnchors.Count() - AFirstRowViewInfoIndex - 1);
    // A kept cell that reached further down now ends at the new last anchor, so this must follow
    // the removal of the anchors. Looking at the last kept row is enough as long as its list also
    // holds the merged cells that pass through it.
    if (TdxTableRowViewInfoBase* last = FRows.GetItem(AFirstRowViewInfoIndex - 1))
      for (TdxTableCellViewInfo* cell : last->Cells())
        if (cell->BottomAnchorIndex() > AFirstRowViewInfoIndex)
          cell->SetBottomAnchorIndexToLastAnchor();
  }
  TdxTableViewInfo* self = this;
  TdxReferencedObject::Release(self);
}

void TdxTableViewInfo::RemoveCellViewInfoContent(TdxTableCellViewInfo* ACell) {
  // Removing content may drop inner tables from the cell's own list.
  std::vector<TdxTableViewInfo*> inner(ACell->InnerTables().begin(), ACell->InnerTables().end());
  for (TdxTableViewInfo* table : inner)
    RemoveInnerTableContent(table);
}

// Works with RemoveCellViewInfoContent by mutual recursion: a table clears its cells, and each
// cell its own nested tables, down to the deepest level.
void TdxTableViewInfo::RemoveInnerTableContent(TdxTableViewInfo* ATableViewInfo) {
  TdxColumn* topLevelColumn = FColumn ? FColumn->TopLevelColumn() : FTopLevelColumn;
  if (!topLevelColumn)
    return;
  // The column's list may hold the last reference, and the cells are still read after the table
  // has left it.
  TdxReferencedObject::AddReference(ATableViewInfo);
  if (TdxTableViewInfoCollection* tables = topLevelColumn->InnerTables())
    tables->Remove(ATableViewInfo);
  for (TdxTableCellViewInfo* cell : ATableViewInfo->Cells()) {
    topLevelColumn->RemoveTableCellViewInfoContent(cell);
    RemoveCellViewInfoContent(cell);
  }
  TdxReferencedObject::Release(ATableViewInfo);
}

// Row and cell bounds are computed from the anchors, so moving these is enough to move them too.
// Empty slots are passed over.
void TdxTableViewInfo::MoveVertically(int32_t ADeltaY) {
  for (TdxTableCellVerticalAnchor* anchor : FAnchors.Items())
    if (anchor)
      anchor->MoveVertically(ADeltaY);
}

void TdxTableViewInfo::MoveVerticallyRecursive(int32_t ADeltaY) {
  MoveVertically(ADeltaY);
  for (TdxTableCellViewInfo* cell : FCells)
    cell->InnerTables().MoveVertically(ADeltaY);
}

// ---- Cell view info --------------------------------------------------------------------

TdxTableCellViewInfo::TdxTableCellViewInfo(TdxTableViewInfo* ATableViewInfo, TdxTableCell* ACell,
                                           int32_t ALeft, int32_t AWidth, int32_t ATextLeft,
                                           int32_t ATextWidth, int32_t ATextOffset,
                                           int32_t ATopAnchorIndex, int32_t ABottomAnchorIndex,
                                           int32_t AStartRowIndex, int32_t ARowSpan)
    : FTableViewInfo(ATableViewInfo), FLeft(ALeft), FWidth(AWidth), FTextWidth(ATextWidth),
      FTextLeft(ATextLeft), FTextOffset(ATextOffset), FCell(ACell),
      FTopAnchorIndex(ATopAnchorIndex), FBottomAnchorIndex(ABottomAnchorIndex),
      FInitialContentTop(MinInt), FRowSpan(ARowSpan), FStartRowIndex(AStartRowIndex) {}

TdxTableCellViewInfo::~TdxTableCellViewInfo() = default;

TdxBorderBase* TdxTableCellViewInfo::LeftBorder() const {
  return FCell->GetActualLeftCellBorder();
}
TdxBorderBase* TdxTableCellViewInfo::RightBorder() const {
  return FCell->GetActualRightCellBorder();
}
TdxBorderBase* TdxTableCellViewInfo::TopBorder() const {
  return FCell->GetActualTopCellBorder();
}

TRect TdxTableCellViewInfo::GetBackgroundBounds() const {
  return FTableViewInfo->GetCellBounds(this);
}

TRect TdxTableCellViewInfo::GetBounds() const {
  return FTableViewInfo->GetCellBounds(this);
}

void TdxTableCellViewInfo::SetBottomAnchorIndexToLastAnchor() {
  FBottomAnchorIndex = FTableViewInfo->Anchors().Count() - 1;
}

void TdxTableCellViewInfo::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  FullExporter(AExporter)->ExportTableCell(this);
}

// True if the cell began in the previous part. A top anchor of 1 or more means it starts below
// this part's first line. Otherwise it either began in an earlier row, or its row is split: with
// this part starting at row 5, a cell of row 5 counts only if the previous part also ends with row
// 5.
bool TdxTableCellViewInfo::IsStartOnPreviousTableViewInfo() const {
  TdxTableViewInfo* previous = FTableViewInfo->PrevTableViewInfo();
  if (!previous || FTopAnchorIndex >= 1)
    return false;
  const int32_t top = FTableViewInfo->TopRowIndex();
  return FStartRowIndex < top || (FStartRowIndex == top && top == previous->BottomRowIndex());
}

// The mirror case: the cell must reach the last anchor here. In a part ending with row 5, a cell
// from row 3 with span 4 covers 3..6 and goes on. With span 3 it ends in row 5, and goes on only
// if the next part starts with row 5 again.
bool TdxTableCellViewInfo::IsEndOnNextTableViewInfo() const {
  TdxTableViewInfo* next = FTableViewInfo->NextTableViewInfo();
  if (!next || FBottomAnchorIndex != FTableViewInfo->Anchors().Count() - 1)
    return false;
  const int32_t bottom = FTableViewInfo->BottomRowIndex();
  return FStartRowIndex + FRowSpan - 1 > bottom ||
         (FStartRowIndex + FRowSpan == bottom + 1 && next->TopRowIndex() == bottom);
}

// For a merged cell, finds the cell at the same grid column in the last row it covers within this
// part, since that one supplies the bottom border. Whatever cannot be matched falls back to the
// cell itself.
TdxTableCell* TdxTableCellViewInfo::GetBottomCell() const {
  if (FCell->VerticalMerging() == TdxMergingState::None)
    return FCell;
  TdxTableRow* row = FCell->Row();
  int64_t column = row->GridBefore();
  for (int32_t i = 0; i < FCell->IndexInRow(); ++i)
    column += row->Cells()[i]->ColumnSpan();
  TdxTable* table = FCell->Table();
  // The row just above the bottom anchor: in a part that starts at row 5, bottom anchor 3 means
  // row 7.
  const int32_t r = FTableViewInfo->TopRowIndex() + FBottomAnchorIndex - 1;
  if (r < 0 || r >= table->Rows().Count())
    return FCell;
  TdxTableRow* last = table->Rows()[r];
  const TdxTableCellCollection& cells = last->Cells();
  // From here the column is the distance still to walk. A start column of 4 with GridBefore 1
  // leaves 3, and a first span of 3 brings it to 0 at index 1. If a span steps over the column,
  // the distance turns negative and no cell matches.
  column -= last->GridBefore();
  int32_t index = 0;
  // A malformed merge would walk past the row: the cell itself answers.
  while (column > 0 && index < cells.Count()) {
    column -= cells[index]->ColumnSpan();
    ++index;
  }
  if (column != 0 || index >= cells.Count())
    return FCell;
  return cells[index];
}

TdxBorderBase* TdxTableCellViewInfo::GetActualBottomCellBorder() const {
  return GetBottomCell()->GetActualBottomCellBorder();
}

std::unique_ptr<TdxRowCollection> TdxTableCellViewInfo::GetRows(TdxRowCollection* ARows,
                                                                TdxTableCell* ACell) {
  // Picks the rows between the start of the cell's first paragraph and the end of its last by two
  // binary searches, so the rows must be in document order.
  auto result = std::make_unique<TdxRowCollection>();
  TdxPieceTable* pieceTable = ACell->PieceTable();
  TdxSimpleParagraphCollection* paragraphs = pieceTable->Paragraphs();
  const int32_t startPos = paragraphs->GetItem(ACell->StartParagraphIndex())->LogPosition();
  const int32_t endPos = paragraphs->GetItem(ACell->EndParagraphIndex())->EndLogPosition();
  auto search = [&](int32_t ALogPosition) {
    const TdxBoxLogPositionComparable key(pieceTable, ALogPosition);
    return BinarySearchIndex(ARows->Count(), [&](int32_t AIndex) {
      return key.BoxAndLogPositionCompare(ARows->GetItem(AIndex));
    });
  };
  // A start between two rows moves on to the later row, an end between two rows goes back to the
  // earlier one. If the column holds none of the cell's text, the first index lies beyond the last
  // and the result is empty.
  int32_t first = search(startPos);
  if (first < 0)
    first = ~first;
  int32_t last = search(endPos);
  if (last < 0)
    last = ~last - 1;
  for (int32_t i = first; i <= last && i < ARows->Count(); ++i)
    result->Add(ARows->GetItem(i));
  return result;
}

std::unique_ptr<TdxRowCollection> TdxTableCellViewInfo::GetRows(TdxColumn* AColumn) const {
  return GetRows(AColumn->Rows(), FCell);
}

int32_t TdxTableCellViewInfo::GetFirstRowIndex(TdxColumn* AColumn) const {
  TdxRowCollection* rows = AColumn->Rows();
  TdxPieceTable* pieceTable = FCell->PieceTable();
  TdxSimpleParagraphCollection* paragraphs = pieceTable->Paragraphs();
  const TdxBoxLogPositionComparable key(
      pieceTable, paragraphs->GetItem(FCell->StartParagraphIndex())->LogPosition());
  int32_t index = BinarySearchIndex(rows->Count(), [&](int32_t AIndex) {
    return key.BoxAndLogPositionCompare(rows->GetItem(AIndex));
  });
  // An exact hit needs no check; otherwise the index is merely that of the next row, which may
  // belong to other text.
  if (index >= 0)
    return index;
  index = ~index;
  if (index >= rows->Count())
    return -1;
  // Found by neighbourhood only: the row must lie in this cell or a table
  // nested in it.
  TdxRow* row = rows->GetItem(index);
  auto* paragraph = dynamic_cast<TdxParagraph*>(row->Paragraph());
  // Climbs from the row's innermost cell through the enclosing tables, so a cell that begins with
  // a nested table is recognised too. Text outside tables has no cell and gives -1.
  for (TdxTableCell* cell = paragraph ? paragraph->GetCell() : nullptr; cell;
       cell = cell->Table()->ParentCell())
    if (cell == FCell)
      return index;
  return -1;
}

int32_t TdxTableCellViewInfo::GetLastRowIndex(TdxColumn* AColumn) const {
  TdxRowCollection* rows = AColumn->Rows();
  TdxPieceTable* pieceTable = FCell->PieceTable();
  const TdxBoxLogPositionComparable key(
      pieceTable, pieceTable->Paragraphs()->GetItem(FCell->EndParagraphIndex())->EndLogPosition());
  const int32_t index = BinarySearchIndex(rows->Count(), [&](int32_t AIndex) {
    return key.BoxAndLogPositionCompare(rows->GetItem(AIndex));
  });
  // An end that falls between rows gives the row before it, and -1 if the column is empty or its
  // first row already lies after the end.
  return index >= 0 ? index : std::max(~index - 1, -1);
}

TdxRow* TdxTableCellViewInfo::GetFirstRow(TdxColumn* AColumn) const {
  const int32_t index = GetFirstRowIndex(AColumn);
  return index < 0 ? nullptr : AColumn->Rows()->GetItem(index);
}

TdxRow* TdxTableCellViewInfo::GetLastRow(TdxColumn* AColumn) const {
  const int32_t index = GetLastRowIndex(AColumn);
  return index < 0 ? nullptr : AColumn->Rows()->GetItem(index);
}

TdxTableRowViewInfoBase* TdxTableCellViewInfo::GetTableRow() const {
  TdxTableRowViewInfoCollection& rows = FTableViewInfo->Rows();
  if (rows.Empty())
    return nullptr;
  // A merged cell may have begun in an earlier part. A cell of row 3 in a part that starts with
  // row 5 gives -2, cut to 0, so it is assigned to the first row here.
  const int32_t index =
      std::clamp(FCell->RowIndex() - FTableViewInfo->TopRowIndex(), 0, rows.Count() - 1);
  return rows[index];
}

void TdxTableCellViewInfo::ExportInnerTablesBackground(IdxDocumentLayoutExporter* AExporter) {
  for (TdxTableViewInfo* table : FInnerTables)
    table->ExportBackground(AExporter);
}

void TdxTableCellViewInfo::AddInnerTable(TdxTableViewInfo* ATableViewInfo) {
  FInnerTables.Add(ATableViewInfo);
  // The parent column keeps the nested table's column among its children for as long as the table
  // stays in the cell; RemoveInnerTable undoes both steps.
  if (TdxColumn* column = FTableViewInfo->Column())
    if (ATableViewInfo->Column())
      column->Children()->Add(ATableViewInfo->Column());
}

void TdxTableCellViewInfo::RemoveInnerTable(TdxTableViewInfo* ATableViewInfo) {
  // The column is unlinked first, because taking the table out of the list may release it and its
  // column could no longer be read.
  if (TdxColumn* column = FTableViewInfo->Column())
    if (ATableViewInfo->Column())
      column->Children()->Remove(ATableViewInfo->Column());
  FInnerTables.Remove(ATableViewInfo);
}

// ---- Comparables -----------------------------------------------------------------------

int32_t
TdxTableCellVerticalAnchorYComparable::CompareTo(const TdxTableCellVerticalAnchor* AAnchor) const {
  // The sign tells the binary search where the item lies: 1 if it comes after the position, -1 if
  // before, 0 on a hit. The other two comparables follow the same rule.
  const int32_t y = AAnchor->VerticalPosition();
  return FPos < y ? 1 : FPos > y ? -1 : 0;
}

// Both edges belong to the row, so a position exactly on the line between two rows matches either,
// and the search decides which one is returned. The space below the bottom line counts only for
// the table part's last row given to the key.
int32_t TdxTableRowAnchorComparable::CompareTo(const TdxTableRowViewInfoBase* ARow) const {
  TdxTableCellVerticalAnchor* top = ARow->TopAnchor();
  TdxTableCellVerticalAnchor* bottom = ARow->BottomAnchor();
  if (top && FPos < top->VerticalPosition())
    return 1;
  if (bottom) {
    int32_t bottomY = bottom->VerticalPosition();
    if (ARow->Row() == FLastRow)
      bottomY += bottom->BottomTextIndent();
    if (FPos > bottomY)
      return -1;
  }
  return 0;
}

int32_t TdxTableCellAnchorComparable::CompareTo(const TdxTableCellViewInfo* ACell) const {
  // Both edges count as inside: a cell at 100 with width 50 matches 100 and 150.
  if (FPos < ACell->Left())
    return 1;
  return FPos > ACell->Left() + ACell->Width() ? -1 : 0;
}

bool TdxParagraphIndexComparer::operator()(const TdxTableCellViewInfo* A,
                                           const TdxTableCellViewInfo* B) const {
  // Strictly less, as a sort requires; two cells with the same start paragraph count as equal.
  return A->Cell()->StartParagraphIndex() < B->Cell()->StartParagraphIndex();
}

} // namespace zendrel
