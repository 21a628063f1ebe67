/*
 * Turns a finished model update into a layout reset. NotifyDocumentChanged first finds the restart
 * position, then resets fully, resets from that position or only passes the changed range to the
 * formatter, depending on the reset type. Derived handlers plug in through hooks for selection,
 * spelling and pages: the server handler leaves them empty, and the control handler forwards them
 * to its view and model. The restart position only matters for a partial primary reset, where a
 * chain of static steps adjusts it until layout can begin there.
 */
#include "engine/server/DocumentChangesHandler.h"

#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/TablesController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/tables/Table.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

TdxPieceTable* PieceTableOf(const TdxDocumentModelPosition& APosition) {
  return static_cast<TdxPieceTable*>(APosition.PieceTable());
}

TdxParagraph* ParagraphOf(TdxPieceTable* APieceTable, int32_t AIndex) {
  return static_cast<TdxParagraph*>(APieceTable->Paragraphs()->GetItem(AIndex));
}

// Climbs through parent cells until a table has none. ACell must not be null; a table that is not
// nested is returned itself.
TdxTable* OutermostTable(TdxTableCell* ACell) {
  TdxTable* table = ACell->Table();
  while (table->ParentCell())
    table = table->ParentCell()->Table();
  return table;
}

} // namespace

// The controller is read once from the formatter, so AFormatter must not be null.
TdxDocumentChangesHandler::TdxDocumentChangesHandler(TdxBackgroundFormatter* AFormatter)
    : FFormattingController(AFormatter->Controller()), FFormatter(AFormatter) {}

TdxDocumentModelPosition TdxDocumentChangesHandler::NotifyDocumentChanged(
    TdxPieceTable* APieceTable, TdxDocumentModelDeferredChanges* AChanges,
    bool ADebugSuppressControllerReset, TdxDocumentLayoutResetType AResetType) {
  // A full reset widens the change to the whole piece table, paragraphs 0 to 11 when there are
  // twelve, before the start and end are read below.
  if (AResetType == TdxDocumentLayoutResetType::AllPrimaryLayout) {
    AChanges->SetChangeParagraphStart(0);
    AChanges->SetChangeParagraphEnd(APieceTable->Paragraphs()->Count() - 1);
  }
  ProcessSelectionChanges(AChanges->ChangeActions());
  TdxDocumentModelPosition from =
      CalculateResetFromPosition(FFormattingController, APieceTable, AChanges, AResetType);
  // The start may have been adjusted while the end is as recorded. If the start lands past it, the
  // range becomes empty at the start instead of running backwards.
  TdxDocumentModelPosition to = AChanges->ChangeEnd();
  if (to < from)
    to = from;
  ProcessSpellCheckChanges(AChanges->ChangeActions());
  // With the debug flag set, a full reset skips this branch and falls through to the end, where
  // the formatter is notified but the controller is not reset.
  if (AResetType == TdxDocumentLayoutResetType::AllPrimaryLayout &&
      !ADebugSuppressControllerReset) {
    ResetPages();
    FFormattingController->Reset(false);
    FFormatter->UpdateSecondaryPositions(from, to);
    FFormatter->NotifyDocumentChanged(from, to, AResetType);
    return TdxDocumentModelPosition(APieceTable);
  }
  if (AResetType == TdxDocumentLayoutResetType::PrimaryLayoutFormPosition) {
    // Uses the adjusted start, so paragraphs added by moving it back are reset as well.
    APieceTable->ResetParagraphs(from.ParagraphIndex(), to.ParagraphIndex());
    ResetPages();
    UnsubscribePageFormattingComplete();
    TdxDocumentModelPosition resetFrom;
    {
      // Subscribes again when the block is left, even if ResetFrom throws, and before the
      // formatter hears of the change.
      ScopeClose subscribe([this] { SubscribePageFormattingComplete(); });
      resetFrom = FFormattingController->ResetFrom(from, false);
    }
    // The secondary range begins where the controller really restarted, which is also the result;
    // the notification still carries the position asked for.
    FFormatter->UpdateSecondaryPositions(resetFrom, to);
    FFormatter->NotifyDocumentChanged(from, to, AResetType);
    GeneratePages();
    return resetFrom;
  }
  // Only drawn: the pages keep their rows, and the worker goes on over the
  // pages it was formatting.
  if (AResetType == TdxDocumentLayoutResetType::SecondaryLayout &&
      AChanges->ChangeActions().Contains(TdxDocumentModelChangeAction::ResetFinalFormatting)) {
    FFormatter->ResetFinalFormatting(from, to);
    return from;
  }
  FFormatter->UpdateSecondaryPositions(from, to);
  FFormatter->NotifyDocumentChanged(from, to, AResetType);
  return from;
}

