#include "engine/options/DisplayOptions.h"

#include <atomic>
#include <iterator>

#include "platform/core/Component.h"
#include "platform/core/Construct.h"

namespace zendrel {

// Formatting marks

void TdxSimpleFormattingMarkVisibilityOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  SetParagraphMark(TdxRichEditFormattingMarkVisibility::Auto);
  SetSpace(TdxRichEditFormattingMarkVisibility::Auto);
  SetHiddenText(TdxRichEditFormattingMarkVisibility::Auto);
  SetShowHiddenText(false);
}

void TdxFormattingMarkVisibilityOptions::DoReset() {
  TdxSimpleFormattingMarkVisibilityOptions::DoReset();
  SetTabCharacter(TdxRichEditFormattingMarkVisibility::Auto);
  SetSeparator(TdxRichEditFormattingMarkVisibility::Auto);
}

// Rulers

void TdxRulerOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  if (auto source = dynamic_cast<const TdxRulerOptions*>(ASource))
    SetVisibility(source->Visibility());
  TdxRichEditNotificationOptions::Assign(ASource);
}

void TdxRulerOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  SetVisibility(TdxRichEditRulerVisibility::Auto);
}

void TdxHorizontalRulerOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  TdxRulerOptions::Assign(ASource);
  if (auto source = dynamic_cast<const TdxHorizontalRulerOptions*>(ASource)) {
    SetShowTabs(source->ShowTabs());
    SetShowLeftIndent(source->ShowLeftIndent());
    SetShowRightIndent(source->ShowRightIndent());
  }
}

void TdxHorizontalRulerOptions::DoReset() {
  TdxRulerOptions::DoReset();
  SetShowTabs(true);
  SetShowLeftIndent(true);
  SetShowRightIndent(true);
}

// View layout

void TdxViewLayoutOptionsBase::Assign(const TdxRichEditNotificationOptions* ASource) {
  TdxRichEditNotificationOptions::Assign(ASource);
  if (auto source = dynamic_cast<const TdxViewLayoutOptionsBase*>(ASource)) {
    SetAllowTablesToExtendIntoMargins(source->AllowTablesToExtendIntoMargins());
    SetMatchHorizontalTableIndentsToTextEdge(source->MatchHorizontalTableIndentsToTextEdge());
  }
}

void TdxViewLayoutOptionsBase::SetAllowTablesToExtendIntoMargins(bool AValue) {
  SetOption(FAllowTablesToExtendIntoMargins, AValue,
            TdxRichEditOptionsAction::AllowTablesToExtendIntoMargins);
}

void TdxViewLayoutOptionsBase::SetMatchHorizontalTableIndentsToTextEdge(bool AValue) {
  SetOption(FMatchHorizontalTableIndentsToTextEdge, AValue,
            TdxRichEditOptionsAction::MatchHorizontalTableIndentsToTextEdge);
}

void TdxViewLayoutOptionsBase::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  SetAllowTablesToExtendIntoMargins(GetDefaultAllowTablesToExtendIntoMargins());
  SetMatchHorizontalTableIndentsToTextEdge(GetDefaultMatchHorizontalTableIndentsToTextEdge());
}

void TdxRichEditLayoutOptions::SetDraftView(const TdxDraftViewLayoutOptions* AValue) {
  FDraftView->Assign(AValue);
}

void TdxRichEditLayoutOptions::SetPrintLayoutView(const TdxPrintLayoutViewLayoutOptions* AValue) {
  FPrintLayoutView->Assign(AValue);
}

void TdxRichEditLayoutOptions::SetSimpleView(const TdxSimpleViewLayoutOptions* AValue) {
  FSimpleView->Assign(AValue);
}

std::unique_ptr<TdxDraftViewLayoutOptions>
TdxRichEditLayoutOptions::CreateDraftViewLayoutOptions() {
  return Construct<TdxDraftViewLayoutOptions>();
}

std::unique_ptr<TdxPrintLayoutViewLayoutOptions>
TdxRichEditLayoutOptions::CreatePrintLayoutViewLayoutOptions() {
  return Construct<TdxPrintLayoutViewLayoutOptions>();
}

std::unique_ptr<TdxSimpleViewLayoutOptions>
TdxRichEditLayoutOptions::CreateSimpleViewLayoutOptions() {
  return Construct<TdxSimpleViewLayoutOptions>();
}

