// Numbers in words and with ordinal suffixes: English cardinal and ordinal
// words ("Twenty-one", "Twenty-first") and suffixes ("21st"). List levels
// and the field result formatter share them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/numbering/NumberConverters.h"
#include "platform/core/Types.h"

namespace zendrel {

using TdxWordList = std::vector<String>;

// The words a descriptive converter is built from.
class IdxNumericsProvider {
public:
  virtual ~IdxNumericsProvider() = default;
  virtual const TdxWordList& GetBillion() const = 0;
  virtual const TdxWordList& GetHundreds() const = 0;
  virtual const TdxWordList& GetMillion() const = 0;
  virtual const TdxWordList& GetQuadrillion() const = 0;
  virtual const TdxWordList& GetQuintillion() const = 0;
  virtual const TdxWordList& GetSeparator() const = 0;
  virtual const TdxWordList& GetSingles() const = 0;
  virtual const TdxWordList& GetSinglesNumeral() const = 0;
  virtual const TdxWordList& GetTeens() const = 0;
  virtual const TdxWordList& GetTenths() const = 0;
  virtual const TdxWordList& GetThousands() const = 0;
  virtual const TdxWordList& GetTrillion() const = 0;
};

// The shared, immutable English word tables.
const IdxNumericsProvider& CardinalEnglishNumericsProvider();
const IdxNumericsProvider& OrdinalEnglishNumericsProvider();

enum class TdxDigitType : uint8_t {
  Zero,
  SingleNumeral,
  Single,
  Teen,
  Tenth,
  Hundred,
  Thousand,
  Million,
  Billion,
  Trillion,
  Quadrillion,
  Quintillion,
  Separator
};

// One word of a number: its type picks the word list, the index the word.
class TdxDigitInfo {
public:
  // AArgument as the digit classes take it: the digit for singles, tens and
  // hundreds, the last digit for teens, 1 for the "-" separator.
  TdxDigitInfo(const IdxNumericsProvider* AProvider, TdxDigitType AType, int32_t AArgument);

  TdxDigitType DigitType() const { return FType; }
  void SetProvider(const IdxNumericsProvider* AProvider) { FProvider = AProvider; }
  String ConvertToString() const;

private:
  const TdxWordList& GetDigits() const;

  const IdxNumericsProvider* FProvider;
  TdxDigitType FType;
  int32_t FNumber;
};

// Numbers in words, from 0 up.
class TdxDescriptiveNumberConverterBase : public TdxOrdinalBasedNumberConverter {
public:
  int64_t MinValue() const override { return 0; }
  String NumberToText(int64_t AValue) const override;

protected:
  using TdxDigitInfoList = std::vector<TdxDigitInfo>;
  virtual void GenerateDigitsInfo(TdxDigitInfoList& AList, int64_t AValue) const;
  virtual const IdxNumericsProvider& Provider() const;

private:
  struct TFlags {
    bool Thousand = false;
  };
  void GenerateDigitsInfoCore(TdxDigitInfoList& AList, int64_t AValue, TFlags& AFlags) const;
  void GenerateScaleGroup(TdxDigitInfoList& AList, int64_t AGroupValue, TdxDigitType AScale,
                          TFlags& AFlags) const;
  void GenerateSingles(TdxDigitInfoList& AList, int64_t ADigit, TFlags& AFlags) const;
  void AddSeparator(TdxDigitInfoList& AList, bool AHyphen) const;
};

class TdxDescriptiveCardinalEnglishNumberConverter : public TdxDescriptiveNumberConverterBase {
public:
  TdxRichEditNumberingFormat NumberingFormat() const override;
};

// Only the last word becomes ordinal: "Twenty-first", "One hundredth".
class TdxDescriptiveOrdinalEnglishNumberConverter : public TdxDescriptiveNumberConverterBase {
public:
  TdxRichEditNumberingFormat NumberingFormat() const override;

protected:
  void GenerateDigitsInfo(TdxDigitInfoList& AList, int64_t AValue) const override;
};

// "1st", "12th", "122nd", "-1th".
class TdxOrdinalEnglishNumberConverter : public TdxOrdinalBasedNumberConverter {
public:
  TdxRichEditNumberingFormat NumberingFormat() const override;
  String NumberToText(int64_t AValue) const override;
};

} // namespace zendrel
