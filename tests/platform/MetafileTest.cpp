#include "platform/drawing/Metafile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/core/CoreExceptions.h"
#include "platform/drawing/Imaging.h"

namespace zendrel {
namespace {

// Little-endian bytes built field by field.
struct MetafileBytes {
  std::vector<uint8_t> Data;
  MetafileBytes& U8(uint32_t AValue) {
    Data.push_back(uint8_t(AValue));
    return *this;
  }
  MetafileBytes& U16(uint32_t AValue) { return U8(AValue).U8(AValue >> 8); }
  MetafileBytes& U32(uint32_t AValue) { return U16(AValue).U16(AValue >> 16); }
  MetafileBytes& Append(const std::vector<uint8_t>& AOther) {
    Data.insert(Data.end(), AOther.begin(), AOther.end());
    return *this;
  }
  size_t Size() const { return Data.size(); }
};

// A WMF record of the function and 16-bit parameters.
std::vector<uint8_t> WmfRecord(uint16_t AFunction, std::initializer_list<uint32_t> AWords) {
  MetafileBytes b;
  b.U32(uint32_t(3 + AWords.size())).U16(AFunction);
  for (uint32_t word : AWords)
    b.U16(word);
  return b.Data;
}

// A WMF of the records over a 100 x 100 window.
std::vector<uint8_t> Wmf(std::initializer_list<std::vector<uint8_t>> ARecords) {
  MetafileBytes body;
  body.Append(WmfRecord(0x020B, {0, 0})).Append(WmfRecord(0x020C, {100, 100}));
  for (const std::vector<uint8_t>& record : ARecords)
    body.Append(record);
  body.Append(WmfRecord(0x0000, {}));
  MetafileBytes file;
  file.U16(1).U16(9).U16(0x0300).U32(uint32_t((body.Size() + 18) / 2)).U16(4).U32(16).U16(0);
  return file.Append(body.Data).Data;
}

// An EMF record of the type and 32-bit parameters.
std::vector<uint8_t> EmfRecord(uint32_t AType, std::initializer_list<uint32_t> AValues) {
  MetafileBytes b;
  b.U32(AType).U32(uint32_t(8 + 4 * AValues.size()));
  for (uint32_t value : AValues)
    b.U32(value);
  return b.Data;
}

// An EMF of the records with bounds 0..99 and a frame of 1 x 1 inch.
std::vector<uint8_t> Emf(std::initializer_list<std::vector<uint8_t>> ARecords) {
  MetafileBytes body;
  for (const std::vector<uint8_t>& record : ARecords)
    body.Append(record);
  body.Append(EmfRecord(14, {0, 16, 20}));
  MetafileBytes file;
  file.U32(1).U32(88).U32(0).U32(0).U32(99).U32(99).U32(0).U32(0).U32(2540).U32(2540);
  file.U32(0x464D4520).U32(0x10000).U32(uint32_t(88 + body.Size())).U32(0).U16(0).U16(0);
  while (file.Size() < 88)
    file.U8(0);
  return file.Append(body.Data).Data;
}

// A red brush selected, then a square polygon 20..80.
std::vector<uint8_t> RedSquareWmf() {
  return Wmf({WmfRecord(0x02FC, {0, 0x00FF, 0x0000, 0}), WmfRecord(0x012D, {0}),
              WmfRecord(0x0324, {4, 20, 20, 80, 20, 80, 80, 20, 80})});
}

std::vector<uint8_t> RedSquareEmf() {
  return Emf(
      {EmfRecord(39, {1, 0, 0x000000FF, 0}), EmfRecord(37, {1}),
       EmfRecord(37, {0x80000008}), // NULL_PEN
       EmfRecord(86, {0, 0, 0, 0, 4, 20 | 20 << 16, 80 | 20 << 16, 80 | 80 << 16, 20 | 80 << 16})});
}

// A 2 x 2 device-independent bitmap of 24-bit blue pixels.
MetafileBytes BlueDib() {
  MetafileBytes dib;
  dib.U32(40).U32(2).U32(2).U16(1).U16(24).U32(0).U32(16).U32(0).U32(0).U32(0).U32(0);
  for (int row = 0; row < 2; ++row)
    dib.U8(0xFF).U8(0).U8(0).U8(0xFF).U8(0).U8(0).U16(0);
  return dib;
}

TEST(MetafileTest, PolygonsFillWithTheSelectedBrushStretchedOverThePicture) {
  for (const std::vector<uint8_t>& bytes : {RedSquareWmf(), RedSquareEmf()}) {
    std::unique_ptr<Bitmap> picture = PlayMetafile(bytes, TSize{50, 50});
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Pixel(25, 25), 0xFFFF0000u);
    // The window of 100 is 50 pixels: the square starts at 10.
    EXPECT_EQ(picture->Pixel(5, 5) >> 24, 0u);
    EXPECT_EQ(picture->Pixel(12, 25), 0xFFFF0000u);
  }
}

TEST(MetafileTest, TextAndBitmapsAreDrawn) {
  // The blue bitmap stretched over 0..100.
  const MetafileBytes dib = BlueDib();
  MetafileBytes stretch;
  stretch.U32(uint32_t(3 + 11 + dib.Size() / 2)).U16(0x0F43).U32(0x00CC0020).U16(0);
  for (uint32_t word : {2, 2, 0, 0, 100, 100, 0, 0})
    stretch.U16(word);
  stretch.Append(dib.Data);
  std::unique_ptr<Bitmap> picture = PlayMetafile(Wmf({stretch.Data}), TSize{20, 20});
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Pixel(10, 10), 0xFF0000FFu);

