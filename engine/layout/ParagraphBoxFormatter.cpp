/*
 * Breaks a paragraph into rows with a state machine over its boxes. BeginParagraphFormatting sets
 * the iterator and the first state, FormatNextRow runs the current state until a row is done, a
 * restart is needed or the paragraph ends, and EndParagraphFormatting closes it in the rows
 * controller. ChangeState chooses the state object and records where the row, word or tab starts;
 * the rollback methods take the iterator back to those places. Positions are read from the active
 * iterator, which depends on the current state, so the order of steps around a state change
 * matters.
 */
#include "engine/layout/ParagraphBoxFormatter.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/ColumnController.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/LayoutTypeChecks.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/layout/ParagraphIterator.h"
#include "engine/layout/Row.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/SyllableBoxIterator.h"
#include "engine/layout/TablesController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/tables/Table.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

namespace {

using TState = TdxParagraphBoxFormatterState;
using TFit = TdxCanFitCurrentRowToColumnResult;
using TComplete = TdxCompleteFormattingResult;
using TContinue = TdxStateContinueFormatResult;

// FLastTabStartPos holds this value while there is no tab to roll back to; IsNone tests for it.
TdxFormatterPosition NoPosition() {
  return TdxFormatterPosition::Create(-1, -1, -1);
}

bool IsNone(const TdxFormatterPosition& APos) {
  return APos.RunIndex == -1 && APos.Offset == -1 && APos.BoxIndex == -1;
}

} // namespace

// Made in BoxFormatterStates.cpp: the state object of each value (null for
// the values that share another's object or have none).
std::unique_ptr<TdxBoxFormatterStateBase>
CreateBoxFormatterState(TdxParagraphBoxFormatter* AFormatter, TdxParagraphBoxFormatterState AType);
std::unique_ptr<TdxBoxFormatterStateBase>
CreateParagraphFrameState(TdxParagraphBoxFormatter* AFormatter,
                          TdxBoxFormatterStateBase* APreviousState);
void SetContinueFromParagraphIndex(TdxBoxFormatterStateBase* AState, int32_t AParagraphIndex);
int32_t ContinueFromParagraphIndex(TdxBoxFormatterStateBase* AState);

// ---- TdxFormattingProcessResult ------------------------------------------------------

TdxFormattingProcessResult TdxFormattingProcessResult::Init(TdxFormattingProcess AProcess) {
  TdxFormattingProcessResult result;
  result.FormattingProcess = AProcess;
  result.RestartPosition = TdxDocumentModelPosition();
  return result;
}

TdxFormattingProcessResult TdxFormattingProcessResult::Init(int32_t AParagraphIndex) {
  TdxFormattingProcessResult result;
  result.FormattingProcess = TdxFormattingProcess::ContinueFromParagraph;
  result.ParagraphIndex = AParagraphIndex;
  return result;
}

TdxFormattingProcessResult
TdxFormattingProcessResult::Init(const TdxDocumentModelPosition& ARestartPosition,
                                 bool AForceRestart) {
  // FormatNextRow passes false for AForceRestart after a floating object and true for orphaned
  // objects.
  TdxFormattingProcessResult result;
  result.FormattingProcess = TdxFormattingProcess::RestartFromTheStartOfRow;
  result.RestartPosition = ARestartPosition;
  result.ForceRestart = AForceRestart;
  return result;
}

// ---- TdxParagraphBoxFormatter --------------------------------------------------------

TdxParagraphBoxFormatter::TdxParagraphBoxFormatter(TdxPieceTable* APieceTable,
                                                   TdxBoxMeasurer* AMeasurer,
                                                   TdxRowsController* ARowsController)
    : TdxParagraphFormatterBase(APieceTable, AMeasurer), FLastTabStartPos(NoPosition()) {
  // The states are made before Initialize sets FRowsController, so their constructors can't use
  // the controller through the formatter.
  CreateStates();
  TdxDocumentModel* model = APieceTable->DocumentModel();
  // Without the service BeginParagraph suppresses hyphenation for the paragraph, whatever the
  // paragraph's own setting.
  if (model->DocumentSettings()->HyphenateDocument())
    FHyphenationService = model->GetService<IdxHyphenationService>();
  Initialize(ARowsController);
}

