/*
 * Turns requested offsets and the caret's place into scrolls of the active view. A vertical offset
 * passes through a calculator that limits it to a signed delta, then a hook that may lay out more
 * pages, then the view's scroll controller. The vertical caret command first remembers a row to
 * keep in view; if that row's page is placed it scrolls through the page-generating offset
 * command, otherwise it places the pages afresh around the row. Rows are measured in page
 * coordinates and compared with the view after conversion to physical ones. Layout reads and page
 * placement run with the layout worker suspended, and the caret position is refreshed after the
 * view has moved.
 */
#include "engine/commands/ScrollCommands.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/RichEditView.h"
#include "engine/views/ScrollController.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"

namespace zendrel {

namespace {

using TLevel = TdxDocumentLayoutDetailsLevel;

// Round half to even, as every rounding of the scroll steps does.
int32_t RoundScrollValue(double AValue) {
  // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
  // gives 4.
  return static_cast<int32_t>(std::nearbyint(AValue));
}

// Shared UI state of the scroll commands: enabled and visible whatever the document or selection,
// and not checked.
void AlwaysEnabled(IdxCommandUIState* AState) {
  AState->SetEnabled(true);
  AState->SetVisible(true);
  AState->SetChecked(false);
}

// Runs a one-off command on the stack. AView supplies the control, and the command then scrolls
// that control's active view. The offset set here replaces the default step from the constructor.
void RunScrollCommandForView(TdxRichEditView* AView, int32_t APhysicalOffset,
                             bool AUpdateScrollBarBeforeExecution) {
  TdxScrollVerticallyByPhysicalOffsetCommand command(AView->Control());
  command.SetUpdateScrollBarBeforeExecution(AUpdateScrollBarBeforeExecution);
  command.SetPhysicalOffset(APhysicalOffset);
  command.Execute();
}

} // namespace

// Hands the views a plain function pointer, so they can scroll without naming the command class.
// It has to run before the views' line scrolling can reach this command.
void RegisterScrollCommandsForViews() {
  SetScrollVerticallyByPhysicalOffsetRunner(&RunScrollCommandForView);
}

// ---- Vertical scrolling ----

std::unique_ptr<TdxScrollByPhysicalHeightCalculator>
TdxScrollVerticallyByPhysicalOffsetCommandBase::CreateScrollCalculator(bool AUp) {
  // The direction lives in the calculator's class, so the calculator itself is given a distance
  // without sign.
  if (AUp)
    return std::make_unique<TdxScrollUpByPhysicalHeightCalculator>(ActiveView());
  return std::make_unique<TdxScrollDownByPhysicalHeightCalculator>(ActiveView());
}

// The order matters: suspend the worker, refresh the scroll bar, calculate the delta, let
// BeforeScroll prepare pages, then move. A zero delta leaves the method at once, without a scroll
// and without the OnVerticalScroll notice.
void TdxScrollVerticallyByPhysicalOffsetCommandBase::ExecuteCore() {
  TdxRichEditView* view = ActiveView();
  if (!view)
    return;
  CheckExecutedAtUIThread();
  {
    // The calculator and the scroll bar read the page rows and the total
    // height that the worker's page notices write.
    TdxRichEditView::TSuspendFormattingGuard held(view);
    if (FUpdateScrollBarBeforeExecution)
      view->UpdateVerticalScrollBar();
    const int32_t offset = AbsolutePhysicalVerticalOffset();
    std::unique_ptr<TdxScrollByPhysicalHeightCalculator> calculator =
        CreateScrollCalculator(offset < 0);
    // Widened before abs, because the magnitude of the lowest int32_t does not fit in 32 bits.
    const int64_t delta = calculator->CalculateScrollDelta(std::abs(static_cast<int64_t>(offset)));
    if (!delta)
      return;
    // The calculator's answer may be shorter than the request and carries no sign. An offset of
    // -120 asks the upward calculator about 120; if it answers 90, the view moves by -90.
    const int64_t signedDelta = offset < 0 ? -delta : delta;
    BeforeScroll(signedDelta);
    view->VerticalScrollController()->ScrollByTopInvisibleHeightDelta(signedDelta);
  }
  // Called after the guard's block has closed, so the worker is no longer held by this method when
  // the view reacts to the scroll.
  view->OnVerticalScroll();
}

void TdxScrollVerticallyByPhysicalOffsetCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  AlwaysEnabled(AState);
}

