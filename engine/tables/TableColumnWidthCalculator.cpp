/*
 * Yields a table's grid columns, and the widths of its cells, in two ways. The first calculator
 * finds the text column width of the table's section, has the grid calculated from it with a
 * measurer, and can sum the resulting columns into one width per cell and per row's leading gap.
 * The second works without measuring: it takes such widths as dictionaries, adds them up into cell
 * edges and turns the gaps between edges into columns. Each row and cell the table holds at that
 * moment needs an entry in those dictionaries.
 */
#include "engine/tables/TableColumnWidthCalculator.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/sections/Section.h"
#include "engine/tables/CellContentMeasurement.h"
#include "engine/tables/PageBoundsCalculator.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableGridCalculator.h"
#include "engine/tables/TableGridInputs.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

// ---- TdxTableColumnWidthCalculator ----

TdxTableColumnWidthCalculator::TdxTableColumnWidthCalculator(
    TdxTable* ATable, IdxInnerRichEditDocumentServerOwner* AServer)
    : FTable(ATable), FServer(AServer) {}

TdxTableColumnWidthCalculator::~TdxTableColumnWidthCalculator() = default;

TdxDocumentModel* TdxTableColumnWidthCalculator::DocumentModel() const {
  return FTable->PieceTable()->DocumentModel();
}

int32_t TdxTableColumnWidthCalculator::CalculateSectionColumnWidth(const TdxSection* ASection) {
  TdxDocumentModelTwipsToLayoutDocumentsConverter converter;
  TRect page = TdxPageBoundsCalculator(&converter).CalculatePageClientBounds(ASection);
  TdxRectList columns = TdxColumnsBoundsCalculator(&converter).Calculate(ASection, page);
  // A section that yields no column rectangles counts as one column as wide as the page's client
  // area.
  return columns.empty() ? page.Width() : columns.front().Width();
}

int32_t TdxTableColumnWidthCalculator::CalculateColumnWidth() const {
  TdxDocumentModel* model = DocumentModel();
  TdxSectionCollection* sections = model->Sections();
  if (sections->Count() == 0)
    RaiseInternalError();
  // Only paragraphs of the main piece table are looked up among the sections; a table in another
  // piece table is measured against section 0.
  int32_t index = FTable->PieceTable() == model->MainPieceTable()
                      ? model->LookupSectionIndexByParagraphIndex(FTable->StartParagraphIndex())
                      : 0;
  // The check for an empty collection has to come first, because std::clamp needs an upper bound
  // not below the lower one. A lookup result of -1 becomes section 0.
  index = std::clamp(index, 0, sections->Count() - 1);
  return CalculateSectionColumnWidth(sections->GetItem(index));
}

TdxTableGridColumnList* TdxTableColumnWidthCalculator::GetTableGridColumns() {
  // A width in layout documents, not a percentage: it is the base that percent widths are resolved
  // against.
  const int32_t percent = CalculateColumnWidth();
  std::unique_ptr<IdxMeasurementAndDrawingStrategy> strategy =
      FServer->CreateMeasurementAndDrawingStrategy(DocumentModel());
  strategy->Initialize();
  return &GetTableGrid(FTable, percent, strategy->Measurer())->Columns();
}

TdxTableGrid* TdxTableColumnWidthCalculator::GetTableGrid(TdxTable* ATable,
                                                          int32_t APercentWidthBase,
                                                          IdxBoxMeasurer* AMeasurer) {
  // The measurer goes back to its piece table also when measuring fails.
  struct TRestore {
    IdxBoxMeasurer* Measurer;
    TdxPieceTable* PieceTable;
    ~TRestore() { Measurer->SetPieceTable(PieceTable); }
  } restore{AMeasurer, AMeasurer->PieceTable()};
  // The measurer's previous piece table is already stored in the guard above; switching first
  // would make the guard put back this table's own.
  AMeasurer->SetPieceTable(ATable->PieceTable());
  TdxTableWidthsCalculator widths(ATable->PieceTable(), AMeasurer, APercentWidthBase);
  TdxTableGridCalculator calculator(&widths, APercentWidthBase, false, false);
  return calculator.CalculateTableGrid(ATable, APercentWidthBase);
}

// Both ends are inclusive and are cut to the columns that exist, so the range 0 to -1 gives 0.
// With columns of 100, 50 and 60, the range 1 to 5 gives 110.
int32_t TdxTableColumnWidthCalculator::GetColumnsWidth(const TdxTableGridColumnList& AGridColumns,
                                                       int32_t AFirstIndex, int32_t ALastIndex) {
  int64_t width = 0;
  const int32_t last = std::min(ALastIndex, AGridColumns.Count() - 1);
  for (int32_t i = std::max(AFirstIndex, 0); i <= last; ++i)
    width += AGridColumns[i]->Width();
  return ClampToInt32(width);
}

