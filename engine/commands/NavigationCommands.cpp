/*
 * Works out the new log position for caret moves by character, word, line, paragraph, page, screen
 * and document, both for plain moves and for moves that extend the selection. MoveFrom takes the
 * current position and returns the target; returning the position it was given means no move.
 * Character, word and paragraph moves work on the text and its visibility alone, while line and
 * page moves read the caret's layout and stay put when it is not available. Screen moves replace
 * ChangeSelection itself, since they have to scroll the view before they can look for the target.
 */
#include "engine/commands/NavigationCommands.h"

#include <algorithm>
#include <cmath>

#include "engine/commands/NextCaretPositionCalculators.h"
#include "engine/commands/ScrollCommands.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/Row.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelIterators.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/RichEditView.h"
#include "engine/views/ScrollController.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"

namespace zendrel {

using TLevel = TdxDocumentLayoutDetailsLevel;

// ---- Characters ----

TLevel TdxPreviousCharacterCommand::CaretUpdateLevel() const {
  return TLevel::None;
}

int32_t TdxPreviousCharacterCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  TdxSelection* selection = DocumentModel()->Selection();
  // A plain move over a selection gives back the position passed in instead of going a character
  // further, so that the selection can collapse there. A selected field picture result is the
  // exception and is stepped from like a caret.
  if (!ExtendsSelection() && selection->Length() != 0 && !selection->IsSelectFieldPictureResult())
    return APosition.LogPosition();
  TdxPieceTable* pieceTable = ActivePieceTable();
  if (APosition.LogPosition() <= pieceTable->DocumentStartLogPosition())
    return APosition.LogPosition();
  IdxVisibleTextFilter* filter = pieceTable->NavigationVisibleTextFilter();
  int32_t result = filter->GetPrevVisibleLogPosition(APosition, false);
  // From the start of a run the filter's step only lands on the end of the
  // visible run before, at the same place: the caret goes on over that run's
  // last character. Otherwise Left would stay put at every paragraph start,
  // before every paragraph mark (so at both ends of every table cell) and
  // between runs of different formatting.
  if (result == APosition.LogPosition())
    --result;
  // A step that only went back over hidden text has not moved the caret on
  // screen: it goes on over the visible character before.
  while (result > pieceTable->DocumentStartLogPosition()) {
    // A hidden run is skipped whole: with hidden text at 5 to 7 and result at 7, the run starts at
    // 5 and the next try is 4. It is a loop because the run before may be hidden as well.
    const TdxDocumentModelPosition position = PositionAt(result);
    if (filter->IsRunVisible(position.RunIndex()))
      break;
    result = position.RunStartLogPosition() - 1;
  }
  // Hidden text that reaches back to the document start takes result below it: with the start at 0
  // and a hidden run at 0 to 2, a caret at 3 gets -1 here and stays at 3.
  return result < pieceTable->DocumentStartLogPosition() ? APosition.LogPosition() : result;
}

void TdxPreviousCharacterCommand::ExtendTableSelection(TdxSelection* ASelection,
                                                       int32_t ALogPosition) {
  ASelection->UpdateTableSelectionEnd(ALogPosition);
}

TLevel TdxNextCharacterCommand::CaretUpdateLevel() const {
  return TLevel::None;
}

int32_t TdxNextCharacterCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  TdxSelection* selection = DocumentModel()->Selection();
  if (!ExtendsSelection() && selection->Length() != 0 && !selection->IsSelectFieldPictureResult())
    return APosition.LogPosition();
  TdxPieceTable* pieceTable = ActivePieceTable();
  // Extending may go one position past the document end, a plain move may not: with the end at 20
  // the limits are 21 and 20. What the filter answers below is cut to this limit.
  const int32_t limit = pieceTable->DocumentEndLogPosition() + (ExtendsSelection() ? 1 : 0);
  if (APosition.LogPosition() >= limit)
    return APosition.LogPosition();
  IdxVisibleTextFilter* filter = pieceTable->NavigationVisibleTextFilter();
  // Hidden text at the caret is passed first, so that the step crosses a
  // character that shows; hidden text after it is passed too.
  int32_t from = filter->GetVisibleLogPosition(APosition);
  if (from >= limit)
    return std::min(from, limit);
  const int32_t result = filter->GetNextVisibleLogPosition(PositionAt(from), false);
  if (result >= pieceTable->DocumentEndLogPosition())
    return std::min(limit, result);
  return std::min(limit, filter->GetVisibleLogPosition(PositionAt(result)));
}

