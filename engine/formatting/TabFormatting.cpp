/*
 * Keeps tab stops in a list ordered by position and converts between relative and effective lists.
 * Edits go through Add or SetItem, which end in the virtual Sort; the subclass overrides it to do
 * nothing while an update is open and sorts when the last one ends. Merge relies on that to
 * combine parent and own stops with a single sort, and NormalizeTabs is its inverse, walking two
 * lists that must already be sorted.
 */
#include "engine/formatting/TabFormatting.h"

#include <algorithm>

#include "engine/base/RememberedCast.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

namespace {

// The list's own search: every field, the default flag included.
bool SameInAllFields(const TdxTabInfo& A, const TdxTabInfo& B) {
  // The == of a stop leaves out the default flag, so it is compared separately.
  return A == B && A.IsDefault() == B.IsDefault();
}

// A marker that removes the parent's stop at its position.
TdxTabInfo DeletedMarkerFor(const TdxTabInfo& AParentTab) {
  // Merge matches markers by position alone; the alignment and leader are merely carried along.
  return TdxTabInfo(AParentTab.Position(), AParentTab.Alignment(), AParentTab.Leader(), true,
                    false);
}

} // namespace

// ---- TdxTabInfo -----------------------------------------------------------

int32_t TdxTabInfo::GetLayoutPosition(
    const TdxDocumentModelUnitToLayoutUnitConverter& AUnitConverter) const {
  return AUnitConverter.ToLayoutUnits(FPosition);
}

// For -2000000000 and 2000000000 the comparisons give 0 - 1 = -1, while the difference,
// -4000000000, does not fit in 32 bits.
int32_t TdxTabInfoComparer::Compare(const TdxTabInfo& X, const TdxTabInfo& Y) {
  // A plain difference of two positions overflows for stops far apart (a
  // position read from a file can be anything) and would turn the order.
  return (X.Position() > Y.Position()) - (X.Position() < Y.Position());
}

// ---- TdxTabFormattingInfo -------------------------------------------------

TdxTabFormattingInfo::TdxTabFormattingInfo() = default;

TdxTabFormattingInfo::TdxTabFormattingInfo(std::vector<TdxTabInfo> ASource)
    : FTabInfos(std::move(ASource)) {}

TdxTabFormattingInfo::~TdxTabFormattingInfo() = default;

// The new list is empty; its stops have to come from a later CopyFrom.
std::unique_ptr<TdxCloneable> TdxTabFormattingInfo::CreateInstance() const {
  return std::make_unique<TdxTabFormattingInfo>();
}

void TdxTabFormattingInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = RememberedCast<const TdxTabFormattingInfo>(ASource);
  // A source that is null after the cast leaves this list unchanged.
  if (!source || source == this)
    return;
  FTabInfos = source->FTabInfos;
}

bool TdxTabFormattingInfo::Equals(const TdxCloneable* AObj) const {
  auto other = RememberedCast<const TdxTabFormattingInfo>(AObj);
  return other && FTabInfos == other->FTabInfos;
}

int32_t TdxTabFormattingInfo::GetHashCode() const {
  // Unsigned arithmetic lets the hash wrap without undefined behaviour. A single Left stop at 100
  // without leader gives 1 * 31 + 100 = 131, then 131 * 31 + 0 = 4061.
  uint32_t h = static_cast<uint32_t>(FTabInfos.size());
  for (const TdxTabInfo& tab : FTabInfos) {
    // Each field gets its own byte, so they cannot overlap: Right (2) with Dots (1), not deleted,
    // gives 2 + 256 = 258.
    uint32_t fields = static_cast<uint32_t>(tab.Alignment()) |
                      static_cast<uint32_t>(tab.Leader()) << 8 |
                      static_cast<uint32_t>(tab.Deleted()) << 16;
    h = h * 31 + static_cast<uint32_t>(tab.Position());
    h = h * 31 + fields;
  }
  return static_cast<int32_t>(h);
}

int32_t TdxTabFormattingInfo::Count() const {
  return static_cast<int32_t>(FTabInfos.size());
}

