// A window of the visible text of a piece table, read run by run only as far
// as a search needs it: the forward iterator reads towards the document end,
// the backward one towards its start. Character 0 is the first unread
// character in the reading direction. The final paragraph mark of a piece
// table is never read.
#pragma once

#include <cstdint>

#include "engine/model/DocumentModelPosition.h"
#include "platform/Types.h"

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
  virtual void AppendBuffer(int32_t AMinLength);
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
  bool Compare(int32_t AOffset, Char ACh, bool AIgnoreCase) const;

  // AOffset visible characters after (before) APosition; hidden runs
  // advance the log position but count nothing. Running off the piece
  // table raises the internal error.
  static TdxDocumentModelPosition GetPositionForward(const TdxDocumentModelPosition& APosition,
                                                     int32_t AOffset);
  static TdxDocumentModelPosition GetPositionBackward(const TdxDocumentModelPosition& APosition,
                                                      int32_t AOffset);

protected:
  virtual void NormalizeStartPosition() {}
  virtual void FillBuffer(int32_t AMinLength) = 0;
  virtual void CompactBuffer() = 0;
  virtual int32_t GetBufferIndex(int32_t AIndex) const = 0;
  // The run holding character AIndex.
  virtual int32_t GetRunIndexOfCharacter(int32_t AIndex) const = 0;

  String FBuffer;
  int32_t FOffset = 0;
  TdxDocumentModelPosition FStartPosition;
  TdxDocumentModelPosition FEndPosition;
};

class TdxBufferedDocumentCharacterIteratorForward : public TdxBufferedDocumentCharacterIterator {
public:
  using TdxBufferedDocumentCharacterIterator::TdxBufferedDocumentCharacterIterator;

  TdxDocumentModelPosition CurrentPosition() const override { return FStartPosition; }
  void SetCurrentPosition(const TdxDocumentModelPosition& AValue) override {
    FStartPosition = AValue;
  }
  using TdxBufferedDocumentCharacterIterator::GetPosition;
  TdxDocumentModelPosition GetPosition(const TdxDocumentModelPosition& APosition,
                                       int32_t AOffset) const override {
    return GetPositionForward(APosition, AOffset);
  }
  bool IsCharacterExist(int32_t AIndex) const override {
    return AIndex + FOffset < static_cast<int32_t>(FBuffer.size());
  }

protected:
  void NormalizeStartPosition() override;
  void FillBuffer(int32_t AMinLength) override;
  void CompactBuffer() override;
  int32_t GetBufferIndex(int32_t AIndex) const override { return AIndex + FOffset; }
  int32_t GetRunIndexOfCharacter(int32_t AIndex) const override;
};

class TdxBufferedDocumentCharacterIteratorBackward : public TdxBufferedDocumentCharacterIterator {
public:
  using TdxBufferedDocumentCharacterIterator::TdxBufferedDocumentCharacterIterator;

  TdxDocumentModelPosition CurrentPosition() const override { return FEndPosition; }
  void SetCurrentPosition(const TdxDocumentModelPosition& AValue) override {
    FEndPosition = AValue;
  }
  using TdxBufferedDocumentCharacterIterator::GetPosition;
  TdxDocumentModelPosition GetPosition(const TdxDocumentModelPosition& APosition,
                                       int32_t AOffset) const override {
    return GetPositionBackward(APosition, AOffset);
  }
  bool IsCharacterExist(int32_t AIndex) const override {
    return static_cast<int32_t>(FBuffer.size()) - AIndex - FOffset - 1 >= 0;
  }

protected:
  void FillBuffer(int32_t AMinLength) override;
  void CompactBuffer() override;
  int32_t GetBufferIndex(int32_t AIndex) const override {
    return static_cast<int32_t>(FBuffer.size()) - AIndex - FOffset - 1;
  }
  int32_t GetRunIndexOfCharacter(int32_t AIndex) const override;
};

} // namespace zendrel
