#include "platform/desktop/DragDrop.h"

#include <memory>

#include <QDrag>
#include <QMimeData>

namespace zendrel {

namespace {

DragLoop& CurrentLoop() {
  static DragLoop loop;
  return loop;
}

} // namespace

Qt::DropAction RunDragLoop(QObject* ASource, QMimeData* AData, Qt::DropActions AActions) {
  if (const DragLoop& loop = CurrentLoop())
    return loop(ASource, AData, AActions);
  // The drag owns the data and frees itself once the loop has ended.
  QDrag* drag = new QDrag(ASource);
  drag->setMimeData(AData);
  return drag->exec(AActions);
}

void SetDragLoop(DragLoop ALoop) {
  CurrentLoop() = std::move(ALoop);
}

} // namespace zendrel
