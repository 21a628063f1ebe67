/*
 * Keeps the runs of a piece table in a gap buffer and translates between log positions, paragraphs
 * and runs. A position is looked up in two steps: the paragraph collection is searched first, then
 * the runs of that paragraph are walked while their lengths are added up. The way back, from a run
 * to its position or index, starts from the run's paragraph and walks the same runs.
 * AfterConstruction has to come before any of this, because the constructor leaves both
 * collections null. Reports of changes and section requests are passed on to the content type,
 * which must be present for them.
 */
#include "engine/model/PieceTableBase.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/model/ContentType.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/ModelChangeSerial.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/RunBase.h"
#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

namespace {

// The least room the run list grows by; a piece table with a few runs
// (a header, a note) stays small.
constexpr size_t MinimumRunGap = 16;

// Log positions are 32-bit; a sum of run lengths is formed in 64 bits and
// brought back with 32-bit wrap-around, never with overflow.
int32_t ToLogPosition(int64_t AValue) {
  return static_cast<int32_t>(AValue);
}

// A run outside any paragraph breaks the piece table's structure.
const TdxParagraphBase* BaseParagraphOf(const TdxRunBase* ARun) {
  const TdxParagraphBase* result = ARun->Paragraph();
  if (!result)
    RaiseInternalError();
  return result;
}

} // namespace

// ---- TdxRunCollection -------------------------------------------------------

TdxRunCollection::TdxRunCollection() = default;

// Defined here rather than in the header, where TdxRunBase is only declared: destroying the owned
// runs needs the complete type.
TdxRunCollection::~TdxRunCollection() = default;

// Checks against Count(), not the number of slots, so a gap slot can't be reached through a run
// index.
size_t TdxRunCollection::CheckedIndex(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  return SlotOf(static_cast<size_t>(AIndex));
}

// Shifts only the runs between the old and the new gap start. With the slots A B _ _ C D, moving
// the gap from 2 to 1 puts B into slot 3 (A _ _ B C D); moving it from 2 to 3 puts C into slot 2
// (A B C _ _ D). The two directions use opposite copy orders because source and target may overlap
// when more runs move than the gap has slots.
void TdxRunCollection::MoveGapTo(size_t AIndex) {
  using std::ptrdiff_t;
  auto at = [this](size_t ASlot) { return FList.begin() + static_cast<ptrdiff_t>(ASlot); };
  // Without a gap there is nothing to move.
  if (FGapLength > 0 && AIndex < FGapStart)
    std::move_backward(at(AIndex), at(FGapStart), at(FGapStart + FGapLength));
  else if (FGapLength > 0 && AIndex > FGapStart)
    std::move(at(FGapStart + FGapLength), at(AIndex + FGapLength), at(FGapStart));
  // Holds without a gap too: SlotOf then adds zero on either side of the start, so the start can
  // change without moving a run.
  FGapStart = AIndex;
}

// A full list of 10 runs gets 16 free slots, one of 100 runs gets 50.
void TdxRunCollection::EnsureGap() {
  if (FGapLength > 0)
    return;
  // Grows by half, as a vector would; the new room becomes the gap.
  Grow(std::max(FList.size() / 2, MinimumRunGap));
}

void TdxRunCollection::Grow(size_t AGrow) {
  // Allocated before anything is changed, so a failed allocation leaves the collection as it was.
  // The slots that neither move below fills stay null and form the gap.
  std::vector<std::unique_ptr<TdxRunBase>> list(FList.size() + AGrow);
  const auto gap = FList.begin() + static_cast<std::ptrdiff_t>(FGapStart);
  std::move(FList.begin(), gap, list.begin());
  // The runs after the gap keep their distance from the end.
  std::move(gap + static_cast<std::ptrdiff_t>(FGapLength), FList.end(),
            list.begin() + static_cast<std::ptrdiff_t>(FGapStart + FGapLength + AGrow));
  FList.swap(list);
  FGapLength += AGrow;
}

void TdxRunCollection::Reserve(int32_t ACount) {
  // Only the shortfall is added: with 5 free slots and a request for 20, the gap grows by 15.
  if (ACount > 0 && static_cast<size_t>(ACount) > FGapLength)
    Grow(static_cast<size_t>(ACount) - FGapLength);
}

