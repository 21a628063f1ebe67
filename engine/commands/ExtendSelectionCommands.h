// The place-caret commands of mouse gestures: Shift+click extends the
// selection to the point, a click in the selection bar selects the line,
// and while the button is held after a press, a double or triple click or
// a press in the bar, one extend command per move grows the selection by
// characters, words, paragraphs, lines, table rows, grid columns or cells,
// keeping the unit first pressed selected.
#pragma once

#include <cstdint>

#include "engine/commands/PlaceCaretCommands.h"

namespace zendrel {

class TdxBoxBase;
class TdxPieceTableIterator;
class TdxTableCell;
class TdxTableRow;

// Shift+click.
class TdxExtendSelectionToPhysicalPointCommand : public TdxPlaceCaretToPhysicalPointCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendSelectionToPhysicalPointCommand, None, PlaceCaretToPhysicalPoint,
                        u"")

public:
  using TdxPlaceCaretToPhysicalPointCommand::TdxPlaceCaretToPhysicalPointCommand;

protected:
  // The class's whole difference from the plain place-caret command: with true here the click
  // keeps the existing selection and stretches it, where the inherited hit testing and caret
  // placement stay as they are.
  bool ExtendSelection() const override { return true; }
};

// A press in the selection bar: the hit row from its first position to
// after its last.
class TdxSelectLineCommand : public TdxPlaceCaretToPhysicalPointCommand {
  ZENDREL_COMMAND_CLASS(TdxSelectLineCommand, None, PlaceCaretToPhysicalPoint, u"")

public:
  using TdxPlaceCaretToPhysicalPointCommand::TdxPlaceCaretToPhysicalPointCommand;

protected:
  // Both this command and the base of the drag commands below answer false, while Shift+click
  // keeps the inherited answer. A change to how loose hits are handled therefore touches bar
  // presses and drags together.
  bool GetStrictHitIntoPageBounds() const override { return false; }
  // ExtendSelection is not overridden here, unlike in the other commands of this header, so the
  // press itself follows the inherited setting. The three overrides below replace how the
  // selection, its end and its start are set.
  void ChangeSelection(TdxSelection* ASelection, int32_t ALogPosition,
                       TdxRichEditHitTestResultCore* AHitTestResult) override;
  bool ChangeSelectionEnd(TdxSelection* ASelection, int32_t ALogPosition,
                          TdxRichEditHitTestResultCore* AHitTestResult) override;
  void ChangeSelectionStart(TdxSelection* ASelection, int32_t ALogPosition,
                            TdxRichEditHitTestResultCore* AHitTestResult,
                            int32_t ASelectionItemCountBeforeChange) override;
};

// Common ground of the drag commands: it turns extension on, accepts loose hits and remembers
// where the gesture began. Derived classes differ only in the unit they grow by, and decide that
// by overriding ChangeSelection or its end and start steps.
class TdxExtendSelectionByRangesCommandBase : public TdxPlaceCaretToPhysicalPointCommand {
public:
  using TdxPlaceCaretToPhysicalPointCommand::TdxPlaceCaretToPhysicalPointCommand;

  // The box first pressed (a character, a box or a row); it stays alive
  // while the gesture holds its hit.
  TdxBoxBase* InitialBox() const { return FInitialBox; }
  // Set this before running a command that needs the pressed unit. The initial position has no
  // setter of its own and is private, so this is the one member that can fill it; without the call
  // InitialBox() stays null and InitialLogPosition() stays 0.
  void SetInitialBox(TdxBoxBase* AValue);
  int32_t InitialLogPosition() const { return FInitialLogPosition; }

protected:
  bool ExtendSelection() const override { return true; }
  bool GetStrictHitIntoPageBounds() const override { return false; }

private:
  // Held but not owned. The gesture's hit keeps the box alive, so a command must not be kept and
  // run after that hit is gone.
  TdxBoxBase* FInitialBox = nullptr;
  int32_t FInitialLogPosition = 0;
};

