#include "engine/commands/HeaderFooterCommands.h"

#include "engine/commands/ActivePieceTableCommands.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

using TLevel = TdxDocumentLayoutDetailsLevel;

TdxSectionHeadersFootersBase* HeaderFooterContainerOf(TdxSection* ASection,
                                                      TdxHeaderFooterKind AKind) {
  if (!ASection)
    return nullptr;
  if (AKind == TdxHeaderFooterKind::Header)
    return ASection->Headers();
  return ASection->Footers();
}

namespace {

TdxHeaderFooterKind HeaderFooterKindOf(const TdxSectionHeaderFooterBase* AHeaderFooter) {
  return AHeaderFooter->IsHeader() ? TdxHeaderFooterKind::Header : TdxHeaderFooterKind::Footer;
}

} // namespace

TdxSectionHeaderFooterBase* EditedHeaderFooter(TdxPieceTable* AActive) {
  if (!AActive || !AActive->IsHeaderFooter())
    return nullptr;
  return static_cast<TdxSectionHeaderFooterBase*>(AActive->ContentType());
}

bool IsEditingHeaderFooterInPrintLayout(TdxRichEditCommand& ACommand) {
  return ACommand.ActivePieceTable()->IsHeaderFooter() &&
         ACommand.ActiveViewType() == TdxRichEditViewType::PrintLayout;
}

TdxDocumentLayoutPosition* CaretPositionAtPageAreaOf(TdxRichEditView* AView) {
  TdxCaretPosition* caret = AView ? AView->CaretPosition() : nullptr;
  if (!caret)
    return nullptr;
  // A page outside the visible area still has a valid layout position,
  // though Update answers false for it.
  caret->Update(TLevel::PageArea);
  TdxDocumentLayoutPosition* position = caret->LayoutPosition();
  if (!position->IsValid(TLevel::PageArea) || !position->Page() || !position->PageArea())
    return nullptr;
  return position;
}

void ActivateHeaderFooterPieceTable(IdxRichEditControl* AControl, TdxPieceTable* APieceTable,
                                    TdxSection* ASection, int32_t APageIndex) {
  TdxChangeActivePieceTableCommand command(AControl, APieceTable, ASection, APageIndex);
  command.Execute();
}

TdxSection* GetActiveSectionBySelectionEnd(TdxDocumentModel* AModel) {
  if (AModel->ActivePieceTable()->IsHeaderFooter())
    return static_cast<TdxSection*>(AModel->GetActiveSection());
  const int32_t index = AModel->FindSectionIndex(AModel->Selection()->End());
  return index >= 0 ? static_cast<TdxSection*>(AModel->Sections()->GetItem(index)) : nullptr;
}

// ---- TdxMakeHeaderFooterActiveCommand ----

void TdxMakeHeaderFooterActiveCommand::ExecuteCore() {
  TdxPieceTable* pieceTable = FPieceTableProvider->PieceTable();
  if (!pieceTable)
    return;
  ActivateHeaderFooterPieceTable(Control(), pieceTable, FPieceTableProvider->Section(),
                                 FPieceTableProvider->PreferredPageIndex());
}

// ---- TdxHeaderFooterRelatedMultiCommandBase ----

void TdxHeaderFooterRelatedMultiCommandBase::UpdateUIState(IdxCommandUIState* AState) {
  AState->SetEnabled(IsContentEditable());
  AState->SetVisible(true);
  ApplyCommandRestrictionOnEditableControl(
      AState, Options()->DocumentCapabilities()->HeadersFooters(), AState->Enabled());
  ApplyDocumentProtectionToSelectedSections(AState);
  if (AState->Enabled())
    AState->SetEnabled(ActivePieceTable()->IsMain() == RequiresMainPieceTable() &&
                       ActiveViewType() == TdxRichEditViewType::PrintLayout);
  UpdateUIStateViaService(AState);
}

TdxDocumentLayoutPosition* TdxHeaderFooterRelatedMultiCommandBase::UpdateCaretPositionToPageArea() {
  return CaretPositionAtPageAreaOf(ActiveView());
}

void TdxHeaderFooterRelatedMultiCommandBase::MakeHeaderFooterActive(
    TdxPieceTableProviderPtr AProvider) {
  TdxMakeHeaderFooterActiveCommand(Control(), std::move(AProvider)).Execute();
}

void TdxHeaderFooterRelatedMultiCommandBase::MakeHeaderFooterActiveAt(
    TdxSectionHeaderFooterBase* AHeaderFooter, int32_t APageIndex, TdxSection* ASection) {
  MakeHeaderFooterActive(std::make_shared<TdxExplicitPieceTableProvider>(
      static_cast<TdxPieceTable*>(AHeaderFooter->PieceTable()), ASection, APageIndex));
}

