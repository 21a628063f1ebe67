/*
 * Turns painter calls into text so that a paint run can be compared as a string. Each drawing
 * method builds one line from its arguments with the Format helpers and passes it to Write, which
 * appends it to the log in call order. Clip bounds and the transform count are kept as state as
 * well, because callers can query them. Pens and brushes are plain new objects, and their
 * properties reach the log only when a drawing call uses them.
 */
#include "engine/painting/RecordingPainter.h"

#include <cstdio>

#include "platform/core/StringUtils.h"

namespace zendrel {

TdxRecordingPainter::TdxRecordingPainter(TdxGraphics* AGraphics) : TdxPainter(AGraphics) {}

// Uses "%g", which keeps six significant digits and drops trailing zeros: 6.50 becomes "6.5",
// while 1234567 becomes "1.23457e+06". Values that differ only beyond the sixth digit therefore
// read the same in the log.
std::string TdxRecordingPainter::Format(float AValue) {
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), "%g", double(AValue));
  return buffer;
}

std::string TdxRecordingPainter::Format(const TdxRectF& ARect) {
  return Format(ARect.Left) + "," + Format(ARect.Top) + "," + Format(ARect.Right) + "," +
         Format(ARect.Bottom);
}

std::string TdxRecordingPainter::Format(const TRect& ARect) {
  return std::to_string(ARect.Left) + "," + std::to_string(ARect.Top) + "," +
         std::to_string(ARect.Right) + "," + std::to_string(ARect.Bottom);
}

// Zero padding keeps the width fixed, so a colour of 0 is written "00000000" and an opaque red
// 0xFFFF0000 "FFFF0000".
std::string TdxRecordingPainter::FormatColor(TdxAlphaColor AColor) {
  char buffer[16];
  std::snprintf(buffer, sizeof(buffer), "%08X", unsigned(AColor));
  return buffer;
}

// A null pen is accepted and logged as "pen(none)". A black pen of width 2 with dashes 3 and 1
// gives "pen(FF000000 2 dash 3,1)"; without dashes the word "dash" is left out too.
std::string TdxRecordingPainter::Format(const TdxGPPen* APen) {
  if (!APen)
    return "pen(none)";
  std::string result = "pen(" + FormatColor(APen->Color()) + " " + Format(APen->Width());
  if (!APen->DashArray().empty()) {
    result += " dash";
    // A space precedes the first dash length and a comma each later one, so the list needs no
    // trimming at the end.
    const char* separator = " ";
    for (float v : APen->DashArray()) {
      result += separator + Format(v);
      separator = ",";
    }
  }
  return result + ")";
}

// The prefix tells the brush styles apart. A solid brush leaves the switch and takes the common
// return at the end.
std::string TdxRecordingPainter::Format(const TdxGPBrush* ABrush) {
  if (!ABrush)
    return "brush(none)";
  switch (ABrush->Style()) {
  case TdxGPBrushStyle::gpbsSolid:
    break;
  case TdxGPBrushStyle::gpbsHatch:
    return "hatch(" + FormatColor(ABrush->Color()) + " " + FormatColor(ABrush->BackColor()) + ")";
  // Only the first and last stops are written, so gradients that differ in between log alike. The
  // stop list must not be empty, since front and back are read without a check.
  case TdxGPBrushStyle::gpbsGradient:
    return "gradient(" + FormatColor(ABrush->Stops().front().Color) + " " +
           FormatColor(ABrush->Stops().back().Color) + ")";
  case TdxGPBrushStyle::gpbsTexture:
    return "texture";
  }
  return "brush(" + FormatColor(ABrush->Color()) + ")";
}

// The single place where drawing calls add to the log. It supplies the line break, so callers pass
// their text without one.
void TdxRecordingPainter::Write(const std::string& ALine) {
  FLog += ALine;
  FLog += '\n';
}

void TdxRecordingPainter::SetClipBounds(const TdxRectF& AValue) {
  FClipBounds = AValue;
  Write("Clip " + Format(AValue));
}

// Forwards with a default string format, so both overloads leave the same kind of line and one
// call yields one line.
void TdxRecordingPainter::DrawString(const String& AText, TdxFontInfo* AFontInfo,
                                     const TRect& ARectangle) {
  DrawString(AText, AFontInfo, ARectangle, TdxGPStringFormat());
}

// Font and string format are not logged. The colour is the painter's current text colour, so it
// has to be set before this call to show up.
void TdxRecordingPainter::DrawString(const String& AText, TdxFontInfo*, const TRect& ARectangle,
                                     const TdxGPStringFormat&) {
  Write("DrawString \"" + ToUtf8(AText) + "\" " + FormatColor(TextForeColor()) + " " +
        Format(ARectangle));
}

void TdxRecordingPainter::FillRectangle(const TdxGPBrush* ABrush, const TdxRectF& ABounds) {
  Write("FillRectangle " + Format(ABrush) + " " + Format(ABounds));
}

void TdxRecordingPainter::FillRectangle(TdxAlphaColor AColor, const TdxRectF& ABounds) {
  Write("FillRectangle " + FormatColor(AColor) + " " + Format(ABounds));
}

void TdxRecordingPainter::FillRectangle(const TdxGPBrush* ABrush, const TRect& ABounds) {
  Write("FillRectangle " + Format(ABrush) + " " + Format(ABounds));
}

void TdxRecordingPainter::FillRectangle(TdxAlphaColor AColor, const TRect& ABounds) {
  Write("FillRectangle " + FormatColor(AColor) + " " + Format(ABounds));
}

