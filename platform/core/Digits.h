// The value of a digit character, written once for every reader of numbers
// in text: character references, colours, escapes, hexadecimal bytes.
#pragma once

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

} // namespace zendrel
