/*
 * Gives hyphenation a cursor over a single word, using two iterators on the same paragraph.
 * Construction uses the caller's iterator to collect the word's text and its end, then walks this
 * object's own cursor over the same characters to turn the service's character numbers into
 * formatter positions. After that, FHyphenPosIndex and FHyphenPos name the hyphen ahead, Next
 * raises FHyphenAtCurrentPosition on reaching it, and SetPosition chooses it anew after a jump.
 */
#include "engine/layout/SyllableBoxIterator.h"

#include <algorithm>

#include "engine/model/DocumentModelServices.h"

namespace zendrel {

namespace {

// Punctuation and a typed hyphen are not in the list, so they stay part of the word handed to the
// service.
bool IsEndOfWord(Char ACh) {
  return ACh == u' ' || ACh == u'\t' || ACh == 0x0B || ACh == 0x0C || ACh == 0x0E;
}

} // namespace

TdxSyllableBoxIterator::TdxSyllableBoxIterator(TdxParagraphBoxIterator* AIterator,
                                               IdxHyphenationService* AHyphenationService)
    : TdxParagraphBoxIterator(AIterator->Paragraph(), AIterator->PieceTable(),
                              AIterator->VisibleTextFilter()),
      FIterator(AIterator), FHyphenationService(AHyphenationService) {
  Initialize();
  // The position is copied before HyphenateCurrentWord, which moves AIterator past the word.
  TdxParagraphBoxIterator::SetPosition(AIterator->GetCurrentPosition());
  SetInvalidHyphenPos();
  HyphenateCurrentWord();
}

TdxSyllableBoxIterator::~TdxSyllableBoxIterator() = default;

// On a separator the word is empty and FEndPos equals the start, which makes IsEnd true at once.
String TdxSyllableBoxIterator::GetCurrentWord() {
  String word;
  while (!FIterator->IsEnd()) {
    const Char ch = FIterator->CurrentChar();
    if (IsEndOfWord(ch))
      break;
    word += ch;
    FIterator->Next();
  }
  FEndPos = FIterator->GetCurrentPosition();
  return word;
}

void TdxSyllableBoxIterator::HyphenateCurrentWord() {
  const String word = GetCurrentWord();
  std::vector<int32_t> list;
  if (FHyphenationService)
    list = FHyphenationService->Hyphenate(word);
  // A hyphen goes between two characters of the word: only ascending
  // positions 2..length name such a place.
  std::vector<int32_t> positions;
  const int32_t length = static_cast<int32_t>(word.size());
  for (int32_t position : list)
    if (position >= 2 && position <= length && (positions.empty() || position > positions.back()))
      positions.push_back(position);
  FHyphenPositions.clear();
  if (positions.empty())
    return;
  const TdxFormatterPosition start = GetCurrentPosition();
  size_t k = 0;
  // i is the number of the character under the cursor, from 1. For "window" with position 4 the
  // entry is stored at 'd', splitting it into "win" and "dow". The base-class calls keep hyphen
  // reports out of this count.
  for (int32_t i = 1; k < positions.size() && !IsEnd(); ++i) {
    const Char ch = TdxParagraphBoxIterator::CurrentChar();
    if (ch == u' ' || ch == u'\t')
      break;
    if (positions[k] == i) {
      FHyphenPositions.push_back(GetCurrentPosition());
      ++k;
    }
    if (TdxParagraphBoxIterator::Next() == TdxParagraphIteratorResult::Finished)
      break;
  }
  // A word none of whose positions could be found is one syllable.
  if (FHyphenPositions.empty())
    return;
  FHyphenPosIndex = 0;
  FHyphenPos = FHyphenPositions.front();
  SetPosition(start);
}

void TdxSyllableBoxIterator::SetInvalidHyphenPos() {
  FHyphenPos = TdxFormatterPosition::Create(-1, -1, -1);
  FHyphenPosIndex = -1;
}

bool TdxSyllableBoxIterator::IsEnd() const {
  return GetCurrentPosition() >= FEndPos;
}

Char TdxSyllableBoxIterator::CurrentChar() const {
  return FHyphenAtCurrentPosition ? HyphenChar : TdxParagraphBoxIterator::CurrentChar();
}

TdxParagraphIteratorResult TdxSyllableBoxIterator::Next() {
  // The hyphen report ends without a move: the real character under the cursor becomes visible and
  // the following hyphen is selected.
  if (FHyphenAtCurrentPosition) {
    FHyphenAtCurrentPosition = false;
    ++FHyphenPosIndex;
    if (FHyphenPosIndex >= 0 && FHyphenPosIndex < static_cast<int32_t>(FHyphenPositions.size()))
      FHyphenPos = FHyphenPositions[static_cast<size_t>(FHyphenPosIndex)];
    else
      SetInvalidHyphenPos();
    return TdxParagraphIteratorResult::Success;
  }
  const TdxParagraphIteratorResult result = TdxParagraphBoxIterator::Next();
  if (result == TdxParagraphIteratorResult::Finished)
    return result;
  if (FHyphenPosIndex >= 0 && GetCurrentPosition() == FHyphenPos)
    FHyphenAtCurrentPosition = true;
  if (IsEnd())
    return TdxParagraphIteratorResult::Finished;
  return result;
}

void TdxSyllableBoxIterator::SelectNextHyphenPosAfter(const TdxFormatterPosition& APos) {
  FHyphenAtCurrentPosition = false;
  // Strictly after APos, so a cursor put back to the start of a syllable does not report the
  // hyphen there again.
  for (size_t i = 0; i < FHyphenPositions.size(); ++i)
    if (FHyphenPositions[i] > APos) {
      FHyphenPosIndex = static_cast<int32_t>(i);
      FHyphenPos = FHyphenPositions[i];
      return;
    }
}

void TdxSyllableBoxIterator::SetPosition(const TdxFormatterPosition& APos) {
  TdxParagraphBoxIterator::SetPosition(APos);
  SelectNextHyphenPosAfter(APos);
}

void TdxSyllableBoxIterator::SetPosition(int32_t ARunIndex, int32_t AOffset) {
  TdxParagraphBoxIterator::SetPosition(ARunIndex, AOffset);
  SelectNextHyphenPosAfter(TdxFormatterPosition::Create(ARunIndex, AOffset, 0));
}

} // namespace zendrel
