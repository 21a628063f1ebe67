/*
 * Runs a document model on behalf of an owner, which supplies the options and the measuring
 * strategy and takes delivery of batches of change events. BeginInitialize creates or adopts the
 * model and subscribes to it, and EndInitialize, which relies on that model, adds the strategy,
 * the layout service and, in Automatic mode, a background formatter. When a model update ends, the
 * server resets the stale part of the layout while the formatter is paused and then hands the
 * gathered change actions to the owner; ProcessDeferredEvents turns such a set into events.
 * Loading tries candidate formats in turn on one stream, and saving and mail merge go through the
 * export service.
 */
#include "engine/server/DocumentServer.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/FileDialogs.h"
#include "engine/base/Messages.h"
#include "engine/fields/MailMergeHelper.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/GdiBoxMeasurer.h"
#include "engine/layout/MeasurementAndDrawingStrategy.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/TableWidthsMeasurer.h"
#include "engine/layoutapi/DocumentLayoutApi.h"
#include "engine/layoutapi/PagePainter.h"
#include "engine/model/CalculateDocumentVariableEventArgs.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/PieceTable.h"
#include "engine/numbering/NumberingListHelper.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/server/DocumentApiFactory.h"
#include "engine/server/DocumentChangesHandler.h"
#include "engine/server/DocumentServerLayoutService.h"
#include "engine/server/InternalDocumentServer.h"
#include "engine/server/ServerLayoutProvider.h"
#include "engine/views/PrintLayoutView.h"
#include "engine/views/ViewPainter.h"
#include "formats/ExportHelper.h"
#include "formats/ImportManagerService.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Graphics.h"
#include "platform/io/Files.h"
#include "platform/io/Stream.h"
#include "platform/threads/UIThread.h"

namespace zendrel {

// ---- TdxWorkerRaisedEvent ---------------------------------------------------

TdxWorkerRaisedEvent::THandlerId TdxWorkerRaisedEvent::Add(THandler AHandler) {
  // The lock covers both the list and the id counter, so handlers can be added on one thread while
  // another raises the event.
  std::lock_guard<std::mutex> lock(FLock);
  // The counter only grows, so removing a handler does not free its id for a later one. The
  // handler sits behind a shared pointer so that Invoke can keep it alive by copying the pointer.
  FHandlers.emplace_back(++FNextId, std::make_shared<THandler>(std::move(AHandler)));
  return FNextId;
}

// An unknown id matches nothing and leaves the list as it is. An Invoke already running on another
// thread works from its own copy of the list, so a handler may still be called after this returns;
// what the handler uses has to outlive that call.
void TdxWorkerRaisedEvent::Remove(THandlerId AId) {
  std::lock_guard<std::mutex> lock(FLock);
  std::erase_if(FHandlers, [AId](const auto& AEntry) { return AEntry.first == AId; });
}

// The answer may be out of date once the lock is released. That does no harm to a caller that goes
// on to Invoke, which takes its own copy and does nothing for an empty list.
bool TdxWorkerRaisedEvent::Empty() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FHandlers.empty();
}

// Copies the list under the lock and calls the handlers outside it. A handler may therefore add or
// remove handlers of this same event; with the lock still held that would deadlock, since
// std::mutex is not recursive. A handler added during the call first runs at the next one.
void TdxWorkerRaisedEvent::Invoke(void* ASender, TdxEventArgs& AArgs) {
  std::vector<std::shared_ptr<THandler>> snapshot;
  {
    std::lock_guard<std::mutex> lock(FLock);
    snapshot.reserve(FHandlers.size());
    for (const auto& entry : FHandlers)
      snapshot.push_back(entry.second);
  }
  // Handlers run in the order they were added, and an exception from one of them skips the rest.
  // The copied pointers keep a handler alive even if it removes itself while running.
  for (const auto& handler : snapshot)
    (*handler)(ASender, AArgs);
}

// ---- The owner as the tables see it -------------------------------------------

class TdxInnerRichEditDocumentServer::TDocumentServerOwner
    : public NonCountedObject,
      public IdxInnerRichEditDocumentServerOwner {
public:
  // Only the pointer is kept. The server creates and owns this object, so the pointer stays valid
  // for as long as the object is reached through the server.
  explicit TDocumentServerOwner(TdxInnerRichEditDocumentServer* AServer) : FServer(AServer) {}

  IntfPtr<IdxRichEditDocumentContainer>
  CreateDocumentContainer(TdxCustomDocumentModel* ADocumentModel) override {
    return TdxInternalRichEditDocumentServer::CreateContainer(ADocumentModel);
  }
  std::unique_ptr<IdxMeasurementAndDrawingStrategy>
  CreateMeasurementAndDrawingStrategy(TdxDocumentModel* ADocumentModel) override {
    // The real owner makes the strategy and this adapter wraps it for measuring table widths, so
    // tables measure through the same owner as the rest of the server.
    return std::make_unique<TdxTableWidthsMeasurementStrategy>(
        FServer->Owner()->CreateMeasurementAndDrawingStrategy(ADocumentModel));
  }

private:
  TdxInnerRichEditDocumentServer* FServer;
};

// Hands out the adapter, not FOwner. The server keeps ownership, so the pointer must not be used
// after the server is gone.
IdxInnerRichEditDocumentServerOwner* TdxInnerRichEditDocumentServer::DocumentServerOwner() const {
  return FDocumentServerOwner.get();
}

// ---- Construction -----------------------------------------------------------

TdxInnerRichEditDocumentServer::TdxInnerRichEditDocumentServer(IdxDocumentServerOwner* AOwner) {
  // Without an explicit resolution the model class's global DPI values are used.
  Init(AOwner, TdxCustomDocumentModel::GetDpiX(), TdxCustomDocumentModel::GetDpiY());
}

TdxInnerRichEditDocumentServer::TdxInnerRichEditDocumentServer(IdxDocumentServerOwner* AOwner,
                                                               float ADpiX, float ADpiY) {
  Init(AOwner, ADpiX, ADpiY);
}

TdxInnerRichEditDocumentServer::TdxInnerRichEditDocumentServer(IdxDocumentServerOwner* AOwner,
                                                               TdxDocumentModel* ADocumentModel) {
  Init(AOwner, TdxCustomDocumentModel::GetDpiX(), TdxCustomDocumentModel::GetDpiY());
  // The adopted model stays the caller's and has to outlive the server, whose destructor still
  // unsubscribes from it. The DPI values stored by Init do not touch this model; they are used
  // only when CreateDocumentModelCore builds another one, such as the template.
  FExistingDocumentModel = ADocumentModel;
}

void TdxInnerRichEditDocumentServer::Init(IdxDocumentServerOwner* AOwner, float ADpiX,
                                          float ADpiY) {
  FOwner = AOwner;
  FDocumentServerOwner = std::make_unique<TDocumentServerOwner>(this);
  FDpiX = ADpiX;
  FDpiY = ADpiY;
  // Only recorded at this point: there is no model yet, and EndInitialize is what builds the
  // layout for the recorded mode.
  FLayoutCalculationMode = GetDefaultLayoutCalculationMode();
}

// Takes the server down from the users of the model to the model itself: first the layout and its
// worker, then the API document, the options and the model subscriptions, and the owned model
// after them. Moving the model forward would leave the formatter or the unsubscribing code with a
// freed object.
TdxInnerRichEditDocumentServer::~TdxInnerRichEditDocumentServer() {
  // The layout API object goes first, in BeforeDestruction (run here unless
  // it ran already).
  if (!FIsDisposed)
    BeforeDestruction();
  DestroyModelDocumentLayout();
  FNativeDocument.Reset();
  if (FOptions) {
    UnsubscribeOptionsEvents();
    FOptions.reset();
  }
  // The model is null if BeginInitialize never ran; then there is nothing to unsubscribe from.
  if (FDocumentModel) {
    // The layout service serves this server only.
    IntfPtr<IdxDocumentLayoutService> service =
        FDocumentModel->GetService<IdxDocumentLayoutService>();
    // Several servers can share one adopted model, and AddServices replaces whatever layout
    // service is there. If server A and then server B were initialized on a model, the service
    // found here belongs to B; A's destructor sees another Server() and leaves it in place.
    if (auto own = dynamic_cast<TdxDocumentServerLayoutService*>(service.Get());
        own && own->Server() == this) {
      own->Unsubscribe();
      FDocumentModel->RemoveService(IdxDocumentLayoutService::IID);
    }
    // Matters most for an adopted model, which lives on and would otherwise call a destroyed
    // server at its next change.
    UnsubscribeDocumentModelEvents();
  }
  FDocumentDeferredChanges.reset();
  FDocumentDeferredChangesOnIdle.reset();
  // Null for an adopted model, so that one is not freed. FDocumentModel is a plain pointer and
  // must not be used below this line.
  FOwnedDocumentModel.reset();
  FDocumentModelAccessor.reset();
  FMeasurementAndDrawingStrategy.reset();
  FBatchUpdateHelper.reset();
  FOwnedDocumentModelTemplate.reset();
}

// May run ahead of the destructor, which calls it only if FIsDisposed is still false. From here on
// RaiseDeferredEventsCore drops the batches it receives.
void TdxInnerRichEditDocumentServer::BeforeDestruction() {
  // The layout API's pages go before the layout they read (a control's
  // views end before this server's destructor runs).
  ReleaseDocumentLayout();
  // Under the monitor, so that a deferred batch either ran before or sees
  // the flag.
  {
    MonitorLock lock(FMonitor);
    FIsDisposed = true;
  }
  // Tests the field instead of calling NativeDocument(), which would create an API document just
  // to finalize it. With no factory registered the document is simply released later.
  if (FNativeDocument)
    if (IdxDocumentApiFactory* factory = DocumentApiFactory())
      factory->FinalizeNativeDocument(FNativeDocument.Get());
}

// The order matters. The batch helper has to exist before the model's events are subscribed,
// because OnBeginDocumentUpdate calls BeginUpdate, which uses the helper without a test. The
// accessor and the subscriptions need the model in turn.
void TdxInnerRichEditDocumentServer::BeginInitialize() {
  FBatchUpdateHelper = std::make_unique<TdxBatchUpdateHelper>(this);
  FThreadId = std::this_thread::get_id();
  FDocumentModel = CreateDocumentModel();
  FDocumentModelAccessor = std::make_unique<TdxDocumentModelAccessor>(FDocumentModel);
  SubscribeDocumentModelEvents();
  FOptions = CreateOptions();
}

