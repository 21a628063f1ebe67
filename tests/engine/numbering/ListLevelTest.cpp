/*
 * Checks a list level on its own and behind numbering lists: default values, refused writes, undo
 * and layout notices, bullet detection and copying. A level built straight on the fixture's model
 * is changed through its value holders, while one reached through a numbering list passes
 * formatting on to the abstract list below. Results are read back from the getters, the undo
 * history and the model's recorded changes. The last test makes the same copy in two ways on
 * models built alike and compares the whole outcome, so it fixes that the two ways agree and not
 * what the particular indexes are.
 */
#include "engine/numbering/ListLevel.h"

#include <gtest/gtest.h>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "tests/engine/sections/SectionTestSupport.h"

namespace zendrel::test {
namespace {

// Each test gets its own model, so history counts, recorded changes and style indexes never carry
// over from one test to another.
struct ListLevelTest : ::testing::Test {
  std::unique_ptr<SectionTestModel> Model = Construct<SectionTestModel>();

  // An abstract list and a numbering list over it; answers the numbering
  // list's index.
  int32_t AddList(SectionTestModel& AModel) {
    // The abstract list is added just once, so every numbering list made here lies over abstract
    // list 0. Two calls therefore give two lists that share their levels, which the sharing test
    // depends on.
    if (AModel.AbstractNumberingLists()->Count() == 0)
      AModel.AddAbstractNumberingListUsingHistory(
          std::make_unique<TdxAbstractNumberingList>(&AModel));
    AModel.AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(&AModel, 0));
    // New lists go to the end, so the last index is the new list's: 0 after the first call on a
    // fresh model, 1 after the second.
    return AModel.NumberingLists()->Count() - 1;
  }
  TdxNumberingList* List(int32_t AIndex) const { return Model->NumberingLists()->GetItem(AIndex); }
};

TEST_F(ListLevelTest, ANewLevelHasTheDefaultValues) {
  TdxListLevel level(Model.get());
  TdxListLevelProperties* properties = level.ListLevelProperties();
  EXPECT_EQ(properties->Start(), 1);
  EXPECT_EQ(properties->Format(), TdxRichEditNumberingFormat::Decimal);
  EXPECT_EQ(properties->Alignment(), TdxListNumberAlignment::Left);
  EXPECT_EQ(properties->Separator(), u'\t');
  EXPECT_EQ(properties->DisplayFormatString(), u"%0:s.");
  EXPECT_EQ(properties->RelativeRestartLevel(), 0);
  EXPECT_EQ(properties->TemplateCode(), 0);
  EXPECT_FALSE(properties->Legacy());
  // With no style linked the answer is null, so callers have to check before using it.
  EXPECT_EQ(level.ParagraphStyle(), nullptr);
  // A level without its own font shows the document's.
  EXPECT_EQ(level.FontName(), Model->DefaultCharacterProperties()->FontName());
}

TEST_F(ListLevelTest, ChecksNameTheProperty) {
  TdxListLevel level(Model.get());
  TdxListLevelProperties* properties = level.ListLevelProperties();
  EXPECT_EQ(RaisedMessage([&] { properties->SetStart(-1); }),
            u"'-1' is not a valid value for 'Start'");
  // The message says 'RestartLevel', shorter than the setter's name, so renaming the setter must
  // not change the text.
  EXPECT_EQ(RaisedMessage([&] { properties->SetRelativeRestartLevel(-1); }),
            u"'-1' is not a valid value for 'RestartLevel'");
  // A refused write leaves the old value: the start is still the default 1.
  EXPECT_EQ(properties->Start(), 1);
  // Zero is accepted, so the check turns away negative values and not everything below 1.
  properties->SetStart(0);
  EXPECT_EQ(properties->Start(), 0);
}

TEST_F(ListLevelTest, TemplateCodesAreUndoableButChangeNothingVisible) {
  TdxListLevel level(Model.get());
  TdxListLevelProperties* properties = level.ListLevelProperties();
  // Later counts are compared with this one, so it does not matter what the history already holds.
  const int32_t history = Model->History()->Count();
  Model->Changes.clear();
  properties->SetTemplateCode(1234);
  EXPECT_EQ(Model->History()->Count(), history + 1);
  EXPECT_TRUE(Model->LayoutChanges().empty());
  // Writing the value that is already there records nothing, so the count stays at history + 1 and
  // a single undo is enough to get back to 0.
  properties->SetTemplateCode(1234);
  EXPECT_EQ(Model->History()->Count(), history + 1);
  Model->History()->Undo();
  EXPECT_EQ(properties->TemplateCode(), 0);
  // A level value change relays out the whole main text.
  properties->SetSuppressRestart(true);
  // The changes were not cleared since the template code was set, so a size of 1 also shows that
  // undoing the code sent no layout notice. ASSERT stops the test here because the next lines read
  // element 0.
  ASSERT_EQ(Model->LayoutChanges().size(), 1u);
  EXPECT_EQ(Model->LayoutChanges()[0].Start, 0);
  EXPECT_EQ(Model->LayoutChanges()[0].End, MaxInt);
}

TEST_F(ListLevelTest, InfosDifferingInOneValueAreTwoItems) {
  TdxListLevelInfo left;
  left.InitializeAsDefault();
  std::unique_ptr<TdxListLevelInfo> right = CloneOf(&left);
  EXPECT_TRUE(left.Equals(right.get()));
  // The clone was equal a line ago, so only this field can cause the difference. If Equals
  // overlooked a field, two infos that differ in it could be taken for one cached item.
  right->SetOriginalLeftIndent(5);
  EXPECT_FALSE(left.Equals(right.get()));
}

// Writing through a numbering list's level changes the abstract list's
// level, which every numbering list over it shows.
TEST_F(ListLevelTest, FormattingThroughAReferenceLevelIsShared) {
  int32_t first = AddList(*Model);
  int32_t second = AddList(*Model);
  List(first)->Levels()->GetItem(2)->SetFontBold(true);
  EXPECT_TRUE(List(second)->Levels()->GetItem(2)->FontBold());
  // Sharing runs across lists, not across levels: level 1 stays as it was when level 2 turns bold.
  EXPECT_FALSE(List(second)->Levels()->GetItem(1)->FontBold());
  TdxAbstractListLevel* level = List(first)->Levels()->GetItem(3);
  level->SetSpacingAfter(240);
  level->SetOutlineLevel(3);
  EXPECT_EQ(level->SpacingAfter(), 240);
  EXPECT_EQ(List(second)->Levels()->GetItem(3)->OutlineLevel(), 3);
  // The restart values belong to the one list and not to the shared level, and writing formatting
  // through the reference must not switch them on.
  EXPECT_FALSE(level->OverrideStart());
  EXPECT_EQ(level->NewStart(), 0);
}

TEST_F(ListLevelTest, BulletLevels) {
  struct Case {
    const char16_t* Pattern;
    bool Bullet;
  };
  // Patterns come from documents: the ones that cannot be formatted are no
  // bullets and never read past the arguments.
  const Case cases[] = {
      {u"\u2022", true}, {u"%0:s.", false}, {u"ab", false}, {u"%", false},
      {u"%d", false},    {u"%12:s", false}, {u"%%", false}, {u"", false},
  };
  // One level serves all the cases, and its format stays at the default Decimal throughout the
  // loop, so the pattern alone decides each answer.
  TdxListLevel level(Model.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(String(c.Pattern)));
    level.ListLevelProperties()->SetDisplayFormatString(c.Pattern);
    EXPECT_EQ(level.BulletLevel(), c.Bullet);
  }
  // The pattern left by the last case has just answered false, so the format by itself is enough
  // to make the level a bullet.
  level.ListLevelProperties()->SetFormat(TdxRichEditNumberingFormat::Bullet);
  EXPECT_TRUE(level.BulletLevel());
}

