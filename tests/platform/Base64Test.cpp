/*
 * Runs two tables through the Base64 functions: one checks each pair in both directions, the other
 * gives the decoder uneven text and compares its verdict. The decoder reports success by its
 * return value and hands the bytes back in the caller's vector.
 */
#include "platform/text/Base64.h"

#include <gtest/gtest.h>

#include "platform/core/StringUtils.h"

namespace zendrel {
namespace {

std::vector<uint8_t> Bytes(const std::string& AText) {
  return std::vector<uint8_t>(AText.begin(), AText.end());
}

TEST(Base64Test, EncodesAndDecodesTheStandardAlphabet) {
  const std::pair<std::string, String> cases[] = {
      {"", u""},        {"f", u"Zg=="},        {"fo", u"Zm8="},
      {"foo", u"Zm9v"}, {"foob", u"Zm9vYg=="}, {"\xFB\xFF\xBF", u"+/+/"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(Bytes(plain)), encoded);
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(TryBase64Decode(encoded, decoded));
    EXPECT_EQ(decoded, Bytes(plain));
  }
}

TEST(Base64Test, DecodingSkipsLineBreaksAndRejectsStrayCharacters) {
  const std::pair<String, bool> cases[] = {
      {u"Zm9v\r\nYg==", true}, {u" Zm9vYg", true}, // padding may be missing
      {u"Zm9v*g==", false},    {u"Zm=9v", false},  {u"Zm9vY", false}, {u"Zg===", false},
  };
  for (const auto& [text, valid] : cases) {
    // The vector starts with a byte in it, so accepted text has to replace the content, not append
    // to it.
    std::vector<uint8_t> decoded{1};
    EXPECT_EQ(TryBase64Decode(text, decoded), valid) << ToUtf8(text);
    if (valid) {
      EXPECT_EQ(decoded, Bytes("foob"));
    }
  }
}

} // namespace
} // namespace zendrel
