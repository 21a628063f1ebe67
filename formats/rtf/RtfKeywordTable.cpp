#include "formats/rtf/RtfKeywordTable.h"

#include <algorithm>

#include "platform/core/CoreExceptions.h"

namespace zendrel {

uint32_t TdxKeywordTranslatorTable::Hash(std::string_view AKeyword) {
  uint32_t hash = 2166136261u;
  for (const char c : AKeyword)
    hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return hash;
}

int32_t TdxKeywordTranslatorTable::FindItem(std::string_view AKeyword) const {
  if (FSlots.empty())
    return -1;
  const size_t mask = FSlots.size() - 1;
  for (size_t slot = Hash(AKeyword) & mask;; slot = (slot + 1) & mask) {
    const int32_t item = FSlots[slot];
    if (item < 0 || FItems[static_cast<size_t>(item)].Keyword == AKeyword)
      return item;
  }
}

void TdxKeywordTranslatorTable::Rehash(size_t ASlotCount) {
  FSlots.assign(ASlotCount, -1);
  const size_t mask = ASlotCount - 1;
  for (size_t i = 0; i < FItems.size(); ++i) {
    size_t slot = Hash(FItems[i].Keyword) & mask;
    while (FSlots[slot] >= 0)
      slot = (slot + 1) & mask;
    FSlots[slot] = static_cast<int32_t>(i);
  }
}

void TdxKeywordTranslatorTable::Add(std::string_view AKeyword, TdxTranslateKeywordEvent AHandler) {
  if (FindItem(AKeyword) >= 0)
    throw EListError(u"Duplicates not allowed");
  FItems.push_back({std::string(AKeyword), AHandler});
  if (FSlots.size() < FItems.size() * 2) {
    Rehash(std::max<size_t>(16, FSlots.size() * 2));
    return;
  }
  const size_t mask = FSlots.size() - 1;
  size_t slot = Hash(AKeyword) & mask;
  while (FSlots[slot] >= 0)
    slot = (slot + 1) & mask;
  FSlots[slot] = static_cast<int32_t>(FItems.size() - 1);
}

void TdxKeywordTranslatorTable::AddOrSetValue(std::string_view AKeyword,
                                              TdxTranslateKeywordEvent AHandler) {
  const int32_t item = FindItem(AKeyword);
  if (item >= 0)
    FItems[static_cast<size_t>(item)].Handler = AHandler;
  else
    Add(AKeyword, AHandler);
}

TdxTranslateKeywordEvent TdxKeywordTranslatorTable::Find(std::string_view AKeyword) const {
  const int32_t item = FindItem(AKeyword);
  return item < 0 ? nullptr : FItems[static_cast<size_t>(item)].Handler;
}

std::vector<std::string> TdxKeywordTranslatorTable::Keywords() const {
  std::vector<std::string> result;
  result.reserve(FItems.size());
  for (const auto& item : FItems)
    result.push_back(item.Keyword);
  return result;
}

void TdxControlCharTranslatorTable::Add(Char ACh, TdxTranslateControlCharEvent AHandler) {
  if (!FItems.emplace(ACh, AHandler).second)
    throw EListError(u"Duplicates not allowed");
}

TdxTranslateControlCharEvent TdxControlCharTranslatorTable::Find(Char ACh) const {
  auto found = FItems.find(ACh);
  return found == FItems.end() ? nullptr : found->second;
}

} // namespace zendrel
