// The engine's exception classes and the shared raise routines.
#pragma once

#include "platform/core/CoreExceptions.h"
#include "platform/core/SourceLocation.h"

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

// An encrypted package that cannot be opened (a wrong password, a damaged
// container); loading passes it to the caller instead of reporting an invalid
// file.
class EdxOLECryptoContainerError : public EdxRichEditException {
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
  explicit TdxInternalException(SourceLocation ALocation = SourceLocation::current());
  TdxInternalException(String AMessage, SourceLocation ALocation);

  const SourceLocation& Location() const noexcept { return FLocation; }

private:
  SourceLocation FLocation;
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
[[noreturn]] void RaiseInternalError(SourceLocation ALocation = SourceLocation::current());
// The same error from an interface operation its implementer left out; the
// message names the operation, so the test that reaches it says which.
[[noreturn]] void RaiseMissingOverride(SourceLocation ALocation = SourceLocation::current());
// EInvalidOperation with the text unchanged.
[[noreturn]] void RaiseInvalidOperation(StringView AMessage);
// "Not implemented", or "Method <name> is not implemented".
[[noreturn]] void RaiseNotImplemented(StringView AMethodName = {});
// "File format is not supported".
[[noreturn]] void RaiseUnsupportedFormat();

} // namespace zendrel
