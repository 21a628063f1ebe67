#include "engine/commands/SelectAllCommands.h"

#include "engine/layout/Box.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"

namespace zendrel {

TdxDocumentLayoutDetailsLevel TdxSelectAllCommand::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

int32_t TdxSelectAllCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

void TdxSelectAllCommand::ChangeSelection(TdxSelection* ASelection) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  ASelection->ClearMultiSelection(0);
  const int32_t start = pieceTable->DocumentStartLogPosition();
  ASelection->SetStartCell(start);
  ASelection->SetStart(start);
  // The final paragraph mark is selected too.
  const int32_t end = pieceTable->DocumentEndLogPosition() + 1;
  ASelection->SetEnd(end);
  ASelection->UpdateTableSelectionEnd(end);
}

void TdxDeselectAllCommand::ChangeSelection(TdxSelection* ASelection) {
  ASelection->ClearMultiSelection(0);
  ASelection->SetStart(0);
  ASelection->SetEnd(0);
}

TdxDocumentLayoutDetailsLevel TdxShrinkSelectionToStartCommand::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

int32_t TdxShrinkSelectionToStartCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

} // namespace zendrel
