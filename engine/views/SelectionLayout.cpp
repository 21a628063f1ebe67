/*
 * Turns the selection of a view into items that lie on pages, so that each page can be asked for
 * its part. TdxSelectionLayout builds one TdxDocumentSelectionLayout per selection item, and each
 * of these files rows, table cells, pictures and floating objects under their page index. In the
 * main piece table the rows are gathered only when GetPageSelection asks for a page, while other
 * piece tables are walked whole during Update. Update has to run before GetPageSelection, which
 * throws when no layouts exist. A walk that meets text not laid out yet counts as unsuccessful,
 * and the success flag of the last layout decides whether the next Update rebuilds everything.
 */
#include "engine/views/SelectionLayout.h"

#include <algorithm>
#include <typeinfo>

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldController.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/tables/Table.h"
#include "engine/views/RectangularObjectSelectionLayout.h"
#include "engine/views/RichEditView.h"

namespace zendrel {

using TLevel = TdxDocumentLayoutDetailsLevel;

// ---- TdxTableCellSelectionLayout ----------------------------------------------------

TdxTableCellSelectionLayout::TdxTableCellSelectionLayout(TdxTableCellViewInfo* ACell,
                                                         TdxPage* APage)
    : TdxRowSelectionLayoutBase(APage), FCell(ACell) {
  // Holds the cell's view info for the life of the item; the destructor gives this reference back.
  TdxReferencedObject::AddReference(FCell);
}

TdxTableCellSelectionLayout::~TdxTableCellSelectionLayout() {
  TdxReferencedObject::Release(FCell);
}

// Reads the bounds from the table's view info on each call, so a repeated Update picks up the
// current ones. It cannot fail.
bool TdxTableCellSelectionLayout::Update() {
  SetBounds(FCell->TableViewInfo()->GetCellBounds(FCell));
  return true;
}

// ---- TdxDocumentSelectionLayout -----------------------------------------------------

TdxDocumentSelectionLayout::TdxDocumentSelectionLayout(
    TdxSelectionLayout* ASelectionLayout, std::unique_ptr<TdxDocumentLayoutPosition> AStart,
    std::unique_ptr<TdxDocumentLayoutPosition> AEnd, TdxPieceTable* APieceTable)
    : FSelectionLayout(ASelectionLayout), FPieceTable(APieceTable), FStart(std::move(AStart)),
      FEnd(std::move(AEnd)), FDocumentLayout(FStart->DocumentLayout()) {}

TdxDocumentSelectionLayout::~TdxDocumentSelectionLayout() {
  FEnd.reset();
  FStart.reset();
  FNestedItems.clear();
  FHotZones.Clear();
}

TdxRichEditView* TdxDocumentSelectionLayout::View() const {
  return FSelectionLayout->View();
}

std::unique_ptr<TdxDocumentLayoutPosition>
TdxDocumentSelectionLayout::CreateLayoutPosition(int32_t ALogPosition) {
  return FSelectionLayout->CreateDocumentLayoutPosition(ALogPosition);
}

std::unique_ptr<TdxDocumentLayoutPosition>
TdxDocumentSelectionLayout::PositionAt(int32_t ALogPosition) {
  return CreateLayoutPosition(ALogPosition);
}

// Answers null for a page without items and, unlike AddItem, leaves no empty entry behind in the
// map.
const TdxSelectionLayoutItemList* TdxDocumentSelectionLayout::GetItems(int32_t APageIndex) const {
  auto found = FNestedItems.find(APageIndex);
  return found == FNestedItems.end() ? nullptr : found->second.get();
}

void TdxDocumentSelectionLayout::AddItem(int32_t APageIndex, IdxSelectionLayoutItem* AItem) {
  std::unique_ptr<TdxSelectionLayoutItemList>& list = FNestedItems[APageIndex];
  if (!list)
    list = std::make_unique<TdxSelectionLayoutItemList>();
  list->Add(AItem);
}

// Gathers the page's rows on the first request and hands out the stored items after that. The page
// counts as collected even when CollectPage fails; the cleared flag then leaves the retry to a
// later Update, which empties the set of collected pages.
void TdxDocumentSelectionLayout::AddToPageSelection(TdxPage* APage,
                                                    TdxSelectionLayoutItemList& ATarget) {
  if (FByPage && FCollectedPages.insert(APage->PageIndex()).second && !CollectPage(APage))
    FUpdatedSuccessfully = false;
  if (const TdxSelectionLayoutItemList* items = GetItems(APage->PageIndex()))
    ATarget.AddRange(*items);
}

void TdxDocumentSelectionLayout::Draw(IdxSelectionPainter*) {
  RaiseNotImplemented();
}

// The end is exclusive: a selection from 5 to 8 is hit at 5, 6 and 7 but not at 8, and an empty
// one is never hit. The point plays no part.
bool TdxDocumentSelectionLayout::HitTest(int32_t ALogPosition, const TPoint&) {
  return FStart->LogPosition() <= ALogPosition && ALogPosition < FEnd->LogPosition();
}

// A bare caret has nothing to highlight. Marking it as updated keeps TdxSelectionLayout::Update
// from rebuilding the layouts on each call.
void TdxDocumentSelectionLayout::ForceUpdateForEmptySelection() {
  FNestedItems.clear();
  FUpdatedSuccessfully = true;
}

bool TdxDocumentSelectionLayout::Update() {
  FHotZones.Clear();
  FNestedItems.clear();
  // Forgetting the collected pages goes together with clearing the items: a page left in this set
  // would not be walked again and would come out without its rows.
  FCollectedPages.clear();
  FByPage = false;
  const bool collected = UpdateItems();
  // UpdateNestedItems stands first so that it runs even when the collection stopped early; the
  // items found so far still get their bounds.
  FUpdatedSuccessfully = UpdateNestedItems() && collected;
  return FUpdatedSuccessfully;
}

bool TdxDocumentSelectionLayout::UpdateNestedItems() {
  bool success = true;
  // Update is called before success is tested, so one failing item does not keep the later ones
  // from being updated.
  for (auto& [page, items] : FNestedItems)
    for (int32_t i = 0; i < items->Count(); ++i)
      success = items->GetItem(i)->Update() && success;
  return success;
}

// Matches by run and piece table in the background, middle and foreground lists in turn. Null
// means that this page holds no box for the run.
TdxFloatingObjectBox*
TdxDocumentSelectionLayout::FindFloatingObjectBox(TdxPage* APage, const TdxRunBase* ARun,
                                                  const TdxPieceTable* APieceTable) {
  for (TdxFloatingObjectBoxList* list :
       {APage->InnerBackgroundFloatingObjects(), APage->InnerFloatingObjects(),
        APage->InnerForegroundFloatingObjects()}) {
    // A page may have no list for a layer.
    if (!list)
      continue;
    for (int32_t i = 0; i < list->Count(); ++i) {
      TdxFloatingObjectBox* box = list->GetItem(i);
      if (box->GetFloatingObjectRun() == ARun && box->PieceTable() == APieceTable)
        return box;
    }
  }
  return nullptr;
}

IntfPtr<TdxRectangularObjectSelectionLayout> TdxDocumentSelectionLayout::CreateFloatingObjectItem(
    TdxFloatingObjectBox* ABox, int32_t AStart, TdxPieceTable* APieceTable, bool AResizable) const {
  IntfPtr<TdxRectangularObjectSelectionLayout> result =
      AResizable ? TdxRectangularObjectSelectionLayout::CreateResizableLayout(View(), ABox, AStart,
                                                                              APieceTable)
                 : IntfPtr<TdxRectangularObjectSelectionLayout>(
                       new TdxRectangularObjectSelectionLayout(View(), ABox, AStart, APieceTable));
  result->SetHitTestTransform(ABox->CreateBackwardTransformUnsafe());
  return result;
}

// Finds the case in which a single object stands for the selection. If it succeeds, UpdateItems
// adds neither anchors nor rows. A one-character selection of plain text also tries here, gets
// false and goes on to the row walk.
bool TdxDocumentSelectionLayout::TryAddRectangularObject() {
  TdxSelection* selection = View()->DocumentModel()->Selection();
  if (selection->Length() == 1 || StartsInFramedParagraph(selection))
    return TryAddRectangularObjectAt(selection->NormalizedStart(), true);
  // A field selected whole whose result is one picture selects the picture.
  const TdxField* field = TdxFieldController().FindFieldBySelection(selection);
  // The result range counts runs, not characters: a result from run 12 to run 13 is exactly one
  // run. The call below passes false, so only an inline picture is accepted there, not a floating
  // object.
  if (!field || field->PieceTable() != FPieceTable ||
      field->Result().End() - field->Result().Start() != 1)
    return false;
  return TryAddRectangularObjectAt(
      TdxDocumentModelPosition::FromRunStart(FPieceTable, field->Result().Start()).LogPosition(),
      false);
}

bool TdxDocumentSelectionLayout::StartsInFramedParagraph(TdxSelection* ASelection) const {
  const int32_t start = ASelection->NormalizedStart();
  // The paragraph lookup needs a position inside this piece table, hence the range check ahead of
  // it. Framed paragraphs inside a table cell do not count.
  if (start < 0 || start > FPieceTable->DocumentEndLogPosition())
    return false;
  auto* paragraph = static_cast<TdxParagraph*>(FPieceTable->Paragraphs()->GetItem(
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable, start)
          .ParagraphIndex()));
  return paragraph->HasFrameProperties() && !paragraph->GetCell();
}

