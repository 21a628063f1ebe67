/*
 * Holds a printed report as a tree of items and can draw it, stream its items' data and dump it as
 * text. A cell owns its items, whose bounds are relative to the cell; drawing shifts the origin on
 * the way down and restores it on the way back. Text bricks refer to fonts by index into a pool,
 * which the render context has to supply when they draw. The line factories turn an underline or
 * strikeout type into a solid, dashed or wavy brick.
 */
#include "engine/printing/PrintingBricks.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/formatting/CharacterFormatting.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/FontCache.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/ObjectStream.h"

namespace zendrel {

namespace {

// The report's fonts come from one cache that lives as long as the program.
TdxFontCache* ReportFontCache() {
  return TdxFontCacheManager::GetFontCache(TdxDocumentLayoutUnit::Document, 96);
}

std::string DumpRect(const TRect& ARect) {
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "[%d,%d,%d,%d]", ARect.Left, ARect.Top, ARect.Right,
                ARect.Bottom);
  return buffer;
}

TdxRectF ToRectF(const TRect& ARect) {
  return TdxRectF{float(ARect.Left), float(ARect.Top), float(ARect.Right), float(ARect.Bottom)};
}

} // namespace

// ---- Fonts ---------------------------------------------------------------------------

int32_t TdxReportFontPool::Add(const TdxFontInfo* AFont, double AScale) {
  // Fonts are compared by their doubled size after scaling and rounding: a doubled size of 21 at
  // scale 0.5 gives 10.5, stored as 11.
  const int32_t size = int32_t(std::lround(AFont->DoubleFontSize() * AScale));
  const uint64_t style = AFont->Style().Bits();
  const int32_t script = int32_t(AFont->Script());
  // Equal fonts share one entry. New entries go to the end, which keeps indices already stored in
  // items valid.
  for (size_t i = 0; i < FFonts.size(); ++i) {
    const TEntry& entry = FFonts[i];
    if (entry.Name == AFont->Name() && entry.Style == style && entry.DoubleFontSize == size &&
        entry.Script == script)
      return int32_t(i);
  }
  TdxFontCache* cache = ReportFontCache();
  // The pool keeps a font from the report's own cache, not the caller's, so it does not depend on
  // how long the caller's font lives.
  TdxFontInfo* font = cache->GetItem(
      cache->CalcFontIndex(AFont->Name(), size, FontStyles::FromBits(style), FontScript(script)));
  FFonts.push_back(TEntry{AFont->Name(), style, size, script, font});
  return int32_t(FFonts.size() - 1);
}

// Null for any index outside the pool, including -1 for no font; DrawText relies on this.
TdxFontInfo* TdxReportFontPool::Font(int32_t AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FFonts[size_t(AIndex)].Font : nullptr;
}

std::string TdxReportFontPool::Describe(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    return "none";
  const TEntry& entry = FFonts[size_t(AIndex)];
  char buffer[48];
  // The stored size is doubled, so 21 prints as 10.5.
  std::snprintf(buffer, sizeof(buffer), " %g%s%s", entry.DoubleFontSize / 2.0,
                (entry.Style & 1) ? " bold" : "", (entry.Style & 2) ? " italic" : "");
  return ToUtf8(entry.Name) + buffer;
}

// ---- Items ---------------------------------------------------------------------------

TdxReportItem::~TdxReportItem() = default;

// The order of these values is the stream format: ReadData and the overrides that call this first
// depend on it. A new field has to go into both methods at the same place.
void TdxReportItem::WriteData(ObjectWriter& AWriter) const {
  for (int32_t value : {FBounds.Left, FBounds.Top, FBounds.Right, FBounds.Bottom})
    AWriter.WriteInteger(value);
  AWriter.WriteInteger(FColor);
  AWriter.WriteInteger(FFontIndex);
  AWriter.WriteBoolean(FTransparent);
  AWriter.WriteBoolean(FHasCellSides);
}

namespace {

int32_t ReadInt32(ObjectReader& AReader) {
  return static_cast<int32_t>(AReader.ReadInteger(MinInt, MaxInt));
}

} // namespace

