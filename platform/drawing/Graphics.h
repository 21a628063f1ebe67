// The drawing surface: a canvas over a raster picture with world
// transforms, a page unit and scale, clips kept as regions in device
// pixels, pens, brushes, paths, pictures and text drawn as glyph runs. The
// device-context side a separate text path would need (map mode, window and
// viewport extents, window origin) lives on the same canvas as one mapping
// state, so every drawing call, text included, goes through one transform
// and one clip.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/CoreExceptions.h"
#include "platform/core/Matrix.h"
#include "platform/core/Rect.h"
#include "platform/core/Types.h"
#include "platform/drawing/Dpi.h"

class QPaintDevice;
class QPainter;

namespace zendrel {

class Bitmap;
class TdxDocumentLayoutUnitConverter;
class TdxFontInfo;

enum class TdxGPSmoothingMode : uint8_t {
  smDefault,
  smHighSpeed,
  smHighQuality,
  smNone,
  smAntiAlias
};
enum class TdxGPPixelOffsetMode : uint8_t { Default, HighSpeed, HighQuality, None, Half };
enum class TdxGPCombineMode : uint8_t {
  gmReplace,
  gmIntersect,
  gmUnion,
  gmXor,
  gmExclude,
  gmComplement
};
enum class TdxGPPenStyle : uint8_t {
  gppsSolid,
  gppsDash,
  gppsDot,
  gppsDashDot,
  gppsDashDotDot,
  gppsCustom
};
enum class TdxGPPenAlignment : uint8_t { gppaCenter, gppaInset };
enum class TdxGPBrushStyle : uint8_t { gpbsSolid, gpbsHatch, gpbsGradient, gpbsTexture };
enum class LinearGradientMode : uint8_t {
  LinearGradientModeHorizontal,
  LinearGradientModeVertical,
  LinearGradientModeForwardDiagonal,
  LinearGradientModeBackwardDiagonal
};
// How a string is laid into its rectangle.
enum class TdxGPStringAlignment : uint8_t { Near, Center, Far };
struct TdxGPStringFormat {
  static constexpr uint32_t FitBlackBox = 0x0004;
  static constexpr uint32_t MeasureTrailingSpaces = 0x0800;
  static constexpr uint32_t NoWrap = 0x1000;
  static constexpr uint32_t LineLimit = 0x2000;
  static constexpr uint32_t NoClip = 0x4000;
  // The typographic format: tight boxes, whole lines, no clipping.
  static constexpr uint32_t GenericTypographic = FitBlackBox | LineLimit | NoClip;
  uint32_t FormatFlags = GenericTypographic;
  TdxGPStringAlignment Alignment = TdxGPStringAlignment::Near;
};

// A canvas call with arguments it cannot draw; Status names the reason.
class EdxGPException : public Exception {
public:
  enum class TStatus : uint8_t { InvalidParameter, OutOfMemory };
  EdxGPException(TStatus AStatus, String AMessage)
      : Exception(std::move(AMessage)), FStatus(AStatus) {}
  TStatus Status() const { return FStatus; }

private:
  TStatus FStatus;
};

class TdxGPBrush {
public:
  // Solid.
  explicit TdxGPBrush(TdxAlphaColor AColor);
  virtual ~TdxGPBrush();
  // Half of the pixels in the fore colour, the others in the back colour.
  static std::unique_ptr<TdxGPBrush> CreateHatch50(TdxAlphaColor AForeColor,
                                                   TdxAlphaColor ABackColor);
  // The picture repeated from the world origin; nil for no picture.
  static std::unique_ptr<TdxGPBrush> CreateTexture(const Bitmap* ABitmap);

  TdxGPBrushStyle Style() const { return FStyle; }
  TdxAlphaColor Color() const { return FColor; }
  TdxAlphaColor BackColor() const { return FBackColor; }
  const Bitmap* Texture() const { return FTexture.get(); }

