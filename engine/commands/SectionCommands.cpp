/*
 * Applies line-numbering presets and column counts to sections and computes the enabled, checked
 * and visible state of the commands that do so. Line numbering works over the selected ranges: one
 * modifier, built from the preset's restart value, writes the value and also reads it back for the
 * check mark. Column commands work on a single section, the active one or else the one at the
 * selection end; they change its columns directly and then report the change to the main piece
 * table.
 */
#include "engine/commands/SectionCommands.h"

#include <algorithm>

#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelChangeType.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionPropertyModifier.h"

namespace zendrel {

// ---- Line numbering ---------------------------------------------------------------

std::unique_ptr<TdxSectionLineNumberingStepAndRestartModifier>
TdxSetPredefinedSectionLineNumberingCommand::CreateModifier() {
  return std::make_unique<TdxSectionLineNumberingStepAndRestartModifier>(GetLineNumberingRestart());
}

TdxDocumentModelChangeActions TdxSetPredefinedSectionLineNumberingCommand::ModifyDocumentRange(
    const TdxDocumentModelPosition& AStart, const TdxDocumentModelPosition& AEnd,
    IdxCommandUIState*) {
  std::unique_ptr<TdxSectionLineNumberingStepAndRestartModifier> modifier = CreateModifier();
  // A bare caret gives a length of 0, so the length is raised to 1 to give the modifier something
  // to cover: start 40 and end 40 format one position from 40.
  ActivePieceTable()->ApplySectionFormatting(
      AStart.LogPosition(), std::max(1, AEnd.LogPosition() - AStart.LogPosition()), modifier.get());
  return {};
}

bool TdxSetPredefinedSectionLineNumberingCommand::IsChecked() {
  TdxSelectionItemList* items = GetSelectionItems();
  std::unique_ptr<TdxSectionLineNumberingStepAndRestartModifier> modifier = CreateModifier();
  for (int32_t i = 0; i < items->Count(); ++i) {
    TdxSelectionItem* item = items->GetItem(i);
    const int32_t start = CalculateStartPosition(item, false).LogPosition();
    const int32_t end = CalculateEndPosition(item, false).LogPosition();
    // The same minimum length of 1 as in ModifyDocumentRange, so that a bare caret can show a
    // check mark too.
    const auto value =
        modifier->ObtainSectionsPropertyValue(DocumentModel(), start, std::max(1, end - start));
    // A missing value counts as a mismatch, and one mismatching selection item is enough to clear
    // the check mark.
    if (!value || *value != GetLineNumberingRestart())
      return false;
  }
  return true;
}

void TdxSetPredefinedSectionLineNumberingCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Sections());
  ApplyDocumentProtectionToSelectedSections(AState);
  // IsMain is tested first, so outside the main piece table the selection is not compared with its
  // sections at all.
  AState->SetChecked(ActivePieceTable()->IsMain() && IsChecked());
}

void TdxChangeSectionLineNumberingCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(IsContentEditable());
  AState->SetVisible(true);
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Sections(),
                                           AState->Enabled());
  ApplyDocumentProtectionToSelectedSections(AState);
  // Comes last so that it overrides whatever the restriction and protection calls above left
  // enabled.
  if (!ActivePieceTable()->CanContainCompositeContent())
    AState->SetEnabled(false);
}

// ---- Columns -------------------------------------------------------------------------

TdxSection* TdxSetSectionColumnCountCommandBase::ActiveSectionBySelectionEnd() {
  TdxDocumentModel* model = DocumentModel();
  // The active section wins over the selection. It has to be asked for before the IsMain test,
  // because outside the main piece table the selection end cannot be used to look up a section.
  if (TdxCustomSection* active = model->GetActiveSection())
    return static_cast<TdxSection*>(active);
  if (!ActivePieceTable()->IsMain())
    return nullptr;
  const int32_t index = model->FindSectionIndex(model->Selection()->End());
  return index >= 0 ? static_cast<TdxSection*>(model->Sections()->GetItem(index)) : nullptr;
}

void TdxSetSectionColumnCountCommandBase::ModifyDocumentCore(IdxCommandUIState*) {
  TdxSection* section = ActiveSectionBySelectionEnd();
  // Only the count is compared. Two columns of unequal width are left alone by the two-column
  // command, even though UpdateUIStateCore shows it unchecked for them.
  if (!section || section->Columns()->ColumnCount() == ColumnCount())
    return;
  section->Columns()->SetColumnCount(ColumnCount());
  section->Columns()->SetEqualWidthColumns(true);
  TdxPieceTable* main = DocumentModel()->MainPieceTable();
  TdxSimpleParagraphCollection* paragraphs = main->Paragraphs();
  // The section's paragraph indexes refer to the main piece table, so the run range is taken from
  // there even when another piece table is active. It runs from the first run of the first
  // paragraph to the last run of the last one.
  main->ApplyChanges(TdxDocumentModelChangeType::ModifySection,
                     paragraphs->GetItem(section->FirstParagraphIndex())->FirstRunIndex(),
                     paragraphs->GetItem(section->LastParagraphIndex())->LastRunIndex());
}

void TdxSetSectionColumnCountCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxSection* section = ActiveSectionBySelectionEnd();
  // The null test stands before CanEditSection, which is therefore asked only about a section that
  // was found.
  AState->SetEnabled(IsContentEditable() && section && DocumentModel()->CanEditSection(section));
  AState->SetChecked(section && section->Columns()->EqualWidthColumns() &&
                     section->Columns()->ColumnCount() == ColumnCount());
  AState->SetVisible(true);
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Sections(),
                                           AState->Enabled());
  // The hook runs last, so a derived command can overrule the enabled state set above; without a
  // section it is not called.
  if (section)
    UpdateSectionUIState(AState, section);
}

void TdxSetSectionColumnsPlaceholderCommand::UpdateSectionUIState(IdxCommandUIState* AState,
                                                                  TdxSection*) {
  if (!ActivePieceTable()->CanContainCompositeContent())
    AState->SetEnabled(false);
}

} // namespace zendrel
