// The engine-side host of one document: it owns the model and what must
// live beside it to edit, lay out, load, save and merge it (options, the
// measuring and drawing strategy, the deferred-change records and, while
// layout is automatic, a model layout with its background worker). It turns
// the model's notifications into its events and into layout resets, and
// asks its owner for everything it cannot decide itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/BatchUpdateHelper.h"
#include "engine/base/CalculationMode.h"
#include "engine/base/DocumentFormat.h"
#include "engine/base/EventArgs.h"
#include "engine/base/ServiceManager.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModelChangeActions.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/units/UIUnit.h"
#include "platform/core/Event.h"
#include "platform/core/Interface.h"
#include "platform/drawing/Dpi.h"
#include "platform/threads/Monitor.h"

namespace zendrel {

class IdxDocumentImportManagerService;
class IdxInnerRichEditDocumentServerOwner;
class Stream;
class TdxCharacterProperties;
class TdxDocumentDeferredChanges;
class TdxDocumentFormattingController;
class TdxDocumentLayout;
class TdxDocumentModel;
class TdxDocumentModelDeferredChanges;
class TdxDocumentSaveOptions;
class TdxDocumentUpdateCompleteEventArgs;
class TdxGraphics;
class TdxInnerRichEditDocumentServer;
class TdxMeasurementAndDrawingStrategy;
class TdxPageFormattingCompleteEventArgs;
class TdxPieceTable;
class TdxRichEditBeforePagePaintEventArgs;
class TdxRichEditDocumentLayout;
class TdxServerLayoutProvider;
class IdxMailMergeOptions;

using TdxNotifyEvent = Event<void*>;
// (Sender, CanClose): a handler may clear CanClose.
using TdxCloseQueryEvent = Event<void*, bool&>;
using TdxHeaderFooterEditingEvent = Event<void*, TdxEventArgs&>;
using TdxBeforePagePaintEvent = Event<void*, TdxRichEditBeforePagePaintEventArgs&>;

// An event raised on the layout worker while the UI thread adds and removes
// handlers: the raise calls a copy of the handler list taken under a lock.
// A handler removed while a raise runs may still be called by that raise.
class TdxWorkerRaisedEvent {
public:
  using THandler = std::function<void(void*, TdxEventArgs&)>;
  using THandlerId = uint64_t;

  THandlerId Add(THandler AHandler);
  void Remove(THandlerId AId);
  bool Empty() const;
  void Invoke(void* ASender, TdxEventArgs& AArgs);

private:
  mutable std::mutex FLock;
  std::vector<std::pair<THandlerId, std::shared_ptr<THandler>>> FHandlers;
  THandlerId FNextId = 0;
};

// What the server asks of its owner (a window, or a host without one). The
// tables declare their own narrow view of the owner under the design's
// name (IdxInnerRichEditDocumentServerOwner, a strategy of their measurer
// kind), which the server answers over this wider interface
// (DocumentServerOwner).
class IdxDocumentServerOwner : public virtual IInterface {
public:
  // The Sender of every document event.
  virtual void* GetControl() = 0;
  virtual std::unique_ptr<TdxMeasurementAndDrawingStrategy>
  CreateMeasurementAndDrawingStrategy(TdxDocumentModel* ADocumentModel) = 0;
  virtual std::unique_ptr<TdxRichEditControlOptionsBase>
  CreateOptions(TdxInnerRichEditDocumentServer* AServer) = 0;
  // Raises the actions' events now or later on the UI thread, through the
  // server's RaiseDeferredEventsCore.
  virtual void RaiseDeferredEvents(const TdxDocumentModelChangeActions& AChangeActions) = 0;
};

// The server's Model property: a plain wrapper of the document model.
class TdxDocumentModelAccessor {
public:
  explicit TdxDocumentModelAccessor(TdxDocumentModel* ADocumentModel)
      : FDocumentModel(ADocumentModel) {}
  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }

private:
  TdxDocumentModel* FDocumentModel;
};

