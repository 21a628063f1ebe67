#include "engine/search/RegexSearch.h"

#include <algorithm>
#include <utility>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SearchContext.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/search/BufferedDocumentCharacterIterator.h"
#include "engine/search/SearchText.h"
#include "platform/text/RegularExpression.h"

namespace zendrel {

namespace {

using TIterator = TdxBufferedDocumentCharacterIterator;

RegularExpressionMatch MatchWindow(const RegularExpression& ARegex,
                                   const TdxSearchConditions& AConditions,
                                   bool AReportPartial = false) {
  if (AConditions.Length <= 0 || AConditions.StartIndex < 0)
    return RegularExpressionMatch();
  return ARegex.MatchFrom(
      AConditions.Input.substr(0, static_cast<size_t>(AConditions.StartIndex + AConditions.Length)),
      AConditions.StartIndex, AReportPartial);
}

// Moves a position by one visible character in the reading direction of
// the iterator that fills the buffer, asking it (it remembers the runs it
// read) about each run once: filling a buffer steps character by character,
// nearly always within one run.
class TOneCharacterStepper {
public:
  explicit TOneCharacterStepper(const TIterator& AIterator) : FIterator(AIterator) {}

  void Forward(TdxDocumentModelPosition& APosition) {
    if (Offset(APosition) + 1 < VisibleLength(APosition))
      APosition.SetLogPosition(APosition.LogPosition() + 1);
    else
      APosition = FIterator.GetPosition(APosition, 1);
  }
  void Backward(TdxDocumentModelPosition& APosition) {
    if (Offset(APosition) >= 1 && VisibleLength(APosition) >= 0)
      APosition.SetLogPosition(APosition.LogPosition() - 1);
    else
      APosition = FIterator.GetPosition(APosition, 1);
  }

  // How many steps forward stay within the position's visible run.
  int32_t ForwardWithinRun(const TdxDocumentModelPosition& APosition) {
    return std::max(VisibleLength(APosition) - Offset(APosition) - 1, 0);
  }
  // How many steps backward stay within the position's visible run (the
  // last one ends at the run's start).
  int32_t BackwardWithinRun(const TdxDocumentModelPosition& APosition) {
    return VisibleLength(APosition) >= 0 ? Offset(APosition) : 0;
  }

private:
  static int32_t Offset(const TdxDocumentModelPosition& APosition) {
    return APosition.LogPosition() - APosition.RunStartLogPosition();
  }
  // The length of the position's run when visible, -1 when hidden.
  int32_t VisibleLength(const TdxDocumentModelPosition& APosition) {
    if (APosition.RunIndex() != FRunIndex) {
      auto* table = static_cast<TdxPieceTable*>(APosition.PieceTable());
      FRunIndex = APosition.RunIndex();
      FVisibleLength =
          FIterator.IsRunVisible(FRunIndex) ? table->Runs()->GetItem(FRunIndex)->Length() : -1;
    }
    return FVisibleLength;
  }

  const TIterator& FIterator;
  int32_t FRunIndex = -1;
  int32_t FVisibleLength = -1;
};

// The matches a backward search found from a buffer's start, in order,
// with the text they were found in. Each match depends on the text from
// the buffer's start up to the farthest character its search read, which
// may lie past the match (a greedy repeat, a look-ahead, a failed try of a
// later start); a match is taken again for a new text only when the
// expression, matched over the kept text cut one character after the
// match and told that the text goes on, finds it without asking for more,
// and the new text has that cut in common with the kept one.
struct TKeptStep {
  // Where the search for the match began, and whether the match before it
  // was empty there.
  int32_t From = 0;
  bool AfterEmpty = false;
  int32_t Index = 0;
  int32_t Length = 0;
  // Whether the match is shown to hold in every text that begins with the
  // kept text's first Index + Length + 1 characters: 0 not asked yet, 1
  // it does, -1 the expression needed more.
  int8_t Holds = 0;

