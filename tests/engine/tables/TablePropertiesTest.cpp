// The table, row and cell holders: use masks, transactions, change actions,
// checks, copies and merges.
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/tables/TableTestSupport.h"

namespace zendrel::test {
namespace {

using TTableOptions = TdxTablePropertiesOptions;
using TRowOptions = TdxTableRowPropertiesOptions;
using TCellOptions = TdxTableCellPropertiesOptions;

// Gives each TEST_F a fresh document whose Table, Row, Cell and Model are reachable by name. Tests
// that loop over cases build a TTableDocument per case instead, so that one case cannot affect the
// next.
struct TablePropertiesTest : ::testing::Test, TTableDocument {};

// A holder answers for each property even when its mask is 0. The mask tells whether this level
// sets a value, not whether a value can be read.
TEST_F(TablePropertiesTest, FreshHoldersUseNothingAndHoldTheDefaults) {
  EXPECT_EQ(Table->UseValue(), 0);
  EXPECT_EQ(Table->TableStyleColBandSize(), 1);
  EXPECT_EQ(Table->TableStyleRowBandSize(), 1);
  EXPECT_EQ(Table->TableLayout(), TdxRichEditTableLayoutType::Autofit);
  EXPECT_TRUE(Table->TableLook().Empty());
  EXPECT_EQ(Table->TableAlignment(), TdxRichEditTableRowAlignment::Left);
  EXPECT_TRUE(Table->IsTableOverlap());
  EXPECT_FALSE(Table->AvoidDoubleBorders());
  EXPECT_EQ(Table->BackgroundColor(), 0u);
  EXPECT_TRUE(Table->FloatingPosition()->Info()->IsHorizontalAbsolutePositionUse());
  EXPECT_EQ(Table->FloatingPosition()->HorizontalAnchor(), TdxHorizontalAnchorTypes::Page);

  EXPECT_EQ(Row->Index(), 0);
  EXPECT_EQ(Row->TableRowAlignment(), TdxRichEditTableRowAlignment::Left);
  EXPECT_EQ(Row->GridAfter(), 0);
  EXPECT_EQ(Row->Height()->Type(), TdxHeightUnitType::Auto);
  EXPECT_EQ(Row->WidthBefore()->Type(), TdxWidthUnitType::Nil);

  EXPECT_EQ(Cell->UseValue(), 0);
  EXPECT_EQ(Cell->ColumnSpan(), 1);
  EXPECT_EQ(Cell->VerticalMerging(), TdxMergingState::None);
  // The default is a set with one member, WholeTable, and not the empty set that the table look
  // starts with.
  EXPECT_EQ(Cell->CellConditionalFormatting(),
            TdxRichEditConditionalTableStyleFormattingTypes{
                TdxRichEditConditionalTableStyleFormattingType::WholeTable});
  EXPECT_EQ(Cell->VerticalAlignment(), TdxVerticalAlignment::Top);
  EXPECT_EQ(Cell->Shading(), TdxShadingPattern::Clear);
  EXPECT_EQ(Cell->PreferredWidth()->Type(), TdxWidthUnitType::Nil);
}

// Items 0 and 1 of each mask cache are fixed points: index 0 is the empty mask, which is why a
// holder index of 0 elsewhere in these tests means that nothing is used. Item 1 has every flag
// set, 31 bits for tables and 27 each for rows and cells.
TEST_F(TablePropertiesTest, TheMaskCachesHoldNothingUsedAndEverythingUsed) {
  TdxDocumentCache& caches = Model->Caches();
  EXPECT_EQ(caches.TablePropertiesOptionsCache()->GetItem(0)->Value(), 0);
  EXPECT_EQ(caches.TablePropertiesOptionsCache()->GetItem(1)->Value(), 0x7FFFFFFF);
  EXPECT_EQ(caches.TableRowPropertiesOptionsCache()->GetItem(1)->Value(), 0x7FFFFFF);
  EXPECT_EQ(caches.TableCellPropertiesOptionsCache()->GetItem(1)->Value(), 0x7FFFFFF);
  // Masks of different holder kinds never share an item.
  EXPECT_FALSE(TTableOptions(5).Equals(TCellOptions(5).Clone().get()));
}

// One property of one holder: a change of its value, the current value, and
// where its flag and its value's index are read.
struct TPropertyCase {
  const char* Name;
  // Assigns the value that a fresh holder already has, so the flag is the one thing that can
  // change. It must follow the holder's default, or the value's index would move.
  std::function<void(TTableDocument&)> AssignCurrent;
  std::function<void(TTableDocument&)> AssignOther;
  std::function<bool(TTableDocument&)> Used;
  // Simple properties share the index of their holder's general settings, while indents, heights,
  // margins, borders and the floating position have an index of their own.
  std::function<int32_t(TTableDocument&)> ValueIndex;
};

// The list mixes simple properties with sub-holders of tables, rows and cells, since the flag and
// the value must stay in step along each of these routes. A new case needs its default in the
// first lambda and a different value in the second.
std::vector<TPropertyCase> PropertyCases() {
  return {
      {"table IsTableOverlap", [](auto& D) { D.Table->SetIsTableOverlap(true); },
       [](auto& D) { D.Table->SetIsTableOverlap(false); },
       [](auto& D) { return D.Table->UseIsTableOverlap(); },
       [](auto& D) { return D.Table->GeneralSettings()->Index(); }},
      {"table indent", [](auto& D) { D.Table->TableIndent()->SetValue(0); },
       [](auto& D) { D.Table->TableIndent()->SetValue(120); },
       [](auto& D) { return D.Table->UseTableIndent(); },
       [](auto& D) { return D.Table->TableIndent()->Index(); }},
      {"table wrapping",
       [](auto& D) { D.Table->FloatingPosition()->SetTextWrapping(TdxTextWrapping::Never); },
       [](auto& D) { D.Table->FloatingPosition()->SetTextWrapping(TdxTextWrapping::Around); },
       [](auto& D) { return D.Table->UseFloatingPosition(); },
       [](auto& D) { return D.Table->FloatingPosition()->Index(); }},
      {"table left border", [](auto& D) { D.Table->Borders()->LeftBorder()->SetWidth(0); },
       [](auto& D) { D.Table->Borders()->LeftBorder()->SetWidth(20); },
       [](auto& D) { return D.Table->Borders()->UseLeftBorder(); },
       [](auto& D) { return D.Table->Borders()->LeftBorder()->Index(); }},
      {"row GridAfter", [](auto& D) { D.Row->SetGridAfter(0); },
       [](auto& D) { D.Row->SetGridAfter(2); }, [](auto& D) { return D.Row->UseGridAfter(); },
       [](auto& D) { return D.Row->GeneralSettings()->Index(); }},
      {"row height", [](auto& D) { D.Row->Height()->SetValue(0); },
       [](auto& D) { D.Row->Height()->SetValue(300); }, [](auto& D) { return D.Row->UseHeight(); },
       [](auto& D) { return D.Row->Height()->Index(); }},
      {"cell NoWrap", [](auto& D) { D.Cell->SetNoWrap(false); },
       [](auto& D) { D.Cell->SetNoWrap(true); }, [](auto& D) { return D.Cell->UseNoWrap(); },
       [](auto& D) { return D.Cell->GeneralSettings()->Index(); }},
      {"cell top margin", [](auto& D) { D.Cell->CellMargins()->Top()->SetValue(0); },
       [](auto& D) { D.Cell->CellMargins()->Top()->SetValue(40); },
       [](auto& D) { return D.Cell->UseTopMargin(); },
       [](auto& D) { return D.Cell->CellMargins()->Top()->Index(); }},
      {"cell diagonal", [](auto& D) { D.Cell->Borders()->TopLeftDiagonalBorder()->SetWidth(0); },
       [](auto& D) { D.Cell->Borders()->TopLeftDiagonalBorder()->SetWidth(5); },
       [](auto& D) { return D.Cell->Borders()->UseTopLeftDiagonalBorder(); },
       [](auto& D) { return D.Cell->Borders()->TopLeftDiagonalBorder()->Index(); }},
  };
}

// The current value with the flag off turns the flag on in one undoable
// step and leaves the value's index; again, with the flag on, nothing moves.
TEST(TablePropertiesFlagsTest, AssigningTheCurrentValueOnlySetsTheFlagOnce) {
  for (const TPropertyCase& c : PropertyCases()) {
    SCOPED_TRACE(c.Name);
    TTableDocument d;
    int32_t valueIndex = c.ValueIndex(d);
    // Counts are compared with this starting point, so the test does not depend on what building
    // the document has recorded.
    int32_t history = d.Model->HistoryCount();
    c.AssignCurrent(d);
    EXPECT_TRUE(c.Used(d));
    EXPECT_EQ(c.ValueIndex(d), valueIndex);
    EXPECT_EQ(d.Model->HistoryCount(), history + 1);
    // The flag is already on and the value is unchanged, so a second assignment must not leave an
    // empty step for the user to undo.
    c.AssignCurrent(d);
    EXPECT_EQ(d.Model->HistoryCount(), history + 1);

    // The step holds the flag alone, so undoing it brings back the unused state.
    d.Model->History()->Undo();
    EXPECT_FALSE(c.Used(d));
  }
}

// A new value moves the value and the flag in one step that undoes and
// redoes as one.
TEST(TablePropertiesFlagsTest, ANewValueAndItsFlagAreOneUndoStep) {
  for (const TPropertyCase& c : PropertyCases()) {
    SCOPED_TRACE(c.Name);
    TTableDocument d;
    int32_t valueIndex = c.ValueIndex(d);
    int32_t history = d.Model->HistoryCount();
    c.AssignOther(d);
    // Remembered so that the redo can be held to the same cache item, and not just to some item
    // that differs from the old one.
    int32_t changedIndex = c.ValueIndex(d);
    EXPECT_NE(changedIndex, valueIndex);
    EXPECT_TRUE(c.Used(d));
    EXPECT_EQ(d.Model->HistoryCount(), history + 1);
    // Were the value and the flag recorded as two steps, a single undo would restore one of them
    // and leave the other changed.
    d.Model->History()->Undo();
    EXPECT_EQ(c.ValueIndex(d), valueIndex);
    EXPECT_FALSE(c.Used(d));
    d.Model->History()->Redo();
    EXPECT_EQ(c.ValueIndex(d), changedIndex);
    EXPECT_TRUE(c.Used(d));
  }
}

// The column span and the vertical merging are stored as plain values without a use flag. The mask
// therefore stays 0, and the owner, which is asked for an item when the mask changes, creates
// none.
TEST_F(TablePropertiesTest, SpanAndVerticalMergingHaveNoFlag) {
  Cell->SetColumnSpan(3);
  Cell->SetVerticalMerging(TdxMergingState::Restart);
  EXPECT_EQ(Cell->ColumnSpan(), 3);
  EXPECT_EQ(Cell->VerticalMerging(), TdxMergingState::Restart);
  EXPECT_EQ(Cell->UseValue(), 0);
  EXPECT_EQ(CellOwner.ItemsCreated, 0);
}

TEST_F(TablePropertiesTest, UseValueIsTheWholeMask) {
  Cell->SetNoWrap(true);
  Cell->CellMargins()->Left()->SetValue(30);
  // 0x14 is 0x10 plus 0x4, one bit for each of the two assignments. Their values play no part in
  // it.
  EXPECT_EQ(Cell->UseValue(), 0x14);
  // Every mask change of a cell is recorded through its owner.
  EXPECT_EQ(CellOwner.ItemsCreated, 2);
}

TEST(TablePropertiesOptionsTest, UseBordersIsAnyOfTheSixSides) {
  // Doubling from 0x2000 to 0x40000 visits six bits: 0x2000, 0x4000, 0x8000, 0x10000, 0x20000 and
  // 0x40000. Each alone is enough for UseBorders().
  for (int32_t bit = 0x2000; bit <= 0x40000; bit <<= 1) {
    SCOPED_TRACE(bit);
    EXPECT_TRUE(TTableOptions(bit).UseBorders());
  }
  // With each bit set except the border flags the answer must still be false, so other flags
  // cannot leak into it.
  EXPECT_FALSE(TTableOptions(~TTableOptions::MaskUseBorders).UseBorders());
  TTableOptions options;
  options.SetUseBorders(true);
  // Setting the property turns on the whole group at once: the six bits from 0x2000 to 0x40000 add
  // up to 0x7E000.
  EXPECT_EQ(options.Value(), 0x7E000);
}

// For a cell away from the table's edge, left and right flags become the inside vertical flag, and
// top and bottom flags the inside horizontal one. Bottom plus right thus gives both inside flags.
// A border cell keeps its mask, and flags that are not borders, such as 0x1, pass through either
// way.
TEST(TablePropertiesOptionsTest, OuterOrInsideTurnsOuterSidesIntoInsideLinesOfInnerCells) {
  struct TCase {
    int32_t Mask;
    bool BorderCell;
    int32_t Expected;
  };
  const TCase cases[] = {
      {TTableOptions::MaskUseLeftBorder, false, TTableOptions::MaskUseInsideVerticalBorder},
      {TTableOptions::MaskUseTopBorder, false, TTableOptions::MaskUseInsideHorizontalBorder},
      {TTableOptions::MaskUseBottomBorder | TTableOptions::MaskUseRightBorder, false,
       TTableOptions::MaskUseInsideHorizontalBorder | TTableOptions::MaskUseInsideVerticalBorder},
      {TTableOptions::MaskUseLeftBorder | 0x1, true, TTableOptions::MaskUseLeftBorder | 0x1},
      {0x1, false, 0x1},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TTableOptions::OuterOrInside(c.Mask, c.BorderCell), c.Expected) << c.Mask;
}

// What a change asks of the layout, as the owner applies it to its range.
TEST(TablePropertiesActionsTest, EachChangeAppliesItsActionsOverTheOwnersRange) {
  struct TCase {
    const char* Name;
    std::function<void(TTableDocument&)> Change;
    // The exact set of action bits, compared as a whole: an action too many fails the case just
    // like one too few.
    uint64_t Expected;
  };
  const TCase cases[] = {
      {"table background", [](auto& D) { D.Table->SetBackgroundColor(0xFF00FF00); }, 0x9},
      {"table layout", [](auto& D) { D.Table->SetTableLayout(TdxRichEditTableLayoutType::Fixed); },
       0x4000B},
      {"table band size", [](auto& D) { D.Table->SetTableStyleRowBandSize(2); }, 0xB},
      {"table indent", [](auto& D) { D.Table->TableIndent()->SetValue(10); }, 0x4009B},
      {"table floating position", [](auto& D) { D.Table->FloatingPosition()->SetLeftFromText(15); },
       0x4001B},
      {"table border colour", [](auto& D) { D.Table->Borders()->TopBorder()->SetColor(7); }, 0x9},
      {"row header", [](auto& D) { D.Row->SetHeader(true); }, 0x1B},
      {"row grid before", [](auto& D) { D.Row->SetGridBefore(1); }, 0x4001B},
      {"row height", [](auto& D) { D.Row->Height()->SetValue(240); }, 0x4009B},
      {"row width after", [](auto& D) { D.Row->WidthAfter()->SetValue(50); }, 0x4009B},
      {"cell vertical alignment",
       [](auto& D) { D.Cell->SetVerticalAlignment(TdxVerticalAlignment::Center); }, 0x40019},
      {"cell background", [](auto& D) { D.Cell->SetBackgroundColor(0xFF0000FF); }, 0x1},
      {"cell foreground", [](auto& D) { D.Cell->SetForegroundColor(0xFF0000FF); }, 0x1},
      {"cell shading", [](auto& D) { D.Cell->SetShading(TdxShadingPattern::Pct50); }, 0x1},
      {"cell no wrap", [](auto& D) { D.Cell->SetNoWrap(true); }, 0xC0001B},
      {"cell span", [](auto& D) { D.Cell->SetColumnSpan(2); }, 0xC0001B},
      {"cell text direction",
       [](auto& D) { D.Cell->SetTextDirection(TdxTextDirection::BottomToTopLeftToRight); }, 0x1B},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTableDocument d;
    c.Change(d);
    // Changing a property touches both a value and a flag, yet the owner must apply the actions
    // once. The size is asserted first because the next lines index into the results.
    std::vector<TdxDocumentModelChangeActions> applied = d.TakeActions();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].Bits(), c.Expected);
    // The range comes from the holder's owner, here runs 2 to 4, and is the same whether a table,
    // row or cell property changed.
    EXPECT_EQ(d.Model->Changes.back().StartRunIndex, 2);
    EXPECT_EQ(d.Model->Changes.back().EndRunIndex, 4);
  }
}

