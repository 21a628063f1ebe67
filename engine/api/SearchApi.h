// The document API's search results: a cursor over the matches of a plain
// string inside a range, forward or backward, or of a regular expression,
// forward, that can replace the current match. They keep no state in the
// model's search context.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/api/DocumentApi.h"

namespace zendrel {

class RegularExpression;
class TdxBufferedRegexSearchResult;
class TdxNativeSubDocument;
class TdxRunInfo;
class TdxSearchStrategy;

class TdxNativeSearchResultBase : public InterfacedObject, public IdxRichEditSearchResult {
public:
  ~TdxNativeSearchResultBase() override;

  static IntfPtr<IdxRichEditSearchResult>
  CreateNativeSearchResultForward(TdxNativeSubDocument* ADocument, const String& AFindText,
                                  TdxRichEditSearchOptions AOptions,
                                  const IntfPtr<IdxRichEditDocumentRange>& ARange);
  static IntfPtr<IdxRichEditSearchResult>
  CreateNativeSearchResultBackward(TdxNativeSubDocument* ADocument, const String& AFindText,
                                   TdxRichEditSearchOptions AOptions,
                                   const IntfPtr<IdxRichEditDocumentRange>& ARange);

  IntfPtr<IdxRichEditDocumentRange> CurrentResult() override { return FCurrentResult; }
  void Reset() override;
  bool FindNext() override;
  void Replace(const String& AReplaceWith) override;

  // Made through the two factories, which run Initialize once.
  TdxNativeSearchResultBase(TdxNativeSubDocument* ADocument, const String& AFindText,
                            TdxRichEditSearchOptions AOptions,
                            const IntfPtr<IdxRichEditDocumentRange>& ARange);
  void Initialize();

protected:
  virtual std::unique_ptr<TdxSearchStrategy> CreateTextSearch() = 0;
  virtual void UpdateSearchBounds() = 0;
  virtual void MoveAfterMatch(const TdxRunInfo& AMatch) = 0;
  // The replaced match's start and the replacement's length.
  virtual void MoveAfterReplace(int32_t AStart, int32_t AReplacementLength) = 0;

  int32_t RangeStart() const;
  int32_t RangeEnd() const;

  TdxNativeSubDocument* FDocument;
  IntfPtr<IdxRichEditDocumentRange> FCurrentResult;
  int32_t FStartPosition = 0;
  int32_t FEndPosition = INT32_MAX;

private:
  RefPtr<TdxNativeSubDocument> FDocumentHolder;
  String FFindText;
  TdxRichEditSearchOptions FOptions;
  IntfPtr<IdxRichEditDocumentRange> FRange;
  std::unique_ptr<TdxSearchStrategy> FTextSearch;
};

class TdxNativeSearchResultForward : public TdxNativeSearchResultBase {
public:
  using TdxNativeSearchResultBase::TdxNativeSearchResultBase;

protected:
  std::unique_ptr<TdxSearchStrategy> CreateTextSearch() override;
  void UpdateSearchBounds() override;
  void MoveAfterMatch(const TdxRunInfo& AMatch) override;
  void MoveAfterReplace(int32_t AStart, int32_t AReplacementLength) override;
};

class TdxNativeSearchResultBackward : public TdxNativeSearchResultBase {
public:
  using TdxNativeSearchResultBase::TdxNativeSearchResultBase;

protected:
  std::unique_ptr<TdxSearchStrategy> CreateTextSearch() override;
  void UpdateSearchBounds() override;
  void MoveAfterMatch(const TdxRunInfo& AMatch) override;
  void MoveAfterReplace(int32_t AStart, int32_t AReplacementLength) override;
};

// One match of a regular expression, with its groups (group 0 the whole).
class TdxNativeMatch : public InterfacedObject, public IdxRichEditRegexSearchMatch {
public:
  TdxNativeMatch(TdxNativeSubDocument* ADocument,
                 std::unique_ptr<TdxBufferedRegexSearchResult> AMatch);
  ~TdxNativeMatch() override;

  int32_t Length() override;
  IntfPtr<IdxRichEditDocumentPosition> Position() override;
  String Value() override;
  // Made on first use, the same range afterwards.
  IntfPtr<IdxRichEditDocumentRange> GetRange() override;
  IntfPtr<IdxRichEditRegexSearchGroupCollection> Groups() override;

  int32_t LogPosition() const { return FLogPosition; }
  int32_t EndLogPosition() const { return FEndLogPosition; }
  // The replacement with the group references expanded.
  String Result(const String& AReplacement) const;
  // The log position AVisible visible characters after the searched text's
  // first.
  int32_t LogPositionOfOffset(int32_t AVisible) const;
  TdxBufferedRegexSearchResult* EngineMatch() const { return FMatch.get(); }
  TdxNativeSubDocument* Document() const { return FDocument.Get(); }

private:
  RefPtr<TdxNativeSubDocument> FDocument;
  std::unique_ptr<TdxBufferedRegexSearchResult> FMatch;
  int32_t FLogPosition;
  int32_t FEndLogPosition;
  IntfPtr<IdxRichEditDocumentRange> FRange;
};

class TdxNativeRegexSearchResult : public InterfacedObject, public IdxRichEditRegexSearchResult {
public:
  // An expression that did not compile raises
  // EIncorrectRegularExpressionException.
  TdxNativeRegexSearchResult(TdxNativeSubDocument* ADocument,
                             std::shared_ptr<const RegularExpression> ARegex,
                             const IntfPtr<IdxRichEditDocumentRange>& ARange,
                             int32_t AMaxGuaranteedSearchResultLength);
  ~TdxNativeRegexSearchResult() override;

  IntfPtr<IdxRichEditDocumentRange> CurrentResult() override;
  void Reset() override;
  // An empty match is left one visible position on, so a search of an
  // expression that matches nothing still ends.
  bool FindNext() override;
  // The next search starts behind the replacement.
  void Replace(const String& AReplaceWith) override;
  IntfPtr<IdxRichEditRegexSearchMatch> Match() override { return FMatch; }

private:
  // The first match in [AFrom, the range's end], or nil.
  IntfPtr<TdxNativeMatch> FindFrom(int32_t AFrom);

  RefPtr<TdxNativeSubDocument> FDocument;
  std::shared_ptr<const RegularExpression> FRegex;
  IntfPtr<IdxRichEditDocumentRange> FRange;
  int32_t FMaxGuaranteedSearchResultLength;
  IntfPtr<TdxNativeMatch> FMatch;
  int32_t FResumeFrom = -1;
};

} // namespace zendrel
