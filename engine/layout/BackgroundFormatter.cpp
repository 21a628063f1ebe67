#include "engine/layout/BackgroundFormatter.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/PackedRowBoxes.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/layout/ParagraphBoxFormatter.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/layout/ParagraphIterator.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/SpellCheckerController.h"
#include "engine/layout/TablesController.h"
#include "engine/model/ContentType.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "platform/core/ScopeClose.h"
#include "platform/threads/ThreadPriority.h"

namespace zendrel {

namespace {
// The worker's waits time out only to notice that it must end.
constexpr uint32_t WorkerWaitMilliseconds = 1000;

// The start of the piece table, before its first character.
TdxDocumentModelPosition BeforeStart(TdxPieceTable* APieceTable) {
  TdxDocumentModelPosition result(APieceTable);
  result.SetLogPosition(-1);
  return result;
}

// Runs AClose when the scope ends: the step's exception passes on unless
// another is unwinding.
template <class TClose>
void CloseScope(int AUncaughtExceptions, TClose AClose) {
  if (std::uncaught_exceptions() == AUncaughtExceptions) {
    AClose();
    return;
  }
  try {
    AClose();
  } catch (...) {
  }
}
} // namespace

// ---- The worker -----------------------------------------------------------

TdxBackgroundFormatter::TWorkThread::~TWorkThread() {
  Terminate();
  if (FThread.joinable())
    FThread.join();
}

void TdxBackgroundFormatter::TWorkThread::Start() {
  if (!FThread.joinable())
    FThread = std::thread([this] { Execute(); });
}

void TdxBackgroundFormatter::TWorkThread::Execute() {
  LowerCurrentThreadPriority();
  while (!Terminated() && FFormatter->ExecuteCycle(this)) {
  }
}

bool TdxBackgroundFormatter::TakeToken(uint32_t AMilliseconds) {
  if (!FContinueLayout.WaitFor(AMilliseconds))
    return false;
  FToken.Acquired();
  return true;
}

void TdxBackgroundFormatter::GiveTokenBack() {
  FToken.Released();
  FContinueLayout.Set();
}

bool TdxBackgroundFormatter::ExecuteCycle(TWorkThread* AThread) {
  // The worker waits for work without the token: with nothing to do it
  // leaves the token free, and a suspension takes it without waking the
  // worker (a host reading the layout element by element pays no hand-over
  // per read).
  for (;;) {
    WaitableEvent* work[] = {&FCommands[static_cast<size_t>(TCommand::Shutdown)],
                             &FCommands[static_cast<size_t>(TCommand::PerformSecondaryLayout)],
                             &FCommands[static_cast<size_t>(TCommand::PerformPrimaryLayout)]};
    const int32_t found = WaitableEvent::WaitForAny(work, 3, WorkerWaitMilliseconds);
    if (found == 0 || AThread->Terminated())
      return false;
    if (found != WaitableEvent::WaitTimeout)
      break;
  }
  // A suspension is waiting for the token the worker just gave back, or a
  // paint whose secondary layout is complete is about to ask for it: let
  // the UI thread have it rather than taking it again at once.
  while ((IsCommandSet(TCommand::None) ||
          (FRenderingWaits.load() && FSecondaryLayoutComplete.IsSet())) &&
         !AThread->Terminated())
    std::this_thread::yield();
  for (;;) {
    WaitableEvent* events[] = {&FContinueLayout,
                               &FCommands[static_cast<size_t>(TCommand::Shutdown)]};
    const int32_t result = WaitableEvent::WaitForAny(events, 2, WorkerWaitMilliseconds);
    if (result == 1 || AThread->Terminated()) {
      if (result == 0)
        FContinueLayout.Set();
      return false;
    }
    if (result == 0)
      break;
  }
  FToken.Acquired();
  // Commands change only under the token: the work seen above may be gone
  // (a suspension's change finished or reset it), and a suspension may ask.
  WaitableEvent* events[] = {&FCommands[0], &FCommands[1], &FCommands[2], &FCommands[3]};
  const int32_t command = WaitableEvent::WaitForAny(events, CommandCount, 0);
  if (command == WaitableEvent::WaitTimeout) {
    GiveTokenBack();
    return !AThread->Terminated();
  }
  bool result = true;
  try {
    switch (static_cast<TCommand>(command)) {
    case TCommand::Shutdown:
      result = false;
      break;
    case TCommand::PerformSecondaryLayout:
    case TCommand::PerformPrimaryLayout:
      PerformSteps(static_cast<TCommand>(command), AThread);
      break;
    case TCommand::None:
      break;
    }
  } catch (...) {
    // Holding on to the token would block every later suspension and wait
    // of the UI thread: give it back and let the waits see the failure.
    FFailed.store(true);
    FSecondaryLayoutComplete.Set();
    result = false;
  }
  GiveTokenBack();
  return result;
}

// Every hand-over of the token wakes both threads, which costs more than a
// short row: while nobody asks for the token the cycle goes on. A
// suspension sets the None command before it waits for the token and gets
// it after the step under way.
void TdxBackgroundFormatter::PerformSteps(TCommand ACommand, TWorkThread* AThread) {
  for (;;) {
    if (ACommand == TCommand::PerformSecondaryLayout)
      PerformSecondaryLayout();
    else
      PerformPrimaryLayout();
    if (!IsCommandSet(ACommand) || IsSuspensionAsked() || IsCommandSet(TCommand::Shutdown) ||
        AThread->Terminated() || (FRenderingWaits.load() && FSecondaryLayoutComplete.IsSet()))
      return;
    // Secondary layout, once asked for, goes before more primary layout.
    if (ACommand == TCommand::PerformPrimaryLayout &&
        IsCommandSet(TCommand::PerformSecondaryLayout))
      return;
  }
}

// ---- Creation and destruction ---------------------------------------------

TdxBackgroundFormatter::TdxBackgroundFormatter(ConstructKey,
                                               TdxDocumentFormattingController* AController,
                                               const TdxCommentPadding& ACommentPadding)
    : FController(AController), FCommentPadding(ACommentPadding) {}

void TdxBackgroundFormatter::AfterConstruction() {
  FSpellCheckerController = std::make_unique<TdxEmptySpellCheckerController>();
  FPerformPrimaryLayoutUntil = [this](const TdxDocumentModelPosition& APos) {
    return IsPrimaryLayoutComplete(APos);
  };
  FDocumentFormatter = Construct<TdxDocumentFormatter>(FController);
  FSecondaryFormatter = CreateSecondaryFormatter(FController->DocumentLayout());
  TdxPieceTable* pieceTable = FController->PieceTable();
  FCurrentPosition = BeforeStart(pieceTable);
  FSecondaryLayoutStart = TdxDocumentModelPosition(pieceTable);
  FSecondaryLayoutEnd = TdxDocumentModelPosition(pieceTable);
  FResetSecondaryLayoutFromPage = -1;
  SubscribeToFormattingControllerEvents();
  CreateWorkThread();
  ResetPrimaryLayout();
  ResetSecondaryLayout();
}

TdxBackgroundFormatter::~TdxBackgroundFormatter() {
  try {
    DestroyWorkThread();
  } catch (...) {
    // Off the UI thread the token cannot be taken: end the worker anyway,
    // before what it formats with goes away.
    if (FWorkThread) {
      FWorkThread->Terminate();
      SetCommand(TCommand::Shutdown);
      FWorkThread.reset();
    }
  }
  FDocumentFormatter.reset();
  FSecondaryFormatter.reset();
  FSpellCheckerController.reset();
}

void TdxBackgroundFormatter::CreateWorkThread() {
  FWorkThread = std::make_unique<TWorkThread>(this);
}

void TdxBackgroundFormatter::DestroyWorkThread() {
  if (!FWorkThread)
    return;
  SuspendWorkThread();
  FWorkThread->Terminate();
  SetCommand(TCommand::Shutdown);
  ResumeWorkThread();
  FWorkThread.reset();
  UnsubscribeFromFormattingControllerEvents();
}

void TdxBackgroundFormatter::Start() {
  FWorkThread->Start();
}

TdxDocumentLayout* TdxBackgroundFormatter::DocumentLayout() const {
  return FController->DocumentLayout();
}

void TdxBackgroundFormatter::SetSpellCheckerController(
    std::unique_ptr<TdxSpellCheckerControllerBase> AValue) {
  FSpellCheckerController = std::move(AValue);
}

std::unique_ptr<TdxParagraphFinalFormatter>
TdxBackgroundFormatter::CreateSecondaryFormatter(TdxDocumentLayout* ADocumentLayout) {
  return std::make_unique<TdxParagraphFinalFormatter>(ADocumentLayout);
}

void TdxBackgroundFormatter::CheckWorkerThread(const char16_t* AOperation) {
  FToken.CheckHeld(AOperation);
}

void TdxBackgroundFormatter::CheckUIThread(const char16_t* AOperation) {
  CheckThread(AOperation, true);
}

void TdxBackgroundFormatter::SetCommand(TCommand ACommand) {
  FCommands[static_cast<size_t>(ACommand)].Set();
}

void TdxBackgroundFormatter::ResetCommand(TCommand ACommand) {
  FCommands[static_cast<size_t>(ACommand)].Reset();
}

// ---- Suspension -----------------------------------------------------------

bool TdxBackgroundFormatter::SuspendWorkThread() {
  CheckUIThread(u"SuspendWorkThread");
  ++FThreadSuspendCount;
  if (FThreadSuspendCount > 1)
    return false;
  // A worker with nothing to do left the token free. One that lays out
  // gives it back after the row under way.
  if (TakeToken(0))
    return true;
  SetCommand(TCommand::None);
  TakeToken(WaitableEvent::Infinite);
  ResetCommand(TCommand::None);
  return true;
}

void TdxBackgroundFormatter::ResumeWorkThread() {
  CheckUIThread(u"ResumeWorkThread");
  if (FThreadSuspendCount <= 0)
    RaiseInternalError();
  if (--FThreadSuspendCount == 0)
    GiveTokenBack();
}

void TdxBackgroundFormatter::BeginDocumentUpdate() {
  CheckUIThread(u"BeginDocumentUpdate");
  ++FDocumentBeginUpdateCount;
  SuspendWorkThread();
}

void TdxBackgroundFormatter::EndDocumentUpdate() {
  CheckUIThread(u"EndDocumentUpdate");
  --FDocumentBeginUpdateCount;
  // The layout keeps the page count; the model learns it here, while the
  // worker is still suspended.
  if (FDocumentBeginUpdateCount == 0 && FController->PieceTable()->IsMain())
    FController->PieceTable()->ContentType()->SetPageCount(
        FController->DocumentLayout()->StoredPageCount());
  ResumeWorkThread();
}

// ---- Changes --------------------------------------------------------------

void TdxBackgroundFormatter::UpdateSecondaryPositions(const TdxDocumentModelPosition& AFrom,
                                                      const TdxDocumentModelPosition& ATo) {
  FSecondaryLayoutStart = AFrom;
  FSecondaryLayoutEnd = ATo;
}

void TdxBackgroundFormatter::NotifyDocumentChanged(const TdxDocumentModelPosition& AFrom,
                                                   const TdxDocumentModelPosition& ATo,
                                                   TdxDocumentLayoutResetType AType) {
  switch (AType) {
  case TdxDocumentLayoutResetType::None:
    return;
  case TdxDocumentLayoutResetType::SecondaryLayout:
    ResetSecondaryLayout();
    return;
  case TdxDocumentLayoutResetType::AllPrimaryLayout:
    ResetSecondaryLayout();
    ResetPrimaryLayout();
    return;
  case TdxDocumentLayoutResetType::PrimaryLayoutFormPosition:
    ResetSecondaryLayout();
    if (ShouldResetPrimaryLayout(AFrom, ATo))
      ResetPrimaryLayout(AFrom, ATo);
    ResetSecondaryFormatterCalculators();
    return;
  }
  RaiseInternalError();
}

bool TdxBackgroundFormatter::ShouldResetPrimaryLayout(const TdxDocumentModelPosition& AFrom,
                                                      const TdxDocumentModelPosition& ATo) {
  return !(FCurrentPosition.LogPosition() < AFrom.LogPosition() &&
           FCurrentPosition.LogPosition() < ATo.LogPosition());
}

bool TdxBackgroundFormatter::ShouldResetSecondaryLayout(const TdxDocumentModelPosition& AFrom,
                                                        const TdxDocumentModelPosition& ATo) {
  return !(FSecondaryLayoutEnd.LogPosition() < AFrom.LogPosition() ||
           ATo.LogPosition() < FSecondaryLayoutStart.LogPosition());
}

void TdxBackgroundFormatter::ResetSecondaryFormatterCalculators() {
  FSpellCheckerController->Reset();
  FSecondaryFormatter->ResetIntervalBoxes();
}

void TdxBackgroundFormatter::ResetPrimaryLayout() {
  FDocumentFormatter->SetParagraphIndex(-1);
  FDocumentFormatter->ChangeState(TdxDocumentFormatterStateType::BeginParagraphFormatting);
  FCurrentPosition = BeforeStart(FController->PieceTable());
  FPrimaryLayoutComplete = false;
  SetCommand(TCommand::PerformPrimaryLayout);
  ResetSecondaryFormatterCalculators();
}

void TdxBackgroundFormatter::ResetPrimaryLayout(const TdxDocumentModelPosition& AFrom,
                                                const TdxDocumentModelPosition&) {
  const int32_t paragraphIndex = AFrom.ParagraphIndex();
  // ChangeState to the begin state moves on to the paragraph itself.
  FDocumentFormatter->SetParagraphIndex(paragraphIndex - 1);
  FDocumentFormatter->ChangeState(TdxDocumentFormatterStateType::BeginParagraphFormatting);
  FCurrentPosition =
      TdxDocumentModelPosition::FromParagraphStart(FController->PieceTable(), paragraphIndex);
  FPrimaryLayoutComplete = false;
  SetCommand(TCommand::PerformPrimaryLayout);
}

void TdxBackgroundFormatter::ResetSecondaryLayout() {
  FFormattedOpenPage = nullptr;
  FSecondaryLayoutComplete.Reset();
  SetCommand(TCommand::PerformSecondaryLayout);
}

void TdxBackgroundFormatter::ResetFinalFormatting(const TdxDocumentModelPosition& AFrom,
                                                  const TdxDocumentModelPosition& ATo) {
  TdxPageCollection* pages = FController->PageController()->Pages();
  TdxPieceTable* pieceTable = FController->PieceTable();
  // From the page before the one found: a mark at a page's first position
  // may close on the last row of the page before.
  const int32_t first = std::max(0, FindPageIndex(AFrom, 0) - 1);
  for (int32_t i = first; i < pages->Count(); ++i) {
    TdxPage* page = pages->GetItem(i);
    if (page->IsEmpty())
      continue;
    if (page->GetFirstPosition(pieceTable).LogPosition() > ATo.LogPosition())
      break;
    if (!page->SecondaryFormattingComplete())
      continue;
    page->SetSecondaryFormattingComplete(false);
    ResetSecondaryFormattingForPage(page, i);
  }
  FSecondaryFormatter->ResetIntervalBoxes();
  ResetSecondaryLayout();
}

void TdxBackgroundFormatter::ResetSecondaryFormattingForPage(TdxPage*, int32_t APageIndex) {
  FResetSecondaryLayoutFromPage = FResetSecondaryLayoutFromPage < 0
                                      ? APageIndex
                                      : std::min(FResetSecondaryLayoutFromPage, APageIndex);
}

void TdxBackgroundFormatter::OnNewMeasurementAndDrawingStrategyChanged() {
  FDocumentFormatter->OnNewMeasurementAndDrawingStrategyChanged();
}

// ---- Formatting steps -----------------------------------------------------

bool TdxBackgroundFormatter::IsPrimaryLayoutComplete(const TdxDocumentModelPosition&) {
  return FPrimaryLayoutComplete;
}

bool TdxBackgroundFormatter::InsideTable() const {
  return FController->RowsController()->TablesController()->IsInsideTable();
}

void TdxBackgroundFormatter::PerformPrimaryLayout() {
  CheckWorkerThread(u"PerformPrimaryLayout");
  PerformPrimaryLayoutCore();
}

void TdxBackgroundFormatter::PerformPrimaryLayoutCore() {
  FToken.CheckHeld(u"PerformPrimaryLayoutCore");
  ++FPrimaryLayoutSteps;
  const TdxFormattingProcessResult result = FDocumentFormatter->FormatNextRow();
  TdxPieceTable* pieceTable = FController->PieceTable();
  const bool continueFromParagraph =
      result.FormattingProcess == TdxFormattingProcess::ContinueFromParagraph;
  const int32_t paragraphIndex =
      continueFromParagraph ? result.ParagraphIndex - 1 : FDocumentFormatter->ParagraphIndex();
  const int32_t paragraphCount = pieceTable->Paragraphs()->Count();
  if (paragraphIndex < 0) {
    FCurrentPosition = BeforeStart(pieceTable);
  } else {
    const int32_t index = std::min(paragraphIndex, paragraphCount - 1);
    TdxSimpleParagraph* paragraph = pieceTable->Paragraphs()->GetItem(index);
    TdxParagraphIteratorBase* iterator = FDocumentFormatter->ParagraphFormatter()->Iterator();
    if (continueFromParagraph || paragraphIndex >= paragraphCount) {
      FCurrentPosition = TdxDocumentModelPosition::FromParagraphEnd(pieceTable, index);
    } else if (!iterator || iterator->RunIndex() < paragraph->FirstRunIndex()) {
      FCurrentPosition = TdxDocumentModelPosition::FromParagraphStart(pieceTable, index);
    } else if (iterator->RunIndex() > paragraph->LastRunIndex()) {
      FCurrentPosition = TdxDocumentModelPosition::FromParagraphEnd(pieceTable, index);
    } else {
      FCurrentPosition = TdxDocumentModelPosition::FromRunStart(pieceTable, iterator->RunIndex());
      FCurrentPosition.SetLogPosition(FCurrentPosition.LogPosition() + iterator->Offset());
    }
  }
  if (result.FormattingProcess != TdxFormattingProcess::Finish)
    return;
  ResetCommand(TCommand::PerformPrimaryLayout);
  FPrimaryLayoutComplete = true;
  TdxPageCollection* pages = FController->PageController()->Pages();
  TdxPieceTable* main =
      static_cast<TdxDocumentModel*>(FController->DocumentModel())->MainPieceTable();
  UpdateSecondaryPositions(FSecondaryLayoutStart, pages->Empty()
                                                      ? TdxDocumentModelPosition(main)
                                                      : pages->Last()->GetLastPosition(main));
}

bool TdxBackgroundFormatter::IsPrimaryLayoutFarEnough() {
  return IsPrimaryLayoutComplete(FCurrentPosition) ||
         (!InsideTable() && FPerformPrimaryLayoutUntil(FCurrentPosition));
}

void TdxBackgroundFormatter::PerformSecondaryLayout() {
  CheckWorkerThread(u"PerformSecondaryLayout");
  if (IsPrimaryLayoutFarEnough())
    PerformSecondaryLayoutCore();
  else
    PerformPrimaryLayoutCore();
}

int32_t TdxBackgroundFormatter::FindPageIndex(const TdxDocumentModelPosition& APos,
                                              int32_t ADefault) const {
  TdxPageCollection* pages = FController->PageController()->Pages();
  TdxPieceTable* pieceTable = FController->PieceTable();
  int32_t low = 0;
  int32_t high = pages->Count() - 1;
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    TdxPage* page = pages->GetItem(middle);
    const TdxDocumentModelPosition first = page->GetFirstPosition(pieceTable);
    const TdxDocumentModelPosition last = page->GetLastPosition(pieceTable);
    if (APos.LogPosition() < first.LogPosition())
      high = middle - 1;
    else if (last.IsValid() && APos.LogPosition() > last.LogPosition())
      low = middle + 1;
    else
      return middle;
  }
  return ADefault;
}

