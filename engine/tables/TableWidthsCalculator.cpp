/*
 * Computes how narrow and how wide table cells, and from them whole tables, can be laid out.
 * CalculateCellWidths adds margins, borders and spacing to a cell's content; that content comes
 * from paragraphs and nested tables, and a nested table leads through CalculateTableWidths back to
 * CalculateCellWidths. Model values are converted to layout units on the way. An optional cache of
 * content widths spares repeated measuring in this recursion. Subclasses decide where cell results
 * are kept and how paragraphs get their boxes: one formats stale paragraphs with a measurer, the
 * RTF one takes only boxes that are already valid.
 */
#include "engine/tables/TableWidthsCalculator.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/formatting/Borders.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraphBoxCollection.h"
#include "engine/tables/CellContentMeasurement.h"
#include "engine/tables/TableBorderCalculator.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableGrid.h"
#include "engine/tables/TableGridInputs.h"
#include "engine/tables/TableProperties.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace In = TableGridInputs;

namespace {

// Measured widths never pass what a 16-bit layout width holds.
constexpr int32_t MaxMeasuredWidth = 32767;

// The sum is formed in 64 bits, so two large 32-bit values end at the 32-bit limit instead of
// wrapping to a negative width.
int32_t AddClamped(int64_t A, int64_t B) {
  return ClampToInt32(A + B);
}

const TdxBorderInfo* WidthsBorderInfoOf(const TdxBorderBase* ABorder) {
  return ABorder ? ABorder->Info() : nullptr;
}

} // namespace

// Each bound is compared separately, so the result can mix both values: {10, 80} and {30, 50} give
// {30, 80}.
TdxWidthsContentInfo MaxWidths(const TdxWidthsContentInfo& AValue1,
                               const TdxWidthsContentInfo& AValue2) {
  return {std::max(AValue1.MinWidth, AValue2.MinWidth),
          std::max(AValue1.MaxWidth, AValue2.MaxWidth)};
}

// ---- TdxColumnWidthInfoDictionary ----

void TdxColumnWidthInfoDictionary::Register(int32_t AFirstColumnIndex, int32_t AColumnSpan,
                                            const TdxWidthsInfo& ACellWidths) {
  TdxWidthsContentInfo widths{ACellWidths.MinWidth, ACellWidths.MaxWidth};
  // Cells of different rows that cover the same columns share one entry, so a later row can widen
  // it but not narrow it.
  auto [it, added] = FInnerDictionary.try_emplace({AFirstColumnIndex, AColumnSpan}, widths);
  if (!added)
    it->second = MaxWidths(it->second, widths);
  if (AColumnSpan > 1)
    FContainsCellWithSpan = true;
}

// Sorts by the column where the cell ends, then by the shorter span: (0,1), (1,1), (0,2).
// CalculateTotalContentWidth depends on this order. The end is summed in 64 bits so that extreme
// values cannot overflow and break the ordering.
int32_t TdxColumnWidthInfoDictionary::CellPositionComparer(const TdxCellPosition& APosition1,
                                                           const TdxCellPosition& APosition2) {
  int64_t last1 = static_cast<int64_t>(APosition1.FirstColumnIndex) + APosition1.ColumnSpan;
  int64_t last2 = static_cast<int64_t>(APosition2.FirstColumnIndex) + APosition2.ColumnSpan;
  if (last1 != last2)
    return last1 < last2 ? -1 : 1;
  if (APosition1.ColumnSpan != APosition2.ColumnSpan)
    return APosition1.ColumnSpan < APosition2.ColumnSpan ? -1 : 1;
  // Equal in the sort, but still distinct keys.
  return APosition1.FirstColumnIndex < APosition2.FirstColumnIndex   ? -1
         : APosition1.FirstColumnIndex > APosition2.FirstColumnIndex ? 1
                                                                     : 0;
}

