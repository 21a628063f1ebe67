/*
 * Keeps the selection as an owned list of intervals whose last entry is the active one, and turns
 * every move of an interval into a change report for the selection's own listeners. An item
 * reports to OnSelectionItemChanged, which raises the selection's Changed; inside a batch the item
 * only remembers the move and reports when the batch closes. AfterConstruction must run before
 * anything else, since nearly every method reads the active item. Items leave a live list through
 * RemoveItem, which also clears them from the stack of open batches. Edits of the document reach
 * the items through PassOn, except run splits inside a multiple split, which are caught up at its
 * end.
 */
#include "engine/model/Selection.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/fields/FieldRuns.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelIterators.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/RunBase.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// ---- TdxSelectionRange ------------------------------------------------------

int32_t TdxSelectionRange::CompareTo(const TdxSelectionRange& AOther) const {
  // Subtracting in 64 bits keeps the sign right at the extremes: 2147483647 against -1 gives
  // 2147483648, which is clamped to 2147483647 and is still positive, where a 32-bit subtraction
  // would overflow.
  int64_t difference = int64_t{FFrom} - AOther.FFrom;
  return ClampToInt32(difference);
}

// ---- TdxSelectionRangeCollection --------------------------------------------

TdxSelectionRangeCollection::TdxSelectionRangeCollection(int32_t AFrom, int32_t ALength) {
  FItems.Add(std::make_unique<TdxSelectionRange>(AFrom, ALength));
}

void TdxSelectionRangeCollection::SortByFrom() {
  std::vector<std::unique_ptr<TdxSelectionRange>> items;
  // The list owns its ranges, so they are moved out from the front in their present order, sorted,
  // and added back. Taking them in order matters because the stable sort keeps that order for
  // equal starts.
  while (!FItems.Empty())
    items.push_back(FItems.Extract(0));
  std::stable_sort(items.begin(), items.end(), [](const auto& ALeft, const auto& ARight) {
    return ALeft->CompareTo(*ARight) < 0;
  });
  for (auto& item : items)
    FItems.Add(std::move(item));
}

// ---- TdxSelectionItem -------------------------------------------------------

TdxSelectionItem::TdxSelectionItem(TdxCustomPieceTable* APieceTable)
    : TdxChangeableDocumentInterval(APieceTable),
      FBatchUpdateHelper(std::make_unique<TdxBatchUpdateHelper>(
          this, TdxBatchUpdateHelper::TLifetimeStrategy::Persistent)) {}

TdxSelectionItem::~TdxSelectionItem() = default;

// With a last log position of 10, the values 0 to 11 pass and 12 raises. The sum is made in 64
// bits so that it can't overflow.
void TdxSelectionItem::CheckBound(int32_t AValue) const {
  // Just after the final mark is the end of a selection of everything.
  if (AValue < 0 || int64_t{AValue} > int64_t{PieceTable()->DocumentEndLogPosition()} + 1)
    RaiseInvalidArgumentInt(u"logPosition", AValue);
}

void TdxSelectionItem::SetEnd(int32_t AValue) {
  // The check comes before the base setter, so a bad value raises while the boundary and both
  // offsets are still untouched.
  CheckBound(AValue);
  TdxChangeableDocumentInterval::SetEnd(AValue);
  ResetOffsets();
}

void TdxSelectionItem::SetStart(int32_t AValue) {
  CheckBound(AValue);
  TdxChangeableDocumentInterval::SetStart(AValue);
  ResetOffsets();
}

void TdxSelectionItem::ResetOffsets() {
  FLeftOffset = 0;
  FRightOffset = 0;
}

void TdxSelectionItem::SetUsePreviousBoxBounds(bool AValue) {
  if (FUsePreviousBoxBounds != AValue)
    FUsePreviousBoxBounds = AValue;
}

// With the flag set, an end of 5 gives 4, and an end of 0 stays 0 instead of becoming negative.
int32_t TdxSelectionItem::VirtualEnd() const {
  if (!FUsePreviousBoxBounds)
    return End();
  return static_cast<int32_t>(std::max<int64_t>(0, int64_t{End()} - 1));
}

