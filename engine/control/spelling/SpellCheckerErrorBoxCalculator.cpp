/*
 * Turns a misspelled interval into error boxes on the rows it covers, and clears such boxes again.
 * The interval's two ends are first resolved to layout positions that also remember the index
 * found at each level, so a later search can begin where an earlier one ended. An error inside one
 * row gets a single box; a longer one is walked row by row with the layout iterator, which gives
 * each row that has boxes its own clipped piece. Between calls the calculator keeps the end of the
 * last error and the last row it wrote to, so errors have to arrive row by row.
 */
#include "engine/control/spelling/SpellCheckerErrorBoxCalculator.h"

#include "engine/base/Exceptions.h"
#include "engine/layout/BoxCollections.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/PieceTable.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

namespace {
using TLevel = TdxDocumentLayoutDetailsLevel;
} // namespace

// ---- Expanded position ----------------------------------------------------------------------

TdxExpandedDocumentLayoutPosition::TdxExpandedDocumentLayoutPosition(
    TdxDocumentLayout* ADocumentLayout, TdxCustomPieceTable* APieceTable, int32_t ALogPosition)
    : TdxDocumentLayoutPosition(ADocumentLayout, APieceTable, ALogPosition) {}

// Minus one means that no index is known for the level. UpdateStartingAtPosition then searches
// from 0, and the iterator takes that level's element from the end position instead.
void TdxExpandedDocumentLayoutPosition::ResetIndices() {
  FPageIndex = FPageAreaIndex = FColumnIndex = FRowIndex = FBoxIndex = FCharacterIndex = -1;
}

// The indices must go together with the levels: one left over from an earlier layout would send
// the next search or iterator to the wrong element.
void TdxExpandedDocumentLayoutPosition::Invalidate() {
  TdxDocumentLayoutPosition::Invalidate();
  ResetIndices();
}

// A source that is a plain layout position carries no indices, so this object's own are then left
// as they were.
void TdxExpandedDocumentLayoutPosition::CopyFrom(const TdxCloneable* ASource) {
  TdxDocumentLayoutPosition::CopyFrom(ASource);
  if (auto* source = dynamic_cast<const TdxExpandedDocumentLayoutPosition*>(ASource)) {
    FPageIndex = source->FPageIndex;
    FPageAreaIndex = source->FPageAreaIndex;
    FColumnIndex = source->FColumnIndex;
    FRowIndex = source->FRowIndex;
    FBoxIndex = source->FBoxIndex;
    FCharacterIndex = source->FCharacterIndex;
  }
}

// Copies the indices of the levels that are valid here once the base copy is done. The index of
// any other level stays, which lets UpdateStartingAtPosition find a deep level itself and then
// take the levels above it from AFrom.
void TdxExpandedDocumentLayoutPosition::CopyFrom(const TdxDocumentLayoutPosition* ASource,
                                                 TdxDocumentLayoutDetailsLevel ADetailsLevel) {
  TdxDocumentLayoutPosition::CopyFrom(ASource, ADetailsLevel);
  auto* source = dynamic_cast<const TdxExpandedDocumentLayoutPosition*>(ASource);
  if (!source)
    return;
  if (IsValid(TLevel::Page))
    FPageIndex = source->FPageIndex;
  if (IsValid(TLevel::PageArea))
    FPageAreaIndex = source->FPageAreaIndex;
  if (IsValid(TLevel::Column))
    FColumnIndex = source->FColumnIndex;
  if (IsValid(TLevel::Row))
    FRowIndex = source->FRowIndex;
  if (IsValid(TLevel::Box))
    FBoxIndex = source->FBoxIndex;
  if (IsValid(TLevel::Character))
    FCharacterIndex = source->FCharacterIndex;
}

// Calculate casts the result of ClonePosition to this class with a static_cast, so a clone has to
// be of this type and not a plain layout position.
std::unique_ptr<TdxDocumentLayoutPosition>
TdxExpandedDocumentLayoutPosition::CreateEmptyClone() const {
  return std::make_unique<TdxExpandedDocumentLayoutPosition>(DocumentLayout(), PieceTable(),
                                                             LogPosition());
}

// This and the five lookups below leave the search to the base class and only note its answer,
// whatever it is, before passing it on. The noted index is what the iterator and the next search
// start from.
int32_t TdxExpandedDocumentLayoutPosition::GetPageIndex(TdxPageCollection* APages,
                                                        int32_t AStartIndex, int32_t AEndIndex) {
  FPageIndex = TdxDocumentLayoutPosition::GetPageIndex(APages, AStartIndex, AEndIndex);
  return FPageIndex;
}

int32_t TdxExpandedDocumentLayoutPosition::GetPageAreaIndex(TdxPageAreaCollection* AAreas,
                                                            int32_t AStartIndex,
                                                            int32_t AEndIndex) {
  FPageAreaIndex = TdxDocumentLayoutPosition::GetPageAreaIndex(AAreas, AStartIndex, AEndIndex);
  return FPageAreaIndex;
}

