// VML pictures and text boxes: w:pict and w:object around a v:shape whose
// style attribute gives size and placement and whose children give the
// picture, a text box, the wrapping and the locks.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/units/UnitConverter.h"
#include "formats/FloatingObjectImportInfo.h"
#include "formats/ImportInfos.h"
#include "formats/docx/DocxDestination.h"
#include "formats/docx/DocxDrawingDestinations.h"
#include "formats/docx/InlinePictureCssParser.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlReader.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Namespaces for the attributes r:id, o:allowincell and o:allowoverlap, which are looked up by
// namespace and not by the prefix.
const String VmlRelationshipsNamespace =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const String VmlOfficeNamespace = u"urn:schemas-microsoft-com:office:office";
// Marks a shape as a text box. The "textbox" handler stores it in FShapeType, and the closing of
// the shape and of the object around it both test for it.
constexpr int16_t VmlTextBoxShapeType = 202;
// Stands for a strokeweight that was not given. Zero could not serve, being a width a shape may
// really have. The value is passed as the default and compared unchanged, so the exact float
// comparison holds.
constexpr float OutlineWidthNotSet = -3.4028235e38f;

// The cast is not checked at run time, so these destinations may be used under a
// TdxOpenXmlImporter and no other importer.
TdxOpenXmlImporter& PictureImporter(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return static_cast<TdxOpenXmlImporter&>(AImporter);
}

TdxDocumentModelUnitConverter& PictureUnits(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return *AImporter.DocumentModel()->UnitConverter();
}

const TdxMLDictionary<TdxRichEditShapeRelativeHorizontalPosition>& VmlHorizontalPositionTable() {
  using E = TdxRichEditShapeRelativeHorizontalPosition;
  // Built on the first call and shared from then on. Each word is given twice because a table
  // value has two spellings, and the import looks up the Open XML one.
  static const TdxMLDictionary<E> table = [] {
    TdxMLDictionary<E> result;
    const std::pair<E, const char16_t*> rows[] = {{E::Column, u"text"},
                                                  {E::Margin, u"margin"},
                                                  {E::Page, u"page"},
                                                  {E::Character, u"char"},
                                                  {E::LeftMargin, u"left-margin-area"},
                                                  {E::RightMargin, u"right-margin-area"},
                                                  {E::InsideMargin, u"inner-margin-area"},
                                                  {E::OutsideMargin, u"outer-margin-area"}};
    for (const auto& [key, value] : rows)
      result.Add(key, TdxWordProcessingMLValue(value, value));
    return result;
  }();
  return table;
}

const TdxMLDictionary<TdxRichEditShapeRelativeVerticalPosition>& VmlVerticalPositionTable() {
  using E = TdxRichEditShapeRelativeVerticalPosition;
  // Note that "text" means Paragraph here but Column in the horizontal table, so the two cannot be
  // merged.
  static const TdxMLDictionary<E> table = [] {
    TdxMLDictionary<E> result;
    const std::pair<E, const char16_t*> rows[] = {{E::Margin, u"margin"},
                                                  {E::Page, u"page"},
                                                  {E::Line, u"line"},
                                                  {E::Paragraph, u"text"},
                                                  {E::TopMargin, u"top-margin-area"},
                                                  {E::BottomMargin, u"bottom-margin-area"},
                                                  {E::InsideMargin, u"inner-margin-area"},
                                                  {E::OutsideMargin, u"outer-margin-area"}};
    for (const auto& [key, value] : rows)
      result.Add(key, TdxWordProcessingMLValue(value, value));
    return result;
  }();
  return table;
}

