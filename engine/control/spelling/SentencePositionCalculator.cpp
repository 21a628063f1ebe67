/*
 * Finds the start and end of the sentence around a position by walking a word iterator over the
 * text. The two Core methods propose a boundary at a separator; ProcessPunctuation then judges the
 * stretch between the letters or digits on either side of it. If its answer lies on a letter, the
 * separator was no boundary and the search goes on past it. The finders leave their argument alone
 * and return a new position, or Null for no match, while SkipThreeDots moves its argument on
 * success.
 */
#include "engine/control/spelling/SentencePositionCalculator.h"

#include "engine/model/DocumentModelIterators.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

TdxSentencePositionCalculator::TdxSentencePositionCalculator(
    TdxSpellCheckerWordIterator* AWordIterator)
    : FWordIterator(AWordIterator) {}

Char TdxSentencePositionCalculator::GetCharacter(const TdxDocumentModelPosition& APos) {
  return FWordIterator->GetCharacter(APos);
}

// Matches what may stand between words without ending a sentence, such as spaces, commas, quotes
// and brackets.
bool TdxSentencePositionCalculator::IsNotWordSymbolAndNotSentenceSeparator(Char ACh) {
  return !IsLetterOrDigit(ACh) && !IsSentenceSeparator(ACh);
}

// These break a sentence whatever follows them, whereas a dot, exclamation or question mark also
// depends on the characters after it.
bool TdxSentencePositionCalculator::IsSpecialSentenceSeparator(Char ACh) {
  switch (ACh) {
  case 0x0008:
  case 0x000B:
  case 0x000C:
  case 0x000D:
  case 0x000E:
  case 0x001D:
  case 0xFFFC:
    return true;
  default:
    return false;
  }
}

bool TdxSentencePositionCalculator::IsSimpleSentenceSeparator(Char ACh) {
  return ACh == u'!' || ACh == u'.' || ACh == u'?';
}

bool TdxSentencePositionCalculator::IsSentenceSeparator(Char ACh) {
  return IsSimpleSentenceSeparator(ACh) || IsSpecialSentenceSeparator(ACh);
}

bool TdxSentencePositionCalculator::IsStartOfDocument(const TdxDocumentModelPosition& APos,
                                                      TdxSpellCheckerWordIterator* AWordIterator) {
  return AWordIterator->IsStartOfDocument(APos);
}

bool TdxSentencePositionCalculator::IsEndOfDocument(const TdxDocumentModelPosition& APos,
                                                    TdxSpellCheckerWordIterator* AWordIterator) {
  return AWordIterator->IsEndOfDocument(APos);
}

bool TdxSentencePositionCalculator::IsStart(const TdxDocumentModelPosition& APos) const {
  return FWordIterator->IsStartOfDocument(APos);
}

bool TdxSentencePositionCalculator::IsEnd(const TdxDocumentModelPosition& APos) const {
  return FWordIterator->IsEndOfDocument(APos);
}

// ---- Small finders ---------------------------------------------------------------

TdxDocumentModelPosition
TdxSentencePositionCalculator::FindLetterOrDigitPosition(const TdxDocumentModelPosition& APos) {
  TdxDocumentModelPosition result = APos;
  FWordIterator->SkipForward(result, TdxSpellCheckerWordIterator::IsNotLetterOrDigit);
  return result;
}

TdxDocumentModelPosition
TdxSentencePositionCalculator::FindPrevLetterOrDigitPosition(const TdxDocumentModelPosition& APos) {
  TdxDocumentModelPosition result = APos;
  // From the first letter of a word the search must look at what precedes it, hence the step back.
  // It is taken for letters only: a digit is returned as its own position, a case
  // GetSentenceStartPosition catches by comparing prev with result.
  if (IsLetter(GetCharacter(result)) && !IsStart(result))
    FWordIterator->MoveToPrevChar(result);
  FWordIterator->SkipBackward(result, TdxSpellCheckerWordIterator::IsNotLetterOrDigit);
  return result;
}

