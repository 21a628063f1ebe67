/*
 * Translates file character positions into log positions, for a set of positions gathered
 * beforehand. BeginInit, AppendPositions and EndInit produce one sorted list without duplicates,
 * and the binary searches and the forward walk in AdvanceNext depend on that order. Each content
 * range then gets its own state with two maps and an index into the shared list, so the list must
 * be complete before the first BeginEmbeddedContent. AdvanceNext fills the maps of the current
 * range, and the lookup methods read them.
 */
#include "formats/doc/DocPositionConverter.h"

#include <algorithm>

namespace zendrel {

std::unique_ptr<TdxPositionList> TdxPositionList::CreateList(TdxPositionList& AList) {
  std::vector<int32_t>& items = AList.FItems;
  std::sort(items.begin(), items.end());
  // std::unique drops only adjacent equals, so the sort has to come first: 7, 3, 7 becomes 3, 7, 7
  // and then 3, 7.
  items.erase(std::unique(items.begin(), items.end()), items.end());
  auto result = std::make_unique<TdxPositionList>();
  result->FItems = items;
  return result;
}

void TdxPositionList::UnionWith(std::span<const int32_t> AValues) {
  FItems.insert(FItems.end(), AValues.begin(), AValues.end());
}

// The bookkeeping of one content range. FCurrentPositionIndex is the next gathered position still
// to be mapped; -1 means that none lies in the range, and AdvanceNext then does nothing.
class TdxPositionConverter::TPositionConverterState {
public:
  TPositionConverterState(int32_t AStart, int32_t AEnd) : FStart(AStart), FEnd(AEnd) {}

  int32_t FStart;
  int32_t FEnd;
  std::unordered_map<int32_t, int32_t> FPositionsMapping;
  std::unordered_map<int32_t, int32_t> FSkippedPositionsMapping;
  int32_t FCurrentPositionIndex = -1;
};

// Starting with an empty list lets the lookups run before EndInit without a null check.
TdxPositionConverter::TdxPositionConverter()
    : FOriginalPositions(std::make_unique<TdxPositionList>()) {}

// Defined here because the state class is complete only in this file, and destroying FStateList
// needs the full type.
TdxPositionConverter::~TdxPositionConverter() = default;

void TdxPositionConverter::BeginInit() {
  FEditEnabled = true;
  FUniquePositions = std::make_unique<TdxPositionList>();
}

void TdxPositionConverter::AppendPositions(std::span<const int32_t> APositions) {
  if (FEditEnabled)
    FUniquePositions->UnionWith(APositions);
}

void TdxPositionConverter::EndInit() {
  FEditEnabled = false;
  if (FUniquePositions)
    FOriginalPositions = TdxPositionList::CreateList(*FUniquePositions);
}

void TdxPositionConverter::BeginEmbeddedContent(int32_t AStart, int32_t AEnd) {
  if (FCurrentState)
    FStates.push_back(FCurrentState);
  // FStateList owns the state while FStates and FCurrentState hold plain pointers; these stay
  // valid when the vector grows, as only the owning pointers move.
  FStateList.push_back(std::make_unique<TPositionConverterState>(AStart, AEnd));
  FCurrentState = FStateList.back().get();
  const std::vector<int32_t>& positions = FOriginalPositions->Items();
  const auto found = std::lower_bound(positions.begin(), positions.end(), AStart);
  // With gathered positions 5, 12 and 30, the range 10 to 20 starts at index 1, while the range 13
  // to 20 finds 30, which is past its end, and keeps -1.
  if (found != positions.end() && *found <= AEnd)
    FCurrentState->FCurrentPositionIndex = static_cast<int32_t>(found - positions.begin());
}

void TdxPositionConverter::EndEmbeddedContent() {
  if (FStates.empty()) {
    FCurrentState = nullptr;
    return;
  }
  FCurrentState = FStates.back();
  FStates.pop_back();
}

// Objects must be reported in ascending file order, because the index only moves forward. With
// gathered positions 5, 12 and 15, an object of 4 characters at file position 12 and log position
// 100 records 5 as skipped to 100, and maps 12 to 100 and 15 to 103. A position equal to the
// object's end, here 16, is left for the next call.
void TdxPositionConverter::AdvanceNext(int32_t ALogPosition, int32_t AFilePosition,
                                       int32_t ALength) {
  if (!FCurrentState || FCurrentState->FCurrentPositionIndex < 0)
    return;
  const TdxPositionList& positions = *FOriginalPositions;
  int32_t index = FCurrentState->FCurrentPositionIndex;
  for (; index < positions.Count() && positions[index] < AFilePosition; ++index)
    FCurrentState->FSkippedPositionsMapping.emplace(positions[index], ALogPosition);
  // In 64 bits: a length from the file may run past the 32-bit range.
  const int64_t end = static_cast<int64_t>(AFilePosition) + ALength;
  for (; index < positions.Count() && positions[index] < end; ++index)
    FCurrentState->FPositionsMapping.emplace(positions[index],
                                             ALogPosition + (positions[index] - AFilePosition));
  FCurrentState->FCurrentPositionIndex = index;
}

int32_t TdxPositionConverter::CalculatePositionIndex(int32_t APosition) const {
  const std::vector<int32_t>& positions = FOriginalPositions->Items();
  const auto found = std::lower_bound(positions.begin(), positions.end(), APosition);
  if (found == positions.end() || *found != APosition)
    return -1;
  return static_cast<int32_t>(found - positions.begin());
}

bool TdxPositionConverter::ContainsPosition(int32_t APosition) const {
  return FCurrentState && APosition >= FCurrentState->FStart && APosition <= FCurrentState->FEnd;
}

// Within a range a position enters at most one of the two maps, as AdvanceNext visits each index
// once. On false, ALogPosition is left unchanged.
bool TdxPositionConverter::TryConvert(int32_t APosition, bool ASkipDeleted,
                                      int32_t& ALogPosition) const {
  if (!FCurrentState)
    return false;
  const auto mapped = FCurrentState->FPositionsMapping.find(APosition);
  if (mapped != FCurrentState->FPositionsMapping.end()) {
    ALogPosition = mapped->second;
    return true;
  }
  if (ASkipDeleted)
    return false;
  const auto skipped = FCurrentState->FSkippedPositionsMapping.find(APosition);
  if (skipped == FCurrentState->FSkippedPositionsMapping.end())
    return false;
  ALogPosition = skipped->second;
  return true;
}

int32_t TdxPositionConverter::GetNextObtainablePosition(int32_t APosition) const {
  if (!FCurrentState)
    return 0;
  const TdxPositionList& positions = *FOriginalPositions;
  // The walk starts from the index of APosition, so it expects a gathered position. Skipped
  // positions do not count as obtainable, since just the map of real content is searched.
  for (int32_t i = CalculatePositionIndex(APosition) + 1; i < positions.Count(); ++i) {
    const auto mapped = FCurrentState->FPositionsMapping.find(positions[i]);
    if (mapped != FCurrentState->FPositionsMapping.end())
      return mapped->second;
  }
  return 0;
}

int32_t TdxPositionConverter::GetPrevObtainablePosition(int32_t APosition) const {
  if (!FCurrentState)
    return 0;
  const TdxPositionList& positions = *FOriginalPositions;
  for (int32_t i = CalculatePositionIndex(APosition) - 1; i >= 0; --i) {
    const auto mapped = FCurrentState->FPositionsMapping.find(positions[i]);
    if (mapped != FCurrentState->FPositionsMapping.end())
      return mapped->second;
  }
  return 0;
}

} // namespace zendrel
