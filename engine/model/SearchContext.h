// The state of one find-and-replace sequence. A sequence spans several
// commands (find next, replace, replace all); between them the model keeps
// one search context on its main piece table. The context remembers what
// kind of search runs, how far the sequence has come, the selection as it was
// when the sequence began (anchored, so that it follows edits) and the last
// buffered regular-expression match.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/base/EventArgs.h"
#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/StructureChangedListener.h"
#include "engine/model/StructureReportRelay.h"
#include "platform/core/Types.h"

namespace zendrel {

class RegularExpression;
class RegularExpressionMatch;
class TdxSimpleDocumentModel;
class TdxSimplePieceTable;

enum class TdxSearchAction : uint8_t { Find, Replace, ReplaceAll };
enum class TdxRichEditSearchDirection : uint8_t { Forward, Backward };
// A find followed by a replace in the same direction is one logical action,
// so it continues the same sequence.
enum class TdxSearchLogicalAction : uint8_t {
  None,
  FindReplaceForward,
  FindReplaceBackward,
  ReplaceAllForward,
  ReplaceAllBackward
};
enum class TdxSearchState : uint8_t {
  FindStart,
  FindInSelection,
  FindAfterSelection,
  FindBeforeSelection,
  FindAfterCaret,
  FindBeforeCaret,
  FindFinish
};
enum class TdxSearchScope : uint8_t { None, SelectedText, AboveSelectedText, BelowSelectedText };

// The counters of one sequence; replaced by a fresh one whenever the search
// starts over.
class TdxSearchContextInfo {
public:
  int32_t MatchCount() const { return FMatchCount; }
  void SetMatchCount(int32_t AValue) { FMatchCount = AValue; }
  int32_t ReplaceCount() const { return FReplaceCount; }
  void SetReplaceCount(int32_t AValue) { FReplaceCount = AValue; }
  bool StartOfIntervalSearch() const { return FStartOfIntervalSearch; }
  void SetStartOfIntervalSearch(bool AValue) { FStartOfIntervalSearch = AValue; }
  int32_t LastResult() const { return FLastResult; }
  void SetLastResult(int32_t AValue) { FLastResult = AValue; }
  TdxSearchState SearchState() const { return FSearchState; }
  void SetSearchState(TdxSearchState AValue) { FSearchState = AValue; }
  TdxSearchScope SearchScope() const { return FSearchScope; }
  void SetSearchScope(TdxSearchScope AValue) { FSearchScope = AValue; }

private:
  int32_t FMatchCount = 0;
  int32_t FReplaceCount = 0;
  bool FStartOfIntervalSearch = true;
  int32_t FLastResult = 0;
  TdxSearchState FSearchState = TdxSearchState::FindStart;
  TdxSearchScope FSearchScope = TdxSearchScope::None;
};

// What a finished search reports; the handler answers whether the search
// goes on through the rest of the document (Continue).
class TdxSearchCompleteEventArgs : public TdxCancelEventArgs {
public:
  TdxSearchCompleteEventArgs(TdxSearchAction AAction, TdxRichEditSearchDirection ADirection,
                             TdxSearchScope ASearchScope)
      : FAction(AAction), FDirection(ADirection), FSearchScope(ASearchScope) {}