TdxScrollVerticallyByPhysicalOffsetCommand::TdxScrollVerticallyByPhysicalOffsetCommand(
    IdxRichEditControl* AControl)
    : TdxScrollVerticallyByPhysicalOffsetCommandBase(AControl) {
  TdxDocumentModel* model = DocumentModel();
  // Default step for a caller that sets no offset; without a model it is 0.
  FPhysicalOffset = model ? model->LayoutUnitConverter()->DocumentsToLayoutUnits(50) : 0;
}

// Lays out pages when the scroll would end past the last full view of the known height. With a
// total of 3000 and a visible height of 800 the limit is 2201: a top of 1800 and a delta of 500
// reach 2300, so pages are generated, while a delta of 400 reaches 2200 and returns.
void TdxScrollVerticallyByPhysicalOffsetEnsurePageGenerationCommand::BeforeScroll(int64_t ADelta) {
  TdxRichEditView* view = ActiveView();
  TdxPageViewInfoGenerator* generator = view->PageViewInfoGenerator();
  const int64_t newTop = ADelta + generator->RunningHeightAnchor()->TopInvisibleHeight();
  if (newTop <= generator->TotalHeight() - generator->VisibleHeight() + 1)
    return;
  // The worker places the pages it lays out with the same generator.
  TdxRichEditView::TSuspendFormattingGuard guard(view);
  // Reset, anchor, generate, in this order: GeneratePages places the pages from the anchor, so the
  // new top has to be set before it runs.
  view->ResetPages(TdxRichEditView::TResetPagesStrategy::RunningHeight);
  generator->RunningHeightAnchor()->SetTopInvisibleHeight(newTop);
  view->GeneratePages();
}

TdxScrollVerticallyByLogicalOffsetCommand::TdxScrollVerticallyByLogicalOffsetCommand(
    IdxRichEditControl* AControl)
    : TdxScrollVerticallyByPhysicalOffsetCommandBase(AControl) {
  TdxDocumentModel* model = DocumentModel();
  FLogicalOffset = model ? model->UnitConverter()->DocumentsToModelUnits(150) : 0;
}

int32_t TdxScrollVerticallyByLogicalOffsetCommand::AbsolutePhysicalVerticalOffset() const {
  TdxRichEditView* view = ActiveView();
  // An offset of 5 at a scale of 0.5 is 2.5 and rounds to 2. Without a view the offset is taken
  // unscaled.
  return RoundScrollValue(static_cast<double>(FLogicalOffset) * (view ? view->ScaleFactor() : 1));
}

// ---- Horizontal scrolling ----

TdxScrollHorizontallyByPhysicalOffsetCommand::TdxScrollHorizontallyByPhysicalOffsetCommand(
    IdxRichEditControl* AControl)
    : TdxRichEditMenuItemSimpleCommand(AControl) {
  TdxDocumentModel* model = DocumentModel();
  FPhysicalOffset = model ? model->LayoutUnitConverter()->DocumentsToLayoutUnits(50) : 0;
}

// Unlike the vertical commands, this passes the offset to the controller as it is, with no
// calculator to limit it, and notifies the view even for an offset of 0.
void TdxScrollHorizontallyByPhysicalOffsetCommand::ExecuteCore() {
  TdxRichEditView* view = ActiveView();
  if (!view)
    return;
  CheckExecutedAtUIThread();
  view->HorizontalScrollController()->ScrollByLeftInvisibleWidthDelta(FPhysicalOffset);
  view->OnHorizontalScroll();
}

void TdxScrollHorizontallyByPhysicalOffsetCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AlwaysEnabled(AState);
}

