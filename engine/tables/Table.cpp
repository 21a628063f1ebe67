/*
 * Implements the table tree: a table holds its rows, a row its cells, and the table collection the
 * tables of a piece table. Cells are tied to the text by their first and last paragraph index, and
 * rows and tables derive their own range from their outer cells. When formatting changes, the
 * affected-range handlers turn these paragraphs into a run range, and those of rows and tables
 * also drop cached conditional formatting. The collection keeps each placed table's stored index
 * equal to its list position. Undo finds a cell again by paragraph and nesting level.
 */
#include "engine/tables/Table.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"

namespace zendrel {

namespace {

// Whether both indexes address paragraphs of the piece table.
bool ValidParagraphRange(TdxPieceTable* APieceTable, int32_t AStart, int32_t AEnd) {
  if (!APieceTable)
    return false;
  int32_t count = APieceTable->Paragraphs()->Count();
  return AStart >= 0 && AEnd >= AStart && AEnd < count;
}

// Does no checking of its own: call it only after ValidParagraphRange has accepted the same piece
// table and indexes.
void SetRunRange(TdxPieceTable* APieceTable, int32_t AStart, int32_t AEnd,
                 TdxObtainAffectedRangeEventArgs& AArgs) {
  TdxSimpleParagraphCollection* paragraphs = APieceTable->Paragraphs();
  AArgs.SetStart(paragraphs->GetItem(AStart)->FirstRunIndex());
  AArgs.SetEnd(paragraphs->GetItem(AEnd)->LastRunIndex());
}

} // namespace

// ---- TdxTableRowList ----

bool TdxTableRowList::Contains(const TdxTableRow* ARow) const {
  return std::find(begin(), end(), ARow) != end();
}

// ---- TdxTableCell ----

TdxTableCell::TdxTableCell(TdxTableRow* ARow) : FRow(ARow) {
  // The row is read here even while its own constructor is still building its cells, so the row's
  // table pointer has to be set before FCells.
  FProperties = std::make_unique<TdxTableCellProperties>(ARow->PieceTable(), this);
  FProperties->OnObtainAffectedRange().Add(this,
                                           &TdxTableCell::OnCellPropertiesObtainAffectedRange);
}

TdxTableCell::~TdxTableCell() = default;

// Both indexes are stored less the pending shift. Whether the shift applies depends on the start
// alone, so a new start can change how the end is stored; the real end is therefore read first and
// stored again afterwards. If the pending shift becomes 3, a start of 11 and an end of 12 are
// stored as 8 and 9.
void TdxTableCell::SetStartParagraphIndex(int32_t AValue) {
  const int32_t end = EndParagraphIndex();
  FShifted = FIndexShift && AValue >= FIndexShift->From;
  FStartParagraphIndex = AValue - PendingShift();
  FEndParagraphIndex = end - PendingShift();
}

// Moves the cell to another shift, or to none with null, without changing the indexes its callers
// see. Both are read under the old shift before the pointer is replaced.
void TdxTableCell::SetIndexShift(const TdxTableCellIndexShift* AShift) {
  const int32_t start = StartParagraphIndex();
  const int32_t end = EndParagraphIndex();
  FIndexShift = AShift;
  // With the flag cleared the end can be stored unshifted; SetStartParagraphIndex reads it back
  // that way and then stores both indexes for the new shift.
  FShifted = false;
  FEndParagraphIndex = end;
  SetStartParagraphIndex(start);
}

TdxTable* TdxTableCell::Table() const {
  return FRow ? FRow->Table() : nullptr;
}

TdxPieceTable* TdxTableCell::PieceTable() const {
  return FRow ? FRow->PieceTable() : nullptr;
}

TdxCustomDocumentModel* TdxTableCell::DocumentModel() const {
  return FRow ? FRow->DocumentModel() : nullptr;
}

int32_t TdxTableCell::RowIndex() const {
  return FRow ? FRow->IndexInTable() : -1;
}

bool TdxTableCell::IsFirstCellInRow() const {
  return FRow && FRow->FirstCell() == this;
}

bool TdxTableCell::IsLastCellInRow() const {
  return FRow && FRow->LastCell() == this;
}

bool TdxTableCell::IsFirstRow() const {
  return FRow && FRow->IsFirstRowInTable();
}

bool TdxTableCell::IsLastRow() const {
  return FRow && FRow->IsLastRowInTable();
}

TdxTableCell* TdxTableCell::NextCellInRow() const {
  int32_t index = IndexInRow();
  // A cell without a row has a negative index, so this test also keeps FRow from being used when
  // it is null.
  if (index < 0 || index + 1 >= FRow->Cells().Count())
    return nullptr;
  return FRow->Cells()[index + 1];
}

// Reading order: behind the last cell of a row comes the first cell of the following row, and null
// behind the last row. It looks no further than that one row.
TdxTableCell* TdxTableCell::Next() const {
  if (TdxTableCell* next = NextCellInRow())
    return next;
  TdxTableRow* row = FRow ? FRow->Next() : nullptr;
  return row ? row->FirstCell() : nullptr;
}

TdxTableCell* TdxTableCell::Previous() const {
  int32_t index = IndexInRow();
  if (index > 0)
    return FRow->Cells()[index - 1];
  TdxTableRow* row = FRow ? FRow->Previous() : nullptr;
  return row ? row->LastCell() : nullptr;
}

int32_t TdxTableCell::ColumnSpan() const {
  return FProperties->ColumnSpan();
}

void TdxTableCell::SetColumnSpan(int32_t AValue) {
  FProperties->SetColumnSpan(AValue);
}

TdxMergingState TdxTableCell::VerticalMerging() const {
  return FProperties->VerticalMerging();
}

void TdxTableCell::SetVerticalMerging(TdxMergingState AValue) {
  FProperties->SetVerticalMerging(AValue);
}

bool TdxTableCell::IsContinueVerticalMerging() const {
  return VerticalMerging() == TdxMergingState::Continue;
}

int32_t TdxTableCell::GetIndexCore() const {
  return FRow ? FRow->Cells().IndexOf(this) : -1;
}

TdxCustomTableRow* TdxTableCell::GetRowCore() const {
  return FRow;
}

TdxCustomTable* TdxTableCell::GetTableCore() const {
  return Table();
}

// The item records the paragraph and nesting level instead of a cell pointer; its GetObject looks
// the cell up again from these two. A cell without a table counts as level 0.
std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxTableCell::CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties*) {
  TdxTable* table = Table();
  return std::make_unique<TdxTableCellPropertiesChangedHistoryItem>(
      PieceTable(), StartParagraphIndex(), table ? table->NestedLevel() : 0);
}

