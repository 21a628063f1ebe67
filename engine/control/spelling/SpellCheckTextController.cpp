/*
 * Answers a spell checker's questions about words and sentences in a document and carries out its
 * replacements and deletions. A position passed in becomes a model position through ModelPosition,
 * goes to the word iterator that the virtual GetWordIterator picks, and comes back wrapped in a
 * new position object. The descendants differ mainly in which piece table that iterator walks. The
 * iterator is kept between calls and caches text, so an edit has to be followed by Reset before
 * the next question; ReplaceWord and DeleteWord do this themselves and also invalidate the
 * caller's two positions.
 */
#include "engine/control/spelling/SpellCheckTextController.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Exceptions.h"
#include "engine/control/spelling/SentencePositionCalculator.h"
#include "engine/control/spelling/SpellCheckerCore.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/VisibleTextFilter.h"
#include "platform/core/Hash.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// The iterators and the text filter work on a simple piece table, while a position carries a more
// general one. A position over any other kind ends in the internal error instead of a null pointer
// further on.
TdxSimplePieceTable* SimplePieceTableOf(const TdxDocumentModelPosition& APos) {
  auto* result = dynamic_cast<TdxSimplePieceTable*>(APos.PieceTable());
  if (!result)
    RaiseInternalError();
  return result;
}

IdxVisibleTextFilter* FilterOf(const TdxSimplePieceTable* APieceTable) {
  IdxVisibleTextFilter* result = APieceTable->VisibleTextFilter();
  if (!result)
    RaiseInternalError();
  return result;
}

// White space that stands between words on a line. The marks that end a
// line, a page or a paragraph are white space too, but taking one in with
// a deleted word would join what it separates.
bool IsSpaceBesideWord(Char ACh) {
  // These three are singled out before the general test because IsWhiteSpace would accept them. A
  // blank gives true, u'\r' gives false, so deleting the first word of a paragraph cannot pull in
  // the mark of the paragraph before it.
  switch (ACh) {
  case u'\v':
  case u'\f':
  case u'\r':
    return false;
  default:
    return IsWhiteSpace(ACh);
  }
}

// The character at APos as the piece table stores it; 0 past the text.
Char CharacterAt(const TdxDocumentModelPosition& APos) {
  const String text = SimplePieceTableOf(APos)->GetRunNonEmptyText(APos.RunIndex());
  const int32_t offset = APos.GetRunOffset();
  return offset >= 0 && offset < static_cast<int32_t>(text.size()) ? text[offset] : Char(0);
}

// Random bytes laid out as a version 4 GUID in upper-case hex with braces, so that a text equal to
// it by chance is practically ruled out.
String NewGuidText() {
  uint8_t bytes[16];
  RandomBytes(bytes, sizeof bytes);
  // The high four bits of byte 6 carry the version and the top two bits of byte 8 the variant; the
  // rest stays random. A byte 6 of 0xAB becomes 0x4B, a byte 8 of 0xFF becomes 0xBF.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  // 32 hex digits, four hyphens and two braces make 38 characters, plus the terminating zero that
  // snprintf writes and the returned string leaves out.
  char text[39];
  std::snprintf(text, sizeof text,
                "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return String(text, text + 38);
}

} // namespace

// ---- Visible characters ----------------------------------------------------------

TdxVisibleCharactersIterator::TdxVisibleCharactersIterator(TdxSimplePieceTable* APieceTable)
    : TdxPieceTableIterator(APieceTable) {}

// Neighbouring characters mostly share a run, so the filter is asked only when the run index
// changes. The initial -1 matches no run. Nothing here clears the cache, so an iterator should not
// outlive a change to the runs or their visibility.
bool TdxVisibleCharactersIterator::IsRunVisible(int32_t ARunIndex) {
  if (ARunIndex != FCachedRunIndex) {
    FIsCachedRunVisible = FilterOf(FPieceTable)->IsRunVisible(ARunIndex);
    FCachedRunIndex = ARunIndex;
  }
  return FIsCachedRunVisible;
}

