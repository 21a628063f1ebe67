// Walks one word syllable by syllable for the hyphenation states of the row
// pass: at each place the hyphenation service allows a hyphen it first
// reports the virtual hyphen character U+001F without moving, then the
// real character, so a syllable is the text between two such reports. The
// formatter's iterator stands after the word meanwhile.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/layout/ParagraphIterator.h"
#include "platform/core/Interface.h"

namespace zendrel {

class IdxHyphenationService;

class TdxSyllableBoxIterator : public TdxParagraphBoxIterator {
public:
  static constexpr Char HyphenChar = 0x1F;

  // At AIterator's position, with the word there already hyphenated;
  // AIterator is left after the word.
  TdxSyllableBoxIterator(TdxParagraphBoxIterator* AIterator,
                         IdxHyphenationService* AHyphenationService);
  ~TdxSyllableBoxIterator() override;

  IdxHyphenationService* Hyphenator() const { return FHyphenationService.Get(); }
  TdxParagraphBoxIterator* MainIterator() const { return FIterator; }
  const std::vector<TdxFormatterPosition>& HyphenPositions() const { return FHyphenPositions; }
  const TdxFormatterPosition& EndPos() const { return FEndPos; }

  bool IsEnd() const override;
  Char CurrentChar() const override;
  TdxParagraphIteratorResult Next() override;
  void SetPosition(const TdxFormatterPosition& APos) override;
  void SetPosition(int32_t ARunIndex, int32_t AOffset) override;

private:
  String GetCurrentWord();
  void HyphenateCurrentWord();
  void SetInvalidHyphenPos();
  void SelectNextHyphenPosAfter(const TdxFormatterPosition& APos);

  TdxParagraphBoxIterator* FIterator;
  IntfPtr<IdxHyphenationService> FHyphenationService;
  std::vector<TdxFormatterPosition> FHyphenPositions;
  TdxFormatterPosition FHyphenPos;
  int32_t FHyphenPosIndex = -1;
  bool FHyphenAtCurrentPosition = false;
  TdxFormatterPosition FEndPos;
};

} // namespace zendrel
