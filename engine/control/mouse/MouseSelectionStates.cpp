/*
 * Turns mouse input into drags and growing selections through a chain of states that replace one
 * another in the controller. A helper state waits after the press until the pointer has moved far
 * enough, then makes the real drag state current and passes it the same event. In the selecting
 * states an event reaches ContinueSelection, which either runs a command that extends the
 * selection to the pointer or switches to a sibling state for text, table rows or table cells.
 * Each such switch hands over the first hit and its box kind, so the anchor of the gesture
 * survives. A layout reset marks that stored hit stale, and it is tested again when next asked
 * for.
 */
#include "engine/control/mouse/MouseSelectionStates.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/commands/CharacterCommands.h"
#include "engine/commands/ExtendSelectionCommands.h"
#include "engine/commands/PlaceCaretCommands.h"
#include "engine/commands/SelectionValidator.h"
#include "engine/commands/TableSelectionCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/control/mouse/MouseDefaultState.h"
#include "engine/fields/FieldRuns.h"
#include "engine/layout/Box.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/Row.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/views/MouseCursorCalculator.h"
#include "engine/views/RichEditView.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"

namespace zendrel {

namespace {

using TLevel = TdxDocumentLayoutDetailsLevel;

// Null tolerant at each step, so callers can pass the result of a failed hit test; without a table
// row the level is 0.
int32_t TableLevelOf(TdxRichEditHitTestResultCore* AHit) {
  return AHit && AHit->TableRow() && AHit->TableRow()->Row()
             ? AHit->TableRow()->Row()->Table()->NestedLevel()
             : 0;
}

} // namespace

// ---- Waiting for the drag size ----------------------------------------------------

TdxBeginMouseDragHelperState::TdxBeginMouseDragHelperState(TdxRichEditMouseController* AController,
                                                           TdxRichEditMouseCustomState* ADragState,
                                                           TPoint AInitialPoint)
    : TdxRichEditMouseCustomState(AController), FDragState(ADragState),
      FInitialPoint(AInitialPoint) {}

TdxBeginMouseDragHelperState::~TdxBeginMouseDragHelperState() = default;

// The two axes are tested apart and the comparison is strict, so the threshold is a rectangle, not
// a radius. With a drag size of 4 by 4, a move of 3 across and 4 down still waits, while 5 across
// starts the drag.
bool TdxBeginMouseDragHelperState::IsDragStarted(TPoint APoint) const {
  // The drag size is in pixels and the points in layout units: the
  // distance is compared in pixels.
  const TSize size = Controller()->DragSize();
  TdxDocumentModel* model = DocumentModel();
  IdxRichEditControl* control = Control();
  // Without a model there is no unit converter and without a control no DPI, so the raw distances
  // are compared instead.
  if (!model || !control)
    return std::abs(FInitialPoint.X - APoint.X) > size.cx ||
           std::abs(FInitialPoint.Y - APoint.Y) > size.cy;
  const TdxDocumentLayoutUnitConverter* converter = model->LayoutUnitConverter();
  // Rounds to the nearest pixel before the comparison: 4.4 pixels count as 4 and do not exceed a
  // size of 4, but 4.5 count as 5 and do.
  auto pixels = [&](int32_t ADistance) {
    return static_cast<int32_t>(std::lround(
        converter->LayoutUnitsToPixelsF(static_cast<float>(std::abs(ADistance)), control->DpiX())));
  };
  return pixels(FInitialPoint.X - APoint.X) > size.cx ||
         pixels(FInitialPoint.Y - APoint.Y) > size.cy;
}

void TdxBeginMouseDragHelperState::HandleMouseMove(const TdxMouseEventArgs& AArgs) {
  if (!IsDragStarted(AArgs.MousePos))
    return;
  // The switch below can drop the controller's reference to this state; this one keeps it alive
  // until the method returns.
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  // A reference of its own, so that the drag state does not depend on the member of a state that
  // is being replaced.
  IntfPtr<TdxRichEditMouseCustomState> drag = FDragState;
  if (!drag) {
    // No drag state for this press: the gesture ends.
    Controller()->SwitchToDefaultState();
    return;
  }
  // The drag state becomes current first and then gets the very move that crossed the threshold;
  // without the second call the drag would lag until the next mouse event.
  Controller()->SwitchStateCore(drag.Get(), AArgs.MousePos);
  drag->HandleMouseMove(AArgs);
}

// A release that arrives here came before the drag began, so the gesture was a click. The left
// button ends the wait unconditionally, the right one only if the flag asks for it.
void TdxBeginMouseDragHelperState::HandleMouseUp(const TdxMouseEventArgs& AArgs) {
  if (AArgs.Buttons.Contains(TdxMouseButton::Left) ||
      (FCancelOnRightMouseUp && AArgs.Buttons.Contains(TdxMouseButton::Right)))
    Controller()->SwitchToDefaultState();
}

// Turning the wheel starts the drag at once, with no test of the distance. Without a drag state
// the helper keeps waiting, unlike a move past the threshold, which ends the gesture.
void TdxBeginMouseDragHelperState::HandleMouseWheel(const TdxMouseEventArgs& AArgs) {
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  IntfPtr<TdxRichEditMouseCustomState> drag = FDragState;
  if (!drag)
    return;
  Controller()->SwitchStateCore(drag.Get(), TPoint{});
  drag->HandleMouseWheel(AArgs);
}

bool TdxBeginMouseDragHelperState::HandlePopupMenu(const TdxMouseEventArgs&) {
  if (FCancelOnPopupMenu)
    Controller()->SwitchToDefaultState();
  // The result is false whether or not the wait was cancelled.
  return false;
}

void TdxRichEditBeginMouseDragHelperState::Start() {
  TdxBeginMouseDragHelperState::Start();
  if (TdxDocumentModel* model = DocumentModel()) {
    model->EndDocumentUpdate().Add(this,
                                   &TdxRichEditBeginMouseDragHelperState::OnEndDocumentUpdate);
    // Records that the handler was really added, so that Finish removes it only in that case and
    // does not touch a model that was absent at the start.
    FSubscribed = true;
  }
}

void TdxRichEditBeginMouseDragHelperState::Finish() {
  TdxBeginMouseDragHelperState::Finish();
  if (FSubscribed)
    DocumentModel()->EndDocumentUpdate().Remove(
        this, &TdxRichEditBeginMouseDragHelperState::OnEndDocumentUpdate);
  FSubscribed = false;
}

// The drag state is not current yet and so has not subscribed through its own Start. Passing the
// update on lets it learn of layout changes made between the press and the drag; a state without
// the handler interface is skipped.
void TdxRichEditBeginMouseDragHelperState::OnEndDocumentUpdate(
    void*, TdxDocumentUpdateCompleteEventArgs& AArgs) {
  if (auto* handler = dynamic_cast<IdxEndDocumentUpdateHandler*>(DragState()))
    handler->HandleEndDocumentUpdate(AArgs);
}

// Replaces the base handling: the switch is given the point of the press, and the drag state
// receives the wheel event as a mouse move. A selecting state therefore extends the selection to
// the pointer and also refreshes the cursor.
void TdxRichEditBeginMouseDragHelperState::HandleMouseWheel(const TdxMouseEventArgs& AArgs) {
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  IntfPtr<TdxRichEditMouseCustomState> drag(DragState());
  if (!drag)
    return;
  Controller()->SwitchStateCore(drag.Get(), InitialPoint());
  drag->HandleMouseMove(AArgs);
}

// Ends the wait as the base does, then, if the flag is set, treats the press as a plain click: the
// existing selection gives way to a caret at the release point.
void TdxBeginContentDragHelperState::HandleMouseUp(const TdxMouseEventArgs& AArgs) {
  // The base call may switch to the default state and release this one, yet the flag and the
  // control are read afterwards.
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  TdxBeginMouseDragHelperState::HandleMouseUp(AArgs);
  if (!FResetSelectionOnMouseUp || !Control())
    return;
  TdxPlaceCaretToPhysicalPointCommand2 command(Control());
  command.SetPhysicalPoint(AArgs.MousePos);
  TdxSelection* selection = DocumentModel()->Selection();
  // The extra selections are cleared in an update that closes before the command runs, so the
  // command places the caret in an already reduced selection.
  selection->BeginUpdate();
  selection->ClearMultiSelection(0);
  selection->EndUpdate();
  command.Execute();
}

void TdxBeginMouseDragHyperlinkClickHandleHelperState::HandleMouseUp(
    const TdxMouseEventArgs& AArgs) {
  // Needed because the base call may replace this state while the rest of the method still works
  // through its members.
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  TdxRichEditBeginMouseDragHelperState::HandleMouseUp(AArgs);
  IdxRichEditControl* control = Control();
  TdxDocumentModel* model = DocumentModel();
  if (!control || !model)
    return;
  // A caret placed right after a field's code goes before the code's end,
  // where the field's result shows.
  TdxSelection* selection = model->Selection();
  TdxPieceTable* pieceTable = model->ActivePieceTable();
  const int32_t p = selection->Start();
  // Only a bare caret is moved, and not one at the document start, where no run precedes it that
  // could be a field code.
  if (selection->Length() == 0 && p > pieceTable->DocumentStartLogPosition()) {
    const TdxDocumentModelPosition position =
        TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, p);
    const int32_t runIndex = position.RunIndex();
    // The caret must stand exactly at the start of a run whose predecessor is a field code run.
    // With p = 10, the run found must start at 10; a caret at 11 in the same run is left alone.
    if (position.RunStartLogPosition() == p && runIndex > 0 &&
        dynamic_cast<TdxFieldCodeRunBase*>(pieceTable->Runs()->GetItem(runIndex - 1))) {
      // Searching back from p + 1 rather than p lets p itself be the answer. In that case, or if
      // the result lies before the document start, the caret stays where it is.
      const int32_t visible =
          pieceTable->VisibleTextFilter()->GetPrevVisibleLogPosition(p + 1, true);
      if (visible >= pieceTable->DocumentStartLogPosition() && visible != p) {
        // Both ends move inside one control update, so the selection is not shown stretched
        // between the old and the new position.
        control->BeginUpdate();
        selection->SetStart(visible);
        selection->SetEnd(visible);
        control->EndUpdate();
      }
    }
  }
  // Comes last, so the click handler sees the caret after the correction above.
  TdxHyperlinkMouseClickHandler(control).HandleMouseUp(AArgs);
}