  int32_t End() const { return Index + Length; }
};

struct TKeptMatches {
  std::shared_ptr<const RegularExpression> Regex;
  int32_t Start = -1;
  String Text;
  std::vector<TKeptStep> Steps;
};

thread_local TKeptMatches KeptMatches;

// A text with surrogates may be matched by the expression's tolerant form,
// which reads cut pairs its own way: such text is matched from its start.
bool HasSurrogates(StringView AText) {
  unsigned any = 0;
  for (const Char c : AText)
    any |= (c & 0xF800u) == 0xD800u ? 1u : 0u;
  return any != 0;
}

} // namespace

void TdxBufferedRegexSearchBackward::ForgetKeptMatches() {
  KeptMatches = TKeptMatches();
}

TdxBufferedRegexSearchBase::TdxBufferedRegexSearchBase(
    TdxPieceTable* APieceTable, std::shared_ptr<const RegularExpression> ARegex,
    int32_t ABufferSize, int32_t ABufferShiftSize)
    : FBufferSize(ABufferSize), FBufferShiftSize(ABufferShiftSize), FRegex(std::move(ARegex)),
      FPieceTable(APieceTable) {
  FBuffer.reserve(static_cast<size_t>(ABufferSize));
}

TdxBufferedRegexSearchBase::TdxBufferedRegexSearchBase(
    TdxPieceTable* APieceTable, std::shared_ptr<const RegularExpression> ARegex,
    int32_t AMaxGuaranteedSearchResultLength)
    : TdxBufferedRegexSearchBase(APieceTable, std::move(ARegex),
                                 2 * AMaxGuaranteedSearchResultLength,
                                 AMaxGuaranteedSearchResultLength) {}

TdxBufferedRegexSearchBase::~TdxBufferedRegexSearchBase() = default;

void TdxBufferedRegexSearchBase::Initialize(const TdxDocumentModelPosition& ACurrentPosition) {
  FBufferStartPosition = ACurrentPosition;
  FCurrentInputPosition = ACurrentPosition;
  FBuffer.clear();
  FBufferOffset = 0;
  FDeferredMatch = -1;
  FScannedFrom = 0;
  FResumeIndex = 0;
  FInputExhausted = false;
}

void TdxBufferedRegexSearchBase::CalculateSearchInterval(int32_t AStart, int32_t AEnd) {
  // One visible character on each side, found run by run: the filter's
  // caret stops skip whole field ends, which would widen the interval by
  // more than one character and let a match end beyond it.
  const TdxTextRunCollection* runs = FPieceTable->Runs();
  const int32_t documentStart = FPieceTable->DocumentStartLogPosition();
  const int32_t documentEnd = FPieceTable->DocumentEndLogPosition();
  FStartPosition = AStart;
  FStartExtended = false;
  FStartModelPosition.reset();
  FEndModelPosition.reset();
  FAskedRunIndex = -1;
  if (AStart > documentStart) {
    const TdxDocumentModelPosition start = SearchPositionOf(FPieceTable, AStart, FKnownPosition);
    FStartModelPosition = start;
    int32_t runIndex = start.RunIndex();
    int32_t runStart = start.RunStartLogPosition();
    int32_t offset = AStart - runStart;
    for (;;) {
      const bool visible = offset > 0 && IsSearchRunVisible(*FPieceTable, runIndex);
      if (offset > 0 && FAskedRunIndex < 0) {
        FAskedRunIndex = runIndex;
        FAskedRunVisible = visible;
      }
      if (visible) {
        FStartPosition = std::max(documentStart, runStart + offset - 1);
        FStartExtended = true;
        // Strictly inside the run the start looked up is in, the position
        // one back is the same run's.
        if (runIndex == start.RunIndex() && FStartPosition > runStart)
          FStartModelPosition->SetLogPosition(FStartPosition);
        else
          FStartModelPosition.reset();
        break;
      }
      if (runIndex == 0)
        break;
      --runIndex;
      offset = runs->GetItem(runIndex)->Length();
      runStart -= offset;
    }
  }
  FEndPosition = AEnd;
  FEndExtended = false;
  if (AEnd < documentEnd) {
    const TdxDocumentModelPosition end = SearchPositionOf(FPieceTable, AEnd, FKnownPosition);
    FEndModelPosition = end;
    int32_t runIndex = end.RunIndex();
    int32_t runStart = end.RunStartLogPosition();
    int32_t offset = AEnd - runStart;
    // The final paragraph mark is never read.
    for (; runIndex < runs->Count() - 1; ++runIndex) {
      const int32_t length = runs->GetItem(runIndex)->Length();
      if (offset < length && IsSearchRunVisible(*FPieceTable, runIndex)) {
        FEndPosition = std::min(documentEnd, runStart + offset + 1);
        FEndExtended = true;
        // Strictly inside the run the end looked up is in, the position one
        // on is the same run's.
        if (runIndex == end.RunIndex() && FEndPosition < runStart + length)
          FEndModelPosition->SetLogPosition(FEndPosition);
        else
          FEndModelPosition.reset();
        break;
      }
      runStart += length;
      offset = 0;
    }
  }
}

std::unique_ptr<TdxBufferedRegexSearchResult> TdxBufferedRegexSearchBase::Match(int32_t AStart,
                                                                                int32_t AEnd) {
  CalculateSearchInterval(AStart, AEnd);
  const TdxDocumentModelPosition position = GetInitialPosition();
  Initialize(position);
  FIterator = CreateIterator(position);
  if (FAskedRunIndex >= 0)
    FIterator->RememberRunVisibility(FAskedRunIndex, FAskedRunVisible);
  TIterator* iterator = FIterator.get();
  for (;;) {
    FillBuffer(*iterator);
    if (FBuffer.empty())
      return nullptr;
    const int32_t resume = std::min(FResumeIndex, static_cast<int32_t>(FBuffer.size()));
    TdxSearchConditions conditions{resume, static_cast<int32_t>(FBuffer.size()) - resume, FBuffer};
    RegularExpressionMatch match = FindMatch(conditions);
    if (match.Found())
      // The search is over: the result takes the buffer rather than a copy
      // (the next search starts with an empty one).
      return CreateResult(std::move(match), std::move(FBuffer));
    ShiftBuffer(*iterator, FBufferShiftSize);
  }
}

TdxBufferedRegexSearchResultCollection TdxBufferedRegexSearchBase::Matches(int32_t AStart,
                                                                           int32_t AEnd) {
  CalculateSearchInterval(AStart, AEnd);
  const TdxDocumentModelPosition position = GetInitialPosition();
  Initialize(position);
  FIterator = CreateIterator(position);
  if (FAskedRunIndex >= 0)
    FIterator->RememberRunVisibility(FAskedRunIndex, FAskedRunVisible);
  TIterator* iterator = FIterator.get();
  TdxBufferedRegexSearchResultCollection results;
  for (;;) {
    FillBuffer(*iterator);
    bool found = false;
    TdxSearchConditions conditions{0, static_cast<int32_t>(FBuffer.size()), FBuffer};
    for (;;) {
      RegularExpressionMatch match = FindMatch(conditions);
      if (!match.Found())
        break;
      const int32_t absolute = GetAbsolutePosition(match);
      TdxSearchConditions next = conditions;
      SkipMatch(match, next);
      if (results.empty() || results.back()->AbsolutePosition() < absolute) {
        std::unique_ptr<TdxBufferedRegexSearchResult> result =
            CreateResult(std::move(match), FBuffer);
        result->SetAbsolutePosition(absolute);
        results.push_back(std::move(result));
        found = true;
      }
      conditions = next;
    }
    if (static_cast<int32_t>(FBuffer.size()) < FBufferSize)
      return results;
    const int32_t shift = found ? GetMatchEndOffset(*results.back()) : 0;
    ShiftBuffer(*iterator, std::max(shift, FBufferShiftSize));
  }
}

TdxDocumentModelPosition
TdxBufferedRegexSearchBase::GetPositionForward(const TdxDocumentModelPosition& APosition,
                                               int32_t AOffset) const {
  if (FIterator)
    return FIterator->GetKnownPositionForward(APosition, AOffset);
  return TIterator::GetPositionForward(APosition, AOffset);
}

void TdxBufferedRegexSearchBase::ShiftBuffer(TIterator&, int32_t ADelta) {
  const int32_t count = std::min(ADelta, static_cast<int32_t>(FBuffer.size()));
  FBufferOffset += count;
  FBuffer.erase(FBuffer.size() - static_cast<size_t>(count));
}

bool TdxBufferedRegexSearchBase::ExcludeStartExtension(TdxSearchConditions& AConditions) const {
  if (!FStartExtended)
    return false;
  AConditions.StartIndex += 1;
  AConditions.Length -= 1;
  return true;
}

bool TdxBufferedRegexSearchBase::ExcludeEndExtension(TdxSearchConditions& AConditions) const {
  if (!FEndExtended)
    return false;
  AConditions.Length -= 1;
  return true;
}

std::unique_ptr<TdxBufferedRegexSearchResult>
TdxBufferedRegexSearchBase::CreateResult(RegularExpressionMatch&& AMatch, String AInput) const {
  auto result = std::make_unique<TdxBufferedRegexSearchResult>(FBufferStartPosition);
  result->SetMatch(FRegex, std::move(AInput), std::move(AMatch));
  return result;
}

bool TdxBufferedRegexSearchBase::MatchStartsAtBufferStart(
    const RegularExpressionMatch& AMatch) const {
  return AMatch.Index() == 0;
}

bool TdxBufferedRegexSearchBase::MatchEndsAtBufferEnd(const RegularExpressionMatch& AMatch) const {
  return AMatch.Index() + AMatch.Length() == static_cast<int32_t>(FBuffer.size());
}

void TdxBufferedRegexSearchBase::CheckLimits(const RegularExpressionMatch& AMatch) {
  if (AMatch.Status() == RegularExpressionStatus::LimitExceeded)
    throw EIncorrectRegularExpressionException(
        u"The regular expression is too complex: searching with it takes too long.");
}

// ---- Forward ----

std::unique_ptr<TIterator>
TdxBufferedRegexSearchForward::CreateIterator(const TdxDocumentModelPosition& APosition) const {
  return std::make_unique<TdxBufferedDocumentCharacterIteratorForward>(APosition);
}

bool TdxBufferedRegexSearchForward::HasMoreInput() const {
  return !FInputExhausted && FCurrentInputPosition.LogPosition() < FEndPosition;
}

int32_t TdxBufferedRegexSearchForward::GetMatchEndOffset(
    const TdxBufferedRegexSearchResult& AResult) const {
  return AResult.Match()->Index() + AResult.Match()->Length();
}

TdxDocumentModelPosition TdxBufferedRegexSearchForward::GetInitialPosition() const {
  if (FStartModelPosition && FStartModelPosition->LogPosition() == FStartPosition)
    return *FStartModelPosition;
  return TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable,
                                                                        FStartPosition);
}

