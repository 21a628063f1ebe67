// A structure listener that only passes reports on: an owner of anchors,
// intervals or selection items says which piece tables it follows and how a
// report reaches what it owns; this base packs each report once and hands it
// over. Fields and multiple run splits move no text, so they are not passed
// on unless an owner says otherwise.
#pragma once

#include <cstdint>

#include "engine/model/StructureChangedListenerCall.h"

namespace zendrel {

class TdxStructureReportRelay : public IdxDocumentModelStructureChangedListener {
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
  void OnFieldRemoved(TdxCustomPieceTable*, int32_t) override {}
  void OnFieldInserted(TdxCustomPieceTable*, int32_t) override {}
  void OnBeginMultipleRunSplit(TdxCustomPieceTable*) override {}
  void OnEndMultipleRunSplit(TdxCustomPieceTable*) override {}

protected:
  // Whether the reports of APieceTable are passed on; all are here.
  virtual bool AcceptsReportsOf(const TdxCustomPieceTable* APieceTable) const;
  // Hands one report to everything the owner passes reports to.
  virtual void PassOn(const TdxStructureChangedListenerCall& ACall) = 0;
};

} // namespace zendrel
