/*
 * Works out which field a selection or a run belongs to. Both selection searches start with
 * Lookup, which turns the selection's ends into model positions and finds the field at the start.
 * They then accept an end just behind that field, and otherwise compare it with the field at the
 * end. They differ in what they do when those two fields are not the same.
 */
#include "engine/fields/FieldController.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/SimpleSelection.h"

namespace zendrel {

namespace {

struct TdxSelectionFields {
  TdxField* Start = nullptr;
  TdxDocumentModelPosition End;
};

TdxSimplePieceTable* ControllerPieceTableOf(const TdxSimpleSelection* ASelection) {
  if (!ASelection)
    RaiseArgumentNil(u"ASelection");
  // The cast also yields null for a null piece table, so both cases raise here, whereas
  // FindFieldByRunIndex answers null for them.
  auto* result = dynamic_cast<TdxSimplePieceTable*>(ASelection->PieceTable());
  if (!result)
    RaiseInternalError();
  return result;
}

// The field at the selection's start and the position of its end, both
// clamped to the document end.
TdxSelectionFields Lookup(const TdxSimpleSelection* ASelection) {
  TdxSimplePieceTable* pieceTable = ControllerPieceTableOf(ASelection);
  const int32_t documentEnd = pieceTable->DocumentEndLogPosition();
  TdxSelectionFields result;
  const TdxDocumentModelPosition start =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
          pieceTable, std::min(ASelection->NormalizedStart(), documentEnd));
  result.Start = pieceTable->FindFieldByRunIndex(start.RunIndex());
  result.End = TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
      pieceTable, std::min(ASelection->NormalizedEnd(), documentEnd));
  return result;
}

// The selection ends right after the field's result end mark.
bool EndsJustAfter(const TdxField* AField, const TdxDocumentModelPosition& AEnd) {
  // The end must sit on the first position of the run after the field. If the field's last run is
  // 7 and run 8 starts at position 40, an end at 40 matches and one at 41 does not.
  return AEnd.LogPosition() == AEnd.RunStartLogPosition() &&
         AEnd.RunIndex() == AField->LastRunIndex() + 1;
}

} // namespace

TdxField* TdxFieldController::FindFieldByRunIndex(TdxCustomPieceTable* APieceTable,
                                                  int32_t ARunIndex) {
  auto* pieceTable = dynamic_cast<TdxSimplePieceTable*>(APieceTable);
  return pieceTable ? pieceTable->FindFieldByRunIndex(ARunIndex) : nullptr;
}

TdxField* TdxFieldController::FindFieldBySelection(const TdxSimpleSelection* ASelection) const {
  TdxSelectionFields fields = Lookup(ASelection);
  if (!fields.Start)
    return nullptr;
  if (EndsJustAfter(fields.Start, fields.End))
    return fields.Start;
  TdxSimplePieceTable* pieceTable = ControllerPieceTableOf(ASelection);
  // The fields are compared by identity, so a selection that starts in an outer field and ends
  // inside a nested one gives null here.
  return pieceTable->FindFieldByRunIndex(fields.End.RunIndex()) == fields.Start ? fields.Start
                                                                                : nullptr;
}

TdxField*
TdxFieldController::FindTopmostFieldBySelection(const TdxSimpleSelection* ASelection) const {
  TdxSelectionFields fields = Lookup(ASelection);
  if (!fields.Start)
    return nullptr;
  if (EndsJustAfter(fields.Start, fields.End))
    return fields.Start;
  TdxField* other = ControllerPieceTableOf(ASelection)->FindFieldByRunIndex(fields.End.RunIndex());
  if (!other)
    return nullptr;
  // For the same outer and nested pair this returns the outer field, whichever of the two the
  // selection starts in.
  if (fields.Start == other || fields.Start->ContainsField(other))
    return fields.Start;
  if (other->ContainsField(fields.Start))
    return other;
  return nullptr;
}

} // namespace zendrel
