/*
 * Translates between the numbering format numbers of RTF and the formats of the model through one
 * constant table, in which the position of an entry is its RTF number. Reading is a lookup with a
 * range check. Writing searches the same table from the start, so there is no second table to keep
 * in step. The order of the entries is therefore what both directions rest on: an entry inserted
 * in the middle would renumber those after it. Only `None` stands in the table more than once, at
 * the numbers that have no format here.
 */
#include "formats/rtf/RtfNumberingFormats.h"

#include <array>

namespace zendrel {
namespace {

using F = TdxRichEditNumberingFormat;

// RTF numbering format numbers 0 to 65.
constexpr std::array<F, RtfNumberingFormatCount> NumberingFormats = {F::Decimal,
                                                                     F::UpperRoman,
                                                                     F::LowerRoman,
                                                                     F::UpperLetter,
                                                                     F::LowerLetter,
                                                                     F::Ordinal,
                                                                     F::CardinalText,
                                                                     F::OrdinalText,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::AIUEOHiragana,
                                                                     F::Iroha,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::DecimalEnclosedCircle,
                                                                     F::None,
                                                                     F::AIUEOFullWidthHiragana,
                                                                     F::IrohaFullWidth,
                                                                     F::DecimalZero,
                                                                     F::Bullet,
                                                                     F::Ganada,
                                                                     F::Chosung,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::KoreanCounting,
                                                                     F::KoreanDigital,
                                                                     F::KoreanDigital2,
                                                                     F::KoreanLegal,
                                                                     F::Hebrew1,
                                                                     F::ArabicAlpha,
                                                                     F::Hebrew2,
                                                                     F::ArabicAbjad,
                                                                     F::HindiVowels,
                                                                     F::HindiConsonants,
                                                                     F::HindiNumbers,
                                                                     F::HindiDescriptive,
                                                                     F::ThaiLetters,
                                                                     F::ThaiNumbers,
                                                                     F::ThaiDescriptive,
                                                                     F::VietnameseDescriptive,
                                                                     F::NumberInDash,
                                                                     F::RussianLower,
                                                                     F::RussianUpper,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None,
                                                                     F::None};

} // namespace

// Takes any number, so a caller can pass on what it read without testing it. For example, 4 gives
// `LowerLetter` and 23 gives `Bullet`, while -1, 66 and 255 fall outside the table and give
// `None`, as do gaps inside it such as 8.
TdxRichEditNumberingFormat RtfNumberingFormat(int32_t ANumber) {
  // Both tests have to come before the lookup: `operator[]` of an array checks nothing, and a
  // negative number would be converted to a huge unsigned index.
  return ANumber >= 0 && ANumber < RtfNumberingFormatCount ? NumberingFormats[ANumber] : F::None;
}

// The inverse of the lookup for the formats that the table holds: `Bullet` gives 23, and 23 reads
// back as `Bullet`. The result is always between 0 and 65, so it can be written without a further
// check.
int32_t RtfNumberingFormatNumber(TdxRichEditNumberingFormat AFormat) {
  // The search runs upwards so that the lowest number wins where a format is repeated. This
  // matters for `None`, whose first entry is at 8: it is written as 8, which reads back as `None`.
  for (int32_t i = 0; i < RtfNumberingFormatCount; ++i)
    if (NumberingFormats[i] == AFormat)
      return i;
  // This is also the regular answer for `Decimal`, so the caller cannot tell the two cases apart.
  // A format that is not in the table comes back as decimal when the number is read again.
  return 0;
}

} // namespace zendrel
