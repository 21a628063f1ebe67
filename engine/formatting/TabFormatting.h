// The value of tab formatting: tab stops and the sorted tab list that a
// paragraph, style or list level sets relative to its parent, with the merge
// that builds an effective list and the inverse step that makes an absolute
// list relative again. Positions are in model units.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/BatchUpdateHelper.h"
#include "engine/base/Cloneable.h"

namespace zendrel {

class TdxDocumentModelUnitToLayoutUnitConverter;

// The ordinals are stored in documents; only append.
enum class TdxRichEditTabAlignmentType : uint8_t { Left, Center, Right, Decimal };
enum class TdxRichEditTabLeaderType : uint8_t {
  None,
  Dots,
  MiddleDots,
  Hyphens,
  Underline,
  ThickLine,
  EqualSign
};

// One tab stop, a plain value. A deleted tab marks a stop of the parent list
// that this list removes; a default tab is one the layout generates rather
// than one stored in the model.
class TdxTabInfo {
public:
  constexpr TdxTabInfo() = default;
  // Left, no leader, neither deleted nor default.
  constexpr explicit TdxTabInfo(int32_t APosition) : FPosition(APosition) {}
  constexpr TdxTabInfo(int32_t APosition, TdxRichEditTabAlignmentType AAlignment)
      : FAlignment(AAlignment), FPosition(APosition) {}
  constexpr TdxTabInfo(int32_t APosition, TdxRichEditTabLeaderType ALeader)
      : FLeader(ALeader), FPosition(APosition) {}
  constexpr TdxTabInfo(int32_t APosition, TdxRichEditTabAlignmentType AAlignment,
                       TdxRichEditTabLeaderType ALeader, bool ADeleted, bool AIsDefault)
      : FAlignment(AAlignment), FDeleted(ADeleted), FLeader(ALeader), FPosition(APosition),
        FIsDefault(AIsDefault) {}
  // A Left stop without leader that the layout generated.
  static constexpr TdxTabInfo CreateDefault(int32_t APosition) {
    return TdxTabInfo(APosition, TdxRichEditTabAlignmentType::Left, TdxRichEditTabLeaderType::None,
                      false, true);
  }

  // Position, alignment, leader and the deleted mark; whether the stop is a
  // default one does not count.
  constexpr bool operator==(const TdxTabInfo& AOther) const {
    return FPosition == AOther.FPosition && FAlignment == AOther.FAlignment &&
           FLeader == AOther.FLeader && FDeleted == AOther.FDeleted;
  }

  TdxRichEditTabAlignmentType Alignment() const { return FAlignment; }
  void SetAlignment(TdxRichEditTabAlignmentType AValue) { FAlignment = AValue; }
  bool Deleted() const { return FDeleted; }
  void SetDeleted(bool AValue) { FDeleted = AValue; }
  TdxRichEditTabLeaderType Leader() const { return FLeader; }
  void SetLeader(TdxRichEditTabLeaderType AValue) { FLeader = AValue; }
  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t AValue) { FPosition = AValue; }
  bool IsDefault() const { return FIsDefault; }
  void SetIsDefault(bool AValue) { FIsDefault = AValue; }

  int32_t GetLayoutPosition(const TdxDocumentModelUnitToLayoutUnitConverter& AUnitConverter) const;

private:
  TdxRichEditTabAlignmentType FAlignment = TdxRichEditTabAlignmentType::Left;
  bool FDeleted = false;
  TdxRichEditTabLeaderType FLeader = TdxRichEditTabLeaderType::None;
  int32_t FPosition = 0;
  bool FIsDefault = false;
};

// The order of every tab list: ascending position.
struct TdxTabInfoComparer {
  // Negative, zero or positive as X lies before, at or after Y; never
  // overflows, whatever the positions.
  static int32_t Compare(const TdxTabInfo& X, const TdxTabInfo& Y);
};

// A tab list, sorted by position. Add, AddRange and SetItem keep it sorted
// and Add never leaves two stops at one position; the constructor from a
// list and CopyFrom keep the order they are given. Remove, Contains and
// IndexOf compare all five fields of a stop.
class TdxTabFormattingInfo : public TdxCloneableIUnknownObject {
public:
  // An empty list.
  TdxTabFormattingInfo();
  // A copy of the given stops in their order.
  explicit TdxTabFormattingInfo(std::vector<TdxTabInfo> ASource);
  ~TdxTabFormattingInfo() override;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  // Replaces the stops by the source's, in the source's order.
  void CopyFrom(const TdxCloneable* ASource) override;
  // A tab list of the same count with equal (==) stops at each index; the
  // default flags do not count.
  bool Equals(const TdxCloneable* AObj) const;
  // Agrees with Equals: the default flags do not count.
  int32_t GetHashCode() const;

  int32_t Count() const;
  // An index outside 0..Count-1 raises the list index error.
  TdxTabInfo GetItem(int32_t AIndex) const;
  // Replaces the stop at the index, then sorts.
  void SetItem(int32_t AIndex, const TdxTabInfo& AValue);

  // Replaces the stop at the same position (a deleted marker and a stop
  // replace each other), or appends; then sorts.
  void Add(const TdxTabInfo& AItem);
  // Adds each stop in order, then sorts.
  void AddRange(const TdxTabFormattingInfo& AFrom);
  void AddRange(const std::vector<TdxTabInfo>& AFrom);
  // Deletes the first stop equal in all five fields; nothing when none is.
  void Remove(const TdxTabInfo& AItem);
  bool Contains(const TdxTabInfo& AItem) const;
  // -1 when absent.
  int32_t IndexOf(const TdxTabInfo& AItem) const;
  void Clear();
  // The first stop at exactly that position, or -1.
  int32_t FindTabItemIndexByPosition(int32_t APosition) const;
  // The first stop in list order beyond APos, deleted or not.
  std::optional<TdxTabInfo> FindNextTab(int32_t APos) const;

  // The effective list of this list over its parent's effective list: the
  // parent's stops, overridden by this list's stops at equal positions and
  // removed where this list has a deleted marker. The result holds no
  // deleted stops and is sorted.
  std::unique_ptr<TdxTabFormattingInfo> Merge(const TdxTabFormattingInfo& ASlave) const;
  // This list taken as absolute (sorted, every stop wanted) turned into the
  // list relative to AParentTabs (sorted) whose merge with it gives this list
  // back; null when the parent list is empty.
  std::unique_ptr<TdxTabFormattingInfo>
  NormalizeTabs(const TdxTabFormattingInfo& AParentTabs) const;

protected:
  virtual void Sort();

private:
  std::vector<TdxTabInfo> FTabInfos;
};

// A tab list that can postpone its sorting: while its update is open, Add,
// AddRange and SetItem do not sort, and the last EndUpdate sorts once. Merge
// results are of this class.
class TdxTabFormattingInfoWithoutSort : public TdxTabFormattingInfo, public IdxBatchUpdateHandler {
public:
  TdxTabFormattingInfoWithoutSort();
  ~TdxTabFormattingInfoWithoutSort() override;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;

  void BeginUpdate();
  void EndUpdate();
  void CancelUpdate();
  bool IsUpdateLocked() const;

  void OnFirstBeginUpdate() override {}
  void OnBeginUpdate() override {}
  void OnEndUpdate() override {}
  void OnLastEndUpdate() override;
  void OnCancelUpdate() override {}
  void OnLastCancelUpdate() override {}

protected:
  void Sort() override;

private:
  std::unique_ptr<TdxBatchUpdateHelper> FBatchUpdateHelper;
};

} // namespace zendrel
