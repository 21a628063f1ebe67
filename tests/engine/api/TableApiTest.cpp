// Table and cell properties and borders through the document API, over a
// table style and the document's defaults.
#include <gtest/gtest.h>

#include <limits>

#include "engine/api/NativeProperties.h"
#include "engine/api/StyleApi.h"
#include "engine/api/TableApi.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TextDirection.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableConditionalStyle.h"
#include "engine/tables/TableStyle.h"
#include "tests/engine/api/ApiTestSupport.h"

namespace zendrel::test {
namespace {

// A new table style of the document, added.
IntfPtr<IdxRichEditTableStyle> AddedTableStyle(TApiDocument& ADoc) {
  IntfPtr<IdxRichEditTableStyleCollection> styles = ADoc.Document()->TableStyles();
  IntfPtr<IdxRichEditTableStyle> style = styles->CreateNew();
  style->SetName(u"Grid");
  styles->Add(style.Get());
  return styles->GetStyleByName(u"Grid");
}

TdxTableStyle* InnerOf(const IntfPtr<IdxRichEditTableStyle>& AStyle) {
  return NativeObjectOf<TdxNativeTableStyle>(AStyle)->InnerStyle();
}

TEST(TableApiTest, ACellPaddingMakesOnlyItsMarginAModelUnitWidth) {
  TApiDocument doc;
  doc.Document()->SetUnit(TdxRichEditDocumentUnit::Point);
  IntfPtr<IdxRichEditTableStyle> style = AddedTableStyle(doc);
  TdxCellMargins* margins = InnerOf(style)->TableCellProperties()->CellMargins();
  const TdxWidthUnitType rightBefore = margins->Right()->Type();
  style->TableCellProperties()->SetCellLeftPadding(6.0f);
  EXPECT_EQ(margins->Left()->Type(), TdxWidthUnitType::ModelUnits);
  EXPECT_EQ(margins->Left()->Value(), 120);
  EXPECT_EQ(margins->Right()->Type(), rightBefore);
  EXPECT_EQ(style->TableCellProperties()->CellLeftPadding(), std::optional<float>(6.0f));
  EXPECT_EQ(style->TableCellProperties()->CellRightPadding(), std::nullopt);
  style->TableCellProperties()->SetCellLeftPadding(std::nullopt);
  EXPECT_EQ(style->TableCellProperties()->CellLeftPadding(), std::nullopt);
  EXPECT_THROW(
      style->TableCellProperties()->SetCellTopPadding(std::numeric_limits<float>::infinity()),
      EdxRichEditException);
  style->TableProperties()->SetTableCellSpacing(2.0f);
  EXPECT_EQ(style->TableProperties()->TableCellSpacing(), std::optional<float>(2.0f));
}

// Every padding of a table style and of its cells is written to its own
// margin and read back alone.
TEST(TableApiTest, EachPaddingOfAStyleGoesToItsOwnMargin) {
  TApiDocument doc;
  doc.Document()->SetUnit(TdxRichEditDocumentUnit::Point);
  IntfPtr<IdxRichEditTableStyle> style = AddedTableStyle(doc);
  IntfPtr<IdxRichEditTablePropertiesBase> table = style->TableProperties();
  IntfPtr<IdxRichEditTableCellPropertiesBase> cell = style->TableCellProperties();
  using TSet = void (*)(IdxRichEditTableStyle&, float);
  using TGet = std::optional<float> (*)(IdxRichEditTableStyle&);
  const struct {
    const char* Name;
    TSet Set;
    TGet Get;
  } cases[] = {
      {"bottom",
       [](IdxRichEditTableStyle& S, float V) { S.TableProperties()->SetBottomPadding(V); },
       [](IdxRichEditTableStyle& S) { return S.TableProperties()->BottomPadding(); }},
      {"left", [](IdxRichEditTableStyle& S, float V) { S.TableProperties()->SetLeftPadding(V); },
       [](IdxRichEditTableStyle& S) { return S.TableProperties()->LeftPadding(); }},
      {"right", [](IdxRichEditTableStyle& S, float V) { S.TableProperties()->SetRightPadding(V); },
       [](IdxRichEditTableStyle& S) { return S.TableProperties()->RightPadding(); }},
      {"top", [](IdxRichEditTableStyle& S, float V) { S.TableProperties()->SetTopPadding(V); },
       [](IdxRichEditTableStyle& S) { return S.TableProperties()->TopPadding(); }},
      {"cell bottom",
       [](IdxRichEditTableStyle& S, float V) { S.TableCellProperties()->SetCellBottomPadding(V); },
       [](IdxRichEditTableStyle& S) { return S.TableCellProperties()->CellBottomPadding(); }},
      {"cell right",
       [](IdxRichEditTableStyle& S, float V) { S.TableCellProperties()->SetCellRightPadding(V); },
       [](IdxRichEditTableStyle& S) { return S.TableCellProperties()->CellRightPadding(); }},
  };
  float value = 1.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    value += 1.0f;
    c.Set(*style, value);
    EXPECT_EQ(c.Get(*style), std::optional<float>(value));
  }
  // Each kept its own value.
  value = 1.0f;
  for (const auto& c : cases) {
    value += 1.0f;
    EXPECT_EQ(c.Get(*style), std::optional<float>(value)) << c.Name;
  }
}

TEST(TableApiTest, BorderThicknessIsInPointsRounded) {
  TApiDocument doc;
  doc.Document()->SetUnit(TdxRichEditDocumentUnit::Inch);
  IntfPtr<IdxRichEditTableStyle> style = AddedTableStyle(doc);
  IntfPtr<IdxRichEditTableBorder> left = style->TableProperties()->TableBorders()->Left();
  EXPECT_EQ(style->TableProperties()->TableBorders()->Left(), left);
  left->SetLineThickness(0.76f);
  EXPECT_FLOAT_EQ(left->LineThickness(), 0.75f);
  left->SetLineStyle(TdxRichEditTableBorderLineStyle::Double);
  EXPECT_EQ(left->LineStyle(), TdxRichEditTableBorderLineStyle::Double);
  try {
    left->SetLineThickness(-0.75f);
    ADD_FAILURE();
  } catch (const EdxRichEditException& e) {
    EXPECT_EQ(String(e.Message()), u"'-15' is not a valid value for 'Width'");
  }
  EXPECT_THROW(left->SetLineThickness(std::numeric_limits<float>::quiet_NaN()),
               EdxRichEditException);
  EXPECT_THROW(style->TableCellProperties()->TableCellBorders()->Top()->SetLineThickness(3.0e9f),
               EdxRichEditException);
  EXPECT_FLOAT_EQ(left->LineThickness(), 0.75f);
}

TEST(TableApiTest, BothAlignedCellsReadTopAndBordersResetTogether) {
  TApiDocument doc;
  IntfPtr<IdxRichEditTableStyle> style = AddedTableStyle(doc);
  InnerOf(style)->TableCellProperties()->SetVerticalAlignment(TdxVerticalAlignment::Both);
  EXPECT_EQ(style->TableCellProperties()->VerticalAlignment(),
            std::optional(TdxRichEditTableCellVerticalAlignment::Top));
  style->TableCellProperties()->SetVerticalAlignment(TdxRichEditTableCellVerticalAlignment::Bottom);
  EXPECT_EQ(InnerOf(style)->TableCellProperties()->VerticalAlignment(),
            TdxVerticalAlignment::Bottom);
  IntfPtr<IdxRichEditTableBorders> borders = style->TableProperties()->TableBorders();
  for (const IntfPtr<IdxRichEditTableBorder>& border :
       {borders->Left(), borders->Right(), borders->Top(), borders->Bottom(),
        borders->InsideHorizontalBorder(), borders->InsideVerticalBorder()})
    border->SetLineThickness(1.0f);
  style->TableProperties()->SetTableLayout(TdxRichEditTableLayoutType::Fixed);
  TdxTableProperties* model = InnerOf(style)->TableProperties();
  EXPECT_TRUE(model->Borders()->UseInsideVerticalBorder());
  style->TableProperties()->Reset(
      TdxRichEditTablePropertiesMask{TdxRichEditUsedTableFormattingOption::UseBorders});
  EXPECT_FALSE(model->Borders()->UseLeftBorder());
  EXPECT_FALSE(model->Borders()->UseInsideHorizontalBorder());
  EXPECT_FALSE(model->Borders()->UseInsideVerticalBorder());
  EXPECT_EQ(style->TableProperties()->TableLayout(),
            std::optional(TdxRichEditTableLayoutType::Fixed));
}

TEST(TableApiTest, AnAreaStyleExistsOnceMadeThroughItsObject) {
  TApiDocument doc;
  IntfPtr<IdxRichEditTableStyle> style = AddedTableStyle(doc);
  IntfPtr<IdxRichEditTableConditionalStyleProperties> areas = style->ConditionalStyleProperties();
  using TArea = TdxRichEditConditionalTableStyleFormattingType;
  EXPECT_EQ(areas->Items(TArea::FirstRow), nullptr);
  EXPECT_EQ(areas->Owner(), style);
  IntfPtr<IdxRichEditTableConditionalStyle> firstRow =
      areas->CreateConditionalStyle(TArea::FirstRow);
  EXPECT_EQ(areas->Items(TArea::FirstRow), firstRow);
  EXPECT_EQ(areas->CreateConditionalStyle(TArea::FirstRow), firstRow);
  firstRow->TableCellProperties()->SetCellBackgroundColor(TdxAlphaColor(0xFF00FF00));
  firstRow->CharacterProperties()->SetFontBold(true);
  TdxTableConditionalStyle* model =
      InnerOf(style)->ConditionalStyleProperties()->GetItem(TArea::FirstRow);
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->TableCellProperties()->UseBackgroundColor());
  // Another object over the same style has made no area style itself.
  IntfPtr<IdxRichEditTableStyle> again = doc.Document()->TableStyles()->GetStyleByName(u"Grid");
  EXPECT_EQ(again->ConditionalStyleProperties()->Items(TArea::FirstRow), nullptr);
}