// Finds the longest path over the column boundaries: a cell demands that its end boundary lies at
// least its width after its start boundary. With minimum widths (0,1)=10, (1,1)=20 and (0,2)=50,
// boundary 1 becomes 10, boundary 2 first 10+20=30 and then 0+50=50, so the total minimum is 50.
// Minimum and maximum are carried side by side.
TdxWidthsContentInfo TdxColumnWidthInfoDictionary::CalculateTotalContentWidth() const {
  if (FInnerDictionary.empty())
    return {};
  // The boundaries of a grid a file cannot make us allocate without bound.
  for (const auto& [position, widths] : FInnerDictionary)
    if (position.FirstColumnIndex < 0 || position.ColumnSpan < 1 ||
        static_cast<int64_t>(position.FirstColumnIndex) + position.ColumnSpan >
            MaxTableGridColumnCount)
      return {};
  // The last key has the greatest end column thanks to the sort order, so its last column sizes
  // the array for every entry.
  const int32_t last = FInnerDictionary.rbegin()->first.LastColumnIndex();
  std::vector<TdxWidthsContentInfo> boundaries(static_cast<size_t>(last) + 2);
  const int32_t lastBoundary = last + 1;
  for (const auto& [position, widths] : FInnerDictionary) {
    // This boundary is final by now: cells ending here sort before any cell that starts here,
    // since that one ends further right.
    const TdxWidthsContentInfo& start = boundaries[static_cast<size_t>(position.FirstColumnIndex)];
    TdxWidthsContentInfo candidate{AddClamped(start.MinWidth, widths.MinWidth),
                                   AddClamped(start.MaxWidth, widths.MaxWidth)};
    int32_t end = position.FirstColumnIndex + position.ColumnSpan;
    // With spans some boundary may have no cell ending at it, so a width is carried on to all
    // later boundaries. Without them each cell ends one column after its start and only that
    // boundary is touched.
    int32_t walkEnd = FContainsCellWithSpan ? lastBoundary : end;
    for (int32_t k = end; k <= walkEnd; ++k) {
      TdxWidthsContentInfo& boundary = boundaries[static_cast<size_t>(k)];
      // The carried widths never decrease to the right, so once a boundary covers the candidate in
      // both bounds, the ones after it do too.
      if (boundary.MinWidth >= candidate.MinWidth && boundary.MaxWidth >= candidate.MaxWidth)
        break;
      boundary = MaxWidths(boundary, candidate);
    }
  }
  return boundaries.back();
}

// ---- TdxTableWidthsCalculatorBase ----

TdxTableWidthsCalculatorBase::TdxTableWidthsCalculatorBase(
    TdxDocumentModelUnitToLayoutUnitConverter* AConverter, int32_t APercentBaseWidth)
    : FConverter(AConverter), FPercentBaseWidth(APercentBaseWidth) {}

TdxTableWidthsCalculatorBase::~TdxTableWidthsCalculatorBase() = default;

// Without a converter the values pass unchanged, so model and layout units are then the same.
int32_t TdxTableWidthsCalculatorBase::ToLayoutUnits(int32_t AModelUnits) const {
  return FConverter ? FConverter->ToLayoutUnits(AModelUnits) : AModelUnits;
}

// Percent values count in fiftieths, so 5000 is the whole base: 2500 of a base of 800 gives 400.
// The base must already be in layout units. Any other width type yields 0, meaning no preference.
int32_t TdxTableWidthsCalculatorBase::PreferredWidthInLayoutUnits(const TdxTableCell* ACell,
                                                                  int32_t APercentBaseWidth) const {
  TdxWidthValue width = In::PreferredWidth(ACell);
  switch (width.Type) {
  case TdxWidthUnitType::ModelUnits:
    return ToLayoutUnits(width.Value);
  case TdxWidthUnitType::FiftiethsOfPercent:
    return MulDivClamped(APercentBaseWidth, width.Value, 5000);
  default:
    return 0;
  }
}

// Margins, borders and spacing come in model units and are converted as one sum; the content is
// already in layout units and is added afterwards.
int32_t TdxTableWidthsCalculatorBase::CalculateCellMaxWidth(const TdxWidthsContentInfo& AContent,
                                                            int32_t AMargins, int32_t ABorders,
                                                            int32_t ASpacing) const {
  return AddClamped(ToLayoutUnits(AddClamped(AddClamped(AMargins, ABorders), ASpacing)),
                    AContent.MaxWidth);
}

int32_t TdxTableWidthsCalculatorBase::CalculateCellMinWidth(const TdxWidthsContentInfo& AContent,
                                                            int32_t AMargins, int32_t ABorders,
                                                            int32_t ASpacing) const {
  return AddClamped(ToLayoutUnits(AddClamped(AddClamped(AMargins, ABorders), ASpacing)),
                    AContent.MinWidth);
}

