// The run modifiers that set a run's character style: plainly, keeping the
// look the old style gave the run, or replacing a style by the properties
// it used to set. The piece table applies them over a range of runs.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/TextRun.h"

namespace zendrel {

class TdxMergedCharacterProperties;

class TdxRunCharacterStyleModifier : public TdxRunPropertyModifierBase {
public:
  TdxRunCharacterStyleModifier(int32_t AStyleIndex, bool AResetProperties);

  // Runs of style AStyleIndex go back to the default style; what the style
  // set and the run does not set itself takes ASourceProperties' values.
  // ASourceProperties is not owned.
  static std::unique_ptr<TdxRunCharacterStyleModifier>
  CreateReplaceRunCharacterStyleProperties(int32_t AStyleIndex,
                                           const TdxMergedCharacterProperties* ASourceProperties);
  // Runs take style AStyleIndex and keep the look their old style gave
  // them; with AApplyDefaultHyperlinkStyle what the new style sets wins.
  static std::unique_ptr<TdxRunCharacterStyleModifier>
  CreateRunCharacterStyleKeepOldStyleProperties(int32_t AStyleIndex,
                                                bool AApplyDefaultHyperlinkStyle);

  int32_t NewValue() const { return FNewValue; }
  bool ResetProperties() const { return FResetProperties; }
  void ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) override;

private:
  int32_t FNewValue;
  bool FResetProperties;
};

class TdxReplaceRunCharacterStylePropertiesModifier : public TdxRunCharacterStyleModifier {
public:
  TdxReplaceRunCharacterStylePropertiesModifier(int32_t AStyleIndex,
                                                const TdxMergedCharacterProperties* AProperties)
      : TdxRunCharacterStyleModifier(AStyleIndex, false), FProperties(AProperties) {}

  void ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) override;

private:
  const TdxMergedCharacterProperties* FProperties;
};

class TdxRunCharacterStyleKeepOldStylePropertiesModifier : public TdxRunCharacterStyleModifier {
public:
  TdxRunCharacterStyleKeepOldStylePropertiesModifier(int32_t AStyleIndex,
                                                     bool AApplyDefaultHyperlinkStyle)
      : TdxRunCharacterStyleModifier(AStyleIndex, false),
        FApplyDefaultHyperlinkStyle(AApplyDefaultHyperlinkStyle) {}

  void ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) override;

private:
  bool FApplyDefaultHyperlinkStyle;
};

} // namespace zendrel