void TdxInnerRichEditDocumentServer::EndInitialize() {
  // Removing before adding leaves the handler registered once, whether or not it was registered
  // before; a second registration would handle each options change twice.
  UnsubscribeOptionsEvents();
  SubscribeOptionsEvents();
  // Needs the model from BeginInitialize, since the owner makes the strategy for that model.
  RecreateMeasurementAndDrawingStrategy();
  AddServices();
  // In Manual mode no layout and no worker are created, and ModelDocumentLayout() stays null until
  // the mode changes.
  if (FLayoutCalculationMode == TdxCalculationModeType::Automatic)
    CreateModelDocumentLayout();
}

void TdxInnerRichEditDocumentServer::AddServices() {
  // Replaces the model's own layout service: adding keeps an existing one.
  FDocumentModel->RemoveService(IdxDocumentLayoutService::IID);
  IntfPtr<TdxDocumentServerLayoutService> service(new TdxDocumentServerLayoutService(this));
  FDocumentModel->AddService(IdxDocumentLayoutService::IID,
                             static_cast<IdxDocumentLayoutService*>(service.Get()));
}

// Ownership is settled here: a model created by the server goes into FOwnedDocumentModel, while an
// adopted one leaves that field null. The rest of the class works through the plain pointer and
// need not tell the two apart.
TdxDocumentModel* TdxInnerRichEditDocumentServer::CreateDocumentModel() {
  if (FExistingDocumentModel)
    return FExistingDocumentModel;
  FOwnedDocumentModel = CreateDocumentModelCore();
  return FOwnedDocumentModel.get();
}

std::unique_ptr<TdxDocumentModel> TdxInnerRichEditDocumentServer::CreateDocumentModelCore() {
  return Construct<TdxDocumentModel>(FDpiX, FDpiY);
}

std::unique_ptr<TdxDocumentModel> TdxInnerRichEditDocumentServer::CreateDocumentModelTemplate() {
  // Always a model of its own: setting the content of a server's existing
  // model would replace the document the user is editing.
  std::unique_ptr<TdxDocumentModel> owned = CreateDocumentModelCore();
  // The guard below uses this plain pointer because it runs after the return statement has handed
  // over the unique pointer. The model itself is alive then, owned by the result.
  TdxDocumentModel* model = owned.get();
  model->BeginSetContent();
  // Closes the BeginSetContent bracket also when inserting the lists throws.
  ScopeClose end([model] {
    model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
  });
  // The unit converter and the default tab width come from the server's own document, so the
  // template's lists are laid out in that document's measures.
  TdxDefaultNumberingListHelper::InsertNumberingLists(
      model, FDocumentModel->UnitConverter(),
      FDocumentModel->DocumentSettings()->DefaultTabWidth());
  return owned;
}

// Built on first use and kept until the server is destroyed. It reads the server's model for its
// measures, so BeginInitialize must have run.
TdxDocumentModel* TdxInnerRichEditDocumentServer::DocumentModelTemplate() {
  if (!FDocumentModelTemplate) {
    FOwnedDocumentModelTemplate = CreateDocumentModelTemplate();
    // If CreateDocumentModelTemplate gives no model, the adopted one stands in. Without either,
    // the pointer stays null and the next call tries again.
    FDocumentModelTemplate =
        FOwnedDocumentModelTemplate ? FOwnedDocumentModelTemplate.get() : FExistingDocumentModel;
  }
  return FDocumentModelTemplate;
}

// ---- Properties -------------------------------------------------------------

TdxDocumentFormattingController* TdxInnerRichEditDocumentServer::FormattingController() const {
  return FFormattingController.get();
}

// Null in Manual mode and before the layout is built, so callers have to test it, as
// UpdateModelDocumentLayout does.
TdxDocumentLayout* TdxInnerRichEditDocumentServer::ModelDocumentLayout() const {
  return FModelDocumentLayout.get();
}

// Before BeginInitialize there is no model and the mode is only recorded for EndInitialize. Later
// the change acts at once: Manual tears the layout and its worker down, another mode builds them.
void TdxInnerRichEditDocumentServer::SetLayoutCalculationMode(TdxCalculationModeType AValue) {
  if (FLayoutCalculationMode == AValue)
    return;
  FLayoutCalculationMode = AValue;
  if (!FDocumentModel)
    return;
  if (AValue == TdxCalculationModeType::Manual)
    DestroyModelDocumentLayout();
  else
    CreateModelDocumentLayout();
}

TdxDocumentLayoutUnit TdxInnerRichEditDocumentServer::LayoutUnit() const {
  return FDocumentModel->LayoutUnit();
}

// Skips an unchanged unit, because a change rebuilds the measuring strategy and lays out the whole
// document again. It reads the model without a test, so BeginInitialize must have run.
void TdxInnerRichEditDocumentServer::SetLayoutUnit(TdxDocumentLayoutUnit AValue) {
  if (LayoutUnit() != AValue)
    ChangeLayoutUnit(AValue);
}

// Opens three nested updates and lets the guards close them in reverse order: formatter, model,
// server. The worker is thus kept from formatting with a unit and a strategy that do not yet
// match, and the server's update ends last, after the model has processed its changes.
void TdxInnerRichEditDocumentServer::ChangeLayoutUnit(TdxDocumentLayoutUnit AValue) {
  BeginUpdate();
  ScopeClose endServer([this] { EndUpdate(); });
  FDocumentModel->BeginUpdate();
  ScopeClose endModel([this] { FDocumentModel->EndUpdate(); });
  BeginFormatterUpdate();
  ScopeClose endFormatter([this] { EndFormatterUpdate(); });
  FDocumentModel->SetLayoutUnit(AValue);
  // Has to follow SetLayoutUnit: it creates the strategy anew, and that strategy should be built
  // for the new unit. The next line notifies the new strategy, not the one just replaced.
  ResetMeasurementAndDrawingStrategy();
  FMeasurementAndDrawingStrategy->OnLayoutUnitChanged();
}

// Without a model there is nothing to lose, so the answer is false and CanCloseWithoutQuery allows
// closing.
bool TdxInnerRichEditDocumentServer::Modified() const {
  return FDocumentModel && FDocumentModel->InternalAPI()->Modified();
}

void TdxInnerRichEditDocumentServer::SetModified(bool AValue) {
  if (FDocumentModel)
    FDocumentModel->InternalAPI()->SetModified(AValue);
}

// Before BeginInitialize there is no model: the text getters here then return an empty string, and
// the setters drop the value they are given.
String TdxInnerRichEditDocumentServer::Text() const {
  return FDocumentModel ? FDocumentModel->InternalAPI()->Text() : String();
}
void TdxInnerRichEditDocumentServer::SetText(const String& AValue) {
  if (FDocumentModel)
    FDocumentModel->InternalAPI()->SetText(AValue);
}
String TdxInnerRichEditDocumentServer::RtfText() const {
  return FDocumentModel ? FDocumentModel->InternalAPI()->RtfText() : String();
}
void TdxInnerRichEditDocumentServer::SetRtfText(const String& AValue) {
  if (FDocumentModel)
    FDocumentModel->InternalAPI()->SetRtfText(AValue);
}
String TdxInnerRichEditDocumentServer::HtmlText() const {
  return FDocumentModel ? FDocumentModel->InternalAPI()->HtmlText() : String();
}
void TdxInnerRichEditDocumentServer::SetHtmlText(const String& AValue) {
  if (FDocumentModel)
    FDocumentModel->InternalAPI()->SetHtmlText(AValue);
}

bool TdxInnerRichEditDocumentServer::IsDocumentProtected() const {
  return FDocumentModel && FDocumentModel->ProtectionProperties()->EnforceProtection();
}

// The first event goes out while FMeasurementUnit still holds the old unit, so its handlers can
// read values in it; the second follows once the field and the API document have switched. Setting
// the current unit again raises neither.
void TdxInnerRichEditDocumentServer::SetMeasurementUnit(TdxRichEditDocumentUnit AValue) {
  if (FMeasurementUnit == AValue)
    return;
  RaiseUnitChanging();
  FMeasurementUnit = AValue;
  // Looks at the field directly, so a unit change does not create an API document nobody has asked
  // for yet; one created later starts after the change.
  if (FNativeDocument)
    if (IdxDocumentApiFactory* factory = DocumentApiFactory())
      factory->UnitsChanged(FNativeDocument.Get());
  RaiseUnitChanged();
}

// The Document unit is shown to users as inches; the other units are passed through as they are.
TdxRichEditDocumentUnit TdxInnerRichEditDocumentServer::UIUnit() const {
  return FMeasurementUnit == TdxRichEditDocumentUnit::Document ? TdxRichEditDocumentUnit::Inch
                                                               : FMeasurementUnit;
}

// Created on first request and kept. Without a registered factory the result is null and nothing
// is stored, so a call made after registration succeeds.
IInterface* TdxInnerRichEditDocumentServer::NativeDocument() {
  if (!FNativeDocument)
    FNativeDocument = CreateNativeDocument();
  return FNativeDocument.Get();
}

IntfPtr<IInterface> TdxInnerRichEditDocumentServer::CreateNativeDocument() {
  IdxDocumentApiFactory* factory = DocumentApiFactory();
  return factory ? factory->CreateNativeDocument(this) : nullptr;
}

// Created on first request, and null when neither the owner nor the server provides a layout.
// ReleaseDocumentLayout frees it before the model layout it reads.
TdxRichEditDocumentLayout* TdxInnerRichEditDocumentServer::DocumentLayout() {
  if (!FDocumentLayout)
    FDocumentLayout = CreateDocumentLayout();
  return FDocumentLayout.get();
}

std::unique_ptr<TdxRichEditDocumentLayout> TdxInnerRichEditDocumentServer::CreateDocumentLayout() {
  // An owner that provides layouts itself comes first. The server's own provider is used only if
  // the owner does not and ProvidesOwnLayout() allows it.
  auto* provider = dynamic_cast<IdxRichEditDocumentLayoutProvider*>(Owner());
  if (!provider && ProvidesOwnLayout()) {
    // Kept in a field because the layout object receives the provider as a plain pointer; a local
    // provider would be gone when the layout object first used it.
    if (!FOwnLayoutProvider)
      FOwnLayoutProvider = std::make_unique<TdxServerLayoutProvider>(this);
    provider = FOwnLayoutProvider.get();
  }
  return provider ? std::make_unique<TdxRichEditDocumentLayout>(provider) : nullptr;
}

