// Places rows into the current column of the current page while the box
// formatter walks the measured boxes of one paragraph after another: it owns
// the row being filled, knows the paragraph's indents and the spacing that
// separates paragraphs, decides whether a box or a row still fits, ends rows
// and paragraphs, and moves rows on to the next column or page.
//
// Floating objects and paragraph frames are placed with the floating-object
// layout; until then their hooks answer that there is nothing to place.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/base/EventArgs.h"
#include "engine/base/ReferencedObject.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/layout/HorizontalPositionController.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/TextRun.h"
#include "platform/core/Event.h"
#include "platform/core/Interface.h"
#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBox;
class TdxBoxBase;
class TdxBoxInfo;
class TdxBoxMeasurer;
class TdxColumn;
class TdxCustomColumnController;
class TdxDocumentModel;
class TdxFloatingObjectAnchorBox;
class TdxFloatingObjectAnchorRun;
class TdxFloatingObjectBox;
class TdxFloatingObjectProperties;
class TdxFloatingObjectSizeAndPositionController;
class TdxFloatingObjectsLayout;
class TdxLineSpacingCalculatorBase;
class TdxListLevelProperties;
class TdxMergedFrameProperties;
class TdxNumberingListBox;
class TdxNumberingListBoxWithSeparator;
class TdxPage;
class TdxPageArea;
class TdxParagraph;
class TdxParagraphFormatterBase;
class TdxParagraphFrameBox;
class TdxParagraphFramesLayout;
class TdxPageController;
class TdxPieceTable;
class TdxRichEditHitTestResultCore;
class TdxRow;
class TdxRowCollection;
class TdxSection;
class TdxTableCell;
class TdxTableGridCalculator;
class TdxTableWidthsCalculatorBase;
class TdxTablesController;
class TdxTabSpaceBox;
class TdxTabsController;
class TdxTextBoxFloatingObjectContent;
enum class TdxParagraphFrameHorizontalPositionAlignment : uint8_t;
enum class TdxListNumberAlignment : uint8_t;
enum class TdxRichEditLineNumberingRestart : uint8_t;

// A new box of a class, made from a box info.
using TdxBoxFactory = RefPtr<TdxBox> (*)();

class TdxRowsController : public NonCountedObject, public IdxHorizontalPositionControllerOwner {
public:
  // Created with Construct<T>(...): the tables controller and the
  // horizontal position controller come from virtual factories.
  TdxRowsController(ConstructKey AKey, TdxPieceTable* APieceTable,
                    TdxCustomColumnController* AColumnController,
                    bool AMatchHorizontalTableIndentsToTextEdge);
  TdxRowsController(const TdxRowsController&) = delete;
  TdxRowsController& operator=(const TdxRowsController&) = delete;
  ~TdxRowsController() override;
  virtual void AfterConstruction();

