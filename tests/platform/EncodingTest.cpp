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

} // namespace
} // namespace zendrel