// Without a window nobody can be asked: the reader tries the password the
// document was given (as a model without a handler does), and a wrong or
// missing one fails the load with the reader's message. Declining instead
// would end the load silently, which a caller without a window cannot tell
// from an empty document.
bool TdxInnerRichEditDocumentServer::OnEncryptionPasswordQuery(void*, String&) {
  return true;
}

// ---- Batch updates ----------------------------------------------------------

bool TdxInnerRichEditDocumentServer::IsUpdateLocked() {
  // Can be asked before BeginInitialize, when it answers false. BeginUpdate, EndUpdate and
  // CancelUpdate use the helper untested and need BeginInitialize to have run.
  return FBatchUpdateHelper && FBatchUpdateHelper->IsUpdateLocked();
}
void TdxInnerRichEditDocumentServer::BeginUpdate() {
  FBatchUpdateHelper->BeginUpdate();
}
void TdxInnerRichEditDocumentServer::EndUpdate() {
  FBatchUpdateHelper->EndUpdate();
}
void TdxInnerRichEditDocumentServer::CancelUpdate() {
  FBatchUpdateHelper->CancelUpdate();
}

// Pauses the background formatter for a change to the model and must be paired with
// EndFormatterUpdate. Without a formatter, as in Manual mode, there is no worker to pause and both
// do nothing.
void TdxInnerRichEditDocumentServer::BeginFormatterUpdate() {
  if (FFormatter)
    FFormatter->BeginDocumentUpdate();
}

void TdxInnerRichEditDocumentServer::EndFormatterUpdate() {
  if (FFormatter)
    FFormatter->EndDocumentUpdate();
}

// ---- Model layout -----------------------------------------------------------

void TdxInnerRichEditDocumentServer::CreateModelDocumentLayout() {
  // Built from the bottom up, since each object gets the one before it as a plain pointer:
  // graphics, measurer, provider, layout, controller, formatter. They are kept in fields so that
  // they live as long as the objects using them, and DestroyModelDocumentLayout releases them in
  // the opposite order.
  FGraphics = std::make_unique<TdxGraphics>();
  FMeasurer = std::make_unique<TdxGdiBoxMeasurer>(FDocumentModel, FGraphics.get());
  FMeasurer->SetPieceTable(FDocumentModel->MainPieceTable());
  FMeasurerProvider =
      IntfPtr<TdxExplicitBoxMeasurerProvider>(new TdxExplicitBoxMeasurerProvider(FMeasurer.get()));
  FModelDocumentLayout =
      std::make_unique<TdxDocumentLayout>(FDocumentModel, FMeasurerProvider.Get());
  FFormattingController = Construct<TdxPrintLayoutViewDocumentFormattingController>(
      FModelDocumentLayout.get(), FDocumentModel->MainPieceTable());
  FFormatter = Construct<TdxBackgroundFormatter>(FFormattingController.get(), TdxCommentPadding());
  FFormatter->PageFormattingComplete().Add(
      this, &TdxInnerRichEditDocumentServer::OnPageFormattingComplete);
  // Started only after the page handler is in place; a worker started earlier could complete a
  // page without the server hearing of it.
  FFormatter->Start();
}

void TdxInnerRichEditDocumentServer::ReleaseDocumentLayout() {
  // The worker raises the page event the layout API handles as it completes
  // a page: it is held while the layout API goes, or its handler would run
  // on a freed object.
  TdxWorkThreadSuspension held(IsUIThread() ? FFormatter.get() : nullptr);
  FDocumentLayout.reset();
}

// Can be called when nothing was built, or twice: resetting an empty pointer does nothing. Both
// the destructor and the switch to Manual mode rely on that.
void TdxInnerRichEditDocumentServer::DestroyModelDocumentLayout() {
  if (FFormatter) {
    {
      // The worker raises the event as it completes a page: it is held
      // while the handler leaves.
      TdxWorkThreadSuspension held(IsUIThread() ? FFormatter.get() : nullptr);
      FFormatter->PageFormattingComplete().Remove(
          this, &TdxInnerRichEditDocumentServer::OnPageFormattingComplete);
    }
    // The formatter goes before the controller, layout and measurer released below, because it
    // works through them.
    FFormatter.reset();
  }
  FFormattingController.reset();
  FModelDocumentLayout.reset();
  FMeasurerProvider = nullptr;
  FMeasurer.reset();
  FGraphics.reset();
}

void TdxInnerRichEditDocumentServer::OnPageFormattingComplete(
    void*, TdxPageFormattingCompleteEventArgs& AArgs) {
  // Runs on the thread that completes the page, normally the formatter's worker, so handlers of
  // both events must not count on the UI thread. The page that finishes the document raises its
  // page event first and the document event after it.
  RaisePageFormatted(AArgs.Page()->PageIndex());
  if (AArgs.DocumentFormattingComplete())
    RaiseDocumentFormatted();
}

// Picks one reset for a whole set of actions by testing the widest first. A set with both
// ResetAllPrimaryLayout and ResetFinalFormatting gives AllPrimaryLayout; testing in another order
// would keep pages that are out of date. The names do not map one to one: ResetSecondaryLayout
// already resets the primary layout from the position, and SecondaryLayout comes from
// ResetFinalFormatting.
TdxDocumentLayoutResetType TdxInnerRichEditDocumentServer::CalculateDocumentLayoutResetType(
    const TdxDocumentModelChangeActions& AActions) {
  if (AActions.Contains(TdxDocumentModelChangeAction::ResetAllPrimaryLayout))
    return TdxDocumentLayoutResetType::AllPrimaryLayout;
  if (AActions.Contains(TdxDocumentModelChangeAction::ResetPrimaryLayout) ||
      AActions.Contains(TdxDocumentModelChangeAction::ResetSecondaryLayout))
    return TdxDocumentLayoutResetType::PrimaryLayoutFormPosition;
  if (AActions.Contains(TdxDocumentModelChangeAction::ResetFinalFormatting))
    return TdxDocumentLayoutResetType::SecondaryLayout;
  return TdxDocumentLayoutResetType::None;
}

void TdxInnerRichEditDocumentServer::UpdateModelDocumentLayout(
    TdxDocumentUpdateCompleteEventArgs& AArgs) {
  TdxDocumentLayout* layout = ModelDocumentLayout();
  // No layout, as in Manual mode, means nothing can be stale.
  if (!layout)
    return;
  TdxDocumentModelDeferredChanges* changes = AArgs.DeferredChanges();
  const TdxDocumentLayoutResetType resetType =
      CalculateDocumentLayoutResetType(changes->ChangeActions());
  if (FLayoutCalculationMode == TdxCalculationModeType::Automatic) {
    // The formatter is told of the change even when nothing is reset. The call also comes before
    // the page search, because it may remove pages and FindRestartPageIndex has to count those
    // that are left.
    const TdxDocumentModelPosition from =
        NotifyDocumentLayoutChanged(FDocumentModel->MainPieceTable(), changes, resetType);
    if (resetType == TdxDocumentLayoutResetType::None)
      return;
    RaiseDocumentLayoutInvalidated(FindRestartPageIndex(layout, from));
  } else if (resetType != TdxDocumentLayoutResetType::None) {
    // Outside Automatic mode the formatter is not notified here and no restart position is known,
    // so the layout is reported as invalid from the first page.
    RaiseDocumentLayoutInvalidated(0);
  }
}

// Returns the index of the first page that has to be formatted again. Suppose pages start at 0,
// 100 and 200. For position 150 the search ends with low = 2, and page 1 is the answer if it
// reaches to 199. For position 250, with the last page complete and ending at 240, low is 3 and so
// is the answer: the page still to come.
int32_t
TdxInnerRichEditDocumentServer::FindRestartPageIndex(TdxDocumentLayout* ALayout,
                                                     const TdxDocumentModelPosition& AFrom) {
  // The last page starting at or before the position; past it when that
  // page is complete and ends before the position (the reset removed the
  // pages from there on).
  TdxPageCollection* pages = ALayout->Pages();
  TdxPieceTable* pieceTable = FDocumentModel->MainPieceTable();
  int32_t low = 0;
  int32_t high = pages->Count();
  // Finds how many pages start at or before the position, which relies on the pages being ordered
  // by start. When the loop ends, pages below low start at or before the position and pages from
  // low on start after it.
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (pages->GetItem(middle)->GetFirstPosition(pieceTable).LogPosition() <= AFrom.LogPosition())
      low = middle + 1;
    else
      high = middle;
  }
  // Either there are no pages or the position lies before the first one; both restart at page 0.
  if (low == 0)
    return 0;
  TdxPage* page = pages->GetItem(low - 1);
  // An incomplete page is still being filled, so its last position says nothing about where it
  // will end, and the restart stays on that page.
  if (page->PrimaryFormattingComplete() &&
      page->GetLastPosition(pieceTable).LogPosition() < AFrom.LogPosition())
    return low;
  return low - 1;
}

TdxDocumentModelPosition TdxInnerRichEditDocumentServer::NotifyDocumentLayoutChanged(
    TdxPieceTable* APieceTable, TdxDocumentModelDeferredChanges* AChanges,
    TdxDocumentLayoutResetType AResetType) {
  // The handler lives for this call only and works on the server's formatter. It returns the
  // position from which the layout is stale, which the caller turns into a page index.
  TdxServerDocumentChangesHandler handler(FFormatter.get());
  return handler.NotifyDocumentChanged(APieceTable, AChanges, false, AResetType);
}

TdxDocumentLayout*
TdxInnerRichEditDocumentServer::CalculatePrintDocumentLayout(TdxInnerRichEditDocumentServer*) {
  // Printing reuses the background layout, so it works only where that layout exists; in Manual
  // mode the call raises an error instead of returning null.
  TdxDocumentLayout* layout = ModelDocumentLayout();
  if (!layout)
    RaiseNotImplemented();
  return layout;
}

// ---- Model notifications ----------------------------------------------------

void* TdxInnerRichEditDocumentServer::Sender() {
  // The sender that most events report: the owner's control, or null without an owner. The three
  // layout events pass the server itself instead.
  return FOwner ? FOwner->GetControl() : nullptr;
}

