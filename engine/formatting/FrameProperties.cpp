/*
 * Connects the frame value to the document model: cached items pair a value with its used options,
 * holders refer to an item by index, and merged properties combine the values of several holders.
 * One descriptor per property, generated from the field list, drives the setters, the merge and
 * the diff, so the same generic code serves them all. A holder's setter passes through
 * SetPropertyValue to the item's setter, which writes the value and marks its option as used.
 * After an index change the holder notifies its owner. The fixed items that InitItems appends are
 * addressed by number in Reset and MakeDefault, so their order matters.
 */
#include "engine/formatting/FrameProperties.h"

#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/model/DocumentModelBase.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

namespace {

using TFrameInfo = TdxParagraphFrameFormattingInfo;
using TFrameOptions = TdxParagraphFrameFormattingOptions;
using TFrameMask = TdxParagraphFrameFormattingMask;
using TFrameKind = TdxParagraphFrameFormattingChangeType;
using TFrameBase = TdxParagraphFrameFormattingBase;

// One frame property: its use bit, its change kind, and how the value, an
// item and a holder read and write it.
template <class V>
struct TFrameField {
  TFrameMask Mask;
  TFrameKind Kind;
  V (TFrameInfo::*Get)() const;
  // Writes the bare value and leaves the used options alone.
  void (TFrameInfo::*Set)(V);
  // Writes the value into a cached item's type and marks the option as used, subject to the
  // model's permission.
  void (TFrameBase::*BaseSet)(V);
  // Goes through the holder, so the write becomes a change of the holder's index.
  void (TdxFrameProperties::*HolderSet)(V);
};

// NAME must exist as a change kind and as an accessor in all three classes, and OPTION as a use
// bit; a list entry that lacks one of them does not compile.
#define ZENDREL_FRAME_FIELD(TYPE, NAME, OPTION)                                                    \
  constexpr TFrameField<TYPE> NAME##Field{TFrameMask::OPTION,     TFrameKind::NAME,                \
                                          &TFrameInfo::NAME,      &TFrameInfo::Set##NAME,          \
                                          &TFrameBase::Set##NAME, &TdxFrameProperties::Set##NAME};
#include "engine/formatting/FrameFormattingFields.def"

// The properties in the order of their use bits.
template <class F>
void ForEachFrameField(F&& AAction) {
// The descriptors differ in type with the property's value type, so the action has to be generic,
// such as a lambda with an auto parameter.
#define ZENDREL_FRAME_FIELD(TYPE, NAME, OPTION) AAction(NAME##Field);
#include "engine/formatting/FrameFormattingFields.def"
}

} // namespace

TdxDocumentModelChangeActions
GetParagraphFrameFormattingChangeActions(TdxParagraphFrameFormattingChangeType AChangeType) {
  using A = TdxDocumentModelChangeAction;
  // Every other kind shares the full list below, so changing one property costs as much layout
  // work as a batch.
  if (AChangeType == TFrameKind::None)
    return {};
  return {A::Redraw, A::ResetPrimaryLayout, A::ResetSecondaryLayout, A::ResetSelectionLayout,
          A::ResetRuler};
}

// ---- TdxParagraphFrameFormattingBase -------------------------------------------

TdxParagraphFrameFormattingBase::TdxParagraphFrameFormattingBase(
    TdxCustomPieceTable* APieceTable, TdxCustomDocumentModel* ADocumentModel,
    const TFrameInfo* AFormattingInfo, const TFrameOptions& AFormattingOptions)
    : TdxIndexBasedObjectB(APieceTable, ADocumentModel, AFormattingInfo, AFormattingOptions) {}

TdxParagraphFrameFormattingBase::~TdxParagraphFrameFormattingBase() = default;

// The new item has the constructor's values and no used options, on the same piece table and model
// as this one.
std::unique_ptr<TdxCloneable> TdxParagraphFrameFormattingBase::CreateInstance() const {
  TFrameInfo info;
  return std::make_unique<TdxParagraphFrameFormattingBase>(PieceTable(), DocumentModel(), &info,
                                                           TFrameOptions());
}

bool TdxParagraphFrameFormattingBase::IsFormattingAllowed() const {
  return ModelAllowsParagraphFormatting(DocumentModel());
}

