/*
 * Resolves a log position in a piece table to the nested layout elements that show it, from page
 * through page area, column, table cell, row and box down to a character. Update starts a walk in
 * which each step finds its element by binary search, stores it and hands over to the next finer
 * step. A step that finds nothing ends the walk, and the level reached so far becomes
 * FDetailsLevel. Levels that are already valid are not searched again, so a later Update for a
 * finer level continues from the stored elements. Formatting has to be requested before the lists
 * it fills are searched.
 */
#include "engine/layout/DocumentLayoutPosition.h"

#include "engine/base/Exceptions.h"
#include "engine/layout/BoxCollections.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/tables/Table.h"

namespace zendrel {

namespace {

using TLevel = TdxDocumentLayoutDetailsLevel;

// Binary search between AStart and AEnd (both included) with a comparable
// answering +1 when the key lies before the item, 0 on it, -1 after it.
// The matching index, or the complement of the insertion index.
template <class TList, class TCompare>
int32_t BinarySearch(TList* AList, int32_t AStart, int32_t AEnd, TCompare ACompare) {
  // The list must be sorted in the order ACompare expects. An empty range such as 0 to -1 skips
  // the loop and gives ~0, which is -1.
  int32_t low = AStart;
  int32_t high = AEnd;
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const int32_t compare = ACompare((*AList)[middle]);
    if (compare == 0)
      return middle;
    if (compare < 0)
      low = middle + 1;
    else
      high = middle - 1;
  }
  // Here low is the first index whose item lies after the key. With three items and a key between
  // items 0 and 1, middle 1 sets high to 0, middle 0 sets low to 1, and the result is ~1, or -2.
  // The complement is negative even for index 0, so a miss cannot be confused with a match.
  return ~low;
}

// A match, or the insertion index.
template <class TList, class TCompare>
int32_t SearchOrInsertionIndex(TList* AList, int32_t AStart, int32_t AEnd, TCompare ACompare) {
  // The insertion index can be AEnd + 1, one past the searched range, so callers must compare it
  // with the count before reading the item.
  const int32_t result = BinarySearch(AList, AStart, AEnd, ACompare);
  return result >= 0 ? result : ~result;
}

} // namespace

// Sets just the inputs of the search; the elements come later from Update, CopyFrom or the
// setters.
TdxDocumentLayoutPosition::TdxDocumentLayoutPosition(TdxDocumentLayout* ADocumentLayout,
                                                     TdxCustomPieceTable* APieceTable,
                                                     int32_t ALogPosition)
    : FDocumentLayout(ADocumentLayout), FPieceTable(APieceTable), FLogPosition(ALogPosition) {}

// The table row and cell are counted by hand, so they are let go through their setters;
// SetTableRow(nullptr) also releases the view info taken along with the row.
TdxDocumentLayoutPosition::~TdxDocumentLayoutPosition() {
  SetTableRow(nullptr);
  SetTableCell(nullptr);
  FRow.Reset();
  FCharacter.Reset();
  FBox.Reset();
  FColumn.Reset();
  FPageArea.Reset();
  FPage.Reset();
}

TdxCustomDocumentModel* TdxDocumentLayoutPosition::DocumentModel() const {
  return FDocumentLayout ? FDocumentLayout->DocumentModel() : nullptr;
}

// The cast is unchecked, so the piece table in use must really be a TdxSimplePieceTable.
TdxSimplePieceTable* TdxDocumentLayoutPosition::SimplePieceTable() const {
  return static_cast<TdxSimplePieceTable*>(GetPieceTable());
}

// Only raises the level and looks nothing up. The elements up to ADetailsLevel must already be
// set, because the update steps skip the search for a valid level and use what is stored.
void TdxDocumentLayoutPosition::IncreaseDetailsLevel(TdxDocumentLayoutDetailsLevel ADetailsLevel) {
  if (ADetailsLevel > FDetailsLevel)
    FDetailsLevel = ADetailsLevel;
}

// ---- Found levels -------------------------------------------------------------------

