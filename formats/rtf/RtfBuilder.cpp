/*
 * Builds RTF text piece by piece in a chunked buffer that is handed over at the end. Two pieces of
 * state link the writes: FIsPreviousWriteCommand remembers that a control word still needs a
 * delimiter, which the next text write supplies as a space, and FRowLength counts output so that
 * hexadecimal data can be broken into rows. Document text passes through WriteMarkedText, which
 * sends plain runs out whole and escapes the rest; the escape's fallback depends on the export
 * encoding, and CreateRtfBuilderFor picks the class to match.
 */
#include "formats/rtf/RtfBuilder.h"

#include <array>
#include <vector>

#include "engine/model/ChunkedStringBuilder.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void AppendAscii(String& AOut, const char* AText) {
  for (; *AText; ++AText)
    AOut.push_back(static_cast<Char>(*AText));
}

// A negative value keeps its minus sign, which the signed numbers of Unicode escapes rely on.
void AppendDecimal(String& AOut, int32_t AValue) {
  AppendAscii(AOut, std::to_string(AValue).c_str());
}

void AppendHexByte(String& AOut, uint8_t AByte) {
  AOut.push_back(static_cast<Char>(HexDigits[AByte >> 4]));
  AOut.push_back(static_cast<Char>(HexDigits[AByte & 0xF]));
}

// Document text: what a character of SpecialMarks becomes (nullptr for an
// ordinary character).
const char16_t* SpecialMark(Char AChar) {
  // The control words carry their own closing space, since they are written as raw text and set no
  // pending delimiter.
  switch (AChar) {
  case u'\t':
    return u"\\tab ";
  case u'\v':
    return u"\\line ";
  case u'\f':
    return u"\\page ";
  case 0x0E:
    return u"\\column ";
  case 0x1F:
    // Empty but not null: the caller takes it as a mark and writes nothing for the character,
    // where nullptr would let it through as ordinary text.
    return u"";
  case 0xA0:
    return u"\\~";
  case 0x2002:
    // U+2002 is 8194 in decimal, and \'3f is a question mark for readers that do not know the
    // Unicode escape.
    return u"\\u8194\\'3f";
  case 0x2003:
    return u"\\u8195\\'3f";
  case 0x2005:
    return u"\\u8197\\'3f";
  default:
    return nullptr;
  }
}

bool IsSpecialPCDataMark(Char AChar) {
  return AChar <= 0x1E || AChar == u'\\' || AChar == u'{' || AChar == u'}';
}

} // namespace

TdxRtfBuilder::TdxRtfBuilder(TextEncoding AEncoding)
    : FEncoding(AEncoding), FRtfContent(std::make_unique<TdxChunkedStringBuilder>()) {}

TdxRtfBuilder::~TdxRtfBuilder() = default;

// The count runs on through all writes, but a break is put in only in hex mode, where a line end
// cannot disturb text. Data that follows 190 counted units therefore gets a short first row, and a
// count already past the bound breaks before the first byte.
void TdxRtfBuilder::IncreaseRowLength(int32_t ADelta) {
  FRowLength += ADelta;
  if (FRowLength >= RowLengthBound() && FHexMode) {
    FRtfContent->Append(StringView(u"\r\n"));
    // The line break itself ends a control word, so no space is needed after it.
    FIsPreviousWriteCommand = false;
    FRowLength = 0;
  }
}

void TdxRtfBuilder::OpenGroup() {
  FRtfContent->Append(u'{');
  FIsPreviousWriteCommand = false;
  IncreaseRowLength(1);
}

void TdxRtfBuilder::CloseGroup() {
  FRtfContent->Append(u'}');
  FIsPreviousWriteCommand = false;
  IncreaseRowLength(1);
}

// No space is written yet: a brace or another control word ends this one by itself, and only text
// needs the delimiter.
void TdxRtfBuilder::WriteCommand(StringView ACommand) {
  FRtfContent->Append(ACommand);
  FIsPreviousWriteCommand = true;
  IncreaseRowLength(static_cast<int32_t>(ACommand.size()));
}

// Only the control word counts toward the row, not the digits of its parameter: "\fs" with 24 adds
// 3.
void TdxRtfBuilder::WriteCommand(StringView ACommand, int32_t AParameter) {
  FRtfContent->Append(ACommand);
  FRtfContent->Append(AParameter);
  FIsPreviousWriteCommand = true;
  IncreaseRowLength(static_cast<int32_t>(ACommand.size()));
}

void TdxRtfBuilder::WriteCommand(StringView ACommand, StringView AParameter) {
  FRtfContent->Append(ACommand);
  FRtfContent->Append(AParameter);
  FIsPreviousWriteCommand = true;
  IncreaseRowLength(static_cast<int32_t>(ACommand.size()));
}

