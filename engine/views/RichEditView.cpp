#include "engine/views/RichEditView.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/Exceptions.h"
#include "engine/fields/FieldRuns.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/Box.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutExporter.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/Row.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/RunTypeChecks.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/tables/Table.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/ScrollController.h"
#include "engine/views/SelectionLayout.h"
#include "engine/views/TextBoxCaretPosition.h"
#include "engine/views/ViewGeometry.h"
#include "engine/views/ViewPainter.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/threads/UIThread.h"

namespace zendrel {

// ---- Padding and view info ----

TdxRichEditControlPadding::TdxRichEditControlPadding(int32_t ALeft, int32_t ATop, int32_t ARight,
                                                     int32_t ABottom)
    : FValue{ALeft, ATop, ARight, ABottom}, FDefault(FValue) {}

void TdxRichEditControlPadding::SetValue(const TRect& AValue) {
  if (FValue == AValue)
    return;
  FValue = AValue;
  if (FOnChange)
    FOnChange();
}

TdxRichEditViewInfo::TdxRichEditViewInfo(TdxDocumentLayout* ADocumentLayout)
    : FPageViewInfos(std::make_unique<TdxRichEditViewPageViewInfoCollection>(ADocumentLayout)) {}

TdxRichEditViewInfo::~TdxRichEditViewInfo() = default;

void TdxRichEditViewInfo::Clear() {
  FPageViewInfos->Clear();
}

// ---- Construction ----

// Where a page's main text begins and ends, kept per primary formatting of
// the page: the page keeps its text until its formatting starts again,
// which gives it a new stamp. Reading a position walks the paragraph tree
// up to its root, which in a long document costs more than placing the
// visible pages.
class TdxPagePositionCache {
public:
  struct TPositions {
    TdxDocumentModelPosition First;
    TdxDocumentModelPosition Last;
  };

