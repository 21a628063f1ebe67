#include "engine/model/NumberingListCalculatorCache.h"

#include <utility>

namespace zendrel {

const std::vector<int32_t>*
TdxNumberingListCalculatorCache::GetCounters(const TdxParagraphBase* AParagraph) const {
  auto found = FCounters.find(AParagraph);
  return found == FCounters.end() ? nullptr : &found->second;
}

void TdxNumberingListCalculatorCache::SetCounters(const TdxParagraphBase* AParagraph,
                                                  std::vector<int32_t> ACounters) {
  FCounters[AParagraph] = std::move(ACounters);
}

} // namespace zendrel
