/*
 * Applies modifiers to the run of a floating object and checks what they leave in the anchor's
 * properties or shape. Modifiers reach the run through the fixture's Apply, and the tests then
 * read the state directly or through a modifier's own getter. Undo is covered by one fill change
 * at the end.
 */
#include "engine/objects/FloatingObjectRunModifier.h"

#include <gtest/gtest.h>

#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/ShapeFormatting.h"
#include "tests/engine/objects/AnchorTestSupport.h"

namespace zendrel::test {
namespace {

using TWrap = TdxDrawingObjectTextWrapType;

class FloatingObjectModifiers : public TextBoxFixture {
protected:
  // The update bracket makes the modifier run inside a model batch, and the run index is asked for
  // on each call instead of being kept.
  void Apply(TdxFloatingObjectRunPropertyModifierBase& AModifier) {
    Model->BeginUpdate();
    AModifier.ModifyFloatingObjectRun(Anchor, AnchorIndex());
    Model->EndUpdate();
  }
  TdxFloatingObjectProperties* Properties() const { return Anchor->FloatingObjectProperties(); }
};

TEST_F(FloatingObjectModifiers, InFrontOfOrBehindTheTextStopsWrapping) {
  for (bool behind : {true, false}) {
    // Square is set again in each pass; otherwise the second pass would start from the None left
    // by the first and prove nothing.
    Apply(*CreateFloatingObjectRunTextWrapTypeModifier(TWrap::Square));
    ASSERT_EQ(Properties()->TextWrapType(), TWrap::Square);
    auto modifier = CreateFloatingObjectRunIsBehindDocTextWrapTypeNoneModifier(behind);
    Apply(*modifier);
    EXPECT_EQ(Properties()->IsBehindDoc(), behind);
    EXPECT_EQ(Properties()->TextWrapType(), TWrap::None) << behind;
    EXPECT_EQ(modifier->GetFloatingObjectValue(Anchor), behind);
  }
}

TEST_F(FloatingObjectModifiers, AnOutlineWidthMakesAnInvisibleOutlineBlack) {
  // The first two colours have an alpha byte of 0 and turn opaque black; 0xFFFF0000 is already
  // opaque and stays.
  const struct {
    TdxAlphaColor Before, After;
  } cases[] = {{0, 0xFF000000}, {0x00FFFFFF, 0xFF000000}, {0xFFFF0000, 0xFFFF0000}};
  for (const auto& c : cases) {
    Apply(*CreateFloatingObjectRunOutlineColorModifier(c.Before));
    auto width = CreateFloatingObjectRunOutlineWidthAndColorModifier(25);
    Apply(*width);
    EXPECT_EQ(Anchor->Shape()->OutlineWidth(), 25);
    EXPECT_EQ(Anchor->Shape()->OutlineColor(), c.After) << c.Before;
    EXPECT_EQ(width->GetFloatingObjectValue(Anchor), 25);
  }
  // The plain width modifier leaves the colour.
  Apply(*CreateFloatingObjectRunOutlineColorModifier(0));
  Apply(*Construct<TdxFloatingObjectRunOutlineWidthModifier>(10));
  EXPECT_EQ(Anchor->Shape()->OutlineColor(), 0u);
}

TEST_F(FloatingObjectModifiers, PositionModifiersSetAndReadTheirProperty) {
  Apply(*CreateFloatingObjectRunHorizontalPositionAlignmentModifier(
      TdxRichEditShapeHorizontalAlignment::Center));
  Apply(*CreateFloatingObjectRunVerticalPositionTypeModifier(
      TdxRichEditShapeRelativeVerticalPosition::Line));
  Apply(*CreateFloatingObjectRunFillColorModifier(0xFF00FF00));
  EXPECT_EQ(Properties()->HorizontalPositionAlignment(),
            TdxRichEditShapeHorizontalAlignment::Center);
  // Built with Page yet expected to read Line: the getter reports the run's value, not the one the
  // modifier carries.
  EXPECT_EQ(CreateFloatingObjectRunVerticalPositionTypeModifier(
                TdxRichEditShapeRelativeVerticalPosition::Page)
                ->GetFloatingObjectValue(Anchor),
            TdxRichEditShapeRelativeVerticalPosition::Line);
  EXPECT_EQ(Anchor->Shape()->FillColor(), 0xFF00FF00u);
  // The fill was applied last, so a single undo reaches it.
  Model->History()->Undo();
  EXPECT_NE(Anchor->Shape()->FillColor(), 0xFF00FF00u);
}

} // namespace
} // namespace zendrel::test
