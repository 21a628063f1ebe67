/*
 * Stores the fill, outline and rotation of a floating object as a value with a mask of the options
 * set explicitly, and changes it through the model's cache of such values. A setter on TdxShape
 * passes a TdxShapeFormatting setter to SetPropertyValue; that one writes into TdxShapeInfo if the
 * model allows floating objects, and marks the option used. The reset methods edit value and mask
 * together through ChangeWholeValue. The owner supplies the history item and is told when the
 * index has been set.
 */
#include "engine/objects/ShapeFormatting.h"

#include "engine/formatting/DocumentCache.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/options/NotificationOptions.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

bool FloatingObjectsAllowedIn(const TdxCustomDocumentModel* ADocumentModel) {
  return !ADocumentModel || !ADocumentModel->DocumentCapabilities() ||
         ADocumentModel->DocumentCapabilities()->FloatingObjectsAllowed();
}

// One list serves both a single property change and BatchUpdateChangeActions, so a batch refreshes
// the same things as a lone setter.
TdxDocumentModelChangeActions ShapeChangeActions() {
  using A = TdxDocumentModelChangeAction;
  return {A::Redraw, A::ResetPrimaryLayout, A::ResetSecondaryLayout, A::ResetSelectionLayout,
          A::ResetRuler};
}

// ---- TdxShapeInfo --------------------------------------------------------------

std::unique_ptr<TdxCloneable> TdxShapeInfo::CreateInstance() const {
  return std::make_unique<TdxShapeInfo>();
}

// A null source or one of another type leaves this object as it was, without an error. A new field
// has to be added here, in Equals and in GetHashCode.
void TdxShapeInfo::CopyFrom(const TdxCloneable* ASource) {
  if (auto source = dynamic_cast<const TdxShapeInfo*>(ASource)) {
    FFillColor = source->FFillColor;
    FOutlineColor = source->FOutlineColor;
    FOutlineWidth = source->FOutlineWidth;
    FRotation = source->FRotation;
  }
}

bool TdxShapeInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxShapeInfo*>(AObj);
  return other && FFillColor == other->FFillColor && FOutlineColor == other->FOutlineColor &&
         FOutlineWidth == other->FOutlineWidth && FRotation == other->FRotation;
}

// Built from the same four fields as Equals, so equal values hash alike. The arithmetic is
// unsigned, where overflow wraps and is well defined. With both colours 0, width 1 and rotation 1
// the result is 128 ^ 131 = 3.
int32_t TdxShapeInfo::GetHashCode() const {
  uint32_t hash = FFillColor ^ (FOutlineColor * 31u) ^ (uint32_t(FOutlineWidth) << 7) ^
                  (uint32_t(FRotation) * 131u);
  return static_cast<int32_t>(hash);
}

std::unique_ptr<TdxShapeInfo> TdxShapeInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  return std::make_unique<TdxShapeInfo>();
}

// ---- TdxShapeFormatting --------------------------------------------------------

std::unique_ptr<TdxCloneable> TdxShapeFormatting::CreateInstance() const {
  TdxShapeInfo info;
  return std::make_unique<TdxShapeFormatting>(PieceTable(), DocumentModel(), &info,
                                              TdxShapeOptions());
}

bool TdxShapeFormatting::IsFormattingAllowed() const {
  return FloatingObjectsAllowedIn(DocumentModel());
}

template <class V>
void TdxShapeFormatting::SetValue(V (TdxShapeInfo::*AGetter)() const,
                                  void (TdxShapeInfo::*ASetter)(V), V AValue,
                                  TdxUsedShapeOption AOption) {
  // Both conditions are needed: setting the fill to 0 while it is 0 but unused must still go on
  // and mark it, or an explicit 0 could not be told from the default.
  if ((Info()->*AGetter)() == AValue && Options().GetValue(AOption))
    return;
  // Where floating objects are not allowed the old value stays, yet the option is marked used
  // below.
  if (IsFormattingAllowed())
    (Info()->*ASetter)(AValue);
  TdxShapeOptions options = Options();
  options.SetValue(AOption, true);
  SetOptions(options);
}

void TdxShapeFormatting::SetFillColor(TdxAlphaColor AValue) {
  SetValue(&TdxShapeInfo::FillColor, &TdxShapeInfo::SetFillColor, AValue,
           TdxUsedShapeOption::UseFillColor);
}

void TdxShapeFormatting::SetOutlineColor(TdxAlphaColor AValue) {
  SetValue(&TdxShapeInfo::OutlineColor, &TdxShapeInfo::SetOutlineColor, AValue,
           TdxUsedShapeOption::UseOutlineColor);
}

void TdxShapeFormatting::SetOutlineWidth(int32_t AValue) {
  SetValue(&TdxShapeInfo::OutlineWidth, &TdxShapeInfo::SetOutlineWidth, AValue,
           TdxUsedShapeOption::UseOutlineWidth);
}

// The angle is not reduced to one turn: 21600000, a full 360 degrees, is stored as it is and
// differs from 0 in Equals.
void TdxShapeFormatting::SetRotation(int32_t AValue) {
  SetValue(&TdxShapeInfo::Rotation, &TdxShapeInfo::SetRotation, AValue,
           TdxUsedShapeOption::UseRotation);
}

// ---- TdxShapeFormattingCache ---------------------------------------------------

