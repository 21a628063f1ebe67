/*
 * Holds the behaviour of the layout tree from page down to column: a page owns areas beside its
 * header and footer, an area owns columns, and a column owns rows. Position queries and vertical
 * moves go down level by level, while export and hit testing hand the object to a visitor that
 * knows its class. A column keeps its rows either as objects in FRows or as one packed block in
 * FPackedRows, and the position queries and moves answer for both forms. Optional lists are made
 * when first asked for through their accessor, so code that only looks reads the inner pointer and
 * treats null as empty. The comparers and comparables at the end order boxes for sorting and tell
 * a search on which side of a page a log position lies.
 */
#include "engine/layout/Page.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <typeinfo>

#include "engine/base/Exceptions.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/LayoutExporter.h"
#include "engine/layout/PackedRowBoxes.h"
#include "engine/layout/Row.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/ContentType.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/tables/Table.h"
#include "platform/core/BinarySearch.h"

namespace zendrel {

namespace {

// Guards a column's switch between packed and unpacked rows, as the row
// lock in Row.cpp guards a row's boxes: two threads that unpack one column
// at once make its rows once. Reading rows beside the layout worker is not
// made safe by it: only the thread that holds the layout reads them.
std::mutex& PackedColumnLock() {
  // One mutex serves all columns. As a function-local static it is made on first use, and the
  // language makes that first use thread-safe.
  static std::mutex lock;
  return lock;
}

// Gives back a borrowed pointer: the unique_ptr keeps ownership, so the result dies when the owner
// resets the list, as ClearFloatingObjects does.
template <class T>
T* Lazy(std::unique_ptr<T>& AList) {
  if (!AList)
    AList = std::make_unique<T>();
  return AList.get();
}

// Deletes, from the last item down, each item AShouldDelete picks.
template <class TList, class TPredicate>
void DeleteWhere(TList* AList, const TPredicate& AShouldDelete) {
  // The page's lists are made lazily, so null just means nothing was ever added.
  if (!AList)
    return;
  // Deleting item i shifts the items after it, which were already tested. Going up instead would
  // skip the item that slides into the freed place.
  for (int32_t i = AList->Count() - 1; i >= 0; --i)
    if (AShouldDelete(AList->GetItem(i)))
      AList->Delete(i);
}

} // namespace

// ---- Paragraph frames of a column ---------------------------------------------------

void TdxParagraphFrameBoxCollection::ExportTo(IdxDocumentLayoutExporter* AExporter) const {
  for (TdxParagraphFrameBox* frame : *this)
    AExporter->ExportParagraphFrameBox(frame);
}

void TdxParagraphFrameBoxCollection::MoveVertically(int32_t ADeltaY) const {
  for (TdxParagraphFrameBox* frame : *this)
    frame->MoveVertically(ADeltaY);
}

// Deletes the frames whose paragraph index lies in AFrom to ATo, both ends included; MaxInt as ATo
// means no upper end. The search needs the list ordered by paragraph index.
void TdxParagraphFrameBoxCollection::ClearInvalidatedParagraphFrames(int32_t AFrom, int32_t ATo) {
  int32_t index = BinarySearchIndex(Count(), [&](int32_t AIndex) {
    return CompareInteger((*this)[AIndex]->ParagraphIndex(), AFrom);
  });
  // A miss comes back as the complement of the place where AFrom would go. With frames at
  // paragraphs 2, 5 and 9, the range 3 to 6 gives ~1, so index 1; frame 5 is within the range and
  // the work goes on. The range 6 to 8 lands on frame 9, past ATo, and nothing is deleted.
  if (index < 0) {
    index = ~index;
    if (index >= Count() || (*this)[index]->ParagraphIndex() > ATo)
      return;
  }
  // Runs from the end so that deletions leave lower indexes valid. Frames past ATo are met first
  // and kept: in the example above frame 9 stays and frame 5 goes.
  for (int32_t i = Count() - 1; i >= index; --i)
    if (ATo == MaxInt || (*this)[i]->ParagraphIndex() <= ATo)
      Delete(i);
}

TdxColumnExtendedBoxes::TdxColumnExtendedBoxes() = default;
TdxColumnExtendedBoxes::~TdxColumnExtendedBoxes() = default;

TdxTableViewInfoCollection* TdxColumnExtendedBoxes::Tables() {
  return Lazy(FTables);
}

TdxParagraphFrameBoxCollection* TdxColumnExtendedBoxes::ParagraphFrames() {
  return Lazy(FParagraphFrames);
}

// ---- TdxColumn ----------------------------------------------------------------------

TdxColumn::TdxColumn() = default;

// A column may die while still packed. The relaxed load is enough because nobody else may use an
// object that is being destroyed, and deleting null does nothing.
TdxColumn::~TdxColumn() {
  delete FPackedRows.load(std::memory_order_relaxed);
}

// Swaps the row objects for their packed form and tells whether it did. On false the column is
// unchanged, so the caller can still pack the rows one by one.
bool TdxColumn::PackRows() {
  // The packed form describes rows only, so a column with children or extended boxes stays as it
  // is, even when the lists inside the extended boxes are empty. The exact typeid test also turns
  // away classes derived from TdxColumn.
  if (RowsPacked() || typeid(*this) != typeid(TdxColumn) || FExtendedBoxes || !FChildren.Empty())
    return false;
  std::unique_ptr<TdxPackedColumnRows> packed = TdxPackedColumnRows::Pack(FRows);
  if (!packed)
    return false;
  // The rows are dropped only after packing has succeeded. Pack accepts only rows that nobody but
  // the list holds, so clearing the list loses no row that somebody still uses.
  std::lock_guard<std::mutex> lock(PackedColumnLock());
  FRows.ClearAndRelease();
  // The release store pairs with the acquire loads in the position queries: a thread that sees the
  // pointer also sees the packed data behind it.
  FPackedRows.store(packed.release(), std::memory_order_release);
  return true;
}

// Makes the row objects again in FRows and frees the packed form. Calling it on a column that is
// not packed does nothing.
void TdxColumn::UnpackRows() {
  std::lock_guard<std::mutex> lock(PackedColumnLock());
  // Read again under the lock: of two threads that arrive together, the second finds null here and
  // leaves, so the rows are not appended twice. The mutex gives the ordering, so relaxed is
  // enough.
  std::unique_ptr<TdxPackedColumnRows> packed(FPackedRows.load(std::memory_order_relaxed));
  if (!packed)
    return;
  packed->Unpack(FRows);
  // Null is published only after the rows are back; stored earlier, it would let another thread
  // take a half-filled FRows for the whole column. The packed object itself is freed when the
  // local pointer goes out of scope.
  FPackedRows.store(nullptr, std::memory_order_release);
}

// Making this object has a lasting effect: PackRows refuses a column that has one. Code that only
// wants to look should go through InnerTables or InnerParagraphFrames, which return null instead
// of creating it.
TdxColumnExtendedBoxes* TdxColumn::ExtendedBoxes() {
  return Lazy(FExtendedBoxes);
}

TdxParagraphFrameBoxCollection* TdxColumn::InnerParagraphFrames() const {
  return FExtendedBoxes ? FExtendedBoxes->InnerParagraphFrames() : nullptr;
}

bool TdxColumn::ShouldProcessParagraphFrames() const {
  TdxParagraphFrameBoxCollection* frames = InnerParagraphFrames();
  return frames && !frames->Empty();
}

// Tells whether the column opens with a table in which a cell of the first row began in an earlier
// piece of that table.
bool TdxColumn::IsIntersectedWithPrevColumn() const {
  const TdxRowCollection* rows = Rows();
  if (rows->Empty() || !rows->First()->IsTableCellRow())
    return false;
  // The first row may sit in a nested table, so the walk climbs to the outermost one; its first
  // row decides.
  TdxTableViewInfo* table = rows->First()->GetCellViewInfo()->TableViewInfo();
  while (table->ParentTableCellViewInfo())
    table = table->ParentTableCellViewInfo()->TableViewInfo();
  if (table->Rows().Empty())
    return false;
  for (TdxTableCellViewInfo* cell : table->Rows().First()->Cells())
    if (cell->IsStartOnPreviousTableViewInfo())
      return true;
  return false;
}

TdxTableViewInfoCollection* TdxColumn::InnerTables() const {
  return FExtendedBoxes ? FExtendedBoxes->InnerTables() : nullptr;
}

bool TdxColumn::ShouldProcessTables() const {
  TdxTableViewInfoCollection* tables = InnerTables();
  return tables && !tables->Empty();
}

void TdxColumn::RemoveTableViewInfoWithContent(TdxTableViewInfo* ATableViewInfo) {
  // The column's list may hold the last reference.
  TdxReferencedObject::AddReference(ATableViewInfo);
  // The table's rows go first, while the table is still in the column's list; the extra reference
  // keeps the object alive until both steps are done.
  ATableViewInfo->RemoveRowsFromIndex(0);
  if (TdxTableViewInfoCollection* tables = InnerTables())
    tables->Remove(ATableViewInfo);
  TdxReferencedObject::Release(ATableViewInfo);
}

// Removes the rows laid out in this very cell, matched by pointer, so rows of a table nested in
// it, which have their own cell, are not matched here. The frames of the cell's paragraphs, first
// to last, go too.
void TdxColumn::RemoveTableCellViewInfoContent(TdxTableCellViewInfo* ACell) {
  TdxRowCollection* rows = Rows();
  for (int32_t i = rows->Count() - 1; i >= 0; --i)
    if (rows->GetItem(i)->GetCellViewInfo() == ACell)
      rows->Delete(i);
  ClearInvalidatedParagraphFramesCore(ACell->Cell()->StartParagraphIndex(),
                                      ACell->Cell()->EndParagraphIndex());
}

void TdxColumn::RemoveEmptyTableViewInfos() {
  TdxTableViewInfoCollection* tables = InnerTables();
  if (!tables)
    return;
  // Passes repeat until one deletes nothing. Within a pass the index goes down, so a deletion does
  // not disturb the tables still to be looked at.
  bool removed = true;
  while (removed) {
    removed = false;
    for (int32_t i = tables->Count() - 1; i >= 1; --i) {
      TdxTableViewInfo* table = (*tables)[i];
      table->RemoveEmptyCells();
      if (table->Cells().Empty()) {
        tables->Delete(i);
        removed = true;
      }
    }
  }
}

// Keeps at most one frame per paragraph: a second call for the same paragraph does nothing. The
// piece table is compared as well, since paragraph indexes start over in each one. New frames go
// at the end, so paragraphs must come in rising order for the search in
// ClearInvalidatedParagraphFrames.
void TdxColumn::AddParagraphFrame(TdxSimpleParagraph* AParagraph) {
  TdxParagraphFrameBoxCollection* frames = ParagraphFrames();
  for (TdxParagraphFrameBox* frame : *frames)
    if (frame->ParagraphIndex() == AParagraph->Index() &&
        frame->PieceTable() == AParagraph->PieceTable())
      return;
  frames->Add(new TdxParagraphFrameBox(AParagraph));
}

void TdxColumn::ClearInvalidatedParagraphFrames(int32_t AFrom) {
  ClearInvalidatedParagraphFramesCore(AFrom, MaxInt);
}

void TdxColumn::ClearInvalidatedParagraphFramesCore(int32_t AFrom, int32_t ATo) {
  if (TdxParagraphFrameBoxCollection* frames = InnerParagraphFrames())
    frames->ClearInvalidatedParagraphFrames(AFrom, ATo);
}

// A packed column answers the binary searches over every page without
// making its rows again, as its first and last row would.
TdxFormatterPosition TdxColumn::GetFirstFormatterPosition() const {
  // With no packed form the answer comes from the rows. An empty column gives the maximum value,
  // which sorts it after real positions.
  if (const TdxPackedColumnRows* packed = FPackedRows.load(std::memory_order_acquire))
    return packed->FirstPos();
  return IsEmpty() ? TdxFormatterPosition::MaxValue()
                   : Rows()->First()->GetFirstFormatterPosition();
}

TdxFormatterPosition TdxColumn::GetLastFormatterPosition() const {
  if (const TdxPackedColumnRows* packed = FPackedRows.load(std::memory_order_acquire))
    return packed->LastPos();
  return IsEmpty() ? TdxFormatterPosition::MaxValue() : Rows()->Last()->GetLastFormatterPosition();
}

// The packed branch rebuilds the document position from the stored formatter position and its run,
// so no row has to be made.
TdxDocumentModelPosition TdxColumn::GetFirstPosition(TdxSimplePieceTable* APieceTable) const {
  if (const TdxPackedColumnRows* packed = FPackedRows.load(std::memory_order_acquire))
    return TdxBox::RunDocumentPosition(APieceTable, packed->FirstPos().RunIndex,
                                       packed->FirstPos());
  return IsEmpty() ? TdxDocumentModelPosition::MaxValue()
                   : Rows()->First()->GetFirstPosition(APieceTable);
}

TdxDocumentModelPosition TdxColumn::GetLastPosition(TdxSimplePieceTable* APieceTable) const {
  // The run passed on is the one where the last box starts, kept in its own field beside LastPos;
  // it is not taken from LastPos.RunIndex.
  if (const TdxPackedColumnRows* packed = FPackedRows.load(std::memory_order_acquire))
    return TdxBox::RunDocumentPosition(APieceTable, packed->LastStartRunIndex(), packed->LastPos());
  return IsEmpty() ? TdxDocumentModelPosition::MaxValue()
                   : Rows()->Last()->GetLastPosition(APieceTable);
}

void TdxColumn::MoveVertically(int32_t ADeltaY) {
  TdxNoPositionBox::MoveVertically(ADeltaY);
  // RowsPacked is a cheap first test without the lock. If another thread unpacks the column before
  // the lock is taken, the pointer is null by then, moved stays false and the row objects are
  // moved instead, so the shift is applied exactly once.
  bool moved = false;
  if (RowsPacked()) {
    std::lock_guard<std::mutex> lock(PackedColumnLock());
    if (TdxPackedColumnRows* packed = FPackedRows.load(std::memory_order_relaxed)) {
      // Only adds to a stored offset, so moving a packed column costs the same however many rows
      // it has.
      packed->MoveVertically(ADeltaY);
      moved = true;
    }
  }
  if (!moved)
    FRows.MoveVertically(ADeltaY);
  if (TdxParagraphFrameBoxCollection* frames = InnerParagraphFrames())
    frames->MoveVertically(ADeltaY);
  // The tables' cells and borders go with the rows they hold (a footer is
  // laid out higher up, then moved down to the page's bottom). The list
  // holds the nested tables too, so each moves once.
  if (TdxTableViewInfoCollection* tables = InnerTables())
    tables->MoveVertically(ADeltaY);
}

void TdxColumn::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  FullExporter(AExporter)->ExportColumn(this);
}