TdxParagraphBoxFormatter::~TdxParagraphBoxFormatter() {
  // Comes first, so that the controller, which outlives this call, no longer holds a handler into
  // an object being destroyed.
  UnsubscribeRowsControllerEvents();
  FPreviousSyllableIterator.reset();
  FSyllableIterator.reset();
  FTableState.reset();
  // FState only points at an object owned by FStates, so it is cleared before those are freed.
  FState = nullptr;
  for (auto& state : FStates)
    state.reset();
}

void TdxParagraphBoxFormatter::CreateStates() {
  // The enum value is the index into FStates, so the values must run from 0 without gaps up to
  // ParagraphBoxFormatterStateCount. Entries may be null, and ChangeState maps such values to
  // another one's object.
  for (int32_t i = 0; i < ParagraphBoxFormatterStateCount; ++i)
    FStates[static_cast<size_t>(i)] =
        CreateBoxFormatterState(this, static_cast<TdxParagraphBoxFormatterState>(i));
}

void TdxParagraphBoxFormatter::Initialize(TdxRowsController* ARowsController) {
  if (!ARowsController)
    RaiseInvalidArgument(u"rowsController", u"nil");
  FRowsController = ARowsController;
  // Text is assumed until the controller reports a table, when OnTableStart swaps in the table
  // state.
  FTableState = std::make_unique<TdxParagraphBoxFormatterTextState>(this);
  FRowsController->TableStarted().Add(this, &TdxParagraphBoxFormatter::OnTableStart);
}

void TdxParagraphBoxFormatter::UnsubscribeRowsControllerEvents() {
  if (FRowsController)
    FRowsController->TableStarted().Remove(this, &TdxParagraphBoxFormatter::OnTableStart);
}

void TdxParagraphBoxFormatter::OnTableStart(void*, TdxEventArgs&) {
  FTableState = std::make_unique<TdxParagraphBoxFormatterTableState>(this);
}

TdxParagraphBoxIterator* TdxParagraphBoxFormatter::BoxIterator() const {
  return static_cast<TdxParagraphBoxIterator*>(Iterator());
}

TdxParagraphBoxIterator* TdxParagraphBoxFormatter::GetActiveIterator() const {
  // A state may walk an iterator of its own, such as the syllable iterator while a word is
  // hyphenated. Positions must therefore be read and set through this method; going straight to
  // BoxIterator could move an iterator the state is not reading.
  if (FState) {
    TdxParagraphIteratorBase* iterator = FState->Iterator();
    // Asked at every word: the two iterators the row pass uses are known by
    // their type record's address, without the cast's walk.
    if (iterator) {
      const std::type_info* type = &typeid(*iterator);
      if (type == &typeid(TdxParagraphBoxIterator) || type == &typeid(TdxSyllableBoxIterator))
        return static_cast<TdxParagraphBoxIterator*>(iterator);
    }
    // Catches classes derived from the two above. A null iterator also casts to null, and the
    // paragraph's own iterator is used.
    if (auto* boxIterator = dynamic_cast<TdxParagraphBoxIterator*>(iterator))
      return boxIterator;
  }
  return BoxIterator();
}

TdxRow* TdxParagraphBoxFormatter::CurrentRow() const {
  return FRowsController->CurrentRow();
}

TdxParagraph* TdxParagraphBoxFormatter::Paragraph() const {
  return static_cast<TdxParagraph*>(Iterator()->Paragraph());
}

TdxPieceTable* TdxParagraphBoxFormatter::PieceTable() const {
  return static_cast<TdxPieceTable*>(TdxParagraphFormatterBase::PieceTable());
}

int32_t TdxParagraphBoxFormatter::RunIndex() const {
  return GetActiveIterator()->RunIndex();
}

int32_t TdxParagraphBoxFormatter::Offset() const {
  return GetActiveIterator()->Offset();
}

TdxCounters* TdxParagraphBoxFormatter::Counters() const {
  TdxPageController* pages =
      FRowsController->GetTopLevelColumnController()->PageAreaController()->PageController();
  return pages->DocumentLayout()->Counters();
}

