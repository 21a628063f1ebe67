// A window of the visible text of a piece table, read run by run only as far
// as a search needs it: the forward iterator reads towards the document end,
// the backward one towards its start. Character 0 is the first unread
// character in the reading direction. The final paragraph mark of a piece
// table is never read.
#pragma once

#include <cstdint>

#include "engine/model/DocumentModelPosition.h"
#include "engine/search/SearchText.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxPieceTable;

class TdxBufferedDocumentCharacterIterator {
public:
  explicit TdxBufferedDocumentCharacterIterator(const TdxDocumentModelPosition& AStartPosition);
  TdxBufferedDocumentCharacterIterator(const TdxBufferedDocumentCharacterIterator&) = delete;
  TdxBufferedDocumentCharacterIterator&
  operator=(const TdxBufferedDocumentCharacterIterator&) = delete;
  virtual ~TdxBufferedDocumentCharacterIterator();

  virtual TdxDocumentModelPosition CurrentPosition() const = 0;
  virtual void SetCurrentPosition(const TdxDocumentModelPosition& AValue) = 0;

  Char Characters(int32_t AIndex) const { return FBuffer[GetBufferIndex(AIndex)]; }
  const TdxDocumentModelPosition& StartPosition() const { return FStartPosition; }
  const TdxDocumentModelPosition& EndPosition() const { return FEndPosition; }
  TdxPieceTable* PieceTable() const;
  // The characters not consumed yet.
  int32_t BufferLength() const { return static_cast<int32_t>(FBuffer.size()) - FOffset; }

  // Reads on until AMinLength unread characters are buffered, when the text
  // has them.
  virtual void AppendBuffer(int32_t AMinLength) {
    if (AMinLength + FOffset - static_cast<int32_t>(FBuffer.size()) > 0)
      ReadMore(AMinLength);
  }
  // Consumes ADelta characters.
  virtual void ShiftBuffer(int32_t ADelta);
  // AOffset visible characters from APosition in the reading direction.
  virtual TdxDocumentModelPosition GetPosition(const TdxDocumentModelPosition& APosition,
                                               int32_t AOffset) const = 0;
  TdxDocumentModelPosition GetPosition(int32_t AOffset) const {
    return GetPosition(CurrentPosition(), AOffset);
  }
  virtual bool IsCharacterExist(int32_t AIndex) const = 0;

  static bool Compare(Char ACh1, Char ACh2, bool AIgnoreCase);
  // Character AOffset against ACh. An object mark (U+FFFC, U+0008) equals
  // the same character only when it was typed as text, never an object.
  bool Compare(int32_t AOffset, Char ACh, bool AIgnoreCase) const {
    const Char ch = Characters(AOffset);
    // Only an object mark needs its run looked at.
    if (ch == ACh && ch != SearchObjectMark && ch != SearchAnchorMark)
      return true;
    return CompareSlow(AOffset, ACh, AIgnoreCase);
  }

  // AOffset visible characters after (before) APosition; hidden runs
  // advance the log position but count nothing. Running off the piece
  // table raises the internal error.
  static TdxDocumentModelPosition GetPositionForward(const TdxDocumentModelPosition& APosition,
                                                     int32_t AOffset);
  static TdxDocumentModelPosition GetPositionBackward(const TdxDocumentModelPosition& APosition,
                                                      int32_t AOffset);
  // Whether the run shows, remembered for the last few runs asked about:
  // reading, shifting and normalising ask about the same runs in turn.
  bool IsRunVisible(int32_t ARunIndex) const;
  // What the caller already asked the filter about a run, remembered as if
  // asked here.
  void RememberRunVisibility(int32_t ARunIndex, bool AVisible) const;
  // As GetPositionForward, asking about the runs this iterator knows.
  TdxDocumentModelPosition GetKnownPositionForward(const TdxDocumentModelPosition& APosition,
                                                   int32_t AOffset) const;

protected:
  bool CompareSlow(int32_t AOffset, Char ACh, bool AIgnoreCase) const;
  void ReadMore(int32_t AMinLength);
  virtual void NormalizeStartPosition() {}
  virtual void FillBuffer(int32_t AMinLength) = 0;
  virtual void CompactBuffer() = 0;
  virtual int32_t GetBufferIndex(int32_t AIndex) const = 0;
  // The run holding character AIndex.
  virtual int32_t GetRunIndexOfCharacter(int32_t AIndex) const = 0;

