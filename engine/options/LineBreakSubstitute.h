// What a line break in pasted or imported plain text becomes; the behaviour
// and the import options both choose it.
#pragma once

#include <cstdint>

namespace zendrel {

enum class TdxLineBreakSubstitute : uint8_t { None, Paragraph, Space };

} // namespace zendrel
