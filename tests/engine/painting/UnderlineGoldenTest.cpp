// Every underline and strikeout pattern painted at 96 dpi in document
// units, compared with a picture kept beside the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "engine/painting/Painter.h"
#include "engine/painting/PatternLinePainter.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/painting/GoldenSupport.h"

namespace zendrel {
namespace {

// Built from the path the compiler was given, so the picture is found only while the source tree
// stands at that path.
std::filesystem::path GoldenPath(const char* AName) {
  return std::filesystem::path(__FILE__).parent_path() / "goldens" / AName;
}

// At 300 units an inch the 160 by 240 pixels hold 500 by 750 document units, and the coordinates
// below are in those units. Rows end at x 300 and the two vertical lines start at 400 and 430, so
// they share no pixels.
std::unique_ptr<Bitmap> PaintPatterns() {
  constexpr int32_t Width = 160;
  auto image = Bitmap::Create(Width, 240, 0xFFFFFFFF);
  image->SetResolution(96, 96);
  TdxGraphics graphics(image.get());
  TdxDocumentLayoutUnitConverter converter(TdxDocumentLayoutUnit::Document, 96);
  TdxGraphicsToLayoutUnitsModifier modifier(&graphics, &converter);
  TdxGdiPlusPainter painter(&graphics);
  TdxRichEditHorizontalPatternLinePainter lines(&painter, &converter);
  TdxRichEditVerticalPatternLinePainter columns(&painter, &converter);
  float y = 10;
  // Each call moves y down 25 units, which is 8 pixels. A pattern added in the middle of the list
  // therefore shifts the rows after it and changes the picture.
  auto row = [&](TdxUnderline& ALine, float AThickness) {
    ALine.Draw(static_cast<IdxUnderlinePainter*>(&lines), TdxRectF{10, y, 300, y + AThickness},
               0xFF000000);
    y += 25;
  };
// The size is compared by its spelling: Full gives 12.5 units or four pixels, Thick two pixels,
// and another word one pixel.
#define ZENDREL_PAINT_UNDERLINE(Name, Type, Size, HalfOffset)                                      \
  {                                                                                                \
    TdxUnderline##Name line;                                                                       \
    const std::string_view size(#Size);                                                            \
    row(line, size == "Thick" ? 6.25f : size == "Full" ? 12.5f : 3.125f);                          \
  }
  ZENDREL_UNDERLINE_PATTERNS(ZENDREL_PAINT_UNDERLINE)
#undef ZENDREL_PAINT_UNDERLINE
  TdxStrikeoutSingle single;
  // The same painter serves underlines and strikeouts; the cast chooses the interface.
  single.Draw(static_cast<IdxStrikeoutPainter*>(&lines), TdxRectF{10, y, 300, y + 3.125f},
              0xFFFF0000);
  y += 25;
  TdxStrikeoutDouble doubled;
  doubled.Draw(static_cast<IdxStrikeoutPainter*>(&lines), TdxRectF{10, y, 300, y + 12.5f},
               0xFFFF0000);
  TdxUnderlineDashDotted dashDot;
  dashDot.Draw(static_cast<IdxUnderlinePainter*>(&columns), TdxRectF{400, 10, 406.25f, 700},
               0xFF0000FF);
  TdxUnderlineWave wave;
  wave.Draw(static_cast<IdxUnderlinePainter*>(&columns), TdxRectF{430, 10, 436.25f, 700},
            0xFF0000FF);
  return image;
}

TEST(UnderlineGoldenTest, EveryPatternLooksAsBefore) {
  std::unique_ptr<Bitmap> image = PaintPatterns();
  test::ExpectLikeGolden(*image, GoldenPath("LinePatterns.png"));
  // The picture is not blank.
  int32_t dark = 0;
  // Only the lowest byte, blue, is tested: black and red lines count as dark, while the pure blue
  // vertical ones do not.
  for (int32_t y = 0; y < image->Height(); ++y)
    for (int32_t x = 0; x < image->Width(); ++x)
      dark += (image->Pixel(x, y) & 0xFF) < 128;
  EXPECT_GT(dark, 500);
}

} // namespace
} // namespace zendrel
