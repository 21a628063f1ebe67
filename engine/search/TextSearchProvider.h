// Find, find next, replace and replace all ask a text search provider for the
// next match in a piece table. Which part of the document is searched now
// (inside the selection, after it, before it, after the caret, before it),
// which part follows and where the next search resumes live in the model's
// search context between steps; the provider runs one step through the
// find state of its direction that the context names. The search of one
// interval goes to the string or the regular-expression strategy.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/model/SearchContext.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentModelPosition;
class TdxPieceTable;
class TdxRunInfo;
class TdxSearchParameters;
class TdxSearchResult;
class TdxSearchStrategy;
class TdxTextSearchProvider;

// One find state: the interval it searches and the state that follows.
class IdxTextSearchStateBase {
public:
  virtual ~IdxTextSearchStateBase() = default;
  virtual TdxSearchScope SearchScope() const = 0;
  virtual bool ShouldSearch() const = 0;
  virtual TdxSearchState Type() const = 0;
  // A new result the caller owns (empty when nothing is found).
  virtual std::unique_ptr<TdxSearchResult> FindNext(int32_t AStartPosition) = 0;
  virtual TdxSearchState GetNextStateType() const = 0;
};

class TdxTextSearchStateBase : public IdxTextSearchStateBase {
public:
  explicit TdxTextSearchStateBase(TdxTextSearchProvider* ASearchProvider)
      : FSearchProvider(ASearchProvider) {}

  std::unique_ptr<TdxSearchResult> FindNext(int32_t AStartPosition) override;

protected:
  virtual bool CanSearchFrom(int32_t APosition) const;
  // Searches the state's interval.
  virtual std::unique_ptr<TdxSearchResult> SearchFrom(int32_t APosition) = 0;
  virtual bool IsInStateInterval(int32_t APosition) const = 0;
  // How far an interval that ends (or starts) at the selection or the caret
  // reaches over it, so that a match straddling it is found.
  int32_t GetSearchLengthCorrection() const;
  std::unique_ptr<TdxSearchResult> FindInInterval(int32_t AStart, int32_t AEnd);

  // The selection recorded when the sequence began, the document's first
  // and last positions, and whether the state has not searched yet.
  int32_t S() const;
  int32_t E() const;
  int32_t D0() const;
  int32_t D1() const;
  bool I() const;

  // Not owned: the provider outlives its states.
  TdxTextSearchProvider* FSearchProvider;
};

// ---- The states shared by both directions ----

// Switches at once to the first state of the sequence and searches there.
class TdxFindStartState : public TdxTextSearchStateBase {
public:
  using TdxTextSearchStateBase::TdxTextSearchStateBase;
  TdxSearchScope SearchScope() const override;
  bool ShouldSearch() const override { return true; }
  TdxSearchState Type() const override { return TdxSearchState::FindStart; }
  std::unique_ptr<TdxSearchResult> FindNext(int32_t AStartPosition) override;
  TdxSearchState GetNextStateType() const override;

protected:
  std::unique_ptr<TdxSearchResult> SearchFrom(int32_t APosition) override;
  bool IsInStateInterval(int32_t) const override { return true; }
};

class TdxFindFinishState : public TdxTextSearchStateBase {
public:
  using TdxTextSearchStateBase::TdxTextSearchStateBase;
  TdxSearchScope SearchScope() const override;
  bool ShouldSearch() const override { return false; }
  TdxSearchState Type() const override { return TdxSearchState::FindFinish; }
  TdxSearchState GetNextStateType() const override { return TdxSearchState::FindStart; }

protected:
  std::unique_ptr<TdxSearchResult> SearchFrom(int32_t APosition) override;
  bool IsInStateInterval(int32_t APosition) const override;
};

// ---- The directional states ----

#define ZENDREL_SEARCH_STATE(Name)                                                                 \
  class Name : public TdxTextSearchStateBase {                                                     \
  public:                                                                                          \
    using TdxTextSearchStateBase::TdxTextSearchStateBase;                                          \
    TdxSearchScope SearchScope() const override;                                                   \
    bool ShouldSearch() const override;                                                            \
    TdxSearchState Type() const override;                                                          \
    TdxSearchState GetNextStateType() const override;                                              \
                                                                                                   \
  protected:                                                                                       \
    std::unique_ptr<TdxSearchResult> SearchFrom(int32_t APosition) override;                       \
    bool IsInStateInterval(int32_t APosition) const override;                                      \
  };

ZENDREL_SEARCH_STATE(TdxFindInSelectionForwardState)
ZENDREL_SEARCH_STATE(TdxFindAfterSelectionForwardState)
ZENDREL_SEARCH_STATE(TdxFindBeforeSelectionForwardState)
ZENDREL_SEARCH_STATE(TdxFindAfterCaretForwardState)
ZENDREL_SEARCH_STATE(TdxFindBeforeCaretForwardState)
ZENDREL_SEARCH_STATE(TdxFindInSelectionBackwardState)
ZENDREL_SEARCH_STATE(TdxFindAfterSelectionBackwardState)
ZENDREL_SEARCH_STATE(TdxFindBeforeSelectionBackwardState)
ZENDREL_SEARCH_STATE(TdxFindAfterCaretBackwardState)
ZENDREL_SEARCH_STATE(TdxFindBeforeCaretBackwardState)

#undef ZENDREL_SEARCH_STATE

// ---- The providers ----

class TdxTextSearchProvider {
public:
  static std::unique_ptr<TdxTextSearchProvider>
  CreateForwardProvider(TdxPieceTable* APieceTable, TdxSearchParameters* AParameters,
                        TdxSearchContext* AContext);
  static std::unique_ptr<TdxTextSearchProvider>
  CreateBackwardProvider(TdxPieceTable* APieceTable, TdxSearchParameters* AParameters,
                         TdxSearchContext* AContext);

