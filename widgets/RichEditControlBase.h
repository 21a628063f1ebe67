// The editor window: it owns the inner control and answers as its owner,
// divides its client area between the view and the scroll bars, paints the
// active view's pages and the caret, and repaints once per batch of model
// changes (a paint inside a batch shows only the background and asks for
// the paint that follows the batch).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/EventArgs.h"
#include "engine/control/CaretBlinker.h"
#include "engine/control/ClientAreaLayout.h"
#include "engine/control/InnerControl.h"
#include "engine/views/ScrollController.h"
#include "platform/desktop/AICommands.h"
#include "platform/desktop/ShiftState.h"
#include "widgets/WindowControl.h"

class QCursor;
class QMouseEvent;

namespace zendrel {

enum class TdxMouseButton : uint8_t;

class TdxCaret;
class TdxRichEditAITextControl;
class TdxCaretPosition;
class TdxRichEditMouseController;
class TdxRichEditContentPopupMenu;
class TdxRichEditWindowHintHelper;
class Timer;
class TdxOfficeScrollbar;
class TdxRichEditViewBackgroundPainter;
class TdxSkinInfo;
class TdxRichEditViewPainter;

enum class TdxRichEditAutoSizeMode : uint8_t { None, Horizontal, Vertical, Both };

// The editor's mouse buttons, modifiers and cursors in the window system's
// terms; the rulers use them too.
bool RichEditMouseButtonOf(Qt::MouseButton AButton, TdxMouseButton& AResult);
TShiftState RichEditMouseShiftOf(const QMouseEvent* AEvent);
QCursor RichEditCursorOf(TdxRichEditCursors AValue);

// A context menu the host assigns to the control.
class IdxRichEditPopupMenu {
public:
  virtual ~IdxRichEditPopupMenu() = default;
  // Shows the menu at a screen point; True when it was shown.
  virtual bool Popup(TPoint AScreenPoint) = 0;
};

// The identifiers of the assistant commands a host may offer.
using TdxAICommandList = std::vector<String>;
using TdxOnGetAICommands = Event<void*, TdxAICommandList&>;

// The control's events that repeat the inner control's of the same name
// with the control as the sender: name, type and raiser. The document-closing
// event, which passes the inner control's sender on, stands apart.
#define ZENDREL_RICHEDIT_CONTROL_EVENTS(X)                                                         \
  X(AfterExport, TdxNotifyEvent, RaiseAfterExport)                                                 \
  X(PlainTextChanged, TdxNotifyEvent, RaisePlainTextChanged)                                       \
  X(ContentChanged, TdxNotifyEvent, RaiseContentChanged)                                           \
  X(ModifiedChanged, TdxNotifyEvent, RaiseModifiedChanged)                                         \
  X(HyperlinkClick, TdxRichEditHyperlinkClickEvent, RaiseHyperlinkClick)                           \
  X(ReadOnlyChanged, TdxNotifyEvent, RaiseReadOnlyChanged)                                         \
  X(ActiveViewChanged, TdxNotifyEvent, RaiseActiveViewChanged)                                     \
  X(PageBackgroundChanged, TdxNotifyEvent, RaisePageBackgroundChanged)                             \
  X(EmptyDocumentCreated, TdxNotifyEvent, RaiseEmptyDocumentCreated)                               \
  X(DocumentLoaded, TdxNotifyEvent, RaiseDocumentLoaded)                                           \
  X(DocumentProtectionChanged, TdxNotifyEvent, RaiseDocumentProtectionChanged)                     \
  X(SelectionChanged, TdxNotifyEvent, RaiseSelectionChanged)                                       \
  X(ZoomChanged, TdxNotifyEvent, RaiseZoomChanged)                                                 \
  X(CalculateDocumentVariable, TdxCalculateDocumentVariableEvent, RaiseCalculateDocumentVariable)  \
  X(CustomizeMergeFields, TdxCustomizeMergeFieldsEvent, DoCustomizeMergeFields)                    \
  X(MailMergeFinished, TdxMailMergeFinishedEvent, RaiseMailMergeFinished)                          \
  X(MailMergeRecordFinished, TdxMailMergeRecordFinishedEvent, RaiseMailMergeRecordFinished)        \
  X(MailMergeRecordStarted, TdxMailMergeRecordStartedEvent, RaiseMailMergeRecordStarted)           \
  X(MailMergeStarted, TdxMailMergeStartedEvent, RaiseMailMergeStarted)                             \
  X(MailMergeGetTargetDocument, TdxMailMergeGetTargetDocumentEvent, RaiseMailMergeGetTargetDocument)

class TdxRichEditControlBase : public TdxWindowControl,
                               public NonCountedObject,
                               public IdxInnerRichEditControlOwner,
                               public IdxRichEditControl,
                               public IdxClientAreaLayoutHost,
                               public IdxCaretHost,
                               public IdxRichEditScrollControllerFactory,
                               public IdxAITextControl {
public:
  static constexpr int32_t DefaultWidth = 300;
  static constexpr int32_t DefaultHeight = 200;

  // Makes the control's inner control for its owner (the control itself).
  using TInnerControlFactory =
      std::function<std::unique_ptr<TdxInnerRichEditControl>(IdxInnerRichEditControlOwner*)>;

  // The editor's own inner control, which the plain constructors make.
  static std::unique_ptr<TdxInnerRichEditControl>
  CreateEditorInnerControl(IdxInnerRichEditControlOwner* AOwner);

  explicit TdxRichEditControlBase(QWidget* AParent = nullptr);
  // A control whose inner control is another kind (a reduced editor in a
  // dialog); the factory runs once, inside the constructor.
  TdxRichEditControlBase(QWidget* AParent, const TInnerControlFactory& AInnerControlFactory);
  ~TdxRichEditControlBase() override;

  TdxInnerRichEditControl* InnerControlObject() const { return FInnerControl.get(); }
  TdxDocumentModel* DocumentModel() const;
  TdxOfficeScrollbar* VerticalScrollBarControl() const { return FVerticalScrollBar; }
  TdxOfficeScrollbar* HorizontalScrollBarControl() const { return FHorizontalScrollBar; }
  QWidget* SizeGrip() const { return FSizeGrip; }
  TdxCaret* Caret() const { return FCaret.get(); }
  TdxCaretBlinker* CaretBlinker() const { return FCaretBlinker.get(); }
  // Paints so far, and those that showed only the background.
  int32_t PaintCount() const { return FPaintCount; }
  int32_t BackgroundOnlyPaintCount() const { return FBackgroundOnlyPaintCount; }

  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool AValue) { FWantTabs = AValue; }
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool AValue) { FWantReturns = AValue; }
  bool ShowCaretInReadOnly() const { return FShowCaretInReadOnly; }
  // The caret shows or goes at once.
  void SetShowCaretInReadOnly(bool AValue);
  TdxRichEditAutoSizeMode AutoSizeMode() const { return FAutoSizeMode; }
  void SetAutoSizeMode(TdxRichEditAutoSizeMode AValue);
  // Resizes the window to its content when AutoSizeMode asks for it.
  void UpdateAutoSize();
  // The window size that shows the content with bars and borders, by mode;
  // (0, 0) for None.
  TSize CalcAutoSize(int32_t AWidth, int32_t AHeight, bool AFixedWidth);

  // Frees the inner control; the properties that read it then answer as a
  // control without a document: read-only, document units, not modified.
  void DestroyInnerControl();
  TdxRichEditDocumentUnit MeasurementUnit() const;
  bool DocumentModelModified() const;
  bool IsUpdateLocked() const;
  TdxMeasurementAndDrawingStrategy* MeasurementAndDrawingStrategy() const;

  // ---- Documents: the inner control's operations, for hosts of the window ----
  TdxRichEditView* ActiveView() const { return FInnerControl->ActiveView(); }
  // The document API's document; nil without the inner control or an API.
  IInterface* Document() const { return FInnerControl ? FInnerControl->Document() : nullptr; }
  TdxRichEditDocumentLayout* DocumentLayout() const;
  TdxDocumentLayoutUnit LayoutUnit() const;
  void SetLayoutUnit(TdxDocumentLayoutUnit AValue);
  // True, changing nothing, without the inner control.
  bool CreateNewDocument(bool ARaiseDocumentClosing = false);
  // A document no reader takes raises the reader's reason and leaves the
  // open document as it was.
  void LoadDocument(const String& AFileName);
  void LoadDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat);
  void LoadDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat);
  // As a load, but the document keeps no file name: the next save asks.
  void LoadDocumentTemplate(const String& AFileName);
  void LoadDocumentTemplate(const String& AFileName, TdxRichEditDocumentFormat AFormat);
  void LoadDocumentTemplate(Stream& AStream, TdxRichEditDocumentFormat AFormat);
  // To the current file, or through the save dialog when there is none.
  void SaveDocument();
  // A name without an extension (or with a bare dot) gets the default
  // format's and is saved in it; any other name in the format its
  // extension says.
  void SaveDocument(const String& AFileName);
  void SaveDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat);
  void SaveDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat);
  // The merge of the document with its data source: into the model of an
  // API document, or into a new document saved to a file or a stream.
  // AOptions are API merge options; the forms without take new ones.
  void MailMerge(IInterface* ATargetDocument);
  void MailMerge(IInterface* AOptions, IInterface* ATargetDocument);
  void MailMerge(const String& AFileName, TdxRichEditDocumentFormat AFormat);
  void MailMerge(Stream& AStream, TdxRichEditDocumentFormat AFormat);
  void MailMerge(IInterface* AOptions, const String& AFileName, TdxRichEditDocumentFormat AFormat);
  void MailMerge(IInterface* AOptions, Stream& AStream, TdxRichEditDocumentFormat AFormat);
  // New API merge options (nil while no API is registered).
  IntfPtr<IInterface> CreateMailMergeOptions();
  // A new document server without a window over an empty document of its
  // own.
  IntfPtr<IdxRichEditDocumentServer> CreateDocumentServer();
  // The inner control's services.
  IntfPtr<IInterface> GetService(const Guid& AServiceType);
  void AddService(const Guid& AServiceType, IInterface* AServiceInstance, bool APromote = false);
  void AddService(const Guid& AServiceType, IdxServiceCreatorCallback* ACallback,
                  bool APromote = false);
  void RemoveService(const Guid& AServiceType, bool APromote = false);
  // Where the selection is; False without the inner control.
  bool IsSelectionInTable() const;
  bool IsFloatingObjectSelected() const;
  bool IsSelectionInHeader() const;
  bool IsSelectionInFooter() const;
  bool IsSelectionInHeaderOrFooter() const;
  bool IsSelectionInTextBox() const;
  // The document's pictures downloaded as far as their time-out allows,
  // and the window's pending work done once.
  void EnsureImagesLoadComplete();
  bool CanUndo() const { return FInnerControl->CanUndo(); }
  bool CanRedo() const { return FInnerControl->CanRedo(); }
  void Undo() { FInnerControl->Undo(); }
  void Redo() { FInnerControl->Redo(); }
  void ClearUndo() { FInnerControl->ClearUndo(); }
  void Cut() { FInnerControl->Cut(); }
  void Copy() { FInnerControl->Copy(); }
  void Paste() { FInnerControl->Paste(); }
  void SelectAll() { FInnerControl->SelectAll(); }
  void DeselectAll() { FInnerControl->DeselectAll(); }
  // Runs AProcedure later on the UI thread: at once when the window exists,
  // else, in the order asked, once it is shown (again).
  void UpdateUIAsync(std::function<void()> AProcedure);

  // The same list object at every call, refilled with the built-in
  // identifiers and what the OnGetAICommands handlers add.
  const TdxAICommandList& GetAICommands();
  TdxOnGetAICommands& OnGetAICommands() { return FOnGetAICommands; }

  // ---- Keys ----
  // Raised after the engine handled a shortcut: a handler may take the key
  // (Handled) or let it pass (Allow cleared).
  TdxRichEditShortCutEvent& OnShortCut() { return FOnShortCut; }
  // Inserts the text typed so far every 100 ms while the window has the
  // focus or typed text waits.
  Timer* FlushTimer() const { return FFlushTimer.get(); }
  // Brings the vertical scroll bar up to the layout every 3000 ms: the bar
  // takes the worker's page counts only when something reads it.
  Timer* VerticalScrollBarUpdateTimer() const { return FVerticalScrollBarUpdateTimer.get(); }
  TdxRichEditMouseController* MouseController() const;
  // Puts the typed text into the document now.
  void FlushPendingTextInput();

  // The host's context menu; not owned, nil for none.
  // The tips of the links under the mouse.
  TdxRichEditWindowHintHelper* HintHelper() const { return FHintHelper.get(); }
  // The editor's own context menu once shown.
  TdxRichEditContentPopupMenu* ContentMenu() const { return FContentMenu.get(); }
  IdxRichEditPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(IdxRichEditPopupMenu* AValue) { FPopupMenu = AValue; }
  // Offers the context menu at a client point, or at the caret for
  // (-1, -1) (the menu key, Shift+F10); True when a menu took it.
  bool DoContextPopup(TPoint AMousePos);
  // Pinch: 400 is one whole zoom step, within the
  // behaviour options' limits.
  void Zoom(int32_t ADelta);

  // Arranges the bars and the view over the present client area.
  void PerformLayout();
  void PerformLayout(bool AEnsureCaretVisibleOnResize,
                     bool AEnsureOptimalHorizontalScrollbarPosition);
  // The view's area in pixels of the client area.
  const TRect& ViewPixelArea() const { return FViewPixelBounds; }
  // Where the selection shows on the screen, in global pixels: from the
  // row of its start to the row of its end, across the view when it spans
  // rows; empty when either end is not on view.
  QRect SelectionScreenBounds();
  // Where the caret is, for input methods and assistive tools.
  QVariant inputMethodQuery(Qt::InputMethodQuery AQuery) const override;

  // ---- IdxDocumentServerOwner ----
  void* GetControl() override { return static_cast<IdxRichEditControl*>(this); }
  std::unique_ptr<TdxMeasurementAndDrawingStrategy>
  CreateMeasurementAndDrawingStrategy(TdxDocumentModel* ADocumentModel) override;
  std::unique_ptr<TdxRichEditControlOptionsBase>
  CreateOptions(TdxInnerRichEditDocumentServer* AServer) override;
  void RaiseDeferredEvents(const TdxDocumentModelChangeActions& AChangeActions) override;

  // ---- IdxInnerRichEditControlOwner ----
  bool GetEnabled() override { return isEnabled(); }
  IdxRichEditControl* GetRichEditControl() override { return this; }
  IdxOfficeScrollbar* CreateVerticalScrollbar() override;
  IdxOfficeScrollbar* CreateHorizontalScrollbar() override;
  void PrepareActiveView(TdxRichEditView* AView) override;
  void RedrawAll() override { Redraw(); }
  void OnDeferredChangeActions(const TdxDocumentModelChangeActions& AActions) override;
  void RedrawWithAction(TdxRefreshAction AAction) override;
  void Resize() override { PerformLayout(); }
  void ResizeCore() override { PerformLayout(); }
  TRect CalculateViewBounds(const TRect& AClientBounds) override;
  std::unique_ptr<TdxRichEditCustomViewRepository> CreateViewRepository() override;
  bool IsHandleAllocated() override { return HandleAllocated(); }
  uintptr_t GetWindowHandle() override;
  void Redraw() override;
  void RedrawAfterEndUpdate() override { Redraw(); }
  void UpdateViewBounds(bool AEnsureCaretVisibleOnResize) override;
  void RestoreCaret() override;
  void SuspendCaret() override;
  void RaiseShortCut(TdxRichEditShortCutEventArgs& AArgs) override;
  // Content drags leave through the window system's drag loop.
  bool UsesOleDragDrop() override { return true; }
  TdxDragDropEffects DoDragDrop(IdxDataObject* AData, TdxDragDropEffects AEffects) override;
  void DrawDragCaret() override;

  // ---- IdxRichEditControl ----
  IdxInnerControl* InnerControl() const override { return FInnerControl.get(); }
  // ---- IdxAITextControl: the AI assistant's commands work on the selection ----
  String GetAICommandText(const String& ACommandId,
                          bool AWholeDocumentWhenNothingSelected) override;
  void SetAICommandResult(const String& ACommandId, const String& AText) override;
  bool CanEditSelection() override;
  String GetSelectedText() override;
  void InsertAIResult(const String& AText, TInsertMode AMode) override;
  bool ReadOnly() const override;
  float DpiX() const override { return 96; }
  bool IsDestroying() const override { return TdxWindowControl::IsDestroying(); }
  void BeginUpdate() override;
  void EndUpdate() override;
  void HideCaret() override;
  void ShowCaret() override;
  void UpdateControlLayout() override { PerformLayout(); }
  TdxRichEditViewBackgroundPainter* BackgroundPainter() const override {
    return FBackgroundPainter.get();
  }
  std::shared_ptr<const TdxSkinInfo> SkinInfo() const override { return FSkinInfo; }
  // The skin the views and rulers draw with from now on; nil for their
  // plain painters.
  void SetSkinInfo(std::shared_ptr<const TdxSkinInfo> AValue);
  // The margins of the skin's page frame, else the plain ones.
  int32_t SkinPageBorderLeft() const override;
  int32_t SkinPageBorderRight() const override;
  int32_t SkinPageBorderTop() const override;
  int32_t SkinPageBorderBottom() const override;
  TRect ViewBounds() const override;
  void SetCursor(TdxRichEditCursors AValue) override;
  TdxRichEditCursors GetCursor() const override { return FCursor; }
  bool IsHyperlinkActive() override;
  // ---- Keyboard services, on the inner control's keyboard ----
  void AddKeyboardService(IdxKeyboardHandlerService* AService) override;
  void RemoveKeyboardService(IdxKeyboardHandlerService* AService) override;
  IdxKeyboardHandlerService* GetKeyboardHandler() override;

  // The base control has no padding of its own to follow.
  void OnViewPaddingChanged() override {}
  // ---- Dialogs: the base control shows none; the published control
  // shows each form ----
  bool CanShowNumberingListForm() const override { return false; }
  void ShowBookmarkForm() override {}
  void ShowFindForm() override {}
  void ShowReplaceForm() override {}
  void ShowNumberingListForm(const std::vector<TdxParagraph*>& /*AParagraphs*/,
                             const TdxShowNumberingListFormCallback& /*ACallback*/,
                             void* /*ACallbackData*/) override {}
  void ShowEditStyleForm(TdxParagraphStyle* /*AParagraphStyle*/, int32_t /*AIndex*/,
                         const TdxShowEditStyleFormCallback& /*ACallback*/) override {}
  void ShowEditStyleForm(TdxCharacterStyle* /*ACharacterStyle*/, int32_t /*AIndex*/,
                         const TdxShowEditStyleFormCallback& /*ACallback*/) override {}
  void ShowTableStyleForm(TdxTableStyle* /*AStyle*/) override {}
  void ShowParagraphForm(TdxMergedParagraphProperties* /*AProperties*/,
                         const TdxShowParagraphFormCallback& /*ACallback*/,
                         void* /*ACallbackData*/) override {}
  void ShowFontForm(TdxMergedCharacterProperties* /*AProperties*/,
                    const TdxShowFontFormCallback& /*ACallback*/,
                    void* /*ACallbackData*/) override {}
  void ShowTabsForm(TdxTabFormattingInfo* /*ATabInfo*/, int32_t /*ADefaultTabWidth*/,
                    const TdxShowTabsFormCallback& /*ACallback*/,
                    IdxCommandUIState* /*AState*/) override {}
  void ShowHyperlinkForm(TdxHyperlinkInfo* /*AHyperlinkInfo*/, TdxRunInfo* /*ARunInfo*/,
                         const String& /*ATitle*/,
                         const TdxShowHyperlinkFormCallback& /*ACallback*/) override {}
  void ShowSymbolForm(const TdxSymbolProperties& /*ASymbolProperties*/,
                      const TdxShowSymbolFormCallback& /*ACallback*/,
                      void* /*ACallbackData*/) override {}
  void ShowInsertMergeFieldForm() override {}
  void ShowInsertTableForm(const TdxCreateTableParameters& /*AParameters*/,
                           const TdxShowInsertTableFormCallback& /*ACallback*/,
                           void* /*ACallbackData*/) override {}
  void ShowInsertTableCellsForm(const TdxTableCellsParameters& /*AParameters*/,
                                const TdxShowTableCellsFormCallback& /*ACallback*/,
                                void* /*ACallbackData*/) override {}
  void ShowDeleteTableCellsForm(const TdxTableCellsParameters& /*AParameters*/,
                                const TdxShowTableCellsFormCallback& /*ACallback*/,
                                void* /*ACallbackData*/) override {}
  void ShowSplitTableCellsForm(const TdxSplitTableCellsParameters& /*AParameters*/,
                               const TdxShowSplitTableCellsFormCallback& /*ACallback*/,
                               void* /*ACallbackData*/) override {}
  void ShowRangeEditingPermissionsForm() override {}
  void
  ShowDocumentEncryptQueryNewPasswordForm(const String& /*APassword*/,
                                          const TdxPasswordFormCallback& /*ACallback*/) override {}
  void ShowDocumentProtectionQueryNewPasswordForm(
      const String& /*APassword*/, const TdxPasswordFormCallback& /*ACallback*/) override {}
  void
  ShowDocumentProtectionQueryPasswordForm(const String& /*APassword*/,
                                          const TdxPasswordFormCallback& /*ACallback*/) override {}
  void ShowLineNumberingForm(TdxLineNumberingInfo* /*AInfo*/,
                             const TdxShowLineNumberingFormCallback& /*ACallback*/,
                             void* /*ACallbackData*/) override {}
  void ShowPageSetupForm(TdxPageSetupInfo* /*AInfo*/,
                         const TdxShowPageSetupFormCallback& /*ACallback*/, void* /*ACallbackData*/,
                         TdxPageSetupFormInitialTabPage /*AInitialTabPage*/) override {}
  void ShowColumnsSetupForm(TdxColumnsInfoUI* /*AColumnsInfo*/,
                            const TdxShowColumnsSetupFormCallback& /*ACallback*/,
                            void* /*ACallbackData*/) override {}
  void ShowTablePropertiesForm(TdxSelectedCellsCollection* /*ASelectedCells*/) override {}
  void ShowFloatingInlineObjectLayoutOptionsForm(
      const TdxFloatingInlineObjectParameters& /*AParameters*/,
      const TdxShowFloatingInlineObjectLayoutOptionsFormCallback& /*ACallback*/,
      void* /*ACallbackData*/) override {}
  void ShowTableOptionsForm(TdxTable* /*ATable*/, void* /*AOwner*/) override {}
  void ShowMergeDatabaseRecordsForm(
      const TdxMergeRecordsParameters& /*AParameters*/,
      const TdxShowMergeDatabaseRecordsFormCallback& /*ACallback*/) override {}
  void ShowTOCForm(TdxTocField* /*AField*/) override {}

  // ---- The window's font and text colour, which the document's default
  // formatting takes when the behaviour options say so ----
  TFont GetFont() override;
  void ApplyFont(TdxCharacterProperties* AProperties, const TFont& AFont) override;
  bool GetUseControlForeColor() override;
  bool GetUseControlFont() override;

  // ---- IdxRichEditScrollControllerFactory: the window's controllers ----
  std::unique_ptr<TdxRichEditViewVerticalScrollController>
  CreateVerticalScrollController(TdxRichEditView* AView) override;
  std::unique_ptr<TdxRichEditViewHorizontalScrollController>
  CreateHorizontalScrollController(TdxRichEditView* AView) override;
  std::unique_ptr<IdxPlatformSpecificScrollBarAdapter> CreateScrollBarAdapter() override;

  // ---- IdxClientAreaLayoutHost ----
  void UpdateScrollBarsVisibility() override;
  int32_t GetVerticalScrollBarWidth() override;
  int32_t GetHorizontalScrollBarHeight() override;
  void UpdateViewBounds(const TRect& AClientBounds, bool AEnsureCaretVisibleOnResize,
                        bool AEnsureOptimalHorizontalScrollbarPosition) override;
  TSize ControlSize() override { return TSize{width(), height()}; }
  // While the window is minimized, the last client area seen before.
  TRect ActualClientRect() override;

  // ---- IdxCaretHost ----
  bool CaretAllowed() override;
  bool HasFocus() override { return hasFocus(); }
  bool IsControlUpdateLocked() override;
  void DrawCaret() override;

