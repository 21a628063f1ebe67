// Regular-expression search over the visible text of a piece table: the text
// is read into a buffer of fixed size in which the expression is matched;
// when nothing acceptable is found, part of the buffer is dropped and more
// text read, so that consecutive buffers overlap. A match that touches the
// buffer's open end waits for more text. The interval is widened by one
// visible character on each side, so that anchors and word boundaries see
// the surrounding text; matches in those characters are excluded.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/model/DocumentModelPosition.h"
#include "engine/search/StringSearch.h"
#include "platform/core/Types.h"

namespace zendrel {

class RegularExpression;
class RegularExpressionMatch;
class TdxBufferedDocumentCharacterIterator;
class TdxBufferedRegexSearchResult;
class TdxPieceTable;

// The part of a buffer a match may lie in; the text before StartIndex is
// context.
struct TdxSearchConditions {
  int32_t StartIndex = 0;
  int32_t Length = 0;
  StringView Input;
};

using TdxBufferedRegexSearchResultCollection =
    std::vector<std::unique_ptr<TdxBufferedRegexSearchResult>>;

class TdxBufferedRegexSearchBase {
public:
  static constexpr int32_t DefaultMaxGuaranteedSearchResultLength = 128;

  TdxBufferedRegexSearchBase(TdxPieceTable* APieceTable,
                             std::shared_ptr<const RegularExpression> ARegex, int32_t ABufferSize,
                             int32_t ABufferShiftSize);
  // A match of up to AMaxGuaranteedSearchResultLength characters is always
  // found: the buffer is twice that and drops that much at a time.
  TdxBufferedRegexSearchBase(
      TdxPieceTable* APieceTable, std::shared_ptr<const RegularExpression> ARegex,
      int32_t AMaxGuaranteedSearchResultLength = DefaultMaxGuaranteedSearchResultLength);
  TdxBufferedRegexSearchBase(const TdxBufferedRegexSearchBase&) = delete;
  TdxBufferedRegexSearchBase& operator=(const TdxBufferedRegexSearchBase&) = delete;
  virtual ~TdxBufferedRegexSearchBase();

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  int32_t BufferSize() const { return FBufferSize; }
  int32_t BufferShiftSize() const { return FBufferShiftSize; }
  const String& Buffer() const { return FBuffer; }
  const TdxDocumentModelPosition& BufferStartPosition() const { return FBufferStartPosition; }

  // The first acceptable match of [AStart, AEnd] (backward: the last one),
  // or null. An expression the matcher gives up on raises
  // EIncorrectRegularExpressionException.
  std::unique_ptr<TdxBufferedRegexSearchResult> Match(int32_t AStart, int32_t AEnd);
  // Every match of the interval in search order.
  TdxBufferedRegexSearchResultCollection Matches(int32_t AStart, int32_t AEnd);
  // See TdxSearchStrategy::SetKnownPosition.
  void SetKnownPosition(const TdxDocumentModelPosition* APosition) { FKnownPosition = APosition; }
  // AOffset visible characters after APosition (a match's place from its
  // buffer's start), asking the last search's iterator, which knows the
  // runs it read.
  TdxDocumentModelPosition GetPositionForward(const TdxDocumentModelPosition& APosition,
                                              int32_t AOffset) const;

protected:
  void Initialize(const TdxDocumentModelPosition& ACurrentPosition);
  void CalculateSearchInterval(int32_t AStart, int32_t AEnd);
  virtual std::unique_ptr<TdxBufferedDocumentCharacterIterator>
  CreateIterator(const TdxDocumentModelPosition& APosition) const = 0;
  virtual bool HasMoreInput() const = 0;
  virtual int32_t GetMatchEndOffset(const TdxBufferedRegexSearchResult& AResult) const = 0;
  virtual TdxDocumentModelPosition GetInitialPosition() const = 0;
  virtual void FillBuffer(TdxBufferedDocumentCharacterIterator& AIterator) = 0;
  virtual void ShiftBuffer(TdxBufferedDocumentCharacterIterator& AIterator, int32_t ADelta);
  virtual RegularExpressionMatch
  MatchInConditions(const TdxSearchConditions& AConditions) const = 0;
  bool ExcludeStartExtension(TdxSearchConditions& AConditions) const;
  bool ExcludeEndExtension(TdxSearchConditions& AConditions) const;
  virtual void SkipMatch(const RegularExpressionMatch& AMatch,
                         TdxSearchConditions& AConditions) const = 0;
  // A failed match when nothing acceptable is in the buffer.
  virtual RegularExpressionMatch FindMatch(TdxSearchConditions& AConditions) const = 0;
  virtual int32_t GetAbsolutePosition(const RegularExpressionMatch& AMatch) const = 0;
  // The result keeps AInput, the buffer AMatch was found in (or a copy).
  std::unique_ptr<TdxBufferedRegexSearchResult> CreateResult(RegularExpressionMatch&& AMatch,
                                                             String AInput) const;
  bool MatchStartsAtBufferStart(const RegularExpressionMatch& AMatch) const;
  bool MatchEndsAtBufferEnd(const RegularExpressionMatch& AMatch) const;
  // Raises the incorrect-expression error when the matcher gave up.
  static void CheckLimits(const RegularExpressionMatch& AMatch);