TdxPage* TdxDocumentLayoutPosition::Page() const {
  return static_cast<TdxPage*>(FPage.Get());
}
// Storing an element leaves FDetailsLevel alone, here and in the setters below. Unless the level
// is raised as well, the next Update that needs the page searches for it again and replaces this
// one.
void TdxDocumentLayoutPosition::SetPage(TdxPage* AValue) {
  FPage = AValue;
}
TdxPageArea* TdxDocumentLayoutPosition::PageArea() const {
  return static_cast<TdxPageArea*>(FPageArea.Get());
}
void TdxDocumentLayoutPosition::SetPageArea(TdxPageArea* AValue) {
  FPageArea = AValue;
}
TdxColumn* TdxDocumentLayoutPosition::Column() const {
  return static_cast<TdxColumn*>(FColumn.Get());
}
void TdxDocumentLayoutPosition::SetColumn(TdxColumn* AValue) {
  FColumn = AValue;
}
TdxRow* TdxDocumentLayoutPosition::Row() const {
  return static_cast<TdxRow*>(FRow.Get());
}
void TdxDocumentLayoutPosition::SetRow(TdxRow* AValue) {
  FRow = AValue;
}

TdxTableRowViewInfoBase* TdxDocumentLayoutPosition::TableRow() const {
  return FTableRow;
}

void TdxDocumentLayoutPosition::SetTableRow(TdxTableRowViewInfoBase* AValue) {
  // Setting the same row again must stop here: releasing first could drop the last reference and
  // destroy the row before it is counted again.
  if (FTableRow == AValue)
    return;
  TdxReferencedObject::Release(FTableViewInfo);
  TdxReferencedObject::Release(FTableRow);
  FTableRow = AValue;
  FTableViewInfo = nullptr;
  if (FTableRow) {
    TdxReferencedObject::AddReference(FTableRow);
    // The view info gets a reference of its own, so it stays alive as long as this position holds
    // the row. It is always taken from the row and never set separately.
    FTableViewInfo = FTableRow->TableViewInfo();
    TdxReferencedObject::AddReference(FTableViewInfo);
  }
}

TdxTableCellViewInfo* TdxDocumentLayoutPosition::TableCell() const {
  return FTableCell;
}

void TdxDocumentLayoutPosition::SetTableCell(TdxTableCellViewInfo* AValue) {
  // As with the table row, the same cell must not be released before it is counted again.
  if (FTableCell == AValue)
    return;
  TdxReferencedObject::Release(FTableCell);
  FTableCell = AValue;
  TdxReferencedObject::AddReference(FTableCell);
}

// ---- Copies -------------------------------------------------------------------------

void TdxDocumentLayoutPosition::CopyFrom(const TdxCloneable* ASource) {
  // A null source or one of another type leaves this position unchanged, without an error. The
  // document layout and piece table are not copied either, so both positions should have been
  // built for the same ones, as CreateEmptyClone ensures.
  auto* source = dynamic_cast<const TdxDocumentLayoutPosition*>(ASource);
  if (!source)
    return;
  FDetailsLevel = source->FDetailsLevel;
  FLogPosition = source->FLogPosition;
  FPage = source->FPage;
  FPageArea = source->FPageArea;
  FColumn = source->FColumn;
  FRow = source->FRow;
  FBox = source->FBox;
  FCharacter = source->FCharacter;
  // Row and cell go through the setters so that the reference counts stay right; plain assignment
  // would leave two holders sharing one count.
  SetTableRow(source->FTableRow);
  SetTableCell(source->FTableCell);
  FLeftOffset = source->FLeftOffset;
  FRightOffset = source->FRightOffset;
}

void TdxDocumentLayoutPosition::CopyFrom(const TdxDocumentLayoutPosition* ASource,
                                         TdxDocumentLayoutDetailsLevel ADetailsLevel) {
  // The level is set first because the IsValid checks below depend on it. It is taken from the
  // argument, not from the source, so the source must have reached at least ADetailsLevel. With
  // Column, for example, page, area and column are copied, while the finer elements, the log
  // position and the offsets keep their old values here.
  FDetailsLevel = ADetailsLevel;
  if (IsValid(TLevel::Page))
    FPage = ASource->FPage;
  if (IsValid(TLevel::PageArea))
    FPageArea = ASource->FPageArea;
  if (IsValid(TLevel::Column))
    FColumn = ASource->FColumn;
  if (IsValid(TLevel::TableCell))
    SetTableCell(ASource->FTableCell);
  if (IsValid(TLevel::Row))
    FRow = ASource->FRow;
  if (IsValid(TLevel::Box))
    FBox = ASource->FBox;
  if (IsValid(TLevel::Character))
    FCharacter = ASource->FCharacter;
}

