// The measurer the views create: text widths, character rectangles and how
// much of a text fits a width, all through the font module. Whatever the
// font module measures with is guarded there, so the layout worker and the
// UI thread may measure through one measurer at the same time.
#pragma once

#include <vector>

#include "engine/layout/BoxMeasurer.h"

namespace zendrel {

class TdxGPMatrix;
class TdxGraphics;

class TdxGdiBoxMeasurer : public TdxBoxMeasurer {
public:
  // AGraphics is the surface the view paints on (not owned); text is
  // measured independently of it, so rows do not depend on the screen.
  TdxGdiBoxMeasurer(TdxCustomDocumentModel* ADocumentModel, TdxGraphics* AGraphics);

  TdxGraphics* Graphics() const { return FGraphics; }

  // The number of leading characters of AText that fit AMaxWidth moves the
  // end of the box back; False when none fits or the end would move past
  // the box.
  bool TryAdjustEndPositionToFit(TdxBoxInfo* ABoxInfo, const String& AText, TdxFontInfo* AFontInfo,
                                 int32_t AMaxWidth) override;
  // The run of the box's first character picks its text and font.
  bool TryAdjustEndPositionToFit(TdxBoxInfo* ABoxInfo, int32_t AMaxWidth) override;

private:
  TdxGraphics* FGraphics;
};

// The measurer the layout worker shares with the UI thread. Measuring
// state is never handed to both threads: faces are used under their font's
// lock and the text cache under its own, so it keeps nothing of its own.
class TdxGdiBoxMeasurerLockHdc : public TdxGdiBoxMeasurer {
public:
  TdxGdiBoxMeasurerLockHdc(TdxCustomDocumentModel* ADocumentModel, TdxGraphics* AGraphics,
                           TdxGraphics* AHdcGraphics);

  TdxGraphics* HdcGraphics() const { return FHdcGraphics; }

private:
  TdxGraphics* FHdcGraphics;
};

// The smallest rectangle holding points 0..ALastIndex; ALastIndex -1 gives
// an empty rectangle.
TRect GetPointsBoundingRectangle(const std::vector<TPoint>& APoints, int32_t ALastIndex);
// The bounding rectangle of ARect's corners through AMatrix: where a rotated
// object lies.
TRect GetTransformedBoundingRectangle(const TRect& ARect, const TdxGPMatrix& AMatrix);

} // namespace zendrel
