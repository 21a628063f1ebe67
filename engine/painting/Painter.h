// The painters every exporter and line painter draws through, in layout
// units with alpha colours. The GDI+ painter puts everything on the
// drawing surface; the GDI painter snaps text to whole pixels and draws it
// as glyph runs; the rich-edit painter takes those runs from the measurer's
// cache, so text lands where the layout measured it and is never shaped
// again. The empty painter draws nothing, for laying out without a screen.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/painting/PatternLinePaintingSupport.h"
#include "platform/drawing/Graphics.h"

namespace zendrel {

class TdxDocumentLayoutUnitConverter;
class TdxFontInfo;
class TdxGdiBoxMeasurer;
class TdxOfficeImage;
class TdxTextViewInfo;
enum class TdxImageSizeMode : uint8_t;

// Text lays out from the rectangle's top without wrapping or clipping and
// keeps trailing spaces.
TdxGPStringFormat PainterStringFormat();

class TdxPainter : public NonCountedObject, public IdxPatternLinePaintingSupport {
public:
  explicit TdxPainter(TdxGraphics* AGraphics);
  ~TdxPainter() override;

  TdxGraphics* Graphics() const { return FGraphics; }
  TdxAlphaColor TextForeColor() const { return FTextForeColor; }
  // Ignored while AllowChangeTextForeColor is False: the colour is locked.
  void SetTextForeColor(TdxAlphaColor AValue);
  bool AllowChangeTextForeColor() const { return FAllowChangeTextForeColor; }
  void SetAllowChangeTextForeColor(bool AValue) { FAllowChangeTextForeColor = AValue; }

  virtual bool HasTransform() const { return false; }
  virtual TdxRectF RectangularClipBounds() const;
  TdxRectF ClipBounds() const { return RectangularClipBounds(); }
  virtual void SetClipBounds(const TdxRectF& AValue);
  virtual int32_t DpiY() const;

  // Sets the clip and answers the one before, to restore.
  TdxRectF ApplyClipBounds(const TdxRectF& AClipBounds);
  void RestoreClipBounds(const TdxRectF& AClipBounds) { SetClipBounds(AClipBounds); }