void TdxBackgroundFormatter::PerformSecondaryLayoutCore() {
  TdxPageCollection* pages = FController->PageController()->Pages();
  const int32_t first = FindPageIndex(FSecondaryLayoutStart, 0);
  const int32_t last = FindPageIndex(FSecondaryLayoutEnd, pages->Count() - 1);
  // A paint waiting for the pages it shows goes before the rest of the range.
  const int32_t shown =
      FRenderingWaits.load() && FRenderingEnd >= first ? std::min(last, FRenderingEnd) : last;
  for (int32_t i = first; i <= shown && i < pages->Count(); ++i) {
    // A suspension waits for the page under way only; the pass goes on
    // after it.
    if (IsSuspensionAsked())
      return;
    TdxPage* page = pages->GetItem(i);
    if (!IsPageSecondaryFormattingCurrent(page))
      PerformPageSecondaryFormatting(page);
  }
  if (shown < last && shown + 1 < pages->Count()) {
    FSecondaryLayoutCutForRendering = true;
    FSecondaryLayoutComplete.Set();
    return;
  }
  FSpellCheckerController->CheckPages(first);
  FSecondaryLayoutComplete.Set();
  ResetCommand(TCommand::PerformSecondaryLayout);
}

void TdxBackgroundFormatter::PerformPageSecondaryFormatting(TdxPage* APage) {
  MonitorLock lock(FLock);
  FSecondaryFormatter->FormatPage(APage);
  // A page still open in primary layout stays due for another pass, once
  // it has more rows.
  APage->SetSecondaryFormattingComplete(APage->PrimaryFormattingComplete());
  if (APage->PrimaryFormattingComplete()) {
    TdxPageCollection* pages = FController->PageController()->Pages();
    const int32_t index = APage->PageIndex();
    if (index >= 0 && index < pages->Count() && pages->GetItem(index) == APage &&
        (FPrimaryLayoutComplete || index + PackedPageDistance < pages->Count()))
      PackPageIfFar(index, FPrimaryLayoutComplete ? MaxInt : FDocumentFormatter->ParagraphIndex());
    return;
  }
  FFormattedOpenPage = APage;
  FFormattedOpenPageStamp = APage->PrimaryFormattingStamp();
  FFormattedOpenPageStep = FPrimaryLayoutSteps;
}