// The handlers are registered under this object, which is what lets UnsubscribeDocumentModelEvents
// use RemoveAll(this). An event added here needs its line there too, or a model that outlives the
// server would call a destroyed object.
void TdxInnerRichEditDocumentServer::SubscribeDocumentModelEvents() {
  using S = TdxInnerRichEditDocumentServer;
  TdxDocumentModel* m = FDocumentModel;
  m->BeginDocumentUpdate().Add(this, &S::OnBeginDocumentUpdate);
  m->EndDocumentUpdate().Add(this, &S::OnEndDocumentUpdate);
  m->InnerSelectionChanged().Add(this, &S::OnInnerSelectionChanged);
  m->SelectionChanged().Add(this, &S::OnSelectionChanged);
  m->InnerContentChanged().Add(this, &S::OnInnerContentChanged);
  m->ContentChanged().Add(this, &S::OnContentChanged);
  m->ModifiedChanged().Add(this, &S::OnModifiedChanged);
  m->BeforeExport().Add(this, &S::OnBeforeExport);
  m->AfterExport().Add(this, &S::DoAfterExport);
  m->BeforeImport().Add(this, &S::OnBeforeImport);
  m->DocumentCleared().Add(this, &S::OnDocumentCleared);
  m->InvalidFormatException().Add(this, &S::OnInvalidFormatException);
  m->CalculateDocumentVariable().Add(this, &S::OnCalculateDocumentVariable);
  m->MailMergeStarted().Add(this, &S::OnMailMergeStarted);
  m->MailMergeRecordStarted().Add(this, &S::OnMailMergeRecordStarted);
  m->MailMergeRecordFinished().Add(this, &S::OnMailMergeRecordFinished);
  m->MailMergeFinished().Add(this, &S::OnMailMergeFinished);
  m->MailMergeGetTargetDocument().Add(this, &S::OnMailMergeGetTargetDocument);
  m->PageBackgroundChanged().Add(this, &S::OnPageBackgroundChanged);
  // A single callback, not a list of handlers. It captures this object, so unsubscribing clears it
  // by setting null.
  m->SetOnEncryptionPasswordQuery([this](void* ASender, String& APassword) {
    return OnEncryptionPasswordQuery(ASender, APassword);
  });
}

void TdxInnerRichEditDocumentServer::UnsubscribeDocumentModelEvents() {
  TdxDocumentModel* m = FDocumentModel;
  m->BeginDocumentUpdate().RemoveAll(this);
  m->EndDocumentUpdate().RemoveAll(this);
  m->InnerSelectionChanged().RemoveAll(this);
  m->SelectionChanged().RemoveAll(this);
  m->InnerContentChanged().RemoveAll(this);
  m->ContentChanged().RemoveAll(this);
  m->ModifiedChanged().RemoveAll(this);
  m->BeforeExport().RemoveAll(this);
  m->AfterExport().RemoveAll(this);
  m->BeforeImport().RemoveAll(this);
  m->DocumentCleared().RemoveAll(this);
  m->InvalidFormatException().RemoveAll(this);
  m->CalculateDocumentVariable().RemoveAll(this);
  m->MailMergeStarted().RemoveAll(this);
  m->MailMergeRecordStarted().RemoveAll(this);
  m->MailMergeRecordFinished().RemoveAll(this);
  m->MailMergeFinished().RemoveAll(this);
  m->MailMergeGetTargetDocument().RemoveAll(this);
  m->PageBackgroundChanged().RemoveAll(this);
  m->SetOnEncryptionPasswordQuery(nullptr);
}

void TdxInnerRichEditDocumentServer::OnSelectionChanged(void*, TdxEventArgs&) {
  RaiseSelectionChanged();
  OnUpdateUI();
}

void TdxInnerRichEditDocumentServer::OnBeginDocumentUpdate(void*, TdxEventArgs&) {
  // A fresh holder for this update; RaiseDeferredEvents adds actions to it while the model is
  // locked, and OnEndDocumentUpdate frees it.
  FDocumentDeferredChanges = std::make_unique<TdxDocumentDeferredChanges>();
  BeginUpdate();
  // The server's own worker stays off the model until the update ends.
  BeginFormatterUpdate();
  OnBeginDocumentUpdateCore();
}

void TdxInnerRichEditDocumentServer::OnEndDocumentUpdate(
    void*, TdxDocumentUpdateCompleteEventArgs& AArgs) {
  // The guards fix the order on the way out, also after an exception: the formatter resumes first,
  // since its guard sits in the inner block, then the server's update ends, and the holder is
  // freed last. The core work runs before all of this, so the layout is reset while the worker is
  // still paused.
  ScopeClose free([this] { FDocumentDeferredChanges.reset(); });
  ScopeClose end([this] { EndUpdate(); });
  {
    ScopeClose resume([this] { EndFormatterUpdate(); });
    OnEndDocumentUpdateCore(AArgs);
  }
}

void TdxInnerRichEditDocumentServer::OnEndDocumentUpdateCore(
    TdxDocumentUpdateCompleteEventArgs& AArgs) {
  // The actions are settled first, then the layout is reset, and only then do events go out, so
  // that handlers do not see pages the update has made stale.
  const TdxDocumentModelChangeActions actions = ProcessEndDocumentUpdateChangeActions(AArgs);
  // An update postponed to idle time resets nothing now.
  if (!AArgs.DeferredChanges()->ChangeActions().Contains(
          TdxDocumentModelChangeAction::PerformActionsOnIdle))
    UpdateModelDocumentLayout(AArgs);
  // For an update postponed to idle time this set is empty.
  RaiseDeferredEvents(actions);
}

TdxDocumentModelChangeActions TdxInnerRichEditDocumentServer::ProcessEndDocumentUpdateChangeActions(
    TdxDocumentUpdateCompleteEventArgs& AArgs) {
  TdxDocumentModelDeferredChanges* changes = AArgs.DeferredChanges();
  TdxDocumentModelChangeActions actions = changes->ChangeActions();
  // Gathers postponed updates into one set of actions and one run range that covers them. After
  // one update on runs 3 to 5 and another on runs 8 to 9, the range covers 3 to 9, including the
  // untouched runs between.
  if (actions.Contains(TdxDocumentModelChangeAction::PerformActionsOnIdle)) {
    if (!FDocumentDeferredChangesOnIdle)
      FDocumentDeferredChangesOnIdle = std::make_unique<TdxDocumentDeferredChanges>();
    TdxDocumentDeferredChanges* idle = FDocumentDeferredChangesOnIdle.get();
    TdxDocumentModelChangeActions gathered = idle->ChangeActions() + actions;
    // Without this, replaying the gathered actions in PerformActionsOnIdle would end an update
    // that is itself marked for idle time, and the work would be postponed again without end.
    gathered.Exclude(TdxDocumentModelChangeAction::PerformActionsOnIdle);
    idle->SetChangeActions(gathered);
    idle->SetStartRunIndex(std::min(idle->StartRunIndex(), changes->ChangeStart().RunIndex()));
    idle->SetEndRunIndex(std::max(idle->EndRunIndex(), changes->ChangeEnd().RunIndex()));
    return TdxDocumentModelChangeActions();
  }
  // Done here while OnBeginDocumentUpdate still has the worker paused and before events go out.
  // ProcessDeferredEvents applies the font again just before it raises the matching event.
  if (actions.Contains(TdxDocumentModelChangeAction::RaiseEmptyDocumentCreated) ||
      actions.Contains(TdxDocumentModelChangeAction::RaiseDocumentLoaded))
    ApplyFontAndForeColor();
  return actions;
}

void TdxInnerRichEditDocumentServer::PerformActionsOnIdle() {
  if (!FDocumentDeferredChangesOnIdle)
    return;
  // Takes the holder out of the field before applying it. Changes postponed while these are
  // applied then gather in a new holder instead of being mixed into, or freed with, the one in
  // use. A second call with nothing gathered returns above.
  std::unique_ptr<TdxDocumentDeferredChanges> idle = std::move(FDocumentDeferredChangesOnIdle);
  FDocumentModel->BeginUpdate();
  ScopeClose end([this] { FDocumentModel->EndUpdate(); });
  FDocumentModel->MainPieceTable()->ApplyChangesCore(idle->ChangeActions(), idle->StartRunIndex(),
                                                     idle->EndRunIndex());
}

void TdxInnerRichEditDocumentServer::ApplyChangesCorePieceTable(
    const TdxDocumentModelChangeActions& AActions) {
  BeginUpdate();
  ScopeClose endServer([this] { EndUpdate(); });
  FDocumentModel->BeginUpdate();
  ScopeClose endModel([this] { FDocumentModel->EndUpdate(); });
  // Run 0 to MaxInt stands for the whole main text, whatever its number of runs.
  FDocumentModel->MainPieceTable()->ApplyChangesCore(AActions, 0, MaxInt);
}

void TdxInnerRichEditDocumentServer::OnContentChanged(void*, TdxEventArgs&) {
  RaiseContentChangedCore(false, false);
}

// The first flag holds back the four text format events, and the second leaves the UI refresh to a
// caller that is going to do it anyway.
void TdxInnerRichEditDocumentServer::RaiseContentChangedCore(bool ASuppressBindingNotifications,
                                                             bool ASuppressUpdateUI) {
  RaiseContentChanged();
  if (!ASuppressBindingNotifications)
    RaiseTextChanged();
  if (!ASuppressUpdateUI)
    OnUpdateUI();
}

void TdxInnerRichEditDocumentServer::RaiseTextChanged() {
  RaiseRtfTextChanged();
  RaiseHtmlTextChanged();
  RaiseOpenXmlBytesChanged();
  RaisePlainTextChanged();
}

void TdxInnerRichEditDocumentServer::OnModifiedChanged(void*, TdxEventArgs&) {
  RaiseModifiedChanged();
  OnUpdateUI();
}

