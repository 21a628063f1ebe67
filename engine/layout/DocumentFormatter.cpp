/*
 * Lays out a document as a state machine, one step per call of the formatter's FormatNextRow. A
 * step runs the current state again and again until it answers Finish; Continue means that another
 * state or paragraph has to run within the same step. The states share the formatter's paragraph
 * index, and ChangeState raises that index on entering a state that begins a paragraph. Code that
 * wants to begin paragraph n through ChangeState therefore sets n - 1 first. Rows are built by the
 * paragraph box formatter, while pages, columns and frames are reached through the controller.
 */
#include "engine/layout/DocumentFormatter.h"

#include <algorithm>

#include "engine/formatting/FrameProperties.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/layout/ParagraphBoxFormatter.h"
#include "engine/layout/ParagraphCharacterFormatter.h"
#include "engine/layout/ParagraphFramesLayout.h"
#include "engine/layout/ParagraphIterator.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TablesController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunTypeChecks.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/tables/Table.h"

namespace zendrel {

// ---- States ---------------------------------------------------------------

TdxSimpleParagraph* TdxDocumentFormatterState::Paragraph() const {
  // Needs an index in range: before the first ChangeState it is -1, and after Restart it is one
  // short of the paragraph meant.
  return FFormatter->PieceTable()->Paragraphs()->GetItem(FFormatter->ParagraphIndex());
}

TdxParagraphBoxFormatter* TdxDocumentFormatterState::ParagraphFormatter() const {
  return FFormatter->ParagraphFormatter();
}

int32_t TdxDocumentFormatterState::LastParagraphIndex() const {
  return FFormatter->PieceTable()->Paragraphs()->Count() - 1;
}

// Worked out on each entry, from the piece table the controller has at that moment. Any piece
// table but the main one counts here, and its paragraphs are then measured anew each time.
void TdxBeginParagraphFormatting::Activate() {
  TdxCustomDocumentModel* model = Formatter()->DocumentModel();
  FIsHeaderFooter =
      Formatter()->PieceTable() != static_cast<TdxDocumentModel*>(model)->MainPieceTable();
}

std::unique_ptr<TdxParagraphBoxIterator> TdxBeginParagraphFormatting::CreateParagraphIterator() {
  TdxPieceTable* pieceTable = Formatter()->PieceTable();
  return TdxParagraphBoxIterator::Create(Paragraph(), pieceTable, pieceTable->VisibleTextFilter());
}

// Makes sure the paragraph is measured, and returns false if it has no first box, which
// FormatNextRow takes as a hidden paragraph.
bool TdxBeginParagraphFormatting::EnsureParagraphBoxes() {
  TdxSimpleParagraph* paragraph = Paragraph();
  auto* boxes = static_cast<TdxParagraphBoxCollection*>(paragraph->BoxCollection());
  // Header and footer paragraphs show page numbers and are measured anew
  // for every page.
  if (!boxes->IsValid() || FIsHeaderFooter)
    TdxParagraphCharacterFormatter::FormatParagraph(paragraph, Formatter()->PieceTable(),
                                                    ParagraphFormatter()->Measurer());
  else
    boxes->UseMeasurer(ParagraphFormatter()->Measurer());
  const bool result = boxes->HasBox(0);
  // Set for reused boxes as well, since the paragraph's first run may have another index than when
  // the boxes were made.
  boxes->SetParagraphStartRunIndex(paragraph->FirstRunIndex());
  return result;
}

// Chooses between four ways: a hidden paragraph, one that opens a frame, one already laid out in a
// frame, and ordinary text. Only the last goes on to ContinueParagraphFormatting, where the rows
// are made.
TdxFormattingProcess TdxBeginParagraphFormatting::FormatNextRow() {
  TdxParagraphBoxFormatter* formatter = ParagraphFormatter();
  if (!EnsureParagraphBoxes()) {
    // The hidden paragraph's state moves an iterator past the paragraph. One that exists is kept;
    // one is made only if there is none.
    if (!formatter->Iterator())
      formatter->SetIterator(CreateParagraphIterator());
    Formatter()->ChangeState(TdxDocumentFormatterStateType::EndHiddenParagraphFormatting);
    return TdxFormattingProcess::Continue;
  }
  TdxRowsController* rows = Formatter()->Controller()->RowsController();
  auto* paragraph = static_cast<TdxParagraph*>(Paragraph());
  TdxParagraphFramesLayout* frames = rows->ParagraphFramesLayout();
  const bool laidOutInFrame = frames && frames->ContainsParagraph(paragraph);
  // An index of -1 means that no frame has left a paragraph to go on from; otherwise a frame's
  // text is under way and must not open the frame again.
  if (rows->FrameParagraphIndex() == -1 && !laidOutInFrame &&
      formatter->HasActualParagraphFrameProperties(paragraph)) {
    formatter->BeginParagraphFormatting(CreateParagraphIterator(), BeginFromParagraphStart(), true);
    // Kept to compare with the column after the frame's formatting, which shows whether the frame
    // moved on.
    TdxColumn* column = rows->CurrentColumn();
    const TdxStateContinueFormatResult result = formatter->FormatParagraphFrame();
    // The frame moved to the next page unplaced: it is placed there anew.
    if (result == TdxStateContinueFormatResult::Success && rows->CurrentColumn() != column &&
        rows->FrameParagraphIndex() == -1 && !(frames && frames->ContainsParagraph(paragraph)))
      return TdxFormattingProcess::Continue;
    // The frame may have taken in several paragraphs. If it began at paragraph 4 and the index
    // here is 6, the formatter is set to 6 and PassFrameParagraph moves it on to 7.
    if (rows->FrameParagraphIndex() != -1) {
      Formatter()->SetParagraphIndex(rows->FrameParagraphIndex());
      if (frames && !frames->Items().Empty())
        static_cast<TdxParagraphFrameBox*>(frames->Items().Last())
            ->SetLastParagraphIndex(rows->FrameParagraphIndex());
      // Cleared only after both uses above; left set, it would keep the next paragraph from
      // opening a frame of its own.
      rows->SetFrameParagraphIndex(-1);
    }
    // The restart position replaces the index set above, and the loop goes on from that row within
    // the same step.
    if (result == TdxStateContinueFormatResult::RestartDueFloatingObject) {
      Formatter()->ResetFromTheStartOfRow(rows->RestartModelPosition(), true, false);
      return TdxFormattingProcess::Continue;
    }
    PassFrameParagraph();
    return TdxFormattingProcess::Finish;
  }
  if (laidOutInFrame && rows->FrameParagraphIndex() == -1) {
    // Going on with the paragraph formatter here would end the paragraph
    // before once more and add its spacing twice.
    PassFrameParagraph();
    return TdxFormattingProcess::Continue;
  }
  // The last argument tells ordinary text from a frame's, which passes true above.
  formatter->BeginParagraphFormatting(CreateParagraphIterator(), BeginFromParagraphStart(), false);
  Formatter()->ChangeState(TdxDocumentFormatterStateType::ContinueParagraphFormatting);
  return TdxFormattingProcess::Continue;
}

// Moves on to the paragraph after the frame. The index is set directly, without ChangeState, so it
// is not raised a second time and the begin state stays current. After the last paragraph the
// layout ends instead.
void TdxBeginParagraphFormatting::PassFrameParagraph() {
  if (Formatter()->ParagraphIndex() >= LastParagraphIndex()) {
    Formatter()->ChangeState(TdxDocumentFormatterStateType::Final);
    return;
  }
  // The frame's text keeps its section mark, but the text after it starts
  // the next section: on a new page or column as that section says.
  TdxSimpleParagraph* paragraph = Paragraph();
  if (RunAs<TdxSectionRun>(Formatter()->PieceTable()->Runs()->GetItem(paragraph->LastRunIndex())))
    Formatter()->Controller()->RowsController()->BeginSectionAfter(paragraph->Index());
  Formatter()->SetParagraphIndex(paragraph->Index() + 1);
}

std::unique_ptr<TdxParagraphBoxIterator>
TdxBeginParagraphFormattingFromTheMiddleOfParagraphAndStartOfRow::CreateParagraphIterator() {
  // The base iterator stands at the paragraph's start; the rest finds the position to move it to.
  std::unique_ptr<TdxParagraphBoxIterator> result =
      TdxBeginParagraphFormatting::CreateParagraphIterator();
  TdxPieceTable* pieceTable = Formatter()->PieceTable();
  TdxFormatterPosition pos;
  // A position in a hidden run has no box, so the start of the next visible run is taken.
  if (pieceTable->VisibleTextFilter()->IsRunVisible(FStartModelPosition.RunIndex()))
    pos = TdxFormatterPosition::Create(FStartModelPosition.RunIndex(),
                                       FStartModelPosition.GetRunOffset(), 0);
  else
    pos = TdxFormatterPosition::Create(
        pieceTable->VisibleTextFilter()->GetNextVisibleRunIndex(FStartModelPosition.RunIndex()), 0,
        0);
  // The box that holds the position: the first whose end is not before it.
  // A long paragraph gave up the boxes of the pages before: one that starts
  // earlier is measured again from its start.
  TdxSimpleParagraph* paragraph = Paragraph();
  auto* boxes = static_cast<TdxParagraphBoxCollection*>(paragraph->BoxCollection());
  int32_t index = boxes->FindBox(pos);
  if (index < 0) {
    TdxParagraphCharacterFormatter::FormatParagraph(paragraph, pieceTable,
                                                    ParagraphFormatter()->Measurer());
    index = boxes->FindBox(pos);
  }
  // If the position is not found even after measuring again, the paragraph's first box is used
  // rather than a negative index.
  pos.BoxIndex = std::max(index, 0);
  result->SetPosition(pos);
  return result;
}

// The answers change meaning here: Continue from the paragraph formatter says that a row is done
// and more follow, which is Finish for this step.
TdxFormattingProcess TdxContinueParagraphFormatting::FormatNextRow() {
  const TdxFormattingProcessResult result = ParagraphFormatter()->FormatNextRow();
  switch (result.FormattingProcess) {
  case TdxFormattingProcess::ContinueFromParagraph:
    Formatter()->ChangeStateContinueFromParagraph(result.ParagraphIndex);
    return TdxFormattingProcess::Finish;
  case TdxFormattingProcess::Continue:
    return TdxFormattingProcess::Finish;
  // The row is laid out again from the restart position within this step, by the state that
  // ResetFromTheStartOfRow sets.
  case TdxFormattingProcess::RestartFromTheStartOfRow:
    Formatter()->ResetFromTheStartOfRow(result.RestartPosition, true, result.ForceRestart);
    return TdxFormattingProcess::Continue;
  case TdxFormattingProcess::Finish:
    break;
  }
  // The paragraph has no more rows. Its end is handled in the same step.
  Formatter()->ChangeState(TdxDocumentFormatterStateType::EndParagraphFormatting);
  return TdxFormattingProcess::Continue;
}

// Closes the paragraph, then passes over those already covered by it or showing nothing, and
// decides whether another begins. The controller is told the index before that skipping.
TdxFormattingProcess TdxEndParagraphFormatting::FormatNextRow() {
  TdxParagraphBoxFormatter* formatter = ParagraphFormatter();
  formatter->EndParagraphFormatting();
  Formatter()->Controller()->OnParagraphFormattingComplete(Formatter()->ParagraphIndex());
  TdxPieceTable* pieceTable = Formatter()->PieceTable();
  TdxSimpleParagraphCollection* paragraphs = pieceTable->Paragraphs();
  const int32_t count = paragraphs->Count();
  const int32_t last = count - 1;
  // If paragraph 3 has a hidden mark and paragraph 4 a visible one, the index stops at 4, since 4
  // was laid out with 3, and 5 begins next.
  int32_t i = Formatter()->ParagraphIndex();
  // A hidden paragraph mark joins the paragraphs after it.
  while (i < last &&
         !pieceTable->VisibleTextFilter()->IsRunVisible(paragraphs->GetItem(i)->LastRunIndex()))
    ++i;
  // Cells that continue a vertical merge show nothing.
  while (i + 1 < count) {
    // A paragraph outside any table has no cell and ends the search.
    const TdxCustomTableCell* cell = pieceTable->GetParagraphCell(paragraphs->GetItem(i + 1));
    if (!cell || !cell->IsContinueVerticalMerging())
      break;
    ++i;
  }
  // This is the last paragraph passed, not the next one: ChangeState adds the 1 on entering
  // BeginParagraphFormatting.
  Formatter()->SetParagraphIndex(i);
  auto* paragraph = static_cast<TdxParagraph*>(paragraphs->GetItem(i));
  std::unique_ptr<TdxMergedFrameProperties> frame =
      formatter->GetActualParagraphFrameProperties(paragraph);
  // Neighbouring paragraphs whose frame properties can merge share one frame, so the frame's text
  // goes on with the next one.
  if (i + 1 < count && frame) {
    std::unique_ptr<TdxMergedFrameProperties> next = formatter->GetActualParagraphFrameProperties(
        static_cast<TdxParagraph*>(paragraphs->GetItem(i + 1)));
    if (next && frame->CanMerge(*next)) {
      Formatter()->ChangeState(TdxDocumentFormatterStateType::BeginParagraphFormatting);
      return TdxFormattingProcess::Finish;
    }
    // The frame's text ends in a cell: the frame's formatting leaves the
    // table with it.
    if (pieceTable->IsParagraphInCell(paragraph)) {
      formatter->RowsController()->TablesController()->LeaveCurrentTable(nullptr);
      Formatter()->ChangeState(TdxDocumentFormatterStateType::Final);
      return TdxFormattingProcess::Finish;
    }
  }
  // A framed paragraph that did not merge with the next ends this run of formatting even if more
  // paragraphs follow, since those lie outside the frame.
  if (i + 1 >= count || frame)
    Formatter()->ChangeState(TdxDocumentFormatterStateType::Final);
  else
    Formatter()->ChangeState(TdxDocumentFormatterStateType::BeginParagraphFormatting);
  return TdxFormattingProcess::Finish;
}

// Makes no row. The iterator is moved to the run after the paragraph's last, so that whatever
// reads its position next does not see the hidden text.
TdxFormattingProcess TdxEndHiddenParagraphFormatting::FormatNextRow() {
  TdxParagraphBoxFormatter* formatter = ParagraphFormatter();
  if (TdxParagraphIteratorBase* iterator = formatter->Iterator()) {
    TdxFormatterPosition pos = iterator->CreatePosition();
    pos.RunIndex = Paragraph()->LastRunIndex() + 1;
    iterator->SetPositionCore(pos);
  }
  const int32_t count = Formatter()->PieceTable()->Paragraphs()->Count();
  Formatter()->ChangeState(Formatter()->ParagraphIndex() + 1 < count
                               ? TdxDocumentFormatterStateType::BeginParagraphFormatting
                               : TdxDocumentFormatterStateType::Final);
  return TdxFormattingProcess::Finish;
}

// Runs in the step after the one that reported the jump. For paragraph 7 the index is set to 6,
// and ChangeState raises it to 7.
TdxFormattingProcess TdxContinueFromParagraph::FormatNextRow() {
  Formatter()->SetParagraphIndex(FNextParagraphIndex - 1);
  Formatter()->ChangeState(TdxDocumentFormatterStateType::BeginParagraphFormatting);
  return TdxFormattingProcess::Continue;
}

// The state does not change any more, so a further call of the formatter's FormatNextRow answers
// Finish again.
TdxFormattingProcess TdxDocumentFormattingFinished::FormatNextRow() {
  return TdxFormattingProcess::Finish;
}

// ---- The formatter --------------------------------------------------------

TdxDocumentFormatter::TdxDocumentFormatter(ConstructKey,
                                           TdxDocumentFormattingController* AController)
    : FController(AController) {}

TdxDocumentFormatter::~TdxDocumentFormatter() {
  FParagraphFormatter.reset();
  DestroyStates();
}

// The states must exist before ChangeState can pick one, and the index of -1 becomes 0 there, so
// the first paragraph begins.
void TdxDocumentFormatter::AfterConstruction() {
  CreateStates();
  FParagraphIndex = -1;
  FParagraphFormatter = CreateParagraphFormatter();
  ChangeState(TdxDocumentFormatterStateType::BeginParagraphFormatting);
}

TdxCustomDocumentModel* TdxDocumentFormatter::DocumentModel() const {
  return FController->DocumentModel();
}

TdxPieceTable* TdxDocumentFormatter::PieceTable() const {
  return FController->PieceTable();
}

// GetState must return the object made here for its type: ResetFromTheStartOfRow and
// ChangeStateContinueFromParagraph cast it to its class unchecked.
void TdxDocumentFormatter::CreateStates() {
  FStates[0] = std::make_unique<TdxBeginParagraphFormatting>(this);
  FStates[1] =
      std::make_unique<TdxBeginParagraphFormattingFromTheMiddleOfParagraphAndStartOfRow>(this);
  FStates[2] = std::make_unique<TdxContinueParagraphFormatting>(this);
  FStates[3] = std::make_unique<TdxEndParagraphFormatting>(this);
  FStates[4] = std::make_unique<TdxEndHiddenParagraphFormatting>(this);
  FStates[5] = std::make_unique<TdxContinueFromParagraph>(this);
  FStates[6] = std::make_unique<TdxDocumentFormattingFinished>(this);
}

void TdxDocumentFormatter::DestroyStates() {
  // Cleared first, as it points at one of the states about to be freed.
  FState = nullptr;
  for (auto& state : FStates)
    state.reset();
}

std::unique_ptr<TdxParagraphBoxFormatter> TdxDocumentFormatter::CreateParagraphFormatter() {
  return std::make_unique<TdxParagraphBoxFormatter>(
      PieceTable(), FController->DocumentLayout()->MeasurerProvider()->Measurer(),
      FController->RowsController());
}

TdxFormattingProcessResult TdxDocumentFormatter::FormatNextRow() {
  // One page cut off by a change is freed every 16 steps: a page holds
  // about 50 rows, so the pages go long before a relayout ends, and a step
  // stays about one row of work.
  if ((++FStepCount & 15) == 0)
    FController->ReleaseDiscardedPages(1);
  while (FState->FormatNextRow() != TdxFormattingProcess::Finish) {
  }
  // The state the loop stopped in tells the caller what comes next: a jump to a paragraph, the
  // end, or simply another step.
  switch (FState->GetType()) {
  case TdxDocumentFormatterStateType::ContinueFromParagraph:
    return TdxFormattingProcessResult::Init(
        static_cast<TdxContinueFromParagraph*>(FState)->NextParagraphIndex());
  case TdxDocumentFormatterStateType::Final:
    // A short relayout takes fewer steps than the pages it cut off; what is
    // left goes now, or every relayout would leave more pages behind.
    FController->ReleaseDiscardedPages(FController->DiscardedPageCount());
    FController->NotifyDocumentFormattingComplete();
    return TdxFormattingProcessResult::Init(TdxFormattingProcess::Finish);
  default:
    return TdxFormattingProcessResult::Init(TdxFormattingProcess::Continue);
  }
}

// The index is raised before Activate, so the state finds its own paragraph from the start.
// Entering any other state leaves the index alone.
void TdxDocumentFormatter::ChangeState(TdxDocumentFormatterStateType AStateType) {
  if (AStateType == TdxDocumentFormatterStateType::BeginParagraphFormatting ||
      AStateType == TdxDocumentFormatterStateType::
                        BeginParagraphFormattingFromTheMiddleOfParagraphAndStartOfRow)
    ++FParagraphIndex;
  FState = GetState(AStateType);
  FState->Activate();
}

void TdxDocumentFormatter::ChangeStateContinueFromParagraph(int32_t AParagraphIndex) {
  ChangeState(TdxDocumentFormatterStateType::ContinueFromParagraph);
  // Possible only after ChangeState, which makes FState the state that holds this index.
  static_cast<TdxContinueFromParagraph*>(FState)->SetNextParagraphIndex(AParagraphIndex);
}

// Must be followed by ChangeState to a begin state: for paragraph 5 the index is 4 until then.
void TdxDocumentFormatter::Restart(const TdxDocumentModelPosition& AFrom) {
  FParagraphIndex = AFrom.ParagraphIndex() - 1;
}

// The controller first takes the layout back to the row, then the index is set, and ChangeState
// raises it to the paragraph of APosition. The state is given its start position last, before its
// FormatNextRow needs it.
void TdxDocumentFormatter::ResetFromTheStartOfRow(const TdxDocumentModelPosition& APosition,
                                                  bool AKeepFloatingObjects, bool AForceRestart) {
  FController->ResetFromTheStartOfRowAtCurrentPage(APosition, AKeepFloatingObjects, AForceRestart);
  Restart(APosition);
  ChangeState(
      TdxDocumentFormatterStateType::BeginParagraphFormattingFromTheMiddleOfParagraphAndStartOfRow);
  auto* state =
      static_cast<TdxBeginParagraphFormattingFromTheMiddleOfParagraphAndStartOfRow*>(FState);
  TdxSimpleParagraph* paragraph = PieceTable()->Paragraphs()->GetItem(APosition.ParagraphIndex());
  // True only if the restart is at the paragraph's very beginning: in a paragraph starting at 100,
  // position 100 gives true and 120 false.
  state->SetBeginFromParagraphStart(APosition.LogPosition() == paragraph->LogPosition());
  state->SetStartModelPosition(APosition);
}

// The paragraph formatter was given its measurer when it was made, so a new one has to be handed
// over.
void TdxDocumentFormatter::OnNewMeasurementAndDrawingStrategyChanged() {
  FParagraphFormatter->OnNewMeasurementAndDrawingStrategyChanged(
      FController->DocumentLayout()->MeasurerProvider()->Measurer());
}

} // namespace zendrel