std::unique_ptr<TdxBoxHitTestCustomManager>
TdxColumn::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return FullCalculator(ACalculator)->CreateColumnHitTestManager(this);
}

// AItem comes from this collection, which is what makes the unchecked cast valid. The details
// level records how deep the hit test got.
void TdxColumnCollection::RegisterSuccessfulItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator,
                                                        TdxBoxBase* AItem) {
  TdxDocumentLayoutPosition* result = ACalculator->HitTestResult();
  result->SetColumn(static_cast<TdxColumn*>(AItem));
  result->IncreaseDetailsLevel(TdxDocumentLayoutDetailsLevel::Column);
}

void TdxColumnCollection::RegisterFailedItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator) {
  ACalculator->HitTestResult()->SetColumn(nullptr);
}

// ---- TdxPageArea --------------------------------------------------------------------

TdxPageArea::TdxPageArea(TdxContentTypeBase* AContentType, TdxSection* ASection)
    : FSection(ASection), FPieceTable(AContentType) {}

TdxPageArea::~TdxPageArea() = default;

// Null when the area has no content type.
TdxCustomPieceTable* TdxPageArea::PieceTable() const {
  return FPieceTable ? FPieceTable->PieceTable() : nullptr;
}

TdxFormatterPosition TdxPageArea::GetFirstFormatterPosition() const {
  return IsEmpty() ? TdxFormatterPosition::MaxValue()
                   : FColumns.First()->GetFirstFormatterPosition();
}