class TdxInnerRichEditDocumentServer : public NonCountedObject,
                                       public IdxRichEditDocumentServer,
                                       public IdxBatchUpdatable,
                                       public IdxBatchUpdateHandler,
                                       public IdxServiceContainer,
                                       public IdxBoxMeasurerProvider {
public:
  // Resolution of the program's screen.
  explicit TdxInnerRichEditDocumentServer(IdxDocumentServerOwner* AOwner);
  TdxInnerRichEditDocumentServer(IdxDocumentServerOwner* AOwner, float ADpiX, float ADpiY);
  // Serves an existing model, which it does not own.
  TdxInnerRichEditDocumentServer(IdxDocumentServerOwner* AOwner, TdxDocumentModel* ADocumentModel);
  TdxInnerRichEditDocumentServer(const TdxInnerRichEditDocumentServer&) = delete;
  TdxInnerRichEditDocumentServer& operator=(const TdxInnerRichEditDocumentServer&) = delete;
  ~TdxInnerRichEditDocumentServer() override;

  // ---- Lifecycle ----
  virtual void BeginInitialize();
  virtual void EndInitialize();
  // Marks destruction as begun; the destructor calls it when nobody did.
  virtual void BeforeDestruction();

  // ---- Properties ----
  IdxDocumentServerOwner* Owner() const { return FOwner.Get(); }
  // The owner as the table structure commands see it: they measure a table
  // with a fresh strategy of the owner's kind, and a container it opens is
  // a window-less server over the given model.
  IdxInnerRichEditDocumentServerOwner* DocumentServerOwner() const;
  bool IsDisposed() const { return FIsDisposed; }
  TdxDocumentModel* DocumentModel() override { return FDocumentModel; }
  TdxDocumentModel* GetDocumentModel() const { return FDocumentModel; }
  TdxDocumentModel* DocumentModelTemplate();
  float DpiX() const { return FDpiX; }
  float DpiY() const { return FDpiY; }
  // The worker of the model layout; nil while layout is manual.
  virtual TdxBackgroundFormatter* BackgroundFormatter() const { return FFormatter.get(); }
  virtual TdxDocumentFormattingController* FormattingController() const;
  virtual TdxDocumentLayout* ModelDocumentLayout() const;
  TdxCalculationModeType LayoutCalculationMode() const { return FLayoutCalculationMode; }
  void SetLayoutCalculationMode(TdxCalculationModeType AValue);
  TdxDocumentModelAccessor* Model() const { return FDocumentModelAccessor.get(); }
  TdxRichEditControlOptionsBase* Options() const { return FOptions.get(); }
  TdxDocumentLayoutUnit LayoutUnit() const;
  void SetLayoutUnit(TdxDocumentLayoutUnit AValue);
  TdxMeasurementAndDrawingStrategy* MeasurementAndDrawingStrategy() const {
    return FMeasurementAndDrawingStrategy.get();
  }
  bool Modified() const;
  void SetModified(bool AValue);
  virtual bool ReadOnly() const { return false; }
  virtual void SetReadOnly(bool) {}
  virtual bool Enabled() const { return true; }
  bool IsDocumentProtected() const;
  bool IsEditable() const { return !ReadOnly() && Enabled(); }
  TdxRichEditDocumentUnit MeasurementUnit() const { return FMeasurementUnit; }
  void SetMeasurementUnit(TdxRichEditDocumentUnit AValue);
  TdxRichEditDocumentUnit UIUnit() const;
  String Text() const;
  void SetText(const String& AValue);
  String RtfText() const;
  void SetRtfText(const String& AValue);
  String HtmlText() const;
  void SetHtmlText(const String& AValue);
  // The document API's document over the model, made on first use and kept
  // (nil while no API is registered).
  IInterface* NativeDocument();
  IInterface* Document() { return NativeDocument(); }
  // Made on first use and kept; none unless the owner is a layout provider.
  TdxRichEditDocumentLayout* DocumentLayout();

  // ---- Batch updates of the server itself (not the model's) ----
  bool IsUpdateLocked() override;
  TdxBatchUpdateHelper* BatchUpdateHelper() override { return FBatchUpdateHelper.get(); }
  void BeginUpdate() override;
  void EndUpdate() override;
  void CancelUpdate() override;

  // ---- Documents ----
  // False, changing nothing, when the document is modified and a
  // DocumentClosing handler refuses (only with ARaiseDocumentClosing).
  bool CreateNewDocument(bool ARaiseDocumentClosing = false);
  void LoadDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat);
  void LoadDocument(const String& AFileName);
  void LoadDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat);
  // The content's relative links resolve against ASourceUri (through the
  // registered URI providers only); the forms without one take the file's
  // name, or nothing for a stream.
  void LoadDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat, const String& ASourceUri);
  void LoadDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat,
                    const String& ASourceUri);
  void LoadDocumentTemplate(const String& AFileName);
  void LoadDocumentTemplate(const String& AFileName, TdxRichEditDocumentFormat AFormat);
  void LoadDocumentTemplate(Stream& AStream, TdxRichEditDocumentFormat AFormat);
  void SaveDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat);
  void SaveDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat);
  void SaveDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat,
                    TdxDocumentSaveOptions* AOptions);
  // Writes a model through its export manager; without one raises
  // "Could not find service: IdxDocumentExportManagerService".
  static void SaveDocumentCore(TdxDocumentModel* ADocumentModel, Stream& AStream,
                               TdxRichEditDocumentFormat AFormat, const String& ATargetUri);
  // The model layout; "Not implemented" when layout is manual.
  TdxDocumentLayout* CalculatePrintDocumentLayout(TdxInnerRichEditDocumentServer* AServer);
  void ApplyFontAndForeColor();
  virtual void OnUpdateUI() {}
  // Applies the actions to the whole main piece table in one update.
  void ApplyChangesCorePieceTable(const TdxDocumentModelChangeActions& AActions);

  // ---- Mail merge into a new model saved to a file or a stream ----
  // The overloads without options take CreateMailMergeOptions'; nil options
  // raise the invalid-argument error.
  void MailMerge(const String& AFileName, TdxRichEditDocumentFormat AFormat);
  void MailMerge(Stream& AStream, TdxRichEditDocumentFormat AFormat);
  // The file is replaced only by a complete result.
  void MailMerge(IdxMailMergeOptions* AOptions, const String& AFileName,
                 TdxRichEditDocumentFormat AFormat);
  void MailMerge(IdxMailMergeOptions* AOptions, Stream& AStream, TdxRichEditDocumentFormat AFormat);
  // Merges into ATargetModel, which it empties, inside its update.
  void MailMergeCore(IdxMailMergeOptions* AOptions, TdxDocumentModel* ATargetModel);
  // Merges into the model of ATargetDocument, an API document; with API
  // options, or with CreateMailMergeOptions' when AOptions is nil. A target
  // that is no API document raises the invalid-argument error.
  void MailMerge(IInterface* ATargetDocument);
  void MailMerge(IInterface* AOptions, IInterface* ATargetDocument);
  // New API merge options (nil while no API is registered).
  virtual IntfPtr<IInterface> CreateMailMergeOptions();
  // The model options of API options; nil and foreign options raise the
  // invalid-argument error.
  std::unique_ptr<IdxMailMergeOptions> GetInternalMailMergeOptions(IInterface* AOptions);

  // ---- Idle and deferred work ----
  virtual void PerformActionsOnIdle();
  // The one entry that may run from a queued call: raises the actions'
  // events under the server's monitor, nothing once destruction began.
  void RaiseDeferredEventsCore(const TdxDocumentModelChangeActions& AChangeActions);
  TdxDocumentDeferredChanges* DocumentDeferredChangesOnIdle() const {
    return FDocumentDeferredChangesOnIdle.get();
  }
  bool CanCloseExistingDocument();

  // ---- IdxServiceContainer ----
  using IdxServiceProvider::GetService;
  IntfPtr<IInterface> GetService(const Guid& AServiceType) override;
  void AddService(const Guid& AServiceType, IInterface* AServiceInstance) override;
  void AddService(const Guid& AServiceType, IInterface* AServiceInstance, bool APromote) override;
  void AddService(const Guid& AServiceType, IdxServiceCreatorCallback* ACallback) override;
  void AddService(const Guid& AServiceType, IdxServiceCreatorCallback* ACallback,
                  bool APromote) override;
  void RemoveService(const Guid& AServiceType) override;
  void RemoveService(const Guid& AServiceType, bool APromote) override;

  // ---- IdxBoxMeasurerProvider: the strategy's measurer ----
  TdxBoxMeasurer* Measurer() override;

  // ---- Events ----