  int32_t FBufferSize;
  int32_t FBufferShiftSize;
  String FBuffer;
  int32_t FBufferOffset = 0;
  bool FStartExtended = false;
  bool FEndExtended = false;
  std::shared_ptr<const RegularExpression> FRegex;
  TdxDocumentModelPosition FBufferStartPosition;
  TdxDocumentModelPosition FCurrentInputPosition;
  int32_t FEndPosition = 0;
  int32_t FStartPosition = 0;
  // The positions of FStartPosition and FEndPosition when working out the
  // interval found them on the way; looked up in the paragraphs otherwise.
  std::optional<TdxDocumentModelPosition> FStartModelPosition;
  std::optional<TdxDocumentModelPosition> FEndModelPosition;
  TdxPieceTable* FPieceTable;
  const TdxDocumentModelPosition* FKnownPosition = nullptr;
  // The last search's iterator, kept for the positions of its match.
  std::unique_ptr<TdxBufferedDocumentCharacterIterator> FIterator;
  // The run whose visibility working out the interval asked first (-1 for
  // none), told to the iterator so that it does not ask again.
  int32_t FAskedRunIndex = -1;
  bool FAskedRunVisible = false;
  // Where the match that touched the open end of the last buffer starts
  // (forward) or ends (backward), counted from the first character read;
  // -1 for none. The next buffer holds it whole at its other edge, where it
  // would otherwise pass for a cut match.
  mutable int32_t FDeferredMatch = -1;
  // Where a find in the buffer resumes after a shift (forward): the last
  // buffer's scan from FScannedFrom found neither a match nor the start of
  // one before FResumeIndex, so that text need not be matched again.
  mutable int32_t FScannedFrom = 0;
  mutable int32_t FResumeIndex = 0;
  // The interval's visible text is all read (what remains of it is hidden).
  bool FInputExhausted = false;
};

class TdxBufferedRegexSearchForward : public TdxBufferedRegexSearchBase {
public:
  using TdxBufferedRegexSearchBase::TdxBufferedRegexSearchBase;

protected:
  std::unique_ptr<TdxBufferedDocumentCharacterIterator>
  CreateIterator(const TdxDocumentModelPosition& APosition) const override;
  bool HasMoreInput() const override;
  int32_t GetMatchEndOffset(const TdxBufferedRegexSearchResult& AResult) const override;
  TdxDocumentModelPosition GetInitialPosition() const override;
  void FillBuffer(TdxBufferedDocumentCharacterIterator& AIterator) override;
  void ShiftBuffer(TdxBufferedDocumentCharacterIterator& AIterator, int32_t ADelta) override;
  RegularExpressionMatch MatchInConditions(const TdxSearchConditions& AConditions) const override;
  void SkipMatch(const RegularExpressionMatch& AMatch,
                 TdxSearchConditions& AConditions) const override;
  RegularExpressionMatch FindMatch(TdxSearchConditions& AConditions) const override;
  int32_t GetAbsolutePosition(const RegularExpressionMatch& AMatch) const override;
};

// The last match of a buffer is the last of every match from the buffer's
// start. Replace all, and each press of find, asks again for the text
// before the match it found last: the matches found on the way are kept
// (for the thread, with the text they were found in) and taken again, as
// far as the text they depend on is the same, instead of matching the
// buffer from its start at every step.
class TdxBufferedRegexSearchBackward : public TdxBufferedRegexSearchBase {
public:
  using TdxBufferedRegexSearchBase::TdxBufferedRegexSearchBase;

