// The secondary pass over a laid-out page: every row gets its base line and
// its boxes on it, its horizontal alignment, its lines, highlights, hidden
// text marks, special text boxes and the marks of bookmarks, permissions
// and a host's custom marks, and layout-dependent text (page
// numbers and the like) is computed for the page the row now sits on. Frames
// of framed paragraphs get their bounds from the rows they hold.
//
// The pass writes only boxes: a layout-dependent text that the run's font
// cannot show is drawn with a substitute font kept in its box, never by
// changing the model from the layout thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/model/ParagraphFormattingContext.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBookmarkBoxCalculator;
class TdxBox;
class TdxBoxCollection;
class TdxColumn;
class TdxCounters;
class TdxCustomDocumentModel;
class TdxDocumentLayout;
class TdxDocumentModel;
class TdxFontInfo;
class TdxLayoutDependentTextBox;
class TdxLineNumberBox;
class TdxLineSpacingCalculatorBase;
class TdxPage;
class TdxPageArea;
class TdxPageCollection;
class TdxParagraphAlignmentCalculatorBase;
class TdxParagraphFrameBox;
class TdxParagraphFrameBoxCollection;
class TdxPieceTable;
class TdxRangePermission;
class TdxRangePermissionBoxCalculator;
class TdxRangePermissionColorer;
class TdxRow;
class TdxRowCollection;
class TdxRunBase;
class TdxSection;
class TdxSimpleParagraph;
class TdxTableCellViewInfo;
class TdxTableViewInfoCollection;
class TdxStrikeoutCalculator;
class TdxUnderlineCalculator;
enum class TdxVerticalAlignment : uint8_t;

// What a laid-out page tells the fields its boxes show: the page being
// finished, or the page a writer asks about.
class TdxFinishedPageFormatter : public IdxParagraphBoxFormatter {
public:
  TdxFinishedPageFormatter(TdxPieceTable* APieceTable, TdxPage* APage, TdxCounters* ACounters)
      : FPieceTable(APieceTable), FPage(APage), FCounters(ACounters) {}
  TdxPieceTable* PieceTable() const override { return FPieceTable; }
  int32_t RunIndex() const override { return 0; }
  int32_t Offset() const override { return 0; }
  TdxCounters* Counters() const override { return FCounters; }
  // The section the page starts in: its page numbers take that section's
  // format (lower-case Roman in a preface), not plain digits.
  TdxSection* CurrentSection() const override;
  int32_t CurrentPageOrdinal() const override;
  // A page whose text shows the count is formatted again when it changes.
  int32_t PageCount() const override;

private:
  TdxPieceTable* FPieceTable;
  TdxPage* FPage;
  TdxCounters* FCounters;
};

class TdxParagraphFinalFormatter {
public:
  // Printing marks the bookmarks as exported.
  TdxBookmarkBoxCalculator* BookmarkCalculator() const { return FBookmarkCalculator.get(); }
  explicit TdxParagraphFinalFormatter(TdxDocumentLayout* ADocumentLayout);
  TdxParagraphFinalFormatter(const TdxParagraphFinalFormatter&) = delete;
  TdxParagraphFinalFormatter& operator=(const TdxParagraphFinalFormatter&) = delete;
  virtual ~TdxParagraphFinalFormatter();

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  void SetPieceTable(TdxPieceTable* AValue);
  TdxCustomDocumentModel* DocumentModel() const;
  TdxDocumentLayout* DocumentLayout() const { return FDocumentLayout; }
  TdxSimpleParagraph* CurrentParagraph() const { return FCurrentParagraph; }
  TdxLineSpacingCalculatorBase* LineSpacingCalculator() const {
    return FLineSpacingCalculator.get();
  }

