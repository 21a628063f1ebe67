/*
 * Feeds the general page formatter with controllers that reuse the last page and the last area
 * once they exist, so only the request for a column ever makes something new. Each further column
 * starts at the bottom of the last row so far, and the page bounds reported to the formatter grow
 * to take it in. The formatting controllers plug these classes in through their Create methods.
 * The printer at the end starts a run with the shared measurer pointed at the box's own piece
 * table, and puts the old table back afterwards.
 */
#include "engine/layout/TextBoxContentPrinter.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphBoxFormatter.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/layout/Row.h"
#include "engine/layout/RowsController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/tables/PageBoundsCalculator.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

// The smallest rectangle around both. An empty rectangle still counts with its corner: joining
// {0,0,0,0} and {50,50,90,90} gives {0,0,90,90}.
TRect Union(const TRect& A, const TRect& B) {
  return TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
               std::max(A.Bottom, B.Bottom)};
}

} // namespace

// ---- Page, area and column controllers ----

bool TdxPrintPageController::CompleteCurrentPageFormatting() {
  // Without a page this answers false and the base is not called.
  return !Pages()->Empty() && TdxPageController::CompleteCurrentPageFormatting();
}

TdxPage* TdxPrintPageController::GetNextPage(bool AKeepFloatingObjects) {
  // The base makes the first page; every later request gets that page back, which is what keeps
  // tall text from starting a second one.
  if (Pages()->Empty())
    return TdxPageController::GetNextPage(AKeepFloatingObjects);
  return Pages()->Last();
}

std::unique_ptr<TdxPageBoundsCalculator> TdxPrintPageController::CreatePageBoundsCalculator() {
  return std::make_unique<TdxPageBoundsCalculator>(
      DocumentModel()->ToDocumentLayoutUnitConverter());
}

std::unique_ptr<TdxBoxHitTestCalculator>
TdxPrintPageController::CreateHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                                                TdxRichEditHitTestResultCore* AResult) {
  return std::make_unique<TdxBoxHitTestCalculator>(ARequest, AResult);
}

TdxTextBoxPrintPageController::TdxTextBoxPrintPageController(ConstructKey AKey,
                                                             TdxDocumentLayout* ADocumentLayout,
                                                             TdxPieceTable* APieceTable)
    : TdxPrintPageController(AKey, ADocumentLayout), FPieceTable(APieceTable) {}

bool TdxTextBoxPrintPageController::AppendFloatingObjectsToPage(TdxPage* APage,
                                                                bool ADocumentEnded) {
  // The base still does its work, but its answer is dropped: callers get true in every case.
  TdxPrintPageController::AppendFloatingObjectsToPage(APage, ADocumentEnded);
  return true;
}

TdxCompleteFormattingResult TdxPrintPageAreController::CompleteCurrentAreaFormatting() {
  TdxPageCollection* pages = PageController()->Pages();
  // The order of the tests matters, as Last() is only asked of a collection that has a page. Once
  // the last page has an area, completing it does nothing and reports Success.
  if (pages->Empty() || pages->Last()->Areas()->Empty())
    return TdxPageAreaController::CompleteCurrentAreaFormatting();
  return TdxCompleteFormattingResult::Success;
}

TdxPageArea* TdxPrintPageAreController::GetNextPageArea(bool AKeepFloatingObjects) {
  TdxPageCollection* pages = PageController()->Pages();
  // The base is asked only until the last page has its first area; from then on that same area is
  // handed out again.
  if (pages->Empty() || pages->Last()->Areas()->Empty())
    return TdxPageAreaController::GetNextPageArea(AKeepFloatingObjects);
  return pages->Last()->Areas()->Last();
}

TdxColumn* TdxPrintColumnController::GetNextColumn(TdxColumn* AColumn, bool AKeepFloatingObjects) {
  TdxPageCollection* pages = PageAreaController()->PageController()->Pages();
  // A column needs an area to stand in, so the first call asks for one. Later calls find it and
  // skip this.
  if (pages->Empty() || pages->Last()->Areas()->Empty())
    PageAreaController()->GetNextPageArea(AKeepFloatingObjects);
  // Filled once and then kept. CreateColumnBounds must not run again for each stacked column.
  if (ColumnsBounds().empty())
    CreateColumnBounds();
  TdxColumn* column = GetNextColumnCore(AColumn);
  // The column is added before RaiseGenerateNewColumn, so whatever that call sets off already
  // finds it in place.
  AddColumn(column);
  RaiseGenerateNewColumn();
  return column;
}

// Answers a new column that the caller must take over. With no previous column, or one without
// rows, it starts at FColumnLocation.Y. Otherwise it starts at the bottom of the last row and
// again gets the full height: with a height of 500 and a last row ending at 480, it spans 480 to
// 980.
TdxColumn* TdxPrintColumnController::GetNextColumnCore(TdxColumn* AColumn) {
  int32_t top = FColumnLocation.Y;
  if (AColumn && !AColumn->Rows()->Empty())
    top = AColumn->Rows()->Last()->Bounds().Bottom;
  auto* column = new TdxColumn();
  // The sums are made in 64 bits and clamped, since a column far down plus a large height could
  // pass the int32_t range and wrap to a negative edge.
  column->SetBounds(TRect{FColumnLocation.X, top,
                          ClampToInt32(int64_t(FColumnLocation.X) + FColumnSize.cx),
                          ClampToInt32(int64_t(top) + FColumnSize.cy)});
  return column;
}

