// Floating text boxes in the VML form: the fallback a package writes next
// to the DrawingML shape, with a shape type, the shape and its CSS-like
// style, the Office and Word extensions and the text box's own content.
#include <charconv>
#include <cmath>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/docx/WordProcessingMLBaseExporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlWriter.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Page shares the default branch, so a value without a case of its own is also placed relative to
// the page.
const Char* VmlHorizontalRelative(TdxRichEditShapeRelativeHorizontalPosition APosition) {
  using P = TdxRichEditShapeRelativeHorizontalPosition;
  switch (APosition) {
  case P::Character:
    return u"char";
  case P::Column:
    return u"text";
  case P::Margin:
    return u"margin";
  case P::LeftMargin:
    return u"left-margin-area";
  case P::RightMargin:
    return u"right-margin-area";
  case P::InsideMargin:
    return u"inner-margin-area";
  case P::OutsideMargin:
    return u"outer-margin-area";
  default:
    return u"page";
  }
}

// Here the default is the margin, unlike the horizontal table, so Page needs its own case.
const Char* VmlVerticalRelative(TdxRichEditShapeRelativeVerticalPosition APosition) {
  using P = TdxRichEditShapeRelativeVerticalPosition;
  switch (APosition) {
  case P::Page:
    return u"page";
  case P::Line:
    return u"line";
  case P::Paragraph:
    return u"text";
  case P::TopMargin:
    return u"top-margin-area";
  case P::BottomMargin:
    return u"bottom-margin-area";
  case P::InsideMargin:
    return u"inner-margin-area";
  case P::OutsideMargin:
    return u"outer-margin-area";
  default:
    return u"margin";
  }
}

String TrueFalse(bool AValue) {
  return AValue ? u"t" : u"f";
}

} // namespace

