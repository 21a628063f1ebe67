/*
 * Turns a double into text, either in the culture's default form or after a numeric picture.
 * InternalFormat drives the picture case: it parses the picture, picks one pattern by the value's
 * sign, rounds to that pattern's digit places and lets TdxNumberFormatting fill the ranges. The
 * parser must finish first, because both the choice of pattern and the rounding depend on its
 * ranges. Ranges hold positions instead of text, so the parser, the iterator and the formatting
 * all refer to one picture string and one pattern list, which have to outlive them.
 */
#include "engine/fields/NumericFieldFormatter.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Exceptions.h"
#include "engine/options/DisplayOptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

using R = TdxNumberFormatRangeType;

// Longer pictures are cut to this length before parsing, so a quoted text whose closing quote lies
// beyond it counts as unmatched.
constexpr size_t MaxPictureLength = 64;

// Takes one character of a separator setting; an empty setting yields the default.
Char FirstOr(const String& AText, Char ADefault) {
  return AText.empty() ? ADefault : AText[0];
}

// The picture read into its three patterns.
class TdxNumberFormatParser {
public:
  // Start lasts until the pattern's first digit place or decimal point. Leading text, signs and
  // commas, such as the "$" in "$#,##0", leave it in force, so the first mask character can still
  // be told from the later ones.
  enum class TState : uint8_t { Start, IntegerPart, FractionPart, EmbedText, Finish };

  TdxNumberFormatParser(const String& AFormat, std::vector<TdxNumberPattern>& APatterns)
      : FFormat(AFormat), FPatterns(APatterns) {}

  void Parse() {
    for (size_t i = 0; i < FFormat.size() && FState != TState::Finish; ++i)
      ProcessChar(static_cast<int32_t>(i));
  }

private:
  TdxNumberPattern& Pattern() { return FPatterns[FPatternIndex]; }

  // Extends the current range when the type is unchanged, otherwise opens a new one. "##0.00"
  // becomes StartNumberMask 0-0, NumberMask 1-2, DecimalSeparator 3-3 and NumberMask 4-5. Because
  // a range is a continuous span, a character that is left out must be followed by
  // EndRangeMerging, or GetText would return it too.
  void AddRange(int32_t AIndex, R AType) {
    if (FCurrentRange >= 0 &&
        Pattern().Ranges()[static_cast<size_t>(FCurrentRange)].Type == AType) {
      Pattern().Ranges()[static_cast<size_t>(FCurrentRange)].EndIndex = AIndex;
      return;
    }
    Pattern().Ranges().push_back({AIndex, AIndex, AType});
    FCurrentRange = static_cast<int32_t>(Pattern().Ranges().size()) - 1;
  }
  void EndRangeMerging() { FCurrentRange = -1; }
  void NextPattern() {
    // FCurrentRange indexes the ranges of the current pattern, so it is reset before the pattern
    // changes.
    EndRangeMerging();
    // A semicolon after the third pattern ends parsing; the rest of the picture is ignored.
    if (FPatternIndex == 2) {
      FState = TState::Finish;
      return;
    }
    ++FPatternIndex;
    FState = TState::Start;
  }
  // Counts the unbroken run of backslashes that ends at the index; an odd run means the last one
  // escapes what follows. An index of -1 gives 0.
  int32_t BackslashesEndingAt(int32_t AIndex) const {
    int32_t count = 0;
    while (AIndex - count >= 0 && FFormat[static_cast<size_t>(AIndex - count)] == u'\\')
      ++count;
    return count;
  }