// If the cell does not yet cover existing paragraphs, the arguments stay as they came in.
void TdxTableCell::OnCellPropertiesObtainAffectedRange(void*,
                                                       TdxObtainAffectedRangeEventArgs& AArgs) {
  const int32_t start = StartParagraphIndex();
  const int32_t end = EndParagraphIndex();
  if (ValidParagraphRange(PieceTable(), start, end))
    SetRunRange(PieceTable(), start, end, AArgs);
}

// ---- TdxTableCellCollection ----

TdxTableCellCollection::TdxTableCellCollection(TdxTableRow* AOwner, int32_t ACellCount)
    : FOwner(AOwner) {
  // A negative count acts like 0: nothing is reserved and the loop does not run.
  FItems.Reserve(std::max(ACellCount, 0));
  for (int32_t i = 0; i < ACellCount; ++i)
    FItems.Add(std::make_unique<TdxTableCell>(AOwner));
}

void TdxTableCellCollection::AddCellCore(int32_t AIndex, std::unique_ptr<TdxTableCell> ACell) {
  FItems.Insert(AIndex, std::move(ACell));
}

TdxTableCell* TdxTableCellCollection::AddInternal(std::unique_ptr<TdxTableCell> ACell) {
  return FItems.Add(std::move(ACell));
}

