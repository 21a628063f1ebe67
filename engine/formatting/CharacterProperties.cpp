/*
 * Turns writes to a holder into changes of its index in the character formatting cache, and folds
 * several sources of formatting into one resolved value. A single-property setter goes through
 * SetCharacterValue, which edits the cache item handed to it and answers what the change
 * invalidates; operations on the whole value go through ChangeWholeValue. The owner supplies the
 * undo item, the change notice and the range listener, so it has to stay alive while the holder is
 * being changed. Merging lets the properties already used win, so the order in which sources are
 * merged decides the result.
 */
#include "engine/formatting/CharacterProperties.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/model/DocumentModelBase.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

namespace {

using TChangeAction = TdxDocumentModelChangeAction;
using TCharacterChange = TdxCharacterFormattingChangeType;

// Every set from here to RelayoutAndRecheck redraws and resets the caret's input formatting; they
// differ in how much layout they discard. The ACTIONS arguments of the field list are expanded in
// this scope, so they can use these names.
constexpr TdxDocumentModelChangeActions RedrawOnly = {
    TChangeAction::Redraw, TChangeAction::ResetCaretInputPositionFormatting};
constexpr TdxDocumentModelChangeActions RedrawAndSecondaryLayout = {
    TChangeAction::Redraw, TChangeAction::ResetSecondaryLayout,
    TChangeAction::ResetCaretInputPositionFormatting};
constexpr TdxDocumentModelChangeActions Relayout = {
    TChangeAction::Redraw, TChangeAction::ResetPrimaryLayout, TChangeAction::ResetSecondaryLayout,
    TChangeAction::ResetSelectionLayout, TChangeAction::ResetCaretInputPositionFormatting};
constexpr TdxDocumentModelChangeActions RelayoutAndSplit =
    Relayout + TdxDocumentModelChangeActions{TChangeAction::SplitRunByCharset};
constexpr TdxDocumentModelChangeActions RelayoutAndValidate =
    Relayout + TdxDocumentModelChangeActions{TChangeAction::ValidateSelectionInterval};
// Contains the selection check of RelayoutAndValidate but not the charset split of
// RelayoutAndSplit.
constexpr TdxDocumentModelChangeActions RelayoutAndRecheck =
    RelayoutAndValidate + TdxDocumentModelChangeActions{TChangeAction::ResetUncheckedIntervals};

// Called from the constructor's base initializer, before FOwner is set, so a nil owner has to be
// caught here, ahead of the call through it.
TdxCustomPieceTable* OwnerPieceTable(IdxCharacterPropertiesContainer* AOwner) {
  if (!AOwner)
    RaiseArgumentNil(u"AOwner");
  return AOwner->PieceTable();
}

} // namespace

TdxDocumentModelChangeActions
GetCharacterFormattingChangeActions(TdxCharacterFormattingChangeType AChangeType) {
  switch (AChangeType) {
  case TCharacterChange::None:
    return {};
  case TCharacterChange::CharacterStyle:
    return RelayoutAndSplit;
  case TCharacterChange::BatchUpdate:
    return RelayoutAndValidate;
// One case per listed property: a property added to the field list needs an enumerator of the same
// name in TdxCharacterFormattingChangeType, or this does not compile.
#define ZENDREL_CHARACTER_FIELD(TYPE, PARAM, NAME, OPTION, ACTIONS)                                \
  case TCharacterChange::NAME:                                                                     \
    return ACTIONS;
#include "engine/formatting/CharacterFormattingFields.def"
  }
  // Reached only by a value that is none of the enumerators.
  RaiseInternalError();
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
  return FOwner->AffectedRangeListener();
}

// The answer is the same whichever properties the batch touched.
TdxDocumentModelChangeActions TdxCharacterProperties::BatchUpdateChangeActions() const {
  return GetCharacterFormattingChangeActions(TCharacterChange::BatchUpdate);
}

template <class TValue>
void TdxCharacterProperties::SetCharacterValue(void (TdxCharacterFormattingBase::*ASetter)(TValue),
                                               TValue AValue, TCharacterChange AChangeType) {
  // The actions depend on the change type alone; the functor returns them even when the item's
  // setter found nothing to change.
  SetPropertyValue(
      [ASetter, AChangeType](TdxCharacterFormattingBase* AInfo, const auto& AValueToSet) {
        (AInfo->*ASetter)(AValueToSet);
        return GetCharacterFormattingChangeActions(AChangeType);
      },
      AValue);
}