// Needs the caret at character level and on a placed page; otherwise the view stays where it is.
// The new left edge is found in the page's logical coordinates, turned into a physical shift and
// applied through the scroll bar's adapter.
void TdxEnsureCaretVisibleHorizontallyCommand::ExecuteCore() {
  TdxRichEditView* view = ActiveView();
  TdxCaretPosition* caret = CaretPosition();
  if (!view || !caret)
    return;
  CheckExecutedAtUIThread();
  TdxRichEditView::TSuspendFormattingGuard guard(view);
  UpdateCaretPosition(TLevel::Character);
  if (!caret->PageViewInfo() || !caret->LayoutPosition()->IsValid(TLevel::Character))
    return;
  TRect visible = view->CreateLogicalRectangle(caret->PageViewInfo(), view->Bounds());
  const TRect bounds = caret->CalculateCaretBounds();
  if (visible.Left <= bounds.Left && bounds.Right <= visible.Right && visible.Top <= bounds.Top &&
      bounds.Bottom <= visible.Bottom)
    return;
  const int32_t width = visible.Width();
  // Puts the caret two thirds of the way across the view: with a width of 900 and a caret at 1000
  // the left edge becomes 400. It is then kept from going left of the column, and after that from
  // showing space right of the page. The page limit comes last and so wins: a page ending at 1200
  // lowers 400 to 300.
  int32_t left = bounds.Left - (2 * width) / 3;
  if (TdxColumn* column = caret->LayoutPosition()->Column())
    left = std::max(left, column->Bounds().Left);
  if (TdxPage* page = caret->LayoutPosition()->Page())
    left = std::min(left, page->Bounds().Right - width);
  // The logical shift of the visible rectangle, as a physical one.
  const TRect moved = view->CreatePhysicalRectangle(
      caret->PageViewInfo(), TRect{left, visible.Top, left + width, visible.Bottom});
  const TRect current = view->CreatePhysicalRectangle(caret->PageViewInfo(), visible);
  // Both rectangles are converted in the same way, so their difference is the pure shift, whatever
  // the physical origin of the page.
  const int64_t delta = moved.Left - current.Left;
  if (!delta)
    return;
  TdxRichEditViewHorizontalScrollController* controller = view->HorizontalScrollController();
  TdxScrollBarAdapter* adapter = controller->ScrollBarAdapter();
  const int64_t value = adapter->Value() + delta;
  if (value == adapter->Value())
    return;
  // The adapter takes the new value first, because the width given to the page generator is read
  // back from the controller afterwards.
  adapter->SetValue(value);
  adapter->ApplyValuesToScrollBar();
  view->PageViewInfoGenerator()->SetLeftInvisibleWidth(controller->GetLeftInvisibleWidth());
  view->OnHorizontalScroll();
}

void TdxEnsureCaretVisibleHorizontallyCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AlwaysEnabled(AState);
}

// ---- Keeping the caret visible vertically ----

TdxEnsureCaretVisibleVerticallyCommand::~TdxEnsureCaretVisibleVerticallyCommand() = default;

// Values from 0 up are cut at 1, so 1.7 becomes 1. Negative ones are kept as they are, since the
// sign is what switches relative placement off.
void TdxEnsureCaretVisibleVerticallyCommand::SetRelativeCaretPosition(float AValue) {
  FRelativeCaretPosition = AValue >= 0 ? std::min(AValue, 1.0f) : AValue;
}

void TdxEnsureCaretVisibleVerticallyCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AlwaysEnabled(AState);
}

// The smallest move to the nearer edge. In a view from 0 to 600, a row at 580 to 620 gives 20 and
// a row at -30 to -10 gives -30. The top is tested first, so a row reaching past both edges is
// aligned by its top.
int32_t TdxEnsureCaretVisibleVerticallyCommand::CalculateScrollOffset(const TRect& AViewBounds,
                                                                      const TRect& ARowBounds) {
  if (ARowBounds.Top >= AViewBounds.Top && ARowBounds.Bottom <= AViewBounds.Bottom)
    return 0;
  if (ARowBounds.Top < AViewBounds.Top)
    return ARowBounds.Top - AViewBounds.Top;
  return ARowBounds.Bottom - AViewBounds.Bottom;
}

