/*
 * Numbers list paragraphs by keeping one running counter per level, and picks or creates the list
 * that a range of paragraphs joins. A walk fills the counters from the levels' starts, then each
 * paragraph advances its own level, raises unreached levels above it and restarts dependent levels
 * below it. The counters, the reached flags and the record of applied start overrides form one
 * state, so paragraphs must arrive in document order after a begin. The index calculator looks at
 * the neighbours of the range for a list of the wanted type, and separately builds a new abstract
 * list with a numbering list over it.
 */
#include "engine/numbering/NumberingListCountersCalculator.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/FormattingCacheResetScope.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"

namespace zendrel {

namespace {

// The cast gives null both for a null pointer and for a model of another type, so either ends in
// the internal error.
TdxDocumentModel* CountersModelOf(TdxCustomDocumentModel* ADocumentModel) {
  auto result = dynamic_cast<TdxDocumentModel*>(ADocumentModel);
  if (!result)
    RaiseInternalError();
  return result;
}

} // namespace

// ---- TdxNumberingListCountersCalculator ------------------------------------------

TdxNumberingListCountersCalculator::TdxNumberingListCountersCalculator(
    TdxAbstractNumberingList* AList)
    : FModel(CountersModelOf(AList->DocumentModel())), FList(AList) {}

int32_t TdxNumberingListCountersCalculator::CounterCount() const {
  return FList->Levels()->Count();
}

int32_t TdxNumberingListCountersCalculator::ClampLevelIndex(int32_t AListLevelIndex) const {
  // With no levels the upper bound is held at 0, which keeps the clamp range valid; the answer 0
  // is then no usable index, so callers test for empty counters first.
  return std::clamp(AListLevelIndex, 0, std::max(0, CounterCount() - 1));
}

void TdxNumberingListCountersCalculator::BeginCalculateCounters() {
  // Levels() follows a style reference, so the count and the starts may belong to the style's
  // list.
  TdxListLevelCollection* levels = FList->Levels();
  // Until this has run the counters are empty, and advancing does nothing.
  FCounters.assign(static_cast<size_t>(levels->Count()), 0);
  for (int32_t i = 0; i < levels->Count(); ++i)
    FCounters[i] = ClampToInt32(int64_t(levels->GetItem(i)->ListLevelProperties()->Start()) - 1);
  FReached.assign(FCounters.size(), false);
  FUsedListIndex.clear();
}

bool TdxNumberingListCountersCalculator::ShouldAdvanceListLevelCounters(
    TdxSimpleParagraph* AParagraph, TdxAbstractNumberingList* AAbstractNumberingList) const {
  // A negative index marks a paragraph outside any list.
  int32_t listIndex = AParagraph->GetNumberingListIndex();
  TdxNumberingListCollection* lists = FModel->NumberingLists();
  if (listIndex < 0 || listIndex >= lists->Count())
    return false;
  // Compares the abstract lists by identity, so paragraphs of different numbering lists over one
  // definition advance the same counters.
  return lists->GetItem(listIndex)->AbstractNumberingList() == AAbstractNumberingList;
}

void TdxNumberingListCountersCalculator::AdvanceListLevelCounters(TdxSimpleParagraph* AParagraph,
                                                                  int32_t AListLevelIndex) {
  AdvanceListLevelCounters(AParagraph->GetNumberingListIndex(), AListLevelIndex);
}

void TdxNumberingListCountersCalculator::AdvanceListLevelCounters(int32_t ANumberingListIndex,
                                                                  int32_t AListLevelIndex) {
  if (FCounters.empty())
    return;
  const int32_t level = ClampLevelIndex(AListLevelIndex);
  // Taken from the paragraph's numbering list rather than from FList, so that its override levels
  // supply the restart values. The index must be valid here.
  TdxListLevelCollection* levels = FModel->NumberingLists()->GetItem(ANumberingListIndex)->Levels();
  TdxAbstractListLevel* listLevel = levels->GetItem(level);
  // One search answers whether the list is recorded and where to insert it.
  auto used = std::lower_bound(FUsedListIndex.begin(), FUsedListIndex.end(), ANumberingListIndex);
  // A numbering list restarts at its new start once.
  if (listLevel->OverrideStart() &&
      (used == FUsedListIndex.end() || *used != ANumberingListIndex)) {
    // Inserting at the found position keeps the vector sorted, which the binary search relies on.
    FUsedListIndex.insert(used, ANumberingListIndex);
    // Stored without subtracting one, because this paragraph itself takes the number: a new start
    // of 5 gives 5 here and 6 for the next paragraph on the level.
    FCounters[level] = listLevel->NewStart();
  } else
    FCounters[level] = ClampToInt32(int64_t(FCounters[level]) + 1);
  FReached[level] = true;
  RaiseUnusedHigherLevels(level);
  RestartLowerLevels(levels, level);
}

// Whether a level was reached is kept, not read from its counter: a list's
// own start or restart value (zero, or another list's start) can leave a
// reached level one below a start, or an unreached one elsewhere.
void TdxNumberingListCountersCalculator::RaiseUnusedHigherLevels(int32_t AListLevelIndex) {
  // If the first paragraph is on level 2 and all starts are 1, the counters go from 0, 0, 0 to 1,
  // 1, 1, so it reads 1.1.1 rather than 0.0.1.
  for (int32_t i = 0; i < AListLevelIndex; ++i)
    if (!FReached[i]) {
      FCounters[i] = ClampToInt32(int64_t(FCounters[i]) + 1);
      FReached[i] = true;
    }
}

// The levels are the paragraph's list's: a level the list has of its own
// restarts at its own start rather than at the definition's.

void TdxNumberingListCountersCalculator::RestartLowerLevels(TdxListLevelCollection* ALevels,
                                                            int32_t AListLevelIndex) {
  // The numbering list may have a different number of levels from the counters; the smaller count
  // keeps both in range.
  const int32_t count = std::min(static_cast<int32_t>(FCounters.size()), ALevels->Count());
  if (AListLevelIndex >= count)
    return;
  std::vector<bool> restarted(static_cast<size_t>(count), false);
  // The advanced level counts as restarted, to set off the levels that depend on it.
  restarted[AListLevelIndex] = true;
  for (int32_t j = AListLevelIndex + 1; j < count; ++j) {
    TdxListLevelProperties* properties = ALevels->GetItem(j)->ListLevelProperties();
    if (properties->SuppressRestart())
      continue;
    // The level whose restart triggers this one. For level 2, a relative value of 0 gives 1, the
    // level just above; a value of 1 gives 0, so advancing level 1 leaves level 2 counting on. The
    // 64-bit sum cannot overflow.
    int64_t k = int64_t(j) - properties->RelativeRestartLevel() - 1;
    if (k >= 0 && k < count && restarted[static_cast<size_t>(k)]) {
      FCounters[j] = ClampToInt32(int64_t(properties->Start()) - 1);
      FReached[j] = false;
      // Passes the restart down: advancing level 0 restarts level 1, which in turn restarts level
      // 2.
      restarted[j] = true;
    }
  }
}

std::vector<int32_t>
TdxNumberingListCountersCalculator::GetActualRangeCounters(int32_t AListLevelIndex) const {
  if (FCounters.empty())
    return {};
  const int32_t level = ClampLevelIndex(AListLevelIndex);
  return std::vector<int32_t>(FCounters.begin(), FCounters.begin() + level + 1);
}

std::vector<int32_t>
TdxNumberingListCountersCalculator::CalculateNextCounters(TdxSimpleParagraph* ACurrentParagraph) {
  // Changes the counters, so a second call for the same paragraph counts it twice.
  AdvanceListLevelCounters(ACurrentParagraph, ACurrentParagraph->GetListLevelIndex());
  return GetActualRangeCounters(ACurrentParagraph->GetListLevelIndex());
}

std::vector<int32_t>
TdxNumberingListCountersCalculator::CalculateCounters(TdxSimpleParagraph* AParagraph) {
  // Drops any walk in progress. The counters are left standing at AParagraph, so
  // CalculateNextCounters can carry on from there.
  BeginCalculateCounters();
  TdxCustomPieceTable* pieceTable = AParagraph->PieceTable();
  TdxAbstractNumberingList* list = FModel->NumberingLists()
                                       ->GetItem(AParagraph->GetNumberingListIndex())
                                       ->AbstractNumberingList();
  const int32_t last = AParagraph->Index();
  // The last index is included, since a paragraph's number counts the paragraph itself.
  for (int32_t i = 0; i <= last; ++i) {
    auto paragraph = static_cast<TdxSimpleParagraph*>(pieceTable->Paragraphs()->GetItemBase(i));
    if (ShouldAdvanceListLevelCounters(paragraph, list))
      AdvanceListLevelCounters(paragraph, paragraph->GetListLevelIndex());
  }
  EndCalculateCounters();
  return GetActualRangeCounters(AParagraph->GetListLevelIndex());
}

// ---- TdxNumberingListIndexCalculator ---------------------------------------------

TdxNumberingListIndexCalculator::TdxNumberingListIndexCalculator(
    TdxSimpleDocumentModel* AModel, TdxRichEditNumberingType ANumberingListType)
    : FModel(AModel), FNumberingListType(ANumberingListType) {}

int32_t TdxNumberingListIndexCalculator::GetListIndex(int32_t AStart, int32_t AEnd) {
  TdxParagraphBaseCollection* paragraphs = FModel->MainPieceTable()->Paragraphs();
  auto inList = [&](int32_t AIndex) {
    return static_cast<TdxSimpleParagraph*>(paragraphs->GetItemBase(AIndex))
               ->GetNumberingListIndex() >= 0;
  };
  // GetListIndexCore looks the list up by index, so a neighbour outside any list must be ruled out
  // first. A list of another type falls through to the paragraph after the range.
  if (AStart > 0 && inList(AStart - 1)) {
    int32_t result = GetListIndexCore(AStart - 1);
    if (result >= 0)
      return result;
  }
  // No paragraph follows the range: with 10 paragraphs, an AEnd of 9 stops here.
  if (AEnd >= paragraphs->Count() - 1)
    return -1;
  if (inList(AEnd + 1)) {
    int32_t result = GetListIndexCore(AEnd + 1);
    if (result >= 0)
      return result;
  }
  return -1;
}

int32_t TdxNumberingListIndexCalculator::GetListIndexCore(int32_t AParagraphIndex) {
  auto paragraph = static_cast<TdxSimpleParagraph*>(
      FModel->MainPieceTable()->Paragraphs()->GetItemBase(AParagraphIndex));
  int32_t listIndex = paragraph->GetNumberingListIndex();
  TdxNumberingList* list = CountersModelOf(FModel)->NumberingLists()->GetItem(listIndex);
  if (TdxNumberingListHelper::GetListType(list) != FNumberingListType)
    return -1;
  // Only ever set, so ContinueList answers for all look-ups made on this object so far.
  FContinueList = true;
  return listIndex;
}

int32_t TdxNumberingListIndexCalculator::CreateNewAbstractList(TdxAbstractNumberingList* ASource) {
  TdxDocumentModel* model = CountersModelOf(FModel);
  // The copy brings the levels; nothing holds a level of the list before it
  // is added, so it starts without the nine a new list makes.
  auto list = std::make_unique<TdxAbstractNumberingList>(model, 0);
  {
    // Each level's paragraph style asks for a reset of the formatting every
    // run caches; no paragraph is in this list before it is added, so one
    // reset after the copy serves the nine levels.
    TdxFormattingCacheResetScope resets(model);
    list->CopyFrom(ASource);
  }
  // A source with fewer levels leaves the others as a new list has them.
  for (int32_t i = list->Levels()->Count(); i < ListLevelCount; ++i)
    list->Levels()->Add(list->CreateLevel(i));
  // Kept because the unique pointer is empty after the move, and the identifier is still to be
  // set.
  TdxAbstractNumberingList* added = list.get();
  model->AddAbstractNumberingListUsingHistory(std::move(list));
  // Replaces the identifier that CopyFrom took from the source, which would otherwise be shared by
  // two lists.
  added->SetId(model->AbstractNumberingListIdProvider()->GetNextId());
  return model->AbstractNumberingLists()->Count() - 1;
}

int32_t TdxNumberingListIndexCalculator::CreateNewList(TdxAbstractNumberingList* ASource) {
  TdxDocumentModel* model = CountersModelOf(FModel);
  // The abstract list must be in the model first: the TdxNumberingList constructor raises an error
  // for an index outside the model's abstract lists.
  int32_t abstractIndex = CreateNewAbstractList(ASource);
  model->AddNumberingListUsingHistory(
      std::make_unique<TdxNumberingList>(model, abstractIndex, ListLevelCount));
  return model->NumberingLists()->Count() - 1;
}

} // namespace zendrel