void TdxNextCharacterCommand::ExtendTableSelection(TdxSelection* ASelection, int32_t ALogPosition) {
  ASelection->UpdateTableSelectionEnd(ALogPosition);
}

// ---- Words ----

TLevel TdxPrevNextWordCommand::CaretUpdateLevel() const {
  return TLevel::None;
}

int32_t TdxPreviousWordCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  if (!ExtendsSelection() && DocumentModel()->Selection()->Length() != 0)
    return APosition.LogPosition();
  return TdxVisibleWordsIterator(ActivePieceTable()).MoveBack(APosition).LogPosition();
}

int32_t TdxNextWordCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  if (!ExtendsSelection() && DocumentModel()->Selection()->Length() != 0)
    return APosition.LogPosition();
  return TdxVisibleWordsIterator(ActivePieceTable()).MoveForward(APosition).LogPosition();
}

void TdxPrevNextWordCommand::ExtendTableSelection(TdxSelection* ASelection, int32_t ALogPosition) {
  ASelection->UpdateTableSelectionEnd(ALogPosition);
}

// ---- Lines ----

TLevel TdxLineUpDownCommandBase::CaretUpdateLevel() const {
  return TLevel::Row;
}

int32_t TdxLineUpDownCommandBase::MoveFrom(const TdxDocumentModelPosition& APosition) {
  TdxCaretPosition* caret = CaretPosition();
  if (!caret)
    return APosition.LogPosition();
  const TdxDocumentModelPosition next = CreateVerticalCalculator()->CalculateNextPosition(caret);
  if (!next.IsValid())
    return APosition.LogPosition();
  return VisiblePositionFrom(next.LogPosition());
}

std::unique_ptr<TdxNextCaretPositionVerticalDirectionCalculator>
TdxPreviousLineCommand::CreateVerticalCalculator() {
  if (ExtendsSelection())
    return std::make_unique<TdxExtendNextCaretPositionLineUpCalculator>(Control());
  return std::make_unique<TdxNextCaretPositionLineUpCalculator>(Control());
}

void TdxPreviousLineCommand::ExtendTableSelection(TdxSelection* ASelection, int32_t ALogPosition) {
  ASelection->UpdateTableSelectionStart(ALogPosition);
  ASelection->UpdateTableSelectionEnd(ALogPosition);
}

std::unique_ptr<TdxNextCaretPositionVerticalDirectionCalculator>
TdxNextLineCommand::CreateVerticalCalculator() {
  if (ExtendsSelection())
    return std::make_unique<TdxExtendNextCaretPositionLineDownCalculator>(Control());
  return std::make_unique<TdxNextCaretPositionLineDownCalculator>(Control());
}

void TdxNextLineCommand::ExtendTableSelection(TdxSelection* ASelection, int32_t ALogPosition) {
  ASelection->UpdateTableSelectionEnd(ALogPosition);
  ASelection->UpdateTableSelectionStart(ALogPosition);
}

// ---- Start and end of the line ----

TLevel TdxStartOfLineCommand::CaretUpdateLevel() const {
  return TLevel::Row;
}

