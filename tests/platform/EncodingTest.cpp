#include "platform/Encoding.h"

#include <gtest/gtest.h>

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

TEST(TextEncodingTest, DetectionByMarkThenUTF8ThenAnsi) {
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

} // namespace
} // namespace zendrel
