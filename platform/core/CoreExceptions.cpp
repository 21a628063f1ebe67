/*
 * Converts the message to UTF-8 on construction, so that what() has nothing left to do that could
 * throw.
 */
#include "platform/core/CoreExceptions.h"

#include "platform/core/StringUtils.h"

namespace zendrel {

// FMessage is declared first and so is filled before FUtf8 reads it.
Exception::Exception(String AMessage) : FMessage(std::move(AMessage)), FUtf8(ToUtf8(FMessage)) {}

Exception::~Exception() = default;

const char* Exception::what() const noexcept {
  return FUtf8.c_str();
}

void RaiseAbstractError() {
  throw EAbstractError(u"Abstract Error");
}

void RaiseArgumentNil(StringView AArgumentName) {
  throw EArgumentNilException(String(AArgumentName));
}

} // namespace zendrel