// ---- Extending the selection ------------------------------------------------------

TdxContinueSelectionByRangesMouseHandlerState::TdxContinueSelectionByRangesMouseHandlerState(
    TdxRichEditMouseController* AController, TdxBoxAccessorKind AInitialBoxAccessor,
    TdxRichEditHitTestResultCore* AInitialHitTestResult)
    : TdxRichEditMouseCustomState(AController), FInitialBoxAccessor(AInitialBoxAccessor) {
  // Copies the hit instead of keeping the pointer: on a switch it belongs to the state being
  // replaced, which may be gone while this one still needs the anchor.
  FInitialHitTestResult = std::make_unique<TdxRichEditHitTestResultCore>(
      AInitialHitTestResult->DocumentLayout(), AInitialHitTestResult->PieceTable());
  FInitialHitTestResult->CopyFrom(AInitialHitTestResult);
  // Reads the copy made above, so it cannot come earlier.
  TdxBoxBase* box = InitialBox();
  TdxDocumentModel* model = DocumentModel();
  if (box && model) {
    TdxPieceTable* pieceTable = model->ActivePieceTable();
    // The start cell is the cell of the paragraph in which the initial box begins, and stays null
    // when the gesture starts outside a table. Later decisions about rows and cells compare the
    // pointer's cell with it; a renewed hit test does not change it.
    const int32_t paragraph =
        pieceTable->FindParagraphIndex(box->GetFirstPosition(pieceTable).LogPosition());
    if (paragraph >= 0)
      FStartCell = pieceTable->TableCellsManager()->GetCellByParagraphIndex(paragraph);
  }
}