// A style index names a style of its own model only: a copy into another
// model names that model's style of the same name.
TEST_F(ListLevelTest, CopyingAcrossModelsMapsTheParagraphStyle) {
  auto other = Construct<SectionTestModel>();
  auto addStyle = [](SectionTestModel& AModel, const String& AName) {
    return AModel.ParagraphStyles()->AddNewStyle(
        std::make_unique<TdxParagraphStyle>(&AModel, nullptr, AName));
  };
  // Pushes "Heading" one place further in this model than in the other. Without it both models
  // could hold the style at the same index, and a copy that merely took over the number would
  // pass; the ASSERT_NE below guards this.
  addStyle(*Model, u"Filler");
  int32_t source = addStyle(*Model, u"Heading");
  int32_t target = addStyle(*other, u"Heading");
  ASSERT_NE(source, target);
  TdxListLevel level(Model.get());
  level.SetParagraphStyleIndex(source);
  level.ListLevelProperties()->SetStart(4);
  TdxListLevel copy(other.get());
  copy.CopyFrom(&level);
  EXPECT_EQ(copy.ParagraphStyleIndex(), target);
  EXPECT_EQ(copy.ListLevelProperties()->Start(), 4);
  // The two levels hold different style indexes here and are still equal, so Equals cannot be
  // comparing the bare numbers when the models differ.
  EXPECT_TRUE(copy.Equals(&level));
  // A style the target lacks is copied there.
  int32_t only = addStyle(*Model, u"Only here");
  level.SetParagraphStyleIndex(only);
  copy.CopyFrom(&level);
  // Looked up by name, because the index the style gets in the other model need not be the one it
  // has here.
  EXPECT_EQ(copy.ParagraphStyle()->StyleName(), u"Only here");
  // Nothing but the style changes here, so the inequality that follows shows that Equals takes the
  // style into account.
  copy.SetParagraphStyleIndex(-1);
  EXPECT_FALSE(copy.Equals(&level));
}

