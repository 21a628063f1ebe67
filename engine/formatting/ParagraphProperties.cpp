/*
 * Carries paragraph formatting from the plain value up to the document. A formatting item pairs an
 * info with the options that tell which properties are set, and a write through it stores the
 * value and marks its option. Paragraph properties refer by index to such an item in the model's
 * cache; a change is applied to an item, names the layout and ruler resets it calls for, and is
 * passed on to the owner. Merged properties combine the values and options of several sources
 * outside the cache. Through items and properties, a type has to be written before the value it
 * describes.
 */
#include "engine/formatting/ParagraphProperties.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTableBase.h"
#include "engine/options/NotificationOptions.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

using TParagraphOption = TdxRichEditUsedParagraphFormattingOption;
using TParagraphChange = TdxParagraphFormattingChangeType;
using TChangeAction = TdxDocumentModelChangeAction;
using TParagraphInfo = TdxParagraphFormattingInfo;
using TParagraphBase = TdxParagraphFormattingBase;

// Numbers compare as numbers (a NaN never equals), borders field by field.
template <class A, class B>
bool SameValue(const A& ALeft, const B& ARight) {
  return ALeft == ARight;
}
bool SameValue(const TdxBorderInfo& ALeft, const TdxBorderInfo& ARight) {
  return ALeft.IsEqual(&ARight);
}

// Equal within a relative tolerance AR, and within AR of each other near 0.
bool NearlyEqual(double A, double B, double AR) {
  return std::abs(A - B) <= std::max(std::min(std::abs(A), std::abs(B)) * AR, AR);
}

// One all-zero info, built at first use, so that items created without an info have something to
// start from.
const TParagraphInfo& FreshInfo() {
  static const TParagraphInfo info;
  return info;
}

} // namespace

// ---- Change actions -------------------------------------------------------------

TdxDocumentModelChangeActions
GetParagraphFormattingChangeActions(TdxParagraphFormattingChangeType AChangeType) {
  // The paragraph's lines; with the horizontal ruler (indents); the whole
  // layout (page breaks).
  static const TdxDocumentModelChangeActions LineActions{
      TChangeAction::Redraw, TChangeAction::ResetPrimaryLayout, TChangeAction::ResetSecondaryLayout,
      TChangeAction::ResetSelectionLayout, TChangeAction::ResetRuler};
  static const TdxDocumentModelChangeActions IndentActions{
      TChangeAction::Redraw, TChangeAction::ResetPrimaryLayout, TChangeAction::ResetSecondaryLayout,
      TChangeAction::ResetSelectionLayout, TChangeAction::ForceResetHorizontalRuler};
  static const TdxDocumentModelChangeActions PageBreakActions{
      TChangeAction::Redraw, TChangeAction::ResetAllPrimaryLayout,
      TChangeAction::ResetSecondaryLayout, TChangeAction::ResetSelectionLayout,
      TChangeAction::ResetRuler};
  // The field list names the actions of each property and its name serves as the case label, so a
  // field added there needs an enumerator of the same name in the change type. A change type that
  // matches no case ends in the internal error below.
  switch (AChangeType) {
  case TParagraphChange::None:
    return {};
  case TParagraphChange::Style:
  case TParagraphChange::BatchUpdate:
    return LineActions;
  // A change of numbering list is treated like an indent change and forces the horizontal ruler to
  // be reset.
  case TParagraphChange::NumberingListIndex:
    return IndentActions;
#define ZENDREL_PARAGRAPH_FIELD(TYPE, NAME, OPTION, ACTIONS, DIFF)                                 \
  case TParagraphChange::NAME:                                                                     \
    return ACTIONS;
#include "engine/formatting/ParagraphFormattingFields.def"
  }
  RaiseInternalError();
}

// ---- TdxParagraphFormattingBase -------------------------------------------------

TdxParagraphFormattingBase::TdxParagraphFormattingBase(
    TdxCustomPieceTable* APieceTable, TdxCustomDocumentModel* ADocumentModel,
    const TdxParagraphFormattingInfo* AFormattingInfo,
    const TdxParagraphFormattingOptions& AFormattingOptions)
    : TdxIndexBasedObjectB(APieceTable, ADocumentModel,
                           AFormattingInfo ? AFormattingInfo : &FreshInfo(), AFormattingOptions) {}