  void ProcessChar(int32_t AIndex) {
    const Char c = FFormat[static_cast<size_t>(AIndex)];
    switch (FState) {
    case TState::Start:
      if (c == u'.') {
        AddRange(AIndex, R::DecimalSeparator);
        FState = TState::FractionPart;
      } else if (c == u'#' || c == u'0') {
        // The first digit place gets its own type because it has to take all integer digits that
        // are still left.
        AddRange(AIndex, R::StartNumberMask);
        FState = TState::IntegerPart;
      } else if (c == u'x') {
        // An "x" is a terminator just as the pattern's first place; further on it is an ordinary
        // NumberMask.
        AddRange(AIndex, R::Terminator);
        FState = TState::IntegerPart;
      } else if (c == u';') {
        NextPattern();
      } else {
        ProcessCommonChar(AIndex, c);
      }
      break;
    case TState::IntegerPart:
    case TState::FractionPart:
      // A second point in the same pattern falls through to ProcessCommonChar and becomes text, so
      // a pattern has at most one DecimalSeparator range.
      if (c == u'.' && FState == TState::IntegerPart) {
        AddRange(AIndex, R::DecimalSeparator);
        FState = TState::FractionPart;
      } else if (c == u'#' || c == u'0' || c == u'x') {
        AddRange(AIndex, R::NumberMask);
      } else if (c == u';') {
        NextPattern();
      } else {
        ProcessCommonChar(AIndex, c);
      }
      break;
    case TState::EmbedText:
      if (c == u'\'') {
        EndRangeMerging();
        // Goes back to the state before the quote, so quoted text between digit places does not
        // restart the integer part.
        FState = FPrevState;
      } else if (AIndex + 1 == static_cast<int32_t>(FFormat.size())) {
        TdxFieldFormatter::ThrowUnmatchedQuotesError();
      } else {
        AddRange(AIndex, R::Text);
      }
      break;
    case TState::Finish:
      break;
    }
  }

  // Handles the characters that mean the same before and after the decimal point; none of them
  // leaves the current part except the opening quote.
  void ProcessCommonChar(int32_t AIndex, Char AChar) {
    switch (AChar) {
    case u',':
      AddRange(AIndex, R::GroupSeparator);
      break;
    case u'"':
      // A double quote is accepted as text when an odd run of backslashes precedes it, and is a
      // syntax error otherwise.
      if (BackslashesEndingAt(AIndex - 1) % 2 == 0)
        TdxFieldFormatter::ThrowSyntaxError(AChar);
      EndRangeMerging();
      AddRange(AIndex, R::Text);
      break;
    case u'\'':
      EndRangeMerging();
      FPrevState = FState;
      FState = TState::EmbedText;
      break;
    case u'+':
    case u'-':
      EndRangeMerging();
      AddRange(AIndex, R::Sign);
      break;
    case u'\\':
      // An escaping backslash starts a new range with the next character.
      if (BackslashesEndingAt(AIndex) % 2 == 1)
        EndRangeMerging();
      else
        AddRange(AIndex, R::Text);
      break;
    default:
      AddRange(AIndex, R::Text);
      break;
    }
  }

  const String& FFormat;
  std::vector<TdxNumberPattern>& FPatterns;
  size_t FPatternIndex = 0;
  int32_t FCurrentRange = -1;
  TState FState = TState::Start;
  TState FPrevState = TState::Start;
};

// Success moves on to the next digit, Skip keeps the digit index, and End says that no digits are
// left to place.
enum class TdxDigitProcessResult : uint8_t { Success, Skip, End };

// Visits the ranges of a pattern from a start range: a text range once as a
// whole, any other range character by character (from the right when going
// backward).
class TdxFormatRangeIterator {
public:
  TdxFormatRangeIterator(const TdxNumberPattern& APattern, int32_t AStartRange, bool AForward)
      : FRanges(APattern.Ranges()), FRangeIndex(AStartRange), FForward(AForward) {}

  bool MoveNext() {
    if (FRangeIndex < 0 || FRangeIndex >= static_cast<int32_t>(FRanges.size()))
      return false;
    const TdxNumberFormatRange& range = FRanges[static_cast<size_t>(FRangeIndex)];
    if (FCharacterIndex < 0) {
      // A negative character index means the range has not been entered yet. A text range starts
      // at StartIndex in both directions, since it is taken whole and must not come out reversed.
      FCharacterIndex = FForward || range.Type == R::Text ? range.StartIndex : range.EndIndex;
      return true;
    }
    const bool inside = range.Type != R::Text && (FForward ? FCharacterIndex < range.EndIndex
                                                           : FCharacterIndex > range.StartIndex);
    if (inside) {
      FCharacterIndex += FForward ? 1 : -1;
      return true;
    }
    FRangeIndex += FForward ? 1 : -1;
    FCharacterIndex = -1;
    return MoveNext();
  }