  virtual void DrawString(const String& AText, TdxFontInfo* AFontInfo, const TRect& ARectangle) = 0;
  virtual void DrawString(const String& AText, TdxFontInfo* AFontInfo, const TRect& ARectangle,
                          const TdxGPStringFormat& AStringFormat) = 0;
  virtual void FillRectangle(const TdxGPBrush* ABrush, const TdxRectF& ABounds) = 0;
  // Rounds each side to whole units.
  virtual void FillRectangle(TdxAlphaColor AColor, const TdxRectF& ABounds);
  virtual void FillRectangle(const TdxGPBrush* ABrush, const TRect& ABounds) = 0;
  virtual void FillRectangle(TdxAlphaColor AColor, const TRect& ABounds) = 0;
  virtual void DrawRectangle(const TdxGPPen* APen, const TRect& ABounds) = 0;
  virtual void FillEllipse(const TdxGPBrush* ABrush, const TRect& ABounds) = 0;
  virtual void FillEllipse(const TdxGPBrush* ABrush, const TdxRectF& ABounds);
  virtual void FillEllipse(const TdxGPBrush* ABrush, float AX, float AY, float AWidth,
                           float AHeight);
  virtual TSizeF MeasureString(const String& AText, TdxFontInfo* AFontInfo) = 0;
  virtual void DrawString(const String& AText, const TdxGPBrush* ABrush, TdxFontInfo* AFontInfo,
                          float AX, float AY) = 0;
  virtual void DrawSpacesString(const String& AText, TdxFontInfo* AFontInfo,
                                TdxAlphaColor AForeColor, const TRect& ARectangle);
  // Whitespace marks spread evenly over the rectangle; abstract here.
  virtual void DrawSpacesString(const String& AText, TdxFontInfo* AFontInfo,
                                const TRect& ARectangle);
  virtual void DrawImage(TdxOfficeImage* AImg, const TRect& ABounds, TdxImageSizeMode ASizing) = 0;
  // Nothing here.
  virtual void DrawImage(TdxOfficeImage* AImg, const TRect& ABounds,
                         const TSize& AImgActualSizeInLayoutUnits, TdxImageSizeMode ASizing);
  void DrawLine(const TdxGPPen* APen, float AX1, float AY1, float AX2, float AY2) override = 0;
  void DrawLines(const TdxGPPen* APen, const std::vector<TdxPointF>& APoints) override = 0;
  virtual void FillPolygon(const TdxGPBrush* ABrush, const std::vector<TdxPointF>& APoints) = 0;
  virtual void ExcludeCellBounds(const TRect& ARect, const TRect& ARowBounds) = 0;
  virtual void ResetCellBoundsClip() {}
  virtual void FinishPaint() {}
  // Text drawn between these may be kept and drawn in fewer, longer runs
  // before anything else is drawn (TdxGPCanvas::BeginGlyphBatch); a
  // painter that draws each call at once ignores them.
  virtual void BeginGlyphBatch() {}
  virtual void EndGlyphBatch() {}
  // Each width, measured from the origin on its own, to whole device
  // pixels: 0 stays 0, anything else becomes at least one pixel.
  virtual void SnapWidths(std::vector<float>& AWidths);
  virtual void SnapHeights(std::vector<float>& AHeights);
  // The point truncated to whole device pixels.
  virtual TdxPointF GetSnappedPoint(const TdxPointF& APoint);
  // Between layout units and device pixels, in place. The painter snaps
  // through its own transform, so nothing calls these yet; part of the
  // painter's surface.
  virtual void TransformToPixels(std::vector<TdxPointF>& APoints) = 0;
  virtual void TransformToLayoutUnits(std::vector<TdxPointF>& APoints) = 0;
  std::unique_ptr<TdxGPColorPen> GetPen(TdxAlphaColor AColor) override = 0;
  std::unique_ptr<TdxGPColorPen> GetPen(TdxAlphaColor AColor, float AThickness) override = 0;
  void ReleasePen(std::unique_ptr<TdxGPColorPen> APen) override = 0;
  std::unique_ptr<TdxGPBrush> GetBrush(TdxAlphaColor AColor) override = 0;
  void ReleaseBrush(std::unique_ptr<TdxGPBrush> ABrush) override = 0;
  virtual void PushRotationTransform(const TPoint& ACenter, float AAngleInDegrees) = 0;
  virtual void PopTransform() = 0;
  virtual void PushSmoothingMode(bool AHighQuality) = 0;
  virtual void PopSmoothingMode() = 0;
  virtual void PushPixelOffsetMode(bool AHighQuality) = 0;
  virtual void PopPixelOffsetMode() = 0;

  void DrawString(const String& AText, TdxFontInfo* AFontInfo, TdxAlphaColor AForeColor,
                  const TRect& ARectangle);
  void DrawString(const String& AText, TdxFontInfo* AFontInfo, TdxAlphaColor AForeColor,
                  const TRect& ARectangle, const TdxGPStringFormat& AStringFormat);
  // A whole number of turns pushes nothing and answers False; pop only
  // after True.
  bool TryPushRotationTransform(const TPoint& ACenter, float AAngleInDegrees);

protected:
  // Device pixels of the surface; none (identity) without a surface.
  void ToDevice(std::vector<TdxPointF>& APoints) const;
  void ToWorld(std::vector<TdxPointF>& APoints) const;
  void SnapLengths(std::vector<float>& ALengths, bool AVertical);

private:
  bool FAllowChangeTextForeColor = true;
  TdxGraphics* FGraphics;
  TdxAlphaColor FTextForeColor = 0;
};

// Draws nothing: 96 dpi, an empty clip and zero text sizes.
class TdxEmptyPainter : public TdxPainter {
public:
  using TdxPainter::DrawImage;
  using TdxPainter::DrawSpacesString;
  using TdxPainter::DrawString;
  using TdxPainter::FillEllipse;
  using TdxPainter::FillRectangle;
  explicit TdxEmptyPainter(TdxGraphics* AGraphics) : TdxPainter(AGraphics) {}

