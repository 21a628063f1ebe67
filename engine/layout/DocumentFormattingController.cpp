/*
 * Coordinates the page, page area, column and rows controllers while a piece table is laid out,
 * and decides how far back layout must go after a change. Resets, section starts and restarts pass
 * through the controllers in that order, because the later ones take the section, and in restarts
 * the column, that the earlier steps left. ResetFrom moves the requested position back to a place
 * where layout can begin, clears what follows, removes emptied boxes and then restarts the
 * controllers. Pages cut off on the way wait in a list and are freed in small portions. As pages
 * complete, the stored page count is updated and the news is passed on to subscribers.
 */
#include "engine/layout/DocumentFormattingController.h"

#include <algorithm>

#include "engine/base/EventArgs.h"
#include "engine/layout/ColumnController.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/FloatingObjectsLayout.h"
#include "engine/layout/LayoutTypeChecks.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageAreaController.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TablesController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/tables/Table.h"

namespace zendrel {

namespace {
// How many completed pages may pass before the pages' NumPages are brought
// up to date again while formatting runs.
constexpr int32_t PageCountPushInterval = 100;
} // namespace

// Stores its arguments and nothing more. The controllers do not exist until AfterConstruction has
// run, so Reset, PageCount and the rest must not be called before it.
TdxDocumentFormattingController::TdxDocumentFormattingController(
    ConstructKey, TdxDocumentLayout* ADocumentLayout, TdxPieceTable* APieceTable,
    TdxFloatingObjectsLayout* AFloatingObjectsLayout,
    TdxParagraphFramesLayout* AParagraphFramesLayout)
    : FDocumentLayout(ADocumentLayout), FPieceTable(APieceTable),
      FFloatingObjectsLayout(AFloatingObjectsLayout),
      FParagraphFramesLayout(AParagraphFramesLayout) {}

// The rows controller goes first and the page controller after the page area controller, which was
// built with a pointer to it. The column controller is held by reference, so clearing the pointer
// gives up this object's share.
TdxDocumentFormattingController::~TdxDocumentFormattingController() {
  FRowsController.reset();
  FPageAreaController.reset();
  FPageController.reset();
  FColumnController = nullptr;
}

void TdxDocumentFormattingController::AfterConstruction() {
  FPageController = CreatePageController();
  // The handlers of these two events call FRowsController, which is created further down. Nothing
  // between here and there may raise them; the reset below may, because the rows controller exists
  // by then.
  FPageController->FloatingObjectsLayoutChanged().Add(
      this, &TdxDocumentFormattingController::OnFloatingObjectsLayoutChanged);
  FPageController->ParagraphFramesLayoutChanged().Add(
      this, &TdxDocumentFormattingController::OnParagraphFramesLayoutChanged);
  FPageAreaController = CreatePageAreaController();
  // The temporary returned by the factory lives until the end of the statement, long enough for
  // SetColumnController to take a reference of its own.
  SetColumnController(CreateColumnController().Get());
  FRowsController = CreateRowController();
  // Subscribed after the first reset, which therefore raises nothing here.
  Reset(false);
  FPageController->PageFormattingStarted().Add(
      this, &TdxDocumentFormattingController::OnPageFormattingStarted);
  FPageController->PageFormattingComplete().Add(
      this, &TdxDocumentFormattingController::OnPageFormattingComplete);
  FPageController->PageCountChanged().Add(this,
                                          &TdxDocumentFormattingController::OnPageCountChanged);
  // Here the rows controller tells the coordinator that a new section begins. The handler then
  // moves all four controllers on, the rows controller included.
  FRowsController->BeginNextSectionFormatting().Add(
      this, &TdxDocumentFormattingController::OnBeginNextSectionFormatting);
}

TdxCustomDocumentModel* TdxDocumentFormattingController::DocumentModel() const {
  return FDocumentLayout->DocumentModel();
}

void TdxDocumentFormattingController::SetColumnController(TdxColumnController* AValue) {
  // Setting the same controller again leaves the held reference as it is.
  if (FColumnController.Get() != AValue)
    FColumnController = RefPtr<TdxColumnController>(AValue);
}

int32_t TdxDocumentFormattingController::PageCount() const {
  return FPageController->PageCount();
}

std::unique_ptr<TdxPageAreaController> TdxDocumentFormattingController::CreatePageAreaController() {
  return Construct<TdxPageAreaController>(FPageController.get());
}

void TdxDocumentFormattingController::Reset(bool AKeepFloatingObjects) {
  FDocumentLayout->Counters()->Reset();
  // A key typed in the first paragraph lays the document out again from
  // its start: freeing every page of a long document here made that key
  // wait for it. They go a few at a time as the new layout goes on.
  DiscardPages(0);
  // Runs after the pages have moved to the waiting list, so the page controller finds an empty
  // collection and has no long run of pages to free.
  FPageController->Reset(AKeepFloatingObjects);
  // Read after the page controller's reset, so the other three start in the section that
  // controller now stands in and not in the one it was in before.
  TdxSection* section = FPageController->CurrentSection();
  FPageAreaController->Reset(section);
  FColumnController->Reset(section);
  FRowsController->Reset(section, AKeepFloatingObjects);
}

void TdxDocumentFormattingController::BeginNextSectionFormatting(int32_t ASectionIndex) {
  FPageController->BeginNextSectionFormatting(ASectionIndex);
  TdxSection* section = FPageController->CurrentSection();
  // The column count is passed before the column controller begins the new section, so it is the
  // count held from the section that is ending. Swapping this call with the next would hand over a
  // count already changed.
  FPageAreaController->BeginSectionFormatting(section, FColumnController->TopLevelColumnsCount());
  FColumnController->BeginSectionFormatting(section);
  FRowsController->BeginSectionFormatting(section);
}

TdxFormatterPosition
TdxDocumentFormattingController::CreateFormatterPosition(const TdxDocumentModelPosition& AFrom,
                                                         bool ARoundToParagraphBoundary) {
  // Rounding drops the place inside the paragraph and gives the start of its first run, so the
  // whole paragraph counts as invalid.
  if (ARoundToParagraphBoundary) {
    TdxSimpleParagraph* paragraph = FPieceTable->Paragraphs()->GetItem(AFrom.ParagraphIndex());
    return TdxFormatterPosition::Create(paragraph->FirstRunIndex(), 0, 0);
  }
  // The offset is relative to the run: log position 120 in a run that starts at 115 gives offset
  // 5.
  return TdxFormatterPosition::Create(AFrom.RunIndex(),
                                      AFrom.LogPosition() - AFrom.RunStartLogPosition(), 0);
}

void TdxDocumentFormattingController::ClearInvalidatedContentCore(const TdxFormatterPosition& APos,
                                                                  int32_t AParagraphIndex) {
  FPageAreaController->ClearInvalidatedContent(APos);
  FColumnController->ClearInvalidatedContent(APos);
  // Looked up after the page controller has trimmed its pages, so the column is the last one that
  // survived. It is null when no page is left.
  TdxPage* page = FPageController->Pages()->Last();
  TdxColumn* column = page ? page->GetLastColumn() : nullptr;
  FRowsController->ClearInvalidatedContent(column, APos, AParagraphIndex);
}

TdxClearInvalidatedContentResult
TdxDocumentFormattingController::ClearInvalidatedContent(const TdxDocumentModelPosition& AFrom,
                                                         bool ARoundToParagraphBoundary,
                                                         bool AKeepFloatingObjects) {
  const TdxFormatterPosition pos = CreateFormatterPosition(AFrom, ARoundToParagraphBoundary);
  // Read before anything is cleared, as the page controller needs to know whether the row in
  // progress had any boxes at the time of the change.
  const bool emptyRow = FRowsController->CurrentRow()->Boxes()->Empty();
  // Moves the later pages out first, so the page controller's own clearing does not have to free
  // them. This happens before the result is known: even after NoRestart the pages behind the one
  // with the position are gone.
  DiscardPagesAfter(pos);
  const TdxClearInvalidatedContentResult result = FPageController->ClearInvalidatedContent(
      pos, AFrom.ParagraphIndex(), AKeepFloatingObjects, emptyRow);
  // Nothing has to be laid out anew, so the area, column and rows controllers keep their state and
  // formatting can go on from where it stands.
  if (result == TdxClearInvalidatedContentResult::NoRestart)
    return result;
  ClearInvalidatedContentCore(pos, AFrom.ParagraphIndex());
  return result;
}

// Narrower counterpart of ClearInvalidatedContent for a restart at a row of the current page. It
// puts no pages on the waiting list, and the page controller may answer that only rows of a table
// cell have to go or that the open table must be left.
TdxClearInvalidatedContentResult
TdxDocumentFormattingController::ClearInvalidatedContentFromTheStartOfRowAtCurrentPage(
    const TdxDocumentModelPosition& AFrom, bool ARoundToParagraphBoundary,
    bool AKeepFloatingObjects) {
  const TdxFormatterPosition pos = CreateFormatterPosition(AFrom, ARoundToParagraphBoundary);
  const bool emptyRow = FRowsController->CurrentRow()->Boxes()->Empty();
  bool leaveTable = false;
  TdxClearInvalidatedContentResult result =
      FPageController->ClearInvalidatedContentFromTheStartOfRowAtCurrentPage(
          pos, AFrom.ParagraphIndex(), AKeepFloatingObjects, FRowsController->TablesController(),
          emptyRow, leaveTable);
  if (result == TdxClearInvalidatedContentResult::NoRestart)
    return result;
  if (result == TdxClearInvalidatedContentResult::ClearOnlyTableCellRows) {
    // Only the cell's rows go: the open table's states, its view info and
    // its cell column stay, and formatting restarts in the cell.
    TdxColumn* column = FRowsController->CurrentColumn();
    // Without a current column the last column of the last page stands in; if that is missing too,
    // there are no rows to clear.
    if (!column) {
      TdxPage* page = FPageController->Pages()->Last();
      column = page ? page->GetLastColumn() : nullptr;
    }
    if (column)
      FRowsController->ClearInvalidatedContentFromTheStartOfRowAtCurrentPage(
          column, pos, AFrom.ParagraphIndex());
    // The narrower result is turned into a plain Restart, so callers need not know about the table
    // cell case.
    return TdxClearInvalidatedContentResult::Restart;
  }
  // The current column may be a cell's column. When the table is given up, rows must go on in the
  // column around it, so the switch is made before the rows are cleared.
  if (leaveTable && FRowsController->CurrentColumn())
    FRowsController->SetCurrentColumn(FRowsController->CurrentColumn()->TopLevelColumn());
  ClearInvalidatedContentCore(pos, AFrom.ParagraphIndex());
  return result;
}

void TdxDocumentFormattingController::DiscardPagesAfter(const TdxFormatterPosition& APos) {
  TdxPageCollection* pages = FPageController->Pages();
  // The page that contains the position stays. With 10 pages and a hit at index 3, keep is 4 and
  // the pages at 4 to 9 go. A negative search result gives 0 or less, and a hit on the last page
  // gives 10; both leave the list alone.
  const int32_t keep = pages->BinarySearchBoxIndex(APos) + 1;
  if (keep <= 0 || keep >= pages->Count())
    return;
  DiscardPages(keep);
  // Raised after the cut, so a subscriber that asks for the count sees the shortened list.
  RaisePageCountChanged();
}

void TdxDocumentFormattingController::DiscardPages(int32_t AKeep) {
  TdxPageCollection* pages = FPageController->Pages();
  // AKeep is the number of leading pages that stay: 0 discards the whole list, and a value at or
  // above the count discards nothing.
  if (AKeep < 0 || AKeep >= pages->Count())
    return;
  // No reserve of the exact size: while keys come faster than the worker
  // reaches the end, the pages the first key cut off are still waiting, and
  // growing the list by one page per key would copy all of them every time.
  while (pages->Count() > AKeep) {
    // Must come before the Delete: afterwards Last() would name the page before it, or nothing.
    // Taking pages from the end also spares the collection from shifting those that stay.
    FDiscardedPages.emplace_back(pages->Last());
    pages->Delete(pages->Count() - 1);
  }
}

// Frees at most ACount pages, and fewer when the list runs out; zero or a negative count frees
// none. Pages go from the back, so within one cut the earliest page is freed first and no entries
// are shifted.
void TdxDocumentFormattingController::ReleaseDiscardedPages(int32_t ACount) {
  while (ACount-- > 0 && !FDiscardedPages.empty())
    FDiscardedPages.pop_back();
}

// Removes what clearing left empty, from the inside out: the last column, then its area, then the
// page. The result is the position to go on from, which is AFrom for as long as the page survives.
TdxDocumentModelPosition
TdxDocumentFormattingController::CleanupEmptyBoxes(const TdxDocumentModelPosition& AFrom) {
  TdxPageCollection* pages = FPageController->Pages();
  TdxPage* page = pages->Last();
  // With no page there is nothing to go on from, so a fresh position for the piece table is
  // returned. ResetFrom notices the empty page list itself and starts over.
  if (!page)
    return TdxDocumentModelPosition(FPieceTable);
  page->ClearInvalidatedContent(AFrom.RunIndex(), AFrom.PieceTable());
  TdxPageAreaCollection* areas = page->Areas();
  if (!areas->Empty()) {
    TdxPageArea* area = areas->Last();
    TdxColumnCollection* columns = area->Columns();
    if (!columns->Empty()) {
      TdxColumn* column = columns->Last();
      if (column->Rows()->Empty()) {
        columns->Delete(columns->Count() - 1);
        FColumnController->CleanupEmptyBoxes(column);
      }
    }
    // A column that is left can take the new rows, so its area and page stay and the requested
    // position holds.
    if (!columns->Empty())
      return AFrom;
    areas->Delete(areas->Count() - 1);
    if (!areas->Empty())
      return AFrom;
  }
  // Reached when the page had no areas or has just lost its last one. AFrom then lies on a page
  // that no longer exists, so the end of the page before it is returned.
  pages->Delete(pages->Count() - 1);
  if (pages->Empty())
    return TdxDocumentModelPosition(FPieceTable);
  return pages->Last()->GetLastPosition(FPieceTable);
}

// Unlike CleanupEmptyBoxes, this drops the page's floating objects but leaves columns, areas and
// pages in place, because formatting goes on within the same page.
TdxDocumentModelPosition TdxDocumentFormattingController::CleanupEmptyBoxesForCurrentPage(
    const TdxDocumentModelPosition& AFrom) {
  if (TdxPage* page = FPageController->Pages()->Last())
    page->ClearFloatingObjects();
  return AFrom;
}

void TdxDocumentFormattingController::ResetFromTheStartOfRowAtCurrentPage(
    const TdxDocumentModelPosition& AFrom, bool AKeepFloatingObjects, bool AForceRestart) {
  const TdxClearInvalidatedContentResult result =
      ClearInvalidatedContentFromTheStartOfRowAtCurrentPage(AFrom, false, AKeepFloatingObjects);
  // A forced restart carries on even when nothing had to be cleared. The result is then still
  // NoRestart, which the restart below treats like an ordinary restart at a row.
  if (result == TdxClearInvalidatedContentResult::NoRestart && !AForceRestart)
    return;
  TdxDocumentModelPosition pos = CleanupEmptyBoxesForCurrentPage(AFrom);
  if (TdxPage* page = FPageController->Pages()->Last()) {
    // The page is about to receive new rows, so all later passes over it have to run again; a flag
    // left set would let the page pass as finished.
    page->SetPrimaryFormattingComplete(false);
    page->SetSecondaryFormattingComplete(false);
    page->SetCheckSpellingComplete(false);
    const TdxDocumentModelPosition first = page->GetFirstPosition(FPieceTable);
    // Counters are rolled back to the page's start, not to the row. On a page that starts at 500,
    // a position of 620 becomes 500, while one of 480 lies before the page and is kept.
    if (pos.LogPosition() >= first.LogPosition())
      pos = first;
  }
  FDocumentLayout->Counters()->ResetFrom(pos.LogPosition());
  RestartFormattingFromTheStartOfRowAtCurrentPage(result, pos);
}

void TdxDocumentFormattingController::RestartFormattingFromTheStartOfRowAtCurrentPage(
    TdxClearInvalidatedContentResult AClearResult, const TdxDocumentModelPosition&) {
  TdxPage* page = FPageController->Pages()->Last();
  // Stays null when the last page has no area, or its last area no column; the rows controller is
  // then restarted without one.
  TdxColumn* column = nullptr;
  if (page && !page->Areas()->Empty() && !page->Areas()->Last()->Columns()->Empty())
    column = page->Areas()->Last()->Columns()->Last();
  if (AClearResult == TdxClearInvalidatedContentResult::RestartFromTheStartOfSection)
    FPageController->RestartFormattingFromTheStartOfSection();
  else
    FPageController->RestartFormattingFromTheStartOfRowAtCurrentPage();
  FPageAreaController->RestartFormattingFromTheStartOfRowAtCurrentPage();
  FColumnController->RestartFormattingFromTheStartOfRowAtCurrentPage();
  FRowsController->RestartFormattingFromTheStartOfRowAtCurrentPage(
      FPageController->CurrentSection(), column);
}

// Needs a last page with at least one area and one column, as these are followed without a check.
// ResetFrom calls it after CleanupEmptyBoxes, which removes boxes that were left empty.
void TdxDocumentFormattingController::RestartFormattingFromTheStartOfSection() {
  TdxPage* page = FPageController->Pages()->Last();
  TdxPageArea* area = page->Areas()->Last();
  TdxColumn* column = area->Columns()->Last();
  FPageController->RestartFormattingFromTheStartOfSection();
  // Fetched after the page controller's restart, which may have moved to another section; the
  // calls below must agree with it.
  TdxSection* section = FPageController->CurrentSection();
  FPageAreaController->RestartFormattingFromTheStartOfSection(section, page->Areas()->Count() - 1);
  const int32_t index = area->Columns()->IndexOf(column);
  FColumnController->RestartFormattingFromTheStartOfSection(section, index);
  // The column object is kept while the section's columns are worked out anew, so it takes over
  // the new bounds at its own index. If the section now has fewer columns, say 2 with the column
  // at index 2, it keeps its old bounds.
  if (index < static_cast<int32_t>(FColumnController->ColumnsBounds().size()))
    column->SetBounds(FColumnController->ColumnsBounds()[static_cast<size_t>(index)]);
  FRowsController->RestartFormattingFromTheStartOfSection(section, column);
}

void TdxDocumentFormattingController::RestartFormattingFromTheMiddleOfSection() {
  TdxPage* page = FPageController->Pages()->Last();
  TdxPageArea* area = page->Areas()->Last();
  TdxColumn* column = area->Columns()->Last();
  // Same sequence as for the start of a section, except that the page controller is given the
  // section it is in. The section is then read back for the other controllers, as the call may
  // have changed it.
  FPageController->RestartFormattingFromTheMiddleOfSection(FPageController->CurrentSection());
  TdxSection* section = FPageController->CurrentSection();
  FPageAreaController->RestartFormattingFromTheMiddleOfSection(section, page->Areas()->Count() - 1);
  const int32_t index = area->Columns()->IndexOf(column);
  FColumnController->RestartFormattingFromTheMiddleOfSection(section, index);
  if (index < static_cast<int32_t>(FColumnController->ColumnsBounds().size()))
    column->SetBounds(FColumnController->ColumnsBounds()[static_cast<size_t>(index)]);
  FRowsController->RestartFormattingFromTheMiddleOfSection(section, column);
}

// Takes layout back to a place from which AFrom can be laid out correctly. AFrom is also an
// output: it receives the adjusted position, while the return value tells where formatting
// resumes, which is often earlier, at the start of the last remaining page.
TdxDocumentModelPosition TdxDocumentFormattingController::ResetFrom(TdxDocumentModelPosition& AFrom,
                                                                    bool AKeepFloatingObjects) {
  // Visibility comes first, since the search for later objects compares against the position that
  // would really be used and may move it back further.
  AFrom = EnsureNoLaterObjectShapedEarlierRows(EnsurePositionVisible(AFrom));
  // A change in the first paragraph leaves nothing in front of it to keep, so a full reset
  // replaces the clearing and the restart.
  if (AFrom.ParagraphIndex() == 0) {
    Reset(AKeepFloatingObjects);
    return AFrom;
  }
  // Has to come before the clearing, while the rows controller still holds the state to be saved.
  FRowsController->SaveCurrentInfo();
  const TdxClearInvalidatedContentResult clear =
      ClearInvalidatedContent(AFrom, true, AKeepFloatingObjects);
  if (clear == TdxClearInvalidatedContentResult::NoRestart) {
    // The layout stands as it is, but counters past the position are rolled back so that they are
    // not counted twice.
    FDocumentLayout->Counters()->ResetFrom(AFrom.LogPosition());
    return AFrom;
  }
  const int32_t pageCount = PageCount();
  TdxDocumentModelPosition result = CleanupEmptyBoxes(AFrom);
  // The count was taken before the cleanup, so a drop means that a page was removed. The floating
  // objects laid out for it must not shape the rows of the page that formatting now returns to.
  if (PageCount() < pageCount)
    FPageController->ClearFloatingObjectsLayout();
  TdxPage* page = FPageController->Pages()->Last();
  // The cleanup removed the last page, so layout starts over and AFrom is moved to the document's
  // start to match.
  if (!page) {
    Reset(AKeepFloatingObjects);
    AFrom = TdxDocumentModelPosition::FromParagraphStart(FPieceTable, 0);
    return AFrom;
  }
  page->SetPrimaryFormattingComplete(false);
  page->SetSecondaryFormattingComplete(false);
  page->SetCheckSpellingComplete(false);
  const TdxDocumentModelPosition first = page->GetFirstPosition(FPieceTable);
  // As formatting resumes on this page, a position inside it is pulled back to the page's first
  // one. A position before the page is kept.
  if (result.LogPosition() >= first.LogPosition())
    result = first;
  FDocumentLayout->Counters()->ResetFrom(result.LogPosition());
  // At a section's start the page controller goes back to that start; otherwise the section in
  // progress is resumed. Both ways end on the last remaining column.
  if (clear == TdxClearInvalidatedContentResult::RestartFromTheStartOfSection)
    RestartFormattingFromTheStartOfSection();
  else
    RestartFormattingFromTheMiddleOfSection();
  return result;
}

bool TdxDocumentFormattingController::IsRunVisible(int32_t ARunIndex) const {
  return FPieceTable->VisibleTextFilter()->IsRunVisible(ARunIndex);
}

bool TdxDocumentFormattingController::PositionSectionBreakAfterParagraphBreak(
    TdxSimpleParagraph* AParagraph, int32_t ARunIndex) {
  // True for a paragraph made up of nothing but a section mark. Run 0 is excluded, since no
  // paragraph can come before it to walk back to.
  return ARunIndex > 0 && AParagraph->Length() == 1 &&
         RunAs<TdxSectionRun>(FPieceTable->Runs()->GetItem(ARunIndex)) != nullptr;
}

// Walks back run by run, across paragraph borders where allowed, to a visible run that is not a
// lone section mark. A position whose run is already visible is returned unchanged.
TdxDocumentModelPosition
TdxDocumentFormattingController::EnsureRunVisible(const TdxDocumentModelPosition& APos) {
  if (IsRunVisible(APos.RunIndex()))
    return APos;
  TdxSimpleParagraphCollection* paragraphs = FPieceTable->Paragraphs();
  int32_t paragraphIndex = APos.ParagraphIndex();
  TdxSimpleParagraph* paragraph = paragraphs->GetItem(paragraphIndex);
  const TdxCustomTableCell* startCell = FPieceTable->GetParagraphCell(paragraph);
  int32_t runIndex = APos.RunIndex();
  while (runIndex >= 0) {
    // The run has left the current paragraph, so the paragraph before it is entered, unless this
    // is the first paragraph or a cell border forbids it.
    if (runIndex < paragraph->FirstRunIndex()) {
      if (paragraphIndex == 0) {
        runIndex = -1;
        break;
      }
      TdxSimpleParagraph* previous = paragraphs->GetItem(paragraphIndex - 1);
      const TdxCustomTableCell* cell = FPieceTable->GetParagraphCell(previous);
      // Never out of the cell the walk started in, nor into a cell from
      // outside a table.
      if (startCell ? cell != startCell : FPieceTable->IsParagraphInCell(previous))
        break;
      --paragraphIndex;
      paragraph = previous;
    }
    if (IsRunVisible(runIndex) && !PositionSectionBreakAfterParagraphBreak(paragraph, runIndex))
      break;
    --runIndex;
  }
  TdxDocumentModelPosition result = APos;
  // If the walk stopped at a border, the run index lies one before the paragraph: 7 for a
  // paragraph whose first run is 8, and -1 at the document's start. The log position stays that of
  // APos. EnsureParagraphVisible reads just the paragraph index, so neither reaches the final
  // position.
  result.SetRunIndex(std::max(runIndex, paragraph->FirstRunIndex() - 1));
  result.SetParagraphIndex(paragraphIndex);
  return result;
}

TdxDocumentModelPosition
TdxDocumentFormattingController::EnsureParagraphVisible(const TdxDocumentModelPosition& APos) {
  TdxSimpleParagraphCollection* paragraphs = FPieceTable->Paragraphs();
  const int32_t count = paragraphs->Count();
  int32_t i = APos.ParagraphIndex();
  auto isSectionRun = [this](int32_t ARunIndex) {
    return RunAs<TdxSectionRun>(FPieceTable->Runs()->GetItem(ARunIndex)) != nullptr;
  };
  // Steps back over section marks and over an empty paragraph right before one. With text in
  // paragraph 3, an empty 4 and a lone section mark in 5, a start at 5 goes to 4 and then to 3.
  while (i > 0) {
    TdxSimpleParagraph* paragraph = paragraphs->GetItem(i);
    if (isSectionRun(paragraph->LastRunIndex())) {
      --i;
      continue;
    }
    const bool emptyBeforeSectionMark = paragraph->Length() <= 1 && i + 1 < count &&
                                        paragraphs->GetItem(i + 1)->Length() <= 1 &&
                                        isSectionRun(paragraphs->GetItem(i + 1)->FirstRunIndex());
    if (!emptyBeforeSectionMark)
      break;
    --i;
  }
  const TdxCustomTableCell* cell = FPieceTable->GetParagraphCell(paragraphs->GetItem(i));
  // Lower limit for the next walk: inside a table cell it must not pass the cell's first
  // paragraph, elsewhere it may reach paragraph 0.
  int32_t bound = 0;
  if (auto* tableCell = dynamic_cast<const TdxTableCell*>(cell))
    bound = std::max(0, tableCell->StartParagraphIndex());
  // Goes back while the previous paragraph ends in a hidden run. If 6 ends hidden and 5 ends
  // visible, a start at 7 becomes 6. Outside a table the walk also stops in front of a table cell.
  while (i > bound) {
    TdxSimpleParagraph* previous = paragraphs->GetItem(i - 1);
    if (IsRunVisible(previous->LastRunIndex()))
      break;
    if (!cell && FPieceTable->IsParagraphInCell(previous))
      break;
    --i;
  }
  // The position is built anew from the paragraph index, so the result is a paragraph's start even
  // if APos lay in its middle.
  TdxDocumentModelPosition result = TdxDocumentModelPosition::FromParagraphStart(FPieceTable, i);
  return result;
}

TdxDocumentModelPosition
TdxDocumentFormattingController::EnsurePositionVisible(const TdxDocumentModelPosition& APos) {
  TdxDocumentModelPosition pos = EnsureRunVisible(APos);
  pos = EnsureParagraphVisible(pos);
  // The paragraph did not move, so its start is good enough. Widening to the table or frames is
  // needed only after a move, which may have landed inside one of them.
  if (pos.ParagraphIndex() == APos.ParagraphIndex())
    return pos;
  // Layout restarts at the start of the outermost table around the
  // paragraph, or of the framed paragraphs laid out with it.
  return TopLevelParagraphStart(pos.ParagraphIndex());
}

TdxDocumentModelPosition
TdxDocumentFormattingController::TopLevelParagraphStart(int32_t AParagraphIndex) const {
  TdxSimpleParagraphCollection* paragraphs = FPieceTable->Paragraphs();
  TdxSimpleParagraph* paragraph = paragraphs->GetItem(AParagraphIndex);
  auto* cell = dynamic_cast<const TdxTableCell*>(FPieceTable->GetParagraphCell(paragraph));
  if (!cell) {
    // Framed paragraphs before it share its frame's layout: a restart inside
    // them lays out the whole run again.
    int32_t first = AParagraphIndex;
    // Goes back over framed paragraphs outside tables. If 4, 5 and 6 are framed and 3 is not, a
    // start at 7 becomes 4.
    while (first > 0) {
      TdxSimpleParagraph* previous = paragraphs->GetItem(first - 1);
      if (!previous->HasFrameProperties() || FPieceTable->IsParagraphInCell(previous))
        break;
      --first;
    }
    return TdxDocumentModelPosition::FromParagraphStart(FPieceTable, first);
  }
  TdxTable* table = cell->Table();
  // Nested tables are climbed until one has no parent cell, because an inner table cannot be laid
  // out apart from the one around it.
  while (table->ParentCell())
    table = table->ParentCell()->Table();
  return TdxDocumentModelPosition::FromParagraphStart(FPieceTable, table->StartParagraphIndex());
}

namespace {

// A wrapping object or frame of APieceTable on APage, anchored at or after
// ARunIndex, that sent formatting back to rows laid out before its anchor.
// (Anchors after a change keep their old run indexes until laid out again;
// they stay at or after a position before the change.)
bool HasObjectThatRestartedFrom(TdxPage* APage, TdxSimplePieceTable* APieceTable,
                                int32_t ARunIndex) {
  // A generic lambda, because floating object boxes and frame boxes are different types that offer
  // the same three members.
  auto restarted = [&](const auto* ABox) {
    return ABox->PieceTable() == APieceTable && ABox->StartPos().RunIndex >= ARunIndex &&
           ABox->WasRestart();
  };
  for (TdxFloatingObjectBoxList* list :
       {APage->InnerFloatingObjects(), APage->InnerForegroundFloatingObjects(),
        APage->InnerBackgroundFloatingObjects()})
    for (int32_t i = 0; list && i < list->Count(); ++i)
      if (restarted(list->GetItem(i)))
        return true;
  if (TdxParagraphFrameBoxList* frames = APage->InnerParagraphFrames())
    for (int32_t i = 0; i < frames->Count(); ++i)
      if (restarted(frames->GetItem(i)))
        return true;
  return false;
}

} // namespace

// An object anchored after APos that restarted formatting at an earlier row
// shaped the page's rows before APos, which stay when layout starts again at
// APos; a fresh layout laid those rows out without it first and placed the
// object from there. Layout then starts again where the page's first row's
// paragraph starts, page by page back, until no such object is left.
TdxDocumentModelPosition TdxDocumentFormattingController::EnsureNoLaterObjectShapedEarlierRows(
    const TdxDocumentModelPosition& APos) {
  TdxDocumentModelPosition result = APos;
  TdxPageCollection* pages = FPageController->Pages();
  while (result.ParagraphIndex() > 0) {
    // Rounded to the paragraph's start, the same place at which the later clearing will cut, so
    // the page examined is the one that keeps its earlier rows.
    const int32_t index = pages->BinarySearchBoxIndex(CreateFormatterPosition(result, true));
    if (index < 0 || index >= pages->Count())
      break;
    TdxPage* page = pages->GetItem(index);
    if (page->IsEmpty() || !HasObjectThatRestartedFrom(page, FPieceTable, result.RunIndex()))
      break;
    const TdxDocumentModelPosition earlier =
        TopLevelParagraphStart(page->GetFirstPosition(FPieceTable).ParagraphIndex());
    // Each pass must move strictly back. This ends the loop when the page starts in the paragraph
    // already reached, for example when one paragraph or table fills several pages.
    if (earlier.LogPosition() >= result.LogPosition())
      break;
    // The new start may lie on an earlier page, whose rows can in turn have been shaped by an
    // object further on, so the test is repeated there.
    result = earlier;
  }
  return result;
}

// Closes a page in a fixed order: the page and rows controllers finish it, it is flagged complete,
// the count is updated, and only then are subscribers told. They therefore see a finished page and
// a current count.
void TdxDocumentFormattingController::CompletePage(TdxPage* APage, bool ADocumentEnded) {
  FPageController->FinalizePagePrimaryFormatting(APage, ADocumentEnded);
  FRowsController->OnPageFormattingComplete(FPageController->CurrentSection(), APage);
  APage->SetPrimaryFormattingComplete(true);
  const int32_t stored = FDocumentLayout->StoredPageCount();
  int32_t count = PageCount() + APage->NumSkippedPages();
  // While formatting runs the count only grows: a shorter document is known
  // only at its end.
  if (!ADocumentEnded)
    count = std::max(stored, count);
  // With 50 stored and 12 pages done, the running count stays max(50, 12) = 50 and nothing is set.
  // If the document ends there, 12 replaces 50.
  if (count != stored)
    SetPageCount(count, ADocumentEnded);
  RaisePageFormattingComplete(APage, ADocumentEnded);
}

void TdxDocumentFormattingController::NotifyDocumentFormattingComplete() {
  // The last page has no successor whose start would complete it, so it is completed here with the
  // end flag set. An empty layout raises nothing.
  if (TdxPage* page = FPageController->Pages()->Last())
    CompletePage(page, true);
}

void TdxDocumentFormattingController::SetPageCount(int32_t APageCount,
                                                   bool APrimaryFormattingFinished) {
  // Other piece tables go through the same steps but must not overwrite the document's page count.
  if (FPieceTable->IsMain())
    FDocumentLayout->SetStoredPageCount(APageCount);
  // Touching the pages at each change of the count would reformat those that show it again and
  // again. The first 100 calls after a push just raise the counter and the 101st pushes; the end
  // of the document pushes at once.
  if (!APrimaryFormattingFinished &&
      FPageCountSinceLastResetSecondaryFormatting < PageCountPushInterval) {
    ++FPageCountSinceLastResetSecondaryFormatting;
    return;
  }
  FPageCountSinceLastResetSecondaryFormatting = 0;
  TdxPageCollection* pages = FPageController->Pages();
  for (int32_t i = 0; i < pages->Count(); ++i) {
    TdxPage* page = pages->GetItem(i);
    if (page->NumPages() == APageCount)
      continue;
    page->SetNumPages(APageCount);
    // A page that does not show the count is formatted the same with any.
    if (page->SecondaryFormattingComplete() && page->ShowsPageCount()) {
      page->SetSecondaryFormattingComplete(false);
      page->SetCheckSpellingComplete(false);
      // Raised after the flags are cleared, so a subscriber that formats the page at once does not
      // find it marked as complete.
      RaiseResetSecondaryFormattingForPage(page, i);
    }
  }
}

void TdxDocumentFormattingController::OnPageFormattingStarted(
    void*, TdxPageFormattingCompleteEventArgs& AArgs) {
  RaisePageFormattingStarted(AArgs.Page());
}

void TdxDocumentFormattingController::OnPageFormattingComplete(
    void*, TdxPageFormattingCompleteEventArgs& AArgs) {
  // False because the page controller reports pages in the course of formatting; the document's
  // end comes through NotifyDocumentFormattingComplete.
  CompletePage(AArgs.Page(), false);
}

void TdxDocumentFormattingController::OnPageCountChanged(void*, TdxEventArgs&) {
  RaisePageCountChanged();
}

void TdxDocumentFormattingController::OnFloatingObjectsLayoutChanged(void*, TdxEventArgs&) {
  FRowsController->OnFloatingObjectsLayoutChanged();
}

void TdxDocumentFormattingController::OnParagraphFramesLayoutChanged(void*, TdxEventArgs&) {
  FRowsController->OnParagraphFramesLayoutChanged();
}

void TdxDocumentFormattingController::OnBeginNextSectionFormatting(
    void*, TdxBeginNextSectionFormattingEventArgs& AArgs) {
  // Ends in a call to BeginSectionFormatting on the rows controller that raised the event, so that
  // controller is entered again while its own event is being handled.
  BeginNextSectionFormatting(AArgs.SectionIndex());
}

void TdxDocumentFormattingController::RaisePageFormattingStarted(TdxPage* APage) {
  if (FOnPageFormattingStarted.Empty())
    return;
  // The event shares its argument type with the completion event; the flag is false, as the
  // document cannot be complete when a page begins.
  TdxPageFormattingCompleteEventArgs args(APage, false);
  FOnPageFormattingStarted.Invoke(this, args);
}

void TdxDocumentFormattingController::RaisePageFormattingComplete(
    TdxPage* APage, bool ADocumentFormattingComplete) {
  if (FOnPageFormattingComplete.Empty())
    return;
  TdxPageFormattingCompleteEventArgs args(APage, ADocumentFormattingComplete);
  FOnPageFormattingComplete.Invoke(this, args);
}

void TdxDocumentFormattingController::RaisePageCountChanged() {
  if (FOnPageCountChanged.Empty())
    return;
  TdxEventArgs args;
  FOnPageCountChanged.Invoke(this, args);
}

void TdxDocumentFormattingController::RaiseResetSecondaryFormattingForPage(TdxPage* APage,
                                                                           int32_t APageIndex) {
  // Without subscribers no arguments are built. The cleared flags still mark the page as due for
  // another pass.
  if (FOnResetSecondaryFormattingForPage.Empty())
    return;
  TdxResetSecondaryFormattingForPageArgs args(APage, APageIndex);
  FOnResetSecondaryFormattingForPage.Invoke(this, args);
}

} // namespace zendrel
