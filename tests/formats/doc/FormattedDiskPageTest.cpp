// Bin tables and formatted disk pages: where entries land in a page, what a
// page writes and reads back, and the reader over a small main stream.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "formats/doc/DocAllocationBudget.h"
#include "formats/doc/DocCharacterFormattingInfo.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocLoadDamage.h"
#include "formats/doc/DocPropertyContainer.h"
#include "formats/doc/FormattedDiskPage.h"
#include "formats/doc/FormattedDiskPageHelper.h"
#include "platform/core/Construct.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// Takes either page class, since both write through the same call. The tests then index the result
// by offset within the 512-byte page.
template <class TPage>
Bytes WritePage(const TPage& APage) {
  return Written([&](BinaryWriter& AWriter) { APage.Write(AWriter); });
}

// Lays each value out little-endian whatever the host's byte order, so 0x00400003 becomes 03 00 40
// 00. A table of n pages is n + 1 rising positions followed by n page numbers.
Bytes BinTableBytes(std::initializer_list<uint32_t> AValues) {
  Bytes bytes;
  for (uint32_t value : AValues)
    bytes.insert(bytes.end(),
                 {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)});
  return bytes;
}

// The stream and reader end with this call, so the table must hold all it needs once FromStream
// returns. AMainStreamLength is the bound that page offsets are held against.
std::unique_ptr<TdxBinTable> ReadBinTable(const Bytes& ABytes, int64_t AMainStreamLength) {
  MemoryStream stream(ABytes);
  BinaryReader reader(stream);
  return TdxBinTable::FromStream(reader, 0, static_cast<int64_t>(ABytes.size()), AMainStreamLength);
}

TEST(FormattedDiskPageTest, CharacterEntriesPackDownwardFromTheEndOfThePage) {
  struct TCase {
    size_t Length;
    uint8_t OffsetByte;
  };
  // A body is a length byte plus the list. It ends before the count byte at 511 and starts at an
  // even offset, which is stored halved. Four bytes: 511 - 5 = 506, stored as 253. Five bytes: 511
  // - 6 = 505, rounded down to 504, stored as 252. An empty list has no body and stores 0.
  const TCase cases[] = {{4, 253}, {5, 252}, {0, 0}};
  for (const TCase& c : cases) {
    TdxCHPXFormattedDiskPage page;
    ASSERT_TRUE(page.TryToAddGrpprlAndPosition(2048, Bytes(c.Length, 0x11)));
    EXPECT_EQ(page.GetInnerOffset(2048), c.OffsetByte) << c.Length;
  }
  TdxCHPXFormattedDiskPage empties;
  // An entry without a list costs 4 position bytes and an offset byte, and the closing position
  // costs 4 more. 101 * 5 + 4 = 509 stays below the count byte at 511; 102 entries would need 514.
  int32_t added = 0;
  while (empties.TryToAddGrpprlAndPosition(2048 + 2 * added, {}))
    ++added;
  EXPECT_EQ(added, 101);
  TdxCHPXFormattedDiskPage full;
  // With 46 entries the lowest body starts at 506 - 45 * 6 = 236, and the positions and offset
  // bytes end at 47 * 4 + 46 = 234. A 47th body would start at 230, inside the 239 bytes then
  // needed in front.
  int32_t fours = 0;
  while (full.TryToAddGrpprlAndPosition(2048 + 2 * fours, Bytes(4, 1)))
    ++fours;
  // Each entry takes 6 body bytes, 4 position bytes and an offset byte.
  EXPECT_EQ(fours, 46);
  // An empty page has room for these bytes, but the length is stored in one byte, so 256 is
  // refused.
  EXPECT_FALSE(TdxCHPXFormattedDiskPage().TryToAddGrpprlAndPosition(2048, Bytes(256, 1)));
}

TEST(FormattedDiskPageTest, ParagraphEntriesKeepTheirStyleAndPairedLength) {
  // An empty paragraph list still has a body, because the style index is kept there: 511 - 4 =
  // 507, rounded down to 506, gives 253 and not the 0 of an empty character entry.
  TdxPAPXFormattedDiskPage styleOnly;
  ASSERT_TRUE(styleOnly.TryToAddGrpprlAndPosition(2048, 5, {}));
  EXPECT_EQ(styleOnly.GetInnerOffset(2048), 253);
  TdxPAPXFormattedDiskPage page;
  int32_t added = 0;
  while (page.TryToAddGrpprlAndPosition(2048 + 2 * added, 1, {}))
    ++added;
  // Each style-only entry takes 4 body bytes, 4 position bytes and 13 offset
  // bytes; a page read from a file holds 29 entries at most.
  EXPECT_EQ(added, 24);
}

