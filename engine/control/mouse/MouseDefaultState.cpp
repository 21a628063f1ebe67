/*
 * Turns left presses, double and triple clicks, context menu requests and entering drags into a
 * selection, a caret move, a change of the active piece table or a new mouse state. A left press
 * is first moved onto a page's text where needed, then hit tested and run through a fixed chain of
 * tests in which the first match decides. Gestures that a drag can continue end in the
 * controller's SwitchStateCore, with a helper state wrapped around the state for the drag itself.
 * That switch replaces this object as the current state, so several handlers hold a counted
 * reference to themselves. Changing the active piece table makes earlier hits stale, so the press
 * point is kept and hit tested again.
 */
#include "engine/control/mouse/MouseDefaultState.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/commands/ActivePieceTableCommands.h"
#include "engine/commands/EnhancedSelectionManager.h"
#include "engine/commands/ExtendSelectionCommands.h"
#include "engine/commands/PlaceCaretCommands.h"
#include "engine/commands/SelectAllCommands.h"
#include "engine/commands/SelectionValidator.h"
#include "engine/commands/TableSelectionCommands.h"
#include "engine/commands/VirtualTableColumn.h"
#include "engine/control/InnerControl.h"
#include "engine/control/mouse/FloatingObjectDragState.h"
#include "engine/control/mouse/MouseDragStates.h"
#include "engine/control/mouse/MouseSelectionStates.h"
#include "engine/control/mouse/ObjectResizeStates.h"
#include "engine/control/mouse/TableResizeStates.h"
#include "engine/fields/Field.h"
#include "engine/layout/Box.h"
#include "engine/layout/HotZones.h"
#include "engine/layout/Page.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/ContentType.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelIterators.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/tables/Table.h"
#include "engine/views/MouseCursorCalculator.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/PrintLayoutView.h"
#include "engine/views/RichEditView.h"
#include "engine/views/SelectionLayout.h"
#include "platform/core/ScopeClose.h"
#include "platform/desktop/Keyboard.h"

