/*
 * Builds the text of the engine's shared errors and throws them. The number, object and size
 * variants turn their value into text and pass it to RaiseInvalidArgument, which fills the one
 * message pattern. Internal errors also carry the source location they were given.
 */
#include "engine/base/Exceptions.h"

#include <utility>

#include "engine/base/Messages.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

TdxNotImplementedException::TdxNotImplementedException() : ENotImplemented(u"Not implemented!") {}

TdxInternalException::TdxInternalException(SourceLocation ALocation)
    : TdxInternalException(u"Internal error!", ALocation) {}

TdxInternalException::TdxInternalException(String AMessage, SourceLocation ALocation)
    : EdxRichEditException(std::move(AMessage)), FLocation(ALocation) {}

void RaiseInvalidArgument(StringView AArgumentName, StringView AValue) {
  // The value comes before the name, as the pattern expects: -1 and Index give "'-1' is not a
  // valid value for 'Index'".
  throw EdxRichEditException(
      Format(GetResString(sdxRichEditExceptionIsNotValid), {AValue, AArgumentName}));
}

void RaiseInvalidArgumentInt(StringView AArgumentName, int32_t AValue) {
  RaiseInvalidArgument(AArgumentName, IntToStr(AValue));
}

void RaiseInvalidArgumentObject(StringView AArgumentName, const IdxStringConvertible* AValue) {
  // A null object is reported as 'nil' instead of being asked for its text.
  RaiseInvalidArgument(AArgumentName, AValue ? AValue->ToString() : String(u"nil"));
}

void RaiseInvalidArgumentSize(StringView AArgumentName, int32_t ACx, int32_t ACy) {
  RaiseInvalidArgument(AArgumentName, Format(u"(cx: %d, cy: %d)", {ACx, ACy}));
}

void RaiseInternalError(SourceLocation ALocation) {
  throw TdxInternalException(GetResString(sdxRichEditExceptionThrowInternalException), ALocation);
}

void RaiseMissingOverride(SourceLocation ALocation) {
  throw TdxInternalException(GetResString(sdxRichEditExceptionThrowInternalException) + u" (" +
                                 FromUtf8(ALocation.function_name()) + u" has no override)",
                             ALocation);
}

void RaiseInvalidOperation(StringView AMessage) {
  throw EInvalidOperation(String(AMessage));
}

void RaiseNotImplemented(StringView AMethodName) {
  // The name defaults to empty, which would leave a gap in the longer sentence.
  if (AMethodName.empty())
    throw ENotImplemented(u"Not implemented");
  throw ENotImplemented(u"Method " + String(AMethodName) + u" is not implemented");
}

void RaiseUnsupportedFormat() {
  throw EdxRichEditException(GetResString(sdxRichEditExceptionUnsupportedFormatException));
}

} // namespace zendrel