void TdxBufferedRegexSearchForward::FillBuffer(TIterator& AIterator) {
  const int32_t wanted = FBufferSize - static_cast<int32_t>(FBuffer.size());
  if (wanted <= 0)
    return;
  AIterator.AppendBuffer(wanted);
  const int32_t count = std::min(wanted, AIterator.BufferLength());
  int32_t taken = 0;
  TOneCharacterStepper stepper(AIterator);
  while (taken < count && HasMoreInput()) {
    // All but the last character left in the run are taken at once: only
    // the log position moves.
    const int32_t within = std::min({stepper.ForwardWithinRun(FCurrentInputPosition), count - taken,
                                     FEndPosition - FCurrentInputPosition.LogPosition()});
    if (within > 0) {
      // CreateIterator made it a forward iterator.
      const auto& forward =
          static_cast<const TdxBufferedDocumentCharacterIteratorForward&>(AIterator);
      FBuffer.append(forward.Cursor() + taken, static_cast<size_t>(within));
      FCurrentInputPosition.SetLogPosition(FCurrentInputPosition.LogPosition() + within);
      taken += within;
      continue;
    }
    FBuffer += AIterator.Characters(taken);
    stepper.Forward(FCurrentInputPosition);
    ++taken;
  }
  AIterator.ShiftBuffer(taken);
  // Only hidden text (or none) is left before the final paragraph mark.
  if (count < wanted && taken == count)
    FInputExhausted = true;
}