namespace zendrel {

namespace {

using TLevel = TdxDocumentLayoutDetailsLevel;

// The page's text areas in client pixels; the page itself when it has none.
TRect PageTextBounds(TdxRichEditView* AView, TdxPageViewInfo* AInfo) {
  // The strip measured runs from the top of the first area to the bottom of the last. It is one
  // unit wide because the caller reads only Top and Bottom, so its horizontal extent means
  // nothing.
  const TdxPageAreaCollection* areas = AInfo->Page() ? AInfo->Page()->Areas() : nullptr;
  if (areas && !areas->Empty()) {
    const TRect text{0, areas->First()->Bounds().Top, 1, areas->Last()->Bounds().Bottom};
    const TRect physical = AView->CreatePhysicalRectangle(AInfo, text);
    // A strip that scales down to no pixel rows is refused: the caller clamps to Bottom - 1, and
    // std::clamp needs a low bound that is not above the high one. The page bounds returned
    // instead were checked for height by the caller.
    if (physical.Bottom > physical.Top)
      return physical;
  }
  return AInfo->ClientBounds();
}

// A press in the grey above, below or between the pages goes to the
// nearest page: the point moved up or down onto it. So does a press in a
// page's header or footer band while the main text is edited: the hit test
// leaves those bands to the header and footer, and the caret would stay
// where it was; it goes to the nearest line of the page's text instead.
// Nothing when the point is level with a page's text (or there is no page
// on view).
std::optional<TPoint> NearestPagePoint(TdxRichEditView* AView, TPoint APoint, bool AMainText) {
  if (!AView)
    return std::nullopt;
  // The worker may add pages while they are read.
  TdxRichEditView::TSuspendFormattingGuard guard(AView);
  TdxPageViewInfoCollection* pages = AView->PageViewInfos();
  // Holds the Y to move to, not a page number; it stays empty until a page with some height has
  // been seen.
  std::optional<int32_t> nearest;
  int64_t nearestDistance = 0;
  for (int32_t i = 0; pages && i < pages->Count(); ++i) {
    TdxPageViewInfo* info = pages->GetItem(i);
    const TRect& page = info->ClientBounds();
    if (page.Bottom <= page.Top)
      continue;
    // Onto the page's text areas: its margins hold no rows to hit.
    const TRect target = PageTextBounds(AView, info);
    // Page bounds are half open: on a page from 100 to 900 the point 899 is level with the page
    // and 900 is already below it. X is not looked at, so a point beside a page counts as level
    // with it.
    if (APoint.Y >= page.Top && APoint.Y < page.Bottom) {
      TdxPage* layoutPage = info->Page();
      // A margin is a band only if the page has the matching header or footer. Without one the
      // point is left alone, and the ordinary hit test looks for the nearest row.
      const bool band = layoutPage && ((layoutPage->Header() && APoint.Y < target.Top) ||
                                       (layoutPage->Footer() && APoint.Y >= target.Bottom));
      if (!AMainText || !band)
        return std::nullopt;
      // With text from 150 to 800, a press at 120 in the header band moves to 150 and one at 850
      // in the footer band moves to 799, the last row inside.
      return TPoint{APoint.X, std::clamp(APoint.Y, target.Top, target.Bottom - 1)};
    }
    // The distance is measured to the page's edge, not to its text: for a page from 100 to 900 and
    // a point at 950 it is 950 - 899 = 51. Subtracting in 64 bits keeps extreme coordinates from
    // overflowing.
    const int64_t distance =
        std::abs(int64_t(std::clamp(APoint.Y, page.Top, page.Bottom - 1)) - APoint.Y);
    // The strict comparison keeps the earlier page of the collection when two are equally far
    // away, as with pages shown side by side.
    if (!nearest || distance < nearestDistance) {
      nearest = std::clamp(APoint.Y, target.Top, target.Bottom - 1);
      nearestDistance = distance;
    }
  }
  if (!nearest)
    return std::nullopt;
  // Only Y moves; X stays, so the caret still lands near the column that was pressed.
  return TPoint{APoint.X, *nearest};
}

// The cast is unchecked: the hit must not be null, and its piece table must really be a
// TdxPieceTable.
TdxPieceTable* HitPieceTable(TdxRichEditHitTestResultCore* AHit) {
  return static_cast<TdxPieceTable*>(AHit->PieceTable());
}

} // namespace

// ---- Hyperlink clicks ---------------------------------------------------------------

bool TdxHyperlinkMouseClickHandler::TryProcessHyperlinkClick(
    TdxRichEditHitTestResultCore* AHitTestResult) {
  // The cast yields null for a null inner control as well as for one of another type; both then
  // end as no view, no field and a false result.
  auto* inner = dynamic_cast<TdxInnerRichEditControl*>(FControl->InnerControl());
  TdxRichEditView* view = inner ? inner->ActiveView() : nullptr;
  // Only a click on the link's own text follows it, not one beside it that
  // finds the link as the nearest box.
  TdxField* field = view ? view->GetHyperlinkField(AHitTestResult) : nullptr;
  // A field that shows its code is not followed, so the caller goes on treating the press as one
  // on ordinary text.
  if (!field || field->IsCodeView())
    return false;
  // The answer matters to the press handlers: true ends the press there, false lets them extend
  // the selection or select the picture.
  return inner->OnHyperlinkClick(field, true);
}

void TdxHyperlinkMouseClickHandler::HandleMouseUp(const TdxMouseEventArgs& AArgs) {
  TdxRichEditView* view =
      FControl->InnerControl() ? FControl->InnerControl()->ActiveView() : nullptr;
  TdxDocumentModel* model = view ? view->DocumentModel() : nullptr;
  // The button set must equal Left exactly; a release that also names another button follows no
  // link.
  if (!model || AArgs.Buttons != TdxMouseButtons{TdxMouseButton::Left})
    return;
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(model->ActivePieceTable());
  request.PhysicalPoint = AArgs.MousePos;
  // The level asked for is the level checked below, and a hit that does not reach a box is
  // dropped. The outcome of the click is ignored, since nothing else depends on this release.
  request.DetailsLevel = TLevel::Box;
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = view->HitTestCore(request, false);
  if (hit && hit->IsValid(TLevel::Box))
    TryProcessHyperlinkClick(hit.get());
}

// ---- Shared steps -----------------------------------------------------------------------

bool TdxRichEditMouseDefaultState::IsKeyHeld(TShiftStateItem AKey) const {
  // Two sources are joined: the keys reported with the press and those down right now. A key let
  // go between the press and its handling therefore still counts. Once FPressShift is cleared,
  // only the live keyboard answers.
  return FPressShift.Contains(AKey) || KeyboardModifiers().Contains(AKey);
}

bool TdxRichEditMouseDefaultState::ShouldAddSelection() {
  // Ctrl alone is not enough. With a bare caret the length is 0, so a Ctrl press falls through to
  // the later branches and starts an ordinary selection. Ask before changing the selection,
  // because the answer depends on its present length.
  return IsKeyHeld(TShiftStateItem::Ctrl) && DocumentModel()->Selection()->Length() > 0;
}

bool TdxRichEditMouseDefaultState::IsInActivePieceTable(TdxRichEditHitTestResultCore* AHit) {
  // A null hit counts as lying elsewhere, which lets callers test this first and use the hit
  // afterwards.
  return AHit && AHit->PieceTable() == DocumentModel()->ActivePieceTable();
}

void TdxRichEditMouseDefaultState::ClearMultiSelection() {
  TdxSelection* selection = DocumentModel()->Selection();
  selection->BeginUpdate();
  selection->ClearMultiSelection(0);
  selection->EndUpdate();
}

void TdxRichEditMouseDefaultState::BeginMultiSelection() {
  // Opens a further range in the active piece table. SelectByIterator fills it through
  // SetSelection with clearing turned off, so this call has to come first.
  TdxSelection* selection = DocumentModel()->Selection();
  selection->BeginUpdate();
  selection->BeginMultiSelection(DocumentModel()->ActivePieceTable());
  selection->EndUpdate();
}

void TdxRichEditMouseDefaultState::PlaceCaretToPhysicalPoint(TPoint APoint) {
  TdxPlaceCaretToPhysicalPointCommand2 command(Control());
  command.SetPhysicalPoint(APoint);
  command.Execute();
}

void TdxRichEditMouseDefaultState::SetSelection(int32_t AStart, int32_t AEnd,
                                                bool AClearMultiSelection) {
  // Positions are log positions of the active piece table, and the end is exclusive: an object at
  // 7 is selected as 7 to 8. The model's update encloses the selection's, and the two are closed
  // in reverse order.
  TdxDocumentModel* model = DocumentModel();
  TdxPieceTable* pieceTable = model->ActivePieceTable();
  TdxSelection* selection = model->Selection();
  model->BeginUpdate();
  selection->BeginUpdate();
  // Replacing drops the earlier ranges before the ends are set. The other branch clears nothing,
  // so the ranges gathered by a multi-selection survive.
  if (AClearMultiSelection) {
    selection->ClearMultiSelection(0);
    selection->SetStart(AStart);
    selection->SetEnd(AEnd);
  } else {
    selection->SetInterval(AStart, AEnd);
  }
  selection->SetStartCell(AStart);
  // Validation needs both ends in place and must run before the selection's EndUpdate, so that the
  // update closes on the adjusted ends, not the raw ones.
  TdxFieldIsSelectValidator(pieceTable).ValidateSelection(selection);
  selection->EndUpdate();
  // Asked for while the model's update is still open: besides the redraw, the selection layout,
  // the caret's input formatting and the ruler all depend on the old selection and have to be
  // reset.
  pieceTable->ApplyChangesCore(
      TdxDocumentModelChangeActions{TdxDocumentModelChangeAction::Redraw,
                                    TdxDocumentModelChangeAction::ResetSelectionLayout,
                                    TdxDocumentModelChangeAction::ResetCaretInputPositionFormatting,
                                    TdxDocumentModelChangeAction::ResetRuler},
      -1, -1);
  model->EndUpdate();
}

void TdxRichEditMouseDefaultState::SelectByIterator(TdxPieceTableIterator* AIterator,
                                                    int32_t APosition, bool AAdd) {
  TdxPieceTable* pieceTable = DocumentModel()->ActivePieceTable();
  const TdxDocumentModelPosition position =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, APosition);
  // MoveBack from the first position of an element would land in the one before it, hence the
  // test. For an element from 10 to 15, position 10 keeps start 10, while position 12 moves back
  // to 10; MoveForward gives 15 for both.
  const int32_t start = AIterator->IsNewElement(position)
                            ? position.LogPosition()
                            : AIterator->MoveBack(position).LogPosition();
  const int32_t end = AIterator->MoveForward(position).LogPosition();
  // The start and end are already worked out, so opening the new range cannot disturb them.
  if (AAdd)
    BeginMultiSelection();
  SetSelection(start, end, !AAdd);
}

bool TdxRichEditMouseDefaultState::IsHitInsideSelection(TdxRichEditHitTestResultCore* AHit) {
  TdxPieceTable* pieceTable = HitPieceTable(AHit);
  // -1 means that nothing with a position was hit. The order below matters: a floating object
  // stands for itself unless a text box is being edited, in which case the text decides. An inline
  // picture comes before the character found with it.
  int32_t position = -1;
  if (AHit->FloatingObjectBox() && !DocumentModel()->ActivePieceTable()->IsTextBox())
    position = AHit->FloatingObjectBox()->GetFirstPosition(pieceTable).LogPosition();
  else if (AHit->Box() && dynamic_cast<TdxInlinePictureBox*>(AHit->Box()))
    position = AHit->Box()->GetFirstPosition(pieceTable).LogPosition();
  else if (AHit->Character())
    position = AHit->Character()->GetFirstPosition(pieceTable).LogPosition();
  else if (AHit->Box())
    position = AHit->Box()->GetFirstPosition(pieceTable).LogPosition();
  if (position < 0)
    return false;
  // Inside any range of the selection, its end excluded.
  TdxSelectionItems* items = DocumentModel()->Selection()->Items();
  // For a range from 5 to 8, position 7 is inside and 8 is not, and an empty range contains
  // nothing. A press at a bare caret therefore never counts as a press on selected content.
  // IsMouseDownInSelection differs by including the end.
  for (int32_t i = 0; i < items->Count(); ++i) {
    TdxSelectionItem* item = items->GetItem(i);
    if (item->NormalizedStart() <= position && position < item->NormalizedEnd())
      return true;
  }
  return false;
}

