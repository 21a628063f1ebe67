// How text flows in a page or a table cell: its direction and where it sits
// vertically. Sections and table cells both store these values.
#pragma once

#include <cstdint>

namespace zendrel {

// The ordinals are stored in documents; only append.
enum class TdxTextDirection : uint8_t {
  LeftToRightTopToBottom,
  TopToBottomRightToLeft,
  TopToBottomLeftToRightRotated,
  BottomToTopLeftToRight,
  LeftToRightTopToBottomRotated,
  TopToBottomRightToLeftRotated
};
enum class TdxVerticalAlignment : uint8_t { Top, Both, Center, Bottom };

} // namespace zendrel
