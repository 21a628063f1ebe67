// The page writer of a .doc export: where the pages land after the text,
// how pages close and follow each other, and the entries that go to the
// "Data" stream.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "formats/doc/DocFKPWriter.h"
#include "formats/doc/FormattedDiskPage.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

struct TFKPFixture {
  MemoryStream Pages;
  MemoryStream Data;
  BinaryWriter DataWriter{Data};
  TdxFKPWriter Writer{2048, Pages, DataWriter};
};

Bytes PageAt(const Bytes& APages, size_t AIndex) {
  return Bytes(APages.begin() + static_cast<ptrdiff_t>(AIndex * 512),
               APages.begin() + static_cast<ptrdiff_t>((AIndex + 1) * 512));
}

bool Contains(const Bytes& AHaystack, const Bytes& ANeedle) {
  return std::search(AHaystack.begin(), AHaystack.end(), ANeedle.begin(), ANeedle.end()) !=
         AHaystack.end();
}

TEST(DocFKPWriterTest, ThePagesStartAtTheFirstSectorAfterTheText) {
  struct TCase {
    int32_t LastCharacter;
    int64_t FirstPage;
  };
  // 2048 + 2 × 256 ends exactly on a sector; one character more moves the
  // pages a whole sector on.
  const TCase cases[] = {{256, 5 * 512}, {257, 6 * 512}, {0, 4 * 512}};
  for (const TCase& c : cases) {
    TFKPFixture f;
    f.Writer.WriteParagraph(0, 0);
    f.Writer.WriteTextRun(0);
    f.Writer.Finish(c.LastCharacter);
    const int32_t last = 2048 + 2 * c.LastCharacter;
    EXPECT_EQ(f.Writer.CharactersBinTable().SectorsOffsets(), (std::vector<int64_t>{c.FirstPage}))
        << c.LastCharacter;
    EXPECT_EQ(f.Writer.ParagraphsBinTable().SectorsOffsets(),
              (std::vector<int64_t>{c.FirstPage + 512}));
    EXPECT_EQ(f.Writer.CharactersBinTable().Positions(), (std::vector<int32_t>{2048, last + 2}));
    // The character page first, then the paragraph page; each closes at the
    // text's end.
    ASSERT_EQ(f.Pages.Data().size(), 1024u);
    const Bytes character = PageAt(f.Pages.Data(), 0);
    EXPECT_EQ(U32(character, 0), 2048u);
    EXPECT_EQ(U32(character, 4), static_cast<uint32_t>(last));
    EXPECT_EQ(character[511], 1) << "one entry";
    const Bytes paragraph = PageAt(f.Pages.Data(), 1);
    EXPECT_EQ(U32(paragraph, 4), static_cast<uint32_t>(last));
    EXPECT_TRUE(f.Data.Data().empty());
  }
}

TEST(DocFKPWriterTest, PagesInterleaveAndAClosedPageEndsWhereTheNextBegins) {
  TFKPFixture f;
  const Bytes grpprl = {0x35, 0x08, 0x01}; // bold
  // 22 paragraphs of three-byte lists fill a paragraph page, 46 runs of
  // four-byte lists a character page; write 60 of each, one character apart.
  for (int32_t cp = 0; cp < 60; ++cp) {
    f.Writer.WriteParagraph(cp, 0, grpprl);
    f.Writer.WriteTextRun(cp, Bytes{0x35, 0x08, 0x01, 0x00});
  }
  f.Writer.Finish(60);
  const TdxBinTable& characters = f.Writer.CharactersBinTable();
  const TdxBinTable& paragraphs = f.Writer.ParagraphsBinTable();
  // Closing order: paragraph pages at CP 22 and 44, the character page at
  // CP 46, then the open character and paragraph pages; the first page
  // lands at sector 5 (2048 + 120 rounded up).
  EXPECT_EQ(paragraphs.SectorsOffsets(), (std::vector<int64_t>{5 * 512, 6 * 512, 9 * 512}));
  EXPECT_EQ(characters.SectorsOffsets(), (std::vector<int64_t>{7 * 512, 8 * 512}));
  const int32_t split = 2048 + 2 * 22;
  EXPECT_EQ(paragraphs.Positions(), (std::vector<int32_t>{2048, split, 2048 + 2 * 44, 2170}));
  EXPECT_EQ(characters.Positions(), (std::vector<int32_t>{2048, 2048 + 2 * 46, 2170}));
  const Bytes firstParagraphPage = PageAt(f.Pages.Data(), 0);
  const Bytes secondParagraphPage = PageAt(f.Pages.Data(), 1);
  EXPECT_EQ(firstParagraphPage[511], 22);
  EXPECT_EQ(U32(firstParagraphPage, 4 * 22), static_cast<uint32_t>(split))
      << "the closed page's last position";
  EXPECT_EQ(U32(secondParagraphPage, 0), static_cast<uint32_t>(split))
      << "is the next page's first";
}

TEST(DocFKPWriterTest, ListsThatNoPageHoldsGoToTheDataStream) {
  struct TCase {
    const char* Name;
    bool TableRow;
    size_t Length;
    Bytes Sprm;
  };
  // A row's list, like a paragraph's, only when an empty page cannot take
  // it (0x6645): other readers ignore the table-properties modifier.
  const TCase cases[] = {
      {"huge table row", true, 600, {0x45, 0x66, 0x04, 0x00, 0x00, 0x00}},
      {"huge paragraph", false, 600, {0x45, 0x66, 0x04, 0x00, 0x00, 0x00}},
  };
  for (const TCase& c : cases) {
    TFKPFixture f;
    f.DataWriter.WriteUInt32(0xCAFEF00D); // something already in the stream
    Bytes grpprl(c.Length);
    for (size_t i = 0; i < grpprl.size(); ++i)
      grpprl[i] = static_cast<uint8_t>(i);
    if (c.TableRow)
      f.Writer.WriteTableProperties(3, 0, grpprl);
    else
      f.Writer.WriteParagraph(3, 0, grpprl);
    f.Writer.Finish(4);
    Bytes expected = {0x0D,
                      0xF0,
                      0xFE,
                      0xCA,
                      static_cast<uint8_t>(c.Length),
                      static_cast<uint8_t>(c.Length >> 8)};
    expected.insert(expected.end(), grpprl.begin(), grpprl.end());
    EXPECT_EQ(f.Data.Data(), expected) << c.Name;
    // The paragraph page, the only one (an empty page is never closed),
    // holds the single modifier.
    ASSERT_EQ(f.Pages.Data().size(), 1024u) << c.Name;
    EXPECT_TRUE(Contains(PageAt(f.Pages.Data(), 1), c.Sprm)) << c.Name;
    EXPECT_EQ(f.Writer.ParagraphsBinTable().Positions(), (std::vector<int32_t>{2054, 2058}));
  }
  // Regression: a row's list went to the Data stream whatever its size,
  // behind a modifier other readers ignore, so they lost the table.
  TFKPFixture f;
  const Bytes row = {0x16, 0x24, 0x01, 0x17, 0x24, 0x01};
  f.Writer.WriteTableProperties(3, 0, row);
  f.Writer.Finish(4);
  EXPECT_TRUE(f.Data.Data().empty());
  EXPECT_TRUE(Contains(PageAt(f.Pages.Data(), 1), row));
}

TEST(DocFKPWriterTest, ACharacterListNoPageTakesIsAnInternalError) {
  TFKPFixture f;
  EXPECT_THROW(f.Writer.WriteTextRun(0, Bytes(300, 1)), TdxInternalException);
}

} // namespace
} // namespace zendrel::test
