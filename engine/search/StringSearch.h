// Plain-string search: a Turbo Boyer-Moore search over the visible text of
// a piece table, forward or backward, read through a buffered character
// iterator so that the document's text is never copied as a whole; the
// interval calculators and the strategy base that turn one search into the
// match a find step asks for, repeating it until a candidate passes the
// whole-word test.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/model/DocumentModelPosition.h"
#include "engine/search/SearchResult.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxPieceTable;

// A shift for every UTF-16 code unit, held as 256 pages of 256 entries: the
// pages of code units no pattern character is (or folds to) all point to one
// page of the default shift, so that a new pattern fills a few pages, not
// 65,536 entries.
class TdxBMShiftTable {
public:
  explicit TdxBMShiftTable(int32_t ADefault);
  TdxBMShiftTable(const TdxBMShiftTable&) = delete;
  TdxBMShiftTable& operator=(const TdxBMShiftTable&) = delete;

  int32_t operator[](Char AChar) const { return FPages[AChar >> 8][AChar & 0xFF]; }
  void Set(Char AChar, int32_t AShift);

private:
  using TPage = std::array<int32_t, 256>;
  // A deque keeps the pages where they are as more are added.
  std::deque<TPage> FStorage;
  std::array<int32_t*, 256> FPages;
};

// The shift tables of one pattern (Key: the pattern folded when the case is
// ignored, as the tables hold it): a bad-character entry for every UTF-16
// code unit and a good-suffix entry for every pattern character. Skip holds,
// for every code unit as the text stores it (not folded), the shift while
// the window's last character differs from the pattern's, and 0 where it
// equals it: the loop that skips most of the text neither folds nor
// compares.
struct TdxBMShiftTables {
  TdxBMShiftTables(String APattern, bool ACaseSensitive, String AKey);

  String Pattern;
  bool CaseSensitive = false;
  String Key;
  TdxBMShiftTable BadCharacter;
  std::vector<int32_t> GoodSuffix;
  TdxBMShiftTable Skip;
};

class TdxBMTextSearchBase {
public:
  TdxBMTextSearchBase(TdxPieceTable* APieceTable, const String& APattern, bool ACaseSensitive);
  TdxBMTextSearchBase(const TdxBMTextSearchBase&) = delete;
  TdxBMTextSearchBase& operator=(const TdxBMTextSearchBase&) = delete;
  virtual ~TdxBMTextSearchBase();

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  const String& OriginalPattern() const { return FOriginalPattern; }
  // The pattern the tables are built for.
  const String& Pattern() const { return FPattern; }
  bool CaseSensitive() const { return FCaseSensitive; }

  // The start of the first match in [AStart, AEnd] (forward) or of the last
  // one (backward).
  virtual std::optional<TdxDocumentModelPosition> Search(int32_t AStart, int32_t AEnd) = 0;
  // The end of the match the last Search found, when it was worked out on
  // the way (forward, to check the match ends within the interval).
  const std::optional<TdxDocumentModelPosition>& MatchEnd() const { return FMatchEnd; }
  // See TdxSearchStrategy::SetKnownPosition.
  void SetKnownPosition(const TdxDocumentModelPosition* APosition) { FKnownPosition = APosition; }

protected:
  // Each descendant builds the tables once its pattern is known.
  void BuildShiftTables();
  virtual String GetPattern() const = 0;
  // The Turbo Boyer-Moore loop over AIterator; true with the iterator at
  // the match.
  // One of the two buffered iterators, known at compile time so that the
  // inner loop's calls inline.
  template <class TIterator>
  bool Run(TIterator& AIterator, int32_t ALimit, bool AForward);

  TdxPieceTable* FPieceTable;
  String FOriginalPattern;
  String FPattern;
  bool FCaseSensitive;
  std::shared_ptr<const TdxBMShiftTables> FTables;
  std::optional<TdxDocumentModelPosition> FMatchEnd;
  const TdxDocumentModelPosition* FKnownPosition = nullptr;
};

class TdxBMTextSearchForward : public TdxBMTextSearchBase {
public:
  TdxBMTextSearchForward(TdxPieceTable* APieceTable, const String& APattern, bool ACaseSensitive);
  std::optional<TdxDocumentModelPosition> Search(int32_t AStart, int32_t AEnd) override;

protected:
  String GetPattern() const override { return OriginalPattern(); }
};

class TdxBMTextSearchBackward : public TdxBMTextSearchBase {
public:
  TdxBMTextSearchBackward(TdxPieceTable* APieceTable, const String& APattern, bool ACaseSensitive);
  std::optional<TdxDocumentModelPosition> Search(int32_t AStart, int32_t AEnd) override;

protected:
  String GetPattern() const override;
};

