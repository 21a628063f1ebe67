/*
 * Converts between UTF-8 and UTF-16, turns numbers into text and back, expands format strings, and
 * wraps ICU for case and character classes. Parsing sits in the Try functions, which report false
 * on bad input; the plain forms call them and raise EConvertError or return a default. Number text
 * is mostly built as narrow ASCII first and widened at the end, where a point becomes the
 * separator of the settings. Format raises on a specifier it can't serve, while SafeFormat hands
 * it the specifiers one by one and leaves a failing one as written.
 */
#include "platform/core/StringUtils.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include "platform/core/CoreExceptions.h"
#include "platform/core/NoCoverageHooks.h"

namespace zendrel {

// ---- Encoding -------------------------------------------------------------

String FromUtf8(std::string_view AText) {
  // The lead byte gives the length and the first bits, and each continuation byte adds six more:
  // C3 A9 starts with 3 and ends as 3 * 64 + 0x29 = 0xE9. Malformed input doesn't stop the
  // conversion but turns into U+FFFD.
  String result;
  result.reserve(AText.size());
  size_t i = 0;
  while (i < AText.size()) {
    auto c = static_cast<unsigned char>(AText[i]);
    char32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      len = 0; // stray continuation or invalid lead byte
    }
    // Also catches a sequence cut off by the end of the text, so the loop below can read its
    // continuation bytes without a further bounds check.
    if (len == 0 || i + len > AText.size()) {
      result.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(AText[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is skipped, so that a valid character right after a broken sequence
    // survives: E2 82 41 gives U+FFFD for E2, another for the stray 82, and then the letter A.
    if (!ok) {
      result.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Well-formed bytes can still encode a value above the Unicode range, such as F4 90 80 80 for
    // 0x110000. All four are consumed and give a single U+FFFD.
    i += len;
    if (cp > 0x10FFFF)
      result.push_back(0xFFFD);
    else
      AppendCodePoint(result, cp);
  }
  return result;
}

// Codes from 0x10000 up become a surrogate pair of ten bits each: U+1F600 leaves 0xF600, whose
// halves 0x3D and 0x200 give D83D DE00. ACode must not exceed 0x10FFFF, or the upper half leaves
// the surrogate range.
void AppendCodePoint(String& AText, char32_t ACode) {
  if (ACode < 0x10000) {
    AText.push_back(static_cast<Char>(ACode));
    return;
  }
  ACode -= 0x10000;
  AText.push_back(static_cast<Char>(0xD800 + (ACode >> 10)));
  AText.push_back(static_cast<Char>(0xDC00 + (ACode & 0x3FF)));
}

std::string ToUtf8(StringView AText) {
  std::string result;
  result.reserve(AText.size());
  const size_t size = AText.size();
  for (size_t i = 0; i < size; ++i) {
    // Most text is ASCII (the writers' whole output passes here): it skips
    // the surrogate tests.
    if (AText[i] < 0x80) {
      result.push_back(static_cast<char>(AText[i]));
      continue;
    }
    char32_t cp = AText[i];
    // The bounds test comes before the look at the next unit, so a high surrogate at the very end
    // falls through to the lone case. A complete pair uses up two units, hence the extra step of
    // i.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < size && AText[i + 1] >= 0xDC00 &&
        AText[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (AText[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD; // lone surrogate
    }
    if (cp < 0x800) {
      result.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      result.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      result.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      result.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      result.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      result.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return result;
}

// Widens byte by byte without decoding, so the text must be pure ASCII; anything else belongs in
// FromUtf8.
String FromAscii(std::string_view AText) {
  return String(AText.begin(), AText.end());
}

// ---- Numbers --------------------------------------------------------------

FormatSettings& DefaultFormatSettings() {
  // One changeable instance serves every overload that takes no settings. No lock guards it, so it
  // must not be changed while another thread converts or formats.
  static FormatSettings settings;
  return settings;
}

String IntToStr(int64_t AValue) {
  return FromAscii(std::to_string(AValue));
}

String UIntToStr(uint64_t AValue) {
  return FromAscii(std::to_string(AValue));
}

// ADigits is a minimum: 255 gives 00FF for 4 and FF for 1. A negative count becomes 0, because
// printf would read a negative star width as left alignment.
String IntToHex(uint64_t AValue, int ADigits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*llX", ADigits < 0 ? 0 : ADigits,
                static_cast<unsigned long long>(AValue));
  return FromAscii(buf);
}

namespace {

// Control characters count as blank along with the space, but wider Unicode spaces such as U+00A0
// don't, unlike in IsWhiteSpace.
bool IsBlank(Char c) {
  return c <= u' ';
}

// The result points into the caller's text and lives no longer than it does. A text of blanks
// alone gives an empty view.
StringView TrimView(StringView s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b]))
    ++b;
  while (e > b && IsBlank(s[e - 1]))
    --e;
  return s.substr(b, e - b);
}

} // namespace

// Takes blanks around the number, a sign, and a "$" or "0x" prefix for hexadecimal, so "-$10"
// reads as -16. AValue is written on success only, and a sign or prefix without digits fails.
bool TryStrToInt64(StringView AText, int64_t& AValue) {
  StringView s = TrimView(AText);
  if (s.empty())
    return false;
  size_t i = 0;
  bool negative = false;
  if (s[0] == u'+' || s[0] == u'-') {
    negative = s[0] == u'-';
    ++i;
  }
  int base = 10;
  if (i < s.size() && s[i] == u'$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size())
    return false;
  // The negative side reaches one further than the positive one, so the limit depends on the sign.
  uint64_t limit = negative ? uint64_t(1) << 63 : uint64_t(std::numeric_limits<int64_t>::max());
  uint64_t value = 0;
  for (; i < s.size(); ++i) {
    Char c = s[i];
    int d;
    if (c >= u'0' && c <= u'9')
      d = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f')
      d = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
      d = c - u'A' + 10;
    else
      return false;
    // Tests before multiplying, so value can't overflow. At 922337203685477580 a last digit of 8
    // fails for a positive number, as (limit - 8) / 10 is one less, but passes after a minus sign,
    // whose limit is one higher.
    if (value > (limit - d) / base)
      return false;
    value = value * base + d;
  }
  // Negates while still unsigned: the lowest int64_t has no positive counterpart that a signed
  // negation could start from.
  AValue = negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
  return true;
}

bool TryStrToInt(StringView AText, int32_t& AValue) {
  int64_t v;
  // The range tests rely on the order of the conditions: v has no value until the parse has
  // succeeded.
  if (!TryStrToInt64(AText, v) || v < MinInt || v > MaxInt)
    return false;
  AValue = static_cast<int32_t>(v);
  return true;
}

int32_t StrToIntDef(StringView AText, int32_t ADefault) {
  int32_t v;
  return TryStrToInt(AText, v) ? v : ADefault;
}

int32_t StrToInt(StringView AText) {
  int32_t v;
  if (!TryStrToInt(AText, v))
    throw EConvertError(u"'" + String(AText) + u"' is not a valid integer value");
  return v;
}

namespace {

// Rewrites C's exponent form ("1.5e-05") into the classic one ("1.5E-5").
std::string ClassicExponent(const std::string& s) {
  auto e = s.find_first_of("eE");
  if (e == std::string::npos)
    return s;
  std::string mantissa = s.substr(0, e);
  std::string exp = s.substr(e + 1);
  bool negative = !exp.empty() && exp[0] == '-';
  size_t k = (!exp.empty() && (exp[0] == '-' || exp[0] == '+')) ? 1 : 0;
  // Stops before the last digit, so that an exponent of zero keeps one: "1e+00" becomes "1E0", and
  // "1e-05" becomes "1E-5".
  while (k + 1 < exp.size() && exp[k] == '0')
    ++k;
  return mantissa + "E" + (negative ? "-" : "") + exp.substr(k);
}

// Gives v with at most precision significant digits, a point as the separator and no trailing
// zeros. NaN and the infinities become words, which TryStrToFloat doesn't read back.
std::string GeneralDigits(double v, int precision) {
  if (std::isnan(v))
    return "NAN";
  if (std::isinf(v))
    return v > 0 ? "INF" : "-INF";
  if (precision < 1)
    precision = 1;
  if (precision > 18)
    precision = 18;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", precision, v);
  std::string s = buf;
  // %g switches to exponent from 1E(precision); the classic form does so too,
  // and below 1E-4 (%g uses 1E-5), so fix the low end.
  double a = std::fabs(v);
  // Reached when rounding lifts a value to 1E-4: with precision 3, 0.00009999 prints as 0.0001.
  // Printed again in exponent form it is 1.00e-04, which loses its trailing zeros here and ends as
  // 1E-4.
  if (a != 0 && a < 1e-4 && s.find('e') == std::string::npos) {
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
    s = buf;
    auto e = s.find('e');
    std::string m = s.substr(0, e);
    if (m.find('.') != std::string::npos) {
      while (!m.empty() && m.back() == '0')
        m.pop_back();
      if (!m.empty() && m.back() == '.')
        m.pop_back();
    }
    s = m + s.substr(e);
  }
  // A negative zero would otherwise show its sign.
  if (s == "-0")
    s = "0";
  return ClassicExponent(s);
}

String WithSeparator(const std::string& s, Char decimalSeparator) {
  String r = FromAscii(s);
  for (auto& c : r)
    if (c == u'.')
      c = decimalSeparator;
  return r;
}

} // namespace

String FloatToStr(double AValue) {
  return FloatToStr(AValue, DefaultFormatSettings());
}

// Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 shows as 0.3. The text
// therefore doesn't always read back as the same double.
String FloatToStr(double AValue, const FormatSettings& ASettings) {
  return WithSeparator(GeneralDigits(AValue, 15), ASettings.DecimalSeparator);
}

bool TryStrToFloat(StringView AText, double& AValue) {
  return TryStrToFloat(AText, AValue, DefaultFormatSettings());
}

// Checks the syntax itself and copies it to ascii with a point as the separator, because strtod
// alone would also accept hexadecimal, "inf" and "nan". Thousand separators are refused.
bool TryStrToFloat(StringView AText, double& AValue, const FormatSettings& ASettings) {
  StringView s = TrimView(AText);
  if (s.empty())
    return false;
  std::string ascii;
  ascii.reserve(s.size());
  size_t i = 0;
  if (s[i] == u'+' || s[i] == u'-')
    ascii.push_back(static_cast<char>(s[i++]));
  size_t digits = 0;
  while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
    ascii.push_back(static_cast<char>(s[i++]));
    ++digits;
  }
  if (i < s.size() && s[i] == ASettings.DecimalSeparator) {
    ascii.push_back('.');
    ++i;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
      ascii.push_back(static_cast<char>(s[i++]));
      ++digits;
    }
  }
  // One digit on either side of the separator is enough, so ".5" and "5." both pass while a lone
  // separator fails.
  if (digits == 0)
    return false;
  if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
    ascii.push_back('e');
    ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
      ascii.push_back(static_cast<char>(s[i++]));
    size_t expDigits = 0;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
      ascii.push_back(static_cast<char>(s[i++]));
      ++expDigits;
    }
    if (expDigits == 0)
      return false;
  }
  if (i != s.size())
    return false;
  errno = 0;
  char* end = nullptr;
  // A magnitude too large for a double, such as 1E999, comes back as infinity and is refused. One
  // too small is accepted as whatever strtod rounds it to.
  double v = std::strtod(ascii.c_str(), &end);
  if (end != ascii.c_str() + ascii.size() || std::isinf(v))
    return false;
  AValue = v;
  return true;
}

double StrToFloat(StringView AText) {
  double v;
  if (!TryStrToFloat(AText, v))
    throw EConvertError(u"'" + String(AText) + u"' is not a valid floating point value");
  return v;
}

// ---- Format ---------------------------------------------------------------

namespace {

[[noreturn]] void RaiseFormatError(StringView AFormat) {
  throw EConvertError(u"Format '" + String(AFormat) + u"' invalid or incompatible with argument");
}

String GroupThousands(const std::string& fixed, const FormatSettings& fs) {
  // fixed: [-]digits[.digits]
  size_t start = (!fixed.empty() && fixed[0] == '-') ? 1 : 0;
  size_t dot = fixed.find('.');
  size_t intEnd = dot == std::string::npos ? fixed.size() : dot;
  String r;
  if (start)
    r.push_back(u'-');
  // A separator follows a digit when a multiple of three digits remains before the point: in
  // 1234567 that is after the 1 (six left) and the 4 (three left). The test for more than zero
  // keeps one from trailing the last digit.
  for (size_t i = start; i < intEnd; ++i) {
    r.push_back(static_cast<Char>(fixed[i]));
    size_t remaining = intEnd - i - 1;
    if (remaining > 0 && remaining % 3 == 0)
      r.push_back(fs.ThousandSeparator);
  }
  if (dot != std::string::npos) {
    r.push_back(fs.DecimalSeparator);
    for (size_t i = dot + 1; i < fixed.size(); ++i)
      r.push_back(static_cast<Char>(fixed[i]));
  }
  return r;
}

} // namespace

String Format(StringView AFormat, std::initializer_list<FormatArg> AArgs) {
  return Format(AFormat, std::span<const FormatArg>(AArgs.begin(), AArgs.size()),
                DefaultFormatSettings());
}

String Format(StringView AFormat, std::initializer_list<FormatArg> AArgs,
              const FormatSettings& ASettings) {
  return Format(AFormat, std::span<const FormatArg>(AArgs.begin(), AArgs.size()), ASettings);
}

String Format(StringView AFormat, std::span<const FormatArg> AArgs) {
  return Format(AFormat, AArgs, DefaultFormatSettings());
}

String Format(StringView AFormat, std::span<const FormatArg> AArgs,
              const FormatSettings& ASettings) {
  // A specifier reads as "%", an optional index with ":", "-", a width, "." with a precision, and
  // the type letter in either case. A star takes its number from the next argument, ahead of the
  // value. Arguments left over at the end are ignored.
  const FormatArg* args = AArgs.data();
  const size_t argCount = AArgs.size();
  size_t nextArg = 0;
  String out;
  out.reserve(AFormat.size() + 16);
  size_t i = 0;
  const size_t n = AFormat.size();
  auto readNumber = [&](int& value) -> bool {
    if (i < n && AFormat[i] == u'*') {
      ++i;
      if (nextArg >= argCount || args[nextArg].GetKind() != FormatArg::Kind::Integer)
        RaiseFormatError(AFormat);
      value = static_cast<int>(args[nextArg++].AsInteger());
      return true;
    }
    if (i >= n || AFormat[i] < u'0' || AFormat[i] > u'9')
      return false;
    value = 0;
    while (i < n && AFormat[i] >= u'0' && AFormat[i] <= u'9') {
      value = value * 10 + (AFormat[i] - u'0');
      // Stops the number long before the int could overflow on a long run of digits.
      if (value > 100000)
        RaiseFormatError(AFormat);
      ++i;
    }
    return true;
  };
  while (i < n) {
    Char c = AFormat[i++];
    if (c != u'%') {
      out.push_back(c);
      continue;
    }
    if (i >= n)
      RaiseFormatError(AFormat);
    if (AFormat[i] == u'%') {
      out.push_back(u'%');
      ++i;
      continue;
    }
    // [index ":"]
    int number = -1;
    const size_t save = i;
    const size_t saveArg = nextArg;
    if (readNumber(number) && i < n && AFormat[i] == u':') {
      ++i;
      // Moves the running position instead of picking one argument, so later specifiers go on from
      // here: "%1:s %s" shows arguments 1 and 2. A negative index from a star turns into a huge
      // one and fails the count test below.
      nextArg = static_cast<size_t>(number);
      number = -1;
    } else {
      // It was the width (a "*" one took its argument): re-read below.
      i = save;
      nextArg = saveArg;
      number = -1;
    }
    bool leftAlign = false;
    if (i < n && AFormat[i] == u'-') {
      leftAlign = true;
      ++i;
    }
    int width = -1;
    readNumber(width);
    int precision = -1;
    // A point without digits means precision 0, while no point leaves -1, which selects the
    // default of the type.
    if (i < n && AFormat[i] == u'.') {
      ++i;
      if (!readNumber(precision))
        precision = 0;
    }
    if (i >= n)
      RaiseFormatError(AFormat);
    Char type = AFormat[i++];
    if (type >= u'A' && type <= u'Z')
      type = static_cast<Char>(type - u'A' + u'a');
    if (nextArg >= argCount)
      RaiseFormatError(AFormat);
    const FormatArg& arg = args[nextArg++];
    String piece;
    char buf[512];
    switch (type) {
    case u'd':
    case u'u': {
      if (arg.GetKind() != FormatArg::Kind::Integer)
        RaiseFormatError(AFormat);
      int64_t v = arg.AsInteger();
      bool neg = v < 0 && type == u'd';
      // %u shows a negative value as its 32-bit unsigned pattern.
      uint64_t mag = neg ? 0 - static_cast<uint64_t>(v)
                         : (v < 0 ? static_cast<uint64_t>(static_cast<uint32_t>(v))
                                  : static_cast<uint64_t>(v));
      std::string digits = std::to_string(mag);
      // Precision is the least number of digits here, and the sign comes on top: "%.3d" shows -7
      // as -007.
      if (precision > 0 && static_cast<int>(digits.size()) < precision)
        digits.insert(0, precision - digits.size(), '0');
      piece = FromAscii((neg ? "-" : "") + digits);
      break;
    }
    case u'x': {
      if (arg.GetKind() != FormatArg::Kind::Integer)
        RaiseFormatError(AFormat);
      std::snprintf(buf, sizeof buf, "%0*llX", precision < 0 ? 0 : precision,
                    static_cast<unsigned long long>(arg.AsInteger()));
      piece = FromAscii(buf);
      break;
    }
    case u'p': {
      if (arg.GetKind() != FormatArg::Kind::Integer)
        RaiseFormatError(AFormat);
      std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(arg.AsInteger()));
      piece = FromAscii(buf);
      break;
    }
    case u'e':
    case u'f':
    case u'g':
    case u'n':
    case u'm': {
      // Kinds aren't converted: an integer passed to "%f" raises, just as a float passed to "%d"
      // does.
      if (arg.GetKind() != FormatArg::Kind::Float)
        RaiseFormatError(AFormat);
      double v = arg.AsFloat();
      if (type == u'g') {
        piece = WithSeparator(GeneralDigits(v, precision < 0 ? 15 : precision),
                              ASettings.DecimalSeparator);
      } else if (type == u'e') {
        // Precision counts all significant digits, whereas C counts those after the point, hence p
        // - 1.
        int p = precision < 0 ? 15 : (precision < 1 ? 1 : precision);
        std::snprintf(buf, sizeof buf, "%.*E", p - 1, v);
        std::string s = buf;
        auto e = s.find('E');
        // The exponent is padded to at least three digits: "%.3e" turns 1500 into 1.50E+03 and
        // then 1.50E+003. NaN and infinity have no "E" and pass unchanged.
        if (e != std::string::npos) {
          std::string exp = s.substr(e + 1); // sign and digits
          char sign = exp[0];
          std::string d = exp.substr(1);
          while (d.size() < 3)
            d.insert(0, "0");
          s = s.substr(0, e) + "E" + sign + d;
        }
        piece = WithSeparator(s, ASettings.DecimalSeparator);
      } else {
        int p = precision < 0 ? 2 : precision;
        // With at most 18 decimals even the largest double, 309 digits before the point, fits in
        // buf.
        if (p > 18)
          p = 18;
        std::snprintf(buf, sizeof buf, "%.*f", p, v);
        std::string s = buf;
        // "%n" and "%m" give the same result, grouped thousands without a currency sign.
        piece = (type == u'f') ? WithSeparator(s, ASettings.DecimalSeparator)
                               : GroupThousands(s, ASettings);
      }
      break;
    }
    case u's': {
      if (arg.GetKind() == FormatArg::Kind::Text) {
        piece = String(arg.AsText());
      } else {
        RaiseFormatError(AFormat);
      }
      // For text the precision is a maximum, counted in UTF-16 units: "%.3s" shows "abc" of
      // "abcdef".
      if (precision >= 0 && static_cast<size_t>(precision) < piece.size())
        piece.resize(precision);
      break;
    }
    default:
      RaiseFormatError(AFormat);
    }
    // The width is a minimum and doesn't cut a longer piece. A star width of zero or less adds
    // nothing.
    if (width > 0 && static_cast<int>(piece.size()) < width) {
      String pad(width - piece.size(), u' ');
      piece = leftAlign ? piece + pad : pad + piece;
    }
    out += piece;
  }
  return out;
}

