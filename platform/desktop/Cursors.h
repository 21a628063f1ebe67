// The editor's own mouse cursors, drawn here as small pictures (black with
// a white rim, so they show on any background) rather than read from image
// files: the slanted I-beam over italic text, the column and row resize
// bars of tables, the reversed arrow of the selection bar, the arrows that
// select a table column or cell, and the rotation cursors of an object.
// Needs a GUI application.
#pragma once

#include <cstdint>

class QCursor;

namespace zendrel {

constexpr int32_t OwnCursorBeginRotate = 4401;
constexpr int32_t OwnCursorIBeamItalic = 4402;
constexpr int32_t OwnCursorResizeColumn = 4403;
constexpr int32_t OwnCursorResizeRow = 4404;
constexpr int32_t OwnCursorReverseArrow = 4405;
constexpr int32_t OwnCursorRotate = 4406;
constexpr int32_t OwnCursorSelectColumn = 4407;
constexpr int32_t OwnCursorSelectTableCell = 4408;

// The cursor of an own id (4401 to 4408), made once and kept; the system's
// arrow for any other id.
QCursor OwnCursor(int32_t AId);

} // namespace zendrel