TdxFormatterPosition TdxPageArea::GetLastFormatterPosition() const {
  return IsEmpty() ? TdxFormatterPosition::MaxValue() : FColumns.Last()->GetLastFormatterPosition();
}

TdxDocumentModelPosition TdxPageArea::GetFirstPosition(TdxSimplePieceTable* APieceTable) const {
  return IsEmpty() ? TdxDocumentModelPosition::MaxValue()
                   : FColumns.First()->GetFirstPosition(APieceTable);
}

TdxDocumentModelPosition TdxPageArea::GetLastPosition(TdxSimplePieceTable* APieceTable) const {
  return IsEmpty() ? TdxDocumentModelPosition::MaxValue()
                   : FColumns.Last()->GetLastPosition(APieceTable);
}

void TdxPageArea::MoveVertically(int32_t ADeltaY) {
  TdxNoPositionBox::MoveVertically(ADeltaY);
  FColumns.MoveVertically(ADeltaY);
  // Line numbers are kept beside the columns, not inside them, so they need their own shift to
  // stay level with their rows.
  FLineNumbers.MoveVertically(ADeltaY);
}

void TdxPageArea::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  FullExporter(AExporter)->ExportPageArea(this);
}

std::unique_ptr<TdxBoxHitTestCustomManager>
TdxPageArea::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return FullCalculator(ACalculator)->CreatePageAreaHitTestManager(this);
}

