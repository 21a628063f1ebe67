/*
 * Counts list numbers by walking paragraphs forward and feeding each one in a list to the
 * calculator of its abstract list. The calculators and the index of the last paragraph walked form
 * one state under one lock, so a later request resumes where the previous one stopped. A request
 * at or before that index, or a calculator whose list is gone, throws the state away and the walk
 * begins at paragraph 0.
 */
#include "engine/model/NumberingListCalculatorCache.h"

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListCountersCalculator.h"

namespace zendrel {

TdxNumberingListCalculatorCache::TdxNumberingListCalculatorCache(TdxDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel) {}

TdxNumberingListCalculatorCache::~TdxNumberingListCalculatorCache() = default;

int32_t TdxNumberingListCalculatorCache::LastProcessedParagraphIndex() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FLastProcessedParagraphIndex;
}

void TdxNumberingListCalculatorCache::Clear() {
  std::lock_guard<std::mutex> lock(FLock);
  ClearCore();
}

// Runs with FLock already held: the mutex is not recursive, so calling Clear from inside the walk
// would lock it twice.
void TdxNumberingListCalculatorCache::ClearCore() {
  FCache.clear();
  FLastProcessedParagraphIndex = -1;
}

TdxNumberingListCountersCalculator*
TdxNumberingListCalculatorCache::GetCacheItem(int32_t AListIndex) {
  std::unique_ptr<TdxNumberingListCountersCalculator>& item = FCache[AListIndex];
  if (!item) {
    item = FDocumentModel->CreateNumberingListCountersCalculator(
        (*FDocumentModel->AbstractNumberingLists())[AListIndex]);
    item->BeginCalculateCounters();
  }
  return item.get();
}

std::vector<int32_t>
TdxNumberingListCalculatorCache::GetRangeListCounters(TdxSimpleParagraph* AParagraph) {
  std::lock_guard<std::mutex> lock(FLock);
  const int32_t target = AParagraph->Index();
  TdxAbstractNumberingListCollection* abstractLists = FDocumentModel->AbstractNumberingLists();
  // A list taken out (an undone creation, a cleared model) without this piece
  // table's paragraphs being reset leaves a counter on a list that is gone:
  // the counting starts again.
  bool stale = target <= FLastProcessedParagraphIndex;
  // The bounds test comes before the lookup, as the collection may have shrunk below a cached
  // index. The pointer comparison catches another list now standing at the same index.
  for (const auto& [index, calculator] : FCache)
    stale =
        stale || index >= abstractLists->Count() || (*abstractLists)[index] != calculator->List();
  if (stale)
    ClearCore();
  TdxParagraphBaseCollection* paragraphs = AParagraph->PieceTable()->Paragraphs();
  // With 5 walked last, a request for 8 visits 6, 7 and 8; a request for 5 again has just been
  // reset to -1 and visits 0 to 5.
  for (int32_t i = FLastProcessedParagraphIndex + 1; i <= target; ++i) {
    auto paragraph = static_cast<TdxSimpleParagraph*>(paragraphs->GetItemBase(i));
    const int32_t abstractIndex = paragraph->GetAbstractNumberingListIndex();
    if (abstractIndex < 0)
      continue;
    TdxNumberingListCountersCalculator* calculator = GetCacheItem(abstractIndex);
    if (calculator->ShouldAdvanceListLevelCounters(paragraph, (*abstractLists)[abstractIndex]))
      calculator->AdvanceListLevelCounters(paragraph, paragraph->GetListLevelIndex());
    if (paragraph == AParagraph) {
      FLastProcessedParagraphIndex = target;
      return calculator->GetActualRangeCounters(paragraph->GetListLevelIndex());
    }
  }
  // Outside lists: the paragraphs passed on the way are counted already.
  FLastProcessedParagraphIndex = target;
  return {};
}

} // namespace zendrel
