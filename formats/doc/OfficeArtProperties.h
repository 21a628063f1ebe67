// A shape's formatting in a .doc drawing: the property entries of the
// OfficeArt property tables, one class per property we understand (the
// list is OfficeArtProperties.def), and the primary and tertiary tables
// that read them into the values the reader applies, and that the writer
// fills from a floating picture or text box.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/doc/OfficeArtRecords.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentModelUnitConverter;
class TdxFloatingObjectProperties;
class TdxOfficeArtPropertiesBase;
class TdxShape;
class TdxTextBoxProperties;

// One entry (OfficeArtFOPTE, 6 bytes); a complex property's data follows
// the table's entries.
class TdxOfficeDrawingPropertyBase {
public:
  static constexpr int32_t EntrySize = 6;

  virtual ~TdxOfficeDrawingPropertyBase() = default;

  // The identifier written; 0 for a property we do not know.
  virtual uint16_t Identifier() const = 0;
  virtual bool Complex() const { return FComplex; }
  void SetComplex(bool AValue) { FComplex = AValue; }
  const std::vector<uint8_t>& ComplexData() const { return FComplexData; }
  virtual void SetComplexData(std::vector<uint8_t> AData) { FComplexData = std::move(AData); }
  int64_t Size() const {
    return EntrySize + (Complex() ? static_cast<int64_t>(FComplexData.size()) : 0);
  }

  // The 4-byte value.
  virtual void Read(BinaryReader& AReader) = 0;
  // Hands the value to the table it was read into.
  virtual void Execute(TdxOfficeArtPropertiesBase& AOwner) const = 0;
  virtual void Write(BinaryWriter& AWriter) const = 0;
  // The byte count of the complex data the entry announces.
  virtual int64_t ComplexLength() const { return 0; }

protected:
  bool FComplex = false;
  std::vector<uint8_t> FComplexData;
};

class TdxOfficeDrawingIntPropertyBase : public TdxOfficeDrawingPropertyBase {
public:
  void Read(BinaryReader& AReader) override;
  void Execute(TdxOfficeArtPropertiesBase&) const override {}
  void Write(BinaryWriter& AWriter) const override;
  int64_t ComplexLength() const override { return Value; }

  int32_t Value = 0;
};

// Flag n in bit n, its use flag in bit n + 16.
class TdxOfficeDrawingBooleanPropertyBase : public TdxOfficeDrawingIntPropertyBase {
public:
  bool GetFlag(uint32_t AMask) const { return (static_cast<uint32_t>(Value) & AMask) != 0; }
  void SetFlag(uint32_t AMask, bool AValue) {
    Value = static_cast<int32_t>(AValue ? static_cast<uint32_t>(Value) | AMask
                                        : static_cast<uint32_t>(Value) & ~AMask);
  }
  // Takes over each flag whose use bit AOther sets and this set lacks.
  void Merge(const TdxOfficeDrawingBooleanPropertyBase& AOther);
};

// UTF-16 text in the complex data; no terminator is added.
class TdxOfficeDrawingStringPropertyValueBase : public TdxOfficeDrawingIntPropertyBase {
public:
  bool Complex() const override { return true; }
  void SetComplexData(std::vector<uint8_t> AData) override;
  const String& Data() const { return FData; }
  void SetData(const String& AValue);

private:
  String FData;
};

// What the registry does not know: read, kept and without effect.
class TdxDrawingEmpty : public TdxOfficeDrawingIntPropertyBase {
public:
  uint16_t Identifier() const override { return 0; }
};

// A 16.16 fixed-point value, kept to four decimal places.
class TdxOfficeDrawingFixedPointPropertyBase : public TdxOfficeDrawingPropertyBase {
public:
  void Read(BinaryReader& AReader) override;
  void Execute(TdxOfficeArtPropertiesBase&) const override {}
  void Write(BinaryWriter& AWriter) const override;

  static double FromFixedPoint(uint32_t AData);
  static uint32_t ToFixedPoint(double AValue);