TEST_F(TablePropertiesTest, APropertiesBatchIsOneTransactionAppliedOnceAtTheOutermostEnd) {
  int32_t history = Model->HistoryCount();
  // Batches nest. The first finish closes the inner level and must apply nothing, and the second
  // closes the outer level and applies what has been gathered. Each start needs its finish, or the
  // actions would stay pending.
  Table->StartPropertiesBatch();
  Table->StartPropertiesBatch();
  Table->SetBackgroundColor(0xFF112233);
  Table->TableIndent()->SetValue(90);
  Table->FinishPropertiesBatch();
  EXPECT_TRUE(TakeActions().empty());
  Table->FinishPropertiesBatch();

  std::vector<TdxDocumentModelChangeActions> applied = TakeActions();
  ASSERT_EQ(applied.size(), 1u);
  // The background asks for 0x9 and the indent for 0x4009B. The second already contains both bits
  // of the first, so their union is 0x4009B.
  EXPECT_EQ(applied[0].Bits(), 0x4009Bu);
  EXPECT_EQ(Model->HistoryCount(), history + 1);
  EXPECT_TRUE(Table->UseBackgroundColor());
  EXPECT_TRUE(Table->UseTableIndent());

  // One undo takes back both assignments, values and flags alike, because the batch recorded them
  // as a single history step.
  Model->History()->Undo();
  EXPECT_EQ(Table->UseValue(), 0);
  EXPECT_EQ(Table->BackgroundColor(), 0u);
  EXPECT_EQ(Table->TableIndent()->Value(), 0);
}