void TdxTableCellCollection::DeleteInternal(TdxTableCell* ACell) {
  FItems.Remove(ACell);
}

// Hands the cell over to the caller. The cell's row pointer is not changed here and still names
// the old row.
std::unique_ptr<TdxTableCell> TdxTableCellCollection::ExtractInternal(TdxTableCell* ACell) {
  return FItems.Extract(ACell);
}

// The count is read again on each pass, so cells appended by the action are visited too, while
// removing the current one makes the loop skip its successor.
void TdxTableCellCollection::ForEach(const std::function<void(TdxTableCell*)>& AAction) const {
  for (int32_t i = 0; i < Count(); ++i)
    AAction(FItems[i]);
}

// ---- TdxTableRow ----

TdxTableRow::TdxTableRow(TdxTable* ATable, int32_t ACellCount)
    : FTable(ATable),
      FProperties(std::make_unique<TdxTableRowProperties>(ATable ? ATable->PieceTable() : nullptr)),
      FTablePropertiesException(
          std::make_unique<TdxTableProperties>(ATable ? ATable->PieceTable() : nullptr)),
      FCells(this, ACellCount) {
  SubscribeRowPropertiesEvents();
}

TdxTableRow::~TdxTableRow() = default;

TdxPieceTable* TdxTableRow::PieceTable() const {
  return FTable ? FTable->PieceTable() : nullptr;
}

TdxCustomDocumentModel* TdxTableRow::DocumentModel() const {
  return FTable ? FTable->DocumentModel() : nullptr;
}

TdxTableCell* TdxTableRow::AddCell() {
  return FCells.AddInternal(std::make_unique<TdxTableCell>(this));
}

bool TdxTableRow::IsFirstRowInTable() const {
  return FTable && FTable->FirstRow() == this;
}

bool TdxTableRow::IsLastRowInTable() const {
  return FTable && FTable->LastRow() == this;
}

TdxTableRow* TdxTableRow::Next() const {
  int32_t index = IndexInTable();
  if (index < 0 || index + 1 >= FTable->Rows().Count())
    return nullptr;
  return FTable->Rows()[index + 1];
}

TdxTableRow* TdxTableRow::Previous() const {
  int32_t index = IndexInTable();
  return index > 0 ? FTable->Rows()[index - 1] : nullptr;
}

// Needs at least one cell in the row, as does EndParagraphIndex; callers that may meet an empty
// row test FirstCell or LastCell first.
int32_t TdxTableRow::StartParagraphIndex() const {
  return FCells.First()->StartParagraphIndex();
}

int32_t TdxTableRow::EndParagraphIndex() const {
  return FCells.Last()->EndParagraphIndex();
}

// Needs a piece table and a start index that addresses one of its paragraphs; neither is checked
// here.
int32_t TdxTableRow::FirstRunIndex() const {
  return PieceTable()->Paragraphs()->GetItem(StartParagraphIndex())->FirstRunIndex();
}

int32_t TdxTableRow::LastRunIndex() const {
  return PieceTable()->Paragraphs()->GetItem(EndParagraphIndex())->LastRunIndex();
}

int32_t TdxTableRow::GetIndexCore() const {
  return FTable ? FTable->Rows().IndexOf(this) : -1;
}

void TdxTableRow::SubscribeRowPropertiesEvents() {
  FProperties->OnObtainAffectedRange().Add(this, &TdxTableRow::OnRowPropertiesObtainAffectedRange);
}

void TdxTableRow::UnsubscribeRowPropertiesEvents() {
  FProperties->OnObtainAffectedRange().Remove(this,
                                              &TdxTableRow::OnRowPropertiesObtainAffectedRange);
}

