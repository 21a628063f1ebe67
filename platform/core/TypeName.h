// The readable name of a C++ type, for dumps and debug output: the class
// name as the source writes it, without the project's namespace.
#pragma once

#include <typeinfo>

#include "platform/core/Types.h"

namespace zendrel {

// "TdxTextRun" for zendrel::TdxTextRun; the compiler's name when it cannot
// be demangled.
String ClassNameOf(const std::type_info& AType);

} // namespace zendrel
