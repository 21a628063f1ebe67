#include "engine/model/DocumentModelCommands.h"

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/CapabilitiesOptions.h"

namespace zendrel {

// ---- Small piece-table commands ----

TdxPieceTableInsertFieldSymbolResultAtInputPositionCommand::
    TdxPieceTableInsertFieldSymbolResultAtInputPositionCommand(TdxPieceTable* APieceTable,
                                                               int32_t ALogPosition, Char ASymbol)
    : TdxPieceTableInsertTextAtLogPositionCommand(APieceTable, ALogPosition, String(1, ASymbol),
                                                  false),
      FSymbol(ASymbol) {}

void TdxPieceTableInsertFieldSymbolResultAtInputPositionCommand::ExecuteCore() {
  static_cast<TdxPieceTable*>(PieceTable())
      ->InsertInsertFieldSymbolResultCore(ParagraphIndex(), LogPosition(), FSymbol, ForceVisible());
}

TdxPieceTableInsertFloatingObjectAnchorAtLogPositionCommand::
    TdxPieceTableInsertFloatingObjectAnchorAtLogPositionCommand(TdxPieceTable* APieceTable,
                                                                int32_t ALogPosition,
                                                                bool AForceVisible)
    : TdxPieceTableInsertObjectAtLogPositionCommand(APieceTable, ALogPosition, AForceVisible) {}

void TdxPieceTableInsertFloatingObjectAnchorAtLogPositionCommand::ExecuteCore() {
  FResult = static_cast<TdxPieceTable*>(PieceTable())
                ->InsertFloatingObjectAnchorCore(ParagraphIndex(), LogPosition(), ForceVisible());
}

void TdxPieceTableInsertSeparatorAtLogPositionCommand::ExecuteCore() {
  PieceTable()->InsertSeparatorTextRunCore(ParagraphIndex(), LogPosition());
}

// ---- TdxDocumentModelCommand ----

TdxDocumentModelCommand::TdxDocumentModelCommand(TdxDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel) {
  if (!ADocumentModel)
    RaiseArgumentNil(u"ADocumentModel");
}

TdxDocumentModelCommand::~TdxDocumentModelCommand() = default;

TdxPieceTable* TdxDocumentModelCommand::PieceTable() const {
  return FDocumentModel->MainPieceTable();
}

void TdxDocumentModelCommand::Execute() {
  BeforeExecute();
  try {
    ExecuteCore();
  } catch (...) {
    AfterExecute();
    throw;
  }
  AfterExecute();
}

void TdxDocumentModelCommand::BeforeExecute() {
  FTransaction = BeginCommandUpdate(FDocumentModel);
  try {
    PrepareExecution();
    PrepareChangeRange();
  } catch (...) {
    CloseUpdate();
    throw;
  }
}

void TdxDocumentModelCommand::AfterExecute() {
  try {
    ReportChanges();
  } catch (...) {
    CloseUpdate();
    throw;
  }
  CloseUpdate();
}

void TdxDocumentModelCommand::CloseUpdate() {
  EndCommandUpdate(FDocumentModel, FTransaction);
}

// ---- Inserting into the main text ----

void TdxDocumentModelInsertObjectCommand::PrepareExecution() {
  FParagraphIndex = FindInsertParagraphIndex();
}

void TdxDocumentModelInsertObjectCommand::PrepareChangeRange() {
  TdxPieceTable* table = PieceTable();
  FApplyChangesParagraphIndex = GetApplyChangesParagraphIndex(table, FParagraphIndex);
  table->ApplyChanges(GetChangeType(),
                      table->Paragraphs()->GetItem(FApplyChangesParagraphIndex)->FirstRunIndex(),
                      table->Paragraphs()->GetItem(FParagraphIndex)->LastRunIndex() + 1);
}

void TdxDocumentModelInsertObjectCommand::ReportChanges() {
  TdxPieceTable* table = PieceTable();
  table->ApplyChanges(GetChangeType(),
                      table->Paragraphs()->GetItem(FApplyChangesParagraphIndex)->FirstRunIndex(),
                      table->Paragraphs()->GetItem(FParagraphIndex)->LastRunIndex());
}

TdxDocumentModelInsertObjectAtLogPositionCommand::TdxDocumentModelInsertObjectAtLogPositionCommand(
    TdxDocumentModel* ADocumentModel, int32_t ALogPosition, bool AForceVisible)
    : TdxDocumentModelInsertObjectCommand(ADocumentModel), FLogPosition(ALogPosition),
      FForceVisible(AForceVisible) {
  if (ALogPosition < 0 || ALogPosition > PieceTable()->DocumentEndLogPosition())
    RaiseInvalidArgumentInt(u"logPosition", ALogPosition);
}

int32_t TdxDocumentModelInsertObjectAtLogPositionCommand::FindInsertParagraphIndex() {
  return PieceTable()->FindParagraphIndex(FLogPosition, true);
}

void TdxDocumentModelInsertSectionAtLogPositionCommand::ExecuteCore() {
  if (DocumentModel()->DocumentCapabilities()->SectionsAllowed())
    DocumentModel()->SafeEditor()->InsertSectionCore(ParagraphIndex(), LogPosition(),
                                                     ForceVisible());
  else
    PieceTable()->InsertParagraphCore(ParagraphIndex(), LogPosition(), ForceVisible());
  PieceTable()->ApplyNumberingToInsertedParagraph(ParagraphIndex());
}

} // namespace zendrel