// The cast is checked: a content type of another class gives null, and so does a missing one.
TdxSectionHeader* TdxHeaderPageArea::Header() const {
  return dynamic_cast<TdxSectionHeader*>(ContentType());
}

TdxSectionFooter* TdxFooterPageArea::Footer() const {
  return dynamic_cast<TdxSectionFooter*>(ContentType());
}

void TdxPageAreaCollection::RegisterSuccessfulItemHitTest(
    TdxBoxHitTestCustomCalculator* ACalculator, TdxBoxBase* AItem) {
  TdxDocumentLayoutPosition* result = ACalculator->HitTestResult();
  result->SetPageArea(static_cast<TdxPageArea*>(AItem));
  result->IncreaseDetailsLevel(TdxDocumentLayoutDetailsLevel::PageArea);
}

void TdxPageAreaCollection::RegisterFailedItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator) {
  ACalculator->HitTestResult()->SetPageArea(nullptr);
}

// ---- TdxPage ------------------------------------------------------------------------

uint64_t TdxPage::NextPrimaryFormattingStamp() {
  // Shared by all pages and atomic, so no two calls get the same stamp on whatever thread. The
  // first call returns 1, which leaves 0 free to mean no stamp.
  static std::atomic<uint64_t> last{0};
  return ++last;
}