// A VML colour: "#rgb", "#rrggbb", a highlight colour's name, with an
// optional "[index]" after it.
TdxAlphaColor GetMSWordColorValue(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                  TdxXmlReader& AReader, StringView AName) {
  // A result of 0 means that no colour was given; the callers test for it before they set or
  // replace a colour.
  String text = AReader.GetAttribute(AName);
  if (text.empty())
    return 0;
  String cleaned;
  for (const Char ch : text)
    if (ch != u'#')
      cleaned += ch;
  // Cuts from the first opening to the last closing bracket: "4f81bd [3204]" becomes "4f81bd "
  // with a blank at the end. That is why the trimming comes after this step.
  const size_t open = cleaned.find(u'[');
  const size_t close = cleaned.rfind(u']');
  if (open != String::npos && close != String::npos && close >= open)
    cleaned.erase(open, close - open + 1);
  cleaned = Trim(cleaned);
  // Names are tried before the text is read as hex digits, since the padding and cutting below
  // would spoil a name.
  for (const auto& [color, value] : HighlightColorTable().Rows())
    if (value.FOpenXmlValue == cleaned)
      return color;
  // Brings the text to six digits: longer text is cut, "f80" has each digit doubled to "ff8800",
  // and other short text gets zeros in front, so that "ff" becomes "0000ff".
  if (cleaned.size() >= 6)
    cleaned.resize(6);
  else if (cleaned.size() == 3)
    cleaned = String{cleaned[0], cleaned[0], cleaned[1], cleaned[1], cleaned[2], cleaned[2]};
  else
    cleaned = String(6 - cleaned.size(), u'0') + cleaned;
  return static_cast<TdxWordProcessingMLBaseImporter&>(AImporter).ConvertToColor(cleaned, 0);
}

// Characters no file name may hold; a target with one names no picture.
bool HasInvalidFileNameCharacters(const String& AText) {
  // Slashes are let through on purpose, as the text checked is a path inside the package and not a
  // bare name.
  for (const Char ch : AText)
    if (ch < 0x20 || ch == u'"' || ch == u'<' || ch == u'>' || ch == u'|')
      return true;
  return false;
}

// ---- w:pict and w:object ----------------------------------------------------

class TdxInlineObjectDestination : public TdxElementDestination {
public:
  // Makes one import info for the whole element. The shape and its children write their findings
  // into it through plain pointers, and nothing reaches the document before this element closes.
  explicit TdxInlineObjectDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter),
        FFloatingObjectImportInfo(
            std::make_unique<TdxFloatingObjectImportInfo>(AImporter.PieceTable())) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  bool IsLeftOutOnFault() const override { return true; }
  static const TdxElementHandlerTable& Table();

  TdxFloatingObjectImportInfo* FloatingObjectImportInfo() const {
    return FFloatingObjectImportInfo.get();
  }
  TdxFloatingObjectProperties* FloatingObject() const {
    return FFloatingObjectImportInfo->FloatingObjectProperties();
  }
  // The shape's style attribute, stored when v:shape opens and read again when this element
  // closes.
  String FStyle;

  // By now the children have been read, so style, picture and text box content are known. The text
  // box is cleaned up after the insertion, because only then is it settled whether its content was
  // used.
  void ProcessElementClose(TdxXmlReader&) override {
    InsertObject();
    DiscardUnusedTextBox(*FFloatingObjectImportInfo);
  }