  TdxCustomColumnController* ColumnController() const { return FColumnController.Get(); }
  TdxRow* CurrentRow() const override { return FCurrentRow.Get(); }
  void SetCurrentRow(TdxRow* AValue);
  TdxColumn* CurrentColumn() const override { return FCurrentColumn; }
  void SetCurrentColumn(TdxColumn* AValue);
  TdxTablesController* TablesController() const { return FTablesController.get(); }
  TdxTabsController* TabsController() const { return FTabsController.get(); }
  TdxFloatingObjectsLayout* FloatingObjectsLayout() const { return FFloatingObjectsLayout; }
  TdxParagraphFramesLayout* ParagraphFramesLayout() const { return FParagraphFramesLayout; }
  TdxCurrentHorizontalPositionController* HorizontalPositionController() const {
    return FHorizontalPositionController.get();
  }
  TdxLineSpacingCalculatorBase* LineSpacingCalculator() const {
    return FLineSpacingCalculator.get();
  }
  TdxPieceTable* PieceTable() const { return FPieceTable; }
  TdxDocumentModel* GetDocumentModel() const;
  // The page controller of the top-level column controller.
  TdxPageController* PageController() const;
  TdxParagraph* Paragraph() const { return FParagraph; }
  int32_t CurrentRowIndentAfterFloatingObject() const {
    return FCurrentRowIndentAfterFloatingObject;
  }
  int32_t ParagraphRight() const { return FParagraphRight; }
  int32_t DefaultRowHeight() const { return FDefaultRowHeight; }
  int32_t LineNumber() const { return FLineNumber; }
  int32_t LineNumberStep() const { return FLineNumberStep; }
  int32_t SpacingAfterPrevParagraph() const { return FSpacingAfterPrevParagraph; }
  bool SupportsColumnAndPageBreaks() const { return FSupportsColumnAndPageBreaks; }
  bool ForceFormattingComplete() const { return FForceFormattingComplete; }
  const TdxDocumentModelPosition& RestartModelPosition() const { return FRestartModelPosition; }
  void SetRestartModelPosition(const TdxDocumentModelPosition& AValue) {
    FRestartModelPosition = AValue;
  }
  int32_t FrameParagraphIndex() const { return FFrameParagraphIndex; }
  void SetFrameParagraphIndex(int32_t AValue) { FFrameParagraphIndex = AValue; }
  bool MatchHorizontalTableIndentsToTextEdge() const {
    return FMatchHorizontalTableIndentsToTextEdge;
  }
  void SetMatchHorizontalTableIndentsToTextEdge(bool AValue) {
    FMatchHorizontalTableIndentsToTextEdge = AValue;
  }
  // Every column that became current since the last Reset.
  const std::vector<TdxColumn*>& Columns() const { return FColumns; }
  Event<void*, TdxBeginNextSectionFormattingEventArgs&>& BeginNextSectionFormatting() {
    return FOnBeginNextSectionFormatting;
  }
  TdxEvent& TableStarted() { return FOnTableStarted; }

  // ---- IdxHorizontalPositionControllerOwner ----
  int32_t ParagraphLeft() const override { return FParagraphLeft; }
  int32_t CurrentRowIndent() const override { return FCurrentRowIndent; }
  bool SuppressHorizontalOverfull() const override { return FSuppressHorizontalOverfull; }
  void SetSuppressHorizontalOverfull(bool AValue) { FSuppressHorizontalOverfull = AValue; }
  TdxCanFitCurrentRowToColumnResult CanFitRowToColumn(int32_t ALastTextRowBottom,
                                                      TdxColumn* AColumn) override;

  // ---- Sections ----
  virtual void Reset(TdxSection* ASection, bool AKeepFloatingObjects);
  virtual void BeginSectionFormatting(TdxSection* ASection);
  virtual void ApplySectionStart(TdxSection* ASection, int32_t ACurrentColumnsCount);
  virtual TdxRichEditLineNumberingRestart
  GetEffectiveLineNumberingRestartType(TdxSection* ASection);
  void EnforceNextRowToStartFromNewPage();
  void EndSection();
  // The section that paragraph ALastParagraphIndex ends gives way to the
  // next one: its start type, then a new column or page.
  void BeginSectionAfter(int32_t ALastParagraphIndex);
  virtual void RaiseBeginNextSectionFormatting(int32_t ASectionIndex);
  virtual void RaiseTableStarted();
  void NewTableStarted() { RaiseTableStarted(); }

  // ---- Paragraphs ----
  void BeginParagraph(TdxParagraph* AParagraph, bool ABeginFromParagraphStart,
                      bool AParagraphFrameStarted);
  virtual void OnDeferredBeginParagraph();
  void ResetSpacingBefore();
  void EndParagraph();
  virtual void ObtainRowIndents();
  virtual void RecalcRowBounds();
  void ApplyCurrentColumnBounds(const TRect& ABounds);
  TRect CalcDefaultRowBounds(int32_t AY) const;
  int32_t GetParagraphSpacingBefore(TdxParagraph* AParagraph);
  int32_t GetParagraphSpacingAfter(TdxParagraph* AParagraph);
  // The spacing before of the paragraph less what the previous one left
  // below it: the larger of the two separates them.
  int32_t GetActualSpacingBefore();
  int32_t GetActualSpacingAfter(int32_t AParagraphIndex);
  // The window lays out in pixels: a row's height, rounded to a pixel, is
  // taken from its unrounded height plus what the row above left over, so
  // that rounding does not add up down a page and the window breaks pages
  // where print does. Print's units are fine enough to round row by row.
  bool CarriesRowRemainders() const;
  // The paragraph's spacing as print lays it out, in layout units, not
  // rounded.
  double GetExactParagraphSpacing(TdxParagraph* AParagraph, bool ABefore);
  // Where print puts the top of a page's column less where this layout
  // does, for a row at ATop, the column's top, of the main text; 0 for
  // the other rows.
  double GetColumnTopRemainder(int32_t ATop);
  // What is carried to a row that starts at ATop below AAbove, the last
  // row of the column: AAbove's remainder where the row starts at its
  // bottom, print's top margin's at the top of a page, else nothing (in a
  // cell, below a row moved down).
  double GetCarriedRemainder(int32_t ATop, const TdxRow* AAbove);
  // The row's spacing before, unrounded.
  double GetExactSpacingBefore(const TdxRow* ARow) const;
  bool ShouldIgnoreParagraphHeight(TdxParagraph* AParagraph);
  bool ShouldApplySpacingBefore(TdxParagraph* AParagraph);

