// The property writers and the stylesheet entries made from model objects:
// each takes the object's own values, and the lists equal what the writers
// give for those values directly.
#include <gtest/gtest.h>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/tables/TableStyle.h"
#include "formats/doc/DocCharacterPropertiesActions.h"
#include "formats/doc/DocParagraphPropertiesActions.h"
#include "formats/doc/DocParagraphStyleInfo.h"
#include "formats/doc/DocStyleSheet.h"
#include "formats/doc/DocTablePropertiesActions.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// Runs a writer that works on the stream itself and returns the bytes by value, so two lists can
// be compared after their streams are gone.
template <class TWrite>
Bytes WrittenBy(TWrite&& AWrite) {
  MemoryStream output;
  AWrite(output);
  return output.Data();
}

// Each test gets a new model and a tab list of one tab, so changes made to the model's defaults in
// one test do not reach another.
class DocModelWritersTest : public ::testing::Test {
protected:
  // Both members are constructed before this body runs, so the model's converter can be used here.
  // The tab is given as 720 twips, half an inch, and stored in model units.
  DocModelWritersTest() { FTabs.Add(TdxTabInfo(Model->UnitConverter()->TwipsToModelUnits(720))); }
  TdxParagraph* FirstParagraph() const {
    return static_cast<TdxParagraph*>(Model->MainPieceTable()->Paragraphs()->GetItem(0));
  }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxTabFormattingInfo FTabs;
};

TEST_F(DocModelWritersTest, StylesBecomeEntriesCarryingTheWritersLists) {
  TdxCharacterStyle loud(Model.get(), nullptr, u"Loud");
  loud.CharacterProperties()->SetFontBold(true);
  // The second argument comes back little-endian as the operand of the first modifier: 12 gives 30
  // 4A 0C 00. With 10, as in the second check, that modifier is left out and the list starts at
  // the bold one.
  EXPECT_EQ(TdxCharacterStyleDescription(loud, 12, 3).CharacterUPX,
            (Bytes{0x30, 0x4A, 12, 0, 0x35, 0x08, 1}));
  // A style's list holds the sizes the style sets and no default one, which
  // would hide the size its base gives (every run of the default character
  // style would take it too).
  EXPECT_EQ(TdxCharacterStyleDescription(loud, 10, 3).CharacterUPX, (Bytes{0x35, 0x08, 1}));

  // The style sets a list, a level, a tab and an alignment, so the checks below can follow the
  // order in which the four are written.
  TdxParagraphStyle listed(Model.get(), nullptr, u"Listed");
  listed.ParagraphProperties()->SetAlignment(TdxRichEditParagraphAlignment::Center);
  listed.SetNumberingListIndex(0);
  listed.SetNumberingListLevelIndex(2);
  listed.Tabs()->SetTabs(FTabs);
  const TdxDocParagraphStyleInfo info(listed, 5);
  EXPECT_EQ(info.NumberingListIndex, 0);
  EXPECT_EQ(info.FontNameIndex, 5);
  const TdxParagraphStyleDescription paragraph(info);
  const Bytes& list = paragraph.ParagraphUPX;
  // The checks below read the first nine bytes and the last three, so a short list has to stop the
  // test here.
  ASSERT_GE(list.size(), 10u);
  // The level is written as it is, 2, but the list index is written one higher: index 0 becomes
  // the operand 1. The list of index 4 further down becomes 5 in the same way.
  EXPECT_EQ(Bytes(list.begin(), list.begin() + 7), (Bytes{0x0A, 0x26, 2, 0x0B, 0x46, 1, 0}));
  EXPECT_EQ(U16(list, 7), 0xC60D);
  // The alignment closes the list, after the tabs; Center is written as 1.
  EXPECT_EQ(Bytes(list.end() - 3, list.end()), (Bytes{0x61, 0x24, 1}));
  EXPECT_TRUE(paragraph.CharacterUPX.empty());

  TdxTableStyle grid(Model.get(), nullptr, u"Grid");
  grid.CharacterProperties()->SetFontItalic(true);
  const TdxTableStyleDescription table(grid, 0);
  EXPECT_EQ(table.CharacterUPX, (Bytes{0x36, 0x08, 1}));
  EXPECT_TRUE(table.ParagraphUPX.empty());
  // The table list is compared with what the table writer gives for the same style, not with fixed
  // bytes. The check for a non-empty list is needed as well, since two empty lists would also be
  // equal.
  EXPECT_EQ(table.TableUPX, WrittenBy([&](MemoryStream& AOutput) {
              TdxDocTableActions(AOutput, &grid).CreateTablePropertyModifiers();
            }));
  EXPECT_FALSE(table.TableUPX.empty());

  const TdxNumberingListStyle numbered(Model.get(), 4, u"Numbered");
  EXPECT_EQ(TdxListStyleDescription(numbered).ParagraphUPX, (Bytes{0x0B, 0x46, 5, 0}));

  // The entries round-trip; "No List" has a paragraph list of its index
  // alone.
  auto sheet = TdxDocStyleSheet::CreateDefault();
  // The order of these calls gives the entries their slots, 0 to 3. The index 1 passed for the
  // character style and the StyleIndex 3 of the list style are the slots they get here.
  sheet->Styles.Add(std::make_unique<TdxParagraphStyleDescription>(info));
  sheet->Styles.Add(std::make_unique<TdxCharacterStyleDescription>(loud, 1, 3));
  sheet->Styles.Add(std::make_unique<TdxTableStyleDescription>(grid, 0));
  auto noList = std::make_unique<TdxListStyleDescription>(-1);
  noList->StyleIndex = 3;
  sheet->Styles.Add(std::move(noList));
  const Bytes bytes = Written([&](BinaryWriter& AWriter) { sheet->Write(AWriter); });
  // The list style is added last, so its paragraph list ends the written sheet and can be checked
  // from the end.
  EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{0x02, 0x00, 0x03, 0x00}))
      << "no list: size 2 and slot 3";
  MemoryStream stream(bytes);
  BinaryReader reader(stream);
  auto read = TdxDocStyleSheet::FromStream(reader, 0, static_cast<int64_t>(bytes.size()));
  // The loop indexes four entries on both sides, so a different count must end the test first.
  ASSERT_EQ(read->Styles.Count(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(read->Styles[i]->ParagraphUPX, sheet->Styles[i]->ParagraphUPX) << i;
    EXPECT_EQ(read->Styles[i]->CharacterUPX, sheet->Styles[i]->CharacterUPX) << i;
    EXPECT_EQ(read->Styles[i]->TableUPX, sheet->Styles[i]->TableUPX) << i;
  }
}