// The null info makes the constructor start from FreshInfo; the piece table and the model are
// those of this item.
std::unique_ptr<TdxCloneable> TdxParagraphFormattingBase::CreateInstance() const {
  return std::make_unique<TdxParagraphFormattingBase>(PieceTable(), DocumentModel(), nullptr,
                                                      TdxParagraphFormattingOptions());
}

// Options and info are replaced together, so the values come along even for properties whose
// option is not set.
void TdxParagraphFormattingBase::CopyFrom(const TdxParagraphFormattingInfo* AInfo,
                                          const TdxParagraphFormattingOptions& AOptions) {
  SetOptions(AOptions);
  ReplaceInfo(AInfo);
}

bool TdxParagraphFormattingBase::IsFormattingAllowed() const {
  return ModelAllowsParagraphFormatting(DocumentModel());
}

// Shared body of the item's property setters; the getter and setter arrive as member pointers or,
// for types, as a lambda. When the model does not allow paragraph formatting, the write is dropped
// without an error.
template <class TGetter, class TSetter, class TValue>
void TdxParagraphFormattingBase::WriteProperty(TParagraphOption AOption, TGetter AGetter,
                                               TSetter ASetter, const TValue& AValue) {
  if (!IsFormattingAllowed())
    return;
  TParagraphInfo* info = Info();
  // An equal value alone is no reason to skip the write: setting a left indent of 0 on an item
  // whose info already holds 0 still has to set UseLeftIndent, or the indent would not count as
  // set here.
  if (Options().GetValue(AOption) && SameValue(std::invoke(AGetter, info), AValue))
    return;
  // The info checks the value first: a rejected value leaves the use bit too.
  std::invoke(ASetter, info, AValue);
  // The bit is set on a copy and stored through SetOptions, which leaves the other options as they
  // were.
  TdxParagraphFormattingOptions options = Options();
  options.SetValue(AOption, true);
  SetOptions(options);
}

// Writing a type through an item clears the value it describes.
#define ZENDREL_PARAGRAPH_FIELD(TYPE, NAME, OPTION, ACTIONS, DIFF)                                 \
  void TdxParagraphFormattingBase::Set##NAME(TYPE AValue) {                                        \
    WriteProperty(TParagraphOption::OPTION, &TParagraphInfo::NAME, &TParagraphInfo::Set##NAME,     \
                  AValue);                                                                         \
  }
// Type and value share one option, so writing a type marks both as used, with the value at zero
// until it is written in turn. When the same type is already in use, WriteProperty returns early
// and the value stays.
#define ZENDREL_PARAGRAPH_TYPE(TYPE, NAME, VALUE, OPTION, ACTIONS, SHIFT, WIDTH)                   \
  void TdxParagraphFormattingBase::Set##NAME(TYPE AValue) {                                        \
    WriteProperty(                                                                                 \
        TParagraphOption::OPTION, &TParagraphInfo::NAME,                                           \
        [](TParagraphInfo* AInfo, TYPE AType) {                                                    \
          AInfo->Set##NAME(AType);                                                                 \
          AInfo->Set##VALUE({});                                                                   \
        },                                                                                         \
        AValue);                                                                                   \
  }
#include "engine/formatting/ParagraphFormattingFields.def"

// Turns a line-spacing factor into a type and a value. For 1.5 the type goes from Multiple to
// Sesquialteral and 1.5 is then stored; for 1.15 it stays Multiple and 1.15 is stored.
void TdxParagraphFormattingBase::SetMultipleLineSpacing(float ANewLineSpacing) {
  // Checked up front: the type steps below would otherwise already have
  // changed the value when the line spacing itself is rejected.
  if (!std::isfinite(ANewLineSpacing))
    RaiseInvalidArgument(u"LineSpacing", FloatToStr(ANewLineSpacing));
  using TSpacing = TdxRichEditParagraphLineSpacing;
  // Zero and negative factors select Single and write no spacing of their own, so the checked
  // line-spacing setter does not see a negative.
  if (ANewLineSpacing <= 0) {
    SetLineSpacingType(TSpacing::Single);
    return;
  }
  SetLineSpacingType(TSpacing::Multiple);
  // The three ranges below do not overlap, so at most one of them replaces Multiple. The 1e-12
  // tolerance is finer than the step of a float near 2 or 1.5, so only exactly those factors
  // match.
  if (NearlyEqual(ANewLineSpacing, 2.0, 1e-12))
    SetLineSpacingType(TSpacing::Double);
  if (NearlyEqual(ANewLineSpacing, 1.5, 1e-12))
    SetLineSpacingType(TSpacing::Sesquialteral);
  // This tolerance is wider: 1.00005 differs from 1 by about 0.00005, which is within 0.0001, and
  // so becomes Single while the value stored stays 1.00005.
  if (NearlyEqual(ANewLineSpacing, 1.0, 1e-4))
    SetLineSpacingType(TSpacing::Single);
  // This has to come last, since a change of type above clears the line spacing.
  SetLineSpacing(ANewLineSpacing);
}