// A value the property cannot hold raises with the property's name before
// anything changes.
TEST(TablePropertiesChecksTest, InvalidValuesRaiseAndChangeNothing) {
  struct TCase {
    std::function<void(TTableDocument&)> Change;
    String Message;
  };
  // The lower limits differ: band sizes and grid counts refuse negative numbers, while a column
  // span must be at least 1, so 0 is already refused. The names in the messages are part of what
  // is checked, such as TableStyleColumnBandSize for the setter that says ColBandSize.
  const TCase cases[] = {
      {[](auto& D) { D.Table->SetTableStyleRowBandSize(-1); },
       u"'-1' is not a valid value for 'TableStyleRowBandSize'"},
      {[](auto& D) { D.Table->SetTableStyleColBandSize(-3); },
       u"'-3' is not a valid value for 'TableStyleColumnBandSize'"},
      {[](auto& D) { D.Row->SetGridAfter(-1); }, u"'-1' is not a valid value for 'GridAfter'"},
      {[](auto& D) { D.Row->SetGridBefore(-2); }, u"'-2' is not a valid value for 'GridBefore'"},
      {[](auto& D) { D.Cell->SetColumnSpan(0); }, u"'0' is not a valid value for 'ColumnSpan'"},
  };
  for (const TCase& c : cases) {
    TTableDocument d;
    EXPECT_EQ(MessageOf([&] { c.Change(d); }), c.Message);
    EXPECT_EQ(d.Model->HistoryCount(), 0);
    // Index 0 is where a fresh holder starts, so a sum of 0 shows that none of the three masks has
    // moved. The next check does the same for the general settings.
    EXPECT_EQ(d.Table->Index() + d.Row->Index() + d.Cell->Index(), 0);
    EXPECT_EQ(d.Table->GeneralSettings()->Index() + d.Row->GeneralSettings()->Index() +
                  d.Cell->GeneralSettings()->Index(),
              0);
    // The failed change left no update or transaction open.
    EXPECT_FALSE(d.Model->IsUpdateLocked());
    EXPECT_EQ(d.Model->History()->TransactionLevel(), 0);
  }
}