bool TdxRichEditMouseDefaultState::ShouldSelectFloatingObject(TdxRichEditHitTestResultCore* AHit) {
  if (!AHit || AHit->DetailsLevel() == TLevel::None || !AHit->FloatingObjectBox())
    return false;
  // An inline picture hit exactly wins over a floating object found at the same point.
  if (IsInlinePictureHit(AHit))
    return false;
  // An object of the text being edited is always eligible; for one of another piece table the
  // selection manager decides from the hit.
  if (AHit->FloatingObjectBox()->PieceTable() == DocumentModel()->ActivePieceTable())
    return true;
  return TdxEnhancedSelectionManager(DocumentModel()->ActivePieceTable())
      .ShouldSelectFloatingObject(AHit);
}

bool TdxRichEditMouseDefaultState::IsInlinePictureHit(TdxRichEditHitTestResultCore* AHit) {
  // The membership test comes first because it also rejects a null hit. The accuracy test demands
  // an exact box or character, so a picture that is merely the nearest box to a press beside it
  // does not count.
  return IsInActivePieceTable(AHit) && AHit->IsValid(TLevel::Box) &&
         (AHit->Accuracy() & (TdxHitTestAccuracy::ExactBox | TdxHitTestAccuracy::ExactCharacter)) &&
         dynamic_cast<TdxInlinePictureBox*>(AHit->Box());
}

bool TdxRichEditMouseDefaultState::IsFloatingObjectSelected(TdxFloatingObjectBox* ABox) {
  TdxSelection* selection = DocumentModel()->Selection();
  TdxSimplePieceTable* pieceTable = ABox->PieceTable();
  // Log positions of different piece tables cannot be compared, so a selection elsewhere means the
  // object is not selected.
  if (!pieceTable || selection->PieceTable() != pieceTable)
    return false;
  const int32_t position = ABox->GetFirstPosition(pieceTable).LogPosition();
  // The selection must be the object and nothing more: for an object at 12 only 12 to 13 matches,
  // while 12 to 20 counts as not selected.
  return selection->NormalizedStart() == position && selection->NormalizedEnd() == position + 1;
}

bool TdxRichEditMouseDefaultState::IsMouseDownInSelection(int32_t ALogPosition) {
  // The end is included here: for a range from 5 to 8, position 8 counts, and a bare caret at 5
  // contains 5. A right click right at the caret or at the edge of the selection thus leaves it
  // alone.
  TdxSelectionItems* items = DocumentModel()->Selection()->Items();
  for (int32_t i = 0; i < items->Count(); ++i) {
    TdxSelectionItem* item = items->GetItem(i);
    if (item->NormalizedStart() <= ALogPosition && ALogPosition <= item->NormalizedEnd())
      return true;
  }
  return false;
}

bool TdxRichEditMouseDefaultState::TryHandleHyperlinkClick(TdxRichEditHitTestResultCore* AHit) {
  // A link in a piece table other than the active one is not followed from here; the press goes on
  // to the caller's next step.
  if (!IsInActivePieceTable(AHit))
    return false;
  return TdxHyperlinkMouseClickHandler(Control()).TryProcessHyperlinkClick(AHit);
}

void TdxRichEditMouseDefaultState::BeginMouseDragState(TdxRichEditHitTestResultCore* AHit,
                                                       TdxRichEditMouseCustomState* ADragState) {
  // Callers may pass a state straight from new: this counted pointer holds it while the helper is
  // being built. The helper becomes the current state, not the drag state itself.
  IntfPtr<TdxRichEditMouseCustomState> drag(ADragState);
  IntfPtr<TdxRichEditBeginMouseDragHelperState> helper(
      new TdxRichEditBeginMouseDragHelperState(Controller(), drag.Get(), AHit->PhysicalPoint()));
  helper->SetCancelOnRightMouseUp(true);
  helper->SetCancelOnPopupMenu(true);
  Controller()->SwitchStateCore(helper.Get(), AHit->PhysicalPoint());
}

// ---- Presses ------------------------------------------------------------------------

void TdxRichEditMouseDefaultState::HandleMouseDown(const TdxMouseEventArgs& AArgs) {
  if (AArgs.Buttons != TdxMouseButtons{TdxMouseButton::Left})
    return;
  // The keys are kept where IsKeyHeld finds them, since the handlers further down receive only a
  // point or a hit. They are cleared when the press is done, so that later questions see the live
  // keyboard alone.
  FPressShift = AArgs.Shift;
  HandleMouseDown(AArgs.MousePos);
  FPressShift = TShiftState{};
}

void TdxRichEditMouseDefaultState::HandleMouseDown(TPoint APoint) {
  if (!Control() || !DocumentModel())
    return;
  // The hit test finds the nearest row even off the pages, but the caret
  // commands that follow test the point strictly: the point itself moves.
  TdxDocumentModel* model = DocumentModel();
  // Presses in header and footer bands are moved only while the main text is active. When a header
  // is being edited its band must stay reachable, or a press could not place the caret in it.
  const std::optional<TPoint> onPage =
      NearestPagePoint(Controller()->InnerControl()->ActiveView(), APoint,
                       model->ActivePieceTable() == model->MainPieceTable());
  // When the point was not moved the press is tested where it fell.
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = CalculateHitTest(onPage.value_or(APoint));
  if (hit && hit->IsValid(TLevel::Character)) {
    HandleMouseDown(hit.get());
    return;
  }
  // Beside the text a handle of the selected object, an object or the
  // outside of the active text box may still be hit.
  if (!hit || !hit->IsValid(TLevel::Page) || TryActivateHotZone(hit.get()))
    return;
  // The hot zone was tried inside the condition above; a true answer there means that the press
  // has already been dealt with. A text box's outside is considered only when no object is to be
  // selected.
  if (ShouldSelectFloatingObject(hit.get()))
    SelectFloatingObject(hit.get(), true);
  else if (ShouldDeactivateTextBox(hit.get()))
    ActivateOuterPieceTable(hit.get());
}

