#include "engine/objects/FloatingObjectProperties.h"

#include "engine/formatting/DocumentCache.h"

namespace zendrel {

TdxFloatingObjectProperties::TdxFloatingObjectProperties(
    IdxFloatingObjectPropertiesContainer* AOwner)
    : TdxRichEditIndexBasedObject(AOwner ? AOwner->GetPieceTable() : nullptr), FOwner(AOwner) {}

TdxFloatingObjectProperties::~TdxFloatingObjectProperties() = default;

template <class V>
void TdxFloatingObjectProperties::SetValue(V (TdxFloatingObjectFormatting::*AGetter)() const,
                                           void (TdxFloatingObjectFormatting::*ASetter)(V),
                                           V AValue, TOption AOption,
                                           TdxFloatingObjectChangeType AKind) {
  const bool unchanged = (Info()->*AGetter)() == AValue;
  // The stacking values are renumbered in bulk: an unchanged one is never
  // written, so renumbering a normal list records nothing.
  const bool stacking = AOption == TOption::UseZOrder || AOption == TOption::UseIsBehindDoc;
  if (unchanged && (stacking || Use(AOption)))
    return;
  SetPropertyValue(
      [ASetter, AKind](TdxFloatingObjectFormatting* AFormatting, V ANewValue) {
        (AFormatting->*ASetter)(ANewValue);
        return GetFloatingObjectChangeActions(AKind);
      },
      AValue);
}

#define ZENDREL_FLOATING_OBJECT_FIELD(TYPE, NAME, OPTION)                                          \
  void TdxFloatingObjectProperties::Set##NAME(TYPE AValue) {                                       \
    SetValue(&TdxFloatingObjectFormatting::NAME, &TdxFloatingObjectFormatting::Set##NAME, AValue,  \
             TOption::OPTION, TdxFloatingObjectChangeType::NAME);                                  \
  }
#include "engine/objects/FloatingObjectFields.def"

void TdxFloatingObjectProperties::SetActualWidth(int32_t AValue) {
  if (AValue != ActualWidth() || !UseActualSize())
    SetActualSize({AValue, ActualHeight()});
}

void TdxFloatingObjectProperties::SetActualHeight(int32_t AValue) {
  if (AValue != ActualHeight() || !UseActualSize())
    SetActualSize({ActualWidth(), AValue});
}

void TdxFloatingObjectProperties::SetHorizontalOffset(int32_t AValue) {
  if (AValue != HorizontalOffset() || !UseOffset())
    SetOffset({AValue, VerticalOffset()});
}

void TdxFloatingObjectProperties::SetVerticalOffset(int32_t AValue) {
  if (AValue != VerticalOffset() || !UseOffset())
    SetOffset({HorizontalOffset(), AValue});
}

void TdxFloatingObjectProperties::SetPercentHorizontalOffset(int32_t AValue) {
  if (AValue != PercentHorizontalOffset() || !UsePercentOffset())
    SetPercentOffset({AValue, PercentVerticalOffset()});
}

void TdxFloatingObjectProperties::SetPercentVerticalOffset(int32_t AValue) {
  if (AValue != PercentVerticalOffset() || !UsePercentOffset())
    SetPercentOffset({PercentHorizontalOffset(), AValue});
}

bool TdxFloatingObjectProperties::WrapsText() const {
  using W = TdxDrawingObjectTextWrapType;
  const W type = TextWrapType();
  return type == W::Square || type == W::Through || type == W::Tight;
}

bool TdxFloatingObjectProperties::CanPutTextAtLeft() const {
  return WrapsText() && TextWrapSide() != TdxDrawingObjectTextWrapSide::Right;
}

bool TdxFloatingObjectProperties::CanPutTextAtRight() const {
  return WrapsText() && TextWrapSide() != TdxDrawingObjectTextWrapSide::Left;
}

bool TdxFloatingObjectProperties::PutTextAtLargestSide() const {
  return WrapsText() && TextWrapSide() == TdxDrawingObjectTextWrapSide::Largest;
}

void TdxFloatingObjectProperties::Reset() {
  CopyFrom(GetCache(DocumentModel())->DefaultItem());
}

void TdxFloatingObjectProperties::CopyFrom(const TdxFloatingObjectFormatting* AFormatting) {
  ChangeWholeValue([AFormatting](TdxFloatingObjectFormatting& AValue) {
    AValue.CopyFrom(AFormatting->Info(), AFormatting->Options());
  });
}

TdxDocumentModelChangeActions TdxFloatingObjectProperties::BatchUpdateChangeActions() const {
  return GetFloatingObjectChangeActions(TdxFloatingObjectChangeType::BatchUpdate);
}

TdxUniqueItemsCache<TdxFloatingObjectFormatting>*
TdxFloatingObjectProperties::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return DocumentCacheOf(ADocumentModel).FloatingObjectFormattingCache();
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxFloatingObjectProperties::CreateIndexChangedHistoryItem() {
  return FOwner->CreateFloatingObjectPropertiesChangedHistoryItem();
}

void TdxFloatingObjectProperties::AfterIndexSet() {
  FOwner->OnFloatingObjectPropertiesChanged();
}

IdxObtainAffectedRangeListener* TdxFloatingObjectProperties::GetObtainAffectedRangeListener() {
  return Supports<IdxObtainAffectedRangeListener>(FOwner);
}

void TdxFloatingObjectProperties::ChangeIndexCore(int32_t ANewIndex,
                                                  TdxDocumentModelChangeActions AChangeActions) {
  if (FDisableHistory)
    SetIndexInitial(ANewIndex);
  else
    TdxRichEditIndexBasedObject::ChangeIndexCore(ANewIndex, AChangeActions);
}

} // namespace zendrel