// The row's index only limits which rows have their cached formatting reset; the range reported is
// still that of the whole table.
void TdxTableRow::OnRowPropertiesObtainAffectedRange(void*,
                                                     TdxObtainAffectedRangeEventArgs& AArgs) {
  if (FTable)
    FTable->OnPropertiesObtainAffectedRangeCore(AArgs, IndexInTable());
}

// ---- TdxTableRowCollection ----

TdxTableRowCollection::TdxTableRowCollection(TdxTable* AOwner, int32_t ARowCount,
                                             int32_t ACellCount)
    : FOwner(AOwner) {
  FItems.Reserve(std::max(ARowCount, 0));
  for (int32_t i = 0; i < ARowCount; ++i)
    FItems.Add(std::make_unique<TdxTableRow>(AOwner, ACellCount));
}

int32_t TdxTableRowCollection::IndexOf(const TdxTableRow* ARow) const {
  // Long tables are searched by the rows' first paragraphs, which grow with
  // the row index.
  constexpr int32_t BinarySearchRowCount = 32;
  TdxTableCell* firstCell = ARow ? ARow->FirstCell() : nullptr;
  if (Count() < BinarySearchRowCount || !firstCell)
    return FItems.IndexOf(ARow);
  // From here on rows are matched by paragraph number, not by pointer, so first paragraphs must be
  // current and strictly ascending. With 40 rows starting at 0, 2, 4 and so on, key 20 probes rows
  // 19, 9, 14, 11 and 10 and returns 10.
  int32_t key = firstCell->StartParagraphIndex();
  int32_t lo = 0;
  int32_t hi = Count() - 1;
  while (lo <= hi) {
    int32_t mid = lo + (hi - lo) / 2;
    TdxTableCell* cell = FItems[mid]->FirstCell();
    // A row without cells counts as -1, below every real paragraph, so the search goes on to its
    // right.
    int32_t start = cell ? cell->StartParagraphIndex() : -1;
    if (start < key)
      lo = mid + 1;
    else if (start > key)
      hi = mid - 1;
    else
      return mid;
  }
  return -1;
}

void TdxTableRowCollection::AddRowCore(int32_t AIndex, std::unique_ptr<TdxTableRow> ARow) {
  FItems.Insert(AIndex, std::move(ARow));
}

TdxTableRow* TdxTableRowCollection::AddInternal(std::unique_ptr<TdxTableRow> ARow) {
  return FItems.Add(std::move(ARow));
}

void TdxTableRowCollection::DeleteRowCore(int32_t AIndex) {
  FItems.Delete(AIndex);
}

std::unique_ptr<TdxTableRow> TdxTableRowCollection::ExtractRowCore(int32_t AIndex) {
  return FItems.Extract(AIndex);
}

void TdxTableRowCollection::RemoveInternal(TdxTableRow* ARow) {
  FItems.Remove(ARow);
}

void TdxTableRowCollection::ForEach(const std::function<void(TdxTableRow*)>& AAction) const {
  for (int32_t i = 0; i < Count(); ++i)
    AAction(FItems[i]);
}

// ---- TdxTableConditionalFormattingController ----

void TdxTableConditionalFormattingController::ResetCachedProperties(int32_t AFirstRowIndex,
                                                                    int32_t ALastRowIndex) {
  const TdxTableRowCollection& rows = FTable->Rows();
  int32_t first = std::max(AFirstRowIndex, 0);
  // A removed last row leaves the new last row to reset.
  if (first == rows.Count() && first > 0)
    --first;
  TdxPieceTable* pieceTable = FTable->PieceTable();
  TdxSimpleParagraphCollection* paragraphs = pieceTable ? pieceTable->Paragraphs() : nullptr;
  // The end is cut to the existing rows, so a caller may pass any large number to mean the rest of
  // the table.
  const int32_t lastRow = std::min(ALastRowIndex, rows.Count() - 1);
  for (int32_t i = first; i <= lastRow; ++i) {
    rows[i]->SetConditionalType(TdxConditionalRowType::Unknown);
    rows[i]->Cells().ForEach([&](TdxTableCell* ACell) {
      ACell->SetConditionalType(TdxConditionalColumnType::Unknown);
      if (!paragraphs)
        return;
      // Cell indexes may lie outside the paragraph list while the structure is being changed, so
      // both ends are cut to it. An end of -1 gives an empty loop.
      int32_t last = std::min(ACell->EndParagraphIndex(), paragraphs->Count() - 1);
      for (int32_t p = std::max(ACell->StartParagraphIndex(), 0); p <= last; ++p)
        paragraphs->GetItem(p)->ResetCachedIndices(TdxResetFormattingCacheType::All);
    });
  }
}

