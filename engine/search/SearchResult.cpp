/*
 * Carries the outcome of one search in unique pointers, so that a match, and its
 * regular-expression details where present, is either handed over or released exactly once.
 */
#include "engine/search/SearchResult.h"

#include "engine/model/SearchContext.h"

namespace zendrel {

TdxSearchResult::TdxSearchResult(std::unique_ptr<TdxRunInfo> AValue) : FValue(std::move(AValue)) {}

TdxSearchResult::~TdxSearchResult() = default;

void TdxSearchResult::Clear() {
  FValue.reset();
}

TdxRegexSearchResult::TdxRegexSearchResult(std::unique_ptr<TdxRunInfo> AValue,
                                           std::unique_ptr<TdxBufferedRegexSearchResult> AMatchInfo)
    : TdxSearchResult(std::move(AValue)), FMatchInfo(std::move(AMatchInfo)) {}

// Defined here because the header only declares the match info's type, and deleting it needs the
// complete one.
TdxRegexSearchResult::~TdxRegexSearchResult() = default;

std::unique_ptr<TdxBufferedRegexSearchResult> TdxRegexSearchResult::TakeMatchInfo() {
  return std::move(FMatchInfo);
}

void TdxRegexSearchResult::Clear() {
  TdxSearchResult::Clear();
  FMatchInfo.reset();
}

} // namespace zendrel