TEST(FormattedDiskPageTest, PagesRoundTripTheirEntries) {
  TdxCHPXFormattedDiskPage characters;
  ASSERT_TRUE(characters.TryToAddGrpprlAndPosition(2048, Bytes{0x35, 0x08, 0x01}));
  ASSERT_TRUE(characters.TryToAddGrpprlAndPosition(2060, {}));
  // There is one position more than there are entries. This one closes the second entry and lands
  // at byte 8, after 2048 and 2060.
  characters.AddLastPosition(2070);
  const Bytes bytes = WritePage(characters);
  ASSERT_EQ(bytes.size(), 512u);
  EXPECT_EQ(bytes[511], 2);
  EXPECT_EQ(U32(bytes, 8), 2070u);
  EXPECT_EQ(bytes[12], 253);
  EXPECT_EQ(bytes[13], 0);
  EXPECT_EQ((Bytes(bytes.begin() + 506, bytes.begin() + 510)), (Bytes{3, 0x35, 0x08, 0x01}));
  // Three positions and two offset bytes end at 14 and the only body starts at 506, so the gap
  // between them must be zero.
  for (size_t i = 14; i < 506; ++i)
    ASSERT_EQ(bytes[i], 0) << i;
  MemoryStream stream(bytes);
  BinaryReader reader(stream);
  auto back = TdxCHPXFormattedDiskPage::FromStream(reader, 0);
  EXPECT_EQ(back->EntryCount(), 2);
  EXPECT_EQ(back->GetInnerOffset(2050), 253);
  EXPECT_EQ(back->GetInnerOffset(2065), 0);
  EXPECT_EQ(back->GetInnerOffset(100), 253) << "never below the first entry";
  EXPECT_EQ(back->GetInnerOffset(9999), 0) << "capped at the last entry";

  TdxPAPXFormattedDiskPage paragraphs;
  ASSERT_TRUE(paragraphs.TryToAddGrpprlAndPosition(2048, 7, Bytes{0x03, 0x24, 0x01})); // odd
  ASSERT_TRUE(paragraphs.TryToAddGrpprlAndPosition(2060, 8, Bytes{0x03, 0x24}));       // even
  paragraphs.AddLastPosition(2070);
  const Bytes paragraphBytes = WritePage(paragraphs);
  EXPECT_EQ(paragraphBytes[12], 504 / 2) << "3 + 3 bytes end at 509";
  // Odd case: the style's 2 bytes and the list's 3 make 5, which the single length byte states as
  // 2 * 3 - 1.
  EXPECT_EQ((Bytes(paragraphBytes.begin() + 504, paragraphBytes.begin() + 510)),
            (Bytes{3, 7, 0, 0x03, 0x24, 0x01}));
  EXPECT_EQ(paragraphBytes[12 + 13], 498 / 2);
  // Even case: one length byte can state only odd sizes, so a leading 0 announces a second one
  // that counts pairs, here 2 * 2 = 4 bytes of style and list.
  EXPECT_EQ((Bytes(paragraphBytes.begin() + 498, paragraphBytes.begin() + 504)),
            (Bytes{0, 2, 8, 0, 0x03, 0x24}));
}