protected:
  // ---- Raisers of the control's events; each calls its handlers, if any ----
  virtual void RaiseAfterExport();
  virtual void RaisePlainTextChanged();
  // ASender and ACanClose are the inner control's: a handler's answer is its.
  virtual void RaiseDocumentClosing(void* ASender, bool& ACanClose);
  virtual void RaiseContentChanged();
  virtual void RaiseHyperlinkClick(TdxRichEditHyperlinkClickEventArgs& AArgs);
  virtual void RaiseModifiedChanged();
  // The caret then shows or goes as the new state allows.
  virtual void RaiseReadOnlyChanged();
  virtual void RaiseActiveViewChanged();
  virtual void RaisePageBackgroundChanged();
  virtual void RaiseEmptyDocumentCreated();
  virtual void RaiseDocumentLoaded();
  virtual void RaiseDocumentProtectionChanged();
  virtual void RaiseSelectionChanged();
  virtual void RaiseZoomChanged();
  virtual void RaiseCalculateDocumentVariable(TdxCalculateDocumentVariableEventArgs& AArgs);
  virtual void DoCustomizeMergeFields(TdxCustomizeMergeFieldsEventArgs& AArgs);
  virtual void RaiseMailMergeFinished(TdxMailMergeFinishedEventArgs& AArgs);
  virtual void RaiseMailMergeRecordFinished(TdxMailMergeRecordFinishedEventArgs& AArgs);
  virtual void RaiseMailMergeRecordStarted(TdxMailMergeRecordStartedEventArgs& AArgs);
  virtual void RaiseMailMergeStarted(TdxMailMergeStartedEventArgs& AArgs);
  virtual void RaiseMailMergeGetTargetDocument(TdxMailMergeGetTargetDocumentEventArgs& AArgs);
  // Options changed: the bars and rulers they show are arranged again, or
  // after the batch when the control is inside one.
  virtual void ApplyChangedOptionsCore();
  void ApplyChangedOptions(const TdxRichEditNotificationOptionsChangedArgs& AArgs) override;
  // A new back colour of the view, a new or loaded document: the window
  // repaints at once (after the batch when inside one).
  void OnBackColorChanged() override;

  // The look the window draws with changed and the view's painters are
  // new: the window shows it.
  virtual void AfterLookAndFeelChanged() { Redraw(); }
  // The active view's background painter, then its view painter.
  void RecreateViewPainters(TdxRichEditView* AView);

  void PaintClientArea(TdxGraphics* AGraphics) override;
  void CreateHandle() override;
  void DestroyHandle() override;
  // A line up or down in the active view.
  void ScrollContent(TcxDirection ADirection) override;
  void resizeEvent(QResizeEvent* AEvent) override;
  void focusInEvent(QFocusEvent* AEvent) override;
  void focusOutEvent(QFocusEvent* AEvent) override;
  bool event(QEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void keyReleaseEvent(QKeyEvent* AEvent) override;
  void inputMethodEvent(QInputMethodEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  // The controller counts clicks itself: a double click is another press.
  void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
  void mouseMoveEvent(QMouseEvent* AEvent) override;
  void mouseReleaseEvent(QMouseEvent* AEvent) override;
  void dragEnterEvent(QDragEnterEvent* AEvent) override;
  void dragMoveEvent(QDragMoveEvent* AEvent) override;
  void dragLeaveEvent(QDragLeaveEvent* AEvent) override;
  void dropEvent(QDropEvent* AEvent) override;
  void contextMenuEvent(QContextMenuEvent* AEvent) override;
  void wheelEvent(QWheelEvent* AEvent) override;
  void changeEvent(QEvent* AEvent) override;

  // ---- Touch ----
  // On a visible scroll bar or the size grip.
  bool IsScrollBarsArea(QPoint AClientPoint) override;
  // Not where a finger would take a handle of the selected object.
  bool IsPanArea(QPoint AClientPoint) override;
  // Moves the bars' thumbs against the finger, by its pixels over the zoom.
  void GestureScroll(int32_t ADeltaX, int32_t ADeltaY) override;
  void Zoom(int32_t ADelta, bool& AHandled) override;
  void TouchStateChanged(bool ATouching) override;

private:
  // A handle of the selected object reacts at the client point.
  bool IsObjectHandleAt(QPoint AClientPoint);
  // The document's default formatting takes the window's font and colour
  // again when the behaviour options take them from the window.
  void ApplyControlFontAndForeColor();
  // Spelling, the caret, the typing timer and the bars follow the
  // window's enabled state.
  void EnabledChanged();
  // The view's pixel area within the client area.
  TRect ViewPixelBounds() const { return FViewPixelBounds; }
  // Where the caret is, in pixels of the client area; false when it is not
  // on a laid-out page or lies outside the view.
  bool UpdateCaretBounds();
  // Where a caret position's caret is, in pixels of the client area; as
  // tall as its row with AWholeRow, as the selection is highlighted.
  bool CaretPixelBounds(TdxCaretPosition* APosition, TRect& APixels, bool AWholeRow = false);
  void PaintCaret(TdxGraphics* AGraphics);
  void PaintDragCaret(TdxGraphics* AGraphics);
  // The key's virtual key and shift state; false for a key the tables
  // cannot name.
  bool KeyOf(QKeyEvent* AEvent, uint16_t& AKey, TShiftState& AShift) const;
  // Whether the key is the window's to handle (Tab and Enter only when it
  // wants them).
  bool WantsKey(uint16_t AKey, TShiftState AShift) const;
  void OnFlushTimer();
  void OnVerticalScrollBarUpdateTimer();
  // Starts the flush timer when typed text waits in the buffer.
  void ArmFlushTimer();

  std::unique_ptr<TdxInnerRichEditControl> FInnerControl;
  std::unique_ptr<TdxRichEditAITextControl> FAITextControl;
  std::unique_ptr<TdxRichEditWindowHintHelper> FHintHelper;
  // The editor's own context menu, made on first use.
  std::unique_ptr<TdxRichEditContentPopupMenu> FContentMenu;
  TdxOfficeScrollbar* FVerticalScrollBar = nullptr;
  TdxOfficeScrollbar* FHorizontalScrollBar = nullptr;
  QWidget* FSizeGrip = nullptr;
  TdxClientAreaLayout FClientAreaLayout;
  TRect FViewPixelBounds;
  std::unique_ptr<TdxRichEditViewPainter> FPainter;
  std::unique_ptr<TdxRichEditViewBackgroundPainter> FBackgroundPainter;
  std::shared_ptr<const TdxSkinInfo> FSkinInfo;
  std::unique_ptr<TdxCaret> FCaret;
  std::unique_ptr<TdxCaretBlinker> FCaretBlinker;
  TRect FCaretPixelBounds;
  // Where the drag caret was last drawn; empty when it is not shown.
  TRect FDragCaretPixelBounds;
  bool FCaretOnPage = false;
  bool FWantTabs = true;
  bool FWantReturns = true;
  bool FShowCaretInReadOnly = true;
  TdxRichEditAutoSizeMode FAutoSizeMode = TdxRichEditAutoSizeMode::None;
  bool FInLayout = false;
  bool FInUpdateAutoSize = false;
  TSize FLastAutoSize;
  TRect FLastValidClientRectangle;
  std::unique_ptr<TdxAICommandList> FAICommands;
  TdxOnGetAICommands FOnGetAICommands;
  TdxRichEditShortCutEvent FOnShortCut;
  TdxRichEditCursors FCursor = TdxRichEditCursors::Default;
  IdxRichEditPopupMenu* FPopupMenu = nullptr;
  std::unique_ptr<Timer> FFlushTimer;
  std::unique_ptr<Timer> FVerticalScrollBarUpdateTimer;
  // What unsubscribes the control's events from the inner control's.
  std::vector<std::function<void()>> FInnerControlEventUnsubscribers;
  void SubscribeInnerControlEvents();
  void UnsubscribeInnerControlEvents();
  // The sender of the control's events.
  void* EventSender() { return static_cast<IdxRichEditControl*>(this); }
  int32_t FPaintCount = 0;
  int32_t FBackgroundOnlyPaintCount = 0;

public:
  // ---- The control's events: the inner control's, with the control as sender ----
  TdxCloseQueryEvent& OnDocumentClosing() { return FOnDocumentClosing; }
#define ZENDREL_RICHEDIT_CONTROL_EVENT_GETTER(Name, Type, Raiser)                                  \
  Type& On##Name() {                                                                               \
    return FOn##Name;                                                                              \
  }
  ZENDREL_RICHEDIT_CONTROL_EVENTS(ZENDREL_RICHEDIT_CONTROL_EVENT_GETTER)
#undef ZENDREL_RICHEDIT_CONTROL_EVENT_GETTER

private:
  TdxCloseQueryEvent FOnDocumentClosing;
#define ZENDREL_RICHEDIT_CONTROL_EVENT_FIELD(Name, Type, Raiser) Type FOn##Name;
  ZENDREL_RICHEDIT_CONTROL_EVENTS(ZENDREL_RICHEDIT_CONTROL_EVENT_FIELD)
#undef ZENDREL_RICHEDIT_CONTROL_EVENT_FIELD
};

} // namespace zendrel