// Takes one plain step first and asks the filter for a jump only if that step landed in a hidden
// run. The jump sets the log position, so RefreshPosition has to follow it.
void TdxVisibleCharactersIterator::MoveForwardCore(TdxDocumentModelPosition& APos) {
  APos.MoveForwardCore();
  if (IsRunVisible(APos.RunIndex()))
    return;
  APos.SetLogPosition(FilterOf(FPieceTable)->GetNextVisibleLogPosition(APos, false));
  RefreshPosition(APos);
}

void TdxVisibleCharactersIterator::MoveBackCore(TdxDocumentModelPosition& APos) {
  APos.MoveBackwardCore();
  if (IsRunVisible(APos.RunIndex()))
    return;
  APos.SetLogPosition(FilterOf(FPieceTable)->GetPrevVisibleLogPosition(APos, false));
  RefreshPosition(APos);
}

// ---- The controller --------------------------------------------------------------

TdxRichEditTextController::TdxRichEditTextController(IdxInnerControl* AControl)
    : FControl(AControl) {}

TdxRichEditTextController::~TdxRichEditTextController() = default;

// The value is ignored. What counts is the new token in FGuid, which GetTextLength later
// recognises; a token read before this call is no longer recognised after it.
void TdxRichEditTextController::SetText(const String&) {
  FGuid = NewGuidText();
}

// Virtual on purpose for its callers here: CreatePosition and a null position in ModelPosition
// both resolve against whatever piece table the descendant returns.
TdxPieceTable* TdxRichEditTextController::GetPieceTable() {
  return FControl->DocumentModel()->ActivePieceTable();
}

TdxSpellCheckerWordIterator* TdxRichEditTextController::GetWordIterator(TdxSimplePieceTable*) {
  throw EdxRichEditArgumentException(u"WordIterator is unavailable for base class");
}

// Piece tables are compared by address. The returned pointer belongs to the controller and dies
// with the next Reset or with a call for another piece table, so callers use it at once and don't
// store it.
TdxSpellCheckerWordIterator*
TdxRichEditTextController::KeptWordIterator(TdxSimplePieceTable* APieceTable) {
  if (!FWordIterator || FWordIterator->PieceTable() != APieceTable)
    FWordIterator = std::make_unique<TdxSpellCheckerWordIterator>(APieceTable);
  return FWordIterator.get();
}

// Null stands for the beginning of the text, which lets a checker start its walk without a
// position. This differs from GetWord, where null gives an empty string.
TdxDocumentModelPosition TdxRichEditTextController::ModelPosition(IdxSpellCheckerPosition* APos) {
  if (!APos)
    return TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(GetPieceTable(), 0);
  auto* position = dynamic_cast<TdxDocumentPosition*>(APos);
  if (!position)
    RaiseInvalidArgumentObject(u"position", dynamic_cast<IdxStringConvertible*>(APos));
  return position->Position();
}

TdxSpellCheckerPositionRef TdxRichEditTextController::CreatePosition(int32_t ALogPosition) {
  return std::make_shared<TdxDocumentPosition>(
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(GetPieceTable(),
                                                                     ALogPosition));
}

TdxSpellCheckerPositionRef
TdxRichEditTextController::GetNextPosition(IdxSpellCheckerPosition* APos) {
  const TdxDocumentModelPosition pos = ModelPosition(APos);
  return std::make_shared<TdxDocumentPosition>(
      GetWordIterator(SimplePieceTableOf(pos))->MoveForward(pos));
}

TdxSpellCheckerPositionRef
TdxRichEditTextController::GetPrevPosition(IdxSpellCheckerPosition* APos) {
  const TdxDocumentModelPosition pos = ModelPosition(APos);
  return std::make_shared<TdxDocumentPosition>(
      GetWordIterator(SimplePieceTableOf(pos))->MoveBack(pos));
}

