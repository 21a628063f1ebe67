// The RTF writer's text builder: groups, control words, escaped document
// text, raw fragments, shape properties and hexadecimal data, collected in a
// chunked UTF-16 buffer. Every character outside ASCII leaves as a Unicode
// escape, so the finished text is plain ASCII and becomes bytes only once,
// at the end of an export.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Types.h"
#include "platform/text/Encoding.h"

namespace zendrel {

class Stream;
class TdxChunkedStringBuilder;

class TdxRtfBuilder {
public:
  explicit TdxRtfBuilder(TextEncoding AEncoding);
  virtual ~TdxRtfBuilder();
  TdxRtfBuilder(const TdxRtfBuilder&) = delete;
  TdxRtfBuilder& operator=(const TdxRtfBuilder&) = delete;

  TextEncoding Encoding() const { return FEncoding; }
  // Hexadecimal data is broken after this many digits.
  virtual int32_t RowLengthBound() const { return 200; }

  void OpenGroup();
  void CloseGroup();
  // The control word as given ("\pard", "\*\bkmkstart").
  void WriteCommand(StringView ACommand);
  void WriteCommand(StringView ACommand, int32_t AParameter);
  void WriteCommand(StringView ACommand, StringView AParameter);
  void WriteChar(Char AChar);
  // Document text: tabs and breaks become their control words, U+001F is
  // dropped, braces and backslashes are escaped.
  void WriteText(StringView AText);
  // Document text in a font of the symbol character set: a glyph number
  // (U+F000 + byte) goes out as the font's byte, which every reader draws
  // through the font, where a Unicode escape would stand for a private-use
  // character; a letter goes out by its number, which reads back as the
  // letter whether or not the font is declared of that set. With AOwnBytes the text reads back in
  // the export code page rather than through the font (a list's texts): a byte goes out as such
  // only where the code page spells the character of its number with it,
  // and a character of that number (the form a list's text holds a symbol
  // font's bytes in) goes out as that byte too.
  void WriteSymbolFontText(StringView AText, bool AOwnBytes);
  // The byte WriteSymbolFontText writes for AChar; -1 for none.
  int32_t SymbolFontByte(Char AChar, bool AOwnBytes);
  // Text as data: control characters, braces and backslashes become \'hh.
  void WritePCData(StringView AText);
  // Written as given; with AUnicodeEscaping, code units from 128 on become
  // Unicode escapes.
  void WriteRawText(StringView AText, bool AUnicodeEscaping = false);
  // Takes over the other buffer's chunks without copying; it is left empty.
  void WriteRtfContent(TdxChunkedStringBuilder& AContent);
  // ACount -1 writes to the end of the array.
  void WriteByteArrayAsHex(const uint8_t* ABytes, int32_t ASize, int32_t AStartIndex = 0,
                           int32_t ACount = -1);
  void WriteStreamAsHex(Stream& AStream);
  void WriteShapeProperty(StringView AName, StringView AValue);
  void WriteShapePropertyName(StringView AName);
  void WriteShapePropertyValue(StringView AValue);
  void WriteShapeBoolProperty(StringView AName, bool AValue);
  void WriteShapeIntegerProperty(StringView AName, int32_t AValue);
  void WriteShapeColorProperty(StringView AName, uint32_t AColor);
  static bool IsSpecialSymbol(Char AChar);

  // What the writes so far count toward the next break of hexadecimal data.
  int32_t RowLength() const { return FRowLength; }
  // Control words written before, written again: AText as they left it in
  // RtfContent(), ARowLength what they added to RowLength().
  void WriteCommandsAgain(StringView AText, int32_t ARowLength);

  void Clear();
  const TdxChunkedStringBuilder& RtfContent() const { return *FRtfContent; }
  // The content so far; the builder is left without one.
  std::unique_ptr<TdxChunkedStringBuilder> ExtractRtfContent();

protected:
  // Appends the escape of one code unit outside ASCII (AValue its signed
  // 16-bit number) to AOut.
  virtual void AppendUnicodeCompatibleChar(int32_t AValue, Char AChar, String& AOut);
  // The bytes the export encoding gives for one code unit (kept per unit).
  const std::string& EncodedBytes(Char AChar);

private:
  void IncreaseRowLength(int32_t ADelta);
  void AppendEscapedChar(Char AChar, String& AOut);
  void WriteMarkedText(StringView AText, bool APCData);

  TextEncoding FEncoding;
  bool FHexMode = false;
  int32_t FRowLength = 0;
  std::unique_ptr<TdxChunkedStringBuilder> FRtfContent;
  bool FIsPreviousWriteCommand = false;
  String FUnicodeTextBuilder;
  std::unordered_map<Char, std::string> FEncodedBytes;
};

// For double-byte (and wider) export encodings: a character that needs two
// or more bytes gets "?" as its fallback.
class TdxDBCSRtfBuilder : public TdxRtfBuilder {
public:
  using TdxRtfBuilder::TdxRtfBuilder;

protected:
  void AppendUnicodeCompatibleChar(int32_t AValue, Char AChar, String& AOut) override;
};

// Whether every character of the code page is one byte (the empty value
// stands for the default encoding, UTF-8, which is not).
bool IsSingleByteEncoding(TextEncoding AEncoding);
// The builder class the encoding needs.
std::unique_ptr<TdxRtfBuilder> CreateRtfBuilderFor(TextEncoding AEncoding);

} // namespace zendrel