#define ZENDREL_SERVER_EVENTS(X)                                                                   \
  X(PlainTextChanged, TdxNotifyEvent)                                                              \
  X(RtfTextChanged, TdxNotifyEvent)                                                                \
  X(HtmlTextChanged, TdxNotifyEvent)                                                               \
  X(OpenXmlBytesChanged, TdxNotifyEvent)                                                           \
  X(ModifiedChanged, TdxNotifyEvent)                                                               \
  X(UnitChanging, TdxNotifyEvent)                                                                  \
  X(UnitChanged, TdxNotifyEvent)                                                                   \
  X(CalculateDocumentVariable, TdxCalculateDocumentVariableEvent)                                  \
  X(BeforeImport, TdxBeforeImportEvent)                                                            \
  X(BeforeExport, TdxBeforeExportEvent)                                                            \
  X(AfterExport, TdxNotifyEvent)                                                                   \
  X(InitializeDocument, TdxEvent)                                                                  \
  X(InvalidFormatException, TdxRichEditInvalidFormatExceptionEvent)                                \
  X(UnhandledException, TdxRichEditUnhandledExceptionEvent)                                        \
  X(SelectionChanged, TdxNotifyEvent)                                                              \
  X(StartHeaderFooterEditing, TdxHeaderFooterEditingEvent)                                         \
  X(FinishHeaderFooterEditing, TdxHeaderFooterEditingEvent)                                        \
  X(DocumentProtectionChanged, TdxNotifyEvent)                                                     \
  X(ActiveViewChanged, TdxNotifyEvent)                                                             \
  X(DocumentLoaded, TdxNotifyEvent)                                                                \
  X(EmptyDocumentCreated, TdxNotifyEvent)                                                          \
  X(UpdateUI, TdxNotifyEvent)                                                                      \
  X(DocumentClosing, TdxCloseQueryEvent)                                                           \
  X(CustomizeMergeFields, TdxCustomizeMergeFieldsEvent)                                            \
  X(MailMergeStarted, TdxMailMergeStartedEvent)                                                    \
  X(MailMergeRecordStarted, TdxMailMergeRecordStartedEvent)                                        \
  X(MailMergeRecordFinished, TdxMailMergeRecordFinishedEvent)                                      \
  X(MailMergeFinished, TdxMailMergeFinishedEvent)                                                  \
  X(MailMergeGetTargetDocument, TdxMailMergeGetTargetDocumentEvent)                                \
  X(PageBackgroundChanged, TdxNotifyEvent)                                                         \
  X(BeforePagePaint, TdxBeforePagePaintEvent)                                                      \
  X(DocumentLayoutInvalidated, TdxPageFormattedEvent)                                              \
  X(ContentChanged, TdxNotifyEvent)