bool TdxBackgroundFormatter::IsPageSecondaryFormattingCurrent(const TdxPage* APage) const {
  if (APage->PrimaryFormattingComplete())
    return APage->SecondaryFormattingComplete();
  // A restart of the page gives it a new stamp; every row laid out counts
  // a step.
  return APage == FFormattedOpenPage &&
         APage->PrimaryFormattingStamp() == FFormattedOpenPageStamp &&
         FPrimaryLayoutSteps == FFormattedOpenPageStep;
}

// ---- Rendering and waits --------------------------------------------------

void TdxBackgroundFormatter::WaitForSecondaryLayoutComplete() {
  if (!FWorkThread || !FWorkThread->Started()) {
    // No worker yet: the paint, which holds the token, takes its steps. A
    // step that raises ends the layout as on the worker, and the next wait
    // reports it.
    try {
      while (!FFailed.load() && !FSecondaryLayoutComplete.IsSet() &&
             IsCommandSet(TCommand::PerformSecondaryLayout))
        PerformSecondaryLayout();
    } catch (...) {
      FFailed.store(true);
      FSecondaryLayoutComplete.Set();
    }
    return;
  }
  FRenderingWaits.store(true);
  ScopeClose done([this] { FRenderingWaits.store(false); });
  ResumeWorkThread();
  FSecondaryLayoutComplete.Wait();
  SuspendWorkThread();
}