private:
  // Chooses one of four results in this order: a floating text box, nothing when there is no
  // picture, a floating picture, or an inline picture.
  void InsertObject() {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    TdxFloatingObjectImportInfo& info = *FFloatingObjectImportInfo;
    if (info.FShapeType == VmlTextBoxShapeType && info.FTextBoxContent) {
      info.FIsFloatingObject = true;
      // A text box has no picture to take a natural size from, so the parser starts from a size of
      // zero.
      TdxInlinePictureCssParser parser(importer.DocumentModel(), {0, 0});
      parser.ParseAttribute(FStyle);
      ApplyCssProperties(parser);
      info.InsertFloatingObject(importer.Position());
      return;
    }
    if (!info.FImage)
      return;
    // The picture's own size is both the starting point for the parser and, for an inline picture,
    // the base of the scale. The two must be in the same unit, here model units.
    const TSize original = info.FImage->CalculateImageSizeInModelUnits(PictureUnits(importer));
    TdxInlinePictureCssParser parser(importer.DocumentModel(), original);
    parser.ParseAttribute(FStyle);
    if (IsAbsolutePosition()) {
      // Set before the insertion, together with the properties from the style, so that
      // InsertFloatingObject finds the info complete.
      info.FIsFloatingObject = true;
      ApplyCssProperties(parser);
      info.InsertFloatingObject(importer.Position());
      return;
    }
    const TSize scale = CalculatePictureScale(original, parser);
    // An inline picture has no shape of its own to carry the fill, so the colour is passed along
    // with it, or 0 if none was set.
    const TdxAlphaColor fill = info.Shape()->UseFillColor() ? info.Shape()->FillColor() : 0;
    importer.PieceTable()->AppendImage(importer.Position(), info.FImage.get(),
                                       static_cast<float>(scale.cx), static_cast<float>(scale.cy),
                                       fill, false);
  }

  // A picture floats if its style holds this text; without it, as with an empty style, the picture
  // goes inline.
  bool IsAbsolutePosition() const { return FStyle.find(u"position:absolute") != String::npos; }

  // Turns the size from the style into percent of the picture's own size, for width and height
  // apart. A picture 200 wide with a style width of 300 gets 150. With no style it keeps its size
  // at 100 percent.
  TSize CalculatePictureScale(TSize AOriginal, const TdxInlinePictureCssParser& AParser) const {
    if (FStyle.empty())
      return {100, 100};
    auto axis = [](int32_t ASize, int32_t AOriginalSize) {
      // Guards the division below; a picture without extent on this axis gets the smallest scale.
      if (AOriginalSize == 0)
        return 1;
      // The product is formed in 64 bits, since 100 times a size above about 21 million would
      // overflow 32. The division cuts the fraction, so 1 of 300 gives 0, which the clamp lifts to
      // 1.
      const int64_t scale = int64_t(100) * ASize / AOriginalSize;
      return static_cast<int32_t>(std::clamp<int64_t>(scale, 1, MaxInt));
    };
    return {axis(AParser.FSize.cx, AOriginal.cx), axis(AParser.FSize.cy, AOriginal.cy)};
  }

  // Copies the parsed style to the floating object, its text box and its shape. Order, size,
  // distances and offset are set in any case; the guarded settings stay untouched when the style
  // does not give them, so that they do not count as set.
  void ApplyCssProperties(const TdxInlinePictureCssParser& AParser) {
    TdxFloatingObjectProperties& floating = *FloatingObject();
    floating.SetZOrder(AParser.FZOrder);
    floating.SetActualSize(AParser.FSize);
    floating.SetTopDistance(AParser.FTopDistance);
    floating.SetBottomDistance(AParser.FBottomDistance);
    floating.SetLeftDistance(AParser.FLeftDistance);
    floating.SetRightDistance(AParser.FRightDistance);
    floating.SetOffset(AParser.FOffset);
    // None is not passed on, so the offset set above decides the place.
    if (AParser.FHorizontalPositionAlignment != TdxRichEditShapeHorizontalAlignment::None)
      floating.SetHorizontalPositionAlignment(AParser.FHorizontalPositionAlignment);
    if (AParser.FVerticalPositionAlignment != TdxRichEditShapeVerticalAlignment::None)
      floating.SetVerticalPositionAlignment(AParser.FVerticalPositionAlignment);
    if (AParser.FUseRelativeWidth)
      floating.SetRelativeWidth(TdxDrawingObjectRelativeHorizontalSize::Create(
          AParser.FFromWidth, AParser.FWidthPercent));
    if (AParser.FUseRelativeHeight)
      floating.SetRelativeHeight(TdxDrawingObjectRelativeVerticalSize::Create(
          AParser.FFromHeight, AParser.FHeightPercent));
    // An unknown or empty word falls back to Column here and to Paragraph below.
    floating.SetHorizontalPositionType(VmlHorizontalPositionTable().GetKeyByOpenXmlStringDef(
        AParser.FHorizontalPositionType, TdxRichEditShapeRelativeHorizontalPosition::Column));
    floating.SetVerticalPositionType(VmlVerticalPositionTable().GetKeyByOpenXmlStringDef(
        AParser.FVerticalPositionType, TdxRichEditShapeRelativeVerticalPosition::Paragraph));
    TdxTextBoxProperties& textBox = *FFloatingObjectImportInfo->TextBoxProperties();
    // Top is skipped, leaving the text box property as it was.
    if (AParser.FTextBoxVerticalAlignment != TdxVerticalAlignment::Top)
      textBox.SetVerticalAlignment(AParser.FTextBoxVerticalAlignment);
    if (AParser.FUseWrapText)
      textBox.SetWrapText(AParser.FWrapText);
    if (AParser.FUseRotation)
      FFloatingObjectImportInfo->Shape()->SetRotation(AParser.FRotation);
  }

  // Owns the info. The pointers the children hold are good as long as this destination lives,
  // which is longer than any child, as children close first.
  std::unique_ptr<TdxFloatingObjectImportInfo> FFloatingObjectImportInfo;
};