  MetafileBytes text;
  text.U32(3 + 1 + 2 + 2).U16(0x0521).U16(3).U8('I').U8('I').U8('I').U8(0).U16(10).U16(10);
  std::unique_ptr<Bitmap> written = PlayMetafile(Wmf({text.Data}), TSize{100, 100});
  int32_t inked = 0;
  for (int32_t y = 0; y < 100; ++y)
    for (int32_t x = 0; x < 100; ++x)
      inked += written->Pixel(x, y) >> 24 != 0;
  EXPECT_GT(inked, 0);
  // Not the placeholder's frame.
  EXPECT_EQ(written->Pixel(0, 0) >> 24, 0u);
}

// The inked rectangle of a picture, empty when nothing is drawn.
TRect Ink(const Bitmap& APicture) {
  TRect ink{APicture.Width(), APicture.Height(), -1, -1};
  for (int32_t y = 0; y < APicture.Height(); ++y)
    for (int32_t x = 0; x < APicture.Width(); ++x)
      if (APicture.Pixel(x, y) >> 24 != 0)
        ink = TRect{std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                    std::max(ink.Bottom, y + 1)};
  return ink;
}

// Regression: text set on its baseline (as word processors write it) was
// drawn from its top, a line below the shading drawn for it.
TEST(MetafileTest, TextSitsOnItsReferencePointAsTheAlignmentSays) {
  const struct {
    uint32_t Align;
    std::function<bool(const TRect&)> Expected;
    const char* What;
  } cases[] = {
      {0, [](const TRect& AInk) { return AInk.Top >= 50 && AInk.Left >= 50; }, "top left"},
      {24, [](const TRect& AInk) { return AInk.Top < 45 && AInk.Bottom <= 51; }, "baseline"},
      {8, [](const TRect& AInk) { return AInk.Bottom < 49; }, "bottom"},
      {2, [](const TRect& AInk) { return AInk.Right <= 51 && AInk.Left < 45; }, "right"},
      {6, [](const TRect& AInk) { return AInk.Left < 49 && AInk.Right > 51; }, "centre"},
  };
  for (const auto& c : cases) {
    MetafileBytes text;
    text.U32(3 + 1 + 2 + 2).U16(0x0521).U16(3).U8('I').U8('I').U8('I').U8(0).U16(50).U16(50);
    const std::vector<uint8_t> wmf = Wmf({WmfRecord(0x012E, {c.Align, 0}), text.Data});
    // EXTTEXTOUTW: bounds, mode, scales, reference, count, offset, options,
    // rectangle, spacing offset, then the characters.
    const std::vector<uint8_t> emf =
        Emf({EmfRecord(22, {c.Align}), EmfRecord(84, {0, 0, 0, 0, 1, 0, 0, 50, 50, 3, 76, 0, 0, 0,
                                                      0, 0, 0, 'I' | 'I' << 16, 'I'})});
    // The EMF window is 0..99 over 100 pixels: near enough to the WMF's.
    for (const std::vector<uint8_t>& bytes : {wmf, emf, ConvertEmfToWmf(emf)}) {
      std::unique_ptr<Bitmap> picture = PlayMetafile(bytes, TSize{100, 100});
      ASSERT_NE(picture, nullptr);
      const TRect ink = Ink(*picture);
      EXPECT_TRUE(ink.Right > ink.Left && c.Expected(ink))
          << c.What << " of " << bytes.size() << " bytes: ink " << ink.Left << "," << ink.Top
          << " to " << ink.Right << "," << ink.Bottom;
    }
  }
}

