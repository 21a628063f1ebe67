// Places the boxes of a finished row horizontally for left, right, centred
// and justified paragraphs. Space boxes keep the width they had before
// justification as their minimum width, and every placement starts from it,
// so aligning a row again gives the same result.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

namespace zendrel {

class TdxBox;
class TdxBoxCollection;
class TdxNumberingListBox;
class TdxSimpleRow;
enum class TdxRichEditParagraphAlignment : uint8_t;

class TdxParagraphAlignmentCalculatorBase {
public:
  virtual ~TdxParagraphAlignmentCalculatorBase() = default;

  // The shared calculator of the alignment; Justify (and anything unknown)
  // gets the justifying one.
  static TdxParagraphAlignmentCalculatorBase*
  GetAlignmentCalculator(TdxRichEditParagraphAlignment AAlignment);

  // Places boxes AStartIndex..AEndIndex inside ABounds.
  virtual void AlignRowCore(const TRect& ABounds, int32_t ATextOffset, TdxBoxCollection* ABoxes,
                            int32_t AStartIndex, int32_t AEndIndex,
                            bool AHasLayoutDependentText) = 0;
  // Where a lone break mark starts.
  virtual int32_t GetAlignmentOrigin(const TRect& ABounds) const { return ABounds.Left; }

  // The whole row, or each of its box ranges; then the break mark that ends
  // it spans the rest of the row, and the list number moves in front of the
  // first box.
  void AlignRow(TdxSimpleRow* ARow);
  void AlignRow(const TRect& ARowBounds, TdxSimpleRow* ARow);
  void AlignMultipartRow(const TRect& ARowBounds, TdxSimpleRow* ARow);
  // A final section, page or column break box fills the rest of the row,
  // at least 1 wide.
  void StretchBreakMark(const TRect& ARowBounds, TdxBoxCollection* ABoxes);
  // The number keeps its width and top and ends where the row's first box
  // starts.
  static void AlignNumberingListBox(TdxNumberingListBox* ANumberingListBox, TdxBox* AFirstRowBox);

protected:
  // Sets the left of each box from AFirst to ALast to x, keeping its width
  // (space boxes go back to their minimum width), and moves x on; answers
  // where it ends.
  static int32_t PlaceFrom(int32_t AX, TdxBoxCollection* ABoxes, int32_t AFirst, int32_t ALast);
  // The last box from ALast down to AFirst that is visible; AFirst - 1 when
  // none is.
  static int32_t LastVisibleBox(TdxBoxCollection* ABoxes, int32_t AFirst, int32_t ALast);
  static bool Overflows(const TRect& ABounds, TdxBoxCollection* ABoxes, int32_t AFirst,
                        int32_t ALastVisible);
  // The width the box is placed with.
  static int32_t NaturalWidth(TdxBoxCollection* ABoxes, int32_t AIndex);
};

class TdxParagraphLeftAlignmentCalculator : public TdxParagraphAlignmentCalculatorBase {
public:
  void AlignRowCore(const TRect& ABounds, int32_t ATextOffset, TdxBoxCollection* ABoxes,
                    int32_t AStartIndex, int32_t AEndIndex, bool AHasLayoutDependentText) override;
};

// Trailing spaces and marks hang past the right edge; the text offset does
// not apply.
class TdxParagraphRightAlignmentCalculator : public TdxParagraphAlignmentCalculatorBase {
public:
  void AlignRowCore(const TRect& ABounds, int32_t ATextOffset, TdxBoxCollection* ABoxes,
                    int32_t AStartIndex, int32_t AEndIndex, bool AHasLayoutDependentText) override;
  int32_t GetAlignmentOrigin(const TRect& ABounds) const override { return ABounds.Right; }
};

// Never starts left of the bounds.
class TdxParagraphCenterAlignmentCalculator : public TdxParagraphAlignmentCalculatorBase {
public:
  void AlignRowCore(const TRect& ABounds, int32_t ATextOffset, TdxBoxCollection* ABoxes,
                    int32_t AStartIndex, int32_t AEndIndex, bool AHasLayoutDependentText) override;
  int32_t GetAlignmentOrigin(const TRect& ABounds) const override {
    return (ABounds.Left + ABounds.Right) / 2;
  }
};

// Shares the room left over among the spaces after the last tab, in
// proportion to their widths, so the row ends exactly at the right edge; a
// paragraph's last row stays left-aligned.
class TdxParagraphJustifyAlignmentCalculator : public TdxParagraphAlignmentCalculatorBase {
public:
  void AlignRowCore(const TRect& ABounds, int32_t ATextOffset, TdxBoxCollection* ABoxes,
                    int32_t AStartIndex, int32_t AEndIndex, bool AHasLayoutDependentText) override;
};

} // namespace zendrel