int32_t TdxExpandedDocumentLayoutPosition::GetColumnIndex(TdxColumnCollection* AColumns,
                                                          int32_t AStartIndex, int32_t AEndIndex) {
  FColumnIndex = TdxDocumentLayoutPosition::GetColumnIndex(AColumns, AStartIndex, AEndIndex);
  return FColumnIndex;
}

int32_t TdxExpandedDocumentLayoutPosition::GetRowIndex(TdxRowCollection* ARows, int32_t AStartIndex,
                                                       int32_t AEndIndex) {
  FRowIndex = TdxDocumentLayoutPosition::GetRowIndex(ARows, AStartIndex, AEndIndex);
  return FRowIndex;
}

int32_t TdxExpandedDocumentLayoutPosition::GetBoxIndex(TdxBoxCollection* ABoxes,
                                                       int32_t AStartIndex, int32_t AEndIndex) {
  FBoxIndex = TdxDocumentLayoutPosition::GetBoxIndex(ABoxes, AStartIndex, AEndIndex);
  return FBoxIndex;
}

int32_t TdxExpandedDocumentLayoutPosition::GetCharIndex(TdxCharacterBoxCollection* AChars,
                                                        int32_t AStartIndex, int32_t AEndIndex) {
  FCharacterIndex = TdxDocumentLayoutPosition::GetCharIndex(AChars, AStartIndex, AEndIndex);
  return FCharacterIndex;
}

// Resolves the position with APageIndex as the first guess. A position already valid to the asked
// level is not searched again, so after a layout change it has to be invalidated first.
bool TdxExpandedDocumentLayoutPosition::UpdateFromPage(
    TdxPageCollection* APages, int32_t APageIndex, TdxDocumentLayoutDetailsLevel ADetailsLevel) {
  if (IsValid(ADetailsLevel))
    return true;
  // The search only reports how deep it got; raising the details level by that answer is what
  // makes IsValid succeed on the next line.
  IncreaseDetailsLevel(UpdateStartingAtPage(APages, APageIndex, ADetailsLevel));
  return IsValid(ADetailsLevel);
}

// Does the same with an already resolved position as the starting point, which is cheap when the
// two lie close together, such as the start and end of one word.
bool TdxExpandedDocumentLayoutPosition::UpdateFrom(TdxPageCollection* APages,
                                                   TdxExpandedDocumentLayoutPosition* AFrom,
                                                   TdxDocumentLayoutDetailsLevel ADetailsLevel) {
  if (IsValid(ADetailsLevel))
    return true;
  IncreaseDetailsLevel(UpdateStartingAtPosition(APages, AFrom, ADetailsLevel));
  return IsValid(ADetailsLevel);
}

TLevel TdxExpandedDocumentLayoutPosition::UpdateStartingAtPage(TdxPageCollection* APages,
                                                               int32_t APageIndex,
                                                               TLevel ADetailsLevel) {
  if (ADetailsLevel < TLevel::Page)
    return TLevel::None;
  // A page index out of range is no error; the search then simply starts at the first page.
  if (APageIndex < 0 || APageIndex >= APages->Count())
    return UpdatePageRecursive(APages, 0, ADetailsLevel);
  TdxPage* page = APages->GetItem(APageIndex);
  // The guessed page is tried alone first. Only when the position is not found there to the full
  // depth does the search go over the page collection, starting at that page.
  const TLevel result = UpdatePageAreaRecursive(page, 0, ADetailsLevel);
  if (result < ADetailsLevel)
    return UpdatePageRecursive(APages, APageIndex, ADetailsLevel);
  // The search began below the page level, so nothing has recorded the page or its index yet; both
  // are set by hand.
  SetPage(page);
  FPageIndex = APageIndex;
  return result;
}

