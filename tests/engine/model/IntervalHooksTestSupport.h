#pragma once

#include "engine/model/StructureChangedListener.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {

// Hands the reports of its interval hooks to one listener (a spell-checker
// manager, say), as the full piece table does.
class IntervalHooksTestPieceTable : public SimpleTestPieceTable {
public:
  using SimpleTestPieceTable::SimpleTestPieceTable;

  IdxDocumentModelStructureChangedListener* Manager = nullptr;

protected:
  void NotifyIntervalsOnParagraphInserted(int32_t ASection, int32_t AParagraph, int32_t ARun,
                                          TdxTableCell* ACell, bool AMerged, int32_t AActual,
                                          int32_t AId) override {
    if (Manager)
      Manager->OnParagraphInserted(this, ASection, AParagraph, ARun, ACell, AMerged, AActual, AId);
  }
  void NotifyIntervalsOnParagraphRemoved(int32_t ASection, int32_t AParagraph, int32_t ARun,
                                         int32_t AId) override {
    if (Manager)
      Manager->OnParagraphRemoved(this, ASection, AParagraph, ARun, AId);
  }
  void NotifyIntervalsOnParagraphMerged(int32_t ASection, int32_t AParagraph, int32_t ARun,
                                        int32_t AId) override {
    if (Manager)
      Manager->OnParagraphMerged(this, ASection, AParagraph, ARun, AId);
  }
  void NotifyIntervalsOnRunInserted(int32_t AParagraph, int32_t ARun, int32_t ALength,
                                    int32_t AId) override {
    if (Manager)
      Manager->OnRunInserted(this, AParagraph, ARun, ALength, AId);
  }
  void NotifyIntervalsOnRunRemoved(int32_t AParagraph, int32_t ARun, int32_t ALength,
                                   int32_t AId) override {
    if (Manager)
      Manager->OnRunRemoved(this, AParagraph, ARun, ALength, AId);
  }
  void NotifyIntervalsOnRunMerged(int32_t AParagraph, int32_t ARun, int32_t ADelta) override {
    if (Manager)
      Manager->OnRunMerged(this, AParagraph, ARun, ADelta);
  }
  void NotifyIntervalsOnRunUnmerged(int32_t AParagraph, int32_t ARun, int32_t ADelta) override {
    if (Manager)
      Manager->OnRunUnmerged(this, AParagraph, ARun, ADelta);
  }
  void NotifyIntervalsOnRunSplit(int32_t AParagraph, int32_t ARun, int32_t AOffset) override {
    if (Manager)
      Manager->OnRunSplit(this, AParagraph, ARun, AOffset);
  }
  void NotifyIntervalsOnRunJoined(int32_t AParagraph, int32_t ARun, int32_t AOffset,
                                  int32_t ATail) override {
    if (Manager)
      Manager->OnRunJoined(this, AParagraph, ARun, AOffset, ATail);
  }
};

} // namespace zendrel::test