void TdxBufferedRegexSearchForward::ShiftBuffer(TIterator& AIterator, int32_t ADelta) {
  const int32_t count = std::min(ADelta, static_cast<int32_t>(FBuffer.size()));
  // What the last scan cleared stays cleared where it reached the buffer's
  // new start.
  FResumeIndex = FScannedFrom <= count ? std::max(FResumeIndex - count, 0) : 0;
  // The iterator reads forward and knows the runs it has read.
  FBufferStartPosition = AIterator.GetPosition(FBufferStartPosition, count);
  FBuffer.erase(0, static_cast<size_t>(count));
  FBufferOffset += count;
}

RegularExpressionMatch
TdxBufferedRegexSearchForward::MatchInConditions(const TdxSearchConditions& AConditions) const {
  RegularExpressionMatch result = MatchWindow(*FRegex, AConditions, true);
  CheckLimits(result);
  return result;
}

void TdxBufferedRegexSearchForward::SkipMatch(const RegularExpressionMatch& AMatch,
                                              TdxSearchConditions& AConditions) const {
  const int32_t index = AMatch.Index();
  const int32_t step = AMatch.Length() > 0 ? AMatch.Length() : 1;
  AConditions.Length += AConditions.StartIndex - index - step;
  AConditions.StartIndex = index + step;
}

