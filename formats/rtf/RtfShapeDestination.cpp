/*
 * Reads RTF shape groups and turns them into floating objects, text boxes, inline pictures or a
 * page background colour. Position and wrap keywords act at once on the import info, while \sp
 * groups fill a bag of named properties. When a shape's group ends, ApplyProperties carries that
 * bag over to the model, so a property overrides a keyword that set the same thing earlier, and
 * then inserts the picture or text box at the importer's position. A shape destination, its clones
 * and its \shpinst child all work on one import info and one bag through plain pointers. Only the
 * destination built without those pointers owns them, so it has to outlive the others.
 */
#include "formats/rtf/RtfShapeDestination.h"

#include <array>
#include <cstdlib>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/OfficeImage.h"
#include "engine/units/UnitConverter.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "formats/rtf/RtfParserState.h"
#include "formats/rtf/RtfPictureDestination.h"
#include "formats/rtf/RtfPictureInfo.h"
#include "formats/rtf/RtfTableReader.h"
#include "platform/core/Digits.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

using TImporter = TdxRtfImporter;
using THorizontal = TdxRichEditShapeRelativeHorizontalPosition;
using TVertical = TdxRichEditShapeRelativeVerticalPosition;

// Properties whose \sv text is parsed as a number. A name missing from this list is stored as a
// string instead, and HasIntegerProperty then does not find it, so a new numeric property read in
// ApplyProperties must also be added here.
constexpr std::array<const char16_t*, 34> IntegerPropertyNames = {u"posh",
                                                                  u"posrelh",
                                                                  u"posv",
                                                                  u"posrelv",
                                                                  u"fLayoutInCell",
                                                                  u"fAllowOverlap",
                                                                  u"fBehindDocument",
                                                                  u"fPseudoInline",
                                                                  u"fHidden",
                                                                  u"dxWrapDistLeft",
                                                                  u"dxWrapDistRight",
                                                                  u"dyWrapDistTop",
                                                                  u"dyWrapDistBottom",
                                                                  u"dxTextLeft",
                                                                  u"dxTextRight",
                                                                  u"dyTextTop",
                                                                  u"dyTextBottom",
                                                                  u"fFitShapeToText",
                                                                  u"fRotateText",
                                                                  u"WrapText",
                                                                  u"fLockAspectRatio",
                                                                  u"fillColor",
                                                                  u"fLine",
                                                                  u"fFilled",
                                                                  u"lineWidth",
                                                                  u"lineColor",
                                                                  u"rotation",
                                                                  u"pctHoriz",
                                                                  u"pctVert",
                                                                  u"sizerelh",
                                                                  u"sizerelv",
                                                                  u"pctHorizPos",
                                                                  u"pctVertPos",
                                                                  u"shapeType"};

// Indexed directly by the value of posrelh, so the order of the entries is part of the file
// format: 0 is Margin, 2 is Column, 5 is RightMargin. ApplyProperties checks for 0 to 7 before
// indexing.
constexpr std::array<THorizontal, 8> HorizontalPositionTypes = {
    THorizontal::Margin,       THorizontal::Page,         THorizontal::Column,
    THorizontal::Character,    THorizontal::LeftMargin,   THorizontal::RightMargin,
    THorizontal::InsideMargin, THorizontal::OutsideMargin};

// The same lookup for posrelv. It differs from the horizontal table in meaning as well as type: 2
// is Paragraph here and 3 is Line.
constexpr std::array<TVertical, 8> VerticalPositionTypes = {
    TVertical::Margin,       TVertical::Page,         TVertical::Paragraph,
    TVertical::Line,         TVertical::TopMargin,    TVertical::BottomMargin,
    TVertical::InsideMargin, TVertical::OutsideMargin};

// One full turn in RTF angle units, which are 65536ths of a degree. The product is 23592960 and
// fits in 32 bits.
constexpr int32_t FullCircle = 360 * 65536;

// The keyword handlers are plain functions without an object, so they find their shape through the
// importer's current destination. The result is null when that destination is no shape, and each
// handler then does nothing.
TdxShapeInstanceDestination* CurrentShape(TImporter& AImporter) {
  return dynamic_cast<TdxShapeInstanceDestination*>(AImporter.Destination());
}

TdxFloatingObjectProperties* CurrentFloatingObject(TImporter& AImporter) {
  TdxShapeInstanceDestination* shape = CurrentShape(AImporter);
  return shape ? shape->ImportInfo().FloatingObjectProperties() : nullptr;
}

// The field is a template argument so that each edge gets its own function with the plain handler
// signature. A keyword without a number is ignored and leaves both the edge and the floating flag
// as they were.
template <int32_t TdxRtfFloatingObjectImportInfo::*Field>
void RectangleKeywordHandler(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  TdxShapeInstanceDestination* shape = CurrentShape(AImporter);
  if (!shape || !AHasParameter)
    return;
  shape->ImportInfo().*Field = AValue;
  shape->ImportInfo().FIsFloatingObject = true;
}

