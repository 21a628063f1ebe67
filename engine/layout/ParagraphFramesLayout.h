// The paragraph frames already placed on the current page, and how a frame
// cuts the free intervals of a row.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Types.h"

namespace zendrel {

class TdxParagraphFrameBox;
class TdxParagraphFrameBoxList;
class TdxSimpleParagraph;
class TdxTextAreaCollectionEx;

// The run a frame starts at: its paragraph's first; MaxInt when the
// paragraph is gone.
int32_t FrameStartRunIndex(const TdxParagraphFrameBox* AFrame);

// Order frame boxes by their X (their Y): -1, 0 or 1.
struct TRectangularFrameXComparer {
  int32_t Compare(const TdxParagraphFrameBox* ALeft, const TdxParagraphFrameBox* ARight) const;
};

struct TRectangularFrameYComparer {
  int32_t Compare(const TdxParagraphFrameBox* ALeft, const TdxParagraphFrameBox* ARight) const;
};

class TdxParagraphFramesLayout {
public:
  TdxParagraphFramesLayout();
  TdxParagraphFramesLayout(const TdxParagraphFramesLayout&) = delete;
  TdxParagraphFramesLayout& operator=(const TdxParagraphFramesLayout&) = delete;
  ~TdxParagraphFramesLayout();

  // In the order they were placed; the list holds a reference on each.
  const TdxParagraphFrameBoxList& Items() const { return *FItems; }
  bool IsEmpty() const;

  // Nothing when the box is there already.
  void AddParagraphFrameBox(TdxParagraphFrameBox* ABox);
  // A frame of the paragraph's piece table covers the paragraph.
  bool ContainsParagraph(const TdxSimpleParagraph* AParagraph) const;
  // The first frame that starts at the paragraph's index, of any piece table.
  TdxParagraphFrameBox* GetFloatingObject(const TdxSimpleParagraph* AParagraph) const;
  // The frames whose extended bounds meet ABounds (at least 1 high), by X.
  std::unique_ptr<TdxParagraphFrameBoxList> GetObjectsInRectangle(const TRect& ABounds) const;
  // Takes AFrame's room out of AResult; AProcessed holds the frames of the
  // row treated so far and gains AFrame.
  void ProcessParagraphFrame(TdxParagraphFrameBox* AFrame, TdxParagraphFrameBoxList& AProcessed,
                             TdxTextAreaCollectionEx& AResult, const TRect& AInitialBounds) const;
  // Drops the frames that start at ARunIndex or later and unlocks them.
  void ClearParagraphFrames(int32_t ARunIndex);
  void Clear();

private:
  std::unique_ptr<TdxParagraphFrameBoxList> FItems;
};

} // namespace zendrel
