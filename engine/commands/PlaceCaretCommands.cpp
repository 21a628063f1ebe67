/*
 * Places the caret where the user pointed: a hit test at character level turns the window point
 * into a log position, and the selection is moved there. The end is set first; the start then
 * copies it or, when extending, is adjusted to the paragraph mark. One formatting guard spans the
 * hit test and the selection change, because the hit result points into layout boxes. When the
 * caret X is to be updated, a second stage records the clicked X and the table cell under the new
 * caret. The second command differs in how it treats a hit that stands for an entire row.
 */
#include "engine/commands/PlaceCaretCommands.h"

#include <memory>

#include "engine/commands/EnhancedSelectionManager.h"
#include "engine/commands/SelectionValidator.h"
#include "engine/layout/Page.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/Row.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

using TLevel = TdxDocumentLayoutDetailsLevel;

TdxPieceTable* HitPieceTable(TdxRichEditHitTestResultCore* AHitTestResult) {
  return static_cast<TdxPieceTable*>(AHitTestResult->PieceTable());
}

} // namespace

void TdxPlaceCaretToPhysicalPointCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(true);
  AState->SetVisible(true);
}

void TdxPlaceCaretToPhysicalPointCommand::ExecuteCore() {
  TdxRichEditView* view = ActiveView();
  if (!view)
    return;
  CheckExecutedAtUIThread();
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(ActivePieceTable());
  request.PhysicalPoint = FPhysicalPoint;
  request.DetailsLevel = TLevel::Character;
  if (GetStrictHitIntoPageBounds())
    request.Accuracy = static_cast<uint32_t>(view->DefaultHitTestPageAccuracy());
  std::unique_ptr<TdxRichEditHitTestResultCore> result;
  int32_t position = 0;
  int32_t pageIndex = 0;
  {
    // The layout worker must not change the rows the hit names while the
    // selection is changed from them.
    TdxRichEditView::TSuspendFormattingGuard guard(view);
    result = view->HitTestCore(request, GetStrictHitIntoPageBounds());
    if (!result || !result->IsValid(TLevel::Character) || !result->Character())
      return;
    position = result->Character()->GetFirstPosition(HitPieceTable(result.get())).LogPosition();
    // May run a second hit test, so it is done here, before the model update and under the same
    // guard, while the layout still matches the first hit.
    if (FUpdateCaretX)
      pageIndex = CalculatePreferredPageIndex(result.get());
    TdxDocumentModel* model = DocumentModel();
    model->BeginUpdate();
    // Declared after the guard, so it is destroyed first: the model update ends while formatting
    // is still suspended.
    ScopeClose endUpdate([model] { model->EndUpdate(); });
    if (TdxDocumentModelDeferredChanges* deferred = model->DeferredChanges())
      deferred->SetSuppressClearOutdatedSelectionItems(FSuppressClearOutdatedSelectionItems);
    ChangeSelection(model->Selection(), position, result.get());
    if (FUpdateCaretX)
      ChangePreferredPageIndex(pageIndex);
  }
  if (!FUpdateCaretX)
    return;
  // Runs once the block above has closed, so the model update is over and the caret is laid out
  // for the new selection.
  UpdateCaretPosition(TLevel::Character);
  TdxCaretPosition* caret = CaretPosition();
  TdxRichEditView::TSuspendFormattingGuard guard(view);
  if (caret->PageViewInfo()) {
    // The remembered X is that of the click, not of the character: a click far to the right of a
    // short line keeps the far X. The caret's log position is stored along with it.
    caret->SetX(view->CreateLogicalPoint(caret->PageViewInfo()->ClientBounds(), FPhysicalPoint).X);
    caret->SetXLogPosition(caret->GetCaretLogPosition());
  }
  TdxTableCellViewInfo* cell = caret->LayoutPosition()->IsValid(TLevel::TableCell)
                                   ? caret->LayoutPosition()->TableCell()
                                   : nullptr;
  caret->SetTableCellTopAnchorIndex(cell ? cell->TopAnchorIndex() : -1);
}

// A hit in another piece table, or one without a valid page, does not supply the page number: the
// same point is tested again, against the main piece table and at page level. A miss gives page 0.
int32_t TdxPlaceCaretToPhysicalPointCommand::CalculatePreferredPageIndex(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  TdxPieceTable* main = DocumentModel()->MainPieceTable();
  if (AHitTestResult->PieceTable() == main && AHitTestResult->IsValid(TLevel::Page))
    return AHitTestResult->Page()->PageIndex();
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(main);
  request.PhysicalPoint = FPhysicalPoint;
  request.DetailsLevel = TLevel::Page;
  if (GetStrictHitIntoPageBounds())
    request.Accuracy = static_cast<uint32_t>(ActiveView()->DefaultHitTestPageAccuracy());
  std::unique_ptr<TdxRichEditHitTestResultCore> page =
      ActiveView()->HitTestCore(request, GetStrictHitIntoPageBounds());
  return page && page->IsValid(TLevel::Page) ? page->Page()->PageIndex() : 0;
}

