// Range permissions: stretches of a piece table that a user or a group may
// still edit while the document is protected. Permissions with one user
// and group value are one permission spread over several ranges; the
// merging collections unite and cut those ranges.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/VisitableDocumentIntervalBoundary.h"

namespace zendrel {

class TdxRangePermissionMergedCollection;
class TdxRangePermissionProperties;
class TdxVisitableDocumentIntervalBoundary;

class TdxRangePermission : public TdxBookmarkBase {
public:
  // New properties (the default value).
  TdxRangePermission(TdxPieceTable* APieceTable, int32_t AStart, int32_t AEnd);
  // The properties take APropertiesIndex without history.
  TdxRangePermission(TdxPieceTable* APieceTable, int32_t AStart, int32_t AEnd,
                     int32_t APropertiesIndex);
  ~TdxRangePermission() override;

  TdxRangePermissionProperties* Properties() const { return FProperties.get(); }
  // The index of the user and group value in the model's cache.
  int32_t PropertiesIndex() const;
  const String& UserName() const;
  // Writing records history.
  void SetUserName(const String& AValue);
  const String& Group() const;
  void SetGroup(const String& AValue);

  // The same piece table, range and value.
  std::unique_ptr<TdxRangePermission> Clone() const;
  // From the smaller start to the larger end of the two, with this
  // permission's value (the other's is not looked at).
  std::unique_ptr<TdxRangePermission> Union(const TdxRangePermission* AInterval2) const;
  // What remains of this permission with AInterval cut out, carrying this
  // permission's value: nothing, one or two pieces. When they do not
  // overlap beyond a shared bound the remainder is a copy of the whole.
  std::unique_ptr<TdxRangePermissionMergedCollection>
  Subtract(std::unique_ptr<TdxRangePermission> AInterval) const;

  // The collection's order of boundaries: by log position only.
  static int32_t TBoundaryComparer(const TdxVisitableDocumentIntervalBoundary* ALeft,
                                   const TdxVisitableDocumentIntervalBoundary* ARight);
  // The order inside a group at one position: by the normalized start of
  // the permission, then its normalized end, a start before an end.
  static int32_t TBoundaryOrderComparer(const TdxVisitableDocumentIntervalBoundary* ALeft,
                                        const TdxVisitableDocumentIntervalBoundary* ARight);

  void Visit(IdxDocumentIntervalVisitor* AVisitor) override;
  // Deletes this permission from its piece table (the index is not used).
  void Delete(int32_t AIndex) override;

private:
  friend class TdxRangePermissionStartBoundary;
  friend class TdxRangePermissionEndBoundary;

  std::unique_ptr<TdxRangePermissionProperties> FProperties;
};

// Not owning.
using TdxRangePermissionList = std::vector<TdxRangePermission*>;

// ---- Boundaries ---------------------------------------------------------

// A boundary that moves only its own end of the permission when text is
// typed at it.
class TdxRangePermissionBoundary : public TdxVisitableDocumentIntervalBoundary {
public:
  explicit TdxRangePermissionBoundary(TdxRangePermission* APermission)
      : TdxVisitableDocumentIntervalBoundary(APermission) {}

  TdxRangePermission* Permission() const {
    return static_cast<TdxRangePermission*>(VisitableInterval());
  }
  // The boundary's position itself.
  TdxDocumentModelPosition& PositionRef() const;

  virtual void OnRunInserted(int32_t AParagraphIndex, int32_t ANewRunIndex, int32_t ALength,
                             int32_t AHistoryNotificationId);
  virtual void OnRunMerged(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ADeltaRunLength,
                           int32_t AHistoryNotificationId);

protected:
  // Tells the permission which of its ends moved.
  virtual void ReportChanged() = 0;
};

class TdxRangePermissionStartBoundary : public TdxRangePermissionBoundary {
public:
  using TdxRangePermissionBoundary::TdxRangePermissionBoundary;

  TdxBookmarkBoundaryOrder GetOrder() const override { return TdxBookmarkBoundaryOrder::Start; }
  TdxDocumentModelPosition GetPosition() const override;
  void Export(IdxDocumentModelExporter* AExporter) override;

protected:
  void ReportChanged() override;
};

class TdxRangePermissionEndBoundary : public TdxRangePermissionBoundary {
public:
  using TdxRangePermissionBoundary::TdxRangePermissionBoundary;

