/*
 * Finds a string in a document, forward or backward, by Turbo Boyer-Moore, and holds the
 * whole-word retry loop shared with the regular-expression search. Match prepares the pattern,
 * creates a search, whose constructor obtains the shift tables, and asks MatchInterval for
 * candidates until one passes or none is left. Search places an iterator, lets Run slide the key
 * over buffered text and turns the hit into model positions. Going backward, both pattern and
 * reading order are reversed, so Run serves both directions.
 */
#include "engine/search/StringSearch.h"

#include <algorithm>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/search/BufferedDocumentCharacterIterator.h"
#include "engine/search/RegexSearch.h"
#include "engine/search/SearchText.h"

namespace zendrel {

namespace {

constexpr int32_t AlphabetSize = 65536;

// The code units that fold to another one, as (folded, code unit) pairs in
// the order of the folded one, worked out once: the case-insensitive skip
// table of each new pattern looks up the code units that fold to each of
// its characters.
const std::vector<std::pair<Char, Char>>& FoldedCodeUnits() {
  static const std::vector<std::pair<Char, Char>> folded = [] {
    std::vector<std::pair<Char, Char>> result;
    for (int32_t c = 0; c < AlphabetSize; ++c)
      if (const Char key = SearchFoldCase(Char(c)); key != Char(c))
        result.emplace_back(key, Char(c));
    std::sort(result.begin(), result.end());
    return result;
  }();
  return folded;
}

// APattern must not be empty, as m - 1 is used as an index; Match throws on an empty pattern
// before it creates a search.
std::shared_ptr<const TdxBMShiftTables> BuildTables(const String& APattern, bool ACaseSensitive) {
  // Case-insensitive tables are built for the folded pattern and looked up
  // with the folded text character, so a character of any case that folds
  // to a pattern character gets that character's shift.
  String key = APattern;
  if (!ACaseSensitive)
    for (Char& ch : key)
      ch = SearchFoldCase(ch);
  auto tables = std::make_shared<TdxBMShiftTables>(APattern, ACaseSensitive, std::move(key));
  const String& keyText = tables->Key;
  const int32_t m = static_cast<int32_t>(keyText.size());
  // Later positions overwrite earlier ones, so the shift is the one from a character's last
  // occurrence, the final position left aside. For "abcab" a gets 1, b 3, c 2 and other characters
  // the default 5.
  for (int32_t i = 0; i < m - 1; ++i)
    tables->BadCharacter.Set(keyText[i], m - 1 - i);
  // Only the code units that are (or fold to) a pattern character have a
  // skip other than the pattern's length.
  const auto setSkip = [&](Char AChar, Char AKey) {
    // 0 tells Run that the last character fits and the full comparison is due, as for b in
    // "abcab".
    tables->Skip.Set(AChar, AKey == keyText[m - 1] ? 0 : tables->BadCharacter[AKey]);
  };
  String keys = keyText;
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  const std::vector<std::pair<Char, Char>>& folded = FoldedCodeUnits();
  for (const Char k : keys) {
    // Run looks Skip up with the unfolded text character, so a key character that itself folds to
    // another must not be entered as its own match.
    if (ACaseSensitive || SearchFoldCase(k) == k)
      setSkip(k, k);
    if (ACaseSensitive)
      continue;
    // The pairs sort by folded character first, so this finds the first unit that folds to k; for
    // b, the unit B gets b's skip.
    for (auto it = std::lower_bound(folded.begin(), folded.end(), std::make_pair(k, Char(0)));
         it != folded.end() && it->first == k; ++it)
      setSkip(it->second, k);
  }

  // suff[i] is the length of the longest stretch ending at i that also ends the key: 0, 2, 0, 0, 5
  // for "abcab". The stretch compared last lies after g up to f, and values inside it are reused
  // to spare comparisons.
  std::vector<int32_t> suff(static_cast<size_t>(m));
  suff[m - 1] = m;
  int32_t g = m - 1;
  int32_t f = 0;
  for (int32_t i = m - 2; i >= 0; --i) {
    if (i > g && suff[i + m - 1 - f] < i - g) {
      suff[i] = suff[i + m - 1 - f];
    } else {
      g = std::min(g, i);
      f = i;
      while (g >= 0 && keyText[g] == keyText[g + m - 1 - f])
        --g;
      suff[i] = f - g;
    }
  }
  std::vector<int32_t>& gs = tables->GoodSuffix;
  gs.assign(static_cast<size_t>(m), m);
  int32_t j = 0;
  // Where the key's first i + 1 characters are also its last, the key may move until they
  // coincide. Taking the longest such prefix first keeps the shifts smallest; in "abcab" the
  // prefix "ab" gives 3 at indexes 0 to 2.
  for (int32_t i = m - 1; i >= 0; --i)
    if (suff[i] == i + 1)
      for (; j < m - 1 - i; ++j)
        if (gs[j] == m)
          gs[j] = m - 1 - i;
  // Whole recurrences of the matched part come second, since they allow shorter moves; with i
  // rising, the rightmost one wins. "abcab" ends with 3, 3, 3, 5, 1.
  for (int32_t i = 0; i <= m - 2; ++i)
    gs[m - 1 - suff[i]] = m - 1 - i;
  return tables;
}

TdxDocumentModelPosition PositionOf(TdxPieceTable* APieceTable, int32_t ALogPosition,
                                    const TdxDocumentModelPosition* AKnown = nullptr) {
  return SearchPositionOf(APieceTable, ALogPosition, AKnown);
}

} // namespace

// ---- Boyer-Moore ----

TdxBMShiftTable::TdxBMShiftTable(int32_t ADefault) {
  FStorage.emplace_back().fill(ADefault);
  FPages.fill(FStorage.front().data());
}

void TdxBMShiftTable::Set(Char AChar, int32_t AShift) {
  int32_t*& page = FPages[AChar >> 8];
  // Writing to the shared default page would change every block that uses it, so a block gets its
  // own copy first. FPages points into FStorage, whose elements therefore must not move when it
  // grows.
  if (page == FStorage.front().data())
    page = FStorage.emplace_back(FStorage.front()).data();
  page[AChar & 0xFF] = AShift;
}

// BadCharacter and Skip read Key's size, so Key must be declared ahead of them: members are
// initialised in declaration order.
TdxBMShiftTables::TdxBMShiftTables(String APattern, bool ACaseSensitive, String AKey)
    : Pattern(std::move(APattern)), CaseSensitive(ACaseSensitive), Key(std::move(AKey)),
      BadCharacter(static_cast<int32_t>(Key.size())), Skip(static_cast<int32_t>(Key.size())) {}

TdxBMTextSearchBase::TdxBMTextSearchBase(TdxPieceTable* APieceTable, const String& APattern,
                                         bool ACaseSensitive)
    : FPieceTable(APieceTable), FOriginalPattern(APattern), FCaseSensitive(ACaseSensitive) {}

TdxBMTextSearchBase::~TdxBMTextSearchBase() = default;

// Called by the derived constructors, since during the base constructor GetPattern could not reach
// the version that reverses the pattern.
void TdxBMTextSearchBase::BuildShiftTables() {
  FPattern = GetPattern();
  // A find sequence searches the same pattern step after step; the last
  // tables are kept, with the folded pattern they were built for, so that a
  // step neither folds the pattern again nor rebuilds its tables.
  thread_local std::shared_ptr<const TdxBMShiftTables> last;
  if (!last || last->CaseSensitive != FCaseSensitive || last->Pattern != FPattern)
    last = BuildTables(FPattern, FCaseSensitive);
  FTables = last;
}

// Moves the iterator to the first match in reading order, or returns false. ALimit is tested only
// before each refill, so a match may reach past it and the callers check its far end. Step lets
// the same indexing read in either direction.
template <class TIterator>
bool TdxBMTextSearchBase::Run(TIterator& AIterator, int32_t ALimit, bool AForward) {
  const int32_t m = static_cast<int32_t>(FTables->Key.size());
  const bool ignoreCase = !FCaseSensitive;
  const Char* key = FTables->Key.data();
  const TdxBMShiftTable& badCharacter = FTables->BadCharacter;
  const int32_t* goodSuffix = FTables->GoodSuffix.data();
  const TdxBMShiftTable& skip = FTables->Skip;
  // The text character as the key holds it: folded when the case is
  // ignored (ASCII inline, the rest through the shared folding).
  const Char* text = nullptr;
  const auto keyCharacter = [&text, ignoreCase](int32_t AIndex) {
    const Char ch = text[AIndex * TIterator::Step];
    if (!ignoreCase)
      return ch;
    if (ch < 0x80)
      return ch >= u'A' && ch <= u'Z' ? Char(ch + 32) : ch;
    return SearchFoldCase(ch);
  };
  // u counts characters already known to match from the window before, and shift is how far the
  // key moved since; both outlive a refill.
  int32_t shift = m;
  int32_t u = 0;
  while (AForward ? AIterator.CurrentPosition().LogPosition() < ALimit
                  : AIterator.CurrentPosition().LogPosition() > ALimit) {
    AIterator.AppendBuffer(m);
    // Fewer than m characters left: no match can start here or later.
    if (!AIterator.IsCharacterExist(m - 1))
      return false;
    const int32_t available = AIterator.BufferLength();
    // Steps over the characters buffered; the iterator's position moves
    // once for all of them, not once per step.
    text = AIterator.Cursor();
    int32_t j = 0;
    while (j + m <= available) {
      // While the last character differs, only its bad-character shift
      // counts; a shift never longer than the full rule's is safe, and the
      // turbo memory is dropped as the full rule would.
      if (const int32_t tailShift = skip[text[(j + m - 1) * TIterator::Step]]; tailShift != 0) {
        j += tailShift;
        u = 0;
        while (j + m <= available) {
          const int32_t next = skip[text[(j + m - 1) * TIterator::Step]];
          if (next == 0)
            break;
          j += next;
        }
        continue;
      }
      int32_t i = m - 1;
      Char ch = 0;
      for (; i >= 0; --i) {
        // Skips the characters matched in the previous window. For "abcab" in "xbcabcab" the first
        // window fails at index 0 and moves by 3 with u = 2; in the second, i reaches 1, drops to
        // -1 and the match is complete.
        if (u != 0 && i == m - 1 - shift)
          i -= u;
        if (i < 0)
          break;
        ch = keyCharacter(j + i);
        // An object mark matches only one typed as text.
        if (ch != key[i] || ((ch == SearchObjectMark || ch == SearchAnchorMark) &&
                             !AIterator.Compare(j + i, FPattern[i], ignoreCase)))
          break;
      }
      if (i < 0) {
        AIterator.ShiftBuffer(j);
        return true;
      }
      const int32_t v = m - 1 - i;
      const int32_t turboShift = u - v;
      // Turns the distance from the key's end into one from index i. In the first window above, x
      // gives 5 - 5 + 1 + 0 = 1. It may be negative, but the good-suffix shift is at least 1, so
      // the key always moves on.
      const int32_t bcShift = badCharacter[ch] - m + 1 + i;
      shift = std::max({turboShift, bcShift, goodSuffix[i]});
      if (shift == goodSuffix[i]) {
        // After a good-suffix shift the matched part still lies under equal characters, so what
        // remains inside the key is remembered: min(5 - 3, 4) = 2 above.
        u = std::min(m - shift, v);
      } else {
        if (turboShift < bcShift)
          shift = std::max(shift, u + 1);
        u = 0;
      }
      j += shift;
    }
    // No shift exceeds m, so j never passes the characters buffered; the next refill starts at the
    // window that did not fit.
    AIterator.ShiftBuffer(j);
  }
  return false;
}

TdxBMTextSearchForward::TdxBMTextSearchForward(TdxPieceTable* APieceTable, const String& APattern,
                                               bool ACaseSensitive)
    : TdxBMTextSearchBase(APieceTable, APattern, ACaseSensitive) {
  BuildShiftTables();
}

std::optional<TdxDocumentModelPosition> TdxBMTextSearchForward::Search(int32_t AStart,
                                                                       int32_t AEnd) {
  FMatchEnd.reset();
  TdxBufferedDocumentCharacterIteratorForward iterator(
      PositionOf(FPieceTable, AStart, FKnownPosition));
  if (!Run(iterator, AEnd, true))
    return std::nullopt;
  const TdxDocumentModelPosition start = iterator.CurrentPosition();
  const int32_t length = static_cast<int32_t>(FPattern.size());
  TdxDocumentModelPosition end = iterator.GetPosition(start, length);
  // Run may overshoot AEnd; a later match would end later still, so the search stops here.
  if (end.LogPosition() > AEnd)
    return std::nullopt;
  FMatchEnd = std::move(end);
  return start;
}

TdxBMTextSearchBackward::TdxBMTextSearchBackward(TdxPieceTable* APieceTable, const String& APattern,
                                                 bool ACaseSensitive)
    : TdxBMTextSearchBase(APieceTable, APattern, ACaseSensitive) {
  BuildShiftTables();
}

String TdxBMTextSearchBackward::GetPattern() const {
  return String(OriginalPattern().rbegin(), OriginalPattern().rend());
}

std::optional<TdxDocumentModelPosition> TdxBMTextSearchBackward::Search(int32_t AStart,
                                                                        int32_t AEnd) {
  TdxBufferedDocumentCharacterIteratorBackward iterator(
      PositionOf(FPieceTable, AEnd, FKnownPosition));
  if (!Run(iterator, AStart, false))
    return std::nullopt;
  const TdxDocumentModelPosition start =
      iterator.GetPosition(static_cast<int32_t>(FPattern.size()));
  if (start.LogPosition() < AStart)
    return std::nullopt;
  return start;
}

// ---- Interval calculators ----

int32_t TdxSearchIntervalCalculatorForward::CalculateStartPosition(
    int32_t AStart, int32_t, const TdxSearchResult* APrevResult) const {
  if (!APrevResult || !APrevResult->Success())
    return AStart;
  // One past the start, not the end, so overlapping candidates are tried too: for "cat" in "concat
  // cat", the rejected match at 3 restarts the search at 4, and 7 is found.
  return APrevResult->Value()->Start().LogPosition() + 1;
}

int32_t TdxSearchIntervalCalculatorForward::CalculateEndPosition(int32_t, int32_t AEnd,
                                                                 const TdxSearchResult*) const {
  return AEnd;
}

int32_t TdxSearchIntervalCalculatorBackward::CalculateStartPosition(int32_t AStart, int32_t,
                                                                    const TdxSearchResult*) const {
  return AStart;
}

int32_t TdxSearchIntervalCalculatorBackward::CalculateEndPosition(
    int32_t, int32_t AEnd, const TdxSearchResult* APrevResult) const {
  if (!APrevResult || !APrevResult->Success())
    return AEnd;
  return APrevResult->Value()->End().LogPosition() - 1;
}

// ---- Strategy base ----

template <class TSearch>
std::unique_ptr<TdxSearchResult>
TdxTextSearchStrategyBase<TSearch>::Match(const String& APattern, TdxSearchOptions AOptions,
                                          int32_t AStart, int32_t AEnd) {
  if (APattern.empty())
    throw Exception(u"pattern");
  const String pattern = PreparePattern(APattern);
  std::unique_ptr<TSearch> search = CreateSearchAlgorithm(pattern, AOptions);
  search->SetKnownPosition(KnownPosition());
  const bool wholeWord = AOptions.Contains(TdxRichEditSearchOption::WholeWord);
  // The first try searches the whole interval; the calculator is needed
  // only once the whole-word test rejects a candidate.
  std::unique_ptr<TdxSearchIntervalCalculator> calculator;
  std::unique_ptr<TdxSearchResult> result;
  int32_t lastStart = 0;
  int32_t lastEnd = 0;
  for (;;) {
    if (result && !calculator)
      calculator = CreateIntervalCalculator();
    const int32_t start =
        calculator ? calculator->CalculateStartPosition(AStart, AEnd, result.get()) : AStart;
    const int32_t end =
        calculator ? calculator->CalculateEndPosition(AStart, AEnd, result.get()) : AEnd;
    // A rejected empty match at the edge of the document gives the same
    // interval again, or one that ends before it starts (backward, one
    // before the document start): nothing more can be found there.
    if (end < start || (result && start == lastStart && end == lastEnd))
      return std::make_unique<TdxSearchResult>();
    lastStart = start;
    lastEnd = end;
    result = MatchInterval(*search, start, end);
    if (!result->Success() || !wholeWord || IsWholeWord(*result->Value()))
      return result;
  }
}

template <class TSearch>
String TdxTextSearchStrategyBase<TSearch>::PreparePattern(const String& APattern) const {
  if (APattern.find(u'\n') == String::npos)
    return APattern;
  String result;
  result.reserve(APattern.size());
  for (size_t i = 0; i < APattern.size(); ++i) {
    // A \n\r pair becomes the single \r a paragraph mark reads as; a \n not followed by \r stays.
    if (APattern[i] == u'\n' && i + 1 < APattern.size() && APattern[i + 1] == u'\r') {
      result += u'\r';
      ++i;
    } else {
      result += APattern[i];
    }
  }
  return result;
}

template <class TSearch>
bool TdxTextSearchStrategyBase<TSearch>::IsWholeWord(const TdxRunInfo& AMatch) const {
  // 0 means the edge of the document, which bounds a word. An underscore does too, so "cat" in
  // "cat_1" is a whole word.
  const Char before = GetCharBefore(AMatch.Start());
  if (before != 0 && IsSearchWordCharacter(before))
    return false;
  const Char after = GetCharAfter(AMatch.End());
  return after == 0 || !IsSearchWordCharacter(after);
}

template <class TSearch>
Char TdxTextSearchStrategyBase<TSearch>::GetCharBefore(
    const TdxDocumentModelPosition& APosition) const {
  if (APosition.LogPosition() <= FPieceTable->DocumentStartLogPosition())
    return 0;
  // The buffer is indexed by the run's StartIndex plus the offset in the run: position 13, in a
  // run starting at 10 and stored from 40, is read at 43.
  const TdxDocumentModelPosition position = PositionOf(FPieceTable, APosition.LogPosition() - 1);
  const TdxTextRunBase* run = FPieceTable->Runs()->GetItem(position.RunIndex());
  return FPieceTable->TextBuffer()->GetChar(run->StartIndex() + position.LogPosition() -
                                            position.RunStartLogPosition());
}

template <class TSearch>
Char TdxTextSearchStrategyBase<TSearch>::GetCharAfter(
    const TdxDocumentModelPosition& APosition) const {
  if (APosition.LogPosition() >= FPieceTable->DocumentEndLogPosition())
    return 0;
  const TdxDocumentModelPosition position = PositionOf(FPieceTable, APosition.LogPosition());
  const TdxTextRunBase* run = FPieceTable->Runs()->GetItem(position.RunIndex());
  return FPieceTable->TextBuffer()->GetChar(run->StartIndex() + position.LogPosition() -
                                            position.RunStartLogPosition());
}

// The members are defined in this .cpp, so each search class used with the template must be
// instantiated here.
template class TdxTextSearchStrategyBase<TdxBMTextSearchBase>;
template class TdxTextSearchStrategyBase<TdxBufferedRegexSearchBase>;

// ---- String strategies ----

std::unique_ptr<TdxSearchResult>
TdxTextSearchByStringStrategy::MatchInterval(TdxBMTextSearchBase& ASearch, int32_t AStart,
                                             int32_t AEnd) {
  const std::optional<TdxDocumentModelPosition> position = ASearch.Search(AStart, AEnd);
  if (!position)
    return std::make_unique<TdxSearchResult>();
  auto match = std::make_unique<TdxRunInfo>(PieceTable());
  match->Start() = *position;
  // Only the forward search records its end; for the backward one the end is counted forward from
  // the start.
  match->End() = ASearch.MatchEnd()
                     ? *ASearch.MatchEnd()
                     : TdxBufferedDocumentCharacterIterator::GetPositionForward(
                           *position, static_cast<int32_t>(ASearch.Pattern().size()));
  return std::make_unique<TdxSearchResult>(std::move(match));
}

std::unique_ptr<TdxSearchIntervalCalculator>
TdxTextSearchByStringForwardStrategy::CreateIntervalCalculator() const {
  return std::make_unique<TdxSearchIntervalCalculatorForward>();
}

std::unique_ptr<TdxBMTextSearchBase>
TdxTextSearchByStringForwardStrategy::CreateSearchAlgorithm(const String& APattern,
                                                            TdxSearchOptions AOptions) {
  return std::make_unique<TdxBMTextSearchForward>(
      PieceTable(), APattern, AOptions.Contains(TdxRichEditSearchOption::CaseSensitive));
}

std::unique_ptr<TdxSearchIntervalCalculator>
TdxTextSearchByStringBackwardStrategy::CreateIntervalCalculator() const {
  // Has to agree with the search's direction: shortening the interval at its end, where this
  // search begins, keeps a rejected match from being found again.
  return std::make_unique<TdxSearchIntervalCalculatorBackward>();
}

std::unique_ptr<TdxBMTextSearchBase>
TdxTextSearchByStringBackwardStrategy::CreateSearchAlgorithm(const String& APattern,
                                                             TdxSearchOptions AOptions) {
  return std::make_unique<TdxBMTextSearchBackward>(
      PieceTable(), APattern, AOptions.Contains(TdxRichEditSearchOption::CaseSensitive));
}

} // namespace zendrel
