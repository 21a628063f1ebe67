// Headers and footers of a .doc file all lie in one story, cut into
// sub-stories by a table of positions relative to the story's start: six
// note separators first, then six stories per section (even, odd header;
// even, odd footer; first-page header, footer).
#pragma once

#include <cstdint>
#include <vector>

#include "formats/doc/DocObjects.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;

class TdxDocHeadersFootersPositions {
public:
  // No position for a table below 4 bytes or outside the stream.
  static std::unique_ptr<TdxDocHeadersFootersPositions> FromStream(BinaryReader& AReader,
                                                                   int64_t AOffset, int64_t ASize);

  void AdvanceNext() { ++FCurrentStoryIndex; }
  bool IsEmpty() const { return FCharacterPositions.empty(); }
  // The current sub-story is the table's last.
  bool IsLastHeaderFooter() const;
  // The end of the current sub-story; 0 past the table.
  int32_t GetNextStoryPosition() const;
  void Write(BinaryWriter& AWriter) const;

  int32_t CurrentStoryIndex() const { return FCurrentStoryIndex; }
  std::vector<int32_t>& CharacterPositions() { return FCharacterPositions; }

private:
  int32_t FCurrentStoryIndex = 0;
  std::vector<int32_t> FCharacterPositions;
};

class TdxDocHeadersFooters {
public:
  // The sub-story being imported; null before the first.
  TdxDocObjectCollection* ActiveCollection() const;
  // Null past the imported sub-stories.
  TdxDocObjectCollection* GetCollectionByIndex(int32_t ACollectionIndex) const;

  TdxDocObjectCollection* GetEvenPageHeaderObjects(int32_t ASectionIndex) const;
  TdxDocObjectCollection* GetOddPageHeaderObjects(int32_t ASectionIndex) const;
  TdxDocObjectCollection* GetEvenPageFooterObjects(int32_t ASectionIndex) const;
  TdxDocObjectCollection* GetOddPageFooterObjects(int32_t ASectionIndex) const;
  TdxDocObjectCollection* GetFirstPageHeaderObjects(int32_t ASectionIndex) const;
  TdxDocObjectCollection* GetFirstPageFooterObjects(int32_t ASectionIndex) const;

  // In sub-story order; the story iterator appends one per sub-story.
  ObjectList<TdxDocObjectCollection>& HeadersFooters() { return FHeadersFooters; }

private:
  ObjectList<TdxDocObjectCollection> FHeadersFooters;
};

} // namespace zendrel
