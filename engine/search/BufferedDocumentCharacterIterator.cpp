#include "engine/search/BufferedDocumentCharacterIterator.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Exceptions.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/search/SearchText.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Once a search has read a few times, runs are read at least this many
// characters at a time, so that a long search does not return to the piece
// table for every pattern length, and at most the characters a search asks
// for beyond it, so that a long run is never copied whole. The first reads
// take less (FirstReadChunk, doubling): a find step that stops at a match a
// few characters on would read the whole chunk for nothing.
constexpr int32_t ReadChunk = 256;

// How many runs ahead a read asks for the runs it will come to: far enough
// that the fetch of one run from memory overlaps the work on those before.
constexpr int32_t PrefetchRuns = 8;

TdxPieceTable* TableOf(const TdxDocumentModelPosition& APosition) {
  return static_cast<TdxPieceTable*>(APosition.PieceTable());
}

TdxDocumentModelPosition MakePosition(TdxPieceTable* APieceTable, int32_t ARunIndex,
                                      int32_t ARunStart, int32_t AOffset, int32_t AParagraphIndex) {
  TdxDocumentModelPosition result(APieceTable);
  result.SetRunIndex(ARunIndex);
  result.SetRunStartLogPosition(ARunStart);
  result.SetLogPosition(ARunStart + AOffset);
  result.SetParagraphIndex(AParagraphIndex);
  return result;
}

// The paragraph index of run ATo, a neighbour of run AFrom, whose paragraph
// has index AParagraphIndex. A paragraph's runs follow each other and end
// with its mark, so crossing into another paragraph moves the index by one:
// asking the paragraph for its index would sum it up the paragraph tree.
// The walks below hold the runs they stand on, so that a step looks up
// only the run it steps to.
int32_t NeighbourParagraphIndex(const TdxTextRunBase* AFrom, const TdxTextRunBase* ATo,
                                bool AForward, int32_t AParagraphIndex) {
  if (AFrom->Paragraph() == ATo->Paragraph())
    return AParagraphIndex;
  return AForward ? AParagraphIndex + 1 : AParagraphIndex - 1;
}

int32_t NeighbourParagraphIndex(const TdxTextRunCollection* ARuns, int32_t AFrom, int32_t ATo,
                                int32_t AParagraphIndex) {
  return NeighbourParagraphIndex(ARuns->GetItem(AFrom), ARuns->GetItem(ATo), ATo > AFrom,
                                 AParagraphIndex);
}

} // namespace

namespace {

// The buffer of the last iterator a thread let go: every find step makes a
// new iterator, which takes it instead of allocating its own. One grown by
// a long pattern is not kept. The holder frees it when the thread ends; an
// iterator freed after that frees its own.
constexpr size_t SpareBufferLimit = 16 * ReadChunk;

struct TSpareBuffer {
  String Buffer;
  ~TSpareBuffer() { SpareBufferGone = true; }
  static thread_local bool SpareBufferGone;
};
thread_local bool TSpareBuffer::SpareBufferGone = false;
thread_local TSpareBuffer SpareBuffer;

} // namespace

TdxBufferedDocumentCharacterIterator::TdxBufferedDocumentCharacterIterator(
    const TdxDocumentModelPosition& AStartPosition)
    : FStartPosition(AStartPosition), FEndPosition(AStartPosition) {
  if (!TSpareBuffer::SpareBufferGone)
    FBuffer.swap(SpareBuffer.Buffer);
  FBuffer.clear();
  FBuffer.reserve(2 * ReadChunk);
}

TdxBufferedDocumentCharacterIterator::~TdxBufferedDocumentCharacterIterator() {
  if (!TSpareBuffer::SpareBufferGone && FBuffer.capacity() <= SpareBufferLimit)
    SpareBuffer.Buffer.swap(FBuffer);
}

TdxPieceTable* TdxBufferedDocumentCharacterIterator::PieceTable() const {
  return TableOf(FStartPosition);
}

int32_t TdxBufferedDocumentCharacterIterator::TakeReadChunk() {
  const int32_t chunk = FReadChunk;
  FReadChunk = std::min(2 * FReadChunk, ReadChunk);
  return chunk;
}