// Carries over the layout, piece table and log position but no found elements, so the clone can be
// updated from scratch.
std::unique_ptr<TdxDocumentLayoutPosition> TdxDocumentLayoutPosition::CreateEmptyClone() const {
  return std::make_unique<TdxDocumentLayoutPosition>(FDocumentLayout, FPieceTable, FLogPosition);
}

std::unique_ptr<TdxDocumentLayoutPosition> TdxDocumentLayoutPosition::ClonePosition() const {
  std::unique_ptr<TdxDocumentLayoutPosition> result = CreateEmptyClone();
  result->CopyFrom(this);
  return result;
}

// ---- Update -------------------------------------------------------------------------

bool TdxDocumentLayoutPosition::Update(TdxPageCollection* APages,
                                       TdxDocumentLayoutDetailsLevel ADetailsLevel) {
  // Without the fallback, a position past the end of a list normally ends the walk instead of
  // settling on the last item.
  return Update(APages, ADetailsLevel, false);
}

bool TdxDocumentLayoutPosition::Update(TdxPageCollection* APages,
                                       TdxDocumentLayoutDetailsLevel ADetailsLevel,
                                       bool AUseLastAvailablePosition) {
  // Stored before the early return, so the flag also governs later direct calls of the index
  // searches.
  SetUseLastAvailablePosition(AUseLastAvailablePosition);
  // A level that is already valid is answered from the stored elements, and APages is not read.
  if (IsValid(ADetailsLevel))
    return true;
  // FDetailsLevel changes only after the whole walk, so during it IsValid still describes the
  // previous result. If Character is asked for and no box is found, the level becomes Row and the
  // answer is false.
  FDetailsLevel = UpdateCore(APages, ADetailsLevel);
  return IsValid(ADetailsLevel);
}

TLevel TdxDocumentLayoutPosition::UpdateCore(TdxPageCollection* APages, TLevel ADetailsLevel) {
  if (ADetailsLevel < TLevel::Page)
    return TLevel::None;
  // Must precede the walk, since the searches read the page count and the contents of the pages.
  EnsureFormattingComplete();
  return UpdatePageRecursive(APages, 0, ADetailsLevel);
}

TLevel TdxDocumentLayoutPosition::UpdatePageRecursive(TdxPageCollection* APages,
                                                      int32_t AStartIndex, TLevel ADetailsLevel) {
  // The pattern of all the steps below: search only if this level is not valid yet, answer the
  // level above when nothing is found, otherwise store the element and go on if a finer level is
  // wanted.
  if (!IsValid(TLevel::Page)) {
    TdxPage* page = LookupPage(APages, AStartIndex);
    if (!page)
      return TLevel::None;
    SetPage(page);
  }
  if (ADetailsLevel > TLevel::Page)
    return UpdatePageAreaRecursive(Page(), 0, ADetailsLevel);
  return TLevel::Page;
}

TdxPage* TdxDocumentLayoutPosition::LookupPage(TdxPageCollection* APages, int32_t AStartIndex) {
  // An empty collection gives the range 0 to -1, for which GetPageIndex answers -1 and this method
  // null.
  const int32_t index = GetPageIndex(APages, AStartIndex, APages->Count() - 1);
  return index < 0 ? nullptr : APages->GetItem(index);
}

TLevel TdxDocumentLayoutPosition::UpdatePageAreaRecursive(TdxPage* APage, int32_t AStartIndex,
                                                          TLevel ADetailsLevel) {
  if (!IsValid(TLevel::PageArea)) {
    TdxPageArea* area = LookupPageArea(APage, AStartIndex);
    if (!area)
      return TLevel::Page;
    SetPageArea(area);
    // Runs only for a newly found area and after it is stored, so the hook can already read
    // PageArea().
    AfterPageAreaFound(area);
  }
  if (ADetailsLevel > TLevel::PageArea)
    return UpdateColumnRecursive(PageArea()->Columns(), 0, ADetailsLevel);
  return TLevel::PageArea;
}