int32_t TdxStartOfLineCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  TdxCaretPosition* caret = CaretPosition();
  if (!caret)
    return APosition.LogPosition();
  // The guard stands until the method returns, so that the row reached through the caret's layout
  // position is read while formatting is suspended. If the layout cannot be brought to row level,
  // the position stays unchanged.
  TdxRichEditView::TSuspendFormattingGuard guard(ActiveView());
  if (!caret->Update(TLevel::Row) || !caret->LayoutPosition()->Row())
    return APosition.LogPosition();
  return VisiblePositionFrom(
      caret->LayoutPosition()->Row()->GetFirstPosition(ActivePieceTable()).LogPosition());
}

TLevel TdxEndOfLineCommand::CaretUpdateLevel() const {
  return TLevel::Row;
}

// The answer is the place of the row's last character, not the place after it. MoveSelectionEnd
// then decides whether the end goes past that character, so the two have to be changed together.
int32_t TdxEndOfLineCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  TdxCaretPosition* caret = CaretPosition();
  if (!caret)
    return APosition.LogPosition();
  TdxRichEditView::TSuspendFormattingGuard guard(ActiveView());
  if (!caret->Update(TLevel::Row) || !caret->LayoutPosition()->Row())
    return APosition.LogPosition();
  TdxRow* row = caret->LayoutPosition()->Row();
  if (row->Boxes()->Empty())
    return APosition.LogPosition();
  return row->Boxes()->Last()->GetLastPosition(ActivePieceTable()).LogPosition();
}

// For a row whose last character is at 14, a plain move gives 14 if that is a paragraph mark or a
// line break, which keeps the caret before it, and 15 if the text merely wraps there. Extending
// takes in the mark or break too and gives 15, unless 14 is already the document end. True reports
// that the end went one past ALogPosition.
bool TdxEndOfLineCommand::MoveSelectionEnd(TdxSelection* ASelection, int32_t ALogPosition) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  if (ExtendsSelection()) {
    if (ALogPosition < pieceTable->DocumentEndLogPosition()) {
      ASelection->SetEnd(ALogPosition + 1);
      return true;
    }
    ASelection->SetEnd(ALogPosition);
    return false;
  }
  const TdxDocumentModelPosition position = PositionAt(ALogPosition);
  const bool paragraphMark =
      dynamic_cast<TdxParagraphRun*>(pieceTable->Runs()->GetItem(position.RunIndex())) != nullptr;
  // A paragraph mark is known by its run, so its text is not fetched. A line break sits among the
  // text as character 11, the one TdxInsertLineBreakCoreCommand inserts, so the text has to be
  // read to find it.
  const String text =
      paragraphMark ? String() : pieceTable->GetPlainText(position, PositionAt(ALogPosition + 1));
  if (paragraphMark || (!text.empty() && text[0] == u'\v')) {
    ASelection->SetEnd(ALogPosition);
    return false;
  }
  ASelection->SetEnd(ALogPosition + 1);
  return true;
}

// ---- Paragraphs ----

TLevel TdxPrevNextParagraphCommandBase::CaretUpdateLevel() const {
  return TLevel::None;
}

// For a paragraph at 10 to 19 whose hidden first run ends at 13, the next visible run starts at 14
// and that is the answer. If no visible run follows at all, the paragraph's own start is returned
// although it is hidden.
int32_t TdxPrevNextParagraphCommandBase::ParagraphVisibleStart(int32_t AParagraphIndex) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxSimpleParagraph* paragraph = pieceTable->Paragraphs()->GetItem(AParagraphIndex);
  IdxVisibleTextFilter* filter = pieceTable->NavigationVisibleTextFilter();
  const int32_t firstRun = paragraph->FirstRunIndex();
  if (filter->IsRunVisible(firstRun))
    return paragraph->LogPosition();
  const int32_t next = filter->GetNextVisibleRunIndex(firstRun);
  if (next < 0 || next >= pieceTable->Runs()->Count())
    return paragraph->LogPosition();
  const int32_t result = TdxDocumentModelPosition::FromRunStart(pieceTable, next).LogPosition();
  if (result > paragraph->EndLogPosition()) {
    // Nothing of the paragraph shows: the start of the visible run before.
    const int32_t previous = filter->GetPrevVisibleRunIndex(firstRun);
    if (previous >= 0)
      return TdxDocumentModelPosition::FromRunStart(pieceTable, previous).LogPosition();
    return paragraph->LogPosition();
  }
  return result;
}