// ---- TdxTable ----

TdxTable::TdxTable(TdxPieceTable* APieceTable, TdxTableCell* AParentCell, int32_t ARowCount,
                   int32_t ACellCount)
    : FPieceTable(APieceTable), FParentCell(AParentCell),
      FProperties(std::make_unique<TdxTableProperties>(APieceTable)),
      FRows(this, ARowCount, ACellCount) {
  RecalcNestedLevel();
  FProperties->OnObtainAffectedRange().Add(this, &TdxTable::OnTablePropertiesObtainAffectedRange);
}

TdxTable::~TdxTable() {
  // A row moved to another table still sits here; its new table frees it.
  for (int32_t i = FRows.Count() - 1; i >= 0; --i)
    if (FRows[i]->Table() != this)
      (void)FRows.ExtractRowCore(i).release();
}

TdxCustomDocumentModel* TdxTable::DocumentModel() const {
  return FPieceTable ? FPieceTable->DocumentModel() : nullptr;
}

void TdxTable::SetParentCell(TdxTableCell* AValue) {
  FParentCell = AValue;
  RecalcNestedLevel();
}

// The level is a stored value, 0 for a table without a parent. Only this table is updated; tables
// nested in its cells keep their level until it is recalculated for them.
void TdxTable::RecalcNestedLevel() {
  TdxTable* parent = FParentCell ? FParentCell->Table() : nullptr;
  FNestedLevel = parent ? parent->NestedLevel() + 1 : 0;
}

// A negative index is what TdxTableCollection::Add takes as not placed yet, so that state cannot
// be set from here.
void TdxTable::SetIndex(int32_t AValue) {
  if (AValue < 0)
    RaiseInvalidArgumentInt(u"Index", AValue);
  FIndex = AValue;
}

TdxTableRow* TdxTable::AddRow() {
  return FRows.AddInternal(std::make_unique<TdxTableRow>(this));
}

// Needs at least one row, and a cell in the first one.
int32_t TdxTable::StartParagraphIndex() const {
  return FRows.First()->StartParagraphIndex();
}

int32_t TdxTable::EndParagraphIndex() const {
  return FRows.Last()->EndParagraphIndex();
}

// Climbs from ATable through its parent cells until it reaches this table's level, then compares.
// A table two levels deeper takes two steps. A table does not contain itself, since an equal level
// is turned away at once.
bool TdxTable::ContainsTable(const TdxTable* ATable) const {
  if (!ATable || ATable->NestedLevel() <= FNestedLevel)
    return false;
  while (ATable && ATable->NestedLevel() > FNestedLevel) {
    TdxTableCell* parent = ATable->ParentCell();
    ATable = parent ? parent->Table() : nullptr;
  }
  return ATable == this;
}

void TdxTable::ForEachRow(const std::function<void(TdxTableRow*)>& AAction) const {
  FRows.ForEach(AAction);
}

void TdxTable::ForEachCell(const std::function<void(TdxTableCell*)>& AAction) const {
  FRows.ForEach([&](TdxTableRow* ARow) { ARow->Cells().ForEach(AAction); });
}

void TdxTable::SetCachedTableLayoutInfo(std::unique_ptr<TdxTableLayoutInfo> AValue) {
  FCachedTableLayoutInfo = std::move(AValue);
}

