/*
 * Sets the character style of one run at a time, in three ways that differ in what becomes of the
 * properties the run sets itself. Where a run is changed, a history transaction is opened first,
 * so the property change and the style change belong together. The two variants that preserve a
 * look fill the gaps in the run's own properties from merged style or source properties, write the
 * result to the run and change the style index last.
 */
#include "engine/model/RunCharacterStyleModifier.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/InputPosition.h"

namespace zendrel {

namespace {

// The merged properties of the style at AStyleIndex with its ancestors.
std::unique_ptr<TdxMergedCharacterProperties> StyleProperties(const TdxTextRunBase* ARun,
                                                              int32_t AStyleIndex) {
  // A run without a model or a styles container, or an index outside the collection, raises the
  // internal error. The caller owns the returned properties.
  TdxCustomDocumentModel* model = ARun->DocumentModel();
  IdxStylesContainer* container = model ? model->StylesContainer() : nullptr;
  if (!container)
    RaiseInternalError();
  TdxCharacterStyleCollection* styles = container->CharacterStyles();
  if (AStyleIndex < 0 || AStyleIndex >= styles->Count())
    RaiseInternalError();
  return static_cast<TdxCharacterStyle*>(styles->GetItem(AStyleIndex))
      ->GetMergedCharacterProperties();
}

} // namespace

TdxRunCharacterStyleModifier::TdxRunCharacterStyleModifier(ConstructKey AKey, int32_t AStyleIndex,
                                                           bool AResetProperties)
    : TdxRunPropertyModifier(AKey, AStyleIndex), FResetProperties(AResetProperties) {}

std::unique_ptr<TdxRunCharacterStyleModifier>
TdxRunCharacterStyleModifier::CreateReplaceRunCharacterStyleProperties(
    int32_t AStyleIndex, const TdxMergedCharacterProperties* ASourceProperties) {
  return Construct<TdxReplaceRunCharacterStylePropertiesModifier>(AStyleIndex, ASourceProperties);
}

std::unique_ptr<TdxRunCharacterStyleModifier>
TdxRunCharacterStyleModifier::CreateRunCharacterStyleKeepOldStyleProperties(
    int32_t AStyleIndex, bool AApplyDefaultHyperlinkStyle) {
  return Construct<TdxRunCharacterStyleKeepOldStylePropertiesModifier>(AStyleIndex,
                                                                       AApplyDefaultHyperlinkStyle);
}

void TdxRunCharacterStyleModifier::ModifyTextRun(TdxTextRunBase* ARun, int32_t) {
  TdxHistoryTransaction transaction(RunHistory(ARun));
  if (FResetProperties)
    ARun->ResetCharacterProperties();
  ARun->SetCharacterStyleIndex(FNewValue);
}

int32_t TdxRunCharacterStyleModifier::GetRunPropertyValue(TdxTextRunBase* ARun) {
  return ARun->CharacterStyleIndex();
}

int32_t TdxRunCharacterStyleModifier::GetInputPositionPropertyValue(const TdxInputPosition& APos) {
  return APos.CharacterStyleIndex();
}

void TdxReplaceRunCharacterStylePropertiesModifier::ModifyTextRun(TdxTextRunBase* ARun, int32_t) {
  // Runs of another style keep everything.
  if (ARun->CharacterStyleIndex() != NewValue())
    return;
  TdxHistoryTransaction transaction(RunHistory(ARun));
  // What the style set takes the source's values, unless the run sets it.
  std::unique_ptr<TdxMergedCharacterProperties> style = StyleProperties(ARun, NewValue());
  // The values come from the source but the options from the style: if the style sets only bold,
  // only bold is taken, whatever else the source sets.
  TdxMergedCharacterProperties source(FProperties->Info(), style->Options());
  TdxMergedCharacterProperties merged(*ARun->CharacterProperties());
  merged.Merge(source);
  ARun->CharacterProperties()->CopyFrom(merged);
  // Index 0 is the default style, so the run no longer refers to the replaced one.
  ARun->SetCharacterStyleIndex(0);
}

void TdxRunCharacterStyleKeepOldStylePropertiesModifier::ModifyTextRun(TdxTextRunBase* ARun,
                                                                       int32_t) {
  // A run already in this style has no old look to carry over; going on would copy the style's
  // properties into the run as its own.
  if (ARun->CharacterStyleIndex() == NewValue())
    return;
  TdxHistoryTransaction transaction(RunHistory(ARun));
  // Read before the index changes, since afterwards the run no longer names its old style.
  std::unique_ptr<TdxMergedCharacterProperties> old =
      StyleProperties(ARun, ARun->CharacterStyleIndex());
  TdxCharacterFormattingOptions oldOptions = old->Options();
  if (FApplyDefaultHyperlinkStyle) {
    // What the new style sets is decided by the new style.
    const TdxUsedCharacterFormattingOptions mask =
        StyleProperties(ARun, NewValue())->Options().Value();
    // The mask is taken out of both sets of options. If the new style sets the colour, neither the
    // old style's colour nor the run's own may hide it.
    oldOptions.ResetUse(mask);
    ARun->CharacterProperties()->ResetUse(mask);
  }
  TdxMergedCharacterProperties kept(old->Info(), oldOptions);
  TdxMergedCharacterProperties merged(*ARun->CharacterProperties());
  merged.Merge(kept);
  ARun->CharacterProperties()->CopyFrom(merged);
  ARun->SetCharacterStyleIndex(NewValue());
}

} // namespace zendrel
