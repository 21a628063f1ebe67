// The state of one copy of a range from a source piece table into a target
// piece table (possibly of another model): the runs, paragraphs and sections
// being copied report to it and insert at its target position.
#pragma once

#include <cstdint>

#include "engine/model/DocumentModelPosition.h"

namespace zendrel {

class TdxCustomDocumentModel;
class TdxCustomPieceTable;

enum class TdxParagraphNumerationCopyOptions : uint8_t { CopyAlways, CopyIfWholeSelected };
enum class TdxFormattingCopyOptions : uint8_t { KeepSourceFormatting, UseDestinationStyles };
enum class TdxDefaultPropertiesCopyOptions : uint8_t { Always, Never };

class TdxCustomDocumentModelCopyManager {
public:
  // The target position starts at the start of the target piece table.
  TdxCustomDocumentModelCopyManager(
      TdxCustomPieceTable* ASourcePieceTable, TdxCustomPieceTable* ATargetPieceTable,
      TdxParagraphNumerationCopyOptions AParagraphNumerationCopyOptions,
      TdxFormattingCopyOptions AFormattingCopyOptions);
  TdxCustomDocumentModelCopyManager(const TdxCustomDocumentModelCopyManager&) = delete;
  TdxCustomDocumentModelCopyManager& operator=(const TdxCustomDocumentModelCopyManager&) = delete;
  virtual ~TdxCustomDocumentModelCopyManager();

  TdxCustomPieceTable* SourcePieceTable() const { return FSourcePieceTable; }
  TdxCustomPieceTable* TargetPieceTable() const { return FTargetPieceTable; }
  TdxCustomDocumentModel* SourceModel() const;
  TdxCustomDocumentModel* TargetModel() const;
  TdxParagraphNumerationCopyOptions ParagraphNumerationCopyOptions() const {
    return FParagraphNumerationCopyOptions;
  }
  TdxFormattingCopyOptions FormattingCopyOptions() const { return FFormattingCopyOptions; }
  bool ParagraphWasInsertedBeforeTable() const { return FParagraphWasInsertedBeforeTable; }
  void SetParagraphWasInsertedBeforeTable(bool AValue) {
    FParagraphWasInsertedBeforeTable = AValue;
  }
  bool IsInserted() const { return FIsInserted; }
  void SetIsInserted(bool AValue) { FIsInserted = AValue; }
  // Where the next copied item goes; the copy moves it on.
  TdxDocumentModelPosition& TargetPosition() { return FTargetPosition; }
  const TdxDocumentModelPosition& TargetPosition() const { return FTargetPosition; }

  virtual void CopyAdditionalInfo(bool ACopyBetweenInternalModels) {
    (void)ACopyBetweenInternalModels;
  }

private:
  TdxCustomPieceTable* FSourcePieceTable;
  TdxCustomPieceTable* FTargetPieceTable;
  TdxParagraphNumerationCopyOptions FParagraphNumerationCopyOptions;
  TdxFormattingCopyOptions FFormattingCopyOptions;
  bool FParagraphWasInsertedBeforeTable = false;
  bool FIsInserted = false;
  TdxDocumentModelPosition FTargetPosition;
};

} // namespace zendrel
