// Inserts the whole main text of another model (a pasted or dropped
// document, a text box's or a cell's content) at a log position of a piece
// table, through the copy machinery.
#pragma once

#include <cstdint>

#include "engine/model/PieceTableCommands.h"

namespace zendrel {

class TdxDocumentModel;
class TdxDocumentModelCopyManager;
class TdxPieceTable;
enum class TdxRichEditInsertOptions : uint8_t;

// The flags are set between construction and execution: ExecuteCore reads them when it runs, so a
// setter called later has no effect on content already inserted. All flags start as false, which
// copies the text without its last paragraph mark and suppresses nothing.
class TdxPieceTableInsertContentConvertedToDocumentModelCommand
    : public TdxPieceTableInsertObjectAtLogPositionCommand {
public:
  // The source model stays the caller's.
  TdxPieceTableInsertContentConvertedToDocumentModelCommand(TdxPieceTable* APieceTable,
                                                            TdxDocumentModel* ASourceModel,
                                                            int32_t ALogPosition,
                                                            TdxRichEditInsertOptions AInsertOptions,
                                                            bool AForceVisible);
  // The target's styles win (MatchDestinationFormatting).
  TdxPieceTableInsertContentConvertedToDocumentModelCommand(TdxPieceTable* APieceTable,
                                                            TdxDocumentModel* ASourceModel,
                                                            int32_t ALogPosition,
                                                            bool AForceVisible);

  TdxPieceTable* TargetPieceTable() const;
  // Never nil, as the constructor raises on a nil source.
  TdxDocumentModel* SourceModel() const { return FSourceModel; }
  TdxRichEditInsertOptions InsertOptions() const { return FInsertOptions; }
  bool PasteFromIE() const { return FPasteFromIE; }
  void SetPasteFromIE(bool AValue) { FPasteFromIE = AValue; }
  bool SuppressParentFieldsUpdate() const { return FSuppressParentFieldsUpdate; }
  void SetSuppressParentFieldsUpdate(bool AValue) { FSuppressParentFieldsUpdate = AValue; }
  bool CopyLastParagraph() const { return FCopyLastParagraph; }
  // False does not rule the last paragraph out: the source's MailMergeOptions can still ask for
  // it.
  void SetCopyLastParagraph(bool AValue) { FCopyLastParagraph = AValue; }
  bool SuppressFieldsUpdate() const { return FSuppressFieldsUpdate; }
  void SetSuppressFieldsUpdate(bool AValue) { FSuppressFieldsUpdate = AValue; }
  bool SuppressCopySectionProperties() const { return FSuppressCopySectionProperties; }
  void SetSuppressCopySectionProperties(bool AValue) { FSuppressCopySectionProperties = AValue; }
  bool CopyBetweenInternalModels() const { return FCopyBetweenInternalModels; }
  void SetCopyBetweenInternalModels(bool AValue) { FCopyBetweenInternalModels = AValue; }
  bool IsMergingTableCell() const { return FIsMergingTableCell; }
  void SetIsMergingTableCell(bool AValue) { FIsMergingTableCell = AValue; }
  bool RemoveLeadingPageBreak() const { return FRemoveLeadingPageBreak; }
  void SetRemoveLeadingPageBreak(bool AValue) { FRemoveLeadingPageBreak = AValue; }

  // Expects ACopyManager's target position to be set already. ALength is the source's end as
  // GetDocumentLength gives it, last mark included; the method itself takes one off when the last
  // paragraph is not wanted.
  void CopyDocumentModelContent(TdxDocumentModelCopyManager* ACopyManager, int32_t ALength);
  // The end of the model's main text (its final mark included).
  static int32_t GetDocumentLength(TdxDocumentModel* ADocumentModel);

protected:
  TdxDocumentModelChangeType GetChangeType() const override;
  // Splits the target run at the insertion if need be, then copies through
  // CopyDocumentModelContent.
  void ExecuteCore() override;

private:
  // Used again during execution, so the source must live until then; its selection is changed as
  // well.
  TdxDocumentModel* FSourceModel;
  TdxRichEditInsertOptions FInsertOptions;
  // When true, the operation's field update type is set to PasteFromIE; when false, the type the
  // operation came with is kept.
  bool FPasteFromIE = false;
  bool FSuppressParentFieldsUpdate = false;
  // Execution may set it from the source's options and does not clear it afterwards.
  bool FCopyLastParagraph = false;
  bool FSuppressFieldsUpdate = false;
  bool FSuppressCopySectionProperties = false;
  // Goes to the copy manager's CopyAdditionalInfo, not to the copy operation as the suppressing
  // flags do.
  bool FCopyBetweenInternalModels = false;
  bool FIsMergingTableCell = false;
  bool FRemoveLeadingPageBreak = false;
};

} // namespace zendrel
