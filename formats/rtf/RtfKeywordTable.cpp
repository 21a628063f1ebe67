#include "formats/rtf/RtfKeywordTable.h"

#include "platform/Exceptions.h"

namespace zendrel {

void TdxKeywordTranslatorTable::Add(std::string_view AKeyword, TdxTranslateKeywordEvent AHandler) {
  if (!FItems.emplace(std::string(AKeyword), AHandler).second)
    throw EListError(u"Duplicates not allowed");
}

void TdxKeywordTranslatorTable::AddOrSetValue(std::string_view AKeyword,
                                              TdxTranslateKeywordEvent AHandler) {
  FItems[std::string(AKeyword)] = AHandler;
}

TdxTranslateKeywordEvent TdxKeywordTranslatorTable::Find(std::string_view AKeyword) const {
  auto found = FItems.find(AKeyword);
  return found == FItems.end() ? nullptr : found->second;
}

std::vector<std::string> TdxKeywordTranslatorTable::Keywords() const {
  std::vector<std::string> result;
  result.reserve(FItems.size());
  for (const auto& item : FItems)
    result.push_back(item.first);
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