void TdxBufferedDocumentCharacterIterator::ReadMore(int32_t AMinLength) {
  if (!FBuffer.empty())
    CompactBuffer();
  FillBuffer(AMinLength);
  NormalizeStartPosition();
}

void TdxBufferedDocumentCharacterIterator::ShiftBuffer(int32_t ADelta) {
  FOffset += ADelta;
  SetCurrentPosition(GetPosition(ADelta));
}

bool TdxBufferedDocumentCharacterIterator::Compare(Char ACh1, Char ACh2, bool AIgnoreCase) {
  if (ACh1 == ACh2)
    return true;
  return AIgnoreCase && SearchFoldCase(ACh1) == SearchFoldCase(ACh2);
}

bool TdxBufferedDocumentCharacterIterator::CompareSlow(int32_t AOffset, Char ACh,
                                                       bool AIgnoreCase) const {
  const Char ch = Characters(AOffset);
  if (!Compare(ch, ACh, AIgnoreCase))
    return false;
  if (ch != SearchObjectMark && ch != SearchAnchorMark)
    return true;
  const TdxTextRunBase* run = PieceTable()->Runs()->GetItem(GetRunIndexOfCharacter(AOffset));
  return dynamic_cast<const TdxTextRun*>(run) != nullptr;
}

namespace {

// AOffset visible characters after APosition, AVisible telling whether a
// run shows.
template <class TVisible>
TdxDocumentModelPosition PositionForward(const TdxDocumentModelPosition& APosition, int32_t AOffset,
                                         const TVisible& AVisible) {
  TdxPieceTable* table = TableOf(APosition);
  const TdxTextRunCollection* runs = table->Runs();
  int32_t runIndex = APosition.RunIndex();
  int32_t runStart = APosition.RunStartLogPosition();
  int32_t paragraphIndex = APosition.ParagraphIndex();
  int32_t offset = APosition.LogPosition() - runStart;
  int32_t k = AOffset;
  const int32_t count = runs->Count();
  const TdxTextRunBase* run = runs->GetItem(runIndex);
  for (;;) {
    const int32_t length = run->Length();
    if (AVisible(runIndex)) {
      if (k < length - offset)
        return MakePosition(table, runIndex, runStart, offset + k, paragraphIndex);
      k -= length - offset;
    }
    if (runIndex + 1 >= count) {
      // Exactly at the end of the last characters: the end of the run.
      if (k == 0)
        return MakePosition(table, runIndex, runStart, length, paragraphIndex);
      RaiseInternalError();
    }
    runStart += length;
    const TdxTextRunBase* next = runs->GetItem(runIndex + 1);
    paragraphIndex = NeighbourParagraphIndex(run, next, true, paragraphIndex);
    run = next;
    ++runIndex;
    offset = 0;
    // The characters are counted up to here; the last run is never read,
    // so a position before it is as far as a search can get.
    if (k == 0 && runIndex + 1 == count)
      return MakePosition(table, runIndex, runStart, 0, paragraphIndex);
  }
}

} // namespace

TdxDocumentModelPosition
TdxBufferedDocumentCharacterIterator::GetPositionForward(const TdxDocumentModelPosition& APosition,
                                                         int32_t AOffset) {
  const TdxPieceTable* table = TableOf(APosition);
  return PositionForward(APosition, AOffset, [table](int32_t ARunIndex) {
    return IsSearchRunVisible(*table, ARunIndex);
  });
}

bool TdxBufferedDocumentCharacterIterator::IsRunVisible(int32_t ARunIndex) const {
  const size_t slot = static_cast<size_t>(ARunIndex) % std::size(FVisibleRunIndices);
  if (FVisibleRunIndices[slot] != ARunIndex)
    RememberRunVisibility(ARunIndex, IsSearchRunVisible(*PieceTable(), ARunIndex));
  return FVisibleRuns[slot];
}

void TdxBufferedDocumentCharacterIterator::RememberRunVisibility(int32_t ARunIndex,
                                                                 bool AVisible) const {
  const size_t slot = static_cast<size_t>(ARunIndex) % std::size(FVisibleRunIndices);
  FVisibleRunIndices[slot] = ARunIndex;
  FVisibleRuns[slot] = AVisible;
}

