// Table borders and their corners drawn from the border and corner view
// infos of the table layout; paragraph borders come the same way. A border
// is one band, a patterned line or two or three parallel bands; every size
// is snapped to whole device pixels first, so that bands and corner cells
// line up.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/formatting/LinePatterns.h"
#include "platform/core/Interface.h"
#include "platform/core/Rect.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBorderInfo;
class TdxCornerViewInfoBase;
class TdxDocumentModel;
class TdxDocumentModelUnitToLayoutUnitConverter;
class TdxPainter;
class TdxRichEditPatternLinePainter;
class TdxTableBorderViewInfoBase;

// The drawing surface of one border or corner.
class TdxGraphicsPainterWrapper : public NonCountedObject, public IdxPainterWrapper {
public:
  TdxGraphicsPainterWrapper(TdxPainter* APainter, IdxCharacterLinePainter* AHorizontalLinePainter,
                            IdxCharacterLinePainter* AVerticalLinePainter)
      : FPainter(APainter), FHorizontalLinePainter(AHorizontalLinePainter),
        FVerticalLinePainter(AVerticalLinePainter) {}

  IdxCharacterLinePainter* HorizontalLinePainter() override { return FHorizontalLinePainter; }
  IdxCharacterLinePainter* VerticalLinePainter() override { return FVerticalLinePainter; }
  void SnapWidths(float* AWidths, int32_t ACount) override;
  void SnapHeights(float* AHeights, int32_t ACount) override;
  void FillRectangle(TdxAlphaColor AColor, const TdxRectF& ABounds) override;
  TdxPointF GetSnappedPoint(const TdxPointF& APoint) override;

private:
  TdxPainter* FPainter;
  IdxCharacterLinePainter* FHorizontalLinePainter;
  IdxCharacterLinePainter* FVerticalLinePainter;
};

class TdxTableCornerPainter {
public:
  virtual ~TdxTableCornerPainter() = default;

  virtual void DrawCorner(IdxPainterWrapper* APainter, float AX, float AY,
                          const TdxCornerViewInfoBase* ACorner);
  std::vector<float> GetSnappedWidths(IdxPainterWrapper* APainter,
                                      const TdxCornerViewInfoBase* ACorner) const;
  std::vector<float> GetSnappedHeights(IdxPainterWrapper* APainter,
                                       const TdxCornerViewInfoBase* ACorner) const;
  // Where the corner's grid starts for a corner point of its type.
  TdxPointF GetCornerSnappedPoint(IdxPainterWrapper* APainter, float AX, float AY,
                                  const TdxCornerViewInfoBase* ACorner) const;
  float GetCornerWidth(IdxPainterWrapper* APainter, const TdxCornerViewInfoBase* ACorner) const;
  float GetCornerHeight(IdxPainterWrapper* APainter, const TdxCornerViewInfoBase* ACorner) const;
  static float GetTotalSize(const std::vector<float>& ASizes);
};

class TdxTableBorderPainter {
public:
  TdxTableBorderPainter(IdxPainterWrapper* APainter, float AWidth);
  virtual ~TdxTableBorderPainter();

  float Width() const { return FWidthF; }

  // Offsets ascend across the band from the given point; the odd
  // intervals between them are lines, the even ones gaps.
  virtual void DrawHorizontalLines(TdxAlphaColor AColor, const std::vector<float>& AOffsets,
                                   const TdxPointF& ALeftPoint, float AWidth);
  virtual void DrawHorizontalLinesCore(TdxAlphaColor AColor, const std::vector<float>& AOffsets,
                                       const TdxPointF& ALeftPoint, float AWidth,
                                       TdxUnderline* APattern);
  virtual void DrawVerticalLines(TdxAlphaColor AColor, const std::vector<float>& AOffsets,
                                 const TdxPointF& ATopPoint, float AHeight);
  virtual void DrawVerticalLinesCore(TdxAlphaColor AColor, const std::vector<float>& AOffsets,
                                     const TdxPointF& ATopPoint, float AHeight,
                                     TdxUnderline* APattern);
  // Between the corners of the border, on the sides its type names.
  virtual void DrawBorder(const TdxTableBorderViewInfoBase* ABorder, const TRect& ACellBounds);
  virtual void DrawHorizontalBorder(TdxAlphaColor AColor, const TdxPointF& ALeftPoint,
                                    float AWidth) = 0;
  virtual void DrawVerticalBorder(TdxAlphaColor AColor, const TdxPointF& ATopPoint,
                                  float AHeight) = 0;

protected:
  IdxPainterWrapper* Painter() const { return FPainter; }

private:
  float FWidthF;
  float FHalfBorderWidth;
  IdxPainterWrapper* FPainter;
  TdxTableCornerPainter FCornerPainter;
};

// One band, plain or drawn with a pattern line.
class TdxSingleBorderPainter : public TdxTableBorderPainter {
public:
  // A width of 0 draws 1.
  TdxSingleBorderPainter(IdxPainterWrapper* APainter, float AWidth, TdxUnderline* AUnderline);

  void DrawHorizontalBorder(TdxAlphaColor AColor, const TdxPointF& ALeftPoint,
                            float AWidth) override;
  void DrawVerticalBorder(TdxAlphaColor AColor, const TdxPointF& ATopPoint, float AHeight) override;

protected:
  std::vector<float> FOffsets;
  TdxUnderline* FUnderline;
};

// The compound array's bands, each filled.
class TdxDoubleBorderPainter : public TdxSingleBorderPainter {
public:
  TdxDoubleBorderPainter(IdxPainterWrapper* APainter, const std::vector<float>& ACompoundArray,
                         float AWidth);

  void DrawHorizontalBorder(TdxAlphaColor AColor, const TdxPointF& ALeftPoint,
                            float AWidth) override;
  void DrawVerticalBorder(TdxAlphaColor AColor, const TdxPointF& ATopPoint, float AHeight) override;
};

class TdxTripleBorderPainter : public TdxDoubleBorderPainter {
public:
  using TdxDoubleBorderPainter::TdxDoubleBorderPainter;
};

// What the graphics exporter draws table borders and corners with.
class TdxGraphicsDocumentLayoutExporterTableBorder {
public:
  TdxGraphicsDocumentLayoutExporterTableBorder(
      TdxPainter* APainter, TdxRichEditPatternLinePainter* AHorizontalLinePainter,
      TdxRichEditPatternLinePainter* AVerticalLinePainter, TdxDocumentModel* ADocumentModel,
      const TRect& ABounds);
  // For corners: no bounds.
  TdxGraphicsDocumentLayoutExporterTableBorder(
      TdxPainter* APainter, TdxRichEditPatternLinePainter* AHorizontalLinePainter,
      TdxRichEditPatternLinePainter* AVerticalLinePainter, TdxDocumentModel* ADocumentModel);

  // Nothing for a border without lines.
  void ExportTableBorder(const TdxBorderInfo* ABorder, const TRect& ACellBounds,
                         const TdxDocumentModelUnitToLayoutUnitConverter& AConverter,
                         const TdxTableBorderViewInfoBase* AViewInfo);
  void ExportTableBorderCorner(const TdxCornerViewInfoBase* ACorner, int32_t AX, int32_t AY);

private:
  TdxPainter* FPainter;
  TdxRichEditPatternLinePainter* FHorizontalLinePainter;
  TdxRichEditPatternLinePainter* FVerticalLinePainter;
  TdxDocumentModel* FDocumentModel;
  TRect FBounds;
};

} // namespace zendrel