void TdxBackgroundFormatter::BeginDocumentRendering(
    TdxPerformPrimaryLayoutUntilPredicate APerformPrimaryLayoutUntil,
    const TdxRenderingEndFunction& ARenderingEnd) {
  CheckUIThread(u"BeginDocumentRendering");
  if (!SuspendWorkThread())
    return;
  if (APerformPrimaryLayoutUntil)
    FPerformPrimaryLayoutUntil = std::move(APerformPrimaryLayoutUntil);
  if (ARenderingEnd)
    FRenderingEnd = ARenderingEnd();
  // A pass that ended on an earlier paint's predicate, with the layout
  // still going on, says nothing of this paint: what let it end may be gone
  // (a relayout of the view places complete pages only, not the open page
  // that filled it), and the pass is due again.
  // A layout that raised has ended for good: its completion stands, or the
  // paint would wait for a worker that is gone.
  if (FSecondaryLayoutComplete.IsSet() && !FFailed.load() && !IsPrimaryLayoutFarEnough())
    ResetSecondaryLayout();
  WaitForSecondaryLayoutComplete();
  FRenderingEnd = -1;
  // The pass stopped at what the paint shows: it is due again after it.
  if (FSecondaryLayoutCutForRendering) {
    FSecondaryLayoutCutForRendering = false;
    FSecondaryLayoutComplete.Reset();
  }
  if (FResetSecondaryLayoutFromPage < 0)
    return;
  TdxPageCollection* pages = FController->PageController()->Pages();
  for (int32_t i = 0; i < pages->Count(); ++i) {
    TdxPage* page = pages->GetItem(i);
    if (!page->PrimaryFormattingComplete())
      break;
    if (!page->SecondaryFormattingComplete())
      PerformPageSecondaryFormatting(page);
  }
  FResetSecondaryLayoutFromPage = -1;
}

