// The window every editor window derives from: it paints its client area
// into a picture through the drawing surface and hands the finished picture
// to the window (a paint of part of the window, such as a caret blink,
// draws and hands over only that part, clipped), scrolls its content while
// the middle button holds it, tells its descendants when the window system's
// resources for it come and go, takes the focus on a click, and turns the
// touch screen's fingers and the touchpad's pinch into panning, zooming
// and clicks.
#pragma once

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

#include <cstdint>

#include <atomic>
#include <memory>

class QNativeGestureEvent;
class QTouchEvent;

namespace zendrel {

class Bitmap;
class TdxGraphics;
class Timer;

enum class TcxDirection : uint8_t { Left, Right, Up, Down };

// The touch gestures a window may take, by their system numbers.
enum class TdxInteractiveGesture : uint8_t {
  Zoom = 3,
  Pan = 4,
  Rotate = 5,
  TwoFingerTap = 6,
  PressAndTap = 7
};
// A set of gestures: bit (1 << number).
using TdxInteractiveGestures = uint32_t;
constexpr TdxInteractiveGestures GestureBit(TdxInteractiveGesture AGesture) {
  return 1u << static_cast<uint32_t>(AGesture);
}
// How a finger pans: the pan itself, one finger up and down, one finger
// sideways, the gutter that keeps a pan to one direction, inertia.
namespace TdxPanOption {
constexpr uint32_t Pan = 1;
constexpr uint32_t SingleFingerVertical = 2;
constexpr uint32_t SingleFingerHorizontal = 4;
constexpr uint32_t Gutter = 8;
constexpr uint32_t Inertia = 16;
constexpr uint32_t All = 31;
} // namespace TdxPanOption

class TdxWindowControl : public QWidget {
public:
  explicit TdxWindowControl(QWidget* AParent = nullptr);
  ~TdxWindowControl() override;

  // The window was shown at least once since it was created or re-parented.
  bool HandleAllocated() const { return FHandleAllocated; }
  bool IsDestroying() const { return FDestroying; }

  // ---- Middle-button scrolling ----
  // Pixels the mouse may move from where scrolling started (up or down)
  // before the content moves, and the milliseconds between two steps.
  static constexpr int32_t ContentScrollDeadZone = 8;
  static constexpr uint32_t ContentScrollInterval = 50;
  // Scrolls the content vertically, one step every interval towards the
  // mouse, more lines a step the farther it is from AStart (client
  // pixels). A press of any button, a release of the middle button after
  // the mouse left the dead zone, Esc or the loss of the focus ends it.
  void StartContentScrolling(QPoint AStart);
  void StopContentScrolling();
  bool IsScrollingContent() const { return FIsScrollingContent; }

  // ---- Touch settings ----
  // The gestures the window takes: its defaults (pan, zoom, press-and-tap)
  // until set; a gesture left out is not acted on.
  TdxInteractiveGestures InteractiveGestures() const { return FInteractiveGestures; }
  void SetInteractiveGestures(TdxInteractiveGestures AValue) { FInteractiveGestures = AValue; }
  // The pan options without the pan flag itself (TdxPanOption bits).
  uint32_t InteractiveGestureOptions() const { return FInteractiveGestureOptions; }
  void SetInteractiveGestureOptions(uint32_t AValue) { FInteractiveGestureOptions = AValue; }
  TdxInteractiveGestures GetDefaultInteractiveGestures() const;
  uint32_t GetDefaultInteractiveGestureOptions() const {
    return GetDefaultPanOptions() & ~TdxPanOption::Pan;
  }
  virtual bool IsDefaultGesture(TdxInteractiveGesture AGesture) const;
  virtual uint32_t GetDefaultPanOptions() const { return TdxPanOption::All; }
  // The gesture options' pan flags, with the pan flag when panning is
  // among the gestures taken.
  uint32_t GetPanOptions() const;
  virtual bool AllowGesture(TdxInteractiveGesture AGesture) const {
    return IsDefaultGesture(AGesture);
  }

protected:
  // ---- Touch ----
  // A descendant that sets Qt::WA_AcceptTouchEvents gets the touch
  // screen's fingers through these: one finger pans the content from a
  // pan area and clicks where it only tapped; a finger put down elsewhere
  // (on an object's handle) presses, drags and releases the left button;
  // two fingers pinch the zoom. The touchpad's pinch zooms too.
  // Which directions a finger pans; only the vertical one here.
  virtual bool AllowPan(Qt::Orientation AOrientation) const { return AOrientation == Qt::Vertical; }
  // Whether a finger put down at AClientPoint pans (or taps): in the
  // window and off its scroll bars.
  virtual bool IsPanArea(QPoint AClientPoint);
  virtual bool IsScrollBarsArea(QPoint) { return false; }
  virtual void BeginGestureScroll(QPoint) {}
  virtual void EndGestureScroll() {}
  // The finger moved by (ADeltaX, ADeltaY) pixels; nothing here.
  virtual void GestureScroll(int32_t, int32_t) {}
  // 400 is one whole zoom step; a positive delta zooms in.
  virtual void Zoom(int32_t, bool& AHandled) { AHandled = true; }
  // A finger is on the screen from the first press to the last release.
  virtual void TouchStateChanged(bool) {}

