// Text encodings, named by their code page. Option objects carry one to say
// how a document's bytes are to be read or written; readers and writers
// convert with GetString and GetBytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/CoreExceptions.h"
#include "platform/core/Types.h"

namespace zendrel {

// Bytes that are not valid in the encoding they are read with, or an
// encoding the converters do not know.
ZENDREL_DECLARE_EXCEPTION(EEncodingError, Exception)

constexpr uint16_t CodePageUTF16 = 1200;
constexpr uint16_t CodePageUTF16BigEndian = 1201;
constexpr uint16_t CodePageWindows1252 = 1252;
constexpr uint16_t CodePageLatin1 = 28591;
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
  // Each byte becomes the code unit of its value (and back), so that bytes
  // of a still unknown encoding pass through text unchanged.
  static TextEncoding ByteIdentity() { return TextEncoding(CodePageLatin1); }
  // The encoding a document names ("utf-8", "KOI8-R", "shift_jis",
  // "windows-1251", "cp866"; letter case, "-" and "_" do not matter), or the
  // empty value for a name no converter knows.
  static TextEncoding FromName(StringView AName);
  // The encoding a statistical look at a byte sample suggests, or the empty
  // value when the sample suggests none with some confidence.
  static TextEncoding DetectFromContent(const uint8_t* AData, size_t ALength);

  constexpr uint16_t CodePage() const { return FCodePage; }
  constexpr bool IsEmpty() const { return FCodePage == 0; }
  // This encoding, or Default() for the empty value.
  TextEncoding OrDefault() const { return IsEmpty() ? Default() : *this; }
  // The name documents use for it ("utf-8", "windows-1251"); "cp" and the
  // number for a code page without a common name; empty for the empty value.
  String Name() const;

  // The byte-order mark written before text in this encoding: UTF-8 and the
  // two UTF-16 byte orders have one, every other encoding none.
  std::vector<uint8_t> GetPreamble() const;
  // The text as bytes; a character the encoding cannot hold becomes the
  // encoding's substitute. The empty value converts with Default().
  std::vector<uint8_t> GetBytes(StringView AText) const;
  // The bytes as text, without skipping a byte-order mark. Bytes that are not
  // valid in the encoding raise EEncodingError.
  String GetString(const uint8_t* AData, size_t ALength) const;

  // The encoding whose byte-order mark the bytes start with (UTF-8, UTF-16
  // little- and big-endian), or the empty value.
  static TextEncoding FromPreamble(const uint8_t* AData, size_t ALength);
  // UTF-16 written without a byte-order mark, told by where the sample's zero
  // bytes lie: text in UTF-8 or an 8-bit code page holds none, while UTF-16
  // has one in the high byte of every Latin letter, digit, space and line
  // end. Little- or big-endian, or the empty value.
  static TextEncoding DetectUnmarkedUTF16(const uint8_t* AData, size_t ALength);
  // How unknown text is read: by its byte-order mark, else as UTF-16 when its
  // zero bytes say so, else as UTF-8 when the bytes are valid UTF-8, else in
  // AAnsi.
  static TextEncoding Detect(const uint8_t* AData, size_t ALength, TextEncoding AAnsi);
  static bool IsValidUTF8(const uint8_t* AData, size_t ALength);
  // The 8-bit code page paired with a locale's language ("ru-RU", "el_GR",
  // "zh-TW"); Windows-1252 for any language without one of its own.
  static TextEncoding AnsiForLocale(std::string_view ALocaleName);
  // The 8-bit code page of the user's locale.
  static TextEncoding Ansi();

  friend constexpr bool operator==(TextEncoding A, TextEncoding B) = default;

private:
  constexpr explicit TextEncoding(uint16_t ACodePage) : FCodePage(ACodePage) {}

  uint16_t FCodePage = 0;
};

} // namespace zendrel