// The bottom is cut before the top, so the height cannot turn negative: on a page ending at 900, a
// row at 910 to 930 becomes an empty one at 900.
TRect TdxEnsureCaretVisibleVerticallyCommand::CalculateTargetRowBounds(
    TdxPageViewInfo* APageViewInfo, const TRect& ARowBounds) {
  TRect result = ActiveView()->CreatePhysicalRectangle(APageViewInfo, ARowBounds);
  result.Bottom = std::min(result.Bottom, APageViewInfo->Bounds().Bottom);
  result.Top = std::min(result.Top, result.Bottom);
  return result;
}

// The four fields describe one row and are set together; ExecuteCore and ScrollRowIntoView read
// them after ChooseRow. The bounds are relative to the page and mean nothing on the view without
// the page view info or the scale.
void TdxEnsureCaretVisibleVerticallyCommand::Remember(TdxPage* APage, TdxRow* ARow,
                                                      const TRect& ARowBounds,
                                                      TdxPageViewInfo* APageViewInfo) {
  FCurrentPage = APage;
  FCurrentRow = ARow;
  FCurrentRowBounds = ARowBounds;
  FCurrentPageViewInfo = APageViewInfo;
}

// NoPage means that the row's page is not placed on the view, so there are no physical bounds to
// compare. A row reaching past both edges counts as Above, because the top is tested first.
TdxEnsureCaretVisibleVerticallyCommand::TRowVisibility
TdxEnsureCaretVisibleVerticallyCommand::RowVisibility(TdxCaretPosition* APosition) const {
  if (!APosition->PageViewInfo())
    return TRowVisibility::NoPage;
  TdxRichEditView* view = ActiveView();
  const TRect physical = view->CreatePhysicalRectangle(APosition->PageViewInfo(),
                                                       APosition->GetRowBoundsRelativeToPage());
  if (physical.Top < view->Bounds().Top)
    return TRowVisibility::Above;
  if (physical.Bottom > view->Bounds().Bottom)
    return TRowVisibility::Below;
  return TRowVisibility::Visible;
}

void TdxEnsureCaretVisibleVerticallyCommand::Remember(TdxCaretPosition* APosition) {
  TdxDocumentLayoutPosition* position = APosition->LayoutPosition();
  Remember(position->Page(), position->Row(), APosition->GetRowBoundsRelativeToPage(),
           APosition->PageViewInfo());
}

// The caller must have found the caret's row and page already, as the row is used here without a
// test. Each path out calls Remember, so the current row is set whichever result is returned.
bool TdxEnsureCaretVisibleVerticallyCommand::ChooseRow(TdxCaretPosition* ACaret) {
  // A forward selection that ends at a row's start shows its last
  // character at the end of the row before: that row is kept in view too.
  TdxSelection* selection = DocumentModel()->Selection();
  TdxPieceTable* pieceTable = ActivePieceTable();
  const int32_t caretPosition = ACaret->GetCaretLogPosition();
  std::unique_ptr<TdxCaretPosition> alternative;
  if (selection->Start() < selection->End() &&
      ACaret->LayoutPosition()->Row()->GetFirstPosition(pieceTable).LogPosition() ==
          caretPosition) {
    // The filter answers the end of the visible character before the
    // caret; that character starts one earlier.
    const int32_t previous =
        pieceTable->NavigationVisibleTextFilter()->GetPrevVisibleLogPosition(caretPosition, false) -
        1;
    // With visible text before a caret at 20 the filter answers 20 and the character starts at 19;
    // with 15 to 19 hidden it answers 15, giving 14. A negative result means there is no character
    // before the caret to show.
    if (previous >= 0 && previous < caretPosition) {
      alternative = ACaret->CreateExplicitCaretPosition(previous);
      // If the layout cannot supply the earlier row, the choice goes on as if the caret's row were
      // the only one.
      if (!alternative->Update(TLevel::Row) || !alternative->LayoutPosition()->Row() ||
          !alternative->LayoutPosition()->Page())
        alternative.reset();
    }
  }
  const TRowVisibility caretRow = RowVisibility(ACaret);
  if (caretRow == TRowVisibility::Below || caretRow == TRowVisibility::NoPage) {
    Remember(ACaret);
    return false;
  }
  // Scrolling up stops as soon as the remembered row reaches the top edge, so the earlier, higher
  // row is the one to aim for.
  if (caretRow == TRowVisibility::Above) {
    Remember(alternative ? alternative.get() : ACaret);
    return false;
  }
  if (!alternative) {
    Remember(ACaret);
    return true;
  }
  const TRowVisibility alternativeRow = RowVisibility(alternative.get());
  if (alternativeRow == TRowVisibility::Visible) {
    Remember(ACaret);
    return true;
  }
  if (alternativeRow == TRowVisibility::NoPage) {
    Remember(ACaret);
    return false;
  }
  // Both rows are shown when they fit in the view together.
  TdxRichEditView* view = ActiveView();
  const int32_t caretTop =
      view->CreatePhysicalRectangle(ACaret->PageViewInfo(), ACaret->GetRowBoundsRelativeToPage())
          .Top;
  const int32_t alternativeTop =
      view->CreatePhysicalRectangle(alternative->PageViewInfo(),
                                    alternative->GetRowBoundsRelativeToPage())
          .Top;
  // Asks where the caret row's top would be if the earlier row stood at the view's top. In a view
  // from 0 to 600, tops of -40 and 10 put it at 50, so the earlier row is chosen. If it would land
  // past the bottom, the caret's own row wins.
  const bool fit = view->Bounds().Top + caretTop - alternativeTop <= view->Bounds().Bottom;
  Remember(fit ? alternative.get() : ACaret);
  return false;
}