TEST_F(DocModelWritersTest, HoldersParagraphsAndListLevelsWriteTheirOwnValues) {
  // A character holder writes what its value and options write; nil writes
  // no formatting.
  TdxCharacterProperties& run = *Model->DefaultCharacterProperties();
  // The paragraph is reached through the fixture's model, and both changes are made in one update
  // before anything is written.
  Model->BeginUpdate();
  FirstParagraph()->ParagraphProperties()->SetAlignment(TdxRichEditParagraphAlignment::Right);
  FirstParagraph()->SetOwnTabs(FTabs);
  Model->EndUpdate();
  // One writer takes the holder, the other the holder's info, options and model one by one. With
  // the same remaining arguments both must give the same bytes, so the holder form adds nothing of
  // its own.
  EXPECT_EQ(WrittenBy([&](MemoryStream& AOutput) {
              TdxDocCharacterPropertiesActions(AOutput, &run, 2)
                  .CreateCharacterPropertiesModifiers(10, 1);
            }),
            WrittenBy([&](MemoryStream& AOutput) {
              TdxDocCharacterPropertiesActions(AOutput, run.CharacterInfo(), run.Info()->Options(),
                                               Model.get(), 2)
                  .CreateCharacterPropertiesModifiers(10, 1);
            }));
  // Without a holder the modifier for 12 is still written, and it is the whole list.
  EXPECT_EQ(WrittenBy([&](MemoryStream& AOutput) {
              TdxDocCharacterPropertiesActions(AOutput, nullptr, 2)
                  .CreateCharacterPropertiesModifiers(12);
            }),
            (Bytes{0x30, 0x4A, 12, 0}));

  // A paragraph: its own tabs, then its alignment.
  const Bytes paragraph = WrittenBy([&](MemoryStream& AOutput) {
    TdxDocParagraphPropertiesActions(AOutput, *FirstParagraph()).CreateParagraphPropertyModifiers();
  });
  ASSERT_GE(paragraph.size(), 5u);
  EXPECT_EQ(U16(paragraph, 0), 0xC60D);
  // Right is written as 2, again as the last modifier.
  EXPECT_EQ(Bytes(paragraph.end() - 3, paragraph.end()), (Bytes{0x61, 0x24, 2}));

  // A list level: no list of its own, its tabs, and the bullet-resize flag
  // in its picture-bullet record.
  TdxListLevel level(Model.get());
  level.ParagraphProperties()->SetAlignment(TdxRichEditParagraphAlignment::Center);
  level.Tabs()->SetTabs(FTabs);
  level.ListLevelProperties()->SetSuppressBulletResize(true);
  const Bytes levelParagraph = WrittenBy([&](MemoryStream& AOutput) {
    TdxDocParagraphPropertiesActions(AOutput, level).CreateParagraphPropertyModifiers();
  });
  ASSERT_GE(levelParagraph.size(), 2u);
  // The level's list starts with the tabs at once, where the paragraph style above had its level
  // and list modifiers first.
  EXPECT_EQ(U16(levelParagraph, 0), 0xC60D);
  EXPECT_EQ(Bytes(levelParagraph.end() - 3, levelParagraph.end()), (Bytes{0x61, 0x24, 1}));
  const Bytes levelCharacter = WrittenBy([&](MemoryStream& AOutput) {
    TdxDocListCharacterPropertiesActions(AOutput, level, 0).CreateCharacterPropertiesModifiers();
  });
  // The size is unsigned, so subtracting 2 from a shorter list would wrap round to a huge offset.
  ASSERT_GE(levelCharacter.size(), 2u);
  // The flag is the last 16-bit value of the list, so it is read from the end and does not depend
  // on how many modifiers come before it.
  EXPECT_EQ(U16(levelCharacter, levelCharacter.size() - 2), 0x0002) << "suppress resize";
}

} // namespace
} // namespace zendrel::test