RegularExpressionMatch
TdxBufferedRegexSearchForward::FindMatch(TdxSearchConditions& AConditions) const {
  FScannedFrom = 0;
  FResumeIndex = 0;
  if (AConditions.Length <= 0)
    return RegularExpressionMatch();
  for (;;) {
    RegularExpressionMatch match = MatchInConditions(AConditions);
    if (!match.Found()) {
      // Nothing starts in the scanned text but the partial match, which
      // needs text the buffer does not hold yet.
      FScannedFrom = AConditions.StartIndex;
      FResumeIndex = match.Status() == RegularExpressionStatus::Partial
                         ? std::max(match.PartialStart(), AConditions.StartIndex)
                         : AConditions.StartIndex + AConditions.Length;
      return match;
    }
    if (MatchStartsAtBufferStart(match)) {
      // The buffer was shifted: the match may be cut at its front, unless
      // it is the one the last buffer deferred.
      if (FBufferOffset > 0 && GetAbsolutePosition(match) != FDeferredMatch) {
        SkipMatch(match, AConditions);
        continue;
      }
      if (FBufferOffset == 0 && ExcludeStartExtension(AConditions))
        continue;
    }
    const int32_t end = match.Index() + match.Length();
    if (end == static_cast<int32_t>(FBuffer.size())) {
      // The match may go on in text not read yet.
      if (HasMoreInput()) {
        FDeferredMatch = GetAbsolutePosition(match);
        return RegularExpressionMatch();
      }
      if (ExcludeEndExtension(AConditions))
        continue;
    } else if (end > static_cast<int32_t>(FBuffer.size())) {
      return RegularExpressionMatch();
    }
    return match;
  }
}

