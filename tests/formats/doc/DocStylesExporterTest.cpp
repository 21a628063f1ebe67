// Styles, fonts and lists of a .doc export: the fixed part of the sheet,
// the indexes the text asks for, links to styles defined later, the font
// table, and the list and override tables.
#include <gtest/gtest.h>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/DocumentModel.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/ExportOptions.h"
#include "engine/tables/TableStyle.h"
#include "formats/doc/DocListRecords.h"
#include "formats/doc/DocStyleSheet.h"
#include "formats/doc/DocStylesExporter.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// Holds one model and the style exporter bound to it. A test fills the model first, then calls
// Sheet() or CreateStyleSheet(), and only then asks for indexes, because those are assigned while
// the sheet is built.
class DocStylesExporterTest : public ::testing::Test {
protected:
  // The model's collection takes ownership; the returned pointer only serves to link styles
  // afterwards.
  TdxParagraphStyle* AddParagraphStyle(const String& AName, TdxParagraphStyle* AParent = nullptr) {
    auto style = std::make_unique<TdxParagraphStyle>(Model.get(), AParent, AName);
    TdxParagraphStyle* result = style.get();
    Model->ParagraphStyles()->Add(std::move(style));
    return result;
  }
  TdxAbstractNumberingList* AddAbstractList(int32_t AId) {
    Model->AddAbstractNumberingListUsingHistory(
        std::make_unique<TdxAbstractNumberingList>(Model.get()));
    TdxAbstractNumberingList* list = Model->AbstractNumberingLists()->Last();
    // Replaces the identifier the list was made with, so tests can choose ids that differ from the
    // list's position.
    list->SetId(AId);
    return list;
  }
  // AAbstractIndex is a position in the model's abstract lists, not the id given to SetId.
  TdxNumberingList* AddList(int32_t AAbstractIndex) {
    Model->AddNumberingListUsingHistory(
        std::make_unique<TdxNumberingList>(Model.get(), AAbstractIndex));
    return Model->NumberingLists()->Last();
  }
  // Returns a reference into FStyles, so it is valid only as long as the fixture.
  const TdxDocStyleSheet& Sheet() {
    FStyles.CreateStyleSheet();
    return FStyles.StyleSheet();
  }
  // Exports afresh on each call with a new lists exporter, so two calls differ only in the option.
  // The sheet comes before the lists because CreateLists takes style indexes from FStyles.
  Bytes Overrides(bool AAllowNonLinked) {
    FOptions.Compatibility()->SetAllowNonLinkedListDefinitions(AAllowNonLinked);
    FStyles.CreateStyleSheet();
    TdxDocListsExporter lists(Model.get(), &FOptions);
    lists.CreateLists(FStyles);
    return Written(
        [&](BinaryWriter& AWriter) { lists.WriteListOverrideFormatInformation(AWriter); });
  }

  // The order of the members matters: FStyles is initialised from Model.get(), and FOptions refers
  // to the object FOptionsOwner holds.
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocStylesExporter FStyles{Model.get()};
  std::unique_ptr<TdxDocDocumentExporterOptions> FOptionsOwner =
      Construct<TdxDocDocumentExporterOptions>();
  TdxDocDocumentExporterOptions& FOptions = *FOptionsOwner;
};

TEST_F(DocStylesExporterTest, TheFixedPartKeepsItsSlotsAndTheRestFollowsInOrder) {
  // "Heading" without a number has no slot in the fixed part, so it lands at 15 or later although
  // it is added first and Heading 2 is based on it.
  TdxParagraphStyle* headings = AddParagraphStyle(u"Heading");
  // Level 3 is left out to show that its slot stays empty and Heading 4 does not move up into it.
  for (int32_t level : {1, 2, 4, 5, 6, 7, 8, 9})
    AddParagraphStyle(u"Heading " + IntToStr(level), level == 2 ? headings : nullptr);
  const TdxDocStyleSheet& sheet = Sheet();
  // Guards the indexing below: the fixed part has slots 0 to 14 even when the model lacks styles
  // for some of them.
  ASSERT_GE(sheet.Styles.Count(), 15);
  EXPECT_EQ(sheet.Styles[0]->StyleIdentifier, 0);
  EXPECT_EQ(sheet.Styles[0]->StyleName, u"Normal");
  for (int32_t level = 1; level <= 9; ++level) {
    if (level == 3) {
      EXPECT_EQ(sheet.Styles[3], nullptr) << "no Heading 3: an empty slot";
      continue;
    }
    ASSERT_NE(sheet.Styles[level], nullptr) << level;
    EXPECT_EQ(sheet.Styles[level]->StyleIdentifier, level);
    EXPECT_EQ(sheet.Styles[level]->StyleName, u"Heading " + IntToStr(level));
    // Regression: every heading took Normal as its base, so a heading lost
    // what its own base gave it.
    EXPECT_EQ(sheet.Styles[level]->BaseStyleIndex,
              level == 2 ? FStyles.GetStyleIndexByName(u"Heading") : 0);
  }
  EXPECT_GE(FStyles.GetStyleIndexByName(u"Heading"), 15);
  EXPECT_EQ(sheet.Styles[10]->StyleName, u"Default Paragraph Font");
  EXPECT_EQ(sheet.Styles[10]->StyleIdentifier, 65);
  EXPECT_EQ(sheet.Styles[12]->StyleName, u"No List");
  EXPECT_EQ(sheet.Styles[12]->StyleIdentifier, 107);
  EXPECT_EQ(sheet.Styles[13], nullptr);
  EXPECT_EQ(sheet.Styles[14], nullptr);
  // The stored count includes the empty slots, here 3, 13 and 14.
  EXPECT_EQ(sheet.StyleSheetInformation->StylesCount, sheet.Styles.Count());
  EXPECT_EQ(FStyles.GetStyleIndexByName(u"Heading 4"), 4);
  EXPECT_EQ(FStyles.GetStyleIndexByName(u"Heading 3"), -1);
}