  // ---- Boxes and rows ----
  void StartNewWord();
  virtual TdxBox* AddBox(TdxBoxFactory ABoxType, TdxBoxInfo* ABoxInfo);
  void AddSectionBreakBoxToPrevRow(TdxBoxFactory ABoxType, TdxBoxInfo* ABoxInfo);
  void UpdateCurrentRowHeight(TdxBoxInfo* ABoxInfo);
  void UpdateCurrentRowHeightFromInlineObjectRun(TdxTextRunBase* ARun, TdxBox* ABox,
                                                 TdxBoxMeasurer* AMeasurer);
  int32_t CalcNewRowContentHeight(TdxBoxInfo* ABoxInfo);
  int32_t CalcNewCurrentRowHeight(TdxBoxInfo* ABoxInfo);
  TdxCanFitCurrentRowToColumnResult CanFitCurrentRowToColumn(TdxBoxInfo* ANewBoxInfo);
  TdxCanFitCurrentRowToColumnResult CanFitCurrentRowToColumn();
  // Whether the current row fits its column AHeight high.
  TdxCanFitCurrentRowToColumnResult CanFitCurrentRowHeight(int32_t AHeight);
  bool CanFitBoxToCurrentRow(const TSize& ABoxSize);
  bool CanFitNumberingListBoxToCurrentRow(const TSize& ABoxSize);
  bool HaveAvailableSpaceInRow() const;
  bool IsPositionOutsideRightParagraphBound(int32_t APos) const { return APos > FParagraphRight; }
  int32_t GetMaxBoxWidth();
  int32_t GetCurrentHorizontalPosition() const;
  void RemoveLastTextBoxes();
  bool TryToRemoveLastTabBox();
  void ClearRow(bool AKeepTextAreas);
  void EndRow(TdxParagraphFormatterBase* AFormatter);
  // Whether the row's spacing counts the font's descent: not for a row of
  // an inline object alone (or with the paragraph mark).
  bool ShouldUseMaxDescent() const;
  bool ShouldAddParagraphBackgroundFrameBox(TdxParagraph* AParagraph);

  // ---- Columns and pages ----
  void AddPageBreakBeforeRow();
  void OnPageBreakBeforeParagraph();
  void CompleteCurrentColumnFormatting();
  void MoveRowToNextColumn();
  void MoveRowToNextPage();
  virtual void MoveCurrentRowToNextColumnCore();
  bool CurrentColumnHasRows() const;