#define ZENDREL_SERVER_EVENT_GETTER(Name, Type)                                                    \
  Type& Name() {                                                                                   \
    return FOn##Name;                                                                              \
  }
  ZENDREL_SERVER_EVENTS(ZENDREL_SERVER_EVENT_GETTER)
#undef ZENDREL_SERVER_EVENT_GETTER
  // Raised on the layout worker (Sender: the server): handlers must hand
  // UI work to the UI thread.
  TdxWorkerRaisedEvent& DocumentFormatted() {
    return FOnDocumentFormatted;
  }
  TdxWorkerRaisedEvent& PageFormatted() {
    return FOnPageFormatted;
  }

  // ---- Raisers ----
  virtual void RaiseContentChanged();
  virtual void RaisePlainTextChanged();
  virtual void RaiseRtfTextChanged();
  virtual void RaiseHtmlTextChanged();
  virtual void RaiseOpenXmlBytesChanged();
  virtual void RaiseModifiedChanged();
  virtual void RaiseUnitChanging();
  virtual void RaiseUnitChanged();
  virtual bool RaiseCalculateDocumentVariable(TdxCalculateDocumentVariableEventArgs& AArgs);
  virtual void RaiseBeforeImport(TdxBeforeImportEventArgs& AArgs);
  virtual void RaiseBeforeExport(TdxBeforeExportEventArgs& AArgs);
  virtual void RaiseAfterExport();
  virtual void RaiseInitializeDocument(TdxEventArgs& AArgs);
  virtual void RaiseInvalidFormatException(const std::exception* AException);
  // Handler exceptions are swallowed (the answer is then False). For a
  // host that offers the exceptions it catches to the handlers; the engine
  // reports its own failures itself, so nothing in it calls this yet.
  virtual bool RaiseUnhandledException(const std::exception* AException);
  virtual void RaiseSelectionChanged();
  virtual void RaiseStartHeaderFooterEditing();
  virtual void RaiseFinishHeaderFooterEditing();
  virtual void RaiseDocumentProtectionChanged();
  virtual void RaiseActiveViewChanged();
  virtual void RaiseDocumentLoaded();
  virtual void RaiseEmptyDocumentCreated();
  virtual void RaiseUpdateUI();
  // True with no handler.
  virtual bool RaiseDocumentClosing();
  virtual TdxCustomizeMergeFieldsEventArgs::TMergeFieldNames
  RaiseCustomizeMergeFields(TdxCustomizeMergeFieldsEventArgs& AArgs);
  virtual void RaiseMailMergeStarted(TdxMailMergeStartedEventArgs& AArgs);
  virtual void RaiseMailMergeRecordStarted(TdxMailMergeRecordStartedEventArgs& AArgs);
  virtual void RaiseMailMergeRecordFinished(TdxMailMergeRecordFinishedEventArgs& AArgs);
  virtual void RaiseMailMergeFinished(TdxMailMergeFinishedEventArgs& AArgs);
  virtual void RaiseMailMergeGetTargetDocument(TdxMailMergeGetTargetDocumentEventArgs& AArgs);
  virtual void RaisePageBackgroundChanged();
  virtual void RaiseBeforePagePaint(TdxRichEditBeforePagePaintEventArgs& AArgs);
  void RaiseDocumentLayoutInvalidated(int32_t APageIndex);
  void RaiseDocumentFormatted();
  void RaisePageFormatted(int32_t APageIndex);