TdxSpellCheckerPositionRef
TdxRichEditTextController::GetWordStartPosition(IdxSpellCheckerPosition* APos) {
  const TdxDocumentModelPosition pos = ModelPosition(APos);
  return std::make_shared<TdxDocumentPosition>(
      GetWordIterator(SimplePieceTableOf(pos))->MoveToWordStart(pos, true));
}

TdxSpellCheckerPositionRef
TdxRichEditTextController::GetWordFinishPosition(IdxSpellCheckerPosition* APos) {
  const TdxDocumentModelPosition pos = ModelPosition(APos);
  return std::make_shared<TdxDocumentPosition>(
      GetWordIterator(SimplePieceTableOf(pos))->MoveToWordEnd(pos));
}

TdxSpellCheckerPositionRef
TdxRichEditTextController::GetSentenceStartPosition(IdxSpellCheckerPosition* APos) {
  const TdxDocumentModelPosition pos = ModelPosition(APos);
  // The calculator only borrows the iterator, so the iterator must not be reset until the
  // calculator has answered.
  TdxSentencePositionCalculator calculator(GetWordIterator(SimplePieceTableOf(pos)));
  return std::make_shared<TdxDocumentPosition>(calculator.GetSentenceStartPosition(pos));
}

TdxSpellCheckerPositionRef
TdxRichEditTextController::GetSentenceFinishPosition(IdxSpellCheckerPosition* APos) {
  const TdxDocumentModelPosition pos = ModelPosition(APos);
  TdxSentencePositionCalculator calculator(GetWordIterator(SimplePieceTableOf(pos)));
  return std::make_shared<TdxDocumentPosition>(calculator.GetSentenceEndPosition(pos));
}

// Joins the visible parts of all runs between the two positions. From run 2, offset 3 to run 4,
// offset 2 it takes run 2 from offset 3 on, the whole of run 3 and the first two characters of run
// 4. A reversed range gives an empty string, as does a null position.
String TdxRichEditTextController::GetWord(IdxSpellCheckerPosition* AStart,
                                          IdxSpellCheckerPosition* AFinish) {
  auto* start = dynamic_cast<TdxDocumentPosition*>(AStart);
  auto* finish = dynamic_cast<TdxDocumentPosition*>(AFinish);
  if (!start || !finish || !start->IsValid() || !finish->IsValid() ||
      start->CompareWith(finish) == 0)
    return {};
  const TdxDocumentModelPosition from = start->Position();
  const TdxDocumentModelPosition to = finish->Position();
  if (to <= from)
    return {};
  TdxSimplePieceTable* pieceTable = SimplePieceTableOf(from);
  IdxVisibleTextFilter* filter = FilterOf(pieceTable);
  auto text = [&](int32_t ARunIndex, int32_t AFrom, int32_t ATo) -> String {
    if (!filter->IsRunVisible(ARunIndex))
      return {};
    const String runText = pieceTable->GetRunText(ARunIndex);
    const auto size = static_cast<int32_t>(runText.size());
    // Clamping lets callers pass MaxInt for "to the end of the run": 3 to MaxInt in a run of 8
    // characters yields offsets 3 to 8. ATo is clamped against the already clamped AFrom, so the
    // length cannot become negative.
    AFrom = std::clamp(AFrom, 0, size);
    ATo = std::clamp(ATo, AFrom, size);
    return runText.substr(AFrom, ATo - AFrom);
  };
  if (from.RunIndex() == to.RunIndex())
    return text(from.RunIndex(), from.GetRunOffset(), to.GetRunOffset());
  String result = text(from.RunIndex(), from.GetRunOffset(), MaxInt);
  for (int32_t run = from.RunIndex() + 1; run < to.RunIndex(); ++run)
    result += text(run, 0, MaxInt);
  // At offset 0 the range ends on the run's boundary and nothing of that run belongs to it.
  if (to.GetRunOffset() > 0)
    result += text(to.RunIndex(), 0, to.GetRunOffset());
  return result;
}