  // For a gradient: colour stops at offsets 0..1 along its direction.
  struct TStop {
    float Offset;
    TdxAlphaColor Color;
  };
  const std::vector<TStop>& Stops() const { return FStops; }
  const TdxRectF& GradientBounds() const { return FGradientBounds; }
  LinearGradientMode GradientMode() const { return FGradientMode; }

protected:
  TdxGPBrush() = default;
  TdxGPBrushStyle FStyle = TdxGPBrushStyle::gpbsSolid;
  TdxAlphaColor FColor = 0;
  TdxAlphaColor FBackColor = 0;
  std::unique_ptr<Bitmap> FTexture;
  std::vector<TStop> FStops;
  TdxRectF FGradientBounds;
  LinearGradientMode FGradientMode = LinearGradientMode::LinearGradientModeHorizontal;
};

// A gradient from colour 1 to colour 2 over the bounds, repeated beyond them.
class TdxLinearGradientBrush : public TdxGPBrush {
public:
  TdxLinearGradientBrush(const TRect& ABounds, TdxAlphaColor AColor1, TdxAlphaColor AColor2,
                         LinearGradientMode AMode);
  TdxAlphaColor Color1() const { return FColor1; }
  TdxAlphaColor Color2() const { return FColor2; }
  // The blend rises along a bell curve to its peak at AFocus (0..1) where
  // it reaches AScale of colour 2; the curve is sampled into stops.
  void SetSigmaBellShape(float AFocus, float AScale);

private:
  TdxAlphaColor FColor1;
  TdxAlphaColor FColor2;
};

class TdxGPPen {
public:
  TdxGPPen(TdxAlphaColor AColor, float AWidth);
  virtual ~TdxGPPen();

  TdxAlphaColor Color() const { return FColor; }
  float Width() const { return FWidth; }
  void SetWidth(float AValue) { FWidth = AValue; }
  TdxGPPenStyle Style() const { return FStyle; }
  void SetStyle(TdxGPPenStyle AValue) { FStyle = AValue; }
  // Dash and gap lengths in pen widths; setting one makes the style custom.
  const std::vector<float>& DashArray() const { return FDashArray; }
  void SetDashArray(const std::vector<float>& AValue);
  TdxGPPenAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TdxGPPenAlignment AValue) { FAlignment = AValue; }

private:
  TdxAlphaColor FColor;
  float FWidth;
  TdxGPPenStyle FStyle = TdxGPPenStyle::gppsSolid;
  std::vector<float> FDashArray;
  TdxGPPenAlignment FAlignment = TdxGPPenAlignment::gppaCenter;
};

// A solid pen that can key a pen cache.
class TdxGPColorPen : public TdxGPPen {
public:
  using TdxGPPen::TdxGPPen;
  bool Equals(const TdxGPColorPen& AOther) const;
  uint32_t GetHashCode() const;
};

// Figures of lines and elliptic arcs, in world units.
class TdxGPPath {
public:
  TdxGPPath();
  ~TdxGPPath();
  TdxGPPath(const TdxGPPath&) = delete;
  TdxGPPath& operator=(const TdxGPPath&) = delete;
  // Angles in degrees, clockwise from the x axis on a surface whose y axis
  // points down; the arc continues the current figure.
  void AddArc(const TdxRectF& ABounds, float AStartAngle, float ASweepAngle);
  void AddLine(float AX1, float AY1, float AX2, float AY2);
  void CloseFigure();
  TdxRectF GetBounds() const;

private:
  friend class TdxGPCanvas;
  struct TData;
  std::unique_ptr<TData> FData;
};

// A clip: an area in device pixels, or the whole plane.
class TdxGPRegion {
public:
  TdxGPRegion();
  ~TdxGPRegion();
  TdxGPRegion(const TdxGPRegion&) = delete;
  TdxGPRegion& operator=(const TdxGPRegion&) = delete;
  bool IsInfinite() const;
  bool IsEmpty() const;
  // In device pixels.
  TdxRectF GetBounds() const;

private:
  friend class TdxGPCanvas;
  struct TData;
  std::unique_ptr<TData> FData;
};

// A clip saved to be put back exactly once.
struct TClipState {
  std::unique_ptr<TdxGPRegion> Region;
  bool IsEmpty() const { return !Region; }
};

// One thread draws on a canvas at a time: it keeps what it derives from its
// clip and transform, and its drawing buffers, from call to call.
class TdxGPCanvas {
public:
  TdxGPCanvas(const TdxGPCanvas&) = delete;
  TdxGPCanvas& operator=(const TdxGPCanvas&) = delete;
  virtual ~TdxGPCanvas();

  // Drawing lands in ABitmap (not owned), whose resolution is the canvas'.
  float DpiX() const { return FDpiX; }
  float DpiY() const { return FDpiY; }