// Writes the value and marks its option in one go. The options are copied out, changed and stored
// back through SetOptions. The model's permission is not asked here, so a caller of a Core setter
// has to have settled that already.
template <class TField, class V>
void TdxParagraphFrameFormattingBase::SetFieldCore(TFrameInfo* AInfo, const TField& AField,
                                                   V AValue) {
  (AInfo->*AField.Set)(AValue);
  TFrameOptions options = Options();
  options.SetValue(AField.Mask, true);
  SetOptions(options);
}

template <class TField, class V>
void TdxParagraphFrameFormattingBase::SetFieldValue(const TField& AField, V AValue) {
  // An equal value alone is no reason to stop: writing width 0 over an unmarked width of 0 must
  // still mark the width as used.
  if ((Info()->*AField.Get)() == AValue && Options().GetValue(AField.Mask))
    return;
  // When the model does not allow paragraph formatting, the write is dropped without an error.
  if (IsFormattingAllowed())
    SetFieldCore(Info(), AField, AValue);
}

// Each property gets a public setter with the checks and a Core setter that writes straight into
// the value it is given.
#define ZENDREL_FRAME_FIELD(TYPE, NAME, OPTION)                                                    \
  void TdxParagraphFrameFormattingBase::Set##NAME(TYPE AValue) {                                   \
    SetFieldValue(NAME##Field, AValue);                                                            \
  }                                                                                                \
  void TdxParagraphFrameFormattingBase::Set##NAME##Core(TFrameInfo* AInfo, TYPE AValue) {          \
    SetFieldCore(AInfo, NAME##Field, AValue);                                                      \
  }
#include "engine/formatting/FrameFormattingFields.def"

// ---- TdxParagraphFrameFormattingInfoCache --------------------------------------

std::unique_ptr<TdxParagraphFrameFormattingInfo>
TdxParagraphFrameFormattingInfoCache::CreateDefaultInfo() {
  return TFrameInfo::CreateDefaultInfo();
}

int32_t
TdxParagraphFrameFormattingInfoCache::InitItems(TdxDocumentModelUnitConverter* AUnitConverter) {
  // The result is the base's own, not the index of the value appended next.
  int32_t result = TdxUniqueItemsCache::InitItems(AUnitConverter);
  AppendItem(CreateDefaultInfo());
  return result;
}

std::unique_ptr<TdxParagraphFrameFormattingInfo>
TdxParagraphFrameFormattingInfoCache::CreateDefaultItem(
    TdxDocumentModelUnitConverter* AUnitConverter) {
  (void)AUnitConverter;
  // The default item is the plainly constructed value with no alignments; the one with Left and
  // Inline is appended separately in InitItems.
  return std::make_unique<TFrameInfo>();
}

// ---- TdxParagraphFrameFormattingCache ------------------------------------------

TdxParagraphFrameFormattingCache::TdxParagraphFrameFormattingCache(
    ConstructKey AKey, TdxCustomDocumentModel* ADocumentModel)
    : TdxUniqueItemsCache(AKey, ADocumentModel ? ADocumentModel->UnitConverter() : nullptr,
                          ADocumentModel),
      FEmptyParagraphFrameFormattingInfo(std::make_unique<TFrameInfo>()),
      FDefaultParagraphFrameFormattingInfo(TFrameInfo::CreateDefaultInfo()) {
  // The base and the members are built before this test runs, which is why the initialiser list
  // checks the model before asking it for the unit converter.
  if (!ADocumentModel)
    RaiseArgumentNil(u"ADocumentModel");
}

TdxParagraphFrameFormattingCache::~TdxParagraphFrameFormattingCache() = default;

// Appends three items with the same values: item 0 with no option used, items 1 and 2 with all of
// them used. Reset reads item 0 and MakeDefault switches to item 2, so a new item has to go after
// these.
int32_t TdxParagraphFrameFormattingCache::InitItems(TdxDocumentModelUnitConverter* AUnitConverter) {
  int32_t result = TdxUniqueItemsCache::InitItems(AUnitConverter);
  // The items are tied to the main piece table, so the model must already have it when the cache
  // is filled.
  TdxCustomPieceTable* mainPieceTable = DocumentModel()->MainPart();
  const TFrameInfo* info = FDefaultParagraphFrameFormattingInfo.get();
  // Appended without lookup: items 1 and 2 are equal on purpose.
  AppendItem(std::make_unique<TFrameBase>(mainPieceTable, DocumentModel(), info, TFrameOptions()));
  AppendItem(std::make_unique<TFrameBase>(mainPieceTable, DocumentModel(), info,
                                          TFrameOptions::AllOptions()));
  AppendItem(std::make_unique<TFrameBase>(mainPieceTable, DocumentModel(), info,
                                          TFrameOptions::AllOptions()));
  return result;
}

