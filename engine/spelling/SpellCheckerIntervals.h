// The intervals the spell checking keeps over one piece table: misspelled
// text found by the checker, text still to be checked, and text the user
// chose to ignore. A collection keeps its intervals ordered by start with no
// start inside another interval, and moves them with every edit of its piece
// table.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/DocumentInterval.h"
#include "engine/spelling/SpellingError.h"
#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentModelPosition;
class TdxSimplePieceTable;

// A moved interval tells nobody.
class TdxSpellCheckerInterval : public TdxChangeableDocumentInterval {
public:
  using TdxChangeableDocumentInterval::TdxChangeableDocumentInterval;

protected:
  void OnChangedCore() override {}
};

class TdxMisspelledInterval : public TdxSpellCheckerInterval {
public:
  TdxMisspelledInterval(TdxCustomPieceTable* APieceTable, TdxSpellingError AErrorType);

  TdxSpellingError ErrorType() const { return FErrorType; }

private:
  TdxSpellingError FErrorType;
};

class TdxUncheckedInterval : public TdxSpellCheckerInterval {
public:
  using TdxSpellCheckerInterval::TdxSpellCheckerInterval;
};

// Positions are log positions. Remove frees the intervals, Extract hands
// them to the caller. Instantiated for misspelled and unchecked intervals.
template <class T>
class TdxSpellCheckerIntervalCollection {
public:
  explicit TdxSpellCheckerIntervalCollection(TdxSimplePieceTable* APieceTable);
  TdxSpellCheckerIntervalCollection(const TdxSpellCheckerIntervalCollection&) = delete;
  TdxSpellCheckerIntervalCollection& operator=(const TdxSpellCheckerIntervalCollection&) = delete;
  virtual ~TdxSpellCheckerIntervalCollection();

  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  int32_t Count() const { return FInnerList.Count(); }

  // Each edit is passed to every interval it can move, first to last.
  virtual void RunRemoved(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ALength,
                          int32_t AHistoryNotificationId);
  virtual void RunInserted(int32_t AParagraphIndex, int32_t ANewRunIndex, int32_t ALength,
                           int32_t AHistoryNotificationId);
  virtual void RunMerged(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ADeltaRunLength);
  virtual void ParagraphRemoved(int32_t ASectionIndex, int32_t AParagraphIndex, int32_t ARunIndex,
                                int32_t AHistoryNotificationId);
  virtual void ParagraphMerged(int32_t ASectionIndex, int32_t AParagraphIndex, int32_t ARunIndex,
                               int32_t AHistoryNotificationId);
  virtual void ParagraphInserted(int32_t ASectionIndex, int32_t AParagraphIndex, int32_t ARunIndex,
                                 TdxTableCell* ACell, bool AIsParagraphMerged,
                                 int32_t AActualParagraphIndex, int32_t AHistoryNotificationId);
  virtual void RunSplit(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ASplitOffset);
  virtual void RunJoined(int32_t AParagraphIndex, int32_t AJoinedRunIndex, int32_t ASplitOffset,
                         int32_t ATailRunLength);
  virtual void RunUnmerged(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ADeltaRunLength);

