/*
 * Turns a type_info's mangled name into readable UTF-16 text through the C++ ABI's demangler and
 * cuts the project's namespace off the front.
 */
#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/StringUtils.h"

namespace zendrel {

String ClassNameOf(const std::type_info& AType) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so free has to release it.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(AType.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : AType.name();
  constexpr std::string_view Namespace = "zendrel::";
  if (name.starts_with(Namespace))
    name.erase(0, Namespace.size());
  return FromUtf8(name);
}

} // namespace zendrel
