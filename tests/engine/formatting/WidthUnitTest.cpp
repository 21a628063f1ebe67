/*
 * Checks the holders of table widths, heights and cell margins against a model with real unit
 * caches and an owner that logs the calls it gets. A setter announces its property to the owner if
 * it has one, changes the holder's cache index as an undo step, applies its change actions and
 * reports the finish. TdxCellMargins combines four such holders; its copy and merge work within
 * one model and between models, whose caches number their items independently. Log order matters
 * in these tests, since it shows what the owner hears and when.
 */
#include "engine/formatting/WidthUnit.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/engine/formatting/PackedFieldsTestSupport.h"
#include "tests/engine/formatting/TableUnitsTestSupport.h"

namespace zendrel::test {
namespace {

using A = TdxDocumentModelChangeAction;
using Actions = TdxDocumentModelChangeActions;
using Log = std::vector<std::string>;
// Compared as a whole set, so an action too many fails just as a missing one does.
const Actions WidthActions{A::Redraw,
                           A::ResetPrimaryLayout,
                           A::ResetSecondaryLayout,
                           A::ResetSelectionLayout,
                           A::RaiseContentChanged,
                           A::ResetRuler};

TEST_F(TableUnitsTest, UnitCacheDefaultsAndFreshHolders) {
  const TdxWidthUnitInfo* width = Model->Caches()->UnitInfoCache()->DefaultItem();
  EXPECT_EQ(width->Type(), TdxWidthUnitType::Nil);
  EXPECT_EQ(width->Value(), 0);
  const TdxHeightUnitInfo* height = Model->Caches()->HeightUnitInfoCache()->DefaultItem();
  EXPECT_EQ(height->Type(), TdxHeightUnitType::Auto) << "not the Minimum of a fresh value";
  EXPECT_EQ(height->Value(), 0);

  // A fresh holder shows the default item of its model's cache, not a default-constructed info.
  // That is why the row height starts as Auto while a bare TdxHeightUnitInfo starts as Minimum.
  TdxPreferredWidth preferred(Part, &Owner);
  EXPECT_EQ(preferred.Type(), TdxWidthUnitType::Nil);
  EXPECT_EQ(preferred.Value(), 0);
  TdxHeightUnit rowHeight(Part, &Owner);
  EXPECT_EQ(rowHeight.Type(), TdxHeightUnitType::Auto);
  EXPECT_EQ(rowHeight.Value(), 0);
  EXPECT_EQ(TdxHeightUnitInfo().Type(), TdxHeightUnitType::Minimum);
}

// The width family: which property each class announces and which actions
// its setters and batches use.
TEST_F(TableUnitsTest, WidthUnitsAnnounceTheirPropertyAndLayoutActions) {
  struct TCase {
    const char* Name;
    std::function<std::unique_ptr<TdxWidthUnit>(TdxCustomPieceTable*, IdxPropertiesContainer*)>
        Create;
    // Empty for a class that names no property: its owner then hears only the finish, without a
    // start before it.
    std::optional<TdxProperties> Announced;
    Actions Expected;
  };
  // Turns a type into a factory. The type_identity argument only carries the type, so the table
  // can list classes without writing a lambda for each.
  auto make = [](auto AType) {
    return [](TdxCustomPieceTable* APart, IdxPropertiesContainer* AOwner) {
      return std::unique_ptr<TdxWidthUnit>(
          std::make_unique<typename decltype(AType)::type>(APart, AOwner));
    };
  };
  const TCase cases[] = {
      {"plain", make(std::type_identity<TdxWidthUnit>()), std::nullopt, Actions()},
      {"top", make(std::type_identity<TdxTopMarginUnit>()), TdxProperties::TopMargin, WidthActions},
      {"left", make(std::type_identity<TdxLeftMarginUnit>()), TdxProperties::LeftMargin,
       WidthActions},
      {"right", make(std::type_identity<TdxRightMarginUnit>()), TdxProperties::RightMargin,
       WidthActions},
      {"bottom", make(std::type_identity<TdxBottomMarginUnit>()), TdxProperties::BottomMargin,
       WidthActions},
      {"preferred", make(std::type_identity<TdxPreferredWidth>()), TdxProperties::PreferredWidth,
       WidthActions},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Model and owner are made anew for each case, so the history count of 2 and the logs hold
    // this unit's changes alone.
    auto model = Construct<TTableUnitsModel>();
    TTestPropertiesOwner owner;
    std::unique_ptr<TdxWidthUnit> unit = c.Create(model->MainPieceTable(), &owner);
    EXPECT_EQ(unit->BatchUpdateChangeActions(), c.Expected);
    Log oneChange = c.Announced ? Log{Start(*c.Announced), "finish"} : Log{"finish"};

    unit->SetType(TdxWidthUnitType::ModelUnits);
    EXPECT_EQ(owner.Log, oneChange);
    unit->SetValue(-720); // widths take any sign
    EXPECT_EQ(unit->Value(), -720);
    EXPECT_EQ(model->HistoryCount(), 2);
    EXPECT_EQ(owner.Applied, std::vector<Actions>(2, c.Expected));

    owner.Reset();
    // Two setters in a batch count as one change: one start and finish pair and one set of applied
    // actions, where the same two calls outside a batch gave two of each.
    unit->BeginUpdate();
    unit->SetType(TdxWidthUnitType::FiftiethsOfPercent);
    unit->SetValue(5000);
    unit->EndUpdate();
    EXPECT_EQ(owner.Log, oneChange);
    EXPECT_EQ(owner.Applied, std::vector<Actions>{c.Expected});

    // One undo takes back the whole batch, from 5000 fiftieths of a percent to -720 model units,
    // type and value together.
    model->Undo();
    EXPECT_EQ(unit->Type(), TdxWidthUnitType::ModelUnits);
    EXPECT_EQ(unit->Value(), -720);
  }
}

TEST_F(TableUnitsTest, HeightSettersUseTheBatchActionsAndRejectNegativeValues) {
  TdxHeightUnit height(Part, &Owner);
  height.SetType(TdxHeightUnitType::Exact);
  height.SetValue(300);
  EXPECT_EQ(Model->HistoryCount(), 2);
  EXPECT_EQ(Owner.Log, (Log{"finish", "finish"})) << "a plain height announces no property";
  EXPECT_EQ(Owner.Applied, std::vector<Actions>(2, Actions()));

  Owner.Reset();
  // The value is checked before anything else happens: the owner hears nothing, no undo step is
  // added and 300 stays.
  EXPECT_EQ(MessageOf([&] { height.SetValue(-1); }), u"'-1' is not a valid value for 'Value'");
  EXPECT_EQ(height.Value(), 300);
  EXPECT_EQ(Model->HistoryCount(), 2);
  EXPECT_TRUE(Owner.Log.empty());

  height.SetValue(300);
  EXPECT_EQ(Owner.Log, (Log{"finish"})) << "the current value is only announced";
  EXPECT_EQ(Model->HistoryCount(), 2);

  // Neither the rejected -1 nor the repeated 300 left a step, so this undo reverts the first
  // SetValue(300): the value returns to 0 and the type set before it stays Exact.
  Model->Undo();
  EXPECT_EQ(height.Type(), TdxHeightUnitType::Exact);
  EXPECT_EQ(height.Value(), 0);
}

TEST_F(TableUnitsTest, MarginAccessorsSelectTheirSide) {
  auto margins = Construct<TdxCellMargins>(Part, &Owner);
  struct TCase {
    const TdxMarginUnitBase::TdxMarginPropertyAccessorBase& Accessor;
    int32_t CellMask;
    int32_t TableMask;
    TdxMarginUnitBase* Side;
  };
  // A side's cell mask is its table mask shifted left by four bits, for example 1 becomes 16 for
  // left and 8 becomes 128 for bottom.
  const TCase cases[] = {{TdxLeftMarginUnit::PropertyAccessor(), 16, 1, margins->Left()},
                         {TdxRightMarginUnit::PropertyAccessor(), 32, 2, margins->Right()},
                         {TdxTopMarginUnit::PropertyAccessor(), 64, 4, margins->Top()},
                         {TdxBottomMarginUnit::PropertyAccessor(), 128, 8, margins->Bottom()}};
  for (const TCase& c : cases) {
    EXPECT_EQ(c.Accessor.CellPropertiesMask(), c.CellMask);
    EXPECT_EQ(c.Accessor.TablePropertiesMask(), c.TableMask);
    EXPECT_EQ(c.Accessor.GetValue(margins.get()), c.Side);
  }
  EXPECT_EQ(&TdxLeftMarginUnit::PropertyAccessor(), &TdxLeftMarginUnit::PropertyAccessor());
}

TEST_F(TableUnitsTest, CellMarginUnitsReportToTheMarginsOwner) {
  auto margins = Construct<TdxCellMargins>(Part, &Owner);
  EXPECT_EQ(margins->Top()->Property(), TdxProperties::TopMargin);
  EXPECT_EQ(margins->Left()->Property(), TdxProperties::LeftMargin);
  EXPECT_EQ(margins->Right()->Property(), TdxProperties::RightMargin);
  EXPECT_EQ(margins->Bottom()->Property(), TdxProperties::BottomMargin);
  EXPECT_FALSE(margins->UseLeftMargin());
  // The side passes the change on to the owner given to the margins, which marks LeftMargin as
  // used. The use flags are then read back from that owner.
  margins->Left()->SetValue(108);
  EXPECT_EQ(Owner.Log, (Log{Start(TdxProperties::LeftMargin), "finish"}));
  EXPECT_TRUE(margins->UseLeftMargin());
  EXPECT_FALSE(margins->UseTopMargin());
}

// Margins of one model take indexes, margins of another model values; the
// copy is one properties batch of the owner.
TEST_F(TableUnitsTest, CellMarginsCopy) {
  auto source = Construct<TdxCellMargins>(Part, nullptr);
  source->Top()->SetValue(10);
  source->Left()->SetValue(20);
  source->Right()->SetType(TdxWidthUnitType::Auto);
  source->Bottom()->SetValue(40);

  auto target = Construct<TdxCellMargins>(Part, &Owner);
  EXPECT_FALSE(target->AreSame(source.get()));
  target->CopyFrom(source.get());
  EXPECT_TRUE(target->AreSame(source.get()));
  EXPECT_EQ(Owner.Log.front(), "batch(");
  EXPECT_EQ(Owner.Log.back(), ")batch");

  auto otherModel = Construct<TTableUnitsModel>();
  // Shifts the numbering of the other cache. In the source model 20 sits at index 2, after the
  // default and 10; here 999 takes index 1 and 10 follows, so 20 lands later. Without this item
  // both caches could number alike and the index check below would prove nothing.
  otherModel->Caches()->UnitInfoCache()->GetItemIndex(
      std::make_unique<TdxWidthUnitInfo>(TdxWidthUnitType::ModelUnits, 999).get());
  auto foreign = Construct<TdxCellMargins>(otherModel->MainPieceTable(), nullptr);
  foreign->CopyFrom(source.get());
  EXPECT_EQ(foreign->Left()->Value(), 20);
  EXPECT_EQ(foreign->Right()->Type(), TdxWidthUnitType::Auto);
  EXPECT_EQ(foreign->Bottom()->Value(), 40);
  EXPECT_NE(foreign->Left()->Index(), source->Left()->Index())
      << "the value is interned in the other model's cache";

  TdxCombinedCellMarginsInfo combined(source.get());
  EXPECT_EQ(combined.Top().Value(), 10);
  EXPECT_EQ(combined.Left().Value(), 20);
  EXPECT_EQ(combined.Right().Type(), TdxWidthUnitType::Auto);
  EXPECT_EQ(combined.Bottom().Value(), 40);
  combined.Top().SetValue(11);
  EXPECT_EQ(source->Top()->Value(), 10) << "the combined info is a detached copy";

  Owner.Reset();
  // The values are interned again in the target's model: 20 is found there and gives the source's
  // index, while 11 is new.
  target->CopyFrom(&combined);
  EXPECT_EQ(target->Top()->Value(), 11);
  EXPECT_EQ(target->Left()->Index(), source->Left()->Index());
  EXPECT_EQ(Owner.Log.front(), "batch(");
  EXPECT_EQ(Owner.Log.back(), ")batch");

  // Margins built from null are four unset sides, not an error.
  TdxCombinedCellMarginsInfo none(nullptr);
  for (const TdxWidthUnitInfo* side : {&none.Top(), &none.Left(), &none.Right(), &none.Bottom()}) {
    EXPECT_EQ(side->Type(), TdxWidthUnitType::Nil);
    EXPECT_EQ(side->Value(), 0);
  }
}

TEST_F(TableUnitsTest, AFailedMarginsCopyStillClosesThePropertiesBatch) {
  auto source = Construct<TdxCellMargins>(Part, nullptr);
  source->Top()->SetValue(10);
  auto target = Construct<TdxCellMargins>(Part, &Owner);
  // Set after the margins exist, so that the copy is what fails. The top side comes first and is
  // refused at its start: no finish follows, the other sides are not tried, and its index is still
  // the default 0.
  Owner.RaiseOnStart = true;
  EXPECT_THROW(target->CopyFrom(source.get()), EAbort);
  EXPECT_EQ(Owner.Log, (Log{"batch(", Start(TdxProperties::TopMargin), ")batch"}));
  EXPECT_EQ(target->Top()->Index(), 0);
}

TEST_F(TableUnitsTest, MergeTakesOnlyTheSidesThisMarginsDoNotUse) {
  // The other margins need an owner of their own, as it is the owner that records which sides are
  // used.
  TTestPropertiesOwner otherOwner;
  auto other = Construct<TdxCellMargins>(Part, &otherOwner);
  other->Top()->SetValue(1);
  other->Left()->SetValue(2);
  other->Right()->SetValue(3);
  other->Bottom()->SetValue(4);

  auto margins = Construct<TdxCellMargins>(Part, &Owner);
  // Marks the top side as used here, so it keeps its 100 against the other's 1, while the three
  // untouched sides take 2, 3 and 4.
  margins->Top()->SetValue(100);
  margins->Merge(other.get());
  EXPECT_EQ(margins->Top()->Value(), 100);
  EXPECT_EQ(margins->Left()->Value(), 2);
  EXPECT_EQ(margins->Right()->Value(), 3);
  EXPECT_EQ(margins->Bottom()->Value(), 4);

  // Regression: margins of another model give their values, not indexes of
  // their own cache.
  auto otherModel = Construct<TTableUnitsModel>();
  TTestPropertiesOwner foreignOwner;
  auto foreign = Construct<TdxCellMargins>(otherModel->MainPieceTable(), &foreignOwner);
  // After these two calls the foreign top is at index 2 of its own cache. In this model index 2
  // holds the value 2 from the merge above, so taking the bare index would give 2 instead of 77.
  foreign->Top()->SetType(TdxWidthUnitType::ModelUnits);
  foreign->Top()->SetValue(77);
  auto fresh = Construct<TdxCellMargins>(Part, nullptr);
  fresh->Merge(foreign.get());
  EXPECT_EQ(fresh->Top()->Type(), TdxWidthUnitType::ModelUnits);
  EXPECT_EQ(fresh->Top()->Value(), 77);
}

} // namespace
} // namespace zendrel::test