TdxPageArea* TdxDocumentLayoutPosition::LookupPageArea(TdxPage* APage, int32_t AStartIndex) {
  // Header and footer are recognised by their piece table alone. They come before the search by
  // position because log positions count within one piece table, and comparing them with the
  // body's areas would mean nothing.
  TdxCustomPieceTable* pieceTable = GetPieceTable();
  if (auto* header = static_cast<TdxPageArea*>(APage->Header()))
    if (header->PieceTable() == pieceTable)
      return header;
  if (auto* footer = static_cast<TdxPageArea*>(APage->Footer()))
    if (footer->PieceTable() == pieceTable)
      return footer;
  // Frames are asked before the main areas, so a position that belongs to a frame on this page
  // resolves to the frame's own area.
  if (TdxPageArea* frame = APage->FindParagraphFrameArea(SimplePieceTable(), FLogPosition))
    return frame;
  TdxPageAreaCollection* areas = APage->Areas();
  const int32_t index = GetPageAreaIndex(areas, AStartIndex, areas->Count() - 1);
  return index < 0 ? nullptr : areas->GetItem(index);
}

TLevel TdxDocumentLayoutPosition::UpdateColumnRecursive(TdxColumnCollection* AColumns,
                                                        int32_t AStartIndex, TLevel ADetailsLevel) {
  if (!IsValid(TLevel::Column)) {
    const int32_t index = GetColumnIndex(AColumns, AStartIndex, AColumns->Count() - 1);
    if (index < 0)
      return TLevel::PageArea;
    SetColumn(AColumns->GetItem(index));
  }
  if (ADetailsLevel > TLevel::Column)
    return UpdateCellRecursive(Column(), ADetailsLevel);
  return TLevel::Column;
}

TLevel TdxDocumentLayoutPosition::UpdateCellRecursive(TdxColumn* AColumn, TLevel ADetailsLevel) {
  // Outside a table the cell is set to null, which also clears a cell from an earlier walk. The
  // TableCell level still counts as reached, so users of TableCell() must expect null.
  if (!IsValid(TLevel::TableCell)) {
    TdxTableViewInfoCollection* tables = AColumn->InnerTables();
    SetTableCell(tables && !tables->Empty() ? BinarySearchTableCell(tables) : nullptr);
  }
  if (ADetailsLevel <= TLevel::TableCell)
    return TLevel::TableCell;
  // The page's final formatting may first lay other pages out, and those
  // pack the rows of pages far from the view, this one too when the caret
  // jumped there (Ctrl+End on a long file): the rows are taken after it.
  if (!IsValid(TLevel::Row))
    EnsurePageFormattingComplete(Page());
  // Inside a cell only that cell's rows are searched. The collection is made for this call and
  // owned here, so it must live until the recursion returns.
  if (TableCell()) {
    std::unique_ptr<TdxRowCollection> rows = TableCell()->GetRows(AColumn);
    return UpdateRowRecursive(rows.get(), 0, ADetailsLevel);
  }
  return UpdateRowRecursive(AColumn->Rows(), 0, ADetailsLevel);
}

TLevel TdxDocumentLayoutPosition::UpdateRowRecursive(TdxRowCollection* ARows, int32_t AStartIndex,
                                                     TLevel ADetailsLevel) {
  if (!IsValid(TLevel::Row)) {
    EnsurePageFormattingComplete(Page());
    const int32_t index = GetRowIndex(ARows, AStartIndex, ARows->Count() - 1);
    // GetRowIndex answers the count when the position lies past the last row, and 0 for an empty
    // list; both end here. The level falls back to Column rather than TableCell, so the next
    // Update looks the cell up again too.
    if (index < 0 || index >= ARows->Count())
      return TLevel::Column;
    SetRow(ARows->GetItem(index));
  }
  if (ADetailsLevel > TLevel::Row)
    return UpdateBoxRecursive(Row(), 0, ADetailsLevel);
  return TLevel::Row;
}

TLevel TdxDocumentLayoutPosition::UpdateBoxRecursive(TdxRow* ARow, int32_t AStartIndex,
                                                     TLevel ADetailsLevel) {
  if (!IsValid(TLevel::Box)) {
    TdxBoxCollection* boxes = ARow->Boxes();
    int32_t index = GetBoxIndex(boxes, AStartIndex, boxes->Count() - 1);
    // With four boxes and a position past the last, the index is 4: the fallback turns it into 3,
    // otherwise the walk ends at Row. An empty row has no last box, so the flag does not help
    // there.
    if (index >= boxes->Count()) {
      if (!GetUseLastAvailablePosition() || boxes->Empty())
        return TLevel::Row;
      index = boxes->Count() - 1;
    }
    SetBox(boxes->GetItem(index));
  }
  if (ADetailsLevel > TLevel::Box)
    return UpdateCharacterBoxRecursive(ARow, 0, ADetailsLevel);
  return TLevel::Box;
}

