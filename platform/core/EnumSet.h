// A set of enumeration values (the classic "set of TEnum"). N is the number
// of values the enumeration has (at most N values, numbered from 0).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace zendrel {

template <class E, std::size_t N = 64>
class EnumSet {
  static constexpr std::size_t Words = (N + 63) / 64;

public:
  constexpr EnumSet() = default;
  constexpr EnumSet(std::initializer_list<E> AValues) {
    for (E v : AValues)
      Include(v);
  }

  // The set of the low 64 values as a bit mask (bit k = value k).
  static constexpr EnumSet FromBits(uint64_t ABits) {
    EnumSet s;
    s.FBits[0] = ABits;
    return s;
  }
  constexpr uint64_t Bits() const { return FBits[0]; }

  constexpr bool Contains(E AValue) const {
    auto i = static_cast<std::size_t>(AValue);
    return (FBits[i / 64] >> (i % 64)) & 1u;
  }
  constexpr EnumSet& Include(E AValue) {
    auto i = static_cast<std::size_t>(AValue);
    FBits[i / 64] |= uint64_t(1) << (i % 64);
    return *this;
  }
  constexpr EnumSet& Exclude(E AValue) {
    auto i = static_cast<std::size_t>(AValue);
    FBits[i / 64] &= ~(uint64_t(1) << (i % 64));
    return *this;
  }
  constexpr bool Empty() const {
    for (auto w : FBits)
      if (w)
        return false;
    return true;
  }
  constexpr void Clear() { FBits = {}; }
  constexpr int Count() const {
    int c = 0;
    for (auto w : FBits)
      c += __builtin_popcountll(w);
    return c;
  }

  // Union, intersection and difference, as the classic +, * and -.
  constexpr EnumSet operator+(const EnumSet& O) const {
    EnumSet r;
    for (std::size_t i = 0; i < Words; ++i)
      r.FBits[i] = FBits[i] | O.FBits[i];
    return r;
  }
  constexpr EnumSet operator*(const EnumSet& O) const {
    EnumSet r;
    for (std::size_t i = 0; i < Words; ++i)
      r.FBits[i] = FBits[i] & O.FBits[i];
    return r;
  }
  constexpr EnumSet operator-(const EnumSet& O) const {
    EnumSet r;
    for (std::size_t i = 0; i < Words; ++i)
      r.FBits[i] = FBits[i] & ~O.FBits[i];
    return r;
  }
  constexpr EnumSet& operator+=(const EnumSet& O) { return *this = *this + O; }
  constexpr EnumSet& operator*=(const EnumSet& O) { return *this = *this * O; }
  constexpr EnumSet& operator-=(const EnumSet& O) { return *this = *this - O; }
  constexpr EnumSet& operator+=(E AValue) { return Include(AValue); }
  constexpr EnumSet& operator-=(E AValue) { return Exclude(AValue); }
  constexpr bool operator==(const EnumSet& O) const = default;
  // True when every value of this set is in O.
  constexpr bool SubsetOf(const EnumSet& O) const { return (*this - O).Empty(); }

  // Calls AFunc(value) for each value in ascending order.
  template <class F>
  void ForEach(F&& AFunc) const {
    for (std::size_t i = 0; i < N; ++i)
      if ((FBits[i / 64] >> (i % 64)) & 1u)
        AFunc(static_cast<E>(i));
  }

private:
  std::array<uint64_t, Words> FBits{};
};

} // namespace zendrel
