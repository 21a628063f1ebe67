/*
 * Lays out a document's main text in one go, keeps the finished layout, and answers questions
 * about it by page and by run. CalculateDocumentLayout runs the row formatter to its end and
 * caches the result until ResetLayout drops it. The two lookups hold no state of their own: they
 * are free functions working on whatever layout is passed in, and the service methods only forward
 * to them. Register must run before the factory hook can hand out this service.
 */
#include "engine/layout/DocumentLayoutService.h"

#include <vector>

#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/ColumnController.h"
#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/GdiBoxMeasurer.h"
#include "engine/layout/LayoutTypeChecks.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageAreaController.h"
#include "engine/layout/PageController.h"
#include "engine/layout/ParagraphBoxFormatter.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/layout/PlainPageControllers.h"
#include "engine/layout/Row.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunTypeChecks.h"
#include "engine/tables/PageBoundsCalculator.h"

namespace zendrel {

namespace {

IntfPtr<IdxDocumentLayoutService> CreateModelService(TdxDocumentModel* ADocumentModel) {
  return IntfPtr<IdxDocumentLayoutService>(new TdxModelDocumentLayoutService(ADocumentModel));
}

} // namespace

void TdxModelDocumentLayoutService::Register() {
  SetDocumentLayoutServiceFactory(&CreateModelService);
}

TdxModelDocumentLayoutService::TdxModelDocumentLayoutService(TdxDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel) {}

// The layout was built with the measurer's provider, so it is released explicitly before the
// members go, whatever order they are declared in.
TdxModelDocumentLayoutService::~TdxModelDocumentLayoutService() {
  FLayout.reset();
}

// The service owns the layout, so pointers obtained from CalculateDocumentLayout dangle after this
// call. The measurer is kept, and the next calculation reuses it.
void TdxModelDocumentLayoutService::ResetLayout() {
  FLayout.reset();
}

IntfPtr<IdxDocumentLayoutService>
TdxModelDocumentLayoutService::CreateService(TdxDocumentModel* ADocumentModel) {
  return CreateModelService(ADocumentModel);
}

// Returns the cached layout or formats a new one. The caller gets a borrowed pointer, or null when
// formatting does not finish within the step limit.
TdxDocumentLayout* TdxModelDocumentLayoutService::CalculateDocumentLayout() {
  if (FLayout)
    return FLayout.get();
  // Created on first use and then kept. The provider is given a plain pointer to the measurer, so
  // replacing one means replacing the other.
  if (!FMeasurer) {
    FMeasurer = std::make_unique<TdxGdiBoxMeasurer>(FDocumentModel, nullptr);
    FMeasurerProvider = IntfPtr<TdxExplicitBoxMeasurerProvider>(
        new TdxExplicitBoxMeasurerProvider(FMeasurer.get()));
  }
  TdxPieceTable* pieceTable = FDocumentModel->MainPieceTable();
  FMeasurer->SetPieceTable(pieceTable);
  auto layout = std::make_unique<TdxDocumentLayout>(FDocumentModel, FMeasurerProvider.Get());
  {
    // The formatter works on the controller and the controller on the layout. This block destroys
    // them in reverse order, before the layout moves into the cache.
    std::unique_ptr<TdxPlainFormattingController> controller =
        Construct<TdxPlainFormattingController>(layout.get(), pieceTable);
    std::unique_ptr<TdxDocumentFormatter> formatter =
        Construct<TdxDocumentFormatter>(controller.get());
    int64_t steps = 0;
    // The limit stops a layout that never reaches Finish. With a limit of 3, the fourth unfinished
    // row gives up; FLayout stays empty, so the next call starts over.
    while (formatter->FormatNextRow().FormattingProcess != TdxFormattingProcess::Finish)
      if (++steps > MaxFormattingSteps)
        return nullptr;
  }
  FLayout = std::move(layout);
  return FLayout.get();
}

int32_t TdxModelDocumentLayoutService::GetPageOrdinal(TdxDocumentLayout* ALayout,
                                                      TdxCustomPieceTable* APieceTable,
                                                      int32_t ALogPosition) {
  return GetLayoutPageOrdinal(ALayout, APieceTable, ALogPosition);
}

String TdxModelDocumentLayoutService::GetLayoutDependentText(TdxDocumentLayout* ALayout,
                                                             TdxCustomPieceTable* APieceTable,
                                                             int32_t ARunIndex) {
  return GetLayoutDependentRunText(ALayout, APieceTable, ARunIndex);
}

// Searches the pages for the run's box and returns its calculated text; failing that, it computes
// a value against the first page. An empty string means that neither way applied.
String GetLayoutDependentRunText(TdxDocumentLayout* ALayout, TdxCustomPieceTable* APieceTable,
                                 int32_t ARunIndex) {
  if (!ALayout || !APieceTable)
    return String();
  // A header or footer lies in one area of a page, the main text in all of
  // them, besides the areas of their paragraph frames; the pages in order
  // give the first one that shows the run.
  const auto findIn = [ARunIndex](TdxPageArea* AArea) -> const String* {
    for (int32_t c = 0; c < AArea->Columns()->Count(); ++c) {
      TdxRowCollection* rows = AArea->Columns()->GetItem(c)->Rows();
      for (int32_t r = 0; r < rows->Count(); ++r) {
        TdxBoxCollection* boxes = rows->GetItem(r)->Boxes();
        for (int32_t b = 0; b < boxes->Count(); ++b) {
          TdxBox* box = boxes->GetItem(b);
          if (box->StartPos().RunIndex != ARunIndex)
            continue;
          // Another kind of box with the same run index does not end the search. A match does,
          // even if its text is empty, since only a null pointer means not found.
          if (auto* dependent = BoxAs<TdxLayoutDependentTextBox>(box))
            return &dependent->CalculatedText();
        }
      }
    }
    return nullptr;
  };
  auto* pieceTable = dynamic_cast<TdxSimplePieceTable*>(APieceTable);
  TdxPageCollection* pages = ALayout->Pages();
  for (int32_t i = 0; i < pages->Count(); ++i) {
    TdxPage* page = pages->GetItem(i);
    std::vector<TdxPageArea*> areas;
    if (APieceTable->IsMain()) {
      for (int32_t a = 0; a < page->Areas()->Count(); ++a)
        areas.push_back(page->Areas()->GetItem(a));
    } else if (TdxPageArea* area = page->GetActiveFirstArea(APieceTable)) {
      areas.push_back(area);
    }
    // A paragraph in a frame (a page number at the foot, often) is laid
    // out in the frame's own areas.
    if (pieceTable)
      for (TdxPageArea* area : page->GetParagraphFrameAreas(pieceTable))
        areas.push_back(area);
    for (TdxPageArea* area : areas)
      if (const String* text = findIn(area))
        return *text;
  }
  // A story no page shows (a first-page footer of a section without a
  // title page) gets the text the document's first page would give it.
  auto* full = dynamic_cast<TdxPieceTable*>(APieceTable);
  // The search above only compares ARunIndex, but here it indexes the run list, so it needs a
  // range check.
  if (!full || pages->Count() == 0 || ARunIndex < 0 || ARunIndex >= full->Runs()->Count())
    return String();
  auto* run = RunAs<TdxLayoutDependentTextRun>(full->Runs()->GetItem(ARunIndex));
  auto* model = dynamic_cast<TdxDocumentModel*>(full->DocumentModel());
  if (!run || !run->FieldResultFormatting() || !model)
    return String();
  TdxFinishedPageFormatter first(full, pages->GetItem(0), ALayout->Counters());
  return run->FieldResultFormatting()->GetValue(&first, model);
}

int32_t GetLayoutPageOrdinal(TdxDocumentLayout* ALayout, TdxCustomPieceTable* APieceTable,
                             int32_t ALogPosition) {
  // Only the main text is laid out page after page; the pages are in the
  // order of their last positions.
  if (!ALayout || !APieceTable->IsMain())
    return -1;
  auto* pieceTable = static_cast<TdxSimplePieceTable*>(APieceTable);
  TdxPageCollection* pages = ALayout->Pages();
  int32_t low = 0;
  int32_t high = pages->Count();
  // Finds the first page whose last position is not before ALogPosition. With last positions 99,
  // 199 and 299, position 150 narrows the range from 0..3 to 0..1 to 1..1, the second page.
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (pages->GetItem(middle)->GetLastPosition(pieceTable).LogPosition() < ALogPosition)
      low = middle + 1;
    else
      high = middle;
  }
  // A position after the last page's end leaves low equal to the count, as does an empty page
  // list; both give -1.
  return low < pages->Count() ? pages->GetItem(low)->PageOrdinal() : -1;
}

} // namespace zendrel