// For a row that is already on screen. A view 600 high and a row of 20 leave 580 free; at 0.5 the
// row belongs 290 below the view's top, so a row at 400 gives 110. When relative placement is off
// or the row fills the view, the result is 0.
int32_t TdxEnsureCaretVisibleVerticallyCommand::RelativeOffset(int32_t ATop,
                                                               int32_t ARowHeight) const {
  const int32_t free = ActiveView()->Bounds().Height() - ARowHeight;
  if (FRelativeCaretPosition < 0 || free <= 0)
    return 0;
  return ATop - ActiveView()->Bounds().Top - RoundScrollValue(free * FRelativeCaretPosition);
}

// Zero returns before a command is made, which spares a scroll bar refresh. Other offsets use the
// page-generating command, since the row may lie past the height laid out so far.
void TdxEnsureCaretVisibleVerticallyCommand::ScrollBy(int32_t AOffset) {
  if (!AOffset)
    return;
  TdxScrollVerticallyByPhysicalOffsetEnsurePageGenerationCommand command(Control());
  command.SetPhysicalOffset(AOffset);
  command.Execute();
}

// Two ways to bring the remembered row in: a scroll by an offset when its page is placed, or a
// fresh placement of the pages when it is not. Runs under ExecuteCore's guard and after ChooseRow.
void TdxEnsureCaretVisibleVerticallyCommand::ScrollRowIntoView() {
  TdxRichEditView* view = ActiveView();
  view->UpdateVerticalScrollBar();
  if (FCurrentPageViewInfo) {
    const TRect row = CalculateTargetRowBounds(FCurrentPageViewInfo.Get(), FCurrentRowBounds);
    int32_t offset = CalculateScrollOffset(view->Bounds(), row);
    const int32_t free = view->Bounds().Height() - row.Height();
    // The offset so far brings the row to an edge, and the rest of the way depends on which. With
    // 580 free at 0.5, a row at 700 to 720 in a view from 0 to 600 gets 120 to the bottom edge
    // plus 290, and a row at -100 gets -100 minus 290. Both end with their top at 290.
    if (FRelativeCaretPosition >= 0 && free > 0) {
      const int32_t part = RoundScrollValue(free * FRelativeCaretPosition);
      offset += offset >= 0 ? free - part : -part;
    }
    // Up to a row near the top of the first page the view goes to the very
    // top: the page's top margin is not left hidden above the view.
    const int32_t pageTop = FCurrentPageViewInfo->Bounds().Top;
    // The height test makes sure the row is still inside the view once the page's top is at the
    // view's top.
    if (FRelativeCaretPosition < 0 && offset < 0 && FCurrentPage->PageIndex() == 0 &&
        row.Bottom - pageTop <= view->Bounds().Height())
      offset = pageTop - view->Bounds().Top;
    ScrollBy(offset);
    return;
  }
  // The row's page is not placed on the view: the pages are placed afresh
  // from it, the row at the relative height (or at the top).
  const float scale = view->ScaleFactor();
  // There is no page view info to convert with here, so the page-relative bounds are scaled by
  // hand: a top of 300 at 1.5 is 450.
  const int32_t rowTop = RoundScrollValue(FCurrentRowBounds.Top * static_cast<double>(scale));
  const int32_t rowHeight =
      RoundScrollValue(FCurrentRowBounds.Height() * static_cast<double>(scale));
  const int32_t free = view->Bounds().Height() - rowHeight;
  int32_t above = 0;
  if (FRelativeCaretPosition >= 0 && free > 0)
    above = RoundScrollValue(free * FRelativeCaretPosition);
  // Without a relative height the row lands where a scroll would bring it:
  // a row below the view at the view's bottom (Ctrl+End shows the end of the
  // text, not the empty rest of the last page), a row above it at the top.
  // The first page sits a page gap below the view's top.
  TdxPageViewInfoGenerator* generator = view->PageViewInfoGenerator();
  int32_t offset = rowTop - above;
  TdxRichEditViewPageViewInfoCollection* infos = view->PageViewInfos();
  // The offset counts from the top of the row's page. With a row at 900, a height of 20, a gap of
  // 10 and a view of 600 it is 330, and the row's bottom lands at 10 + 920 - 330 = 600, the view's
  // bottom edge.
  if (FRelativeCaretPosition < 0 &&
      (!infos->Count() || FCurrentPage->PageIndex() > infos->First()->Page()->PageIndex()))
    offset = rowTop + rowHeight + generator->VerticalPageGap() - view->Bounds().Height();
  // A row near the top of the first page shows the page from its top.
  if (FRelativeCaretPosition < 0 && FCurrentPage->PageIndex() == 0 &&
      rowTop + rowHeight + generator->VerticalPageGap() <= view->Bounds().Height())
    offset = 0;
  // The first pass places the pages from the row's page and offset, so both anchor values must be
  // set between the reset and GeneratePages. The second pass places them again by running height,
  // and the scroll bar is refreshed after both.
  view->ResetPages(TdxRichEditView::TResetPagesStrategy::FirstPageOffset);
  generator->FirstPageOffsetAnchor()->SetPageIndex(FCurrentPage->PageIndex());
  // A row near its page's top can give a negative offset: 100 + 20 + 10 - 600 is -470. It is cut
  // to 0, which starts the view at that page.
  generator->FirstPageOffsetAnchor()->SetVerticalOffset(std::max(0, offset));
  view->GeneratePages();
  view->ResetPages(TdxRichEditView::TResetPagesStrategy::RunningHeight);
  view->GeneratePages();
  view->UpdateVerticalScrollBar();
  // The pages were placed afresh without a scroll, whose own redraw would
  // have shown them: the window kept showing the pages it showed before.
  Control()->RedrawWithAction(TdxRefreshAction::Transforms);
}