// Zero is the boundary of the band size check: it is accepted and flagged as used, while -1
// raises.
TEST_F(TablePropertiesTest, ABandSizeOfZeroIsStored) {
  Table->SetTableStyleRowBandSize(0);
  EXPECT_EQ(Table->TableStyleRowBandSize(), 0);
  EXPECT_TRUE(Table->UseTableStyleRowBandSize());
}

TEST_F(TablePropertiesTest, AFloatingPositionWithoutOwnerTouchesNoMask) {
  // The null owner means that there is no table whose flag could be set. The position still stores
  // its value, and the table of the fixture stays untouched.
  TdxTableFloatingPosition position(Part, nullptr);
  position.SetTableVerticalPosition(400);
  EXPECT_EQ(position.TableVerticalPosition(), 400);
  EXPECT_EQ(Table->UseValue(), 0);
}

TEST_F(TablePropertiesTest, ClearingAFlagKeepsTheValue) {
  Table->SetBackgroundColor(0xFF445566);
  // Resetting a use flag changes the mask and leaves the value where it was, so the old colour can
  // still be read although the table no longer claims to set it.
  Table->ResetUse(TTableOptions::MaskUseBackgroundColor);
  EXPECT_FALSE(Table->UseBackgroundColor());
  EXPECT_EQ(Table->BackgroundColor(), 0xFF445566u);

  Cell->SetShading(TdxShadingPattern::Solid);
  Cell->Borders()->LeftBorder()->SetWidth(10);
  // ResetBorder() clears the border's own flag and ResetUse() the one named by its mask. Together
  // they bring the cell's mask to 0, while the width of 10 and the shading remain.
  Cell->Borders()->LeftBorder()->ResetBorder();
  Cell->ResetUse(TCellOptions::MaskUseShading);
  EXPECT_EQ(Cell->UseValue(), 0);
  EXPECT_EQ(Cell->Shading(), TdxShadingPattern::Solid);
  EXPECT_EQ(Cell->Borders()->LeftBorder()->Width(), 10);

  // A property the holder does not own changes no flag.
  int32_t index = Row->Index();
  // The table layout belongs to tables, not rows. The row has to accept the request and the paired
  // start and finish calls without changing its mask index.
  Row->ClearPropertyUse(TdxProperties::TableLayout);
  Row->StartPropertyChange(TdxProperties::TableLayout);
  Row->FinishPropertyChange();
  EXPECT_EQ(Row->Index(), index);
}

