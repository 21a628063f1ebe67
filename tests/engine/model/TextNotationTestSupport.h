// The one-character notation tests write a piece table's text in: paragraph
// marks "|", section marks "#", field marks "{", "}" and ">" (result end),
// printable ASCII as itself and anything else as AOther.
#pragma once

#include "platform/core/Types.h"

namespace zendrel::test {

inline char TextNotation(Char AChar, char AOther) {
  switch (AChar) {
  case u'\r':
    return '|';
  case 0x1D:
    return '#';
  case 0x13:
    return '{';
  case 0x15:
    return '}';
  case 0x203A:
    return '>';
  default:
    return AChar >= 0x20 && AChar < 0x7F ? char(AChar) : AOther;
  }
}

} // namespace zendrel::test
