#include "engine/commands/ClipboardCommands.h"

#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/CopySelectionManager.h"
#include "engine/model/DataObject.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PasteCommands.h"
#include "engine/model/PasteSource.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/server/DocumentServer.h"
#include "platform/Exceptions.h"
#include "platform/ScopeClose.h"

namespace zendrel {

// ---- Copy ----

void TdxCopySelectionCommand::ExecuteCore() {
  TdxDocumentModel* model = DocumentModel();
  std::unique_ptr<TdxSelectionRangeCollection> ranges =
      model->Selection()->GetSortedSelectionCollection();
  TdxCopySelectionManager manager(dynamic_cast<IdxRichEditDocumentServer*>(InnerControl()));
  manager.CopyDocumentRange(ActivePieceTable(), ranges.get());
}

void TdxCopySelectionCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  AState->SetChecked(false);
  ApplyCommandsRestriction(AState, Options()->Behavior()->Copy(),
                           DocumentModel()->Selection()->Length() >= 1);
}

// ---- One format ----

TdxPasteContentCommandBase::TdxPasteContentCommandBase(IdxRichEditControl* AControl)
    : TdxRichEditMenuItemSimpleCommand(AControl), FPasteSource(new TdxEmptyPasteSource) {}

TdxPasteContentCommandBase::~TdxPasteContentCommandBase() = default;

void TdxPasteContentCommandBase::SetPasteSource(IdxPasteSource* AValue) {
  FPasteSource =
      AValue ? IntfPtr<IdxPasteSource>(AValue) : IntfPtr<IdxPasteSource>(new TdxEmptyPasteSource);
}

void TdxPasteContentCommandBase::ExecuteCore() {
  CheckExecutedAtUIThread();
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose end([model] { model->EndUpdate(); });
  ChangeModel();
}

void TdxPasteContentCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  AState->SetEnabled(IsContentEditable() && IsDataAvailable());
  AState->SetVisible(true);
  AState->SetChecked(false);
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

bool TdxPasteRtfTextCommand::IsDataAvailable() {
  return PasteSource()->ContainsData(ClipboardFormat::Rtf);
}

void TdxPasteRtfTextCommand::ChangeModel() {
  TdxPieceTablePasteRtfTextCommand command(ActivePieceTable());
  command.SetPasteSource(PasteSource());
  command.SetForceInsertFloatingObjectAtParagraphStart(true);
  command.Execute();
}

bool TdxPastePlainTextCommand::IsDataAvailable() {
  IdxPasteSource* source = PasteSource();
  return source->ContainsData(ClipboardFormat::UnicodeText) ||
         source->ContainsData(ClipboardFormat::Text) ||
         source->ContainsData(ClipboardFormat::OemText);
}

void TdxPastePlainTextCommand::ChangeModel() {
  IdxPasteSource* source = PasteSource();
  String text = source->ContainsData(ClipboardFormat::UnicodeText)
                    ? source->GetDataAsText(ClipboardFormat::UnicodeText)
                    : source->GetDataAsText(ClipboardFormat::Text);
  if (text.empty())
    return;
  TdxSelection* selection = DocumentModel()->Selection();
  const int32_t position = selection->End();
  ActivePieceTable()->InsertPlainText(position, text, false);
  // The caret goes after what was pasted.
  const int32_t end = position + static_cast<int32_t>(text.size());
  selection->SetStart(end);
  selection->SetEnd(end);
}

// ---- The first format that pastes ----

TdxPasteSelectionCoreCommand::TdxPasteSelectionCoreCommand(IdxRichEditControl* AControl,
                                                           IdxPasteSource* APasteSource)
    : TdxMultiCommand(AControl), FPasteSource(APasteSource) {
  if (!FPasteSource)
    FPasteSource = IntfPtr<IdxPasteSource>(new TdxEmptyPasteSource);
}

TdxPasteSelectionCoreCommand::~TdxPasteSelectionCoreCommand() = default;

void TdxPasteSelectionCoreCommand::SetFormat(TdxRichEditDocumentFormat AValue) {
  if (FFormat == AValue)
    return;
  FFormat = AValue;
  Commands().Clear();
  CreateCommands();
}

