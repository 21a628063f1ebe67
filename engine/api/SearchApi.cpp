#include "engine/api/SearchApi.h"

#include <algorithm>

#include "engine/api/Positions.h"
#include "engine/api/SubDocument.h"
#include "engine/model/PieceTable.h"
#include "engine/search/SearchResult.h"
#include "engine/search/StringSearch.h"

namespace zendrel {

TdxNativeSearchResultBase::TdxNativeSearchResultBase(
    TdxNativeSubDocument* ADocument, const String& AFindText, TdxRichEditSearchOptions AOptions,
    const IntfPtr<IdxRichEditDocumentRange>& ARange)
    : FDocument(ADocument), FDocumentHolder(ADocument), FFindText(AFindText), FOptions(AOptions),
      FRange(ARange) {}

TdxNativeSearchResultBase::~TdxNativeSearchResultBase() = default;

void TdxNativeSearchResultBase::Initialize() {
  FTextSearch = CreateTextSearch();
  Reset();
}

IntfPtr<IdxRichEditSearchResult> TdxNativeSearchResultBase::CreateNativeSearchResultForward(
    TdxNativeSubDocument* ADocument, const String& AFindText, TdxRichEditSearchOptions AOptions,
    const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  IntfPtr<TdxNativeSearchResultBase> result(
      new TdxNativeSearchResultForward(ADocument, AFindText, AOptions, ARange));
  result->Initialize();
  return IntfPtr<IdxRichEditSearchResult>(result.Get());
}

IntfPtr<IdxRichEditSearchResult> TdxNativeSearchResultBase::CreateNativeSearchResultBackward(
    TdxNativeSubDocument* ADocument, const String& AFindText, TdxRichEditSearchOptions AOptions,
    const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  IntfPtr<TdxNativeSearchResultBase> result(
      new TdxNativeSearchResultBackward(ADocument, AFindText, AOptions, ARange));
  result->Initialize();
  return IntfPtr<IdxRichEditSearchResult>(result.Get());
}

void TdxNativeSearchResultBase::Reset() {
  FCurrentResult.Reset();
  FStartPosition = 0;
  FEndPosition = INT32_MAX;
}

int32_t TdxNativeSearchResultBase::RangeStart() const {
  return NativeRange(FRange.Get())->NormalizedStart()->LogPosition();
}

int32_t TdxNativeSearchResultBase::RangeEnd() const {
  return NativeRange(FRange.Get())->NormalizedEnd()->LogPosition();
}

bool TdxNativeSearchResultBase::FindNext() {
  FDocument->CheckValid();
  UpdateSearchBounds();
  if (FEndPosition < FStartPosition)
    return false;
  std::unique_ptr<TdxSearchResult> result =
      FTextSearch->Match(FFindText, FOptions, FStartPosition, FEndPosition);
  if (!result || !result->Success())
    return false;
  const TdxRunInfo& match = *result->Value();
  const int32_t start = match.NormalizedStart().LogPosition();
  FCurrentResult = FDocument->CreateRangeCore(start, match.NormalizedEnd().LogPosition() - start);
  MoveAfterMatch(match);
  return true;
}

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

void TdxNativeSearchResultForward::UpdateSearchBounds() {
  FStartPosition = std::max(FStartPosition, RangeStart());
  FEndPosition = std::min(RangeEnd(), FDocument->PieceTable()->DocumentEndLogPosition());
}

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

void TdxNativeSearchResultBackward::UpdateSearchBounds() {
  FStartPosition = RangeStart();
  FEndPosition =
      std::min({FEndPosition, RangeEnd(), FDocument->PieceTable()->DocumentEndLogPosition()});
}

void TdxNativeSearchResultBackward::MoveAfterMatch(const TdxRunInfo& AMatch) {
  FEndPosition = AMatch.NormalizedEnd().LogPosition() - 1;
}

void TdxNativeSearchResultBackward::MoveAfterReplace(int32_t AStart, int32_t) {
  FEndPosition = AStart - 1;
}

} // namespace zendrel
