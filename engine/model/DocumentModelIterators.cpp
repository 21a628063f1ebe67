/*
 * Moves document positions by character, word, paragraph or spell-checker word over one piece
 * table. The public MoveForward and MoveBack copy the position, test the document bounds and hand
 * the copy to the virtual core method, which edits it in place. A position carries a log position
 * plus the paragraph, run and run start that belong to it; character reads depend on these
 * agreeing, so a step of the log position is followed by RefreshPosition or by an explicit change
 * of run. The caret word iterators walk with a character iterator and stop on character classes,
 * while the spell-checker iterator crosses runs itself to jump over hidden ones. Both keep the
 * text of the last run read.
 */
#include "engine/model/DocumentModelIterators.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/fields/FieldRuns.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/RunBase.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/VisibleTextFilter.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

TdxParagraphBase* IteratorParagraphAt(const TdxSimplePieceTable* APieceTable, int32_t AIndex) {
  // Naming the base class calls its accessor directly, past an override or a member of the same
  // name in a derived class.
  return APieceTable->TdxCustomPieceTable::Paragraphs()->GetItemBase(AIndex);
}

TdxRunBase* IteratorRunAt(const TdxSimplePieceTable* APieceTable, int32_t AIndex) {
  return APieceTable->TdxCustomPieceTable::Runs()->GetItem(AIndex);
}

// Turns a missing filter into the internal error at the point of the request, so callers can use
// the result without a null check.
IdxVisibleTextFilter* FilterOf(const TdxSimplePieceTable* APieceTable) {
  IdxVisibleTextFilter* result = APieceTable->VisibleTextFilter();
  if (!result)
    RaiseInternalError();
  return result;
}

// The character at a 0-based offset of a run's text; an offset outside the
// text means the position does not belong to the run.
Char CharAt(const String& AText, int32_t AOffset) {
  if (AOffset < 0 || AOffset >= static_cast<int32_t>(AText.size()))
    RaiseInternalError();
  return AText[static_cast<size_t>(AOffset)];
}

// Changes the log position alone. Until the caller refreshes the position or sets the run itself,
// paragraph, run and run start still describe the place before the step.
void StepLogPosition(TdxDocumentModelPosition& APos, int32_t ADelta) {
  APos.SetLogPosition(WrapAdd(APos.LogPosition(), ADelta));
}

} // namespace

// ---- TdxPieceTableIterator ----------------------------------------------------

TdxPieceTableIterator::TdxPieceTableIterator(TdxSimplePieceTable* APieceTable)
    : FPieceTable(APieceTable) {
  // The base constructor runs before the derived member initializers, so a null table is caught
  // here before FilterOf would use it, and the methods need no check of their own.
  if (!APieceTable)
    RaiseInternalError();
}

TdxPieceTableIterator::~TdxPieceTableIterator() = default;

TdxDocumentModelPosition TdxPieceTableIterator::MoveForward(const TdxDocumentModelPosition& APos) {
  TdxDocumentModelPosition result = APos;
  // The core methods do not all test the bounds themselves. A direct call to one has to make sure
  // first that there is room to move.
  if (result.LogPosition() < FPieceTable->DocumentEndLogPosition())
    MoveForwardCore(result);
  return result;
}

TdxDocumentModelPosition TdxPieceTableIterator::MoveBack(const TdxDocumentModelPosition& APos) {
  TdxDocumentModelPosition result = APos;
  if (!IsStartOfDocument(result))
    MoveBackCore(result);
  return result;
}

bool TdxPieceTableIterator::IsStartOfDocument(const TdxDocumentModelPosition& APos) const {
  return APos.LogPosition() == FPieceTable->DocumentStartLogPosition();
}

bool TdxPieceTableIterator::IsEndOfDocument(const TdxDocumentModelPosition& APos) const {
  // At or after, not equal: a paragraph step from the last paragraph leaves the position one past
  // that paragraph's end.
  return APos.LogPosition() >= FPieceTable->DocumentEndLogPosition();
}

bool TdxPieceTableIterator::IsNewElement(const TdxDocumentModelPosition& APos) {
  // A step back and a step forward return to the same place from a unit boundary but not from
  // within a unit. With words in "ab cd", 3 goes to 0 and back to 3, while 4 goes to 3 and then on
  // to 5.
  return MoveForward(MoveBack(APos)) == APos;
}