  double Value = 0;
};

class TdxOfficeDrawingColorPropertyBase : public TdxOfficeDrawingPropertyBase {
public:
  void Read(BinaryReader& AReader) override;
  void Execute(TdxOfficeArtPropertiesBase&) const override {}
  void Write(BinaryWriter& AWriter) const override;

  TdxOfficeColorRecord ColorRecord = TdxOfficeColorRecord::FromColorIndex(0);
};

#define ZENDREL_PROPERTY_CLASS(NAME, BASE, ID)                                                     \
  class NAME : public BASE {                                                                       \
  public:                                                                                          \
    static constexpr uint16_t Id = ID;                                                             \
    NAME();                                                                                        \
    uint16_t Identifier() const override { return Id; }                                            \
    void Execute(TdxOfficeArtPropertiesBase& AOwner) const override;                               \
  };
#define ZENDREL_INT_PROPERTY(NAME, ID, DEFAULT)                                                    \
  ZENDREL_PROPERTY_CLASS(NAME, TdxOfficeDrawingIntPropertyBase, ID)
#define ZENDREL_BOOLEAN_PROPERTY(NAME, ID, DEFAULT)                                                \
  ZENDREL_PROPERTY_CLASS(NAME, TdxOfficeDrawingBooleanPropertyBase, ID)
#define ZENDREL_FIXED_POINT_PROPERTY(NAME, ID)                                                     \
  ZENDREL_PROPERTY_CLASS(NAME, TdxOfficeDrawingFixedPointPropertyBase, ID)
#define ZENDREL_COLOR_PROPERTY(NAME, ID)                                                           \
  ZENDREL_PROPERTY_CLASS(NAME, TdxOfficeDrawingColorPropertyBase, ID)
#define ZENDREL_STRING_PROPERTY(NAME, ID)                                                          \
  ZENDREL_PROPERTY_CLASS(NAME, TdxOfficeDrawingStringPropertyValueBase, ID)
#include "formats/doc/OfficeArtProperties.def"
#undef ZENDREL_PROPERTY_CLASS

// The flags the tables take over.
namespace OfficeArtFlags {
constexpr uint32_t FitShapeToText = 0x2, UseFitShapeToText = 0x20000;
constexpr uint32_t Filled = 0x10, UseFilled = 0x100000;
constexpr uint32_t Line = 0x8, UseLine = 0x80000;
constexpr uint32_t IsBehindDoc = 0x20, UseBehindDocument = 0x200000;
constexpr uint32_t LayoutInCell = 0x8000, UseLayoutInCell = 0x80000000;
constexpr uint32_t LockShapeType = 0x8, UseLockShapeType = 0x80000;
} // namespace OfficeArtFlags

// The relative-from values of sizerelh and sizerelv.
enum class TdxOfficeArtRelativeFrom : uint8_t {
  Margin,
  Page,
  LeftOrTopMargin,
  RightOrBottomMargin,
  InsideMargin,
  OutsideMargin
};

// The entry at the reader: the registry's class for its identifier (or,
// failing that, for the identifier with fBid set), else TdxDrawingEmpty.
std::unique_ptr<TdxOfficeDrawingPropertyBase> ReadOfficeDrawingProperty(BinaryReader& AReader);

// A property table: the entries, then the complex data in entry order.
class TdxOfficeArtPropertiesBase : public TdxOfficeDrawingPartBase {
public:
  static constexpr int32_t NoPercentPosition = -10001;

  int32_t HeaderVersion() const override { return 3; }
  int32_t HeaderInstanceInfo() const override { return static_cast<int32_t>(Properties.size()); }
  void WriteCore(BinaryWriter& AWriter) override;
  int64_t GetSize() override;
  // Fills Properties for writing from the table's values.
  virtual void CreateProperties() = 0;

  std::vector<std::unique_ptr<TdxOfficeDrawingPropertyBase>> Properties;