// Finds the caret's row, chooses the row to show, moves the view if needed and finds the caret
// again. It gives up without moving when the layout has no row or page for the caret.
void TdxEnsureCaretVisibleVerticallyCommand::ExecuteCore() {
  TdxRichEditView* view = ActiveView();
  TdxCaretPosition* caret = CaretPosition();
  if (!view || !caret)
    return;
  CheckExecutedAtUIThread();
  UpdateCaretPosition(TLevel::Row);
  if (!caret->LayoutPosition()->IsValid(TLevel::Row))
    return;
  bool redraw = false;
  {
    IdxInnerControl* inner = InnerControl();
    if (inner)
      inner->BeginDocumentRendering();
    // Ends the rendering on the early return below as well, so each begin keeps its end.
    ScopeClose endRendering([inner] {
      if (inner)
        inner->EndDocumentRendering();
    });
    // Declared after endRendering and so destroyed before it: the worker is let go first, then the
    // document rendering ends.
    TdxRichEditView::TSuspendFormattingGuard guard(view);
    // The page may have had no place on the view when the caret was first found; with the worker
    // held, it is looked up once more.
    if (!caret->PageViewInfo())
      caret->Update(TLevel::Row);
    TdxDocumentLayoutPosition* position = caret->LayoutPosition();
    TdxRow* row = position->Row();
    if (!row || !position->Page())
      return;
    const bool onScreen = ChooseRow(caret);
    if (onScreen) {
      // A row already on screen is moved only for a relative height. The redraw is then asked for
      // even when the offset is 0.
      if (FRelativeCaretPosition >= 0) {
        const TRect physical =
            view->CreatePhysicalRectangle(FCurrentPageViewInfo.Get(), FCurrentRowBounds);
        const int32_t offset = RelativeOffset(physical.Top, physical.Height());
        if (offset) {
          view->UpdateVerticalScrollBar();
          ScrollBy(offset);
        }
        redraw = true;
      }
    } else {
      ScrollRowIntoView();
    }
  }
  // The scroll may have placed the pages anew, so the caret's position is brought up to date
  // before the redraw that follows.
  UpdateCaretPosition(TLevel::Row);
  if (redraw)
    Control()->Redraw();
}

