// The piece tables' spell-checker managers, apart from the rest of the
// control: the managers' interval types and the layout's error boxes share
// names that one file cannot see together.
#include "engine/control/InnerControl.h"

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/spelling/SpellCheckerManager.h"

namespace zendrel {

std::unique_ptr<TdxRichEditSpellCheckerManager>
TdxInnerRichEditControl::CreateSpellCheckerManager(TdxPieceTable* APieceTable) {
  return DocumentModel()->CreateEmptySpellCheckerManager(APieceTable);
}

void TdxInnerRichEditControl::ResetSpellCheckerManagers() {
  TdxDocumentModel* model = DocumentModel();
  if (!model)
    return;
  for (TdxCustomPieceTable* custom : model->GetPieceTables(false))
    if (auto* pieceTable = dynamic_cast<TdxPieceTable*>(custom))
      pieceTable->SetSpellCheckerManager(CreateSpellCheckerManager(pieceTable));
}

} // namespace zendrel
