// The small fixed-size colour, border and shading records of .doc property
// modifiers and table records, and the run borders the reader cuts text at.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "formats/doc/DocBytes.h"
#include "platform/core/EnumSet.h"
#include "platform/core/Types.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;
class TdxBorderBase;
class TdxBorderInfo;
class TdxDocumentModelUnitConverter;
enum class TdxBorderLineStyle : uint8_t;

// The 17-entry colour palette of the older records, index 0 being the empty
// colour.
TdxAlphaColor IcoToColor(int32_t AIndex);
// The index of the first palette entry equal to the colour, or -1.
int32_t ColorToIco(TdxAlphaColor AColor);

// The line-style code of the records: Thick, the dashed-small-gap, 3-D and
// art borders have none and write 0; codes 2, 4, 5 and from 22 on read as
// Single.
uint8_t BorderLineStyleToCode(TdxBorderLineStyle AStyle);
TdxBorderLineStyle BorderLineStyleFromCode(uint8_t ACode);

// A COLORREF: red, green, blue and the automatic flag 0xFF.
class TdxDocColorReference {
public:
  static TdxDocColorReference FromByteArray(TdxDocBytes AData, size_t AStartIndex);
  // Red, green, blue, then 0xFF for the empty or transparent colour.
  std::array<uint8_t, 4> GetBytes() const;
  void Write(BinaryWriter& AWriter) const;

  TdxAlphaColor Color = 0;
};

// The same bytes in table border colour lists, where only FF FF FF FF is
// the empty colour.
class TdxDocTableBorderColorReference {
public:
  static TdxDocTableBorderColorReference FromByteArray(TdxDocBytes AData, size_t AStartIndex);
  std::array<uint8_t, 4> GetBytes() const;

  TdxAlphaColor Color = 0;
};
using TdxDocTableBorderColorReferenceList = std::vector<TdxDocTableBorderColorReference>;

// BRC, 8 bytes: colour reference, width in eighths of a point, line-style
// code, space in points with the shadow and frame bits.
class TdxBorderDescriptor {
public:
  static constexpr size_t Size = 8;

  static std::unique_ptr<TdxBorderDescriptor> FromByteArray(TdxDocBytes AData, size_t AStartIndex);
  void Write(BinaryWriter& AWriter) const;
  // Widths above 255 eighths and spaces above 31 points are clamped to the
  // largest the record holds.
  void ConvertFromBorderInfo(const TdxBorderInfo& AInfo,
                             TdxDocumentModelUnitConverter& AUnitConverter);
  void ApplyProperties(TdxBorderBase& ADestination,
                       TdxDocumentModelUnitConverter& AUnitConverter) const;
  std::unique_ptr<TdxBorderDescriptor> Clone() const;

  TdxAlphaColor Color() const { return FColor.Color; }
  void SetColor(TdxAlphaColor AValue) { FColor.Color = AValue; }

  uint8_t Width = 0;
  uint8_t Style = 0;
  uint8_t Offset = 0;
  bool Shadow = false;
  bool Frame = false;

private:
  TdxDocColorReference FColor;
};

// BRC80, 4 bytes: width, style, palette index, space and flags. FF FF FF FF
// gives no border, 00 00 00 00 switches the border off.
class TdxBorderDescriptor97 {
public:
  static constexpr size_t Size = 4;

  static std::unique_ptr<TdxBorderDescriptor97> FromStream(BinaryReader& AReader);
  static std::unique_ptr<TdxBorderDescriptor97> FromByteArray(TdxDocBytes AData,
                                                              size_t AStartIndex);
  void Write(BinaryWriter& AWriter) const;
  void ConvertFromBorderInfo(const TdxBorderInfo& AInfo,
                             TdxDocumentModelUnitConverter& AUnitConverter);
  void ApplyProperties(TdxBorderBase& ADestination,
                       TdxDocumentModelUnitConverter& AUnitConverter) const;
  std::unique_ptr<TdxBorderDescriptor97> Clone() const;