// w:pict: the same as w:object.
class TdxInlinePictureDestination : public TdxInlineObjectDestination {
public:
  using TdxInlineObjectDestination::TdxInlineObjectDestination;
};

// ---- v:shape ----------------------------------------------------------------

class TdxVMLShapeDestination : public TdxElementDestination {
public:
  // While this constructor runs, the new destination is not yet on the stack, so the top is still
  // the surrounding w:pict or w:object. The unchecked cast holds because the shape handler is
  // registered in that class's table alone.
  explicit TdxVMLShapeDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter),
        FInlineObjectDestination(
            static_cast<TdxInlineObjectDestination*>(AImporter.PeekDestination())) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();

  TdxFloatingObjectImportInfo* FloatingObjectImportInfo() const {
    return FInlineObjectDestination->FloatingObjectImportInfo();
  }
  TdxFloatingObjectProperties* FloatingObject() const {
    return FInlineObjectDestination->FloatingObject();
  }
  const String& Style() const { return FInlineObjectDestination->FStyle; }

  // The style must be stored now and not at the close, because the imagedata child takes a copy of
  // it when it is created.
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    FInlineObjectDestination->FStyle = AReader.GetAttribute(u"style");
    ReadFloatingObjectProperties(AReader);
    ReadShapeProperties(AReader);
    // The id serves as a name only where none is set yet, so a second shape in the same element
    // does not rename the object.
    const String id = AReader.GetAttribute(u"id");
    if (!id.empty() && FloatingObjectImportInfo()->FName.empty())
      FloatingObjectImportInfo()->FName = id;
  }
  // Outline and fill wait for the close, because a textbox child is what sets the shape type. At
  // the opening tag a text box could not yet be told from a picture.
  void ProcessElementClose(TdxXmlReader&) override {
    if (FloatingObjectImportInfo()->FShapeType == VmlTextBoxShapeType)
      ApplyTextBoxShapeProperties();
    else
      ApplyPictureShapeProperties();
  }

private:
  static bool GetBoolValue(const String& AValue) { return AValue == u"t"; }

  void ReadFloatingObjectProperties(TdxXmlReader& AReader) {
    TdxFloatingObjectProperties& floating = *FloatingObject();
    const String side = AReader.GetAttribute(u"side");
    if (!side.empty())
      floating.SetTextWrapSide(
          TextWrapSideTable().GetKeyByStringDef(side, TdxDrawingObjectTextWrapSide::Both));
    const String inCell = AReader.GetAttribute(u"allowincell", VmlOfficeNamespace);
    // Without the attribute the object is laid out in the table cell, so the property is set in
    // either case. Overlap, below, is set only when the attribute is there.
    floating.SetLayoutInTableCell(inCell.empty() || GetBoolValue(inCell));
    const String overlap = AReader.GetAttribute(u"allowoverlap", VmlOfficeNamespace);
    if (!overlap.empty())
      floating.SetAllowOverlap(GetBoolValue(overlap));
  }

  void ReadShapeProperties(TdxXmlReader& AReader) {
    const String stroked = AReader.GetAttribute(u"stroked");
    // VML draws the outline and the fill unless told not to, so an absent attribute counts as true
    // and just "f" and "false" switch it off. The same test serves for filled.
    FIsStroked = stroked != u"f" && stroked != u"false";
    const String filled = AReader.GetAttribute(u"filled");
    FIsFilled = filled != u"f" && filled != u"false";
    FOutlineColor = GetMSWordColorValue(Importer(), AReader, u"strokecolor");
    FFillColor = GetMSWordColorValue(Importer(), AReader, u"fillcolor");
    // White is the VML default for the fill. The outline colour stays 0 when absent, because text
    // boxes and pictures treat that case differently at the close.
    if (FFillColor == 0)
      FFillColor = 0xFFFFFFFFu;
    FOutlineWidth = Importer().GetFloatValueInPoints(AReader, u"strokeweight", OutlineWidthNotSet);
  }

  int32_t OutlineWidthInModelUnits(float APoints) {
    // Rounds to the nearest whole unit before the conversion to an integer, which keeps thin lines
    // closer to their width than cutting would.
    return TdxDocumentModelUnitConverter::ToInt(
        std::nearbyint(static_cast<double>(PictureUnits(Importer()).PointsToModelUnitsF(APoints))));
  }

  // A text box gets the VML defaults for what its shape does not say: a black outline, 0.75 points
  // wide.
  void ApplyTextBoxShapeProperties() {
    TdxShape& shape = *FloatingObjectImportInfo()->Shape();
    if (FIsStroked)
      shape.SetOutlineColor(FOutlineColor != 0 ? FOutlineColor : 0xFF000000u);
    if (FIsFilled && FFillColor != 0)
      shape.SetFillColor(FFillColor);
    const float width = FOutlineWidth == OutlineWidthNotSet ? 0.75f : FOutlineWidth;
    shape.SetOutlineWidth(OutlineWidthInModelUnits(width));
  }

  // A picture gets an outline colour or width only if the shape names one. Applying the text box
  // defaults here would put a black frame around ordinary pictures.
  void ApplyPictureShapeProperties() {
    TdxShape& shape = *FloatingObjectImportInfo()->Shape();
    if (FIsStroked && FOutlineColor != 0)
      shape.SetOutlineColor(FOutlineColor);
    if (FIsFilled && FFillColor != 0)
      shape.SetFillColor(FFillColor);
    if (FOutlineWidth != OutlineWidthNotSet)
      shape.SetOutlineWidth(OutlineWidthInModelUnits(FOutlineWidth));
  }

  // Not owned: the surrounding destination, which outlives this one.
  TdxInlineObjectDestination* FInlineObjectDestination;
  bool FIsStroked = true;
  bool FIsFilled = true;
  TdxAlphaColor FOutlineColor = 0;
  TdxAlphaColor FFillColor = 0;
  float FOutlineWidth = OutlineWidthNotSet;
};

