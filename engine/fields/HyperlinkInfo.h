// What a hyperlink points to, kept beside its HYPERLINK field and keyed by
// the field's index in the piece table's field collection; the builder of
// the HYPERLINK field code and the tooltip text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxHyperlinkInfo {
public:
  TdxHyperlinkInfo() = default;
  TdxHyperlinkInfo(const TdxHyperlinkInfo&) = delete;
  TdxHyperlinkInfo& operator=(const TdxHyperlinkInfo&) = delete;
  virtual ~TdxHyperlinkInfo();

  // The one empty info the program shares: what a field without hyperlink
  // data answers. It belongs to no collection and never changes.
  static const TdxHyperlinkInfo& Empty();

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

  // Empty without an address; the address, then "#" and the anchor when
  // there is one.
  String CreateUrl() const;
  virtual void CopyFrom(const TdxHyperlinkInfo* ASource);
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
// collection owns every info it was given and keeps it until it is cleared,
// so that undo items can hand an info back after its index was unmapped.
class TdxHyperlinkInfoCollection {
public:
  TdxHyperlinkInfoCollection();
  TdxHyperlinkInfoCollection(const TdxHyperlinkInfoCollection&) = delete;
  TdxHyperlinkInfoCollection& operator=(const TdxHyperlinkInfoCollection&) = delete;
  ~TdxHyperlinkInfoCollection();

  // Maps a new index; an index already mapped raises EListError
  // ("Duplicates not allowed"). The raw form takes an info the collection
  // already owns (any other raises the internal error).
  TdxHyperlinkInfo* Add(int32_t AFieldIndex, std::unique_ptr<TdxHyperlinkInfo> AInfo);
  TdxHyperlinkInfo* Add(int32_t AFieldIndex, TdxHyperlinkInfo* AInfo);
  // Maps or re-maps an index; a nil info leaves the index mapped to none.
  TdxHyperlinkInfo* SetItem(int32_t AFieldIndex, std::unique_ptr<TdxHyperlinkInfo> AInfo);
  TdxHyperlinkInfo* SetItem(int32_t AFieldIndex, TdxHyperlinkInfo* AInfo);
  // Unmaps the index; the info stays owned for undo. False when unmapped.
  bool Remove(int32_t AFieldIndex);
  // An index that is not mapped raises EListError.
  TdxHyperlinkInfo* GetItem(int32_t AFieldIndex) const;
  bool IsHyperlink(int32_t AFieldIndex) const;
  bool TryGetHyperlinkInfo(int32_t AFieldIndex, TdxHyperlinkInfo*& AInfo) const;
  // Every index at or above AFrom moves by ADelta; a moved index that meets
  // an existing one replaces it.
  void RecalcKeys(int32_t AFrom, int32_t ADelta);
  void Clear();
  // The number of info objects, not of mapped indexes.
  int32_t Count() const { return FHyperlinkInfos.Count(); }
  // The mapped field indexes, ascending.
  std::vector<int32_t> FieldIndexes() const;

private:
  using TEntry = std::pair<int32_t, TdxHyperlinkInfo*>;
  using TEntries = std::vector<TEntry>;

  TdxHyperlinkInfo* Own(std::unique_ptr<TdxHyperlinkInfo> AInfo);
  TdxHyperlinkInfo* CheckOwned(TdxHyperlinkInfo* AInfo) const;
  TEntries::iterator LowerBound(int32_t AFieldIndex);
  // The entry of the index, or the end.
  TEntries::const_iterator Find(int32_t AFieldIndex) const;
  TdxHyperlinkInfo* Map(int32_t AFieldIndex, TdxHyperlinkInfo* AInfo);

  ObjectList<TdxHyperlinkInfo> FHyperlinkInfos;
  // Sorted by field index, one entry per index.
  TEntries FHyperlinkIndexes;
};

// Builds the code of a HYPERLINK field from an info:
// HYPERLINK "address" \l "anchor" \o "tooltip" \t "target", each part only
// when its value is not empty.
class TdxHyperlinkInstructionBuilder {
public:
  using TGetSwitchValue = String (TdxHyperlinkInstructionBuilder::*)() const;
  // Switch names with their value functions, in the order they are written.
  using TAttributes = std::vector<std::pair<String, TGetSwitchValue>>;

  // AHyperlinkInfo is not owned.
  explicit TdxHyperlinkInstructionBuilder(const TdxHyperlinkInfo* AHyperlinkInfo);
  TdxHyperlinkInstructionBuilder(const TdxHyperlinkInstructionBuilder&) = delete;
  TdxHyperlinkInstructionBuilder& operator=(const TdxHyperlinkInstructionBuilder&) = delete;
  virtual ~TdxHyperlinkInstructionBuilder();

  virtual const TAttributes& GetAttributes() const { return FAttributes; }
  virtual String GetFieldType() const { return u"HYPERLINK"; }
  virtual String GetFieldSwitches() const;
  virtual String GetFieldArgument() const;
  virtual String GetFieldInstruction() const;

protected:
  const TdxHyperlinkInfo* HyperlinkInfo() const { return FHyperlinkInfo; }

private:
  TAttributes CreateAttributes() const;
  String GetAnchor() const;
  String GetToolTip() const;
  String GetTarget() const;

  TAttributes FAttributes;
  const TdxHyperlinkInfo* FHyperlinkInfo;
};

// The tooltip, else "Current Document" for an anchor of this document
// (starting with '_') without address, else address#anchor without '#' at
// either end.
String GetHyperlinkToolTipText(const TdxHyperlinkInfo& AInfo);

} // namespace zendrel
