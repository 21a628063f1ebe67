// The numeric picture switch (\#): a picture such as "#,##0.00;($#,##0.00)"
// is parsed into up to three patterns (positive, negative, zero) of typed
// character ranges; the rounded number's integer digits are laid into the
// ranges before the decimal point from right to left, its fraction digits
// into those after it from left to right.
#pragma once

#include <memory>
#include <vector>

#include "engine/fields/FieldFormatter.h"

namespace zendrel {

class TdxMailMergeCustomSeparators;

enum class TdxNumberFormatRangeType : uint8_t {
  None,
  Text,
  Sign,
  StartNumberMask,
  NumberMask,
  DecimalSeparator,
  GroupSeparator,
  Terminator
};

// Positions in the picture, both inclusive.
struct TdxNumberFormatRange {
  int32_t StartIndex = 0;
  int32_t EndIndex = 0;
  TdxNumberFormatRangeType Type = TdxNumberFormatRangeType::None;

  int32_t Length() const { return EndIndex - StartIndex + 1; }
  String GetText(const String& AFormat) const;
};

enum class TdxNumberPatternType : uint8_t { Positive, Negative, Zero };

class TdxNumberPattern {
public:
  explicit TdxNumberPattern(TdxNumberPatternType AType) : FType(AType) {}

  TdxNumberPatternType Type() const { return FType; }
  std::vector<TdxNumberFormatRange>& Ranges() { return FRanges; }
  const std::vector<TdxNumberFormatRange>& Ranges() const { return FRanges; }
  bool IsEmpty() const { return FRanges.empty(); }
  bool HasSign() const;
  bool HasGroupSeparator() const;
  // The digit places after the last decimal point.
  int32_t GetFractionLength() const;
  int32_t GetSeparatorIndex() const;

private:
  TdxNumberPatternType FType;
  std::vector<TdxNumberFormatRange> FRanges;
};

class TdxNumericFieldFormatter : public TdxSpecificFieldFormatter {
public:
  TdxNumericFieldFormatter();
  ~TdxNumericFieldFormatter() override;

  // The document's mail-merge separators; empty ones leave the culture's.
  TdxMailMergeCustomSeparators& CustomSeparators() { return *FCustomSeparators; }

  // Non-finite values raise the representation error.
  String FormatByDefault(double AValue) override;
  String InternalFormat(double AValue, const String& AFormat) override;

private:
  std::unique_ptr<TdxMailMergeCustomSeparators> FCustomSeparators;
};

} // namespace zendrel