bool TdxDocumentSelectionLayout::TryAddRectangularObjectAt(int32_t ALogPosition,
                                                           bool AFloatingObjects) {
  const int32_t start = ALogPosition;
  // The position comes from the whole selection, while this layout covers just one of its items. A
  // layout whose range does not hold the position declines.
  if (start < FStart->LogPosition() || start > FEnd->LogPosition())
    return false;
  std::unique_ptr<TdxDocumentLayoutPosition> position = PositionAt(start);
  // Page and Box are read below, so the position has to be laid out down to the box first.
  if (!position->Update(FDocumentLayout->Pages(), TLevel::Box))
    return false;
  const int32_t runIndex =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable, start).RunIndex();
  IntfPtr<TdxRectangularObjectSelectionLayout> item;
  TdxFloatingObjectBox* floating =
      AFloatingObjects ? FindFloatingObjectBox(position->Page(),
                                               FPieceTable->Runs()->GetItem(runIndex), FPieceTable)
                       : nullptr;
  if (floating) {
    item = CreateFloatingObjectItem(floating, start, FPieceTable, true);
  } else if (dynamic_cast<TdxInlinePictureBox*>(position->Box())) {
    item = TdxRectangularObjectSelectionLayout::CreateResizableLayout(View(), position->Box(),
                                                                      start, FPieceTable);
  }
  if (!item)
    return false;
  AddItem(position->Page()->PageIndex(), item.Get());
  return true;
}

