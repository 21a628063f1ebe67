// The mouse states of a selection gesture: the small states that wait
// after a press until the pointer has moved farther than the drag size,
// and the states that then extend the selection on every move by the unit
// the gesture began with (characters, words, paragraphs, lines, table rows,
// grid columns or cells), switching unit when the pointer crosses a table
// boundary. A layout reset during the gesture makes the next switch find
// the anchor again at its point.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/control/mouse/MouseController.h"
#include "engine/model/RichEditControl.h"

namespace zendrel {

class TdxBoxBase;
class TdxDocumentUpdateCompleteEventArgs;
class TdxExtendSelectionByRangesCommandBase;
class TdxParagraph;
class TdxTableCell;

// A state that wants to hear of the end of each document update while a
// begin-drag state holds it.
class IdxEndDocumentUpdateHandler : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{690CD121-1D0A-4822-89B9-482A48CB7C35}");
  virtual void HandleEndDocumentUpdate(TdxDocumentUpdateCompleteEventArgs& AArgs) = 0;
};

// Which box of the first hit anchors the selection.
enum class TdxBoxAccessorKind : uint8_t { Box, Row, Character };

// ---- Waiting for the drag size ----------------------------------------------------

class TdxBeginMouseDragHelperState : public TdxRichEditMouseCustomState {
public:
  TdxBeginMouseDragHelperState(TdxRichEditMouseController* AController,
                               TdxRichEditMouseCustomState* ADragState, TPoint AInitialPoint);
  ~TdxBeginMouseDragHelperState() override;

  TdxRichEditMouseCustomState* DragState() const { return FDragState.Get(); }
  TPoint InitialPoint() const { return FInitialPoint; }
  bool CancelOnRightMouseUp() const { return FCancelOnRightMouseUp; }
  void SetCancelOnRightMouseUp(bool AValue) { FCancelOnRightMouseUp = AValue; }
  bool CancelOnPopupMenu() const { return FCancelOnPopupMenu; }
  void SetCancelOnPopupMenu(bool AValue) { FCancelOnPopupMenu = AValue; }

  bool StopClickTimerOnStart() override { return false; }
  bool HandlePopupMenu(const TdxMouseEventArgs& AArgs) override;
  // A release reaches the state for either button.
  bool CanHandleMouseUp(const TdxMouseEventArgs&) override { return true; }
  void HandleMouseMove(const TdxMouseEventArgs& AArgs) override;
  void HandleMouseUp(const TdxMouseEventArgs& AArgs) override;
  void HandleMouseWheel(const TdxMouseEventArgs& AArgs) override;

protected:
  // The pointer is farther than the drag size from the press (strictly).
  bool IsDragStarted(TPoint APoint) const;

private:
  IntfPtr<TdxRichEditMouseCustomState> FDragState;
  TPoint FInitialPoint;
  bool FCancelOnRightMouseUp = false;
  bool FCancelOnPopupMenu = false;
};

// Passes the ends of document updates on to the selection state it holds.
class TdxRichEditBeginMouseDragHelperState : public TdxBeginMouseDragHelperState {
public:
  using TdxBeginMouseDragHelperState::TdxBeginMouseDragHelperState;
  void Start() override;
  void Finish() override;
  void HandleMouseWheel(const TdxMouseEventArgs& AArgs) override;

private:
  void OnEndDocumentUpdate(void* ASender, TdxDocumentUpdateCompleteEventArgs& AArgs);
  bool FSubscribed = false;
};

// A press inside the selection: a release without a drag places the
// caret at the click.
class TdxBeginContentDragHelperState : public TdxBeginMouseDragHelperState {
public:
  using TdxBeginMouseDragHelperState::TdxBeginMouseDragHelperState;
  bool ResetSelectionOnMouseUp() const { return FResetSelectionOnMouseUp; }
  void SetResetSelectionOnMouseUp(bool AValue) { FResetSelectionOnMouseUp = AValue; }
  void HandleMouseUp(const TdxMouseEventArgs& AArgs) override;

private:
  bool FResetSelectionOnMouseUp = true;
};