void TdxBackgroundFormatter::EndDocumentRendering() {
  CheckUIThread(u"EndDocumentRendering");
  FPerformPrimaryLayoutUntil = [this](const TdxDocumentModelPosition& APos) {
    return IsPrimaryLayoutComplete(APos);
  };
  ResumeWorkThread();
}

void TdxBackgroundFormatter::ReportFailure() {
  if (!FFailed.load() || FFailureReported)
    return;
  FFailureReported = true;
  RaiseInternalError();
}

void TdxBackgroundFormatter::WaitOnUIThread(const char16_t* AOperation,
                                            const std::function<bool()>& ACondition) {
  CheckUIThread(AOperation);
  BeginDocumentUpdate();
  const int uncaught = std::uncaught_exceptions();
  try {
    ReportFailure();
    // After a failure reported once, the layout stays where it stopped.
    while (!FFailed.load() && !ACondition())
      PerformPrimaryLayoutCore();
  } catch (...) {
    CloseScope(uncaught + 1, [this] { EndDocumentUpdate(); });
    throw;
  }
  EndDocumentUpdate();
}

void TdxBackgroundFormatter::WaitForPagePrimaryLayoutComplete(TdxPage* APage) {
  WaitOnUIThread(u"WaitForPagePrimaryLayoutComplete", [this, APage] {
    return APage->PrimaryFormattingComplete() || FPrimaryLayoutComplete;
  });
}

