// Text encodings, named by their code page. Option objects carry one to say
// how a document's bytes are to be read or written; the conversion itself is
// the business of the format readers and writers.
#pragma once

#include <cstdint>

#include "platform/Types.h"

namespace zendrel {

constexpr uint16_t CodePageUTF16 = 1200;
constexpr uint16_t CodePageUTF16BigEndian = 1201;
constexpr uint16_t CodePageWindows1252 = 1252;
constexpr uint16_t CodePageUTF7 = 65000;
constexpr uint16_t CodePageUTF8 = 65001;

// A small value: the code page. The empty value (code page 0) means that no
// encoding was chosen; whoever converts then uses Default().
class TextEncoding {
public:
  constexpr TextEncoding() = default;

  // The encoding of a code page. 0 asks for the default encoding, as the
  // system's "current code page" does.
  static TextEncoding GetEncoding(uint16_t ACodePage);
  // The platform's default encoding: UTF-8, the encoding of the system's text.
  static TextEncoding Default();
  static TextEncoding UTF8() { return TextEncoding(CodePageUTF8); }

  constexpr uint16_t CodePage() const { return FCodePage; }
  constexpr bool IsEmpty() const { return FCodePage == 0; }
  // The name documents use for it ("utf-8", "windows-1251"); "cp" and the
  // number for a code page without a common name; empty for the empty value.
  String Name() const;

  friend constexpr bool operator==(TextEncoding A, TextEncoding B) = default;

private:
  constexpr explicit TextEncoding(uint16_t ACodePage) : FCodePage(ACodePage) {}

  uint16_t FCodePage = 0;
};

} // namespace zendrel
