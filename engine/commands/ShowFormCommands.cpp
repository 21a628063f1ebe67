#include "engine/commands/ShowFormCommands.h"

#include "engine/commands/TabsFormCommandUIState.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/ParagraphPropertyModifier.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/ColumnsInfoUI.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionPropertyModifier.h"
#include "platform/ScopeClose.h"

namespace zendrel {

namespace {

// The selection's items in order.
template <class TFunction>
void ForEachSelectionItem(TdxDocumentModel* AModel, TFunction AFunction) {
  TdxSelectionItems* items = AModel->Selection()->Items();
  for (int32_t i = 0; i < items->Count(); ++i)
    AFunction((*items)[i]);
}

// Runs AChange in one batch update and one undo step.
template <class TFunction>
void InOneStep(TdxDocumentModel* AModel, TFunction AChange) {
  AModel->BeginUpdate();
  ScopeClose end([&] { AModel->EndUpdate(); });
  TdxHistoryTransaction transaction(AModel->History());
  AChange();
}

} // namespace

// ---- Tabs -------------------------------------------------------------------------------------

std::unique_ptr<IdxCommandUIState> TdxShowTabsFormCommand::CreateDefaultCommandUIState() {
  return std::make_unique<TdxTabsFormCommandUIState>();
}

void TdxShowTabsFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(AState,
                                           Options()->DocumentCapabilities()->ParagraphTabs());
  ApplyDocumentProtectionToSelectedParagraphs(AState);
  auto* state = dynamic_cast<TdxTabsFormCommandUIState*>(AState);
  if (!state)
    return;
  TdxDocumentModel* model = DocumentModel();
  const int32_t defaultTabWidth = model->DocumentSettings()->DefaultTabWidth();
  std::unique_ptr<TdxTabFormattingInfo> merged;
  bool first = true;
  ForEachSelectionItem(model, [&](TdxSelectionItem* AItem) {
    TdxTabFormattingInfoModifier modifier(nullptr, defaultTabWidth);
    std::unique_ptr<TdxTabFormattingInfo> tabs =
        ActivePieceTable()->ObtainMergedParagraphsTabFormattingInfo(
            AItem->NormalizedStart(), std::max(1, AItem->Length()), &modifier);
    if (first)
      merged = std::move(tabs);
    else if (!merged || !tabs || !merged->Equals(tabs.get()))
      merged = std::make_unique<TdxTabFormattingInfo>();
    first = false;
  });
  state->SetValue(merged.release());
  state->SetDefaultTabWidth(defaultTabWidth);
  state->SetTabsFormOwner(FTabFormOwner);
}

void TdxShowTabsFormCommand::ExecuteCore() {
  std::unique_ptr<IdxCommandUIState> state = CreateDefaultCommandUIState();
  UpdateUIState(state.get());
  // The state owns the merged tabs.
  auto* tabsState = static_cast<TdxTabsFormCommandUIState*>(state.get());
  if (!tabsState->Value())
    tabsState->SetValue(new TdxTabFormattingInfo());
  Control()->ShowTabsForm(
      tabsState->Value(), tabsState->DefaultTabWidth(),
      [this](TdxTabFormattingInfo* ATabInfo, int32_t ADefaultTabWidth, IdxCommandUIState*) {
        ApplyTabs(ATabInfo, ADefaultTabWidth);
      },
      state.get());
}

void TdxShowTabsFormCommand::ApplyTabs(TdxTabFormattingInfo* ATabInfo, int32_t ADefaultTabWidth) {
  // The modifier also sets the document's default tab width.
  TdxDocumentModel* model = DocumentModel();
  InOneStep(model, [&] {
    ForEachSelectionItem(model, [&](TdxSelectionItem* AItem) {
      std::unique_ptr<TdxTabFormattingInfoModifier> modifier =
          CreateTabFormattingInfoModifier(ATabInfo, ADefaultTabWidth);
      ActivePieceTable()->ApplyParagraphFormatting(AItem->NormalizedStart(),
                                                   std::max(1, AItem->Length()), modifier.get());
    });
  });
}

// ---- Paragraph --------------------------------------------------------------------------------

void TdxShowParagraphFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(
      AState, Options()->DocumentCapabilities()->ParagraphFormatting());
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