// Covers a state destroyed without Finish: the model would otherwise keep a handler that points to
// a dead object. After Finish the flag is false, so nothing is removed twice.
TdxContinueSelectionByRangesMouseHandlerState::~TdxContinueSelectionByRangesMouseHandlerState() {
  if (FSubscribed)
    DocumentModel()->EndDocumentUpdate().Remove(
        this, &TdxContinueSelectionByRangesMouseHandlerState::OnEndDocumentUpdate);
}

// The box kind chosen at the start decides how large the anchor is: a box, a whole row or a single
// character. The result can be null when the hit did not reach that level.
TdxBoxBase* TdxContinueSelectionByRangesMouseHandlerState::InitialBox() const {
  switch (FInitialBoxAccessor) {
  case TdxBoxAccessorKind::Box:
    return FInitialHitTestResult->Box();
  case TdxBoxAccessorKind::Row:
    return FInitialHitTestResult->Row();
  case TdxBoxAccessorKind::Character:
    return FInitialHitTestResult->Character();
  }
  return nullptr;
}

// Repeats the hit test at the original physical point if the layout was reset since the last call.
// If the new test yields nothing the old result is kept, and the flag is cleared either way, so a
// failure is not retried until the next reset.
TdxRichEditHitTestResultCore*
TdxContinueSelectionByRangesMouseHandlerState::GetInitialHitTestResult() {
  if (FIsInvalidInitialHitTestResult) {
    // The visible area must be formatted first, or the test could run against a layout that is
    // still incomplete.
    if (TdxRichEditView* view = Controller()->InnerControl()->ActiveView())
      view->EnforceFormattingCompleteForVisibleArea();
    if (std::unique_ptr<TdxRichEditHitTestResultCore> hit =
            HitTestCharacter(FInitialHitTestResult->PhysicalPoint()))
      FInitialHitTestResult = std::move(hit);
    FIsInvalidInitialHitTestResult = false;
  }
  return FInitialHitTestResult.get();
}

void TdxContinueSelectionByRangesMouseHandlerState::Start() {
  TdxRichEditMouseCustomState::Start();
  if (TdxDocumentModel* model = DocumentModel()) {
    model->EndDocumentUpdate().Add(
        this, &TdxContinueSelectionByRangesMouseHandlerState::OnEndDocumentUpdate);
    FSubscribed = true;
  }
}

void TdxContinueSelectionByRangesMouseHandlerState::Finish() {
  TdxRichEditMouseCustomState::Finish();
  // The handler goes before the highlight command runs, so the document update made by that
  // command does not come back to a finished state.
  if (FSubscribed)
    DocumentModel()->EndDocumentUpdate().Remove(
        this, &TdxContinueSelectionByRangesMouseHandlerState::OnEndDocumentUpdate);
  FSubscribed = false;
  // The highlight pen colours what the gesture selected.
  if (TdxChangeFontBackColorByMouseCommand::IsChangeByMouse() && Control())
    TdxChangeFontBackColorByMouseCommand(Control()).Execute();
}

void TdxContinueSelectionByRangesMouseHandlerState::OnEndDocumentUpdate(
    void*, TdxDocumentUpdateCompleteEventArgs& AArgs) {
  HandleEndDocumentUpdate(AArgs);
}

