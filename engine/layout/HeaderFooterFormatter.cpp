/*
 * Lays out one page's header or footer and fits the page's client bounds around it. Format picks
 * the section's variant for the page, attaches a new area to the page, and FormatContent fills
 * that area through private page, area, column and rows controllers. The content is first laid out
 * with practically no height limit, then measured, moved into place together with its frames and
 * floating objects, and only then is the body's space cut. Header and footer formatters work on
 * the same FPage, whose client bounds each one reads and narrows, and on the page's shared frame
 * and floating-object layouts. The footer pass also shifts objects of a header already on the
 * page, so the header has to be formatted first for that to take effect.
 */
#include "engine/layout/HeaderFooterFormatter.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/FloatingObjectsLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphBoxFormatter.h"
#include "engine/layout/ParagraphFramesLayout.h"
#include "engine/layout/Row.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/PageBoundsCalculator.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

using V = TdxRichEditShapeRelativeVerticalPosition;
using VA = TdxRichEditShapeVerticalAlignment;

// Every header and footer lays out without a height limit.
constexpr int32_t UnlimitedHeight = 0x1FFFFFFF;

// Keeps the top edge and derives the bottom from it, so the old height is lost: 100..900 with
// height 50 becomes 100..150.
TRect WithHeight(TRect ARect, int32_t AHeight) {
  ARect.Bottom = ARect.Top + AHeight;
  return ARect;
}

// Shifts the whole rect, so its height stays: 100..150 moved to 400 becomes 400..450.
TRect MovedToTop(TRect ARect, int32_t ATop) {
  ARect.Offset(0, ATop - ARect.Top);
  return ARect;
}

// Null for a box without a piece table or without an anchor run. The position tests below answer
// false on null, so such a box stays where it was laid out.
TdxFloatingObjectProperties* PropertiesOf(TdxFloatingObjectBox* ABox) {
  TdxFloatingObjectAnchorRun* run = ABox->PieceTable() ? ABox->GetFloatingObjectRun() : nullptr;
  return run ? run->FloatingObjectProperties() : nullptr;
}

} // namespace

// ---- Private controllers ----

TdxHeaderFooterPageController::TdxHeaderFooterPageController(
    ConstructKey AKey, TdxDocumentLayout* ADocumentLayout,
    TdxFloatingObjectsLayout* AFloatingObjectsLayout,
    TdxParagraphFramesLayout* AParagraphFramesLayout, TdxPieceTable* APieceTable)
    : TdxPageController(AKey, ADocumentLayout, AFloatingObjectsLayout, AParagraphFramesLayout),
      FPages(std::make_unique<TdxPageCollection>()), FPieceTable(APieceTable) {}

// Defined here, where Page.h is included: the header only forward-declares TdxPageCollection, and
// deleting it through unique_ptr needs the complete type.
TdxHeaderFooterPageController::~TdxHeaderFooterPageController() = default;

// A page gets the source that is set at the moment of its creation; one created before
// SetPageNumberSource carries null. That is why AfterConstruction resets again once the source is
// known.
TdxPage* TdxHeaderFooterPageController::GetNextPageCore() {
  TdxPage* page = TdxPageController::GetNextPageCore();
  page->SetPageNumberSource(FPageNumberSource);
  return page;
}

// Null when the fixed index lies outside the section list. Until SetFixedSectionIndex is called
// the index is 0, the first section.
TdxSection* TdxHeaderFooterPageController::CurrentSection() const {
  TdxSectionCollection* sections = GetDocumentModel()->Sections();
  return FSectionIndex >= 0 && FSectionIndex < sections->Count() ? sections->GetItem(FSectionIndex)
                                                                 : nullptr;
}

std::unique_ptr<TdxPageBoundsCalculator>
TdxHeaderFooterPageController::CreatePageBoundsCalculator() {
  return std::make_unique<TdxPageBoundsCalculator>(
      DocumentModel()->ToDocumentLayoutUnitConverter());
}

std::unique_ptr<TdxBoxHitTestCalculator>
TdxHeaderFooterPageController::CreateHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                                                       TdxRichEditHitTestResultCore* AResult) {
  return CreatePageLayoutHitTestCalculator(ARequest, AResult);
}

