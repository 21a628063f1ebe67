// The base of every run: a slice of the piece table's text buffer (start
// index and length) that belongs to one paragraph and carries one
// formatting. Runs answer interface queries without reference counting;
// the piece table's run list owns them.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/model/ModelObjectPool.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxCustomPieceTable;
class TdxParagraphBase;

class TdxRunBase : public NonCountedObject {
public:
  TdxRunBase(TdxParagraphBase* AParagraph, int32_t AStartIndex, int32_t ALength);
  TdxRunBase(const TdxRunBase&) = delete;
  TdxRunBase& operator=(const TdxRunBase&) = delete;
  ~TdxRunBase() override;
  static void* operator new(size_t ASize) { return TdxModelObjectPool::Allocate(ASize); }
  static void operator delete(void* AObject) noexcept { TdxModelObjectPool::Free(AObject); }

  TdxParagraphBase* Paragraph() const { return FParagraph; }
  // Moving the run to another paragraph drops its cached indexes.
  void SetParagraph(TdxParagraphBase* AValue);
  // Index of the run's first code unit in the text buffer.
  int32_t StartIndex() const { return FStartIndex; }
  void SetStartIndex(int32_t AValue) { FStartIndex = AValue; }
  // The number of log positions the run occupies.
  virtual int32_t Length() const { return FLength; }
  virtual void SetLength(int32_t AValue) { FLength = AValue; }
  // StartIndex + Length - 1.
  int32_t EndIndex() const;
  // The paragraph's piece table.
  TdxCustomPieceTable* PieceTable() const;

  // The index of the run's font in the model's font cache, computed on
  // first read (possibly by the layout worker) and kept.
  int32_t FontCacheIndex();
  void ResetFontCacheIndex() { FFontCacheIndex.store(-1, std::memory_order_relaxed); }

  virtual bool IsValidLength(int32_t AValue) const { return AValue >= 0; }
  virtual void InvalidateCachedIndices();

  // The index in the piece table's run list; the internal error when the run
  // is not there.
  int32_t GetRunIndex() const;

protected:
  virtual int32_t CalculateFontIndex() = 0;

private:
  // -1 until computed. Atomic because the layout worker may fill it while
  // the UI thread reads it.
  std::atomic<int32_t> FFontCacheIndex{-1};

protected:
  // A text run's row processing flags (TdxTextRunBase's to read and write;
  // published before its merged index, read after it). They sit here, in
  // the four bytes the font index leaves before the paragraph pointer,
  // which makes every text and paragraph-mark run eight bytes shorter.
  std::atomic<uint32_t> FRowProcessingFlags{0};

private:
  TdxParagraphBase* FParagraph;
  int32_t FStartIndex;
  int32_t FLength;
};

} // namespace zendrel