// A copy takes each value as a copy of the value would, within a model and
// from another one (a template document's): the same cache items and
// indexes, the same undo items and change notices (an equal value's
// included), and an undo that gives back what was there. Each case is run
// twice on models made alike: once through the level's copy, once holder by
// holder through copies of the values.
TEST_F(ListLevelTest, CopyingALevelTakesEachValueAsACopyOfItWould) {
  using TSetUp = std::function<void(TdxListLevel&)>;
  const TSetUp nothing = [](TdxListLevel&) {};
  // Changes at least one value in each of the four holders, so a copy that leaves a holder out
  // shows up in the compared indexes.
  const TSetUp formatted = [](TdxListLevel& ALevel) {
    ALevel.ListLevelProperties()->SetStart(3);
    ALevel.ListLevelProperties()->SetDisplayFormatString(u"%0:s)");
    ALevel.ParagraphProperties()->SetLeftIndent(720);
    ALevel.CharacterProperties()->SetFontBold(true);
    TdxTabFormattingInfo tabs;
    tabs.Add(TdxTabInfo(1440));
    ALevel.Tabs()->SetTabs(tabs);
  };
  const struct {
    const char* Name;
    TSetUp Source;
    TSetUp Target;
    // The target's holders in a batch while it copies.
    bool TargetInBatch;
    // The source's holders in a batch (their values are the batch's).
    bool SourceInBatch;
    // Each model has its own caches, so an index from the source's model means nothing in the
    // target's and the values themselves have to be carried over.
    bool SourceInAnotherModel;
  } cases[] = {
      {"default over default (equal values)", nothing, nothing, false, false, false},
      {"formatted over default", formatted, nothing, false, false, false},
      {"default over formatted", nothing, formatted, false, false, false},
      {"formatted over formatted (equal values)", formatted, formatted, false, false, false},
      {"formatted over default in a batch", formatted, nothing, true, false, false},
      {"from a source in a batch", formatted, nothing, false, true, false},
      {"another model's default over default", nothing, nothing, false, false, true},
      {"another model's formatted over default", formatted, nothing, false, false, true},
      {"another model's formatted over formatted", formatted, formatted, false, false, true},
      {"another model's formatted in a batch", formatted, nothing, true, false, true},
      {"another model's source in a batch", formatted, nothing, false, true, true},
  };
  // What one run leaves behind. Changes keeps the notices in the order they came, so two runs that
  // send the same notices in a different order do not compare equal.
  struct TState {
    std::vector<int32_t> Indexes;
    std::vector<int32_t> CacheCounts;
    int32_t History = 0;
    std::vector<std::pair<int32_t, int32_t>> Changes;
    std::vector<int32_t> IndexesAfterUndo;
  };
  // The level's index-based parts in a fixed order, used both to open and close batches and to
  // read indexes. A new holder in the level has to be added here as well, or the comparison will
  // not cover it.
  const auto holders = [](TdxListLevel& ALevel) {
    return std::vector<TdxUndoableIndexBasedObjectBase*>{
        ALevel.ListLevelProperties(), ALevel.ParagraphProperties(), ALevel.CharacterProperties(),
        ALevel.Tabs()};
  };
  const auto indexes = [&](TdxListLevel& ALevel) {
    std::vector<int32_t> result;
    for (TdxUndoableIndexBasedObjectBase* holder : holders(ALevel))
      result.push_back(holder->Index());
    // The style is a plain index of the level and not a holder, so it is appended as the fifth
    // entry.
    result.push_back(ALevel.ParagraphStyleIndex());
    return result;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Plays one case from start to finish on fresh models. ACopy is the only thing that differs
    // between the two runs, so any difference in the states comes from the way of copying.
    const auto run = [&](const std::function<void(TdxListLevel&, TdxListLevel&)>& ACopy) {
      auto model = Construct<SectionTestModel>();
      auto other = Construct<SectionTestModel>();
      TdxListLevel source(c.SourceInAnotherModel ? other.get() : model.get());
      TdxListLevel target(model.get());
      c.Source(source);
      c.Target(target);
      // Has to come after both set-ups and before the copy. Otherwise the counts would include the
      // set-up, and the undo loop below would go past the copy and take the target's own
      // formatting away too.
      model->History()->Clear();
      model->Changes.clear();
      if (c.SourceInBatch) {
        for (TdxUndoableIndexBasedObjectBase* holder : holders(source))
          holder->BeginUpdate();
        // Written while the batch is open, so the copy has to pick up a start of 9 and italic text
        // from the pending values and not from what the source held before the batch.
        source.ListLevelProperties()->SetStart(9);
        source.CharacterProperties()->SetFontItalic(true);
      }
      if (c.TargetInBatch)
        for (TdxUndoableIndexBasedObjectBase* holder : holders(target))
          holder->BeginUpdate();
      ACopy(target, source);
      if (c.TargetInBatch)
        for (TdxUndoableIndexBasedObjectBase* holder : holders(target))
          holder->EndUpdate();
      if (c.SourceInBatch)
        for (TdxUndoableIndexBasedObjectBase* holder : holders(source))
          holder->EndUpdate();
      TState state;
      state.Indexes = indexes(target);
      // Only the target model's caches are counted, and only after both batches have ended, so
      // values still pending in a batch are not missed.
      for (const TdxUniqueItemsCacheBase* cache : DocumentCacheOf(model.get()).Caches())
        state.CacheCounts.push_back(cache->Count());
      state.History = model->History()->Count();
      for (const RecordedChange& change : model->Changes)
        state.Changes.emplace_back(change.Start, change.End);
      // Runs after the counts and notices are taken, so the undo itself does not show up in them.
      // The history was cleared just before the copy, so undoing everything gives the target as
      // set up for the case.
      while (model->History()->CanUndo())
        model->History()->Undo();
      state.IndexesAfterUndo = indexes(target);
      return state;
    };
    const TState copied =
        run([](TdxListLevel& ATarget, TdxListLevel& ASource) { ATarget.CopyFrom(&ASource); });
    // The reference run. The order of these five calls matters, since the notices are compared as
    // a sequence; if the level's own copy changes its order, this one has to follow.
    const TState byValue = run([](TdxListLevel& ATarget, TdxListLevel& ASource) {
      ATarget.ListLevelProperties()->CopyFrom(ASource.ListLevelProperties()->Info());
      ATarget.ParagraphProperties()->CopyFrom(ASource.ParagraphProperties()->Info());
      ATarget.CharacterProperties()->CopyFrom(ASource.CharacterProperties()->Info());
      ATarget.SetParagraphStyleIndex(ASource.ParagraphStyleIndex());
      ATarget.Tabs()->CopyFrom(ASource.Tabs()->Info());
    });
    EXPECT_EQ(copied.Indexes, byValue.Indexes);
    EXPECT_EQ(copied.CacheCounts, byValue.CacheCounts);
    EXPECT_EQ(copied.History, byValue.History);
    EXPECT_EQ(copied.Changes, byValue.Changes);
    EXPECT_EQ(copied.IndexesAfterUndo, byValue.IndexesAfterUndo);
  }
}

} // namespace
} // namespace zendrel::test