TLevel TdxDocumentLayoutPosition::UpdateCharacterBoxRecursive(TdxRow* ARow, int32_t AStartIndex,
                                                              TLevel) {
  if (!IsValid(TLevel::Character)) {
    // Characters are not stored in the row; a detail row is built for the box and dropped at the
    // end of this block, after the chosen character has been passed to SetCharacter.
    std::unique_ptr<TdxDetailRow> detail =
        FDocumentLayout->CreateDetailRowForBox(ARow, Box(), FSuppressSuspendFormatting);
    TdxCharacterBoxCollection* chars = detail->Characters();
    int32_t index = GetCharIndex(chars, AStartIndex, chars->Count() - 1);
    if (index >= chars->Count()) {
      // The last character also stands in when the cell starts a vertical merge, for the reason
      // that applies in GetRowIndex.
      if (chars->Empty() || !(GetUseLastAvailablePosition() || TableCellStartsVerticalMerge()))
        return TLevel::Box;
      index = chars->Count() - 1;
    }
    SetCharacter(chars->GetItem(index));
  }
  return TLevel::Character;
}

// True for the top cell of a vertical merge. BinarySearchTableCell answers this cell for positions
// in the cells it covers, so the position may lie past all of its own text.
bool TdxDocumentLayoutPosition::TableCellStartsVerticalMerge() const {
  return FTableCell && FTableCell->Cell() &&
         FTableCell->Cell()->VerticalMerging() == TdxMergingState::Restart;
}

// ---- Index searches -----------------------------------------------------------------

int32_t TdxDocumentLayoutPosition::GetRowIndex(TdxRowCollection* ARows, int32_t AStartIndex,
                                               int32_t AEndIndex) {
  const TdxBoxLogPositionComparable comparable(SimplePieceTable(), FLogPosition);
  int32_t result = SearchOrInsertionIndex(ARows, AStartIndex, AEndIndex, [&](TdxBoxBase* ABox) {
    return comparable.BoxAndLogPositionCompare(ABox);
  });
  // If the top cell of a merge ends at 20 and the position is 35 in a covered cell, no row matches
  // and the index equals the count. The last row is taken then, even without the fallback flag. An
  // empty list keeps its index 0, which equals the count.
  if (result >= ARows->Count() && ARows->Count() > 0 &&
      (GetUseLastAvailablePosition() || TableCellStartsVerticalMerge()))
    result = ARows->Count() - 1;
  return result;
}

int32_t TdxDocumentLayoutPosition::GetBoxIndex(TdxBoxCollection* ABoxes, int32_t AStartIndex,
                                               int32_t AEndIndex) {
  // Not clamped to the last box: the answer can equal the count, and UpdateBoxRecursive decides
  // what to do then.
  const TdxBoxLogPositionComparable comparable(SimplePieceTable(), FLogPosition);
  return SearchOrInsertionIndex(ABoxes, AStartIndex, AEndIndex, [&](TdxBoxBase* ABox) {
    return comparable.BoxAndLogPositionCompare(ABox);
  });
}

int32_t TdxDocumentLayoutPosition::GetCharIndex(TdxCharacterBoxCollection* AChars,
                                                int32_t AStartIndex, int32_t AEndIndex) {
  const TdxBoxLogPositionComparable comparable(SimplePieceTable(), FLogPosition);
  return SearchOrInsertionIndex(AChars, AStartIndex, AEndIndex, [&](TdxBoxBase* ABox) {
    return comparable.BoxAndLogPositionCompare(ABox);
  });
}

