/*
 * Turns the end of a mouse drag into model changes: the drop point is hit-tested down to a row,
 * the row gives a log position, and the anchor run is moved there or, when it is there already,
 * only gets new offsets. CalculateLogPosition stores the hit test result from which the later
 * steps read page, column, cell and point, so it has to run before them. Corners and bounds are in
 * layout units and are converted to model units for the object's properties. When no target is
 * accepted, the anchor stays where it was.
 */
#include "engine/views/FloatingObjectLayoutModifier.h"

#include <algorithm>
#include <optional>

#include "engine/base/Exceptions.h"
#include "engine/fields/FieldRuns.h"
#include "engine/formatting/StyleBase.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/FloatingObjectPositionCalculator.h"
#include "engine/layout/Page.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/Row.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunInsertedHistoryItems.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/tables/TableSelectionCommandBases.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"

namespace zendrel {

namespace {

using TModifierDetailsLevel = TdxDocumentLayoutDetailsLevel;
using TAction = TdxDocumentModelChangeAction;

// Called from the constructor's initializer list, so a null run or a model of another class raises
// before the constructor's body starts.
TdxDocumentModel* FullModelOf(TdxFloatingObjectAnchorRun* ARun) {
  if (!ARun)
    RaiseArgumentNil(u"ARun");
  auto result = dynamic_cast<TdxDocumentModel*>(ARun->DocumentModel());
  if (!result)
    RaiseInternalError();
  return result;
}

TdxDocumentModelPosition PositionOf(TdxPieceTable* APieceTable, int32_t ALogPosition) {
  return TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(APieceTable, ALogPosition);
}

} // namespace

TdxFloatingObjectLayoutModifier::TdxFloatingObjectLayoutModifier(
    IdxRichEditControl* AControl, TdxFloatingObjectAnchorRun* ARun,
    int32_t AFloatingObjectAnchorRunIndex)
    : FControl(AControl), FRun(ARun), FDocumentModel(FullModelOf(ARun)),
      FFloatingObjectAnchorRunIndex(AFloatingObjectAnchorRunIndex) {
  if (!AControl)
    RaiseArgumentNil(u"AControl");
}

// Defined here, where the hit test result is a complete type; the header only declares that class,
// and the unique_ptr needs the full definition to delete it.
TdxFloatingObjectLayoutModifier::~TdxFloatingObjectLayoutModifier() = default;

TdxPieceTable* TdxFloatingObjectLayoutModifier::ActivePieceTable() const {
  return FDocumentModel->ActivePieceTable();
}

// Raises instead of returning null, so callers use the view without a test.
TdxRichEditView* TdxFloatingObjectLayoutModifier::ActiveView() const {
  IdxInnerControl* inner = FControl->InnerControl();
  TdxRichEditView* view = inner ? inner->ActiveView() : nullptr;
  if (!view)
    RaiseInternalError();
  return view;
}

// ---- Commit ----

void TdxFloatingObjectLayoutModifier::Commit(const TPoint& APhysicalPoint) {
  // Two batches, not one: the layout has to lose the object before CommitCore examines the drop
  // point, or the hit test would meet text still arranged around the old place.
  InBatchUpdate(*FDocumentModel, [&] { SetExcludeFromLayout(true); });
  InBatchUpdate(*FDocumentModel, [&] {
    SetExcludeFromLayout(false);
    CommitCore(APhysicalPoint);
  });
}

void TdxFloatingObjectLayoutModifier::SetExcludeFromLayout(bool AValue) {
  FRun->SetExcludeFromLayout(AValue);
  ReportAnchorParagraphChanges(false);
}

// Applies the change actions of the object's properties to whole paragraphs, from the first run of
// the first one to the last run of the anchor's. With the anchor in paragraph 5, true covers
// paragraphs 4 and 5 and false only 5; in paragraph 0 both cover just that one.
void TdxFloatingObjectLayoutModifier::ReportAnchorParagraphChanges(bool AFromPreviousParagraph) {
  TdxPieceTable* table = ActivePieceTable();
  const int32_t paragraphIndex = PositionOf(table, AnchorLogPosition()).ParagraphIndex();
  const int32_t firstParagraph =
      AFromPreviousParagraph ? std::max(paragraphIndex - 1, 0) : paragraphIndex;
  table->ApplyChangesCore(FRun->FloatingObjectProperties()->BatchUpdateChangeActions(),
                          table->Paragraphs()->GetItem(firstParagraph)->FirstRunIndex(),
                          table->Paragraphs()->GetItem(paragraphIndex)->LastRunIndex());
}

// The second try is for a position that cannot take the anchor, such as the end of a field result.
// The test against the document end keeps position + 1 within the range TryPlaceAnchor accepts. If
// both tries fail, no offset and no anchor changes.
void TdxFloatingObjectLayoutModifier::CommitCore(const TPoint& APhysicalPoint) {
  const int32_t position = CalculateLogPosition(APhysicalPoint);
  if (!TryPlaceAnchor(position) && position < ActivePieceTable()->DocumentEndLogPosition())
    TryPlaceAnchor(position + 1);
}

// ---- The target position ----

int32_t TdxFloatingObjectLayoutModifier::CalculateLogPosition(const TPoint& APhysicalPoint) {
  TdxPieceTable* table = ActivePieceTable();
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(table);
  request.PhysicalPoint = APhysicalPoint;
  request.Accuracy = 0;
  request.DetailsLevel = TModifierDetailsLevel::Row;
  request.IgnoreInvalidAreas = true;
  TdxRichEditView* view = ActiveView();
  // This lookup and the hit test below are both non-strict, so a point beside the text can still
  // yield a page and a row.
  FPageViewInfo = view->GetPageViewInfoFromPoint(APhysicalPoint, false);
  FCurrentHitTestResult.reset();
  FCurrentHitTestResult = view->HitTestCore(request, false);
  // Without a valid row the answer is the document start. TryPlaceAnchor then goes no further than
  // new offsets for an anchor already at 0, because a move needs a valid row.
  if (!FPageViewInfo || !FPageViewInfo->Page() || !IsHitValidTo(TModifierDetailsLevel::Row))
    return 0;

  TdxPage* page = FPageViewInfo->Page();
  const int32_t lastParagraph = page->GetLastPosition(table).ParagraphIndex();
  const TdxDocumentModelPosition rowStart = FCurrentHitTestResult->Row()->GetFirstPosition(table);
  const int32_t paragraphCount = table->Paragraphs()->Count();
  // The search starts at the paragraph of the hit row, not at the row itself. If paragraph 7 holds
  // the row and began on this page, its start is returned although it may lie above the row; if it
  // began on an earlier page, paragraph 8 is tried next, up to the last paragraph on the page.
  for (int32_t i = std::max(rowStart.ParagraphIndex(), 0); i <= lastParagraph && i < paragraphCount;
       ++i) {
    const int32_t start = table->Paragraphs()->GetItem(i)->LogPosition();
    if (IsPageContainsLogPosition(page, table, start))
      return start;
  }
  // No paragraph from the row onwards starts on this page. The anchor may keep its place if it is
  // on the page and not after the start of the hit row.
  const int32_t anchor = AnchorLogPosition();
  if (IsPageContainsLogPosition(page, table, anchor) && anchor <= rowStart.LogPosition())
    return anchor;
  // The page's first position is derived from the page before: if that one ends at 1499, the
  // result is 1500. The first page has no predecessor, and piece tables other than the main one
  // are not followed from page to page, so both give 0.
  const int32_t pageIndex = page->PageIndex();
  TdxPageCollection* pages = view->DocumentLayout()->Pages();
  if (pageIndex <= 0 || pageIndex > pages->Count() || !table->IsMain())
    return 0;
  return pages->GetItem(pageIndex - 1)->GetLastPosition(table).LogPosition() + 1;
}

bool TdxFloatingObjectLayoutModifier::IsPageContainsLogPosition(TdxPage* APage,
                                                                TdxPieceTable* APieceTable,
                                                                int32_t ALogPosition) {
  TdxPageCollection* pages = ActiveView()->DocumentLayout()->Pages();
  if (pages->Count() == 0)
    return false;
  // A position after the last page counts as the last page's.
  const int32_t index =
      std::min(pages->BinarySearchBoxIndex(APieceTable, ALogPosition), pages->Count() - 1);
  // Pages are compared by identity, so APage must come from the current layout.
  return pages->GetItem(index) == APage;
}

// ---- Placing the anchor ----

int32_t TdxFloatingObjectLayoutModifier::AnchorLogPosition() const {
  return ActivePieceTable()->GetRunLogPosition(FRun);
}

// Returns false when the position is refused, and true once the offsets or the anchor have
// changed. Everything that can refuse is tested before the first change to the model.
bool TdxFloatingObjectLayoutModifier::TryPlaceAnchor(int32_t ALogPosition) {
  TdxPieceTable* table = ActivePieceTable();
  if (ALogPosition < 0 || ALogPosition > table->DocumentEndLogPosition())
    return false;
  TdxDocumentModelPosition target = PositionOf(table, ALogPosition);
  if (dynamic_cast<TdxFieldResultEndRun*>(table->Runs()->GetItem(target.RunIndex())))
    return false;
  // The anchor is already at the target, so no run is split and no move enters the history.
  if (ALogPosition == AnchorLogPosition())
    return ChangeOffsetsOnly(ALogPosition);
  // A refused drop leaves the text as it was: the checks come before the
  // run at the target is split.
  int32_t rowTop = 0;
  if (!IsHitValidTo(TModifierDetailsLevel::Row) || !TryGetRowTop(ALogPosition, rowTop))
    return false;
  auto item = std::make_unique<TdxFloatingObjectAnchorRunMovedHistoryItem>(table);
  // The anchor can only go between runs. For a run starting at 120 and a target of 125 the split
  // is at offset 5, and the lookup is repeated because 125 now starts a run of its own with
  // another index.
  if (ALogPosition != target.RunStartLogPosition()) {
    table->SplitTextRun(target.ParagraphIndex(), target.RunIndex(),
                        ALogPosition - target.RunStartLogPosition());
    target = PositionOf(table, ALogPosition);
  }
  // Looked up after the split, which shifts the index of the anchor's run when the split run lies
  // before it.
  const TdxDocumentModelPosition anchor = PositionOf(table, AnchorLogPosition());
  item->SetRunIndex(anchor.RunIndex());
  item->SetParagraphIndex(anchor.ParagraphIndex());
  item->SetNewRunIndex(target.RunIndex());
  item->SetNewParagraphIndex(target.ParagraphIndex());
  MoveAnchor(std::move(item), rowTop);
  return true;
}

// Treats each axis on its own: an alignment is replaced by an offset, while an existing offset
// grows by the distance dragged. A corner going from X 100 to 140 adds 40 layout units, converted
// to model units. The sums are made in 64 bits and clamped, so extreme coordinates cannot
// overflow.
bool TdxFloatingObjectLayoutModifier::ChangeOffsetsOnly(int32_t ALogPosition) {
  TdxFloatingObjectProperties* properties = FRun->FloatingObjectProperties();
  if (properties->HorizontalPositionAlignment() != TdxRichEditShapeHorizontalAlignment::None)
    TurnHorizontalAlignmentIntoOffset();
  else
    properties->SetHorizontalOffset(ClampToInt32(
        int64_t(properties->HorizontalOffset()) +
        ToModelUnits(ClampToInt32(int64_t(FCurrentTopLeftCorner.X) - FOldTopLeftCorner.X))));
  if (properties->VerticalPositionAlignment() != TdxRichEditShapeVerticalAlignment::None)
    TurnVerticalAlignmentIntoOffsetAt(ALogPosition);
  else
    properties->SetVerticalOffset(ClampToInt32(
        int64_t(properties->VerticalOffset()) +
        ToModelUnits(ClampToInt32(int64_t(FCurrentTopLeftCorner.Y) - FOldTopLeftCorner.Y))));
  ReportAnchorParagraphChanges(true);
  return true;
}

void TdxFloatingObjectLayoutModifier::MoveAnchor(
    std::unique_ptr<TdxFloatingObjectAnchorRunMovedHistoryItem> AItem, int32_t ARowTop) {
  TdxFloatingObjectProperties* properties = FRun->FloatingObjectProperties();
  // Both flags are read before the conversions below, which reset the alignments to None. Read
  // later, they would send a converted axis through the second offset calculation at the end and
  // overwrite its result.
  const bool horizontalAligned =
      properties->HorizontalPositionAlignment() != TdxRichEditShapeHorizontalAlignment::None;
  const bool verticalAligned =
      properties->VerticalPositionAlignment() != TdxRichEditShapeVerticalAlignment::None;
  if (horizontalAligned)
    TurnHorizontalAlignmentIntoOffset();
  if (verticalAligned)
    TurnVerticalAlignmentIntoOffset(ARowTop);

  TdxPieceTable* table = ActivePieceTable();
  // Copied out because the item is handed over to the history below.
  const int32_t oldRun = AItem->RunIndex();
  const int32_t newRun = AItem->NewRunIndex();
  const int32_t newParagraph = AItem->NewParagraphIndex();
  AddAndExecute(FDocumentModel->History(), std::move(AItem));
  // The range spans the old place, the new place and the smallest disturbed run. With 12 as that
  // run, an old index of 20 and a new one of 9, it is 9 to 21.
  table->ApplyChangesCore({TAction::Redraw, TAction::ResetPrimaryLayout},
                          std::min({FMinAffectedRunIndex, oldRun, newRun}),
                          std::max(oldRun, newRun) + 1);
  properties->SetLayoutInTableCell(table->Paragraphs()->GetItem(newParagraph)->IsInCell());

  // The text the anchor split at its old place becomes one run again. The
  // run before that place keeps its index when the anchor moved on, and
  // moves one up when the anchor moved back before it.
  if (oldRun >= 1) {
    // With the anchor going from run 5 to 9, run 4 stays and its former second neighbour becomes
    // 5, so 4 and 5 are the pair to join. Going from 5 to 2, the runs between move up by one and
    // the pair is 5 and 6.
    const int32_t before = newRun > oldRun ? oldRun - 1 : oldRun;
    TdxTextRunCollection* runs = table->Runs();
    if (before + 1 < runs->Count() && runs->GetItem(before)->CanJoinWith(runs->GetItem(before + 1)))
      table->JoinTextRuns(PositionOf(table, table->GetRunLogPosition(before)).ParagraphIndex(),
                          before);
  }

  // An axis that had an offset keeps its position type, but the offset is measured afresh from the
  // hit point. Adding the drag distance, as ChangeOffsetsOnly does, would not do here, since the
  // anchor itself has moved.
  const TPoint& hit = FCurrentHitTestResult->LogicalPoint();
  if (!horizontalAligned) {
    TdxFloatingObjectTargetPlacementInfo info;
    FillPlacementInfo(info, hit.X, 0);
    properties->SetHorizontalOffset(
        TdxFloatingObjectHorizontalPositionCalculator(
            FDocumentModel->ToDocumentLayoutUnitConverter())
            .CalculateFloatingObjectOffsetX(properties->HorizontalPositionType(), hit.X, info));
  }
  if (!verticalAligned) {
    TdxFloatingObjectTargetPlacementInfo info;
    FillPlacementInfo(info, 0, ARowTop);
    properties->SetVerticalOffset(
        TdxFloatingObjectVerticalPositionCalculator(FDocumentModel->ToDocumentLayoutUnitConverter())
            .CalculateFloatingObjectOffsetY(properties->VerticalPositionType(), hit.Y, info));
  }
}

// ---- Alignments into offsets ----

void TdxFloatingObjectLayoutModifier::TurnHorizontalAlignmentIntoOffset() {
  // The offset becomes relative to the cell under the drop point, else to the column, else to 0. A
  // corner at X 340 over a column starting at 100 gives 240 layout units before conversion.
  TdxFloatingObjectProperties* properties = FRun->FloatingObjectProperties();
  properties->SetHorizontalPositionAlignment(TdxRichEditShapeHorizontalAlignment::None);
  properties->SetHorizontalPositionType(TdxRichEditShapeRelativeHorizontalPosition::Column);
  int32_t leftEdge = 0;
  if (FCurrentHitTestResult && FCurrentHitTestResult->TableCell())
    leftEdge = GetTableCellBounds(FCurrentHitTestResult->TableCell()).Left;
  else if (IsHitValidTo(TModifierDetailsLevel::Column) && FCurrentHitTestResult->Column())
    leftEdge = FCurrentHitTestResult->Column()->Bounds().Left;
  properties->SetHorizontalOffset(
      ToModelUnits(ClampToInt32(int64_t(FCurrentTopLeftCorner.X) - leftEdge)));
}

void TdxFloatingObjectLayoutModifier::TurnVerticalAlignmentIntoOffsetAt(int32_t ALogPosition) {
  int32_t rowTop = 0;
  // The validity test has to come first, as TryGetRowTop dereferences the hit test result.
  const bool found = IsHitValidTo(TModifierDetailsLevel::Row) && TryGetRowTop(ALogPosition, rowTop);
  TurnVerticalAlignmentIntoOffset(found ? std::optional<int32_t>(rowTop) : std::nullopt);
}

void TdxFloatingObjectLayoutModifier::TurnVerticalAlignmentIntoOffset(
    std::optional<int32_t> ARowTop) {
  TdxFloatingObjectProperties* properties = FRun->FloatingObjectProperties();
  // Alignment and position type change even when there is no row top; only the offset depends on
  // it.
  properties->SetVerticalPositionAlignment(TdxRichEditShapeVerticalAlignment::None);
  properties->SetVerticalPositionType(TdxRichEditShapeRelativeVerticalPosition::Paragraph);
  if (!ARowTop)
    return;
  TdxFloatingObjectTargetPlacementInfo info;
  FillPlacementInfo(info, 0, *ARowTop);
  properties->SetVerticalOffset(
      TdxFloatingObjectVerticalPositionCalculator(FDocumentModel->ToDocumentLayoutUnitConverter())
          .CalculateFloatingObjectOffsetY(TdxRichEditShapeRelativeVerticalPosition::Paragraph,
                                          FCurrentHitTestResult->LogicalPoint().Y, info));
}

bool TdxFloatingObjectLayoutModifier::TryGetRowTop(int32_t ALogPosition, int32_t& ATop) {
  TdxDocumentLayout* layout = ActiveView()->DocumentLayout();
  TdxPage* hitPage = FCurrentHitTestResult->Page();
  // The hit page is passed as the preferred page, with -1 for none. A position laid out on another
  // page fails, because its row top could not be related to the drop point.
  std::unique_ptr<TdxDocumentLayoutPosition> position = layout->CreateLayoutPosition(
      ActivePieceTable(), ALogPosition, hitPage ? hitPage->PageIndex() : -1);
  if (!position->Update(layout->Pages(), TModifierDetailsLevel::Row) ||
      position->Page() != hitPage || !position->Row())
    return false;
  ATop = position->Row()->Bounds().Top;
  return true;
}

// Describes the surroundings of the drop point to the offset calculators. Inside a table cell the
// cell's bounds stand for column, page and client area alike, so offsets are measured within the
// cell. The hit must have a page.
void TdxFloatingObjectLayoutModifier::FillPlacementInfo(TdxFloatingObjectTargetPlacementInfo& AInfo,
                                                        int32_t AOriginX, int32_t AOriginY) const {
  AInfo.Init();
  TdxPage* page = FCurrentHitTestResult->Page();
  if (TdxTableCellViewInfo* cell = FCurrentHitTestResult->TableCell()) {
    const TRect bounds = GetTableCellBounds(cell);
    AInfo.SetColumnBounds(bounds);
    AInfo.FPageBounds = bounds;
    AInfo.FPageClientBounds = bounds;
  } else {
    AInfo.FPageBounds = page->Bounds();
    AInfo.FPageClientBounds = page->ClientBounds();
    if (TdxColumn* column = FCurrentHitTestResult->Column())
      AInfo.SetColumnBounds(column->Bounds());
  }
  AInfo.FPageIndex = page->PageIndex();
  AInfo.FOriginX = AOriginX;
  AInfo.FOriginY = AOriginY;
}

// Used for both the horizontal edge and the placement info, so an override affects the two
// together.
TRect TdxFloatingObjectLayoutModifier::GetTableCellBounds(TdxTableCellViewInfo* ACell) const {
  return ACell->TableViewInfo()->GetCellBounds(ACell);
}

// ---- Helpers ----

int32_t TdxFloatingObjectLayoutModifier::ToModelUnits(int32_t AValue) const {
  return FDocumentModel->ToDocumentLayoutUnitConverter()->ToModelUnits(AValue);
}

// Also false before the first hit test, when there is no result.
bool TdxFloatingObjectLayoutModifier::IsHitValidTo(TdxDocumentLayoutDetailsLevel ALevel) const {
  return FCurrentHitTestResult && FCurrentHitTestResult->IsValid(ALevel);
}

} // namespace zendrel