// Tries the current run first, then searches from the current paragraph outwards, so a short step
// costs little. The log position is the input and is not changed.
void TdxPieceTableIterator::RefreshPosition(TdxDocumentModelPosition& APos) const {
  const TdxRunCollection* runs = FPieceTable->TdxCustomPieceTable::Runs();
  const int32_t logPosition = APos.LogPosition();
  // For a run that starts at 10 with length 5, positions 10 to 13 return here with the paragraph
  // index left as it is. Position 14 takes the search below, which finds the same run because 14
  // is less than 15.
  if (APos.RunIndex() >= 0 && APos.RunIndex() < runs->Count() &&
      logPosition >= APos.RunStartLogPosition() &&
      logPosition <
          WrapAdd(APos.RunStartLogPosition(), runs->GetItem(APos.RunIndex())->Length() - 1))
    return;
  const TdxParagraphBaseCollection* paragraphs = FPieceTable->TdxCustomPieceTable::Paragraphs();
  const int32_t lastParagraph = paragraphs->Count() - 1;
  if (lastParagraph < 0)
    return;
  // The index can be one past the last paragraph after a paragraph step, so it is clamped before
  // it is used to read the collection.
  int32_t paragraphIndex = std::clamp(APos.ParagraphIndex(), 0, lastParagraph);
  TdxParagraphBase* paragraph = paragraphs->GetItemBase(paragraphIndex);
  // At most one of the two loops moves: the first for a position before the paragraph, the second
  // for one after it. Both stop at the ends of the collection.
  while (paragraphIndex > 0 && logPosition < paragraph->LogPosition())
    paragraph = paragraphs->GetItemBase(--paragraphIndex);
  while (paragraphIndex < lastParagraph && logPosition > paragraph->EndLogPosition())
    paragraph = paragraphs->GetItemBase(++paragraphIndex);
  APos.SetParagraphIndex(paragraphIndex);

  int32_t runIndex = paragraph->FirstRunIndex();
  int32_t runStart = paragraph->LogPosition();
  const int32_t lastRun = paragraph->LastRunIndex();
  // Adds up run lengths from the paragraph start until the position falls inside a run. The
  // paragraph's last run is accepted without that test, so a position past the text still gets an
  // existing run, with an offset at or beyond its length.
  for (;;) {
    const int32_t length = runs->GetItem(runIndex)->Length();
    if (logPosition < WrapAdd(runStart, length) || runIndex >= lastRun)
      break;
    runStart = WrapAdd(runStart, length);
    ++runIndex;
  }
  APos.SetRunIndex(runIndex);
  APos.SetRunStartLogPosition(runStart);
}

// ---- Characters ---------------------------------------------------------------

void TdxCharactersDocumentModelIterator::MoveBackCore(TdxDocumentModelPosition& APos) {
  // The step is a virtual call, so a derived iterator changes what one step means and keeps this
  // refresh. A derived step that has already refreshed the position loses nothing by the second
  // one.
  StepBack(APos);
  RefreshPosition(APos);
}

void TdxCharactersDocumentModelIterator::MoveForwardCore(TdxDocumentModelPosition& APos) {
  StepForward(APos);
  RefreshPosition(APos);
}

void TdxCharactersDocumentModelIterator::StepForward(TdxDocumentModelPosition& APos) {
  StepLogPosition(APos, 1);
}

void TdxCharactersDocumentModelIterator::StepBack(TdxDocumentModelPosition& APos) {
  StepLogPosition(APos, -1);
}

TdxVisibleCharactersStopAtFieldsDocumentModelIterator::
    TdxVisibleCharactersStopAtFieldsDocumentModelIterator(TdxSimplePieceTable* APieceTable)
    : TdxCharactersDocumentModelIterator(APieceTable), FFilter(FilterOf(APieceTable)) {}

bool TdxVisibleCharactersStopAtFieldsDocumentModelIterator::IsFieldRun(
    const TdxDocumentModelPosition& APos) const {
  // Asked at every step over text: the remembered casts skip the class
  // walk for the few run types a text holds.
  const TdxRunBase* run = IteratorRunAt(FPieceTable, APos.RunIndex());
  return RememberedCast<const TdxFieldCodeRunBase>(run) ||
         RememberedCast<const TdxFieldResultEndRun>(run);
}

