// How a piece table reports its structural edits. Everything that caches
// paragraph or run coordinates (anchors, intervals, tables, the model, the
// selection) listens, and ignores the reports of any other piece table.
//
// Indices are 0-based and run indices count the runs of the whole piece
// table; lengths and offsets count characters. AHistoryNotificationId is the
// id the undo history drew for the change, reused when the change is replayed
// (0 means none), so that a listener can recognise the replay of a change it
// has seen before.
#pragma once

#include <cstdint>

#include "platform/Interface.h"

namespace zendrel {

class TdxCustomPieceTable;
class TdxTableCell;

class IdxDocumentModelStructureChangedListener : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{71DFCE25-0D00-45DE-B663-7F523C5791C9}");

  // ACell is the table cell of the new paragraph, or null.
  virtual void OnParagraphInserted(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                                   int32_t AParagraphIndex, int32_t ARunIndex, TdxTableCell* ACell,
                                   bool AIsParagraphMerged, int32_t AActualParagraphIndex,
                                   int32_t AHistoryNotificationId) = 0;
  virtual void OnParagraphRemoved(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                                  int32_t AParagraphIndex, int32_t ARunIndex,
                                  int32_t AHistoryNotificationId) = 0;
  virtual void OnParagraphMerged(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                                 int32_t AParagraphIndex, int32_t ARunIndex,
                                 int32_t AHistoryNotificationId) = 0;
  virtual void OnRunInserted(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                             int32_t ANewRunIndex, int32_t ALength,
                             int32_t AHistoryNotificationId) = 0;
  virtual void OnRunRemoved(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                            int32_t ARunIndex, int32_t ALength, int32_t AHistoryNotificationId) = 0;
  virtual void OnRunSplit(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                          int32_t ARunIndex, int32_t ASplitOffset) = 0;
  virtual void OnRunJoined(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                           int32_t AJoinedRunIndex, int32_t ASplitOffset,
                           int32_t ATailRunLength) = 0;
  virtual void OnRunMerged(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                           int32_t ARunIndex, int32_t ADeltaRunLength) = 0;
  // ADeltaRunLength is negative when text is taken off the run.
  virtual void OnRunUnmerged(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                             int32_t ARunIndex, int32_t ADeltaRunLength) = 0;
  virtual void OnFieldRemoved(TdxCustomPieceTable* APieceTable, int32_t AFieldIndex) = 0;
  virtual void OnFieldInserted(TdxCustomPieceTable* APieceTable, int32_t AFieldIndex) = 0;
  virtual void OnBeginMultipleRunSplit(TdxCustomPieceTable* APieceTable) = 0;
  virtual void OnEndMultipleRunSplit(TdxCustomPieceTable* APieceTable) = 0;
};

// Pass one report on to a listener unchanged. A null listener raises the
// invalid-argument error "AListener".
void NotifyParagraphInserted(IdxDocumentModelStructureChangedListener* AListener,
                             TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                             int32_t AParagraphIndex, int32_t ARunIndex, TdxTableCell* ACell,
                             bool AIsParagraphMerged, int32_t AActualParagraphIndex,
                             int32_t AHistoryNotificationId);
void NotifyParagraphRemoved(IdxDocumentModelStructureChangedListener* AListener,
                            TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                            int32_t AParagraphIndex, int32_t ARunIndex,
                            int32_t AHistoryNotificationId);
void NotifyParagraphMerged(IdxDocumentModelStructureChangedListener* AListener,
                           TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                           int32_t AParagraphIndex, int32_t ARunIndex,
                           int32_t AHistoryNotificationId);
void NotifyRunInserted(IdxDocumentModelStructureChangedListener* AListener,
                       TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                       int32_t ANewRunIndex, int32_t ALength, int32_t AHistoryNotificationId);
void NotifyRunRemoved(IdxDocumentModelStructureChangedListener* AListener,
                      TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                      int32_t ALength, int32_t AHistoryNotificationId);
void NotifyRunSplit(IdxDocumentModelStructureChangedListener* AListener,
                    TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                    int32_t ASplitOffset);
void NotifyRunJoined(IdxDocumentModelStructureChangedListener* AListener,
                     TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                     int32_t AJoinedRunIndex, int32_t ASplitOffset, int32_t ATailRunLength);
void NotifyRunMerged(IdxDocumentModelStructureChangedListener* AListener,
                     TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                     int32_t ADeltaRunLength);
void NotifyRunUnmerged(IdxDocumentModelStructureChangedListener* AListener,
                       TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                       int32_t ADeltaRunLength);
void NotifyFieldRemoved(IdxDocumentModelStructureChangedListener* AListener,
                        TdxCustomPieceTable* APieceTable, int32_t AFieldIndex);
void NotifyFieldInserted(IdxDocumentModelStructureChangedListener* AListener,
                         TdxCustomPieceTable* APieceTable, int32_t AFieldIndex);
void NotifyBeginMultipleRunSplit(IdxDocumentModelStructureChangedListener* AListener,
                                 TdxCustomPieceTable* APieceTable);
void NotifyEndMultipleRunSplit(IdxDocumentModelStructureChangedListener* AListener,
                               TdxCustomPieceTable* APieceTable);

} // namespace zendrel
