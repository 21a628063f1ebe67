/*
 * Changes the selected floating object's wrapping, position, stacking, fill and outline, and
 * inserts new text boxes and pictures. In the text a floating object is an anchor run one position
 * long, so the property commands first resolve a range to that run and then hand it to a modifier.
 * Stacking works instead on the piece table's z-ordered list, using the properties it found when
 * the command was constructed. Insertion puts a new anchor at the start of a paragraph, then sets
 * up content, shape and properties in that order. For a text box it also queues a request that
 * moves the caret into the box afterwards.
 */
#include "engine/commands/FloatingObjectCommands.h"

#include <algorithm>

#include "engine/commands/ActivePieceTableCommands.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/Caret.h"

namespace zendrel {

// Returns the anchor run when the range covers exactly that run, otherwise null. A range from 7 to
// 8 qualifies if a run starts at 7; 7 to 9 does not, nor does a single character inside a longer
// run. An ordinary run of one character passes the position tests and is turned away by the cast.
TdxFloatingObjectAnchorRun* FloatingObjectAnchorRunOf(const TdxDocumentModelPosition& AStart,
                                                      const TdxDocumentModelPosition& AEnd) {
  if (!AStart.PieceTable() || AEnd.LogPosition() - AStart.LogPosition() != 1 ||
      AStart.LogPosition() != AStart.RunStartLogPosition())
    return nullptr;
  return dynamic_cast<TdxFloatingObjectAnchorRun*>(
      AStart.PieceTable()->Runs()->GetItem(AStart.RunIndex()));
}

// ---- Base ------------------------------------------------------------------------------------

void TdxFloatingObjectCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(IsContentEditable() &&
                     DocumentModel()->Selection()->IsFloatingObjectSelected());
  AState->SetVisible(true);
  // Protection is applied last, on top of the enabled state set above.
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

void TdxFloatingObjectCommandBase::ModifyFloatingObject(
    TdxFloatingObjectRunPropertyModifierBase& AModifier, const TdxDocumentModelPosition& AStart,
    const TdxDocumentModelPosition& AEnd) {
  // A range that is not a single anchor run is passed over silently, so callers need not test it
  // first.
  if (TdxFloatingObjectAnchorRun* run = FloatingObjectAnchorRunOf(AStart, AEnd))
    AModifier.ModifyFloatingObjectRun(run, AStart.RunIndex());
}

// Looks only at the run under the selection's start and does not check the selection's length,
// unlike FloatingObjectAnchorRunOf. A caller that needs exactly one object selected has to
// establish that separately.
TdxFloatingObjectAnchorRun* TdxFloatingObjectCommandBase::AnchorRunAtSelectionStart() const {
  TdxDocumentModel* model = DocumentModel();
  // The stacking commands call this from their constructor, so a missing model gives null here.
  if (!model)
    return nullptr;
  TdxPieceTable* pieceTable = ActivePieceTable();
  const TdxDocumentModelPosition start =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
          pieceTable, model->Selection()->NormalizedStart());
  return dynamic_cast<TdxFloatingObjectAnchorRun*>(pieceTable->Runs()->GetItem(start.RunIndex()));
}

// ---- Wrapping --------------------------------------------------------------------------------

std::unique_ptr<TdxFloatingObjectRunPropertyModifier<TdxDrawingObjectTextWrapType>>
TdxChangeFloatingObjectTextWrapTypeCommandBase::CreateModifier(IdxCommandUIState*) {
  return CreateFloatingObjectRunTextWrapTypeModifier(TextWrapType());
}

void TdxChangeFloatingObjectTextWrapTypeCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxFloatingObjectCommandBase::UpdateUIStateCore(AState);
  TdxDrawingObjectTextWrapType value{};
  // The order of the tests matters: the current value is read only when the command is enabled,
  // and it is compared only when CurrentValue reports that there is one. Otherwise the item is
  // unchecked.
  AState->SetChecked(AState->Enabled() && CurrentValue(value) && value == TextWrapType());
}

std::unique_ptr<TdxFloatingObjectRunPropertyModifier<bool>>
TdxChangeFloatingObjectIsBehindDocCommandBase::CreateModifier(IdxCommandUIState*) {
  return CreateFloatingObjectRunIsBehindDocTextWrapTypeNoneModifier(IsBehindDoc());
}

void TdxChangeFloatingObjectIsBehindDocCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxFloatingObjectCommandBase::UpdateUIStateCore(AState);
  // Returning here leaves the checked state as the base class left it.
  if (!ShowsCheckMark() || !AState->Enabled())
    return;
  TdxFloatingObjectAnchorRun* run = AnchorRunAtSelectionStart();
  // The flag alone is not enough: an object with the same IsBehindDoc value but a wrap type other
  // than None is not checked.
  AState->SetChecked(run && run->FloatingObjectProperties()->IsBehindDoc() == IsBehindDoc() &&
                     run->FloatingObjectProperties()->TextWrapType() ==
                         TdxDrawingObjectTextWrapType::None);
}

