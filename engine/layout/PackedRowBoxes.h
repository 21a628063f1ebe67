// The compact form of a row's boxes. A long document lays out millions of
// boxes, a few dozen bytes each with the lists that hold them; far from the
// screen nobody reads them for a long while. A row of plain text boxes (words,
// spaces, paragraph marks and line breaks) packs them into a byte string of
// deltas against the box before, a few bytes a box, and makes them again, the
// same in class, positions and bounds, when anybody asks for them.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "engine/layout/BoxCollections.h"

namespace zendrel {

class TdxPage;
class TdxPackedColumnRows;
class TdxRowCollection;

class TdxPackedRowBoxes {
public:
  // The boxes packed, or none when a box is of another class or held by
  // anybody but the list; ATop is the row's top, which the boxes' tops are
  // kept relative to.
  static std::unique_ptr<TdxPackedRowBoxes> Pack(const TdxBoxCollection& ABoxes, int32_t ATop);
  TdxPackedRowBoxes(const TdxPackedRowBoxes&) = delete;
  TdxPackedRowBoxes& operator=(const TdxPackedRowBoxes&) = delete;

  // Appends the boxes, new, to ABoxes.
  void Unpack(TdxBoxCollection& ABoxes) const;
  // The row moved: so do its boxes.
  void MoveVertically(int32_t ADeltaY) { FTop += ADeltaY; }
  // What a row asks of its first and last box.
  const TdxFormatterPosition& FirstPos() const { return FFirstPos; }
  // The run of the last box's start.
  int32_t LastStartRunIndex() const { return FLastStartRunIndex; }
  const TdxFormatterPosition& LastPos() const { return FLastPos; }
  size_t ByteCount() const { return FSize; }

  // The bytes follow the object in one block of the box storage.
  static void operator delete(TdxPackedRowBoxes* AObject, std::destroying_delete_t) noexcept;

private:
  friend class TdxPackedColumnRows;
  explicit TdxPackedRowBoxes(uint32_t ASize) : FSize(ASize) {}
  static void* operator new(size_t ASize, size_t ADataSize);
  uint8_t* Data() { return reinterpret_cast<uint8_t*>(this + 1); }
  const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(this + 1); }

  TdxFormatterPosition FFirstPos;
  TdxFormatterPosition FLastPos;
  int32_t FLastStartRunIndex = 0;
  int32_t FTop = 0;
  int32_t FCount = 0;
  uint32_t FSize = 0;
};

// The compact form of a far column's rows: a row object costs more than its
// packed boxes, and a long document has hundreds of thousands of them. Each
// row is written as deltas against the row before, its boxes packed after
// it; Unpack makes the rows again, equal in class, bounds, paragraph,
// metrics and flags, each with its boxes packed.
class TdxPackedColumnRows {
public:
  ~TdxPackedColumnRows();
  // The rows packed, or none unless every row is a plain row with no
  // decorations, no number and no holder but the list, whose boxes are
  // packed or would pack.
  static std::unique_ptr<TdxPackedColumnRows> Pack(const TdxRowCollection& ARows);
  TdxPackedColumnRows(const TdxPackedColumnRows&) = delete;
  TdxPackedColumnRows& operator=(const TdxPackedColumnRows&) = delete;

  // Appends the rows, new, to ARows.
  void Unpack(TdxRowCollection& ARows) const;
  void MoveVertically(int32_t ADeltaY) { FDeltaY += ADeltaY; }
  // What a column asks of its first and last row.
  const TdxFormatterPosition& FirstPos() const { return FFirstPos; }
  const TdxFormatterPosition& LastPos() const { return FLastPos; }
  int32_t LastStartRunIndex() const { return FLastStartRunIndex; }
  size_t ByteCount() const { return FSize; }

private:
  // The bytes live in the box storage, in blocks chained from the first:
  // packed on the layout worker and freed on any thread, room of the heap
  // would stay with the worker's share of it (see BoxStorage.h).
  struct TBlock;
  TdxPackedColumnRows() = default;

  TBlock* FFirstBlock = nullptr;
  uint32_t FSize = 0;
  TdxFormatterPosition FFirstPos;
  TdxFormatterPosition FLastPos;
  int32_t FLastStartRunIndex = 0;
  int32_t FCount = 0;
  int32_t FDeltaY = 0;
};

// Packs the rows of the page's main text, after dropping the measured boxes
// that the paragraphs before AParagraphLimit keep for the next layout (they
// measure again when laid out again): the rows hold the only references then.
// A column packs its rows with their boxes where it can, else each row packs
// its boxes. Paragraphs with floating objects or frames keep theirs. Under
// the layout's token, on a page the formatter is done with; the number of
// rows packed either way.
int32_t PackPageRowBoxes(TdxPage* APage, int32_t AParagraphLimit);

// Whether the box is of a class a row packs.
bool IsPackedBoxClass(const TdxBox* ABox);

} // namespace zendrel
