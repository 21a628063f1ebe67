// What a drop may do with the dragged content, shared by the mouse states
// and the window that runs the window system's drag.
#pragma once

#include <cstdint>

#include "platform/core/EnumSet.h"

namespace zendrel {

enum class TdxDragDropEffect : uint8_t { None, Copy, Link, Move, Scroll };
using TdxDragDropEffects = EnumSet<TdxDragDropEffect, 5>;

} // namespace zendrel