// Adds the floating objects whose anchors lie in the selection, without resize handling. An anchor
// that is not laid out, or whose box is not on its page, is passed over and does not make the
// update fail.
void TdxDocumentSelectionLayout::AddFloatingObjectAnchors() {
  const int32_t from = FStart->LogPosition();
  // The limit is exclusive, so the cap is one past the document's end and a run starting at the
  // end position still takes part.
  const int32_t to = std::min(FEnd->LogPosition(), FPieceTable->DocumentEndLogPosition() + 1);
  if (from >= to)
    return;
  TdxDocumentModelPosition position =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable, from);
  TdxRunCollection* runs = FPieceTable->Runs();
  // The start of each run is kept by adding up lengths, which saves a position lookup per run. The
  // first run may begin before the selection: with from at 10 and a run of length 5 starting at 8,
  // that run is skipped and the next is tested at 13.
  int32_t runStart = position.RunStartLogPosition();
  for (int32_t i = position.RunIndex(); i < runs->Count() && runStart < to; ++i) {
    TdxRunBase* run = runs->GetItem(i);
    // The exact type (no run kind derives from the anchor run): a cast on
    // every run of a select-all costs more than placing the visible rows.
    if (typeid(*run) == typeid(TdxFloatingObjectAnchorRun) && runStart >= from) {
      std::unique_ptr<TdxDocumentLayoutPosition> anchor = PositionAt(runStart);
      if (anchor->Update(FDocumentLayout->Pages(), TLevel::Box))
        if (TdxFloatingObjectBox* box = FindFloatingObjectBox(anchor->Page(), run, FPieceTable))
          AddItem(anchor->Page()->PageIndex(),
                  CreateFloatingObjectItem(box, runStart, FPieceTable, false).Get());
    }
    runStart += run->Length();
  }
}

