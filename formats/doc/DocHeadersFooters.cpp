/*
 * Loads and writes the table of character positions that cuts up the header and footer text, and
 * finds a section's imported stories by index arithmetic. The positions object tracks the current
 * story through a running index, and GetNextStoryPosition gives that story's end. The lookups by
 * section work on a separate list of story objects, so they return null until the stories have
 * been appended there.
 */
#include "formats/doc/DocHeadersFooters.h"

#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// The note separators come before the first section's stories.
constexpr int32_t SeparatorStoryCount = 6;
constexpr int32_t StoriesPerSection = 6;

// The sub-stories of a section, in their order in the table.
enum class TSectionStory : int32_t {
  EvenPageHeader,
  OddPageHeader,
  EvenPageFooter,
  OddPageFooter,
  FirstPageHeader,
  FirstPageFooter
};

// Section 1's odd-page footer is 6 + 1 * 6 + 3 = 15. The sum is 64-bit so that a large section
// index cannot overflow.
int64_t StoryIndex(int32_t ASectionIndex, TSectionStory AStory) {
  return SeparatorStoryCount + int64_t{ASectionIndex} * StoriesPerSection +
         static_cast<int32_t>(AStory);
}

} // namespace

std::unique_ptr<TdxDocHeadersFootersPositions>
TdxDocHeadersFootersPositions::FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  auto result = std::make_unique<TdxDocHeadersFootersPositions>();
  Stream& stream = AReader.BaseStream();
  // A bad range gives an empty table, not an error; the subtraction avoids overflowing AOffset +
  // ASize.
  if (ASize < 4 || AOffset < 0 || stream.Size() - AOffset < ASize)
    return result;
  stream.SetPosition(AOffset);
  result->FCharacterPositions.reserve(static_cast<size_t>(ASize / 4));
  for (int64_t i = 0; i < ASize / 4; ++i)
    result->FCharacterPositions.push_back(AReader.ReadInt32());
  return result;
}

// The table holds one more position than it has stories: with 13 positions the stories are 0 to
// 11, and 11 + 2 = 13 marks the last.
bool TdxDocHeadersFootersPositions::IsLastHeaderFooter() const {
  return static_cast<int64_t>(FCharacterPositions.size()) == int64_t{FCurrentStoryIndex} + 2;
}

int32_t TdxDocHeadersFootersPositions::GetNextStoryPosition() const {
  const auto next = static_cast<size_t>(FCurrentStoryIndex) + 1;
  return next < FCharacterPositions.size() ? FCharacterPositions[next] : 0;
}

void TdxDocHeadersFootersPositions::Write(BinaryWriter& AWriter) const {
  for (const int32_t position : FCharacterPositions)
    AWriter.WriteInt32(position);
}

TdxDocObjectCollection* TdxDocHeadersFooters::ActiveCollection() const {
  return FHeadersFooters.Count() > 0 ? FHeadersFooters.Last() : nullptr;
}

TdxDocObjectCollection* TdxDocHeadersFooters::GetCollectionByIndex(int32_t ACollectionIndex) const {
  if (ACollectionIndex < 0 || ACollectionIndex >= FHeadersFooters.Count())
    return nullptr;
  return FHeadersFooters[ACollectionIndex];
}

// The bound is checked on the 64-bit index, so the narrowing cast for GetCollectionByIndex cannot
// cut off bits.
#define ZENDREL_DOC_SECTION_STORY(NAME)                                                            \
  TdxDocObjectCollection* TdxDocHeadersFooters::Get##NAME##Objects(int32_t ASectionIndex) const {  \
    const int64_t index = StoryIndex(ASectionIndex, TSectionStory::NAME);                          \
    return ASectionIndex < 0 || index >= FHeadersFooters.Count()                                   \
               ? nullptr                                                                           \
               : GetCollectionByIndex(static_cast<int32_t>(index));                                \
  }
ZENDREL_DOC_SECTION_STORY(EvenPageHeader)
ZENDREL_DOC_SECTION_STORY(OddPageHeader)
ZENDREL_DOC_SECTION_STORY(EvenPageFooter)
ZENDREL_DOC_SECTION_STORY(OddPageFooter)
ZENDREL_DOC_SECTION_STORY(FirstPageHeader)
ZENDREL_DOC_SECTION_STORY(FirstPageFooter)
#undef ZENDREL_DOC_SECTION_STORY

} // namespace zendrel