// The keyword itself carries the meaning, so its parameter is ignored. A valid posrelh property
// still replaces this choice, because ApplyProperties runs later, at the end of the group.
template <THorizontal Type>
void HorizontalKeywordHandler(TImporter& AImporter, int32_t, bool) {
  if (TdxFloatingObjectProperties* properties = CurrentFloatingObject(AImporter))
    properties->SetHorizontalPositionType(Type);
}

template <TVertical Type>
void VerticalKeywordHandler(TImporter& AImporter, int32_t, bool) {
  if (TdxFloatingObjectProperties* properties = CurrentFloatingObject(AImporter))
    properties->SetVerticalPositionType(Type);
}

// A 64-bit value kept within 32 bits.
int32_t Clamp32(int64_t AValue) {
  return static_cast<int32_t>(std::clamp<int64_t>(AValue, MinInt, MaxInt));
}

// Shared by the tables of the outer shape and of the instance, so these keywords work in either
// group and reach the same import info.
void AddInstanceKeywords(TdxKeywordTranslatorTable& ATable) {
  using I = TdxRtfFloatingObjectImportInfo;
  ATable.Add("bin", &TdxRtfImporter::BinKeywordHandler);
  ATable.Add("shptxt", [](TImporter& AImporter, int32_t, bool) {
    TdxShapeInstanceDestination* shape = CurrentShape(AImporter);
    if (!shape)
      return;
    // Entering the type as a property makes ApplyProperties copy 202 into FShapeType and take its
    // text box branch when the shape ends. The text that follows is written straight into
    // FTextBoxContent, which the owning constructor has already created.
    shape->Properties().Add(u"shapeType", std::make_unique<TdxRtfShapePropertyValue>(202));
    shape->ImportInfo().FIsFloatingObject = true;
    AImporter.SetDestination(
        std::make_unique<TdxShapeTextDestination>(AImporter, shape->ImportInfo().FTextBoxContent));
  });
  ATable.Add("shpleft", &RectangleKeywordHandler<&I::FLeft>);
  ATable.Add("shpright", &RectangleKeywordHandler<&I::FRight>);
  ATable.Add("shptop", &RectangleKeywordHandler<&I::FTop>);
  ATable.Add("shpbottom", &RectangleKeywordHandler<&I::FBottom>);
  ATable.Add("shpz", [](TImporter& AImporter, int32_t AValue, bool) {
    if (TdxFloatingObjectProperties* properties = CurrentFloatingObject(AImporter))
      properties->SetZOrder(AValue);
  });
  ATable.Add("shpbxpage", &HorizontalKeywordHandler<THorizontal::Page>);
  ATable.Add("shpbxmargin", &HorizontalKeywordHandler<THorizontal::Margin>);
  ATable.Add("shpbxcolumn", &HorizontalKeywordHandler<THorizontal::Column>);
  ATable.Add("shpbypage", &VerticalKeywordHandler<TVertical::Page>);
  ATable.Add("shpbymargin", &VerticalKeywordHandler<TVertical::Margin>);
  ATable.Add("shpbypara", &VerticalKeywordHandler<TVertical::Paragraph>);
  ATable.Add("shpwr", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    using TShapeWrap = TdxDrawingObjectTextWrapType;
    TdxFloatingObjectProperties* properties = CurrentFloatingObject(AImporter);
    if (!properties || !AHasParameter)
      return;
    // None serves here as the mark for "no match". A value such as 3 or 9 therefore leaves the
    // wrap type as it was instead of resetting it.
    TShapeWrap type = TShapeWrap::None;
    switch (AValue) {
    case 1:
      type = TShapeWrap::TopAndBottom;
      break;
    case 2:
      type = TShapeWrap::Square;
      break;
    case 4:
      type = TShapeWrap::Tight;
      break;
    case 5:
      type = TShapeWrap::Through;
      break;
    default:
      break;
    }
    if (type != TShapeWrap::None)
      properties->SetTextWrapType(type);
  });
  ATable.Add("shpfblwtxt", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    TdxFloatingObjectProperties* properties = CurrentFloatingObject(AImporter);
    // The wrap type is tested at the moment this keyword is read, so order counts: after \shpwr2
    // has set Square, a following \shpfblwtxt1 has no effect. The fBehindDocument property,
    // applied at the end of the group, has the last word either way.
    if (properties && AHasParameter &&
        properties->TextWrapType() == TdxDrawingObjectTextWrapType::None)
      properties->SetIsBehindDoc(AValue != 0);
  });
  ATable.Add("shpwrk", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    // Sides are 0 to 3; other values mean nothing.
    TdxFloatingObjectProperties* properties = CurrentFloatingObject(AImporter);
    if (properties && AHasParameter && AValue >= 0 && AValue <= 3)
      properties->SetTextWrapSide(static_cast<TdxDrawingObjectTextWrapSide>(AValue));
  });
  ATable.Add("shplockanchor", [](TImporter& AImporter, int32_t, bool) {
    if (TdxFloatingObjectProperties* properties = CurrentFloatingObject(AImporter))
      properties->SetLocked(true);
  });
  ATable.Add("sp", [](TImporter& AImporter, int32_t, bool) {
    if (TdxShapeInstanceDestination* shape = CurrentShape(AImporter))
      AImporter.SetDestination(
          std::make_unique<TdxShapePropertyDestination>(AImporter, &shape->Properties()));
  });
}

