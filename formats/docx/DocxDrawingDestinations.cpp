// w:drawing: the inline and anchored containers with their placement
// (extent, simple and relative positions, wrapping, locks, relative sizes),
// the DrawingML graphic (a picture, or a shape with a text box, and the
// fill, outline and rotation of either), the colours of fills and outlines
// and the text boxes of both drawing paths.
#include "formats/docx/DocxDrawingDestinations.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/units/UnitConverter.h"
#include "engine/units/ValueParsing.h"
#include "formats/FloatingObjectImportInfo.h"
#include "formats/ImportInfos.h"
#include "formats/docx/DocxContentDestinations.h"
#include "formats/docx/DocxDestination.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlReader.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Namespace of the r: attributes on a:blip. The importer must be asked for embed and link under
// this namespace, since both are prefixed attributes.
const String DrawingRelationshipsNamespace =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// The one namespace an mc:Choice inside wp:anchor may require and still be read; the sizeRelH,
// sizeRelV and percentage offset elements handled below belong to it.
const String Word2010DrawingNamespace =
    u"http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing";
constexpr int16_t DrawingTextBoxShapeType = 202;

// Unchecked downcast, needed because the lookups of pictures by relationship id are on
// TdxOpenXmlImporter. Use it just where the importer is known to be of that type, since nothing is
// tested at run time.
TdxOpenXmlImporter& DrawingImporter(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return static_cast<TdxOpenXmlImporter&>(AImporter);
}

TdxDocumentModelUnitConverter& DrawingUnits(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return *AImporter.DocumentModel()->UnitConverter();
}

// EMU to model units through millimetres in single precision, rounded to
// even.
int32_t ConvertEmuToDocumentUnits(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                  int32_t AValue) {
  // There are 36000 EMU to a millimetre, so 914400 EMU, one inch, gives 25.4. The division runs in
  // double and the result is narrowed to float before the unit converter sees it. A result of 2.5
  // units ends as 2 and one of 3.5 as 4. Callers must filter out NotGiven and MinInt first,
  // because here they would be converted like a real length.
  const float millimeters = static_cast<float>(static_cast<double>(AValue) / 36000.0);
  const float units = DrawingUnits(AImporter).MillimetersToModelUnitsF(millimeters);
  return TdxDocumentModelUnitConverter::ToInt(std::nearbyint(static_cast<double>(units)));
}

template <class T>
T* DrawingParent(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  // Takes the destination on top of the importer's stack for the parent element and casts it
  // without a check. That holds in table handlers and in the constructors they run, because the
  // new child is not on the stack yet. T must be the class whose table holds the handler, or a
  // base of it; a handler added to another table needs its cast looked at again.
  return static_cast<T*>(AImporter.PeekDestination());
}

// ---- Colours ----------------------------------------------------------------

// Where a colour element writes: a fill or an outline of a shape.
class IdxColorAccessor {
public:
  virtual ~IdxColorAccessor() = default;
  // Colours are ARGB with the alpha in the top byte. The value 0 stands for no colour in this
  // code, so the readers below don't write a 0 they got from a missing or unknown value, and
  // a:noFill writes it on purpose.
  virtual TdxAlphaColor Color() const = 0;
  virtual void SetColor(TdxAlphaColor AValue) = 0;
};

// The colour elements need just Color and SetColor, so they work on the base interface and don't
// know whether they change a fill or an outline.
class IdxSolidFillAccessor : public IdxColorAccessor {
public:
  virtual TdxAlphaColor FillColor() const = 0;
  virtual void SetFillColor(TdxAlphaColor AValue) = 0;
};

// An outline counts as a solid fill with a width. This lets a:solidFill and a:noFill be read by
// the same classes under a:ln as under spPr, while a:ln itself also reaches the width.
class IdxOutlineAccessor : public IdxSolidFillAccessor {
public:
  virtual TdxAlphaColor OutlineColor() const = 0;
  virtual void SetOutlineColor(TdxAlphaColor AValue) = 0;
  virtual int32_t OutlineWidth() const = 0;
  virtual void SetOutlineWidth(int32_t AValue) = 0;
};

using TdxColorAccessorRef = std::shared_ptr<IdxColorAccessor>;

class TdxShapeSolidFillAccessor : public IdxSolidFillAccessor {
public:
  // The shape is borrowed from the drawing's import info, and the accessor must not be used after
  // that info has gone.
  explicit TdxShapeSolidFillAccessor(TdxShape* AShape) : FShape(AShape) {}
  TdxAlphaColor Color() const override { return FShape->FillColor(); }
  void SetColor(TdxAlphaColor AValue) override { FShape->SetFillColor(AValue); }
  TdxAlphaColor FillColor() const override { return FShape->FillColor(); }
  void SetFillColor(TdxAlphaColor AValue) override { FShape->SetFillColor(AValue); }

private:
  TdxShape* FShape;
};

// Color, FillColor and OutlineColor all lead to the outline colour of the shape. A solidFill
// inside a:ln therefore colours the line and leaves the interior as it was, although it runs
// through the same code as a fill.
class TdxShapeOutlineAccessor : public IdxOutlineAccessor {
public:
  explicit TdxShapeOutlineAccessor(TdxShape* AShape) : FShape(AShape) {}
  TdxAlphaColor Color() const override { return FShape->OutlineColor(); }
  void SetColor(TdxAlphaColor AValue) override { FShape->SetOutlineColor(AValue); }
  TdxAlphaColor FillColor() const override { return FShape->OutlineColor(); }
  void SetFillColor(TdxAlphaColor AValue) override { FShape->SetOutlineColor(AValue); }
  TdxAlphaColor OutlineColor() const override { return FShape->OutlineColor(); }
  void SetOutlineColor(TdxAlphaColor AValue) override { FShape->SetOutlineColor(AValue); }
  int32_t OutlineWidth() const override { return FShape->OutlineWidth(); }
  void SetOutlineWidth(int32_t AValue) override { FShape->SetOutlineWidth(AValue); }

private:
  TdxShape* FShape;
};

// The built-in theme colours; the document's own theme part is not read.
class TdxColorScheme {
public:
  TdxColorScheme() {
    const struct {
      const char16_t* Name;
      uint8_t R, G, B;
    } colors[] = {
        {u"accent1", 79, 129, 189},  {u"accent2", 192, 80, 77},  {u"accent3", 155, 187, 89},
        {u"accent4", 128, 100, 162}, {u"accent5", 75, 172, 198}, {u"accent6", 247, 150, 70},
        {u"bg1", 255, 255, 255},     {u"bg2", 255, 255, 255},    {u"dk1", 0, 0, 0},
        {u"dk2", 31, 73, 125},       {u"folHlink", 128, 0, 128}, {u"hlink", 0, 0, 255},
        {u"lt1", 255, 255, 255},     {u"lt2", 238, 236, 225},    {u"phClr", 0, 0, 0},
        {u"tx1", 0, 0, 0},           {u"tx2", 0, 0, 0}};
    // Each entry is stored opaque: accent1 with 79, 129, 189 becomes 0xFF4F81BD. Black becomes
    // 0xFF000000 and so stays distinct from the 0 that marks an unknown name.
    for (const auto& c : colors)
      FColors[c.Name] = 0xFF000000u | (uint32_t(c.R) << 16) | (uint32_t(c.G) << 8) | c.B;
  }
  // 0 for a name not in the scheme.
  TdxAlphaColor GetColorByName(const String& AName) const {
    // The name has to match an entry as it is spelled there. Callers must take 0 as not found and
    // must not write it as a colour.
    const auto found = FColors.find(AName);
    return found == FColors.end() ? 0 : found->second;
  }
  static const TdxColorScheme& Instance() {
    // Built on the first call and shared from then on. The object is const, so readers can't alter
    // the scheme for one another.
    static const TdxColorScheme scheme;
    return scheme;
  }

private:
  std::unordered_map<String, TdxAlphaColor> FColors;
};

// Base of the elements that name one colour. It holds a shared accessor which a subclass can pass
// on to its own children, and its empty handler table means that children are read just by
// subclasses that override it.
class TdxColorDestinationBase : public TdxElementDestination {
public:
  TdxColorDestinationBase(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                          TdxColorAccessorRef AAccessor)
      : TdxElementDestination(AImporter), FColorAccessor(std::move(AAccessor)) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override {
    return EmptyElementHandlerTable();
  }
  const TdxColorAccessorRef& ColorAccessor() const { return FColorAccessor; }

protected:
  TdxColorAccessorRef FColorAccessor;
};

