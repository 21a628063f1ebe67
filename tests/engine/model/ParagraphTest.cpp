#include "engine/model/Paragraph.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/NumberingListCalculatorCache.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/model/DocumentModelTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;
using TFormat = TdxRichEditNumberingFormat;
using TCounters = std::vector<int32_t>;

// Adds an abstract list and a numbering list over it; answers the
// numbering list's index.
int32_t AddList(TdxDocumentModel& AModel) {
  AModel.AddAbstractNumberingListUsingHistory(std::make_unique<TdxAbstractNumberingList>(&AModel));
  AModel.AddNumberingListUsingHistory(
      std::make_unique<TdxNumberingList>(&AModel, AModel.AbstractNumberingLists()->Count() - 1));
  return AModel.NumberingLists()->Count() - 1;
}

TdxListLevelProperties* LevelOf(TdxDocumentModel& AModel, int32_t AList, int32_t ALevel) {
  return (*AModel.AbstractNumberingLists())
      [AModel.NumberingLists()->GetItem(AList)->AbstractNumberingListIndex()]
          ->Levels()
          ->GetItem(ALevel)
          ->ListLevelProperties();
}

class ParagraphTest : public ::testing::Test {
protected:
  void SetUp() override {
    Main()->Clear();
    List = AddList(*Model);
  }

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<TdxParagraph*>(Main()->Paragraphs()->GetItem(AIndex));
  }
  TdxParagraph* Append(std::initializer_list<const char16_t*> ATexts) {
    return static_cast<TdxParagraph*>(AppendTestParagraph(*Main(), ATexts));
  }
  // Numbering changes report to the layout, which only a batch collects.
  void Number(TdxParagraph* AParagraph, int32_t AList, int32_t ALevel) {
    Model->BeginUpdate();
    AParagraph->SetNumberingListIndex(AList);
    AParagraph->SetListLevelIndex(ALevel);
    Model->EndUpdate();
  }
  TdxDocumentModelPosition At(int32_t ALogPosition) const {
    return TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(Main(), ALogPosition);
  }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  int32_t List = -1;
};

TEST_F(ParagraphTest, ThePieceTableCreatesFullParagraphs) {
  EXPECT_NE(dynamic_cast<TdxParagraph*>(Append({u"a"})), nullptr);
}

// The own index decides unless it is -1; -2 hides the style's list but not
// its level.
TEST_F(ParagraphTest, OwnAndStyleNumbering) {
  auto styled = std::make_unique<TdxParagraphStyle>(
      Model.get(), Model->ParagraphStyles()->DefaultItem(), u"Listed");
  styled->SetNumberingListIndex(List);
  styled->SetNumberingListLevelIndex(3);
  const int32_t styleIndex = Model->ParagraphStyles()->Add(std::move(styled));
  struct Case {
    int32_t OwnList, OwnLevel;
    bool Styled;
    int32_t List, Level;
    bool InList;
  } cases[] = {
      {-2, 1, true, -2, 3, false}, // numbering removed here
      {-1, 1, true, 0, 3, true},   // the style's list and level
      {0, 1, false, 0, 1, true},   // an own list with its own level
      {0, 2, true, 0, 2, true},    // an own list beats the style's
      {-1, 1, false, -1, 0, false},
  };
  for (const Case& c : cases) {
    TdxParagraph* paragraph = Append({u"x"});
    Model->BeginUpdate();
    paragraph->SetParagraphStyleIndexCore(c.Styled ? styleIndex : 0);
    Model->EndUpdate();
    Number(paragraph, c.OwnList, c.OwnLevel);
    EXPECT_EQ(paragraph->GetNumberingListIndex(), c.List) << c.OwnList << c.Styled;
    EXPECT_EQ(paragraph->GetListLevelIndex(), c.Level) << c.OwnList << c.Styled;
    EXPECT_EQ(paragraph->IsInList(), c.InList) << c.OwnList << c.Styled;
    EXPECT_EQ(paragraph->GetAbstractNumberingListIndex(), c.List >= 0 ? 0 : -1);
  }
}

TEST_F(ParagraphTest, ALevelWithoutNumberFormatIsNotInAList) {
  TdxParagraph* paragraph = Append({u"x"});
  Number(paragraph, List, 1);
  LevelOf(*Model, List, 1)->SetFormat(TFormat::None);
  EXPECT_EQ(paragraph->GetNumberingListIndex(), List);
  EXPECT_FALSE(paragraph->IsInList());
}