template <class TList, class TExact, class TContinues>
int32_t TdxDocumentLayoutPosition::FindBoxIndex(TList* AList, TExact AExact, TContinues AContinues,
                                                int32_t AStartIndex, int32_t AEndIndex) {
  // First looks for an item that starts exactly at the position. A miss still tells which item is
  // the last to start before it, and the exact comparison then has to decide only among few
  // candidates.
  const TdxBoxLogPositionComparable startComparable(SimplePieceTable(), FLogPosition);
  const int32_t found = BinarySearch(AList, AStartIndex, AEndIndex, [&](TdxBoxBase* ABox) {
    return startComparable.BoxStartAndLogPositionCompare(ABox);
  });
  if (found >= 0)
    return found;
  // With starts 0, 100 and 200 and position 150, the search gives ~2, so last is 1. A position
  // before the first start gives last -1 and resolves to item 0, or to -1 when the list is empty.
  const int32_t last = ~found - 1;
  if (last < 0)
    return AList->Count() == 0 ? -1 : 0;
  // An item that overlaps its predecessor may start before the position while the position itself
  // lies in an earlier item. The range therefore grows back over such items: if 3 and 2 continue
  // and 1 does not, last 3 gives the range 1 to 3.
  int32_t first = last;
  while (first > 0 && AContinues((*AList)[first]))
    --first;
  const int32_t exact = BinarySearch(AList, first, last, AExact);
  if (exact >= 0)
    return exact;
  // The position lies behind the candidates. If item 1 of three ends at 120, position 150 gives ~2
  // and resolves to item 2, the next one. Past the end of item 2 the result would be 3, so the
  // last item is answered with the fallback and -1 without it.
  if (~exact >= AList->Count())
    return GetUseLastAvailablePosition() ? AList->Count() - 1 : -1;
  return ~exact;
}

namespace {

bool ColumnContinues(TdxColumn* AColumn) {
  return AColumn && AColumn->IsIntersectedWithPrevColumn();
}

bool AreaContinues(TdxPageArea* AArea) {
  // Only the first column can overlap something in the preceding area; later columns overlap
  // columns of their own area.
  return AArea && !AArea->Columns()->Empty() && ColumnContinues(AArea->Columns()->First());
}

} // namespace

int32_t TdxDocumentLayoutPosition::GetPageIndex(TdxPageCollection* APages, int32_t AStartIndex,
                                                int32_t AEndIndex) {
  const TdxExactPageComparable exact(SimplePieceTable(), FLogPosition);
  return FindBoxIndex(
      APages, [&](TdxPage* APage) { return exact.ExactPageAndLogPositionCompare(APage); },
      [](TdxPage* APage) {
        // A page continues the one before when its first area does; the check for an empty page
        // must come before First().
        return !APage->Areas()->Empty() && AreaContinues(APage->Areas()->First());
      },
      AStartIndex, AEndIndex);
}

int32_t TdxDocumentLayoutPosition::GetPageAreaIndex(TdxPageAreaCollection* AAreas,
                                                    int32_t AStartIndex, int32_t AEndIndex) {
  const TdxExactPageComparable exact(SimplePieceTable(), FLogPosition);
  return FindBoxIndex(
      AAreas, [&](TdxPageArea* AArea) { return exact.ExactPageAreaAndLogPositionCompare(AArea); },
      AreaContinues, AStartIndex, AEndIndex);
}

int32_t TdxDocumentLayoutPosition::GetColumnIndex(TdxColumnCollection* AColumns,
                                                  int32_t AStartIndex, int32_t AEndIndex) {
  const TdxExactPageComparable exact(SimplePieceTable(), FLogPosition);
  return FindBoxIndex(
      AColumns, [&](TdxColumn* AColumn) { return exact.ExactColumnAndLogPositionCompare(AColumn); },
      ColumnContinues, AStartIndex, AEndIndex);
}

// The short forms search the whole list. For pages, areas and columns -1 means not found, also for
// an empty list.
int32_t TdxDocumentLayoutPosition::GetPageIndex(TdxPageCollection* APages) {
  return GetPageIndex(APages, 0, APages->Count() - 1);
}
int32_t TdxDocumentLayoutPosition::GetPageAreaIndex(TdxPageAreaCollection* AAreas) {
  return GetPageAreaIndex(AAreas, 0, AAreas->Count() - 1);
}
int32_t TdxDocumentLayoutPosition::GetColumnIndex(TdxColumnCollection* AColumns) {
  return GetColumnIndex(AColumns, 0, AColumns->Count() - 1);
}
// For rows, boxes and characters a miss is not negative: the answer may equal the count, so check
// it before reading the item.
int32_t TdxDocumentLayoutPosition::GetRowIndex(TdxRowCollection* ARows) {
  return GetRowIndex(ARows, 0, ARows->Count() - 1);
}
int32_t TdxDocumentLayoutPosition::GetBoxIndex(TdxBoxCollection* ABoxes) {
  return GetBoxIndex(ABoxes, 0, ABoxes->Count() - 1);
}
int32_t TdxDocumentLayoutPosition::GetCharIndex(TdxCharacterBoxCollection* AChars) {
  return GetCharIndex(AChars, 0, AChars->Count() - 1);
}

