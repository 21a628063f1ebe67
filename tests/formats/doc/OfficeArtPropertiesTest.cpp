// Shape property values and tables: what each entry does to the table it
// is read into, what the writer puts into a table, and hostile tables.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "formats/doc/DocBlips.h"
#include "formats/doc/DocBytes.h"
#include "formats/doc/OfficeArtProperties.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// Builds property tables as raw bytes, reads them into table objects and checks the fields their
// entries set, then goes the other way and checks the entries that set fields produce. Table lays
// out the header, the 6-byte entries and the complex data; Primary and Tertiary pass the result to
// Read under their own record types. On the writing side, Entries has CreateProperties turn fields
// into entries, writes them and splits the bytes up again. Malformed tables go through the same
// Read, so its check of the end position holds for them too unless reading throws.
struct TEntry {
  uint16_t Id;
  uint32_t Value;
};

// A table record of the entries followed by AComplex.
Bytes Table(int32_t AType, const std::vector<TEntry>& AEntries, const Bytes& AComplex = {}) {
  Bytes result(8);
  // The low 4 bits hold version 3 and the upper 12 the number of entries, so two entries give
  // 0x23.
  Put16(result, 0, static_cast<uint16_t>(3 | (AEntries.size() << 4)));
  Put16(result, 2, static_cast<uint16_t>(AType));
  Put32(result, 4, static_cast<uint32_t>(AEntries.size() * 6 + AComplex.size()));
  for (const TEntry& entry : AEntries) {
    DocPutUInt16(result, entry.Id);
    DocPutUInt32(result, entry.Value);
  }
  result.insert(result.end(), AComplex.begin(), AComplex.end());
  return result;
}

template <class TTable>
std::unique_ptr<TTable> Read(const Bytes& AData) {
  MemoryStream stream(AData);
  BinaryReader reader(stream);
  // The header has to be taken off the stream first: FromStream gets it as an argument and starts
  // at the table's body.
  const TdxOfficeArtRecordHeader header = TdxOfficeArtRecordHeader::FromStream(reader);
  auto result = TTable::FromStream(reader, header);
  EXPECT_EQ(stream.Position(), stream.Size()) << "ends at the record's end";
  return result;
}

std::unique_ptr<TdxOfficeArtProperties> Primary(const std::vector<TEntry>& AEntries,
                                                const Bytes& AComplex = {}) {
  return Read<TdxOfficeArtProperties>(Table(0xF00B, AEntries, AComplex));
}

std::unique_ptr<TdxOfficeArtTertiaryProperties> Tertiary(const std::vector<TEntry>& AEntries) {
  return Read<TdxOfficeArtTertiaryProperties>(Table(0xF122, AEntries));
}

Bytes Utf16(std::u16string_view AText) {
  Bytes result;
  for (char16_t c : AText)
    DocPutUInt16(result, c);
  return result;
}

