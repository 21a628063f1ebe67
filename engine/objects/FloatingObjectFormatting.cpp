/*
 * Supplies the copying, comparing and hashing that let floating object values be interned, and the
 * setters that keep the use mask in step with them. The fields are listed once in
 * FloatingObjectFields.def, and each block here defines the field macro its own way before
 * including that list. As the macro is redefined without an #undef in between, the list itself has
 * to undefine it at its end. Setters generated from the list all pass through SetValue, which
 * handles the permission check and the mask.
 */
#include "engine/objects/FloatingObjectFormatting.h"

#include "engine/model/DocumentModelBase.h"
#include "engine/objects/ShapeFormatting.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

namespace {

using TFloatingObjectOption = TdxUseFloatingObjectOption;

uint32_t HashOf(bool AValue) {
  return AValue ? 1 : 0;
}
// Going through uint32_t keeps the hash arithmetic well defined, as unsigned overflow wraps while
// signed overflow does not.
uint32_t HashOf(int32_t AValue) {
  return static_cast<uint32_t>(AValue);
}
// The factor makes the order of the sides count: 2 by 3 gives 65, 3 by 2 gives 95.
uint32_t HashOf(TSize AValue) {
  return HashOf(AValue.cx) * 31 + HashOf(AValue.cy);
}
uint32_t HashOf(TPoint AValue) {
  return HashOf(AValue.X) * 31 + HashOf(AValue.Y);
}
// The area ordinals run from 0 to 5, below the factor 7. A width of 10 relative to Page, ordinal
// 1, gives 71.
uint32_t HashOf(TdxDrawingObjectRelativeHorizontalSize AValue) {
  return HashOf(AValue.FWidth) * 7 + uint32_t(AValue.FFrom);
}
uint32_t HashOf(TdxDrawingObjectRelativeVerticalSize AValue) {
  return HashOf(AValue.FHeight) * 7 + uint32_t(AValue.FFrom);
}
// Scoped enums do not convert to integers by themselves, so their ordinal is taken here. The
// constraint leaves integers and structs to the overloads above.
template <class E>
requires std::is_enum_v<E> uint32_t HashOf(E AValue) {
  return static_cast<uint32_t>(AValue);
}

} // namespace

TdxDocumentModelChangeActions GetFloatingObjectChangeActions(TdxFloatingObjectChangeType AKind) {
  using A = TdxDocumentModelChangeAction;
  using K = TdxFloatingObjectChangeType;
  switch (AKind) {
  case K::None:
    return {};
  case K::Locked:
  case K::LockAspectRatio:
    return {A::RaiseContentChanged};
  // A kind that is not listed above lands here, so a newly added one gets the full reset until it
  // is given a case of its own.
  default:
    return {A::Redraw, A::ResetPrimaryLayout, A::ResetSecondaryLayout, A::ResetSelectionLayout,
            A::ResetRuler};
  }
}

// ---- TdxFloatingObjectInfo -------------------------------------------------------

std::unique_ptr<TdxCloneable> TdxFloatingObjectInfo::CreateInstance() const {
  return std::make_unique<TdxFloatingObjectInfo>();
}

// Nil or an object of another type leaves the values as they are, without an error.
void TdxFloatingObjectInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = dynamic_cast<const TdxFloatingObjectInfo*>(ASource);
  if (!source)
    return;
#define ZENDREL_FLOATING_OBJECT_FIELD(TYPE, NAME, OPTION) F##NAME = source->F##NAME;
#include "engine/objects/FloatingObjectFields.def"
}

// Has to look at the same fields as GetHashCode, so that equal values also hash alike; both expand
// the same list for that reason. Nil or another type compares unequal.
bool TdxFloatingObjectInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxFloatingObjectInfo*>(AObj);
  if (!other)
    return false;
