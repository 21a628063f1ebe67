// The CSS property bundle and its records.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableProperties.h"
#include "formats/css/CssProperties.h"
#include "platform/core/Construct.h"

namespace zendrel::test {
namespace {

// Checks the records that CSS values are stored in and the bundle that gathers them: how two
// records merge, which sizes are refused, what a copy keeps, and what reaches table and character
// properties. The tests fill records through their Set methods and ask the matching Use methods
// whether a value counts as given, so that an unset value can be told from one set to zero. Table
// properties and bundles are built on the main piece table of the fixture's model, which lives as
// long as the test does.
class CssPropertiesTest : public ::testing::Test {
protected:
  std::unique_ptr<TdxDocumentModel> FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

TEST_F(CssPropertiesTest, RecordsMergeWithTheReceiverFirst) {
  // One record has only a height, the other a height and a colour. The receiver's 300 Exact wins
  // over the argument's 100 Minimum, the colour is filled in from the argument, and an alignment
  // neither has set stays unset.
  TdxHtmlTableRowProperties height, background;
  height.SetHeight({300, TdxHeightUnitType::Exact});
  background.SetBackgroundColor(0xFF112233);
  background.SetHeight({100, TdxHeightUnitType::Minimum});
  const auto merged = height.MergeWith(background);
  EXPECT_EQ(merged->Height(), (TdxHtmlHeightUnit{300, TdxHeightUnitType::Exact}));
  EXPECT_TRUE(merged->UseBackgroundColor());
  EXPECT_EQ(merged->BackgroundColor(), 0xFF112233u);
  EXPECT_FALSE(merged->UseVerticalAlignment());

  TdxHtmlImageProperties left, right;
  left.SetAlignment(TdxHtmlImageAlignment::Middle);
  right.SetCssFloat(TdxHtmlCssFloat::Right);
  right.SetAlignment(TdxHtmlImageAlignment::Top);
  // Both sides set the alignment, so the receiver's Middle stays; only the right side has a float,
  // so it comes through.
  EXPECT_EQ(left.MergeWith(right)->Alignment(), TdxHtmlImageAlignment::Middle);
  EXPECT_EQ(left.MergeWith(right)->CssFloat(), TdxHtmlCssFloat::Right);
  EXPECT_FALSE(left.IsDefaultProperties());
}

TEST_F(CssPropertiesTest, NegativeSizesRaise) {
  TdxHtmlTableProperties table;
  EXPECT_THROW(table.SetWidth({TdxWidthUnitType::ModelUnits, -1}), EdxRichEditException);
  EXPECT_THROW(table.SetCellSpacing({TdxWidthUnitType::ModelUnits, -1}), EdxRichEditException);
  // An indent may point outwards, so -1 is accepted here and counts as set, unlike a width or a
  // spacing.
  table.SetIndent({TdxWidthUnitType::ModelUnits, -1});
  EXPECT_TRUE(table.UseIndent());
  TdxHtmlListLevelProperties level;
  EXPECT_THROW(level.SetStart(-1), EdxRichEditException);
  TdxHtmlTableRowProperties row;
  EXPECT_THROW(row.SetHeight({-1, TdxHeightUnitType::Minimum}), EdxRichEditException);
}

TEST_F(CssPropertiesTest, CopiedCellSpacingCountsWhenAboveZeroOrInModelUnits) {
  const struct {
    TdxHtmlWidthUnit Spacing;
    bool Kept;
  } cases[] = {{{TdxWidthUnitType::FiftiethsOfPercent, 0}, false},
               {{TdxWidthUnitType::ModelUnits, 0}, true},
               {{TdxWidthUnitType::FiftiethsOfPercent, 10}, true}};
  for (const auto& c : cases) {
    TdxHtmlTableProperties source, copy;
    source.SetCellSpacing(c.Spacing);
    // The copy judges the spacing by its value and unit, not by the source having set it: a zero
    // in fiftieths of a percent is lost, a zero in model units is kept.
    copy.CopyFrom(source);
    EXPECT_EQ(copy.UseCellSpacing(), c.Kept);
  }
}

TEST_F(CssPropertiesTest, TablesApplyToTheModel) {
  TdxHtmlTableProperties html;
  TdxHtmlBorderProperty top;
  // The top side has a style but no width, the left side has both, and the right and bottom sides
  // stay untouched.
  top.SetWidth(0);
  top.SetLineStyle(TdxBorderLineStyle::Single);
  html.BordersProperties().TopBorder = top;
  html.BordersProperties().LeftBorder.SetWidth(30);
  html.BordersProperties().LeftBorder.SetLineStyle(TdxBorderLineStyle::Dashed);
  html.SetCellSpacing({TdxWidthUnitType::ModelUnits, 40});
  html.SetBorderCollapse(TdxBorderCollapse::Collapse);
  TdxTableProperties model(FModel->MainPieceTable());
  html.ApplyPropertiesToTable(&model);
  // No width was set on the record, so the model's preferred width is Auto.
  EXPECT_EQ(model.PreferredWidth()->Type(), TdxWidthUnitType::Auto);
  // A side of no width has no line, whatever its style.
  EXPECT_EQ(model.Borders()->TopBorder()->Style(), TdxBorderLineStyle::None);
  EXPECT_EQ(model.Borders()->LeftBorder()->Style(), TdxBorderLineStyle::Dashed);
  EXPECT_EQ(model.Borders()->LeftBorder()->Width(), 30);
  // Without inner borders the inside ones are none; collapsed borders take
  // no spacing.
  EXPECT_EQ(model.Borders()->InsideVerticalBorder()->Style(), TdxBorderLineStyle::None);
  EXPECT_EQ(model.Borders()->InsideVerticalBorder()->Width(), 0);
  // The 40 set above must not arrive; what the spacing is instead is left open.
  EXPECT_NE(model.CellSpacing()->Value(), 40);

  html.SetSetInnerBorders(true);
  // 2500 fiftieths of a percent are 50 percent.
  html.SetWidth({TdxWidthUnitType::FiftiethsOfPercent, 2500});
  // Fresh table properties, so that nothing from the first application can pass for a result of
  // the second.
  TdxTableProperties inner(FModel->MainPieceTable());
  html.ApplyPropertiesToTable(&inner);
  EXPECT_EQ(inner.PreferredWidth()->Value(), 2500);
  // Only the left side is dashed, so the inside vertical border must have taken its style from
  // there.
  EXPECT_EQ(inner.Borders()->InsideVerticalBorder()->Style(), TdxBorderLineStyle::Dashed);
}

TEST_F(CssPropertiesTest, BundlesStartEmptyCopyAndReset) {
  TdxCssProperties bundle(FModel->MainPieceTable());
  // A new bundle counts as default although it already holds a font size, kept doubled (24 for 12
  // points), and a font name.
  EXPECT_TRUE(bundle.IsDefaultProperties());
  // The base size and font do not count as set.
  EXPECT_EQ(bundle.CssCharacterProperties()->DoubleFontSize(), 24);
  EXPECT_EQ(bundle.CssCharacterProperties()->FontName(), u"Times New Roman");
  // A character property, a raw name and value, and a row colour sit in separate parts of the
  // bundle; the copy and the reset have to reach all three.
  bundle.CssCharacterProperties()->SetFontBold(true);
  bundle.RawProperties()[u"mso-spacerun"] = u"yes";
  bundle.RowProperties().SetBackgroundColor(0xFF000001);
  EXPECT_FALSE(bundle.IsDefaultProperties());
  TdxCssProperties copy(FModel->MainPieceTable());
  copy.CopyFrom(bundle);
  EXPECT_TRUE(copy.CssCharacterProperties()->FontBold());
  EXPECT_EQ(copy.RawProperties()[u"mso-spacerun"], u"yes");
  EXPECT_TRUE(copy.RowProperties().UseBackgroundColor());
  bundle.Reset();
  EXPECT_TRUE(bundle.IsDefaultProperties());
  EXPECT_FALSE(bundle.HasRawProperties());
  // Only a list level's format or position counts.
  bundle.ListLevelProperties().SetStart(3);
  EXPECT_TRUE(bundle.IsDefaultProperties());
}

TEST_F(CssPropertiesTest, BackgroundsReachTheTextAndFloatsReset) {
  TdxCssProperties text(FModel->MainPieceTable());
  // The colour of untouched text is read first, so the test need not know its value.
  const TdxAlphaColor none = text.CssCharacterProperties()->BackColor();
  TdxHtmlTableProperties table;
  table.ApplyPropertiesToCharacter(text.CssCharacterProperties());
  EXPECT_EQ(text.CssCharacterProperties()->BackColor(), none);
  table.SetBackgroundColor(0xFF102030);
  table.ApplyPropertiesToCharacter(text.CssCharacterProperties());
  EXPECT_EQ(text.CssCharacterProperties()->BackColor(), 0xFF102030u);
  TdxHtmlTableRowProperties row;
  // The row is applied after the table, and its colour replaces the table's: the last record
  // applied wins.
  row.SetBackgroundColor(0xFF405060);
  row.ApplyPropertiesToCharacter(text.CssCharacterProperties());
  EXPECT_EQ(text.CssCharacterProperties()->BackColor(), 0xFF405060u);
  TdxHtmlImageProperties image;
  image.SetCssFloat(TdxHtmlCssFloat::Left);
  // Resetting clears the Use answer and also puts the value back to NotSet.
  image.ResetFloat();
  EXPECT_FALSE(image.UseCssFloat());
  EXPECT_EQ(image.CssFloat(), TdxHtmlCssFloat::NotSet);
}

} // namespace
} // namespace zendrel::test