// The step back lands on the end of the previous word, so that position serves as the finish and
// only the start has to be looked up.
String TdxRichEditTextController::GetPreviousWord(IdxSpellCheckerPosition* APos) {
  const TdxSpellCheckerPositionRef previous = GetPrevPosition(APos);
  const TdxSpellCheckerPositionRef start = GetWordStartPosition(previous.get());
  return GetWord(start.get(), previous.get());
}

// Finds the end of the next word, works back to its start, and accepts it only if the whole word
// fits between the limits. The caller's references are assigned last, which is what keeps them
// unchanged on every false return.
bool TdxRichEditTextController::GetNextWord(TdxSpellCheckerPositionRef& AStart,
                                            TdxSpellCheckerPositionRef& AFinish) {
  if (!CanCheck())
    return false;
  using Base = TdxSpellCheckerCustomPosition;
  // Narrows the request to the spelling area; a bound that was not set limits nothing. With an
  // area of 10 to 50, a request for 4 to 80 is searched as 10 to 50.
  const TdxSpellCheckerPositionRef start =
      FSpellingStart && Base::IsLess(AStart.get(), FSpellingStart.get()) ? FSpellingStart : AStart;
  const TdxSpellCheckerPositionRef finish =
      FSpellingFinish && Base::IsGreater(AFinish.get(), FSpellingFinish.get()) ? FSpellingFinish
                                                                               : AFinish;
  const TdxSpellCheckerPositionRef nextStep = GetNextPosition(start.get());
  const TdxSpellCheckerPositionRef next = GetWordFinishPosition(nextStep.get());
  // A word that runs past the finish is refused whole, not cut.
  if (Base::IsGreater(next.get(), finish.get()))
    return false;
  // When the search begins inside a word, that word's start lies before it. Starting at 12 in a
  // word from 10 to 15 gives next 15 and wordStart 10, and the result is false.
  const TdxSpellCheckerPositionRef wordStart = GetWordStartPosition(next.get());
  if (Base::IsLess(wordStart.get(), start.get()))
    return false;
  // An empty range is no word; reporting it would hand the caller a step without progress.
  if (!Base::IsGreater(next.get(), wordStart.get()))
    return false;
  const TdxDocumentModelPosition nextPos = ModelPosition(next.get());
  const TdxDocumentModelPosition startPos = ModelPosition(wordStart.get());
  IdxVisibleTextFilter* filter = FilterOf(SimplePieceTableOf(nextPos));
  if (!filter->IsRunVisible(nextPos.RunIndex()) || !filter->IsRunVisible(startPos.RunIndex()))
    return false;
  AStart = wordStart;
  AFinish = next;
  return true;
}

// Digits count as well: "42" gives true, "--" gives false. The order test comes first, so an empty
// or reversed range is answered without reading text.
bool TdxRichEditTextController::HasLetters(IdxSpellCheckerPosition* AStart,
                                           IdxSpellCheckerPosition* AFinish) {
  if (TdxSpellCheckerCustomPosition::Compare(AStart, AFinish) >= 0)
    return false;
  const String word = GetWord(AStart, AFinish);
  for (Char ch : word)
    if (IsLetterOrDigit(ch))
      return true;
  return false;
}

// The result has one of two kinds: a real document position for the token, or a plain offset for
// ordinary text, where "abc" gives 3.
TdxSpellCheckerPositionRef TdxRichEditTextController::GetTextLength(const String& AText) {
  if (IsFinishPositionRequest(AText)) {
    TdxPieceTable* pieceTable = GetPieceTable();
    return std::make_shared<TdxDocumentPosition>(TdxDocumentModelPosition::FromRunStart(
        pieceTable, pieceTable->TdxCustomPieceTable::Runs()->Count() - 1));
  }
  return std::make_shared<TdxPositionOffset>(static_cast<int32_t>(AText.size()));
}

bool TdxRichEditTextController::CanDoNextStep(IdxSpellCheckerPosition* APosition) {
  if (!APosition)
    return true;
  const TdxDocumentModelPosition pos = ModelPosition(APosition);
  return pos.LogPosition() < pos.PieceTable()->DocumentEndLogPosition();
}