int32_t TdxSelectionItem::GetStartParagraphIndex() const {
  return Interval()->NormalizedStart().ParagraphIndex();
}

// If paragraph 1 starts at position 10, a selection of 3 to 10 looks up position 9 and gives
// paragraph 0. A caret at 10 has no last character, so it looks up 10 itself and gives paragraph
// 1.
int32_t TdxSelectionItem::GetEndParagraphIndex() const {
  int32_t normalizedEnd = NormalizedEnd();
  if (normalizedEnd > 0 && normalizedEnd != NormalizedStart())
    return PieceTable()->FindParagraphIndex(normalizedEnd - 1, false);
  return PieceTable()->FindParagraphIndex(normalizedEnd, false);
}

TdxDocumentModelPosition
TdxSelectionItem::CalculateStartPosition(bool AAllowSelectionExpanding) const {
  if (Length() > 0)
    return Interval()->NormalizedStart();
  // The item is collapsed here, so start and end are the same position and either would do.
  if (!AAllowSelectionExpanding)
    return Interval()->Start();
  return ExpandToWord(false);
}

TdxDocumentModelPosition
TdxSelectionItem::CalculateEndPosition(bool AAllowSelectionExpanding) const {
  if (Length() > 0)
    return Interval()->NormalizedEnd();
  if (!AAllowSelectionExpanding)
    return Interval()->Start();
  return ExpandToWord(true);
}

TdxDocumentModelPosition TdxSelectionItem::ExpandToWord(bool AForward) const {
  // Words are read from the text, which only a simple piece table has.
  auto* pieceTable = dynamic_cast<TdxSimplePieceTable*>(PieceTable());
  if (!pieceTable)
    RaiseInternalError();
  const TdxDocumentModelPosition& position = Interval()->Start();
  TdxWordsDocumentModelIterator iterator(pieceTable);
  // Outside a word both directions return the caret itself, so the calculated start and end
  // coincide and the selection stays empty.
  if (!iterator.IsInsideWord(position))
    return position;
  return AForward ? iterator.MoveForward(position) : iterator.MoveBack(position);
}

void TdxSelectionItem::UpdateStartPosition() {
  TdxChangeableDocumentInterval::UpdateStartPosition();
}

void TdxSelectionItem::UpdateEndPosition() {
  TdxChangeableDocumentInterval::UpdateEndPosition();
}

void TdxSelectionItem::OnChanged(bool AStartChanged, bool AEndChanged) {
  if (!AStartChanged && !AEndChanged)
    return;
  // Cleared before the report, so that handlers already see the flag off.
  FUsePreviousBoxBounds = false;
  OnChangedCore();
}

// OnLastEndUpdate and OnLastCancelUpdate call this again once the batch is over, and that call
// raises the event. FChanged is not cleared by raising: it stays set until the next outermost
// BeginUpdate or SetIsChanged. A move outside a batch raises the event without setting it.
void TdxSelectionItem::OnChangedCore() {
  if (IsUpdateLocked())
    FChanged = true;
  else
    RaiseChanged();
}

void TdxSelectionItem::RaiseChanged() {
  if (FChangedEvent.Empty())
    return;
  TdxEventArgs args;
  FChangedEvent.Invoke(this, args);
}

void TdxSelectionItem::OnLastEndUpdate() {
  if (FChanged)
    OnChangedCore();
}

// Cancelling does not move the boundaries back, so a change made in the batch must still be
// reported.
void TdxSelectionItem::OnLastCancelUpdate() {
  if (FChanged)
    OnChangedCore();
}

// ---- Item lists -------------------------------------------------------------

TdxSelectionItem* TdxSelectionItemList::GetItem(int32_t AIndex) const {
  // First and Last come through here too, so on an empty list they raise the list index error
  // instead of reading past the vector.
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  return FItems[static_cast<size_t>(AIndex)];
}

int32_t TdxSelectionItemList::IndexOf(const TdxSelectionItem* AItem) const {
  auto it = std::find(FItems.begin(), FItems.end(), AItem);
  return it == FItems.end() ? -1 : static_cast<int32_t>(it - FItems.begin());
}