// ---- SafeFormat -----------------------------------------------------------

namespace {

// Reads the digits or "*" of a width, precision or index at AFormat[i].
enum class TSafeFormatNumber { None, Digits, Star };

// Moves i past what it read and leaves it in place for None. The value of the digits isn't needed,
// since Format reads them again from the copied specifier.
TSafeFormatNumber SafeFormatReadNumber(StringView AFormat, size_t& i) {
  if (i < AFormat.size() && AFormat[i] == u'*') {
    ++i;
    return TSafeFormatNumber::Star;
  }
  size_t start = i;
  while (i < AFormat.size() && AFormat[i] >= u'0' && AFormat[i] <= u'9')
    ++i;
  return i > start ? TSafeFormatNumber::Digits : TSafeFormatNumber::None;
}

// The index of the first "%" at or after AFrom, or the size: a plain scan
// the fuzz build leaves without its hooks (a text may hold a placeholder's
// padding of 100,000 spaces, a hook on each of them).
ZENDREL_NO_COVERAGE_HOOKS size_t FindPercent(StringView AText, size_t AFrom) {
  const Char* data = AText.data();
  for (size_t i = AFrom; i < AText.size(); ++i)
    if (data[i] == u'%')
      return i;
  return AText.size();
}

// Whether Format takes the arguments a specifier of type AType took: every
// "*" an integer, the last one of the kind the type shows. What does not fit
// stays as written without Format raising (an exception for every bad
// specifier cost more than the rest of the work, and texts from files hold
// many).
bool SafeFormatArgumentsFit(Char AType, std::span<const FormatArg> ATaken) {
  for (size_t k = 0; k + 1 < ATaken.size(); ++k)
    if (ATaken[k].GetKind() != FormatArg::Kind::Integer)
      return false;
  const Char type = AType >= u'A' && AType <= u'Z' ? static_cast<Char>(AType - u'A' + u'a') : AType;
  FormatArg::Kind kind;
  if (StringView(u"duxp").find(type) != StringView::npos)
    kind = FormatArg::Kind::Integer;
  else if (StringView(u"efgnm").find(type) != StringView::npos)
    kind = FormatArg::Kind::Float;
  else if (type == u's')
    kind = FormatArg::Kind::Text;
  else
    return false;
  // ATaken must not be empty. SafeFormat asks only when no argument was missing, so at least the
  // value is there.
  return ATaken.back().GetKind() == kind;
}

} // namespace