  TdxBookmarkBoundaryOrder GetOrder() const override { return TdxBookmarkBoundaryOrder::End; }
  TdxDocumentModelPosition GetPosition() const override;
  void Export(IdxDocumentModelExporter* AExporter) override;

protected:
  void ReportChanged() override;
};

// How one kind of edit moves the boundaries.
class TdxRangePermissionBoundaryUpdateStrategy {
public:
  virtual ~TdxRangePermissionBoundaryUpdateStrategy() = default;
  // The boundary sits exactly where the new text goes.
  virtual bool IsBoundaryAffected(const TdxRangePermissionBoundary* ABoundary) const = 0;
  // The text goes before the boundary.
  virtual void ShiftBoundary(TdxRangePermissionBoundary* ABoundary) = 0;
  // The text goes after the boundary.
  virtual void RemainBoundary(TdxRangePermissionBoundary* ABoundary) = 0;
};

class TdxRunInsertedUpdateStrategy : public TdxRangePermissionBoundaryUpdateStrategy {
public:
  TdxRunInsertedUpdateStrategy(int32_t AParagraphIndex, int32_t ANewRunIndex, int32_t ALength,
                               int32_t AHistoryNotificationId);
  bool IsBoundaryAffected(const TdxRangePermissionBoundary* ABoundary) const override;
  void ShiftBoundary(TdxRangePermissionBoundary* ABoundary) override;
  // A kept boundary already lies before the new run.
  void RemainBoundary(TdxRangePermissionBoundary*) override {}

private:
  int32_t FParagraphIndex;
  int32_t FNewRunIndex;
  int32_t FLength;
  int32_t FHistoryNotificationId;
};

class TdxRunMergedUpdateStrategy : public TdxRangePermissionBoundaryUpdateStrategy {
public:
  TdxRunMergedUpdateStrategy(TdxPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                             int32_t ADeltaRunLength);
  bool IsBoundaryAffected(const TdxRangePermissionBoundary* ABoundary) const override;
  void ShiftBoundary(TdxRangePermissionBoundary* ABoundary) override;
  // The boundary keeps its log position, now inside the merged run.
  void RemainBoundary(TdxRangePermissionBoundary* ABoundary) override;

private:
  TdxPieceTable* FPieceTable;
  int32_t FParagraphIndex;
  int32_t FRunIndex;
  int32_t FDeltaRunLength;
};

// Walks a sorted boundary list and moves each boundary by the strategy;
// boundaries at the insertion point are decided together (see
// UpdateGroup).
class TdxRangePermissionBoundaryUpdater {
public:
  TdxRangePermissionBoundaryUpdater(
      TdxPieceTable* APieceTable,
      std::unique_ptr<TdxRangePermissionBoundaryUpdateStrategy> AUpdateStrategy);
  ~TdxRangePermissionBoundaryUpdater();

  void Update(TdxVisitableDocumentIntervalBoundaryCollection& ABoundaries);

private:
  // In group order: at the first end boundary that moves with the text (its
  // permission is granted to the current user, or nothing is protected),
  // that boundary's run of equal-order boundaries and everything after it
  // shift; the boundaries before it stay.
  void UpdateGroup(const std::vector<TdxRangePermissionBoundary*>& AGroup);
  bool ShouldMove(const TdxRangePermissionBoundary* ABoundary) const;

  TdxPieceTable* FPieceTable;
  std::unique_ptr<TdxRangePermissionBoundaryUpdateStrategy> FUpdateStrategy;
};

// ---- Merging collections ------------------------------------------------

// Works on its inner list directly (no sorting, no notifications).
class TdxRangePermissionCollectionEx : public TdxRangePermissionCollection {
public:
  using TdxRangePermissionCollection::TdxRangePermissionCollection;

  // Merges APermission in: a range already holding it, or the very object,
  // leaves the collection as it was (a held object keeps its place; any
  // other argument is freed) and gives 0; otherwise every range touching or
  // intersecting it is replaced by their union, which goes to the end.
  // Returns its index.
  int32_t Add(std::unique_ptr<TdxDocumentInterval> AValue) override;
  // Cuts APermission out. A held object is deleted and freed once; any
  // other argument cuts every range it overlaps beyond a shared bound into
  // what remains, and is freed. False for nil.
  bool Remove(std::unique_ptr<TdxRangePermission> APermission);
  bool Contains(const TdxRangePermission* APermission) const;
  // Deletes and frees the range at AIndex where it stands (no sorting).
  void RemoveCore(int32_t AIndex);
  // Appends every range of ARanges, which is left empty.
  void AddRange(TdxRangePermissionCollectionEx& ARanges);
  // Takes the range at AIndex out without freeing it.
  std::unique_ptr<TdxRangePermission> Extract(int32_t AIndex);
};

// The ranges of one permission while they are out of the piece table's
// collection (or pieces made from them).
class TdxRangePermissionMergedCollection : public TdxRangePermissionCollectionEx {
public:
  using TdxRangePermissionCollectionEx::TdxRangePermissionCollectionEx;
};

// Copies of permissions that the caller owns with the collection.
class TdxOwnedRangePermissionMergedCollection : public TdxRangePermissionMergedCollection {
public:
  using TdxRangePermissionMergedCollection::TdxRangePermissionMergedCollection;
};

// ---- Walking and colouring ----------------------------------------------

// The boundaries of the range permissions only; under enforced protection
// only those of permissions granted to the current user.
class TdxRangePermissionBoundaryIterator : public TdxVisitableDocumentIntervalBoundaryIterator {
public:
  using TdxVisitableDocumentIntervalBoundaryIterator::TdxVisitableDocumentIntervalBoundaryIterator;

protected:
  void CollectBoundaries() override;
  bool IsVisibleInterval(TdxBookmarkBase* AInterval) const override;
};

// One highlight colour per user (and group): a new key takes the next
// colour of the shared rotation and keeps it.
class TdxRangePermissionColorer {
public:
  TdxAlphaColor GetColor(const TdxRangePermission* ARangePermission);
  void Reset() { FRangeColors.clear(); }

private:
  std::map<String, TdxAlphaColor> FRangeColors;
};

} // namespace zendrel
