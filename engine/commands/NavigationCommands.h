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

// The Extend twin of a move (its key with Shift): the same move, keeping
// the selection's start. Where a twin differs further (how it finds the
// next line, where the last page goes) its plain move asks
// ExtendsSelection(), and the table cells it drags are its plain move's
// ExtendTableSelection, so a twin is just its class line.
template <class TCommand>
class TdxExtendingCommand : public TCommand {
public:
  using TCommand::TCommand;
  bool ExtendsSelection() const override { return true; }
};

// The twin AClass of APlain, of identifier AId, with APlain's texts APart;
// NavigationExtendCommands.def lists every twin (its tests walk the list).
#define ZENDREL_EXTEND_COMMAND(AClass, APlain, AId, APart)                                         \
  class AClass : public TdxExtendingCommand<APlain> {                                              \
    ZENDREL_COMMAND_CLASS(AClass, AId, APart, u"")                                                 \
                                                                                                   \
  public:                                                                                          \
    using TdxExtendingCommand<APlain>::TdxExtendingCommand;                                        \
  };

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

protected:
  // Drags the end of the selected cells.
  void ExtendTableSelection(TdxSelection* ASelection, int32_t ALogPosition) override;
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

protected:
  // Drags the end of the selected cells.
  void ExtendTableSelection(TdxSelection* ASelection, int32_t ALogPosition) override;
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

protected:
  // Drags the end of the selected cells.
  void ExtendTableSelection(TdxSelection* ASelection, int32_t ALogPosition) override;
};

class TdxPreviousWordCommand : public TdxPrevNextWordCommand {
  ZENDREL_COMMAND_CLASS(TdxPreviousWordCommand, PreviousWord, MovePreviousWord, u"")

public:
  using TdxPrevNextWordCommand::TdxPrevNextWordCommand;
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
};

class TdxNextWordCommand : public TdxPrevNextWordCommand {
  ZENDREL_COMMAND_CLASS(TdxNextWordCommand, NextWord, MoveNextWord, u"")

public:
  using TdxPrevNextWordCommand::TdxPrevNextWordCommand;
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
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
  // Moves both ends of the selected cells.
  void ExtendTableSelection(TdxSelection* ASelection, int32_t ALogPosition) override;
};

class TdxNextLineCommand : public TdxLineUpDownCommandBase {
  ZENDREL_COMMAND_CLASS(TdxNextLineCommand, NextLine, MoveLineDown, u"")

public:
  using TdxLineUpDownCommandBase::TdxLineUpDownCommandBase;
  bool CollapsesToStart() const override { return false; }

protected:
  std::unique_ptr<TdxNextCaretPositionVerticalDirectionCalculator>
  CreateVerticalCalculator() override;
  // Moves both ends of the selected cells.
  void ExtendTableSelection(TdxSelection* ASelection, int32_t ALogPosition) override;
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
  // Drags the end of the selected cells.
  void ExtendTableSelection(TdxSelection* ASelection, int32_t ALogPosition) override;
};

class TdxPreviousParagraphCommand : public TdxPrevNextParagraphCommandBase {
  ZENDREL_COMMAND_CLASS(TdxPreviousParagraphCommand, PreviousParagraph, MovePreviousParagraph, u"")

public:
  using TdxPrevNextParagraphCommandBase::TdxPrevNextParagraphCommandBase;
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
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

class TdxNextPageCommand : public TdxPrevNextPageCommandBase {
  ZENDREL_COMMAND_CLASS(TdxNextPageCommand, NextPage, MoveNextPage, u"")

public:
  using TdxPrevNextPageCommandBase::TdxPrevNextPageCommandBase;
  bool CollapsesToStart() const override { return false; }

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

class TdxNextScreenCommand : public TdxPrevNextScreenCommandBase {
  ZENDREL_COMMAND_CLASS(TdxNextScreenCommand, NextScreen, MoveScreenDown, u"")

public:
  using TdxPrevNextScreenCommandBase::TdxPrevNextScreenCommandBase;

protected:
  bool MovesUp() const override { return false; }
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

protected:
  // Moves both ends of the selected cells.
  void ExtendTableSelection(TdxSelection* ASelection, int32_t ALogPosition) override;
};

// ---- The Extend twins ----

#include "engine/commands/NavigationExtendCommands.def"
#undef ZENDREL_EXTEND_COMMAND

} // namespace zendrel