  // The bookmarks and permissions are walked again, as they are now: a
  // change may have added, moved or freed some.
  void ResetIntervalBoxes();
  void FormatPages(TdxPageCollection* APages);
  // The header and the footer with their own piece tables, the areas, then
  // the text of the page's text boxes.
  void FormatPage(TdxPage* APage);
  // The page numbers and counts in the text of a text box or frame laid out
  // on its own, as the current page shows them.
  void FormatLayoutDependentTextOf(TdxDocumentLayout* ALayout, TdxPieceTable* APieceTable);
  void FormatPageArea(TdxPageArea* APageArea);
  void FormatColumn(TdxColumn* AColumn);
  void Format(TdxRowCollection* ARows);
  void Format(TdxRow* ARow);
  void FormatParagraphFrames(TdxParagraphFrameBoxCollection* AParagraphFrames);
  void FormatParagraphFrame(TdxParagraphFrameBox* AFrame, TdxParagraphFrameBox* ANextFrame);

  void UpdateCurrentParagraph(TdxSimpleParagraph* AParagraph);
  void UpdateLayoutDependentBox(TdxRow* ARow);
  // The line number's text on its row's base line.
  void AlignLineNumberToBaseLine(TdxLineNumberBox* ABox);

  // The rectangle the row's ink covers: from the highest ascent to the
  // deepest descent of its visible boxes, the row's own bounds when it has
  // none (also for a row without boxes).
  TRect CalculateTightRowBounds(TdxRow* ARow);
  void CalculateBackgroundHighlight(TdxRow* ARow, const TRect& ATightRowBounds);
  void CalculateFieldsHighlight(TdxRow* ARow, const TRect& ATightRowBounds);
  // The ranges the user may edit, in the protection's colour while it is
  // enforced, else a colour per user or group.
  void CalculateRangePermissionHighlight(TdxRow* ARow, const TRect& ATightRowBounds);
  void CalculateHiddenTextBoxes(TdxRow* ARow);
  void CalculateSpecialTextBoxes(TdxRow* ARow);
  // How far subscript text lies below the base line (positive) and
  // superscript text above it (negative); 0 for normal text.
  int32_t CalculateSubscriptOrSuperScriptOffset(TdxBox* ABox);
  // A box for each of the piece table's custom marks on the row: at the x
  // of its character, as high as the row.
  void CalculateCustomMarkBounds(TdxRow* ARow);

  // The box's metrics read with the formatter's piece table.
  int32_t CalcBoxAscentAndFree(TdxBox* ABox);
  int32_t CalcBaseBoxAscentAndFree(TdxBox* ABox);
  int32_t CalcBoxDescent(TdxBox* ABox);
  int32_t CalcBaseBoxDescent(TdxBox* ABox);

  // Moves the text of centred and bottom-aligned cells to its place in the
  // cell, once the rows and the cell heights are known.
  void ApplyTableCellsVerticalContentAlignment(TdxTableViewInfoCollection* ATables);
  void ApplyTableCellVerticalContentAlignment(TdxTableCellViewInfo* ACell);

  // Where a cell's content goes: the room left below it, shared by the
  // vertical alignment. Never negative.
  static int32_t CalculateContentOffset(TdxVerticalAlignment AVerticalAlignment,
                                        int32_t AMaxContentHeight, int32_t AContentHeight);
  // How far a cell's content, now at AContentTop, moves to sit at its
  // alignment's place below AInitialContentTop, where it began: repeated
  // passes over a page move it back to the same place instead of adding up.
  static int32_t CalculateCellContentShift(TdxVerticalAlignment AVerticalAlignment,
                                           int32_t AAvailableHeight, int32_t AInitialContentTop,
                                           int32_t AContentTop, int32_t AContentHeight);

  // Frames.
  static int32_t CalculateRowBoxesTop(TdxRow* ARow);
  static int32_t CalculateRowBoxesBottom(TdxRow* ARow);
  // The row holding the paragraph's first row; the negated insertion index
  // when no row belongs to it.
  static int32_t FindRowByParagraphIndex(TdxRowCollection* ARows, int32_t AParagraphIndex);
  // The first box from AFrom on whose start run is AIndexToSearch or later;
  // the box count when none is.
  static int32_t FindBoxIndex(TdxBoxCollection* ABoxes, int32_t AFrom, int32_t AIndexToSearch);
  int32_t LookupFirstFieldIndexByRunIndex(TdxRow* ARow, int32_t ARunIndex);