TdxHeaderFooterPageAreaController::TdxHeaderFooterPageAreaController(
    ConstructKey AKey, TdxPageController* APageController)
    : TdxPageAreaController(AKey, APageController),
      FAreas(std::make_unique<TdxPageAreaCollection>()) {}

TdxHeaderFooterPageAreaController::~TdxHeaderFooterPageAreaController() = default;

// Every request gets the same area, the one put into the list by CreatePageAreaController; no
// further area is ever made. The page is created first because the rest of the formatting expects
// one to exist.
TdxPageArea* TdxHeaderFooterPageAreaController::GetNextPageArea(bool AKeepFloatingObjects) {
  if (PageController()->Pages()->Empty())
    PageController()->GetNextPage(AKeepFloatingObjects);
  return FAreas->Last();
}

// Success whatever the area holds: there is no second area that content could be carried over to.
TdxCompleteFormattingResult TdxHeaderFooterPageAreaController::CompleteCurrentAreaFormatting() {
  return TdxCompleteFormattingResult::Success;
}

// The previous column is ignored, and each new one spans the area's bounds as they are now. During
// formatting that means the unlimited height set by Format, which later gives the first column its
// final bounds. The bounds are set before the column is added and announced, so listeners see a
// column with its size.
TdxColumn* TdxHeaderFooterColumnController::GetNextColumn(TdxColumn*, bool AKeepFloatingObjects) {
  TdxPageArea* area = PageAreaController()->GetNextPageArea(AKeepFloatingObjects);
  if (!area)
    RaiseInternalError();
  auto* column = new TdxColumn();
  column->SetBounds(area->Bounds());
  AddColumn(column);
  RaiseGenerateNewColumn();
  return column;
}

// The index plays no part, as a column covers the whole area; without an area the result is an
// empty rect.
TRect TdxHeaderFooterColumnController::CalculateColumnBoundsCore(int32_t) {
  TdxPageAreaCollection* areas = PageAreaController()->Areas();
  return areas && !areas->Empty() ? areas->Last()->Bounds() : TRect{};
}

TdxHeaderFooterDocumentFormattingController::TdxHeaderFooterDocumentFormattingController(
    ConstructKey AKey, TdxDocumentLayout* ALayout, TdxFloatingObjectsLayout* AFloatingObjectsLayout,
    TdxParagraphFramesLayout* AParagraphFramesLayout, TdxPieceTable* APieceTable,
    TdxPageArea* AArea, int32_t ASectionIndex, TdxPage* APageNumberSource)
    : TdxDocumentFormattingController(AKey, ALayout, APieceTable, AFloatingObjectsLayout,
                                      AParagraphFramesLayout),
      FObjects(AFloatingObjectsLayout), FFrames(AParagraphFramesLayout), FArea(AArea),
      FSectionIndex(ASectionIndex), FPageNumberSource(APageNumberSource) {}

// The page controller's constructor takes neither the page-number source nor the section, so both
// are set here, between the two resets. Without the second reset, what the first one created would
// have no number source and would belong to section 0.
void TdxHeaderFooterDocumentFormattingController::AfterConstruction() {
  TdxDocumentFormattingController::AfterConstruction();
  auto* pages = static_cast<TdxHeaderFooterPageController*>(PageController());
  pages->SetPageNumberSource(FPageNumberSource);
  pages->SetFixedSectionIndex(FSectionIndex);
  // The first reset gave the area a column; the second starts over.
  FArea->Columns()->Clear();
  Reset(false);
}

// The page goes on showing the area after this controller is gone, so it has to leave the
// controller's list first. An area no longer in the list is ignored, which lets the error path of
// FormatContent call this again without harm.
void TdxHeaderFooterDocumentFormattingController::ReleaseArea() {
  TdxPageAreaCollection* areas = PageAreaController()->Areas();
  const int32_t index = areas->IndexOf(FArea);
  if (index >= 0)
    areas->Delete(index);
}