void TdxRichEditLayoutOptions::CreateInnerOptions() {
  TdxRichEditNotificationOptions::CreateInnerOptions();
  FDraftView = CreateDraftViewLayoutOptions();
  FPrintLayoutView = CreatePrintLayoutViewLayoutOptions();
  FSimpleView = CreateSimpleViewLayoutOptions();
}

void TdxRichEditLayoutOptions::SubscribeInnerOptions() {
  TdxRichEditNotificationOptions::SubscribeInnerOptions();
  SubscribeInner(FDraftView.get());
  SubscribeInner(FPrintLayoutView.get());
  SubscribeInner(FSimpleView.get());
}

void TdxRichEditLayoutOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  DoResetInner(*FDraftView);
  DoResetInner(*FPrintLayoutView);
  DoResetInner(*FSimpleView);
}

// Tables, bookmarks, range permissions

void TdxTableOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  TdxOptionsUpdateScope scope(*this);
  if (auto source = dynamic_cast<const TdxTableOptions*>(ASource))
    SetGridLines(source->GridLines());
  TdxRichEditNotificationOptions::Assign(ASource);
}

void TdxTableOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  SetGridLines(TdxRichEditTableGridLinesVisibility::Auto);
}

void TdxBookmarkOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  TdxOptionsUpdateScope scope(*this);
  if (auto source = dynamic_cast<const TdxBookmarkOptions*>(ASource)) {
    SetVisibility(source->Visibility());
    SetColor(source->Color());
    SetAllowNameResolution(source->AllowNameResolution());
  }
  TdxRichEditNotificationOptions::Assign(ASource);
}

void TdxBookmarkOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  SetVisibility(TdxRichEditBookmarkVisibility::Auto);
  SetColor(DefaultBookmarkColor);
  SetAllowNameResolution(false);
}

TdxAlphaColor TdxRangePermissionOptions::GetColor() {
  static constexpr TdxAlphaColor Colors[] = {0xFFD5D5FF, 0xFFFFD5FF, 0xFFFFE6D5, 0xFFD5FFFE,
                                             0xFFFFFED5, 0xFFE9E9E9, 0xFFFFD5D5, 0xFFD5FFD5};
  static std::atomic<uint32_t> position{0};
  return Colors[position.fetch_add(1, std::memory_order_relaxed) % std::size(Colors)];
}

void TdxRangePermissionOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  TdxOptionsUpdateScope scope(*this);
  if (auto source = dynamic_cast<const TdxRangePermissionOptions*>(ASource)) {
    SetVisibility(source->Visibility());
    SetColor(source->Color());
    SetBracketsColor(source->BracketsColor());
    SetHighlightColor(source->HighlightColor());
    SetHighlightBracketsColor(source->HighlightBracketsColor());
  }
  TdxRichEditNotificationOptions::Assign(ASource);
}

void TdxRangePermissionOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  SetVisibility(TdxRichEditRangePermissionVisibility::Auto);
  SetColor(DefaultColor);
  SetHighlightColor(DefaultHighlightColor);
  SetBracketsColor(DefaultBracketsColor);
  SetHighlightBracketsColor(DefaultHighlightBracketsColor);
}

// Fields

void TdxFieldOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  if (auto source = dynamic_cast<const TdxFieldOptions*>(ASource))
    CopyFrom(source);
  TdxRichEditNotificationOptions::Assign(ASource);
}

void TdxFieldOptions::CopyFrom(const TdxFieldOptions* ASource) {
  FHighlightColor = ASource->FHighlightColor;
  FHighlightMode = ASource->FHighlightMode;
  FUseCurrentCultureDateTimeFormat = ASource->FUseCurrentCultureDateTimeFormat;
}

void TdxFieldOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  SetHighlightMode(TdxFieldsHighlightMode::Auto);
  SetHighlightColor(DefaultHighlightColor);
  SetUseCurrentCultureDateTimeFormat(false);
  SetUpdateDocVariablesBeforePrint(true);
  SetUpdateDocVariablesBeforeCopy(true);
  SetUpdateFieldsOnPaste(true);
  SetThrowExceptionOnInvalidFormatSwitch(true);
}