protected:
  // ---- Model layout ----
  virtual TdxCalculationModeType GetDefaultLayoutCalculationMode() const {
    return TdxCalculationModeType::Manual;
  }
  virtual void CreateModelDocumentLayout();
  virtual void DestroyModelDocumentLayout();
  void ReleaseDocumentLayout();
  virtual void UpdateModelDocumentLayout(TdxDocumentUpdateCompleteEventArgs& AArgs);
  // Where layout restarts after the update; invalid when nothing resets.
  virtual TdxDocumentModelPosition
  NotifyDocumentLayoutChanged(TdxPieceTable* APieceTable, TdxDocumentModelDeferredChanges* AChanges,
                              TdxDocumentLayoutResetType AResetType);
  int32_t FindRestartPageIndex(TdxDocumentLayout* ALayout, const TdxDocumentModelPosition& AFrom);
  static TdxDocumentLayoutResetType
  CalculateDocumentLayoutResetType(const TdxDocumentModelChangeActions& AActions);

  // The registered API's document, or nil.
  virtual IntfPtr<IInterface> CreateNativeDocument();
  // The layout API's document layout when the owner provides the layout
  // to it, or the server itself does (ProvidesOwnLayout); none otherwise.
  virtual std::unique_ptr<TdxRichEditDocumentLayout> CreateDocumentLayout();
  // The editor control answers true: it provides its active view's layout.
  virtual bool ProvidesOwnLayout() const {
    return false;
  }
  // True with the password the model holds: without a window nobody can
  // give another.
  virtual bool OnEncryptionPasswordQuery(void* ASender, String& APassword);

  // ---- Models ----
  virtual std::unique_ptr<TdxDocumentModel> CreateDocumentModelTemplate();
  virtual void OnFirstBeginUpdateCore() {}
  virtual void OnLastEndUpdateCore() {}
  // The existing model, else CreateDocumentModelCore's.
  TdxDocumentModel* CreateDocumentModel();
  virtual std::unique_ptr<TdxDocumentModel> CreateDocumentModelCore();
  virtual void SubscribeDocumentModelEvents();
  virtual void UnsubscribeDocumentModelEvents();

  // ---- Model notifications ----
  virtual void OnSelectionChanged(void* ASender, TdxEventArgs& AArgs);
  virtual void OnInnerSelectionChanged(void*, TdxEventArgs&) {}
  virtual void OnBeginDocumentUpdate(void* ASender, TdxEventArgs& AArgs);
  virtual void OnEndDocumentUpdate(void* ASender, TdxDocumentUpdateCompleteEventArgs& AArgs);
  virtual void OnBeginDocumentUpdateCore() {}
  virtual TdxDocumentModelChangeActions
  ProcessEndDocumentUpdateChangeActions(TdxDocumentUpdateCompleteEventArgs& AArgs);
  virtual void OnEndDocumentUpdateCore(TdxDocumentUpdateCompleteEventArgs& AArgs);
  virtual void OnInnerContentChanged(void*, TdxEventArgs&) {}
  virtual void OnContentChanged(void* ASender, TdxEventArgs& AArgs);
  virtual void RaiseContentChangedCore(bool ASuppressBindingNotifications, bool ASuppressUpdateUI);
  virtual void RaiseTextChanged();
  virtual void OnModifiedChanged(void* ASender, TdxEventArgs& AArgs);
  virtual void OnCalculateDocumentVariable(void* ASender,
                                           TdxCalculateDocumentVariableEventArgs& AArgs);
  virtual void OnMailMergeStarted(void*, TdxMailMergeStartedEventArgs& AArgs);
  virtual void OnMailMergeRecordStarted(void*, TdxMailMergeRecordStartedEventArgs& AArgs);
  virtual void OnMailMergeRecordFinished(void*, TdxMailMergeRecordFinishedEventArgs& AArgs);
  virtual void OnMailMergeFinished(void*, TdxMailMergeFinishedEventArgs& AArgs);
  virtual void OnMailMergeGetTargetDocument(void*, TdxMailMergeGetTargetDocumentEventArgs& AArgs);
  virtual void OnPageBackgroundChanged(void*, TdxEventArgs&);
  virtual void OnBeforeExport(void*, TdxBeforeExportEventArgs& AArgs);
  virtual void DoAfterExport(void*, TdxEventArgs&);
  virtual void OnBeforeImport(void*, TdxBeforeImportEventArgs& AArgs);
  virtual void OnDocumentCleared(void*, TdxEventArgs& AArgs);
  virtual void OnInvalidFormatException(void*, TdxRichEditInvalidFormatExceptionEventArgs& AArgs);
  virtual void RaiseDeferredEvents(const TdxDocumentModelChangeActions& AChangeActions);
  virtual void ApplyFontAndForeColorCore(TdxCharacterProperties*) {}
  virtual void ProcessDeferredEvents(const TdxDocumentModelChangeActions& AChangeActions);
  virtual void PostDeferredEvents(const TdxDocumentModelChangeActions& AChangeActions);

  // ---- Strategy and options ----
  virtual std::unique_ptr<TdxMeasurementAndDrawingStrategy> CreateMeasurementAndDrawingStrategy();
  virtual void RecreateMeasurementAndDrawingStrategy();
  virtual void ResetMeasurementAndDrawingStrategy();
  virtual std::unique_ptr<TdxRichEditControlOptionsBase> CreateOptions();
  virtual TdxCharacterProperties* GetDefaultCharacterProperties();
  virtual void SubscribeOptionsEvents();
  virtual void UnsubscribeOptionsEvents();
  virtual void OnOptionsChanged(void* ASender, const TdxRichEditNotificationOptionsChangedArgs& A);
  virtual void OnOptionsMailMergeChanged();
  virtual void ChangeLayoutUnit(TdxDocumentLayoutUnit AValue);
  virtual bool CanCloseWithoutQuery();
  // Puts input still held back (typed text) into the document: run before
  // the document is closed, replaced or saved, so nothing lands later at a
  // moved caret or is lost.
  virtual void FlushPendingInput() {}
  virtual bool LoadDocumentFromStream(Stream& AStream, TdxRichEditDocumentFormat AFormat,
                                      const String& ASourceUri);
  virtual void LoadDocumentFromFile(const String& AFileName, TdxRichEditDocumentFormat AFormat,
                                    const String& ASourceUri, bool AIsTemplate);
  virtual void SaveDocumentToStream(Stream& AStream, TdxRichEditDocumentFormat AFormat,
                                    const String& ATargetUri);
  void SaveDocumentCore(const String& AFileName, TdxRichEditDocumentFormat AFormat,
                        TdxDocumentSaveOptions* AOptions);
  // The reason the last load failed, "File format is not supported" when no
  // format rated the content.
  String LoadFailureMessage() const;
  void ShowLoadWarning();
  // A format a load tries, and whether its failure is the one the host
  // hears when no format reads the content.
  struct TdxLoadCandidate {
    TdxRichEditDocumentFormat Format;
    bool NamesTheFailure;
  };
  // The given format, then the rated ones, in the order they are tried;
  // none for a format no reader here takes.
  static std::vector<TdxLoadCandidate> GetLoadCandidates(Stream& AStream,
                                                         TdxRichEditDocumentFormat AFormat,
                                                         IdxDocumentImportManagerService* AService);
  void AddServices();
  // The server's own worker leaves the model alone inside the bracket.
  void BeginFormatterUpdate();
  void EndFormatterUpdate();
  // For an owner that is made after the server (a control owning both).
  void SetOwner(IdxDocumentServerOwner* AOwner) {
    FOwner = AOwner;
  }

