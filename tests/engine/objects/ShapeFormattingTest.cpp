/*
 * Checks how a shape keeps its values together with a mask of the ones in use, reached through an
 * index that equal shapes in one model share. The fixture gives each test two holders, Object and
 * Other, on the same main piece table. Setters go through the model's history, so the tests follow
 * a change by its undo steps, its index and the holder's count of notifications.
 */
#include "engine/objects/ShapeFormatting.h"

#include <gtest/gtest.h>

#include "tests/engine/objects/ObjectFormattingTestSupport.h"

namespace zendrel::test {
namespace {

using ShapeFormattingTest = FloatingObjectTestBase;
using TShapeOption = TdxUsedShapeOption;

TEST_F(ShapeFormattingTest, ANewShapeUsesNothing) {
  TdxShape& shape = Object.Shape;
  EXPECT_EQ(shape.Index(), 0);
  EXPECT_EQ(shape.FillColor(), 0u);
  EXPECT_FALSE(shape.UseFillColor());
  EXPECT_FALSE(shape.UseOutlineColor());
  EXPECT_FALSE(shape.UseOutlineWidth());
  EXPECT_FALSE(shape.UseRotation());
}

TEST_F(ShapeFormattingTest, SettingAValueMarksItUsedOnceAndUndoes) {
  TdxShape& shape = Object.Shape;
  // Already 0, but not used: the mask changes, so the index does.
  shape.SetOutlineWidth(0);
  EXPECT_TRUE(shape.UseOutlineWidth());
  EXPECT_NE(shape.Index(), 0);
  EXPECT_EQ(HistoryCount(), 1);
  EXPECT_EQ(Object.ShapeChanges, 1);
  EXPECT_EQ(LastActions(), ShapeChangeActions());

  shape.SetFillColor(0xFF112233);
  shape.SetFillColor(0xFF112233);
  // Two steps in all, one for the outline width and one for the colour: the repeated colour
  // changes neither value nor mask and records nothing.
  EXPECT_EQ(HistoryCount(), 2);
  Model->History()->Undo();
  EXPECT_FALSE(shape.UseFillColor());
  EXPECT_EQ(shape.FillColor(), 0u);
  Model->History()->Redo();
  EXPECT_EQ(shape.FillColor(), 0xFF112233u);
}

TEST_F(ShapeFormattingTest, ResetUseKeepsTheValue) {
  TdxShape& shape = Object.Shape;
  shape.SetRotation(60000 * 45);
  // Clears just the bit. The value 2700000 stays stored until Reset, which returns the shape to
  // index 0.
  shape.ResetUse(TdxShapeOptions::TSet{TShapeOption::UseRotation});
  EXPECT_FALSE(shape.UseRotation());
  EXPECT_EQ(shape.Rotation(), 60000 * 45);
  shape.Reset();
  EXPECT_EQ(shape.Index(), 0);
}

TEST_F(ShapeFormattingTest, EqualValuesShareOneIndex) {
  for (TTestFloatingObject* object : {&Object, &Other}) {
    object->Shape.SetFillColor(0xFF00FF00);
    object->Shape.SetOutlineWidth(15);
  }
  EXPECT_EQ(Object.Shape.Index(), Other.Shape.Index());
  EXPECT_TRUE(Object.Shape.Equals(&Other.Shape));
  // Changing one holder moves it to another index; the entry both shared is left as it was for
  // Object.
  Other.Shape.SetRotation(1);
  EXPECT_FALSE(Object.Shape.Equals(&Other.Shape));
}

TEST_F(ShapeFormattingTest, WithFloatingObjectsDisabledOnlyTheUseBitIsSet) {
  Model->Capabilities()->SetFloatingObjects(TdxDocumentCapability::Disabled);
  Object.Shape.SetFillColor(0xFF0000FF);
  EXPECT_TRUE(Object.Shape.UseFillColor());
  EXPECT_EQ(Object.Shape.FillColor(), 0u);
}

TEST(ShapeOptionsTest, OptionsAboveSevenReadAsNotSetAndAreIgnored) {
  TdxShapeOptions options;
  options.SetValue(static_cast<TShapeOption>(9), true);
  EXPECT_EQ(options, TdxShapeOptions());
  EXPECT_FALSE(options.GetValue(static_cast<TShapeOption>(9)));
  options.SetValue(TShapeOption::UseRotation, true);
  // UseRotation is bit 3, so the hash is exactly 8. A trace of option 9 would have shown up here.
  EXPECT_EQ(options.GetHashCode(), 8);
}

} // namespace
} // namespace zendrel::test
