/*
 * Picks the mouse cursor for a hit test result by asking in a fixed order: hot zones, comments and
 * floating objects, then table edges and selection areas, then the row margin, and last the text
 * itself. In the earlier steps Default means no decision, and the next step is asked. The query
 * object is optional, and without it the comment, table and row cursors drop out.
 */
#include "engine/views/MouseCursorCalculator.h"

#include <memory>

#include "engine/layout/Box.h"
#include "engine/layout/HotZones.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/views/RichEditView.h"
#include "engine/views/SelectionLayout.h"

namespace zendrel {

using TLevel = TdxDocumentLayoutDetailsLevel;

// A missing inner control or control does not forbid editing; one that is present must allow it.
bool TdxMouseCursorCalculator::IsEditable() const {
  IdxInnerControl* inner = FView->InnerControl();
  IdxRichEditControl* control = FView->Control();
  return (!inner || inner->IsEditable()) && (!control || !control->ReadOnly());
}

// Objects of another piece table, such as the main text while a header is edited, do not count.
bool TdxMouseCursorCalculator::IsSelectableFloatingObject(
    TdxRichEditHitTestResultCore* AHitTestResult) const {
  TdxFloatingObjectBox* box = AHitTestResult->FloatingObjectBox();
  return box && box->PieceTable() == FView->DocumentModel()->ActivePieceTable();
}

TdxRichEditCursors TdxMouseCursorCalculator::CalculateHotZoneCursor(
    TdxRichEditHitTestResultCore* AHitTestResult) const {
  TdxSelectionLayout* layout = FView->SelectionLayout();
  TdxHotZone* zone = layout ? layout->CalculateHotZone(AHitTestResult, FView) : nullptr;
  if (!zone) {
    // The button is asked about before the comment, so that it keeps the hand cursor where both
    // would match.
    if (FQuery && FQuery->ShouldSelectCommentMoreButton(AHitTestResult))
      return TdxRichEditCursors::Hand;
    if (FQuery && FQuery->ShouldSelectComment(AHitTestResult))
      return TdxRichEditCursors::IBeam;
    if (IsSelectableFloatingObject(AHitTestResult) && IsEditable())
      return TdxRichEditCursors::SizeAll;
    return TdxRichEditCursors::Default;
  }
  // In a control that cannot be edited a zone gives Default, so Calculate goes on to the table and
  // text cursors.
  return IsEditable() ? zone->Cursor() : TdxRichEditCursors::Default;
}

TdxRichEditCursors
TdxMouseCursorCalculator::CalculateTextCursor(TdxRichEditHitTestResultCore* AHitTestResult) const {
  if (!AHitTestResult->IsValid(TLevel::Box) || !AHitTestResult->Character())
    return TdxRichEditCursors::Default;
  auto* pieceTable = static_cast<TdxSimplePieceTable*>(AHitTestResult->PieceTable());
  TdxCharacterBox* character = AHitTestResult->Character();
  const TdxDocumentModelPosition position = character->GetFirstPosition(pieceTable);
  TdxSelectionLayout* layout = FView->SelectionLayout();
  // Over selected text the cursor stays Default instead of the I-beam.
  if (position.IsValid() && layout &&
      layout->HitTest(position.LogPosition(), AHitTestResult->LogicalPoint()))
    return TdxRichEditCursors::Default;
  auto* run = dynamic_cast<TdxTextRunBase*>(character->GetRun(pieceTable));
  if (run && run->FontItalic())
    return TdxRichEditCursors::IBeamItalic;
  return TdxRichEditCursors::IBeam;
}

TdxRichEditCursors TdxMouseCursorCalculator::Calculate(TdxRichEditHitTestResultCore* AHitTestResult,
                                                       const TPoint& APhysicalPoint) const {
  // With no exact hit, the nearest character is looked for and only the hot zone step is asked;
  // table and text cursors are left out because the point is not on them.
  if (!AHitTestResult) {
    TdxRichEditHitTestRequest request =
        TdxRichEditHitTestRequest::Create(FView->DocumentModel()->ActivePieceTable());
    request.PhysicalPoint = APhysicalPoint;
    request.DetailsLevel = TLevel::Character;
    std::unique_ptr<TdxRichEditHitTestResultCore> nearest = FView->HitTestCore(request, false);
    if (!nearest || !nearest->IsValid(TLevel::Page))
      return TdxRichEditCursors::Default;
    return CalculateHotZoneCursor(nearest.get());
  }
  const TdxRichEditCursors hotZone = CalculateHotZoneCursor(AHitTestResult);
  if (hotZone != TdxRichEditCursors::Default)
    return hotZone;
  if (const TdxRichEditCursors table = CalculateTableCursor(AHitTestResult);
      table != TdxRichEditCursors::Default)
    return table;
  // An editable control took the size-all cursor with the hot zones.
  if (IsSelectableFloatingObject(AHitTestResult))
    return IsEditable() ? TdxRichEditCursors::SizeAll : CalculateTextCursor(AHitTestResult);
  // Comes after the table step, so a table's own selection cursors win over the one for a whole
  // row of text.
  if (FQuery && AHitTestResult->IsValid(TLevel::Character) &&
      FQuery->ShouldSelectEntireRow(AHitTestResult))
    return TdxRichEditCursors::ReverseArrow;
  return CalculateTextCursor(AHitTestResult);
}

TdxRichEditCursors
TdxMouseCursorCalculator::CalculateTableCursor(TdxRichEditHitTestResultCore* AHitTestResult) const {
  if (!FQuery)
    return TdxRichEditCursors::Default;
  // Resizing is tested before the character level, so a border can be grabbed where there is no
  // character under the point.
  if (FQuery->CanResizeTableRow(AHitTestResult))
    return TdxRichEditCursors::ResizeRow;
  if (FQuery->CanResizeTableCellsHorizontally(AHitTestResult))
    return TdxRichEditCursors::ResizeColumn;
  // The selection decisions need the character under the point.
  if (!AHitTestResult->IsValid(TLevel::Character))
    return TdxRichEditCursors::Default;
  if (FQuery->ShouldSelectEntireTableRow(AHitTestResult))
    return TdxRichEditCursors::ReverseArrow;
  if (FQuery->ShouldSelectEntireTableCell(AHitTestResult))
    return TdxRichEditCursors::SelectTableCell;
  if (FQuery->ShouldSelectEntireTableColumn(AHitTestResult))
    return TdxRichEditCursors::SelectColumn;
  return TdxRichEditCursors::Default;
}

// An unchanged position sends no notification. The new value is stored first, so
// OnMousePositionChanged already sees it.
void TdxTableViewInfoController::SetMousePosition(const TPoint& AValue) {
  if (FMousePosition == AValue)
    return;
  FMousePosition = AValue;
  OnMousePositionChanged();
}

} // namespace zendrel