// Reports whether the keyword was in the given table, not whether it changed anything: a handler
// that finds no shape or no parameter still yields true. Both ProcessKeywordCore overrides go
// through here.
bool LookUpOwnTable(TImporter& AImporter, const TdxKeywordTranslatorTable& ATable,
                    std::string_view AKeyword, int32_t AValue, bool AHasParameter) {
  TdxTranslateKeywordEvent handler = ATable.Find(AKeyword);
  if (!handler)
    return false;
  handler(AImporter, AValue, AHasParameter);
  return true;
}

// The platform's string-to-integer rule: an optional sign, decimal digits
// or "$"/"0x" and hexadecimal ones, the value within 32 bits.
bool TryStrToInt(const String& AText, int32_t& AValue) {
  size_t i = 0;
  bool negative = false;
  if (i < AText.size() && (AText[i] == u'-' || AText[i] == u'+'))
    negative = AText[i++] == u'-';
  int32_t base = 10;
  if (i < AText.size() && AText[i] == u'$') {
    base = 16;
    ++i;
  } else if (i + 1 < AText.size() && AText[i] == u'0' &&
             (AText[i + 1] == u'x' || AText[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  // Text that ends after its sign or prefix has no digits and fails: "", "-", "$" and "0x" all
  // stop here. A lone "0" does not, because the prefix test needs a second character.
  if (i >= AText.size())
    return false;
  int64_t value = 0;
  for (; i < AText.size(); ++i) {
    const int32_t digit = DigitValue(AText[i], base);
    if (digit < 0)
      return false;
    value = value * base + digit;
    // Checking after every digit keeps the 64-bit sum from overflowing on long input. The decimal
    // limit is 2147483648, one above MaxInt, so that "-2147483648" can still get its sign below;
    // for hexadecimal the limit is 4294967295, which is $FFFFFFFF.
    if (value > int64_t(MaxInt) + 1 + (base == 16 ? int64_t(MaxInt) : 0))
      return false;
  }
  if (negative)
    value = -value;
  // Unsigned hexadecimal values above MaxInt are taken as 32-bit patterns, so "$FFFFFFFF" becomes
  // -1. Decimal ones are not: "2147483648" without a minus sign fails the next test.
  if (base == 16 && value > MaxInt)
    value = static_cast<int32_t>(static_cast<uint32_t>(value));
  if (value < MinInt || value > MaxInt)
    return false;
  // The output is written only on success, so a caller's earlier value survives text that does not
  // parse.
  AValue = static_cast<int32_t>(value);
  return true;
}

} // namespace

// ---- Properties -------------------------------------------------------------------------

TdxRtfShapePropertyValue::TdxRtfShapePropertyValue(std::unique_ptr<TdxRtfImageInfo> AValue)
    : FHasObjectValue(true), FObjectValue(std::move(AValue)) {}

TdxRtfShapePropertyValue::~TdxRtfShapePropertyValue() = default;

TdxRtfShapeProperties::TdxRtfShapeProperties() = default;
TdxRtfShapeProperties::~TdxRtfShapeProperties() = default;

// A repeated name replaces and frees the earlier value, so the last one read wins. Pointers and
// references obtained from the bag for that name are dead after this.
void TdxRtfShapeProperties::Add(const String& AName,
                                std::unique_ptr<TdxRtfShapePropertyValue> AValue) {
  FItems[AName] = std::move(AValue);
}

// The bag keeps ownership of the result. Null means that the name was never added.
const TdxRtfShapePropertyValue* TdxRtfShapeProperties::Find(const String& AName) const {
  auto found = FItems.find(AName);
  return found == FItems.end() ? nullptr : found->second.get();
}

bool TdxRtfShapeProperties::HasIntegerProperty(const String& AName) const {
  const TdxRtfShapePropertyValue* value = Find(AName);
  return value && value->FHasIntegerValue;
}

bool TdxRtfShapeProperties::HasStringProperty(const String& AName) const {
  const TdxRtfShapePropertyValue* value = Find(AName);
  return value && value->FHasStringValue;
}

// Call this only after HasIntegerProperty has returned true for the same name, because the result
// of Find is dereferenced directly. GetBoolPropertyValue and GetColorPropertyValue pass through
// here and share the condition.
int32_t TdxRtfShapeProperties::GetIntegerPropertyValue(const String& AName) const {
  return Find(AName)->FIntegerValue;
}

// The name must be present, as for the integer getter. The reference points into the stored value,
// so copy the string if it is to outlive the bag.
const String& TdxRtfShapeProperties::GetStringPropertyValue(const String& AName) const {
  return Find(AName)->FStringValue;
}

bool TdxRtfShapeProperties::GetBoolPropertyValue(const String& AName) const {
  return GetIntegerPropertyValue(AName) != 0;
}

// The file keeps red in the lowest byte, while the model wants it above green and blue, with alpha
// on top. For example 0x336699 has red 0x99, green 0x66 and blue 0x33 and gives 0xFF996633. The
// top byte of the input is dropped and the result is fully opaque.
TdxAlphaColor TdxRtfShapeProperties::GetColorPropertyValue(const String& AName) const {
  const uint32_t value = static_cast<uint32_t>(GetIntegerPropertyValue(AName));
  const uint32_t red = value & 0xFF;
  const uint32_t green = (value >> 8) & 0xFF;
  const uint32_t blue = (value >> 16) & 0xFF;
  return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

// Null covers three cases alike: no such property, a property of another kind, and an image value
// that was stored without an image. The bag still owns what is returned.
TdxRtfImageInfo* TdxRtfShapeProperties::GetImageInfo(const String& AName) const {
  const TdxRtfShapePropertyValue* value = Find(AName);
  return value && value->FHasObjectValue ? value->FObjectValue.get() : nullptr;
}

// ---- Instance --------------------------------------------------------------------------------

TdxShapeInstanceDestination::TdxShapeInstanceDestination(TdxRtfImporter& AImporter)
    : TdxRichEditRtfDestinationBase(AImporter),
      FOwnedImportInfo(std::make_unique<TdxRtfFloatingObjectImportInfo>(AImporter.PieceTable())),
      FOwnedProperties(std::make_unique<TdxRtfShapeProperties>()),
      FFloatingObjectImportInfo(FOwnedImportInfo.get()), FProperties(FOwnedProperties.get()) {
  // The text box content exists from the start, before it is known whether the shape has text, so
  // \shptxt can hand it on at any time. The plain pointers above are taken from the owned ones,
  // which must therefore be declared before them in the class.
  FFloatingObjectImportInfo->FTextBoxContent =
      TdxTextBoxContentType::Create(AImporter.DocumentModel());
}

// Borrows the state of another shape destination and leaves the owned pointers empty. Clones and
// the \shpinst group use it, so whatever they read lands in the state of the shape that owns it.
TdxShapeInstanceDestination::TdxShapeInstanceDestination(
    TdxRtfImporter& AImporter, TdxRtfFloatingObjectImportInfo* AImportInfo,
    TdxRtfShapeProperties* AProperties)
    : TdxRichEditRtfDestinationBase(AImporter), FFloatingObjectImportInfo(AImportInfo),
      FProperties(AProperties) {}

TdxShapeInstanceDestination::~TdxShapeInstanceDestination() = default;

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxShapeInstanceDestination::CreateClone() {
  return std::make_unique<TdxShapeInstanceDestination>(Importer(), FFloatingObjectImportInfo,
                                                       FProperties);
}

const TdxKeywordTranslatorTable* TdxShapeInstanceDestination::GetKeywordHT() const {
  return &ShapeInstanceKeywordHT();
}

bool TdxShapeInstanceDestination::ProcessKeywordCore(std::string_view AKeyword, int32_t AValue,
                                                     bool AHasParameter) {
  return LookUpOwnTable(Importer(), *GetKeywordHT(), AKeyword, AValue, AHasParameter);
}

// Completes the text of a nested group only if it went into a piece table other than this
// destination's own, as shape text does. A nested group writing to the same table is not the end
// of that table.
void TdxShapeInstanceDestination::NestedGroupFinished(
    TdxRichEditRtfDestinationBase& ANestedDestination) {
  auto text = dynamic_cast<TdxDestinationPieceTable*>(&ANestedDestination);
  if (text && text->PieceTable() != PieceTable())
    text->FinalizePieceTableCreation();
}

bool TdxShapeInstanceDestination::ShouldSwapSize(int32_t ARtfAngle) {
  // The remainder keeps the sign of the angle in C++, so negative angles are lifted into 0 to
  // FullCircle. For example -90 degrees is -5898240 and becomes 17694720, or 270 degrees.
  int32_t angle = ARtfAngle % FullCircle;
  if (angle < 0)
    angle += FullCircle;
  // The limits are 45, 135, 225 and 315 degrees times 65536. A shape turned to within 45 degrees
  // of upright on its side counts as swapped; 45 itself does, 135 does not.
  return (angle >= 2949120 && angle < 8847360) || (angle >= 14745600 && angle < 20643840);
}

// The \shpinst group ends before the \shp group around it, and both come through here with the
// same import info. The flag set after an insertion keeps the outer group from inserting the shape
// a second time.
void TdxShapeInstanceDestination::BeforePopRtfState() {
  if (FFloatingObjectImportInfo->FShouldIgnore)
    return;
  ApplyProperties();
}

void TdxShapeInstanceDestination::ApplyAnchorRectangle(int32_t AAngle) {
  TdxRtfFloatingObjectImportInfo& info = *FFloatingObjectImportInfo;
  TdxDocumentModelUnitConverter& units = *Importer().DocumentModel()->UnitConverter();
  const int32_t x0 = units.TwipsToModelUnits(info.FLeft);
  const int32_t y0 = units.TwipsToModelUnits(info.FTop);
  // Differences of any two 32-bit values fit 64 bits.
  const int32_t width = Clamp32(static_cast<int64_t>(info.FRight) - info.FLeft);
  const int32_t height = Clamp32(static_cast<int64_t>(info.FBottom) - info.FTop);
  // An empty or inverted rectangle still gets a size of one unit, so width and height are never
  // zero or negative.
  const int32_t w = std::max(1, units.TwipsToModelUnits(width));
  const int32_t h = std::max(1, units.TwipsToModelUnits(height));
  TdxFloatingObjectProperties& properties = *info.FloatingObjectProperties();
  int64_t x = x0;
  int64_t y = y0;
  // The rectangle in the file is that of the shape lying on its side, so width and height change
  // places while the centre stays. With x0 and y0 at 1000, w 400 and h 200, the size becomes 200
  // by 400 and the offset 1100, 900; the centre is 1200, 1100 both before and after.
  if (ShouldSwapSize(AAngle)) {
    properties.SetActualSize(TSize{h, w});
    x -= (static_cast<int64_t>(h) - w) / 2;
    y -= (static_cast<int64_t>(w) - h) / 2;
  } else {
    properties.SetActualSize(TSize{w, h});
  }
  // The shift can push a position near the limits out of the 32-bit range, which is why x and y
  // are held in 64 bits and clamped only here.
  properties.SetOffset(TPoint{Clamp32(x), Clamp32(y)});
}

// Properties that are absent mostly leave the model as it is; the exceptions are commented below.
// The order matters in places: the shape type is needed by the outline defaults and the final
// insertion, the rotation by the anchor rectangle, and insertion comes last so that the object
// enters the document fully set up.
void TdxShapeInstanceDestination::ApplyProperties() {
  TdxRtfImporter& importer = Importer();
  TdxRtfFloatingObjectImportInfo& info = *FFloatingObjectImportInfo;
  TdxRtfShapeProperties& p = *FProperties;
  TdxDocumentModelUnitConverter& units = *importer.DocumentModel()->UnitConverter();
  TdxFloatingObjectProperties& floating = *info.FloatingObjectProperties();
  TdxShape& shape = *info.Shape();
  TdxTextBoxProperties& textBox = *info.TextBoxProperties();
  auto has = [&](const char16_t* AName) { return p.HasIntegerProperty(AName); };
  // Use value and percent only behind a has check for the same name, since the getter expects the
  // property to exist.
  auto value = [&](const char16_t* AName) { return p.GetIntegerPropertyValue(AName); };
  // Percentages are stored × 100; in 64 bits, kept within 32.
  auto percent = [&](const char16_t* AName) {
    return Clamp32(static_cast<int64_t>(value(AName)) * 100);
  };
  if (has(u"shapeType"))
    info.FShapeType = static_cast<int16_t>(value(u"shapeType"));
  // The number is cast straight to the enumeration, so it is range-checked first. Anything outside
  // 0 to 5 is dropped and the alignment stays as it was.
  if (has(u"posh") && value(u"posh") >= 0 && value(u"posh") <= 5)
    floating.SetHorizontalPositionAlignment(
        static_cast<TdxRichEditShapeHorizontalAlignment>(value(u"posh")));
  if (has(u"posrelh") && value(u"posrelh") >= 0 && value(u"posrelh") <= 7)
    floating.SetHorizontalPositionType(HorizontalPositionTypes[value(u"posrelh")]);
  if (has(u"pctHorizPos"))
    floating.SetPercentHorizontalOffset(percent(u"pctHorizPos"));
  if (has(u"pctVertPos"))
    floating.SetPercentVerticalOffset(percent(u"pctVertPos"));
  if (has(u"posv") && value(u"posv") >= 0 && value(u"posv") <= 5)
    floating.SetVerticalPositionAlignment(
        static_cast<TdxRichEditShapeVerticalAlignment>(value(u"posv")));
  if (has(u"posrelv") && value(u"posrelv") >= 0 && value(u"posrelv") <= 7)
    floating.SetVerticalPositionType(VerticalPositionTypes[value(u"posrelv")]);
  if (has(u"fLayoutInCell"))
    floating.SetLayoutInTableCell(value(u"fLayoutInCell") != 0);
  if (has(u"fAllowOverlap"))
    floating.SetAllowOverlap(value(u"fAllowOverlap") != 0);
  if (has(u"fBehindDocument"))
    floating.SetIsBehindDoc(value(u"fBehindDocument") != 0);
  if (has(u"fPseudoInline"))
    floating.SetPseudoInline(value(u"fPseudoInline") != 0);
  if (has(u"fHidden"))
    floating.SetHidden(value(u"fHidden") != 0);
  // About an eighth of an inch, as an inch has 914400 EMU. The left and right distances are always
  // written, with this default if need be, whereas top and bottom change only when the file gives
  // them.
  constexpr int32_t DefaultWrapDistance = 114305;
  floating.SetLeftDistance(units.EmuToModelUnits(has(u"dxWrapDistLeft") ? value(u"dxWrapDistLeft")
                                                                        : DefaultWrapDistance));
  floating.SetRightDistance(units.EmuToModelUnits(
      has(u"dxWrapDistRight") ? value(u"dxWrapDistRight") : DefaultWrapDistance));
  if (has(u"dyWrapDistTop"))
    floating.SetTopDistance(units.EmuToModelUnits(value(u"dyWrapDistTop")));
  if (has(u"dyWrapDistBottom"))
    floating.SetBottomDistance(units.EmuToModelUnits(value(u"dyWrapDistBottom")));
  if (has(u"fLockAspectRatio"))
    floating.SetLockAspectRatio(value(u"fLockAspectRatio") != 0);
  // The angle is kept in file units for ApplyAnchorRectangle, whose swap test works in 65536ths of
  // a degree; only the shape gets the converted value. Without a rotation it stays 0 and nothing
  // is swapped.
  int32_t angle = 0;
  if (has(u"rotation")) {
    angle = value(u"rotation");
    shape.SetRotation(units.FDToModelUnits(angle));
  }
  ApplyAnchorRectangle(angle);
  if (has(u"dxTextLeft"))
    textBox.SetLeftMargin(units.EmuToModelUnits(value(u"dxTextLeft")));
  if (has(u"dxTextRight"))
    textBox.SetRightMargin(units.EmuToModelUnits(value(u"dxTextRight")));
  if (has(u"dyTextTop"))
    textBox.SetTopMargin(units.EmuToModelUnits(value(u"dyTextTop")));
  if (has(u"dyTextBottom"))
    textBox.SetBottomMargin(units.EmuToModelUnits(value(u"dyTextBottom")));
  if (has(u"fFitShapeToText"))
    textBox.SetResizeShapeToFitText(value(u"fFitShapeToText") != 0);
  // Only the value 2 turns wrapping off; every other number turns it on.
  if (has(u"WrapText"))
    textBox.SetWrapText(value(u"WrapText") != 2);
  if (has(u"pctHoriz")) {
    using TRelativeFrom = TdxDrawingObjectRelativeFromHorizontal;
    // The base of the percentage has two fallbacks: Page when sizerelh is absent, Margin when it
    // is present but outside 0 to 5. With pctHoriz 500 and sizerelh 9 the width is stored as 50000
    // relative to the margin. Height follows the same rule below.
    TRelativeFrom from = TRelativeFrom::Page;
    if (has(u"sizerelh"))
      from = value(u"sizerelh") >= 0 && value(u"sizerelh") <= 5
                 ? static_cast<TRelativeFrom>(value(u"sizerelh"))
                 : TRelativeFrom::Margin;
    floating.SetRelativeWidth(
        TdxDrawingObjectRelativeHorizontalSize::Create(from, percent(u"pctHoriz")));
  }
  if (has(u"pctVert")) {
    using TRelativeFrom = TdxDrawingObjectRelativeFromVertical;
    TRelativeFrom from = TRelativeFrom::Page;
    if (has(u"sizerelv"))
      from = value(u"sizerelv") >= 0 && value(u"sizerelv") <= 5
                 ? static_cast<TRelativeFrom>(value(u"sizerelv"))
                 : TRelativeFrom::Margin;
    floating.SetRelativeHeight(
        TdxDrawingObjectRelativeVerticalSize::Create(from, percent(u"pctVert")));
  }
  constexpr int16_t PictureFrame = 75;
  // A missing fLine counts as on. An ordinary shape then falls back to an opaque black outline of
  // 9525 EMU, which is 0.75 points, but a picture frame gets a width or colour only if the file
  // names one.
  if (!has(u"fLine") || value(u"fLine") != 0) {
    if (has(u"lineWidth"))
      shape.SetOutlineWidth(units.EmuToModelUnits(value(u"lineWidth")));
    else if (info.FShapeType != PictureFrame)
      shape.SetOutlineWidth(units.EmuToModelUnits(9525));
    if (has(u"lineColor"))
      shape.SetOutlineColor(p.GetColorPropertyValue(u"lineColor"));
    else if (info.FShapeType != PictureFrame)
      shape.SetOutlineColor(0xFF000000u);
  }
  // A missing fFilled also counts as on, yet there is no default colour: without fillColor the
  // fill is left untouched.
  if ((!has(u"fFilled") || value(u"fFilled") != 0) && has(u"fillColor"))
    shape.SetFillColor(p.GetColorPropertyValue(u"fillColor"));
  if (p.HasStringProperty(u"wzName") && !p.GetStringPropertyValue(u"wzName").empty())
    info.FName = p.GetStringPropertyValue(u"wzName");

  TdxRtfInputPosition& position = importer.Position();
  // A picture takes precedence over text, so a shape of type 202 that also has a pib is inserted
  // as an image. If InsertFloatingObject returns false, the picture goes into the text through
  // InsertImage instead.
  if (TdxRtfImageInfo* image = p.GetImageInfo(u"pib")) {
    info.FImage = image->RtfImage()->Clone(importer.DocumentModel()->ImageCache());
    if (!info.InsertFloatingObject(position))
      TdxDestinationPieceTable::InsertImage(importer, image);
    FinishShape();
    info.FShouldIgnore = true;
  } else if (info.FShapeType == 202 && info.FTextBoxContent) {
    // Reached by text boxes, including any shape whose type \shptxt set to 202. Shapes of other
    // types without a picture insert nothing and leave FShouldIgnore unset, so an enclosing \shp
    // group applies the shared properties again.
    info.InsertFloatingObject(position);
    FinishShape();
    info.FShouldIgnore = true;
  }
}

// Runs after each insertion. It clears the paragraph formatting by calling the keyword handler
// directly, with arguments that stand for a keyword without a number. A shape that is not floating
// then also gets a paragraph end of its own.
void TdxShapeInstanceDestination::FinishShape() {
  TdxRtfImporter& importer = Importer();
  TdxDestinationPieceTable::ResetParagraphPropertiesKeywordHandler(importer, 0, false);
  if (!FFloatingObjectImportInfo->IsFloatingObject())
    importer.InsertParagraph();
}

const TdxKeywordTranslatorTable& TdxShapeInstanceDestination::ShapeInstanceKeywordHT() {
  // Built on the first call and kept for the life of the program, so GetKeywordHT can hand out its
  // address. The other tables in the shape code are made the same way.
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    AddInstanceKeywords(result);
    return result;
  }();
  return table;
}

// ---- Shape --------------------------------------------------------------------------------

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxShapeDestination::CreateClone() {
  return std::make_unique<TdxShapeDestination>(Importer(), &ImportInfo(), &Properties());
}

const TdxKeywordTranslatorTable* TdxShapeDestination::GetKeywordHT() const {
  return &ShapeKeywordHT();
}

const TdxKeywordTranslatorTable& TdxShapeDestination::ShapeKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    AddInstanceKeywords(result);
    // Known only in the outer shape's table. The instance borrows the import info and the bag, so
    // what it reads is still there when the \shp group itself ends.
    result.Add("shpinst", [](TImporter& AImporter, int32_t, bool) {
      if (TdxShapeInstanceDestination* shape = CurrentShape(AImporter))
        AImporter.SetDestination(std::make_unique<TdxShapeInstanceDestination>(
            AImporter, &shape->ImportInfo(), &shape->Properties()));
    });
    return result;
  }();
  return table;
}