TdxSection* TdxParagraphBoxFormatter::CurrentSection() const {
  // A section set for numbering takes precedence over the one the page controller is in.
  if (FNumberingSection)
    return FNumberingSection;
  TdxPageAreaController* areas =
      FRowsController->GetTopLevelColumnController()->PageAreaController();
  return areas ? areas->PageController()->CurrentSection() : nullptr;
}

int32_t TdxParagraphBoxFormatter::CurrentPageOrdinal() const {
  // The page set as number source comes first, then the last page of the layout; with neither the
  // ordinal is 1.
  TdxPage* page = FPageNumberSource;
  if (!page) {
    TdxPageAreaController* areas =
        FRowsController->GetTopLevelColumnController()->PageAreaController();
    page = areas ? areas->PageController()->Pages()->Last() : nullptr;
  }
  return page ? page->PageNumberSource()->PageOrdinal() : 1;
}

// Null both when the paragraph has no frame properties and when those it has don't make a
// paragraph frame. The caller owns the result.
std::unique_ptr<TdxMergedFrameProperties>
TdxParagraphBoxFormatter::GetActualParagraphFrameProperties(TdxParagraph* AParagraph) {
  std::unique_ptr<TdxMergedFrameProperties> merged = AParagraph->GetActualFrameProperties(false);
  if (!merged || !merged->IsParagraphFrame())
    return nullptr;
  return merged;
}

bool TdxParagraphBoxFormatter::HasActualParagraphFrameProperties(TdxParagraph* AParagraph) {
  std::unique_ptr<TdxMergedFrameProperties> merged = AParagraph->GetActualFrameProperties(false);
  return merged && merged->IsParagraphFrame();
}

bool TdxParagraphBoxFormatter::HasActualParagraphFrameProperties() {
  return HasActualParagraphFrameProperties(Paragraph());
}

// ---- Paragraphs ----------------------------------------------------------------------

void TdxParagraphBoxFormatter::BeginParagraphFormatting(
    std::unique_ptr<TdxParagraphBoxIterator> AIterator, bool ABeginFromParagraphStart,
    bool AParagraphFrameStarted) {
  // The old syllable iterator walks the previous paragraph's box iterator; once it is cleared,
  // UpdateSyllableIterator builds a new one over the iterator set next.
  ClearSyllableIterator();
  SetIterator(std::move(AIterator));
  FHasDeferredNumberingListBox = false;
  FHasUnapprovedFloatingObjects = false;
  BeginParagraph(ABeginFromParagraphStart, AParagraphFrameStarted);
  // With no state, GetActiveIterator answers the iterator just set, so the row and word starts
  // that ChangeState records belong to this paragraph. The first state also gets a null previous
  // state.
  FState = nullptr;
  ChangeState(GetInitialStateType(ABeginFromParagraphStart));
}

void TdxParagraphBoxFormatter::BeginParagraph(bool ABeginFromParagraphStart,
                                              bool AParagraphFrameStarted) {
  TdxParagraph* paragraph = Paragraph();
  TdxParagraphBoxIterator* iterator = BoxIterator();
  // When formatting resumes in the middle, the iterator stands further on, so the start is looked
  // up as the paragraph's first visible run. RollbackToStartOfRow compares row starts with it.
  const int32_t runIndex =
      ABeginFromParagraphStart
          ? iterator->RunIndex()
          : iterator->VisibleTextFilter()->FindVisibleRunForward(paragraph->FirstRunIndex());
  FParagraphStartPos = TdxFormatterPosition::Create(runIndex, 0, 0);
  TdxColumn* column = FRowsController->CurrentColumn();
  // The rows that were in the column before this paragraph. RollbackToParagraphStart deletes down
  // to this count, and 0 means there is nothing above the paragraph to move away from.
  FParagraphStartRowCount = column ? column->Rows()->Count() : 0;
  // Worked out once, before the controller is told of the paragraph, because both calls around
  // BeginParagraph depend on the same answer. A column without rows needs no break, as the
  // paragraph already starts it.
  const bool pageBreakBefore =
      ABeginFromParagraphStart && ShouldPageBreakBeforeParagraph(paragraph) &&
      FParagraphStartRowCount > 0 && PieceTable()->IsMain() && CanBreakPageBefore(paragraph);
  if (pageBreakBefore)
    FRowsController->AddPageBreakBeforeRow();
  FRowsController->BeginParagraph(paragraph, ABeginFromParagraphStart, AParagraphFrameStarted);
  if (pageBreakBefore)
    FRowsController->OnPageBreakBeforeParagraph();
  // Hyphenation needs all three: a service, a paragraph that doesn't suppress it and the document
  // setting still on.
  FSuppressHyphenation = !(FHyphenationService && !paragraph->SuppressHyphenation() &&
                           PieceTable()->DocumentModel()->DocumentSettings()->HyphenateDocument());
}

