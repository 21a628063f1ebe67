// Pictures and drawings of the .docx package: pictures stored once per part
// under media/ with their relationships and content types, and the DrawingML
// drawing of inline pictures, floating pictures and text boxes (the text
// box with its VML fallback).
#include <cmath>

#include "engine/formatting/CharacterProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlineObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/options/ExportOptions.h"
#include "engine/units/UnitConverter.h"
#include "formats/docx/OpenXmlExporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlWriter.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Turns picture runs and floating-object anchor runs into DrawingML inside the document content,
// and stores the pictures they show in the package. An export call fills a TDrawingObject, and the
// frame, graphic and shape writers then read only that, so inline and floating objects share one
// path. Elements open and close with the lifetime of C++ locals, so declaration order and braces
// decide the nesting of the XML. Picture relations come from per-part tables on a stack, while the
// image counter and the drawing ids run on from one object to the next. A text box is written
// twice, as a DrawingML shape and as VML.
constexpr StringView WpDrawingNamespace =
    u"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr StringView DrawingMLNamespace = u"http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr StringView PictureNamespace = u"http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr StringView McNamespace = u"http://schemas.openxmlformats.org/markup-compatibility/2006";
constexpr StringView WpsNamespace =
    u"http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
constexpr StringView Wp14Namespace =
    u"http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing";

// Looks up the key, then the fallback, and gives an empty string when the table has neither. A
// caller that passes the key as its own fallback therefore has no second choice, and a missing
// entry ends up as empty text or an empty attribute.
template <class T>
String TableValue(const TdxMLDictionary<T>& ATable, T AKey, T AFallback) {
  TdxWordProcessingMLValue value;
  if (!ATable.TryGetValue(AKey, value) && !ATable.TryGetValue(AFallback, value))
    return String();
  return value.FOpenXmlValue;
}

} // namespace

// What the drawing frame reads of an inline picture or a floating object.
struct TdxOpenXmlExporter::TDrawingObject {
  // Selects anchor rather than inline for the frame. When it is true, Properties must be set,
  // because the position, wrap and relative size writers dereference it without a check.
  bool IsFloatingObject = false;
  String Name;
  // In model units. A negative side is clamped to 0 where the extents are written.
  TSize ActualSize;
  // Borrowed from the anchor run, and null for an inline picture, which is why the frame tests it
  // before it writes the aspect ratio lock.
  TdxFloatingObjectProperties* Properties = nullptr;
  // Null for an inline picture, which then has no rotation and no outline.
  TdxShape* Shape = nullptr;
  // The inline picture's fill.
  bool IsInline = false;
  // Read only when IsInline is set. A floating object takes its fill from Shape instead, so no
  // object gets two fills.
  TdxAlphaColor InlineFillColor = 0;
};

// ---- Pictures -------------------------------------------------------------------

String TdxOpenXmlExporter::GetImageRelationId(TdxOfficeImageReference* AImage) {
  // The key is the address of the image, not its content: two references to one image share a
  // file, while equal images at two addresses are stored twice. The reference must hold an image,
  // since the key is dereferenced below; both export methods check this before they start a
  // drawing.
  TdxOfficeImage* key = AImage->Image();
  // Only the table on top of the stack is searched, because a relation id means something only
  // within its own part. The top of the relations stack must belong to the same part, or the id
  // would be recorded where the drawing cannot find it.
  auto& stored = FExportedImageTableStack.back();
  const auto found = stored.find(key);
  if (found != stored.end())
    return found->second;
  // The counter is not kept per part, so file names stay unique when several parts hold pictures.
  // If it stood at 4, the next picture is image5 and its relation Relimage5.
  const String imageId = u"image" + IntToStr(++FImageCounter);
  const String target = ExportImageFile(*key, imageId);
  const String relationId = u"Rel" + imageId;
  FImageRelationsTableStack.back().emplace_back(relationId, target);
  // Remembered last: if storing the file throws, no id is left behind for a picture that was not
  // written.
  stored.emplace(key, relationId);
  return relationId;
}

