// The row pass: places the measured boxes of a paragraph into rows through
// the rows controller. A state machine decides where a row ends (word wrap,
// breaks, the paragraph end), cuts words wider than a row, hyphenates,
// handles tabs, floating-object anchors and paragraph frames, and rolls
// back when a row does not fit its column. The document formatter calls
// BeginParagraphFormatting, then FormatNextRow until the paragraph is done
// (one row per call), then EndParagraphFormatting.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/layout/Box.h"
#include "engine/layout/BoxInfo.h"
#include "engine/layout/HorizontalPositionController.h"
#include "engine/layout/PageAreaController.h"
#include "engine/layout/ParagraphFormatterBase.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/ParagraphFormattingContext.h"
#include "platform/core/Interface.h"

namespace zendrel {

class IdxHyphenationService;
class TdxBoxFormatterStateBase;
class TdxEventArgs;
class TdxMergedFrameProperties;
class TdxLayoutDependentTextBox;
class TdxPage;
class TdxParagraph;
class TdxParagraphBoxFormatter;
class TdxParagraphBoxIterator;
class TdxRow;
class TdxRowsController;
class TdxSyllableBoxIterator;

enum class TdxParagraphBoxFormatterState : uint8_t {
  ParagraphStart,
  ParagraphStartAfterBreak,
  ParagraphStartFromTheMiddle,
  ParagraphStartAfterFloatingObject,
  ParagraphStartFromTheMiddleAfterFloatingObject,
  RowEmpty,
  RowEmptyAfterFloatingObject,
  RowWithSpacesOnly,
  RowWithTextOnly,
  RowWithInlineObjectOnly,
  RowWithTextOnlyAfterFloatingObject,
  RowWithDashOnly,
  RowWithDashOnlyAfterFloatingObject,
  RowWithTextOnlyAfterFirstLeadingTab,
  RowWithTextOnlyAfterFirstLeadingTabAfterFloatingObject,
  RowSpaces,
  RowText,
  RowTextAfterFloatingObject,
  RowDashAfterText,
  RowDash,
  RowDashAfterFloatingObject,
  RowWithDashAfterTextOnly,
  RowTextSplit,
  RowTextSplitAfterFloatingObject,
  RowTextSplitFloatingObject,
  RowTextSplitAfterFirstLeadingTab,
  RowTextSplitAfterFirstLeadingTabAfterFloatingObject,
  RowDashSplit,
  RowDashSplitAfterFloatingObject,
  RowEmptyHyphenation,
  RowEmptyHyphenationAfterFloatingObject,
  RowTextHyphenationFirstSyllable,
  RowTextHyphenationFirstSyllableAfterFloatingObject,
  RowTextHyphenationFirstSyllableAfterFirstLeadingTab,
  RowTextHyphenationFirstSyllableAfterFirstLeadingTabAfterFloatingObject,
  RowTextHyphenation,
  RowTextHyphenationAfterFloatingObject,
  RowFirstLeadingTab,
  RowLeadingTab,
  RowLeadingTabAfterFloatingObject,
  RowTab,
  RowTabAfterFloatingObject,
  RowLineBreak,
  RowPageBreak,
  RowPageBreakAtParagraphStart,
  RowColumnBreak,
  RowColumnBreakAtParagraphStart,
  SectionBreakAfterParagraphMark,
  FloatingObject,
  ParagraphFrame,
  ContinueFromParagraph,
  Final
};
constexpr int32_t ParagraphBoxFormatterStateCount = 52;

// What a state answers when asked to take a box.
enum class TdxAddBoxResult : uint8_t {
  Success,
  HorizontalIntersect,
  LeaveColumnPlain,
  LeaveColumnFirstCellRow,
  IntersectWithFloatObject,
  RestartDueFloatingObject
};

enum class TdxFormattingProcess : uint8_t {
  ContinueFromParagraph,
  Continue,
  RestartFromTheStartOfRow,
  Finish
};

// How one FormatNextRow ended, and where to go on.
struct TdxFormattingProcessResult {
  TdxDocumentModelPosition RestartPosition;
  TdxFormattingProcess FormattingProcess = TdxFormattingProcess::Continue;
  int32_t ParagraphIndex = 0;
  bool ForceRestart = false;