TEST_F(ParagraphTest, ListTexts) {
  struct Case {
    const char16_t* Pattern;
    TFormat First, Second;
    bool ToDecimal;
    TCounters Counters;
    const char16_t* Text;
  } cases[] = {
      {u"%0:s.", TFormat::Decimal, TFormat::Decimal, false, {3}, u"3."},
      {u"%0:s.%1:s)", TFormat::UpperRoman, TFormat::LowerLetter, false, {4, 2}, u"IV.b)"},
      // Earlier levels in decimal, but a zero-padded level stays padded.
      {u"%0:s.%1:s", TFormat::UpperRoman, TFormat::DecimalZero, true, {4, 2}, u"4.02"},
      // A placeholder without a counter: the first number, no error.
      {u"%0:s.%1:s.", TFormat::LowerRoman, TFormat::Decimal, false, {5}, u"v"},
      {u"%0:d", TFormat::Decimal, TFormat::Decimal, false, {5}, u"5"},
      {u"%0:s", TFormat::Decimal, TFormat::Decimal, false, {}, u""},
      // Word and suffix formats are labels in words, not digits.
      {u"%1:s", TFormat::Decimal, TFormat::Ordinal, false, {1, 2}, u"2nd"},
      {u"%1:s", TFormat::Decimal, TFormat::Ordinal, false, {1, 13}, u"13th"},
      {u"%1:s", TFormat::Decimal, TFormat::CardinalText, false, {1, 1}, u"One"},
      {u"%1:s", TFormat::Decimal, TFormat::CardinalText, false, {1, 21}, u"Twenty-one"},
      {u"%1:s", TFormat::Decimal, TFormat::OrdinalText, false, {1, 1}, u"First"},
      {u"%0:s.%1:s", TFormat::OrdinalText, TFormat::Ordinal, false, {3, 1}, u"Third.1st"},
      {u"%0:s.%1:s", TFormat::CardinalText, TFormat::Decimal, true, {2, 1}, u"2.1"},
  };
  TdxParagraph* paragraph = Append({u"x"});
  Number(paragraph, List, 1);
  for (const Case& c : cases) {
    LevelOf(*Model, List, 0)->SetFormat(c.First);
    LevelOf(*Model, List, 1)->SetFormat(c.Second);
    LevelOf(*Model, List, 1)->SetDisplayFormatString(c.Pattern);
    LevelOf(*Model, List, 1)->SetConvertPreviousLevelNumberingToDecimal(c.ToDecimal);
    EXPECT_EQ(paragraph->GetNumberingListText(c.Counters), c.Text) << ToUtf8(c.Pattern);
  }
}

TEST_F(ParagraphTest, ABulletTextIsItsFirstCharacter) {
  struct Case {
    const char16_t* Pattern;
    const char16_t* Text;
  } cases[] = {
      {u"\u2022\u2022-", u"\u2022"},
      // A character above U+FFFF is one character of two code units.
      {u"\U0001F449 ", u"\U0001F449"},
      {u"\U0001F449\U0001F449", u"\U0001F449"},
      // A lone high surrogate is no pair: one code unit, as any other.
      {u"\xD83Dx", u"\xD83D"},
  };
  TdxParagraph* paragraph = Append({u"x"});
  Number(paragraph, List, 0);
  LevelOf(*Model, List, 0)->SetFormat(TFormat::Bullet);
  for (const Case& c : cases) {
    LevelOf(*Model, List, 0)->SetDisplayFormatString(c.Pattern);
    EXPECT_EQ(paragraph->GetNumberingListText(TCounters{1}), c.Text) << ToUtf8(c.Pattern);
  }
}

TEST_F(ParagraphTest, PrecalculatedTextsWin) {
  TdxParagraph* paragraph = Append({u"x"});
  Number(paragraph, List, 0);
  auto texts = std::make_unique<TdxPieceTable::TdxPreCalculatedNumberingListTexts>();
  (*texts)[paragraph] = u"A)";
  Main()->SetPreCalculatedNumberingListTexts(std::move(texts));
  EXPECT_EQ(paragraph->GetNumberingListText(), u"A)");
}