// Only sets a flag: the new hit test waits until GetInitialHitTestResult is called, so several
// resets in a row cost one test.
void TdxContinueSelectionByRangesMouseHandlerState::HandleEndDocumentUpdate(
    TdxDocumentUpdateCompleteEventArgs& AArgs) {
  const TdxDocumentModelChangeActions& actions = AArgs.DeferredChanges()->ChangeActions();
  if (actions.Contains(TdxDocumentModelChangeAction::ResetPrimaryLayout) ||
      actions.Contains(TdxDocumentModelChangeAction::ResetAllPrimaryLayout))
    FIsInvalidInitialHitTestResult = true;
}

void TdxContinueSelectionByRangesMouseHandlerState::SetMouseCursor(TdxRichEditCursors ACursor) {
  if (IdxRichEditControl* control = Control())
    control->SetCursor(ACursor);
}

// Runs a hit test of its own at the pointer, independent of the anchor; without an active view the
// default cursor is used.
TdxRichEditCursors
TdxContinueSelectionByRangesMouseHandlerState::GetCursor(const TdxMouseEventArgs& AArgs) {
  TdxRichEditView* view = Controller()->InnerControl()->ActiveView();
  if (!view)
    return TdxRichEditCursors::Default;
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = CalculateHitTest(AArgs.MousePos);
  return TdxMouseCursorCalculator(view).Calculate(hit.get(), AArgs.MousePos);
}

void TdxContinueSelectionByRangesMouseHandlerState::HandleMouseMove(
    const TdxMouseEventArgs& AArgs) {
  // ContinueSelection may switch to another state, and the cursor is still set through this object
  // afterwards.
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  ContinueSelection(AArgs);
  SetMouseCursor(GetCursor(AArgs));
}

// The button is not looked at: a release of any of them ends the selection.
void TdxContinueSelectionByRangesMouseHandlerState::HandleMouseUp(const TdxMouseEventArgs&) {
  Controller()->SwitchToDefaultState();
}

// Scrolling moves the content under a pointer that stands still, so the same point can now mean
// another text position and the selection has to follow.
void TdxContinueSelectionByRangesMouseHandlerState::HandleMouseWheel(
    const TdxMouseEventArgs& AArgs) {
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  ContinueSelection(AArgs);
}

// The plain case with no change of state. Overrides first decide whether another state should take
// over and otherwise end in ExtendSelection as well.
void TdxContinueSelectionByRangesMouseHandlerState::ContinueSelection(
    const TdxMouseEventArgs& AArgs) {
  ExtendSelection(AArgs);
}

// Shared by the selecting states: the virtual factory picks the unit, such as words or lines, the
// initial box gives the fixed end and the pointer the moving end. A new command is built for each
// event, so nothing is carried over in it.
void TdxContinueSelectionByRangesMouseHandlerState::ExtendSelection(
    const TdxMouseEventArgs& AArgs) {
  if (!Control())
    return;
  std::unique_ptr<TdxExtendSelectionByRangesCommandBase> command = CreateExtendSelectionCommand();
  command->SetSuppressClearOutdatedSelectionItems(true);
  command->SetInitialBox(InitialBox());
  command->SetPhysicalPoint(AArgs.MousePos);
  command->Execute();
}

// Null without a view or a model. A result that is not null may still fail to reach a character,
// so callers check the part they use.
std::unique_ptr<TdxRichEditHitTestResultCore>
TdxContinueSelectionByRangesMouseHandlerState::HitTestCharacter(TPoint APoint) {
  TdxRichEditView* view = Controller()->InnerControl()->ActiveView();
  TdxDocumentModel* model = DocumentModel();
  if (!view || !model)
    return nullptr;
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(model->ActivePieceTable());
  request.PhysicalPoint = APoint;
  request.DetailsLevel = TLevel::Character;
  return view->HitTestCore(request, false);
}

// Null when the point hits no character or no paragraph is found for it; the paragraph is the one
// that holds the first position of that character.
TdxParagraph* TdxContinueSelectionByRangesMouseHandlerState::GetParagraphAtPoint(TPoint APoint) {
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = HitTestCharacter(APoint);
  if (!hit || !hit->IsValid(TLevel::Character) || !hit->Character())
    return nullptr;
  TdxPieceTable* pieceTable = DocumentModel()->ActivePieceTable();
  const int32_t index =
      pieceTable->FindParagraphIndex(hit->Character()->GetFirstPosition(pieceTable).LogPosition());
  return index >= 0 ? static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItem(index))
                    : nullptr;
}

// Null means either that no text was hit or that the text lies outside tables; callers do not tell
// the two apart.
TdxTableCell* TdxContinueSelectionByRangesMouseHandlerState::GetCellAtPoint(TPoint APoint) {
  TdxParagraph* paragraph = GetParagraphAtPoint(APoint);
  return paragraph ? paragraph->GetCell() : nullptr;
}

