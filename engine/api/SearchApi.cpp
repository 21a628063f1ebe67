/*
 * Searches a range of a sub-document for a string, in either direction, or for a regular
 * expression, and replaces the current match. String searches keep a window of log positions that
 * FindNext clips to the range and that a match or replacement narrows, so the next call goes on
 * from there. The regular expression search keeps one resume position instead and builds a new
 * engine search for each step. In both, Replace does nothing until FindNext has found a match, and
 * Reset starts again from the range.
 */
#include "engine/api/SearchApi.h"

#include <algorithm>

#include "engine/api/ContentApi.h"
#include "engine/api/Positions.h"
#include "engine/api/SubDocument.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SearchContext.h"
#include "engine/search/BufferedDocumentCharacterIterator.h"
#include "engine/search/RegexSearch.h"
#include "engine/search/SearchResult.h"
#include "engine/search/StringSearch.h"
#include "platform/text/RegularExpression.h"

namespace zendrel {

TdxNativeSearchResultBase::TdxNativeSearchResultBase(
    TdxNativeSubDocument* ADocument, const String& AFindText, TdxRichEditSearchOptions AOptions,
    const IntfPtr<IdxRichEditDocumentRange>& ARange)
    : FDocument(ADocument), FDocumentHolder(ADocument), FFindText(AFindText), FOptions(AOptions),
      FRange(ARange) {}

TdxNativeSearchResultBase::~TdxNativeSearchResultBase() = default;

// Kept out of the constructor because CreateTextSearch is supplied by the derived class, whose
// override is not reached while the base is being constructed. It has to run before the first
// FindNext, which uses FTextSearch.
void TdxNativeSearchResultBase::Initialize() {
  FTextSearch = CreateTextSearch();
  Reset();
}

namespace {

// Creates and initializes in one step, so no result object leaves here without its search
// strategy.
template <class TResult>
IntfPtr<IdxRichEditSearchResult>
CreateSearchResult(TdxNativeSubDocument* ADocument, const String& AFindText,
                   TdxRichEditSearchOptions AOptions,
                   const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  IntfPtr<TResult> result(new TResult(ADocument, AFindText, AOptions, ARange));
  result->Initialize();
  return IntfPtr<IdxRichEditSearchResult>(result.Get());
}

} // namespace

IntfPtr<IdxRichEditSearchResult> TdxNativeSearchResultBase::CreateNativeSearchResultForward(
    TdxNativeSubDocument* ADocument, const String& AFindText, TdxRichEditSearchOptions AOptions,
    const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  return CreateSearchResult<TdxNativeSearchResultForward>(ADocument, AFindText, AOptions, ARange);
}

IntfPtr<IdxRichEditSearchResult> TdxNativeSearchResultBase::CreateNativeSearchResultBackward(
    TdxNativeSubDocument* ADocument, const String& AFindText, TdxRichEditSearchOptions AOptions,
    const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  return CreateSearchResult<TdxNativeSearchResultBackward>(ADocument, AFindText, AOptions, ARange);
}

// The window is wider than any text on purpose; UpdateSearchBounds cuts it down to the range on
// the next FindNext.
void TdxNativeSearchResultBase::Reset() {
  FCurrentResult.Reset();
  FStartPosition = 0;
  FEndPosition = INT32_MAX;
}

// Read from the range on each call and not stored, because its positions move when a replacement
// changes the text.
int32_t TdxNativeSearchResultBase::RangeStart() const {
  return NativeRange(FRange.Get())->NormalizedStart()->LogPosition();
}

int32_t TdxNativeSearchResultBase::RangeEnd() const {
  return NativeRange(FRange.Get())->NormalizedEnd()->LogPosition();
}

// Clips the window, searches it, stores the match as a live range and then narrows the window. A
// call that finds nothing returns false and leaves FCurrentResult as it was.
bool TdxNativeSearchResultBase::FindNext() {
  FDocument->CheckValid();
  UpdateSearchBounds();
  // The window turns inside out once the search has passed the far end of the range; that ends it
  // without asking the strategy.
  if (FEndPosition < FStartPosition)
    return false;
  std::unique_ptr<TdxSearchResult> result =
      FTextSearch->Match(FFindText, FOptions, FStartPosition, FEndPosition);
  if (!result || !result->Success())
    return false;
  const TdxRunInfo& match = *result->Value();
  const int32_t start = match.NormalizedStart().LogPosition();
  // CreateRangeCore takes a start and a length: a match from 10 to 14 is passed as 10 and 4.
  FCurrentResult = FDocument->CreateRangeCore(start, match.NormalizedEnd().LogPosition() - start);
  MoveAfterMatch(match);
  return true;
}

// length + delta is the length of the new text. For a match at 10 of length 3 and a delta of 2,
// MoveAfterReplace gets 10 and 5, and a forward search resumes at 15.
void TdxNativeSearchResultBase::Replace(const String& AReplaceWith) {
  if (!FCurrentResult || FCurrentResult->Length() == 0)
    return;
  // Read before the edit: the range's own positions move with it.
  const int32_t start = NativeRange(FCurrentResult.Get())->NormalizedStart()->LogPosition();
  const int32_t length = FCurrentResult->Length();
  const int32_t delta = FDocument->Replace(FCurrentResult, AReplaceWith);
  MoveAfterReplace(start, length + delta);
}

// ---- Forward ---------------------------------------------------------------------------

std::unique_ptr<TdxSearchStrategy> TdxNativeSearchResultForward::CreateTextSearch() {
  return std::make_unique<TdxTextSearchByStringForwardStrategy>(FDocument->PieceTable());
}

// The start keeps its progress and is merely held inside the range, while the end is computed
// afresh, since replacements move the range's end.
void TdxNativeSearchResultForward::UpdateSearchBounds() {
  FStartPosition = std::max(FStartPosition, RangeStart());
  FEndPosition = std::min(RangeEnd(), FDocument->PieceTable()->DocumentEndLogPosition());
}

// Moves on by one position, not by the whole match, so overlapping matches are found: "aa" in
// "aaa" matches at 0 and then at 1. A replacement overrides this through MoveAfterReplace.
void TdxNativeSearchResultForward::MoveAfterMatch(const TdxRunInfo& AMatch) {
  FStartPosition = AMatch.NormalizedStart().LogPosition() + 1;
}

void TdxNativeSearchResultForward::MoveAfterReplace(int32_t AStart, int32_t AReplacementLength) {
  // Resume behind the replacement, as the editor's Replace All does: a
  // replacement is never searched again.
  FStartPosition = AStart + std::max(AReplacementLength, 0);
}

// ---- Backward --------------------------------------------------------------------------

std::unique_ptr<TdxSearchStrategy> TdxNativeSearchResultBackward::CreateTextSearch() {
  return std::make_unique<TdxTextSearchByStringBackwardStrategy>(FDocument->PieceTable());
}

// The mirror image of the forward search: here the end carries the progress, and the start is
// taken from the range each time.
void TdxNativeSearchResultBackward::UpdateSearchBounds() {
  FStartPosition = RangeStart();
  FEndPosition =
      std::min({FEndPosition, RangeEnd(), FDocument->PieceTable()->DocumentEndLogPosition()});
}

// Takes one position off the match's end, so matches overlapping this one can still be found: a
// match ending at 7 leaves a window ending at 6.
void TdxNativeSearchResultBackward::MoveAfterMatch(const TdxRunInfo& AMatch) {
  FEndPosition = AMatch.NormalizedEnd().LogPosition() - 1;
}

// The replacement's length is not needed, as the window now ends before the replaced text.
void TdxNativeSearchResultBackward::MoveAfterReplace(int32_t AStart, int32_t) {
  FEndPosition = AStart - 1;
}

// ---- Regular expressions -------------------------------------------------------------

namespace {

// One group of a match, read from the engine's result on demand. Holding the match keeps that
// result alive for as long as the caller keeps the group.
class TdxNativeGroup : public InterfacedObject, public IdxRichEditRegexSearchGroup {
public:
  TdxNativeGroup(IntfPtr<TdxNativeMatch> AMatch, int32_t AGroup)
      : FMatch(std::move(AMatch)), FGroup(AGroup) {}

