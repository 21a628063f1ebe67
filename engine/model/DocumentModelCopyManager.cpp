#include "engine/model/DocumentModelCopyManager.h"

#include "engine/model/PieceTableBase.h"
#include "platform/Exceptions.h"

namespace zendrel {

TdxCustomDocumentModelCopyManager::TdxCustomDocumentModelCopyManager(
    TdxCustomPieceTable* ASourcePieceTable, TdxCustomPieceTable* ATargetPieceTable,
    TdxParagraphNumerationCopyOptions AParagraphNumerationCopyOptions,
    TdxFormattingCopyOptions AFormattingCopyOptions)
    : FSourcePieceTable(ASourcePieceTable), FTargetPieceTable(ATargetPieceTable),
      FParagraphNumerationCopyOptions(AParagraphNumerationCopyOptions),
      FFormattingCopyOptions(AFormattingCopyOptions), FTargetPosition(ATargetPieceTable) {
  if (!ASourcePieceTable)
    RaiseArgumentNil(u"ASourcePieceTable");
  if (!ATargetPieceTable)
    RaiseArgumentNil(u"ATargetPieceTable");
}

TdxCustomDocumentModelCopyManager::~TdxCustomDocumentModelCopyManager() = default;

TdxCustomDocumentModel* TdxCustomDocumentModelCopyManager::SourceModel() const {
  return FSourcePieceTable->DocumentModel();
}

TdxCustomDocumentModel* TdxCustomDocumentModelCopyManager::TargetModel() const {
  return FTargetPieceTable->DocumentModel();
}

} // namespace zendrel
