/*
 * Text is kept in a list of chunks, and an append fills the last chunk before adding another.
 * Reads and single-unit changes turn a text index into a chunk and an offset through Locate, which
 * divides while FChunksFull holds and walks the chunks otherwise. FTotalLength has to match the
 * sum of the chunk lengths, since range checks rely on it. The list is never left empty, because
 * the appending methods take its last chunk without checking.
 */
#include "engine/model/ChunkedStringBuilder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/Exceptions.h"
#include "platform/core/BlockArray.h"
#include "platform/core/StringUtils.h"
#include "platform/text/Encoding.h"

namespace zendrel {

namespace {

// True when [AStart, AStart + ACount) lies inside [0, ALimit); computed in 64
// bits so that huge arguments cannot wrap into range.
bool RangeInside(int64_t AStart, int64_t ACount, int64_t ALimit) {
  return AStart >= 0 && ACount >= 0 && AStart + ACount <= ALimit;
}

} // namespace

// ---- TChunk ---------------------------------------------------------------

namespace {

// A chunk added because the last one is full: a builder that filled one
// most likely fills the next too (a loaded text fills thousands), so its
// pages are mapped in one call rather than a fault each.
TdxChunkedStringBuilder::TChunk* Prefaulted(TdxChunkedStringBuilder::TChunk* AChunk) {
  // A new chunk has length 0, so View(0, 0) is the one range it accepts; the empty view still
  // points at the start of the buffer.
  PrefaultPages(AChunk->View(0, 0).data(), static_cast<size_t>(AChunk->Capacity()) * sizeof(Char));
  return AChunk;
}

} // namespace

// The buffer is not filled on creation, so what lies beyond FLength is indeterminate; the
// accessors check against FLength, not FCapacity.
TdxChunkedStringBuilder::TChunk::TChunk(int32_t ACapacity)
    : FCapacity(std::max(ACapacity, 0)), FBuffer(new Char[static_cast<size_t>(FCapacity)]) {}

// The new buffer is allocated before any member changes, so a failed allocation leaves the chunk
// as it was. Shrinking a chunk of 10 units to 4 keeps the first 4 and sets the length to 4.
void TdxChunkedStringBuilder::TChunk::SetCapacity(int32_t AValue) {
  AValue = std::max(AValue, 0);
  std::unique_ptr<Char[]> buffer(new Char[static_cast<size_t>(AValue)]);
  FLength = std::min(FLength, AValue);
  std::memcpy(buffer.get(), FBuffer.get(), static_cast<size_t>(FLength) * sizeof(Char));
  FBuffer = std::move(buffer);
  FCapacity = AValue;
}

void TdxChunkedStringBuilder::TChunk::Append(Char ACharacter) {
  if (FLength >= FCapacity)
    RaiseInternalError();
  FBuffer[static_cast<size_t>(FLength++)] = ACharacter;
}

void TdxChunkedStringBuilder::TChunk::Append(const Char* AChars, int32_t ACount) {
  if (!RangeInside(FLength, ACount, FCapacity))
    RaiseInternalError();
  // An empty source may come with a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (ACount > 0)
    std::memcpy(FBuffer.get() + FLength, AChars, static_cast<size_t>(ACount) * sizeof(Char));
  FLength += ACount;
}

Char TdxChunkedStringBuilder::TChunk::GetChar(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= FLength)
    RaiseInternalError();
  return FBuffer[static_cast<size_t>(AIndex)];
}

void TdxChunkedStringBuilder::TChunk::SetChar(int32_t AIndex, Char AValue) {
  if (AIndex < 0 || AIndex >= FLength)
    RaiseInternalError();
  FBuffer[static_cast<size_t>(AIndex)] = AValue;
}

// The view points into the chunk's buffer, so it ends with SetCapacity or ReleaseStorage.
StringView TdxChunkedStringBuilder::TChunk::View(int32_t AStartIndex, int32_t ALength) const {
  if (!RangeInside(AStartIndex, ALength, FLength))
    RaiseInternalError();
  return StringView(FBuffer.get() + AStartIndex, static_cast<size_t>(ALength));
}

String TdxChunkedStringBuilder::TChunk::ToString(int32_t AStartIndex, int32_t ALength) const {
  return String(View(AStartIndex, ALength));
}

String TdxChunkedStringBuilder::TChunk::ToString() const {
  return ToString(0, FLength);
}

// ---- TdxChunkedStringBuilder ----------------------------------------------

TdxChunkedStringBuilder::TdxChunkedStringBuilder() {
  // This first chunk does not go through Prefaulted, unlike those added by appending, so a short
  // text touches only the pages it fills.
  AddChunk();
}

