#include "platform/text/Encoding.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "platform/io/TextReader.h"
#include "platform/text/CodePageDecoder.h"
#include "platform/text/TextDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zendrel {
namespace {

TEST(TextEncodingTest, CodePageZeroSelectsTheDefault) {
  EXPECT_EQ(TextEncoding::GetEncoding(0), TextEncoding::Default());
  EXPECT_FALSE(TextEncoding::Default().IsEmpty());
  EXPECT_TRUE(TextEncoding().IsEmpty());
  EXPECT_NE(TextEncoding(), TextEncoding::Default());
}

TEST(TextEncodingTest, Names) {
  const struct {
    uint16_t CodePage;
    const char16_t* Name;
  } rows[] = {{65001, u"utf-8"}, {1251, u"windows-1251"}, {437, u"ibm437"},
              {65000, u"utf-7"}, {28605, u"iso-8859-15"}, {12345, u"cp12345"}};
  for (const auto& row : rows)
    EXPECT_EQ(TextEncoding::GetEncoding(row.CodePage).Name(), row.Name) << row.CodePage;
  EXPECT_EQ(TextEncoding().Name(), u"");
}

TEST(TextEncodingTest, DetectionByMarkThenUnmarkedUTF16ThenUTF8ThenAnsi) {
  const TextEncoding ansi = TextEncoding::GetEncoding(1251);
  const struct {
    std::vector<uint8_t> Bytes;
    uint16_t Expected;
  } rows[] = {
      {{0xEF, 0xBB, 0xBF, 0xE1}, CodePageUTF8},
      {{0xFF, 0xFE, 'a', 0}, CodePageUTF16},
      {{0xFE, 0xFF, 0, 'a'}, CodePageUTF16BigEndian},
      {{'a', 0xD0, 0xB1}, CodePageUTF8},
      {{}, CodePageUTF8},
      {{'a', 0xE1}, 1251},
      {{0xC0, 0x80}, 1251},       // an overlong form is not UTF-8
      {{0xED, 0xA0, 0x80}, 1251}, // nor is a surrogate
      {{0xF0, 0x9F, 0x98, 0x80}, CodePageUTF8},
      {{'H', 0, 'i', 0}, CodePageUTF16},
      {{0, 'H', 0, 'i'}, CodePageUTF16BigEndian},
      // Cyrillic: zero bytes only in the space and the line end.
      {{0x1F, 0x04, 0x40, 0x04, ' ', 0, 0x38, 0x04, 0x32, 0x04, '\n', 0}, CodePageUTF16},
      // An ideograph whose low byte is zero among Latin text.
      {{'a', 0, 0x00, 0x4E, 'b', 0, 'c', 0, 'd', 0, 'e', 0, 'f', 0, 'g', 0, 'h', 0, 'i', 0,
        'j', 0, 'k',  0,    'l', 0, 'm', 0, 'n', 0, 'o', 0, 'p', 0, 'q', 0, 'r', 0},
       CodePageUTF16},
      {{'a', 0, 'b'}, CodePageUTF8},    // an odd length is not UTF-16
      {{'a', 0, 0, 'b'}, CodePageUTF8}, // zero bytes on both sides
      {{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 0},
       CodePageUTF8}, // too few zero bytes
  };
  for (const auto& row : rows)
    EXPECT_EQ(TextEncoding::Detect(row.Bytes.data(), row.Bytes.size(), ansi).CodePage(),
              row.Expected);
}

TEST(TextEncodingTest, ConversionsBothWays) {
  const struct {
    uint16_t CodePage;
    String Text;
    std::vector<uint8_t> Bytes;
  } rows[] = {
      {CodePageUTF8, u"a\u0431", {'a', 0xD0, 0xB1}},
      {CodePageUTF16, u"a\u0431", {'a', 0, 0x31, 0x04}},
      {CodePageUTF16BigEndian, u"a\u0431", {0, 'a', 0x04, 0x31}},
      {1251, u"a\u0431", {'a', 0xE1}},
      {1252, u"\u00E9\u20AC", {0xE9, 0x80}},
  };
  for (const auto& row : rows) {
    const TextEncoding encoding = TextEncoding::GetEncoding(row.CodePage);
    EXPECT_EQ(encoding.GetBytes(row.Text), row.Bytes) << row.CodePage;
    EXPECT_EQ(encoding.GetString(row.Bytes.data(), row.Bytes.size()), row.Text) << row.CodePage;
  }
  const uint8_t broken[] = {'a', 0xC3, 0x28};
  EXPECT_THROW(TextEncoding::UTF8().GetString(broken, sizeof broken), EEncodingError);
  EXPECT_THROW(TextEncoding::GetEncoding(CodePageUTF16).GetString(broken, sizeof broken),
               EEncodingError);
  EXPECT_EQ(TextEncoding::UTF8().GetPreamble(), (std::vector<uint8_t>{0xEF, 0xBB, 0xBF}));
  EXPECT_TRUE(TextEncoding::GetEncoding(1251).GetPreamble().empty());
}

// A text decoded in pieces is the text decoded whole, wherever the pieces
// are cut: inside a UTF-8 sequence, between the bytes of a UTF-16 unit or of
// a double-byte character; measured in the same pieces, it counts the units
// decoding gives.
TEST(TextDecoderTest, PiecesCutAnywhereDecodeAsTheWholeText) {
  const std::pair<uint16_t, String> cases[] = {
      {CodePageUTF8, u"a\u0431\u20AC\U0001F600z"},
      {CodePageUTF8, u"\u0080\u07FF\u0431\u20AC\u0432"},
      // ASCII runs longer and shorter than eight bytes between other characters.
      {CodePageUTF8, u"abcdefg\u0431hijklmnop\u0432\u0433q\u20ACrstuvwxyzab\U0001F600cd e"},
      // Words of two-byte characters after ASCII of every length below eight.
      {CodePageUTF8, u"a\u0431\u0432 bc\u0433\u0434\u0435\u0436\u0437 def\u0438. ghij\u0439"
                     u"klmno\u043A\u043B\u043Cpqrstu\u07FF\u0080vwxyz12\u0431"},
      // ASCII runs across sixteen and thirty-two bytes between others.
      {CodePageUTF8, u"abcdefghijklmnopq\u0431abcdefghijklmnopqrstuvwxyz01234\u0432\u0433"
                     u"abcdefghijklmnop\u20ACabcdefghijklmnopqrstuvwxyz0123456789ABCD\U0001F600"
                     u"abcdefghijklmno\u0434abcdefghijklmnopqrstuvwxyz0123456789"},
      // Latin and Cyrillic words in turn, read sixteen bytes at a time: every
      // cut puts the blocks' edges elsewhere.
      {CodePageUTF8, u"The quick brown fox \u0441\u044A\u0435\u0448\u044C \u0436\u0435 "
                     u"\u0435\u0449\u0451 jumps\r\nover the lazy dog \u044D\u0442\u0438\u0445 "
                     u"\u043C\u044F\u0433\u043A\u0438\u0445\u0431\u0432\u0433\u0434\u0435"
                     u"\u0436\u0437\u0438\u0439\u043A"},
      // The edges of the three- and four-byte forms.
      {CodePageUTF8, u"\u0800\uD7FF\uE000\uFFFF\U00010000\U0010FFFF abcdefghij\uFFFDz"},
      {CodePageUTF16, u"a\u0431\U0001F600z"},
      {CodePageUTF16BigEndian, u"a\u0431\U0001F600z"},
      {1251, u"a\u0431\u0432z"},
      {932, u"a\u3042\u3044z"},
  };
  for (const auto& [codePage, text] : cases) {
    const TextEncoding encoding = TextEncoding::GetEncoding(codePage);
    const std::vector<uint8_t> bytes = encoding.GetBytes(text);
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
      TextDecoder decoder(encoding);
      String decoded(decoder.Decode(bytes.data(), cut, false));
      decoded += decoder.Decode(bytes.data() + cut, bytes.size() - cut, true);
      EXPECT_EQ(decoded, text) << codePage << " cut at " << cut;
      TextDecoder measurer(encoding);
      size_t units = measurer.Measure(bytes.data(), cut, false);
      units += measurer.Measure(bytes.data() + cut, bytes.size() - cut, true);
      EXPECT_EQ(units, text.size()) << codePage << " measured, cut at " << cut;
    }
    TextDecoder byBytes(encoding);
    String decoded;
    for (size_t i = 0; i < bytes.size(); ++i)
      decoded += byBytes.Decode(bytes.data() + i, 1, i + 1 == bytes.size());
    EXPECT_EQ(decoded, text) << codePage << " byte by byte";
  }
}