// Stores the picture and returns the target for its relationship. With the id image5 and the
// extension png, the package entry is media\image5.png and the target /media/image5.png; the
// alternate folder puts word in front of both. The two paths must be changed together, or the
// relationship points at nothing.
String TdxOpenXmlExporter::ExportImageFile(TdxOfficeImage& AImage, const String& AImageId) {
  const String extension = GetImageFileExtension(AImage);
  // One content type is recorded per extension, and the first picture with that extension decides
  // it. Later pictures add nothing, so the list has no duplicate extensions from here.
  bool known = false;
  for (const auto& [usedExtension, type] : FUsedContentTypes)
    known = known || usedExtension == extension;
  if (!known) {
    String type = TdxOfficeImage::GetContentType(AImage.RawFormat());
    // A format without a content type of its own is declared as PNG, so that the extension never
    // goes without a type.
    if (type.empty())
      type = TdxOfficeImage::GetContentType(TdxOfficeImageFormat::Png);
    FUsedContentTypes.emplace_back(extension, type);
  }
  const bool alternateFolder =
      DocumentModel()->DocumentExportOptions()->OpenXml()->AlternateImageFolder();
  const String fileName = AImageId + u"." + extension;
  AddPackageImage((alternateFolder ? u"word\\media\\" : u"media\\") + fileName, AImage);
  return (alternateFolder ? u"/word/media/" : u"/media/") + fileName;
}

// ---- Element writers ------------------------------------------------------------

void TdxOpenXmlExporter::WriteDrawingStart(StringView APrefix, StringView ATag) {
  // Maps the prefix to its namespace. There is no error for an unknown prefix: whatever is not
  // matched falls through to the wp14 namespace, so a new prefix needs its own branch here.
  StringView ns;
  if (APrefix == u"wp")
    ns = WpDrawingNamespace;
  else if (APrefix == u"a")
    ns = DrawingMLNamespace;
  else if (APrefix == u"pic")
    ns = PictureNamespace;
  else if (APrefix == u"mc")
    ns = McNamespace;
  else if (APrefix == u"wps")
    ns = WpsNamespace;
  else
    ns = Wp14Namespace;
  FDocumentContentWriter->WriteStartElement(APrefix, ATag, ns);
}

// Closes the innermost open element, whatever its name, so each call must pair with one
// WriteDrawingStart. TDrawingElement keeps that pairing.
void TdxOpenXmlExporter::WriteDrawingEnd() {
  FDocumentContentWriter->WriteEndElement();
}

// Opens an element on construction and closes it at the end of the scope. Locals are destroyed in
// reverse order, so elements declared one after another in a scope nest, and siblings need braces
// of their own. Attributes have to be written before the next element is declared, while the start
// tag is still open.
class TdxOpenXmlExporter::TDrawingElement {
public:
  TDrawingElement(TdxOpenXmlExporter& AExporter, StringView APrefix, StringView ATag)
      : FExporter(AExporter), FUncaught(std::uncaught_exceptions()) {
    FExporter.WriteDrawingStart(APrefix, ATag);
  }
  // May throw, because writing the end tag may fail; a destructor is noexcept by default and would
  // end the program instead.
  ~TDrawingElement() noexcept(false) {
    // The end tag is left out when the scope is being left by an exception, so that a second one
    // cannot arise during unwinding. Comparing counts instead of testing for any exception keeps
    // this right for an element created while an earlier exception is already being handled.
    if (std::uncaught_exceptions() == FUncaught)
      FExporter.WriteDrawingEnd();
  }
  TDrawingElement(const TDrawingElement&) = delete;
  TDrawingElement& operator=(const TDrawingElement&) = delete;

private:
  TdxOpenXmlExporter& FExporter;
  int FUncaught;
};

// Used for sizes, offsets and text box margins. Wrap distances and outline widths go through
// DistanceToEmu, which rounds to whole twips on the way.
int64_t TdxOpenXmlExporter::ModelUnitsToEmu(int32_t AValue) {
  return DocumentModel()->UnitConverter()->ModelUnitsToEmuL(AValue);
}

// One twip is 635 EMU, which is 91440 / 144. The value is widened before the multiplication, so a
// large distance does not overflow 32 bits: 144 twips, a tenth of an inch, give 91440.
int64_t TdxOpenXmlExporter::DistanceToEmu(int32_t AValue) {
  return static_cast<int64_t>(ModelUnitsToTwips(AValue)) * 91440 / 144;
}

