// The direction and vertical alignment of text in a box: sections and table
// cells share them. The ordinals are stored in documents; only append.
#pragma once

#include <cstdint>

namespace zendrel {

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