// "ab" "cd" ¶ | "ef" ¶ | "gh" ¶ with the second paragraph numbered "1.".
TEST_F(ParagraphTest, PlainTextPutsTheListTextAtANumberedParagraphsStart) {
  Append({u"ab", u"cd"});
  Number(Append({u"ef"}), List, 0);
  Append({u"gh"});
  struct Case {
    int32_t Start, End;
    const char16_t* Text;
  } cases[] = {
      {0, 8, u"abcd\r\n1.ef\r\n"},
      {5, 7, u"1.ef"},
      {5, 6, u"e"},        // inside one run: no list text
      {3, 6, u"d\r\n1.e"}, // the end run's part brings the list text
      {3, 5, u"d\r\n"},    // ends at the run's start: nothing of it
      {6, 8, u"f\r\n"},    // starts inside the paragraph
  };
  for (const Case& c : cases)
    EXPECT_EQ(Main()->GetPlainText(At(c.Start), At(c.End)), c.Text) << c.Start << ".." << c.End;
}

// Paragraphs 1..3 and 5..6 numbered (1 to 5), 0 and 4 not.
class ListCountersTest : public ParagraphTest {
protected:
  void SetUp() override {
    ParagraphTest::SetUp();
    for (int32_t i = 0; i < 7; ++i) {
      TdxParagraph* paragraph = Append({u"p"});
      if (i != 0 && i != 4)
        Number(paragraph, List, 0);
    }
  }
  TCounters Counters(int32_t AIndex) { return Main()->GetRangeListCounters(Paragraph(AIndex)); }
};

TEST_F(ListCountersTest, RequestsInAnyOrderCountAsAFreshCacheDoes) {
  const std::pair<int32_t, TCounters> requests[] = {{3, {3}}, {6, {5}}, {2, {2}}, {4, {}},
                                                    {5, {4}}, {6, {5}}, {0, {}},  {1, {1}}};
  for (const auto& [index, expected] : requests) {
    EXPECT_EQ(Counters(index), expected) << index;
    TdxNumberingListCalculatorCache fresh(Model.get());
    EXPECT_EQ(fresh.GetRangeListCounters(Paragraph(index)), expected) << index;
  }
}

TEST_F(ListCountersTest, ResettingParagraphsForgetsTheCounters) {
  Counters(3);
  EXPECT_EQ(Main()->CalculatorCache()->LastProcessedParagraphIndex(), 3);
  Main()->ResetParagraphs();
  EXPECT_EQ(Main()->CalculatorCache()->LastProcessedParagraphIndex(), -1);
  EXPECT_EQ(Counters(3), TCounters{3});
}

// A list taken out and put back as a new object (an undone creation and its
// redo through a copy, a model cleared under the cache) without the
// paragraphs being reset: the counters kept a pointer to the freed list.
TEST_F(ListCountersTest, AListReplacedUnderTheCacheIsCountedAfresh) {
  EXPECT_EQ(Counters(3), TCounters{3});
  TdxAbstractNumberingListCollection* lists = Model->AbstractNumberingLists();
  const int32_t index = Model->NumberingLists()->GetItem(List)->AbstractNumberingListIndex();
  {
    std::unique_ptr<TdxAbstractNumberingList> gone = lists->Extract(index);
    auto replacement = std::make_unique<TdxAbstractNumberingList>(Model.get());
    replacement->CopyFrom(gone.get());
    lists->Insert(index, std::move(replacement));
  }
  EXPECT_EQ(Counters(5), TCounters{4});
  EXPECT_EQ(Counters(6), TCounters{5});
}

// Regression: the layout's thread counts a list while the editor reads a
// list text (a copy, the text of a range); the two walks over the one
// cache freed each other's counters.
TEST_F(ListCountersTest, TwoThreadsCountingAtOnceGetWhatOneWould) {
  const TCounters expected[] = {{}, {1}, {2}, {3}, {}, {4}, {5}};
  auto count = [&](int32_t AFirst, std::atomic<int32_t>* AWrong) {
    for (int32_t round = 0; round < 400; ++round)
      for (int32_t i = 0; i < 7; ++i) {
        const int32_t index = (i * 3 + AFirst + round) % 7;
        if (Counters(index) != expected[index])
          ++*AWrong;
      }
  };
  std::atomic<int32_t> wrong{0};
  std::thread layout(count, 0, &wrong);
  count(4, &wrong);
  layout.join();
  EXPECT_EQ(wrong, 0);
}

TEST_F(ListCountersTest, AListTextUsesTheCounters) {
  LevelOf(*Model, List, 0)->SetFormat(TFormat::LowerLetter);
  LevelOf(*Model, List, 0)->SetDisplayFormatString(u"(%0:s)");
  EXPECT_EQ(Paragraph(5)->GetNumberingListText(), u"(d)");
}

