// Underlines, strikeouts, spelling waves, break-mark lines and patterned
// borders: a line kind and a rectangle whose height is the line's
// thickness become pen strokes on a painter. The vertical painter swaps the
// axes of every rectangle and point on the way in and out, so each
// algorithm is written once, for horizontal lines. Dash lengths and wave
// steps are whole screen pixels, converted once per layout unit.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/formatting/LinePatterns.h"
#include "engine/painting/PatternLinePaintingSupport.h"
#include "platform/drawing/Dpi.h"

namespace zendrel {

class TdxDocumentLayoutUnitConverter;
class TdxGPPen;
class TdxGraphics;

using TdxPattern = std::vector<float>;

// Dash patterns and pixel sizes for one layout unit, in layout units.
class TdxPatternLinePainterParameters {
public:
  TdxPatternLinePainterParameters() = default;
  TdxPatternLinePainterParameters(const TdxPatternLinePainterParameters&) = delete;
  TdxPatternLinePainterParameters& operator=(const TdxPatternLinePainterParameters&) = delete;
  virtual ~TdxPatternLinePainterParameters() = default;

  const TdxPattern& DotPattern() const { return FDotPattern; }
  const TdxPattern& DashPattern() const { return FDashPattern; }
  const TdxPattern& DashSmallGapPattern() const { return FDashSmallGapPattern; }
  const TdxPattern& DashDotPattern() const { return FDashDotPattern; }
  const TdxPattern& DashDotDotPattern() const { return FDashDotDotPattern; }
  const TdxPattern& LongDashPattern() const { return FLongDashPattern; }
  float PixelPenWidth() const { return FPixelPenWidth; }
  float PixelStep() const { return FPixelStep; }

  virtual float PixelsToLayoutUnitsF(float AValue, float ADpi) const = 0;
  // The patterns at the screen resolution ADpiX.
  virtual void Initialize(float ADpiX);

protected:
  // Entries in fifths of a pixel.
  TdxPattern CreatePattern(std::initializer_list<float> AFifths, float ADpi) const;

private:
  TdxPattern FDotPattern;
  TdxPattern FDashPattern;
  TdxPattern FDashSmallGapPattern;
  TdxPattern FDashDotPattern;
  TdxPattern FDashDotDotPattern;
  TdxPattern FLongDashPattern;
  float FPixelPenWidth = 0;
  float FPixelStep = 0;
};

class TdxRichEditPatternLinePainterParameters : public TdxPatternLinePainterParameters {
public:
  // Keeps a converter of its own for AUnitConverter's unit: the
  // parameters outlive the model that asked for them.
  explicit TdxRichEditPatternLinePainterParameters(
      const TdxDocumentLayoutUnitConverter* AUnitConverter);
  ~TdxRichEditPatternLinePainterParameters() override;

  const TdxPattern& SectionStartPattern() const { return FSectionStartPattern; }
  const TdxPattern& PageBreakPattern() const { return FPageBreakPattern; }
  const TdxPattern& ColumnBreakPattern() const { return FColumnBreakPattern; }

  float PixelsToLayoutUnitsF(float AValue, float ADpi) const override;
  void Initialize(float ADpiX) override;

private:
  std::unique_ptr<TdxDocumentLayoutUnitConverter> FUnitConverter;
  TdxPattern FSectionStartPattern;
  TdxPattern FPageBreakPattern;
  TdxPattern FColumnBreakPattern;
};

class TdxPatternLinePainter : public NonCountedObject {
public:
  // APainter and AUnitConverter are not owned.
  TdxPatternLinePainter(IdxPatternLinePaintingSupport* APainter,
                        const TdxDocumentLayoutUnitConverter* AUnitConverter);
  ~TdxPatternLinePainter() override;

  IdxPatternLinePaintingSupport* Painter() const { return FPainter; }
  const TdxDocumentLayoutUnitConverter* UnitConverter() const { return FUnitConverter; }

  virtual const TdxPatternLinePainterParameters* Parameters() const = 0;
  // One measuring surface for the whole program.
  virtual TdxGraphics* SharedGraphics() const = 0;
  virtual float LayoutUnitsToPixelsF(float AValue, float ADpi) const;
  virtual float PixelsToLayoutUnitsF(float AValue, float ADpi) const;
  // The value at the nearest whole pixel.
  virtual float RoundToPixels(float AValue, float ADpi) const;
  virtual TdxRectF RotateBounds(const TdxRectF& ABounds) const { return ABounds; }
  virtual TdxPointF RotatePoint(const TdxPointF& APoint) const { return APoint; }
  // Along the top edge of the bounds.
  virtual void DrawLine(const TdxGPPen* APen, const TdxRectF& ABounds);
  // Two screen pixels at least.
  virtual TdxRectF MakeBoundsAtLeast2PixelsHigh(const TdxRectF& ABounds) const;