// The row length is passed in because the size of AText can differ from what the first writes
// counted. Nothing is put before AText, so it must start with something that ends a preceding
// control word, such as a backslash or a brace.
void TdxRtfBuilder::WriteCommandsAgain(StringView AText, int32_t ARowLength) {
  if (AText.empty())
    return;
  FRtfContent->Append(AText);
  FIsPreviousWriteCommand = true;
  IncreaseRowLength(ARowLength);
}

// The returned reference stays valid while further units are added, since an unordered_map does
// not move its elements when it grows.
const std::string& TdxRtfBuilder::EncodedBytes(Char AChar) {
  auto found = FEncodedBytes.find(AChar);
  if (found == FEncodedBytes.end()) {
    const std::vector<uint8_t> bytes = FEncoding.GetBytes(StringView(&AChar, 1));
    found = FEncodedBytes.emplace(AChar, std::string(bytes.begin(), bytes.end())).first;
  }
  return found->second;
}

void TdxRtfBuilder::AppendUnicodeCompatibleChar(int32_t AValue, Char AChar, String& AOut) {
  AppendAscii(AOut, "\\u");
  AppendDecimal(AOut, AValue);
  AppendAscii(AOut, "\\'");
  const std::string& bytes = EncodedBytes(AChar);
  AppendHexByte(AOut, bytes.empty() ? static_cast<uint8_t>('?') : static_cast<uint8_t>(bytes[0]));
}

void TdxDBCSRtfBuilder::AppendUnicodeCompatibleChar(int32_t AValue, Char AChar, String& AOut) {
  if (EncodedBytes(AChar).size() < 2)
    return TdxRtfBuilder::AppendUnicodeCompatibleChar(AValue, AChar, AOut);
  AppendAscii(AOut, "\\u");
  AppendDecimal(AOut, AValue);
  AOut.push_back(u'?');
}

void TdxRtfBuilder::AppendEscapedChar(Char AChar, String& AOut) {
  // RTF takes the number as signed 16-bit, so U+F0B7 becomes -3913. The test for value >= 0 keeps
  // such units out of the ASCII branch.
  const auto value = static_cast<int16_t>(AChar);
  if (value >= 0 && value <= 127) {
    if (IsSpecialSymbol(AChar))
      AOut.push_back(u'\\');
    AOut.push_back(AChar);
    return;
  }
  AppendUnicodeCompatibleChar(value, AChar, AOut);
}

void TdxRtfBuilder::WriteChar(Char AChar) {
  // Without this space the character could be read as part of the control word: "\b" and "a" would
  // join into "\ba".
  if (FIsPreviousWriteCommand)
    FRtfContent->Append(u' ');
  FUnicodeTextBuilder.clear();
  AppendEscapedChar(AChar, FUnicodeTextBuilder);
  FRtfContent->Append(StringView(FUnicodeTextBuilder));
  FIsPreviousWriteCommand = false;
  IncreaseRowLength(static_cast<int32_t>(FUnicodeTextBuilder.size()));
}

void TdxRtfBuilder::WriteMarkedText(StringView AText, bool APCData) {
  // Runs of plain ASCII go out in one append; only marks and escapes are
  // handled one by one.
  size_t i = 0;
  while (i < AText.size()) {
    const Char c = AText[i];
    if (APCData && IsSpecialPCDataMark(c)) {
      FUnicodeTextBuilder.clear();
      AppendAscii(FUnicodeTextBuilder, "\\'");
      AppendHexByte(FUnicodeTextBuilder, static_cast<uint8_t>(c));
      // FUnicodeTextBuilder is itself the argument here, so AUnicodeEscaping must stay off: that
      // path clears the same buffer before reading the text.
      WriteRawText(FUnicodeTextBuilder);
      ++i;
      continue;
    }
    if (!APCData) {
      // Marks are looked up before the test for 0x80, or U+00A0 and the fixed-width spaces would
      // leave as general escapes.
      if (const char16_t* mark = SpecialMark(c)) {
        WriteRawText(StringView(mark));
        ++i;
        continue;
      }
    }
    if (c >= 0x80 || IsSpecialSymbol(c)) {
      WriteChar(c);
      ++i;
      continue;
    }
    // The unit at i is known to be plain, so the run has at least one unit and the loop always
    // advances. The conditions below must match the cases above: a unit missing here would slip
    // out unescaped inside a run.
    size_t end = i + 1;
    while (end < AText.size()) {
      const Char next = AText[end];
      if (next >= 0x80 || IsSpecialSymbol(next) || (APCData && IsSpecialPCDataMark(next)) ||
          (!APCData && SpecialMark(next)))
        break;
      ++end;
    }
    WriteRawText(AText.substr(i, end - i));
    i = end;
  }
}

