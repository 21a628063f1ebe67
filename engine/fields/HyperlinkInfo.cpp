/*
 * Stores hyperlink data by field index and turns it into URLs, field codes and tooltips. The
 * collection keeps two structures: a list that owns the infos and a sorted array that maps field
 * indexes to them, so unmapping or replacing an index leaves the info alive. Adding and setting
 * first settle ownership (Own or CheckOwned) and then go through Map, and lookups rely on the
 * array staying sorted. The instruction builder reads an info on demand and escapes its values as
 * it writes them.
 */
#include "engine/fields/HyperlinkInfo.h"

#include <algorithm>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

// ---- TdxHyperlinkInfo -------------------------------------------------------

TdxHyperlinkInfo::~TdxHyperlinkInfo() = default;

const TdxHyperlinkInfo& TdxHyperlinkInfo::Empty() {
  static const TdxHyperlinkInfo empty;
  return empty;
}

String TdxHyperlinkInfo::CreateUrl() const {
  if (FNavigateUri.empty())
    return String();
  if (!FAnchor.empty())
    return Format(u"%s#%s", {FNavigateUri, FAnchor});
  return FNavigateUri;
}

void TdxHyperlinkInfo::CopyFrom(const TdxHyperlinkInfo* ASource) {
  FNavigateUri = ASource->FNavigateUri;
  FAnchor = ASource->FAnchor;
  FTarget = ASource->FTarget;
  FToolTip = ASource->FToolTip;
  FVisited = ASource->FVisited;
}

// Creates a plain TdxHyperlinkInfo, so a derived class with fields of its own has to override this
// as well as CopyFrom.
std::unique_ptr<TdxHyperlinkInfo> TdxHyperlinkInfo::Clone() const {
  auto result = std::make_unique<TdxHyperlinkInfo>();
  result->CopyFrom(this);
  return result;
}

// ---- TdxHyperlinkInfoCollection ---------------------------------------------

TdxHyperlinkInfoCollection::TdxHyperlinkInfoCollection() = default;

TdxHyperlinkInfoCollection::~TdxHyperlinkInfoCollection() = default;

TdxHyperlinkInfo* TdxHyperlinkInfoCollection::Own(std::unique_ptr<TdxHyperlinkInfo> AInfo) {
  if (!AInfo)
    return nullptr;
  return FHyperlinkInfos.Add(std::move(AInfo));
}

// Nil passes, since an index may be mapped to no info. Another pointer has to be in the owning
// list already, otherwise the array would hold an info whose lifetime the collection does not
// control.
TdxHyperlinkInfo* TdxHyperlinkInfoCollection::CheckOwned(TdxHyperlinkInfo* AInfo) const {
  if (AInfo && FHyperlinkInfos.IndexOf(AInfo) < 0)
    RaiseInternalError();
  return AInfo;
}

namespace {

// The entries in order of their field index.
struct TByFieldIndex {
  template <class TEntry>
  bool operator()(const TEntry& A, const TEntry& B) const {
    return A.first < B.first;
  }
  // This form compares an entry with a bare index for lower_bound; the one above compares two
  // entries for sorting and binary_search.
  template <class TEntry>
  bool operator()(const TEntry& A, int32_t AIndex) const {
    return A.first < AIndex;
  }
};

} // namespace

TdxHyperlinkInfoCollection::TEntries::iterator
TdxHyperlinkInfoCollection::LowerBound(int32_t AFieldIndex) {
  return std::lower_bound(FHyperlinkIndexes.begin(), FHyperlinkIndexes.end(), AFieldIndex,
                          TByFieldIndex());
}

TdxHyperlinkInfoCollection::TEntries::const_iterator
TdxHyperlinkInfoCollection::Find(int32_t AFieldIndex) const {
  const auto found = std::lower_bound(FHyperlinkIndexes.begin(), FHyperlinkIndexes.end(),
                                      AFieldIndex, TByFieldIndex());
  return found != FHyperlinkIndexes.end() && found->first == AFieldIndex ? found
                                                                         : FHyperlinkIndexes.end();
}

TdxHyperlinkInfo* TdxHyperlinkInfoCollection::Map(int32_t AFieldIndex, TdxHyperlinkInfo* AInfo) {
  // The lower bound is either the entry of this index or the place where a new one keeps the array
  // sorted. With keys 2 and 7, index 5 goes in before 7.
  const auto position = LowerBound(AFieldIndex);
  if (position != FHyperlinkIndexes.end() && position->first == AFieldIndex)
    position->second = AInfo;
  else
    FHyperlinkIndexes.insert(position, {AFieldIndex, AInfo});
  return AInfo;
}

