/*
 * Connects a Qt widget with the ruler logic in FRuler: paint and mouse events go in, while cursor,
 * size and origin requests come back through IdxRulerWindow. FRuler is empty until CreateRuler
 * runs and again after DestroyRuler; in between times the window draws nothing and drops mouse
 * input.
 */
#include "widgets/RulerControls.h"

#include <QtGui/QMouseEvent>

#include "engine/control/mouse/MouseController.h"
#include "engine/control/rulers/RulerMouseHandler.h"
#include "platform/drawing/Graphics.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel {

TdxCustomRichEditRulerControl::TdxCustomRichEditRulerControl(TdxCustomRichEditControl* AOwner)
    : TdxWindowControl(AOwner), FOwner(AOwner) {
  setFocusPolicy(Qt::NoFocus);
  // Moves arrive even with no button held.
  setMouseTracking(true);
  setContextMenuPolicy(Qt::PreventContextMenu);
  setMinimumSize(0, 0);
  setGeometry(0, 0, 5, 5);
}

TdxCustomRichEditRulerControl::~TdxCustomRichEditRulerControl() {
  // Runs while this object is still whole: it stops painting and releases the handle before the
  // logic goes. The logic was given a pointer to this window, so it is freed here and not left to
  // member destruction.
  BeginDestroy();
  FRuler.reset();
}

void TdxCustomRichEditRulerControl::SetRulerCursor(TdxRichEditCursors ACursor) {
  setCursor(RichEditCursorOf(ACursor));
}

TPoint TdxCustomRichEditRulerControl::ViewOrigin() const {
  // Shifts the view's corner into the ruler's own pixels: a view at Left 30 with the ruler at x 10
  // gives 20. The result is negative when the view starts before the ruler.
  const TRect& view = FOwner->ViewPixelArea();
  return {view.Left - x(), view.Top - y()};
}

void TdxCustomRichEditRulerControl::PaintClientArea(TdxGraphics* AGraphics) {
  if (FRuler)
    FRuler->DrawRuler(AGraphics);
}

// AKind is 0 for a press, 1 for a move and anything else for a release.
void TdxCustomRichEditRulerControl::ForwardMouse(QMouseEvent* AEvent, bool ADouble, int AKind) {
  if (!FRuler)
    return;
  TdxMouseButtons buttons;
  TdxMouseButton button;
  // Qt names here the button that caused the event, which for a move is none, even during a drag.
  if (RichEditMouseButtonOf(AEvent->button(), button))
    buttons.Include(button);
  TShiftState shift = RichEditMouseShiftOf(AEvent);
  if (ADouble)
    shift.Include(TShiftStateItem::Double);
  const QPoint point = AEvent->position().toPoint();
  const TdxMouseEventArgs args(buttons, shift, TPoint{point.x(), point.y()});
  switch (AKind) {
  case 0:
    FRuler->MouseDown(args);
    break;
  case 1:
    FRuler->MouseMove(args);
    break;
  default:
    FRuler->MouseUp(args);
    break;
  }
  AEvent->accept();
}

void TdxCustomRichEditRulerControl::mousePressEvent(QMouseEvent* AEvent) {
  ForwardMouse(AEvent, false, 0);
}
void TdxCustomRichEditRulerControl::mouseDoubleClickEvent(QMouseEvent* AEvent) {
  // A double click is passed on as another press, told apart only by Double in the shift state.
  ForwardMouse(AEvent, true, 0);
}
void TdxCustomRichEditRulerControl::mouseMoveEvent(QMouseEvent* AEvent) {
  ForwardMouse(AEvent, false, 1);
}
void TdxCustomRichEditRulerControl::mouseReleaseEvent(QMouseEvent* AEvent) {
  ForwardMouse(AEvent, false, 2);
}

void TdxCustomRichEditRulerControl::contextMenuEvent(QContextMenuEvent* AEvent) {
  // Reported handled: a ruler shows no menu.
  AEvent->accept();
}

void TdxCustomRichEditRulerControl::wheelEvent(QWheelEvent* AEvent) {
  // Accepted so that the wheel does not travel on to the parent widget.
  AEvent->accept();
}

bool TdxCustomRichEditRulerControl::event(QEvent* AEvent) {
  // The window lost the mouse: a running drag is cancelled.
  if (AEvent->type() == QEvent::UngrabMouse && FRuler)
    FRuler->CancelMode();
  return TdxWindowControl::event(AEvent);
}

void TdxHorizontalRichEditRuler::CreateRuler() {
  FRuler = std::make_unique<TdxHorizontalRulerControl>(RichEditControl(), this);
  // The mouse controller belongs to the ruler just made, so the painter has to be set again after
  // each creation.
  FRuler->MouseController()->SetFeedbackPainter(RichEditControl());
}

TdxHorizontalRulerControl* TdxHorizontalRichEditRuler::HorizontalRuler() const {
  // The cast relies on CreateRuler above being what fills FRuler; before that the result is null.
  return static_cast<TdxHorizontalRulerControl*>(FRuler.get());
}

void TdxVerticalRichEditRuler::CreateRuler() {
  FRuler = std::make_unique<TdxVerticalRulerControl>(RichEditControl(), this);
  FRuler->MouseController()->SetFeedbackPainter(RichEditControl());
}

TdxVerticalRulerControl* TdxVerticalRichEditRuler::VerticalRuler() const {
  return static_cast<TdxVerticalRulerControl*>(FRuler.get());
}

} // namespace zendrel