int32_t
TdxBufferedRegexSearchForward::GetAbsolutePosition(const RegularExpressionMatch& AMatch) const {
  return AMatch.Index() + FBufferOffset;
}

// ---- Backward ----

std::unique_ptr<TIterator>
TdxBufferedRegexSearchBackward::CreateIterator(const TdxDocumentModelPosition& APosition) const {
  return std::make_unique<TdxBufferedDocumentCharacterIteratorBackward>(APosition);
}

bool TdxBufferedRegexSearchBackward::HasMoreInput() const {
  return !FInputExhausted && FStartPosition < FCurrentInputPosition.LogPosition();
}

int32_t TdxBufferedRegexSearchBackward::GetMatchEndOffset(
    const TdxBufferedRegexSearchResult& AResult) const {
  return static_cast<int32_t>(FBuffer.size()) - AResult.Match()->Index();
}

TdxDocumentModelPosition TdxBufferedRegexSearchBackward::GetInitialPosition() const {
  if (FEndModelPosition && FEndModelPosition->LogPosition() == FEndPosition)
    return *FEndModelPosition;
  return TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable, FEndPosition);
}

void TdxBufferedRegexSearchBackward::FillBuffer(TIterator& AIterator) {
  const int32_t wanted = FBufferSize - static_cast<int32_t>(FBuffer.size());
  if (wanted <= 0)
    return;
  AIterator.AppendBuffer(wanted);
  const int32_t count = std::min(wanted, AIterator.BufferLength());
  String taken(static_cast<size_t>(count), Char(0));
  int32_t k = 0;
  TOneCharacterStepper stepper(AIterator);
  // CreateIterator made it a backward iterator.
  const Char* cursor =
      static_cast<const TdxBufferedDocumentCharacterIteratorBackward&>(AIterator).Cursor();
  while (k < count && HasMoreInput()) {
    // The characters left in the run are taken at once: only the log
    // position moves.
    const int32_t within = std::min({stepper.BackwardWithinRun(FCurrentInputPosition), count - k,
                                     FCurrentInputPosition.LogPosition() - FStartPosition});
    if (within > 0) {
      for (int32_t i = 0; i < within; ++i)
        taken[static_cast<size_t>(count - 1 - k - i)] =
            cursor[(k + i) * TdxBufferedDocumentCharacterIteratorBackward::Step];
      FCurrentInputPosition.SetLogPosition(FCurrentInputPosition.LogPosition() - within);
      k += within;
      continue;
    }
    taken[static_cast<size_t>(count - 1 - k)] = AIterator.Characters(k);
    stepper.Backward(FCurrentInputPosition);
    ++k;
  }
  AIterator.ShiftBuffer(k);
  // Only hidden text (or none) is left before the document start.
  if (count < wanted && k == count)
    FInputExhausted = true;
  // The iterator reads backward and knows the runs it has read.
  FBufferStartPosition = AIterator.GetPosition(FBufferStartPosition, k);
  FBuffer.insert(0, taken, static_cast<size_t>(count - k), static_cast<size_t>(k));
}