// The bounds are held until the next call and are read only by GetNextWord. Passing null for one
// lifts the limit on that side.
void TdxRichEditTextController::SetSpellingArea(TdxSpellCheckerPositionRef AStart,
                                                TdxSpellCheckerPositionRef AFinish) {
  FSpellingStart = std::move(AStart);
  FSpellingFinish = std::move(AFinish);
}

// Asks only the piece table about the range. Whether the control itself is editable is tested in
// CanEdit, which the two editing methods use.
bool TdxRichEditTextController::CanEditRange(IdxSpellCheckerPosition* AStart,
                                             IdxSpellCheckerPosition* AFinish) {
  const TdxDocumentModelPosition start = ModelPosition(AStart);
  return start.PieceTable()->CanEditRange(AStart->ToInteger(), AFinish->ToInteger());
}

// The null test comes first because callers pass the result of a dynamic_cast, which is null when
// the positions lie in a piece table that is not a TdxPieceTable.
bool TdxRichEditTextController::CanEdit(TdxPieceTable* APieceTable, int32_t AStart, int32_t AEnd) {
  return APieceTable && FControl->IsEditable() && APieceTable->CanEditRange(AStart, AEnd);
}

bool TdxRichEditTextController::ReplaceWord(IdxSpellCheckerPosition* AStart,
                                            IdxSpellCheckerPosition* AFinish, const String& AWord) {
  if (GetWord(AStart, AFinish) == AWord)
    return false;
  // The log positions are taken as numbers before the edit, since the positions themselves no
  // longer fit the text afterwards.
  const TdxDocumentModelPosition start = ModelPosition(AStart);
  const int32_t s = start.LogPosition();
  const int32_t f = ModelPosition(AFinish).LogPosition();
  auto* pieceTable = dynamic_cast<TdxPieceTable*>(start.PieceTable());
  if (!CanEdit(pieceTable, s, f))
    return false;
  pieceTable->ReplaceText(s, f - s, AWord);
  // The order matters: the text changes, then the iterator with its cached text goes, then the
  // caller's positions are marked invalid, which GetWord checks through IsValid.
  Reset();
  static_cast<TdxDocumentPosition*>(AStart)->Invalidate();
  static_cast<TdxDocumentPosition*>(AFinish)->Invalidate();
  return true;
}

bool TdxRichEditTextController::DeleteWord(IdxSpellCheckerPosition* AStart,
                                           IdxSpellCheckerPosition* AFinish) {
  TdxDocumentModelPosition start = ModelPosition(AStart);
  TdxDocumentModelPosition finish = ModelPosition(AFinish);
  // Widening comes before the CanEdit test so that permission is asked for the neighbouring space
  // too, not just for the word.
  PreparePositionsForDelete(start, finish);
  const int32_t s = start.LogPosition();
  const int32_t f = finish.LogPosition();
  auto* pieceTable = dynamic_cast<TdxPieceTable*>(start.PieceTable());
  if (!CanEdit(pieceTable, s, f))
    return false;
  pieceTable->DeleteContent(s, f - s, s >= pieceTable->DocumentEndLogPosition());
  Reset();
  static_cast<TdxDocumentPosition*>(AStart)->Invalidate();
  static_cast<TdxDocumentPosition*>(AFinish)->Invalidate();
  return true;
}

// Takes one space along so that the deletion does not leave two in a row. Deleting "two" (4 to 7)
// from "one two three" widens to 3 to 7 and leaves "one three". Deleting "one" (0 to 3) from "one
// two" finds nothing before it, widens to 0 to 4 and leaves "two".
void TdxRichEditTextController::PreparePositionsForDelete(TdxDocumentModelPosition& AStart,
                                                          TdxDocumentModelPosition& AFinish) {
  TdxSimplePieceTable* pieceTable = SimplePieceTableOf(AStart);
  TdxVisibleCharactersIterator iterator(pieceTable);
  if (AStart.LogPosition() > pieceTable->DocumentStartLogPosition()) {
    const TdxDocumentModelPosition previous = iterator.MoveBack(AStart);
    if (IsSpaceBesideWord(CharacterAt(previous))) {
      AStart = previous;
      // Stops after the space in front; taking the one behind as well would join the neighbouring
      // words.
      return;
    }
  }
  // The finish is exclusive, so the character stored at it is already the first one after the
  // word. At the document end there is none to look at.
  if (AFinish.LogPosition() < pieceTable->DocumentEndLogPosition() &&
      IsSpaceBesideWord(CharacterAt(AFinish)))
    AFinish = iterator.MoveForward(AFinish);
}

