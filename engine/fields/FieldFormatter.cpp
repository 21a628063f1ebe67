#include "engine/fields/FieldFormatter.h"

#include "engine/base/Messages.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Messages.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

[[noreturn]] void Raise(const ResourceString& AMessage) {
  throw EArgumentException(GetResString(AMessage));
}

} // namespace

TdxFieldFormatter::TdxFieldFormatter() : FCulture(CurrentCulture()) {}

TdxFieldFormatter::~TdxFieldFormatter() = default;

void TdxFieldFormatter::ThrowIncorrectNumericFieldFormatError() {
  Raise(sdxRichEditExceptionIncorrectNumericFieldFormat);
}

void TdxFieldFormatter::ThrowMissingOperatorError() {
  Raise(sdxRichEditExceptionMissingOperator);
}

void TdxFieldFormatter::ThrowSyntaxError(StringView AIncorrectFormat) {
  throw EArgumentException(
      Format(GetResString(sdxRichEditExceptionSyntaxErrorInFieldPattern), {AIncorrectFormat}));
}

void TdxFieldFormatter::ThrowSyntaxError(Char AIncorrectChar) {
  const String text(1, AIncorrectChar);
  ThrowSyntaxError(StringView(text));
}

void TdxFieldFormatter::ThrowUnexpectedEndOfFormulaError() {
  Raise(sdxRichEditExceptionUnexpectedEndOfFormula);
}

void TdxFieldFormatter::ThrowUnknownSwitchArgumentError() {
  Raise(sdxRichEditExceptionUnknownSwitchArgument);
}

void TdxFieldFormatter::ThrowUnmatchedQuotesError() {
  Raise(sdxRichEditExceptionUnmatchedQuotesInFieldPattern);
}

void TdxFieldFormatter::ThrowZeroDivideError() {
  Raise(sdxRichEditExceptionZeroDivide);
}

String TdxSpecificFieldFormatter::Format(double AValue, const String& AFormat, bool AHasFormat) {
  if (!AHasFormat)
    return FormatByDefault(AValue);
  if (AFormat.empty())
    return String();
  return InternalFormat(AValue, AFormat);
}

} // namespace zendrel