// ---- Runs -----------------------------------------------------------------------

void TdxOpenXmlExporter::ExportInlineObject(TdxInlinePictureRun* ARun) {
  // A run without an image writes nothing at all. Properties and Shape stay null in the object
  // built below, which steers the frame and shape writers past their floating parts.
  if (!ARun->Image())
    return;
  TDrawingObject object;
  object.ActualSize = ARun->ActualSize();
  object.IsInline = true;
  object.InlineFillColor = ARun->Properties()->FillColor();
  WriteDrawing(object, ARun->Image());
}

void TdxOpenXmlExporter::ExportFloatingObjectAnchorRun(TdxFloatingObjectAnchorRun* ARun) {
  auto* picture = dynamic_cast<TdxPictureFloatingObjectContent*>(ARun->Content());
  auto* textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(ARun->Content());
  // Content that is neither a picture nor a text box is dropped before the run element opens, so
  // no empty run is left for it.
  if (!picture && !textBox)
    return;
  TDrawingObject object;
  object.IsFloatingObject = true;
  object.Name = ARun->Name();
  object.Properties = ARun->FloatingObjectProperties();
  object.ActualSize = object.Properties->ActualSize();
  object.Shape = ARun->Shape();
  TElement run(*this, u"r");
  if (picture) {
    // The run properties come first in the run. They are written even for a picture without an
    // image, which leaves a run holding no drawing. A text box writes its run properties later,
    // inside the Choice.
    ExportRunProperties(ARun);
    if (picture->Image())
      WriteDrawing(object, picture->Image());
    return;
  }
  WriteTextBoxAlternateContent(ARun, *textBox, object);
}

void TdxOpenXmlExporter::WriteDrawing(const TDrawingObject& AObject,
                                      TdxOfficeImageReference* AImage) {
  TElement drawing(*this, u"drawing");
  TDrawingElement frame(*this, u"wp", AObject.IsFloatingObject ? u"anchor" : u"inline");
  const int32_t id = DrawingElementId();
  const String name = GetDrawingObjectName(AObject.Name, u"Picture", id);
  // The id is read and used for the name before the counter moves on; the same id then goes into
  // both the frame and the picture, so it must be kept in the local.
  IncrementDrawingElementId();
  WriteDrawingFrame(AObject, name, id);
  WritePictureGraphic(AObject, AImage, id);
  // The relative sizes belong to the anchor only and have to follow the graphic.
  if (AObject.IsFloatingObject)
    WriteRelativeSizes(AObject);
}

// ---- The frame ------------------------------------------------------------------

