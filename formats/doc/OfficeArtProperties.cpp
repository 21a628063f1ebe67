/*
 * Converts between the property tables of drawing shapes and the fields the document model works
 * with. On reading, each table entry becomes a property object, its trailing bytes are attached,
 * and its Execute copies the value into the table object that owns it. On writing,
 * CreateProperties rebuilds the list from those fields and the linked model objects, after which
 * GetSize and WriteCore work from the list as it stands, so it has to be built before either is
 * called. The primary and the tertiary table share this path; a property meant for only one of
 * them does nothing in the other.
 */
#include "formats/doc/OfficeArtProperties.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocBlips.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

using namespace OfficeArtFlags;

constexpr uint16_t ComplexBit = 0x8000;
constexpr uint16_t BidBit = 0x4000;

// Just these two exact values count as no colour. The callers below use the answer to turn a fill
// or a line explicitly off, not to leave it unstated.
bool IsVisibleColor(TdxAlphaColor AColor) {
  return AColor != 0 && AColor != 0x00FFFFFF;
}

// The cast gives null when the entry sits in another kind of table. The Execute methods test for
// that, so a misplaced property is ignored instead of failing the read.
TdxOfficeArtProperties* Primary(TdxOfficeArtPropertiesBase& AOwner) {
  return dynamic_cast<TdxOfficeArtProperties*>(&AOwner);
}

TdxOfficeArtTertiaryProperties* Tertiary(TdxOfficeArtPropertiesBase& AOwner) {
  return dynamic_cast<TdxOfficeArtTertiaryProperties*>(&AOwner);
}

} // namespace

// ---- Property kinds ---------------------------------------------------------

void TdxOfficeDrawingIntPropertyBase::Read(BinaryReader& AReader) {
  Value = AReader.ReadInt32();
}

void TdxOfficeDrawingIntPropertyBase::Write(BinaryWriter& AWriter) const {
  AWriter.WriteUInt16(Identifier());
  AWriter.WriteInt32(Value);
}

void TdxOfficeDrawingBooleanPropertyBase::Merge(const TdxOfficeDrawingBooleanPropertyBase& AOther) {
  const auto other = static_cast<uint32_t>(AOther.Value);
  auto own = static_cast<uint32_t>(Value);
  for (uint32_t bit = 0; bit < 16; ++bit) {
    const uint32_t use = uint32_t{1} << (bit + 16);
    if ((other & use) != 0 && (own & use) == 0)
      own |= use | (uint32_t{1} << bit);
  }
  Value = static_cast<int32_t>(own);
}

// Pairs of bytes become characters, low byte first: 41 00 62 00 gives "Ab". An odd last byte is
// left out of the text but stays in the raw data.
void TdxOfficeDrawingStringPropertyValueBase::SetComplexData(std::vector<uint8_t> AData) {
  FData.clear();
  for (size_t i = 0; i + 1 < AData.size(); i += 2)
    FData.push_back(static_cast<Char>(AData[i] | (AData[i + 1] << 8)));
  // This must come after the loop, because the move gives the bytes away.
  TdxOfficeDrawingIntPropertyBase::SetComplexData(std::move(AData));
}

// The reverse of SetComplexData: the text is laid out low byte first and Value becomes the length
// in bytes, not in characters. "Ab" gives four bytes and Value 4. No terminating zero is added
// here; a caller that needs one puts it into the string.
void TdxOfficeDrawingStringPropertyValueBase::SetData(const String& AValue) {
  FData = AValue;
  FComplexData.clear();
  for (Char c : AValue) {
    FComplexData.push_back(static_cast<uint8_t>(c));
    FComplexData.push_back(static_cast<uint8_t>(c >> 8));
  }
  Value = static_cast<int32_t>(FComplexData.size());
}

// The high word is a signed whole part and the low word an unsigned fraction that is always added.
// 0x00018000 gives 1 + 0.5 = 1.5, and 0xFFFF8000 gives -1 + 0.5 = -0.5. The fraction is rounded to
// four decimals, so the value 1/65536 reads as 0.
double TdxOfficeDrawingFixedPointPropertyBase::FromFixedPoint(uint32_t AData) {
  const auto fraction = static_cast<uint16_t>(AData);
  const auto integer = static_cast<int16_t>(AData >> 16);
  return integer + std::nearbyint(fraction * 10000.0 / 65536.0) / 10000.0;
}