TEST_F(TablePropertiesTest, ResetTakesTheDefaultsAndUsesNothingInOneStep) {
  // The default row is made to differ from a fresh one, so that the reset shows whether it reads
  // the model's defaults or just built-in values.
  Model->DefaultRow->SetCantSplit(true);
  Row->SetGridBefore(2);
  // Read after the preparation, so the comparison below counts the reset alone.
  int32_t history = Model->HistoryCount();
  Row->Reset();
  EXPECT_TRUE(Row->CantSplit());
  EXPECT_EQ(Row->GridBefore(), 0);
  // CantSplit now reads true because the default says so, but the row itself sets nothing: index 0
  // is the empty mask.
  EXPECT_EQ(Row->Index(), 0);
  EXPECT_EQ(Model->HistoryCount(), history + 1);
}

// ---- Copies ------------------------------------------------------------------

// Sets a value of every kind of sub-holder and the mask flags they bring.
void FormatTable(TdxTableProperties& ATable) {
  ATable.SetTableLayout(TdxRichEditTableLayoutType::Fixed);
  ATable.SetBackgroundColor(0xFF123456);
  ATable.TableIndent()->SetValue(144);
  ATable.CellMargins()->Right()->SetValue(60);
  ATable.Borders()->BottomBorder()->SetStyle(TdxBorderLineStyle::Double);
  ATable.FloatingPosition()->SetHorizontalAlign(TdxHorizontalAlignMode::Center);
}

