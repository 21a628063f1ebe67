/*
 * Spells numbers as English words or adds an ordinal suffix to their digits. For words,
 * NumberToText has GenerateDigitsInfo break the value into a list of TdxDigitInfo, separators
 * included, and then joins their texts. An entry holds a word type and an index, and looks its
 * text up in a numerics provider only when converted. That lets the ordinal converter reuse the
 * cardinal list and change just the provider of its last entry. The suffix converter shares none
 * of this and works on the last digits.
 */
#include "engine/numbering/DescriptiveNumberConverters.h"

#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Word tables for one form, cardinal or ordinal. Both forms must keep the same layout, because an
// index worked out for one is also used with the other: singles hold 1 to 9 at 0 to 8 and zero at
// 9, teens start at ten, tenths at twenty.
class TdxEnglishNumericsProvider : public IdxNumericsProvider {
public:
  TdxEnglishNumericsProvider(TdxWordList ASingles, TdxWordList ATeens, TdxWordList ATenths,
                             const Char* AHundredSuffix, const Char* AScaleSuffix)
      : FSingles(std::move(ASingles)), FTeens(std::move(ATeens)), FTenths(std::move(ATenths)) {
    // The leading digit stays cardinal in the ordinal tables too, which gives "one hundredth" and
    // not "first hundredth".
    for (int i = 0; i < 9; ++i)
      FHundreds.push_back(Cardinal(i) + u" hundred" + AHundredSuffix);
    // A scale has a single word, so its list has one entry, at index 0.
    const auto scale = [&](const Char* AWord) { return TdxWordList{String(AWord) + AScaleSuffix}; };
    FThousands = scale(u"thousand");
    FMillion = scale(u"million");
    FBillion = scale(u"billion");
    FTrillion = scale(u"trillion");
    FQuadrillion = scale(u"quadrillion");
    FQuintillion = scale(u"quintillion");
  }

  const TdxWordList& GetBillion() const override { return FBillion; }
  const TdxWordList& GetHundreds() const override { return FHundreds; }
  const TdxWordList& GetMillion() const override { return FMillion; }
  const TdxWordList& GetQuadrillion() const override { return FQuadrillion; }
  const TdxWordList& GetQuintillion() const override { return FQuintillion; }
  const TdxWordList& GetSeparator() const override { return FSeparator; }
  const TdxWordList& GetSingles() const override { return FSingles; }
  const TdxWordList& GetSinglesNumeral() const override { return FSingles; }
  const TdxWordList& GetTeens() const override { return FTeens; }
  const TdxWordList& GetTenths() const override { return FTenths; }
  const TdxWordList& GetThousands() const override { return FThousands; }
  const TdxWordList& GetTrillion() const override { return FTrillion; }

  static String Cardinal(int AIndex) {
    static const Char* const words[] = {u"one", u"two",   u"three", u"four", u"five",
                                        u"six", u"seven", u"eight", u"nine"};
    return words[AIndex];
  }

private:
  TdxWordList FSingles, FTeens, FTenths, FHundreds, FThousands, FMillion, FBillion, FTrillion,
      FQuadrillion, FQuintillion;
  // Index 0 is the space and 1 the hyphen, matching the argument AddSeparator passes.
  TdxWordList FSeparator{u" ", u"-"};
};

// The result fits in int64_t up to an exponent of 18, the largest used below; 19 would overflow.
constexpr int64_t Power10(int AExponent) {
  int64_t result = 1;
  for (int i = 0; i < AExponent; ++i)
    result *= 10;
  return result;
}

} // namespace

const IdxNumericsProvider& CardinalEnglishNumericsProvider() {
  // Built on the first call and kept until the program ends, so the plain provider pointers in
  // TdxDigitInfo stay valid.
  static const TdxEnglishNumericsProvider provider(
      {u"one", u"two", u"three", u"four", u"five", u"six", u"seven", u"eight", u"nine", u"zero"},
      {u"ten", u"eleven", u"twelve", u"thirteen", u"fourteen", u"fifteen", u"sixteen", u"seventeen",
       u"eighteen", u"nineteen"},
      {u"twenty", u"thirty", u"forty", u"fifty", u"sixty", u"seventy", u"eighty", u"ninety"}, u"",
      u"");
  return provider;
}

const IdxNumericsProvider& OrdinalEnglishNumericsProvider() {
  static const TdxEnglishNumericsProvider provider(
      {u"first", u"second", u"third", u"fourth", u"fifth", u"sixth", u"seventh", u"eighth",
       u"ninth", u"zeroth"},
      {u"tenth", u"eleventh", u"twelfth", u"thirteenth", u"fourteenth", u"fifteenth", u"sixteenth",
       u"seventeenth", u"eighteenth", u"nineteenth"},
      {u"twentieth", u"thirtieth", u"fortieth", u"fiftieth", u"sixtieth", u"seventieth",
       u"eightieth", u"ninetieth"},
      u"th", u"th");
  return provider;
}