int32_t TdxRunCollection::Add(std::unique_ptr<TdxRunBase> AItem) {
  // Read before the insertion, which raises the count.
  const int32_t result = Count();
  Insert(result, std::move(AItem));
  return result;
}

void TdxRunCollection::Insert(int32_t AIndex, std::unique_ptr<TdxRunBase> AItem) {
  if (!AItem)
    RaiseInvalidArgumentObject(u"AItem", nullptr);
  if (AIndex < 0 || AIndex > Count())
    RaiseListIndexError(AIndex);
  // Reached only after both checks, so a rejected call moves nothing. Growing adds as many slots
  // to the gap as to the list, so Count() changes only with the gap length below.
  EnsureGap();
  MoveGapTo(static_cast<size_t>(AIndex));
  FList[FGapStart] = std::move(AItem);
  ++FGapStart;
  --FGapLength;
}

void TdxRunCollection::Delete(int32_t AIndex) {
  // The returned owner is dropped at once, which frees the run.
  Extract(AIndex);
}

std::unique_ptr<TdxRunBase> TdxRunCollection::Extract(int32_t AIndex) {
  // Called for its check alone, since MoveGapTo takes any index on trust.
  CheckedIndex(AIndex);
  // The gap ends up before the run's successor: removing runs from the
  // last one backwards moves nothing.
  MoveGapTo(static_cast<size_t>(AIndex) + 1);
  --FGapStart;
  ++FGapLength;
  // Moving the pointer out leaves null in the slot, which now belongs to the gap; gap slots own no
  // run.
  return std::move(FList[FGapStart]);
}

int32_t TdxRunCollection::IndexOf(const TdxRunBase* AItem) const {
  for (int32_t i = Count() - 1; i >= 0; --i)
    if (FList[SlotOf(static_cast<size_t>(i))].get() == AItem)
      return i;
  return -1;
}

TdxRunBase* TdxRunCollection::First() const {
  return GetItem(0);
}

TdxRunBase* TdxRunCollection::Last() const {
  // An empty collection asks for index -1, which the unsigned comparison in GetItem rejects with
  // an index error.
  return GetItem(Count() - 1);
}

void TdxRunCollection::RaiseIndexError(int32_t AIndex) {
  RaiseListIndexError(AIndex);
}

void TdxRunCollection::SetItem(int32_t AIndex, std::unique_ptr<TdxRunBase> AValue) {
  if (!AValue)
    RaiseInvalidArgumentObject(u"AValue", nullptr);
  FList[CheckedIndex(AIndex)] = std::move(AValue);
}

void TdxRunCollection::Release(int32_t AIndex) {
  // The slot doesn't join the gap, so Count() and the indexes of the other runs stay the same.
  FList[CheckedIndex(AIndex)].reset();
}

void TdxRunCollection::Clear() {
  FList.clear();
  // The gap must be reset with the list: Count() subtracts its length from the list size, and a
  // leftover length would make that wrap.
  FGapStart = 0;
  FGapLength = 0;
}

// ---- TdxCustomPieceTable ----------------------------------------------------

TdxCustomPieceTable::TdxCustomPieceTable(ConstructKey, TdxCustomDocumentModel* ADocumentModel,
                                         TdxContentTypeBase* AContentType)
    : FContentType(AContentType), FDocumentModel(ADocumentModel) {}

TdxCustomPieceTable::~TdxCustomPieceTable() = default;

// A step of its own because the collections come from virtual methods, and a call from the base
// constructor would not reach the derived overrides.
void TdxCustomPieceTable::AfterConstruction() {
  FRuns = CreateRunCollection();
  FParagraphs = CreateParagraphCollection();
  if (!FRuns || !FParagraphs)
    RaiseInternalError();
}

bool TdxCustomPieceTable::IsMain() const {
  // A missing content type simply means "not main" here, whereas the methods that forward to it
  // raise an internal error.
  return FContentType && FContentType->IsMain();
}

void TdxCustomPieceTable::Clear() {
  NoteModelChange();
  FParagraphs->Clear();
  FRuns->Clear();
}

