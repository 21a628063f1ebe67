/*
 * Drives a character property holder through its setters and checks what comes out: the value and
 * use bit it reads back, the undo items in the history and the change actions the model records. A
 * holder keeps an index into the model's character cache, so many checks compare indexes, where
 * equal indexes mean one shared item. The later tests merge several holders in order of priority,
 * copy a difference between two resolved values, and work on cache items directly. Outside the
 * fixture stand the lookup of change actions by kind and the null-owner check.
 */
#include "engine/formatting/CharacterProperties.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/formatting/CharacterTestSupport.h"

namespace zendrel::test {
namespace {

using TOption = TdxRichEditUsedCharacterFormattingOption;
using TActions = TdxDocumentModelChangeActions;

// Builds the expected set from raw bits. Tests compare the whole set, so an extra action fails
// them just as a missing one does.
TActions ActionsOf(uint64_t ABits) {
  return TActions::FromBits(ABits);
}

// Member order matters: Part needs Model, Owner needs Part and Properties needs Owner. Destruction
// runs in reverse, so the holder goes before the model it refers to.
struct CharacterPropertiesTest : ::testing::Test {
  std::unique_ptr<TestCharacterDocumentModel> Model = Construct<TestCharacterDocumentModel>();
  TestPieceTable* Part = Model->MainPieceTable();
  TestCharacterOwner Owner{Part};
  TdxCharacterProperties& Properties = *Owner.Properties;