uint32_t TdxOfficeDrawingFixedPointPropertyBase::ToFixedPoint(double AValue) {
  // Floor, not truncation, keeps the fraction from being negative, as FromFixedPoint expects: -0.5
  // splits into -1 and 0.5 and is written as 0xFFFF8000. The whole part has to fit a signed 16-bit
  // number.
  const double integer = std::floor(AValue);
  const auto fraction = static_cast<uint16_t>((AValue - integer) * 65536.0);
  return fraction |
         (static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(integer))) << 16);
}

void TdxOfficeDrawingFixedPointPropertyBase::Read(BinaryReader& AReader) {
  Value = FromFixedPoint(AReader.ReadUInt32());
}

void TdxOfficeDrawingFixedPointPropertyBase::Write(BinaryWriter& AWriter) const {
  AWriter.WriteUInt16(Identifier());
  AWriter.WriteUInt32(ToFixedPoint(Value));
}

void TdxOfficeDrawingColorPropertyBase::Read(BinaryReader& AReader) {
  ColorRecord = TdxOfficeColorRecord::FromStream(AReader);
}

void TdxOfficeDrawingColorPropertyBase::Write(BinaryWriter& AWriter) const {
  AWriter.WriteUInt16(Identifier());
  ColorRecord.Write(AWriter);
}

// ---- The registered properties ----------------------------------------------

#define ZENDREL_INT_PROPERTY(NAME, ID, DEFAULT)                                                    \
  NAME::NAME() {                                                                                   \
    Value = DEFAULT;                                                                               \
  }
// The .def list is expanded twice, here into constructors and further down into the cases of the
// factory, so a new kind of entry needs a macro in both places. The default passes through
// uint32_t because a mask with bit 31 set does not fit int32_t, and the braces make the compiler
// refuse a constant that would be narrowed.
#define ZENDREL_BOOLEAN_PROPERTY(NAME, ID, DEFAULT)                                                \
  NAME::NAME() {                                                                                   \
    Value = static_cast<int32_t>(uint32_t{DEFAULT});                                               \
  }
// The flag set here holds for a property made in code. One read from a file has it replaced by the
// bit found in its identifier.
#define ZENDREL_FIXED_POINT_PROPERTY(NAME, ID)                                                     \
  NAME::NAME() {                                                                                   \
    FComplex = true;                                                                               \
  }
#define ZENDREL_COLOR_PROPERTY(NAME, ID) NAME::NAME() = default;
#define ZENDREL_STRING_PROPERTY(NAME, ID) NAME::NAME() = default;
#include "formats/doc/OfficeArtProperties.def"

// The whole 16-bit identifier is compared, flag bits included, so a property is found only under
// the exact number it is registered with. Two entries with one number do not compile, as they
// would be duplicate cases.
std::unique_ptr<TdxOfficeDrawingPropertyBase> CreateOfficeDrawingProperty(uint16_t AIdentifier) {
  switch (AIdentifier) {
#define ZENDREL_REGISTERED(NAME, ID)                                                               \
  case ID:                                                                                         \
    return std::make_unique<NAME>();
#define ZENDREL_INT_PROPERTY(NAME, ID, DEFAULT) ZENDREL_REGISTERED(NAME, ID)
#define ZENDREL_BOOLEAN_PROPERTY(NAME, ID, DEFAULT) ZENDREL_REGISTERED(NAME, ID)
#define ZENDREL_FIXED_POINT_PROPERTY(NAME, ID) ZENDREL_REGISTERED(NAME, ID)
#define ZENDREL_COLOR_PROPERTY(NAME, ID) ZENDREL_REGISTERED(NAME, ID)
#define ZENDREL_STRING_PROPERTY(NAME, ID) ZENDREL_REGISTERED(NAME, ID)
#include "formats/doc/OfficeArtProperties.def"
#undef ZENDREL_REGISTERED
  default:
    return nullptr;
  }
}