void TdxUpdateFieldOptions::CopyFrom(const TdxUpdateFieldOptions* ASource) {
  SetDate(ASource->Date());
  SetTime(ASource->Time());
}

std::unique_ptr<TdxFieldUpdateOnLoadOptions> TdxUpdateFieldOptions::GetNativeOptions() const {
  return std::make_unique<TdxFieldUpdateOnLoadOptions>(FDate, FTime);
}

void TdxUpdateFieldOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  SetDate(true);
  SetTime(true);
}

// Mail merge

TdxMailMergeCustomSeparators::TdxMailMergeCustomSeparators(
    const String& AMaskGroupSeparator, const String& AMaskDecimalSeparator,
    const String& AFieldResultGroupSeparator, const String& AFieldResultDecimalSeparator)
    : FFieldResultDecimalSeparator(AFieldResultDecimalSeparator),
      FFieldResultGroupSeparator(AFieldResultGroupSeparator),
      FMaskDecimalSeparator(AMaskDecimalSeparator), FMaskGroupSeparator(AMaskGroupSeparator) {}

void TdxMailMergeCustomSeparators::Assign(const TdxMailMergeCustomSeparators* ASource) {
  if (!ASource)
    return;
  FFieldResultDecimalSeparator = ASource->FFieldResultDecimalSeparator;
  FFieldResultGroupSeparator = ASource->FFieldResultGroupSeparator;
  FMaskDecimalSeparator = ASource->FMaskDecimalSeparator;
  FMaskGroupSeparator = ASource->FMaskGroupSeparator;
}

void TdxMailMergeCustomSeparators::Clear() {
  ResetFieldResultDecimalSeparator();
  ResetFieldResultGroupSeparator();
  ResetMaskDecimalSeparator();
  ResetMaskGroupSeparator();
}

bool TdxMailMergeCustomSeparators::IsEmpty() const {
  return FFieldResultDecimalSeparator.empty() && FFieldResultGroupSeparator.empty() &&
         FMaskDecimalSeparator.empty() && FMaskGroupSeparator.empty();
}

TdxRichEditMailMergeOptions::TdxRichEditMailMergeOptions(ConstructKey AKey)
    : TdxRichEditNotificationOptions(AKey) {}
TdxRichEditMailMergeOptions::~TdxRichEditMailMergeOptions() = default;

void TdxRichEditMailMergeOptions::Initialize() {
  TdxRichEditNotificationOptions::Initialize();
  FFreeNotificator = std::make_unique<FreeNotificator>(
      [this](Component* AComponent) { FreeNotification(AComponent); });
}

void TdxRichEditMailMergeOptions::CreateInnerOptions() {
  TdxRichEditNotificationOptions::CreateInnerOptions();
  FCustomSeparators = std::make_unique<TdxMailMergeCustomSeparators>();
}

void TdxRichEditMailMergeOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  TdxOptionsUpdateScope scope(*this);
  if (auto source = dynamic_cast<const TdxRichEditMailMergeOptions*>(ASource)) {
    SetCustomSeparators(source->CustomSeparators());
    SetDataSource(source->DataSource());
    FKeepLastParagraph = source->KeepLastParagraph();
    SetViewMergedData(source->ViewMergedData());
  }
  TdxRichEditNotificationOptions::Assign(ASource);
}

void TdxRichEditMailMergeOptions::SetCustomSeparators(const TdxMailMergeCustomSeparators* AValue) {
  FCustomSeparators->Assign(AValue);
}

void TdxRichEditMailMergeOptions::SetDataSource(Component* AValue) {
  if (FDataSource == AValue)
    return;
  if (FDataSource)
    FFreeNotificator->RemoveSender(FDataSource);
  FDataSource = AValue;
  if (FDataSource)
    FFreeNotificator->AddSender(FDataSource);
  DoChanged(TdxRichEditOptionsAction::DataSource);
}

void TdxRichEditMailMergeOptions::FreeNotification(Component* AComponent) {
  if (AComponent == FDataSource)
    SetDataSource(nullptr);
}

void TdxRichEditMailMergeOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  SetDataSource(nullptr);
  SetViewMergedData(false);
  FKeepLastParagraph = false;
  FCustomSeparators->Clear();
}

} // namespace zendrel