bool TdxParagraphBoxFormatter::ShouldPageBreakBeforeParagraph(TdxParagraph* AParagraph) {
  if (!AParagraph->PageBreakBefore())
    return false;
  // A paragraph that is nothing but a section break has no text to carry to a new page, so its
  // setting is ignored.
  return !(AParagraph->Length() <= 1 &&
           RunAs<TdxSectionRun>(PieceTable()->Runs()->GetItem(AParagraph->FirstRunIndex())));
}

bool TdxParagraphBoxFormatter::CanBreakPageBefore(TdxParagraph* AParagraph) {
  TdxTableCell* cell = AParagraph->GetCell();
  if (!cell)
    return true;
  // Inside a table only the first paragraph of a row's first cell (of the
  // outermost table) may start a page.
  while (cell->Table()->ParentCell())
    cell = cell->Table()->ParentCell();
  // The index test is against the outermost cell. If that cell starts at paragraph 12, a nested
  // table's paragraph 12 may break the page, while paragraph 13 may not, even as the first of its
  // own nested cell.
  return cell == cell->Row()->FirstCell() && cell->StartParagraphIndex() == AParagraph->Index();
}

TdxParagraphBoxFormatterState
TdxParagraphBoxFormatter::GetInitialStateType(bool ABeginFromParagraphStart) {
  TdxParagraphBoxIterator* iterator = BoxIterator();
  const int32_t runIndex = iterator->RunIndex();
  TdxTextRunCollection* runs = PieceTable()->Runs();
  // Finds a section break directly after a paragraph mark, which gets a state of its own. The
  // index test protects the look at the run before.
  if (runIndex > 0 && RunAs<TdxSectionRun>(runs->GetItem(runIndex))) {
    TdxRunBase* before = runs->GetItem(runIndex - 1);
    // The exact type is compared, so a run of a class derived from TdxParagraphRun doesn't count.
    // Paragraphs in cells and in frames are left out as well, and the section break is then
    // formatted as an ordinary start.
    if (typeid(*before) == typeid(TdxParagraphRun)) {
      auto* paragraph = static_cast<TdxParagraph*>(before->Paragraph());
      if (!paragraph->IsInCell() && !HasActualParagraphFrameProperties(paragraph))
        return TState::SectionBreakAfterParagraphMark;
    }
  }
  return ABeginFromParagraphStart ? TState::ParagraphStart : TState::ParagraphStartFromTheMiddle;
}

void TdxParagraphBoxFormatter::EndParagraphFormatting() {
  EndParagraph();
}

void TdxParagraphBoxFormatter::EndParagraph() {
  // Expects the iterator to stand on the paragraph's closing character. A carriage return ends a
  // paragraph; any other character is taken as the end of a section.
  if (BoxIterator()->CurrentChar() == u'\r')
    FRowsController->EndParagraph();
  else
    FRowsController->EndSection();
}

// ---- States --------------------------------------------------------------------------

TdxBoxFormatterStateBase*
TdxParagraphBoxFormatter::GetState(TdxParagraphBoxFormatterState AType) const {
  return FStates[static_cast<size_t>(AType)].get();
}