std::unique_ptr<TdxOfficeDrawingPropertyBase> ReadOfficeDrawingProperty(BinaryReader& AReader) {
  const uint16_t identifier = AReader.ReadUInt16();
  std::unique_ptr<TdxOfficeDrawingPropertyBase> result = CreateOfficeDrawingProperty(identifier);
  // An identifier without this bit may still name a property registered with it, so a second
  // lookup is made with the bit added. The exact match goes first and wins.
  if (!result)
    result = CreateOfficeDrawingProperty(identifier | BidBit);
  // An unknown identifier still yields an object, which keeps the number and the order of entries
  // as the file has them; the data that follows the table is matched to entries by that order.
  if (!result)
    result = std::make_unique<TdxDrawingEmpty>();
  // The flag comes from the identifier as read, whichever lookup succeeded, and overrides what the
  // constructor set.
  result->SetComplex((identifier & ComplexBit) != 0);
  result->Read(AReader);
  return result;
}

void TdxDrawingRotation::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Primary(AOwner))
    owner->Rotation = Value;
}

// A crop is the part of the picture's height or width cut from that side.
void TdxDrawingCropFromTop::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Primary(AOwner))
    owner->CropFromTop = Value;
}

void TdxDrawingCropFromBottom::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Primary(AOwner))
    owner->CropFromBottom = Value;
}

void TdxDrawingCropFromLeft::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Primary(AOwner))
    owner->CropFromLeft = Value;
}

void TdxDrawingCropFromRight::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Primary(AOwner))
    owner->CropFromRight = Value;
}

// Nothing is copied to the owner, here and in the other empty Execute methods, but the entry
// itself stays in the owner's Properties.
void TdxDrawingBooleanProtectionProperties::Execute(TdxOfficeArtPropertiesBase&) const {}

void TdxDrawingTextIdentifier::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Primary(AOwner)) {
    // The text-box number is in the high word: 0x00030000 gives 3, and the low word is dropped.
    // CreateProperties shifts it back by 16 bits. ZOrder is also set by the picture index, so if a
    // table has both entries the later one decides it.
    owner->TextIndex = Value / 65536;
    owner->ZOrder = Value / 65536;
  }
}

// Each distance comes with a Use field, so that a stated 0 can be told from a distance the file
// does not mention.
#define ZENDREL_TEXT_INSET(NAME, FIELD)                                                            \
  void NAME::Execute(TdxOfficeArtPropertiesBase& AOwner) const {                                   \
    if (auto* owner = Primary(AOwner)) {                                                           \
      owner->FIELD = Value;                                                                        \
      owner->Use##FIELD = true;                                                                    \
    }                                                                                              \
  }
ZENDREL_TEXT_INSET(TdxDrawingTextLeft, TextLeft)
ZENDREL_TEXT_INSET(TdxDrawingTextTop, TextTop)
ZENDREL_TEXT_INSET(TdxDrawingTextRight, TextRight)
ZENDREL_TEXT_INSET(TdxDrawingTextBottom, TextBottom)
ZENDREL_TEXT_INSET(TdxDrawingWrapLeftDistance, WrapLeftDistance)
ZENDREL_TEXT_INSET(TdxDrawingWrapTopDistance, WrapTopDistance)
ZENDREL_TEXT_INSET(TdxDrawingWrapRightDistance, WrapRightDistance)
ZENDREL_TEXT_INSET(TdxDrawingWrapBottomDistance, WrapBottomDistance)
#undef ZENDREL_TEXT_INSET

void TdxDrawingTextBooleanProperties::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Primary(AOwner)) {
    // The Use flag tells whether the file states the other one at all; without it a cleared
    // FitShapeToText says nothing.
    owner->UseFitShapeToText = GetFlag(UseFitShapeToText);
    owner->FitShapeToText = GetFlag(FitShapeToText);
  }
}

void TdxDrawingBlipIdentifier::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Primary(AOwner)) {
    owner->BlipIndex = Value;
    owner->ZOrder = Value;
  }
}

void TdxDrawingBlipBooleanProperties::Execute(TdxOfficeArtPropertiesBase&) const {}

void TdxDrawingFillColor::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Primary(AOwner))
    owner->FillColor = ColorRecord.Color();
}