bool TdxHeaderFooterRelatedMultiCommandBase::IsFirstPageOfSection(
    TdxDocumentLayoutPosition* APosition) const {
  const int32_t index = APosition->Page()->PageIndex();
  if (index <= 0)
    return true;
  TdxRichEditView::TSuspendFormattingGuard guard(ActiveView());
  TdxPage* previous = ActiveView()->DocumentLayout()->Pages()->GetItem(index - 1);
  TdxPageArea* area = previous->Areas()->First();
  return !area || area->Section() != APosition->PageArea()->Section();
}

// ---- TdxInsertPageHeaderFooterCoreCommandBase ----

TdxPieceTableProviderPtr TdxInsertPageHeaderFooterCoreCommandBase::GetPieceTableProvider() {
  return std::make_shared<TdxFakePieceTableProvider>(
      [this]() -> TdxPieceTable* {
        return FInsertedHeaderFooter
                   ? static_cast<TdxPieceTable*>(FInsertedHeaderFooter->PieceTable())
                   : nullptr;
      },
      [this] { return FSection; }, [] { return -1; });
}

TdxSectionHeaderFooterBase*
TdxInsertPageHeaderFooterCoreCommandBase::InsertHeaderFooter(TdxSection* ASection) {
  FInsertedHeaderFooter = nullptr;
  FSection = nullptr;
  if (!ASection)
    return nullptr;
  InsertHeaderFooterCore(ASection);
  return FInsertedHeaderFooter;
}

void TdxInsertPageHeaderFooterCoreCommandBase::InsertHeaderFooterCore(TdxSection* ASection) {
  TdxSectionHeadersFootersBase* container = Container(ASection);
  const bool relinkNext = container->ShouldRelinkNextSection(FType);
  const bool relinkPrevious = container->ShouldRelinkPreviousSection(FType);
  container->Add(FType);
  // The sections that shared the slot's old content share the new one.
  if (relinkPrevious)
    if (TdxSection* previous = ASection->Previous())
      Container(previous)->LinkToNext(FType);
  if (relinkNext)
    if (TdxSection* next = ASection->Next())
      Container(next)->LinkToPrevious(FType);
  FInsertedHeaderFooter = container->GetObjectCore(FType);
  FSection = ASection;
}

void TdxInsertPageHeaderFooterCoreCommandBase::ChangeModel() {
  InsertHeaderFooter(GetActiveSectionBySelectionEnd(DocumentModel()));
}

TdxSectionHeadersFootersBase*
TdxInsertPageHeaderFooterCoreCommand::Container(TdxSection* ASection) const {
  return HeaderFooterContainerOf(ASection, FKind);
}

std::unique_ptr<TdxInsertPageHeaderFooterCoreCommandBase>
MakeInsertPageHeaderFooterCoreCommand(IdxRichEditControl* AControl, TdxHeaderFooterKind AKind,
                                      TdxRichEditHeaderFooterType AType) {
  if (AKind == TdxHeaderFooterKind::Header)
    return std::make_unique<TdxInsertPageHeaderCoreCommand>(AControl, AType);
  return std::make_unique<TdxInsertPageFooterCoreCommand>(AControl, AType);
}

// ---- TdxEditPageHeaderFooterCommand ----

void TdxEditPageHeaderFooterCommand::ExecuteCommands(IdxCommandUIState*) {
  TdxDocumentLayoutPosition* position = UpdateCaretPositionToPageArea();
  if (!position)
    return;
  TdxPage* page = position->Page();
  TdxSection* section = position->PageArea()->Section();
  if (!section || !DocumentModel()->CanEditSection(section))
    return;
  const bool first = IsFirstPageOfSection(position);
  const bool even = page->IsEven();
  const int32_t pageIndex = page->PageIndex();
  TdxSectionHeadersFootersBase* container = HeaderFooterContainerOf(section, FKind);
  TdxSectionHeaderFooterBase* existing = container->CalculateActualObjectCore(first, even);
  if (existing && !FForceCreateNewHeader) {
    MakeHeaderFooterActiveAt(existing, pageIndex, section);
    return;
  }
  std::unique_ptr<TdxInsertPageHeaderFooterCoreCommandBase> insert =
      MakeInsertPageHeaderFooterCoreCommand(Control(), FKind,
                                            container->CalculateActualObjectType(first, even));
  insert->Execute();
  MakeHeaderFooterActive(insert->GetPieceTableProvider());
}

// ---- TdxGoToPageHeaderFooterCommand ----