  TdxRectF RectangularClipBounds() const override { return TdxRectF{}; }
  void SetClipBounds(const TdxRectF&) override {}
  int32_t DpiY() const override { return 96; }
  void DrawString(const String&, TdxFontInfo*, const TRect&) override {}
  void DrawString(const String&, TdxFontInfo*, const TRect&, const TdxGPStringFormat&) override {}
  void FillRectangle(const TdxGPBrush*, const TdxRectF&) override {}
  void FillRectangle(TdxAlphaColor, const TdxRectF&) override {}
  void FillRectangle(const TdxGPBrush*, const TRect&) override {}
  void FillRectangle(TdxAlphaColor, const TRect&) override {}
  void DrawRectangle(const TdxGPPen*, const TRect&) override {}
  void FillEllipse(const TdxGPBrush*, const TRect&) override {}
  TSizeF MeasureString(const String&, TdxFontInfo*) override { return TSizeF{}; }
  void DrawString(const String&, const TdxGPBrush*, TdxFontInfo*, float, float) override {}
  void DrawSpacesString(const String&, TdxFontInfo*, const TRect&) override {}
  void DrawImage(TdxOfficeImage*, const TRect&, TdxImageSizeMode) override {}
  void DrawLine(const TdxGPPen*, float, float, float, float) override {}
  void DrawLines(const TdxGPPen*, const std::vector<TdxPointF>&) override {}
  void FillPolygon(const TdxGPBrush*, const std::vector<TdxPointF>&) override {}
  void ExcludeCellBounds(const TRect&, const TRect&) override {}
  void SnapWidths(std::vector<float>&) override {}
  void SnapHeights(std::vector<float>&) override {}
  TdxPointF GetSnappedPoint(const TdxPointF& APoint) override { return APoint; }
  void TransformToPixels(std::vector<TdxPointF>&) override {}
  void TransformToLayoutUnits(std::vector<TdxPointF>&) override {}
  std::unique_ptr<TdxGPColorPen> GetPen(TdxAlphaColor AColor) override;
  std::unique_ptr<TdxGPColorPen> GetPen(TdxAlphaColor AColor, float AThickness) override;
  void ReleasePen(std::unique_ptr<TdxGPColorPen>) override {}
  std::unique_ptr<TdxGPBrush> GetBrush(TdxAlphaColor AColor) override;
  void ReleaseBrush(std::unique_ptr<TdxGPBrush>) override {}
  void PushRotationTransform(const TPoint&, float) override {}
  void PopTransform() override {}
  void PushSmoothingMode(bool) override {}
  void PopSmoothingMode() override {}
  void PushPixelOffsetMode(bool) override {}
  void PopPixelOffsetMode() override {}
};

class TdxGdiPlusPainter : public TdxPainter {
public:
  using TdxPainter::DrawImage;
  using TdxPainter::DrawSpacesString;
  using TdxPainter::DrawString;
  using TdxPainter::FillEllipse;
  using TdxPainter::FillRectangle;
  explicit TdxGdiPlusPainter(TdxGraphics* AGraphics);
  ~TdxGdiPlusPainter() override;

  const TdxGPStringFormat& StringFormat() const { return FStringFormat; }

  bool HasTransform() const override { return FTransformsStackCount > 0; }
  TdxRectF RectangularClipBounds() const override { return FRectangularClipBounds; }
  void SetClipBounds(const TdxRectF& AValue) override;
  int32_t DpiY() const override { return FDpiY; }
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
  void DrawImage(TdxOfficeImage* AImg, const TRect& ABounds, TdxImageSizeMode ASizing) override;
  // Clipped to the picture's bounds.
  void DrawImage(TdxOfficeImage* AImg, const TRect& ABounds,
                 const TSize& AImgActualSizeInLayoutUnits, TdxImageSizeMode ASizing) override;
  void DrawLine(const TdxGPPen* APen, float AX1, float AY1, float AX2, float AY2) override;
  void DrawLines(const TdxGPPen* APen, const std::vector<TdxPointF>& APoints) override;
  // Antialiased, whatever the smoothing mode.
  void FillPolygon(const TdxGPBrush* ABrush, const std::vector<TdxPointF>& APoints) override;
  void ExcludeCellBounds(const TRect& ARect, const TRect& ARowBounds) override;
  // Not under a rotation: there the widths stay as they are.
  void SnapWidths(std::vector<float>& AWidths) override;
  void SnapHeights(std::vector<float>& AHeights) override;
  void TransformToPixels(std::vector<TdxPointF>& APoints) override { ToDevice(APoints); }
  void TransformToLayoutUnits(std::vector<TdxPointF>& APoints) override { ToWorld(APoints); }
  std::unique_ptr<TdxGPColorPen> GetPen(TdxAlphaColor AColor) override;
  std::unique_ptr<TdxGPColorPen> GetPen(TdxAlphaColor AColor, float AThickness) override;
  void ReleasePen(std::unique_ptr<TdxGPColorPen>) override {}
  std::unique_ptr<TdxGPBrush> GetBrush(TdxAlphaColor AColor) override;
  void ReleaseBrush(std::unique_ptr<TdxGPBrush>) override {}
  void PushRotationTransform(const TPoint& ACenter, float AAngleInDegrees) override;
  void PopTransform() override;
  void PushSmoothingMode(bool AHighQuality) override;
  void PopSmoothingMode() override;
  void PushPixelOffsetMode(bool AHighQuality) override;
  void PopPixelOffsetMode() override;
  void BeginGlyphBatch() override;
  void EndGlyphBatch() override;

protected:
  // The picture stretched into the rectangle, opaque.
  virtual void DrawImageCore(TdxOfficeImage* AImg, const TdxRectF& ABounds,
                             TdxImageSizeMode ASizing);
  // What stands for a picture whose pixels cannot be drawn.
  void DrawPicturePlaceholder(const TdxRectF& ABounds);

private:
  int32_t FDpiY;
  std::vector<TdxGPPixelOffsetMode> FPixelModeStack;
  std::vector<TdxRectF> FRectangularBounds;
  TdxRectF FRectangularClipBounds;
  std::vector<TdxGPSmoothingMode> FSmoothingModeStack;
  TdxGPStringFormat FStringFormat;
  int32_t FTransformsStackCount = 0;
};

// Text as glyph runs snapped to whole pixels, unless a rotation is active.
class TdxGdiPainter : public TdxGdiPlusPainter {
public:
  using TdxGdiPlusPainter::DrawSpacesString;
  using TdxGdiPlusPainter::DrawString;
  TdxGdiPainter(TdxGraphics* AGraphics, const TdxDocumentLayoutUnitConverter* AUnitConverter);

