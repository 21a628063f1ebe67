// Bookmarks: named intervals of one piece table that keep their place while
// the text around them changes, and the interval base they share with the
// range permissions.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModelPosition.h"
#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBookmarkCollection;
class TdxPieceTable;

// One paragraph or run edit, as a collection hands it to one boundary at a
// time.
struct TdxBoundaryReport {
  enum class TKind {
    ParagraphInserted,
    ParagraphRemoved,
    ParagraphMerged,
    RunInserted,
    RunRemoved,
    RunSplit,
    RunJoined
  };

  TKind Kind;
  int32_t RunIndex = 0;
  // The length of the run inserted or removed.
  int32_t Length = 0;
  int32_t HistoryNotificationId = 0;
  // The report itself, for the rules every interval shares, and whether
  // they keep the boundary's not-change ids.
  const TdxStructureChangedListenerCall* Call = nullptr;
  bool UsesNotChangedIds = false;
};

// A bookmark-like interval. Its boundaries follow run insertions and
// removals by their own rules: text typed at the start joins the interval,
// text typed at the end stays outside, and a boundary pulled back by a run
// removal goes behind the run again when the undo brings the run back.
class TdxBookmarkBase : public TdxVisitableDocumentInterval {
public:
  using TIdList = std::vector<int32_t>;

  // One of the two change-id lists, so that one shift routine serves both
  // boundaries.
  class TdxHistoryNotificationsAccessor {
  public:
    using TGetter = TIdList* (TdxBookmarkBase::*)() const;
    using TSetter = void (TdxBookmarkBase::*)(std::unique_ptr<TIdList>);

    TdxHistoryNotificationsAccessor(TdxBookmarkBase* AOwner, TGetter AGetter, TSetter ASetter)
        : FOwner(AOwner), FGetter(AGetter), FSetter(ASetter) {}

    // The list exists, the id is not 0 and the list holds it.
    bool ShouldChange(int32_t AHistoryNotificationId) const;
    // Nothing for 0; the id goes to its sorted place unless present.
    void AddChangeNotificationId(int32_t AHistoryNotificationId);

  private:
    TdxBookmarkBase* FOwner;
    TGetter FGetter;
    TSetter FSetter;
  };

  // Both boundaries are placed at the two log positions (which looks up
  // their runs).
  TdxBookmarkBase(TdxPieceTable* APieceTable, int32_t AStart, int32_t AEnd,
                  bool AForceUpdateInterval = false);
  ~TdxBookmarkBase() override;

  TdxPieceTable* PieceTable() const;
  bool CanExpand() const { return FCanExpand; }
  void SetCanExpand(bool AValue) { FCanExpand = AValue; }
  bool ForceUpdateInterval() const { return FForceUpdateInterval; }
  void SetForceUpdateInterval(bool AValue) { FForceUpdateInterval = AValue; }

