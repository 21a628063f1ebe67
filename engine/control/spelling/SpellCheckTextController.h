// The text a spell checker reads and changes through positions: words,
// sentences and visible text of a piece table, and the replacement and
// deletion of a word as the control allows it. The three descendants serve
// checking as the user types (a kept piece table), autocorrect and the
// control's spell-checker adapter (the piece table of the positions).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/control/spelling/SpellCheckerPositions.h"
#include "engine/model/DocumentModelIterators.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxInnerControl;
class TdxCustomSpellChecker;
class TdxPieceTable;
class TdxSimplePieceTable;

class IdxSpellCheckTextController {
public:
  virtual ~IdxSpellCheckTextController() = default;
  virtual TdxSpellCheckerPositionRef CreatePosition(int32_t ALogPosition) = 0;
  // The next word between the two positions (within the spelling area);
  // false when there is none, the positions then unchanged.
  virtual bool GetNextWord(TdxSpellCheckerPositionRef& AStart,
                           TdxSpellCheckerPositionRef& AFinish) = 0;
  virtual TdxSpellCheckerPositionRef GetSentenceFinishPosition(IdxSpellCheckerPosition* APos) = 0;
  virtual TdxSpellCheckerPositionRef GetSentenceStartPosition(IdxSpellCheckerPosition* APos) = 0;
  virtual TdxSpellCheckerPositionRef GetWordFinishPosition(IdxSpellCheckerPosition* APos) = 0;
  virtual TdxSpellCheckerPositionRef GetWordStartPosition(IdxSpellCheckerPosition* APos) = 0;
  virtual String GetWord(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AFinish) = 0;
  virtual bool CanEditRange(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AFinish) = 0;
  virtual void SetSpellingArea(TdxSpellCheckerPositionRef AStart,
                               TdxSpellCheckerPositionRef AFinish) = 0;
};

// Steps over visible characters only.
class TdxVisibleCharactersIterator : public TdxPieceTableIterator {
public:
  explicit TdxVisibleCharactersIterator(TdxSimplePieceTable* APieceTable);

  void MoveForwardCore(TdxDocumentModelPosition& APos) override;
  void MoveBackCore(TdxDocumentModelPosition& APos) override;
  bool IsRunVisible(int32_t ARunIndex);

private:
  int32_t FCachedRunIndex = -1;
  bool FIsCachedRunVisible = false;
};

class TdxRichEditTextController : public IdxSpellCheckTextController {
public:
  explicit TdxRichEditTextController(IdxInnerControl* AControl);
  TdxRichEditTextController(const TdxRichEditTextController&) = delete;
  TdxRichEditTextController& operator=(const TdxRichEditTextController&) = delete;
  ~TdxRichEditTextController() override;

  IdxInnerControl* Control() const { return FControl; }
  // The token that asks GetTextLength for the document's last run; any
  // assignment stores a fresh GUID instead of the value.
  const String& Text() const { return FGuid; }
  void SetText(const String& AValue);

  virtual bool CanCheck() { return true; }
  // The active piece table of the control's document.
  virtual TdxPieceTable* GetPieceTable();
  // The base class has none: the argument error.
  virtual TdxSpellCheckerWordIterator* GetWordIterator(TdxSimplePieceTable* APieceTable);

  TdxSpellCheckerPositionRef CreatePosition(int32_t ALogPosition) override;
  bool GetNextWord(TdxSpellCheckerPositionRef& AStart,
                   TdxSpellCheckerPositionRef& AFinish) override;
  TdxSpellCheckerPositionRef GetSentenceFinishPosition(IdxSpellCheckerPosition* APos) override;
  TdxSpellCheckerPositionRef GetSentenceStartPosition(IdxSpellCheckerPosition* APos) override;
  TdxSpellCheckerPositionRef GetWordFinishPosition(IdxSpellCheckerPosition* APos) override;
  TdxSpellCheckerPositionRef GetWordStartPosition(IdxSpellCheckerPosition* APos) override;
  // The visible text between the positions; empty when either is invalid
  // or they are equal.
  String GetWord(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AFinish) override;
  bool CanEditRange(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AFinish) override;
  void SetSpellingArea(TdxSpellCheckerPositionRef AStart,
                       TdxSpellCheckerPositionRef AFinish) override;