  // Lets go of the matches kept (and of their expression and text).
  static void ForgetKeptMatches();

protected:
  std::unique_ptr<TdxBufferedDocumentCharacterIterator>
  CreateIterator(const TdxDocumentModelPosition& APosition) const override;
  bool HasMoreInput() const override;
  int32_t GetMatchEndOffset(const TdxBufferedRegexSearchResult& AResult) const override;
  TdxDocumentModelPosition GetInitialPosition() const override;
  void FillBuffer(TdxBufferedDocumentCharacterIterator& AIterator) override;
  RegularExpressionMatch MatchInConditions(const TdxSearchConditions& AConditions) const override;
  void SkipMatch(const RegularExpressionMatch& AMatch,
                 TdxSearchConditions& AConditions) const override;
  RegularExpressionMatch FindMatch(TdxSearchConditions& AConditions) const override;
  int32_t GetAbsolutePosition(const RegularExpressionMatch& AMatch) const override;

private:
  // From the match's end to the end of the first buffer read.
  int32_t DistanceToMatchEnd(const RegularExpressionMatch& AMatch) const;
};

class TdxTextSearchByRegexStrategy : public TdxTextSearchStrategyBase<TdxBufferedRegexSearchBase> {
public:
  using TdxTextSearchStrategyBase::TdxTextSearchStrategyBase;

protected:
  std::unique_ptr<TdxSearchResult> MatchInterval(TdxBufferedRegexSearchBase& ASearch,
                                                 int32_t AStart, int32_t AEnd) override;
  // The compiled pattern; a pattern that does not compile raises
  // EIncorrectRegularExpressionException with the engine's message.
  static std::shared_ptr<const RegularExpression> Compile(const String& APattern, bool AIgnoreCase,
                                                          bool AMultiLine);
  int32_t MaxGuaranteedSearchResultLength() const;
};

// Forward expressions are multi-line: a paragraph mark ends a line for the
// anchors.
class TdxTextSearchByRegexForwardStrategy : public TdxTextSearchByRegexStrategy {
public:
  using TdxTextSearchByRegexStrategy::TdxTextSearchByRegexStrategy;

protected:
  std::unique_ptr<TdxSearchIntervalCalculator> CreateIntervalCalculator() const override;
  std::unique_ptr<TdxBufferedRegexSearchBase>
  CreateSearchAlgorithm(const String& APattern, TdxSearchOptions AOptions) override;
};

class TdxTextSearchByRegexBackwardStrategy : public TdxTextSearchByRegexStrategy {
public:
  using TdxTextSearchByRegexStrategy::TdxTextSearchByRegexStrategy;

protected:
  std::unique_ptr<TdxSearchIntervalCalculator> CreateIntervalCalculator() const override;
  std::unique_ptr<TdxBufferedRegexSearchBase>
  CreateSearchAlgorithm(const String& APattern, TdxSearchOptions AOptions) override;
};

} // namespace zendrel
