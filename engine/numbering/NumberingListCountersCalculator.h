// The counters of list paragraphs: for each level up to the paragraph's,
// the number that level has reached after the paragraphs of the same
// abstract list before it. Every numbering list over one abstract list
// counts on the same counters; a numbering list restarts a level only
// through its restart values, once.
//
// One walk: BeginCalculateCounters, then CalculateNextCounters for the
// list's paragraphs in document order, then EndCalculateCounters. A walk
// that goes back must begin again.
#pragma once

#include <cstdint>
#include <vector>

namespace zendrel {

class TdxAbstractNumberingList;
class TdxDocumentModel;
class TdxListLevelCollection;
class TdxSimpleDocumentModel;
class TdxSimpleParagraph;
enum class TdxRichEditNumberingType : uint8_t;

class TdxNumberingListCountersCalculator {
public:
  // The list is not owned; its model must be a TdxDocumentModel.
  explicit TdxNumberingListCountersCalculator(TdxAbstractNumberingList* AList);
  TdxNumberingListCountersCalculator(const TdxNumberingListCountersCalculator&) = delete;
  TdxNumberingListCountersCalculator& operator=(const TdxNumberingListCountersCalculator&) = delete;

  TdxAbstractNumberingList* List() const { return FList; }
  const std::vector<int32_t>& Counters() const { return FCounters; }
  int32_t CounterCount() const;

  // Each counter one below its level's start; no restart applied yet.
  void BeginCalculateCounters();
  void EndCalculateCounters() {}
  // One pass over the paragraphs of the piece table up to AParagraph.
  std::vector<int32_t> CalculateCounters(TdxSimpleParagraph* AParagraph);
  // The next paragraph of the list in document order.
  std::vector<int32_t> CalculateNextCounters(TdxSimpleParagraph* ACurrentParagraph);
  bool ShouldAdvanceListLevelCounters(TdxSimpleParagraph* AParagraph,
                                      TdxAbstractNumberingList* AAbstractNumberingList) const;
  void AdvanceListLevelCounters(TdxSimpleParagraph* AParagraph, int32_t AListLevelIndex);
  // The counters of levels 0..AListLevelIndex.
  std::vector<int32_t> GetActualRangeCounters(int32_t AListLevelIndex) const;

  // The same steps for a paragraph given by its numbering list and level,
  // for callers that walk paragraphs of their own. A level outside the
  // list's levels counts as the nearest one; counters stop at the largest
  // and smallest 32-bit values.
  void AdvanceListLevelCounters(int32_t ANumberingListIndex, int32_t AListLevelIndex);
  int32_t ClampLevelIndex(int32_t AListLevelIndex) const;

protected:
  void RaiseUnusedHigherLevels(int32_t AListLevelIndex);
  void RestartLowerLevels(TdxListLevelCollection* ALevels, int32_t AListLevelIndex);

private:
  TdxDocumentModel* FModel;
  std::vector<int32_t> FCounters;
  // Whether a paragraph has counted each level since it last started: a
  // level not reached is raised to its start below it.
  std::vector<bool> FReached;
  TdxAbstractNumberingList* FList;
  // Numbering lists whose start override has been applied, sorted.
  std::vector<int32_t> FUsedListIndex;
};

// Which existing numbering list a range of paragraphs joins when numbering
// is applied to it, and a new list from a template when none fits.
class TdxNumberingListIndexCalculator {
public:
  TdxNumberingListIndexCalculator(TdxSimpleDocumentModel* AModel,
                                  TdxRichEditNumberingType ANumberingListType);
  virtual ~TdxNumberingListIndexCalculator() = default;

  TdxRichEditNumberingType NumberingListType() const { return FNumberingListType; }
  // Set when GetListIndex found a list to join.
  bool ContinueList() const { return FContinueList; }
  int32_t NestingLevel() const { return FNestingLevel; }

  // The list of the paragraph before the range when it has the type, else
  // that of the paragraph after it; -1 when neither fits.
  virtual int32_t GetListIndex(int32_t AStart, int32_t AEnd);
  // A copy of ASource with an identifier of its own, added undoably;
  // answers its index.
  int32_t CreateNewAbstractList(TdxAbstractNumberingList* ASource);
  // And a numbering list over it; answers the numbering list's index.
  int32_t CreateNewList(TdxAbstractNumberingList* ASource);

protected:
  int32_t GetListIndexCore(int32_t AParagraphIndex);

private:
  TdxSimpleDocumentModel* FModel;
  TdxRichEditNumberingType FNumberingListType;
  bool FContinueList = false;
  int32_t FNestingLevel = 0;
};

} // namespace zendrel
