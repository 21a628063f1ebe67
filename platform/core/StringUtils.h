// String helpers of the platform layer: UTF-8 conversion, number conversions
// with the classic rules, positional formatting, case mapping and Unicode
// character classes (through ICU).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Types.h"

namespace zendrel {

// ---- Encoding -------------------------------------------------------------

String FromUtf8(std::string_view AText);
std::string ToUtf8(StringView AText);
// Literal ASCII text to UTF-16 (for keys and names known to be ASCII).
String FromAscii(std::string_view AText);
// Appends a code point up to U+10FFFF: one code unit, or a surrogate pair
// above U+FFFF. What lies beyond is the caller's to refuse or replace.
void AppendCodePoint(String& AText, char32_t ACode);

// ---- Number formats -------------------------------------------------------

// The separators of the program's number format ("the current culture").
struct FormatSettings {
  Char DecimalSeparator = u'.';
  Char ThousandSeparator = u',';
};
// The program-wide settings; a host may change them at start-up.
FormatSettings& DefaultFormatSettings();

String IntToStr(int64_t AValue);
String UIntToStr(uint64_t AValue);
String IntToHex(uint64_t AValue, int ADigits);
// Decimal with optional sign, or hexadecimal with a "$" or "0x" prefix;
// surrounding blanks are allowed. Fails on overflow.
bool TryStrToInt(StringView AText, int32_t& AValue);
bool TryStrToInt64(StringView AText, int64_t& AValue);
int32_t StrToIntDef(StringView AText, int32_t ADefault);
// Raises EConvertError when the text is not an integer.
int32_t StrToInt(StringView AText);

// General float form: the shortest text with up to 15 significant digits,
// scientific ("1.5E-5", "1E15") below 1E-4 or from 1E15 on.
String FloatToStr(double AValue);
String FloatToStr(double AValue, const FormatSettings& ASettings);
// Optional sign, digits, the settings' decimal separator, digits, optional
// exponent; surrounding blanks allowed.
bool TryStrToFloat(StringView AText, double& AValue);
bool TryStrToFloat(StringView AText, double& AValue, const FormatSettings& ASettings);
double StrToFloat(StringView AText); // raises EConvertError

// ---- Positional formatting ------------------------------------------------

// One argument of Format: an integer, a float or a text.
class FormatArg {
public:
  enum class Kind { Integer, Float, Text };
  FormatArg(int AValue) : FKind(Kind::Integer), FInt(AValue) {}
  FormatArg(long AValue) : FKind(Kind::Integer), FInt(AValue) {}
  FormatArg(long long AValue) : FKind(Kind::Integer), FInt(AValue) {}
  FormatArg(unsigned AValue) : FKind(Kind::Integer), FInt(AValue) {}
  FormatArg(unsigned long AValue) : FKind(Kind::Integer), FInt(static_cast<int64_t>(AValue)) {}
  FormatArg(unsigned long long AValue) : FKind(Kind::Integer), FInt(static_cast<int64_t>(AValue)) {}
  FormatArg(double AValue) : FKind(Kind::Float), FFloat(AValue) {}
  FormatArg(const Char* AValue) : FKind(Kind::Text), FText(AValue) {}
  FormatArg(StringView AValue) : FKind(Kind::Text), FText(AValue) {}
  FormatArg(const String& AValue) : FKind(Kind::Text), FText(AValue) {}

  Kind GetKind() const { return FKind; }
  int64_t AsInteger() const { return FInt; }
  double AsFloat() const { return FFloat; }
  StringView AsText() const { return FText; }

private:
  Kind FKind;
  int64_t FInt = 0;
  double FFloat = 0;
  StringView FText;
};

// Classic format specifiers: "%" [index ":"] ["-"] [width] ["." precision]
// type, with the types d u x e f g n m s p and "%%" for a percent sign; "*"
// takes width or precision from the arguments. Raises EConvertError on a bad
// format or an argument of the wrong kind.
String Format(StringView AFormat, std::initializer_list<FormatArg> AArgs);
String Format(StringView AFormat, std::initializer_list<FormatArg> AArgs,
              const FormatSettings& ASettings);
// The same for an argument count known only at run time.
String Format(StringView AFormat, std::span<const FormatArg> AArgs);
String Format(StringView AFormat, std::span<const FormatArg> AArgs,
              const FormatSettings& ASettings);

// Format for texts a host may replace (dialog captions and messages): a
// specifier that is malformed, names a missing argument or does not fit its
// argument stays in the result as written instead of raising, so a bad
// translation shows its flaw rather than ending the program. Arguments are
// taken in the same order as Format takes them.
String SafeFormat(StringView AFormat, std::initializer_list<FormatArg> AArgs);
String SafeFormat(StringView AFormat, std::span<const FormatArg> AArgs);

// ---- Case and comparison --------------------------------------------------

String UpperCase(StringView AText); // full Unicode mapping
String LowerCase(StringView AText);
bool SameText(StringView A, StringView B); // case-insensitive (Unicode folding)
// The case-folded text: two texts are SameText exactly when their foldings
// are equal.
String FoldCase(StringView AText);
int CompareText(StringView A, StringView B);

String Trim(StringView AText); // removes characters <= U+0020 at both ends
String TrimLeft(StringView AText);
bool StartsWith(StringView AText, StringView APrefix);
bool EndsWith(StringView AText, StringView ASuffix);
// Every occurrence of AWhat in AText replaced by AWith (none when AWhat is
// empty).
String ReplaceAll(StringView AText, StringView AWhat, StringView AWith);

// The classic ELF hash of the upper-cased text, so names that differ only in
// letter case hash alike. The top four bits are always 0.
uint32_t CaseInsensitiveElfHash(StringView AText);

// ---- Unicode character classes --------------------------------------------

bool IsLetter(char32_t ACh);
bool IsDigit(char32_t ACh);
bool IsLetterOrDigit(char32_t ACh);
bool IsWhiteSpace(char32_t ACh);
bool IsPunctuation(char32_t ACh);
// Math, currency, modifier and other symbols.
bool IsSymbol(char32_t ACh);
bool IsUpper(char32_t ACh);
bool IsLower(char32_t ACh);
bool IsSurrogate(Char ACh);
// The simple (one-to-one) case mappings; a character without one maps to
// itself.
char32_t ToUpperChar(char32_t ACh);
char32_t ToLowerChar(char32_t ACh);

} // namespace zendrel