std::unique_ptr<TdxParagraphFrameFormattingBase>
TdxParagraphFrameFormattingCache::CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) {
  (void)AUnitConverter;
  // There is no default item from here; the numbering starts with the first item that InitItems
  // appends.
  return nullptr;
}

// ---- TdxFrameProperties --------------------------------------------------------

TdxFrameProperties::TdxFrameProperties(IdxParagraphPropertiesContainer* AOwner)
    : TdxRichEditIndexBasedObject(AOwner ? AOwner->PieceTable() : nullptr), FOwner(AOwner) {}

TdxFrameProperties::~TdxFrameProperties() = default;

template <class TField, class V>
void TdxFrameProperties::SetFrameValue(const TField& AField, V AValue) {
  const TFrameBase* current = Info();
  // Both the value and its use bit must already match. A value that is equal but unmarked still
  // goes through, as the change then lies in the used options.
  if ((current->Info()->*AField.Get)() == AValue && current->Options().GetValue(AField.Mask))
    return;
  // The lambda writes through the item's own setter, which also marks the option, and reports the
  // actions for this property's kind.
  SetPropertyValue(
      [&AField](TFrameBase* AItem, V ANewValue) {
        (AItem->*AField.BaseSet)(ANewValue);
        return GetParagraphFrameFormattingChangeActions(AField.Kind);
      },
      AValue);
}

#define ZENDREL_FRAME_FIELD(TYPE, NAME, OPTION)                                                    \
  void TdxFrameProperties::Set##NAME(TYPE AValue) {                                                \
    SetFrameValue(NAME##Field, AValue);                                                            \
  }
#include "engine/formatting/FrameFormattingFields.def"

// Takes both the values and the options of item 0, so afterwards the frame has the default values
// and no option counts as set.
void TdxFrameProperties::Reset() {
  const TFrameBase* defaults = GetCache(DocumentModel())->GetItem(0);
  ChangeWholeValue(
      [defaults](TFrameBase& AValue) { AValue.CopyFrom(defaults->Info(), defaults->Options()); });
}

// Changes the used options alone. The stored values stay, so a width of 500 is still there after
// its option is reset.
void TdxFrameProperties::ResetUse(TMasks AMask) {
  ChangeWholeValue([AMask](TFrameBase& AValue) {
    TFrameOptions options = AValue.Options();
    options.ResetUse(AMask);
    AValue.SetOptions(options);
  });
}

// Unlike Reset, this keeps the values and drops just the record of which ones were set.
void TdxFrameProperties::ResetAllUse() {
  ChangeWholeValue([](TFrameBase& AValue) { AValue.SetOptions(TFrameOptions::EmptyOptions()); });
}

// Ends with the same values as Reset but with all options used. It switches the index directly
// instead of editing an item.
void TdxFrameProperties::MakeDefault() {
  // Item 2 of the cache: the default values with every option used.
  ChangeIndex(2, BatchUpdateChangeActions());
}

void TdxFrameProperties::CopyFrom(const TdxMergedFrameProperties& AFrameProperties) {
  ChangeWholeValue([&AFrameProperties](TFrameBase& AValue) {
    AValue.CopyFrom(AFrameProperties.Info(), AFrameProperties.Options());
  });
}

// The merge runs on a temporary copy of this holder's values and is written back by CopyFrom as
// one whole-value change; AProperties is not modified.
void TdxFrameProperties::Merge(const TdxFrameProperties& AProperties) {
  TdxMergedFrameProperties merged(*this);
  merged.Merge(AProperties);
  CopyFrom(merged);
}

// Compares the values behind the two indexes and not the indexes themselves, so the holders may
// belong to different models.
bool TdxFrameProperties::CanMerge(const TdxFrameProperties& AProperties) const {
  const TFrameBase* own = Info();
  const TFrameBase* other = AProperties.Info();
  return own->Info()->CanMerge(own->Options(), *other->Info(), other->Options());
}

