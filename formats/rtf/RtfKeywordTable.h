// The tables that give RTF keywords and control symbols their meaning in a
// destination. Each table is built once, when the reader's tables are first
// needed, and only read afterwards, so any number of readers share them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxRtfImporter;

// A keyword's handler: the importer, the parameter (0 when there is none)
// and whether there was one.
using TdxTranslateKeywordEvent = void (*)(TdxRtfImporter& AImporter, int32_t AParameterValue,
                                          bool AHasParameter);
// A control symbol's handler: the importer and the character after the
// backslash, which the handler may change.
using TdxTranslateControlCharEvent = void (*)(TdxRtfImporter& AImporter, Char& ACh);

// Keyword to handler; keywords match exactly, letter case included.
class TdxKeywordTranslatorTable {
public:
  // A keyword already in the table raises EListError "Duplicates not
  // allowed": two meanings for one keyword are a fault of the tables.
  void Add(std::string_view AKeyword, TdxTranslateKeywordEvent AHandler);
  void AddOrSetValue(std::string_view AKeyword, TdxTranslateKeywordEvent AHandler);
  // Null when the keyword is not in the table.
  TdxTranslateKeywordEvent Find(std::string_view AKeyword) const;
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // The keywords, in no particular order.
  std::vector<std::string> Keywords() const;

private:
  struct TItem {
    std::string Keyword;
    TdxTranslateKeywordEvent Handler;
  };
  // Every keyword is looked up, most of them in two tables: an open-address
  // table of item numbers (-1 free) under a short multiplicative hash of
  // the letters, at most half full, costs a few instructions a letter.
  static uint32_t Hash(std::string_view AKeyword);
  int32_t FindItem(std::string_view AKeyword) const;
  void Rehash(size_t ASlotCount);

  std::vector<TItem> FItems;
  std::vector<int32_t> FSlots;
};

// Control symbol to handler.
class TdxControlCharTranslatorTable {
public:
  void Add(Char ACh, TdxTranslateControlCharEvent AHandler);
  TdxTranslateControlCharEvent Find(Char ACh) const;

private:
  std::unordered_map<Char, TdxTranslateControlCharEvent> FItems;
};

} // namespace zendrel