  const TdxNumberFormatRange& CurrentRange() const {
    return FRanges[static_cast<size_t>(FRangeIndex)];
  }
  int32_t CurrentCharacter() const { return FCharacterIndex; }

private:
  const std::vector<TdxNumberFormatRange>& FRanges;
  int32_t FRangeIndex;
  int32_t FCharacterIndex = -1;
  bool FForward;
};

// One formatting of a value under a parsed pattern.
class TdxNumberFormatting {
public:
  TdxNumberFormatting(const String& AFormat, const TdxNumberPattern& APattern, double AValue,
                      Char AGroupSeparator, Char ADecimalSeparator, int32_t AGroupSize)
      : FFormat(AFormat), FPattern(APattern), FValue(AValue), FGroupSeparator(AGroupSeparator),
        FDecimalSeparator(ADecimalSeparator), FGroupSize(AGroupSize),
        FHasGroupSeparator(APattern.HasGroupSeparator()) {}

  // Walks leftward from the range before the decimal point, or from the last range without one,
  // building the result by prepending. i is the digit's place counted from the right, starting at
  // 1. Once the digits run out or a range has used up the rest, final makes the remaining places
  // print placeholders.
  void FormatIntegerPart(const String& ADigits) {
    int32_t start = FPattern.GetSeparatorIndex();
    start = start < 0 ? static_cast<int32_t>(FPattern.Ranges().size()) - 1 : start - 1;
    TdxFormatRangeIterator iterator(FPattern, start, false);
    FDigits = ADigits;
    bool final = false;
    int32_t i = 1;
    const int32_t count = static_cast<int32_t>(FDigits.size());
    while (iterator.MoveNext()) {
      if (i > count)
        final = true;
      const TdxDigitProcessResult result =
          final ? FinalIntegerDigit(iterator, i) : IntegerDigit(iterator, i);
      if (result == TdxDigitProcessResult::Success)
        ++i;
      else if (result == TdxDigitProcessResult::End)
        final = true;
    }
  }

  // Starts on the decimal separator's range itself, so the separator is written even when no
  // digits follow: 2 under "0.##" gives "2." once the trailing blanks are trimmed.
  void FormatFractionPart(const String& ADigits) {
    const int32_t start = FPattern.GetSeparatorIndex();
    if (start < 0)
      return;
    TdxFormatRangeIterator iterator(FPattern, start, true);
    bool final = false;
    int32_t i = 1;
    while (iterator.MoveNext()) {
      if (i > static_cast<int32_t>(ADigits.size()))
        final = true;
      const TdxNumberFormatRange& range = iterator.CurrentRange();
      const Char pictureChar = FFormat[static_cast<size_t>(iterator.CurrentCharacter())];
      switch (range.Type) {
      case R::Text:
        FFraction += range.GetText(FFormat);
        break;
      case R::Sign:
        FFraction += GetSignChar(pictureChar);
        break;
      case R::DecimalSeparator:
        FFraction += FDecimalSeparator;
        break;
      case R::GroupSeparator:
        break;
      case R::NumberMask:
      case R::Terminator:
        if (!final) {
          FFraction += ADigits[static_cast<size_t>(i - 1)];
          // Places beyond the digits get a zero for "0" and a blank for "#", while an "x" prints
          // nothing.
          ++i;
        } else if (range.Type == R::NumberMask && pictureChar != u'x') {
          FFraction += GetPlaceholderChar(pictureChar);
        }
        break;
      // StartNumberMask cannot occur here, because every place after the point is parsed as
      // NumberMask.
      default:
        RaiseInternalError();
      }
    }
  }

