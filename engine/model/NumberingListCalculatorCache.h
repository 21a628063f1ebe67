// The list counters of one piece table: one counters calculator per
// abstract list, advanced over the paragraphs in document order. Asking for
// paragraphs in increasing order costs one pass over the piece table; asking
// for an earlier one starts again from the first paragraph. The layout's
// thread and the editor's read the counters of one piece table at the same
// time (a list's text while the pages are laid out), so the walk is locked.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace zendrel {

class TdxDocumentModel;
class TdxNumberingListCountersCalculator;
class TdxSimpleParagraph;

class TdxNumberingListCalculatorCache {
public:
  explicit TdxNumberingListCalculatorCache(TdxDocumentModel* ADocumentModel);
  ~TdxNumberingListCalculatorCache();
  TdxNumberingListCalculatorCache(const TdxNumberingListCalculatorCache&) = delete;
  TdxNumberingListCalculatorCache& operator=(const TdxNumberingListCalculatorCache&) = delete;

  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  // -1 when nothing is counted.
  int32_t LastProcessedParagraphIndex() const;
  void Clear();
  // The counters of the paragraph's levels up to its own; empty for a
  // paragraph outside lists. The walk up to the paragraph is kept either
  // way, so no paragraph is counted twice.
  std::vector<int32_t> GetRangeListCounters(TdxSimpleParagraph* AParagraph);

private:
  void ClearCore();
  // The calculator of the abstract list, begun when first asked for.
  TdxNumberingListCountersCalculator* GetCacheItem(int32_t AListIndex);

  mutable std::mutex FLock;
  std::map<int32_t, std::unique_ptr<TdxNumberingListCountersCalculator>> FCache;
  TdxDocumentModel* FDocumentModel;
  int32_t FLastProcessedParagraphIndex = -1;
};

} // namespace zendrel