void TdxBackgroundFormatter::WaitForPrimaryLayoutComplete() {
  WaitOnUIThread(u"WaitForPrimaryLayoutComplete", [this] { return FPrimaryLayoutComplete; });
}

void TdxBackgroundFormatter::WaitForPrimaryLayoutReachesLogPosition(int32_t ALogPosition) {
  WaitOnUIThread(u"WaitForPrimaryLayoutReachesLogPosition", [this, ALogPosition] {
    return (FCurrentPosition.LogPosition() > ALogPosition && !InsideTable()) ||
           FPrimaryLayoutComplete;
  });
}

void TdxBackgroundFormatter::WaitForPrimaryLayoutReachesPreferredPage(int32_t APreferredPageIndex) {
  WaitOnUIThread(u"WaitForPrimaryLayoutReachesPreferredPage", [this, APreferredPageIndex] {
    return (FController->PageCount() > APreferredPageIndex + 1 && !InsideTable()) ||
           FPrimaryLayoutComplete;
  });
}

void TdxBackgroundFormatter::WaitForSecondaryLayoutReachesPosition(
    const TdxDocumentModelPosition& APos) {
  CheckUIThread(u"WaitForSecondaryLayoutReachesPosition");
  TdxDocumentModelPosition start;
  TdxDocumentModelPosition end;
  {
    TdxDocumentUpdateScope update(this);
    start = FSecondaryLayoutStart;
    end = FSecondaryLayoutEnd;
    TdxDocumentModelPosition from = start;
    TdxDocumentModelPosition to = end;
    if (APos.LogPosition() < from.LogPosition())
      from = APos;
    if (APos.LogPosition() > to.LogPosition())
      to = APos;
    UpdateSecondaryPositions(from, to);
    NotifyDocumentChanged(from, to, TdxDocumentLayoutResetType::SecondaryLayout);
  }
  FPredicatePos = APos;
  TdxDocumentRenderingScope rendering(this, [this](const TdxDocumentModelPosition& APosition) {
    return FPredicatePos.LogPosition() < APosition.LogPosition();
  });
  UpdateSecondaryPositions(start, end);
  NotifyDocumentChanged(start, end, TdxDocumentLayoutResetType::SecondaryLayout);
}