// Walks each row with a running column index that starts after the row's leading gap. With columns
// 100, 50, 60 and 70, a gap of 1 and cells spanning 2 and 1, the gap gets 100 and the cells 110
// and 70.
TdxTableWidthsContainer TdxTableColumnWidthCalculator::CalculateWidths() {
  TdxTableWidthsContainer result{std::make_unique<TdxCellWidths>(),
                                 std::make_unique<TdxGridBeforeWidths>()};
  const TdxTableGridColumnList& columns = *GetTableGridColumns();
  for (int32_t r = 0; r < FTable->Rows().Count(); ++r) {
    TdxTableRow* row = FTable->Rows()[r];
    const int32_t gridBefore =
        std::clamp(TableGridInputs::GridBefore(row), 0, MaxTableGridColumnCount);
    (*result.GridBeforeWidths)[row] = GetColumnsWidth(columns, 0, gridBefore - 1);
    int32_t column = gridBefore;
    for (int32_t c = 0; c < row->Cells().Count(); ++c) {
      TdxTableCell* cell = row->Cells()[c];
      const int32_t span =
          std::clamp(TableGridInputs::ColumnSpan(cell), 1, MaxTableGridColumnCount);
      (*result.CellWidths)[cell] = GetColumnsWidth(columns, column, column + span - 1);
      // The index and the span are each limited to MaxTableGridColumnCount, which keeps the
      // running index bounded however many cells a row has. Cells past the last column get width
      // 0.
      column = std::min(column + span, MaxTableGridColumnCount);
    }
  }
  return result;
}

// ---- TdxTableColumnKnownWidthCalculator ----

TdxTableColumnKnownWidthCalculator::TdxTableColumnKnownWidthCalculator(
    TdxTable* ATable, const TdxTableWidthsContainer& AContainer)
    : FTable(ATable), FCellWidths(AContainer.CellWidths.get()),
      FGridBeforeWidths(AContainer.GridBeforeWidths.get()) {}

namespace {

template <class TMap, class TKey>
int32_t ColumnWidthLookup(const TMap* AMap, TKey AKey) {
  // A null map gets a placeholder iterator that is never compared: the next test checks the map
  // first and raises.
  auto it = AMap ? AMap->find(AKey) : typename TMap::const_iterator();
  if (!AMap || it == AMap->end())
    RaiseInternalError(); // the widths were reported for another table
  return it->second;
}

} // namespace

// Rows 0 | 100, 200 and 0 | 150, 150 (gap, then cells) have edges 0, 100, 300 and 0, 150, 300,
// which merge into 0, 100, 150, 300.
std::vector<int32_t> TdxTableColumnKnownWidthCalculator::CalculateWidths() const {
  std::vector<int32_t> result;
  auto add = [&](int64_t AValue) { result.push_back(ClampToInt32(AValue)); };
  for (int32_t r = 0; r < FTable->Rows().Count(); ++r) {
    TdxTableRow* row = FTable->Rows()[r];
    // Summed in 64 bits and clamped only when stored, so an oversized row saturates instead of
    // wrapping round.
    int64_t x = ColumnWidthLookup(FGridBeforeWidths, static_cast<const TdxTableRow*>(row));
    add(x);
    for (int32_t c = 0; c < row->Cells().Count(); ++c) {
      x += ColumnWidthLookup(FCellWidths, static_cast<const TdxTableCell*>(row->Cells()[c]));
      add(x);
    }
  }
  // Sorted once, duplicates dropped: a search per edge made large tables
  // quadratic.
  std::sort(result.begin(), result.end());
  result.erase(std::unique(result.begin(), result.end()), result.end());
  return result;
}

std::unique_ptr<TdxTableGridColumnList> TdxTableColumnKnownWidthCalculator::CreateColumnCollection(
    const std::vector<int32_t>& AListWidths) {
  auto result = std::make_unique<TdxTableGridColumnList>();
  // Expects ascending edges and makes one column per neighbouring pair: 0, 100, 150, 300 give 100,
  // 50 and 150. An empty list or a single edge gives no columns.
  for (size_t i = 1; i < AListWidths.size(); ++i)
    result->Add(std::make_unique<TdxTableGridColumn>(
        ClampToInt32(int64_t{AListWidths[i]} - AListWidths[i - 1]), false));
  return result;
}

std::unique_ptr<TdxTableGridColumnList>
TdxTableColumnKnownWidthCalculator::CreateTableGridColumns() {
  return CreateColumnCollection(CalculateWidths());
}

TdxTableGridColumnList* TdxTableColumnKnownWidthCalculator::GetTableGridColumns() {
  // The member keeps the new list alive, so a further call destroys the list returned by the
  // previous one.
  FLastColumns = CreateTableGridColumns();
  return FLastColumns.get();
}

} // namespace zendrel