// The list index reports to the layout once the paragraph is in the tree
// (outside a batch that report is refused); the level only inside a batch.
TEST_F(ParagraphTest, NumberingSettersReportWhenTheirRuleSaysSo) {
  std::unique_ptr<TdxSimpleParagraph> detached = Main()->CreateParagraph();
  EXPECT_NO_THROW(static_cast<TdxParagraph*>(detached.get())->SetNumberingListIndex(List));
  TdxParagraph* attached = Append({u"x"});
  EXPECT_THROW(attached->SetNumberingListIndex(List), TdxInternalException);
  EXPECT_NO_THROW(attached->SetListLevelIndex(2));
  EXPECT_EQ(attached->GetListLevelIndex(), 2);
}

TEST_F(ParagraphTest, ContextualSpacingDropsBetweenParagraphsOfOneStyle) {
  TdxParagraph* paragraphs[] = {Append({u"a"}), Append({u"b"}), Append({u"c"})};
  Model->BeginUpdate();
  for (TdxParagraph* paragraph : paragraphs) {
    paragraph->SetSpacingBefore(10);
    paragraph->SetSpacingAfter(20);
    paragraph->SetContextualSpacing(true);
  }
  Model->EndUpdate();
  const std::pair<int32_t, int32_t> expected[] = {{10, 0}, {0, 0}, {0, 20}};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(paragraphs[i]->ContextualSpacingBefore(), expected[i].first) << i;
    EXPECT_EQ(paragraphs[i]->ContextualSpacingAfter(), expected[i].second) << i;
  }
}

// Two numbering styles whose abstract lists take their levels from each
// other: the first list met twice links to its own style reference.
TEST_F(ParagraphTest, ANumberingStyleCycleEndsAtTheListMetTwice) {
  const int32_t second = AddList(*Model);
  auto addStyle = [&](int32_t AList, const char16_t* AName) {
    return Model->NumberingListStyles()->AddNewStyle(
        std::make_unique<TdxNumberingListStyle>(Model.get(), AList, AName));
  };
  const int32_t styleA = addStyle(List, u"A");
  const int32_t styleB = addStyle(second, u"B");
  TdxAbstractNumberingList* a = (*Model->AbstractNumberingLists())[0];
  TdxAbstractNumberingList* b = (*Model->AbstractNumberingLists())[1];
  a->SetNumberingStyleReferenceIndex(styleB);
  b->SetNumberingStyleReferenceIndex(styleA);
  Model->CheckNumberingStyleLinks();
  EXPECT_EQ(a->StyleLinkIndex(), styleB);
  EXPECT_EQ(b->StyleLinkIndex(), -1);
  // A chain that ends changes nothing.
  a->SetStyleLinkIndex(-1);
  b->SetNumberingStyleReferenceIndex(-1);
  Model->CheckNumberingStyleLinks();
  EXPECT_EQ(a->StyleLinkIndex(), -1);
}

// Under an own list the level's indent beats the style's; under the
// style's list the style's beats the level's. Tab stops: own, then the
// level's, then the style's.
TEST_F(ParagraphTest, ListLevelFormattingTakesItsPlaceBesideTheStyle) {
  using TAlign = TdxRichEditTabAlignmentType;
  auto tabs = [](std::vector<TdxTabInfo> AStops) {
    return TdxTabFormattingInfo(std::move(AStops));
  };
  TdxParagraph* own = Append({u"own"});
  TdxParagraph* fromStyle = Append({u"style"});
  auto styled = std::make_unique<TdxParagraphStyle>(
      Model.get(), Model->ParagraphStyles()->DefaultItem(), u"Listed");
  styled->SetNumberingListIndex(List);
  styled->SetNumberingListLevelIndex(0);
  styled->ParagraphProperties()->SetLeftIndent(100);
  styled->Tabs()->SetTabs(tabs({{100, TAlign::Left}, {400, TAlign::Left}}));
  const int32_t styleIndex = Model->ParagraphStyles()->Add(std::move(styled));
  TdxAbstractListLevel* level = Model->NumberingLists()->GetItem(List)->Levels()->GetItem(0);
  level->SetLeftIndent(200);
  level->Tabs()->SetTabs(tabs({{100, TAlign::Right}, {200, TAlign::Right}}));

  Model->BeginUpdate();
  for (TdxParagraph* paragraph : {own, fromStyle})
    paragraph->SetParagraphStyleIndexCore(styleIndex);
  own->SetNumberingListIndex(List);
  own->SetListLevelIndex(0);
  own->SetOwnTabs(tabs({{200, TAlign::Center}}));
  Model->EndUpdate();

  EXPECT_EQ(own->GetParentMergedParagraphProperties()->Info()->LeftIndent(), 200);
  EXPECT_EQ(fromStyle->GetParentMergedParagraphProperties()->Info()->LeftIndent(), 100);
  auto describe = [](const TdxTabFormattingInfo& ATabs) {
    std::vector<std::pair<int32_t, TAlign>> result;
    for (int32_t i = 0; i < ATabs.Count(); ++i)
      result.emplace_back(ATabs.GetItem(i).Position(), ATabs.GetItem(i).Alignment());
    return result;
  };
  EXPECT_EQ(describe(*own->GetTabs()),
            (std::vector<std::pair<int32_t, TAlign>>{
                {100, TAlign::Right}, {200, TAlign::Center}, {400, TAlign::Left}}));
  LevelOf(*Model, List, 0)->SetFormat(TFormat::None); // no list: the style's stops only
  EXPECT_EQ(describe(*fromStyle->GetTabs()),
            (std::vector<std::pair<int32_t, TAlign>>{{100, TAlign::Left}, {400, TAlign::Left}}));
}

