// Runs the layout of one document formatting controller on a worker thread
// of its own, row by row, so that the user interface stays responsive.
// Primary layout (rows, columns, pages) and secondary layout (the final
// formatting of each page) are kept apart.
//
// A token (an auto-reset event) decides who formats: the worker takes it
// for a cycle of steps and gives it back; the UI thread takes it to suspend
// the worker around every document change and every paint, and formats
// itself in the waits. A cycle goes on from row to row while nobody asks
// for the token, and ends after the row under way once a suspension asks.
// A step that raises gives the token back, records the failure and lets
// every wait go on; the next wait reports it, once.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "engine/layout/CommentPadding.h"
#include "engine/layout/PageController.h"
#include "engine/model/DocumentModelPosition.h"
#include "platform/threads/ManualResetEvent.h"
#include "platform/threads/Monitor.h"
#include "platform/threads/ThreadToken.h"

namespace zendrel {

class TdxDocumentFormatter;
class TdxDocumentFormattingController;
class TdxDocumentLayout;
class TdxPage;
class TdxParagraphFinalFormatter;
class TdxSpellCheckerControllerBase;

// What a document change asks of the layout.
enum class TdxDocumentLayoutResetType : uint8_t {
  None,
  SecondaryLayout,
  AllPrimaryLayout,
  PrimaryLayoutFormPosition
};

// How far primary layout must get before secondary layout may run.
using TdxPerformPrimaryLayoutUntilPredicate =
    std::function<bool(const TdxDocumentModelPosition& APos)>;
// The index of the last page a paint shows, asked once the worker is held:
// -1 when the paint needs the whole secondary range.
using TdxRenderingEndFunction = std::function<int32_t()>;

class TdxBackgroundFormatter {
public:
  enum class TCommand : uint8_t { Shutdown, PerformSecondaryLayout, PerformPrimaryLayout, None };
  static constexpr int32_t CommandCount = 4;

  class TWorkThread {
  public:
    explicit TWorkThread(TdxBackgroundFormatter* AFormatter) : FFormatter(AFormatter) {}
    TWorkThread(const TWorkThread&) = delete;
    TWorkThread& operator=(const TWorkThread&) = delete;
    // Waits until the thread has ended.
    ~TWorkThread();
    void Start();
    bool Started() const { return FThread.joinable(); }
    void Terminate() { FTerminated.store(true); }
    bool Terminated() const { return FTerminated.load(); }

  private:
    void Execute();

    TdxBackgroundFormatter* FFormatter;
    std::atomic<bool> FTerminated{false};
    std::thread FThread;
  };

  // Created with Construct<T>(controller, padding); the creator calls Start.
  // Until then the UI thread lays out whatever its waits and paints need.
  TdxBackgroundFormatter(ConstructKey AKey, TdxDocumentFormattingController* AController,
                         const TdxCommentPadding& ACommentPadding);
  TdxBackgroundFormatter(const TdxBackgroundFormatter&) = delete;
  TdxBackgroundFormatter& operator=(const TdxBackgroundFormatter&) = delete;
  // Ends the worker (waking it when it waits), then frees what it owns.
  virtual ~TdxBackgroundFormatter();
  virtual void AfterConstruction();

  TWorkThread* WorkThread() const { return FWorkThread.get(); }
  TdxDocumentFormatter* DocumentFormatter() const { return FDocumentFormatter.get(); }
  TdxDocumentFormattingController* Controller() const { return FController; }
  TdxDocumentLayout* DocumentLayout() const;
  TdxParagraphFinalFormatter* SecondaryFormatter() const { return FSecondaryFormatter.get(); }
  TdxSpellCheckerControllerBase* SpellCheckerController() const {
    return FSpellCheckerController.get();
  }
  void SetSpellCheckerController(std::unique_ptr<TdxSpellCheckerControllerBase> AValue);
  const TdxDocumentModelPosition& CurrentPosition() const { return FCurrentPosition; }
  const TdxDocumentModelPosition& SecondaryLayoutStart() const { return FSecondaryLayoutStart; }
  const TdxDocumentModelPosition& SecondaryLayoutEnd() const { return FSecondaryLayoutEnd; }
  const TdxCommentPadding& CommentPadding() const { return FCommentPadding; }
  bool AlreadySuspended() const { return FThreadSuspendCount > 1; }
  int32_t ResetSecondaryLayoutFromPage() const { return FResetSecondaryLayoutFromPage; }
  // A step on the worker raised: the worker has ended.
  bool Failed() const { return FFailed.load(); }
  TdxPageFormattingCompleteEvent& PageFormattingComplete() { return FOnPageFormattingComplete; }

