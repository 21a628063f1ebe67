// Iterators that move a position through the text of one simple piece table
// by a unit: a character, a paragraph, a word for caret navigation and
// selection, or a word as the spell checker sees it. They read characters
// through the piece table and never change the document. They are created
// for one operation: the word iterators cache the text and the visibility
// of one run by run index and must not outlive an edit of the piece table.
#pragma once

#include <cstdint>

#include "engine/base/Delegates.h"
#include "engine/model/DocumentModelPosition.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxVisibleTextFilter;
class TdxSimplePieceTable;

class TdxPieceTableIterator {
public:
  explicit TdxPieceTableIterator(TdxSimplePieceTable* APieceTable);
  TdxPieceTableIterator(const TdxPieceTableIterator&) = delete;
  TdxPieceTableIterator& operator=(const TdxPieceTableIterator&) = delete;
  virtual ~TdxPieceTableIterator();

  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }

  virtual void MoveBackCore(TdxDocumentModelPosition& APos) = 0;
  virtual void MoveForwardCore(TdxDocumentModelPosition& APos) = 0;

  // A copy of APos moved one unit; at the document end (start) the copy
  // stays where APos is.
  TdxDocumentModelPosition MoveForward(const TdxDocumentModelPosition& APos);
  TdxDocumentModelPosition MoveBack(const TdxDocumentModelPosition& APos);
  bool IsStartOfDocument(const TdxDocumentModelPosition& APos) const;
  bool IsEndOfDocument(const TdxDocumentModelPosition& APos) const;
  // Whether APos is at the start of a unit of this iterator.
  bool IsNewElement(const TdxDocumentModelPosition& APos);
  // Brings paragraph, run and run start into line with the log position. A
  // log position past the last paragraph mark stays in the last run.
  void RefreshPosition(TdxDocumentModelPosition& APos) const;

protected:
  TdxSimplePieceTable* FPieceTable;
};

// One character at a time; only the log position steps, the run
// information is refreshed after the step.
class TdxCharactersDocumentModelIterator : public TdxPieceTableIterator {
public:
  using TdxPieceTableIterator::TdxPieceTableIterator;

  void MoveBackCore(TdxDocumentModelPosition& APos) override;
  void MoveForwardCore(TdxDocumentModelPosition& APos) override;
  virtual void StepForward(TdxDocumentModelPosition& APos);
  virtual void StepBack(TdxDocumentModelPosition& APos);
};

// Steps over hidden text to the next visible character but never into a
// field mark: a step that would land on a field code mark or a field result
// end mark does not move, and from such a mark no step moves. Every check
// looks at the run of the position reached, so a step from hidden text goes
// on only as long as the text stays hidden.
class TdxVisibleCharactersStopAtFieldsDocumentModelIterator
    : public TdxCharactersDocumentModelIterator {
public:
  // Takes the piece table's current visible-text filter; the internal error
  // when the piece table has none.
  explicit TdxVisibleCharactersStopAtFieldsDocumentModelIterator(TdxSimplePieceTable* APieceTable);

  void StepForward(TdxDocumentModelPosition& APos) override;
  void StepBack(TdxDocumentModelPosition& APos) override;
  bool IsFieldRun(const TdxDocumentModelPosition& APos) const;

private:
  IdxVisibleTextFilter* FFilter;
};

class TdxWordsDocumentModelIteratorBase : public TdxPieceTableIterator {
public:
  using TdxPieceTableIterator::TdxPieceTableIterator;

  // The character at APos, the position clamped to the document end; at the
  // end of a run's text its last character.
  Char GetCharacter(const TdxDocumentModelPosition& APos);
  // Moves APos with AIterator while the character there satisfies
  // APredicate, up to the document end (start).
  virtual void SkipForward(TdxCharactersDocumentModelIterator& AIterator,
                           TdxDocumentModelPosition& APos, const TdxPredicate<Char>& APredicate);
  virtual void SkipBackward(TdxCharactersDocumentModelIterator& AIterator,
                            TdxDocumentModelPosition& APos, const TdxPredicate<Char>& APredicate);

private:
  int32_t FCachedRunIndex = -1;
  String FCachedRunText;
};

// Words for caret navigation and selection: a step forward ends at the start
// of the next word, delimiter group or special character, a step back at the
// start of the previous word or delimiter group.
class TdxWordsDocumentModelIterator : public TdxWordsDocumentModelIteratorBase {
public:
  using TdxWordsDocumentModelIteratorBase::TdxWordsDocumentModelIteratorBase;

  void MoveBackCore(TdxDocumentModelPosition& APos) override;
  void MoveForwardCore(TdxDocumentModelPosition& APos) override;

