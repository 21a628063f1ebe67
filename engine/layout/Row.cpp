/*
 * Keeps a row's boxes in one of two forms, a live collection or a packed copy, and switches
 * between them under one lock shared by all rows. Reading Boxes() on a packed row unpacks it,
 * while position queries and vertical moves work on the packed form directly. Decorations live in
 * a separate object made on first write access, and a row that has one is not packed. TdxRow
 * extends that object through a virtual factory, which is what its downcasts rest on. The row
 * collection at the end records hit rows in the hit test's result.
 */
#include "engine/layout/Row.h"

#include <mutex>
#include <typeinfo>

#include "engine/base/Exceptions.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/LayoutExporter.h"
#include "engine/layout/PackedRowBoxes.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/SimpleParagraph.h"

namespace zendrel {

namespace {

// Guards a row's switch between packed and unpacked boxes: packing,
// unpacking, replacing and moving the packed boxes take it, so two threads
// that unpack one row at once make its boxes once. It does not make reading
// rows safe beside the layout worker: reads of a row's boxes and of its
// packed positions take no lock, and a row the worker may pack or format
// again is read only by the thread that holds the layout (the worker, or
// the UI thread while it holds the worker suspended, as paints and the
// layout API's reads do).
std::mutex& UnpackLock() {
  // One mutex serves every row, so rows carry none of their own. It is not recursive: code that
  // holds it must not call Boxes() on a packed row, which would take it again.
  static std::mutex lock;
  return lock;
}

// Makes the list on first use and returns a pointer that AList still owns. A later Clear of that
// list leaves the pointer dangling, and the next call makes a new, empty list.
template <class T>
T* LazyRowPart(std::unique_ptr<T>& AList) {
  if (!AList)
    AList = std::make_unique<T>();
  return AList.get();
}

} // namespace

// ---- Decorations -------------------------------------------------------------------

void TdxHighlightAreaCollection::MoveVertically(int32_t ADeltaY) {
  for (TdxHighlightArea& area : *this)
    area.MoveVertically(ADeltaY);
}

// Both rectangles move together, so the line keeps its place inside its clip. The thickness and
// the underline position stay as they are.
void TdxUnderlineBox::MoveVertically(int32_t ADeltaY) {
  FUnderlineBounds.Offset(0, ADeltaY);
  FClipBounds.Offset(0, ADeltaY);
}

void TdxUnderlineBoxCollectionBase::MoveVertically(int32_t ADeltaY) const {
  for (TdxUnderlineBox* box : *this)
    box->MoveVertically(ADeltaY);
}

void TdxErrorBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  AExporter->ExportErrorBox(this);
}

// Defined here and not in the header, which only forward-declares TdxSpecialTextBox: destroying
// the list needs the complete type.
TdxSimpleRowExtendedBoxes::TdxSimpleRowExtendedBoxes() = default;
TdxSimpleRowExtendedBoxes::~TdxSimpleRowExtendedBoxes() = default;

TdxUnderlineBoxCollection* TdxSimpleRowExtendedBoxes::Underlines() {
  return LazyRowPart(FUnderlines);
}
TdxUnderlineBoxCollection* TdxSimpleRowExtendedBoxes::Strikeouts() {
  return LazyRowPart(FStrikeouts);
}
TdxErrorBoxCollection* TdxSimpleRowExtendedBoxes::Errors() {
  return LazyRowPart(FErrors);
}
TdxHighlightAreaCollection* TdxSimpleRowExtendedBoxes::HighlightAreas() {
  return LazyRowPart(FHighlightAreas);
}
TdxHiddenTextUnderlineBoxCollection* TdxSimpleRowExtendedBoxes::HiddenTextBoxes() {
  return LazyRowPart(FHiddenTextBoxes);
}
TdxSpecialTextBoxCollection* TdxSimpleRowExtendedBoxes::SpecialTextBoxes() {
  return LazyRowPart(FSpecialTextBoxes);
}
TdxRowBoxRangeCollection* TdxSimpleRowExtendedBoxes::BoxRanges() {
  return LazyRowPart(FBoxRanges);
}
void TdxSimpleRowExtendedBoxes::ClearSpecialTextBoxes() {
  FSpecialTextBoxes.reset();
}

TdxRowExtendedBoxes::TdxRowExtendedBoxes() = default;