  TdxAlphaColor BorderColor = 0;
  uint8_t Style = 0;
  uint8_t Width = 0;
  int32_t Distance = 0;
  bool NotUseBorder = false;

private:
  void Read(TdxDocBytes AData, size_t AStartIndex);
};

class IdxDocShadingDescriptor {
public:
  virtual ~IdxDocShadingDescriptor() = default;
  virtual TdxAlphaColor ForeColor() const = 0;
  virtual TdxAlphaColor BackgroundColor() const = 0;
  virtual int16_t ShadingPattern() const = 0;
};

// The values both shading records hold; the pattern code is kept as it
// stands.
class TdxDocShadingValues : public IdxDocShadingDescriptor {
public:
  TdxAlphaColor ForeColor() const override { return FForeColor; }
  TdxAlphaColor BackgroundColor() const override { return FBackgroundColor; }
  int16_t ShadingPattern() const override { return FShadingPattern; }
  void SetForeColor(TdxAlphaColor AValue) { FForeColor = AValue; }
  void SetBackgroundColor(TdxAlphaColor AValue) { FBackgroundColor = AValue; }
  void SetShadingPattern(int16_t AValue) { FShadingPattern = AValue; }

protected:
  TdxAlphaColor FForeColor = 0;
  TdxAlphaColor FBackgroundColor = 0;
  int16_t FShadingPattern = 0;
};

// SHD, 10 bytes: foreground and background colour references and the
// pattern code.
class TdxDocShadingDescriptor : public TdxDocShadingValues {
public:
  static constexpr size_t Size = 10;

  static std::unique_ptr<TdxDocShadingDescriptor> FromByteArray(TdxDocBytes AData,
                                                                size_t AStartIndex);
  void Write(BinaryWriter& AWriter) const;
};

// SHD80, one word: five bits of foreground index, five of background index,
// six of pattern.
class TdxDocShadingDescriptor80 : public TdxDocShadingValues {
public:
  static std::unique_ptr<TdxDocShadingDescriptor80> FromByteArray(TdxDocBytes AData,
                                                                  size_t AStartIndex = 0);
  void Write(BinaryWriter& AWriter) const;
};

// The colour a percentage shading shows: its foreground mixed over its
// background at the pattern's density, either left automatic giving black
// dots over white; none for clear, the stripes, the crosses and codes that
// name no pattern.
std::optional<TdxAlphaColor> DocPercentageShadingColor(const IdxDocShadingDescriptor& AShading);
// The colour a shading shows: that of its percentage, else its background
// colour.
TdxAlphaColor DocShadingColor(const IdxDocShadingDescriptor& AShading);
// The colour an SHD80 of text or a paragraph shows: that of its percentage,
// else its background colour; a stripe or a cross over an automatic
// background shows black.
TdxAlphaColor DocShading80Color(const TdxDocShadingDescriptor80& AShading);
// The colour an SHD80 of a table cell shows: that of its percentage, the
// foreground colour of any other pattern, else the background colour.
TdxAlphaColor DocCellShading80Color(const TdxDocShadingDescriptor80& AShading);

enum class TdxTextRunStartReason : uint8_t {
  TextRunMark,
  ParagraphMark,
  SectionMark,
  TableUnitMark
};
using TdxTextRunStartReasons = EnumSet<TdxTextRunStartReason, 8>;

// A file position at which the reader starts a new text run, and why.
class TdxTextRunBorder {
public:
  TdxTextRunBorder(int32_t AOffset, TdxTextRunStartReasons AReason)
      : Offset(AOffset), Reason(AReason) {}

  int32_t Offset;
  TdxTextRunStartReasons Reason;
};
using TdxTextRunBorderList = std::vector<TdxTextRunBorder>;

// The probe of a binary search over run borders sorted by offset.
struct TdxTextRunBorderComparable {
  int32_t Offset;
  int32_t CompareTo(const TdxTextRunBorder& ATextRunBorder) const {
    return ATextRunBorder.Offset - Offset;
  }
};

} // namespace zendrel
