// Positions and intervals that stay valid while the text changes under them.
//
// An anchor applies one structural edit to a position it does not own. An
// interval keeps a start and an end position of one piece table and moves
// them through two temporary anchors at every edit. A collection owns the
// intervals of one piece table, keeps them ordered when they are added and
// passes every edit on to each of them (the bookmark collection instead
// moves its bookmarks lazily, see TdxIntervalShiftSource).
//
// Every listener here ignores the reports of a piece table other than its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTableStructureListener.h"
#include "engine/model/StructureReportRelay.h"
#include "platform/core/Construct.h"
#include "platform/core/Event.h"
#include "platform/core/Interface.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxBookmarkCollection;
class TdxCustomDocumentInterval;
class TdxCustomDocumentModel;
class TdxVisitableDocumentInterval;

// ---- Anchors ------------------------------------------------------------

// Where the anchor lists hold one anchor, kept in the anchor so that a list
// finds an anchor's slot without a map of its own. A list is named by a
// key: its own number in the upper half, the count of its clears in the
// lower half, so a slot recorded before a clear never matches again. The
// first registration sits here; later ones (an anchor registered more than
// once, or in a second list) follow in registration order beside it.
class TdxAnchorListSlots {
public:
  // Records the slot of a new registration under AList, dropping what an
  // earlier key of the same list left behind.
  void Add(uint64_t AList, size_t ASlot);
  // Removes the last registration under AList; false if there is none.
  bool TakeLast(uint64_t AList, size_t& ASlot);
  // The registration under AList at slot AFrom now sits at ATo.
  void Move(uint64_t AList, size_t AFrom, size_t ATo);

private:
  struct TSlot {
    uint64_t List = 0; // 0: none
    size_t Slot = 0;
  };
  void DropFirst();

  TSlot FFirst;
  std::unique_ptr<std::vector<TSlot>> FLater;
};

// Applies the paragraph and run edits of the position's piece table to the
// position in place. The field and multiple-run-split reports do not move
// positions.
//
// The not-change ids are the history notification ids of edits that already
// touched the position's run at the position: replaying such an insertion
// (an undo re-inserting what was removed there) leaves the position where it
// was instead of pushing it behind the new text.
class TdxDocumentModelPositionAnchor : public NonCountedObject,
                                       public IdxDocumentModelStructureChangedListener {
public:
  // Borrows the id list (may be null); an id the anchor remembers goes into
  // that list. APos belongs to the caller and must outlive the anchor.
  TdxDocumentModelPositionAnchor(TdxDocumentModelPosition* APos,
                                 std::vector<int32_t>* ANotChangeNotificationIds);
  explicit TdxDocumentModelPositionAnchor(TdxDocumentModelPosition* APos);
  TdxDocumentModelPositionAnchor(const TdxDocumentModelPositionAnchor&) = delete;
  TdxDocumentModelPositionAnchor& operator=(const TdxDocumentModelPositionAnchor&) = delete;
  ~TdxDocumentModelPositionAnchor() override;

  // Whether the last paragraph or run report of the position's piece table
  // moved the position.
  bool PositionChanged() const { return FPositionChanged; }
  TdxDocumentModelPosition Position() const;
  // Sorted, without duplicates; null until the first id is remembered.
  const std::vector<int32_t>* NotChangeNotificationIds() const { return FNotChangeNotificationIds; }

  // Id 0 (no history) is never remembered.
  void AddNotChangeNotificationId(int32_t AId);
  bool CanChangePosition(int32_t AId) const;

  // The anchor lists' record of where they hold this anchor; only a list
  // reads or writes it.
  TdxAnchorListSlots& ListSlots() { return FListSlots; }

#define ZENDREL_STRUCTURE_REPORT ZENDREL_OVERRIDDEN_REPORT
#include "engine/model/StructureReports.def"

private:
  bool IsOwnPieceTable(const TdxCustomPieceTable* APieceTable) const;
  // Each returns whether it moved the position.
  bool ParagraphInserted(int32_t AParagraphIndex, int32_t ARunIndex,
                         int32_t AHistoryNotificationId);
  bool ParagraphRemoved(int32_t AParagraphIndex, int32_t AHistoryNotificationId);
  bool ParagraphMerged(int32_t AParagraphIndex, int32_t ARunIndex, int32_t AHistoryNotificationId);
  bool RunInserted(int32_t ANewRunIndex, int32_t ALength, int32_t AHistoryNotificationId);
  bool RunRemoved(int32_t ARunIndex, int32_t ALength, int32_t AHistoryNotificationId);
  bool RunSplit(int32_t ARunIndex, int32_t ASplitOffset);
  bool RunJoined(int32_t AJoinedRunIndex, int32_t ATailRunLength);
  bool RunShifted(int32_t ARunIndex, int32_t ADeltaRunLength);
  int32_t RunLength(int32_t ARunIndex) const;

  bool FPositionChanged = false;
  TdxDocumentModelPosition* FPos;
  // Either the caller's list or FOwnedNotChangeNotificationIds, or null.
  std::vector<int32_t>* FNotChangeNotificationIds;
  std::unique_ptr<std::vector<int32_t>> FOwnedNotChangeNotificationIds;
  TdxAnchorListSlots FListSlots;
};

