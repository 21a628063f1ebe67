// The stylesheet: entry layout, pads, empty slots, the import order and
// hostile sheets.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/formatting/StyleBase.h"
#include "formats/doc/DocLoadDamage.h"
#include "formats/doc/DocStyleSheet.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

Bytes WrittenSheet(TdxDocStyleSheet& ASheet) {
  return Written([&](BinaryWriter& AWriter) { ASheet.Write(AWriter); });
}

// Passes no damage record, so what a test learns here comes from the slots of the sheet or from
// the exception.
std::unique_ptr<TdxDocStyleSheet> ReadSheet(const Bytes& AData) {
  MemoryStream stream(AData);
  BinaryReader reader(stream);
  return TdxDocStyleSheet::FromStream(reader, 0, static_cast<int64_t>(AData.size()));
}

// The list of three bytes is odd on purpose: with it the entry needs a pad byte, which the layout
// test looks for.
std::unique_ptr<TdxParagraphStyleDescription> Normal() {
  auto normal = std::make_unique<TdxParagraphStyleDescription>();
  normal->StyleIdentifier = 0;
  normal->StyleName = u"Normal";
  normal->LinkedStyleIndex = -1;
  normal->ParagraphUPX = {0x61, 0x24, 1};
  return normal;
}

TEST(DocStyleSheetTest, EntriesWriteTheirLayoutAndReadBack) {
  auto sheet = TdxDocStyleSheet::CreateDefault();
  sheet->Styles.Add(Normal());
  // A null style still takes a slot. Styles refer to each other by slot number, so closing the gap
  // would shift the references behind it.
  sheet->Styles.Add(nullptr);
  auto character = std::make_unique<TdxCharacterStyleDescription>();
  character->StyleName = u"Strong";
  character->BaseStyleIndex = 0;
  character->CharacterUPX = {0x35, 0x08, 1};
  sheet->Styles.Add(std::move(character));
  sheet->Styles.Add(std::make_unique<TdxListStyleDescription>());
  const Bytes bytes = WrittenSheet(*sheet);
  EXPECT_EQ(U16(bytes, 0), 386);
  // The first entry follows the two-byte header size and the 386 header bytes. It starts with its
  // own size word, so offsets within the entry are counted from 2 bytes further on.
  const size_t entry = 2 + 386;
  EXPECT_EQ(U16(bytes, entry + 2), 0x2000) << "identifier 0";
  // The low four bits hold the kind, 1 for a paragraph style, and the upper twelve the base, where
  // 0xFFF means none.
  EXPECT_EQ(U16(bytes, entry + 4), 0xFFF1) << "a paragraph style without a base";
  EXPECT_EQ(U16(bytes, entry + 12), 0) << "linked -1 writes 0";
  // The entry's size is stored a second time inside the entry, and the two must agree.
  EXPECT_EQ(U16(bytes, entry + 8), U16(bytes, entry));
  // Name at 2 + 18: six characters and the terminator end at an even offset.
  EXPECT_EQ(U16(bytes, entry + 20), 6);
  // The name's characters start at entry + 22 and take 12 bytes plus a two-byte terminator, so the
  // modifier lists start 14 bytes on.
  const size_t lists = entry + 22 + 14;
  EXPECT_EQ(U16(bytes, lists), 5) << "three modifiers and the style index";
  // Size word at 0, style index at 2, modifiers at 4 to 6: the list ends at the odd offset 7, and
  // the pad brings the next size word to 8. The stored size of 5 does not count the pad.
  EXPECT_EQ(bytes[lists + 7], 0) << "a pad after an odd list";
  EXPECT_EQ(U16(bytes, lists + 8), 0) << "the empty character list";

  auto read = ReadSheet(bytes);
  ASSERT_EQ(read->Styles.Count(), 4);
  EXPECT_EQ(read->Styles[0]->StyleName, u"Normal");
  // The style index and the pad belong to the file layout only, so the three modifier bytes come
  // back alone.
  EXPECT_EQ(read->Styles[0]->ParagraphUPX, (std::vector<uint8_t>{0x61, 0x24, 1}));
  EXPECT_EQ(read->Styles[1], nullptr) << "an empty slot";
  EXPECT_EQ(read->Styles[2]->StyleType, TdxStyleType::CharacterStyle);
  EXPECT_EQ(read->Styles[2]->CharacterUPX, (std::vector<uint8_t>{0x35, 0x08, 1}));
  // The index is the slot number with the empty slot 1 counted, not the number of styles read so
  // far.
  EXPECT_EQ(read->Styles[2]->StyleIndex, 2);
  EXPECT_EQ(read->Styles[3]->ParagraphUPX.size(), 0u) << "a list style of no list";
  EXPECT_EQ(read->StyleSheetInformation->FixedIndexStylesCount, 15);
}

