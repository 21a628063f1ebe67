// A structure listener that follows one piece table. Every report passes the
// piece table it comes from; this base drops the reports of other piece
// tables and hands the rest, without the piece table, to the handlers below,
// so that the classes that follow one piece table (intervals, the spell
// checker) write only what they do with an edit.
#pragma once

#include <cstdint>

#include "engine/model/StructureChangedListener.h"

namespace zendrel {

class TdxPieceTableStructureListener : public IdxDocumentModelStructureChangedListener {
public:
  void OnParagraphInserted(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                           int32_t AParagraphIndex, int32_t ARunIndex, TdxTableCell* ACell,
                           bool AIsParagraphMerged, int32_t AActualParagraphIndex,
                           int32_t AHistoryNotificationId) override;
  void OnParagraphRemoved(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                          int32_t AParagraphIndex, int32_t ARunIndex,
                          int32_t AHistoryNotificationId) override;
  void OnParagraphMerged(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                         int32_t AParagraphIndex, int32_t ARunIndex,
                         int32_t AHistoryNotificationId) override;
  void OnRunInserted(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                     int32_t ANewRunIndex, int32_t ALength,
                     int32_t AHistoryNotificationId) override;
  void OnRunRemoved(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                    int32_t ALength, int32_t AHistoryNotificationId) override;
  void OnRunSplit(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                  int32_t ASplitOffset) override;
  void OnRunJoined(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                   int32_t AJoinedRunIndex, int32_t ASplitOffset, int32_t ATailRunLength) override;
  void OnRunMerged(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                   int32_t ADeltaRunLength) override;
  void OnRunUnmerged(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                     int32_t ADeltaRunLength) override;
  // Fields and multiple run splits move no text: nothing to follow.
  void OnFieldRemoved(TdxCustomPieceTable*, int32_t) override {}
  void OnFieldInserted(TdxCustomPieceTable*, int32_t) override {}
  void OnBeginMultipleRunSplit(TdxCustomPieceTable*) override {}
  void OnEndMultipleRunSplit(TdxCustomPieceTable*) override {}

protected:
  // Whether the reports of APieceTable are followed.
  virtual bool IsOwnPieceTable(const TdxCustomPieceTable* APieceTable) const = 0;

  // The reports of the own piece table; each does nothing here.
  virtual void ParagraphInserted(int32_t ASectionIndex, int32_t AParagraphIndex, int32_t ARunIndex,
                                 TdxTableCell* ACell, bool AIsParagraphMerged,
                                 int32_t AActualParagraphIndex, int32_t AHistoryNotificationId);
  virtual void ParagraphRemoved(int32_t ASectionIndex, int32_t AParagraphIndex, int32_t ARunIndex,
                                int32_t AHistoryNotificationId);
  virtual void ParagraphMerged(int32_t ASectionIndex, int32_t AParagraphIndex, int32_t ARunIndex,
                               int32_t AHistoryNotificationId);
  virtual void RunInserted(int32_t AParagraphIndex, int32_t ANewRunIndex, int32_t ALength,
                           int32_t AHistoryNotificationId);
  virtual void RunJoined(int32_t AParagraphIndex, int32_t AJoinedRunIndex, int32_t ASplitOffset,
                         int32_t ATailRunLength);
  virtual void RunRemoved(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ALength,
                          int32_t AHistoryNotificationId);
  virtual void RunSplit(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ASplitOffset);
  // Text appended to a run.
  virtual void RunMerged(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ADeltaRunLength);
  // Text cut from a run's end (ADeltaRunLength negative).
  virtual void RunUnmerged(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ADeltaRunLength);
};

} // namespace zendrel