TEST_F(TablePropertiesTest, CopyWithinAModelTakesIndexesAndTheMaskLast) {
  FormatTable(*Model->DefaultTable);
  // Gives the target a flag that the source lacks. If masks were merged during the copy, this flag
  // would survive it.
  Table->SetAvoidDoubleBorders(true);
  Table->CopyFrom(*Model->DefaultTable);
  EXPECT_TRUE(Table->AreSame(*Model->DefaultTable));
  EXPECT_EQ(Table->UseValue(), Model->DefaultTable->UseValue());
  // The value copies went through setters, but the source's mask wins.
  EXPECT_FALSE(Table->UseAvoidDoubleBorders());

  // Copying from a holder that sets nothing has to clear the flags left by the previous copy, not
  // keep them.
  TdxTableProperties empty(Part);
  Table->CopyFrom(empty);
  EXPECT_EQ(Table->UseValue(), 0);
}

// Each model has its own caches, so an index from one means nothing in the other. The copy must go
// by value, and the checks compare contents and masks instead of indexes.
TEST(TablePropertiesCopyTest, CopyFromAnotherModelTakesValues) {
  TTableDocument source, target;
  FormatTable(*source.Table);
  source.Row->SetHeader(true);
  source.Row->Height()->SetValue(500);
  source.Cell->SetVerticalAlignment(TdxVerticalAlignment::Bottom);
  source.Cell->Borders()->TopRightDiagonalBorder()->SetWidth(9);
  // An earlier value in the target's caches gives its items other indexes.
  target.Table->SetTableStyleColBandSize(4);
  // Clears the flags again but leaves the band size in the target's cache, so matching contents
  // cannot be expected at matching indexes.
  target.Table->ResetAllUse();

  target.Table->CopyFrom(*source.Table);
  target.Row->CopyFrom(*source.Row);
  target.Cell->CopyFrom(*source.Cell);
  EXPECT_EQ(target.Table->UseValue(), source.Table->UseValue());
  // Compares the contents of the two items, since their positions in the two caches may differ.
  EXPECT_TRUE(
      target.Table->GeneralSettings()->Info()->Equals(source.Table->GeneralSettings()->Info()));
  EXPECT_EQ(target.Table->TableIndent()->Value(), 144);
  EXPECT_EQ(target.Table->CellMargins()->Right()->Value(), 60);
  EXPECT_EQ(target.Table->Borders()->BottomBorder()->Style(), TdxBorderLineStyle::Double);
  EXPECT_EQ(target.Table->FloatingPosition()->HorizontalAlign(), TdxHorizontalAlignMode::Center);
  EXPECT_TRUE(target.Row->Header());
  EXPECT_EQ(target.Row->Height()->Value(), 500);
  // The row's Info() is its mask item, so this compares which properties the two rows use.
  EXPECT_EQ(target.Row->Info()->Value(), source.Row->Info()->Value());
  EXPECT_EQ(target.Cell->VerticalAlignment(), TdxVerticalAlignment::Bottom);
  EXPECT_EQ(target.Cell->Borders()->TopRightDiagonalBorder()->Width(), 9);
  EXPECT_EQ(target.Cell->UseValue(), source.Cell->UseValue());
}