// Works in two steps around the assignment to FState. The first switch picks the object and does
// what must read the outgoing state's iterator; the second does what needs the incoming one's,
// such as a word start inside a hyphenated word. The values ending in AfterFloatingObject start no
// row, word or tab: the object only interrupted one, and its recorded start must stay as it was
// for a rollback.
void TdxParagraphBoxFormatter::ChangeState(TdxParagraphBoxFormatterState AStateType) {
  TdxBoxFormatterStateBase* state = nullptr;
  auto own = [&] { state = GetState(AStateType); };
  auto shared = [&](TState AOwner) { state = GetState(AOwner); };
  switch (AStateType) {
  case TState::ParagraphStart:
  case TState::ParagraphStartAfterBreak:
  case TState::ParagraphStartFromTheMiddle:
  case TState::RowEmpty:
  case TState::RowTextSplit:
  case TState::RowDashSplit:
    own();
    StartNewRow();
    break;
  case TState::ParagraphStartAfterFloatingObject:
  case TState::ParagraphStartFromTheMiddleAfterFloatingObject:
  case TState::RowEmptyAfterFloatingObject:
  case TState::RowWithSpacesOnly:
  case TState::RowDashAfterText:
  case TState::RowTextSplitAfterFloatingObject:
  case TState::RowDashSplitAfterFloatingObject:
  case TState::RowFirstLeadingTab:
  case TState::RowLineBreak:
  case TState::RowPageBreak:
  case TState::RowPageBreakAtParagraphStart:
  case TState::RowColumnBreak:
  case TState::RowColumnBreakAtParagraphStart:
  case TState::SectionBreakAfterParagraphMark:
  case TState::Final:
    own();
    break;
  case TState::RowWithTextOnly:
  case TState::RowWithInlineObjectOnly:
  case TState::RowWithTextOnlyAfterFirstLeadingTab:
  case TState::RowTextSplitAfterFirstLeadingTab:
    own();
    break; // the word starts after the state is current
  case TState::RowWithDashOnly:
  case TState::RowText:
  case TState::RowDash:
  case TState::RowWithDashAfterTextOnly:
    own();
    StartNewWord();
    break;
  case TState::RowWithTextOnlyAfterFloatingObject:
    shared(TState::RowWithTextOnly);
    break;
  case TState::RowWithDashOnlyAfterFloatingObject:
    shared(TState::RowWithDashOnly);
    break;
  case TState::RowWithTextOnlyAfterFirstLeadingTabAfterFloatingObject:
    shared(TState::RowWithTextOnlyAfterFirstLeadingTab);
    break;
  case TState::RowSpaces:
    own();
    // Once spaces follow, the tab is no longer a place to go back to, and RollbackToLastTab does
    // nothing until the next tab.
    ResetLastTabPosition();
    break;
  case TState::RowTextAfterFloatingObject:
    shared(TState::RowText);
    break;
  case TState::RowDashAfterFloatingObject:
    shared(TState::RowDash);
    break;
  case TState::RowTextSplitAfterFirstLeadingTabAfterFloatingObject:
    shared(TState::RowTextSplitAfterFirstLeadingTab);
    break;
  case TState::RowEmptyHyphenation:
    own();
    // Made before the state becomes current, so the iterator exists when StartNewRow reads a
    // position through the state below.
    UpdateSyllableIterator();
    break; // the row starts once the syllable iterator is current
  case TState::RowEmptyHyphenationAfterFloatingObject:
    own();
    UpdateSyllableIterator();
    break;
  case TState::RowTextHyphenationFirstSyllable:
  case TState::RowTextHyphenationFirstSyllableAfterFirstLeadingTab:
  case TState::RowTextHyphenation:
    own();
    UpdateSyllableIterator();
    break;
  case TState::RowTextHyphenationFirstSyllableAfterFloatingObject:
    shared(TState::RowTextHyphenationFirstSyllable);
    UpdateSyllableIterator();
    break;
  case TState::RowTextHyphenationFirstSyllableAfterFirstLeadingTabAfterFloatingObject:
    shared(TState::RowTextHyphenationFirstSyllableAfterFirstLeadingTab);
    UpdateSyllableIterator();
    break;
  case TState::RowTextHyphenationAfterFloatingObject:
    shared(TState::RowTextHyphenation);
    UpdateSyllableIterator();
    break;
  case TState::RowLeadingTab:
  case TState::RowTab:
    own();
    StartNewTab();
    break;
  case TState::RowLeadingTabAfterFloatingObject:
    shared(TState::RowLeadingTab);
    break;
  case TState::RowTabAfterFloatingObject:
    shared(TState::RowTab);
    break;
  case TState::FloatingObject:
    own();
    // FState is still the outgoing state here, so the position stored is the one where that state
    // met the object.
    StoreUnapprovedFloatingObjectsStartPos();
    break;
  default:
    RaiseInternalError();
  }
  // Raised before FState changes, for a value whose entry in FStates is null.
  if (!state)
    RaiseInternalError();
  // Must come before the assignment, while FState is still the state being left.
  state->SetPreviousState(FState);
  FState = state;
  // What is done once the new state is current: its iterator decides
  // where the row or word starts.
  switch (AStateType) {
  case TState::RowWithTextOnly:
  case TState::RowWithInlineObjectOnly:
  case TState::RowWithTextOnlyAfterFirstLeadingTab:
  case TState::RowTextSplitAfterFirstLeadingTab:
  case TState::RowTextHyphenationFirstSyllable:
  case TState::RowTextHyphenationFirstSyllableAfterFirstLeadingTab:
  case TState::RowTextHyphenation:
    StartNewWord();
    break;
  case TState::RowEmptyHyphenation:
    StartNewRow();
    break;
  default:
    break;
  }
}