// ---- Descendants -----------------------------------------------------------------

TdxSpellCheckerWordIterator*
TdxAutoCorrectRichEditTextController::GetWordIterator(TdxSimplePieceTable*) {
  // The argument is ignored and the active piece table is looked up on each call, so a switch of
  // the active one leads KeptWordIterator to build a new iterator.
  return KeptWordIterator(GetPieceTable());
}

TdxSpellCheckerWordIterator*
TdxSpellCheckerRichEditControlTextController::GetWordIterator(TdxSimplePieceTable* APieceTable) {
  // Follows the piece table of the position asked about, so questions that alternate between two
  // piece tables rebuild the iterator each time.
  return KeptWordIterator(APieceTable);
}

TdxSpellCheckerPositionRef TdxSpellCheckerRichEditControlTextController::GetSentenceFinishPosition(
    IdxSpellCheckerPosition* APos) {
  // The result is a position object of its own and outlives the iterator dropped next. The
  // following question then starts with a fresh iterator that has nothing cached from earlier
  // text.
  TdxSpellCheckerPositionRef result = TdxRichEditTextController::GetSentenceFinishPosition(APos);
  Reset();
  return result;
}

TdxSpellCheckerPositionRef TdxSpellCheckerRichEditControlTextController::GetSentenceStartPosition(
    IdxSpellCheckerPosition* APos) {
  TdxSpellCheckerPositionRef result = TdxRichEditTextController::GetSentenceStartPosition(APos);
  Reset();
  return result;
}

} // namespace zendrel

namespace zendrel {

TdxCheckAsYouTypeTextController::TdxCheckAsYouTypeTextController(IdxInnerControl* AControl,
                                                                 TdxCustomSpellChecker* AChecker)
    : TdxRichEditTextController(AControl), FChecker(AChecker) {
  // The qualified call is needed: this class's own GetPieceTable would return FPieceTable, which
  // is still null at this point.
  SetPieceTable(TdxRichEditTextController::GetPieceTable());
}

// The pointers are tested before they are used, so a missing control or checker simply means no
// checking. GetNextWord asks this first; the single position queries do not.
bool TdxCheckAsYouTypeTextController::CanCheck() {
  return Control() && Control()->IsEditable() && FChecker && FChecker->CheckAsYouTypeActive();
}

// The pointer is kept without ownership, so the piece table must outlive its use here or be
// replaced through this method. The iterator is dropped even when the same table is set again.
void TdxCheckAsYouTypeTextController::SetPieceTable(TdxPieceTable* AValue) {
  FPieceTable = AValue;
  Reset();
}

TdxSpellCheckerWordIterator*
TdxCheckAsYouTypeTextController::GetWordIterator(TdxSimplePieceTable*) {
  // Uses the kept piece table, not the argument, so checking stays on it while the user moves to
  // another part of the document.
  return KeptWordIterator(GetPieceTable());
}

// Spares the iterator when a change lies elsewhere. With run 5 cached, a range of 3 to 5 drops it
// and 6 to 9 keeps it; without an iterator there is nothing to do.
void TdxCheckAsYouTypeTextController::ResetSpellCheck(int32_t AStartRunIndex,
                                                      int32_t AEndRunIndex) {
  TdxSpellCheckerWordIterator* iterator = WordIteratorOrNil();
  if (iterator && iterator->CachedRunIndex() >= AStartRunIndex &&
      iterator->CachedRunIndex() <= AEndRunIndex)
    Reset();
}

} // namespace zendrel
