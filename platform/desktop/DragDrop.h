// The window system's drag loop behind a seam: the editor starts a drag
// of its content through RunDragLoop, which runs Qt's drag (Esc and the
// release are Qt's) until the drop or the cancel. Tests put a scripted
// loop in its place that sends the drag events themselves.
#pragma once

#include <functional>

#include <QtCore/qnamespace.h>

class QMimeData;
class QObject;

namespace zendrel {

// Drags AData (taken over) from ASource with the actions allowed; the
// action the drop ended with, IgnoreAction when cancelled.
using DragLoop =
    std::function<Qt::DropAction(QObject* ASource, QMimeData* AData, Qt::DropActions AActions)>;

Qt::DropAction RunDragLoop(QObject* ASource, QMimeData* AData, Qt::DropActions AActions);
// Nil goes back to Qt's drag.
void SetDragLoop(DragLoop ALoop);

} // namespace zendrel