// ---- Table cells --------------------------------------------------------------------

TdxTableCellViewInfo* TdxDocumentLayoutPosition::FindCellByLogPosition(TdxTableViewInfo* ATable,
                                                                       int32_t ALogPosition) const {
  TdxParagraphBaseCollection* paragraphs = GetPieceTable()->Paragraphs();
  TdxTableCellViewInfoCollection& cells = ATable->Cells();
  // Relies on the cells standing in text order. Both ends of a cell's paragraph range belong to
  // it. With cells covering 10 to 19 and 30 to 39, position 25 matches neither and gives null.
  const int32_t index =
      BinarySearch(&cells, 0, cells.Count() - 1, [&](TdxTableCellViewInfo* ACell) -> int32_t {
        TdxTableCell* cell = ACell->Cell();
        if (ALogPosition < paragraphs->GetItemBase(cell->StartParagraphIndex())->LogPosition())
          return 1;
        if (ALogPosition > paragraphs->GetItemBase(cell->EndParagraphIndex())->EndLogPosition())
          return -1;
        return 0;
      });
  return index >= 0 ? cells[index] : nullptr;
}

TdxTableCellViewInfo*
TdxDocumentLayoutPosition::BinarySearchTableCell(TdxTableViewInfoCollection* AInnerTables) {
  TdxParagraphBaseCollection* paragraphs = GetPieceTable()->Paragraphs();
  TdxTableViewInfo* table = nullptr;
  // Walks from the end and stops at the first hit, so when the ranges of several tables contain
  // the position, as with nested tables, the one later in the collection wins. Tables without
  // cells are skipped because their first and last cell are read below.
  for (int32_t i = AInnerTables->Count() - 1; i >= 0 && !table; --i) {
    TdxTableViewInfo* candidate = (*AInnerTables)[i];
    TdxTableCellViewInfoCollection& cells = candidate->Cells();
    if (cells.Empty())
      continue;
    const int32_t first =
        paragraphs->GetItemBase(cells[0]->Cell()->StartParagraphIndex())->LogPosition();
    const int32_t last =
        paragraphs->GetItemBase(cells[cells.Count() - 1]->Cell()->EndParagraphIndex())
            ->EndLogPosition();
    if (first <= FLogPosition && FLogPosition <= last)
      table = candidate;
  }
  // Null means the position is in none of these tables, and the walk goes on with the column's own
  // rows.
  if (!table)
    return nullptr;
  if (TdxTableCellViewInfo* result = FindCellByLogPosition(table, FLogPosition))
    return result;
  // A cell a vertical merge covers has no view info of its own.
  const int32_t paragraphIndex = GetPieceTable()->FindParagraphIndexCore(FLogPosition);
  TdxTableCell* cell = paragraphIndex < 0
                           ? nullptr
                           : dynamic_cast<TdxTableCell*>(GetPieceTable()->GetParagraphCell(
                                 paragraphs->GetItemBase(paragraphIndex)));
  // The table's range contains the position, so a paragraph outside any cell contradicts the
  // layout and is raised as an error rather than answered with null.
  if (!cell)
    throw TdxInternalException(u"An internal error occurred", {});
  // The covered cell is replaced by the top cell of its merge, and the search is repeated with the
  // start of that cell. If the covered cell starts at 60 and the top one at 20, the table is
  // searched for 20. The answer is null if the top cell has no view info in this table.
  TdxTableCell* first = cell->Table()->GetFirstCellInVerticalMergingGroup(cell);
  return FindCellByLogPosition(
      table, paragraphs->GetItemBase(first->StartParagraphIndex())->LogPosition());
}

} // namespace zendrel
