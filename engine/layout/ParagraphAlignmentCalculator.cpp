#include "engine/layout/ParagraphAlignmentCalculator.h"

#include <algorithm>
#include <cstdlib>

#include "engine/formatting/ParagraphFormatting.h"
#include "engine/layout/BoxCollections.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"

namespace zendrel {

namespace {

void SetLeft(TdxBox* ABox, int32_t ALeft, int32_t AWidth) {
  TRect bounds = ABox->Bounds();
  bounds.Left = ALeft;
  bounds.Right = WrapAdd(ALeft, AWidth);
  ABox->SetBounds(bounds);
}

} // namespace

TdxParagraphAlignmentCalculatorBase* TdxParagraphAlignmentCalculatorBase::GetAlignmentCalculator(
    TdxRichEditParagraphAlignment AAlignment) {
  // Stateless, so one of each serves every thread.
  static TdxParagraphLeftAlignmentCalculator left;
  static TdxParagraphRightAlignmentCalculator right;
  static TdxParagraphCenterAlignmentCalculator center;
  static TdxParagraphJustifyAlignmentCalculator justify;
  switch (AAlignment) {
  case TdxRichEditParagraphAlignment::Left:
    return &left;
  case TdxRichEditParagraphAlignment::Right:
    return &right;
  case TdxRichEditParagraphAlignment::Center:
    return &center;
  default:
    return &justify;
  }
}

int32_t TdxParagraphAlignmentCalculatorBase::NaturalWidth(TdxBoxCollection* ABoxes,
                                                          int32_t AIndex) {
  TdxBox* box = ABoxes->GetItem(AIndex);
  return box->HasSpaceBox() ? box->GetMinWidth() : box->Bounds().Width();
}

int32_t TdxParagraphAlignmentCalculatorBase::PlaceFrom(int32_t AX, TdxBoxCollection* ABoxes,
                                                       int32_t AFirst, int32_t ALast) {
  for (int32_t i = AFirst; i <= ALast; ++i) {
    const int32_t width = NaturalWidth(ABoxes, i);
    SetLeft(ABoxes->GetItem(i), AX, width);
    AX = WrapAdd(AX, width);
  }
  return AX;
}

int32_t TdxParagraphAlignmentCalculatorBase::LastVisibleBox(TdxBoxCollection* ABoxes,
                                                            int32_t AFirst, int32_t ALast) {
  for (int32_t i = ALast; i >= AFirst; --i)
    if (ABoxes->GetItem(i)->IsVisible())
      return i;
  return AFirst - 1;
}

bool TdxParagraphAlignmentCalculatorBase::Overflows(const TRect& ABounds, TdxBoxCollection* ABoxes,
                                                    int32_t AFirst, int32_t ALastVisible) {
  return ALastVisible > AFirst && ABoxes->GetItem(ALastVisible)->Bounds().Right > ABounds.Right;
}

void TdxParagraphAlignmentCalculatorBase::StretchBreakMark(const TRect& ARowBounds,
                                                           TdxBoxCollection* ABoxes) {
  const int32_t count = ABoxes->Count();
  if (count == 0)
    return;
  TdxBox* last = ABoxes->GetItem(count - 1);
  if (!last->IsSectionMarkBox() && !last->IsPageBreakBox() && !last->IsColumnBreakBox())
    return;
  const int32_t start =
      count > 1 ? ABoxes->GetItem(count - 2)->Bounds().Right : GetAlignmentOrigin(ARowBounds);
  const int64_t distance = std::llabs(int64_t(ARowBounds.Right) - start);
  SetLeft(last, std::min(ARowBounds.Right, start),
          int32_t(std::clamp<int64_t>(distance, 1, MaxInt)));
}

void TdxParagraphAlignmentCalculatorBase::AlignRow(TdxSimpleRow* ARow) {
  TdxRowBoxRangeCollection* ranges = ARow->InnerBoxRanges();
  if (ranges && ranges->Count() > 0)
    AlignMultipartRow(ARow->Bounds(), ARow);
  else
    AlignRow(ARow->Bounds(), ARow);
}

void TdxParagraphAlignmentCalculatorBase::AlignRow(const TRect& ARowBounds, TdxSimpleRow* ARow) {
  TdxBoxCollection* boxes = ARow->Boxes();
  AlignRowCore(ARowBounds, ARow->TextOffset(), boxes, 0, boxes->Count() - 1,
               ARow->ShouldProcessLayoutDependentText());
  StretchBreakMark(ARowBounds, boxes);
  AlignNumberingListBox(ARow->GetNumberingListBox(), boxes->First());
}

void TdxParagraphAlignmentCalculatorBase::AlignMultipartRow(const TRect& ARowBounds,
                                                            TdxSimpleRow* ARow) {
  TdxBoxCollection* boxes = ARow->Boxes();
  TdxRowBoxRangeCollection* ranges = ARow->InnerBoxRanges();
  for (int32_t i = 0; i < ranges->Count(); ++i) {
    const TdxRowBoxRange* range = (*ranges)[i];
    AlignRowCore(range->Bounds(), ARow->TextOffset(), boxes, range->FirstBoxIndex(),
                 range->LastBoxIndex(), ARow->ShouldProcessLayoutDependentText());
  }
  StretchBreakMark(ARowBounds, boxes);
  AlignNumberingListBox(ARow->GetNumberingListBox(), boxes->First());
}

void TdxParagraphAlignmentCalculatorBase::AlignNumberingListBox(
    TdxNumberingListBox* ANumberingListBox, TdxBox* AFirstRowBox) {
  if (!ANumberingListBox || !AFirstRowBox)
    return;
  TRect bounds = ANumberingListBox->Bounds();
  const int32_t width = bounds.Width();
  bounds.Right = AFirstRowBox->Bounds().Left;
  bounds.Left = WrapSub(bounds.Right, width);
  ANumberingListBox->SetBounds(bounds);
}

// ---- Left ------------------------------------------------------------------------

void TdxParagraphLeftAlignmentCalculator::AlignRowCore(const TRect& ABounds, int32_t ATextOffset,
                                                       TdxBoxCollection* ABoxes,
                                                       int32_t AStartIndex, int32_t AEndIndex,
                                                       bool) {
  PlaceFrom(WrapAdd(ABounds.Left, ATextOffset), ABoxes, AStartIndex, AEndIndex);
}

// ---- Right -----------------------------------------------------------------------

void TdxParagraphRightAlignmentCalculator::AlignRowCore(const TRect& ABounds, int32_t ATextOffset,
                                                        TdxBoxCollection* ABoxes,
                                                        int32_t AStartIndex, int32_t AEndIndex,
                                                        bool AHasLayoutDependentText) {
  if (AEndIndex < AStartIndex)
    return;
  const int32_t visible = LastVisibleBox(ABoxes, AStartIndex, AEndIndex);
  if (Overflows(ABounds, ABoxes, AStartIndex, visible)) {
    PlaceFrom(WrapAdd(ABounds.Left, ATextOffset), ABoxes, AStartIndex, AEndIndex);
    if (!AHasLayoutDependentText || Overflows(ABounds, ABoxes, AStartIndex, visible))
      return;
  }
  PlaceFrom(ABounds.Right, ABoxes, visible + 1, AEndIndex);
  int32_t x = ABounds.Right;
  for (int32_t i = visible; i >= AStartIndex; --i) {
    const int32_t width = NaturalWidth(ABoxes, i);
    x = std::max(ABounds.Left, WrapSub(x, width));
    SetLeft(ABoxes->GetItem(i), x, width);
  }
}

// ---- Centre ----------------------------------------------------------------------

void TdxParagraphCenterAlignmentCalculator::AlignRowCore(const TRect& ABounds, int32_t ATextOffset,
                                                         TdxBoxCollection* ABoxes,
                                                         int32_t AStartIndex, int32_t AEndIndex,
                                                         bool AHasLayoutDependentText) {
  if (AEndIndex < AStartIndex)
    return;
  const int32_t visible = LastVisibleBox(ABoxes, AStartIndex, AEndIndex);
  if (Overflows(ABounds, ABoxes, AStartIndex, visible)) {
    PlaceFrom(WrapAdd(ABounds.Left, ATextOffset), ABoxes, AStartIndex, AEndIndex);
    if (!AHasLayoutDependentText || Overflows(ABounds, ABoxes, AStartIndex, visible))
      return;
  }
  int64_t sum = 0;
  for (int32_t i = AStartIndex; i <= visible; ++i)
    sum += NaturalWidth(ABoxes, i);
  const int64_t centred = (int64_t(ABounds.Left) + ABounds.Right + ATextOffset - sum) / 2;
  const int32_t x = int32_t(std::clamp<int64_t>(centred, ABounds.Left, MaxInt));
  PlaceFrom(PlaceFrom(x, ABoxes, AStartIndex, visible), ABoxes, visible + 1, AEndIndex);
}

// ---- Justify ---------------------------------------------------------------------

void TdxParagraphJustifyAlignmentCalculator::AlignRowCore(const TRect& ABounds, int32_t ATextOffset,
                                                          TdxBoxCollection* ABoxes,
                                                          int32_t AStartIndex, int32_t AEndIndex,
                                                          bool AHasLayoutDependentText) {
  if (AEndIndex < AStartIndex)
    return;
  const int32_t left = WrapAdd(ABounds.Left, ATextOffset);
  auto isParagraphMark = [ABoxes](int32_t AIndex) {
    return dynamic_cast<TdxParagraphMarkBox*>(ABoxes->GetItem(AIndex)) != nullptr;
  };
  if (isParagraphMark(AEndIndex) || (AEndIndex > AStartIndex && isParagraphMark(AEndIndex - 1))) {
    PlaceFrom(left, ABoxes, AStartIndex, AEndIndex);
    return;
  }
  const int32_t visible = LastVisibleBox(ABoxes, AStartIndex, AEndIndex);
  if (Overflows(ABounds, ABoxes, AStartIndex, visible)) {
    PlaceFrom(left, ABoxes, AStartIndex, AEndIndex);
    if (!AHasLayoutDependentText || Overflows(ABounds, ABoxes, AStartIndex, visible))
      return;
  }
  PlaceFrom(ABounds.Right, ABoxes, visible + 1, AEndIndex);

  // Text up to the first word after the last tab keeps left alignment.
  int32_t lastLeft = AStartIndex - 1;
  int32_t lowestWord = visible;
  for (int32_t i = visible; i >= AStartIndex; --i) {
    TdxBox* box = ABoxes->GetItem(i);
    if (box->IsTabSpaceBox()) {
      lastLeft = lowestWord;
      break;
    }
    if (!box->HasSpaceBox())
      lowestWord = i;
  }

  int64_t spaces = 0;
  int64_t total = 0;
  for (int32_t i = lastLeft + 1; i <= visible; ++i) {
    total += NaturalWidth(ABoxes, i);
    if (ABoxes->GetItem(i)->HasSpaceBox())
      spaces += ABoxes->GetItem(i)->GetMinWidth();
  }
  if (spaces == 0) {
    GetAlignmentCalculator(TdxRichEditParagraphAlignment::Left)
        ->AlignRowCore(ABounds, ATextOffset, ABoxes, AStartIndex, AEndIndex,
                       AHasLayoutDependentText);
    return;
  }
  int32_t x = PlaceFrom(left, ABoxes, AStartIndex, lastLeft);
  const int64_t extra = int64_t(ABounds.Right) - x - total;
  int64_t accumulator = 0;
  for (int32_t i = lastLeft + 1; i <= visible; ++i) {
    TdxBox* box = ABoxes->GetItem(i);
    int32_t width = NaturalWidth(ABoxes, i);
    if (box->HasSpaceBox()) {
      accumulator += extra * box->GetMinWidth();
      const int64_t add = accumulator / spaces;
      accumulator %= spaces;
      width = ClampToInt32(int64_t(box->GetMinWidth()) + add);
    }
    SetLeft(box, x, width);
    x = WrapAdd(x, width);
  }
}

} // namespace zendrel