// Searches outward from AFrom: its row, then its column or cell, its page area, its page and at
// last the page collection. A level is tried only when it is not yet valid here and the asked
// level lies deep enough below it. On success the levels above the found one are copied from
// AFrom, because the narrow search never visited them.
TLevel TdxExpandedDocumentLayoutPosition::UpdateStartingAtPosition(
    TdxPageCollection* APages, TdxExpandedDocumentLayoutPosition* AFrom, TLevel ADetailsLevel) {
  // AFrom must itself be resolved to the asked level; otherwise nothing is searched and the caller
  // sees the position as not found.
  if (!AFrom || !AFrom->IsValid(ADetailsLevel))
    return TLevel::None;
  TLevel result = TLevel::None;
  // Within the row the previous position ended in.
  if (!IsValid(TLevel::Box) && ADetailsLevel > TLevel::Row && AFrom->Row()) {
    // The search starts at AFrom's own box and not at the one after it, since both positions can
    // lie in the same box. With AFrom in box 7, boxes 0 to 6 are skipped.
    result = UpdateBoxRecursive(AFrom->Row(), std::max(AFrom->BoxIndex(), 0), ADetailsLevel);
    if (result >= ADetailsLevel) {
      CopyFrom(AFrom, TLevel::Row);
      return result;
    }
  }
  // Within its column, or the rows of its cell there.
  if (!IsValid(TLevel::Column) && ADetailsLevel > TLevel::TableCell && AFrom->Column()) {
    // GetRows hands over a new collection, so this owner has to live until the search through the
    // plain pointer is done.
    std::unique_ptr<TdxRowCollection> cellRows;
    TdxRowCollection* rows = AFrom->Column()->Rows();
    if (AFrom->TableCell()) {
      cellRows = AFrom->TableCell()->GetRows(AFrom->Column());
      rows = cellRows.get();
    }
    // The start index fits either collection: the row index of a position in a cell counts the
    // cell's rows, and otherwise it counts the column's rows.
    result = UpdateRowRecursive(rows, std::max(AFrom->RowIndex(), 0), ADetailsLevel);
    if (result >= ADetailsLevel) {
      if (AFrom->TableCell()) {
        CopyFrom(AFrom, TLevel::TableCell);
        return result;
      }
      bool found = true;
      // The search ran over the column's rows but ended in a table cell, so the row index has to
      // be changed to count within the cell, as the iterator expects. If the cell holds column
      // rows 7 to 9 and row 9 was found, the index becomes 2. A row its cell does not list there
      // counts as not found, and the wider searches follow.
      if (TdxTableCellViewInfo* cell = Row()->GetCellViewInfo()) {
        SetTableCell(cell);
        std::unique_ptr<TdxRowCollection> inCell = cell->GetRows(AFrom->Column());
        FRowIndex = inCell->IndexOf(Row());
        found = FRowIndex >= 0;
      }
      if (found) {
        CopyFrom(AFrom, TLevel::Column);
        return result;
      }
    }
  }
  // Within its page area.
  if (!IsValid(TLevel::PageArea) && ADetailsLevel > TLevel::Column && AFrom->PageArea()) {
    result = UpdateColumnRecursive(AFrom->PageArea()->Columns(), std::max(AFrom->ColumnIndex(), 0),
                                   ADetailsLevel);
    if (result >= ADetailsLevel) {
      CopyFrom(AFrom, TLevel::PageArea);
      return result;
    }
  }
  // Within its page.
  if (!IsValid(TLevel::Page) && ADetailsLevel > TLevel::Page && AFrom->Page()) {
    result =
        UpdatePageAreaRecursive(AFrom->Page(), std::max(AFrom->PageAreaIndex(), 0), ADetailsLevel);
    if (result >= ADetailsLevel) {
      CopyFrom(AFrom, TLevel::Page);
      return result;
    }
    result = TLevel::None;
  }
  // The last resort leaves AFrom's elements aside and searches the page collection, still
  // beginning at AFrom's page.
  if (result < ADetailsLevel)
    result = UpdatePageRecursive(APages, std::max(AFrom->PageIndex(), 0), ADetailsLevel);
  return result;
}

// ---- Box layout info ------------------------------------------------------------------------

TdxBoxLayoutInfo::TdxBoxLayoutInfo(TdxDocumentLayout* ADocumentLayout,
                                   TdxCustomPieceTable* APieceTable, int32_t AStart, int32_t AEnd)
    : FStart(std::make_unique<TdxExpandedDocumentLayoutPosition>(ADocumentLayout, APieceTable,
                                                                 AStart)),
      FEnd(std::make_unique<TdxExpandedDocumentLayoutPosition>(ADocumentLayout, APieceTable,
                                                               AEnd)) {}

// ---- Layout iterator ------------------------------------------------------------------------

TdxDocumentLayoutIterator::TdxDocumentLayoutIterator(TdxDocumentLayout* ADocumentLayout,
                                                     TdxBoxLayoutInfo* ABoxInfo,
                                                     bool AStopInHeaderFooter)
    : FDocumentLayout(ADocumentLayout), FBoxInfo(ABoxInfo),
      FStopInHeaderFooter(AStopInHeaderFooter) {
  // Reads the start position's indices, so the box info must be resolved before the iterator is
  // made. The moves also compare with its end position, so it has to outlive the iterator.
  Initialize();
}

TdxDocumentLayoutIterator::~TdxDocumentLayoutIterator() {
  // Gives back the reference held on the current cell.
  SetTableCell(nullptr);
}

// The iterator holds a counted reference on its current cell. The early return matters: releasing
// a cell that is set again could drop its last reference before the new one is taken. Either the
// old or the new cell may be null.
void TdxDocumentLayoutIterator::SetTableCell(TdxTableCellViewInfo* AValue) {
  if (FTableCell == AValue)
    return;
  TdxReferencedObject::Release(FTableCell);
  FTableCell = AValue;
  TdxReferencedObject::AddReference(FTableCell);
}