void TdxCustomPieceTable::ResetParagraphs() {
  ResetParagraphs(0, FParagraphs->Count() - 1);
}

int32_t TdxCustomPieceTable::FindParagraphIndexCore(int32_t ALogPosition) const {
  return FParagraphs->SearchByLogPosition(ALogPosition);
}

int32_t TdxCustomPieceTable::FindParagraphIndex(int32_t ALogPosition, bool) const {
  int32_t result = FindParagraphIndexCore(ALogPosition);
  if (result >= 0)
    return result;
  int32_t count = FParagraphs->Count();
  // A miss comes back as the complement of a place. With 3 paragraphs, ~3 (-4) means past the last
  // one and gives index 2; other misses raise.
  if (result == ~count)
    return count - 1;
  RaiseInvalidArgumentInt(u"logPosition", ALogPosition);
}

int32_t TdxCustomPieceTable::FindRunStartLogPosition(const TdxParagraphBase* AParagraph,
                                                     int32_t ALogPosition,
                                                     int32_t& ARunIndex) const {
  if (!AParagraph)
    RaiseInvalidArgumentObject(u"AParagraph", nullptr);
  // Answered without walking the runs; the start handed back is the position itself.
  if (ALogPosition == AParagraph->EndLogPosition()) {
    ARunIndex = AParagraph->LastRunIndex();
    return ALogPosition;
  }
  int64_t start = AParagraph->LogPosition();
  int32_t last = AParagraph->LastRunIndex();
  // For a paragraph at 100 with runs of 5, 3 and 1 characters, position 106 falls into the second
  // run, [105, 108), and gives 105. A run of length 0 covers no position and is passed over.
  for (int32_t i = AParagraph->FirstRunIndex(); i <= last; ++i) {
    int64_t end = start + (*FRuns)[i]->Length();
    if (start <= ALogPosition && ALogPosition < end) {
      ARunIndex = i;
      return ToLogPosition(start);
    }
    start = end;
  }
  ARunIndex = -1;
  return -1;
}

int32_t TdxCustomPieceTable::GetRunLogPosition(int32_t ARunIndex) const {
  const TdxParagraphBase* paragraph = BaseParagraphOf((*FRuns)[ARunIndex]);
  int64_t result = paragraph->LogPosition();
  // Stops before the run itself, so the cost grows with the number of runs ahead of it in the
  // paragraph.
  for (int32_t i = paragraph->FirstRunIndex(); i < ARunIndex; ++i)
    result += (*FRuns)[i]->Length();
  return ToLogPosition(result);
}

int32_t TdxCustomPieceTable::GetRunLogPosition(const TdxRunBase* ARun) const {
  if (!ARun)
    RaiseInvalidArgumentObject(u"ARun", nullptr);
  const TdxParagraphBase* paragraph = BaseParagraphOf(ARun);
  int64_t result = paragraph->LogPosition();
  int32_t last = paragraph->LastRunIndex();
  for (int32_t i = paragraph->FirstRunIndex(); i <= last; ++i) {
    const TdxRunBase* run = (*FRuns)[i];
    // Compared by identity, as no index is known here. Without a match every length is added,
    // which leads to the end described in the header.
    if (run == ARun)
      break;
    result += run->Length();
  }
  return ToLogPosition(result);
}