bool TdxDocumentSelectionLayout::CollectsByPage() const {
  return FPieceTable == View()->DocumentModel()->MainPieceTable();
}

// Walks the part of the selection that lies on one page, using the same steps as the full walk. A
// page without positions of this piece table has nothing to collect and counts as success.
bool TdxDocumentSelectionLayout::CollectPage(TdxPage* APage) {
  auto* simple = static_cast<TdxSimplePieceTable*>(FPieceTable);
  const TdxDocumentModelPosition first = APage->GetFirstPosition(simple);
  const TdxDocumentModelPosition last = APage->GetLastPosition(simple);
  if (first == TdxDocumentModelPosition::MaxValue() || !last.IsValid())
    return true;
  // The text of the page's frames may come before its first row or after
  // its last one.
  int32_t pageFirst = first.LogPosition();
  int32_t pageLast = last.LogPosition();
  for (TdxPageArea* frame : APage->GetParagraphFrameAreas(simple)) {
    pageFirst = std::min(pageFirst, frame->GetFirstPosition(simple).LogPosition());
    pageLast = std::max(pageLast, frame->GetLastPosition(simple).LogPosition());
  }
  // Cuts the selection to the page, with an exclusive end. A selection from 100 to 500 on a page
  // holding 250 to 399 gives 250 to 400; a selection from 100 to 200 gives 250 to 200, and the
  // loop does not run.
  const int32_t from = std::max(FStart->LogPosition(), pageFirst);
  const int32_t to = std::min(FEnd->LogPosition(), pageLast + 1);
  const TdxSelectionLayoutItemList* before = GetItems(APage->PageIndex());
  // The floating objects filed by UpdateItems are already updated. Counting them first lets the
  // loop at the end update just the items added here.
  const int32_t known = before ? before->Count() : 0;
  bool success = true;
  std::unique_ptr<TdxDocumentLayoutPosition> position = PositionAt(from);
  while (success && position->LogPosition() < to) {
    switch (MakeStep(position)) {
    case TStep::Continue:
      break;
    // Either outcome means that part of the page's selection could not be placed, so both end the
    // walk and report failure.
    case TStep::Stop:
    case TStep::Failed:
      success = false;
      break;
    }
  }
  if (const TdxSelectionLayoutItemList* items = GetItems(APage->PageIndex()))
    for (int32_t i = known; i < items->Count(); ++i)
      success = items->GetItem(i)->Update() && success;
  return success;
}

// The order matters: a selected picture replaces everything else, and the anchors are added before
// the rows. The result tells whether the selected text was laid out, not whether items were found.
bool TdxDocumentSelectionLayout::UpdateItems() {
  if (TryAddRectangularObject())
    return true;
  AddFloatingObjectAnchors();
  if (CollectsByPage()) {
    // Whether the text up to the selection's end is laid out: the pages
    // place their rows when asked.
    FByPage = true;
    // Tests the last selected position, never one before the start. With start 10, end 50 and the
    // document's end at 40 it is 39; with start and end both 10 the subtraction gives 9, which is
    // raised to 10.
    std::unique_ptr<TdxDocumentLayoutPosition> end = PositionAt(
        std::max(FStart->LogPosition(),
                 std::min(FEnd->LogPosition(), FPieceTable->DocumentEndLogPosition()) - 1));
    return end->Update(FDocumentLayout->Pages(), TLevel::Row);
  }
  std::unique_ptr<TdxDocumentLayoutPosition> position = PositionAt(FStart->LogPosition());
  while (position->LogPosition() < FEnd->LogPosition()) {
    switch (MakeStep(position)) {
    case TStep::Continue:
      break;
    case TStep::Stop:
    case TStep::Failed:
      return false;
    }
  }
  return true;
}