  // ---- Mapping ----
  TdxGraphicUnit PageUnit() const { return FPageUnit; }
  void SetPageUnit(TdxGraphicUnit AValue);
  float PageScale() const { return FPageScale; }
  void SetPageScale(float AValue);
  TdxGPMatrix WorldTransform() const;
  void SetWorldTransform(const TdxGPMatrix& AValue);
  // AMatrix is applied to coordinates before the current transform.
  void MultiplyTransform(const TdxGPMatrix& AMatrix);
  void TranslateWorldTransform(float ADX, float ADY);
  void ScaleWorldTransform(float ASX, float ASY);
  // Degrees about the world point ACenter.
  void RotateWorldTransform(float AAngle, const TdxPointF& ACenter);
  void ResetTransform();
  // World to device pixels through world transform, page unit and scale.
  void TransformPointsToDevice(TdxPointF* APoints, int32_t ACount) const;
  void TransformPointsToWorld(TdxPointF* APoints, int32_t ACount) const;

  // ---- Saved state ----
  void SaveWorldTransform();
  void RestoreWorldTransform();
  void SaveClipRegion();
  void RestoreClipRegion();
  // The clip, then the world transform.
  void Save();
  void Restore();

  // ---- Clip ----
  void SetClip(const TdxRectF& ARect, TdxGPCombineMode AMode = TdxGPCombineMode::gmReplace);
  void SetClip(const TRect& ARect, TdxGPCombineMode AMode = TdxGPCombineMode::gmReplace);
  // Nothing for nil.
  void SetClip(const TdxGPRegion* ARegion, TdxGPCombineMode AMode = TdxGPCombineMode::gmReplace);
  void ExcludeClip(const TRect& ARect);
  void ResetClip();
  bool HasClip() const;
  // A copy of the clip.
  std::unique_ptr<TdxGPRegion> ClipRegion() const;
  // In world units; the whole surface when nothing clips.
  TdxRectF ClipBounds() const;
  // Whether any of the world rectangle can be drawn; touching the drawable
  // area counts. Quick while the transform keeps rectangles upright and the
  // drawable area is a rectangle; otherwise it is RectVisibleAsPath.
  bool RectVisible(const TdxRectF& ARect) const;
  // The same answer for any transform and clip, from the rectangle's device
  // outline and the drawable area as paths.
  bool RectVisibleAsPath(const TdxRectF& ARect) const;

  TdxGPSmoothingMode SmoothingMode() const { return FSmoothingMode; }
  void SetSmoothingMode(TdxGPSmoothingMode AValue);
  TdxGPPixelOffsetMode PixelOffsetMode() const { return FPixelOffsetMode; }
  void SetPixelOffsetMode(TdxGPPixelOffsetMode AValue);

  // ---- Drawing ----
  void FillRectangle(const TdxRectF& ARect, const TdxGPBrush* ABrush);
  void FillRectangle(const TdxRectF& ARect, TdxAlphaColor AColor);
  void Rectangle(const TdxRectF& ARect, const TdxGPPen* APen, const TdxGPBrush* ABrush);
  void Ellipse(const TdxRectF& ARect, const TdxGPPen* APen, const TdxGPBrush* ABrush);
  void Line(float AX1, float AY1, float AX2, float AY2, const TdxGPPen* APen);
  // Raise EdxGPException (InvalidParameter) for no points or no pen/brush.
  void DrawLines(const TdxGPPen* APen, const std::vector<TdxPointF>& APoints);
  void DrawLines(const TdxGPPen* APen, const std::vector<TPoint>& APoints);
  void FillPolygon(const TdxGPBrush* ABrush, const std::vector<TdxPointF>& APoints);
  void FillPolygon(const TdxGPBrush* ABrush, const std::vector<TPoint>& APoints);
  void DrawPath(const TdxGPPen* APen, const TdxGPPath& APath);
  void FillPath(const TdxGPBrush* ABrush, const TdxGPPath& APath);
  // The picture stretched into the rectangle at AAlpha (255 opaque).
  // Inverted drawing, laid over what is drawn: the colour (not the alpha) of
  // every device pixel the shape covers is inverted, so drawing the same
  // shape twice restores the pixels. A line is one device pixel thick.
  void InvertRectangle(const TdxRectF& ARect);
  void InvertLine(float AX1, float AY1, float AX2, float AY2);
  // The rectangle's outline, each pixel once.
  void InvertFrame(const TdxRectF& ARect);

  void DrawImage(const Bitmap& AImage, const TdxRectF& ARect, uint8_t AAlpha = 255);
  // The picture at its own size repeated over the rectangle from its top-left.
  void DrawImageTiled(const Bitmap& AImage, const TdxRectF& ARect);