// Reads into locals and assigns the fields at the end, so an exception from one of the reads
// leaves the item as it was.
void TdxReportItem::ReadData(ObjectReader& AReader) {
  TRect bounds;
  bounds.Left = ReadInt32(AReader);
  bounds.Top = ReadInt32(AReader);
  bounds.Right = ReadInt32(AReader);
  bounds.Bottom = ReadInt32(AReader);
  const auto color = static_cast<TdxAlphaColor>(AReader.ReadInteger(0, UINT32_MAX));
  const auto fontIndex = static_cast<int32_t>(AReader.ReadInteger(-1, MaxInt));
  const bool transparent = AReader.ReadBoolean();
  const bool cellSides = AReader.ReadBoolean();
  FBounds = bounds;
  FColor = color;
  FFontIndex = fontIndex;
  FTransparent = transparent;
  FHasCellSides = cellSides;
}

// Writes exactly one line, two spaces deeper for each level. Details go in before the newline, and
// the cell's override counts on the newline being last.
void TdxReportItem::Dump(std::string& AOut, const TdxReportFontPool* AFonts, int32_t ADepth) const {
  AOut.append(size_t(ADepth) * 2, ' ');
  AOut += KindName();
  AOut += ' ';
  AOut += DumpRect(FBounds);
  if (FColor != ReportNoColor) {
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), " #%06X", unsigned(FColor & 0xFFFFFF));
    AOut += buffer;
  }
  if (FFontIndex >= 0 && AFonts)
    AOut += " font=" + AFonts->Describe(FFontIndex);
  DumpDetails(AOut);
  AOut += '\n';
}

TdxReportCell::TdxReportCell() = default;
TdxReportCell::~TdxReportCell() = default;

// Takes ownership and must be given an item. The parent link is a plain pointer back to this cell,
// set before the move empties AItem.
void TdxReportCell::AddItem(std::unique_ptr<TdxReportItem> AItem) {
  AItem->FParent = this;
  FItems.push_back(std::move(AItem));
}

// Moves only the direct items. Items of nested cells are placed relative to their own cell and so
// move along with it.
void TdxReportCell::OffsetItems(int32_t ADX, int32_t ADY) {
  for (const std::unique_ptr<TdxReportItem>& item : FItems) {
    TRect bounds = item->Bounds();
    bounds.Offset(ADX, ADY);
    item->SetBounds(bounds);
  }
}

// The union of the direct items in this cell's coordinates, or the default rectangle when there
// are none. The first item is copied, as a union with an empty start would pull in the origin:
// [10,10,50,20] and [30,5,90,15] give [10,5,90,20].
TRect TdxReportCell::ItemsBounds() const {
  TRect result;
  bool first = true;
  for (const std::unique_ptr<TdxReportItem>& item : FItems) {
    const TRect& b = item->Bounds();
    if (first)
      result = b;
    else
      result = TRect{std::min(result.Left, b.Left), std::min(result.Top, b.Top),
                     std::max(result.Right, b.Right), std::max(result.Bottom, b.Bottom)};
    first = false;
  }
  return result;
}

void TdxReportCell::DrawContent(const TdxReportRenderContext& AContext) {
  TdxGraphics* graphics = AContext.Graphics;
  // The clip is set after the shift, so its rectangle starts at 0,0 of the cell. Intersecting
  // keeps a nested cell inside the clips of the cells around it; clip and shift are undone in
  // reverse order.
  graphics->SaveWorldTransform();
  graphics->TranslateWorldTransform(float(Bounds().Left), float(Bounds().Top));
  if (FClipChildren) {
    graphics->SaveClipRegion();
    graphics->SetClip(TdxRectF{0, 0, float(Bounds().Width()), float(Bounds().Height())},
                      TdxGPCombineMode::gmIntersect);
  }
  DrawNestedDataItems(AContext);
  if (FClipChildren)
    graphics->RestoreClipRegion();
  graphics->RestoreWorldTransform();
}

void TdxReportCell::DrawNestedDataItems(const TdxReportRenderContext& AContext) {
  for (const std::unique_ptr<TdxReportItem>& item : FItems)
    item->DrawContent(AContext);
}

