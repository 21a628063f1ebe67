/*
 * Keeps a text box's values and use mask in shared cache items and passes each change through
 * them. The list in TextBoxFields.def is included repeatedly under a differently defined
 * ZENDREL_TEXT_BOX_FIELD, so copying, comparing, hashing and the setters all follow one field
 * list. A setter of the holder skips a change without effect, otherwise it gives SetPropertyValue
 * a Core step that writes the formatting and returns the change actions. Reset, ResetAllUse and
 * CopyFrom go through ChangeWholeValue instead. The holder's owner supplies the history item and
 * is told of index changes.
 */
#include "engine/objects/TextBoxProperties.h"

#include "engine/formatting/DocumentCache.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

namespace {

using TTextBoxOption = TdxUseTextBoxOption;

// These overloads let one hash macro take every field type. A negative number becomes its unsigned
// pattern, -1 giving 4294967295, so the hash arithmetic stays unsigned.
uint32_t TextBoxHashOf(int32_t AValue) {
  return static_cast<uint32_t>(AValue);
}
uint32_t TextBoxHashOf(bool AValue) {
  return AValue ? 1 : 0;
}
uint32_t TextBoxHashOf(TdxVerticalAlignment AValue) {
  return static_cast<uint32_t>(AValue);
}

} // namespace

TdxDocumentModelChangeActions GetTextBoxChangeActions(TdxTextBoxChangeType AKind) {
  return AKind == TdxTextBoxChangeType::None ? TdxDocumentModelChangeActions{}
                                             : ShapeChangeActions();
}

// ---- TdxTextBoxInfo ------------------------------------------------------------

std::unique_ptr<TdxCloneable> TdxTextBoxInfo::CreateInstance() const {
  return std::make_unique<TdxTextBoxInfo>();
}

// A null source or one of another type leaves all values as they were, without an error.
void TdxTextBoxInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = dynamic_cast<const TdxTextBoxInfo*>(ASource);
  if (!source)
    return;
#define ZENDREL_TEXT_BOX_FIELD(TYPE, NAME, OPTION) F##NAME = source->F##NAME;
#include "engine/objects/TextBoxFields.def"
}

// Compares the same field list that GetHashCode mixes in, so two equal infos also have equal
// hashes.
bool TdxTextBoxInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxTextBoxInfo*>(AObj);
  if (!other)
    return false;
#define ZENDREL_TEXT_BOX_FIELD(TYPE, NAME, OPTION)                                                 \
  if (F##NAME != other->F##NAME)                                                                   \
    return false;
#include "engine/objects/TextBoxFields.def"
  return true;
}

int32_t TdxTextBoxInfo::GetHashCode() const {
  // Unsigned arithmetic wraps on overflow, where signed arithmetic would be undefined. Each field
  // is one step: a first field of 144 turns 17 into 17 * 31 + 144 = 671. The order of the fields
  // therefore affects the result.
  uint32_t hash = 17;
#define ZENDREL_TEXT_BOX_FIELD(TYPE, NAME, OPTION) hash = hash * 31 + TextBoxHashOf(F##NAME);
#include "engine/objects/TextBoxFields.def"
  return static_cast<int32_t>(hash);
}

std::unique_ptr<TdxTextBoxInfo>
CreateDefaultTextBoxInfo(IdxDocumentModelUnitConverter* AConverter) {
  auto info = std::make_unique<TdxTextBoxInfo>();
  // Without a converter the fallbacks match the same lengths at 1440 units per inch: 30 / 300 *
  // 1440 = 144 for the sides and 15 / 300 * 1440 = 72 for top and bottom.
  const int32_t side = AConverter ? AConverter->DocumentsToModelUnits(30) : 144;
  const int32_t topBottom = AConverter ? AConverter->DocumentsToModelUnits(15) : 72;
  info->SetLeftMargin(side);
  info->SetRightMargin(side);
  info->SetTopMargin(topBottom);
  info->SetBottomMargin(topBottom);
  // The fields not set here keep the zero values of a fresh info.
  info->SetWrapText(true);
  return info;
}

std::unique_ptr<TdxTextBoxInfo>
TdxTextBoxInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) {
  return CreateDefaultTextBoxInfo(AUnitConverter);
}

// ---- TdxTextBoxFormatting --------------------------------------------------------

std::unique_ptr<TdxCloneable> TdxTextBoxFormatting::CreateInstance() const {
  TdxTextBoxInfo info;
  return std::make_unique<TdxTextBoxFormatting>(PieceTable(), DocumentModel(), &info,
                                                TdxTextBoxOptions());
}

bool TdxTextBoxFormatting::IsFormattingAllowed() const {
  return FloatingObjectsAllowedIn(DocumentModel());
}

template <class V>
void TdxTextBoxFormatting::SetValue(V (TdxTextBoxInfo::*AGetter)() const,
                                    void (TdxTextBoxInfo::*ASetter)(V), V AValue,
                                    TTextBoxOption AOption) {
  // Both conditions are needed. Setting 144 on a margin that already holds 144 but is not marked
  // used must still go on, to set its bit in the mask.
  if ((Info()->*AGetter)() == AValue && Options().GetValue(AOption))
    return;
  // When formatting is not allowed the old value stays and only the mask changes, so a later call
  // with the same new value gets past the test above again.
  if (IsFormattingAllowed())
    (Info()->*ASetter)(AValue);
  // The mask is edited in a local copy and stored as a whole through SetOptions.
  TdxTextBoxOptions options = Options();
  options.SetValue(AOption, true);
  SetOptions(options);
}

