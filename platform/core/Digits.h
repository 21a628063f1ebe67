// The value of a digit character and of a run of digits, written once for
// every reader of numbers in text: character references, colours, escapes,
// hexadecimal bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zendrel {

// The value of ACh as a digit of ABase (at most 36): '0' to '9', then the
// letters of either case from 'a' on; -1 for a character that is no digit of
// the base.
constexpr int DigitValue(char32_t ACh, int ABase) {
  int value = 36;
  if (ACh >= U'0' && ACh <= U'9')
    value = static_cast<int>(ACh - U'0');
  else if (ACh >= U'a' && ACh <= U'z')
    value = static_cast<int>(ACh - U'a') + 10;
  else if (ACh >= U'A' && ACh <= U'Z')
    value = static_cast<int>(ACh - U'A') + 10;
  return value < ABase ? value : -1;
}

// A hexadecimal digit of either case; -1 for any other character.
constexpr int HexDigitValue(char32_t ACh) {
  return DigitValue(ACh, 16);
}

// The digits at the start of a text read as one number, as the number of a
// character reference or an escape is.
struct TdxDigitRun {
  // The number; the ceiling when the digits make a larger one.
  uint32_t Value = 0;
  // The digits read.
  size_t Length = 0;
  // The digits make a number larger than the ceiling.
  bool Overflow = false;
};

// Reads the digits of ABase at the start of AText up to the first character
// that is none, at most AMaxDigits of them. Past ACeiling the number stops
// growing and Overflow is set, however many digits follow, so that no run
// overflows; what a number too large or a run too long means (a replacement
// mark, an error, no reference at all) is the format's to say.
constexpr TdxDigitRun ReadDigitRun(std::u16string_view AText, int ABase, uint32_t ACeiling,
                                   size_t AMaxDigits = std::u16string_view::npos) {
  TdxDigitRun run;
  uint64_t value = 0;
  for (; run.Length < AText.size() && run.Length < AMaxDigits; ++run.Length) {
    const int digit = DigitValue(AText[run.Length], ABase);
    if (digit < 0)
      break;
    value = value * static_cast<uint64_t>(ABase) + static_cast<uint64_t>(digit);
    if (value > ACeiling) {
      value = ACeiling;
      run.Overflow = true;
    }
  }
  run.Value = static_cast<uint32_t>(value);
  return run;
}

} // namespace zendrel
