/*
 * Keeps a paragraph's measured boxes and makes more on request by running a suspended character
 * pass one batch at a time. Callers use indexes of the whole paragraph, and FFirstIndex is
 * subtracted before the inner collection is read. Dropping the pass early sets FPartial and
 * releasing leading boxes raises FFirstIndex; either makes the cache invalid until Clear resets
 * both. Readers such as Count and FindBox may run the pass although they are const, so the inner
 * collection can grow under them.
 */
#include "engine/layout/ParagraphBoxCollection.h"

#include <algorithm>

#include "engine/layout/BoxInfo.h"
#include "engine/layout/PackedRowBoxes.h"
#include "engine/layout/ParagraphCharacterFormatter.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/SimpleParagraph.h"

namespace zendrel {

TdxParagraphBoxCollection::TdxParagraphBoxCollection() = default;

TdxParagraphBoxCollection::~TdxParagraphBoxCollection() = default;

void TdxParagraphBoxCollection::Register() {
  TdxSimpleParagraphBoxCollection::SetFactory(
      []() -> std::unique_ptr<TdxSimpleParagraphBoxCollection> {
        return std::make_unique<TdxParagraphBoxCollection>();
      });
}

IdxBox* TdxParagraphBoxCollection::GetItem(int32_t AIndex) const {
  FView.Box = (*this)[AIndex];
  return &FView;
}

bool TdxParagraphBoxCollection::IsValid() const {
  if (FPartial || FFirstIndex > 0 || !TdxSimpleParagraphBoxCollection::IsValid())
    return false;
  return !FWaitingPass || WaitingPassCanGoOn();
}

bool TdxParagraphBoxCollection::WaitingPassCanGoOn() const {
  // Runs that came or went before the paragraph moved the runs under the
  // pass; a paragraph out of its piece table (kept by the history) has
  // none there.
  return TdxSimpleParagraphBoxCollection::IsValid() &&
         (!Owner() || (Owner()->Parent() && Owner()->FirstRunIndex() == FWaitingPassStartRunIndex));
}

int32_t TdxParagraphBoxCollection::Count() const {
  // No box has the index MaxInt, so the pass runs to its end. If its runs have moved it is dropped
  // instead, and the count covers just the boxes made so far.
  if (FWaitingPass)
    MakeBoxes(MaxInt);
  return FFirstIndex + FBoxCollection.Count();
}

bool TdxParagraphBoxCollection::MakeBoxes(int32_t AIndex) const {
  if (!FWaitingPass)
    return false;
  // A pass over runs that changed since it began would read other text.
  if (!WaitingPassCanGoOn()) {
    DropWaitingPass();
    return false;
  }
  // With 100 boxes released and 50 kept, index 150 gives 150 - 100 = 50, not below 50, so another
  // batch runs. FormatBoxes answers true at the paragraph's end, which ends the pass and the loop.
  while (FWaitingPass && AIndex - FFirstIndex >= FBoxCollection.Count())
    if (FWaitingPass->FormatBoxes(MeasuredBatch))
      FWaitingPass.reset();
  return AIndex - FFirstIndex < FBoxCollection.Count();
}

void TdxParagraphBoxCollection::DropWaitingPass() const {
  if (!FWaitingPass)
    return;
  FWaitingPass.reset();
  FPartial = true;
}

int32_t TdxParagraphBoxCollection::FindBox(const TdxFormatterPosition& APos) const {
  // Asks for one box past the last, which is one more batch or the end of the pass, until a box
  // reaches APos.
  while (FWaitingPass && (FBoxCollection.Empty() || FBoxCollection.Last()->EndPos() < APos))
    MakeBoxes(FFirstIndex + FBoxCollection.Count());
  // Relies on box ends in ascending order. With ends 5, 9 and 14 and APos 9, the search settles on
  // index 1, as 9 is not before 9.
  int32_t low = 0;
  int32_t high = FBoxCollection.Count();
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (FBoxCollection.GetItem(middle)->EndPos() < APos)
      low = middle + 1;
    else
      high = middle;
  }
  // A position past the last box leaves low equal to the count, so it is pulled back to the last
  // box; an empty collection gives 0.
  low = std::min(low, std::max(0, FBoxCollection.Count() - 1));
  if (FFirstIndex > 0 && low == 0 && !FBoxCollection.Empty() &&
      APos < FBoxCollection.GetItem(0)->StartPos())
    return -1;
  return FFirstIndex + low;
}