  TdxSearchAction Action() const { return FAction; }
  TdxRichEditSearchDirection Direction() const { return FDirection; }
  TdxSearchScope SearchScope() const { return FSearchScope; }
  int32_t MatchCount() const { return FMatchCount; }
  void SetMatchCount(int32_t AValue) { FMatchCount = AValue; }
  int32_t ReplaceCount() const { return FReplaceCount; }
  void SetReplaceCount(int32_t AValue) { FReplaceCount = AValue; }
  const String& SearchString() const { return FSearchString; }
  void SetSearchString(const String& AValue) { FSearchString = AValue; }
  const String& ReplaceString() const { return FReplaceString; }
  void SetReplaceString(const String& AValue) { FReplaceString = AValue; }
  // The whole document was searched.
  bool EntireDocument() const { return FEntireDocument; }
  void SetEntireDocument(bool AValue) { FEntireDocument = AValue; }
  bool Continue() const { return FContinue; }
  void SetContinue(bool AValue) { FContinue = AValue; }

private:
  TdxSearchAction FAction;
  TdxRichEditSearchDirection FDirection;
  TdxSearchScope FSearchScope;
  int32_t FMatchCount = 0;
  int32_t FReplaceCount = 0;
  String FSearchString;
  String FReplaceString;
  bool FEntireDocument = false;
  bool FContinue = false;
};

// The last match of the regular-expression finder, which creates it; the
// match's character offsets count from Offset, the document position where
// the searched text buffer starts. It keeps the compiled expression, a copy
// of the searched buffer and the match in it, so that a replacement can be
// expanded with the match's groups later.
class TdxBufferedRegexSearchResult {
public:
  explicit TdxBufferedRegexSearchResult(const TdxDocumentModelPosition& AOffset);
  TdxBufferedRegexSearchResult(const TdxBufferedRegexSearchResult&) = delete;
  TdxBufferedRegexSearchResult& operator=(const TdxBufferedRegexSearchResult&) = delete;
  virtual ~TdxBufferedRegexSearchResult();

  const TdxDocumentModelPosition& Offset() const { return FOffset; }
  int32_t AbsolutePosition() const { return FAbsolutePosition; }
  void SetAbsolutePosition(int32_t AValue) { FAbsolutePosition = AValue; }

  // AMatch was made over a text equal to AInput; the result keeps the copy.
  void SetMatch(std::shared_ptr<const RegularExpression> ARegex, String AInput,
                RegularExpressionMatch&& AMatch);
  // Null until a match is set.
  const RegularExpression* Regex() const { return FRegex.get(); }
  const RegularExpressionMatch* Match() const { return FMatch.get(); }
  // AReplacement with the match's group references replaced; AReplacement
  // itself without a match.
  String Expand(const String& AReplacement) const;

private:
  TdxDocumentModelPosition FOffset;
  int32_t FAbsolutePosition = -1;
  std::shared_ptr<const RegularExpression> FRegex;
  String FInput;
  std::unique_ptr<RegularExpressionMatch> FMatch;
};

// Lives on the model's main piece table and follows its edits; must be freed
// before the model's events.
class TdxSearchContext : public NonCountedObject, public TdxStructureReportRelay {
public:
  explicit TdxSearchContext(TdxSimplePieceTable* APieceTable);
  TdxSearchContext(const TdxSearchContext&) = delete;
  TdxSearchContext& operator=(const TdxSearchContext&) = delete;
  ~TdxSearchContext() override;

  virtual TdxSearchContextInfo* GetSearchInfo() const { return FSearchInfo.get(); }
  // Bracket every find or replace step; only the outermost pair changes the
  // sequence. A step of another logical action starts a new sequence from
  // the current selection.
  virtual void BeginSearch(TdxSearchAction AAction, TdxRichEditSearchDirection ADirection);
  // At the outermost end: a finished sequence is cleared; otherwise the next
  // selection change clears it.
  virtual void EndSearch();
  // Marks the sequence finished.
  virtual void StopSearching();
  // Ends the sequence.
  virtual void Clear();

  // The caller owns the result.
  std::unique_ptr<TdxSearchCompleteEventArgs> CreateEventArgs(const String& ASearchString,
                                                              const String& AReplaceString) const;

  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  TdxSimpleDocumentModel* DocumentModel() const;
  TdxSearchLogicalAction LogicalAction() const { return FLogicalAction; }
  TdxSearchAction Action() const { return FAction; }
  TdxRichEditSearchDirection Direction() const { return FDirection; }
  bool IsExecuteLocked() const { return FSuspendCount > 0; }
  // Whether a selection change now ends the find sequence.
  bool WatchesSelection() const { return FWatchingSelection; }
  bool StartOfSearch() const { return SearchState() == TdxSearchState::FindStart; }
  bool EndOfSearch() const { return SearchState() == TdxSearchState::FindFinish; }