bool TdxHyperlinkInfoCollection::IsHyperlink(int32_t AFieldIndex) const {
  return Find(AFieldIndex) != FHyperlinkIndexes.end();
}

TdxHyperlinkInfo* TdxHyperlinkInfoCollection::Add(int32_t AFieldIndex,
                                                  std::unique_ptr<TdxHyperlinkInfo> AInfo) {
  // Tested before Own, so a duplicate leaves both the list and the array as they were, and the
  // rejected info is freed with the parameter.
  if (IsHyperlink(AFieldIndex))
    throw EListError(u"Duplicates not allowed");
  return Map(AFieldIndex, Own(std::move(AInfo)));
}

TdxHyperlinkInfo* TdxHyperlinkInfoCollection::Add(int32_t AFieldIndex, TdxHyperlinkInfo* AInfo) {
  if (IsHyperlink(AFieldIndex))
    throw EListError(u"Duplicates not allowed");
  return Map(AFieldIndex, CheckOwned(AInfo));
}

TdxHyperlinkInfo* TdxHyperlinkInfoCollection::SetItem(int32_t AFieldIndex,
                                                      std::unique_ptr<TdxHyperlinkInfo> AInfo) {
  return Map(AFieldIndex, Own(std::move(AInfo)));
}

TdxHyperlinkInfo* TdxHyperlinkInfoCollection::SetItem(int32_t AFieldIndex,
                                                      TdxHyperlinkInfo* AInfo) {
  return Map(AFieldIndex, CheckOwned(AInfo));
}

bool TdxHyperlinkInfoCollection::Remove(int32_t AFieldIndex) {
  const auto found = Find(AFieldIndex);
  if (found == FHyperlinkIndexes.end())
    return false;
  FHyperlinkIndexes.erase(found);
  return true;
}

TdxHyperlinkInfo* TdxHyperlinkInfoCollection::GetItem(int32_t AFieldIndex) const {
  const auto found = Find(AFieldIndex);
  if (found == FHyperlinkIndexes.end())
    throw EListError(u"Item not found");
  return found->second;
}

// On false AInfo is left as the caller set it. True can still come with a nil AInfo, when the
// index is mapped to none, so callers test both.
bool TdxHyperlinkInfoCollection::TryGetHyperlinkInfo(int32_t AFieldIndex,
                                                     TdxHyperlinkInfo*& AInfo) const {
  const auto found = Find(AFieldIndex);
  if (found == FHyperlinkIndexes.end())
    return false;
  AInfo = found->second;
  return true;
}

// The indexes are kept in a sorted array, so that a field inserted or
// removed before many hyperlinks (the entries of a table of contents as the
// table is rebuilt) moves them in one pass without allocating; rebuilding a
// map each time made a document's hyperlinks quadratic.
void TdxHyperlinkInfoCollection::RecalcKeys(int32_t AFrom, int32_t ADelta) {
  const auto first = LowerBound(AFrom);
  if (first == FHyperlinkIndexes.end() || ADelta == 0)
    return;
  for (auto entry = first; entry != FHyperlinkIndexes.end(); ++entry)
    entry->first += ADelta;
  // Moved up, the tail only gets further from the keys below AFrom, so neither a clash nor a wrong
  // order can arise.
  if (ADelta > 0)
    return;
  // Moved down, a key that meets one below AFrom replaces it.
  const auto moved = first;
  // Keys below AFrom that are smaller than the first moved key cannot clash and are skipped. Keys
  // 1, 3, 5, 7 with AFrom 5 and ADelta -2 become 1, 3, 3, 5; the check covers just the first 3,
  // which is dropped, and the entry that was 5 stays as 3.
  const auto lowest =
      std::lower_bound(FHyperlinkIndexes.begin(), moved, moved->first, TByFieldIndex());
  const auto kept = std::remove_if(lowest, moved, [&](const TEntry& AEntry) {
    // The moved tail can be searched this way because one delta for all its keys keeps their
    // order. Keys 1, 4, 6 with AFrom 6 and ADelta -3 become 1, 4, 3: nothing is dropped here, and
    // the sort below restores the order.
    return std::binary_search(moved, FHyperlinkIndexes.end(), AEntry, TByFieldIndex());
  });
  FHyperlinkIndexes.erase(kept, moved);
  // Moved by more than one, keys may pass the ones they did not meet.
  if (!std::is_sorted(FHyperlinkIndexes.begin(), FHyperlinkIndexes.end(), TByFieldIndex()))
    std::stable_sort(FHyperlinkIndexes.begin(), FHyperlinkIndexes.end(), TByFieldIndex());
}