std::unique_ptr<TdxPageController>
TdxHeaderFooterDocumentFormattingController::CreatePageController() {
  return Construct<TdxHeaderFooterPageController>(DocumentLayout(), FObjects, FFrames,
                                                  PieceTable());
}

std::unique_ptr<TdxPageAreaController>
TdxHeaderFooterDocumentFormattingController::CreatePageAreaController() {
  // The area is there before the first reset asks for it.
  auto result = Construct<TdxHeaderFooterPageAreaController>(PageController());
  result->Areas()->Add(FArea);
  return result;
}

RefPtr<TdxColumnController> TdxHeaderFooterDocumentFormattingController::CreateColumnController() {
  return RefPtr<TdxColumnController>(new TdxHeaderFooterColumnController(PageAreaController()));
}

std::unique_ptr<TdxRowsController>
TdxHeaderFooterDocumentFormattingController::CreateRowController() {
  // Headers and footers show in the print layout only: its table option
  // holds for them, whichever view formats them.
  const TdxRichEditLayoutOptions* options =
      static_cast<TdxDocumentModel*>(DocumentLayout()->DocumentModel())->LayoutOptions();
  // Without layout options the table indents are not matched to the text edge.
  const bool match = options && options->PrintLayoutView()->MatchHorizontalTableIndentsToTextEdge();
  return Construct<TdxHeaderFooterRowsController>(PieceTable(), ColumnController(), match);
}

// ---- Content height ----

int32_t TdxContentHeightFormatter::Format(int32_t AMaxHeight,
                                          TdxDocumentFormattingController* AController) {
  auto formatter = Construct<TdxDocumentFormatter>(AController);
  // An index of -1 means that no paragraph frame is being formatted. Otherwise the loop starts at
  // the frame's paragraph, and the paragraph reached is written back afterwards; the index is read
  // again then, since formatting may have changed it.
  const int32_t frameIndex = RowsController->FrameParagraphIndex();
  if (frameIndex != -1)
    formatter->SetParagraphIndex(frameIndex);
  TdxParagraphBoxFormatter* paragraphs = formatter->ParagraphFormatter();
  paragraphs->SetPageNumberSource(Page->PageNumberSource());
  paragraphs->SetNumberingSection(NumberingSection);
  // The limit is compared as a position, not a plain height: FormatContent passes the bottom
  // coordinate of the area's bounds.
  paragraphs->SetMaxHeight(AMaxHeight);
  // The body is empty because the condition does the work: each test formats one more row, until
  // the formatter reports Finish or the paragraph formatter asks to stop early.
  while (!paragraphs->ForceFormattingComplete() &&
         formatter->FormatNextRow().FormattingProcess != TdxFormattingProcess::Finish) {
  }
  if (RowsController->FrameParagraphIndex() != -1)
    RowsController->SetFrameParagraphIndex(formatter->ParagraphIndex());
  TdxPageCollection* pages = AController->PageController()->Pages();
  // Only the last column of the last area on the last page is examined, and it is dropped if no
  // row went into it. Each list is tested for emptiness before its last item is taken.
  if (!pages->Empty() && !pages->Last()->Areas()->Empty()) {
    TdxColumnCollection* columns = pages->Last()->Areas()->Last()->Columns();
    if (!columns->Empty() && columns->Last()->Rows()->Empty())
      columns->Delete(columns->Count() - 1);
  }
  // After the last paragraph the current row may be a fresh one without boxes, and its height must
  // not count. With such a row at 900..1180 the content ends at 900; if the row holds boxes, it
  // ends at 1180.
  TdxRow* row = RowsController->CurrentRow();
  return row->Boxes()->Empty() ? row->Bounds().Top : row->Bounds().Bottom;
}

// ---- The formatter ----

TdxPageHeaderFooterFormatterBase::TdxPageHeaderFooterFormatterBase(
    TdxDocumentLayout* ADocumentLayout, TdxFloatingObjectsLayout* AFloatingObjectsLayout,
    TdxParagraphFramesLayout* AParagraphFramesLayout, TdxPage* APage, int32_t ASectionIndex)
    : FDocumentLayout(ADocumentLayout), FFloatingObjectsLayout(AFloatingObjectsLayout),
      FParagraphFramesLayout(AParagraphFramesLayout), FPage(APage), FSectionIndex(ASectionIndex),
      FSection(static_cast<TdxDocumentModel*>(ADocumentLayout->DocumentModel())
                   ->Sections()
                   ->GetItem(ASectionIndex)) {}