TdxSelectionItems::~TdxSelectionItems() {
  // Last first, each out of the list before it goes.
  while (!FItems.empty())
    Delete(Count() - 1);
}

TdxSelectionItem* TdxSelectionItems::Add(std::unique_ptr<TdxSelectionItem> AItem) {
  TdxSelectionItem* result = AItem.get();
  FItems.push_back(result);
  // Ownership is given up only after push_back has succeeded; if the vector fails to grow, the
  // unique_ptr still frees the item.
  AItem.release();
  return result;
}

// GetItem checks the index before anything changes. The item is freed on return, when its slot is
// already gone, so the list never holds a dangling pointer.
void TdxSelectionItems::Delete(int32_t AIndex) {
  std::unique_ptr<TdxSelectionItem> item(GetItem(AIndex));
  FItems.erase(FItems.begin() + AIndex);
}

// A range that runs past the end raises from GetItem, and the partly filled list is freed. A count
// of 0 gives an empty list whatever the index.
std::unique_ptr<TdxSelectionItemList> TdxSelectionItems::GetRange(int32_t AIndex,
                                                                  int32_t ACount) const {
  if (ACount < 0)
    RaiseListIndexError(ACount);
  auto result = std::make_unique<TdxSelectionItemList>();
  for (int32_t i = 0; i < ACount; ++i)
    result->Add(GetItem(AIndex + i));
  return result;
}

// ---- TdxSelection -----------------------------------------------------------

TdxSelection::TdxSelection(ConstructKey, TdxCustomPieceTable* APieceTable)
    : TdxSimpleSelection(APieceTable), FItems(std::make_unique<TdxSelectionItems>()) {}

TdxSelection::~TdxSelection() {
  SetSelectedCells(nullptr);
  FItems.reset();
}

// Separate from the constructor because CreateSelectionItem is virtual: called from the
// constructor, it would run this class's version and TdxEmptySelection would get an ordinary item.
// Until this has run the list is empty and ActiveSelection raises the list index error.
void TdxSelection::AfterConstruction() {
  std::unique_ptr<TdxSelectionItem> item = CreateSelectionItem(PieceTable());
  item->Changed().Add(this, &TdxSelection::OnSelectionItemChanged);
  item->SetIsSelectionInTable(false);
  item->SetGeneration(0);
  FItems->Add(std::move(item));
  SetSelectedCells(new TdxSelectedCellsCollection());
}

std::unique_ptr<TdxSelectionItem>
TdxSelection::CreateSelectionItem(TdxCustomPieceTable* APieceTable) {
  return std::make_unique<TdxSelectionItem>(APieceTable);
}

TdxDocumentModel* TdxSelection::DocumentModel() const {
  return static_cast<TdxDocumentModel*>(PieceTable()->DocumentModel());
}

void TdxSelection::SetSelectedCells(TdxSelectedTableStructureBase* AValue) {
  // Without this test, assigning the structure already held could free it through Release just
  // before it is stored again.
  if (FTableSelectionStructure == AValue)
    return;
  TdxReferencedObject::Release(FTableSelectionStructure);
  FTableSelectionStructure = AValue;
  TdxReferencedObject::AddReference(FTableSelectionStructure);
}

void TdxSelection::SetStartCell(int32_t ALogPosition) {
  auto* pieceTable = static_cast<TdxPieceTable*>(PieceTable());
  SetSelectedCells(TdxTableCellSelectionCalculator(pieceTable).CalculateStartCell(ALogPosition));
}

// True as soon as one item carries the flag, whether a batched move or SetIsSelectionChanged set
// it.
bool TdxSelection::IsSelectionChanged() const {
  for (int32_t i = 0; i < FItems->Count(); ++i)
    if (FItems->GetItem(i)->IsChanged())
      return true;
  return false;
}

void TdxSelection::SetIsSelectionChanged(bool AValue) {
  for (int32_t i = 0; i < FItems->Count(); ++i)
    FItems->GetItem(i)->SetIsChanged(AValue);
}

