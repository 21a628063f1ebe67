// Dragging a table row's bottom border or a vertical cell border: a
// reversible line follows the mouse, snapping to the table's other borders
// within 2 pixels unless Alt is held, and the release runs one table
// command (the row height or the moved line of edges).
#pragma once

#include <memory>

#include "engine/control/mouse/CancellableDragState.h"
#include "engine/views/MouseCursorCalculator.h"

namespace zendrel {

class TdxPieceTable;
class TdxResizeTableRowMouseHandlerState;
class TdxResizeTableVirtualColumnMouseHandlerState;
class TdxTableCellVerticalAnchor;
class TdxTableRowViewInfoBase;
class TdxTableViewInfo;
class TdxVirtualTableColumn;

// Feedback of the row drag for one platform. The state forwards its feedback calls here, these
// call the state's DrawReversibleLineCore, and that comes back to DrawReversibleLine with the
// current bottom, so the strategy needs no copy of the position.
class TdxResizeTableRowMouseHandlerStateStrategy : public TdxRichEditMouseHandlerStateStrategyBase {
public:
  explicit TdxResizeTableRowMouseHandlerStateStrategy(TdxResizeTableRowMouseHandlerState* AState);
  virtual void DrawReversibleLine(int32_t APosition) = 0;
  virtual void BeginVisualFeedback() = 0;
  virtual void ShowVisualFeedback() = 0;
  virtual void EndVisualFeedback() = 0;
  // Not pure, because drawing the line a second time is what removes it; a platform that draws in
  // another way must override it.
  virtual void HideVisualFeedback();

protected:
  TdxResizeTableRowMouseHandlerState* State() const;
};

// The same contract for the column drag, but hiding is left to the derived class too, and there is
// no typed access to the state.
class TdxResizeTableVirtualColumnMouseHandlerStateStrategy
    : public TdxRichEditMouseHandlerStateStrategyBase {
public:
  using TdxRichEditMouseHandlerStateStrategyBase::TdxRichEditMouseHandlerStateStrategyBase;
  virtual void DrawReversibleLine(int32_t APosition) = 0;
  virtual void BeginVisualFeedback() = 0;
  virtual void ShowVisualFeedback() = 0;
  virtual void HideVisualFeedback() = 0;
  virtual void EndVisualFeedback() = 0;
};

// The window's strategies: the line is the control painter's reversible
// line on the drag's page.
class TdxVCLResizeTableRowMouseHandlerStateStrategy
    : public TdxResizeTableRowMouseHandlerStateStrategy {
public:
  using TdxResizeTableRowMouseHandlerStateStrategy::TdxResizeTableRowMouseHandlerStateStrategy;
  void DrawReversibleLine(int32_t APosition) override;
  void BeginVisualFeedback() override;
  void ShowVisualFeedback() override;
  // Nothing is left to do at the end, as hiding is what takes the line away.
  void EndVisualFeedback() override {}
};

class TdxVCLResizeTableVirtualColumnMouseHandlerStateStrategy
    : public TdxResizeTableVirtualColumnMouseHandlerStateStrategy {
public:
  // Accepts only a column state, which is what makes the cast in State valid.
  explicit TdxVCLResizeTableVirtualColumnMouseHandlerStateStrategy(
      TdxResizeTableVirtualColumnMouseHandlerState* AState);
  void DrawReversibleLine(int32_t APosition) override;
  void BeginVisualFeedback() override;
  void ShowVisualFeedback() override;
  void HideVisualFeedback() override;
  void EndVisualFeedback() override {}

private:
  TdxResizeTableVirtualColumnMouseHandlerState* State() const;
};

// One drag of a row's bottom border, from grab to release. Its positions are layout units on the
// page where the drag began, and the row view info is held by a counted reference.
class TdxResizeTableRowMouseHandlerState : public TdxCancellableDragMouseHandlerStateBase {
public:
  TdxResizeTableRowMouseHandlerState(TdxRichEditMouseController* AController,
                                     TdxRichEditHitTestResultCore* AInitialHitTestResult,
                                     TdxTableRowViewInfoBase* ATableRow);
  ~TdxResizeTableRowMouseHandlerState() override;

  TdxTableRowViewInfoBase* TableRow() const { return FTableRow; }
  // Where the line is now; after a move it is already snapped and not above ReferenceTop.
  int32_t TableRowBottom() const { return FTableRowBottom; }
  int32_t ReferenceTop() const { return FReferenceTop; }

  // Runs inside the constructor, where C++ does not dispatch to an override in a derived class.
  virtual std::unique_ptr<TdxResizeTableRowMouseHandlerStateStrategy> CreatePlatformStrategy();
  // Expects the wanted Y of the border, with the grab offset already taken off.
  virtual int32_t SnapVertically(int32_t AY, TShiftState AKeyState);
  virtual bool IsNearBorder(int32_t AY, const TdxTableCellVerticalAnchor* AAnchor) const;
  virtual void DrawReversibleLine(int32_t APosition);
  // The strategy's way back into the state. It uses the stored bottom, so the same call shows the
  // line and then removes it.
  void DrawReversibleLineCore() { DrawReversibleLine(FTableRowBottom); }