// ---- TdxDigitInfo ---------------------------------------------------------------------

TdxDigitInfo::TdxDigitInfo(const IdxNumericsProvider* AProvider, TdxDigitType AType,
                           int32_t AArgument)
    : FProvider(AProvider), FType(AType) {
  // Turns the argument into an index in the word list: the single 3 becomes 2 ("three"), the tenth
  // 2 becomes 0 ("twenty"), the teen 0 stays 0 ("ten"). Zero ignores its argument and takes the
  // entry after "nine".
  switch (AType) {
  case TdxDigitType::Zero:
    FNumber = 9;
    break;
  case TdxDigitType::SingleNumeral:
  case TdxDigitType::Single:
  case TdxDigitType::Hundred:
    FNumber = AArgument - 1;
    break;
  case TdxDigitType::Teen:
  case TdxDigitType::Separator:
    FNumber = AArgument;
    break;
  case TdxDigitType::Tenth:
    FNumber = AArgument - 2;
    break;
  default:
    FNumber = 0;
    break;
  }
}

const TdxWordList& TdxDigitInfo::GetDigits() const {
  switch (FType) {
  case TdxDigitType::Zero:
  case TdxDigitType::Single:
    return FProvider->GetSingles();
  case TdxDigitType::SingleNumeral:
    return FProvider->GetSinglesNumeral();
  case TdxDigitType::Teen:
    return FProvider->GetTeens();
  case TdxDigitType::Tenth:
    return FProvider->GetTenths();
  case TdxDigitType::Hundred:
    return FProvider->GetHundreds();
  case TdxDigitType::Thousand:
    return FProvider->GetThousands();
  case TdxDigitType::Million:
    return FProvider->GetMillion();
  case TdxDigitType::Billion:
    return FProvider->GetBillion();
  case TdxDigitType::Trillion:
    return FProvider->GetTrillion();
  case TdxDigitType::Quadrillion:
    return FProvider->GetQuadrillion();
  case TdxDigitType::Quintillion:
    return FProvider->GetQuintillion();
  case TdxDigitType::Separator:
    break;
  }
  return FProvider->GetSeparator();
}

String TdxDigitInfo::ConvertToString() const {
  // The index is not checked. Singles and hundreds need an argument of 1 to 9 and tenths one of 2
  // to 9; a single 0 would give -1, which is why GenerateSingles returns early on it.
  return GetDigits()[static_cast<size_t>(FNumber)];
}

// ---- Descriptive converters -----------------------------------------------------------

const IdxNumericsProvider& TdxDescriptiveNumberConverterBase::Provider() const {
  return CardinalEnglishNumericsProvider();
}

String TdxDescriptiveNumberConverterBase::NumberToText(int64_t AValue) const {
  // A negative number has no words here and gives an empty string.
  if (AValue < 0)
    return String();
  TdxDigitInfoList list;
  GenerateDigitsInfo(list, AValue);
  String result;
  for (const TdxDigitInfo& item : list)
    result += item.ConvertToString();
  // Only the first letter of the whole text is raised, as the tables are in lower case:
  // "twenty-one" becomes "Twenty-one".
  if (!result.empty())
    result = UpperCase(result.substr(0, 1)) + result.substr(1);
  return result;
}

void TdxDescriptiveNumberConverterBase::GenerateDigitsInfo(TdxDigitInfoList& AList,
                                                           int64_t AValue) const {
  TFlags flags;
  GenerateDigitsInfoCore(AList, AValue, flags);
  // The core adds nothing for 0 and at least one word for a positive value, so an empty list means
  // zero. Callers can rely on a last entry being there.
  if (AList.empty())
    AList.emplace_back(&Provider(), TdxDigitType::Zero, 0);
}

// Takes the scales off from the largest down, then spells what is left below 1000. For 1234 the
// thousand group receives 1 and leaves 234, which gives "one", "thousand", "two hundred",
// "thirty", "four" with separators between them.
void TdxDescriptiveNumberConverterBase::GenerateDigitsInfoCore(TdxDigitInfoList& AList,
                                                               int64_t AValue,
                                                               TFlags& AFlags) const {
  static const struct {
    int Exponent;
    TdxDigitType Scale;
  } groups[] = {{18, TdxDigitType::Quintillion}, {15, TdxDigitType::Quadrillion},
                {12, TdxDigitType::Trillion},    {9, TdxDigitType::Billion},
                {6, TdxDigitType::Million},      {3, TdxDigitType::Thousand}};
  for (const auto& group : groups) {
    const int64_t unit = Power10(group.Exponent);
    if (AValue > unit - 1) {
      // Larger units are already taken off, so the group value is below 1000. The recursive call
      // then finds no scale of its own and goes no deeper.
      GenerateScaleGroup(AList, AValue / unit, group.Scale, AFlags);
      AValue %= unit;
    }
  }
  const int64_t c = AValue;
  if (c > 99) {
    AddSeparator(AList, false);
    AList.emplace_back(&Provider(), TdxDigitType::Hundred, static_cast<int32_t>(c / 100));
    if (c % 100 == 0)
      return;
  }
  const int64_t r = c % 100;
  if (r > 19) {
    AddSeparator(AList, false);
    AList.emplace_back(&Provider(), TdxDigitType::Tenth, static_cast<int32_t>(r / 10));
    GenerateSingles(AList, r % 10, AFlags);
  } else if (r < 10) {
    GenerateSingles(AList, r, AFlags);
  } else {
    AddSeparator(AList, false);
    // Values 10 to 19 are one word: 10 passes 0 for "ten" and 13 passes 3 for "thirteen".
    AList.emplace_back(&Provider(), TdxDigitType::Teen, static_cast<int32_t>(r % 10));
  }
}