// Each new position is refreshed before it is tested: testing the run the
// step began in would carry a step from hidden text to the document end.
void TdxVisibleCharactersStopAtFieldsDocumentModelIterator::StepForward(
    TdxDocumentModelPosition& APos) {
  if (IsFieldRun(APos))
    return;
  while (APos.LogPosition() < FPieceTable->DocumentEndLogPosition()) {
    StepLogPosition(APos, 1);
    RefreshPosition(APos);
    if (IsFieldRun(APos)) {
      // Undoes one character, not the whole step. With a mark at 6, a step from 5 ends at 5 again;
      // with hidden text at 6 and 7 and the mark at 8, it ends at 7.
      StepLogPosition(APos, -1);
      RefreshPosition(APos);
      return;
    }
    if (FFilter->IsRunVisible(APos.RunIndex()))
      return;
  }
}

void TdxVisibleCharactersStopAtFieldsDocumentModelIterator::StepBack(
    TdxDocumentModelPosition& APos) {
  if (IsFieldRun(APos))
    return;
  // The mirror of StepForward. When nothing visible precedes the position, the loop ends at the
  // document start, even if the run there is hidden.
  while (APos.LogPosition() > FPieceTable->DocumentStartLogPosition()) {
    StepLogPosition(APos, -1);
    RefreshPosition(APos);
    if (IsFieldRun(APos)) {
      StepLogPosition(APos, 1);
      RefreshPosition(APos);
      return;
    }
    if (FFilter->IsRunVisible(APos.RunIndex()))
      return;
  }
}

// ---- Words ----------------------------------------------------------------------

Char TdxWordsDocumentModelIteratorBase::GetCharacter(const TdxDocumentModelPosition& APos) {
  // The cache is keyed by run index alone, and its initial -1 matches no real run. An edit that
  // changes the text under the same index would go unnoticed.
  if (APos.RunIndex() != FCachedRunIndex) {
    FCachedRunText = FPieceTable->GetRunNonEmptyText(APos.RunIndex());
    FCachedRunIndex = APos.RunIndex();
  }
  int32_t offset = WrapSub(std::min(APos.LogPosition(), FPieceTable->DocumentEndLogPosition()),
                           APos.RunStartLogPosition());
  // RefreshPosition keeps a position past the text in the last run, so the offset can equal the
  // text length. For five characters starting at 10, position 15 reads offset 4; a larger offset
  // raises the internal error in CharAt.
  if (offset == static_cast<int32_t>(FCachedRunText.size()) && offset >= 1)
    --offset;
  return CharAt(FCachedRunText, offset);
}

void TdxWordsDocumentModelIteratorBase::SkipForward(TdxCharactersDocumentModelIterator& AIterator,
                                                    TdxDocumentModelPosition& APos,
                                                    const TdxPredicate<Char>& APredicate) {
  while (APos.LogPosition() < FPieceTable->DocumentEndLogPosition() &&
         APredicate(GetCharacter(APos)))
    AIterator.MoveForwardCore(APos);
}

// Stops at the document start without testing the character there. A caller that ends at the start
// must test that character itself to learn whether it belongs to the group, as MoveBackCore does.
void TdxWordsDocumentModelIteratorBase::SkipBackward(TdxCharactersDocumentModelIterator& AIterator,
                                                     TdxDocumentModelPosition& APos,
                                                     const TdxPredicate<Char>& APredicate) {
  while (!IsStartOfDocument(APos) && APredicate(GetCharacter(APos)))
    AIterator.MoveBackCore(APos);
}

bool TdxWordsDocumentModelIterator::IsSpace(Char AChar) {
  return AChar == 0x0020 || AChar == 0x00A0 || AChar == 0x2002 || AChar == 0x2003 ||
         AChar == 0x2005;
}

bool TdxWordsDocumentModelIterator::IsSpecial(Char AChar) {
  return AChar == 0x0009 || AChar == 0x000B || AChar == 0x000C || AChar == 0x000D ||
         AChar == 0x000E || AChar == 0x001D;
}

