#include "engine/formatting/CharacterProperties.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/model/DocumentModelBase.h"
#include "platform/Exceptions.h"

namespace zendrel {

namespace {

using TAction = TdxDocumentModelChangeAction;
using TChange = TdxCharacterFormattingChangeType;

constexpr TdxDocumentModelChangeActions RedrawOnly = {TAction::Redraw,
                                                      TAction::ResetCaretInputPositionFormatting};
constexpr TdxDocumentModelChangeActions RedrawAndSecondaryLayout = {
    TAction::Redraw, TAction::ResetSecondaryLayout, TAction::ResetCaretInputPositionFormatting};
constexpr TdxDocumentModelChangeActions Relayout = {
    TAction::Redraw, TAction::ResetPrimaryLayout, TAction::ResetSecondaryLayout,
    TAction::ResetSelectionLayout, TAction::ResetCaretInputPositionFormatting};
constexpr TdxDocumentModelChangeActions RelayoutAndSplit =
    Relayout + TdxDocumentModelChangeActions{TAction::SplitRunByCharset};
constexpr TdxDocumentModelChangeActions RelayoutAndValidate =
    Relayout + TdxDocumentModelChangeActions{TAction::ValidateSelectionInterval};

// Indexed by the change type.
constexpr TdxDocumentModelChangeActions ChangeActions[] = {
    {},                       // None
    RelayoutAndSplit,         // FontName
    Relayout,                 // DoubleFontSize
    Relayout,                 // FontBold
    Relayout,                 // FontItalic
    Relayout,                 // FontUnderlineType
    Relayout,                 // FontStrikeoutType
    Relayout,                 // AllCaps
    RedrawOnly,               // ForeColor
    RedrawAndSecondaryLayout, // BackColor
    RedrawOnly,               // UnderlineColor
    RedrawOnly,               // StrikeoutColor
    RedrawAndSecondaryLayout, // UnderlineWordsOnly
    RedrawAndSecondaryLayout, // StrikeoutWordsOnly
    Relayout,                 // Script
    RelayoutAndSplit,         // CharacterStyle
    RelayoutAndValidate,      // Hidden
    RelayoutAndValidate +
        TdxDocumentModelChangeActions{TAction::ResetUncheckedIntervals}, // NoProof
    RelayoutAndValidate,                                                 // BatchUpdate
};
static_assert(std::size(ChangeActions) == static_cast<size_t>(TChange::BatchUpdate) + 1);

TdxCustomPieceTable* OwnerPieceTable(IdxCharacterPropertiesContainer* AOwner) {
  if (!AOwner)
    RaiseArgumentNil(u"AOwner");
  return AOwner->PieceTable();
}

} // namespace

TdxDocumentModelChangeActions
GetCharacterFormattingChangeActions(TdxCharacterFormattingChangeType AChangeType) {
  auto index = static_cast<size_t>(AChangeType);
  if (index >= std::size(ChangeActions))
    RaiseInternalError();
  return ChangeActions[index];
}

// ---- TdxCharacterProperties ----------------------------------------------------

TdxCharacterProperties::TdxCharacterProperties(IdxCharacterPropertiesContainer* AOwner)
    : TdxRichEditIndexBasedObject(OwnerPieceTable(AOwner)), FOwner(AOwner) {}

TdxUniqueItemsCache<TdxCharacterFormattingBase>*
TdxCharacterProperties::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return SimpleDocumentCacheOf(ADocumentModel).CharacterFormattingCache();
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxCharacterProperties::CreateIndexChangedHistoryItem() {
  return FOwner->CreateCharacterPropertiesChangedHistoryItem();
}

void TdxCharacterProperties::AfterIndexSet() {
  FOwner->OnCharacterPropertiesChanged();
}

IdxObtainAffectedRangeListener* TdxCharacterProperties::GetObtainAffectedRangeListener() {
  return dynamic_cast<IdxObtainAffectedRangeListener*>(FOwner);
}

TdxDocumentModelChangeActions TdxCharacterProperties::BatchUpdateChangeActions() const {
  return GetCharacterFormattingChangeActions(TChange::BatchUpdate);
}

template <class TValue>
void TdxCharacterProperties::SetCharacterValue(void (TdxCharacterFormattingBase::*ASetter)(TValue),
                                               TValue AValue, TChange AChangeType) {
  SetPropertyValue(
      [ASetter, AChangeType](TdxCharacterFormattingBase* AInfo, const auto& AValueToSet) {
        (AInfo->*ASetter)(AValueToSet);
        return GetCharacterFormattingChangeActions(AChangeType);
      },
      AValue);
}

void TdxCharacterProperties::SetAllCaps(bool AValue) {
  SetCharacterValue(&TdxCharacterFormattingBase::SetAllCaps, AValue, TChange::AllCaps);
}

void TdxCharacterProperties::SetBackColor(TdxAlphaColor AValue) {
  SetCharacterValue(&TdxCharacterFormattingBase::SetBackColor, AValue, TChange::BackColor);
}

void TdxCharacterProperties::SetDoubleFontSize(int32_t AValue) {
  if (AValue < 0 || AValue > TdxCharacterFormattingInfo::MaxDoubleFontSize)
    RaiseInternalError();
  SetCharacterValue(&TdxCharacterFormattingBase::SetDoubleFontSize, AValue,
                    TChange::DoubleFontSize);
}

void TdxCharacterProperties::SetFontBold(bool AValue) {
  SetCharacterValue(&TdxCharacterFormattingBase::SetFontBold, AValue, TChange::FontBold);
}

void TdxCharacterProperties::SetForeColor(TdxAlphaColor AValue) {
  SetCharacterValue(&TdxCharacterFormattingBase::SetForeColor, AValue, TChange::ForeColor);
}

void TdxCharacterProperties::SetFontItalic(bool AValue) {
  SetCharacterValue(&TdxCharacterFormattingBase::SetFontItalic, AValue, TChange::FontItalic);
}

void TdxCharacterProperties::SetFontName(const String& AValue) {
  SetCharacterValue<const String&>(&TdxCharacterFormattingBase::SetFontName, AValue,
                                   TChange::FontName);
}

void TdxCharacterProperties::SetFontUnderlineType(TdxRichEditUnderlineType AValue) {
  SetCharacterValue(&TdxCharacterFormattingBase::SetFontUnderlineType, AValue,
                    TChange::FontUnderlineType);
}

void TdxCharacterProperties::SetFontStrikeoutType(TdxRichEditStrikeoutType AValue) {
  SetCharacterValue(&TdxCharacterFormattingBase::SetFontStrikeoutType, AValue,
                    TChange::FontStrikeoutType);
}

void TdxCharacterProperties::SetHidden(bool AValue) {
  SetCharacterValue(&TdxCharacterFormattingBase::SetHidden, AValue, TChange::Hidden);
}

void TdxCharacterProperties::SetNoProof(bool AValue) {
  SetCharacterValue(&TdxCharacterFormattingBase::SetNoProof, AValue, TChange::NoProof);
}

void TdxCharacterProperties::SetScript(TdxCharacterFormattingScript AValue) {
  SetCharacterValue(&TdxCharacterFormattingBase::SetScript, AValue, TChange::Script);
}

void TdxCharacterProperties::SetStrikeoutColor(TdxAlphaColor AValue) {
  SetCharacterValue(&TdxCharacterFormattingBase::SetStrikeoutColor, AValue,
                    TChange::StrikeoutColor);
}

void TdxCharacterProperties::SetStrikeoutWordsOnly(bool AValue) {
  SetCharacterValue(&TdxCharacterFormattingBase::SetStrikeoutWordsOnly, AValue,
                    TChange::StrikeoutWordsOnly);
}

void TdxCharacterProperties::SetUnderlineColor(TdxAlphaColor AValue) {
  SetCharacterValue(&TdxCharacterFormattingBase::SetUnderlineColor, AValue,
                    TChange::UnderlineColor);
}

void TdxCharacterProperties::SetUnderlineWordsOnly(bool AValue) {
  SetCharacterValue(&TdxCharacterFormattingBase::SetUnderlineWordsOnly, AValue,
                    TChange::UnderlineWordsOnly);
}

bool TdxCharacterProperties::UseVal(int32_t AMask) const {
  if (AMask < 0 || AMask > static_cast<int32_t>(TOption::UseNoProof))
    return false;
  return IsUsed(static_cast<TOption>(AMask));
}

void TdxCharacterProperties::CopyFrom(const TdxMergedCharacterProperties& AProperties) {
  ChangeWholeValue([&](TdxCharacterFormattingBase& AValue) {
    AValue.CopyFrom(AProperties.Info(), AProperties.Options());
  });
}

void TdxCharacterProperties::Merge(const TdxCharacterProperties& AProperties) {
  TdxMergedCharacterProperties merged(*this);
  merged.Merge(AProperties);
  CopyFrom(merged);
}

void TdxCharacterProperties::Reset() {
  const TdxCharacterFormattingBase* empty = GetCache(DocumentModel())->DefaultItem();
  ChangeWholeValue([&](TdxCharacterFormattingBase& AValue) {
    AValue.CopyFrom(empty->Info(), empty->Options());
  });
}

void TdxCharacterProperties::ResetAllUse() {
  ChangeWholeValue([](TdxCharacterFormattingBase& AValue) {
    AValue.SetOptions(TdxCharacterFormattingOptions::EmptyOptions());
  });
}

void TdxCharacterProperties::ResetUse(TOption AResetOption) {
  ResetUse(TdxUsedCharacterFormattingOptions{AResetOption});
}

void TdxCharacterProperties::ResetUse(TdxUsedCharacterFormattingOptions AResetOptions) {
  ChangeWholeValue([&](TdxCharacterFormattingBase& AValue) { AValue.ResetUse(AResetOptions); });
}

void TdxCharacterProperties::ApplyPropertiesDiff(
    TdxCharacterProperties& ATarget, const TdxCharacterFormattingInfo& ATargetMergedInfo,
    const TdxCharacterFormattingInfo& ASourceMergedInfo) {
  using TInfo = TdxCharacterFormattingInfo;
  auto apply = [&](auto AGetter, auto ASetter) {
    auto value = (ASourceMergedInfo.*AGetter)();
    if ((ATargetMergedInfo.*AGetter)() != value)
      (ATarget.*ASetter)(value);
  };
  apply(&TInfo::AllCaps, &TdxCharacterProperties::SetAllCaps);
  apply(&TInfo::BackColor, &TdxCharacterProperties::SetBackColor);
  apply(&TInfo::FontBold, &TdxCharacterProperties::SetFontBold);
  apply(&TInfo::FontItalic, &TdxCharacterProperties::SetFontItalic);
  apply(&TInfo::FontName, &TdxCharacterProperties::SetFontName);
  apply(&TInfo::DoubleFontSize, &TdxCharacterProperties::SetDoubleFontSize);
  apply(&TInfo::FontStrikeoutType, &TdxCharacterProperties::SetFontStrikeoutType);
  apply(&TInfo::FontUnderlineType, &TdxCharacterProperties::SetFontUnderlineType);
  apply(&TInfo::ForeColor, &TdxCharacterProperties::SetForeColor);
  apply(&TInfo::Hidden, &TdxCharacterProperties::SetHidden);
  apply(&TInfo::Script, &TdxCharacterProperties::SetScript);
  apply(&TInfo::StrikeoutColor, &TdxCharacterProperties::SetStrikeoutColor);
  apply(&TInfo::StrikeoutWordsOnly, &TdxCharacterProperties::SetStrikeoutWordsOnly);
  apply(&TInfo::UnderlineColor, &TdxCharacterProperties::SetUnderlineColor);
  apply(&TInfo::UnderlineWordsOnly, &TdxCharacterProperties::SetUnderlineWordsOnly);
  apply(&TInfo::NoProof, &TdxCharacterProperties::SetNoProof);
}

// ---- TdxMergedCharacterProperties ----------------------------------------------

TdxMergedCharacterProperties::TdxMergedCharacterProperties(
    const TdxCharacterProperties& AProperties)
    : TdxMergedProperties(AProperties.Info()->Info(), AProperties.Info()->Options()) {}

TdxMergedCharacterProperties::TdxMergedCharacterProperties(
    const TdxMergedCharacterProperties& AProperties)
    : TdxMergedProperties(AProperties.Info(), AProperties.Options()) {}

void TdxMergedCharacterProperties::Merge(const TdxCharacterProperties& AProperties) {
  Merge(*AProperties.Info()->Info(), AProperties.Info()->Options());
}

void TdxMergedCharacterProperties::Merge(const TdxMergedCharacterProperties& AProperties) {
  Merge(*AProperties.Info(), AProperties.Options());
}

void TdxMergedCharacterProperties::Merge(const TdxCharacterFormattingInfo& AInfo,
                                         const TdxCharacterFormattingOptions& AOptions) {
  using TOption = TdxRichEditUsedCharacterFormattingOption;
  using TInfo = TdxCharacterFormattingInfo;
  TInfo* info = Info();
  auto merge = [&](TOption AOption, auto AGetter, auto ASetter) {
    MergeProperty(AOption, AOptions, [&] { (info->*ASetter)((AInfo.*AGetter)()); });
  };
  merge(TOption::UseAllCaps, &TInfo::AllCaps, &TInfo::SetAllCaps);
  merge(TOption::UseBackColor, &TInfo::BackColor, &TInfo::SetBackColor);
  merge(TOption::UseFontBold, &TInfo::FontBold, &TInfo::SetFontBold);
  merge(TOption::UseFontItalic, &TInfo::FontItalic, &TInfo::SetFontItalic);
  MergeProperty(TOption::UseFontName, AOptions, [&] { info->AssignFontName(AInfo); });
  merge(TOption::UseDoubleFontSize, &TInfo::DoubleFontSize, &TInfo::SetDoubleFontSize);
  merge(TOption::UseFontStrikeoutType, &TInfo::FontStrikeoutType, &TInfo::SetFontStrikeoutType);
  merge(TOption::UseFontUnderlineType, &TInfo::FontUnderlineType, &TInfo::SetFontUnderlineType);
  merge(TOption::UseForeColor, &TInfo::ForeColor, &TInfo::SetForeColor);
  merge(TOption::UseScript, &TInfo::Script, &TInfo::SetScript);
  merge(TOption::UseStrikeoutColor, &TInfo::StrikeoutColor, &TInfo::SetStrikeoutColor);
  merge(TOption::UseStrikeoutWordsOnly, &TInfo::StrikeoutWordsOnly, &TInfo::SetStrikeoutWordsOnly);
  merge(TOption::UseUnderlineColor, &TInfo::UnderlineColor, &TInfo::SetUnderlineColor);
  merge(TOption::UseUnderlineWordsOnly, &TInfo::UnderlineWordsOnly, &TInfo::SetUnderlineWordsOnly);
  merge(TOption::UseHidden, &TInfo::Hidden, &TInfo::SetHidden);
  merge(TOption::UseNoProof, &TInfo::NoProof, &TInfo::SetNoProof);
}

// ---- Cached merge results ------------------------------------------------------

TdxParagraphMergedCharacterPropertiesCachedResult::
    TdxParagraphMergedCharacterPropertiesCachedResult() = default;

TdxParagraphMergedCharacterPropertiesCachedResult::
    ~TdxParagraphMergedCharacterPropertiesCachedResult() = default;

void TdxParagraphMergedCharacterPropertiesCachedResult::SetMergedCharacterProperties(
    std::unique_ptr<TdxMergedCharacterProperties> AValue) {
  FMergedCharacterProperties = std::move(AValue);
}

} // namespace zendrel
