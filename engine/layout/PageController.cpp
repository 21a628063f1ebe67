#include "engine/layout/PageController.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/FloatingObjectsLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphFramesLayout.h"
#include "engine/layout/TablesController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/tables/PageBoundsCalculator.h"
#include "engine/tables/Table.h"

namespace zendrel {

namespace {

int32_t ZOrderOf(const TdxFloatingObjectBox* ABox) {
  TdxFloatingObjectAnchorRun* run = ABox->PieceTable() ? ABox->GetFloatingObjectRun() : nullptr;
  TdxFloatingObjectProperties* properties = run ? run->FloatingObjectProperties() : nullptr;
  return properties ? properties->ZOrder() : 0;
}

bool IsOdd(int64_t AValue) {
  return std::llabs(AValue) % 2 == 1;
}

} // namespace

TdxPageController::TdxPageController(ConstructKey, TdxDocumentLayout* ADocumentLayout,
                                     TdxFloatingObjectsLayout* AFloatingObjectsLayout,
                                     TdxParagraphFramesLayout* AParagraphFramesLayout)
    : FDocumentLayout(ADocumentLayout), FFloatingObjectsLayout(AFloatingObjectsLayout),
      FNextPageOrdinalType(TdxRichEditSectionStartType::Continuous),
      FParagraphFramesLayout(AParagraphFramesLayout) {
  if (!FFloatingObjectsLayout) {
    FOwnFloatingObjectsLayout = std::make_unique<TdxFloatingObjectsLayout>();
    FFloatingObjectsLayout = FOwnFloatingObjectsLayout.get();
  }
  if (!FParagraphFramesLayout) {
    FOwnParagraphFramesLayout = std::make_unique<TdxParagraphFramesLayout>();
    FParagraphFramesLayout = FOwnParagraphFramesLayout.get();
  }
}

TdxPageController::~TdxPageController() = default;

void TdxPageController::AfterConstruction() {
  FPageBoundsCalculator = CreatePageBoundsCalculator();
}

int32_t TdxPageController::PageCount() const {
  return Pages()->Count();
}

TdxPageCollection* TdxPageController::Pages() const {
  return FDocumentLayout->Pages();
}

TdxPieceTable* TdxPageController::GetPieceTable() const {
  return GetDocumentModel()->MainPieceTable();
}

TdxDocumentModel* TdxPageController::GetDocumentModel() const {
  return static_cast<TdxDocumentModel*>(FDocumentLayout->DocumentModel());
}

bool TdxPageController::IsLastPageEven() const {
  return !Pages()->Empty() && Pages()->Last()->IsEven();
}

void TdxPageController::AppendFloatingObjects(const TdxFloatingObjectBoxList& ASource,
                                              TdxFloatingObjectBoxList& ATarget,
                                              int32_t ALastRunIndex) {
  std::vector<TdxFloatingObjectBox*> boxes;
  for (int32_t i = 0; i < ASource.Count(); ++i) {
    TdxFloatingObjectBox* box = ASource.GetItem(i);
    if (box->PieceTable() != GetPieceTable() || box->StartPos().RunIndex <= ALastRunIndex)
      boxes.push_back(box);
  }
  std::stable_sort(boxes.begin(), boxes.end(),
                   [](const TdxFloatingObjectBox* ALeft, const TdxFloatingObjectBox* ARight) {
                     return ZOrderOf(ALeft) < ZOrderOf(ARight);
                   });
  for (TdxFloatingObjectBox* box : boxes)
    ATarget.Add(box);
}

void TdxPageController::AppendParagraphFrames(const TdxParagraphFramesLayout& ASource,
                                              TdxParagraphFrameBoxList& ATarget,
                                              int32_t ALastRunIndex) {
  std::vector<TdxParagraphFrameBox*> frames;
  const TdxParagraphFrameBoxList& items = ASource.Items();
  for (int32_t i = 0; i < items.Count(); ++i) {
    TdxParagraphFrameBox* frame = items.GetItem(i);
    if (frame->PieceTable() != GetPieceTable() || FrameStartRunIndex(frame) <= ALastRunIndex)
      frames.push_back(frame);
  }
  std::stable_sort(frames.begin(), frames.end(),
                   [](const TdxParagraphFrameBox* ALeft, const TdxParagraphFrameBox* ARight) {
                     return ALeft->ParagraphIndex() < ARight->ParagraphIndex();
                   });
  for (TdxParagraphFrameBox* frame : frames)
    ATarget.Add(frame);
}

void TdxPageController::PageContentFormattingComplete(TdxPage* APage) {
  RaisePageFormattingComplete(APage);
}

void TdxPageController::RaisePageFormattingStarted(TdxPage* APage) {
  if (FOnPageFormattingStarted.Empty())
    return;
  TdxPageFormattingCompleteEventArgs args(APage, false);
  FOnPageFormattingStarted.Invoke(this, args);
}

void TdxPageController::RaisePageFormattingComplete(TdxPage* APage) {
  if (FOnPageFormattingComplete.Empty())
    return;
  TdxPageFormattingCompleteEventArgs args(APage, false);
  FOnPageFormattingComplete.Invoke(this, args);
}

namespace {

void RaisePlain(TdxEvent& AEvent, void* ASender) {
  if (AEvent.Empty())
    return;
  TdxEventArgs args;
  AEvent.Invoke(ASender, args);
}

} // namespace

void TdxPageController::RaisePageCountChanged() {
  RaisePlain(FOnPageCountChanged, this);
}

void TdxPageController::RaiseParagraphFramesLayoutChanged() {
  RaisePlain(FOnParagraphFramesLayoutChanged, this);
}

void TdxPageController::RaiseFloatingObjectsLayoutChanged() {
  RaisePlain(FOnFloatingObjectsLayoutChanged, this);
}

void TdxPageController::Reset(bool AKeepFloatingObjects) {
  Pages()->Clear();
  FTableStarted = false;
  SetCurrentSectionIndex(-1);
  FPageBoundsCalculator = CreatePageBoundsCalculator();
  BeginNextSectionFormatting(0);
  if (!AKeepFloatingObjects)
    ClearFloatingObjectsLayout();
  ClearParagraphFramesLayout();
  RaisePageCountChanged();
}

TdxClearInvalidatedContentResult
TdxPageController::ClearInvalidatedContentFromTheStartOfRowAtCurrentPage(
    const TdxFormatterPosition& APos, int32_t AParagraphIndex, bool AKeepFloatingObjects,
    TdxTablesController* ATablesController, bool AEmptyCurrentRow, bool& ALeaveTable) {
  ALeaveTable = false;
  if (FTableStarted && ATablesController) {
    // A change inside the open table (a floating object in a cell moved the
    // rows after it) clears only the rows of its cells; one before the
    // table leaves the table.
    const TdxTableCell* cell = ATablesController->GetCurrentCell();
    if (cell && (cell->Table()->StartParagraphIndex() <= AParagraphIndex ||
                 cell->Table()->NestedLevel() > 0))
      return TdxClearInvalidatedContentResult::ClearOnlyTableCellRows;
    ATablesController->RemoveAllTableBreaks();
    ALeaveTable = true;
  }
  return ClearInvalidatedContent(APos, AParagraphIndex, AKeepFloatingObjects, AEmptyCurrentRow);
}

TdxClearInvalidatedContentResult
TdxPageController::ClearInvalidatedContent(const TdxFormatterPosition& APos,
                                           int32_t AParagraphIndex, bool AKeepFloatingObjects,
                                           bool AEmptyCurrentRow) {
  if (!AKeepFloatingObjects) {
    FFloatingObjectsLayout->ClearFloatingObjects(APos.RunIndex);
    FParagraphFramesLayout->ClearParagraphFrames(APos.RunIndex);
  }
  FTableStarted = false;
  TdxPageCollection* pages = Pages();
  const int32_t pageIndex = pages->BinarySearchBoxIndex(APos);
  // A table that went on to the changed page left the parts of it that now
  // lie there, emptied, in the previous page's last column.
  if (pageIndex > 0 && pageIndex - 1 < pages->Count())
    if (TdxPageArea* area = pages->GetItem(pageIndex - 1)->Areas()->Last())
      if (TdxColumn* column = area->Columns()->Last())
        column->RemoveEmptyTableViewInfos();
  if (AEmptyCurrentRow && pageIndex >= pages->Count()) {
    if (!pages->Empty() && pages->Last()->IsEmpty())
      CorrectLastPageOrdinal(AParagraphIndex, pageIndex);
    return TdxClearInvalidatedContentResult::NoRestart;
  }
  if (pageIndex + 1 < pages->Count()) {
    while (pages->Count() > pageIndex + 1)
      pages->Delete(pages->Count() - 1);
    RaisePageCountChanged();
  }
  TdxPage* page = pageIndex < pages->Count() ? pages->GetItem(pageIndex) : nullptr;
  if (page)
    page->ClearInvalidatedContent(APos.RunIndex, GetPieceTable());

  TdxDocumentModel* model = GetDocumentModel();
  TdxSectionCollection* sections = model->Sections();
  const int32_t sectionIndex = model->LookupSectionIndexByParagraphIndex(AParagraphIndex);
  if (sectionIndex < 0 || sectionIndex >= sections->Count())
    RaiseInternalError();
  if (CurrentSectionIndex() < sectionIndex) {
    // Sections whose last mark is hidden run on into the next one:
    // formatting has reached the change only when it reached the first of
    // them.
    int32_t k = sectionIndex;
    while (k > 0 && !IsSectionMarkVisible(sections->GetItem(k - 1)))
      --k;
    if (CurrentSectionIndex() < k)
      return TdxClearInvalidatedContentResult::NoRestart;
  }
  SetCurrentSectionIndex(sectionIndex);
  TdxSection* section = sections->GetItem(sectionIndex);
  if (AParagraphIndex == section->FirstParagraphIndex() && APos.Offset == 0 &&
      APos.RunIndex == GetPieceTable()->Paragraphs()->GetItem(AParagraphIndex)->FirstRunIndex()) {
    SetCurrentSectionIndex(sectionIndex - 1);
    if (page)
      page->ClearInvalidatedContent(APos.RunIndex, nullptr);
    return TdxClearInvalidatedContentResult::RestartFromTheStartOfSection;
  }
  return TdxClearInvalidatedContentResult::Restart;
}

bool TdxPageController::IsSectionMarkVisible(TdxSection* ASection) const {
  TdxPieceTable* pieceTable = GetPieceTable();
  const int32_t last = ASection->LastParagraphIndex();
  if (last < 0 || last >= pieceTable->Paragraphs()->Count())
    return true;
  const int32_t runIndex = pieceTable->Paragraphs()->GetItem(last)->LastRunIndex();
  TdxTextRunBase* run = dynamic_cast<TdxTextRunBase*>(pieceTable->Runs()->GetItem(runIndex));
  return !run || !run->Hidden();
}

bool TdxPageController::CompleteCurrentPageFormatting() {
  return !Pages()->Empty() && !AppendFloatingObjectsToPage(Pages()->Last(), false);
}

void TdxPageController::CorrectLastPageOrdinal(int32_t AParagraphIndex, int32_t) {
  TdxPageCollection* pages = Pages();
  if (pages->Count() < 2)
    return;
  TdxDocumentModel* model = GetDocumentModel();
  const int32_t sectionIndex = model->LookupSectionIndexByParagraphIndex(AParagraphIndex);
  if (sectionIndex < 0 || sectionIndex >= model->Sections()->Count())
    return;
  TdxSection* section = model->Sections()->GetItem(sectionIndex);
  TdxPieceTable* pieceTable = GetPieceTable();
  const int32_t firstLogPosition =
      pieceTable->Paragraphs()->GetItem(section->FirstParagraphIndex())->LogPosition();
  const TdxDocumentModelPosition previousEnd =
      pages->GetItem(pages->Count() - 2)->GetLastPosition(pieceTable);
  if (static_cast<int64_t>(previousEnd.LogPosition()) + 1 != firstLogPosition)
    return;
  TdxPage* last = pages->Last();
  FNextPageOrdinalType = CalculateNextPageOrdinalType(section);
  const TdxCalculatePageOrdinalResult result =
      CalculatePageOrdinalCore(last->PageOrdinal(), last->NumSkippedPages(), FirstPageOfSection());
  last->SetPageOrdinal(result.PageOrdinal);
  last->SetNumSkippedPages(result.SkippedPageCount);
  FNextPageOrdinalType = TdxRichEditSectionStartType::Continuous;
}

void TdxPageController::BeginNextSectionFormatting(int32_t ASectionIndex) {
  TdxSectionCollection* sections = GetDocumentModel()->Sections();
  if (ASectionIndex < 0 || ASectionIndex >= sections->Count())
    RaiseInternalError();
  SetCurrentSectionIndex(ASectionIndex);
  TdxSection* section = sections->GetItem(ASectionIndex);
  ApplySectionStart(section);
  RestartFormattingFromTheMiddleOfSectionCore(section);
  FFirstPageOfSection = true;
}

void TdxPageController::RestartFormattingFromTheStartOfSection() {
  BeginNextSectionFormatting(CurrentSectionIndex() + 1);
}

TRect TdxPageController::CalculatePageBounds(TdxSection* ASection) {
  return FPageBoundsCalculator->CalculatePageBounds(ASection);
}

void TdxPageController::RestartFormattingFromTheMiddleOfSectionCore(TdxSection* ASection) {
  FCurrentSection = ASection;
  FPageBounds = CalculatePageBounds(ASection);
  FPageClientBounds = FPageBoundsCalculator->CalculatePageClientBounds(ASection);
  FCurrentPageClientBounds = FPageClientBounds;
  if (!Pages()->Empty() && !Pages()->Last()->IsEmpty())
    ReturnPageObjectsToLayouts(Pages()->Last());
}

// A restart inside a page lays the page's floating objects and frames out
// again.
void TdxPageController::ReturnPageObjectsToLayouts(TdxPage* APage) {
  for (TdxFloatingObjectBoxList* list :
       {APage->InnerFloatingObjects(), APage->InnerForegroundFloatingObjects(),
        APage->InnerBackgroundFloatingObjects()}) {
    if (!list)
      continue;
    for (int32_t i = 0; i < list->Count(); ++i) {
      TdxFloatingObjectBox* box = list->GetItem(i);
      FFloatingObjectsLayout->Add(box->PieceTable() ? box->GetFloatingObjectRun() : nullptr, box);
    }
  }
  APage->ClearFloatingObjects();
  if (TdxParagraphFrameBoxList* frames = APage->InnerParagraphFrames())
    for (int32_t i = 0; i < frames->Count(); ++i)
      FParagraphFramesLayout->AddParagraphFrameBox(frames->GetItem(i));
  APage->ClearParagraphFrames();
}

void TdxPageController::RestartFormattingFromTheMiddleOfSection(TdxSection* ASection) {
  RestartFormattingFromTheMiddleOfSectionCore(ASection);
  if (!Pages()->Empty()) {
    TdxPage* last = Pages()->Last();
    ApplyExistingHeaderAreaBounds(last);
    ApplyExistingFooterAreaBounds(last);
    FCurrentPageClientBounds = last->ClientBounds();
  }
  FNextPageOrdinalType = TdxRichEditSectionStartType::Continuous;
}

TdxPage* TdxPageController::GetNextPage(bool AKeepFloatingObjects) {
  if (!Pages()->Empty() && !FTableStarted)
    PageContentFormattingComplete(Pages()->Last());
  if (!AKeepFloatingObjects)
    ClearFloatingObjectsLayout();
  ClearParagraphFramesLayout();
  RefPtr<TdxPage> page(GetNextPageCore());
  page->SetPageIndex(PageCount());
  const TdxCalculatePageOrdinalResult ordinal = CalculatePageOrdinal(FFirstPageOfSection);
  page->SetPageOrdinal(ordinal.PageOrdinal);
  page->SetNumSkippedPages(ordinal.SkippedPageCount);
  page->SetNumPages(GetDocumentModel()->ExtendedDocumentProperties().FPages);
  FNextPageOrdinalType = TdxRichEditSectionStartType::Continuous;
  Pages()->Add(page.Get());
  RaisePageFormattingStarted(page.Get());
  const bool firstPageOfSection = FNextSection || FFirstPageOfSection;
  FormatHeader(page.Get(), firstPageOfSection);
  FormatFooter(page.Get(), firstPageOfSection);
  FCurrentPageClientBounds = page->ClientBounds();
  FFirstPageOfSection = false;
  FNextSection = false;
  RaisePageCountChanged();
  FPageLastRunIndex = MaxInt;
  return page.Get();
}

TdxCalculatePageOrdinalResult TdxPageController::CalculatePageOrdinal(bool AFirstPageOfSection) {
  int32_t previous = 0;
  int32_t skipped = 0;
  if (!Pages()->Empty()) {
    previous = Pages()->Last()->PageOrdinal();
    skipped = Pages()->Last()->NumSkippedPages();
  }
  return CalculatePageOrdinalCore(previous, skipped, AFirstPageOfSection);
}

TdxCalculatePageOrdinalResult
TdxPageController::CalculatePageOrdinalCore(int32_t APreviousPageOrdinal, int32_t ANumSkippedPages,
                                            bool AFirstPageOfSection) {
  TdxSection* section = CurrentSection();
  int64_t ordinal = static_cast<int64_t>(APreviousPageOrdinal) + 1;
  if (AFirstPageOfSection && section && !section->PageNumbering()->ContinueNumbering())
    ordinal = section->PageNumbering()->FirstPageNumber();
  int64_t skipped = ANumSkippedPages;
  const bool odd = IsOdd(ordinal);
  if ((FNextPageOrdinalType == TdxRichEditSectionStartType::OddPage && !odd) ||
      (FNextPageOrdinalType == TdxRichEditSectionStartType::EvenPage && odd)) {
    ++ordinal;
    ++skipped;
  }
  return TdxCalculatePageOrdinalResult{ClampToInt32(ordinal), ClampToInt32(skipped)};
}

TdxPage* TdxPageController::GetNextPageCore() {
  TdxPage* page = new TdxPage();
  page->SetBounds(FPageBounds);
  page->SetClientBounds(FPageClientBounds);
  ApplyNoteCounterRestart(CurrentSection(), TdxRichEditLineNumberingRestart::NewPage);
  return page;
}

void TdxPageController::ApplyNoteCounterRestart(TdxSection* ASection,
                                                TdxRichEditLineNumberingRestart ARestart) {
  if (!ASection)
    return;
  TdxCounters* counters = FDocumentLayout->Counters();
  const std::pair<TdxSectionFootNote*, const char16_t*> notes[] = {
      {ASection->FootNote(), TdxDocumentLayout::FootNotesCounterId},
      {ASection->EndNote(), TdxDocumentLayout::EndNotesCounterId}};
  for (const auto& [note, id] : notes) {
    if (!note || note->NumberingRestartType() != ARestart)
      continue;
    TdxCounter* counter = counters->GetCounter(id);
    if (!counter)
      counter = counters->RegisterCounter(id);
    counter->SetLastValue(note->StartingNumber());
  }
}

void TdxPageController::ApplySectionStart(TdxSection* ASection) {
  FNextPageOrdinalType = CalculateNextPageOrdinalType(ASection);
  ApplyNoteCounterRestart(ASection, TdxRichEditLineNumberingRestart::NewSection);
}

TdxRichEditSectionStartType TdxPageController::CalculateNextPageOrdinalType(TdxSection* ASection) {
  const TdxRichEditSectionStartType start = ASection->GeneralSettings()->StartType();
  if (start == TdxRichEditSectionStartType::OddPage ||
      start == TdxRichEditSectionStartType::EvenPage)
    return start;
  return TdxRichEditSectionStartType::Continuous;
}

void TdxPageController::FinalizePagePrimaryFormatting(TdxPage* APage, bool ADocumentEnded) {
  if (ADocumentEnded)
    AppendFloatingObjectsToPage(APage, true);
  const TdxPageArea* lastArea = APage->Areas()->Last();
  if (lastArea && lastArea->Section() == FCurrentSection)
    FFirstPageOfSection = false;
}

bool TdxPageController::AppendFloatingObjectsToPage(TdxPage* APage, bool ADocumentEnded) {
  if (FFloatingObjectsLayout->IsEmpty() && FParagraphFramesLayout->IsEmpty()) {
    ClearFloatingObjectsLayout();
    ClearParagraphFramesLayout();
    return true;
  }
  TdxPieceTable* pieceTable = GetPieceTable();
  const int32_t lastRunIndex =
      APage->IsEmpty() ? MaxInt : APage->GetLastPosition(pieceTable).RunIndex();
  for (const TdxFloatingObjectBoxList* list :
       {&FFloatingObjectsLayout->Items(), &FFloatingObjectsLayout->ForegroundItems(),
        &FFloatingObjectsLayout->BackgroundItems()})
    for (int32_t i = 0; i < list->Count(); ++i) {
      const TdxFloatingObjectBox* box = list->GetItem(i);
      if (box->PieceTable() == pieceTable && box->StartPos().RunIndex > lastRunIndex &&
          box->WasRestart())
        return false;
    }
  // A frame's text is off the page's rows: a frame after the page's last
  // row waits for the page that holds the text after it. At the
  // document's end no such page comes; nor at the end of the page's
  // section when the next section starts a page: its frames stay with it.
  int32_t framesLastRunIndex = ADocumentEnded ? MaxInt : lastRunIndex;
  if (const TdxPageArea* area = APage->Areas()->Last();
      !ADocumentEnded && area && area->Section() && area->Section() != FCurrentSection) {
    TdxSimpleParagraphCollection* paragraphs = pieceTable->Paragraphs();
    const int32_t last = area->Section()->LastParagraphIndex();
    if (last >= 0 && last < paragraphs->Count())
      framesLastRunIndex = std::max(framesLastRunIndex, paragraphs->GetItem(last)->LastRunIndex());
  }
  const TdxParagraphFrameBoxList& frames = FParagraphFramesLayout->Items();
  for (int32_t i = 0; i < frames.Count(); ++i) {
    const TdxParagraphFrameBox* frame = frames.GetItem(i);
    if (frame->PieceTable() == pieceTable && FrameStartRunIndex(frame) > framesLastRunIndex &&
        frame->WasRestart())
      return false;
  }
  AppendFloatingObjects(FFloatingObjectsLayout->Items(), *APage->FloatingObjects(), lastRunIndex);
  AppendFloatingObjects(FFloatingObjectsLayout->ForegroundItems(),
                        *APage->ForegroundFloatingObjects(), lastRunIndex);
  AppendFloatingObjects(FFloatingObjectsLayout->BackgroundItems(),
                        *APage->BackgroundFloatingObjects(), lastRunIndex);
  ClearFloatingObjectsLayout();
  AppendParagraphFrames(*FParagraphFramesLayout, *APage->ParagraphFrames(),
                        ADocumentEnded ? MaxInt : std::min(framesLastRunIndex, FPageLastRunIndex));
  FParagraphFramesLayout->Clear();
  return true;
}

void TdxPageController::ClearFloatingObjectsLayout() {
  FFloatingObjectsLayout->Clear();
  RaiseFloatingObjectsLayoutChanged();
}

void TdxPageController::ClearParagraphFramesLayout() {
  FParagraphFramesLayout->Clear();
  RaiseParagraphFramesLayoutChanged();
}

void TdxPageController::SetPageLastRunIndex(int32_t ARunIndex) {
  FPageLastRunIndex = ARunIndex;
  const int32_t next = ClampToInt32(static_cast<int64_t>(ARunIndex) + 1);
  FFloatingObjectsLayout->ClearFloatingObjects(next);
  FParagraphFramesLayout->ClearParagraphFrames(next);
}

void TdxPageController::ResetPageLastRunIndex() {
  FPageLastRunIndex = MaxInt;
}

void TdxPageController::RemoveLastPage() {
  if (!Pages()->Empty())
    Pages()->Delete(Pages()->Count() - 1);
  FFloatingObjectsLayout->Clear();
  FParagraphFramesLayout->Clear();
}

void TdxPageController::SetFloatingObjectsLayout(TdxFloatingObjectsLayout* ALayout) {
  FFloatingObjectsLayout = ALayout;
  if (ALayout != FOwnFloatingObjectsLayout.get())
    FOwnFloatingObjectsLayout.reset();
  RaiseFloatingObjectsLayoutChanged();
}

void TdxPageController::BeginTableFormatting() {
  if (!FTableStarted)
    FPagesBeforeTable = PageCount();
  FTableStarted = true;
}

void TdxPageController::EndTableFormatting() {
  FTableStarted = false;
  TdxPageCollection* pages = Pages();
  std::vector<RefPtr<TdxPage>> added;
  while (pages->Count() > FPagesBeforeTable) {
    added.insert(added.begin(), RefPtr<TdxPage>(pages->Last()));
    pages->Delete(pages->Count() - 1);
  }
  for (const RefPtr<TdxPage>& page : added) {
    if (!pages->Empty())
      PageContentFormattingComplete(pages->Last());
    pages->Add(page.Get());
  }
}

} // namespace zendrel
