// The caret moves of the keyboard: by character, word, line, paragraph,
// page and screen, and to the ends of the line and the document. Each
// Extend variant (the same key with Shift) moves only the selection's end.
#pragma once

#include <memory>

#include "engine/commands/CommandStrings.h"
#include "engine/commands/RichEditSelectionCommand.h"

namespace zendrel {

class TdxNextCaretPositionVerticalDirectionCalculator;
class TdxRichEditHitTestResultCore;

// ---- Characters ----

class TdxPreviousCharacterCommand : public TdxRichEditSelectionCommand {
  ZENDREL_COMMAND_CLASS(TdxPreviousCharacterCommand, PreviousCharacter, MoveBackward, u"")

public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return true; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
};

class TdxExtendPreviousCharacterCommand : public TdxPreviousCharacterCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendPreviousCharacterCommand, ExtendPreviousCharacter, MoveBackward,
                        u"")

public:
  using TdxPreviousCharacterCommand::TdxPreviousCharacterCommand;
  bool ExtendsSelection() const override { return true; }

protected:
  void UpdateTableSelection(TdxSelection* ASelection, int32_t ALogPosition) override;
};

class TdxNextCharacterCommand : public TdxRichEditSelectionCommand {
  ZENDREL_COMMAND_CLASS(TdxNextCharacterCommand, NextCharacter, MoveForward, u"")

public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
};

class TdxExtendNextCharacterCommand : public TdxNextCharacterCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendNextCharacterCommand, ExtendNextCharacter, MoveForward, u"")

public:
  using TdxNextCharacterCommand::TdxNextCharacterCommand;
  bool ExtendsSelection() const override { return true; }

protected:
  void UpdateTableSelection(TdxSelection* ASelection, int32_t ALogPosition) override;
};

// ---- Words ----

class TdxPrevNextWordCommand : public TdxRichEditSelectionCommand {
public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return true; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
};

class TdxPreviousWordCommand : public TdxPrevNextWordCommand {
  ZENDREL_COMMAND_CLASS(TdxPreviousWordCommand, PreviousWord, MovePreviousWord, u"")

public:
  using TdxPrevNextWordCommand::TdxPrevNextWordCommand;
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
};

class TdxExtendPreviousWordCommand : public TdxPreviousWordCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendPreviousWordCommand, ExtendPreviousWord, MovePreviousWord, u"")

public:
  using TdxPreviousWordCommand::TdxPreviousWordCommand;
  bool ExtendsSelection() const override { return true; }

protected:
  void UpdateTableSelection(TdxSelection* ASelection, int32_t ALogPosition) override;
};

class TdxNextWordCommand : public TdxPrevNextWordCommand {
  ZENDREL_COMMAND_CLASS(TdxNextWordCommand, NextWord, MoveNextWord, u"")

public:
  using TdxPrevNextWordCommand::TdxPrevNextWordCommand;
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
};

class TdxExtendNextWordCommand : public TdxNextWordCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendNextWordCommand, ExtendNextWord, MoveNextWord, u"")

public:
  using TdxNextWordCommand::TdxNextWordCommand;
  bool ExtendsSelection() const override { return true; }

protected:
  void UpdateTableSelection(TdxSelection* ASelection, int32_t ALogPosition) override;
};

// ---- Lines ----

class TdxLineUpDownCommandBase : public TdxRichEditSelectionCommand {
public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return true; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  virtual std::unique_ptr<TdxNextCaretPositionVerticalDirectionCalculator>
  CreateVerticalCalculator() = 0;
};

class TdxPreviousLineCommand : public TdxLineUpDownCommandBase {
  ZENDREL_COMMAND_CLASS(TdxPreviousLineCommand, PreviousLine, MoveLineUp, u"")

public:
  using TdxLineUpDownCommandBase::TdxLineUpDownCommandBase;
  bool CollapsesToStart() const override { return true; }

protected:
  std::unique_ptr<TdxNextCaretPositionVerticalDirectionCalculator>
  CreateVerticalCalculator() override;
};

class TdxExtendPreviousLineCommand : public TdxPreviousLineCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendPreviousLineCommand, ExtendPreviousLine, MoveLineUp, u"")

public:
  using TdxPreviousLineCommand::TdxPreviousLineCommand;
  bool ExtendsSelection() const override { return true; }

protected:
  std::unique_ptr<TdxNextCaretPositionVerticalDirectionCalculator>
  CreateVerticalCalculator() override;
  void UpdateTableSelection(TdxSelection* ASelection, int32_t ALogPosition) override;
};

class TdxNextLineCommand : public TdxLineUpDownCommandBase {
  ZENDREL_COMMAND_CLASS(TdxNextLineCommand, NextLine, MoveLineDown, u"")

public:
  using TdxLineUpDownCommandBase::TdxLineUpDownCommandBase;
  bool CollapsesToStart() const override { return false; }

protected:
  std::unique_ptr<TdxNextCaretPositionVerticalDirectionCalculator>
  CreateVerticalCalculator() override;
};

