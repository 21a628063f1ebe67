/*
 * Places a run range against a field by comparing run indexes, so a range that reaches any part of
 * a run counts as reaching that run. The four tests read the normalized ends and change nothing,
 * while EnsureIntervalContainsField writes to the range's own Start and End.
 */
#include "engine/fields/FieldsOperation.h"

#include "engine/fields/Field.h"
#include "engine/model/DocumentModelPosition.h"

namespace zendrel {

TdxFieldsOperation::~TdxFieldsOperation() = default;

bool TdxFieldsOperation::IsEntireFieldAffected(const TdxRunInfo& ARunInfo, const TdxField* AField) {
  return ARunInfo.NormalizedStart().RunIndex() <= AField->Code().Start() &&
         ARunInfo.NormalizedEnd().RunIndex() >= AField->Result().End();
}

bool TdxFieldsOperation::IsFieldCodeTextAffectedOnly(const TdxRunInfo& ARunInfo,
                                                     const TdxField* AField) {
  // Strict on both sides: with a code from run 5 to run 9, only a range within runs 6 to 8 passes.
  return ARunInfo.NormalizedStart().RunIndex() > AField->Code().Start() &&
         ARunInfo.NormalizedEnd().RunIndex() < AField->Code().End();
}

bool TdxFieldsOperation::IsFieldResultTextAffectedOnly(const TdxRunInfo& ARunInfo,
                                                       const TdxField* AField) {
  // The start is inclusive because the result's first run is already text; the end is strict
  // because Result().End() is the end mark.
  return ARunInfo.NormalizedStart().RunIndex() >= AField->Result().Start() &&
         ARunInfo.NormalizedEnd().RunIndex() < AField->Result().End();
}

bool TdxFieldsOperation::IsEntireFieldResultAffected(const TdxRunInfo& ARunInfo,
                                                     const TdxField* AField) {
  if (AField->IsCodeView())
    return false;
  const int32_t resultStart = AField->Result().Start();
  const int32_t resultEnd = AField->Result().End() - 1;
  // An empty result from run 10 to run 10 gives resultEnd 9 and stops here.
  if (resultStart > resultEnd)
    return false;
  return ARunInfo.NormalizedStart().RunIndex() == resultStart &&
         ARunInfo.NormalizedEnd().RunIndex() == resultEnd;
}

void TdxFieldsOperation::EnsureIntervalContainsField(TdxRunInfo& AInterval,
                                                     const TdxField* AField) {
  TdxCustomPieceTable* pieceTable = AInterval.Start().PieceTable();
  const TdxDocumentModelPosition first =
      TdxDocumentModelPosition::FromRunStart(pieceTable, AField->FirstRunIndex());
  // Each end only moves outward, so a wider range stays as it is.
  if (first < AInterval.Start())
    AInterval.Start().CopyFrom(first);
  const TdxDocumentModelPosition last =
      TdxDocumentModelPosition::FromRunStart(pieceTable, AField->LastRunIndex());
  if (last > AInterval.End())
    AInterval.End().CopyFrom(last);
}

} // namespace zendrel