// The item whose batch a BeginUpdate opened is the one its EndUpdate closes,
// even when another item has become the active one in between: otherwise the
// first item would stay locked for good and never report a move again.
void TdxSelection::BeginUpdate() {
  TdxSelectionItem* item = ActiveSelection();
  item->BeginUpdate();
  // One entry per call: nested calls on the same item push it several times, and each closing call
  // takes off one.
  FUpdatedItems.push_back(item);
  TdxSimpleSelection::BeginUpdate();
}

// A Changed handler that raises while the item's batch closes must not leave
// the selection's own batch open for good.
void TdxSelection::EndUpdate() {
  try {
    CloseItemBatch(&TdxSelectionItem::EndUpdate);
  } catch (...) {
    TdxSimpleSelection::EndUpdate();
    throw;
  }
  TdxSimpleSelection::EndUpdate();
}

void TdxSelection::CancelUpdate() {
  try {
    CloseItemBatch(&TdxSelectionItem::CancelUpdate);
  } catch (...) {
    BatchUpdateHelper()->CancelUpdate();
    throw;
  }
  BatchUpdateHelper()->CancelUpdate();
}

// The entry is popped before the call, so a handler that raises can't leave it behind for a later
// EndUpdate to close a second time. A null entry stands for an item removed during the batch;
// there is nothing left to close.
void TdxSelection::CloseItemBatch(TItemBatchCall AClose) {
  if (FUpdatedItems.empty())
    return;
  TdxSelectionItem* item = FUpdatedItems.back();
  FUpdatedItems.pop_back();
  if (item)
    (item->*AClose)();
}

// Adding or removing items changes what is selected without moving a boundary, so no item has
// reported it. The item that is active now reports instead, and its event reaches the selection's
// listeners through OnSelectionItemChanged.
void TdxSelection::OnLastEndUpdateCore() {
  if (FActiveSelectionChanged)
    ActiveSelection()->OnChangedCore();
}

void TdxSelection::OnLastCancelUpdateCore() {
  if (FActiveSelectionChanged)
    ActiveSelection()->OnChangedCore();
}

void TdxSelection::SetStart(int32_t AValue) {
  ActiveSelection()->SetStart(AValue);
  RemoveItemsCoveredByActiveSelection();
}

void TdxSelection::SetEnd(int32_t AValue) {
  ActiveSelection()->SetEnd(AValue);
  RemoveItemsContainingPosition(AValue);
}

int32_t TdxSelection::NormalizedVirtualEnd() const {
  // A selection of 3 to 8 gives 7, the position of its last character; a caret gives its own
  // position.
  return Length() > 0 ? NormalizedEnd() - 1 : NormalizedEnd();
}

void TdxSelection::SetUsePreviousBoxBounds(bool AValue) {
  if (UsePreviousBoxBounds() != AValue)
    ActiveSelection()->SetUsePreviousBoxBounds(AValue);
}

void TdxSelection::SetInterval(int32_t AStart, int32_t AEnd) {
  // Both first: a bad end must not leave the start moved.
  ActiveSelection()->CheckBound(AStart);
  ActiveSelection()->CheckBound(AEnd);
  // Outside a batch each setter can report by itself, so a handler may see the new start with the
  // old end. Open a batch around the call to get one report.
  ActiveSelection()->SetStart(AStart);
  ActiveSelection()->SetEnd(AEnd);
  // Merging waits until both bounds are set, since it compares the older items with the finished
  // interval.
  TryMergeByActiveSelection();
}

void TdxSelection::TryMergeByActiveSelection() {
  RemoveItemsCoveredByActiveSelection();
  RemoveItemsContainingPosition(ActiveSelection()->End());
}