namespace {

// What an activated handle asks: leaving a text box first, and the resize
// or rotation state.
class TdxHotZoneActivation : public IdxHotZoneMouseController {
public:
  // Both pointers are plain and not owned. The object lives on the stack of TryActivateHotZone,
  // which keeps the zone counted for as long as the activation runs.
  TdxHotZoneActivation(TdxRichEditMouseController* AController, TdxHotZone* AHotZone)
      : FController(AController), FHotZone(AHotZone) {}
  bool DeactivateTextBoxPieceTableIfNeed(TdxPieceTable* APieceTable,
                                         TdxRichEditHitTestResultCore* AHit) override {
    TdxDocumentModel* model = FController->InnerControl()->DocumentModel();
    TdxPieceTable* active = model->ActivePieceTable();
    // True from this method means that the active piece table was changed or left, so the hit no
    // longer describes the text being edited. Outside a text box there is nothing to leave.
    if (!active->IsTextBox())
      return false;
    // A zone that names the active text box itself takes the path for the box's own frame; a zone
    // of any other piece table leads back to the main text.
    if (active == APieceTable)
      return LeaveForOwnFrame(active, AHit);
    TdxChangeActivePieceTableCommand command(FController->Control(), model->MainPieceTable(),
                                             nullptr, -1);
    command.Execute();
    return true;
  }
  void SwitchToRectangularObjectResizeState(TdxRectangularObjectHotZone* AHotZone,
                                            TdxRichEditHitTestResultCore* AHit) override {
    // The state receives the hit, and with it the press point, so the switch itself is given an
    // empty point. The counted pointer keeps the new state alive until the controller has taken
    // it.
    IntfPtr<TdxRichEditMouseCustomState> state(
        new TdxRichEditRectangularObjectResizeMouseHandlerState(FController, AHotZone, AHit));
    FController->SwitchStateCore(state.Get(), TPoint{});
  }
  void SwitchToRectangularObjectRotateState(TdxRectangularObjectHotZone* AHotZone,
                                            TdxRichEditHitTestResultCore* AHit) override {
    IntfPtr<TdxRichEditMouseCustomState> state(
        new TdxRichEditRectangularObjectRotateMouseHandlerState(FController, AHotZone, AHit));
    FController->SwitchStateCore(state.Get(), TPoint{});
  }

private:
  // A handle of the frame of the text box being edited resizes the box as
  // an object of the text holding it: the box is selected there, and the
  // press is then handled anew. Its anchor is found in that text only.
  bool LeaveForOwnFrame(TdxPieceTable* ATextBox, TdxRichEditHitTestResultCore* AHit) {
    // Zones that are not rectangular, and zones whose box is not a floating object, give null here
    // and end below as false.
    auto* zone = dynamic_cast<TdxRectangularObjectHotZone*>(FHotZone);
    auto* box = zone ? dynamic_cast<TdxFloatingObjectBox*>(zone->Box()) : nullptr;
    // The static cast relies on the caller having checked IsTextBox on this piece table.
    TdxFloatingObjectAnchorRun* anchor =
        static_cast<TdxTextBoxContentType*>(ATextBox->ContentType())->AnchorRun();
    // The zone's box must be the very box whose text is being edited, told by its anchor run; a
    // handle of another object inside the text box is left to act normally.
    if (!box || !anchor || box->GetFloatingObjectRun() != anchor)
      return false;
    IdxRichEditControl* control = FController->Control();
    // The table change and the selection form one batch. The scope object closes it on each return
    // below, the early one included.
    control->BeginUpdate();
    ScopeClose end([control] { control->EndUpdate(); });
    FController->ChangeActivePieceTable(static_cast<TdxPieceTable*>(anchor->PieceTable()), AHit);
    TdxDocumentModel* model = FController->InnerControl()->DocumentModel();
    // The change can fail to take effect, so the model is asked again. If the text box is still
    // active, selecting the anchor would address a text that is not being edited.
    if (model->ActivePieceTable() == ATextBox)
      return false;
    anchor->Select();
    return true;
  }

  TdxRichEditMouseController* FController;
  TdxHotZone* FHotZone;
};

} // namespace

bool TdxRichEditMouseDefaultState::TryActivateHotZone(TdxRichEditHitTestResultCore* AHit) {
  TdxInnerRichEditControl* inner = Controller()->InnerControl();
  TdxRichEditView* view = inner->ActiveView();
  TdxSelectionLayout* layout = view ? view->SelectionLayout() : nullptr;
  TdxHotZone* zone = layout ? layout->CalculateHotZone(AHit, view) : nullptr;
  // In a control that cannot be edited the handles are ignored, and the press goes on to the
  // selection tests.
  if (!zone || !inner->IsEditable())
    return false;
  // Activation can change the selection, and the selection layout that supplied the zone may be
  // rebuilt meanwhile. The counted reference keeps the zone valid until this method returns.
  RefPtr<TdxHotZone> hold(zone);
  TdxHotZoneActivation activation(Controller(), zone);
  // When preparing refuses, the press starts over from its point and is hit tested against what is
  // active now. Either way the press is used up, so the result is true.
  if (zone->BeforeActivate(&activation, AHit))
    zone->Activate(&activation, AHit);
  else
    HandleMouseDown(AHit->PhysicalPoint());
  return true;
}

void TdxRichEditMouseDefaultState::HandleMouseDown(TdxRichEditHitTestResultCore* AHit) {
  // A branch below may switch states, which makes the controller let go of this object while the
  // method is still running on it. The reference keeps it alive until the return.
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  if (TryActivateHotZone(AHit))
    return;
  TdxEnhancedSelectionManager manager(DocumentModel()->ActivePieceTable());
  // The manager first proposes a row and then confirms that it may be resized. Resizing is tried
  // before the selection tests, because a press on a border also lies on or beside a cell that
  // they could claim.
  if (TdxTableRowViewInfoBase* row = manager.CalculateTableRowToResize(AHit);
      row && manager.ShouldResizeTableRow(Control(), AHit, row)) {
    BeginResizeTableRowState(AHit, row);
    return;
  }
  // The column is only lent to the test; its ownership moves to the drag state once resizing is
  // certain. If the test fails the column is freed and the chain goes on.
  if (std::unique_ptr<TdxVirtualTableColumn> column =
          manager.CalculateTableCellsToResizeHorizontally(AHit);
      column && manager.ShouldResizeTableCellsHorizontally(Control(), AHit, column.get())) {
    BeginResizeTableCellsHorizontallyState(AHit, std::move(column));
    return;
  }
  // The order sets the priority, and only one branch runs. Ctrl is tested before Shift: with both
  // held, an existing selection gains a further range, while a bare caret fails ShouldAddSelection
  // and the Shift branch extends from it.
  if (manager.ShouldSelectEntireTableColumn(AHit))
    BeginTableColumnsSelectionState(AHit);
  else if (manager.ShouldSelectEntireTableRow(AHit))
    SelectTableRow(AHit);
  else if (manager.ShouldSelectEntireTableCell(AHit))
    BeginTableCellsSelectionState(AHit);
  else if (ShouldSelectFloatingObject(AHit))
    SelectFloatingObject(AHit, true);
  else if (manager.ShouldSelectEntireRow(AHit))
    SelectLine(AHit);
  else if (ShouldAddSelection())
    AddSelection(AHit);
  else if (IsKeyHeld(TShiftStateItem::Shift)) {
    // A link that takes the click ends the press, and the selection is not extended as well.
    if (!TryHandleHyperlinkClick(AHit))
      ExtendSelectionToHit(AHit);
  } else if (IsInlinePictureHit(AHit)) {
    if (!TryHandleHyperlinkClick(AHit))
      SelectInlinePicture(AHit);
  } else if (IsInActivePieceTable(AHit))
    BeginSelectionOrDrag(AHit);
  else if (ShouldDeactivateTextBox(AHit))
    ActivateOuterPieceTable(AHit);
}

