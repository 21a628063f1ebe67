#include "engine/model/PieceTableStructureListener.h"

namespace zendrel {

void TdxPieceTableStructureListener::OnParagraphInserted(
    TdxCustomPieceTable* APieceTable, int32_t ASectionIndex, int32_t AParagraphIndex,
    int32_t ARunIndex, TdxTableCell* ACell, bool AIsParagraphMerged, int32_t AActualParagraphIndex,
    int32_t AHistoryNotificationId) {
  if (IsOwnPieceTable(APieceTable))
    ParagraphInserted(ASectionIndex, AParagraphIndex, ARunIndex, ACell, AIsParagraphMerged,
                      AActualParagraphIndex, AHistoryNotificationId);
}

void TdxPieceTableStructureListener::OnParagraphRemoved(TdxCustomPieceTable* APieceTable,
                                                        int32_t ASectionIndex,
                                                        int32_t AParagraphIndex, int32_t ARunIndex,
                                                        int32_t AHistoryNotificationId) {
  if (IsOwnPieceTable(APieceTable))
    ParagraphRemoved(ASectionIndex, AParagraphIndex, ARunIndex, AHistoryNotificationId);
}

void TdxPieceTableStructureListener::OnParagraphMerged(TdxCustomPieceTable* APieceTable,
                                                       int32_t ASectionIndex,
                                                       int32_t AParagraphIndex, int32_t ARunIndex,
                                                       int32_t AHistoryNotificationId) {
  if (IsOwnPieceTable(APieceTable))
    ParagraphMerged(ASectionIndex, AParagraphIndex, ARunIndex, AHistoryNotificationId);
}

void TdxPieceTableStructureListener::OnRunInserted(TdxCustomPieceTable* APieceTable,
                                                   int32_t AParagraphIndex, int32_t ANewRunIndex,
                                                   int32_t ALength,
                                                   int32_t AHistoryNotificationId) {
  if (IsOwnPieceTable(APieceTable))
    RunInserted(AParagraphIndex, ANewRunIndex, ALength, AHistoryNotificationId);
}

void TdxPieceTableStructureListener::OnRunRemoved(TdxCustomPieceTable* APieceTable,
                                                  int32_t AParagraphIndex, int32_t ARunIndex,
                                                  int32_t ALength, int32_t AHistoryNotificationId) {
  if (IsOwnPieceTable(APieceTable))
    RunRemoved(AParagraphIndex, ARunIndex, ALength, AHistoryNotificationId);
}

void TdxPieceTableStructureListener::OnRunSplit(TdxCustomPieceTable* APieceTable,
                                                int32_t AParagraphIndex, int32_t ARunIndex,
                                                int32_t ASplitOffset) {
  if (IsOwnPieceTable(APieceTable))
    RunSplit(AParagraphIndex, ARunIndex, ASplitOffset);
}

void TdxPieceTableStructureListener::OnRunJoined(TdxCustomPieceTable* APieceTable,
                                                 int32_t AParagraphIndex, int32_t AJoinedRunIndex,
                                                 int32_t ASplitOffset, int32_t ATailRunLength) {
  if (IsOwnPieceTable(APieceTable))
    RunJoined(AParagraphIndex, AJoinedRunIndex, ASplitOffset, ATailRunLength);
}

void TdxPieceTableStructureListener::OnRunMerged(TdxCustomPieceTable* APieceTable,
                                                 int32_t AParagraphIndex, int32_t ARunIndex,
                                                 int32_t ADeltaRunLength) {
  if (IsOwnPieceTable(APieceTable))
    RunMerged(AParagraphIndex, ARunIndex, ADeltaRunLength);
}

void TdxPieceTableStructureListener::OnRunUnmerged(TdxCustomPieceTable* APieceTable,
                                                   int32_t AParagraphIndex, int32_t ARunIndex,
                                                   int32_t ADeltaRunLength) {
  if (IsOwnPieceTable(APieceTable))
    RunUnmerged(AParagraphIndex, ARunIndex, ADeltaRunLength);
}

void TdxPieceTableStructureListener::ParagraphInserted(int32_t, int32_t, int32_t, TdxTableCell*,
                                                       bool, int32_t, int32_t) {}
void TdxPieceTableStructureListener::ParagraphRemoved(int32_t, int32_t, int32_t, int32_t) {}
void TdxPieceTableStructureListener::ParagraphMerged(int32_t, int32_t, int32_t, int32_t) {}
void TdxPieceTableStructureListener::RunInserted(int32_t, int32_t, int32_t, int32_t) {}
void TdxPieceTableStructureListener::RunJoined(int32_t, int32_t, int32_t, int32_t) {}
void TdxPieceTableStructureListener::RunRemoved(int32_t, int32_t, int32_t, int32_t) {}
void TdxPieceTableStructureListener::RunSplit(int32_t, int32_t, int32_t) {}
void TdxPieceTableStructureListener::RunMerged(int32_t, int32_t, int32_t) {}
void TdxPieceTableStructureListener::RunUnmerged(int32_t, int32_t, int32_t) {}

} // namespace zendrel
