/*
 * Works out everything a horizontal or vertical ruler shows for the caret's page: the band itself,
 * the active areas over the text, the numbered scale, the default tab marks and the draggable hot
 * zones. Constructors fix the band and tick shapes; Initialize then adds areas, ticks and zones in
 * that order, since the later steps measure from the current active area. Geometry is held in
 * layout units with the zoom applied, and pixel copies are stored beside much of it for display.
 * The lists are appended to and not reset first, so Initialize should run once per object. Pairs
 * of conversion methods translate between model positions and places on the ruler, which lets a
 * zone be placed and a dragged position be read back.
 */
#include "engine/control/rulers/RulerViewInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/control/InnerControl.h"
#include "engine/control/rulers/RulerControl.h"
#include "engine/control/rulers/RulerGeometry.h"
#include "engine/control/rulers/RulerHotZones.h"
#include "engine/control/rulers/RulerPainters.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/layout/TabsController.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/Section.h"
#include "engine/tables/PageBoundsCalculator.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellVerticalBorderCalculator.h"
#include "engine/tables/VerticalBorderPositions.h"
#include "engine/units/UIUnit.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Graphics.h"

namespace zendrel {

using namespace ruler;

namespace {

// Model units in one unit of the ruler.
float ModelUnitsPerUIUnit(TdxDocumentModel* AModel, TdxRichEditDocumentUnit AUnit) {
  // The F variants return fractions, so a unit that is not a whole number of model units keeps its
  // precision. Inches also serve as the fallback for a unit not listed here.
  TdxDocumentModelUnitConverter* c = AModel->UnitConverter();
  switch (AUnit) {
  case TdxRichEditDocumentUnit::Centimeter:
    return c->CentimetersToModelUnitsF(1);
  case TdxRichEditDocumentUnit::Millimeter:
    return c->MillimetersToModelUnitsF(1);
  case TdxRichEditDocumentUnit::Point:
    return c->PointsToModelUnitsF(1);
  default:
    return c->InchesToModelUnitsF(1);
  }
}

// Document units are replaced by inches, so the step, the quarter ticks and the number labels all
// agree on one unit. Ask here rather than calling UIUnit directly.
TdxRichEditDocumentUnit RulerUnit(const TdxRulerControlBase* AControl) {
  const TdxRichEditDocumentUnit unit = AControl->UIUnit();
  return unit == TdxRichEditDocumentUnit::Document ? TdxRichEditDocumentUnit::Inch : unit;
}

// Besides testing, this asks the caret position to bring its layout up to the given level. A true
// result also proves that the view and its caret position are not null, which callers rely on when
// they dereference them straight afterwards.
bool CaretAtLevel(TdxRulerControlBase* AControl, TdxDocumentLayoutDetailsLevel ALevel) {
  TdxRichEditView* view = AControl->ActiveView();
  return view && view->CaretPosition() && view->CaretPosition()->Update(ALevel);
}

TdxRichEditControlOptionsBase* ControlOptions(TdxRulerControlBase* AControl) {
  return AControl->InnerControl()->Options();
}

TdxDocumentCapabilitiesOptions* Capabilities(TdxRulerControlBase* AControl) {
  return AControl->DocumentModel()->DocumentCapabilities();
}

// The text rectangle of the snapshot's page, in layout units. A negative
// top or bottom margin is an exact one: its size counts, as in the layout.
TRect PageClientBounds(TdxDocumentModel* AModel, const TdxSectionProperties* ASection) {
  TdxPageBoundsCalculator calculator(AModel->ToDocumentLayoutUnitConverter());
  return calculator.CalculatePageClientBoundsCore(
      ASection->PageWidth, ASection->PageHeight, ASection->LeftMargin,
      std::abs(ASection->TopMargin), ASection->RightMargin, std::abs(ASection->BottomMargin));
}

} // namespace

// ---- Tickmarks ------------------------------------------------------------------------------

TdxRulerTickmark::TdxRulerTickmark(const TdxRulerControlBase* AControl, const TdxRectF& ABounds)
    : FBounds(ABounds) {
  // The layout bounds stay fractional for the overlap and density checks, while the pixel copy is
  // rounded so that its edges fall on whole pixels.
  FDisplayBounds = ToRectF(Rounded(AControl->LayoutUnitsToPixels(ABounds)));
}

// The tickmark picks the painter method for its own kind, so code that draws a mixed list needs no
// type switch. For numbers the flag tells the painter whether the text belongs to the vertical
// ruler.
void TdxRulerTickmarkNumber::Draw(TdxHorizontalRulerPainter* APainter) const {
  APainter->DrawTickmarkNumber(this, false);
}
void TdxRulerTickmarkNumber::Draw(TdxVerticalRulerPainter* APainter) const {
  APainter->DrawTickmarkNumber(this, true);
}
void TdxRulerTickmarkHalf::Draw(TdxHorizontalRulerPainter* APainter) const {
  APainter->DrawHalfTickmark(this);
}
void TdxRulerTickmarkHalf::Draw(TdxVerticalRulerPainter* APainter) const {
  APainter->DrawHalfTickmark(this);
}
void TdxRulerTickmarkQuarter::Draw(TdxHorizontalRulerPainter* APainter) const {
  APainter->DrawQuarterTickmark(this);
}
void TdxRulerTickmarkQuarter::Draw(TdxVerticalRulerPainter* APainter) const {
  APainter->DrawQuarterTickmark(this);
}

// ---- TdxRulerViewInfoBase ---------------------------------------------------------------------

TdxRulerViewInfoBase::TdxRulerViewInfoBase(TdxRulerControlBase* AControl,
                                           std::unique_ptr<TdxSectionProperties> ASectionProperties,
                                           bool AIsMainPieceTable)
    : FControl(AControl), FSectionProperties(std::move(ASectionProperties)),
      FIsMainPieceTable(AIsMainPieceTable) {
  // Without a window a 5 by 5 pixel size stands in, so the bounds are never left unset.
  const TSize size = AControl->Window() ? AControl->Window()->WindowSize() : TSize{5, 5};
  FBounds = AControl->PixelsToLayoutUnits(TRect{0, 0, size.cx, size.cy});
  // The height of this sample sets the thickness of the band on both rulers and the length of the
  // ticks. It is measured before the derived constructors run CalculateShapes, which needs it.
  FTextSize = MeasureText(u"yW");
}

TdxRulerViewInfoBase::~TdxRulerViewInfoBase() = default;

// Called from the derived constructors and not from the base one, because the bounds methods are
// overridden there and virtual calls during base construction would not reach them. The order
// matters: half ticks are placed from the client bounds, and quarter ticks from the half ticks.
void TdxRulerViewInfoBase::CalculateShapes() {
  FClientBounds = CalculateClientBounds();
  FDisplayClientBounds = FControl->LayoutUnitsToPixels(FClientBounds);
  FHalfTickBounds = CalculateHalfTickBounds();
  FQuarterTickBounds = CalculateQuarterTickBounds();
  FDisplayHalfTickBounds = FControl->LayoutUnitsToPixels(Rounded(FHalfTickBounds));
  FDisplayQuarterTickBounds = FControl->LayoutUnitsToPixels(Rounded(FQuarterTickBounds));
}

TdxRulerPainterBase* TdxRulerViewInfoBase::Painter() const {
  return FControl->Painter();
}

float TdxRulerViewInfoBase::ZoomFactor() const {
  return FControl->ZoomFactor();
}

// The index is clamped to the areas that exist, so with two areas an index of 5 gives the second
// and -1 gives the first. Before any area has been added the whole band is returned, so positions
// worked out that early are measured from the band's edge instead of the text's.
TdxRectF TdxRulerViewInfoBase::CurrentActiveArea() const {
  const int32_t index = CurrentActiveAreaIndex();
  if (FActiveAreaCollection.empty())
    return ToRectF(FClientBounds);
  return FActiveAreaCollection[std::clamp<int32_t>(index, 0,
                                                   int32_t(FActiveAreaCollection.size()) - 1)];
}

TdxDocumentModelUnitToLayoutUnitConverter*
TdxRulerViewInfoBase::GetToDocumentLayoutUnitConverter() const {
  return FControl->DocumentModel()->ToDocumentLayoutUnitConverter();
}

// 15000 document units, at 300 to the inch, make 50 inches. Both rulers cap their length with
// this, so a huge page cannot produce an unbounded number of ticks.
int32_t TdxRulerViewInfoBase::GetMaxRulerLength() const {
  return FControl->DocumentModel()->UnitConverter()->DocumentsToModelUnits(15000);
}

// Rounded up so that the box is never smaller than the measured text.
TSize TdxRulerViewInfoBase::MeasureText(const String& AText) const {
  const TSizeF size = TdxGraphics::MeasureString(AText, FControl->TickMarkFont());
  return {static_cast<int32_t>(std::ceil(size.cx)), static_cast<int32_t>(std::ceil(size.cy))};
}

// Distance between two numbers on the scale, in zoomed layout units. Millimeters and points are
// too small to number one by one, so numbers come every 20 mm or every 72 points, which is one
// inch; inches and centimeters get a number for each unit.
float TdxRulerViewInfoBase::GetTickStep() const {
  TdxDocumentModel* model = FControl->DocumentModel();
  const TdxRichEditDocumentUnit unit = RulerUnit(FControl);
  const float units = unit == TdxRichEditDocumentUnit::Millimeter ? 20.0f
                      : unit == TdxRichEditDocumentUnit::Point    ? 72.0f
                                                                  : 1.0f;
  // The fraction is cut off here, before zooming, so the step stands for a whole number of model
  // units at every zoom.
  const int32_t model_units = static_cast<int32_t>(units * ModelUnitsPerUIUnit(model, unit));
  return GetToDocumentLayoutUnitConverter()->ToLayoutUnits(float(model_units)) * ZoomFactor();
}

// Drops ticks on or beyond the ends of the band, so callers may pass positions outside it. The
// prepared shape supplies the size and the cross position; its near edge, not its centre, is moved
// to the given position.
void TdxRulerViewInfoBase::AddTickmark(TdxRulerTickmarkType AType, float APosition) {
  const TdxOrientation* orientation = FControl->Orientation();
  const float near = orientation->GetNearPrimaryCoordinate(FClientBounds);
  const float far = orientation->GetFarPrimaryCoordinate(FClientBounds);
  if (!(APosition > near && APosition < far))
    return;
  const TdxRectF shape =
      AType == TdxRulerTickmarkType::HalfTick ? FHalfTickBounds : FQuarterTickBounds;
  const TdxRectF bounds = orientation->SetNearPrimaryCoordinate(shape, APosition);
  if (AType == TdxRulerTickmarkType::HalfTick)
    FRulerTickmarks.push_back(std::make_unique<TdxRulerTickmarkHalf>(FControl, bounds));
  else
    FRulerTickmarks.push_back(std::make_unique<TdxRulerTickmarkQuarter>(FControl, bounds));
}

// Fills one half of a step. With a half step of 48, centimeters get one tick at 24, while the
// other units get three, at 12, 24 and 36, which are eighths of the full step.
void TdxRulerViewInfoBase::AddQuarterTickmarks(float AHalfStep, float APosition) {
  if (RulerUnit(FControl) == TdxRichEditDocumentUnit::Centimeter) {
    AddTickmark(TdxRulerTickmarkType::QuarterTick, APosition + AHalfStep / 2);
    return;
  }
  for (int32_t i = 1; i <= 3; ++i)
    AddTickmark(TdxRulerTickmarkType::QuarterTick, APosition + AHalfStep * i / 4);
}

// Adds the ticks between two numbers in ascending order, which TickmarksOverlap depends on because
// it compares neighbours. For a step of 96 in inches from 0, the ticks come at 12, 24, 36, the
// half tick at 48, then 60, 72 and 84.
void TdxRulerViewInfoBase::AddTicks(float AStep, float APosition) {
  AddQuarterTickmarks(AStep / 2, APosition);
  AddTickmark(TdxRulerTickmarkType::HalfTick, APosition + AStep / 2);
  AddQuarterTickmarks(AStep / 2, APosition + AStep / 2);
}

void TdxRulerViewInfoBase::CalculateTickmarks() {
  const float step = GetTickStep();
  // A zero step would divide by zero below and keep the loop from ever advancing.
  if (step <= 0)
    return;
  const TdxOrientation* orientation = FControl->Orientation();
  const float origin = orientation->GetNearPrimaryCoordinate(CurrentActiveArea());
  const float near = orientation->GetNearPrimaryCoordinate(FClientBounds);
  const float far = orientation->GetFarPrimaryCoordinate(FClientBounds);
  // Whole steps are taken out of the distance between the band's edge and the text's edge, so that
  // a number lands exactly on the text's edge. With the band at 0, the area at 250 and a step of
  // 100, the first number stands at 50 and the following ones at 150 and 250, where the label is
  // 0.
  const float gap = std::abs(near - origin);
  float first = near + (gap - std::trunc(gap / step) * step);
  // Covers the partial step before the first number. Ticks that would fall before the band are
  // discarded by AddTickmark.
  AddTicks(step, first - step);
  TdxDocumentModel* model = FControl->DocumentModel();
  const float perUnit = ModelUnitsPerUIUnit(model, RulerUnit(FControl));
  const float unitsPerNumber =
      RulerUnit(FControl) == TdxRichEditDocumentUnit::Millimeter ? 1.0f : 1.0f;
  // Each round adds the number first and then the ticks after it, which keeps the whole list in
  // ascending order.
  while (far > first) {
    const float model_distance =
        GetToDocumentLayoutUnitConverter()->ToModelUnits((first - origin) / ZoomFactor());
    // Zoom is taken out before the distance becomes a label, so labels do not change with zoom.
    // Rounding absorbs the error gathered by repeated float additions. In points the labels run 0,
    // 72, 144.
    const int32_t value =
        static_cast<int32_t>(std::lround(model_distance / perUnit * unitsPerNumber));
    // Labels count upwards in both directions from the text's edge, so the margin side shows 2, 1,
    // 0 and not negative numbers.
    AddNumberTickmark(first, std::abs(value));
    AddTicks(step, first);
    first += step;
  }
  ThinTickmarks();
}

bool TdxRulerViewInfoBase::NumbersTooDense() const {
  const TdxOrientation* orientation = FControl->Orientation();
  float sum = 0;
  for (const auto& tickmark : FRulerTickmarks)
    if (tickmark->RulerTickmarkType() == TdxRulerTickmarkType::Tick)
      sum += orientation->GetPrimaryCoordinateExtent(tickmark->Bounds());
  // With no numbers left the answer is false, which also guarantees that the loop in ThinTickmarks
  // ends.
  if (sum <= 0)
    return false;
  const float extent = orientation->GetPrimaryCoordinateExtent(ToRectF(FClientBounds));
  return extent / sum < 1.65f;
}

// Checks adjacent entries and therefore needs the list in ascending order. Bounds that merely
// touch count as an overlap.
bool TdxRulerViewInfoBase::TickmarksOverlap() const {
  const TdxOrientation* orientation = FControl->Orientation();
  for (size_t i = 1; i < FRulerTickmarks.size(); ++i)
    if (orientation->GetFarPrimaryCoordinate(FRulerTickmarks[i - 1]->Bounds()) >=
        orientation->GetNearPrimaryCoordinate(FRulerTickmarks[i]->Bounds()))
      return true;
  return false;
}

void TdxRulerViewInfoBase::RemoveTickmarks(TdxRulerTickmarkType AType) {
  std::erase_if(FRulerTickmarks, [&](const std::unique_ptr<TdxRulerTickmark>& ATickmark) {
    return ATickmark->RulerTickmarkType() == AType;
  });
}

// Numbers are thinned first, because removing some of them may already give the smaller ticks
// enough room. Each pass removes at least the last number, so the loop ends.
void TdxRulerViewInfoBase::ThinTickmarks() {
  while (NumbersTooDense()) {
    // Every other number goes, from the far end back.
    bool remove = true;
    // Walking backwards keeps the remaining indexes valid after an erase. The flag flips on
    // numbers alone, so of five numbers the fifth, third and first go, and the second and fourth
    // stay.
    for (int32_t i = int32_t(FRulerTickmarks.size()) - 1; i >= 0; --i) {
      if (FRulerTickmarks[i]->RulerTickmarkType() != TdxRulerTickmarkType::Tick)
        continue;
      if (remove)
        FRulerTickmarks.erase(FRulerTickmarks.begin() + i);
      remove = !remove;
    }
  }
  // The finest ticks are given up first; half ticks go only if the list still overlaps without the
  // quarters.
  if (TickmarksOverlap()) {
    RemoveTickmarks(TdxRulerTickmarkType::QuarterTick);
    if (TickmarksOverlap())
      RemoveTickmarks(TdxRulerTickmarkType::HalfTick);
  }
}

// The layout list and the pixel list must stay parallel, with the same index meaning the same
// area. Add areas through this method and not to one list alone.
void TdxRulerViewInfoBase::AddActiveArea(const TdxRectF& AArea) {
  FActiveAreaCollection.push_back(AArea);
  FDisplayActiveAreaCollection.push_back(FControl->LayoutUnitsToPixels(AArea));
}

void TdxRulerViewInfoBase::AddSpaceArea(const TdxRectF& AArea) {
  FSpaceAreaCollection.push_back(AArea);
  FDisplaySpaceAreaCollection.push_back(FControl->LayoutUnitsToPixels(AArea));
}

// ---- TdxHorizontalRulerViewInfo ---------------------------------------------------------------

TdxHorizontalRulerViewInfo::TdxHorizontalRulerViewInfo(
    TdxHorizontalRulerControl* AControl, std::unique_ptr<TdxSectionProperties> ASectionProperties,
    TdxParagraph* ACurrentParagraph, int32_t ACurrentActiveAreaIndex, bool AIsMainPieceTable,
    TdxTableCellViewInfo* ATableCellViewInfo)
    : TdxRulerViewInfoBase(AControl, std::move(ASectionProperties), AIsMainPieceTable),
      FParagraph(ACurrentParagraph), FCurrentActiveAreaIndex(ACurrentActiveAreaIndex),
      FTableCellViewInfo(ATableCellViewInfo) {
  // The client bounds set here are needed by the default tab bounds on the next line.
  CalculateShapes();
  FDefaultTabBounds = CalculateDefaultTabBounds();
  FDisplayDefaultTabBounds = AControl->LayoutUnitsToPixels(FDefaultTabBounds);
  // Still in model units, though already zoomed. CalculateIndents converts it to layout units and
  // must not apply the zoom again.
  FDefaultTabWidth = static_cast<int32_t>(
      AControl->DocumentModel()->DocumentSettings()->DefaultTabWidth() * ZoomFactor());
}

TdxHorizontalRulerViewInfo::~TdxHorizontalRulerViewInfo() {
  // Hot zones point into each other; the list goes before the toggle.
  FHotZones.clear();
}

TdxHorizontalRulerControl* TdxHorizontalRulerViewInfo::HorizontalControl() const {
  // The cast holds because the constructor accepts no other kind of control.
  return static_cast<TdxHorizontalRulerControl*>(FControl);
}

// Has a side effect beyond the rectangle: FIsReady records whether the caret's page could be laid
// out. CalculateActiveAreas reads that flag before it touches the caret's page.
TRect TdxHorizontalRulerViewInfo::CalculateClientBounds() {
  FIsReady = false;
  TdxRulerPainterBase* painter = Painter();
  // The bottom padding is used on both sides of the text height, so a padding of 3 and a text
  // height of 14 give a band 20 high.
  const int32_t height = 2 * painter->GetClientPaddingBottom() + FTextSize.cy;
  // With no laid-out page to measure, a fixed rectangle keeps the later arithmetic working on a
  // band that is not empty.
  if (!CaretAtLevel(FControl, TdxDocumentLayoutDetailsLevel::Page))
    return RectOf(0, 0, 100, 100);
  FIsReady = true;
  TdxPage* page = FControl->ActiveView()->CaretPosition()->LayoutPosition()->Page();
  TRect band = page->ClientBounds();
  // The painter already stands the ruler at the page's left edge; the band
  // starts there too, or everything on it would sit one left margin right of
  // the text it measures.
  band.Offset(-band.Left, 0);
  // Print layout spans the full page width, margins included. Draft leaves out the left margin,
  // because its text begins at the page's left edge. Other views keep the width of the page's
  // client bounds.
  const TdxRichEditViewType type = FControl->ActiveView()->Type();
  TdxDocumentModelUnitToLayoutUnitConverter* c = GetToDocumentLayoutUnitConverter();
  if (type == TdxRichEditViewType::PrintLayout)
    band.Right =
        band.Left +
        static_cast<int32_t>(std::lround(
            c->ToLayoutUnits(std::min(GetMaxRulerLength(), FSectionProperties->PageWidth)) *
            ZoomFactor()));
  else if (type == TdxRichEditViewType::Draft)
    band.Right =
        band.Left +
        static_cast<int32_t>(std::lround(
            c->ToLayoutUnits(std::min(GetMaxRulerLength(), FSectionProperties->PageWidth -
                                                               FSectionProperties->LeftMargin)) *
            ZoomFactor()));
  // The vertical extent of the page is of no use to a horizontal band, so it is replaced by the
  // painter's padding and the height from above.
  band.Top = painter->GetPaddingTop();
  band.Bottom = band.Top + height;
  return band;
}

// Centres a tick half as tall as the text within the text height: for a height of 16 it runs from
// 4 to 12 below the padding. The left edge is 0 because AddTickmark moves the shape into place.
TdxRectF TdxHorizontalRulerViewInfo::CalculateHalfTickBounds() const {
  const float top = FClientBounds.Top + Painter()->GetClientPaddingTop() + FTextSize.cy / 4.0f;
  return {0, top, 1, top + FTextSize.cy / 2.0f};
}

// Half the height of a half tick and centred on it, so a half tick from 4 to 12 gives a quarter
// tick from 6 to 10.
TdxRectF TdxHorizontalRulerViewInfo::CalculateQuarterTickBounds() const {
  const float height = (FHalfTickBounds.Bottom - FHalfTickBounds.Top) / 2;
  const float top = FHalfTickBounds.Top + height / 2;
  return {0, top, 1, top + height};
}

// Default tab marks sit below the band, in the middle of the bottom padding. A padding of 8 gives
// a mark 4 high that starts 2 below the band. CalculateTabs shifts copies of it sideways.
TRect TdxHorizontalRulerViewInfo::CalculateDefaultTabBounds() const {
  const int32_t height = Painter()->GetPaddingBottom() / 2;
  const int32_t top = FClientBounds.Bottom + (Painter()->GetPaddingBottom() - height) / 2;
  return RectOf(0, top, 1, height);
}

// The text is centred on the position. Unlike the ticks, numbers are not checked against the ends
// of the band here, so one close to an end can reach past it.
void TdxHorizontalRulerViewInfo::AddNumberTickmark(float APosition, int32_t AValue) {
  const String text = IntToStr(AValue);
  const TSize size = MeasureText(text);
  const float top = FClientBounds.Top + Painter()->GetClientPaddingTop();
  const TdxRectF bounds{APosition - size.cx / 2.0f, top, APosition + size.cx / 2.0f, top + size.cy};
  FRulerTickmarks.push_back(std::make_unique<TdxRulerTickmarkNumber>(FControl, bounds, text));
}

// Finds the text columns without zoom first, then scales them and shifts them onto the band. At
// least one area is produced, which the later steps measure from.
void TdxHorizontalRulerViewInfo::CalculateActiveAreas() {
  TdxDocumentModel* model = FControl->DocumentModel();
  TdxRichEditView* view = FControl->ActiveView();
  TRect page = PageClientBounds(model, FSectionProperties.get());
  // The readiness test must come before the page is fetched, as the caret position may be null
  // otherwise.
  if (view && view->Type() == TdxRichEditViewType::Simple && FIsReady) {
    page = view->CaretPosition()->LayoutPosition()->Page()->ClientBounds();
  } else if (view && view->Type() == TdxRichEditViewType::Draft) {
    // The draft view starts the text at the page's left edge.
    page.Offset(-page.Left, 0);
  }
  // The areas take their top and bottom from these rectangles, so the band's extent is put in
  // before the columns are split off.
  page.Top = FClientBounds.Top;
  page.Bottom = FClientBounds.Bottom;
  TdxRectList columns;
  // Columns belong to the main text. Other piece tables and the simple view get the whole text
  // rectangle as a single area, through the fallback below.
  if (FIsMainPieceTable && (!view || view->Type() != TdxRichEditViewType::Simple)) {
    TdxColumnsBoundsCalculator calculator(model->ToDocumentLayoutUnitConverter());
    // A column count of zero is treated as one.
    if (FSectionProperties->EqualWidthColumns)
      calculator.PopulateEqualWidthColumnsBounds(
          columns, page, std::max(1, FSectionProperties->ColumnCount),
          model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(FSectionProperties->Space));
    else
      calculator.PopulateColumnsBounds(columns, page,
                                       FSectionProperties->ColumnInfoCollection.get());
  }
  if (columns.empty())
    columns.push_back(page);
  const float zoom = ZoomFactor();
  for (const TRect& column : columns) {
    // Left and width are rounded up separately. At zoom 1.25 a column at 101 with width 203 starts
    // at 127, is 254 wide and so ends at 381.
    const float left = std::ceil(column.Left * zoom) + FClientBounds.Left;
    const float width = std::ceil(column.Width() * zoom);
    AddActiveArea({left, float(column.Top), left + width, float(column.Bottom)});
  }
}

// The gaps between neighbouring columns, so three areas give two gaps and a single area gives
// none. Needs the active areas to be complete and in order from left to right.
void TdxHorizontalRulerViewInfo::CalculateSpaceAreas() {
  if (!FIsMainPieceTable)
    return;
  for (size_t i = 1; i < FActiveAreaCollection.size(); ++i) {
    const TdxRectF& first = FActiveAreaCollection[i - 1];
    const TdxRectF& second = FActiveAreaCollection[i];
    AddSpaceArea({first.Right, second.Top, second.Left, second.Bottom});
  }
}

// Model positions count from the left edge of the current active area. With that edge at 100 and
// zoom 2, a position worth 30 layout units lands at 160. Indents of table cells are not included;
// callers add them.
int32_t TdxHorizontalRulerViewInfo::GetRulerLayoutPosition(int32_t AModelPosition) const {
  return static_cast<int32_t>(std::lround(
      GetToDocumentLayoutUnitConverter()->ToLayoutUnits(float(AModelPosition)) * ZoomFactor() +
      CurrentActiveArea().Left));
}

// Reverses GetRulerLayoutPosition: 160 minus the edge at 100, divided by zoom 2, gives 30 layout
// units again. It truncates where the other rounds, so a round trip may be off by a unit.
int32_t TdxHorizontalRulerViewInfo::GetRulerModelPosition(int32_t ALayoutPosition) const {
  return GetToDocumentLayoutUnitConverter()->ToModelUnits(static_cast<int32_t>(
      std::trunc((ALayoutPosition - CurrentActiveArea().Left) / ZoomFactor())));
}

// Like GetRulerModelPosition, but counted from the text edge of the current cell. The cell indent
// is taken unzoomed, because the zoom has already been divided out at that point.
int32_t TdxHorizontalRulerViewInfo::GetCellModelPosition(int32_t ALayoutPosition) const {
  return GetToDocumentLayoutUnitConverter()->ToModelUnits(
      static_cast<int32_t>(
          std::trunc((ALayoutPosition - CurrentActiveArea().Left) / ZoomFactor())) -
      GetAdditionalCellIndent(false));
}

// Sums the indents from the given cell outwards through every enclosing table. An inner cell
// adding 100 inside an outer one adding 40 gives 140, or 210 at zoom 1.5. A null cell gives 0, so
// callers need no test for being outside a table.
int32_t TdxHorizontalRulerViewInfo::GetAdditionalCellIndent(const TdxTableCellViewInfo* ACell,
                                                            float AZoom, bool AApplyZoomFactor) {
  int32_t sum = 0;
  for (const TdxTableCellViewInfo* cell = ACell; cell;
       cell = cell->TableViewInfo() ? cell->TableViewInfo()->ParentTableCellViewInfo() : nullptr)
    sum += cell->TextLeft() - cell->TextOffset();
  return AApplyZoomFactor ? static_cast<int32_t>(std::lround(sum * AZoom)) : sum;
}

int32_t TdxHorizontalRulerViewInfo::GetAdditionalCellIndent(bool AApplyZoomFactor) const {
  return GetAdditionalCellIndent(FTableCellViewInfo, ZoomFactor(), AApplyZoomFactor);
}

// Leaves out the current cell's own indent and starts from the cell that encloses its table. Table
// borders are placed from there, whereas paragraph marks are placed from the cell's text.
int32_t TdxHorizontalRulerViewInfo::GetAdditionalParentCellIndent(bool AApplyZoomFactor) const {
  if (!FTableCellViewInfo || !FTableCellViewInfo->TableViewInfo())
    return 0;
  return GetAdditionalCellIndent(FTableCellViewInfo->TableViewInfo()->ParentTableCellViewInfo(),
                                 ZoomFactor(), AApplyZoomFactor);
}

// Needs FTableAlignedPositions to be filled; an index outside it counts as position 0. An aligned
// position of 200 with a parent indent of 50, at zoom 1.5 and an area edge of 100, gives 475.
int32_t TdxHorizontalRulerViewInfo::GetTableBorderPosition(int32_t AIndex) const {
  const int32_t aligned = AIndex >= 0 && AIndex < int32_t(FTableAlignedPositions.size())
                              ? FTableAlignedPositions[AIndex]
                              : 0;
  return static_cast<int32_t>(std::trunc(
      (aligned + GetAdditionalParentCellIndent(false)) * ZoomFactor() + CurrentActiveArea().Left));
}

void TdxHorizontalRulerViewInfo::CalculateTableHotZones() {
  if (!FTableCellViewInfo || !Capabilities(FControl)->TablesAllowed())
    return;
  TdxTableViewInfo* table = FTableCellViewInfo->TableViewInfo();
  if (!table || !table->VerticalBorderPositions())
    return;
  // The copy has to come first, since each zone below gets its place from GetTableBorderPosition,
  // which reads this list.
  const TdxSortedIntegerList& aligned = table->VerticalBorderPositions()->AlignedPosition();
  for (int32_t i = 0; i < aligned.Count(); ++i)
    FTableAlignedPositions.push_back(aligned[i]);
  const TdxRectF area = CurrentActiveArea();
  const int32_t top = static_cast<int32_t>(std::trunc(area.Top));
  const int32_t height = static_cast<int32_t>(std::trunc(area.Bottom - area.Top));
  TdxTableRow* row = FTableCellViewInfo->Cell()->Row();
  // The index passed here must be the one the zone was built with, because the bounds are set once
  // more from it.
  auto add = [&](auto AZone, int32_t AIndex) {
    AZone->Initialize(RectOf(GetTableBorderPosition(AIndex), top, 0, height));
    FHotZones.push_back(AZone);
  };
  add(std::make_shared<TdxTableLeftBorderHotZone>(FControl,
                                                  RectOf(GetTableBorderPosition(0), top, 0, height),
                                                  0, table, row->Cells().GetItem(0)),
      0);
  for (int32_t i = 0; i < row->Cells().Count(); ++i) {
    TdxTableCell* cell = row->Cells().GetItem(i);
    // The start column plus the span is the border on the cell's right: a cell that starts at
    // column 1 and spans 2 uses border 3. Merged columns therefore get no zone at the borders they
    // cover.
    const int32_t index = TdxTableCellVerticalBorderCalculator::GetStartColumnIndex(cell, true) +
                          cell->LayoutProperties().ColumnSpan;
    add(std::make_shared<TdxTableHotZone>(
            FControl, RectOf(GetTableBorderPosition(index), top, 0, height), index, table, cell),
        index);
  }
}

// Measured from the left edge of the active area, with the indents of all enclosing cells
// included. Indent and width are added unzoomed and scaled together, so there is one truncation
// and not two.
int32_t TdxHorizontalRulerViewInfo::GetCellTextRight(const TdxTableCellViewInfo* ACell,
                                                     bool AApplyZoomFactor) const {
  const int32_t right = GetAdditionalCellIndent(ACell, ZoomFactor(), false) + ACell->TextWidth();
  return AApplyZoomFactor ? static_cast<int32_t>(right * ZoomFactor()) : right;
}

// The right indent is measured from the text edge of the cell inside a table, and from the edge of
// the current column elsewhere.
int32_t TdxHorizontalRulerViewInfo::GetRightBorder() const {
  if (FTableCellViewInfo)
    return static_cast<int32_t>(CurrentActiveArea().Left) +
           GetCellTextRight(FTableCellViewInfo, true);
  return static_cast<int32_t>(CurrentActiveArea().Right);
}

// A right indent grows to the left, hence the subtraction. With the border at 900 and zoom 1.5, an
// indent of 40 layout units lands at 840; GetRightIndentModelPosition takes 840 back to 40.
int32_t TdxHorizontalRulerViewInfo::GetRightIndentLayoutPosition(int32_t AIndent) const {
  return static_cast<int32_t>(GetRightBorder() -
                              GetToDocumentLayoutUnitConverter()->ToLayoutUnits(float(AIndent)) *
                                  ZoomFactor());
}

int32_t TdxHorizontalRulerViewInfo::GetRightIndentModelPosition(int32_t ALayoutPosition) const {
  return GetToDocumentLayoutUnitConverter()->ToModelUnits(
      static_cast<int32_t>(std::trunc((GetRightBorder() - ALayoutPosition) / ZoomFactor())));
}

// The first-line indent is an amount whose direction comes from the type. With a left indent of
// 720 and an amount of 360, an indented line starts at 1080, a hanging one at 360 and a plain one
// at 720.
int32_t TdxHorizontalRulerViewInfo::GetFirstLineIndentPosition(TdxParagraph* AParagraph) {
  switch (AParagraph->FirstLineIndentType()) {
  case TdxRichEditParagraphFirstLineIndent::Indented:
    return AParagraph->LeftIndent() + AParagraph->FirstLineIndent();
  case TdxRichEditParagraphFirstLineIndent::Hanging:
    return AParagraph->LeftIndent() - AParagraph->FirstLineIndent();
  default:
    return AParagraph->LeftIndent();
  }
}

void TdxHorizontalRulerViewInfo::Initialize() {
  // The returned rectangle is not stored; FClientBounds stays as the constructor set it. The call
  // renews FIsReady and the caret's layout just before CalculateActiveAreas depends on them.
  CalculateClientBounds();
  CalculateActiveAreas();
  CalculateSpaceAreas();
  CalculateTickmarks();
  // Without a paragraph there are no tabs or indents, and the remaining steps still run.
  if (FParagraph)
    CalculateTabs();
  if (FParagraph && Capabilities(FControl)->ParagraphFormattingAllowed())
    CalculateIndents();
  CalculateColumnResizers();
  FControl->Window() ? FControl->Window()->SetThickness(HorizontalControl()->GetRulerHeight())
                     : void();
  CalculateTabTypeToggle();
  CalculateTableHotZones();
  // Sorting has to come after the last step that adds to the list.
  SortHotZones();
}

void TdxHorizontalRulerViewInfo::CalculateTabs() {
  TdxTabsController tabs;
  tabs.BeginParagraph(FParagraph);
  const int32_t cellIndent = GetAdditionalCellIndent(true);
  const float zoom = ZoomFactor();
  // The walk begins at the band's left edge, expressed relative to the text, so it is usually
  // negative. With the band at 0, the area at 150 and zoom 1.5 it starts from -100 layout units,
  // and tabs in the margin are found too.
  int32_t position = GetToDocumentLayoutUnitConverter()->ToModelUnits(
      static_cast<int32_t>(std::lround((FClientBounds.Left - CurrentActiveArea().Left) / zoom)));
  const bool showTabs = Capabilities(FControl)->ParagraphTabsAllowed() &&
                        ControlOptions(FControl)->HorizontalRuler()->ShowTabs();
  const TdxRectF area = CurrentActiveArea();
  // Default stops repeat for ever; a ruler is at most 50 inches long.
  for (int32_t guard = 0; guard < 100000; ++guard) {
    const TdxTabInfo tab = tabs.GetNextTab(position);
    // A tab that does not advance would make the loop repeat itself, so it ends the walk.
    if (tab.Position() <= position)
      break;
    position = tab.Position();
    // Both terms already carry the zoom: the cell indent was asked for with the zoom applied.
    const int32_t pos = GetRulerLayoutPosition(tab.Position()) + cellIndent;
    if (!(FClientBounds.Left < pos && pos < FClientBounds.Right))
      break;
    if (tab.IsDefault()) {
      // Default stops are marked strictly inside the text area, though the walk itself goes on
      // across the whole band.
      if (pos > area.Left && pos < area.Right) {
        TRect mark = FDefaultTabBounds;
        mark.Offset(pos - mark.Left, 0);
        FDefaultTabsCollection.push_back(mark);
        FDisplayDefaultTabsCollection.push_back(FControl->LayoutUnitsToPixels(mark));
      }
      continue;
    }
    // An explicit tab cancels the default stops before it, so the marks gathered so far are thrown
    // away. With defaults at 1 and 2 and an explicit tab at 2.5, only the defaults after 2.5
    // remain. This happens even when the tabs themselves are hidden.
    FDefaultTabsCollection.clear();
    FDisplayDefaultTabsCollection.clear();
    if (showTabs) {
      // Tabs occupy the lower half of the band; the upper half is left to the first-line indent.
      const int32_t half = FClientBounds.Height() / 2;
      FHotZones.push_back(
          TdxTabHotZone::Create(FControl, RectOf(pos, FClientBounds.Top + half, 10, half), tab));
    }
  }
}

void TdxHorizontalRulerViewInfo::CalculateIndents() {
  TdxRichEditControlOptionsBase* options = ControlOptions(FControl);
  const int32_t cellIndent = GetAdditionalCellIndent(true);
  int32_t first = GetRulerLayoutPosition(GetFirstLineIndentPosition(FParagraph));
  const int32_t left = GetRulerLayoutPosition(FParagraph->LeftIndent()) + cellIndent;
  // No cell indent is added here, since GetRightBorder already accounts for the cell.
  int32_t right = GetRightIndentLayoutPosition(FParagraph->RightIndent());
  const int32_t tab = FDefaultTabWidth > 0
                          ? GetToDocumentLayoutUnitConverter()->ToLayoutUnits(FDefaultTabWidth)
                          : 0;
  // In a narrow column or cell the indents may cross. The right marker is then placed ten pixels
  // past the left one, so the two stay apart.
  if (right < left)
    right = left + FControl->PixelsToLayoutUnitsH(10);
  first += cellIndent;
  // The right marker must respect whichever of the two left markers reaches further.
  const int32_t limit = std::max(left, first);
  const int32_t half = FClientBounds.Height() / 2;
  if (options->HorizontalRuler()->ShowLeftIndent()) {
    auto firstLine = std::make_shared<TdxFirstLineIndentHotZone>(
        FControl, RectOf(first, FClientBounds.Top, 0, half), GetFirstLineIndentPosition(FParagraph),
        FParagraph->LeftIndent());
    // The left markers may go no closer to the right one than one default tab width: with right at
    // 600 and a tab of 72 the border is 528.
    firstLine->SetRightBorder(right - tab);
    FHotZones.push_back(firstLine);
    // Takes the first-line zone as an argument, so that zone has to exist first.
    auto bottom = std::make_shared<TdxLeftBottomHotZone>(
        FControl, RectOf(left, FClientBounds.Top + half, 0, half), FParagraph->LeftIndent(),
        right - tab, firstLine);
    FHotZones.push_back(bottom);
    bottom->CreateLeftIndentHotZone(RectOf(left, FClientBounds.Top + half, 0, half));
  }
  if (options->HorizontalRuler()->ShowRightIndent()) {
    auto rightIndent = std::make_shared<TdxRightIndentHotZone>(
        FControl, RectOf(right, FClientBounds.Top + half, 0, half), FParagraph->RightIndent());
    // Keeps the same tab width from the other side: left at 100, first line at 130 and a tab of 72
    // give 202. The minimum prevents the border from lying right of the marker itself, so a marker
    // at 180 gets 180.
    rightIndent->SetLeftBorder(std::min(right, tab + limit));
    FHotZones.push_back(rightIndent);
  }
}

template <class TZone>
void TdxHorizontalRulerViewInfo::AddColumnResizer(const TRect& AAnchor, int32_t AIndex,
                                                  bool AVisible) {
  // The anchor is a point without size; the zone type itself derives its real bounds from it. The
  // index is the column the zone belongs to.
  auto zone = std::make_shared<TZone>(FControl, AAnchor, AIndex);
  zone->SetBounds(zone->CalculateBounds(AAnchor));
  zone->SetVisible(AVisible);
  FHotZones.push_back(zone);
}

void TdxHorizontalRulerViewInfo::CalculateColumnResizers() {
  if (!FIsMainPieceTable || !Capabilities(FControl)->SectionsAllowed())
    return;
  const bool draft =
      FControl->ActiveView() && FControl->ActiveView()->Type() == TdxRichEditViewType::Draft;
  const int32_t count = int32_t(FActiveAreaCollection.size());
  const int32_t top = FClientBounds.Top;
  // Two columns in print layout give four edge zones: the left of column 0 and the right of column
  // 1 are invisible, and the two facing the gap are visible. In the draft view just those two
  // inner zones are created.
  for (int32_t i = 0; i < count; ++i) {
    const TdxRectF& area = FActiveAreaCollection[i];
    const TRect leftAnchor = RectOf(static_cast<int32_t>(area.Left), top, 0, 0);
    const TRect rightAnchor = RectOf(static_cast<int32_t>(area.Right), top, 0, 0);
    // The draft view has no outer edges; the others keep them, unseen.
    if (!draft || i > 0)
      AddColumnResizer<TdxLeftColumnResizerHotZone>(leftAnchor, i, i > 0);
    if (!draft || i < count - 1)
      AddColumnResizer<TdxRightColumnResizerHotZone>(rightAnchor, i, i < count - 1);
    // Columns of unequal width also get a zone in the middle of each gap: between edges at 400 and
    // 440 it is anchored at 420. The last column has no gap after it.
    if (!FSectionProperties->EqualWidthColumns && i < count - 1) {
      const TdxRectF& next = FActiveAreaCollection[i + 1];
      const int32_t middle = static_cast<int32_t>(area.Right + (next.Left - area.Right) / 2);
      AddColumnResizer<TdxMiddleColumnResizerHotZone>(RectOf(middle, top, 0, 0), i, true);
    }
  }
}

void TdxHorizontalRulerViewInfo::CalculateTabTypeToggle() {
  // The background is a square with the ruler's height as its side, and the toggle is centred in
  // it: a height of 30 and a toggle 16 wide leave 7 on each side. Both are held apart from
  // FHotZones and take no part in its sorting.
  const int32_t height = FControl->Window() ? HorizontalControl()->GetRulerHeight() : 0;
  FTabTypeToggleBackground =
      std::make_unique<TdxTabTypeToggleBackgroundHotZone>(FControl, RectOf(0, 0, height, height));
  const TSize size = HorizontalControl()->GetTabTypeToggleActiveAreaSize();
  FTabTypeToggle = std::make_unique<TdxTabTypeToggleHotZone>(
      FControl, RectOf((height - size.cx) / 2, (height - size.cy) / 2, size.cx, size.cy));
}

void TdxHorizontalRulerViewInfo::SortHotZones() {
  // Heavier zones come first, so a scan from the front meets them before lighter ones they
  // overlap. The stable sort keeps zones of equal weight in the order they were added, which makes
  // the order of steps in Initialize count.
  std::stable_sort(FHotZones.begin(), FHotZones.end(),
                   [](const std::shared_ptr<TdxRulerHotZone>& ALeft,
                      const std::shared_ptr<TdxRulerHotZone>& ARight) {
                     return ALeft->GetWeight() > ARight->GetWeight();
                   });
}

// ---- TdxVerticalRulerViewInfo -----------------------------------------------------------------

TdxVerticalRulerViewInfo::TdxVerticalRulerViewInfo(
    TdxVerticalRulerControl* AControl, std::unique_ptr<TdxSectionProperties> ASectionProperties,
    bool AIsMainPieceTable, std::vector<int32_t> ATableVerticalPositions,
    TdxTableCellViewInfo* ATableCellViewInfo)
    : TdxRulerViewInfoBase(AControl, std::move(ASectionProperties), AIsMainPieceTable),
      FTableVerticalPositions(std::move(ATableVerticalPositions)),
      FTableCellViewInfo(ATableCellViewInfo) {
  // Run here because the overrides of this class take effect only once the base constructor is
  // done.
  CalculateShapes();
}

TdxVerticalRulerViewInfo::~TdxVerticalRulerViewInfo() = default;

// The vertical counterpart sets FIsReady in the same way, and CalculateActiveAreas consults it
// before using the caret's page area.
TRect TdxVerticalRulerViewInfo::CalculateClientBounds() {
  FIsReady = false;
  TdxRulerPainterBase* painter = Painter();
  if (!CaretAtLevel(FControl, TdxDocumentLayoutDetailsLevel::Page))
    return RectOf(0, 0, 100, 100);
  FIsReady = true;
  TdxPage* page = FControl->ActiveView()->CaretPosition()->LayoutPosition()->Page();
  TRect bounds = page->ClientBounds();
  bounds.Offset(0, -bounds.Top);
  const bool printLayout = FControl->ActiveView()->Type() == TdxRichEditViewType::PrintLayout;
  // Outside print layout the text begins at the top of the page, so the top margin is left out of
  // the length. The absolute value is needed because a negative margin still takes up its size.
  const int32_t length =
      printLayout ? FSectionProperties->PageHeight
                  : FSectionProperties->PageHeight - std::abs(FSectionProperties->TopMargin);
  bounds.Bottom = bounds.Top + static_cast<int32_t>(std::lround(
                                   ZoomFactor() * GetToDocumentLayoutUnitConverter()->ToLayoutUnits(
                                                      std::min(GetMaxRulerLength(), length))));
  // The ruler is the horizontal one turned on its side: the painter's top padding becomes the left
  // one, and the text height sets the width.
  const int32_t left = painter->GetPaddingTop();
  return {left, bounds.Top, left + 2 * painter->GetClientPaddingBottom() + FTextSize.cy,
          bounds.Bottom};
}

// The same proportions as on the horizontal ruler with the axes swapped; the top is 0 until
// AddTickmark moves the shape.
TdxRectF TdxVerticalRulerViewInfo::CalculateHalfTickBounds() const {
  const float left = FClientBounds.Left + Painter()->GetClientPaddingBottom() + FTextSize.cy / 4.0f;
  return {left, 0, left + FTextSize.cy / 2.0f, 1};
}

TdxRectF TdxVerticalRulerViewInfo::CalculateQuarterTickBounds() const {
  const float width = (FHalfTickBounds.Right - FHalfTickBounds.Left) / 2;
  const float left = FHalfTickBounds.Left + width / 2;
  return {left, 0, left + width, 1};
}

// The number is drawn turned, so its width runs along the ruler and its height across it. A text
// 20 wide and 12 high at position 300 covers 290 to 310 and is 12 across.
void TdxVerticalRulerViewInfo::AddNumberTickmark(float APosition, int32_t AValue) {
  const String text = IntToStr(AValue);
  const TSize size = MeasureText(text);
  const float left = FClientBounds.Left + Painter()->GetClientPaddingBottom();
  const float top = APosition - size.cx / 2.0f;
  FRulerTickmarks.push_back(std::make_unique<TdxRulerTickmarkNumber>(
      FControl, TdxRectF{left, top, left + size.cy, top + size.cx}, text));
}

void TdxVerticalRulerViewInfo::CalculateActiveAreas() {
  TdxDocumentModel* model = FControl->DocumentModel();
  TRect area = PageClientBounds(model, FSectionProperties.get());
  TdxRichEditView* view = FControl->ActiveView();
  // Outside the main text the ruler measures the page area that holds the caret. If no such area
  // is found, the page's text rectangle stays in use. A true CaretAtLevel is what makes the view
  // safe to dereference below.
  if (!FIsMainPieceTable && FIsReady &&
      CaretAtLevel(FControl, TdxDocumentLayoutDetailsLevel::PageArea)) {
    TdxDocumentLayoutPosition* position = view->CaretPosition()->LayoutPosition();
    if (position->PageArea())
      area = position->PageArea()->Bounds();
  } else if (view && view->Type() != TdxRichEditViewType::PrintLayout) {
    // Matches the client bounds, which leave out the top margin in these views as well.
    area.Offset(0, -area.Top);
  }
  const float zoom = ZoomFactor();
  // Top and height are rounded up separately, as for the columns of the horizontal ruler. The
  // result is a single area across the full width of the band.
  const float top = std::ceil(area.Top * zoom) + FClientBounds.Top;
  const float height = std::ceil(area.Height() * zoom);
  AddActiveArea({float(FClientBounds.Left), top, float(FClientBounds.Right), top + height});
}

// Counts from the top of the active area. The fraction is cut off here, while the horizontal ruler
// rounds to the nearest unit.
int32_t TdxVerticalRulerViewInfo::GetRulerLayoutPosition(int32_t AModelPosition) const {
  return static_cast<int32_t>(std::trunc(
      GetToDocumentLayoutUnitConverter()->ToLayoutUnits(float(AModelPosition)) * ZoomFactor() +
      CurrentActiveArea().Top));
}

int32_t TdxVerticalRulerViewInfo::GetRulerModelPosition(int32_t ALayoutPosition) const {
  return GetToDocumentLayoutUnitConverter()->ToModelUnits(
      static_cast<int32_t>(std::trunc((ALayoutPosition - CurrentActiveArea().Top) / ZoomFactor())));
}

// The areas must exist before the ticks and the zones, which both measure from them. There are no
// tabs or indents on this ruler and its zones are not sorted, so they stay in the order they are
// added.
void TdxVerticalRulerViewInfo::Initialize() {
  CalculateClientBounds();
  CalculateActiveAreas();
  CalculateTickmarks();
  // The thickness is a pixel value: the band's pixel width plus both paddings converted from
  // layout units.
  if (FControl->Window())
    FControl->Window()->SetThickness(
        FDisplayClientBounds.Width() +
        FControl->LayoutUnitsToPixelsH(Painter()->GetPaddingTop() + Painter()->GetPaddingBottom()));
  if (FIsMainPieceTable && Capabilities(FControl)->SectionsAllowed() &&
      !FActiveAreaCollection.empty()) {
    // The top and bottom zones are squares as wide as the band, starting at the upper and lower
    // edge of the text area.
    const TdxRectF& area = FActiveAreaCollection[0];
    const int32_t side = FClientBounds.Width();
    FHotZones.push_back(std::make_shared<TdxSectionTopResizerHotZone>(
        FControl, RectOf(FClientBounds.Left, static_cast<int32_t>(area.Top), side, side), 0));
    FHotZones.push_back(std::make_shared<TdxSectionBottomResizerHotZone>(
        FControl, RectOf(FClientBounds.Left, static_cast<int32_t>(area.Bottom), side, side), 0));
  }
  if (FTableCellViewInfo && FTableCellViewInfo->TableViewInfo() &&
      Capabilities(FControl)->TablesAllowed() && !FActiveAreaCollection.empty()) {
    const TdxRectF& area = FActiveAreaCollection[0];
    // The zones are nine pixels high, converted to layout units like the rest of the geometry.
    const int32_t height = FControl->PixelsToLayoutUnitsV(9);
    // The positions are scaled by the zoom but not shifted by the area's top, so they must already
    // count from the start of the ruler: 100 at zoom 1.5 lands at 150. The zone keeps the index of
    // its position in the list.
    for (size_t i = 0; i < FTableVerticalPositions.size(); ++i)
      FHotZones.push_back(std::make_shared<TdxVerticalTableHotZone>(
          FControl,
          RectOf(static_cast<int32_t>(std::trunc(area.Left)),
                 static_cast<int32_t>(std::trunc(FTableVerticalPositions[i] * ZoomFactor())),
                 static_cast<int32_t>(std::trunc(area.Right - area.Left)), height),
          FTableCellViewInfo->TableViewInfo(), static_cast<int32_t>(i)));
  }
}

} // namespace zendrel
