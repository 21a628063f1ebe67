// Small helpers the views hold beside themselves: which mouse cursor a
// point over the view shows, and the table view info controller's base.
#pragma once

#include "engine/model/RichEditControl.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxRichEditHitTestResultCore;
class TdxRichEditView;

// What the control's selection manager decides under a point: whether it
// lies on a comment or its more button, whether a table border there may be
// dragged, and whether a press there would select a whole table row, cell
// or column, or a whole line from the selection bar.
class IdxCursorSelectionQuery {
public:
  virtual ~IdxCursorSelectionQuery() = default;
  virtual bool ShouldSelectCommentMoreButton(TdxRichEditHitTestResultCore* AHitTestResult) = 0;
  virtual bool ShouldSelectComment(TdxRichEditHitTestResultCore* AHitTestResult) = 0;
  virtual bool CanResizeTableRow(TdxRichEditHitTestResultCore* AHitTestResult) = 0;
  virtual bool CanResizeTableCellsHorizontally(TdxRichEditHitTestResultCore* AHitTestResult) = 0;
  virtual bool ShouldSelectEntireTableRow(TdxRichEditHitTestResultCore* AHitTestResult) = 0;
  virtual bool ShouldSelectEntireTableCell(TdxRichEditHitTestResultCore* AHitTestResult) = 0;
  virtual bool ShouldSelectEntireTableColumn(TdxRichEditHitTestResultCore* AHitTestResult) = 0;
  virtual bool ShouldSelectEntireRow(TdxRichEditHitTestResultCore* AHitTestResult) = 0;
};

// The cursor for a point, first match wins: resize and move handles (and,
// away from them, the hand over a comment's more button, the I-beam over a
// comment and size-all over a floating object the user may move), the table borders
// that may be dragged, the table row, cell and column selection cursors,
// floating objects of a read-only control (the text cursor), the selection
// bar, then the arrow over selected text and the I-beam (slanted over
// italic text) over the rest.
class TdxMouseCursorCalculator {
public:
  // AQuery may be nil: no table or selection-bar cursors then.
  explicit TdxMouseCursorCalculator(TdxRichEditView* AView,
                                    IdxCursorSelectionQuery* AQuery = nullptr)
      : FView(AView), FQuery(AQuery) {}
  // AHitTestResult may be nil: the nearest page is tested then.
  TdxRichEditCursors Calculate(TdxRichEditHitTestResultCore* AHitTestResult,
                               const TPoint& APhysicalPoint) const;

private:
  TdxRichEditCursors CalculateHotZoneCursor(TdxRichEditHitTestResultCore* AHitTestResult) const;
  // The table border and table selection cursors, else Default.
  TdxRichEditCursors CalculateTableCursor(TdxRichEditHitTestResultCore* AHitTestResult) const;
  TdxRichEditCursors CalculateTextCursor(TdxRichEditHitTestResultCore* AHitTestResult) const;
  bool IsEditable() const;
  // A floating object of the active piece table lies under the point.
  bool IsSelectableFloatingObject(TdxRichEditHitTestResultCore* AHitTestResult) const;

  TdxRichEditView* FView;
  IdxCursorSelectionQuery* FQuery;
};

class TdxTableViewInfoController {
public:
  TdxTableViewInfoController() = default;
  TdxTableViewInfoController(const TdxTableViewInfoController&) = delete;
  TdxTableViewInfoController& operator=(const TdxTableViewInfoController&) = delete;
  virtual ~TdxTableViewInfoController() = default;
  const TPoint& MousePosition() const { return FMousePosition; }
  // A different point is stored and reported.
  void SetMousePosition(const TPoint& AValue);
  virtual void OnMousePositionChanged() {}
  virtual void CreateDecorator() = 0;
  virtual void Update() = 0;

private:
  TPoint FMousePosition;
};

} // namespace zendrel