// Looks up the cell around the start cell at another level, by way of its first paragraph. If the
// start cell is in a table at level 1 nested in one at level 0, asking for level 0 gives the outer
// cell that encloses it.
TdxTableCell*
TdxContinueSelectionByRangesMouseHandlerState::StartCellAtLevel(int32_t ANestingLevel) const {
  if (!FStartCell)
    return nullptr;
  return FStartCell->PieceTable()->TableCellsManager()->GetCellByNestingLevel(
      FStartCell->StartParagraphIndex(), ANestingLevel);
}

// Tells whether the pointer has left the start cell for another cell of the same table, after both
// are brought to a common level. Text in a table nested inside that other cell counts too, since
// the lookup goes by the start level.
bool TdxContinueSelectionByRangesMouseHandlerState::IsOtherCellOfStartTable(TPoint APoint) {
  if (!FStartCell)
    return false;
  TdxParagraph* paragraph = GetParagraphAtPoint(APoint);
  if (!paragraph || !paragraph->GetCell())
    return false;
  TdxPieceTable* pieceTable = DocumentModel()->ActivePieceTable();
  const int32_t startLevel = FStartCell->Table()->NestedLevel();
  TdxTableCell* cell =
      pieceTable->TableCellsManager()->GetCellByNestingLevel(paragraph->Index(), startLevel);
  TdxTableCell* start = FStartCell;
  // The pointer may lie less deep than the start, and then the start is raised instead. Start at
  // level 1 inside outer cell A, pointer in outer cell B: the levels meet at 0, and A against B
  // gives true. In A's own text both sides are A, which gives false.
  if (cell && cell->Table()->NestedLevel() != startLevel)
    start = StartCellAtLevel(cell->Table()->NestedLevel());
  // Comparing the tables keeps apart cells of two separate tables that happen to have the same
  // level.
  return cell && start && cell != start && cell->Table() == start->Table();
}

// Holds a reference during the switch. Callers that go on to use the new state keep one of their
// own, as this one ends with the method.
void TdxContinueSelectionByRangesMouseHandlerState::SwitchTo(TdxRichEditMouseCustomState* AState) {
  IntfPtr<TdxRichEditMouseCustomState> next(AState);
  Controller()->SwitchStateCore(next.Get(), TPoint{});
}

// ---- Characters ----

std::unique_ptr<TdxExtendSelectionByRangesCommandBase>
TdxContinueSelectionByCharactersMouseHandlerState::CreateExtendSelectionCommand() {
  return std::make_unique<TdxExtendSelectionByCharactersCommand>(Control());
}

// Chooses by the pointer's cell: another cell of the start table selects cells, text outside
// tables or no deeper than the start extends by characters, and a deeper table selects its rows.
void TdxContinueSelectionByCharactersMouseHandlerState::ContinueSelection(
    const TdxMouseEventArgs& AArgs) {
  const TPoint p = AArgs.MousePos;
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  if (IsOtherCellOfStartTable(p)) {
    // Needs no null test below: the check above has already found a paragraph in a cell at this
    // same point.
    TdxTableCell* cell = GetCellAtPoint(p);
    IntfPtr<TdxContinueSelectionByTableCellsMouseHandlerState> cells(
        new TdxContinueSelectionByTableCellsMouseHandlerState(Controller(), InitialBoxAccessor(),
                                                              GetInitialHitTestResult()));
    // The block has to begin at the level at which the pointer's cell lies. From a nested start
    // cell with the pointer in the outer table, it begins at the outer cell around the start, not
    // at the nested one.
    cells->SetBlockStartCell(StartCellAtLevel(cell->Table()->NestedLevel()));
    SwitchTo(cells.Get());
    cells->ContinueSelection(AArgs);
    return;
  }
  TdxTableCell* cell = GetCellAtPoint(p);
  if (!cell ||
      (StartCell() && StartCell()->Table()->NestedLevel() >= cell->Table()->NestedLevel())) {
    ExtendSelection(AArgs);
    return;
  }
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = HitTestCharacter(p);
  // The pointer is in a deeper table but not exactly on a row: this event leaves the selection as
  // it is, and a later one may enter the rows.
  if (!hit || !(hit->Accuracy() & TdxHitTestAccuracy::ExactTableRow) || !hit->TableRow())
    return;
  // With a start outside tables the rows are taken at level 0, even if the pointer is in a table
  // nested at level 1, so rows of the outer table are selected. With a start cell at level 0, the
  // same pointer gives level 1 and rows of the nested table.
  IntfPtr<TdxContinueSelectionByTableRowsMouseHandlerStateBase> rows(
      new TdxContinueSelectionByTableRowsAfterCharactersMouseHandlerState(
          Controller(), InitialBoxAccessor(), GetInitialHitTestResult(),
          StartCell() ? TableLevelOf(hit.get()) : 0));
  SwitchTo(rows.Get());
  // The rows are selected from the move that entered them.
  rows->ContinueSelection(AArgs);
}

// ---- Words and paragraphs ----

