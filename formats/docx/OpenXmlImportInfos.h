// What the DOCX reader keeps between its parts: the records that tie the
// file's style ids, abstract numbering ids and numbering ids to the model's
// styles and lists. Each collection answers the first record of an id, in
// constant time.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxOverrideListLevel;

class TdxOpenXmlStyleInfo {
public:
  String StyleId;
  String ParentStyleId;
  String LinkedStyleId;
  String NextStyleId;
  int32_t StyleIndex = -1;
  // -1: none; -2: numbering removed (numId 0).
  int32_t NumberingId = -1;
  int32_t ListLevelIndex = 0;
};

class TdxOpenXmlStyleInfoCollection {
public:
  void Add(TdxOpenXmlStyleInfo AInfo);
  // The first record of AId (exact); null for an empty id.
  const TdxOpenXmlStyleInfo* LookupStyleById(const String& AId) const;
  // The StyleIndex of LookupStyleById, or -1.
  int32_t GetStyleIndexByStyleId(const String& AId) const;
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  const TdxOpenXmlStyleInfo& operator[](int32_t AIndex) const {
    return FItems[static_cast<size_t>(AIndex)];
  }

private:
  struct TIdSlot {
    size_t Hash = 0;
    int32_t Item = -1; // -1: empty
  };
  void GrowIds();

  // Side by side in blocks that stay where they are as the records grow: a
  // file may hold tens of thousands of styles, each record read again by
  // every pass that links them.
  std::deque<TdxOpenXmlStyleInfo> FItems;
  // The first record of each id: an open table of the id's hash and the
  // record's number, the id itself read from the record, so that a record
  // costs the index no allocation (linear probing; nothing is removed).
  std::vector<TIdSlot> FById;
  size_t FIdCount = 0;
};

class TdxOpenXmlAbstractNumberingInfo {
public:
  String AbstractNumberingListId;
  int32_t AbstractNumberingIndex = -1;
};

// One w:lvlOverride.
class TdxOpenXmlListLevelOverride {
public:
  explicit TdxOpenXmlListLevelOverride(int32_t ALevelIndex);
  ~TdxOpenXmlListLevelOverride();

  int32_t LevelIndex;
  bool OverrideStart = false;
  int32_t NewStart = 0;
  // The override's own level (a w:lvl was read), handed to the list made
  // for the w:num.
  std::unique_ptr<TdxOverrideListLevel> Level;
};

// One w:num.
class TdxOpenXmlNumberingListInfo {
public:
  TdxOpenXmlNumberingListInfo();
  ~TdxOpenXmlNumberingListInfo();

  int32_t Id = MinInt;
  String AbstractNumberingListId;
  std::vector<std::unique_ptr<TdxOpenXmlListLevelOverride>> LevelOverrides;
  // The model list made for it; -1 while there is none.
  int32_t ListIndex = -1;
};

class TdxOpenXmlAbstractNumberingInfoCollection {
public:
  void Add(TdxOpenXmlAbstractNumberingInfo AInfo);
  const TdxOpenXmlAbstractNumberingInfo* FindById(const String& AId) const;

private:
  std::vector<TdxOpenXmlAbstractNumberingInfo> FItems;
  std::unordered_map<String, size_t> FById;
};

class TdxOpenXmlNumberingListInfoCollection {
public:
  void Add(std::unique_ptr<TdxOpenXmlNumberingListInfo> AInfo);
  TdxOpenXmlNumberingListInfo* FindById(int32_t AId) const;
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TdxOpenXmlNumberingListInfo& operator[](int32_t AIndex) const {
    return *FItems[static_cast<size_t>(AIndex)];
  }

private:
  std::vector<std::unique_ptr<TdxOpenXmlNumberingListInfo>> FItems;
  std::unordered_map<int32_t, TdxOpenXmlNumberingListInfo*> FById;
};

} // namespace zendrel
