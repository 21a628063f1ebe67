#include "engine/fields/HyperlinkInfo.h"

#include "platform/Exceptions.h"

namespace zendrel {

TdxHyperlinkInfo::~TdxHyperlinkInfo() = default;

std::unique_ptr<TdxHyperlinkInfo> TdxHyperlinkInfo::Clone() const {
  auto result = std::make_unique<TdxHyperlinkInfo>();
  result->FNavigateUri = FNavigateUri;
  result->FAnchor = FAnchor;
  result->FTarget = FTarget;
  result->FToolTip = FToolTip;
  result->FVisited = FVisited;
  return result;
}

TdxHyperlinkInfoCollection::TdxHyperlinkInfoCollection() = default;

TdxHyperlinkInfoCollection::~TdxHyperlinkInfoCollection() = default;

TdxHyperlinkInfo* TdxHyperlinkInfoCollection::Own(std::unique_ptr<TdxHyperlinkInfo> AInfo) {
  if (!AInfo)
    return nullptr;
  return FHyperlinkInfos.Add(std::move(AInfo));
}

void TdxHyperlinkInfoCollection::Add(int32_t AFieldIndex, std::unique_ptr<TdxHyperlinkInfo> AInfo) {
  if (IsHyperlink(AFieldIndex))
    throw EListError(u"Duplicates not allowed");
  FHyperlinkIndexes[AFieldIndex] = Own(std::move(AInfo));
}

void TdxHyperlinkInfoCollection::SetItem(int32_t AFieldIndex,
                                         std::unique_ptr<TdxHyperlinkInfo> AInfo) {
  FHyperlinkIndexes[AFieldIndex] = Own(std::move(AInfo));
}

TdxHyperlinkInfo* TdxHyperlinkInfoCollection::GetItem(int32_t AFieldIndex) const {
  auto found = FHyperlinkIndexes.find(AFieldIndex);
  if (found == FHyperlinkIndexes.end())
    throw EListError(u"Item not found");
  return found->second;
}

bool TdxHyperlinkInfoCollection::TryGetHyperlinkInfo(int32_t AFieldIndex,
                                                     TdxHyperlinkInfo*& AInfo) const {
  auto found = FHyperlinkIndexes.find(AFieldIndex);
  if (found == FHyperlinkIndexes.end())
    return false;
  AInfo = found->second;
  return true;
}

void TdxHyperlinkInfoCollection::RecalcKeys(int32_t AFrom, int32_t ADelta) {
  std::map<int32_t, TdxHyperlinkInfo*> rebuilt;
  for (const auto& [key, info] : FHyperlinkIndexes)
    if (key < AFrom)
      rebuilt[key] = info;
  for (const auto& [key, info] : FHyperlinkIndexes)
    if (key >= AFrom)
      rebuilt[key + ADelta] = info;
  FHyperlinkIndexes = std::move(rebuilt);
}

void TdxHyperlinkInfoCollection::Clear() {
  FHyperlinkIndexes.clear();
  FHyperlinkInfos.Clear();
}

} // namespace zendrel