// Underscore lies in the range 0x005B to 0x0060 and so delimits; digits and ASCII letters fall
// between the ranges. The straight apostrophe 0x0027 splits a word, but 0x2019 is not listed, so a
// word written with it stays whole.
bool TdxWordsDocumentModelIterator::IsWordsDelimiter(Char AChar) {
  if (AChar < 0x0080)
    return AChar == 0x001F || (AChar >= 0x0021 && AChar <= 0x002F) ||
           (AChar >= 0x003A && AChar <= 0x0040) || (AChar >= 0x005B && AChar <= 0x0060) ||
           (AChar >= 0x007B && AChar <= 0x007E);
  switch (AChar) {
  case 0x00A9:
  case 0x00AE:
  case 0x2013:
  case 0x2014:
  case 0x2018:
  case 0x201C:
  case 0x201D:
  case 0x2026:
  case 0x2122:
    return true;
  default:
    return false;
  }
}

// The remainder class: a character that none of the three lists names counts as part of a word.
// The lists do not overlap, so the order of the tests has no effect.
bool TdxWordsDocumentModelIterator::IsNotNonWordsSymbols(Char AChar) {
  return !IsSpace(AChar) && !IsSpecial(AChar) && !IsWordsDelimiter(AChar);
}

bool TdxWordsDocumentModelIterator::IsAtWord(const TdxDocumentModelPosition& APos) {
  return IsNotNonWordsSymbols(GetCharacter(APos));
}

bool TdxWordsDocumentModelIterator::IsInsideWord(const TdxDocumentModelPosition& APos) {
  return IsAtWord(APos) && !IsNewElement(APos);
}

// A special character is a unit of its own. Otherwise the unit is a group of delimiters or of word
// characters plus the spaces after it: in "ab, cd" the steps from 0 end at 2, on the comma, and
// then at 4. From a space, the group is empty and just the spaces are skipped.
void TdxWordsDocumentModelIterator::MoveForwardCore(TdxDocumentModelPosition& APos) {
  TdxCharactersDocumentModelIterator characters(FPieceTable);
  const Char ch = GetCharacter(APos);
  if (IsSpecial(ch)) {
    characters.MoveForwardCore(APos);
    return;
  }
  if (IsWordsDelimiter(ch))
    SkipForward(characters, APos, IsWordsDelimiter);
  else
    SkipForward(characters, APos, IsNotNonWordsSymbols);
  SkipForward(characters, APos, IsSpace);
}

void TdxWordsDocumentModelIterator::MoveBackCore(TdxDocumentModelPosition& APos) {
  TdxCharactersDocumentModelIterator characters(FPieceTable);
  // Stepping first takes a position at the start of a unit into the unit before it. The position
  // must not be at the document start, which MoveBack makes sure of.
  characters.MoveBackCore(APos);
  if (IsSpecial(GetCharacter(APos)))
    return;
  SkipBackward(characters, APos, IsSpace);
  const Char ch = GetCharacter(APos);
  // The spaces just skipped follow a special character, which is a separate unit, so the step ends
  // on the first of them. With a tab at 1, spaces at 2 and 3 and a word at 4, a step from 4 ends
  // at 2.
  if (IsSpecial(ch)) {
    if (!IsStartOfDocument(APos))
      characters.MoveForwardCore(APos);
    return;
  }
  // Spaces that open the document belong to no word: the step ends at the
  // start instead of one character after it, from where no step back would
  // move any more.
  if (IsStartOfDocument(APos) && IsSpace(ch))
    return;
  // The group reaches the document start when its character there still
  // belongs to it; otherwise the skip stopped one character before it.
  const TdxPredicate<Char> inGroup =
      IsWordsDelimiter(ch) ? TdxPredicate<Char>(IsWordsDelimiter) : IsNotNonWordsSymbols;
  // In "ab cd", a step from 5 skips back from 4 to the space at 2 and then goes forward to 3. A
  // step from 3 reaches 0, whose character is in the group, and stays there.
  SkipBackward(characters, APos, inGroup);
  if (!(IsStartOfDocument(APos) && inGroup(GetCharacter(APos))))
    characters.MoveForwardCore(APos);
}

TdxVisibleWordsIterator::TdxVisibleWordsIterator(TdxSimplePieceTable* APieceTable)
    : TdxWordsDocumentModelIterator(APieceTable), FFilter(FilterOf(APieceTable)) {}