// Returns the minimum, the maximum and the margins in layout units, and stores the widths with the
// cell as a side effect. Fixed layout skips measuring the content unless ASimpleView asks for it.
TdxWidthsInfo TdxTableWidthsCalculatorBase::CalculateCellWidths(TdxTableCell* ACell,
                                                                int32_t APercentBaseWidth,
                                                                bool ASimpleView) {
  TdxTable* table = ACell->Table();
  if (In::VerticalMerging(ACell) == TdxMergingState::Continue)
    if (TdxTableCell* first = table->GetFirstCellInVerticalMergingGroup(ACell))
      ACell = first;
  // Read only after a continuation cell was replaced by the first cell of its merged group: row,
  // neighbours, borders and the stored result all belong to that first cell.
  TdxTableRow* row = ACell->Row();
  const int32_t preferred = PreferredWidthInLayoutUnits(ACell, APercentBaseWidth);
  const int32_t margins = AddClamped(In::LeftMargin(ACell), In::RightMargin(ACell));

  const int32_t index = row->Cells().IndexOf(ACell);
  const TdxTableCell* previous = index > 0 ? row->Cells()[index - 1] : nullptr;
  const TdxTableCell* next = index + 1 < row->Cells().Count() ? row->Cells()[index + 1] : nullptr;
  // Two neighbours share one edge, so the calculator chooses between the neighbour's border and
  // this cell's own; at the row's ends there is no neighbour and null is passed for it.
  const TdxBorderInfo* left = TdxTableBorderCalculator::GetVerticalBorderSource(
      table, previous ? WidthsBorderInfoOf(In::RightBorder(previous)) : nullptr,
      WidthsBorderInfoOf(In::LeftBorder(ACell)));
  const TdxBorderInfo* right = TdxTableBorderCalculator::GetVerticalBorderSource(
      table, WidthsBorderInfoOf(In::RightBorder(ACell)),
      next ? WidthsBorderInfoOf(In::LeftBorder(next)) : nullptr);
  const int32_t borders = AddClamped(left ? TdxTableBorderCalculator::GetActualWidth(left) : 0,
                                     right ? TdxTableBorderCalculator::GetActualWidth(right) : 0);

  int32_t spacing = In::CellSpacing(row);
  if (spacing > 0) {
    // A cell at the table's outer edge takes three spacings, an inner one two: with a spacing of
    // 10 that is 30 against 20. The first cell of a row with skipped grid columns before it does
    // not count as outer on that side.
    const bool outer =
        (In::GridBefore(row) == 0 && !previous) || (In::GridAfter(row) == 0 && !next);
    spacing = ClampToInt32(static_cast<int64_t>(spacing) * (outer ? 3 : 2));
  }
  const int32_t layoutMargins = ToLayoutUnits(margins);

  if (In::TableLayout(table) == TdxRichEditTableLayoutType::Autofit || ASimpleView) {
    TdxWidthsContentInfo content =
        CalculateCellContentWidths(ACell, APercentBaseWidth, ASimpleView);
    // Text that may not wrap cannot get narrower than its widest extent, so both bounds become
    // equal.
    if (In::NoWrap(ACell)) {
      int32_t widest = std::max(content.MinWidth, content.MaxWidth);
      content = {widest, widest};
    }
    int32_t minWidth =
        std::min(MaxMeasuredWidth, CalculateCellMinWidth(content, margins, borders, spacing));
    int32_t maxWidth =
        std::min(MaxMeasuredWidth, CalculateCellMaxWidth(content, margins, borders, spacing));
    // Kept before the preferred width is applied, so the stored content widths still tell what the
    // content itself asks for.
    const TdxWidthsContentInfo measured{minWidth, maxWidth};
    TdxWidthUnitType type = In::PreferredWidth(ACell).Type;
    // A preferred width replaces the maximum but cannot go below the minimum: measured 60 to 300,
    // a preference of 100 gives 60 to 100 and one of 40 gives 60 to 60. It is applied after the
    // cap, so it may exceed MaxMeasuredWidth.
    if (type == TdxWidthUnitType::ModelUnits || type == TdxWidthUnitType::FiftiethsOfPercent)
      maxWidth = std::max(minWidth, preferred);
    StoreCellWidths(ACell, measured, {minWidth, maxWidth});
    return {minWidth, maxWidth, layoutMargins};
  }
  // In fixed layout the cell is as wide as preferred, yet never narrower than its margins, borders
  // and spacing.
  int32_t width =
      std::max(ToLayoutUnits(AddClamped(AddClamped(borders, spacing), margins)), preferred);
  // Content widths stored by an earlier measurement are written back unchanged; just the container
  // widths are reset.
  StoreCellWidths(ACell, GetCellContentWidths(ACell), {});
  return {width, width, layoutMargins};
}