// Finds where the walk can resume after a gap in the layout, searching from the position's page
// onward. It answers -1 if the position has no valid page or no later row exists; MakeStep takes
// any answer that is not ahead of the position as a stop.
int32_t TdxDocumentSelectionLayout::NextLaidOutLogPosition(
    const TdxDocumentLayoutPosition* APosition) const {
  if (!APosition->IsValid(TLevel::Page))
    return -1;
  auto* table = static_cast<TdxSimplePieceTable*>(FPieceTable);
  const int32_t logPosition = APosition->LogPosition();
  TdxPageCollection* pages = FDocumentLayout->Pages();
  for (int32_t p = std::max(0, APosition->Page()->PageIndex()); p < pages->Count(); ++p)
    for (TdxBoxBase* area : *pages->GetItem(p)->Areas())
      for (TdxBoxBase* column : *static_cast<TdxPageArea*>(area)->Columns()) {
        TdxRowCollection* rows = static_cast<TdxColumn*>(column)->Rows();
        // The first row starting after the position.
        int32_t low = 0;
        // The binary search relies on the rows of a column being ordered by their first position.
        // With rows starting at 0, 40 and 80 and the position at 40, low moves to 2 and the answer
        // is 80, because a row starting exactly at the position does not count.
        int32_t high = rows->Count();
        while (low < high) {
          const int32_t middle = low + (high - low) / 2;
          if (rows->GetItem(middle)->GetFirstPosition(table).LogPosition() > logPosition)
            high = middle;
          else
            low = middle + 1;
        }
        if (low < rows->Count())
          return rows->GetItem(low)->GetFirstPosition(table).LogPosition();
      }
  return -1;
}

