// The spell-checking state of one piece table: the misspelled, unchecked
// and ignored intervals, kept in step with every edit. An edit puts the text
// around it back into the unchecked list, widened to whole words, and drops
// the misspelled and ignored intervals it touches. The word being typed is
// held back from checking until the selection leaves it. The checking itself
// belongs to the editor control, which pops unchecked intervals and creates
// misspelled ones.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/PieceTableStructureListener.h"
#include "engine/spelling/SpellCheckerIntervals.h"

namespace zendrel {

class TdxEventArgs;
class TdxSimplePieceTable;

class TdxRichEditSpellCheckerManager : public NonCountedObject,
                                       public TdxPieceTableStructureListener {
public:
  explicit TdxRichEditSpellCheckerManager(TdxSimplePieceTable* APieceTable);
  TdxRichEditSpellCheckerManager(const TdxRichEditSpellCheckerManager&) = delete;
  TdxRichEditSpellCheckerManager& operator=(const TdxRichEditSpellCheckerManager&) = delete;
  // Stops watching the selection.
  ~TdxRichEditSpellCheckerManager() override;

  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  TdxMisspelledIntervalCollection* MisspelledIntervals() const {
    return FMisspelledIntervals.get();
  }
  TdxUncheckedIntervalCollection* UncheckedIntervals() const { return FUncheckedIntervals.get(); }
  TdxIgnoredList* IgnoredList() const { return FIgnoredIntervals.get(); }
  // The word held back from checking; -1, -1 when there is none.
  int32_t ModifiedWordStart() const { return FModifiedWordStart; }
  int32_t ModifiedWordEnd() const { return FModifiedWordEnd; }
  // A request to check the whole piece table again.
  bool ShouldCheckDocument() const { return FShouldCheckDocument; }
  void SetShouldCheckDocument(bool AValue) { FShouldCheckDocument = AValue; }

  // Forgets every interval, word and held-back word, and asks for a check
  // of the whole piece table.
  virtual void Reset();
  virtual void ClearIntervals();
  virtual void ResetModifiedWord();
  // Marks the changed text unchecked and holds back the word at its end;
  // a change of hidden text only ends the held-back word.
  virtual void OnRangeChanged(const TdxDocumentModelPosition& AStart,
                              const TdxDocumentModelPosition& AEnd);
  // From the start of the word before AStart to the end of the word after
  // AEnd.
  virtual void MarkRangeUnchecked(const TdxDocumentModelPosition& AStart,
                                  const TdxDocumentModelPosition& AEnd);
  void ParagraphInserted(int32_t ASectionIndex, int32_t AParagraphIndex, int32_t ARunIndex,
                         TdxTableCell* ACell, bool AIsParagraphMerged,
                         int32_t AActualParagraphIndex, int32_t AHistoryNotificationId) override;
  void ParagraphMerged(int32_t ASectionIndex, int32_t AParagraphIndex, int32_t ARunIndex,
                       int32_t AHistoryNotificationId) override;
  void ParagraphRemoved(int32_t ASectionIndex, int32_t AParagraphIndex, int32_t ARunIndex,
                        int32_t AHistoryNotificationId) override;
  void RunInserted(int32_t AParagraphIndex, int32_t ANewRunIndex, int32_t ALength,
                   int32_t AHistoryNotificationId) override;
  void RunJoined(int32_t AParagraphIndex, int32_t AJoinedRunIndex, int32_t ASplitOffset,
                 int32_t ATailRunLength) override;
  // Text appended to a run.
  void RunMerged(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ADeltaRunLength) override;
  void RunRemoved(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ALength,
                  int32_t AHistoryNotificationId) override;
  void RunSplit(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ASplitOffset) override;
  // Text cut from a run's end (ADeltaRunLength negative).
  void RunUnmerged(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ADeltaRunLength) override;
  // A new manager of the same kind for APieceTable.
  virtual std::unique_ptr<TdxRichEditSpellCheckerManager>
  CreateInstance(TdxSimplePieceTable* APieceTable);
  // The unchecked text inside [AStart, AEnd), taken out of the list; the
  // caller owns it.
  virtual std::vector<std::unique_ptr<TdxSpellCheckerInterval>>
  PopUncheckedIntervals(const TdxDocumentModelPosition& AStart,
                        const TdxDocumentModelPosition& AEnd);
  // Removes the misspelled intervals overlapping [AStart, AEnd), except a
  // repeated-word error that starts exactly at AStart.
  virtual void RemoveMisspelledIntervals(int32_t AStart, int32_t AEnd);
  virtual void CreateMisspelledInterval(const TdxDocumentModelPosition& AStart,
                                        const TdxDocumentModelPosition& AEnd,
                                        TdxSpellingError AErrorType);
  // The whole piece table becomes one unchecked interval.
  virtual void InitializeUncheckedInterval();
  virtual void Initialize();

private:
  bool IsOwnPieceTable(const TdxCustomPieceTable* APieceTable) const override;
  // Whether any run holding part of the range is visible.
  bool IsRangeVisible(const TdxDocumentModelPosition& AStart,
                      const TdxDocumentModelPosition& AEnd) const;
  bool CanCheckRange(const TdxDocumentModelPosition& AStart,
                     const TdxDocumentModelPosition& AEnd) const;
  void CheckModifiedWord();
  void TrackModifiedWord(const TdxDocumentModelPosition& APos);
  void MarkModifiedWordUnchecked();
  void WatchSelection();
  void StopWatchingSelection();
  // Ends the held-back word when the selection leaves it.
  void OnInnerSelectionChanged(void* ASender, TdxEventArgs& AArgs);

  TdxSimplePieceTable* FPieceTable;
  std::unique_ptr<TdxMisspelledIntervalCollection> FMisspelledIntervals;
  std::unique_ptr<TdxUncheckedIntervalCollection> FUncheckedIntervals;
  std::unique_ptr<TdxIgnoredList> FIgnoredIntervals;
  int32_t FModifiedWordStart = 0;
  int32_t FModifiedWordEnd = 0;
  bool FShouldCheckDocument = false;
  bool FWatchingSelection = false;
};

// The manager of a piece table that is not checked: it follows no edit.
class TdxEmptySpellCheckerManager : public TdxRichEditSpellCheckerManager {
public:
  using TdxRichEditSpellCheckerManager::TdxRichEditSpellCheckerManager;

  void Reset() override {}
  void Initialize() override {}
  std::unique_ptr<TdxRichEditSpellCheckerManager>
  CreateInstance(TdxSimplePieceTable* APieceTable) override;
#define ZENDREL_TEXT_MOVING_REPORT(Name, Params, Args)                                             \
  void Name Params override {                                                                      \
    IgnoreReportArguments Args;                                                                    \
  }
#include "engine/model/StructureReports.def"
};

} // namespace zendrel
