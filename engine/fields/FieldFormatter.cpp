/*
 * Supplies the culture and the error helpers that field formatters share, and picks between
 * default and picture formatting. The first formatter created also installs a process-wide handler
 * that refreshes the current culture when regional formats change.
 */
#include "engine/fields/FieldFormatter.h"

#include "engine/base/Messages.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/ResourceStrings.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

[[noreturn]] void Raise(const ResourceString& AMessage) {
  throw EArgumentException(GetResString(AMessage));
}

// Re-reads the user's locale whenever the regional formats change, from
// the first formatter on: formatters made afterwards take the new culture
// without a restart.
class TCultureUpdater {
public:
  TCultureUpdater() : FId(RegionalFormatsChanged().Add([] { RefreshCurrentCulture(); })) {}
  // The handler is removed with the object that added it; copying is disabled because a copy would
  // remove the same id a second time.
  ~TCultureUpdater() { RegionalFormatsChanged().Remove(FId); }
  TCultureUpdater(const TCultureUpdater&) = delete;
  TCultureUpdater& operator=(const TCultureUpdater&) = delete;

private:
  Event<>::HandlerId FId;
};

TdxCultureInfoPtr CurrentCultureWithUpdater() {
  // The function-local static is built once, on the first call, so the handler is registered a
  // single time however many formatters are made.
  static TCultureUpdater updater;
  return CurrentCulture();
}

} // namespace

TdxFieldFormatter::TdxFieldFormatter() : FCulture(CurrentCultureWithUpdater()) {}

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
  // The view passed on points into this local string, which stays alive while the message is
  // built.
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

// AHasFormat decides first: when it is false, AFormat is ignored even if it holds text.
// InternalFormat therefore never receives an empty picture from here.
String TdxSpecificFieldFormatter::Format(double AValue, const String& AFormat, bool AHasFormat) {
  if (!AHasFormat)
    return FormatByDefault(AValue);
  if (AFormat.empty())
    return String();
  return InternalFormat(AValue, AFormat);
}

} // namespace zendrel