TdxCustomTableCell* TdxTable::GetCellCore(int32_t ARowIndex, int32_t AColumnIndex) const {
  if (ARowIndex < 0 || AColumnIndex < 0 || ARowIndex >= FRows.Count())
    return nullptr;
  // Rows may differ in length, so the column is tested against this row's own cells. It is a
  // position among the cells and takes no account of column spans.
  const TdxTableCellCollection& cells = FRows[ARowIndex]->Cells();
  return AColumnIndex < cells.Count() ? cells[AColumnIndex] : nullptr;
}

int32_t TdxTable::GetIndexCore() const {
  return FPieceTable ? FPieceTable->Tables()->IndexOf(this) : -1;
}

void TdxTable::OnTablePropertiesObtainAffectedRange(void*, TdxObtainAffectedRangeEventArgs& AArgs) {
  OnPropertiesObtainAffectedRangeCore(AArgs, 0);
}

void TdxTable::OnPropertiesObtainAffectedRangeCore(TdxObtainAffectedRangeEventArgs& AArgs,
                                                   int32_t AFirstRowIndex) {
  // The reset comes before the early return below, so a table that cannot name a range yet still
  // loses its cached formatting. A row index of -1 starts at the first row.
  TdxTableConditionalFormattingController(this).ResetCachedProperties(AFirstRowIndex);
  TdxTableRow* first = FirstRow();
  TdxTableRow* last = LastRow();
  // The paragraph indexes below are read through the first and last cell, so both must exist.
  if (!first || !last || !first->FirstCell() || !last->LastCell())
    return;
  int32_t start = first->StartParagraphIndex();
  int32_t end = last->EndParagraphIndex();
  if (ValidParagraphRange(FPieceTable, start, end))
    SetRunRange(FPieceTable, start, end, AArgs);
}

// ---- TdxTableCollection ----

TdxTableCollection::~TdxTableCollection() {
  Clear();
}

namespace {

// Looking at the first row is enough, because the first cell supplies the start paragraph that
// PrecedesInDocument compares. That function must not be called for a table that fails this test.
bool HasCells(const TdxTable* ATable) {
  return ATable->Rows().Count() > 0 && ATable->FirstRow()->Cells().Count() > 0;
}

// Whether ALeft comes before ARight in the document: by first paragraph,
// an outer table before the table nested in its first cell.
bool PrecedesInDocument(const TdxTable* ALeft, const TdxTable* ARight) {
  const int32_t left = ALeft->StartParagraphIndex();
  const int32_t right = ARight->StartParagraphIndex();
  return left < right || (left == right && ALeft->NestedLevel() < ARight->NestedLevel());
}

// Where a new table goes in the list. A table without cells (a reader's
// table still being filled) has no place yet and goes last, and so does a
// new table behind one.
int32_t DocumentOrderIndex(const std::vector<TdxTable*>& ATables, const TdxTable* ATable) {
  int32_t index = static_cast<int32_t>(ATables.size());
  if (!HasCells(ATable))
    return index;
  // Searches from the end, which is quick when tables arrive in document order. With tables
  // starting at paragraphs 0, 10 and 30, a new one at 12 passes the last and stops behind the
  // second, at index 2.
  while (index > 0) {
    const TdxTable* before = ATables[static_cast<size_t>(index - 1)];
    if (!HasCells(before) || PrecedesInDocument(before, ATable))
      break;
    --index;
  }
  return index;
}

} // namespace