void TdxRecordingPainter::DrawRectangle(const TdxGPPen* APen, const TRect& ABounds) {
  Write("DrawRectangle " + Format(APen) + " " + Format(ABounds));
}

void TdxRecordingPainter::FillEllipse(const TdxGPBrush* ABrush, const TRect& ABounds) {
  Write("FillEllipse " + Format(ABrush) + " " + Format(ABounds));
}

// Measuring leaves no trace in the log; the size comes from the canvas class, not from a fixed
// test value.
TSizeF TdxRecordingPainter::MeasureString(const String& AText, TdxFontInfo* AFontInfo) {
  return TdxGPCanvas::MeasureString(AText, AFontInfo);
}

void TdxRecordingPainter::DrawString(const String& AText, const TdxGPBrush* ABrush, TdxFontInfo*,
                                     float AX, float AY) {
  Write("DrawString \"" + ToUtf8(AText) + "\" " + Format(ABrush) + " " + Format(AX) + "," +
        Format(AY));
}

void TdxRecordingPainter::DrawSpacesString(const String& AText, TdxFontInfo*,
                                           const TRect& ARectangle) {
  Write("DrawSpacesString \"" + ToUtf8(AText) + "\" " + FormatColor(TextForeColor()) + " " +
        Format(ARectangle));
}

// The image itself is not identified in the log, only its place and the numeric value of the size
// mode. Renumbering that enum would change the expected logs.
void TdxRecordingPainter::DrawImage(TdxOfficeImage*, const TRect& ABounds,
                                    TdxImageSizeMode ASizing) {
  Write("DrawImage " + Format(ABounds) + " sizing " + std::to_string(int(ASizing)));
}

// The actual image size is dropped, and the call is logged exactly like the shorter overload.
void TdxRecordingPainter::DrawImage(TdxOfficeImage* AImg, const TRect& ABounds, const TSize&,
                                    TdxImageSizeMode ASizing) {
  DrawImage(AImg, ABounds, ASizing);
}

void TdxRecordingPainter::DrawLine(const TdxGPPen* APen, float AX1, float AY1, float AX2,
                                   float AY2) {
  Write("DrawLine " + Format(APen) + " " + Format(AX1) + "," + Format(AY1) + " " + Format(AX2) +
        "," + Format(AY2));
}

// Points follow the pen as "x,y" pairs in the order given. An empty list still writes a line, with
// the pen alone.
void TdxRecordingPainter::DrawLines(const TdxGPPen* APen, const std::vector<TdxPointF>& APoints) {
  std::string line = "DrawLines " + Format(APen);
  for (const TdxPointF& p : APoints)
    line += " " + Format(p.X) + "," + Format(p.Y);
  Write(line);
}

void TdxRecordingPainter::FillPolygon(const TdxGPBrush* ABrush,
                                      const std::vector<TdxPointF>& APoints) {
  std::string line = "FillPolygon " + Format(ABrush);
  for (const TdxPointF& p : APoints)
    line += " " + Format(p.X) + "," + Format(p.Y);
  Write(line);
}

// The row bounds are ignored; only the excluded rectangle is recorded.
void TdxRecordingPainter::ExcludeCellBounds(const TRect& ARect, const TRect&) {
  Write("ExcludeCellBounds " + Format(ARect));
}

void TdxRecordingPainter::ResetCellBoundsClip() {
  Write("ResetCellBoundsClip");
}

void TdxRecordingPainter::FinishPaint() {
  Write("FinishPaint");
}

// The caller owns the new pen, which has a width of 1. Nothing is pooled or logged here.
std::unique_ptr<TdxGPColorPen> TdxRecordingPainter::GetPen(TdxAlphaColor AColor) {
  return std::make_unique<TdxGPColorPen>(AColor, 1.0f);
}

std::unique_ptr<TdxGPColorPen> TdxRecordingPainter::GetPen(TdxAlphaColor AColor, float AThickness) {
  return std::make_unique<TdxGPColorPen>(AColor, AThickness);
}

std::unique_ptr<TdxGPBrush> TdxRecordingPainter::GetBrush(TdxAlphaColor AColor) {
  return std::make_unique<TdxGPBrush>(AColor);
}

// The count goes up so that HasTransform answers true until the matching PopTransform. The
// rotation is logged, not applied to the coordinates of later lines.
void TdxRecordingPainter::PushRotationTransform(const TPoint& ACenter, float AAngleInDegrees) {
  ++FTransformCount;
  Write("PushRotation " + std::to_string(ACenter.X) + "," + std::to_string(ACenter.Y) + " " +
        Format(AAngleInDegrees));
}

// Must pair with an earlier push, as the count is lowered without a check.
void TdxRecordingPainter::PopTransform() {
  --FTransformCount;
  Write("PopTransform");
}

void TdxRecordingPainter::PushSmoothingMode(bool AHighQuality) {
  Write(std::string("PushSmoothingMode ") + (AHighQuality ? "high" : "default"));
}

void TdxRecordingPainter::PopSmoothingMode() {
  Write("PopSmoothingMode");
}

void TdxRecordingPainter::PushPixelOffsetMode(bool AHighQuality) {
  Write(std::string("PushPixelOffsetMode ") + (AHighQuality ? "high" : "default"));
}

void TdxRecordingPainter::PopPixelOffsetMode() {
  Write("PopPixelOffsetMode");
}

} // namespace zendrel