String SafeFormat(StringView AFormat, std::initializer_list<FormatArg> AArgs) {
  return SafeFormat(AFormat, std::span<const FormatArg>(AArgs.begin(), AArgs.size()));
}

String SafeFormat(StringView AFormat, std::span<const FormatArg> AArgs) {
  // Each specifier goes to Format without its index and with just the arguments it takes: "%1:*d"
  // becomes "%*d" with arguments 1 and 2. The index is dropped because the span passed on starts
  // at the first argument taken.
  String out;
  out.reserve(AFormat.size() + 16);
  size_t nextArg = 0;
  size_t i = 0;
  const size_t n = AFormat.size();
  while (i < n) {
    if (AFormat[i] != u'%') {
      // The text up to the next specifier, whole.
      const size_t next = FindPercent(AFormat, i);
      out.append(AFormat.substr(i, next - i));
      i = next;
      continue;
    }
    if (i + 1 < n && AFormat[i + 1] == u'%') {
      out.push_back(u'%');
      i += 2;
      continue;
    }
    // One specifier: each is formatted on its own, with the arguments it
    // takes, so one that fails leaves the others intact.
    const size_t start = i++;
    // At most a width, a precision and the value.
    std::array<FormatArg, 3> taken{0, 0, 0};
    size_t takenCount = 0;
    bool complete = true;
    size_t save = i;
    if (SafeFormatReadNumber(AFormat, i) == TSafeFormatNumber::Digits && i < n &&
        AFormat[i] == u':') {
      size_t index = 0;
      // Growth stops once index reaches 100000, so a long run of digits can't overflow it.
      for (size_t k = save; k < i && index < 100000; ++k)
        index = index * 10 + static_cast<size_t>(AFormat[k] - u'0');
      nextArg = index;
      ++i;
    } else {
      i = save;
    }
    String spec = u"%";
    size_t body = i;
    if (i < n && AFormat[i] == u'-')
      ++i;
    auto takeStar = [&](TSafeFormatNumber AKind) {
      if (AKind != TSafeFormatNumber::Star)
        return;
      if (nextArg < AArgs.size())
        taken[takenCount++] = AArgs[nextArg];
      else
        complete = false;
      // The position moves on even when the argument is missing, and likewise after the value
      // below, so a failing specifier doesn't shift the ones behind it: "%d %s" with the texts "x"
      // and "y" gives "%d y".
      ++nextArg;
    };
    takeStar(SafeFormatReadNumber(AFormat, i));
    if (i < n && AFormat[i] == u'.') {
      ++i;
      takeStar(SafeFormatReadNumber(AFormat, i));
    }
    // The text ended inside a specifier, so the rest is kept as it stands: "100%" stays "100%".
    if (i >= n) {
      out.append(AFormat.substr(start));
      break;
    }
    ++i; // the type
    spec.append(AFormat.substr(body, i - body));
    if (nextArg < AArgs.size())
      taken[takenCount++] = AArgs[nextArg];
    else
      complete = false;
    ++nextArg;
    const std::span<const FormatArg> takenArgs(taken.data(), takenCount);
    String piece;
    bool formatted = false;
    if (complete && SafeFormatArgumentsFit(AFormat[i - 1], takenArgs)) {
      // Matching kinds don't rule out an error: Format still raises on a written width or
      // precision above 100000.
      try {
        piece = Format(spec, takenArgs);
        formatted = true;
      } catch (const EConvertError&) {
      }
    }
    out.append(formatted ? StringView(piece) : AFormat.substr(start, i - start));
  }
  return out;
}