// Bad bytes raise wherever the pieces are cut, also when the last piece
// leaves a character incomplete, and when they are only measured.
TEST(TextDecoderTest, InvalidOrIncompleteBytesRaise) {
  const std::pair<uint16_t, std::vector<uint8_t>> cases[] = {
      {CodePageUTF8, {'a', 0xC3, 0x28, 'b'}},
      {CodePageUTF8, {'a', 0xE2, 0x82}},
      {CodePageUTF8, {0x80, 'a'}},
      {CodePageUTF8, {'a', 0xC1, 0xBF}},
      {CodePageUTF8, {0xD0, 0xB1, 0x80}},
      {CodePageUTF8, {0xD0, 0xD0, 'a'}},
      // A broken character at the end of a word of two-byte characters.
      {CodePageUTF8, {'a', 'b', 'c', 0xD0, 0xB1, 0xD0, 0xB2, 0xD0, 'x', 'y', 'z'}},
      // Overlong three- and four-byte forms, a surrogate, beyond U+10FFFF,
      // lead bytes no form has, a missing last continuation byte.
      {CodePageUTF8, {'a', 0xE0, 0x9F, 0xBF}},
      {CodePageUTF8, {0xF0, 0x8F, 0xBF, 0xBF, 'a'}},
      {CodePageUTF8, {'a', 'b', 0xED, 0xA0, 0x80, 'c'}},
      {CodePageUTF8, {0xF4, 0x90, 0x80, 0x80}},
      {CodePageUTF8, {'a', 0xF5, 0x80, 0x80, 0x80}},
      {CodePageUTF8, {0xC0, 0x80}},
      {CodePageUTF8, {0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}},
      // A stray byte after and inside runs of ASCII longer than sixteen.
      {CodePageUTF8, {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i',  'j',
                      'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 0x80, 's'}},
      {CodePageUTF8,
       {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 0xFE, 'p',
        'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', '0', '1', '2', '3', '4', '5'}},
      {CodePageUTF8, {0xF0, 0x9F, 0x98, 'a'}},
      {CodePageUTF16, {'a', 0, 'b'}},
      {CodePageUTF16BigEndian, {0}},
      {932, {'a', 0x82}},
  };
  for (const auto& [codePage, bytes] : cases)
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
      TextDecoder decoder(TextEncoding::GetEncoding(codePage));
      EXPECT_THROW(
          {
            decoder.Decode(bytes.data(), cut, false);
            decoder.Decode(bytes.data() + cut, bytes.size() - cut, true);
          },
          EEncodingError)
          << codePage << " cut at " << cut;
      TextDecoder measurer(TextEncoding::GetEncoding(codePage));
      EXPECT_THROW(
          {
            measurer.Measure(bytes.data(), cut, false);
            measurer.Measure(bytes.data() + cut, bytes.size() - cut, true);
          },
          EEncodingError)
          << codePage << " measured, cut at " << cut;
    }
  EXPECT_THROW(TextDecoder(TextEncoding::GetEncoding(4242)), EEncodingError);
}

// Text of ASCII and two-byte characters is read sixteen bytes at a time.
// Whatever byte is put in any place of such text, and wherever the pieces
// are cut, the decoder and the measurer reach the verdict of the library's
// whole-text conversion: the same units, or the error.
TEST(TextDecoderTest, MixedTextWithAnyByteChangedDecodesAsTheWholeTextConversion) {
  const TextEncoding utf8 = TextEncoding::UTF8();
  // Words of two-byte characters of several lengths between ASCII, with a
  // three- and a four-byte character, long enough for several blocks.
  const std::vector<uint8_t> text = utf8.GetBytes(
      u"The fox \u0441\u044A\u0435\u0448\u044C \u0436\u0435 \u0435\u0449\u0451 jumps\r\n"
      u"\u00E9t\u00E9 \u05E9\u05DC\u05D5\u05DD \u0627\u0644 a\u0431b\u0432\u0433c\u07FF\u0080 "
      u"\u20AC\U0001F600 over the lazy \u044D\u0442\u0438\u0445 dog");
  const uint8_t replacements[] = {'x',  '\r', 0x00, 0x7F, 0x80, 0xBF, 0xC0, 0xC1,
                                  0xC2, 0xDF, 0xE0, 0xED, 0xF0, 0xF4, 0xF5, 0xFF};
  // The unchanged text, then each byte replaced in turn.
  std::vector<std::pair<size_t, uint8_t>> changes = {{0, text[0]}};
  for (size_t at = 0; at < text.size(); ++at)
    for (const uint8_t byte : replacements)
      changes.emplace_back(at, byte);
  for (const auto& [at, byte] : changes) {
    std::vector<uint8_t> bytes = text;
    bytes[at] = byte;
    std::optional<String> expected;
    try {
      expected = utf8.GetString(bytes.data(), bytes.size());
    } catch (const EEncodingError&) {
    }
    // Whole, and cut before, inside and after the changed byte's block.
    for (const size_t cut : {size_t(0), at / 2, at, at + 1, std::min(at + 17, bytes.size())}) {
      TextDecoder decoder(utf8);
      TextDecoder measurer(utf8);
      String decoded;
      size_t measured = 0;
      bool raised = false;
      bool measureRaised = false;
      try {
        decoded = String(decoder.Decode(bytes.data(), cut, false));
        decoded += decoder.Decode(bytes.data() + cut, bytes.size() - cut, true);
      } catch (const EEncodingError&) {
        raised = true;
      }
      try {
        measured = measurer.Measure(bytes.data(), cut, false);
        measured += measurer.Measure(bytes.data() + cut, bytes.size() - cut, true);
      } catch (const EEncodingError&) {
        measureRaised = true;
      }
      const std::string where = "byte " + std::to_string(byte) + " at " + std::to_string(at) +
                                ", cut at " + std::to_string(cut);
      EXPECT_EQ(raised, !expected) << where;
      EXPECT_EQ(measureRaised, !expected) << where << ", measured";
      if (expected && !raised && !measureRaised) {
        EXPECT_EQ(decoded, *expected) << where;
        EXPECT_EQ(measured, expected->size()) << where << ", measured";
      }
    }
  }
}

// Guards against the byte table of the one-byte code pages answering
// otherwise than the converter: every byte, alone and all 256 in one
// piece, decodes as a whole-text conversion does, and a byte the page
// rejects raises.
TEST(TextDecoderTest, OneByteCodePagesDecodeEveryByteAsTheConverter) {
  std::vector<uint8_t> all(256);
  for (size_t i = 0; i < all.size(); ++i)
    all[i] = static_cast<uint8_t>(i);
  for (const uint16_t codePage : {1250, 1251, 1252, 1253, 1255, 1257, 437, 866, 28591, 20127}) {
    const TextEncoding encoding = TextEncoding::GetEncoding(codePage);
    String whole;
    bool rejected = false;
    for (const uint8_t byte : all) {
      String expected;
      bool raises = false;
      try {
        expected = encoding.GetString(&byte, 1);
      } catch (const EEncodingError&) {
        raises = true;
      }
      TextDecoder decoder(encoding);
      if (raises) {
        EXPECT_THROW(decoder.Decode(&byte, 1, true), EEncodingError)
            << codePage << " byte " << int(byte);
        rejected = true;
        continue;
      }
      EXPECT_EQ(String(decoder.Decode(&byte, 1, true)), expected)
          << codePage << " byte " << int(byte);
      whole += expected;
    }
    TextDecoder decoder(encoding);
    if (rejected)
      EXPECT_THROW(decoder.Decode(all.data(), all.size(), true), EEncodingError) << codePage;
    else
      EXPECT_EQ(String(decoder.Decode(all.data(), all.size(), true)), whole) << codePage;
  }
  // ASCII has no bytes above 0x7F.
  TextDecoder ascii(TextEncoding::GetEncoding(20127));
  const uint8_t high[] = {'a', 0xE9};
  EXPECT_THROW(ascii.Decode(high, 2, true), EEncodingError);
}

} // namespace
} // namespace zendrel

