// The shape address table: entries in their layout, the codes of
// references and wrapping, and hostile tables.
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Exceptions.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "formats/doc/DocShapeAddresses.h"
#include "formats/doc/DocValueCodes.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// A negative ASize takes everything from AOffset to the end of the data. Explicit sizes let a case
// claim more or fewer bytes than there are.
std::unique_ptr<TdxFileShapeAddressTable> ReadAddresses(const Bytes& AData, int64_t AOffset = 0,
                                                        int64_t ASize = -1) {
  MemoryStream stream(AData);
  BinaryReader reader(stream);
  return TdxFileShapeAddressTable::FromStream(
      reader, AOffset, ASize < 0 ? static_cast<int64_t>(AData.size()) - AOffset : ASize);
}

// A table of one address at CP 7 with the flag word AFlags.
Bytes OneAddress(uint16_t AFlags) {
  // Two positions take 8 bytes and the address 26: the identifier, the left, top, right and bottom
  // edges and the text box count at 4 bytes each, and the flags at 2.
  Bytes table(34, 0);
  Put32(table, 0, 7);
  Put32(table, 4, 8);
  Put32(table, 8, 1025);
  Put32(table, 12, 1440);
  Put32(table, 16, 100);
  Put32(table, 20, 4320);
  Put32(table, 24, 900);
  Put16(table, 28, AFlags);
  Put32(table, 30, 1);
  return table;
}

TEST(DocShapeAddressesTest, TablesHoldOneAddressPerPosition) {
  auto table = ReadAddresses(OneAddress(0));
  ASSERT_EQ(table->AddressesCount(), 1);
  const TdxFileShapeAddress* address = table->GetAddress(7);
  ASSERT_NE(address, nullptr);
  // 8 only closes the range of the address at 7 and has none of its own.
  EXPECT_EQ(table->GetAddress(8), nullptr);
  EXPECT_EQ(address->ShapeIdentifier, 1025);
  // Sizes follow from the edges: 4320 - 1440 = 2880 and 900 - 100 = 800.
  EXPECT_EQ(address->WidthInTwips(), 2880);
  EXPECT_EQ(address->HeightInTwips(), 800);
  EXPECT_EQ(address->TextBoxesCount, 1);
  EXPECT_EQ(ReadAddresses({7, 0, 0, 0})->AddressesCount(), 0) << "a single position";
  EXPECT_EQ(ReadAddresses({})->AddressesCount(), 0);
  // Written back byte for byte.
  EXPECT_EQ(Written([&](BinaryWriter& AWriter) { table->Write(AWriter); }), OneAddress(0));
  // An empty table writes no bytes at all, not even a closing position.
  EXPECT_TRUE(
      Written([](BinaryWriter& AWriter) { TdxFileShapeAddressTable().Write(AWriter); }).empty());
}