TdxPage::TdxPage(TdxPage* APageNumberSource) : FPageNumberSource(APageNumberSource) {}

TdxPage::~TdxPage() = default;

// The stored pointer has a more general type; the unchecked cast relies on SetHeader accepting
// nothing but a header area.
TdxHeaderPageArea* TdxPage::Header() const {
  return static_cast<TdxHeaderPageArea*>(FHeader.Get());
}

void TdxPage::SetHeader(TdxHeaderPageArea* AValue) {
  if (AValue != Header())
    FHeader = AValue;
}

TdxFooterPageArea* TdxPage::Footer() const {
  return static_cast<TdxFooterPageArea*>(FFooter.Get());
}

void TdxPage::SetFooter(TdxFooterPageArea* AValue) {
  if (AValue != Footer())
    FFooter = AValue;
}

// This and the three accessors below create the list when it is missing. Const readers and the
// clearing methods use the inner pointers, so that looking at a page does not allocate.
TdxFloatingObjectBoxList* TdxPage::FloatingObjects() {
  return Lazy(FInnerFloatingObjects);
}
TdxFloatingObjectBoxList* TdxPage::ForegroundFloatingObjects() {
  return Lazy(FInnerForegroundFloatingObjects);
}
TdxFloatingObjectBoxList* TdxPage::BackgroundFloatingObjects() {
  return Lazy(FInnerBackgroundFloatingObjects);
}
TdxParagraphFrameBoxList* TdxPage::ParagraphFrames() {
  return Lazy(FInnerParagraphFrames);
}

TdxColumn* TdxPage::GetLastColumn() const {
  return FAreas.Empty() ? nullptr : FAreas.Last()->Columns()->Last();
}

// Picks the area that shows the given piece table: the header or footer when it is theirs, else
// the first body area for the main text. Null means the page does not show that piece table.
TdxPageArea* TdxPage::GetActiveFirstArea(TdxCustomPieceTable* APieceTable) const {
  if (Header() && Header()->PieceTable() == APieceTable)
    return Header();
  if (Footer() && Footer()->PieceTable() == APieceTable)
    return Footer();
  return APieceTable && APieceTable->IsMain() ? FAreas.First() : nullptr;
}

TdxPageArea* TdxPage::GetActiveLastArea(TdxCustomPieceTable* APieceTable) const {
  if (Header() && Header()->PieceTable() == APieceTable)
    return Header();
  if (Footer() && Footer()->PieceTable() == APieceTable)
    return Footer();
  return APieceTable && APieceTable->IsMain() ? FAreas.Last() : nullptr;
}

TdxFloatingObjectBox* TdxPage::FindFloatingObject(TdxFloatingObjectAnchorRun* ARun) const {
  // Reads the inner pointers so that no empty list is created. The anchor run is compared by
  // identity, and the lists are tried in this order.
  for (TdxFloatingObjectBoxList* list :
       {FInnerFloatingObjects.get(), FInnerForegroundFloatingObjects.get(),
        FInnerBackgroundFloatingObjects.get()}) {
    if (!list)
      continue;
    for (int32_t i = 0; i < list->Count(); ++i)
      if (list->GetItem(i)->GetFloatingObjectRun() == ARun)
        return list->GetItem(i);
  }
  return nullptr;
}

void TdxPage::ClearFloatingObjects() {
  FInnerFloatingObjects.reset();
  FInnerForegroundFloatingObjects.reset();
  FInnerBackgroundFloatingObjects.reset();
}

void TdxPage::ClearParagraphFrames() {
  FInnerParagraphFrames.reset();
}