// ---- Position presets ------------------------------------------------------------------------

TdxDocumentModelChangeActions TdxChangeFloatingObjectAlignmentCommandBase::ModifyDocumentRange(
    const TdxDocumentModelPosition& AStart, const TdxDocumentModelPosition& AEnd,
    IdxCommandUIState*) {
  // Each modifier is a temporary that lives until its call returns, so none of them may be kept by
  // reference. Each call resolves the run again, and for a range that is not one anchor run all
  // five do nothing.
  ModifyFloatingObject(
      *CreateFloatingObjectRunHorizontalPositionAlignmentModifier(HorizontalAlignment()), AStart,
      AEnd);
  ModifyFloatingObject(
      *CreateFloatingObjectRunVerticalPositionAlignmentModifier(VerticalAlignment()), AStart, AEnd);
  ModifyFloatingObject(
      *CreateFloatingObjectRunHorizontalPositionTypeModifier(HorizontalPositionType()), AStart,
      AEnd);
  ModifyFloatingObject(*CreateFloatingObjectRunVerticalPositionTypeModifier(VerticalPositionType()),
                       AStart, AEnd);
  ModifyFloatingObject(*CreateFloatingObjectRunTextWrapTypeModifier(TextWrapType()), AStart, AEnd);
  return {};
}

// ---- Stacking --------------------------------------------------------------------------------

TdxFloatingObjectStackingCommandBase::TdxFloatingObjectStackingCommandBase(
    IdxRichEditControl* AControl)
    : TdxFloatingObjectCommandBase(AControl) {
  // The properties belong to the run and are only borrowed, so the command must not outlive it.
  // They are taken at construction: a later change of selection does not change which object is
  // restacked.
  if (TdxFloatingObjectAnchorRun* run = AnchorRunAtSelectionStart())
    FFloatingObjectProperties = run->FloatingObjectProperties();
}

TdxDocumentModelChangeActions TdxFloatingObjectStackingCommandBase::ModifyDocumentRange(
    const TdxDocumentModelPosition&, const TdxDocumentModelPosition&, IdxCommandUIState*) {
  if (!FFloatingObjectProperties)
    return {};
  const TdxZOrderedObjectList objects = ActivePieceTable()->GetFloatingObjectList();
  // The list holds interface pointers, so the properties pointer is converted to that type first
  // and like is compared with like.
  auto found = std::find(objects.begin(), objects.end(),
                         static_cast<IdxZOrderedObject*>(FFloatingObjectProperties));
  // ChangeZOrder gets the object's zero-based place in the list, 3 for the fourth object. An
  // object no longer in the active piece table's list is left alone.
  if (found != objects.end())
    ChangeZOrder(objects, static_cast<int32_t>(found - objects.begin()));
  return {};
}

// ---- Fill and outline ------------------------------------------------------------------------

std::unique_ptr<TdxFloatingObjectRunPropertyModifier<TdxAlphaColor>>
TdxChangeFloatingObjectFillColorCommand::CreateModifier(IdxCommandUIState* AState) {
  // The colour comes from the command state passed in by the caller, whereas the wrapping commands
  // get their value from their own class.
  return CreateFloatingObjectRunFillColorModifier(StateValue(AState));
}

std::unique_ptr<TdxFloatingObjectRunPropertyModifier<TdxAlphaColor>>
TdxChangeFloatingObjectOutlineColorCommand::CreateModifier(IdxCommandUIState* AState) {
  return CreateFloatingObjectRunOutlineColorModifier(StateValue(AState));
}

std::unique_ptr<TdxFloatingObjectRunPropertyModifier<int32_t>>
TdxChangeFloatingObjectOutlineWidthCommand::CreateModifier(IdxCommandUIState* AState) {
  return CreateFloatingObjectRunOutlineWidthAndColorModifier(StateValue(AState));
}

// ---- Drop-down heads -------------------------------------------------------------------------

void TdxFloatingObjectPlaceholderCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  // Does not call the base version: the range itself is resolved to an anchor run, so the
  // drop-down is enabled by the same test that ModifyFloatingObject applies later.
  CheckExecutedAtUIThread();
  TdxSelection* selection = DocumentModel()->Selection();
  const TdxDocumentModelPosition start =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(ActivePieceTable(),
                                                                     selection->NormalizedStart());
  const TdxDocumentModelPosition end =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(ActivePieceTable(),
                                                                     selection->NormalizedEnd());
  AState->SetEnabled(IsContentEditable() && FloatingObjectAnchorRunOf(start, end) != nullptr);
  AState->SetVisible(true);
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

