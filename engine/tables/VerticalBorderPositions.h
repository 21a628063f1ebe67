// The x positions of a laid-out table's vertical borders, in layout units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zendrel {

// Sorted distinct integers: adding a value already present does nothing.
class TdxSortedIntegerList {
public:
  // The index the value has (or got).
  int32_t Add(int32_t AValue);
  // -1 when the value is absent.
  int32_t IndexOf(int32_t AValue) const;
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  int32_t operator[](int32_t AIndex) const { return FItems[static_cast<size_t>(AIndex)]; }
  int32_t Last() const { return FItems.back(); }
  const std::vector<int32_t>& Items() const { return FItems; }

private:
  std::vector<int32_t> FItems;
};

// The positions from the table grid and those after every row was aligned.
class TdxVerticalBorderPositions {
public:
  TdxVerticalBorderPositions(TdxSortedIntegerList AInitialPositions,
                             TdxSortedIntegerList AAlignedPositions)
      : FInitialPositions(std::move(AInitialPositions)),
        FAlignedPosition(std::move(AAlignedPositions)) {}

  const TdxSortedIntegerList& InitialPositions() const { return FInitialPositions; }
  const TdxSortedIntegerList& AlignedPosition() const { return FAlignedPosition; }

private:
  TdxSortedIntegerList FInitialPositions;
  TdxSortedIntegerList FAlignedPosition;
};

} // namespace zendrel