  int32_t MatchCount() const { return FSearchInfo->MatchCount(); }
  void SetMatchCount(int32_t AValue) { FSearchInfo->SetMatchCount(AValue); }
  int32_t ReplaceCount() const { return FSearchInfo->ReplaceCount(); }
  void SetReplaceCount(int32_t AValue) { FSearchInfo->SetReplaceCount(AValue); }
  bool StartOfIntervalSearch() const { return FSearchInfo->StartOfIntervalSearch(); }
  void SetStartOfIntervalSearch(bool AValue) { FSearchInfo->SetStartOfIntervalSearch(AValue); }
  TdxSearchState SearchState() const { return FSearchInfo->SearchState(); }
  void SetSearchState(TdxSearchState AValue) { FSearchInfo->SetSearchState(AValue); }
  TdxSearchScope SearchScope() const { return FSearchInfo->SearchScope(); }
  void SetSearchScope(TdxSearchScope AValue) { FSearchInfo->SetSearchScope(AValue); }
  int32_t StartAt() const { return FSearchInfo->LastResult(); }
  void SetStartAt(int32_t AValue) {
    FSearchInfo->SetLastResult(AValue);
    FStartAtPosition.reset();
  }
  // With the model position of the start, which the step that found it
  // knew: the next step need not look it up in the paragraphs again.
  void SetStartAt(int32_t AValue, const TdxDocumentModelPosition& APosition);
  // The model position of StartAt in APieceTable as a step left it, or null:
  // every move of the text in any piece table, and a new sequence, forget
  // it.
  const TdxDocumentModelPosition* StartAtPosition(const TdxCustomPieceTable* APieceTable) const;

  TdxBufferedRegexSearchResult* MatchInfo() const { return FMatchInfo.get(); }
  void SetMatchInfo(std::unique_ptr<TdxBufferedRegexSearchResult> AValue);
  // Null outside a sequence.
  TdxDocumentModelPositionAnchor* StartSelectionAnchor() const {
    return FStartSelectionPosition.get();
  }
  TdxDocumentModelPositionAnchor* EndSelectionAnchor() const { return FEndSelectionPosition.get(); }
  // The log positions of the remembered selection; outside a sequence (no
  // anchors) they raise the internal error.
  int32_t StartSelection() const;
  int32_t EndSelection() const;

private:
  // The edits move the remembered selection: a report goes to the start
  // anchor, then to the end anchor.
  void PassOn(const TdxStructureChangedListenerCall& ANotify) override;
  // Fresh counters, no anchors, no match.
  void Reset();
  void RememberSelection();
  void StartWatchingSelection();
  void StopWatchingSelection();
  void OnInnerSelectionChanged(void* ASender, TdxEventArgs& AArgs);

  std::unique_ptr<TdxSearchContextInfo> FSearchInfo;
  std::unique_ptr<TdxBufferedRegexSearchResult> FMatchInfo;
  std::unique_ptr<TdxDocumentModelPositionAnchor> FStartSelectionPosition;
  std::unique_ptr<TdxDocumentModelPositionAnchor> FEndSelectionPosition;
  int32_t FSearchOffset = 0;
  TdxSimplePieceTable* FPieceTable;
  TdxSearchLogicalAction FLogicalAction = TdxSearchLogicalAction::None;
  TdxSearchAction FAction = TdxSearchAction::Find;
  TdxRichEditSearchDirection FDirection = TdxRichEditSearchDirection::Forward;
  int32_t FSuspendCount = 0;
  bool FSubscribedToSelection = false;
  bool FWatchingSelection = false;
  TdxDocumentModelPosition FStartPos;
  TdxDocumentModelPosition FEndPos;
  std::optional<TdxDocumentModelPosition> FStartAtPosition;
};

} // namespace zendrel
