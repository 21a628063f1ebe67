/*
 * Drives an operation over a range of log positions as a template method. Execute opens the batch
 * update and the history transaction, gets the affected runs from the piece table and passes them
 * to ExecuteCore, which chooses between the walk inside one unit and the walk across several. The
 * steps that depend on the kind of operation raise "not implemented" here, so a subclass has to
 * override each step its walk can reach.
 */
#include "engine/model/SelectionBasedOperation.h"

#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Selection.h"
#include "engine/model/SimplePieceTable.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

TdxSelectionBasedOperation::TdxSelectionBasedOperation(TdxSimplePieceTable* APieceTable)
    : FPieceTable(APieceTable) {}

TdxSelectionBasedOperation::~TdxSelectionBasedOperation() = default;

TdxSimpleDocumentModel* TdxSelectionBasedOperation::DocumentModel() const {
  return FPieceTable->DocumentModel();
}

bool TdxSelectionBasedOperation::Execute(int32_t AStartLogPosition, int32_t ALength,
                                         bool ADocumentLastParagraphSelected) {
  // Returns before BeginUpdate, so an empty range opens no batch update and no transaction.
  if (ALength <= 0)
    return false;
  TdxSimpleDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  // The walk marks the selection changed through the edits it makes; a
  // selection that was unchanged before stays so.
  TdxDocumentModel* fullModel = dynamic_cast<TdxDocumentModel*>(model);
  // A model that is not a TdxDocumentModel gives null here, and the selection flag is then left
  // alone.
  TdxSelection* selection = fullModel ? fullModel->Selection() : nullptr;
  const bool selectionChanged = selection && selection->IsSelectionChanged();
  // Declared before the transaction, so it runs after the transaction is closed, also when a step
  // throws. The flag is put back before EndUpdate, so that the end of the batch already sees the
  // selection as unchanged.
  ScopeClose endUpdate([&] {
    if (selection && !selectionChanged)
      selection->SetIsSelectionChanged(false);
    model->EndUpdate();
  });
  TdxHistoryTransaction transaction(model->History());
  BeginOperation();
  bool result;
  {
    // The run info lives only in this inner block and is destroyed before EndOperation runs.
    std::unique_ptr<TdxRunInfo> info =
        FPieceTable->ObtainAffectedRunInfo(AStartLogPosition, ALength);
    result = ExecuteCore(*info, ADocumentLastParagraphSelected);
  }
  EndOperation();
  return result;
}

bool TdxSelectionBasedOperation::ExecuteCore(const TdxRunInfo& AInfo,
                                             bool ADocumentLastParagraphSelected) {
  // The same-parent walk reports whether the range ended with the unit's mark, so Execute can
  // return false although it did its work. The cross-parent walk always gives true.
  if (ShouldProcessContentInSameParent(AInfo))
    return ProcessContentSameParent(AInfo, true, ADocumentLastParagraphSelected);
  ProcessContentCrossParent(AInfo, ADocumentLastParagraphSelected);
  return true;
}

bool TdxSelectionBasedOperation::EndsWithParentMark(const TdxRunInfo&) {
  RaiseNotImplemented(u"EndsWithParentMark");
}

bool TdxSelectionBasedOperation::ShouldProcessContentInSameParent(const TdxRunInfo&) {
  RaiseNotImplemented(u"ShouldProcessContentInSameParent");
}

void TdxSelectionBasedOperation::ProcessParentEnd(const TdxRunInfo&, bool) {
  RaiseNotImplemented(u"ProcessParentEnd");
}

void TdxSelectionBasedOperation::ProcessContentInsideParent(const TdxRunInfo&, bool, bool) {
  RaiseNotImplemented(u"ProcessContentInsideParent");
}

bool TdxSelectionBasedOperation::ProcessContentSameParent(const TdxRunInfo& AInfo, bool AAllowMerge,
                                                          bool ADocumentLastParagraphSelected) {
  // Asked once, before any step runs, because the steps may change the runs that the answer
  // depends on.
  const bool endsWithMark = EndsWithParentMark(AInfo);
  if (endsWithMark)
    ProcessParentEnd(AInfo, ADocumentLastParagraphSelected);
  else
    ProcessContentInsideParent(AInfo, AAllowMerge, ADocumentLastParagraphSelected);
  return endsWithMark;
}

void TdxSelectionBasedOperation::ProcessContentCrossParent(const TdxRunInfo& AInfo,
                                                           bool ADocumentLastParagraphSelected) {
  // The count goes from the first step to the middle step, whose answer alone decides whether the
  // last step runs. The number that ProcessLastParent returns is not used here.
  const int32_t count = ProcessFirstParent(AInfo, ADocumentLastParagraphSelected);
  if (ProcessMiddleParents(AInfo, count, ADocumentLastParagraphSelected))
    ProcessLastParent(AInfo, ADocumentLastParagraphSelected);
}

int32_t TdxSelectionBasedOperation::ProcessFirstParent(const TdxRunInfo&, bool) {
  RaiseNotImplemented(u"ProcessFirstParent");
}

bool TdxSelectionBasedOperation::ProcessMiddleParents(const TdxRunInfo&, int32_t, bool) {
  RaiseNotImplemented(u"ProcessMiddleParents");
}

int32_t TdxSelectionBasedOperation::ProcessLastParent(const TdxRunInfo&, bool) {
  RaiseNotImplemented(u"ProcessLastParent");
}

} // namespace zendrel