// Called through the inherited word steps, which thereby pass hidden runs as if their characters
// matched. A word with a hidden run in its middle is crossed as one word.
void TdxVisibleWordsIterator::SkipForward(TdxCharactersDocumentModelIterator& AIterator,
                                          TdxDocumentModelPosition& APos,
                                          const TdxPredicate<Char>& APredicate) {
  while (APos.LogPosition() < FPieceTable->DocumentEndLogPosition() &&
         (APredicate(GetCharacter(APos)) || !IsRunVisible(APos.RunIndex())))
    AIterator.MoveForwardCore(APos);
}

void TdxVisibleWordsIterator::SkipBackward(TdxCharactersDocumentModelIterator& AIterator,
                                           TdxDocumentModelPosition& APos,
                                           const TdxPredicate<Char>& APredicate) {
  while (!IsStartOfDocument(APos) &&
         (APredicate(GetCharacter(APos)) || !IsRunVisible(APos.RunIndex())))
    AIterator.MoveBackCore(APos);
}

// As the spell checker's words: one filter query per run.
bool TdxVisibleWordsIterator::IsRunVisible(int32_t ARunIndex) {
  if (ARunIndex != FVisibilityRunIndex) {
    FRunVisible = FFilter->IsRunVisible(ARunIndex);
    FVisibilityRunIndex = ARunIndex;
  }
  return FRunVisible;
}

// ---- Paragraphs -----------------------------------------------------------------

void TdxParagraphsDocumentModelIterator::MoveBackCore(TdxDocumentModelPosition& APos) {
  // A step forward from the last paragraph leaves the position one past it;
  // from there the step back goes to the start of the last paragraph.
  int32_t paragraphIndex =
      std::min(APos.ParagraphIndex(), FPieceTable->TdxCustomPieceTable::Paragraphs()->Count() - 1);
  // From 45 in a paragraph that starts at 40 the step goes to 40; from 40 it goes to the start of
  // the paragraph before. In the first paragraph it stays at that paragraph's start.
  if (APos.LogPosition() == IteratorParagraphAt(FPieceTable, paragraphIndex)->LogPosition() &&
      paragraphIndex > 0)
    --paragraphIndex;
  const TdxParagraphBase* paragraph = IteratorParagraphAt(FPieceTable, paragraphIndex);
  // The paragraph supplies the whole position, so no refresh is needed. The run start equals the
  // log position because a paragraph begins with its first run.
  APos.SetParagraphIndex(paragraphIndex);
  APos.SetLogPosition(paragraph->LogPosition());
  APos.SetRunStartLogPosition(paragraph->LogPosition());
  APos.SetRunIndex(paragraph->FirstRunIndex());
}

void TdxParagraphsDocumentModelIterator::MoveForwardCore(TdxDocumentModelPosition& APos) {
  const int32_t lastParagraph = FPieceTable->TdxCustomPieceTable::Paragraphs()->Count() - 1;
  if (APos.ParagraphIndex() > lastParagraph)
    return;
  const int32_t paragraphIndex = APos.ParagraphIndex() + 1;
  APos.SetParagraphIndex(paragraphIndex);
  // With three paragraphs, a step from index 2 gives index 3, and the run index is one past the
  // last run too. Neither may be used to read a collection as it stands; MoveBackCore and
  // RefreshPosition clamp the paragraph index first.
  if (paragraphIndex > lastParagraph) {
    const TdxParagraphBase* last = IteratorParagraphAt(FPieceTable, lastParagraph);
    APos.SetLogPosition(WrapAdd(last->EndLogPosition(), 1));
    APos.SetRunIndex(last->LastRunIndex() + 1);
  } else {
    const TdxParagraphBase* paragraph = IteratorParagraphAt(FPieceTable, paragraphIndex);
    APos.SetLogPosition(paragraph->LogPosition());
    APos.SetRunIndex(paragraph->FirstRunIndex());
  }
  APos.SetRunStartLogPosition(APos.LogPosition());
}

// ---- Spell-checker words ----------------------------------------------------------

