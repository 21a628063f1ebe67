// The break descriptor table (PlcfBkd) of a text-box story: the character
// positions where the story breaks from one text box into the next, each with
// the index of its text box; the closing descriptor has index -1.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/ObjectList.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;

// BKD, 6 bytes: the index, then a dependent-character count and flags that
// are ignored when read and written as 0.
class TdxBreakDescriptor {
public:
  static constexpr int32_t Size = 6;

  static std::unique_ptr<TdxBreakDescriptor> FromStream(BinaryReader& AReader);
  static std::unique_ptr<TdxBreakDescriptor> CreateLastDescriptor();
  void Write(BinaryWriter& AWriter) const;

  int16_t Index = 0;
};

class TdxBreakDescriptorTable {
public:
  // Empty when ASize is 0 or the table does not lie inside the stream.
  static std::unique_ptr<TdxBreakDescriptorTable> FromStream(BinaryReader& AReader, int64_t AOffset,
                                                             int64_t ASize);
  // A break at APosition into the next text box.
  void AddEntry(int32_t APosition);
  // The story's end, with the closing descriptor.
  void Finish(int32_t ALastPosition);
  // A closing position without a descriptor: the end of the whole text
  // after a text box story's own closing entry.
  void AddLastPosition(int32_t APosition) { FCharacterPositions.push_back(APosition); }
  void Write(BinaryWriter& AWriter) const;

  const std::vector<int32_t>& CharacterPositions() const { return FCharacterPositions; }
  const ObjectList<TdxBreakDescriptor>& BreakDescriptors() const { return FBreakDescriptors; }

private:
  std::vector<int32_t> FCharacterPositions;
  ObjectList<TdxBreakDescriptor> FBreakDescriptors;
  int32_t FCurrentIndex = 0;
};

} // namespace zendrel
