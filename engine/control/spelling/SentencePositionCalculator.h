// Where the sentence around a document position starts and ends, for spell
// checkers that check across a sentence. The word iterator does the stepping
// (hidden text, dotted words); on top of it the calculator applies the
// punctuation rules: "!", "." and "?" followed by a space, a three-dot
// ellipsis (a boundary only before an upper-case letter or more
// punctuation), one-letter initials such as "J." that end nothing, and the
// break characters (paragraph, line, page, column, 8, 29, U+FFFC) that end a
// sentence on their own.
#pragma once

#include "engine/model/DocumentModelPosition.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxSpellCheckerWordIterator;

class TdxSentencePositionCalculator {
public:
  // The iterator stays the caller's.
  explicit TdxSentencePositionCalculator(TdxSpellCheckerWordIterator* AWordIterator);

  // The sentence start at or before APos; APos itself at the document start.
  TdxDocumentModelPosition GetSentenceStartPosition(const TdxDocumentModelPosition& APos);
  // The sentence end after APos: the break character, or the space after
  // the punctuation; APos itself at or after the document end.
  TdxDocumentModelPosition GetSentenceEndPosition(const TdxDocumentModelPosition& APos);

  Char GetCharacter(const TdxDocumentModelPosition& APos);
  static bool IsNotWordSymbolAndNotSentenceSeparator(Char ACh);
  static bool IsDot(Char ACh) { return ACh == u'.'; }
  static bool IsSpace(Char ACh) { return ACh == 0x0020 || ACh == 0x00A0; }
  static bool IsSpecialSentenceSeparator(Char ACh);
  static bool IsSimpleSentenceSeparator(Char ACh);
  static bool IsSentenceSeparator(Char ACh);
  static bool IsStartOfDocument(const TdxDocumentModelPosition& APos,
                                TdxSpellCheckerWordIterator* AWordIterator);
  static bool IsEndOfDocument(const TdxDocumentModelPosition& APos,
                              TdxSpellCheckerWordIterator* AWordIterator);

  TdxDocumentModelPosition GetSentenceStartPositionCore(const TdxDocumentModelPosition& APos);
  TdxDocumentModelPosition GetSentenceEndPositionCore(const TdxDocumentModelPosition& APos);
  // The first character of the sentence after the separator before APos's
  // word; Null when a word comes first.
  TdxDocumentModelPosition FindSentenceStart(const TdxDocumentModelPosition& APos);
  // AStart: the last letter or digit before a candidate boundary, AFinish the
  // first after it. A letter at the answer means no boundary.
  TdxDocumentModelPosition ProcessPunctuation(const TdxDocumentModelPosition& AStart,
                                              const TdxDocumentModelPosition& AFinish);
  // AFinish when AStart is a one-letter initial with its dot; else Null.
  TdxDocumentModelPosition FindAbbreviation(const TdxDocumentModelPosition& AStart,
                                            const TdxDocumentModelPosition& AFinish);
  bool PrevCharIsLetter(const TdxDocumentModelPosition& APos);
  bool NextCharIsDot(const TdxDocumentModelPosition& APos);
  TdxDocumentModelPosition FindLetterOrDigitPosition(const TdxDocumentModelPosition& APos);
  TdxDocumentModelPosition FindPrevLetterOrDigitPosition(const TdxDocumentModelPosition& APos);
  TdxDocumentModelPosition FindSentenceSeparatorWithSpace(const TdxDocumentModelPosition& APos);
  TdxDocumentModelPosition FindThreeDotsWithSpace(const TdxDocumentModelPosition& APos);
  // Moves APos past three dots that start there; false (APos unchanged)
  // when there are not three.
  bool SkipThreeDots(TdxDocumentModelPosition& APos);
  TdxDocumentModelPosition
  FindSentenceSeparatorAfterThreeDotsWithSpace(const TdxDocumentModelPosition& APos);
  TdxDocumentModelPosition
  FindPunctuationAfterThreeDotsWithSpace(const TdxDocumentModelPosition& APos);

private:
  bool IsStart(const TdxDocumentModelPosition& APos) const;
  bool IsEnd(const TdxDocumentModelPosition& APos) const;
  TdxDocumentModelPosition WordEndBeforeBreak(const TdxDocumentModelPosition& APos);

  TdxSpellCheckerWordIterator* FWordIterator;
};

} // namespace zendrel