  // Draws the client area; the surface is in pixels of the client area and
  // may be clipped to the part that is repainted.
  virtual void PaintClientArea(TdxGraphics* AGraphics) = 0;
  // Run at the first show, again at the first show after a re-parent, and
  // (DestroyHandle) before the window goes or changes parent.
  virtual void CreateHandle() {}
  virtual void DestroyHandle() {}
  // One step of middle-button scrolling; nothing here.
  virtual void ScrollContent(TcxDirection) {}
  // The descendant's destructor calls this before it tears its parts down.
  void BeginDestroy();

  void paintEvent(QPaintEvent* AEvent) override;
  void showEvent(QShowEvent* AEvent) override;
  bool event(QEvent* AEvent) override;

private:
  // PressAndTap: a second finger came down beside a still first one;
  // Done: the gesture is over, the fingers only have to go.
  enum class TTouchMode : uint8_t { None, Tap, Pan, Pinch, Press, PressAndTap, Done };
  // Whether the gesture is among those taken and the window allows it.
  bool TakesGesture(TdxInteractiveGesture AGesture) const;
  // Press-and-tap asks for the context menu at the finger that stays, as a
  // right click there does.
  void ShowContextMenuByTouch(QPointF APosition);
  // True when the touch event was the window's.
  bool HandleTouchEvent(QTouchEvent* AEvent);
  bool HandleNativeGesture(QNativeGestureEvent* AEvent);
  // The left button as a finger works it, through the mouse handlers.
  void SendTouchMouseEvent(QEvent::Type AType, QPointF APosition);
  void FocusOnTouch();
  // Zooms by the whole part of the touchpad's deltas; the rest waits.
  void ZoomBy(double ADelta);
  void OnContentScrollTimer();
  // True when the event belonged to the scrolling and goes no further.
  bool HandleContentScrollingEvent(QEvent* AEvent);

  // The client area's picture, kept from paint to paint at the window's
  // size: a partial paint redraws only its part of it.
  std::unique_ptr<Bitmap> FPicture;
  std::unique_ptr<Timer> FContentScrollTimer;
  QPoint FContentScrollStart;
  QPoint FContentScrollMouse;
  bool FContentScrollLeftDeadZone = false;
  bool FIsScrollingContent = false;
  TTouchMode FTouchMode = TTouchMode::None;
  QPointF FTouchStart;
  QPointF FTouchLast;
  double FPinchDistance = 0;
  TdxInteractiveGestures FInteractiveGestures = 0;
  uint32_t FInteractiveGestureOptions = 0;
  int32_t FPinchApplied = 0;
  double FZoomRemainder = 0;
  bool FHandleAllocated = false;
  // Also read by the layout worker, which raises page events until the
  // control's inner part has stopped it.
  std::atomic<bool> FDestroying{false};
};

} // namespace zendrel