// Besides passing the info to the base, the item keeps it in FDefaultInfo; InitItems supplies the
// default item of the info cache.
TdxDefaultParagraphFormattingBase::TdxDefaultParagraphFormattingBase(
    TdxCustomPieceTable* APieceTable, TdxCustomDocumentModel* ADocumentModel,
    const TdxParagraphFormattingInfo* AFormattingInfo,
    const TdxParagraphFormattingOptions& AFormattingOptions)
    : TdxParagraphFormattingBase(APieceTable, ADocumentModel, AFormattingInfo, AFormattingOptions),
      FDefaultInfo(AFormattingInfo) {}

// ---- Caches -----------------------------------------------------------------------

TdxParagraphFormattingInfoCache::TdxParagraphFormattingInfoCache(
    ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter)
    : TdxUniqueItemsCache(AKey, AUnitConverter, nullptr) {}

// The process-wide switch is read when the item is created, so turning it on or off later does not
// alter a default item that already exists. Only the rich-text default needs the converter.
std::unique_ptr<TdxParagraphFormattingInfo>
TdxParagraphFormattingInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) {
  if (TParagraphInfo::PlainTextParagraphSettings())
    return CreatePlainTextDefaultItem();
  return CreateRichTextDefaultItem(AUnitConverter);
}

std::unique_ptr<TdxParagraphFormattingInfo>
TdxParagraphFormattingInfoCache::CreateRichTextDefaultItem(
    TdxDocumentModelUnitConverter* AUnitConverter) {
  // The spacing after is given in points and stored in model units, so this default cannot be
  // built without a converter.
  if (!AUnitConverter)
    RaiseArgumentNil(u"AUnitConverter");
  auto info = std::make_unique<TParagraphInfo>();
  info->SetSpacingAfter(AUnitConverter->PointsToModelUnits(10));
  // These are the setters of the plain info, which store just their own field; the type does not
  // clear the line spacing here as it does through an item.
  info->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Multiple);
  info->SetLineSpacing(1.15f);
  info->SetWidowOrphanControl(true);
  return info;
}

// Apart from widow and orphan control everything stays zero, which gives no spacing after and the
// Single line-spacing type.
std::unique_ptr<TdxParagraphFormattingInfo>
TdxParagraphFormattingInfoCache::CreatePlainTextDefaultItem() {
  auto info = std::make_unique<TParagraphInfo>();
  info->SetWidowOrphanControl(true);
  return info;
}

TdxParagraphFormattingCache::TdxParagraphFormattingCache(ConstructKey AKey,
                                                         TdxCustomDocumentModel* ADocumentModel)
    : TdxUniqueItemsCache(AKey, ADocumentModel ? ADocumentModel->UnitConverter() : nullptr,
                          ADocumentModel) {}

// Appends two items over the default info of the info cache: first one with the empty options,
// then one with all options. The info cache has to hold its default item by then, because both are
// built from it.
int32_t TdxParagraphFormattingCache::InitItems(TdxDocumentModelUnitConverter* AUnitConverter) {
  TdxUniqueItemsCache::InitItems(AUnitConverter);
  TdxCustomDocumentModel* model = DocumentModel();
  if (!model)
    RaiseArgumentNil(u"ADocumentModel");
  const TParagraphInfo* info =
      SimpleDocumentCacheOf(model).ParagraphFormattingInfoCache()->DefaultItem();
  // Appended without lookup: the two differ only in their options.
  AppendItem(std::make_unique<TdxDefaultParagraphFormattingBase>(
      model->MainPart(), model, info, TdxParagraphFormattingOptions::EmptyOptions()));
  AppendItem(std::make_unique<TdxDefaultParagraphFormattingBase>(
      model->MainPart(), model, info, TdxParagraphFormattingOptions::AllOptions()));
  return 0;
}