// Section margins are kept in model units and page bounds in layout units, so offsets pass through
// here before the two are combined.
int32_t TdxPageHeaderFooterFormatterBase::ToLayout(int32_t AModelValue) const {
  return static_cast<TdxDocumentModel*>(FDocumentLayout->DocumentModel())
      ->ToDocumentLayoutUnitConverter()
      ->ToLayoutUnits(AModelValue);
}

// The order of steps matters: the default bounds come from the client bounds before they change,
// the content is measured before anything moves, the objects are moved before the area is extended
// around them, and margin-based objects are shifted last, when the new client bounds are known.
void TdxPageHeaderFooterFormatterBase::Format(bool AFirstPageOfSection) {
  TdxSectionHeaderFooterBase* model = GetActualModelObject(AFirstPageOfSection);
  if (!model)
    return;
  auto* pieceTable = static_cast<TdxPieceTable*>(model->PieceTable());
  RefPtr<TdxHeaderFooterPageAreaBase> area = CreatePageArea(model);
  SetPageArea(area.Get());
  const TRect defaults = CalculateDefaultAreaBounds();
  // The limit is about a quarter of the int32_t range, which leaves room to add the area's top
  // without overflow.
  area->SetBounds(WithHeight(defaults, UnlimitedHeight));
  const int32_t end = FormatContent(model, area.Get(), area->Bounds());
  // The default bounds come back before measuring, because CalculateContentBottom cuts the content
  // at the area's bottom; with the unlimited height nothing would ever be cut.
  area->SetBounds(defaults);
  const TRect content = CalculateContentBounds(area.Get(), end);
  // Zero for a header, which keeps its top. A footer is laid out from the top of its default area
  // and then pushed down: on a page 10000 high with a footer offset of 500 the default area is
  // 4500..9500, text ending at 4900 is 400 high, its final place is 9100..9500, and the delta is
  // 4600.
  const int32_t delta = content.Top - area->Bounds().Top;
  area->MoveVertically(delta);
  // Frames and floating objects live in the page-wide layouts, not in the area, so moving the area
  // does not take them along.
  MoveParagraphFrames(pieceTable, delta);
  MoveFloatingObjects(pieceTable, delta,
                      &TdxPageHeaderFooterFormatterBase::IsContentRelativeFloatingObject);
  area->SetContentBounds(content);
  const TRect extended = ExtendBoundsForFloatingObjects(pieceTable, content);
  area->SetBounds(extended);
  if (!area->Columns()->Empty())
    area->Columns()->First()->SetBounds(extended);
  // Taken before SetClientBounds, since the footer's margin shift is the difference between the
  // old and the new bottom.
  const TRect oldClient = FPage->ClientBounds();
  const TRect newClient = CalculatePageClientBounds(area.Get());
  FPage->SetClientBounds(newClient);
  const int32_t shift = CalculateMarginShift(
      oldClient, newClient,
      area->Columns()->Empty() ? extended : area->Columns()->First()->Bounds());
  if (shift != 0)
    MoveMarginRelativeFloatingObjects(pieceTable, shift);
}

// Lays out nothing: an area already attached to the page is only measured against the client
// bounds again. A page without one keeps its bounds.
void TdxPageHeaderFooterFormatterBase::ApplyExistingAreaBounds() {
  if (TdxHeaderFooterPageAreaBase* area = GetPageArea(FPage))
    FPage->SetClientBounds(CalculatePageClientBounds(area));
}

