// The editor window's tool tips: the hint helper's tips shown through Qt's
// tool tip, below the mouse.
#pragma once

#include "engine/control/ToolTipService.h"

class QWidget;

namespace zendrel {

class TdxRichEditWindowHintHelper : public TdxRichEditHintHelper {
public:
  TdxRichEditWindowHintHelper(QWidget* AWindow, TdxInnerRichEditControl* AControl)
      : TdxRichEditHintHelper(AControl), FWindow(AWindow) {}

  // A mouse move at a client point of the window.
  void MouseMoveAt(int32_t X, int32_t Y);

protected:
  void ActivateHint(IdxHintableObject* ATarget) override;
  void CancelHint() override;

private:
  QWidget* FWindow;
  TPoint FMousePos;
};

} // namespace zendrel
