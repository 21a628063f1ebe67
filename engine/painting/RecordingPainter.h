// A painter that draws nothing and writes each call as one line of text:
// the golden logs of exporter and line painter tests. Numbers are written
// shortest-first ("6.25", "3"), colours as eight hex digits, rectangles as
// left,top,right,bottom. With a surface it snaps and transforms through
// it; without one, layout units are device pixels.
#pragma once

#include <string>

#include "engine/painting/Painter.h"

namespace zendrel {

// Overriding one overload of a name hides the base class's others, so the using declarations bring
// them back for callers that hold this type. Besides the log, the object keeps just the clip
// rectangle and the number of open transforms.
class TdxRecordingPainter : public TdxPainter {
public:
  using TdxPainter::DrawImage;
  using TdxPainter::DrawSpacesString;
  using TdxPainter::DrawString;
  using TdxPainter::FillEllipse;
  using TdxPainter::FillRectangle;
  // The surface is optional; the pointer is handed on to the base class.
  explicit TdxRecordingPainter(TdxGraphics* AGraphics = nullptr);

  // Returns a reference to the live log: later calls change what it shows, and it ends with the
  // painter. Copy it to compare two stages.
  const std::string& Log() const { return FLog; }
  // Empties the text only. Clip bounds and open transforms stay, so a painter reused in the middle
  // of a push keeps reporting a transform.
  void ClearLog() { FLog.clear(); }

  bool HasTransform() const override { return FTransformCount > 0; }
  // Gives back the last rectangle passed to SetClipBounds, without intersecting it with earlier
  // ones.
  TdxRectF RectangularClipBounds() const override { return FClipBounds; }
  void SetClipBounds(const TdxRectF& AValue) override;
  // A fixed resolution keeps sizes derived from it the same on every machine, which stable logs
  // depend on.
  int32_t DpiY() const override { return 96; }
  void DrawString(const String& AText, TdxFontInfo* AFontInfo, const TRect& ARectangle) override;
  void DrawString(const String& AText, TdxFontInfo* AFontInfo, const TRect& ARectangle,
                  const TdxGPStringFormat& AStringFormat) override;
  void FillRectangle(const TdxGPBrush* ABrush, const TdxRectF& ABounds) override;
  void FillRectangle(TdxAlphaColor AColor, const TdxRectF& ABounds) override;
  void FillRectangle(const TdxGPBrush* ABrush, const TRect& ABounds) override;
  void FillRectangle(TdxAlphaColor AColor, const TRect& ABounds) override;
  void DrawRectangle(const TdxGPPen* APen, const TRect& ABounds) override;
  void FillEllipse(const TdxGPBrush* ABrush, const TRect& ABounds) override;
  TSizeF MeasureString(const String& AText, TdxFontInfo* AFontInfo) override;
  void DrawString(const String& AText, const TdxGPBrush* ABrush, TdxFontInfo* AFontInfo, float AX,
                  float AY) override;
  void DrawSpacesString(const String& AText, TdxFontInfo* AFontInfo,
                        const TRect& ARectangle) override;
  void DrawImage(TdxOfficeImage* AImg, const TRect& ABounds, TdxImageSizeMode ASizing) override;
  void DrawImage(TdxOfficeImage* AImg, const TRect& ABounds,
                 const TSize& AImgActualSizeInLayoutUnits, TdxImageSizeMode ASizing) override;
  void DrawLine(const TdxGPPen* APen, float AX1, float AY1, float AX2, float AY2) override;
  void DrawLines(const TdxGPPen* APen, const std::vector<TdxPointF>& APoints) override;
  void FillPolygon(const TdxGPBrush* ABrush, const std::vector<TdxPointF>& APoints) override;
  void ExcludeCellBounds(const TRect& ARect, const TRect& ARowBounds) override;
  void ResetCellBoundsClip() override;
  void FinishPaint() override;
  // Converts the points in place; TransformToLayoutUnits goes the other way. Neither writes to the
  // log.
  void TransformToPixels(std::vector<TdxPointF>& APoints) override { ToDevice(APoints); }
  void TransformToLayoutUnits(std::vector<TdxPointF>& APoints) override { ToWorld(APoints); }
  std::unique_ptr<TdxGPColorPen> GetPen(TdxAlphaColor AColor) override;
  std::unique_ptr<TdxGPColorPen> GetPen(TdxAlphaColor AColor, float AThickness) override;
  // The pen arrives by value, so it is destroyed when the call ends, even though the body is
  // empty. ReleaseBrush works the same way.
  void ReleasePen(std::unique_ptr<TdxGPColorPen>) override {}
  std::unique_ptr<TdxGPBrush> GetBrush(TdxAlphaColor AColor) override;
  void ReleaseBrush(std::unique_ptr<TdxGPBrush>) override {}
  void PushRotationTransform(const TPoint& ACenter, float AAngleInDegrees) override;
  void PopTransform() override;
  void PushSmoothingMode(bool AHighQuality) override;
  void PopSmoothingMode() override;
  void PushPixelOffsetMode(bool AHighQuality) override;
  void PopPixelOffsetMode() override;

  // The formatters are static and public, so text can be built in the log's notation without a
  // painter.
  static std::string Format(float AValue);
  static std::string Format(const TdxRectF& ARect);
  static std::string Format(const TRect& ARect);
  static std::string FormatColor(TdxAlphaColor AColor);
  // "pen(colour width[ dash a,b,...])"
  static std::string Format(const TdxGPPen* APen);
  // Gives "brush(colour)", "hatch(colour back)", "gradient(first last)", "texture" or, for null,
  // "brush(none)".
  static std::string Format(const TdxGPBrush* ABrush);

private:
  void Write(const std::string& ALine);

  std::string FLog;
  TdxRectF FClipBounds;
  // Pushed rotations not yet popped; HasTransform is true while it is above zero.
  int32_t FTransformCount = 0;
};

} // namespace zendrel
