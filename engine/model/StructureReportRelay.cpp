#include "engine/model/StructureReportRelay.h"

namespace zendrel {

namespace {
using TListener = IdxDocumentModelStructureChangedListener;
} // namespace

bool TdxStructureReportRelay::AcceptsReportsOf(const TdxCustomPieceTable*) const {
  return true;
}

void TdxStructureReportRelay::OnParagraphInserted(TdxCustomPieceTable* APieceTable,
                                                  int32_t ASectionIndex, int32_t AParagraphIndex,
                                                  int32_t ARunIndex, TdxTableCell* ACell,
                                                  bool AIsParagraphMerged,
                                                  int32_t AActualParagraphIndex,
                                                  int32_t AHistoryNotificationId) {
  if (AcceptsReportsOf(APieceTable))
    PassOn(ListenerCall(&TListener::OnParagraphInserted, APieceTable, ASectionIndex,
                        AParagraphIndex, ARunIndex, ACell, AIsParagraphMerged,
                        AActualParagraphIndex, AHistoryNotificationId));
}

void TdxStructureReportRelay::OnParagraphRemoved(TdxCustomPieceTable* APieceTable,
                                                 int32_t ASectionIndex, int32_t AParagraphIndex,
                                                 int32_t ARunIndex,
                                                 int32_t AHistoryNotificationId) {
  if (AcceptsReportsOf(APieceTable))
    PassOn(ListenerCall(&TListener::OnParagraphRemoved, APieceTable, ASectionIndex, AParagraphIndex,
                        ARunIndex, AHistoryNotificationId));
}

void TdxStructureReportRelay::OnParagraphMerged(TdxCustomPieceTable* APieceTable,
                                                int32_t ASectionIndex, int32_t AParagraphIndex,
                                                int32_t ARunIndex, int32_t AHistoryNotificationId) {
  if (AcceptsReportsOf(APieceTable))
    PassOn(ListenerCall(&TListener::OnParagraphMerged, APieceTable, ASectionIndex, AParagraphIndex,
                        ARunIndex, AHistoryNotificationId));
}

void TdxStructureReportRelay::OnRunInserted(TdxCustomPieceTable* APieceTable,
                                            int32_t AParagraphIndex, int32_t ANewRunIndex,
                                            int32_t ALength, int32_t AHistoryNotificationId) {
  if (AcceptsReportsOf(APieceTable))
    PassOn(ListenerCall(&TListener::OnRunInserted, APieceTable, AParagraphIndex, ANewRunIndex,
                        ALength, AHistoryNotificationId));
}

void TdxStructureReportRelay::OnRunRemoved(TdxCustomPieceTable* APieceTable,
                                           int32_t AParagraphIndex, int32_t ARunIndex,
                                           int32_t ALength, int32_t AHistoryNotificationId) {
  if (AcceptsReportsOf(APieceTable))
    PassOn(ListenerCall(&TListener::OnRunRemoved, APieceTable, AParagraphIndex, ARunIndex, ALength,
                        AHistoryNotificationId));
}

void TdxStructureReportRelay::OnRunSplit(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                         int32_t ARunIndex, int32_t ASplitOffset) {
  if (AcceptsReportsOf(APieceTable))
    PassOn(ListenerCall(&TListener::OnRunSplit, APieceTable, AParagraphIndex, ARunIndex,
                        ASplitOffset));
}

void TdxStructureReportRelay::OnRunJoined(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                          int32_t AJoinedRunIndex, int32_t ASplitOffset,
                                          int32_t ATailRunLength) {
  if (AcceptsReportsOf(APieceTable))
    PassOn(ListenerCall(&TListener::OnRunJoined, APieceTable, AParagraphIndex, AJoinedRunIndex,
                        ASplitOffset, ATailRunLength));
}

void TdxStructureReportRelay::OnRunMerged(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                          int32_t ARunIndex, int32_t ADeltaRunLength) {
  if (AcceptsReportsOf(APieceTable))
    PassOn(ListenerCall(&TListener::OnRunMerged, APieceTable, AParagraphIndex, ARunIndex,
                        ADeltaRunLength));
}

void TdxStructureReportRelay::OnRunUnmerged(TdxCustomPieceTable* APieceTable,
                                            int32_t AParagraphIndex, int32_t ARunIndex,
                                            int32_t ADeltaRunLength) {
  if (AcceptsReportsOf(APieceTable))
    PassOn(ListenerCall(&TListener::OnRunUnmerged, APieceTable, AParagraphIndex, ARunIndex,
                        ADeltaRunLength));
}

} // namespace zendrel