  const TdxDocumentLayoutUnitConverter* UnitConverter() const { return FUnitConverter; }

  void DrawString(const String& AText, TdxFontInfo* AFontInfo, const TRect& ARectangle) override;
  void DrawString(const String& AText, TdxFontInfo* AFontInfo, const TRect& ARectangle,
                  const TdxGPStringFormat& AStringFormat) override;
  // Also under a rotation, where the marks follow it.
  void DrawSpacesString(const String& AText, TdxFontInfo* AFontInfo,
                        const TRect& ARectangle) override;

protected:
  virtual void DefaultDrawStringImplementation(const String& AText, TdxFontInfo* AFontInfo,
                                               const TRect& ABounds);
  // The text's own glyphs and advances.
  virtual void DrawStringByCharacters(TdxFontInfo* AFontInfo, const String& AText,
                                      const TRect& ABounds);
  // Every glyph run the painter draws ends here.
  virtual void DrawGlyphRun(TdxFontInfo* AFontInfo, const std::vector<uint32_t>& AGlyphs,
                            const std::vector<float>& AAdvances, float AX, float ABaseLineY);
  // Room for one run's advances, kept from box to box.
  std::vector<float>& GlyphAdvances() { return FGlyphAdvances; }

private:
  // The rectangle moved to a whole pixel; false when nothing of it shows.
  bool PrepareTextBounds(const TRect& ARectangle, TRect& ABounds) const;

  const TdxDocumentLayoutUnitConverter* FUnitConverter;
  std::vector<float> FGlyphAdvances;
};

class TdxRichEditGdiPainter : public TdxGdiPainter {
public:
  TdxRichEditGdiPainter(TdxGraphics* AGraphics, TdxGdiBoxMeasurer* AMeasurer);

  TdxGdiBoxMeasurer* Measurer() const { return FMeasurer; }

protected:
  // Tiled pictures fill the rectangle with a texture.
  void DrawImageCore(TdxOfficeImage* AImg, const TdxRectF& ABounds,
                     TdxImageSizeMode ASizing) override;
  // The measurer's cached run when it has one.
  void DefaultDrawStringImplementation(const String& AText, TdxFontInfo* AFontInfo,
                                       const TRect& ABounds) override;
  virtual void DrawStringCore(const String& AText, const TRect& ABounds,
                              const TdxTextViewInfo& ATextInfo, TdxFontInfo* AFontInfo);

private:
  TdxGdiBoxMeasurer* FMeasurer;
};

class TdxSnapToDevicePixelsHelper {
public:
  // A picture within 5 device pixels of its own size is drawn at that size
  // from the nearest whole pixel, without resampling; other bounds stay.
  static TdxRectF GetCorrectedBounds(const TdxGraphics* AGraphics, const TSize& ASizeInPixel,
                                     const TdxRectF& ABounds);
};

} // namespace zendrel