// a:alpha under a:srgbClr: the top byte of the colour the accessor holds.
class TdxAlphaColorDestination : public TdxColorDestinationBase {
public:
  using TdxColorDestinationBase::TdxColorDestinationBase;
  // The parent a:srgbClr has written its colour when this child opens, so the element reads that
  // colour back, replaces the top byte and keeps the low 24 bits. If the parent wrote nothing, the
  // alpha goes to the colour the shape already had.
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    // Thousandths of a percent, or a percentage as the Strict form writes it.
    const String text = AReader.GetAttribute(u"val");
    const std::optional<int32_t> percentage = Importer().GetPercentageValue(text, 1000);
    const int32_t value =
        percentage ? *percentage
                   : Importer().GetIntegerValue(text, TdxDestinationAndXmlBasedImporter::NotGiven);
    // An alpha without a value has nothing to say.
    if (value == TdxDestinationAndXmlBasedImporter::NotGiven)
      return;
    // Thousandths of a percent times 255, wrapped to 32 bits as the format's
    // writers compute it.
    const int32_t product =
        static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(value) * 255));
    // With val 40000, which is 40 percent, the product is 10200000 and the result 102, or 0x66;
    // with 100000 it is 25500000 and 255. The product leaves the 32-bit range above a value of
    // 8421504. The mask keeps the result to one byte, so that the shift below can't lose bits or
    // disturb the colour.
    const int64_t rounded = static_cast<int64_t>(std::nearbyint(product * 0.00001));
    const uint32_t alpha = static_cast<uint32_t>(rounded) & 0xFFu;
    const TdxAlphaColor color = FColorAccessor->Color();
    FColorAccessor->SetColor((alpha << 24) | (color & 0x00FFFFFFu));
  }
};

class TdxSRgbColorDestination : public TdxColorDestinationBase {
public:
  using TdxColorDestinationBase::TdxColorDestinationBase;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    const String value = AReader.GetAttribute(u"val");
    const TdxAlphaColor color =
        value.empty()
            ? 0
            : static_cast<TdxWordProcessingMLBaseImporter&>(Importer()).ConvertToColor(value, 0);
    // Both a missing val and text that can't be converted arrive here as 0. The shape then keeps
    // its earlier colour instead of being cleared, since clearing is the task of a:noFill.
    if (color != 0)
      FColorAccessor->SetColor(color);
  }
};

const TdxElementHandlerTable& TdxSRgbColorDestination::Table() {
  // The table is built by the first call and shared by all instances. A handler therefore can't
  // hold anything about one element and has to find its parent through the importer. The other
  // tables below follow the same pattern.
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(
        u"alpha",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          // The child gets the very accessor of its parent, so the alpha lands on the same fill or
          // outline that has just received its red, green and blue.
          return new TdxAlphaColorDestination(
              AImporter, DrawingParent<TdxSRgbColorDestination>(AImporter)->ColorAccessor());
        });
    return result;
  }();
  return table;
}

class TdxPresetColorDestination : public TdxColorDestinationBase {
public:
  using TdxColorDestinationBase::TdxColorDestinationBase;
  // An unknown preset name, or one that yields 0, leaves the shape's colour as it was, the same
  // rule as for a:srgbClr.
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxAlphaColor color = 0;
    if (TryGetPresetColor(AReader.GetAttribute(u"val"), color) && color != 0)
      FColorAccessor->SetColor(color);
  }
};

// Reads a theme colour in two steps. The open looks the name up, the children fill in the optional
// alpha values, and only the close computes and writes the result. Writing at the open, as
// a:srgbClr does, would miss the transforms, which are combined in a fixed order whatever their
// order in the XML.
class TdxSchemeColorDestination : public TdxColorDestinationBase {
public:
  using TdxColorDestinationBase::TdxColorDestinationBase;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();

  void ProcessElementOpen(TdxXmlReader& AReader) override {
    String name;
    if (AReader.TryGetAttribute(u"val", name))
      FBaseColor = TdxColorScheme::Instance().GetColorByName(name);
  }
  void ProcessElementClose(TdxXmlReader&) override {
    // The scheme holds opaque entries, so a base of 0 means that val was missing or named no
    // entry. Nothing is written then, and any transforms read from the children have no effect.
    if (FBaseColor == 0 || FBaseColor == 0x00FFFFFFu)
      return;
    const uint32_t alpha = CalculateActualAlpha(FBaseColor >> 24);
    FColorAccessor->SetColor((alpha << 24) | (FBaseColor & 0x00FFFFFFu));
  }

  // All three are in percent, so 50 means one half. An empty optional means that the element was
  // not present or had no readable value, and the calculation then uses its neutral value: no
  // offset, a modulation of 1 and an alpha of 100.
  std::optional<float> FAlphaOffset;
  std::optional<float> FAlphaModulation;
  std::optional<float> FAlpha;

private:
  static float Validate(float AMin, float AMax, float AValue) {
    if (AValue < AMin)
      return AMin;
    return AValue < AMax ? AValue : AMax;
  }
  // Multiplies alpha by modulation, caps the product at 100, adds the offset and clamps to 0 to
  // 100. Alpha 80, modulation 50 and offset 10 give 40, then 50, then a factor of 0.5. The cap has
  // to come before the offset: alpha 100, modulation 200 and offset -20 give 80, whereas capping
  // only at the end would give 100.
  float CalculateColorFactor() const {
    const float m = FAlphaModulation ? static_cast<float>(double(*FAlphaModulation) / 100) : 1.0f;
    const float a = FAlpha ? *FAlpha : 100.0f;
    float v = static_cast<float>(std::min(100.0, double(a) * double(m)));
    if (FAlphaOffset)
      v = static_cast<float>(double(v) + double(*FAlphaOffset));
    v = Validate(0, 100, v);
    return static_cast<float>(double(v) / 100);
  }
  // Cuts off instead of rounding: an opaque colour at a factor of 0.5 gives 127.5 and so 127. The
  // a:alpha of an RGB colour rounds to the nearest and gives 128 for the same half, so the two
  // calculations can't be swapped without changing results.
  uint32_t CalculateActualAlpha(uint32_t ABaseAlpha) const {
    return static_cast<uint32_t>(std::trunc(double(ABaseAlpha) * double(CalculateColorFactor())));
  }

  TdxAlphaColor FBaseColor = 0;
};

// A colour transform under a:schemeClr: its "val" (in the element's
// namespace or unprefixed), when it is an integer or a percentage, goes to
// the colour.
class TdxSchemeColorPropertyDestination : public TdxLeafElementDestination {
public:
  using TSetter = void (*)(TdxSchemeColorDestination&, int32_t);
  // The parent colour is taken from the stack here, in the constructor, while it is still on top.
  // The reference stays good because the parent element outlives its child. The setter is a plain
  // function pointer, so the lambdas passed in can't capture anything.
  TdxSchemeColorPropertyDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                    TSetter ASetter)
      : TdxLeafElementDestination(AImporter),
        FColor(*DrawingParent<TdxSchemeColorDestination>(AImporter)), FSetter(ASetter) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    String text = AReader.GetAttribute(u"val", AReader.NamespaceURI());
    if (text.empty())
      text = AReader.GetAttribute(u"val");
    int32_t value = 0;
    // The percentage form is tried first and scaled by 1000, which puts 50% on the same footing as
    // a plain 50000. Text that is neither calls no setter, so the parent treats the transform as
    // absent.
    if (const std::optional<int32_t> percentage =
            TdxDestinationAndXmlBasedImporter::GetPercentageValue(text, 1000))
      FSetter(FColor, *percentage);
    else if (!text.empty() && TryParseIntegerWithStyles(text, TdxNumberStyles{}, value))
      FSetter(FColor, value);
  }

private:
  TdxSchemeColorDestination& FColor;
  TSetter FSetter;
};

// Turns thousandths of a percent into percent: 50000 becomes 50.
float Percent(int32_t AValue) {
  return static_cast<float>(double(AValue) / 1000);
}

// The three transforms listed all act on the alpha, so the red, green and blue always stay those
// of the scheme entry. The offset keeps its sign, since it may lower the alpha. Modulation and
// alpha lose theirs, and alpha alone is limited to 100 here, because a modulation above 100 has a
// meaning until the product is capped.
const TdxElementHandlerTable& TdxSchemeColorDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(
        u"alphaOff",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxSchemeColorPropertyDestination(
              AImporter, [](TdxSchemeColorDestination& AColor, int32_t AValue) {
                AColor.FAlphaOffset = Percent(AValue);
              });
        });
    result.Add(
        u"alphaMod",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxSchemeColorPropertyDestination(
              AImporter, [](TdxSchemeColorDestination& AColor, int32_t AValue) {
                AColor.FAlphaModulation = std::fabs(Percent(AValue));
              });
        });
    result.Add(
        u"alpha",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxSchemeColorPropertyDestination(
              AImporter, [](TdxSchemeColorDestination& AColor, int32_t AValue) {
                AColor.FAlpha = std::min(100.0f, std::fabs(Percent(AValue)));
              });
        });
    return result;
  }();
  return table;
}