TdxDocumentModelPosition TdxBufferedDocumentCharacterIterator::GetKnownPositionForward(
    const TdxDocumentModelPosition& APosition, int32_t AOffset) const {
  return PositionForward(APosition, AOffset,
                         [this](int32_t ARunIndex) { return IsRunVisible(ARunIndex); });
}

namespace {

// AOffset visible characters before APosition, AVisible telling whether a
// run shows.
template <class TVisible>
TdxDocumentModelPosition PositionBackward(const TdxDocumentModelPosition& APosition,
                                          int32_t AOffset, const TVisible& AVisible) {
  TdxPieceTable* table = TableOf(APosition);
  const TdxTextRunCollection* runs = table->Runs();
  int32_t runIndex = APosition.RunIndex();
  int32_t runStart = APosition.RunStartLogPosition();
  int32_t paragraphIndex = APosition.ParagraphIndex();
  int32_t offset = APosition.LogPosition() - runStart;
  if (AOffset == 0)
    return APosition;
  int32_t k = AOffset;
  const TdxTextRunBase* run = runs->GetItem(runIndex);
  for (;;) {
    const bool visible = AVisible(runIndex);
    if (visible && offset >= k)
      return MakePosition(table, runIndex, runStart, offset - k, paragraphIndex);
    if (visible)
      k -= offset;
    if (runIndex == 0)
      RaiseInternalError();
    const TdxTextRunBase* previous = runs->GetItem(runIndex - 1);
    paragraphIndex = NeighbourParagraphIndex(run, previous, false, paragraphIndex);
    run = previous;
    --runIndex;
    offset = run->Length();
    runStart -= offset;
  }
}

} // namespace

TdxDocumentModelPosition
TdxBufferedDocumentCharacterIterator::GetPositionBackward(const TdxDocumentModelPosition& APosition,
                                                          int32_t AOffset) {
  const TdxPieceTable* table = TableOf(APosition);
  return PositionBackward(APosition, AOffset, [table](int32_t ARunIndex) {
    return IsSearchRunVisible(*table, ARunIndex);
  });
}

// ---- Forward ----

TdxDocumentModelPosition
TdxBufferedDocumentCharacterIteratorForward::GetPosition(const TdxDocumentModelPosition& APosition,
                                                         int32_t AOffset) const {
  return PositionForward(APosition, AOffset,
                         [this](int32_t ARunIndex) { return IsRunVisible(ARunIndex); });
}

void TdxBufferedDocumentCharacterIteratorForward::NormalizeStartPosition() {
  if (IsRunVisible(FStartPosition.RunIndex()) &&
      FStartPosition.LogPosition() - FStartPosition.RunStartLogPosition() <
          PieceTable()->Runs()->GetItem(FStartPosition.RunIndex())->Length())
    return;
  if (BufferLength() > 0)
    FStartPosition = GetPositionBackward(FEndPosition, BufferLength());
}

void TdxBufferedDocumentCharacterIteratorForward::FillBuffer(int32_t AMinLength) {
  TdxPieceTable* table = PieceTable();
  const TdxTextRunCollection* runs = table->Runs();
  const int32_t lastRun = runs->Count() - 1;
  int32_t runIndex = FEndPosition.RunIndex();
  if (runIndex >= lastRun)
    return;
  // A few paragraphs at a time: each read compacts the buffer and puts the
  // start position right, which a read of one short run would repeat for
  // every paragraph.
  const int32_t chunk = TakeReadChunk();
  const int32_t wanted = std::max(AMinLength, chunk);
  const TdxTextRunBase* run = runs->GetItem(runIndex);
  while (BufferLength() < wanted && runIndex < lastRun) {
    runs->Prefetch(runIndex + PrefetchRuns);
    const int32_t length = run->Length();
    const int32_t offset = FEndPosition.LogPosition() - FEndPosition.RunStartLogPosition();
    if (IsRunVisible(runIndex) && offset < length) {
      const int32_t take = std::min(length - offset, std::max(wanted - BufferLength(), chunk));
      AppendSearchRunText(FBuffer, *table, run, offset, take);
      if (offset + take < length) {
        FEndPosition.SetLogPosition(FEndPosition.LogPosition() + take);
        continue;
      }
    }
    const TdxTextRunBase* next = runs->GetItem(runIndex + 1);
    FEndPosition =
        MakePosition(table, runIndex + 1, FEndPosition.RunStartLogPosition() + length, 0,
                     NeighbourParagraphIndex(run, next, true, FEndPosition.ParagraphIndex()));
    run = next;
    ++runIndex;
  }
}