TEST(OfficeArtPropertiesTest, EntriesSetTheirTablesValues) {
  // The expected values are those of a signed division by 65536 that drops the fraction:
  // 0xFFFF0001 is -65535 and gives 0, where a plain right shift would give -1.
  EXPECT_EQ(Primary({{0x0080, 0x00020000}})->TextIndex, 2);
  EXPECT_EQ(Primary({{0x0080, 0x00020000}})->ZOrder, 2);
  EXPECT_EQ(Primary({{0x0080, 0xFFFF0000}})->TextIndex, -1);
  EXPECT_EQ(Primary({{0x0080, 0xFFFF0001}})->TextIndex, 0);
  EXPECT_EQ(Primary({{0x0104, 3}})->BlipIndex, 3) << "pib without fBid";
  // Angles are 16.16 fixed point: 0x2D is 45 and 0x8000 / 65536 is 0.5. 0xFFFF4000 is -49152 as a
  // signed number, which gives -0.75.
  EXPECT_DOUBLE_EQ(Primary({{0x0004, 0x002D8000}})->Rotation, 45.5);
  EXPECT_DOUBLE_EQ(Primary({{0x0004, 0xFFFF4000}})->Rotation, -0.75);
  EXPECT_EQ(TdxOfficeDrawingFixedPointPropertyBase::ToFixedPoint(-0.75), 0xFFFF4000u);
  EXPECT_EQ(TdxOfficeDrawingFixedPointPropertyBase::ToFixedPoint(30), 0x001E0000u);

  // The length is passed because a view made from the bare literal would stop at the null. All 8
  // units go into the table, and the name read from them ends before the null.
  const Bytes name = Utf16(std::u16string_view(u"Box\0tail", 8));
  EXPECT_EQ(Primary({{0xC380, static_cast<uint32_t>(name.size())}}, name)->Name, u"Box");
  EXPECT_EQ(Primary({{0x8380, static_cast<uint32_t>(name.size())}}, name)->Name, u"Box")
      << "found with fBid set";
  // Unknown properties change nothing; a complex one's data is consumed.
  auto unknown = Primary({{0x8100, 4}, {0x0104, 2}}, {1, 2, 3, 4});
  // The second entry still sets its value, since complex data lies behind the whole entry array
  // and not behind its own entry.
  EXPECT_EQ(unknown->BlipIndex, 2);
  EXPECT_EQ(unknown->Properties[0]->ComplexData(), (Bytes{1, 2, 3, 4}));

  // The fill colour has red in its lowest byte, so 0x000000FF becomes opaque red in ARGB. In
  // 0x01FF the low half holds the switch and the high half tells that it is set; fill has no such
  // entry here, so UseFilled stays false.
  auto shape = Primary(
      {{0x0181, 0x000000FF}, {0x01CB, 12700}, {0x01FF, 0x00080008}, {0x0384, 5}, {0x0081, 7}});
  EXPECT_EQ(shape->FillColor, 0xFFFF0000u);
  EXPECT_DOUBLE_EQ(shape->LineWidth, 12700.0);
  EXPECT_TRUE(shape->Line);
  EXPECT_TRUE(shape->UseLine);
  EXPECT_FALSE(shape->UseFilled);
  EXPECT_EQ(shape->WrapLeftDistance, 5);
  EXPECT_TRUE(shape->UseWrapLeftDistance);
  EXPECT_TRUE(shape->UseTextLeft);

  // Positions only in the tertiary table; the low byte counts.
  EXPECT_FALSE(Primary({{0x038F, 0x0102}})->Properties.empty());
  auto position = Tertiary({{0x038F, 0x0102}});
  EXPECT_EQ(position->PosH, 2);
  EXPECT_TRUE(position->UsePosH);
  EXPECT_EQ(Tertiary({{0x07C0, 500}})->SizeRelH, TdxOfficeArtRelativeFrom::Page);
  // The base given by 0x07C4 stays in force although 0x07C0 comes after it; without that entry the
  // size is relative to the page.
  EXPECT_EQ(Tertiary({{0x07C4, 0}, {0x07C0, 500}})->SizeRelH, TdxOfficeArtRelativeFrom::Margin);
  // -10001 stands for a percentage that is not set. The writer test below finds the same number in
  // 0x07C3 when just the horizontal position is given.
  EXPECT_FALSE(Tertiary({{0x07C2, static_cast<uint32_t>(-10001)}})->PctHorizPosValid());
  EXPECT_TRUE(Tertiary({{0x07C2, 250}})->PctHorizPosValid());

  // A switch in the low half has its "use" bit 16 places higher: 0x20 pairs with 0x00200000, and
  // 0x8000 with 0x80000000. The two tables show that value and use bit are read independently.
  auto group = Tertiary({{0x03BF, 0x00208020}});
  EXPECT_TRUE(group->IsBehindDoc);
  EXPECT_TRUE(group->UseIsBehindDoc);
  EXPECT_TRUE(group->LayoutInCell);
  EXPECT_FALSE(group->UseLayoutInCell);
  auto inCell = Tertiary({{0x03BF, 0x80000000}});
  EXPECT_TRUE(inCell->UseLayoutInCell);
  EXPECT_FALSE(inCell->LayoutInCell);
}