void TdxDrawingFillStyleBooleanProperties::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  // These fields belong to the common base, so the entry takes effect in either table and needs no
  // cast.
  AOwner.Filled = GetFlag(Filled);
  AOwner.UseFilled = GetFlag(UseFilled);
}

void TdxDrawingLineColor::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Primary(AOwner))
    owner->LineColor = ColorRecord.Color();
}

void TdxDrawingLineWidth::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Primary(AOwner))
    owner->LineWidth = Value;
}

void TdxDrawingLineStyleBooleanProperties::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Primary(AOwner)) {
    owner->Line = GetFlag(Line);
    owner->UseLine = GetFlag(UseLine);
  }
}

void TdxDrawingShadowStyleBooleanProperties::Execute(TdxOfficeArtPropertiesBase&) const {}
void TdxDrawingBlackWhiteMode::Execute(TdxOfficeArtPropertiesBase&) const {}
void TdxDrawingShapeBooleanProperties::Execute(TdxOfficeArtPropertiesBase&) const {}
void TdxDiagramBooleanProperties::Execute(TdxOfficeArtPropertiesBase&) const {}

// The text is cut at its first zero character; without one, find returns npos and substr keeps the
// whole of it. The complex data must be set before this runs, or there is no text to take.
void TdxDrawingShapeName::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Primary(AOwner))
    owner->Name = Data().substr(0, Data().find(Char(0)));
}

void TdxDrawingGroupShapePosH::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Tertiary(AOwner)) {
    // Only the low byte is kept. This entry and the PosRelH one both set UsePosH, so either alone
    // marks the horizontal position as given, and CreateProperties then writes both. The vertical
    // pair works the same way.
    owner->PosH = static_cast<uint8_t>(Value);
    owner->UsePosH = true;
  }
}

void TdxDrawingGroupShapePosRelH::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Tertiary(AOwner)) {
    owner->PosRelH = static_cast<uint8_t>(Value);
    owner->UsePosH = true;
  }
}

void TdxDrawingGroupShapePosV::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Tertiary(AOwner)) {
    owner->PosV = static_cast<uint8_t>(Value);
    owner->UsePosV = true;
  }
}

void TdxDrawingGroupShapePosRelV::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Tertiary(AOwner)) {
    owner->PosRelV = static_cast<uint8_t>(Value);
    owner->UsePosV = true;
  }
}

void TdxDrawingGroupShapeBooleanProperties::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  AOwner.IsBehindDoc = GetFlag(IsBehindDoc);
  AOwner.UseIsBehindDoc = GetFlag(IsBehindDoc);
  AOwner.LayoutInCell = GetFlag(LayoutInCell);
  AOwner.UseLayoutInCell = GetFlag(UseLayoutInCell);
}

void TdxDrawingGroupShape2PctHoriz::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Tertiary(AOwner)) {
    // Page stands in as the base until a SizeRelH entry names one. If that entry came earlier it
    // has already set UseRelativeWidth, so its base is kept; if it comes later it overwrites Page.
    // The result is the same in both orders, and the height below follows the same rule.
    if (!owner->UseRelativeWidth)
      owner->SizeRelH = TdxOfficeArtRelativeFrom::Page;
    owner->UseRelativeWidth = true;
    owner->PctHoriz = Value;
  }
}

void TdxDrawingGroupShape2PctVert::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Tertiary(AOwner)) {
    if (!owner->UseRelativeHeight)
      owner->SizeRelV = TdxOfficeArtRelativeFrom::Page;
    owner->UseRelativeHeight = true;
    owner->PctVert = Value;
  }
}

void TdxDrawingGroupShape2PctHorizPos::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  // There is no Use field for the percent positions; CreateProperties takes 0 as not given.
  if (auto* owner = Tertiary(AOwner))
    owner->PctHorizPos = Value;
}

void TdxDrawingGroupShape2PctVertPos::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Tertiary(AOwner))
    owner->PctVertPos = Value;
}