// Where the next try of an interval starts and ends after a candidate the
// whole-word test rejected (APrevResult; null for the first try).
class TdxSearchIntervalCalculator {
public:
  virtual ~TdxSearchIntervalCalculator() = default;
  virtual int32_t CalculateStartPosition(int32_t AStart, int32_t AEnd,
                                         const TdxSearchResult* APrevResult) const = 0;
  virtual int32_t CalculateEndPosition(int32_t AStart, int32_t AEnd,
                                       const TdxSearchResult* APrevResult) const = 0;
};

class TdxSearchIntervalCalculatorForward : public TdxSearchIntervalCalculator {
public:
  int32_t CalculateStartPosition(int32_t AStart, int32_t AEnd,
                                 const TdxSearchResult* APrevResult) const override;
  int32_t CalculateEndPosition(int32_t AStart, int32_t AEnd,
                               const TdxSearchResult* APrevResult) const override;
};

class TdxSearchIntervalCalculatorBackward : public TdxSearchIntervalCalculator {
public:
  int32_t CalculateStartPosition(int32_t AStart, int32_t AEnd,
                                 const TdxSearchResult* APrevResult) const override;
  int32_t CalculateEndPosition(int32_t AStart, int32_t AEnd,
                               const TdxSearchResult* APrevResult) const override;
};

// The search of one interval, whatever the search object (TSearch) is.
template <class TSearch>
class TdxTextSearchStrategyBase : public TdxSearchStrategy {
public:
  explicit TdxTextSearchStrategyBase(TdxPieceTable* APieceTable) : FPieceTable(APieceTable) {}

  TdxPieceTable* PieceTable() const { return FPieceTable; }

  // An empty pattern raises "pattern".
  std::unique_ptr<TdxSearchResult> Match(const String& APattern, TdxSearchOptions AOptions,
                                         int32_t AStart, int32_t AEnd) override;

protected:
  // LF CR becomes CR: a line break copied with its paragraph mark.
  virtual String PreparePattern(const String& APattern) const;
  virtual std::unique_ptr<TdxSearchResult> MatchInterval(TSearch& ASearch, int32_t AStart,
                                                         int32_t AEnd) = 0;
  virtual std::unique_ptr<TdxSearchIntervalCalculator> CreateIntervalCalculator() const = 0;
  virtual std::unique_ptr<TSearch> CreateSearchAlgorithm(const String& APattern,
                                                         TdxSearchOptions AOptions) = 0;
  virtual bool IsWholeWord(const TdxRunInfo& AMatch) const;
  // The stored characters around a position, visible or not; #0 outside
  // the document.
  Char GetCharBefore(const TdxDocumentModelPosition& APosition) const;
  Char GetCharAfter(const TdxDocumentModelPosition& APosition) const;

private:
  TdxPieceTable* FPieceTable;
};

class TdxTextSearchByStringStrategy : public TdxTextSearchStrategyBase<TdxBMTextSearchBase> {
public:
  using TdxTextSearchStrategyBase::TdxTextSearchStrategyBase;

protected:
  std::unique_ptr<TdxSearchResult> MatchInterval(TdxBMTextSearchBase& ASearch, int32_t AStart,
                                                 int32_t AEnd) override;
};

class TdxTextSearchByStringForwardStrategy : public TdxTextSearchByStringStrategy {
public:
  using TdxTextSearchByStringStrategy::TdxTextSearchByStringStrategy;

protected:
  std::unique_ptr<TdxSearchIntervalCalculator> CreateIntervalCalculator() const override;
  std::unique_ptr<TdxBMTextSearchBase> CreateSearchAlgorithm(const String& APattern,
                                                             TdxSearchOptions AOptions) override;
};

class TdxTextSearchByStringBackwardStrategy : public TdxTextSearchByStringStrategy {
public:
  using TdxTextSearchByStringStrategy::TdxTextSearchByStringStrategy;

protected:
  std::unique_ptr<TdxSearchIntervalCalculator> CreateIntervalCalculator() const override;
  std::unique_ptr<TdxBMTextSearchBase> CreateSearchAlgorithm(const String& APattern,
                                                             TdxSearchOptions AOptions) override;
};

class TdxBufferedRegexSearchBase;
extern template class TdxTextSearchStrategyBase<TdxBMTextSearchBase>;
extern template class TdxTextSearchStrategyBase<TdxBufferedRegexSearchBase>;

} // namespace zendrel