// ---- Intervals ------------------------------------------------------------

// Visits bookmarks and range permissions; the visited interval passes itself.
class IdxDocumentIntervalVisitor : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{32BC825C-DA12-4ED8-8F94-BC70851EBAFB}");

  virtual void Visit(TdxVisitableDocumentInterval* AInterval) = 0;
};

// A collection that records how edits move its intervals' boundaries and
// writes the moves into an interval only when the interval is read: moving
// every interval at every edit makes a run of edits quadratic.
class TdxIntervalShiftSource {
public:
  // Writes the moves recorded for the interval's boundaries into them.
  virtual void ApplyPendingShifts(const TdxCustomDocumentInterval& AInterval) = 0;
  // Writes every recorded move and records no more, for a boundary about to
  // be placed otherwise.
  virtual void StopShifting() = 0;

protected:
  ~TdxIntervalShiftSource() = default;
};

// A start and an end position in one piece table. The end may lie before the
// start; the normalized bounds are the smaller and the larger of the two.
// This class does not follow edits: its handlers do nothing.
class TdxCustomDocumentInterval : public NonCountedObject, public TdxPieceTableStructureListener {
public:
  // Both positions at log position 0, paragraph 0, run 0.
  explicit TdxCustomDocumentInterval(TdxCustomPieceTable* APieceTable);
  TdxCustomDocumentInterval(const TdxCustomDocumentInterval&) = delete;
  TdxCustomDocumentInterval& operator=(const TdxCustomDocumentInterval&) = delete;
  ~TdxCustomDocumentInterval() override;

  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  TdxCustomDocumentModel* DocumentModel() const;
  // The boundaries, with every move recorded for them written in.
  TdxRunInfo* Interval() const {
    if (FShiftSource)
      FShiftSource->ApplyPendingShifts(*this);
    return &FInterval;
  }

  virtual int32_t Start() const;
  virtual int32_t End() const;
  int32_t Length() const;
  int32_t NormalizedStart() const;
  int32_t NormalizedEnd() const;

  // Take over the whole position (log position, paragraph, run, run start);
  // nothing happens when the log position is already the boundary's.
  void SetStartCore(const TdxDocumentModelPosition& APos);
  void SetEndCore(const TdxDocumentModelPosition& APos);

  // Bounds are included; a null interval is never contained nor intersected.
  bool Contains(int32_t AStart, int32_t AEnd) const;
  bool Contains(const TdxCustomDocumentInterval* AInterval) const;
  bool IntersectsWith(int32_t AStart, int32_t AEnd) const;
  bool IntersectsWith(const TdxCustomDocumentInterval* AInterval) const;
  // Touching intervals do not intersect here; two empty intervals at the
  // same place do.
  bool IntersectsWithExcludingBounds(const TdxCustomDocumentInterval* AInterval) const;

protected:
  // Move one boundary to a log position, look up its paragraph and run, and
  // report the change; nothing happens when the boundary is already there.
  void SetStart(int32_t AValue);
  void SetEnd(int32_t AValue);

  // Calls OnChangedCore when either boundary changed.
  virtual void OnChanged(bool AStartChanged, bool AEndChanged);
  // Recompute paragraph, run and run start of one boundary from its log
  // position.
  virtual void UpdateStartPosition();
  virtual void UpdateEndPosition();
  virtual void OnChangedCore() = 0;