void TdxInnerRichEditDocumentServer::OnCalculateDocumentVariable(
    void*, TdxCalculateDocumentVariableEventArgs& AArgs) {
  RaiseCalculateDocumentVariable(AArgs);
}
void TdxInnerRichEditDocumentServer::OnMailMergeStarted(void*, TdxMailMergeStartedEventArgs& A) {
  RaiseMailMergeStarted(A);
}
void TdxInnerRichEditDocumentServer::OnMailMergeRecordStarted(
    void*, TdxMailMergeRecordStartedEventArgs& A) {
  RaiseMailMergeRecordStarted(A);
}
void TdxInnerRichEditDocumentServer::OnMailMergeRecordFinished(
    void*, TdxMailMergeRecordFinishedEventArgs& A) {
  RaiseMailMergeRecordFinished(A);
}
void TdxInnerRichEditDocumentServer::OnMailMergeFinished(void*, TdxMailMergeFinishedEventArgs& A) {
  RaiseMailMergeFinished(A);
}
void TdxInnerRichEditDocumentServer::OnMailMergeGetTargetDocument(
    void*, TdxMailMergeGetTargetDocumentEventArgs& A) {
  RaiseMailMergeGetTargetDocument(A);
}
void TdxInnerRichEditDocumentServer::OnPageBackgroundChanged(void*, TdxEventArgs&) {
  RaisePageBackgroundChanged();
}
void TdxInnerRichEditDocumentServer::OnBeforeExport(void*, TdxBeforeExportEventArgs& A) {
  RaiseBeforeExport(A);
}
void TdxInnerRichEditDocumentServer::DoAfterExport(void*, TdxEventArgs&) {
  RaiseAfterExport();
}
void TdxInnerRichEditDocumentServer::OnBeforeImport(void*, TdxBeforeImportEventArgs& A) {
  RaiseBeforeImport(A);
}
void TdxInnerRichEditDocumentServer::OnDocumentCleared(void*, TdxEventArgs& A) {
  RaiseInitializeDocument(A);
}
void TdxInnerRichEditDocumentServer::OnInvalidFormatException(
    void*, TdxRichEditInvalidFormatExceptionEventArgs& A) {
  // While a format is being tried, an invalid-format report is recorded, not raised: another
  // candidate may still read the file. The flag makes the try fail even if the model's load
  // returns true, and only the first message of a try is kept.
  if (FLoadTryDepth > 0) {
    FInvalidFormatDuringLoad = true;
    if (FLoadTryFailure.empty() && A.Exception()) {
      // The library's own exceptions carry their text as a String; others only offer what(), which
      // is converted from UTF-8.
      const auto* error = dynamic_cast<const Exception*>(A.Exception());
      FLoadTryFailure = error ? error->Message() : FromUtf8(A.Exception()->what());
    }
    return;
  }
  RaiseInvalidFormatException(A.Exception());
}

// ---- Deferred events ----------------------------------------------------------

void TdxInnerRichEditDocumentServer::RaiseDeferredEvents(
    const TdxDocumentModelChangeActions& AChangeActions) {
  // Inside a model update the actions are only added to the holder. With the model unlocked, or
  // with no holder, they go to the owner at once.
  if (FDocumentModel->IsUpdateLocked() && FDocumentDeferredChanges) {
    FDocumentDeferredChanges->SetChangeActions(FDocumentDeferredChanges->ChangeActions() +
                                               AChangeActions);
    return;
  }
  PostDeferredEvents(AChangeActions);
}

void TdxInnerRichEditDocumentServer::PostDeferredEvents(
    const TdxDocumentModelChangeActions& AChangeActions) {
  // The owner decides how the batch is delivered; without one it is dropped.
  if (FOwner)
    FOwner->RaiseDeferredEvents(AChangeActions);
}

void TdxInnerRichEditDocumentServer::RaiseDeferredEventsCore(
    const TdxDocumentModelChangeActions& AChangeActions) {
  // Held for the whole batch, not just the test. BeforeDestruction takes the same monitor to set
  // the flag, so it waits for a batch running on another thread, and a batch that comes later
  // finds the flag set.
  MonitorLock lock(FMonitor);
  if (FIsDisposed)
    return;
  ProcessDeferredEvents(AChangeActions);
}

void TdxInnerRichEditDocumentServer::WithEmptyHistory(const std::function<void()>& AAction) {
  // Only the outermost call switches: a nested one would switch back early.
  if (FEmptyHistoryDepth++ == 0)
    FDocumentModel->SwitchToEmptyHistory(false);
  // Example for a loaded document: ProcessDeferredEvents raises the depth to 1 and switches;
  // ApplyFontAndForeColor raises it to 2 and back to 1 without switching; RaiseDocumentLoaded then
  // still runs with the empty history, and the fall to 0 restores the normal one. The guard does
  // this also when the action throws.
  ScopeClose back([this] {
    if (--FEmptyHistoryDepth == 0)
      FDocumentModel->SwitchToNormalHistory(false);
  });
  AAction();
}

void TdxInnerRichEditDocumentServer::ProcessDeferredEvents(
    const TdxDocumentModelChangeActions& AChangeActions) {
  using A = TdxDocumentModelChangeAction;
  // The order of the blocks is the order handlers see: a new or loaded document is announced
  // before the changes of its content, modified state and selection.
  if (AChangeActions.Contains(A::RaiseEmptyDocumentCreated))
    WithEmptyHistory([this] {
      ApplyFontAndForeColor();
      RaiseEmptyDocumentCreated();
    });
  if (AChangeActions.Contains(A::RaiseDocumentLoaded))
    WithEmptyHistory([this] {
      ApplyFontAndForeColor();
      RaiseDocumentLoaded();
    });
  // If the batch also reports a selection change, the UI refresh is left out here, because the
  // selection block below does one itself.
  if (AChangeActions.Contains(A::RaiseContentChanged))
    RaiseContentChangedCore(AChangeActions.Contains(A::SuppressBindingsNotifications),
                            AChangeActions.Contains(A::RaiseSelectionChanged));
  if (AChangeActions.Contains(A::RaiseModifiedChanged)) {
    RaiseModifiedChanged();
    OnUpdateUI();
  }
  if (AChangeActions.Contains(A::ActivePieceTableChanged)) {
    // The direction of the switch is read from the piece table now active: a header or footer
    // means editing has started there, anything else that it has finished. Going straight from a
    // header to a footer reports a start again.
    if (FDocumentModel->ActivePieceTable()->IsHeaderFooter())
      RaiseStartHeaderFooterEditing();
    else
      RaiseFinishHeaderFooterEditing();
    OnUpdateUI();
  }
  if (AChangeActions.Contains(A::RaiseSelectionChanged)) {
    RaiseSelectionChanged();
    OnUpdateUI();
  }
  if (AChangeActions.Contains(A::RaiseDocumentProtectionChanged))
    RaiseDocumentProtectionChanged();
}

// Returns null for a model without character styles; ApplyFontAndForeColor then changes nothing.
TdxCharacterProperties* TdxInnerRichEditDocumentServer::GetDefaultCharacterProperties() {
  TdxCharacterStyleCollection* styles = FDocumentModel->CharacterStyles();
  if (!styles || styles->Count() == 0)
    return nullptr;
  return styles->DefaultItem()->CharacterProperties();
}

void TdxInnerRichEditDocumentServer::ApplyFontAndForeColor() {
  TdxCharacterProperties* properties = GetDefaultCharacterProperties();
  if (!properties)
    return;
  WithEmptyHistory([this, properties] {
    // The layout worker reads the default style; this runs after a load's
    // update has ended and on an options change, so it holds the worker.
    TdxWorkThreadSuspension suspension(BackgroundFormatter());
    // Declared after the suspension, so the property update ends while the worker is still held.
    properties->BeginUpdate();
    ScopeClose end([properties] { properties->EndUpdate(); });
    // Clears the default style's earlier values first, so what is left afterwards is only what
    // ApplyFontAndForeColorCore sets.
    properties->Reset();
    ApplyFontAndForeColorCore(properties);
  });
}

// ---- Strategy and options -----------------------------------------------------

std::unique_ptr<TdxMeasurementAndDrawingStrategy>
TdxInnerRichEditDocumentServer::CreateMeasurementAndDrawingStrategy() {
  return FOwner->CreateMeasurementAndDrawingStrategy(FDocumentModel);
}

void TdxInnerRichEditDocumentServer::RecreateMeasurementAndDrawingStrategy() {
  // Frees the old strategy before the new one is made, so two do not exist at the same time.
  // Measurer() returns null in between.
  FMeasurementAndDrawingStrategy.reset();
  FMeasurementAndDrawingStrategy = CreateMeasurementAndDrawingStrategy();
  FMeasurementAndDrawingStrategy->Initialize();
}

void TdxInnerRichEditDocumentServer::ResetMeasurementAndDrawingStrategy() {
  BeginUpdate();
  ScopeClose endServer([this] { EndUpdate(); });
  FDocumentModel->BeginUpdate();
  ScopeClose endModel([this] { FDocumentModel->EndUpdate(); });
  RecreateMeasurementAndDrawingStrategy();
  using A = TdxDocumentModelChangeAction;
  // A new strategy makes earlier measurements useless, so the whole main text is marked. When the
  // update ends, CalculateDocumentLayoutResetType finds ResetAllPrimaryLayout in the set and the
  // layout starts over.
  FDocumentModel->MainPieceTable()->ApplyChangesCore(
      TdxDocumentModelChangeActions{A::Redraw, A::ResetAllPrimaryLayout, A::ResetSelectionLayout},
      0, MaxInt);
}

std::unique_ptr<TdxRichEditControlOptionsBase> TdxInnerRichEditDocumentServer::CreateOptions() {
  return FOwner->CreateOptions(this);
}

void TdxInnerRichEditDocumentServer::SubscribeOptionsEvents() {
  if (FOptions)
    FOptions->Changed().Add(this, &TdxInnerRichEditDocumentServer::OnOptionsChanged);
}

void TdxInnerRichEditDocumentServer::UnsubscribeOptionsEvents() {
  if (FOptions)
    FOptions->Changed().Remove(this, &TdxInnerRichEditDocumentServer::OnOptionsChanged);
}

void TdxInnerRichEditDocumentServer::OnOptionsChanged(
    void*, const TdxRichEditNotificationOptionsChangedArgs& AArgs) {
  // Only the mail merge settings have to be copied into the model here; other option changes are
  // ignored by this handler.
  if (AArgs.Actions().Contains(TdxRichEditOptionsAction::ViewMergedData) ||
      AArgs.Actions().Contains(TdxRichEditOptionsAction::DataSource))
    OnOptionsMailMergeChanged();
}

void TdxInnerRichEditDocumentServer::OnOptionsMailMergeChanged() {
  BeginUpdate();
  ScopeClose endServer([this] { EndUpdate(); });
  // One update around both settings, so that the model reports them as a single change and not as
  // two.
  FDocumentModel->BeginUpdate();
  ScopeClose endModel([this] { FDocumentModel->EndUpdate(); });
  TdxRichEditMailMergeOptions* options = FOptions->MailMerge();
  FDocumentModel->MailMergeProperties()->SetViewMergedData(options->ViewMergedData());
  FDocumentModel->MailMergeDataController()->SetDataSource(options->DataSource());
}