// ---- Insertion -------------------------------------------------------------------------------

TdxDocumentLayoutDetailsLevel TdxMoveSelectionToBeginOfParagraph::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

int32_t TdxMoveSelectionToBeginOfParagraph::MoveFrom(const TdxDocumentModelPosition& APosition) {
  // With a paragraph that starts at 100, a position of 117 moves to 100.
  return ActivePieceTable()->Paragraphs()->GetItem(APosition.ParagraphIndex())->LogPosition();
}

TdxDocumentLayoutDetailsLevel TdxInsertFloatingObjectCoreCommandBase::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::Page;
}

int32_t TdxInsertFloatingObjectCoreCommandBase::NewObjectZOrder() {
  const TdxZOrderedObjectList objects = ActivePieceTable()->GetFloatingObjectList();
  // Counts on the last entry having the highest z-order: one step above it puts the new object in
  // front of all the others. The first object in a piece table gets FirstZOrder.
  return objects.empty() ? FirstZOrder : objects.back()->ZOrder() + ZOrderStep;
}

void TdxInsertFloatingObjectCoreCommandBase::ChangeModel() {
  // Checked before anything is inserted, so a refusal leaves the document unchanged.
  if (!CanCreateObject())
    return;
  TdxPieceTable* pieceTable = ActivePieceTable();
  // The paragraph that holds the selection's end receives the anchor, at its first position and
  // not at the caret.
  const TdxDocumentModelPosition end = PositionAt(DocumentModel()->Selection()->End());
  const int32_t paragraphStart =
      pieceTable->Paragraphs()->GetItem(end.ParagraphIndex())->LogPosition();
  // Read before the new object joins the list.
  const int32_t zOrder = NewObjectZOrder();
  TdxFloatingObjectAnchorRun* run =
      pieceTable->InsertFloatingObjectAnchor(paragraphStart, GetForceVisible());
  // Content goes in first, so the two setup hooks below work on a run that already has it.
  CreateContent(run);
  TdxShape* shape = run->Shape();
  shape->BeginInit();
  SetupShape(shape, run);
  shape->EndInit();
  TdxFloatingObjectProperties* properties = run->FloatingObjectProperties();
  properties->BeginInit();
  SetupFloatingObjectProperties(properties, run);
  // Set after the hook, so a z-order assigned by a derived class would be overwritten by the one
  // computed above.
  properties->SetZOrder(zOrder);
  properties->EndInit();
}

void TdxInsertFloatingObjectCoreCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxInsertObjectCommandBase::UpdateUIStateCore(AState);
  // Text boxes hold no floating objects.
  if (AState->Enabled() && ActivePieceTable()->IsTextBox())
    AState->SetEnabled(false);
  // The present enabled value is passed along, so that the earlier refusals are taken into account
  // by the capability check.
  ApplyCommandRestrictionOnEditableControl(
      AState, Options()->DocumentCapabilities()->FloatingObjects(), AState->Enabled());
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

void TdxInsertFloatingObjectTextBoxCoreCommand::SetupFloatingObjectProperties(
    TdxFloatingObjectProperties* AProperties, TdxFloatingObjectAnchorRun*) {
  TdxDocumentModelUnitConverter* units = DocumentModel()->UnitConverter();
  // The properties hold model units, so the fixed size has to be converted before it is stored.
  AProperties->SetActualSize(units->DocumentsToModelUnits(TSize{600, 300}));
  AProperties->SetHorizontalPositionType(TdxRichEditShapeRelativeHorizontalPosition::Column);
  AProperties->SetHorizontalPositionAlignment(TdxRichEditShapeHorizontalAlignment::Center);
  AProperties->SetVerticalPositionType(TdxRichEditShapeRelativeVerticalPosition::Paragraph);
}

void TdxInsertFloatingObjectTextBoxCoreCommand::SetupShape(TdxShape* AShape,
                                                           TdxFloatingObjectAnchorRun*) {
  AShape->SetFillColor(0xFFFFFFFF);
  AShape->SetOutlineColor(0xFF000000);
  // A twip is a twentieth of a point, so the outline is half a point wide.
  AShape->SetOutlineWidth(DocumentModel()->UnitConverter()->TwipsToModelUnits(10));
}