bool TdxFrameProperties::Equals(const TdxIndexBasedObject* AObj) const {
  auto other = dynamic_cast<const TdxFrameProperties*>(AObj);
  if (!other)
    return false;
  // An index has meaning only within one model's cache. Holders of the same model compare by
  // index; across models the items themselves are compared.
  if (other->DocumentModel() == DocumentModel())
    return other->Index() == Index();
  return InfoCore()->Equals(other->InfoCore());
}

// Compares the two merged values and writes the source's value to ATarget where they differ. With
// merged widths of 100 in the target and 200 in the source, ATarget gets SetWidth(200); where they
// agree, its setter is not called and no option is marked. ATarget's own value plays no part in
// the comparison.
void TdxFrameProperties::ApplyPropertiesDiff(TdxFrameProperties& ATarget,
                                             const TFrameInfo& ATargetMergedInfo,
                                             const TFrameInfo& ASourceMergedInfo) {
  ForEachFrameField([&](const auto& AField) {
    auto value = (ASourceMergedInfo.*AField.Get)();
    if (value != (ATargetMergedInfo.*AField.Get)())
      (ATarget.*AField.HolderSet)(value);
  });
}

TdxDocumentModelChangeActions TdxFrameProperties::BatchUpdateChangeActions() const {
  return GetParagraphFrameFormattingChangeActions(TFrameKind::BatchUpdate);
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxFrameProperties::CreateIndexChangedHistoryItem() {
  // The history item is made for the model's main part, whichever piece table the owner is in.
  return std::make_unique<TdxIndexChangedHistoryItem>(DocumentModel()->MainPart(), this);
}

TdxUniqueItemsCache<TdxParagraphFrameFormattingBase>*
TdxFrameProperties::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return SimpleDocumentCacheOf(ADocumentModel).ParagraphFrameFormattingCache();
}

// The owner hears of an index change whichever property caused it. It is used without a null test,
// so it must exist for as long as the index can change.
void TdxFrameProperties::AfterIndexSet() {
  FOwner->OnParagraphPropertiesChanged();
}

// The owner, not this holder, answers for the affected range, provided it supports the listener
// interface.
IdxObtainAffectedRangeListener* TdxFrameProperties::GetObtainAffectedRangeListener() {
  return Supports<IdxObtainAffectedRangeListener>(FOwner.Get());
}

// ---- TdxMergedFrameProperties --------------------------------------------------

TdxMergedFrameProperties::TdxMergedFrameProperties(const TdxFrameProperties& AInitialProperties)
    : TdxMergedProperties(AInitialProperties.Info()->Info(), AInitialProperties.Info()->Options()) {
}

TdxMergedFrameProperties::TdxMergedFrameProperties(const TdxMergedFrameProperties& AInitial)
    : TdxMergedProperties(AInitial.Info(), AInitial.Options()) {}

TdxMergedFrameProperties::~TdxMergedFrameProperties() = default;

void TdxMergedFrameProperties::Merge(const TdxFrameProperties& AProperties) {
  // The first Info gives the cached item, the second the value inside it.
  MergeValues(*AProperties.Info()->Info(), AProperties.Info()->Options());
}

void TdxMergedFrameProperties::Merge(const TdxMergedFrameProperties& AProperties) {
  MergeValues(*AProperties.Info(), AProperties.Options());
}

// The lambda copies one value; MergeProperty gets the use bit and the incoming options to decide
// whether it runs.
void TdxMergedFrameProperties::MergeValues(const TFrameInfo& AInfo, const TFrameOptions& AOptions) {
  ForEachFrameField([&](const auto& AField) {
    MergeProperty(AField.Mask, AOptions, [&] { (Info()->*AField.Set)((AInfo.*AField.Get)()); });
  });
}

bool TdxMergedFrameProperties::CanMerge(const TdxMergedFrameProperties& AProperties) const {
  return Info()->CanMerge(Options(), *AProperties.Info(), AProperties.Options());
}

bool TdxMergedFrameProperties::IsParagraphFrame() const {
  return Info()->IsParagraphFrame(Options());
}

// The used options are left out: two merged results with equal values are equal even if different
// options were set. A null argument gives false.
bool TdxMergedFrameProperties::Equals(const TdxMergedFrameProperties* AObj) const {
  return AObj && Info()->Equals(AObj->Info());
}

} // namespace zendrel
