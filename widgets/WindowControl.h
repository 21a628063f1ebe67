// The window every editor window derives from: it paints its client area
// into a picture through the drawing surface and hands the finished picture
// to the window (a paint of part of the window, such as a caret blink,
// draws and hands over only that part, clipped), scrolls its content while
// the middle button holds it, tells its descendants when the window system's
// resources for it come and go, and takes the focus on a click.
#pragma once

#include <QtWidgets/QWidget>

#include <atomic>
#include <memory>

namespace zendrel {

class Bitmap;
class TdxGraphics;
class Timer;

enum class TcxDirection : uint8_t { Left, Right, Up, Down };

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

protected:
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
  bool FHandleAllocated = false;
  // Also read by the layout worker, which raises page events until the
  // control's inner part has stopped it.
  std::atomic<bool> FDestroying{false};
};

} // namespace zendrel