TEST_F(DocStylesExporterTest, TableNormalTakesSlotElevenAndUnknownStylesFallBack) {
  // The model may already come with this style, and a second one of the same name would make the
  // lookup by name ambiguous.
  const bool hasTableNormal = Model->TableStyles()->GetStyleIndexByName(u"Table Normal") >= 0;
  if (!hasTableNormal)
    Model->TableStyles()->Add(
        std::make_unique<TdxTableStyle>(Model.get(), nullptr, u"Table Normal"));
  Model->TableStyles()->Add(std::make_unique<TdxTableStyle>(Model.get(), nullptr, u"Grid"));
  const TdxDocStyleSheet& sheet = Sheet();
  ASSERT_NE(sheet.Styles[11], nullptr);
  EXPECT_EQ(sheet.Styles[11]->StyleIdentifier, 105);
  EXPECT_EQ(FStyles.GetStyleIndexByName(u"Table Normal"), 11);
  // Grid has no fixed slot and was added last, so it takes the last one.
  EXPECT_EQ(FStyles.GetStyleIndexByName(u"Grid"), sheet.Styles.Count() - 1);
  EXPECT_EQ(FStyles.GetStyleIndexByName(u"Not in the sheet"), -1);
  // There is no model style 99. Text must still name some style, so paragraphs fall back to Normal
  // in slot 0 and characters to Default Paragraph Font in slot 10. A numbering style has no such
  // default and gives -1.
  EXPECT_EQ(FStyles.GetParagraphStyleIndex(99), 0);
  EXPECT_EQ(FStyles.GetCharacterStyleIndex(99), 10);
  EXPECT_EQ(FStyles.GetNumberingStyleIndex(99), -1);
}

TEST_F(DocStylesExporterTest, AParentDefinedLaterKeepsTheLink) {
  // Regression: styles were linked while they were numbered, so a parent
  // later in the model was not in the sheet yet and the base was lost.
  TdxParagraphStyle* quote = AddParagraphStyle(u"Quote");
  TdxParagraphStyle* later = AddParagraphStyle(u"Later");
  TdxParagraphStyle* child = AddParagraphStyle(u"Child", quote);
  // The parent can only be set now, since Later was made after Quote. This gives a link pointing
  // forward in the sheet, from slot 15 to 16.
  quote->SetParent(later);
  quote->SetNextParagraphStyle(child);
  const TdxDocStyleSheet& sheet = Sheet();
  const int32_t quoteIndex = FStyles.GetStyleIndexByName(u"Quote");
  const int32_t laterIndex = FStyles.GetStyleIndexByName(u"Later");
  // Slots follow the model's order, not the inheritance, so Quote stays ahead of its own base. All
  // slots must therefore be numbered before any link is written.
  ASSERT_EQ(quoteIndex, 15);
  EXPECT_EQ(laterIndex, 16);
  EXPECT_EQ(sheet.Styles[quoteIndex]->BaseStyleIndex, laterIndex);
  // Child is based on Quote while Quote names Child as its next style, so the links run both ways
  // and no numbering order alone could resolve them.
  EXPECT_EQ(sheet.Styles[quoteIndex]->NextStyleIndex, 17);
  EXPECT_EQ(sheet.Styles[17]->BaseStyleIndex, quoteIndex);
  // Outside the fixed part a style without a parent has no base, whereas the headings without a
  // parent above take Normal.
  EXPECT_EQ(sheet.Styles[laterIndex]->BaseStyleIndex, TdxStyleDescriptionBase::NoStyle);
}