void TdxBufferedDocumentCharacterIteratorForward::ShiftAcrossRuns(int32_t ADelta) {
  const int32_t runIndex = FStartPosition.RunIndex();
  if (runIndex != FShiftRunIndex) {
    FShiftRunIndex = runIndex;
    FShiftRunVisibleLength =
        IsRunVisible(runIndex) ? PieceTable()->Runs()->GetItem(runIndex)->Length() : -1;
    if (ADelta >= 0 &&
        FStartPosition.LogPosition() - FStartPosition.RunStartLogPosition() + ADelta <
            FShiftRunVisibleLength) {
      FOffset += ADelta;
      FStartPosition.SetLogPosition(FStartPosition.LogPosition() + ADelta);
      return;
    }
  }
  FOffset += ADelta;
  FStartPosition = PositionForward(FStartPosition, ADelta,
                                   [this](int32_t ARunIndex) { return IsRunVisible(ARunIndex); });
}

void TdxBufferedDocumentCharacterIteratorForward::CompactBuffer() {
  FBuffer.erase(0, static_cast<size_t>(std::min<int32_t>(FOffset, int32_t(FBuffer.size()))));
  FOffset = 0;
}

int32_t TdxBufferedDocumentCharacterIteratorForward::GetRunIndexOfCharacter(int32_t AIndex) const {
  return GetPositionForward(CurrentPosition(), AIndex).RunIndex();
}

// ---- Backward ----

TdxDocumentModelPosition
TdxBufferedDocumentCharacterIteratorBackward::GetPosition(const TdxDocumentModelPosition& APosition,
                                                          int32_t AOffset) const {
  return PositionBackward(APosition, AOffset,
                          [this](int32_t ARunIndex) { return IsRunVisible(ARunIndex); });
}

void TdxBufferedDocumentCharacterIteratorBackward::FillBuffer(int32_t AMinLength) {
  TdxPieceTable* table = PieceTable();
  const TdxTextRunCollection* runs = table->Runs();
  const int32_t chunk = TakeReadChunk();
  const int32_t wanted = std::max(AMinLength, chunk);
  while (BufferLength() < wanted) {
    int32_t runIndex = FStartPosition.RunIndex();
    const int32_t offset = FStartPosition.LogPosition() - FStartPosition.RunStartLogPosition();
    if (offset == 0) {
      if (runIndex == 0)
        break;
      runs->Prefetch(runIndex - PrefetchRuns);
      const int32_t paragraphIndex =
          NeighbourParagraphIndex(runs, runIndex, runIndex - 1, FStartPosition.ParagraphIndex());
      --runIndex;
      const int32_t length = runs->GetItem(runIndex)->Length();
      FStartPosition = MakePosition(table, runIndex, FStartPosition.RunStartLogPosition() - length,
                                    length, paragraphIndex);
      continue;
    }
    if (!IsRunVisible(runIndex)) {
      FStartPosition.SetLogPosition(FStartPosition.RunStartLogPosition());
      continue;
    }
    const int32_t take = std::min(offset, std::max(wanted - BufferLength(), chunk));
    const size_t from = FBuffer.size();
    AppendSearchRunText(FBuffer, *table, runs->GetItem(runIndex), offset - take, take);
    std::reverse(FBuffer.begin() + static_cast<std::ptrdiff_t>(from), FBuffer.end());
    FStartPosition.SetLogPosition(FStartPosition.LogPosition() - take);
  }
}

void TdxBufferedDocumentCharacterIteratorBackward::CompactBuffer() {
  FBuffer.erase(0, static_cast<size_t>(std::min<int32_t>(FOffset, int32_t(FBuffer.size()))));
  FOffset = 0;
}

int32_t TdxBufferedDocumentCharacterIteratorBackward::GetRunIndexOfCharacter(int32_t AIndex) const {
  return GetPositionBackward(CurrentPosition(), AIndex + 1).RunIndex();
}

} // namespace zendrel
