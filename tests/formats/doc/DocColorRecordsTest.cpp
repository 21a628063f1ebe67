// Colour references, borders and shadings: byte tables from the record
// layouts, each read, written and read back.
#include <gtest/gtest.h>

#include <memory>

#include "engine/formatting/BorderInfo.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocColorRecords.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// White with alpha 0. It is not the same value as the empty colour 0, and the two are written
// differently.
constexpr TdxAlphaColor Transparent = 0x00FFFFFF;

TEST(DocColorRecordsTest, ColorReferencesReadTheAutomaticFlagAndWriteItForEmptyAndTransparent) {
  struct TCase {
    Bytes Data;
    TdxAlphaColor Color;
  };
  // The fourth byte decides: 0xFF gives the empty colour 0 whatever the first three hold, while 0
  // and 1 both give an opaque colour. The bytes run red, green, blue, so 10 20 30 becomes
  // 0xFF102030.
  const TCase cases[] = {{{0x10, 0x20, 0x30, 0xFF}, 0},
                         {{0x10, 0x20, 0x30, 0x00}, 0xFF102030},
                         {{0x10, 0x20, 0x30, 0x01}, 0xFF102030}};
  for (const TCase& c : cases)
    EXPECT_EQ(TdxDocColorReference::FromByteArray(c.Data, 0).Color, c.Color);
  EXPECT_EQ(TdxDocColorReference{Transparent}.GetBytes(),
            (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
  // Empty and transparent both end in 0xFF, so by the rule above both read back as 0 and the
  // difference between them does not survive a round trip.
  EXPECT_EQ(TdxDocColorReference{0}.GetBytes(), (std::array<uint8_t, 4>{0, 0, 0, 0xFF}));
  EXPECT_EQ(TdxDocColorReference{0xFF102030}.GetBytes(),
            (std::array<uint8_t, 4>{0x10, 0x20, 0x30, 0}));
  // In table border colour lists only all four bytes FF are empty.
  EXPECT_EQ(TdxDocTableBorderColorReference::FromByteArray(Bytes{0xFF, 0xFF, 0xFF, 0}, 0).Color,
            0xFFFFFFFF);
  EXPECT_EQ(TdxDocTableBorderColorReference::FromByteArray(Bytes{0xFF, 0xFF, 0xFF, 0xFF}, 0).Color,
            0u);
}

TEST(DocColorRecordsTest, LineStyleCodesMapBothWays) {
  using S = TdxBorderLineStyle;
  struct TCase {
    S Style;
    uint8_t Written;
  };
  // A style without a code of its own is written as 0, the code of None, so Thick reads back as no
  // border style.
  const TCase written[] = {{S::Nil, 0},    {S::None, 0},         {S::Single, 1},
                           {S::Double, 3}, {S::Dotted, 6},       {S::DoubleWave, 21},
                           {S::Thick, 0},  {S::DashSmallGap, 0}, {S::Apples, 0}};
  for (const TCase& c : written)
    EXPECT_EQ(BorderLineStyleToCode(c.Style), c.Written) << static_cast<int>(c.Style);
  struct TRead {
    uint8_t Code;
    S Style;
  };
  // Reading is not the reverse of writing: codes without a style of their own, such as 2, 22 or
  // 255, become Single, so an unknown border still has a line.
  const TRead read[] = {{0, S::None},        {1, S::Single},  {2, S::Single},
                        {3, S::Double},      {5, S::Single},  {6, S::Dotted},
                        {21, S::DoubleWave}, {22, S::Single}, {255, S::Single}};
  for (const TRead& c : read)
    EXPECT_EQ(BorderLineStyleFromCode(c.Code), c.Style) << int(c.Code);
}

TEST(DocColorRecordsTest, BordersConvertWidthsAndStylesAndClampWhatTheRecordCannotHold) {
  TdxDocumentModelUnitTwipsConverter twips(96, 96);
  TdxDocumentModelUnitConverter* converter = &twips;
  struct TCase {
    TdxBorderLineStyle Style;
    int32_t Width;
    int32_t Offset;
    uint8_t ExpectedStyle;
    uint8_t ExpectedWidth;
    uint8_t ExpectedOffset;
  };
  // Widths are stored in eighths of a point: 20 twips are one point, so 8. The offset is stored as
  // given and stops at 31, the most its five bits hold. Thick loses its style but keeps its width.
  const TCase cases[] = {{TdxBorderLineStyle::Single, 20, 4, 1, 8, 4},
                         {TdxBorderLineStyle::Thick, 20, 0, 0, 8, 0},
                         // 1000 twips is 400 eighths: the byte holds 255.
                         {TdxBorderLineStyle::Double, 1000, 40, 3, 255, 31}};
  for (const TCase& c : cases) {
    TdxBorderInfo info;
    info.SetStyle(c.Style);
    info.SetWidth(c.Width);
    info.SetOffset(c.Offset);
    TdxBorderDescriptor border;
    border.ConvertFromBorderInfo(info, *converter);
    EXPECT_EQ(border.Style, c.ExpectedStyle);
    EXPECT_EQ(border.Width, c.ExpectedWidth);
    EXPECT_EQ(border.Offset, c.ExpectedOffset);
    // The older record limits the width in the same way.
    TdxBorderDescriptor97 old;
    old.ConvertFromBorderInfo(info, *converter);
    EXPECT_EQ(old.Width, c.ExpectedWidth);
  }
}

TEST(DocColorRecordsTest, BordersRoundTripTheirBytes) {
  TdxBorderDescriptor border;
  border.SetColor(0xFF102030);
  border.Width = 8;
  border.Style = 1;
  border.Offset = 3;
  border.Shadow = true;
  const Bytes bytes = Written([&](BinaryWriter& AWriter) { border.Write(AWriter); });
  // Four colour bytes, width and style, then the offset in the low five bits with the shadow flag
  // 0x20 above it: 3 + 0x20 = 0x23.
  EXPECT_EQ(bytes, (Bytes{0x10, 0x20, 0x30, 0, 8, 1, 0x23, 0}));
  auto back = TdxBorderDescriptor::FromByteArray(bytes, 0);
  EXPECT_EQ(back->Color(), 0xFF102030u);
  EXPECT_EQ(back->Width, 8);
  EXPECT_EQ(back->Offset, 3);
  EXPECT_TRUE(back->Shadow);
  EXPECT_FALSE(back->Frame);

  // An unset border writes the empty colour and four bytes FF. They are a marker, not values:
  // width and style read back as 0, not 255.
  TdxBorderDescriptor none;
  const Bytes noneBytes = Written([&](BinaryWriter& AWriter) { none.Write(AWriter); });
  EXPECT_EQ(noneBytes, (Bytes{0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  auto noneBack = TdxBorderDescriptor::FromByteArray(noneBytes, 0);
  EXPECT_EQ(noneBack->Width, 0);
  EXPECT_EQ(noneBack->Style, 0);
  // A border cut short reads its missing bytes as zeros.
  EXPECT_EQ(TdxBorderDescriptor::FromByteArray(Bytes{1, 2}, 0)->Width, 0);
}

TEST(DocColorRecordsTest, OlderBordersReadTheirPaletteAndMarkers) {
  // The bytes are width, style and palette index, then the distance byte. The stored width 1 reads
  // as 2, which is why writing this border back at the end of the test gives 2 in the first byte.
  // Index 3 is cyan.
  auto border = TdxBorderDescriptor97::FromByteArray(Bytes{0x01, 0x01, 0x03, 0x00}, 0);
  EXPECT_EQ(border->Width, 2);
  EXPECT_EQ(border->Style, 1);
  EXPECT_EQ(border->BorderColor, 0xFF00FFFFu);
  EXPECT_FALSE(border->NotUseBorder);
  // All zeros and all FF both read without a width, but only the zeros set NotUseBorder; the two
  // markers must stay apart.
  EXPECT_TRUE(TdxBorderDescriptor97::FromByteArray(Bytes{0, 0, 0, 0}, 0)->NotUseBorder);
  auto absent = TdxBorderDescriptor97::FromByteArray(Bytes{0xFF, 0xFF, 0xFF, 0xFF}, 0);
  EXPECT_EQ(absent->Width, 0);
  EXPECT_FALSE(absent->NotUseBorder);
  auto spaced = TdxBorderDescriptor97::FromByteArray(Bytes{8, 3, 40, 0xFF}, 0);
  EXPECT_EQ(spaced->BorderColor, 0u) << "an index past the palette leaves the colour";
  EXPECT_EQ(spaced->Distance, 0xE0);

  // This colour is not in the palette, so the index is written as 0xFF instead of that of a near
  // colour.
  TdxBorderDescriptor97 odd;
  odd.Width = 4;
  odd.Style = 1;
  odd.BorderColor = 0xFF123456;
  EXPECT_EQ(Written([&](BinaryWriter& AWriter) { odd.Write(AWriter); }), (Bytes{4, 1, 0xFF, 0}));
  const Bytes cyan = Written([&](BinaryWriter& AWriter) { border->Write(AWriter); });
  EXPECT_EQ(cyan, (Bytes{2, 1, 3, 0}));
}

TEST(DocColorRecordsTest, ShadingsRoundTrip) {
  TdxDocShadingDescriptor shading;
  shading.SetForeColor(0xFF112233);
  shading.SetBackgroundColor(0);
  shading.SetShadingPattern(-2);
  const Bytes bytes = Written([&](BinaryWriter& AWriter) { shading.Write(AWriter); });
  // Four bytes for each colour and two for the pattern, low byte first: -2 is 0xFFFE, written FE
  // FF. Reading must restore the sign, or the pattern would be 65534.
  EXPECT_EQ(bytes, (Bytes{0x11, 0x22, 0x33, 0, 0, 0, 0, 0xFF, 0xFE, 0xFF}));
  auto back = TdxDocShadingDescriptor::FromByteArray(bytes, 0);
  EXPECT_EQ(back->ForeColor(), 0xFF112233u);
  EXPECT_EQ(back->BackgroundColor(), 0u);
  EXPECT_EQ(back->ShadingPattern(), -2);

  // The older shading packs everything in one word: fore index in bits 0 to 4, back index in bits
  // 5 to 9, pattern from bit 10. Here 6 + 5 * 1024 = 0x1406, with 6 for red and 0 for the empty
  // colour.
  const uint16_t word = 6 | (0 << 5) | (5 << 10);
  auto old = TdxDocShadingDescriptor80::FromByteArray(Bytes{uint8_t(word), uint8_t(word >> 8)});
  EXPECT_EQ(old->ForeColor(), 0xFFFF0000u);
  EXPECT_EQ(old->BackgroundColor(), 0u);
  EXPECT_EQ(old->ShadingPattern(), 5);
  EXPECT_EQ(Written([&](BinaryWriter& AWriter) { old->Write(AWriter); }),
            (Bytes{uint8_t(word), uint8_t(word >> 8)}));
}

TEST(DocColorRecordsTest, ThePaletteLookupFindsOnlyExactColours) {
  // Index 0 stands for the empty colour, so a missing colour needs another result, -1. The last
  // case is one step of blue away from entry 16 and still isn't matched.
  EXPECT_EQ(ColorToIco(0), 0);
  EXPECT_EQ(ColorToIco(0xFF00FFFF), 3);
  EXPECT_EQ(ColorToIco(0xFFC0C0C0), 16);
  EXPECT_EQ(ColorToIco(0xFFC0C0C1), -1);
}

} // namespace
} // namespace zendrel::test
