#include "engine/model/StructureChangedListener.h"

#include "engine/base/Exceptions.h"

namespace zendrel {

namespace {

IdxDocumentModelStructureChangedListener&
ListenerOrRaise(IdxDocumentModelStructureChangedListener* AListener) {
  if (!AListener)
    RaiseInvalidArgumentObject(u"AListener", nullptr);
  return *AListener;
}

} // namespace

void NotifyParagraphInserted(IdxDocumentModelStructureChangedListener* AListener,
                             TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                             int32_t AParagraphIndex, int32_t ARunIndex, TdxTableCell* ACell,
                             bool AIsParagraphMerged, int32_t AActualParagraphIndex,
                             int32_t AHistoryNotificationId) {
  ListenerOrRaise(AListener).OnParagraphInserted(APieceTable, ASectionIndex, AParagraphIndex,
                                                 ARunIndex, ACell, AIsParagraphMerged,
                                                 AActualParagraphIndex, AHistoryNotificationId);
}

void NotifyParagraphRemoved(IdxDocumentModelStructureChangedListener* AListener,
                            TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                            int32_t AParagraphIndex, int32_t ARunIndex,
                            int32_t AHistoryNotificationId) {
  ListenerOrRaise(AListener).OnParagraphRemoved(APieceTable, ASectionIndex, AParagraphIndex,
                                                ARunIndex, AHistoryNotificationId);
}

void NotifyParagraphMerged(IdxDocumentModelStructureChangedListener* AListener,
                           TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                           int32_t AParagraphIndex, int32_t ARunIndex,
                           int32_t AHistoryNotificationId) {
  ListenerOrRaise(AListener).OnParagraphMerged(APieceTable, ASectionIndex, AParagraphIndex,
                                               ARunIndex, AHistoryNotificationId);
}

void NotifyRunInserted(IdxDocumentModelStructureChangedListener* AListener,
                       TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                       int32_t ANewRunIndex, int32_t ALength, int32_t AHistoryNotificationId) {
  ListenerOrRaise(AListener).OnRunInserted(APieceTable, AParagraphIndex, ANewRunIndex, ALength,
                                           AHistoryNotificationId);
}

void NotifyRunRemoved(IdxDocumentModelStructureChangedListener* AListener,
                      TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                      int32_t ALength, int32_t AHistoryNotificationId) {
  ListenerOrRaise(AListener).OnRunRemoved(APieceTable, AParagraphIndex, ARunIndex, ALength,
                                          AHistoryNotificationId);
}

void NotifyRunSplit(IdxDocumentModelStructureChangedListener* AListener,
                    TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                    int32_t ASplitOffset) {
  ListenerOrRaise(AListener).OnRunSplit(APieceTable, AParagraphIndex, ARunIndex, ASplitOffset);
}

void NotifyRunJoined(IdxDocumentModelStructureChangedListener* AListener,
                     TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                     int32_t AJoinedRunIndex, int32_t ASplitOffset, int32_t ATailRunLength) {
  ListenerOrRaise(AListener).OnRunJoined(APieceTable, AParagraphIndex, AJoinedRunIndex,
                                         ASplitOffset, ATailRunLength);
}

void NotifyRunMerged(IdxDocumentModelStructureChangedListener* AListener,
                     TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                     int32_t ADeltaRunLength) {
  ListenerOrRaise(AListener).OnRunMerged(APieceTable, AParagraphIndex, ARunIndex, ADeltaRunLength);
}

void NotifyRunUnmerged(IdxDocumentModelStructureChangedListener* AListener,
                       TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                       int32_t ADeltaRunLength) {
  ListenerOrRaise(AListener).OnRunUnmerged(APieceTable, AParagraphIndex, ARunIndex,
                                           ADeltaRunLength);
}

void NotifyFieldRemoved(IdxDocumentModelStructureChangedListener* AListener,
                        TdxCustomPieceTable* APieceTable, int32_t AFieldIndex) {
  ListenerOrRaise(AListener).OnFieldRemoved(APieceTable, AFieldIndex);
}

void NotifyFieldInserted(IdxDocumentModelStructureChangedListener* AListener,
                         TdxCustomPieceTable* APieceTable, int32_t AFieldIndex) {
  ListenerOrRaise(AListener).OnFieldInserted(APieceTable, AFieldIndex);
}

void NotifyBeginMultipleRunSplit(IdxDocumentModelStructureChangedListener* AListener,
                                 TdxCustomPieceTable* APieceTable) {
  ListenerOrRaise(AListener).OnBeginMultipleRunSplit(APieceTable);
}

void NotifyEndMultipleRunSplit(IdxDocumentModelStructureChangedListener* AListener,
                               TdxCustomPieceTable* APieceTable) {
  ListenerOrRaise(AListener).OnEndMultipleRunSplit(APieceTable);
}

} // namespace zendrel