  String Result() const { return FInteger + FFraction; }

private:
  TdxDigitProcessResult IntegerDigit(const TdxFormatRangeIterator& AIterator, int32_t AIndex) {
    const TdxNumberFormatRange& range = AIterator.CurrentRange();
    // Converts the place from the right into a 1-based position in FDigits: with "1234", place 1
    // is position 4.
    const int32_t k = static_cast<int32_t>(FDigits.size()) - AIndex + 1;
    switch (range.Type) {
    case R::StartNumberMask:
      // Writes all digits not yet placed, so a picture with too few places loses none: 1234 under
      // "#0" puts 4 in the "0" and 3, 2, 1 in the "#".
      for (int32_t digit = k; digit >= 1; --digit)
        AddDigit(digit);
      AddSign();
      return TdxDigitProcessResult::End;
    case R::NumberMask:
      AddDigit(k);
      return TdxDigitProcessResult::Success;
    case R::Terminator:
      // Takes one digit and drops those to its left: 123456 under "x##" gives "456".
      Prepend(FDigits[static_cast<size_t>(k - 1)]);
      return TdxDigitProcessResult::End;
    default:
      return CommonIntegerRange(AIterator);
    }
  }

  TdxDigitProcessResult FinalIntegerDigit(const TdxFormatRangeIterator& AIterator, int32_t AIndex) {
    const TdxNumberFormatRange& range = AIterator.CurrentRange();
    const Char pictureChar = FFormat[static_cast<size_t>(AIterator.CurrentCharacter())];
    switch (range.Type) {
    case R::StartNumberMask:
      Prepend(GetPlaceholderChar(pictureChar));
      AddSign();
      return TdxDigitProcessResult::Skip;
    case R::NumberMask:
      // Padding zeros are grouped like digits: 5 under "00,000" with groups of three gives
      // "00,005". Blanks for "#" get no separator.
      if (pictureChar == u'0' && FHasGroupSeparator)
        AddGroupSeparatorIfNeeded(AIndex);
      Prepend(GetPlaceholderChar(pictureChar));
      return TdxDigitProcessResult::Success;
    case R::Terminator:
      Prepend(u' ');
      return TdxDigitProcessResult::Skip;
    default:
      return CommonIntegerRange(AIterator);
    }
  }

  TdxDigitProcessResult CommonIntegerRange(const TdxFormatRangeIterator& AIterator) {
    const TdxNumberFormatRange& range = AIterator.CurrentRange();
    switch (range.Type) {
    case R::Text:
      FInteger = range.GetText(FFormat) + FInteger;
      break;
    // The comma prints nothing where it stands; its presence anywhere in the pattern turns
    // grouping on, so 1234567 under "#,#" gives "1,234,567" with groups of three.
    case R::GroupSeparator:
      break;
    case R::Sign:
      Prepend(GetSignChar(FFormat[static_cast<size_t>(AIterator.CurrentCharacter())]));
      break;
    default:
      RaiseInternalError();
    }
    return TdxDigitProcessResult::Skip;
  }

  void Prepend(Char AChar) { FInteger.insert(FInteger.begin(), AChar); }

  // Writes the digit at 1-based position AK, then a separator if the next digit to the left opens
  // a new group. For "1234", position 2 passes place 4, and (4 - 1) % 3 == 0 adds one. Position 1
  // is excluded, so 123 does not get a leading separator.
  void AddDigit(int32_t AK) {
    Prepend(FDigits[static_cast<size_t>(AK - 1)]);
    if (FHasGroupSeparator && AK != 1)
      AddGroupSeparatorIfNeeded(static_cast<int32_t>(FDigits.size()) - AK + 2);
  }

  void AddGroupSeparatorIfNeeded(int32_t APosition) {
    if (APosition != 1 && FGroupSize > 0 && (APosition - 1) % FGroupSize == 0)
      Prepend(FGroupSeparator);
  }