void TdxPlaceCaretToPhysicalPointCommand::ChangeSelection(
    TdxSelection* ASelection, int32_t ALogPosition, TdxRichEditHitTestResultCore* AHitTestResult) {
  // Counted before the end moves, because moving it may add an item; ChangeSelectionStart compares
  // with this count.
  const int32_t count = ASelection->Items()->Count();
  const bool keepBox = ChangeSelectionEnd(ASelection, ALogPosition, AHitTestResult);
  ChangeSelectionStart(ASelection, ALogPosition, AHitTestResult, count);
  ASelection->SetUsePreviousBoxBounds(keepBox);
  if (ExtendSelection())
    ValidateSelection();
}

// For a row whose last position is 19, extending sets the end to 20. Otherwise a row that has no
// boxes or closes with a paragraph mark leaves the selection untouched and gives False, a line
// break at 19 puts the end at 19, also with False, and another character puts it at 20 with True.
bool TdxPlaceCaretToPhysicalPointCommand::SelectToTheEndOfRow(TdxSelection* ASelection,
                                                              TdxRow* ARow, bool AExtend) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  const int32_t last = ARow->GetLastPosition(pieceTable).LogPosition();
  if (AExtend) {
    ASelection->SetEnd(last + 1);
    ASelection->UpdateTableSelectionEnd(last);
    return true;
  }
  if (ARow->Boxes()->Empty() ||
      dynamic_cast<TdxParagraphRun*>(ARow->Boxes()->Last()->GetRun(pieceTable)))
    return false;
  const TdxDocumentModelPosition position =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, last);
  const String text = pieceTable->GetPlainText(
      position,
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, last + 1));
  bool result = false;
  if (!text.empty() && text[0] == u'\v') {
    ASelection->SetEnd(last);
  } else {
    ASelection->SetEnd(last + 1);
    result = true;
  }
  ASelection->UpdateTableSelectionEnd(last);
  return result;
}

bool TdxPlaceCaretToPhysicalPointCommand::ChangeSelectionEnd(
    TdxSelection* ASelection, int32_t ALogPosition, TdxRichEditHitTestResultCore* AHitTestResult) {
  TdxEnhancedSelectionManager manager(ActivePieceTable());
  if (manager.ShouldSelectToTheEndOfRow(AHitTestResult) &&
      SelectToTheEndOfRow(ASelection, AHitTestResult->Row(), ExtendSelection()))
    return true;
  ASelection->SetEnd(ALogPosition);
  if (ExtendSelection())
    ASelection->UpdateTableSelectionEnd(ALogPosition);
  return false;
}

void TdxPlaceCaretToPhysicalPointCommand::ChangeSelectionStart(
    TdxSelection* ASelection, int32_t ALogPosition, TdxRichEditHitTestResultCore*,
    int32_t ASelectionItemCountBeforeChange) {
  if (ExtendSelection()) {
    ASelection->SetStart(TdxEnhancedSelectionManager(ActivePieceTable())
                             .ExtendSelectionStartToParagraphMark(ASelection, ALogPosition));
    ASelection->UpdateTableSelectionStart(ALogPosition);
    return;
  }
  // Copies the end just set, so this has to come after ChangeSelectionEnd. An item added by that
  // call is cleared again: with 1 item before and 2 now, the argument is 0.
  ASelection->SetStart(ASelection->End());
  if (ASelection->Items()->Count() > ASelectionItemCountBeforeChange)
    ASelection->ClearMultiSelection(ASelectionItemCountBeforeChange - 1);
  ASelection->SetStartCell(ALogPosition);
}

void TdxPlaceCaretToPhysicalPointCommand::ValidateSelection() {
  TdxFieldIsSelectValidator(ActivePieceTable()).ValidateSelection(DocumentModel()->Selection());
}

bool TdxPlaceCaretToPhysicalPointCommand2::ChangeSelectionEnd(
    TdxSelection* ASelection, int32_t ALogPosition, TdxRichEditHitTestResultCore* AHitTestResult) {
  TdxEnhancedSelectionManager manager(HitPieceTable(AHitTestResult));
  // Passing True for AExtend takes the end past the row's closing mark, where the base path
  // without extending stops short of it. The hit's own piece table is asked here, not the active
  // one.
  if (manager.ShouldSelectEntireRow(AHitTestResult))
    return SelectToTheEndOfRow(ASelection, AHitTestResult->Row(), true);
  return TdxPlaceCaretToPhysicalPointCommand::ChangeSelectionEnd(ASelection, ALogPosition,
                                                                 AHitTestResult);
}

} // namespace zendrel