namespace zendrel {
namespace {

// Each code page a document may name reads a byte sequence of its own
// script; bytes a code page cannot decode, and a character cut off at the
// end, become U+FFFD and decoding goes on.
TEST(CodePageDecoderTest, DecodesTheDocumentCodePages) {
  struct TCase {
    uint16_t CodePage;
    std::vector<uint8_t> Bytes;
    String Text;
  };
  const TCase cases[] = {
      {437, {0x82, 'a'}, u"\u00E9a"},
      {850, {0x90}, u"\u00C9"},
      {874, {0xA1}, u"\u0E01"},
      {932, {0x82, 0xA0, 'x', 0x82}, u"\u3042x\uFFFD"},
      {936, {0xC4, 0xE3}, u"\u4F60"},
      {949, {0xB0, 0xA1}, u"\uAC00"},
      {950, {0xA4, 0x40}, u"\u4E00"},
      {1250, {0x8A}, u"\u0160"},
      {1251, {0xCF}, u"\u041F"},
      {1252, {0x80}, u"\u20AC"},
      {1253, {0xE1, 0xFF}, u"\u03B1\uFFFD"},
      {1254, {0xD0}, u"\u011E"},
      {1255, {0xE0}, u"\u05D0"},
      {1256, {0xC7}, u"\u0627"},
      {1257, {0xC0}, u"\u0104"},
      {1258, {0xC3}, u"\u0102"},
      {10000, {0x8E}, u"\u00E9"},
      // Pages the converters know only by another name.
      {10001, {0x82, 0xB1, 0x82, 0xF1}, u"\u3053\u3093"},
      {10007, {0x80}, u"\u0410"},
      {10029, {0x81}, u"\u0100"},
      {52936, {'~', '{', 0x30, 0x21, '~', '}'}, u"\u554A"},
  };
  for (const TCase& c : cases) {
    ASSERT_TRUE(CodePageDecoder::IsSupported(c.CodePage)) << c.CodePage;
    CodePageDecoder decoder(c.CodePage);
    EXPECT_EQ(decoder.Decode(c.Bytes.data(), c.Bytes.size()), c.Text) << c.CodePage;
  }
  EXPECT_FALSE(CodePageDecoder::IsSupported(0));
  EXPECT_FALSE(CodePageDecoder::IsSupported(4242));
  EXPECT_THROW(CodePageDecoder(4242), EEncodingError);
}

TEST(CodePageDecoderTest, CharsetsNameTheirCodePages) {
  const std::pair<int32_t, uint16_t> cases[] = {
      {0, 1252},   {77, 10000}, {128, 932},  {129, 949},  {134, 936},  {136, 950},  {161, 1253},
      {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},
      {238, 1250}, {254, 437},  {255, 850},  {-1, 0},     {2, 0},      {99, 0},     {78, 10001},
      {81, 10002}, {89, 10007}, {130, 1361}, {180, 1256}};
  for (const auto& [charset, codePage] : cases)
    EXPECT_EQ(CodePageFromCharset(charset), codePage) << charset;
}

} // namespace
} // namespace zendrel