void TdxPasteSelectionCoreCommand::AddCommand(
    std::unique_ptr<TdxPasteContentCommandBase> ACommand) {
  if (FFormat != TdxRichEditDocumentFormat::Undefined && ACommand->GetFormat() != FFormat)
    return;
  ACommand->SetPasteSource(FPasteSource.Get());
  Commands().Add(std::unique_ptr<TdxCommand>(ACommand.release()));
}

void TdxPasteSelectionCoreCommand::CreateCommands() {
  // The HTML, picture, metafile and file pastes join with their readers.
  AddCommand(std::make_unique<TdxPasteRtfTextCommand>(Control()));
  AddCommand(std::make_unique<TdxPastePlainTextCommand>(Control()));
}

bool TdxPasteSelectionCoreCommand::ExecuteSubCommand(TdxCommand* ACommand,
                                                     IdxCommandUIState* AState) {
  try {
    ACommand->ForceExecute(AState);
    return true;
  } catch (const Exception&) {
    // Content that does not read changes nothing: the next format is tried.
    return false;
  }
}

TdxPasteDataObjectCoreCommand::TdxPasteDataObjectCoreCommand(IdxRichEditControl* AControl,
                                                             IdxDataObject* ADataObject)
    : TdxPasteSelectionCoreCommand(AControl, new TdxDataObjectPasteSource(ADataObject)) {}

IdxDataObject* TdxPasteDataObjectCoreCommand::DataObject() const {
  return static_cast<TdxDataObjectPasteSource*>(PasteSource())->DataObject();
}

void TdxPasteDataObjectCoreCommand::CreateCommands() {
  // The document-file, picture and file drops join with their loaders.
  AddCommand(std::make_unique<TdxPasteRtfTextCommand>(Control()));
  AddCommand(std::make_unique<TdxPastePlainTextCommand>(Control()));
}

// ---- Paste ----

TdxPasteSelectionCommand::TdxPasteSelectionCommand(IdxRichEditControl* AControl)
    : TdxRichEditMenuItemSimpleCommand(AControl),
      FCore(std::make_unique<TdxPasteSelectionCoreCommand>(AControl, new TdxClipboardPasteSource)) {
}

TdxPasteSelectionCommand::~TdxPasteSelectionCommand() = default;

TdxRichEditDocumentFormat TdxPasteSelectionCommand::Format() const {
  return FCore->Format();
}

void TdxPasteSelectionCommand::SetFormat(TdxRichEditDocumentFormat AValue) {
  FCore->SetFormat(AValue);
}

void TdxPasteSelectionCommand::UpdateUIState(IdxCommandUIState* AState) {
  std::unique_ptr<IdxCommandUIState> core = FCore->CreateDefaultCommandUIState();
  FCore->UpdateUIState(core.get());
  if (core->Enabled() && core->Visible()) {
    AState->SetEnabled(true);
    AState->SetVisible(true);
    ApplyCommandRestrictionOnEditableControl(AState, Options()->Behavior()->Paste(), true);
    ApplyDocumentProtectionToSelectedCharacters(AState);
  } else {
    AState->SetEnabled(false);
    ApplyCommandRestrictionOnEditableControl(AState, Options()->Behavior()->Paste(), false);
  }
  AState->SetChecked(core->Checked());
}

void TdxPasteSelectionCommand::ForceExecute(IdxCommandUIState* AState) {
  NotifyBeginCommandExecution(AState);
  ScopeClose notifyEnd([&] { NotifyEndCommandExecution(AState); });
  IdxRichEditControl* control = Control();
  control->BeginUpdate();
  ScopeClose endUpdate([control] { control->EndUpdate(); });
  TdxDocumentModel* model = DocumentModel();
  TdxHistoryTransaction transaction(model->History());
  TdxSelection* selection = model->Selection();
  if (selection->Length() > 0) {
    model->BeginUpdate();
    ScopeClose end([model] { model->EndUpdate(); });
    TdxPieceTable* pieceTable = ActivePieceTable();
    const int32_t start = selection->NormalizedStart();
    const int32_t length = selection->NormalizedEnd() - start;
    const bool last = selection->NormalizedEnd() > pieceTable->DocumentEndLogPosition();
    pieceTable->DeleteContent(start, length, last);
    selection->ClearMultiSelection(0);
    selection->SetStart(start);
    selection->SetEnd(start);
  }
  FCore->ForceExecute(AState);
}

} // namespace zendrel