// Adds at most one item and replaces APosition with the place to go on from; some steps merely
// move ahead. Stop means that no laid-out row follows, and Failed that a position needed for the
// item could not be placed. For a single paragraph from 0 to 119 with rows starting at 0, 40 and
// 80 and no hidden text, a selection from 10 to 100 gives the items 10 to 39, 40 to 79 and 80 to
// 99.
TdxDocumentSelectionLayout::TStep
TdxDocumentSelectionLayout::MakeStep(std::unique_ptr<TdxDocumentLayoutPosition>& APosition) {
  TdxPageCollection* pages = FDocumentLayout->Pages();
  auto* simple = static_cast<TdxSimplePieceTable*>(FPieceTable);
  TdxVisibleTextFilterBase* filter = FPieceTable->VisibleTextFilter();
  // Text not laid out yet: go on from the next laid-out row, or stop.
  if (!APosition->Update(pages, TLevel::Row)) {
    const int32_t next = NextLaidOutLogPosition(APosition.get());
    // Requiring a position further on keeps the walk from standing still.
    if (next <= APosition->LogPosition())
      return TStep::Stop;
    APosition = PositionAt(next);
    return TStep::Continue;
  }
  const int32_t logPosition = APosition->LogPosition();
  auto* paragraph = static_cast<TdxParagraph*>(
      FPieceTable->Paragraphs()->GetItem(FPieceTable->FindParagraphIndex(logPosition)));
  TdxTableCell* cell = paragraph->GetCell();
  // A cell continuing a vertical merge gets no item of its own. The walk passes through its text
  // one position at a time until it leaves the cell.
  if (cell && cell->VerticalMerging() == TdxMergingState::Continue) {
    APosition = PositionAt(logPosition + 1);
    return TStep::Continue;
  }
  const int32_t rowFirst = APosition->Row()->GetFirstPosition(simple).LogPosition();
  // The row may begin after the position asked for. At position 12 in a row starting at 15, the
  // walk restarts at 15 so that the item begins with text the row really holds.
  if (logPosition < rowFirst) {
    APosition = PositionAt(rowFirst);
    return TStep::Continue;
  }

  const int32_t start = FStart->LogPosition();
  const int32_t end = FEnd->LogPosition();
  const int32_t documentEnd = FPieceTable->DocumentEndLogPosition();
  const int32_t endLimit = filter->GetPrevVisibleLogPosition(std::min(end, documentEnd), true);
  auto paragraphAt = [&](int32_t AIndex) { return FPieceTable->Paragraphs()->GetItem(AIndex); };
  // A cell is covered when even its last position lies before the exclusive end: a cell holding 20
  // to 29 is covered by a selection from 20 to 30, but not by one from 20 to 29.
  auto cellInside = [&](TdxTableCell* ACell) {
    return paragraphAt(ACell->StartParagraphIndex())->LogPosition() >= start &&
           paragraphAt(ACell->EndParagraphIndex())->EndLogPosition() < end;
  };
  int32_t e;
  if (!cell || cellInside(cell)) {
    int32_t lastParagraphEnd = paragraph->EndLogPosition();
    if (cell) {
      // Up to the outermost cell the selection covers.
      while (TdxTableCell* parent = cell->Table()->ParentCell()) {
        // A parent that spans the whole selection is merely its surroundings and not selected
        // itself, so the climb ends at the cell nested in it.
        const bool parentHoldsSelection =
            paragraphAt(parent->StartParagraphIndex())->LogPosition() <= start &&
            end <= paragraphAt(parent->EndParagraphIndex())->EndLogPosition();
        if (parentHoldsSelection)
          break;
        cell = parent;
      }
      lastParagraphEnd = paragraphAt(cell->EndParagraphIndex())->EndLogPosition();
    }
    // Chooses the nearer end. With the paragraph or cell ending at 45, a selection end of 30 gives
    // the last visible position before 30, while an end of 46 gives 45 because the selection
    // reaches past it.
    e = end - 1 < lastParagraphEnd ? filter->GetPrevVisibleLogPosition(end, true)
                                   : lastParagraphEnd;
  } else {
    // A cell selected only in part is treated like plain text: clearing the pointer makes the code
    // below build row items instead of a cell item.
    e = endLimit;
    cell = nullptr;
  }
  // The end has to be placed at row level, since comparing its column and row with those of the
  // start shows whether this stretch must be cut.
  std::unique_ptr<TdxDocumentLayoutPosition> last = PositionAt(e);
  if (!last->Update(pages, TLevel::Row))
    return TStep::Failed;

  IntfPtr<IdxSelectionLayoutItem> item;
  TdxTableCellViewInfo* cellViewInfo = cell ? APosition->TableCell() : nullptr;
  if (cellViewInfo) {
    // A cell may run on into another column. The item then ends with the cell's last row in this
    // column, and the next step continues from there with the remaining part.
    if (APosition->Column() != last->Column()) {
      std::unique_ptr<TdxRowCollection> rows = cellViewInfo->GetRows(APosition->Column());
      if (!rows->Empty()) {
        const int32_t columnEnd = rows->Last()->GetLastPosition(simple).LogPosition();
        if (columnEnd < e) {
          e = columnEnd;
          last = PositionAt(e);
          if (!last->Update(pages, TLevel::Row))
            return TStep::Failed;
        }
      }
    }
    if (TdxTableCell* parent = cell->Table()->ParentCell())
      if (cellInside(parent)) {
        APosition = PositionAt(paragraphAt(parent->EndParagraphIndex())->EndLogPosition() + 1);
        return TStep::Continue;
      }
    item = new TdxTableCellSelectionLayout(cellViewInfo, APosition->Page());
  } else if (APosition->Row() != last->Row()) {
    // A row item covers one row only, so the stretch is cut at the row's last position and the
    // following row is left to the next step.
    const int32_t rowLast = APosition->Row()->GetLastPosition(simple).LogPosition();
    if (rowLast < e) {
      e = rowLast;
      last = PositionAt(e);
      if (!last->Update(pages, TLevel::Row))
        return TStep::Failed;
    }
  }
  if (!item) {
    // The row holding the selection's start and the row reaching its end may be selected in part,
    // so both ends need character positions. Rows in between are taken whole, and row level is
    // enough for them.
    if (logPosition == start || e >= endLimit) {
      if (!APosition->Update(pages, TLevel::Character) || !last->Update(pages, TLevel::Character))
        return TStep::Failed;
      item = new TdxRowSelectionLayout(APosition.get(), last.get(), APosition->Page());
    } else {
      item = new TdxEntireRowSelectionLayout(APosition.get(), last.get(), APosition->Page());
    }
  }
  AddItem(APosition->Page()->PageIndex(), item.Get());
  // Jumps over hidden text after the item, but by at least one position, so that the walk moves
  // past e in any case.
  const int32_t next = std::max(e + 1, filter->GetNextVisibleLogPosition(e, false));
  APosition = PositionAt(next);
  return TStep::Continue;
}