  static bool IsSpace(Char AChar);
  // Tab, vertical tab, page break, paragraph mark, column break, section
  // mark; not the line break.
  static bool IsSpecial(Char AChar);
  static bool IsWordsDelimiter(Char AChar);
  // Neither space, special character nor words delimiter.
  static bool IsNotNonWordsSymbols(Char AChar);
  bool IsAtWord(const TdxDocumentModelPosition& APos);
  bool IsInsideWord(const TdxDocumentModelPosition& APos);
};

// Words as the user sees them: characters of hidden runs are passed over
// whatever they are.
class TdxVisibleWordsIterator : public TdxWordsDocumentModelIterator {
public:
  // Takes the piece table's current visible-text filter; the internal error
  // when the piece table has none.
  explicit TdxVisibleWordsIterator(TdxSimplePieceTable* APieceTable);

  void SkipForward(TdxCharactersDocumentModelIterator& AIterator, TdxDocumentModelPosition& APos,
                   const TdxPredicate<Char>& APredicate) override;
  void SkipBackward(TdxCharactersDocumentModelIterator& AIterator, TdxDocumentModelPosition& APos,
                    const TdxPredicate<Char>& APredicate) override;

private:
  bool IsRunVisible(int32_t ARunIndex);

  IdxVisibleTextFilter* FFilter;
  int32_t FVisibilityRunIndex = -1;
  bool FRunVisible = false;
};

class TdxParagraphsDocumentModelIterator : public TdxPieceTableIterator {
public:
  using TdxPieceTableIterator::TdxPieceTableIterator;

  // To the start of the paragraph, or from its start to the start of the
  // previous one.
  void MoveBackCore(TdxDocumentModelPosition& APos) override;
  // To the start of the next paragraph; from the last one to one past its
  // end.
  void MoveForwardCore(TdxDocumentModelPosition& APos) override;
};

// Words as the spell checker, autocorrect and sentence logic see them:
// letters and digits, joined across any character that is neither a
// separator nor a letter or digit when a letter or digit follows (rock'n'roll,
// 3.14, e.g.). Hidden runs are passed over whole.
class TdxSpellCheckerWordIterator : public TdxPieceTableIterator {
public:
  using TdxPieceTableIterator::TdxPieceTableIterator;

  int32_t CachedRunIndex() const { return FCachedRunIndex; }

  // To the end of the current or next word; unchanged when no word follows.
  void MoveForwardCore(TdxDocumentModelPosition& APos) override;
  // To the end of the previous word.
  void MoveBackCore(TdxDocumentModelPosition& APos) override;

  // The character at APos; the character zero just after the run's text.
  Char GetCharacter(const TdxDocumentModelPosition& APos);
  static bool IsWordsSeparators(Char ACh);
  static bool IsNotWordsSeparators(Char ACh);
  // Letters (Lu, Ll, Lt, Lm, Lo) and decimal digits (Nd).
  static bool IsLetterOrDigit(Char ACh);
  static bool IsNotLetterOrDigit(Char ACh);

  // One visible character forward; hidden runs are passed over whole.
  void MoveToNextChar(TdxDocumentModelPosition& APos);
  // One visible character back; not at the document start.
  void MoveToPrevChar(TdxDocumentModelPosition& APos);
  // False at the document end, where the position keeps the run it left.
  bool MoveToNextRun(TdxDocumentModelPosition& APos, int32_t ARunStartPos);
  void MoveToPrevRun(TdxDocumentModelPosition& APos, int32_t ARunEndPos);
  void SkipForward(TdxDocumentModelPosition& APos, const TdxPredicate<Char>& APredicate);
  void SkipBackward(TdxDocumentModelPosition& APos, const TdxPredicate<Char>& APredicate);

  TdxDocumentModelPosition MoveToWordEnd(const TdxDocumentModelPosition& APos);
  void MoveToWordEndCore(TdxDocumentModelPosition& APos, bool AWordWithDots);
  // The start of the word at APos; off a word, with ASkipNotLetterOrDigitChar
  // the start of the word before, else APos itself.
  TdxDocumentModelPosition MoveToWordStart(const TdxDocumentModelPosition& APos,
                                           bool ASkipNotLetterOrDigitChar);
  void MoveToWordStartCore(TdxDocumentModelPosition& APos);
  void MoveToNextWordEnd(TdxDocumentModelPosition& APos);
  void MoveToPrevWordStart(TdxDocumentModelPosition& APos);

private:
  bool IsRunVisible(int32_t ARunIndex);
  void SkipHiddenForward(TdxDocumentModelPosition& APos);
  void SkipHiddenBackward(TdxDocumentModelPosition& APos);

  int32_t FCachedRunIndex = -1;
  String FCachedRunText;
  // The visibility of one run, as the text.
  int32_t FVisibilityRunIndex = -1;
  bool FRunVisible = false;
};

} // namespace zendrel