TEST(DocStyleSheetTest, ListStylesCarryTheirListIndexAndOtherHeaderSizesStillRead) {
  auto sheet = TdxDocStyleSheet::CreateDefault();
  sheet->Styles.Add(std::make_unique<TdxListStyleDescription>(4));
  Bytes bytes = WrittenSheet(*sheet);
  // A header of 20 bytes less: entries start after the stored size.
  Bytes shorter(bytes.begin(), bytes.begin() + 2 + 366);
  // The stored size must shrink with the header. The reader finds the first entry at 2 + this
  // value, 368 here instead of 388.
  Put16(shorter, 0, 366);
  shorter.insert(shorter.end(), bytes.begin() + 2 + 386, bytes.end());
  for (const Bytes& data : {bytes, shorter}) {
    auto read = ReadSheet(data);
    ASSERT_EQ(read->Styles.Count(), 1);
    // List index 4 is stored as 5, counted from one, as the operand of modifier 0x460B. A list
    // style without a list has no modifier at all, as the test above shows.
    EXPECT_EQ(read->Styles[0]->ParagraphUPX, (std::vector<uint8_t>{0x0B, 0x46, 5, 0}));
  }
}

TEST(DocStyleSheetTest, BasesComeFirstAndCyclesAreCut) {
  struct TCase {
    const char* Name;
    std::vector<int32_t> Bases;
  };
  constexpr int32_t None = TdxStyleDescriptionBase::NoStyle;
  // Each number is the base of the style at that position, and -2 stands for an empty slot. In
  // "cycle" 0 is based on 1, 1 on 2 and 2 on 0, so no style could come first without a cut.
  const TCase cases[] = {{"chain", {2, 0, None}},
                         {"cycle", {1, 2, 0}},
                         {"self", {0, None}},
                         {"with an empty slot", {None, -2, 0}}};
  for (const TCase& c : cases) {
    ObjectList<TdxStyleDescriptionBase> styles;
    for (int32_t base : c.Bases) {
      if (base == -2) {
        styles.Add(nullptr);
        continue;
      }
      auto style = std::make_unique<TdxParagraphStyleDescription>();
      style->BaseStyleIndex = base;
      styles.Add(std::move(style));
    }
    const std::vector<int32_t> order = TdxStyleDescriptionTopologicalComparer::Order(styles);
    // Every style once, the walk ending on cycles and empty slots.
    size_t expected = 0;
    for (int32_t i = 0; i < styles.Count(); ++i)
      expected += styles[i] ? 1 : 0;
    // Only the number of styles is compared, since a cut cycle has no single right order. The
    // chain below pins the exact order.
    EXPECT_EQ(order.size(), expected) << c.Name;
  }
  ObjectList<TdxStyleDescriptionBase> chain;
  for (int32_t base : {2, 0, TdxStyleDescriptionBase::NoStyle}) {
    auto style = std::make_unique<TdxParagraphStyleDescription>();
    style->BaseStyleIndex = base;
    chain.Add(std::move(style));
  }
  // Style 0 is based on 2 and style 1 on 0, so 2 has to be imported first, then 0, then 1.
  EXPECT_EQ(TdxStyleDescriptionTopologicalComparer::Order(chain), (std::vector<int32_t>{2, 0, 1}));
}

TEST(DocStyleSheetTest, HostileSheetsAreInvalidFiles) {
  auto sheet = TdxDocStyleSheet::CreateDefault();
  sheet->Styles.Add(Normal());
  const Bytes good = WrittenSheet(*sheet);
  const size_t entry = 2 + 386;
  // Copies the good sheet and changes one word, so each case fails for that word alone.
  auto with = [&](size_t AOffset, uint16_t AValue) {
    Bytes result = good;
    Put16(result, AOffset, AValue);
    return result;
  };
  struct TCase {
    const char* Name;
    Bytes Data;
  };
  // Both words keep the base 0xFFF and change only the kind in the low four bits. The word at
  // offset 2 is the slot count, and the cut sheet ends inside its header.
  const TCase cases[] = {{"kind code 0", with(entry + 4, 0xFFF0)},
                         {"kind code 5", with(entry + 4, 0xFFF5)},
                         {"too many slots", with(2, 5000)},
                         {"cut sheet", Bytes(good.begin(), good.begin() + 10)}};
  for (const TCase& c : cases)
    EXPECT_THROW(ReadSheet(c.Data), EdxRichEditArgumentException) << c.Name;
}

