/*
 * Reads and writes the length-prefixed entries of the font table. FromStream checks the size byte
 * against the stream and the fixed part before it reads a name, then takes one or two
 * zero-terminated UTF-16 names, while Write puts out a single one. Names from the stream and from
 * SetFontName pass through the same cleaning, which bounds their length.
 */
#include "formats/doc/DocFontFamilyName.h"

#include <algorithm>

#include "formats/doc/DocImporter.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// The panose number and the font signature, zeros in written entries.
constexpr int32_t SkippedLength = 34;

String CleanName(StringView AValue) {
  String result;
  result.reserve(AValue.size());
  for (Char c : AValue)
    if ((c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') && c != 0xFFFF)
      result.push_back(c);
  if (result.size() > TdxDocFontFamilyName::MaxFontNameLength) {
    // The search starts at index 2, so a comma in the first two characters does not count and a
    // cut name keeps at least two. A 50-character name with commas at 1 and 20 is cut to 20.
    const size_t comma = result.find(u',', 2);
    if (comma != String::npos)
      result.resize(comma);
  }
  if (result.size() > TdxDocFontFamilyName::MaxFontNameLength)
    result.resize(TdxDocFontFamilyName::MaxFontNameLength);
  return result;
}

String ReadName(BinaryReader& AReader, int32_t AByteCount) {
  const std::vector<uint8_t> bytes = AReader.ReadBytes(AByteCount);
  String result(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < result.size(); ++i)
    result[i] = static_cast<Char>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return CleanName(result);
}

} // namespace

std::unique_ptr<TdxDocFontFamilyName> TdxDocFontFamilyName::FromStream(BinaryReader& AReader) {
  Stream& stream = AReader.BaseStream();
  if (stream.Size() - stream.Position() < 1)
    TdxDocImporter::ThrowInvalidDocFile();
  auto result = std::make_unique<TdxDocFontFamilyName>();
  result->TotalLength = AReader.ReadByte();
  const int32_t size = result->TotalLength;
  // The size byte does not count itself: 41 is 39 fixed bytes and the 2-byte terminator, so the
  // name length taken from it below cannot be negative.
  if (size < FixedLength || stream.Size() - stream.Position() < size)
    TdxDocImporter::ThrowInvalidDocFile();
  result->FontFamilyId = AReader.ReadByte();
  result->BaseWeight = static_cast<int16_t>(AReader.ReadUInt16());
  result->CharsetIdentifier = AReader.ReadByte();
  const int32_t alternate = result->AlternateFontNameStartIndex = AReader.ReadByte();
  AReader.Skip(SkippedLength);
  if (alternate == 0) {
    result->FFontName = ReadName(AReader, size - FixedLength);
  } else {
    if (size < 2 * alternate + FixedLength)
      TdxDocImporter::ThrowInvalidDocFile();
    // The index counts characters from the start of the first name, terminator included: with 6,
    // the first name has 5 characters in 10 bytes, then its terminator.
    result->FFontName = ReadName(AReader, 2 * alternate - 2);
    AReader.Skip(2);
    result->FAlternateFontName = ReadName(AReader, size - 2 * alternate - FixedLength);
  }
  AReader.Skip(2);
  return result;
}

void TdxDocFontFamilyName::SetFontName(StringView AValue) {
  FFontName = CleanName(AValue);
}

// At the 42-character limit this is 2 * 42 + 41 = 125, which fits the byte.
uint8_t TdxDocFontFamilyName::CalcTotalLength() const {
  return static_cast<uint8_t>(2 * FFontName.size() + FixedLength);
}

void TdxDocFontFamilyName::Write(BinaryWriter& AWriter) const {
  AWriter.WriteByte(CalcTotalLength());
  AWriter.WriteByte(FontFamilyId);
  AWriter.WriteUInt16(static_cast<uint16_t>(BaseWeight));
  AWriter.WriteByte(CharsetIdentifier);
  AWriter.WriteByte(AlternateFontNameStartIndex);
  for (int32_t i = 0; i < SkippedLength; ++i)
    AWriter.WriteByte(0);
  for (Char c : FFontName)
    AWriter.WriteUInt16(c);
  AWriter.WriteUInt16(0);
}

} // namespace zendrel
