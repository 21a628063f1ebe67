// Fixes a selection after a move: a selection that covers part of a field
// grows to the whole field (select validator) or stops before it (unselect
// validator), and vertically merged table cells set the items' offsets.
#pragma once

#include <cstdint>

namespace zendrel {

class TdxDocumentModel;
class TdxField;
class TdxPieceTable;
class TdxRunInfo;
class TdxSelection;

class TdxSelectionValidator {
public:
  explicit TdxSelectionValidator(TdxPieceTable* APieceTable) : FPieceTable(APieceTable) {}
  virtual ~TdxSelectionValidator() = default;

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  TdxDocumentModel* DocumentModel() const;
  void ValidateSelection(TdxSelection* ASelection);

protected:
  virtual void ValidateFieldSelectionCore(TdxSelection* ASelection, TdxField* AField) = 0;
  virtual bool IsSelectionPartiallyIntersectsField(const TdxRunInfo& ARunInfo, int32_t AFieldStart,
                                                   int32_t AFieldEnd);
  virtual bool ShouldChangeFieldSelection(const TdxRunInfo& ARunInfo, TdxField* AField);
  virtual void ValidateEmptySelection(TdxSelection* ASelection);
  virtual void ValidateFieldsSelection(TdxSelection* ASelection);
  virtual void ValidateTableCellsSelection(TdxSelection* ASelection);

  // The first position of the field's first run and the end of its last.
  int32_t FieldStart(TdxField* AField) const;
  int32_t FieldEnd(TdxField* AField) const;

private:
  // Consecutive paragraphs from AParagraphIndex (forward or backward) in
  // cells that continue a vertical merge.
  int32_t ContinueMergedCellCount(int32_t AParagraphIndex, bool AForward) const;
  void ValidateFieldAndParents(TdxSelection* ASelection, TdxField* AField,
                               const TdxRunInfo& ARunInfo);

  TdxPieceTable* FPieceTable;
};

// Grows the selection over a field it partly covers, in its own direction.
class TdxFieldIsSelectValidator : public TdxSelectionValidator {
public:
  using TdxSelectionValidator::TdxSelectionValidator;

protected:
  void ValidateFieldSelectionCore(TdxSelection* ASelection, TdxField* AField) override;
};

// Stops the moving end before a field it would enter.
class TdxFieldIsUnselectValidator : public TdxSelectionValidator {
public:
  using TdxSelectionValidator::TdxSelectionValidator;

protected:
  void ValidateFieldSelectionCore(TdxSelection* ASelection, TdxField* AField) override;
};

} // namespace zendrel