TdxChunkedStringBuilder::TdxChunkedStringBuilder(StringView AValue) : TdxChunkedStringBuilder() {
  Append(AValue);
}

TdxChunkedStringBuilder::~TdxChunkedStringBuilder() = default;

TdxChunkedStringBuilder::TChunk* TdxChunkedStringBuilder::AddChunk() {
  // The list owns the chunk; the returned pointer is only borrowed.
  return FChunks.Add(std::make_unique<TChunk>(FMaxChunkSize));
}

void TdxChunkedStringBuilder::CheckGrowth(int32_t ACount) const {
  // Positions are 32-bit: the buffer cannot hold more than MaxInt code units.
  if (static_cast<int64_t>(FTotalLength) + ACount > MaxInt)
    RaiseInternalError();
}

// With chunks of 32768 units and 32000 used in the last, appending 70000 copies 768 into it, then
// 32768, 32768 and 3696 into three new chunks. Each chunk is filled before the next is added,
// which is what lets Locate divide.
void TdxChunkedStringBuilder::AppendCore(const Char* AChars, int32_t ACount) {
  if (ACount <= 0)
    return;
  CheckGrowth(ACount);
  TChunk* chunk = FChunks.Last();
  int32_t copied = std::min(ACount, chunk->Capacity() - chunk->Length());
  if (copied > 0)
    chunk->Append(AChars, copied);
  while (copied < ACount) {
    int32_t part = std::min(ACount - copied, FMaxChunkSize);
    Prefaulted(AddChunk())->Append(AChars + copied, part);
    copied += part;
  }
  FTotalLength += ACount;
}

void TdxChunkedStringBuilder::Append(StringView AValue) {
  // Checked before the cast, as a larger size would not survive the conversion to 32 bits.
  if (AValue.size() > static_cast<size_t>(MaxInt))
    RaiseInternalError();
  AppendCore(AValue.data(), static_cast<int32_t>(AValue.size()));
}

void TdxChunkedStringBuilder::Append(StringView AValue, int32_t AStartIndex, int32_t ACount) {
  // A count of zero or less returns before the range check, so the start index is then not looked
  // at.
  if (ACount <= 0)
    return;
  if (!RangeInside(AStartIndex, ACount, static_cast<int64_t>(AValue.size())))
    RaiseInternalError();
  AppendCore(AValue.data() + AStartIndex, ACount);
}

void TdxChunkedStringBuilder::Append(Char AValue) {
  CheckGrowth(1);
  TChunk* chunk = FChunks.Last();
  if (chunk->Length() >= chunk->Capacity())
    chunk = Prefaulted(AddChunk());
  chunk->Append(AValue);
  ++FTotalLength;
}

// Written as a decimal number, not as a character: 65 adds the two digits "65", not "A".
void TdxChunkedStringBuilder::Append(uint8_t AValue) {
  Append(IntToStr(AValue));
}

void TdxChunkedStringBuilder::Append(int32_t AValue) {
  Append(IntToStr(AValue));
}

void TdxChunkedStringBuilder::Append(int64_t AValue) {
  Append(IntToStr(AValue));
}

void TdxChunkedStringBuilder::Append(double AValue) {
  Append(FloatToStr(AValue));
}

void TdxChunkedStringBuilder::Append(float AValue) {
  Append(FloatToStr(AValue));
}

void TdxChunkedStringBuilder::AppendLine() {
  Append(StringView(u"\r\n"));
}

void TdxChunkedStringBuilder::AppendLine(StringView AValue) {
  Append(AValue);
  AppendLine();
}

// By division, index 70000 lies in chunk 2 at offset 4464 (70000 - 2 * 32768). By walking, with
// chunk lengths 100 and 50, index 120 is past the first chunk, becomes 20 and is found in chunk 1.
// An empty chunk is stepped over, since no index is below its length.
int32_t TdxChunkedStringBuilder::Locate(int32_t AIndex, int32_t& AOffset) const {
  if (FChunksFull) {
    AOffset = AIndex % FMaxChunkSize;
    return AIndex / FMaxChunkSize;
  }
  for (int32_t i = 0; i < FChunks.Count(); ++i) {
    int32_t length = FChunks[i]->Length();
    if (AIndex < length) {
      AOffset = AIndex;
      return i;
    }
    AIndex -= length;
  }
  RaiseInternalError();
}

Char TdxChunkedStringBuilder::GetChar(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= FTotalLength)
    RaiseInternalError();
  int32_t offset;
  int32_t chunk = Locate(AIndex, offset);
  return FChunks[chunk]->GetChar(offset);
}