// A table with an index of 0 or more goes to that place, or to the end if the list is shorter;
// otherwise document order decides. The collection owns the table from then on, and Clear deletes
// it.
void TdxTableCollection::Add(TdxTable* ATable) {
  const int32_t index =
      ATable->Index() < 0 ? DocumentOrderIndex(FItems, ATable) : std::min(ATable->Index(), Count());
  ATable->SetIndex(index);
  // Done before the insertion, so the table now at i gets the place it is about to move to, i + 1.
  // Listeners are told only when list and indexes agree again.
  for (int32_t i = index; i < Count(); ++i)
    FItems[static_cast<size_t>(i)]->SetIndex(i + 1);
  FItems.insert(FItems.begin() + index, ATable);
  FCollectionChanged.Invoke(ATable, TdxTableCollectionChange::Added);
}

// Takes the table out without deleting it, so it then belongs to the caller or a listener. It
// keeps its old index, which makes a later Add put it back in the same place.
void TdxTableCollection::Remove(int32_t AIndex) {
  if (AIndex < 0 || AIndex >= Count())
    RaiseInvalidArgumentInt(u"Index", AIndex);
  TdxTable* table = FItems[static_cast<size_t>(AIndex)];
  for (int32_t i = AIndex + 1; i < Count(); ++i)
    FItems[static_cast<size_t>(i)]->SetIndex(i - 1);
  FItems.erase(FItems.begin() + AIndex);
  FCollectionChanged.Invoke(table, TdxTableCollectionChange::Extracted);
}

void TdxTableCollection::RemoveLast() {
  if (Count() > 0)
    Remove(Count() - 1);
}

void TdxTableCollection::Clear() {
  // Goes from last to first, so that in document order nested tables are deleted before the outer
  // ones. The listeners are called while the table still exists. The list is emptied only after
  // the loop, so they must not follow entries behind the given one.
  for (size_t i = FItems.size(); i > 0; --i) {
    FCollectionChanged.Invoke(FItems[i - 1], TdxTableCollectionChange::Deleted);
    delete FItems[i - 1];
  }
  FItems.clear();
}

// Compares pointers only and does not read ATable. The result comes from the list itself, not from
// the table's stored index.
int32_t TdxTableCollection::IndexOf(const TdxTable* ATable) const {
  auto it = std::find(FItems.begin(), FItems.end(), ATable);
  return it == FItems.end() ? -1 : static_cast<int32_t>(it - FItems.begin());
}

void TdxTableCollection::ForEach(const std::function<void(TdxTable*)>& AAction) const {
  for (TdxTable* table : FItems)
    AAction(table);
}

// ---- TdxTableCellPropertiesChangedHistoryItem ----

TdxTableCellPropertiesChangedHistoryItem::TdxTableCellPropertiesChangedHistoryItem(
    TdxCustomPieceTable* APieceTable, int32_t AFirstCellParagraphIndex, int32_t ANestedLevel)
    : TdxIndexChangedHistoryItemCore(APieceTable),
      FFirstCellParagraphIndex(AFirstCellParagraphIndex), FNestedLevel(ANestedLevel) {
  // A cell without a place in the text could not be found again on undo, so it is refused when the
  // item is made.
  if (AFirstCellParagraphIndex < 0)
    RaiseInvalidArgumentInt(u"firstCellParagraphIndex", AFirstCellParagraphIndex);
}

TdxIndexBasedObject* TdxTableCellPropertiesChangedHistoryItem::GetObject() const {
  auto* pieceTable = static_cast<TdxPieceTable*>(PieceTable());
  TdxTableCell* cell =
      pieceTable->TableCellsManager()->GetCellByParagraphIndex(FFirstCellParagraphIndex);
  // One paragraph can lie in cells of several levels, for example when a nested table opens an
  // outer cell. If the lookup gives a cell at level 1 and the item was recorded at level 0, one
  // step to the parent cell reaches the right one.
  while (cell && cell->Table() && cell->Table()->NestedLevel() > FNestedLevel)
    cell = cell->Table()->ParentCell();
  // A paragraph that no longer lies in a cell of that level means the
  // structure changed behind the history.
  if (!cell || !cell->Table() || cell->Table()->NestedLevel() != FNestedLevel)
    RaiseInternalError();
  return cell->Properties();
}

} // namespace zendrel