// ---- Fills and outlines -----------------------------------------------------

class TdxSolidFillDestination : public TdxElementDestination {
public:
  // Has no colour of its own. It carries the accessor from spPr or a:ln down to whichever colour
  // element stands inside it.
  TdxSolidFillDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                          TdxColorAccessorRef AAccessor)
      : TdxElementDestination(AImporter), FSolidFillAccessor(std::move(AAccessor)) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  const TdxColorAccessorRef& Accessor() const { return FSolidFillAccessor; }

private:
  TdxColorAccessorRef FSolidFillAccessor;
};

// One handler for all the colour elements of a solid fill; T needs a constructor taking the
// importer and an accessor. It belongs in the table of TdxSolidFillDestination alone, because it
// casts the parent to that class.
template <class T>
TdxDestination* FillColor(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
  return new T(AImporter, DrawingParent<TdxSolidFillDestination>(AImporter)->Accessor());
}

const TdxElementHandlerTable& TdxSolidFillDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(u"srgbClr", FillColor<TdxSRgbColorDestination>);
    result.Add(u"schemeClr", FillColor<TdxSchemeColorDestination>);
    result.Add(u"prstClr", FillColor<TdxPresetColorDestination>);
    return result;
  }();
  return table;
}

// a:noFill: the empty colour.
class TdxNoFillDestination : public TdxLeafElementDestination {
public:
  TdxNoFillDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                       TdxColorAccessorRef AAccessor)
      : TdxLeafElementDestination(AImporter), FColorAccessor(std::move(AAccessor)) {}
  // The accessor decides what is emptied: under spPr it is the interior, under a:ln the line.
  // Because the 0 is written at once, a fill element read later for the same target replaces it.
  void ProcessElementOpen(TdxXmlReader&) override { FColorAccessor->SetColor(0); }

private:
  TdxColorAccessorRef FColorAccessor;
};

class TdxOutlineDestination : public TdxElementDestination {
public:
  TdxOutlineDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                        std::shared_ptr<IdxOutlineAccessor> AAccessor)
      : TdxElementDestination(AImporter), FOutlineAccessor(std::move(AAccessor)) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  // The width is written only when w is present, so an a:ln that gives just a colour keeps the
  // shape's width. The colour comes later, from the child elements.
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    const int32_t width = Importer().GetEmuValue(AReader, u"w");
    if (width != TdxDestinationAndXmlBasedImporter::NotGiven)
      FOutlineAccessor->SetOutlineWidth(DrawingUnits(Importer()).EmuToModelUnits(width));
  }
  // Returned as the base accessor, whose SetColor writes the outline colour. This is what turns
  // the shared fill classes towards the line.
  TdxColorAccessorRef Accessor() const { return FOutlineAccessor; }

private:
  std::shared_ptr<IdxOutlineAccessor> FOutlineAccessor;
};

const TdxElementHandlerTable& TdxOutlineDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(
        u"solidFill",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxSolidFillDestination(
              AImporter, DrawingParent<TdxOutlineDestination>(AImporter)->Accessor());
        });
    result.Add(
        u"noFill",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxNoFillDestination(
              AImporter, DrawingParent<TdxOutlineDestination>(AImporter)->Accessor());
        });
    return result;
  }();
  return table;
}

// a:xfrm: the rotation only.
class TdxGraphicFrameDestination : public TdxLeafElementDestination {
public:
  TdxGraphicFrameDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxShape* AShape)
      : TdxLeafElementDestination(AImporter), FShape(AShape) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    // DrawingML gives rot in 60000ths of a degree, so 5400000 is a quarter turn. Without the
    // attribute the shape keeps its rotation, while an explicit 0 is written.
    const int32_t rotation = Importer().GetIntegerValue(AReader, u"rot");
    if (rotation != TdxDestinationAndXmlBasedImporter::NotGiven)
      FShape->SetRotation(DrawingUnits(Importer()).AdjAngleToModelUnits(rotation));
  }

private:
  TdxShape* FShape;
};

// Reads spPr for pictures and for shapes alike and passes its TdxShape on to the children. The
// pointer is borrowed from the import info, which has to outlive this element.
class TdxWordProcessingShapePropertiesDestination : public TdxElementDestination {
public:
  TdxWordProcessingShapePropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                              TdxShape* AShape)
      : TdxElementDestination(AImporter), FShape(AShape) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  TdxShape* Shape() const { return FShape; }

private:
  TdxShape* FShape;
};

// Works just in the handlers of the spPr table, where the top of the stack is the spPr
// destination; elsewhere the cast inside would be wrong.
TdxShape* ShapeOfParent(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return DrawingParent<TdxWordProcessingShapePropertiesDestination>(AImporter)->Shape();
}

const TdxElementHandlerTable& TdxWordProcessingShapePropertiesDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(
        u"solidFill",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxSolidFillDestination(
              AImporter, std::make_shared<TdxShapeSolidFillAccessor>(ShapeOfParent(AImporter)));
        });
    result.Add(
        u"noFill",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxNoFillDestination(
              AImporter, std::make_shared<TdxShapeSolidFillAccessor>(ShapeOfParent(AImporter)));
        });
    result.Add(
        u"ln",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          // Here the outline accessor is made, while solidFill and noFill directly under spPr get
          // the fill accessor. This choice alone separates line from interior; both accessors
          // refer to the same shape.
          return new TdxOutlineDestination(
              AImporter, std::make_shared<TdxShapeOutlineAccessor>(ShapeOfParent(AImporter)));
        });
    result.Add(
        u"xfrm",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxGraphicFrameDestination(AImporter, ShapeOfParent(AImporter));
        });
    return result;
  }();
  return table;
}

// ---- Text boxes -------------------------------------------------------------

// Destinations that work on one drawing's import info.
class TdxImportInfoDestination : public TdxElementDestination {
public:
  // The containers between w:drawing and the picture or text box all pass on one and the same
  // import info. An element deep inside stores its finding there, and the w:drawing destination
  // uses it when it closes.
  TdxImportInfoDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                           TdxFloatingObjectImportInfo* AInfo)
      : TdxElementDestination(AImporter), FFloatingObjectImportInfo(AInfo) {}
  TdxFloatingObjectImportInfo* FloatingObjectImportInfo() const {
    return FFloatingObjectImportInfo;
  }

protected:
  // Not owned here. It stays assignable because TdxDrawingDestination has to build this base
  // before its own info exists, passes null, and sets the pointer in its constructor body.
  TdxFloatingObjectImportInfo* FFloatingObjectImportInfo;
};

// Makes a child of type T that works on the parent's import info. The parent must derive from
// TdxImportInfoDestination, since the cast isn't checked, and T needs a constructor taking the
// importer and an info pointer.
template <class T>
TdxDestination* InfoChild(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
  return new T(AImporter,
               DrawingParent<TdxImportInfoDestination>(AImporter)->FloatingObjectImportInfo());
}

// Separate from InfoChild because the spPr destination takes a shape and not the whole info.
// Pictures and shapes both use it, so their fill, outline and rotation are read in one way.
TdxDestination* InfoShapeProperties(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                    TdxXmlReader&) {
  return new TdxWordProcessingShapePropertiesDestination(
      AImporter,
      DrawingParent<TdxImportInfoDestination>(AImporter)->FloatingObjectImportInfo()->Shape());
}

// w:txbxContent: the text box's paragraphs, tables, bookmarks and range
// permissions.
class TdxTextBoxContentDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  // The handlers come from the table for story content and write to the importer's current piece
  // table. That this is the box's own piece table and not the surrounding text depends on the
  // TdxTextBoxDestination around it.
  const TdxElementHandlerTable& ElementHandlerTable() const override {
    return DocxStoryHandlerTable();
  }
};