bool TdxRichEditMouseDefaultState::ShouldDeactivateTextBox(TdxRichEditHitTestResultCore* AHit) {
  TdxPieceTable* active = DocumentModel()->ActivePieceTable();
  // Only a text box can be left this way; a header or footer being edited stays active after a
  // press outside it.
  if (!AHit || AHit->DetailsLevel() == TLevel::None || !active->IsTextBox())
    return false;
  TdxFloatingObjectBox* box = AHit->FloatingObjectBox();
  // A floating box reports the piece table that its anchor lies in. An object anchored in the
  // edited text box therefore counts as inside it, while no object, or an object of another text,
  // means that the press fell outside.
  return !box || box->PieceTable() != active;
}

void TdxRichEditMouseDefaultState::ActivateOuterPieceTable(TdxRichEditHitTestResultCore* AHit) {
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  // Remembered for the test at the end: the press is handled again only if the active piece table
  // really changed. Otherwise the same press would come back here without end.
  TdxPieceTable* active = DocumentModel()->ActivePieceTable();
  // Selecting an object of another piece table already makes that table active, so nothing more is
  // needed. No drag starts from this press.
  if (TdxFloatingObjectBox* box = AHit->FloatingObjectBox(); box && box->PieceTable() != active) {
    SelectFloatingObject(AHit, false);
    return;
  }
  // Copied before the change, because the new layout makes the hit's boxes stale while the point
  // stays good.
  const TPoint point = AHit->PhysicalPoint();
  {
    // The inner block closes the control's update before the press is handled again, so the
    // renewed hit test does not run inside the batch.
    IdxRichEditControl* control = Control();
    control->BeginUpdate();
    ScopeClose end([control] { control->EndUpdate(); });
    auto* textBox = dynamic_cast<TdxTextBoxContentType*>(active->ContentType());
    // The text to return to is the one holding the box's anchor, which may itself be a header or
    // another text box. Without an anchor in a paragraph the main text is taken.
    TdxFloatingObjectAnchorRun* anchor = textBox ? textBox->AnchorRun() : nullptr;
    if (anchor && anchor->Paragraph())
      Controller()->ChangeActivePieceTable(
          static_cast<TdxPieceTable*>(anchor->Paragraph()->PieceTable()), AHit);
    else
      Controller()->ChangeActivePieceTable(DocumentModel()->MainPieceTable(), nullptr);
    ClearMultiSelection();
    PlaceCaretToPhysicalPoint(point);
  }
  // The press itself, now in the piece table it lies in.
  if (DocumentModel()->ActivePieceTable() != active)
    HandleMouseDown(point);
}

void TdxRichEditMouseDefaultState::BeginResizeTableRowState(TdxRichEditHitTestResultCore* AHit,
                                                            TdxTableRowViewInfoBase* ATableRow) {
  BeginMouseDragState(AHit, new TdxResizeTableRowMouseHandlerState(Controller(), AHit, ATableRow));
}

void TdxRichEditMouseDefaultState::BeginResizeTableCellsHorizontallyState(
    TdxRichEditHitTestResultCore* AHit, std::unique_ptr<TdxVirtualTableColumn> AColumn) {
  // The column is moved into the new state, so the caller's pointer is empty from here on.
  BeginMouseDragState(AHit, new TdxResizeTableVirtualColumnMouseHandlerState(Controller(), AHit,
                                                                             std::move(AColumn)));
}

void TdxRichEditMouseDefaultState::BeginTableColumnsSelectionState(
    TdxRichEditHitTestResultCore* AHit) {
  // With Ctrl and an existing selection the columns join it. The range has to be open before the
  // command below writes its selection.
  if (ShouldAddSelection())
    BeginMultiSelection();
  // Needs a hit with a table cell; the column test that leads here answers for that.
  TdxTableCell* cell = AHit->TableCell()->Cell();
  // A merged cell can cover several columns, so its start and end are asked for separately and the
  // whole width is selected. The start is also handed to the drag state as the column to extend
  // from.
  const int32_t start = cell->GetStartColumnIndexConsiderRowGrid();
  TdxSelectTableColumnsCommand command(Control());
  command.SetRows(&cell->Table()->Rows());
  command.SetStartColumnIndex(start);
  command.SetEndColumnIndex(cell->GetEndColumnIndexConsiderRowGrid(start));
  // The rows and columns are given explicitly above; the command is not to work out a range of its
  // own.
  command.SetCanCalculateExecutionParameters(false);
  command.Execute();
  BeginMouseDragState(
      AHit, new TdxContinueSelectionByTableColumnsMouseHandlerState(
                Controller(), TdxBoxAccessorKind::Box, AHit, start, cell->Table()->NestedLevel()));
}

void TdxRichEditMouseDefaultState::SelectTableRow(TdxRichEditHitTestResultCore* AHit) {
  if (ShouldAddSelection())
    BeginMultiSelection();
  TdxTableRow* row = AHit->TableRow()->Row();
  TdxTable* table = row->Table();
  // If the row's first cell continues a vertical merge, the row where the merge begins is taken:
  // for row 4 inside a merge begun at row 2, the index is 2. The command and the drag that follows
  // both start from it.
  const int32_t index = table->GetFirstCellInVerticalMergingGroup(row->FirstCell())->RowIndex();
  TdxSelectTableRowCommand command(Control());
  command.SetCanCalculateExecutionParameters(false);
  // Keeps the view from scrolling to the caret while the button is still down.
  command.SetShouldEnsureCaretVisibleVerticallyAfterUpdate(false);
  command.SetRows(&table->Rows());
  command.SetStartRowIndex(index);
  command.SetEndRowIndex(index);
  command.Execute();
  // Held by its own type because the start row is set afterwards, and that has to happen before
  // the state is handed to the helper.
  IntfPtr<TdxContinueSelectionByStartTableRowsMouseHandlerState> rows(
      new TdxContinueSelectionByStartTableRowsMouseHandlerState(Controller(),
                                                                TdxBoxAccessorKind::Row, AHit));
  rows->SetStartRowIndex(index);
  BeginMouseDragState(AHit, rows.Get());
}

void TdxRichEditMouseDefaultState::BeginTableCellsSelectionState(
    TdxRichEditHitTestResultCore* AHit) {
  if (ShouldAddSelection())
    BeginMultiSelection();
  // Scrolling to the caret is turned off before and after the update, so the cell stays under the
  // pointer for the drag that may follow.
  TdxSelectTableCellCommand command(Control());
  command.SetCell(AHit->TableCell()->Cell());
  command.SetShouldEnsureCaretVisibleVerticallyBeforeUpdate(false);
  command.SetShouldEnsureCaretVisibleVerticallyAfterUpdate(false);
  command.Execute();
  BeginMouseDragState(AHit, new TdxContinueSelectionByStartTableCellsMouseHandlerState(
                                Controller(), TdxBoxAccessorKind::Box, AHit));
}