// ---- Property groups -----------------------------------------------------------------------

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxShapePropertyDestination::CreateClone() {
  // The clone writes to the same bag and starts with the name read so far, so a value in a deeper
  // group is still filed under that name.
  auto clone = std::make_unique<TdxShapePropertyDestination>(Importer(), FProperties);
  clone->FPropertyName = FPropertyName;
  return clone;
}

const TdxKeywordTranslatorTable* TdxShapePropertyDestination::GetKeywordHT() const {
  return &ShapePropertyKeywordHT();
}

bool TdxShapePropertyDestination::ProcessKeywordCore(std::string_view AKeyword, int32_t AValue,
                                                     bool AHasParameter) {
  return LookUpOwnTable(Importer(), *GetKeywordHT(), AKeyword, AValue, AHasParameter);
}

// Ignores case when comparing, unlike the test for "pib" in the \sv handler, which is exact.
bool TdxShapePropertyDestination::IsIntegerProperty(const String& AName) {
  for (const char16_t* name : IntegerPropertyNames)
    if (SameText(AName, name))
      return true;
  return false;
}

// Pairs a name with the value that follows it. For {\sp{\sn posh}{\sv 2}} the first nested group
// sets FPropertyName to "posh" and the second adds the integer 2 under it. The name must come
// first: a value that finishes while the name is empty is not stored.
void TdxShapePropertyDestination::NestedGroupFinished(
    TdxRichEditRtfDestinationBase& ANestedDestination) {
  if (auto name = dynamic_cast<TdxShapePropertyNameDestination*>(&ANestedDestination)) {
    if (!name->GetValue().empty())
      FPropertyName = name->GetValue();
  }
  if (FPropertyName.empty())
    return;
  if (auto pib = dynamic_cast<TdxShapePropertyPIBDestination*>(&ANestedDestination))
    FProperties->Add(FPropertyName,
                     std::make_unique<TdxRtfShapePropertyValue>(pib->TakeImageInfo()));
  if (auto number = dynamic_cast<TdxShapePropertyIntegerValueDestination*>(&ANestedDestination))
    FProperties->Add(FPropertyName, std::make_unique<TdxRtfShapePropertyValue>(number->FValue));
  if (auto text = dynamic_cast<TdxShapePropertyStringValueDestination*>(&ANestedDestination))
    FProperties->Add(FPropertyName, std::make_unique<TdxRtfShapePropertyValue>(text->FValue));
}

