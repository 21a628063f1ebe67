// The engine's exception classes and the shared raise routines.
#pragma once

#include <source_location>

#include "platform/Exceptions.h"

namespace zendrel {

// Every error raised through the shared raise routines.
class EdxRichEditException : public Exception {
public:
  using Exception::Exception;
};

// Malformed input found by a format reader ("Invalid RTF file", ...).
class EdxRichEditArgumentException : public EdxRichEditException {
public:
  using EdxRichEditException::EdxRichEditException;
};

// An operation a class does not support; the message is fixed.
class TdxNotImplementedException : public ENotImplemented {
public:
  TdxNotImplementedException();
};

// A broken invariant. It is one of the shared routines' errors (handlers of
// EdxRichEditException see it too) and knows where it was raised, apart from
// the message so that the text users see stays the message table's.
class TdxInternalException : public EdxRichEditException {
public:
  // The fixed message of layout and table operations.
  explicit TdxInternalException(std::source_location ALocation = std::source_location::current());
  TdxInternalException(String AMessage, std::source_location ALocation);

  const std::source_location& Location() const noexcept { return FLocation; }

private:
  std::source_location FLocation;
};

// "'value' is not a valid value for 'name'".
[[noreturn]] void RaiseInvalidArgument(StringView AArgumentName, StringView AValue);
[[noreturn]] void RaiseInvalidArgumentInt(StringView AArgumentName, int32_t AValue);
// Objects whose text form the message shows.
class IdxStringConvertible {
public:
  virtual ~IdxStringConvertible() = default;
  virtual String ToString() const = 0;
};
[[noreturn]] void RaiseInvalidArgumentObject(StringView AArgumentName,
                                             const IdxStringConvertible* AValue);
[[noreturn]] void RaiseInvalidArgumentSize(StringView AArgumentName, int32_t ACx, int32_t ACy);
// The reaction to a broken model invariant: "An internal error occurred",
// raised as TdxInternalException at the caller's location.
[[noreturn]] void
RaiseInternalError(std::source_location ALocation = std::source_location::current());
// EInvalidOperation with the text unchanged.
[[noreturn]] void RaiseInvalidOperation(StringView AMessage);
// "Not implemented", or "Method <name> is not implemented".
[[noreturn]] void RaiseNotImplemented(StringView AMethodName = {});
// "File format is not supported".
[[noreturn]] void RaiseUnsupportedFormat();

} // namespace zendrel