// The measurer belongs to the document layout and is used by other text too, so its piece table is
// swapped for the header's or footer's and put back on both the normal and the error path. The
// area is likewise released on both, before the controller is destroyed.
int32_t TdxPageHeaderFooterFormatterBase::FormatContent(TdxSectionHeaderFooterBase* AModelObject,
                                                        TdxPageArea* AArea, const TRect& ABounds) {
  auto* pieceTable = static_cast<TdxPieceTable*>(AModelObject->PieceTable());
  TdxBoxMeasurer* measurer = FDocumentLayout->MeasurerProvider()->Measurer();
  TdxSimplePieceTable* saved = measurer->PieceTable();
  measurer->SetPieceTable(pieceTable);
  std::unique_ptr<TdxHeaderFooterDocumentFormattingController> controller;
  try {
    controller = Construct<TdxHeaderFooterDocumentFormattingController>(
        FDocumentLayout, FFloatingObjectsLayout, FParagraphFramesLayout, pieceTable, AArea,
        FSectionIndex, FPage);
    TdxPageCollection* pages = controller->PageController()->Pages();
    if (pages->Empty())
      controller->PageController()->GetNextPage(true);
    // The private page takes the real page's geometry before any row is formatted, so that
    // positions counted from the page or its margins come out as on the real page.
    pages->Last()->SetBounds(FPage->Bounds());
    pages->Last()->SetClientBounds(FPage->ClientBounds());
    TdxContentHeightFormatter height{pieceTable, controller->RowsController(), FPage};
    const int32_t result = height.Format(ABounds.Bottom, controller.get());
    controller->ReleaseArea();
    measurer->SetPieceTable(saved);
    return result;
  } catch (...) {
    // Null when the construction itself threw; then only the measurer has to be restored.
    if (controller)
      controller->ReleaseArea();
    measurer->SetPieceTable(saved);
    throw;
  }
}

// Binary search, so the rows must be sorted from top to bottom and must not overlap. The bottom
// edge is exclusive: with rows 0..20 and 20..40, y = 20 finds the second. An empty column, or a y
// above, below or between the rows, gives null.
TdxRow* TdxPageHeaderFooterFormatterBase::FindRow(TdxColumn* AColumn, int32_t AY) {
  TdxRowCollection* rows = AColumn->Rows();
  int32_t low = 0;
  int32_t high = rows->Count() - 1;
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const TRect& bounds = rows->GetItem(middle)->Bounds();
    if (AY < bounds.Top)
      high = middle - 1;
    else if (AY < bounds.Bottom)
      return rows->GetItem(middle);
    else
      low = middle + 1;
  }
  return nullptr;
}

// With the area's bottom at 1000, content ending at 800 gives 800. Content ending at 1300 with a
// row at 980..1040 gives 1040, so the crossing row stays whole. If no row lies at 1000, the area's
// own bottom is the limit.
int32_t TdxPageHeaderFooterFormatterBase::CalculateContentBottom(TdxPageArea* AArea,
                                                                 int32_t AContentBottom) const {
  const int32_t bottom = AArea->Bounds().Bottom;
  if (bottom >= AContentBottom)
    return AContentBottom;
  if (!AArea->Columns()->Empty())
    if (TdxRow* row = FindRow(AArea->Columns()->First(), bottom))
      return row->Bounds().Bottom;
  return bottom;
}

// Frames are chosen by belonging to a footer, not by the piece table passed in. A header's call
// arrives with a delta of 0 and returns at once.
void TdxPageHeaderFooterFormatterBase::MoveParagraphFrames(TdxPieceTable*, int32_t ADeltaY) {
  if (ADeltaY == 0 || !FParagraphFramesLayout)
    return;
  const TdxParagraphFrameBoxList& frames = FParagraphFramesLayout->Items();
  for (int32_t i = 0; i < frames.Count(); ++i) {
    TdxParagraphFrameBox* frame = frames.GetItem(i);
    auto* table = static_cast<TdxPieceTable*>(frame->PieceTable());
    if (table && table->ContentType()->IsFooter())
      frame->MoveVertically(ADeltaY);
  }
}

// The list is a temporary one for this piece table, but its boxes are those of the page's layout,
// so moving them here moves them on the page.
void TdxPageHeaderFooterFormatterBase::MoveFloatingObjects(
    TdxPieceTable* APieceTable, int32_t ADeltaY,
    bool (TdxPageHeaderFooterFormatterBase::*APredicate)(TdxFloatingObjectBox*)) {
  if (ADeltaY == 0 || !FFloatingObjectsLayout)
    return;
  std::unique_ptr<TdxFloatingObjectBoxList> objects =
      FFloatingObjectsLayout->GetFloatingObjects(APieceTable);
  for (int32_t i = 0; i < objects->Count(); ++i)
    if ((this->*APredicate)(objects->GetItem(i)))
      objects->GetItem(i)->MoveVertically(ADeltaY);
}