// A relative-from code outside the table reads as Margin.
static TdxOfficeArtRelativeFrom RelativeFromCode(int32_t AValue) {
  // The cut to one byte comes before the range check: 0x0101 counts as 1, while -1 becomes 255 and
  // so reads as Margin.
  const auto code = static_cast<uint8_t>(AValue);
  return code <= static_cast<uint8_t>(TdxOfficeArtRelativeFrom::OutsideMargin)
             ? static_cast<TdxOfficeArtRelativeFrom>(code)
             : TdxOfficeArtRelativeFrom::Margin;
}

void TdxDrawingGroupShape2SizeRelH::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Tertiary(AOwner)) {
    owner->UseRelativeWidth = true;
    owner->SizeRelH = RelativeFromCode(Value);
  }
}

void TdxDrawingGroupShape2SizeRelV::Execute(TdxOfficeArtPropertiesBase& AOwner) const {
  if (auto* owner = Tertiary(AOwner)) {
    owner->UseRelativeHeight = true;
    owner->SizeRelV = RelativeFromCode(Value);
  }
}

// ---- Tables -----------------------------------------------------------------

void TdxOfficeArtPropertiesBase::Read(BinaryReader& AReader,
                                      const TdxOfficeArtRecordHeader& AHeader) {
  Stream& stream = AReader.BaseStream();
  const int64_t start = stream.Position();
  const int64_t end = start + AHeader.Length;
  // Both checks come before the reserve, so a record reaching past the stream, or a count its
  // length cannot hold, is refused before memory is set aside for it.
  if (end > stream.Size() || AHeader.InstanceInfo > static_cast<int64_t>(AHeader.Length) /
                                                        TdxOfficeDrawingPropertyBase::EntrySize)
    ThrowInvalidOfficeArtContent();
  Properties.reserve(static_cast<size_t>(AHeader.InstanceInfo));
  // The entries are read in one pass first, because the variable-length data lies after the whole
  // table and not beside each entry.
  for (int32_t i = 0; i < AHeader.InstanceInfo; ++i)
    Properties.push_back(ReadOfficeDrawingProperty(AReader));
  // The second pass hands out that data in entry order. Execute follows at once, when the entry's
  // own data is in place; where two entries set one field, the later wins.
  for (const auto& property : Properties) {
    if (property->Complex() && dynamic_cast<TdxOfficeDrawingIntPropertyBase*>(property.get())) {
      // A stated length is cut to what is left of the record: 40 bytes claimed with 10 remaining
      // reads 10, and a negative length reads none.
      const int64_t length =
          std::clamp<int64_t>(property->ComplexLength(), 0, end - stream.Position());
      property->SetComplexData(AReader.ReadBytes(length));
    }
    property->Execute(*this);
  }
  // Bytes that no entry claimed are skipped, so the next record is read from its proper start.
  stream.SetPosition(end);
}

// The sum has to agree with what WriteCore puts out for the same list, variable-length data
// included.
int64_t TdxOfficeArtPropertiesBase::GetSize() {
  int64_t result = 0;
  for (const auto& property : Properties)
    result += property->Size();
  return result;
}

void TdxOfficeArtPropertiesBase::WriteCore(BinaryWriter& AWriter) {
  // All entries go out first and their data after them in the same order, the layout Read relies
  // on. Joining the two loops would break it.
  for (const auto& property : Properties)
    property->Write(AWriter);
  for (const auto& property : Properties)
    if (property->Complex())
      AWriter.WriteBytes(property->ComplexData());
}

// The value replaces the default set by the property's constructor. Properties that hold a colour
// record or text are built by hand in CreateProperties. As a template defined here, this can be
// used only within this source file.
template <class TProperty, class TValue>
void TdxOfficeArtPropertiesBase::Add(TValue AValue) {
  auto property = std::make_unique<TProperty>();
  property->Value = AValue;
  Properties.push_back(std::move(property));
}

std::unique_ptr<TdxOfficeArtProperties>
TdxOfficeArtProperties::FromStream(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader) {
  auto result = std::make_unique<TdxOfficeArtProperties>();
  result->Read(AReader, AHeader);
  return result;
}

std::unique_ptr<TdxOfficeArtTertiaryProperties>
TdxOfficeArtTertiaryProperties::FromStream(BinaryReader& AReader,
                                           const TdxOfficeArtRecordHeader& AHeader) {
  auto result = std::make_unique<TdxOfficeArtTertiaryProperties>(false);
  result->Read(AReader, AHeader);
  return result;
}