  // Paragraph index 0, no restart position.
  static TdxFormattingProcessResult Init(TdxFormattingProcess AProcess);
  // Go on from AParagraphIndex (a table row must be laid out again).
  static TdxFormattingProcessResult Init(int32_t AParagraphIndex);
  // Restart from the start of the row at ARestartPosition.
  static TdxFormattingProcessResult Init(const TdxDocumentModelPosition& ARestartPosition,
                                         bool AForceRestart);
};

// The formatter's bookkeeping of whether it is laying out a table; both
// kinds only know their formatter.
class TdxParagraphBoxFormatterTableStateBase {
public:
  explicit TdxParagraphBoxFormatterTableStateBase(TdxParagraphBoxFormatter* AFormatter)
      : FFormatter(AFormatter) {}
  virtual ~TdxParagraphBoxFormatterTableStateBase() = default;
  TdxParagraphBoxFormatter* Formatter() const { return FFormatter; }

private:
  TdxParagraphBoxFormatter* FFormatter;
};
class TdxParagraphBoxFormatterTextState : public TdxParagraphBoxFormatterTableStateBase {
public:
  using TdxParagraphBoxFormatterTableStateBase::TdxParagraphBoxFormatterTableStateBase;
};
class TdxParagraphBoxFormatterTableState : public TdxParagraphBoxFormatterTableStateBase {
public:
  using TdxParagraphBoxFormatterTableStateBase::TdxParagraphBoxFormatterTableStateBase;
};

class TdxParagraphBoxFormatter : public TdxParagraphFormatterBase, public IdxParagraphBoxFormatter {
public:
  static constexpr int32_t DefaultMaxHeight = 2147483647;

  // A null rows controller raises the invalid-argument error.
  TdxParagraphBoxFormatter(TdxPieceTable* APieceTable, TdxBoxMeasurer* AMeasurer,
                           TdxRowsController* ARowsController);
  ~TdxParagraphBoxFormatter() override;

  // ---- Formatting a paragraph ----
  // Takes the iterator over.
  void BeginParagraphFormatting(std::unique_ptr<TdxParagraphBoxIterator> AIterator,
                                bool ABeginFromParagraphStart, bool AParagraphFrameStarted);
  // One row, or the end of the paragraph.
  TdxFormattingProcessResult FormatNextRow();
  void EndParagraphFormatting();
  void BeginParagraph(bool ABeginFromParagraphStart, bool AParagraphFrameStarted) override;
  void EndParagraph();
  TdxParagraphBoxFormatterState GetInitialStateType(bool ABeginFromParagraphStart);

  // ---- States ----
  TdxBoxFormatterStateBase* State() const { return FState; }
  TdxBoxFormatterStateBase* GetState(TdxParagraphBoxFormatterState AType) const;
  void ChangeState(TdxParagraphBoxFormatterState AStateType);
  void ChangeStateContinueFromParagraph(int32_t AParagraphIndex);
  // A paragraph with frame properties begins: one step of the frame state
  // over the current one.
  TdxStateContinueFormatResult FormatParagraphFrame();

  // ---- Properties ----
  TdxParagraphBoxIterator* BoxIterator() const;
  // The syllable iterator while a word is hyphenated, else the iterator.
  TdxParagraphBoxIterator* GetActiveIterator() const;
  TdxSyllableBoxIterator* SyllableIterator() const { return FSyllableIterator.get(); }
  TdxRowsController* RowsController() const { return FRowsController; }
  TdxRow* CurrentRow() const;
  TdxParagraph* Paragraph() const;
  const TdxFormatterPosition& ParagraphStartPos() const { return FParagraphStartPos; }
  const TdxFormatterPosition& RowStartPos() const { return FRowStartPos; }
  const TdxFormatterPosition& WordStartPos() const { return FWordStartPos; }
  const TdxFormatterPosition& LastTabStartPos() const { return FLastTabStartPos; }
  bool SuppressHyphenation() const { return FSuppressHyphenation; }
  void SetSuppressHyphenation(bool AValue) { FSuppressHyphenation = AValue; }
  IdxHyphenationService* HyphenationService() const { return FHyphenationService.Get(); }
  int32_t MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(int32_t AValue) { FMaxHeight = AValue; }
  bool ForceFormattingComplete() const { return FForceFormattingComplete; }
  void SetForceFormattingComplete(bool AValue) { FForceFormattingComplete = AValue; }
  TdxPage* PageNumberSource() const { return FPageNumberSource; }
  void SetPageNumberSource(TdxPage* AValue) { FPageNumberSource = AValue; }
  void SetNumberingSection(TdxSection* AValue) { FNumberingSection = AValue; }
  bool HasDeferredNumberingListBox() const { return FHasDeferredNumberingListBox; }
  void SetHasDeferredNumberingListBox(bool AValue) { FHasDeferredNumberingListBox = AValue; }
  int32_t ParagraphStartRowCount() const { return FParagraphStartRowCount; }
  TdxParagraphBoxFormatterTableStateBase* TableState() const { return FTableState.get(); }
  // The paragraph's frame properties when it is a paragraph frame, else
  // null; the caller owns them.
  std::unique_ptr<TdxMergedFrameProperties>
  GetActualParagraphFrameProperties(TdxParagraph* AParagraph);
  bool HasActualParagraphFrameProperties(TdxParagraph* AParagraph);
  bool HasActualParagraphFrameProperties();