TEST(MetafileTest, BitBlitsAndLinesAreDrawn) {
  // The blue bitmap put over 0..100 as it is.
  const MetafileBytes dib = BlueDib();
  MetafileBytes blit;
  blit.U32(uint32_t(3 + 8 + dib.Size() / 2)).U16(0x0940).U32(0x00CC0020);
  for (uint32_t word : {0, 0, 100, 100, 0, 0})
    blit.U16(word);
  blit.Append(dib.Data);
  // MOVETO and LINETO: a line across the middle with the black pen.
  const std::vector<uint8_t> line = Wmf({WmfRecord(0x0214, {50, 0}), WmfRecord(0x0213, {50, 100})});
  // The same in the enhanced form, and its blits: one of the bitmap, and
  // pattern blits of the red brush over 20..80 (a spreadsheet's grid and
  // cell fills are drawn so), which a WMF writes as PATBLT.
  const std::vector<uint8_t> emfLine = Emf({EmfRecord(27, {50, 0}), EmfRecord(54, {50, 100})});
  MetafileBytes emfBlit;
  emfBlit.U32(76).U32(uint32_t(100 + dib.Size()));
  const uint32_t bits = uint32_t(dib.Size() - 40);
  for (uint32_t value : {0u, 0u, 0u, 0u, 0u, 0u, 100u, 100u, 0x00CC0020u, 0u,   0u,  0u,
                         0u, 0u, 0u, 0u, 0u, 0u, 0u,   100u, 40u,         140u, bits})
    emfBlit.U32(value);
  emfBlit.Append(dib.Data);
  const std::vector<uint8_t> redBrush = EmfRecord(39, {1, 0, 0x000000FF, 0});
  const auto patternBlit = [](uint32_t AOperation) {
    return EmfRecord(
        76, {0, 0, 0, 0, 20, 20, 60, 60, AOperation, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  };
  const std::vector<uint8_t> emfPattern =
      Emf({redBrush, EmfRecord(37, {1}), patternBlit(0x00F00021)});
  const std::vector<uint8_t> wmfPattern =
      Wmf({WmfRecord(0x02FC, {0, 0x00FF, 0x0000, 0}), WmfRecord(0x012D, {0}),
           WmfRecord(0x061D, {0x0021, 0x00F0, 60, 60, 20, 20})});
  const std::pair<std::vector<uint8_t>, TdxAlphaColor> cases[] = {
      {Wmf({blit.Data}), 0xFF0000FF},
      {line, 0xFF000000},
      {emfLine, 0xFF000000},
      {Emf({emfBlit.Data}), 0xFF0000FF},
      {emfPattern, 0xFFFF0000},
      {wmfPattern, 0xFFFF0000},
      {ConvertEmfToWmf(emfPattern), 0xFFFF0000},
      {Emf({redBrush, EmfRecord(37, {1}), patternBlit(0x00000042)}), 0xFF000000},
  };
  for (const auto& [bytes, color] : cases) {
    std::unique_ptr<Bitmap> picture = PlayMetafile(bytes, TSize{20, 20});
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Pixel(10, 10) | 0xFF000000, color) << std::hex << color;
    EXPECT_NE(picture->Pixel(0, 0), 0xFFA0A0A0u) << "not the placeholder";
  }
}

// An icon's picture: a 32-bit bitmap alpha-blended by its own alpha, in the
// plain layout and with the colour masks after its header. Its left column
// is transparent, its right one opaque blue.
TEST(MetafileTest, AnAlphaBlendKeepsTheTransparencyOfItsBitmap) {
  for (bool masks : {false, true}) {
    SCOPED_TRACE(masks ? "masks" : "plain");
    MetafileBytes dib;
    dib.U32(40).U32(2).U32(2).U16(1).U16(32).U32(masks ? 3 : 0).U32(16).U32(0).U32(0).U32(0).U32(0);
    if (masks)
      dib.U32(0x00FF0000).U32(0x0000FF00).U32(0x000000FF);
    for (int row = 0; row < 2; ++row)
      dib.U32(0x00000000).U32(0xFF0000FF);
    const uint32_t info = masks ? 52 : 40;
    MetafileBytes blend;
    blend.U32(114).U32(uint32_t(108 + dib.Size()));
    // Over 0..100, the blend of the source's own alpha (AC_SRC_ALPHA).
    for (uint32_t value : {0u, 0u, 0u, 0u, 0u, 0u, 100u, 100u, 0x01FF0000u, 0u,  0u, 0u, 0u,
                           0u, 0u, 0u, 0u, 0u, 0u, 108u, info, 108u + info, 16u, 2u, 2u})
      blend.U32(value);
    blend.Append(dib.Data);
    std::unique_ptr<Bitmap> picture = PlayMetafile(Emf({blend.Data}), TSize{20, 20});
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Pixel(15, 10), 0xFF0000FFu);
    EXPECT_EQ(picture->Pixel(5, 10) >> 24, 0u) << std::hex << picture->Pixel(5, 10);
  }
}

