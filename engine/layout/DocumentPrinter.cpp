/*
 * Runs one formatting pass over a piece table and keeps the layout it yields. Format opens a
 * measuring surface, then FormatCore builds measurer, layout and controller in that order, lays
 * out the content and ends with the final pass over the finished pages. The layout and the
 * controller are shared state: the controller works on a raw pointer to the layout, so it is made
 * after it and dropped before it. The simple printer reuses this path, but runs the final pass by
 * column and can report how far down the content reaches.
 */
#include "engine/layout/DocumentPrinter.h"

#include <algorithm>

#include "engine/layout/BookmarkBoxCalculator.h"
#include "engine/layout/ColumnController.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/HeaderFooterFormatter.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/layout/Row.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/TextBoxContentPrinter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

TdxDocumentPrinter::TdxDocumentPrinter(TdxDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel) {}

TdxDocumentPrinter::~TdxDocumentPrinter() {
  // The controller refers to the layout: it goes first.
  FController.reset();
}

TdxPageCollection* TdxDocumentPrinter::Pages() const {
  return FController ? FController->PageController()->Pages() : nullptr;
}

// The controller goes first because it points into the layout that is leaving. Afterwards Pages()
// answers null, and a second call hands out null until the next formatting.
std::unique_ptr<TdxDocumentLayout> TdxDocumentPrinter::TakeDocumentLayout() {
  FController.reset();
  return std::move(FDocumentLayout);
}

TdxPieceTable* TdxDocumentPrinter::GetPieceTable() const {
  return FDocumentModel->MainPieceTable();
}

std::unique_ptr<TdxDocumentLayout>
TdxDocumentPrinter::CreateDocumentLayout(IdxBoxMeasurerProvider* AMeasurerProvider) {
  return std::make_unique<TdxDocumentLayout>(FDocumentModel, AMeasurerProvider);
}

void TdxDocumentPrinter::Format() {
  std::unique_ptr<TdxDocumentPrinterController> printer = CreatePrinterController();
  TdxGraphics* graphics = printer ? printer->BeginFormat(FDocumentModel) : nullptr;
  // Declared after printer, so it runs before printer is destroyed, also when FormatCore throws.
  // The surface thus stays open through the final pass.
  auto end = ScopeClose([&] {
    if (printer)
      printer->EndFormat();
  });
  FormatCore(graphics, UnlimitedHeight);
}

int32_t TdxDocumentPrinter::FormatCore(TdxGraphics* AGraphics, int32_t AMaxHeight) {
  // Formatting again starts from nothing: the old controller is freed while the layout it points
  // to still exists.
  FController.reset();
  FDocumentLayout.reset();
  IdxBoxMeasurerProvider* measurer = CreateMeasurer(AGraphics, AMaxHeight);
  FDocumentLayout = CreateDocumentLayout(measurer);
  FController = CreateFormattingController(FDocumentLayout.get());
  const int32_t reached = FormatContent(AMaxHeight);
  FormatFinal();
  // The last row may end below the limit: a limit of 500 with 520 reached answers 500.
  return std::min(reached, AMaxHeight);
}

int32_t TdxDocumentPrinter::FormatContent(int32_t AMaxHeight) {
  // Carries page numbering for fields only.
  TdxPage scratch(GetPageNumberSource());
  scratch.SetPageOrdinal(1);
  TdxRowsController* rows = FController->RowsController();
  // The frame index goes into the rows controller before formatting and comes back after it. If
  // the controller ends with -1, the field keeps its earlier value for the next run.
  if (FFrameParagraphIndex != -1)
    rows->SetFrameParagraphIndex(FFrameParagraphIndex);
  TdxContentHeightFormatter formatter{GetPieceTable(), rows, &scratch, FNumberingSection};
  const int32_t reached = formatter.Format(AMaxHeight, FController.get());
  if (rows->FrameParagraphIndex() != -1)
    FFrameParagraphIndex = rows->FrameParagraphIndex();
  return reached;
}

// Needs both the layout and the controller, since Pages() is reached through the controller.
void TdxDocumentPrinter::FormatFinal() {
  TdxParagraphFinalFormatter final(FDocumentLayout.get());
  final.SetPieceTable(GetPieceTable());
  final.BookmarkCalculator()->SetExportToPdf(true);
  FormatFinalPages(final);
}

void TdxDocumentPrinter::FormatFinalPages(TdxParagraphFinalFormatter& AFormatter) {
  AFormatter.FormatPages(Pages());
}

// ---- TdxSimpleDocumentPrinter --------------------------------------------------------

TdxColumnCollection* TdxSimpleDocumentPrinter::Columns() const {
  return Controller() ? Controller()->ColumnController()->Columns() : nullptr;
}

// FormatCore calls this before any content is laid out, so FColumnLocation and FColumnSize must be
// set before formatting starts; later changes wait for the next run.
std::unique_ptr<TdxDocumentFormattingController>
TdxSimpleDocumentPrinter::CreateFormattingController(TdxDocumentLayout* ADocumentLayout) {
  std::unique_ptr<TdxDocumentPrinterFormattingController> result =
      CreateSimpleFormattingController(ADocumentLayout, GetPieceTable());
  result->SetColumnLocation(FColumnLocation);
  result->SetColumnSize(FColumnSize);
  return result;
}

// Separate from CreateFormattingController so that a derived printer can supply another controller
// and still get the column location and size.
std::unique_ptr<TdxDocumentPrinterFormattingController>
TdxSimpleDocumentPrinter::CreateSimpleFormattingController(TdxDocumentLayout* ADocumentLayout,
                                                           TdxPieceTable* APieceTable) {
  return Construct<TdxDocumentPrinterFormattingController>(ADocumentLayout, APieceTable);
}

int32_t TdxSimpleDocumentPrinter::GetRowBottom(TdxRow* ARow) const {
  return ARow->Bounds().Bottom;
}

void TdxSimpleDocumentPrinter::FormatFinalPages(TdxParagraphFinalFormatter& AFormatter) {
  if (TdxColumnCollection* columns = Columns())
    for (int32_t i = 0; i < columns->Count(); ++i)
      AFormatter.FormatColumn(columns->GetItem(i));
}

// The result is a bottom coordinate, not a distance from the column's top, and is never below 0
// unless GetRowBottom is the only caller's concern: floating objects start from 0 and the last row
// can only raise it. With a last row ending at 300 and a floating object ending at 420 it is 420.
int32_t TdxSimpleDocumentPrinter::GetEffectiveHeight() const {
  TdxPageCollection* pages = Pages();
  TdxColumnCollection* columns = Columns();
  if (!pages || pages->Empty() || !columns || columns->Empty())
    return 0;
  TdxRowCollection* rows = columns->Last()->Rows();
  // A lone paragraph mark counts as no content, and this returns before floating objects are
  // measured.
  if (columns->Count() == 1 && rows->Count() == 1 && rows->First()->Boxes()->Count() == 1 &&
      dynamic_cast<TdxParagraphMarkBox*>(rows->First()->Boxes()->GetItem(0)))
    return 0;
  TdxPage* page = pages->First();
  int32_t result = 0;
  for (TdxFloatingObjectBoxList* list :
       {page->InnerBackgroundFloatingObjects(), page->InnerFloatingObjects(),
        page->InnerForegroundFloatingObjects()})
    for (int32_t i = 0; list && i < list->Count(); ++i)
      result = std::max(result, list->GetItem(i)->ExtendedBounds().Bottom);
  return rows->Empty() ? result : std::max(result, GetRowBottom(rows->Last()));
}

} // namespace zendrel