// Margin is accepted here as well as in the margin tests, so such an object in a footer goes along
// with the text and may then be moved once more by the margin shift.
bool TdxPageHeaderFooterFormatterBase::IsContentRelativeFloatingObject(TdxFloatingObjectBox* ABox) {
  TdxFloatingObjectProperties* p = PropertiesOf(ABox);
  if (!p)
    return false;
  const V type = p->VerticalPositionType();
  return type == V::Line || type == V::Paragraph || type == V::Margin;
}

void TdxPageHeaderFooterFormatterBase::MoveMarginRelativeFloatingObjects(TdxPieceTable* APieceTable,
                                                                         int32_t ADeltaY) {
  if (!FFloatingObjectsLayout)
    return;
  std::unique_ptr<TdxFloatingObjectBoxList> objects =
      FFloatingObjectsLayout->GetFloatingObjects(APieceTable);
  for (int32_t i = 0; i < objects->Count(); ++i) {
    TdxFloatingObjectBox* box = objects->GetItem(i);
    if (!IsMarginRelativeFloatingObject(box))
      continue;
    // PropertiesOf cannot be null here, because the margin test has already answered false for a
    // box without properties.
    const bool centred = PropertiesOf(box)->VerticalPositionAlignment() == VA::Center;
    // When one edge of a span moves, its middle moves half as far: 1000..9000 has its middle at
    // 5000, 1200..9000 at 5100. The division drops the remainder towards zero.
    box->MoveVertically(centred ? ADeltaY / 2 : ADeltaY);
  }
}

// ---- Header ----

int32_t TdxPageHeaderFormatter::CalculateMarginShift(const TRect&, const TRect& ANewClientBounds,
                                                     const TRect& AContentColumnBounds) {
  // Measured from the header column's top, not from the old client top. With the column at 500 and
  // the body pushed to 1300 the shift is 800; if the header fits and the body stays at 1000, it is
  // still 500.
  return ANewClientBounds.Top - AContentColumnBounds.Top;
}

TdxHeaderFooterPageAreaBase* TdxPageHeaderFormatter::GetPageArea(TdxPage* APage) {
  return APage->Header();
}

// A header moves only the top edge of the client bounds, so objects aligned to the bottom are left
// out. Margin with Center passes both this test and the footer's, as either edge moves the middle.
bool TdxPageHeaderFormatter::IsMarginRelativeFloatingObject(TdxFloatingObjectBox* ABox) {
  TdxFloatingObjectProperties* p = PropertiesOf(ABox);
  if (!p)
    return false;
  const V type = p->VerticalPositionType();
  const VA alignment = p->VerticalPositionAlignment();
  return (type == V::Margin && alignment != VA::Bottom && alignment != VA::Outside) ||
         (type == V::TopMargin && alignment != VA::Bottom && alignment != VA::Inside) ||
         (type == V::InsideMargin && alignment != VA::Bottom && alignment != VA::Inside);
}

TdxSectionHeaderFooterBase* TdxPageHeaderFormatter::GetActualModelObject(bool AFirstPageOfSection) {
  return FSection->Headers()->CalculateActualObject(AFirstPageOfSection, FPage->IsEven());
}

RefPtr<TdxHeaderFooterPageAreaBase>
TdxPageHeaderFormatter::CreatePageArea(TdxSectionHeaderFooterBase* AModelObject) {
  return RefPtr<TdxHeaderFooterPageAreaBase>(new TdxHeaderPageArea(AModelObject, FSection));
}

void TdxPageHeaderFormatter::SetPageArea(TdxHeaderFooterPageAreaBase* AArea) {
  FPage->SetHeader(static_cast<TdxHeaderPageArea*>(AArea));
}