TdxSectionHeaderFooterBase* TdxGoToPageHeaderFooterCommand::ActiveOtherKind() const {
  TdxSectionHeaderFooterBase* active = EditedHeaderFooter(ActivePieceTable());
  return active && HeaderFooterKindOf(active) != FKind ? active : nullptr;
}

void TdxGoToPageHeaderFooterCommand::CreateCommands() {
  TdxSectionHeaderFooterBase* active = ActiveOtherKind();
  if (!active)
    return;
  TdxDocumentModel* model = DocumentModel();
  TdxSection* section = GetActiveSectionBySelectionEnd(model);
  TdxSectionHeadersFootersBase* container = HeaderFooterContainerOf(section, FKind);
  if (!container)
    return;
  if (TdxSectionHeaderFooterBase* corresponding = container->GetObjectCore(active->Type())) {
    Commands().Add(std::make_unique<TdxMakeHeaderFooterActiveCommand>(
        Control(), std::make_shared<TdxExplicitPieceTableProvider>(
                       static_cast<TdxPieceTable*>(corresponding->PieceTable()),
                       static_cast<TdxSection*>(model->GetActiveSection()), -1)));
    return;
  }
  std::unique_ptr<TdxInsertPageHeaderFooterCoreCommandBase> insert =
      MakeInsertPageHeaderFooterCoreCommand(Control(), FKind, active->Type());
  TdxPieceTableProviderPtr provider = insert->GetPieceTableProvider();
  Commands().Add(std::move(insert));
  Commands().Add(std::make_unique<TdxMakeHeaderFooterActiveCommand>(Control(), provider));
}

void TdxGoToPageHeaderFooterCommand::UpdateUIState(IdxCommandUIState* AState) {
  TdxCommandCollection& commands = Commands();
  if (commands.Count() > 0) {
    std::unique_ptr<IdxCommandUIState> state = commands[0]->CreateDefaultCommandUIState();
    commands[0]->UpdateUIState(state.get());
    AState->SetEnabled(state->Enabled());
    AState->SetVisible(state->Visible());
  } else {
    TdxTransactedMultiCommand::UpdateUIState(AState);
  }
  ApplyCommandRestrictionOnEditableControl(
      AState, Options()->DocumentCapabilities()->HeadersFooters(), AState->Enabled());
  if (AState->Enabled())
    AState->SetEnabled(IsEditingHeaderFooterInPrintLayout(*this) && ActiveOtherKind());
}

// ---- Link to previous ----

TdxDocumentLayoutDetailsLevel
TdxToggleHeaderFooterLinkToPreviousCoreCommand::CaretUpdateLevel() const {
  return TLevel::Page;
}

TdxSection* TdxToggleHeaderFooterLinkToPreviousCoreCommand::CaretSection() {
  TdxDocumentLayoutPosition* position = CaretPositionAtPageAreaOf(ActiveView());
  return position ? position->PageArea()->Section() : nullptr;
}

void TdxToggleHeaderFooterLinkToPreviousCoreCommand::ChangeModel() {
  FNewActiveHeaderFooter = nullptr;
  TdxSectionHeaderFooterBase* active = EditedHeaderFooter(ActivePieceTable());
  FSection = active ? CaretSection() : nullptr;
  if (!FSection)
    return;
  TdxSectionHeadersFootersBase* container =
      HeaderFooterContainerOf(FSection, HeaderFooterKindOf(active));
  const TdxRichEditHeaderFooterType type = active->Type();
  if (container->IsLinkedToPrevious(type))
    container->UnlinkFromPrevious(type);
  else
    container->LinkToPrevious(type);
  FNewActiveHeaderFooter = container->GetObjectCore(type);
  TdxPieceTable* pieceTable =
      FNewActiveHeaderFooter ? static_cast<TdxPieceTable*>(FNewActiveHeaderFooter->PieceTable())
                             : DocumentModel()->MainPieceTable();
  TdxChangeActivePieceTableCommand(Control(), pieceTable, FSection, -1).Execute();
}

void TdxToggleHeaderFooterLinkToPreviousCoreCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxInsertObjectCommandBase::UpdateUIStateCore(AState);
  TdxSectionHeaderFooterBase* active = EditedHeaderFooter(ActivePieceTable());
  if (!active) {
    AState->SetEnabled(false);
    return;
  }
  TdxSection* section = CaretSection();
  if (!section)
    return;
  TdxSectionHeadersFootersBase* container =
      HeaderFooterContainerOf(section, HeaderFooterKindOf(active));
  AState->SetEnabled(AState->Enabled() && container->CanLinkToPrevious(active->Type()));
  if (AState->Enabled())
    AState->SetChecked(container->IsLinkedToPrevious(active->Type()));
}