void TdxSelection::RemoveItemsCoveredByActiveSelection() {
  TdxSelectionItem* active = ActiveSelection();
  int32_t start = active->NormalizedStart();
  int32_t end = active->NormalizedEnd();
  // Starts at Count - 2 to spare the active item, which is last, and runs downwards so that a
  // removal doesn't shift the items still to be visited. An active item of 5 to 20 removes 8 to 12
  // and another 5 to 20, but leaves 3 to 8.
  for (int32_t i = FItems->Count() - 2; i >= 0; --i) {
    TdxSelectionItem* item = FItems->GetItem(i);
    if (item->NormalizedStart() >= start && item->NormalizedEnd() <= end)
      RemoveItem(i);
  }
}

void TdxSelection::RemoveItemsContainingPosition(int32_t APos) {
  for (int32_t i = FItems->Count() - 2; i >= 0; --i) {
    TdxSelectionItem* item = FItems->GetItem(i);
    // Both comparisons are strict: position 7 removes an item of 5 to 10 but leaves 2 to 7 and 7
    // to 10, which only touch it.
    if (item->NormalizedStart() < APos && APos < item->NormalizedEnd())
      RemoveItem(i);
  }
}

void TdxSelection::RemoveItem(int32_t AIndex) {
  TdxSelectionItem* item = FItems->GetItem(AIndex);
  item->Changed().Remove(this, &TdxSelection::OnSelectionItemChanged);
  // An open batch may still point to this item. Nulling its entries keeps the stack as deep as the
  // BeginUpdate calls, while the matching EndUpdate skips the freed item.
  std::replace(FUpdatedItems.begin(), FUpdatedItems.end(), item,
               static_cast<TdxSelectionItem*>(nullptr));
  FItems->Delete(AIndex);
}

void TdxSelection::AddSelection(std::unique_ptr<TdxSelectionItem> ANewSelection) {
  if (!ANewSelection)
    RaiseInvalidArgumentObject(u"ANewSelection", nullptr);
  // Subscribed only now, so boundaries set on the item beforehand are not reported through this
  // selection.
  ANewSelection->Changed().Add(this, &TdxSelection::OnSelectionItemChanged);
  FItems->Add(std::move(ANewSelection));
  FActiveSelectionChanged = true;
}

void TdxSelection::BeginMultiSelection(TdxCustomPieceTable* AActivePieceTable) {
  BeginMultiSelection(std::make_unique<TdxSelectionItem>(AActivePieceTable));
}

void TdxSelection::BeginMultiSelection(std::unique_ptr<TdxSelectionItem> ANewSelection) {
  // The pointer is taken first because the list owns the item after the move. A null item raises
  // in AddSelection, before it is used below.
  TdxSelectionItem* item = ANewSelection.get();
  AddSelection(std::move(ANewSelection));
  FSelectionGeneration = WrapAdd(FSelectionGeneration, 1);
  item->SetGeneration(FSelectionGeneration);
}

// Removes the items from AClearFrom up to the one before the active item: with four items and a
// value of 1, items 2 and 1 go, while 0 and 3 stay. A negative value raises before anything is
// removed. The active item returns to a plain one of generation 0 even when nothing was removed.
void TdxSelection::ClearMultiSelection(int32_t AClearFrom) {
  int32_t lastOld = FItems->Count() - 2;
  if (AClearFrom <= lastOld) {
    if (AClearFrom < 0)
      RaiseListIndexError(AClearFrom);
    for (int32_t i = lastOld; i >= AClearFrom; --i)
      RemoveItem(i);
    FActiveSelectionChanged = true;
  }
  TdxSelectionItem* active = ActiveSelection();
  active->SetIsSelectionInTable(false);
  active->SetIsCovered(false);
  FSelectionGeneration = 0;
  active->SetGeneration(0);
}

void TdxSelection::ClearOutdatedItems() {
  for (int32_t i = FItems->Count() - 1; i >= 0; --i) {
    // The count is read again on each turn, so the list can't run empty: of three empty items, 2
    // and 1 go and 0 stays. The active item is tested as well; when it goes, the one before it
    // becomes active.
    if (FItems->Count() > 1 && FItems->GetItem(i)->Length() == 0) {
      RemoveItem(i);
      FActiveSelectionChanged = true;
    }
  }
}