// Aligns the row's top in both directions. A row at 700 to 720 in a view from 0 to 600 gives 700,
// where the base class would stop at 120 with the row at the bottom.
int32_t TdxEnsureCaretVisibleVerticallyForMovePrevNextPageCommand::CalculateScrollOffset(
    const TRect& AViewBounds, const TRect& ARowBounds) {
  if (ARowBounds.Top >= AViewBounds.Top && ARowBounds.Bottom <= AViewBounds.Bottom)
    return 0;
  return ARowBounds.Top - AViewBounds.Top;
}

TRect TdxEnsureCaretVisibleVerticallyForMovePrevNextPageCommand::CalculateTargetRowBounds(
    TdxPageViewInfo* APageViewInfo, const TRect& ARowBounds) {
  TRect result =
      TdxEnsureCaretVisibleVerticallyCommand::CalculateTargetRowBounds(APageViewInfo, ARowBounds);
  // The room above the row is kept in unscaled units and follows the zoom: 100 at a scale of 1.5
  // raises the top by 150.
  const int32_t raise = RoundScrollValue(FPhysicalOffsetAboveTargetRow *
                                         static_cast<double>(ActiveView()->ScaleFactor()));
  int32_t top = std::max(0, result.Top - raise);
  // Not above the page's first row.
  TdxPage* page = APageViewInfo->Page();
  if (page && !page->Areas()->Empty()) {
    // Looks for the highest first row among the columns of the page's first area, passing over
    // columns without rows. MaxInt left at the end means that no row was found, and top then stays
    // as it is.
    int32_t firstRowTop = MaxInt;
    for (int32_t i = 0; i < page->Areas()->First()->Columns()->Count(); ++i) {
      TdxColumn* column = page->Areas()->First()->Columns()->GetItem(i);
      if (!column->Rows()->Empty())
        firstRowTop = std::min(firstRowTop, column->Rows()->First()->Bounds().Top);
    }
    if (firstRowTop != MaxInt) {
      // Only the vertical position is wanted, so a rectangle of one unit is enough to carry it
      // through the conversion.
      const TRect first = ActiveView()->CreatePhysicalRectangle(
          APageViewInfo, TRect{0, firstRowTop, 1, firstRowTop + 1});
      top = std::min(top, first.Top);
    }
  }
  // The bottom is worked out while result.Top still holds the old value, so the row keeps its
  // height: 500 to 520 with a new top of 300 becomes 300 to 320.
  result.Bottom = result.Bottom - result.Top + top;
  result.Top = top;
  return result;
}

} // namespace zendrel