  // ---- Restarts and invalidation ----
  virtual void RestartFormattingFromTheStartOfSection(TdxSection* ASection, TdxColumn* AColumn);
  virtual void RestartFormattingFromTheMiddleOfSection(TdxSection* ASection, TdxColumn* AColumn);
  virtual void RestartFormattingFromTheStartOfRowAtCurrentPage(TdxSection* ASection,
                                                               TdxColumn* AColumn);
  virtual void CreateNewCurrentRowAfterRestart(TdxSection* ASection, TdxColumn* AColumn);
  virtual void ClearInvalidatedContent(TdxColumn* AColumn, const TdxFormatterPosition& APos,
                                       int32_t AParagraphIndex);
  virtual void ClearInvalidatedContentFromTheStartOfRowAtCurrentPage(
      TdxColumn* AColumn, const TdxFormatterPosition& APos, int32_t AParagraphIndex);
  void ClearInvalidatedContentCore(TdxColumn* AColumn, const TdxFormatterPosition& APos,
                                   int32_t AParagraphIndex);
  void SaveCurrentInfo();
  // Table states switch to and from cell column controllers; the row must
  // be empty.
  void SetColumnController(TdxCustomColumnController* ANewColumnController);
  TdxCustomColumnController* GetTopLevelColumnController() const;
  virtual std::unique_ptr<TdxTableGridCalculator>
  CreateTableGridCalculator(TdxDocumentModel* ADocumentModel,
                            TdxTableWidthsCalculatorBase* AWidthsCalculator,
                            int32_t AMaxTableWidth);
  void OnFloatingObjectsLayoutChanged();
  void OnParagraphFramesLayoutChanged();
  void RecreateHorizontalPositionController();

