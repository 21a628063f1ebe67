/*
 * Keeps the paragraph frames placed so far and uses them to cut the free horizontal intervals of a
 * row. A row asks GetObjectsInRectangle for the frames it meets, sorted by X, and
 * ProcessParagraphFrame then takes one frame's room out of the row's text areas. The list of
 * processed frames passes from call to call, so the order of calls affects the result. Frames are
 * also looked up by paragraph and dropped by start run when layout goes back.
 */
#include "engine/layout/ParagraphFramesLayout.h"

#include <algorithm>
#include <vector>

#include "engine/formatting/FrameProperties.h"
#include "engine/layout/HorizontalPositionController.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"

namespace zendrel {

namespace {

// Compares instead of subtracting, so values far apart can't overflow.
int32_t CompareInts(int32_t ALeft, int32_t ARight) {
  return ALeft < ARight ? -1 : (ALeft > ARight ? 1 : 0);
}

TdxParagraphFrameTextWrapType WrapTypeOf(const TdxParagraphFrameBox* AFrame) {
  // The start run is tested first, so GetParagraph isn't reached with a paragraph index outside
  // the collection; such a frame wraps as Auto.
  if (FrameStartRunIndex(AFrame) == MaxInt || !AFrame->HasFrameProperties())
    return TdxParagraphFrameTextWrapType::Auto;
  return AFrame->GetParagraph()->GetMergedFrameProperties()->Info()->TextWrapType();
}

// As for floating objects: touching sides count, the top and the bottom
// do not.
bool FrameMeets(const TRect& AFrame, const TRect& B) {
  // A frame spanning 100 to 200 across meets a rectangle starting at 200, but a frame whose bottom
  // is 50 doesn't meet one whose top is 50.
  return AFrame.Left <= B.Right && B.Left <= AFrame.Right && AFrame.Top < B.Bottom &&
         B.Top < AFrame.Bottom;
}

} // namespace

int32_t FrameStartRunIndex(const TdxParagraphFrameBox* AFrame) {
  const TdxSimpleParagraphCollection* paragraphs = AFrame->PieceTable()->Paragraphs();
  if (AFrame->ParagraphIndex() < 0 || AFrame->ParagraphIndex() >= paragraphs->Count())
    return MaxInt;
  return AFrame->GetParagraph()->FirstRunIndex();
}

int32_t TRectangularFrameXComparer::Compare(const TdxParagraphFrameBox* ALeft,
                                            const TdxParagraphFrameBox* ARight) const {
  return CompareInts(ALeft->X(), ARight->X());
}

int32_t TRectangularFrameYComparer::Compare(const TdxParagraphFrameBox* ALeft,
                                            const TdxParagraphFrameBox* ARight) const {
  return CompareInts(ALeft->Y(), ARight->Y());
}

TdxParagraphFramesLayout::TdxParagraphFramesLayout()
    : FItems(std::make_unique<TdxParagraphFrameBoxList>()) {}

TdxParagraphFramesLayout::~TdxParagraphFramesLayout() = default;

bool TdxParagraphFramesLayout::IsEmpty() const {
  return FItems->Empty();
}

void TdxParagraphFramesLayout::AddParagraphFrameBox(TdxParagraphFrameBox* ABox) {
  // Keeps a frame from being listed twice, which would make rows process it twice.
  if (FItems->IndexOf(ABox) < 0)
    FItems->Add(ABox);
}

bool TdxParagraphFramesLayout::ContainsParagraph(const TdxSimpleParagraph* AParagraph) const {
  const int32_t index = AParagraph->Index();
  for (int32_t i = 0; i < FItems->Count(); ++i) {
    const TdxParagraphFrameBox* frame = FItems->GetItem(i);
    // Both ends of the paragraph range count: a frame over paragraphs 4 to 6 contains 4, 5 and 6.
    // The piece table must match too, since indexes repeat between piece tables.
    if (static_cast<TdxCustomPieceTable*>(frame->PieceTable()) == AParagraph->PieceTable() &&
        frame->ParagraphIndex() <= index && index <= frame->LastParagraphIndex())
      return true;
  }
  return false;
}

TdxParagraphFrameBox*
TdxParagraphFramesLayout::GetFloatingObject(const TdxSimpleParagraph* AParagraph) const {
  // A header's frames share the layout with the body's: paragraph indexes
  // alone would mix them up.
  for (int32_t i = 0; i < FItems->Count(); ++i) {
    TdxParagraphFrameBox* frame = FItems->GetItem(i);
    // Only the frame's first paragraph matches: a frame over 4 to 6 is found for 4, not for 5.
    if (frame->ParagraphIndex() == AParagraph->Index() &&
        static_cast<TdxCustomPieceTable*>(frame->PieceTable()) == AParagraph->PieceTable())
      return frame;
  }
  return nullptr;
}

std::unique_ptr<TdxParagraphFrameBoxList>
TdxParagraphFramesLayout::GetObjectsInRectangle(const TRect& ABounds) const {
  TRect bounds = ABounds;
  // A rectangle from 100 to 100 becomes 100 to 101; without this, a frame whose top is 100 would
  // fail the strict vertical test.
  bounds.Bottom = std::max(bounds.Bottom, bounds.Top + 1);
  std::vector<TdxParagraphFrameBox*> found;
  for (int32_t i = 0; i < FItems->Count(); ++i) {
    TdxParagraphFrameBox* frame = FItems->GetItem(i);
    if (FrameMeets(frame->ExtendedBounds(), bounds))
      found.push_back(frame);
  }
  TRectangularFrameXComparer comparer;
  // Stable, so frames with equal X stay in the order they were placed. The key is X, although the
  // selection above goes by the extended bounds.
  std::stable_sort(
      found.begin(), found.end(),
      [&comparer](const TdxParagraphFrameBox* ALeft, const TdxParagraphFrameBox* ARight) {
        return comparer.Compare(ALeft, ARight) < 0;
      });
  auto result = std::make_unique<TdxParagraphFrameBoxList>();
  for (TdxParagraphFrameBox* frame : found)
    result->Add(frame);
  return result;
}

void TdxParagraphFramesLayout::ProcessParagraphFrame(TdxParagraphFrameBox* AFrame,
                                                     TdxParagraphFrameBoxList& AProcessed,
                                                     TdxTextAreaCollectionEx& AResult,
                                                     const TRect& AInitialBounds) const {
  const TRect& extended = AFrame->ExtendedBounds();
  int32_t leftLimit = AInitialBounds.Left;
  int32_t rightLimit = AInitialBounds.Right;
  for (int32_t i = 0; i < AProcessed.Count(); ++i) {
    const TRect& otherExtended =
        static_cast<TdxParagraphFrameBox*>(AProcessed.GetItem(i))->ExtendedBounds();
    // Narrows the limits to the nearest processed frames on either side. Frames that touch or
    // overlap this one leave the limits alone.
    if (otherExtended.Right < extended.Left)
      leftLimit = std::max(leftLimit, otherExtended.Right);
    if (otherExtended.Left > extended.Right)
      rightLimit = std::min(rightLimit, otherExtended.Left);
  }
  // Added after the loop, so the frame isn't compared with itself, and added for None as well, so
  // it still limits later frames.
  AProcessed.Add(AFrame);
  const TdxParagraphFrameTextWrapType wrap = WrapTypeOf(AFrame);
  if (wrap != TdxParagraphFrameTextWrapType::None)
    AResult.Remove(TdxTextArea::Create(extended.Left, extended.Right));
  // Clears the whole stretch between the neighbours. In a row from 0 to 1000 with a processed
  // frame at 700 to 900, a frame at 300 to 500 removes 0 to 700.
  if (wrap == TdxParagraphFrameTextWrapType::NotBeside)
    AResult.Remove(TdxTextArea::Create(leftLimit, rightLimit));
}

void TdxParagraphFramesLayout::ClearParagraphFrames(int32_t ARunIndex) {
  // Runs backwards because Delete shifts the later items down. A frame whose paragraph is gone
  // reports MaxInt as its start run, so it is dropped for every ARunIndex.
  for (int32_t i = FItems->Count() - 1; i >= 0; --i) {
    TdxParagraphFrameBox* frame = FItems->GetItem(i);
    if (FrameStartRunIndex(frame) >= ARunIndex) {
      frame->SetLockPosition(false);
      FItems->Delete(i);
    }
  }
}

void TdxParagraphFramesLayout::Clear() {
  FItems->Clear();
}

} // namespace zendrel