// A bad range gives an empty view here, not an error. So does a range that crosses chunks: 20
// units from 32760 find only 8 left in chunk 0, and the caller has to use ToString instead.
StringView TdxChunkedStringBuilder::ViewInChunk(int32_t AStartIndex, int32_t ALength) const {
  if (ALength <= 0 || !RangeInside(AStartIndex, ALength, FTotalLength))
    return {};
  int32_t offset;
  const TChunk* chunk = FChunks[Locate(AStartIndex, offset)];
  return ALength <= chunk->Length() - offset ? chunk->View(offset, ALength) : StringView();
}

void TdxChunkedStringBuilder::SetChar(int32_t AIndex, Char AValue) {
  if (AIndex < 0 || AIndex >= FTotalLength)
    RaiseInternalError();
  int32_t offset;
  int32_t chunk = Locate(AIndex, offset);
  FChunks[chunk]->SetChar(offset, AValue);
}

std::vector<uint8_t> TdxChunkedStringBuilder::GetBytes(const TextEncoding& AEncoding) const {
  return AEncoding.GetBytes(ToString());
}

String TdxChunkedStringBuilder::ToString() const {
  String result;
  // Reserving the full length first keeps the appends below from reallocating.
  result.reserve(static_cast<size_t>(FTotalLength));
  for (TChunk* chunk : FChunks)
    result.append(chunk->View(0, chunk->Length()));
  return result;
}

String TdxChunkedStringBuilder::ToString(int32_t AStartIndex, int32_t ALength) const {
  // An empty request returns before the range check, so any start index is accepted with it.
  if (ALength == 0)
    return {};
  if (!RangeInside(AStartIndex, ALength, FTotalLength))
    RaiseInternalError();
  String result;
  result.reserve(static_cast<size_t>(ALength));
  int32_t offset;
  // No end test is needed: the range check ensures that the chunks hold ALength units from here.
  // 20 units from 32760 take 8 from chunk 0 and 12 from chunk 1.
  for (int32_t i = Locate(AStartIndex, offset);; ++i) {
    const TChunk* chunk = FChunks[i];
    int32_t part = std::min(ALength, chunk->Length() - offset);
    result.append(chunk->View(offset, part));
    ALength -= part;
    if (ALength == 0)
      return result;
    // Only the first chunk is entered midway; later ones are read from their start.
    offset = 0;
  }
}

// The first chunk stays with its storage, ready for the next append. A single chunk has none
// before it that could be partly used, so division is valid again.
void TdxChunkedStringBuilder::Clear() {
  while (FChunks.Count() > 1)
    FChunks.Delete(FChunks.Count() - 1);
  FChunks.First()->Clear();
  FTotalLength = 0;
  FChunksFull = true;
}

void TdxChunkedStringBuilder::ReleaseChunk(int32_t AIndex) {
  if (AIndex < 0 || AIndex >= FChunks.Count())
    RaiseInternalError();
  // Neither the chunk's length nor FTotalLength changes, so Locate still finds the text in the
  // other chunks.
  FChunks[AIndex]->ReleaseStorage();
}

void TdxChunkedStringBuilder::AppendExistingBuffersUnsafe(TdxChunkedStringBuilder* AStringBuilder) {
  if (AStringBuilder == nullptr || AStringBuilder->Length() == 0)
    return;
  // Moving a builder's chunks into itself would lose them.
  if (AStringBuilder == this)
    RaiseInternalError();
  // Locate divides by one chunk size for the whole list, so chunks of another size cannot be mixed
  // in.
  if (AStringBuilder->FMaxChunkSize != FMaxChunkSize)
    throw EArgumentException(
        Format(u"stringBuilder.MaxBufferSize = %d", {AStringBuilder->FMaxChunkSize}));
  CheckGrowth(AStringBuilder->FTotalLength);
  // Taken from the back (cheap for the list), then added in order.
  TChunks& source = AStringBuilder->FChunks;
  std::vector<std::unique_ptr<TChunk>> moved;
  while (!source.Empty())
    moved.push_back(source.Extract(source.Count() - 1));
  for (auto it = moved.rbegin(); it != moved.rend(); ++it)
    FChunks.Add(std::move(*it));
  FTotalLength += AStringBuilder->FTotalLength;
  // The emptied builder needs a chunk again before its next append.
  AStringBuilder->AddChunk();
  AStringBuilder->FTotalLength = 0;
  AStringBuilder->FChunksFull = true;
  // The last chunk is left out, as it may be partly used. If this builder held 100 units in one
  // chunk, the moved text starts at index 100 in chunk 1, where division would say chunk 0. An
  // empty builder also keeps its empty chunk in front and so switches to walking. Once false, the
  // flag is not raised here again; Clear does that.
  for (int32_t i = 0; i + 1 < FChunks.Count() && FChunksFull; ++i)
    FChunksFull = FChunks[i]->Length() == FChunks[i]->Capacity();
}

} // namespace zendrel
