// Ranges of a .doc file (bookmarks, comments, range permissions) are given as
// character positions in the file's text, while the model addresses content
// by log positions inside one piece table; the two differ wherever text made
// no content or an object was not imported. The converter learns the mapping
// from the objects the reader inserts and converts the positions its range
// reader cares about.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace zendrel {

// Character positions of the file.
class TdxPositionList {
public:
  // Sorts AList in place, drops its duplicates, and returns a list of the
  // result.
  static std::unique_ptr<TdxPositionList> CreateList(TdxPositionList& AList);
  // Appends, keeping order and duplicates.
  void UnionWith(std::span<const int32_t> AValues);

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  int32_t operator[](int32_t AIndex) const { return FItems[static_cast<size_t>(AIndex)]; }
  const std::vector<int32_t>& Items() const { return FItems; }

private:
  std::vector<int32_t> FItems;
};

class TdxPositionConverter {
public:
  TdxPositionConverter();
  ~TdxPositionConverter();

  // The positions of interest are gathered between these two calls.
  void BeginInit();
  void AppendPositions(std::span<const int32_t> APositions);
  void AppendPositions(const TdxPositionList& APositions) {
    AppendPositions(std::span<const int32_t>(APositions.Items()));
  }
  void EndInit();

  // A content range from file position AStart to AEnd, both included, is
  // being inserted; ranges nest (notes and text boxes inside the main text).
  void BeginEmbeddedContent(int32_t AStart, int32_t AEnd);
  void EndEmbeddedContent();
  // One object covering ALength characters from AFilePosition was inserted
  // at ALogPosition.
  void AdvanceNext(int32_t ALogPosition, int32_t AFilePosition, int32_t ALength);

  // The index among the positions of interest, or -1.
  int32_t CalculatePositionIndex(int32_t APosition) const;
  // Whether the position lies in the current range.
  bool ContainsPosition(int32_t APosition) const;
  // A position on inserted content converts; one passed over without content
  // converts to where the next content went, unless ASkipDeleted.
  bool TryConvert(int32_t APosition, bool ASkipDeleted, int32_t& ALogPosition) const;
  bool TryConvert(int32_t APosition, int32_t& ALogPosition) const {
    return TryConvert(APosition, false, ALogPosition);
  }
  // The log position of the nearest position of interest after (before) the
  // given one that landed on content; 0 when there is none.
  int32_t GetNextObtainablePosition(int32_t APosition) const;
  int32_t GetPrevObtainablePosition(int32_t APosition) const;

private:
  class TPositionConverterState;

  bool FEditEnabled = false;
  std::unique_ptr<TdxPositionList> FOriginalPositions;
  std::unique_ptr<TdxPositionList> FUniquePositions;
  TPositionConverterState* FCurrentState = nullptr;
  std::vector<TPositionConverterState*> FStates;
  // Every state stays until the converter goes, so that a reader may still
  // convert a range it left.
  std::vector<std::unique_ptr<TPositionConverterState>> FStateList;
};

} // namespace zendrel