  // ---- IdxParagraphBoxFormatter ----
  TdxPieceTable* PieceTable() const override;
  int32_t RunIndex() const override;
  int32_t Offset() const override;
  TdxCounters* Counters() const override;
  TdxSection* CurrentSection() const override;
  // The page-number source's number, else that of the page being filled.
  int32_t CurrentPageOrdinal() const override;

  // ---- Rows, words and tabs ----
  void StartNewRow();
  void StartNewWord();
  void StartNewTab();
  void ResetLastTabPosition();
  void RollbackToStartOfWord();
  void RollbackToStartOfWord(TdxParagraphBoxIterator* AIter);
  void RollbackToLastTab();
  void RollbackToLastTab(TdxParagraphBoxIterator* AIter);
  void RollbackToPositionAndClearLastRow(const TdxFormatterPosition& APos);
  TdxCompleteFormattingResult RollbackToParagraphStart(const TdxFormatterPosition& APos,
                                                       int32_t AInitialRowCount);
  TdxCompleteFormattingResult RollbackToStartOfRow(TdxCanFitCurrentRowToColumnResult ACanFit);
  TdxCompleteFormattingResult RollbackToStartOfRowCore(TdxCanFitCurrentRowToColumnResult ACanFit,
                                                       TdxParagraphBoxFormatterState ANextState);
  // The paragraph to lay the table row out again from.
  int32_t RollbackToStartOfRowTable();

  // ---- Floating objects not yet confirmed by a following box ----
  void ApproveFloatingObjects() { FHasUnapprovedFloatingObjects = false; }
  void StoreUnapprovedFloatingObjectsStartPos();
  void RollbackUnapprovedFloatingObjects();
  bool HasUnapprovedFloatingObjects() const { return FHasUnapprovedFloatingObjects; }

  // ---- Hyphenation ----
  void UpdateSyllableIterator();
  void ClearSyllableIterator();

  void OnTableStart(void* ASender, TdxEventArgs& AArgs);
  void UnsubscribeRowsControllerEvents();

private:
  void CreateStates();
  void Initialize(TdxRowsController* ARowsController);
  bool ShouldPageBreakBeforeParagraph(TdxParagraph* AParagraph);
  bool CanBreakPageBefore(TdxParagraph* AParagraph);

  std::unique_ptr<TdxSyllableBoxIterator> FPreviousSyllableIterator;
  std::unique_ptr<TdxSyllableBoxIterator> FSyllableIterator;
  TdxFormatterPosition FParagraphStartPos;
  TdxFormatterPosition FLastRestartDueToFloatingObjectParagraphStartPos;
  TdxRowsController* FRowsController = nullptr;
  TdxFormatterPosition FWordStartPos;
  TdxFormatterPosition FRowStartPos;
  bool FSuppressHyphenation = true;
  int32_t FMaxHeight = DefaultMaxHeight;
  bool FForceFormattingComplete = false;
  TdxPage* FPageNumberSource = nullptr;
  TdxSection* FNumberingSection = nullptr;
  std::array<std::unique_ptr<TdxBoxFormatterStateBase>, ParagraphBoxFormatterStateCount> FStates;
  TdxBoxFormatterStateBase* FState = nullptr;
  bool FHasDeferredNumberingListBox = false;
  IntfPtr<IdxHyphenationService> FHyphenationService;
  int32_t FParagraphStartRowCount = 0;
  TdxFormatterPosition FLastTabStartPos;
  TdxFormatterPosition FUnapprovedFloatingObjectsStartPos;
  bool FHasUnapprovedFloatingObjects = false;
  std::unique_ptr<TdxParagraphBoxFormatterTableStateBase> FTableState;
};

// The base of the row pass's states: the add-box protocol and the
// operations that end rows, lines, columns, pages and the paragraph.
class TdxBoxFormatterStateBase : public TdxFormatterStateBase {
public:
  explicit TdxBoxFormatterStateBase(TdxParagraphBoxFormatter* AFormatter);

