/*
 * Runs a rich edit control behind its window: it holds the views, the command table, the input
 * controllers and the background formatter of the active view, and asks its owner for whatever
 * touches the window. BeginInitialize comes first, then EndInitialize, which creates the views;
 * activating a view creates the formatter. The end of a model update passes through
 * OnEndDocumentUpdateCore to layout, selection, caret and owner, while the control's own batch
 * gathers requests in FDeferredChanges until OnLastEndUpdateCore. The formatter works on its own
 * thread, so it is suspended before things it uses are freed or replaced.
 */
#include "engine/control/InnerControl.h"

#include <algorithm>
#include <limits>

#include "engine/control/AutoCorrectProviders.h"
#include "engine/control/ControlPainter.h"
#include "engine/control/ToolTipService.h"
#include "engine/control/keyboard/KeyboardController.h"
#include "engine/control/keyboard/KeyboardHandler.h"
#include "engine/control/mouse/MouseController.h"
#include "engine/control/spelling/ControlSpellChecker.h"
#include "engine/control/spelling/SpellCheckerControllers.h"

#include "engine/base/Exceptions.h"
#include "engine/commands/HistoryCommands.h"
#include "engine/commands/HyperlinkCommands.h"
#include "engine/commands/ScrollCommands.h"
#include "engine/commands/TableSelectionCommands.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/CommentPadding.h"
#include "engine/layout/MeasurementAndDrawingStrategy.h"
#include "engine/layout/Page.h"
#include "engine/layout/SpellCheckerController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/model/PieceTable.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/NotificationOptions.h"
#include "engine/server/DocumentChangesHandler.h"
#include "engine/spelling/SpellCheckerManager.h"
#include "engine/tasks/BackgroundThreadUIUpdater.h"
#include "engine/views/Caret.h"
#include "engine/views/DraftView.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/PrintLayoutView.h"
#include "engine/views/RichEditView.h"
#include "engine/views/ScrollController.h"
#include "engine/views/SimpleView.h"
#include "formats/ExportHelper.h"
#include "formats/ExportManagerService.h"
#include "formats/ImportHelper.h"
#include "formats/ImportManagerService.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/ScopeClose.h"
#include "platform/threads/UIThread.h"