RegularExpressionMatch
TdxBufferedRegexSearchBackward::MatchInConditions(const TdxSearchConditions& AConditions) const {
  if (AConditions.Length <= 0 || AConditions.StartIndex < 0)
    return RegularExpressionMatch();
  const StringView text =
      AConditions.Input.substr(0, static_cast<size_t>(AConditions.StartIndex + AConditions.Length));
  const RegularExpression& regex = *FRegex;
  TKeptMatches& kept = KeptMatches;
  if (HasSurrogates(text)) {
    kept = TKeptMatches();
    RegularExpressionMatch result = regex.MatchFrom(text, AConditions.StartIndex);
    CheckLimits(result);
    if (!result.Found())
      return result;
    for (;;) {
      RegularExpressionMatch next = regex.NextMatch(result);
      CheckLimits(next);
      if (!next.Found())
        return result;
      result = std::move(next);
    }
  }
  if (kept.Regex != FRegex || kept.Start != AConditions.StartIndex) {
    kept.Regex = FRegex;
    kept.Start = AConditions.StartIndex;
    kept.Text.clear();
    kept.Steps.clear();
  }
  const size_t common = static_cast<size_t>(
      std::mismatch(text.begin(), text.end(), kept.Text.begin(), kept.Text.end()).first -
      text.begin());
  // The kept matches that hold in this text.
  int32_t from = AConditions.StartIndex;
  bool afterEmpty = false;
  size_t taken = 0;
  for (; taken < kept.Steps.size(); ++taken) {
    TKeptStep& step = kept.Steps[taken];
    const size_t cut = static_cast<size_t>(step.End()) + 1;
    if (step.From != from || step.AfterEmpty != afterEmpty || cut > common || step.Holds < 0)
      break;
    if (step.Holds == 0) {
      const RegularExpressionMatch check =
          regex.MatchAfterInTextStart(text.substr(0, cut), from, afterEmpty);
      step.Holds =
          check.Found() && check.Index() == step.Index && check.Length() == step.Length ? 1 : -1;
      if (step.Holds < 0)
        break;
    }
    from = step.End();
    afterEmpty = step.Length == 0;
  }
  kept.Steps.resize(taken);
  kept.Text.assign(text);
  // The matches after them, found in this text.
  RegularExpressionMatch last;
  for (;;) {
    RegularExpressionMatch next = regex.MatchAfter(text, from, afterEmpty);
    CheckLimits(next);
    if (!next.Found())
      break;
    kept.Steps.push_back({from, afterEmpty, next.Index(), next.Length()});
    from = next.Index() + next.Length();
    afterEmpty = next.Length() == 0;
    last = std::move(next);
  }
  if (last.Found() || kept.Steps.empty())
    return last;
  // The last match was a kept one: matched again for its groups.
  const TKeptStep& step = kept.Steps.back();
  RegularExpressionMatch result = regex.MatchAfter(text, step.From, step.AfterEmpty);
  CheckLimits(result);
  return result;
}

void TdxBufferedRegexSearchBackward::SkipMatch(const RegularExpressionMatch& AMatch,
                                               TdxSearchConditions& AConditions) const {
  AConditions.Length = AMatch.Index() - AConditions.StartIndex;
}

RegularExpressionMatch
TdxBufferedRegexSearchBackward::FindMatch(TdxSearchConditions& AConditions) const {
  if (AConditions.Length <= 0)
    return RegularExpressionMatch();
  for (;;) {
    RegularExpressionMatch match = MatchInConditions(AConditions);
    if (!match.Found())
      return match;
    if (MatchStartsAtBufferStart(match)) {
      // The buffer's front is its open end: the match may start earlier.
      if (HasMoreInput()) {
        FDeferredMatch = DistanceToMatchEnd(match);
        return RegularExpressionMatch();
      }
      if (ExcludeStartExtension(AConditions))
        continue;
    }
    if (MatchEndsAtBufferEnd(match)) {
      // The match may be cut at the buffer's end, unless it is the one the
      // last buffer deferred.
      if (FBufferOffset > 0 && DistanceToMatchEnd(match) != FDeferredMatch) {
        SkipMatch(match, AConditions);
        if (AConditions.Length <= 0)
          return RegularExpressionMatch();
        continue;
      }
      if (FBufferOffset == 0 && ExcludeEndExtension(AConditions))
        continue;
    }
    return match;
  }
}

int32_t
TdxBufferedRegexSearchBackward::DistanceToMatchEnd(const RegularExpressionMatch& AMatch) const {
  return static_cast<int32_t>(FBuffer.size()) + FBufferOffset - AMatch.Index() - AMatch.Length();
}

