// Number converters: one integer as text in one numbering format (decimal,
// letters, roman numerals, a bullet and decorated decimal forms). List
// numbering, page and note numbering and the field result switches share
// them; the word converters of field results derive from the base.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/numbering/NumberingFormat.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxOrdinalBasedNumberConverter {
public:
  virtual ~TdxOrdinalBasedNumberConverter() = default;

  virtual TdxRichEditNumberingFormat NumberingFormat() const = 0;
  virtual int64_t MinValue() const;
  virtual int64_t MaxValue() const;
  virtual String NumberToText(int64_t AValue) const = 0;

  // The empty text outside MinValue..MaxValue.
  String ConvertNumber(int64_t AValue) const;

  static std::unique_ptr<TdxOrdinalBasedNumberConverter>
  CreateConverter(TdxRichEditNumberingFormat AFormat, uint16_t ALanguageId);
  // The formats offered for list levels, in the order they are offered.
  static const std::vector<TdxRichEditNumberingFormat>& GetSupportNumberingFormat();
  static std::unique_ptr<TdxOrdinalBasedNumberConverter> GetUpperLatinLetterNumberConverter();
  static std::unique_ptr<TdxOrdinalBasedNumberConverter> GetLowerLatinLetterNumberConverter();
  static std::unique_ptr<TdxOrdinalBasedNumberConverter> GetUpperRomanNumberConverterClassic();
  static std::unique_ptr<TdxOrdinalBasedNumberConverter> GetLowerRomanNumberConverterClassic();
  // List numbering writes the word formats as decimal numbers, whatever the
  // language; the field switches have their own word converters.
  static std::unique_ptr<TdxOrdinalBasedNumberConverter>
  GetOrdinalNumberConverterByLanguage(uint16_t ALanguageId);
  static std::unique_ptr<TdxOrdinalBasedNumberConverter>
  GetDescriptiveCardinalNumberConverterByLanguage(uint16_t ALanguageId);
  static std::unique_ptr<TdxOrdinalBasedNumberConverter>
  GetDescriptiveOrdinalNumberConverterByLanguage(uint16_t ALanguageId);
};

class TdxDecimalNumberConverter : public TdxOrdinalBasedNumberConverter {
public:
  TdxRichEditNumberingFormat NumberingFormat() const override;
  String NumberToText(int64_t AValue) const override;
};

// Values below 10 get a leading zero: 5 gives "05", -3 gives "0-3".
class TdxDecimalZeroNumberConverter : public TdxOrdinalBasedNumberConverter {
public:
  TdxRichEditNumberingFormat NumberingFormat() const override;
  String NumberToText(int64_t AValue) const override;
};

// "- 7 -".
class TdxNumberInDashNumberConverter : public TdxOrdinalBasedNumberConverter {
public:
  TdxRichEditNumberingFormat NumberingFormat() const override;
  String NumberToText(int64_t AValue) const override;
};

// "(7)".
class TdxDecimalEnclosedParenthesesNumberConverter : public TdxOrdinalBasedNumberConverter {
public:
  TdxRichEditNumberingFormat NumberingFormat() const override;
  String NumberToText(int64_t AValue) const override;
};

// Always the bullet character.
class TdxBulletNumberConverter : public TdxOrdinalBasedNumberConverter {
public:
  TdxRichEditNumberingFormat NumberingFormat() const override;
  String NumberToText(int64_t AValue) const override;
};

// 1..n are the letters of the alphabet, then every letter doubled, tripled
// and so on: with 26 letters 27 gives "AA" and 53 "AAA".
class TdxAlphabetBasedNumberConverter : public TdxOrdinalBasedNumberConverter {
public:
  int64_t MinValue() const override;
  String NumberToText(int64_t AValue) const override;

protected:
  virtual const Char* Alphabet() const = 0;
  virtual int32_t AlphabetSize() const = 0;
};

class TdxUpperLatinLetterNumberConverter : public TdxAlphabetBasedNumberConverter {
public:
  TdxRichEditNumberingFormat NumberingFormat() const override;

protected:
  const Char* Alphabet() const override;
  int32_t AlphabetSize() const override;
};

class TdxLowerLatinLetterNumberConverter : public TdxAlphabetBasedNumberConverter {
public:
  TdxRichEditNumberingFormat NumberingFormat() const override;

protected:
  const Char* Alphabet() const override;
  int32_t AlphabetSize() const override;
};

// The Russian alphabet without the letters that never begin a word.
class TdxRussianUpperNumberConverter : public TdxAlphabetBasedNumberConverter {
public:
  TdxRichEditNumberingFormat NumberingFormat() const override;

protected:
  const Char* Alphabet() const override;
  int32_t AlphabetSize() const override;
};

class TdxRussianLowerNumberConverter : public TdxAlphabetBasedNumberConverter {
public:
  TdxRichEditNumberingFormat NumberingFormat() const override;

protected:
  const Char* Alphabet() const override;
  int32_t AlphabetSize() const override;
};

// Classic roman numerals; every full thousand adds one "M". Above
// MaxRomanValue the numeral would only be a wall of M's (and a 64-bit value
// one no memory holds), so such values are written as decimal numbers.
class TdxRomanNumberConverter : public TdxOrdinalBasedNumberConverter {
public:
  static constexpr int64_t MaxRomanValue = 32767;

  int64_t MinValue() const override;
  String NumberToText(int64_t AValue) const override;

protected:
  virtual const int32_t* Values() const;
  virtual const Char* const* Symbols() const = 0;
};

class TdxUpperRomanNumberConverterClassic : public TdxRomanNumberConverter {
public:
  TdxRichEditNumberingFormat NumberingFormat() const override;

protected:
  const Char* const* Symbols() const override;
};

class TdxLowerRomanNumberConverterClassic : public TdxRomanNumberConverter {
public:
  TdxRichEditNumberingFormat NumberingFormat() const override;

protected:
  const Char* const* Symbols() const override;
};

} // namespace zendrel
