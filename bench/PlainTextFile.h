// The plain text the benchmarks load: lines of 80 characters, Latin and
// Cyrillic mixed, CR LF between them, of about ABytes bytes once encoded.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Types.h"
#include "platform/text/Encoding.h"

namespace zendrel::bench {

inline String MakePlainText(int64_t ABytes, uint16_t ACodePage) {
  const String line =
      u"The quick brown fox \u0441\u044A\u0435\u0448\u044C \u0436\u0435 \u0435\u0449\u0451 "
      u"jumps over the lazy dog \u044D\u0442\u0438\u0445 \u043C\u044F\u0433\u043A\u0438\u0445";
  const int64_t lineBytes =
      static_cast<int64_t>(TextEncoding::GetEncoding(ACodePage).GetBytes(line).size()) + 2;
  String text;
  text.reserve(static_cast<size_t>(ABytes / lineBytes + 1) * (line.size() + 2));
  for (int64_t size = 0; size < ABytes; size += lineBytes) {
    if (!text.empty())
      text += u"\r\n";
    text += line;
  }
  return text;
}

inline std::vector<uint8_t> MakePlainTextFile(int64_t ABytes, uint16_t ACodePage) {
  return TextEncoding::GetEncoding(ACodePage).GetBytes(MakePlainText(ABytes, ACodePage));
}

} // namespace zendrel::bench
