/*
 * Holds one field result as either a raw value with its text or an owned document model; setting
 * one drops the other. Null and invalid are two static objects told apart only by address, so the
 * deleter skips them and the setters refuse them.
 */
#include "engine/fields/CalculatedFieldValue.h"

#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelBase.h"

namespace zendrel {

TdxCalculatedFieldValue::TdxCalculatedFieldValue(TValue ARawValue, TdxFieldResultOptions AOptions)
    : FOptions(AOptions) {
  // The core setter is used here because the checked one would call NullValue() while that
  // function's static is still being built by this very constructor.
  SetRawValueCore(std::move(ARawValue));
}

TdxCalculatedFieldValue::TdxCalculatedFieldValue(
    std::unique_ptr<TdxCustomDocumentModel> ADocumentModel, TdxFieldResultOptions AOptions)
    : FDocumentModel(std::move(ADocumentModel)), FOptions(AOptions) {}

TdxCalculatedFieldValue::~TdxCalculatedFieldValue() = default;

void TdxCalculatedFieldValueDeleter::operator()(TdxCalculatedFieldValue* AValue) const {
  if (AValue && !AValue->IsNull() && !AValue->IsInvalid())
    delete AValue;
}

TdxCalculatedFieldValue* TdxCalculatedFieldValue::NullValue() {
  static TdxCalculatedFieldValue value{TValue()};
  return &value;
}

TdxCalculatedFieldValue* TdxCalculatedFieldValue::InvalidValue() {
  static TdxCalculatedFieldValue value{TValue()};
  return &value;
}

void TdxCalculatedFieldValue::CheckNotShared() const {
  if (IsNull() || IsInvalid())
    RaiseInternalError();
}

void TdxCalculatedFieldValue::SetRawValue(TValue AValue) {
  CheckNotShared();
  SetRawValueCore(std::move(AValue));
}

void TdxCalculatedFieldValue::SetRawValueCore(TValue AValue) {
  FDocumentModel.reset();
  FRawValue = std::move(AValue);
  FText.clear();
  const TValue::TKind kind = FRawValue.Kind();
  if (kind == TValue::TKind::Character || kind == TValue::TKind::Text)
    FRawValue.TryAsString(FText);
  // Empty text leaves the flag as it was, which is why SetValueConvertedToString sets it again
  // itself.
  if (!FText.empty())
    FConvertedToString = true;
}

void TdxCalculatedFieldValue::SetRawValue(std::unique_ptr<TdxCustomDocumentModel> AValue) {
  CheckNotShared();
  FRawValue = TValue();
  FText.clear();
  FDocumentModel = std::move(AValue);
}

std::unique_ptr<TdxDocumentModel> TdxCalculatedFieldValue::ReleaseDocumentModel() {
  // The cast comes first: if the model is of another type, nil is returned and the value keeps
  // owning it.
  auto* model = dynamic_cast<TdxDocumentModel*>(FDocumentModel.get());
  if (!model)
    return nullptr;
  (void)FDocumentModel.release();
  return std::unique_ptr<TdxDocumentModel>(model);
}

void TdxCalculatedFieldValue::SetValueConvertedToString(const String& AText) {
  CheckNotShared();
  SetRawValueCore(TValue(AText));
  FConvertedToString = true;
}

TdxCalculatedFieldValue* TdxCalculatedFieldValue::AddOptions(TdxFieldResultOptions AOptions) {
  // Returning before the check lets a shared value pass through when there is nothing to add.
  if (AOptions.Empty())
    return this;
  CheckNotShared();
  FOptions = FOptions + AOptions;
  return this;
}

bool TdxCalculatedFieldValue::IsDateTimeValue() const {
  return !FRawValue.IsEmpty() && zendrel::IsDateTimeValue(FRawValue);
}

} // namespace zendrel