  // A new fixture starts at 0, which lets tests that change one holder compare with absolute
  // counts.
  int32_t HistoryCount() const { return Model->History()->Count(); }
};

TEST_F(CharacterPropertiesTest, TheCacheStartsWithTheDefaultValueUnusedAndUsed) {
  TdxCharacterFormattingCache* cache = Model->CharacterCache();
  ASSERT_EQ(cache->Count(), 2);
  EXPECT_EQ(Properties.Index(), 0);
  for (int32_t index : {0, 1}) {
    SCOPED_TRACE(index);
    // Points the holder straight at a cache item, so the same getters can read both defaults.
    Properties.SetIndexInitial(index);
    EXPECT_EQ(Properties.FontName(), u"Calibri");
    EXPECT_EQ(Properties.DoubleFontSize(), 22);
    // Options are numbered 0 to 15, one for each property. A new property means raising this bound
    // here and in the other loops, and adding a row to SetterCases.
    for (int32_t option = 0; option < 16; ++option)
      EXPECT_EQ(Properties.UseVal(option), index == 1) << option;
    EXPECT_EQ(Properties.UseFontName(), index == 1);
    EXPECT_EQ(Properties.UseNoProof(), index == 1);
    EXPECT_NE(dynamic_cast<const TdxDefaultCharacterFormattingBase*>(cache->GetItem(index)),
              nullptr);
    EXPECT_EQ(cache->GetItem(index)->PieceTable(), Model->MainPart());
  }
  // A value derived from a default item is an ordinary item with its own info.
  auto clone = CloneOf(cache->GetItem(1));
  EXPECT_EQ(dynamic_cast<TdxDefaultCharacterFormattingBase*>(clone.get()), nullptr);
  // Compares addresses: the clone has an info object of its own, while Equals below compares
  // contents.
  EXPECT_NE(clone->Info(), cache->GetItem(1)->Info());
  EXPECT_TRUE(clone->Equals(cache->GetItem(1)));
}

// One row of the setter table. Set runs twice on the same holder, so it must store the same value
// both times, and that value must differ from the default, or ReadsBack would pass without
// anything stored.
struct TSetterCase {
  const char* Name;
  std::function<void(TdxCharacterProperties&)> Set;
  uint64_t Actions;
  TOption Option;
  std::function<bool(const TdxCharacterProperties&)> ReadsBack;
};

std::vector<TSetterCase> SetterCases() {
  using P = TdxCharacterProperties;
  // Sixteen rows, one for each use option. The masks vary by property: ForeColor expects 0x21,
  // BackColor adds 0x08 to make 0x29, and FontBold adds 0x12 more to make 0x3B. On top of 0x3B,
  // FontName adds 0x20000, Hidden 0x8000 and NoProof 0x9000.
  return {
      {"FontName", [](P& AInfo) { AInfo.SetFontName(u"Arial"); }, 0x2003B, TOption::UseFontName,
       [](const P& AInfo) { return AInfo.FontName() == u"Arial"; }},
      {"DoubleFontSize", [](P& AInfo) { AInfo.SetDoubleFontSize(30); }, 0x3B,
       TOption::UseDoubleFontSize, [](const P& AInfo) { return AInfo.DoubleFontSize() == 30; }},
      {"FontBold", [](P& AInfo) { AInfo.SetFontBold(true); }, 0x3B, TOption::UseFontBold,
       [](const P& AInfo) { return AInfo.FontBold(); }},
      {"FontItalic", [](P& AInfo) { AInfo.SetFontItalic(true); }, 0x3B, TOption::UseFontItalic,
       [](const P& AInfo) { return AInfo.FontItalic(); }},
      {"FontUnderlineType",
       [](P& AInfo) { AInfo.SetFontUnderlineType(TdxRichEditUnderlineType::Wave); }, 0x3B,
       TOption::UseFontUnderlineType,
       [](const P& AInfo) { return AInfo.FontUnderlineType() == TdxRichEditUnderlineType::Wave; }},
      {"FontStrikeoutType",
       [](P& AInfo) { AInfo.SetFontStrikeoutType(TdxRichEditStrikeoutType::Double); }, 0x3B,
       TOption::UseFontStrikeoutType,
       [](const P& AInfo) {
         return AInfo.FontStrikeoutType() == TdxRichEditStrikeoutType::Double;
       }},
      {"AllCaps", [](P& AInfo) { AInfo.SetAllCaps(true); }, 0x3B, TOption::UseAllCaps,
       [](const P& AInfo) { return AInfo.AllCaps(); }},
      {"ForeColor", [](P& AInfo) { AInfo.SetForeColor(0xFF102030); }, 0x21, TOption::UseForeColor,
       [](const P& AInfo) { return AInfo.ForeColor() == 0xFF102030; }},
      {"BackColor", [](P& AInfo) { AInfo.SetBackColor(0xFFFFFF00); }, 0x29, TOption::UseBackColor,
       [](const P& AInfo) { return AInfo.BackColor() == 0xFFFFFF00; }},
      {"UnderlineColor", [](P& AInfo) { AInfo.SetUnderlineColor(0xFF0000FF); }, 0x21,
       TOption::UseUnderlineColor,
       [](const P& AInfo) { return AInfo.UnderlineColor() == 0xFF0000FF; }},
      {"StrikeoutColor", [](P& AInfo) { AInfo.SetStrikeoutColor(0xFF00FF00); }, 0x21,
       TOption::UseStrikeoutColor,
       [](const P& AInfo) { return AInfo.StrikeoutColor() == 0xFF00FF00; }},
      {"UnderlineWordsOnly", [](P& AInfo) { AInfo.SetUnderlineWordsOnly(true); }, 0x29,
       TOption::UseUnderlineWordsOnly, [](const P& AInfo) { return AInfo.UnderlineWordsOnly(); }},
      {"StrikeoutWordsOnly", [](P& AInfo) { AInfo.SetStrikeoutWordsOnly(true); }, 0x29,
       TOption::UseStrikeoutWordsOnly, [](const P& AInfo) { return AInfo.StrikeoutWordsOnly(); }},
      {"Script", [](P& AInfo) { AInfo.SetScript(TdxCharacterFormattingScript::Subscript); }, 0x3B,
       TOption::UseScript,
       [](const P& AInfo) { return AInfo.Script() == TdxCharacterFormattingScript::Subscript; }},
      {"Hidden", [](P& AInfo) { AInfo.SetHidden(true); }, 0x803B, TOption::UseHidden,
       [](const P& AInfo) { return AInfo.Hidden(); }},
      {"NoProof", [](P& AInfo) { AInfo.SetNoProof(true); }, 0x903B, TOption::UseNoProof,
       [](const P& AInfo) { return AInfo.NoProof(); }},
  };
}

// Each setter: one undo item, its own change actions on the owner's range,
// the use bit of that property alone.
TEST_F(CharacterPropertiesTest, EachSetterAppliesTheActionsOfItsChangeKind) {
  for (const TSetterCase& c : SetterCases()) {
    SCOPED_TRACE(c.Name);
    // A new owner per row starts at index 0 with no use bits. With one shared holder the bits of
    // earlier rows would pile up and fail the option loop below.
    TestCharacterOwner owner(Part);
    // The model is shared by all rows, so history and changes are measured as differences.
    const int32_t history = HistoryCount();
    const size_t changes = Model->ChangeActions.size();
    c.Set(*owner.Properties);
    EXPECT_TRUE(c.ReadsBack(*owner.Properties));
    EXPECT_EQ(HistoryCount(), history + 1);
    // Must stop the test on failure, because back() below is undefined on an empty vector.
    ASSERT_EQ(Model->ChangeActions.size(), changes + 1);
    EXPECT_EQ(Model->ChangeActions.back(), ActionsOf(c.Actions));
    // Start and end are both the owner's RunIndex, which it reports when asked for the affected
    // range.
    EXPECT_EQ(Model->Changes.back().StartRunIndex, owner.RunIndex);
    EXPECT_EQ(Model->Changes.back().EndRunIndex, owner.RunIndex);
    EXPECT_EQ(owner.ChangedCount, 1);
    for (int32_t option = 0; option < 16; ++option)
      EXPECT_EQ(owner.Properties->UseVal(option), option == static_cast<int32_t>(c.Option));

    // The same value again interns to the same item and records nothing.
    c.Set(*owner.Properties);
    EXPECT_EQ(HistoryCount(), history + 1);
  }
}

TEST(CharacterChangeActionsTest, KindsWithoutASetter) {
  using TChange = TdxCharacterFormattingChangeType;
  EXPECT_EQ(GetCharacterFormattingChangeActions(TChange::None), TActions());
  EXPECT_EQ(GetCharacterFormattingChangeActions(TChange::CharacterStyle), ActionsOf(0x2003B));
  EXPECT_EQ(GetCharacterFormattingChangeActions(TChange::BatchUpdate), ActionsOf(0x803B));
  // 19 matches no kind the function accepts. It raises, where None gives an empty set.
  EXPECT_EQ(RaisedMessage([] { GetCharacterFormattingChangeActions(static_cast<TChange>(19)); }),
            InternalErrorMessage);
}

TEST_F(CharacterPropertiesTest, UndoAndRedoReapplyTheChange) {
  Properties.SetFontBold(true);
  const int32_t bold = Properties.Index();
  // Indexes 0 and 1 are the two default items, so a new value lands at 2 or above.
  EXPECT_GT(bold, 1);
  Model->Undo();
  EXPECT_EQ(Properties.Index(), 0);
  EXPECT_FALSE(Properties.FontBold());
  Model->Redo();
  // Redo has to bring back the very index the setter gave, not just an equal value.
  EXPECT_EQ(Properties.Index(), bold);
  EXPECT_TRUE(Properties.UseFontBold());
  EXPECT_EQ(Owner.ChangedCount, 3) << "the owner hears of undo and redo too";
  // Three entries: the setter, the undo and the redo, with the same actions for all of them.
  ASSERT_EQ(Model->ChangeActions.size(), 3u);
  for (const TActions& actions : Model->ChangeActions)
    EXPECT_EQ(actions, ActionsOf(0x3B));
}

TEST_F(CharacterPropertiesTest, ABatchOfSettersIsOneUndoItem) {
  Properties.BeginUpdate();
  Properties.SetFontBold(true);
  Properties.SetForeColor(0xFF112233);
  Properties.SetFontName(u"Arial");
  // Setters inside the batch leave the history alone until EndUpdate.
  EXPECT_EQ(HistoryCount(), 0);
  Properties.EndUpdate();
  EXPECT_EQ(HistoryCount(), 1);
  ASSERT_EQ(Model->ChangeActions.size(), 1u);
  // A batch reports the mask of BatchUpdate, not the union of its setters' masks: 0x3B, 0x21 and
  // 0x2003B would combine to 0x2003B.
  EXPECT_EQ(Model->ChangeActions[0], ActionsOf(0x803B));
  EXPECT_TRUE(Properties.FontBold());
  EXPECT_EQ(Properties.ForeColor(), 0xFF112233u);
  EXPECT_EQ(Properties.FontName(), u"Arial");
  Model->Undo();
  EXPECT_EQ(Properties.Index(), 0);
}

// With the capability disabled, setters do nothing and raise nothing, so a caller learns of the
// refusal only by reading the value back.
TEST_F(CharacterPropertiesTest, ForbiddenCharacterFormattingChangesNothing) {
  Model->Capabilities()->SetCharacterFormatting(TdxDocumentCapability::Disabled);
  Properties.SetFontBold(true);
  Properties.SetFontName(u"Arial");
  EXPECT_EQ(Properties.Index(), 0);
  EXPECT_FALSE(Properties.UseFontBold());
  EXPECT_EQ(HistoryCount(), 0);
  EXPECT_TRUE(Model->ChangeActions.empty());
}

TEST_F(CharacterPropertiesTest, FontSizeOutOfRangeRaisesBeforeAnythingChanges) {
  // 24 differs from the default 22, so the checks below can tell a kept value from a reset one. It
  // also accounts for the single undo item.
  Properties.SetDoubleFontSize(24);
  // Covers the first value below zero, the lowest integer, and 65536, one more than 16 unsigned
  // bits can hold.
  for (int32_t bad : {-1, MinInt, 65536}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(RaisedMessage([&] { Properties.SetDoubleFontSize(bad); }), InternalErrorMessage);
    EXPECT_EQ(Properties.DoubleFontSize(), 24);
    EXPECT_EQ(HistoryCount(), 1);
  }
}

// Names equal ignoring case are one value: the stored name keeps the letter
// case it was first stored with, and no undo item is recorded.
TEST_F(CharacterPropertiesTest, AFontNameInOtherLetterCaseInternsToTheExistingValue) {
  Properties.SetFontName(u"Arial");
  TestCharacterOwner other(Part);
  other.Properties->SetFontName(u"ARIAL");
  EXPECT_EQ(other.Properties->Index(), Properties.Index());
  // Reads "Arial" although this owner set "ARIAL", since both holders now share one item.
  EXPECT_EQ(other.Properties->FontName(), u"Arial");

  const int32_t history = HistoryCount();
  Properties.SetFontName(u"arial");
  EXPECT_EQ(HistoryCount(), history);
  EXPECT_EQ(Properties.FontName(), u"Arial");
}

TEST_F(CharacterPropertiesTest, ResetUseKeepsTheValueAndLetsTheStyleWin) {
  Properties.SetFontBold(true);
  Properties.SetForeColor(0xFF010203);
  // Clears the use bit alone; the stored bold stays true but no longer counts in a merge.
  Properties.ResetUse(TOption::UseFontBold);
  EXPECT_TRUE(Properties.FontBold());
  EXPECT_FALSE(Properties.UseFontBold());
  EXPECT_TRUE(Properties.UseForeColor());

  TestCharacterOwner style(Part);
  // False is also the default, yet setting it marks bold as used, and that bit is what lets the
  // style win below.
  style.Properties->SetFontBold(false);
  TdxMergedCharacterProperties merged(Properties);
  // Merge fills in what the receiver does not use: bold comes from the style, while the used
  // colour stays 0xFF010203.
  merged.Merge(*style.Properties);
  EXPECT_FALSE(merged.Info()->FontBold());
  EXPECT_EQ(merged.Info()->ForeColor(), 0xFF010203u);

  // Option numbers outside 0 to 15 read as unused instead of raising.
  EXPECT_FALSE(Properties.UseVal(16));
  EXPECT_FALSE(Properties.UseVal(-1));
  EXPECT_TRUE(Properties.UseVal(static_cast<int32_t>(TOption::UseForeColor)));

  Properties.ResetAllUse();
  EXPECT_EQ(Properties.ForeColor(), 0xFF010203u);
  for (int32_t option = 0; option < 16; ++option)
    EXPECT_FALSE(Properties.UseVal(option));
  // Unlike ResetAllUse, which keeps the colour, Reset drops the values too by returning to the
  // default item.
  Properties.Reset();
  EXPECT_EQ(Properties.Index(), 0);
}

TEST_F(CharacterPropertiesTest, MergeKeepsWhatTheReceiverUses) {
  Properties.SetForeColor(0xFF0000AA);
  TestCharacterOwner other(Part);
  other.Properties->SetForeColor(0xFF0000BB);
  other.Properties->SetFontItalic(true);
  const int32_t history = HistoryCount();
  // Both sides use the colour, so the receiver keeps 0xFF0000AA. Italic is used by the other side
  // alone, so its value and its use bit come across, as one undo item with the batch mask.
  Properties.Merge(*other.Properties);
  EXPECT_EQ(Properties.ForeColor(), 0xFF0000AAu);
  EXPECT_TRUE(Properties.FontItalic());
  EXPECT_TRUE(Properties.UseFontItalic());
  EXPECT_EQ(HistoryCount(), history + 1);
  EXPECT_EQ(Model->ChangeActions.back(), ActionsOf(0x803B));
}

// Run, then style, then document defaults: each property from the first
// source that uses it; the options end as the union.
TEST_F(CharacterPropertiesTest, MergedPropertiesTakeEachValueFromTheFirstSourceUsingIt) {
  TestCharacterOwner style(Part);
  TestCharacterOwner defaults(Part);
  // The default item at index 1 uses all sixteen options, so merging it last leaves no property
  // unresolved.
  defaults.Properties->SetIndexInitial(
      TdxCharacterFormattingCache::DefaultCharacterFormattingIndex);
  Properties.SetFontItalic(true);
  style.Properties->SetFontItalic(false);
  style.Properties->SetDoubleFontSize(40);
  style.Properties->SetHidden(true);

  TdxMergedCharacterProperties merged(Properties);
  merged.Merge(*style.Properties);
  // Merging goes on in the copy, so merged still shows the state after run and style.
  TdxMergedCharacterProperties copy(merged);
  copy.Merge(*defaults.Properties);
  EXPECT_TRUE(copy.Info()->FontItalic());
  EXPECT_EQ(copy.Info()->DoubleFontSize(), 40);
  EXPECT_TRUE(copy.Info()->Hidden());
  // Neither run nor style uses the font name, so it falls through to the defaults.
  EXPECT_EQ(copy.Info()->FontName(), u"Calibri");
  EXPECT_EQ(copy.Options(), TdxCharacterFormattingOptions::AllOptions());
  EXPECT_FALSE(merged.Options().GetValue(TOption::UseFontName)) << "a copy merges on its own";

  TestCharacterOwner target(Part);
  target.Properties->CopyFrom(copy);
  EXPECT_EQ(target.Properties->DoubleFontSize(), 40);
  // CopyFrom takes the merged options along with the values: NoProof was used by the defaults
  // alone.
  EXPECT_TRUE(target.Properties->UseNoProof());
}

TEST_F(CharacterPropertiesTest, ApplyPropertiesDiffSetsWhatDiffersThroughTheSetters) {
  auto targetMerged = TdxCharacterFormattingInfo::CreateDefaultItem();
  auto sourceMerged = CloneOf(targetMerged.get());
  sourceMerged->SetFontBold(true);
  sourceMerged->SetFontName(u"Calibri Light");
  sourceMerged->SetNoProof(true);

  // The two resolved values are compared with each other, and the three properties that differ are
  // set on the first argument from the last one.
  TdxCharacterProperties::ApplyPropertiesDiff(Properties, *targetMerged, *sourceMerged);
  EXPECT_EQ(HistoryCount(), 3) << "each property is its own undo item";
  EXPECT_TRUE(Properties.FontBold());
  EXPECT_EQ(Properties.FontName(), u"Calibri Light");
  EXPECT_TRUE(Properties.NoProof());
  int32_t used = 0;
  for (int32_t option = 0; option < 16; ++option)
    used += Properties.UseVal(option) ? 1 : 0;
  // Properties equal on both sides get no use bit, so a later merge can still fill them from a
  // style.
  EXPECT_EQ(used, 3);
}

TEST_F(CharacterPropertiesTest, CacheItemSettersRecordUseAndSkipUnchangedUsedValues) {
  TdxCharacterFormattingBase item(Part, Model.get(), Model->CharacterCache()->GetItem(0)->Info(),
                                  TdxCharacterFormattingOptions());
  item.SetDoubleFontSize(22); // the current value, not yet used
  EXPECT_TRUE(item.Options().GetValue(TOption::UseDoubleFontSize));
  item.SetFontName(u"Arial");
  item.ResetUse({TOption::UseDoubleFontSize});
  // ResetUse cleared the size bit and left the font name's in place; the size itself stays 22.
  EXPECT_EQ(item.Options().Value(), TdxUsedCharacterFormattingOptions{TOption::UseFontName});
  EXPECT_EQ(item.DoubleFontSize(), 22);

  // Items of two models compare by value.
  auto otherModel = Construct<TestCharacterDocumentModel>();
  // Part and model differ while info and options are the same, so equality must not depend on
  // where an item belongs.
  TdxCharacterFormattingBase other(otherModel->MainPart(), otherModel.get(), item.Info(),
                                   item.Options());
  EXPECT_TRUE(item.Equals(&other));
  other.SetFontBold(true);
  // One setter on one side ends the equality: other now has bold on and marked as used, item has
  // neither.
  EXPECT_FALSE(item.Equals(&other));
}

TEST(CharacterPropertiesCreationTest, RequiresAnOwner) {
  // The holder reports changes to its owner and gets its undo items from it, so a null owner is
  // refused at construction, not at the first setter.
  EXPECT_THROW(TdxCharacterProperties(nullptr), EArgumentNilException);
}

} // namespace
} // namespace zendrel::test