namespace {

// Moves the caret into the new text box once the insertion has finished,
// when the box is still in the document then.
void ActivateNewTextBox(IdxRichEditControl* AControl, TdxTextBoxContentType* ATextBox,
                        int32_t APreferredPageIndex) {
  // Runs some time after the insertion, so the model is fetched afresh from the control and may be
  // gone by then.
  IdxInnerControl* inner = AControl->InnerControl();
  TdxDocumentModel* model = inner ? inner->DocumentModel() : nullptr;
  if (!model)
    return;
  // Compared as addresses only: an undone insertion may have freed the box.
  const std::vector<TdxCustomPieceTable*> pieceTables = model->GetPieceTables(false);
  auto found = std::find_if(pieceTables.begin(), pieceTables.end(),
                            [ATextBox](TdxCustomPieceTable* APieceTable) {
                              return APieceTable->ContentType() == ATextBox;
                            });
  // No piece table has this content any more, so the caret stays where it is.
  if (found == pieceTables.end())
    return;
  // The search above has already matched the piece table by its text box content, which is what
  // the downcast relies on.
  TdxChangeActivePieceTableCommand(AControl, static_cast<TdxPieceTable*>(*found), nullptr,
                                   APreferredPageIndex)
      .Execute();
}

} // namespace

void TdxInsertFloatingObjectTextBoxCoreCommand::CreateContent(TdxFloatingObjectAnchorRun* ARun) {
  TdxTextBoxContentType* textBox = TdxTextBoxContentType::Create(DocumentModel());
  auto content = std::make_unique<TdxTextBoxFloatingObjectContent>(ARun, textBox);
  // Done while the local pointer still owns the content; after the move below it is empty and must
  // not be used.
  content->TextBoxProperties()->SetResizeShapeToFitText(true);
  ARun->SetContent(std::move(content));
  // Read now, because the caret may be elsewhere when the queued call runs. With no caret
  // position, -1 is passed as the page index.
  const int32_t page = CaretPosition() ? CaretPosition()->PreferredPageIndex() : -1;
  // The insertion's transaction is still open here; the control drops the
  // request when it goes first.
  IdxRichEditControl* control = Control();
  // The lambda captures copies and not this command, which may be destroyed before the call runs.
  // Without an inner control the box is inserted but the caret does not enter it.
  if (IdxInnerControl* inner = InnerControl())
    inner->InvokeInUIThread(
        [control, textBox, page] { ActivateNewTextBox(control, textBox, page); });
}

TdxDocumentLayoutDetailsLevel TdxInsertFloatingObjectPictureCoreCommand::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::Column;
}

void TdxInsertFloatingObjectPictureCoreCommand::SetupFloatingObjectProperties(
    TdxFloatingObjectProperties* AProperties, TdxFloatingObjectAnchorRun* ARun) {
  // Uses the scale calculation of the other picture insertion command, so both size an image by
  // the same rule. The image is dereferenced here and must already have been chosen.
  const auto scale = static_cast<float>(
      TdxInsertPictureCoreCommand::CalculateImageScale(*this, *FPicture.Image()));
  ARun->SetScaleX(scale);
  // The same factor on both axes keeps the picture's proportions, and the aspect lock set below
  // goes with it.
  ARun->SetScaleY(scale);
  AProperties->SetHorizontalPositionType(TdxRichEditShapeRelativeHorizontalPosition::Column);
  AProperties->SetHorizontalPositionAlignment(TdxRichEditShapeHorizontalAlignment::Center);
  AProperties->SetVerticalPositionType(TdxRichEditShapeRelativeVerticalPosition::Paragraph);
  AProperties->SetLockAspectRatio(true);
}

void TdxInsertFloatingObjectPictureCoreCommand::CreateContent(TdxFloatingObjectAnchorRun* ARun) {
  ARun->SetContent(std::make_unique<TdxPictureFloatingObjectContent>(ARun, FPicture.Image()));
}

std::unique_ptr<TdxRichEditCommand>
TdxInsertFloatingObjectCommandBase::MakeDeleteSelectionCommand() {
  // Takes the place of the step that would delete the selection: the caret only moves to the
  // paragraph's start, so inserting a floating object keeps the selected text.
  return std::make_unique<TdxMoveSelectionToBeginOfParagraph>(Control());
}

void TdxInsertFloatingObjectPictureCommand::ForceExecute(IdxCommandUIState* AState) {
  // The unchecked cast requires this command's core to be the picture core; a derived class that
  // creates a different one would break it.
  auto* core = static_cast<TdxInsertFloatingObjectPictureCoreCommand*>(CoreCommand());
  // The picture is chosen before the base runs any step, so when Choose returns false the document
  // and the selection are not touched.
  if (core && core->Picture().Choose(*this))
    TdxInsertFloatingObjectCommandBase::ForceExecute(AState);
}

} // namespace zendrel