Char TdxSpellCheckerWordIterator::GetCharacter(const TdxDocumentModelPosition& APos) {
  if (APos.RunIndex() != FCachedRunIndex) {
    FCachedRunText = FPieceTable->GetRunNonEmptyText(APos.RunIndex());
    FCachedRunIndex = APos.RunIndex();
  }
  const int32_t offset = WrapSub(APos.LogPosition(), APos.RunStartLogPosition());
  // Just past the last run's text after a step onto the document end.
  if (offset == static_cast<int32_t>(FCachedRunText.size()))
    return 0;
  return CharAt(FCachedRunText, offset);
}

// Apostrophe, hyphen, comma and dot are absent on purpose of the joining rule: being neither
// separators nor letters, they can link two parts of a word in MoveToWordEndCore. A slash or
// bracket is listed and ends the word at once.
bool TdxSpellCheckerWordIterator::IsWordsSeparators(Char ACh) {
  switch (ACh) {
  case 0x0009:
  case 0x000A:
  case 0x000B:
  case 0x000C:
  case 0x000D:
  case 0x000E:
  case 0x001D:
  case 0x0020:
  case 0x0028:
  case 0x0029:
  case 0x002F:
  case 0x003C:
  case 0x003E:
  case 0x005B:
  case 0x005C:
  case 0x005D:
  case 0x007B:
  case 0x007D:
  case 0x00A0:
  case 0x2002:
  case 0x2003:
  case 0x2005:
  case 0xFFFC:
    return true;
  default:
    return false;
  }
}

bool TdxSpellCheckerWordIterator::IsNotWordsSeparators(Char ACh) {
  return !IsWordsSeparators(ACh);
}

bool TdxSpellCheckerWordIterator::IsLetterOrDigit(Char ACh) {
  // The namespace qualifier is needed: without it the name would find this member and the call
  // would recurse without end.
  return zendrel::IsLetterOrDigit(ACh);
}

bool TdxSpellCheckerWordIterator::IsNotLetterOrDigit(Char ACh) {
  return !IsLetterOrDigit(ACh);
}

// Asking the filter costs several type tests and a field lookup; a word
// walk asks about the same run for every word in it.
bool TdxSpellCheckerWordIterator::IsRunVisible(int32_t ARunIndex) {
  if (ARunIndex != FVisibilityRunIndex) {
    // The filter is asked for at a change of run, not at construction, so a table without one
    // raises the internal error at the first visibility query.
    FRunVisible = FilterOf(FPieceTable)->IsRunVisible(ARunIndex);
    FVisibilityRunIndex = ARunIndex;
  }
  return FRunVisible;
}

void TdxSpellCheckerWordIterator::MoveToNextChar(TdxDocumentModelPosition& APos) {
  if (APos.LogPosition() >= FPieceTable->DocumentEndLogPosition())
    return;
  StepLogPosition(APos, 1);
  if (APos.LogPosition() <
      WrapAdd(APos.RunStartLogPosition(), IteratorRunAt(FPieceTable, APos.RunIndex())->Length()))
    return;
  const int32_t lastRun = FPieceTable->TdxCustomPieceTable::Runs()->Count() - 1;
  // Jumps hidden runs by their full length. If the current run covers 0 to 2 and a hidden run of
  // length 4 follows, a step from 2 gives 3, then 7, where the next run starts. The last run is
  // accepted even when hidden, so there is always a run to stand on.
  while (MoveToNextRun(APos, APos.LogPosition()) && APos.RunIndex() != lastRun &&
         !IsRunVisible(APos.RunIndex()))
    StepLogPosition(APos, IteratorRunAt(FPieceTable, APos.RunIndex())->Length());
}

// The caller passes the log position at which the next run begins; the log position itself is not
// changed. At the document end the old run stays, and GetCharacter then answers zero for the
// offset just past its text.
bool TdxSpellCheckerWordIterator::MoveToNextRun(TdxDocumentModelPosition& APos,
                                                int32_t ARunStartPos) {
  if (APos.LogPosition() >= FPieceTable->DocumentEndLogPosition())
    return false;
  const int32_t runIndex = APos.RunIndex() + 1;
  APos.SetParagraphIndex(IteratorRunAt(FPieceTable, runIndex)->Paragraph()->Index());
  APos.SetRunIndex(runIndex);
  APos.SetRunStartLogPosition(ARunStartPos);
  return true;
}

