// Commands of the full model: the small insertions of the runs only the full
// piece table has (a symbol field's result, a floating-object anchor, a
// separator) and the insertion of a section mark into the main text, each
// one batch update and one history transaction with its change report.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/PieceTableCommands.h"

namespace zendrel {

class TdxDocumentModel;
class TdxFloatingObjectAnchorRun;
class TdxHistoryTransaction;
class TdxPieceTable;

// The one-character result of a symbol field at a log position.
class TdxPieceTableInsertFieldSymbolResultAtInputPositionCommand
    : public TdxPieceTableInsertTextAtLogPositionCommand {
public:
  TdxPieceTableInsertFieldSymbolResultAtInputPositionCommand(TdxPieceTable* APieceTable,
                                                             int32_t ALogPosition, Char ASymbol);

  Char Symbol() const { return FSymbol; }

protected:
  void ExecuteCore() override;

private:
  Char FSymbol;
};

class TdxPieceTableInsertFloatingObjectAnchorAtLogPositionCommand
    : public TdxPieceTableInsertObjectAtLogPositionCommand {
public:
  TdxPieceTableInsertFloatingObjectAnchorAtLogPositionCommand(TdxPieceTable* APieceTable,
                                                              int32_t ALogPosition,
                                                              bool AForceVisible);

  // The new anchor run, after Execute.
  TdxFloatingObjectAnchorRun* Result() const { return FResult; }

protected:
  TdxDocumentModelChangeType GetChangeType() const override {
    return TdxDocumentModelChangeType::InsertFloatingObjectAnchor;
  }
  void ExecuteCore() override;

private:
  TdxFloatingObjectAnchorRun* FResult = nullptr;
};

class TdxPieceTableInsertSeparatorAtLogPositionCommand
    : public TdxPieceTableInsertObjectAtLogPositionCommand {
public:
  using TdxPieceTableInsertObjectAtLogPositionCommand::
      TdxPieceTableInsertObjectAtLogPositionCommand;

protected:
  TdxDocumentModelChangeType GetChangeType() const override {
    return TdxDocumentModelChangeType::InsertText;
  }
  void ExecuteCore() override;
};

// A command on the model's main piece table: the piece-table insert
// command run there, with the full model at hand.
class TdxDocumentModelInsertObjectAtLogPositionCommand
    : public TdxPieceTableInsertObjectAtLogPositionCommand {
public:
  // A log position outside the main text raises the invalid-argument error
  // "logPosition".
  TdxDocumentModelInsertObjectAtLogPositionCommand(TdxDocumentModel* ADocumentModel,
                                                   int32_t ALogPosition, bool AForceVisible);

  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  TdxPieceTable* PieceTable() const;

private:
  TdxDocumentModel* FDocumentModel;
};

// A section mark ends the paragraph (a paragraph mark where the document
// allows no sections); the new paragraph joins the split one's list.
class TdxDocumentModelInsertSectionAtLogPositionCommand
    : public TdxDocumentModelInsertObjectAtLogPositionCommand {
public:
  using TdxDocumentModelInsertObjectAtLogPositionCommand::
      TdxDocumentModelInsertObjectAtLogPositionCommand;

protected:
  TdxDocumentModelChangeType GetChangeType() const override {
    return TdxDocumentModelChangeType::InsertSection;
  }
  void ExecuteCore() override;
};

} // namespace zendrel