  // The right edges of a page's content, for views that size their pages
  // to it.
  static int32_t CalculateMaxContentRight(TdxPage* APage);
  static int32_t GetMaxBoxRight(TdxRowCollection* ARows);
  static int32_t GetMaxTextRight(TdxRowCollection* ARows);

protected:
  virtual void FormatRowCore(TdxRow* ARow);

private:
  // Measures the layout-dependent box again with its new text.
  void UpdateLayoutDependentBoxCore(TdxLayoutDependentTextBox* ABox);
  // The last row of a frame whose next paragraph is AParagraphIndex: the
  // row before that paragraph's first, else the last row of ACell (the
  // frame's cell, when it lies in one) or of the column.
  int32_t CalculateBottomRow(TdxRowCollection* ARows, int32_t AParagraphIndex,
                             TdxTableCellViewInfo* ACell);
  // The area over the boxes of runs AStart..AEnd; false when no box of the
  // row lies there.
  static bool CreateHighlightAreaBounds(TdxRow* ARow, int32_t AStart, int32_t AEnd,
                                        const TRect& ATightRowBounds, TRect& ABounds);
  void CreateRangePermissionHighlightAreaCore(TdxRow* ARow, int32_t AStart, int32_t AEnd,
                                              const TRect& ATightRowBounds,
                                              TdxRangePermission* ARangePermission);
  bool ShouldMergeParagraphFrameBoxes(TdxParagraphFrameBox* AFrame,
                                      TdxParagraphFrameBox* ANextFrame,
                                      TdxTableCellViewInfo* ACell);

  // What a row's plain boxes read from their run. A row's boxes share a
  // few runs and each is asked for its metrics in several passes over the
  // row: the metrics of the row's last runs are kept while one row is
  // formatted, when the model cannot change under them.
  struct TRunMetrics {
    int32_t RunIndex = -1;
    TdxFontInfo* Font = nullptr;
    int32_t BaseAscentAndFree = 0;
    int32_t ScriptOffset = 0;
  };
  struct TRowRunMetrics {
    static constexpr size_t Capacity = 8;
    std::array<TRunMetrics, Capacity> Runs;
    // The entry the next run not kept replaces.
    size_t Next = 0;
  };
  // None outside a row and for boxes that measure themselves.
  const TRunMetrics* PlainBoxRunMetrics(TdxBox* ABox);
  int32_t CalculateRunScriptOffset(TdxBox* ABox, TdxRunBase* ARun, TdxFontInfo* AFont);

  TdxPieceTable* FPieceTable;
  TdxDocumentModel* FDocumentModel;
  bool FInRow = false;
  TRowRunMetrics FRunMetrics;
  TdxSimpleParagraph* FCurrentParagraph = nullptr;
  TdxColumn* FCurrentColumn = nullptr;
  // The page FormatPage finishes; nil outside it.
  TdxPage* FCurrentPage = nullptr;
  std::unique_ptr<TdxLineSpacingCalculatorBase> FLineSpacingCalculator;
  TdxParagraphAlignmentCalculatorBase* FAlignmentCalculator = nullptr;
  std::unique_ptr<TdxUnderlineCalculator> FUnderlineCalculator;
  std::unique_ptr<TdxStrikeoutCalculator> FStrikeoutCalculator;
  std::unique_ptr<TdxBookmarkBoxCalculator> FBookmarkCalculator;
  std::unique_ptr<TdxRangePermissionBoxCalculator> FRangePermissionCalculator;
  TdxDocumentLayout* FDocumentLayout;
  std::unique_ptr<TdxRangePermissionColorer> FRangePermissionColorer;
};

} // namespace zendrel