void TdxPrevNextParagraphCommandBase::ExtendTableSelection(TdxSelection* ASelection,
                                                           int32_t ALogPosition) {
  ASelection->UpdateTableSelectionEnd(ALogPosition);
}

// Goes to the start of the caret's own paragraph first and to the one before only from there: with
// a visible start at 10, a caret at 14 goes to 10, and a caret at 10 goes to the paragraph before.
// In paragraph 0 the target is that paragraph's own visible start.
int32_t TdxPreviousParagraphCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  const int32_t index = APosition.ParagraphIndex();
  const int32_t start = ParagraphVisibleStart(index);
  if (APosition.LogPosition() > start)
    return start;
  if (index == 0)
    return ParagraphVisibleStart(0);
  return ParagraphVisibleStart(index - 1);
}

int32_t TdxNextParagraphCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  const int32_t index = APosition.ParagraphIndex();
  if (index >= ActivePieceTable()->Paragraphs()->Count() - 1)
    return LastParagraphTarget();
  return ParagraphVisibleStart(index + 1);
}

int32_t TdxNextParagraphCommand::LastParagraphTarget() {
  const int32_t end = ActivePieceTable()->DocumentEndLogPosition();
  return ExtendsSelection() ? end + 1 : end;
}

// ---- Pages ----

TLevel TdxPrevNextPageCommandBase::CaretUpdateLevel() const {
  return TLevel::Page;
}

int32_t TdxPrevNextPageCommandBase::MoveFrom(const TdxDocumentModelPosition& APosition) {
  TdxCaretPosition* caret = CaretPosition();
  TdxRichEditView* view = ActiveView();
  if (!caret || !view)
    return APosition.LogPosition();
  TdxRichEditView::TSuspendFormattingGuard guard(view);
  if (!caret->Update(TLevel::Page))
    return APosition.LogPosition();
  TdxPageCollection* pages = view->FormattingController()->PageController()->Pages();
  TdxPage* page = caret->LayoutPosition()->Page();
  int32_t index = -1;
  // The page is looked up by identity because TargetPageIndex works with list indexes. A page that
  // is not in the list leaves index at -1, and the caret stays.
  for (int32_t i = 0; i < pages->Count(); ++i)
    if (pages->GetItem(i) == page) {
      index = i;
      break;
    }
  if (index < 0)
    return APosition.LogPosition();
  const int32_t target = TargetPageIndex(index, pages->Count());
  // A negative target is how TdxNextPageCommand says that no page follows while extending.
  if (target < 0)
    return ActivePieceTable()->DocumentEndLogPosition();
  TdxPage* targetPage = pages->GetItem(target);
  // A page may have no area, column or row to put the caret in, so First() is called after the
  // matching Empty() check, here and for the rows below.
  if (targetPage->Areas()->Empty() || targetPage->Areas()->First()->Columns()->Empty())
    return APosition.LogPosition();
  TdxColumn* column = targetPage->Areas()->First()->Columns()->First();
  if (column->Rows()->Empty())
    return APosition.LogPosition();
  return VisiblePositionFrom(
      column->Rows()->First()->GetFirstPosition(ActivePieceTable()).LogPosition());
}