// ---- Case -----------------------------------------------------------------

namespace {

// Runs an ICU case mapping (AMap(dest, capacity, src, length, status)) with
// a second try when the result does not fit; a failure keeps the text.
template <class F>
String IcuMap(StringView AText, F AMap) {
  if (AText.empty())
    return String();
  // Mapping can lengthen a text, as when "ß" becomes "SS"; the spare units let most short texts
  // fit at the first try.
  String result(AText.size() + 8, u'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t len = AMap(reinterpret_cast<UChar*>(result.data()), static_cast<int32_t>(result.size()),
                       reinterpret_cast<const UChar*>(AText.data()),
                       static_cast<int32_t>(AText.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      // On overflow ICU returns the length it needs, so the second try has exactly enough room.
      // The missing terminator then is a mere warning, which U_FAILURE doesn't count.
      result.assign(len, u'\0');
      continue;
    }
    if (U_FAILURE(status))
      return String(AText);
    result.resize(len);
    return result;
  }
  return String(AText);
}

String IcuCase(StringView AText, bool upper) {
  return IcuMap(AText, [upper](UChar* ADest, int32_t ACapacity, const UChar* ASource,
                               int32_t ALength, UErrorCode* AStatus) {
    return upper ? u_strToUpper(ADest, ACapacity, ASource, ALength, "", AStatus)
                 : u_strToLower(ADest, ACapacity, ASource, ALength, "", AStatus);
  });
}

} // namespace

