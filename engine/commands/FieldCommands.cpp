/*
 * Runs the field commands against the piece table being edited, finding fields by run index rather
 * than by text position. Commands about one field settle on it before they execute and stop when
 * there is none. Inserting goes through two layers: the outer command keeps the code in its core
 * command, which inserts the text, turns what went in into a field and has it updated. A merge
 * field is a thin wrapper that builds the code from a name and runs that insert command. The UI
 * state methods work apart from execution and only decide what is enabled or checked.
 */
#include "engine/commands/FieldCommands.h"

#include <algorithm>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldUpdater.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/FieldRanges.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

// The run the position lies in, in the piece table being edited.
int32_t RunIndexAt(TdxPieceTable* APieceTable, int32_t ALogPosition) {
  // Callers may pass a position outside the text: with the document end at 50, 60 is looked up as
  // 50 and -1 as 0.
  const int32_t position = std::clamp(ALogPosition, 0, APieceTable->DocumentEndLogPosition());
  return TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(APieceTable, position)
      .RunIndex();
}

// Covers editability only. Commands that must also respect document protection apply it themselves
// after this call.
void EnableWhenEditable(TdxRichEditCommand* ACommand, IdxCommandUIState* AState) {
  ACommand->CheckExecutedAtUIThread();
  AState->SetEnabled(ACommand->IsContentEditable());
}

} // namespace

// ---- One field ---------------------------------------------------------------

void TdxFieldBasedRichEditMenuItemSimpleCommand::ForceExecute(IdxCommandUIState* AState) {
  // Looking first means ExecuteCore of a subclass is reached from here only with FField set, which
  // is why those methods use it without a null check.
  if (FindField())
    TdxRichEditMenuItemSimpleCommand::ForceExecute(AState);
}

bool TdxFieldBasedRichEditMenuItemSimpleCommand::FindField() {
  // A field given at construction, or found once, is kept. Moving the selection later does not
  // change the target of the same command object.
  if (FField)
    return true;
  TdxPieceTable* pieceTable = ActivePieceTable();
  if (!pieceTable)
    return false;
  // End() is the moving side of the selection, not its higher edge: for a selection dragged back
  // from 20 to 12, the field is looked up at 12.
  FField =
      pieceTable->FindFieldByRunIndex(RunIndexAt(pieceTable, DocumentModel()->Selection()->End()));
  return FField != nullptr;
}

void TdxToggleFieldCodesCommand::ExecuteCore() {
  ActivePieceTable()->ToggleFieldCodesFromCommandOrApi(FField);
}

void TdxToggleFieldCodesCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  EnableWhenEditable(this, AState);
}

void TdxUpdateFieldCommand::ExecuteCore() {
  // Nested fields are included, so a code built from inner fields does not keep their old results.
  ActivePieceTable()->FieldUpdater()->UpdateFieldAndNestedFields(FField);
}

void TdxUpdateFieldCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  EnableWhenEditable(this, AState);
}

// ---- The fields of the selection -----------------------------------------------

void TdxUpdateFieldsCommand::ModifyDocumentCore(IdxCommandUIState*) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxFieldCollectionBase* fields = pieceTable->Fields();
  TdxSelection* selection = DocumentModel()->Selection();
  const int32_t start = selection->NormalizedStart();
  // A bare caret counts as one position. With start 7 and length 0 the last position is 7 + 1 - 1
  // = 7, so both runs are the same; without the minimum it would be 6, before the caret.
  const int32_t length = std::max(1, selection->Length());
  const int32_t firstRun = RunIndexAt(pieceTable, start);
  const int32_t lastRun = RunIndexAt(pieceTable, start + length - 1);
  // The first field that ends in or after the selection's first run; the
  // selection may start in plain text before it.
  const int32_t firstEnding = pieceTable->FirstFieldEndingFrom(firstRun);
  // An index equal to the count means that no field ends at or after the first run.
  if (firstEnding >= fields->Count())
    return;
  // The field found may be nested, so the climb to its outermost parent comes before the range
  // test: the parent can start earlier than the inner field.
  TdxField* firstField = fields->GetItem(firstEnding)->GetTopLevelParent();
  if (firstField->FirstRunIndex() > lastRun)
    return;
  const int32_t first = fields->IndexOf(firstField);
  // The field that holds the last run; else the one that ends with it, else
  // the one ending before it. A selection that ends inside a field's code
  // overlaps that field, so it is updated too.
  int32_t found = -1;
  if (TdxField* holder = pieceTable->FindFieldByRunIndex(lastRun)) {
    found = fields->IndexOf(holder);
  } else {
    // A negative result is the complement of the index where a match would be inserted. For -4,
    // ~found is 3 and the field before it has index 2; for -1 the outcome is 0 - 1 = -1, which
    // falls back to the first field below.
    found = pieceTable->FindFieldIndexByRunIndexCore(lastRun);
    if (found < 0 || fields->GetItem(found)->LastRunIndex() != lastRun)
      found = (found < 0 ? ~found : found) - 1;
  }
  // A field ending before the first one (the selection ends inside the
  // first field) adds nothing: the first field is the last too.
  const int32_t last =
      found < 0 ? first
                : std::max(first, fields->IndexOf(fields->GetItem(found)->GetTopLevelParent()));
  TdxFieldList list;
  // The index range also takes in nested fields, so those with a parent are skipped and only
  // top-level fields reach the updater, in one call.
  for (int32_t i = first; i <= last; ++i)
    if (!fields->GetItem(i)->Parent())
      list.push_back(fields->GetItem(i));
  pieceTable->FieldUpdater()->UpdateFields(list, TdxUpdateFieldOperationType::Normal);
}

void TdxUpdateFieldsCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  EnableWhenEditable(this, AState);
}

// ---- Create field ----------------------------------------------------------------

void TdxCreateFieldCommand::ExecuteCore() {
  TdxDocumentModel* model = DocumentModel();
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxSelection* selection = model->Selection();
  const int32_t start = selection->NormalizedStart();
  int32_t length = selection->Length();
  const bool forceVisible = GetForceVisible();
  model->BeginUpdate();
  // Closes the update on every way out, an exception included, so BeginUpdate is never left
  // unmatched.
  ScopeClose end([model] { model->EndUpdate(); });
  const bool empty = length == 0;
  if (empty) {
    // A field needs some text as its code, so an empty selection gets two spaces, and length must
    // follow to make the field cover both.
    pieceTable->InsertText(start, u"  ", forceVisible);
    length = 2;
    selection->SetInterval(start, start + length);
  }
  pieceTable->CreateField(start, length, forceVisible);
  // The caret ends up inside the code. With start 10 it goes to 12 after an empty selection, one
  // further than the 11 used for selected text, to pass the first inserted space.
  const int32_t caret = start + (empty ? 2 : 1);
  selection->SetInterval(caret, caret);
}

void TdxCreateFieldCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  bool enabled = IsContentEditable();
  if (enabled) {
    // A selection that takes in part of a field, or runs from a table cell
    // into another one or out of its table, cannot become a field code.
    TdxSelection* selection = DocumentModel()->Selection();
    const int32_t start = selection->NormalizedStart();
    const int32_t end = start + selection->Length();
    enabled = !ActivePieceTable()->OverlapsFieldPartly(start, end, end) &&
              !FieldSpansCells(*ActivePieceTable(), start, end);
  }
  AState->SetEnabled(enabled);
  // Must follow SetEnabled, which would otherwise overwrite what protection decided.
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

// ---- Every field's display ------------------------------------------------------

void TdxShowAllFieldCodesCommand::ExecuteCore() {
  DocumentModel()->ToggleAllFieldCodes(true);
}

void TdxShowAllFieldCodesCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  // The null test has to come first. Showing results, below, has no such condition and stays
  // enabled.
  AState->SetEnabled(pieceTable && pieceTable->CanContainCompositeContent());
}

void TdxShowAllFieldResultsCommand::ExecuteCore() {
  DocumentModel()->ToggleAllFieldCodes(false);
}

void TdxShowAllFieldResultsCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(true);
}

// ---- Insert field -----------------------------------------------------------------

String TdxInsertFieldCoreCommand::InsertedText() {
  // The spaces are part of the field: "PAGE" goes in as six characters.
  return u" " + FFieldCode + u" ";
}

void TdxInsertFieldCoreCommand::ChangeModel() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxSelection* selection = DocumentModel()->Selection();
  // Taken before the insert, which may move the selection; the new field must start where the text
  // went in.
  const int32_t position = selection->End();
  const int32_t before = pieceTable->DocumentEndLogPosition();
  TdxInsertTextCoreBaseCommand::ChangeModel();
  // Nothing went in where the run there takes no caret before it: then no
  // field either, rather than one over the content that stands there.
  const int32_t inserted = pieceTable->DocumentEndLogPosition() - before;
  if (inserted <= 0)
    return;
  TdxField* field = pieceTable->CreateField(position, inserted, GetForceVisible());
  // Passing the field skips the lookup at the caret, which might find another one. The hook below
  // runs after this update, so it sees the updated field.
  TdxUpdateFieldCommand update(Control(), field);
  update.Execute();
  AfterFieldCreated(field);
}

String TdxInsertFieldCommand::FieldCode() {
  // The unchecked cast relies on MakeCoreCommand below. A subclass that overrides it must return a
  // TdxInsertFieldCoreCommand or a class derived from it.
  return static_cast<TdxInsertFieldCoreCommand*>(CoreCommand())->FieldCode();
}

