// Small helpers the views hold beside themselves: which mouse cursor a
// point over the view shows, and the table view info controller's base.
#pragma once

#include "engine/model/RichEditControl.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxRichEditHitTestResultCore;
class TdxRichEditView;

// Whether the table border under a point may be dragged: the control
// answers with its selection manager and the table commands.
class IdxTableBorderResizeQuery {
public:
  virtual ~IdxTableBorderResizeQuery() = default;
  virtual bool CanResizeTableRow(TdxRichEditHitTestResultCore* AHitTestResult) = 0;
  virtual bool CanResizeTableCellsHorizontally(TdxRichEditHitTestResultCore* AHitTestResult) = 0;
};

// The cursor for a point: resize and move handles, the table borders the
// query lets drag, floating objects, the arrow over selected text, the
// I-beam (slanted over italic text) over the rest. The table selection and
// selection-bar cursors come with the control's selection manager.
class TdxMouseCursorCalculator {
public:
  // ABorders may be nil: no table border cursors then.
  explicit TdxMouseCursorCalculator(TdxRichEditView* AView,
                                    IdxTableBorderResizeQuery* ABorders = nullptr)
      : FView(AView), FBorders(ABorders) {}
  // AHitTestResult may be nil: the nearest page is tested then.
  TdxRichEditCursors Calculate(TdxRichEditHitTestResultCore* AHitTestResult,
                               const TPoint& APhysicalPoint) const;
  // ResizeRow over a row border, ResizeColumn over a vertical border that
  // may be dragged, else Default.
  TdxRichEditCursors CalculateTableBorderCursor(TdxRichEditHitTestResultCore* AHitTestResult) const;

private:
  TdxRichEditCursors CalculateHotZoneCursor(TdxRichEditHitTestResultCore* AHitTestResult) const;
  TdxRichEditCursors CalculateTextCursor(TdxRichEditHitTestResultCore* AHitTestResult) const;
  bool IsEditable() const;
  // A floating object of the active piece table lies under the point.
  bool IsSelectableFloatingObject(TdxRichEditHitTestResultCore* AHitTestResult) const;

  TdxRichEditView* FView;
  IdxTableBorderResizeQuery* FBorders;
};

// The base of controllers that decorate tables under the mouse; nothing
// derives from it yet, and views hold none.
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