  TdxParagraphBoxFormatter* Formatter() const { return FFormatter; }
  TdxRow* CurrentRow() const;
  TdxRowsController* RowsController() const;
  TdxBoxFormatterStateBase* PreviousState() const { return FPreviousState; }
  void SetPreviousState(TdxBoxFormatterStateBase* AValue) { FPreviousState = AValue; }
  TdxParagraphBoxFormatterState StateAfterFinalizePage() const { return FStateAfterFinalizePage; }
  void SetStateAfterFinalizePage(TdxParagraphBoxFormatterState AValue) {
    FStateAfterFinalizePage = AValue;
  }
  TdxParagraphBoxFormatterState StateAfterFinalizeColumn() const {
    return FStateAfterFinalizeColumn;
  }
  void SetStateAfterFinalizeColumn(TdxParagraphBoxFormatterState AValue) {
    FStateAfterFinalizeColumn = AValue;
  }

  // ---- TdxFormatterStateBase ----
  TdxBoxMeasurer* Measurer() const override;
  bool FormattingComplete() const override;
  // The formatter's iterator; the hyphenation states answer the syllable
  // iterator.
  TdxParagraphIteratorBase* Iterator() const override;
  TdxParagraphBoxIterator* BoxIterator() const;
  TdxStateContinueFormatResult AppendBox(std::unique_ptr<TdxBoxInfo>& ABoxInfo) override;
  void MeasureBoxContent(TdxBoxInfo* ABoxInfo) override;
  void OnRunFinished(TdxParagraphIteratorBase* AIterator) override;
  bool IsBoxTooLong(const TdxBoxInfo* ABoxInfo) const override;
  // The state's own finishing of the paragraph or section; a non-Success
  // result makes the step restart for orphaned objects.
  void FinishParagraph() override;
  void FinishSection() override;

  // ---- The state's answers ----
  virtual bool CanUseExistingBox() const { return false; }
  virtual TdxCompleteFormattingResult FinishParagraphOrSection();
  virtual TdxParagraphBoxFormatterState StateAfterFloatingObject() const { return Type(); }
  virtual TdxParagraphBoxFormatterState Type() const = 0;
  virtual void AddSuccess(TdxBoxInfo* ABoxInfo) = 0;
  // True stops the step for orphaned objects.
  virtual bool HorizontalOverfull(TdxBoxInfo* ABoxInfo) = 0;
  virtual bool ColumnOverfull(TdxCanFitCurrentRowToColumnResult ACanFit, TdxBoxInfo* ABoxInfo) = 0;
  virtual TdxAddBoxResult CanAddBox(TdxBoxInfo* ABoxInfo) = 0;
  virtual TdxCompleteFormattingResult FinishLine(TdxBoxInfo* ABoxInfo);
  virtual TdxCompleteFormattingResult FinishPage(TdxBoxInfo* ABoxInfo);
  virtual TdxCompleteFormattingResult FinishColumn(TdxBoxInfo* ABoxInfo);
  virtual TdxCompleteFormattingResult FinishParagraphCore();
  virtual TdxCompleteFormattingResult FinishSectionCore();
  virtual TdxAddBoxResult CanAddBoxWithoutHyphen(TdxBoxInfo* ABoxInfo) {
    return CanAddBox(ABoxInfo);
  }
  virtual void ApplyParagraphMarkSize(TdxBoxInfo*) {}
  virtual void ApplyLineBreakMarkSize(TdxBoxInfo*) {}
  virtual void ApplyPageBreakMarkSize(TdxBoxInfo*) {}
  virtual void ApplyColumnBreakMarkSize(TdxBoxInfo*) {}
  virtual void AddNumberingListBoxToRow();
  // Nothing in the formatter asks this yet (the states look at the
  // character where they choose the next state); it stays one of the steps
  // a state may override.
  virtual bool IsNotPageOrColumnBreak() const;
  virtual std::unique_ptr<TdxBoxInfo> CreateSectionMarkBoxInfo();
  virtual int32_t FindFittingEnd(TdxBoxInfo* ABoxInfo);
  virtual int32_t FindFittingEndInRange(TdxBoxInfo* ABoxInfo, int32_t ALow, int32_t AHigh);
  virtual void MeasureLayoutDependentTextBox(TdxLayoutDependentTextBox* ABox, TdxBoxInfo* ABoxInfo);
  virtual void ChangeState(TdxParagraphBoxFormatterState AStateType);
  virtual TdxAddBoxResult GetColumnOverfullAddBoxResult(TdxCanFitCurrentRowToColumnResult ACanFit);
  virtual TdxAddBoxResult CanAddBoxCore(TdxBoxInfo* ABoxInfo);
  // One step of the machine.
  virtual TdxStateContinueFormatResult ContinueFormat();