void TdxRtfBuilder::WriteText(StringView AText) {
  WriteMarkedText(AText, false);
}

int32_t TdxRtfBuilder::SymbolFontByte(Char AChar, bool AOwnBytes) {
  const bool glyph = AChar >= 0xF020 && AChar <= 0xF0FF;
  // Without AOwnBytes only the glyph range counts: U+F0B7 gives 0xB7, and anything outside it
  // gives -1.
  if (!AOwnBytes)
    return glyph ? AChar - 0xF000 : -1;
  const Char byte = glyph ? static_cast<Char>(AChar - 0xF000) : AChar;
  // A plain ASCII letter is refused, as it is already right as text, while U+F041 gives 0x41.
  if (byte < 0x20 || byte > 0xFF || (!glyph && byte < 0x80))
    return -1;
  if (byte < 0x80)
    return byte;
  // The byte is usable only if the code page spells the character of that number with the same
  // single byte. In UTF-8, 0xB7 takes two bytes, so the answer is -1.
  const std::string& bytes = EncodedBytes(byte);
  return bytes.size() == 1 && static_cast<uint8_t>(bytes[0]) == byte ? byte : -1;
}

void TdxRtfBuilder::WriteSymbolFontText(StringView AText, bool AOwnBytes) {
  size_t start = 0;
  for (size_t i = 0; i < AText.size(); ++i) {
    const Char c = AText[i];
    const int32_t byte = SymbolFontByte(c, AOwnBytes);
    // A letter of a symbol font's text is a letter, not a glyph number:
    // written as a byte, it would read back as the glyph of that number
    // once the font is declared of the symbol character set (which any
    // glyph or bullet in the font makes it), so it goes out by its number.
    const bool letter =
        !AOwnBytes && byte < 0 && c < 0x80 && !IsSpecialSymbol(c) && !SpecialMark(c);
    if (byte < 0 && !letter)
      continue;
    // Sends out the ordinary text gathered since the last special unit. This must precede the
    // filling of FUnicodeTextBuilder, because WriteText uses the same buffer.
    WriteText(AText.substr(start, i - start));
    FUnicodeTextBuilder.clear();
    if (letter) {
      AppendUnicodeCompatibleChar(c, c, FUnicodeTextBuilder);
    } else {
      AppendAscii(FUnicodeTextBuilder, "\\'");
      AppendHexByte(FUnicodeTextBuilder, static_cast<uint8_t>(byte));
    }
    WriteRawText(FUnicodeTextBuilder);
    start = i + 1;
  }
  // The tail after the last special unit, or the whole text if there was none.
  WriteText(AText.substr(start));
}

void TdxRtfBuilder::WritePCData(StringView AText) {
  WriteMarkedText(AText, true);
}

// Braces and backslashes are not escaped in either mode, so AText must already be valid RTF.
void TdxRtfBuilder::WriteRawText(StringView AText, bool AUnicodeEscaping) {
  if (FIsPreviousWriteCommand)
    FRtfContent->Append(u' ');
  if (!AUnicodeEscaping) {
    FRtfContent->Append(AText);
  } else {
    FUnicodeTextBuilder.clear();
    for (Char c : AText)
      if (c < 0x80)
        FUnicodeTextBuilder.push_back(c);
      else
        AppendUnicodeCompatibleChar(static_cast<int16_t>(c), c, FUnicodeTextBuilder);
    FRtfContent->Append(StringView(FUnicodeTextBuilder));
  }
  FIsPreviousWriteCommand = false;
  // The row count grows by the units of AText, not by the longer escapes.
  IncreaseRowLength(static_cast<int32_t>(AText.size()));
}

void TdxRtfBuilder::WriteRtfContent(TdxChunkedStringBuilder& AContent) {
  if (FIsPreviousWriteCommand)
    FRtfContent->Append(u' ');
  // The length is taken first, because the append below empties AContent.
  const int32_t length = AContent.Length();
  FRtfContent->AppendExistingBuffersUnsafe(&AContent);
  FIsPreviousWriteCommand = false;
  IncreaseRowLength(length);
}