bool TdxSentencePositionCalculator::PrevCharIsLetter(const TdxDocumentModelPosition& APos) {
  if (IsStart(APos))
    return false;
  TdxDocumentModelPosition previous = APos;
  FWordIterator->MoveToPrevChar(previous);
  return IsLetter(GetCharacter(previous));
}

bool TdxSentencePositionCalculator::NextCharIsDot(const TdxDocumentModelPosition& APos) {
  TdxDocumentModelPosition next = APos;
  FWordIterator->MoveToNextChar(next);
  // If the move did not advance, there is no next character to test.
  return next != APos && IsDot(GetCharacter(next));
}

bool TdxSentencePositionCalculator::SkipThreeDots(TdxDocumentModelPosition& APos) {
  // Works on a copy, so with fewer than three dots APos stays where it was. With four dots it ends
  // on the fourth.
  TdxDocumentModelPosition pos = APos;
  for (int i = 0; i < 3; ++i) {
    if (IsEnd(pos) || !IsDot(GetCharacter(pos)))
      return false;
    FWordIterator->MoveToNextChar(pos);
  }
  APos = pos;
  return true;
}

TdxDocumentModelPosition
TdxSentencePositionCalculator::FindThreeDotsWithSpace(const TdxDocumentModelPosition& APos) {
  TdxDocumentModelPosition pos = APos;
  // Returns the space, not the dots: in "Wait... no" the search from index 4 gives 7.
  if (SkipThreeDots(pos) && IsSpace(GetCharacter(pos)))
    return pos;
  return TdxDocumentModelPosition::Null();
}

TdxDocumentModelPosition TdxSentencePositionCalculator::FindSentenceSeparatorWithSpace(
    const TdxDocumentModelPosition& APos) {
  if (!IsSimpleSentenceSeparator(GetCharacter(APos)) || IsEnd(APos))
    return TdxDocumentModelPosition::Null();
  TdxDocumentModelPosition next = APos;
  FWordIterator->MoveToNextChar(next);
  // The space is what makes the mark a boundary: "Wait. No" gives index 5 from the dot at 4, while
  // the dot in "3.5" gives Null.
  if (IsSpace(GetCharacter(next)))
    return next;
  return TdxDocumentModelPosition::Null();
}

TdxDocumentModelPosition
TdxSentencePositionCalculator::FindSentenceSeparatorAfterThreeDotsWithSpace(
    const TdxDocumentModelPosition& APos) {
  TdxDocumentModelPosition pos = APos;
  FWordIterator->SkipForward(pos, IsSpace);
  if (IsSentenceSeparator(GetCharacter(pos)))
    return pos;
  return TdxDocumentModelPosition::Null();
}

TdxDocumentModelPosition TdxSentencePositionCalculator::FindPunctuationAfterThreeDotsWithSpace(
    const TdxDocumentModelPosition& APos) {
  TdxDocumentModelPosition pos = APos;
  FWordIterator->SkipForward(pos, IsSpace);
  if (IsNotWordSymbolAndNotSentenceSeparator(GetCharacter(pos)))
    return pos;
  return TdxDocumentModelPosition::Null();
}

TdxDocumentModelPosition
TdxSentencePositionCalculator::FindSentenceStart(const TdxDocumentModelPosition& APos) {
  // Steps off the word's first character, then back over spaces and punctuation. In "Hi. You" the
  // walk from 4 reaches the dot at 2, and the forward skip returns to 4. Landing on anything but a
  // separator means the word lies inside a sentence.
  TdxDocumentModelPosition pos = APos;
  if (!IsStart(pos))
    FWordIterator->MoveToPrevChar(pos);
  FWordIterator->SkipBackward(pos, IsNotWordSymbolAndNotSentenceSeparator);
  if (!IsSentenceSeparator(GetCharacter(pos)))
    return TdxDocumentModelPosition::Null();
  // Stops at an opening quote or bracket, which therefore belongs to the new sentence.
  FWordIterator->SkipForward(
      pos, [](const Char& ACh) { return IsSentenceSeparator(ACh) || IsSpace(ACh); });
  return pos;
}

