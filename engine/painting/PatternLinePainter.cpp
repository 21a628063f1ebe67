/*
 * Turns a rectangle and a colour into pen strokes: a DrawUnderline or DrawStrikeout overload picks
 * a drawing routine, which takes a pen from the painter, strokes with it and hands it back.
 * Routines that need a horizontal line pass the rectangle through RotateBounds, do their
 * arithmetic there, and rotate the result back before the stroke is issued. Dash lengths and pixel
 * sizes come from parameter objects shared by painters of the same direction and layout unit, kept
 * in mutex-guarded tables. The constructors of the concrete painters fetch them through
 * InitParameters, which has to happen before a dashed or wavy line is drawn.
 */
#include "engine/painting/PatternLinePainter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"

namespace zendrel {

namespace {

TdxRectF MakeRect(float ALeft, float ATop, float AWidth, float AHeight) {
  return TdxRectF{ALeft, ATop, ALeft + AWidth, ATop + AHeight};
}

// Parameters per direction and layout unit, alive until the program ends.
struct TParametersTable {
  std::mutex Lock;
  std::map<TdxDocumentLayoutUnit, std::unique_ptr<TdxPatternLinePainterParameters>> Items;
};

TParametersTable& ParametersTable(bool AVertical) {
  // Function-local statics are built on the first call, and the language makes that construction
  // thread-safe; the contents still need Lock.
  static TParametersTable horizontal, vertical;
  return AVertical ? vertical : horizontal;
}

} // namespace

// ---- Parameters ----------------------------------------------------------------------------

TdxPattern TdxPatternLinePainterParameters::CreatePattern(std::initializer_list<float> AFifths,
                                                          float ADpi) const {
  TdxPattern result;
  // An entry of 40 is 40 / 5 = 8 pixels, expressed in layout units. Fifths allow fractions of a
  // pixel: 13 stands for 2.6.
  for (float v : AFifths)
    result.push_back(PixelsToLayoutUnitsF(v, ADpi) / 5);
  return result;
}

// Kept apart from construction because CreatePattern relies on the virtual PixelsToLayoutUnitsF,
// which is pure in this class and so can't be called from its constructor. Entries alternate dash
// and gap, so each list has an even length.
void TdxPatternLinePainterParameters::Initialize(float ADpiX) {
  FDotPattern = CreatePattern({10, 10}, ADpiX);
  FDashPattern = CreatePattern({40, 20}, ADpiX);
  FDashSmallGapPattern = CreatePattern({40, 10}, ADpiX);
  FDashDotPattern = CreatePattern({40, 13, 13, 13}, ADpiX);
  FDashDotDotPattern = CreatePattern({30, 10, 10, 10, 10, 10}, ADpiX);
  FLongDashPattern = CreatePattern({80, 40}, ADpiX);
  FPixelPenWidth = PixelsToLayoutUnitsF(1, ADpiX);
  FPixelStep = PixelsToLayoutUnitsF(2, ADpiX);
}

TdxRichEditPatternLinePainterParameters::TdxRichEditPatternLinePainterParameters(
    const TdxDocumentLayoutUnitConverter* AUnitConverter)
    : FUnitConverter(std::make_unique<TdxDocumentLayoutUnitConverter>(AUnitConverter->Unit(),
                                                                      AUnitConverter->Dpi())) {}

TdxRichEditPatternLinePainterParameters::~TdxRichEditPatternLinePainterParameters() = default;

float TdxRichEditPatternLinePainterParameters::PixelsToLayoutUnitsF(float AValue,
                                                                    float ADpi) const {
  return FUnitConverter->PixelsToLayoutUnitsF(AValue, ADpi);
}

void TdxRichEditPatternLinePainterParameters::Initialize(float ADpiX) {
  // The base call fills the underline patterns and pixel sizes; without it they would stay empty
  // or zero.
  TdxPatternLinePainterParameters::Initialize(ADpiX);
  FSectionStartPattern = CreatePattern({10, 10}, ADpiX);
  FPageBreakPattern = CreatePattern({10, 10}, ADpiX);
  FColumnBreakPattern = CreatePattern({10, 20}, ADpiX);
}

// ---- TdxPatternLinePainter -----------------------------------------------------------------

TdxPatternLinePainter::TdxPatternLinePainter(IdxPatternLinePaintingSupport* APainter,
                                             const TdxDocumentLayoutUnitConverter* AUnitConverter)
    : FPainter(APainter), FUnitConverter(AUnitConverter) {
  // The other methods dereference both pointers without a test of their own, so null has to be
  // stopped here.
  if (!APainter)
    RaiseArgumentNil(u"APainter");
  if (!AUnitConverter)
    RaiseArgumentNil(u"AUnitConverter");
}

TdxPatternLinePainter::~TdxPatternLinePainter() = default;

float TdxPatternLinePainter::ScreenDpi() const {
  return ProgramDpiX();
}

float TdxPatternLinePainter::LayoutUnitsToPixelsF(float AValue, float ADpi) const {
  return FUnitConverter->LayoutUnitsToPixelsF(AValue, ADpi);
}

float TdxPatternLinePainter::PixelsToLayoutUnitsF(float AValue, float ADpi) const {
  return FUnitConverter->PixelsToLayoutUnitsF(AValue, ADpi);
}

// Converts to pixels, rounds, and converts back. Halves round away from zero, so 2.5 pixels become
// 3, while 0.4 becomes 0; callers that need a visible size take the maximum with a lower bound.
float TdxPatternLinePainter::RoundToPixels(float AValue, float ADpi) const {
  return PixelsToLayoutUnitsF(std::round(LayoutUnitsToPixelsF(AValue, ADpi)), ADpi);
}

// Top serves as both y coordinates, so the height never reaches the painter here; thickness has to
// be in the pen already.
void TdxPatternLinePainter::DrawLine(const TdxGPPen* APen, const TdxRectF& ABounds) {
  FPainter->DrawLine(APen, ABounds.Left, ABounds.Top, ABounds.Right, ABounds.Top);
}

// Looks at Height(), so the rectangle must already be in horizontal orientation; for a vertical
// line the caller rotates first.
TdxRectF TdxPatternLinePainter::MakeBoundsAtLeast2PixelsHigh(const TdxRectF& ABounds) const {
  const float twoPixels = PixelsToLayoutUnitsF(2, ScreenDpi());
  // The height is rounded only for the test. 2.6 pixels round to 3 and the bounds return
  // unchanged; 2.4 round to 2, so the result is set to exactly 2 pixels, as it is for anything
  // thinner.
  if (twoPixels < RoundToPixels(ABounds.Height(), ScreenDpi()))
    return ABounds;
  TdxRectF result = ABounds;
  result.Bottom = result.Top + twoPixels;
  return result;
}

void TdxPatternLinePainter::DrawSolidLine(const TdxRectF& ABounds, TdxAlphaColor AColor) {
  // The shorter side is taken as the thickness, which works for both directions without rotating.
  // A line shorter than it is thick gets a pen as wide as its length.
  auto pen = FPainter->GetPen(AColor, std::min(ABounds.Width(), ABounds.Height()));
  DrawLine(pen.get(), ABounds);
  FPainter->ReleasePen(std::move(pen));
}

void TdxPatternLinePainter::DrawDoubleSolidLine(const TdxRectF& ABounds, TdxAlphaColor AColor) {
  // Lines and gap snap to the layout unit's own resolution, so they stay
  // whole units at any zoom.
  const float dpi = FUnitConverter->UnitsPerInch();
  const float onePixel = PixelsToLayoutUnitsF(1, dpi);
  const TdxRectF r = RotateBounds(ABounds);
  // Each line takes a quarter of the height, but at least one unit. With a height of 12 units, t
  // is 3, the first line runs at 1.5 and the second at 10.5.
  const float t = std::max(RoundToPixels(r.Height() / 4, dpi), onePixel);
  // DrawLine strokes along the top edge, so the half-thickness offset makes a centred pen cover
  // the first t units of the bounds.
  const TdxRectF first = MakeRect(r.Left, r.Top + t / 2, r.Width(), t);
  TdxRectF second = MakeRect(r.Left, r.Bottom - t / 2, r.Width(), t);
  // This distance equals the height minus 2 * t. For a height of 2 units, t is 1 and the distance
  // 0, so the minimum of one unit applies and the second line moves from 1.5 to 2.5, past its
  // first position.
  const float gap = std::max(RoundToPixels(second.Top - first.Bottom, dpi), onePixel);
  second = MakeRect(r.Left, first.Bottom + std::trunc(gap), r.Width(), second.Height());
  DrawSolidLine(RotateBounds(first), AColor);
  DrawSolidLine(RotateBounds(second), AColor);
}

TdxPattern TdxPatternLinePainter::MakeFixedWidthPattern(const TdxPattern& APattern,
                                                        float AThickness) {
  // Avoids dividing by zero for a rectangle without thickness; the pattern is then passed on
  // unscaled.
  if (AThickness <= 0)
    return APattern;
  TdxPattern result(APattern);
  for (float& v : result)
    v /= AThickness;
  return result;
}

void TdxPatternLinePainter::DrawPatternLine(const TdxRectF& ABounds, TdxAlphaColor AColor,
                                            const TdxPattern& APattern) {
  const TdxRectF r = RotateBounds(ABounds);
  auto pen = FPainter->GetPen(AColor, r.Height());
  // Dividing by the thickness keeps the drawn dash length independent of it: an 8-pixel dash is 4
  // pen widths at 2 pixels thick and 2 at 4, and 8 pixels long both times.
  pen->SetDashArray(MakeFixedWidthPattern(APattern, r.Height()));
  DrawLine(pen.get(), RotateBounds(r));
  FPainter->ReleasePen(std::move(pen));
}

void TdxPatternLinePainter::DrawWaveUnderline(const TdxRectF& ABounds, const TdxGPPen* APen,
                                              float AStep) {
  const TdxRectF r = RotateBounds(ABounds);
  if (AStep <= 0)
    return;
  // The number of points, one per step from the left edge. A width of 10 with a step of 4 gives 3
  // points, at 0, 4 and 8, so the wave can end short of the right edge.
  const double count = std::ceil(double(r.Width()) / AStep);
  // A wave longer than any page would only waste memory.
  if (count <= 1 || count > 1e6)
    return;
  std::vector<TdxPointF> points;
  points.reserve(size_t(count));
  float x = r.Left, y = r.Top;
  for (int32_t i = 0; i < int32_t(count); ++i) {
    // The zigzag is computed horizontally, and each point is turned back to the painter's
    // direction.
    points.push_back(RotatePoint(TdxPointF{x, y}));
    x += AStep;
    // Mirrors y about the middle, so points alternate between Top and Bottom: with edges 5 and 8,
    // y goes 5, 8, 5.
    y = r.Top + r.Bottom - y;
  }
  FPainter->DrawLines(APen, points);
}

void TdxPatternLinePainter::DrawWaveUnderline(const TdxRectF& ABounds, const TdxGPPen* APen) {
  const TdxRectF r = RotateBounds(ABounds);
  // A step equal to the height gives slopes of about 45 degrees. Waves lower than two pixels keep
  // a two-pixel step, which also stops the step from reaching zero. ABounds goes on unrotated
  // because the called overload rotates it itself.
  DrawWaveUnderline(ABounds, APen,
                    std::max(Parameters()->PixelStep(), RoundToPixels(r.Height(), ScreenDpi())));
}

void TdxPatternLinePainter::DrawWaveUnderline(const TdxRectF& ABounds, TdxAlphaColor AColor,
                                              float APenWidth) {
  auto pen = FPainter->GetPen(AColor, APenWidth);
  DrawWaveUnderline(ABounds, pen.get());
  FPainter->ReleasePen(std::move(pen));
}

// ---- TdxRichEditPatternLinePainter ---------------------------------------------------------

TdxRichEditPatternLinePainter::TdxRichEditPatternLinePainter(
    IdxPatternLinePaintingSupport* APainter, const TdxDocumentLayoutUnitConverter* AUnitConverter)
    : TdxPatternLinePainter(APainter, AUnitConverter) {}

// Calls the pure virtual IsVertical, so it must run from the constructor of a class that
// implements it, not from this class's own constructor.
void TdxRichEditPatternLinePainter::InitParameters() {
  TParametersTable& table = ParametersTable(IsVertical());
  // Held across lookup, creation and initialization, so another thread can't pick up parameters
  // whose patterns are still empty.
  std::lock_guard<std::mutex> guard(table.Lock);
  auto& slot = table.Items[UnitConverter()->Unit()];
  if (!slot) {
    slot = CreateParameters();
    InitializeParameters(slot.get());
  }
  // A borrowed pointer: the table owns the object and its entries are never removed, so it stays
  // valid for the painter's life.
  FParameters = slot.get();
}

std::unique_ptr<TdxPatternLinePainterParameters>
TdxRichEditPatternLinePainter::CreateParameters() const {
  return std::make_unique<TdxRichEditPatternLinePainterParameters>(UnitConverter());
}

void TdxRichEditPatternLinePainter::InitializeParameters(
    TdxPatternLinePainterParameters* AParameters) const {
  AParameters->Initialize(ScreenDpi());
}

TdxGraphics* TdxRichEditPatternLinePainter::SharedGraphics() const {
  static TdxGraphics graphics;
  return &graphics;
}

namespace {

// AGet selects which break pattern to read. The parameters are held by their base type, which has
// no break patterns, hence the cast; other parameter types fall back to the dot pattern.
const TdxPattern& BreakPattern(const TdxPatternLinePainterParameters* AParameters,
                               const TdxPattern& (TdxRichEditPatternLinePainterParameters::*AGet)()
                                   const) {
  if (auto richEdit = dynamic_cast<const TdxRichEditPatternLinePainterParameters*>(AParameters))
    return (richEdit->*AGet)();
  return AParameters->DotPattern();
}

} // namespace

const TdxPattern& TdxRichEditPatternLinePainter::ColumnBreakPattern() const {
  return BreakPattern(FParameters, &TdxRichEditPatternLinePainterParameters::ColumnBreakPattern);
}

const TdxPattern& TdxRichEditPatternLinePainter::PageBreakPattern() const {
  return BreakPattern(FParameters, &TdxRichEditPatternLinePainterParameters::PageBreakPattern);
}

const TdxPattern& TdxRichEditPatternLinePainter::SectionStartPattern() const {
  return BreakPattern(FParameters, &TdxRichEditPatternLinePainterParameters::SectionStartPattern);
}

void TdxRichEditPatternLinePainter::DrawWave(const TdxRectF& ABounds, TdxAlphaColor AColor,
                                             float APenWidth) {
  const TdxRectF bounds = RotateBounds(MakeBoundsAtLeast2PixelsHigh(RotateBounds(ABounds)));
  DrawWaveUnderline(bounds, AColor, APenWidth);
}

void TdxRichEditPatternLinePainter::DrawDoubleWave(const TdxRectF& ABounds, TdxAlphaColor AColor) {
  const TdxRectF r = RotateBounds(ABounds);
  const float x =
      std::max(RoundToPixels(r.Height() / 2, ScreenDpi()), PixelsToLayoutUnitsF(1, ScreenDpi()));
  const TdxRectF upper = MakeBoundsAtLeast2PixelsHigh(MakeRect(r.Left, r.Top, r.Width(), x));
  // Starts at the bottom of the upper band after its enlargement, so the bands don't overlap. A
  // height of 8 pixels gives two bands of 4; a height of 2 gives halves of 1, each raised to 2,
  // and the lower wave ends 4 pixels down, below the bounds.
  const TdxRectF lower = MakeBoundsAtLeast2PixelsHigh(MakeRect(r.Left, upper.Bottom, r.Width(), x));
  DrawWaveUnderline(RotateBounds(upper), AColor, 0);
  DrawWaveUnderline(RotateBounds(lower), AColor, 0);
}

// The first parameter has no name because only its pointer type matters: it selects the overload,
// and the object is never read.
#define ZENDREL_DRAW_UNDERLINE(Name, Body)                                                         \
  void TdxRichEditPatternLinePainter::DrawUnderline(TdxUnderline##Name*, const TdxRectF& ABounds,  \
                                                    TdxAlphaColor AColor) {                        \
    Body;                                                                                          \
  }
// Thick kinds share the body of their thin counterparts, since the thickness comes from the height
// of ABounds. The waves differ instead in the pen width they pass.
ZENDREL_DRAW_UNDERLINE(Single, DrawSolidLine(ABounds, AColor))
ZENDREL_DRAW_UNDERLINE(ThickSingle, DrawSolidLine(ABounds, AColor))
ZENDREL_DRAW_UNDERLINE(Double, DrawDoubleSolidLine(ABounds, AColor))
ZENDREL_DRAW_UNDERLINE(Dotted, DrawPatternLine(ABounds, AColor, Parameters()->DotPattern()))
ZENDREL_DRAW_UNDERLINE(ThickDotted, DrawPatternLine(ABounds, AColor, Parameters()->DotPattern()))
ZENDREL_DRAW_UNDERLINE(Dashed, DrawPatternLine(ABounds, AColor, Parameters()->DashPattern()))
ZENDREL_DRAW_UNDERLINE(ThickDashed, DrawPatternLine(ABounds, AColor, Parameters()->DashPattern()))
ZENDREL_DRAW_UNDERLINE(DashSmallGap,
                       DrawPatternLine(ABounds, AColor, Parameters()->DashSmallGapPattern()))
ZENDREL_DRAW_UNDERLINE(DashDotted, DrawPatternLine(ABounds, AColor, Parameters()->DashDotPattern()))
ZENDREL_DRAW_UNDERLINE(ThickDashDotted,
                       DrawPatternLine(ABounds, AColor, Parameters()->DashDotPattern()))
ZENDREL_DRAW_UNDERLINE(DashDotDotted,
                       DrawPatternLine(ABounds, AColor, Parameters()->DashDotDotPattern()))
ZENDREL_DRAW_UNDERLINE(ThickDashDotDotted,
                       DrawPatternLine(ABounds, AColor, Parameters()->DashDotDotPattern()))
ZENDREL_DRAW_UNDERLINE(LongDashed,
                       DrawPatternLine(ABounds, AColor, Parameters()->LongDashPattern()))
ZENDREL_DRAW_UNDERLINE(ThickLongDashed,
                       DrawPatternLine(ABounds, AColor, Parameters()->LongDashPattern()))
ZENDREL_DRAW_UNDERLINE(Wave, DrawWave(ABounds, AColor, 0))
ZENDREL_DRAW_UNDERLINE(HeavyWave, DrawWave(ABounds, AColor, 2 * Parameters()->PixelPenWidth()))
ZENDREL_DRAW_UNDERLINE(DoubleWave, DrawDoubleWave(ABounds, AColor))
#undef ZENDREL_DRAW_UNDERLINE

void TdxRichEditPatternLinePainter::DrawStrikeout(TdxStrikeoutSingle*, const TdxRectF& ABounds,
                                                  TdxAlphaColor AColor) {
  // The line runs along the edge of ABounds, so the caller must already have placed the rectangle
  // at strikeout height.
  DrawSolidLine(ABounds, AColor);
}

void TdxRichEditPatternLinePainter::DrawStrikeout(TdxStrikeoutDouble*, const TdxRectF& ABounds,
                                                  TdxAlphaColor AColor) {
  DrawDoubleSolidLine(ABounds, AColor);
}

TdxRichEditHorizontalPatternLinePainter::TdxRichEditHorizontalPatternLinePainter(
    IdxPatternLinePaintingSupport* APainter, const TdxDocumentLayoutUnitConverter* AUnitConverter)
    : TdxRichEditPatternLinePainter(APainter, AUnitConverter) {
  // At this point the object's dynamic type is this class, so IsVertical resolves to the override
  // here.
  InitParameters();
}

TdxRichEditVerticalPatternLinePainter::TdxRichEditVerticalPatternLinePainter(
    IdxPatternLinePaintingSupport* APainter, const TdxDocumentLayoutUnitConverter* AUnitConverter)
    : TdxRichEditPatternLinePainter(APainter, AUnitConverter) {
  InitParameters();
}

TdxRectF TdxRichEditVerticalPatternLinePainter::RotateBounds(const TdxRectF& ABounds) const {
  // Left 10, Top 20, width 3 and height 100 become Left 20, Top 10, width 100 and height 3; a
  // second call restores the original.
  return MakeRect(ABounds.Top, ABounds.Left, ABounds.Height(), ABounds.Width());
}

void TdxRichEditVerticalPatternLinePainter::DrawLine(const TdxGPPen* APen,
                                                     const TdxRectF& ABounds) {
  // Takes bounds in page orientation, not rotated ones; Left here plays the part Top has in the
  // horizontal version.
  Painter()->DrawLine(APen, ABounds.Left, ABounds.Top, ABounds.Left, ABounds.Bottom);
}

} // namespace zendrel