const TdxKeywordTranslatorTable& TdxShapePropertyDestination::ShapePropertyKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    result.Add("bin", &TdxRtfImporter::BinKeywordHandler);
    result.Add("sn", [](TImporter& AImporter, int32_t, bool) {
      AImporter.SetDestination(std::make_unique<TdxShapePropertyNameDestination>(AImporter));
    });
    result.Add("sv", [](TImporter& AImporter, int32_t, bool) {
      // The name decides how the value is read: as a picture, a number or a string. Without a name
      // no destination is set for the value.
      auto property = dynamic_cast<TdxShapePropertyDestination*>(AImporter.Destination());
      if (!property || property->FPropertyName.empty())
        return;
      if (property->FPropertyName == u"pib")
        AImporter.SetDestination(std::make_unique<TdxShapePropertyPIBDestination>(AImporter));
      else if (IsIntegerProperty(property->FPropertyName))
        AImporter.SetDestination(
            std::make_unique<TdxShapePropertyIntegerValueDestination>(AImporter));
      else
        AImporter.SetDestination(
            std::make_unique<TdxShapePropertyStringValueDestination>(AImporter));
    });
    return result;
  }();
  return table;
}

std::unique_ptr<TdxStringValueDestination> TdxShapePropertyNameDestination::CreateEmptyClone() {
  return std::make_unique<TdxShapePropertyNameDestination>(Importer());
}

