// The cache of one paragraph's measured layout boxes, as the paragraph owns
// it: the layout fills it and keeps it while the paragraph does not change;
// the paragraph invalidates it whenever its formatting or its runs' change.
// The boxes themselves come with the layout, which registers the factory of
// its caches; until then a paragraph gets this plain cache without boxes.
#pragma once

#include <cstdint>
#include <memory>

namespace zendrel {

class TdxSimpleParagraph;

class TdxSimpleParagraphBoxCollection {
public:
  TdxSimpleParagraphBoxCollection() = default;
  TdxSimpleParagraphBoxCollection(const TdxSimpleParagraphBoxCollection&) = delete;
  TdxSimpleParagraphBoxCollection& operator=(const TdxSimpleParagraphBoxCollection&) = delete;
  virtual ~TdxSimpleParagraphBoxCollection() = default;

  // The boxes are up to date: measured, and not outdated since by a reset
  // of the paragraphs from an earlier one to the end.
  virtual bool IsValid() const;
  // Removes the boxes and invalidates.
  virtual void Clear() { FParagraphStartRunIndex = -1; }
  virtual bool ContainsFloatingObjectAnchorBox() const { return false; }
  // The number of measured boxes.
  virtual int32_t Count() const { return 0; }
  // The layout measures the paragraph again; the boxes stay until then.
  virtual void InvalidateBoxes() { FParagraphStartRunIndex = -1; }
  // Adds ADelta to the run indexes of every box.
  virtual void OffsetRunIndices(int32_t) {}

  // -1 while the cache is invalid; the layout sets it once it has measured.
  int32_t ParagraphStartRunIndex() const { return FParagraphStartRunIndex; }
  // While the cache is valid the boxes follow the paragraph when runs before
  // it come or go.
  void SetParagraphStartRunIndex(int32_t AValue);

  // The factory of the layout's caches; nil restores the plain cache.
  using TFactory = std::unique_ptr<TdxSimpleParagraphBoxCollection> (*)();
  static void SetFactory(TFactory AFactory);
  static std::unique_ptr<TdxSimpleParagraphBoxCollection> Create();

  // The paragraph whose boxes these are (nil for a cache of its own).
  void SetOwner(const TdxSimpleParagraph* AOwner) { FOwner = AOwner; }
  const TdxSimpleParagraph* Owner() const { return FOwner; }
  uint64_t MeasuredStamp() const { return FMeasuredStamp; }
  // The stamp boxes measured now get; NewStamp starts a later one.
  static uint64_t CurrentStamp();
  static uint64_t NewStamp();

private:
  const TdxSimpleParagraph* FOwner = nullptr;
  int32_t FParagraphStartRunIndex = -1;
  // When the boxes were measured (CurrentStamp then).
  uint64_t FMeasuredStamp = 0;
};

} // namespace zendrel
