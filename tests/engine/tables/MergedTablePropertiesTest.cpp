// Merged values: the first level that sets a group wins, some groups never
// come from a later level, and a merged value is independent of its sources.
#include "tests/engine/tables/TableTestSupport.h"

namespace zendrel::test {
namespace {

struct MergedTablePropertiesTest : ::testing::Test, TTableDocument {};

TEST_F(MergedTablePropertiesTest, TheFirstLevelThatSetsAGroupWins) {
  TdxTableProperties style(Part);
  Table->TableIndent()->SetValue(100);
  style.TableIndent()->SetValue(200);
  style.CellSpacing()->SetValue(30);
  style.Borders()->InsideHorizontalBorder()->SetWidth(12);
  TdxTableProperties defaults(Part);
  defaults.CellSpacing()->SetValue(70);
  defaults.SetTableStyleColBandSize(3);

  // The order of the calls is the order of precedence: the table's own values, then the style,
  // then the defaults. Indent 100 stands against 200, spacing 30 from the style against 70, and
  // the band size 3 comes through from the last level because nobody set it before.
  TdxMergedTableProperties merged(*Table);
  merged.Merge(style);
  merged.Merge(defaults);
  EXPECT_EQ(merged.Info()->Indent().Value(), 100);
  EXPECT_EQ(merged.Info()->CellSpacing().Value(), 30);
  EXPECT_EQ(merged.Info()->Borders().InsideHorizontalBorder().Width(), 12);
  EXPECT_EQ(merged.Info()->GeneralSettings().TableStyleColBandSize(), 3);
  // The mask gathers the groups taken from any level, so it tells which values were set but not
  // where they came from.
  EXPECT_EQ(merged.Options()->Value(),
            TdxTablePropertiesOptions::MaskUseTableIndent |
                TdxTablePropertiesOptions::MaskUseCellSpacing |
                TdxTablePropertiesOptions::MaskUseInsideHorizontalBorder |
                TdxTablePropertiesOptions::MaskUseTableStyleColBandSize);

  // A level with mask 0 changes nothing.
  TdxTableProperties nothing(Part);
  nothing.TableIndent()->SetValue(999);
  // The 999 remains stored, but its group no longer counts as used. Merging goes by the mask, not
  // by the value.
  nothing.ResetAllUse();
  merged.Merge(nothing);
  EXPECT_EQ(merged.Info()->Indent().Value(), 100);
}

TEST_F(MergedTablePropertiesTest, SomeGroupsStayThoseOfTheStartingLevel) {
  TdxTableProperties other(Part);
  other.SetBackgroundColor(0xFF0000FF);
  other.SetTableAlignment(TdxRichEditTableRowAlignment::Right);
  other.SetAvoidDoubleBorders(true);
  TdxMergedTableProperties table(*Table);
  table.Merge(other);
  EXPECT_EQ(table.Info()->GeneralSettings().BackgroundColor(), 0u);
  EXPECT_EQ(table.Info()->GeneralSettings().TableAlignment(), TdxRichEditTableRowAlignment::Left);
  EXPECT_FALSE(table.Info()->GeneralSettings().AvoidDoubleBorders());
  // The groups that are not taken over must not be marked as used either. Otherwise a reader would
  // take the untouched starting values for deliberate settings.
  EXPECT_EQ(table.Options()->Value(), 0);

  // Six settings are made here but only the background colour and the diagonal border come
  // through. Shading, foreground colour, column span and vertical merging keep their starting
  // values.
  TdxTableCellProperties cell(Part, &CellOwner);
  cell.SetShading(TdxShadingPattern::Pct20);
  cell.SetForegroundColor(0xFF00FF00);
  cell.SetColumnSpan(2);
  cell.SetVerticalMerging(TdxMergingState::Restart);
  cell.SetBackgroundColor(0xFFFF0000);
  cell.Borders()->TopRightDiagonalBorder()->SetWidth(6);
  TdxMergedTableCellProperties merged(*Cell);
  merged.Merge(cell);
  const TdxTableCellGeneralSettingsInfo& settings = merged.Info()->GeneralSettings();
  EXPECT_EQ(settings.Shading(), TdxShadingPattern::Clear);
  EXPECT_EQ(settings.ForegroundColor(), 0u);
  EXPECT_EQ(settings.ColumnSpan(), 1);
  EXPECT_EQ(settings.VerticalMerging(), TdxMergingState::None);
  EXPECT_EQ(settings.BackgroundColor(), 0xFFFF0000u);
  EXPECT_EQ(merged.Info()->Borders().TopRightDiagonalBorder().Width(), 6);

  // Rows are less strict: the grid and the width before the row are both taken from the later
  // level.
  TdxTableRowProperties row(Part);
  row.SetGridBefore(2);
  row.WidthBefore()->SetValue(40);
  TdxMergedTableRowProperties rows(*Row);
  rows.Merge(row);
  EXPECT_EQ(rows.Info()->GeneralSettings().GridBefore(), 2);
  EXPECT_EQ(rows.Info()->WidthBefore().Value(), 40);
}

TEST_F(MergedTablePropertiesTest, AMergedValueOwnsItsClones) {
  Cell->SetNoWrap(true);
  TdxMergedTableCellProperties first(*Cell);
  // Changes the source after the merged value was built. The value must still show NoWrap and must
  // not learn of FitText.
  Cell->SetNoWrap(false);
  Cell->SetFitText(true);
  EXPECT_TRUE(first.Info()->GeneralSettings().NoWrap());
  EXPECT_EQ(first.Options()->Value(), TdxTableCellPropertiesOptions::MaskUseNoWrap);

  // A copy needs infos and options of its own. If they were shared, merging FitText into second
  // would show up in first as well.
  TdxMergedTableCellProperties second(first);
  second.Merge(*Cell);
  EXPECT_TRUE(second.Info()->GeneralSettings().FitText());
  EXPECT_FALSE(first.Info()->GeneralSettings().FitText());
  EXPECT_EQ(first.Options()->Value(), TdxTableCellPropertiesOptions::MaskUseNoWrap);
}

TEST_F(MergedTablePropertiesTest, ACellTakesTheValuesAndTheMaskOfAMergedValue) {
  TdxTableCellProperties style(Part, &CellOwner);
  style.SetVerticalAlignment(TdxVerticalAlignment::Center);
  style.Borders()->BottomBorder()->SetWidth(11);
  style.CellMargins()->Bottom()->SetValue(25);
  TdxMergedTableCellProperties merged(*Cell);
  merged.Merge(style);
  // The cell had nothing set, so whatever it holds afterwards came from the style by way of the
  // merged value.
  Cell->CopyFrom(merged);
  EXPECT_EQ(Cell->VerticalAlignment(), TdxVerticalAlignment::Center);
  EXPECT_EQ(Cell->Borders()->BottomBorder()->Width(), 11);
  EXPECT_EQ(Cell->CellMargins()->Bottom()->Value(), 25);
  // Values without their mask would not count as set in the next merge, and a wider mask would let
  // untouched values override a style. Hence the two masks must be equal.
  EXPECT_EQ(Cell->UseValue(), merged.Options()->Value());
}

} // namespace
} // namespace zendrel::test