#define ZENDREL_TEXT_BOX_FIELD(TYPE, NAME, OPTION)                                                 \
  void TdxTextBoxFormatting::Set##NAME(TYPE AValue) {                                              \
    SetValue(&TdxTextBoxInfo::NAME, &TdxTextBoxInfo::Set##NAME, AValue, TTextBoxOption::OPTION);   \
  }
#include "engine/objects/TextBoxFields.def"

// ---- TdxTextBoxFormattingCache ---------------------------------------------------

TdxTextBoxFormattingCache::TdxTextBoxFormattingCache(ConstructKey AKey,
                                                     TdxCustomDocumentModel* ADocumentModel)
    : TdxUniqueItemsCache(AKey, ADocumentModel ? ADocumentModel->UnitConverter() : nullptr,
                          ADocumentModel) {
  // The base class is constructed before this check runs, which is why the initialiser list tests
  // ADocumentModel itself before asking for the converter.
  if (!ADocumentModel)
    RaiseArgumentNil(u"ADocumentModel");
  // CreateDefaultItem reads this info, so item 0 can be made only after this line has run.
  FDefaultTextBoxInfo = CreateDefaultTextBoxInfo(ADocumentModel->UnitConverter());
}

TdxTextBoxFormattingCache::~TdxTextBoxFormattingCache() = default;

std::unique_ptr<TdxTextBoxFormatting>
TdxTextBoxFormattingCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  // The converter argument is ignored because the margins were already converted in the
  // constructor.
  return std::make_unique<TdxTextBoxFormatting>(DocumentModel()->MainPart(), DocumentModel(),
                                                FDefaultTextBoxInfo.get(), TdxTextBoxOptions());
}

// ---- TdxTextBoxProperties --------------------------------------------------------

TdxTextBoxProperties::TdxTextBoxProperties(IdxTextBoxPropertiesContainer* AOwner)
    : TdxRichEditIndexBasedObject(AOwner ? AOwner->GetPieceTable() : nullptr), FOwner(AOwner) {}

TdxTextBoxProperties::~TdxTextBoxProperties() = default;

// Changing a used left margin from 144 to 200 passes the test, and SetPropertyValue receives a
// lambda that calls SetLeftMarginCore. That step sets 200 and the use bit on the formatting it is
// given and returns the actions for LeftMargin. Because the lambda calls a virtual method, a
// derived class can override the step for one value.
#define ZENDREL_TEXT_BOX_FIELD(TYPE, NAME, OPTION)                                                 \
  void TdxTextBoxProperties::Set##NAME(TYPE AValue) {                                              \
    if (NAME() == AValue && OPTION())                                                              \
      return;                                                                                      \
    SetPropertyValue([this](TdxTextBoxFormatting* AInfo,                                           \
                            TYPE ANewValue) { return Set##NAME##Core(AInfo, ANewValue); },         \
                     AValue);                                                                      \
  }                                                                                                \
  TdxDocumentModelChangeActions TdxTextBoxProperties::Set##NAME##Core(TdxTextBoxFormatting* AInfo, \
                                                                      TYPE AValue) {               \
    AInfo->Set##NAME(AValue);                                                                      \
    return GetTextBoxChangeActions(TdxTextBoxChangeType::NAME);                                    \
  }
#include "engine/objects/TextBoxFields.def"

void TdxTextBoxProperties::Reset() {
  // Item 0 comes from the cache of this holder's own model, so its margins are in that model's
  // units.
  const TdxTextBoxFormatting* defaults = GetCache(DocumentModel())->DefaultItem();
  ChangeWholeValue([defaults](TdxTextBoxFormatting& AValue) {
    AValue.CopyFrom(defaults->Info(), defaults->Options());
  });
}

void TdxTextBoxProperties::ResetAllUse() {
  // The getters return the same values afterwards, but a setter called with the current value is
  // no longer skipped, since its option now reads as unused.
  ChangeWholeValue([](TdxTextBoxFormatting& AValue) { AValue.SetOptions(TdxTextBoxOptions()); });
}

void TdxTextBoxProperties::CopyFrom(const TdxTextBoxFormatting* AFormatting) {
  // AFormatting is dereferenced inside the change, so it must not be null and must stay alive
  // until then.
  ChangeWholeValue([AFormatting](TdxTextBoxFormatting& AValue) {
    AValue.CopyFrom(AFormatting->Info(), AFormatting->Options());
  });
}

bool TdxTextBoxProperties::Equals(const TdxIndexBasedObject* AObj) const {
  auto other = dynamic_cast<const TdxTextBoxProperties*>(AObj);
  if (!other)
    return false;
  // Within one model equal formattings are interned as one item, so comparing indexes is enough.
  // Indexes of two models belong to different caches and say nothing about each other, hence the
  // comparison by content below.
  if (other->DocumentModel() == DocumentModel())
    return other->Index() == Index();
  return InfoCore()->Equals(other->InfoCore());
}

TdxDocumentModelChangeActions TdxTextBoxProperties::BatchUpdateChangeActions() const {
  return GetTextBoxChangeActions(TdxTextBoxChangeType::BatchUpdate);
}

TdxUniqueItemsCache<TdxTextBoxFormatting>*
TdxTextBoxProperties::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return DocumentCacheOf(ADocumentModel).TextBoxFormattingCache();
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxTextBoxProperties::CreateIndexChangedHistoryItem() {
  // FOwner needs no test here or in AfterIndexSet: a null owner hands the base constructor a null
  // piece table, which raises, so no holder exists without an owner.
  return FOwner->CreateTextBoxChangedHistoryItem();
}

void TdxTextBoxProperties::AfterIndexSet() {
  FOwner->OnTextBoxChanged();
}

IdxObtainAffectedRangeListener* TdxTextBoxProperties::GetObtainAffectedRangeListener() {
  return Supports<IdxObtainAffectedRangeListener>(FOwner);
}

} // namespace zendrel