bool TdxInnerRichEditDocumentServer::CanCloseWithoutQuery() {
  return !Modified();
}

bool TdxInnerRichEditDocumentServer::CanCloseExistingDocument() {
  // Input still pending may be the very edit that makes the document modified, so it is flushed
  // before the question is asked.
  FlushPendingInput();
  // Handlers of the closing event are asked only if the document is modified. Without a handler
  // RaiseDocumentClosing returns true and closing is allowed.
  return CanCloseWithoutQuery() || RaiseDocumentClosing();
}

bool TdxInnerRichEditDocumentServer::CreateNewDocument(bool ARaiseDocumentClosing) {
  FlushPendingInput();
  // The closing event is raised only for a modified document and only if the caller wants it.
  // False means a handler refused and the current document was left alone.
  if (Modified() && ARaiseDocumentClosing && !RaiseDocumentClosing())
    return false;
  FDocumentModel->InternalAPI()->CreateNewDocument();
  return true;
}

// ---- Loading and saving ---------------------------------------------------------

bool TdxInnerRichEditDocumentServer::LoadDocumentFromStream(Stream& AStream,
                                                            TdxRichEditDocumentFormat AFormat,
                                                            const String& ASourceUri) {
  FlushPendingInput();
  FLoadFailure.clear();
  IntfPtr<IdxDocumentImportManagerService> service =
      FDocumentModel->GetService<IdxDocumentImportManagerService>();
  // Without an import service there are no candidates to try: the model loads the stream once, in
  // the format given.
  if (!service) {
    const bool result = FDocumentModel->LoadDocument(AStream, AFormat, ASourceUri);
    FDocumentModel->DocumentSaveOptions()->SetCurrentFormat(AFormat);
    if (result)
      ShowLoadWarning();
    return result;
  }
  // The first candidate that loads ends the search, so the order from GetLoadCandidates decides.
  // An empty list goes straight to the failure below.
  for (const TdxLoadCandidate& candidate : GetLoadCandidates(AStream, AFormat, service.Get())) {
    // Each format is tried on its own: a reader reports a file it rejects
    // through the model's invalid-format notification, which during a try
    // is a failed try, not news for the host. The model reads into a trial
    // model of its own, so a failed try leaves the document as it was.
    const int64_t position = AStream.Position();
    // Reset for each try, so the failure of one format cannot spoil or explain the next.
    FInvalidFormatDuringLoad = false;
    FLoadTryFailure.clear();
    bool loaded = false;
    {
      ++FLoadTryDepth;
      // Leaves the try before the warning is shown or an exception passes on, so that later
      // invalid-format reports reach the host again.
      ScopeClose leave([this] { --FLoadTryDepth; });
      try {
        // A try counts as loaded only if both signals agree: the model returned true and no reader
        // reported a bad format on the way.
        if (FDocumentModel->LoadDocument(AStream, candidate.Format, ASourceUri) &&
            !FInvalidFormatDuringLoad) {
          FDocumentModel->DocumentSaveOptions()->SetCurrentFormat(candidate.Format);
          loaded = true;
        }
      } catch (const EdxOLECryptoContainerError&) {
        // An error of the encryption container ends the whole load and goes to the caller; it does
        // not count as a failed try of one format.
        throw;
      } catch (const Exception& AError) {
        // A message the reader already reported through OnInvalidFormatException wins over the
        // text of the exception that followed.
        if (FLoadTryFailure.empty())
          FLoadTryFailure = AError.Message();
      }
    }
    if (loaded) {
      ShowLoadWarning();
      return true;
    }
    // The failed reader has moved the stream, and the next candidate has to start where this one
    // did. The stream must therefore support seeking.
    AStream.SetPosition(position);
    // The first named format that gives a reason decides the message; failures of the other
    // candidates are not mentioned. The text stays in FLoadFailure after the return, and
    // LoadDocumentFromFile uses it for its exception.
    if (candidate.NamesTheFailure && FLoadFailure.empty())
      FLoadFailure = FLoadTryFailure;
  }
  // Nothing read the content: the document is as it was, and the host
  // hears why.
  const EdxRichEditException error(LoadFailureMessage());
  // The try depth is back to zero here, so this goes to the host's handlers. It is the only sign
  // of a rejected format that the void stream overloads give.
  RaiseInvalidFormatException(&error);
  return false;
}

// A file read only in part is open, and the user hears what is missing.
void TdxInnerRichEditDocumentServer::ShowLoadWarning() {
  const String& warning = FDocumentModel->InternalAPI()->LoadWarning();
  if (warning.empty())
    return;
  // FLoadingFileName is set only while a file is being loaded, so a stream's warning appears
  // without a name. Without a dialog service the warning is not shown.
  if (IdxFileDialogService* service = FileDialogService())
    service->ShowWarningMessage(FLoadingFileName.empty() ? warning
                                                         : FLoadingFileName + u": " + warning);
}

String TdxInnerRichEditDocumentServer::LoadFailureMessage() const {
  // Falls back to the general text when no format was tried, or when none of those named gave a
  // reason.
  return FLoadFailure.empty() ? GetResString(sdxRichEditExceptionUnsupportedFormatException)
                              : FLoadFailure;
}

std::vector<TdxInnerRichEditDocumentServer::TdxLoadCandidate>
TdxInnerRichEditDocumentServer::GetLoadCandidates(Stream& AStream,
                                                  TdxRichEditDocumentFormat AFormat,
                                                  IdxDocumentImportManagerService* AService) {
  // Example: the caller names B, and the ratings are A 90, B 40 and C 0. The result is B, then A;
  // C is left out. Both entries may explain a failure, B as the caller's choice and A as the best
  // rated, and B is heard first because it is tried first.
  std::vector<TdxLoadCandidate> result;
  // A format no reader here takes is named as such, whatever reader the
  // file's name asks for.
  if (TdxStreamSignatureHelper(&AStream).IsXmlWordProcessingDocument())
    return result;
  // A service that cannot rate leaves the list empty. Then only the caller's format is tried, or
  // none if that is Undefined.
  auto rating = Supports<IdxDocumentFormatRating>(AService);
  std::vector<TdxRichEditDocumentFormatRating> ratings;
  if (rating)
    ratings = rating->GetFormatRatings(&AStream, TdxRichEditDocumentFormat::Undefined);
  // A failed load reports the reason of the format the caller named (the
  // file's extension), else of the format that rated the content best:
  // "Invalid RTF file" says more than "not supported" about a broken RTF
  // file, and a damaged package named .docx rates as nothing at all.
  const bool rated = !ratings.empty() && ratings.front().FRating > 0;
  const TdxRichEditDocumentFormat best =
      rated ? ratings.front().FDocumentFormat : TdxRichEditDocumentFormat::Undefined;
  const auto add = [&](TdxRichEditDocumentFormat ACandidate) {
    result.push_back({ACandidate, ACandidate == AFormat || ACandidate == best});
  };
  if (AFormat != TdxRichEditDocumentFormat::Undefined)
    add(AFormat);
  // The best-rated format first, then the other formats that rate the
  // content, best first; the format already tried is not tried again. A
  // format rated 0 never is: the content is not its. Nor is a mere guess
  // that the content is text when a format recognised it: a broken file of
  // that format must not open as its own bytes.
  for (const TdxRichEditDocumentFormatRating& candidate : ratings) {
    if (candidate.FDocumentFormat == TdxRichEditDocumentFormat::Undefined ||
        candidate.FDocumentFormat == AFormat || candidate.FRating <= 0)
      continue;
    // If the best rating is above the text guess, a candidate at or below the guess is skipped. If
    // the front entry is itself no better than a guess, it is still tried, which is how plain text
    // opens.
    if (candidate.FRating <= IdxFormatRatingCalculator::TextGuessRating &&
        ratings.front().FRating > IdxFormatRatingCalculator::TextGuessRating)
      continue;
    add(candidate.FDocumentFormat);
  }
  return result;
}

void TdxInnerRichEditDocumentServer::LoadDocumentFromFile(const String& AFileName,
                                                          TdxRichEditDocumentFormat AFormat,
                                                          const String& ASourceUri,
                                                          bool AIsTemplate) {
  FlushPendingInput();
  // Only a name that says its format chooses it: a name that says nothing
  // leaves the choice to the content, which may be text or an unreadable
  // format (an archive must not open as its bytes).
  if (AFormat == TdxRichEditDocumentFormat::Undefined)
    AFormat = FDocumentModel->AutodetectDocumentFormat(AFileName, false);
  TdxDocumentSaveOptions* saveOptions = FDocumentModel->DocumentSaveOptions();
  // Name, format and password are remembered so that a failed load can put them back.
  const String fileName = saveOptions->CurrentFileName();
  const TdxRichEditDocumentFormat format = saveOptions->CurrentFormat();
  const String password = FDocumentModel->GetEncryptionProperties()->Password();
  // Cleared so that the new file is not tried with the password of the document it replaces.
  FDocumentModel->GetEncryptionProperties()->SetPassword(String());
  try {
    // A template supplies content only: the document keeps its current file name, so a later save
    // does not go to the template's file. The current format still changes once the stream has
    // loaded.
    if (!AIsTemplate) {
      saveOptions->SetCurrentFileName(AFileName);
      saveOptions->SetCurrentFormat(AFormat);
    }
    std::vector<uint8_t> bytes;
    // The file is read in full before parsing starts. It is not held open during the load, and the
    // memory stream can be rewound between format tries.
    if (!ReadRegularFile(AFileName, INT64_MAX, bytes))
      throw EFileStreamError(u"Cannot open file \"" + AFileName + u"\"");
    MemoryStream stream(std::move(bytes));
    FLoadingFileName = AFileName;
    // The name has to be gone after a failure too, or a later load from a stream would show its
    // warning under this file's name.
    ScopeClose forget([this] { FLoadingFileName.clear(); });
    // A file no format reads must not leave the name on it: the next save
    // would overwrite what was never read.
    if (!LoadDocumentFromStream(stream, AFormat, ASourceUri))
      throw EdxRichEditException(LoadFailureMessage());
  } catch (...) {
    // Runs for whatever was thrown, and the exception then goes on unchanged. A rejected file is
    // therefore reported twice: as an event by LoadDocumentFromStream and as an exception here.
    saveOptions->SetCurrentFileName(fileName);
    saveOptions->SetCurrentFormat(format);
    // The load may have cleared the document, which renews its properties.
    FDocumentModel->GetEncryptionProperties()->SetPassword(password);
    throw;
  }
}

