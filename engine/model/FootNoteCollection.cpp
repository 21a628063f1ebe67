/*
 * Keeps notes in the order they were added and gathers their piece tables; the two derived lists
 * differ from the base just in the type GetItem returns.
 */
#include "engine/model/FootNoteCollection.h"

#include "engine/model/FootNote.h"
#include "engine/model/PieceTableBase.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

TdxFootNoteBase* TdxFootNoteBaseCollection::GetItem(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  return FItems[static_cast<size_t>(AIndex)];
}

int32_t TdxFootNoteBaseCollection::Add(TdxFootNoteBase* ANote) {
  FItems.push_back(ANote);
  return Count() - 1;
}

void TdxFootNoteBaseCollection::GetPieceTables(std::vector<TdxCustomPieceTable*>& AResult,
                                               bool AIncludeUnreferenced) const {
  // A note without a piece table is passed over and adds nothing to AResult.
  for (TdxFootNoteBase* note : FItems)
    if (TdxCustomPieceTable* pieceTable = note->PieceTable())
      pieceTable->AddPieceTables(AResult, AIncludeUnreferenced);
}

TdxFootNote* TdxFootNoteCollection::GetItem(int32_t AIndex) const {
  // The cast is unchecked, so it relies on Add having been given footnotes for this list.
  return static_cast<TdxFootNote*>(TdxFootNoteBaseCollection::GetItem(AIndex));
}

TdxEndNote* TdxEndNoteCollection::GetItem(int32_t AIndex) const {
  return static_cast<TdxEndNote*>(TdxFootNoteBaseCollection::GetItem(AIndex));
}

} // namespace zendrel