// ---- Events ---------------------------------------------------------------

void TdxBackgroundFormatter::SubscribeToFormattingControllerEvents() {
  FController->PageFormattingComplete().Add(this,
                                            &TdxBackgroundFormatter::OnPageFormattingComplete);
}

void TdxBackgroundFormatter::UnsubscribeFromFormattingControllerEvents() {
  FController->PageFormattingComplete().Remove(this,
                                               &TdxBackgroundFormatter::OnPageFormattingComplete);
}

void TdxBackgroundFormatter::OnPageFormattingComplete(void*,
                                                      TdxPageFormattingCompleteEventArgs& AArgs) {
  RaisePageFormattingComplete(AArgs);
  PackFarPages(AArgs.Page());
}

void TdxBackgroundFormatter::PackFarPages(TdxPage* ACompletedPage) {
  TdxPageCollection* pages = FController->PageController()->Pages();
  const int32_t completed = ACompletedPage->PageIndex();
  if (completed < 0 || completed >= pages->Count() || pages->GetItem(completed) != ACompletedPage)
    return;
  // Paragraphs from the completed page's first on may still be laid out
  // again as the formatter goes on: they keep their measured boxes.
  const TdxDocumentModelPosition start =
      ACompletedPage->GetFirstPosition(FController->PieceTable());
  if (!start.IsValid() || ACompletedPage->IsEmpty())
    return;
  const int32_t paragraphLimit =
      std::min(start.ParagraphIndex(), FDocumentFormatter->ParagraphIndex());
  // A paragraph that runs on from the completed page gives up the boxes of
  // the pages before it, so that they pack.
  if (start.ParagraphIndex() == FDocumentFormatter->ParagraphIndex())
    if (auto* boxes = dynamic_cast<TdxParagraphBoxCollection*>(FController->PieceTable()
                                                                   ->Paragraphs()
                                                                   ->GetItem(start.ParagraphIndex())
                                                                   ->ExistingBoxCollection()))
      boxes->ReleaseBoxesBefore(FormatterPositionFromModelPosition(start));
  const int32_t limit = completed - PackedPageDistance;
  if (limit < 0)
    return;
  PackPageIfFar(limit, paragraphLimit);
  // One page more of those before, in turn: while the layout goes on, pages
  // a paint or a search unpacked are packed again once the screen has left
  // them.
  if (FPackSweepIndex >= limit)
    FPackSweepIndex = 0;
  PackPageIfFar(FPackSweepIndex++, paragraphLimit);
}

