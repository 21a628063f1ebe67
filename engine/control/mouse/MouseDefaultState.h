// The mouse state current whenever no gesture runs: what a left press
// means (a table row, column or cell to select, a floating object or a
// picture, a line in the selection bar, an added range, an extended
// selection, a hyperlink, a drag of the selection, or the caret), double
// and triple clicks, the context menu's caret and the cursor while the
// mouse hovers; and the handler that decides whether a click follows a
// hyperlink.
#pragma once

#include <functional>
#include <memory>

#include "engine/control/mouse/MouseController.h"
#include "engine/model/RichEditControl.h"

namespace zendrel {

class TdxFloatingObjectAnchorRun;
class TdxFloatingObjectBox;
class TdxPieceTableIterator;
class TdxTableRowViewInfoBase;
class TdxVirtualTableColumn;

class TdxHyperlinkMouseClickHandler {
public:
  explicit TdxHyperlinkMouseClickHandler(IdxRichEditControl* AControl) : FControl(AControl) {}
  IdxRichEditControl* Control() const { return FControl; }
  // A release without a drag: the hyperlink under a left-button release.
  void HandleMouseUp(const TdxMouseEventArgs& AArgs);
  // Offers the hyperlink of the hit its click; True when it was followed
  // (or an event handler took it).
  bool TryProcessHyperlinkClick(TdxRichEditHitTestResultCore* AHitTestResult);

private:
  IdxRichEditControl* FControl;
};

class TdxRichEditMouseDefaultState : public TdxRichEditMouseCustomState {
public:
  using TdxRichEditMouseCustomState::TdxRichEditMouseCustomState;

  bool CanShowToolTip() override { return true; }
  bool AutoScrollEnabled() override { return false; }
  bool StopClickTimerOnStart() override { return false; }
  void UpdateHover(const TdxMouseEventArgs& AArgs, TPoint APoint,
                   TdxRichEditHitTestResultCore* AHitTestResult) override;
  void HandleMouseDown(const TdxMouseEventArgs& AArgs) override;
  void HandleMouseDoubleClick(const TdxMouseEventArgs& AArgs) override;
  void HandleMouseTripleClick(const TdxMouseEventArgs& AArgs) override;
  bool HandlePopupMenu(const TdxMouseEventArgs& AArgs) override;
  // A drag from outside the control: its state takes over when the data
  // would paste and dropping is allowed.
  void DoDragEnter(TdxDragEventArgs& AArgs) override;

  void HandleMouseDown(TPoint APoint);
  void HandleMouseDown(TdxRichEditHitTestResultCore* AHitTestResult);
  // The cursor of a point: the selection bar's, a table column's or
  // cell's arrow, else the view's.
  TdxRichEditCursors CalculateCursor(TdxRichEditHitTestResultCore* AHitTestResult, TPoint APoint);
  bool IsMouseDownInSelection(int32_t ALogPosition);

protected:
  // A press on a handle of the selected object starts its resize or
  // rotation; True when a handle took the press.
  bool TryActivateHotZone(TdxRichEditHitTestResultCore* AHitTestResult);
  void BeginResizeTableRowState(TdxRichEditHitTestResultCore* AHitTestResult,
                                TdxTableRowViewInfoBase* ATableRow);
  void BeginResizeTableCellsHorizontallyState(TdxRichEditHitTestResultCore* AHitTestResult,
                                              std::unique_ptr<TdxVirtualTableColumn> AColumn);
  void BeginTableColumnsSelectionState(TdxRichEditHitTestResultCore* AHitTestResult);
  void BeginTableCellsSelectionState(TdxRichEditHitTestResultCore* AHitTestResult);
  void SelectTableRow(TdxRichEditHitTestResultCore* AHitTestResult);
  void SelectFloatingObject(TdxRichEditHitTestResultCore* AHitTestResult, bool AAllowDrag);
  void SelectLine(TdxRichEditHitTestResultCore* AHitTestResult);
  void AddSelection(TdxRichEditHitTestResultCore* AHitTestResult);
  void ExtendSelectionToHit(TdxRichEditHitTestResultCore* AHitTestResult);
  void SelectInlinePicture(TdxRichEditHitTestResultCore* AHitTestResult);
  void BeginSelectionOrDrag(TdxRichEditHitTestResultCore* AHitTestResult);
  void BeginCharacterSelection(TdxRichEditHitTestResultCore* AHitTestResult);
  void BeginContentDrag(TdxRichEditHitTestResultCore* AHitTestResult,
                        bool AResetSelectionOnMouseUp);
  // Waits for the drag size, then runs ADragState.
  void BeginMouseDragState(TdxRichEditHitTestResultCore* AHitTestResult,
                           TdxRichEditMouseCustomState* ADragState);
  void SelectParagraph(TdxRichEditHitTestResultCore* AHitTestResult);
  void SelectWord(TdxRichEditHitTestResultCore* AHitTestResult);

  bool IsHitInsideSelection(TdxRichEditHitTestResultCore* AHitTestResult);
  // The page area at the point in any piece table; nil off the pages.
  std::unique_ptr<TdxRichEditHitTestResultCore> PageAreaHitTest(TPoint APoint);
  // Another piece table than the active one: a text box's, or a header's
  // or footer's in the print layout.
  bool ShouldActivatePieceTable(TdxRichEditHitTestResultCore* AHitTestResult);
  bool ShouldSelectFloatingObject(TdxRichEditHitTestResultCore* AHitTestResult);
  // The point lies in a text box's text area (not on its frame).
  bool IsTextBoxContentHit(TdxFloatingObjectBox* ABox, TPoint ALogicalPoint);
  // Enters the text box of AAnchor and puts the caret at the click.
  bool TryActivateTextBox(TdxFloatingObjectAnchorRun* AAnchor,
                          TdxRichEditHitTestResultCore* AHitTestResult);
  // A press outside the active text box (and its own objects) leaves it.
  bool ShouldDeactivateTextBox(TdxRichEditHitTestResultCore* AHitTestResult);
  // Leaves the active text box (or another piece table) for the one the
  // press lies in and handles the press there.
  void ActivateOuterPieceTable(TdxRichEditHitTestResultCore* AHitTestResult);
  bool IsInlinePictureHit(TdxRichEditHitTestResultCore* AHitTestResult);
  bool IsFloatingObjectSelected(TdxFloatingObjectBox* ABox);
  bool ShouldAddSelection();
  bool IsInActivePieceTable(TdxRichEditHitTestResultCore* AHitTestResult);
  bool TryHandleHyperlinkClick(TdxRichEditHitTestResultCore* AHitTestResult);

private:
  // The key is held: in the press's own key state or on the keyboard now.
  bool IsKeyHeld(TShiftStateItem AKey) const;
  void ClearMultiSelection();
  void PlaceCaretToPhysicalPoint(TPoint APoint);
  void SetSelection(int32_t AStart, int32_t AEnd, bool AClearMultiSelection);
  void SelectByIterator(TdxPieceTableIterator* AIterator, int32_t APosition, bool AAdd);
  void BeginMultiSelection();

  TShiftState FPressShift;
};

} // namespace zendrel