// The cell comes along with the row index because that index counts the cell's rows when there is
// a cell. The header and footer step goes last, as it looks up the current page by the index set
// here.
void TdxDocumentLayoutIterator::Initialize() {
  SetTableCell(Start()->TableCell());
  FCurrentPageIndex = Start()->PageIndex();
  FCurrentPageAreaIndex = Start()->PageAreaIndex();
  FCurrentColumnIndex = Start()->ColumnIndex();
  FCurrentRowIndex = Start()->RowIndex();
  FCurrentBoxIndex = Start()->BoxIndex();
  InitializeHeaderFooter();
}

// When asked for, a page's header is visited first, then its footer, then its main areas. Only the
// first of them is set here; MoveNextPageArea brings in the footer once the header is done.
void TdxDocumentLayoutIterator::InitializeHeaderFooter() {
  if (!FStopInHeaderFooter)
    return;
  TdxPage* page = CurrentPage();
  if (!page)
    return;
  if (page->Header())
    FHeader = static_cast<TdxPageArea*>(page->Header());
  else if (page->Footer())
    FFooter = static_cast<TdxPageArea*>(page->Footer());
}

// A negative index means the level has no index of its own and the end position's element stands
// in; an index past the last element gives null. The column, row and box getters below follow the
// same rule.
TdxPage* TdxDocumentLayoutIterator::CurrentPage() const {
  if (FCurrentPageIndex < 0)
    return End()->Page();
  TdxPageCollection* pages = FDocumentLayout->Pages();
  return FCurrentPageIndex < pages->Count() ? pages->GetItem(FCurrentPageIndex) : nullptr;
}

// While a header or footer is being visited it takes precedence over the area index, which keeps
// its value for the main areas that follow.
TdxPageArea* TdxDocumentLayoutIterator::CurrentPageArea() const {
  if (FStopInHeaderFooter && (FHeader || FFooter))
    return FHeader ? FHeader : FFooter;
  if (FCurrentPageAreaIndex < 0)
    return End()->PageArea();
  TdxPage* page = CurrentPage();
  if (!page || FCurrentPageAreaIndex >= page->Areas()->Count())
    return nullptr;
  return page->Areas()->GetItem(FCurrentPageAreaIndex);
}

TdxColumn* TdxDocumentLayoutIterator::CurrentColumn() const {
  if (FCurrentColumnIndex < 0)
    return End()->Column();
  TdxPageArea* area = CurrentPageArea();
  if (!area || FCurrentColumnIndex >= area->Columns()->Count())
    return nullptr;
  return area->Columns()->GetItem(FCurrentColumnIndex);
}

// The rows that the row index counts: those of the current cell within the current column, or else
// all rows of the column.
TdxRowCollection* TdxDocumentLayoutIterator::Rows() {
  TdxColumn* column = CurrentColumn();
  if (!column)
    return nullptr;
  if (!FTableCell)
    return column->Rows();
  // GetRows makes a new collection, so it is kept as long as both cell and column stay the same.
  // The column is part of the test because GetRows answers per column. The returned pointer is
  // good only until the next rebuild.
  if (!FCellRows || FRowsCell != FTableCell || FRowsColumn != column) {
    FCellRows = FTableCell->GetRows(column);
    FRowsCell = FTableCell;
    FRowsColumn = column;
  }
  return FCellRows.get();
}

TdxRow* TdxDocumentLayoutIterator::CurrentRow() {
  if (FCurrentRowIndex < 0)
    return End()->Row();
  TdxRowCollection* rows = Rows();
  if (!rows || FCurrentRowIndex >= rows->Count())
    return nullptr;
  return rows->GetItem(FCurrentRowIndex);
}

TdxBox* TdxDocumentLayoutIterator::CurrentBox() {
  if (FCurrentBoxIndex < 0)
    return End()->Box();
  TdxRow* row = CurrentRow();
  if (!row || FCurrentBoxIndex >= row->Boxes()->Count())
    return nullptr;
  return row->Boxes()->GetItem(FCurrentBoxIndex);
}

// Answers false without moving once the end box is reached. Otherwise it goes on to the next row
// when the boxes run out: in a row of 3 boxes, index 2 becomes 3, is set back to 0, and the row
// advances.
bool TdxDocumentLayoutIterator::MoveNextBox() {
  if (CurrentBox() == End()->Box())
    return false;
  ++FCurrentBoxIndex;
  TdxRow* row = CurrentRow();
  if (row && FCurrentBoxIndex < row->Boxes()->Count())
    return true;
  FCurrentBoxIndex = 0;
  return MoveNextRow();
}