// Left and right come from the client bounds, the top is the header offset counted from 0, and the
// height is half the page: with offset 500 on a page 10000 high the area is 500..5500. The half
// page is what CalculateContentBottom cuts long content to.
TRect TdxPageHeaderFormatter::CalculateDefaultAreaBounds() {
  const TRect page = FPage->Bounds();
  const TRect client = FPage->ClientBounds();
  return WithHeight(MovedToTop(client, ToLayout(FSection->Margins()->HeaderOffset())),
                    page.Height() / 2);
}

TRect TdxPageHeaderFormatter::CalculateContentBounds(TdxPageArea* AArea, int32_t AContentBottom) {
  const TRect area = AArea->Bounds();
  // Content that ends above the area's top gives height 0 instead of a negative one.
  return WithHeight(area, std::max(0, CalculateContentBottom(AArea, AContentBottom) - area.Top));
}

// A negative top margin fixes the body's start, and the header may then overlap it. Otherwise the
// top only ever moves down: a header ending at 1300 moves a client top of 1000 to 1300, one ending
// at 800 leaves it. Repeating the call with the same area changes nothing more.
TRect TdxPageHeaderFormatter::CalculatePageClientBounds(TdxPageArea* AArea) {
  TRect client = FPage->ClientBounds();
  if (FSection->Margins()->Top() < 0)
    return client;
  client.Top += std::max(0, AArea->Bounds().Bottom - client.Top);
  return client;
}

// Floating objects do not enlarge a header's area, so a tall picture in it does not push the body
// down.
TRect TdxPageHeaderFormatter::ExtendBoundsForFloatingObjects(TdxPieceTable*, const TRect& ABounds) {
  return ABounds;
}

// ---- Footer ----

int32_t TdxPageFooterFormatter::CalculateMarginShift(const TRect& AOldClientBounds,
                                                     const TRect& ANewClientBounds, const TRect&) {
  // Zero or negative, since a footer can only raise the client bottom: from 9200 to 9100 the shift
  // is -100.
  return ANewClientBounds.Bottom - AOldClientBounds.Bottom;
}

TdxHeaderFooterPageAreaBase* TdxPageFooterFormatter::GetPageArea(TdxPage* APage) {
  return APage->Footer();
}

// The move is shortened for all objects by the same amount if the lowest content-relative one
// would pass the page's bottom, so their distances to each other stay. With the page bottom at
// 10000 and a delta of 4600, an object ending at 5700 would reach 10300; the delta becomes 4300.
// The text has already moved by the full delta.
void TdxPageFooterFormatter::MoveFloatingObjects(
    TdxPieceTable* APieceTable, int32_t ADeltaY,
    bool (TdxPageHeaderFooterFormatterBase::*APredicate)(TdxFloatingObjectBox*)) {
  if (FFloatingObjectsLayout) {
    std::unique_ptr<TdxFloatingObjectBoxList> objects =
        FFloatingObjectsLayout->GetFloatingObjects(APieceTable);
    bool any = false;
    int32_t lowest = MinInt;
    for (int32_t i = 0; i < objects->Count(); ++i)
      if (IsContentRelativeFloatingObject(objects->GetItem(i))) {
        any = true;
        lowest = std::max(lowest, ADeltaY + objects->GetItem(i)->Bounds().Bottom);
      }
    const int32_t pageBottom = FPage->Bounds().Bottom;
    if (any && lowest > pageBottom)
      ADeltaY -= lowest - pageBottom;
  }
  TdxPageHeaderFooterFormatterBase::MoveFloatingObjects(APieceTable, ADeltaY, APredicate);
}

// Counterpart of the header's test for the bottom edge. Margin objects aligned to neither Bottom,
// Center nor Outside are left to the header's shift.
bool TdxPageFooterFormatter::IsMarginRelativeFloatingObject(TdxFloatingObjectBox* ABox) {
  TdxFloatingObjectProperties* p = PropertiesOf(ABox);
  if (!p)
    return false;
  const V type = p->VerticalPositionType();
  const VA alignment = p->VerticalPositionAlignment();
  return (type == V::Margin &&
          (alignment == VA::Bottom || alignment == VA::Center || alignment == VA::Outside)) ||
         (type == V::BottomMargin && alignment != VA::Bottom && alignment != VA::Outside) ||
         (type == V::OutsideMargin && alignment != VA::Bottom && alignment != VA::Outside);
}