void TdxDescriptiveNumberConverterBase::GenerateScaleGroup(TdxDigitInfoList& AList,
                                                           int64_t AGroupValue, TdxDigitType AScale,
                                                           TFlags& AFlags) const {
  // While the flag is set, a single digit is listed as SingleNumeral, so that a provider can offer
  // another word before "thousand". The English tables return the same list for both.
  if (AScale == TdxDigitType::Thousand)
    AFlags.Thousand = true;
  GenerateDigitsInfoCore(AList, AGroupValue, AFlags);
  if (!AList.empty())
    AList.emplace_back(&Provider(), TdxDigitType::Separator, 0);
  AList.emplace_back(&Provider(), AScale, 0);
  // GenerateSingles clears the flag only when it adds a digit. In 20005 the group "twenty" adds
  // none, and without this line the final 5 would still be taken as part of the thousands.
  if (AScale == TdxDigitType::Thousand)
    AFlags.Thousand = false;
}

void TdxDescriptiveNumberConverterBase::GenerateSingles(TdxDigitInfoList& AList, int64_t ADigit,
                                                        TFlags& AFlags) const {
  if (ADigit == 0)
    return;
  // A hyphen follows only a tenth, as in "twenty-one"; after a hundred or a scale word the
  // separator is a space, as in "one hundred one".
  if (!AList.empty())
    AddSeparator(AList, AList.back().DigitType() == TdxDigitType::Tenth);
  AList.emplace_back(&Provider(),
                     AFlags.Thousand ? TdxDigitType::SingleNumeral : TdxDigitType::Single,
                     static_cast<int32_t>(ADigit));
  AFlags.Thousand = false;
}

void TdxDescriptiveNumberConverterBase::AddSeparator(TdxDigitInfoList& AList, bool AHyphen) const {
  if (!AList.empty())
    AList.emplace_back(&Provider(), TdxDigitType::Separator, AHyphen ? 1 : 0);
}

TdxRichEditNumberingFormat TdxDescriptiveCardinalEnglishNumberConverter::NumberingFormat() const {
  return TdxRichEditNumberingFormat::CardinalText;
}

TdxRichEditNumberingFormat TdxDescriptiveOrdinalEnglishNumberConverter::NumberingFormat() const {
  return TdxRichEditNumberingFormat::OrdinalText;
}

void TdxDescriptiveOrdinalEnglishNumberConverter::GenerateDigitsInfo(TdxDigitInfoList& AList,
                                                                     int64_t AValue) const {
  TdxDescriptiveNumberConverterBase::GenerateDigitsInfo(AList, AValue);
  // The base call must come first, since it guarantees a last entry. That entry is a word and not
  // a separator, because a separator is added only just before a word. Type and index stay as they
  // are: 21 turns "one" into "first", and 0 gives "Zeroth".
  AList.back().SetProvider(&OrdinalEnglishNumericsProvider());
}

TdxRichEditNumberingFormat TdxOrdinalEnglishNumberConverter::NumberingFormat() const {
  return TdxRichEditNumberingFormat::Ordinal;
}

String TdxOrdinalEnglishNumberConverter::NumberToText(int64_t AValue) const {
  static const Char* const suffixes[] = {u"st", u"nd", u"rd", u"th"};
  // The last two digits decide, so that 11 to 13 take "th". 112 gives index 11 and falls to "th"
  // below, while 122 is above 20 and gives 121 % 10 = 1, "nd".
  const int64_t lastTwo = AValue % 100;
  int64_t index;
  if (lastTwo > 20)
    index = (AValue - 1) % 10;
  else
    index = lastTwo - 1;
  // Catches the remaining endings, and also 0 and negative values, whose index is below 0: for -1
  // it is -2, which gives "-1th".
  if (index < 0 || index > 2)
    index = 3;
  return IntToStr(AValue) + suffixes[index];
}

} // namespace zendrel