// Valid in the child handlers of v:shape alone, where the shape is still the top of the stack.
// Called after a child has been pushed, the cast would hit the wrong type.
TdxVMLShapeDestination* ShapeParent(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return static_cast<TdxVMLShapeDestination*>(AImporter.PeekDestination());
}

// v:imagedata: the picture of the relation r:id names.
class TdxVMLImageDataDestination : public TdxLeafElementDestination {
public:
  // Takes its own copy of the style, moved into the field, while the info stays with the
  // surrounding object.
  TdxVMLImageDataDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                             TdxFloatingObjectImportInfo* AInfo, String AStyle)
      : TdxLeafElementDestination(AImporter), FFloatingObjectImportInfo(AInfo),
        FStyle(std::move(AStyle)) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxOpenXmlImporter& importer = PictureImporter(Importer());
    const String id = AReader.GetAttribute(u"id", VmlRelationshipsNamespace);
    // Leaving here stores no image, and without one InsertObject puts no picture into the
    // document.
    if (id.empty() || !importer.DocumentModel()->DocumentCapabilities()->InlinePicturesAllowed())
      return;
    const String target = importer.LookupRelationTargetById(importer.DocumentRelations(), id,
                                                            importer.DocumentRootFolder(), {});
    if (HasInvalidFileNameCharacters(target))
      return;
    // The dot counts only after the last slash: "media/image1.wmf" gives ".wmf", while
    // "a.b/image1" gives no extension.
    const size_t slash = target.rfind(u'/');
    const size_t dot = target.rfind(u'.');
    const String extension = dot != String::npos && (slash == String::npos || dot > slash)
                                 ? target.substr(dot)
                                 : String();
    std::unique_ptr<TdxOfficeImageReference> image;
    // A wmf picture is loaded with a size, which has to come from the style, so without a style it
    // is not loaded. Other pictures are looked up by the relation alone.
    if (extension != u".wmf") {
      image = importer.LookupImageByRelationId(id, importer.DocumentRootFolder());
    } else if (!FStyle.empty()) {
      TdxInlinePictureCssParser parser(importer.DocumentModel(), {100, 100});
      parser.ParseAttribute(FStyle);
      image = importer.LookupMetafileByRelationId(id, importer.DocumentRootFolder(),
                                                  parser.FSize.cx, parser.FSize.cy);
    }
    // A failed lookup leaves an image found earlier in place.
    if (image)
      FFloatingObjectImportInfo->FImage = std::move(image);
  }

private:
  TdxFloatingObjectImportInfo* FFloatingObjectImportInfo;
  String FStyle;
};

