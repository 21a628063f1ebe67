#include "engine/model/DocumentModelCopyManager.h"

#include "engine/fields/Field.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/Selection.h"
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

// ---- TdxDocumentModelCopyOptions -------------------------------------------------

TdxDocumentModelCopyOptions::TdxDocumentModelCopyOptions(
    TdxSelectionRangeCollection* ASelectionRanges)
    : FSelectionRanges(ASelectionRanges) {}

TdxDocumentModelCopyOptions::TdxDocumentModelCopyOptions(int32_t AFrom, int32_t ALength)
    : FSelectionRanges(nullptr),
      FOwnSelectionRanges(std::make_unique<TdxSelectionRangeCollection>(AFrom, ALength)) {
  FSelectionRanges = FOwnSelectionRanges.get();
}

TdxDocumentModelCopyOptions::~TdxDocumentModelCopyOptions() = default;

int32_t TdxDocumentModelCopyOptions::From() const {
  return FSelectionRanges->First()->From();
}

void TdxDocumentModelCopyOptions::SetFrom(int32_t AValue) {
  FSelectionRanges->First()->SetFrom(AValue);
}

int32_t TdxDocumentModelCopyOptions::Length() const {
  return FSelectionRanges->First()->Length();
}

void TdxDocumentModelCopyOptions::SetLength(int32_t AValue) {
  FSelectionRanges->First()->SetLength(AValue);
}

// ---- TdxDocumentModelCopyCommand -------------------------------------------------

TdxDocumentModelCopyCommand::TdxDocumentModelCopyCommand(TdxPieceTable* ASourcePieceTable,
                                                         TdxDocumentModel* ATargetModel,
                                                         TdxDocumentModelCopyOptions* AOptions)
    : FPieceTable(ASourcePieceTable), FTargetModel(ATargetModel), FOptions(AOptions),
      FUpdateFieldOperationType(TdxUpdateFieldOperationType::Copy) {}

} // namespace zendrel
