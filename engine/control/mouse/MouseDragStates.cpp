/*
 * Carries document content through a drag: it tests whether a point can take a drop, moves a drag
 * caret there, picks copy or move and runs the command that performs the drop. ContinueDrag and
 * CommitDrag share one path (hit test, CanDropTo, DropPosition); the first gives feedback, the
 * second changes the document. FCaretLogPosition links successive moves, so the caret is hidden at
 * its old place before it shows at the new one. The standard states feed drag-and-drop callbacks
 * into that path and return to the default state when the drag ends.
 */
#include "engine/control/mouse/MouseDragStates.h"

#include <memory>

#include "engine/commands/ClipboardCommands.h"
#include "engine/commands/DragDropCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/control/mouse/DragAndDropDataObject.h"
#include "engine/layout/Box.h"
#include "engine/layout/Page.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/ContentType.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/CopySelectionManager.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PasteSource.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "platform/text/Encoding.h"

namespace zendrel {

namespace {

using TLevel = TdxDocumentLayoutDetailsLevel;

// Null when the control has no options; callers take that as permission refused.
TdxRichEditBehaviorOptions* BehaviorOf(TdxRichEditMouseController* AController) {
  TdxRichEditControlOptionsBase* options = AController->InnerControl()->Options();
  return options ? options->Behavior() : nullptr;
}

bool DropAllowed(TdxRichEditMouseController* AController) {
  TdxRichEditBehaviorOptions* behavior = BehaviorOf(AController);
  return behavior && behavior->DropAllowed();
}

// One effect of the four is enough for the hand. An empty set and NoEffect both give the default
// cursor.
TdxRichEditCursors CursorOf(TdxDragDropEffects AEffects) {
  const bool effect =
      AEffects.Contains(TdxDragDropEffect::Copy) || AEffects.Contains(TdxDragDropEffect::Link) ||
      AEffects.Contains(TdxDragDropEffect::Move) || AEffects.Contains(TdxDragDropEffect::Scroll);
  return effect ? TdxRichEditCursors::Hand : TdxRichEditCursors::Default;
}

// Holds the None member, so it differs from an empty set: the external state looks for None to
// recognise a refusal.
const TdxDragDropEffects NoEffect{TdxDragDropEffect::None};

} // namespace

// ---- Where a drop may land ----------------------------------------------------------

bool TdxDragContentMouseHandlerStateCalculator::CanDropContentTo(
    TdxRichEditHitTestResultCore* AHitTestResult, TdxCustomPieceTable* APieceTable) {
  // Box level is the minimum because DropPosition falls back to the box when the hit has no
  // character.
  if (!AHitTestResult || !AHitTestResult->IsValid(TLevel::Box))
    return false;
  // The plain case: the page area under the point shows the piece table that is to take the drop.
  if (AHitTestResult->PageArea() && AHitTestResult->PageArea()->PieceTable() == APieceTable)
    return true;
  // A text box's piece table can fail the page area test, so it is matched through the floating
  // object under the point: box, anchor run, content, then piece table.
  auto* pieceTable = static_cast<TdxPieceTable*>(APieceTable);
  if (!pieceTable || !pieceTable->IsTextBox())
    return false;
  TdxFloatingObjectBox* box = AHitTestResult->FloatingObjectBox();
  TdxFloatingObjectAnchorRun* anchor = box ? box->GetFloatingObjectRun() : nullptr;
  // Null for a floating object with other content than a text box, which refuses the drop.
  auto* content =
      anchor ? dynamic_cast<TdxTextBoxFloatingObjectContent*>(anchor->Content()) : nullptr;
  return content && content->TextBox()->PieceTable() == APieceTable;
}

// ---- The drag caret -------------------------------------------------------------------

void TdxRichEditDragCaretVisualizer::Start() {
  FControl->CreateDragCaret();
}

void TdxRichEditDragCaretVisualizer::Finish() {
  FControl->DestroyDragCaret();
}

// Does nothing while no drag caret exists. The position and the hidden flag go in before the draw
// call, which takes no arguments of its own.
void TdxRichEditDragCaretVisualizer::DrawAt(int32_t ACaretLogPosition, bool AHidden) {
  TdxDragCaret* caret = FControl->DragCaret();
  if (!caret)
    return;
  caret->SetLogPosition(ACaretLogPosition);
  caret->SetHidden(AHidden);
  FControl->DrawDragCaret();
}

// Acts on a hidden caret only, so repeated calls don't draw again. A visible caret ignores the new
// position; to move it, hide it first.
void TdxRichEditDragCaretVisualizer::ShowCaret(int32_t ACaretLogPosition) {
  TdxDragCaret* caret = FControl->DragCaret();
  if (caret && caret->Hidden())
    DrawAt(ACaretLogPosition, false);
}

// The counterpart of ShowCaret: it draws only if the caret is visible, and needs the position at
// which it was shown.
void TdxRichEditDragCaretVisualizer::HideCaret(int32_t ACaretLogPosition) {
  TdxDragCaret* caret = FControl->DragCaret();
  if (caret && !caret->Hidden())
    DrawAt(ACaretLogPosition, true);
}

// ---- Content drags ----------------------------------------------------------------------

TdxDragContentMouseHandlerStateBase::TdxDragContentMouseHandlerStateBase(
    TdxRichEditMouseController* AController)
    : TdxCancellableDragMouseHandlerStateBase(AController),
      FCalculator(AController->CreateDragContentMouseHandlerStateCalculator()),
      FCaretVisualizer(
          std::make_unique<TdxRichEditDragCaretVisualizer>(AController->InnerControl())) {}

TdxDragContentMouseHandlerStateBase::~TdxDragContentMouseHandlerStateBase() = default;

TdxDocumentLayoutDetailsLevel TdxDragContentMouseHandlerStateBase::GetHitTestDetailsLevel() {
  return TLevel::Character;
}

void TdxDragContentMouseHandlerStateBase::Start() {
  TdxCancellableDragMouseHandlerStateBase::Start();
  // -1 is no log position, so the first valid move differs from it even at position 0 and places
  // the caret.
  FCaretLogPosition = -1;
}

void TdxDragContentMouseHandlerStateBase::Finish() {
  TdxCancellableDragMouseHandlerStateBase::Finish();
  if (IdxRichEditControl* control = Control())
    control->Redraw();
}

void TdxDragContentMouseHandlerStateBase::BeginVisualFeedback() {
  FCaretVisualizer->Start();
}

void TdxDragContentMouseHandlerStateBase::EndVisualFeedback() {
  FCaretVisualizer->Finish();
}

void TdxDragContentMouseHandlerStateBase::ShowVisualFeedback() {
  FCaretVisualizer->ShowCaret(FCaretLogPosition);
}

void TdxDragContentMouseHandlerStateBase::HideVisualFeedback() {
  FCaretVisualizer->HideCaret(FCaretLogPosition);
}

// The effect the keys ask for, before the source's allowed effects narrow it: Ctrl copies,
// anything else moves.
TdxDragDropEffects TdxDragContentMouseHandlerStateBase::CalculateEffect(TShiftState AKeyState) {
  return AKeyState.Contains(TShiftStateItem::Ctrl) ? TdxDragDropEffects{TdxDragDropEffect::Copy}
                                                   : TdxDragDropEffects{TdxDragDropEffect::Move};
}

TdxRichEditCursors
TdxDragContentMouseHandlerStateBase::CalculateMouseCursor(TShiftState AKeyState) {
  return CursorOf(CalculateEffect(AKeyState));
}

bool TdxDragContentMouseHandlerStateBase::CanDropData(const TdxDragEventArgs& AArgs) {
  return CanDropDataObject(CreateDataObjectAdapter(AArgs.Data));
}

// Builds the paste command only to ask whether it could run with this data; nothing is pasted
// here.
bool TdxDragContentMouseHandlerStateBase::CanDropDataObject(IdxDataObject* ADataObject) {
  if (!ADataObject || !Control())
    return false;
  TdxPasteDataObjectCoreCommand command(Control(), ADataObject);
  return command.CanExecute();
}

// Only the active piece table takes a drop, so text dragged in the body can't land in a header
// that isn't being edited.
bool TdxDragContentMouseHandlerStateBase::CanDropTo(TdxRichEditHitTestResultCore* AHitTestResult) {
  return FCalculator->CanDropContentTo(AHitTestResult, DocumentModel()->ActivePieceTable());
}

void TdxDragContentMouseHandlerStateBase::UpdateVisualState() {
  FCalculator->UpdateVisualState();
}

// Needs a hit that passed CanDropTo, since Box() is used without a null check. With no character
// under the point, the start of the box serves instead.
TdxDocumentModelPosition
TdxDragContentMouseHandlerStateBase::DropPosition(TdxRichEditHitTestResultCore* AHit) {
  auto* pieceTable = static_cast<TdxPieceTable*>(AHit->PieceTable());
  TdxDocumentModelPosition position = AHit->Character()
                                          ? AHit->Character()->GetFirstPosition(pieceTable)
                                          : AHit->Box()->GetFirstPosition(pieceTable);
  // The calculator receives the position by reference and may adjust it. Caret and drop both come
  // through here, so they agree on the place.
  FCalculator->UpdateDocumentModelPosition(position);
  return position;
}

// The data object is ignored here: both commands work from the control and the target position.
// The state for outside content overrides this to use the data.
std::unique_ptr<TdxCommand>
TdxDragContentMouseHandlerStateBase::CreateDropCommand(const TdxDocumentModelPosition& APosition,
                                                       IdxDataObject*, bool ACopy) {
  if (ACopy)
    return std::make_unique<TdxDragCopyContentCommand>(Control(), APosition);
  return std::make_unique<TdxDragMoveContentCommand>(Control(), APosition);
}

// One step of the drag: returns the effect for the point and updates caret and cursor. A refused
// target or unusable data hides the caret and yields NoEffect.
TdxDragDropEffects
TdxDragContentMouseHandlerStateBase::ContinueDrag(TPoint APoint, TdxDragDropEffects AAllowedEffects,
                                                  TShiftState AKeyState,
                                                  IdxDataObject* ADataObject) {
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = CalculateHitTest(APoint);
  if (!CanDropDataObject(ADataObject) || !hit || !CanDropTo(hit.get())) {
    HideVisualFeedback();
    SetMouseCursor(CursorOf(NoEffect));
    return NoEffect;
  }
  // Intersects the wish with what the source permits: Ctrl gives {Copy}, which stays {Copy}
  // against {Copy, Move} but becomes empty against {Move}.
  const TdxDragDropEffects effect = CalculateEffect(AKeyState) * AAllowedEffects;
  const TdxDocumentModelPosition position = DropPosition(hit.get());
  const bool show = ShouldShowCaret(hit->LogicalPoint());
  if (position.LogPosition() != FCaretLogPosition) {
    // Must run before the field changes, because hiding uses FCaretLogPosition. Going from 12 to
    // 15, the caret is hidden at 12, the field becomes 15, and the caret shows at 15.
    HideVisualFeedback();
    FCaretLogPosition = position.LogPosition();
    UpdateVisualState();
    if (show)
      ShowVisualFeedback();
    SetMouseCursor(CursorOf(effect));
  } else if (show) {
    // Same position as before: the caret is drawn only if it had been hidden, so small moves
    // within one character cause no redraw.
    ShowVisualFeedback();
  } else {
    HideVisualFeedback();
  }
  return effect;
}

// Hit-tests the release point afresh instead of relying on the last move. False means that the
// point can't take the drop and the document is unchanged.
bool TdxDragContentMouseHandlerStateBase::CommitDrag(TPoint APoint, TShiftState AKeyState,
                                                     IdxDataObject* ADataObject) {
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = CalculateHitTest(APoint);
  if (!hit || !CanDropTo(hit.get()))
    return false;
  // The caret goes before the command runs, while its log position still refers to the text it was
  // drawn on.
  HideVisualFeedback();
  const TdxDocumentModelPosition position = DropPosition(hit.get());
  // Ctrl is read at the drop, so pressing or releasing it during the drag changes the outcome.
  std::unique_ptr<TdxCommand> command =
      CreateDropCommand(position, ADataObject, AKeyState.Contains(TShiftStateItem::Ctrl));
  command->Execute();
  return true;
}

// Packs the selection of the active piece table as RTF, plain text and helper formats, so that
// different targets can each take what they understand.
IntfPtr<IdxDataObject> TdxDragContentMouseHandlerStateBase::CreateDataObject() {
  TdxDocumentModel* model = DocumentModel();
  TdxInnerRichEditControl* inner = Controller()->InnerControl();
  TdxCopySelectionManager manager(dynamic_cast<IdxRichEditDocumentServer*>(inner));
  std::unique_ptr<TdxSelectionRangeCollection> ranges =
      model->Selection()->GetSortedSelectionCollection();
  TdxPieceTable* pieceTable = model->ActivePieceTable();
  IntfPtr<TdxDragAndDropDataObject> data(new TdxDragAndDropDataObject);
  // The formats are set between Open and Close. An exception closes the object before it travels
  // on, so it is never left open.
  data->Open();
  try {
    std::unique_ptr<TdxRtfDocumentExporterOptions> options =
        Construct<TdxRtfDocumentExporterOptions>();
    // Leaves out the closing paragraph mark, so that dropping a few words doesn't bring a
    // paragraph break along.
    options->SetExportFinalParagraphMark(TdxExportFinalParagraphMark::Never);
    const String rtf = manager.GetRtfText(pieceTable, ranges.get(), options.get(), true, true);
    // RTF is stored as bytes in the importer's default ANSI encoding, while the plain text below
    // goes in as Unicode.
    data->SetData(ClipboardFormat::Rtf,
                  TdxDocumentImporterOptions::DefaultAnsiEncoding().GetBytes(rtf));
    data->SetText(ClipboardFormat::UnicodeText,
                  manager.GetPlainText(pieceTable, ranges.get(), nullptr, nullptr));
    // Marks the data with this controller's drag source number, beside the content itself.
    data->SetText(DragSelectionFormat(), DragSelectionMark(Controller()->DragSourceNumber()));
    data->SetText(ClipboardFormat::SuppressStoreImageSize,
                  manager.GetSuppressStoreImageSizeCollection(pieceTable, ranges.get()));
  } catch (...) {
    data->Close();
    throw;
  }
  data->Close();
  return IntfPtr<IdxDataObject>(data.Get());
}

// ---- Standard drags -----------------------------------------------------------------------

void TdxDragContentStandardMouseHandlerStateBase::DoDragEnter(TdxDragEventArgs& AArgs) {
  AArgs.Effect = HandleDragOver(AArgs);
}

void TdxDragContentStandardMouseHandlerStateBase::DoDragOver(TdxDragEventArgs& AArgs) {
  AArgs.Effect = HandleDragOver(AArgs);
}

// Hides the caret but keeps the state, so the drag can come back in and continue.
void TdxDragContentStandardMouseHandlerStateBase::DoDragLeave() {
  HideVisualFeedback();
}

void TdxDragContentStandardMouseHandlerStateBase::DoDragDrop(TdxDragEventArgs& AArgs) {
  // Keeps this state alive until the method returns, since the switch at the end replaces it as
  // the controller's current state.
  IntfPtr<TdxDragContentStandardMouseHandlerStateBase> self(this);
  TdxDragContentMouseHandlerStateBase::DoDragDrop(AArgs);
  PerformDrop(AArgs);
  // Runs after a refused drop as well, so the drag state doesn't outlast the drop.
  Controller()->SwitchToDefaultState();
}

// Writes the outcome to AArgs.Effect: NoEffect if dropping is disallowed or CommitDrag fails, else
// the key's effect limited to the allowed ones.
void TdxDragContentStandardMouseHandlerStateBase::PerformDrop(TdxDragEventArgs& AArgs) {
  if (!DropAllowed(Controller())) {
    AArgs.Effect = NoEffect;
    return;
  }
  const bool dropped =
      CommitDrag(TPoint{AArgs.X, AArgs.Y}, AArgs.KeyState, CreateDataObjectAdapter(AArgs.Data));
  AArgs.Effect = dropped ? CalculateEffect(AArgs.KeyState) * AArgs.AllowedEffect : NoEffect;
}

// Esc, a missing behavior option set or a ban on dragging cancels the drag and leaves this state
// at once.
void TdxDragContentStandardMouseHandlerStateBase::QueryContinueDrag(
    TdxQueryContinueDragEventArgs& AArgs) {
  TdxRichEditBehaviorOptions* behavior = BehaviorOf(Controller());
  if (!behavior || !behavior->DragAllowed() || AArgs.EscapePressed) {
    AArgs.Action = TdxDragAction::Cancel;
    Controller()->SwitchToDefaultState();
  }
}

// DoDragDrop returns only when the drag is over, and its callbacks reach this state meanwhile.
// They may already have switched the controller to another state, hence the reference to itself
// and the test of State() afterwards.
void TdxDragContentStandardMouseHandlerState::Start() {
  IntfPtr<TdxDragContentStandardMouseHandlerState> self(this);
  TdxDragContentStandardMouseHandlerStateBase::Start();
  // Comes before the loop, so the calculator knows of the internal drag when the first callback
  // asks it for a position.
  Calculator()->OnInternalDragStart();
  TdxRichEditMouseController* controller = Controller();
  if (IdxInnerRichEditControlOwner* owner = controller->InnerControl()->InnerOwner())
    owner->DoDragDrop(DataObject(),
                      TdxDragDropEffects{TdxDragDropEffect::Copy, TdxDragDropEffect::Move});
  // Content dropped on another program stays here, even as a move. The
  // loop has ended: a drag not finished by its callbacks (Esc, a drop
  // outside) ends now.
  if (controller->State() == this)
    controller->SwitchToDefaultState();
}

// Coming back over the control clears the flag, so a release here is handled by DoDragDrop and not
// as a drop outside.
void TdxDragContentStandardMouseHandlerState::DoDragEnter(TdxDragEventArgs& AArgs) {
  FDragToExternalTarget = false;
  TdxDragContentStandardMouseHandlerStateBase::DoDragEnter(AArgs);
}

void TdxDragContentStandardMouseHandlerState::DoDragLeave() {
  FDragToExternalTarget = true;
  HideVisualFeedback();
}

// A release outside brings no DoDragDrop to this state, so the drag ends here. The test of State()
// avoids a second switch.
void TdxDragContentStandardMouseHandlerState::QueryContinueDrag(
    TdxQueryContinueDragEventArgs& AArgs) {
  TdxDragContentStandardMouseHandlerStateBase::QueryContinueDrag(AArgs);
  if (AArgs.Action == TdxDragAction::Drop && FDragToExternalTarget && Controller()->State() == this)
    Controller()->SwitchToDefaultState();
}

// ---- Drags from outside ----------------------------------------------------------------------

IntfPtr<IdxDataObject> TdxDragExternalContentMouseHandlerState::CreateDataObject() {
  return IntfPtr<IdxDataObject>();
}

void TdxDragExternalContentMouseHandlerState::DoDragOver(TdxDragEventArgs& AArgs) {
  IntfPtr<TdxDragExternalContentMouseHandlerState> self(this);
  TdxDragContentStandardMouseHandlerStateBase::DoDragOver(AArgs);
  // Hit-tests again because the base method returns only an effect. Over a table cell, the
  // controller is given that cell's table.
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = CalculateHitTest(TPoint{AArgs.X, AArgs.Y});
  if (TdxTableCellViewInfo* cell = hit ? hit->TableCell() : nullptr)
    Controller()->SetTableViewInfo(cell->TableViewInfo());
}

// Ends the state, unlike a drag that began here, which waits for a return. The controller is held
// in a local because it is still needed after the switch away from this state.
void TdxDragExternalContentMouseHandlerState::DoDragLeave() {
  TdxRichEditMouseController* controller = Controller();
  controller->SwitchToDefaultState();
  controller->SetTableViewInfo(nullptr);
}

TdxDragDropEffects TdxDragExternalContentMouseHandlerState::ContinueDrag(
    TPoint APoint, TdxDragDropEffects AAllowedEffects, TShiftState AKeyState,
    IdxDataObject* ADataObject) {
  TdxDragDropEffects result = TdxDragContentStandardMouseHandlerStateBase::ContinueDrag(
      APoint, AAllowedEffects, AKeyState, ADataObject);
  // The base refused the point or the data, but a document file needs no text position: dropped
  // where no text can take it, it still reports Copy.
  if (result.Contains(TdxDragDropEffect::None) && ADataObject && Control()) {
    TdxPasteLoadDocumentFromFileCommand command(Control());
    command.SetPasteSource(new TdxDataObjectPasteSource(ADataObject));
    if (command.CanExecute())
      result = TdxDragDropEffects{TdxDragDropEffect::Copy};
  }
  return result;
}

// Tries the file first and ignores the point for it. True lets PerformDrop report an effect; other
// data goes to the base for a drop at the point.
bool TdxDragExternalContentMouseHandlerState::CommitDrag(TPoint APoint, TShiftState AKeyState,
                                                         IdxDataObject* ADataObject) {
  // One document file opens in the document's place: on its own, not
  // inside the drop's undo step, whose document it replaces.
  if (ADataObject && Control()) {
    TdxPasteLoadDocumentFromFileCommand command(Control());
    command.SetPasteSource(new TdxDataObjectPasteSource(ADataObject));
    if (command.CanExecute()) {
      command.Execute();
      return true;
    }
  }
  return TdxDragContentStandardMouseHandlerStateBase::CommitDrag(APoint, AKeyState, ADataObject);
}

// The copy flag is ignored: Ctrl or not, outside content is inserted as a copy, taken from the
// data object.
std::unique_ptr<TdxCommand> TdxDragExternalContentMouseHandlerState::CreateDropCommand(
    const TdxDocumentModelPosition& APosition, IdxDataObject* ADataObject, bool) {
  return std::make_unique<TdxDragCopyExternalContentCommand>(Control(), APosition, ADataObject);
}

// ---- Manual drags ---------------------------------------------------------------------------

void TdxDragContentManuallyMouseHandlerState::Start() {
  TdxDragContentMouseHandlerStateBase::Start();
  Calculator()->OnInternalDragStart();
}

} // namespace zendrel