  const TPositions& Get(TdxPage* APage, TdxPieceTable* APieceTable, int32_t APageCount) {
    const uint64_t stamp = APage->PrimaryFormattingStamp();
    auto found = FItems.find(stamp);
    if (found != FItems.end() && found->second.First.PieceTable() == APieceTable)
      return found->second;
    // Stamps of pages laid out again are never seen again: forget them all
    // now and then rather than track them.
    if (FItems.size() > std::max<size_t>(1024, size_t(APageCount) * 2))
      FItems.clear();
    TPositions& result = FItems[stamp];
    result.First = APage->GetFirstPosition(APieceTable);
    result.Last = APage->GetLastPosition(APieceTable);
    return result;
  }

private:
  std::unordered_map<uint64_t, TPositions> FItems;
};

TdxRichEditView::TdxRichEditView(ConstructKey, IdxRichEditControl* AControl)
    : FControl(AControl), FPagePositions(std::make_unique<TdxPagePositionCache>()),
      FReplacedPageViewInfos(std::make_unique<TdxPageViewInfoCollection>()) {}

void TdxRichEditView::AfterConstruction() {
  FBounds = TRect{0, 0, GetMinWidth(), GetMinHeight()};
  FAllowDisplayLineNumbers = GetDefaultAllowDisplayLineNumbers();
  FDocumentLayout = CreateDocumentLayout(DocumentModel());
  FFormattingController = CreateDocumentFormattingController();
  FVerticalScrollController = CreateVerticalScrollController();
  FHorizontalScrollController = CreateHorizontalScrollController();
  FViewInfo = std::make_unique<TdxRichEditViewInfo>(FDocumentLayout.get());
  FPageViewInfoGenerator = CreatePageViewInfoGenerator();
  FSelectionLayout = TdxOwnedSelectionLayout(new TdxSelectionLayout(this, 0), FreeSelectionLayout);
  FCaretPosition = TdxOwnedCaretPosition(new TdxCaretPosition(this, 0), FreeCaretPosition);
  if (FFormattingController)
    FFormattingController->ResetSecondaryFormattingForPage().Add(
        this, &TdxRichEditView::OnResetSecondaryFormattingForPage);
  FPadding = CreatePadding();
  FPadding->OnChange() = [this] { OnPaddingChanged(); };
  SubscribeLayoutOptions();
}

TdxRichEditView::~TdxRichEditView() {
  UIThreadQueue::Instance().Unsubscribe(this);
  // A view destroyed without being stopped leaves no handler behind.
  if (FLayoutOptions)
    UnsubscribeLayoutOptions();
  if (FFormattingController) {
    FFormattingController->ResetSecondaryFormattingForPage().Remove(
        this, &TdxRichEditView::OnResetSecondaryFormattingForPage);
    UnsubscribePageFormattingComplete();
  }
  FCaretPosition.reset();
  FSelectionLayout.reset();
  FPageViewInfoGenerator.reset();
  FViewInfo.reset();
  FHorizontalScrollController.reset();
  FVerticalScrollController.reset();
  FFormattingController.reset();
  FDocumentLayout.reset();
  FPadding.reset();
}

std::unique_ptr<TdxRichEditControlPadding> TdxRichEditView::CreatePadding() {
  return std::make_unique<TdxRichEditControlPadding>(0, 0, 0, 0);
}

std::unique_ptr<TdxDocumentLayout>
TdxRichEditView::CreateDocumentLayout(TdxDocumentModel* ADocumentModel) {
  // The inner control measures the boxes.
  return std::make_unique<TdxDocumentLayout>(ADocumentModel,
                                             Supports<IdxBoxMeasurerProvider>(InnerControl()));
}

std::unique_ptr<TdxRichEditViewVerticalScrollController>
TdxRichEditView::CreateVerticalScrollController() {
  std::unique_ptr<TdxRichEditViewVerticalScrollController> result;
  if (auto* factory = dynamic_cast<IdxRichEditScrollControllerFactory*>(FControl))
    result = factory->CreateVerticalScrollController(this);
  if (!result)
    result = std::make_unique<TdxWinFormsRichEditViewVerticalScrollController>(this);
  result->Initialize();
  return result;
}

std::unique_ptr<TdxRichEditViewHorizontalScrollController>
TdxRichEditView::CreateHorizontalScrollController() {
  std::unique_ptr<TdxRichEditViewHorizontalScrollController> result;
  if (auto* factory = dynamic_cast<IdxRichEditScrollControllerFactory*>(FControl))
    result = factory->CreateHorizontalScrollController(this);
  if (!result)
    result = std::make_unique<TdxWinFormsRichEditViewHorizontalScrollController>(this);
  result->Initialize();
  return result;
}

// ---- Properties ----

IdxInnerControl* TdxRichEditView::InnerControl() const {
  return FControl ? FControl->InnerControl() : nullptr;
}

TdxDocumentModel* TdxRichEditView::DocumentModel() const {
  IdxInnerControl* inner = InnerControl();
  return inner ? inner->DocumentModel() : nullptr;
}

TdxBackgroundFormatter* TdxRichEditView::Formatter() const {
  IdxInnerControl* inner = InnerControl();
  return inner ? inner->Formatter() : nullptr;
}

IdxInnerControl* TdxRichEditView::LayoutInnerControl() const {
  return FWorkerInnerControl ? FWorkerInnerControl : InnerControl();
}

TdxBackgroundFormatter* TdxRichEditView::LayoutFormatter() const {
  IdxInnerControl* inner = LayoutInnerControl();
  return inner ? inner->Formatter() : nullptr;
}

TdxPieceTable* TdxRichEditView::LayoutMainPieceTable() const {
  IdxInnerControl* inner = LayoutInnerControl();
  TdxDocumentModel* model = inner ? inner->DocumentModel() : nullptr;
  return model ? model->MainPieceTable() : nullptr;
}

TdxRichEditViewPageViewInfoCollection* TdxRichEditView::PageViewInfos() const {
  return FViewInfo->PageViewInfos();
}

void TdxRichEditView::SetCaretPosition(TdxOwnedCaretPosition AValue) {
  if (AValue.get() != FCaretPosition.get())
    FCaretPosition = std::move(AValue);
}

void TdxRichEditView::SetSelectionLayout(TdxOwnedSelectionLayout AValue) {
  if (AValue.get() != FSelectionLayout.get())
    FSelectionLayout = std::move(AValue);
}

void TdxRichEditView::SetPadding(const TRect& AValue) {
  FPadding->SetValue(AValue);
}

bool TdxRichEditView::IsPaddingStored() const {
  return FPadding && !FPadding->IsDefault();
}

void TdxRichEditView::SetBounds(const TRect& AValue) {
  TRect bounds = AValue;
  bounds.Right = bounds.Left + std::max(bounds.Width(), GetMinWidth());
  bounds.Bottom = bounds.Top + std::max(bounds.Height(), GetMinHeight());
  FBounds = bounds;
}

void TdxRichEditView::SetZoomFactor(float AValue) {
  const float value = std::clamp(AValue, 0.0001f, 10000.0f);
  if (value == FZoomFactor)
    return;
  OnZoomFactorChanging();
  const float oldValue = FZoomFactor;
  FZoomFactor = value;
  OnZoomFactorChanged(oldValue, value);
}

float TdxRichEditView::ScaleFactor() const {
  return FZoomFactor * (FControl ? FControl->ScaleFactor() : 1.0f);
}

void TdxRichEditView::SetBackColor(TdxAlphaColor AValue) {
  if (FBackColor == AValue)
    return;
  FBackColor = AValue;
  RaiseBackColorChanged();
}

void TdxRichEditView::SetAllowDisplayLineNumbers(bool AValue) {
  if (FAllowDisplayLineNumbers == AValue)
    return;
  FAllowDisplayLineNumbers = AValue;
  if (FControl)
    FControl->Redraw();
}

TRect TdxRichEditView::ActualPadding() const {
  if (!FPadding)
    return TRect();
  const float scale = FControl ? FControl->ScaleFactor() : 1.0f;
  const TRect value = FPadding->Value();
  auto scaled = [scale](int32_t AValue) {
    return static_cast<int32_t>(std::lround(AValue * scale));
  };
  return TRect{scaled(value.Left), scaled(value.Top), scaled(value.Right), scaled(value.Bottom)};
}

void TdxRichEditView::ResetPadding() {
  FPadding->Reset();
}

void TdxRichEditView::ResetBackColor() {
  SetBackColor(TdxDefaultViewBackColor);
}

void TdxRichEditView::OnPaddingChanged() {
  if (FControl)
    FControl->OnViewPaddingChanged();
}

void TdxRichEditView::RaiseZoomChanged() {
  TdxEventArgs args;
  FOnZoomChanged.Invoke(this, args);
}

void TdxRichEditView::RaiseBackColorChanged() {
  TdxEventArgs args;
  FOnBackColorChanged.Invoke(this, args);
}

// ---- Zoom ----

void TdxRichEditView::OnZoomFactorChanging() {
  TdxEventArgs args;
  FOnZoomChanging.Invoke(this, args);
}

void TdxRichEditView::OnZoomFactorChanged(float, float) {
  PerformZoomFactorChanged();
  RaiseZoomChanged();
  if (FControl)
    FControl->RedrawWithAction(TdxRefreshAction::Zoom);
  if (IdxInnerControl* inner = InnerControl())
    inner->RaiseUpdateUI();
}

void TdxRichEditView::PerformZoomFactorChanged() {
  {
    TSuspendFormattingGuard guard(this);
    ResetPages(TResetPagesStrategy::FirstPageOffset);
    OnZoomFactorChangedCore();
    GeneratePages();
  }
  if (IdxInnerControl* inner = InnerControl()) {
    inner->BeginDocumentRendering();
    inner->EndDocumentRendering();
  }
  EnsureOptimalHorizontalScrollbarPosition();
}

void TdxRichEditView::CorrectZoomFactor() {
  TdxDocumentModel* model = DocumentModel();
  if (!model || !model->BehaviorOptions())
    return;
  const TdxRichEditBehaviorOptions* options = model->BehaviorOptions();
  FZoomFactor = std::min(std::max(1.0f, options->MinZoomFactor()), options->MaxZoomFactor());
}

// ---- Suspending the worker ----

TdxRichEditView::TSuspendFormattingGuard::~TSuspendFormattingGuard() noexcept(false) {
  // A close made here would count an exception that unwinds the guard as
  // its own and let the resume's error out during it. The guard does not
  // know how many were passing when it was made: while any passes, that
  // one is the error to report.
  if (std::uncaught_exceptions() == 0) {
    FView->ResumeFormatting();
    return;
  }
  try {
    FView->ResumeFormatting();
  } catch (...) {
  }
}

void TdxRichEditView::SuspendFormatting() {
  if (++FSuspendFormattingCount == 1)
    if (TdxBackgroundFormatter* formatter = Formatter())
      formatter->BeginDocumentUpdate();
}

void TdxRichEditView::ResumeFormatting() {
  if (--FSuspendFormattingCount == 0)
    if (TdxBackgroundFormatter* formatter = Formatter())
      formatter->EndDocumentUpdate();
}

// ---- Lifecycle ----

void TdxRichEditView::InvalidateCaretAndSelection() {
  if (FCaretPosition)
    FCaretPosition->Invalidate();
  if (FSelectionLayout)
    FSelectionLayout->Invalidate();
}

void TdxRichEditView::NotifyWholeDocumentChanged() {
  // Objects may have come while another view was active.
  ForgetMainTextObjects();
  TdxBackgroundFormatter* formatter = Formatter();
  TdxDocumentModel* model = DocumentModel();
  if (!formatter || !model)
    return;
  TdxPieceTable* main = model->MainPieceTable();
  const TdxDocumentModelPosition from(main);
  const TdxDocumentModelPosition to =
      TdxDocumentModelPosition::FromParagraphEnd(main, main->Paragraphs()->Count() - 1);
  formatter->UpdateSecondaryPositions(from, to);
  ResetPieceTableLayout(main);
  formatter->NotifyDocumentChanged(from, to, TdxDocumentLayoutResetType::AllPrimaryLayout);
}

void TdxRichEditView::Activate(const TRect& AViewBounds) {
  // A view stopped when another was taken listens to the layout options
  // again, and takes up a table option changed meanwhile; the worker of
  // this activation has not started, and the layout below starts afresh.
  if (!FLayoutOptions)
    SubscribeLayoutOptions();
  if (TdxRowsController* rows = RowsControllerBehindTableIndentOption())
    rows->SetMatchHorizontalTableIndentsToTextEdge(MatchHorizontalTableIndentsToTextEdge());
  InvalidateCaretAndSelection();
  ResetPages(TResetPagesStrategy::RunningHeight);
  FFormattingController->Reset(false);
  ActivateScrollBars();
  SubscribeDocumentLayoutEvents();
  SubscribePageFormattingComplete();
  PerformResize(AViewBounds);
  NotifyWholeDocumentChanged();
}

void TdxRichEditView::Deactivate() {
  UnsubscribePageFormattingComplete();
  UnsubscribeDocumentLayoutEvents();
  DeactivateScrollBars();
}

void TdxRichEditView::StopFormatting() {
  SuspendFormatting();
  UIThreadQueue::Instance().Unsubscribe(this);
  UnsubscribePageFormattingComplete();
  UnsubscribeLayoutOptions();
}

void TdxRichEditView::SubscribeLayoutOptions() {
  TdxDocumentModel* model = DocumentModel();
  FLayoutOptions = model ? model->LayoutOptions() : nullptr;
  if (!FLayoutOptions)
    return;
  FLayoutOptions->DraftView()->Changed().Add(this, &TdxRichEditView::OnLayoutOptionsChanged);
  FLayoutOptions->SimpleView()->Changed().Add(this, &TdxRichEditView::OnLayoutOptionsChanged);
  FLayoutOptions->PrintLayoutView()->Changed().Add(this, &TdxRichEditView::OnLayoutOptionsChanged);
}

void TdxRichEditView::UnsubscribeLayoutOptions() {
  // Only while the model still holds the options the view listened to.
  TdxDocumentModel* model = DocumentModel();
  if (FLayoutOptions && model && model->LayoutOptions() == FLayoutOptions) {
    FLayoutOptions->DraftView()->Changed().Remove(this, &TdxRichEditView::OnLayoutOptionsChanged);
    FLayoutOptions->SimpleView()->Changed().Remove(this, &TdxRichEditView::OnLayoutOptionsChanged);
    FLayoutOptions->PrintLayoutView()->Changed().Remove(this,
                                                        &TdxRichEditView::OnLayoutOptionsChanged);
  }
  FLayoutOptions = nullptr;
}

void TdxRichEditView::OnLayoutOptionsChanged(
    void*, const TdxRichEditNotificationOptionsChangedArgs& AArgs) {
  if (!AArgs.Actions().Contains(TdxRichEditOptionsAction::MatchHorizontalTableIndentsToTextEdge))
    return;
  TdxDocumentModel* model = DocumentModel();
  TdxRowsController* rows = RowsControllerBehindTableIndentOption();
  if (!model || !rows)
    return;
  // The worker reads the flag: it waits, and lays the tables out again
  // once it goes on.
  TSuspendFormattingGuard guard(this);
  rows->SetMatchHorizontalTableIndentsToTextEdge(MatchHorizontalTableIndentsToTextEdge());
  ResetPieceTableLayout(model->MainPieceTable());
}

TdxRowsController* TdxRichEditView::RowsControllerBehindTableIndentOption() const {
  TdxRowsController* rows =
      FFormattingController ? FFormattingController->RowsController() : nullptr;
  if (!rows ||
      rows->MatchHorizontalTableIndentsToTextEdge() == MatchHorizontalTableIndentsToTextEdge())
    return nullptr;
  return rows;
}

void TdxRichEditView::ResetPieceTableLayout(TdxPieceTable* APieceTable) {
  TdxDocumentModel* model = DocumentModel();
  if (!model)
    return;
  model->BeginUpdate();
  ScopeClose close([model] { model->EndUpdate(); });
  using A = TdxDocumentModelChangeAction;
  APieceTable->ApplyChangesCore(
      TdxDocumentModelChangeActions{A::ResetAllPrimaryLayout, A::ResetSecondaryLayout,
                                    A::ResetSelectionLayout, A::ForceResetHorizontalRuler,
                                    A::ForceResetVerticalRuler},
      0, MaxInt);
}

void TdxRichEditView::SubscribeDocumentLayoutEvents() {
  FDocumentLayout->OnBeforeCreateDetailRow().Add(this, &TdxRichEditView::OnBeforeCreateDetailRow);
  FDocumentLayout->OnAfterCreateDetailRow().Add(this, &TdxRichEditView::OnAfterCreateDetailRow);
}

void TdxRichEditView::UnsubscribeDocumentLayoutEvents() {
  FDocumentLayout->OnBeforeCreateDetailRow().Remove(this,
                                                    &TdxRichEditView::OnBeforeCreateDetailRow);
  FDocumentLayout->OnAfterCreateDetailRow().Remove(this, &TdxRichEditView::OnAfterCreateDetailRow);
}

void TdxRichEditView::SubscribePageFormattingComplete() {
  if (FPageFormattingSubscribed || !FFormattingController)
    return;
  FWorkerInnerControl = InnerControl();
  FFormattingController->PageFormattingStarted().Add(this,
                                                     &TdxRichEditView::OnPageFormattingStarted);
  FFormattingController->PageFormattingComplete().Add(this,
                                                      &TdxRichEditView::OnPageFormattingComplete);
  FPageFormattingSubscribed = true;
}

void TdxRichEditView::UnsubscribePageFormattingComplete() {
  if (!FPageFormattingSubscribed)
    return;
  FFormattingController->PageFormattingStarted().Remove(this,
                                                        &TdxRichEditView::OnPageFormattingStarted);
  FFormattingController->PageFormattingComplete().Remove(
      this, &TdxRichEditView::OnPageFormattingComplete);
  FPageFormattingSubscribed = false;
  FWorkerInnerControl = nullptr;
}

void TdxRichEditView::QueueToUIThread(std::function<void()> AProcedure) {
  // Straight to the UI-thread queue, with this view as the guard: the worker
  // never calls into the window control, whose classes are destroyed one by
  // one before its inner control holds the worker.
  if (FControl)
    UIThreadQueue::Instance().EnqueueInvokeInUIThread(this, std::move(AProcedure));
}

// ---- Page generation ----

namespace {

// Where secondary layout starts once the visible pages are known: the paint
// waits for those only, and a page above them that an edit reopened is
// formatted again when it shows.
TdxDocumentModelPosition VisibleSecondaryLayoutStart(TdxRichEditViewPageViewInfoCollection* AInfos,
                                                     TdxBackgroundFormatter* AFormatter,
                                                     TdxPieceTable* AMain) {
  const TdxDocumentModelPosition& start = AFormatter->SecondaryLayoutStart();
  if (!AInfos->Count())
    return start;
  TdxDocumentModelPosition first = AInfos->First()->Page()->GetFirstPosition(AMain);
  return first.LogPosition() > start.LogPosition() ? first : start;
}

} // namespace

void TdxRichEditView::ResetPages(TResetPagesStrategy AStrategy) {
  // The caret finds its page view info again among the new ones.
  if (FCaretPosition)
    FCaretPosition->ResetPageViewInfo();
  ClearPages(AStrategy);
}

void TdxRichEditView::ClearPages(TResetPagesStrategy AStrategy) {
  TdxRichEditViewPageViewInfoCollection* pages = PageViewInfos();
  if (pages->Count()) {
    FOldFirstPageIndex = pages->First()->Index();
    FOldLastPageIndex = pages->Last()->Index();
  }
  pages->Clear();
  FPageViewInfoGenerationComplete = false;
  FPageViewInfoGenerationIsAboutToComplete = false;
  FOpenPage = nullptr;
  FPageViewInfoGenerator->Reset(AStrategy == TResetPagesStrategy::FirstPageOffset
                                    ? TdxPageViewInfoGenerator::TStrategy::FirstPageOffset
                                    : TdxPageViewInfoGenerator::TStrategy::RunningHeight);
}

void TdxRichEditView::PlaceCompletePages(TdxPageCollection* APages) {
  int32_t i = FPageViewInfoGenerator->SkipPagesAboveView(APages);
  for (; i < APages->Count(); ++i) {
    TdxPage* page = APages->GetItem(i);
    if (!page->PrimaryFormattingComplete())
      break;
    FPageViewInfoGenerationComplete = !FPageViewInfoGenerator->ProcessPage(page, i);
    if (FPageViewInfoGenerationComplete) {
      ++i;
      break;
    }
  }
  FPageViewInfoGenerator->FinishGeneration(i);
}

void TdxRichEditView::GeneratePages() {
  TdxRichEditViewPageViewInfoCollection* infos = PageViewInfos();
  infos->Clear();
  FOpenPage = nullptr;
  TdxPageCollection* pages = FFormattingController->PageController()->Pages();
  PlaceCompletePages(pages);
  if (infos->Count()) {
    FPageViewInfoGenerator->CalculateWidthParameters();
    UpdateVerticalScrollBar();
    // The pages are placed here on the UI thread only, when the view moves
    // (a key, a search, a jump, an undo, a load, a scroll): the thumb shows
    // the new place at once. Only the worker's growing page count waits.
    EnsureVerticalScrollBarSynchronized();
    UpdateHorizontalScrollBar();
    if (TdxBackgroundFormatter* formatter = Formatter()) {
      TdxPieceTable* main = DocumentModel()->MainPieceTable();
      const TdxDocumentModelPosition from =
          FPagePositions->Get(infos->First()->Page(), main, pages->Count()).First;
      const TdxDocumentModelPosition to =
          FPagePositions->Get(infos->Last()->Page(), main, pages->Count()).Last;
      formatter->UpdateSecondaryPositions(from, to);
      formatter->NotifyDocumentChanged(from, to, TdxDocumentLayoutResetType::SecondaryLayout);
    }
    if (infos->First()->Index() != FOldFirstPageIndex ||
        infos->Last()->Index() != FOldLastPageIndex)
      if (IdxInnerControl* inner = InnerControl())
        inner->RaiseVisiblePagesChanged();
  }
  FOldFirstPageIndex = -1;
  FOldLastPageIndex = -1;
}

void TdxRichEditView::OnPageFormattingStarted(void*, TdxPageFormattingCompleteEventArgs& AArgs) {
  if (FPageViewInfoGenerationIsAboutToComplete)
    return;
  FPageViewInfoGenerationIsAboutToComplete =
      !FPageViewInfoGenerator->PreProcessPage(AArgs.Page(), FFormattingController->PageCount() - 1);
  if (FPageViewInfoGenerationIsAboutToComplete)
    if (TdxBackgroundFormatter* formatter = LayoutFormatter())
      formatter->UpdateSecondaryPositions(
          VisibleSecondaryLayoutStart(PageViewInfos(), formatter, LayoutMainPieceTable()),
          formatter->SecondaryLayoutEnd());
}

// On the layout worker. Nothing here asks the window control anything,
// not even whether it is being destroyed: its classes go one by one while
// the worker still runs, and a virtual call into it then races with its
// destruction. The inner control stops the worker before the views go.
void TdxRichEditView::OnPageFormattingComplete(void*, TdxPageFormattingCompleteEventArgs& AArgs) {
  TdxRichEditViewPageViewInfoCollection* infos = PageViewInfos();
  const bool documentComplete = AArgs.DocumentFormattingComplete();
  const bool wasOpen = AArgs.Page() == FOpenPage;
  if (wasOpen || !infos->Count() || infos->Last()->Page() != AArgs.Page()) {
    const bool wasComplete = FPageViewInfoGenerationComplete;
    if (wasOpen)
      ReplaceOpenPage();
    else
      FPageViewInfoGenerationComplete = !FPageViewInfoGenerator->ProcessPage(
          AArgs.Page(), FFormattingController->PageCount() - 1);
    if (wasOpen || wasComplete != FPageViewInfoGenerationComplete || documentComplete) {
      FPageViewInfoGenerator->CalculateWidthParameters();
      QueueToUIThread([this] { UpdateHorizontalScrollBar(); });
    }
    if (FPageViewInfoGenerationComplete)
      if (TdxBackgroundFormatter* formatter = LayoutFormatter()) {
        TdxPieceTable* main = LayoutMainPieceTable();
        formatter->UpdateSecondaryPositions(VisibleSecondaryLayoutStart(infos, formatter, main),
                                            AArgs.Page()->GetLastPosition(main));
        formatter->ResetSecondaryLayout();
      }
    QueueToUIThread([this] { UpdateVerticalScrollBar(); });
  }
  if (documentComplete)
    QueueToUIThread([this] { EnsureVerticalScrollBarSynchronized(); });
}

void TdxRichEditView::ReplaceOpenPage() {
  FOpenPage = nullptr;
  // A paint on the UI thread may be drawing the page view infos that go.
  PageViewInfos()->MoveTo(*FReplacedPageViewInfos);
  // On the worker: the caret, which the UI thread draws, keeps its page
  // view info among the replaced ones until they go.
  ClearPages(FPageViewInfoGenerator->ActiveStrategy() ==
                     TdxPageViewInfoGenerator::TStrategy::FirstPageOffset
                 ? TResetPagesStrategy::FirstPageOffset
                 : TResetPagesStrategy::RunningHeight);
  PlaceCompletePages(FFormattingController->PageController()->Pages());
}

namespace {

// Frames, floating objects and floating tables move rows laid out before
// them out of their way: rows above their anchors are not final.
bool ParagraphsHoldObjects(TdxPieceTable* APieceTable, int32_t AFirst, int32_t ALast) {
  TdxSimpleParagraphCollection* paragraphs = APieceTable->Paragraphs();
  ALast = std::min(ALast, paragraphs->Count() - 1);
  for (int32_t i = std::max(0, AFirst); i <= ALast; ++i) {
    auto* paragraph = static_cast<TdxParagraph*>(paragraphs->GetItem(i));
    if (paragraph->GetMergedFrameProperties())
      return true;
    for (TdxTableCell* cell = paragraph->GetCell(); cell; cell = cell->Table()->ParentCell())
      if (cell->Table()->UseFloatingPosition())
        return true;
    for (int32_t run = paragraph->FirstRunIndex(); run <= paragraph->LastRunIndex(); ++run)
      if (RunAs<TdxFloatingObjectAnchorRun>(APieceTable->Runs()->GetItem(run)))
        return true;
  }
  return false;
}

// The bottom of the open page's rows that stay as they are, MinInt when
// none: not the last row, which may still grow or go on to the next page,
// nor the rows of a paragraph kept together with it. Pages of several
// areas or columns are left to complete.
int32_t FinalRowsBottom(TdxPage* APage) {
  if (APage->Areas()->Count() != 1 || APage->Areas()->First()->Columns()->Count() != 1)
    return MinInt;
  TdxRowCollection* rows = APage->Areas()->First()->Columns()->First()->Rows();
  int32_t i = rows->Count() - 2;
  if (i < 0)
    return MinInt;
  TdxSimpleParagraph* paragraph = rows->Last()->Paragraph();
  if (paragraph && paragraph->KeepLinesTogether())
    while (i >= 0 && rows->GetItem(i)->Paragraph() == paragraph)
      --i;
  return i < 0 ? MinInt : rows->GetItem(i)->Bounds().Bottom;
}

} // namespace

void TdxRichEditView::NoteMainTextChanged(int32_t AFirstParagraphIndex,
                                          int32_t ALastParagraphIndex) {
  TdxDocumentModel* model = DocumentModel();
  if (FMainTextObjects == TMainTextObjects::None && model &&
      ParagraphsHoldObjects(model->MainPieceTable(), AFirstParagraphIndex, ALastParagraphIndex))
    FMainTextObjects = TMainTextObjects::Some;
}

namespace {

// ParagraphsHoldObjects over the whole text, asked while a paint waits:
// the tables and the runs are walked once each instead of per paragraph.
bool TextHoldsObjects(TdxPieceTable* APieceTable) {
  TdxTableCollection* tables = APieceTable->Tables();
  for (int32_t i = 0; i < tables->Count(); ++i)
    if (tables->GetTable(i)->UseFloatingPosition())
      return true;
  TdxRunCollection* runs = APieceTable->Runs();
  for (int32_t i = 0; i < runs->Count(); ++i)
    if (RunAs<TdxFloatingObjectAnchorRun>(runs->GetItem(i)))
      return true;
  TdxSimpleParagraphCollection* paragraphs = APieceTable->Paragraphs();
  for (int32_t i = 0; i < paragraphs->Count(); ++i)
    if (paragraphs->GetItem(i)->HasMergedFrameProperties())
      return true;
  return false;
}

} // namespace

bool TdxRichEditView::MainTextMayMoveLaidOutRows() {
  if (FMainTextObjects == TMainTextObjects::Unknown)
    FMainTextObjects =
        TextHoldsObjects(LayoutMainPieceTable()) ? TMainTextObjects::Some : TMainTextObjects::None;
  return FMainTextObjects == TMainTextObjects::Some;
}

bool TdxRichEditView::CanPlaceOpenPage(TdxPage* APage, int32_t APageIndex) {
  // The pages above it must all be placed or counted, and its own place
  // must not depend on pages after it.
  return FPageViewInfoGenerator->ActiveGenerator() &&
         FPageViewInfoGenerator->NextPageIndex() == APageIndex &&
         FPageViewInfoGenerator->PlacesOnePagePerRow(APage) && !MainTextMayMoveLaidOutRows();
}

bool TdxRichEditView::IsVisibleAreaFilledByOpenPage() {
  TdxPageCollection* pages = FFormattingController->PageController()->Pages();
  TdxPage* page = pages->Last();
  if (!page || page->PrimaryFormattingComplete())
    return false;
  if (page != FOpenPage) {
    if (!CanPlaceOpenPage(page, pages->Count() - 1))
      return false;
    // Placed as if complete: its top does not depend on its height. Its
    // completion places the pages again.
    FOpenPage = page;
    FPageViewInfoGenerator->ProcessPage(page, pages->Count() - 1);
  }
  TdxRichEditViewPageViewInfoCollection* infos = PageViewInfos();
  TdxPageViewInfo* info = infos->Last();
  if (!info || info->Page() != page)
    return false;
  // The page is clipped to the height it has so far (that of its last
  // layout when an edit reopened it): it must reach below the view too.
  const int32_t viewBottom = FPageViewInfoGenerator->ViewPortBounds().Bottom;
  const int32_t bottom = FinalRowsBottom(page);
  if (bottom == MinInt || info->ClientBounds().Bottom < viewBottom ||
      info->ClientBounds().Top + static_cast<double>(ScaleFactor()) * bottom < viewBottom)
    return false;
  // The rows laid out so far get their final formatting with the pages
  // above them.
  if (TdxBackgroundFormatter* formatter = LayoutFormatter()) {
    TdxPieceTable* main = LayoutMainPieceTable();
    formatter->UpdateSecondaryPositions(VisibleSecondaryLayoutStart(infos, formatter, main),
                                        page->GetLastPosition(main));
  }
  return true;
}

void TdxRichEditView::OnResetSecondaryFormattingForPage(
    void*, TdxResetSecondaryFormattingForPageArgs& AArgs) {
  if (TdxBackgroundFormatter* formatter = LayoutFormatter())
    formatter->ResetSecondaryFormattingForPage(AArgs.Page(), AArgs.PageIndex());
}

void TdxRichEditView::SetGapsFromPageBorders() {
  TdxDocumentModel* model = DocumentModel();
  if (!model || !FControl || !FControl->UseSkinPageGaps())
    return;
  const TdxDocumentLayoutUnitConverter* converter = model->LayoutUnitConverter();
  const float scale = ScaleFactor();
  const int32_t minimum =
      static_cast<int32_t>(std::ceil(converter->DocumentsToLayoutUnits(30) / scale));
  const float dpi = FControl->DpiX();
  auto gap = [&](int32_t APixels) {
    return std::max(minimum, static_cast<int32_t>(
                                 std::ceil(converter->PixelsToLayoutUnits(APixels, dpi) / scale)));
  };
  const int32_t horizontal = gap(FControl->SkinPageBorderLeft() + FControl->SkinPageBorderRight());
  const int32_t vertical = gap(FControl->SkinPageBorderTop() + FControl->SkinPageBorderBottom());
  if (FPageViewInfoGenerator->HorizontalPageGap() == horizontal &&
      FPageViewInfoGenerator->VerticalPageGap() == vertical)
    return;
  // The worker places pages with the gaps: it waits while they change.
  TSuspendFormattingGuard guard(this);
  FPageViewInfoGenerator->SetHorizontalPageGap(horizontal);
  FPageViewInfoGenerator->SetVerticalPageGap(vertical);
}

void TdxRichEditView::BeginDocumentRendering() {
  SetGapsFromPageBorders();
  TdxBackgroundFormatter* formatter = Formatter();
  if (!formatter)
    return;
  // The visible area is filled as soon as a page starts that will not show,
  // or the page being laid out has rows below the view: the paint need not
  // wait for the rest of that page.
  // The paint waits for the final formatting of the pages it shows, not
  // for that of every page laid out after them since an edit.
  formatter->BeginDocumentRendering(
      [this](const TdxDocumentModelPosition&) {
        return FPageViewInfoGenerationComplete || FPageViewInfoGenerationIsAboutToComplete ||
               IsVisibleAreaFilledByOpenPage();
      },
      [this] {
        TdxRichEditViewPageViewInfoCollection* infos = PageViewInfos();
        return FPageViewInfoGenerationComplete && infos->Count() ? infos->Last()->Index() : -1;
      });
  if (formatter->AlreadySuspended())
    return;
  // The worker is held: the page view infos an open page's completion
  // replaced during the last paint may go, and the caret with them finds
  // its own among the new ones.
  if (FReplacedPageViewInfos->Count() && FCaretPosition)
    FCaretPosition->ResetPageViewInfo();
  FReplacedPageViewInfos->Clear();
  TdxPageCollection* pages = FDocumentLayout->Pages();
  // The document shrank below the view: show its last page with the last
  // row on top. While the last page is still being laid out, no page shown
  // says nothing of where the document ends (the pass may have stopped
  // before the view): the layout places the pages from where the view
  // stands as it completes them.
  if (!PageViewInfos()->Count() && pages->Count() && pages->Last()->PrimaryFormattingComplete()) {
    ResetPages(TResetPagesStrategy::FirstPageOffset);
    TdxPage* last = pages->Last();
    int32_t offset = 0;
    if (TdxPageArea* area = last->Areas()->Count() ? last->Areas()->Last() : nullptr)
      if (TdxColumn* column = area->Columns()->Count() ? area->Columns()->Last() : nullptr)
        if (column->Rows()->Count())
          offset = column->Rows()->Last()->Bounds().Top;
    FPageViewInfoGenerator->FirstPageOffsetAnchor()->SetPageIndex(pages->Count() - 1);
    FPageViewInfoGenerator->FirstPageOffsetAnchor()->SetVerticalOffset(offset);
    GeneratePages();
  }
  TdxRichEditViewPageViewInfoCollection* infos = PageViewInfos();
  for (int32_t i = 0; i < infos->Count(); ++i)
    if (!formatter->IsPageSecondaryFormattingCurrent(infos->GetItem(i)->Page()))
      formatter->PerformPageSecondaryFormatting(infos->GetItem(i)->Page());
}

void TdxRichEditView::EndDocumentRendering() {
  if (TdxBackgroundFormatter* formatter = Formatter())
    formatter->EndDocumentRendering();
}

void TdxRichEditView::EnforceFormattingCompleteForVisibleArea() {
  TdxDocumentModel* model = DocumentModel();
  if (model && model->IsUpdateLocked())
    return;
  BeginDocumentRendering();
  EndDocumentRendering();
}

void TdxRichEditView::EnsureFormattingCompleteForLogPosition(int32_t ALogPosition) {
  if (TdxBackgroundFormatter* formatter = Formatter())
    formatter->WaitForPrimaryLayoutReachesLogPosition(ALogPosition);
}

void TdxRichEditView::EnsureFormattingCompleteForPreferredPage(int32_t APageIndex) {
  if (TdxBackgroundFormatter* formatter = Formatter())
    formatter->WaitForPrimaryLayoutReachesPreferredPage(APageIndex);
}

void TdxRichEditView::EnsureFormattingCompleteForSelection() {
  TdxDocumentModel* model = DocumentModel();
  if (model)
    EnsureFormattingCompleteForLogPosition(model->Selection()->NormalizedEnd());
}

void TdxRichEditView::EnsurePageSecondaryFormattingComplete(TdxPage* APage) {
  if (APage->PrimaryFormattingComplete() && APage->SecondaryFormattingComplete())
    return;
  TdxBackgroundFormatter* formatter = Formatter();
  if (!formatter)
    return;
  {
    // The open page shows as far as it is laid out: positions on its rows
    // need those rows' final formatting only.
    TSuspendFormattingGuard guard(this);
    if (APage == FOpenPage) {
      if (!formatter->IsPageSecondaryFormattingCurrent(APage))
        formatter->PerformPageSecondaryFormatting(APage);
      return;
    }
  }
  formatter->WaitForPagePrimaryLayoutComplete(APage);
  formatter->WaitForSecondaryLayoutReachesPosition(
      APage->GetLastPosition(DocumentModel()->ActivePieceTable()));
  // The wait above hands the page to the worker, which cannot run while a
  // caller (every caret and layout read) holds formatting suspended: the
  // rows would then be read, and cached, in their primary places. The
  // worker stays parked under the guard, so the page is finished here.
  TSuspendFormattingGuard guard(this);
  if (!formatter->IsPageSecondaryFormattingCurrent(APage))
    formatter->PerformPageSecondaryFormatting(APage);
}

TdxPageViewInfo* TdxRichEditView::LookupPageViewInfoByPage(const TdxPage* APage) const {
  TdxRichEditViewPageViewInfoCollection* infos = PageViewInfos();
  for (int32_t i = 0; i < infos->Count(); ++i)
    if (infos->GetItem(i)->Page() == APage)
      return infos->GetItem(i);
  return nullptr;
}

// ---- Reset positions ----

TdxDocumentLayoutResetType
TdxRichEditView::CalculateResetType(TdxDocumentModelChangeActions AActions) {
  using A = TdxDocumentModelChangeAction;
  if (AActions.Contains(A::ResetAllPrimaryLayout))
    return TdxDocumentLayoutResetType::AllPrimaryLayout;
  if (AActions.Contains(A::ResetPrimaryLayout) || AActions.Contains(A::ResetSecondaryLayout))
    return TdxDocumentLayoutResetType::PrimaryLayoutFormPosition;
  return TdxDocumentLayoutResetType::None;
}

TdxDocumentModelPosition
TdxRichEditView::CalculateResetFromPosition(TdxPieceTable* APieceTable,
                                            const TdxDocumentModelPosition& AStart,
                                            TdxDocumentLayoutResetType AResetType) {
  if (AResetType != TdxDocumentLayoutResetType::PrimaryLayoutFormPosition)
    return AStart;
  TdxDocumentModelPosition result =
      TdxDocumentModelPosition::FromParagraphStart(APieceTable, AStart.ParagraphIndex());
  result = EnsurePositionVisibleWhenHiddenTextNotShown(DocumentModel(), result);
  return CalculateFormattingStartPosition(
      EnsurePositionNotBeforeSectionBreakAfterParagraphBreak(result));
}

TdxDocumentModelPosition TdxRichEditView::EnsurePositionNotBeforeSectionBreakAfterParagraphBreak(
    TdxDocumentModelPosition APosition) {
  auto* pieceTable = static_cast<TdxPieceTable*>(APosition.PieceTable());
  while (APosition.RunIndex() > 0 &&
         pieceTable->Paragraphs()->GetItem(APosition.ParagraphIndex())->Length() == 1 &&
         dynamic_cast<TdxSectionRun*>(pieceTable->Runs()->GetItem(APosition.RunIndex())))
    APosition =
        TdxDocumentModelPosition::FromParagraphStart(pieceTable, APosition.ParagraphIndex() - 1);
  return APosition;
}

TdxDocumentModelPosition
TdxRichEditView::CalculateFormattingStartPosition(const TdxDocumentModelPosition& APosition) {
  if (APosition.ParagraphIndex() == 0 || !FFormattingController)
    return APosition;
  return FFormattingController->EnsurePositionVisible(APosition);
}

// A paragraph whose mark is hidden is laid out together with the next one:
// layout starts again at the first paragraph of such a run of paragraphs.
TdxDocumentModelPosition TdxRichEditView::EnsurePositionVisibleWhenHiddenTextNotShown(
    TdxDocumentModel*, const TdxDocumentModelPosition& APosition) {
  auto* pieceTable = static_cast<TdxPieceTable*>(APosition.PieceTable());
  TdxVisibleTextFilterBase* filter = pieceTable->VisibleTextFilter();
  int32_t index = APosition.ParagraphIndex();
  while (index > 0 &&
         !filter->IsRunVisible(pieceTable->Paragraphs()->GetItem(index - 1)->LastRunIndex()))
    --index;
  if (index == APosition.ParagraphIndex())
    return APosition;
  return TdxDocumentModelPosition::FromParagraphStart(pieceTable, index);
}

// ---- Resize ----

void TdxRichEditView::OnResize(const TRect& ABounds, bool AEnsureCaretVisibleOnResize,
                               bool AEnsureOptimalHorizontalScrollbarPosition) {
  PerformResize(ABounds);
  if (IdxInnerControl* inner = InnerControl()) {
    inner->BeginDocumentRendering();
    inner->EndDocumentRendering();
  }
  if (AEnsureOptimalHorizontalScrollbarPosition)
    EnsureOptimalHorizontalScrollbarPosition();
  if (AEnsureCaretVisibleOnResize)
    EnsureCaretVisibleOnResize();
}

void TdxRichEditView::PerformResize(const TRect& ABounds) {
  TdxDocumentModel* model = DocumentModel();
  if (model)
    model->BeginUpdate();
  ScopeClose close([model] {
    if (model)
      model->EndUpdate();
  });
  SetBounds(ABounds);
  ResetPages(TResetPagesStrategy::FirstPageOffset);
  OnResizeCore();
  GeneratePages();
}

// ---- Scrolling ----

void TdxRichEditView::OnVerticalScroll() {
  {
    TSuspendFormattingGuard guard(this);
    ResetPages(TResetPagesStrategy::RunningHeight);
    FPageViewInfoGenerator->SetTopInvisibleHeight(
        FVerticalScrollController->GetTopInvisibleHeight());
    GeneratePages();
  }
  if (FControl)
    FControl->RedrawWithAction(TdxRefreshAction::Transforms);
}

void TdxRichEditView::OnHorizontalScroll() {
  FPageViewInfoGenerator->SetLeftInvisibleWidth(
      FHorizontalScrollController->GetLeftInvisibleWidth());
  if (FControl)
    FControl->RedrawWithAction(TdxRefreshAction::Transforms);
}

void TdxRichEditView::ScrollToPage(int32_t APageIndex) {
  {
    TSuspendFormattingGuard guard(this);
    ResetPages(TResetPagesStrategy::FirstPageOffset);
    FPageViewInfoGenerator->FirstPageOffsetAnchor()->SetPageIndex(APageIndex);
    FPageViewInfoGenerator->FirstPageOffsetAnchor()->SetVerticalOffset(0);
    GeneratePages();
    // The page position becomes a running height.
    ResetPages(TResetPagesStrategy::RunningHeight);
    GeneratePages();
  }
  UpdateVerticalScrollBar();
  if (FControl)
    FControl->RedrawWithAction(TdxRefreshAction::Transforms);
}

int32_t TdxRichEditView::CalculateFirstInvisiblePageIndexBackward() const {
  TdxPageViewInfoRowCollection* rows = FPageViewInfoGenerator->PageRows();
  TdxPageViewInfoRow* row = rows ? rows->First() : nullptr;
  if (!row || !row->Count())
    return -1;
  return row->First()->Index() - 1;
}

int32_t TdxRichEditView::CalculateFirstInvisiblePageIndexForward() const {
  TdxPageViewInfoRowCollection* rows = FPageViewInfoGenerator->PageRows();
  TdxPageViewInfoRow* row = rows ? rows->Last() : nullptr;
  if (!row || !row->Count())
    return -1;
  return row->Last()->Index() + 1;
}

// Scroll-bar work also runs queued from the layout worker's notifications:
// it reads the generator the worker appends to, so the worker waits.
void TdxRichEditView::UpdateHorizontalScrollBar() {
  bool wasPossible, possible;
  {
    TSuspendFormattingGuard guard(this);
    wasPossible = FHorizontalScrollController->IsScrollPossible();
    FHorizontalScrollController->UpdateScrollBar();
    possible = FHorizontalScrollController->IsScrollPossible();
  }
  // The scroll bar appears or goes: the client area changes. In every view:
  // a page widened or narrowed back, or pages laid out after the view
  // became active, would otherwise leave the bar as the last layout of the
  // window found it.
  if (wasPossible != possible)
    QueueToUIThread([this] {
      if (Control())
        Control()->UpdateControlLayout();
    });
}

void TdxRichEditView::UpdateVerticalScrollBar() {
  TSuspendFormattingGuard guard(this);
  FVerticalScrollController->UpdateScrollBar();
}

void TdxRichEditView::EnsureVerticalScrollBarSynchronized() {
  TSuspendFormattingGuard guard(this);
  FVerticalScrollController->ScrollBarAdapter()->EnsureSynchronized();
}

void TdxRichEditView::ActivateScrollBars() {
  FVerticalScrollController->Activate();
  FHorizontalScrollController->Activate();
}

void TdxRichEditView::DeactivateScrollBars() {
  FVerticalScrollController->Deactivate();
  FHorizontalScrollController->Deactivate();
}

int32_t TdxRichEditView::GetPhysicalLeftInvisibleWidth() const {
  return FHorizontalScrollController->GetPhysicalLeftInvisibleWidth();
}

TdxPageViewInfo* TdxRichEditView::FindPageViewInfoForOptimalHorizontalPosition() const {
  TdxPageViewInfoRowCollection* rows = FPageViewInfoGenerator->PageRows();
  if (!rows || !rows->Count() || !rows->First()->Count())
    return nullptr;
  TdxPageViewInfo* result = nullptr;
  float best = 0;
  for (int32_t i = 0; i < rows->Count(); ++i) {
    TdxPageViewInfoRow* row = (*rows)[i];
    if (!row->Count())
      continue;
    TdxPageViewInfo* info = row->First();
    const float value = info->Page()->ClientBounds().Left * ScaleFactor() + info->Bounds().Left;
    if (!result || value > best) {
      result = info;
      best = value;
    }
  }
  return result;
}

int64_t TdxRichEditView::CalculateOptimalHorizontalScrollbarPosition(
    const TdxPageViewInfo* APageViewInfo) const {
  const int64_t viewWidth = std::lround(FBounds.Width() / ScaleFactor());
  const int64_t pageWidth = APageViewInfo->Page()->Bounds().Width();
  const int64_t gap = FPageViewInfoGenerator->HorizontalPageGap();
  const int64_t clientLeft = APageViewInfo->Page()->ClientBounds().Left;
  const int64_t compensation = GetHorizontalRulerCompensation();
  if (pageWidth + gap < viewWidth)
    return 0;
  if (pageWidth < viewWidth)
    return static_cast<int64_t>((pageWidth + gap - viewWidth) / 2.0 - compensation);
  if (APageViewInfo->Page()->Bounds().Right + gap / 2 - clientLeft >= viewWidth)
    return gap / 2 + clientLeft - compensation;
  return pageWidth + gap - viewWidth - compensation;
}

void TdxRichEditView::UpdateOptimalHorizontalScrollbarPosition() {
  int64_t value = 0;
  if (FPageViewInfoGenerator->VisibleWidth() < FPageViewInfoGenerator->TotalWidth())
    if (TdxPageViewInfo* info = FindPageViewInfoForOptimalHorizontalPosition())
      value = std::max<int64_t>(0, CalculateOptimalHorizontalScrollbarPosition(info));
  FPageViewInfoGenerator->SetLeftInvisibleWidth(value);
  FHorizontalScrollController->UpdateScrollBar();
}

void TdxRichEditView::EnsureOptimalHorizontalScrollbarPosition() {
  TdxDocumentModel* model = DocumentModel();
  if (!model) {
    UpdateOptimalHorizontalScrollbarPosition();
    return;
  }
  model->BeginUpdate();
  ScopeClose close([model] { model->EndUpdate(); });
  UpdateOptimalHorizontalScrollbarPosition();
}

// ---- Coordinates ----

TdxGPMatrix TdxRichEditView::CreateTransformMatrix(const TRect& APageClientBounds) const {
  // Scales first, then translates.
  const double scale = ScaleFactor();
  return TdxGPMatrix(scale, 0, 0, scale, APageClientBounds.Left - GetPhysicalLeftInvisibleWidth(),
                     APageClientBounds.Top);
}

namespace {

TdxGPMatrix Inverted(const TdxGPMatrix& AMatrix) {
  const double scale = AMatrix.M11();
  return TdxGPMatrix(1 / scale, 0, 0, 1 / scale, -AMatrix.DX() / scale, -AMatrix.DY() / scale);
}

TRect TransformRect(const TdxGPMatrix& AMatrix, const TRect& ARect) {
  const TPoint topLeft = AMatrix.TransformPoint(TPoint{ARect.Left, ARect.Top});
  const TPoint bottomRight = AMatrix.TransformPoint(TPoint{ARect.Right, ARect.Bottom});
  return TRect{topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
}

} // namespace

TPoint TdxRichEditView::CreatePhysicalPoint(const TdxPageViewInfo* APageViewInfo,
                                            const TPoint& APoint) const {
  return CreateTransformMatrix(APageViewInfo->ClientBounds()).TransformPoint(APoint);
}

TPoint TdxRichEditView::CreateLogicalPoint(const TRect& APageClientBounds,
                                           const TPoint& APoint) const {
  return Inverted(CreateTransformMatrix(APageClientBounds)).TransformPoint(APoint);
}

TRect TdxRichEditView::CreateLogicalRectangle(const TdxPageViewInfo* APageViewInfo,
                                              const TRect& ABounds) const {
  return TransformRect(Inverted(CreateTransformMatrix(APageViewInfo->ClientBounds())), ABounds);
}

TRect TdxRichEditView::CreatePhysicalRectangle(const TdxPageViewInfo* APageViewInfo,
                                               const TRect& ABounds) const {
  return CreatePhysicalRectangle(APageViewInfo->ClientBounds(), ABounds);
}

TRect TdxRichEditView::CreatePhysicalRectangle(const TRect& APageClientBounds,
                                               const TRect& ABounds) const {
  return TransformRect(CreateTransformMatrix(APageClientBounds), ABounds);
}

TRect TdxRichEditView::CreatePhysicalRectangleFast(const TdxPageViewInfo* APageViewInfo,
                                                   const TRect& ABounds) const {
  const float scale = ScaleFactor();
  const TRect& client = APageViewInfo->ClientBounds();
  const int32_t left =
      TruncToInt32(scale * ABounds.Left + client.Left - GetPhysicalLeftInvisibleWidth());
  const int32_t top = TruncToInt32(scale * ABounds.Top + client.Top);
  return TRect{left, top, left + TruncToInt32(scale * ABounds.Width()),
               top + TruncToInt32(scale * ABounds.Height())};
}

TRect TdxRichEditView::CalculatePageContentClipBounds(const TdxPageViewInfo* APageViewInfo) const {
  const float scale = ScaleFactor();
  const TRect& client = APageViewInfo->ClientBounds();
  const TRect bounds{0, 0, static_cast<int32_t>(std::ceil(client.Width() / scale)),
                     static_cast<int32_t>(std::ceil(client.Height() / scale)) + 1};
  return ExpandPageClipBounds(bounds);
}

TRect TdxRichEditView::ExpandPageClipBounds(const TRect& ABounds) const {
  TdxDocumentModel* model = DocumentModel();
  if (!model)
    return ABounds;
  const TRect padding = ActualPadding();
  const float dpi = FControl ? FControl->DpiX() : 96.0f;
  const TdxDocumentLayoutUnitConverter* converter = model->LayoutUnitConverter();
  const int32_t h = 3 * converter->PixelsToLayoutUnits(padding.Left, dpi) / 4;
  const int32_t v = 3 * converter->PixelsToLayoutUnits(padding.Top, dpi) / 4;
  TRect result = ABounds;
  result.Left -= h;
  result.Top -= v;
  return result;
}

TRect TdxRichEditView::CalculateVisiblePagePartBounds(const TRect& ABounds,
                                                      const TdxPageViewInfo* APageViewInfo) const {
  const TRect& infoBounds = APageViewInfo->Bounds();
  if (infoBounds.Height() <= 0)
    return TRect();
  const TRect band{MinInt / 2, FBounds.Top, MaxInt / 2, FBounds.Bottom};
  const TRect visible = IntersectRect(band, infoBounds);
  const double factor = static_cast<double>(ABounds.Height()) / infoBounds.Height();
  const int32_t top = static_cast<int32_t>(std::floor(factor * (visible.Top - infoBounds.Top)));
  const int32_t height = static_cast<int32_t>(std::ceil(factor * visible.Height()));
  return TRect{ABounds.Left, top, ABounds.Right, top + height};
}

TRect TdxRichEditView::CreateScreenRectangle(const TdxPageViewInfo* APageViewInfo,
                                             const TRect& ALogicalBounds) const {
  TdxDocumentModel* model = DocumentModel();
  const TRect origin = CreateLogicalRectangle(APageViewInfo, FBounds);
  const float scale = ScaleFactor();
  const float dpi = FControl ? FControl->DpiX() : 96.0f;
  const TdxDocumentLayoutUnitConverter* converter = model->LayoutUnitConverter();
  auto toPixels = [&](int32_t AValue) {
    return static_cast<int32_t>(converter->LayoutUnitsToPixelsF(TruncToInt32(AValue * scale), dpi));
  };
  TRect result{toPixels(ALogicalBounds.Left - origin.Left),
               toPixels(ALogicalBounds.Top - origin.Top), 0, 0};
  result.Right = result.Left + toPixels(ALogicalBounds.Width());
  result.Bottom = result.Top + toPixels(ALogicalBounds.Height());
  const TRect padding = ActualPadding();
  int32_t dx = padding.Left;
  int32_t dy = padding.Top;
  if (IdxInnerControl* inner = InnerControl()) {
    if (inner->VerticalRulerVisible())
      dx += inner->VerticalRulerWidth();
    if (inner->HorizontalRulerVisible())
      dy += inner->HorizontalRulerHeight();
  }
  result.Offset(dx, dy);
  return result;
}

// ---- Hit testing ----

TdxPageViewInfoRow* TdxRichEditView::GetPageViewInfoRowFromPoint(const TPoint& APoint,
                                                                 bool AStrictSearch) const {
  return FPageViewInfoGenerator->GetPageRowAtPoint(APoint, AStrictSearch);
}

TdxPageViewInfo* TdxRichEditView::GetPageViewInfoFromPoint(const TPoint& APhysicalPoint,
                                                           bool AStrictSearch) {
  // Hit tests read the page rows while the worker may add pages.
  TSuspendFormattingGuard guard(this);
  TdxPageViewInfoRow* row = GetPageViewInfoRowFromPoint(APhysicalPoint, true);
  return row ? row->GetPageAtPoint(APhysicalPoint, AStrictSearch) : nullptr;
}

bool TdxRichEditView::PerformStrictPageViewInfoHitTest(const TdxPageViewInfo* APageViewInfo,
                                                       const TPoint& APoint) const {
  const TRect& client = APageViewInfo->ClientBounds();
  return APoint.X >= client.Left && APoint.X < client.Right && APoint.Y >= client.Top &&
         APoint.Y < client.Bottom;
}

namespace {

// Down to rows first, then boxes in the row found, then the characters of
// that row; a failing step leaves what the last good one found.
void CalculatePageHitTest(TdxRichEditView* AView, TdxPage* APage,
                          const TdxRichEditHitTestRequest& ARequest,
                          TdxRichEditHitTestResultCore* AResult) {
  using TLevel = TdxDocumentLayoutDetailsLevel;
  TdxDocumentLayout* layout = AView->DocumentLayout();
  if (ARequest.DetailsLevel < TLevel::Character) {
    AView->CreateBoxHitTestCalculator(ARequest, AResult)->CalcHitTest(APage);
    return;
  }
  TdxRichEditHitTestRequest rowRequest = ARequest.Clone();
  rowRequest.DetailsLevel = TLevel::Row;
  AView->CreateBoxHitTestCalculator(rowRequest, AResult)->CalcHitTest(APage);
  if (!AResult->IsValid(TLevel::Row))
    return;
  TdxRichEditHitTestResultCore boxes(layout, AResult->PieceTable());
  boxes.CopyFrom(AResult);
  TdxRichEditHitTestRequest boxRequest = ARequest.Clone();
  boxRequest.DetailsLevel = TLevel::Box;
  AView->CreateBoxHitTestCalculator(boxRequest, &boxes)->CalcHitTest(AResult->Row());
  if (!boxes.IsValid(TLevel::Box))
    return;
  AResult->CopyFrom(&boxes);
  std::unique_ptr<TdxDetailRow> detail = layout->CreateDetailRow(AResult->Row());
  AView->CreateBoxHitTestCalculator(ARequest, AResult)
      ->FastHitTestCharacter(detail->Characters(),
                             (ARequest.Accuracy & TdxHitTestAccuracy::ExactCharacter) != 0);
}

// The topmost floating object under the point (turned back through the
// object's rotation) that AAccepts: the objects in and in front of the text
// first, from the last drawn, then those behind it.
template <typename TAccepts>
TdxFloatingObjectBox* CalculateFloatingObjectHitTest(TdxPage* APage, const TPoint& APoint,
                                                     TAccepts AAccepts) {
  auto find = [&](TdxFloatingObjectBoxList* AList) -> TdxFloatingObjectBox* {
    for (int32_t i = AList ? AList->Count() - 1 : -1; i >= 0; --i) {
      TdxFloatingObjectBox* box = AList->GetItem(i);
      const TPoint point = box->TransformPointBackward(APoint);
      const TRect& bounds = box->Bounds();
      if (point.X >= bounds.Left && point.X < bounds.Right && point.Y >= bounds.Top &&
          point.Y < bounds.Bottom && AAccepts(box))
        return box;
    }
    return nullptr;
  };
  if (TdxFloatingObjectBox* box = find(APage->ForegroundFloatingObjects()))
    return box;
  if (TdxFloatingObjectBox* box = find(APage->FloatingObjects()))
    return box;
  return find(APage->BackgroundFloatingObjects());
}

// A text box that holds no text and draws nothing of its own, neither a
// fill nor an outline (a fill kind that is not kept, a gradient, leaves
// it none), is nothing the user sees: a click on it belongs to the text
// beneath. Otherwise a page-sized backdrop would catch every click and
// take the typing into a box no one can see.
bool IsInvisibleEmptyTextBox(TdxFloatingObjectBox* ABox) {
  TdxFloatingObjectAnchorRun* anchor = ABox->GetFloatingObjectRun();
  auto* content =
      anchor ? dynamic_cast<TdxTextBoxFloatingObjectContent*>(anchor->Content()) : nullptr;
  if (!content || !content->TextBox()->PieceTable()->IsEmpty())
    return false;
  const auto shows = [](TdxAlphaColor AColor) { return AColor != 0 && AColor != 0x00FFFFFF; };
  TdxShape* shape = anchor->Shape();
  return !shows(shape->FillColor()) && !shows(shape->OutlineColor());
}

// The topmost floating object anchored in APieceTable under the point that
// the user can see or type into.
TdxFloatingObjectBox* CalculateAnchoredObjectHitTest(TdxPage* APage, const TPoint& APoint,
                                                     TdxPieceTable* APieceTable) {
  return CalculateFloatingObjectHitTest(APage, APoint, [APieceTable](TdxFloatingObjectBox* ABox) {
    return ABox->PieceTable() == APieceTable && !IsInvisibleEmptyTextBox(ABox);
  });
}

// The text of a text box is laid out in its floating object's own layout:
// a point over the box is looked for there, in any piece table, so that the
// box's frame is found as well as its text. Off the box the page's own
// areas answer, and a hit in another piece table's area (the body, a
// header) is reported for that piece table.
std::unique_ptr<TdxRichEditHitTestResultCore>
CalculateTextBoxHitTest(TdxRichEditView* AView, TdxPage* APage, TdxRichEditHitTestRequest ARequest,
                        std::unique_ptr<TdxRichEditHitTestResultCore> AResult) {
  TdxPieceTable* textBox = ARequest.PieceTable;
  TdxFloatingObjectBox* box = CalculateFloatingObjectHitTest(
      APage, ARequest.LogicalPoint, [textBox](TdxFloatingObjectBox* ABox) {
        TdxFloatingObjectAnchorRun* anchor = ABox->GetFloatingObjectRun();
        auto* content =
            anchor ? dynamic_cast<TdxTextBoxFloatingObjectContent*>(anchor->Content()) : nullptr;
        return content && content->TextBox()->PieceTable() == textBox;
      });
  if (box) {
    ARequest.SearchAnyPieceTable = true;
    AResult->SetFloatingObjectBox(box);
    AResult->SetFloatingObjectBoxPage(APage);
    TdxPage* inner = box->DocumentLayout() ? box->DocumentLayout()->Pages()->First() : nullptr;
    if (inner)
      CalculatePageHitTest(AView, inner, ARequest, AResult.get());
    else
      AResult->SetLogicalPoint(ARequest.LogicalPoint);
    return AResult;
  }
  CalculatePageHitTest(AView, APage, ARequest, AResult.get());
  TdxPageArea* area = AResult->PageArea();
  if (area && area->PieceTable() != AResult->PieceTable()) {
    auto other =
        std::make_unique<TdxRichEditHitTestResultCore>(AView->DocumentLayout(), area->PieceTable());
    other->CopyFrom(AResult.get());
    return other;
  }
  return AResult;
}

} // namespace

std::unique_ptr<TdxBoxHitTestCalculator>
TdxRichEditView::CreateBoxHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                                            TdxRichEditHitTestResultCore* AResult) {
  return FormattingController()->PageController()->CreateHitTestCalculator(ARequest, AResult);
}

std::unique_ptr<TdxRichEditHitTestResultCore>
TdxRichEditView::HitTestCore(const TdxRichEditHitTestRequest& ARequest,
                             bool AStrictHitIntoPageBounds) {
  auto result =
      std::make_unique<TdxRichEditHitTestResultCore>(DocumentLayout(), ARequest.PieceTable);
  result->SetPhysicalPoint(ARequest.PhysicalPoint);
  // The worker must not change the pages while they are read.
  TSuspendFormattingGuard guard(this);
  TdxPageViewInfo* pageViewInfo =
      GetPageViewInfoFromPoint(ARequest.PhysicalPoint, AStrictHitIntoPageBounds);
  if (!pageViewInfo)
    return result;
  if (AStrictHitIntoPageBounds) {
    TPoint point = ARequest.PhysicalPoint;
    point.X += GetPhysicalLeftInvisibleWidth();
    if (!PerformStrictPageViewInfoHitTest(pageViewInfo, point))
      return result;
  }
  result->SetPage(pageViewInfo->Page());
  result->IncreaseDetailsLevel(TdxDocumentLayoutDetailsLevel::Page);
  TdxRichEditHitTestRequest request = ARequest;
  request.LogicalPoint = CreateLogicalPoint(pageViewInfo->ClientBounds(), ARequest.PhysicalPoint);
  TdxPieceTable* pieceTable = ARequest.PieceTable;
  const bool findsObjects = pieceTable && !pieceTable->IsTextBox() && !pieceTable->IsComment();
  if (request.DetailsLevel > TdxDocumentLayoutDetailsLevel::Page) {
    if (pieceTable && pieceTable->IsTextBox())
      return CalculateTextBoxHitTest(this, pageViewInfo->Page(), request, std::move(result));
    TdxPage* page = pageViewInfo->Page();
    // A click on a frame's text goes into the frame's own layout; the
    // result keeps the page the frame is drawn on.
    TdxPage* frame =
        pieceTable ? page->FindParagraphFramePageAt(pieceTable, request.LogicalPoint) : nullptr;
    CalculatePageHitTest(this, frame ? frame : page, request, result.get());
    if (frame)
      result->SetPage(page);
    if (findsObjects)
      if (TdxFloatingObjectBox* box = CalculateAnchoredObjectHitTest(
              pageViewInfo->Page(), request.LogicalPoint, pieceTable)) {
        result->SetFloatingObjectBox(box);
        result->SetFloatingObjectBoxPage(pageViewInfo->Page());
      }
  } else {
    result->SetLogicalPoint(request.LogicalPoint);
    if (findsObjects)
      result->SetFloatingObjectBox(
          CalculateAnchoredObjectHitTest(pageViewInfo->Page(), request.LogicalPoint, pieceTable));
    result->SetFloatingObjectBoxPage(pageViewInfo->Page());
  }
  return result;
}

namespace {

bool IsPageStrict(int32_t AAccuracy) {
  return (AAccuracy & TdxHitTestAccuracy::ExactPage) != 0;
}

} // namespace

std::unique_ptr<TdxRichEditHitTestResultCore>
TdxRichEditView::CalculateHitTest(const TPoint& APoint,
                                  TdxDocumentLayoutDetailsLevel ADetailsLevel) {
  TdxDocumentModel* model = DocumentModel();
  if (!model)
    return nullptr;
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(model->ActivePieceTable());
  request.PhysicalPoint = APoint;
  request.DetailsLevel = ADetailsLevel;
  request.Accuracy = DefaultHitTestPageAccuracy();
  std::unique_ptr<TdxRichEditHitTestResultCore> result = HitTestCore(request, true);
  return result->IsValid(ADetailsLevel) ? std::move(result) : nullptr;
}

std::unique_ptr<TdxRichEditHitTestResultCore>
TdxRichEditView::CalculateNearestCharacterHitTest(const TPoint& APoint,
                                                  TdxPieceTable* APieceTable) {
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(APieceTable);
  request.PhysicalPoint = APoint;
  request.DetailsLevel = TdxDocumentLayoutDetailsLevel::Character;
  request.Accuracy = DefaultHitTestPageAccuracy();
  std::unique_ptr<TdxRichEditHitTestResultCore> result =
      HitTestCore(request, IsPageStrict(DefaultHitTestPageAccuracy()));
  return result->IsValid(TdxDocumentLayoutDetailsLevel::Character) ? std::move(result) : nullptr;
}

std::unique_ptr<TdxRichEditHitTestResultCore>
TdxRichEditView::CalculateNearestPageHitTest(const TPoint& APoint, bool AStrictHitIntoPageBounds) {
  TdxDocumentModel* model = DocumentModel();
  if (!model)
    return nullptr;
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(model->ActivePieceTable());
  request.PhysicalPoint = APoint;
  request.DetailsLevel = TdxDocumentLayoutDetailsLevel::Page;
  std::unique_ptr<TdxRichEditHitTestResultCore> result =
      HitTestCore(request, AStrictHitIntoPageBounds);
  return result->IsValid(TdxDocumentLayoutDetailsLevel::Page) ? std::move(result) : nullptr;
}

TdxField*
TdxRichEditView::GetHyperlinkField(const TdxRichEditHitTestResultCore* AHitTestResult) const {
  if (!AHitTestResult || AHitTestResult->DetailsLevel() <= TdxDocumentLayoutDetailsLevel::Row ||
      !(AHitTestResult->Accuracy() & TdxHitTestAccuracy::ExactBox) || !AHitTestResult->Box())
    return nullptr;
  auto* table = dynamic_cast<TdxSimplePieceTable*>(AHitTestResult->PieceTable());
  return table ? table->GetHyperlinkField(AHitTestResult->Box()->StartPos().RunIndex) : nullptr;
}

TRect TdxRichEditView::GetHitBoxScreenBounds(const TPoint& APoint,
                                             TdxDocumentLayoutDetailsLevel ADetailsLevel) {
  using TDetails = TdxDocumentLayoutDetailsLevel;
  TSuspendFormattingGuard guard(this);
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = CalculateHitTest(APoint, ADetailsLevel);
  TdxPageViewInfo* info = hit ? LookupPageViewInfoByPage(hit->Page()) : nullptr;
  if (!info)
    return TRect{};
  TRect bounds;
  switch (ADetailsLevel) {
  case TDetails::Character:
    bounds = hit->Character()->Bounds();
    break;
  case TDetails::Box:
    bounds = hit->Box()->Bounds();
    break;
  case TDetails::Row:
    bounds = hit->Row()->Bounds();
    break;
  case TDetails::Column:
    bounds = hit->Column()->Bounds();
    break;
  case TDetails::PageArea:
    bounds = hit->PageArea()->Bounds();
    break;
  default:
    bounds = hit->Page()->Bounds();
    break;
  }
  return CreateScreenRectangle(info, bounds);
}

TRect TdxRichEditView::GetCursorBounds() {
  TdxDocumentModel* model = DocumentModel();
  TdxCaretPosition* caret = CaretPosition();
  if (!model || !caret || model->Selection()->Length() > 0)
    return TRect{};
  TSuspendFormattingGuard guard(this);
  if (!caret->Update(TdxDocumentLayoutDetailsLevel::Character) || !caret->PageViewInfo())
    return TRect{};
  return CreateScreenRectangle(caret->PageViewInfo(), caret->CalculateCaretBounds());
}

// ---- Selection and caret ----

void TdxRichEditView::ShowCaret() {
  if (FControl)
    FControl->ShowCaret();
}

void TdxRichEditView::HideCaret() {
  if (FControl)
    FControl->HideCaret();
}

void TdxRichEditView::OnSelectionChanged() {
  HideCaret();
  InvalidateCaretAndSelection();
  ShowCaret();
}

void TdxRichEditView::OnActivePieceTableChanged() {
  // A text box's rows are found in its floating object's own layout: its
  // caret and selection are of their own kind, made afresh for each box.
  TdxPieceTable* active = DocumentModel()->ActivePieceTable();
  TdxCaretPosition* caret = CaretPosition();
  const int32_t preferred = caret ? caret->PreferredPageIndex() : 0;
  if (active && active->IsTextBox()) {
    SetSelectionLayout(TdxOwnedSelectionLayout(new TdxTextBoxSelectionLayout(this, preferred),
                                               FreeSelectionLayout));
    SetCaretPosition(
        TdxOwnedCaretPosition(new TdxTextBoxCaretPosition(this, preferred), FreeCaretPosition));
  } else if (dynamic_cast<TdxTextBoxCaretPosition*>(caret)) {
    SetSelectionLayout(
        TdxOwnedSelectionLayout(new TdxSelectionLayout(this, 0), FreeSelectionLayout));
    SetCaretPosition(TdxOwnedCaretPosition(new TdxCaretPosition(this, 0), FreeCaretPosition));
  }
  InvalidateCaretAndSelection();
}

void TdxRichEditView::EnsureCaretVisible(bool ACheckCaretVisibility) {
  // The commands that scroll to the caret sit above the views.
  if (IdxInnerControl* inner = InnerControl())
    inner->EnsureCaretVisible(ACheckCaretVisibility);
}

void TdxRichEditView::UpdateCaretPosition() {}

void TdxRichEditView::ProcessSelectionChanges(TdxDocumentModelChangeActions AActions) {
  InvalidateCaretAndSelection();
  if (FCaretPosition &&
      AActions.Contains(TdxDocumentModelChangeAction::ResetCaretInputPositionFormatting))
    FCaretPosition->ResetInputPosition();
  if (AActions.Contains(TdxDocumentModelChangeAction::ValidateSelectionInterval))
    ValidateSelectionInterval();
}

namespace {

// Text hidden by its formatting that does not show. The marks of a field
// do not show either, but the caret stands before them: at a field's start
// or at the end of its result.
bool IsHiddenText(const TdxVisibleTextFilterBase* AFilter, TdxSimplePieceTable* APieceTable,
                  int32_t ARunIndex) {
  if (AFilter->IsRunVisible(ARunIndex))
    return false;
  auto* run = dynamic_cast<TdxTextRunBase*>(APieceTable->Runs()->GetItem(ARunIndex));
  return run && !dynamic_cast<TdxFieldResultEndRun*>(run) &&
         !dynamic_cast<TdxFieldCodeRunBase*>(run) &&
         run->MergedCharacterFormatting(APieceTable->DocumentModel())->Hidden();
}

// The run holding the character just before a selection's end: the end's
// own run, or the one before when the end lies at a run start.
int32_t RunBeforeEnd(const TdxDocumentModelPosition& AEnd) {
  const int32_t run = AEnd.RunIndex();
  return run > 0 && AEnd.LogPosition() == AEnd.RunStartLogPosition() ? run - 1 : run;
}

} // namespace

void TdxRichEditView::ValidateSelectionInterval() {
  TdxDocumentModel* model = DocumentModel();
  TdxSelection* selection = model ? model->Selection() : nullptr;
  if (!selection)
    return;
  auto* table = dynamic_cast<TdxSimplePieceTable*>(selection->PieceTable());
  if (!table)
    return;
  const TdxVisibleTextFilterBase* filter = table->VisibleTextFilter();
  const int32_t start = selection->Start();
  const int32_t end = selection->End();
  int32_t newStart = start;
  int32_t newEnd = end;
  if (selection->Length() == 0) {
    newStart = newEnd = CalculateCaretLogPosition();
  } else {
    const TdxRunInfo* interval = selection->Interval();
    const TdxDocumentModelPosition& startPosition = interval->Start();
    if (IsHiddenText(filter, table, startPosition.RunIndex()))
      newStart = filter->GetVisibleLogPosition(startPosition);
    const TdxDocumentModelPosition& endPosition = interval->End();
    if (IsHiddenText(filter, table, RunBeforeEnd(endPosition)))
      newEnd = filter->GetVisibleLogPosition(filter->GetModelPosition(std::max(end - 1, 0)));
    // Both ends may have moved onto one spot, or past each other: the
    // selection then closes at its start.
    const bool keepsDirection =
        (start < end && newStart < newEnd) || (end < start && newEnd < newStart);
    if (!keepsDirection)
      newEnd = newStart;
  }
  if (newStart == start && newEnd == end)
    return;
  selection->BeginUpdate();
  ScopeClose close([selection] { selection->EndUpdate(); });
  selection->SetStart(newStart);
  selection->SetEnd(newEnd);
}

int32_t TdxRichEditView::CalculateCaretLogPosition() {
  TdxSelection* selection = DocumentModel()->Selection();
  auto* table = static_cast<TdxSimplePieceTable*>(selection->PieceTable());
  const TdxVisibleTextFilterBase* filter = table->VisibleTextFilter();
  const TdxDocumentModelPosition& position = selection->Interval()->Start();
  const int32_t run = position.RunIndex();
  if (!IsHiddenText(filter, table, run) ||
      position.LogPosition() != position.RunStartLogPosition() || run == 0 ||
      !filter->IsRunVisible(run - 1))
    return position.LogPosition();
  // At the start of hidden text after visible text: where the text shows
  // again, so that the caret does not stand on text nobody sees.
  return filter->GetVisibleLogPosition(position);
}

// ---- Layout unit ----

void TdxRichEditView::OnLayoutUnitChanging() {
  ResetPages(TResetPagesStrategy::FirstPageOffset);
  FPageViewInfoGenerator->OnLayoutUnitChanging(*DocumentModel()->LayoutUnitConverter());
}

void TdxRichEditView::OnLayoutUnitChanged() {
  InvalidateCaretAndSelection();
  FPageViewInfoGenerator->OnLayoutUnitChanged(*DocumentModel()->LayoutUnitConverter());
  FFormattingController->Reset(false);
  NotifyWholeDocumentChanged();
}

// ---- Page-based views ----

int32_t TdxPageBasedRichEditView::CurrentPageIndex() const {
  TdxCaretPosition* caret = CaretPosition();
  if (!caret || !caret->LayoutPosition())
    return -1;
  // The plain caret places positions of the main text only: right after a
  // header, footer or text box became active it is on no page until the
  // view gives it a caret of that kind.
  if (dynamic_cast<TdxCaretDocumentLayoutPosition*>(caret->LayoutPosition()) &&
      DocumentModel()->ActivePieceTable() != DocumentModel()->MainPieceTable())
    return -1;
  // A copy: finding the page must not change how far the caret's own
  // position is resolved. The worker waits while the pages are read.
  TSuspendFormattingGuard guard(const_cast<TdxPageBasedRichEditView*>(this));
  std::unique_ptr<TdxDocumentLayoutPosition> position = caret->LayoutPosition()->ClonePosition();
  TdxPageCollection* pages = FormattingController()->PageController()->Pages();
  if (!position->IsValid(TdxDocumentLayoutDetailsLevel::Page))
    position->Update(pages, TdxDocumentLayoutDetailsLevel::Page);
  if (position->IsValid(TdxDocumentLayoutDetailsLevel::Page) && position->Page())
    return pages->IndexOf(position->Page());
  // A one-page document is on its page even when the position is not found.
  TdxDocumentLayout* layout = DocumentLayout();
  return layout && layout->Pages()->Count() == 1 ? 0 : -1;
}

int32_t TdxPageBasedRichEditView::PageCount() const {
  return FormattingController() ? FormattingController()->PageCount() : 0;
}

void TdxPageBasedRichEditView::Activate(const TRect& AViewBounds) {
  TdxRichEditView::Activate(AViewBounds);
  if (!FPageCountSubscribed) {
    FormattingController()->PageCountChanged().Add(
        this, &TdxPageBasedRichEditView::OnPageCountChangedCore);
    FPageCountSubscribed = true;
  }
}

void TdxPageBasedRichEditView::Deactivate() {
  if (FPageCountSubscribed) {
    FormattingController()->PageCountChanged().Remove(
        this, &TdxPageBasedRichEditView::OnPageCountChangedCore);
    FPageCountSubscribed = false;
  }
  TdxRichEditView::Deactivate();
}

void TdxPageBasedRichEditView::OnPageCountChangedCore(void*, TdxEventArgs&) {
  QueueToUIThread([this] {
    TdxEventArgs args;
    FOnPageCountChanged.Invoke(this, args);
  });
}

// ---- Repository ----

TdxRichEditCustomViewRepository::TdxRichEditCustomViewRepository(
    IdxRichEditControl* ARichEditControl)
    : FRichEditControl(ARichEditControl) {}

TdxRichEditCustomViewRepository::~TdxRichEditCustomViewRepository() = default;

void TdxRichEditCustomViewRepository::AddView(std::unique_ptr<TdxRichEditView> AView) {
  FViews.Add(std::move(AView));
}

TdxRichEditView* TdxRichEditCustomViewRepository::GetViewByType(TdxRichEditViewType AType) const {
  for (int32_t i = FViews.Count() - 1; i >= 0; --i)
    if (FViews[i]->Type() == AType)
      return FViews[i];
  return nullptr;
}

} // namespace zendrel
