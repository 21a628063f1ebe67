// Where a call was made, for errors that report their origin. The standard
// std::source_location needs a compiler builtin that clang gained only in
// version 15; the fuzz build's clang 14 gets the same interface from the
// older builtins.
#pragma once

#include <cstdint>
#include <source_location>

namespace zendrel {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
class SourceLocation {
public:
  static constexpr SourceLocation current(const char* AFile = __builtin_FILE(),
                                          uint_least32_t ALine = __builtin_LINE(),
                                          const char* AFunction = __builtin_FUNCTION()) noexcept {
    SourceLocation result;
    result.FFile = AFile;
    result.FLine = ALine;
    result.FFunction = AFunction;
    return result;
  }
  constexpr const char* file_name() const noexcept { return FFile; }
  constexpr const char* function_name() const noexcept { return FFunction; }
  constexpr uint_least32_t line() const noexcept { return FLine; }
  constexpr uint_least32_t column() const noexcept { return 0; }

private:
  const char* FFile = "";
  const char* FFunction = "";
  uint_least32_t FLine = 0;
};
#endif

} // namespace zendrel