// Whatever the bytes say, playing them draws the placeholder or a picture
// and never reads outside them.
TEST(MetafileTest, BadBytesDrawThePlaceholder) {
  std::vector<uint8_t> truncated = RedSquareWmf();
  truncated.erase(truncated.end() - 12, truncated.end());
  std::vector<uint8_t> hugeCount = Wmf({WmfRecord(0x0324, {0x7FFF, 1, 1})});
  std::vector<uint8_t> hugeRecord = Wmf({});
  hugeRecord[18] = 0xFF;
  hugeRecord[19] = 0xFF;
  hugeRecord[20] = 0xFF;
  std::vector<uint8_t> emfBadOffset =
      Emf({EmfRecord(84, {0, 0, 0, 0, 1, 0, 0, 5, 5, 1000, 0xFFFFFF00, 0, 0, 0, 0, 0, 0})});
  std::vector<uint8_t> onlyRectangles = Wmf({WmfRecord(0x041B, {10, 10, 0, 0})});
  for (const std::vector<uint8_t>& bytes :
       {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 2, 3}, std::vector<uint8_t>(500, 0xFF),
        truncated, hugeCount, hugeRecord, emfBadOffset, onlyRectangles}) {
    std::unique_ptr<Bitmap> picture = PlayMetafile(bytes, TSize{30, 30});
    ASSERT_NE(picture, nullptr) << bytes.size();
    EXPECT_EQ(picture->Pixel(0, 0), 0xFFA0A0A0u) << bytes.size();
    EXPECT_EQ(picture->Pixel(15, 15), 0xFFA0A0A0u) << bytes.size();
  }
  EXPECT_EQ(PlayMetafile(RedSquareWmf(), TSize{0, 10}), nullptr);
}

TEST(MetafileTest, AnEnhancedMetafileConvertsToAWmfThatDrawsTheSame) {
  const std::vector<uint8_t> wmf = ConvertEmfToWmf(RedSquareEmf());
  const TMetafile read = ReadMetafile(wmf);
  ASSERT_TRUE(read.Valid);
  EXPECT_EQ(read.Window, (TRect{0, 0, 100, 100}));
  // A window of 100 units over a frame of one inch.
  EXPECT_EQ(read.PhysicalSize, (TSize{2540, 2540}));
  std::unique_ptr<Bitmap> emf = PlayMetafile(RedSquareEmf(), TSize{50, 50});
  std::unique_ptr<Bitmap> converted = PlayMetafile(wmf, TSize{50, 50});
  for (const TPoint& point : {TPoint{5, 5}, TPoint{12, 25}, TPoint{25, 25}, TPoint{45, 45}})
    EXPECT_EQ(converted->Pixel(point.X, point.Y), emf->Pixel(point.X, point.Y))
        << point.X << "," << point.Y;
  EXPECT_THROW(ConvertEmfToWmf(RedSquareWmf()), EConvertError);
}

} // namespace
} // namespace zendrel