void TdxRichEditMouseDefaultState::SelectFloatingObject(TdxRichEditHitTestResultCore* AHit,
                                                        bool AAllowDrag) {
  // Callers must have a floating object in the hit. AAllowDrag is false for a right click and for
  // a press that leaves a text box: the object is then selected, but no drag is prepared.
  TdxFloatingObjectBox* box = AHit->FloatingObjectBox();
  auto* pieceTable = static_cast<TdxPieceTable*>(box->PieceTable());
  // An object of another piece table (a header's, a text box's) is
  // selected in its own. That lays the pages out again: the press is hit
  // anew, for the boxes of the old layout are gone.
  std::unique_ptr<TdxRichEditHitTestResultCore> renewed;
  if (pieceTable != DocumentModel()->ActivePieceTable()) {
    Controller()->ChangeActivePieceTable(pieceTable, AHit);
    // The switch may not take effect, for instance for a header that no page area of the hit
    // shows. Nothing is selected then, since the position would belong to another text.
    if (pieceTable != DocumentModel()->ActivePieceTable())
      return;
    // The renewed hit may find a different object or none at all; the method goes on only with an
    // object of the wanted piece table. The local pointer owns this hit for the rest of the
    // method.
    renewed = CalculateHitTest(AHit->PhysicalPoint());
    if (!renewed || !renewed->FloatingObjectBox() ||
        renewed->FloatingObjectBox()->PieceTable() != pieceTable)
      return;
    AHit = renewed.get();
    box = AHit->FloatingObjectBox();
  }
  const int32_t position = box->GetFirstPosition(pieceTable).LogPosition();
  // An object takes one position: one at 30 is selected as 30 to 31. This comes before the text
  // box test, so if entering the box fails the object is left selected.
  SetSelection(position, position + 1, true);
  TdxFloatingObjectAnchorRun* anchor = box->GetFloatingObjectRun();
  // A click in a text box's text area enters it; its frame selects it.
  if (IsTextBoxContentHit(box, AHit->LogicalPoint()) && TryActivateTextBox(anchor, AHit))
    return;
  // The drag test runs on the selection just made. While a text box is being edited,
  // IsHitInsideSelection judges by the text instead of the object, so it can still refuse here.
  if (!AAllowDrag || !IsHitInsideSelection(AHit))
    return;
  // Only an object with an anchor run moves: a framed paragraph has none.
  IntfPtr<TdxRichEditMouseCustomState> drag;
  // If the selection cannot be dragged the pointer stays null, and the helper state is started
  // with no drag state behind it.
  if (TdxDragFloatingObjectManuallyMouseHandlerState::CanDrag(DocumentModel()))
    drag = IntfPtr<TdxRichEditMouseCustomState>(
        new TdxDragFloatingObjectManuallyMouseHandlerState(Controller(), AHit));
  IntfPtr<TdxBeginContentDragHelperState> helper(
      new TdxBeginContentDragHelperState(Controller(), drag.Get(), AHit->PhysicalPoint()));
  // A release without a drag must leave the object selected; a press on already selected text asks
  // for the opposite.
  helper->SetResetSelectionOnMouseUp(false);
  Controller()->SwitchStateCore(helper.Get(), AHit->PhysicalPoint());
}

bool TdxRichEditMouseDefaultState::IsTextBoxContentHit(TdxFloatingObjectBox* ABox,
                                                       TPoint ALogicalPoint) {
  // Without an anchor run, text box content or a layout for that content there is no inner text to
  // enter, so the hit counts as one on the object.
  TdxFloatingObjectAnchorRun* anchor = ABox->GetFloatingObjectRun();
  if (!anchor || !dynamic_cast<TdxTextBoxFloatingObjectContent*>(anchor->Content()) ||
      !ABox->DocumentLayout())
    return false;
  // The manager tells whether this point selects the object, as on its frame; any other point
  // belongs to the text. The point is logical, not physical.
  return !TdxEnhancedSelectionManager(DocumentModel()->ActivePieceTable())
              .ShouldSelectFloatingObject(ABox, ALogicalPoint);
}

bool TdxRichEditMouseDefaultState::TryActivateTextBox(TdxFloatingObjectAnchorRun* AAnchor,
                                                      TdxRichEditHitTestResultCore* AHit) {
  auto* content =
      AAnchor ? dynamic_cast<TdxTextBoxFloatingObjectContent*>(AAnchor->Content()) : nullptr;
  // Pictures and objects without an anchor end here, and the caller goes on to prepare a drag.
  if (!content)
    return false;
  IdxRichEditControl* control = Control();
  // One batch covers the change of piece table, the layout steps and the caret, and it closes on
  // return.
  control->BeginUpdate();
  ScopeClose end([control] { control->EndUpdate(); });
  // Taken before the piece table changes, as the hit may describe boxes that are gone afterwards.
  const TPoint point = AHit->PhysicalPoint();
  Controller()->ChangeActivePieceTable(
      static_cast<TdxPieceTable*>(content->TextBox()->PieceTable()), AHit);
  ClearMultiSelection();
  // Entering the box lays its text out again: the caret is placed in the
  // new layout (its pages shown as a paint would), not in a half-built one.
  TdxInnerRichEditControl* inner = Controller()->InnerControl();
  inner->BeginDocumentRendering();
  inner->EndDocumentRendering();
  // Only the page under the point is completed. With no page there the step is skipped, and the
  // caret command still runs.
  if (TdxRichEditView* view = inner->ActiveView())
    if (TdxPageViewInfo* page = view->GetPageViewInfoFromPoint(point, false))
      view->EnsurePageSecondaryFormattingComplete(page->Page());
  PlaceCaretToPhysicalPoint(point);
  return true;
}

void TdxRichEditMouseDefaultState::SelectLine(TdxRichEditHitTestResultCore* AHit) {
  // The line replaces the selection even with Ctrl held, unlike table rows, columns and cells,
  // which can join an existing one.
  TdxSelectLineCommand command(Control());
  command.SetPhysicalPoint(AHit->PhysicalPoint());
  command.Execute();
  ClearMultiSelection();
  BeginMouseDragState(AHit, new TdxContinueSelectionByLinesMouseHandlerState(
                                Controller(), TdxBoxAccessorKind::Row, AHit));
}

void TdxRichEditMouseDefaultState::AddSelection(TdxRichEditHitTestResultCore* AHit) {
  // A further range has to lie in the text being edited, so a Ctrl press elsewhere does nothing.
  if (!IsInActivePieceTable(AHit))
    return;
  BeginMultiSelection();
  BeginCharacterSelection(AHit);
}

void TdxRichEditMouseDefaultState::ExtendSelectionToHit(TdxRichEditHitTestResultCore* AHit) {
  // The selection cannot reach into another piece table; a Shift press there leaves it as it is.
  if (!IsInActivePieceTable(AHit))
    return;
  TdxExtendSelectionToPhysicalPointCommand command(Control());
  command.SetPhysicalPoint(AHit->PhysicalPoint());
  command.Execute();
}

void TdxRichEditMouseDefaultState::SelectInlinePicture(TdxRichEditHitTestResultCore* AHit) {
  // Like a floating object, the picture takes a single position, so the range below is position to
  // position + 1.
  const int32_t position = AHit->Box()->GetFirstPosition(HitPieceTable(AHit)).LogPosition();
  SetSelection(position, position + 1, true);
  // Tested after the fact because the validation inside SetSelection may have adjusted the ends.
  // With false the picture stays selected when the button is released without a drag.
  if (IsHitInsideSelection(AHit))
    BeginContentDrag(AHit, false);
}