  // ---- Text ----
  // Glyphs of the font at pen positions from (AX, ABaseLineY), one advance
  // per glyph; nothing for a font that cannot draw.
  void DrawGlyphs(TdxFontInfo* AFontInfo, const uint32_t* AGlyphs, const float* AAdvances,
                  int32_t ACount, float AX, float ABaseLineY, TdxAlphaColor AColor);
  // As DrawGlyphs, for glyphs shaped from AText. On a paint device (a PDF,
  // a printer) text of one glyph per code unit goes out as characters of
  // the font's family, each at its pen position, so that it stays text
  // there; a picture gets the glyphs.
  void DrawGlyphsOfText(TdxFontInfo* AFontInfo, const String& AText, const uint32_t* AGlyphs,
                        const float* AAdvances, int32_t ACount, float AX, float ABaseLineY,
                        TdxAlphaColor AColor);
  // The text's own glyphs and advances (at most the first 65 535 code
  // units) on one line from the rectangle's top (the font's ascent above
  // the baseline), clipped to it unless the format says NoClip.
  void DrawString(const String& AText, TdxFontInfo* AFontInfo, TdxAlphaColor AColor,
                  const TdxRectF& ARect, const TdxGPStringFormat& AFormat);
  // The width of the first 65 535 code units and the font's line spacing.
  static TSizeF MeasureString(const String& AText, TdxFontInfo* AFontInfo);
  // Between these, glyphs of one font and colour on one baseline that
  // follow each other are kept and drawn as one run (each glyph where it
  // would have been drawn alone), before any other drawing and at the end:
  // a line of text in few calls of the toolkit instead of one per word.
  // Batches nest; the outermost end draws what is kept.
  void BeginGlyphBatch();
  void EndGlyphBatch();

  // ---- Device mapping ----
  // device = (logical - window origin) * viewport extent / window extent in
  // the anisotropic mode; one logical unit is one pixel in the text mode.
  enum class TMapMode : uint8_t { Text, Anisotropic };
  TMapMode MapMode() const { return FMapMode; }
  void SetMapMode(TMapMode AValue) { FMapMode = AValue; }
  TSize WindowExt() const { return FWindowExt; }
  void SetWindowExt(const TSize& AValue) { FWindowExt = AValue; }
  TSize ViewportExt() const { return FViewportExt; }
  void SetViewportExt(const TSize& AValue) { FViewportExt = AValue; }
  TPoint WindowOrg() const { return FWindowOrg; }
  void SetWindowOrg(const TPoint& AValue) { FWindowOrg = AValue; }
  TPoint LPtoDP(const TPoint& APoint) const;

protected:
  // AOwnTarget, when given, is the target (ATarget nil) and lives as long as
  // the canvas.
  explicit TdxGPCanvas(Bitmap* ATarget, std::unique_ptr<Bitmap> AOwnTarget = nullptr);
  // Over a paint device (not owned) at its resolution, from its current
  // page on; inverted drawing leaves a device untouched.
  explicit TdxGPCanvas(QPaintDevice* ADevice);

private:
  struct TData;
  // The painter, with the glyphs kept by a batch drawn first: every drawing
  // and every change of the painter's state goes through it.
  QPainter& Painter();
  void FlushGlyphs();
  void ApplyTransform();
  void ApplyClip();
  void UpdateVisibleArea() const;
  void SetClipDevice(const TdxGPRegion& ARegion, TdxGPCombineMode AMode);
  void SetClipDevice(const TdxGPRegion::TData& AOther, TdxGPCombineMode AMode);

  std::unique_ptr<Bitmap> FOwnTarget;
  std::unique_ptr<TData> FData;
  float FDpiX = 96;
  float FDpiY = 96;
  TdxGraphicUnit FPageUnit = TdxGraphicUnit::guPixel;
  float FPageScale = 1;
  TdxGPSmoothingMode FSmoothingMode = TdxGPSmoothingMode::smDefault;
  TdxGPPixelOffsetMode FPixelOffsetMode = TdxGPPixelOffsetMode::Default;
  TMapMode FMapMode = TMapMode::Text;
  TSize FWindowExt{1, 1};
  TSize FViewportExt{1, 1};
  TPoint FWindowOrg;
};

class TdxGraphics : public TdxGPCanvas {
public:
  // Over a picture of its own, one pixel square at the program's DPI: a
  // surface to measure with.
  TdxGraphics();
  // Over ABitmap (not owned), at its resolution.
  explicit TdxGraphics(Bitmap* ABitmap);
  // Over a paint device (a PDF writer, a printer; not owned), at its
  // resolution: what is drawn keeps its vectors and text.
  explicit TdxGraphics(QPaintDevice* ADevice);
  ~TdxGraphics() override;