TdxDocumentModelPosition TdxDocumentChangesHandler::CalculateResetFromPosition(
    TdxDocumentFormattingController* AFormattingController, TdxPieceTable* APieceTable,
    TdxDocumentModelDeferredChanges* AChanges, TdxDocumentLayoutResetType AResetType) {
  // Other reset types take the recorded start unadjusted.
  if (AResetType != TdxDocumentLayoutResetType::PrimaryLayoutFormPosition)
    return AChanges->ChangeStart();
  int32_t index = AChanges->ChangeStart().ParagraphIndex();
  // Contextual spacing on either side of the boundary makes the space
  // between the two paragraphs depend on both: the previous paragraph's
  // space after, laid out with its last row, follows this one's style.
  if (index > 0 && (ParagraphOf(APieceTable, index)->ContextualSpacing() ||
                    ParagraphOf(APieceTable, index - 1)->ContextualSpacing()))
    --index;
  // The worker may be inside a table that starts earlier.
  TdxTablesController* tables =
      AFormattingController ? AFormattingController->RowsController()->TablesController() : nullptr;
  // A null controller skips this check. If the outermost table starts at paragraph 3 and the index
  // is 7, the restart moves to 3; a negative start or a later one leaves the index alone.
  if (tables && tables->IsInsideTable())
    if (TdxTableCell* cell = tables->GetCurrentCell()) {
      const int32_t start = OutermostTable(cell)->StartParagraphIndex();
      if (start >= 0 && start < index)
        index = start;
    }
  TdxDocumentModelPosition result =
      TdxDocumentModelPosition::FromParagraphStart(APieceTable, index);
  result =
      EnsurePositionVisibleWhenHiddenTextNotShown(APieceTable->DocumentModel(), std::move(result));
  result = EnsurePositionNotBeforeSectionBreakAfterParagraphBreak(std::move(result));
  // Last, so that a position moved by the two steps before is still taken out of a table or a run
  // of frames.
  return EnsureTopLevelParagraph(std::move(result));
}

TdxDocumentModelPosition TdxDocumentChangesHandler::EnsurePositionVisibleWhenHiddenTextNotShown(
    TdxDocumentModel* ADocumentModel, TdxDocumentModelPosition APosition) {
  return TdxRichEditView::EnsurePositionVisibleWhenHiddenTextNotShown(ADocumentModel, APosition);
}

TdxDocumentModelPosition
TdxDocumentChangesHandler::EnsurePositionNotBeforeSectionBreakAfterParagraphBreak(
    TdxDocumentModelPosition APosition) {
  return TdxRichEditView::EnsurePositionNotBeforeSectionBreakAfterParagraphBreak(
      std::move(APosition));
}

TdxDocumentModelPosition
TdxDocumentChangesHandler::EnsureTopLevelParagraph(TdxDocumentModelPosition APosition) {
  TdxPieceTable* pieceTable = PieceTableOf(APosition);
  const int32_t index = APosition.ParagraphIndex();
  if (TdxTableCell* cell = ParagraphOf(pieceTable, index)->GetCell())
    return SetNewPosition(APosition, OutermostTable(cell)->StartParagraphIndex());
  if (index == 0)
    return APosition;
  // Framed paragraphs are laid out together: restart at the first of them.
  int32_t stop = index - 1;
  // With the index at 8, paragraphs 6 and 7 framed and 5 plain, the walk stops at 5 and the
  // restart is 6. With no framed paragraph before it, the index comes out unchanged; if the frames
  // reach the top, stop ends at -1 and the restart is 0. The paragraph at the index itself is not
  // tested.
  while (stop >= 0) {
    TdxParagraph* paragraph = ParagraphOf(pieceTable, stop);
    if (!paragraph->HasFrameProperties() || paragraph->IsInCell())
      break;
    --stop;
  }
  return SetNewPosition(APosition, stop + 1);
}