void TdxRichEditMouseDefaultState::BeginSelectionOrDrag(TdxRichEditHitTestResultCore* AHit) {
  // A press on selected content may be the start of moving it, so the selection is kept for now.
  // The true flag asks for it to be reset if the button comes up without a drag.
  if (IsHitInsideSelection(AHit)) {
    BeginContentDrag(AHit, true);
    return;
  }
  ClearMultiSelection();
  BeginCharacterSelection(AHit);
}

void TdxRichEditMouseDefaultState::BeginCharacterSelection(TdxRichEditHitTestResultCore* AHit) {
  IntfPtr<TdxRichEditMouseCustomState> characters(
      new TdxContinueSelectionByCharactersMouseHandlerState(Controller(),
                                                            TdxBoxAccessorKind::Character, AHit));
  IntfPtr<TdxBeginMouseDragHyperlinkClickHandleHelperState> helper(
      new TdxBeginMouseDragHyperlinkClickHandleHelperState(Controller(), characters.Get(),
                                                           AHit->PhysicalPoint()));
  // The switch comes before the caret is placed, unlike in the table and line selections, which
  // run their command first.
  Controller()->SwitchStateCore(helper.Get(), AHit->PhysicalPoint());
  TdxPlaceCaretToPhysicalPointCommand2 command(Control());
  command.SetPhysicalPoint(AHit->PhysicalPoint());
  // Spares the ranges already gathered: AddSelection arrives here with a fresh range open, and
  // clearing at this point would undo the Ctrl press.
  command.SetSuppressClearOutdatedSelectionItems(true);
  command.Execute();
}

void TdxRichEditMouseDefaultState::BeginContentDrag(TdxRichEditHitTestResultCore* AHit,
                                                    bool AResetSelectionOnMouseUp) {
  // A missing owner counts as one without the system's drag and drop, so the control follows the
  // drag itself. If that is not allowed, the method leaves without a switch: the selection stays
  // and this state remains current.
  IdxInnerRichEditControlOwner* owner = Controller()->InnerControl()->InnerOwner();
  const bool standard = owner && owner->UsesOleDragDrop();
  TdxRichEditBehaviorOptions* behavior = Controller()->InnerControl()->Options()->Behavior();
  // A drag the control follows itself drops here only: it needs both.
  if (!standard && !(behavior->DragAllowed() && behavior->DropAllowed()))
    return;
  IntfPtr<TdxRichEditMouseCustomState> drag =
      standard ? IntfPtr<TdxRichEditMouseCustomState>(
                     new TdxDragContentStandardMouseHandlerState(Controller()))
               : IntfPtr<TdxRichEditMouseCustomState>(
                     new TdxDragContentManuallyMouseHandlerState(Controller()));
  IntfPtr<TdxBeginContentDragHelperState> helper(
      new TdxBeginContentDragHelperState(Controller(), drag.Get(), AHit->PhysicalPoint()));
  helper->SetResetSelectionOnMouseUp(AResetSelectionOnMouseUp);
  Controller()->SwitchStateCore(helper.Get(), AHit->PhysicalPoint());
}

void TdxRichEditMouseDefaultState::DoDragEnter(TdxDragEventArgs& AArgs) {
  if (!AArgs.Data)
    return;
  // A drag of this control's own selection is its standard drag state's
  // for the whole loop; what arrives here comes from elsewhere (another
  // program or another editor) and is pasted as a copy.
  IntfPtr<TdxDragExternalContentMouseHandlerState> state(
      new TdxDragExternalContentMouseHandlerState(Controller()));
  TdxRichEditBehaviorOptions* behavior = Controller()->InnerControl()->Options()->Behavior();
  // A drop needs the option, an editable control and data that the new state can use. If one is
  // missing this state stays current and the arguments' effect is left untouched.
  if (!behavior->DropAllowed() || !Controller()->InnerControl()->IsEditable() ||
      !state->CanDropData(AArgs))
    return;
  Controller()->SwitchStateCore(state.Get(), TPoint{AArgs.X, AArgs.Y});
  // The new state answers the entering drag at once.
  state->DoDragEnter(AArgs);
}

// ---- Double and triple clicks ---------------------------------------------------------

std::unique_ptr<TdxRichEditHitTestResultCore>
TdxRichEditMouseDefaultState::PageAreaHitTest(TPoint APoint) {
  TdxRichEditView* view = Controller()->InnerControl()->ActiveView();
  if (!view)
    return nullptr;
  // The page and page area must be hit exactly, so a double click between pages enters nothing,
  // while a character may be merely the nearest. Searching every piece table is what lets a header
  // be found while the main text is active.
  TdxRichEditHitTestRequest request =
      TdxRichEditHitTestRequest::Create(DocumentModel()->ActivePieceTable());
  request.PhysicalPoint = APoint;
  request.DetailsLevel = TLevel::Character;
  request.Accuracy = TdxHitTestAccuracy::ExactPage | TdxHitTestAccuracy::ExactPageArea;
  request.SearchAnyPieceTable = true;
  std::unique_ptr<TdxRichEditHitTestResultCore> result = view->HitTestCore(request, false);
  // A result that is not null has a page area, which ShouldActivatePieceTable and the double click
  // handler use without testing again.
  if (!result || !result->IsValid(TLevel::PageArea) || !result->PageArea())
    return nullptr;
  return result;
}

bool TdxRichEditMouseDefaultState::ShouldActivatePieceTable(TdxRichEditHitTestResultCore* AHit) {
  TdxPieceTable* active = DocumentModel()->ActivePieceTable();
  if (AHit->PageArea()->PieceTable() == active)
    return false;
  // Over a floating object only a text box with a text of its own other than the active one can be
  // entered. A picture gives false, and the double click goes on to select text.
  if (TdxFloatingObjectBox* box = AHit->FloatingObjectBox()) {
    TdxFloatingObjectAnchorRun* anchor = box->GetFloatingObjectRun();
    auto* content =
        anchor ? dynamic_cast<TdxTextBoxFloatingObjectContent*>(anchor->Content()) : nullptr;
    return content && content->TextBox()->PieceTable() != active;
  }
  // With no object in the way the area is another text of the page, such as a header, and only the
  // print layout view lets a double click enter it.
  return dynamic_cast<TdxPrintLayoutView*>(Controller()->InnerControl()->ActiveView()) != nullptr;
}

void TdxRichEditMouseDefaultState::HandleMouseDoubleClick(const TdxMouseEventArgs& AArgs) {
  if (!Control() || !DocumentModel())
    return;
  // SelectTableRow and SelectWord ask for Ctrl through IsKeyHeld, so the keys of this click have
  // to be in place before they run.
  FPressShift = AArgs.Shift;
  struct TReset {
    TShiftState& Shift;
    ~TReset() { Shift = TShiftState{}; }
  } reset{FPressShift};
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  // A double click on a header, a footer or a text box's text enters it.
  if (std::unique_ptr<TdxRichEditHitTestResultCore> area = PageAreaHitTest(AArgs.MousePos);
      area && ShouldActivatePieceTable(area.get())) {
    auto* pieceTable = static_cast<TdxPieceTable*>(area->PageArea()->PieceTable());
    // The section and page index tell the command which header or footer is meant; -1 stands for a
    // hit without a page.
    TdxChangeActivePieceTableCommand command(Control(), pieceTable, area->PageArea()->Section(),
                                             area->Page() ? area->Page()->PageIndex() : -1);
    command.Execute();
    return;
  }
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = CalculateHitTest(AArgs.MousePos);
  if (!hit || !hit->IsValid(TLevel::Character) || !IsInActivePieceTable(hit.get()))
    return;
  TdxEnhancedSelectionManager manager(DocumentModel()->ActivePieceTable());
  // The zones are those of a single press, each selecting one step more: the cell zone takes the
  // row, the line zone takes the paragraph, and plain text takes the word.
  if (manager.ShouldSelectEntireTableCell(hit.get()))
    SelectTableRow(hit.get());
  else if (manager.ShouldSelectEntireRow(hit.get()))
    SelectParagraph(hit.get());
  else
    SelectWord(hit.get());
}