  String FBuffer;
  int32_t FOffset = 0;
  // How much the next read takes at least: a find step whose match lies a
  // few characters on reads a few runs, and a long search reads more at
  // each refill, up to the full chunk.
  int32_t FReadChunk = FirstReadChunk;
  static constexpr int32_t FirstReadChunk = 32;
  // The least the next read takes, growing the one after.
  int32_t TakeReadChunk();
  // As many runs as a read of a few paragraphs passes, so that shifting
  // over them asks the filter nothing again.
  static constexpr size_t KnownRuns = 16;
  mutable int32_t FVisibleRunIndices[KnownRuns] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                                   -1, -1, -1, -1, -1, -1, -1, -1};
  mutable bool FVisibleRuns[KnownRuns] = {};
  TdxDocumentModelPosition FStartPosition;
  TdxDocumentModelPosition FEndPosition;
};

class TdxBufferedDocumentCharacterIteratorForward final
    : public TdxBufferedDocumentCharacterIterator {
public:
  using TdxBufferedDocumentCharacterIterator::TdxBufferedDocumentCharacterIterator;

  TdxDocumentModelPosition CurrentPosition() const override { return FStartPosition; }
  void SetCurrentPosition(const TdxDocumentModelPosition& AValue) override {
    FStartPosition = AValue;
  }
  using TdxBufferedDocumentCharacterIterator::GetPosition;
  // As GetPositionForward, asking about the runs this iterator knows.
  TdxDocumentModelPosition GetPosition(const TdxDocumentModelPosition& APosition,
                                       int32_t AOffset) const override;
  bool IsCharacterExist(int32_t AIndex) const override {
    return AIndex + FOffset < static_cast<int32_t>(FBuffer.size());
  }
  // Character 0 in memory; character k is Cursor()[k * Step].
  static constexpr int32_t Step = 1;
  const Char* Cursor() const { return FBuffer.data() + FOffset; }
  // Within the current visible run only the log position moves.
  void ShiftBuffer(int32_t ADelta) override {
    if (FStartPosition.RunIndex() == FShiftRunIndex && ADelta >= 0 &&
        FStartPosition.LogPosition() - FStartPosition.RunStartLogPosition() + ADelta <
            FShiftRunVisibleLength) {
      FOffset += ADelta;
      FStartPosition.SetLogPosition(FStartPosition.LogPosition() + ADelta);
      return;
    }
    ShiftAcrossRuns(ADelta);
  }

protected:
  void NormalizeStartPosition() override;
  void FillBuffer(int32_t AMinLength) override;
  void CompactBuffer() override;
  int32_t GetBufferIndex(int32_t AIndex) const override { return AIndex + FOffset; }
  int32_t GetRunIndexOfCharacter(int32_t AIndex) const override;

private:
  void ShiftAcrossRuns(int32_t ADelta);

  // The run the current position was last seen in and its length when it
  // is visible (-1 when hidden): a search shifts by a few characters at a
  // time, nearly always within one run, and the model does not change while
  // it runs.
  int32_t FShiftRunIndex = -1;
  int32_t FShiftRunVisibleLength = -1;
};

class TdxBufferedDocumentCharacterIteratorBackward final
    : public TdxBufferedDocumentCharacterIterator {
public:
  using TdxBufferedDocumentCharacterIterator::TdxBufferedDocumentCharacterIterator;

  TdxDocumentModelPosition CurrentPosition() const override { return FEndPosition; }
  void SetCurrentPosition(const TdxDocumentModelPosition& AValue) override {
    FEndPosition = AValue;
  }
  using TdxBufferedDocumentCharacterIterator::GetPosition;
  // As GetPositionBackward, asking about the runs this iterator knows.
  TdxDocumentModelPosition GetPosition(const TdxDocumentModelPosition& APosition,
                                       int32_t AOffset) const override;
  bool IsCharacterExist(int32_t AIndex) const override {
    return AIndex + FOffset < static_cast<int32_t>(FBuffer.size());
  }
  // The buffer holds the characters in reading order, the last one of the
  // text first: reading on appends to it, as forward, instead of moving
  // what is buffered. Character 0 in memory; character k is
  // Cursor()[k * Step].
  static constexpr int32_t Step = 1;
  const Char* Cursor() const { return FBuffer.data() + FOffset; }

protected:
  void FillBuffer(int32_t AMinLength) override;
  void CompactBuffer() override;
  int32_t GetBufferIndex(int32_t AIndex) const override { return AIndex + FOffset; }
  int32_t GetRunIndexOfCharacter(int32_t AIndex) const override;
};

} // namespace zendrel