void TdxSpellCheckerWordIterator::MoveToPrevChar(TdxDocumentModelPosition& APos) {
  StepLogPosition(APos, -1);
  if (APos.LogPosition() >= APos.RunStartLogPosition())
    return;
  MoveToPrevRun(APos, APos.LogPosition());
  // Each pass sets the log position to the last character of the run before. The first run ends
  // the loop even when it is hidden, since no run precedes it.
  while (APos.RunIndex() > 0 && !IsRunVisible(APos.RunIndex())) {
    APos.SetLogPosition(WrapSub(APos.RunStartLogPosition(), 1));
    MoveToPrevRun(APos, APos.LogPosition());
  }
}

void TdxSpellCheckerWordIterator::MoveToPrevRun(TdxDocumentModelPosition& APos,
                                                int32_t ARunEndPos) {
  const int32_t runIndex = APos.RunIndex() - 1;
  const TdxRunBase* run = IteratorRunAt(FPieceTable, runIndex);
  APos.SetRunIndex(runIndex);
  APos.SetParagraphIndex(run->Paragraph()->Index());
  // ARunEndPos is the position of the run's last character, not one past it, hence the 1: an end
  // of 9 with length 4 gives a start of 6.
  APos.SetRunStartLogPosition(WrapAdd(WrapSub(ARunEndPos, run->Length()), 1));
}

void TdxSpellCheckerWordIterator::SkipHiddenForward(TdxDocumentModelPosition& APos) {
  if (!IsRunVisible(APos.RunIndex()))
    MoveToNextChar(APos);
}

// Nothing comes before the document start, also when its first run is
// hidden: stepping back there would leave the runs.
void TdxSpellCheckerWordIterator::SkipHiddenBackward(TdxDocumentModelPosition& APos) {
  if (!IsStartOfDocument(APos) && !IsRunVisible(APos.RunIndex()))
    MoveToPrevChar(APos);
}

void TdxSpellCheckerWordIterator::SkipForward(TdxDocumentModelPosition& APos,
                                              const TdxPredicate<Char>& APredicate) {
  while (APos.LogPosition() < FPieceTable->DocumentEndLogPosition() &&
         APredicate(GetCharacter(APos)))
    MoveToNextChar(APos);
}

void TdxSpellCheckerWordIterator::SkipBackward(TdxDocumentModelPosition& APos,
                                               const TdxPredicate<Char>& APredicate) {
  while (!IsStartOfDocument(APos) && APredicate(GetCharacter(APos)))
    MoveToPrevChar(APos);
}

// In "3.14 " the dot at 1 is followed by a digit, so the word ends at 4. In "e.g. " the inner dot
// sets AWordWithDots and the final dot is taken too, ending at 4; in "end. " no dot has joined
// anything and the word ends at 3. Two joiners in a row end the word before the first.
void TdxSpellCheckerWordIterator::MoveToWordEndCore(TdxDocumentModelPosition& APos,
                                                    bool AWordWithDots) {
  for (;;) {
    SkipForward(APos, IsLetterOrDigit);
    if (IsEndOfDocument(APos))
      return;
    const Char ch = GetCharacter(APos);
    if (IsWordsSeparators(ch))
      return;
    // A joiner belongs to the word when a letter or digit follows it; a
    // final dot only to a word that already joined parts with dots.
    TdxDocumentModelPosition next = APos;
    // The look ahead works on a copy, so APos stays before the joiner when the joiner turns out
    // not to belong to the word.
    MoveToNextChar(next);
    if (IsLetterOrDigit(GetCharacter(next))) {
      APos = next;
      AWordWithDots = AWordWithDots || ch == u'.';
      continue;
    }
    if (ch == u'.' && AWordWithDots && !IsEndOfDocument(next))
      APos = next;
    return;
  }
}

