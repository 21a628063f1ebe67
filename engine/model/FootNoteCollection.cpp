#include "engine/model/FootNoteCollection.h"

#include "engine/model/ContentType.h"
#include "engine/model/PieceTableBase.h"
#include "platform/ObjectList.h"

namespace zendrel {

TdxContentTypeBase* TdxFootNoteBaseCollection::GetItem(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  return FItems[static_cast<size_t>(AIndex)];
}

void TdxFootNoteBaseCollection::GetPieceTables(std::vector<TdxCustomPieceTable*>& AResult,
                                               bool AIncludeUnreferenced) const {
  for (TdxContentTypeBase* note : FItems)
    if (TdxCustomPieceTable* pieceTable = note->PieceTable())
      pieceTable->AddPieceTables(AResult, AIncludeUnreferenced);
}

} // namespace zendrel