// ---- Punctuation ------------------------------------------------------------------

TdxDocumentModelPosition
TdxSentencePositionCalculator::FindAbbreviation(const TdxDocumentModelPosition& AStart,
                                                const TdxDocumentModelPosition& AFinish) {
  // A lone letter followed by a dot counts as an initial. For "J. Smith" the result is AFinish,
  // the S, and a letter tells the callers that no sentence ends here. The r in "Mr." fails the
  // next test, as a letter precedes it.
  if (!IsLetter(GetCharacter(AStart)))
    return TdxDocumentModelPosition::Null();
  if (!IsStart(AStart) && PrevCharIsLetter(AStart))
    return TdxDocumentModelPosition::Null();
  if (!NextCharIsDot(AStart))
    return TdxDocumentModelPosition::Null();
  TdxDocumentModelPosition pos = AStart;
  while (pos < AFinish && !IsEnd(pos)) {
    // A break between the initial and the next word still ends the sentence, so the exception is
    // dropped.
    if (IsSpecialSentenceSeparator(GetCharacter(pos)))
      return TdxDocumentModelPosition::Null();
    FWordIterator->MoveToNextChar(pos);
  }
  return AFinish;
}

TdxDocumentModelPosition
TdxSentencePositionCalculator::ProcessPunctuation(const TdxDocumentModelPosition& AStart,
                                                  const TdxDocumentModelPosition& AFinish) {
  if (TdxDocumentModelPosition abbreviation = FindAbbreviation(AStart, AFinish);
      abbreviation.IsValid())
    return abbreviation;
  // The case of the next word matters only after an ellipsis: "Wait... No" ends at the space,
  // "Wait... no" runs on. A single dot with a space ends the sentence before either case.
  const bool upper = IsUpper(GetCharacter(AFinish));
  TdxDocumentModelPosition pos = AStart;
  while (pos <= AFinish && !IsEnd(pos)) {
    const Char ch = GetCharacter(pos);
    if (IsSpecialSentenceSeparator(ch))
      return pos;
    if (!IsSimpleSentenceSeparator(ch)) {
      FWordIterator->MoveToNextChar(pos);
      continue;
    }
    if (TdxDocumentModelPosition three = FindThreeDotsWithSpace(pos); three.IsValid()) {
      if (TdxDocumentModelPosition separator = FindSentenceSeparatorAfterThreeDotsWithSpace(three);
          separator.IsValid())
        return separator;
      if (TdxDocumentModelPosition punctuation = FindPunctuationAfterThreeDotsWithSpace(three);
          punctuation.IsValid()) {
        // Punctuation after the ellipsis, as in "Wait... - No", puts off the decision; the scan
        // resumes from there.
        pos = punctuation;
        continue;
      }
      if (upper)
        return three;
    }
    if (TdxDocumentModelPosition space = FindSentenceSeparatorWithSpace(pos); space.IsValid())
      return space;
    // An ellipsis is stepped over whole. One dot at a time, the third dot and its space would look
    // like an ordinary sentence end.
    if (!SkipThreeDots(pos))
      FWordIterator->MoveToNextChar(pos);
  }
  // No boundary was found. AFinish is normally the first letter or digit of the next word.
  return AFinish;
}

// ---- Sentence ends ----------------------------------------------------------------

// The word iterator joins letters across code point 8 (it is no word
// separator), which would carry a sentence over that break.
TdxDocumentModelPosition
TdxSentencePositionCalculator::WordEndBeforeBreak(const TdxDocumentModelPosition& APos) {
  const TdxDocumentModelPosition end = FWordIterator->MoveToWordEnd(APos);
  for (TdxDocumentModelPosition pos = APos; pos < end && !IsEnd(pos);
       FWordIterator->MoveToNextChar(pos))
    if (IsSpecialSentenceSeparator(GetCharacter(pos)))
      return pos;
  return end;
}