  // The not-change ids of each boundary, carried from one edit to the next;
  // null until the first is remembered.
  std::unique_ptr<std::vector<int32_t>>& NotChangedStartIds() { return FNotChangedStartIds; }
  std::unique_ptr<std::vector<int32_t>>& NotChangedEndIds() { return FNotChangedEndIds; }

  // The boundaries as they are stored, moves recorded for them not written:
  // for the code that writes those moves.
  TdxRunInfo* RawInterval() const { return &FInterval; }
  // Before a boundary is placed other than by the recorded moves.
  void StopFollowingShifts() {
    if (FShiftSource)
      FShiftSource->StopShifting();
  }

private:
  // Records the moves of its bookmarks' boundaries.
  friend class TdxBookmarkCollection;

  bool IsOwnPieceTable(const TdxCustomPieceTable* APieceTable) const override {
    return APieceTable == FPieceTable;
  }

  TdxCustomPieceTable* FPieceTable;
  // While set, the source holds moves not yet written into the boundaries,
  // which sit at these places of its order.
  TdxIntervalShiftSource* FShiftSource = nullptr;
  int32_t FStartPlace = -1;
  int32_t FEndPlace = -1;
  // Held in the interval itself: documents hold hundreds of thousands of
  // bookmarks, and a block of its own for each cost an allocation and a
  // cache miss on every read.
  mutable TdxRunInfo FInterval;
  std::unique_ptr<std::vector<int32_t>> FNotChangedStartIds;
  std::unique_ptr<std::vector<int32_t>> FNotChangedEndIds;
};

// An interval whose two boundaries follow every paragraph and run edit of its
// piece table, each by the anchor rules.
class TdxDocumentInterval : public TdxCustomDocumentInterval {
public:
  using TdxCustomDocumentInterval::TdxCustomDocumentInterval;

protected:
  using TListenerCall = TdxStructureChangedListenerCall;

  // The own piece table's reports, each applied to both boundaries.
#define ZENDREL_TEXT_MOVING_REPORT(Name, Params, Args) void Name Params override;
#include "engine/model/StructureReports.def"

  // Applies the report to one stored boundary through an anchor and reports
  // whether it moved; with AUseNotChangedIds the anchor works on the
  // boundary's id list and the interval keeps what it remembered.
  bool MoveBoundary(bool AEnd, bool AUseNotChangedIds, const TListenerCall& ANotify);

private:
  // Applies the report to the start, then to the end, through temporary
  // anchors, and reports which of them moved. With AUseNotChangedIds the
  // anchors work on the boundaries' id lists and the interval keeps what
  // they remembered.
  void NotifyBoundaries(bool AUseNotChangedIds, const TListenerCall& ANotify);
};

// The base of bookmarks and range permissions.
class TdxVisitableDocumentInterval : public TdxDocumentInterval {
public:
  using TdxDocumentInterval::TdxDocumentInterval;

  virtual void Visit(IdxDocumentIntervalVisitor* AVisitor) = 0;
};

// An interval whose boundaries can be set from outside (selection items,
// spell-check intervals).
class TdxChangeableDocumentInterval : public TdxDocumentInterval {
public:
  using TdxDocumentInterval::TdxDocumentInterval;

  virtual void SetEnd(int32_t AValue);
  virtual void SetStart(int32_t AValue);
};

// ---- Collection -----------------------------------------------------------

class TdxDocumentIntervalEventArgs : public TdxEventArgs {
public:
  explicit TdxDocumentIntervalEventArgs(int32_t AIndex) : FIndex(AIndex) {}
  int32_t Index() const { return FIndex; }

private:
  int32_t FIndex;
};

using TdxDocumentIntervalEvent = Event<void*, TdxDocumentIntervalEventArgs&>;
// Owns its intervals.
using TdxDocumentIntervalList = ObjectList<TdxDocumentInterval>;

// Orders by the raw Start, then by the raw End (not the normalized bounds).
class TdxDocumentIntervalComparer {
public:
  virtual ~TdxDocumentIntervalComparer() = default;
  // Negative, 0 or positive.
  virtual int32_t Compare(const TdxDocumentInterval* ALeft,
                          const TdxDocumentInterval* ARight) const;
};