// An index outside ColumnsBounds(), negative ones included, gets the rectangle made of the set
// location and size. While the list is still empty, that holds for every index.
TRect TdxPrintColumnController::CalculateColumnBoundsCore(int32_t AColumnIndex) {
  if (AColumnIndex >= 0 && AColumnIndex < int32_t(ColumnsBounds().size()))
    return ColumnsBounds()[size_t(AColumnIndex)];
  return TRect{FColumnLocation.X, FColumnLocation.Y,
               ClampToInt32(int64_t(FColumnLocation.X) + FColumnSize.cx),
               ClampToInt32(int64_t(FColumnLocation.Y) + FColumnSize.cy)};
}

// Starts from ABounds and can only grow it. Without a column collection ABounds comes back
// unchanged.
TRect TdxPrintColumnController::ColumnsUnion(const TRect& ABounds) const {
  TRect result = ABounds;
  if (TdxColumnCollection* columns = Columns())
    for (int32_t i = 0; i < columns->Count(); ++i)
      result = Union(result, columns->GetItem(i)->Bounds());
  return result;
}

// APage gives only the starting rectangle; the columns are the controller's own. The page's stored
// bounds are not changed, so a result taken before a column was added does not include that
// column.
TRect TdxPrintColumnController::GetCurrentPageBounds(TdxPage* APage) {
  return ColumnsUnion(APage->Bounds());
}

TRect TdxPrintColumnController::GetCurrentPageClientBounds(TdxPage* APage) {
  return ColumnsUnion(APage->ClientBounds());
}

// ---- Formatting controllers ----

TdxPrintColumnController* TdxDocumentPrinterFormattingController::PrintColumns() const {
  // The cast is unchecked and relies on CreateColumnController making a TdxPrintColumnController.
  // An override that makes another type must replace this too.
  return static_cast<TdxPrintColumnController*>(ColumnController());
}

TPoint TdxDocumentPrinterFormattingController::ColumnLocation() const {
  return PrintColumns()->ColumnLocation();
}

void TdxDocumentPrinterFormattingController::SetColumnLocation(const TPoint& AValue) {
  if (PrintColumns()->ColumnLocation() == AValue)
    return;
  // The new value is stored before Reset, so that the reset state is built on it.
  PrintColumns()->SetColumnLocation(AValue);
  Reset(false);
}

TSize TdxDocumentPrinterFormattingController::ColumnSize() const {
  return PrintColumns()->ColumnSize();
}

void TdxDocumentPrinterFormattingController::SetColumnSize(const TSize& AValue) {
  if (PrintColumns()->ColumnSize() == AValue)
    return;
  PrintColumns()->SetColumnSize(AValue);
  Reset(false);
}

std::unique_ptr<TdxPageController> TdxDocumentPrinterFormattingController::CreatePageController() {
  return Construct<TdxPrintPageController>(DocumentLayout());
}

// Each controller is built on the one before: the area controller on the page controller, the
// column controller on the area controller, the rows controller on the column controller. They
// have to be created in that order.
std::unique_ptr<TdxPageAreaController>
TdxDocumentPrinterFormattingController::CreatePageAreaController() {
  return Construct<TdxPrintPageAreController>(PageController());
}

RefPtr<TdxColumnController> TdxDocumentPrinterFormattingController::CreateColumnController() {
  return RefPtr<TdxColumnController>(new TdxPrintColumnController(PageAreaController()));
}

std::unique_ptr<TdxRowsController> TdxDocumentPrinterFormattingController::CreateRowController() {
  return Construct<TdxRowsController>(PieceTable(), ColumnController(), false);
}

std::unique_ptr<TdxPageController>
TdxTextBoxDocumentPrinterFormattingController::CreatePageController() {
  // Only the page controller differs from the base class. It is given the piece table because its
  // GetPieceTable answers that one.
  return Construct<TdxTextBoxPrintPageController>(DocumentLayout(), PieceTable());
}

// ---- The printer ----

TdxTextBoxFloatingObjectContentPrinter::TdxTextBoxFloatingObjectContentPrinter(
    TdxTextBoxContentType* ATextBoxContentType, TdxPage* APageNumberSource,
    IdxBoxMeasurerProvider* AMeasurerProvider)
    : TdxSimpleDocumentPrinter(
          static_cast<TdxDocumentModel*>(ATextBoxContentType->PieceTable()->DocumentModel())),
      FTextBoxContentType(ATextBoxContentType), FPageNumberSource(APageNumberSource),
      FMeasurerProvider(AMeasurerProvider) {}

TdxPieceTable* TdxTextBoxFloatingObjectContentPrinter::GetPieceTable() const {
  // An unchecked downcast: the content's piece table must really be a TdxPieceTable.
  return static_cast<TdxPieceTable*>(FTextBoxContentType->PieceTable());
}

std::unique_ptr<TdxDocumentPrinterFormattingController>
TdxTextBoxFloatingObjectContentPrinter::CreateSimpleFormattingController(
    TdxDocumentLayout* ADocumentLayout, TdxPieceTable* APieceTable) {
  return Construct<TdxTextBoxDocumentPrinterFormattingController>(ADocumentLayout, APieceTable);
}

int32_t TdxTextBoxFloatingObjectContentPrinter::Format(int32_t AMaxHeight) {
  TdxBoxMeasurer* measurer = FMeasurerProvider->Measurer();
  TdxSimplePieceTable* saved = measurer->PieceTable();
  measurer->SetPieceTable(GetPieceTable());
  // The measurer is shared with the formatting around the box, which goes on using it after this
  // call. The guard restores the old table on every way out, exceptions included, and must stay a
  // named local to live until then. Since each call saves what it found, nested calls unwind
  // correctly.
  auto restore = ScopeClose([&] { measurer->SetPieceTable(saved); });
  return FormatCore(nullptr, AMaxHeight);
}

} // namespace zendrel