  // ---- Floating objects and frames (RowsControllerFloatingObjects.cpp) ----
  // 0: the row fits; 1: restart for this object; 2: the object must still
  // fit in the current table row.
  virtual int32_t ProcessFloatingObject(TdxFloatingObjectAnchorBox* AAnchorBox,
                                        TdxBoxInfo* ABoxInfo, bool APageIsEmpty);
  // 1: the frame fits; 0: restart for it.
  virtual int32_t ProcessParagraphFrame(TdxBoxInfo* ABoxInfo, bool AColumnOrPageIsEmpty);
  TdxCanFitCurrentRowToColumnResult CanFitCurrentRowWithFrameToColumn(TdxBoxInfo* ANewBoxInfo);
  virtual bool CanRestartDueFloatingObject() { return true; }
  virtual void UpdateCurrentTableCellBottom(TdxFloatingObjectBox* ABox);
  // Places the object on the page (once) and locks it when it wraps text.
  bool AddFloatingObjectToLayout(TdxFloatingObjectAnchorBox* AAnchorBox, TdxBoxInfo* ABoxInfo);
  RefPtr<TdxFloatingObjectBox> CreateFloatingObjectBox(TdxFloatingObjectAnchorBox* AAnchorBox,
                                                       TdxFloatingObjectAnchorRun* ARun);
  void UpdateExistingFloatingObjectBox(TdxFloatingObjectAnchorBox* AAnchorBox,
                                       TdxFloatingObjectAnchorRun* ARun,
                                       TdxFloatingObjectBox* ABox);
  bool ShouldChangeExistingFloatingObjectBounds(TdxFloatingObjectBox* ABox,
                                                TdxFloatingObjectAnchorBox* AAnchorBox) const;
  virtual std::unique_ptr<TdxFloatingObjectSizeAndPositionController>
  CreateFloatingObjectSizeAndPositionController();
  virtual void ApplyFloatingObjectBoxProperties(TdxFloatingObjectBox* ABox,
                                                TdxFloatingObjectProperties* AProperties);
  virtual void ApplyFloatingObjectBoxBounds(TdxFloatingObjectBox* ABox,
                                            TdxFloatingObjectAnchorBox* AAnchorBox);
  // Lays out a text box's own text into a layout the box keeps.
  virtual void FormatFloatingObjectTextBox(TdxFloatingObjectBox* ABox,
                                           TdxTextBoxFloatingObjectContent* AContent,
                                           TdxFloatingObjectAnchorBox* AAnchorBox);
  // The column a text box's text is laid out in: unbounded height when the
  // shape grows with its text; turned with a box rotated near a quarter
  // turn whose text stays upright.
  TSize CalculateTextBoxColumnSize(TdxFloatingObjectAnchorBox* AAnchorBox,
                                   TdxTextBoxFloatingObjectContent* AContent, const TRect& ABounds,
                                   bool AFinal) const;
  // The box (and the anchor) grow by what the text needs beyond ABounds; the
  // model learns the new size later, on the UI thread.
  void ResizeFloatingObjectBoxToFitText(TdxFloatingObjectBox* ABox,
                                        TdxTextBoxFloatingObjectContent* AContent,
                                        TdxFloatingObjectAnchorBox* AAnchorBox,
                                        const TRect& ABounds, int32_t AActualSize);
  void UpdateFloatingObjectBoxPosition(TdxFloatingObjectBox* ABox,
                                       TdxFloatingObjectAnchorBox* AAnchorBox);
  // Where formatting restarts because an object cuts into text already laid
  // out; Null when it does not.
  virtual TdxDocumentModelPosition
  CalculateRestartPositionDueFloatingObject(TdxFloatingObjectAnchorBox* AAnchorBox);
  virtual TdxDocumentModelPosition
  CalculateRestartPositionDueParagraphFrame(TdxParagraphFrameBox* AFrameBox);
  virtual TdxDocumentModelPosition
  CalculateRestartPositionDueFloatingObject(TdxBoxBase* ABox, const TRect& ABounds,
                                            bool AIsContains, const TPoint& ACurrentPosition);
  bool AddParagraphFrameToLayout(TdxParagraphFrameBox* AParagraphFrameBox, TdxBoxInfo* ABoxInfo);
  void AddParagraphFrameToLayoutCore(TdxParagraphFrameBox* AParagraphFrameBox,
                                     TdxBoxInfo* ABoxInfo);
  void ApplyParagraphFrameBoxBounds(TdxParagraphFrameBox* AParagraphFrameBox,
                                    TdxParagraphFrameBox* ANewParagraphFrameBox);
  // Lays out a frame's own paragraphs into a layout the frame keeps; a
  // frame of automatic height takes the height of its text and its top and
  // bottom borders, one of automatic width shrinks to its text about its
  // alignment point.
  virtual void FormatParagraphFrameTextBox(TdxParagraphFrameBox* AParagraphFrameBox);
  // The same; AMayWiden: a frame narrower than its table may widen once.
  void FormatParagraphFrameText(TdxParagraphFrameBox* AParagraphFrameBox, bool AMayWiden);
  TSize CalculateParagraphFrameColumnSize(TdxParagraphFrameBox* AParagraphFrameBox) const;
  // The frame as high as its text and the borders above and below it.
  void SetParagraphFrameBoxHeight(TdxParagraphFrameBox* AParagraphFrameBox, int32_t AContentHeight,
                                  int32_t ABorders);
  // A frame placed by its bottom edge or its centre whose height its text
  // gives (automatic or at least a height).
  static bool IsAlignedByItsTextHeight(const TdxMergedFrameProperties& AProperties);
  // Moves a frame aligned at AAlignedHeight, now as high as its text, so
  // that the point its vertical alignment names stays in place.
  void AlignParagraphFrameBoxHeight(TdxParagraphFrameBox* AParagraphFrameBox,
                                    const TdxMergedFrameProperties& AProperties,
                                    int32_t AAlignedHeight);
  // A frame ADelta wider, about the side its alignment names (its left when
  // placed by X).
  void WidenParagraphFrameBox(TdxParagraphFrameBox* AParagraphFrameBox,
                              const TdxMergedFrameProperties& AProperties, int32_t ADelta);
  // Answers how far the frame moved left.
  int32_t AlignParagraphFrameBoxWidth(TdxParagraphFrameBox* AParagraphFrameBox,
                                      TdxParagraphFrameHorizontalPositionAlignment AAlignment,
                                      int32_t AWidth);
  // The first paragraph from AIndex on with a visible run; never past the
  // last one.
  int32_t SkipInvisibleParagraphs(int32_t AIndex) const;
  // The table cell a hit test reached: its cell, or the cell of its row.
  static TdxTableCell* GetHitTestTableCell(TdxRichEditHitTestResultCore* AHitTestResult);
  virtual void OnCellStart();