// The number takes the level's font and the mark's emphasis, never the
// mark's underline; a bullet takes no bold or italic either.
TEST_F(ParagraphTest, TheNumberIsFormattedByTheLevelOverTheMark) {
  using TOption = TdxRichEditUsedCharacterFormattingOption;
  TdxParagraph* paragraph = Append({u"x"});
  Model->BeginUpdate();
  paragraph->SetNumberingListIndex(List);
  paragraph->SetListLevelIndex(0);
  auto mark = static_cast<TdxTextRunBase*>(Main()->Runs()->GetItem(paragraph->LastRunIndex()));
  mark->SetFontName(u"MarkFont");
  mark->SetFontBold(true);
  mark->SetFontItalic(true);
  mark->SetFontUnderlineType(TdxRichEditUnderlineType::Single);
  Model->NumberingLists()->GetItem(List)->Levels()->GetItem(0)->SetFontName(u"LevelFont");
  Model->EndUpdate();
  for (bool bullet : {false, true}) {
    LevelOf(*Model, List, 0)->SetFormat(bullet ? TFormat::Bullet : TFormat::Decimal);
    std::unique_ptr<TdxMergedCharacterProperties> number =
        paragraph->GetNumerationCharacterProperties();
    EXPECT_EQ(number->Info()->FontName(), u"LevelFont");
    EXPECT_FALSE(number->Options().GetValue(TOption::UseFontUnderlineType));
    EXPECT_EQ(number->Options().GetValue(TOption::UseFontBold), !bullet);
    EXPECT_EQ(number->Options().GetValue(TOption::UseFontItalic), !bullet);
    if (!bullet) {
      EXPECT_TRUE(number->Info()->FontBold());
    }
  }
}

// A cached parent merge serves while style, own list level and table style
// stay; a change marks it for the new keys.
TEST_F(ParagraphTest, ACachedParentMergeServesWhileItsKeysStay) {
  TdxParagraph* paragraph = Append({u"x"});
  TdxParagraphMergedParagraphPropertiesCachedResult cached;
  EXPECT_FALSE(paragraph->TryUseParentMergedCachedResult(cached, 4));
  EXPECT_TRUE(paragraph->TryUseParentMergedCachedResult(cached, 4));
  EXPECT_FALSE(paragraph->TryUseParentMergedCachedResult(cached, 5));
  Number(paragraph, List, 0);
  EXPECT_FALSE(paragraph->TryUseParentMergedCachedResult(cached, 5));
  EXPECT_EQ(cached.OwnListLevelParagraphPropertiesIndex(),
            paragraph->GetOwnListLevelParagraphPropertiesIndex());
  EXPECT_TRUE(paragraph->TryUseParentMergedCachedResult(cached, 5));
}