// Expects a position on a word. In "x rock'n'roll", from the last letter, the walk crosses both
// apostrophes because a letter precedes each, stops on the space at 1 and steps forward to 2.
void TdxSpellCheckerWordIterator::MoveToWordStartCore(TdxDocumentModelPosition& APos) {
  for (;;) {
    SkipBackward(APos, IsLetterOrDigit);
    // Tested before the document start, so that a separator which opens the document is left
    // behind: in " ab" the word starts at 1.
    if (IsWordsSeparators(GetCharacter(APos))) {
      MoveToNextChar(APos);
      return;
    }
    if (IsStartOfDocument(APos))
      return;
    TdxDocumentModelPosition previous = APos;
    MoveToPrevChar(previous);
    if (!IsLetterOrDigit(GetCharacter(previous))) {
      MoveToNextChar(APos);
      return;
    }
    APos = previous;
  }
}

TdxDocumentModelPosition
TdxSpellCheckerWordIterator::MoveToWordEnd(const TdxDocumentModelPosition& APos) {
  TdxDocumentModelPosition result = APos;
  SkipHiddenForward(result);
  // No search for a following word: on a separator the position stays. The dot flag starts false,
  // so only dots passed in this call count; in "e.g. " the end is 4 from the e but 3 from the g.
  if (!IsEndOfDocument(result))
    MoveToWordEndCore(result, false);
  return result;
}

TdxDocumentModelPosition
TdxSpellCheckerWordIterator::MoveToWordStart(const TdxDocumentModelPosition& APos,
                                             bool ASkipNotLetterOrDigitChar) {
  TdxDocumentModelPosition result = APos;
  SkipHiddenBackward(result);
  if (!IsLetterOrDigit(GetCharacter(result))) {
    if (!ASkipNotLetterOrDigitChar)
      return result;
    SkipBackward(result, IsNotLetterOrDigit);
  }
  MoveToWordStartCore(result);
  return result;
}

void TdxSpellCheckerWordIterator::MoveToNextWordEnd(TdxDocumentModelPosition& APos) {
  SkipHiddenForward(APos);
  if (IsEndOfDocument(APos))
    return;
  if (!IsLetterOrDigit(GetCharacter(APos)))
    SkipForward(APos, IsNotLetterOrDigit);
  // Runs to the next separator, which passes the current word with its joiners and trailing
  // punctuation; then the gap is crossed. In "ab cd ef", a call from 0 goes to 2, then 3, and ends
  // at 5.
  SkipForward(APos, IsNotWordsSeparators);
  SkipForward(APos, IsNotLetterOrDigit);
  MoveToWordEndCore(APos, false);
}

void TdxSpellCheckerWordIterator::MoveToPrevWordStart(TdxDocumentModelPosition& APos) {
  SkipHiddenBackward(APos);
  if (IsStartOfDocument(APos))
    return;
  if (!IsLetterOrDigit(GetCharacter(APos)))
    SkipBackward(APos, IsNotLetterOrDigit);
  // The mirror of MoveToNextWordEnd: in "ab cd ef", a call from 7 goes back to 5, then to 4, and
  // ends at 3, the start of the middle word.
  SkipBackward(APos, IsNotWordsSeparators);
  SkipBackward(APos, IsNotLetterOrDigit);
  MoveToWordStartCore(APos);
}

void TdxSpellCheckerWordIterator::MoveForwardCore(TdxDocumentModelPosition& APos) {
  // The search runs on a copy, so that reaching the document end without finding a letter or digit
  // leaves APos where it was.
  TdxDocumentModelPosition position = APos;
  SkipHiddenForward(position);
  if (!IsLetterOrDigit(GetCharacter(position)))
    SkipForward(position, IsNotLetterOrDigit);
  if (IsEndOfDocument(position))
    return;
  APos = position;
  MoveToWordEndCore(APos, false);
}

void TdxSpellCheckerWordIterator::MoveBackCore(TdxDocumentModelPosition& APos) {
  SkipHiddenBackward(APos);
  if (!IsLetterOrDigit(GetCharacter(APos)))
    SkipBackward(APos, IsNotLetterOrDigit);
  SkipBackward(APos, IsNotWordsSeparators);
  SkipBackward(APos, IsNotLetterOrDigit);
  if (IsStartOfDocument(APos))
    return;
  // Goes to the start of the word first so that the walk to its end sees the inner dots. Stepping
  // back from the x in "e.g. x" lands on the g; from there the end would be 3, from the start it
  // is 4, with the final dot.
  MoveToWordStartCore(APos);
  MoveToWordEndCore(APos, false);
}

} // namespace zendrel
