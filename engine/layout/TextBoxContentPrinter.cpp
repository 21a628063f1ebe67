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

namespace zendrel {

namespace {

TRect Union(const TRect& A, const TRect& B) {
  return TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
               std::max(A.Bottom, B.Bottom)};
}

// Far more steps than any text box needs: a box whose formatting does not
// settle stops with the internal error instead of hanging the worker.
constexpr int32_t MaxFormattingSteps = 1000000;

} // namespace

// ---- Page, area and column controllers ----

bool TdxPrintPageController::CompleteCurrentPageFormatting() {
  return !Pages()->Empty() && TdxPageController::CompleteCurrentPageFormatting();
}

TdxPage* TdxPrintPageController::GetNextPage(bool AKeepFloatingObjects) {
  if (Pages()->Empty())
    return TdxPageController::GetNextPage(AKeepFloatingObjects);
  return Pages()->Last();
}

std::unique_ptr<TdxPageBoundsCalculator> TdxPrintPageController::CreatePageBoundsCalculator() {
  return std::make_unique<TdxPageBoundsCalculator>(
      DocumentModel()->ToDocumentLayoutUnitConverter());
}

std::unique_ptr<IdxBoxHitTestCustomCalculator> TdxPrintPageController::CreateHitTestCalculator() {
  return nullptr;
}

TdxTextBoxPrintPageController::TdxTextBoxPrintPageController(ConstructKey AKey,
                                                             TdxDocumentLayout* ADocumentLayout,
                                                             TdxPieceTable* APieceTable)
    : TdxPrintPageController(AKey, ADocumentLayout), FPieceTable(APieceTable) {}

bool TdxTextBoxPrintPageController::AppendFloatingObjectsToPage(TdxPage* APage) {
  TdxPrintPageController::AppendFloatingObjectsToPage(APage);
  return true;
}

TdxCompleteFormattingResult TdxPrintPageAreController::CompleteCurrentAreaFormatting() {
  TdxPageCollection* pages = PageController()->Pages();
  if (pages->Empty() || pages->Last()->Areas()->Empty())
    return TdxPageAreaController::CompleteCurrentAreaFormatting();
  return TdxCompleteFormattingResult::Success;
}

TdxPageArea* TdxPrintPageAreController::GetNextPageArea(bool AKeepFloatingObjects) {
  TdxPageCollection* pages = PageController()->Pages();
  if (pages->Empty() || pages->Last()->Areas()->Empty())
    return TdxPageAreaController::GetNextPageArea(AKeepFloatingObjects);
  return pages->Last()->Areas()->Last();
}

TdxColumn* TdxPrintColumnController::GetNextColumn(TdxColumn* AColumn, bool AKeepFloatingObjects) {
  TdxPageCollection* pages = PageAreaController()->PageController()->Pages();
  if (pages->Empty() || pages->Last()->Areas()->Empty())
    PageAreaController()->GetNextPageArea(AKeepFloatingObjects);
  if (ColumnsBounds().empty())
    CreateColumnBounds();
  TdxColumn* column = GetNextColumnCore(AColumn);
  AddColumn(column);
  RaiseGenerateNewColumn();
  return column;
}

TdxColumn* TdxPrintColumnController::GetNextColumnCore(TdxColumn* AColumn) {
  int32_t top = FColumnLocation.Y;
  if (AColumn && !AColumn->Rows()->Empty())
    top = AColumn->Rows()->Last()->Bounds().Bottom;
  auto* column = new TdxColumn();
  column->SetBounds(TRect{FColumnLocation.X, top,
                          ClampToInt32(int64_t(FColumnLocation.X) + FColumnSize.cx),
                          ClampToInt32(int64_t(top) + FColumnSize.cy)});
  return column;
}

TRect TdxPrintColumnController::CalculateColumnBoundsCore(int32_t AColumnIndex) {
  if (AColumnIndex >= 0 && AColumnIndex < int32_t(ColumnsBounds().size()))
    return ColumnsBounds()[size_t(AColumnIndex)];
  return TRect{FColumnLocation.X, FColumnLocation.Y,
               ClampToInt32(int64_t(FColumnLocation.X) + FColumnSize.cx),
               ClampToInt32(int64_t(FColumnLocation.Y) + FColumnSize.cy)};
}

TRect TdxPrintColumnController::ColumnsUnion(const TRect& ABounds) const {
  TRect result = ABounds;
  if (TdxColumnCollection* columns = Columns())
    for (int32_t i = 0; i < columns->Count(); ++i)
      result = Union(result, columns->GetItem(i)->Bounds());
  return result;
}

TRect TdxPrintColumnController::GetCurrentPageBounds(TdxPage* APage) {
  return ColumnsUnion(APage->Bounds());
}

TRect TdxPrintColumnController::GetCurrentPageClientBounds(TdxPage* APage) {
  return ColumnsUnion(APage->ClientBounds());
}

// ---- Formatting controllers ----

TdxPrintColumnController* TdxDocumentPrinterFormattingController::PrintColumns() const {
  return static_cast<TdxPrintColumnController*>(ColumnController());
}

TPoint TdxDocumentPrinterFormattingController::ColumnLocation() const {
  return PrintColumns()->ColumnLocation();
}