void TdxOpenXmlExporter::WriteDrawingFrame(const TDrawingObject& AObject, const String& AName,
                                           int32_t AElementId) {
  // Writes the children of wp:anchor or wp:inline up to the graphic. Their order is fixed by the
  // schema: simplePos, the horizontal and vertical position, extent, effectExtent, the wrap,
  // docPr, then the frame properties. An inline picture gets only extent and docPr, as it has
  // neither properties nor a shape.
  TdxXmlWriter& writer = *FDocumentContentWriter;
  TdxFloatingObjectProperties* properties = AObject.Properties;
  if (AObject.IsFloatingObject) {
    auto flag = [&](StringView AAttr, bool AValue) {
      writer.WriteAttributeString(AAttr, AValue ? u"1" : u"0");
    };
    // The flag is 0, so readers ignore the simplePos element written below, but the schema still
    // demands that the element be there.
    writer.WriteAttributeString(u"simplePos", u"0");
    flag(u"allowOverlap", properties->AllowOverlap());
    flag(u"behindDoc", properties->IsBehindDoc());
    flag(u"layoutInCell", properties->LayoutInTableCell());
    flag(u"locked", properties->Locked());
    writer.WriteAttributeString(u"relativeHeight", IntToStr(properties->ZOrder()));
    auto distance = [&](StringView AAttr, bool AUse, int32_t AValue) {
      // A distance that is unset, zero or negative is left out, as the attribute cannot hold a
      // negative number.
      if (AUse && AValue > 0)
        writer.WriteAttributeString(AAttr, IntToStr(DistanceToEmu(AValue)));
    };
    distance(u"distB", properties->UseBottomDistance(), properties->BottomDistance());
    distance(u"distL", properties->UseLeftDistance(), properties->LeftDistance());
    distance(u"distR", properties->UseRightDistance(), properties->RightDistance());
    distance(u"distT", properties->UseTopDistance(), properties->TopDistance());
    if (properties->UseHidden())
      flag(u"hidden", properties->Hidden());
    {
      TDrawingElement simple(*this, u"wp", u"simplePos");
      writer.WriteAttributeString(u"x", u"0");
      writer.WriteAttributeString(u"y", u"0");
    }
    const TPoint percent = properties->PercentOffset();
    // A percentage counts only when the axis has no alignment and the value is not 0. Each axis
    // decides for itself: with no alignments and percentages of 0 and 250, the horizontal position
    // is a plain offset and the vertical one a percentage.
    if (properties->HorizontalPositionAlignment() == TdxRichEditShapeHorizontalAlignment::None &&
        properties->UsePercentOffset() && percent.X != 0)
      WritePercentPosition(AObject, true);
    else
      WritePosition(AObject, true);
    if (properties->VerticalPositionAlignment() == TdxRichEditShapeVerticalAlignment::None &&
        properties->UsePercentOffset() && percent.Y != 0)
      WritePercentPosition(AObject, false);
    else
      WritePosition(AObject, false);
  }
  {
    TDrawingElement extent(*this, u"wp", u"extent");
    writer.WriteAttributeString(u"cx",
                                IntToStr(ModelUnitsToEmu(std::max(AObject.ActualSize.cx, 0))));
    writer.WriteAttributeString(u"cy",
                                IntToStr(ModelUnitsToEmu(std::max(AObject.ActualSize.cy, 0))));
  }
  if (AObject.Shape && AObject.Shape->UseRotation())
    WriteEffectExtent(AObject);
  if (AObject.IsFloatingObject)
    WriteWrap(AObject);
  {
    TDrawingElement docPr(*this, u"wp", u"docPr");
    writer.WriteAttributeString(u"id", IntToStr(AElementId));
    // The name can come from the document, so characters that XML forbids are removed; one of them
    // would make the whole part unreadable.
    writer.WriteAttributeString(u"name", RemoveInvalidXmlChars(AName));
  }
  if (properties && properties->UseLockAspectRatio()) {
    TDrawingElement framePr(*this, u"wp", u"cNvGraphicFramePr");
    TDrawingElement locks(*this, u"a", u"graphicFrameLocks");
    writer.WriteAttributeString(u"noChangeAspect", properties->LockAspectRatio() ? u"1" : u"0");
  }
}

// Writes one axis as either an alignment or an offset, never both, since the schema allows one
// child. An alignment wins, and the stored offset is then not written. An unknown reference type
// is written as the page.
void TdxOpenXmlExporter::WritePosition(const TDrawingObject& AObject, bool AHorizontal) {
  TdxFloatingObjectProperties& properties = *AObject.Properties;
  TdxXmlWriter& writer = *FDocumentContentWriter;
  TDrawingElement position(*this, u"wp", AHorizontal ? u"positionH" : u"positionV");
  if (AHorizontal) {
    writer.WriteAttributeString(u"relativeFrom",
                                TableValue(ShapeRelativeHorizontalPositionTable(),
                                           properties.HorizontalPositionType(),
                                           TdxRichEditShapeRelativeHorizontalPosition::Page));
    const auto alignment = properties.HorizontalPositionAlignment();
    if (alignment != TdxRichEditShapeHorizontalAlignment::None) {
      TDrawingElement align(*this, u"wp", u"align");
      writer.WriteString(TableValue(ShapeHorizontalAlignmentTable(), alignment, alignment));
    } else {
      TDrawingElement offset(*this, u"wp", u"posOffset");
      writer.WriteString(IntToStr(ModelUnitsToEmu(properties.Offset().X)));
    }
    return;
  }
  writer.WriteAttributeString(u"relativeFrom",
                              TableValue(ShapeRelativeVerticalPositionTable(),
                                         properties.VerticalPositionType(),
                                         TdxRichEditShapeRelativeVerticalPosition::Page));
  const auto alignment = properties.VerticalPositionAlignment();
  if (alignment != TdxRichEditShapeVerticalAlignment::None) {
    TDrawingElement align(*this, u"wp", u"align");
    writer.WriteString(TableValue(ShapeVerticalAlignmentTable(), alignment, alignment));
  } else {
    TDrawingElement offset(*this, u"wp", u"posOffset");
    writer.WriteString(IntToStr(ModelUnitsToEmu(properties.Offset().Y)));
  }
}