TdxTabInfo TdxTabFormattingInfo::GetItem(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  return FTabInfos[static_cast<size_t>(AIndex)];
}

void TdxTabFormattingInfo::SetItem(int32_t AIndex, const TdxTabInfo& AValue) {
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  FTabInfos[static_cast<size_t>(AIndex)] = AValue;
  // The sort can move the stop away from AIndex: setting index 0 of {100, 200, 300} to 250 gives
  // {200, 250, 300}, with the new stop at index 1.
  Sort();
}

void TdxTabFormattingInfo::Add(const TdxTabInfo& AItem) {
  int32_t index = FindTabItemIndexByPosition(AItem.Position());
  if (index < 0)
    FTabInfos.push_back(AItem);
  else
    FTabInfos[static_cast<size_t>(index)] = AItem;
  Sort();
}

void TdxTabFormattingInfo::AddRange(const TdxTabFormattingInfo& AFrom) {
  // A copy first: the source may be this list.
  AddRange(std::vector<TdxTabInfo>(AFrom.FTabInfos));
}

void TdxTabFormattingInfo::AddRange(const std::vector<TdxTabInfo>& AFrom) {
  for (const TdxTabInfo& tab : AFrom)
    Add(tab);
  // Runs even when AFrom is empty, so a list constructed out of order still ends up sorted.
  Sort();
}

void TdxTabFormattingInfo::Remove(const TdxTabInfo& AItem) {
  int32_t index = IndexOf(AItem);
  if (index >= 0)
    FTabInfos.erase(FTabInfos.begin() + index);
}

bool TdxTabFormattingInfo::Contains(const TdxTabInfo& AItem) const {
  return IndexOf(AItem) >= 0;
}

int32_t TdxTabFormattingInfo::IndexOf(const TdxTabInfo& AItem) const {
  for (size_t i = 0; i < FTabInfos.size(); ++i)
    if (SameInAllFields(FTabInfos[i], AItem))
      return static_cast<int32_t>(i);
  return -1;
}

void TdxTabFormattingInfo::Clear() {
  FTabInfos.clear();
}

// A linear scan rather than a binary search, because Add calls this during an open update, when
// the list may be unsorted.
int32_t TdxTabFormattingInfo::FindTabItemIndexByPosition(int32_t APosition) const {
  for (size_t i = 0; i < FTabInfos.size(); ++i)
    if (FTabInfos[i].Position() == APosition)
      return static_cast<int32_t>(i);
  return -1;
}

std::optional<TdxTabInfo> TdxTabFormattingInfo::FindNextTab(int32_t APos) const {
  // The result is the nearest stop only if the list is sorted: {300, 100} with APos 50 yields 300.
  // A stop exactly at APos is passed over.
  for (const TdxTabInfo& tab : FTabInfos)
    if (tab.Position() > APos)
      return tab;
  return std::nullopt;
}

std::unique_ptr<TdxTabFormattingInfo>
TdxTabFormattingInfo::Merge(const TdxTabFormattingInfo& ASlave) const {
  auto result = std::make_unique<TdxTabFormattingInfoWithoutSort>();
  // Holds back the sort that every Add below would otherwise run.
  result->BeginUpdate();
  for (const TdxTabInfo& tab : ASlave.FTabInfos)
    if (!tab.Deleted())
      result->Add(tab);
  // The master's stops, deleted markers included, replace the parent's at
  // their positions; the markers then go with what they replaced.
  for (const TdxTabInfo& tab : FTabInfos)
    result->Add(tab);
  // Must follow all the adds, since a marker works by replacing the parent's stop. Parent {100,
  // 200} with own {marker 200, 300} becomes {100, marker 200, 300}, then {100, 300}. A marker that
  // matched nothing is dropped here too.
  std::erase_if(result->FTabInfos, [](const TdxTabInfo& ATab) { return ATab.Deleted(); });
  result->EndUpdate();
  return result;
}