void TdxContinueSelectionByWordsAndParagraphsMouseHandlerStateBase::ContinueSelection(
    const TdxMouseEventArgs& AArgs) {
  const TPoint p = AArgs.MousePos;
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  // Unlike the selection by characters, a difference of level in either direction leads to rows
  // here, and so does a start outside tables.
  TdxTableCell* cell = GetCellAtPoint(p);
  if (cell &&
      (!StartCell() || StartCell()->Table()->NestedLevel() != cell->Table()->NestedLevel())) {
    std::unique_ptr<TdxRichEditHitTestResultCore> hit = HitTestCharacter(p);
    IntfPtr<TdxRichEditMouseCustomState> rows(
        CreateTableRowsState(GetInitialHitTestResult(), TableLevelOf(hit.get())));
    SwitchTo(rows.Get());
    // Goes through HandleMouseMove, so the new state sets the cursor as well as extending the
    // selection.
    rows->HandleMouseMove(AArgs);
    return;
  }
  // Both cells are at the same level at this point, as the branch above took the other cases.
  if (StartCell() && cell && cell != StartCell()) {
    IntfPtr<TdxContinueSelectionByTableCellsMouseHandlerState> cells(
        new TdxContinueSelectionByTableCellsMouseHandlerState(Controller(), InitialBoxAccessor(),
                                                              GetInitialHitTestResult()));
    SwitchTo(cells.Get());
    cells->ContinueSelection(AArgs);
    return;
  }
  // Reached while the pointer stays in the start cell, or whenever it is not over a cell, wherever
  // the gesture began.
  ExtendSelection(AArgs);
}

std::unique_ptr<TdxExtendSelectionByRangesCommandBase>
TdxContinueSelectionByWordsMouseHandlerState::CreateExtendSelectionCommand() {
  return std::make_unique<TdxExtendSelectionByWordsCommand>(Control());
}

// Pairs the words with the rows state whose LeaveState comes back to words. The object is returned
// without a reference, and the caller must take one at once.
TdxRichEditMouseCustomState* TdxContinueSelectionByWordsMouseHandlerState::CreateTableRowsState(
    TdxRichEditHitTestResultCore* AInitialHit, int32_t ANestingLevel) {
  return new TdxContinueSelectionByTableRowsAfterWordsMouseHandlerState(
      Controller(), InitialBoxAccessor(), AInitialHit, ANestingLevel);
}

std::unique_ptr<TdxExtendSelectionByRangesCommandBase>
TdxContinueSelectionByParagraphsMouseHandlerState::CreateExtendSelectionCommand() {
  return std::make_unique<TdxExtendSelectionByParagraphsCommand>(Control());
}

// The same pairing for paragraphs, so that leaving the table restores that unit; the caller again
// takes the first reference.
TdxRichEditMouseCustomState*
TdxContinueSelectionByParagraphsMouseHandlerState::CreateTableRowsState(
    TdxRichEditHitTestResultCore* AInitialHit, int32_t ANestingLevel) {
  return new TdxContinueSelectionByTableRowsAfterParagraphsMouseHandlerState(
      Controller(), InitialBoxAccessor(), AInitialHit, ANestingLevel);
}

// ---- Lines ----

std::unique_ptr<TdxExtendSelectionByRangesCommandBase>
TdxContinueSelectionByLinesMouseHandlerState::CreateExtendSelectionCommand() {
  return std::make_unique<TdxExtendSelectionByLinesCommand>(Control());
}

void TdxContinueSelectionByLinesMouseHandlerState::ContinueSelection(
    const TdxMouseEventArgs& AArgs) {
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  if (StartCell())
    ExtendSelection(AArgs);
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = HitTestCharacter(AArgs.MousePos);
  if (hit && hit->TableRow() && hit->TableRow()->Row()) {
    IntfPtr<TdxContinueSelectionByTableRowsMouseHandlerStateBase> rows(
        new TdxContinueSelectionByTableRowsAfterRowMouseHandlerState(
            Controller(), InitialBoxAccessor(), GetInitialHitTestResult(),
            TableLevelOf(hit.get())));
    SwitchTo(rows.Get());
    rows->ContinueSelection(AArgs);
    return;
  }
  ExtendSelection(AArgs);
}

// ---- Table rows ----

TdxContinueSelectionByTableRowsMouseHandlerStateBase::
    TdxContinueSelectionByTableRowsMouseHandlerStateBase(TdxRichEditMouseController* AController,
                                                         TdxBoxAccessorKind AInitialBoxAccessor,
                                                         TdxRichEditHitTestResultCore* AInitialHit,
                                                         int32_t ANestingLevel)
    : TdxContinueSelectionByRangesMouseHandlerState(AController, AInitialBoxAccessor, AInitialHit),
      FNestingLevel(ANestingLevel) {}

// With a start cell and cells already selected, the anchor is the original start kept by that
// selection. Otherwise it is the first position of the initial box, or 0 if there is none.
int32_t TdxContinueSelectionByTableRowsMouseHandlerStateBase::StartLogPosition() {
  TdxSelection* selection = DocumentModel()->Selection();
  if (StartCell() && selection->SelectedCells())
    return selection->SelectedCells()->OriginalStartLogPosition();
  TdxBoxBase* box = InitialBox();
  return box ? box->GetFirstPosition(DocumentModel()->ActivePieceTable()).LogPosition() : 0;
}