TEST(FormattedDiskPageTest, BinTablesFindTheirPages) {
  // Two pages; the second page value has bit 22 set, which is ignored.
  auto table = ReadBinTable(BinTableBytes({100, 200, 300, 3, 0x00400003}), 4096);
  ASSERT_EQ(table->SectorsOffsets().size(), 2u);
  // Without bit 22 both page numbers are 3, and 3 * 512 = 1536. The dropped bit is not written
  // back either.
  EXPECT_EQ(table->SectorsOffsets()[1], 1536);
  EXPECT_EQ(table->GetFKPOffset(100), 1536);
  EXPECT_EQ(table->GetFKPOffset(200), 1536);
  EXPECT_EQ(table->GetFKPOffset(300), 1536) << "the last position gives the last page";
  EXPECT_THROW(table->GetFKPOffset(99), EdxRichEditArgumentException);
  // A page past the stream follows the previous one.
  auto past = ReadBinTable(BinTableBytes({100, 200, 300, 5, 90}), 4096);
  // Page 90 would start at 46080, beyond the 4096 bytes, so the entry becomes the page after page
  // 5: 2560 + 512 = 3072.
  EXPECT_EQ(past->SectorsOffsets()[1], 3072);
  EXPECT_EQ(Written([&](BinaryWriter& AWriter) { table->Write(AWriter); }),
            BinTableBytes({100, 200, 300, 3, 3}));
  TdxBinTable written;
  written.AddEntry(2048, 0);
  written.AddEntry(2100, 512);
  written.AddLastPosition(2200);
  // Entries are added with offsets relative to the first page, and this call supplies its number:
  // 0 / 512 + 5 = 5 and 512 / 512 + 5 = 6. The last position comes out as 2202 for 2200, while the
  // table read from bytes above writes its 300 unchanged.
  written.UpdateSectorsOffsets(5);
  EXPECT_EQ(Written([&](BinaryWriter& AWriter) { written.Write(AWriter); }),
            BinTableBytes({2048, 2100, 2202, 5, 6}));
  // Positions must rise strictly, so a repeated 100 is refused.
  EXPECT_THROW(ReadBinTable(BinTableBytes({100, 100, 300, 1, 2}), 4096),
               EdxRichEditArgumentException);
  EXPECT_THROW(ReadBinTable(Bytes{1, 2}, 4096), EdxRichEditArgumentException);
}

class FormattedDiskPageHelperTest : public ::testing::Test {
protected:
  // A main stream with a character page at 512 and a paragraph page at 1024.
  void SetUp() override {
    FMain.assign(1536, 0);
    TdxCHPXFormattedDiskPage characters;
    characters.TryToAddGrpprlAndPosition(10, Bytes{0x35, 0x08, 0x01});
    characters.TryToAddGrpprlAndPosition(20, {});
    characters.AddLastPosition(30);
    TdxPAPXFormattedDiskPage paragraphs;
    paragraphs.TryToAddGrpprlAndPosition(10, 3, Bytes{0x35});
    paragraphs.TryToAddGrpprlAndPosition(24, 4, {});
    paragraphs.AddLastPosition(30);
    const Bytes characterPage = WritePage(characters);
    const Bytes paragraphPage = WritePage(paragraphs);
    std::copy(characterPage.begin(), characterPage.end(), FMain.begin() + 512);
    std::copy(paragraphPage.begin(), paragraphPage.end(), FMain.begin() + 1024);
  }
  // Replaces the stream and reader that an earlier helper was built on, so use only the newest
  // helper, and patch FMain before calling. The paragraph table comes first, naming page 2, then
  // the character table, naming page 1. Damage from each helper gathers in the one FDamage.
  std::unique_ptr<TdxFormattedDiskPageHelper> Helper(TdxDocAllocationBudget* ABudget = nullptr) {
    FStream = std::make_unique<MemoryStream>(FMain);
    FReader = std::make_unique<BinaryReader>(*FStream);
    return std::make_unique<TdxFormattedDiskPageHelper>(
        *FReader, nullptr, ReadBinTable(BinTableBytes({10, 30, 2}), 1536),
        ReadBinTable(BinTableBytes({10, 30, 1}), 1536), ABudget, &FDamage);
  }

  Bytes FMain;
  TdxDocLoadDamage FDamage;
  std::unique_ptr<MemoryStream> FStream;
  std::unique_ptr<BinaryReader> FReader;
  // Must stay declared before FFactory, whose initializer uses this pointer; members are
  // initialized in declaration order.
  std::unique_ptr<TdxDocumentModel> FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocCommandFactory FFactory{FModel.get()};
};