std::unique_ptr<TdxTabFormattingInfo>
TdxTabFormattingInfo::NormalizeTabs(const TdxTabFormattingInfo& AParentTabs) const {
  const std::vector<TdxTabInfo>& own = FTabInfos;
  const std::vector<TdxTabInfo>& parent = AParentTabs.FTabInfos;
  // Null is distinct from an empty result, which means that this list equals a non-empty parent.
  if (parent.empty())
    return nullptr;

  std::vector<TdxTabInfo> result;
  size_t ownIndex = 0, parentIndex = 0;
  // Advances through both lists by position, so the result comes out sorted. Own {100, 300} over
  // parent {100, 200} drops the shared 100, emits a marker for 200 and then appends 300.
  while (ownIndex < own.size() && parentIndex < parent.size()) {
    const TdxTabInfo& ownTab = own[ownIndex];
    const TdxTabInfo& parentTab = parent[parentIndex];
    if (ownTab.Position() == parentTab.Position()) {
      // An equal stop is inherited and need not be stored; one that differs in alignment, leader
      // or deleted mark overrides the parent's.
      if (!(ownTab == parentTab))
        result.push_back(ownTab);
      ++ownIndex;
      ++parentIndex;
    } else if (ownTab.Position() < parentTab.Position()) {
      result.push_back(ownTab);
      ++ownIndex;
    } else {
      // A parent entry that is itself a marker provides no stop to remove.
      if (!parentTab.Deleted())
        result.push_back(DeletedMarkerFor(parentTab));
      ++parentIndex;
    }
  }
  // At most one of the two lists still has entries here.
  result.insert(result.end(), own.begin() + static_cast<std::ptrdiff_t>(ownIndex), own.end());
  for (; parentIndex < parent.size(); ++parentIndex)
    if (!parent[parentIndex].Deleted())
      result.push_back(DeletedMarkerFor(parent[parentIndex]));
  return std::make_unique<TdxTabFormattingInfo>(std::move(result));
}

void TdxTabFormattingInfo::Sort() {
  // Stable, so stops that share a position (only SetItem and the list
  // constructor can make them) keep their order.
  std::stable_sort(FTabInfos.begin(), FTabInfos.end(),
                   [](const TdxTabInfo& A, const TdxTabInfo& B) {
                     return TdxTabInfoComparer::Compare(A, B) < 0;
                   });
}

// ---- TdxTabFormattingInfoWithoutSort --------------------------------------

TdxTabFormattingInfoWithoutSort::TdxTabFormattingInfoWithoutSort()
    : FBatchUpdateHelper(std::make_unique<TdxBatchUpdateHelper>(
          this, TdxBatchUpdateHelper::TLifetimeStrategy::Persistent)) {}

TdxTabFormattingInfoWithoutSort::~TdxTabFormattingInfoWithoutSort() = default;

std::unique_ptr<TdxCloneable> TdxTabFormattingInfoWithoutSort::CreateInstance() const {
  return std::make_unique<TdxTabFormattingInfoWithoutSort>();
}

void TdxTabFormattingInfoWithoutSort::BeginUpdate() {
  FBatchUpdateHelper->BeginUpdate();
}

void TdxTabFormattingInfoWithoutSort::EndUpdate() {
  FBatchUpdateHelper->EndUpdate();
}

void TdxTabFormattingInfoWithoutSort::CancelUpdate() {
  // The cancel callbacks of this class are empty: they neither sort nor take back stops already
  // added.
  FBatchUpdateHelper->CancelUpdate();
}

bool TdxTabFormattingInfoWithoutSort::IsUpdateLocked() const {
  return FBatchUpdateHelper->IsUpdateLocked();
}

void TdxTabFormattingInfoWithoutSort::OnLastEndUpdate() {
  // Calls the base sort directly, so it does not depend on whether the helper still reports the
  // update as locked during this callback.
  TdxTabFormattingInfo::Sort();
}

void TdxTabFormattingInfoWithoutSort::Sort() {
  if (!IsUpdateLocked())
    TdxTabFormattingInfo::Sort();
}

} // namespace zendrel