// Adds no overrides: characters need no rounding to a larger unit, so the base's settings and the
// inherited selection steps are enough.
class TdxExtendSelectionByCharactersCommand : public TdxExtendSelectionByRangesCommandBase {
  ZENDREL_COMMAND_CLASS(TdxExtendSelectionByCharactersCommand, None, PlaceCaretToPhysicalPoint, u"")

public:
  using TdxExtendSelectionByRangesCommandBase::TdxExtendSelectionByRangesCommandBase;
};

// Whole words or paragraphs: the first one pressed stays selected.
class TdxExtendSelectionByRangesCommand : public TdxExtendSelectionByRangesCommandBase {
public:
  using TdxExtendSelectionByRangesCommandBase::TdxExtendSelectionByRangesCommandBase;

protected:
  // The one step that subclasses must supply, as words and paragraphs differ only in the iterator
  // that finds their edges. The caller owns the iterator it gets.
  virtual std::unique_ptr<TdxPieceTableIterator> CreateRangeIterator() = 0;
  virtual int32_t EndAfter(int32_t ALogPosition);
  virtual int32_t EndBefore(int32_t ALogPosition);
  // The start has to move as well as the end. With a pressed word at 10 to 15, a drag forward must
  // start at 10, but a drag back to 4 must start at 15, or the pressed word would drop out of the
  // selection. The two hooks give the start for either direction.
  virtual int32_t StartBeforeInitial();
  virtual int32_t StartAfterInitial();
  bool ChangeSelectionEnd(TdxSelection* ASelection, int32_t ALogPosition,
                          TdxRichEditHitTestResultCore* AHitTestResult) override;
  void ChangeSelectionStart(TdxSelection* ASelection, int32_t ALogPosition,
                            TdxRichEditHitTestResultCore* AHitTestResult,
                            int32_t ASelectionItemCountBeforeChange) override;
};

class TdxExtendSelectionByWordsCommand : public TdxExtendSelectionByRangesCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendSelectionByWordsCommand, None, PlaceCaretToPhysicalPoint, u"")

public:
  using TdxExtendSelectionByRangesCommand::TdxExtendSelectionByRangesCommand;

protected:
  std::unique_ptr<TdxPieceTableIterator> CreateRangeIterator() override;
};

class TdxExtendSelectionByParagraphsCommand : public TdxExtendSelectionByRangesCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendSelectionByParagraphsCommand, None, PlaceCaretToPhysicalPoint, u"")

public:
  using TdxExtendSelectionByRangesCommand::TdxExtendSelectionByRangesCommand;

protected:
  std::unique_ptr<TdxPieceTableIterator> CreateRangeIterator() override;
};

// Derives from the plain drag base, not from the iterator-driven class above, so it has no
// CreateRangeIterator and supplies its own end and start steps.
class TdxExtendSelectionByLinesCommand : public TdxExtendSelectionByRangesCommandBase {
  ZENDREL_COMMAND_CLASS(TdxExtendSelectionByLinesCommand, None, PlaceCaretToPhysicalPoint, u"")

public:
  using TdxExtendSelectionByRangesCommandBase::TdxExtendSelectionByRangesCommandBase;

protected:
  bool ChangeSelectionEnd(TdxSelection* ASelection, int32_t ALogPosition,
                          TdxRichEditHitTestResultCore* AHitTestResult) override;
  void ChangeSelectionStart(TdxSelection* ASelection, int32_t ALogPosition,
                            TdxRichEditHitTestResultCore* AHitTestResult,
                            int32_t ASelectionItemCountBeforeChange) override;
};

// Overrides only the end step; the start step is inherited. The caller passes the range it wants
// to work from through the start and end setters.
class TdxExtendSelectionByTableRowsCommand : public TdxExtendSelectionByRangesCommandBase {
  ZENDREL_COMMAND_CLASS(TdxExtendSelectionByTableRowsCommand, None, PlaceCaretToPhysicalPoint, u"")

public:
  // The nesting level is required and has no setter, so one command object serves one level of
  // nested tables for its whole life.
  TdxExtendSelectionByTableRowsCommand(IdxRichEditControl* AControl, int32_t ANestingLevel)
      : TdxExtendSelectionByRangesCommandBase(AControl), FNestingLevel(ANestingLevel) {}

