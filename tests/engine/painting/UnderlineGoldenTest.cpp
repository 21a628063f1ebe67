// Every underline and strikeout pattern painted at 96 dpi in document
// units, compared with a picture kept beside the test. Antialiasing may
// differ between machines by a few levels at edges, so pixels may differ
// by a little, and a few may differ more. ZENDREL_UPDATE_GOLDENS=1 writes
// the picture anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/painting/Painter.h"
#include "engine/painting/PatternLinePainter.h"
#include "platform/DocumentLayoutUnitConverter.h"
#include "platform/Imaging.h"

namespace zendrel {
namespace {

std::filesystem::path GoldenPath(const char* AName) {
  return std::filesystem::path(__FILE__).parent_path() / "goldens" / AName;
}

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
  auto row = [&](TdxUnderline& ALine, float AThickness) {
    ALine.Draw(static_cast<IdxUnderlinePainter*>(&lines), TdxRectF{10, y, 300, y + AThickness},
               0xFF000000);
    y += 25;
  };
#define ZENDREL_PAINT_UNDERLINE(Name, Type, Size, HalfOffset)                                      \
  {                                                                                                \
    TdxUnderline##Name line;                                                                       \
    const std::string_view size(#Size);                                                            \
    row(line, size == "Thick" ? 6.25f : size == "Full" ? 12.5f : 3.125f);                          \
  }
  ZENDREL_UNDERLINE_PATTERNS(ZENDREL_PAINT_UNDERLINE)
#undef ZENDREL_PAINT_UNDERLINE
  TdxStrikeoutSingle single;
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
  const std::filesystem::path path = GoldenPath("LinePatterns.png");
  if (const char* update = std::getenv("ZENDREL_UPDATE_GOLDENS"); update && *update == '1') {
    std::filesystem::create_directories(path.parent_path());
    const std::vector<uint8_t> bytes = image->Encode(ImageEncoding::Png);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << "no golden picture at " << path << " (ZENDREL_UPDATE_GOLDENS=1 makes it)";
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  std::unique_ptr<Bitmap> golden = Bitmap::Decode(bytes.data(), bytes.size());
  ASSERT_NE(golden, nullptr);
  ASSERT_EQ(golden->Width(), image->Width());
  ASSERT_EQ(golden->Height(), image->Height());
  int32_t different = 0;
  for (int32_t y = 0; y < image->Height(); ++y)
    for (int32_t x = 0; x < image->Width(); ++x) {
      const uint32_t a = image->Pixel(x, y), b = golden->Pixel(x, y);
      for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 48) {
          ++different;
          break;
        }
    }
  EXPECT_LE(different, image->Width() * image->Height() / 200) << "pixels unlike the golden";
  // The picture is not blank.
  int32_t dark = 0;
  for (int32_t y = 0; y < image->Height(); ++y)
    for (int32_t x = 0; x < image->Width(); ++x)
      dark += (image->Pixel(x, y) & 0xFF) < 128;
  EXPECT_GT(dark, 500);
}

} // namespace
} // namespace zendrel