TEST_F(DocStylesExporterTest, FontNamesDifferingInCaseShareTheFirstSpelling) {
  TdxFontsExportHelper fonts;
  EXPECT_EQ(fonts.GetFontIndexByName(u"times new roman"), 0) << "registered first";
  // Asking for an unknown name registers it under the next free index. Index 0 is already taken by
  // Times New Roman in a new helper.
  EXPECT_EQ(fonts.GetFontIndexByName(u"Arial"), 1);
  EXPECT_EQ(fonts.GetFontIndexByName(u"ARIAL"), 1);
  EXPECT_EQ(fonts.GetFontIndexByName(u"Courier New"), 2);
  EXPECT_EQ(fonts.GetFontNameByIndex(1), u"Arial");
  EXPECT_EQ(fonts.GetFontNameByIndex(0), u"Times New Roman");
  // Indexes 0 to 2 are in use; one past the end gives an empty name instead of failing.
  EXPECT_EQ(fonts.GetFontNameByIndex(3), u"");
  EXPECT_EQ(fonts.Count(), 3);
}

// In the model's order, numbered from 1: the model's identifiers are drawn
// at random when a list is made, and the same document wrote another file
// each time.
TEST_F(DocStylesExporterTest, AbstractListsComeInTheModelsOrder) {
  // The ids are deliberately unsorted, so the model's order and the order by id differ.
  for (int32_t id : {7, 3, 5})
    AddAbstractList(id);
  Model->NumberingListStyles()->AddNewStyle(
      std::make_unique<TdxNumberingListStyle>(Model.get(), 0, u"Outline"));
  (*Model->AbstractNumberingLists())[0]->SetStyleLinkIndex(0); // the list of id 7
  FStyles.CreateStyleSheet();
  TdxDocListsExporter lists(Model.get(), &FOptions);
  lists.CreateLists(FStyles);
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < lists.ListInfo().ListData.Count(); ++i)
    ids.push_back(lists.ListInfo().ListData[i]->ListFormatting->ListIdentifier);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3}));
  // The numbers 1, 2, 3 alone would also fit lists sorted by id. The link settles it: it belongs
  // to the list of id 7, and its record names position 0, where sorting would have put that list
  // at 2.
  EXPECT_EQ(lists.ListStyles(),
            (TdxListStylesRecordItemList{{0, FStyles.GetStyleIndexByName(u"Outline"), true}}));
}

TEST_F(DocStylesExporterTest, OverriddenLevelsAreWrittenOnlyForUsedListsUnlessAllowed) {
  AddAbstractList(1);
  TdxNumberingList* list = AddList(0);
  // Three overrides of two sorts: levels 0 and 2 only get a new start, 4 and 6, while level 5
  // below is replaced by a level of its own.
  for (int32_t level : {0, 2}) {
    list->Levels()->GetItem(level)->SetOverrideStart(true);
    list->Levels()->GetItem(level)->SetNewStart(4 + level);
  }
  list->SetLevel(5, std::make_unique<TdxOverrideListLevel>(Model.get()));
  FStyles.CreateStyleSheet();
  TdxDocListsExporter lists(Model.get(), &FOptions);
  lists.CreateLists(FStyles);
  const TdxDocListOverrideFormatInformation& info = lists.ListOverrideInfo();
  ASSERT_EQ(info.FormatOverride.Count(), 1);
  // Counts the levels that are overridden, not the highest one: 0, 2 and 5 give 3, each entry
  // naming its level.
  EXPECT_EQ(info.FormatOverride[0]->LevelsCount, 3);
  const auto& levels = info.FormatOverrideData[0]->LevelFormatOverrideData;
  ASSERT_EQ(levels.Count(), 3);
  EXPECT_EQ(levels[0]->OverriddenLevel, 0);
  EXPECT_EQ(levels[0]->StartAt, 4);
  EXPECT_EQ(levels[1]->OverriddenLevel, 2);
  EXPECT_EQ(levels[2]->OverriddenLevel, 5);
  int32_t formatted = 0;
  for (int32_t i = 0; i < levels.Count(); ++i)
    formatted += levels[i]->OverrideFormatting ? 1 : 0;
  // Only level 5 carries formatting. A changed start value needs no copy of the level.
  EXPECT_EQ(formatted, 1);

  // No paragraph uses the list: its overrides go only when allowed. The
  // count of overrides, then per override its identifier and level count.
  const Bytes dropped = Overrides(false);
  const Bytes kept = Overrides(true);
  EXPECT_EQ(U32(dropped, 0), 1u);
  EXPECT_EQ(U32(dropped, 4), 1u) << "the abstract list's identifier";
  // The list's 16-byte record starts at 4, which puts its level count at byte 12 of the record.
  EXPECT_EQ(dropped[16], 0) << "no level overrides";
  EXPECT_EQ(kept[16], 3);
  // The count, one record, and four more bytes for a list without level overrides.
  EXPECT_EQ(dropped.size(), 4u + 16u + 4u);
  // Three overrides take at least 8 bytes each, and the formatting of level 5 comes on top, hence
  // greater and not equal.
  EXPECT_GT(kept.size(), dropped.size() + 3 * 8);
}

} // namespace
} // namespace zendrel::test