void TdxOpenXmlExporter::WritePercentPosition(const TDrawingObject& AObject, bool AHorizontal) {
  TdxFloatingObjectProperties& properties = *AObject.Properties;
  TdxXmlWriter& writer = *FDocumentContentWriter;
  // A percentage exists only in the wp14 extension, so it goes into a Choice that requires wp14,
  // and the Fallback repeats the axis as a plain position. The braces close the Choice first;
  // without them the Fallback would nest inside it. As the caller has ruled out an alignment, the
  // Fallback holds an offset.
  TDrawingElement alternate(*this, u"mc", u"AlternateContent");
  {
    TDrawingElement choice(*this, u"mc", u"Choice");
    writer.WriteAttributeString(u"Requires", u"wp14");
    TDrawingElement position(*this, u"wp", AHorizontal ? u"positionH" : u"positionV");
    if (AHorizontal)
      writer.WriteAttributeString(u"relativeFrom",
                                  TableValue(ShapeRelativeHorizontalPositionTable(),
                                             properties.HorizontalPositionType(),
                                             TdxRichEditShapeRelativeHorizontalPosition::Page));
    else
      writer.WriteAttributeString(u"relativeFrom",
                                  TableValue(ShapeRelativeVerticalPositionTable(),
                                             properties.VerticalPositionType(),
                                             TdxRichEditShapeRelativeVerticalPosition::Page));
    TDrawingElement offset(*this, u"wp14", AHorizontal ? u"pctPosHOffset" : u"pctPosVOffset");
    writer.WriteString(
        IntToStr(AHorizontal ? properties.PercentOffset().X : properties.PercentOffset().Y));
  }
  TDrawingElement fallback(*this, u"mc", u"Fallback");
  WritePosition(AObject, AHorizontal);
}

// Works out how far a rotated object reaches beyond its unrotated frame. Two corners are turned
// about the centre, and the one lying further out on each axis is compared with half the side. A
// 200 by 200 square at 45 degrees has its corner at 141 instead of 100, so 41 goes on every side.
void TdxOpenXmlExporter::WriteEffectExtent(const TDrawingObject& AObject) {
  const int64_t width = ModelUnitsToEmu(AObject.ActualSize.cx);
  const int64_t height = ModelUnitsToEmu(AObject.ActualSize.cy);
  const int32_t degrees =
      DocumentModel()->UnitConverter()->ModelUnitsToDegree(AObject.Shape->Rotation());
  // The angle, its sine and its cosine in single precision, as the extent
  // of rotated objects has always been computed.
  const float angle = static_cast<float>(degrees * M_PI / 180.0);
  const double s = std::sin(angle);
  const double c = std::cos(angle);
  const int64_t hw = width / 2;
  const int64_t hh = height / 2;
  const auto x1 = static_cast<int64_t>(std::trunc(hw * c - hh * s));
  const auto y1 = static_cast<int64_t>(std::trunc(hw * s + hh * c));
  const auto x2 = static_cast<int64_t>(std::trunc(hw * c + hh * s));
  const auto y2 = static_cast<int64_t>(std::trunc(hw * s - hh * c));
  int64_t e = 0;
  int64_t f = 0;
  if (std::llabs(x1) > std::llabs(x2)) {
    e = std::llabs(std::llabs(x1) - std::llabs(hw));
    f = std::llabs(std::llabs(y2) - std::llabs(hh));
  } else {
    e = std::llabs(std::llabs(x2) - std::llabs(hw));
    f = std::llabs(std::llabs(y1) - std::llabs(hh));
  }
  // At an odd multiple of 90 degrees the sides swap, and the horizontal reach is set to 0. For 200
  // by 100 at 90 degrees, the half width falls from 100 to 50 and needs no room, while the half
  // height grows from 50 to 100, so only top and bottom get 50.
  if ((degrees - 90) % 180 == 0)
    e = 0;
  TDrawingElement extent(*this, u"wp", u"effectExtent");
  TdxXmlWriter& writer = *FDocumentContentWriter;
  writer.WriteAttributeString(u"l", IntToStr(e));
  writer.WriteAttributeString(u"t", IntToStr(f));
  writer.WriteAttributeString(u"r", IntToStr(e));
  writer.WriteAttributeString(u"b", IntToStr(f));
}