class TdxExtendNextLineCommand : public TdxNextLineCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendNextLineCommand, ExtendNextLine, MoveLineDown, u"")

public:
  using TdxNextLineCommand::TdxNextLineCommand;
  bool ExtendsSelection() const override { return true; }

protected:
  std::unique_ptr<TdxNextCaretPositionVerticalDirectionCalculator>
  CreateVerticalCalculator() override;
  void UpdateTableSelection(TdxSelection* ASelection, int32_t ALogPosition) override;
};

// ---- Start and end of the line ----

class TdxStartOfLineCommand : public TdxRichEditSelectionCommand {
  ZENDREL_COMMAND_CLASS(TdxStartOfLineCommand, StartOfLine, MoveToBeginOfLine, u"")

public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return true; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
};

class TdxExtendStartOfLineCommand : public TdxStartOfLineCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendStartOfLineCommand, ExtendStartOfLine, MoveToBeginOfLine, u"")

public:
  using TdxStartOfLineCommand::TdxStartOfLineCommand;
  bool ExtendsSelection() const override { return true; }
};

class TdxEndOfLineCommand : public TdxRichEditSelectionCommand {
  ZENDREL_COMMAND_CLASS(TdxEndOfLineCommand, EndOfLine, MoveToEndOfLine, u"")

public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  int32_t AdjustEndToParagraphMark(TdxSelection*, int32_t ALogPosition) override {
    return ALogPosition;
  }
  bool MoveSelectionEnd(TdxSelection* ASelection, int32_t ALogPosition) override;
};

class TdxExtendEndOfLineCommand : public TdxEndOfLineCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendEndOfLineCommand, ExtendEndOfLine, MoveToEndOfLine, u"")

public:
  using TdxEndOfLineCommand::TdxEndOfLineCommand;
  bool ExtendsSelection() const override { return true; }
};

// ---- Paragraphs ----

class TdxPrevNextParagraphCommandBase : public TdxRichEditSelectionCommand {
public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }

protected:
  // The first position of the paragraph a visible character holds: its
  // start when its first run is visible, else the next visible run's.
  int32_t ParagraphVisibleStart(int32_t AParagraphIndex);
};

class TdxPreviousParagraphCommand : public TdxPrevNextParagraphCommandBase {
  ZENDREL_COMMAND_CLASS(TdxPreviousParagraphCommand, PreviousParagraph, MovePreviousParagraph, u"")

public:
  using TdxPrevNextParagraphCommandBase::TdxPrevNextParagraphCommandBase;
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
};

class TdxExtendPreviousParagraphCommand : public TdxPreviousParagraphCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendPreviousParagraphCommand, ExtendPreviousParagraph,
                        MovePreviousParagraph, u"")

public:
  using TdxPreviousParagraphCommand::TdxPreviousParagraphCommand;
  bool ExtendsSelection() const override { return true; }

protected:
  void UpdateTableSelection(TdxSelection* ASelection, int32_t ALogPosition) override;
};

class TdxNextParagraphCommand : public TdxPrevNextParagraphCommandBase {
  ZENDREL_COMMAND_CLASS(TdxNextParagraphCommand, NextParagraph, MoveNextParagraph, u"")

public:
  using TdxPrevNextParagraphCommandBase::TdxPrevNextParagraphCommandBase;
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  // From the last paragraph: its end (one further when extending).
  virtual int32_t LastParagraphTarget();
};

class TdxExtendNextParagraphCommand : public TdxNextParagraphCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendNextParagraphCommand, ExtendNextParagraph, MoveNextParagraph, u"")

public:
  using TdxNextParagraphCommand::TdxNextParagraphCommand;
  bool ExtendsSelection() const override { return true; }

protected:
  void UpdateTableSelection(TdxSelection* ASelection, int32_t ALogPosition) override;
};

// ---- Pages ----

class TdxPrevNextPageCommandBase : public TdxRichEditSelectionCommand {
public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  std::unique_ptr<TdxRichEditCommand> CreateEnsureVisibleCommand() override;
  // The page to go to from the caret's page index, -1 for the document end.
  virtual int32_t TargetPageIndex(int32_t APageIndex, int32_t APageCount) = 0;
};

class TdxPreviousPageCommand : public TdxPrevNextPageCommandBase {
  ZENDREL_COMMAND_CLASS(TdxPreviousPageCommand, PreviousPage, MovePreviousPage, u"")

public:
  using TdxPrevNextPageCommandBase::TdxPrevNextPageCommandBase;
  bool CollapsesToStart() const override { return true; }

protected:
  int32_t TargetPageIndex(int32_t APageIndex, int32_t APageCount) override;
};