// Doesn't go through ChangeState, which has no case for this value and would raise. The index
// travels in the state object, and FormatNextRow reads it back for its result.
void TdxParagraphBoxFormatter::ChangeStateContinueFromParagraph(int32_t AParagraphIndex) {
  TdxBoxFormatterStateBase* state = GetState(TState::ContinueFromParagraph);
  SetContinueFromParagraphIndex(state, AParagraphIndex);
  FState = state;
}

TdxStateContinueFormatResult TdxParagraphBoxFormatter::FormatParagraphFrame() {
  // This state lives for one call and is never put in FState, so the paragraph's own state is
  // still current afterwards.
  std::unique_ptr<TdxBoxFormatterStateBase> frame = CreateParagraphFrameState(this, FState);
  const TContinue result = frame->ContinueFormat();
  // Should the frame's text then go to the next page, the page ends just
  // before it, as for a floating object's anchor.
  if (result == TContinue::RestartDueFloatingObject)
    FLastRestartDueToFloatingObjectParagraphStartPos = FParagraphStartPos;
  return result;
}

// ContinueFormat moves FState on by itself, so the type tested after it is that of the next state.
// Going from RowText to RowSpaces keeps the loop running; arriving at RowEmpty means a row has
// been finished, and the next call goes on from there.
TdxFormattingProcessResult TdxParagraphBoxFormatter::FormatNextRow() {
  for (;;) {
    const TContinue result = FState->ContinueFormat();
    if (result == TContinue::RestartDueFloatingObject) {
      FLastRestartDueToFloatingObjectParagraphStartPos = FParagraphStartPos;
      // Copied before it is cleared; clearing it keeps a later restart from picking up this
      // position again.
      const TdxDocumentModelPosition position = FRowsController->RestartModelPosition();
      FRowsController->SetRestartModelPosition(TdxDocumentModelPosition());
      // The layout restarts at an earlier place, so the stored start of the floating objects no
      // longer applies.
      FHasUnapprovedFloatingObjects = false;
      return TdxFormattingProcessResult::Init(position, false);
    }
    if (result == TContinue::RestartDueOrphanedObjects) {
      TdxPageController* pages =
          FRowsController->ColumnController()->PageAreaController()->PageController();
      // The page ends just before the paragraph of the last floating object restart: if that
      // starts at run 40, the page's last run is 39.
      pages->SetPageLastRunIndex(FLastRestartDueToFloatingObjectParagraphStartPos.RunIndex - 1);
      FRowsController->SetRestartModelPosition(TdxDocumentModelPosition());
      return TdxFormattingProcessResult::Init(
          FRowsController->LastRestartDueToFloatingObjectModelPosition(), true);
    }
    switch (FState->Type()) {
    case TState::RowEmpty:
    case TState::RowEmptyHyphenation:
      return TdxFormattingProcessResult::Init(TdxFormattingProcess::Continue);
    case TState::ContinueFromParagraph:
      return TdxFormattingProcessResult::Init(ContinueFromParagraphIndex(FState));
    case TState::Final:
      return TdxFormattingProcessResult::Init(TdxFormattingProcess::Finish);
    default:
      break;
    }
  }
}

