// Decoding the 8-bit and double-byte code pages documents name, piece by
// piece, as readers of formats with their own code pages need it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Types.h"

namespace zendrel {

// Turns the bytes of one code page into text, keeping its converter open
// between calls, so that a reader decoding many short pieces pays for the
// converter once. Bytes the code page cannot decode, and a character cut off
// at the end of a piece, become U+FFFD; decoding never fails.
class CodePageDecoder {
public:
  // EEncodingError for a code page the converters do not know.
  explicit CodePageDecoder(uint16_t ACodePage);
  CodePageDecoder(const CodePageDecoder&) = delete;
  CodePageDecoder& operator=(const CodePageDecoder&) = delete;
  ~CodePageDecoder();

  uint16_t CodePage() const { return FCodePage; }
  // Each call starts afresh: nothing of an earlier piece is carried over.
  String Decode(const uint8_t* AData, size_t ALength);

  // Whether a decoder can be made for the code page (the answer is kept).
  static bool IsSupported(uint16_t ACodePage);

private:
  struct TConverter;

  uint16_t FCodePage;
  std::unique_ptr<TConverter> FConverter;
};

// The code page of a Windows character set (0 ANSI 1252, 77 Mac 10000,
// 78-89 the Mac pages 10001 Japanese, 10003 Korean, 10008 Simplified and
// 10002 Traditional Chinese, 10005 Hebrew, 10004 Arabic, 10006 Greek,
// 10081 Turkish, 10021 Thai, 10029 Central European, 10007 Cyrillic;
// 128 Shift-JIS 932, 129 Hangul 949, 130 Johab 1361, 134 GB2312 936,
// 136 Big5 950, 161 Greek 1253, 162 Turkish 1254, 163 Vietnamese 1258,
// 177 and 181 Hebrew 1255, 178-180 Arabic 1256, 186 Baltic 1257,
// 204 Cyrillic 1251, 222 Thai 874, 238 Eastern European 1250, 254 PC 437,
// 255 OEM 850); 0, meaning "the caller's default", for any other value. The
// converters may not know every page named here (IsSupported says).
uint16_t CodePageFromCharset(int32_t ACharset);

} // namespace zendrel