// Creates the content of a text box and makes its piece table the current one for as long as the
// element is open. Paragraphs and tables read meanwhile go into the box. The close finishes that
// piece table, restores the previous one and hands the content to the import info; pushes and pops
// must stay paired, or the text after the box would land inside it.
class TdxTextBoxDestination : public TdxImportInfoDestination {
public:
  TdxTextBoxDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                        TdxFloatingObjectImportInfo* AInfo)
      : TdxImportInfoDestination(AImporter, AInfo) {
    AInfo->FShapeType = DrawingTextBoxShapeType;
    FContent = TdxTextBoxContentType::Create(AImporter.DocumentModel());
    // Done in the constructor, so that the box's piece table is current before any child is read.
    // From here on a pop is owed, by the close or else by the destructor.
    AImporter.PushCurrentPieceTable(static_cast<TdxPieceTable*>(FContent->PieceTable()));
  }
  ~TdxTextBoxDestination() override {
    // A load that broke off inside the box ends without the close.
    if (FPushed)
      Importer().PopCurrentPieceTable();
  }
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();

  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxTextBoxProperties& properties = *FFloatingObjectImportInfo->TextBoxProperties();
    const String style = AReader.GetAttribute(u"style");
    // The helper looks at the last character of the style, so an empty string must not reach it.
    // Without a style the property keeps its value.
    if (!style.empty())
      properties.SetResizeShapeToFitText(GetResizeShapeToFitText(style));
    const String inset = AReader.GetAttribute(u"inset");
    if (!inset.empty()) {
      int32_t margins[4];
      GetMargins(inset, margins);
      properties.SetLeftMargin(margins[0]);
      properties.SetTopMargin(margins[1]);
      properties.SetRightMargin(margins[2]);
      properties.SetBottomMargin(margins[3]);
    }
  }
  void ProcessElementClose(TdxXmlReader&) override {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    // Finishing acts on the current piece table and so has to come before the pop. Clearing the
    // flag afterwards keeps the destructor from popping a second time, which would take away the
    // piece table of the surrounding text.
    importer.FinishCurrentPieceTable();
    importer.PopCurrentPieceTable();
    FPushed = false;
    // An earlier text box of the same drawing that was not anchored goes.
    if (FFloatingObjectImportInfo->FTextBoxContent != FContent)
      DiscardUnusedTextBox(*FFloatingObjectImportInfo);
    // The last box of a drawing wins. The comparison above protects the content that is about to
    // be stored from being discarded, and for the first box there is nothing to discard, as the
    // pointer is null and the helper returns at once.
    FFloatingObjectImportInfo->FTextBoxContent = FContent;
  }

private:
  // A style whose last declaration is mso-fit-shape-to-text:t.
  static bool GetResizeShapeToFitText(const String& AStyle) { return AStyle.back() == u't'; }

  // Returns the length in model units, cut off towards zero, so 2.9 units become 2. Text that
  // isn't a number gives MinInt, which the range check then treats like any other negative margin.
  int32_t GetFloatValue(const String& AText) {
    const TdxValueInfo info = TdxStringValueParser::TryParse(AText);
    if (!info.FIsValidNumber)
      return MinInt;
    const TdxUnitValueConverter converter(&DrawingUnits(Importer()));
    return TdxDocumentModelUnitConverter::ToInt(
        std::trunc(static_cast<double>(converter.ToModelUnits(info))));
  }
  // Zero is a real margin and is kept. Only negative values are replaced, and since MinInt is one,
  // missing and unreadable parts take the same path to the default.
  static int32_t GetValidMarginValue(int32_t AValue, int32_t ADefault) {
    return AValue < 0 ? ADefault : AValue;
  }
  // Left, top, right, bottom; a part missing, unreadable or negative takes
  // 0.1 inch at the sides and 0.05 inch above and below.
  void GetMargins(const String& AInset, int32_t (&AMargins)[4]) {
    TdxDocumentModelUnitConverter& units = DrawingUnits(Importer());
    // A document unit is 1/300 inch, so 30 of them make the 0.1 inch of the sides and 15 the 0.05
    // inch of the edges.
    const int32_t side = units.DocumentsToModelUnits(30);
    const int32_t edge = units.DocumentsToModelUnits(15);
    const int32_t defaults[4] = {side, edge, side, edge};
    size_t start = 0;
    for (int32_t i = 0; i < 4; ++i) {
      int32_t value = MinInt;
      // Given "5pt,,2pt", the passes see "5pt", an empty part and "2pt"; the last comma is then
      // used up, start becomes npos, and the bottom margin falls to its default, as the empty top
      // did. After a trailing comma start equals the length, which substr still accepts and
      // answers with an empty part. Parts after the fourth are not read.
      if (start != String::npos && start <= AInset.size()) {
        const size_t comma = AInset.find(u',', start);
        const String part =
            AInset.substr(start, comma == String::npos ? String::npos : comma - start);
        if (!Trim(part).empty())
          value = GetFloatValue(part);
        start = comma == String::npos ? String::npos : comma + 1;
      }
      AMargins[i] = GetValidMarginValue(value, defaults[i]);
    }
  }

  TdxTextBoxContentType* FContent;
  // True from the push in the constructor until the close has popped. It makes sure that the piece
  // table is popped once, however the element ends.
  bool FPushed = true;
};

const TdxElementHandlerTable& TdxTextBoxDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(
        u"txbxContent",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxTextBoxContentDestination(AImporter);
        });
    return result;
  }();
  return table;
}

// wps:bodyPr: insets, wrapping, upright text, anchoring and autofit.
class TdxTextBoxPropertiesDestination : public TdxElementDestination {
public:
  // Keeps the text box properties and not the info. They are the same ones that v:textbox style
  // and inset data would be written to, so this element changes just what its attributes name.
  TdxTextBoxPropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                  TdxFloatingObjectImportInfo* AInfo)
      : TdxElementDestination(AImporter), FTextBoxProperties(AInfo->TextBoxProperties()) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  TdxTextBoxProperties* TextBoxProperties() const { return FTextBoxProperties; }

  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    TdxDocumentModelUnitConverter& units = DrawingUnits(importer);
    // Tells an absent inset from an inset of 0. An absent one leaves the margin alone, while 0 is
    // converted and written, so a box can have text right up to its border.
    auto margin = [&](StringView AName) -> std::optional<int32_t> {
      const int32_t value = importer.GetEmuValue(AReader, AName);
      if (value == TdxDestinationAndXmlBasedImporter::NotGiven)
        return std::nullopt;
      return units.EmuToModelUnits(value);
    };
    if (const auto value = margin(u"lIns"))
      FTextBoxProperties->SetLeftMargin(*value);
    if (const auto value = margin(u"rIns"))
      FTextBoxProperties->SetRightMargin(*value);
    if (const auto value = margin(u"tIns"))
      FTextBoxProperties->SetTopMargin(*value);
    if (const auto value = margin(u"bIns"))
      FTextBoxProperties->SetBottomMargin(*value);
    // Only the two known values change the wrapping; a missing or different value leaves the
    // property as it is.
    const String wrap = AReader.GetAttribute(u"wrap");
    if (wrap == u"square")
      FTextBoxProperties->SetWrapText(true);
    else if (wrap == u"none")
      FTextBoxProperties->SetWrapText(false);
    if (importer.GetIntegerValue(AReader, u"upright", 0) == 1)
      FTextBoxProperties->SetUpright(true);
    const String anchor = AReader.GetAttribute(u"anchor");
    // The Open XML name is tried first and the WordML name only if that fails. A value in neither
    // table leaves the alignment alone, which is why the result is written under the flag and not
    // straight from the variable.
    if (!anchor.empty()) {
      TdxVerticalAlignment alignment{};
      bool found = TextBoxVerticalAlignmentTable().TryGetKeyByOpenXmlString(anchor, alignment) ||
                   TextBoxVerticalAlignmentTable().TryGetKeyByWordMLString(anchor, alignment);
      if (found)
        FTextBoxProperties->SetVerticalAlignment(alignment);
    }
  }

private:
  TdxTextBoxProperties* FTextBoxProperties;
};

const TdxElementHandlerTable& TdxTextBoxPropertiesDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    // The presence of the element is all it says, so the handler sets the property itself and
    // returns no destination. It runs while bodyPr is on top of the stack, as the cast requires,
    // and spAutoFit below works the same way with the opposite value.
    result.Add(
        u"noAutofit",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          DrawingParent<TdxTextBoxPropertiesDestination>(AImporter)
              ->TextBoxProperties()
              ->SetResizeShapeToFitText(false);
          return nullptr;
        });
    result.Add(
        u"spAutoFit",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          DrawingParent<TdxTextBoxPropertiesDestination>(AImporter)
              ->TextBoxProperties()
              ->SetResizeShapeToFitText(true);
          return nullptr;
        });
    return result;
  }();
  return table;
}

// ---- The graphic ------------------------------------------------------------

// a:blip: the embedded picture, else the linked one.
class TdxPictureBlipDestination : public TdxLeafElementDestination {
public:
  TdxPictureBlipDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                            TdxFloatingObjectImportInfo* AInfo)
      : TdxLeafElementDestination(AImporter), FFloatingObjectImportInfo(AInfo) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxOpenXmlImporter& importer = DrawingImporter(Importer());
    std::unique_ptr<TdxOfficeImageReference> image;
    // An embed id decides the matter: link is looked at only when embed is missing or empty, and
    // not when the embedded picture can't be found. Both ids are resolved against the document's
    // root folder.
    const String embed = AReader.GetAttribute(u"embed", DrawingRelationshipsNamespace);
    if (!embed.empty()) {
      image = importer.LookupImageByRelationId(embed, importer.DocumentRootFolder());
    } else {
      const String link = AReader.GetAttribute(u"link", DrawingRelationshipsNamespace);
      if (!link.empty())
        image = importer.LookupExternalImageByRelationId(link, importer.DocumentRootFolder());
    }
    // A lookup without a result must not clear a picture found earlier in the same drawing. On
    // success the import info takes ownership of the image reference, and InsertObject reads it
    // when w:drawing closes.
    if (image)
      FFloatingObjectImportInfo->FImage = std::move(image);
  }