void TdxOpenXmlExporter::WriteWrap(const TDrawingObject& AObject) {
  using W = TdxDrawingObjectTextWrapType;
  TdxFloatingObjectProperties& properties = *AObject.Properties;
  TdxWordProcessingMLValue tag;
  const W type = properties.TextWrapType();
  // A wrap type missing from the table writes no wrap element. The polygon and side rules below
  // depend on the type itself, not on the tag found.
  if (!TextWrapTypeTable().TryGetValue(type, tag))
    return;
  TdxXmlWriter& writer = *FDocumentContentWriter;
  TDrawingElement wrap(*this, u"wp", tag.FOpenXmlValue);
  if (type == W::Square || type == W::Tight || type == W::Through)
    writer.WriteAttributeString(u"wrapText",
                                TableValue(TextWrapSideTable(), properties.TextWrapSide(),
                                           TdxDrawingObjectTextWrapSide::Both));
  if (type != W::Tight && type != W::Through)
    return;
  // Tight and through wrapping require a polygon. The one written is the full rectangle, whatever
  // the shape: a start at 0,0 and four lineTo points, the last of which returns to 0,0 and closes
  // the outline.
  TDrawingElement polygon(*this, u"wp", u"wrapPolygon");
  const int points[][2] = {{0, 0}, {0, 21600}, {21600, 21600}, {21600, 0}, {0, 0}};
  bool first = true;
  for (const auto& point : points) {
    TDrawingElement element(*this, u"wp", first ? u"start" : u"lineTo");
    writer.WriteAttributeString(u"x", IntToStr(point[0]));
    writer.WriteAttributeString(u"y", IntToStr(point[1]));
    first = false;
  }
}

void TdxOpenXmlExporter::WriteRelativeSizes(const TDrawingObject& AObject) {
  TdxFloatingObjectProperties& properties = *AObject.Properties;
  TdxXmlWriter& writer = *FDocumentContentWriter;
  // Width and height are independent, so either may be written alone. The value element is
  // declared after its parent and so closes first, at the end of the if block.
  if (properties.UseRelativeHorizontalSize()) {
    const TdxDrawingObjectRelativeHorizontalSize size = properties.RelativeHorizontalSize();
    TDrawingElement relative(*this, u"wp14", u"sizeRelH");
    writer.WriteAttributeString(u"relativeFrom",
                                TableValue(RelativeSizeHorizontalTable(), size.FFrom,
                                           TdxDrawingObjectRelativeFromHorizontal::Page));
    TDrawingElement value(*this, u"wp14", u"pctWidth");
    writer.WriteString(IntToStr(size.FWidth));
  }
  if (properties.UseRelativeVerticalSize()) {
    const TdxDrawingObjectRelativeVerticalSize size = properties.RelativeVerticalSize();
    TDrawingElement relative(*this, u"wp14", u"sizeRelV");
    writer.WriteAttributeString(u"relativeFrom",
                                TableValue(RelativeSizeVerticalTable(), size.FFrom,
                                           TdxDrawingObjectRelativeFromVertical::Page));
    TDrawingElement value(*this, u"wp14", u"pctHeight");
    writer.WriteString(IntToStr(size.FHeight));
  }
}

// ---- The graphic ----------------------------------------------------------------