// Rounds to seven or eight significant digits, which removes the noise of float unit conversion.
// For 12.3456789 the logarithm rounds to 1, the scale is 10^6 and the result is 12.345679. Values
// whose logarithm rounds to 7 or more are left as they are.
String TdxWordProcessingMLBaseExporter::FormatVmlNumber(double AValue) {
  double value = AValue;
  // Zero has no finite logarithm, and infinities and NaN can't be scaled, so they skip the
  // rounding.
  if (value != 0 && std::isfinite(value)) {
    const int r = static_cast<int>(std::lround(std::log10(std::fabs(value))));
    if (r < 7) {
      const double scale = std::pow(10.0, 7 - r);
      value = std::round(value * scale) / scale;
    }
  }
  char buffer[64];
  // to_chars ignores the locale, so the decimal separator is always a point, as the style syntax
  // needs. The general format drops trailing zeros: 72.0 becomes "72".
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return FromAscii(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

String TdxWordProcessingMLBaseExporter::GetDrawingObjectName(const String& AName,
                                                             StringView ADefault, int32_t ANumber) {
  // A given name is used unchanged; the number only serves the default, so "Text Box" and 3 give
  // "Text Box 3".
  if (!AName.empty())
    return AName;
  return String(ADefault) + u" " + IntToStr(ANumber);
}

void TdxWordProcessingMLBaseExporter::ExportVmlTextBox(const TdxFloatingObjectProperties& AP,
                                                       TdxTextBoxFloatingObjectContent* AContent,
                                                       TdxShape* AShape, const String& AId) {
  TElement picture(*this, u"pict");
  // The shape type goes first because the shape refers to it by the id returned here.
  const int32_t shapeType = ExportVmlShapeType();
  ExportVmlShape(AP, AContent, AShape, shapeType, AId);
}

// Writes a shape type under the current drawing id and returns that id. The id is copied before
// the counter moves on, so the caller gets the one written and the next drawing gets a fresh one.
int32_t TdxWordProcessingMLBaseExporter::ExportVmlShapeType() {
  const int32_t id = FDrawingElementId;
  FDocumentContentWriter->WriteStartElement(u"v", u"shapetype", VmlNamespace);
  WriteStringAttr(u"id", IntToStr(id));
  // Omitted coordinates count as zero: the path starts at 0,0, goes to 0,21600, then 21600 to the
  // right, then to 21600,0 and closes, which makes a rectangle.
  WriteStringAttr(u"path", u"m,l,21600r21600,l21600,xe");
  IncrementDrawingElementId();
  FDocumentContentWriter->WriteEndElement();
  return id;
}

// Writes the shape in the order XML demands: first all attributes, then the child elements for the
// text box, locks and wrapping. An attribute added after the first child has started would end up
// on the wrong element or fail. Most optional values are written only when their Use flag is set,
// which leaves the reader's default in force otherwise.
void TdxWordProcessingMLBaseExporter::ExportVmlShape(const TdxFloatingObjectProperties& AP,
                                                     TdxTextBoxFloatingObjectContent* AContent,
                                                     TdxShape* AShape, int32_t AShapeType,
                                                     const String& AId) {
  TdxXmlWriter& writer = *FDocumentContentWriter;
  writer.WriteStartElement(u"v", u"shape", VmlNamespace);
  // The "#" turns the shape type's id into a local reference, so the number has to match the one
  // ExportVmlShapeType wrote.
  WriteStringAttr(u"type", u"#" + IntToStr(AShapeType));
  // The id comes from the caller and may hold characters XML doesn't allow, which would make the
  // whole part unreadable.
  WriteStringAttr(u"id", RemoveInvalidXmlChars(AId));
  WriteStringAttr(u"style", GetVmlShapeStyle(AP, AContent, AShape));
  if (AContent && AShape) {
    if (AShape->UseFillColor())
      WriteStringAttr(u"fillcolor", u"#" + ConvertColorToString(AShape->FillColor()));
    if (AShape->UseOutlineColor())
      WriteStringAttr(u"strokecolor", u"#" + ConvertColorToString(AShape->OutlineColor()));
    if (AShape->UseOutlineWidth())
      WriteStringAttr(u"strokeweight", IntToStr(static_cast<int64_t>(
                                           DocumentModel()->UnitConverter()->ModelUnitsToPointsF(
                                               static_cast<float>(AShape->OutlineWidth())))) +
                                           u"pt");
    if (AShape->OutlineColor() == 0 || AShape->OutlineColor() == 0x00FFFFFF)
      WriteStringAttr(u"stroked", u"f");
  }
  if (AP.UseLayoutInTableCell())
    writer.WriteAttributeString(u"o", u"allowincell", VmlOfficeNamespace,
                                TrueFalse(AP.LayoutInTableCell()));
  if (AP.UseAllowOverlap())
    writer.WriteAttributeString(u"o", u"allowoverlap", VmlOfficeNamespace,
                                TrueFalse(AP.AllowOverlap()));
  if (AContent) {
    writer.WriteStartElement(u"v", u"textbox", VmlNamespace);
    const TdxTextBoxProperties& box = *AContent->TextBoxProperties();
    if (box.UseResizeShapeToFitText())
      WriteStringAttr(u"style", u"mso-fit-shape-to-text:" + TrueFalse(box.ResizeShapeToFitText()));
    // The inset is one positional list of left, top, right and bottom, so a single set margin is
    // enough to write all four; the others contribute their current values.
    if (box.UseLeftMargin() || box.UseRightMargin() || box.UseTopMargin() ||
        box.UseBottomMargin()) {
      auto* converter = DocumentModel()->UnitConverter();
      // Insets are whole millimeters. nearbyint follows the current rounding mode, by default to
      // the even neighbour on a tie, so 2.5 becomes "2mm" and 3.5 becomes "4mm".
      auto mm = [converter](int32_t AValue) {
        return IntToStr(static_cast<int64_t>(std::nearbyint(
                   converter->ModelUnitsToMillimetersF(static_cast<float>(AValue))))) +
               u"mm";
      };
      WriteStringAttr(u"inset", mm(box.LeftMargin()) + u"," + mm(box.TopMargin()) + u"," +
                                    mm(box.RightMargin()) + u"," + mm(box.BottomMargin()));
    }
    // The story is written while the textbox element is open and after its attributes, so it nests
    // inside it.
    ExportTextBoxContent(*AContent);
    writer.WriteEndElement();
  }
  // The element carries no value and locks by its mere presence, so it may be written only for a
  // locked anchor. The aspect ratio lock below has a value and can also state false.
  if (AP.Locked()) {
    writer.WriteStartElement(u"w10", u"anchorlock", VmlWordNamespace);
    writer.WriteEndElement();
  }
  if (AP.UseLockAspectRatio()) {
    writer.WriteStartElement(u"o", u"lock", VmlOfficeNamespace);
    WriteStringAttr(u"aspectratio", TrueFalse(AP.LockAspectRatio()));
    writer.WriteEndElement();
  }
  TdxWordProcessingMLValue wrap;
  TextWrapTypeTable().TryGetValue(AP.TextWrapType(), wrap);
  // A wrap type that maps to "none" is expressed by leaving the element out.
  if (wrap.FWordMLValue != u"none") {
    writer.WriteStartElement(u"w10", u"wrap", VmlWordNamespace);
    WriteStringAttr(u"type", wrap.FWordMLValue);
    if (AP.TextWrapType() == TdxDrawingObjectTextWrapType::Tight ||
        AP.TextWrapType() == TdxDrawingObjectTextWrapType::Through)
      WriteStringAttr(u"anchory", u"line");
    TdxWordProcessingMLValue side;
    // Text on both sides is expressed by leaving the attribute out, so only a one-sided or
    // otherwise restricted wrap names its side.
    if (AP.UseTextWrapSide() && TextWrapSideTable().TryGetValue(AP.TextWrapSide(), side) &&
        !side.FWordMLValue.empty() && side.FWordMLValue != u"both-sides")
      WriteStringAttr(u"side", side.FWordMLValue);
    writer.WriteEndElement();
  }
  writer.WriteEndElement();
}

// Builds the style as declarations separated by semicolons. The fixed part ends without one, so
// each optional part appended later has to begin with its own. Size, distances and offsets are
// always present; relative sizes, percent offsets, text box settings and rotation follow only when
// set.
String TdxWordProcessingMLBaseExporter::GetVmlShapeStyle(const TdxFloatingObjectProperties& AP,
                                                         TdxTextBoxFloatingObjectContent* AContent,
                                                         TdxShape* AShape) {
  auto* converter = DocumentModel()->UnitConverter();
  // Lengths go from model units to points and through FormatVmlNumber, so a length of 36.5 points
  // becomes "36.5pt".
  auto pt = [converter](int32_t AValue) {
    return FormatVmlNumber(converter->ModelUnitsToPointsF(static_cast<float>(AValue))) + u"pt";
  };
  TdxWordProcessingMLValue horizontal;
  TdxWordProcessingMLValue vertical;
  // An alignment without an entry in the table becomes "absolute", which leaves the position to
  // the margins. The margins are written even when an alignment is found.
  const bool hasHorizontal =
      ShapeHorizontalAlignmentTable().TryGetValue(AP.HorizontalPositionAlignment(), horizontal);
  const bool hasVertical =
      ShapeVerticalAlignmentTable().TryGetValue(AP.VerticalPositionAlignment(), vertical);
  const TSize size = AP.ActualSize();
  const TPoint offset = AP.Offset();
  // The cast is there only to call ZOrder through the const reference.
  String style =
      u"position:absolute;width:" + pt(size.cx) + u";height:" + pt(size.cy) + u";z-index:" +
      IntToStr(const_cast<TdxFloatingObjectProperties&>(AP).ZOrder()) +
      u";mso-wrap-distance-left:" + pt(AP.LeftDistance()) + u";mso-wrap-distance-top:" +
      pt(AP.TopDistance()) + u";mso-wrap-distance-right:" + pt(AP.RightDistance()) +
      u";mso-wrap-distance-bottom:" + pt(AP.BottomDistance()) + u";margin-left:" + pt(offset.X) +
      u";margin-top:" + pt(offset.Y) + u";mso-position-horizontal:" +
      (hasHorizontal ? horizontal.FWordMLValue : String(u"absolute")) +
      u";mso-position-horizontal-relative:" + VmlHorizontalRelative(AP.HorizontalPositionType()) +
      u";mso-position-vertical:" + (hasVertical ? vertical.FWordMLValue : String(u"absolute")) +
      u";mso-position-vertical-relative:" + VmlVerticalRelative(AP.VerticalPositionType());
  // The percentage is added to the absolute width written above and doesn't replace it, so a
  // reader that ignores the mso properties still has a size.
  if (AP.UseRelativeHorizontalSize()) {
    const TdxDrawingObjectRelativeHorizontalSize relative = AP.RelativeHorizontalSize();
    // Integer division drops the remainder: 50000 gives 500 and 33333 gives 333.
    const String percent = IntToStr(relative.FWidth / 100);
    if (relative.FFrom == TdxDrawingObjectRelativeFromHorizontal::Page) {
      style += u";mso-width-percent:" + percent;
    } else {
      TdxWordProcessingMLValue from;
      // A reference without an entry falls back to the margin, so the table has to keep its Margin
      // entry.
      if (!VmlRelativeSizeHorizontalTable().TryGetValue(relative.FFrom, from))
        from = VmlRelativeSizeHorizontalTable()[TdxDrawingObjectRelativeFromHorizontal::Margin];
      style += u";mso-width-relative:" + from.FWordMLValue + u";mso-width-percent:" + percent;
    }
  }
  // The height follows the same rules as the width, with its own table and its own Margin
  // fallback.
  if (AP.UseRelativeVerticalSize()) {
    const TdxDrawingObjectRelativeVerticalSize relative = AP.RelativeVerticalSize();
    const String percent = IntToStr(relative.FHeight / 100);
    if (relative.FFrom == TdxDrawingObjectRelativeFromVertical::Page) {
      style += u";mso-height-percent:" + percent;
    } else {
      TdxWordProcessingMLValue from;
      if (!VmlRelativeSizeVerticalTable().TryGetValue(relative.FFrom, from))
        from = VmlRelativeSizeVerticalTable()[TdxDrawingObjectRelativeFromVertical::Margin];
      style += u";mso-height-relative:" + from.FWordMLValue + u";mso-height-percent:" + percent;
    }
  }
  if (AP.UsePercentOffset()) {
    const TPoint percent = AP.PercentOffset();
    // A zero leaves that axis to its margin offset. The division is in floating point and keeps
    // fractions, unlike the sizes above: 1250 gives "12.5".
    if (percent.X != 0)
      style += u";mso-left-percent:" + FormatVmlNumber(percent.X / 100.0);
    if (percent.Y != 0)
      style += u";mso-top-percent:" + FormatVmlNumber(percent.Y / 100.0);
  }
  if (AContent) {
    const TdxTextBoxProperties& box = *AContent->TextBoxProperties();
    if (box.UseWrapText())
      style += String(u";mso-wrap-style:") + (box.WrapText() ? u"square" : u"none");
    if (box.UseVerticalAlignment()) {
      TdxWordProcessingMLValue anchor;
      const bool found =
          TextBoxVerticalAlignmentTable().TryGetValue(box.VerticalAlignment(), anchor);
      // Justified text and alignments without an entry are both anchored at the top.
      style += u";v-text-anchor:" +
               (found && anchor.FWordMLValue != u"just" ? anchor.FWordMLValue : String(u"top"));
    }
  }
  if (AShape && AShape->UseRotation()) {
    const int32_t rotation = AShape->Rotation();
    // A multiple of 60000 is written as whole degrees without a unit. 5400000 leaves no remainder
    // and takes this branch; 5430000 leaves 30000 and is written with the "fd" suffix, VML's unit
    // of 1/65536 degree, which keeps the fraction.
    if (rotation % 60000 == 0)
      style += u";rotation:" + IntToStr(converter->ModelUnitsToDegree(rotation));
    else
      style += u";rotation:" + IntToStr(converter->ModelUnitsToFD(rotation)) + u"fd";
  }
  return style;
}

// Exports the text box's own piece table as a story of its own, inside the textbox element
// ExportVmlShape holds open. AC must have a text box with a piece table, since neither pointer is
// tested.
void TdxWordProcessingMLBaseExporter::ExportTextBoxContent(TdxTextBoxFloatingObjectContent& AC) {
  TElement content(*this, u"txbxContent");
  ExportStory(static_cast<TdxPieceTable*>(AC.TextBox()->PieceTable()));
}

} // namespace zendrel