// Switches from counting the column's rows to counting the cell's when the row just reached lies
// in a table. It must run while the index still counts column rows, so MoveNextRow drops the old
// cell first. The row is looked up before the cell is set, because setting it changes what the
// index means.
void TdxDocumentLayoutIterator::EnterCellOfCurrentRow() {
  TdxRow* row = CurrentRow();
  TdxTableCellViewInfo* cell = row ? row->GetCellViewInfo() : nullptr;
  if (!cell)
    return;
  TdxColumn* column = CurrentColumn();
  std::unique_ptr<TdxRowCollection> rows = cell->GetRows(column);
  const int32_t index = rows->IndexOf(row);
  SetTableCell(cell);
  // A row that its cell does not list starts the cell from its first row.
  FCurrentRowIndex = index < 0 ? 0 : index;
}

// Moves through the cell's rows while in a cell, and from its last row back to the column's rows.
// Say a cell holds column rows 4 to 6 and the column has 10 rows: cell index 2 becomes 3, which is
// past the end, the last row is found at column index 6, and the walk goes on at 7, entering
// another cell if that row lies in one.
bool TdxDocumentLayoutIterator::MoveNextRow() {
  if (CurrentRow() == End()->Row())
    return false;
  ++FCurrentRowIndex;
  TdxRowCollection* rows = Rows();
  if (rows && FCurrentRowIndex < rows->Count())
    return true;
  TdxColumn* column = CurrentColumn();
  if (FTableCell && column) {
    TdxRowCollection* columnRows = column->Rows();
    TdxRow* lastCellRow = FTableCell->GetLastRow(column);
    // The cell's last row is the only link back to the column's numbering; without it there is no
    // way to continue, hence the exception.
    const int32_t lastIndex = lastCellRow ? columnRows->IndexOf(lastCellRow) : -1;
    if (lastIndex < 0)
      throw TdxInternalException(u"An internal error occurred", {});
    // From here on Rows() must mean the column's rows, or the indices set below would count within
    // the cell just left.
    SetTableCell(nullptr);
    if (lastIndex == columnRows->Count() - 1) {
      // The cell ended the column, so the walk continues with the first row of the next one. The
      // index is reset before the move because the columns and areas passed on the way do not
      // touch it.
      FCurrentRowIndex = 0;
      if (!MoveNextColumn())
        return false;
      EnterCellOfCurrentRow();
      return true;
    }
    FCurrentRowIndex = lastIndex + 1;
    EnterCellOfCurrentRow();
    return true;
  }
  FCurrentRowIndex = 0;
  if (!MoveNextColumn())
    return false;
  EnterCellOfCurrentRow();
  return true;
}

// The end column is compared before moving, so the walk never leaves it; a column that is the last
// of its area leads on to the next area.
bool TdxDocumentLayoutIterator::MoveNextColumn() {
  if (CurrentColumn() == End()->Column())
    return false;
  ++FCurrentColumnIndex;
  TdxPageArea* area = CurrentPageArea();
  if (area && FCurrentColumnIndex < area->Columns()->Count())
    return true;
  FCurrentColumnIndex = 0;
  return MoveNextPageArea();
}

bool TdxDocumentLayoutIterator::MoveNextPageArea() {
  if (CurrentPageArea() == End()->PageArea())
    return false;
  // Header and footer are not counted by the area index, so leaving them does not raise it: the
  // main area it points to comes next. Without a footer the header leads there directly.
  if (FHeader) {
    FHeader = nullptr;
    TdxPage* page = CurrentPage();
    FFooter = page && page->Footer() ? static_cast<TdxPageArea*>(page->Footer()) : nullptr;
    return true;
  }
  if (FFooter) {
    FFooter = nullptr;
    return true;
  }
  ++FCurrentPageAreaIndex;
  TdxPage* page = CurrentPage();
  if (page && FCurrentPageAreaIndex < page->Areas()->Count())
    return true;
  FCurrentPageAreaIndex = 0;
  return MoveNextPage();
}

// Going past the last page, or reaching one whose primary formatting is not complete, ends the
// walk, since its rows may not be there yet. The page index has already advanced by then.
bool TdxDocumentLayoutIterator::MoveNextPage() {
  if (CurrentPage() == End()->Page())
    return false;
  ++FCurrentPageIndex;
  TdxPage* page = CurrentPage();
  if (!page || !page->PrimaryFormattingComplete())
    return false;
  InitializeHeaderFooter();
  return true;
}

// The null tests stop a walk that has run off the layout; the moves themselves only stop at the
// end position. Levels other than these five answer false.
bool TdxDocumentLayoutIterator::MoveNext(TdxDocumentLayoutDetailsLevel ALevel) {
  switch (ALevel) {
  case TLevel::Box:
    return CurrentBox() && MoveNextBox();
  case TLevel::Row:
    return CurrentRow() && MoveNextRow();
  case TLevel::Column:
    return CurrentColumn() && MoveNextColumn();
  case TLevel::PageArea:
    return CurrentPageArea() && MoveNextPageArea();
  case TLevel::Page:
    return CurrentPage() && MoveNextPage();
  default:
    return false;
  }
}

