/*
 * Puts single runs or marks into a piece table at a log position. The commands' ExecuteCore
 * methods pick the core insertion to call; the paragraph index and log position they hand it come
 * from the base command, so they are run through Execute rather than called directly.
 * InsertSection is the model's entry to the section command, which works on the main piece table.
 */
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

// Inserts FSymbol itself; the one-character string given to the base constructor is not read here.
// ForceVisible was fixed to false there.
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
  // FResult stays null until this assignment, so Result() has a run to give only after Execute.
  FResult = static_cast<TdxPieceTable*>(PieceTable())
                ->InsertFloatingObjectAnchorCore(ParagraphIndex(), LogPosition(), ForceVisible());
}

void TdxPieceTableInsertSeparatorAtLogPositionCommand::ExecuteCore() {
  // Only the place is passed on; ForceVisible plays no part for a separator.
  PieceTable()->InsertSeparatorTextRunCore(ParagraphIndex(), LogPosition());
}

// ---- Inserting into the main text ----

namespace {

// Called while the base class is being initialized, before FDocumentModel is set, so the null
// check has to come before the model is dereferenced here.
TdxPieceTable* MainPieceTableOf(TdxDocumentModel* ADocumentModel) {
  if (!ADocumentModel)
    RaiseArgumentNil(u"ADocumentModel");
  return ADocumentModel->MainPieceTable();
}

} // namespace

TdxDocumentModelInsertObjectAtLogPositionCommand::TdxDocumentModelInsertObjectAtLogPositionCommand(
    TdxDocumentModel* ADocumentModel, int32_t ALogPosition, bool AForceVisible)
    : TdxPieceTableInsertObjectAtLogPositionCommand(MainPieceTableOf(ADocumentModel), ALogPosition,
                                                    AForceVisible),
      FDocumentModel(ADocumentModel) {}

TdxPieceTable* TdxDocumentModelInsertObjectAtLogPositionCommand::PieceTable() const {
  return FDocumentModel->MainPieceTable();
}

void TdxDocumentModelInsertSectionAtLogPositionCommand::ExecuteCore() {
  // Both branches get the same place and visibility, and the change type remains InsertSection
  // even when a paragraph is inserted.
  if (DocumentModel()->DocumentCapabilities()->SectionsAllowed())
    DocumentModel()->SafeEditor()->InsertSectionCore(ParagraphIndex(), LogPosition(),
                                                     ForceVisible());
  else
    PieceTable()->InsertParagraphCore(ParagraphIndex(), LogPosition(), ForceVisible());
  // Needs the new paragraph to exist, so it follows the insertion, with the same index that was
  // given to it.
  PieceTable()->ApplyNumberingToInsertedParagraph(ParagraphIndex());
}

// ---- TdxDocumentModel ----

void TdxDocumentModel::InsertSection(int32_t ALogPosition, bool AForceVisible) {
  TdxDocumentModelInsertSectionAtLogPositionCommand command(this, ALogPosition, AForceVisible);
  command.Execute();
}

} // namespace zendrel
