/*
 * Collects what one batch of edits asks of the views: a union of actions and one range in the main
 * piece table. A change type becomes an action set through a constant table; ApplyChanges merges
 * such a set and, if it still holds a layout reset, widens the range. Structure reports run
 * through NotifyListeners to the queued split indexes and to two anchors, which keep the range's
 * ends in step with edits. Two states of the model alter this path: suppressed layout strips the
 * resets, and set-content mode replaces the run-by-run range with the whole main text.
 */
#include "engine/model/DocumentModelDeferredChanges.h"

#include <algorithm>
#include <array>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/Selection.h"
#include "engine/model/SimplePieceTable.h"

namespace zendrel {

namespace {

using TChangeAction = TdxDocumentModelChangeAction;
using TChangeType = TdxDocumentModelChangeType;

constexpr TdxDocumentModelChangeActions InsertActions{
    TChangeAction::Redraw,
    TChangeAction::ResetPrimaryLayout,
    TChangeAction::ResetSecondaryLayout,
    TChangeAction::ResetSelectionLayout,
    TChangeAction::ResetCaretInputPositionFormatting,
    TChangeAction::ResetIgnoredList,
    TChangeAction::ResetRuler};
// InsertActions without ResetIgnoredList and ResetRuler. Joining and splitting runs use it as it
// stands; ToggleFieldCodes puts ResetIgnoredList back and adds the selection check.
constexpr TdxDocumentModelChangeActions RunActions{
    TChangeAction::Redraw, TChangeAction::ResetPrimaryLayout, TChangeAction::ResetSecondaryLayout,
    TChangeAction::ResetSelectionLayout, TChangeAction::ResetCaretInputPositionFormatting};
// Asks for ResetAllPrimaryLayout where the other sets ask for ResetPrimaryLayout. The two rows
// built on it differ in one action only, the event that tells an empty document from a loaded one.
constexpr TdxDocumentModelChangeActions NewDocumentActions{
    TChangeAction::Redraw,
    TChangeAction::ResetAllPrimaryLayout,
    TChangeAction::ResetSelectionLayout,
    TChangeAction::ResetCaretInputPositionFormatting,
    TChangeAction::RaiseSelectionChanged,
    TChangeAction::RaiseContentChanged,
    TChangeAction::ScrollToBeginOfDocument,
    TChangeAction::ResetIgnoredList,
    TChangeAction::ForceResetHorizontalRuler,
    TChangeAction::ForceResetVerticalRuler,
    TChangeAction::Fields};

// Indexed by the change type. Insertions carry no content-changed action:
// that comes from the undo history at the end of the batch.
constexpr std::array<TdxDocumentModelChangeActions, 16> ChangeActionsTable{{
    {},            // None
    InsertActions, // InsertParagraph
    InsertActions, // InsertText
    InsertActions, // InsertInlinePicture
    InsertActions, // InsertInlineCustomObject
    InsertActions, // InsertFloatingObjectAnchor
    InsertActions, // InsertSection
    {TChangeAction::Redraw, TChangeAction::ResetPrimaryLayout, TChangeAction::ResetSecondaryLayout,
     TChangeAction::ResetSelectionLayout, TChangeAction::RaiseContentChanged,
     TChangeAction::ResetIgnoredList, TChangeAction::ForceResetHorizontalRuler,
     TChangeAction::ForceResetVerticalRuler}, // ModifySection
    NewDocumentActions + TdxDocumentModelChangeActions{TChangeAction::RaiseEmptyDocumentCreated},
    NewDocumentActions + TdxDocumentModelChangeActions{TChangeAction::RaiseDocumentLoaded},
    {TChangeAction::Redraw, TChangeAction::ResetPrimaryLayout, TChangeAction::ResetSecondaryLayout,
     TChangeAction::ResetSelectionLayout, TChangeAction::ResetCaretInputPositionFormatting,
     TChangeAction::RaiseSelectionChanged, TChangeAction::RaiseContentChanged,
     TChangeAction::ResetIgnoredList, TChangeAction::ForceResetHorizontalRuler,
     TChangeAction::ForceResetVerticalRuler}, // DeleteContent
    RunActions,                               // JoinRun
    RunActions,                               // SplitRun
    RunActions +
        TdxDocumentModelChangeActions{TChangeAction::ResetIgnoredList,
                                      TChangeAction::ValidateSelectionInterval}, // ToggleFieldCodes
    {TChangeAction::Redraw, TChangeAction::ResetSelectionLayout,
     TChangeAction::ResetCaretInputPositionFormatting}, // ToggleFieldLocked
    {TChangeAction::Fields},                            // Fields
}};

// Serves both as the set ApplyChanges strips while layout is suppressed and as the test for
// widening the range, so a suppressed change never moves the range. ResetSelectionLayout is not a
// member: ToggleFieldLocked asks for a redraw but leaves the range alone.
constexpr TdxDocumentModelChangeActions LayoutResetActions{
    TChangeAction::ResetPrimaryLayout, TChangeAction::ResetAllPrimaryLayout,
    TChangeAction::ResetSecondaryLayout, TChangeAction::ResetFinalFormatting};

} // namespace

TdxDocumentModelChangeActions
GetDocumentModelChangeActions(TdxDocumentModelChangeType AChangeType) {
  const auto index = static_cast<uint8_t>(AChangeType);
  // The table has 16 rows, so 15 is the last valid index. Rows are matched by position alone: a
  // new change type needs its row at the same place and a larger array size, and a row left out at
  // the end would read as an empty set.
  if (index >= ChangeActionsTable.size())
    RaiseInternalError();
  return ChangeActionsTable[index];
}

// ---- TdxDocumentModelDeferredChanges ----------------------------------------

TdxDocumentModelDeferredChanges::TdxDocumentModelDeferredChanges(ConstructKey,
                                                                 TdxDocumentModel* ADocumentModel)
    : TdxSimpleDocumentModelDeferredChanges(ADocumentModel) {
  TdxCustomPieceTable* mainPieceTable = ADocumentModel->MainPieceTable();
  if (!mainPieceTable)
    RaiseInternalError();
  // The ends start crossed over, so the first widening moves both. With three paragraphs, the
  // start is at the end of paragraph 2 and the end at the start of paragraph 0.
  FChangeStart = TdxDocumentModelPosition::FromParagraphEnd(
      mainPieceTable, mainPieceTable->Paragraphs()->Count() - 1);
  FChangeEnd = TdxDocumentModelPosition::FromParagraphStart(mainPieceTable, 0);
  // The anchors hold the addresses of the two position members, so this object must stay where it
  // was built. Being declared after the positions, the anchors are destroyed before them.
  FStartAnchor = std::make_unique<TdxDocumentModelPositionAnchor>(&FChangeStart);
  FEndAnchor = std::make_unique<TdxDocumentModelPositionAnchor>(&FChangeEnd);
}

TdxDocumentModelDeferredChanges::~TdxDocumentModelDeferredChanges() = default;

// RememberOriginalSelection is virtual; called from the constructor it could not reach an override
// in a further derived class, so it runs as a step of its own.
void TdxDocumentModelDeferredChanges::AfterConstruction() {
  RememberOriginalSelection();
}

TdxDocumentModel* TdxDocumentModelDeferredChanges::DocumentModel() const {
  // The cast is unchecked and relies on the constructor, which accepts nothing but a
  // TdxDocumentModel.
  return static_cast<TdxDocumentModel*>(TdxCustomDocumentModelDeferredChanges::DocumentModel());
}

bool TdxDocumentModelDeferredChanges::IsMainPieceTable(
    const TdxCustomPieceTable* APieceTable) const {
  return APieceTable == DocumentModel()->MainPieceTable();
}

bool TdxDocumentModelDeferredChanges::ShouldUpdatePositions(
    const TdxDocumentModelChangeActions& AActions) {
  // The operator * intersects the two sets, so a single shared action is enough.
  return !(AActions * LayoutResetActions).Empty();
}

void TdxDocumentModelDeferredChanges::ApplyChanges(TdxPieceTable* APieceTable,
                                                   const TdxDocumentModelChangeActions& AActions,
                                                   int32_t AStartRunIndex, int32_t AEndRunIndex) {
  // A copy, so that stripping the resets leaves the caller's set as it was.
  TdxDocumentModelChangeActions actions = AActions;
  if (DocumentModel()->SuppressPerformLayout())
    actions -= LayoutResetActions;
  FChangeActions += actions;
  // The queue belongs to the piece table that changed, so the index counts that table's runs. It
  // is not filled in set-content mode, where later insertions could not shift the index.
  if (actions.Contains(TChangeAction::SplitRunByCharset) && !IsSetContentMode())
    GetRunIndicesForSplit(APieceTable)->Add(AStartRunIndex);
  if (ShouldUpdatePositions(actions)) {
    // This is the main piece table even when APieceTable is another one, so the clamp below uses
    // the main table's run count.
    TdxCustomPieceTable* pieceTable = FChangeEnd.PieceTable();
    if (IsSetContentMode()) {
      // While content is set, structure reports are not passed on, so run
      // indices cannot be followed: the whole main text counts as changed
      // (the end of setting content reports so anyway), from the start of
      // the first run to the end of the last, where SetRunEnd would put it.
      // Working out each run's place would walk its paragraph for every run
      // a reader adds, quadratic in a long paragraph.
      const int32_t paragraphs = pieceTable->Paragraphs()->Count();
      // The first paragraph starts the text and its first run: a start
      // already there stays, and a reader's every run skips the lookup.
      if (FChangeStart.PieceTable() != pieceTable || FChangeStart.ParagraphIndex() != 0 ||
          FChangeStart.LogPosition() != 0 || FChangeStart.RunIndex() != 0 ||
          FChangeStart.RunStartLogPosition() != 0)
        FChangeStart.SetParagraphStart(0);
      // SetParagraphEnd goes first because the last step copies the log position it sets. The
      // indexes then go one past the last item: 3 paragraphs and 5 runs give paragraph index 3 and
      // run index 5.
      FChangeEnd.SetParagraphEnd(paragraphs - 1);
      FChangeEnd.SetParagraphIndex(paragraphs);
      FChangeEnd.SetRunIndex(pieceTable->Runs()->Count());
      FChangeEnd.SetRunStartLogPosition(FChangeEnd.LogPosition());
    } else {
      MoveChangeStartBackTo(AStartRunIndex);
      // Equality counts too: an end that rests at the start of run 0 must still move to that run's
      // end when run 0 changes. With 5 runs, an index of 9 is clamped to 4.
      if (AEndRunIndex >= FChangeEnd.RunIndex())
        FChangeEnd.SetRunEnd(std::min(AEndRunIndex, pieceTable->Runs()->Count() - 1));
    }
  }
  if (!IsMainPieceTable(APieceTable))
    AddAdditionalChangedPieceTable(APieceTable);
}

void TdxDocumentModelDeferredChanges::MoveChangeStartBackTo(int32_t AStartRunIndex) {
  // The second condition handles a start lying inside the run. If run 4 begins at position 20 and
  // the start is at 26, index 4 pulls it back to 20, while index 5 leaves it alone.
  if (AStartRunIndex < FChangeStart.RunIndex() ||
      (AStartRunIndex == FChangeStart.RunIndex() &&
       FChangeStart.RunStartLogPosition() != FChangeStart.LogPosition()))
    FChangeStart.SetRunStart(AStartRunIndex);
}

void TdxDocumentModelDeferredChanges::WidenChangeStartTo(int32_t AStartRunIndex) {
  // The same two model states are checked here as in ApplyChanges; in set-content mode that method
  // has charge of the start.
  if (!DocumentModel()->SuppressPerformLayout() && !IsSetContentMode())
    MoveChangeStartBackTo(AStartRunIndex);
}

void TdxDocumentModelDeferredChanges::AddAdditionalChangedPieceTable(TdxPieceTable* APieceTable) {
  if (!FAdditionalChangedPieceTables)
    FAdditionalChangedPieceTables = std::make_unique<std::vector<TdxPieceTable*>>();
  std::vector<TdxPieceTable*>& list = *FAdditionalChangedPieceTables;
  // ApplyChanges comes here for each change outside the main text, so repeats are common and must
  // not add a second entry.
  if (std::find(list.begin(), list.end(), APieceTable) == list.end())
    list.push_back(APieceTable);
}

void TdxDocumentModelDeferredChanges::SetChangeParagraphStart(int32_t AParagraphIndex) {
  // Sets the start without comparing it to the present one, unlike MoveChangeStartBackTo, so the
  // caller must pass a paragraph that keeps earlier changes covered.
  FChangeStart.SetParagraphStart(AParagraphIndex);
}

void TdxDocumentModelDeferredChanges::SetChangeParagraphEnd(int32_t AParagraphIndex) {
  FChangeEnd.SetParagraphEnd(AParagraphIndex);
}

bool TdxDocumentModelDeferredChanges::SelectionChanged() const {
  if (FSelectionChanged)
    return true;
  TdxSelection* selection = DocumentModel()->Selection();
  // Without a selection object only an explicit registration counts as a change.
  return selection && selection->UsePreviousBoxBounds() != FOriginalSelectionUsePreviousBoxBounds;
}

void TdxDocumentModelDeferredChanges::RememberOriginalSelection() {
  TdxSelection* selection = DocumentModel()->Selection();
  FOriginalSelectionUsePreviousBoxBounds = selection && selection->UsePreviousBoxBounds();
  TdxSimpleDocumentModelDeferredChanges::RememberOriginalSelection();
  // Cleared last, so nothing registered before the new baseline counts against it.
  FSelectionChanged = false;
}

// ---- Structure changes ------------------------------------------------------

void TdxDocumentModelDeferredChanges::NotifyListeners(
    TdxCustomPieceTable* APieceTable, const TdxStructureChangedListenerCall& ANotify) {
  // The queued indexes of any piece table must follow its edits, but the anchors hold main-table
  // positions: a report from another table would shift them by runs they do not count.
  ANotify(*GetRunIndicesForSplit(APieceTable));
  if (!IsMainPieceTable(APieceTable))
    return;
  ANotify(*FStartAnchor);
  ANotify(*FEndAnchor);
}

// Including the .def file expands this once per text-moving report, which defines the overrides
// the header declares from the same list. A report added there therefore needs no code here,
// provided its parameters include APieceTable.
#define ZENDREL_TEXT_MOVING_REPORT(Name, Params, Args)                                             \
  void TdxDocumentModelDeferredChanges::On##Name ZENDREL_REPORT_PARAMS(Params) {                   \
    NotifyListeners(APieceTable, ZENDREL_REPORT_CALL(Name, Args));                                 \
  }
#include "engine/model/StructureReports.def"

} // namespace zendrel
