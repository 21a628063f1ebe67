// The base of every command that moves the caret or changes the selection:
// it scrolls to the caret, lets the subclass change the model, moves the
// selection in one model update, scrolls again and keeps the caret's
// remembered column and table-cell anchor. Every layout read runs with the
// layout worker suspended.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/commands/Command.h"

namespace zendrel {

class TdxDocumentModelPosition;
class TdxSelection;
class TdxTableCell;

class TdxRichEditSelectionCommand : public TdxRichEditCaretBasedCommand {
public:
  using TdxRichEditCaretBasedCommand::TdxRichEditCaretBasedCommand;

  void SetShouldEnsureCaretVisibleVerticallyBeforeUpdate(bool AValue) {
    FShouldEnsureCaretVisibleVerticallyBeforeUpdate = AValue;
  }
  void SetShouldEnsureCaretVisibleVerticallyAfterUpdate(bool AValue) {
    FShouldEnsureCaretVisibleVerticallyAfterUpdate = AValue;
  }

  // Whether the caret's remembered X stays (no horizontal scrolling).
  virtual bool KeepsCaretColumn() const = 0;
  virtual bool CollapsesToStart() const = 0;
  virtual bool ExtendsSelection() const = 0;
  // None, or the level the caret is found to before the move.
  virtual TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const = 0;
  virtual bool TracksTableCellAnchor() const { return true; }
  virtual bool CanMoveFrom(const TdxDocumentModelPosition& APosition) = 0;
  virtual int32_t MoveFrom(const TdxDocumentModelPosition& APosition) = 0;
  virtual TdxDocumentModelPosition CurrentPosition(TdxSelection* ASelection);

protected:
  virtual int32_t AdjustStartToParagraphMark(TdxSelection* ASelection, int32_t ALogPosition);
  virtual int32_t AdjustEndToParagraphMark(TdxSelection* ASelection, int32_t ALogPosition);
  // The selected cells after the move: a plain move anchors them at the
  // caret, an extending one leaves them to ExtendTableSelection.
  virtual void UpdateTableSelection(TdxSelection* ASelection, int32_t ALogPosition);
  // Anchors them at the caret too, unless the move drags their ends.
  virtual void ExtendTableSelection(TdxSelection* ASelection, int32_t ALogPosition);
  virtual void ValidateFieldSelection(TdxSelection* ASelection, bool AGrew);
  // Sets the end; True when the caret should be drawn after the previous
  // box.
  virtual bool MoveSelectionEnd(TdxSelection* ASelection, int32_t ALogPosition);
  virtual void MoveSelectionStart(TdxSelection* ASelection, int32_t ALogPosition);
  virtual void BeforeUpdate() {}
  virtual void AfterUpdate() {}
  // True when something is selected after the change or was before.
  virtual bool ApplySelectionChange();
  virtual void ScrollToCaret();
  int32_t LastRangeParagraphIndex();
  bool IsLastRangeInTable();
  // The paragraph of the last range is the first after a table. No command
  // treats that paragraph apart yet; the question stays with the one above
  // for the command that will.
  bool IsLastRangeAfterTable();
  TdxTableCell* LastRangeCell();
  virtual std::unique_ptr<TdxRichEditCommand> CreateEnsureVisibleCommand();
  void UpdateCaretToLevel();
  // The navigation filter's visible position at or after ALogPosition.
  int32_t VisiblePositionFrom(int32_t ALogPosition);
  virtual void PerformModifyModel() {}
  // The shared move: MoveFrom the current position, then the ends.
  virtual void ChangeSelection(TdxSelection* ASelection);

  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

  // The position at ALogPosition in the active piece table.
  TdxDocumentModelPosition PositionAt(int32_t ALogPosition) const;

private:
  bool FShouldEnsureCaretVisibleVerticallyBeforeUpdate = true;
  bool FShouldEnsureCaretVisibleVerticallyAfterUpdate = true;
};

} // namespace zendrel