  int32_t NestingLevel() const { return FNestingLevel; }
  int32_t StartLogPosition() const { return FStartLogPosition; }
  void SetStartLogPosition(int32_t AValue) { FStartLogPosition = AValue; }
  int32_t EndLogPosition() const { return FEndLogPosition; }
  void SetEndLogPosition(int32_t AValue) { FEndLogPosition = AValue; }

protected:
  // Empty hook for subclasses that must react to a change of row; no class in this header
  // overrides it.
  virtual void RowChanged() {}
  // The row of the cell at the nesting level that holds the position.
  TdxTableRow* RowAt(int32_t ALogPosition);
  bool ChangeSelectionEnd(TdxSelection* ASelection, int32_t ALogPosition,
                          TdxRichEditHitTestResultCore* AHitTestResult) override;

private:
  int32_t FNestingLevel;
  // Both positions default to 0, which is also a real position, so 0 cannot be read as "not set".
  int32_t FStartLogPosition = 0;
  int32_t FEndLogPosition = 0;
};

// Rows from the row first pressed beside a table.
class TdxExtendSelectionByStartTableRowsCommand : public TdxExtendSelectionByTableRowsCommand {
  ZENDREL_COMMAND_CLASS(TdxExtendSelectionByStartTableRowsCommand, None, PlaceCaretToPhysicalPoint,
                        u"")

public:
  using TdxExtendSelectionByTableRowsCommand::TdxExtendSelectionByTableRowsCommand;

  int32_t StartRowIndex() const { return FStartRowIndex; }
  void SetStartRowIndex(int32_t AValue) { FStartRowIndex = AValue; }

protected:
  // Replaces the whole selection step, where the parent class replaces only its end.
  void ChangeSelection(TdxSelection* ASelection, int32_t ALogPosition,
                       TdxRichEditHitTestResultCore* AHitTestResult) override;

private:
  // No row index can be negative, so -1 marks a start row that has not been set; 0 would mean the
  // first row.
  int32_t FStartRowIndex = -1;
};

class TdxExtendSelectionByTableColumnsCommand : public TdxExtendSelectionByRangesCommandBase {
  ZENDREL_COMMAND_CLASS(TdxExtendSelectionByTableColumnsCommand, None, PlaceCaretToPhysicalPoint,
                        u"")

public:
  // Both values are fixed at construction: the column the drag began in and the level of the table
  // it belongs to. Every move is thus measured from the same column.
  TdxExtendSelectionByTableColumnsCommand(IdxRichEditControl* AControl, int32_t AStartColumnIndex,
                                          int32_t ANestedLevel)
      : TdxExtendSelectionByRangesCommandBase(AControl), FStartColumnIndex(AStartColumnIndex),
        FNestedLevel(ANestedLevel) {}

protected:
  void ChangeSelection(TdxSelection* ASelection, int32_t ALogPosition,
                       TdxRichEditHitTestResultCore* AHitTestResult) override;

private:
  int32_t FStartColumnIndex;
  int32_t FNestedLevel;
};

class TdxExtendSelectionByCellsCommand : public TdxExtendSelectionByRangesCommandBase {
  ZENDREL_COMMAND_CLASS(TdxExtendSelectionByCellsCommand, None, PlaceCaretToPhysicalPoint, u"")

public:
  TdxExtendSelectionByCellsCommand(IdxRichEditControl* AControl, TdxTableCell* AStartCell)
      : TdxExtendSelectionByRangesCommandBase(AControl), FStartCell(AStartCell) {}

protected:
  void ChangeSelection(TdxSelection* ASelection, int32_t ALogPosition,
                       TdxRichEditHitTestResultCore* AHitTestResult) override;

private:
  // Not owned, and there is no setter, so the cell given at construction must outlive the command.
  // An edit that removes the cell would leave this pointer dangling.
  TdxTableCell* FStartCell;
};

} // namespace zendrel