// Works on its own copy and sets all four fields together, since they must describe one place. At
// a paragraph's start the log position and the run's start coincide.
TdxDocumentModelPosition
TdxDocumentChangesHandler::SetNewPosition(TdxDocumentModelPosition APosition,
                                          int32_t AParagraphIndex) {
  TdxParagraph* paragraph = ParagraphOf(PieceTableOf(APosition), AParagraphIndex);
  APosition.SetRunIndex(paragraph->FirstRunIndex());
  APosition.SetParagraphIndex(AParagraphIndex);
  APosition.SetLogPosition(paragraph->LogPosition());
  APosition.SetRunStartLogPosition(paragraph->LogPosition());
  return APosition;
}

TdxDocumentModelPosition TdxServerDocumentChangesHandler::NotifyDocumentChanged(
    TdxPieceTable* APieceTable, TdxDocumentModelDeferredChanges* AChanges,
    bool ADebugSuppressControllerReset, TdxDocumentLayoutResetType AResetType) {
  // Returns before the base call, so neither the formatter nor the controller is touched.
  if (AResetType == TdxDocumentLayoutResetType::None) {
    TdxDocumentModelPosition result(APieceTable);
    result.Invalidate();
    return result;
  }
  return TdxDocumentChangesHandler::NotifyDocumentChanged(
      APieceTable, AChanges, ADebugSuppressControllerReset, AResetType);
}

TdxControlDocumentChangesHandler::TdxControlDocumentChangesHandler(
    TdxRichEditView* AView, TdxBackgroundFormatter* AFormatter)
    : TdxDocumentChangesHandler(AFormatter), FView(AView) {}

// The view's records are brought up to date before the base call, because that call may reset and
// generate the view's pages.
TdxDocumentModelPosition TdxControlDocumentChangesHandler::NotifyDocumentChanged(
    TdxPieceTable* APieceTable, TdxDocumentModelDeferredChanges* AChanges,
    bool ADebugSuppressControllerReset, TdxDocumentLayoutResetType AResetType) {
  if (AChanges->ChangeActions().Contains(TdxDocumentModelChangeAction::ActivePieceTableChanged))
    FView->OnActivePieceTableChanged();
  // A tool tip or cursor must not follow a field the edit may have freed.
  if (IdxInnerControl* inner = FView->InnerControl())
    inner->ClearMouseActiveObject();
  // The view shows a page still being laid out only while the main text
  // has nothing that moves rows laid out before it.
  if (APieceTable->IsMain()) {
    // A full reset drops everything noted about the main text, a narrower one notes just the
    // changed paragraphs, and None leaves the notes as they are. Other piece tables do not affect
    // them.
    if (AResetType == TdxDocumentLayoutResetType::AllPrimaryLayout)
      FView->ForgetMainTextObjects();
    else if (AResetType != TdxDocumentLayoutResetType::None)
      FView->NoteMainTextChanged(AChanges->ChangeStart().ParagraphIndex(),
                                 AChanges->ChangeEnd().ParagraphIndex());
  }
  return TdxDocumentChangesHandler::NotifyDocumentChanged(
      APieceTable, AChanges, ADebugSuppressControllerReset, AResetType);
}

void TdxControlDocumentChangesHandler::ProcessSelectionChanges(
    const TdxDocumentModelChangeActions& AChangeActions) {
  FView->ProcessSelectionChanges(AChangeActions);
}

// Called for each change that reaches the base method, so the intervals are reset only when the
// actions ask for it.
void TdxControlDocumentChangesHandler::ProcessSpellCheckChanges(
    const TdxDocumentModelChangeActions& AChangeActions) {
  if (AChangeActions.Contains(TdxDocumentModelChangeAction::ResetUncheckedIntervals))
    FView->DocumentModel()->ResetUncheckedSpellIntervals();
}

void TdxControlDocumentChangesHandler::ResetPages() {
  FView->ResetPages(TdxRichEditView::TResetPagesStrategy::RunningHeight);
}

void TdxControlDocumentChangesHandler::GeneratePages() {
  FView->GeneratePages();
}

} // namespace zendrel
