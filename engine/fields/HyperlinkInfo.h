// What a hyperlink points to, kept beside its HYPERLINK field and keyed by
// the field's index in the piece table's field collection.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/ObjectList.h"
#include "platform/Types.h"

namespace zendrel {

class TdxHyperlinkInfo {
public:
  TdxHyperlinkInfo() = default;
  TdxHyperlinkInfo(const TdxHyperlinkInfo&) = delete;
  TdxHyperlinkInfo& operator=(const TdxHyperlinkInfo&) = delete;
  virtual ~TdxHyperlinkInfo();

  const String& NavigateUri() const { return FNavigateUri; }
  void SetNavigateUri(const String& AValue) { FNavigateUri = AValue; }
  const String& Anchor() const { return FAnchor; }
  void SetAnchor(const String& AValue) { FAnchor = AValue; }
  const String& Target() const { return FTarget; }
  void SetTarget(const String& AValue) { FTarget = AValue; }
  const String& ToolTip() const { return FToolTip; }
  void SetToolTip(const String& AValue) { FToolTip = AValue; }
  bool Visited() const { return FVisited; }
  void SetVisited(bool AValue) { FVisited = AValue; }

  // A copy of the five values; the caller owns it.
  virtual std::unique_ptr<TdxHyperlinkInfo> Clone() const;

private:
  String FNavigateUri;
  String FAnchor;
  String FTarget;
  String FToolTip;
  bool FVisited = false;
};

// Field index -> hyperlink info. Several indexes may share one info; the
// collection owns every info it was given.
class TdxHyperlinkInfoCollection {
public:
  TdxHyperlinkInfoCollection();
  TdxHyperlinkInfoCollection(const TdxHyperlinkInfoCollection&) = delete;
  TdxHyperlinkInfoCollection& operator=(const TdxHyperlinkInfoCollection&) = delete;
  ~TdxHyperlinkInfoCollection();

  // Maps a new index; an index already mapped raises EListError
  // ("Duplicates not allowed").
  void Add(int32_t AFieldIndex, std::unique_ptr<TdxHyperlinkInfo> AInfo);
  // Maps or re-maps an index; a nil info leaves the index mapped to none.
  void SetItem(int32_t AFieldIndex, std::unique_ptr<TdxHyperlinkInfo> AInfo);
  // An index that is not mapped raises EListError.
  TdxHyperlinkInfo* GetItem(int32_t AFieldIndex) const;
  bool IsHyperlink(int32_t AFieldIndex) const { return FHyperlinkIndexes.contains(AFieldIndex); }
  bool TryGetHyperlinkInfo(int32_t AFieldIndex, TdxHyperlinkInfo*& AInfo) const;
  // Every index at or above AFrom moves by ADelta; a moved index that meets
  // an existing one replaces it.
  void RecalcKeys(int32_t AFrom, int32_t ADelta);
  void Clear();
  int32_t Count() const { return static_cast<int32_t>(FHyperlinkIndexes.size()); }

private:
  TdxHyperlinkInfo* Own(std::unique_ptr<TdxHyperlinkInfo> AInfo);

  ObjectList<TdxHyperlinkInfo> FHyperlinkInfos;
  std::map<int32_t, TdxHyperlinkInfo*> FHyperlinkIndexes;
};

} // namespace zendrel
