// The text writers: the byte-order mark only at the start of a stream, pairs
// of surrogates never split across the buffer, CR LF lines and numbers in
// the invariant form.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "platform/io/TextWriter.h"
#include "platform/text/Encoding.h"

namespace zendrel {
namespace {

std::string BytesOf(MemoryStream& AStream) {
  return std::string(AStream.Data().begin(), AStream.Data().end());
}

TEST(TextWriterTest, ThePreambleOnlyAtTheStart) {
  // The writer lives in its own block, so it is destroyed before the bytes are read and anything
  // it still buffers must be in the stream by then.
  MemoryStream fresh;
  {
    StreamTextWriter writer(fresh, TextEncoding::UTF8());
    writer.Write(u"a");
  }
  EXPECT_EQ(BytesOf(fresh), "\xEF\xBB\xBF"
                            "a");
  MemoryStream later;
  later.WriteBuffer("x", 1);
  {
    StreamTextWriter writer(later, TextEncoding::UTF8());
    writer.Write(u"a");
  }
  EXPECT_EQ(BytesOf(later), "xa");
  // The length 4 is given because the text holds a zero byte, at which a plain C string would end.
  MemoryStream utf16;
  {
    StreamTextWriter writer(utf16, TextEncoding::GetEncoding(CodePageUTF16));
    writer.Write(u"a");
  }
  EXPECT_EQ(BytesOf(utf16), std::string("\xFF\xFE"
                                        "a\0",
                                        4));
}

TEST(TextWriterTest, APairIsNeverSplitByTheBuffer) {
  MemoryStream stream;
  stream.WriteBuffer("x", 1);
  {
    // With room for two units, "a" takes the first and the pair's high half would take the second.
    // The halves have to reach the encoder together to give the four bytes F0 9F 98 80.
    StreamTextWriter writer(stream, TextEncoding::UTF8(), 2);
    writer.Write(u"a\U0001F600b");
  }
  EXPECT_EQ(BytesOf(stream), "xa\xF0\x9F\x98\x80"
                             "b");
}

TEST(TextWriterTest, LinesAndNumbers) {
  // The comma is set in shared settings to show that 1.5 is still written with a point. The old
  // separator goes back before the expectation, so a failure leaves no comma behind.
  const Char separator = DefaultFormatSettings().DecimalSeparator;
  DefaultFormatSettings().DecimalSeparator = u',';
  StringTextWriter writer;
  writer.Write(1.5);
  writer.Write(int32_t(-2));
  writer.Write(int64_t(3));
  writer.Write(true);
  writer.WriteLine(u"x");
  writer.WriteLine();
  DefaultFormatSettings().DecimalSeparator = separator;
  EXPECT_EQ(ToUtf8(writer.Text()), "1.5-23Truex\r\n\r\n");
}

} // namespace
} // namespace zendrel