private:
  TdxFloatingObjectImportInfo* FFloatingObjectImportInfo;
};

class TdxPictureBlipFillDestination : public TdxImportInfoDestination {
public:
  using TdxImportInfoDestination::TdxImportInfoDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(
          u"blip",
          [](TdxRichEditDestinationAndXmlBasedImporter& AImporter,
             TdxXmlReader&) -> TdxDestination* {
            return new TdxPictureBlipDestination(
                AImporter,
                DrawingParent<TdxImportInfoDestination>(AImporter)->FloatingObjectImportInfo());
          });
      return result;
    }();
    return table;
  }
};

// pic:pic; a bare mc:Choice or mc:Fallback inside it is read as pic:pic.
class TdxDrawingInlineGraphicDataPictureDestination : public TdxImportInfoDestination {
public:
  using TdxImportInfoDestination::TdxImportInfoDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"blipFill", InfoChild<TdxPictureBlipFillDestination>);
      // Gives back the destination that is already on top, so the elements inside Choice and
      // Fallback run through this same table and reach the same import info. The class does no
      // work of its own at open or close that a second use of the object could repeat.
      auto self = [](TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                     TdxXmlReader&) -> TdxDestination* { return AImporter.PeekDestination(); };
      result.Add(u"Choice", self);
      result.Add(u"Fallback", self);
      result.Add(u"spPr", InfoShapeProperties);
      return result;
    }();
    return table;
  }
};

// wps:wsp: a shape, which gives something only with a text box.
class TdxWordProcessingShapeDestination : public TdxImportInfoDestination {
public:
  using TdxImportInfoDestination::TdxImportInfoDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      // The three children are siblings that never see each other. The text, the box properties
      // and the shape's colours meet in the shared import info, and only the close of w:drawing
      // brings them together.
      result.Add(u"txbx", InfoChild<TdxTextBoxDestination>);
      result.Add(u"bodyPr", InfoChild<TdxTextBoxPropertiesDestination>);
      result.Add(u"spPr", InfoShapeProperties);
      return result;
    }();
    return table;
  }
};

class TdxDrawingInlineGraphicDataDestination : public TdxImportInfoDestination {
public:
  using TdxImportInfoDestination::TdxImportInfoDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      // Only pictures and shapes have handlers here. They fill different parts of the info: a
      // picture sets FImage and a shape with txbx sets FTextBoxContent, which is what InsertObject
      // later tells them apart by.
      result.Add(u"pic", InfoChild<TdxDrawingInlineGraphicDataPictureDestination>);
      result.Add(u"wsp", InfoChild<TdxWordProcessingShapeDestination>);
      return result;
    }();
    return table;
  }
};

class TdxDrawingInlineGraphicDestination : public TdxImportInfoDestination {
public:
  using TdxImportInfoDestination::TdxImportInfoDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"graphicData", InfoChild<TdxDrawingInlineGraphicDataDestination>);
      return result;
    }();
    return table;
  }
};

// ---- Placement --------------------------------------------------------------

// wp:extent: both sides, 0 for a missing one.
class TdxDrawingInlineExtentDestination : public TdxLeafElementDestination {
public:
  TdxDrawingInlineExtentDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                    TdxFloatingObjectImportInfo* AInfo)
      : TdxLeafElementDestination(AImporter), FFloatingObjectImportInfo(AInfo) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    // A missing cx or cy gives 0, which for a floating picture means taking the natural size on
    // that side. This differs from MinInt, which InsertObject takes as a sign that the size isn't
    // known at all.
    FFloatingObjectImportInfo->FWidth =
        ConvertEmuToDocumentUnits(importer, importer.GetEmuValue(AReader.GetAttribute(u"cx"), 0));
    FFloatingObjectImportInfo->FHeight =
        ConvertEmuToDocumentUnits(importer, importer.GetEmuValue(AReader.GetAttribute(u"cy"), 0));
  }

private:
  TdxFloatingObjectImportInfo* FFloatingObjectImportInfo;
};

// An inline drawing stands in the text like a character, so just its size and its graphic are
// read. Placement, wrapping and name belong to the anchor alone.
class TdxDrawingInlineDestination : public TdxImportInfoDestination {
public:
  using TdxImportInfoDestination::TdxImportInfoDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"extent", InfoChild<TdxDrawingInlineExtentDestination>);
      result.Add(u"graphic", InfoChild<TdxDrawingInlineGraphicDestination>);
      return result;
    }();
    return table;
  }
};

class TdxDrawingAnchorDestination : public TdxImportInfoDestination {
public:
  using TdxImportInfoDestination::TdxImportInfoDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  // Lets the content of an mc:Choice be read when it requires the 2010 drawing namespace. The
  // comparison ignores case, and every other namespace is refused here.
  bool IsChoiceNamespaceSupported(const String& AUri) const override {
    return SameText(AUri, Word2010DrawingNamespace);
  }
  TdxFloatingObjectProperties* FloatingObject() const {
    return FFloatingObjectImportInfo->FloatingObjectProperties();
  }
  // Chooses between the two ways of stating the position. The simplePos child acts only when it is
  // true, and positionH and positionV only when it is false, so they never overwrite each other.
  bool UseSimplePosition() const { return FUseSimplePosition; }

  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    TdxFloatingObjectProperties& floating = *FloatingObject();
    // A missing distance gives an empty optional and leaves the property alone, whereas a distance
    // of 0 is converted and set.
    auto distance = [&](StringView AName) -> std::optional<int32_t> {
      const int32_t value = importer.GetEmuValue(AReader, AName);
      if (value == TdxDestinationAndXmlBasedImporter::NotGiven)
        return std::nullopt;
      return ConvertEmuToDocumentUnits(importer, value);
    };
    if (const auto value = distance(u"distT"))
      floating.SetTopDistance(*value);
    if (const auto value = distance(u"distB"))
      floating.SetBottomDistance(*value);
    if (const auto value = distance(u"distL"))
      floating.SetLeftDistance(*value);
    if (const auto value = distance(u"distR"))
      floating.SetRightDistance(*value);
    const int32_t zOrder = importer.GetIntegerValue(AReader, u"relativeHeight");
    if (zOrder != TdxDestinationAndXmlBasedImporter::NotGiven)
      floating.SetZOrder(zOrder);
    // Has to be read at the open, before any child, because the position children consult it. The
    // attribute shares its name with the simplePos element but only switches that element on.
    FUseSimplePosition = importer.GetOnOffValue(AReader, u"simplePos", false);
    // These flags are only ever turned on. A missing or false attribute makes no call, so the
    // object keeps the value its properties started with.
    if (importer.GetOnOffValue(AReader, u"allowOverlap", false))
      floating.SetAllowOverlap(true);
    if (importer.GetOnOffValue(AReader, u"behindDoc", false))
      floating.SetIsBehindDoc(true);
    if (importer.GetOnOffValue(AReader, u"hidden", false))
      floating.SetHidden(true);
    if (importer.GetOnOffValue(AReader, u"layoutInCell", false))
      floating.SetLayoutInTableCell(true);
    if (importer.GetOnOffValue(AReader, u"locked", false))
      floating.SetLocked(true);
  }

private:
  bool FUseSimplePosition = false;
};

class TdxAnchorChildDestination : public TdxLeafElementDestination {
public:
  // The anchor is fetched in the constructor, while it is still the top of the stack. The children
  // may be used in the anchor's table only, since the cast is not checked.
  explicit TdxAnchorChildDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxLeafElementDestination(AImporter),
        FAnchorDestination(DrawingParent<TdxDrawingAnchorDestination>(AImporter)) {}

protected:
  TdxDrawingAnchorDestination* FAnchorDestination;
};