TdxWidthsContentInfo TdxTableWidthsCalculatorBase::CalculateCellContentWidths(
    TdxTableCell* ACell, int32_t APercentBaseWidth, bool ASimpleView) {
  // The measurement never reads the percent base: the widths of a cell do
  // not depend on the table that asks.
  if (!FContentWidths)
    return MeasureCellContentWidths(ACell, APercentBaseWidth, ASimpleView);
  // Simple view and normal view have separate maps, as the view changes whether fixed-layout cells
  // inside get measured.
  auto& widths = FContentWidths->Widths[ASimpleView ? 1 : 0];
  auto found = widths.find(ACell);
  if (found != widths.end())
    return found->second;
  // The cells nested in ACell are measured first, the innermost ones ahead:
  // each measurement then finds the tables one level down measured, and a
  // deep nesting never descends the stack level by level.
  std::vector<TdxTableCell*> nested;
  std::unordered_set<const TdxTableCell*> queued;
  TdxPieceTable* pieceTable = ACell->PieceTable();
  TdxTableCellsManager* cells = pieceTable->TableCellsManager();
  const int32_t last = std::min(ACell->EndParagraphIndex(), pieceTable->Paragraphs()->Count() - 1);
  for (int32_t i = std::max(ACell->StartParagraphIndex(), 0); i <= last; ++i)
    for (TdxTableCell* cell = cells->GetCellByParagraphIndex(i); cell && cell != ACell;
         cell = cell->Table()->ParentCell()) {
      // A queued cell's enclosing cells are queued already.
      if (!queued.insert(cell).second)
        break;
      if (!widths.count(cell))
        nested.push_back(cell);
    }
  // If ACell holds a cell a, and a holds b, the order is b, a, ACell: measuring a finds b in the
  // cache, and ACell then finds a. ACell must stay last, as its widths are the ones returned.
  std::stable_sort(nested.begin(), nested.end(), [](TdxTableCell* A, TdxTableCell* B) {
    return A->Table()->NestedLevel() > B->Table()->NestedLevel();
  });
  nested.push_back(ACell);
  TdxWidthsContentInfo result;
  for (TdxTableCell* cell : nested)
    if (!widths.count(cell)) {
      result = MeasureCellContentWidths(cell, APercentBaseWidth, ASimpleView);
      // Measuring can add entries to this same map, so no iterator is held across it and the entry
      // is looked up anew for the store.
      widths[cell] = result;
    }
  return result;
}

// Paragraphs and nested tables stand below one another, so the cell needs the widest of them, not
// their sum.
TdxWidthsContentInfo TdxTableWidthsCalculatorBase::MeasureCellContentWidths(
    TdxTableCell* ACell, int32_t APercentBaseWidth, bool ASimpleView) {
  (void)APercentBaseWidth;
  TdxWidthsContentInfo result;
  TdxPieceTable* pieceTable = ACell->PieceTable();
  TdxTableCellsManager* cells = pieceTable->TableCellsManager();
  const int32_t cellLevel = ACell->Table()->NestedLevel();
  const int32_t last = std::min(ACell->EndParagraphIndex(), pieceTable->Paragraphs()->Count() - 1);
  int32_t i = std::max(ACell->StartParagraphIndex(), 0);
  while (i <= last) {
    // The cell one level down, if any: asking for the innermost cell would
    // go down a deep nesting and climb back up, level by level, per cell.
    TdxTableCell* paragraphCell = cells->GetCellByNestingLevel(i, cellLevel + 1);
    if (paragraphCell == ACell || !paragraphCell) {
      auto* paragraph = static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItem(i));
      result = MaxWidths(result, CalculateParagraphWidths(paragraph));
      ++i;
      continue;
    }
    TdxTable* nested = paragraphCell->Table();
    // Climbs to the table lying directly in ACell, so that it is measured as a whole and deeper
    // tables are reached through its cells.
    while (nested->NestedLevel() > cellLevel + 1 && nested->ParentCell())
      nested = nested->ParentCell()->Table();
    // The percent base is 0 for nested tables: percentage widths inside them resolve to 0 and fall
    // back to the minimum, which keeps the result independent of the outer table.
    result = MaxWidths(result, CalculateTableWidths(nested, 0, ASimpleView));
    const TdxTableRow* lastRow = nested->LastRow();
    const int32_t nestedEnd =
        lastRow && lastRow->LastCell() ? lastRow->LastCell()->EndParagraphIndex() : i;
    // Continues after the nested table: one over paragraphs 4 to 9 leads to 10. Taking the larger
    // index guarantees progress even if the table has no last cell or ends before i.
    i = std::max(nestedEnd, i) + 1;
  }
  return result;
}

