// The exception family of the platform layer. Every error raised by Zendrel
// code derives from Exception, which carries a UTF-16 message.
#pragma once

#include <exception>
#include <string>

#include "platform/core/Types.h"

namespace zendrel {

class Exception : public std::exception {
public:
  explicit Exception(String AMessage);
  ~Exception() override;

  const String& Message() const noexcept { return FMessage; }
  // UTF-8 form of the message, for logs and test output.
  const char* what() const noexcept override;

private:
  String FMessage;
  std::string FUtf8;
};

#define ZENDREL_DECLARE_EXCEPTION(Name, Base)                                                      \
  class Name : public Base {                                                                       \
  public:                                                                                          \
    using Base::Base;                                                                              \
  };

// A silent abort: the user declined (a password prompt, a confirmation), so
// the operation stops without an error message.
ZENDREL_DECLARE_EXCEPTION(EAbort, Exception)
ZENDREL_DECLARE_EXCEPTION(EAbstractError, Exception)
ZENDREL_DECLARE_EXCEPTION(EArgumentException, Exception)
ZENDREL_DECLARE_EXCEPTION(EArgumentOutOfRangeException, EArgumentException)
// A required object argument was nil; the message names the argument.
ZENDREL_DECLARE_EXCEPTION(EArgumentNilException, EArgumentException)
ZENDREL_DECLARE_EXCEPTION(EConvertError, Exception)
ZENDREL_DECLARE_EXCEPTION(EInvalidOperation, Exception)
// An object lacks the interface a cast asks for.
ZENDREL_DECLARE_EXCEPTION(EInvalidCast, Exception)
ZENDREL_DECLARE_EXCEPTION(ENotImplemented, Exception)
// The object does not offer the operation at all.
ZENDREL_DECLARE_EXCEPTION(ENotSupportedException, Exception)
ZENDREL_DECLARE_EXCEPTION(EListError, Exception)
ZENDREL_DECLARE_EXCEPTION(EStreamError, Exception)
ZENDREL_DECLARE_EXCEPTION(EReadError, EStreamError)
ZENDREL_DECLARE_EXCEPTION(EWriteError, EStreamError)
ZENDREL_DECLARE_EXCEPTION(EFileStreamError, EStreamError)

// Raised when an abstract operation without a body is called.
[[noreturn]] void RaiseAbstractError();
// Raises EArgumentNilException naming the argument.
[[noreturn]] void RaiseArgumentNil(StringView AArgumentName);

} // namespace zendrel