  // Adds the minus that the picture leaves out when a negative value uses the positive pattern. A
  // negative pattern marks the sign itself: -5 under "#;(#)" gives "(5)". Text left of the mask is
  // prepended later, so -5 under "$#" gives "$-5".
  void AddSign() {
    if (FPattern.Type() == TdxNumberPatternType::Positive && !FPattern.HasSign() && FValue < 0)
      Prepend(u'-');
  }

  // A "+" place shows the sign of positive and negative values, a "-" place shows just the minus;
  // zero gives a blank for both.
  Char GetSignChar(Char APictureChar) const {
    if (APictureChar == u'-' && FValue > 0)
      return u' ';
    return FValue > 0 ? u'+' : FValue < 0 ? u'-' : u' ';
  }

  static Char GetPlaceholderChar(Char APictureChar) {
    return APictureChar == u'#' || APictureChar == u'x' ? u' ' : u'0';
  }

  const String& FFormat;
  const TdxNumberPattern& FPattern;
  double FValue;
  Char FGroupSeparator;
  Char FDecimalSeparator;
  int32_t FGroupSize;
  bool FHasGroupSeparator;
  String FDigits;
  String FInteger;
  String FFraction;
};

// Exact halves go toward zero: 2.5 with no decimals gives 2.
double RoundValue(double AValue, int32_t ADecimals) {
  const double f = std::pow(10.0, -ADecimals);
  const double scaled = AValue / f;
  // Scaling a huge value can overflow, as 1E300 with ten decimals does; the value is then returned
  // unrounded.
  if (!std::isfinite(scaled))
    return AValue;
  return std::trunc(AValue >= 0 ? scaled + 0.499999999999 : scaled - 0.499999999999) * f;
}

// Up to fifteen significant digits without grouping; the exponent form only
// from 1E15 on, so that small fractions keep their digits.
String NumberToString(double AValue, Char ADecimalSeparator) {
  // Zero, negative zero included, has to leave here because its logarithm is not finite.
  if (AValue == 0)
    return u"0";
  if (std::fabs(AValue) >= 1e15) {
    FormatSettings settings;
    settings.DecimalSeparator = ADecimalSeparator;
    return FloatToStr(AValue, settings);
  }
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(AValue))));
  // The leading digit's place plus the decimals make fifteen significant digits: 1234.5 has
  // exponent 3 and gets 11 decimals. This also hides binary noise from RoundValue, so
  // 0.30000000000000004 comes out as "0.3".
  const int decimals = std::min(std::max(14 - exponent, 0), 30);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, AValue);
  String text = FromAscii(buffer);
  const size_t point = text.find(u'.');
  if (point != String::npos) {
    size_t end = text.size();
    while (end > point + 1 && text[end - 1] == u'0')
      --end;
    // Drops the point as well when only zeros followed it, so whole numbers come out without a
    // separator.
    text.resize(end == point + 1 ? point : end);
    if (point < text.size())
      text[point] = ADecimalSeparator;
  }
  return text;
}

} // namespace

String TdxNumberFormatRange::GetText(const String& AFormat) const {
  return AFormat.substr(static_cast<size_t>(StartIndex), static_cast<size_t>(Length()));
}

bool TdxNumberPattern::HasSign() const {
  for (const auto& range : FRanges)
    if (range.Type == R::Sign)
      return true;
  return false;
}

bool TdxNumberPattern::HasGroupSeparator() const {
  for (const auto& range : FRanges)
    if (range.Type == R::GroupSeparator)
      return true;
  return false;
}

// Sums all mask ranges after the point, since text or a comma between the places splits them into
// several ranges.
int32_t TdxNumberPattern::GetFractionLength() const {
  int32_t result = 0;
  bool afterSeparator = false;
  for (const auto& range : FRanges) {
    if (range.Type == R::DecimalSeparator) {
      afterSeparator = true;
      result = 0;
    } else if (afterSeparator && range.Type == R::NumberMask) {
      result += range.Length();
    }
  }
  return result;
}

