// Font table entries: the written layout, name cleaning and the alternate
// name of read entries.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "formats/doc/DocFontFamilyName.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// Checks font table entries in both directions: names are set and written to bytes, and bytes are
// read back into names, alternate names and weights. WrittenFont gives the well-formed entry from
// which the layout test and the malformed cases start, and ReadFont parses one entry and can
// report where the reader stopped. An entry has 40 fixed bytes, then the name in UTF-16 with its
// closing zero.
Bytes WrittenFont(StringView AName) {
  TdxDocFontFamilyName font;
  font.SetFontName(AName);
  font.SetCharset(0);
  return Written([&](BinaryWriter& AWriter) { font.Write(AWriter); });
}

// APosition is optional and receives the stream position after the entry, which shows whether the
// next entry would be read from the right place.
std::unique_ptr<TdxDocFontFamilyName> ReadFont(const Bytes& AData, int64_t* APosition = nullptr) {
  MemoryStream stream(AData);
  BinaryReader reader(stream);
  auto result = TdxDocFontFamilyName::FromStream(reader);
  if (APosition)
    *APosition = stream.Position();
  return result;
}

TEST(DocFontFamilyNameTest, EntriesWriteTheirLayoutAndReadBack) {
  const Bytes arial = WrittenFont(u"Arial");
  ASSERT_EQ(arial.size(), 52u);
  // The size byte does not count itself. Arial takes 40 fixed bytes and six UTF-16 units with the
  // closing zero, 52 in all, so 51 is stored.
  EXPECT_EQ(arial[0], 51);
  EXPECT_EQ(arial[1], 4);
  EXPECT_EQ(U16(arial, 2), 400);
  EXPECT_EQ(arial[5], 0);
  EXPECT_EQ(Bytes(arial.begin() + 6, arial.begin() + 40), Bytes(34, 0));
  EXPECT_EQ(U16(arial, 40), u'A');
  EXPECT_EQ(U16(arial, 50), 0);
  int64_t position = 0;
  EXPECT_EQ(ReadFont(arial, &position)->FontName(), u"Arial");
  EXPECT_EQ(position, 52);
}

TEST(DocFontFamilyNameTest, NamesAreCleanedAndCut) {
  struct TCase {
    StringView Name;
    String Expected;
  };
  const String fifty(50, u'x');
  const String list = u"Segoe UI Symbol Extended Family Name, Arial, Helvetica, Sans";
  // A name over the limit is cut at its first comma if that helps, else at 42 characters; the
  // short name keeps its comma. U+0001 and U+FFFF are dropped, but the tab stays.
  const TCase cases[] = {{fifty, String(42, u'x')},
                         {list, u"Segoe UI Symbol Extended Family Name"},
                         {u"A\u0001r\uFFFFial\t", u"Arial\t"},
                         {u"Short, Name", u"Short, Name"}};
  for (const TCase& c : cases) {
    TdxDocFontFamilyName font;
    font.SetFontName(c.Name);
    EXPECT_EQ(font.FontName(), c.Expected);
  }
  // 42 characters and the closing zero take 86 bytes; with the 40 fixed ones that is 126, stored
  // as 125.
  EXPECT_EQ(WrittenFont(fifty)[0], 125);
}

TEST(DocFontFamilyNameTest, AlternateNamesReadBackAndTheReaderStandsBehindThem) {
  // "Ab" with the alternate "X": k = 3, size byte 2k + 41 + 2 = 49.
  Bytes entry = {49, 4, 0x90, 0x01, 0, 3};
  entry.resize(40, 0);
  entry.insert(entry.end(), {'A', 0, 'b', 0, 0, 0, 'X', 0, 0, 0});
  // One byte past the entry that must stay unread: 49 + 1 gives the expected position 50.
  entry.push_back(0xAB); // the next entry
  int64_t position = 0;
  auto font = ReadFont(entry, &position);
  EXPECT_EQ(font->FontName(), u"Ab");
  EXPECT_EQ(font->AlternateFontName(), u"X");
  EXPECT_EQ(font->BaseWeight, 400);
  EXPECT_EQ(position, 50);
}

TEST(DocFontFamilyNameTest, MalformedEntriesAreInvalidFiles) {
  Bytes small = WrittenFont(u"Arial");
  // A size of 40 means 41 bytes in all, one too few for the fixed part and even an empty name's
  // closing zero.
  small[0] = 40;
  Bytes alternate = WrittenFont(u"Arial");
  alternate[5] = 6; // needs 2 * 6 + 41 bytes
  Bytes cut = WrittenFont(u"Arial");
  // The stream now ends inside the fixed part although the size byte still promises 51 more bytes.
  cut.resize(30);
  for (const Bytes& entry : {small, alternate, cut, Bytes{}})
    EXPECT_THROW(ReadFont(entry), EdxRichEditArgumentException) << entry.size();
}

} // namespace
} // namespace zendrel::test
