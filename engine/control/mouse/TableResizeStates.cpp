/*
 * Runs the two table resize drags and answers which table or comment parts the mouse could resize
 * or select. A drag state notes where the border starts, and on each move it hit-tests the point,
 * snaps and limits the coordinate, and redraws the line if the result changed. State and strategy
 * call each other: the state asks for showing or hiding, and the strategy calls back to have the
 * line drawn at the stored position. Hiding repeats the same drawing, so that position may change
 * only between a hide and the next show. The table itself is touched on commit, through a command.
 */
#include "engine/control/mouse/TableResizeStates.h"

#include <algorithm>

#include "engine/commands/EnhancedSelectionManager.h"
#include "engine/commands/TableColumnBoundaryCommand.h"
#include "engine/commands/TableSelectionCommands.h"
#include "engine/commands/VirtualTableColumn.h"
#include "engine/control/ControlPainter.h"
#include "engine/control/InnerControl.h"
#include "engine/layout/Page.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/tables/VerticalBorderPositions.h"
#include "engine/units/UnitConverter.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Dpi.h"

namespace zendrel {

namespace {

bool IsAltHeld(TShiftState AKeyState) {
  return AKeyState.Contains(TShiftStateItem::Alt);
}

// Gives a pixel tolerance in the layout units that anchors and hit-test points use, so the
// snapping distance follows the screen's DPI.
int32_t LayoutPixels(TdxDocumentModel* AModel, int32_t APixels, float ADpi) {
  return AModel->LayoutUnitConverter()->PixelsToLayoutUnits(APixels, ADpi);
}

} // namespace

// ---- Cursors ----

bool TdxTableBorderCursorQuery::CanResizeTableRow(TdxRichEditHitTestResultCore* AHitTestResult) {
  // Finding a row is not enough: the manager must also agree to resize it, and that second
  // question is skipped when no row was found.
  TdxEnhancedSelectionManager manager(FPieceTable);
  TdxTableRowViewInfoBase* row = manager.CalculateTableRowToResize(AHitTestResult);
  return row && manager.ShouldResizeTableRow(FControl, AHitTestResult, row);
}

bool TdxTableBorderCursorQuery::CanResizeTableCellsHorizontally(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  // The column found here is owned by this call and dies on return; a drag has to be given a
  // column of its own.
  TdxEnhancedSelectionManager manager(FPieceTable);
  std::unique_ptr<TdxVirtualTableColumn> column =
      manager.CalculateTableCellsToResizeHorizontally(AHitTestResult);
  return column &&
         manager.ShouldResizeTableCellsHorizontally(FControl, AHitTestResult, column.get());
}

bool TdxTableBorderCursorQuery::ShouldSelectCommentMoreButton(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  return TdxEnhancedSelectionManager(FPieceTable).ShouldSelectCommentMoreButton(AHitTestResult);
}

bool TdxTableBorderCursorQuery::ShouldSelectComment(TdxRichEditHitTestResultCore* AHitTestResult) {
  return TdxEnhancedSelectionManager(FPieceTable).ShouldSelectComment(AHitTestResult);
}

bool TdxTableBorderCursorQuery::ShouldSelectEntireTableRow(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  return TdxEnhancedSelectionManager(FPieceTable).ShouldSelectEntireTableRow(AHitTestResult);
}

bool TdxTableBorderCursorQuery::ShouldSelectEntireTableCell(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  return TdxEnhancedSelectionManager(FPieceTable).ShouldSelectEntireTableCell(AHitTestResult);
}

bool TdxTableBorderCursorQuery::ShouldSelectEntireTableColumn(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  return TdxEnhancedSelectionManager(FPieceTable).ShouldSelectEntireTableColumn(AHitTestResult);
}

bool TdxTableBorderCursorQuery::ShouldSelectEntireRow(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  return TdxEnhancedSelectionManager(FPieceTable).ShouldSelectEntireRow(AHitTestResult);
}

// ---- Strategies ----

TdxResizeTableRowMouseHandlerStateStrategy::TdxResizeTableRowMouseHandlerStateStrategy(
    TdxResizeTableRowMouseHandlerState* AState)
    : TdxRichEditMouseHandlerStateStrategyBase(AState) {}

// The cast is unchecked and holds because the constructor accepts only a row state.
TdxResizeTableRowMouseHandlerState* TdxResizeTableRowMouseHandlerStateStrategy::State() const {
  return static_cast<TdxResizeTableRowMouseHandlerState*>(FState);
}

// Draws the line once more at the unchanged bottom, which takes it off the screen. Called while no
// line is shown, it would draw one.
void TdxResizeTableRowMouseHandlerStateStrategy::HideVisualFeedback() {
  State()->DrawReversibleLineCore();
}

void TdxVCLResizeTableRowMouseHandlerStateStrategy::DrawReversibleLine(int32_t APosition) {
  FState->ControlPainter()->DrawReversibleHorizontalLine(APosition, FState->PageViewInfo());
  if (Control())
    Control()->Redraw();
}

// Begin and Show both draw at the current bottom, so two of these calls without a hide between
// them would remove the line again.
void TdxVCLResizeTableRowMouseHandlerStateStrategy::BeginVisualFeedback() {
  State()->DrawReversibleLineCore();
}

void TdxVCLResizeTableRowMouseHandlerStateStrategy::ShowVisualFeedback() {
  State()->DrawReversibleLineCore();
}

TdxVCLResizeTableVirtualColumnMouseHandlerStateStrategy::
    TdxVCLResizeTableVirtualColumnMouseHandlerStateStrategy(
        TdxResizeTableVirtualColumnMouseHandlerState* AState)
    : TdxResizeTableVirtualColumnMouseHandlerStateStrategy(AState) {}

TdxResizeTableVirtualColumnMouseHandlerState*
TdxVCLResizeTableVirtualColumnMouseHandlerStateStrategy::State() const {
  return static_cast<TdxResizeTableVirtualColumnMouseHandlerState*>(FState);
}

void TdxVCLResizeTableVirtualColumnMouseHandlerStateStrategy::DrawReversibleLine(
    int32_t APosition) {
  FState->ControlPainter()->DrawReversibleVerticalLine(APosition, FState->PageViewInfo());
  if (Control())
    Control()->Redraw();
}

void TdxVCLResizeTableVirtualColumnMouseHandlerStateStrategy::BeginVisualFeedback() {
  State()->DrawReversibleLineCore();
}

void TdxVCLResizeTableVirtualColumnMouseHandlerStateStrategy::ShowVisualFeedback() {
  State()->DrawReversibleLineCore();
}

// Relies on FTableColumnRight still holding the value the line was drawn with.
void TdxVCLResizeTableVirtualColumnMouseHandlerStateStrategy::HideVisualFeedback() {
  State()->DrawReversibleLineCore();
}

// ---- The row state ----

TdxResizeTableRowMouseHandlerState::TdxResizeTableRowMouseHandlerState(
    TdxRichEditMouseController* AController, TdxRichEditHitTestResultCore* AInitialHitTestResult,
    TdxTableRowViewInfoBase* ATableRow)
    : TdxCancellableDragMouseHandlerStateBase(AController), FTableRow(ATableRow) {
  FPlatformStrategy = CreatePlatformStrategy();
  // Keeps the row for the whole drag, since the commit still needs its Row(); the destructor gives
  // the reference back.
  TdxReferencedObject::AddReference(FTableRow);
  const int32_t bottom = FTableRow->BottomAnchor()->VerticalPosition();
  // Remembers how far from the border the mouse took hold, so the border does not jump on the
  // first move. Grabbed at 503 with the bottom at 500, the offset is 3, and a later mouse Y of 543
  // gives 540.
  FMouseCursorOffset = AInitialHitTestResult->LogicalPoint().Y - bottom;
  FReferenceTop = FTableRow->TopAnchor()->VerticalPosition();
  FTableRowBottom = bottom;
  FInitialTableRowBottom = bottom;
  SetPageViewInfo(LookupPageViewInfo(AInitialHitTestResult));
}

TdxResizeTableRowMouseHandlerState::~TdxResizeTableRowMouseHandlerState() {
  // The strategy points back to this state, so it goes before the state gives up its row.
  FPlatformStrategy.reset();
  TdxReferencedObject::Release(FTableRow);
}

std::unique_ptr<TdxResizeTableRowMouseHandlerStateStrategy>
TdxResizeTableRowMouseHandlerState::CreatePlatformStrategy() {
  return std::make_unique<TdxVCLResizeTableRowMouseHandlerStateStrategy>(this);
}

TdxDocumentLayoutDetailsLevel TdxResizeTableRowMouseHandlerState::GetHitTestDetailsLevel() {
  // Page level is enough, as the drag uses only the hit's page and its logical point.
  return TdxDocumentLayoutDetailsLevel::Page;
}

TdxRichEditCursors TdxResizeTableRowMouseHandlerState::CalculateMouseCursor(TShiftState) {
  return TdxRichEditCursors::ResizeRow;
}

void TdxResizeTableRowMouseHandlerState::DrawReversibleLine(int32_t APosition) {
  FPlatformStrategy->DrawReversibleLine(APosition);
}

// The catch zone runs from 2 pixels above the border to 2 pixels below the text indent under it,
// both ends included. With the border at 100, an indent of 10 and 2 pixels equal to 2 layout
// units, a Y from 98 to 112 is near.
bool TdxResizeTableRowMouseHandlerState::IsNearBorder(
    int32_t AY, const TdxTableCellVerticalAnchor* AAnchor) const {
  const int32_t d = LayoutPixels(DocumentModel(), 2, ProgramDpiY());
  const int32_t t = AAnchor->VerticalPosition();
  const int32_t b = AAnchor->BottomTextIndent();
  if (AY < t)
    return d >= t - AY;
  return t + b >= AY || d >= AY - t - b;
}

// Returns a nearby border's position, or AY itself when Alt is held or nothing is near. With
// anchors at 0, 100 and 200 and AY at 102, the search stops at 200, which is too far away, and the
// anchor before it gives 100.
int32_t TdxResizeTableRowMouseHandlerState::SnapVertically(int32_t AY, TShiftState AKeyState) {
  if (IsAltHeld(AKeyState))
    return AY;
  const TdxTableCellVerticalAnchorList& anchors = FTableRow->TableViewInfo()->Anchors().Items();
  // The binary search needs the anchors sorted by position. A null anchor counts as not less than
  // the value and is not dereferenced.
  auto it = std::lower_bound(anchors.begin(), anchors.end(), AY,
                             [](const TdxTableCellVerticalAnchor* AAnchor, int32_t AValue) {
                               return AAnchor && AAnchor->VerticalPosition() < AValue;
                             });
  if (it != anchors.end() && *it && (*it)->VerticalPosition() == AY)
    return AY;
  const auto i = static_cast<size_t>(it - anchors.begin());
  if (i < anchors.size()) {
    // The border at or after AY is tried first, so it wins where the zones of two close borders
    // overlap.
    if (anchors[i] && IsNearBorder(AY, anchors[i]))
      return anchors[i]->VerticalPosition();
    if (i > 0 && anchors[i - 1] && IsNearBorder(AY, anchors[i - 1]))
      return anchors[i - 1]->VerticalPosition();
    return AY;
  }
  if (!anchors.empty() && anchors.back() && IsNearBorder(AY, anchors.back()))
    return anchors.back()->VerticalPosition();
  return AY;
}

TdxDragDropEffects
TdxResizeTableRowMouseHandlerState::ContinueDrag(TPoint APoint, TdxDragDropEffects AAllowedEffects,
                                                 TShiftState AKeyState, IdxDataObject*) {
  if (Control())
    Control()->SetCursor(TdxRichEditCursors::ResizeRow);
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = CalculateHitTest(APoint);
  // A point on another page, or one without a hit, leaves the line where it was.
  if (hit && PageViewInfo() && LookupPageViewInfo(hit.get()) == PageViewInfo()) {
    const int32_t y = SnapVertically(hit->LogicalPoint().Y - FMouseCursorOffset, AKeyState);
    // The bottom cannot rise above the row's top, so the smallest height is zero.
    const int32_t bottom = std::max(FReferenceTop, y);
    if (bottom != FTableRowBottom) {
      // The old line must go while FTableRowBottom still holds its position. Storing the new value
      // first would leave the old line on screen, and the two drawings at the new position would
      // cancel out.
      HideVisualFeedback();
      FTableRowBottom = bottom;
      ShowVisualFeedback();
    }
  }
  return AAllowedEffects;
}

bool TdxResizeTableRowMouseHandlerState::CommitDrag(TPoint, TShiftState AKeyState, IdxDataObject*) {
  // A border that ends where it began runs no command, so a mere click does not set a row height.
  if (FTableRowBottom == FInitialTableRowBottom)
    return true;
  // Snaps again with the keys held at release, so a line placed freely with Alt can still move to
  // a near border once Alt is up.
  const int32_t y = SnapVertically(FTableRowBottom, AKeyState);
  // The command takes model units, while the drag works in layout units. A top of 200 and a bottom
  // of 260 give 60 layout units to convert.
  const int32_t height = DocumentModel()->ToDocumentLayoutUnitConverter()->ToModelUnits(
      std::max(0, y - FReferenceTop));
  TdxChangeTableRowHeightCommand command(Control(), FTableRow->Row(), height);
  command.Execute();
  return true;
}

// ---- The column state ----

TdxResizeTableVirtualColumnMouseHandlerState::TdxResizeTableVirtualColumnMouseHandlerState(
    TdxRichEditMouseController* AController, TdxRichEditHitTestResultCore* AInitialHitTestResult,
    std::unique_ptr<TdxVirtualTableColumn> AColumn)
    : TdxCancellableDragMouseHandlerStateBase(AController), FColumn(std::move(AColumn)) {
  FPlatformStrategy = CreatePlatformStrategy();
  // The limits and the start position are read once, and the drag moves only FTableColumnRight,
  // not the column object.
  FReferenceLeft = FColumn->MaxLeftBorder();
  FReferenceRight = FColumn->MaxRightBorder();
  FTableColumnRight = FColumn->Position();
  FInitialTableColumnRight = FColumn->Position();
  SetPageViewInfo(LookupPageViewInfo(AInitialHitTestResult));
}

TdxResizeTableVirtualColumnMouseHandlerState::~TdxResizeTableVirtualColumnMouseHandlerState() {
  FColumn.reset();
  FPlatformStrategy.reset();
}

std::unique_ptr<TdxResizeTableVirtualColumnMouseHandlerStateStrategy>
TdxResizeTableVirtualColumnMouseHandlerState::CreatePlatformStrategy() {
  return std::make_unique<TdxVCLResizeTableVirtualColumnMouseHandlerStateStrategy>(this);
}

TdxDocumentLayoutDetailsLevel
TdxResizeTableVirtualColumnMouseHandlerState::GetHitTestDetailsLevel() {
  return TdxDocumentLayoutDetailsLevel::Page;
}

TdxRichEditCursors TdxResizeTableVirtualColumnMouseHandlerState::CalculateMouseCursor(TShiftState) {
  return TdxRichEditCursors::ResizeColumn;
}

void TdxResizeTableVirtualColumnMouseHandlerState::DrawReversibleLine(int32_t APosition) {
  FPlatformStrategy->DrawReversibleLine(APosition);
}

// Near means at most 2 pixels to either side; no text indent widens the zone as it does for rows.
bool TdxResizeTableVirtualColumnMouseHandlerState::IsNearBorder(
    int32_t AX, int32_t ABorderIndex, const TdxTableViewInfo* ATableViewInfo) const {
  const int32_t d = LayoutPixels(DocumentModel(), 2, ProgramDpiX());
  return std::abs(ATableViewInfo->GetAlignedPosition(ABorderIndex) - AX) <= d;
}

// The stored positions count from the left edge of the table's column, so that edge is subtracted
// for the search and added back to the result. With the edge at 100, positions 0, 50 and 120 and
// AX at 152, the search for 52 stops at 120; if that border is not near but the one before is, the
// result is 150.
int32_t TdxResizeTableVirtualColumnMouseHandlerState::SnapHorizontally(int32_t AX,
                                                                       TShiftState AKeyState) {
  TdxTableViewInfo* table = FColumn->TableViewInfo();
  if (IsAltHeld(AKeyState) || !table || !table->VerticalBorderPositions())
    return AX;
  const std::vector<int32_t>& positions =
      table->VerticalBorderPositions()->AlignedPosition().Items();
  if (positions.empty())
    return AX;
  const int32_t left = table->Column() ? table->Column()->Bounds().Left : 0;
  auto it = std::lower_bound(positions.begin(), positions.end(), AX - left);
  if (it != positions.end() && *it == AX - left)
    return AX;
  const auto count = static_cast<int32_t>(positions.size());
  const auto i = static_cast<int32_t>(it - positions.begin());
  if (i < count) {
    if (IsNearBorder(AX, i, table))
      return left + positions[static_cast<size_t>(i)];
    // Before the first border there is no earlier one to try, and i - 1 would index outside the
    // list.
    if (i == 0)
      return AX;
    return IsNearBorder(AX, i - 1, table) ? left + positions[static_cast<size_t>(i - 1)] : AX;
  }
  return IsNearBorder(AX, count - 1, table) ? left + positions.back() : AX;
}

// Applied after snapping, so a border outside the limits cannot pull the line past them. With
// limits 100 and 300, 80 becomes 100 and 350 becomes 300.
int32_t TdxResizeTableVirtualColumnMouseHandlerState::Clamped(int32_t AX) const {
  return std::min(std::max(FReferenceLeft, AX), FReferenceRight);
}

TdxDragDropEffects TdxResizeTableVirtualColumnMouseHandlerState::ContinueDrag(
    TPoint APoint, TdxDragDropEffects AAllowedEffects, TShiftState AKeyState, IdxDataObject*) {
  if (Control())
    Control()->SetCursor(TdxRichEditCursors::ResizeColumn);
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = CalculateHitTest(APoint);
  if (hit && PageViewInfo() && LookupPageViewInfo(hit.get()) == PageViewInfo()) {
    const int32_t x =
        Clamped(SnapHorizontally(hit->LogicalPoint().X - FMouseCursorOffset, AKeyState));
    if (x != FTableColumnRight) {
      HideVisualFeedback();
      FTableColumnRight = x;
      ShowVisualFeedback();
    }
  }
  return AAllowedEffects;
}

bool TdxResizeTableVirtualColumnMouseHandlerState::CommitDrag(TPoint, TShiftState AKeyState,
                                                              IdxDataObject*) {
  if (FTableColumnRight == FInitialTableColumnRight)
    return true;
  // The second snap could choose a border outside the limits, so the result is limited again.
  const int32_t x = Clamped(SnapHorizontally(FTableColumnRight, AKeyState));
  TdxChangeTableVirtualColumnRightCommand command(Control(), FColumn.get(), x);
  command.Execute();
  return true;
}

} // namespace zendrel