// Out of line, like some of the clears below, because unique_ptr must see the complete mark and
// interval collections to delete them, and the header only forward-declares these.
TdxRowExtendedBoxes::~TdxRowExtendedBoxes() = default;

TdxVisitableDocumentIntervalBoxCollection* TdxRowExtendedBoxes::BookmarkBoxes() {
  return LazyRowPart(FBookmarkBoxes);
}
TdxVisitableDocumentIntervalBoxCollection* TdxRowExtendedBoxes::CommentBoxes() {
  return LazyRowPart(FCommentBoxes);
}
TdxHighlightAreaCollection* TdxRowExtendedBoxes::CommentHighlightAreas() {
  return LazyRowPart(FCommentHighlightAreas);
}
TdxCustomMarkBoxCollection* TdxRowExtendedBoxes::CustomMarkBoxes() {
  return LazyRowPart(FCustomMarkBoxes);
}
TdxHighlightAreaCollection* TdxRowExtendedBoxes::FieldHighlightAreas() {
  return LazyRowPart(FFieldHighlightAreas);
}
TdxVisitableDocumentIntervalBoxCollection* TdxRowExtendedBoxes::RangePermissionBoxes() {
  return LazyRowPart(FRangePermissionBoxes);
}
TdxHighlightAreaCollection* TdxRowExtendedBoxes::RangePermissionHighlightAreas() {
  return LazyRowPart(FRangePermissionHighlightAreas);
}
void TdxRowExtendedBoxes::ClearBookmarkBoxes() {
  FBookmarkBoxes.reset();
}
void TdxRowExtendedBoxes::ClearCommentBoxes() {
  FCommentBoxes.reset();
}
void TdxRowExtendedBoxes::ClearCustomMarkBoxes() {
  FCustomMarkBoxes.reset();
}
void TdxRowExtendedBoxes::ClearRangePermissionBoxes() {
  FRangePermissionBoxes.reset();
}

// ---- TdxSimpleRow -------------------------------------------------------------------

TdxSimpleRow::TdxSimpleRow() = default;

TdxSimpleRow::~TdxSimpleRow() {
  // The atomic holds an owning raw pointer, so it is deleted by hand; null is fine. No other
  // thread may still use a row that is being destroyed, so the load needs no ordering.
  delete FPackedBoxes.load(std::memory_order_relaxed);
}

bool TdxSimpleRow::PackBoxes() {
  // The exact type test also turns away classes derived from TdxRow, such as table cell rows.
  // Extended boxes bar packing even when their lists are empty, and nothing resets them, so one
  // call of a creating getter keeps the row unpacked for good.
  if (BoxesPacked() || typeid(*this) != typeid(TdxRow) || FExtendedBoxes || GetNumberingListBox())
    return false;
  // Built before the lock is taken, so the caller must keep other threads from changing the boxes
  // meanwhile. A null result leaves the row as it was.
  std::unique_ptr<TdxPackedRowBoxes> packed = TdxPackedRowBoxes::Pack(FBoxes, FBounds.Top);
  if (!packed)
    return false;
  std::lock_guard<std::mutex> lock(UnpackLock());
  // The live boxes go before the packed pointer is published, which keeps the rule that FBoxes is
  // empty while the row is packed. The release store pairs with the acquire loads in the readers,
  // so they see a finished packed object.
  FBoxes.ClearAndRelease();
  FPackedBoxes.store(packed.release(), std::memory_order_release);
  return true;
}

// Takes ownership and drops whatever the row held before, live or packed. Null leaves a row
// without boxes. The row's own bounds are not touched, so the caller sets them to match.
void TdxSimpleRow::SetPackedBoxes(std::unique_ptr<TdxPackedRowBoxes> ABoxes) {
  std::lock_guard<std::mutex> lock(UnpackLock());
  FBoxes.ClearAndRelease();
  delete FPackedBoxes.exchange(ABoxes.release(), std::memory_order_acq_rel);
}

void TdxSimpleRow::UnpackBoxes() {
  std::lock_guard<std::mutex> lock(UnpackLock());
  // Checked again under the lock: of two threads that both saw a packed row, the second finds null
  // here and returns, with the boxes already made. The lock gives the ordering, so a relaxed load
  // is enough. The packed object is freed on return, which ends pointers got from PackedBoxes().
  std::unique_ptr<TdxPackedRowBoxes> packed(FPackedBoxes.load(std::memory_order_relaxed));
  if (!packed)
    return;
  packed->Unpack(FBoxes);
  // Cleared only after FBoxes is filled: a thread that reads null takes the live boxes without the
  // lock, and the release store makes them visible to it.
  FPackedBoxes.store(nullptr, std::memory_order_release);
}

