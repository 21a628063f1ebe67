// Whether a server lays its document out in the background; the layout API
// asks its provider for it too.
#pragma once

#include <cstdint>

namespace zendrel {

enum class TdxCalculationModeType : uint8_t { Automatic, Manual };

} // namespace zendrel
