// The engine behind an editor window: a document server with views and the
// active view's background formatter, the command table, read-only and
// overtype state, option reactions, hyperlink clicks and the dialogs that
// load and save. The window is its owner (IdxInnerRichEditControlOwner);
// views, commands and controllers reach it through IdxInnerControl.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/control/CommandTable.h"
#include "engine/control/mouse/DragDropEffects.h"
#include "engine/layout/HotZones.h"
#include "engine/model/RichEditControl.h"
#include "engine/server/DocumentServer.h"
#include "platform/core/Event.h"
#include "platform/drawing/Font.h"

namespace zendrel {

class IdxDataObject;
class TdxBackgroundThreadUIUpdater;
class TdxDragCaret;
class TdxBeforeExportEventArgs;
class TdxCharacterProperties;
class TdxRichEditKeyboardController;
class TdxRichEditMouseController;
class TdxRichEditShortCutEventArgs;
class TdxSearchCompleteEventArgs;
class TdxField;
class TdxRichEditControlDeferredChanges;
class TdxRichEditControlPainter;
class TdxRichEditCustomViewRepository;
class TdxRichEditNotificationOptionsChangedArgs;
class TdxRichEditView;
class TdxControlSpellChecker;
class TdxSpellCheckerControllerBase;
class TdxRichEditSpellCheckerManager;
class TdxPieceTable;
enum class TdxRichEditViewType : uint8_t;

// What the inner control asks of its window. Every operation has the
// answer of a window that is not shown, so a host without one overrides
// only what it has.
class IdxInnerRichEditControlOwner : public IdxDocumentServerOwner {
public:
  virtual bool GetEnabled() { return true; }
  // The control every command is created on.
  virtual IdxRichEditControl* GetRichEditControl() = 0;
  // The window's bars, owned by the window; nil when it shows none.
  virtual IdxOfficeScrollbar* CreateVerticalScrollbar() { return nullptr; }
  virtual IdxOfficeScrollbar* CreateHorizontalScrollbar() { return nullptr; }
  virtual void PrepareActiveView(TdxRichEditView*) {}
  virtual void RedrawAll() {}
  virtual void RedrawWithAction(TdxRefreshAction) {}
  virtual void Resize() {}
  // The view's bounds for the client area, in layout units.
  virtual TRect CalculateViewBounds(const TRect& AClientBounds) { return AClientBounds; }
  virtual std::unique_ptr<TdxRichEditCustomViewRepository> CreateViewRepository() = 0;
  virtual void ApplyChangedOptions(const TdxRichEditNotificationOptionsChangedArgs&) {}
  virtual bool IsHandleAllocated() { return false; }
  // The native window of the control once allocated; 0 before.
  virtual uintptr_t GetWindowHandle() { return 0; }
  // ---- The window's font and text colour ----
  virtual TFont GetFont() { return TFont(); }
  // Copies the font the behaviour options choose (AFont or the window's
  // own) into the document's default character properties.
  virtual void ApplyFont(TdxCharacterProperties*, const TFont&) {}
  virtual bool GetUseControlForeColor() { return false; }
  virtual bool GetUseControlFont() { return false; }
  virtual void UpdateRulers() {}
  // The rulers' thickness in pixels; 0 while one is hidden or absent.
  virtual int32_t GetHorizontalRulerHeight() { return 0; }
  virtual int32_t GetVerticalRulerWidth() { return 0; }
  virtual void UpdateHorizontalRuler() {}
  virtual void UpdateVerticalRuler() {}
  virtual void ResizeCore() {}
  virtual void Redraw() {}
  virtual void RedrawAfterEndUpdate() {}
  virtual void OnDeferredChangeActions(const TdxDocumentModelChangeActions&) {}
  virtual void OnZoomChanging() {}
  virtual void OnBackColorChanged() {}
  virtual void UpdateViewBounds(bool) {}
  virtual void RestoreCaret() {}
  virtual void SuspendCaret() {}
  // The window's shortcut event, after the engine handled the shortcut.
  virtual void RaiseShortCut(TdxRichEditShortCutEventArgs&) {}
  // The window's before-export event: its handler may change the target.
  virtual void RaiseBeforeExport(TdxBeforeExportEventArgs&) {}
  // The window's password event for an encrypted document; True when a
  // handler answered (APassword then holds its password).
  virtual bool RaiseDocumentEncryptionQueryPassword(String&) { return false; }
  // The password form asking for an existing password; True on OK.
  virtual bool ShowQueryPasswordForm(String&) { return false; }
  // ---- Dragging ----
  // Whether content drags leave through the window system's drag loop
  // (and so may drop into other programs) rather than follow the mouse.
  virtual bool UsesOleDragDrop() { return false; }
  // Runs the window system's drag of AData until the drop or the cancel
  // (Esc); the effect it ended with.
  virtual TdxDragDropEffects DoDragDrop(IdxDataObject*, TdxDragDropEffects) { return {}; }
  // Shows the inner control's drag caret where it now stands (or no longer
  // stands, once hidden).
  virtual void DrawDragCaret() {}
};

// A hyperlink click as the inner control raises it: while the document
// API's hyperlink object is not there, the arguments carry the field.
class TdxRichEditHyperlinkFieldClickEventArgs : public TdxRichEditHyperlinkClickEventArgs {
public:
  TdxRichEditHyperlinkFieldClickEventArgs(TdxField* AField, uint16_t AModifierKeys)
      : TdxRichEditHyperlinkClickEventArgs(nullptr, AModifierKeys), FField(AField) {}
  TdxField* Field() const { return FField; }

private:
  TdxField* FField;
};

// The simple, draft and print layout views of a control.
class TdxRichEditViewRepository {
public:
  static std::unique_ptr<TdxRichEditCustomViewRepository> Create(IdxRichEditControl* AControl);
};

class TdxInnerRichEditControl : public TdxInnerRichEditDocumentServer,
                                public IdxInnerControl,
                                public IdxGestureStateIndicator {
public:
  using THyperlinkClickEvent = TdxRichEditHyperlinkClickEvent;
  using TSearchCompleteEvent = Event<void*, TdxSearchCompleteEventArgs&>;

  explicit TdxInnerRichEditControl(IdxInnerRichEditControlOwner* AOwner);
  TdxInnerRichEditControl(IdxInnerRichEditControlOwner* AOwner, float ADpiX, float ADpiY);
  // Serves an existing model, which it does not own.
  TdxInnerRichEditControl(IdxInnerRichEditControlOwner* AOwner, TdxDocumentModel* ADocumentModel);
  ~TdxInnerRichEditControl() override;

  // ---- Lifecycle ----
  void BeginInitialize() override;
  // Makes the views and the active view's layout; its worker waits for
  // StartBackgroundFormatting.
  void EndInitialize() override;
  // The owner calls it once it is fully built, never from its own
  // constructor: the worker calls into the owner and the views. From then
  // on the worker lays out in the background, and so does the worker of
  // every view taken later; before it, the layout is made on the UI thread
  // whenever something waits for it. A second call does nothing.
  void StartBackgroundFormatting();
  bool BackgroundFormattingStarted() const { return FBackgroundFormattingStarted; }
  // Stops every view's layout work and drops the UI work queued for it.
  void StopFormatting();

  // ---- Properties ----
  IdxInnerRichEditControlOwner* InnerOwner() const { return FInnerOwner; }
  TdxBackgroundThreadUIUpdater* BackgroundThreadUIUpdater() const {
    return FBackgroundThreadUIUpdater.get();
  }
  void SetBackgroundThreadUIUpdater(std::unique_ptr<TdxBackgroundThreadUIUpdater> AValue);
  // Once the window exists: UI work is posted to the UI thread from now on,
  // and what waited for the window is posted first, in the order it came.
  // The waiting updater must be the deferred one (else EInvalidCast).
  void TransferDeferredUIUpdates();
  // Open only while the server's own batch is.
  TdxRichEditControlDeferredChanges* ControlDeferredChanges() const {
    return FDeferredChanges.get();
  }
  bool UpdateUIOnIdle() const { return FUpdateUIOnIdle; }
  void SetUpdateUIOnIdle(bool AValue) { FUpdateUIOnIdle = AValue; }
  TdxRichEditCustomViewRepository* Views() const { return FViews.get(); }
  TdxRichEditViewType ActiveViewType() const override;
  void SetActiveViewType(TdxRichEditViewType AValue) override;
  virtual TdxRichEditViewType DefaultViewType() const;
  bool ReadOnly() const override { return FReadOnly; }
  void SetReadOnly(bool AValue) override;
  bool Enabled() const override;
  bool Overtype() const override { return FOvertype; }
  void SetOvertype(bool AValue) override;
  bool CanUndo();
  bool CanRedo();
  TdxDocumentFormattingController* FormattingController() const override;
  TdxDocumentLayout* ModelDocumentLayout() const override;
  TdxBackgroundFormatter* BackgroundFormatter() const override { return FFormatter.get(); }

  // ---- Events ----
  TdxNotifyEvent& ReadOnlyChanged() { return FOnReadOnlyChanged; }
  TdxNotifyEvent& OvertypeChanged() { return FOnOvertypeChanged; }
  TdxNotifyEvent& ZoomChanged() { return FOnZoomChanged; }
  THyperlinkClickEvent& HyperlinkClick() { return FOnHyperlinkClick; }
  // Raised at the end of every find or replace pass.
  TSearchCompleteEvent& SearchComplete() { return FOnSearchComplete; }
  TdxNotifyEvent& LayoutUnitChanged() { return FOnLayoutUnitChanged; }
  TdxNotifyEvent& VisiblePagesChanged() { return FOnVisiblePagesChanged; }

  // ---- Commands ----
  // A new command of the identifier's class on the owner's control; nil
  // when none is registered. The caller owns it.
  std::unique_ptr<TdxRichEditCommand> CreateCommand(TdxRichEditCommandId AId);
  void RegisterCommand(const TdxRichEditCommandClass& AClass);
  void UnregisterCommand(const TdxRichEditCommandClass& AClass);
  // Each runs the command of its identifier.
  void Undo();
  void Redo();
  void ClearUndo();
  void Cut();
  void Copy();
  void Paste();
  void SelectAll();
  void DeselectAll();

  // ---- Keys ----
  TdxRichEditKeyboardController* KeyboardController() const { return FKeyboardController.Get(); }
  // A shortcut about to run its command: its handlers may refuse or take it.
  virtual void DoShortCut(TdxRichEditShortCutEventArgs& AArgs);
  TdxRichEditMouseController* MouseController() const { return FMouseController.get(); }
  // What the mouse states draw over the pages until the window paints.
  TdxRichEditControlPainter* ControlPainter() const { return FControlPainter.get(); }

  // ---- The drag caret: where a drag would drop ----
  // On the active view; exists only between the two calls.
  TdxDragCaret* CreateDragCaret();
  // Erases a caret still shown, then frees it.
  void DestroyDragCaret();
  TdxDragCaret* DragCaret() const { return FDragCaret.get(); }
  void DrawDragCaret();

  // ---- Loading and saving through the dialogs ----
  void LoadDocument() override;
  void LoadDocument(void* AParent);
  using TdxInnerRichEditDocumentServer::LoadDocument;
  // True when a file was written, False when the dialog was cancelled.
  bool SaveDocumentAs() override;
  bool SaveDocumentAs(void* AParent);
  // To the current file when there is one, else through the save dialog.
  bool SaveDocument() override;
  bool SaveDocument(void* AParent);
  using TdxInnerRichEditDocumentServer::SaveDocument;

  // ---- Hyperlinks ----
  // Whether the modifier keys held now are the hyperlink option's.
  virtual bool IsHyperlinkModifierKeysPress();
  // Raises HyperlinkClick; unless a handler takes it (and, when asked, the
  // hyperlink modifier keys are held) follows the link. True when a handler
  // took it or the link was followed.
  bool OnHyperlinkClick(TdxField* AField, bool ACheckModifiers) override;
  // Queued under the control's own tag, which its destruction drops.
  void InvokeInUIThread(std::function<void()> AProcedure) override;
  // The registered checker over this control; nil while none is registered.
  IdxControlSpellChecker* SpellChecker() override;

  // ---- Idle ----
  void PerformActionsOnIdle() override;
  void OnUpdateUI() override;
  void ResetSpellChecker();

  // ---- Scrolling and touch ----
  // Brings the caret into view, its row at ARelativeVerticalPosition of
  // the view's height (0 top, 1 bottom; negative: just into view).
  void ScrollToCaret(float ARelativeVerticalPosition);
  // The vertical bar's value; writing one scrolls there.
  int64_t VerticalScrollValue() const;
  // The active view's vertical bar from its layout; AAvoidJump writes only
  // what the bar has not taken yet.
  void UpdateVerticalScrollBar(bool AAvoidJump);
  void SetVerticalScrollValue(int64_t AValue);
  // The same value; writing it scrolls by the difference, laying out the
  // pages it reaches first.
  int64_t VerticalScrollPosition() const;
  void SetVerticalScrollPosition(int64_t AValue);
  // The window sets it while a finger is on the screen: the handles of a
  // selected object then react within their enlarged bounds.
  bool GestureActivated() const override { return FGestureActivated; }
  void SetGestureActivated(bool AValue) { FGestureActivated = AValue; }
  // The window's font, which the document takes when the behaviour
  // options say so.
  TFont Font() const;

  // ---- IdxInnerControl ----
  TdxRichEditView* ActiveView() const override { return FActiveView; }
  // The server's own, which answers the same model.
  using TdxInnerRichEditDocumentServer::DocumentModel;
  TdxDocumentModel* DocumentModel() const override { return GetDocumentModel(); }
  TdxBackgroundFormatter* Formatter() const override { return FFormatter.get(); }
  void ClearMouseActiveObject() override;
  bool HorizontalRulerVisible() const override { return HorizontalRulerHeight() > 0; }
  int32_t HorizontalRulerHeight() const override {
    return FInnerOwner ? FInnerOwner->GetHorizontalRulerHeight() : 0;
  }
  bool VerticalRulerVisible() const override { return VerticalRulerWidth() > 0; }
  int32_t VerticalRulerWidth() const override {
    return FInnerOwner ? FInnerOwner->GetVerticalRulerWidth() : 0;
  }
  IdxOfficeScrollbar* HorizontalScrollbar() const override { return FHorizontalScrollbar; }
  IdxOfficeScrollbar* VerticalScrollbar() const override { return FVerticalScrollbar; }
  bool IsEditable() const override { return TdxInnerRichEditDocumentServer::IsEditable(); }
  IdxInnerRichEditDocumentServerOwner* DocumentServerOwner() const override {
    return TdxInnerRichEditDocumentServer::DocumentServerOwner();
  }
  TdxMeasurementAndDrawingStrategy* MeasurementAndDrawingStrategy() const override {
    return TdxInnerRichEditDocumentServer::MeasurementAndDrawingStrategy();
  }
  // The document's pictures downloaded in full, as far as their time-out
  // allows: what printing waits for.
  void EnsureImagesLoadComplete();
  void BeginDocumentRendering() override;
  void EndDocumentRendering() override;
  void RaiseUpdateUI() override { TdxInnerRichEditDocumentServer::RaiseUpdateUI(); }
  void RaiseVisiblePagesChanged() override;
  void RaiseBeforePagePaint(TdxRichEditBeforePagePaintEventArgs& AArgs) override {
    TdxInnerRichEditDocumentServer::RaiseBeforePagePaint(AArgs);
  }
  TdxRichEditDocumentLayout* DocumentLayout() override {
    return TdxInnerRichEditDocumentServer::DocumentLayout();
  }
  TdxRichEditControlOptionsBase* Options() const override {
    return TdxInnerRichEditDocumentServer::Options();
  }
  bool Modified() const override { return TdxInnerRichEditDocumentServer::Modified(); }
  void SetModified(bool AValue) override { TdxInnerRichEditDocumentServer::SetModified(AValue); }
  bool CanCloseExistingDocument() override {
    return TdxInnerRichEditDocumentServer::CanCloseExistingDocument();
  }
  void EnsureCaretVisible(bool ACheckCaretVisibility) override;
  void RaiseSearchComplete(TdxSearchCompleteEventArgs& AArgs) override {
    FOnSearchComplete.Invoke(ControlSender(), AArgs);
  }

protected:
  // ---- Server overrides ----
  TdxCalculationModeType GetDefaultLayoutCalculationMode() const override {
    return TdxCalculationModeType::Automatic;
  }
  // The layout API reads the active view's layout.
  bool ProvidesOwnLayout() const override { return true; }
  void CreateModelDocumentLayout() override;
  void DestroyModelDocumentLayout() override;
  TdxDocumentModelPosition
  NotifyDocumentLayoutChanged(TdxPieceTable* APieceTable, TdxDocumentModelDeferredChanges* AChanges,
                              TdxDocumentLayoutResetType AResetType) override;
  void OnFirstBeginUpdateCore() override;
  void OnLastEndUpdateCore() override;
  void OnBeginDocumentUpdateCore() override;
  void OnEndDocumentUpdateCore(TdxDocumentUpdateCompleteEventArgs& AArgs) override;
  void RaiseDeferredEvents(const TdxDocumentModelChangeActions& AChangeActions) override;
  // The active view moves its caret and selection.
  void OnInnerSelectionChanged(void* ASender, TdxEventArgs& AArgs) override;
  void ProcessDeferredEvents(const TdxDocumentModelChangeActions& AChangeActions) override;
  void RecreateMeasurementAndDrawingStrategy() override;
  void OnOptionsChanged(void* ASender, const TdxRichEditNotificationOptionsChangedArgs& A) override;
  void ApplyFontAndForeColorCore(TdxCharacterProperties* AProperties) override;
  void ChangeLayoutUnit(TdxDocumentLayoutUnit AValue) override;
  void RaiseDocumentProtectionChanged() override;

  // ---- Spell checking: no checker is registered, the empty ones serve ----
  // A registered spell checker and an editable control.
  bool IsSpellCheckerAvailable() const;
  virtual std::unique_ptr<TdxSpellCheckerControllerBase> CreateSpellCheckerController();
  virtual std::unique_ptr<TdxRichEditSpellCheckerManager>
  CreateSpellCheckerManager(TdxPieceTable* APieceTable);
  void ResetSpellCheckerController();
  void ResetSpellCheckerManagers();
  // Puts the autocorrect service of this control in the model's services.
  void RegisterAutoCorrectService();

  // ---- Keys ----
  virtual IntfPtr<TdxRichEditKeyboardController> CreateKeyboardController();
  virtual std::unique_ptr<TdxRichEditMouseController> CreateMouseController();
  // The default key handler's typed text goes in.
  void FlushPendingInput() override;

  // ---- Views ----
  virtual void RegisterCommands();
  virtual void CreateViews();
  virtual void FreeViews();
  void ActivateView(TdxRichEditView* AView);
  virtual void ActivateViewCore(TdxRichEditView* AView);
  // The view's bounds.
  virtual TRect DeactivateView(TdxRichEditView* AView);
  // Leaves the control without a view, remembering the type shown for the
  // next views; the model is still edited meanwhile. Nothing in the
  // product lets go of its view while the control lives yet.
  void DeactivateActiveView();
  virtual void ActivateNewView(TdxRichEditView* AView, const TRect& ABounds);
  void SubscribeActiveViewEvents();
  void UnsubscribeActiveViewEvents();
  void OnActiveViewZoomChanging(void* ASender, TdxEventArgs& AArgs);
  void OnActiveViewZoomChanged(void* ASender, TdxEventArgs& AArgs);
  void OnActiveViewBackColorChanged(void* ASender, TdxEventArgs& AArgs);
  void RedrawControl();

  // ---- Reactions ----
  void RaiseUpdateUIOrDefer();
  void OnReadOnlyChanged();
  void OnOvertypeChanged();
  // Applies the actions to the whole main piece table in one update.
  void ApplyToWholeDocument(const TdxDocumentModelChangeActions& AActions);
  // Every text of the document is unchecked again and its spelling layout
  // redone.
  void ResetSpellCheckOfEveryPieceTable();
  virtual bool RaiseHyperlinkClick(TdxRichEditHyperlinkClickEventArgs& AArgs);

private:
  void Init(IdxInnerRichEditControlOwner* AOwner);
  void* ControlSender();
  void RunCommand(TdxRichEditCommandId AId);
  void OnFormatterPageFormattingComplete(void* ASender, TdxPageFormattingCompleteEventArgs& AArgs);
  bool LoadDocumentWithDialog(void* AParent);

  IdxInnerRichEditControlOwner* FInnerOwner = nullptr;
  std::unique_ptr<TdxBackgroundThreadUIUpdater> FBackgroundThreadUIUpdater;
  TdxRichEditView* FActiveView = nullptr;
  std::unique_ptr<TdxRichEditCustomViewRepository> FViews;
  std::optional<TdxRichEditViewType> FActiveViewTypeBeforeActiveViewCreation;
  std::unique_ptr<TdxBackgroundFormatter> FFormatter;
  bool FBackgroundFormattingStarted = false;
  bool FReadOnly = false;
  std::unique_ptr<TdxRichEditControlDeferredChanges> FDeferredChanges;
  bool FUpdateUIOnIdle = false;
  bool FForceUpdateUIOnIdle = false;
  uint64_t FSpellCheckerListener = 0;
  std::unique_ptr<TdxControlSpellChecker> FControlSpellChecker;
  IdxOfficeScrollbar* FVerticalScrollbar = nullptr;
  IdxOfficeScrollbar* FHorizontalScrollbar = nullptr;
  bool FGestureActivated = false;
  bool FOvertype = false;
  TdxRichEditCommandTable FCommandTable;
  IntfPtr<TdxRichEditKeyboardController> FKeyboardController;
  std::unique_ptr<TdxRichEditMouseController> FMouseController;
  std::unique_ptr<TdxDragCaret> FDragCaret;
  std::unique_ptr<TdxRichEditControlPainter> FControlPainter;
  TdxNotifyEvent FOnReadOnlyChanged;
  TdxNotifyEvent FOnOvertypeChanged;
  TdxNotifyEvent FOnZoomChanged;
  THyperlinkClickEvent FOnHyperlinkClick;
  TSearchCompleteEvent FOnSearchComplete;
  TdxNotifyEvent FOnLayoutUnitChanged;
  TdxNotifyEvent FOnVisiblePagesChanged;
};

} // namespace zendrel
