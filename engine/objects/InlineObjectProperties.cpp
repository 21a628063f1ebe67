/*
 * Stores the formatting of inline pictures and custom objects as value objects that a cache can
 * find again by hash and equality. A holder's setter hands SetPropertyValue a small function that
 * sets one field of a value and answers which layout resets the change calls for. A picture's
 * holder leans on its owner run for the rest: the run makes the undo item and is told once a new
 * index is set. Both caches start from a default item with scales of 100, and everything that
 * affects the layout shares one set of change actions.
 */
#include "engine/objects/InlineObjectProperties.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"

namespace zendrel {

namespace {

// Serves the hashes only. In the default rounding mode ties go to the even number, so 100.5 gives
// 100. The negated test also catches NaN, which gives 0 like the infinities and other values out
// of range. The step through int64_t lets a negative scale wrap into 32 bits; casting a negative
// double straight to an unsigned type is undefined.
uint32_t RoundedScale(float AValue) {
  double rounded = std::nearbyint(double(AValue));
  if (!(std::fabs(rounded) < 2147483648.0))
    return 0;
  return static_cast<uint32_t>(static_cast<int64_t>(rounded));
}

} // namespace

TdxDocumentModelChangeActions InlineObjectLayoutChangeActions() {
  using A = TdxDocumentModelChangeAction;
  return {A::Redraw,
          A::ResetPrimaryLayout,
          A::ResetSecondaryLayout,
          A::ResetSelectionLayout,
          A::ResetCaretInputPositionFormatting,
          A::ResetRuler};
}

// ---- Infos ---------------------------------------------------------------------

void TdxInlineObjectInfo::CopyFrom(const TdxCloneable* ASource) {
  // A nil source or one of an unrelated type fails the cast and leaves the scales as they are.
  if (auto source = dynamic_cast<const TdxInlineObjectInfo*>(ASource)) {
    FScaleX = source->FScaleX;
    FScaleY = source->FScaleY;
  }
}

bool TdxInlineObjectInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxInlineObjectInfo*>(AObj);
  // Compares exactly, more finely than the hash: 100.2 and 100.4 both hash as 100 but remain two
  // values. A NaN scale equals nothing, not even itself.
  return other && FScaleX == other->FScaleX && FScaleY == other->FScaleY;
}

int32_t TdxInlineObjectInfo::GetHashCode() const {
  // The shift binds before the or, so Y starts at bit 12: scales of 100 and 100 give 100 | 409600
  // = 409700. From 4096 on X runs into Y's bits, which can only add collisions; equal scales still
  // hash alike.
  return static_cast<int32_t>(RoundedScale(FScaleX) | RoundedScale(FScaleY) << 12);
}

std::unique_ptr<TdxCloneable> TdxInlinePictureInfo::CreateInstance() const {
  return std::make_unique<TdxInlinePictureInfo>();
}

void TdxInlinePictureInfo::CopyFrom(const TdxCloneable* ASource) {
  // The base accepts any TdxInlineObjectInfo, so a custom object's info as the source passes on
  // its scales and nothing else.
  TdxInlineObjectInfo::CopyFrom(ASource);
  if (auto source = dynamic_cast<const TdxInlinePictureInfo*>(ASource)) {
    FFillColor = source->FFillColor;
    FLockAspectRatio = source->FLockAspectRatio;
    FPseudoInline = source->FPseudoInline;
    FResizingShadowDisplayMode = source->FResizingShadowDisplayMode;
    FSizing = source->FSizing;
  }
}

bool TdxInlinePictureInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxInlinePictureInfo*>(AObj);
  return other && TdxInlineObjectInfo::Equals(AObj) && FSizing == other->FSizing &&
         FResizingShadowDisplayMode == other->FResizingShadowDisplayMode &&
         FLockAspectRatio == other->FLockAspectRatio && FPseudoInline == other->FPseudoInline &&
         FFillColor == other->FFillColor;
}

int32_t TdxInlinePictureInfo::GetHashCode() const {
  uint32_t hash = static_cast<uint32_t>(TdxInlineObjectInfo::GetHashCode());
  // The picture's values have bits 24 to 31 to themselves while Y stays from 0 to 4095. The aspect
  // lock adds 0x20000000. Of the fill colour just the lowest bit remains, so colours that differ
  // higher up share a hash and Equals tells them apart. A field added to Equals may be left out
  // here, but not the other way round.
  hash |= uint32_t(FSizing) << 24 | uint32_t(FResizingShadowDisplayMode) << 28 |
          uint32_t(FLockAspectRatio) << 29 | uint32_t(FPseudoInline) << 30 | FFillColor << 31;
  return static_cast<int32_t>(hash);
}

std::unique_ptr<TdxCloneable> TdxInlineCustomObjectInfo::CreateInstance() const {
  return std::make_unique<TdxInlineCustomObjectInfo>();
}

void TdxInlineCustomObjectInfo::CopyFrom(const TdxCloneable* ASource) {
  TdxInlineObjectInfo::CopyFrom(ASource);
  if (auto source = dynamic_cast<const TdxInlineCustomObjectInfo*>(ASource))
    FState = source->FState;
}

bool TdxInlineCustomObjectInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxInlineCustomObjectInfo*>(AObj);
  return other && TdxInlineObjectInfo::Equals(AObj) && FState == other->FState;
}

int32_t TdxInlineCustomObjectInfo::GetHashCode() const {
  // Mixes in the length of the state, not its bytes: scales of 100 and 100 with a state of 3 bytes
  // give 409700 ^ 3 = 409703. States of equal length collide and are separated by the comparison
  // in Equals.
  return TdxInlineObjectInfo::GetHashCode() ^ static_cast<int32_t>(FState.size());
}

