// The section table: its byte layout, the offsets the writer makes absolute,
// and the lists the reader applies section by section.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/sections/SectionFormatting.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocSectionTable.h"
#include "platform/core/Construct.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// Reads the whole of ATable from offset 0. Both streams are gone when this returns, so cases that
// apply lists later bring a main reader of their own.
std::unique_ptr<TdxSectionPropertiesHelper> ReadTable(const Bytes& ATable,
                                                      const Bytes& AMain = {}) {
  MemoryStream main(AMain);
  MemoryStream table(ATable);
  BinaryReader mainReader(main);
  BinaryReader tableReader(table);
  return TdxSectionPropertiesHelper::FromStream(mainReader, tableReader, 0,
                                                static_cast<int64_t>(ATable.size()));
}

TEST(DocSectionTableTest, SectionsWriteTheirLayoutAndReadBack) {
  TdxSectionPropertiesHelper helper;
  helper.AddEntry(0, 100);
  // NoPropertyList marks a section without modifiers. UpdateOffsets moves 100 to 1100 but must
  // leave this mark alone, or it would turn into an offset that points at unrelated bytes.
  helper.AddEntry(10, TdxSectionPropertiesHelper::NoPropertyList);
  helper.AddLastPosition(25);
  helper.UpdateOffsets(1000);
  const Bytes table = Written([&](BinaryWriter& AWriter) { helper.Write(AWriter); });
  // Three positions of 4 bytes and two descriptors of 12 make 12 + 24 = 36. Two bytes stand ahead
  // of the offset in a descriptor, so the offsets lie at 12 + 2 = 14 and 24 + 2 = 26.
  ASSERT_EQ(table.size(), 36u);
  EXPECT_EQ(U32(table, 4), 10u);
  EXPECT_EQ(U16(table, 12), 0u);
  EXPECT_EQ(U32(table, 14), 1100u);
  EXPECT_EQ(U32(table, 26), 0xFFFFFFFFu) << "no list stays none";
  auto read = ReadTable(table);
  EXPECT_EQ(read->SectionStartPositions(), (std::vector<int32_t>{0, 10, 25}));
  EXPECT_EQ(read->SectionPropertyDescriptorOffsets(), (std::vector<int32_t>{1100, -1}));

  // With two real offsets, each gets the base exactly once.
  TdxSectionPropertiesHelper twice;
  twice.AddEntry(0, 100);
  twice.AddEntry(10, 200);
  twice.AddLastPosition(25);
  twice.UpdateOffsets(1000);
  EXPECT_EQ(twice.SectionPropertyDescriptorOffsets(), (std::vector<int32_t>{1100, 1200}));
}

TEST(DocSectionTableTest, PositionsThatDoNotIncreaseAreAnInternalError) {
  TdxSectionPropertiesHelper same;
  same.AddEntry(0, 100);
  // Adding the repeated position is accepted; the exception is expected from Write.
  same.AddEntry(0, 200);
  same.AddLastPosition(25);
  EXPECT_THROW(Written([&](BinaryWriter& AWriter) { same.Write(AWriter); }), TdxInternalException);
  // Without a closing position the last section has no end, and Write refuses that as well.
  TdxSectionPropertiesHelper open;
  open.AddEntry(0, 100);
  EXPECT_THROW(Written([&](BinaryWriter& AWriter) { open.Write(AWriter); }), TdxInternalException);
}

TEST(DocSectionTableTest, EmptySectionsKeepNoOffset) {
  // The first section runs from 0 to 0, so its offset 111 is dropped, while 222 belongs to the
  // section from 0 to 25 and stays.
  Bytes table(3 * 4 + 2 * 12, 0);
  Put32(table, 8, 25); // positions 0, 0, 25
  Put32(table, 12 + 2, 111);
  Put32(table, 24 + 2, 222);
  EXPECT_EQ(ReadTable(table)->SectionPropertyDescriptorOffsets(), (std::vector<int32_t>{222}));
}

TEST(DocSectionTableTest, ListsApplySectionAfterSection) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocCommandFactory factory(model.get());
  TdxSectionPropertiesHelper helper;
  helper.AddEntry(0, TdxSectionPropertiesHelper::NoPropertyList);
  // UpdateOffsets is not called here, so 4 is used as it stands as the offset in the main stream.
  helper.AddEntry(10, 4);
  helper.AddLastPosition(20);
  const Bytes table = Written([&](BinaryWriter& AWriter) { helper.Write(AWriter); });
  // Four filler bytes, then the count 3 and the three bytes it covers: opcode 0x301D and its
  // operand 2.
  const Bytes main = {0xEE, 0xEE, 0xEE, 0xEE, 3, 0, 0x1D, 0x30, 2}; // landscape at offset 4
  MemoryStream mainStream(main);
  BinaryReader mainReader(mainStream);
  auto read = ReadTable(table, main);
  auto container = factory.CreatePropertyContainer({TdxChangeActionType::Section});
  // Each call moves on to the next section, so the number of calls so far decides which list is
  // applied.
  read->UpdateCurrentSectionProperties(mainReader, nullptr, *container);
  EXPECT_FALSE(container->SectionInfo->SectionPage->Landscape()) << "the first has no list";
  read->UpdateCurrentSectionProperties(mainReader, nullptr, *container);
  EXPECT_TRUE(container->SectionInfo->SectionPage->Landscape());
  // Both sections are used up; a further call has to return without throwing.
  read->UpdateCurrentSectionProperties(mainReader, nullptr, *container);

  struct TCase {
    const char* Name;
    Bytes Main;
  };
  const TCase hostile[] = {{"offset past the stream", {0, 0}},
                           {"count past the stream", {0xEE, 0xEE, 0xEE, 0xEE, 9, 0, 0x1D}}};
  for (const TCase& c : hostile) {
    MemoryStream stream(c.Main);
    BinaryReader reader(stream);
    auto sections = ReadTable(table, c.Main);
    // The first section has no list, so this call passes even on a broken stream. Only the next
    // one follows offset 4 and has to throw.
    sections->UpdateCurrentSectionProperties(reader, nullptr, *container);
    EXPECT_THROW(sections->UpdateCurrentSectionProperties(reader, nullptr, *container),
                 EdxRichEditArgumentException)
        << c.Name;
  }
  MemoryStream empty;
  BinaryReader emptyReader(empty);
  // Here reading the table itself fails, as 36 bytes at offset 4 are asked of an empty stream.
  EXPECT_THROW(TdxSectionPropertiesHelper::FromStream(emptyReader, emptyReader, 4, 36),
               EdxRichEditArgumentException);
}

} // namespace
} // namespace zendrel::test
