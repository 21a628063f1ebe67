// The state of one copy of a range from a source piece table into a target
// piece table (possibly of another model): the runs, paragraphs and sections
// being copied report to it and insert at its target position.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/DocumentModelPosition.h"

namespace zendrel {

class TdxCustomDocumentModel;
class TdxCustomPieceTable;
class TdxDocumentModel;
class TdxPieceTable;
class TdxSelectionRangeCollection;
enum class TdxUpdateFieldOperationType : uint8_t;

enum class TdxParagraphNumerationCopyOptions : uint8_t { CopyAlways, CopyIfWholeSelected };
enum class TdxFormattingCopyOptions : uint8_t { KeepSourceFormatting, UseDestinationStyles };
enum class TdxDefaultPropertiesCopyOptions : uint8_t { Always, Never };

// What a copy from one model into another takes along: the ranges, numbering,
// formatting, the default properties and the document variables.
class TdxDocumentModelCopyOptions {
public:
  // The ranges stay the caller's.
  explicit TdxDocumentModelCopyOptions(TdxSelectionRangeCollection* ASelectionRanges);
  // One range, owned.
  TdxDocumentModelCopyOptions(int32_t AFrom, int32_t ALength);
  TdxDocumentModelCopyOptions(const TdxDocumentModelCopyOptions&) = delete;
  TdxDocumentModelCopyOptions& operator=(const TdxDocumentModelCopyOptions&) = delete;
  ~TdxDocumentModelCopyOptions();

  bool CopyDocumentVariables() const { return FCopyDocumentVariables; }
  void SetCopyDocumentVariables(bool AValue) { FCopyDocumentVariables = AValue; }
  TdxSelectionRangeCollection* SelectionRanges() const { return FSelectionRanges; }
  TdxParagraphNumerationCopyOptions ParagraphNumerationCopyOptions() const {
    return FParagraphNumerationCopyOptions;
  }
  void SetParagraphNumerationCopyOptions(TdxParagraphNumerationCopyOptions AValue) {
    FParagraphNumerationCopyOptions = AValue;
  }
  TdxDefaultPropertiesCopyOptions DefaultPropertiesCopyOptions() const {
    return FDefaultPropertiesCopyOptions;
  }
  void SetDefaultPropertiesCopyOptions(TdxDefaultPropertiesCopyOptions AValue) {
    FDefaultPropertiesCopyOptions = AValue;
  }
  TdxFormattingCopyOptions FormattingCopyOptions() const { return FFormattingCopyOptions; }
  void SetFormattingCopyOptions(TdxFormattingCopyOptions AValue) {
    FFormattingCopyOptions = AValue;
  }
  // Of the first range.
  int32_t From() const;
  void SetFrom(int32_t AValue);
  int32_t Length() const;
  void SetLength(int32_t AValue);

private:
  bool FCopyDocumentVariables = false;
  TdxSelectionRangeCollection* FSelectionRanges;
  std::unique_ptr<TdxSelectionRangeCollection> FOwnSelectionRanges;
  TdxParagraphNumerationCopyOptions FParagraphNumerationCopyOptions =
      TdxParagraphNumerationCopyOptions::CopyAlways;
  TdxDefaultPropertiesCopyOptions FDefaultPropertiesCopyOptions =
      TdxDefaultPropertiesCopyOptions::Never;
  TdxFormattingCopyOptions FFormattingCopyOptions = TdxFormattingCopyOptions::UseDestinationStyles;
};

// Copies the ranges of the options from a piece table into another model;
// the model's CreateDocumentModelCopyCommand makes it. The copy itself is the
// editing layer's work.
class TdxDocumentModelCopyCommand {
public:
  TdxDocumentModelCopyCommand(TdxPieceTable* ASourcePieceTable, TdxDocumentModel* ATargetModel,
                              TdxDocumentModelCopyOptions* AOptions);
  TdxDocumentModelCopyCommand(const TdxDocumentModelCopyCommand&) = delete;
  TdxDocumentModelCopyCommand& operator=(const TdxDocumentModelCopyCommand&) = delete;
  virtual ~TdxDocumentModelCopyCommand() = default;

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  TdxDocumentModel* TargetModel() const { return FTargetModel; }
  TdxDocumentModelCopyOptions* Options() const { return FOptions; }
  TdxUpdateFieldOperationType UpdateFieldOperationType() const { return FUpdateFieldOperationType; }
  void SetUpdateFieldOperationType(TdxUpdateFieldOperationType AValue) {
    FUpdateFieldOperationType = AValue;
  }
  bool UpdateIntervals() const { return FUpdateIntervals; }
  void SetUpdateIntervals(bool AValue) { FUpdateIntervals = AValue; }

  virtual void Execute() = 0;

private:
  TdxPieceTable* FPieceTable;
  TdxDocumentModel* FTargetModel;
  TdxDocumentModelCopyOptions* FOptions;
  TdxUpdateFieldOperationType FUpdateFieldOperationType;
  bool FUpdateIntervals = false;
};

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