// Numbering removed on the paragraph still exports its style's list, as
// far as the capabilities allow that kind of list.
TEST_F(ParagraphTest, ExportingNumberingFollowsTheCapabilityOfTheListsKind) {
  auto styled = std::make_unique<TdxParagraphStyle>(
      Model.get(), Model->ParagraphStyles()->DefaultItem(), u"Listed");
  styled->SetNumberingListIndex(List);
  const int32_t styleIndex = Model->ParagraphStyles()->Add(std::move(styled));
  TdxParagraph* plain = Append({u"x"});
  TdxParagraph* removed = Append({u"y"});
  Model->BeginUpdate();
  removed->SetParagraphStyleIndexCore(styleIndex);
  Model->EndUpdate();
  Number(removed, -2, 0);
  TdxNumberingOptions* numbering = Model->DocumentCapabilities()->Numbering();
  EXPECT_FALSE(plain->ShouldExportNumbering());
  EXPECT_TRUE(removed->ShouldExportNumbering());
  numbering->SetMultiLevel(TdxDocumentCapability::Disabled);
  EXPECT_FALSE(removed->ShouldExportNumbering());
  LevelOf(*Model, List, 0)->SetFormat(TFormat::Bullet);
  EXPECT_TRUE(removed->ShouldExportNumbering());
  numbering->SetBulleted(TdxDocumentCapability::Hidden);
  EXPECT_FALSE(removed->ShouldExportNumbering());
}

// Carrying a list of one model into another.
class CarryListTest : public ::testing::Test {
protected:
  void SetUp() override {
    AddList(*Source);
    SourceList()->Levels()->GetItem(1)->SetOverrideStart(true);
    SourceList()->Levels()->GetItem(1)->SetNewStart(5);
    LevelOf(*Source, 0, 0)->SetStart(7);
  }
  TdxNumberingList* SourceList() const { return Source->NumberingLists()->GetItem(0); }
  int32_t SourceId() const { return SourceList()->AbstractNumberingList()->Id(); }
  // A target list over an abstract list of the source's identifier.
  TdxNumberingList* AddTargetList(int32_t ANewStart) {
    TdxNumberingList* list = Target->NumberingLists()->GetItem(AddList(*Target));
    list->AbstractNumberingList()->SetId(SourceId());
    list->Levels()->GetItem(1)->SetOverrideStart(true);
    list->Levels()->GetItem(1)->SetNewStart(ANewStart);
    return list;
  }
  int32_t Carry() { return Source->GetNumberingListIndex(Target.get(), 0, MaxInt); }

  std::unique_ptr<TdxDocumentModel> Source = Construct<TdxDocumentModel>(96.0f, 96.0f);
  std::unique_ptr<TdxDocumentModel> Target = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

TEST_F(CarryListTest, AnEmptyTargetGetsACopyNumberedByItsCount) {
  ASSERT_EQ(Target->NumberingLists()->Count(), 0);
  EXPECT_EQ(Carry(), 0);
  TdxNumberingList* copy = Target->NumberingLists()->GetItem(0);
  EXPECT_EQ(copy->GetId(), 1);
  EXPECT_EQ(copy->AbstractNumberingList()->Id(), SourceId());
  EXPECT_EQ(LevelOf(*Target, 0, 0)->Start(), 7);
  EXPECT_EQ(copy->Levels()->GetItem(1)->NewStart(), 5);
  // Carried again, it is found.
  EXPECT_EQ(Carry(), 0);
  EXPECT_EQ(Target->NumberingLists()->Count(), 1);
  EXPECT_EQ(Target->AbstractNumberingLists()->Count(), 1);
}

TEST_F(CarryListTest, OnlyAListWithTheSameRestartsIsReused) {
  AddTargetList(3);
  AddTargetList(5);
  EXPECT_EQ(Carry(), 1);
  EXPECT_EQ(Target->NumberingLists()->Count(), 2);
  // Below the highest index looked at, the equal list is not found.
  EXPECT_EQ(Source->GetNumberingListIndex(Target.get(), 0, 0), 2);
  EXPECT_EQ(Target->NumberingLists()->GetItem(2)->GetId(), 3);
  EXPECT_EQ(Target->NumberingLists()->GetItem(2)->AbstractNumberingListIndex(), 0);
}

// Guards against appending the refilled list a second time.
TEST_F(CarryListTest, ADeletedAbstractListIsRefilledWhereItStands) {
  AddList(*Target); // an unrelated list first
  TdxAbstractNumberingList* deleted = AddTargetList(9)->AbstractNumberingList();
  deleted->SetDeleted(true);
  EXPECT_EQ(Carry(), 2);
  EXPECT_EQ(Target->AbstractNumberingLists()->Count(), 2);
  EXPECT_EQ(Target->AbstractNumberingLists()->IndexOf(deleted), 1);
  EXPECT_FALSE(deleted->Deleted());
  EXPECT_EQ(deleted->Id(), SourceId());
  EXPECT_EQ(LevelOf(*Target, 2, 0)->Start(), 7);
}

} // namespace
} // namespace zendrel