  bool AutoScrollEnabled() override { return false; }
  TdxDocumentLayoutDetailsLevel GetHitTestDetailsLevel() override;
  TdxRichEditCursors CalculateMouseCursor(TShiftState) override;
  // These four only pass the call on and need the strategy that the constructor made.
  void BeginVisualFeedback() override { FPlatformStrategy->BeginVisualFeedback(); }
  void EndVisualFeedback() override { FPlatformStrategy->EndVisualFeedback(); }
  void ShowVisualFeedback() override { FPlatformStrategy->ShowVisualFeedback(); }
  void HideVisualFeedback() override { FPlatformStrategy->HideVisualFeedback(); }
  bool CommitDrag(TPoint APoint, TShiftState AKeyState, IdxDataObject* ADataObject) override;
  TdxDragDropEffects ContinueDrag(TPoint APoint, TdxDragDropEffects AAllowedEffects,
                                  TShiftState AKeyState, IdxDataObject* ADataObject) override;

private:
  // Counted reference, taken in the constructor and released in the destructor.
  TdxTableRowViewInfoBase* FTableRow;
  // The row's top: the lower limit for the dragged bottom, and what is subtracted from it to get
  // the new height.
  int32_t FReferenceTop;
  std::unique_ptr<TdxResizeTableRowMouseHandlerStateStrategy> FPlatformStrategy;
  // Fixed at the start and compared on release to tell whether the border moved.
  int32_t FInitialTableRowBottom;
  // Both the place of the drawn line and the value the commit works from.
  int32_t FTableRowBottom;
  // Mouse Y minus border Y at the grab, negative when the border was taken from above.
  int32_t FMouseCursorOffset;
};

// One drag of a vertical line of cell edges. The virtual column gives the start position, the
// range allowed and the table whose borders attract the line, and it is what the command receives
// at the end.
class TdxResizeTableVirtualColumnMouseHandlerState
    : public TdxCancellableDragMouseHandlerStateBase {
public:
  // Takes the column.
  TdxResizeTableVirtualColumnMouseHandlerState(TdxRichEditMouseController* AController,
                                               TdxRichEditHitTestResultCore* AInitialHitTestResult,
                                               std::unique_ptr<TdxVirtualTableColumn> AColumn);
  ~TdxResizeTableVirtualColumnMouseHandlerState() override;

  // Borrowed: the column dies with this state.
  TdxVirtualTableColumn* Column() const { return FColumn.get(); }
  int32_t TableColumnRight() const { return FTableColumnRight; }

  // Also called during construction, so an override in a derived class is not reached from there.
  virtual std::unique_ptr<TdxResizeTableVirtualColumnMouseHandlerStateStrategy>
  CreatePlatformStrategy();
  virtual int32_t SnapHorizontally(int32_t AX, TShiftState AKeyState);
  // ABorderIndex must be a valid index into the table's aligned positions; SnapHorizontally checks
  // the range before it calls.
  virtual bool IsNearBorder(int32_t AX, int32_t ABorderIndex,
                            const TdxTableViewInfo* ATableViewInfo) const;
  virtual void DrawReversibleLine(int32_t APosition);
  void DrawReversibleLineCore() { DrawReversibleLine(FTableColumnRight); }

  bool AutoScrollEnabled() override { return false; }
  TdxDocumentLayoutDetailsLevel GetHitTestDetailsLevel() override;
  TdxRichEditCursors CalculateMouseCursor(TShiftState) override;
  void BeginVisualFeedback() override { FPlatformStrategy->BeginVisualFeedback(); }
  void EndVisualFeedback() override { FPlatformStrategy->EndVisualFeedback(); }
  void ShowVisualFeedback() override { FPlatformStrategy->ShowVisualFeedback(); }
  void HideVisualFeedback() override { FPlatformStrategy->HideVisualFeedback(); }
  bool CommitDrag(TPoint APoint, TShiftState AKeyState, IdxDataObject* ADataObject) override;
  TdxDragDropEffects ContinueDrag(TPoint APoint, TdxDragDropEffects AAllowedEffects,
                                  TShiftState AKeyState, IdxDataObject* ADataObject) override;

private:
  // The right limit is applied last, so it wins if the two ever cross.
  int32_t Clamped(int32_t AX) const;

  std::unique_ptr<TdxVirtualTableColumn> FColumn;
  // Outermost positions the line may take, copied from the column when the drag starts.
  int32_t FReferenceLeft;
  int32_t FReferenceRight;
  std::unique_ptr<TdxResizeTableVirtualColumnMouseHandlerStateStrategy> FPlatformStrategy;
  int32_t FInitialTableColumnRight;
  // Changed only between hiding and showing the line, since both draw at this value.
  int32_t FTableColumnRight;
  int32_t FMouseCursorOffset = 0;
};

// The table and selection-bar cursors' questions, asked of the selection
// manager of the piece table.
class TdxTableBorderCursorQuery : public IdxCursorSelectionQuery {
public:
  // Both pointers are borrowed and must outlive this object. The control is used only by the two
  // resize questions; the others need just the piece table.
  TdxTableBorderCursorQuery(IdxRichEditControl* AControl, TdxPieceTable* APieceTable)
      : FControl(AControl), FPieceTable(APieceTable) {}
  bool ShouldSelectCommentMoreButton(TdxRichEditHitTestResultCore* AHitTestResult) override;
  bool ShouldSelectComment(TdxRichEditHitTestResultCore* AHitTestResult) override;
  bool CanResizeTableRow(TdxRichEditHitTestResultCore* AHitTestResult) override;
  bool CanResizeTableCellsHorizontally(TdxRichEditHitTestResultCore* AHitTestResult) override;
  bool ShouldSelectEntireTableRow(TdxRichEditHitTestResultCore* AHitTestResult) override;
  bool ShouldSelectEntireTableCell(TdxRichEditHitTestResultCore* AHitTestResult) override;
  bool ShouldSelectEntireTableColumn(TdxRichEditHitTestResultCore* AHitTestResult) override;
  bool ShouldSelectEntireRow(TdxRichEditHitTestResultCore* AHitTestResult) override;

private:
  IdxRichEditControl* FControl;
  TdxPieceTable* FPieceTable;
};

} // namespace zendrel