void TdxDocumentPrinterFormattingController::SetColumnLocation(const TPoint& AValue) {
  if (PrintColumns()->ColumnLocation() == AValue)
    return;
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
  return Construct<TdxTextBoxPrintPageController>(DocumentLayout(), PieceTable());
}

// ---- The printer ----

TdxTextBoxFloatingObjectContentPrinter::TdxTextBoxFloatingObjectContentPrinter(
    TdxTextBoxContentType* ATextBoxContentType, TdxPage* APageNumberSource,
    IdxBoxMeasurerProvider* AMeasurerProvider)
    : FTextBoxContentType(ATextBoxContentType), FPageNumberSource(APageNumberSource),
      FMeasurerProvider(AMeasurerProvider) {}

TdxTextBoxFloatingObjectContentPrinter::~TdxTextBoxFloatingObjectContentPrinter() {
  // The controller refers to the layout: it goes first.
  FController.reset();
}

TdxPieceTable* TdxTextBoxFloatingObjectContentPrinter::GetPieceTable() const {
  return static_cast<TdxPieceTable*>(FTextBoxContentType->PieceTable());
}

int32_t TdxTextBoxFloatingObjectContentPrinter::Format(int32_t AMaxHeight) {
  TdxBoxMeasurer* measurer = FMeasurerProvider->Measurer();
  TdxSimplePieceTable* saved = measurer->PieceTable();
  measurer->SetPieceTable(GetPieceTable());
  try {
    FController.reset();
    FDocumentLayout =
        std::make_unique<TdxDocumentLayout>(GetPieceTable()->DocumentModel(), FMeasurerProvider);
    FController = Construct<TdxTextBoxDocumentPrinterFormattingController>(FDocumentLayout.get(),
                                                                           GetPieceTable());
    FController->SetColumnLocation(FColumnLocation);
    FController->SetColumnSize(FColumnSize);
    const int32_t reached = FormatContent(AMaxHeight);
    FormatFinal();
    measurer->SetPieceTable(saved);
    return std::min(reached, AMaxHeight);
  } catch (...) {
    measurer->SetPieceTable(saved);
    throw;
  }
}

int32_t TdxTextBoxFloatingObjectContentPrinter::FormatContent(int32_t) {
  TdxRowsController* rows = FController->RowsController();
  if (FFrameParagraphIndex != -1)
    rows->SetFrameParagraphIndex(FFrameParagraphIndex);
  auto formatter = Construct<TdxDocumentFormatter>(FController.get());
  // A frame's text starts at its own paragraph and ends with the last one
  // the frame takes in.
  if (FFrameParagraphIndex != -1)
    formatter->SetParagraphIndex(FFrameParagraphIndex);
  int32_t steps = 0;
  while (formatter->FormatNextRow().FormattingProcess != TdxFormattingProcess::Finish)
    if (++steps > MaxFormattingSteps)
      RaiseInternalError();
  if (FFrameParagraphIndex != -1)
    FFrameParagraphIndex = formatter->ParagraphIndex();
  int32_t bottom = FColumnLocation.Y;
  if (TdxColumnCollection* columns = FController->ColumnController()->Columns())
    for (int32_t i = 0; i < columns->Count(); ++i)
      if (TdxRow* last = columns->GetItem(i)->Rows()->Last())
        bottom = std::max(bottom, last->Bounds().Bottom);
  return bottom;
}

void TdxTextBoxFloatingObjectContentPrinter::FormatFinal() {
  TdxParagraphFinalFormatter final(FDocumentLayout.get());
  final.SetPieceTable(GetPieceTable());
  if (TdxColumnCollection* columns = FController->ColumnController()->Columns())
    for (int32_t i = 0; i < columns->Count(); ++i)
      final.FormatColumn(columns->GetItem(i));
}

std::unique_ptr<TdxDocumentLayout> TdxTextBoxFloatingObjectContentPrinter::TakeDocumentLayout() {
  FController.reset();
  return std::move(FDocumentLayout);
}

int32_t TdxTextBoxFloatingObjectContentPrinter::GetEffectiveHeight() const {
  if (!FDocumentLayout || FDocumentLayout->Pages()->Empty())
    return 0;
  TdxPage* page = FDocumentLayout->Pages()->First();
  TdxColumnCollection* columns =
      page->Areas()->Empty() ? nullptr : page->Areas()->First()->Columns();
  if (!columns || columns->Empty())
    return 0;
  TdxRowCollection* rows = columns->Last()->Rows();
  if (columns->Count() == 1 && rows->Count() == 1 && rows->First()->Boxes()->Count() == 1 &&
      dynamic_cast<TdxParagraphMarkBox*>(rows->First()->Boxes()->GetItem(0)))
    return 0;
  int32_t result = 0;
  for (TdxFloatingObjectBoxList* list :
       {page->InnerBackgroundFloatingObjects(), page->InnerFloatingObjects(),
        page->InnerForegroundFloatingObjects()})
    for (int32_t i = 0; list && i < list->Count(); ++i)
      result = std::max(result, list->GetItem(i)->ExtendedBounds().Bottom);
  return rows->Empty() ? result : std::max(result, rows->Last()->Bounds().Bottom);
}

} // namespace zendrel