void TdxBackgroundFormatter::PackPageIfFar(int32_t APageIndex, int32_t AParagraphLimit) {
  TdxDocumentLayout* layout = DocumentLayout();
  const int32_t firstVisible = layout->FirstVisiblePageIndex();
  const int32_t lastVisible = layout->LastVisiblePageIndex();
  if (firstVisible >= 0 && APageIndex >= firstVisible - PackedPageDistance &&
      APageIndex <= lastVisible + PackedPageDistance)
    return;
  TdxPage* page = FController->PageController()->Pages()->GetItem(APageIndex);
  // The final formatting reads every row once more after the primary pass:
  // it unpacks the page, and packs it again when done.
  if (!page->PrimaryFormattingComplete())
    return;
  // Views ask every page for its content's right edge when they scroll:
  // measured now, it is kept while the rows stay.
  TdxParagraphFinalFormatter::CalculateMaxContentRight(page);
  PackPageRowBoxes(page, AParagraphLimit);
}

void TdxBackgroundFormatter::RaisePageFormattingComplete(TdxPageFormattingCompleteEventArgs& E) {
  if (!FOnPageFormattingComplete.Empty())
    FOnPageFormattingComplete.Invoke(this, E);
}

// ---- Guards ---------------------------------------------------------------

TdxDocumentUpdateScope::TdxDocumentUpdateScope(TdxBackgroundFormatter* AFormatter)
    : FFormatter(AFormatter), FUncaughtExceptions(std::uncaught_exceptions()) {
  FFormatter->BeginDocumentUpdate();
}

TdxDocumentUpdateScope::~TdxDocumentUpdateScope() noexcept(false) {
  CloseScope(FUncaughtExceptions, [this] { FFormatter->EndDocumentUpdate(); });
}

TdxDocumentRenderingScope::TdxDocumentRenderingScope(
    TdxBackgroundFormatter* AFormatter,
    TdxPerformPrimaryLayoutUntilPredicate APerformPrimaryLayoutUntil,
    const TdxRenderingEndFunction& ARenderingEnd)
    : FFormatter(AFormatter), FUncaughtExceptions(std::uncaught_exceptions()) {
  FFormatter->BeginDocumentRendering(std::move(APerformPrimaryLayoutUntil), ARenderingEnd);
}

TdxDocumentRenderingScope::~TdxDocumentRenderingScope() noexcept(false) {
  CloseScope(FUncaughtExceptions, [this] { FFormatter->EndDocumentRendering(); });
}

void TdxWorkThreadSuspension::Suspend() {
  FUncaughtExceptions = std::uncaught_exceptions();
  FFormatter->SuspendWorkThread();
}

void TdxWorkThreadSuspension::Resume() {
  CloseScope(FUncaughtExceptions, [this] { FFormatter->ResumeWorkThread(); });
}

} // namespace zendrel