// Copying borders works side by side, unlike a copy of the whole holder, which replaces the mask.
// The source sets the top, so width 30 arrives, while the target's left border keeps its 15 and
// its flag.
TEST_F(TablePropertiesTest, BordersCopyOnlyTheSidesTheSourceSets) {
  TdxTableProperties source(Part);
  source.Borders()->TopBorder()->SetWidth(30);
  Table->Borders()->LeftBorder()->SetWidth(15);
  Table->Borders()->CopyFrom(*source.Borders());
  EXPECT_EQ(Table->Borders()->TopBorder()->Width(), 30);
  EXPECT_EQ(Table->Borders()->LeftBorder()->Width(), 15);
  EXPECT_EQ(Table->UseValue(), TTableOptions::MaskUseTopBorder | TTableOptions::MaskUseLeftBorder);
}

TEST_F(TablePropertiesTest, TableAndCellBordersShareSixSidesAndCellsTheDiagonals) {
  TdxTableCellProperties source(Part, &CellOwner);
  source.Borders()->InsideVerticalBorder()->SetWidth(3);
  source.Borders()->TopLeftDiagonalBorder()->SetWidth(4);
  // A table has no diagonals, so the inside vertical line is taken over and the diagonal of the
  // source is left out. The mask shows that no other flag came along.
  Table->Borders()->CopyFrom(*source.Borders());
  EXPECT_EQ(Table->Borders()->InsideVerticalBorder()->Width(), 3);
  EXPECT_EQ(Table->UseValue(), TTableOptions::MaskUseInsideVerticalBorder);

  // Between two cells the diagonals have a counterpart, so both sides arrive and the masks end up
  // equal.
  Cell->Borders()->CopyFrom(*source.Borders());
  EXPECT_EQ(Cell->Borders()->TopLeftDiagonalBorder()->Width(), 4);
  EXPECT_EQ(Cell->UseValue(), source.UseValue());

  TdxTableCellProperties fromTable(Part, &CellOwner);
  Table->Borders()->RightBorder()->SetWidth(8);
  fromTable.Borders()->CopyFrom(*Table->Borders());
  EXPECT_EQ(fromTable.Borders()->RightBorder()->Width(), 8);
  // Two flags are expected: the right border set just above and the inside vertical line, which
  // the table still has from the first copy in this test.
  EXPECT_EQ(fromTable.UseValue(),
            TCellOptions::MaskUseRightBorder | TCellOptions::MaskUseInsideVerticalBorder);
}