std::unique_ptr<TdxRichEditRtfDestinationBase>
TdxShapePropertyIntegerValueDestination::CreateClone() {
  auto clone = std::make_unique<TdxShapePropertyIntegerValueDestination>(Importer());
  clone->FValue = FValue;
  return clone;
}

void TdxShapePropertyIntegerValueDestination::ProcessCharCore(Char ACh) {
  // A number has at most a few dozen characters; more is no number.
  if (FStrValue.size() < 64)
    FStrValue += ACh;
  else
    FStrValue = u"x";
}

// The text is converted only once it is complete. This has to happen before the parent's
// NestedGroupFinished reads FValue; text that does not parse leaves FValue unchanged.
void TdxShapePropertyIntegerValueDestination::BeforePopRtfState() {
  int32_t value;
  if (TryStrToInt(FStrValue, value))
    FValue = value;
}

std::unique_ptr<TdxRichEditRtfDestinationBase>
TdxShapePropertyStringValueDestination::CreateClone() {
  auto clone = std::make_unique<TdxShapePropertyStringValueDestination>(Importer());
  clone->FValue = FValue;
  return clone;
}

TdxShapePropertyPIBDestination::~TdxShapePropertyPIBDestination() = default;

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxShapePropertyPIBDestination::CreateClone() {
  // The clone starts without a picture, because the image info has a single owner and is not
  // shared.
  return std::make_unique<TdxShapePropertyPIBDestination>(Importer());
}