void TdxInnerRichEditDocumentServer::LoadDocument(Stream& AStream,
                                                  TdxRichEditDocumentFormat AFormat) {
  LoadDocument(AStream, AFormat, String());
}

void TdxInnerRichEditDocumentServer::LoadDocument(const String& AFileName) {
  // Undefined leaves the choice to the file name first and, if that says nothing, to the content.
  LoadDocument(AFileName, TdxRichEditDocumentFormat::Undefined);
}

void TdxInnerRichEditDocumentServer::LoadDocument(const String& AFileName,
                                                  TdxRichEditDocumentFormat AFormat) {
  // The file's own name serves as the source URI when the caller gives no other.
  LoadDocumentFromFile(AFileName, AFormat, AFileName, false);
}

void TdxInnerRichEditDocumentServer::LoadDocument(Stream& AStream,
                                                  TdxRichEditDocumentFormat AFormat,
                                                  const String& ASourceUri) {
  // The result is not passed on: a format that cannot be read is reported by the invalid-format
  // event and not, as for files, by an exception.
  LoadDocumentFromStream(AStream, AFormat, ASourceUri);
}

void TdxInnerRichEditDocumentServer::LoadDocument(const String& AFileName,
                                                  TdxRichEditDocumentFormat AFormat,
                                                  const String& ASourceUri) {
  LoadDocumentFromFile(AFileName, AFormat, ASourceUri, false);
}

void TdxInnerRichEditDocumentServer::LoadDocumentTemplate(const String& AFileName) {
  LoadDocumentTemplate(AFileName, TdxRichEditDocumentFormat::Undefined);
}

void TdxInnerRichEditDocumentServer::LoadDocumentTemplate(const String& AFileName,
                                                          TdxRichEditDocumentFormat AFormat) {
  LoadDocumentFromFile(AFileName, AFormat, AFileName, true);
}

void TdxInnerRichEditDocumentServer::LoadDocumentTemplate(Stream& AStream,
                                                          TdxRichEditDocumentFormat AFormat) {
  // The same as an ordinary stream load, since a stream brings no file name for the document to
  // take on or keep.
  LoadDocumentFromStream(AStream, AFormat, String());
}

void TdxInnerRichEditDocumentServer::SaveDocumentToStream(Stream& AStream,
                                                          TdxRichEditDocumentFormat AFormat,
                                                          const String& ATargetUri) {
  // Pending input is written into the model first; otherwise the last keystrokes would be missing
  // from the saved document.
  FlushPendingInput();
  FDocumentModel->SaveDocument(AStream, AFormat, ATargetUri);
}

void TdxInnerRichEditDocumentServer::SaveDocument(Stream& AStream,
                                                  TdxRichEditDocumentFormat AFormat) {
  SaveDocumentToStream(AStream, AFormat, String());
}

void TdxInnerRichEditDocumentServer::SaveDocument(const String& AFileName,
                                                  TdxRichEditDocumentFormat AFormat) {
  SaveDocumentCore(AFileName, AFormat, FDocumentModel->DocumentSaveOptions());
}

void TdxInnerRichEditDocumentServer::SaveDocument(const String& AFileName,
                                                  TdxRichEditDocumentFormat AFormat,
                                                  TdxDocumentSaveOptions* AOptions) {
  // The name and format are recorded in the options given here, so the document's own save options
  // stay as they were unless the caller passes those.
  SaveDocumentCore(AFileName, AFormat, AOptions);
}

namespace {

// The second parameter receives the service reference. It has to stay in the caller's scope while
// the returned plain pointer is used, because it is what keeps the service alive. A missing
// service raises an error instead of giving null.
IdxDocumentExportManagerService* ExportManagerOrRaise(TdxDocumentModel* ADocumentModel,
                                                      IntfPtr<IdxDocumentExportManagerService>& A) {
  A = ADocumentModel->GetService<IdxDocumentExportManagerService>();
  if (!A)
    RaiseInvalidOperation(u"Could not find service: IdxDocumentExportManagerService");
  return A.Get();
}

} // namespace

void TdxInnerRichEditDocumentServer::SaveDocumentCore(const String& AFileName,
                                                      TdxRichEditDocumentFormat AFormat,
                                                      TdxDocumentSaveOptions* AOptions) {
  FlushPendingInput();
  // The file is replaced only once it is written in full; the name and
  // format follow only a successful write.
  IntfPtr<IdxDocumentExportManagerService> service;
  auto* manager = Supports<IdxExportManagerService>(ExportManagerOrRaise(FDocumentModel, service));
  TdxDocumentExportHelper helper(FDocumentModel);
  helper.ExportToFile(AFileName, AFormat, manager);
  // Reached only if the export did not throw, so after a failed save the options still name the
  // last good file.
  AOptions->SetCurrentFileName(AFileName);
  AOptions->SetCurrentFormat(AFormat);
}

void TdxInnerRichEditDocumentServer::SaveDocumentCore(TdxDocumentModel* ADocumentModel,
                                                      Stream& AStream,
                                                      TdxRichEditDocumentFormat AFormat,
                                                      const String& ATargetUri) {
  // Works on the model it is given, not on the server's, so mail merge can save its temporary
  // result. It neither flushes input nor touches the save options.
  IntfPtr<IdxDocumentExportManagerService> service;
  auto* manager = Supports<IdxExportManagerService>(ExportManagerOrRaise(ADocumentModel, service));
  TdxDocumentExportHelper helper(ADocumentModel);
  helper.Export(AStream, AFormat, ATargetUri, manager);
}

// ---- Mail merge -------------------------------------------------------------------

IntfPtr<IInterface> TdxInnerRichEditDocumentServer::CreateMailMergeOptions() {
  // Null without a registered factory, which GetInternalMailMergeOptions then reports as an
  // invalid argument.
  IdxDocumentApiFactory* factory = DocumentApiFactory();
  return factory ? factory->CreateMailMergeOptions() : nullptr;
}

std::unique_ptr<IdxMailMergeOptions>
TdxInnerRichEditDocumentServer::GetInternalMailMergeOptions(IInterface* AOptions) {
  IdxDocumentApiFactory* factory = DocumentApiFactory();
  std::unique_ptr<IdxMailMergeOptions> options =
      AOptions && factory ? factory->GetInternalMailMergeOptions(AOptions) : nullptr;
  // Covers three cases: no options, no factory, and an object the factory cannot convert. The text
  // "nil" appears only when no options were passed, which tells the first case from the others.
  if (!options)
    RaiseInvalidArgument(u"AOptions", AOptions ? u"" : u"nil");
  return options;
}

void TdxInnerRichEditDocumentServer::MailMerge(const String& AFileName,
                                               TdxRichEditDocumentFormat AFormat) {
  std::unique_ptr<IdxMailMergeOptions> options =
      GetInternalMailMergeOptions(CreateMailMergeOptions().Get());
  MailMerge(options.get(), AFileName, AFormat);
}

void TdxInnerRichEditDocumentServer::MailMerge(Stream& AStream, TdxRichEditDocumentFormat AFormat) {
  std::unique_ptr<IdxMailMergeOptions> options =
      GetInternalMailMergeOptions(CreateMailMergeOptions().Get());
  MailMerge(options.get(), AStream, AFormat);
}

void TdxInnerRichEditDocumentServer::MailMerge(IInterface* ATargetDocument) {
  MailMerge(nullptr, ATargetDocument);
}

void TdxInnerRichEditDocumentServer::MailMerge(IInterface* AOptions, IInterface* ATargetDocument) {
  IdxDocumentApiFactory* factory = DocumentApiFactory();
  // Null if no target is given, if no factory is registered or if the factory finds no model
  // behind the object; the check below rejects all of these.
  TdxDocumentModel* target =
      ATargetDocument && factory ? factory->GetDocumentModel(ATargetDocument) : nullptr;
  if (!target)
    RaiseInvalidArgument(u"ATargetDocument", ATargetDocument ? u"" : u"nil");
  // Merging into the template itself would change the text while records are still being produced
  // from it.
  if (target == FDocumentModel)
    RaiseInvalidArgument(u"ATargetDocument", u"");
  // Default options are made only if none were passed. Holding them here keeps them alive until
  // the merge is done.
  IntfPtr<IInterface> own = AOptions ? nullptr : CreateMailMergeOptions();
  std::unique_ptr<IdxMailMergeOptions> options =
      GetInternalMailMergeOptions(AOptions ? AOptions : own.Get());
  MailMergeCore(options.get(), target);
}

void TdxInnerRichEditDocumentServer::MailMerge(IdxMailMergeOptions* AOptions,
                                               const String& AFileName,
                                               TdxRichEditDocumentFormat AFormat) {
  // Saves from inside the callback, because the merged model exists only until MailMergeToModel
  // returns.
  MailMergeToModel(AOptions, [&](TdxDocumentModel* ATarget) {
    IntfPtr<IdxDocumentExportManagerService> service;
    auto* manager = Supports<IdxExportManagerService>(ExportManagerOrRaise(ATarget, service));
    TdxDocumentExportHelper(ATarget).ExportToFile(AFileName, AFormat, manager);
  });
}

void TdxInnerRichEditDocumentServer::MailMerge(IdxMailMergeOptions* AOptions, Stream& AStream,
                                               TdxRichEditDocumentFormat AFormat) {
  MailMergeToModel(AOptions, [&](TdxDocumentModel* ATarget) {
    SaveDocumentCore(ATarget, AStream, AFormat, String());
  });
}

void TdxInnerRichEditDocumentServer::MailMergeToModel(
    IdxMailMergeOptions* AOptions, const std::function<void(TdxDocumentModel*)>& ASave) {
  if (!AOptions)
    RaiseInvalidArgument(u"AOptions", u"nil");
  // The records are merged into a temporary model, which is freed at the end of this method. ASave
  // must finish with it before returning and must not keep the pointer.
  std::unique_ptr<TdxDocumentModel> target = FDocumentModel->CreateNew();
  // The result's variable fields show the template's variables.
  TdxDocumentModel* source = FDocumentModel;
  // Marked as handled so that the value set here is taken as the answer. The lambda holds a plain
  // pointer to the server's model, which outlives the temporary target.
  target->CalculateDocumentVariable().Add([source](void*,
                                                   TdxCalculateDocumentVariableEventArgs& AArgs) {
    AArgs.SetValue(source->Variables()->GetVariableValue(AArgs.VariableName(), AArgs.Arguments()));
    AArgs.SetHandled(true);
  });
  // Copied so that the result is exported under the same settings as the server's own document.
  target->DocumentExportOptions()->Assign(FDocumentModel->DocumentExportOptions());
  MailMergeCore(AOptions, target.get());
  ASave(target.get());
}