// ---- TdxSelectionLayout -------------------------------------------------------------

TdxSelectionLayout::TdxSelectionLayout(TdxRichEditView* AView, int32_t APreferredPageIndex)
    : FView(AView), FPreferredPageIndex(APreferredPageIndex) {}

TdxSelectionLayout::~TdxSelectionLayout() = default;

// Deletes where the type is complete, so callers need only its declaration.
void FreeSelectionLayout(TdxSelectionLayout* ALayout) {
  delete ALayout;
}

std::unique_ptr<TdxDocumentSelectionLayout>
TdxSelectionLayout::CreateDocumentSelectionLayout(std::unique_ptr<TdxDocumentLayoutPosition> AStart,
                                                  std::unique_ptr<TdxDocumentLayoutPosition> AEnd) {
  return std::make_unique<TdxDocumentSelectionLayout>(this, std::move(AStart), std::move(AEnd),
                                                      FView->DocumentModel()->ActivePieceTable());
}

std::unique_ptr<TdxDocumentLayoutPosition>
TdxSelectionLayout::CreateDocumentLayoutPosition(int32_t ALogPosition) {
  return std::make_unique<TdxDocumentLayoutPosition>(
      FView->DocumentLayout(), FView->DocumentModel()->Selection()->PieceTable(), ALogPosition);
}

// Without the layouts the next Update builds everything anew. Layout positions handed out by
// StartLayoutPosition and EndLayoutPosition belong to these objects and must not be kept beyond
// this call.
void TdxSelectionLayout::Invalidate() {
  FDocumentSelectionLayouts.reset();
}

void TdxSelectionLayout::Update() {
  if (FDocumentSelectionLayouts && !FDocumentSelectionLayouts->empty() &&
      FDocumentSelectionLayouts->back()->UpdatedSuccessfully())
    return;
  // The worker must not change the pages while they are read.
  TdxRichEditView::TSuspendFormattingGuard guard(FView);
  FDocumentSelectionLayouts = std::make_unique<std::vector<IntfPtr<TdxDocumentSelectionLayout>>>();
  TdxSelection* selection = FView->DocumentModel()->Selection();
  TdxSelectionItems* items = selection->Items();
  for (int32_t i = 0; i < items->Count(); ++i) {
    TdxSelectionItem* item = items->GetItem(i);
    std::unique_ptr<TdxDocumentLayoutPosition> start =
        CreateDocumentLayoutPosition(item->NormalizedStart());
    start->SetLeftOffset(item->LeftOffset());
    std::unique_ptr<TdxDocumentLayoutPosition> end =
        CreateDocumentLayoutPosition(item->NormalizedEnd());
    end->SetRightOffset(item->RightOffset());
    IntfPtr<TdxDocumentSelectionLayout> layout(
        CreateDocumentSelectionLayout(std::move(start), std::move(end)).release());
    FDocumentSelectionLayouts->push_back(layout);
    // Only a lone empty item without offsets takes the short way; an offset on either side sends
    // even a selection of length zero through the normal update.
    if (selection->Length() == 0 && items->Count() == 1 && item->LeftOffset() == 0 &&
        item->RightOffset() == 0)
      layout->ForceUpdateForEmptySelection();
    else
      layout->Update();
  }
}

