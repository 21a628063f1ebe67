// A tagged value: empty, a number, a character, a text, an interface or Null
// (a data set's missing value, apart from empty). Field results and host
// call-backs pass values of any of these kinds.
#pragma once

#include <cstdint>
#include <utility>
#include <variant>

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TValue {
public:
  enum class TKind : uint8_t { Empty, Integer, Int64, Float, Character, Text, Interface, Null };
  // The declared type of a float: date-time values are floats whose type says
  // so (days since 1899-12-30, the time as the fraction).
  enum class TFloatType : uint8_t { Double, DateTime, Date, Time };

  TValue() = default;
  TValue(int32_t AValue) : FData(AValue) {}
  TValue(int64_t AValue) : FData(AValue) {}
  TValue(double AValue, TFloatType AFloatType = TFloatType::Double)
      : FData(AValue), FFloatType(AFloatType) {}
  TValue(Char AValue) : FData(AValue) {}
  TValue(String AValue) : FData(std::move(AValue)) {}
  TValue(const Char* AValue) : FData(String(AValue)) {}
  TValue(IntfPtr<IInterface> AValue) : FData(std::move(AValue)) {}

  // A data set's missing value.
  static TValue Null() {
    TValue result;
    result.FData = TNull();
    return result;
  }

  TKind Kind() const { return static_cast<TKind>(FData.index()); }
  bool IsEmpty() const { return Kind() == TKind::Empty; }
  bool IsNull() const { return Kind() == TKind::Null; }
  // Double for every kind but Float.
  TFloatType FloatType() const { return FFloatType; }

  // The value as text: characters and texts as they are, numbers in the
  // default number format, empty and Null as "". Fails for interfaces.
  bool TryAsString(String& AResult) const;
  // Numbers as they are, empty as 0, characters and texts through the
  // default number format. Raises EConvertError for text that is no number
  // and for interfaces.
  double AsDouble() const;
  IInterface* AsInterface() const;

private:
  struct TNull {};
  std::variant<std::monostate, int32_t, int64_t, double, Char, String, IntfPtr<IInterface>, TNull>
      FData;
  TFloatType FFloatType = TFloatType::Double;
};

// Helpers the field results use to classify and read values.
bool IsFloatValue(const TValue& AValue);
// A float declared as date-time, date or time.
bool IsDateTimeValue(const TValue& AValue);
// A character or text, or a value that converts to text.
bool IsStringValue(const TValue& AValue);
bool IsInterfaceValue(const TValue& AValue);
double ValueToDouble(const TValue& AValue);

} // namespace zendrel