// A press that placed the caret: a release without a drag offers the
// hyperlink under the pointer its click.
class TdxBeginMouseDragHyperlinkClickHandleHelperState
    : public TdxRichEditBeginMouseDragHelperState {
public:
  using TdxRichEditBeginMouseDragHelperState::TdxRichEditBeginMouseDragHelperState;
  void HandleMouseUp(const TdxMouseEventArgs& AArgs) override;
};

// ---- Extending the selection ------------------------------------------------------

class TdxContinueSelectionByRangesMouseHandlerState : public TdxRichEditMouseCustomState,
                                                      public IdxEndDocumentUpdateHandler {
public:
  TdxContinueSelectionByRangesMouseHandlerState(
      TdxRichEditMouseController* AController, TdxBoxAccessorKind AInitialBoxAccessor,
      TdxRichEditHitTestResultCore* AInitialHitTestResult);
  ~TdxContinueSelectionByRangesMouseHandlerState() override;

  TdxBoxAccessorKind InitialBoxAccessor() const { return FInitialBoxAccessor; }
  TdxTableCell* StartCell() const { return FStartCell; }
  // The stored hit, hit-tested again at its point after a layout reset.
  TdxRichEditHitTestResultCore* GetInitialHitTestResult();
  TdxBoxBase* InitialBox() const;

  bool CanShowToolTip() override { return true; }
  bool AutoScrollEnabled() override { return true; }
  bool StopClickTimerOnStart() override { return true; }
  void Start() override;
  void Finish() override;
  void HandleMouseMove(const TdxMouseEventArgs& AArgs) override;
  void HandleMouseUp(const TdxMouseEventArgs& AArgs) override;
  void HandleMouseWheel(const TdxMouseEventArgs& AArgs) override;
  void HandleEndDocumentUpdate(TdxDocumentUpdateCompleteEventArgs& AArgs) override;

  void ContinueSelection(const TdxMouseEventArgs& AArgs) override;
  virtual TdxRichEditCursors GetCursor(const TdxMouseEventArgs& AArgs);

protected:
  virtual std::unique_ptr<TdxExtendSelectionByRangesCommandBase> CreateExtendSelectionCommand() = 0;
  // The base step: one extend command from the initial box to the point.
  void ExtendSelection(const TdxMouseEventArgs& AArgs);
  void SetMouseCursor(TdxRichEditCursors ACursor);
  std::unique_ptr<TdxRichEditHitTestResultCore> HitTestCharacter(TPoint APoint);
  TdxParagraph* GetParagraphAtPoint(TPoint APoint);
  TdxTableCell* GetCellAtPoint(TPoint APoint);
  bool IsOtherCellOfStartTable(TPoint APoint);
  // The cell holding the start cell's first paragraph at the level.
  TdxTableCell* StartCellAtLevel(int32_t ANestingLevel) const;
  // Makes the state current; the caller lives on to the end of its step.
  void SwitchTo(TdxRichEditMouseCustomState* AState);

private:
  void OnEndDocumentUpdate(void* ASender, TdxDocumentUpdateCompleteEventArgs& AArgs);

  std::unique_ptr<TdxRichEditHitTestResultCore> FInitialHitTestResult;
  TdxBoxAccessorKind FInitialBoxAccessor;
  bool FIsInvalidInitialHitTestResult = false;
  TdxTableCell* FStartCell = nullptr;
  bool FSubscribed = false;
};

class TdxContinueSelectionByCharactersMouseHandlerState
    : public TdxContinueSelectionByRangesMouseHandlerState {
public:
  using TdxContinueSelectionByRangesMouseHandlerState::
      TdxContinueSelectionByRangesMouseHandlerState;
  void ContinueSelection(const TdxMouseEventArgs& AArgs) override;

protected:
  std::unique_ptr<TdxExtendSelectionByRangesCommandBase> CreateExtendSelectionCommand() override;
};

class TdxContinueSelectionByWordsAndParagraphsMouseHandlerStateBase
    : public TdxContinueSelectionByRangesMouseHandlerState {
public:
  using TdxContinueSelectionByRangesMouseHandlerState::
      TdxContinueSelectionByRangesMouseHandlerState;
  void ContinueSelection(const TdxMouseEventArgs& AArgs) override;

protected:
  virtual TdxRichEditMouseCustomState*
  CreateTableRowsState(TdxRichEditHitTestResultCore* AInitialHitTestResult,
                       int32_t ANestingLevel) = 0;
};