TdxDocumentModelPosition
TdxSentencePositionCalculator::GetSentenceEndPositionCore(const TdxDocumentModelPosition& APos) {
  if (IsEnd(APos))
    return APos;
  TdxDocumentModelPosition result = WordEndBeforeBreak(APos);
  // Goes word by word to the first separator or the end of the document: in "Hi, you. Go" from 0
  // it passes the comma and stops on the dot at 7.
  while (!IsEnd(result) && !IsSentenceSeparator(GetCharacter(result))) {
    FWordIterator->SkipForward(result, IsNotWordSymbolAndNotSentenceSeparator);
    const TdxDocumentModelPosition before = result;
    result = WordEndBeforeBreak(result);
    // A dot that joins a word may leave the word end on a character the
    // skip stops at; step over it rather than loop.
    if (result == before && !IsEnd(result) && !IsSentenceSeparator(GetCharacter(result)))
      FWordIterator->MoveToNextChar(result);
  }
  return result;
}

TdxDocumentModelPosition
TdxSentencePositionCalculator::GetSentenceEndPosition(const TdxDocumentModelPosition& APos) {
  TdxDocumentModelPosition result = APos;
  for (;;) {
    if (IsEnd(result))
      return result;
    const TdxDocumentModelPosition from = result;
    result = GetSentenceEndPositionCore(result);
    const TdxDocumentModelPosition prev = FindPrevLetterOrDigitPosition(result);
    const TdxDocumentModelPosition next = FindLetterOrDigitPosition(result);
    // For "J. Smith left. He" the first pass stops at the dot at 1, is sent on to the S at 3, and
    // the second pass returns 14, just after the dot that follows "left".
    result = ProcessPunctuation(prev, next);
    // No boundary there: go on from the word after it, which always lies
    // further on (the guard keeps a stalled walk from looping).
    if (!IsLetter(GetCharacter(result)) || result <= from)
      break;
  }
  // The result may lie on a separator, as with the mark in "Wait... !"; this moves past it so that
  // the sentence includes it.
  FWordIterator->SkipForward(result, IsSimpleSentenceSeparator);
  return result;
}

// ---- Sentence starts --------------------------------------------------------------

TdxDocumentModelPosition
TdxSentencePositionCalculator::GetSentenceStartPositionCore(const TdxDocumentModelPosition& APos) {
  if (IsStart(APos))
    return APos;
  TdxDocumentModelPosition result = FWordIterator->MoveToWordStart(APos, true);
  for (;;) {
    if (IsStart(result))
      return result;
    if (TdxDocumentModelPosition start = FindSentenceStart(result); start.IsValid())
      return start;
    // Leaves the current word first; otherwise the search for a word start could find the same
    // word again.
    FWordIterator->MoveToPrevChar(result);
    result = FWordIterator->MoveToWordStart(result, true);
  }
}

TdxDocumentModelPosition
TdxSentencePositionCalculator::GetSentenceStartPosition(const TdxDocumentModelPosition& APos) {
  TdxDocumentModelPosition result = APos;
  for (;;) {
    if (IsStart(result))
      return result;
    result = GetSentenceStartPositionCore(result);
    if (IsStart(result))
      return result;
    // Tests the candidate by the same rules as the end search, so that both directions agree. From
    // the S in "J. Smith" the answer is a letter, and the search moves back to the J.
    const TdxDocumentModelPosition prev = FindPrevLetterOrDigitPosition(result);
    const TdxDocumentModelPosition next = FindLetterOrDigitPosition(result);
    const TdxDocumentModelPosition p = ProcessPunctuation(prev, next);
    // A letter there: the separator was no boundary (an initial, an
    // ellipsis before lower case); look further back from the word before.
    if (!IsLetter(GetCharacter(p)) || prev >= result)
      return result;
    // The test above ensures that prev lies before result, so each round moves back and the loop
    // ends.
    result = prev;
  }
}

} // namespace zendrel