TdxWidthsContentInfo TdxTableWidthsCalculatorBase::CalculateTableWidths(TdxTable* ATable,
                                                                        int32_t APercentBaseWidth,
                                                                        bool ASimpleView) {
  TdxColumnWidthInfoDictionary dictionary;
  bool hasCells = false;
  for (int32_t r = 0; r < ATable->Rows().Count(); ++r) {
    TdxTableRow* row = ATable->Rows()[r];
    int64_t column = In::GridBefore(row);
    for (int32_t c = 0; c < row->Cells().Count(); ++c) {
      TdxTableCell* cell = row->Cells()[c];
      const int32_t span = In::ColumnSpan(cell);
      // Tested before the cast below; the running column is 64 bits wide so that large spans
      // cannot wrap it back into range.
      if (column > MaxTableGridColumnCount)
        return {}; // wider than any grid: measured as nothing
      dictionary.Register(static_cast<int32_t>(column), span,
                          CalculateCellWidths(cell, APercentBaseWidth, ASimpleView));
      hasCells = true;
      column += span;
    }
  }
  if (!hasCells)
    return {};
  TdxWidthsContentInfo total = dictionary.CalculateTotalContentWidth();
  TdxWidthValue preferred = In::TablePreferredWidth(ATable);
  int32_t p;
  switch (preferred.Type) {
  case TdxWidthUnitType::ModelUnits:
    p = ToLayoutUnits(preferred.Value);
    break;
  case TdxWidthUnitType::FiftiethsOfPercent:
    p = MulDivClamped(APercentBaseWidth, preferred.Value, 5000);
    break;
  default:
    return total;
  }
  // A preferred table width fixes both bounds but cannot cut into the content: a total of 200 to
  // 500 with 300 preferred gives 300 for both, with 100 preferred 200 for both.
  int32_t width = std::max(total.MinWidth, p);
  return {width, width};
}

// The minimum is the widest unbroken word, the maximum the widest line without wrapping. Boxes of
// 30 and 20, a space of 5, a box of 40 and a line break give words of 50 and 40 and a line of 95,
// hence 50 to 95.
TdxWidthsContentInfo
TdxTableWidthsCalculatorBase::CalculateParagraphWidths(TdxParagraph* AParagraph) {
  TdxSimpleParagraphBoxCollection* collection = AParagraph->BoxCollection();
  auto* boxes = collection ? Supports<IdxParagraphBoxCollection>(collection) : nullptr;
  if (!boxes)
    return {};
  int64_t word = 0, line = 0;
  int32_t widestWord = 0, widestLine = 0, widestFloatingObject = 0;
  std::unique_ptr<IdxFloatingObjectSizeController> sizeController;
  for (int32_t i = 0; i < collection->Count(); ++i) {
    IdxBox* box = boxes->GetItem(i);
    const bool lineBreak = box->IsLineBreak();
    if (lineBreak) {
      widestLine = std::max(widestLine, ClampToInt32(line));
      line = 0;
    } else {
      if (auto* anchor = Supports<IdxFloatingObjectAnchorBox>(box)) {
        if (anchor->GetFloatingObjectRun(AParagraph->PieceTable())) {
          // The bounds are read after this call because an override may resize the box. The
          // controller lives outside the loop, so one instance can serve all anchors of the
          // paragraph.
          UpdateFloatingObjectBox(anchor, sizeController);
          widestFloatingObject = std::max(widestFloatingObject, anchor->ShapeBounds().Width());
        }
      }
      line += box->Bounds().Width();
    }
    // Adjacent boxes without white space between them add up to one word; the space ends the word
    // and counts towards the line alone.
    if (lineBreak || !box->IsNotWhiteSpaceBox()) {
      widestWord = std::max(widestWord, ClampToInt32(word));
      word = 0;
    } else {
      word += box->Bounds().Width();
    }
  }
  // A floating object cannot be wrapped, so its width is a lower limit for both bounds.
  return {std::max(widestFloatingObject, widestWord), std::max(widestFloatingObject, widestLine)};
}