// PARAM is given explicitly because, for a reference parameter, the setter pointer and AValue
// would deduce different types for TValue.
#define ZENDREL_CHARACTER_FIELD(TYPE, PARAM, NAME, OPTION, ACTIONS)                                \
  void TdxCharacterProperties::Set##NAME(PARAM AValue) {                                           \
    SetCharacterValue<PARAM>(&TdxCharacterFormattingBase::Set##NAME, AValue,                       \
                             TCharacterChange::NAME);                                              \
  }
// Checked properties expand to nothing here; SetDoubleFontSize is written out below so that its
// range is tested first.
#define ZENDREL_CHARACTER_CHECKED(TYPE, NAME, OPTION, ACTIONS, SHIFT, WIDTH, CHECK)
#include "engine/formatting/CharacterFormattingFields.def"

void TdxCharacterProperties::SetDoubleFontSize(int32_t AValue) {
  // Both ends are allowed: 0 and 65535 pass, while -1 and 65536 raise before the holder changes.
  if (AValue < 0 || AValue > TdxCharacterFormattingInfo::MaxDoubleFontSize)
    RaiseInternalError();
  SetCharacterValue(&TdxCharacterFormattingBase::SetDoubleFontSize, AValue,
                    TCharacterChange::DoubleFontSize);
}

bool TdxCharacterProperties::UseVal(int32_t AMask) const {
  // AMask is an ordinal, not a bit mask: 2 asks for UseFontBold. The range test must precede the
  // cast, since the enumeration is one byte wide and 256 would wrap to 0, UseFontName. UseNoProof
  // has to remain the last option for this bound to hold.
  if (AMask < 0 || AMask > static_cast<int32_t>(TOption::UseNoProof))
    return false;
  return IsUsed(static_cast<TOption>(AMask));
}

void TdxCharacterProperties::CopyFrom(const TdxMergedCharacterProperties& AProperties) {
  ChangeWholeValue([&](TdxCharacterFormattingBase& AValue) {
    AValue.CopyFrom(AProperties.Info(), AProperties.Options());
  });
}

// Merges into a temporary and writes back once, so the holder sees a single whole-value change. If
// this holder uses bold and AProperties uses bold and italic, its own bold stays and only italic
// is taken over.
void TdxCharacterProperties::Merge(const TdxCharacterProperties& AProperties) {
  TdxMergedCharacterProperties merged(*this);
  merged.Merge(AProperties);
  CopyFrom(merged);
}

// Replaces values and use bits together, unlike ResetAllUse, which leaves the values in place.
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
  // Compares the two merged values, not ATarget's own. With a source size of 24 and a target size
  // of 22, ATarget is set to 24 and now uses that option; with 24 on both sides it is left
  // untouched, use bit included.
  auto apply = [&](auto AGetter, auto ASetter) {
    auto value = (ASourceMergedInfo.*AGetter)();
    if ((ATargetMergedInfo.*AGetter)() != value)
      (ATarget.*ASetter)(value);
  };
#define ZENDREL_CHARACTER_FIELD(TYPE, PARAM, NAME, OPTION, ACTIONS)                                \
  apply(&TInfo::NAME, &TdxCharacterProperties::Set##NAME);
#include "engine/formatting/CharacterFormattingFields.def"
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
  // Each expanded line pairs an option with the copy to run for it, so a property's value and its
  // use bit are handled together.
  MergeProperties(AOptions, [&](auto AMerge) {
#define ZENDREL_CHARACTER_FIELD(TYPE, PARAM, NAME, OPTION, ACTIONS)                                \
  AMerge(TOption::OPTION, [&] { info->Set##NAME(AInfo.NAME()); });
// Interned properties share the source's entry instead of passing the text through the setter.
#define ZENDREL_CHARACTER_INTERNED(NAME, OPTION, ACTIONS)                                          \
  AMerge(TOption::OPTION, [&] { info->Assign##NAME(AInfo); });
#include "engine/formatting/CharacterFormattingFields.def"
  });
}

// ---- Cached merge results ------------------------------------------------------

TdxParagraphMergedCharacterPropertiesCachedResult::
    TdxParagraphMergedCharacterPropertiesCachedResult() = default;

TdxParagraphMergedCharacterPropertiesCachedResult::
    ~TdxParagraphMergedCharacterPropertiesCachedResult() = default;

void TdxParagraphMergedCharacterPropertiesCachedResult::SetMergedCharacterProperties(
    std::unique_ptr<TdxMergedCharacterProperties> AValue) {
  // The previous result is destroyed here, so pointers obtained earlier from
  // MergedCharacterProperties() become invalid. The style, cell and index keys are not touched;
  // the caller sets them separately to match the new result.
  FMergedCharacterProperties = std::move(AValue);
}

} // namespace zendrel
