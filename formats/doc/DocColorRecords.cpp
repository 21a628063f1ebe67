/*
 * Converts colours, borders and shadings between the file's packed records and the model. Two
 * kinds of record stand side by side: the longer ones hold colours as four-byte references, the
 * shorter ones as indexes into a 17-entry palette, so a colour outside the palette cannot be kept
 * there. On the way in, a border is filled from bytes and ApplyProperties hands it to the model;
 * on the way out, ConvertFromBorderInfo comes before Write. For shadings, the functions at the end
 * reduce pattern, foreground and background to a single colour.
 */
#include "formats/doc/DocColorRecords.h"

#include <algorithm>
#include <array>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/units/UnitConverter.h"
#include "formats/ImportInfos.h"
#include "platform/io/BinaryStream.h"

namespace zendrel {

namespace {

constexpr TdxAlphaColor OpaqueBlack = 0xFF000000;

// The position is the index stored in the file, so entries must not be moved. Entry 0 is the empty
// colour and the rest are opaque, which matters because ColorToIco compares alpha too.
constexpr std::array<TdxAlphaColor, 17> IcoPalette = {
    0x00000000, 0xFF000000, 0xFF0000FF, 0xFF00FFFF, 0xFF00FF00, 0xFFFF00FF,
    0xFFFF0000, 0xFFFFFF00, 0xFFFFFFFF, 0xFF000080, 0xFF008080, 0xFF008000,
    0xFF800080, 0xFF800000, 0xFF808000, 0xFF808080, 0xFFC0C0C0};

constexpr TdxAlphaColor TransparentColor = 0x00FFFFFF;

TdxAlphaColor OpaqueRgb(uint8_t ARed, uint8_t AGreen, uint8_t ABlue) {
  // Alpha is always full, so black from the file becomes 0xFF000000 and stays apart from the empty
  // colour 0. Bytes 0x12, 0x34 and 0x56 give 0xFF123456.
  return 0xFF000000u | (static_cast<uint32_t>(ARed) << 16) | (static_cast<uint32_t>(AGreen) << 8) |
         ABlue;
}

std::array<uint8_t, 4> ColorReferenceBytes(TdxAlphaColor AColor) {
  // Alpha itself is not stored; the two empty colours are marked by 0xFF in byte 3 instead.
  // 0xFF123456 gives 12 34 56 00, and 0 gives 00 00 00 FF.
  const bool automatic = AColor == 0 || AColor == TransparentColor;
  return {static_cast<uint8_t>(AColor >> 16), static_cast<uint8_t>(AColor >> 8),
          static_cast<uint8_t>(AColor), static_cast<uint8_t>(automatic ? 0xFF : 0)};
}

void WriteColorReference(BinaryWriter& AWriter, TdxAlphaColor AColor) {
  const std::array<uint8_t, 4> bytes = ColorReferenceBytes(AColor);
  AWriter.WriteBytes(bytes.data(), bytes.size());
}

// Byte 3 = 0xFF is the automatic (empty) colour.
TdxAlphaColor ReadColorReference(TdxDocBytes AData, size_t AStart) {
  if (DocByteAt(AData, AStart + 3) == 0xFF)
    return 0;
  return OpaqueRgb(DocByteAt(AData, AStart), DocByteAt(AData, AStart + 1),
                   DocByteAt(AData, AStart + 2));
}

// Eighths of a point from model units: twips / 2.5, at most one byte.
uint8_t EighthsOfPoint(int32_t AModelWidth, TdxDocumentModelUnitConverter& AUnitConverter) {
  // One point is 20 twips, and 20 / 2.5 is 8 eighths; fractions are cut off. Clamping before the
  // cast keeps a wide line at 255, where 256 would otherwise wrap to 0.
  const int32_t eighths = static_cast<int32_t>(AUnitConverter.ModelUnitsToTwips(AModelWidth) / 2.5);
  return static_cast<uint8_t>(std::clamp(eighths, 0, 255));
}

int32_t ModelWidth(uint8_t AEighths, TdxDocumentModelUnitConverter& AUnitConverter) {
  // Eighths times 2.5 in whole numbers: 8 gives 20 twips, and 3 gives 7 with the half dropped.
  return AUnitConverter.TwipsToModelUnits((AEighths * 5) >> 1);
}

// The share of the foreground a shading pattern code shows, per mille; -1
// for clear, the stripes, the crosses and codes that name no pattern.
int32_t ShadingDensity(int16_t ACode) {
  // Codes 1 to 13: solid, then 5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80
  // and 90 per cent.
  static constexpr int16_t Coarse[] = {1000, 50,  100, 200, 250, 300, 400,
                                       500,  600, 700, 750, 800, 900};
  // Codes 35 to 62: the finer steps from 2.5 to 97 per cent.
  static constexpr int16_t Fine[] = {25,  75,  125, 150, 175, 225, 275, 325, 350, 375,
                                     425, 450, 475, 525, 550, 575, 625, 650, 675, 725,
                                     775, 825, 850, 875, 925, 950, 975, 970};
  if (ACode >= 1 && ACode <= 13)
    return Coarse[ACode - 1];
  if (ACode >= 35 && ACode <= 62)
    return Fine[ACode - 35];
  // Code 0, codes 14 to 34, those above 62 and negative ones end here.
  return -1;
}

} // namespace

TdxAlphaColor IcoToColor(int32_t AIndex) {
  return AIndex >= 0 && AIndex < static_cast<int32_t>(IcoPalette.size())
             ? IcoPalette[static_cast<size_t>(AIndex)]
             : 0;
}

// Needs an exact match, alpha included: 0 finds index 0, while 0x00FFFFFF finds nothing and gives
// -1. No nearest colour is looked for, so callers must handle -1.
int32_t ColorToIco(TdxAlphaColor AColor) {
  const auto it = std::find(IcoPalette.begin(), IcoPalette.end(), AColor);
  return it == IcoPalette.end() ? -1 : static_cast<int32_t>(it - IcoPalette.begin());
}

uint8_t BorderLineStyleToCode(TdxBorderLineStyle AStyle) {
  const auto value = static_cast<int32_t>(AStyle);
  if (AStyle == TdxBorderLineStyle::Single)
    return 1;
  if (AStyle == TdxBorderLineStyle::Double)
    return 3;
  // Relies on the order of the enum's members from Dotted to DoubleWave. A style outside that
  // range ends as 0, the code for none.
  if (value >= static_cast<int32_t>(TdxBorderLineStyle::Dotted) &&
      value <= static_cast<int32_t>(TdxBorderLineStyle::DoubleWave))
    return static_cast<uint8_t>(value + 1);
  return 0;
}

TdxBorderLineStyle BorderLineStyleFromCode(uint8_t ACode) {
  if (ACode == 0)
    return TdxBorderLineStyle::None;
  if (ACode == 3)
    return TdxBorderLineStyle::Double;
  // The reverse of the plus one in BorderLineStyleToCode: code 6 gives enum value 5. The codes
  // left over fall through to Single, so an unknown border still shows as a line.
  if (ACode >= 6 && ACode <= 21)
    return static_cast<TdxBorderLineStyle>(ACode - 1);
  return TdxBorderLineStyle::Single;
}

// ---- Colour references ----------------------------------------------------------

TdxDocColorReference TdxDocColorReference::FromByteArray(TdxDocBytes AData, size_t AStartIndex) {
  return TdxDocColorReference{ReadColorReference(AData, AStartIndex)};
}

std::array<uint8_t, 4> TdxDocColorReference::GetBytes() const {
  return ColorReferenceBytes(Color);
}

void TdxDocColorReference::Write(BinaryWriter& AWriter) const {
  WriteColorReference(AWriter, Color);
}

TdxDocTableBorderColorReference TdxDocTableBorderColorReference::FromByteArray(TdxDocBytes AData,
                                                                               size_t AStartIndex) {
  // Only four 0xFF bytes mean empty here. Bytes 10 20 30 FF give 0xFF102030, where
  // TdxDocColorReference would read the automatic colour.
  if (DocUInt32At(AData, AStartIndex) == 0xFFFFFFFF)
    return {};
  return TdxDocTableBorderColorReference{OpaqueRgb(DocByteAt(AData, AStartIndex),
                                                   DocByteAt(AData, AStartIndex + 1),
                                                   DocByteAt(AData, AStartIndex + 2))};
}

std::array<uint8_t, 4> TdxDocTableBorderColorReference::GetBytes() const {
  return ColorReferenceBytes(Color);
}

// ---- Borders ----------------------------------------------------------------------

std::unique_ptr<TdxBorderDescriptor> TdxBorderDescriptor::FromByteArray(TdxDocBytes AData,
                                                                        size_t AStartIndex) {
  auto result = std::make_unique<TdxBorderDescriptor>();
  // The colour is taken before the test, so a record whose second half is all 0xFF keeps it while
  // width, style and flags stay at their defaults.
  result->FColor = TdxDocColorReference::FromByteArray(AData, AStartIndex);
  if (DocUInt32At(AData, AStartIndex) == 0xFFFFFFFF ||
      DocUInt32At(AData, AStartIndex + 4) == 0xFFFFFFFF)
    return result;
  result->Width = DocByteAt(AData, AStartIndex + 4);
  result->Style = DocByteAt(AData, AStartIndex + 5);
  // Offset has the low five bits, shadow bit 5 and frame bit 6: 0x65 is offset 5 with both flags
  // set.
  const uint8_t flags = DocByteAt(AData, AStartIndex + 6);
  result->Offset = flags & 0x1F;
  result->Shadow = (flags & 0x20) != 0;
  result->Frame = (flags & 0x40) != 0;
  return result;
}

void TdxBorderDescriptor::Write(BinaryWriter& AWriter) const {
  FColor.Write(AWriter);
  // No width and no style is no border. Four 0xFF bytes then replace the second half, so the
  // record takes eight bytes either way.
  if (Style == 0 && Width == 0) {
    AWriter.WriteUInt32(0xFFFFFFFF);
    return;
  }
  AWriter.WriteByte(Width);
  AWriter.WriteByte(Style);
  AWriter.WriteByte(
      static_cast<uint8_t>((Offset & 0x1F) | (Shadow ? 0x20 : 0) | (Frame ? 0x40 : 0)));
  AWriter.WriteByte(0);
}

void TdxBorderDescriptor::ConvertFromBorderInfo(const TdxBorderInfo& AInfo,
                                                TdxDocumentModelUnitConverter& AUnitConverter) {
  SetColor(AInfo.Color());
  Frame = AInfo.Frame();
  Shadow = AInfo.Shadow();
  // The stored field has five bits and Write masks it, so without the clamp an offset of 40 would
  // go out as 8 instead of 31.
  Offset = static_cast<uint8_t>(std::clamp(AInfo.Offset(), 0, 31));
  Style = BorderLineStyleToCode(AInfo.Style());
  Width = EighthsOfPoint(AInfo.Width(), AUnitConverter);
}

void TdxBorderDescriptor::ApplyProperties(TdxBorderBase& ADestination,
                                          TdxDocumentModelUnitConverter& AUnitConverter) const {
  ADestination.SetColor(Color());
  ADestination.SetFrame(Frame);
  ADestination.SetOffset(Offset);
  ADestination.SetShadow(Shadow);
  ADestination.SetStyle(BorderLineStyleFromCode(Style));
  ADestination.SetWidth(ModelWidth(Width, AUnitConverter));
}

std::unique_ptr<TdxBorderDescriptor> TdxBorderDescriptor::Clone() const {
  return std::make_unique<TdxBorderDescriptor>(*this);
}

void TdxBorderDescriptor97::Read(TdxDocBytes AData, size_t AStartIndex) {
  const uint32_t value = DocUInt32At(AData, AStartIndex);
  // All 0xFF leaves the fields as they are, whereas all zero sets NotUseBorder, which makes
  // ApplyProperties leave the destination alone.
  if (value == 0xFFFFFFFF)
    return;
  if (value == 0) {
    NotUseBorder = true;
    return;
  }
  // A width of 0 or 1 is raised to 2, a quarter of a point.
  Width = std::max<uint8_t>(DocByteAt(AData, AStartIndex), 2);
  Style = DocByteAt(AData, AStartIndex + 1);
  const uint8_t ico = DocByteAt(AData, AStartIndex + 2);
  // An index of 17 or more keeps BorderColor as it was; 0xFF, which Write uses for a colour
  // outside the palette, takes this path.
  if (ico < IcoPalette.size())
    BorderColor = IcoPalette[ico];
  Distance = DocByteAt(AData, AStartIndex + 3) & 0xE0;
}

std::unique_ptr<TdxBorderDescriptor97> TdxBorderDescriptor97::FromStream(BinaryReader& AReader) {
  uint8_t bytes[Size];
  AReader.ReadBytes(bytes, Size);
  return FromByteArray(bytes, 0);
}

std::unique_ptr<TdxBorderDescriptor97> TdxBorderDescriptor97::FromByteArray(TdxDocBytes AData,
                                                                            size_t AStartIndex) {
  auto result = std::make_unique<TdxBorderDescriptor97>();
  result->Read(AData, AStartIndex);
  return result;
}

void TdxBorderDescriptor97::Write(BinaryWriter& AWriter) const {
  if (Style == 0 && Width == 0) {
    AWriter.WriteUInt32(0xFFFFFFFF);
    return;
  }
  const int32_t ico = ColorToIco(BorderColor);
  AWriter.WriteByte(Width);
  AWriter.WriteByte(Style);
  AWriter.WriteByte(ico < 0 ? 0xFF : static_cast<uint8_t>(ico));
  AWriter.WriteByte(static_cast<uint8_t>(Distance));
}

void TdxBorderDescriptor97::ConvertFromBorderInfo(const TdxBorderInfo& AInfo,
                                                  TdxDocumentModelUnitConverter& AUnitConverter) {
  // The full colour is kept here and reduced to an index only in Write.
  BorderColor = AInfo.Color();
  Style = BorderLineStyleToCode(AInfo.Style());
  Width = EighthsOfPoint(AInfo.Width(), AUnitConverter);
}

void TdxBorderDescriptor97::ApplyProperties(TdxBorderBase& ADestination,
                                            TdxDocumentModelUnitConverter& AUnitConverter) const {
  if (NotUseBorder)
    return;
  ADestination.SetColor(BorderColor);
  ADestination.SetStyle(BorderLineStyleFromCode(Style));
  ADestination.SetWidth(ModelWidth(Width, AUnitConverter));
}

std::unique_ptr<TdxBorderDescriptor97> TdxBorderDescriptor97::Clone() const {
  return std::make_unique<TdxBorderDescriptor97>(*this);
}

// ---- Shadings ---------------------------------------------------------------------

std::unique_ptr<TdxDocShadingDescriptor>
TdxDocShadingDescriptor::FromByteArray(TdxDocBytes AData, size_t AStartIndex) {
  auto result = std::make_unique<TdxDocShadingDescriptor>();
  result->FForeColor = ReadColorReference(AData, AStartIndex);
  result->FBackgroundColor = ReadColorReference(AData, AStartIndex + 4);
  result->FShadingPattern = DocInt16At(AData, AStartIndex + 8);
  return result;
}

void TdxDocShadingDescriptor::Write(BinaryWriter& AWriter) const {
  WriteColorReference(AWriter, FForeColor);
  WriteColorReference(AWriter, FBackgroundColor);
  AWriter.WriteUInt16(static_cast<uint16_t>(FShadingPattern));
}

std::unique_ptr<TdxDocShadingDescriptor80>
TdxDocShadingDescriptor80::FromByteArray(TdxDocBytes AData, size_t AStartIndex) {
  auto result = std::make_unique<TdxDocShadingDescriptor80>();
  const uint16_t word = DocUInt16At(AData, AStartIndex);
  // Index 0 is the empty colour; 17 to 31 name no colour and leave it.
  const auto apply = [](TdxAlphaColor& AColor, uint32_t AIndex) {
    if (AIndex < IcoPalette.size())
      AColor = IcoPalette[AIndex];
  };
  // Five bits of foreground, five of background and six of pattern: 0x0CE1 is index 1, index 7 and
  // pattern 3.
  apply(result->FForeColor, word & 0x1F);
  apply(result->FBackgroundColor, (word >> 5) & 0x1F);
  result->FShadingPattern = static_cast<int16_t>(word >> 10);
  return result;
}

void TdxDocShadingDescriptor80::Write(BinaryWriter& AWriter) const {
  const auto index = [](TdxAlphaColor AColor) {
    // A colour outside the palette becomes index 0, the empty colour. Without the lower bound, -1
    // would turn into 0xFFFF and spill over the neighbouring fields.
    return static_cast<uint16_t>(std::max(ColorToIco(AColor), 0));
  };
  AWriter.WriteUInt16(static_cast<uint16_t>(index(FForeColor) | (index(FBackgroundColor) << 5) |
                                            ((FShadingPattern & 0x3F) << 10)));
}

std::optional<TdxAlphaColor> DocPercentageShadingColor(const IdxDocShadingDescriptor& AShading) {
  const int32_t density = ShadingDensity(AShading.ShadingPattern());
  // An empty result tells the caller that the pattern is no percentage, and each caller has its
  // own fallback. Pattern 8 has a density of 500, an even mix.
  if (density < 0)
    return std::nullopt;
  return ShadingMix(AShading.BackgroundColor(), AShading.ForeColor(), density);
}

TdxAlphaColor DocShadingColor(const IdxDocShadingDescriptor& AShading) {
  return DocPercentageShadingColor(AShading).value_or(AShading.BackgroundColor());
}

TdxAlphaColor DocShading80Color(const TdxDocShadingDescriptor80& AShading) {
  const TdxAlphaColor background = AShading.BackgroundColor();
  // Without a percentage, a background that is set wins. Over an empty background pattern 14 gives
  // opaque black, but pattern 0 gives the empty colour, so unshaded text stays unshaded.
  return DocPercentageShadingColor(AShading).value_or(
      background != 0 || AShading.ShadingPattern() == 0 ? background : OpaqueBlack);
}

// Unlike in DocShading80Color, a pattern without a percentage shows its foreground: pattern 14
// with foreground index 6 gives 0xFFFF0000. Pattern 0 shows the background.
TdxAlphaColor DocCellShading80Color(const TdxDocShadingDescriptor80& AShading) {
  return DocPercentageShadingColor(AShading).value_or(
      AShading.ShadingPattern() != 0 ? AShading.ForeColor() : AShading.BackgroundColor());
}

} // namespace zendrel
