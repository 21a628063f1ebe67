// The editor's two ruler windows: the horizontal one above the view, the
// vertical one at its left. Each hosts the ruler logic of engine/control,
// paints it, hands it the mouse in its own pixels and shows its cursors.
// A ruler never takes the focus and shows no context menu.
#pragma once

#include <memory>

#include "engine/control/rulers/RulerControl.h"
#include "widgets/WindowControl.h"

namespace zendrel {

class TdxCustomRichEditControl;

class TdxCustomRichEditRulerControl : public TdxWindowControl, public IdxRulerWindow {
public:
  explicit TdxCustomRichEditRulerControl(TdxCustomRichEditControl* AOwner);
  ~TdxCustomRichEditRulerControl() override;

  TdxCustomRichEditControl* RichEditControl() const { return FOwner; }
  TdxRulerControlBase* Ruler() const { return FRuler.get(); }
  // Makes the logic once the editor has its inner control.
  virtual void CreateRuler() = 0;
  void DestroyRuler() { FRuler.reset(); }
  int32_t Thickness() const { return FThickness; }

  // ---- IdxRulerWindow ----
  TSize WindowSize() const override { return {width(), height()}; }
  void SetThickness(int32_t APixels) override { FThickness = APixels; }
  void Repaint() override { update(); }
  void SetRulerCursor(TdxRichEditCursors ACursor) override;
  TPoint ViewOrigin() const override;

protected:
  void PaintClientArea(TdxGraphics* AGraphics) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
  void mouseMoveEvent(QMouseEvent* AEvent) override;
  void mouseReleaseEvent(QMouseEvent* AEvent) override;
  void contextMenuEvent(QContextMenuEvent* AEvent) override;
  void wheelEvent(QWheelEvent* AEvent) override;
  bool event(QEvent* AEvent) override;

  std::unique_ptr<TdxRulerControlBase> FRuler;

private:
  void ForwardMouse(QMouseEvent* AEvent, bool ADouble, int AKind);

  TdxCustomRichEditControl* FOwner;
  int32_t FThickness = 0;
};

class TdxHorizontalRichEditRuler : public TdxCustomRichEditRulerControl {
public:
  using TdxCustomRichEditRulerControl::TdxCustomRichEditRulerControl;
  void CreateRuler() override;
  TdxHorizontalRulerControl* HorizontalRuler() const;
};

class TdxVerticalRichEditRuler : public TdxCustomRichEditRulerControl {
public:
  using TdxCustomRichEditRulerControl::TdxCustomRichEditRulerControl;
  void CreateRuler() override;
  TdxVerticalRulerControl* VerticalRuler() const;
};

} // namespace zendrel