namespace zendrel::test {
namespace {

TEST(TextEncodingTest, EncodingsByWebName) {
  const struct {
    const char16_t* Name;
    uint16_t CodePage;
  } cases[] = {{u"utf-8", CodePageUTF8},
               {u"UTF8", CodePageUTF8},
               {u"koi8-r", 20866},
               {u"KOI8_R", 20866},
               {u"shift_jis", 932},
               {u"Shift-JIS", 932},
               {u"windows-1251", 1251},
               {u"cp866", 866},
               {u"CP1250", 1250},
               {u" iso-8859-2 ", 28592},
               {u"latin1", CodePageLatin1},
               {u"no-such-thing", 0},
               {u"", 0},
               {u"cp", 0},
               {u"cp12x", 0},
               {u"utf-\u00e9", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(TextEncoding::FromName(c.Name).CodePage(), c.CodePage) << ToUtf8(c.Name);
}

TEST(TextEncodingTest, ByteIdentityKeepsEveryByteAsItsCodeUnit) {
  std::vector<uint8_t> bytes(256);
  String expected;
  for (int i = 0; i < 256; ++i) {
    bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    expected += static_cast<Char>(i);
  }
  const TextEncoding identity = TextEncoding::ByteIdentity();
  EXPECT_EQ(identity.GetString(bytes.data(), bytes.size()), expected);
  EXPECT_EQ(identity.GetBytes(expected), bytes);
}

TEST(TextEncodingTest, DetectorNamesClearCasesOrNone) {
  std::string utf8;
  for (int i = 0; i < 40; ++i)
    utf8 += "Gr\xc3\xbc\xc3\x9f"
            "e aus K\xc3\xb6ln, \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82. ";
  const auto* data = reinterpret_cast<const uint8_t*>(utf8.data());
  EXPECT_EQ(TextEncoding::DetectFromContent(data, utf8.size()), TextEncoding::UTF8());
  // Russian in KOI8-R.
  const String russian = u"Съешь же ещё этих мягких французских булок, да выпей чаю. "
                         u"Широкая электрификация южных губерний даст мощный толчок подъёму "
                         u"сельского хозяйства. ";
  std::vector<uint8_t> koi8;
  for (int i = 0; i < 10; ++i) {
    const std::vector<uint8_t> piece = TextEncoding::FromName(u"koi8-r").GetBytes(russian);
    koi8.insert(koi8.end(), piece.begin(), piece.end());
  }
  EXPECT_EQ(TextEncoding::DetectFromContent(koi8.data(), koi8.size()).CodePage(), 20866);
  EXPECT_TRUE(TextEncoding::DetectFromContent(nullptr, 0).IsEmpty());
}

TEST(TextReaderTest, PeeksAndReadsFromAStringOrAStream) {
  String text;
  for (int i = 0; i < 1000; ++i)
    text += u"\u00e4b\u20ac";
  const std::string utf8 = ToUtf8(text);
  MemoryStream stream;
  stream.Write(utf8.data(), static_cast<int64_t>(utf8.size()));
  stream.Seek(0, SeekOrigin::Begin);
  StringTextReader fromString(text);
  StreamTextReader fromStream(stream, TextEncoding::UTF8());
  for (TextReader* reader :
       {static_cast<TextReader*>(&fromString), static_cast<TextReader*>(&fromStream)}) {
    String read;
    while (reader->Peek() >= 0) {
      const int32_t peeked = reader->Peek();
      EXPECT_EQ(reader->Read(), peeked);
      read += static_cast<Char>(peeked);
    }
    EXPECT_EQ(read, text);
    EXPECT_EQ(reader->Read(), -1);
  }
}

} // namespace
} // namespace zendrel::test