// Rebuilds the list from nothing, so calling it again does not add entries twice. Fill, line,
// rotation and text margins come from the linked Shape and TextBoxProperties, not from the fields
// Execute filled; the picture index, text index and name are this object's own. Any linked object
// may be null, which leaves out its entries or leaves its flags at their defaults. The order of
// the steps is the order in the file.
void TdxOfficeArtProperties::CreateProperties() {
  Properties.clear();
  // Without a converter, the entries measured in degrees or EMU are left out, while colours and
  // flags are still written.
  TdxDocumentModelUnitConverter* converter = UnitConverter;
  if (Shape && Shape->UseRotation() && converter)
    Add<TdxDrawingRotation>(static_cast<double>(converter->ModelUnitsToDegree(Shape->Rotation())));
  Properties.push_back(std::make_unique<TdxDrawingBooleanProtectionProperties>());
  // An index of 0 means no picture. The same test further down decides whether the picture flags
  // and the name are written.
  if (BlipIndex != 0)
    Add<TdxDrawingBlipIdentifier>(BlipIndex);
  // The text-box number in the high word.
  if (TextIndex != 0)
    Add<TdxDrawingTextIdentifier>(static_cast<int32_t>(static_cast<uint32_t>(TextIndex) << 16));
  if (TextBoxProperties && converter) {
    const TdxTextBoxProperties& box = *TextBoxProperties;
    if (box.UseLeftMargin())
      Add<TdxDrawingTextLeft>(converter->ModelUnitsToEmu(box.LeftMargin()));
    if (box.UseTopMargin())
      Add<TdxDrawingTextTop>(converter->ModelUnitsToEmu(box.TopMargin()));
    if (box.UseRightMargin())
      Add<TdxDrawingTextRight>(converter->ModelUnitsToEmu(box.RightMargin()));
    if (box.UseBottomMargin())
      Add<TdxDrawingTextBottom>(converter->ModelUnitsToEmu(box.BottomMargin()));
  }
  // A colour that is not visible gets no colour entry, but the fill style below still records it:
  // with FillColor 0 it sets UseFilled and clears Filled, which states "no fill" instead of
  // leaving the question open.
  if (Shape && Shape->UseFillColor() && IsVisibleColor(Shape->FillColor())) {
    auto fill = std::make_unique<TdxDrawingFillColor>();
    fill->ColorRecord = TdxOfficeColorRecord::FromColor(Shape->FillColor());
    Properties.push_back(std::move(fill));
  }
  if (BlipIndex != 0)
    Add<TdxDrawingBlipBooleanProperties>(0);
  auto text = std::make_unique<TdxDrawingTextBooleanProperties>();
  if (TextBoxProperties && TextBoxProperties->UseResizeShapeToFitText()) {
    // The flag is qualified because this class has a field of the same name, which would otherwise
    // hide the constant.
    text->SetFlag(OfficeArtFlags::FitShapeToText, TextBoxProperties->ResizeShapeToFitText());
    text->SetFlag(OfficeArtFlags::UseFitShapeToText, true);
  }
  Properties.push_back(std::move(text));
  auto fillStyle = std::make_unique<TdxDrawingFillStyleBooleanProperties>();
  if (Shape && Shape->UseFillColor()) {
    fillStyle->SetFlag(OfficeArtFlags::Filled, IsVisibleColor(Shape->FillColor()));
    fillStyle->SetFlag(OfficeArtFlags::UseFilled, true);
  }
  Properties.push_back(std::move(fillStyle));
  if (Shape) {
    // Unlike the fill, an outline colour is written even when it is not visible; the Line flag
    // below then turns the line off.
    if (Shape->UseOutlineColor()) {
      auto line = std::make_unique<TdxDrawingLineColor>();
      line->ColorRecord = TdxOfficeColorRecord::FromColor(Shape->OutlineColor());
      Properties.push_back(std::move(line));
    }
    if (Shape->UseOutlineWidth() && converter)
      Add<TdxDrawingLineWidth>(converter->ModelUnitsToEmu(Shape->OutlineWidth()));
  }
  auto lineStyle = std::make_unique<TdxDrawingLineStyleBooleanProperties>();
  // The line is stated as on or off only when both colour and width are given. With just one of
  // them, the entry keeps its default flags.
  if (Shape && Shape->UseOutlineColor() && Shape->UseOutlineWidth()) {
    lineStyle->SetFlag(OfficeArtFlags::Line, IsVisibleColor(Shape->OutlineColor()));
    lineStyle->SetFlag(OfficeArtFlags::UseLine, true);
  }
  Properties.push_back(std::move(lineStyle));
  auto shape = std::make_unique<TdxDrawingShapeBooleanProperties>();
  // The use bit is set together with a cleared value, which states that the shape type is not
  // locked.
  shape->SetFlag(OfficeArtFlags::UseLockShapeType, true);
  shape->SetFlag(OfficeArtFlags::LockShapeType, false);
  Properties.push_back(std::move(shape));
  if (BlipIndex != 0) {
    // A picture without a name gets one from its index, so index 3 becomes "Picture 3". The buffer
    // holds the longest case, 8 characters, 11 for the number and the final zero.
    String name = Name;
    if (name.empty()) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "Picture %d", BlipIndex);
      for (const char* c = buffer; *c; ++c)
        name.push_back(static_cast<Char>(*c));
    }
    // The zero is part of the stored text and is counted in its length: "Picture 3" takes 10
    // characters, 20 bytes. TdxDrawingShapeName cuts the name there on reading.
    name.push_back(Char(0));
    auto property = std::make_unique<TdxDrawingShapeName>();
    property->SetData(name);
    Properties.push_back(std::move(property));
  }
  auto group = std::make_unique<TdxDrawingGroupShapeBooleanProperties>();
  if (FloatingObjectProperties) {
    group->SetFlag(OfficeArtFlags::IsBehindDoc, FloatingObjectProperties->IsBehindDoc());
    group->SetFlag(OfficeArtFlags::LayoutInCell, FloatingObjectProperties->LayoutInTableCell());
    group->SetFlag(OfficeArtFlags::UseLayoutInCell,
                   FloatingObjectProperties->UseLayoutInTableCell());
  }
  Properties.push_back(std::move(group));
}

