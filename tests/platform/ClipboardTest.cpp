#include "platform/Clipboard.h"

#include <gtest/gtest.h>

#include "platform/Exceptions.h"

namespace zendrel {
namespace {

TEST(ClipboardTest, FormatsHoldBytesOrTextWhileOpen) {
  MemoryClipboard clipboard;
  EXPECT_THROW(clipboard.SetText(u"UnicodeText", u"x"), EInvalidOperation);
  EXPECT_THROW(clipboard.Close(), EInvalidOperation);
  clipboard.Open();
  clipboard.Open();
  clipboard.SetData(u"Rich Text Format", {'{', '}'});
  clipboard.SetText(u"UnicodeText", u"text");
  clipboard.Close();
  EXPECT_TRUE(clipboard.IsOpen());
  clipboard.Close();
  EXPECT_FALSE(clipboard.IsOpen());
  EXPECT_EQ(clipboard.GetData(u"Rich Text Format"), (ClipboardBytes{'{', '}'}));
  EXPECT_EQ(clipboard.GetText(u"UnicodeText"), u"text");
  // Each format answers only in its own kind; an absent one answers empty.
  EXPECT_EQ(clipboard.GetText(u"Rich Text Format"), u"");
  EXPECT_TRUE(clipboard.GetData(u"UnicodeText").empty());
  EXPECT_FALSE(clipboard.ContainsData(u"msSourceUrl"));

  MemoryClipboard other;
  SetSystemClipboard(&other);
  EXPECT_EQ(&SystemClipboard(), &other);
  SetSystemClipboard(nullptr);
  EXPECT_NE(&SystemClipboard(), &other);
}

} // namespace
} // namespace zendrel