void TdxRichEditMouseDefaultState::SelectParagraph(TdxRichEditHitTestResultCore* AHit) {
  IntfPtr<TdxRichEditMouseCustomState> paragraphs(
      new TdxContinueSelectionByParagraphsMouseHandlerState(Controller(),
                                                            TdxBoxAccessorKind::Character, AHit));
  IntfPtr<TdxRichEditBeginMouseDragHelperState> helper(new TdxRichEditBeginMouseDragHelperState(
      Controller(), paragraphs.Get(), AHit->PhysicalPoint()));
  // The switch comes first, and the paragraph is then selected while the helper is already the
  // current state.
  Controller()->SwitchStateCore(helper.Get(), AHit->PhysicalPoint());
  TdxParagraphsDocumentModelIterator iterator(DocumentModel()->ActivePieceTable());
  // The paragraph is found from the start of the selection, not from the hit, so this relies on
  // the earlier press having put the selection there.
  SelectByIterator(&iterator, DocumentModel()->Selection()->Start(), false);
}

void TdxRichEditMouseDefaultState::SelectWord(TdxRichEditHitTestResultCore* AHit) {
  // Read before the state switch and before the selection changes, since both the keys and the
  // length of the selection enter into it.
  const bool add = ShouldAddSelection();
  IntfPtr<TdxRichEditMouseCustomState> words(new TdxContinueSelectionByWordsMouseHandlerState(
      Controller(), TdxBoxAccessorKind::Character, AHit));
  IntfPtr<TdxRichEditBeginMouseDragHelperState> helper(
      new TdxRichEditBeginMouseDragHelperState(Controller(), words.Get(), AHit->PhysicalPoint()));
  Controller()->SwitchStateCore(helper.Get(), AHit->PhysicalPoint());
  TdxWordsDocumentModelIterator iterator(DocumentModel()->ActivePieceTable());
  // When adding, the word is found from the character under the pointer, as the selection's start
  // may belong to another range. Without a character, the word at the selection's start replaces
  // the whole selection.
  if (add && AHit->Character())
    SelectByIterator(&iterator,
                     AHit->Character()->GetFirstPosition(HitPieceTable(AHit)).LogPosition(), true);
  else
    SelectByIterator(&iterator, DocumentModel()->Selection()->Start(), false);
}

void TdxRichEditMouseDefaultState::HandleMouseTripleClick(const TdxMouseEventArgs& AArgs) {
  if (!Control() || !DocumentModel())
    return;
  IntfPtr<TdxRichEditMouseCustomState> self(this);
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = CalculateHitTest(AArgs.MousePos);
  if (!hit || !hit->IsValid(TLevel::Character) || !IsInActivePieceTable(hit.get()))
    return;
  // In the zone beside the lines, one, two and three clicks select the line, the paragraph and
  // everything. Within the text a third click widens the word to its paragraph.
  if (TdxEnhancedSelectionManager(DocumentModel()->ActivePieceTable())
          .ShouldSelectEntireRow(hit.get()))
    TdxSelectAllCommand(Control()).Execute();
  else
    SelectParagraph(hit.get());
}

// ---- The context menu and hover ------------------------------------------------------

bool TdxRichEditMouseDefaultState::HandlePopupMenu(const TdxMouseEventArgs& AArgs) {
  // False is returned for another button, a missing control or model, or a character hit in
  // another piece table. A point with no character gives true and leaves the selection alone.
  if (!AArgs.Buttons.Contains(TdxMouseButton::Right))
    return false;
  if (!Control() || !DocumentModel())
    return false;
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = CalculateHitTest(AArgs.MousePos);
  if (!hit || !hit->IsValid(TLevel::Character))
    return true;
  // The second test takes in objects that the first one refuses, as long as no text box is being
  // edited.
  if (ShouldSelectFloatingObject(hit.get()) ||
      (hit->FloatingObjectBox() && !DocumentModel()->ActivePieceTable()->IsTextBox())) {
    // An object that is already selected is left as it is; otherwise it is selected without
    // preparing a drag, since a right click does not move it.
    if (!IsFloatingObjectSelected(hit->FloatingObjectBox()))
      SelectFloatingObject(hit.get(), false);
    return true;
  }
  if (!IsInActivePieceTable(hit.get()))
    return false;
  // A right click inside the selection keeps it, so the menu can act on it; one outside drops the
  // ranges and moves the caret there.
  if (hit->Character() &&
      !IsMouseDownInSelection(
          hit->Character()->GetFirstPosition(HitPieceTable(hit.get())).LogPosition())) {
    ClearMultiSelection();
    PlaceCaretToPhysicalPoint(hit->PhysicalPoint());
  }
  return true;
}

TdxRichEditCursors TdxRichEditMouseDefaultState::CalculateCursor(TdxRichEditHitTestResultCore* AHit,
                                                                 TPoint APoint) {
  TdxInnerRichEditControl* inner = Controller()->InnerControl();
  TdxRichEditView* view = inner->ActiveView();
  if (!view)
    return TdxRichEditCursors::Default;
  // This is the field noted by the last hover update, which is why UpdateHover calls the base
  // before asking for a cursor.
  TdxField* field = Controller()->ActiveField();
  TdxPieceTable* pieceTable = DocumentModel()->ActivePieceTable();
  // The hand appears only while the modifier keys for links are down and the field is a link of
  // the active piece table. Over a link without those keys the usual cursor is worked out.
  if (field && pieceTable->IsHyperlinkField(field) && inner->IsHyperlinkModifierKeysPress())
    return TdxRichEditCursors::Hand;
  TdxTableBorderCursorQuery query(Control(), pieceTable);
  return TdxMouseCursorCalculator(view, &query).Calculate(AHit, APoint);
}

void TdxRichEditMouseDefaultState::UpdateHover(const TdxMouseEventArgs& AArgs, TPoint APoint,
                                               TdxRichEditHitTestResultCore* AHitTestResult) {
  // The base notes the field under the mouse in the controller. Run after the cursor was chosen,
  // it would leave the hand one move behind the pointer.
  TdxRichEditMouseCustomState::UpdateHover(AArgs, APoint, AHitTestResult);
  if (IdxRichEditControl* control = Control(); control && DocumentModel())
    control->SetCursor(CalculateCursor(AHitTestResult, APoint));
}

} // namespace zendrel