std::unique_ptr<TdxRichEditCommand> TdxPrevNextPageCommandBase::CreateEnsureVisibleCommand() {
  auto result =
      std::make_unique<TdxEnsureCaretVisibleVerticallyForMovePrevNextPageCommand>(Control());
  TdxDocumentModel* model = DocumentModel();
  TdxRichEditView* view = ActiveView();
  const float zoom = view ? view->ZoomFactor() : 1.0f;
  // 72 points, in layout units, before the zoom.
  const int32_t offset = model->LayoutUnitConverter()->DocumentsToLayoutUnits(300);
  // Dividing by the zoom makes the offset smaller as the view is enlarged: 96 layout units give 48
  // at zoom 2. In the default rounding mode nearbyint takes halves to the even number, so 25 at
  // zoom 2 gives 12.
  result->SetPhysicalOffsetAboveTargetRow(
      static_cast<int32_t>(std::nearbyint(offset / static_cast<double>(zoom))));
  return result;
}

int32_t TdxPreviousPageCommand::TargetPageIndex(int32_t APageIndex, int32_t) {
  return std::max(0, APageIndex - 1);
}

int32_t TdxNextPageCommand::TargetPageIndex(int32_t APageIndex, int32_t APageCount) {
  // Extending from the last page takes the rest of the document.
  if (ExtendsSelection())
    return APageIndex + 1 < APageCount ? APageIndex + 1 : -1;
  // Held at the last page: of 5 pages, index 4 gives 4 again.
  return std::min(APageIndex + 1, APageCount - 1);
}

// ---- Screens ----

TLevel TdxPrevNextScreenCommandBase::CaretUpdateLevel() const {
  return TLevel::Character;
}

bool TdxPrevNextScreenCommandBase::CanMoveFrom(const TdxDocumentModelPosition&) {
  return ActivePieceTable() == DocumentModel()->MainPieceTable();
}

int32_t TdxPrevNextScreenCommandBase::EdgePosition() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  return MovesUp() ? pieceTable->DocumentStartLogPosition() : pieceTable->DocumentEndLogPosition();
}

// ChangeSelection sets FAtEdge before it falls back on the inherited method, so the answer here
// depends on that order of calls.
int32_t TdxPrevNextScreenCommandBase::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return FAtEdge ? EdgePosition() : APosition.LogPosition();
}

// Moves a separate caret object row by row from the selection's end until the rows passed add up
// to the view height. Returns the position reached, or -1 to stand for the document's edge. The
// view height is divided by the scale factor for comparison with row heights: 600 at scale 1.5 is
// 400, or 20 rows of 20. The lower bound of 0.0001 keeps a zero scale from being the divisor.
int32_t TdxPrevNextScreenCommandBase::WalkOneScreen() {
  TdxRichEditView* view = ActiveView();
  TdxCaretPosition* caret = CaretPosition();
  const int32_t height =
      static_cast<int32_t>(view->Bounds().Height() / std::max(view->ScaleFactor(), 0.0001f));
  std::unique_ptr<TdxCaretPosition> walker =
      caret->CreateExplicitCaretPosition(DocumentModel()->Selection()->End());
  walker->SetX(caret->X());
  // XLogPosition records which place an X belongs to. If the caret's X belongs to where the caret
  // stands now, the walker's is tied to the walker's own place; otherwise -1 ties it to none.
  walker->SetXLogPosition(
      caret->XLogPosition() == caret->GetCaretLogPosition() ? walker->GetCaretLogPosition() : -1);
  int32_t result = -1;
  for (int32_t walkedHeight = 0; walkedHeight < height;) {
    std::unique_ptr<TdxNextCaretPositionVerticalDirectionCalculator> calculator;
    if (MovesUp())
      calculator = std::make_unique<TdxNextCaretPositionLineUpCalculator>(Control());
    else
      calculator = std::make_unique<TdxNextCaretPositionLineDownCalculator>(Control());
    const TdxDocumentModelPosition next = calculator->CalculateNextPosition(walker.get());
    if (!next.IsValid()) {
      // Out of rows in the last (first) paragraph: the last (first)
      // screen. Elsewhere the walk stops where it got to.
      const int32_t at = walker->GetCaretLogPosition();
      // In the edge paragraph -1 is returned even after some rows were walked, and their result is
      // dropped, so that the callers go to the document's edge instead.
      const int32_t paragraph = ActivePieceTable()->FindParagraphIndex(at);
      const int32_t edge = MovesUp() ? 0 : ActivePieceTable()->Paragraphs()->Count() - 1;
      return paragraph == edge ? -1 : at;
    }
    result = VisiblePositionFrom(next.LogPosition());
    // X is read before the walker is replaced and then handed to the new one, so that a short row
    // on the way does not pull the column in.
    const int32_t x = walker->X();
    walker = caret->CreateExplicitCaretPosition(result);
    walker->SetX(x);
    walker->SetXLogPosition(result);
    TdxRichEditView::TSuspendFormattingGuard guard(view);
    if (!walker->Update(TLevel::Row) || !walker->LayoutPosition()->Row())
      break;
    // At least 1 is added for a row, so that rows of height 0 cannot keep the loop going for ever.
    walkedHeight += std::max(1, walker->LayoutPosition()->Row()->Bounds().Height());
  }
  return result;
}