  // ---- Numbering list boxes ----
  // Places the list number at the row's start; the horizontal position
  // moves past it (and its separator).
  virtual void AddNumberingListBox(TdxNumberingListBox* ABox, TdxListLevelProperties* AProperties,
                                   TdxParagraphFormatterBase* AFormatter);
  TRect CalculateNumberingListBoxBounds(TdxNumberingListBox* ABox,
                                        TdxListLevelProperties* AProperties,
                                        TdxParagraphFormatterBase* AFormatter);
  TRect CalculateNumberingListBoxBoundsCore(TdxNumberingListBox* ABox,
                                            TdxListLevelProperties* AProperties,
                                            TdxParagraphFormatterBase* AFormatter);
  // The number's left edge for its alignment at the current position.
  int32_t CalculateNumberingListBoxLeft(int32_t ABoxWidth, TdxListNumberAlignment AAlignment) const;
  int32_t GetNumberingListBoxSeparatorWidth(TdxNumberingListBoxWithSeparator* ABox,
                                            const TRect& ABounds,
                                            TdxListLevelProperties* AProperties,
                                            TdxParagraphFormatterBase* AFormatter);
  int32_t GetLegacyNumberingListBoxSeparatorWidth(TdxNumberingListBoxWithSeparator* ABox,
                                                  const TRect& ABounds,
                                                  TdxListLevelProperties* AProperties);

  // ---- Tabs ----
  TdxTabSpaceBox* AddTabBox(const TdxTabInfo& ATab, TdxBoxInfo* ABoxInfo);
  void AddSingleDecimalTabInTable();
  // The first stop right of the current position, after a pending aligned
  // tab took its width.
  TdxTabInfo GetNextTab(TdxParagraphFormatterBase* AFormatter);
  TdxTabInfo GetActualTabInfo(const TdxTabInfo& ATabInfo);
  void ExpandLastTab(TdxParagraphFormatterBase* AFormatter);
  // The stop's position in layout units from the column's left.
  int32_t GetTabLayoutPosition(const TdxTabInfo& ATab) const;

  // ---- Line numbers ----
  void AssignCurrentRowLineNumber();
  void SetInitialLineNumber(int32_t AValue);
  void SetLineNumberStep(int32_t AValue);
  int32_t InitialLineNumber() const { return FInitialLineNumber; }
  // A page is complete: numbering per page restarts and the page's line
  // number boxes are made.
  virtual void OnPageFormattingComplete(TdxSection* ASection, TdxPage* APage);
  virtual void CreateLineNumberBoxes(TdxSection* ASection, TdxPage* APage);
  virtual void CreateLineNumberBoxes(TdxSection* ASection, TdxPageArea* APageArea);
  virtual void CreateLineNumberBoxes(TdxSection* ASection, TdxPageArea* APageArea,
                                     TdxColumn* AColumn);
  const TdxDocumentModelPosition& LastRestartDueToFloatingObjectModelPosition() const {
    return FLastRestartDueToFloatingObjectModelPosition;
  }

protected:
  virtual std::unique_ptr<TdxCurrentHorizontalPositionController>
  CreateCurrentHorizontalPositionController();
  virtual std::unique_ptr<TdxCurrentHorizontalPositionController>
  CreateCurrentHorizontalPositionController(int32_t APosition);
  virtual std::unique_ptr<TdxTablesController> CreateTablesController();
  virtual std::unique_ptr<TdxLineSpacingCalculatorBase> CreateLineSpacingCalculator();
  // The box's base font metrics.
  virtual int32_t GetFontAscentAndFree(TdxBoxInfo* ABoxInfo);
  virtual int32_t GetFontDescent(TdxBoxInfo* ABoxInfo);
  virtual int32_t GetFontAscentAndFree(TdxRunBase* ARun);
  virtual void EndRowCore(TdxParagraph* AParagraph, TdxParagraphFormatterBase* AFormatter);

  void CreateNewCurrentRow(TdxRow* APrevCurrentRow, bool AAfterRestart);
  int32_t CalcPrevBottom(TdxRow* APrevCurrentRow, bool AAfterRestart, TdxRow* ANewRow) const;
  void InitCurrentRow(bool AKeepTextAreas);
  void PrepareCurrentRowBounds(TdxParagraph* AParagraph, bool ABeginFromParagraphStart);
  void EnsureSpacingAfterPrevParagraphValid(TdxParagraph* AParagraph);
  void OffsetCurrentRow(int32_t ADelta);
  void UpdateMaxAscentAndDescent(TdxBoxInfo* ABoxInfo);
  bool IsLastPageEmpty() const;

private:
  // The box info's box, or a new one. A new box lives as long as the rows
  // and box infos that hold it: the controller keeps none, since it lives
  // as long as the view and relayout makes boxes at every edit.
  RefPtr<TdxBox> GetBox(TdxBoxFactory ABoxType, TdxBoxInfo* ABoxInfo);
  void SetCurrentRowHeight(int32_t AHeight);

