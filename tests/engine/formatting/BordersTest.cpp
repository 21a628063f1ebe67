/*
 * Exercises borders that hold an index into a model's cache of border values instead of the values
 * themselves. A setter checks its argument, announces the side's property to the owner, moves the
 * border to the index of the new value, records an undo item and lets the owner apply the
 * resulting actions. The tests watch that path from three places: the border's index, the model's
 * history count and the log kept by the test owner. Batches, unchanged values, rejected values and
 * a missing owner each cut the path short at a different point.
 */
#include "engine/formatting/Borders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/formatting/PackedFieldsTestSupport.h"
#include "tests/engine/formatting/TableUnitsTestSupport.h"

namespace zendrel::test {
namespace {

using A = TdxDocumentModelChangeAction;
using Actions = TdxDocumentModelChangeActions;
using Log = std::vector<std::string>;
const Actions LayoutActions{A::Redraw, A::ResetPrimaryLayout, A::ResetSecondaryLayout};

// Colour is the one kind whose action set lacks ResetPrimaryLayout. A batch gets the full set,
// whichever fields it touched.
TEST(BorderChangeActionsTest, OnlyAColourChangeKeepsThePrimaryLayout) {
  EXPECT_EQ(GetBorderChangeActions(TdxBorderChangeType::None), Actions());
  EXPECT_EQ(GetBorderChangeActions(TdxBorderChangeType::Color),
            (Actions{A::Redraw, A::ResetSecondaryLayout}));
  for (auto kind :
       {TdxBorderChangeType::Style, TdxBorderChangeType::Width, TdxBorderChangeType::Offset,
        TdxBorderChangeType::Frame, TdxBorderChangeType::Shadow, TdxBorderChangeType::BatchUpdate})
    EXPECT_EQ(GetBorderChangeActions(kind), LayoutActions) << static_cast<int>(kind);
}

TEST_F(TableUnitsTest, AFreshBorderReadsTheCacheDefaultNotTheEmptyBorder) {
  // Index 0 is the cache's default item, with style Nil and opaque black. Empty() has style None
  // and colour 0, so the two must not be swapped for one another.
  const TdxBorderInfo* defaults = Model->Caches()->BorderInfoCache()->DefaultItem();
  EXPECT_EQ(defaults->Style(), TdxBorderLineStyle::Nil);
  EXPECT_FALSE(defaults->IsEqual(&TdxBorderInfo::Empty()));

  TdxLeftBorder border(Part, &Owner);
  EXPECT_EQ(border.Index(), 0);
  EXPECT_EQ(border.Style(), TdxBorderLineStyle::Nil);
  EXPECT_EQ(border.Color(), 0xFF000000u);
  EXPECT_EQ(border.Width(), 0);
  EXPECT_EQ(border.Offset(), 0);
  EXPECT_FALSE(border.Frame());
  EXPECT_FALSE(border.Shadow());
}

// Each setter: one undo item, the owner hears the change of its side and
// applies the property's actions; undo and redo replay the value.
TEST_F(TableUnitsTest, BorderSettersAreOneUndoItemWithTheirActions) {
  struct TCase {
    const char* Name;
    std::function<void(TdxBorderBase&)> Set;
    std::function<bool(const TdxBorderBase&)> IsSet;
    Actions Expected;
  };
  const TCase cases[] = {
      {"Style", [](auto& b) { b.SetStyle(TdxBorderLineStyle::Double); },
       [](auto& b) { return b.Style() == TdxBorderLineStyle::Double; }, LayoutActions},
      {"Color", [](auto& b) { b.SetColor(0xFF00FF00); },
       [](auto& b) { return b.Color() == 0xFF00FF00u; },
       Actions{A::Redraw, A::ResetSecondaryLayout}},
      {"Width", [](auto& b) { b.SetWidth(15); }, [](auto& b) { return b.Width() == 15; },
       LayoutActions},
      {"Offset", [](auto& b) { b.SetOffset(40); }, [](auto& b) { return b.Offset() == 40; },
       LayoutActions},
      {"Frame", [](auto& b) { b.SetFrame(true); }, [](auto& b) { return b.Frame(); },
       LayoutActions},
      {"Shadow", [](auto& b) { b.SetShadow(true); }, [](auto& b) { return b.Shadow(); },
       LayoutActions},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new model and owner for each case keep the counts absolute: history starts at 0, the index
    // at 0 and the log empty.
    auto model = Construct<TTableUnitsModel>();
    TTestPropertiesOwner owner;
    TdxTopBorder border(model->MainPieceTable(), &owner);
    c.Set(border);
    EXPECT_TRUE(c.IsSet(border));
    EXPECT_NE(border.Index(), 0);
    EXPECT_EQ(model->HistoryCount(), 1);
    // The announcement comes as a start and finish pair around the change, and names the side
    // rather than the field that was set.
    EXPECT_EQ(owner.Log, (Log{Start(TdxProperties::TopBorder), "finish"}));
    EXPECT_EQ(owner.Applied, std::vector<Actions>{c.Expected});
    EXPECT_TRUE(model->ChangeActions.empty()) << "the owner applies the actions";

    // Undo puts the old index back, so the border reads the default item again and no value has to
    // be rebuilt.
    model->Undo();
    EXPECT_EQ(border.Index(), 0);
    EXPECT_FALSE(c.IsSet(border));
    model->Redo();
    EXPECT_TRUE(c.IsSet(border));
    // Three equal entries: one from the setter, one from Undo and one from Redo. Replaying a
    // change has to refresh the document just as the first change did.
    EXPECT_EQ(owner.Applied, std::vector<Actions>(3, c.Expected));
  }
}

TEST_F(TableUnitsTest, NegativeBorderSizesAreRejectedAndChangeNothing) {
  TdxBottomBorder border(Part, &Owner);
  border.SetWidth(0); // zero is a valid width (a fake assign here)
  // The assignment of 0 above was logged by the owner although it changed nothing. Without this
  // reset the empty-log check below would fail.
  Owner.Reset();
  EXPECT_EQ(MessageOf([&] { border.SetWidth(-1); }), u"'-1' is not a valid value for 'Width'");
  EXPECT_EQ(MessageOf([&] { border.SetOffset(-1); }), u"'-1' is not a valid value for 'Offset'");
  EXPECT_EQ(border.Index(), 0);
  EXPECT_EQ(Model->HistoryCount(), 0);
  // An empty log shows that the size is checked before the owner hears of a change, so a rejected
  // value leaves no start without its finish.
  EXPECT_TRUE(Owner.Log.empty());

  border.BeginUpdate();
  EXPECT_ANY_THROW(border.SetWidth(-5));
  EXPECT_EQ(border.Width(), 0) << "the working copy is not touched either";
  // The batch closes with nothing changed, so it must leave no undo item behind.
  border.EndUpdate();
  EXPECT_EQ(Model->HistoryCount(), 0);
}

TEST_F(TableUnitsTest, AssigningTheCurrentValueOnlyAnnouncesTheChange) {
  TdxRightBorder border(Part, &Owner);
  // Opaque black is already the default colour, so the resulting value equals the item at index 0.
  border.SetColor(0xFF000000);
  EXPECT_EQ(border.Index(), 0);
  EXPECT_EQ(Model->HistoryCount(), 0);
  // The one item counted is the default that the cache starts with.
  EXPECT_EQ(Model->Caches()->BorderInfoCache()->Count(), 1) << "no new cache item";
  EXPECT_EQ(Owner.Log, (Log{Start(TdxProperties::RightBorder), "finish"}));
  EXPECT_TRUE(Owner.Used.contains(TdxProperties::RightBorder)) << "the side counts as used";
  // Actions are applied only when the index moves; marking the side as used does not trigger them.
  EXPECT_TRUE(Owner.Applied.empty());
}

TEST_F(TableUnitsTest, BordersWithEqualValuesShareOneIndex) {
  TdxLeftBorder first(Part, &Owner);
  TdxRightBorder second(Part, &Owner);
  TdxInsideVerticalBorder third(Part, &Owner);
  // The casts to the base pointer are needed because a braced list cannot deduce one type from
  // three different classes.
  for (TdxBorderBase* b :
       {static_cast<TdxBorderBase*>(&first), static_cast<TdxBorderBase*>(&second),
        static_cast<TdxBorderBase*>(&third)}) {
    b->SetStyle(TdxBorderLineStyle::Single);
    b->SetWidth(10);
  }
  // The third border has matched the others up to here; this single flag must give it an index of
  // its own and leave the other two sharing theirs.
  third.SetShadow(true);
  EXPECT_EQ(first.Index(), second.Index());
  EXPECT_NE(third.Index(), first.Index());
}

TEST_F(TableUnitsTest, ABorderBatchIsOneUndoItemWithTheBatchActions) {
  TdxLeftBorder border(Part, &Owner);
  // Between BeginUpdate and EndUpdate the setters write to a working copy. The index, the history
  // and the owner see nothing until the batch ends.
  border.BeginUpdate();
  border.SetStyle(TdxBorderLineStyle::Dotted);
  border.SetColor(0xFFFF0000);
  EXPECT_EQ(border.Style(), TdxBorderLineStyle::Dotted) << "reads the working copy";
  EXPECT_EQ(border.Index(), 0);
  EXPECT_TRUE(Owner.Log.empty());
  border.EndUpdate();

  EXPECT_EQ(Model->HistoryCount(), 1);
  EXPECT_EQ(Owner.Log, (Log{Start(TdxProperties::LeftBorder), "finish"}));
  // Two setters ran, yet one entry is expected: the batch replaces the actions of the single
  // fields with its own set.
  EXPECT_EQ(Owner.Applied, std::vector<Actions>{LayoutActions});
  EXPECT_EQ(border.Color(), 0xFFFF0000u);
}

TEST_F(TableUnitsTest, EachBorderSideAnnouncesItsProperty) {
  std::vector<std::unique_ptr<TdxBorderBase>> borders;
  borders.push_back(std::make_unique<TdxLeftBorder>(Part, &Owner));
  borders.push_back(std::make_unique<TdxRightBorder>(Part, &Owner));
  borders.push_back(std::make_unique<TdxTopBorder>(Part, &Owner));
  borders.push_back(std::make_unique<TdxBottomBorder>(Part, &Owner));
  borders.push_back(std::make_unique<TdxInsideHorizontalBorder>(Part, &Owner));
  borders.push_back(std::make_unique<TdxInsideVerticalBorder>(Part, &Owner));
  borders.push_back(std::make_unique<TdxTopLeftDiagonalBorder>(Part, &Owner));
  borders.push_back(std::make_unique<TdxTopRightDiagonalBorder>(Part, &Owner));
  const TdxProperties expected[] = {TdxProperties::LeftBorder,
                                    TdxProperties::RightBorder,
                                    TdxProperties::TopBorder,
                                    TdxProperties::BottomBorder,
                                    TdxProperties::InsideHorizontalBorder,
                                    TdxProperties::InsideVerticalBorder,
                                    TdxProperties::TopLeftDiagonalBorder,
                                    TdxProperties::TopRightDiagonalBorder};
  for (size_t i = 0; i < borders.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(borders[i]->Property(), expected[i]);
    // The log grows with each announcement, so it is cleared to leave just the pair of the side
    // under test.
    Owner.Reset();
    // Widths run from 1 to 8, so each write differs from the default 0 and is a real change.
    borders[i]->SetWidth(static_cast<int32_t>(i) + 1);
    EXPECT_EQ(Owner.Log, (Log{Start(expected[i]), "finish"}));
  }
}

TEST_F(TableUnitsTest, ResetBorderClearsTheUseFlagButKeepsTheValue) {
  TdxTopBorder border(Part, &Owner);
  border.SetStyle(TdxBorderLineStyle::Wave);
  // The index is kept to show later that ResetBorder leaves the border on the same cache item.
  const int32_t index = border.Index();
  ASSERT_TRUE(Owner.Used.contains(TdxProperties::TopBorder));
  border.ResetBorder();
  EXPECT_FALSE(Owner.Used.contains(TdxProperties::TopBorder));
  EXPECT_EQ(Owner.Log.back(), Clear(TdxProperties::TopBorder));
  EXPECT_EQ(border.Index(), index);
  EXPECT_EQ(border.Style(), TdxBorderLineStyle::Wave);
  // Still the one item from SetStyle: clearing the use flag adds none of its own.
  EXPECT_EQ(Model->HistoryCount(), 1);

  // Regression: a border without an owner has no use flag to clear; this
  // must not dereference the missing owner.
  TdxTopBorder orphan(Part, nullptr);
  orphan.ResetBorder();
}

TEST_F(TableUnitsTest, ABorderWithoutOwnerChangesItsValueButReachesNoRuns) {
  TdxLeftBorder border(Part, nullptr);
  int handlerCalls = 0;
  // The handler counts its calls through a reference to the local, so a single request for the
  // affected range would show up in the count.
  border.OnObtainAffectedRange().Add(
      [&](void*, TdxObtainAffectedRangeEventArgs&) { ++handlerCalls; });
  border.SetStyle(TdxBorderLineStyle::Single);
  EXPECT_EQ(border.Style(), TdxBorderLineStyle::Single);
  EXPECT_EQ(Model->HistoryCount(), 1);
  EXPECT_EQ(handlerCalls, 0) << "the holder's own handlers are not asked";
  // With no owner to apply them, the actions are dropped and are not handed to the model instead.
  EXPECT_TRUE(Model->ChangeActions.empty());
}

} // namespace
} // namespace zendrel::test