// The answer is null, not an empty list, when the selection does not touch the page. It does not
// call Update itself, but may still place the page's rows.
std::unique_ptr<TdxSelectionLayoutItemList> TdxSelectionLayout::GetPageSelection(TdxPage* APage) {
  if (!FDocumentSelectionLayouts)
    throw TdxInternalException(u"An internal error occurred", {});
  // A page's rows may be placed now: the worker must not change them.
  TdxRichEditView::TSuspendFormattingGuard guard(FView);
  auto result = std::make_unique<TdxSelectionLayoutItemList>();
  for (const IntfPtr<TdxDocumentSelectionLayout>& layout : *FDocumentSelectionLayouts)
    layout->AddToPageSelection(APage, *result);
  if (result->Empty())
    return nullptr;
  return result;
}

bool TdxSelectionLayout::HitTest(int32_t ALogPosition, const TPoint& ALogicalPoint) {
  // Besides refreshing the layouts, this makes sure that the list exists before the loop reads it.
  Update();
  for (const IntfPtr<TdxDocumentSelectionLayout>& layout : *FDocumentSelectionLayouts)
    if (layout->HitTest(ALogPosition, ALogicalPoint))
      return true;
  return false;
}

// Looks only at the hot zones of the last selection item; the first zone hit wins.
TdxHotZone* TdxSelectionLayout::CalculateHotZone(TdxRichEditHitTestResultCore* AResult,
                                                 TdxRichEditView* AView) {
  Update();
  TdxDocumentSelectionLayout* last = LastDocumentSelectionLayout();
  if (!last)
    return nullptr;
  for (TdxHotZone* zone : *last->HotZones())
    if (zone->HitTest(AResult->LogicalPoint(), TdxCustomDocumentModel::GetDpi(),
                      AView->ScaleFactor()))
      return zone;
  return nullptr;
}

TdxDocumentSelectionLayout* TdxSelectionLayout::LastDocumentSelectionLayout() {
  if (!FDocumentSelectionLayouts || FDocumentSelectionLayouts->empty())
    Update();
  return FDocumentSelectionLayouts->empty() ? nullptr : FDocumentSelectionLayouts->back().Get();
}

// Needs at least one selection item. The position is refreshed to character level, but the outcome
// is not reported, so callers check IsValid before reading the row or character. The first layout
// owns the result.
TdxDocumentLayoutPosition* TdxSelectionLayout::StartLayoutPosition() {
  TdxRichEditView::TSuspendFormattingGuard guard(FView);
  if (!FDocumentSelectionLayouts || FDocumentSelectionLayouts->empty())
    Update();
  TdxDocumentLayoutPosition* result = FDocumentSelectionLayouts->front()->Start();
  result->Update(FView->DocumentLayout()->Pages(), TLevel::Character);
  return result;
}

TdxDocumentLayoutPosition* TdxSelectionLayout::EndLayoutPosition() {
  TdxRichEditView::TSuspendFormattingGuard guard(FView);
  if (!FDocumentSelectionLayouts || FDocumentSelectionLayouts->empty())
    Update();
  // The last layout supplies the end, as the first one supplies the start; with a single selection
  // item both come from the same layout.
  TdxDocumentLayoutPosition* result = FDocumentSelectionLayouts->back()->End();
  result->Update(FView->DocumentLayout()->Pages(), TLevel::Character);
  return result;
}

// Compares the first position of the row's first box with that of the start character. It answers
// false when the start is not laid out or the row has no boxes; the validity test comes first
// because Row is read right after it.
bool TdxSelectionLayout::IsSelectionStartFromBeginRow() {
  TdxDocumentLayoutPosition* start = StartLayoutPosition();
  if (!start->IsValid(TLevel::Character) || start->Row()->Boxes()->Empty())
    return false;
  auto* table = static_cast<TdxSimplePieceTable*>(start->PieceTable());
  return start->Row()->Boxes()->First()->GetFirstPosition(table) ==
         start->Character()->GetFirstPosition(table);
}

} // namespace zendrel
