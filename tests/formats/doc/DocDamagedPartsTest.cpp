// Files saved by the .doc writer and then damaged in one part: the reader
// loads the rest, leaves the part out (or closes the cell never closed) and
// says in the load warning what it left out; the text stays whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/fields/FieldCollection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/sections/Section.h"
#include "engine/tables/Table.h"
#include "formats/doc/DocExporter.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/FileInformationBlock.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/objects/TestPictures.h"
#include "tests/formats/doc/DocFileBuilder.h"
#include "tests/support/ReadDocument.h"

namespace zendrel::test {
namespace {

using TStreams = std::map<String, Bytes>;

// The picture as RTF hex.
std::string PictureHex() {
  static const char Digits[] = "0123456789abcdef";
  std::string result;
  for (uint8_t byte : EncodedPicture(ImageEncoding::Png, 4, 3)) {
    result += Digits[byte >> 4];
    result += Digits[byte & 15];
  }
  return result;
}

TStreams Saved(TdxDocumentModel& AModel) {
  MemoryStream output;
  TdxDocExporter(&AModel, nullptr).Export(output);
  return CompoundFileStreams(output.Data());
}

// One document with a bold run, a numbered paragraph, a picture, a table
// whose second cell holds a nested table, a section that ends right after
// a table and a field, saved by the .doc writer.
TStreams SavedFixture() {
  const std::string rtf =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
      "{\\stylesheet{\\s0 Normal;}{\\s1\\b Own style;}}"
      "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1"
      "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid1}}"
      "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
      "\\pard\\plain plain {\\b bold} text\\par"
      "\\pard\\ls1 numbered\\par"
      "\\pard picture {\\pict\\pngblip\\picw4\\pich3 " +
      PictureHex() +
      "}\\par"
      "\\pard\\intbl outer\\cell "
      "\\pard\\intbl\\itap2 nested\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}"
      "\\pard\\intbl\\itap1 \\cell"
      "\\trowd\\cellx2000\\cellx5000\\row"
      "\\pard after\\par"
      "\\pard\\intbl one\\cell two\\cell\\trowd\\cellx1000\\cellx2000\\row\\sect"
      "\\pard last {\\field{\\*\\fldinst MERGEFIELD name}{\\fldrslt shown}}\\par}";
  MemoryStream source(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  const TReadDocument read = ReadDocumentWith<TdxRtfImporter, TdxRtfDocumentImporterOptions>(
      source, [](TdxDocumentModel&, TdxRtfDocumentImporterOptions&) {});
  EXPECT_EQ(read.Error, u"");
  return Saved(*read.Model);
}

TdxFileInformationBlock FibOf(TStreams& AStreams) {
  MemoryStream stream(AStreams[u"WordDocument"]);
  BinaryReader reader(stream);
  TdxFileInformationBlock fib;
  fib.Read(reader);
  return fib;
}

TReadDocument Read(const TStreams& AStreams) {
  std::vector<std::pair<String, Bytes>> streams(AStreams.begin(), AStreams.end());
  MemoryStream stream(CompoundFile(streams));
  return ReadDocumentWith<TdxDocImporter, TdxDocDocumentImporterOptions>(
      stream, [](TdxDocumentModel&, TdxDocDocumentImporterOptions&) {});
}

// Where AText starts in the stream, saved as UTF-16 or as 8-bit text.
size_t Find(const Bytes& AData, const String& AText) {
  Bytes wide;
  Bytes narrow;
  for (Char c : AText) {
    wide.push_back(static_cast<uint8_t>(c));
    wide.push_back(static_cast<uint8_t>(c >> 8));
    narrow.push_back(static_cast<uint8_t>(c));
  }
  for (const Bytes* pattern : {&wide, &narrow}) {
    const auto at = std::search(AData.begin(), AData.end(), pattern->begin(), pattern->end());
    if (at != AData.end())
      return static_cast<size_t>(at - AData.begin());
  }
  ADD_FAILURE() << "not in the stream: " << ToUtf8(AText);
  return 0;
}

// The byte offsets in the main stream of the entries with properties of
// the first page the bin table at ATableOffset names.
std::vector<size_t> PageEntries(TStreams& AStreams, int32_t ATableOffset, int32_t ATableSize,
                                size_t AOffsetStride) {
  const Bytes& table = AStreams[u"1Table"];
  const Bytes& main = AStreams[u"WordDocument"];
  const size_t pages = static_cast<size_t>(ATableSize - 4) / 8;
  const size_t page = (U32(table, static_cast<size_t>(ATableOffset) + 4 * (pages + 1)) & 0x3FFFFF) *
                      TdxFormattedDiskPageBase::PageSize;
  const size_t count = main.at(page + 511);
  std::vector<size_t> result;
  for (size_t i = 0; i < count; ++i)
    if (const uint8_t offset = main.at(page + 4 * (count + 1) + i * AOffsetStride); offset != 0)
      result.push_back(page + 2u * offset);
  EXPECT_FALSE(result.empty()) << "no entry with properties";
  return result;
}

// The byte that holds the entry count of the first page the bin table at
// ATableOffset names.
uint8_t& PageCount(TStreams& AStreams, int32_t ATableOffset, int32_t ATableSize) {
  const Bytes& table = AStreams[u"1Table"];
  const size_t pages = static_cast<size_t>(ATableSize - 4) / 8;
  const size_t page = (U32(table, static_cast<size_t>(ATableOffset) + 4 * (pages + 1)) & 0x3FFFFF) *
                      TdxFormattedDiskPageBase::PageSize;
  return AStreams[u"WordDocument"].at(page + 511);
}

// Every entry of the page states a length past the page's end.
void DamagePage(TStreams& AStreams, int32_t ATableOffset, int32_t ATableSize,
                size_t AOffsetStride) {
  for (size_t entry : PageEntries(AStreams, ATableOffset, ATableSize, AOffsetStride))
    AStreams[u"WordDocument"].at(entry) = 255;
}

// A picture's record in the "Data" stream: its instance no picture kind
// has, which no reader can take.
void DamagePicture(TStreams& AStreams) {
  Bytes& data = AStreams[u"Data"];
  for (size_t i = 0; i + 4 <= data.size(); i += 1)
    if (U16(data, i + 2) == 0xF01E && (U16(data, i) & 0xF) == 0) {
      Put16(data, i, 0x1230);
      return;
    }
  ADD_FAILURE() << "no picture record";
}

TEST(DocDamagedPartsTest, OneDamagedPartIsLeftOutAndTheRestLoadsWithAWarning) {
  struct TCase {
    const char* Name;
    std::function<void(TStreams&)> Damage;
    const char* Warning;
    // What the reading must show of the part.
    std::function<void(const TReadDocument&)> Check;
  };
  const auto pictures = [](const TReadDocument& ADoc) {
    int32_t count = 0;
    for (int32_t i = 0; i < ADoc.Main().Runs()->Count(); ++i)
      count += dynamic_cast<TdxInlinePictureRun*>(ADoc.Run(i)) ? 1 : 0;
    return count;
  };
  const TCase cases[] = {
      {"the last style runs past the sheet",
       [](TStreams& AStreams) {
         const TdxFileInformationBlock fib = FibOf(AStreams);
         Bytes& table = AStreams[u"1Table"];
         const auto start = static_cast<size_t>(fib.FStyleSheetOffset);
         const size_t end = start + static_cast<size_t>(fib.FStyleSheetSize);
         size_t last = 0;
         for (size_t at = start + 2 + U16(table, start); at + 2 <= end; at += 2 + U16(table, at))
           if (U16(table, at) != 0)
             last = at;
         ASSERT_NE(last, 0u);
         Put16(table, last, static_cast<uint16_t>(end - last));
       },
       "a style whose entry runs past the style sheet",
       [](const TReadDocument& ADoc) { EXPECT_TRUE(ADoc.Character(u"bold").FontBold()); }},
      {"the list overrides cannot be read",
       [](TStreams& AStreams) {
         const TdxFileInformationBlock fib = FibOf(AStreams);
         ASSERT_GT(fib.FListFormatOverrideInformationSize, 0);
         Put32(AStreams[u"1Table"], static_cast<size_t>(fib.FListFormatOverrideInformationOffset),
               0x7FFFFFFF);
       },
       "the list overrides",
       [](const TReadDocument& ADoc) { EXPECT_FALSE(ADoc.Paragraph(1)->IsInList()); }},
      {"a picture cannot be read", DamagePicture, "a picture that cannot be read",
       [&](const TReadDocument& ADoc) { EXPECT_EQ(pictures(ADoc), 0); }},
      {"a character page entry runs out of its page",
       [](TStreams& AStreams) {
         const TdxFileInformationBlock fib = FibOf(AStreams);
         DamagePage(AStreams, fib.FCharacterTableOffset, fib.FCharacterTableSize, 1);
       },
       "the formatting of some text",
       [](const TReadDocument& ADoc) {
         EXPECT_FALSE(ADoc.Character(u"bold").FontBold());
         // The picture's mark lost what makes it one: no stray character.
         EXPECT_EQ(ADoc.Text().find(u'\x01'), String::npos);
       }},
      {"a paragraph page entry runs out of its page",
       [](TStreams& AStreams) {
         const TdxFileInformationBlock fib = FibOf(AStreams);
         DamagePage(AStreams, fib.FParagraphTableOffset, fib.FParagraphTableSize, 13);
       },
       "the formatting of some text",
       [](const TReadDocument& ADoc) { EXPECT_FALSE(ADoc.Paragraph(1)->IsInList()); }},
      {"a character page states more entries than it holds",
       [](TStreams& AStreams) {
         const TdxFileInformationBlock fib = FibOf(AStreams);
         PageCount(AStreams, fib.FCharacterTableOffset, fib.FCharacterTableSize) =
             TdxBinTable::MaxCharacterPageEntries + 1;
       },
       "the formatting of some text",
       [](const TReadDocument& ADoc) {
         EXPECT_FALSE(ADoc.Character(u"bold").FontBold());
         EXPECT_EQ(ADoc.Text().find(u'\x01'), String::npos);
       }},
      {"a paragraph page states more entries than it holds",
       [](TStreams& AStreams) {
         const TdxFileInformationBlock fib = FibOf(AStreams);
         PageCount(AStreams, fib.FParagraphTableOffset, fib.FParagraphTableSize) =
             TdxBinTable::MaxParagraphPageEntries + 1;
       },
       "the formatting of some text",
       [](const TReadDocument& ADoc) { EXPECT_FALSE(ADoc.Paragraph(1)->IsInList()); }},
      {"the row before a section break is never closed",
       [](TStreams& AStreams) {
         // The row's end mark becomes a paragraph mark in its open cell.
         Bytes& main = AStreams[u"WordDocument"];
         const size_t at = Find(main, u"two\x07\x07");
         const bool wide = main.at(at + 1) == 0;
         main.at(at + (wide ? 2 : 1) * 4) = 13;
       },
       "the end of a table row that was never closed",
       [](const TReadDocument& ADoc) {
         // The row keeps its two closed cells; the section still breaks.
         TdxTable* last = ADoc.Main().Tables()->Last();
         ASSERT_EQ(last->Rows().Count(), 1);
         EXPECT_EQ(last->Rows()[0]->Cells().Count(), 2);
         EXPECT_EQ(ADoc.Model->Sections()->Count(), 2);
         const TReadDocument back = Read(Saved(*ADoc.Model));
         ASSERT_EQ(back.Error, u"");
         EXPECT_EQ(back.Main().Tables()->Count(), ADoc.Main().Tables()->Count());
       }},
      {"a field is never closed",
       [](TStreams& AStreams) {
         // The field's end mark becomes a letter.
         Bytes& main = AStreams[u"WordDocument"];
         const size_t at = Find(main, u"shown\x15");
         const bool wide = main.at(at + 1) == 0;
         main.at(at + (wide ? 2 : 1) * 5) = 'x';
       },
       "the end of a field that was never closed",
       [](const TReadDocument& ADoc) {
         // Its result had begun: the field goes, and what the result held
         // to the end of the text stays as ordinary text (an update of the
         // field would have replaced it); so it reads again once saved.
         EXPECT_EQ(ADoc.Main().Fields()->Count(), 0);
         EXPECT_NE(ADoc.Text().find(u"last shown"), String::npos) << ToUtf8(ADoc.Text());
         const TReadDocument back = Read(Saved(*ADoc.Model));
         ASSERT_EQ(back.Error, u"");
         EXPECT_EQ(back.Main().Fields()->Count(), 0);
         EXPECT_EQ(back.Text(), ADoc.Text());
         EXPECT_EQ(back.Model->InternalAPI()->LoadWarning(), u"");
       }},
      {"the cell holding a nested table is never closed",
       [](TStreams& AStreams) {
         // The outer cell's mark, after the nested cell's and row's ends
         // (paragraph marks), becomes a paragraph mark.
         Bytes& main = AStreams[u"WordDocument"];
         const size_t at = Find(main, u"nested\r\r\x07\x07"
                                      u"after");
         const bool wide = main.at(at + 1) == 0;
         main.at(at + (wide ? 2 : 1) * 8) = 13;
       },
       "the end of a table cell that was never closed",
       [](const TReadDocument& ADoc) {
         // The outer cell ends with its row, at the paragraph that held
         // its mark, after the nested table; so it reads again once saved.
         const auto cells = [](const TReadDocument& AReading) {
           std::vector<std::pair<int32_t, int32_t>> result;
           AReading.Main().Tables()->ForEach([&](TdxTable* ATable) {
             ATable->ForEachCell([&](TdxTableCell* ACell) {
               result.emplace_back(ACell->StartParagraphIndex(), ACell->EndParagraphIndex());
             });
           });
           return result;
         };
         EXPECT_EQ(ADoc.Main().Tables()->Count(), 3);
         const std::vector<std::pair<int32_t, int32_t>> read = cells(ADoc);
         EXPECT_NE(std::find(read.begin(), read.end(), std::pair{4, 5}), read.end());
         const TReadDocument back = Read(Saved(*ADoc.Model));
         ASSERT_EQ(back.Error, u"");
         EXPECT_EQ(cells(back), read);
       }},
  };
  const TStreams saved = SavedFixture();
  {
    const TReadDocument whole = Read(saved);
    ASSERT_EQ(whole.Error, u"");
    EXPECT_EQ(whole.Model->InternalAPI()->LoadWarning(), u"") << "the saved file is whole";
    EXPECT_TRUE(whole.Paragraph(1)->IsInList());
    EXPECT_EQ(pictures(whole), 1);
    EXPECT_EQ(whole.Main().Tables()->Count(), 3);
    EXPECT_EQ(whole.Model->Sections()->Count(), 2);
    EXPECT_EQ(whole.Main().Fields()->Count(), 1);
  }
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStreams damaged = saved;
    c.Damage(damaged);
    const TReadDocument doc = Read(damaged);
    EXPECT_EQ(doc.Error, u"");
    if (!doc.Error.empty())
      continue;
    const std::string text = ToUtf8(doc.Text());
    for (const char* word : {"plain bold text", "numbered", "picture", "outer", "nested", "after",
                             "one", "two", "last"})
      EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
    const std::string warning = ToUtf8(doc.Model->InternalAPI()->LoadWarning());
    EXPECT_EQ(warning.rfind("The file is damaged", 0), 0u) << warning;
    EXPECT_NE(warning.find(c.Warning), std::string::npos) << warning;
    c.Check(doc);
  }
}

} // namespace
} // namespace zendrel::test