// Returns an index into the ranges, not a position in the picture; -1 means the pattern has no
// decimal point.
int32_t TdxNumberPattern::GetSeparatorIndex() const {
  for (size_t i = 0; i < FRanges.size(); ++i)
    if (FRanges[i].Type == R::DecimalSeparator)
      return static_cast<int32_t>(i);
  return -1;
}

TdxNumericFieldFormatter::TdxNumericFieldFormatter()
    : FCustomSeparators(std::make_unique<TdxMailMergeCustomSeparators>()) {}

// Defined here because the header only forward-declares TdxMailMergeCustomSeparators, and deleting
// it needs the complete type.
TdxNumericFieldFormatter::~TdxNumericFieldFormatter() = default;

String TdxNumericFieldFormatter::FormatByDefault(double AValue) {
  if (!std::isfinite(AValue))
    ThrowIncorrectNumericFieldFormatError();
  FormatSettings settings;
  settings.DecimalSeparator = Culture().DecimalSeparator();
  settings.ThousandSeparator = Culture().GroupSeparator();
  return FloatToStr(AValue, settings);
}

String TdxNumericFieldFormatter::InternalFormat(double AValue, const String& AFormat) {
  if (!std::isfinite(AValue))
    ThrowIncorrectNumericFieldFormatError();
  const String picture = AFormat.substr(0, MaxPictureLength);
  std::vector<TdxNumberPattern> patterns = {TdxNumberPattern(TdxNumberPatternType::Positive),
                                            TdxNumberPattern(TdxNumberPatternType::Negative),
                                            TdxNumberPattern(TdxNumberPatternType::Zero)};
  TdxNumberFormatParser(picture, patterns).Parse();

  // An empty negative or zero pattern falls back to the positive one. The choice uses the
  // unrounded value, since the number of decimals is known only once a pattern is chosen: 0.4
  // under "0;-0;'none'" stays with the first pattern and gives "0".
  const TdxNumberPattern* pattern = &patterns[0];
  if (AValue < 0 && !patterns[1].IsEmpty())
    pattern = &patterns[1];
  else if (AValue == 0 && !patterns[2].IsEmpty())
    pattern = &patterns[2];
  if (pattern->IsEmpty())
    return String();

  const TdxMailMergeCustomSeparators& custom = *FCustomSeparators;
  const Char maskDecimal = FirstOr(custom.MaskDecimalSeparator(), Culture().DecimalSeparator());
  const Char outputDecimal =
      FirstOr(custom.FieldResultDecimalSeparator(), Culture().DecimalSeparator());
  const Char outputGroup = FirstOr(custom.FieldResultGroupSeparator(), Culture().GroupSeparator());

  // Rounds to at most ten places; further "0" places are filled with zeros, so a third under
  // twelve of them ends in "3300".
  const double x = RoundValue(AValue, std::min(10, pattern->GetFractionLength()));
  const double integerPart = std::trunc(x);
  TdxNumberFormatting formatting(picture, *pattern, AValue, outputGroup, outputDecimal,
                                 Culture().GroupSize());
  // A zero integer part passes no digits, leaving the picture to decide: 0.5 gives "0.5" under
  // "0.0" but " .5" under "#.0".
  formatting.FormatIntegerPart(
      integerPart == 0 ? String() : NumberToString(std::fabs(integerPart), maskDecimal));
  if (pattern->GetSeparatorIndex() >= 0) {
    const String text = NumberToString(x, maskDecimal);
    // The search must use the same separator that NumberToString was given, or the fraction would
    // not be found.
    const size_t point = text.find(maskDecimal);
    formatting.FormatFractionPart(point == String::npos ? String() : text.substr(point + 1));
  }
  String result = formatting.Result();
  // Removes blanks left by unused places at the end; leading ones stay, so 5 under "###" keeps two
  // blanks in front.
  while (!result.empty() && result.back() == u' ')
    result.pop_back();
  return result;
}

} // namespace zendrel
