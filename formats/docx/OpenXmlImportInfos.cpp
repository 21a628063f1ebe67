#include "formats/docx/OpenXmlImportInfos.h"

#include "engine/numbering/ListLevel.h"

namespace zendrel {

void TdxOpenXmlStyleInfoCollection::Add(TdxOpenXmlStyleInfo AInfo) {
  const TdxOpenXmlStyleInfo& info = FItems.emplace_back(std::move(AInfo));
  FById.emplace(info.StyleId, &info);
}

const TdxOpenXmlStyleInfo* TdxOpenXmlStyleInfoCollection::LookupStyleById(const String& AId) const {
  if (AId.empty())
    return nullptr;
  const auto found = FById.find(AId);
  return found == FById.end() ? nullptr : found->second;
}

int32_t TdxOpenXmlStyleInfoCollection::GetStyleIndexByStyleId(const String& AId) const {
  const TdxOpenXmlStyleInfo* info = LookupStyleById(AId);
  return info ? info->StyleIndex : -1;
}

TdxOpenXmlListLevelOverride::TdxOpenXmlListLevelOverride(int32_t ALevelIndex)
    : LevelIndex(ALevelIndex) {}

TdxOpenXmlListLevelOverride::~TdxOpenXmlListLevelOverride() = default;

TdxOpenXmlNumberingListInfo::TdxOpenXmlNumberingListInfo() = default;

TdxOpenXmlNumberingListInfo::~TdxOpenXmlNumberingListInfo() = default;

void TdxOpenXmlAbstractNumberingInfoCollection::Add(TdxOpenXmlAbstractNumberingInfo AInfo) {
  FById.emplace(AInfo.AbstractNumberingListId, FItems.size());
  FItems.push_back(std::move(AInfo));
}

const TdxOpenXmlAbstractNumberingInfo*
TdxOpenXmlAbstractNumberingInfoCollection::FindById(const String& AId) const {
  const auto found = FById.find(AId);
  return found == FById.end() ? nullptr : &FItems[found->second];
}

void TdxOpenXmlNumberingListInfoCollection::Add(
    std::unique_ptr<TdxOpenXmlNumberingListInfo> AInfo) {
  FById.emplace(AInfo->Id, AInfo.get());
  FItems.push_back(std::move(AInfo));
}

TdxOpenXmlNumberingListInfo* TdxOpenXmlNumberingListInfoCollection::FindById(int32_t AId) const {
  const auto found = FById.find(AId);
  return found == FById.end() ? nullptr : found->second;
}

} // namespace zendrel
