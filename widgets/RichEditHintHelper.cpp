/*
 * Remembers the last mouse point, which ActivateHint later turns into the tip's screen position.
 */
#include "widgets/RichEditHintHelper.h"

#include <QtWidgets/QToolTip>
#include <QtWidgets/QWidget>

#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// How far below the mouse the tip starts, in pixels.
constexpr int32_t HintBelowCursorOffset = 20;

} // namespace

void TdxRichEditWindowHintHelper::MouseMoveAt(int32_t X, int32_t Y) {
  // Stored before MouseMove, so a tip activated from within that call already sees the new point.
  FMousePos = TPoint{X, Y};
  MouseMove(X, Y);
}

void TdxRichEditWindowHintHelper::ActivateHint(IdxHintableObject* ATarget) {
  String text = ATarget->GetHintText();
  // Drops only the carriage return: "a\r\nb" becomes "a\nb", and the search goes on from the line
  // feed.
  for (size_t at = text.find(u"\r\n"); at != String::npos; at = text.find(u"\r\n", at))
    text.erase(at, 1);
  const int32_t below = ATarget->IsHintBelowCursor() ? HintBelowCursorOffset : 0;
  const QPoint global = FWindow->mapToGlobal(QPoint(FMousePos.X, FMousePos.Y + below));
  QToolTip::showText(global, QString::fromStdU16String(text), FWindow);
}

void TdxRichEditWindowHintHelper::CancelHint() {
  QToolTip::hideText();
}

} // namespace zendrel