  virtual void Clear();
  // An interval whose start lies inside one of the list raises the internal
  // error.
  virtual void Add(std::unique_ptr<T> ANewInterval);
  // The intervals overlapping [AStart, AEnd), in order.
  virtual std::vector<T*> GetIntervals(int32_t AStart, int32_t AEnd) const;
  // The interval holding APosition or ending there; null when none.
  virtual T* FindInterval(int32_t APosition) const;
  // An interval overlapping [AStart, AEnd); null when none.
  virtual T* FindInterval(int32_t AStart, int32_t AEnd) const;
  virtual void RemoveRange(const std::vector<T*>& ARange);
  virtual void RemoveRange(int32_t AStart, int32_t AEnd);
  virtual void Remove(T* AInterval);
  virtual void Remove(int32_t APosition);
  virtual std::vector<std::unique_ptr<T>> ExtractRange(const std::vector<T*>& ARange);
  virtual std::vector<std::unique_ptr<T>> ExtractRange(int32_t AStart, int32_t AEnd);
  virtual std::unique_ptr<T> Extract(T* AInterval);
  virtual std::unique_ptr<T> Extract(int32_t APosition);

protected:
  ObjectList<T>& InnerList() { return FInnerList; }
  const ObjectList<T>& InnerList() const { return FInnerList; }
  // The index of the interval holding APosition (an empty one holds
  // nothing), or the bitwise complement of the insertion index.
  int32_t BinarySearch(int32_t APosition) const;
  // The index of an interval overlapping [AStart, AEnd), or the bitwise
  // complement of the insertion index.
  int32_t BinarySearch(int32_t AStart, int32_t AEnd) const;
  // The index of AInterval in the list, or -1.
  int32_t IndexOf(const T* AInterval) const;

private:
  // Passes the edit to every interval that can reach run AFirstRunIndex.
  void ForEachInterval(int32_t AFirstRunIndex, const TdxStructureChangedListenerCall& ANotify);
  // The first interval whose end lies in run ARunIndex or after it.
  int32_t FirstEndingInOrAfterRun(int32_t ARunIndex) const;

  TdxSimplePieceTable* FPieceTable;
  ObjectList<T> FInnerList;
};

extern template class TdxSpellCheckerIntervalCollection<TdxMisspelledInterval>;
extern template class TdxSpellCheckerIntervalCollection<TdxUncheckedInterval>;

class TdxMisspelledIntervalCollection
    : public TdxSpellCheckerIntervalCollection<TdxMisspelledInterval> {
public:
  using TdxSpellCheckerIntervalCollection::TdxSpellCheckerIntervalCollection;

  // An exact duplicate of a listed interval is dropped; an interval whose
  // start lies inside another raises the internal error.
  void AddIfNotExists(std::unique_ptr<TdxMisspelledInterval> ANewInterval);
};

// Ignored text, and the words ignored everywhere (compared without regard
// to case; duplicates are kept).
class TdxIgnoredList : public TdxSpellCheckerIntervalCollection<TdxMisspelledInterval> {
public:
  using TdxSpellCheckerIntervalCollection::Add;
  using TdxSpellCheckerIntervalCollection::Remove;
  using TdxSpellCheckerIntervalCollection::TdxSpellCheckerIntervalCollection;

  // Also forgets the words.
  void Clear() override;
  void Add(std::unique_ptr<TdxMisspelledInterval> ANewInterval) override;
  // AWord is ignored everywhere, or an ignored interval overlaps
  // [AStart, AEnd).
  virtual bool Contains(int32_t AStart, int32_t AEnd, const String& AWord) const;
  virtual bool Contains(const String& AWord) const;
  virtual void Add(const String& AWord);
  // Forgets the first occurrence of the word; whether there was one.
  virtual bool Remove(const String& AWord);
  // Ignores the text between the two positions.
  void Add(const TdxDocumentModelPosition& AStart, const TdxDocumentModelPosition& AEnd);

private:
  std::vector<String> FIgnoreAllList;
};

class TdxUncheckedIntervalCollection
    : public TdxSpellCheckerIntervalCollection<TdxUncheckedInterval> {
public:
  using TdxSpellCheckerIntervalCollection::TdxSpellCheckerIntervalCollection;

  // Intervals a removal empties are dropped.
  void RunRemoved(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ALength,
                  int32_t AHistoryNotificationId) override;
  // Takes the place of the unchecked text it covers and merges with the
  // intervals it touches.
  void Add(std::unique_ptr<TdxUncheckedInterval> ANewInterval) override;
  // Splits interval AIndex at APos when APos lies strictly inside it; the
  // tail follows at AIndex + 1. Whether it split.
  virtual bool SplitIntervalAt(int32_t AIndex, const TdxDocumentModelPosition& APos);
  virtual void MergeWithNeighbours(int32_t AIndex);
  // Exactly the unchecked text inside [AStart, AEnd): the intervals there,
  // those crossing a boundary split at it.
  virtual std::vector<TdxUncheckedInterval*> ObtainIntervals(const TdxDocumentModelPosition& AStart,
                                                             const TdxDocumentModelPosition& AEnd);
};

} // namespace zendrel