namespace zendrel {

using A = TdxDocumentModelChangeAction;

// ---- Views of a control ---------------------------------------------------------

std::unique_ptr<TdxRichEditCustomViewRepository>
TdxRichEditViewRepository::Create(IdxRichEditControl* AControl) {
  // The order of the views does not decide which one starts: CreateViews looks its view up by
  // type.
  auto repository = std::make_unique<TdxRichEditCustomViewRepository>(AControl);
  repository->AddView(Construct<TdxSimpleView>(AControl));
  repository->AddView(Construct<TdxDraftView>(AControl));
  repository->AddView(Construct<TdxPrintLayoutView>(AControl));
  return repository;
}

// ---- Construction -----------------------------------------------------------------

TdxInnerRichEditControl::TdxInnerRichEditControl(IdxInnerRichEditControlOwner* AOwner)
    : TdxInnerRichEditDocumentServer(AOwner) {
  Init(AOwner);
}

TdxInnerRichEditControl::TdxInnerRichEditControl(IdxInnerRichEditControlOwner* AOwner, float ADpiX,
                                                 float ADpiY)
    : TdxInnerRichEditDocumentServer(AOwner, ADpiX, ADpiY) {
  Init(AOwner);
}

TdxInnerRichEditControl::TdxInnerRichEditControl(IdxInnerRichEditControlOwner* AOwner,
                                                 TdxDocumentModel* ADocumentModel)
    : TdxInnerRichEditDocumentServer(AOwner, ADocumentModel) {
  Init(AOwner);
}

// Shared by the constructors. Virtual calls made from here reach this class's versions, not those
// of a derived class still to be constructed, so overridable setup belongs in BeginInitialize.
void TdxInnerRichEditControl::Init(IdxInnerRichEditControlOwner* AOwner) {
  FInnerOwner = AOwner;
  FControlPainter = std::make_unique<TdxRichEditControlPainter>();
  RegisterScrollCommandsForViews();
  RegisterTableSelectionCommandFactories();
  // The server's constructor asked its own default; the control lays out
  // in the background through its active view.
  SetLayoutCalculationMode(GetDefaultLayoutCalculationMode());
}

// The order matters: the worker is held, then listeners and queued calls are dropped, and after
// that the objects they refer to are freed.
TdxInnerRichEditControl::~TdxInnerRichEditControl() {
  // The worker raises events into the layout API's pages and the views,
  // which leave first. While this control is destroyed its owner no longer
  // answers it, so a view cannot reach the worker to hold it: it is held
  // here until it ends with the model layout.
  if (FFormatter)
    FFormatter->SuspendWorkThread();
  if (FSpellCheckerListener)
    TdxSpellCheckerInstance::RemoveListener(FSpellCheckerListener);
  // Queued autocorrect replacements are for this control.
  UIThreadQueue::Instance().Unsubscribe(static_cast<TdxInnerRichEditDocumentServer*>(this));
  if (!IsDisposed())
    BeforeDestruction();
  // Goes through FViews, so it has to come before FreeViews.
  StopFormatting();
  // Its position belongs to a view.
  FDragCaret.reset();
  if (FActiveView)
    UnsubscribeActiveViewEvents();
  // The formatter was built on the active view's formatting controller, so it goes while the views
  // still exist.
  DestroyModelDocumentLayout();
  FreeViews();
  FBackgroundThreadUIUpdater.reset();
  FDeferredChanges.reset();
  FVerticalScrollbar = nullptr;
  FHorizontalScrollbar = nullptr;
}

void TdxInnerRichEditControl::BeginInitialize() {
  // Filled here rather than in the constructor, so that a derived
  // control's RegisterCommands is the one that runs.
  RegisterCommands();
  // After the commands: a shortcut's registration may replace a class.
  FKeyboardController = CreateKeyboardController();
  FMouseController = CreateMouseController();
  TdxInnerRichEditDocumentServer::BeginInitialize();
  // UI updates gather in this updater until TransferDeferredUIUpdates replaces it and passes them
  // on.
  FBackgroundThreadUIUpdater = std::make_unique<TdxDeferredBackgroundThreadUIUpdater>();
}

// Holds the worker while the base class finishes its initialization, then creates the scroll bars,
// the views and the services that need them.
void TdxInnerRichEditControl::EndInitialize() {
  // Remembers whether this call did suspend the worker, so that the resume below is its exact
  // counterpart.
  const bool suspended = FFormatter && FFormatter->SuspendWorkThread();
  {
    // Runs even if the base call throws. The formatter is tested again because the closure runs
    // after that call.
    ScopeClose resume([this, suspended] {
      if (suspended && FFormatter)
        FFormatter->ResumeWorkThread();
    });
    TdxInnerRichEditDocumentServer::EndInitialize();
  }
  FVerticalScrollbar = FInnerOwner->CreateVerticalScrollbar();
  FHorizontalScrollbar = FInnerOwner->CreateHorizontalScrollbar();
  // Activates the starting view and with it creates the formatter, before the spell checker
  // managers are set.
  CreateViews();
  ResetSpellCheckerManagers();
  RegisterAutoCorrectService();
  // A checker registered or unregistered later changes what checks.
  FSpellCheckerListener = TdxSpellCheckerInstance::AddListener([this] { ResetSpellChecker(); });
}

// Works once. With no formatter yet, setting the flag is enough: ActivateNewView starts the
// formatter it creates when the flag is set.
void TdxInnerRichEditControl::StartBackgroundFormatting() {
  if (FBackgroundFormattingStarted)
    return;
  FBackgroundFormattingStarted = true;
  if (FFormatter)
    FFormatter->Start();
}

// Ties the autocorrect and tooltip services of the model to this control. Each is removed before
// it is added, so a second call replaces the earlier registration.
void TdxInnerRichEditControl::RegisterAutoCorrectService() {
  TdxDocumentModel* model = GetDocumentModel();
  if (!model)
    return;
  model->RemoveService(IdxAutoCorrectService::IID);
  IntfPtr<TdxAutoCorrectService> service(new TdxAutoCorrectService(this));
  model->AddService(IdxAutoCorrectService::IID, static_cast<IdxAutoCorrectService*>(service.Get()));
  // The window's hint helper asks it for the tip under the mouse.
  model->RemoveService(IdxToolTipService::IID);
  IntfPtr<TdxToolTipService> tips(new TdxToolTipService(this));
  model->AddService(IdxToolTipService::IID, static_cast<IdxToolTipService*>(tips.Get()));
}

// Stops all views, not just the active one, and then drops the calls still queued for this
// control.
void TdxInnerRichEditControl::StopFormatting() {
  if (FViews)
    for (int32_t i = 0; i < FViews->ViewCount(); ++i)
      FViews->GetView(i)->StopFormatting();
  // The same cast as in InvokeInUIThread, so that what was queued there is found here.
  UIThreadQueue::Instance().Unsubscribe(static_cast<TdxInnerRichEditDocumentServer*>(this));
}

void TdxInnerRichEditControl::SetBackgroundThreadUIUpdater(
    std::unique_ptr<TdxBackgroundThreadUIUpdater> AValue) {
  FBackgroundThreadUIUpdater = std::move(AValue);
}

// Switches from collecting UI updates to posting them, and replays those collected so far. It
// works while the deferred updater is in place, so a second call raises the cast error.
void TdxInnerRichEditControl::TransferDeferredUIUpdates() {
  auto* deferred =
      dynamic_cast<TdxDeferredBackgroundThreadUIUpdater*>(FBackgroundThreadUIUpdater.get());
  if (!deferred)
    throw EInvalidCast(u"Invalid class typecast");
  // Kept until the end of the method because deferred points to this object and its updates are
  // still being read. The new updater is in place before the first replay.
  std::unique_ptr<TdxBackgroundThreadUIUpdater> old = std::move(FBackgroundThreadUIUpdater);
  FBackgroundThreadUIUpdater = std::make_unique<TdxBeginInvokeBackgroundThreadUIUpdater>();
  for (const TdxOwnedProcedure& update : deferred->Updates())
    FBackgroundThreadUIUpdater->UpdateUI(update);
}

// The sender given to event handlers; it is null without an owner.
void* TdxInnerRichEditControl::ControlSender() {
  return Owner() ? Owner()->GetControl() : nullptr;
}

// Counts as enabled while there is no owner to ask.
bool TdxInnerRichEditControl::Enabled() const {
  return FInnerOwner ? FInnerOwner->GetEnabled() : true;
}

// ---- Commands -----------------------------------------------------------------

void TdxInnerRichEditControl::RegisterCommands() {
  for (const TdxRichEditCommandClass& commandClass : InnerControlCommandClasses())
    FCommandTable.RegisterCommand(commandClass);
  // What the control's own Undo, Redo and ClearUndo run.
  FCommandTable.RegisterCommand(CommandClassOf<TdxUndoCommand>());
  FCommandTable.RegisterCommand(CommandClassOf<TdxRedoCommand>());
  FCommandTable.RegisterCommand(CommandClassOf<TdxClearUndoCommand>());
}

// The new object is released from its unique pointer straight into the reference-counted one, so a
// single owner remains.
IntfPtr<TdxRichEditKeyboardController> TdxInnerRichEditControl::CreateKeyboardController() {
  return IntfPtr<TdxRichEditKeyboardController>(
      Construct<TdxRichEditKeyboardController>(this).release());
}

void TdxInnerRichEditControl::DoShortCut(TdxRichEditShortCutEventArgs&) {}

std::unique_ptr<TdxRichEditMouseController> TdxInnerRichEditControl::CreateMouseController() {
  return std::make_unique<TdxRichEditMouseController>(this);
}

void TdxInnerRichEditControl::OnInnerSelectionChanged(void*, TdxEventArgs&) {
  if (FActiveView)
    FActiveView->OnSelectionChanged();
}

// Has the keyboard's default handler flush the text input it still holds. Before BeginInitialize
// there is no controller, and a default handler of another class has nothing to flush; both cases
// do nothing.
void TdxInnerRichEditControl::FlushPendingInput() {
  if (!FKeyboardController)
    return;
  if (auto* handler =
          dynamic_cast<TdxRichEditKeyboardDefaultHandler*>(FKeyboardController->DefaultHandler()))
    handler->FlushPendingTextInput();
}

// Makes a new command for the owner's control on each call, and the caller owns it. The result may
// be null, which RunCommand, CanUndo and CanRedo test for.
std::unique_ptr<TdxRichEditCommand>
TdxInnerRichEditControl::CreateCommand(TdxRichEditCommandId AId) {
  return FCommandTable.CreateCommand(AId, FInnerOwner->GetRichEditControl());
}

void TdxInnerRichEditControl::RegisterCommand(const TdxRichEditCommandClass& AClass) {
  FCommandTable.RegisterCommand(AClass);
}

void TdxInnerRichEditControl::UnregisterCommand(const TdxRichEditCommandClass& AClass) {
  FCommandTable.UnregisterCommand(AClass);
}

// An id for which no command comes back is ignored without an error.
void TdxInnerRichEditControl::RunCommand(TdxRichEditCommandId AId) {
  if (std::unique_ptr<TdxRichEditCommand> command = CreateCommand(AId))
    command->Execute();
}

void TdxInnerRichEditControl::Undo() {
  RunCommand(TdxRichEditCommandId::Undo);
}
void TdxInnerRichEditControl::Redo() {
  RunCommand(TdxRichEditCommandId::Redo);
}
void TdxInnerRichEditControl::ClearUndo() {
  RunCommand(TdxRichEditCommandId::ClearUndo);
}
void TdxInnerRichEditControl::Cut() {
  RunCommand(TdxRichEditCommandId::CutSelection);
}
void TdxInnerRichEditControl::Copy() {
  RunCommand(TdxRichEditCommandId::CopySelection);
}
void TdxInnerRichEditControl::Paste() {
  RunCommand(TdxRichEditCommandId::PasteSelection);
}
// Replaces any earlier drag caret. The pointer returned is not an owning one: it holds until
// DestroyDragCaret or the next call here, and is null without an active view.
TdxDragCaret* TdxInnerRichEditControl::CreateDragCaret() {
  DestroyDragCaret();
  if (TdxRichEditView* view = ActiveView())
    FDragCaret = std::make_unique<TdxDragCaret>(view);
  return FDragCaret.get();
}

void TdxInnerRichEditControl::DestroyDragCaret() {
  if (!FDragCaret)
    return;
  // Read before the caret is hidden, because the last drawing is needed only if it was on screen.
  // That drawing happens with the caret already hidden but still existing, so the owner can take
  // it off the window.
  const bool shown = !FDragCaret->Hidden();
  FDragCaret->SetHidden(true);
  if (shown)
    DrawDragCaret();
  FDragCaret.reset();
}

void TdxInnerRichEditControl::DrawDragCaret() {
  if (FInnerOwner)
    FInnerOwner->DrawDragCaret();
}

void TdxInnerRichEditControl::SelectAll() {
  RunCommand(TdxRichEditCommandId::SelectAll);
}
void TdxInnerRichEditControl::DeselectAll() {
  RunCommand(TdxRichEditCommandId::DeselectAll);
}

// Scrolls vertically, then horizontally, until the caret is in view. The argument is ignored.
void TdxInnerRichEditControl::EnsureCaretVisible(bool) {
  if (!FActiveView || !FInnerOwner)
    return;
  // Inside an update the pages are stale: the end of the update scrolls.
  TdxDocumentModel* model = DocumentModel();
  if (model->IsUpdateLocked()) {
    // OnEndDocumentUpdateCore reads this flag and has the view scroll once the model is unlocked.
    if (TdxDocumentModelDeferredChanges* deferred = model->DeferredChanges())
      deferred->SetEnsureCaretVisible(true);
    return;
  }
  IdxRichEditControl* control = FInnerOwner->GetRichEditControl();
  TdxEnsureCaretVisibleVerticallyCommand(control).Execute();
  TdxEnsureCaretVisibleHorizontallyCommand(control).Execute();
}

// Asks the command itself, so the answer follows the same rules as running it. An unknown command
// counts as not possible.
bool TdxInnerRichEditControl::CanUndo() {
  std::unique_ptr<TdxRichEditCommand> command = CreateCommand(TdxRichEditCommandId::Undo);
  return command && command->CanExecute();
}

bool TdxInnerRichEditControl::CanRedo() {
  std::unique_ptr<TdxRichEditCommand> command = CreateCommand(TdxRichEditCommandId::Redo);
  return command && command->CanExecute();
}

// ---- Views ------------------------------------------------------------------------

TdxRichEditViewType TdxInnerRichEditControl::DefaultViewType() const {
  return TdxRichEditViewType::PrintLayout;
}

// Before a view exists this gives the type chosen for later, or the default type if none was
// chosen.
TdxRichEditViewType TdxInnerRichEditControl::ActiveViewType() const {
  if (FActiveView)
    return FActiveView->Type();
  return FActiveViewTypeBeforeActiveViewCreation.value_or(DefaultViewType());
}

// Without an active view the type is only noted, for CreateViews to pick up. Afterwards a change
// switches at once, while the current type, or one the repository lacks, changes nothing.
void TdxInnerRichEditControl::SetActiveViewType(TdxRichEditViewType AValue) {
  if (!FActiveView) {
    FActiveViewTypeBeforeActiveViewCreation = AValue;
    return;
  }
  if (FActiveView->Type() == AValue)
    return;
  TdxRichEditView* view = FViews ? FViews->GetViewByType(AValue) : nullptr;
  if (!view)
    return;
  ActivateView(view);
  OnUpdateUI();
}

// Builds the repository through the owner and activates the view of the noted or default type. If
// no view has that type, FActiveView stays null and no formatter is created.
void TdxInnerRichEditControl::CreateViews() {
  FViews = FInnerOwner->CreateViewRepository();
  const TdxRichEditViewType type =
      FActiveViewTypeBeforeActiveViewCreation.value_or(DefaultViewType());
  TdxRichEditView* view = FViews ? FViews->GetViewByType(type) : nullptr;
  if (view)
    ActivateViewCore(view);
}

// FActiveView points into the repository, so it is cleared first. Calls queued for the views are
// dropped before the views are destroyed.
void TdxInnerRichEditControl::FreeViews() {
  FActiveView = nullptr;
  if (FViews)
    for (int32_t i = 0; i < FViews->ViewCount(); ++i)
      UIThreadQueue::Instance().Unsubscribe(FViews->GetView(i));
  FViews.reset();
}

// The batch keeps the caret and the scroll bars suspended during the switch, and the closure ends
// it even if the activation throws.
void TdxInnerRichEditControl::ActivateView(TdxRichEditView* AView) {
  BeginUpdate();
  ScopeClose end([this] { EndUpdate(); });
  ActivateViewCore(AView);
}

// Lets the old view go before FActiveView changes. CreateModelDocumentLayout builds on FActiveView
// and does nothing while a formatter exists, so the old formatter must be gone by then.
void TdxInnerRichEditControl::ActivateViewCore(TdxRichEditView* AView) {
  // The first view has no predecessor to take bounds from and starts from a small placeholder,
  // which the owner turns into the real bounds below.
  TRect bounds = FActiveView ? DeactivateView(FActiveView) : TRect{0, 0, 10, 10};
  FActiveView = AView;
  bounds = FInnerOwner->CalculateViewBounds(bounds);
  // Keeps the size and moves the corner to the origin: 5, 7, 105, 57 becomes 0, 0, 100, 50.
  bounds = TRect{0, 0, bounds.Width(), bounds.Height()};
  ActivateNewView(AView, bounds);
  RaiseActiveViewChanged();
  RedrawControl();
  AView->CorrectZoomFactor();
}

// Ends the work of a view and returns its bounds, from which the next view's are calculated. The
// formatter is destroyed here, so the control has none until another view is activated.
TRect TdxInnerRichEditControl::DeactivateView(TdxRichEditView* AView) {
  TdxDocumentModel* model = DocumentModel();
  // Editing outside the main text, as in a header or footer, ends with the view.
  if (model && model->ActivePieceTable() != model->MainPieceTable()) {
    // The model's own switch is one batch; its deferred report follows
    // the one raised here, which must come before ActiveViewChanged.
    model->SetActivePieceTable(model->MainPieceTable(), nullptr);
    AView->OnActivePieceTableChanged();
    RaiseFinishHeaderFooterEditing();
  }
  UnsubscribeActiveViewEvents();
  // The worker formats this view's layout and raises the events the view
  // leaves: it is held from here and ends before the view goes.
  if (FFormatter)
    FFormatter->SuspendWorkThread();
  AView->Deactivate();
  AView->StopFormatting();
  DestroyModelDocumentLayout();
  // The view's own hold ended with that worker: taken again, the view holds
  // the next one on each edit.
  AView->ResumeFormatting();
  return AView->Bounds();
}

// Leaves the control without an active view. The type is noted first, while the view can still
// tell it, so ActiveViewType and a later CreateViews keep to it.
void TdxInnerRichEditControl::DeactivateActiveView() {
  if (!FActiveView)
    return;
  FActiveViewTypeBeforeActiveViewCreation = ActiveViewType();
  DeactivateView(FActiveView);
  FActiveView = nullptr;
}

// Needs FActiveView to be AView already: the formatter is created from FActiveView and is used
// below without a test for null.
void TdxInnerRichEditControl::ActivateNewView(TdxRichEditView* AView, const TRect& ABounds) {
  AView->CorrectZoomFactor();
  FInnerOwner->PrepareActiveView(AView);
  CreateModelDocumentLayout();
  // Set before the start below, so the worker finds its spell checker controller from its first
  // page on.
  FFormatter->SetSpellCheckerController(CreateSpellCheckerController());
  AView->Activate(ABounds);
  // The worker starts after the view is active. Before StartBackgroundFormatting has been called
  // the formatter stays idle.
  if (FBackgroundFormattingStarted)
    FFormatter->Start();
  SubscribeActiveViewEvents();
  // Without a window handle there is nothing to scroll or arrange yet, so both steps are left out.
  if (FInnerOwner->IsHandleAllocated()) {
    AView->EnsureCaretVisible(true);
    FInnerOwner->Resize();
  }
}

// Creates the formatter on the active view's controller. A call while one exists changes nothing,
// so a new view needs DestroyModelDocumentLayout first.
void TdxInnerRichEditControl::CreateModelDocumentLayout() {
  // The model layout is the active view's; there is none before the views.
  if (!FActiveView || FFormatter)
    return;
  if (TdxBoxMeasurer* measurer = MeasurementAndDrawingStrategy()->Measurer())
    measurer->SetPieceTable(DocumentModel()->MainPieceTable());
  FFormatter =
      Construct<TdxBackgroundFormatter>(FActiveView->FormattingController(), TdxCommentPadding());
  FFormatter->PageFormattingComplete().Add(
      this, &TdxInnerRichEditControl::OnFormatterPageFormattingComplete);
}

// Frees the formatter created by CreateModelDocumentLayout; a second call does nothing.
void TdxInnerRichEditControl::DestroyModelDocumentLayout() {
  if (!FFormatter)
    return;
  // The worker raises the event left here: it is held until it has ended.
  FFormatter->SuspendWorkThread();
  FFormatter->PageFormattingComplete().Remove(
      this, &TdxInnerRichEditControl::OnFormatterPageFormattingComplete);
  FFormatter.reset();
}

// Reports the page first and then, if it completed the layout, the document. The formatter's
// worker raises this event, so the code here must not assume the UI thread.
void TdxInnerRichEditControl::OnFormatterPageFormattingComplete(
    void*, TdxPageFormattingCompleteEventArgs& AArgs) {
  RaisePageFormatted(AArgs.Page()->PageIndex());
  if (AArgs.DocumentFormattingComplete())
    RaiseDocumentFormatted();
}

// Belongs to the active view, so the result is null while there is none and must not be kept
// across a change of view.
TdxDocumentFormattingController* TdxInnerRichEditControl::FormattingController() const {
  return FActiveView ? FActiveView->FormattingController() : nullptr;
}

TdxDocumentLayout* TdxInnerRichEditControl::ModelDocumentLayout() const {
  return FActiveView ? FActiveView->DocumentLayout() : nullptr;
}

// The events added here must match those removed in UnsubscribeActiveViewEvents, or a view left
// behind would go on calling this control.
void TdxInnerRichEditControl::SubscribeActiveViewEvents() {
  FActiveView->ZoomChanging().Add(this, &TdxInnerRichEditControl::OnActiveViewZoomChanging);
  FActiveView->ZoomChanged().Add(this, &TdxInnerRichEditControl::OnActiveViewZoomChanged);
  FActiveView->BackColorChanged().Add(this, &TdxInnerRichEditControl::OnActiveViewBackColorChanged);
}

void TdxInnerRichEditControl::UnsubscribeActiveViewEvents() {
  if (!FActiveView)
    return;
  FActiveView->ZoomChanging().Remove(this, &TdxInnerRichEditControl::OnActiveViewZoomChanging);
  FActiveView->ZoomChanged().Remove(this, &TdxInnerRichEditControl::OnActiveViewZoomChanged);
  FActiveView->BackColorChanged().Remove(this,
                                         &TdxInnerRichEditControl::OnActiveViewBackColorChanged);
}

// Opens a batch that OnActiveViewZoomChanged closes. The view has to raise the two events in
// pairs, otherwise the batch stays open and resizes and redraws keep waiting.
void TdxInnerRichEditControl::OnActiveViewZoomChanging(void*, TdxEventArgs&) {
  BeginUpdate();
  FInnerOwner->OnZoomChanging();
}

void TdxInnerRichEditControl::OnActiveViewZoomChanged(void*, TdxEventArgs&) {
  {
    // Closes the batch from OnActiveViewZoomChanging, even if the resize throws. The block ends
    // before the event is raised, so handlers run after this batch level is closed.
    ScopeClose end([this] { EndUpdate(); });
    FInnerOwner->Resize();
    UpdateVerticalScrollBar(false);
  }
  FOnZoomChanged.Invoke(ControlSender());
}

void TdxInnerRichEditControl::OnActiveViewBackColorChanged(void*, TdxEventArgs&) {
  FInnerOwner->OnBackColorChanged();
}

void TdxInnerRichEditControl::RedrawControl() {
  FInnerOwner->RedrawAll();
}

void TdxInnerRichEditControl::UpdateVerticalScrollBar(bool AAvoidJump) {
  if (!FActiveView)
    return;
  // Pages placed on the UI thread reach the bar at once; what waits here is
  // the worker's growing page count, which the periodic refresh hands over
  // unless the thumb would run ahead of where it stands (the layout's end
  // and any scroll from the bar still bring it there).
  if (AAvoidJump)
    FActiveView->VerticalScrollController()->ScrollBarAdapter()->SynchronizeScrollBarAvoidJump();
  else
    FActiveView->EnsureVerticalScrollBarSynchronized();
}

void TdxInnerRichEditControl::EnsureImagesLoadComplete() {
  DocumentModel()->EnsureImagesLoadComplete();
}

// Pairs with EndDocumentRendering. Both go to the active view, so it should not be switched
// between the two calls.
void TdxInnerRichEditControl::BeginDocumentRendering() {
  if (FActiveView)
    FActiveView->BeginDocumentRendering();
}

void TdxInnerRichEditControl::EndDocumentRendering() {
  if (FActiveView)
    FActiveView->EndDocumentRendering();
}

void TdxInnerRichEditControl::RaiseVisiblePagesChanged() {
  FOnVisiblePagesChanged.Invoke(ControlSender());
}

// ---- The end of an update ------------------------------------------------------------

TdxDocumentModelPosition
TdxInnerRichEditControl::NotifyDocumentLayoutChanged(TdxPieceTable* APieceTable,
                                                     TdxDocumentModelDeferredChanges* AChanges,
                                                     TdxDocumentLayoutResetType AResetType) {
  // Nothing is reset without a view or with type None, and the caller learns this from an
  // invalidated position.
  if (AResetType == TdxDocumentLayoutResetType::None || !FActiveView) {
    TdxDocumentModelPosition none(APieceTable);
    none.Invalidate();
    return none;
  }
  TdxControlDocumentChangesHandler handler(FActiveView, FFormatter.get());
  return handler.NotifyDocumentChanged(APieceTable, AChanges, false, AResetType);
}

void TdxInnerRichEditControl::ClearMouseActiveObject() {
  if (FMouseController)
    FMouseController->SetActiveObject(nullptr);
}

void TdxInnerRichEditControl::OnBeginDocumentUpdateCore() {
  if (FActiveView)
    FActiveView->OnBeginDocumentUpdate();
}

// Brings the view up to date after a model update: layout first, then selection and caret, then
// the owner, and the deferred events last, so that their handlers meet a view that has already
// caught up.
void TdxInnerRichEditControl::OnEndDocumentUpdateCore(TdxDocumentUpdateCompleteEventArgs& AArgs) {
  const TdxDocumentModelChangeActions actions = ProcessEndDocumentUpdateChangeActions(AArgs);
  if (!FActiveView)
    return;
  // An update postponed to idle time resets nothing now.
  if (!AArgs.DeferredChanges()->ChangeActions().Contains(A::PerformActionsOnIdle))
    UpdateModelDocumentLayout(AArgs);
  // Skipped while the model is still locked by another update.
  if (!DocumentModel()->IsUpdateLocked()) {
    // The view drops the caret's typing formatting with the rest when the
    // actions ask for it: it follows the text the caret now stands in.
    if (actions.Contains(A::ResetSelectionLayout) || actions.Contains(A::ValidateSelectionInterval))
      FActiveView->ProcessSelectionChanges(actions);
    else if (actions.Contains(A::ResetCaretInputPositionFormatting) && FActiveView->CaretPosition())
      FActiveView->CaretPosition()->ResetInputPosition();
    // Drops the anchors of the visible pages, so the view does not hold on to its old place in the
    // document.
    if (actions.Contains(A::ScrollToBeginOfDocument))
      FActiveView->PageViewInfoGenerator()->ResetAnchors();
  }
  // Closes what OnBeginDocumentUpdateCore opened on the view, and does so even if the model is
  // still locked.
  FActiveView->OnEndDocumentUpdate();
  if (!DocumentModel()->IsUpdateLocked()) {
    FInnerOwner->OnDeferredChangeActions(actions);
    // The request may come from EnsureCaretVisible, which sets this flag when called inside an
    // update.
    if (AArgs.DeferredChanges()->EnsureCaretVisible())
      FActiveView->EnsureCaretVisible(true);
  }
  RaiseDeferredEvents(actions);
}

void TdxInnerRichEditControl::RaiseDeferredEvents(
    const TdxDocumentModelChangeActions& AChangeActions) {
  TdxInnerRichEditDocumentServer::RaiseDeferredEvents(AChangeActions);
  // After the base class has raised its events: autocorrect may have changed the text, and the
  // caret has to be placed in the result.
  if (AChangeActions.Contains(A::ApplyAutoCorrect) && FActiveView)
    FActiveView->UpdateCaretPosition();
}

// With ForceResize the owner's full resize runs in place of the ruler updates. Otherwise each
// ruler flag triggers its own update, and several may run in one call.
void TdxInnerRichEditControl::ProcessDeferredEvents(
    const TdxDocumentModelChangeActions& AChangeActions) {
  if (AChangeActions.Contains(A::ForceResize))
    FInnerOwner->ResizeCore();
  else {
    if (AChangeActions.Contains(A::ResetRuler))
      FInnerOwner->UpdateRulers();
    if (AChangeActions.Contains(A::ForceResetHorizontalRuler))
      FInnerOwner->UpdateHorizontalRuler();
    if (AChangeActions.Contains(A::ForceResetVerticalRuler))
      FInnerOwner->UpdateVerticalRuler();
  }
  TdxInnerRichEditDocumentServer::ProcessDeferredEvents(AChangeActions);
}

// ---- The server's own batch ------------------------------------------------------------

void TdxInnerRichEditControl::OnFirstBeginUpdateCore() {
  // Exists only while a batch is open. RaiseUpdateUIOrDefer takes a non-null record as the sign
  // that a request has to wait.
  FDeferredChanges = std::make_unique<TdxRichEditControlDeferredChanges>();
  FInnerOwner->SuspendCaret();
  // The bars are created in EndInitialize, so a batch opened before that finds none.
  if (FHorizontalScrollbar)
    FHorizontalScrollbar->BeginUpdate();
  if (FVerticalScrollbar)
    FVerticalScrollbar->BeginUpdate();
}

void TdxInnerRichEditControl::OnLastEndUpdateCore() {
  // Taken first: what the record asks for runs outside the batch.
  std::unique_ptr<TdxRichEditControlDeferredChanges> changes = std::move(FDeferredChanges);
  // Both bars leave their update before the resize below, so it works with bars that respond
  // again.
  if (FVerticalScrollbar)
    FVerticalScrollbar->EndUpdate();
  if (FHorizontalScrollbar)
    FHorizontalScrollbar->EndUpdate();
  if (!changes)
    return;
  if (changes->Resize()) {
    // The batch may close while the model ends its update, when the worker
    // lays out again: it is held while the window rearranges the view.
    if (FActiveView) {
      TdxRichEditView::TSuspendFormattingGuard guard(FActiveView);
      FInnerOwner->Resize();
    } else
      FInnerOwner->Resize();
  }
  // Comes after the resize, so the redraw shows the new arrangement. A change of the selection
  // alone asks for the narrower redraw.
  if (changes->Redraw()) {
    if (changes->RedrawAction() == TdxRefreshAction::Selection)
      FInnerOwner->RedrawWithAction(TdxRefreshAction::Selection);
    else
      FInnerOwner->RedrawAfterEndUpdate();
  }
  FInnerOwner->RestoreCaret();
  // The last step, so handlers see a control that is resized, redrawn and has its caret back. The
  // requests made during the batch end in this one event.
  if (changes->RaiseUpdateUI())
    RaiseUpdateUI();
}

// ---- States and UI updates ---------------------------------------------------------------

void TdxInnerRichEditControl::SetReadOnly(bool AValue) {
  // Setting the same value again raises no event and leaves spell checking alone.
  if (FReadOnly == AValue)
    return;
  FReadOnly = AValue;
  OnReadOnlyChanged();
}

// Spell checking comes first: IsSpellCheckerAvailable asks whether the control is editable, so the
// controller and the managers have to be chosen again before handlers hear of the change.
void TdxInnerRichEditControl::OnReadOnlyChanged() {
  ResetSpellChecker();
  FOnReadOnlyChanged.Invoke(ControlSender());
  OnUpdateUI();
}

void TdxInnerRichEditControl::SetOvertype(bool AValue) {
  if (FOvertype == AValue)
    return;
  FOvertype = AValue;
  OnOvertypeChanged();
}

void TdxInnerRichEditControl::OnOvertypeChanged() {
  FOnOvertypeChanged.Invoke(ControlSender());
  OnUpdateUI();
}

// With FUpdateUIOnIdle set the request only leaves a mark, and PerformActionsOnIdle answers any
// number of marks with one update. Otherwise it goes on at once.
void TdxInnerRichEditControl::OnUpdateUI() {
  if (FUpdateUIOnIdle)
    FForceUpdateUIOnIdle = true;
  else
    RaiseUpdateUIOrDefer();
}

// Inside a batch the request is recorded and raised by OnLastEndUpdateCore, so ten requests there
// give one event.
void TdxInnerRichEditControl::RaiseUpdateUIOrDefer() {
  if (FDeferredChanges)
    FDeferredChanges->SetRaiseUpdateUI(true);
  else
    RaiseUpdateUI();
}

void TdxInnerRichEditControl::PerformActionsOnIdle() {
  TdxInnerRichEditDocumentServer::PerformActionsOnIdle();
  if (FForceUpdateUIOnIdle) {
    // Cleared before the event, so a handler that asks for another update marks the next idle time
    // instead of having its request wiped out.
    FForceUpdateUIOnIdle = false;
    RaiseUpdateUIOrDefer();
  }
}

TFont TdxInnerRichEditControl::Font() const {
  return FInnerOwner ? FInnerOwner->GetFont() : TFont();
}

// Takes the colour and the font from the control separately, each only if the owner says so; a
// property not taken keeps its value.
void TdxInnerRichEditControl::ApplyFontAndForeColorCore(TdxCharacterProperties* AProperties) {
  if (!FInnerOwner)
    return;
  if (FInnerOwner->GetUseControlForeColor())
    AProperties->SetForeColor(Font().Color());
  if (FInnerOwner->GetUseControlFont())
    FInnerOwner->ApplyFont(AProperties, Font());
}

void TdxInnerRichEditControl::RaiseDocumentProtectionChanged() {
  TdxInnerRichEditDocumentServer::RaiseDocumentProtectionChanged();
  // Protection decides what may be edited, so the controller's checking state is reset along with
  // it. There is no formatter before a view is active.
  if (FFormatter && FFormatter->SpellCheckerController())
    FFormatter->SpellCheckerController()->Reset();
}

// With a view, the base class's change is framed by two calls that let the view drop its old pages
// and start anew. Without one, the change and its event are all there is to do.
void TdxInnerRichEditControl::ChangeLayoutUnit(TdxDocumentLayoutUnit AValue) {
  if (!FActiveView) {
    TdxInnerRichEditDocumentServer::ChangeLayoutUnit(AValue);
    FOnLayoutUnitChanged.Invoke(ControlSender());
    return;
  }
  {
    // The pages are thrown away and the layout starts again: the worker
    // must not lay out meanwhile.
    TdxRichEditView::TSuspendFormattingGuard guard(FActiveView);
    // Must precede the base call, while the view's measures are still in the old unit.
    FActiveView->OnLayoutUnitChanging();
    TdxInnerRichEditDocumentServer::ChangeLayoutUnit(AValue);
    FOnLayoutUnitChanged.Invoke(ControlSender());
    FActiveView->OnLayoutUnitChanged();
  }
  // After the guard, so the worker is no longer held by it. The bounds come first, since rulers,
  // scroll bars and the redraw build on them.
  FInnerOwner->UpdateViewBounds(true);
  FInnerOwner->UpdateRulers();
  UpdateVerticalScrollBar(false);
  FActiveView->UpdateHorizontalScrollBar();
  FInnerOwner->Redraw();
}

void TdxInnerRichEditControl::RecreateMeasurementAndDrawingStrategy() {
  TdxInnerRichEditDocumentServer::RecreateMeasurementAndDrawingStrategy();
  // The measurer belongs to the strategy just recreated, so it has to be given the main piece
  // table again, as CreateModelDocumentLayout does for the first one.
  if (TdxBoxMeasurer* measurer = MeasurementAndDrawingStrategy()->Measurer())
    measurer->SetPieceTable(DocumentModel()->MainPieceTable());
  if (FFormatter)
    FFormatter->OnNewMeasurementAndDrawingStrategyChanged();
}

// ---- Spell checking -----------------------------------------------------------------------

bool TdxInnerRichEditControl::IsSpellCheckerAvailable() const {
  return RegisteredCustomSpellChecker() && IsEditable();
}

// A syntax check service of the model comes before spelling, even if a spell checker is
// registered. With neither available an empty controller is returned, so the result is not null.
std::unique_ptr<TdxSpellCheckerControllerBase>
TdxInnerRichEditControl::CreateSpellCheckerController() {
  TdxDocumentModel* model = DocumentModel();
  if (model)
    if (IntfPtr<IdxSyntaxCheckService> syntax = model->GetService<IdxSyntaxCheckService>())
      return std::make_unique<TdxSyntaxCheckController>(this, syntax.Get());
  if (IsSpellCheckerAvailable())
    return std::make_unique<TdxSpellCheckerController>(this);
  return std::make_unique<TdxEmptySpellCheckerController>();
}

// Swaps the controller inside a document update of the formatter, which the closure ends even if
// creating the new one throws. Before a view is active there is nothing to swap, as
// ActivateNewView sets the controller itself.
void TdxInnerRichEditControl::ResetSpellCheckerController() {
  if (!FFormatter)
    return;
  FFormatter->BeginDocumentUpdate();
  ScopeClose end([this] { FFormatter->EndDocumentUpdate(); });
  FFormatter->SetSpellCheckerController(CreateSpellCheckerController());
}

// Chooses the controller and the managers again and resets the secondary layout. It runs when a
// checker is registered or unregistered and when the read-only state changes.
void TdxInnerRichEditControl::ResetSpellChecker() {
  TdxDocumentModel* model = DocumentModel();
  if (!model)
    return;
  {
    model->BeginUpdate();
    ScopeClose end([model] { model->EndUpdate(); });
    ResetSpellCheckerController();
    ResetSpellCheckerManagers();
    // From 0 to MaxInt covers the whole main piece table, whatever its length.
    model->MainPieceTable()->ApplyChangesCore(
        TdxDocumentModelChangeActions{A::ResetSecondaryLayout}, 0, MaxInt);
  }
  // Follows the inner block, so the model update opened there has ended before the redraw.
  RedrawControl();
}

// ---- Options ----------------------------------------------------------------------------------

void TdxInnerRichEditControl::ApplyToWholeDocument(const TdxDocumentModelChangeActions& AActions) {
  ApplyChangesCorePieceTable(AActions);
}

// Translates changed options into model change actions, then handles spelling, fonts, the owner
// and the UI in that order.
void TdxInnerRichEditControl::OnOptionsChanged(
    void* ASender, const TdxRichEditNotificationOptionsChangedArgs& AArgs) {
  TdxInnerRichEditDocumentServer::OnOptionsChanged(ASender, AArgs);
  using O = TdxRichEditOptionsAction;
  const TdxRichEditOptionsActions& changed = AArgs.Actions();
  auto any = [&changed](std::initializer_list<O> AActions) {
    for (O action : AActions)
      if (changed.Contains(action))
        return true;
    return false;
  };
  // An initializer list only refers to its elements, and these live as long as the reactions
  // array. A Reaction must not be copied out to outlive it.
  struct Reaction {
    std::initializer_list<O> Options;
    TdxDocumentModelChangeActions Actions;
  };
  // The full set, for options that alter the text lines themselves: all primary layout is reset,
  // and selection, caret formatting and rulers follow.
  const TdxDocumentModelChangeActions primary{A::Redraw, A::ResetAllPrimaryLayout,
                                              A::ResetSelectionLayout,
                                              A::ResetCaretInputPositionFormatting, A::ResetRuler};
  // Each row ties a group of options to what a change in it requires. Showing tab characters needs
  // a redraw, for instance, while hidden text needs the layout built again.
  const Reaction reactions[] = {
      {{O::HighlightColor, O::HighlightMode}, primary},
      {{O::BookmarkColor, O::BookmarkVisibility}, {A::Redraw, A::ResetSecondaryLayout}},
      {{O::RangePermissionsColor, O::RangePermissionsVisibility},
       {A::Redraw, A::ResetSecondaryLayout}},
      {{O::ParagraphMark, O::Space, O::TabCharacter}, {A::Redraw}},
      {{O::HiddenText}, primary},
      {{O::ShowLeftIndent, O::ShowRightIndent, O::ShowTabs}, {A::Redraw, A::ResetRuler}},
      {{O::ParagraphFormatting, O::ParagraphTabs, O::Sections, O::Tables},
       {A::Redraw, A::ResetRuler}},
      {{O::AuthenticationEMail, O::AuthenticationGroup, O::AuthenticationUserName},
       {A::Redraw, A::ResetSecondaryLayout, A::ResetSelectionLayout,
        A::ResetCaretInputPositionFormatting, A::ResetUncheckedIntervals}},
  };
  // Rows do not exclude each other. If HiddenText and Space change together, the full set is
  // applied first and the plain redraw after it.
  for (const Reaction& reaction : reactions)
    if (any(reaction.Options))
      ApplyToWholeDocument(reaction.Actions);
  // Which language a text is checked in may change: every text is checked
  // again.
  if (any({O::AutoDetectDocumentCulture}))
    ResetSpellCheckOfEveryPieceTable();
  if (any({O::FontSource, O::ForeColorSource}))
    ApplyFontAndForeColor();
  // The owner applies the options after the model has received its actions.
  FInnerOwner->ApplyChangedOptions(AArgs);
  OnUpdateUI();
}

void TdxInnerRichEditControl::ResetSpellCheckOfEveryPieceTable() {
  TdxDocumentModel* model = DocumentModel();
  if (!model)
    return;
  // Goes through the piece tables the model lists, not just the main text, and skips those of
  // another class. The run range includes both ends: three runs give 0 to 2.
  for (TdxCustomPieceTable* custom : model->GetPieceTables(false))
    if (auto* pieceTable = dynamic_cast<TdxPieceTable*>(custom))
      model->ResetSpellCheck(pieceTable, 0, pieceTable->Runs()->Count() - 1, false);
}

// ---- Scrolling ----------------------------------------------------------------------------------

void TdxInnerRichEditControl::ScrollToCaret(float ARelativeVerticalPosition) {
  if (!FActiveView || !FInnerOwner)
    return;
  // The batch joins the vertical and the horizontal scroll, so the window is rearranged once at
  // its end.
  BeginUpdate();
  ScopeClose end([this] { EndUpdate(); });
  IdxRichEditControl* control = FInnerOwner->GetRichEditControl();
  TdxEnsureCaretVisibleVerticallyCommand vertical(control);
  // Has to be set before Execute, because it tells the command where in the view the caret should
  // come to stand.
  vertical.SetRelativeCaretPosition(ARelativeVerticalPosition);
  vertical.Execute();
  TdxEnsureCaretVisibleHorizontallyCommand(control).Execute();
}

int64_t TdxInnerRichEditControl::VerticalScrollValue() const {
  return FActiveView ? FActiveView->VerticalScrollController()->ScrollBarAdapter()->Value() : 0;
}

// Scrolls the controller to an absolute value and then tells the view, which would otherwise still
// stand at the old place.
void TdxInnerRichEditControl::SetVerticalScrollValue(int64_t AValue) {
  if (!FActiveView)
    return;
  FActiveView->VerticalScrollController()->ScrollToAbsolutePosition(AValue);
  FActiveView->OnVerticalScroll();
}

int64_t TdxInnerRichEditControl::VerticalScrollPosition() const {
  return VerticalScrollValue();
}

// Scrolls by the distance from the current position through a command, not by setting the bar:
// going from 1000 to 400 gives an offset of -600.
void TdxInnerRichEditControl::SetVerticalScrollPosition(int64_t AValue) {
  if (!FActiveView || !FInnerOwner)
    return;
  TdxScrollVerticallyByPhysicalOffsetEnsurePageGenerationCommand command(
      FInnerOwner->GetRichEditControl());
  // The command takes a 32-bit offset. A greater distance is cut to the limit instead of wrapping
  // round to the opposite direction, so one call may stop short of AValue.
  command.SetPhysicalOffset(static_cast<int32_t>(
      std::clamp<int64_t>(AValue - VerticalScrollPosition(), std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max())));
  command.Execute();
}

// ---- Hyperlinks ---------------------------------------------------------------------------------

bool TdxInnerRichEditControl::IsHyperlinkModifierKeysPress() {
  // The keys must match exactly: if the option asks for Ctrl, then Ctrl with Shift does not count.
  return Options()->Hyperlinks()->ModifierFlags() == GetModifierKeys();
}

// The result tells whether a handler marked the click as handled.
bool TdxInnerRichEditControl::RaiseHyperlinkClick(TdxRichEditHyperlinkClickEventArgs& AArgs) {
  FOnHyperlinkClick.Invoke(ControlSender(), AArgs);
  return AArgs.Handled();
}

// Created on first use and kept by the control. Callers get a plain pointer, and get null whenever
// no custom checker is registered, even if the object was made earlier.
IdxControlSpellChecker* TdxInnerRichEditControl::SpellChecker() {
  if (!RegisteredCustomSpellChecker())
    return nullptr;
  if (!FControlSpellChecker)
    FControlSpellChecker = std::make_unique<TdxControlSpellChecker>(this);
  return FControlSpellChecker.get();
}

// The call is queued under this control, so StopFormatting and the destructor can drop it before
// it touches an object that is gone.
void TdxInnerRichEditControl::InvokeInUIThread(std::function<void()> AProcedure) {
  UIThreadQueue::Instance().EnqueueInvokeInUIThread(
      static_cast<TdxInnerRichEditDocumentServer*>(this), std::move(AProcedure));
}

// Returns true if the click was used, by an event handler or by following the link, and false if
// the caller should treat it as an ordinary click.
bool TdxInnerRichEditControl::OnHyperlinkClick(TdxField* AField, bool ACheckModifiers) {
  if (!AField)
    return false;
  // The document API's hyperlink object comes with the API; until then the
  // arguments carry the field.
  TdxRichEditHyperlinkFieldClickEventArgs args(AField, GetModifierKeys());
  if (RaiseHyperlinkClick(args))
    return true;
  // Tested after the event, so handlers hear of the click even if the modifier keys are not held.
  if (ACheckModifiers && !IsHyperlinkModifierKeysPress())
    return false;
  TdxFollowHyperlinkCommand(FInnerOwner->GetRichEditControl(), AField).Execute();
  return true;
}

// ---- Loading and saving through the dialogs
// ---------------------------------------------------------

void TdxInnerRichEditControl::LoadDocument() {
  LoadDocument(Owner() ? Owner()->GetControl() : nullptr);
}

void TdxInnerRichEditControl::LoadDocument(void* AParent) {
  LoadDocumentWithDialog(AParent);
}

// False means the dialog gave no file, and the document stays as it is. A failed load raises
// instead.
bool TdxInnerRichEditControl::LoadDocumentWithDialog(void* AParent) {
  TdxDocumentImportHelper helper(DocumentModel());
  IntfPtr<IdxDocumentImportManagerService> service =
      DocumentModel()->GetService<IdxDocumentImportManagerService>();
  std::unique_ptr<TdxImportSource> source =
      helper.InvokeImportDialog(AParent, Supports<IdxImportManagerService>(service.Get()));
  // No source was chosen, which is not an error.
  if (!source)
    return false;
  // The reason a file was refused names the file, as an open from the
  // command line does: the dialog is gone when the message shows.
  try {
    LoadDocument(source->FileName(), source->Importer()->Format());
  } catch (const EdxRichEditException& AError) {
    throw EdxRichEditException(source->FileName() + u": " + AError.Message());
  }
  return true;
}

bool TdxInnerRichEditControl::SaveDocumentAs() {
  return SaveDocumentAs(Owner() ? Owner()->GetControl() : nullptr);
}

// Asks for a file name and format, then saves. False means that no target was chosen and nothing
// was written.
bool TdxInnerRichEditControl::SaveDocumentAs(void* AParent) {
  TdxDocumentExportHelper helper(DocumentModel());
  IntfPtr<IdxDocumentExportManagerService> service =
      DocumentModel()->GetService<IdxDocumentExportManagerService>();
  std::unique_ptr<TdxExportTarget> target =
      helper.InvokeExportDialog(AParent, Supports<IdxExportManagerService>(service.Get()));
  if (!target)
    return false;
  SaveDocument(target->FileName(), target->Exporter()->Format());
  return true;
}

bool TdxInnerRichEditControl::SaveDocument() {
  return SaveDocument(Owner() ? Owner()->GetControl() : nullptr);
}

bool TdxInnerRichEditControl::SaveDocument(void* AParent) {
  TdxDocumentSaveOptions* options = DocumentModel()->DocumentSaveOptions();
  // The dialog is skipped only if saving to the current name is allowed, the name is not empty and
  // the format is known. A document without a name goes to SaveDocumentAs.
  if (options->CanSaveToCurrentFileName() && !options->CurrentFileName().empty() &&
      options->CurrentFormat() != TdxRichEditDocumentFormat::Undefined) {
    SaveDocument(options->CurrentFileName(), options->CurrentFormat());
    return true;
  }
  return SaveDocumentAs(AParent);
}

// Without an available checker the piece table gets the model's empty manager, so the caller can
// initialize whatever comes back in the same way.
std::unique_ptr<TdxRichEditSpellCheckerManager>
TdxInnerRichEditControl::CreateSpellCheckerManager(TdxPieceTable* APieceTable) {
  if (IsSpellCheckerAvailable())
    return std::make_unique<TdxRichEditSpellCheckerManager>(APieceTable);
  return DocumentModel()->CreateEmptySpellCheckerManager(APieceTable);
}

// Gives each piece table a manager that fits the current checker. It runs at the end of the
// initialization and again on each ResetSpellChecker.
void TdxInnerRichEditControl::ResetSpellCheckerManagers() {
  TdxDocumentModel* model = DocumentModel();
  if (!model)
    return;
  // The worker may be checking pages with the managers about to be freed
  // (the views start it before this runs at the end of the initialization).
  TdxWorkThreadSuspension held(FFormatter.get());
  for (TdxCustomPieceTable* custom : model->GetPieceTables(false))
    if (auto* pieceTable = dynamic_cast<TdxPieceTable*>(custom)) {
      pieceTable->SetSpellCheckerManager(CreateSpellCheckerManager(pieceTable));
      // Called through the piece table, because the manager has been handed over to it in the line
      // before.
      pieceTable->SpellCheckerManager()->Initialize();
    }
}

} // namespace zendrel
