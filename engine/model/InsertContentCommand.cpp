/*
 * Copies the main text of a source model into a target piece table. ExecuteCore works out how much
 * to copy, makes the insertion point a run boundary and fills the copy manager's target position
 * from it. CopyDocumentModelContent then passes the command's flags to a copy operation and runs
 * it. The source model changes on the way, as its selection is set to the copied range.
 */
#include "engine/model/InsertContentCommand.h"

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/model/CopyOperations.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelChangeType.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TableCopyHelper.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/DisplayOptions.h"

namespace zendrel {

TdxPieceTableInsertContentConvertedToDocumentModelCommand::
    TdxPieceTableInsertContentConvertedToDocumentModelCommand(
        TdxPieceTable* APieceTable, TdxDocumentModel* ASourceModel, int32_t ALogPosition,
        TdxRichEditInsertOptions AInsertOptions, bool AForceVisible)
    : TdxPieceTableInsertObjectAtLogPositionCommand(APieceTable, ALogPosition, AForceVisible),
      FSourceModel(ASourceModel), FInsertOptions(AInsertOptions) {
  if (!ASourceModel)
    RaiseArgumentNil(u"ASourceModel");
}

TdxPieceTableInsertContentConvertedToDocumentModelCommand::
    TdxPieceTableInsertContentConvertedToDocumentModelCommand(TdxPieceTable* APieceTable,
                                                              TdxDocumentModel* ASourceModel,
                                                              int32_t ALogPosition,
                                                              bool AForceVisible)
    : TdxPieceTableInsertContentConvertedToDocumentModelCommand(
          APieceTable, ASourceModel, ALogPosition,
          TdxRichEditInsertOptions::MatchDestinationFormatting, AForceVisible) {}

TdxPieceTable* TdxPieceTableInsertContentConvertedToDocumentModelCommand::TargetPieceTable() const {
  // The constructors take a TdxPieceTable and pass it to the base class, so the downcast holds.
  return static_cast<TdxPieceTable*>(PieceTable());
}

TdxDocumentModelChangeType
TdxPieceTableInsertContentConvertedToDocumentModelCommand::GetChangeType() const {
  // The runs copied into the paragraph at the insertion report nothing to
  // the layout themselves: at a paragraph's start no run is split either,
  // and the paragraph kept its old boxes over runs that had moved on.
  return TdxDocumentModelChangeType::InsertText;
}

int32_t TdxPieceTableInsertContentConvertedToDocumentModelCommand::GetDocumentLength(
    TdxDocumentModel* AModel) {
  // A last paragraph at 20 with length 6 gives 26, the position just behind its mark.
  TdxSimpleParagraph* last = AModel->MainPieceTable()->Paragraphs()->Last();
  return last->LogPosition() + last->Length();
}

void TdxPieceTableInsertContentConvertedToDocumentModelCommand::ExecuteCore() {
  const int32_t length = GetDocumentLength(FSourceModel);
  // The source's option can turn the flag on but not off: a caller's SetCopyLastParagraph(true)
  // holds either way.
  if (FSourceModel->MailMergeOptions()->KeepLastParagraph())
    FCopyLastParagraph = true;
  if (TdxSelection* selection = FSourceModel->Selection()) {
    selection->BeginUpdate();
    selection->SetStart(0);
    // The same range that CopyDocumentModelContent copies: with a length of 26 it ends at 25
    // without the last paragraph mark and at 26 with it.
    selection->SetEnd(FCopyLastParagraph ? length : length - 1);
    selection->EndUpdate();
  }
  TdxPieceTable* target = TargetPieceTable();
  std::unique_ptr<TdxDocumentModelCopyManager> manager =
      target->GetCopyManager(FSourceModel->MainPieceTable(), FInsertOptions);
  manager->SetIsInserted(true);
  TdxDocumentModelPosition& position = manager->TargetPosition();
  position.SetLogPosition(LogPosition());
  position.SetParagraphIndex(target->FindParagraphIndex(LogPosition()));
  TdxDocumentModelPosition found =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(target, LogPosition());
  // Copied runs can go in only between two runs. For a run starting at 10 and an insertion at 14,
  // the run is split at offset 4; an insertion at a run's start needs no split.
  if (found.LogPosition() != found.RunStartLogPosition()) {
    target->SplitTextRun(found.ParagraphIndex(), found.RunIndex(),
                         found.LogPosition() - found.RunStartLogPosition());
    // The tail of the split run has the next index and starts at the insertion, so found is moved
    // on to it by hand.
    found.SetRunIndex(found.RunIndex() + 1);
    found.SetRunStartLogPosition(found.LogPosition());
  }
  // Taken after the split; the values from before it would name the run's head and put the content
  // in front of that.
  position.SetRunStartLogPosition(found.RunStartLogPosition());
  position.SetRunIndex(found.RunIndex());
  manager->CopyAdditionalInfo(FCopyBetweenInternalModels);
  CopyDocumentModelContent(manager.get(), length);
}

void TdxPieceTableInsertContentConvertedToDocumentModelCommand::CopyDocumentModelContent(
    TdxDocumentModelCopyManager* ACopyManager, int32_t ALength) {
  // Read from the target position, which ExecuteCore must have filled before this call.
  ACopyManager->TableCopyHelper()->SetTargetStartParagraphIndex(
      ACopyManager->TargetPosition().ParagraphIndex());
  std::unique_ptr<TdxCopySectionOperation> operation =
      FSourceModel->CreateCopySectionOperation(ACopyManager);
  operation->SetSuppressParentFieldsUpdate(FSuppressParentFieldsUpdate);
  operation->SetSuppressFieldsUpdate(FSuppressFieldsUpdate);
  operation->SetIsMergingTableCell(FIsMergingTableCell);
  operation->SetSuppressCopySectionProperties(FSuppressCopySectionProperties);
  operation->SetRemoveLeadingPageBreak(FRemoveLeadingPageBreak);
  if (FPasteFromIE)
    operation->SetUpdateFieldOperationType(TdxUpdateFieldOperationType::PasteFromIE);
  // ALength counts the last paragraph mark, so one position less leaves that mark out.
  operation->Execute(0, FCopyLastParagraph ? ALength : ALength - 1, true);
}

} // namespace zendrel