TEST(TableApiTest, TheMasksMapFlagByFlag) {
  using TTable = TdxRichEditUsedTableFormattingOption;
  using TCell = TdxRichEditUsedTableCellFormattingOption;
  struct TTableCase {
    TTable Option;
    int32_t Model;
  };
  for (TTableCase c :
       {TTableCase{TTable::UseLeftPadding, 1}, TTableCase{TTable::UseLeftBorder, 8192},
        TTableCase{TTable::UseTableAlignment, 1048576}, TTableCase{TTable::UseBorders, 516096}})
    EXPECT_EQ(TdxNativeProperties::ApiMaskToModelMask(TdxRichEditTablePropertiesMask{c.Option}),
              c.Model);
  struct TCellCase {
    TCell Option;
    int32_t Model;
  };
  for (TCellCase c : {TCellCase{TCell::UseNoWrap, 4}, TCellCase{TCell::UseVerticalAlignment, 512},
                      TCellCase{TCell::UseBackgroundColor, 1048576}})
    EXPECT_EQ(TdxNativeProperties::ApiMaskToModelMask(TdxRichEditTableCellPropertiesMask{c.Option}),
              c.Model);
}

TEST(TableApiTest, TheDefaultTablePropertiesCannotBeReset) {
  TApiDocument doc;
  IntfPtr<IdxRichEditTablePropertiesBase> defaults = doc.Document()->DefaultTableProperties();
  defaults->SetTableAlignment(TdxRichEditTableRowAlignment::Center);
  EXPECT_EQ(defaults->TableAlignment(), std::optional(TdxRichEditTableRowAlignment::Center));
  EXPECT_THROW(defaults->Reset(), EInvalidOperation);
  EXPECT_THROW(defaults->SetTableLayout(std::nullopt), EInvalidOperation);
}

} // namespace
} // namespace zendrel::test