void TdxOpenXmlExporter::WritePictureGraphic(const TDrawingObject& AObject,
                                             TdxOfficeImageReference* AImage, int32_t AElementId) {
  TdxXmlWriter& writer = *FDocumentContentWriter;
  TDrawingElement graphic(*this, u"a", u"graphic");
  TDrawingElement data(*this, u"a", u"graphicData");
  writer.WriteAttributeString(u"uri", PictureNamespace);
  TDrawingElement picture(*this, u"pic", u"pic");
  {
    TDrawingElement properties(*this, u"pic", u"nvPicPr");
    {
      TDrawingElement cNvPr(*this, u"pic", u"cNvPr");
      writer.WriteAttributeString(u"id", IntToStr(AElementId));
      // The inner name is always built from the id, even when the floating object has a name of
      // its own; that one goes into docPr.
      writer.WriteAttributeString(u"name", u"Picture " + IntToStr(AElementId));
    }
    TDrawingElement cNvPicPr(*this, u"pic", u"cNvPicPr");
  }
  {
    TDrawingElement fill(*this, u"pic", u"blipFill");
    // Stores the picture on its first use in this part and reuses the relation id after that.
    const String relationId = GetImageRelationId(AImage);
    {
      TDrawingElement blip(*this, u"a", u"blip");
      writer.WriteAttributeString(u"r", u"embed", RelationshipsNamespace, relationId);
    }
    // Stretching with an empty fillRect makes the picture cover the whole shape, without tiling or
    // cropping.
    TDrawingElement stretch(*this, u"a", u"stretch");
    TDrawingElement rect(*this, u"a", u"fillRect");
  }
  TDrawingElement shape(*this, u"pic", u"spPr");
  WriteShapeProperties(AObject);
}

// Shared by pictures and text boxes, with the parent element already open. The order is transform,
// geometry, fill, outline, as the schema wants it. The geometry is always a plain rectangle.
void TdxOpenXmlExporter::WriteShapeProperties(const TDrawingObject& AObject) {
  TdxXmlWriter& writer = *FDocumentContentWriter;
  {
    TDrawingElement transform(*this, u"a", u"xfrm");
    if (AObject.Shape && AObject.Shape->UseRotation())
      writer.WriteAttributeString(u"rot", IntToStr(AObject.Shape->Rotation()));
    {
      TDrawingElement offset(*this, u"a", u"off");
      writer.WriteAttributeString(u"x", u"0");
      writer.WriteAttributeString(u"y", u"0");
    }
    TDrawingElement extent(*this, u"a", u"ext");
    writer.WriteAttributeString(u"cx",
                                IntToStr(ModelUnitsToEmu(std::max(AObject.ActualSize.cx, 0))));
    writer.WriteAttributeString(u"cy",
                                IntToStr(ModelUnitsToEmu(std::max(AObject.ActualSize.cy, 0))));
  }
  {
    TDrawingElement geometry(*this, u"a", u"prstGeom");
    writer.WriteAttributeString(u"prst", u"rect");
  }
  if (TdxShape* shape = AObject.Shape) {
    if (shape->UseFillColor())
      WriteFill(shape->FillColor());
    // The outline hangs on its colour: a width without a colour writes no line.
    if (shape->UseOutlineColor()) {
      TDrawingElement line(*this, u"a", u"ln");
      if (shape->UseOutlineWidth())
        writer.WriteAttributeString(u"w", IntToStr(DistanceToEmu(shape->OutlineWidth())));
      WriteFill(shape->OutlineColor());
    }
  }
  if (AObject.IsInline)
    WriteFill(AObject.InlineFillColor);
}

void TdxOpenXmlExporter::WriteFill(TdxAlphaColor AColor) {
  // Zero and transparent white both stand for no fill. Other colours with zero alpha still become
  // a solid fill with an alpha of 0.
  if (AColor == 0 || AColor == 0x00FFFFFF) {
    TDrawingElement none(*this, u"a", u"noFill");
    return;
  }
  TdxXmlWriter& writer = *FDocumentContentWriter;
  TDrawingElement fill(*this, u"a", u"solidFill");
  TDrawingElement color(*this, u"a", u"srgbClr");
  writer.WriteAttributeString(u"val", ConvertColorToString(AColor));
  const uint32_t alpha = AColor >> 24;
  if (alpha != 255) {
    TDrawingElement element(*this, u"a", u"alpha");
    // Opacity is rounded to a whole percent and written in thousandths of a percent: an alpha of
    // 128 is 50.2 percent, rounds to 50 and gives 50000. A full alpha of 255 needs no element.
    const double percent = std::nearbyint(alpha / 255.0 * 100.0);
    writer.WriteAttributeString(u"val", IntToStr(static_cast<int64_t>(percent) * 1000));
  }
}