// The intervals of one piece table. Add keeps them in (Start, End) order, a
// new one after those equal to it; positions that move later are not
// re-sorted. Created with Construct<TdxDocumentIntervalCollection>(table).
class TdxDocumentIntervalCollection : public NonCountedObject, public TdxStructureReportRelay {
public:
  using TAction = std::function<void(TdxDocumentInterval*)>;
  // Compares an interval with the sought key: negative when the interval lies
  // before it, 0 when it matches, positive when it lies after it.
  using TComparison = std::function<int32_t(const TdxDocumentInterval*)>;

  TdxDocumentIntervalCollection(ConstructKey AKey, TdxCustomPieceTable* APieceTable);
  TdxDocumentIntervalCollection(const TdxDocumentIntervalCollection&) = delete;
  TdxDocumentIntervalCollection& operator=(const TdxDocumentIntervalCollection&) = delete;
  // Frees every interval.
  ~TdxDocumentIntervalCollection() override;

  // Creates the inner list.
  virtual void AfterConstruction();

  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  TdxDocumentIntervalList* InnerList() const { return FInnerList.get(); }
  TdxDocumentIntervalEvent& Inserted() { return FOnInserted; }
  TdxDocumentIntervalEvent& Removed() { return FOnRemoved; }

  int32_t Count() const;
  // An index out of range raises the list index error.
  TdxDocumentInterval* GetItem(int32_t AIndex) const;

  // Takes the interval at its ordered place; returns the index.
  virtual int32_t Add(std::unique_ptr<TdxDocumentInterval> AValue);
  // At the given index, without an ordering check.
  void Insert(int32_t AIndex, std::unique_ptr<TdxDocumentInterval> AValue);
  // With AOwns the interval is freed and null comes back; otherwise it is
  // handed back to the caller.
  std::unique_ptr<TdxDocumentInterval> Delete(int32_t AIndex, bool AOwns);
  void ForEach(const TAction& AAction);
  // -1 when absent.
  int32_t IndexOf(const TdxDocumentInterval* AItem) const;
  // The index found, or the bitwise complement of the insertion index.
  int32_t BinarySearch(const TComparison& APredicate) const;

  void OnRunInserted(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                     int32_t ANewRunIndex, int32_t ALength,
                     int32_t AHistoryNotificationId) override;
  void OnRunMerged(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                   int32_t ADeltaRunLength) override;

protected:
  virtual std::unique_ptr<TdxDocumentIntervalList> CreateInnerList();
  virtual int32_t AddCore(std::unique_ptr<TdxDocumentInterval> AValue);
  virtual std::unique_ptr<TdxDocumentIntervalComparer> CreateComparer();
  virtual void InsertCore(int32_t AIndex, std::unique_ptr<TdxDocumentInterval> AValue);
  virtual void RaiseInserted(int32_t AIndex);
  virtual void RaiseRemoved(int32_t AIndex);
  virtual std::unique_ptr<TdxDocumentInterval> DeleteCore(int32_t AIndex, bool AOwns);
  virtual void ForEachCore(const TAction& AAction);
  virtual int32_t IndexOfCore(const TdxDocumentInterval* AItem) const;
  virtual int32_t BinarySearchCore(const TComparison& APredicate) const;
  virtual void OnRunInsertedCore(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                 int32_t ANewRunIndex, int32_t ALength,
                                 int32_t AHistoryNotificationId);
  virtual void OnRunMergedCore(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                               int32_t ARunIndex, int32_t ADeltaRunLength);

private:
  bool AcceptsReportsOf(const TdxCustomPieceTable* APieceTable) const override {
    return APieceTable == FPieceTable;
  }
  // Calls the action with every interval there was when the report came in.
  void PassOn(const TdxStructureChangedListenerCall& AAction) override;
  void Raise(TdxDocumentIntervalEvent& AEvent, int32_t AIndex);

  TdxCustomPieceTable* FPieceTable;
  std::unique_ptr<TdxDocumentIntervalList> FInnerList;
  TdxDocumentIntervalEvent FOnInserted;
  TdxDocumentIntervalEvent FOnRemoved;
};

} // namespace zendrel