String UpperCase(StringView AText) {
  return IcuCase(AText, true);
}

String LowerCase(StringView AText) {
  return IcuCase(AText, false);
}

// The result is for comparing, not for showing: "Straße" and "STRASSE" both fold to "strasse".
String FoldCase(StringView AText) {
  return IcuMap(AText, [](UChar* ADest, int32_t ACapacity, const UChar* ASource, int32_t ALength,
                          UErrorCode* AStatus) {
    return u_strFoldCase(ADest, ACapacity, ASource, ALength, U_FOLD_CASE_DEFAULT, AStatus);
  });
}

// Folds as FoldCase does, but without building the folded strings. The order is that of the folded
// code units and not of a language's alphabet.
int CompareText(StringView A, StringView B) {
  UErrorCode status = U_ZERO_ERROR;
  int r = u_strCaseCompare(reinterpret_cast<const UChar*>(A.data()), static_cast<int32_t>(A.size()),
                           reinterpret_cast<const UChar*>(B.data()), static_cast<int32_t>(B.size()),
                           U_FOLD_CASE_DEFAULT, &status);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool SameText(StringView A, StringView B) {
  return CompareText(A, B) == 0;
}

// Each character shifts the hash by four bits, and what reaches the top four is folded back in and
// cleared, so the result stays below 2^28. "ab" and "AB" both give 65 * 16 + 66 = 1106.
uint32_t CaseInsensitiveElfHash(StringView AText) {
  uint32_t h = 0;
  auto add = [&h](Char c) {
    h = (h << 4) + c;
    uint32_t g = h & 0xF0000000u;
    if (g != 0)
      h ^= g >> 24;
    h &= ~g;
  };
  // Font and style names are nearly always ASCII, whose upper case is
  // A to Z alone: those are hashed as they are read, without the library
  // and a copy (the formatting caches hash a name on every look-up).
  bool ascii = true;
  for (const Char c : AText)
    ascii = ascii && c < 0x80;
  if (ascii) {
    for (const Char c : AText)
      add(c >= u'a' && c <= u'z' ? Char(c - (u'a' - u'A')) : c);
    return h;
  }
  // Upper-casing the whole text may change its length, which a mapping of single characters
  // couldn't do.
  for (const Char c : UpperCase(AText))
    add(c);
  return h;
}

String Trim(StringView AText) {
  return String(TrimView(AText));
}

String TrimLeft(StringView AText) {
  size_t b = 0;
  while (b < AText.size() && IsBlank(AText[b]))
    ++b;
  return String(AText.substr(b));
}

bool StartsWith(StringView AText, StringView APrefix) {
  return AText.size() >= APrefix.size() && AText.substr(0, APrefix.size()) == APrefix;
}

bool EndsWith(StringView AText, StringView ASuffix) {
  // The size test must come first: for a longer suffix the subtraction would wrap around and
  // substr would throw.
  return AText.size() >= ASuffix.size() && AText.substr(AText.size() - ASuffix.size()) == ASuffix;
}

String ReplaceAll(StringView AText, StringView AWhat, StringView AWith) {
  // An empty pattern matches at every position without moving from forward, so the loop would not
  // end.
  if (AWhat.empty())
    return String(AText);
  String result;
  size_t from = 0;
  for (size_t found = AText.find(AWhat); found != StringView::npos;
       found = AText.find(AWhat, from)) {
    result.append(AText.substr(from, found - from));
    result.append(AWith);
    // The search resumes behind the match in the original text, so inserted text isn't searched
    // again: replacing "aa" by "a" in "aaa" gives "aa".
    from = found + AWhat.size();
  }
  result.append(AText.substr(from));
  return result;
}

// ---- Unicode classes ------------------------------------------------------

bool IsLetter(char32_t ACh) {
  // The class tests take whole code points, so a surrogate pair must be joined before the call.
  return u_isalpha(static_cast<UChar32>(ACh));
}
bool IsDigit(char32_t ACh) {
  // Accepts the decimal digits of every script, whereas the number parsers above take 0 to 9
  // alone.
  return u_isdigit(static_cast<UChar32>(ACh));
}
bool IsLetterOrDigit(char32_t ACh) {
  return u_isalnum(static_cast<UChar32>(ACh));
}
bool IsWhiteSpace(char32_t ACh) {
  return u_isUWhiteSpace(static_cast<UChar32>(ACh));
}
bool IsPunctuation(char32_t ACh) {
  return u_ispunct(static_cast<UChar32>(ACh));
}
bool IsSymbol(char32_t ACh) {
  // Covers the mathematical, currency, modifier and other symbols, so "+" and "$" belong here and
  // not to IsPunctuation.
  return (U_GET_GC_MASK(static_cast<UChar32>(ACh)) & U_GC_S_MASK) != 0;
}
bool IsUpper(char32_t ACh) {
  return u_isupper(static_cast<UChar32>(ACh));
}
bool IsLower(char32_t ACh) {
  return u_islower(static_cast<UChar32>(ACh));
}
char32_t ToUpperChar(char32_t ACh) {
  // Maps one code point to one code point, so "ß" stays as it is where UpperCase gives "SS".
  return static_cast<char32_t>(u_toupper(static_cast<UChar32>(ACh)));
}
char32_t ToLowerChar(char32_t ACh) {
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(ACh)));
}
bool IsSurrogate(Char ACh) {
  return ACh >= 0xD800 && ACh <= 0xDFFF;
}

} // namespace zendrel