void TdxShowParagraphFormCommand::ExecuteCore() {
  std::unique_ptr<TdxMergedParagraphProperties> merged;
  ForEachSelectionItem(DocumentModel(), [&](TdxSelectionItem* AItem) {
    TdxParagraphPropertiesModifier modifier(nullptr);
    std::unique_ptr<TdxMergedParagraphProperties> properties =
        ActivePieceTable()->ObtainMergedParagraphsProperties(
            AItem->NormalizedStart(), std::max(1, AItem->Length()), &modifier);
    merged = merged ? modifier.Merge(merged, properties) : std::move(properties);
  });
  if (!merged)
    return;
  Control()->ShowParagraphForm(
      merged.get(),
      [this](TdxMergedParagraphProperties* AProperties, void*) { ApplyProperties(AProperties); },
      nullptr);
}

void TdxShowParagraphFormCommand::ApplyProperties(const TdxMergedParagraphProperties* AProperties) {
  TdxDocumentModel* model = DocumentModel();
  InOneStep(model, [&] {
    ForEachSelectionItem(model, [&](TdxSelectionItem* AItem) {
      TdxParagraphPropertiesModifier modifier(AProperties);
      ActivePieceTable()->ApplyParagraphFormatting(AItem->NormalizedStart(),
                                                   std::max(1, AItem->Length()), &modifier);
    });
  });
}

// ---- Page setup -------------------------------------------------------------------------------

void TdxShowPageSetupFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Sections());
  ApplyDocumentProtectionToSelectedSections(AState);
}

std::unique_ptr<TdxPageSetupInfo> TdxShowPageSetupFormCommand::GetCurrentValue() {
  TdxDocumentModel* model = DocumentModel();
  std::unique_ptr<TdxPageSetupInfo> merged;
  ForEachSelectionItem(model, [&](TdxSelectionItem* AItem) {
    TdxSectionPageSetupModifier modifier(nullptr);
    std::unique_ptr<TdxPageSetupInfo> info = modifier.ObtainMergedSectionsPropertyValue(
        model, AItem->NormalizedStart(), std::max(1, AItem->Length()));
    merged = merged ? modifier.Merge(merged, info) : std::move(info);
  });
  if (!merged)
    return nullptr;
  TdxSelectionItem* last = model->Selection()->ActiveSelection();
  const int32_t startSection = model->FindSectionIndex(last->NormalizedStart());
  const int32_t endSection = model->FindSectionIndex(last->NormalizedEnd());
  using T = TdxSectionPropertiesApplyType;
  if (model->Sections()->Count() == 1) {
    merged->ApplyType = T::WholeDocument;
    merged->AvailableApplyTypes = {T::WholeDocument};
  } else if (startSection == endSection) {
    merged->ApplyType = T::CurrentSection;
    merged->AvailableApplyTypes = {T::WholeDocument, T::CurrentSection};
  } else {
    merged->ApplyType = T::SelectedSections;
    merged->AvailableApplyTypes = {T::WholeDocument, T::SelectedSections};
  }
  return merged;
}

void TdxShowPageSetupFormCommand::ExecuteCore() {
  std::unique_ptr<TdxPageSetupInfo> info = GetCurrentValue();
  if (!info)
    return;
  Control()->ShowPageSetupForm(
      info.get(), [this](TdxPageSetupInfo* AInfo, void*) { ApplyPageSetup(AInfo); }, nullptr,
      FInitialTabPage);
}

void TdxShowPageSetupFormCommand::ApplyPageSetup(const TdxPageSetupInfo* AInfo) {
  TdxDocumentModel* model = DocumentModel();
  InOneStep(model, [&] {
    TdxSectionPageSetupModifier modifier(AInfo);
    if (AInfo->ApplyType == TdxSectionPropertiesApplyType::WholeDocument) {
      model->ApplySectionFormatting(
          0, std::max(1, model->MainPieceTable()->DocumentEndLogPosition()), &modifier);
      return;
    }
    ForEachSelectionItem(model, [&](TdxSelectionItem* AItem) {
      model->ApplySectionFormatting(AItem->NormalizedStart(), std::max(1, AItem->Length()),
                                    &modifier);
    });
  });
}

} // namespace zendrel
