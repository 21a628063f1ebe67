// The used-options record of a formatting group: one bit per property that
// the owner sets itself. Merging takes a property from the first source whose
// record has its bit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/EnumSet.h"

namespace zendrel {

// E numbers the options; the set holds ABits bits, of which the first
// AOptionCount stand for options. Option numbers at or beyond ABits read as
// not set and are ignored on write.
template <class E, std::size_t ABits, std::size_t AOptionCount>
class TdxUsedOptionsRecord {
  static_assert(ABits <= 64 && AOptionCount <= ABits);

public:
  using TSet = EnumSet<E, ABits>;

  constexpr TdxUsedOptionsRecord() = default;
  constexpr explicit TdxUsedOptionsRecord(TSet AUsedValues) : FValue(AUsedValues) {}

  static constexpr TdxUsedOptionsRecord EmptyOptions() { return TdxUsedOptionsRecord(); }
  static constexpr TdxUsedOptionsRecord AllOptions() {
    return TdxUsedOptionsRecord(
        TSet::FromBits(AOptionCount >= 64 ? ~uint64_t(0) : (uint64_t(1) << AOptionCount) - 1));
  }

  constexpr TSet Value() const { return FValue; }
  constexpr void Init() { FValue.Clear(); }
  constexpr TdxUsedOptionsRecord Clone() const { return *this; }
  constexpr void CopyFrom(const TdxUsedOptionsRecord& ASource) { FValue = ASource.FValue; }
  constexpr bool operator==(const TdxUsedOptionsRecord&) const = default;
  // The mask as an integer.
  constexpr int32_t GetHashCode() const { return static_cast<int32_t>(FValue.Bits()); }

  // Clears the given bits and keeps the others.
  constexpr void ResetUse(TSet AOptions) { FValue -= AOptions; }

  constexpr bool GetValue(E AOption) const { return InRange(AOption) && FValue.Contains(AOption); }
  constexpr void SetValue(E AOption, bool AValue) {
    if (!InRange(AOption))
      return;
    if (AValue)
      FValue.Include(AOption);
    else
      FValue.Exclude(AOption);
  }

private:
  static constexpr bool InRange(E AOption) { return static_cast<std::size_t>(AOption) < ABits; }

  TSet FValue;
};

} // namespace zendrel