// ---- Rows, words and tabs ------------------------------------------------------------

void TdxParagraphBoxFormatter::StartNewRow() {
  // The start of a row is also the start of its first word, so when that word doesn't fit, both
  // rollbacks lead to the same place. A tab of the row before must not survive into this one.
  FRowStartPos = GetActiveIterator()->GetCurrentPosition();
  ResetLastTabPosition();
  StartNewWord();
}

void TdxParagraphBoxFormatter::StartNewWord() {
  FWordStartPos = GetActiveIterator()->GetCurrentPosition();
  // The controller notes the start of the word at the same moment as the iterator position is
  // saved. RollbackToStartOfWord depends on the two matching.
  FRowsController->StartNewWord();
}

void TdxParagraphBoxFormatter::StartNewTab() {
  StartNewWord();
  // The word start and the tab start are the same position here; later words move the first and
  // leave the second.
  FLastTabStartPos = GetActiveIterator()->GetCurrentPosition();
}

void TdxParagraphBoxFormatter::ResetLastTabPosition() {
  FLastTabStartPos = NoPosition();
}

void TdxParagraphBoxFormatter::RollbackToStartOfWord() {
  RollbackToStartOfWord(GetActiveIterator());
}

void TdxParagraphBoxFormatter::RollbackToStartOfWord(TdxParagraphBoxIterator* AIter) {
  // The iterator and the row go back together. Moving only the iterator would place the word's
  // boxes twice, and removing only the boxes would lose the word.
  AIter->SetPosition(FWordStartPos);
  FRowsController->RemoveLastTextBoxes();
}

void TdxParagraphBoxFormatter::RollbackToLastTab() {
  RollbackToLastTab(GetActiveIterator());
}

void TdxParagraphBoxFormatter::RollbackToLastTab(TdxParagraphBoxIterator* AIter) {
  // Moves just the iterator and leaves the row's boxes alone. Without a recorded tab nothing
  // happens.
  if (!IsNone(FLastTabStartPos))
    AIter->SetPosition(FLastTabStartPos);
}

void TdxParagraphBoxFormatter::RollbackToPositionAndClearLastRow(const TdxFormatterPosition& APos) {
  GetActiveIterator()->SetPosition(APos);
  FRowsController->ClearRow(true);
  // The tab was in the row just emptied, so its position must not be used again.
  ResetLastTabPosition();
}

TdxCompleteFormattingResult
TdxParagraphBoxFormatter::RollbackToParagraphStart(const TdxFormatterPosition& APos,
                                                   int32_t AInitialRowCount) {
  // The column is completed before anything is undone, so on a result other than Success the
  // iterator, the rows and the state are as they were, and the caller gets that result.
  const TComplete result = FRowsController->ColumnController()->CompleteCurrentColumnFormatting(
      FRowsController->CurrentColumn());
  if (result != TComplete::Success)
    return result;
  RollbackToPositionAndClearLastRow(APos);
  TdxRowCollection* rows = FRowsController->CurrentColumn()->Rows();
  // Deletes from the end: with 4 rows before the paragraph and 7 now, rows 6, 5 and 4 go and rows
  // 0 to 3 stay.
  while (rows->Count() > AInitialRowCount)
    rows->Delete(rows->Count() - 1);
  FRowsController->MoveRowToNextColumn();
  ChangeState(TState::ParagraphStart);
  return TComplete::Success;
}

TdxCompleteFormattingResult
TdxParagraphBoxFormatter::RollbackToStartOfRow(TdxCanFitCurrentRowToColumnResult ACanFit) {
  // A row that begins the paragraph must be formatted as a paragraph start again. With the
  // paragraph starting at run 12, a row at run 12, offset 0 gives ParagraphStart, and one at
  // offset 30 gives RowEmpty.
  const TState next =
      FRowStartPos.RunIndex == FParagraphStartPos.RunIndex && FRowStartPos.Offset == 0
          ? TState::ParagraphStart
          : TState::RowEmpty;
  return RollbackToStartOfRowCore(ACanFit, next);
}