void TdxReportCell::Dump(std::string& AOut, const TdxReportFontPool* AFonts, int32_t ADepth) const {
  TdxReportItem::Dump(AOut, AFonts, ADepth);
  if (!FClipChildren) {
    // Takes back the newline the base dump wrote, so that the word lands on the cell's own line.
    AOut.pop_back();
    AOut += " unclipped\n";
  }
  for (const std::unique_ptr<TdxReportItem>& item : FItems)
    item->Dump(AOut, AFonts, ADepth + 1);
}

TdxOfficeBrick::TdxOfficeBrick() {
  SetTransparent(true);
}

namespace {

// A hairline stays visible at any resolution: a fill thinner than a device
// pixel is widened to one.
TdxRectF AtLeastOneDevicePixel(TdxGraphics* AGraphics, const TdxRectF& ARect) {
  TdxPointF corners[2] = {{ARect.Left, ARect.Top}, {ARect.Right, ARect.Bottom}};
  AGraphics->TransformPointsToDevice(corners, 2);
  bool changed = false;
  for (auto [low, high] :
       {std::pair{&corners[0].X, &corners[1].X}, std::pair{&corners[0].Y, &corners[1].Y}})
    if (*high - *low < 1) {
      // Each axis is treated alone: a device extent from 10.2 to 10.6 has its middle at 10.4 and
      // becomes 10 to 11, a whole pixel. A zero extent is widened the same way.
      const float middle = (*low + *high) / 2;
      *low = std::floor(middle);
      *high = *low + 1;
      changed = true;
    }
  if (!changed)
    return ARect;
  AGraphics->TransformPointsToWorld(corners, 2);
  return TdxRectF{corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
}

} // namespace

void TdxOfficeRectBrick::DrawContent(const TdxReportRenderContext& AContext) {
  if (Color() != ReportNoColor)
    AContext.Graphics->FillRectangle(AtLeastOneDevicePixel(AContext.Graphics, ToRectF(Bounds())),
                                     Color());
}

TdxOfficeImageBrick::TdxOfficeImageBrick(std::shared_ptr<const Bitmap> AImage)
    : FImage(std::move(AImage)) {}

TdxOfficeImageBrick::~TdxOfficeImageBrick() = default;

void TdxOfficeImageBrick::DrawContent(const TdxReportRenderContext& AContext) {
  if (Color() != ReportNoColor && !Transparent())
    AContext.Graphics->FillRectangle(ToRectF(Bounds()), Color());
  if (!FImage)
    return;
  TdxGraphics* graphics = AContext.Graphics;
  // The mode belongs to the shared graphics object, so it is put back for the bricks drawn after
  // this one.
  const TdxGPSmoothingMode old = graphics->SmoothingMode();
  graphics->SetSmoothingMode(TdxGPSmoothingMode::smHighQuality);
  graphics->DrawImage(*FImage, ToRectF(Bounds()));
  graphics->SetSmoothingMode(old);
}

void TdxOfficeImageBrick::DumpDetails(std::string& AOut) const {
  if (FImage)
    AOut += " " + std::to_string(FImage->Width()) + "x" + std::to_string(FImage->Height()) + "px";
}

// Both arrays need AGlyphCount elements and are copied; a negative count is taken as 0. The two
// vectors thus get equal lengths, which WriteData and DrawText count on.
void TdxOfficeTextBrick::SetText(const String& AText, const uint32_t* AGlyphs,
                                 const int32_t* AGlyphWidths, int32_t AGlyphCount) {
  FText = AText;
  FGlyphs.assign(AGlyphs, AGlyphs + std::max(0, AGlyphCount));
  FGlyphWidths.assign(AGlyphWidths, AGlyphWidths + std::max(0, AGlyphCount));
}

void TdxOfficeTextBrick::WriteData(ObjectWriter& AWriter) const {
  TdxReportItem::WriteData(AWriter);
  AWriter.WriteInteger(static_cast<int64_t>(FGlyphs.size()));
  for (uint32_t glyph : FGlyphs)
    AWriter.WriteInteger(glyph);
  for (int32_t width : FGlyphWidths)
    AWriter.WriteInteger(width);
  AWriter.WriteString(FText);
}

void TdxOfficeTextBrick::ReadData(ObjectReader& AReader) {
  TdxReportItem::ReadData(AReader);
  // Each glyph has an index and an advance, each at least a tagged
  // integer's nine bytes: a larger count cannot be true.
  const auto count = static_cast<size_t>(AReader.ReadInteger(0, AReader.Remaining() / 18));
  std::vector<uint32_t> glyphs(count);
  for (uint32_t& glyph : glyphs)
    glyph = static_cast<uint32_t>(AReader.ReadInteger(0, UINT32_MAX));
  std::vector<int32_t> widths(count);
  for (int32_t& width : widths)
    width = ReadInt32(AReader);
  // Assigned only after the glyphs and widths have been read, so an exception there leaves the old
  // text with its old glyphs, though the base fields are already replaced.
  FText = AReader.ReadString();
  FGlyphs = std::move(glyphs);
  FGlyphWidths = std::move(widths);
}

void TdxOfficeTextBrick::SetText(const String& AText) {
  FText = AText;
  FGlyphs.clear();
  FGlyphWidths.clear();
}

void TdxOfficeTextBrick::Scale(int32_t ANumerator, int32_t ADenominator) {
  if (ADenominator == 0)
    return;
  // The product is formed in double, where it does not overflow as it could in 32 bits, and halves
  // round away from zero: 5 by 1 / 2 gives 3. Each edge is scaled by itself, so bricks that share
  // an edge still share it afterwards.
  auto scale = [&](int32_t AValue) {
    return int32_t(std::lround(double(AValue) * ANumerator / ADenominator));
  };
  const TRect& b = Bounds();
  SetBounds(TRect{scale(b.Left), scale(b.Top), scale(b.Right), scale(b.Bottom)});
  for (int32_t& width : FGlyphWidths)
    width = scale(width);
}

void TdxOfficeTextBrick::DrawContent(const TdxReportRenderContext& AContext) {
  if (HasText())
    DrawText(AContext);
}

void TdxOfficeTextBrick::DrawText(const TdxReportRenderContext& AContext) {
  TdxFontInfo* font = AContext.Fonts ? AContext.Fonts->Font(FontIndex()) : nullptr;
  if (!font)
    return;
  std::vector<float> advances(FGlyphWidths.begin(), FGlyphWidths.end());
  // The bounds were moved down by the font's free space less its drawing
  // offset: the baseline lies the ascent and that offset below their top.
  const float baseline = float(Bounds().Top + font->Ascent() + font->DrawingOffset());
  // A brick without a colour draws its text in opaque black, unlike rectangles and solid, dashed
  // or wavy lines, which are skipped.
  AContext.Graphics->DrawGlyphsOfText(font, FText, FGlyphs.data(), advances.data(),
                                      int32_t(FGlyphs.size()), float(Bounds().Left), baseline,
                                      Color() == ReportNoColor ? 0xFF000000 : Color());
}

void TdxOfficeTextBrick::DumpDetails(std::string& AOut) const {
  AOut += " \"" + ToUtf8(FText) + "\" glyphs=" + std::to_string(FGlyphs.size());
}

// ---- Lines ---------------------------------------------------------------------------

TdxLineBrick::TdxLineBrick() = default;

TdxLineBrick* TdxLineBrick::CreateUnderlineBrick(TdxReportCell* AParent,
                                                 TdxRichEditUnderlineType AType, bool AHorizontal) {
  using U = TdxRichEditUnderlineType;
  // Pattern numbers alternate between dash and gap, in 1/96 inch; the second argument is the
  // thickness.
  auto pattern = [&](std::vector<uint16_t> APattern, int32_t AThickness) -> TdxLineBrick* {
    return AParent->Add<TdxPatternLineBrick>(std::move(APattern), AThickness, AHorizontal);
  };
  switch (AType) {
  case U::Single:
    return AParent->Add<TdxSolidLineBrick>(1);
  case U::Double:
  // Two thin lines, as the printed form has always shown it.
  case U::ThickSingle:
    return AParent->Add<TdxSolidLineBrick>(2);
  case U::Dotted:
    return pattern({2, 2}, 1);
  case U::Dashed:
    return pattern({8, 4}, 1);
  case U::DashDotted:
    return pattern({8, 2, 3, 2}, 1);
  case U::DashDotDotted:
    return pattern({6, 2, 2, 2, 2, 2}, 1);
  case U::LongDashed:
    return pattern({16, 8}, 1);
  // The thick kinds repeat the thin patterns at thickness 2.
  case U::ThickDotted:
    return pattern({2, 2}, 2);
  case U::ThickDashed:
    return pattern({8, 4}, 2);
  case U::ThickDashDotted:
    return pattern({8, 2, 3, 2}, 2);
  case U::ThickDashDotDotted:
    return pattern({6, 2, 2, 2, 2, 2}, 2);
  case U::ThickLongDashed:
    return pattern({16, 8}, 2);
  case U::DashSmallGap:
    return pattern({8, 2}, 1);
  case U::HeavyWave:
    return AParent->Add<TdxWavyLineBrick>(2, AHorizontal);
  case U::Wave:
    return AParent->Add<TdxWavyLineBrick>(1, AHorizontal);
  case U::DoubleWave:
    return AParent->Add<TdxDoubleWavyLineBrick>(1, AHorizontal);
  default:
    // Kinds not listed above still give the caller a brick rather than null.
    return AParent->Add<TdxLineBrick>();
  }
}

TdxLineBrick* TdxLineBrick::CreateStrikeoutBrick(TdxReportCell* AParent,
                                                 TdxRichEditStrikeoutType AType) {
  switch (AType) {
  case TdxRichEditStrikeoutType::Single:
    return AParent->Add<TdxSolidLineBrick>(1);
  case TdxRichEditStrikeoutType::Double:
    return AParent->Add<TdxSolidLineBrick>(2);
  default:
    return AParent->Add<TdxLineBrick>();
  }
}

void TdxSolidLineBrick::DrawContent(const TdxReportRenderContext& AContext) {
  const int32_t size = GetPatternSize();
  if (size <= 0 || Color() == ReportNoColor)
    return;
  const TRect& b = Bounds();
  // Lines and gaps are equally high, as top moves by 2 * h: with height 9 and pattern size 3, two
  // lines fill 0 to 3 and 6 to 9. Below the pattern size h is 0, and the fill is widened to a
  // device pixel.
  const int32_t h = b.Height() / size;
  for (int32_t i = 0; i < FLineCount; ++i) {
    const int32_t top = b.Top + 2 * h * i;
    AContext.Graphics->FillRectangle(
        AtLeastOneDevicePixel(AContext.Graphics, ToRectF(TRect{b.Left, top, b.Right, top + h})),
        Color());
  }
}

void TdxSolidLineBrick::DumpDetails(std::string& AOut) const {
  AOut += " lines=" + std::to_string(FLineCount);
}

// Each dash spans the full cross size of the bounds. At 300 units per inch the pattern 8,4 becomes
// 25 and 12, as 12.5 is cut: bounds from 0 to 50 get dashes at 0 to 25 and 37 to 50, the last one
// cut at the end.
std::vector<TRect> TdxPatternLineBrick::Dashes(int32_t AUnitsPerInch) const {
  std::vector<TRect> result;
  if (FPattern.empty())
    return result;
  const TRect& b = Bounds();
  // The modulo lets an odd pattern wrap within a pair, so a lone 3 serves as dash and gap alike;
  // the 64-bit product keeps large resolutions from overflowing.
  auto scaled = [&](size_t AIndex) {
    return int32_t(int64_t(FPattern[AIndex % FPattern.size()]) * AUnitsPerInch / 96);
  };
  const int32_t end = FHorizontal ? b.Right : b.Bottom;
  int32_t position = FHorizontal ? b.Left : b.Top;
  size_t index = 0;
  while (position < end) {
    const int32_t dash = scaled(index);
    const int32_t stop = std::min(position + dash, end);
    result.push_back(FHorizontal ? TRect{position, b.Top, stop, b.Bottom}
                                 : TRect{b.Left, position, b.Right, stop});
    // A pattern of zero lengths would never move on.
    position += std::max(1, dash + scaled(index + 1));
    index = (index + 2) % FPattern.size();
  }
  return result;
}

void TdxPatternLineBrick::DrawContent(const TdxReportRenderContext& AContext) {
  if (Color() == ReportNoColor)
    return;
  for (const TRect& dash : Dashes(AContext.UnitsPerInch))
    AContext.Graphics->FillRectangle(AtLeastOneDevicePixel(AContext.Graphics, ToRectF(dash)),
                                     Color());
}

void TdxPatternLineBrick::DumpDetails(std::string& AOut) const {
  AOut += " pattern=";
  for (size_t i = 0; i < FPattern.size(); ++i)
    AOut += (i ? "," : "") + std::to_string(FPattern[i]);
  AOut += " thickness=" + std::to_string(FThickness) + (FHorizontal ? "" : " vertical");
}

// Points step along the length by the band's cross size, so strokes run at 45 degrees. The count
// is rounded up: length 10 and step 3 give points at 0, 3, 6 and 9, alternating between the two
// edges. An empty band returns early, before the division by step.
std::vector<TPoint> TdxWavyLineBrick::ZigZag(const TRect& ABounds) const {
  std::vector<TPoint> result;
  const int32_t step = FHorizontal ? ABounds.Height() : ABounds.Width();
  const int32_t length = FHorizontal ? ABounds.Width() : ABounds.Height();
  if (step <= 0 || length <= 0)
    return result;
  const int32_t count = (length + step - 1) / step;
  result.reserve(size_t(count));
  for (int32_t i = 0; i < count; ++i) {
    const bool even = i % 2 == 0;
    if (FHorizontal)
      result.push_back(TPoint{ABounds.Left + i * step, even ? ABounds.Top : ABounds.Bottom});
    else
      result.push_back(TPoint{even ? ABounds.Left : ABounds.Right, ABounds.Top + i * step});
  }
  return result;
}

namespace {

void DrawWavyLine(const TdxReportRenderContext& AContext, const std::vector<TPoint>& APoints,
                  TdxAlphaColor AColor, float APenWidth) {
  if (APoints.empty() || AColor == ReportNoColor)
    return;
  TdxGPPen pen(AColor, APenWidth);
  AContext.Graphics->DrawLines(&pen, APoints);
}

} // namespace

void TdxWavyLineBrick::DrawContent(const TdxReportRenderContext& AContext) {
  DrawWavyLine(AContext, ZigZag(Bounds()), Color(), AContext.LineThickness * float(FLineWidth));
}

void TdxWavyLineBrick::DumpDetails(std::string& AOut) const {
  AOut += " width=" + std::to_string(FLineWidth) + (FHorizontal ? "" : " vertical");
}

void TdxDoubleWavyLineBrick::DrawContent(const TdxReportRenderContext& AContext) {
  const TRect& b = Bounds();
  // Each wave gets half of the band, and the second starts one unit before the first ends: a
  // height of 10 gives halves at 0 to 5 and 4 to 9.
  TRect half = Horizontal() ? TRect{b.Left, b.Top, b.Right, b.Top + b.Height() / 2}
                            : TRect{b.Left, b.Top, b.Left + b.Width() / 2, b.Bottom};
  DrawWavyLine(AContext, ZigZag(half), Color(), AContext.LineThickness);
  if (Horizontal())
    half.Offset(0, half.Height() - 1);
  else
    half.Offset(half.Width() - 1, 0);
  DrawWavyLine(AContext, ZigZag(half), Color(), AContext.LineThickness);
}

// ---- Report --------------------------------------------------------------------------

TdxReport::TdxReport() : FRoot(std::make_unique<TdxReportCell>()) {
  // The root's bounds can be empty, as Clear leaves them; a clipping root would then cut off
  // everything in it.
  FRoot->SetClipChildren(false);
}

TdxReport::~TdxReport() = default;

std::string TdxReport::Dump() const {
  std::string result;
  FRoot->Dump(result, &FFonts, 0);
  return result;
}

// The root cell and the font pool stay, so font indices handed out earlier keep their meaning.
void TdxReport::Clear() {
  FRoot->Clear();
  FRoot->SetBounds(TRect{});
}

} // namespace zendrel