// Unlike the primary table, this one is rebuilt wholly from its own fields, so values that were
// read can be written again without any model object.
void TdxOfficeArtTertiaryProperties::CreateProperties() {
  Properties.clear();
  if (UsePosH) {
    Add<TdxDrawingGroupShapePosH>(PosH);
    Add<TdxDrawingGroupShapePosRelH>(PosRelH);
  }
  if (UsePosV) {
    Add<TdxDrawingGroupShapePosV>(PosV);
    Add<TdxDrawingGroupShapePosRelV>(PosRelV);
  }
  // Both percentages go before both bases. The base entry that follows replaces the Page that the
  // reader assumes in the meantime.
  if (UseRelativeWidth)
    Add<TdxDrawingGroupShape2PctHoriz>(PctHoriz);
  if (UseRelativeHeight)
    Add<TdxDrawingGroupShape2PctVert>(PctVert);
  if (UseRelativeWidth)
    Add<TdxDrawingGroupShape2SizeRelH>(static_cast<int32_t>(SizeRelH));
  if (UseRelativeHeight)
    Add<TdxDrawingGroupShape2SizeRelV>(static_cast<int32_t>(SizeRelV));
  // The two positions are written as a pair or not at all. With 500 across and 0 down, the second
  // entry carries NoPercentPosition, so that the 0 is not taken for a real position.
  if (PctHorizPos != 0 || PctVertPos != 0) {
    Add<TdxDrawingGroupShape2PctHorizPos>(PctHorizPos != 0 ? PctHorizPos : NoPercentPosition);
    Add<TdxDrawingGroupShape2PctVertPos>(PctVertPos != 0 ? PctVertPos : NoPercentPosition);
  }
  // The explicit 0 replaces the constructor's default, so this entry goes out with no flag set.
  Add<TdxDrawingGroupShapeBooleanProperties>(0);
  Properties.push_back(std::make_unique<TdxDiagramBooleanProperties>());
}

} // namespace zendrel
