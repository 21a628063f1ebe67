#include "engine/control/dialogs/FontFormController.h"

#include <algorithm>

#include "engine/formatting/CharacterProperties.h"

namespace zendrel {

namespace {

using TCharacterOption = TdxRichEditUsedCharacterFormattingOption;

template <class TValue>
std::optional<TValue> UsedValue(const TdxCharacterFormattingOptions& AOptions,
                                TCharacterOption AOption, TValue AValue) {
  return AOptions.GetValue(AOption) ? std::optional<TValue>(AValue) : std::nullopt;
}

// One property written back: used when the dialog holds a value that the
// source lacked or had otherwise.
template <class TValue, class TSetter>
void ApplyValue(TdxCharacterFormattingInfo& AInfo, const TdxCharacterFormattingOptions& ASource,
                TdxCharacterFormattingOptions& AResult, TCharacterOption AOption,
                const std::optional<TValue>& AValue, const TValue& ACurrent, TSetter ASetter) {
  const bool use = AValue && (!ASource.GetValue(AOption) || ACurrent != *AValue);
  AResult.SetValue(AOption, use);
  if (use)
    (AInfo.*ASetter)(*AValue);
}

} // namespace

TdxFontFormController::TdxFontFormController(TdxFontFormControllerParameters* AParameters)
    : FSourceCharacterProperties(AParameters->SourceCharacterProperties()) {
  InitializeController();
}

void TdxFontFormController::InitializeController() {
  if (!FSourceCharacterProperties)
    return;
  const TdxCharacterFormattingInfo& info = *FSourceCharacterProperties->Info();
  const TdxCharacterFormattingOptions& options = FSourceCharacterProperties->Options();
  FAllCaps = UsedValue(options, TCharacterOption::UseAllCaps, info.AllCaps());
  FScript = UsedValue(options, TCharacterOption::UseScript, info.Script());
  FFontStrikeoutType =
      UsedValue(options, TCharacterOption::UseFontStrikeoutType, info.FontStrikeoutType());
  FFontName = options.GetValue(TCharacterOption::UseFontName) ? info.FontName() : String();
  // A style shows only when bold and italic are both shared.
  const bool style = options.GetValue(TCharacterOption::UseFontBold) &&
                     options.GetValue(TCharacterOption::UseFontItalic);
  FFontBold = style ? std::optional<bool>(info.FontBold()) : std::nullopt;
  FFontItalic = style ? std::optional<bool>(info.FontItalic()) : std::nullopt;
  FDoubleFontSize = UsedValue(options, TCharacterOption::UseDoubleFontSize, info.DoubleFontSize());
  FForeColor = UsedValue(options, TCharacterOption::UseForeColor, info.ForeColor());
  FUnderlineColor = UsedValue(options, TCharacterOption::UseUnderlineColor, info.UnderlineColor());
  FHidden = UsedValue(options, TCharacterOption::UseHidden, info.Hidden());
  // Through the setters, so that words only shows as Single.
  SetFontUnderlineType(
      UsedValue(options, TCharacterOption::UseFontUnderlineType, info.FontUnderlineType()));
  SetUnderlineWordsOnly(
      UsedValue(options, TCharacterOption::UseUnderlineWordsOnly, info.UnderlineWordsOnly()));
}

void TdxFontFormController::SetFontUnderlineType(std::optional<TdxRichEditUnderlineType> AValue) {
  FFontUnderlineType = AValue;
  if (FUnderlineWordsOnly == true && AValue != TdxRichEditUnderlineType::Single) {
    FUnderlineWordsOnly = false;
    FPrevFontUnderlineType = AValue;
  }
}

void TdxFontFormController::SetUnderlineWordsOnly(std::optional<bool> AValue) {
  FUnderlineWordsOnly = AValue;
  if (AValue == true) {
    FPrevFontUnderlineType = FInitUnderlineWordsOnly ? std::optional(TdxRichEditUnderlineType::None)
                                                     : FFontUnderlineType;
    FFontUnderlineType = TdxRichEditUnderlineType::Single;
  } else if (FPrevFontUnderlineType) {
    FFontUnderlineType = FPrevFontUnderlineType;
  }
}

void TdxFontFormController::SetFontUnderline(std::optional<TdxRichEditUnderlineType> AUnderlineType,
                                             std::optional<bool> AUnderlineWordsOnly) {
  if (AUnderlineType == FFontUnderlineType && AUnderlineWordsOnly == FUnderlineWordsOnly)
    return;
  if (AUnderlineType != FFontUnderlineType) {
    SetFontUnderlineType(AUnderlineType);
    return;
  }
  FInitUnderlineWordsOnly = false;
  SetUnderlineWordsOnly(AUnderlineWordsOnly);
}

void TdxFontFormController::ApplyChanges() {
  if (!FSourceCharacterProperties)
    return;
  using TInfo = TdxCharacterFormattingInfo;
  TInfo& info = *FSourceCharacterProperties->Info();
  const TdxCharacterFormattingOptions source = FSourceCharacterProperties->Options();
  TdxCharacterFormattingOptions result = source;
  auto apply = [&](TCharacterOption AOption, const auto& AValue, const auto& ACurrent,
                   auto ASetter) {
    ApplyValue(info, source, result, AOption, AValue, ACurrent, ASetter);
  };
  apply(TCharacterOption::UseAllCaps, FAllCaps, info.AllCaps(), &TInfo::SetAllCaps);
  apply(TCharacterOption::UseFontName,
        FFontName.empty() ? std::optional<String>() : std::optional<String>(FFontName),
        info.FontName(), &TInfo::SetFontName);
  apply(TCharacterOption::UseFontBold, FFontBold, info.FontBold(), &TInfo::SetFontBold);
  apply(TCharacterOption::UseFontItalic, FFontItalic, info.FontItalic(), &TInfo::SetFontItalic);
  // The size is at least one half point.
  apply(TCharacterOption::UseDoubleFontSize,
        FDoubleFontSize ? std::optional<int32_t>(std::max(1, *FDoubleFontSize)) : std::nullopt,
        info.DoubleFontSize(), &TInfo::SetDoubleFontSize);
  apply(TCharacterOption::UseForeColor, FForeColor, info.ForeColor(), &TInfo::SetForeColor);
  apply(TCharacterOption::UseFontUnderlineType, FFontUnderlineType, info.FontUnderlineType(),
        &TInfo::SetFontUnderlineType);
  apply(TCharacterOption::UseUnderlineColor, FUnderlineColor, info.UnderlineColor(),
        &TInfo::SetUnderlineColor);
  apply(TCharacterOption::UseFontStrikeoutType, FFontStrikeoutType, info.FontStrikeoutType(),
        &TInfo::SetFontStrikeoutType);
  apply(TCharacterOption::UseScript, FScript, info.Script(), &TInfo::SetScript);
  apply(TCharacterOption::UseUnderlineWordsOnly, FUnderlineWordsOnly, info.UnderlineWordsOnly(),
        &TInfo::SetUnderlineWordsOnly);
  apply(TCharacterOption::UseHidden, FHidden, info.Hidden(), &TInfo::SetHidden);
  FSourceCharacterProperties->SetOptions(result);
}

} // namespace zendrel