private:
  void Init(IdxDocumentServerOwner* AOwner, float ADpiX, float ADpiY);
  // IdxBatchUpdateHandler
  void OnFirstBeginUpdate() override {
    OnFirstBeginUpdateCore();
  }
  void OnBeginUpdate() override {}
  void OnEndUpdate() override {}
  void OnLastEndUpdate() override {
    OnLastEndUpdateCore();
  }
  void OnCancelUpdate() override {}
  void OnLastCancelUpdate() override {
    OnLastEndUpdateCore();
  }
  void OnPageFormattingComplete(void* ASender, TdxPageFormattingCompleteEventArgs& AArgs);
  // A new model holding the merge result; ASave writes it.
  void MailMergeToModel(IdxMailMergeOptions* AOptions,
                        const std::function<void(TdxDocumentModel*)>& ASave);
  void* Sender();
  // Runs AAction with the model on an empty history.
  void WithEmptyHistory(const std::function<void()>& AAction);

  class TDocumentServerOwner;

  IntfPtr<IdxDocumentServerOwner> FOwner;
  std::unique_ptr<TDocumentServerOwner> FDocumentServerOwner;
  IntfPtr<IInterface> FNativeDocument;
  std::unique_ptr<TdxServerLayoutProvider> FOwnLayoutProvider;
  std::unique_ptr<TdxRichEditDocumentLayout> FDocumentLayout;
  bool FIsDisposed = false;
  std::thread::id FThreadId;
  std::unique_ptr<TdxBatchUpdateHelper> FBatchUpdateHelper;
  TdxDocumentModel* FExistingDocumentModel = nullptr;
  std::unique_ptr<TdxDocumentModel> FOwnedDocumentModel;
  TdxDocumentModel* FDocumentModel = nullptr;
  std::unique_ptr<TdxDocumentModelAccessor> FDocumentModelAccessor;
  std::unique_ptr<TdxDocumentModel> FOwnedDocumentModelTemplate;
  TdxDocumentModel* FDocumentModelTemplate = nullptr;
  std::unique_ptr<TdxRichEditControlOptionsBase> FOptions;
  std::unique_ptr<TdxMeasurementAndDrawingStrategy> FMeasurementAndDrawingStrategy;
  std::unique_ptr<TdxDocumentDeferredChanges> FDocumentDeferredChanges;
  std::unique_ptr<TdxDocumentDeferredChanges> FDocumentDeferredChangesOnIdle;
  TdxRichEditDocumentUnit FMeasurementUnit = TdxRichEditDocumentUnit::Document;
  float FDpiX = 96;
  float FDpiY = 96;
  TdxCalculationModeType FLayoutCalculationMode = TdxCalculationModeType::Manual;
  int32_t FEmptyHistoryDepth = 0;
  int32_t FLoadTryDepth = 0;
  bool FInvalidFormatDuringLoad = false;
  // Why the last try failed (the reader's first message), and why the last
  // load failed: the reason of the format that rated the content best, or
  // empty when no format rated it.
  String FLoadTryFailure;
  String FLoadFailure;
  // The file being loaded, which a load warning names as the failures do;
  // empty for a stream.
  String FLoadingFileName;
  // The model layout of automatic mode: the surface and measurer it is
  // measured with, the layout, its controller and the worker.
  std::unique_ptr<TdxGraphics> FGraphics;
  std::unique_ptr<TdxBoxMeasurer> FMeasurer;
  IntfPtr<TdxExplicitBoxMeasurerProvider> FMeasurerProvider;
  std::unique_ptr<TdxDocumentLayout> FModelDocumentLayout;
  std::unique_ptr<TdxDocumentFormattingController> FFormattingController;
  std::unique_ptr<TdxBackgroundFormatter> FFormatter;
  // Serialises deferred batches.
  Monitor FMonitor;

#define ZENDREL_SERVER_EVENT_FIELD(Name, Type) Type FOn##Name;
  ZENDREL_SERVER_EVENTS(ZENDREL_SERVER_EVENT_FIELD)
#undef ZENDREL_SERVER_EVENT_FIELD
  TdxWorkerRaisedEvent FOnDocumentFormatted;
  TdxWorkerRaisedEvent FOnPageFormatted;
};

} // namespace zendrel