// Drops what must be laid out again from ARunIndex on. Without a piece table every floating object
// and paragraph frame goes; otherwise only boxes of that piece table starting at the run or later.
// With 40, a box starting in run 40 goes and one in run 39 stays.
void TdxPage::ClearInvalidatedContent(int32_t ARunIndex, TdxCustomPieceTable* APieceTable) {
  auto invalidated = [&](auto* ABox) {
    return !APieceTable ||
           (ABox->PieceTable() == APieceTable && ABox->StartPos().RunIndex >= ARunIndex);
  };
  DeleteWhere(FInnerFloatingObjects.get(), invalidated);
  DeleteWhere(FInnerForegroundFloatingObjects.get(), invalidated);
  DeleteWhere(FInnerBackgroundFloatingObjects.get(), invalidated);
  DeleteWhere(FInnerParagraphFrames.get(), invalidated);
  ClearFootNotes(ARunIndex);
  ClearComments(APieceTable, ARunIndex);
}

void TdxPage::ClearFootNotes(int32_t ARunIndex) {
  // Goes by the run that refers to the note, with no regard to the piece table given to
  // ClearInvalidatedContent.
  DeleteWhere(FInnerFootNotes.get(), [&](const TdxFootNotePageArea* AArea) {
    return AArea->ReferenceRunIndex() >= ARunIndex;
  });
}

// This layout keeps no comments on its pages.
void TdxPage::ClearComments(TdxCustomPieceTable*, int32_t) {}

// The result is a new list, so callers may reorder it without touching the page. Foreground
// objects follow the ordinary ones, an order the sorted variant uses for ties.
std::unique_ptr<TdxFloatingObjectBoxList> TdxPage::GetNonBackgroundFloatingObjects() {
  auto result = std::make_unique<TdxFloatingObjectBoxList>();
  for (TdxFloatingObjectBoxList* list : {FloatingObjects(), ForegroundFloatingObjects()})
    for (TdxBoxBase* box : *list)
      result->Add(box);
  return result;
}

std::unique_ptr<TdxFloatingObjectBoxList> TdxPage::GetSortedNonBackgroundFloatingObjects() {
  std::unique_ptr<TdxFloatingObjectBoxList> objects = GetNonBackgroundFloatingObjects();
  std::vector<TdxBoxBase*> sorted(objects->begin(), objects->end());
  const TZOrderComparer comparer;
  // The stable sort keeps objects of equal z-order as they were listed: with orders 3, 1 and 3 the
  // result is 1, then the first 3, then the second.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](TdxBoxBase* A, TdxBoxBase* B) { return comparer.Compare(A, B) < 0; });
  auto result = std::make_unique<TdxFloatingObjectBoxList>();
  for (TdxBoxBase* box : sorted)
    result->Add(box);
  return result;
}

std::unique_ptr<TdxParagraphFrameBoxList> TdxPage::GetParagraphFrames() const {
  auto result = std::make_unique<TdxParagraphFrameBoxList>();
  if (FInnerParagraphFrames)
    for (TdxBoxBase* box : *FInnerParagraphFrames)
      result->Add(box);
  return result;
}

// Same scheme as the floating objects, but ordered by paragraph index; frames with equal indexes
// keep their list order.
std::unique_ptr<TdxParagraphFrameBoxList> TdxPage::GetSortedParagraphFrames() const {
  std::unique_ptr<TdxParagraphFrameBoxList> frames = GetParagraphFrames();
  std::vector<TdxBoxBase*> sorted(frames->begin(), frames->end());
  const TIndexComparer comparer;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](TdxBoxBase* A, TdxBoxBase* B) { return comparer.Compare(A, B) < 0; });
  auto result = std::make_unique<TdxParagraphFrameBoxList>();
  for (TdxBoxBase* box : sorted)
    result->Add(box);
  return result;
}

namespace {

// The area the frame's text was laid out in; none before it was.
TdxPageArea* ParagraphFrameTextArea(const TdxParagraphFrameBox* AFrame,
                                    TdxSimplePieceTable* APieceTable) {
  // A frame's text has a document layout of its own, with its own pages. A non-null result
  // promises that the first column has at least one row, which FindParagraphFrameArea relies on
  // when it asks for the first and last row.
  if (AFrame->PieceTable() != APieceTable || !AFrame->DocumentLayout())
    return nullptr;
  TdxPageCollection* pages = AFrame->DocumentLayout()->Pages();
  if (pages->Empty() || pages->First()->Areas()->Empty())
    return nullptr;
  TdxPageArea* area = pages->First()->Areas()->First();
  return area->Columns()->Empty() || area->Columns()->First()->Rows()->Empty() ? nullptr : area;
}

} // namespace

