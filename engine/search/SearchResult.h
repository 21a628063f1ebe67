// What one search of an interval answers, the strategy that searches it and
// the error a regular expression that cannot be searched with raises.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/DocumentModelPosition.h"
#include "engine/model/SearchParameters.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBufferedRegexSearchResult;

// A match (its first character to the position after its last) or none.
class TdxSearchResult {
public:
  TdxSearchResult() = default;
  explicit TdxSearchResult(std::unique_ptr<TdxRunInfo> AValue);
  TdxSearchResult(const TdxSearchResult&) = delete;
  TdxSearchResult& operator=(const TdxSearchResult&) = delete;
  virtual ~TdxSearchResult();

  TdxRunInfo* Value() const { return FValue.get(); }
  bool Success() const { return FValue != nullptr; }
  // Whoever takes the match owns it.
  std::unique_ptr<TdxRunInfo> TakeValue() { return std::move(FValue); }
  virtual void Clear();

private:
  std::unique_ptr<TdxRunInfo> FValue;
};

// A regular-expression match together with the expression's match, which a
// replacement expands.
class TdxRegexSearchResult : public TdxSearchResult {
public:
  TdxRegexSearchResult(std::unique_ptr<TdxRunInfo> AValue,
                       std::unique_ptr<TdxBufferedRegexSearchResult> AMatchInfo);
  ~TdxRegexSearchResult() override;

  TdxBufferedRegexSearchResult* MatchInfo() const { return FMatchInfo.get(); }
  std::unique_ptr<TdxBufferedRegexSearchResult> TakeMatchInfo();
  void Clear() override;

private:
  std::unique_ptr<TdxBufferedRegexSearchResult> FMatchInfo;
};

// Searches one interval [AStart, AEnd] of log positions for APattern.
class TdxSearchStrategy {
public:
  TdxSearchStrategy() = default;
  TdxSearchStrategy(const TdxSearchStrategy&) = delete;
  TdxSearchStrategy& operator=(const TdxSearchStrategy&) = delete;
  virtual ~TdxSearchStrategy() = default;

  virtual std::unique_ptr<TdxSearchResult> Match(const String& APattern, TdxSearchOptions AOptions,
                                                 int32_t AStart, int32_t AEnd) = 0;
  // A model position the caller already knows (not owned; null for none),
  // used where the search starts at it instead of looking it up.
  void SetKnownPosition(const TdxDocumentModelPosition* APosition) { FKnownPosition = APosition; }
  const TdxDocumentModelPosition* KnownPosition() const { return FKnownPosition; }

private:
  const TdxDocumentModelPosition* FKnownPosition = nullptr;
};

// A regular expression that does not compile, or that the search had to
// give up on; the message says why.
class EIncorrectRegularExpressionException : public Exception {
public:
  using Exception::Exception;
};

} // namespace zendrel
