// The arithmetic of resizing and rotating an object by hand: the rotation
// snaps to right angles, or with Shift to 15-degree steps; the preview's
// colours are made translucent and its picture placed by its sizing mode.
#include <gtest/gtest.h>

#include <memory>

#include "engine/control/mouse/ObjectResizeStates.h"
#include "engine/objects/OfficeImage.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"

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

// A picture resized by hand previews where its sizing mode puts it in the
// new bounds, cut at their edges: a centred one is not stretched over the
// whole area, a large one at its own size does not spill out of it.
TEST(ObjectResizeStatesTest, ThePicturePreviewFollowsItsSizingModeWithinTheArea) {
  using M = TdxImageSizeMode;
  struct TCase {
    M Mode;
    TSize Picture;
    TPoint Probe;
    bool Painted;
  };
  // The area is (10, 10)-(50, 30) on a white 60 x 40 canvas.
  const TCase cases[] = {
      {M::StretchImage, {10, 10}, {12, 20}, true}, {M::CenterImage, {10, 10}, {12, 20}, false},
      {M::CenterImage, {10, 10}, {30, 20}, true},  {M::Normal, {10, 10}, {12, 12}, true},
      {M::Normal, {10, 10}, {30, 25}, false},      {M::Normal, {60, 60}, {55, 20}, false},
      {M::Normal, {60, 60}, {45, 25}, true},       {M::ZoomImage, {10, 10}, {12, 20}, false},
      {M::ZoomImage, {10, 10}, {21, 20}, true},
  };
  for (const TCase& c : cases) {
    TdxOfficeImage picture(Bitmap::Create(c.Picture.cx, c.Picture.cy, 0xFFFF0000),
                           TdxOfficeImageFormat::Png);
    TdxShadowedFloatingObjectPainter painter(nullptr);
    painter.SetAlpha(PreviewAlpha);
    painter.SetImage(&picture);
    painter.SetSizeMode(c.Mode);
    const TRect area{10, 10, 50, 30};
    painter.SetInitialShapeBounds(area);
    painter.SetInitialContentBounds(area);
    painter.SetBounds(area);
    std::unique_ptr<Bitmap> canvas = Bitmap::Create(60, 40, 0xFFFFFFFF);
    {
      TdxGraphics graphics(canvas.get());
      painter.Paint(&graphics);
    }
    EXPECT_EQ(canvas->Pixel(c.Probe.X, c.Probe.Y) != 0xFFFFFFFF, c.Painted)
        << static_cast<int>(c.Mode) << " " << c.Picture.cx << " at " << c.Probe.X << ","
        << c.Probe.Y;
  }
}

} // namespace
} // namespace zendrel