  // Recomputes both boundaries' runs from their log positions, also while
  // content is being loaded.
  virtual void UpdateInterval();
  // Both boundaries as UpdateInterval would place them, their runs found by
  // the caller (the collection finds those of all its intervals in one walk).
  void SetUpdatedInterval(const TdxDocumentModelPosition& AStart,
                          const TdxDocumentModelPosition& AEnd);
  // The ids of run removals after which the boundary must move again when
  // the run comes back; null until the first is needed. A setter frees the
  // list it replaces.
  virtual TIdList* GetStartChangeNotificationIds() const {
    return FStartChangeNotificationIds.get();
  }
  virtual void SetStartChangeNotificationIds(std::unique_ptr<TIdList> AValue);
  virtual TIdList* GetEndChangeNotificationIds() const { return FEndChangeNotificationIds.get(); }
  virtual void SetEndChangeNotificationIds(std::unique_ptr<TIdList> AValue);
  // Removes the interval, found at AIndex of its collection, from its piece
  // table.
  virtual void Delete(int32_t AIndex) = 0;
  // Applies the report to one boundary as stored, by the rules the report
  // handlers apply to both; returns whether it moved. Nothing is told of
  // the move: a bookmark-like interval reacts to none.
  bool MoveBoundary(bool AEnd, const TdxBoundaryReport& AReport);

protected:
  void UpdateStartPosition() override;
  void UpdateEndPosition() override;
  // Final: the collection moves boundaries without telling the interval.
  void OnChangedCore() final {}
  void RunInserted(int32_t AParagraphIndex, int32_t ANewRunIndex, int32_t ALength,
                   int32_t AHistoryNotificationId) override;
  void RunRemoved(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ALength,
                  int32_t AHistoryNotificationId) override;

private:
  // Whether the boundaries follow their log positions now: not while the
  // model loads content, unless forced.
  bool CanUpdatePositions() const;
  // Both boundaries by the report, told as one change.
  void MoveBoundaries(const TdxBoundaryReport& AReport);
  bool ShiftOnRunInserted(TdxDocumentModelPosition& APos,
                          const TdxHistoryNotificationsAccessor& AIds, int32_t ANewRunIndex,
                          int32_t ALength, int32_t AHistoryNotificationId);
  bool ShiftOnRunRemoved(TdxDocumentModelPosition& APos, TdxHistoryNotificationsAccessor& AIds,
                         int32_t ARunIndex, int32_t ALength, int32_t AHistoryNotificationId);
  TdxHistoryNotificationsAccessor StartIds();
  TdxHistoryNotificationsAccessor EndIds();

  bool FCanExpand = true;
  bool FForceUpdateInterval = false;
  std::unique_ptr<TIdList> FStartChangeNotificationIds;
  std::unique_ptr<TIdList> FEndChangeNotificationIds;
};

class TdxBookmark : public TdxBookmarkBase {
public:
  TdxBookmark(TdxPieceTable* APieceTable, int32_t AStart, int32_t AEnd,
              bool AForceUpdateInterval = false);

  const String& Name() const { return FName; }
  // The collection holding the bookmark looks it up by the new name.
  void SetName(String AValue);
  // Bookmarks the program makes for itself: an empty name or one that
  // begins with "_".
  bool IsHidden() const;
  // Blanks at both ends do not count; the empty name is valid, any other
  // starts with a letter and holds only letters, decimal digits and "_".
  static bool IsNameValid(StringView AName);

  void Visit(IdxDocumentIntervalVisitor* AVisitor) override;
  void Delete(int32_t AIndex) override;

private:
  // Keeps the name index, while the bookmark is in the collection.
  friend class TdxBookmarkCollection;

  String FName;
  TdxBookmarkCollection* FCollection = nullptr;
};

// Where an interval's boundaries stood; a boundary not recorded is left
// invalid.
class TdxBookmarkInfo {
public:
  explicit TdxBookmarkInfo(TdxBookmarkBase* ABookmark) : FBookmark(ABookmark) {
    FStartPosition.Invalidate();
    FEndPosition.Invalidate();
  }

  TdxBookmarkBase* Bookmark() const { return FBookmark; }
  const TdxDocumentModelPosition& StartPosition() const { return FStartPosition; }
  void SetStartPosition(const TdxDocumentModelPosition& AValue) { FStartPosition = AValue; }
  const TdxDocumentModelPosition& EndPosition() const { return FEndPosition; }
  void SetEndPosition(const TdxDocumentModelPosition& AValue) { FEndPosition = AValue; }

private:
  TdxBookmarkBase* FBookmark;
  TdxDocumentModelPosition FStartPosition;
  TdxDocumentModelPosition FEndPosition;
};

using TdxBookmarkInfoList = ObjectList<TdxBookmarkInfo>;
// Not owning.
using TdxBookmarkBaseList = std::vector<TdxBookmarkBase*>;
using TdxBookmarkList = std::vector<TdxBookmark*>;

} // namespace zendrel