// ---- Error box calculator -------------------------------------------------------------------

namespace {

// Boxes are placed by run and offset within the run, not by document position: position 120 in a
// run that starts at 100 gives offset 20.
TdxFormatterPosition SpellErrorFormatterPosition(const TdxDocumentModelPosition& APos) {
  return TdxFormatterPosition::Create(APos.RunIndex(),
                                      APos.LogPosition() - APos.RunStartLogPosition(), 0);
}

} // namespace

TdxSpellCheckerErrorBoxCalculator::TdxSpellCheckerErrorBoxCalculator(
    TdxDocumentLayout* ADocumentLayout, TdxBoxMeasurer* ABoxMeasurer, TdxPieceTable* APieceTable)
    : FDocumentLayout(ADocumentLayout), FBoxMeasurer(ABoxMeasurer), FPieceTable(APieceTable) {}

TdxSpellCheckerErrorBoxCalculator::~TdxSpellCheckerErrorBoxCalculator() = default;

// Adds the boxes of one error. When either end is not found in the layout, nothing is added and
// the remembered position is dropped, so the next error starts afresh from its page.
void TdxSpellCheckerErrorBoxCalculator::Calculate(int32_t APageIndex,
                                                  const TdxDocumentModelPosition& AStartPos,
                                                  const TdxDocumentModelPosition& AEndPos,
                                                  TdxSpellingError AErrorType) {
  TdxBoxLayoutInfo info(FDocumentLayout, FPieceTable, AStartPos.LogPosition(),
                        AEndPos.LogPosition());
  TdxPageCollection* pages = FDocumentLayout->Pages();
  // The remembered position helps only within one page. There the search continues from the end of
  // the previous error, so errors in document order do not walk the page's rows again from the
  // top.
  if (!FLastCalcLayoutPos || FLastCalcLayoutPos->PageIndex() != APageIndex) {
    FLastCalcLayoutPos.reset();
    if (!info.Start()->UpdateFromPage(pages, APageIndex, TLevel::Box) ||
        !info.End()->UpdateFrom(pages, info.Start(), TLevel::Box))
      return;
  } else if (!info.Start()->UpdateFrom(pages, FLastCalcLayoutPos.get(), TLevel::Box) ||
             !info.End()->UpdateFrom(pages, info.Start(), TLevel::Box)) {
    FLastCalcLayoutPos.reset();
    return;
  }
  CalculateErrorBoxes(&info, SpellErrorFormatterPosition(AStartPos),
                      SpellErrorFormatterPosition(AEndPos), AErrorType);
  // The info dies with this call, so its end is cloned for the next error to start from.
  std::unique_ptr<TdxDocumentLayoutPosition> last = info.End()->ClonePosition();
  FLastCalcLayoutPos.reset(static_cast<TdxExpandedDocumentLayoutPosition*>(last.release()));
}

void TdxSpellCheckerErrorBoxCalculator::CalculateErrorBoxes(TdxBoxLayoutInfo* AInfo,
                                                            const TdxFormatterPosition& AStart,
                                                            const TdxFormatterPosition& AEnd,
                                                            TdxSpellingError AErrorType) {
  TdxDocumentLayoutIterator iterator(FDocumentLayout, AInfo, false);
  // Row identity decides the case: with both ends in one row the positions and boxes are used
  // unclipped, and otherwise each row needs its own piece.
  if (AInfo->Start()->Row() != AInfo->End()->Row()) {
    CalculateMultiRowErrorBoxes(&iterator, AStart, AEnd, AErrorType);
    return;
  }
  RefPtr<TdxErrorBox> box(new TdxErrorBox());
  box->SetErrorType(AErrorType);
  box->SetStartPos(AStart);
  box->SetEndPos(AEnd);
  AddErrorBox(AInfo->Start()->Row(), std::move(box), AInfo->Start()->Box(), AInfo->End()->Box());
}

// The row is handled before the move, and MoveNextRow answers false on the end row, so both the
// first and the last row get their piece.
void TdxSpellCheckerErrorBoxCalculator::CalculateMultiRowErrorBoxes(
    TdxDocumentLayoutIterator* AIterator, const TdxFormatterPosition& AStart,
    const TdxFormatterPosition& AEnd, TdxSpellingError AErrorType) {
  do {
    if (TdxRow* row = AIterator->CurrentRow())
      CalculateRowErrorBox(row, AStart, AEnd, AErrorType, AIterator->Start()->Box(),
                           AIterator->End()->Box());
  } while (AIterator->MoveNextRow());
}