// Without a measurer to ask, the base class takes the anchor's shape bounds as they stand.
void TdxTableWidthsCalculatorBase::UpdateFloatingObjectBox(
    IdxFloatingObjectAnchorBox*, std::unique_ptr<IdxFloatingObjectSizeController>&) {}

void TdxTableWidthsCalculatorBase::StoreCellWidths(TdxTableCell* ACell,
                                                   const TdxWidthsContentInfo& AContent,
                                                   const TdxWidthsContentInfo& AContainer) {
  FCellWidths[ACell] = {AContent, AContainer};
}

// A cell that was never stored yields default widths, so callers need not check first.
TdxWidthsContentInfo TdxTableWidthsCalculatorBase::GetCellContentWidths(TdxTableCell* ACell) const {
  auto it = FCellWidths.find(ACell);
  return it == FCellWidths.end() ? TdxWidthsContentInfo() : it->second.first;
}

TdxWidthsContentInfo
TdxTableWidthsCalculatorBase::GetCellContainerWidths(TdxTableCell* ACell) const {
  auto it = FCellWidths.find(ACell);
  return it == FCellWidths.end() ? TdxWidthsContentInfo() : it->second.second;
}

// ---- TdxTableWidthsCalculator ----

TdxTableWidthsCalculator::TdxTableWidthsCalculator(TdxPieceTable* APieceTable,
                                                   IdxBoxMeasurer* AMeasurer,
                                                   int32_t APercentBaseWidth)
    : TdxTableWidthsCalculatorBase(APieceTable->DocumentModel()->ToDocumentLayoutUnitConverter(),
                                   APercentBaseWidth),
      FPieceTable(APieceTable), FMeasurer(AMeasurer) {}

// Brings the boxes up to date before the base class adds them up. Valid boxes are reused, which
// spares formatting the text again.
TdxWidthsContentInfo TdxTableWidthsCalculator::CalculateParagraphWidths(TdxParagraph* AParagraph) {
  TdxSimpleParagraphBoxCollection* collection = AParagraph->BoxCollection();
  if (collection && !collection->IsValid()) {
    // Stale boxes go even when there is no measurer; the paragraph then counts as having no boxes.
    collection->Clear();
    if (FMeasurer) {
      std::unique_ptr<IdxParagraphCharacterIterator> iterator =
          FMeasurer->CreateParagraphCharacterIterator(AParagraph, FPieceTable,
                                                      FPieceTable->VisibleTextFilter());
      // An iterator that already starts beyond the paragraph's last run would format text of
      // another paragraph.
      if (iterator && iterator->RunIndex() <= AParagraph->LastRunIndex()) {
        std::unique_ptr<IdxParagraphCharacterFormatter> formatter =
            FMeasurer->CreateParagraphCharacterFormatter(FPieceTable);
        formatter->Format(std::move(iterator));
      }
    }
  }
  // Set on each call, also when valid boxes are reused, and before the base class resolves
  // floating object runs from them.
  if (collection)
    collection->SetParagraphStartRunIndex(AParagraph->FirstRunIndex());
  return TdxTableWidthsCalculatorBase::CalculateParagraphWidths(AParagraph);
}

void TdxTableWidthsCalculator::UpdateFloatingObjectBox(
    IdxFloatingObjectAnchorBox* ABox,
    std::unique_ptr<IdxFloatingObjectSizeController>& AController) {
  if (!FMeasurer)
    return;
  // Created at the first anchor and left in the caller's pointer, so later anchors of the
  // paragraph reuse it.
  if (!AController)
    AController = FMeasurer->CreateFloatingObjectSizeController(FPieceTable);
  if (AController)
    AController->UpdateFloatingObjectBox(ABox);
}