class TdxDrawingAnchorSimplePositionDestination : public TdxAnchorChildDestination {
public:
  using TdxAnchorChildDestination::TdxAnchorChildDestination;
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    // Word writes this element even when the anchor doesn't use it, so its coordinates count only
    // if the simplePos attribute is on.
    if (!FAnchorDestination->UseSimplePosition())
      return;
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    const int32_t x = importer.GetEmuValue(AReader, u"x");
    const int32_t y = importer.GetEmuValue(AReader, u"y");
    // Both coordinates are needed; half a point is ignored as a whole and the earlier placement
    // stays.
    if (x == TdxDestinationAndXmlBasedImporter::NotGiven ||
        y == TdxDestinationAndXmlBasedImporter::NotGiven)
      return;
    TdxFloatingObjectProperties& floating = *FAnchorDestination->FloatingObject();
    // The offset is counted from the page corner, so both position types are set to Page along
    // with it. Setting the offset alone would leave it relative to whatever base the properties
    // had before.
    floating.SetOffset(
        {ConvertEmuToDocumentUnits(importer, x), ConvertEmuToDocumentUnits(importer, y)});
    floating.SetHorizontalPositionType(TdxRichEditShapeRelativeHorizontalPosition::Page);
    floating.SetVerticalPositionType(TdxRichEditShapeRelativeVerticalPosition::Page);
    floating.SetHorizontalPositionAlignment(TdxRichEditShapeHorizontalAlignment::Left);
    floating.SetVerticalPositionAlignment(TdxRichEditShapeVerticalAlignment::Top);
  }
};

// wp:positionH (AHorizontal) and wp:positionV.
template <bool AHorizontal>
class TdxDrawingAnchorPositionBaseDestination : public TdxElementDestination {
public:
  using TRelativeTo = std::conditional_t<AHorizontal, TdxRichEditShapeRelativeHorizontalPosition,
                                         TdxRichEditShapeRelativeVerticalPosition>;
  using TAlignment = std::conditional_t<AHorizontal, TdxRichEditShapeHorizontalAlignment,
                                        TdxRichEditShapeVerticalAlignment>;

  explicit TdxDrawingAnchorPositionBaseDestination(
      TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter),
        FAnchorDestination(DrawingParent<TdxDrawingAnchorDestination>(AImporter)) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();

  void ProcessElementOpen(TdxXmlReader& AReader) override {
    const String from = AReader.GetAttribute(u"relativeFrom");
    // A missing or unknown relativeFrom counts as the page. The value is only kept here and
    // written at the close.
    if constexpr (AHorizontal)
      FRelativeTo =
          ShapeRelativeHorizontalPositionTable().GetKeyByStringDef(from, TRelativeTo::Page);
    else
      FRelativeTo = ShapeRelativeVerticalPositionTable().GetKeyByStringDef(from, TRelativeTo::Page);
  }
  // The offset, percentage and alignment arrive as child elements, so they can be applied only
  // when the element ends. With simple positioning nothing is written, which keeps the values of
  // the simplePos element.
  void ProcessElementClose(TdxXmlReader&) override {
    if (FAnchorDestination->UseSimplePosition())
      return;
    TdxFloatingObjectProperties& floating = *FAnchorDestination->FloatingObject();
    // MinInt means that there was no posOffset. A given offset of 0 is different and is written,
    // so it can replace an earlier value.
    if (FOffset != MinInt) {
      const int32_t offset = ConvertEmuToDocumentUnits(Importer(), FOffset);
      // Each element owns one axis of a shared point and has to carry the other over. If positionH
      // gives 100 and positionV then 50, the first writes 100 with the old Y, and the second reads
      // that point back and ends with 100 and 50. Writing a fresh point would erase the other
      // axis.
      const TPoint current = floating.Offset();
      floating.SetOffset(AHorizontal ? TPoint{offset, current.Y} : TPoint{current.X, offset});
    }
    if (FPercentOffset != MinInt) {
      const TPoint current = floating.PercentOffset();
      floating.SetPercentOffset(AHorizontal ? TPoint{FPercentOffset, current.Y}
                                            : TPoint{current.X, FPercentOffset});
    }
    // A value equal to the present one isn't written again. Without an align child FAlignment is
    // the zero value of its enumeration, and that value also replaces a different alignment set
    // before.
    if constexpr (AHorizontal) {
      if (floating.HorizontalPositionAlignment() != FAlignment)
        floating.SetHorizontalPositionAlignment(FAlignment);
      if (floating.HorizontalPositionType() != FRelativeTo)
        floating.SetHorizontalPositionType(FRelativeTo);
    } else {
      if (floating.VerticalPositionAlignment() != FAlignment)
        floating.SetVerticalPositionAlignment(FAlignment);
      if (floating.VerticalPositionType() != FRelativeTo)
        floating.SetVerticalPositionType(FRelativeTo);
    }
  }

  // Filled by the child elements and read at the close. MinInt marks an offset that was not given;
  // the alignment and base have no such mark, so they always take part.
  int32_t FOffset = MinInt;
  int32_t FPercentOffset = MinInt;
  TAlignment FAlignment{};
  TRelativeTo FRelativeTo{};

private:
  TdxDrawingAnchorDestination* FAnchorDestination;
};

// posOffset, pctPosHOffset/pctPosVOffset and align: each text overwrites.
template <bool AHorizontal, int AKind>
class TdxDrawingAnchorPositionValueDestination : public TdxLeafElementDestination {
public:
  // Stores its text in the enclosing position element. AHorizontal must agree with that element,
  // because the parent is cast to the template with the same argument.
  explicit TdxDrawingAnchorPositionValueDestination(
      TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxLeafElementDestination(AImporter),
        FPositionDestination(
            DrawingParent<TdxDrawingAnchorPositionBaseDestination<AHorizontal>>(AImporter)) {}
  bool ProcessText(TdxXmlReader& AReader) override {
    const String value = AReader.ActualValue();
    auto& position = *FPositionDestination;
    // AKind picks the field: 0 is the offset, 1 the percentage and any other kind, 2 in use here,
    // the alignment. The choice is made at compile time, so each branch may use the types of its
    // own axis.
    if constexpr (AKind == 0) {
      // The offset is kept in EMU and converted by the parent at its close. Text that can't be
      // read gives 0 and not MinInt, so it counts as a given offset of zero; an unknown alignment
      // likewise becomes left or top.
      position.FOffset = Importer().GetEmuValue(value, 0);
    } else if constexpr (AKind == 1) {
      position.FPercentOffset = Importer().GetIntegerValue(value, 0);
    } else if constexpr (AHorizontal) {
      position.FAlignment = ShapeHorizontalAlignmentTable().GetKeyByStringDef(
          value, TdxRichEditShapeHorizontalAlignment::Left);
    } else {
      position.FAlignment = ShapeVerticalAlignmentTable().GetKeyByStringDef(
          value, TdxRichEditShapeVerticalAlignment::Top);
    }
    return true;
  }

private:
  TdxDrawingAnchorPositionBaseDestination<AHorizontal>* FPositionDestination;
};

using TdxDrawingAnchorHorizontalPositionDestination = TdxDrawingAnchorPositionBaseDestination<true>;
using TdxDrawingAnchorVerticalPositionDestination = TdxDrawingAnchorPositionBaseDestination<false>;
template <bool AHorizontal>
using TdxDrawingAnchorPositionOffsetDestination =
    TdxDrawingAnchorPositionValueDestination<AHorizontal, 0>;
template <bool AHorizontal>
using TdxDrawingAnchorPositionPercentOffsetDestination =
    TdxDrawingAnchorPositionValueDestination<AHorizontal, 1>;
using TdxDrawingAnchorPositionHorizontalAlignmentDestination =
    TdxDrawingAnchorPositionValueDestination<true, 2>;
using TdxDrawingAnchorPositionVerticalAlignmentDestination =
    TdxDrawingAnchorPositionValueDestination<false, 2>;

// Each axis has its own instance and therefore its own static table. The two differ in the name of
// the percentage element and in the child types they create, so a horizontal value can't end up in
// a vertical position.
template <bool AHorizontal>
const TdxElementHandlerTable& TdxDrawingAnchorPositionBaseDestination<AHorizontal>::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    auto add = [&](const char16_t* AName, TdxElementHandler AHandler) {
      result.Add(AName, AHandler);
    };
    add(u"posOffset",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxDrawingAnchorPositionOffsetDestination<AHorizontal>(AImporter);
        });
    add(AHorizontal ? u"pctPosHOffset" : u"pctPosVOffset",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxDrawingAnchorPositionPercentOffsetDestination<AHorizontal>(AImporter);
        });
    add(u"align",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxDrawingAnchorPositionValueDestination<AHorizontal, 2>(AImporter);
        });
    return result;
  }();
  return table;
}

// One class for all the wrap elements. AType is the wrapping that the element's mere presence
// sets, and APolygon says whether it also has a side for the text. If an anchor holds several wrap
// elements, the one read last wins.
template <TdxDrawingObjectTextWrapType AType, bool APolygon>
class TdxDrawingAnchorWrapDestination : public TdxAnchorChildDestination {
public:
  using TdxAnchorChildDestination::TdxAnchorChildDestination;
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxFloatingObjectProperties& floating = *FAnchorDestination->FloatingObject();
    if constexpr (APolygon) {
      const String side = AReader.GetAttribute(u"wrapText");
      // Without wrapText the side stays as it is, while a value that isn't known counts as Both.
      if (!side.empty())
        floating.SetTextWrapSide(
            TextWrapSideTable().GetKeyByStringDef(side, TdxDrawingObjectTextWrapSide::Both));
    }
    floating.SetTextWrapType(AType);
  }
};

