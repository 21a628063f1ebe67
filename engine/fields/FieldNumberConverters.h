// The converters behind the number keywords of the general switch beside
// the words and suffixes lists share: dollar text, and the single-character
// and per-character digit forms.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/numbering/DescriptiveNumberConverters.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxCultureInfo;

// "Twelve and 5/100".
class TdxNumberToDollarTextConverter {
public:
  virtual ~TdxNumberToDollarTextConverter() = default;
  // A value outside the 32-bit range raises the representation error.
  String Convert(double AValue) const;

protected:
  virtual String FormatDollarText(const String& AWords, int32_t ACents) const;
  virtual String GetConjunction() const = 0;
  virtual std::unique_ptr<TdxOrdinalBasedNumberConverter> CreateIntegerPartConverter() const = 0;
};

class TdxNumberToEnglishDollarTextConverter : public TdxNumberToDollarTextConverter {
protected:
  String GetConjunction() const override { return u"and"; }
  std::unique_ptr<TdxOrdinalBasedNumberConverter> CreateIntegerPartConverter() const override;
};

// A number 1..n as the n-th character of a table (circled numbers and the
// like).
class TdxNumberToSingleCharConverter {
public:
  virtual ~TdxNumberToSingleCharConverter() = default;
  bool TryConvert(int32_t ANumber, String& AResult) const;

protected:
  virtual StringView GetAlphanumericChars() const = 0;
};

#define ZENDREL_SINGLE_CHAR_CONVERTER(Name)                                                        \
  class Name : public TdxNumberToSingleCharConverter {                                             \
  protected:                                                                                       \
    StringView GetAlphanumericChars() const override;                                              \
  };
ZENDREL_SINGLE_CHAR_CONVERTER(TdxNumberToEnclosedCircleNumberConverter)
ZENDREL_SINGLE_CHAR_CONVERTER(TdxNumberToNumberFollowedByPeriodConverter)
ZENDREL_SINGLE_CHAR_CONVERTER(TdxNumberToEnclosedBracketsNumberConverter)
ZENDREL_SINGLE_CHAR_CONVERTER(TdxNumberToIdeographsEnclosedBracketsConverter)
ZENDREL_SINGLE_CHAR_CONVERTER(TdxNumberToTraditionalIdeographsConverter)
ZENDREL_SINGLE_CHAR_CONVERTER(TdxNumberToZodiacIdeographsConverter)
#undef ZENDREL_SINGLE_CHAR_CONVERTER

// The sixty-year cycle: a heavenly stem and an earthly branch.
class TdxNumberToTraditionalZodiacIdeographsConverter {
public:
  String Convert(int32_t ANumber) const;
};

// The number's general text, character by character.
class TdxNumberToMultipleCharsConverter {
public:
  virtual ~TdxNumberToMultipleCharsConverter() = default;
  String Convert(double ANumber, const TdxCultureInfo& ACulture) const;

protected:
  virtual Char ConvertChar(Char AChar) const = 0;
};

// Full-width forms.
class TdxNumberToDoubleByteNumberConverter : public TdxNumberToMultipleCharsConverter {
protected:
  Char ConvertChar(Char AChar) const override;
};

// One ideograph per decimal digit.
class TdxNumberToDigitalIdeographsConverter : public TdxNumberToMultipleCharsConverter {
protected:
  Char ConvertChar(Char AChar) const override;
};

} // namespace zendrel
