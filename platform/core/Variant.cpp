/*
 * Converts a tagged value to text, to a double or to an interface pointer, and answers questions
 * about its kind. The conversions switch on Kind(), which is the variant's index cast to the enum,
 * so the enum and the variant's alternatives must keep the same order; otherwise std::get would
 * throw std::bad_variant_access. The free functions at the end build on these members and keep no
 * state.
 */
#include "platform/core/Variant.h"

#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

bool TValue::TryAsString(String& AResult) const {
  switch (Kind()) {
  case TKind::Empty:
  case TKind::Null:
    AResult.clear();
    return true;
  case TKind::Integer:
    AResult = IntToStr(std::get<int32_t>(FData));
    return true;
  case TKind::Int64:
    AResult = IntToStr(std::get<int64_t>(FData));
    return true;
  case TKind::Float:
    AResult = FloatToStr(std::get<double>(FData));
    return true;
  case TKind::Character:
    AResult = String(1, std::get<Char>(FData));
    return true;
  case TKind::Text:
    AResult = std::get<String>(FData);
    return true;
  case TKind::Interface:
    break;
  }
  return false;
}

double TValue::AsDouble() const {
  switch (Kind()) {
  case TKind::Empty:
    return 0;
  case TKind::Integer:
    return std::get<int32_t>(FData);
  // Beyond 2^53 the double rounds: 9007199254740993 reads as 9007199254740992.
  case TKind::Int64:
    return static_cast<double>(std::get<int64_t>(FData));
  case TKind::Float:
    return std::get<double>(FData);
  case TKind::Character:
    // The character is parsed as text, so u'7' gives 7 and not its code 55.
    return StrToFloat(String(1, std::get<Char>(FData)));
  case TKind::Text:
    return StrToFloat(std::get<String>(FData));
  case TKind::Interface:
  // Null raises here, unlike empty, which reads as 0.
  case TKind::Null:
    break;
  }
  throw EConvertError(u"Invalid value conversion");
}

IInterface* TValue::AsInterface() const {
  if (auto p = std::get_if<IntfPtr<IInterface>>(&FData))
    return p->Get();
  return nullptr;
}

bool IsFloatValue(const TValue& AValue) {
  return AValue.Kind() == TValue::TKind::Float;
}

bool IsDateTimeValue(const TValue& AValue) {
  return IsFloatValue(AValue) && AValue.FloatType() != TValue::TFloatType::Double;
}

bool IsStringValue(const TValue& AValue) {
  if (AValue.Kind() == TValue::TKind::Character || AValue.Kind() == TValue::TKind::Text)
    return true;
  // Numbers, empty and Null convert as well, so just an interface gives false.
  String text;
  return AValue.TryAsString(text);
}

bool IsInterfaceValue(const TValue& AValue) {
  return AValue.Kind() == TValue::TKind::Interface;
}

double ValueToDouble(const TValue& AValue) {
  return AValue.AsDouble();
}

} // namespace zendrel