class TdxExtendPreviousPageCommand : public TdxPreviousPageCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendPreviousPageCommand, ExtendPreviousPage, MovePreviousPage, u"")

public:
  using TdxPreviousPageCommand::TdxPreviousPageCommand;
  bool ExtendsSelection() const override { return true; }
};

class TdxNextPageCommand : public TdxPrevNextPageCommandBase {
  ZENDREL_COMMAND_CLASS(TdxNextPageCommand, NextPage, MoveNextPage, u"")

public:
  using TdxPrevNextPageCommandBase::TdxPrevNextPageCommandBase;
  bool CollapsesToStart() const override { return false; }

protected:
  int32_t TargetPageIndex(int32_t APageIndex, int32_t APageCount) override;
};

class TdxExtendNextPageCommand : public TdxNextPageCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendNextPageCommand, ExtendNextPage, MoveNextPage, u"")

public:
  using TdxNextPageCommand::TdxNextPageCommand;
  bool ExtendsSelection() const override { return true; }

protected:
  int32_t TargetPageIndex(int32_t APageIndex, int32_t APageCount) override;
};

// ---- Screens ----

class TdxPrevNextScreenCommandBase : public TdxRichEditSelectionCommand {
public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return true; }
  bool CollapsesToStart() const override { return true; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  // Only in the main text.
  bool CanMoveFrom(const TdxDocumentModelPosition&) override;
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  void ChangeSelection(TdxSelection* ASelection) override;
  virtual bool MovesUp() const = 0;
  // The document's start or end, where a screen move that cannot scroll
  // goes.
  virtual int32_t EdgePosition();
  // Scrolls one screen; False when the view cannot move.
  virtual bool ScrollOneScreen();
  // The position a screen of rows away from the selection's end, walked
  // row by row; -1 when the rows run out before a screen is full.
  int32_t WalkOneScreen();
  // The hit point lies past the document's last row (moving down) or
  // before its first (moving up).
  bool IsPointBeyondDocument(const TdxRichEditHitTestResultCore& AResult);

private:
  bool FAtEdge = false;
};

class TdxPreviousScreenCommand : public TdxPrevNextScreenCommandBase {
  ZENDREL_COMMAND_CLASS(TdxPreviousScreenCommand, PreviousScreen, MoveScreenUp, u"")

public:
  using TdxPrevNextScreenCommandBase::TdxPrevNextScreenCommandBase;

protected:
  bool MovesUp() const override { return true; }
};

class TdxExtendPreviousScreenCommand : public TdxPreviousScreenCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendPreviousScreenCommand, ExtendPreviousScreen, MoveScreenUp, u"")

public:
  using TdxPreviousScreenCommand::TdxPreviousScreenCommand;
  bool ExtendsSelection() const override { return true; }
};

class TdxNextScreenCommand : public TdxPrevNextScreenCommandBase {
  ZENDREL_COMMAND_CLASS(TdxNextScreenCommand, NextScreen, MoveScreenDown, u"")

public:
  using TdxPrevNextScreenCommandBase::TdxPrevNextScreenCommandBase;

protected:
  bool MovesUp() const override { return false; }
};

class TdxExtendNextScreenCommand : public TdxNextScreenCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendNextScreenCommand, ExtendNextScreen, MoveScreenDown, u"")

public:
  using TdxNextScreenCommand::TdxNextScreenCommand;
  bool ExtendsSelection() const override { return true; }
};

// ---- Start and end of the document ----

class TdxStartOfDocumentCommand : public TdxRichEditSelectionCommand {
  ZENDREL_COMMAND_CLASS(TdxStartOfDocumentCommand, StartOfDocument, MoveToBeginBeginOfDocument, u"")

public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return true; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
};

class TdxExtendStartOfDocumentCommand : public TdxStartOfDocumentCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendStartOfDocumentCommand, ExtendStartOfDocument,
                        MoveToBeginBeginOfDocument, u"")

public:
  using TdxStartOfDocumentCommand::TdxStartOfDocumentCommand;
  bool ExtendsSelection() const override { return true; }
};

class TdxEndOfDocumentCommand : public TdxRichEditSelectionCommand {
  ZENDREL_COMMAND_CLASS(TdxEndOfDocumentCommand, EndOfDocument, MoveToEndOfDocument, u"")

public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
};

class TdxExtendEndOfDocumentCommand : public TdxEndOfDocumentCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendEndOfDocumentCommand, ExtendEndOfDocument, MoveToEndOfDocument,
                        u"")

public:
  using TdxEndOfDocumentCommand::TdxEndOfDocumentCommand;
  bool ExtendsSelection() const override { return true; }

protected:
  void UpdateTableSelection(TdxSelection* ASelection, int32_t ALogPosition) override;
};

} // namespace zendrel