// wrapSquare, wrapThrough and wrapTight read their wrapText side first.
template <TdxDrawingObjectTextWrapType AType>
using TdxDrawingAnchorPolygonDestinationBase = TdxDrawingAnchorWrapDestination<AType, true>;
using TdxDrawingAnchorWrapNoneDestination =
    TdxDrawingAnchorWrapDestination<TdxDrawingObjectTextWrapType::None, false>;
using TdxDrawingAnchorWrapTopAndBottomDestination =
    TdxDrawingAnchorWrapDestination<TdxDrawingObjectTextWrapType::TopAndBottom, false>;
using TdxDrawingAnchorWrapSquareDestination =
    TdxDrawingAnchorPolygonDestinationBase<TdxDrawingObjectTextWrapType::Square>;
using TdxDrawingAnchorWrapThroughDestination =
    TdxDrawingAnchorPolygonDestinationBase<TdxDrawingObjectTextWrapType::Through>;
using TdxDrawingAnchorWrapTightDestination =
    TdxDrawingAnchorPolygonDestinationBase<TdxDrawingObjectTextWrapType::Tight>;

class TdxDrawingGraphicFrameLocksDestination : public TdxLeafElementDestination {
public:
  TdxDrawingGraphicFrameLocksDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                         TdxFloatingObjectProperties* AFloatingObject)
      : TdxLeafElementDestination(AImporter), FFloatingObject(AFloatingObject) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    const String value = AReader.GetAttribute(u"noChangeAspect");
    // A given value is written either way, so an explicit false unlocks the aspect ratio, unlike
    // the flags on wp:anchor, which can just be turned on. A missing attribute leaves the lock
    // alone.
    if (!value.empty())
      FFloatingObject->SetLockAspectRatio(Importer().ConvertToBool(value));
  }

private:
  TdxFloatingObjectProperties* FFloatingObject;
};

class TdxDrawingAnchorGraphicFramePropertyDestination : public TdxElementDestination {
public:
  TdxDrawingAnchorGraphicFramePropertyDestination(
      TdxRichEditDestinationAndXmlBasedImporter& AImporter,
      TdxFloatingObjectProperties* AFloatingObject)
      : TdxElementDestination(AImporter), FFloatingObject(AFloatingObject) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"graphicFrameLocks",
                 [](TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                    TdxXmlReader&) -> TdxDestination* {
                   // The handler stands inside the class and may therefore read the parent's
                   // private pointer. The floating object goes from the anchor through
                   // cNvGraphicFramePr to the locks without the import info being involved.
                   return new TdxDrawingGraphicFrameLocksDestination(
                       AImporter,
                       DrawingParent<TdxDrawingAnchorGraphicFramePropertyDestination>(AImporter)
                           ->FFloatingObject);
                 });
      return result;
    }();
    return table;
  }

private:
  TdxFloatingObjectProperties* FFloatingObject;
};

class TdxDrawingAnchorDocumentPropertiesDestination : public TdxLeafElementDestination {
public:
  TdxDrawingAnchorDocumentPropertiesDestination(
      TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxFloatingObjectImportInfo* AInfo)
      : TdxLeafElementDestination(AImporter), FFloatingObjectImportInfo(AInfo) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    // An empty or missing name keeps the one the info already has. Only the anchor's table leads
    // here, so inline drawings get no name from docPr.
    const String name = AReader.GetAttribute(u"name");
    if (!name.empty())
      FFloatingObjectImportInfo->FName = name;
  }

private:
  TdxFloatingObjectImportInfo* FFloatingObjectImportInfo;
};

// wp14:sizeRelH (AHorizontal) and wp14:sizeRelV.
template <bool AHorizontal>
class TdxDrawingAnchorRelativeSizeBaseDestination : public TdxElementDestination {
public:
  using TFrom = std::conditional_t<AHorizontal, TdxDrawingObjectRelativeFromHorizontal,
                                   TdxDrawingObjectRelativeFromVertical>;
  // Like the position classes, this one finds its anchor through the stack and must be created
  // from the anchor's table.
  explicit TdxDrawingAnchorRelativeSizeBaseDestination(
      TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter),
        FAnchorDestination(DrawingParent<TdxDrawingAnchorDestination>(AImporter)) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();

  void ProcessElementOpen(TdxXmlReader& AReader) override {
    const String from = AReader.GetAttribute(u"relativeFrom");
    if constexpr (AHorizontal)
      FRelativeFrom = RelativeSizeHorizontalTable().GetKeyByStringDef(from, TFrom::Page);
    else
      FRelativeFrom = RelativeSizeVerticalTable().GetKeyByStringDef(from, TFrom::Page);
  }
  // Base and value go together into one relative size object, so it can be created only after the
  // percentage child has been read. This happens with simple positioning too, as that concerns the
  // place and not the size.
  void ProcessElementClose(TdxXmlReader&) override {
    TdxFloatingObjectProperties& floating = *FAnchorDestination->FloatingObject();
    if constexpr (AHorizontal)
      floating.SetRelativeWidth(
          TdxDrawingObjectRelativeHorizontalSize::Create(FRelativeFrom, FVal));
    else
      floating.SetRelativeHeight(TdxDrawingObjectRelativeVerticalSize::Create(FRelativeFrom, FVal));
  }

  // Thousandths of a percent, so the starting value is 100 percent. An element without a readable
  // percentage thus makes the object as wide or as high as its base, and 50000 makes it half of
  // that.
  int32_t FVal = 100000;

private:
  TdxDrawingAnchorDestination* FAnchorDestination;
  TFrom FRelativeFrom = TFrom::Page;
};

template <bool AHorizontal>
class TdxDrawingAnchorRelativeSizeValueDestination : public TdxLeafElementDestination {
public:
  explicit TdxDrawingAnchorRelativeSizeValueDestination(
      TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxLeafElementDestination(AImporter),
        FSizeDestination(
            DrawingParent<TdxDrawingAnchorRelativeSizeBaseDestination<AHorizontal>>(AImporter)) {}
  bool ProcessText(TdxXmlReader& AReader) override {
    // Text that isn't an integer gives the same 100000 as a missing child. The parent turns the
    // value into a size at its close.
    FSizeDestination->FVal = Importer().GetIntegerValue(AReader.ActualValue(), 100000);
    return true;
  }

private:
  TdxDrawingAnchorRelativeSizeBaseDestination<AHorizontal>* FSizeDestination;
};

template <bool AHorizontal>
const TdxElementHandlerTable& TdxDrawingAnchorRelativeSizeBaseDestination<AHorizontal>::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(
        AHorizontal ? u"pctWidth" : u"pctHeight",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxDrawingAnchorRelativeSizeValueDestination<AHorizontal>(AImporter);
        });
    return result;
  }();
  return table;
}

using TdxDrawingAnchorHorizontalRelativeSizeDestination =
    TdxDrawingAnchorRelativeSizeBaseDestination<true>;
using TdxDrawingAnchorVerticalRelativeSizeDestination =
    TdxDrawingAnchorRelativeSizeBaseDestination<false>;

// For children that take just the importer and look up the anchor themselves in their constructor.
// InfoChild serves the others, which need the import info.
template <class T>
TdxDestination* AnchorChild(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
  return new T(AImporter);
}

// extent and graphic use the same classes as an inline drawing, so size and content are read alike
// in both containers. The other children place the object and write straight to its floating
// properties, except the position and relative size elements, which wait for their close.
const TdxElementHandlerTable& TdxDrawingAnchorDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(u"extent", InfoChild<TdxDrawingInlineExtentDestination>);
    result.Add(u"graphic", InfoChild<TdxDrawingInlineGraphicDestination>);
    result.Add(u"simplePos", AnchorChild<TdxDrawingAnchorSimplePositionDestination>);
    result.Add(u"positionH", AnchorChild<TdxDrawingAnchorHorizontalPositionDestination>);
    result.Add(u"positionV", AnchorChild<TdxDrawingAnchorVerticalPositionDestination>);
    result.Add(u"wrapNone", AnchorChild<TdxDrawingAnchorWrapNoneDestination>);
    result.Add(u"wrapSquare", AnchorChild<TdxDrawingAnchorWrapSquareDestination>);
    result.Add(u"wrapThrough", AnchorChild<TdxDrawingAnchorWrapThroughDestination>);
    result.Add(u"wrapTight", AnchorChild<TdxDrawingAnchorWrapTightDestination>);
    result.Add(u"wrapTopAndBottom", AnchorChild<TdxDrawingAnchorWrapTopAndBottomDestination>);
    result.Add(
        u"cNvGraphicFramePr",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxDrawingAnchorGraphicFramePropertyDestination(
              AImporter, DrawingParent<TdxDrawingAnchorDestination>(AImporter)->FloatingObject());
        });
    result.Add(u"docPr", InfoChild<TdxDrawingAnchorDocumentPropertiesDestination>);
    result.Add(u"sizeRelH", AnchorChild<TdxDrawingAnchorHorizontalRelativeSizeDestination>);
    result.Add(u"sizeRelV", AnchorChild<TdxDrawingAnchorVerticalRelativeSizeDestination>);
    return result;
  }();
  return table;
}

