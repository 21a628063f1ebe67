// The date-time picture switch (\@): runs of picture letters become the day,
// month, year, hour, minute and second, "am/pm" the half-day marker, quoted
// text is copied and every other character too.
#pragma once

#include "engine/fields/FieldFormatter.h"

namespace zendrel {

class TdxDateTimeFieldFormatter : public TdxSpecificFieldFormatter {
public:
  bool UseCurrentCultureDateTimeFormat() const { return FUseCurrentCultureDateTimeFormat; }
  void SetUseCurrentCultureDateTimeFormat(bool AValue) {
    FUseCurrentCultureDateTimeFormat = AValue;
  }

  // "M/d/yyyy", or the culture's short date pattern; "/" is the culture's
  // date separator.
  String FormatByDefault(double AValue) override;
  // A value that is not a date of the years 1 to 9999 raises the
  // representation error.
  String InternalFormat(double AValue, const String& AFormat) override;

protected:
  virtual String FormatCore(double AValue, const String& AFormat);

private:
  bool FUseCurrentCultureDateTimeFormat = false;
};

} // namespace zendrel