  virtual void Start();
  // Bracket every change of the document model on the UI thread. The
  // outermost end copies the page count the layout keeps into the model.
  void BeginDocumentUpdate();
  void EndDocumentUpdate();
  void NotifyDocumentChanged(const TdxDocumentModelPosition& AFrom,
                             const TdxDocumentModelPosition& ATo,
                             TdxDocumentLayoutResetType ADocumentLayoutResetType);
  void UpdateSecondaryPositions(const TdxDocumentModelPosition& AFrom,
                                const TdxDocumentModelPosition& ATo);
  // Bracket painting; a null predicate waits for the whole primary layout.
  // Each paint's wait ends on its own predicate: a pass an earlier paint
  // ended on its predicate, while the layout goes on, is done again when
  // this one's no longer holds.
  // A paint that shows less than the secondary range (which holds every
  // page laid out since an edit, or the whole document once laid out)
  // names its end: the wait ends with the pages up to it, and the pass
  // over the others goes on after the paint.
  void BeginDocumentRendering(TdxPerformPrimaryLayoutUntilPredicate APerformPrimaryLayoutUntil,
                              const TdxRenderingEndFunction& ARenderingEnd = nullptr);
  void EndDocumentRendering();
  // Format on the calling (UI) thread until the condition holds.
  void WaitForPagePrimaryLayoutComplete(TdxPage* APage);
  void WaitForPrimaryLayoutComplete();
  void WaitForPrimaryLayoutReachesLogPosition(int32_t ALogPosition);
  void WaitForPrimaryLayoutReachesPreferredPage(int32_t APreferredPageIndex);
  void WaitForSecondaryLayoutReachesPosition(const TdxDocumentModelPosition& APos);
  virtual void PerformPageSecondaryFormatting(TdxPage* APage);
  // The page's final formatting is up to date: the page is complete in
  // both passes, or it is still open and no row has been laid out and no
  // secondary reset made since its rows were final-formatted.
  bool IsPageSecondaryFormattingCurrent(const TdxPage* APage) const;
  void ResetSecondaryFormattingForPage(TdxPage* APage, int32_t APageIndex);
  // Secondary layout starts again (a view whose visible area is complete).
  virtual void ResetSecondaryLayout();
  // The final formatting of the pages over AFrom-ATo is due again, their
  // rows kept: a change that is only drawn. The worker redoes the pages it
  // is to format; a paint or a reader of any other page redoes that one.
  void ResetFinalFormatting(const TdxDocumentModelPosition& AFrom,
                            const TdxDocumentModelPosition& ATo);
  virtual bool SuspendWorkThread();
  virtual void ResumeWorkThread();
  virtual void OnNewMeasurementAndDrawingStrategyChanged();
  virtual bool IsPrimaryLayoutComplete(const TdxDocumentModelPosition& APos);

  void SubscribeToFormattingControllerEvents();
  void UnsubscribeFromFormattingControllerEvents();
  void RaisePageFormattingComplete(TdxPageFormattingCompleteEventArgs& E);

protected:
  // The UI thread waits for the token: the worker gives it back after the
  // step under way.
  bool IsSuspensionAsked() const { return IsCommandSet(TCommand::None); }
  virtual std::unique_ptr<TdxParagraphFinalFormatter>
  CreateSecondaryFormatter(TdxDocumentLayout* ADocumentLayout);
  virtual void CheckWorkerThread(const char16_t* AOperation);
  virtual void CheckUIThread(const char16_t* AOperation);
  virtual void CreateWorkThread();
  virtual void DestroyWorkThread();
  virtual void SetCommand(TCommand ACommand);
  virtual void ResetCommand(TCommand ACommand);
  virtual void WaitForSecondaryLayoutComplete();
  virtual void PerformSecondaryLayout();
  virtual void PerformSecondaryLayoutCore();
  virtual void PerformPrimaryLayout();
  virtual void PerformPrimaryLayoutCore();
  virtual bool ShouldResetPrimaryLayout(const TdxDocumentModelPosition& AFrom,
                                        const TdxDocumentModelPosition& ATo);
  // Whether a change touches the range the secondary layout covers. A change
  // resets the secondary layout in full for now, so nothing asks this yet;
  // it stays one of the steps a formatter may override.
  virtual bool ShouldResetSecondaryLayout(const TdxDocumentModelPosition& AFrom,
                                          const TdxDocumentModelPosition& ATo);
  virtual void ResetPrimaryLayout();
  virtual void ResetPrimaryLayout(const TdxDocumentModelPosition& AFrom,
                                  const TdxDocumentModelPosition& ATo);

private:
  friend class TWorkThread;
  // One cycle of the worker: false ends it.
  bool ExecuteCycle(TWorkThread* AThread);
  // The steps of one cycle for ACommand, while it stays asked for and no
  // one waits for the token.
  void PerformSteps(TCommand ACommand, TWorkThread* AThread);
  bool IsCommandSet(TCommand ACommand) const {
    return FCommands[static_cast<size_t>(ACommand)].IsSet();
  }
  // Takes and gives back the token, keeping the debug record of its holder.
  bool TakeToken(uint32_t AMilliseconds);
  void GiveTokenBack();
  // Under the token, on the UI thread: steps until ACondition holds.
  void WaitOnUIThread(const char16_t* AOperation, const std::function<bool()>& ACondition);
  // A failure of the worker is reported to the first wait that sees it.
  void ReportFailure();
  void OnPageFormattingComplete(void* ASender, TdxPageFormattingCompleteEventArgs& AArgs);
  // Packs the row boxes of a page this far behind the one just completed,
  // unless the screen is near it (see PackedRowBoxes.h).
  void PackFarPages(TdxPage* ACompletedPage);
  void PackPageIfFar(int32_t APageIndex, int32_t AParagraphLimit);
  static constexpr int32_t PackedPageDistance = 3;
  bool InsideTable() const;
  // Primary layout has got as far as secondary layout needs: the whole
  // document, or what the predicate asks outside a table.
  bool IsPrimaryLayoutFarEnough();
  void ResetSecondaryFormatterCalculators();
  int32_t FindPageIndex(const TdxDocumentModelPosition& APos, int32_t ADefault) const;