TEST_F(FormattedDiskPageHelperTest, RunsAndParagraphsReadTheirEntriesOncePerPage) {
  auto helper = Helper();
  TdxDocPropertyContainer* bold = helper->UpdateCharacterProperties(12, FFactory);
  ASSERT_NE(bold->CharacterInfo, nullptr);
  EXPECT_EQ(bold->CharacterInfo->FormattingInfo->FontBold, 0x01);
  // Position 25 falls in the second entry, 20 to 30, of the page already cached for 12, so the
  // page count stays at 1.
  TdxDocPropertyContainer* plain = helper->UpdateCharacterProperties(25, FFactory);
  EXPECT_EQ(plain->CharacterInfo, nullptr) << "an entry without a list";
  EXPECT_EQ(helper->CachedPageCount(), 1);

  helper->UpdateParagraphProperties(11, *plain);
  ASSERT_NE(plain->ParagraphInfo, nullptr);
  EXPECT_EQ(plain->ParagraphInfo->ParagraphStyleIndex, 3) << "cb 2: style and a one-byte list";
  // Updates the same container in place: style 4 from the entry at 24 replaces style 3.
  helper->UpdateParagraphProperties(26, *plain);
  EXPECT_EQ(plain->ParagraphInfo->ParagraphStyleIndex, 4);
  EXPECT_EQ(helper->CachedPageCount(), 2);

  // Only the character page cuts runs: the paragraph page's entry limit at
  // 24 ends no paragraph (the reader finds those at their marks).
  const TdxTextRunBorderList borders = helper->GetTextRunBorders();
  ASSERT_EQ(borders.size(), 3u);
  const int32_t offsets[] = {10, 20, 30};
  for (size_t i = 0; i < borders.size(); ++i) {
    EXPECT_EQ(borders[i].Offset, offsets[i]);
    EXPECT_EQ(borders[i].Reason, TdxTextRunStartReasons{TdxTextRunStartReason::TextRunMark});
  }
}

TEST_F(FormattedDiskPageHelperTest, WhatTheHelperKeepsIsChargedToTheLoadsBudget) {
  TdxDocAllocationBudget budget(4096);
  auto helper = Helper(&budget);
  // Counts the calls that succeed. Repeated calls for one position still use up the budget,
  // although the page is cached after the first.
  int32_t kept = 0;
  for (; kept < 100; ++kept) {
    try {
      helper->UpdateCharacterProperties(12, FFactory);
    } catch (const EdxRichEditArgumentException&) {
      break;
    }
  }
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, 100) << "the budget ran out";
  // Without a budget the same runs are read.
  auto unlimited = Helper();
  // Runs one call more than the budgeted helper managed.
  for (int32_t i = 0; i <= kept; ++i)
    unlimited->UpdateCharacterProperties(12, FFactory);
}

TEST_F(FormattedDiskPageHelperTest, EntriesThatLeaveTheirPageOrNoPageCoversGiveNoProperties) {
  using D = TdxDocDamagedPart;
  // The bold entry's length byte claims 200 bytes from byte 506.
  FMain[512 + 506] = 200;
  auto helper = Helper();
  // The list would run from 507 to 707, past the page's 512 bytes. The run then gets no character
  // info and the damage is recorded, with no exception.
  EXPECT_EQ(helper->UpdateCharacterProperties(12, FFactory)->CharacterInfo, nullptr);
  EXPECT_TRUE(FDamage.Contains(D::RunProperties));
  FDamage = {};
  FMain[512 + 506] = 3;
  // A zero here makes the next byte the pair count: 250 * 2 = 500 bytes from byte 508 of the page.
  FMain[1024 + 506] = 0;
  FMain[1024 + 507] = 250; // cb' past the page
  auto paragraphs = Helper();
  auto container = FFactory.CreatePropertyContainer({});
  paragraphs->UpdateParagraphProperties(11, *container);
  EXPECT_EQ(container->ParagraphInfo, nullptr);
  EXPECT_TRUE(FDamage.Contains(D::RunProperties));
  // A position before the first page of either table.
  FDamage = {};
  // Both tables start at 10. GetFKPOffset throws for a position before its table, but here the
  // caller gets empty properties and a damage mark.
  EXPECT_EQ(paragraphs->UpdateCharacterProperties(4, FFactory)->CharacterInfo, nullptr);
  paragraphs->UpdateParagraphProperties(4, *container);
  EXPECT_EQ(container->ParagraphInfo, nullptr);
  EXPECT_TRUE(FDamage.Contains(D::RunProperties));
}

} // namespace
} // namespace zendrel::test
