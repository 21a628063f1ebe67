#include "platform/drawing/Graphics.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/FontCache.h"
#include "platform/drawing/Imaging.h"

namespace zendrel {

QImage& BitmapImage(Bitmap& ABitmap);
const QImage& BitmapImage(const Bitmap& ABitmap);

namespace {

// Longer texts are measured and drawn in part only.
constexpr size_t MaxMeasuredLength = 0xFFFF;
// What "the whole plane" is when a clip must be cut from it.
constexpr double PlaneExtent = 1 << 24;

QColor ToQColor(TdxAlphaColor AColor) {
  return QColor::fromRgba(AColor);
}

QRectF ToQRectF(const TdxRectF& ARect) {
  return QRectF(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
}

TdxRectF FromQRectF(const QRectF& ARect) {
  return TdxRectF{float(ARect.left()), float(ARect.top()), float(ARect.right()),
                  float(ARect.bottom())};
}

QTransform ToQTransform(const TdxGPMatrix& AMatrix) {
  return QTransform(AMatrix.M11(), AMatrix.M12(), AMatrix.M21(), AMatrix.M22(), AMatrix.DX(),
                    AMatrix.DY());
}

TdxGPMatrix FromQTransform(const QTransform& ATransform) {
  return TdxGPMatrix(ATransform.m11(), ATransform.m12(), ATransform.m21(), ATransform.m22(),
                     ATransform.dx(), ATransform.dy());
}

QPen ToQPen(const TdxGPPen& APen) {
  QPen pen(ToQColor(APen.Color()));
  pen.setWidthF(std::max(0.0f, APen.Width()));
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  switch (APen.Style()) {
  case TdxGPPenStyle::gppsSolid:
    break;
  case TdxGPPenStyle::gppsDash:
    pen.setStyle(Qt::DashLine);
    break;
  case TdxGPPenStyle::gppsDot:
    pen.setStyle(Qt::DotLine);
    break;
  case TdxGPPenStyle::gppsDashDot:
    pen.setStyle(Qt::DashDotLine);
    break;
  case TdxGPPenStyle::gppsDashDotDot:
    pen.setStyle(Qt::DashDotDotLine);
    break;
  case TdxGPPenStyle::gppsCustom:
    if (!APen.DashArray().empty()) {
      QList<qreal> pattern;
      for (float v : APen.DashArray())
        pattern.append(std::max(v, 0.001f));
      if (pattern.size() % 2)
        pattern.append(pattern.back());
      pen.setDashPattern(pattern);
    }
    break;
  }
  return pen;
}

QBrush ToQBrush(const TdxGPBrush& ABrush) {
  switch (ABrush.Style()) {
  case TdxGPBrushStyle::gpbsSolid:
    break;
  case TdxGPBrushStyle::gpbsHatch:
    return QBrush(ToQColor(ABrush.Color()), Qt::Dense4Pattern);
  case TdxGPBrushStyle::gpbsGradient: {
    const TdxRectF& r = ABrush.GradientBounds();
    QPointF start(r.Left, r.Top), stop(r.Right, r.Top);
    switch (ABrush.GradientMode()) {
    case LinearGradientMode::LinearGradientModeHorizontal:
      break;
    case LinearGradientMode::LinearGradientModeVertical:
      stop = QPointF(r.Left, r.Bottom);
      break;
    case LinearGradientMode::LinearGradientModeForwardDiagonal:
      stop = QPointF(r.Right, r.Bottom);
      break;
    case LinearGradientMode::LinearGradientModeBackwardDiagonal:
      start = QPointF(r.Right, r.Top);
      stop = QPointF(r.Left, r.Bottom);
      break;
    }
    QLinearGradient gradient(start, stop);
    gradient.setSpread(QGradient::RepeatSpread);
    for (const TdxGPBrush::TStop& s : ABrush.Stops())
      gradient.setColorAt(s.Offset, ToQColor(s.Color));
    return QBrush(gradient);
  }
  case TdxGPBrushStyle::gpbsTexture:
    if (ABrush.Texture())
      return QBrush(BitmapImage(*ABrush.Texture()));
    return QBrush();
  }
  return QBrush(ToQColor(ABrush.Color()));
}

double UnitsPerPixel(TdxGraphicUnit AUnit, double ADpi) {
  switch (AUnit) {
  case TdxGraphicUnit::guWorld:
  case TdxGraphicUnit::guDisplay:
  case TdxGraphicUnit::guPixel:
    break;
  case TdxGraphicUnit::guPoint:
    return ADpi / 72;
  case TdxGraphicUnit::guInch:
    return ADpi;
  case TdxGraphicUnit::guDocument:
    return ADpi / 300;
  case TdxGraphicUnit::guMillimeter:
    return ADpi / 25.4;
  }
  return 1;
}

void RequirePoints(const void* AObject, size_t ACount) {
  if (!AObject || ACount == 0)
    throw EdxGPException(EdxGPException::TStatus::InvalidParameter,
                         u"Invalid parameter: no points or no pen or brush");
}

std::vector<TdxPointF> ToPointsF(const std::vector<TPoint>& APoints) {
  std::vector<TdxPointF> result;
  result.reserve(APoints.size());
  for (const TPoint& p : APoints)
    result.push_back(TdxPointF{float(p.X), float(p.Y)});
  return result;
}

QPolygonF ToQPolygon(const std::vector<TdxPointF>& APoints) {
  QPolygonF result;
  result.reserve(qsizetype(APoints.size()));
  for (const TdxPointF& p : APoints)
    result.append(QPointF(p.X, p.Y));
  return result;
}

} // namespace

// ---- Brushes and pens ----------------------------------------------------------------------

TdxGPBrush::TdxGPBrush(TdxAlphaColor AColor) : FColor(AColor) {}
TdxGPBrush::~TdxGPBrush() = default;

std::unique_ptr<TdxGPBrush> TdxGPBrush::CreateHatch50(TdxAlphaColor AForeColor,
                                                      TdxAlphaColor ABackColor) {
  auto result = std::unique_ptr<TdxGPBrush>(new TdxGPBrush(AForeColor));
  result->FStyle = TdxGPBrushStyle::gpbsHatch;
  result->FBackColor = ABackColor;
  return result;
}

std::unique_ptr<TdxGPBrush> TdxGPBrush::CreateTexture(const Bitmap* ABitmap) {
  if (!ABitmap)
    return nullptr;
  auto result = std::unique_ptr<TdxGPBrush>(new TdxGPBrush());
  result->FStyle = TdxGPBrushStyle::gpbsTexture;
  result->FTexture = ABitmap->Clone();
  return result;
}

TdxLinearGradientBrush::TdxLinearGradientBrush(const TRect& ABounds, TdxAlphaColor AColor1,
                                               TdxAlphaColor AColor2, LinearGradientMode AMode)
    : FColor1(AColor1), FColor2(AColor2) {
  FStyle = TdxGPBrushStyle::gpbsGradient;
  FColor = AColor1;
  FGradientBounds = TdxRectF{float(ABounds.Left), float(ABounds.Top), float(ABounds.Right),
                             float(ABounds.Bottom)};
  FGradientMode = AMode;
  FStops = {{0, AColor1}, {1, AColor2}};
}

void TdxLinearGradientBrush::SetSigmaBellShape(float AFocus, float AScale) {
  // A bell made of two halves of the normal distribution's integral, each
  // rising from 0 at its end to AScale at the focus, sampled finely enough
  // that the steps between stops stay below one colour level.
  const float focus = std::clamp(AFocus, 0.0f, 1.0f);
  const float scale = std::clamp(AScale, 0.0f, 1.0f);
  auto mix = [this](float ABlend) {
    auto channel = [ABlend](TdxAlphaColor A, TdxAlphaColor B, int AShift) {
      const float a = float((A >> AShift) & 0xFF), b = float((B >> AShift) & 0xFF);
      return TdxAlphaColor(std::lround(a + (b - a) * ABlend)) << AShift;
    };
    return channel(FColor1, FColor2, 24) | channel(FColor1, FColor2, 16) |
           channel(FColor1, FColor2, 8) | channel(FColor1, FColor2, 0);
  };
  // The rising half of a bell over [0, 1]: 0 at 0, 1 at 1.
  auto rise = [](float AT) {
    const float k = 2.0f;
    const float low = std::erf(-k), high = std::erf(k);
    return (std::erf(k * (2 * AT - 1)) - low) / (high - low);
  };
  FStops.clear();
  constexpr int Samples = 32;
  for (int i = 0; i <= Samples; ++i) {
    const float x = float(i) / Samples;
    float blend;
    if (x <= focus)
      blend = focus > 0 ? scale * rise(x / focus) : scale;
    else
      blend = focus < 1 ? scale * rise((1 - x) / (1 - focus)) : scale;
    FStops.push_back({x, mix(blend)});
  }
}

TdxGPPen::TdxGPPen(TdxAlphaColor AColor, float AWidth) : FColor(AColor), FWidth(AWidth) {}
TdxGPPen::~TdxGPPen() = default;

void TdxGPPen::SetDashArray(const std::vector<float>& AValue) {
  FDashArray = AValue;
  FStyle = TdxGPPenStyle::gppsCustom;
}

bool TdxGPColorPen::Equals(const TdxGPColorPen& AOther) const {
  return Color() == AOther.Color() && Width() == AOther.Width() && Style() == AOther.Style() &&
         DashArray().empty() == AOther.DashArray().empty() && DashArray() == AOther.DashArray();
}

uint32_t TdxGPColorPen::GetHashCode() const {
  return std::bit_cast<uint32_t>(Width()) ^ Color() ^ (uint32_t(!DashArray().empty()) << 24);
}

// ---- Paths and regions ---------------------------------------------------------------------

struct TdxGPPath::TData {
  QPainterPath Path;
};

TdxGPPath::TdxGPPath() : FData(std::make_unique<TData>()) {}
TdxGPPath::~TdxGPPath() = default;

void TdxGPPath::AddArc(const TdxRectF& ABounds, float AStartAngle, float ASweepAngle) {
  // Qt turns counter-clockwise on a y-down surface; the design's angles
  // turn clockwise.
  const QRectF r = ToQRectF(ABounds);
  QPainterPath arc;
  arc.arcMoveTo(r, -AStartAngle);
  if (FData->Path.elementCount() == 0)
    FData->Path.moveTo(arc.currentPosition());
  else
    FData->Path.lineTo(arc.currentPosition());
  FData->Path.arcTo(r, -AStartAngle, -ASweepAngle);
}

void TdxGPPath::AddLine(float AX1, float AY1, float AX2, float AY2) {
  if (FData->Path.elementCount() == 0)
    FData->Path.moveTo(AX1, AY1);
  else
    FData->Path.lineTo(AX1, AY1);
  FData->Path.lineTo(AX2, AY2);
}

void TdxGPPath::CloseFigure() {
  FData->Path.closeSubpath();
}

TdxRectF TdxGPPath::GetBounds() const {
  return FromQRectF(FData->Path.boundingRect());
}

struct TdxGPRegion::TData {
  bool Infinite = true;
  QPainterPath Path;
};

TdxGPRegion::TdxGPRegion() : FData(std::make_unique<TData>()) {}
TdxGPRegion::~TdxGPRegion() = default;

bool TdxGPRegion::IsInfinite() const {
  return FData->Infinite;
}

bool TdxGPRegion::IsEmpty() const {
  return !FData->Infinite && FData->Path.boundingRect().isEmpty();
}

TdxRectF TdxGPRegion::GetBounds() const {
  if (FData->Infinite)
    return TdxRectF{float(-PlaneExtent), float(-PlaneExtent), float(PlaneExtent),
                    float(PlaneExtent)};
  return FromQRectF(FData->Path.boundingRect());
}

// ---- Canvas --------------------------------------------------------------------------------

namespace {

// Whether the path is one rectangle with sides along the axes, drawn as a
// move and four lines: the shape the path operations themselves treat as a
// rectangle.
bool IsRectanglePath(const QPainterPath& APath) {
  if (APath.elementCount() != 5)
    return false;
  const QPainterPath::Element e[5] = {APath.elementAt(0), APath.elementAt(1), APath.elementAt(2),
                                      APath.elementAt(3), APath.elementAt(4)};
  if (!e[0].isMoveTo() || !e[1].isLineTo() || !e[2].isLineTo() || !e[3].isLineTo() ||
      !e[4].isLineTo())
    return false;
  return e[1].y == e[0].y && e[2].x == e[1].x && e[3].x == e[0].x && e[3].y == e[2].y &&
         e[4].x == e[0].x && e[4].y == e[0].y;
}

// The same elements at the same points, exactly: what the painter was
// given needs no giving again.
bool SamePath(const QPainterPath& A, const QPainterPath& B) {
  const int count = A.elementCount();
  if (count != B.elementCount() || A.fillRule() != B.fillRule())
    return false;
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element a = A.elementAt(i), b = B.elementAt(i);
    if (a.type != b.type || a.x != b.x || a.y != b.y)
      return false;
  }
  return true;
}

} // namespace

struct TdxGPCanvas::TData {
  // The picture drawn on; nil on a paint device (a PDF writer, a printer).
  QImage* Image = nullptr;
  QPaintDevice* Device = nullptr;
  // The drawable area in device pixels; a device's follows its current page.
  QRect DeviceRect() const {
    return Image ? Image->rect() : QRect(0, 0, Device->width(), Device->height());
  }
  QPainter Painter;
  QTransform World;
  std::vector<QTransform> WorldStack;
  std::vector<std::unique_ptr<TdxGPRegion>> ClipStack;
  TdxGPRegion Clip;
  // World to device: the world transform, then the page unit and scale.
  const QTransform& Full() const { return FullTransform; }
  QTransform FullTransform;
  // What can be drawn, in device pixels: the picture cut by the clip, made
  // when first asked for after a clip change and kept until the next one,
  // because every text box asks for it.
  bool VisibleStale = true;
  QPainterPath Visible;
  // The clip the painter was last given.
  TdxGPRegion::TData AppliedClip;
  // The area's shape, for the shortcut of the visibility test.
  enum class TVisibleShape : uint8_t { Nothing, Rectangle, Other };
  TVisibleShape VisibleShape = TVisibleShape::Other;
  // Its corners' bounds, when it is a rectangle.
  QRectF VisibleBounds;
  // The pen of the last text colour: setting the pen the painter holds
  // already costs no allocation, and text comes in few colours.
  QPen TextPen;
  // Pen positions of the glyphs being drawn, reused from run to run.
  std::vector<float> GlyphPositions;
  // The open glyph batches and the run they keep: glyphs of one font and
  // colour on one baseline, with their pen positions.
  int32_t GlyphBatches = 0;
  TdxFontInfo* KeptFont = nullptr;
  TdxAlphaColor KeptColor = 0;
  float KeptBaseLine = 0;
  std::vector<uint32_t> KeptGlyphs;
  std::vector<float> KeptPositions;
  // Where glyphs may be written into the picture's pixels, for the clip the
  // painter holds: made when first asked for after a clip change.
  bool GlyphAreaStale = true;
  bool HasGlyphArea = false;
  GlyphBlitArea GlyphArea;
  const GlyphBlitArea* GlyphBlitTarget();
};

const GlyphBlitArea* TdxGPCanvas::TData::GlyphBlitTarget() {
  // Only an opaque picture: its pixels take a glyph with the plain blend.
  if (!Image || Image->format() != QImage::Format_RGB32)
    return nullptr;
  if (GlyphAreaStale) {
    GlyphAreaStale = false;
    HasGlyphArea = false;
    QRectF area(Image->rect());
    if (!AppliedClip.Infinite) {
      if (!IsRectanglePath(AppliedClip.Path))
        return nullptr;
      // However the painter rounds a clip's fractional edges, a pixel a
      // whole pixel inside them is inside it.
      const QRectF clip = AppliedClip.Path.controlPointRect();
      area = area.intersected(
          QRectF(QPointF(std::ceil(clip.left()) + 1, std::ceil(clip.top()) + 1),
                 QPointF(std::floor(clip.right()) - 1, std::floor(clip.bottom()) - 1)));
    }
    if (area.isEmpty())
      return nullptr;
    GlyphArea = GlyphBlitArea{int32_t(area.left()), int32_t(area.top()), int32_t(area.right()),
                              int32_t(area.bottom())};
    HasGlyphArea = true;
  }
  return HasGlyphArea ? &GlyphArea : nullptr;
}

TdxGPCanvas::TdxGPCanvas(Bitmap* ATarget, std::unique_ptr<Bitmap> AOwnTarget)
    : FOwnTarget(std::move(AOwnTarget)), FData(std::make_unique<TData>()) {
  if (!ATarget)
    ATarget = FOwnTarget.get();
  if (!ATarget)
    RaiseArgumentNil(u"ATarget");
  FDpiX = ATarget->HorizontalResolution();
  FDpiY = ATarget->VerticalResolution();
  QImage& image = BitmapImage(*ATarget);
  // An opaque picture (a window's) stays opaque: Qt draws on it with its
  // fast paths and hands it to the window without converting it.
  if (image.format() != QImage::Format_ARGB32 &&
      image.format() != QImage::Format_ARGB32_Premultiplied &&
      image.format() != QImage::Format_RGB32)
    image.convertTo(QImage::Format_ARGB32);
  FData->Image = &image;
  FData->Painter.begin(&image);
  ApplyTransform();
}

TdxGPCanvas::TdxGPCanvas(QPaintDevice* ADevice) : FData(std::make_unique<TData>()) {
  if (!ADevice)
    RaiseArgumentNil(u"ADevice");
  FDpiX = float(ADevice->logicalDpiX());
  FDpiY = float(ADevice->logicalDpiY());
  FData->Device = ADevice;
  FData->Painter.begin(ADevice);
  ApplyTransform();
}

TdxGPCanvas::~TdxGPCanvas() {
  FlushGlyphs();
  FData->Painter.end();
}

QPainter& TdxGPCanvas::Painter() {
  FlushGlyphs();
  return FData->Painter;
}

void TdxGPCanvas::BeginGlyphBatch() {
  ++FData->GlyphBatches;
}

void TdxGPCanvas::EndGlyphBatch() {
  if (FData->GlyphBatches > 0 && --FData->GlyphBatches == 0)
    FlushGlyphs();
}

void TdxGPCanvas::FlushGlyphs() {
  TData& d = *FData;
  if (d.KeptGlyphs.empty())
    return;
  const QColor color = ToQColor(d.KeptColor);
  QPen& pen = d.TextPen;
  if (pen.color() != color)
    pen = QPen(color);
  d.Painter.setPen(pen);
  d.KeptFont->DrawGlyphs(d.Painter, d.KeptGlyphs.data(), d.KeptPositions.data(),
                         int32_t(d.KeptGlyphs.size()), d.KeptBaseLine, d.GlyphBlitTarget());
  d.KeptGlyphs.clear();
  d.KeptPositions.clear();
}

void TdxGPCanvas::ApplyTransform() {
  const double sx = UnitsPerPixel(FPageUnit, FDpiX) * FPageScale;
  const double sy = UnitsPerPixel(FPageUnit, FDpiY) * FPageScale;
  FData->FullTransform = FData->World * QTransform::fromScale(sx, sy);
  Painter().setWorldTransform(FData->Full());
}

void TdxGPCanvas::UpdateVisibleArea() const {
  TData& d = *FData;
  if (!d.VisibleStale)
    return;
  d.VisibleStale = false;
  d.Visible = QPainterPath();
  d.Visible.addRect(QRectF(d.DeviceRect()));
  if (!d.Clip.IsInfinite())
    d.Visible = d.Visible.intersected(d.Clip.FData->Path);
  // A path of no elements meets nothing; a rectangle is met where the
  // corner bounds overlap, edges included, as the path test decides it.
  if (d.Visible.elementCount() == 0)
    d.VisibleShape = TData::TVisibleShape::Nothing;
  else if (IsRectanglePath(d.Visible)) {
    d.VisibleShape = TData::TVisibleShape::Rectangle;
    d.VisibleBounds = d.Visible.controlPointRect();
  } else
    d.VisibleShape = TData::TVisibleShape::Other;
}

void TdxGPCanvas::ApplyClip() {
  TData& d = *FData;
  const TdxGPRegion::TData& clip = *d.Clip.FData;
  // Restoring the clip the painter holds already (pages and columns save and
  // put back theirs) changes nothing.
  if (clip.Infinite == d.AppliedClip.Infinite &&
      (clip.Infinite || SamePath(clip.Path, d.AppliedClip.Path)))
    return;
  // Kept glyphs go under the clip they were drawn with.
  FlushGlyphs();
  d.AppliedClip = clip;
  d.VisibleStale = true;
  d.GlyphAreaStale = true;
  QPainter& p = Painter();
  if (clip.Infinite) {
    p.setClipping(false);
    return;
  }
  p.setWorldTransform(QTransform());
  p.setClipPath(clip.Path);
  p.setWorldTransform(d.Full());
}

void TdxGPCanvas::SetPageUnit(TdxGraphicUnit AValue) {
  FPageUnit = AValue;
  ApplyTransform();
}

void TdxGPCanvas::SetPageScale(float AValue) {
  FPageScale = AValue > 0 ? AValue : 1;
  ApplyTransform();
}

TdxGPMatrix TdxGPCanvas::WorldTransform() const {
  return FromQTransform(FData->World);
}

void TdxGPCanvas::SetWorldTransform(const TdxGPMatrix& AValue) {
  FData->World = ToQTransform(AValue);
  ApplyTransform();
}

void TdxGPCanvas::MultiplyTransform(const TdxGPMatrix& AMatrix) {
  FData->World = ToQTransform(AMatrix) * FData->World;
  ApplyTransform();
}

namespace {

// Self-inverse for plain and premultiplied pixels alike.
void InvertPixel(QImage& AImage, int32_t AX, int32_t AY) {
  if (AX < 0 || AY < 0 || AX >= AImage.width() || AY >= AImage.height())
    return;
  auto* line = reinterpret_cast<QRgb*>(AImage.scanLine(AY));
  const QRgb pixel = line[AX];
  const int32_t top = AImage.format() == QImage::Format_ARGB32_Premultiplied ? qAlpha(pixel) : 255;
  line[AX] = qRgba(top - qRed(pixel), top - qGreen(pixel), top - qBlue(pixel), qAlpha(pixel));
}

} // namespace

void TdxGPCanvas::InvertRectangle(const TdxRectF& ARect) {
  // Over what was drawn before, kept glyphs included.
  FlushGlyphs();
  const QRectF device = FData->Full().mapRect(
      QRectF(QPointF(ARect.Left, ARect.Top), QPointF(ARect.Right, ARect.Bottom)));
  const int32_t left = int32_t(std::floor(device.left()));
  const int32_t top = int32_t(std::floor(device.top()));
  const int32_t right = std::max(left + 1, int32_t(std::ceil(device.right())));
  const int32_t bottom = std::max(top + 1, int32_t(std::ceil(device.bottom())));
  if (!FData->Image)
    return;
  QImage& image = *FData->Image;
  for (int32_t y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
    for (int32_t x = std::max(left, 0); x < std::min(right, image.width()); ++x)
      InvertPixel(image, x, y);
}

void TdxGPCanvas::InvertFrame(const TdxRectF& ARect) {
  // Over what was drawn before, kept glyphs included.
  FlushGlyphs();
  const QRectF device = FData->Full().mapRect(
      QRectF(QPointF(ARect.Left, ARect.Top), QPointF(ARect.Right, ARect.Bottom)));
  const int32_t left = int32_t(std::floor(device.left()));
  const int32_t top = int32_t(std::floor(device.top()));
  const int32_t right = std::max(left, int32_t(std::floor(device.right())));
  const int32_t bottom = std::max(top, int32_t(std::floor(device.bottom())));
  if (!FData->Image)
    return;
  QImage& image = *FData->Image;
  for (int32_t x = left; x <= right; ++x) {
    InvertPixel(image, x, top);
    if (bottom != top)
      InvertPixel(image, x, bottom);
  }
  for (int32_t y = top + 1; y < bottom; ++y) {
    InvertPixel(image, left, y);
    if (right != left)
      InvertPixel(image, right, y);
  }
}

void TdxGPCanvas::InvertLine(float AX1, float AY1, float AX2, float AY2) {
  // Over what was drawn before, kept glyphs included.
  FlushGlyphs();
  const QTransform full = FData->Full();
  const QPointF from = full.map(QPointF(AX1, AY1));
  const QPointF to = full.map(QPointF(AX2, AY2));
  const double dx = to.x() - from.x();
  const double dy = to.y() - from.y();
  const int32_t steps = std::min(1 << 16, int32_t(std::ceil(std::max(std::abs(dx), std::abs(dy)))));
  if (!FData->Image)
    return;
  QImage& image = *FData->Image;
  int32_t lastX = MinInt, lastY = MinInt;
  for (int32_t i = 0; i <= steps; ++i) {
    const double t = steps ? double(i) / steps : 0;
    const int32_t x = int32_t(std::floor(from.x() + dx * t));
    const int32_t y = int32_t(std::floor(from.y() + dy * t));
    // Each pixel once, or a second pass would not restore it.
    if (x == lastX && y == lastY)
      continue;
    InvertPixel(image, x, y);
    lastX = x;
    lastY = y;
  }
}

void TdxGPCanvas::TranslateWorldTransform(float ADX, float ADY) {
  FData->World.translate(ADX, ADY);
  ApplyTransform();
}

void TdxGPCanvas::ScaleWorldTransform(float ASX, float ASY) {
  FData->World.scale(ASX, ASY);
  ApplyTransform();
}

void TdxGPCanvas::RotateWorldTransform(float AAngle, const TdxPointF& ACenter) {
  FData->World.translate(ACenter.X, ACenter.Y);
  FData->World.rotate(AAngle);
  FData->World.translate(-ACenter.X, -ACenter.Y);
  ApplyTransform();
}

void TdxGPCanvas::ResetTransform() {
  FData->World = QTransform();
  ApplyTransform();
}

void TdxGPCanvas::TransformPointsToDevice(TdxPointF* APoints, int32_t ACount) const {
  const QTransform t = FData->Full();
  for (int32_t i = 0; i < ACount; ++i) {
    const QPointF p = t.map(QPointF(APoints[i].X, APoints[i].Y));
    APoints[i] = TdxPointF{float(p.x()), float(p.y())};
  }
}

void TdxGPCanvas::TransformPointsToWorld(TdxPointF* APoints, int32_t ACount) const {
  bool invertible = false;
  const QTransform t = FData->Full().inverted(&invertible);
  if (!invertible)
    return;
  for (int32_t i = 0; i < ACount; ++i) {
    const QPointF p = t.map(QPointF(APoints[i].X, APoints[i].Y));
    APoints[i] = TdxPointF{float(p.x()), float(p.y())};
  }
}

void TdxGPCanvas::SaveWorldTransform() {
  FData->WorldStack.push_back(FData->World);
}

void TdxGPCanvas::RestoreWorldTransform() {
  if (FData->WorldStack.empty())
    return;
  FData->World = FData->WorldStack.back();
  FData->WorldStack.pop_back();
  ApplyTransform();
}

void TdxGPCanvas::SaveClipRegion() {
  FData->ClipStack.push_back(ClipRegion());
}

void TdxGPCanvas::RestoreClipRegion() {
  if (FData->ClipStack.empty())
    return;
  std::unique_ptr<TdxGPRegion> region = std::move(FData->ClipStack.back());
  FData->ClipStack.pop_back();
  SetClipDevice(*region, TdxGPCombineMode::gmReplace);
}

void TdxGPCanvas::Save() {
  SaveClipRegion();
  SaveWorldTransform();
}

void TdxGPCanvas::Restore() {
  RestoreWorldTransform();
  RestoreClipRegion();
}

void TdxGPCanvas::SetClipDevice(const TdxGPRegion& ARegion, TdxGPCombineMode AMode) {
  SetClipDevice(*ARegion.FData, AMode);
}

void TdxGPCanvas::SetClipDevice(const TdxGPRegion::TData& AOther, TdxGPCombineMode AMode) {
  TdxGPRegion::TData& clip = *FData->Clip.FData;
  const TdxGPRegion::TData& other = AOther;
  if (AMode == TdxGPCombineMode::gmReplace) {
    clip = other;
    ApplyClip();
    return;
  }
  // The whole plane stands in for an infinite side of a combination.
  QPainterPath plane;
  if (clip.Infinite || other.Infinite)
    plane.addRect(-PlaneExtent, -PlaneExtent, 2 * PlaneExtent, 2 * PlaneExtent);
  const QPainterPath current = clip.Infinite ? plane : clip.Path;
  const QPainterPath operand = other.Infinite ? plane : other.Path;
  switch (AMode) {
  case TdxGPCombineMode::gmReplace:
    break;
  case TdxGPCombineMode::gmIntersect:
    if (!other.Infinite) {
      clip.Path = clip.Infinite ? other.Path : current.intersected(operand);
      clip.Infinite = false;
    }
    break;
  case TdxGPCombineMode::gmUnion:
    if (other.Infinite || clip.Infinite) {
      clip.Infinite = true;
      clip.Path = QPainterPath();
    } else
      clip.Path = current.united(operand);
    break;
  case TdxGPCombineMode::gmXor:
    clip.Path = current.united(operand).subtracted(current.intersected(operand));
    clip.Infinite = false;
    break;
  case TdxGPCombineMode::gmExclude:
    clip.Path = current.subtracted(operand);
    clip.Infinite = false;
    break;
  case TdxGPCombineMode::gmComplement:
    clip.Path = operand.subtracted(current);
    clip.Infinite = false;
    break;
  }
  ApplyClip();
}

void TdxGPCanvas::SetClip(const TdxRectF& ARect, TdxGPCombineMode AMode) {
  TdxGPRegion::TData region;
  region.Infinite = false;
  QPainterPath path;
  path.addRect(ToQRectF(ARect).normalized());
  region.Path = FData->Full().map(path);
  SetClipDevice(region, AMode);
}

void TdxGPCanvas::SetClip(const TRect& ARect, TdxGPCombineMode AMode) {
  SetClip(TdxRectF{float(ARect.Left), float(ARect.Top), float(ARect.Right), float(ARect.Bottom)},
          AMode);
}

void TdxGPCanvas::SetClip(const TdxGPRegion* ARegion, TdxGPCombineMode AMode) {
  if (ARegion)
    SetClipDevice(*ARegion, AMode);
}

void TdxGPCanvas::ExcludeClip(const TRect& ARect) {
  SetClip(ARect, TdxGPCombineMode::gmExclude);
}

void TdxGPCanvas::ResetClip() {
  TdxGPRegion infinite;
  SetClipDevice(infinite, TdxGPCombineMode::gmReplace);
}

bool TdxGPCanvas::HasClip() const {
  return !FData->Clip.IsInfinite();
}

std::unique_ptr<TdxGPRegion> TdxGPCanvas::ClipRegion() const {
  auto result = std::make_unique<TdxGPRegion>();
  *result->FData = *FData->Clip.FData;
  return result;
}

TdxRectF TdxGPCanvas::ClipBounds() const {
  QRectF device = QRectF(FData->DeviceRect());
  if (!FData->Clip.IsInfinite())
    device = FData->Clip.FData->Path.boundingRect();
  bool invertible = false;
  const QTransform inverse = FData->Full().inverted(&invertible);
  if (!invertible || device.isEmpty())
    return TdxRectF{};
  return FromQRectF(inverse.mapRect(device));
}

bool TdxGPCanvas::RectVisible(const TdxRectF& ARect) const {
  UpdateVisibleArea();
  const TData& d = *FData;
  const QTransform& full = d.Full();
  if (full.type() > QTransform::TxScale || d.VisibleShape == TData::TVisibleShape::Other)
    return RectVisibleAsPath(ARect);
  // The shortcut answers what the path test answers, bit for bit: the
  // rectangle's outline is the one a path would hold (the same corner sums
  // and the same point mapping), and two rectangles meet where their corner
  // bounds overlap, edges included. A path takes no rectangle that is not
  // finite, nor one of no width and no height. The rectangle is normalised
  // as QRectF::normalized does it, without the call.
  const QRectF q = ToQRectF(ARect);
  double x = q.x(), y = q.y(), w = q.width(), h = q.height();
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  const QRectF r(x, y, w, h);
  if (!std::isfinite(r.x()) || !std::isfinite(r.y()) || !std::isfinite(r.width()) ||
      !std::isfinite(r.height()) || r.isNull())
    return false;
  if (d.VisibleShape == TData::TVisibleShape::Nothing)
    return false;
  const QPointF a = full.map(QPointF(r.x(), r.y()));
  const QPointF b = full.map(QPointF(r.x() + r.width(), r.y() + r.height()));
  const QRectF device(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                      QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
  const QRectF& visible = d.VisibleBounds;
  return std::max(device.x(), visible.x()) <=
             std::min(device.x() + device.width(), visible.x() + visible.width()) &&
         std::max(device.y(), visible.y()) <=
             std::min(device.y() + device.height(), visible.y() + visible.height());
}

bool TdxGPCanvas::RectVisibleAsPath(const TdxRectF& ARect) const {
  UpdateVisibleArea();
  QPainterPath path;
  path.addRect(ToQRectF(ARect).normalized());
  return FData->Full().map(path).intersects(FData->Visible);
}

void TdxGPCanvas::SetSmoothingMode(TdxGPSmoothingMode AValue) {
  FSmoothingMode = AValue;
  Painter().setRenderHint(QPainter::Antialiasing, AValue == TdxGPSmoothingMode::smAntiAlias ||
                                                      AValue == TdxGPSmoothingMode::smHighQuality);
}

void TdxGPCanvas::SetPixelOffsetMode(TdxGPPixelOffsetMode AValue) {
  FPixelOffsetMode = AValue;
}

void TdxGPCanvas::FillRectangle(const TdxRectF& ARect, const TdxGPBrush* ABrush) {
  if (!ABrush)
    return;
  if (ABrush->Style() == TdxGPBrushStyle::gpbsHatch && (ABrush->BackColor() >> 24) != 0)
    Painter().fillRect(ToQRectF(ARect), ToQColor(ABrush->BackColor()));
  Painter().fillRect(ToQRectF(ARect), ToQBrush(*ABrush));
}

void TdxGPCanvas::FillRectangle(const TdxRectF& ARect, TdxAlphaColor AColor) {
  Painter().fillRect(ToQRectF(ARect), ToQColor(AColor));
}

void TdxGPCanvas::Rectangle(const TdxRectF& ARect, const TdxGPPen* APen, const TdxGPBrush* ABrush) {
  if (ABrush)
    FillRectangle(ARect, ABrush);
  if (!APen)
    return;
  QRectF r = ToQRectF(ARect);
  // An inset pen stays inside the rectangle.
  if (APen->Alignment() == TdxGPPenAlignment::gppaInset) {
    const qreal half = APen->Width() / 2;
    r.adjust(half, half, -half, -half);
  }
  QPainter& p = Painter();
  p.setPen(ToQPen(*APen));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r);
}

void TdxGPCanvas::Ellipse(const TdxRectF& ARect, const TdxGPPen* APen, const TdxGPBrush* ABrush) {
  QPainter& p = Painter();
  p.setPen(APen ? ToQPen(*APen) : QPen(Qt::NoPen));
  p.setBrush(ABrush ? ToQBrush(*ABrush) : QBrush());
  p.drawEllipse(ToQRectF(ARect));
}

void TdxGPCanvas::Line(float AX1, float AY1, float AX2, float AY2, const TdxGPPen* APen) {
  if (!APen)
    return;
  Painter().setPen(ToQPen(*APen));
  Painter().drawLine(QPointF(AX1, AY1), QPointF(AX2, AY2));
}

void TdxGPCanvas::DrawLines(const TdxGPPen* APen, const std::vector<TdxPointF>& APoints) {
  RequirePoints(APen, APoints.size());
  Painter().setPen(ToQPen(*APen));
  Painter().drawPolyline(ToQPolygon(APoints));
}

void TdxGPCanvas::DrawLines(const TdxGPPen* APen, const std::vector<TPoint>& APoints) {
  RequirePoints(APen, APoints.size());
  DrawLines(APen, ToPointsF(APoints));
}

void TdxGPCanvas::FillPolygon(const TdxGPBrush* ABrush, const std::vector<TdxPointF>& APoints) {
  RequirePoints(ABrush, APoints.size());
  QPainter& p = Painter();
  p.setPen(Qt::NoPen);
  p.setBrush(ToQBrush(*ABrush));
  p.drawPolygon(ToQPolygon(APoints), Qt::OddEvenFill);
}

void TdxGPCanvas::FillPolygon(const TdxGPBrush* ABrush, const std::vector<TPoint>& APoints) {
  RequirePoints(ABrush, APoints.size());
  FillPolygon(ABrush, ToPointsF(APoints));
}

void TdxGPCanvas::DrawPath(const TdxGPPen* APen, const TdxGPPath& APath) {
  if (!APen)
    return;
  Painter().strokePath(APath.FData->Path, ToQPen(*APen));
}

void TdxGPCanvas::FillPath(const TdxGPBrush* ABrush, const TdxGPPath& APath) {
  if (!ABrush)
    return;
  Painter().fillPath(APath.FData->Path, ToQBrush(*ABrush));
}

void TdxGPCanvas::DrawImage(const Bitmap& AImage, const TdxRectF& ARect, uint8_t AAlpha) {
  QPainter& p = Painter();
  const qreal opacity = p.opacity();
  p.setOpacity(AAlpha / 255.0);
  const QImage& image = BitmapImage(AImage);
  p.drawImage(ToQRectF(ARect), image, QRectF(image.rect()));
  p.setOpacity(opacity);
}

void TdxGPCanvas::DrawImageTiled(const Bitmap& AImage, const TdxRectF& ARect) {
  QBrush brush(BitmapImage(AImage));
  brush.setTransform(QTransform::fromTranslate(ARect.Left, ARect.Top));
  Painter().fillRect(ToQRectF(ARect), brush);
}

void TdxGPCanvas::DrawGlyphsOfText(TdxFontInfo* AFontInfo, const String& AText,
                                   const uint32_t* AGlyphs, const float* AAdvances, int32_t ACount,
                                   float AX, float ABaseLineY, TdxAlphaColor AColor) {
  if (!AFontInfo || ACount <= 0)
    return;
  if (FData->Image || int32_t(AText.size()) != ACount ||
      std::any_of(AText.begin(), AText.end(), [](Char C) { return C >= 0xD800 && C < 0xE000; })) {
    DrawGlyphs(AFontInfo, AGlyphs, AAdvances, ACount, AX, ABaseLineY, AColor);
    return;
  }
  QFont font;
  // Sized in world units: the device's points at its own resolution.
  font.setPointSizeF(AFontInfo->FaceSize() * 72.0 / FDpiY);
  font.setBold(AFontInfo->Style().Contains(FontStyle::Bold));
  font.setItalic(AFontInfo->Style().Contains(FontStyle::Italic));
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  QPainter& p = Painter();
  p.setPen(QPen(QColor::fromRgba(AColor)));
  // Each character as its face draws it (a symbol font's as what it stands
  // for), in the family of that face.
  const String text = AFontInfo->DrawnText(AText);
  String family;
  float x = AX;
  for (int32_t i = 0; i < ACount; ++i) {
    if (text[size_t(i)] != u' ') {
      String glyphFamily = AFontInfo->FaceFamilyOfGlyph(AGlyphs[i]);
      if (i == 0 || glyphFamily != family) {
        family = std::move(glyphFamily);
        font.setFamily(QString::fromUtf16(family.data(), static_cast<qsizetype>(family.size())));
        p.setFont(font);
      }
      p.drawText(QPointF(x, ABaseLineY), QString(QChar(text[size_t(i)])));
    }
    x += AAdvances[i];
  }
}

void TdxGPCanvas::DrawGlyphs(TdxFontInfo* AFontInfo, const uint32_t* AGlyphs,
                             const float* AAdvances, int32_t ACount, float AX, float ABaseLineY,
                             TdxAlphaColor AColor) {
  if (!AFontInfo || ACount <= 0)
    return;
  std::vector<float>& positions = FData->GlyphPositions;
  positions.resize(size_t(ACount));
  float x = AX;
  for (int32_t i = 0; i < ACount; ++i) {
    positions[size_t(i)] = x;
    x += AAdvances[i];
  }
  TData& d = *FData;
  if (d.GlyphBatches > 0) {
    if (!d.KeptGlyphs.empty() &&
        (d.KeptFont != AFontInfo || d.KeptColor != AColor || d.KeptBaseLine != ABaseLineY))
      FlushGlyphs();
    d.KeptFont = AFontInfo;
    d.KeptColor = AColor;
    d.KeptBaseLine = ABaseLineY;
    d.KeptGlyphs.insert(d.KeptGlyphs.end(), AGlyphs, AGlyphs + ACount);
    d.KeptPositions.insert(d.KeptPositions.end(), positions.begin(), positions.end());
    return;
  }
  const QColor color = ToQColor(AColor);
  QPen& pen = d.TextPen;
  if (pen.color() != color)
    pen = QPen(color);
  QPainter& p = Painter();
  p.setPen(pen);
  AFontInfo->DrawGlyphs(p, AGlyphs, positions.data(), ACount, ABaseLineY, d.GlyphBlitTarget());
}

void TdxGPCanvas::DrawString(const String& AText, TdxFontInfo* AFontInfo, TdxAlphaColor AColor,
                             const TdxRectF& ARect, const TdxGPStringFormat& AFormat) {
  const bool noClip = (AFormat.FormatFlags & TdxGPStringFormat::NoClip) != 0;
  if (!AFontInfo || AText.empty())
    return;
  const String text = AText.substr(0, MaxMeasuredLength);
  const FontShaping shaping = AFontInfo->Shape(text);
  std::vector<float> advances;
  GetGlyphAdvances(text, shaping.Glyphs, shaping.Advances, shaping.GlyphAdvances, advances);
  float width = 0;
  for (int32_t w : shaping.Advances)
    width += float(w);
  float x = ARect.Left;
  if (AFormat.Alignment == TdxGPStringAlignment::Center)
    x += (ARect.Width() - width) / 2;
  else if (AFormat.Alignment == TdxGPStringAlignment::Far)
    x += ARect.Width() - width;
  if (!noClip) {
    SaveClipRegion();
    SetClip(ARect, TdxGPCombineMode::gmIntersect);
  }
  DrawGlyphs(AFontInfo, shaping.Glyphs.data(), advances.data(), int32_t(shaping.Glyphs.size()), x,
             ARect.Top + float(AFontInfo->Ascent()), AColor);
  if (!noClip)
    RestoreClipRegion();
}

TSizeF TdxGPCanvas::MeasureString(const String& AText, TdxFontInfo* AFontInfo) {
  if (!AFontInfo)
    return TSizeF{};
  const FontShaping shaping = AFontInfo->Shape(AText.substr(0, MaxMeasuredLength));
  float width = 0;
  for (int32_t w : shaping.Advances)
    width += float(w);
  return TSizeF{width, float(AFontInfo->LineSpacing())};
}

TPoint TdxGPCanvas::LPtoDP(const TPoint& APoint) const {
  if (FMapMode == TMapMode::Text || FWindowExt.cx == 0 || FWindowExt.cy == 0)
    return TPoint{APoint.X - FWindowOrg.X, APoint.Y - FWindowOrg.Y};
  auto map = [](int32_t AValue, int32_t AOrigin, int32_t AViewport, int32_t AWindow) {
    return int32_t(std::lround(double(AValue - AOrigin) * AViewport / AWindow));
  };
  return TPoint{map(APoint.X, FWindowOrg.X, FViewportExt.cx, FWindowExt.cx),
                map(APoint.Y, FWindowOrg.Y, FViewportExt.cy, FWindowExt.cy)};
}

void GetGlyphAdvances(const String& AText, const std::vector<uint32_t>& AGlyphs,
                      const std::vector<int32_t>& AWidths, const std::vector<float>& AShaped,
                      std::vector<float>& AResult) {
  const size_t glyphCount = AGlyphs.size();
  if (!AShaped.empty() && AShaped.size() == glyphCount) {
    AResult.assign(AShaped.begin(), AShaped.end());
    return;
  }
  AResult.assign(glyphCount, 0);
  if (glyphCount == 0)
    return;
  const size_t units = std::min(AText.size(), AWidths.size());
  auto isTrail = [&AText](size_t AIndex) {
    return AText[AIndex] >= 0xDC00 && AText[AIndex] <= 0xDFFF && AIndex > 0 &&
           AText[AIndex - 1] >= 0xD800 && AText[AIndex - 1] <= 0xDBFF;
  };
  // One glyph per code point: the glyph advances by its code units' widths.
  size_t codePoints = 0;
  for (size_t i = 0; i < units; ++i)
    codePoints += isTrail(i) ? 0 : 1;
  if (codePoints == glyphCount) {
    size_t glyph = 0;
    for (size_t i = 0; i < units; ++i) {
      if (isTrail(i))
        AResult[glyph - 1] += float(AWidths[i]);
      else
        AResult[glyph++] = float(AWidths[i]);
    }
    return;
  }
  // Shaped text: the clusters' widths where they match the glyphs, else the
  // whole width spread evenly.
  size_t clusters = 0;
  float total = 0;
  for (int32_t width : AWidths) {
    total += float(width);
    clusters += width != 0 ? 1 : 0;
  }
  if (clusters == glyphCount) {
    size_t glyph = 0;
    for (int32_t width : AWidths)
      if (width != 0)
        AResult[glyph++] = float(width);
    return;
  }
  std::fill(AResult.begin(), AResult.end(), total / float(glyphCount));
}

// ---- Graphics ------------------------------------------------------------------------------

namespace {

std::unique_ptr<Bitmap> MeasuringBitmap() {
  std::unique_ptr<Bitmap> result = Bitmap::Create(1, 1, 0);
  result->SetResolution(ProgramDpiX(), ProgramDpiY());
  return result;
}

} // namespace

TdxGraphics::TdxGraphics() : TdxGraphics(MeasuringBitmap()) {}

TdxGraphics::TdxGraphics(std::unique_ptr<Bitmap> AOwnBitmap)
    : TdxGPCanvas(nullptr, std::move(AOwnBitmap)) {}

TdxGraphics::TdxGraphics(Bitmap* ABitmap) : TdxGPCanvas(ABitmap) {}

TdxGraphics::TdxGraphics(QPaintDevice* ADevice) : TdxGPCanvas(ADevice) {}

TdxGraphics::~TdxGraphics() = default;

TSizeF TdxGraphics::CalcTextSize(const String& AText, TdxFontInfo* AFontInfo) {
  TSizeF result = MeasureString(AText, AFontInfo);
  if (result.cx != std::floor(result.cx))
    result.cx += 1;
  return result;
}

TSize TdxGraphics::CalcTextSizeInt(TdxGraphics* AGraphics, const String& AText,
                                   TdxFontInfo* AFontInfo) {
  const TSizeF size = AGraphics->CalcTextSize(AText, AFontInfo);
  return TSize{int32_t(std::lround(size.cx)), int32_t(std::lround(size.cy))};
}

void TdxGraphics::DrawVString(const String& AText, TdxFontInfo* AFontInfo, TdxAlphaColor AColor,
                              const TRect& ARect, float AAngle) {
  auto draw = [&](const TRect& ATarget) {
    DrawString(AText, AFontInfo, AColor,
               TdxRectF{float(ATarget.Left), float(ATarget.Top), float(ATarget.Right),
                        float(ATarget.Bottom)},
               TdxGPStringFormat());
  };
  if (AAngle == 0) {
    draw(ARect);
    return;
  }
  SaveWorldTransform();
  try {
    TranslateWorldTransform(float(ARect.Left), float(ARect.Top));
    RotateWorldTransform(AAngle, TdxPointF{});
    TRect target = ARect;
    if (AAngle == 90)
      target.Offset(-ARect.Left, -ARect.Top - ARect.Width());
    else
      target.Offset(-ARect.Left - ARect.Height(), -ARect.Top);
    if (AAngle == 90 || AAngle == 270) {
      ++target.Right;
      ++target.Bottom;
    }
    draw(
        TRect{target.Left, target.Top, target.Left + target.Height(), target.Top + target.Width()});
  } catch (...) {
    RestoreWorldTransform();
    throw;
  }
  RestoreWorldTransform();
}

void TdxGraphics::SetClip(const TdxRectF& ARect, bool) {
  TdxGPCanvas::SetClip(ARect, TdxGPCombineMode::gmReplace);
}

void TdxGraphics::SetClip(const TRect& ARect, bool) {
  TdxGPCanvas::SetClip(ARect, TdxGPCombineMode::gmReplace);
}

TClipState TdxGraphics::GetClipState() const {
  TClipState result;
  result.Region = ClipRegion();
  return result;
}

TClipState TdxGraphics::SaveStateAndSetClip(const TRect& ARect) {
  if (ARect.Width() <= 0 || ARect.Height() <= 0)
    return TClipState{};
  TClipState result = GetClipState();
  SetClip(ARect, true);
  return result;
}

void TdxGraphics::RestoreClipState(TClipState& AState) {
  if (AState.Region)
    TdxGPCanvas::SetClip(AState.Region.get(), TdxGPCombineMode::gmReplace);
  AState.Region.reset();
}

// ---- Device mapping modifiers --------------------------------------------------------------

TdxHdcDpiModifier::TdxHdcDpiModifier(TdxGraphics* AGraphics, const TSize& AViewPort, int32_t ADpi)
    : FGraphics(AGraphics), FViewPort(AViewPort), FDpi(ADpi) {
  const int32_t dx = std::max(1, int32_t(std::lround(FGraphics->DpiX())));
  const int32_t dy = std::max(1, int32_t(std::lround(FGraphics->DpiY())));
  FOldMapMode = FGraphics->MapMode();
  FGraphics->SetMapMode(TdxGPCanvas::TMapMode::Anisotropic);
  FOldWindowExt = FGraphics->WindowExt();
  FGraphics->SetWindowExt(TSize{int32_t(int64_t(FDpi) * FViewPort.cx / dx),
                                int32_t(int64_t(FDpi) * FViewPort.cy / dy)});
  FOldViewportExt = FGraphics->ViewportExt();
  FGraphics->SetViewportExt(FViewPort);
}

TdxHdcDpiModifier::~TdxHdcDpiModifier() {
  FGraphics->SetViewportExt(FOldViewportExt);
  FGraphics->SetWindowExt(FOldWindowExt);
  FGraphics->SetMapMode(FOldMapMode);
}

TdxGraphicsToLayoutUnitsModifier::TdxGraphicsToLayoutUnitsModifier(
    TdxGraphics* AGraphics, const TdxDocumentLayoutUnitConverter* AUnitConverter)
    : FGraphics(AGraphics), FUnitConverter(AUnitConverter) {
  FOldUnit = FGraphics->PageUnit();
  FOldScale = FGraphics->PageScale();
  FOldMatrix = FGraphics->WorldTransform();
  FGraphics->SetPageUnit(FUnitConverter->GraphicsPageUnit());
  FGraphics->SetPageScale(FUnitConverter->GraphicsPageScale());
  FGraphics->ResetTransform();
  FHdcDpiModifier = std::make_unique<TdxHdcDpiModifier>(
      FGraphics, TSize{4096, 4096}, int32_t(std::lround(FUnitConverter->Dpi())));
}

TdxGraphicsToLayoutUnitsModifier::~TdxGraphicsToLayoutUnitsModifier() {
  FHdcDpiModifier.reset();
  FGraphics->SetPageUnit(FOldUnit);
  FGraphics->SetPageScale(FOldScale);
  FGraphics->SetWorldTransform(FOldMatrix);
}

TdxHdcOriginModifier::TdxHdcOriginModifier(TdxGraphics* AGraphics, const TPoint& ANewOrigin,
                                           float AZoomFactor, TMode AMode)
    : FGraphics(AGraphics), FOldOrigin(AGraphics->WindowOrg()) {
  SetHDCOrigin(ANewOrigin, AZoomFactor, AMode);
}

TdxHdcOriginModifier::~TdxHdcOriginModifier() {
  FGraphics->SetWindowOrg(FOldOrigin);
}

void TdxHdcOriginModifier::SetHDCOrigin(const TPoint& ANewOrigin, float AZoomFactor, TMode AMode) {
  const float zoom = AZoomFactor != 0 ? AZoomFactor : 1;
  TPoint origin{-int32_t(std::lround(ANewOrigin.X / zoom)),
                -int32_t(std::lround(ANewOrigin.Y / zoom))};
  if (AMode == TMode::Combine) {
    origin.X += int32_t(std::lround(FOldOrigin.X / zoom));
    origin.Y += int32_t(std::lround(FOldOrigin.Y / zoom));
  }
  FGraphics->SetWindowOrg(origin);
}

TdxHdcZoomModifier::TdxHdcZoomModifier(TdxGraphics* AGraphics, float AZoomFactor)
    : FGraphics(AGraphics), FOldWindowExtent(AGraphics->WindowExt()) {
  ZoomHDC(AZoomFactor);
}

TdxHdcZoomModifier::~TdxHdcZoomModifier() {
  FGraphics->SetWindowExt(FOldWindowExtent);
}

void TdxHdcZoomModifier::ZoomHDC(float AZoomFactor) {
  const float zoom = AZoomFactor != 0 ? AZoomFactor : 1;
  FGraphics->SetWindowExt(TSize{int32_t(std::lround(FOldWindowExtent.cx / zoom)),
                                int32_t(std::lround(FOldWindowExtent.cy / zoom))});
}

} // namespace zendrel