void TdxInsertFieldCommand::SetFieldCode(const String& AValue) {
  static_cast<TdxInsertFieldCoreCommand*>(CoreCommand())->SetFieldCode(AValue);
}

std::unique_ptr<TdxRichEditCommand> TdxInsertFieldCommand::MakeCoreCommand() {
  // Made without a code; SetFieldCode supplies it and must be called before the command executes.
  return std::make_unique<TdxInsertFieldCoreCommand>(Control());
}

void TdxInsertPageFieldCommandBase::UpdateUIState(IdxCommandUIState* AState) {
  TdxInsertFieldCommand::UpdateUIState(AState);
  ApplyCommandRestrictionOnEditableControl(
      AState, Options()->DocumentCapabilities()->HeadersFooters(), AState->Enabled());
  TdxPieceTable* pieceTable = ActivePieceTable();
  // Combined with the state already set, so this step can only disable. It demands an active view
  // before asking for the view type.
  AState->SetEnabled(AState->Enabled() && pieceTable && pieceTable->IsHeaderFooter() &&
                     ActiveView() && ActiveViewType() == TdxRichEditViewType::PrintLayout);
}

TdxInsertPageNumberFieldCommand::TdxInsertPageNumberFieldCommand(IdxRichEditControl* AControl)
    : TdxInsertPageFieldCommandBase(AControl) {
  SetFieldCode(u"PAGE");
}

TdxInsertPageCountFieldCommand::TdxInsertPageCountFieldCommand(IdxRichEditControl* AControl)
    : TdxInsertPageFieldCommandBase(AControl) {
  SetFieldCode(u"NUMPAGES");
}

// ---- Mail merge -------------------------------------------------------------------

String MergeFieldCode(const String& AName) {
  // Plain names stay bare: City gives MERGEFIELD City, and First Name gives MERGEFIELD "First
  // Name". A name a"b is quoted too and becomes MERGEFIELD "a\"b".
  const bool quoted = AName.find_first_of(u" \"\\") != String::npos;
  if (!quoted)
    return u"MERGEFIELD " + AName;
  String result = u"MERGEFIELD \"";
  for (Char c : AName) {
    if (c == u'"' || c == u'\\')
      result += u'\\';
    result += c;
  }
  return result + u"\"";
}

std::unique_ptr<IdxCommandUIState> TdxInsertMergeFieldCommand::CreateDefaultCommandUIState() {
  auto state = std::make_unique<TdxDefaultValueBasedCommandUIState<String>>();
  // Seeds the state with the stored name, so running with the default state inserts that same
  // name.
  state->SetValue(FFieldName);
  return state;
}

void TdxInsertMergeFieldCommand::ForceExecute(IdxCommandUIState* AState) {
  // A state of another type, or one with an empty string, leaves the stored name in place. A name
  // taken from the state replaces it for later runs too.
  if (auto* value = dynamic_cast<IdxValueBasedCommandUIState<String>*>(AState))
    if (!value->Value().empty())
      FFieldName = value->Value();
  TdxRichEditMenuItemSimpleCommand::ForceExecute(AState);
}

void TdxInsertMergeFieldCommand::ExecuteCore() {
  TdxInsertFieldCommand command(Control());
  command.SetFieldCode(MergeFieldCode(FFieldName));
  // Passed on so that the inner command reports the same origin as this one; it has to be set
  // before Execute.
  command.SetCommandSourceType(CommandSourceType());
  command.Execute();
}

void TdxInsertMergeFieldCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  EnableWhenEditable(this, AState);
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

namespace {

bool MailMergeDataReady(TdxDocumentModel* AModel) {
  TdxRichEditDataControllerAdapterBase* controller = AModel->MailMergeDataController();
  // A missing controller counts as not ready, so the commands that depend on it are disabled
  // rather than failing.
  return controller && controller->IsReady();
}

} // namespace

void TdxShowInsertMergeFieldFormCommand::ExecuteCore() {
  Control()->ShowInsertMergeFieldForm();
}

void TdxShowInsertMergeFieldFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  // Needs both an editable document and ready data, whereas the merged-data toggle below asks for
  // ready data only.
  AState->SetEnabled(IsContentEditable() && MailMergeDataReady(DocumentModel()));
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

void TdxToggleViewMergedDataCommand::ExecuteCore() {
  TdxRichEditMailMergeOptions* options = DocumentModel()->MailMergeOptions();
  options->SetViewMergedData(!options->ViewMergedData());
}

void TdxToggleViewMergedDataCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(MailMergeDataReady(DocumentModel()));
  AState->SetChecked(DocumentModel()->MailMergeOptions()->ViewMergedData());
}

} // namespace zendrel