int32_t
TdxBufferedRegexSearchBackward::GetAbsolutePosition(const RegularExpressionMatch& AMatch) const {
  return static_cast<int32_t>(FBuffer.size()) + FBufferOffset - AMatch.Index();
}

// ---- Strategies ----

std::unique_ptr<TdxSearchResult>
TdxTextSearchByRegexStrategy::MatchInterval(TdxBufferedRegexSearchBase& ASearch, int32_t AStart,
                                            int32_t AEnd) {
  std::unique_ptr<TdxBufferedRegexSearchResult> found = ASearch.Match(AStart, AEnd);
  if (!found)
    return std::make_unique<TdxSearchResult>();
  auto match = std::make_unique<TdxRunInfo>(PieceTable());
  match->Start() = ASearch.GetPositionForward(found->Offset(), found->Match()->Index());
  match->End() = ASearch.GetPositionForward(match->Start(), found->Match()->Length());
  return std::make_unique<TdxRegexSearchResult>(std::move(match), std::move(found));
}

std::shared_ptr<const RegularExpression>
TdxTextSearchByRegexStrategy::Compile(const String& APattern, bool AIgnoreCase, bool AMultiLine) {
  // A find sequence compiles the same expression step after step: the last
  // one is kept.
  thread_local String lastPattern;
  thread_local bool lastIgnoreCase = false;
  thread_local bool lastMultiLine = false;
  thread_local std::shared_ptr<const RegularExpression> last;
  if (last && lastPattern == APattern && lastIgnoreCase == AIgnoreCase &&
      lastMultiLine == AMultiLine)
    return last;
  RegularExpressionOptions options;
  options.IgnoreCase = AIgnoreCase;
  options.MultiLine = AMultiLine;
  options.Unicode = true;
  auto result = std::make_shared<const RegularExpression>(APattern, options);
  if (!result->IsValid())
    throw EIncorrectRegularExpressionException(result->ErrorMessage());
  lastPattern = APattern;
  lastIgnoreCase = AIgnoreCase;
  lastMultiLine = AMultiLine;
  last = result;
  return result;
}

int32_t TdxTextSearchByRegexStrategy::MaxGuaranteedSearchResultLength() const {
  const TdxDocumentModel* model = PieceTable()->DocumentModel();
  const int32_t length = model && model->SearchOptions()
                             ? model->SearchOptions()->RegExResultMaxGuaranteedLength()
                             : TdxBufferedRegexSearchBase::DefaultMaxGuaranteedSearchResultLength;
  return std::max(length, 1);
}

std::unique_ptr<TdxSearchIntervalCalculator>
TdxTextSearchByRegexForwardStrategy::CreateIntervalCalculator() const {
  return std::make_unique<TdxSearchIntervalCalculatorForward>();
}

std::unique_ptr<TdxBufferedRegexSearchBase>
TdxTextSearchByRegexForwardStrategy::CreateSearchAlgorithm(const String& APattern,
                                                           TdxSearchOptions AOptions) {
  return std::make_unique<TdxBufferedRegexSearchForward>(
      PieceTable(),
      Compile(APattern, !AOptions.Contains(TdxRichEditSearchOption::CaseSensitive), true),
      MaxGuaranteedSearchResultLength());
}

std::unique_ptr<TdxSearchIntervalCalculator>
TdxTextSearchByRegexBackwardStrategy::CreateIntervalCalculator() const {
  return std::make_unique<TdxSearchIntervalCalculatorBackward>();
}

std::unique_ptr<TdxBufferedRegexSearchBase>
TdxTextSearchByRegexBackwardStrategy::CreateSearchAlgorithm(const String& APattern,
                                                            TdxSearchOptions AOptions) {
  return std::make_unique<TdxBufferedRegexSearchBackward>(
      PieceTable(),
      Compile(APattern, !AOptions.Contains(TdxRichEditSearchOption::CaseSensitive), false),
      MaxGuaranteedSearchResultLength());
}

} // namespace zendrel
