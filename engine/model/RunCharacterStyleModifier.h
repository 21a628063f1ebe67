// The run modifiers that set a run's character style: plainly, keeping the
// look the old style gave the run, or replacing a style by the properties
// it used to set. The piece table applies them over a range of runs.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/RunPropertyModifier.h"

namespace zendrel {

class TdxMergedCharacterProperties;

// Created with Construct (or the factories below).
class TdxRunCharacterStyleModifier : public TdxRunPropertyModifier<int32_t> {
public:
  TdxRunCharacterStyleModifier(ConstructKey AKey, int32_t AStyleIndex, bool AResetProperties);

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

  bool ResetProperties() const { return FResetProperties; }
  void ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) override;
  // The character style index of the run or of the position.
  int32_t GetRunPropertyValue(TdxTextRunBase* ARun) override;
  int32_t GetInputPositionPropertyValue(const TdxInputPosition& APos) override;

protected:
  // The style does not go to the input position.
  void ModifyInputPositionCore(TdxInputPosition&) override {}

private:
  bool FResetProperties;
};

class TdxReplaceRunCharacterStylePropertiesModifier : public TdxRunCharacterStyleModifier {
public:
  TdxReplaceRunCharacterStylePropertiesModifier(ConstructKey AKey, int32_t AStyleIndex,
                                                const TdxMergedCharacterProperties* AProperties)
      : TdxRunCharacterStyleModifier(AKey, AStyleIndex, false), FProperties(AProperties) {}

  void ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) override;

private:
  const TdxMergedCharacterProperties* FProperties;
};

class TdxRunCharacterStyleKeepOldStylePropertiesModifier : public TdxRunCharacterStyleModifier {
public:
  TdxRunCharacterStyleKeepOldStylePropertiesModifier(ConstructKey AKey, int32_t AStyleIndex,
                                                     bool AApplyDefaultHyperlinkStyle)
      : TdxRunCharacterStyleModifier(AKey, AStyleIndex, false),
        FApplyDefaultHyperlinkStyle(AApplyDefaultHyperlinkStyle) {}

  void ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) override;

private:
  bool FApplyDefaultHyperlinkStyle;
};

} // namespace zendrel