// The only keyword accepted inside a pib value is \pict; for all others the result is false.
bool TdxShapePropertyPIBDestination::ProcessKeywordCore(std::string_view AKeyword, int32_t, bool) {
  if (AKeyword != "pict")
    return false;
  Importer().SetDestination(std::make_unique<TdxPictureDestination>(Importer()));
  return true;
}

// Collects the image when the \pict group ends. If a value holds several pictures, the last one
// replaces those before it.
void TdxShapePropertyPIBDestination::NestedGroupFinished(
    TdxRichEditRtfDestinationBase& ANestedDestination) {
  if (auto picture = dynamic_cast<TdxPictureDestination*>(&ANestedDestination))
    FImageInfo = picture->GetImageInfo();
}

// Moves the image out to the property bag, so a second call returns null, as does a call when no
// picture was read.
std::unique_ptr<TdxRtfImageInfo> TdxShapePropertyPIBDestination::TakeImageInfo() {
  return std::move(FImageInfo);
}

// ---- Shape text ----------------------------------------------------------------------------

TdxShapeTextDestination::TdxShapeTextDestination(TdxRtfImporter& AImporter,
                                                 TdxTextBoxContentType* AContent)
    : TdxDestinationPieceTable(AImporter, static_cast<TdxPieceTable*>(AContent->PieceTable())),
      FContent(AContent) {}

