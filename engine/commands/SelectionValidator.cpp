/*
 * Adjusts a selection in place where it partly covers a field, and records on its items how far
 * they run through vertically merged cells. A non-empty selection goes through the field pass
 * first, because that pass may move the ends and the table pass looks up paragraphs from the moved
 * ends; an empty one only gets offsets. The base class decides which fields are partly covered,
 * and the two subclasses decide which end moves and where.
 */
#include "engine/commands/SelectionValidator.h"

#include <algorithm>
#include <memory>

#include "engine/fields/Field.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"

namespace zendrel {

TdxDocumentModel* TdxSelectionValidator::DocumentModel() const {
  return FPieceTable->DocumentModel();
}

int32_t TdxSelectionValidator::FieldStart(TdxField* AField) const {
  return TdxDocumentModelPosition::FromRunStart(FPieceTable, AField->FirstRunIndex()).LogPosition();
}

int32_t TdxSelectionValidator::FieldEnd(TdxField* AField) const {
  return TdxDocumentModelPosition::FromRunEnd(FPieceTable, AField->LastRunIndex()).LogPosition();
}

void TdxSelectionValidator::ValidateSelection(TdxSelection* ASelection) {
  if (ASelection->Length() != 0) {
    ValidateFieldsSelection(ASelection);
    ValidateTableCellsSelection(ASelection);
  } else {
    ValidateEmptySelection(ASelection);
  }
}

// Counts only a range with one end inside the field; end already includes the added 1. For a field
// from 10 to 20, 12 to 20 and 5 to 15 give true, while 12 to 16 (wholly inside) and 10 to 20
// (wholly covering) give false.
bool TdxSelectionValidator::IsSelectionPartiallyIntersectsField(const TdxRunInfo& ARunInfo,
                                                                int32_t AFieldStart,
                                                                int32_t AFieldEnd) {
  const int32_t start = ARunInfo.NormalizedStart().LogPosition();
  const int32_t end = ARunInfo.NormalizedEnd().LogPosition() + 1;
  return (start > AFieldStart && start < AFieldEnd && end >= AFieldEnd) ||
         (start <= AFieldStart && end > AFieldStart && end < AFieldEnd);
}

// In code view the code part is tested. Otherwise the tested part runs from the end of the code to
// the end of the field, so a selection that stays before the code's end does not count.
bool TdxSelectionValidator::ShouldChangeFieldSelection(const TdxRunInfo& ARunInfo,
                                                       TdxField* AField) {
  const int32_t codeStart =
      TdxDocumentModelPosition::FromRunStart(FPieceTable, AField->Code().Start()).LogPosition();
  const int32_t codeEnd =
      TdxDocumentModelPosition::FromRunEnd(FPieceTable, AField->Code().End()).LogPosition();
  if (AField->IsCodeView())
    return IsSelectionPartiallyIntersectsField(ARunInfo, codeStart, codeEnd);
  return IsSelectionPartiallyIntersectsField(ARunInfo, codeEnd, FieldEnd(AField));
}

// Each parent is tested against the run info taken before any change, so growing the selection for
// an inner field does not alter the test for an outer one. A null AField does nothing.
void TdxSelectionValidator::ValidateFieldAndParents(TdxSelection* ASelection, TdxField* AField,
                                                    const TdxRunInfo& ARunInfo) {
  for (TdxField* field = AField; field; field = field->Parent())
    if (ShouldChangeFieldSelection(ARunInfo, field))
      ValidateFieldSelectionCore(ASelection, field);
}

void TdxSelectionValidator::ValidateFieldsSelection(TdxSelection* ASelection) {
  std::unique_ptr<TdxRunInfo> runs =
      FPieceTable->FindRunInfo(ASelection->NormalizedStart(), ASelection->Length());
  TdxField* endField = FPieceTable->FindFieldByRunIndex(runs->NormalizedEnd().RunIndex());
  ValidateFieldAndParents(ASelection, endField, *runs);
  TdxField* startField = FPieceTable->FindFieldByRunIndex(runs->NormalizedStart().RunIndex());
  if (startField != endField)
    ValidateFieldAndParents(ASelection, startField, *runs);
}

// The unit is paragraphs, not cells: a continuing cell with two paragraphs adds 2. The result is 0
// when the starting paragraph is not in such a cell.
int32_t TdxSelectionValidator::ContinueMergedCellCount(int32_t AParagraphIndex,
                                                       bool AForward) const {
  TdxTableCellsManager* cells = FPieceTable->TableCellsManager();
  const int32_t count = FPieceTable->Paragraphs()->Count();
  int32_t result = 0;
  for (int32_t i = AParagraphIndex; i >= 0 && i < count; i += AForward ? 1 : -1) {
    TdxTableCell* cell = cells->GetCellByParagraphIndex(i);
    if (!cell || cell->VerticalMerging() != TdxMergingState::Continue)
      break;
    ++result;
  }
  return result;
}

void TdxSelectionValidator::ValidateEmptySelection(TdxSelection* ASelection) {
  if (ASelection->Items()->Count() != 1)
    return;
  const int32_t count =
      ContinueMergedCellCount(FPieceTable->FindParagraphIndex(ASelection->Start()), true);
  ASelection->ActiveSelection()->SetLeftOffset(count);
  ASelection->ActiveSelection()->SetRightOffset(-count);
}

void TdxSelectionValidator::ValidateTableCellsSelection(TdxSelection* ASelection) {
  TdxSelectionItems* items = ASelection->Items();
  for (int32_t i = 0; i < items->Count(); ++i) {
    TdxSelectionItem* item = (*items)[i];
    item->SetIsCovered(false);
    const int32_t first = FPieceTable->FindParagraphIndex(item->NormalizedStart());
    const int32_t last = FPieceTable->FindParagraphIndex(
        std::min(item->NormalizedEnd(), FPieceTable->DocumentEndLogPosition()));
    // An item is covered when all the paragraphs it spans continue a merge: with first 4 and last
    // 5, a count of 2 or more exceeds 1. A covered item keeps its earlier offsets.
    if (items->Count() > 1 && ContinueMergedCellCount(first, true) > last - first) {
      item->SetIsCovered(true);
      continue;
    }
    item->SetLeftOffset(ContinueMergedCellCount(first, true));
    item->SetRightOffset(ContinueMergedCellCount(last, false));
  }
}

// For a field from 10 to 20, a selection from 12 to 25 becomes 10 to 25, and one from 25 back to
// 12 becomes 25 back to 10.
void TdxFieldIsSelectValidator::ValidateFieldSelectionCore(TdxSelection* ASelection,
                                                           TdxField* AField) {
  const int32_t start = ASelection->Start();
  const int32_t end = ASelection->End();
  if (start < end) {
    ASelection->SetStart(std::min(start, FieldStart(AField)));
    ASelection->SetEnd(std::max(end, FieldEnd(AField)));
  } else if (end < start) {
    ASelection->SetEnd(std::min(end, FieldStart(AField)));
    ASelection->SetStart(std::max(start, FieldEnd(AField)));
  }
}

// Only End moves; Start stays as the anchor. For a field from 10 to 20, a selection from 5 to 15
// stops at 10, and one from 25 back to 15 stops at 20.
void TdxFieldIsUnselectValidator::ValidateFieldSelectionCore(TdxSelection* ASelection,
                                                             TdxField* AField) {
  const int32_t start = ASelection->Start();
  const int32_t end = ASelection->End();
  if (start < end)
    ASelection->SetEnd(std::min(end, FieldStart(AField)));
  else if (end < start)
    ASelection->SetEnd(std::max(end, FieldEnd(AField)));
}

} // namespace zendrel
