/*
 * Exercises the in-memory clipboard, the choice of the clipboard that the program shares, and the
 * mapping between clipboard format names and MIME types. SetText and Close raise unless the
 * clipboard is open, while stored content can still be read after closing. The mapping gives one
 * type for writing a format and an ordered list for reading it; both are empty for a format that
 * has no MIME counterpart.
 */
#include "platform/desktop/Clipboard.h"
#include "platform/core/StringUtils.h"
#include "platform/desktop/ClipboardMime.h"

#include <gtest/gtest.h>

#include "platform/core/CoreExceptions.h"

namespace zendrel {
namespace {

TEST(ClipboardTest, FormatsHoldBytesOrTextWhileOpen) {
  MemoryClipboard clipboard;
  EXPECT_THROW(clipboard.SetText(u"UnicodeText", u"x"), EInvalidOperation);
  EXPECT_THROW(clipboard.Close(), EInvalidOperation);
  clipboard.Open();
  // Open calls nest: after two of them the first Close leaves the clipboard open, and the second
  // one closes it.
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
  // The setter keeps the address it is given, and the object here is a local. It has to be
  // withdrawn with nullptr before the test ends, or later callers would reach a destroyed
  // clipboard; after that a different object answers.
  SetSystemClipboard(&other);
  EXPECT_EQ(&SystemClipboard(), &other);
  SetSystemClipboard(nullptr);
  EXPECT_NE(&SystemClipboard(), &other);
}

} // namespace
} // namespace zendrel

namespace zendrel {
namespace {

TEST(ClipboardMimeTest, FormatNamesMeetMimeTypesInOneTable) {
  // Wherever a row has a written type, that type also comes first in its read list, so a format
  // can read back what it wrote.
  struct TRow {
    const char16_t* Format;
    const char16_t* Written;
    std::vector<String> Read;
  } rows[] = {
      {u"Rich Text Format", u"text/rtf", {u"text/rtf", u"application/rtf"}},
      {u"Rich Text Format Without Objects", u"text/rtf", {u"text/rtf", u"application/rtf"}},
      {u"UnicodeText", u"text/plain;charset=utf-8", {u"text/plain;charset=utf-8", u"text/plain"}},
      {u"Text", u"text/plain;charset=utf-8", {u"text/plain;charset=utf-8", u"text/plain"}},
      {u"HTML Format", u"text/html", {u"text/html"}},
      {u"Bitmap", u"image/png", {u"image/png"}},
      {u"DeviceIndependentBitmap", u"image/png", {u"image/png"}},
      {u"FileDrop", u"text/uri-list", {u"text/uri-list"}},
      {u"SuppressStoreImageSize",
       u"application/x-zendrel-SuppressStoreImageSize",
       {u"application/x-zendrel-SuppressStoreImageSize"}},
      {u"msSourceUrl",
       u"application/x-zendrel-msSourceUrl",
       {u"application/x-zendrel-msSourceUrl"}},
      {u"EnhancedMetafile", u"", {}},
      {u"MetaFilePict", u"", {}},
      {u"Palette", u"", {}},
      {u"WaveAudio", u"", {}},
      {u"RiffAudio", u"", {}},
      {u"OEMText", u"", {}},
  };
  for (const TRow& row : rows) {
    EXPECT_EQ(ClipboardMimeTypeOf(row.Format), String(row.Written)) << ToUtf8(row.Format);
    EXPECT_EQ(ClipboardReadMimeTypesOf(row.Format), row.Read) << ToUtf8(row.Format);
  }
  EXPECT_TRUE(IsClipboardTextFormat(u"UnicodeText"));
  EXPECT_FALSE(IsClipboardTextFormat(u"Rich Text Format"));
  // A name with spaces or slashes cannot leave our own type.
  EXPECT_EQ(ClipboardMimeTypeOf(u"a b/c"), u"application/x-zendrel-a-b-c");
}

} // namespace
} // namespace zendrel
