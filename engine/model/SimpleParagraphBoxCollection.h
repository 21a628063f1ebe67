// The cache of one paragraph's measured layout boxes, as the paragraph owns
// it: the layout fills it and keeps it while the paragraph does not change;
// the paragraph invalidates it whenever its formatting or its runs' change.
// The boxes themselves come with the layout.
#pragma once

#include <cstdint>

namespace zendrel {

class TdxSimpleParagraphBoxCollection {
public:
  TdxSimpleParagraphBoxCollection() = default;
  TdxSimpleParagraphBoxCollection(const TdxSimpleParagraphBoxCollection&) = delete;
  TdxSimpleParagraphBoxCollection& operator=(const TdxSimpleParagraphBoxCollection&) = delete;
  virtual ~TdxSimpleParagraphBoxCollection() = default;

  // The boxes are up to date.
  virtual bool IsValid() const { return FParagraphStartRunIndex >= 0; }
  virtual void Clear() { FParagraphStartRunIndex = -1; }
  virtual bool ContainsFloatingObjectAnchorBox() const { return false; }
  // The number of measured boxes.
  virtual int32_t Count() const { return 0; }
  // The layout measures the paragraph again.
  virtual void InvalidateBoxes() { FParagraphStartRunIndex = -1; }

  // -1 while the cache is invalid; the layout sets it once it has measured.
  int32_t ParagraphStartRunIndex() const { return FParagraphStartRunIndex; }
  void SetParagraphStartRunIndex(int32_t AValue) { FParagraphStartRunIndex = AValue; }

private:
  int32_t FParagraphStartRunIndex = -1;
};

} // namespace zendrel