  TRect FSavedCurrentColumnBounds;
  RefPtr<TdxCustomColumnController> FColumnController;
  std::vector<TdxColumn*> FColumns;
  std::unordered_set<TdxColumn*> FColumnSet;
  RefPtr<TdxRow> FCurrentRow;
  TdxColumn* FCurrentColumn = nullptr;
  int32_t FDefaultRowHeight = 0;
  int32_t FCurrentRowIndent = 0;
  int32_t FCurrentRowIndentAfterFloatingObject = 0;
  int32_t FParagraphLeft = 0;
  bool FSuppressHorizontalOverfull = false;
  std::unique_ptr<TdxTablesController> FTablesController;
  TdxFloatingObjectsLayout* FFloatingObjectsLayout = nullptr;
  TdxParagraph* FParagraph = nullptr;
  int32_t FInitialLineNumber = 0;
  TdxDocumentModelPosition FRestartModelPosition;
  int32_t FLineNumber = 0;
  int32_t FLineNumberStep = 1;
  // The box count of the row before the last finished one.
  int32_t FPrevRowBoxCount = 0;
  TdxPieceTable* FPieceTable;
  std::unique_ptr<TdxCurrentHorizontalPositionController> FHorizontalPositionController;
  bool FSupportsColumnAndPageBreaks = true;
  TdxParagraphFramesLayout* FParagraphFramesLayout = nullptr;
  int32_t FParagraphRight = 0;
  int32_t FRegularRowIndent = 0;
  int32_t FStartWordBoxIndex = 0;
  int32_t FHeightBeforeWord = 0;
  TdxDocumentModelPosition FLastRestartDueToFloatingObjectModelPosition;
  std::unique_ptr<TdxLineSpacingCalculatorBase> FLineSpacingCalculator;
  int32_t FMaxPictureHeight = 0;
  int32_t FMaxAscentAndFree = 0;
  int32_t FMaxAscentBeforeWord = 0;
  int32_t FMaxDescent = 0;
  // FMaxAscentAndFree and FMaxDescent as print rounds them.
  double FExactMaxAscentAndFree = 0;
  double FExactMaxDescent = 0;
  double FExactMaxPictureHeight = 0;
  int32_t FMaxDescentBeforeWord = 0;
  double FExactMaxAscentBeforeWord = 0;
  double FExactMaxDescentBeforeWord = 0;
  double FExactMaxPictureHeightBeforeWord = 0;
  int32_t FMaxPictureHeightBeforeWord = 0;
  int32_t FRunIndexBeforeWord = -1;
  int32_t FCurrentRunIndex = -1;
  TdxRowProcessingFlags FRowProcessingFlagsBeforeWord;
  std::unique_ptr<TdxTabsController> FTabsController;
  TRect FCurrentParagraphNumberingListBounds;
  int32_t FSpacingAfterPrevParagraph = 0;
  // The unrounded spacings: what the previous paragraph left below it,
  // and the current row's spacing before (FSpacingBefore as set).
  double FExactSpacingAfterPrevParagraph = 0;
  double FExactSpacingBefore = 0;
  int32_t FSpacingBefore = 0;
  bool FIsSpacingAfterPrevParagraphValid = false;
  bool FInvisibleEmptyParagraphInCellAfterNestedTable = false;
  TdxRow* FParagraphFirstRowOnPage = nullptr;
  TdxColumn* FParagraphFirstColumnOnPage = nullptr;
  bool FSuppressLineNumberingRecalculationForLastPage = false;
  bool FMatchHorizontalTableIndentsToTextEdge;
  int32_t FFrameParagraphIndex = -1;
  bool FForceFormattingComplete = false;
  Event<void*, TdxBeginNextSectionFormattingEventArgs&> FOnBeginNextSectionFormatting;
  TdxEvent FOnTableStarted;
};

} // namespace zendrel