  // The text size in world units: the width of at most the first 65 535
  // code units, rounded up to a whole unit, and the line spacing.
  virtual TSizeF CalcTextSize(const String& AText, TdxFontInfo* AFontInfo);
  static TSize CalcTextSizeInt(TdxGraphics* AGraphics, const String& AText, TdxFontInfo* AFontInfo);

  // Text turned by AAngle degrees about the rectangle's top-left corner.
  void DrawVString(const String& AText, TdxFontInfo* AFontInfo, TdxAlphaColor AColor,
                   const TRect& ARect, float AAngle);

  // Replaces the clip with the rectangle.
  void SetClip(const TdxRectF& ARect, bool AAdjustHdc);
  void SetClip(const TRect& ARect, bool AAdjustHdc);
  using TdxGPCanvas::SetClip;
  TClipState GetClipState() const;
  // An empty rectangle saves and changes nothing: the state is empty.
  TClipState SaveStateAndSetClip(const TRect& ARect);
  void RestoreClipState(TClipState& AState);

private:
  explicit TdxGraphics(std::unique_ptr<Bitmap> AOwnBitmap);
};

// One advance per glyph into AResult, whose storage is reused: painting
// asks for every text box. The shaper's own advances AShaped where it gave
// one a glyph; else from the advances of the text's code units (a glyph per
// code point takes its units' sum; shaped text its clusters').
void GetGlyphAdvances(const String& AText, const std::vector<uint32_t>& AGlyphs,
                      const std::vector<int32_t>& AWidths, const std::vector<float>& AShaped,
                      std::vector<float>& AResult);

// Maps one logical unit to 1/ADpi inch for as long as it lives.
class TdxHdcDpiModifier {
public:
  TdxHdcDpiModifier(TdxGraphics* AGraphics, const TSize& AViewPort, int32_t ADpi);
  ~TdxHdcDpiModifier();
  TdxHdcDpiModifier(const TdxHdcDpiModifier&) = delete;
  TdxHdcDpiModifier& operator=(const TdxHdcDpiModifier&) = delete;

private:
  TdxGraphics* FGraphics;
  TSize FViewPort;
  int32_t FDpi;
  TSize FOldWindowExt;
  TSize FOldViewportExt;
  TdxGPCanvas::TMapMode FOldMapMode;
};

// Makes the surface draw in the converter's layout units.
class TdxGraphicsToLayoutUnitsModifier {
public:
  TdxGraphicsToLayoutUnitsModifier(TdxGraphics* AGraphics,
                                   const TdxDocumentLayoutUnitConverter* AUnitConverter);
  ~TdxGraphicsToLayoutUnitsModifier();
  TdxGraphicsToLayoutUnitsModifier(const TdxGraphicsToLayoutUnitsModifier&) = delete;
  TdxGraphicsToLayoutUnitsModifier& operator=(const TdxGraphicsToLayoutUnitsModifier&) = delete;

private:
  TdxGraphics* FGraphics;
  const TdxDocumentLayoutUnitConverter* FUnitConverter;
  TdxGraphicUnit FOldUnit;
  float FOldScale;
  std::unique_ptr<TdxHdcDpiModifier> FHdcDpiModifier;
  TdxGPMatrix FOldMatrix;
};

class TdxHdcOriginModifier {
public:
  enum class TMode : uint8_t { Replace, Combine };
  TdxHdcOriginModifier(TdxGraphics* AGraphics, const TPoint& ANewOrigin, float AZoomFactor,
                       TMode AMode = TMode::Replace);
  virtual ~TdxHdcOriginModifier();
  TdxHdcOriginModifier(const TdxHdcOriginModifier&) = delete;
  TdxHdcOriginModifier& operator=(const TdxHdcOriginModifier&) = delete;

protected:
  virtual void SetHDCOrigin(const TPoint& ANewOrigin, float AZoomFactor, TMode AMode);

private:
  TdxGraphics* FGraphics;
  TPoint FOldOrigin;
};

class TdxHdcZoomModifier {
public:
  TdxHdcZoomModifier(TdxGraphics* AGraphics, float AZoomFactor);
  virtual ~TdxHdcZoomModifier();
  TdxHdcZoomModifier(const TdxHdcZoomModifier&) = delete;
  TdxHdcZoomModifier& operator=(const TdxHdcZoomModifier&) = delete;

protected:
  virtual void ZoomHDC(float AZoomFactor);

private:
  TdxGraphics* FGraphics;
  TSize FOldWindowExtent;
};

} // namespace zendrel
