/*
 * Fills and searches the id indexes of the style and numbering records. Records stay in the order
 * they were read; a later duplicate of an id is kept in that order but is not found by the id.
 * Styles use an open hash table written out here, the numbering collections a standard map.
 */
#include "formats/docx/OpenXmlImportInfos.h"

#include <algorithm>
#include <functional>

#include "engine/numbering/ListLevel.h"

namespace zendrel {

void TdxOpenXmlStyleInfoCollection::Add(TdxOpenXmlStyleInfo AInfo) {
  const TdxOpenXmlStyleInfo& info = FItems.emplace_back(std::move(AInfo));
  if (info.StyleId.empty())
    return;
  // Keeps the table at most half full, so that every probe meets an empty slot and ends. With 16
  // slots the 9th id gives (8 + 1) * 2 = 18 > 16, and the table doubles to 32.
  if ((FIdCount + 1) * 2 > FById.size())
    GrowIds();
  const size_t mask = FById.size() - 1;
  const size_t hash = std::hash<String>{}(info.StyleId);
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    TIdSlot& slot = FById[i];
    if (slot.Item < 0) {
      slot = {hash, static_cast<int32_t>(FItems.size() - 1)};
      ++FIdCount;
      return;
    }
    // A later record of an id already held is not found by it.
    if (slot.Hash == hash && FItems[static_cast<size_t>(slot.Item)].StyleId == info.StyleId)
      return;
  }
}

void TdxOpenXmlStyleInfoCollection::GrowIds() {
  std::vector<TIdSlot> old = std::move(FById);
  FById.assign(std::max<size_t>(16, old.size() * 2), TIdSlot());
  const size_t mask = FById.size() - 1;
  for (const TIdSlot& slot : old)
    if (slot.Item >= 0) {
      // The old table holds distinct ids, so only a free slot is sought; the stored hash saves
      // reading the records.
      size_t i = slot.Hash & mask;
      while (FById[i].Item >= 0)
        i = (i + 1) & mask;
      FById[i] = slot;
    }
}

const TdxOpenXmlStyleInfo* TdxOpenXmlStyleInfoCollection::LookupStyleById(const String& AId) const {
  // Before the first id there are no slots, and the mask could not be formed from size 0.
  if (AId.empty() || FById.empty())
    return nullptr;
  const size_t mask = FById.size() - 1;
  const size_t hash = std::hash<String>{}(AId);
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const TIdSlot& slot = FById[i];
    if (slot.Item < 0)
      return nullptr;
    const TdxOpenXmlStyleInfo& info = FItems[static_cast<size_t>(slot.Item)];
    if (slot.Hash == hash && info.StyleId == AId)
      return &info;
  }
}

int32_t TdxOpenXmlStyleInfoCollection::GetStyleIndexByStyleId(const String& AId) const {
  const TdxOpenXmlStyleInfo* info = LookupStyleById(AId);
  return info ? info->StyleIndex : -1;
}

TdxOpenXmlListLevelOverride::TdxOpenXmlListLevelOverride(int32_t ALevelIndex)
    : LevelIndex(ALevelIndex) {}

// Defined here because destroying Level needs the complete TdxOverrideListLevel, which the header
// only declares.
TdxOpenXmlListLevelOverride::~TdxOpenXmlListLevelOverride() = default;

TdxOpenXmlNumberingListInfo::TdxOpenXmlNumberingListInfo() = default;

TdxOpenXmlNumberingListInfo::~TdxOpenXmlNumberingListInfo() = default;

void TdxOpenXmlAbstractNumberingInfoCollection::Add(TdxOpenXmlAbstractNumberingInfo AInfo) {
  // The id is read before AInfo is moved from, and the size before the push is the new record's
  // position.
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
  // The map points at the record itself; growth of the vector moves the owning pointers, not the
  // records.
  FById.emplace(AInfo->Id, AInfo.get());
  FItems.push_back(std::move(AInfo));
}

TdxOpenXmlNumberingListInfo* TdxOpenXmlNumberingListInfoCollection::FindById(int32_t AId) const {
  const auto found = FById.find(AId);
  return found == FById.end() ? nullptr : found->second;
}

} // namespace zendrel