void TdxInnerRichEditDocumentServer::MailMergeCore(IdxMailMergeOptions* AOptions,
                                                   TdxDocumentModel* ATargetModel) {
  // The merge run brackets the target's update and the data set's
  // controls itself, also when it fails.
  TdxMailMergeHelper::MailMerge(nullptr, FDocumentModel, AOptions, ATargetModel);
}

// ---- The document API's factory ------------------------------------------------

namespace {
// One factory for the whole process, not owned and null until registered, which is why its users
// test the result of DocumentApiFactory().
IdxDocumentApiFactory* GDocumentApiFactory = nullptr;
}

IdxDocumentApiFactory* DocumentApiFactory() {
  return GDocumentApiFactory;
}

void RegisterDocumentApiFactory(IdxDocumentApiFactory* AFactory) {
  // The last registration wins, and passing null removes the factory. It stays the caller's object
  // and must live as long as it is registered.
  GDocumentApiFactory = AFactory;
}

// ---- Services ---------------------------------------------------------------------

IntfPtr<IInterface> TdxInnerRichEditDocumentServer::GetService(const Guid& AServiceType) {
  // Services live in the model, not in the server. Before BeginInitialize a lookup finds nothing,
  // and the add and remove calls below have no effect.
  return FDocumentModel ? FDocumentModel->GetService(AServiceType) : nullptr;
}
void TdxInnerRichEditDocumentServer::AddService(const Guid& AType, IInterface* AInstance) {
  if (FDocumentModel)
    FDocumentModel->AddService(AType, AInstance);
}
void TdxInnerRichEditDocumentServer::AddService(const Guid& AType, IInterface* AInstance,
                                                bool APromote) {
  if (FDocumentModel)
    FDocumentModel->AddService(AType, AInstance, APromote);
}
void TdxInnerRichEditDocumentServer::AddService(const Guid& AType,
                                                IdxServiceCreatorCallback* ACallback) {
  if (FDocumentModel)
    FDocumentModel->AddService(AType, ACallback);
}
void TdxInnerRichEditDocumentServer::AddService(const Guid& AType,
                                                IdxServiceCreatorCallback* ACallback,
                                                bool APromote) {
  if (FDocumentModel)
    FDocumentModel->AddService(AType, ACallback, APromote);
}
void TdxInnerRichEditDocumentServer::RemoveService(const Guid& AType) {
  if (FDocumentModel)
    FDocumentModel->RemoveService(AType);
}
void TdxInnerRichEditDocumentServer::RemoveService(const Guid& AType, bool APromote) {
  if (FDocumentModel)
    FDocumentModel->RemoveService(AType, APromote);
}

TdxBoxMeasurer* TdxInnerRichEditDocumentServer::Measurer() {
  // The strategy's measurer, not the FMeasurer that serves the background layout. Null until
  // EndInitialize has created the strategy.
  return FMeasurementAndDrawingStrategy ? FMeasurementAndDrawingStrategy->Measurer() : nullptr;
}

// ---- Raisers ----------------------------------------------------------------------

#define ZENDREL_NOTIFY_RAISER(Name)                                                                \
  void TdxInnerRichEditDocumentServer::Raise##Name() {                                             \
    if (!FOn##Name.Empty())                                                                        \
      FOn##Name.Invoke(Sender());                                                                  \
  }
// Each line defines one method: this one becomes RaiseContentChanged, which invokes
// FOnContentChanged with Sender(). Without handlers the owner is not even asked for its control.
ZENDREL_NOTIFY_RAISER(ContentChanged)
ZENDREL_NOTIFY_RAISER(PlainTextChanged)
ZENDREL_NOTIFY_RAISER(RtfTextChanged)
ZENDREL_NOTIFY_RAISER(HtmlTextChanged)
ZENDREL_NOTIFY_RAISER(OpenXmlBytesChanged)
ZENDREL_NOTIFY_RAISER(ModifiedChanged)
ZENDREL_NOTIFY_RAISER(UnitChanging)
ZENDREL_NOTIFY_RAISER(UnitChanged)
ZENDREL_NOTIFY_RAISER(AfterExport)
ZENDREL_NOTIFY_RAISER(SelectionChanged)
ZENDREL_NOTIFY_RAISER(DocumentProtectionChanged)
ZENDREL_NOTIFY_RAISER(ActiveViewChanged)
ZENDREL_NOTIFY_RAISER(DocumentLoaded)
ZENDREL_NOTIFY_RAISER(EmptyDocumentCreated)
ZENDREL_NOTIFY_RAISER(UpdateUI)
ZENDREL_NOTIFY_RAISER(PageBackgroundChanged)
#undef ZENDREL_NOTIFY_RAISER

#define ZENDREL_ARGS_RAISER(Name, ArgsType)                                                        \
  void TdxInnerRichEditDocumentServer::Raise##Name(ArgsType& AArgs) {                              \
    if (!FOn##Name.Empty())                                                                        \
      FOn##Name.Invoke(Sender(), AArgs);                                                           \
  }
ZENDREL_ARGS_RAISER(BeforeImport, TdxBeforeImportEventArgs)
ZENDREL_ARGS_RAISER(BeforeExport, TdxBeforeExportEventArgs)
ZENDREL_ARGS_RAISER(InitializeDocument, TdxEventArgs)
ZENDREL_ARGS_RAISER(MailMergeStarted, TdxMailMergeStartedEventArgs)
ZENDREL_ARGS_RAISER(MailMergeRecordStarted, TdxMailMergeRecordStartedEventArgs)
ZENDREL_ARGS_RAISER(MailMergeRecordFinished, TdxMailMergeRecordFinishedEventArgs)
ZENDREL_ARGS_RAISER(MailMergeFinished, TdxMailMergeFinishedEventArgs)
ZENDREL_ARGS_RAISER(MailMergeGetTargetDocument, TdxMailMergeGetTargetDocumentEventArgs)
ZENDREL_ARGS_RAISER(BeforePagePaint, TdxRichEditBeforePagePaintEventArgs)
#undef ZENDREL_ARGS_RAISER

bool TdxInnerRichEditDocumentServer::RaiseCalculateDocumentVariable(
    TdxCalculateDocumentVariableEventArgs& AArgs) {
  // False means that nobody supplied a value, either because there is no handler or because none
  // of them marked the variable as handled.
  if (FOnCalculateDocumentVariable.Empty())
    return false;
  FOnCalculateDocumentVariable.Invoke(Sender(), AArgs);
  return AArgs.Handled();
}

void TdxInnerRichEditDocumentServer::RaiseInvalidFormatException(const std::exception* AException) {
  if (FOnInvalidFormatException.Empty())
    return;
  // The arguments carry only a pointer to the exception, which may be a local of the caller, as in
  // LoadDocumentFromStream. Handlers must copy what they want to keep.
  TdxRichEditInvalidFormatExceptionEventArgs args(AException);
  FOnInvalidFormatException.Invoke(Sender(), args);
}

bool TdxInnerRichEditDocumentServer::RaiseUnhandledException(const std::exception* AException) {
  if (FOnUnhandledException.Empty())
    return false;
  // A handler that throws counts as not having handled the error. Its own exception is dropped, so
  // the caller goes on with the original one.
  try {
    TdxRichEditUnhandledExceptionEventArgs args(AException);
    FOnUnhandledException.Invoke(Sender(), args);
    return args.Handled();
  } catch (...) {
    return false;
  }
}

void TdxInnerRichEditDocumentServer::RaiseStartHeaderFooterEditing() {
  if (FOnStartHeaderFooterEditing.Empty())
    return;
  TdxEventArgs args;
  FOnStartHeaderFooterEditing.Invoke(Sender(), args);
}

void TdxInnerRichEditDocumentServer::RaiseFinishHeaderFooterEditing() {
  if (FOnFinishHeaderFooterEditing.Empty())
    return;
  TdxEventArgs args;
  FOnFinishHeaderFooterEditing.Invoke(Sender(), args);
}

bool TdxInnerRichEditDocumentServer::RaiseDocumentClosing() {
  // Closing is allowed unless a handler clears the flag. Handlers share this one variable, so with
  // several of them the last to write it decides.
  bool canClose = true;
  if (!FOnDocumentClosing.Empty())
    FOnDocumentClosing.Invoke(Sender(), canClose);
  return canClose;
}

TdxCustomizeMergeFieldsEventArgs::TMergeFieldNames
TdxInnerRichEditDocumentServer::RaiseCustomizeMergeFields(TdxCustomizeMergeFieldsEventArgs& AArgs) {
  if (!FOnCustomizeMergeFields.Empty())
    FOnCustomizeMergeFields.Invoke(Sender(), AArgs);
  // Returns the names held by the arguments after the handlers have run, so a replaced list takes
  // effect; without handlers it is the list passed in.
  return AArgs.MergeFieldsNames();
}

void TdxInnerRichEditDocumentServer::RaiseDocumentLayoutInvalidated(int32_t APageIndex) {
  if (FOnDocumentLayoutInvalidated.Empty())
    return;
  TdxPageFormattedEventArgs args(APageIndex);
  // The sender is the server itself, not the owner's control, as in the two formatting events
  // below.
  FOnDocumentLayoutInvalidated.Invoke(this, args);
}

void TdxInnerRichEditDocumentServer::RaiseDocumentFormatted() {
  if (FOnDocumentFormatted.Empty())
    return;
  TdxEventArgs args;
  FOnDocumentFormatted.Invoke(this, args);
}

void TdxInnerRichEditDocumentServer::RaisePageFormatted(int32_t APageIndex) {
  if (FOnPageFormatted.Empty())
    return;
  TdxPageFormattedEventArgs args(APageIndex);
  // Called through OnPageFormattingComplete, so handlers run on the thread that completed the page
  // and hold up further formatting on it until they return.
  FOnPageFormatted.Invoke(this, args);
}

} // namespace zendrel
