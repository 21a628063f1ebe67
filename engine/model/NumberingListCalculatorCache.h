// The list counters computed for the numbered paragraphs of one piece table,
// kept until the paragraphs are laid out again. The counters calculator of
// the numbering lists fills it.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zendrel {

class TdxCustomDocumentModel;
class TdxParagraphBase;

class TdxNumberingListCalculatorCache {
public:
  explicit TdxNumberingListCalculatorCache(TdxCustomDocumentModel* ADocumentModel)
      : FDocumentModel(ADocumentModel) {}
  TdxNumberingListCalculatorCache(const TdxNumberingListCalculatorCache&) = delete;
  TdxNumberingListCalculatorCache& operator=(const TdxNumberingListCalculatorCache&) = delete;

  TdxCustomDocumentModel* DocumentModel() const { return FDocumentModel; }
  // Null when the paragraph's counters are not cached.
  const std::vector<int32_t>* GetCounters(const TdxParagraphBase* AParagraph) const;
  void SetCounters(const TdxParagraphBase* AParagraph, std::vector<int32_t> ACounters);
  int32_t Count() const { return static_cast<int32_t>(FCounters.size()); }
  void Clear() { FCounters.clear(); }

private:
  TdxCustomDocumentModel* FDocumentModel;
  std::unordered_map<const TdxParagraphBase*, std::vector<int32_t>> FCounters;
};

} // namespace zendrel