// w10:wrap: type and side in their VML spellings.
class TdxWrapDestination : public TdxLeafElementDestination {
public:
  TdxWrapDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                     TdxFloatingObjectProperties* AFloatingObject)
      : TdxLeafElementDestination(AImporter), FFloatingObject(AFloatingObject) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxDrawingObjectTextWrapType type{};
    // An unknown or absent type changes nothing. The side below works the same way, and since this
    // element is read after the shape's opening tag, its side replaces the one given there.
    if (TextWrapTypeTable().TryGetKeyByWordMLString(AReader.GetAttribute(u"type"), type))
      FFloatingObject->SetTextWrapType(type);
    TdxDrawingObjectTextWrapSide side{};
    if (TextWrapSideTable().TryGetKeyByWordMLString(AReader.GetAttribute(u"side"), side))
      FFloatingObject->SetTextWrapSide(side);
  }

private:
  TdxFloatingObjectProperties* FFloatingObject;
};

// Reads the lock on the aspect ratio. Without the attribute the property is not touched, so it
// does not count as set.
class TdxShapeLockDestination : public TdxLeafElementDestination {
public:
  TdxShapeLockDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                          TdxFloatingObjectProperties* AProperties)
      : TdxLeafElementDestination(AImporter), FFloatingObjectProperties(AProperties) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    const String value = AReader.GetAttribute(u"aspectratio");
    if (!value.empty())
      FFloatingObjectProperties->SetLockAspectRatio(value == u"t");
  }

private:
  TdxFloatingObjectProperties* FFloatingObjectProperties;
};

// The element has no value to read; its presence alone locks the anchor.
class TdxAnchorLockDestination : public TdxLeafElementDestination {
public:
  TdxAnchorLockDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                           TdxFloatingObjectProperties* AProperties)
      : TdxLeafElementDestination(AImporter), FFloatingObjectProperties(AProperties) {}
  void ProcessElementOpen(TdxXmlReader&) override { FFloatingObjectProperties->SetLocked(true); }

private:
  TdxFloatingObjectProperties* FFloatingObjectProperties;
};

// Stands after the child classes because its handlers create them and need their full definitions.
// The handlers capture nothing and fetch the shape from the importer on each call, so one table
// can serve every import.
const TdxElementHandlerTable& TdxVMLShapeDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(
        u"imagedata",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          TdxVMLShapeDestination* shape = ShapeParent(AImporter);
          return new TdxVMLImageDataDestination(AImporter, shape->FloatingObjectImportInfo(),
                                                shape->Style());
        });
    result.Add(
        u"wrap",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxWrapDestination(AImporter, ShapeParent(AImporter)->FloatingObject());
        });
    result.Add(
        u"lock",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxShapeLockDestination(AImporter, ShapeParent(AImporter)->FloatingObject());
        });
    result.Add(
        u"textbox",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          TdxFloatingObjectImportInfo* info = ShapeParent(AImporter)->FloatingObjectImportInfo();
          // This mark makes the shape close with the text box defaults and lets InsertObject
          // choose the text box path.
          info->FShapeType = VmlTextBoxShapeType;
          return CreateDocxTextBoxDestination(AImporter, info);
        });
    result.Add(
        u"anchorlock",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxAnchorLockDestination(AImporter, ShapeParent(AImporter)->FloatingObject());
        });
    return result;
  }();
  return table;
}

// Defined down here since its handler creates a TdxVMLShapeDestination, which must be complete by
// then. Both w:pict and w:object use this table, as the derived class does not override it.
const TdxElementHandlerTable& TdxInlineObjectDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(
        u"shape",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxVMLShapeDestination(AImporter);
        });
    return result;
  }();
  return table;
}

} // namespace

// Gives the rest of the importer a way to create these destinations, whose classes are hidden in
// the unnamed namespace. The caller receives a newly allocated object.
TdxDestination*
CreateDocxInlineObjectDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                  bool APicture) {
  if (APicture)
    return new TdxInlinePictureDestination(AImporter);
  return new TdxInlineObjectDestination(AImporter);
}

// Each call builds its static table if that has not happened yet, and calling again does no harm.
// Run ahead of an import, it leaves the later calls with nothing but reading; a new table of this
// kind belongs in the list.
void CreateDocxPictureHandlerTables() {
  TdxInlineObjectDestination::Table();
  TdxVMLShapeDestination::Table();
  VmlHorizontalPositionTable();
  VmlVerticalPositionTable();
}

} // namespace zendrel