// Merging lets a level inherit from another: a property already flagged here keeps its value, and
// an unflagged one may be filled from the other holder. The left border shows the first case with
// 5 against 50, the right border the second with 60.
TEST_F(TablePropertiesTest, MergeFillsOnlyWhatThisLevelDoesNotSet) {
  TdxTableProperties other(Part);
  other.Borders()->LeftBorder()->SetWidth(50);
  other.Borders()->RightBorder()->SetWidth(60);
  other.SetAvoidDoubleBorders(true);
  other.SetTableAlignment(TdxRichEditTableRowAlignment::Center);
  Table->Borders()->LeftBorder()->SetWidth(5);
  Table->Merge(other);
  EXPECT_EQ(Table->Borders()->LeftBorder()->Width(), 5);
  EXPECT_EQ(Table->Borders()->RightBorder()->Width(), 60);
  EXPECT_EQ(Table->TableAlignment(), TdxRichEditTableRowAlignment::Center);
  // AvoidDoubleBorders is not among the properties that a table merge carries over, so neither its
  // flag nor its value arrives although `other` sets both.
  EXPECT_FALSE(Table->UseAvoidDoubleBorders());
  EXPECT_FALSE(Table->AvoidDoubleBorders());
  EXPECT_FALSE(Table->Borders()->UseTopBorder());

  TdxTableCellProperties cell(Part, &CellOwner);
  cell.SetShading(TdxShadingPattern::Solid);
  cell.SetColumnSpan(4);
  cell.SetVerticalMerging(TdxMergingState::Continue);
  cell.SetForegroundColor(0xFF0000FF);
  cell.SetHideCellMark(false);
  Cell->Merge(cell);
  // The shading is not taken over by a cell merge. Neither are the span and the vertical merging,
  // which have no flag to tell whether a level sets them.
  EXPECT_EQ(Cell->Shading(), TdxShadingPattern::Clear);
  EXPECT_EQ(Cell->ColumnSpan(), 1);
  EXPECT_EQ(Cell->VerticalMerging(), TdxMergingState::None);
  EXPECT_EQ(Cell->ForegroundColor(), 0xFF0000FFu);
  // A flag set to the default value is still taken.
  EXPECT_TRUE(Cell->UseHideCellMark());

  TdxTableRowProperties row(Part);
  row.SetHideCellMark(false);
  row.Height()->SetValue(100);
  // Throws away the actions gathered by the table and cell merges above, so that the count below
  // covers the row merge alone.
  TakeActions();
  Row->Merge(row);
  EXPECT_TRUE(Row->UseHideCellMark());
  // A row's merge holds no update of its own; its actions still come inside
  // one.
  EXPECT_EQ(TakeActions().size(), 1u);
  // The counter would rise if actions reached the model while no update was open.
  EXPECT_EQ(Model->AppliedOutsideUpdate, 0);
}

} // namespace
} // namespace zendrel::test
