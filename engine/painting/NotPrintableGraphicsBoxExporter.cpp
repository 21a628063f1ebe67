/*
 * Walks a page area's columns and turns the marks stored on their rows into pixel drawing, then
 * lets each table call back with its borders. ExportColumn passes over rows without marks;
 * ExportRow makes a row current, and most of its steps read the row from there instead of taking
 * it as a parameter. Layout rectangles become pixels through GetPixelBounds, which the descendant
 * supplies together with the zoom. Both dotted-line steps share FLineWidth and FDotStep and set
 * them just before drawing. Clips are held in layout units and converted only when they are read
 * from or written to the painter.
 */
#include "engine/painting/NotPrintableGraphicsBoxExporter.h"

#include <cmath>

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TableBorderViewInfo.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/Bookmark.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/DisplayOptions.h"
#include "engine/painting/CustomMarkExporter.h"
#include "engine/painting/Painter.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"

namespace zendrel {

namespace {

constexpr TdxAlphaColor GridLineColor = 0xFF1E90FF;
constexpr TdxAlphaColor DottedLineColor = 0xFF000000;

// Rounds to the nearest pixel, halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
int32_t ToPixels(const TdxDocumentLayoutUnitConverter* AConverter, float AValue, float ADpi) {
  return int32_t(std::lround(AConverter->LayoutUnitsToPixelsF(AValue, ADpi)));
}

} // namespace

// ---- Bookmarks ----------------------------------------------------------------------

void TdxBookmarkBoxExporter::ExportBookmarkStartBox(TdxVisitableDocumentIntervalBox* ABox) {
  ExportBookmarkBoxCore(ABox, BookmarkBoxWidth);
}

void TdxBookmarkBoxExporter::ExportBookmarkEndBox(TdxVisitableDocumentIntervalBox* ABox) {
  // The negative width turns the bracket's arms to the left, back over the text the bookmark
  // covers; the start box uses the positive width, so its arms point right.
  ExportBookmarkBoxCore(ABox, -BookmarkBoxWidth);
}

// Draws three joined lines: an arm, the upright and the second arm. The upright lies at the box's
// horizontal position and the sign of ABracketWidth decides the side of the arms. Nothing is drawn
// without a current row, or when the interval is not a bookmark.
void TdxBookmarkBoxExporter::ExportBookmarkBoxCore(TdxVisitableDocumentIntervalBox* ABox,
                                                   int32_t ABracketWidth) {
  TdxRow* row = FExporter->CurrentRow();
  if (!dynamic_cast<TdxBookmark*>(ABox->Interval()) || !row)
    return;
  const TRect& rowBounds = row->Bounds();
  // The bracket ends at the bottom of the first box, not of the row, so space below the text is
  // left out; a row without boxes has only its own bottom to offer. The top likewise skips the
  // spacing before.
  const int32_t bottom =
      row->Boxes()->Empty() ? rowBounds.Bottom : row->Boxes()->First()->Bounds().Bottom;
  const int32_t x = ABox->HorizontalPosition();
  // The rectangle has no width on purpose: only its left, top and height are used below.
  const TRect bounds =
      FExporter->GetPixelBounds(TRect{x, rowBounds.Top + row->SpacingBefore(), x, bottom});
  // Half the pen width moves the line's centre so that the stroke stays within the top and bottom.
  // With pixel left 100, top 50, height 20 and width 4, p is 1 and the points are (103,51),
  // (99,51), (99,69), (103,69); with width -4 the arms end at x 95.
  const float p = PenWidth / 2.0f;
  const float d = float(ABracketWidth);
  const float left = float(bounds.Left), top = float(bounds.Top), height = float(bounds.Height());
  const std::vector<TdxPointF> points{{left - p + d, top + p},
                                      {left - p, top + p},
                                      {left - p, top + height - p},
                                      {left - p + d, top + height - p}};
  TdxPainter* painter = FExporter->Painter();
  std::unique_ptr<TdxGPColorPen> pen = painter->GetPen(ABox->Color(), float(PenWidth));
  // The pen came from the painter and goes back to it on leaving the scope, after the drawing that
  // still needs it.
  auto release = ScopeClose([&] { painter->ReleasePen(std::move(pen)); });
  painter->DrawLines(pen.get(), points);
}

// ---- Table grid lines ---------------------------------------------------------------

void TdxTableNotPrintableBorderExporter::ExportTableBorder(TdxTableBorderViewInfoBase* ABorder,
                                                           const TRect& ACellBounds) {
  const TRect bounds = FExporter->GetPixelBounds(ACellBounds);
  const float left = float(bounds.Left), right = float(bounds.Right);
  const float top = float(bounds.Top), bottom = float(bounds.Bottom);
  const uint8_t sides = ABorder->BorderType().Value;
  TdxPainter* painter = FExporter->Painter();
  TdxGPPen pen(GridLineColor, float(PenWidth));
  pen.SetDashArray({3, 1});
  // The sides are bits and the first one set wins: a value of 6 draws the right side (2) and
  // leaves out the top (4). A value with none of the four bits draws nothing.
  if (sides & 1)
    painter->DrawLine(&pen, left, top, left, bottom);
  else if (sides & 2)
    painter->DrawLine(&pen, right, top, right, bottom);
  else if (sides & 4)
    painter->DrawLine(&pen, left, top, right, top);
  else if (sides & 8)
    painter->DrawLine(&pen, left, bottom, right, bottom);
}

// ---- TdxNotPrintableGraphicsBoxExporter ---------------------------------------------

TdxNotPrintableGraphicsBoxExporter::TdxNotPrintableGraphicsBoxExporter(
    TdxDocumentModel* ADocumentModel, TdxPainter* APainter,
    IdxCustomMarkExporter* ACustomMarkExporter)
    : TdxDocumentLayoutExporter(ADocumentModel), FPainter(APainter),
      FCustomMarkExporter(ACustomMarkExporter),
      FTableBorderExporter(std::make_unique<TdxTableNotPrintableBorderExporter>(this)) {}

TdxNotPrintableGraphicsBoxExporter::~TdxNotPrintableGraphicsBoxExporter() = default;

// Called on the first bookmark box rather than in the constructor, where a descendant's override
// would not be reached yet.
std::unique_ptr<TdxBookmarkBoxExporter>
TdxNotPrintableGraphicsBoxExporter::CreateBookmarkExporter() {
  return std::make_unique<TdxBookmarkBoxExporter>(this);
}

// These three styles count as having no line of their own; a border of any other style gets no
// grid line.
bool TdxNotPrintableGraphicsBoxExporter::IsTableBorderInvisible(
    TdxTableBorderViewInfoBase* ABorder) {
  const TdxBorderLineStyle style = ABorder->Border()->Style();
  return style == TdxBorderLineStyle::Nil || style == TdxBorderLineStyle::None ||
         style == TdxBorderLineStyle::Disabled;
}

void TdxNotPrintableGraphicsBoxExporter::ExportPageArea(TdxPageArea* APageArea) {
  APageArea->Columns()->ExportTo(this);
}

void TdxNotPrintableGraphicsBoxExporter::ExportColumn(TdxColumn* AColumn) {
  // Most rows hold none of the marks: they are passed over here instead of
  // each being handed to its own export to find nothing.
  TdxRowCollection* rows = AColumn->Rows();
  for (int32_t i = 0; i < rows->Count(); ++i)
    if (TdxRow* row = rows->GetItem(i); HasMarks(row))
      ExportRow(row);
  TdxTableViewInfoCollection* tables = AColumn->InnerTables();
  if (!tables)
    return;
  // TableViewInfo() is set only while a table is being exported; the guard resets it even if an
  // export throws.
  auto clear = ScopeClose([&] { FTableViewInfo = nullptr; });
  for (int32_t i = 0; i < tables->Count(); ++i) {
    FTableViewInfo = (*tables)[i];
    FTableViewInfo->ExportTo(this);
  }
}

// A missing collection and an empty one both mean no marks. The test must cover whatever ExportRow
// draws, but may be wider: special text counts here even when the options hide its frames, and
// ExportSpecialTextFrames then returns early.
bool TdxNotPrintableGraphicsBoxExporter::HasMarks(TdxRow* ARow) const {
  auto any = [](const auto* ABoxes) { return ABoxes && ABoxes->Count() > 0; };
  return any(ARow->InnerBookmarkBoxes()) || any(ARow->InnerRangePermissionBoxes()) ||
         (FCustomMarkExporter && any(ARow->InnerCustomMarkBoxes())) ||
         any(ARow->InnerHiddenTextBoxes()) || any(ARow->InnerSpecialTextBoxes());
}

void TdxNotPrintableGraphicsBoxExporter::ExportRow(TdxRow* ARow) {
  // The steps below dereference CurrentRow() without a check, so it has to be set before them and
  // may be cleared only after the last one.
  SetCurrentRow(ARow);
  auto clear = ScopeClose([&] { SetCurrentRow(nullptr); });
  ExportRowBookmarks();
  ExportRowRangePermissions();
  if (FCustomMarkExporter)
    ExportCustomMarkBoxes(ARow->InnerCustomMarkBoxes());
  ExportHiddenTextUnderlines();
  ExportSpecialTextFrames();
}

void TdxNotPrintableGraphicsBoxExporter::ExportRowBookmarks() {
  if (TdxVisitableDocumentIntervalBoxCollection* boxes = CurrentRow()->InnerBookmarkBoxes())
    for (int32_t i = 0; i < boxes->Count(); ++i)
      (*boxes)[i]->ExportTo(this);
}

void TdxNotPrintableGraphicsBoxExporter::ExportRowRangePermissions() {
  if (TdxVisitableDocumentIntervalBoxCollection* boxes = CurrentRow()->InnerRangePermissionBoxes())
    for (int32_t i = 0; i < boxes->Count(); ++i)
      (*boxes)[i]->ExportTo(this);
}

void TdxNotPrintableGraphicsBoxExporter::ExportCustomMarkBoxes(TdxCustomMarkBoxCollection* ABoxes) {
  if (ABoxes)
    for (int32_t i = 0; i < ABoxes->Count(); ++i)
      (*ABoxes)[i]->ExportTo(this);
}

void TdxNotPrintableGraphicsBoxExporter::ExportCustomMarkBox(TdxCustomMarkBox* ABox) {
  ExportCustomMarkBoxCore(ABox);
}

void TdxNotPrintableGraphicsBoxExporter::ExportCustomMarkBoxCore(TdxCustomMarkBox* ABox) {
  // Checked again because this can be reached without going through ExportRow. The mark's
  // rectangle goes through GetPhysicalBounds, not GetPixelBounds directly, so a descendant can
  // place it elsewhere on the surface.
  if (FCustomMarkExporter)
    FCustomMarkExporter->ExportCustomMarkBox(ABox->CustomMark(), GetPhysicalBounds(ABox->Bounds()));
}

void TdxNotPrintableGraphicsBoxExporter::ExportBookmarkStartBox(TdxBookmarkStartBox* ABox) {
  if (!FBookmarkExporter)
    FBookmarkExporter = CreateBookmarkExporter();
  FBookmarkExporter->ExportBookmarkStartBox(ABox);
}

void TdxNotPrintableGraphicsBoxExporter::ExportBookmarkEndBox(TdxBookmarkEndBox* ABox) {
  if (!FBookmarkExporter)
    FBookmarkExporter = CreateBookmarkExporter();
  FBookmarkExporter->ExportBookmarkEndBox(ABox);
}

// Reached from the table's own export in ExportColumn. Both conditions must hold: grid lines are
// switched on in the table options, and the border itself shows no line.
void TdxNotPrintableGraphicsBoxExporter::ExportTableBorder(TdxTableBorderViewInfoBase* ABorder,
                                                           const TRect& ACellBounds) {
  if (DocumentModel()->TableOptions()->GridLines() ==
          TdxRichEditTableGridLinesVisibility::Visible &&
      IsTableBorderInvisible(ABorder))
    FTableBorderExporter->ExportTableBorder(ABorder, ACellBounds);
}

// Equal y values mean a horizontal line; anything else runs down at AX1. FDotStep must be above
// zero before the call, or the loop would not advance. From 10 to 20 with a step of 3 and a width
// of 0.5, dots start at 10, 13, 16 and 19. The end is exclusive and the loops only count upwards,
// so an empty or reversed span draws nothing.
void TdxNotPrintableGraphicsBoxExporter::DrawDottedLine(const TdxGPPen* APen, float AX1, float AY1,
                                                        float AX2, float AY2) {
  if (AY1 == AY2) {
    for (float x = AX1; x < AX2; x += FDotStep)
      FPainter->DrawLine(APen, x, AY1, x + FLineWidth, AY1);
    return;
  }
  for (float y = AY1; y < AY2; y += FDotStep)
    FPainter->DrawLine(APen, AX1, y, AX1, y + FLineWidth);
}

void TdxNotPrintableGraphicsBoxExporter::ExportHiddenTextUnderlines() {
  TdxRow* row = CurrentRow();
  TdxHiddenTextUnderlineBoxCollection* boxes = row->InnerHiddenTextBoxes();
  if (!boxes || boxes->Count() == 0)
    return;
  FLineWidth = 0.5f;
  FDotStep = 3;
  std::unique_ptr<TdxGPColorPen> pen = FPainter->GetPen(DottedLineColor, 1);
  auto release = ScopeClose([&] { FPainter->ReleasePen(std::move(pen)); });
  for (int32_t i = 0; i < boxes->Count(); ++i) {
    const TdxHiddenTextUnderlineBox* box = (*boxes)[i];
    // The line hangs from the baseline: a row top of 100, a baseline offset of 30 and a bottom
    // offset of 5 give 135. The rectangle is flat, so its top serves as both y values.
    const int32_t y = row->Bounds().Top + row->BaseLineOffset() + box->FBottomOffset;
    const TRect bounds = GetPixelBounds(TRect{box->FStart, y, box->FEnd, y});
    DrawDottedLine(pen.get(), float(bounds.Left), float(bounds.Top), float(bounds.Right),
                   float(bounds.Top));
  }
}

// Unlike the hidden text underlines, which depend only on their boxes being there, these frames
// also need hidden text to be shown in the formatting mark options.
void TdxNotPrintableGraphicsBoxExporter::ExportSpecialTextFrames() {
  TdxRow* row = CurrentRow();
  TdxSpecialTextBoxCollection* boxes = row->InnerSpecialTextBoxes();
  if (!boxes || boxes->Count() == 0 ||
      !DocumentModel()->FormattingMarkVisibilityOptions()->ShowHiddenText())
    return;
  FLineWidth = 0.5f;
  FDotStep = 3;
  std::unique_ptr<TdxGPColorPen> pen = FPainter->GetPen(DottedLineColor, 1);
  auto release = ScopeClose([&] { FPainter->ReleasePen(std::move(pen)); });
  for (int32_t i = 0; i < boxes->Count(); ++i)
    DrawSpecialTextFrame((*boxes)[i], pen.get());
}

void TdxNotPrintableGraphicsBoxExporter::DrawSpecialTextFrame(TdxBox* ABox, const TdxGPPen* APen) {
  const TRect bounds = GetPixelBounds(ABox->Bounds());
  const float left = float(bounds.Left), right = float(bounds.Right);
  const float top = float(bounds.Top), bottom = float(bounds.Bottom);
  // Each side runs left to right or top to bottom, since DrawDottedLine does not step backwards.
  DrawDottedLine(APen, left, top, right, top);
  DrawDottedLine(APen, right, top, right, bottom);
  DrawDottedLine(APen, left, bottom, right, bottom);
  DrawDottedLine(APen, left, top, left, bottom);
}

bool TdxNotPrintableGraphicsBoxExporter::PushBoxRotation(TdxBox* ABox) {
  const TRect bounds = GetPixelBounds(ABox->Bounds());
  // Integer halves: a left of 10 and a width of 25 give a centre of 22. Boxes other than floating
  // objects keep the angle 0.
  const TPoint center{bounds.Left + bounds.Width() / 2, bounds.Top + bounds.Height() / 2};
  float angle = 0;
  if (auto floating = dynamic_cast<TdxFloatingObjectBox*>(ABox))
    angle = floating->GetEffectiveRotationAngleInDegrees();
  const bool pushed = FPainter->TryPushRotationTransform(center, angle);
  // The smoothing mode is pushed whether or not a rotation was, so each call needs a matching
  // PopBoxRotation given the returned flag.
  FPainter->PushSmoothingMode(pushed);
  return pushed;
}

// Undoes the pushes in reverse order. The transform is popped only if this box pushed one;
// otherwise an enclosing transform would be lost.
void TdxNotPrintableGraphicsBoxExporter::PopBoxRotation(bool APushed) {
  FPainter->PopSmoothingMode();
  if (APushed)
    FPainter->PopTransform();
}

void TdxNotPrintableGraphicsBoxExporter::ExportFloatingObjectTextBox(
    TdxFloatingObjectBox* ABox, TdxTextBoxFloatingObjectContent*, TdxDocumentLayout* ALayout) {
  const TdxRectF old = GetClipBounds();
  const TRect& content = ABox->ContentBounds();
  const TdxRectF clip =
      GetIntersectedClipBounds(old, TdxRectF{float(content.Left), float(content.Top),
                                             float(content.Right), float(content.Bottom)});
  // An empty intersection means that none of the text box can show, so its layout is not walked
  // and the clip stays untouched.
  if (clip == TdxRectF{})
    return;
  auto restore = ScopeClose([&] { SetClipBounds(old); });
  SetClipBounds(clip);
  // Only the first page of the text box's own layout is drawn, by the same exporter, so marks
  // inside it are handled like those of the main text.
  if (TdxPage* page = ALayout->Pages()->First())
    page->ExportTo(this);
}

// ---- TdxWinFormsNotPrintableGraphicsBoxExporter -------------------------------------

TdxWinFormsNotPrintableGraphicsBoxExporter::TdxWinFormsNotPrintableGraphicsBoxExporter(
    TdxDocumentModel* ADocumentModel, TdxPainter* APainter, float AScaleFactor,
    IdxCustomMarkExporter* ACustomMarkExporter)
    : TdxNotPrintableGraphicsBoxExporter(ADocumentModel, APainter, ACustomMarkExporter),
      FScaleFactor(AScaleFactor) {}

TRect TdxWinFormsNotPrintableGraphicsBoxExporter::GetPixelBounds(const TRect& ABounds) {
  const TdxDocumentLayoutUnitConverter* converter = DocumentModel()->LayoutUnitConverter();
  const float dpi = float(Painter()->DpiY());
  auto scale = [&](int32_t AValue) { return float(TruncToInt32(AValue * double(FScaleFactor))); };
  const int32_t left = ToPixels(converter, scale(ABounds.Left), dpi);
  // Width and height are converted on their own and added to the rounded corner, so a box keeps
  // its pixel size wherever it stands. At a zoom of 1.5, and if one layout unit were one pixel,
  // left 7 becomes 10 and width 5 becomes 7, giving a right of 17; converting the right edge 12
  // directly would give 18.
  const int32_t top = ToPixels(converter, scale(ABounds.Top), dpi);
  return TRect{left, top, left + ToPixels(converter, scale(ABounds.Width()), dpi),
               top + ToPixels(converter, scale(ABounds.Height()), dpi)};
}

// The inverse of SetClipBounds: pixels to layout units first, then the zoom divided out, so the
// factor must not be zero. Nothing is rounded, so a clip that is read and later restored does not
// drift by whole pixels.
TdxRectF TdxWinFormsNotPrintableGraphicsBoxExporter::GetClipBounds() {
  const TdxDocumentLayoutUnitConverter* converter = DocumentModel()->LayoutUnitConverter();
  const float dpi = float(Painter()->DpiY());
  const TdxRectF clip = Painter()->RectangularClipBounds();
  auto toLayout = [&](float AValue) {
    return converter->PixelsToLayoutUnitsF(AValue, dpi) / FScaleFactor;
  };
  return TdxRectF{toLayout(clip.Left), toLayout(clip.Top), toLayout(clip.Right),
                  toLayout(clip.Bottom)};
}

// Applies the zoom before the conversion, with the same vertical resolution for both axes as
// GetClipBounds. The two must change together, or restoring a saved clip would move it.
void TdxWinFormsNotPrintableGraphicsBoxExporter::SetClipBounds(const TdxRectF& AClipBounds) {
  const TdxDocumentLayoutUnitConverter* converter = DocumentModel()->LayoutUnitConverter();
  const float dpi = float(Painter()->DpiY());
  auto toPixels = [&](float AValue) {
    return converter->LayoutUnitsToPixelsF(AValue * FScaleFactor, dpi);
  };
  Painter()->SetClipBounds(TdxRectF{toPixels(AClipBounds.Left), toPixels(AClipBounds.Top),
                                    toPixels(AClipBounds.Right), toPixels(AClipBounds.Bottom)});
}

} // namespace zendrel