// Clips the error to the row. With an error from offset 30 to 44 of a run, a first row ending at
// 36 and a second starting at 37, the first gets 30 to 36 and the second 37 to 44. Rows in between
// are covered from first to last box.
void TdxSpellCheckerErrorBoxCalculator::CalculateRowErrorBox(TdxRow* ARow,
                                                             const TdxFormatterPosition& AStart,
                                                             const TdxFormatterPosition& AEnd,
                                                             TdxSpellingError AErrorType,
                                                             TdxBox* AStartBox, TdxBox* AEndBox) {
  TdxBoxCollection* boxes = ARow->Boxes();
  if (boxes->Empty())
    return;
  TdxBox* first = GetFirstBox(AStartBox, boxes->First());
  TdxBox* last = GetLastBox(AEndBox, boxes->Last());
  RefPtr<TdxErrorBox> box(new TdxErrorBox());
  box->SetStartPos(GetErrorStart(first->StartPos(), AStart));
  box->SetEndPos(GetErrorEnd(last->EndPos(), AEnd));
  box->SetErrorType(AErrorType);
  AddErrorBox(ARow, std::move(box), first, last);
}

// The later of the two boxes wins, so on the rows after the first the error begins with the row's
// own first box. GetLastBox mirrors this with the earlier end.
TdxBox* TdxSpellCheckerErrorBoxCalculator::GetFirstBox(TdxBox* AStartBox, TdxBox* ARowFirstBox) {
  return AStartBox->StartPos() >= ARowFirstBox->StartPos() ? AStartBox : ARowFirstBox;
}

TdxBox* TdxSpellCheckerErrorBoxCalculator::GetLastBox(TdxBox* AEndBox, TdxBox* ARowLastBox) {
  return AEndBox->EndPos() <= ARowLastBox->EndPos() ? AEndBox : ARowLastBox;
}

TdxFormatterPosition
TdxSpellCheckerErrorBoxCalculator::GetErrorStart(const TdxFormatterPosition& ABoxStart,
                                                 const TdxFormatterPosition& AStart) {
  return ABoxStart > AStart ? ABoxStart : AStart;
}

TdxFormatterPosition
TdxSpellCheckerErrorBoxCalculator::GetErrorEnd(const TdxFormatterPosition& ABoxEnd,
                                               const TdxFormatterPosition& AEnd) {
  return ABoxEnd < AEnd ? ABoxEnd : AEnd;
}

void TdxSpellCheckerErrorBoxCalculator::AddErrorBox(TdxRow* ARow, RefPtr<TdxErrorBox> ABox,
                                                    TdxBox* AFirst, TdxBox* ALast) {
  // The first error for a row discards the row's old ones, and later errors of the same row are
  // added to it. Only the last row is remembered, so errors must come row by row: going back to an
  // earlier row would wipe the boxes it has just received.
  if (ARow != FLastProcessedRow) {
    ARow->ClearErrors();
    FLastProcessedRow = ARow;
  }
  TdxErrorBox* box = ABox.Get();
  ARow->Errors()->Add(box);
  CalculateErrorBoxBounds(ARow, box, AFirst, ALast);
}

// Places the line under the text from the font of the box the error is anchored to. With no such
// box or font, the position and thickness already in the error box are used.
void TdxSpellCheckerErrorBoxCalculator::CalculateErrorBoxBounds(TdxRow* ARow, TdxErrorBox* ABox,
                                                                TdxBox* AFirst, TdxBox* ALast) {
  TdxBoxCollection* boxes = ARow->Boxes();
  const int32_t anchor = ABox->StartAnchorIndex();
  if (TdxFontInfo* font = anchor < boxes->Count() ? GetFontInfo(boxes->GetItem(anchor)) : nullptr) {
    ABox->SetUnderlinePosition(font->UnderlinePosition());
    ABox->SetUnderlineThickness(font->UnderlineThickness());
  }
  const int32_t left = GetErrorBoxLeft(AFirst, ABox);
  const int32_t right = GetErrorBoxRight(ALast, ABox);
  const TRect& rowBounds = ARow->Bounds();
  const int32_t base = rowBounds.Top + ARow->BaseLineOffset();
  int32_t top = base + ABox->UnderlinePosition() / 2;
  int32_t bottom = base + ABox->UnderlinePosition() + ABox->UnderlineThickness();
  // A line that would stick out below the row is moved up whole and keeps its height. With row top
  // 100, baseline offset 20, underline position 4, thickness 2 and row bottom 125, it would span
  // 122 to 126 and is moved to 121 to 125.
  if (bottom > rowBounds.Bottom) {
    const int32_t excess = bottom - rowBounds.Bottom;
    top -= excess;
    bottom -= excess;
  }
  // The underline bounds run the full width of the row, while the clip bounds at the same height
  // cover only the error itself.
  ABox->SetUnderlineBounds(TRect{rowBounds.Left, top, rowBounds.Right, bottom});
  ABox->SetClipBounds(TRect{left, top, right, bottom});
}