  TdxTextSearchProvider(const TdxTextSearchProvider&) = delete;
  TdxTextSearchProvider& operator=(const TdxTextSearchProvider&) = delete;
  virtual ~TdxTextSearchProvider();

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  TdxSearchParameters* Parameters() const { return FParameters; }
  TdxSearchContext* Context() const { return FContext; }
  IdxTextSearchStateBase* State() const { return FState; }
  // The piece table's last position; worked out once per step, while the
  // model stays as it is.
  int32_t DocumentEnd() const;

  // The next match, owned by the caller, or null when the current state
  // found nothing (the context then moves to the next state) or the
  // sequence is finished.
  std::unique_ptr<TdxRunInfo> FindNextPosition();
  // Makes AState current, here and in the context.
  void ChangeState(TdxSearchState AState);
  // The current strategy's match in [AStart, AEnd].
  std::unique_ptr<TdxSearchResult> FindInInterval(int32_t AStart, int32_t AEnd);

protected:
  // Stores the three (none is owned); the factories set the context's state.
  TdxTextSearchProvider(TdxPieceTable* APieceTable, TdxSearchParameters* AParameters,
                        TdxSearchContext* AContext);

  virtual std::unique_ptr<TdxSearchStrategy> CreateStrategy();
  // Where the search resumes after AMatch; APosition gets its model
  // position when that is known on the way.
  virtual int32_t GetNextStartAt(const TdxRunInfo& AMatch,
                                 std::optional<TdxDocumentModelPosition>& APosition) = 0;
  virtual std::unique_ptr<TdxSearchStrategy> CreateStringStrategy() = 0;
  virtual std::unique_ptr<TdxSearchStrategy> CreateRegexStrategy() = 0;
  // Makes the state object of AState current: the start and finish states
  // are shared, the others the direction's own; a value outside the
  // enumeration raises the internal error.
  void SetState(TdxSearchState AState);
  // The direction's own states, from FindInSelection to FindBeforeCaret in
  // the enumeration's order; each direction hands them over once.
  using TDirectionStates = std::array<IdxTextSearchStateBase*, 5>;
  void SetDirectionStates(const TDirectionStates& AStates) { FDirectionStates = AStates; }
  // The text that replaces AMatch: the replace string, expanded with the
  // groups of the last regular-expression match.
  String ReplacementText() const;
  // One visible position after (before) APosition, a match's start or end;
  // AResult, when given, gets its model position when that is known on the
  // way.
  int32_t GetNextSearchPosition(const TdxDocumentModelPosition& APosition,
                                std::optional<TdxDocumentModelPosition>* AResult = nullptr) const;
  int32_t GetPrevSearchPosition(const TdxDocumentModelPosition& APosition,
                                std::optional<TdxDocumentModelPosition>* AResult = nullptr) const;

  // One of the states below or of the direction's own.
  IdxTextSearchStateBase* FState = nullptr;
  TdxFindStartState FStartState{this};
  TdxFindFinishState FFinishState{this};

private:
  TDirectionStates FDirectionStates{};
  mutable int32_t FDocumentEnd = -1;
  TdxPieceTable* FPieceTable;
  TdxSearchParameters* FParameters;
  TdxSearchContext* FContext;
};

class TdxTextSearchForwardProvider : public TdxTextSearchProvider {
public:
  TdxTextSearchForwardProvider(TdxPieceTable* APieceTable, TdxSearchParameters* AParameters,
                               TdxSearchContext* AContext)
      : TdxTextSearchProvider(APieceTable, AParameters, AContext) {
    SetDirectionStates(
        {&FInSelection, &FAfterSelection, &FBeforeSelection, &FAfterCaret, &FBeforeCaret});
  }

protected:
  int32_t GetNextStartAt(const TdxRunInfo& AMatch,
                         std::optional<TdxDocumentModelPosition>& APosition) override;
  std::unique_ptr<TdxSearchStrategy> CreateStringStrategy() override;
  std::unique_ptr<TdxSearchStrategy> CreateRegexStrategy() override;

  friend class TdxTextSearchProvider;

private:
  TdxFindInSelectionForwardState FInSelection{this};
  TdxFindAfterSelectionForwardState FAfterSelection{this};
  TdxFindBeforeSelectionForwardState FBeforeSelection{this};
  TdxFindAfterCaretForwardState FAfterCaret{this};
  TdxFindBeforeCaretForwardState FBeforeCaret{this};
};

class TdxTextSearchBackwardProvider : public TdxTextSearchProvider {
public:
  TdxTextSearchBackwardProvider(TdxPieceTable* APieceTable, TdxSearchParameters* AParameters,
                                TdxSearchContext* AContext)
      : TdxTextSearchProvider(APieceTable, AParameters, AContext) {
    SetDirectionStates(
        {&FInSelection, &FAfterSelection, &FBeforeSelection, &FAfterCaret, &FBeforeCaret});
  }

protected:
  int32_t GetNextStartAt(const TdxRunInfo& AMatch,
                         std::optional<TdxDocumentModelPosition>& APosition) override;
  std::unique_ptr<TdxSearchStrategy> CreateStringStrategy() override;
  std::unique_ptr<TdxSearchStrategy> CreateRegexStrategy() override;

  friend class TdxTextSearchProvider;

private:
  TdxFindInSelectionBackwardState FInSelection{this};
  TdxFindAfterSelectionBackwardState FAfterSelection{this};
  TdxFindBeforeSelectionBackwardState FBeforeSelection{this};
  TdxFindAfterCaretBackwardState FAfterCaret{this};
  TdxFindBeforeCaretBackwardState FBeforeCaret{this};
};

} // namespace zendrel