// The grid is handed over to the new layout info; callers must not go on using ATableGrid
// afterwards.
std::unique_ptr<TdxTableLayoutInfo> TdxTableWidthsCalculator::CreateTableLayoutInfo(
    std::unique_ptr<TdxTableGrid>& ATableGrid, int32_t AMaxTableWidth,
    bool AAllowTablesToExtendIntoMargins, bool ASimpleView, int32_t APercentBaseWidth) const {
  return std::make_unique<TdxTableLayoutInfo>(std::move(ATableGrid), AMaxTableWidth,
                                              AAllowTablesToExtendIntoMargins, ASimpleView,
                                              APercentBaseWidth);
}

void TdxTableWidthsCalculator::StoreCellWidths(TdxTableCell* ACell,
                                               const TdxWidthsContentInfo& AContent,
                                               const TdxWidthsContentInfo& AContainer) {
  // Stored in the cell itself rather than in the calculator's map, so a later calculator of this
  // class can still read the widths.
  ACell->LayoutProperties().ContentWidthsInfo = AContent;
  ACell->LayoutProperties().ContainerWidthsInfo = AContainer;
}

TdxWidthsContentInfo TdxTableWidthsCalculator::GetCellContentWidths(TdxTableCell* ACell) const {
  return ACell->LayoutProperties().ContentWidthsInfo;
}

TdxWidthsContentInfo TdxTableWidthsCalculator::GetCellContainerWidths(TdxTableCell* ACell) const {
  return ACell->LayoutProperties().ContainerWidthsInfo;
}

// ---- TdxRtfTableWidthsCalculator ----

namespace {

// A free function, as the base class's ToLayoutUnits cannot be called before the base is
// constructed; hence its own test for a null converter.
int32_t RtfPercentBase(TdxDocumentModelUnitToLayoutUnitConverter* AConverter) {
  return AConverter ? AConverter->ToLayoutUnits(7200) : 7200;
}

} // namespace

TdxRtfTableWidthsCalculator::TdxRtfTableWidthsCalculator(
    TdxDocumentModelUnitToLayoutUnitConverter* AConverter)
    : TdxTableWidthsCalculatorBase(AConverter, RtfPercentBase(AConverter)) {}

TdxRtfTableWidthsCalculator::TdxRtfTableWidthsCalculator(
    TdxDocumentModelUnitToLayoutUnitConverter* AConverter, int32_t APercentBaseWidth)
    : TdxTableWidthsCalculatorBase(AConverter, APercentBaseWidth) {}

// Gives a cell without measurable content a width above nothing: its preferred width in model
// units, otherwise 120 model units for each column it spans, so 360 for a span of 3. A percentage
// preference is ignored here. The substitute passes through the same cache as a measured width.
TdxWidthsContentInfo
TdxRtfTableWidthsCalculator::MeasureCellContentWidths(TdxTableCell* ACell,
                                                      int32_t APercentBaseWidth, bool ASimpleView) {
  TdxWidthsContentInfo content =
      TdxTableWidthsCalculatorBase::MeasureCellContentWidths(ACell, APercentBaseWidth, ASimpleView);
  if (content.MinWidth != 0 || content.MaxWidth != 0)
    return content;
  TdxWidthValue preferred = In::PreferredWidth(ACell);
  int32_t b = preferred.Type == TdxWidthUnitType::ModelUnits ? ToLayoutUnits(preferred.Value) : 0;
  if (b == 0)
    b = ClampToInt32(static_cast<int64_t>(ToLayoutUnits(120)) * In::ColumnSpan(ACell));
  return {b, b};
}

// Nothing is formatted here: missing or stale boxes count as no content, which can bring in the
// substitute width of MeasureCellContentWidths.
TdxWidthsContentInfo
TdxRtfTableWidthsCalculator::CalculateParagraphWidths(TdxParagraph* AParagraph) {
  TdxSimpleParagraphBoxCollection* collection = AParagraph->BoxCollection();
  if (!collection || !collection->IsValid())
    return {};
  return TdxTableWidthsCalculatorBase::CalculateParagraphWidths(AParagraph);
}

// Produces no layout info and leaves the caller's grid untouched, so callers have to expect null.
std::unique_ptr<TdxTableLayoutInfo>
TdxRtfTableWidthsCalculator::CreateTableLayoutInfo(std::unique_ptr<TdxTableGrid>&, int32_t, bool,
                                                   bool, int32_t) const {
  return nullptr;
}

} // namespace zendrel