// ---- Text boxes -----------------------------------------------------------------

void TdxOpenXmlExporter::WriteTextBoxAlternateContent(TdxFloatingObjectAnchorRun* ARun,
                                                      TdxTextBoxFloatingObjectContent& AContent,
                                                      const TDrawingObject& AObject) {
  TdxXmlWriter& writer = *FDocumentContentWriter;
  TDrawingElement alternate(*this, u"mc", u"AlternateContent");
  // Declared outside the Choice because the Fallback builds its name from the same id: both
  // describe one text box.
  int32_t id = 0;
  {
    TDrawingElement choice(*this, u"mc", u"Choice");
    writer.WriteAttributeString(u"Requires", u"wps");
    ExportRunProperties(ARun);
    TElement drawing(*this, u"drawing");
    TDrawingElement anchor(*this, u"wp", u"anchor");
    id = DrawingElementId();
    const String name = GetDrawingObjectName(ARun->Name(), u"Text Box", id);
    // Moved on before the content is exported, so that a drawing inside the text box gets an id of
    // its own.
    IncrementDrawingElementId();
    WriteDrawingFrame(AObject, name, id);
    {
      TDrawingElement graphic(*this, u"a", u"graphic");
      TDrawingElement data(*this, u"a", u"graphicData");
      writer.WriteAttributeString(u"uri", WpsNamespace);
      TDrawingElement shape(*this, u"wps", u"wsp");
      { TDrawingElement cNvSpPr(*this, u"wps", u"cNvSpPr"); }
      {
        TDrawingElement properties(*this, u"wps", u"spPr");
        WriteShapeProperties(AObject);
      }
      {
        TDrawingElement box(*this, u"wps", u"txbx");
        ExportTextBoxContent(AContent);
      }
      WriteTextBoxBodyProperties(AContent);
    }
    // Stands after the braces that close the graphic, as these elements are siblings of it within
    // the anchor.
    WriteRelativeSizes(AObject);
  }
  TDrawingElement fallback(*this, u"mc", u"Fallback");
  ExportVmlTextBox(*ARun->FloatingObjectProperties(), &AContent, ARun->Shape(),
                   GetDrawingObjectName(ARun->Name(), u"Text Box", id));
}

// Writes only what the text box sets, leaving the rest to the reader's defaults. A margin of 0 is
// written when set, because a missing inset means the DrawingML default, which is not 0. The
// autofit choice is a child element, so it must stay after the last attribute.
void TdxOpenXmlExporter::WriteTextBoxBodyProperties(TdxTextBoxFloatingObjectContent& AContent) {
  TdxXmlWriter& writer = *FDocumentContentWriter;
  const TdxTextBoxProperties& box = *AContent.TextBoxProperties();
  TDrawingElement body(*this, u"wps", u"bodyPr");
  if (box.UseWrapText())
    writer.WriteAttributeString(u"wrap", box.WrapText() ? u"square" : u"none");
  if (box.UseLeftMargin())
    writer.WriteAttributeString(u"lIns", IntToStr(ModelUnitsToEmu(box.LeftMargin())));
  if (box.UseTopMargin())
    writer.WriteAttributeString(u"tIns", IntToStr(ModelUnitsToEmu(box.TopMargin())));
  if (box.UseRightMargin())
    writer.WriteAttributeString(u"rIns", IntToStr(ModelUnitsToEmu(box.RightMargin())));
  if (box.UseBottomMargin())
    writer.WriteAttributeString(u"bIns", IntToStr(ModelUnitsToEmu(box.BottomMargin())));
  if (box.UseVerticalAlignment())
    writer.WriteAttributeString(u"anchor",
                                TableValue(TextBoxVerticalAlignmentTable(), box.VerticalAlignment(),
                                           box.VerticalAlignment()));
  if (box.UseUpright())
    writer.WriteAttributeString(u"upright", box.Upright() ? u"1" : u"0");
  if (box.UseResizeShapeToFitText()) {
    TDrawingElement fit(*this, u"a", box.ResizeShapeToFitText() ? u"spAutoFit" : u"noAutofit");
  }
}

} // namespace zendrel