int32_t TdxCustomPieceTable::CalculateRunIndex(const TdxRunBase* ARun,
                                               int32_t ADefaultResultWhenNotFound) const {
  if (!ARun)
    RaiseInvalidArgumentObject(u"ARun", nullptr);
  const TdxParagraphBase* paragraph = BaseParagraphOf(ARun);
  int32_t first = paragraph->FirstRunIndex();
  if (first == -1)
    return ADefaultResultWhenNotFound;
  // Both bounds are cut to the collection, so paragraph indexes reaching outside it shorten the
  // scans instead of raising an index error.
  first = std::max(first, 0);
  const int32_t last = std::min(paragraph->LastRunIndex(), FRuns->Count() - 1);
  // Near the last run found first: a run is in the collection once, so a
  // match inside the paragraph is the answer the scan below would give.
  // Nested fields insert their marks in the middle of a paragraph, where a
  // scan from either end would make each lookup cost the paragraph's length.
  const int32_t hint = FRunIndexHint.load(std::memory_order_relaxed);
  // With a hint of 40 in a paragraph of runs 30 to 41, this tries 38 to 41. A hint from a distant
  // paragraph gives an empty range, and the initial -1 reaches no further than run 1.
  for (int32_t i = std::max(hint - 2, first); i <= std::min(hint + 2, last); ++i)
    if ((*FRuns)[i] == ARun) {
      // Relaxed order is enough: the hint publishes no other data, and each candidate is compared
      // with the run before it is returned.
      FRunIndexHint.store(i, std::memory_order_relaxed);
      return i;
    }
  // From the end: readers and typing change the runs they have just added,
  // at the end of a paragraph that may hold thousands.
  for (int32_t i = last; i >= first; --i)
    if ((*FRuns)[i] == ARun) {
      FRunIndexHint.store(i, std::memory_order_relaxed);
      return i;
    }
  return ADefaultResultWhenNotFound;
}

void TdxCustomPieceTable::CalculateRunInfoPosition(int32_t ALogPosition,
                                                   TdxDocumentModelPosition& APosition) const {
  APosition.SetLogPosition(ALogPosition);
  // With the document end at 50, position 60 is stored as 60 but gets the paragraph and run of 50.
  int32_t logPosition = std::min(ALogPosition, DocumentEndLogPosition());
  int32_t paragraphIndex = FindParagraphIndex(logPosition);
  APosition.SetParagraphIndex(paragraphIndex);
  int32_t runIndex = -1;
  APosition.SetRunStartLogPosition(
      FindRunStartLogPosition(FParagraphs->GetItemBase(paragraphIndex), logPosition, runIndex));
  // Has to follow the run search above, which fills in runIndex.
  APosition.SetRunIndex(runIndex);
}

void TdxCustomPieceTable::CalculateRunInfoStart(int32_t ALogPosition, TdxRunInfo& AResult) const {
  CalculateRunInfoPosition(ALogPosition, AResult.Start());
}

void TdxCustomPieceTable::CalculateRunInfoEnd(int32_t ALogPosition, TdxRunInfo& AResult) const {
  CalculateRunInfoPosition(ALogPosition, AResult.End());
}

std::unique_ptr<TdxRunInfo> TdxCustomPieceTable::FindRunInfo(int32_t ALogPositionStart,
                                                             int32_t ALength) {
  auto result = std::make_unique<TdxRunInfo>(this);
  CalculateRunInfoStart(ALogPositionStart, *result);
  // The end is inclusive: start 10 and length 5 give 14.
  CalculateRunInfoEnd(WrapSub(WrapAdd(ALogPositionStart, ALength), 1), *result);
  return result;
}

TdxContentTypeBase* TdxCustomPieceTable::ContentTypeOrRaise() const {
  if (!FContentType)
    RaiseInternalError();
  return FContentType;
}

void TdxCustomPieceTable::ApplyChanges(TdxDocumentModelChangeType AChangeType,
                                       int32_t AStartRunIndex, int32_t AEndRunIndex) {
  NoteModelChange();
  ContentTypeOrRaise()->ApplyChanges(AChangeType, AStartRunIndex, AEndRunIndex);
}

void TdxCustomPieceTable::ApplyChangesCore(const TdxDocumentModelChangeActions& AActions,
                                           int32_t AStartRunIndex, int32_t AEndRunIndex) {
  NoteModelChange();
  ContentTypeOrRaise()->ApplyChangesCore(AActions, AStartRunIndex, AEndRunIndex);
}

void TdxCustomPieceTable::ApplySectionFormatting(int32_t ALogPositionStart, int32_t ALength,
                                                 TdxSectionPropertyModifierBase* AModifier) {
  ContentTypeOrRaise()->ApplySectionFormatting(ALogPositionStart, ALength, AModifier);
}

int32_t TdxCustomPieceTable::LookupSectionIndexByParagraphIndex(int32_t AParagraphIndex) {
  return ContentTypeOrRaise()->LookupSectionIndexByParagraphIndex(AParagraphIndex);
}

} // namespace zendrel