  // ---- Shared steps ----
  TdxStateContinueFormatResult AddExistedBox(std::unique_ptr<TdxBoxInfo>& ABoxInfo);
  // True when not even one more character fits; False when the box was
  // cut to a fitting prefix.
  bool AdjustEndPositionToFit(TdxBoxInfo* ABoxInfo);
  TSize CalcBoxSizeWithHyphen(TdxBoxInfo* ABoxInfo);
  TdxAddBoxResult CanAddBoxWithHyphen(TdxBoxInfo* ABoxInfo);
  TdxStateContinueFormatResult DispatchAddBoxResult(TdxBoxInfo* ABoxInfo, TdxAddBoxResult AResult);
  static TdxCanFitCurrentRowToColumnResult GetCanFitCurrentRowToColumn(TdxAddBoxResult AResult);
  bool IsCurrentRowEmpty() const;
  TdxAddBoxResult ObtainAddBoxResult(TdxBoxInfo* ABoxInfo);
  void AddTextBox(TdxBoxInfo* ABoxInfo);
  void MeasureBox(TdxBoxInfo* ABoxInfo);
  // 0: a prefix was placed; 1: the row is empty and one character is
  // forced onto it; 2: the box belongs on the next row.
  int32_t SplitBoxToFit(TdxBoxInfo* ABoxInfo);
  void UpdateCurrentRowHeightFromLastBox();
  std::unique_ptr<TdxBoxInfo> CreateParagraphMarkBoxInfo();
  void FinalizeRow();
  TdxCompleteFormattingResult FinalizeLine(TdxBoxInfo* ABoxInfo);
  TdxCompleteFormattingResult FinalizeColumn(TdxBoxInfo* ABoxInfo);
  TdxCompleteFormattingResult FinalizePage(TdxBoxInfo* ABoxInfo);
  TdxCompleteFormattingResult FinalizeParagraph(TdxBoxInfo* ABoxInfo);
  TdxCompleteFormattingResult FinalizeSection(TdxBoxInfo* ABoxInfo);
  // The rows controller completes the current column.
  TdxCompleteFormattingResult CompleteCurrentColumn();
  bool IsInsideTable() const;
  bool SupportsColumnAndPageBreaks() const;

private:
  TdxParagraphBoxFormatter* FFormatter;
  TdxBoxFormatterStateBase* FPreviousState = nullptr;
  // What finishing the paragraph at a run's end answered, for the step.
  TdxCompleteFormattingResult FRunFinishedResult = TdxCompleteFormattingResult::Success;
  TdxParagraphBoxFormatterState FStateAfterFinalizePage = TdxParagraphBoxFormatterState::RowEmpty;
  TdxParagraphBoxFormatterState FStateAfterFinalizeColumn = TdxParagraphBoxFormatterState::RowEmpty;
};

// Several states resume by looking at the character at the iterator.
class IdxSupportsChangeStateManually {
public:
  virtual ~IdxSupportsChangeStateManually() = default;
  virtual void ChangeStateManuallyIfNeeded(TdxParagraphIteratorResult AIteratorResult) = 0;
};

} // namespace zendrel
