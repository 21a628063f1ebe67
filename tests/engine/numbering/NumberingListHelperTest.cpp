/*
 * Checks how numbering lists are classified, converted, given template codes and joined by
 * paragraphs. A list's type is not a stored value: it is worked out from the formats, patterns and
 * template codes of its levels, so the tests change levels and then ask for the type again. Most
 * tests start by inserting the three default lists and refer to them by index. The index
 * calculator tests add paragraphs around a range and look at which list the range would continue.
 */
#include "engine/numbering/NumberingListHelper.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListCountersCalculator.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/sections/SectionTestSupport.h"

namespace zendrel::test {
namespace {

using TType = TdxRichEditNumberingType;

// Starts with a model that has no lists; a test that needs the default ones calls InsertDefaults
// itself, once, since the indexes 0 to 2 count on an empty model.
struct NumberingListHelperTest : ::testing::Test {
  std::unique_ptr<SectionTestModel> Model = Construct<SectionTestModel>();

  // The simple, bullet and multilevel lists at indexes 0, 1 and 2.
  void InsertDefaults(int32_t ADefaultTabWidth = 720) {
    TdxDefaultNumberingListHelper::InsertNumberingLists(Model.get(), Model->UnitConverter(),
                                                        ADefaultTabWidth);
  }
  TdxAbstractNumberingList* Abstract(int32_t AIndex) const {
    return (*Model->AbstractNumberingLists())[AIndex];
  }
};

TEST_F(NumberingListHelperTest, DefaultListsHaveTheirTypes) {
  // A list whose levels were never touched already counts as multilevel, so that type is what
  // remains when nothing marks the list as simple or bullet.
  TdxAbstractNumberingList fresh(Model.get());
  EXPECT_EQ(TdxNumberingListHelper::GetListType(&fresh), TType::MultiLevel);
  InsertDefaults();
  EXPECT_EQ(TdxNumberingListHelper::GetListType(Abstract(0)), TType::Simple);
  EXPECT_EQ(TdxNumberingListHelper::GetListType(Abstract(1)), TType::Bullet);
  EXPECT_EQ(TdxNumberingListHelper::GetListType(Abstract(2)), TType::MultiLevel);
  EXPECT_EQ(TdxNumberingListHelper::GetListType(Model->NumberingLists()->GetItem(1)),
            TType::Bullet);
  EXPECT_EQ(TdxNumberingListHelper::GetAbstractListIndexByType(Model->AbstractNumberingLists(),
                                                               TType::MultiLevel),
            2);
  for (TType type : {TType::Simple, TType::Bullet, TType::MultiLevel})
    EXPECT_TRUE(Model->AbstractNumberingLists()->HasListOfType(type)) << static_cast<int>(type);
  // A list no paragraph refers to may go; one that a paragraph joined stays.
  TdxNumberingList* list = Model->NumberingLists()->GetItem(0);
  EXPECT_TRUE(list->CanRemove());
  // The list has to be told of each paragraph that joins or leaves. A missed OnParagraphRemoved
  // would keep it from ever being removable.
  list->OnParagraphAdded();
  EXPECT_FALSE(list->CanRemove());
  list->OnParagraphRemoved();
  EXPECT_TRUE(list->CanRemove());
}

TEST_F(NumberingListHelperTest, DefaultListIndents) {
  InsertDefaults();
  for (int32_t list : {0, 1}) {
    TdxListLevel* level = static_cast<TdxListLevel*>(Abstract(list)->Levels()->GetItem(0));
    EXPECT_EQ(level->FirstLineIndentType(), TdxRichEditParagraphFirstLineIndent::Hanging);
    EXPECT_EQ(level->FirstLineIndent(), 360);
    EXPECT_EQ(level->LeftIndent(), Model->UnitConverter()->DocumentsToModelUnits(150));
  }
  // Levels count from 0. In the simple list a level's pattern names its own counter alone, here
  // number 3, while level 1 of the multilevel list below names counters 0 and 1.
  TdxAbstractListLevel* level3 = Abstract(0)->Levels()->GetItem(3);
  EXPECT_EQ(level3->ListLevelProperties()->DisplayFormatString(), u"%3:s.");
  EXPECT_EQ(Abstract(1)->Levels()->GetItem(0)->FontName(), u"Symbol");
  EXPECT_EQ(Abstract(2)->Levels()->GetItem(1)->ListLevelProperties()->DisplayFormatString(),
            u"%0:s.%1:s.");
  // The two positions are converted first and subtracted afterwards. Converting the difference of
  // 90 in one go could give another result if the conversion rounds.
  EXPECT_EQ(Abstract(2)->Levels()->GetItem(1)->FirstLineIndent(),
            Model->UnitConverter()->DocumentsToModelUnits(165) -
                Model->UnitConverter()->DocumentsToModelUnits(75));
}

TEST_F(NumberingListHelperTest, ConversionsKeepPatterns) {
  InsertDefaults();
  // The bullet characters stay, so level 0 is still a bullet level.
  TdxNumberingListHelper::SetListType(Abstract(1), TType::Simple);
  // Format and template code do change to those of a simple list; only the pattern is left alone.
  EXPECT_EQ(Abstract(1)->Levels()->GetItem(0)->ListLevelProperties()->Format(),
            TdxRichEditNumberingFormat::Decimal);
  EXPECT_NE(Abstract(1)->Levels()->GetItem(0)->ListLevelProperties()->TemplateCode(), 0);
  // A bullet pattern outweighs the decimal format and the codes, so asking for the type after
  // SetListType need not give the type that was set.
  EXPECT_EQ(TdxNumberingListHelper::GetListType(Abstract(1)), TType::Bullet);
  // Multilevel to bullet: template codes and the bullet format everywhere.
  TdxNumberingListHelper::SetListType(Abstract(2), TType::Bullet);
  EXPECT_EQ(TdxNumberingListHelper::GetListType(Abstract(2)), TType::Bullet);
  // Level 8 is the last one, so this shows that the conversion goes through to the end of the
  // list.
  EXPECT_NE(Abstract(2)->Levels()->GetItem(8)->ListLevelProperties()->TemplateCode(), 0);
  // Simple to multilevel clears the codes.
  TdxNumberingListHelper::SetListType(Abstract(0), TType::MultiLevel);
  EXPECT_EQ(TdxNumberingListHelper::GetListType(Abstract(0)), TType::MultiLevel);
  // The pattern keeps its single counter; becoming multilevel does not bring in the combined
  // patterns of the default multilevel list.
  EXPECT_EQ(Abstract(0)->Levels()->GetItem(0)->ListLevelProperties()->DisplayFormatString(),
            u"%0:s.");
}

TEST_F(NumberingListHelperTest, TemplateCodesAreNew) {
  InsertDefaults();
  for (int i = 0; i < 20; ++i) {
    // The code is handed out without being stored in the model. Each one is therefore checked
    // against the codes in use, and nothing here promises that the twenty differ from each other.
    int32_t code = TdxNumberingListHelper::GenerateNewTemplateCode(Model.get());
    EXPECT_GE(code, 256);
    EXPECT_TRUE(TdxNumberingListHelper::IsNewTemplateCode(Model.get(), code));
  }
  int32_t used = Abstract(0)->Levels()->GetItem(0)->ListLevelProperties()->TemplateCode();
  EXPECT_FALSE(TdxNumberingListHelper::IsNewTemplateCode(Model.get(), used));
}

// The codes in use are indexed as the level values come, and the index
// starts again when values are discarded: a value added in a discarded
// one's place is seen.
TEST_F(NumberingListHelperTest, TheCodesInUseFollowTheValuesOfTheModel) {
  TdxListLevelInfoCache& cache = *DocumentCacheOf(Model.get()).ListLevelInfoCache();
  // Puts a code into use without building a level: GetItemIndex adds a value that the cache does
  // not hold yet.
  const auto add = [&](int32_t ACode) {
    TdxListLevelInfo info;
    info.InitializeAsDefault();
    info.SetTemplateCode(ACode);
    cache.GetItemIndex(&info);
  };
  // Asked before the code is added on purpose: an index that is built at the first question and
  // never extended would fail the next check.
  EXPECT_TRUE(TdxNumberingListHelper::IsNewTemplateCode(Model.get(), 1000));
  add(1000);
  EXPECT_FALSE(TdxNumberingListHelper::IsNewTemplateCode(Model.get(), 1000));
  cache.DiscardAddedItems();
  // This value takes the place that 1000 had, so the cache is as long as it was at the last
  // question. An index that looked only at the count would miss 2000 and go on reporting 1000 as
  // used.
  add(2000);
  EXPECT_FALSE(TdxNumberingListHelper::IsNewTemplateCode(Model.get(), 2000));
  EXPECT_TRUE(TdxNumberingListHelper::IsNewTemplateCode(Model.get(), 1000));
}

// Every level of the simple and the bullet list holds all its values, and
// each level its own template code.
TEST_F(NumberingListHelperTest, EachDefaultLevelHoldsItsFormatPatternFontAndOwnCode) {
  InsertDefaults();
  // Shared by both lists, so a code may not turn up twice in any of their levels, not just within
  // one list.
  std::set<int32_t> codes;
  for (const int32_t list : {0, 1}) {
    const bool bullet = list == 1;
    for (int32_t i = 0; i < ListLevelCount; ++i) {
      SCOPED_TRACE(testing::Message() << "list " << list << " level " << i);
      auto* level = static_cast<TdxListLevel*>(Abstract(list)->Levels()->GetItem(i));
      const TdxListLevelProperties* properties = level->ListLevelProperties();
      EXPECT_EQ(properties->Format(),
                bullet ? TdxRichEditNumberingFormat::Bullet : TdxRichEditNumberingFormat::Decimal);
      // A simple level i names its own counter, so level 2 has "%2:s.". Bullet levels alternate:
      // 0x00B7 on even levels and "o" on odd ones.
      const String pattern = !bullet      ? u"%" + IntToStr(i) + u":s."
                             : i % 2 == 0 ? String(1, Char(0x00B7))
                                          : String(u"o");
      EXPECT_EQ(properties->DisplayFormatString(), pattern);
      // Compares two truths, so it also fails if a level of the simple list gets the Symbol font.
      EXPECT_EQ(level->FontName() == u"Symbol", bullet);
      // The indent grows by one equal step per level: one step at level 0, three at level 2. The
      // step is converted once and then multiplied.
      EXPECT_EQ(level->LeftIndent(), Model->UnitConverter()->DocumentsToModelUnits(150) * (i + 1));
      EXPECT_EQ(level->FirstLineIndent(), 360);
      EXPECT_GE(properties->TemplateCode(), 256);
      // insert answers false in second when the code is already in the set, which makes a repeated
      // code fail.
      EXPECT_TRUE(codes.insert(properties->TemplateCode()).second);
    }
  }
}

TEST_F(NumberingListHelperTest, AWordPatternIsABulletForTheTypeOnly) {
  TdxListLevel level(Model.get());
  level.ListLevelProperties()->SetDisplayFormatString(u"Note");
  // The helper and the level answer different questions: a whole word is a bullet when the list's
  // type is worked out, but not for the level itself. One call cannot stand in for the other.
  EXPECT_TRUE(TdxNumberingListHelper::IsBulletLevel(&level));
  EXPECT_FALSE(level.BulletLevel());
}

TEST_F(NumberingListHelperTest, NoListOfATypeRaises) {
  EXPECT_FALSE(Model->AbstractNumberingLists()->HasListOfType(TType::Bullet));
  // The lookup raises instead of answering null, and the message gives the type as its number.
  // Code that is not sure of a match can ask HasListOfType first, as above.
  EXPECT_EQ(RaisedMessage([&] {
              TdxNumberingListHelper::GetAbstractListByType(Model->AbstractNumberingLists(),
                                                            TType::Bullet);
            }),
            u"'2' is not a valid value for 'type'");
}

struct ListIndexTest : NumberingListHelperTest {
  // Paragraphs 0..3; ALists gives each its numbering list (-1: none).
  void SetParagraphs(std::initializer_list<int32_t> ALists) {
    // Makes the numbers in ALists meaningful: 0 is the simple list, 1 the bullet list and 2 the
    // multilevel list.
    InsertDefaults();
    int32_t i = 0;
    for (int32_t list : ALists) {
      if (i > 0)
        Model->MainTable()->AddParagraph({u"p"});
      // The model already has paragraph 0, so the line above adds one only from the second entry
      // on. The index moves on after the paragraph has been given its list.
      Model->MainTable()->Paragraph(i++)->ListIndex = list;
    }
  }
};

// The paragraph before the range is asked first; a list of another type is
// not joined.
TEST_F(ListIndexTest, JoinsTheSameTypeBeforeElseAfter) {
  SetParagraphs({0, -1, -1, 0});
  TdxNumberingListIndexCalculator simple(Model.get(), TType::Simple);
  // The range is paragraphs 1 to 2, so the neighbours asked are 0 and 3, both in the simple list
  // here.
  EXPECT_EQ(simple.GetListIndex(1, 2), 0);
  EXPECT_TRUE(simple.ContinueList());
  // Paragraph 0 is now in the bullet list, so the search goes on to paragraph 3. A new calculator
  // is used because ContinueList shows that one keeps the outcome of its search.
  Model->MainTable()->Paragraph(0)->ListIndex = 1;
  TdxNumberingListIndexCalculator again(Model.get(), TType::Simple);
  EXPECT_EQ(again.GetListIndex(1, 2), 0);
  Model->MainTable()->Paragraph(3)->ListIndex = 2;
  TdxNumberingListIndexCalculator none(Model.get(), TType::Simple);
  EXPECT_EQ(none.GetListIndex(1, 2), -1);
  // Reflects the search just made: with a bullet list before and a multilevel list after, there
  // was nothing to continue.
  EXPECT_FALSE(none.ContinueList());
  // The range takes in all four paragraphs, so there is no neighbour on either side and the answer
  // has to be -1.
  EXPECT_EQ(none.GetListIndex(0, 3), -1);
}

TEST_F(ListIndexTest, ANewListCopiesTheTemplateWithANewIdentifier) {
  SetParagraphs({-1});
  TdxNumberingListIndexCalculator calculator(Model.get(), TType::Bullet);
  int32_t index = calculator.CreateNewList(Abstract(1));
  TdxNumberingList* list = Model->NumberingLists()->GetItem(index);
  // The default lists take abstract indexes 0 to 2, so the copy of the template becomes number 3
  // and the template itself stays untouched by the new list.
  EXPECT_EQ(list->AbstractNumberingListIndex(), 3);
  EXPECT_NE(Abstract(3)->Id(), Abstract(1)->Id());
  // The type comes from the copied levels, so this also shows that their bullet formatting came
  // along.
  EXPECT_EQ(TdxNumberingListHelper::GetListType(list), TType::Bullet);
}

} // namespace
} // namespace zendrel::test