  // One step of the word iterator: to the end of the current or next word
  // (of the previous one).
  TdxSpellCheckerPositionRef GetNextPosition(IdxSpellCheckerPosition* APos);
  TdxSpellCheckerPositionRef GetPrevPosition(IdxSpellCheckerPosition* APos);
  // The word before APos, HasLetters and CanDoNextStep serve a checker's
  // own walk over the words (a repeated word, a range of punctuation, the
  // end of the text); the editor checks through GetNextWord alone, so
  // nothing in it calls them yet.
  String GetPreviousWord(IdxSpellCheckerPosition* APos);
  bool HasLetters(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AFinish);
  // The start of the last run for the Text token, else the text's length as
  // an offset.
  TdxSpellCheckerPositionRef GetTextLength(const String& AText);
  bool IsFinishPositionRequest(const String& AText) const { return AText == FGuid; }
  // True for nil and before the document end.
  bool CanDoNextStep(IdxSpellCheckerPosition* APosition);
  bool ShouldCheckWord(IdxSpellCheckerPosition*, IdxSpellCheckerPosition*) { return true; }
  // False, with nothing changed, when the word is already there, the control
  // is read-only or the range protected; the positions go stale on success.
  bool ReplaceWord(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AFinish,
                   const String& AWord);
  bool DeleteWord(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AFinish);
  // Widens a word's range by one white-space character: the one before it,
  // else the one after it.
  void PreparePositionsForDelete(TdxDocumentModelPosition& AStart,
                                 TdxDocumentModelPosition& AFinish);

protected:
  // The model position of APos: log position 0 of GetPieceTable for nil;
  // the "position" error for anything but a document position.
  TdxDocumentModelPosition ModelPosition(IdxSpellCheckerPosition* APos);
  // The kept iterator when it works on APieceTable, else a new kept one.
  TdxSpellCheckerWordIterator* KeptWordIterator(TdxSimplePieceTable* APieceTable);
  // Drops the kept iterator: the text it cached may have changed.
  void Reset() { FWordIterator.reset(); }
  TdxSpellCheckerWordIterator* WordIteratorOrNil() const { return FWordIterator.get(); }

private:
  bool CanEdit(TdxPieceTable* APieceTable, int32_t AStart, int32_t AEnd);

  IdxInnerControl* FControl;
  String FGuid;
  TdxSpellCheckerPositionRef FSpellingStart;
  TdxSpellCheckerPositionRef FSpellingFinish;
  std::unique_ptr<TdxSpellCheckerWordIterator> FWordIterator;
};

// For checking as the user types: the words of a kept piece table (the
// checked header, footer, text box or main text).
class TdxCheckAsYouTypeTextController : public TdxRichEditTextController {
public:
  // Keeps the active piece table. AChecker is the checker registered when
  // the spell checker controller was made: the worker asks it, never the
  // registration, which the UI thread changes.
  TdxCheckAsYouTypeTextController(IdxInnerControl* AControl, TdxCustomSpellChecker* AChecker);

  // The control is editable and the checker checks as the user types.
  bool CanCheck() override;
  TdxPieceTable* GetPieceTable() override { return FPieceTable; }
  void SetPieceTable(TdxPieceTable* AValue);
  TdxSpellCheckerWordIterator* GetWordIterator(TdxSimplePieceTable* APieceTable) override;
  // Drops the kept iterator when the run it cached lies in the range, bounds
  // included.
  void ResetSpellCheck(int32_t AStartRunIndex, int32_t AEndRunIndex);
  using TdxRichEditTextController::Reset;

private:
  TdxPieceTable* FPieceTable = nullptr;
  TdxCustomSpellChecker* FChecker;
};

// For autocorrect: the words of the active piece table.
class TdxAutoCorrectRichEditTextController : public TdxRichEditTextController {
public:
  using TdxRichEditTextController::TdxRichEditTextController;
  TdxSpellCheckerWordIterator* GetWordIterator(TdxSimplePieceTable* APieceTable) override;
};

// For the control's spell-checker adapter: the words of the positions'
// piece table, the iterator dropped after each sentence question.
class TdxSpellCheckerRichEditControlTextController : public TdxRichEditTextController {
public:
  using TdxRichEditTextController::TdxRichEditTextController;
  TdxSpellCheckerWordIterator* GetWordIterator(TdxSimplePieceTable* APieceTable) override;
  TdxSpellCheckerPositionRef GetSentenceFinishPosition(IdxSpellCheckerPosition* APos) override;
  TdxSpellCheckerPositionRef GetSentenceStartPosition(IdxSpellCheckerPosition* APos) override;
  using TdxRichEditTextController::Reset;
};

} // namespace zendrel