#define ZENDREL_FLOATING_OBJECT_FIELD(TYPE, NAME, OPTION)                                          \
  if (!(F##NAME == other->F##NAME))                                                                \
    return false;
#include "engine/objects/FloatingObjectFields.def"
  return true;
}

int32_t TdxFloatingObjectInfo::GetHashCode() const {
  uint32_t hash = 17;
// The type of a field added to the list needs a HashOf overload that accepts it and an operator==
// for Equals.
#define ZENDREL_FLOATING_OBJECT_FIELD(TYPE, NAME, OPTION) hash = hash * 31 + HashOf(F##NAME);
#include "engine/objects/FloatingObjectFields.def"
  return static_cast<int32_t>(hash);
}

std::unique_ptr<TdxFloatingObjectInfo>
TdxFloatingObjectInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  return std::make_unique<TdxFloatingObjectInfo>();
}

// ---- TdxFloatingObjectFormatting -------------------------------------------------

std::unique_ptr<TdxCloneable> TdxFloatingObjectFormatting::CreateInstance() const {
  // The new item shares the piece table and model but starts from default values with nothing
  // used; this item's values are not carried over.
  TdxFloatingObjectInfo info;
  return std::make_unique<TdxFloatingObjectFormatting>(PieceTable(), DocumentModel(), &info,
                                                       TdxFloatingObjectOptions());
}

bool TdxFloatingObjectFormatting::IsFormattingAllowed() const {
  return FloatingObjectsAllowedIn(DocumentModel());
}

template <class V>
void TdxFloatingObjectFormatting::SetValue(V (TdxFloatingObjectInfo::*AGetter)() const,
                                           void (TdxFloatingObjectInfo::*ASetter)(V), V AValue,
                                           TFloatingObjectOption AOption) {
  // Equality alone is not enough to stop: setting Locked to false on an item where it is false but
  // unused must still set the use bit.
  if ((Info()->*AGetter)() == AValue && Options().GetValue(AOption))
    return;
  if (IsFormattingAllowed())
    (Info()->*ASetter)(AValue);
  // The mask is edited in a copy and stored by one SetOptions call, so the size bits change
  // together.
  TdxFloatingObjectOptions options = Options();
  options.SetValue(AOption, true);
  // An absolute size replaces the relative ones; the reverse is not true.
  if (AOption == TFloatingObjectOption::UseActualSize) {
    // Only the bits are cleared; the relative sizes themselves stay in the info.
    options.SetValue(TFloatingObjectOption::UseRelativeWidth, false);
    options.SetValue(TFloatingObjectOption::UseRelativeHeight, false);
  }
  SetOptions(options);
}

#define ZENDREL_FLOATING_OBJECT_FIELD(TYPE, NAME, OPTION)                                          \
  void TdxFloatingObjectFormatting::Set##NAME(TYPE AValue) {                                       \
    SetValue(&TdxFloatingObjectInfo::NAME, &TdxFloatingObjectInfo::Set##NAME, AValue,              \
             TFloatingObjectOption::OPTION);                                                       \
  }
#include "engine/objects/FloatingObjectFields.def"

// ---- TdxFloatingObjectFormattingCache --------------------------------------------

TdxFloatingObjectFormattingCache::TdxFloatingObjectFormattingCache(
    ConstructKey AKey, TdxCustomDocumentModel* ADocumentModel)
    : TdxUniqueItemsCache(AKey, ADocumentModel ? ADocumentModel->UnitConverter() : nullptr,
                          ADocumentModel),
      FDefaultFloatingObjectInfo(std::make_unique<TdxFloatingObjectInfo>()) {
  // The initialiser list runs before this check, which is why it tests the model for nil before
  // asking for its unit converter.
  if (!ADocumentModel)
    RaiseArgumentNil(u"ADocumentModel");
}

TdxFloatingObjectFormattingCache::~TdxFloatingObjectFormattingCache() = default;

std::unique_ptr<TdxFloatingObjectFormatting>
TdxFloatingObjectFormattingCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  // Reads the default info and the model's main part, so it can run only after this cache is
  // constructed and the model has that part.
  return std::make_unique<TdxFloatingObjectFormatting>(DocumentModel()->MainPart(), DocumentModel(),
                                                       FDefaultFloatingObjectInfo.get(),
                                                       TdxFloatingObjectOptions());
}

} // namespace zendrel