std::unique_ptr<TdxParagraphFormattingBase>
TdxParagraphFormattingCache::CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) {
  (void)AUnitConverter;
  // The default items need the model and are appended by InitItems, so there is none to create
  // from a converter alone.
  return nullptr;
}

// ---- TdxParagraphProperties -----------------------------------------------------

namespace {

// Called while the base class is being initialized, ahead of the constructor body, so a null owner
// has to be refused here before it is dereferenced.
TdxCustomPieceTable* PieceTableOf(IdxParagraphPropertiesContainer* AOwner) {
  if (!AOwner)
    RaiseArgumentNil(u"AOwner");
  return AOwner->PieceTable();
}

} // namespace

TdxParagraphProperties::TdxParagraphProperties(IdxParagraphPropertiesContainer* AOwner)
    : TdxRichEditIndexBasedObject(PieceTableOf(AOwner)), FOwner(AOwner) {}

// Shared body of the property setters on the document side. A property already in use with the
// same value returns at once and starts no change; otherwise the edit and its change actions are
// handed to SetPropertyValue.
template <class TGetter, class TSetter, class TValue>
void TdxParagraphProperties::ChangeProperty(TParagraphOption AOption, TGetter AGetter,
                                            TSetter ASetter, const TValue& AValue,
                                            TParagraphChange AChangeType) {
  const TParagraphBase* current = Info();
  if (current->Options().GetValue(AOption) && SameValue(std::invoke(AGetter, current), AValue))
    return;
  SetPropertyValue(
      [&](TParagraphBase* ABase, const TValue& ANewValue) {
        // Going through the item's setter keeps its rules: the capability check, the value check,
        // the use bit and the clearing that a new type causes.
        std::invoke(ASetter, ABase, ANewValue);
        return GetParagraphFormattingChangeActions(AChangeType);
      },
      AValue);
}

#define ZENDREL_PARAGRAPH_FIELD(TYPE, NAME, OPTION, ACTIONS, DIFF)                                 \
  void TdxParagraphProperties::Set##NAME(TYPE AValue) {                                            \
    ChangeProperty(TParagraphOption::OPTION, &TParagraphBase::NAME, &TParagraphBase::Set##NAME,    \
                   AValue, TParagraphChange::NAME);                                                \
  }
#include "engine/formatting/ParagraphFormattingFields.def"

// Takes over both the info and the options of the cache's default item in one change, so values
// and use bits go back together.
void TdxParagraphProperties::Reset() {
  const TParagraphBase* defaults = GetCache(DocumentModel())->DefaultItem();
  ChangeWholeValue(
      [&](TParagraphBase& AValue) { AValue.CopyFrom(defaults->Info(), defaults->Options()); });
}

// Only the options are written back. The values stay in the info, but a property whose option is
// dropped no longer counts as set.
void TdxParagraphProperties::ResetUse(TdxUsedParagraphFormattingOptions AMask) {
  ChangeWholeValue([&](TParagraphBase& AValue) {
    TdxParagraphFormattingOptions options = AValue.Options();
    options.ResetUse(AMask);
    AValue.SetOptions(options);
  });
}

void TdxParagraphProperties::ResetAllUse() {
  ChangeWholeValue([](TParagraphBase& AValue) {
    AValue.SetOptions(TdxParagraphFormattingOptions::EmptyOptions());
  });
}

void TdxParagraphProperties::CopyFrom(const TdxMergedParagraphProperties& AParagraphProperties) {
  ChangeWholeValue([&](TParagraphBase& AValue) {
    AValue.CopyFrom(AParagraphProperties.Info(), AParagraphProperties.Options());
  });
}

