// One entry of the font table: family, weight, character set and the name,
// with an alternate name that is read but never written.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Types.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;

class TdxDocFontFamilyName {
public:
  static constexpr int32_t MaxFontNameLength = 42;
  // The bytes of an entry before its name, less the size byte.
  static constexpr int32_t FixedLength = 41;

  // The entry at the reader's position; the reader stands behind it. A size
  // too small for the names, or an entry past the stream, is "Invalid Doc
  // file".
  static std::unique_ptr<TdxDocFontFamilyName> FromStream(BinaryReader& AReader);
  void Write(BinaryWriter& AWriter) const;
  // The size byte of the entry as written.
  uint8_t CalcTotalLength() const;

  const String& FontName() const { return FFontName; }
  // Control characters other than tab, line feed and carriage return and
  // U+FFFF are removed; a name longer than 42 characters is cut before a
  // comma, or else to 42 characters.
  void SetFontName(StringView AValue);
  const String& AlternateFontName() const { return FAlternateFontName; }
  uint8_t Charset() const { return CharsetIdentifier; }
  void SetCharset(uint8_t AValue) { CharsetIdentifier = AValue; }

  uint8_t TotalLength = 0;
  uint8_t FontFamilyId = 4;
  int16_t BaseWeight = 400;
  uint8_t CharsetIdentifier = 1;
  uint8_t AlternateFontNameStartIndex = 0;

private:
  String FFontName;
  String FAlternateFontName;
};

} // namespace zendrel