TEST(DocShapeAddressesTest, CodesReadAndWriteTheirValues) {
  using H = TdxRichEditShapeRelativeHorizontalPosition;
  using V = TdxRichEditShapeRelativeVerticalPosition;
  using W = TdxDrawingObjectTextWrapType;
  using S = TdxDrawingObjectTextWrapSide;
  // The flag word packs several codes: the horizontal reference from bit 1, the vertical from bit
  // 3, wrapping from bit 5, the side from bit 9, then 0x4000 for behind the text and 0x8000 for
  // the lock. Codes without a value of their own fall back: reference 3 reads as Margin, wrapping
  // 9 as None and side 7 as Both.
  struct TCase {
    uint16_t Flags;
    H Horizontal;
    V Vertical;
    W Wrap;
    S Side;
    // Wrapping codes 0 and 3 both read as None, but only 3 sets this. The 0x4000 bit counts only
    // together with it: with code 2, square wrapping, Behind stays false.
    bool UseBehind;
    bool Behind;
    bool Lock;
  };
  const TCase cases[] = {
      {0x0000, H::Margin, V::Margin, W::None, S::Both, false, false, false},
      {0x0002 | 0x0008, H::Page, V::Page, W::None, S::Both, false, false, false},
      {0x0006 | 0x0018, H::Margin, V::Margin, W::None, S::Both, false, false, false},
      {0x0004 | 0x0010, H::Column, V::Paragraph, W::None, S::Both, false, false, false},
      {1 << 5 | 1 << 9, H::Margin, V::Margin, W::TopAndBottom, S::Left, false, false, false},
      {2 << 5 | 2 << 9, H::Margin, V::Margin, W::Square, S::Right, false, false, false},
      {4 << 5 | 3 << 9, H::Margin, V::Margin, W::Tight, S::Largest, false, false, false},
      {5 << 5 | 0x8000, H::Margin, V::Margin, W::Through, S::Both, false, false, true},
      {3 << 5 | 0x4000, H::Margin, V::Margin, W::None, S::Both, true, true, false},
      {3 << 5, H::Margin, V::Margin, W::None, S::Both, true, false, false},
      {2 << 5 | 0x4000, H::Margin, V::Margin, W::Square, S::Both, false, false, false},
      {9 << 5 | 7 << 9, H::Margin, V::Margin, W::None, S::Both, false, false, false}};
  for (const TCase& c : cases) {
    // The table is held in a variable because the address referenced next belongs to it.
    const auto read = ReadAddresses(OneAddress(c.Flags));
    const TdxFileShapeAddress& a = *read->GetAddress(7);
    EXPECT_EQ(a.HorizontalPositionType, c.Horizontal) << c.Flags;
    EXPECT_EQ(a.VerticalPositionType, c.Vertical) << c.Flags;
    EXPECT_EQ(a.TextWrapType, static_cast<uint8_t>(c.Wrap)) << c.Flags;
    EXPECT_EQ(a.TextWrapSide, c.Side) << c.Flags;
    EXPECT_EQ(a.UseIsBehindDoc, c.UseBehind) << c.Flags;
    EXPECT_EQ(a.IsBehindDoc, c.Behind) << c.Flags;
    EXPECT_EQ(a.AnchorLock, c.Lock) << c.Flags;
  }
  // An object without wrapping, behind the text, as the writer sets it up.
  TdxFileShapeAddressTable table;
  auto address = std::make_unique<TdxFileShapeAddress>();
  address->ShapeIdentifier = 1025;
  address->Left = 1440;
  address->Top = 100;
  address->Right = 4320;
  address->Bottom = 900;
  address->TextBoxesCount = 1;
  // The marker goes out as wrapping code 3 and IsBehindDoc adds 0x4000, which gives the flag word
  // 0x0060 | 0x4000 = 0x4060.
  address->TextWrapType = NoWrapMarker;
  address->IsBehindDoc = true;
  // The table takes over the address. Finish then supplies the closing position 8, without which
  // the bytes could not match OneAddress.
  table.AddEntry(7, std::move(address));
  table.Finish(8);
  EXPECT_EQ(Written([&](BinaryWriter& AWriter) { table.Write(AWriter); }),
            OneAddress(3 << 5 | 0x4000));
}

TEST(DocShapeAddressesTest, HostileTablesAreInvalidFiles) {
  // Positions 7, 7, 9, then the two addresses.
  Bytes table(4 * 3 + 26 * 2, 0);
  // The size of 12 + 52 = 64 bytes fits two addresses, so the repeated 7 is the only thing wrong
  // with this table.
  Put32(table, 0, 7);
  Put32(table, 4, 7);
  Put32(table, 8, 9);
  // The lambdas put the reading off until the loop, so each one throws inside the try block. The
  // sizes fail in turn because 64 bytes are claimed of 34, offset 40 lies past 34, and 3 bytes
  // cannot hold a 4-byte position.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"two addresses at one position", [&] { ReadAddresses(table); }},
      {"past the stream", [&] { ReadAddresses(OneAddress(0), 0, 64); }},
      {"an offset past the stream", [&] { ReadAddresses(OneAddress(0), 40, 34); }},
      {"shorter than a position", [&] { ReadAddresses(OneAddress(0), 0, 3); }}};
  for (const auto& [name, read] : cases) {
    // A try block instead of EXPECT_THROW, because the message is checked too. A read that returns
    // normally is reported by name and the loop goes on; an exception of an unrelated type is not
    // caught here and fails the test.
    try {
      read();
      ADD_FAILURE() << name;
    } catch (const EdxRichEditArgumentException& e) {
      EXPECT_EQ(e.Message(), u"Invalid Doc file") << name;
    }
  }
}

} // namespace
} // namespace zendrel::test