TEST(DocStyleSheetTest, AnEntryPastTheSheetEndsItAsAnEmptySlot) {
  auto sheet = TdxDocStyleSheet::CreateDefault();
  sheet->Styles.Add(Normal());
  sheet->Styles.Add(Normal());
  Bytes data = WrittenSheet(*sheet);
  // Steps over the header and the whole first entry, size word included, to the size word of the
  // second entry.
  const size_t second = 2 + 386 + 2 + U16(data, 2 + 386);
  // 0x7000 claims 28672 bytes, far past the data. Nothing after such an entry can be located, so
  // reading stops there, but the slot count stays 2.
  Put16(data, second, 0x7000);
  MemoryStream stream(data);
  BinaryReader reader(stream);
  TdxDocLoadDamage damage;
  auto read = TdxDocStyleSheet::FromStream(reader, 0, static_cast<int64_t>(data.size()), &damage);
  ASSERT_EQ(read->Styles.Count(), 2);
  EXPECT_NE(read->Styles[0], nullptr);
  EXPECT_EQ(read->Styles[1], nullptr);
  EXPECT_TRUE(damage.Contains(TdxDocDamagedPart::Style));
}

TEST(DocStyleSheetTest, DamagedEntriesAndLinksAreLeftOut) {
  // Regression: one damaged entry, or a base or next style past the sheet,
  // failed the whole file, where other readers open it.
  auto sheet = TdxDocStyleSheet::CreateDefault();
  sheet->Styles.Add(Normal());
  auto body = Normal();
  body->StyleName = u"Body";
  body->BaseStyleIndex = 0;
  sheet->Styles.Add(std::move(body));
  const Bytes good = WrittenSheet(*sheet);
  const size_t entry = 2 + 386;
  Bytes links = good;
  // 0x0071 is kind 1 with base 7, and 0x0072 below puts 7 into the next style. The sheet has only
  // slots 0 and 1, so both links are dropped while the entry itself is kept.
  Put16(links, entry + 4, 0x0071);
  Put16(links, entry + 6, 0x0072);
  const auto linked = ReadSheet(links);
  ASSERT_NE(linked->Styles[0], nullptr);
  EXPECT_EQ(linked->Styles[0]->BaseStyleIndex, TdxStyleDescriptionBase::NoStyle);
  EXPECT_EQ(linked->Styles[0]->NextStyleIndex, TdxStyleDescriptionBase::NoStyle);
  // The paragraph list of Normal claims more bytes than its entry holds.
  const Bytes name{'N', 0, 'o', 0, 'r', 0, 'm', 0, 'a', 0, 'l', 0, 0, 0};
  Bytes damaged = good;
  // The first match is the entry of Normal in slot 0. The terminator is part of the pattern, so
  // the word right after the match is the size of the paragraph list.
  const auto found = std::search(damaged.begin(), damaged.end(), name.begin(), name.end());
  ASSERT_NE(found, damaged.end());
  // Only the inner list size is broken. The entry's own size is intact, so the reader can still
  // step over it and find Body.
  Put16(damaged, static_cast<size_t>(found - damaged.begin()) + name.size(), 0x7000);
  const auto read = ReadSheet(damaged);
  ASSERT_EQ(read->Styles.Count(), 2);
  EXPECT_EQ(read->Styles[0], nullptr) << "left out, as an empty slot";
  ASSERT_NE(read->Styles[1], nullptr);
  EXPECT_EQ(read->Styles[1]->StyleName, u"Body");
  // Body was written with base 0. That slot is now empty, so keeping the number would leave a link
  // to a style that does not exist.
  EXPECT_EQ(read->Styles[1]->BaseStyleIndex, TdxStyleDescriptionBase::NoStyle)
      << "its base was left out";
}

} // namespace
} // namespace zendrel::test