void TdxParagraphBoxCollection::SetWaitingPass(
    std::unique_ptr<TdxParagraphCharacterFormatter> APass) {
  FWaitingPass = std::move(APass);
  FWaitingPassStartRunIndex = Owner() ? Owner()->FirstRunIndex() : -1;
  FMeasuredInBatches = true;
}

void TdxParagraphBoxCollection::UseMeasurer(TdxBoxMeasurer* AMeasurer) {
  if (FWaitingPass)
    FWaitingPass->OnNewMeasurementAndDrawingStrategyChanged(AMeasurer);
}

void TdxParagraphBoxCollection::ReleaseBoxesBefore(const TdxFormatterPosition& APos) {
  // A cell's paragraph keeps its boxes: the table's widths read them.
  if (!FMeasuredInBatches || (Owner() && Owner()->IsInCell()))
    return;
  // One box stays: the rows' searches start from the last kept one.
  const int32_t last = FBoxCollection.Count() - 1;
  // Stops at the first box that must stay, so what leaves is an unbroken stretch from the front
  // and one offset is enough for the rest.
  int32_t count = 0;
  while (count < last) {
    TdxBox* box = FBoxCollection.GetItem(count);
    if (!(box->EndPos() < APos) || !IsPackedBoxClass(box))
      break;
    ++count;
  }
  if (count == 0)
    return;
  // Both change together: after 3 boxes go, index 7 is found at inner place 4.
  FBoxCollection.DeleteFirst(count);
  FFirstIndex += count;
}

bool TdxParagraphBoxCollection::TBoxView::IsLineBreak() const {
  return Box->IsLineBreak();
}

bool TdxParagraphBoxCollection::TBoxView::IsNotWhiteSpaceBox() const {
  return Box->IsNotWhiteSpaceBox();
}

TRect TdxParagraphBoxCollection::TBoxView::Bounds() const {
  return Box->Bounds();
}

void TdxParagraphBoxCollection::Add(TdxBox* ABox) {
  FBoxCollection.Add(ABox);
}

void TdxParagraphBoxCollection::Clear() {
  // Reset directly and not through DropWaitingPass, which would mark the emptied cache as partial.
  FWaitingPass.reset();
  FWaitingPassStartRunIndex = -1;
  FFirstIndex = 0;
  FPartial = false;
  FMeasuredInBatches = false;
  FBoxCollection.Clear();
  FNumberingListBox = nullptr;
  TdxSimpleParagraphBoxCollection::Clear();
}

TdxNumberingListBox* TdxParagraphBoxCollection::NumberingListBox() const {
  return static_cast<TdxNumberingListBox*>(FNumberingListBox.Get());
}

void TdxParagraphBoxCollection::SetNumberingListBox(TdxNumberingListBox* AValue) {
  FNumberingListBox = AValue;
}

void TdxParagraphBoxCollection::InvalidateBoxes() {
  DropWaitingPass();
  TdxSimpleParagraphBoxCollection::InvalidateBoxes();
}

void TdxParagraphBoxCollection::OffsetRunIndices(int32_t ADelta) {
  // The pass reads its text by run index, so it can't follow the shift; the boxes already made
  // can, and are moved below.
  DropWaitingPass();
  for (int32_t i = 0; i < FBoxCollection.Count(); ++i)
    FBoxCollection.GetItem(i)->OffsetRunIndices(ADelta);
  // The number points at the paragraph's mark run, which moves as well.
  if (FNumberingListBox)
    FNumberingListBox->OffsetRunIndices(ADelta);
}

TdxBox* TdxParagraphBoxCollection::GetBox(const TdxBoxInfo& ABoxInfo) const {
  // A linear scan over the boxes kept: a paragraph holds few boxes, and this
  // runs only when its cache is reused.
  for (int32_t i = 0; i < FBoxCollection.Count(); ++i) {
    TdxBox* box = FBoxCollection.GetItem(i);
    if (box->StartPos() == ABoxInfo.StartPos() && box->EndPos() == ABoxInfo.EndPos())
      return box;
  }
  return nullptr;
}

} // namespace zendrel