// Starts from a merged copy of its own values, lets that take in AProperties and writes the
// outcome back through CopyFrom, so the merge is one change of the whole value instead of one per
// property.
void TdxParagraphProperties::Merge(const TdxParagraphProperties& AProperties) {
  TdxMergedParagraphProperties merged(*this);
  merged.Merge(AProperties);
  CopyFrom(merged);
}

bool TdxParagraphProperties::Equals(const TdxIndexBasedObject* AObj) const {
  auto other = dynamic_cast<const TdxParagraphProperties*>(AObj);
  if (!other)
    return false;
  // Within one model both indexes refer to the same cache, where equal items are interned, so
  // comparing indexes is enough. Across models an index means nothing and the items themselves are
  // compared.
  if (DocumentModel() == other->DocumentModel())
    return Index() == other->Index();
  return InfoCore()->Equals(other->InfoCore());
}

// Writes to ATarget the properties in which the two merged infos differ, with the source's value.
// A merged indent of 0 in the target against 720 in the source leads to a write of 720, which also
// marks the indent as used; with 720 in both, the target's own value and use bit stay untouched.
void TdxParagraphProperties::ApplyPropertiesDiff(
    TdxParagraphProperties& ATarget, const TdxParagraphFormattingInfo& ATargetMergedInfo,
    const TdxParagraphFormattingInfo& ASourceMergedInfo) {
  auto transfer = [&](auto AGetter, auto ASetter) {
    // decltype(auto) keeps the reference that a border getter returns, so the border is not copied
    // just to be compared.
    decltype(auto) value = std::invoke(AGetter, ASourceMergedInfo);
    if (SameValue(std::invoke(AGetter, ATargetMergedInfo), value))
      return false;
    std::invoke(ASetter, ATarget, value);
    return true;
  };
  // Writing a type clears its value, so a transferred type takes the value
  // along even when the two merged values agree.
  auto transferTypeAndValue = [&](auto ATypeGetter, auto ATypeSetter, auto AGetter, auto ASetter) {
    // Say the target has Exactly with 240 and the source AtLeast with 240. The types differ, so
    // the type is written, which clears the target's 240; the 240 has to follow although the two
    // values agree.
    if (transfer(ATypeGetter, ATypeSetter))
      std::invoke(ASetter, ATarget, std::invoke(AGetter, ASourceMergedInfo));
    else
      transfer(AGetter, ASetter);
  };
  using TProps = TdxParagraphProperties;
// DIFF decides for each field whether it is transferred on its own; a type brings its value along
// through the expansion below.
#define ZENDREL_PARAGRAPH_FIELD(TYPE, NAME, OPTION, ACTIONS, DIFF)                                 \
  if (DIFF)                                                                                        \
    transfer(&TParagraphInfo::NAME, &TProps::Set##NAME);
#define ZENDREL_PARAGRAPH_TYPE(TYPE, NAME, VALUE, OPTION, ACTIONS, SHIFT, WIDTH)                   \
  transferTypeAndValue(&TParagraphInfo::NAME, &TProps::Set##NAME, &TParagraphInfo::VALUE,          \
                       &TProps::Set##VALUE);
#include "engine/formatting/ParagraphFormattingFields.def"
}

// A batch can mix changes to several properties, and it is answered with the line actions, the
// same ones as for a change of style.
TdxDocumentModelChangeActions TdxParagraphProperties::BatchUpdateChangeActions() const {
  return GetParagraphFormattingChangeActions(TParagraphChange::BatchUpdate);
}

// The owner supplies the history item, since the way back to these properties depends on it; for a
// paragraph it is the paragraph's index. A null item is an internal error, because the change
// would have no record to undo.
std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxParagraphProperties::CreateIndexChangedHistoryItem() {
  std::unique_ptr<TdxIndexChangedHistoryItemCore> item =
      FOwner->CreateParagraphPropertiesChangedHistoryItem();
  if (!item)
    RaiseInternalError();
  return item;
}

// The cache is that of the model passed in, and an index has a meaning only within that cache.
TdxUniqueItemsCache<TdxParagraphFormattingBase>*
TdxParagraphProperties::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return SimpleDocumentCacheOf(ADocumentModel).ParagraphFormattingCache();
}

void TdxParagraphProperties::AfterIndexSet() {
  FOwner->OnParagraphPropertiesChanged();
}

IdxObtainAffectedRangeListener* TdxParagraphProperties::GetObtainAffectedRangeListener() {
  return Supports<IdxObtainAffectedRangeListener>(FOwner);
}

// ---- TdxMergedParagraphProperties ---------------------------------------------

TdxMergedParagraphProperties::TdxMergedParagraphProperties(
    const TdxParagraphProperties& AProperties)
    : TdxMergedProperties(AProperties.Info()->Info(), AProperties.Info()->Options()) {}

TdxMergedParagraphProperties::TdxMergedParagraphProperties(
    const TdxMergedParagraphProperties& AProperties)
    : TdxMergedProperties(AProperties.Info(), AProperties.Options()) {}

// The first Info() yields the formatting item and the second the plain value inside it; the
// options come from the item.
void TdxMergedParagraphProperties::Merge(const TdxParagraphProperties& AProperties) {
  MergeCore(*AProperties.Info()->Info(), AProperties.Info()->Options());
}

void TdxMergedParagraphProperties::Merge(const TdxMergedParagraphProperties& AProperties) {
  MergeCore(*AProperties.Info(), AProperties.Options());
}

// Offers the fields one by one to MergeProperties, each as an option with an action that copies
// the value, and leaves it to the merge whether an action runs.
void TdxMergedParagraphProperties::MergeCore(const TdxParagraphFormattingInfo& AInfo,
                                             const TdxParagraphFormattingOptions& AOptions) {
  TParagraphInfo* own = Info();
  MergeProperties(AOptions, [&](auto AMerge) {
// Line spacing and its type are offered separately but under the same option, UseLineSpacing. The
// copy goes into a plain info, whose setters store just their own field, so the order of type and
// value does not matter here.
#define ZENDREL_PARAGRAPH_FIELD(TYPE, NAME, OPTION, ACTIONS, DIFF)                                 \
  AMerge(TParagraphOption::OPTION, [&] { own->Set##NAME(AInfo.NAME()); });
#include "engine/formatting/ParagraphFormattingFields.def"
  });
}

// ---- TdxParagraphMergedParagraphPropertiesCachedResult ------------------------

TdxParagraphMergedParagraphPropertiesCachedResult::
    TdxParagraphMergedParagraphPropertiesCachedResult() = default;

TdxParagraphMergedParagraphPropertiesCachedResult::
    ~TdxParagraphMergedParagraphPropertiesCachedResult() = default;

// Takes ownership of the new result and frees the one held before, so pointers to the old one must
// not be used afterwards. A null value simply empties the holder.
void TdxParagraphMergedParagraphPropertiesCachedResult::SetMergedParagraphProperties(
    std::unique_ptr<TdxMergedParagraphProperties> AValue) {
  // Handing back the object held already must not free it.
  if (AValue.get() == FMergedParagraphProperties.get()) {
    (void)AValue.release();
    return;
  }
  FMergedParagraphProperties = std::move(AValue);
}

// ---- TdxParagraphParagraphPropertiesChangedHistoryItem -----------------------

TdxParagraphParagraphPropertiesChangedHistoryItem::
    TdxParagraphParagraphPropertiesChangedHistoryItem(TdxCustomPieceTable* APieceTable,
                                                      int32_t AParagraphIndex)
    : TdxIndexChangedHistoryItemCore(APieceTable), FParagraphIndex(AParagraphIndex) {}

// The item keeps an index instead of a pointer and looks the paragraph up at each call, so the
// index has to mean the same paragraph when the change is undone or redone. With 3 paragraphs, 0
// to 2 are accepted; another index or a missing piece table raises the internal error.
TdxIndexBasedObject* TdxParagraphParagraphPropertiesChangedHistoryItem::GetObject() const {
  TdxParagraphBaseCollection* paragraphs = PieceTable() ? PieceTable()->Paragraphs() : nullptr;
  if (!paragraphs || FParagraphIndex < 0 || FParagraphIndex >= paragraphs->Count())
    RaiseInternalError();
  auto paragraph = RememberedCast<TdxCustomParagraph>(paragraphs->GetItemBase(FParagraphIndex));
  if (!paragraph || !paragraph->ParagraphProperties())
    RaiseInternalError();
  return paragraph->ParagraphProperties();
}

} // namespace zendrel
