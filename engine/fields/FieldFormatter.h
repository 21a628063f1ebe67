// What every formatter of field results shares: the culture it formats with
// and the errors it raises.
#pragma once

#include "platform/core/Types.h"
#include "platform/text/Culture.h"

namespace zendrel {

class TdxFieldFormatter {
public:
  // Takes the current culture: a formatter keeps the culture it was created
  // with while the locale is re-read.
  TdxFieldFormatter();
  TdxFieldFormatter(const TdxFieldFormatter&) = delete;
  TdxFieldFormatter& operator=(const TdxFieldFormatter&) = delete;
  virtual ~TdxFieldFormatter();

  virtual const TdxCultureInfo& Culture() const { return *FCulture; }
  const TdxCultureInfoPtr& CultureSnapshot() const { return FCulture; }

  // Each raises EArgumentException with the message table's text.
  [[noreturn]] static void ThrowIncorrectNumericFieldFormatError();
  [[noreturn]] static void ThrowMissingOperatorError();
  [[noreturn]] static void ThrowSyntaxError(StringView AIncorrectFormat);
  [[noreturn]] static void ThrowSyntaxError(Char AIncorrectChar);
  [[noreturn]] static void ThrowUnexpectedEndOfFormulaError();
  [[noreturn]] static void ThrowUnknownSwitchArgumentError();
  [[noreturn]] static void ThrowUnmatchedQuotesError();
  [[noreturn]] static void ThrowZeroDivideError();

private:
  TdxCultureInfoPtr FCulture;
};

// The base of the picture formatters; the value is a number or a date-time
// in days, both doubles.
class TdxSpecificFieldFormatter : public TdxFieldFormatter {
public:
  // Without a picture switch the default text, with an empty picture the
  // empty text.
  String Format(double AValue, const String& AFormat, bool AHasFormat);

protected:
  virtual String FormatByDefault(double AValue) = 0;
  virtual String InternalFormat(double AValue, const String& AFormat) = 0;
};

} // namespace zendrel