class TdxContinueSelectionByWordsMouseHandlerState
    : public TdxContinueSelectionByWordsAndParagraphsMouseHandlerStateBase {
public:
  using TdxContinueSelectionByWordsAndParagraphsMouseHandlerStateBase::
      TdxContinueSelectionByWordsAndParagraphsMouseHandlerStateBase;

protected:
  std::unique_ptr<TdxExtendSelectionByRangesCommandBase> CreateExtendSelectionCommand() override;
  TdxRichEditMouseCustomState* CreateTableRowsState(TdxRichEditHitTestResultCore* AInitialHit,
                                                    int32_t ANestingLevel) override;
};

class TdxContinueSelectionByParagraphsMouseHandlerState
    : public TdxContinueSelectionByWordsAndParagraphsMouseHandlerStateBase {
public:
  using TdxContinueSelectionByWordsAndParagraphsMouseHandlerStateBase::
      TdxContinueSelectionByWordsAndParagraphsMouseHandlerStateBase;

protected:
  std::unique_ptr<TdxExtendSelectionByRangesCommandBase> CreateExtendSelectionCommand() override;
  TdxRichEditMouseCustomState* CreateTableRowsState(TdxRichEditHitTestResultCore* AInitialHit,
                                                    int32_t ANestingLevel) override;
};

class TdxContinueSelectionByLinesMouseHandlerState
    : public TdxContinueSelectionByRangesMouseHandlerState {
public:
  using TdxContinueSelectionByRangesMouseHandlerState::
      TdxContinueSelectionByRangesMouseHandlerState;
  void ContinueSelection(const TdxMouseEventArgs& AArgs) override;
  TdxRichEditCursors GetCursor(const TdxMouseEventArgs&) override {
    return TdxRichEditCursors::ReverseArrow;
  }

protected:
  std::unique_ptr<TdxExtendSelectionByRangesCommandBase> CreateExtendSelectionCommand() override;
};

class TdxContinueSelectionByTableRowsMouseHandlerStateBase
    : public TdxContinueSelectionByRangesMouseHandlerState {
public:
  TdxContinueSelectionByTableRowsMouseHandlerStateBase(TdxRichEditMouseController* AController,
                                                       TdxBoxAccessorKind AInitialBoxAccessor,
                                                       TdxRichEditHitTestResultCore* AInitialHit,
                                                       int32_t ANestingLevel);
  int32_t NestingLevel() const { return FNestingLevel; }
  void ContinueSelection(const TdxMouseEventArgs& AArgs) override;
  TdxRichEditCursors GetCursor(const TdxMouseEventArgs&) override {
    return TdxRichEditCursors::ReverseArrow;
  }

protected:
  std::unique_ptr<TdxExtendSelectionByRangesCommandBase> CreateExtendSelectionCommand() override;
  virtual bool ShouldLeaveState(TPoint APoint);
  // Back to the text unit the gesture came from.
  virtual void LeaveState(const TdxMouseEventArgs& AArgs);
  int32_t StartLogPosition();

private:
  int32_t FNestingLevel;
};

class TdxContinueSelectionByStartTableRowsMouseHandlerState
    : public TdxContinueSelectionByTableRowsMouseHandlerStateBase {
public:
  // The nesting level is that of the initial hit's row's table.
  TdxContinueSelectionByStartTableRowsMouseHandlerState(TdxRichEditMouseController* AController,
                                                        TdxBoxAccessorKind AInitialBoxAccessor,
                                                        TdxRichEditHitTestResultCore* AInitialHit);
  int32_t StartRowIndex() const { return FStartRowIndex; }
  void SetStartRowIndex(int32_t AValue) { FStartRowIndex = AValue; }

protected:
  std::unique_ptr<TdxExtendSelectionByRangesCommandBase> CreateExtendSelectionCommand() override;
  bool ShouldLeaveState(TPoint APoint) override;

private:
  int32_t FStartRowIndex = 0;
};

class TdxContinueSelectionByTableRowsAfterCharactersMouseHandlerState
    : public TdxContinueSelectionByTableRowsMouseHandlerStateBase {
public:
  using TdxContinueSelectionByTableRowsMouseHandlerStateBase::
      TdxContinueSelectionByTableRowsMouseHandlerStateBase;
};