// Shares the content, so text in nested groups goes into the same text box.
std::unique_ptr<TdxRichEditRtfDestinationBase> TdxShapeTextDestination::CreateClone() {
  return std::make_unique<TdxShapeTextDestination>(Importer(), FContent);
}

const TdxKeywordTranslatorTable* TdxShapeTextDestination::GetKeywordHT() const {
  return &ShapeTextKeywordHT();
}

const TdxKeywordTranslatorTable& TdxShapeTextDestination::ShapeTextKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    AddRunningTextKeywords(result);
    // A text box holds tables like any other piece table.
    AppendTableKeywords(result);
    return result;
  }();
  return table;
}

// ---- Page background -----------------------------------------------------------------------

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxPageBackgroundDestination::CreateClone() {
  return std::make_unique<TdxPageBackgroundDestination>(Importer());
}

const TdxKeywordTranslatorTable* TdxPageBackgroundDestination::GetKeywordHT() const {
  return &PageBackgroundKeywordHT();
}

// Takes the colour from the bag while the shape destination still exists. The \shpinst child
// filled that same bag, so its fillColor is visible on the outer shape here. Without a fillColor
// the page colour stays as it was.
void TdxPageBackgroundDestination::BeforeNestedGroupFinishedCore(
    TdxRichEditRtfDestinationBase& ANestedDestination) {
  auto shape = dynamic_cast<TdxShapeInstanceDestination*>(&ANestedDestination);
  if (shape && shape->Properties().HasColorProperty(u"fillColor"))
    Importer().DocumentModel()->DocumentSettings()->SetPageBackColor(
        shape->Properties().GetColorPropertyValue(u"fillColor"));
}

const TdxKeywordTranslatorTable& TdxPageBackgroundDestination::PageBackgroundKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    // A shape destination, which knows \shpinst: the properties of a
    // background stand in its instance group like those of any shape.
    result.Add("shp", [](TImporter& AImporter, int32_t, bool) {
      // Made without borrowed state, since there is no surrounding shape to share with, unlike the
      // \shpinst case.
      AImporter.SetDestination(std::make_unique<TdxShapeDestination>(AImporter));
    });
    return result;
  }();
  return table;
}

} // namespace zendrel