  Monitor FLock;
  std::unique_ptr<TWorkThread> FWorkThread;
  AutoResetEvent FContinueLayout{true};
  ManualResetEvent FSecondaryLayoutComplete;
  std::array<ManualResetEvent, CommandCount> FCommands;
  TdxDocumentModelPosition FCurrentPosition;
  std::unique_ptr<TdxDocumentFormatter> FDocumentFormatter;
  TdxDocumentModelPosition FSecondaryLayoutStart;
  TdxDocumentModelPosition FSecondaryLayoutEnd;
  std::unique_ptr<TdxParagraphFinalFormatter> FSecondaryFormatter;
  std::unique_ptr<TdxSpellCheckerControllerBase> FSpellCheckerController;
  TdxPerformPrimaryLayoutUntilPredicate FPerformPrimaryLayoutUntil;
  // The last page the paint under way shows (-1: the whole range).
  int32_t FRenderingEnd = -1;
  bool FSecondaryLayoutCutForRendering = false;
  bool FPrimaryLayoutComplete = false;
  TdxDocumentFormattingController* FController;
  int32_t FResetSecondaryLayoutFromPage = -1;
  int32_t FDocumentBeginUpdateCount = 0;
  int32_t FThreadSuspendCount = 0;
  TdxCommentPadding FCommentPadding;
  TdxPageFormattingCompleteEvent FOnPageFormattingComplete;
  TdxDocumentModelPosition FPredicatePos;
  ThreadToken FToken;
  // Primary layout steps so far, and the open page whose final formatting
  // followed the step count noted with it.
  uint64_t FPrimaryLayoutSteps = 0;
  const TdxPage* FFormattedOpenPage = nullptr;
  uint64_t FFormattedOpenPageStamp = 0;
  uint64_t FFormattedOpenPageStep = 0;
  int32_t FPackSweepIndex = 0;
  // A paint waits for secondary layout and suspends the worker as soon as
  // it is complete: the worker lets it rather than starting another row.
  std::atomic<bool> FRenderingWaits{false};
  std::atomic<bool> FFailed{false};
  bool FFailureReported = false;
};

// Brackets a document change: the worker is suspended while it lives.
class TdxDocumentUpdateScope {
public:
  explicit TdxDocumentUpdateScope(TdxBackgroundFormatter* AFormatter);
  TdxDocumentUpdateScope(const TdxDocumentUpdateScope&) = delete;
  TdxDocumentUpdateScope& operator=(const TdxDocumentUpdateScope&) = delete;
  ~TdxDocumentUpdateScope() noexcept(false);

private:
  TdxBackgroundFormatter* FFormatter;
  int FUncaughtExceptions;
};

// Brackets a paint: secondary layout is as far as the predicate needs.
class TdxDocumentRenderingScope {
public:
  TdxDocumentRenderingScope(TdxBackgroundFormatter* AFormatter,
                            TdxPerformPrimaryLayoutUntilPredicate APerformPrimaryLayoutUntil,
                            const TdxRenderingEndFunction& ARenderingEnd = nullptr);
  TdxDocumentRenderingScope(const TdxDocumentRenderingScope&) = delete;
  TdxDocumentRenderingScope& operator=(const TdxDocumentRenderingScope&) = delete;
  ~TdxDocumentRenderingScope() noexcept(false);

private:
  TdxBackgroundFormatter* FFormatter;
  int FUncaughtExceptions;
};

// Holds the worker suspended; a null formatter holds nothing, and costs
// no more than the test: the layout API's element reads inside a walk that
// holds the worker already pass none.
class TdxWorkThreadSuspension {
public:
  explicit TdxWorkThreadSuspension(TdxBackgroundFormatter* AFormatter) : FFormatter(AFormatter) {
    if (FFormatter)
      Suspend();
  }
  TdxWorkThreadSuspension(const TdxWorkThreadSuspension&) = delete;
  TdxWorkThreadSuspension& operator=(const TdxWorkThreadSuspension&) = delete;
  ~TdxWorkThreadSuspension() noexcept(false) {
    if (FFormatter)
      Resume();
  }

private:
  void Suspend();
  void Resume();

  TdxBackgroundFormatter* FFormatter;
  int FUncaughtExceptions = 0;
};

} // namespace zendrel