bool TdxPrevNextScreenCommandBase::ScrollOneScreen() {
  TdxRichEditView* view = ActiveView();
  TdxRichEditViewVerticalScrollController* controller = view->VerticalScrollController();
  // Whether the page scroll did anything is judged by the height hidden above the view, and the
  // view is notified only if that changed.
  const int64_t before = controller->GetTopInvisibleHeight();
  if (MovesUp())
    controller->ScrollPageUp();
  else
    controller->ScrollPageDown();
  if (controller->GetTopInvisibleHeight() == before)
    return false;
  view->OnVerticalScroll();
  return true;
}

// The row's bottom already counts as outside: for a last row from 500 to 520, a point at 519 is on
// it and one at 520 is beyond. Lying outside the nearest row is not enough; that row must also
// reach the document's start or end, or there may be more text in that direction.
bool TdxPrevNextScreenCommandBase::IsPointBeyondDocument(
    const TdxRichEditHitTestResultCore& AResult) {
  TdxRow* row = AResult.IsValid(TLevel::Row) ? AResult.Row() : nullptr;
  if (!row)
    return false;
  TdxPieceTable* pieceTable = ActivePieceTable();
  const int32_t y = AResult.LogicalPoint().Y;
  if (MovesUp())
    return y < row->Bounds().Top && row->GetFirstPosition(pieceTable).LogPosition() <=
                                        pieceTable->DocumentStartLogPosition();
  return y >= row->Bounds().Bottom &&
         row->GetLastPosition(pieceTable).LogPosition() >= pieceTable->DocumentEndLogPosition();
}