// The identifiers and values of a written table's entries.
std::vector<TEntry> Entries(TdxOfficeArtPropertiesBase& ATable, Bytes* AComplex = nullptr) {
  // Write puts out the Properties list, so the fields have to be turned into entries first.
  ATable.CreateProperties();
  const Bytes bytes = Written([&](BinaryWriter& AWriter) { ATable.Write(AWriter); });
  const size_t count = U16(bytes, 0) >> 4;
  EXPECT_EQ(count, ATable.Properties.size());
  EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
  std::vector<TEntry> result;
  for (size_t i = 0; i < count; ++i)
    result.push_back({U16(bytes, 8 + 6 * i), U32(bytes, 8 + 6 * i + 2)});
  if (AComplex)
    *AComplex = Bytes(bytes.begin() + 8 + 6 * static_cast<int64_t>(count), bytes.end());
  return result;
}

// Has to stay in the namespace of TEntry: comparing two vectors of entries finds it by
// argument-dependent lookup.
bool operator==(const TEntry& A, const TEntry& B) {
  return A.Id == B.Id && A.Value == B.Value;
}

TEST(OfficeArtPropertiesTest, TheWriterFillsPictureTextBoxAndTertiaryTables) {
  TdxOfficeArtProperties picture;
  picture.BlipIndex = 1;
  Bytes complex;
  const std::vector<TEntry> pictureEntries = Entries(picture, &complex);
  // Compared in written order, which is not ascending: 0x00BF follows 0x013F. 0x4104 is property
  // 0x0104 with the fBid bit 0x4000, and the 20 bytes of 0xC380 are 9 characters and a null in
  // UTF-16.
  const std::vector<TEntry> expected = {
      {0x007F, 0x00E10080}, {0x4104, 1},          {0x013F, 0},
      {0x00BF, 0x00080008}, {0x01BF, 0x00100010}, {0x01FF, 0x00080000},
      {0x033F, 0x00090001}, {0xC380, 20},         {0x03BF, 0x00220000}};
  EXPECT_EQ(pictureEntries, expected);
  EXPECT_EQ(complex, Utf16(std::u16string_view(u"Picture 1\0", 10)));

  TdxOfficeArtProperties textBox;
  textBox.TextIndex = 2;
  const std::vector<TEntry> boxEntries = Entries(textBox);
  ASSERT_GE(boxEntries.size(), 2u);
  EXPECT_EQ(boxEntries[1], (TEntry{0x0080, 0x00020000}));
  // The picture's index, its flags and its name must not turn up in a text box.
  for (const TEntry& entry : boxEntries)
    EXPECT_TRUE(entry.Id != 0x4104 && entry.Id != 0x013F && entry.Id != 0xC380) << entry.Id;
  // The written text box reads back.
  textBox.CreateProperties();
  auto read =
      Read<TdxOfficeArtProperties>(Written([&](BinaryWriter& AWriter) { textBox.Write(AWriter); }));
  EXPECT_EQ(read->TextIndex, 2);

  TdxOfficeArtTertiaryProperties tertiary;
  tertiary.PctHorizPos = 250;
  const std::vector<TEntry> tertiaryEntries = Entries(tertiary);
  const std::vector<TEntry> tertiaryExpected = {
      {0x07C2, 250}, {0x07C3, static_cast<uint32_t>(-10001)}, {0x03BF, 0}, {0x053F, 0x00010000}};
  EXPECT_EQ(tertiaryEntries, tertiaryExpected);
  EXPECT_FALSE(TdxOfficeArtTertiaryProperties().ShouldWrite()) << "an empty tertiary table";
}

TEST(OfficeArtPropertiesTest, HostileTablesEndAtTheirRecord) {
  // More entries than the body holds.
  Bytes many = Table(0xF00B, {{0x0104, 1}});
  // The count says 2 while the length still covers one entry, so the second would have to come
  // from outside the record.
  Put16(many, 0, 3 | (2 << 4));
  EXPECT_THROW(Read<TdxOfficeArtProperties>(many), EdxRichEditArgumentException);
  // Complex data longer than the record is cut at its end.
  auto cut = Primary({{0xC380, 1000}}, Utf16(u"ab"));
  // The 4 bytes present are taken for the 1000 announced, and the name needs no closing null.
  EXPECT_EQ(cut->Name, u"ab");
  // As a signed number this length is -16; it counts as no data and must not move the reader
  // backwards.
  auto negative = Primary({{0x8100, 0xFFFFFFF0}}, {});
  EXPECT_TRUE(negative->Properties[0]->ComplexData().empty());
}

} // namespace
} // namespace zendrel::test
