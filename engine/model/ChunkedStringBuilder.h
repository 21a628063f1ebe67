// The append-only UTF-16 text buffer of a piece table, also used by the
// document writers as a fast string builder. Text lives in fixed-size chunks,
// so the buffer grows without ever copying what it already holds and a
// character index maps to its chunk by one division.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

class TextEncoding;

class TdxChunkedStringBuilder {
public:
  // One fixed-capacity block of code units; only its first Length() are used.
  class TChunk {
  public:
    explicit TChunk(int32_t ACapacity);

    int32_t Capacity() const { return FCapacity; }
    // Resizes the array; used code units beyond the new capacity are dropped.
    void SetCapacity(int32_t AValue);
    int32_t Length() const { return FLength; }

    void Append(Char ACharacter);
    // Copies ACount code units after the used part; raises the internal error
    // when they do not fit.
    void Append(const Char* AChars, int32_t ACount);
    void Clear() { FLength = 0; }
    void ReleaseStorage() {
      FBuffer.reset();
      FCapacity = 0;
    }
    Char GetChar(int32_t AIndex) const;
    void SetChar(int32_t AIndex, Char AValue);
    String ToString(int32_t AStartIndex, int32_t ALength) const;
    String ToString() const;
    // The used code units from AStartIndex, ALength of them, without copying.
    StringView View(int32_t AStartIndex, int32_t ALength) const;

  private:
    int32_t FCapacity;
    std::unique_ptr<Char[]> FBuffer;
    int32_t FLength = 0;
  };
  using TChunks = ObjectList<TChunk>;

  static constexpr int32_t ChunkSize = 32768;

  TdxChunkedStringBuilder();
  explicit TdxChunkedStringBuilder(StringView AValue);
  ~TdxChunkedStringBuilder();
  TdxChunkedStringBuilder(const TdxChunkedStringBuilder&) = delete;
  TdxChunkedStringBuilder& operator=(const TdxChunkedStringBuilder&) = delete;

  int32_t Length() const { return FTotalLength; }
  int32_t MaxChunkSize() const { return FMaxChunkSize; }
  const TChunks& Chunks() const { return FChunks; }

  void Append(StringView AValue);
  // ACount code units of AValue from AStartIndex (a character array is passed
  // as a view too); nothing when ACount <= 0.
  void Append(StringView AValue, int32_t AStartIndex, int32_t ACount);
  void Append(Char AValue);
  void Append(uint8_t AValue);
  void Append(int32_t AValue);
  void Append(int64_t AValue);
  void Append(double AValue);
  void Append(float AValue);
  void AppendLine();
  void AppendLine(StringView AValue);

  // Every index outside the appended text raises the internal error.
  Char GetChar(int32_t AIndex) const;
  // The code units from AStartIndex, ALength of them, without copying, when
  // they lie in one chunk; an empty view otherwise. Chunks never move, so
  // the view holds until the builder is cleared.
  StringView ViewInChunk(int32_t AStartIndex, int32_t ALength) const;
  void SetChar(int32_t AIndex, Char AValue);
  String ToString() const;
  String ToString(int32_t AStartIndex, int32_t ALength) const;
  // ToString() in the encoding.
  std::vector<uint8_t> GetBytes(const TextEncoding& AEncoding) const;

  void Clear();
  // Whether the code unit at an index lies in chunk index / MaxChunkSize (no
  // moved-in chunk left room before the last one).
  bool IndexesByDivision() const { return FChunksFull; }
  // Frees the storage of chunk AIndex for good; the chunk keeps its length,
  // so the indexes of the others stay, but nothing may read or change what
  // it held. Only for a buffer read no more before it is destroyed.
  void ReleaseChunk(int32_t AIndex);
  // Moves the other builder's chunks behind this one's without copying and
  // leaves the other one empty.
  void AppendExistingBuffersUnsafe(TdxChunkedStringBuilder* AStringBuilder);

private:
  void AppendCore(const Char* AChars, int32_t ACount);
  void CheckGrowth(int32_t ACount) const;
  TChunk* AddChunk();
  // The index of the chunk holding the code unit at AIndex (0 <= AIndex <
  // length) and the offset in it.
  int32_t Locate(int32_t AIndex, int32_t& AOffset) const;

  int32_t FMaxChunkSize = ChunkSize;
  TChunks FChunks;
  int32_t FTotalLength = 0;
  // False once moved-in chunks left a partly used chunk before the last one;
  // then indexes are found by walking the chunks instead of dividing.
  bool FChunksFull = true;
};

} // namespace zendrel
