/*
 * Decides which runs a character style change applies to, with two opposite filters in front of a
 * shared base step. Callers get a modifier from one of the factory methods and pass it runs one at
 * a time; a run that the filter turns away is left unchanged.
 */
#include "engine/editing/RunCharacterStyleModifier.h"

#include "engine/core/Exceptions.h"

namespace zendrel {

TdxRunCharacterStyleModifier::TdxRunCharacterStyleModifier(int32_t AStyleIndex,
                                                           bool AResetProperties)
    : FNewValue(AStyleIndex), FResetProperties(AResetProperties) {}

std::unique_ptr<TdxRunCharacterStyleModifier>
TdxRunCharacterStyleModifier::CreateReplaceRunCharacterStyleProperties(
    int32_t AStyleIndex, const TdxMergedCharacterProperties* ASourceProperties) {
  // The caller owns the modifier and sees it through the base type, so the filter is chosen here
  // once.
  return std::make_unique<TdxReplaceRunCharacterStylePropertiesModifier>(AStyleIndex,
                                                                         ASourceProperties);
}

std::unique_ptr<TdxRunCharacterStyleModifier>
TdxRunCharacterStyleModifier::CreateRunCharacterStyleKeepOldStyleProperties(
    int32_t AStyleIndex, bool AApplyDefaultHyperlinkStyle) {
  return std::make_unique<TdxRunCharacterStyleKeepOldStylePropertiesModifier>(
      AStyleIndex, AApplyDefaultHyperlinkStyle);
}

// Applying character styles to runs comes with the character formatting
// commands.
void TdxRunCharacterStyleModifier::ModifyTextRun(TdxTextRunBase*, int32_t) {
  RaiseNotImplemented(u"TdxRunCharacterStyleModifier.ModifyTextRun");
}

// Lets through the runs that already have the style: with a NewValue of 3, a run of style 3 goes
// on and one of style 2 returns.
void TdxReplaceRunCharacterStylePropertiesModifier::ModifyTextRun(TdxTextRunBase* ARun,
                                                                  int32_t ARunIndex) {
  // Runs of another style keep everything.
  if (ARun->CharacterStyleIndex() != NewValue())
    return;
  TdxRunCharacterStyleModifier::ModifyTextRun(ARun, ARunIndex);
}

// The reverse filter: with a NewValue of 3, a run of style 3 returns at once and one of style 2
// goes on.
void TdxRunCharacterStyleKeepOldStylePropertiesModifier::ModifyTextRun(TdxTextRunBase* ARun,
                                                                       int32_t ARunIndex) {
  if (ARun->CharacterStyleIndex() == NewValue())
    return;
  (void)FApplyDefaultHyperlinkStyle;
  TdxRunCharacterStyleModifier::ModifyTextRun(ARun, ARunIndex);
}

} // namespace zendrel