// The range handed to the command runs from the fixed anchor to the present end of the selection;
// ExtendSelection then adds the pointer.
std::unique_ptr<TdxExtendSelectionByRangesCommandBase>
TdxContinueSelectionByTableRowsMouseHandlerStateBase::CreateExtendSelectionCommand() {
  auto command = std::make_unique<TdxExtendSelectionByTableRowsCommand>(Control(), FNestingLevel);
  command->SetStartLogPosition(StartLogPosition());
  command->SetEndLogPosition(DocumentModel()->Selection()->NormalizedEnd());
  return command;
}

// Rows are given up when the pointer leaves the tables or returns to the table of the start cell.
// For a start in an outer cell, the rows of a nested table stay selected only until the pointer is
// back in the outer text. Without a start cell, being over any cell is enough to stay.
bool TdxContinueSelectionByTableRowsMouseHandlerStateBase::ShouldLeaveState(TPoint APoint) {
  TdxTableCell* cell = GetCellAtPoint(APoint);
  if (!cell)
    return true;
  return StartCell() && StartCell()->Table() == cell->Table();
}

// The new state handles the same event, so the selection follows the pointer at once. Derived
// states override this to return to the unit the gesture had before the rows.
void TdxContinueSelectionByTableRowsMouseHandlerStateBase::LeaveState(
    const TdxMouseEventArgs& AArgs) {
  IntfPtr<TdxContinueSelectionByRangesMouseHandlerState> characters(
      new TdxContinueSelectionByCharactersMouseHandlerState(Controller(), InitialBoxAccessor(),
                                                            GetInitialHitTestResult()));
  SwitchTo(characters.Get());
  characters->ContinueSelection(AArgs);
}

void TdxContinueSelectionByTableRowsMouseHandlerStateBase::ContinueSelection(
    const TdxMouseEventArgs& AArgs) {
  // LeaveState replaces this state while its own code is still running.
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  if (ShouldLeaveState(AArgs.MousePos))
    LeaveState(AArgs);
  else
    ExtendSelection(AArgs);
}

void TdxContinueSelectionByTableRowsAfterRowMouseHandlerState::LeaveState(
    const TdxMouseEventArgs& AArgs) {
  IntfPtr<TdxContinueSelectionByRangesMouseHandlerState> lines(
      new TdxContinueSelectionByLinesMouseHandlerState(Controller(), InitialBoxAccessor(),
                                                       GetInitialHitTestResult()));
  SwitchTo(lines.Get());
  lines->ContinueSelection(AArgs);
}

// Returns to whole words; the characters of the base would let the selection end inside a word
// once the pointer is out of the table.
void TdxContinueSelectionByTableRowsAfterWordsMouseHandlerState::LeaveState(
    const TdxMouseEventArgs& AArgs) {
  IntfPtr<TdxContinueSelectionByRangesMouseHandlerState> words(
      new TdxContinueSelectionByWordsMouseHandlerState(Controller(), InitialBoxAccessor(),
                                                       GetInitialHitTestResult()));
  SwitchTo(words.Get());
  words->ContinueSelection(AArgs);
}

void TdxContinueSelectionByTableRowsAfterParagraphsMouseHandlerState::LeaveState(
    const TdxMouseEventArgs& AArgs) {
  IntfPtr<TdxContinueSelectionByRangesMouseHandlerState> paragraphs(
      new TdxContinueSelectionByParagraphsMouseHandlerState(Controller(), InitialBoxAccessor(),
                                                            GetInitialHitTestResult()));
  SwitchTo(paragraphs.Get());
  paragraphs->ContinueSelection(AArgs);
}

// The level comes from the row hit at the start, not from the pointer, so it stays fixed
// throughout the gesture.
TdxContinueSelectionByStartTableRowsMouseHandlerState::
    TdxContinueSelectionByStartTableRowsMouseHandlerState(TdxRichEditMouseController* AController,
                                                          TdxBoxAccessorKind AInitialBoxAccessor,
                                                          TdxRichEditHitTestResultCore* AInitialHit)
    : TdxContinueSelectionByTableRowsMouseHandlerStateBase(AController, AInitialBoxAccessor,
                                                           AInitialHit, TableLevelOf(AInitialHit)) {
}

// Takes the same anchor and end as the base, but adds the index of the row in which the gesture
// began.
std::unique_ptr<TdxExtendSelectionByRangesCommandBase>
TdxContinueSelectionByStartTableRowsMouseHandlerState::CreateExtendSelectionCommand() {
  auto command =
      std::make_unique<TdxExtendSelectionByStartTableRowsCommand>(Control(), NestingLevel());
  command->SetStartLogPosition(StartLogPosition());
  command->SetEndLogPosition(DocumentModel()->Selection()->NormalizedEnd());
  command->SetStartRowIndex(FStartRowIndex);
  return command;
}

// Tests the opposite of the base: here the rows belong to the start table, so moving within it
// stays and a cell of another table leaves. A table nested in the start table counts as another
// one.
bool TdxContinueSelectionByStartTableRowsMouseHandlerState::ShouldLeaveState(TPoint APoint) {
  TdxTableCell* cell = GetCellAtPoint(APoint);
  if (!cell)
    return true;
  return StartCell() && StartCell()->Table() != cell->Table();
}