// ---- Caches --------------------------------------------------------------------

std::unique_ptr<TdxInlinePictureInfo>
TdxInlinePictureInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  // A fresh info has scales of 0, hence the explicit 100. The unit converter is not needed, since
  // percentages do not depend on the model's units.
  auto result = std::make_unique<TdxInlinePictureInfo>();
  result->SetScaleX(100);
  result->SetScaleY(100);
  return result;
}

std::unique_ptr<TdxInlineCustomObjectInfo>
TdxInlineCustomObjectInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  auto result = std::make_unique<TdxInlineCustomObjectInfo>();
  result->SetScaleX(100);
  result->SetScaleY(100);
  return result;
}

// ---- TdxInlinePictureProperties ------------------------------------------------

TdxInlinePictureProperties::TdxInlinePictureProperties(IdxInlinePicturePropertiesContainer* AOwner)
    : TdxRichEditIndexBasedObject(AOwner ? AOwner->GetPieceTable() : nullptr), FOwner(AOwner) {}

TdxInlinePictureProperties::~TdxInlinePictureProperties() = default;

template <class V>
void TdxInlinePictureProperties::SetValue(void (TdxInlinePictureInfo::*ASetter)(V), V AValue,
                                          bool ALayoutChange) {
  // The member pointer selects the field, so one function serves all the setters below. It returns
  // the actions instead of applying them; the empty set is for values passed with ALayoutChange
  // false, such as the aspect lock.
  SetPropertyValue(
      [ASetter, ALayoutChange](TdxInlinePictureInfo* AInfo, V ANewValue) {
        (AInfo->*ASetter)(ANewValue);
        return ALayoutChange ? InlineObjectLayoutChangeActions() : TdxDocumentModelChangeActions();
      },
      AValue);
}

void TdxInlinePictureProperties::SetScaleX(float AValue) {
  SetValue<float>(&TdxInlinePictureInfo::SetScaleX, AValue, true);
}

void TdxInlinePictureProperties::SetScaleY(float AValue) {
  SetValue<float>(&TdxInlinePictureInfo::SetScaleY, AValue, true);
}

void TdxInlinePictureProperties::SetFillColor(TdxAlphaColor AValue) {
  SetValue(&TdxInlinePictureInfo::SetFillColor, AValue, true);
}

void TdxInlinePictureProperties::SetSizing(TdxImageSizeMode AValue) {
  SetValue(&TdxInlinePictureInfo::SetSizing, AValue, true);
}

void TdxInlinePictureProperties::SetResizingShadowDisplayMode(TdxResizingShadowDisplayMode AValue) {
  SetValue(&TdxInlinePictureInfo::SetResizingShadowDisplayMode, AValue, false);
}

void TdxInlinePictureProperties::SetLockAspectRatio(bool AValue) {
  SetValue(&TdxInlinePictureInfo::SetLockAspectRatio, AValue, false);
}

void TdxInlinePictureProperties::SetPseudoInline(bool AValue) {
  SetValue(&TdxInlinePictureInfo::SetPseudoInline, AValue, false);
}

TdxDocumentModelChangeActions TdxInlinePictureProperties::BatchUpdateChangeActions() const {
  // The full set whatever was changed in the batch, even if it was only the aspect lock, which on
  // its own asks for no action.
  return InlineObjectLayoutChangeActions();
}

TdxUniqueItemsCache<TdxInlinePictureInfo>*
TdxInlinePictureProperties::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return SimpleDocumentCacheOf(ADocumentModel).InlinePictureInfoCache();
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxInlinePictureProperties::CreateIndexChangedHistoryItem() {
  // The run makes the item because it knows its index in the piece table; the item finds the
  // holder again through that index, not through a pointer to it.
  return FOwner->CreateInlinePicturePropertiesChangedHistoryItem();
}

void TdxInlinePictureProperties::AfterIndexSet() {
  FOwner->OnInlinePicturePropertiesChanged();
}

IdxObtainAffectedRangeListener* TdxInlinePictureProperties::GetObtainAffectedRangeListener() {
  return Supports<IdxObtainAffectedRangeListener>(FOwner);
}

// ---- TdxInlineCustomObjectProperties ---------------------------------------------

TdxInlineCustomObjectProperties::~TdxInlineCustomObjectProperties() = default;

void TdxInlineCustomObjectProperties::SetScaleX(float AValue) {
  // Needs no flag like the picture's SetValue: both scales change the layout, so the actions are
  // fixed.
  SetPropertyValue(
      [](TdxInlineCustomObjectInfo* AInfo, float ANewValue) {
        AInfo->SetScaleX(ANewValue);
        return InlineObjectLayoutChangeActions();
      },
      AValue);
}

void TdxInlineCustomObjectProperties::SetScaleY(float AValue) {
  SetPropertyValue(
      [](TdxInlineCustomObjectInfo* AInfo, float ANewValue) {
        AInfo->SetScaleY(ANewValue);
        return InlineObjectLayoutChangeActions();
      },
      AValue);
}

TdxDocumentModelChangeActions TdxInlineCustomObjectProperties::BatchUpdateChangeActions() const {
  return InlineObjectLayoutChangeActions();
}

TdxUniqueItemsCache<TdxInlineCustomObjectInfo>*
TdxInlineCustomObjectProperties::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return SimpleDocumentCacheOf(ADocumentModel).InlineCustomObjectInfoCache();
}

void TdxInlineCustomObjectProperties::AfterIndexSet() {
  RaiseNotImplemented();
}

} // namespace zendrel