// Creation goes through the virtual CreateExtendedBoxes(), so a TdxRow gets its larger set of
// lists. Use the Inner getters just to look, as this call also stops the row from being packed
// later.
TdxSimpleRowExtendedBoxes* TdxSimpleRow::ExtendedBoxes() {
  if (!FExtendedBoxes)
    FExtendedBoxes = CreateExtendedBoxes();
  return FExtendedBoxes.get();
}

std::unique_ptr<TdxSimpleRowExtendedBoxes> TdxSimpleRow::CreateExtendedBoxes() const {
  return std::make_unique<TdxSimpleRowExtendedBoxes>();
}

void TdxSimpleRow::SetParagraph(TdxCustomParagraph* AValue) {
  if (!AValue)
    throw Exception(u"Bad Paragraph");
  FParagraph = AValue;
}

// The top stays and the bottom moves: with the top at 100, a height of 20 puts the bottom at 120.
// Zero is accepted.
void TdxSimpleRow::SetHeight(int32_t AValue) {
  if (AValue < 0)
    throw Exception(u"Height < 0!");
  FBounds.Bottom = FBounds.Top + AValue;
}

// Neither function makes the extended boxes. Clearing frees the one list and keeps the object that
// holds it.
#define ZENDREL_ROW_LIST(Type, Name)                                                               \
  Type* TdxSimpleRow::Inner##Name() const {                                                        \
    return FExtendedBoxes ? FExtendedBoxes->Inner##Name() : nullptr;                               \
  }                                                                                                \
  void TdxSimpleRow::Clear##Name() {                                                               \
    if (FExtendedBoxes)                                                                            \
      FExtendedBoxes->Clear##Name();                                                               \
  }
ZENDREL_ROW_LIST(TdxUnderlineBoxCollection, Underlines)
ZENDREL_ROW_LIST(TdxUnderlineBoxCollection, Strikeouts)
ZENDREL_ROW_LIST(TdxErrorBoxCollection, Errors)
ZENDREL_ROW_LIST(TdxHighlightAreaCollection, HighlightAreas)
ZENDREL_ROW_LIST(TdxHiddenTextUnderlineBoxCollection, HiddenTextBoxes)
ZENDREL_ROW_LIST(TdxSpecialTextBoxCollection, SpecialTextBoxes)
ZENDREL_ROW_LIST(TdxRowBoxRangeCollection, BoxRanges)
#undef ZENDREL_ROW_LIST

int32_t TdxSimpleRow::FindLastNonSpaceBoxIndex(int32_t AStartIndex) const {
  return FindLastNonSpaceBoxIndex(*Boxes(), AStartIndex);
}

// Scans from the end. For text, space, text, space, space, a start of 0 gives 2; a start of 3
// meets only spaces and also gives 2, which is start - 1 and means none. A row of spaces searched
// from 0 gives -1. Compare the result with the start before using it as an index. A start past the
// end, such as 9 here, gives 8, which is no box at all.
int32_t TdxSimpleRow::FindLastNonSpaceBoxIndex(const TdxBoxCollection& ABoxes,
                                               int32_t AStartIndex) {
  const int32_t start = std::max(0, AStartIndex);
  for (int32_t i = ABoxes.Count() - 1; i >= start; --i)
    if (!ABoxes.GetItem(i)->IsSpaceBox())
      return i;
  return start - 1;
}

// A row without boxes has no text to point at: it answers the position
// after every other, like an empty column, instead of reading a box that is
// not there. Binary searches over the rows of every page ask these: a packed
// row answers them without unpacking, as its first and last box would (the
// packed classes take their positions from their run alone).
TdxFormatterPosition TdxSimpleRow::GetFirstFormatterPosition() const {
  if (const TdxPackedRowBoxes* packed = FPackedBoxes.load(std::memory_order_acquire))
    return packed->FirstPos();
  return FBoxes.Empty() ? TdxFormatterPosition::MaxValue()
                        : FBoxes.First()->GetFirstFormatterPosition();
}