  void DrawSolidLine(const TdxRectF& ABounds, TdxAlphaColor AColor);
  void DrawDoubleSolidLine(const TdxRectF& ABounds, TdxAlphaColor AColor);
  void DrawPatternLine(const TdxRectF& ABounds, TdxAlphaColor AColor, const TdxPattern& APattern);
  void DrawWaveUnderline(const TdxRectF& ABounds, TdxAlphaColor AColor, float APenWidth);
  void DrawWaveUnderline(const TdxRectF& ABounds, const TdxGPPen* APen, float AStep);
  void DrawWaveUnderline(const TdxRectF& ABounds, const TdxGPPen* APen);
  // The dash lengths in pen widths, which is how pens measure them.
  static TdxPattern MakeFixedWidthPattern(const TdxPattern& APattern, float AThickness);

protected:
  float ScreenDpi() const;

private:
  IdxPatternLinePaintingSupport* FPainter;
  const TdxDocumentLayoutUnitConverter* FUnitConverter;
};

class TdxRichEditPatternLinePainter : public TdxPatternLinePainter, public IdxCharacterLinePainter {
public:
  TdxRichEditPatternLinePainter(IdxPatternLinePaintingSupport* APainter,
                                const TdxDocumentLayoutUnitConverter* AUnitConverter);

  const TdxPatternLinePainterParameters* Parameters() const override { return FParameters; }
  // One graphics every painter shares; nothing draws on it yet (the lines
  // go to the painter), it stays part of the painter's surface.
  TdxGraphics* SharedGraphics() const override;

  const TdxPattern& ColumnBreakPattern() const;
  const TdxPattern& PageBreakPattern() const;
  const TdxPattern& SectionStartPattern() const;

#define ZENDREL_DECLARE_DRAW_UNDERLINE(Name, Type, Size, HalfOffset)                               \
  void DrawUnderline(TdxUnderline##Name* AUnderline, const TdxRectF& ABounds,                      \
                     TdxAlphaColor AColor) override;
  ZENDREL_UNDERLINE_PATTERNS(ZENDREL_DECLARE_DRAW_UNDERLINE)
#undef ZENDREL_DECLARE_DRAW_UNDERLINE
  void DrawStrikeout(TdxStrikeoutSingle* AStrikeout, const TdxRectF& ABounds,
                     TdxAlphaColor AColor) override;
  void DrawStrikeout(TdxStrikeoutDouble* AStrikeout, const TdxRectF& ABounds,
                     TdxAlphaColor AColor) override;

protected:
  // Looks up the parameters of the converter's unit in the direction's
  // table, creating them on first use.
  void InitParameters();
  std::unique_ptr<TdxPatternLinePainterParameters> CreateParameters() const;
  virtual void InitializeParameters(TdxPatternLinePainterParameters* AParameters) const;
  virtual bool IsVertical() const = 0;

private:
  void DrawWave(const TdxRectF& ABounds, TdxAlphaColor AColor, float APenWidth);
  void DrawDoubleWave(const TdxRectF& ABounds, TdxAlphaColor AColor);

  const TdxPatternLinePainterParameters* FParameters = nullptr;
};

class TdxRichEditHorizontalPatternLinePainter : public TdxRichEditPatternLinePainter {
public:
  TdxRichEditHorizontalPatternLinePainter(IdxPatternLinePaintingSupport* APainter,
                                          const TdxDocumentLayoutUnitConverter* AUnitConverter);

protected:
  bool IsVertical() const override { return false; }
};

class TdxRichEditVerticalPatternLinePainter : public TdxRichEditPatternLinePainter {
public:
  TdxRichEditVerticalPatternLinePainter(IdxPatternLinePaintingSupport* APainter,
                                        const TdxDocumentLayoutUnitConverter* AUnitConverter);

  // A transposition: its own inverse.
  TdxRectF RotateBounds(const TdxRectF& ABounds) const override;
  TdxPointF RotatePoint(const TdxPointF& APoint) const override { return {APoint.Y, APoint.X}; }
  // Down the left edge of the bounds.
  void DrawLine(const TdxGPPen* APen, const TdxRectF& ABounds) override;

protected:
  bool IsVertical() const override { return true; }
};

} // namespace zendrel