TdxCompleteFormattingResult
TdxParagraphBoxFormatter::RollbackToStartOfRowCore(TdxCanFitCurrentRowToColumnResult ACanFit,
                                                   TdxParagraphBoxFormatterState ANextState) {
  // The row is formatted anew from its start and will meet its floating objects again.
  FHasUnapprovedFloatingObjects = false;
  // The table goes back as a whole: the tables controller answers the paragraph to go on from, and
  // the state carries that index out through FormatNextRow. ANextState is not used.
  if (ACanFit == TFit::FirstCellRowNotFitted) {
    RollbackToPositionAndClearLastRow(FRowStartPos);
    ChangeStateContinueFromParagraph(RollbackToStartOfRowTable());
    return TComplete::Success;
  }
  // The areas for text in this column have changed, so the row is tried again in the same column
  // and is not moved to the next.
  if (ACanFit == TFit::TextAreasRecreated) {
    RollbackToPositionAndClearLastRow(FRowStartPos);
  } else if (FParagraphStartRowCount > 0 && FRowsController->Paragraph()->KeepLinesTogether() &&
             PieceTable()->IsMain() && !FRowsController->TablesController()->IsInsideTable()) {
    // Moves the whole paragraph, but only when rows stood above it; in a column it already starts,
    // moving it would gain no room. The rollback sets the state itself, so this branch returns
    // without using ANextState.
    const TComplete result = RollbackToParagraphStart(FParagraphStartPos, FParagraphStartRowCount);
    if (result != TComplete::Success)
      return result;
    // The next failure goes row by row.
    FParagraphStartRowCount = -1;
    return TComplete::Success;
  } else {
    // As with the paragraph rollback, the column is completed first, and a failure leaves the row
    // untouched.
    const TComplete result = FRowsController->ColumnController()->CompleteCurrentColumnFormatting(
        FRowsController->CurrentColumn());
    if (result != TComplete::Success)
      return result;
    RollbackToPositionAndClearLastRow(FRowStartPos);
    FRowsController->MoveRowToNextColumn();
  }
  ChangeState(ANextState);
  return TComplete::Success;
}

int32_t TdxParagraphBoxFormatter::RollbackToStartOfRowTable() {
  return FRowsController->TablesController()
      ->RollbackToStartOfRowTableOnFirstCellRowColumnOverfull();
}

// ---- Floating objects ----------------------------------------------------------------

void TdxParagraphBoxFormatter::StoreUnapprovedFloatingObjectsStartPos() {
  // Several objects in a row share one start: for objects at offsets 5, 6 and 7, the position
  // stays at 5, so a rollback takes all of them back.
  if (FHasUnapprovedFloatingObjects)
    return;
  FUnapprovedFloatingObjectsStartPos = GetActiveIterator()->GetCurrentPosition();
  FHasUnapprovedFloatingObjects = true;
}

void TdxParagraphBoxFormatter::RollbackUnapprovedFloatingObjects() {
  if (!FHasUnapprovedFloatingObjects)
    return;
  // The flag is cleared with the move, so a second call does nothing until another object is
  // stored.
  GetActiveIterator()->SetPosition(FUnapprovedFloatingObjectsStartPos);
  FHasUnapprovedFloatingObjects = false;
}

// ---- Hyphenation ---------------------------------------------------------------------

void TdxParagraphBoxFormatter::UpdateSyllableIterator() {
  // An existing iterator is kept, so its place within the word carries over from one hyphenation
  // state to the next.
  if (!FSyllableIterator)
    FSyllableIterator =
        std::make_unique<TdxSyllableBoxIterator>(BoxIterator(), FHyphenationService.Get());
}

void TdxParagraphBoxFormatter::ClearSyllableIterator() {
  // Moved and not destroyed: the last paragraph's iterator lives until the next call replaces it,
  // with null if no syllable iterator was made in between.
  FPreviousSyllableIterator = std::move(FSyllableIterator);
}

} // namespace zendrel