void TdxSelection::Delete(int32_t AIndex) {
  // Fetched before the batch opens, so a bad index raises with nothing to undo.
  TdxSelectionItem* item = FItems->GetItem(AIndex);
  // Closing the batch calls the Changed handlers, which may raise.
  BeginUpdate();
  ScopeClose endUpdate([this] { EndUpdate(); });
  if (FItems->Count() == 1) {
    // Every property reads the active item, so the last one stays, empty.
    int32_t position = item->NormalizedStart();
    item->SetStart(position);
    item->SetEnd(position);
  } else {
    FActiveSelectionChanged = AIndex == FItems->Count() - 1;
    RemoveItem(AIndex);
  }
  // Must happen while the batch is open: an item whose batch closes with the flag set raises
  // Changed.
  SetIsSelectionChanged(true);
}

void TdxSelection::Unselect(const TdxSelectionItem* ARange) {
  if (!ARange)
    RaiseInvalidArgumentObject(u"ARange", nullptr);
  // Copied first because ARange may be one of this selection's own items, which the loop can move
  // or free.
  int32_t rangeStart = ARange->NormalizedStart();
  int32_t rangeEnd = ARange->NormalizedEnd();
  // Closing the batch calls the Changed handlers, which may raise.
  BeginUpdate();
  ScopeClose endUpdate([this] { EndUpdate(); });
  // Runs downwards, so deletions don't disturb the indexes still to come, and a tail appended
  // below lands behind the loop and is not visited.
  for (int32_t i = FItems->Count() - 1; i >= 0; --i) {
    TdxSelectionItem* item = FItems->GetItem(i);
    int32_t start = item->NormalizedStart();
    int32_t end = item->NormalizedEnd();
    if (rangeStart <= start && end <= rangeEnd) {
      // When this is the only item left, Delete collapses it instead of removing it.
      Delete(i);
    } else if (start < rangeStart && rangeEnd < end) {
      // The range lies strictly inside the item: taking 4 to 6 out of 2 to 10 adds a tail of 6 to
      // 10, which becomes the active item, and shortens the item to 2 to 4.
      auto tail = std::make_unique<TdxSelectionItem>(PieceTable());
      tail->SetStart(rangeEnd);
      tail->SetEnd(end);
      AddSelection(std::move(tail));
      // The start is written too because the item may run backwards. With start 10 and end 2,
      // moving only the end to 4 would keep 4 to 10 instead of 2 to 4.
      item->SetStart(start);
      item->SetEnd(rangeStart);
    } else if (start < rangeStart && rangeStart < end) {
      // The range covers the item's end: taking 6 to 12 out of 3 to 9 leaves 3 to 6.
      item->SetStart(start);
      item->SetEnd(rangeStart);
    } else if (rangeStart <= start && start < rangeEnd && rangeEnd < end) {
      // The range covers the item's start: taking 0 to 5 out of 3 to 9 leaves 5 to 9.
      item->SetStart(rangeEnd);
      item->SetEnd(end);
    }
  }
}

// Gives null unless the active item is exactly one position long. The two callers pass it to
// dynamic_cast, which turns null into null, so they answer False.
TdxRunBase* TdxSelection::SingleSelectedRun() const {
  if (Length() != 1)
    return nullptr;
  return PieceTable()->Runs()->GetItem(Interval()->NormalizedStart().RunIndex());
}

bool TdxSelection::IsFloatingObjectSelected() const {
  return dynamic_cast<TdxFloatingObjectAnchorRun*>(SingleSelectedRun()) != nullptr;
}

bool TdxSelection::IsInlinePictureSelected() const {
  return dynamic_cast<TdxInlinePictureRun*>(SingleSelectedRun()) != nullptr;
}

bool TdxSelection::IsSelectFieldPictureResult() const {
  if (Length() != 1 || FItems->Count() != 1)
    return false;
  int32_t runIndex = Interval()->NormalizedStart().RunIndex();
  TdxRunCollection* runs = PieceTable()->Runs();
  // Both neighbouring runs must exist before they are read below. The picture is the field's whole
  // result only when the run before it ends the field code and the run after it ends the result.
  if (runIndex - 1 < 0 || runIndex + 1 >= runs->Count())
    return false;
  return dynamic_cast<TdxInlinePictureRun*>(runs->GetItem(runIndex)) &&
         dynamic_cast<TdxFieldCodeEndRun*>(runs->GetItem(runIndex - 1)) &&
         dynamic_cast<TdxFieldResultEndRun*>(runs->GetItem(runIndex + 1));
}