// Ends the life of the infos as well as the mappings, so info pointers obtained earlier must not
// be used afterwards.
void TdxHyperlinkInfoCollection::Clear() {
  FHyperlinkIndexes.clear();
  FHyperlinkInfos.Clear();
}

std::vector<int32_t> TdxHyperlinkInfoCollection::FieldIndexes() const {
  std::vector<int32_t> result;
  for (const auto& entry : FHyperlinkIndexes)
    result.push_back(entry.first);
  return result;
}

// ---- TdxHyperlinkInstructionBuilder -----------------------------------------

TdxHyperlinkInstructionBuilder::TdxHyperlinkInstructionBuilder(
    const TdxHyperlinkInfo* AHyperlinkInfo)
    : FAttributes(CreateAttributes()), FHyperlinkInfo(AHyperlinkInfo) {
  if (!AHyperlinkInfo)
    RaiseArgumentNil(u"AHyperlinkInfo");
}

TdxHyperlinkInstructionBuilder::~TdxHyperlinkInstructionBuilder() = default;

// Runs while FAttributes is being initialized, before FHyperlinkInfo is set, so it may store
// method pointers but must not read the info.
TdxHyperlinkInstructionBuilder::TAttributes
TdxHyperlinkInstructionBuilder::CreateAttributes() const {
  return {{u"l", &TdxHyperlinkInstructionBuilder::GetAnchor},
          {u"o", &TdxHyperlinkInstructionBuilder::GetToolTip},
          {u"t", &TdxHyperlinkInstructionBuilder::GetTarget}};
}

namespace {

// Every value goes between quotes in the code: a quote or backslash it holds
// is escaped, so an address or tip cannot end its argument early and add
// switches of its own.
String QuotedFieldText(const String& AValue) {
  // Backslashes go first. In the other order the backslash put before a quote would itself be
  // doubled, and the quote would end the argument. The text a\b"c becomes a\\b\"c.
  return ReplaceAll(ReplaceAll(AValue, u"\\", u"\\\\"), u"\"", u"\\\"");
}

} // namespace

String TdxHyperlinkInstructionBuilder::GetAnchor() const {
  return QuotedFieldText(FHyperlinkInfo->Anchor());
}

String TdxHyperlinkInstructionBuilder::GetToolTip() const {
  return QuotedFieldText(FHyperlinkInfo->ToolTip());
}

String TdxHyperlinkInstructionBuilder::GetTarget() const {
  return QuotedFieldText(FHyperlinkInfo->Target());
}

String TdxHyperlinkInstructionBuilder::GetFieldSwitches() const {
  String result;
  // Goes through the virtual GetAttributes, so an override changes which switches are written and
  // in what order.
  for (const auto& [name, getValue] : GetAttributes()) {
    const String value = (this->*getValue)();
    if (value.empty())
      continue;
    // The space goes between written switches, so skipped empty ones leave no gap.
    if (!result.empty())
      result += u' ';
    result += Format(u"\\%s \"%s\"", {name, value});
  }
  return result;
}

String TdxHyperlinkInstructionBuilder::GetFieldArgument() const {
  return QuotedFieldText(FHyperlinkInfo->NavigateUri());
}

// Address a.htm with anchor top gives HYPERLINK "a.htm" \l "top"; an info with no values gives the
// bare field type.
String TdxHyperlinkInstructionBuilder::GetFieldInstruction() const {
  String result = GetFieldType();
  const String argument = GetFieldArgument();
  if (!argument.empty())
    result += Format(u" \"%s\"", {argument});
  const String switches = GetFieldSwitches();
  if (!switches.empty())
    result += u' ' + switches;
  return result;
}

// ---- Tooltip ----------------------------------------------------------------

String GetHyperlinkToolTipText(const TdxHyperlinkInfo& AInfo) {
  if (!AInfo.ToolTip().empty())
    return AInfo.ToolTip();
  if (AInfo.NavigateUri().empty() && !AInfo.Anchor().empty() && AInfo.Anchor()[0] == u'_')
    return GetResString(sdxCurrentDocumentHyperlinkTooltip);
  // The separator is always added and then trimmed: a.htm without anchor gives "a.htm#" and ends
  // as a.htm, anchor top alone gives "#top" and ends as top. With neither, just "#" is left and
  // the result is empty. A '#' at the outer end of the address or anchor itself is trimmed too.
  String result = Format(u"%s#%s", {AInfo.NavigateUri(), AInfo.Anchor()});
  const size_t first = result.find_first_not_of(u'#');
  if (first == String::npos)
    return String();
  const size_t last = result.find_last_not_of(u'#');
  return result.substr(first, last - first + 1);
}

} // namespace zendrel