std::vector<TdxPageArea*> TdxPage::GetParagraphFrameAreas(TdxSimplePieceTable* APieceTable) const {
  std::vector<TdxPageArea*> result;
  if (FInnerParagraphFrames)
    for (int32_t i = 0; i < FInnerParagraphFrames->Count(); ++i)
      if (TdxPageArea* area =
              ParagraphFrameTextArea(FInnerParagraphFrames->GetItem(i), APieceTable))
        result.push_back(area);
  return result;
}

TdxPageArea* TdxPage::FindParagraphFrameArea(TdxSimplePieceTable* APieceTable,
                                             int32_t ALogPosition) const {
  // Both ends count as inside: with rows from 120 to 135, position 135 is found and 136 is not.
  // When several frames match, the first in the page's list wins.
  for (TdxPageArea* area : GetParagraphFrameAreas(APieceTable)) {
    TdxRowCollection* rows = area->Columns()->First()->Rows();
    if (rows->First()->GetFirstPosition(APieceTable).LogPosition() <= ALogPosition &&
        ALogPosition <= rows->Last()->GetLastPosition(APieceTable).LogPosition())
      return area;
  }
  return nullptr;
}

TdxPage* TdxPage::FindParagraphFramePageAt(TdxSimplePieceTable* APieceTable,
                                           const TPoint& APoint) const {
  if (!FInnerParagraphFrames)
    return nullptr;
  // The frame drawn last lies on top.
  for (int32_t i = FInnerParagraphFrames->Count() - 1; i >= 0; --i) {
    TdxParagraphFrameBox* frame = FInnerParagraphFrames->GetItem(i);
    TdxPageArea* area = ParagraphFrameTextArea(frame, APieceTable);
    // Left and top belong to the frame, right and bottom do not: with Left 100 and Right 300, X
    // 100 hits and 300 misses, so frames that touch do not both claim a point. The page returned
    // is the one in the frame's own layout, not this page.
    const TRect& bounds = frame->ActualSizeBounds();
    if (area && APoint.X >= bounds.Left && APoint.X < bounds.Right && APoint.Y >= bounds.Top &&
        APoint.Y < bounds.Bottom)
      return frame->DocumentLayout()->Pages()->First();
  }
  return nullptr;
}

TdxFormatterPosition TdxPage::GetFirstFormatterPosition() const {
  return IsEmpty() ? TdxFormatterPosition::MaxValue() : FAreas.First()->GetFirstFormatterPosition();
}

TdxFormatterPosition TdxPage::GetLastFormatterPosition() const {
  return IsEmpty() ? TdxFormatterPosition::MaxValue() : FAreas.Last()->GetLastFormatterPosition();
}

// An empty page and a piece table the page does not show both give the maximum value. IsEmpty is
// asked first because the area lookup takes the first body area without a check.
TdxDocumentModelPosition TdxPage::GetFirstPosition(TdxSimplePieceTable* APieceTable) const {
  TdxPageArea* area = IsEmpty() ? nullptr : GetActiveFirstArea(APieceTable);
  return area ? area->GetFirstPosition(APieceTable) : TdxDocumentModelPosition::MaxValue();
}

TdxDocumentModelPosition TdxPage::GetLastPosition(TdxSimplePieceTable* APieceTable) const {
  if (IsEmpty())
    return TdxDocumentModelPosition::MaxValue();
  if (TdxPageArea* area = GetActiveLastArea(APieceTable))
    return area->GetLastPosition(APieceTable);
  // Unlike GetFirstPosition, a piece table that is not on the page gives an invalidated position
  // bound to that table, so callers must be ready for both this and the maximum value.
  TdxDocumentModelPosition result(APieceTable);
  result.Invalidate();
  return result;
}

void TdxPage::MoveVertically(int32_t ADeltaY) {
  TdxNoPositionBox::MoveVertically(ADeltaY);
  FAreas.MoveVertically(ADeltaY);
  // Header and footer are held outside FAreas and may be missing, so each is moved on its own; the
  // client bounds follow to stay in line with the content.
  if (FHeader)
    FHeader->MoveVertically(ADeltaY);
  if (FFooter)
    FFooter->MoveVertically(ADeltaY);
  FClientBounds.Offset(0, ADeltaY);
}

void TdxPage::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  FullExporter(AExporter)->ExportPage(this);
}

std::unique_ptr<TdxBoxHitTestCustomManager>
TdxPage::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return FullCalculator(ACalculator)->CreatePageHitTestManager(this);
}