// ---- Table columns ----

TdxContinueSelectionByTableColumnsMouseHandlerState::
    TdxContinueSelectionByTableColumnsMouseHandlerState(TdxRichEditMouseController* AController,
                                                        TdxBoxAccessorKind AInitialBoxAccessor,
                                                        TdxRichEditHitTestResultCore* AInitialHit,
                                                        int32_t AStartColumnIndex,
                                                        int32_t ANestedLevel)
    : TdxContinueSelectionByRangesMouseHandlerState(AController, AInitialBoxAccessor, AInitialHit),
      FStartColumnIndex(AStartColumnIndex), FNestedLevel(ANestedLevel) {}

// Start column and level are fixed at construction; only the pointer changes between events.
std::unique_ptr<TdxExtendSelectionByRangesCommandBase>
TdxContinueSelectionByTableColumnsMouseHandlerState::CreateExtendSelectionCommand() {
  return std::make_unique<TdxExtendSelectionByTableColumnsCommand>(Control(), FStartColumnIndex,
                                                                   FNestedLevel);
}

void TdxContinueSelectionByTableColumnsMouseHandlerState::ContinueSelection(
    const TdxMouseEventArgs& AArgs) {
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  if (GetCellAtPoint(AArgs.MousePos)) {
    ExtendSelection(AArgs);
    return;
  }
  IntfPtr<TdxContinueSelectionByRangesMouseHandlerState> characters(
      new TdxContinueSelectionByCharactersMouseHandlerState(Controller(), InitialBoxAccessor(),
                                                            GetInitialHitTestResult()));
  // The characters state is only made current here; it first extends the selection at the next
  // event.
  SwitchTo(characters.Get());
}

// ---- Table cells ----

TdxTableCell* TdxContinueSelectionByTableCellsMouseHandlerStateBase::BlockStartCell() const {
  return FBlockStartCell ? FBlockStartCell : StartCell();
}

std::unique_ptr<TdxExtendSelectionByRangesCommandBase>
TdxContinueSelectionByTableCellsMouseHandlerStateBase::CreateExtendSelectionCommand() {
  return std::make_unique<TdxExtendSelectionByCellsCommand>(Control(), BlockStartCell());
}

// Leaves outside tables and when the pointer's cell is less deep than the start of the block. With
// a start at level 1, a pointer at level 0 leaves, while one at level 2 stays.
bool TdxContinueSelectionByTableCellsMouseHandlerStateBase::ShouldLeaveState(TPoint APoint) {
  TdxTableCell* cell = GetCellAtPoint(APoint);
  TdxTableCell* start = BlockStartCell();
  return !cell || (start && cell->Table()->NestedLevel() < start->Table()->NestedLevel());
}

bool TdxContinueSelectionByTableCellsMouseHandlerState::ShouldLeaveState(TPoint APoint) {
  if (TdxContinueSelectionByTableCellsMouseHandlerStateBase::ShouldLeaveState(APoint))
    return true;
  // Back in the first cell, the gesture selects text again instead of the whole cell.
  return GetCellAtPoint(APoint) == BlockStartCell();
}

void TdxContinueSelectionByTableCellsMouseHandlerState::LeaveState() {
  TdxSelection* selection = DocumentModel()->Selection();
  // Read before the table selection is cleared below, because the original start is kept by the
  // selected cells.
  const int32_t start = selection->SelectedCells()
                            ? selection->SelectedCells()->OriginalStartLogPosition()
                            : selection->Start();
  // Clearing and setting the new start form one update, so the state between them, without a
  // proper start, is not reported.
  selection->BeginUpdate();
  selection->ClearSelectionInTable();
  selection->SetStartCell(start);
  selection->SetStart(start);
  selection->EndUpdate();
}

// Extends by cells, or restores a text selection and lets the characters state take the event.
// That state may switch again: from a block start at level 1 to a pointer in another outer cell,
// it opens a new cells state with the start raised to level 0, where the level test no longer
// leaves.
void TdxContinueSelectionByTableCellsMouseHandlerStateBase::ContinueSelection(
    const TdxMouseEventArgs& AArgs) {
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  if (!ShouldLeaveState(AArgs.MousePos)) {
    ExtendSelection(AArgs);
    return;
  }
  // Must precede the switch: the characters state extends from the selection's start, which this
  // call puts back to the original text position.
  LeaveState();
  IntfPtr<TdxContinueSelectionByRangesMouseHandlerState> characters(
      new TdxContinueSelectionByCharactersMouseHandlerState(Controller(), InitialBoxAccessor(),
                                                            GetInitialHitTestResult()));
  SwitchTo(characters.Get());
  {
    TdxDocumentModel* model = DocumentModel();
    // The restored selection is validated against the fields of the active piece table before the
    // characters state extends it, and within one model update.
    model->BeginUpdate();
    TdxFieldIsSelectValidator(model->ActivePieceTable()).ValidateSelection(model->Selection());
    model->EndUpdate();
  }
  characters->ContinueSelection(AArgs);
}

} // namespace zendrel
