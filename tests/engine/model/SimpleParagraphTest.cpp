/*
 * Exercises the simple paragraph against a live model: merged formatting and its cached index,
 * style changes, hidden state, frames, tabs, inheritance and the lazily made box collection. Tests
 * build paragraphs with AddTextParagraph, where each number in the list yields one text run and a
 * mark run closes the paragraph, then change them and compare own values with merged ones. The
 * fixture's model is the shared witness: its undo history shows which writes are recorded, and its
 * logged changes show which actions and run range a write reports. Cached indexes read -1 while
 * nothing is cached, so several tests fill a cache first to make a later reset observable.
 */
#include "engine/model/SimpleParagraph.h"

#include <gtest/gtest.h>

#include "engine/model/SimpleParagraphBoxCollection.h"
#include "tests/engine/model/SimpleParagraphTestSupport.h"

namespace zendrel::test {
namespace {

using TAction = TdxDocumentModelChangeAction;
using TAlign = TdxRichEditParagraphAlignment;

using SimpleParagraphTest = SimpleParagraphTestBase;

// Follows the merged index through its cycle: -1 before the first read, filled by a getter,
// dropped by a setter, then looked up again after undo.
TEST_F(SimpleParagraphTest, ReadersGiveTheMergedValueAndWritersTheOwnOne) {
  TestSimpleParagraph* paragraph = AddTextParagraph({3});
  EXPECT_EQ(paragraph->MergedParagraphFormattingCacheIndex(), -1);
  EXPECT_TRUE(paragraph->WidowOrphanControl()) << "from the defaults";
  EXPECT_EQ(paragraph->Alignment(), TAlign::Left);
  // The getters above filled the cache as a side effect. The index is kept so that the end of the
  // test can compare against it.
  const int32_t merged = paragraph->MergedParagraphFormattingCacheIndex();
  EXPECT_GE(merged, 0);

  paragraph->SetAlignment(TAlign::Center);
  // A count of 1 also shows that building the paragraph and reading its values left nothing in the
  // history.
  EXPECT_EQ(HistoryCount(), 1);
  EXPECT_TRUE(paragraph->ParagraphProperties()->UseAlignment());
  EXPECT_EQ(paragraph->MergedParagraphFormattingCacheIndex(), -1) << "dropped by the change";
  EXPECT_EQ(paragraph->Alignment(), TAlign::Center);
  EXPECT_TRUE(paragraph->WidowOrphanControl()) << "the defaults still fill the rest";

  paragraph->SetLeftIndent(720);
  paragraph->SetKeepWithNext(true);
  paragraph->SetOutlineLevel(2);
  EXPECT_EQ(paragraph->LeftIndent(), 720);
  EXPECT_TRUE(paragraph->KeepWithNext());
  EXPECT_EQ(paragraph->OutlineLevel(), 2);

  // Four undos match the four setters above: alignment, left indent, keep with next and outline
  // level. Adding another recorded write to this test needs another undo here, or the defaults
  // checked below are not reached.
  Model->Undo();
  Model->Undo();
  Model->Undo();
  Model->Undo();
  EXPECT_EQ(paragraph->Alignment(), TAlign::Left);
  EXPECT_EQ(paragraph->LeftIndent(), 0);
  // Equal merged values share one index, so returning to the starting formatting gives the index
  // noted at the start, not a new one. The call is the computing getter because the undos dropped
  // the cached index.
  EXPECT_EQ(paragraph->GetMergedParagraphFormattingIndex(), merged) << "the same value again";
}

TEST_F(SimpleParagraphTest, StyleIndexChangesAreUndoableAndResetTheMergedIndex) {
  AddTextParagraph({3});
  TestSimpleParagraph* paragraph = AddTextParagraph({2, 2});
  // Fills the cache, since the later check for -1 would prove nothing on a paragraph whose merged
  // index was never computed.
  paragraph->GetMergedParagraphFormattingIndex();
  paragraph->SetParagraphStyleIndex(0);
  EXPECT_EQ(HistoryCount(), 0) << "the current index";

  const int32_t quote = Model->ParagraphStyles()->IndexOf(AddParagraphStyle(u"Quote"));
  // The baseline is taken after the style is added, so that whatever adding a style records does
  // not count towards the one item expected from the style change.
  const int32_t history = HistoryCount();
  Model->ChangeActions.clear();
  paragraph->SetParagraphStyleIndex(quote);
  EXPECT_EQ(paragraph->ParagraphStyleIndex(), quote);
  EXPECT_EQ(HistoryCount(), history + 1);
  EXPECT_EQ(paragraph->MergedParagraphFormattingCacheIndex(), -1);
  ASSERT_EQ(Model->ChangeActions.size(), 1u);
  // The whole action set is compared, so an action added to or removed from a style change fails
  // here even if the layout still comes out right.
  EXPECT_EQ(Model->ChangeActions[0],
            (TdxDocumentModelChangeActions{TAction::Redraw, TAction::ResetPrimaryLayout,
                                           TAction::ResetSecondaryLayout,
                                           TAction::ResetSelectionLayout, TAction::ResetRuler}));
  // Run indexes count across the table. The first paragraph, {3}, holds runs 0 and 1 (text and
  // mark), so {2, 2} starts at run 2 and its mark is run 4.
  EXPECT_EQ(Model->Changes.back().StartRunIndex, 2);
  EXPECT_EQ(Model->Changes.back().EndRunIndex, 4);

  Model->Undo();
  EXPECT_EQ(paragraph->ParagraphStyleIndex(), 0);
  EXPECT_EQ(RaisedMessage([&] { paragraph->SetParagraphStyleIndex(-1); }), InternalErrorMessage);
  // The item is built for index 7 although the test adds just two paragraphs. Building it is
  // accepted; the bad index is caught when Redo tries to use it.
  TdxChangeParagraphStyleIndexHistoryItem stray(Table, 7, 0, 1);
  EXPECT_EQ(RaisedMessage([&] { stray.Redo(); }), InternalErrorMessage);
}

TEST_F(SimpleParagraphTest, AParagraphIsHiddenWhenAllItsRunsAreIncludingTheMark) {
  TestSimpleParagraph* paragraph = AddTextParagraph({2, 3});
  EXPECT_FALSE(paragraph->IsHidden());
  // With {2, 3} the text runs are 0 and 1 and the mark is run 2, which is why hiding the first two
  // is not enough.
  Run(0)->SetHidden(true);
  Run(1)->SetHidden(true);
  EXPECT_FALSE(paragraph->IsHidden()) << "the mark is visible";
  Run(2)->SetHidden(true);
  EXPECT_TRUE(paragraph->IsHidden());
}

TEST_F(SimpleParagraphTest, ResettingCachedIndicesByType) {
  TestSimpleParagraph* paragraph = AddTextParagraph({2});
  // Runs again for each case, because the previous case may have dropped one of the indexes and a
  // reset can be seen only on a filled cache.
  auto fill = [&] {
    paragraph->GetMergedParagraphFormattingIndex();
    Run(0)->MergedCharacterFormatting();
    paragraph->BoxCollection()->SetParagraphStartRunIndex(0);
  };
  struct TCase {
    TdxResetFormattingCacheType Type;
    bool ParagraphReset;
    bool RunReset;
  };
  for (const TCase& c : {TCase{TdxResetFormattingCacheType::Paragraph, true, false},
                         TCase{TdxResetFormattingCacheType::Character, false, true},
                         TCase{TdxResetFormattingCacheType::All, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.Type));
    fill();
    paragraph->ResetCachedIndices(c.Type);
    // Comparing the "is negative" result with the flag checks both directions: the requested index
    // is dropped, and the other one survives a reset of the wrong type.
    EXPECT_EQ(paragraph->MergedParagraphFormattingCacheIndex() < 0, c.ParagraphReset);
    EXPECT_EQ(Run(0)->MergedCharacterFormattingCacheIndex() < 0, c.RunReset);
    // The box collection has no flag in the table of cases, since it is expected to be invalid
    // after all three types.
    EXPECT_FALSE(paragraph->BoxCollection()->IsValid());
  }
}

TEST_F(SimpleParagraphTest, FrameValues) {
  TestSimpleParagraph* paragraph = AddTextParagraph({2});
  EXPECT_FALSE(paragraph->HasFrameProperties());
  EXPECT_EQ(paragraph->GetMergedFrameProperties(), nullptr);

  paragraph->CreateFrameProperties();
  paragraph->FrameProperties()->SetWidth(1440);
  EXPECT_TRUE(paragraph->HasMergedFrameProperties());
  EXPECT_TRUE(paragraph->HasParagraphFrame());
  EXPECT_EQ(paragraph->GetMergedFrameProperties()->Width(), 1440);

  // A frame set to the default stands for "no frame".
  paragraph->SetDefaultFrameProperties();
  // The own frame object still exists here, yet the merged view denies a frame. Code that asks
  // whether a paragraph is framed therefore cannot rely on HasFrameProperties alone.
  EXPECT_TRUE(paragraph->HasFrameProperties());
  EXPECT_FALSE(paragraph->HasMergedFrameProperties());
  EXPECT_FALSE(paragraph->HasParagraphFrame());

  // Assigning copies; nil drops the own values.
  TestSimpleParagraph* other = AddTextParagraph({1});
  other->CreateFrameProperties();
  other->FrameProperties()->SetHeight(300);
  paragraph->SetFrameProperties(other->FrameProperties());
  // Equal indexes mean that both paragraphs refer to the same stored frame value, height 300
  // included.
  EXPECT_EQ(paragraph->FrameProperties()->Index(), other->FrameProperties()->Index());
  paragraph->SetFrameProperties(nullptr);
  EXPECT_FALSE(paragraph->HasFrameProperties());

  // A cell of a floating table takes the frame away unless told to ignore it.
  other->GetMergedFrameProperties();
  TestTableCell cell;
  other->Cell = &cell;
  // Being in a cell is not enough to lose the frame. It goes when the cell's table is floating,
  // and passing true brings it back even then.
  EXPECT_NE(other->GetActualFrameProperties(false), nullptr);
  cell.Table.Floating = true;
  EXPECT_EQ(other->GetActualFrameProperties(false), nullptr);
  EXPECT_NE(other->GetActualFrameProperties(true), nullptr);
}

TEST_F(SimpleParagraphTest, TheStyleAddsTabsAndFrameValues) {
  TestSimpleParagraph* paragraph = AddTextParagraph({2});
  TdxParagraphStyle* style = AddParagraphStyle(u"Framed");
  TdxTabFormattingInfo styleTabs;
  styleTabs.Add(TdxTabInfo(1440));
  style->Tabs()->SetTabs(styleTabs);
  style->CreateFrameProperties();
  style->FrameProperties()->SetWidth(2880);
  TdxTabFormattingInfo ownTabs;
  ownTabs.Add(TdxTabInfo(720));
  paragraph->SetOwnTabs(ownTabs);
  paragraph->SetParagraphStyleIndex(Model->ParagraphStyles()->IndexOf(style));

  EXPECT_EQ(paragraph->ParagraphStyle(), style);
  // The merged list joins the style's stop at 1440 with the paragraph's own at 720, giving 2. The
  // own list stays at 1, so reading merged tabs does not copy style stops into the paragraph.
  EXPECT_EQ(paragraph->GetTabs()->Count(), 2);
  EXPECT_EQ(paragraph->GetOwnTabs()->Count(), 1);
  EXPECT_TRUE(paragraph->HasParagraphFrame()) << "the style's frame";
  EXPECT_EQ(paragraph->GetMergedFrameProperties()->Width(), 2880);

  TestTableCell cell;
  cell.Table.Floating = true;
  paragraph->Cell = &cell;
  // The same call returned the style's frame of width 2880 just before, so the answer must follow
  // the cell without an explicit reset.
  EXPECT_EQ(paragraph->GetMergedFrameProperties(), nullptr) << "a floating table's cell";
  // Taken out of the cell again, so that the checks below depend on the frame values and not on
  // the floating table.
  paragraph->Cell = nullptr;

  // A frame made default says "no frame" whatever the style says.
  paragraph->SetDefaultFrameProperties();
  EXPECT_FALSE(paragraph->HasMergedFrameProperties());
  paragraph->CreateFrameProperties();
  paragraph->FrameProperties()->SetHeight(400);
  EXPECT_EQ(paragraph->GetMergedFrameProperties()->Width(), 2880) << "the style fills in";
  EXPECT_EQ(paragraph->GetMergedFrameProperties()->Height(), 400);
}

// Resetting removes a run's own value where the style sets that property, with no-proof as the
// exception. The style sets bold and no-proof but not italic, so one run property of each kind is
// covered.
TEST_F(SimpleParagraphTest, ResettingRunsToTheStyleKeepsNoProof) {
  TestSimpleParagraph* paragraph = AddTextParagraph({2, 2});
  TdxParagraphStyle* style = AddParagraphStyle(u"Strong");
  style->CharacterProperties()->SetFontBold(true);
  style->CharacterProperties()->SetNoProof(true);
  paragraph->SetParagraphStyleIndex(Model->ParagraphStyles()->IndexOf(style));
  // Index 2 is the paragraph mark, which must be reset along with the two text runs.
  for (int32_t i : {0, 1, 2}) {
    Run(i)->SetFontBold(false);
    Run(i)->SetNoProof(false);
  }
  Run(1)->SetFontItalic(true);
  const int32_t history = HistoryCount();
  paragraph->ResetRunsCharacterFormatting();
  EXPECT_GT(HistoryCount(), history) << "undoable";
  for (int32_t i : {0, 1, 2}) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(Run(i)->CharacterProperties()->UseFontBold());
    // The own no-proof value was false while the style says true, so losing it would change the
    // run's result.
    EXPECT_TRUE(Run(i)->CharacterProperties()->UseNoProof());
  }
  EXPECT_TRUE(Run(1)->CharacterProperties()->UseFontItalic()) << "the style does not set it";
}

TEST_F(SimpleParagraphTest, InheritingStyleAndFormatting) {
  TestSimpleParagraph* source = AddTextParagraph({2});
  TestSimpleParagraph* target = AddTextParagraph({2});
  source->SetAlignment(TAlign::Right);
  TdxTabFormattingInfo tabs;
  tabs.Add(TdxTabInfo(720));
  source->SetOwnTabs(tabs);
  const int32_t style = Model->ParagraphStyles()->IndexOf(AddParagraphStyle(u"Quote"));
  source->SetParagraphStyleIndex(style);
  // Setting the style dropped the source's merged index. Without this refill the comparison of
  // cached indexes below could pass as -1 against -1.
  source->GetMergedParagraphFormattingIndex();
  const int32_t history = HistoryCount();

  target->InheritStyleAndFormattingFromCore(source);
  EXPECT_EQ(target->ParagraphStyleIndex(), style);
  // The Core variant copies properties and tabs without history items, so a caller that needs
  // those undone has to use InheritStyleAndFormattingFrom.
  EXPECT_EQ(HistoryCount(), history + 1) << "only the style is recorded";
  EXPECT_EQ(target->ParagraphProperties()->Index(), source->ParagraphProperties()->Index());
  EXPECT_EQ(target->Tabs()->Index(), source->Tabs()->Index());
  EXPECT_EQ(target->MergedParagraphFormattingCacheIndex(),
            source->MergedParagraphFormattingCacheIndex());
  EXPECT_EQ(target->Alignment(), TAlign::Right);

  TestSimpleParagraph* undoable = AddTextParagraph({2});
  undoable->InheritStyleAndFormattingFrom(source);
  EXPECT_EQ(undoable->Alignment(), TAlign::Right);
  EXPECT_EQ(undoable->GetTabs()->Count(), 1);
  EXPECT_EQ(undoable->GetOwnTabs()->Count(), 1);

  // Both variants are called through member pointers on the same target, so the nil check has to
  // hold in each of them.
  for (auto inherit : {&TdxSimpleParagraph::InheritStyleAndFormattingFrom,
                       &TdxSimpleParagraph::InheritStyleAndFormattingFromCore})
    EXPECT_EQ(RaisedMessage([&] { (target->*inherit)(nullptr); }),
              u"'nil' is not a valid value for 'paragraph'");
}

// The tab holder is made only for tab stops: a paragraph without any reads,
// inherits and sets the empty list without one, and inheriting from such a
// paragraph clears stops of its own.
TEST_F(SimpleParagraphTest, TabsHolderOnlyForTabStops) {
  TestSimpleParagraph* plain = AddTextParagraph({2});
  TestSimpleParagraph* target = AddTextParagraph({2});
  EXPECT_EQ(plain->GetOwnTabs()->Count(), 0);
  plain->SetOwnTabs(TdxTabFormattingInfo());
  target->InheritStyleAndFormattingFromCore(plain);
  EXPECT_EQ(plain->ExistingTabs(), nullptr);
  EXPECT_EQ(target->ExistingTabs(), nullptr);

  TdxTabFormattingInfo tabs;
  tabs.Add(TdxTabInfo(720));
  target->SetOwnTabs(tabs);
  ASSERT_NE(target->ExistingTabs(), nullptr);
  EXPECT_EQ(target->GetOwnTabs()->Count(), 1);
  TestSimpleParagraph* copy = AddTextParagraph({2});
  copy->InheritStyleAndFormattingFromCore(target);
  EXPECT_EQ(copy->GetOwnTabs()->Count(), 1);

  target->InheritStyleAndFormattingFromCore(plain);
  EXPECT_EQ(target->GetOwnTabs()->Count(), 0) << "the plain paragraph's empty list";
  // Index 0 goes with the empty list, so the earlier stop at 720 is replaced and not merged with
  // the source's tabs.
  EXPECT_EQ(target->Tabs()->Index(), 0);
}

TEST_F(SimpleParagraphTest, CachedResultsAndAffectedRange) {
  AddTextParagraph({1});
  TestSimpleParagraph* paragraph = AddTextParagraph({2, 2});
  TdxParagraphMergedCharacterPropertiesCachedResult cached;
  // The first try misses but records the paragraph's style index in the result, which is why the
  // identical second try succeeds.
  EXPECT_FALSE(paragraph->TryUseMergedCharacterCachedResult(cached));
  EXPECT_EQ(cached.ParagraphStyleIndex(), 0);
  EXPECT_TRUE(paragraph->TryUseMergedCharacterCachedResult(cached));

  TdxObtainAffectedRangeEventArgs args;
  paragraph->NotifyObtainAffectedRange(args);
  // The paragraph before, {1}, takes runs 0 and 1, so this one covers text runs 2 and 3 and its
  // mark at 4.
  EXPECT_EQ(args.Start(), 2);
  EXPECT_EQ(args.End(), 4) << "the mark included";

  // A change of the paragraph's own properties reaches all its runs.
  Model->Changes.clear();
  paragraph->SetSpacingAfter(120);
  ASSERT_FALSE(Model->Changes.empty());
  EXPECT_EQ(Model->Changes.back().StartRunIndex, 2);
  EXPECT_EQ(Model->Changes.back().EndRunIndex, 4);

  // A paragraph cannot exist without a piece table; nil is refused during construction.
  EXPECT_THROW(Construct<TdxSimpleParagraph>(nullptr), EArgumentNilException);
}

// Guards against a derived paragraph getting the base box collection: the
// collection is made after construction, where the override is reached.
class MeasuredBoxes : public TdxSimpleParagraphBoxCollection {
public:
  // The fixed 3 identifies this class, as the test adds no boxes that could produce such a count.
  int32_t Count() const override { return 3; }
};

class MeasuredParagraph : public TdxSimpleParagraph {
public:
  using TdxSimpleParagraph::TdxSimpleParagraph;
  // A virtual call made inside the base constructor would not reach this override, so the
  // collection has to be requested later.
  std::unique_ptr<TdxSimpleParagraphBoxCollection> CreateBoxCollection() override {
    return std::make_unique<MeasuredBoxes>();
  }
};

TEST_F(SimpleParagraphTest, ADerivedParagraphMakesItsOwnBoxCollection) {
  std::unique_ptr<MeasuredParagraph> paragraph = Construct<MeasuredParagraph>(Table);
  ASSERT_NE(paragraph->BoxCollection(), nullptr);
  EXPECT_EQ(paragraph->BoxCollection()->Count(), 3);
}

// Guards the lazy box cache: a paragraph read from a file costs no cache
// until the layout asks, invalidating makes none, and the one made serves
// every later question.
TEST_F(SimpleParagraphTest, TheBoxCollectionIsMadeWhenFirstAskedFor) {
  std::unique_ptr<MeasuredParagraph> paragraph = Construct<MeasuredParagraph>(Table);
  EXPECT_EQ(paragraph->ExistingBoxCollection(), nullptr);
  // Invalidating has to cope with a collection that does not exist yet, and must not create one
  // just to mark it invalid.
  paragraph->ResetCachedIndices(TdxResetFormattingCacheType::All);
  EXPECT_EQ(paragraph->ExistingBoxCollection(), nullptr);
  TdxSimpleParagraphBoxCollection* boxes = paragraph->BoxCollection();
  ASSERT_NE(boxes, nullptr);
  EXPECT_EQ(paragraph->ExistingBoxCollection(), boxes);
  // A second request returns the same pointer, so boxes already held by the layout are not lost by
  // asking again.
  EXPECT_EQ(paragraph->BoxCollection(), boxes);
}

} // namespace
} // namespace zendrel::test