  bool IsBehindDoc = false;
  bool UseIsBehindDoc = false;
  bool Filled = false;
  bool UseFilled = false;
  bool LayoutInCell = false;
  bool UseLayoutInCell = false;

protected:
  // More entries than the body holds is "Invalid OfficeArt content!";
  // complex data is cut at the body's end, which the read always ends at.
  void Read(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader);
  template <class TProperty, class TValue>
  void Add(TValue AValue);
};

// OfficeArtFOPT.
class TdxOfficeArtProperties : public TdxOfficeArtPropertiesBase {
public:
  static constexpr int32_t TypeCode = 0xF00B;

  static std::unique_ptr<TdxOfficeArtProperties>
  FromStream(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader);
  int32_t HeaderTypeCode() const override { return TypeCode; }
  void CreateProperties() override;

  int32_t BlipIndex = 0;
  int32_t TextIndex = 0;
  int32_t ZOrder = 0;
  bool UseTextTop = false;
  bool UseTextBottom = false;
  bool UseTextRight = false;
  bool UseTextLeft = false;
  int32_t TextTop = 0;
  int32_t TextBottom = 0;
  int32_t TextRight = 0;
  int32_t TextLeft = 0;
  int32_t WrapLeftDistance = 0;
  int32_t WrapRightDistance = 0;
  int32_t WrapTopDistance = 0;
  int32_t WrapBottomDistance = 0;
  bool UseWrapLeftDistance = false;
  bool UseWrapRightDistance = false;
  bool UseWrapTopDistance = false;
  bool UseWrapBottomDistance = false;
  double CropFromTop = 0;
  double CropFromBottom = 0;
  double CropFromLeft = 0;
  double CropFromRight = 0;
  double Rotation = 0;
  bool Line = false;
  bool UseLine = false;
  bool FitShapeToText = false;
  bool UseFitShapeToText = false;
  double LineWidth = 0;
  TdxAlphaColor LineColor = 0;
  TdxAlphaColor FillColor = 0;
  String Name;

  // For writing; not owned.
  TdxShape* Shape = nullptr;
  TdxTextBoxProperties* TextBoxProperties = nullptr;
  TdxFloatingObjectProperties* FloatingObjectProperties = nullptr;
  TdxDocumentModelUnitConverter* UnitConverter = nullptr;
};

// OfficeArtTertiaryFOPT: positions and sizes relative to the page.
class TdxOfficeArtTertiaryProperties : public TdxOfficeArtPropertiesBase {
public:
  static constexpr int32_t TypeCode = 0xF122;

  explicit TdxOfficeArtTertiaryProperties(bool AWriteAlways = false) : WriteAlways(AWriteAlways) {}
  static std::unique_ptr<TdxOfficeArtTertiaryProperties>
  FromStream(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader);
  int32_t HeaderTypeCode() const override { return TypeCode; }
  bool ShouldWrite() override { return WriteAlways || !Properties.empty(); }
  void CreateProperties() override;

  bool PctHorizPosValid() const { return PctHorizPos != NoPercentPosition; }
  bool PctVertPosValid() const { return PctVertPos != NoPercentPosition; }

  bool WriteAlways;
  bool UseRelativeWidth = false;
  bool UseRelativeHeight = false;
  bool UsePosH = false;
  bool UsePosV = false;
  int32_t PctHoriz = 0;
  int32_t PctVert = 0;
  int32_t PctHorizPos = 0;
  int32_t PctVertPos = 0;
  TdxOfficeArtRelativeFrom SizeRelH = TdxOfficeArtRelativeFrom::Margin;
  TdxOfficeArtRelativeFrom SizeRelV = TdxOfficeArtRelativeFrom::Margin;
  // The MS-ODRAW position codes (msoph, msopv, msoprh, msoprv).
  uint8_t PosH = 0;
  uint8_t PosV = 0;
  uint8_t PosRelH = 2;
  uint8_t PosRelV = 2;
};

} // namespace zendrel
