/*
 * Exercises paragraph frame formatting on three levels: the table of change actions, the caches of
 * frame values, and the holder TdxFrameProperties with its merged form. A holder keeps an index
 * into its model's cache, so a setter moves it to another entry, records an undo item and notifies
 * its owner. The tests follow that path through the index, the use options, the history count and
 * the recorded change actions. History, changes and cache entries pile up during a test, so the
 * expected counts and indexes depend on the steps before them.
 */
#include "engine/formatting/FrameProperties.h"

#include <gtest/gtest.h>

#include "engine/model/ContentType.h"
#include "tests/engine/formatting/HolderTestSupport.h"

namespace zendrel::test {
namespace {

using TFrameMask = TdxParagraphFrameFormattingMask;
using TFrameOptions = TdxParagraphFrameFormattingOptions;
using TFrameKind = TdxParagraphFrameFormattingChangeType;
using THRule = TdxParagraphFrameHorizontalRule;
using THAlign = TdxParagraphFrameHorizontalPositionAlignment;
using TVAlign = TdxParagraphFrameVerticalPositionAlignment;
using TVType = TdxParagraphFrameVerticalPositionType;
using TWrap = TdxParagraphFrameTextWrapType;
using A = TdxDocumentModelChangeAction;

// Compared as a whole set, so a frame change that reports one action more or one fewer fails.
const TdxDocumentModelChangeActions FrameActions{A::Redraw, A::ResetPrimaryLayout,
                                                 A::ResetSecondaryLayout, A::ResetSelectionLayout,
                                                 A::ResetRuler};

// Starts from empty options and sets just the listed bits. Comparing a holder's options with the
// result therefore also proves that no other property was marked as used.
TFrameOptions FrameUsed(std::initializer_list<TFrameMask> AMasks) {
  TFrameOptions result;
  for (TFrameMask mask : AMasks)
    result.SetValue(mask, true);
  return result;
}

TEST(FrameChangeActionsTest, EveryKindButNoneResetsTheLayout) {
  EXPECT_TRUE(GetParagraphFrameFormattingChangeActions(TFrameKind::None).Empty());
  // The loop relies on None being 0 and on BatchUpdate being the last kind, with no gaps between
  // them. A kind numbered after BatchUpdate would not be reached.
  for (int kind = 1; kind <= static_cast<int>(TFrameKind::BatchUpdate); ++kind)
    EXPECT_EQ(GetParagraphFrameFormattingChangeActions(static_cast<TFrameKind>(kind)), FrameActions)
        << kind;
}

TEST(FrameInfoCacheTest, HoldsAFreshValueAndTheReadersDefault) {
  auto cache = Construct<TdxParagraphFrameFormattingInfoCache>(nullptr, nullptr);
  // Index 0 holds a plainly constructed info and index 1 the one from CreateDefaultInfo.
  // DefaultItem answers the first, so the two notions of default must not be mixed up.
  ASSERT_EQ(cache->Count(), 2);
  TdxParagraphFrameFormattingInfo fresh;
  EXPECT_TRUE(cache->DefaultItem()->Equals(&fresh));
  auto defaults = TdxParagraphFrameFormattingInfoCache::CreateDefaultInfo();
  EXPECT_EQ(defaults->HorizontalPositionAlignment(), THAlign::Left);
  EXPECT_EQ(defaults->VerticalPositionAlignment(), TVAlign::Inline);
  EXPECT_EQ(cache->GetItemIndex(defaults.get()), 1);
}

// The base class builds Model and Owner before Frame is constructed on that Owner, so Frame starts
// on entry 0 of the model's own cache.
struct FramePropertiesTest : HolderTestBase {
  TdxParagraphFrameFormattingCache* Cache() const {
    return Model->HolderCache()->ParagraphFrameFormattingCache();
  }
  TdxFrameProperties Frame{&Owner};
};

// The three entries share one info and differ only in their options: entry 0 uses nothing, entries
// 1 and 2 use everything. Entries 1 and 2 are thus equal duplicates, and their order matters
// because holders refer to entries by index.
TEST_F(FramePropertiesTest, TheCacheStartsWithThreeDefaultItems) {
  TdxParagraphFrameFormattingCache* cache = Cache();
  ASSERT_EQ(cache->Count(), 3);
  const TdxParagraphFrameFormattingInfo* defaults = cache->DefaultParagraphFrameFormattingInfo();
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(cache->GetItem(i)->Info()->Equals(defaults)) << i;
    EXPECT_EQ(cache->GetItem(i)->PieceTable(), Model->MainPart()) << i;
  }
  EXPECT_EQ(cache->GetItem(0)->Options(), TFrameOptions::EmptyOptions());
  EXPECT_EQ(cache->GetItem(1)->Options(), TFrameOptions::AllOptions());
  EXPECT_TRUE(cache->GetItem(1)->Equals(cache->GetItem(2)));
  // Built outside the cache and equal to both entry 1 and entry 2, so the index found for it shows
  // which duplicate a lookup prefers. MakeDefault is expected to land on that same index 2.
  TdxParagraphFrameFormattingBase everyOption(Model->MainPart(), Model.get(), defaults,
                                              TFrameOptions::AllOptions());
  EXPECT_EQ(cache->GetItemIndex(&everyOption), 2) << "the newest equal item wins";
  TdxParagraphFrameFormattingInfo fresh;
  EXPECT_TRUE(cache->EmptyParagraphFrameFormattingInfo()->Equals(&fresh));