std::unique_ptr<TdxSelectionRangeCollection> TdxSelection::GetSortedSelectionCollection() const {
  auto result = std::make_unique<TdxSelectionRangeCollection>();
  for (int32_t i = 0; i < FItems->Count(); ++i) {
    TdxSelectionItem* item = FItems->GetItem(i);
    // Each range is a copy, so later moves of the selection don't reach it. Overlapping items are
    // not merged, and empty ones give a range of length 0.
    result->Add(std::make_unique<TdxSelectionRange>(item->NormalizedStart(), item->Length()));
  }
  result->SortByFrom();
  return result;
}

std::vector<TdxParagraphBase*> TdxSelection::GetSelectedParagraphs() const {
  std::vector<TdxParagraphBase*> result;
  TdxParagraphBaseCollection* paragraphs = PieceTable()->Paragraphs();
  for (int32_t i = 0; i < FItems->Count(); ++i) {
    TdxSelectionItem* item = FItems->GetItem(i);
    int32_t last = item->GetEndParagraphIndex();
    // An empty item still contributes the paragraph its caret is in.
    for (int32_t p = item->GetStartParagraphIndex(); p <= last; ++p)
      result.push_back(paragraphs->GetItemBase(p));
  }
  return result;
}

// Listeners of the selection get the selection as sender, not the item that moved.
void TdxSelection::OnSelectionItemChanged(void*, TdxEventArgs& AArgs) {
  if (!Changed().Empty())
    Changed().Invoke(this, AArgs);
}

// ---- Structure reports ------------------------------------------------------

void TdxSelection::PassOn(const TdxStructureChangedListenerCall& AAction) {
  // The count is fixed before the walk, so an item added by a handler during it does not get this
  // report.
  int32_t count = FItems->Count();
  for (int32_t i = 0; i < count; ++i)
    AAction(*FItems->GetItem(i));
}

void TdxSelection::OnRunSplit(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                              int32_t ARunIndex, int32_t ASplitOffset) {
  if (FMultipleRunSplitCount == 0)
    TdxStructureReportRelay::OnRunSplit(APieceTable, AParagraphIndex, ARunIndex, ASplitOffset);
}

void TdxSelection::OnBeginMultipleRunSplit(TdxCustomPieceTable* APieceTable) {
  // Reports about other piece tables must not touch the counter, or its begins and ends would no
  // longer pair up.
  if (AcceptsReportsOf(APieceTable))
    ++FMultipleRunSplitCount;
}

void TdxSelection::OnEndMultipleRunSplit(TdxCustomPieceTable* APieceTable) {
  if (!AcceptsReportsOf(APieceTable))
    return;
  --FMultipleRunSplitCount;
  // Multiple splits can nest: after two begins, the first end lowers the counter to 1 and returns,
  // and only the second refreshes the items.
  if (FMultipleRunSplitCount != 0)
    return;
  int32_t count = FItems->Count();
  for (int32_t i = 0; i < count; ++i) {
    TdxSelectionItem* item = FItems->GetItem(i);
    // Splitting runs adds no text, so the log positions still hold; only the cached run
    // coordinates, left stale while OnRunSplit was ignoring reports, need recomputing.
    item->UpdateStartPosition();
    item->UpdateEndPosition();
  }
}

// ---- TdxEmptySelection ------------------------------------------------------

std::unique_ptr<TdxSelectionItem>
TdxEmptySelection::CreateSelectionItem(TdxCustomPieceTable* APieceTable) {
  // Reached from AfterConstruction, so the item the selection starts with is already one that
  // ignores moves and edits.
  return std::make_unique<TdxEmptySelectionItem>(APieceTable);
}

} // namespace zendrel