  int32_t Length() override { return Engine().GroupLength(FGroup); }
  IntfPtr<IdxRichEditDocumentPosition> Position() override {
    return FMatch->Document()->CreatePositionCore(LogPosition());
  }
  String Value() override { return Engine().Group(FGroup); }
  IntfPtr<IdxRichEditDocumentRange> GetRange() override {
    // Built once and then reused. Both ends are converted on their own, since engine offsets need
    // not run in step with log positions: a group at index 6 of length 3 converts offsets 6 and 9.
    // A negative group index counts as 0.
    if (!FRange) {
      const int32_t start = LogPosition();
      FRange = FMatch->Document()->CreateRangeCore(
          start,
          FMatch->LogPositionOfOffset(std::max(Engine().GroupIndex(FGroup), 0) + Length()) - start);
    }
    return FRange;
  }

private:
  const RegularExpressionMatch& Engine() const { return *FMatch->EngineMatch()->Match(); }
  int32_t LogPosition() const {
    return FMatch->LogPositionOfOffset(std::max(Engine().GroupIndex(FGroup), 0));
  }

  IntfPtr<TdxNativeMatch> FMatch;
  int32_t FGroup;
  IntfPtr<IdxRichEditDocumentRange> FRange;
};

class TdxNativeGroupCollection : public InterfacedObject,
                                 public IdxRichEditRegexSearchGroupCollection {
public:
  // The collection holds the match, while the match does not store the collection, so the two form
  // no reference cycle.
  explicit TdxNativeGroupCollection(TdxNativeMatch* AMatch) : FMatch(AMatch) {}

  // A new object on every call.
  IntfPtr<IdxRichEditRegexSearchGroup> GetItem(int32_t AIndex) override {
    if (AIndex < 0 || AIndex >= Count())
      RaiseListIndexError(AIndex);
    return IntfPtr<IdxRichEditRegexSearchGroup>(new TdxNativeGroup(FMatch, AIndex));
  }
  int32_t Count() override { return FMatch->EngineMatch()->Match()->GroupCount(); }

private:
  IntfPtr<TdxNativeMatch> FMatch;
};

} // namespace

// Both ends are converted once, here. These numbers stay as they were at the time of the match and
// do not follow later edits.
TdxNativeMatch::TdxNativeMatch(TdxNativeSubDocument* ADocument,
                               std::unique_ptr<TdxBufferedRegexSearchResult> AMatch)
    : FDocument(ADocument), FMatch(std::move(AMatch)) {
  const RegularExpressionMatch& engine = *FMatch->Match();
  FLogPosition = LogPositionOfOffset(engine.Index());
  FEndLogPosition = LogPositionOfOffset(engine.Index() + engine.Length());
}

TdxNativeMatch::~TdxNativeMatch() = default;

// Walks forward from the place where the search result's offsets begin, so AVisible is an offset
// in the engine's text and not a log position.
int32_t TdxNativeMatch::LogPositionOfOffset(int32_t AVisible) const {
  return TdxBufferedDocumentCharacterIterator::GetPositionForward(FMatch->Offset(), AVisible)
      .LogPosition();
}

// Counts characters of the engine's text, which may differ from the distance between the two log
// positions.
int32_t TdxNativeMatch::Length() {
  return FMatch->Match()->Length();
}

IntfPtr<IdxRichEditDocumentPosition> TdxNativeMatch::Position() {
  return FDocument->CreatePositionCore(FLogPosition);
}

String TdxNativeMatch::Value() {
  return FMatch->Match()->Value();
}

// Created on the first call from the numbers stored at the match and then kept; from that moment
// its positions move with the text.
IntfPtr<IdxRichEditDocumentRange> TdxNativeMatch::GetRange() {
  if (!FRange)
    FRange = FDocument->CreateRangeCore(FLogPosition, FEndLogPosition - FLogPosition);
  return FRange;
}

IntfPtr<IdxRichEditRegexSearchGroupCollection> TdxNativeMatch::Groups() {
  return IntfPtr<IdxRichEditRegexSearchGroupCollection>(new TdxNativeGroupCollection(this));
}

String TdxNativeMatch::Result(const String& AReplacement) const {
  return FMatch->Expand(AReplacement);
}

TdxNativeRegexSearchResult::TdxNativeRegexSearchResult(
    TdxNativeSubDocument* ADocument, std::shared_ptr<const RegularExpression> ARegex,
    const IntfPtr<IdxRichEditDocumentRange>& ARange, int32_t AMaxGuaranteedSearchResultLength)
    : FDocument(ADocument), FRegex(std::move(ARegex)), FRange(ARange),
      FMaxGuaranteedSearchResultLength(AMaxGuaranteedSearchResultLength) {
  // The null test has to come first, because the next one dereferences the expression. Raising
  // here means a finished object has a valid expression to search with.
  if (!FRegex)
    throw EIncorrectRegularExpressionException(u"No regular expression was given");
  if (!FRegex->IsValid())
    throw EIncorrectRegularExpressionException(FRegex->ErrorMessage());
}

TdxNativeRegexSearchResult::~TdxNativeRegexSearchResult() = default;

IntfPtr<IdxRichEditDocumentRange> TdxNativeRegexSearchResult::CurrentResult() {
  return FMatch ? FMatch->GetRange() : nullptr;
}

void TdxNativeRegexSearchResult::Reset() {
  FMatch.Reset();
  // A negative value stands for no match yet and makes FindNext begin at the range's start.
  FResumeFrom = -1;
}

// The end is computed on each call because replacements move it. AFrom equal to the end is still
// searched, which lets a pattern match empty text there, but an empty range is not searched at
// all.
IntfPtr<TdxNativeMatch> TdxNativeRegexSearchResult::FindFrom(int32_t AFrom) {
  TdxPieceTable* pieceTable = FDocument->PieceTable();
  const int32_t end = std::min(NativeRange(FRange.Get())->NormalizedEnd()->LogPosition(),
                               pieceTable->DocumentEndLogPosition());
  if (FRange->Length() == 0 || AFrom > end)
    return nullptr;
  TdxBufferedRegexSearchForward search(pieceTable, FRegex, FMaxGuaranteedSearchResultLength);
  std::unique_ptr<TdxBufferedRegexSearchResult> found = search.Match(AFrom, end);
  if (!found)
    return nullptr;
  return IntfPtr<TdxNativeMatch>(new TdxNativeMatch(FDocument.Get(), std::move(found)));
}

bool TdxNativeRegexSearchResult::FindNext() {
  FDocument->CheckValid();
  int32_t from = FResumeFrom;
  if (from < 0)
    from = NativeRange(FRange.Get())->NormalizedStart()->LogPosition();
  IntfPtr<TdxNativeMatch> match = FindFrom(from);
  if (!match)
    return false;
  FMatch = match;
  // Goes on behind the match, so matches do not overlap: one from 10 to 14 resumes at 14.
  FResumeFrom = match->EndLogPosition();
  // An empty match ends where it starts, and resuming there would find it again forever. The
  // search therefore moves one engine offset on: a match at index 5 resumes at the log position of
  // offset 6.
  if (match->EndLogPosition() == match->LogPosition())
    FResumeFrom = match->LogPositionOfOffset(match->EngineMatch()->Match()->Index() + 1);
  return true;
}

// The replacement text is expanded from the match, and the numbers are taken, before the edit. A
// match at 10 of length 4 with a delta of 3 resumes at 10 + 4 + 3 = 17, behind the new text; an
// empty match at 10 replaced by two characters resumes at 10 + 0 + 2 + 1 = 13.
void TdxNativeRegexSearchResult::Replace(const String& AReplaceWith) {
  if (!FMatch)
    return;
  const String text = FMatch->Result(AReplaceWith);
  const int32_t start = FMatch->LogPosition();
  const int32_t length = FMatch->EndLogPosition() - start;
  const int32_t delta = FDocument->Replace(FMatch->GetRange(), text);
  // An empty match replaced still moves one position on.
  FResumeFrom = start + length + delta + (length == 0 ? 1 : 0);
}

} // namespace zendrel