TdxFontInfo* TdxSpellCheckerErrorBoxCalculator::GetFontInfo(TdxBox* ABox) {
  return ABox->GetFontInfo(FPieceTable);
}

// Offsets compare only within one run; in another run the error is taken to start at the box's
// left edge. In the same run, a box from offset 10 and an error from 13 skip the width of 3
// characters.
int32_t TdxSpellCheckerErrorBoxCalculator::GetErrorBoxLeft(TdxBox* AFirst, TdxErrorBox* ABox) {
  const TdxFormatterPosition firstStart = AFirst->StartPos();
  if (ABox->StartPos().RunIndex != firstStart.RunIndex)
    return AFirst->Bounds().Left;
  return AFirst->Bounds().Left +
         GetCharactersWidthFromStart(AFirst, ABox->StartPos().Offset - firstStart.Offset);
}

// An error whose end lies in another run stops at the left edge of ALast, so that none of that box
// is underlined. In the same run, a box ending at offset 20 and an error ending at 17 leave out
// the width of the last 3 characters.
int32_t TdxSpellCheckerErrorBoxCalculator::GetErrorBoxRight(TdxBox* ALast, TdxErrorBox* ABox) {
  const TdxFormatterPosition lastEnd = ALast->EndPos();
  if (ABox->EndPos().RunIndex != lastEnd.RunIndex)
    return ALast->Bounds().Left;
  return ALast->Bounds().Right -
         GetCharactersWidthFromEnd(ALast, lastEnd.Offset - ABox->EndPos().Offset);
}

// AText is filled even when nothing can be measured for lack of a measurer or font, so a caller
// can compare its length with the number of rectangles returned.
std::vector<TRect> TdxSpellCheckerErrorBoxCalculator::MeasureCharacters(TdxBox* ABox,
                                                                        String& AText) {
  AText = FPieceTable->GetTextFromSingleRun(ABox->StartPos(), ABox->EndPos());
  if (!FBoxMeasurer)
    return {};
  TdxFontInfo* font = GetFontInfo(ABox);
  if (!font)
    return {};
  return FBoxMeasurer->MeasureCharactersBounds(AText, font, ABox->Bounds());
}

int32_t TdxSpellCheckerErrorBoxCalculator::GetCharactersWidthFromStart(TdxBox* ABox,
                                                                       int32_t ACount) {
  if (ACount <= 0)
    return 0;
  String text;
  text = FPieceTable->GetTextFromSingleRun(ABox->StartPos(), ABox->EndPos());
  // Skipping the whole text needs no measuring, as the box's own width is the answer.
  if (ACount >= static_cast<int32_t>(text.size()))
    return ABox->Bounds().Width();
  const std::vector<TRect> bounds = MeasureCharacters(ABox, text);
  // Too few measured characters give 0, which leaves the error starting at the box's left edge.
  // Otherwise the widths add up: 7, 6 and 8 with a count of 2 give 13.
  if (static_cast<int32_t>(bounds.size()) < ACount)
    return 0;
  int32_t width = 0;
  for (int32_t i = 0; i < ACount; ++i)
    width += bounds[i].Width();
  return width;
}

int32_t TdxSpellCheckerErrorBoxCalculator::GetCharactersWidthFromEnd(TdxBox* ABox, int32_t ACount) {
  if (ACount <= 0)
    return 0;
  String text;
  const std::vector<TRect> bounds = MeasureCharacters(ABox, text);
  const auto count = static_cast<int32_t>(bounds.size());
  // Counting back from the end is right only if the rectangles reach the last character, so a
  // short measurement gives 0 and the error runs to the box's right edge. With 5 rectangles and a
  // count of 2, those at indices 3 and 4 are added.
  if (count < static_cast<int32_t>(text.size()) || ACount > count)
    return 0;
  int32_t width = 0;
  for (int32_t i = count - ACount; i < count; ++i)
    width += bounds[i].Width();
  return width;
}

// Clears whole rows, so errors of other words in the same rows go too and have to be calculated
// again. Nothing is cleared unless both ends are found in the layout down to their rows.
void TdxSpellCheckerErrorBoxCalculator::ClearErrorBoxes(int32_t AStart, int32_t AEnd) {
  TdxBoxLayoutInfo info(FDocumentLayout, FPieceTable, AStart, AEnd);
  TdxPageCollection* pages = FDocumentLayout->Pages();
  if (!info.Start()->Update(pages, TLevel::Row) || !info.End()->Update(pages, TLevel::Row))
    return;
  TdxDocumentLayoutIterator iterator(FDocumentLayout, &info, true);
  do {
    if (TdxRow* row = iterator.CurrentRow())
      row->ClearErrors();
  } while (iterator.MoveNextRow());
}

} // namespace zendrel