// A page is a container, not a piece of text, so this and the two methods below have no meaningful
// answer and throw if anybody calls them.
RefPtr<TdxBox> TdxPage::CreateBox() const {
  throw TdxInternalException(u"Internal error!", {});
}
TdxRunBase* TdxPage::GetRun(TdxSimplePieceTable*) const {
  throw TdxInternalException(u"Internal error!", {});
}
String TdxPage::GetText(TdxSimplePieceTable*) const {
  throw TdxInternalException(u"Internal error!", {});
}

void TdxPageCollection::RegisterSuccessfulItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator,
                                                      TdxBoxBase* AItem) {
  TdxDocumentLayoutPosition* result = ACalculator->HitTestResult();
  result->SetPage(static_cast<TdxPage*>(AItem));
  result->IncreaseDetailsLevel(TdxDocumentLayoutDetailsLevel::Page);
}

void TdxPageCollection::RegisterFailedItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator) {
  ACalculator->HitTestResult()->SetPage(nullptr);
}

// ---- Comparers and comparables ------------------------------------------------------

int32_t TIndexComparer::Compare(const TdxBoxBase* ALeft, const TdxBoxBase* ARight) const {
  // The casts are unchecked: only paragraph frame boxes may be passed in.
  return CompareInteger(static_cast<const TdxParagraphFrameBox*>(ALeft)->ParagraphIndex(),
                        static_cast<const TdxParagraphFrameBox*>(ARight)->ParagraphIndex());
}

int32_t TZOrderComparer::Compare(const TdxBoxBase* ALeft, const TdxBoxBase* ARight) const {
  // Works only on floating object boxes, as the cast is unchecked. The order is read from the
  // anchor run's properties at each comparison.
  auto order = [](const TdxBoxBase* ABox) {
    return static_cast<const TdxFloatingObjectBox*>(ABox)
        ->GetFloatingObjectRun()
        ->FloatingObjectProperties()
        ->ZOrder();
  };
  return CompareInteger(order(ALeft), order(ARight));
}

// The sign tells where the page lies relative to the position: 1 when the page begins after it, -1
// when the page ends before it, 0 when the page contains it.
int32_t TdxExactPageComparable::ExactPageAndLogPositionCompare(const TdxPage* APage) const {
  const int32_t first = APage->GetFirstPosition(FPieceTable).LogPosition();
  if (FLogPosition < first)
    return 1;
  if (FLogPosition == first)
    return 0;
  const TdxPageAreaCollection* areas = APage->Areas();
  if (areas->Empty())
    return -1;
  const int32_t result = ExactPageAreaAndLogPositionCompare(areas->First());
  // A result of 0 or 1 from the first area settles the matter, and with a single area so does -1.
  if (areas->Count() == 1 || result >= 0)
    return result;
  // Past the first area, only lying past the last one as well puts the position after the page.
  // With areas at 0-99, 100-199 and 200-299, position 150 gives -1 for the first and 1 for the
  // last, which becomes 0: it lies in between, and the middle areas need not be read.
  return ExactPageAreaAndLogPositionCompare(areas->Last()) < 0 ? -1 : 0;
}

int32_t
TdxExactPageComparable::ExactPageAreaAndLogPositionCompare(const TdxPageArea* APageArea) const {
  const int32_t first = APageArea->GetFirstPosition(FPieceTable).LogPosition();
  if (FLogPosition < first)
    return 1;
  if (FLogPosition == first)
    return 0;
  const TdxColumnCollection* columns = APageArea->Columns();
  if (columns->Empty())
    return -1;
  // The same first-and-last test as for areas, one level down: a position between the first and
  // last column counts as inside the area.
  const int32_t result = ExactColumnAndLogPositionCompare(columns->First());
  if (columns->Count() == 1 || result >= 0)
    return result;
  return ExactColumnAndLogPositionCompare(columns->Last()) < 0 ? -1 : 0;
}

// Columns hold no tables in this layout yet: a position is in the column
// when it is not after the column's last position.
int32_t TdxExactPageComparable::ExactColumnAndLogPositionCompare(const TdxColumn* AColumn) const {
  const int32_t first = AColumn->GetFirstPosition(FPieceTable).LogPosition();
  if (FLogPosition < first)
    return 1;
  if (FLogPosition == first)
    return 0;
  // The last position still belongs to the column: for one running from 100 to 149, 149 gives 0
  // and 150 gives -1.
  return FLogPosition > AColumn->GetLastPosition(FPieceTable).LogPosition() ? -1 : 0;
}

} // namespace zendrel