  // The exception's message is the name of the missing argument.
  EXPECT_EQ(MessageOf<EArgumentNilException>(
                [] { Construct<TdxParagraphFrameFormattingCache>(nullptr); }),
            u"ADocumentModel");
}

TEST_F(FramePropertiesTest, ASetterMarksTheValueUsedAndTellsTheOwner) {
  EXPECT_EQ(Frame.Index(), 0);
  Frame.SetX(1440);
  EXPECT_EQ(Frame.X(), 1440);
  EXPECT_TRUE(Frame.UseX());
  EXPECT_FALSE(Frame.UseY());
  EXPECT_EQ(HistoryCount(), 1);
  EXPECT_EQ(LastActions(), FrameActions);
  // The owner is told once per change of the index, here for the move away from entry 0.
  EXPECT_EQ(Owner.ChangedCount, 1);

  Frame.SetX(1440);
  EXPECT_EQ(HistoryCount(), 1) << "a used property with its value changes nothing";

  // Writing the value it has while the property is not used marks it.
  ASSERT_EQ(Frame.TextWrapType(), TWrap::Auto);
  // Kept to show that the use bit is part of the cached value: the wrap type stays Auto, yet
  // marking it as used needs another entry and so another index.
  const int32_t before = Frame.Index();
  Frame.SetTextWrapType(TWrap::Auto);
  EXPECT_TRUE(Frame.UseTextWrapType());
  EXPECT_NE(Frame.Index(), before);

  // Undo takes back only the last item, so the index returns to the entry with X used. The owner
  // has then been told three times: SetX, SetTextWrapType and the undo. The repeated SetX(1440)
  // added nothing.
  Model->Undo();
  EXPECT_EQ(Frame.Index(), before);
  EXPECT_EQ(Owner.ChangedCount, 3) << "undo tells the owner as well";
}

// Table test against mixed-up wiring. A setter that writes a neighbouring field fails its Check,
// and one that marks a neighbouring flag fails the comparison of options.
TEST_F(FramePropertiesTest, EverySetterWritesItsOwnPropertyAndFlag) {
  struct Case {
    const char* Name;
    std::function<void(TdxFrameProperties&)> Set;
    std::function<bool(const TdxFrameProperties&)> Check;
    // The one use flag that Set is expected to turn on.
    TFrameMask Mask;
  };
  using F = TdxFrameProperties;
  const Case cases[] = {
      {"HorizontalPosition", [](F& p) { p.SetHorizontalPosition(-5); },
       [](const F& p) { return p.HorizontalPosition() == -5; }, TFrameMask::UseHorizontalPosition},
      {"VerticalPosition", [](F& p) { p.SetVerticalPosition(7); },
       [](const F& p) { return p.VerticalPosition() == 7; }, TFrameMask::UseVerticalPosition},
      {"HorizontalPadding", [](F& p) { p.SetHorizontalPadding(3); },
       [](const F& p) { return p.HorizontalPadding() == 3; }, TFrameMask::UseHorizontalPadding},
      {"VerticalPadding", [](F& p) { p.SetVerticalPadding(4); },
       [](const F& p) { return p.VerticalPadding() == 4; }, TFrameMask::UseVerticalPadding},
      {"HorizontalRule", [](F& p) { p.SetHorizontalRule(THRule::Exact); },
       [](const F& p) { return p.HorizontalRule() == THRule::Exact; },
       TFrameMask::UseHorizontalRule},
      {"TextWrapType", [](F& p) { p.SetTextWrapType(TWrap::Tight); },
       [](const F& p) { return p.TextWrapType() == TWrap::Tight; }, TFrameMask::UseTextWrapType},
      {"X", [](F& p) { p.SetX(10); }, [](const F& p) { return p.X() == 10; }, TFrameMask::UseX},
      {"Y", [](F& p) { p.SetY(11); }, [](const F& p) { return p.Y() == 11; }, TFrameMask::UseY},
      {"Width", [](F& p) { p.SetWidth(12); }, [](const F& p) { return p.Width() == 12; },
       TFrameMask::UseWidth},
      {"Height", [](F& p) { p.SetHeight(13); }, [](const F& p) { return p.Height() == 13; },
       TFrameMask::UseHeight},
      {"HorizontalPositionAlignment",
       [](F& p) { p.SetHorizontalPositionAlignment(THAlign::Right); },
       [](const F& p) { return p.HorizontalPositionAlignment() == THAlign::Right; },
       TFrameMask::UseHorizontalPositionAlignment},
      {"VerticalPositionAlignment", [](F& p) { p.SetVerticalPositionAlignment(TVAlign::Bottom); },
       [](const F& p) { return p.VerticalPositionAlignment() == TVAlign::Bottom; },
       TFrameMask::UseVerticalPositionAlignment},
      {"HorizontalPositionType",
       [](F& p) { p.SetHorizontalPositionType(TdxParagraphFrameHorizontalPositionType::Page); },
       [](const F& p) {
         return p.HorizontalPositionType() == TdxParagraphFrameHorizontalPositionType::Page;
       },
       TFrameMask::UseHorizontalPositionType},
      {"VerticalPositionType", [](F& p) { p.SetVerticalPositionType(TVType::Paragraph); },
       [](const F& p) { return p.VerticalPositionType() == TVType::Paragraph; },
       TFrameMask::UseVerticalPositionType},
      {"DropCap", [](F& p) { p.SetDropCap(TdxDropCapLocation::Margin); },
       [](const F& p) { return p.DropCap() == TdxDropCapLocation::Margin; },
       TFrameMask::UseDropCap},
      {"DropCapVerticalHeightInLines", [](F& p) { p.SetDropCapVerticalHeightInLines(3); },
       [](const F& p) { return p.DropCapVerticalHeightInLines() == 3; },
       TFrameMask::UseDropCapVerticalHeightInLines},
      {"LockFrameAnchorToParagraph", [](F& p) { p.SetLockFrameAnchorToParagraph(true); },
       [](const F& p) { return p.LockFrameAnchorToParagraph(); },
       TFrameMask::UseLockFrameAnchorToParagraph},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new holder per case starts on entry 0 with no use bits. With a shared holder the bits of
    // earlier cases would remain and the exact comparison below would fail from the second case
    // on.
    TdxFrameProperties frame(&Owner);
    c.Set(frame);
    EXPECT_TRUE(c.Check(frame));
    EXPECT_EQ(frame.Info()->Options(), FrameUsed({c.Mask}));
    EXPECT_EQ(LastActions(), FrameActions);
  }
}

// The undo items go to the main piece table, wherever the owner lives.
TEST_F(FramePropertiesTest, UndoItemsAreRecordedInTheMainPieceTable) {
  // A content type of the same model with a piece table of its own. The assertion after it guards
  // the premise: if both piece tables were the same, the checks below could not tell where the
  // undo item went and where the actions went.
  auto* header = TdxContentTypeBase::Create<TestContentType>(Model.get());
  ASSERT_NE(header->PieceTable(), Model->MainPart());
  TTestParagraphOwner headerOwner(header->PieceTable());
  TdxFrameProperties frame(&headerOwner);
  EXPECT_EQ(frame.DocumentModelPart(), header->PieceTable());
  frame.SetWidth(2000);
  ASSERT_EQ(HistoryCount(), 1);
  EXPECT_EQ(Model->History()->GetItem(0)->PieceTable(), Model->MainPart());
  EXPECT_EQ(Model->Changes.back().PieceTable, header->PieceTable())
      << "the actions go to the owner's piece table";
}

// Walks one holder through the operations that act on many properties at once. Each step builds on
// the state the previous one left.
TEST_F(FramePropertiesTest, WholeValueOperations) {
  Frame.SetX(100);
  Frame.SetWidth(200);
  // Clears the use bit of the masks given and no others, so Width stays used. The value 100 stays
  // in the info although X no longer counts as used.
  Frame.ResetUse(TdxFrameProperties::TMasks{TFrameMask::UseX});
  EXPECT_FALSE(Frame.UseX());
  EXPECT_TRUE(Frame.UseWidth());
  EXPECT_EQ(Frame.X(), 100) << "only the use bit is cleared";
  // Clears the remaining use bits. As ResetUse kept the value of X, it takes the separate Reset
  // below to get back to entry 0.
  Frame.ResetAllUse();
  EXPECT_FALSE(Frame.UseWidth());
  Frame.Reset();
  EXPECT_EQ(Frame.Index(), 0);

  // The steps above have already recorded undo items, so the checks below count from here instead
  // of from zero.
  const int32_t history = HistoryCount();
  Frame.MakeDefault();
  // Index 2 is the newer of the two cached defaults with every option used, which is why
  // properties that were never set here now report as used.
  EXPECT_EQ(Frame.Index(), 2);
  EXPECT_TRUE(Frame.UseX() && Frame.UseLockFrameAnchorToParagraph());
  EXPECT_EQ(Frame.HorizontalPositionAlignment(), THAlign::Left);
  EXPECT_EQ(HistoryCount(), history + 1);
  EXPECT_EQ(LastActions(), FrameActions);
  // The holder already stands on entry 2, so the index does not move and no undo item is made.
  Frame.MakeDefault();
  EXPECT_EQ(HistoryCount(), history + 1);
}

// With paragraph formatting disabled a setter returns without an error and without any trace: the
// index stays on entry 0 and no undo item is recorded. Callers cannot rely on a setter having
// taken effect.
TEST_F(FramePropertiesTest, SettersDoNothingWithoutParagraphFormatting) {
  Model->Capabilities()->SetParagraphFormatting(TdxDocumentCapability::Disabled);
  Frame.SetX(100);
  EXPECT_EQ(Frame.Index(), 0);
  EXPECT_FALSE(Frame.UseX());
  EXPECT_EQ(HistoryCount(), 0);
}

// Merging fills gaps and does not overwrite. Frame uses X and style uses X and Y, so X stays 100
// while Y becomes 600 together with its use bit. Merging therefore has to run from the most
// specific source to the most general.
TEST_F(FramePropertiesTest, MergeTakesWhatTheHolderDoesNotUse) {
  TdxFrameProperties style(&Owner);
  style.SetX(500);
  style.SetY(600);
  Frame.SetX(100);
  Frame.Merge(style);
  EXPECT_EQ(Frame.X(), 100);
  EXPECT_EQ(Frame.Y(), 600);
  EXPECT_TRUE(Frame.UseY());

  TdxMergedFrameProperties merged(Frame);
  TdxFrameProperties defaults(&Owner);
  defaults.MakeDefault();
  // The defaults use every option, so merging them last fills whatever is still open and leaves
  // all options used. X keeps the 100 it had from Frame.
  merged.Merge(defaults);
  EXPECT_EQ(merged.Options(), TFrameOptions::AllOptions());
  EXPECT_EQ(merged.X(), 100);
  EXPECT_EQ(merged.HorizontalPositionAlignment(), THAlign::Left);

  // Copying a merged result back takes its values and options.
  TdxFrameProperties copy(&Owner);
  copy.CopyFrom(merged);
  // The copy does not keep a private value: its index is the one the cache finds for the merged
  // values and options.
  EXPECT_EQ(copy.Index(), Cache()->GetItemIndex(copy.Info()));
  EXPECT_EQ(copy.Info()->Options(), TFrameOptions::AllOptions());
  EXPECT_EQ(copy.Y(), 600);
}

using TFrameSetter = std::function<void(TdxFrameProperties&)>;

// A use bit alone does not make a frame: setting the wrap type to Auto marks it as used and the
// answer is still no. A height of 300 does not count either while the rule is Auto, whereas X
// 1440, the paragraph reference and centring each do.
TEST_F(FramePropertiesTest, MergedValuesTellWhetherAParagraphIsInAFrame) {
  struct Case {
    const char* Name;
    TFrameSetter Set;
    bool Expected;
  };
  const Case cases[] = {
      {"nothing used", [](TdxFrameProperties&) {}, false},
      {"X 1440", [](TdxFrameProperties& p) { p.SetX(1440); }, true},
      {"only Auto wrapping", [](TdxFrameProperties& p) { p.SetTextWrapType(TWrap::Auto); }, false},
      {"paragraph reference",
       [](TdxFrameProperties& p) { p.SetVerticalPositionType(TVType::Paragraph); }, true},
      {"height with Auto rule", [](TdxFrameProperties& p) { p.SetHeight(300); }, false},
      {"Center alignment",
       [](TdxFrameProperties& p) { p.SetHorizontalPositionAlignment(THAlign::Center); }, true},
  };
  for (const Case& c : cases) {
    TdxFrameProperties frame(&Owner);
    c.Set(frame);
    // The question is put to the merged form, built here from a single holder with nothing merged
    // into it.
    EXPECT_EQ(TdxMergedFrameProperties(frame).IsParagraphFrame(), c.Expected) << c.Name;
  }
}

// Two frames can merge when the differences between them have no weight. Alignments are ignored
// once X is used, and heights are ignored under the Auto rule, but 100 against 200 counts under
// Exact. Differing widths prevent the merge.
TEST_F(FramePropertiesTest, CanMergeConsecutiveFrames) {
  struct Case {
    const char* Name;
    // Applied to both holders before First and Second, to set up the condition under which their
    // difference is judged.
    TFrameSetter Both;
    TFrameSetter First;
    TFrameSetter Second;
    bool Expected;
  };
  auto alignLeft = [](TdxFrameProperties& p) { p.SetHorizontalPositionAlignment(THAlign::Left); };
  auto alignRight = [](TdxFrameProperties& p) { p.SetHorizontalPositionAlignment(THAlign::Right); };
  const Case cases[] = {
      {"alignments differ, X used", [](TdxFrameProperties& p) { p.SetX(0); }, alignLeft, alignRight,
       true},
      {"alignments differ, no X", [](TdxFrameProperties&) {}, alignLeft, alignRight, false},
      {"heights differ, Auto rule", [](TdxFrameProperties&) {},
       [](TdxFrameProperties& p) { p.SetHeight(100); },
       [](TdxFrameProperties& p) { p.SetHeight(200); }, true},
      {"heights differ, Exact rule",
       [](TdxFrameProperties& p) { p.SetHorizontalRule(THRule::Exact); },
       [](TdxFrameProperties& p) { p.SetHeight(100); },
       [](TdxFrameProperties& p) { p.SetHeight(200); }, false},
      {"widths differ", [](TdxFrameProperties&) {}, [](TdxFrameProperties& p) { p.SetWidth(100); },
       [](TdxFrameProperties& p) { p.SetWidth(200); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TdxFrameProperties first(&Owner);
    TdxFrameProperties second(&Owner);
    c.Both(first);
    c.Both(second);
    c.First(first);
    c.Second(second);
    EXPECT_EQ(first.CanMerge(second), c.Expected);
    // The merged form must give the same answer as the holders it was built from.
    EXPECT_EQ(TdxMergedFrameProperties(first).CanMerge(TdxMergedFrameProperties(second)),
              c.Expected);
  }
}

// Merged values compare by their info alone, while holders also take the use options into account.
// Equal objects must return equal hash codes in both cases.
TEST_F(FramePropertiesTest, Equality) {
  TdxFrameProperties used(&Owner);
  used.SetTextWrapType(TWrap::Auto);
  // Equal values with other use masks: the merged values are equal, the
  // holders are not.
  TdxMergedFrameProperties mergedUsed(used);
  // Frame has no property in use, so the two merged values differ only in the use bit of the wrap
  // type.
  TdxMergedFrameProperties mergedPlain(Frame);
  EXPECT_TRUE(mergedUsed.Equals(&mergedPlain));
  EXPECT_EQ(mergedUsed.GetHashCode(), mergedPlain.GetHashCode());
  EXPECT_FALSE(mergedUsed.Equals(nullptr));
  EXPECT_FALSE(used.Equals(&Frame));

  TdxFrameProperties same(&Owner);
  same.SetTextWrapType(TWrap::Auto);
  EXPECT_TRUE(same.Equals(&used));
  EXPECT_EQ(same.GetHashCode(), used.GetHashCode());
  TdxTabProperties tabs(&Owner);
  // A holder of another class is not equal, even on the same owner.
  EXPECT_FALSE(Frame.Equals(&tabs));

  // Of another model: compared by value.
  auto otherModel = Construct<THolderTestModel>();
  TTestParagraphOwner otherOwner(otherModel->MainPieceTable());
  TdxFrameProperties other(&otherOwner);
  // The extra SetX(1) adds an entry that the first model lacks, to push the indexes apart. Each
  // cache begins with entries 0 to 2 and appends new values, so other moves to 3, 4 and 5 while
  // used moves to 3 and 4. Equality below can then only come from the values.
  other.SetX(1);
  other.SetX(5);
  other.SetTextWrapType(TWrap::Auto);
  used.SetX(5);
  EXPECT_NE(other.Index(), used.Index());
  EXPECT_TRUE(other.Equals(&used));
  other.SetY(1);
  EXPECT_FALSE(other.Equals(&used));
}

// The diff compares two plain infos and writes to the holder what differs, taking the value from
// the last argument. Properties equal in both stay unmarked, so exactly three use bits are
// expected here.
TEST_F(FramePropertiesTest, ApplyPropertiesDiffSetsWhatDiffers) {
  TdxParagraphFrameFormattingInfo target;
  TdxParagraphFrameFormattingInfo source;
  source.SetX(300);
  source.SetDropCap(TdxDropCapLocation::Drop);
  source.SetLockFrameAnchorToParagraph(true);
  TdxFrameProperties::ApplyPropertiesDiff(Frame, target, source);
  EXPECT_EQ(Frame.X(), 300);
  EXPECT_EQ(Frame.DropCap(), TdxDropCapLocation::Drop);
  EXPECT_TRUE(Frame.LockFrameAnchorToParagraph());
  EXPECT_EQ(Frame.Info()->Options(), FrameUsed({TFrameMask::UseX, TFrameMask::UseDropCap,
                                                TFrameMask::UseLockFrameAnchorToParagraph}));
}

// A holder reaches its model and cache through its owner, so a null owner is refused at
// construction. The message names the argument.
TEST(FramePropertiesCreationTest, RequiresAnOwner) {
  EXPECT_EQ(MessageOf<EArgumentNilException>([] { TdxFrameProperties frame(nullptr); }),
            u"DocumentModelPart");
}

} // namespace
} // namespace zendrel::test