TdxFormatterPosition TdxSimpleRow::GetLastFormatterPosition() const {
  if (const TdxPackedRowBoxes* packed = FPackedBoxes.load(std::memory_order_acquire))
    return packed->LastPos();
  return FBoxes.Empty() ? TdxFormatterPosition::MaxValue()
                        : FBoxes.Last()->GetLastFormatterPosition();
}

TdxDocumentModelPosition TdxSimpleRow::GetFirstPosition(TdxSimplePieceTable* APieceTable) const {
  if (const TdxPackedRowBoxes* packed = FPackedBoxes.load(std::memory_order_acquire))
    return TdxBox::RunDocumentPosition(APieceTable, packed->FirstPos().RunIndex,
                                       packed->FirstPos());
  return FBoxes.Empty() ? TdxDocumentModelPosition::MaxValue()
                        : FBoxes.First()->GetFirstPosition(APieceTable);
}

TdxDocumentModelPosition TdxSimpleRow::GetLastPosition(TdxSimplePieceTable* APieceTable) const {
  // The run index is passed apart from the position: here it comes from LastStartRunIndex(), not
  // from LastPos() itself, unlike the first position above.
  if (const TdxPackedRowBoxes* packed = FPackedBoxes.load(std::memory_order_acquire))
    return TdxBox::RunDocumentPosition(APieceTable, packed->LastStartRunIndex(), packed->LastPos());
  return FBoxes.Empty() ? TdxDocumentModelPosition::MaxValue()
                        : FBoxes.Last()->GetLastPosition(APieceTable);
}

void TdxSimpleRow::MoveVertically(int32_t ADeltaY) {
  TdxNoPositionBox::MoveVertically(ADeltaY);
  // The unlocked test spares unpacked rows the lock; the pointer is then read again, since another
  // thread may have unpacked the row in between. FBoxes is empty while packed, so running both
  // steps moves each box once. The row must not be unpacked between them, or its boxes would move
  // twice.
  if (BoxesPacked()) {
    std::lock_guard<std::mutex> lock(UnpackLock());
    if (TdxPackedRowBoxes* packed = FPackedBoxes.load(std::memory_order_relaxed))
      packed->MoveVertically(ADeltaY);
  }
  FBoxes.MoveVertically(ADeltaY);
  if (TdxUnderlineBoxCollection* underlines = InnerUnderlines())
    underlines->MoveVertically(ADeltaY);
  if (TdxUnderlineBoxCollection* strikeouts = InnerStrikeouts())
    strikeouts->MoveVertically(ADeltaY);
}

bool TdxSimpleRow::IsVisible() const {
  RaiseNotImplemented();
}

TdxRunBase* TdxSimpleRow::GetRun(TdxSimplePieceTable*) const {
  throw Exception(u"TdxRow.GetRun");
}

String TdxSimpleRow::GetText(TdxSimplePieceTable*) const {
  throw Exception(u"TdxRow.GetText");
}

void TdxSimpleRow::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  AExporter->ExportSimpleRow(this);
}

std::unique_ptr<TdxBoxHitTestCustomManager>
TdxSimpleRow::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return ACalculator->CreateRowHitTestManager(this);
}

// ---- TdxRow -------------------------------------------------------------------------

TdxRow::TdxRow() = default;
TdxRow::~TdxRow() = default;

// The base setter takes any TdxCustomParagraph and this cast is unchecked, so a TdxRow must be
// given only simple paragraphs. Null until one is set.
TdxSimpleParagraph* TdxRow::Paragraph() const {
  return static_cast<TdxSimpleParagraph*>(TdxSimpleRow::Paragraph());
}

TdxNumberingListBox* TdxRow::NumberingListBox() const {
  // The cast holds because SetNumberingListBox is the field's only writer.
  return static_cast<TdxNumberingListBox*>(FNumberingListBox.Get());
}

// Null removes the box. While one is set, PackBoxes refuses the row.
void TdxRow::SetNumberingListBox(TdxNumberingListBox* AValue) {
  if (AValue != NumberingListBox())
    FNumberingListBox = AValue;
}

// Valid because CreateExtendedBoxes below makes a TdxRowExtendedBoxes. A derived row that
// overrides the factory must return that type or one derived from it.
TdxRowExtendedBoxes* TdxRow::ExtendedBoxes() {
  return static_cast<TdxRowExtendedBoxes*>(TdxSimpleRow::ExtendedBoxes());
}

