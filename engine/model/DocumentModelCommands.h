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

// A command on the model's main piece table, run like a piece-table command.
class TdxDocumentModelCommand {
public:
  explicit TdxDocumentModelCommand(TdxDocumentModel* ADocumentModel);
  TdxDocumentModelCommand(const TdxDocumentModelCommand&) = delete;
  TdxDocumentModelCommand& operator=(const TdxDocumentModelCommand&) = delete;
  virtual ~TdxDocumentModelCommand();

  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  TdxPieceTable* PieceTable() const;
  // Open only while the command runs.
  TdxHistoryTransaction* Transaction() const { return FTransaction.get(); }

  // The batch update and the transaction are closed and the changes
  // reported however the edit ends.
  void Execute();

protected:
  virtual void BeforeExecute();
  virtual void AfterExecute();
  virtual void ExecuteCore() = 0;
  virtual void PrepareExecution() = 0;
  virtual void PrepareChangeRange() = 0;
  virtual void ReportChanges() = 0;

private:
  void CloseUpdate();

  TdxDocumentModel* FDocumentModel;
  std::unique_ptr<TdxHistoryTransaction> FTransaction;
};

class TdxDocumentModelInsertObjectCommand : public TdxDocumentModelCommand {
public:
  using TdxDocumentModelCommand::TdxDocumentModelCommand;

  int32_t ParagraphIndex() const { return FParagraphIndex; }
  TdxDocumentModelChangeType ChangeType() const { return GetChangeType(); }

protected:
  virtual TdxDocumentModelChangeType GetChangeType() const = 0;
  virtual int32_t FindInsertParagraphIndex() = 0;
  void PrepareExecution() override;
  // Reported from the paragraph before when the object goes into the last
  // paragraph of a section other than the first.
  void PrepareChangeRange() override;
  void ReportChanges() override;

private:
  int32_t FParagraphIndex = 0;
  int32_t FApplyChangesParagraphIndex = 0;
};

class TdxDocumentModelInsertObjectAtLogPositionCommand
    : public TdxDocumentModelInsertObjectCommand {
public:
  // A log position outside the main text raises the invalid-argument error
  // "logPosition".
  TdxDocumentModelInsertObjectAtLogPositionCommand(TdxDocumentModel* ADocumentModel,
                                                   int32_t ALogPosition, bool AForceVisible);

  int32_t LogPosition() const { return FLogPosition; }
  bool ForceVisible() const { return FForceVisible; }

protected:
  int32_t FindInsertParagraphIndex() override;

private:
  int32_t FLogPosition;
  bool FForceVisible;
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
