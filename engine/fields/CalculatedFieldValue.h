// What a field calculation produces: a raw value (empty, text, number,
// date-time, or a document model carrying a formatted result), its text
// form and the options that tell how the result is put into the document.
#pragma once

#include <memory>

#include "engine/fields/Field.h"
#include "platform/core/Variant.h"

namespace zendrel {

class TdxCustomDocumentModel;
class TdxDocumentModel;

class TdxCalculatedFieldValue {
public:
  explicit TdxCalculatedFieldValue(TValue ARawValue, TdxFieldResultOptions AOptions = {});
  // A result with formatting, pictures or paragraphs; the value owns it.
  explicit TdxCalculatedFieldValue(std::unique_ptr<TdxCustomDocumentModel> ADocumentModel,
                                   TdxFieldResultOptions AOptions = {});
  TdxCalculatedFieldValue(const TdxCalculatedFieldValue&) = delete;
  TdxCalculatedFieldValue& operator=(const TdxCalculatedFieldValue&) = delete;
  ~TdxCalculatedFieldValue();

  // The two shared values of the program; their users never free or
  // change them.
  static TdxCalculatedFieldValue* NullValue();
  static TdxCalculatedFieldValue* InvalidValue();

  bool ConvertedToString() const { return FConvertedToString; }
  void SetConvertedToString(bool AValue) { FConvertedToString = AValue; }
  // The result model when the raw value is one; nil otherwise.
  TdxCustomDocumentModel* DocumentModel() const { return FDocumentModel.get(); }
  TdxFieldResultOptions Options() const { return FOptions; }
  // Empty while the raw value is a document model.
  const TValue& RawValue() const { return FRawValue; }
  // The raw value as text when it is a non-empty character or text.
  const String& Text() const { return FText; }

  // A non-empty text turns the value into converted text.
  void SetRawValue(TValue AValue);
  void SetRawValue(std::unique_ptr<TdxCustomDocumentModel> AValue);
  // The result model, which the caller now owns; the value is empty after.
  std::unique_ptr<TdxDocumentModel> ReleaseDocumentModel();
  // Drops a result model and keeps AText as the converted value.
  void SetValueConvertedToString(const String& AText);
  TdxCalculatedFieldValue* AddOptions(TdxFieldResultOptions AOptions);

  bool IsDocumentModelValue() const { return FDocumentModel != nullptr; }
  bool IsDateTimeValue() const;
  bool IsNull() const { return this == NullValue(); }
  bool IsInvalid() const { return this == InvalidValue(); }

private:
  // Changing a shared value would change every field that got it.
  void CheckNotShared() const;
  void SetRawValueCore(TValue AValue);

  bool FConvertedToString = false;
  std::unique_ptr<TdxCustomDocumentModel> FDocumentModel;
  TdxFieldResultOptions FOptions;
  TValue FRawValue;
  String FText;
};

} // namespace zendrel