// Scrolls the view first and then looks for the text at the caret's old place on the screen, so
// that the caret keeps its place in the window while the text moves. If there is no such point or
// the view did not move, WalkOneScreen finds the target from the rows instead.
void TdxPrevNextScreenCommandBase::ChangeSelection(TdxSelection* ASelection) {
  TdxRichEditView* view = ActiveView();
  TdxCaretPosition* caret = CaretPosition();
  // Reset on every run, because a True left by an earlier one would make MoveFrom answer the edge.
  FAtEdge = false;
  TPoint point;
  bool hasPoint = false;
  if (view && caret) {
    // The point has to be taken before the scroll, while the caret's bounds still match what the
    // view shows. The guard ends with this block and so does not hold formatting back during the
    // scroll.
    TdxRichEditView::TSuspendFormattingGuard guard(view);
    if (caret->Update(TLevel::Character) && caret->PageViewInfo()) {
      const TRect bounds = caret->CalculateCaretBounds();
      point = view->CreatePhysicalPoint(caret->PageViewInfo(), TPoint{bounds.Left, bounds.Top});
      hasPoint = true;
    }
  }
  view->UpdateVerticalScrollBar();
  if (!hasPoint || !ScrollOneScreen()) {
    // The view did not move: at the document's edge, or before the layout
    // worker reached the next screen. The caret walks a screen of rows.
    const int32_t walked = WalkOneScreen();
    FAtEdge = walked < 0;
    if (!FAtEdge) {
      ASelection->SetEnd(walked);
      if (!ExtendsSelection()) {
        ASelection->SetStart(walked);
        ASelection->ClearMultiSelection(0);
      }
      ASelection->SetStartCell(walked);
      return;
    }
    TdxRichEditSelectionCommand::ChangeSelection(ASelection);
    return;
  }
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(ActivePieceTable());
  request.PhysicalPoint = point;
  request.DetailsLevel = TLevel::Character;
  request.Accuracy = static_cast<uint32_t>(view->DefaultHitTestPageAccuracy());
  TdxRichEditView::TSuspendFormattingGuard guard(view);
  std::unique_ptr<TdxRichEditHitTestResultCore> result = view->HitTestCore(request, false);
  const int32_t oldEnd = ASelection->End();
  int32_t position;
  if (result && IsPointBeyondDocument(*result)) {
    // The screen scrolled into the blank past the last row (before the
    // first): the hit test's nearest row is not where the screen went.
    position = EdgePosition();
  } else if (result && result->IsValid(TLevel::Character) && result->Character()) {
    position = result->Character()->GetFirstPosition(ActivePieceTable()).LogPosition();
  } else {
    // Nothing under the point (not laid out yet, or between a table's
    // cells): a screen of rows.
    position = WalkOneScreen();
    if (position < 0)
      position = EdgePosition();
  }
  // Not beyond the caret in the direction of the move (the point found the
  // caret's own place, as on the last screen, or a place behind it, as in
  // a table): one row on, or the document's edge when there is none.
  const bool beyond = MovesUp() ? position < oldEnd : position > oldEnd;
  // Moving down from 120, a hit at 120 would leave the caret where it was and one at 100 would
  // send it back, so a single row step replaces either. Moving up from 0 is left out, as nothing
  // lies before it.
  if (!beyond && (!MovesUp() || oldEnd != 0)) {
    std::unique_ptr<TdxNextCaretPositionVerticalDirectionCalculator> calculator;
    if (MovesUp())
      calculator = std::make_unique<TdxNextCaretPositionLineUpCalculator>(Control());
    else
      calculator = std::make_unique<TdxNextCaretPositionLineDownCalculator>(Control());
    // The selection is not changed until SetEnd below, so this step still starts from the place
    // before the move.
    const TdxDocumentModelPosition next = calculator->CalculateNextPosition(caret);
    position = next.IsValid() ? VisiblePositionFrom(next.LogPosition()) : EdgePosition();
  }
  ASelection->SetEnd(position);
  if (!ExtendsSelection()) {
    ASelection->SetStart(position);
    ASelection->ClearMultiSelection(0);
  }
  ASelection->SetStartCell(position);
}

// ---- Start and end of the document ----

TLevel TdxStartOfDocumentCommand::CaretUpdateLevel() const {
  return TLevel::None;
}

int32_t TdxStartOfDocumentCommand::MoveFrom(const TdxDocumentModelPosition&) {
  return ActivePieceTable()->DocumentStartLogPosition();
}

TLevel TdxEndOfDocumentCommand::CaretUpdateLevel() const {
  return TLevel::None;
}

int32_t TdxEndOfDocumentCommand::MoveFrom(const TdxDocumentModelPosition&) {
  return ActivePieceTable()->DocumentEndLogPosition();
}

// Both ends of the table selection get the new position, as in the line moves; the character, word
// and paragraph moves update its end alone.
void TdxEndOfDocumentCommand::ExtendTableSelection(TdxSelection* ASelection, int32_t ALogPosition) {
  ASelection->UpdateTableSelectionStart(ALogPosition);
  ASelection->UpdateTableSelectionEnd(ALogPosition);
}

} // namespace zendrel
