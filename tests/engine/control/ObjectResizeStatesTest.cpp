// The arithmetic of resizing and rotating an object by hand: the rotation
// snaps to right angles, or with Shift to 15-degree steps; the preview's
// colours are made translucent.
#include <gtest/gtest.h>

#include "engine/control/mouse/ObjectResizeStates.h"

namespace zendrel {
namespace {

TEST(ObjectResizeStatesTest, ARotationSnapsToRightAnglesOrFifteenDegreeStepsWithShift) {
  using TState = TdxRichEditRectangularObjectRotateMouseHandlerState;
  struct TCase {
    float Raw;
    bool Shift;
    float Snapped;
  };
  const TCase cases[] = {
      {87, false, 90}, {92.9f, false, 90}, {93, false, 93},   {86.9f, false, 86.9f},
      {-2, false, 0},  {358, false, 0},    {450, false, 90},  {22, true, 15},
      {23, true, 30},  {7.4f, true, 0},    {352.6f, true, 0}, {40, false, 40},
  };
  for (const TCase& c : cases)
    EXPECT_FLOAT_EQ(TState::SnapAngle(c.Raw, c.Shift), c.Snapped) << c.Raw << " " << c.Shift;
  EXPECT_FLOAT_EQ(TState::NormalizeAngle(-90), 270);
  EXPECT_FLOAT_EQ(TState::NormalizeAngle(720), 0);
}

TEST(ObjectResizeStatesTest, PreviewColoursKeepThreeFifthsOfTheirAlpha) {
  struct TCase {
    TdxAlphaColor Color;
    bool Truncate;
    TdxAlphaColor Expected;
  };
  const TCase cases[] = {
      {0xFF336699, true, 0x99336699},                                  // 255 -> 153
      {0xFF336699, false, 0x99336699}, {0x80336699, true, 0x4C336699}, // 128 -> 76 when resizing
      {0x80336699, false, 0x4D336699},                                 // 128 -> 77 when dragging
      {0x00FFFFFF, true, 0x00FFFFFF},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ScaleAlpha(c.Color, 0.6f, c.Truncate), c.Expected) << std::hex << c.Color;
}

} // namespace
} // namespace zendrel