// ---- w:drawing --------------------------------------------------------------

class TdxDrawingDestination : public TdxImportInfoDestination {
public:
  bool IsLeftOutOnFault() const override { return true; }
  // The base is built before FInfo exists, hence the null and the assignment in the body. The info
  // is tied to the piece table that is current now, the one the drawing stands in; a text box read
  // later makes another one current, but only until it closes.
  explicit TdxDrawingDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxImportInfoDestination(AImporter, nullptr),
        FInfo(std::make_unique<TdxFloatingObjectImportInfo>(AImporter.PieceTable())) {
    FFloatingObjectImportInfo = FInfo.get();
  }
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();

  // Everything inside the drawing has been read by now. Insertion must come first: it may tie the
  // text box to an object in the document, and the discard tests just that. In the reverse order a
  // box about to be used would be deleted.
  void ProcessElementClose(TdxXmlReader&) override {
    InsertObject();
    DiscardUnusedTextBox(*FInfo);
  }

private:
  void InsertObject() {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    TdxFloatingObjectImportInfo& info = *FInfo;
    if (info.IsFloatingObject()) {
      // With MinInt on either side no size is set and the object keeps what its properties hold.
      // Otherwise each side ends as at least 1. With an extent of 0 by 500 and a picture of 300 by
      // 200 units the size is 300 by 500; without a picture it is 1 by 500.
      if (info.FWidth != MinInt && info.FHeight != MinInt) {
        int32_t width = std::max(1, info.FWidth);
        int32_t height = std::max(1, info.FHeight);
        if (info.FImage) {
          const TSize natural =
              DrawingUnits(importer).TwipsToModelUnits(info.FImage->SizeInTwips());
          width = info.FWidth > 0 ? info.FWidth : std::max(1, natural.cx);
          height = info.FHeight > 0 ? info.FHeight : std::max(1, natural.cy);
        }
        info.FloatingObjectProperties()->SetActualSize({width, height});
      }
      info.InsertFloatingObject(importer.Position());
      return;
    }
    // An inline drawing yields something only through a picture. A text box read inside it is not
    // inserted and is handed to the discard that follows.
    if (!info.FImage)
      return;
    TdxPieceTable* pieceTable = importer.PieceTable();
    // When inline pictures are not allowed, a single space takes the picture's place, so the text
    // still has one character there.
    if (!importer.DocumentModel()->DocumentCapabilities()->InlinePicturesAllowed()) {
      pieceTable->InsertTextCore(importer.Position(), u" ", false);
      return;
    }
    const TSize natural = info.FImage->CalculateImageSizeInModelUnits(DrawingUnits(importer));
    // An inline picture is stored with a scale for each direction against its natural size and not
    // with an absolute extent, so the extent read from the XML has to be set against the natural
    // size first.
    const TSizeF scale = CalculateInlinePictureScale({info.FWidth, info.FHeight}, natural, 100);
    // The fill counts only if the shape says that it uses one; otherwise 0, no colour, is passed
    // on, whatever FillColor returns.
    const TdxAlphaColor fill = info.Shape()->UseFillColor() ? info.Shape()->FillColor() : 0;
    pieceTable->AppendImage(importer.Position(), info.FImage.get(), scale.cx, scale.cy, fill,
                            false);
  }

  // Owns the data that all nested destinations point to, including the shape and the floating
  // properties inside it. It must live until the last child has ended, so it is held by the
  // outermost destination.
  std::unique_ptr<TdxFloatingObjectImportInfo> FInfo;
};

const TdxElementHandlerTable& TdxDrawingDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(u"inline",
               [](TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                  TdxXmlReader& AReader) -> TdxDestination* {
                 // The container alone decides how the drawing is inserted. The flag is set while
                 // w:drawing is on top of the stack, before the container's destination is made,
                 // and InsertObject asks for it at the close.
                 DrawingParent<TdxImportInfoDestination>(AImporter)
                     ->FloatingObjectImportInfo()
                     ->FIsFloatingObject = false;
                 return InfoChild<TdxDrawingInlineDestination>(AImporter, AReader);
               });
    result.Add(u"anchor",
               [](TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                  TdxXmlReader& AReader) -> TdxDestination* {
                 DrawingParent<TdxImportInfoDestination>(AImporter)
                     ->FloatingObjectImportInfo()
                     ->FIsFloatingObject = true;
                 return InfoChild<TdxDrawingAnchorDestination>(AImporter, AReader);
               });
    return result;
  }();
  return table;
}

} // namespace

// Deletes the text box content of a drawing that did not end up in the document. Nothing happens
// when there is no content or when something refers to it. It is called after the drawing was
// inserted, and also when a second box replaces the first.
void DiscardUnusedTextBox(TdxFloatingObjectImportInfo& AInfo) {
  TdxTextBoxContentType* content = AInfo.FTextBoxContent;
  if (!content || content->IsReferenced())
    return;
  // A box that anchors boxes of its own stays, so that theirs keep a home.
  if (!static_cast<TdxPieceTable*>(content->PieceTable())->TextBoxes().empty())
    return;
  // Cleared before the delete, so that the info is never left with a pointer to a destroyed box
  // and a second call returns at once.
  AInfo.FTextBoxContent = nullptr;
  // The model's records of the last insertions move to the piece table the
  // drawing stands in, so none is left on the box's piece table; a piece
  // table made later at its address would otherwise continue its runs.
  auto* owner = static_cast<TdxPieceTable*>(AInfo.GetPieceTable());
  TdxDocumentModel* model = owner->DocumentModel();
  // The four calls are made for their effect on the model's records, and what they return isn't
  // needed. They have to run before the delete, while the box's piece table still exists, and with
  // the drawing's own piece table as the argument.
  model->GetLastInsertedRunInfo(owner);
  model->GetLastInsertedInlinePictureRunInfo(owner);
  model->GetLastInsertedSeparatorRunInfo(owner);
  model->GetLastInsertedFloatingObjectAnchorRunInfo(owner);
  // The content must not be the importer's current piece table at this point.
  // TdxTextBoxDestination therefore pops it before it calls here.
  delete content;
}

// The caller receives a new destination, which brings its own import info and inserts the finished
// object when the element closes.
TdxDestination* CreateDocxDrawingDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return new TdxDrawingDestination(AImporter);
}

// For a drawing path that has an import info of its own. The info must outlive the destination,
// which writes the content to it at its close. Creating the destination already changes the
// importer, because the constructor makes the box's piece table current, so it should be created
// only when the element is really going to be read.
TdxDestination* CreateDocxTextBoxDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                             TdxFloatingObjectImportInfo* AInfo) {
  return new TdxTextBoxDestination(AImporter, AInfo);
}

// Calls each accessor once so that the colour scheme and the tables exist before reading starts.
// They are function-local statics, so the order doesn't matter and a repeated call builds nothing
// new. A table missing from the list would still work, but would be built at its first use during
// a load.
void CreateDocxDrawingHandlerTables() {
  TdxColorScheme::Instance();
  TdxDrawingDestination::Table();
  TdxDrawingInlineDestination::Table();
  TdxDrawingAnchorDestination::Table();
  TdxDrawingAnchorPositionBaseDestination<true>::Table();
  TdxDrawingAnchorPositionBaseDestination<false>::Table();
  TdxDrawingAnchorRelativeSizeBaseDestination<true>::Table();
  TdxDrawingAnchorRelativeSizeBaseDestination<false>::Table();
  TdxDrawingAnchorGraphicFramePropertyDestination::Table();
  TdxDrawingInlineGraphicDestination::Table();
  TdxDrawingInlineGraphicDataDestination::Table();
  TdxDrawingInlineGraphicDataPictureDestination::Table();
  TdxPictureBlipFillDestination::Table();
  TdxWordProcessingShapeDestination::Table();
  TdxWordProcessingShapePropertiesDestination::Table();
  TdxSolidFillDestination::Table();
  TdxOutlineDestination::Table();
  TdxSRgbColorDestination::Table();
  TdxSchemeColorDestination::Table();
  TdxTextBoxDestination::Table();
  TdxTextBoxPropertiesDestination::Table();
}

} // namespace zendrel
