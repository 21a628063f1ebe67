// What the full model gathers while its outermost batch update is open: the
// actions the views must take when the batch ends, the smallest range of
// runs of the main piece table that covers the changes, the other piece
// tables that changed, and whether the selection moved. The views, the
// editor control and the commands read it in the end-of-batch events.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/DocumentModelPosition.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/StructureChangedListenerCall.h"
#include "platform/core/Construct.h"

namespace zendrel {

class TdxDocumentModel;
class TdxDocumentModelPositionAnchor;
class TdxPieceTable;

// The actions a kind of change asks for, from a fixed table. A value outside
// the enumeration is a broken invariant (internal error).
TdxDocumentModelChangeActions GetDocumentModelChangeActions(TdxDocumentModelChangeType AChangeType);

// Created with Construct<T>(model) at the first BeginUpdate and freed when
// the last EndUpdate (or CancelUpdate) has been announced.
class TdxDocumentModelDeferredChanges : public TdxSimpleDocumentModelDeferredChanges,
                                        public IdxDocumentModelStructureChangedListener {
public:
  // The range starts empty: ChangeStart at the end of the last paragraph of
  // the main piece table, ChangeEnd at the start of the first one.
  TdxDocumentModelDeferredChanges(ConstructKey AKey, TdxDocumentModel* ADocumentModel);
  ~TdxDocumentModelDeferredChanges() override;

  // Remembers the selection as the batch found it.
  void AfterConstruction();

  TdxDocumentModel* DocumentModel() const;
  // Each changed piece table other than the main one, once, in the order of
  // its first change; null until the first such change.
  const std::vector<TdxPieceTable*>* AdditionalChangedPieceTables() const {
    return FAdditionalChangedPieceTables.get();
  }
  TdxDocumentModelChangeActions ChangeActions() const { return FChangeActions; }
  void SetChangeActions(const TdxDocumentModelChangeActions& AValue) { FChangeActions = AValue; }
  // Positions in the main piece table; they follow its later edits.
  const TdxDocumentModelPosition& ChangeStart() const { return FChangeStart; }
  const TdxDocumentModelPosition& ChangeEnd() const { return FChangeEnd; }
  TdxDocumentModelPositionAnchor* StartAnchor() const { return FStartAnchor.get(); }
  TdxDocumentModelPositionAnchor* EndAnchor() const { return FEndAnchor.get(); }
  bool SuppressClearOutdatedSelectionItems() const { return FSuppressClearOutdatedSelectionItems; }
  void SetSuppressClearOutdatedSelectionItems(bool AValue) {
    FSuppressClearOutdatedSelectionItems = AValue;
  }
  bool EnsureCaretVisible() const { return FEnsureCaretVisible; }
  void SetEnsureCaretVisible(bool AValue) { FEnsureCaretVisible = AValue; }

  // Adds the actions (without the layout resets while the model suppresses
  // layout), queues the start run for the character-set split, widens the
  // range over the runs when the actions re-lay-out text, and records a
  // piece table other than the main one. AStartRunIndex and AEndRunIndex
  // count runs of the main piece table whenever the range is widened; an end
  // beyond the last run is clamped to it.
  void ApplyChanges(TdxPieceTable* APieceTable, const TdxDocumentModelChangeActions& AActions,
                    int32_t AStartRunIndex, int32_t AEndRunIndex);
  // Moves the range's start back to the start of run AStartRunIndex of the
  // main piece table when it lies after it and the model lays out (what
  // ApplyChanges does for actions that re-lay-out text).
  void WidenChangeStartTo(int32_t AStartRunIndex);
  // The actions hold a primary or secondary layout reset.
  static bool ShouldUpdatePositions(const TdxDocumentModelChangeActions& AActions);
  void AddAdditionalChangedPieceTable(TdxPieceTable* APieceTable);
  // Widen the range to whole paragraphs.
  void SetChangeParagraphStart(int32_t AParagraphIndex);
  void SetChangeParagraphEnd(int32_t AParagraphIndex);
  void RegisterSelectionChanged() { FSelectionChanged = true; }
  // Registered, or the selection's UsePreviousBoxBounds differs from the
  // value remembered at the start.
  bool SelectionChanged() const;
  void RememberOriginalSelection() override;

  // Structural edits: the run indexes waiting for the split of their piece
  // table follow them, and so does the range for the main piece table.
#define ZENDREL_TEXT_MOVING_REPORT(Name, Params, Args)                                             \
  void On##Name ZENDREL_REPORT_PARAMS(Params) override;
#define ZENDREL_TEXT_KEEPING_REPORT ZENDREL_DROPPED_REPORT
#include "engine/model/StructureReports.def"

private:
  void MoveChangeStartBackTo(int32_t AStartRunIndex);
  bool IsMainPieceTable(const TdxCustomPieceTable* APieceTable) const;
  // Passes one report on to the run indexes waiting for a split and, for the
  // main piece table, to the two anchors of the range.
  void NotifyListeners(TdxCustomPieceTable* APieceTable,
                       const TdxStructureChangedListenerCall& ANotify);

  std::unique_ptr<std::vector<TdxPieceTable*>> FAdditionalChangedPieceTables;
  TdxDocumentModelChangeActions FChangeActions;
  TdxDocumentModelPosition FChangeStart;
  TdxDocumentModelPosition FChangeEnd;
  std::unique_ptr<TdxDocumentModelPositionAnchor> FStartAnchor;
  std::unique_ptr<TdxDocumentModelPositionAnchor> FEndAnchor;
  bool FOriginalSelectionUsePreviousBoxBounds = false;
  bool FSelectionChanged = false;
  bool FSuppressClearOutdatedSelectionItems = false;
  bool FEnsureCaretVisible = false;
};

// The argument of the three end-of-batch events.
class TdxDocumentUpdateCompleteEventArgs : public TdxEventArgs {
public:
  explicit TdxDocumentUpdateCompleteEventArgs(TdxDocumentModelDeferredChanges* ADeferredChanges)
      : FDeferredChanges(ADeferredChanges) {}

  TdxDocumentModelDeferredChanges* DeferredChanges() const { return FDeferredChanges; }

private:
  // Not owned.
  TdxDocumentModelDeferredChanges* FDeferredChanges;
};

using TdxDocumentUpdateCompleteEvent = Event<void*, TdxDocumentUpdateCompleteEventArgs&>;

} // namespace zendrel
