/*
 * Gives the border holders their reads, edits and change actions. Getters read the current value
 * through Info(), while the setters pass through SetBorderValue, which hands AssignPropertyValue
 * the old value, the new one and a callback that writes it. The callback returns the actions for
 * that kind of change. OnIndexChanging tells the owner which side is about to change.
 */
#include "engine/formatting/Borders.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"

namespace zendrel {

// ---- TdxBorderInfoCache --------------------------------------------------------

std::unique_ptr<TdxBorderInfo>
TdxBorderInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) {
  (void)AUnitConverter;
  // Style and colour are set because a new TdxBorderInfo starts with style None and colour 0; its
  // zero sizes and false flags are kept.
  auto item = std::make_unique<TdxBorderInfo>();
  item->SetStyle(TdxBorderLineStyle::Nil);
  item->SetColor(0xFF000000);
  return item;
}

// ---- Change actions ------------------------------------------------------------

TdxDocumentModelChangeActions GetBorderChangeActions(TdxBorderChangeType AChangeType) {
  using A = TdxDocumentModelChangeAction;
  switch (AChangeType) {
  case TdxBorderChangeType::None:
    return {};
  case TdxBorderChangeType::Color:
    return {A::Redraw, A::ResetSecondaryLayout};
  // Style, width, offset, frame, shadow and batch changes land here, as would any kind added later
  // without its own case.
  default:
    return {A::Redraw, A::ResetPrimaryLayout, A::ResetSecondaryLayout};
  }
}

// ---- TdxBorderBase -------------------------------------------------------------

TdxBorderLineStyle TdxBorderBase::Style() const {
  return Info()->Style();
}

TdxAlphaColor TdxBorderBase::Color() const {
  return Info()->Color();
}

int32_t TdxBorderBase::Width() const {
  return Info()->Width();
}

int32_t TdxBorderBase::Offset() const {
  return Info()->Offset();
}

bool TdxBorderBase::Frame() const {
  return Info()->Frame();
}

bool TdxBorderBase::Shadow() const {
  return Info()->Shadow();
}

// The getter and setter must name the same field, or the new value is paired with another field's
// current one. TValue is deduced from both pointers and from AValue, so their types must match
// exactly. The callback writes to the AInfo it receives, never to Info().
template <class TValue>
void TdxBorderBase::SetBorderValue(TValue (TdxBorderInfo::*AGetter)() const,
                                   void (TdxBorderInfo::*ASetter)(TValue), TValue AValue,
                                   TdxBorderChangeType AChangeType) {
  AssignPropertyValue((Info()->*AGetter)(), AValue,
                      [ASetter, AChangeType](TdxBorderInfo* AInfo, TValue ANewValue) {
                        (AInfo->*ASetter)(ANewValue);
                        return GetBorderChangeActions(AChangeType);
                      });
}

void TdxBorderBase::SetStyle(TdxBorderLineStyle AValue) {
  SetBorderValue(&TdxBorderInfo::Style, &TdxBorderInfo::SetStyle, AValue,
                 TdxBorderChangeType::Style);
}

void TdxBorderBase::SetColor(TdxAlphaColor AValue) {
  SetBorderValue(&TdxBorderInfo::Color, &TdxBorderInfo::SetColor, AValue,
                 TdxBorderChangeType::Color);
}

void TdxBorderBase::SetWidth(int32_t AValue) {
  // Checked first, so -1 raises before SetBorderValue is reached, while 0 passes.
  if (AValue < 0)
    RaiseInvalidArgumentInt(u"Width", AValue);
  SetBorderValue(&TdxBorderInfo::Width, &TdxBorderInfo::SetWidth, AValue,
                 TdxBorderChangeType::Width);
}

void TdxBorderBase::SetOffset(int32_t AValue) {
  if (AValue < 0)
    RaiseInvalidArgumentInt(u"Offset", AValue);
  SetBorderValue(&TdxBorderInfo::Offset, &TdxBorderInfo::SetOffset, AValue,
                 TdxBorderChangeType::Offset);
}

void TdxBorderBase::SetFrame(bool AValue) {
  SetBorderValue(&TdxBorderInfo::Frame, &TdxBorderInfo::SetFrame, AValue,
                 TdxBorderChangeType::Frame);
}

void TdxBorderBase::SetShadow(bool AValue) {
  SetBorderValue(&TdxBorderInfo::Shadow, &TdxBorderInfo::SetShadow, AValue,
                 TdxBorderChangeType::Shadow);
}

void TdxBorderBase::ResetBorder() {
  // Without an owner there is no use flag to clear.
  if (IdxPropertiesContainer* owner = Owner())
    owner->ClearPropertyUse(Property());
}

// The kinds of change inside a batch are not told apart here, so even a batch that only changes
// the colour resets the primary layout.
TdxDocumentModelChangeActions TdxBorderBase::BatchUpdateChangeActions() const {
  return GetBorderChangeActions(TdxBorderChangeType::BatchUpdate);
}

TdxUniqueItemsCache<TdxBorderInfo>*
TdxBorderBase::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return SimpleDocumentCacheOf(ADocumentModel).BorderInfoCache();
}

// The base class step runs before the side is announced. Property() is pure virtual in this class,
// so this must not run from its constructor or destructor.
void TdxBorderBase::OnIndexChanging() {
  TdxPropertiesContainerItem::OnIndexChanging();
  StartPropertyChange(Property());
}

} // namespace zendrel
