// The window every editor window derives from: it paints its client area
// into a picture through the drawing surface and hands the finished picture
// to the window (a paint of part of the window, such as a caret blink,
// draws and hands over only that part, clipped), tells its descendants when the window system's
// resources for it come and go, and takes the focus on a click.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

namespace zendrel {

class Bitmap;
class TdxGraphics;

class TdxWindowControl : public QWidget {
public:
  explicit TdxWindowControl(QWidget* AParent = nullptr);
  ~TdxWindowControl() override;

  // The window was shown at least once since it was created or re-parented.
  bool HandleAllocated() const { return FHandleAllocated; }
  bool IsDestroying() const { return FDestroying; }

protected:
  // Draws the client area; the surface is in pixels of the client area and
  // may be clipped to the part that is repainted.
  virtual void PaintClientArea(TdxGraphics* AGraphics) = 0;
  // Run at the first show, again at the first show after a re-parent, and
  // (DestroyHandle) before the window goes or changes parent.
  virtual void CreateHandle() {}
  virtual void DestroyHandle() {}
  // The descendant's destructor calls this before it tears its parts down.
  void BeginDestroy();

  void paintEvent(QPaintEvent* AEvent) override;
  void showEvent(QShowEvent* AEvent) override;
  bool event(QEvent* AEvent) override;

private:
  // The client area's picture, kept from paint to paint at the window's
  // size: a partial paint redraws only its part of it.
  std::unique_ptr<Bitmap> FPicture;
  bool FHandleAllocated = false;
  bool FDestroying = false;
};

} // namespace zendrel