TdxRowExtendedBoxes* TdxRow::InnerExtendedBoxes() const {
  return static_cast<TdxRowExtendedBoxes*>(TdxSimpleRow::InnerExtendedBoxes());
}

std::unique_ptr<TdxSimpleRowExtendedBoxes> TdxRow::CreateExtendedBoxes() const {
  return std::make_unique<TdxRowExtendedBoxes>();
}

#define ZENDREL_ROW_INNER(Type, Name)                                                              \
  Type* TdxRow::Inner##Name() const {                                                              \
    return InnerExtendedBoxes() ? InnerExtendedBoxes()->Inner##Name() : nullptr;                   \
  }
ZENDREL_ROW_INNER(TdxVisitableDocumentIntervalBoxCollection, BookmarkBoxes)
ZENDREL_ROW_INNER(TdxCustomMarkBoxCollection, CustomMarkBoxes)
ZENDREL_ROW_INNER(TdxHighlightAreaCollection, CommentHighlightAreas)
ZENDREL_ROW_INNER(TdxHighlightAreaCollection, FieldHighlightAreas)
ZENDREL_ROW_INNER(TdxVisitableDocumentIntervalBoxCollection, RangePermissionBoxes)
ZENDREL_ROW_INNER(TdxHighlightAreaCollection, RangePermissionHighlightAreas)
#undef ZENDREL_ROW_INNER

#define ZENDREL_ROW_CLEAR(Name)                                                                    \
  void TdxRow::Clear##Name() {                                                                     \
    if (TdxRowExtendedBoxes* boxes = InnerExtendedBoxes())                                         \
      boxes->Clear##Name();                                                                        \
  }
ZENDREL_ROW_CLEAR(FieldHighlightAreas)
ZENDREL_ROW_CLEAR(RangePermissionHighlightAreas)
ZENDREL_ROW_CLEAR(CommentHighlightAreas)
ZENDREL_ROW_CLEAR(CommentBoxes)
ZENDREL_ROW_CLEAR(CustomMarkBoxes)
ZENDREL_ROW_CLEAR(BookmarkBoxes)
ZENDREL_ROW_CLEAR(RangePermissionBoxes)
#undef ZENDREL_ROW_CLEAR

void TdxRow::MoveVertically(int32_t ADeltaY) {
  // The base moves the bounds, boxes, underlines and strikeouts. The lists below are reached
  // through Inner getters, so that moving a row makes no extended boxes.
  TdxSimpleRow::MoveVertically(ADeltaY);
  if (TdxHighlightAreaCollection* areas = InnerHighlightAreas())
    areas->MoveVertically(ADeltaY);
  if (TdxHighlightAreaCollection* areas = InnerFieldHighlightAreas())
    areas->MoveVertically(ADeltaY);
  if (TdxHighlightAreaCollection* areas = InnerRangePermissionHighlightAreas())
    areas->MoveVertically(ADeltaY);
  // Placed by the row pass before a cell's vertical alignment moves the row.
  if (TdxCustomMarkBoxCollection* marks = InnerCustomMarkBoxes())
    marks->MoveVertically(ADeltaY);
  // Held in its own field and not reached by the base's move of FBoxes.
  if (FNumberingListBox)
    FNumberingListBox->MoveVertically(ADeltaY);
}

void TdxRow::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  // Replaces the base's ExportSimpleRow, so the exporter passed in must be one that FullExporter
  // can turn into the full interface.
  FullExporter(AExporter)->ExportRow(this);
}

// ---- TdxRowCollection ---------------------------------------------------------------

void TdxRowCollection::RegisterSuccessfulItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator,
                                                     TdxBoxBase* AItem) {
  TdxDocumentLayoutPosition* result = ACalculator->HitTestResult();
  // The cast relies on AItem being an item of this collection, which holds TdxRow objects.
  result->SetRow(static_cast<TdxRow*>(AItem));
  result->IncreaseDetailsLevel(TdxDocumentLayoutDetailsLevel::Row);
}

void TdxRowCollection::RegisterFailedItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator) {
  // Clears the row, so that one left from an earlier test is not taken for a hit. The details
  // level is not changed here.
  ACalculator->HitTestResult()->SetRow(nullptr);
}

} // namespace zendrel