void TdxRtfBuilder::WriteByteArrayAsHex(const uint8_t* ABytes, int32_t ASize, int32_t AStartIndex,
                                        int32_t ACount) {
  if (FIsPreviousWriteCommand)
    FRtfContent->Append(u' ');
  FHexMode = true;
  // An explicit ACount is not compared with ASize, so the caller must keep the range inside the
  // array.
  const int32_t count = ACount < 0 ? ASize - AStartIndex : ACount;
  Char pair[2];
  for (int32_t i = 0; i < count; ++i) {
    // Counting before the append puts a break ahead of a pair, never inside it. From a count of 0
    // and a bound of 200, the first row takes 99 bytes and each full row after it 100.
    IncreaseRowLength(2);
    const uint8_t byte = ABytes[AStartIndex + i];
    pair[0] = static_cast<Char>(HexDigits[byte >> 4]);
    pair[1] = static_cast<Char>(HexDigits[byte & 0xF]);
    FRtfContent->Append(StringView(pair, 2));
  }
  // Text that follows then gets a space, so that its letters are not taken for more hex digits.
  FIsPreviousWriteCommand = true;
  FHexMode = false;
}

void TdxRtfBuilder::WriteStreamAsHex(Stream& AStream) {
  if (auto memory = dynamic_cast<MemoryStream*>(&AStream); memory && !memory->Data().empty()) {
    WriteByteArrayAsHex(memory->Data().data(), static_cast<int32_t>(memory->Data().size()));
    return;
  }
  std::array<uint8_t, 4096> block{};
  for (;;) {
    const int64_t read = AStream.Read(block.data(), static_cast<int64_t>(block.size()));
    if (read <= 0)
      break;
    WriteByteArrayAsHex(block.data(), static_cast<int32_t>(read));
    // Cancels the delimiter the block left pending, or the next block would start with a space in
    // the middle of the data.
    FIsPreviousWriteCommand = false;
  }
  FIsPreviousWriteCommand = true;
}

// The result is nested groups: "fLine" with "0" gives {\sp{\sn fLine}{\sv 0}}.
void TdxRtfBuilder::WriteShapeProperty(StringView AName, StringView AValue) {
  OpenGroup();
  WriteCommand(u"\\sp");
  WriteShapePropertyName(AName);
  WriteShapePropertyValue(AValue);
  CloseGroup();
}

void TdxRtfBuilder::WriteShapePropertyName(StringView AName) {
  OpenGroup();
  WriteCommand(u"\\sn");
  WriteRawText(AName);
  CloseGroup();
}

void TdxRtfBuilder::WriteShapePropertyValue(StringView AValue) {
  OpenGroup();
  WriteCommand(u"\\sv");
  WriteRawText(AValue);
  CloseGroup();
}

void TdxRtfBuilder::WriteShapeBoolProperty(StringView AName, bool AValue) {
  WriteShapeProperty(AName, AValue ? u"1" : u"0");
}

void TdxRtfBuilder::WriteShapeIntegerProperty(StringView AName, int32_t AValue) {
  String value;
  AppendDecimal(value, AValue);
  WriteShapeProperty(AName, value);
}

void TdxRtfBuilder::WriteShapeColorProperty(StringView AName, uint32_t AColor) {
  const uint32_t red = (AColor >> 16) & 0xFF;
  const uint32_t green = (AColor >> 8) & 0xFF;
  const uint32_t blue = AColor & 0xFF;
  // Red goes into the lowest byte, the reverse of AColor: 0xFF8000 gives 255 + 256 * 128 + 0 =
  // 33023. The top byte of AColor is dropped.
  WriteShapeIntegerProperty(AName, static_cast<int32_t>(red + 256 * green + 65536 * blue));
}

bool TdxRtfBuilder::IsSpecialSymbol(Char AChar) {
  return AChar == u'\\' || AChar == u'{' || AChar == u'}';
}

void TdxRtfBuilder::Clear() {
  FRtfContent->Clear();
}

std::unique_ptr<TdxChunkedStringBuilder> TdxRtfBuilder::ExtractRtfContent() {
  auto result = std::move(FRtfContent);
  // A fresh buffer takes the old one's place at once, since the write methods use FRtfContent
  // without testing it.
  FRtfContent = std::make_unique<TdxChunkedStringBuilder>();
  return result;
}

bool IsSingleByteEncoding(TextEncoding AEncoding) {
  switch (AEncoding.CodePage()) {
  case 0:
  case 932:
  case 936:
  case 949:
  case 950:
  case CodePageUTF16:
  case CodePageUTF16BigEndian:
  case CodePageUTF7:
  case CodePageUTF8:
    return false;
  default:
    return true;
  }
}

std::unique_ptr<TdxRtfBuilder> CreateRtfBuilderFor(TextEncoding AEncoding) {
  // In a single-byte code page one fallback byte is a whole character, so the base class is
  // enough; otherwise the length must be checked for each character.
  if (IsSingleByteEncoding(AEncoding))
    return std::make_unique<TdxRtfBuilder>(AEncoding);
  return std::make_unique<TdxDBCSRtfBuilder>(AEncoding);
}

} // namespace zendrel