TdxSectionHeaderFooterBase* TdxPageFooterFormatter::GetActualModelObject(bool AFirstPageOfSection) {
  return FSection->Footers()->CalculateActualObject(AFirstPageOfSection, FPage->IsEven());
}

RefPtr<TdxHeaderFooterPageAreaBase>
TdxPageFooterFormatter::CreatePageArea(TdxSectionHeaderFooterBase* AModelObject) {
  return RefPtr<TdxHeaderFooterPageAreaBase>(new TdxFooterPageArea(AModelObject, FSection));
}

void TdxPageFooterFormatter::SetPageArea(TdxHeaderFooterPageAreaBase* AArea) {
  FPage->SetFooter(static_cast<TdxFooterPageArea*>(AArea));
}

// The area ends the footer offset above the page's bottom and reaches half a page up from there.
TRect TdxPageFooterFormatter::CalculateDefaultAreaBounds() {
  const TRect page = FPage->Bounds();
  const TRect client = FPage->ClientBounds();
  const int32_t half = page.Height() / 2;
  return WithHeight(
      MovedToTop(client, page.Height() - half - ToLayout(FSection->Margins()->FooterOffset())),
      half);
}

// Keeps the area's bottom and lets the top follow the content's height. If a crossing row makes
// the content higher than the area, the footer grows upwards.
TRect TdxPageFooterFormatter::CalculateContentBounds(TdxPageArea* AArea, int32_t AContentBottom) {
  const TRect area = AArea->Bounds();
  const TRect content = WithHeight(area, CalculateContentBottom(AArea, AContentBottom) - area.Top);
  return MovedToTop(content, area.Bottom - content.Height());
}

// Uses the area's top, so a footer area extended downwards for its objects takes no more room from
// the body. A negative bottom margin keeps the body's end fixed.
TRect TdxPageFooterFormatter::CalculatePageClientBounds(TdxPageArea* AArea) {
  TRect client = FPage->ClientBounds();
  if (FSection->Margins()->Bottom() < 0)
    return client;
  client.Bottom = std::min(AArea->Bounds().Top, client.Bottom);
  return client;
}

// Reads the objects' bounds after they were moved. Content ending at 9500 with an object down to
// 9800 gives a bottom of 9800; an object down to 10200 on a page ending at 10000 gives 10000.
TRect TdxPageFooterFormatter::ExtendBoundsForFloatingObjects(TdxPieceTable* APieceTable,
                                                             const TRect& ABounds) {
  int32_t lowest = ABounds.Top;
  if (FFloatingObjectsLayout) {
    std::unique_ptr<TdxFloatingObjectBoxList> objects =
        FFloatingObjectsLayout->GetFloatingObjects(APieceTable);
    for (int32_t i = 0; i < objects->Count(); ++i)
      if (IsContentRelativeFloatingObject(objects->GetItem(i)))
        lowest = std::max(lowest, objects->GetItem(i)->Bounds().Bottom);
  }
  TRect result = ABounds;
  result.Bottom = std::min(FPage->Bounds().Bottom, std::max(ABounds.Bottom, lowest));
  return result;
}

// The header's objects were placed before the footer raised the client bottom, so those hanging on
// that edge are moved too. They are tested with the footer's own margin rule, because the base
// method calls the virtual test on this formatter.
void TdxPageFooterFormatter::MoveMarginRelativeFloatingObjects(TdxPieceTable* APieceTable,
                                                               int32_t ADeltaY) {
  TdxPageHeaderFooterFormatterBase::MoveMarginRelativeFloatingObjects(APieceTable, ADeltaY);
  if (TdxHeaderPageArea* header = FPage->Header())
    TdxPageHeaderFooterFormatterBase::MoveMarginRelativeFloatingObjects(
        static_cast<TdxPieceTable*>(header->ContentType()->PieceTable()), ADeltaY);
}

} // namespace zendrel