void TdxToggleHeaderFooterLinkToPreviousCommand::ExecuteCommands(IdxCommandUIState*) {
  TdxToggleHeaderFooterLinkToPreviousCoreCommand(Control()).Execute();
}

void TdxToggleHeaderFooterLinkToPreviousCommand::UpdateUIState(IdxCommandUIState* AState) {
  TdxHeaderFooterRelatedMultiCommandBase::UpdateUIState(AState);
  if (!AState->Enabled())
    return;
  TdxToggleHeaderFooterLinkToPreviousCoreCommand core(Control());
  std::unique_ptr<IdxCommandUIState> state = core.CreateDefaultCommandUIState();
  core.UpdateUIState(state.get());
  AState->SetEnabled(state->Enabled());
  AState->SetChecked(state->Checked());
}

// ---- Different first page / odd and even pages ----

void TdxToggleHeaderFooterCommandBase::ExecuteCommands(IdxCommandUIState*) {
  TdxDocumentLayoutPosition* position = UpdateCaretPositionToPageArea();
  if (!position)
    return;
  TdxSection* section = position->PageArea()->Section();
  TdxSectionHeaderFooterBase* edited = EditedHeaderFooter(ActivePieceTable());
  if (!section || !edited)
    return;
  const TdxHeaderFooterKind kind = HeaderFooterKindOf(edited);
  const bool first = IsFirstPageOfSection(position);
  const bool even = position->Page()->IsEven();
  const int32_t pageIndex = position->Page()->PageIndex();
  TdxSectionHeadersFootersBase* container = HeaderFooterContainerOf(section, kind);
  TdxDocumentModel* model = DocumentModel();
  {
    model->BeginUpdate();
    ScopeClose endUpdate([model] { model->EndUpdate(); });
    SetValue(section, !GetValue(section));
    ActivateHeaderFooterPieceTable(Control(), model->MainPieceTable(), nullptr, -1);
  }
  const TdxRichEditHeaderFooterType type = container->CalculateActualObjectType(first, even);
  TdxSectionHeaderFooterBase* target = container->GetObjectCore(type);
  if (!target) {
    std::unique_ptr<TdxInsertPageHeaderFooterCoreCommandBase> insert =
        MakeInsertPageHeaderFooterCoreCommand(Control(), kind, type);
    // The main text is active now: the insertion goes to the section at the
    // selection end, so it is given the caret's section directly.
    model->BeginUpdate();
    {
      ScopeClose endUpdate([model] { model->EndUpdate(); });
      target = insert->InsertHeaderFooter(section);
    }
    if (!target)
      return;
  }
  MakeHeaderFooterActiveAt(target, pageIndex, section);
}

void TdxToggleHeaderFooterCommandBase::UpdateUIState(IdxCommandUIState* AState) {
  TdxHeaderFooterRelatedMultiCommandBase::UpdateUIState(AState);
  if (TdxDocumentLayoutPosition* position = CaretPositionAtPageAreaOf(ActiveView()))
    if (TdxSection* section = position->PageArea()->Section())
      AState->SetChecked(GetValue(section));
  if (ActivePieceTable()->IsComment())
    AState->SetEnabled(false);
}

bool TdxToggleDifferentFirstPageCommand::GetValue(TdxSection* ASection) const {
  return ASection->GeneralSettings()->DifferentFirstPage();
}

void TdxToggleDifferentFirstPageCommand::SetValue(TdxSection* ASection, bool AValue) {
  ASection->GeneralSettings()->SetDifferentFirstPage(AValue);
}

bool TdxToggleDifferentOddAndEvenPagesCommand::GetValue(TdxSection*) const {
  return DocumentModel()->DocumentSettings()->DifferentOddAndEvenPages();
}

void TdxToggleDifferentOddAndEvenPagesCommand::SetValue(TdxSection*, bool AValue) {
  DocumentModel()->DocumentSettings()->SetDifferentOddAndEvenPages(AValue);
}

// ---- TdxClosePageHeaderFooterCommand ----

void TdxClosePageHeaderFooterCommand::ExecuteCore() {
  ActivateHeaderFooterPieceTable(Control(), DocumentModel()->MainPieceTable(), nullptr, -1);
}

void TdxClosePageHeaderFooterCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(IsEditingHeaderFooterInPrintLayout(*this));
  AState->SetVisible(true);
  ApplyCommandRestrictionOnEditableControl(
      AState, Options()->DocumentCapabilities()->HeadersFooters(), AState->Enabled());
}

} // namespace zendrel