class TdxContinueSelectionByTableRowsAfterRowMouseHandlerState
    : public TdxContinueSelectionByTableRowsMouseHandlerStateBase {
public:
  using TdxContinueSelectionByTableRowsMouseHandlerStateBase::
      TdxContinueSelectionByTableRowsMouseHandlerStateBase;

protected:
  void LeaveState(const TdxMouseEventArgs& AArgs) override;
};

class TdxContinueSelectionByTableRowsAfterWordsMouseHandlerState
    : public TdxContinueSelectionByTableRowsMouseHandlerStateBase {
public:
  using TdxContinueSelectionByTableRowsMouseHandlerStateBase::
      TdxContinueSelectionByTableRowsMouseHandlerStateBase;
  TdxRichEditCursors GetCursor(const TdxMouseEventArgs&) override {
    return TdxRichEditCursors::IBeam;
  }

protected:
  void LeaveState(const TdxMouseEventArgs& AArgs) override;
};

class TdxContinueSelectionByTableRowsAfterParagraphsMouseHandlerState
    : public TdxContinueSelectionByTableRowsMouseHandlerStateBase {
public:
  using TdxContinueSelectionByTableRowsMouseHandlerStateBase::
      TdxContinueSelectionByTableRowsMouseHandlerStateBase;

protected:
  void LeaveState(const TdxMouseEventArgs& AArgs) override;
};

class TdxContinueSelectionByTableColumnsMouseHandlerState
    : public TdxContinueSelectionByRangesMouseHandlerState {
public:
  TdxContinueSelectionByTableColumnsMouseHandlerState(TdxRichEditMouseController* AController,
                                                      TdxBoxAccessorKind AInitialBoxAccessor,
                                                      TdxRichEditHitTestResultCore* AInitialHit,
                                                      int32_t AStartColumnIndex,
                                                      int32_t ANestedLevel);
  int32_t StartColumnIndex() const { return FStartColumnIndex; }
  int32_t NestedLevel() const { return FNestedLevel; }
  void ContinueSelection(const TdxMouseEventArgs& AArgs) override;
  TdxRichEditCursors GetCursor(const TdxMouseEventArgs&) override {
    return TdxRichEditCursors::SelectColumn;
  }

protected:
  std::unique_ptr<TdxExtendSelectionByRangesCommandBase> CreateExtendSelectionCommand() override;

private:
  int32_t FStartColumnIndex;
  int32_t FNestedLevel;
};

class TdxContinueSelectionByTableCellsMouseHandlerStateBase
    : public TdxContinueSelectionByRangesMouseHandlerState {
public:
  using TdxContinueSelectionByRangesMouseHandlerState::
      TdxContinueSelectionByRangesMouseHandlerState;
  // The cell the block starts from; the start cell of the gesture unless
  // set.
  TdxTableCell* BlockStartCell() const;
  void SetBlockStartCell(TdxTableCell* AValue) { FBlockStartCell = AValue; }
  void ContinueSelection(const TdxMouseEventArgs& AArgs) override;

protected:
  std::unique_ptr<TdxExtendSelectionByRangesCommandBase> CreateExtendSelectionCommand() override;
  virtual bool ShouldLeaveState(TPoint APoint);
  virtual void LeaveState() {}

private:
  TdxTableCell* FBlockStartCell = nullptr;
};

class TdxContinueSelectionByStartTableCellsMouseHandlerState
    : public TdxContinueSelectionByTableCellsMouseHandlerStateBase {
public:
  using TdxContinueSelectionByTableCellsMouseHandlerStateBase::
      TdxContinueSelectionByTableCellsMouseHandlerStateBase;
  TdxRichEditCursors GetCursor(const TdxMouseEventArgs&) override {
    return TdxRichEditCursors::SelectTableCell;
  }
};

class TdxContinueSelectionByTableCellsMouseHandlerState
    : public TdxContinueSelectionByTableCellsMouseHandlerStateBase {
public:
  using TdxContinueSelectionByTableCellsMouseHandlerStateBase::
      TdxContinueSelectionByTableCellsMouseHandlerStateBase;

protected:
  bool ShouldLeaveState(TPoint APoint) override;
  void LeaveState() override;
};

} // namespace zendrel