TdxShapeFormattingCache::TdxShapeFormattingCache(ConstructKey AKey,
                                                 TdxCustomDocumentModel* ADocumentModel)
    : TdxUniqueItemsCache(AKey, ADocumentModel ? ADocumentModel->UnitConverter() : nullptr,
                          ADocumentModel),
      FDefaultShapeInfo(std::make_unique<TdxShapeInfo>()) {
  // The initialisers above run before this check, which is why they test the model for null
  // themselves.
  if (!ADocumentModel)
    RaiseArgumentNil(u"ADocumentModel");
}

TdxShapeFormattingCache::~TdxShapeFormattingCache() = default;

std::unique_ptr<TdxShapeFormatting>
TdxShapeFormattingCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  // Reads FDefaultShapeInfo, which is constructed after the base class, so the default item can be
  // made only once the base constructor is done.
  return std::make_unique<TdxShapeFormatting>(DocumentModel()->MainPart(), DocumentModel(),
                                              FDefaultShapeInfo.get(), TdxShapeOptions());
}

// ---- TdxShape ------------------------------------------------------------------

TdxShape::TdxShape(IdxShapeContainer* AOwner)
    : TdxRichEditIndexBasedObject(AOwner ? AOwner->GetPieceTable() : nullptr), FOwner(AOwner) {}

TdxShape::~TdxShape() = default;

template <class V>
void TdxShape::SetValue(V (TdxShapeFormatting::*AGetter)() const,
                        void (TdxShapeFormatting::*ASetter)(V), V AValue,
                        TdxUsedShapeOption AOption) {
  // Repeats the test in TdxShapeFormatting::SetValue at this level, so that setting the same used
  // value again returns before SetPropertyValue and asks for no change actions.
  if ((Info()->*AGetter)() == AValue && Use(AOption))
    return;
  // The setter called here does the permission test and the marking. If floating objects are not
  // allowed, setting a fill of 5 over 0 keeps 0, turns UseFillColor on and still returns the
  // change actions.
  SetPropertyValue(
      [ASetter](TdxShapeFormatting* AFormatting, V ANewValue) {
        (AFormatting->*ASetter)(ANewValue);
        return ShapeChangeActions();
      },
      AValue);
}

void TdxShape::SetFillColor(TdxAlphaColor AValue) {
  SetValue(&TdxShapeFormatting::FillColor, &TdxShapeFormatting::SetFillColor, AValue,
           TdxUsedShapeOption::UseFillColor);
}

void TdxShape::SetOutlineColor(TdxAlphaColor AValue) {
  SetValue(&TdxShapeFormatting::OutlineColor, &TdxShapeFormatting::SetOutlineColor, AValue,
           TdxUsedShapeOption::UseOutlineColor);
}

void TdxShape::SetOutlineWidth(int32_t AValue) {
  SetValue(&TdxShapeFormatting::OutlineWidth, &TdxShapeFormatting::SetOutlineWidth, AValue,
           TdxUsedShapeOption::UseOutlineWidth);
}

void TdxShape::SetRotation(int32_t AValue) {
  SetValue(&TdxShapeFormatting::Rotation, &TdxShapeFormatting::SetRotation, AValue,
           TdxUsedShapeOption::UseRotation);
}

// Puts back both the values and the mask of the cache's default item, so a fill of 255 becomes 0
// and unused. The defaults come from this shape's own model.
void TdxShape::Reset() {
  const TdxShapeFormatting* defaults = GetCache(DocumentModel())->DefaultItem();
  ChangeWholeValue([defaults](TdxShapeFormatting& AValue) {
    AValue.CopyFrom(defaults->Info(), defaults->Options());
  });
}

// Changes the mask only; the stored values stay.
void TdxShape::ResetUse(TMasks AMask) {
  ChangeWholeValue([AMask](TdxShapeFormatting& AValue) {
    TdxShapeOptions options = AValue.Options();
    options.ResetUse(AMask);
    AValue.SetOptions(options);
  });
}

// Unlike Reset, this keeps the values: a fill of 255 still reads as 255, but UseFillColor turns
// false.
void TdxShape::ResetAllUse() {
  ChangeWholeValue([](TdxShapeFormatting& AValue) { AValue.SetOptions(TdxShapeOptions()); });
}

bool TdxShape::Equals(const TdxIndexBasedObject* AObj) const {
  auto other = dynamic_cast<const TdxShape*>(AObj);
  if (!other)
    return false;
  // Within one model formattings are interned, so comparing indexes is enough. An index has
  // meaning only in its own model's cache, so shapes of different models are compared by content.
  if (other->DocumentModel() == DocumentModel())
    return other->Index() == Index();
  return InfoCore()->Equals(other->InfoCore());
}

TdxDocumentModelChangeActions TdxShape::BatchUpdateChangeActions() const {
  return ShapeChangeActions();
}

// Looks in the cache of the model passed in, which need not be the shape's own.
TdxUniqueItemsCache<TdxShapeFormatting>*
TdxShape::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return DocumentCacheOf(ADocumentModel).ShapeFormattingCache();
}

// FOwner is a plain pointer that this class does not delete, and it is used here and in
// AfterIndexSet without a null test, so the owner has to outlive any change to the shape.
std::unique_ptr<TdxIndexChangedHistoryItemCore> TdxShape::CreateIndexChangedHistoryItem() {
  return FOwner->CreateShapeChangedHistoryItem();
}

void TdxShape::AfterIndexSet() {
  FOwner->OnShapeChanged();
}

IdxObtainAffectedRangeListener* TdxShape::GetObtainAffectedRangeListener() {
  return Supports<IdxObtainAffectedRangeListener>(FOwner);
}

} // namespace zendrel
