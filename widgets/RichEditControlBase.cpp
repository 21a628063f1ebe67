/*
 * Runs the editor's window: it turns Qt events into calls on the inner control and gives the
 * engine its window, painters, scroll bars and caret. Keys and mouse go to the inner control's
 * controllers, and typed text may wait in the keyboard handler until a timer, a click or a loss of
 * focus flushes it. PerformLayout arranges the bars and sets FViewPixelBounds, the pixel area of
 * the view that painting, caret placement and hit testing all share. While an update batch is
 * open, layout and redraw requests from the engine are mostly noted in its deferred changes and
 * carried out later. Construction and teardown follow a fixed order, because helpers, event
 * subscriptions and a background layout worker all point into the inner control or back to this
 * window.
 */
#include "widgets/RichEditControlBase.h"

#include <algorithm>
#include <cmath>

#include <QtCore/QEvent>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDragLeaveEvent>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>

#include "engine/units/UIUnit.h"

#include "engine/control/AITextControl.h"
#include "engine/control/ControlPainter.h"
#include "engine/control/RichEditInnerControl.h"
#include "engine/control/keyboard/KeyboardHandler.h"
#include "engine/control/mouse/MouseController.h"
#include "engine/fields/FieldCollection.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/Box.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/painting/GdiMeasurementAndDrawingStrategy.h"
#include "engine/server/DocumentApiFactory.h"
#include "engine/server/DocumentChangesHandler.h"
#include "engine/server/InternalDocumentServer.h"
#include "engine/server/ServerOptions.h"
#include "engine/tasks/BackgroundThreadUIUpdater.h"
#include "engine/views/Caret.h"
#include "engine/views/DraftView.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/PrintLayoutView.h"
#include "engine/views/RichEditView.h"
#include "engine/views/SelectionLayout.h"
#include "engine/views/SimpleView.h"
#include "engine/views/ViewPainter.h"
#include "formats/FileFormats.h"
#include "platform/core/ScopeClose.h"
#include "platform/desktop/Cursors.h"
#include "platform/desktop/DragDrop.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Dpi.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Skin.h"
#include "platform/io/Files.h"
#include "platform/text/Culture.h"
#include "platform/threads/Timer.h"
#include "platform/threads/UIThread.h"
#include "widgets/DragDropData.h"
#include "widgets/KeyMapping.h"
#include "widgets/OfficeScrollbar.h"
#include "widgets/RichEditHintHelper.h"
#include "widgets/RichEditPopupMenuAdapter.h"

namespace zendrel {

namespace {

// Milliseconds between two blinks of the caret; 0 for a steady caret.
uint32_t CaretBlinkTime() {
  // Qt's flash time covers one full cycle, shown and hidden, so half of it is the time between two
  // changes: 1000 ms gives 500. Zero or a negative value means no blinking and becomes 0.
  const int flash = QApplication::cursorFlashTime();
  return flash > 0 ? static_cast<uint32_t>(flash / 2) : 0;
}

// What a host may ask an assistant to do with the selection.
constexpr const char16_t* RichEditControlAICommandIds[] = {
    u"EXPAND",
    u"SHORTEN",
    u"SUMMARIZE",
    u"EXPLAIN",
    u"CHANGETONE.PROFESSIONAL",
    u"CHANGETONE.CASUAL",
    u"CHANGETONE.STRAIGHTFORWARD",
    u"CHANGETONE.CONFIDENT",
    u"CHANGETONE.FRIENDLY",
    u"PROOFREAD",
    u"CHANGESTYLE.FORMAL",
    u"CHANGESTYLE.INFORMAL",
    u"CHANGESTYLE.TECHNICAL",
    u"CHANGESTYLE.BUSINESS",
    u"CHANGESTYLE.CREATIVE",
    u"CHANGESTYLE.JOURNALISTIC",
    u"CHANGESTYLE.ACADEMIC",
    u"CHANGESTYLE.PERSUASIVE",
    u"CHANGESTYLE.NARRATIVE",
    u"CHANGESTYLE.EXPOSITORY",
    u"CHANGESTYLE.DESCRIPTIVE",
    u"CHANGESTYLE.CONVERSATIONAL",
    u"TRANSLATE.ENGLISH",
    u"TRANSLATE.GERMAN",
    u"TRANSLATE.FRENCH",
};

} // namespace

// The default factory for the constructor. It starts the inner control at 96 DPI on both axes; the
// owner it receives is the window still under construction.
std::unique_ptr<TdxInnerRichEditControl>
TdxRichEditControlBase::CreateEditorInnerControl(IdxInnerRichEditControlOwner* AOwner) {
  return std::make_unique<TdxRichEditInnerControl>(AOwner, 96.0f, 96.0f);
}

// Delegates with the standard inner control; a class that needs another kind passes its own
// factory to the constructor below.
TdxRichEditControlBase::TdxRichEditControlBase(QWidget* AParent)
    : TdxRichEditControlBase(AParent, CreateEditorInnerControl) {}

// Builds the window parts first, then the inner control, then the helpers that point into it. The
// factory gets this object before derived classes exist, so virtual calls made back during
// construction reach this class's versions.
TdxRichEditControlBase::TdxRichEditControlBase(QWidget* AParent,
                                               const TInnerControlFactory& AInnerControlFactory)
    : TdxWindowControl(AParent), FCaret(std::make_unique<TdxCaret>()) {
  // The inner control is still null at this point, so a layout caused by the new size would return
  // at once; the first real one is made at the end of the constructor.
  resize(DefaultWidth, DefaultHeight);
  // Without this attribute Qt sends no input method events, and composed text would not arrive.
  setAttribute(Qt::WA_InputMethodEnabled);
  // Without this Qt delivers no drag or drop events to the window.
  setAcceptDrops(true);
  // Moves without a button reach the controller too (hover, hyperlinks).
  setMouseTracking(true);
  // Fingers pan, pinch and tap through the window's touch handling.
  setAttribute(Qt::WA_AcceptTouchEvents);
  // The bars exist before the inner control asks for them.
  FVerticalScrollBar = new TdxOfficeScrollbar(Qt::Vertical, this);
  // The bars and the grip are children of this window, so Qt deletes them with it and the raw
  // pointers need no cleanup.
  FHorizontalScrollBar = new TdxOfficeScrollbar(Qt::Horizontal, this);
  FSizeGrip = new QWidget(this);
  // A plain widget paints no background of its own. The grip needs one because Redraw leaves its
  // area out, so what lies under it is not refreshed.
  FSizeGrip->setAutoFillBackground(true);
  // A right-click on a bar or the grip offers no menu: the bars' own menu
  // is off and the control refuses points over them.
  FVerticalScrollBar->setContextMenuPolicy(Qt::PreventContextMenu);
  FHorizontalScrollBar->setContextMenuPolicy(Qt::PreventContextMenu);
  FSizeGrip->setContextMenuPolicy(Qt::PreventContextMenu);
  // Stays hidden until a layout gives the grip bounds with a real size.
  FSizeGrip->hide();
  FCaretBlinker = std::make_unique<TdxCaretBlinker>(this);
  // Created here but not enabled: getting the focus, being enabled with the focus, or text waiting
  // in the buffer turns it on.
  FFlushTimer = Clock::Instance().CreateTimer();
  FFlushTimer->SetInterval(TdxRichEditKeyboardDefaultHandler::FlushInterval);
  FFlushTimer->OnTimer() = [this] { OnFlushTimer(); };
  FVerticalScrollBarUpdateTimer = Clock::Instance().CreateTimer();
  // Recomputes the vertical bar every three seconds while no batch is open, whatever has the
  // focus. This timer is enabled right here, unlike the flush timer.
  FVerticalScrollBarUpdateTimer->SetInterval(3000);
  FVerticalScrollBarUpdateTimer->OnTimer() = [this] { OnVerticalScrollBarUpdateTimer(); };
  FVerticalScrollBarUpdateTimer->SetEnabled(true);
  FInnerControl = AInnerControlFactory(this);
  // The layout unit and the subscriptions are set inside the initialisation bracket, so anything
  // EndInitialize raises already finds them in place.
  FInnerControl->BeginInitialize();
  FInnerControl->SetLayoutUnit(WindowLayoutUnit);
  SubscribeInnerControlEvents();
  FInnerControl->EndInitialize();
  // Both helpers keep working with the inner control through a plain pointer, which is why
  // DestroyInnerControl drops them before it.
  FHintHelper = std::make_unique<TdxRichEditWindowHintHelper>(this, FInnerControl.get());
  FAITextControl = std::make_unique<TdxRichEditAITextControl>(FInnerControl.get());
  PerformLayout();
  // The layout worker calls into this control, whose derived classes are
  // still to be built here: it starts when the UI thread next drains its
  // queue, after the whole construction. What waits for the layout before
  // that lays it out on the UI thread.
  UIThreadQueue::Instance().EnqueueInvokeInUIThread(this, [this] {
    // The queued call is tied to this object and DestroyInnerControl unsubscribes it. The test
    // covers an inner control that is gone when the queue is drained.
    if (FInnerControl)
      FInnerControl->StartBackgroundFormatting();
  });
}

// Marks the window as being destroyed first, so that layout, redraw and deferred events turn away
// late requests. The blinker and timers go next, so no tick can reach an inner control that is
// half taken down.
TdxRichEditControlBase::~TdxRichEditControlBase() {
  BeginDestroy();
  FCaretBlinker.reset();
  FFlushTimer.reset();
  FVerticalScrollBarUpdateTimer.reset();
  DestroyInnerControl();
}

// The assistant methods from here on pass through to the text helper. Once it is gone they answer
// with empty text or false, or do nothing.
String TdxRichEditControlBase::GetAICommandText(const String& ACommandId,
                                                bool AWholeDocumentWhenNothingSelected) {
  return FAITextControl
             ? FAITextControl->GetAICommandText(ACommandId, AWholeDocumentWhenNothingSelected)
             : String();
}

void TdxRichEditControlBase::SetAICommandResult(const String& ACommandId, const String& AText) {
  if (FAITextControl)
    FAITextControl->SetAICommandResult(ACommandId, AText);
}

bool TdxRichEditControlBase::CanEditSelection() {
  return FAITextControl && FAITextControl->CanEditSelection();
}

String TdxRichEditControlBase::GetSelectedText() {
  return FAITextControl ? FAITextControl->GetSelectedText() : String();
}

void TdxRichEditControlBase::InsertAIResult(const String& AText, TInsertMode AMode) {
  if (FAITextControl)
    FAITextControl->InsertAIResult(AText, AMode);
}

// Takes the inner control down in dependency order. The blinker is tested because the destructor
// has already dropped it by the time it calls this.
void TdxRichEditControlBase::DestroyInnerControl() {
  if (FCaretBlinker)
    FCaretBlinker->StopCaret();
  // Deferred events still queued go with the inner control.
  UIThreadQueue::Instance().Unsubscribe(this);
  // These three point into the inner control and must go while it still exists.
  FContentMenu.reset();
  FHintHelper.reset();
  FAITextControl.reset();
  // The layout worker calls into the control until it is held, and the
  // control's own destructor holds it only after its most derived part is
  // gone: hold it first (it ends with the control's layout, held).
  if (FInnerControl)
    if (TdxBackgroundFormatter* formatter = FInnerControl->BackgroundFormatter())
      formatter->SuspendWorkThread();
  // Must come before the reset below: each stored function removes its handler through
  // FInnerControl.
  UnsubscribeInnerControlEvents();
  // The reset clears the pointer before it deletes the object, so calls that come back into this
  // window during the deletion find FInnerControl null. Many of the null tests in this file depend
  // on that.
  FInnerControl.reset();
  // PaintClientArea tests both painters, so a paint that comes after this point draws nothing of
  // the document.
  FPainter.reset();
  FBackgroundPainter.reset();
}

TdxDocumentModel* TdxRichEditControlBase::DocumentModel() const {
  return FInnerControl ? FInnerControl->DocumentModel() : nullptr;
}

// Answers Document when there is no inner control to ask.
TdxRichEditDocumentUnit TdxRichEditControlBase::MeasurementUnit() const {
  return FInnerControl ? FInnerControl->MeasurementUnit() : TdxRichEditDocumentUnit::Document;
}

bool TdxRichEditControlBase::DocumentModelModified() const {
  return FInnerControl && FInnerControl->Modified();
}

bool TdxRichEditControlBase::IsUpdateLocked() const {
  return FInnerControl && FInnerControl->IsUpdateLocked();
}

TdxMeasurementAndDrawingStrategy* TdxRichEditControlBase::MeasurementAndDrawingStrategy() const {
  return FInnerControl ? FInnerControl->MeasurementAndDrawingStrategy() : nullptr;
}

// Refills the list from the built-in commands on each call and then lets handlers edit it. The
// result refers to the control's own list, so the next call overwrites it; a caller that needs it
// longer takes a copy.
const TdxAICommandList& TdxRichEditControlBase::GetAICommands() {
  if (!FAICommands)
    FAICommands = std::make_unique<TdxAICommandList>();
  // Assigning replaces the old content, so commands that a handler added last time do not pile up
  // as duplicates.
  FAICommands->assign(std::begin(RichEditControlAICommandIds),
                      std::end(RichEditControlAICommandIds));
  FOnGetAICommands.Invoke(static_cast<IdxRichEditControl*>(this), *FAICommands);
  return *FAICommands;
}

// ---- Documents -------------------------------------------------------------------------

namespace {

// The extension of a file name with its dot; empty when the last part of
// the path has none.
String RichEditFileExtensionOf(const String& AFileName) {
  const size_t dot = AFileName.rfind(u'.');
  const size_t slash = AFileName.rfind(PathDelimiter);
  // A dot before the last delimiter belongs to a folder. With a slash as delimiter, "/a.b/report"
  // has its dot at 2 and its slash at 5 or later positions do not matter: the last slash is at 4,
  // so the answer is empty. "report." answers just ".".
  if (dot == String::npos || (slash != String::npos && dot < slash))
    return String();
  return AFileName.substr(dot);
}

} // namespace

TdxRichEditDocumentLayout* TdxRichEditControlBase::DocumentLayout() const {
  return FInnerControl ? FInnerControl->DocumentLayout() : nullptr;
}

// Without an inner control this answers the unit the constructor sets, so conversions stay
// consistent.
TdxDocumentLayoutUnit TdxRichEditControlBase::LayoutUnit() const {
  return FInnerControl ? FInnerControl->LayoutUnit() : WindowLayoutUnit;
}

void TdxRichEditControlBase::SetLayoutUnit(TdxDocumentLayoutUnit AValue) {
  if (FInnerControl)
    FInnerControl->SetLayoutUnit(AValue);
}

// With no inner control there is no document to close and nothing to refuse, so the answer is
// true.
bool TdxRichEditControlBase::CreateNewDocument(bool ARaiseDocumentClosing) {
  return !FInnerControl || FInnerControl->CreateNewDocument(ARaiseDocumentClosing);
}

void TdxRichEditControlBase::LoadDocument(const String& AFileName) {
  if (FInnerControl)
    FInnerControl->LoadDocument(AFileName);
}

void TdxRichEditControlBase::LoadDocument(const String& AFileName,
                                          TdxRichEditDocumentFormat AFormat) {
  if (FInnerControl)
    FInnerControl->LoadDocument(AFileName, AFormat);
}

void TdxRichEditControlBase::LoadDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat) {
  if (FInnerControl)
    FInnerControl->LoadDocument(AStream, AFormat);
}

void TdxRichEditControlBase::LoadDocumentTemplate(const String& AFileName) {
  if (FInnerControl)
    FInnerControl->LoadDocumentTemplate(AFileName);
}

void TdxRichEditControlBase::LoadDocumentTemplate(const String& AFileName,
                                                  TdxRichEditDocumentFormat AFormat) {
  if (FInnerControl)
    FInnerControl->LoadDocumentTemplate(AFileName, AFormat);
}

// For a stream a template loads as a document: a stream has no file name
// to keep or leave.
void TdxRichEditControlBase::LoadDocumentTemplate(Stream& AStream,
                                                  TdxRichEditDocumentFormat AFormat) {
  LoadDocument(AStream, AFormat);
}

void TdxRichEditControlBase::SaveDocument() {
  if (FInnerControl)
    FInnerControl->SaveDocument();
}

// Saves under a bare file name: the format comes from the extension, or from the default format
// when the name has no usable extension.
void TdxRichEditControlBase::SaveDocument(const String& AFileName) {
  if (!FInnerControl)
    return;
  // A String can hold a null character, at which a system call that takes a C string would end the
  // name, and the file would land under a shorter one.
  if (AFileName.find(u'\0') != String::npos)
    throw EArgumentException(u"Invalid characters in file name");
  const String extension = RichEditFileExtensionOf(AFileName);
  // Covers both no extension and a lone dot. With a default extension of docx, "report" and
  // "report." both become "report.docx": the lone dot is cut off first, so it is not doubled.
  if (extension.size() < 2) {
    const TdxRichEditDocumentFormat format =
        DocumentModel()->DocumentSaveOptions()->DefaultFormat();
    const String name = AFileName.substr(0, AFileName.size() - extension.size());
    const String defaultExtension = TdxExportFileFormats::GetFileExtension(format);
    // The default extension comes without its dot, which is added here. A format that has no
    // extension saves under the bare name.
    FInnerControl->SaveDocument(defaultExtension.empty() ? name : name + u"." + defaultExtension,
                                format);
    return;
  }
  // Reached with an extension of at least one character after the dot; the format is then worked
  // out from the name, which is used as given.
  FInnerControl->SaveDocument(AFileName,
                              DocumentModel()->AutodetectDocumentFormat(AFileName, false));
}

// The caller names the format, so the file name is passed on as it is and no extension is added
// here.
void TdxRichEditControlBase::SaveDocument(const String& AFileName,
                                          TdxRichEditDocumentFormat AFormat) {
  if (FInnerControl)
    FInnerControl->SaveDocument(AFileName, AFormat);
}

void TdxRichEditControlBase::SaveDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat) {
  if (FInnerControl)
    FInnerControl->SaveDocument(AStream, AFormat);
}

void TdxRichEditControlBase::MailMerge(IInterface* ATargetDocument) {
  if (FInnerControl)
    FInnerControl->MailMerge(ATargetDocument);
}

void TdxRichEditControlBase::MailMerge(IInterface* AOptions, IInterface* ATargetDocument) {
  if (FInnerControl)
    FInnerControl->MailMerge(AOptions, ATargetDocument);
}

void TdxRichEditControlBase::MailMerge(const String& AFileName, TdxRichEditDocumentFormat AFormat) {
  if (FInnerControl)
    FInnerControl->MailMerge(AFileName, AFormat);
}

void TdxRichEditControlBase::MailMerge(Stream& AStream, TdxRichEditDocumentFormat AFormat) {
  if (FInnerControl)
    FInnerControl->MailMerge(AStream, AFormat);
}

void TdxRichEditControlBase::MailMerge(IInterface* AOptions, const String& AFileName,
                                       TdxRichEditDocumentFormat AFormat) {
  // The caller's options are turned into the internal kind first. The converted object is a
  // temporary that lives until MailMerge returns, so its pointer holds for the duration of the
  // call.
  if (FInnerControl)
    FInnerControl->MailMerge(FInnerControl->GetInternalMailMergeOptions(AOptions).get(), AFileName,
                             AFormat);
}

void TdxRichEditControlBase::MailMerge(IInterface* AOptions, Stream& AStream,
                                       TdxRichEditDocumentFormat AFormat) {
  if (FInnerControl)
    FInnerControl->MailMerge(FInnerControl->GetInternalMailMergeOptions(AOptions).get(), AStream,
                             AFormat);
}

// The inner control makes the options when there is one. Otherwise the shared factory does, and
// the result is null if no factory is available.
IntfPtr<IInterface> TdxRichEditControlBase::CreateMailMergeOptions() {
  if (FInnerControl)
    return FInnerControl->CreateMailMergeOptions();
  IdxDocumentApiFactory* factory = DocumentApiFactory();
  return factory ? factory->CreateMailMergeOptions() : nullptr;
}

// Makes a fresh server that is not tied to this control's document. The local pointer lets go on
// return, while the returned one holds the server as the interface.
IntfPtr<IdxRichEditDocumentServer> TdxRichEditControlBase::CreateDocumentServer() {
  IntfPtr<TdxInternalRichEditDocumentServer> server = TdxInternalRichEditDocumentServer::Create();
  return IntfPtr<IdxRichEditDocumentServer>(server.Get());
}

IntfPtr<IInterface> TdxRichEditControlBase::GetService(const Guid& AServiceType) {
  return FInnerControl ? FInnerControl->GetService(AServiceType) : nullptr;
}

void TdxRichEditControlBase::AddService(const Guid& AServiceType, IInterface* AServiceInstance,
                                        bool APromote) {
  if (FInnerControl)
    FInnerControl->AddService(AServiceType, AServiceInstance, APromote);
}

void TdxRichEditControlBase::AddService(const Guid& AServiceType,
                                        IdxServiceCreatorCallback* ACallback, bool APromote) {
  if (FInnerControl)
    FInnerControl->AddService(AServiceType, ACallback, APromote);
}

void TdxRichEditControlBase::RemoveService(const Guid& AServiceType, bool APromote) {
  if (FInnerControl)
    FInnerControl->RemoveService(AServiceType, APromote);
}

// This and the other selection questions below answer false when there is no document model.
bool TdxRichEditControlBase::IsSelectionInTable() const {
  const TdxDocumentModel* model = DocumentModel();
  return model && model->Selection()->IsWholeSelectionInOneTable();
}

bool TdxRichEditControlBase::IsFloatingObjectSelected() const {
  const TdxDocumentModel* model = DocumentModel();
  return model && model->Selection()->IsFloatingObjectSelected();
}

namespace {

// Takes the piece table the selection lies in, which tells main text, headers, footers and text
// boxes apart. The cast relies on the selection holding a TdxPieceTable.
const TdxPieceTable* RichEditSelectionPieceTable(const TdxDocumentModel* ADocumentModel) {
  return ADocumentModel
             ? static_cast<const TdxPieceTable*>(ADocumentModel->Selection()->PieceTable())
             : nullptr;
}

} // namespace

bool TdxRichEditControlBase::IsSelectionInHeader() const {
  const TdxPieceTable* table = RichEditSelectionPieceTable(DocumentModel());
  return table && table->IsHeader();
}

bool TdxRichEditControlBase::IsSelectionInFooter() const {
  const TdxPieceTable* table = RichEditSelectionPieceTable(DocumentModel());
  return table && table->IsFooter();
}

bool TdxRichEditControlBase::IsSelectionInHeaderOrFooter() const {
  const TdxPieceTable* table = RichEditSelectionPieceTable(DocumentModel());
  return table && table->IsHeaderFooter();
}

bool TdxRichEditControlBase::IsSelectionInTextBox() const {
  const TdxPieceTable* table = RichEditSelectionPieceTable(DocumentModel());
  return table && table->IsTextBox();
}

// Waits for the images and then runs the pending events, so what their arrival queued is dealt
// with before the return. Event handlers can therefore run inside this call, and a caller must not
// assume that the control is as it was.
void TdxRichEditControlBase::EnsureImagesLoadComplete() {
  if (!FInnerControl)
    return;
  FInnerControl->EnsureImagesLoadComplete();
  QApplication::processEvents();
}

// Hands the procedure to the current updater. While the window handle is gone that is the deferred
// one set by DestroyHandle, which keeps the work waiting. Without an updater the procedure is
// dropped.
void TdxRichEditControlBase::UpdateUIAsync(std::function<void()> AProcedure) {
  if (TdxBackgroundThreadUIUpdater* updater =
          FInnerControl ? FInnerControl->BackgroundThreadUIUpdater() : nullptr)
    updater->UpdateUI(this, MakeProcedureRef(std::move(AProcedure)));
}

// ---- The control's events ----------------------------------------------------------------

namespace {

// The arguments are passed as references, so a handler's changes to them reach the code that
// raised the event. An event without handlers costs just the test.
template <class TEvent, class... TArgs>
void RaiseRichEditControlEvent(TEvent& AEvent, void* ASender, TArgs&... AArgs) {
  if (!AEvent.Empty())
    AEvent.Invoke(ASender, AArgs...);
}

} // namespace

// Passes the inner control's events on as this control's own, and keeps one removal function for
// each subscription so that they can be undone before the inner control goes.
void TdxRichEditControlBase::SubscribeInnerControlEvents() {
// Each entry of the event table becomes one subscription. The lambda drops the inner control's
// sender, and the raiser puts EventSender() in its place, so handlers see this control as the
// source.
#define ZENDREL_RICHEDIT_CONTROL_EVENT_SUBSCRIBE(Name, Type, Raiser)                               \
  {                                                                                                \
    const auto id =                                                                                \
        FInnerControl->Name().Add([this](void*, auto&... AArgs) { Raiser(AArgs...); });            \
    FInnerControlEventUnsubscribers.push_back([this, id] { FInnerControl->Name().Remove(id); });   \
  }
  // Expands the block above once for each event in the table. The closing event is subscribed
  // separately below because its raiser takes the original sender.
  ZENDREL_RICHEDIT_CONTROL_EVENTS(ZENDREL_RICHEDIT_CONTROL_EVENT_SUBSCRIBE)
#undef ZENDREL_RICHEDIT_CONTROL_EVENT_SUBSCRIBE
  const auto id = FInnerControl->DocumentClosing().Add(
      [this](void* ASender, bool& ACanClose) { RaiseDocumentClosing(ASender, ACanClose); });
  FInnerControlEventUnsubscribers.push_back(
      [this, id] { FInnerControl->DocumentClosing().Remove(id); });
}

// The removal functions dereference FInnerControl, so they run just while it exists. Clearing the
// list in either case makes a second call harmless.
void TdxRichEditControlBase::UnsubscribeInnerControlEvents() {
  if (FInnerControl)
    for (const std::function<void()>& unsubscribe : FInnerControlEventUnsubscribers)
      unsubscribe();
  FInnerControlEventUnsubscribers.clear();
}

void TdxRichEditControlBase::RaiseAfterExport() {
  RaiseRichEditControlEvent(FOnAfterExport, EventSender());
}

void TdxRichEditControlBase::RaisePlainTextChanged() {
  RaiseRichEditControlEvent(FOnPlainTextChanged, EventSender());
}

// Unlike its neighbours this passes on the sender it was given. ACanClose travels by reference, so
// a handler that sets it to false answers the party that wants to close.
void TdxRichEditControlBase::RaiseDocumentClosing(void* ASender, bool& ACanClose) {
  RaiseRichEditControlEvent(FOnDocumentClosing, ASender, ACanClose);
}

void TdxRichEditControlBase::RaiseContentChanged() {
  RaiseRichEditControlEvent(FOnContentChanged, EventSender());
}

void TdxRichEditControlBase::RaiseHyperlinkClick(TdxRichEditHyperlinkClickEventArgs& AArgs) {
  RaiseRichEditControlEvent(FOnHyperlinkClick, EventSender(), AArgs);
}

void TdxRichEditControlBase::RaiseModifiedChanged() {
  RaiseRichEditControlEvent(FOnModifiedChanged, EventSender());
}

void TdxRichEditControlBase::RaiseReadOnlyChanged() {
  RaiseRichEditControlEvent(FOnReadOnlyChanged, EventSender());
  // Read-only is one of the conditions in CaretAllowed, so the caret is reconsidered after the
  // handlers ran. The blinker was created before the events were subscribed, so it exists here.
  FCaretBlinker->UpdateCaretVisibility(CaretBlinkTime());
}

void TdxRichEditControlBase::RaiseActiveViewChanged() {
  RaiseRichEditControlEvent(FOnActiveViewChanged, EventSender());
}

void TdxRichEditControlBase::RaisePageBackgroundChanged() {
  RaiseRichEditControlEvent(FOnPageBackgroundChanged, EventSender());
}

void TdxRichEditControlBase::RaiseEmptyDocumentCreated() {
  RaiseRichEditControlEvent(FOnEmptyDocumentCreated, EventSender());
}

void TdxRichEditControlBase::RaiseDocumentLoaded() {
  RaiseRichEditControlEvent(FOnDocumentLoaded, EventSender());
}

void TdxRichEditControlBase::RaiseDocumentProtectionChanged() {
  RaiseRichEditControlEvent(FOnDocumentProtectionChanged, EventSender());
}

void TdxRichEditControlBase::RaiseSelectionChanged() {
  RaiseRichEditControlEvent(FOnSelectionChanged, EventSender());
}

void TdxRichEditControlBase::RaiseZoomChanged() {
  RaiseRichEditControlEvent(FOnZoomChanged, EventSender());
}

void TdxRichEditControlBase::RaiseCalculateDocumentVariable(
    TdxCalculateDocumentVariableEventArgs& AArgs) {
  RaiseRichEditControlEvent(FOnCalculateDocumentVariable, EventSender(), AArgs);
}

void TdxRichEditControlBase::DoCustomizeMergeFields(TdxCustomizeMergeFieldsEventArgs& AArgs) {
  RaiseRichEditControlEvent(FOnCustomizeMergeFields, EventSender(), AArgs);
}

void TdxRichEditControlBase::RaiseMailMergeFinished(TdxMailMergeFinishedEventArgs& AArgs) {
  RaiseRichEditControlEvent(FOnMailMergeFinished, EventSender(), AArgs);
}

void TdxRichEditControlBase::RaiseMailMergeRecordFinished(
    TdxMailMergeRecordFinishedEventArgs& AArgs) {
  RaiseRichEditControlEvent(FOnMailMergeRecordFinished, EventSender(), AArgs);
}

void TdxRichEditControlBase::RaiseMailMergeRecordStarted(
    TdxMailMergeRecordStartedEventArgs& AArgs) {
  RaiseRichEditControlEvent(FOnMailMergeRecordStarted, EventSender(), AArgs);
}

void TdxRichEditControlBase::RaiseMailMergeStarted(TdxMailMergeStartedEventArgs& AArgs) {
  RaiseRichEditControlEvent(FOnMailMergeStarted, EventSender(), AArgs);
}

void TdxRichEditControlBase::RaiseMailMergeGetTargetDocument(
    TdxMailMergeGetTargetDocumentEventArgs& AArgs) {
  RaiseRichEditControlEvent(FOnMailMergeGetTargetDocument, EventSender(), AArgs);
}

// CaretAllowed reads this flag for a read-only document. An unchanged value returns early and
// leaves the blink as it is.
void TdxRichEditControlBase::SetShowCaretInReadOnly(bool AValue) {
  if (FShowCaretInReadOnly == AValue)
    return;
  FShowCaretInReadOnly = AValue;
  FCaretBlinker->UpdateCaretVisibility(CaretBlinkTime());
}

void TdxRichEditControlBase::ApplyChangedOptions(const TdxRichEditNotificationOptionsChangedArgs&) {
  ApplyChangedOptionsCore();
}

// Applies options that can change the arrangement of the window: a full layout, then a repaint, or
// a note for later while a batch is open.
void TdxRichEditControlBase::ApplyChangedOptionsCore() {
  if (IsControlUpdateLocked()) {
    // A locked control implies a living inner control, so the pointer needs no test here. The note
    // asks for the resize once the batch is over.
    if (TdxRichEditControlDeferredChanges* changes = FInnerControl->ControlDeferredChanges())
      changes->SetResize(true);
    return;
  }
  PerformLayout();
  RedrawAll();
}

void TdxRichEditControlBase::OnBackColorChanged() {
  Redraw();
}

// ---- The server's owner ------------------------------------------------------------

std::unique_ptr<TdxMeasurementAndDrawingStrategy>
TdxRichEditControlBase::CreateMeasurementAndDrawingStrategy(TdxDocumentModel* ADocumentModel) {
  return std::make_unique<TdxGdiMeasurementAndDrawingStrategy>(ADocumentModel);
}

// The type made here is the one that Options() of the placed control and
// UpdateScrollBarsVisibility cast to.
std::unique_ptr<TdxRichEditControlOptionsBase>
TdxRichEditControlBase::CreateOptions(TdxInnerRichEditDocumentServer* AServer) {
  return Construct<TdxRichEditControlOptions>(AServer);
}

// The events are raised from the UI thread's queue, after what posted them
// returned; a new or loaded document shows at once.
void TdxRichEditControlBase::RaiseDeferredEvents(
    const TdxDocumentModelChangeActions& AChangeActions) {
  if (AChangeActions.Contains(TdxDocumentModelChangeAction::RaiseEmptyDocumentCreated) ||
      AChangeActions.Contains(TdxDocumentModelChangeAction::RaiseDocumentLoaded))
    OnBackColorChanged();
  // The redraw above copes with a missing inner control itself; queueing events for a window that
  // is going away would serve nobody.
  if (!FInnerControl || IsDestroying())
    return;
  // The actions are captured by value, because the caller's set may be gone by the time the queue
  // runs. The inner control is tested again inside for the same reason.
  UIThreadQueue::Instance().EnqueueInvokeInUIThread(this, [this, AChangeActions] {
    if (FInnerControl)
      FInnerControl->RaiseDeferredEventsCore(AChangeActions);
  });
}

// ---- The inner control's owner -------------------------------------------------------

IdxOfficeScrollbar* TdxRichEditControlBase::CreateVerticalScrollbar() {
  // Hands out the bar built in the constructor, the same one on each call. The window stays its
  // owner, so the receiver must not delete it.
  return FVerticalScrollBar;
}

IdxOfficeScrollbar* TdxRichEditControlBase::CreateHorizontalScrollbar() {
  return FHorizontalScrollBar;
}

void TdxRichEditControlBase::PrepareActiveView(TdxRichEditView* AView) {
  RecreateViewPainters(AView);
}

// Both painters belong to one view and replace those of the view shown before. This has to run on
// a change of view, or the window would go on painting with the old view's painters.
void TdxRichEditControlBase::RecreateViewPainters(TdxRichEditView* AView) {
  FBackgroundPainter = AView->CreateBackgroundPainter();
  FPainter = AView->CreatePainter();
}

// Skins are compared by pointer, so setting the same object again does nothing, while an equal
// copy counts as a change.
void TdxRichEditControlBase::SetSkinInfo(std::shared_ptr<const TdxSkinInfo> AValue) {
  if (FSkinInfo == AValue)
    return;
  // Stored before the painters are made, so that whatever reads the skin while they are being
  // created finds the new one.
  FSkinInfo = std::move(AValue);
  if (TdxRichEditView* view = FInnerControl ? FInnerControl->ActiveView() : nullptr)
    RecreateViewPainters(view);
  AfterLookAndFeelChanged();
}

// The four borders come from the margins of the skin's page border element. Without a skin the
// interface's own default is called by its qualified name; an unqualified call would come back to
// this override.
int32_t TdxRichEditControlBase::SkinPageBorderLeft() const {
  return FSkinInfo ? FSkinInfo->Element(TdxSkinElementKind::PrintingPageBorder).ImageMargins.Left
                   : IdxRichEditControl::SkinPageBorderLeft();
}

int32_t TdxRichEditControlBase::SkinPageBorderRight() const {
  return FSkinInfo ? FSkinInfo->Element(TdxSkinElementKind::PrintingPageBorder).ImageMargins.Right
                   : IdxRichEditControl::SkinPageBorderRight();
}

int32_t TdxRichEditControlBase::SkinPageBorderTop() const {
  return FSkinInfo ? FSkinInfo->Element(TdxSkinElementKind::PrintingPageBorder).ImageMargins.Top
                   : IdxRichEditControl::SkinPageBorderTop();
}

int32_t TdxRichEditControlBase::SkinPageBorderBottom() const {
  return FSkinInfo ? FSkinInfo->Element(TdxSkinElementKind::PrintingPageBorder).ImageMargins.Bottom
                   : IdxRichEditControl::SkinPageBorderBottom();
}

// Asks for a repaint of the document area. In a batch the request is noted and nothing else
// happens; outside one the paint is posted to Qt, so it comes after this call returns.
void TdxRichEditControlBase::Redraw() {
  if (IsDestroying())
    return;
  if (TdxRichEditControlDeferredChanges* changes =
          FInnerControl ? FInnerControl->ControlDeferredChanges() : nullptr) {
    changes->SetRedraw(true);
    return;
  }
  // Comes before the region is built, because it may resize the window and rect() has to give the
  // new size.
  UpdateAutoSize();
  // The bars and the grip repaint themselves when their values change: a
  // change of the document leaves them alone.
  QRegion region(rect());
  // The casts give the list one element type, since the bars and the grip are of different
  // classes. A hidden part is not subtracted, as the document shows in its place.
  for (QWidget* part : {static_cast<QWidget*>(FVerticalScrollBar),
                        static_cast<QWidget*>(FHorizontalScrollBar), FSizeGrip})
    if (part->isVisible())
      region -= part->geometry();
  update(region);
}

// An edit asks for its repaint here: the batch's own redraw covers only
// what the control itself changed, so typed text stayed off the screen
// until something else repainted the window.
void TdxRichEditControlBase::OnDeferredChangeActions(
    const TdxDocumentModelChangeActions& AActions) {
  if (AActions.Contains(TdxDocumentModelChangeAction::Redraw))
    RedrawAll();
}

// The action is kept just inside a batch, where it can narrow the later redraw. Outside one the
// whole document area is repainted whatever the action says.
void TdxRichEditControlBase::RedrawWithAction(TdxRefreshAction AAction) {
  if (TdxRichEditControlDeferredChanges* changes =
          FInnerControl ? FInnerControl->ControlDeferredChanges() : nullptr) {
    changes->SetRedraw(true);
    changes->SetRedrawAction(AAction);
    return;
  }
  Redraw();
}

// Asking Qt for winId() creates a native window when there is none, so an unallocated handle is
// answered with 0 and the question has no side effect.
uintptr_t TdxRichEditControlBase::GetWindowHandle() {
  return HandleAllocated() ? static_cast<uintptr_t>(winId()) : 0;
}

// Gives the view's area in layout units with its origin at zero. The argument is not used: the
// size comes from FViewPixelBounds, and the offset is added separately in ViewBounds and in
// painting.
TRect TdxRichEditControlBase::CalculateViewBounds(const TRect&) {
  if (!DocumentModel())
    return TRect{};
  const TdxDocumentLayoutUnitConverter* converter = DocumentModel()->LayoutUnitConverter();
  // Before the first layout, or when the padding uses up the area, there is no usable view
  // rectangle and the whole window stands in for it.
  const TRect pixels = (FViewPixelBounds.Width() <= 0 || FViewPixelBounds.Height() <= 0)
                           ? TRect{0, 0, width(), height()}
                           : FViewPixelBounds;
  return TRect{0, 0, converter->PixelsToLayoutUnits(pixels.Width(), DpiX()),
               converter->PixelsToLayoutUnits(pixels.Height(), DpiX())};
}

std::unique_ptr<TdxRichEditCustomViewRepository> TdxRichEditControlBase::CreateViewRepository() {
  // The window's views by position: print layout, simple, draft.
  auto repository = std::make_unique<TdxRichEditCustomViewRepository>(this);
  // The order of these three calls sets the positions by which the placed control looks its views
  // up: 0, 1 and 2.
  repository->AddView(Construct<TdxPrintLayoutView>(this));
  repository->AddView(Construct<TdxSimpleView>(this));
  repository->AddView(Construct<TdxDraftView>(this));
  return repository;
}

// The flag is not used: a change of the view's bounds goes through a complete layout, and a call
// from within a running layout returns at once.
void TdxRichEditControlBase::UpdateViewBounds(bool) {
  PerformLayout();
}

// The engine may ask for this or for SuspendCaret while the window is being destroyed, when the
// blinker is already gone.
void TdxRichEditControlBase::RestoreCaret() {
  if (FCaretBlinker)
    FCaretBlinker->RestoreCaret();
}

void TdxRichEditControlBase::SuspendCaret() {
  if (FCaretBlinker)
    FCaretBlinker->SuspendCaret();
}

// ---- The control as the engine sees it ------------------------------------------------

bool TdxRichEditControlBase::ReadOnly() const {
  // Without an inner control there is nothing to edit, so the control counts as read-only.
  return !FInnerControl || FInnerControl->ReadOnly();
}

// Opens a batch on the inner control, in which Redraw and option changes are noted for later and
// painting shows the background alone. It needs a living inner control and a matching EndUpdate.
void TdxRichEditControlBase::BeginUpdate() {
  FInnerControl->BeginUpdate();
}

void TdxRichEditControlBase::EndUpdate() {
  FInnerControl->EndUpdate();
}

void TdxRichEditControlBase::HideCaret() {
  FCaretBlinker->HideCaret();
}

void TdxRichEditControlBase::ShowCaret() {
  FCaretBlinker->ShowCaret();
}

QVariant TdxRichEditControlBase::inputMethodQuery(Qt::InputMethodQuery AQuery) const {
  if (AQuery == Qt::ImCursorRectangle) {
    // Where the view puts the caret now; with a selection (no caret) or a
    // caret scrolled out of the window the input method's window stays
    // where the caret was last drawn.
    TdxRichEditView* view = FInnerControl ? FInnerControl->ActiveView() : nullptr;
    TRect caret = view ? view->GetCursorBounds() : TRect{};
    // An empty rectangle or a top left corner outside the window rules out the view's answer. The
    // bounds kept from the last successful caret lookup are used then.
    if (caret.Width() <= 0 || caret.Height() <= 0 || !rect().contains(caret.Left, caret.Top))
      caret = FCaretPixelBounds;
    return QRect(caret.Left, caret.Top, caret.Width(), caret.Height());
  }
  // The caret's rectangle is the one question answered here; the rest of what an input method may
  // ask is left to the base window.
  return TdxWindowControl::inputMethodQuery(AQuery);
}

// Gives the view's bounds moved to where the view sits in the window, in layout units. If the view
// spans 0,0 to 800,600 and starts 20 right and 10 down, the result is 20,10 to 820,610.
TRect TdxRichEditControlBase::ViewBounds() const {
  TdxRichEditView* view = FInnerControl ? FInnerControl->ActiveView() : nullptr;
  if (!view)
    return TRect{};
  // The view paints below and beside the rulers: mouse points and decorators
  // map through the same offset, or a click lands a ruler's width away.
  TRect bounds = view->Bounds();
  if (const TdxDocumentModel* model = DocumentModel()) {
    const TdxDocumentLayoutUnitConverter* converter = model->LayoutUnitConverter();
    bounds.Offset(converter->PixelsToLayoutUnits(FViewPixelBounds.Left, DpiX()),
                  converter->PixelsToLayoutUnits(FViewPixelBounds.Top, DpiX()));
  }
  return bounds;
}

// ---- Client area ---------------------------------------------------------------------

void TdxRichEditControlBase::PerformLayout() {
  PerformLayout(false, false);
}

// Places the bars, the grip and the view in the window. It needs an inner control with an active
// view and returns quietly without one.
void TdxRichEditControlBase::PerformLayout(bool AEnsureCaretVisibleOnResize,
                                           bool AEnsureOptimalHorizontalScrollbarPosition) {
  // Placing children and resizing the view can call back into a layout, for example through
  // UpdateViewBounds. The flag turns the inner call away, so the outer one is not restarted
  // halfway.
  if (FInLayout || IsDestroying() || !FInnerControl || !FInnerControl->ActiveView())
    return;
  FInLayout = true;
  // Clears the flag on each way out, an exception included; a flag left set would block later
  // layouts for good.
  struct TEnd {
    bool& Flag;
    ~TEnd() { Flag = false; }
  } end{FInLayout};
  // The layout object gets this window as its host, and its arrangement is read back afterwards.
  // FViewPixelBounds is set when UpdateViewBounds is called with the client rectangle.
  FClientAreaLayout.PerformLayout(*this, AEnsureCaretVisibleOnResize,
                                  AEnsureOptimalHorizontalScrollbarPosition);
  const TdxClientAreaArrangement& arrangement = FClientAreaLayout.Arrangement();
  // An empty rectangle means that the part is not wanted in this arrangement, so it is hidden and
  // keeps its old geometry.
  auto place = [](QWidget* AWidget, const TRect& ABounds) {
    if (ABounds.Width() <= 0 || ABounds.Height() <= 0) {
      AWidget->hide();
      return;
    }
    // The geometry is set before the part is shown, so it does not appear at its old place first.
    AWidget->setGeometry(ABounds.Left, ABounds.Top, ABounds.Width(), ABounds.Height());
    AWidget->show();
  };
  place(FVerticalScrollBar, arrangement.VerticalScrollBarBounds);
  place(FHorizontalScrollBar, arrangement.HorizontalScrollBarBounds);
  place(FSizeGrip, arrangement.SizeGripBounds);
  update();
}

TRect TdxRichEditControlBase::ActualClientRect() {
  // A minimized window reports a collapsed client area; the layout keeps
  // the one it had.
  if (window()->isMinimized() && FLastValidClientRectangle.Width() > 0)
    return FLastValidClientRectangle;
  // A window that is minimized before it had a usable size comes here too, as it has no earlier
  // rectangle to fall back on.
  FLastValidClientRectangle = TRect{0, 0, width(), height()};
  return FLastValidClientRectangle;
}

void TdxRichEditControlBase::SetAutoSizeMode(TdxRichEditAutoSizeMode AValue) {
  if (FAutoSizeMode == AValue)
    return;
  FAutoSizeMode = AValue;
  // Forgets the last computed size, so that the new mode applies its result even when it equals
  // the one from the old mode.
  FLastAutoSize = TSize{};
  UpdateAutoSize();
}

// Computes the window size that fits the content, in pixels. It answers an empty size when there
// is no view or automatic sizing is off, and UpdateAutoSize takes that as no resize.
TSize TdxRichEditControlBase::CalcAutoSize(int32_t AWidth, int32_t AHeight, bool AFixedWidth) {
  TdxRichEditView* view = FInnerControl ? FInnerControl->ActiveView() : nullptr;
  if (!view || FAutoSizeMode == TdxRichEditAutoSizeMode::None)
    return TSize{};
  TSize best = view->CalcBestSize(AFixedWidth);
  const TRect padding = view->ActualPadding();
  const TdxDocumentLayoutUnitConverter* converter = DocumentModel()->LayoutUnitConverter();
  // The padding is in layout units while the best size and the bars are in pixels, so it is
  // converted before it is added. The sum of the two sides is rounded once, not side by side.
  auto toPixels = [&](int32_t AValue) {
    return static_cast<int32_t>(
        std::lround(converter->LayoutUnitsToPixelsF(static_cast<float>(AValue), DpiX())));
  };
  // The window has no border of its own: the content and the bars fill it.
  best.cx += toPixels(padding.Left + padding.Right) + GetVerticalScrollBarWidth();
  best.cy += toPixels(padding.Top + padding.Bottom) + GetHorizontalScrollBarHeight();
  // A mode that sizes one direction returns the other as it came in. For a fitted size of 627 by
  // 417, asked at 500 by 300, Horizontal gives 627 by 300, Vertical gives 500 by 417, and the
  // default gives both fitted values.
  switch (FAutoSizeMode) {
  case TdxRichEditAutoSizeMode::Horizontal:
    return TSize{best.cx, AHeight};
  case TdxRichEditAutoSizeMode::Vertical:
    return TSize{AWidth, best.cy};
  default:
    return best;
  }
}

// Resizes the window to its content when a mode asks for it. It stays out while a layout or a
// batch runs, since the content's size is not settled then.
void TdxRichEditControlBase::UpdateAutoSize() {
  if (FAutoSizeMode == TdxRichEditAutoSizeMode::None || FInUpdateAutoSize || FInLayout ||
      IsDestroying() || !FInnerControl || FInnerControl->IsUpdateLocked())
    return;
  // The resize below causes a layout, and that can lead back here. The flag stops the second entry
  // and is cleared at the end of the scope.
  FInUpdateAutoSize = true;
  ScopeClose close([this] { FInUpdateAutoSize = false; });
  // The width counts as given outside Horizontal mode. In that mode it is given just when the
  // window has reached a set maximum: with a maximum of 800 and a width of 800 the text has to fit
  // into 800.
  const bool fixedWidth = FAutoSizeMode != TdxRichEditAutoSizeMode::Horizontal ||
                          (maximumWidth() < QWIDGETSIZE_MAX && width() == maximumWidth());
  const TSize size = CalcAutoSize(width(), height(), fixedWidth);
  // Compared with the last computed size, not with the window's present one, so an unchanged
  // result does not resize again. The new value is stored before the resize, which may ask for the
  // size once more.
  if (size.cx != FLastAutoSize.cx || size.cy != FLastAutoSize.cy) {
    FLastAutoSize = size;
    if (size.cx > 0 && size.cy > 0)
      resize(size.cx, size.cy);
  }
}

// Decides which bars are shown. It needs an inner control and an active view, which PerformLayout
// has checked before the layout object measures the window.
void TdxRichEditControlBase::UpdateScrollBarsVisibility() {
  auto* options = static_cast<TdxRichEditControlCustomOptions*>(FInnerControl->Options());
  TdxRichEditView* view = FInnerControl->ActiveView();
  const TdxRichEditScrollbarVisibility vertical = options->VerticalScrollbar()->Visibility();
  // The vertical bar goes away for Hidden alone; with Auto it stays even when the document fits.
  FVerticalScrollBar->setVisible(vertical != TdxRichEditScrollbarVisibility::Hidden);
  const TdxRichEditScrollbarVisibility visibility = options->HorizontalScrollbar()->Visibility();
  const bool canScroll = view->HorizontalScrollController()->IsScrollPossible();
  // The widest page of any section, not only of the pages on screen: the
  // bar is there before a wide page scrolls into view, and the view does
  // not narrow under the user then.
  TdxPageViewInfoGenerator* generator = view->PageViewInfoGenerator();
  // The widest page is worked out here just for Auto with nothing to scroll yet. In the other
  // cases the width the generator already holds is used, which saves the search.
  if (visibility == TdxRichEditScrollbarVisibility::Auto && !canScroll)
    generator->CalculateMaxPageWidth();
  const int64_t maxPageWidth = generator->MaxPageWidth();
  const int32_t viewPort = view->Bounds().Width();
  // The page width is kept in 64 bits and cut to the 32-bit range before the narrowing cast, so a
  // huge width becomes the largest value and does not turn negative.
  const bool horizontal = TdxClientAreaLayout::CalculateHorizontalScrollBarVisibility(
      visibility, canScroll,
      static_cast<int32_t>(std::clamp<int64_t>(maxPageWidth, INT32_MIN, INT32_MAX)),
      view->ScaleFactor(), viewPort);
  FHorizontalScrollBar->setVisible(horizontal);
}

// Asks whether the bar would show if this window did, which is already true before the window
// itself is shown. The size hint is used because the bar may not have its geometry yet.
int32_t TdxRichEditControlBase::GetVerticalScrollBarWidth() {
  return FVerticalScrollBar->isVisibleTo(this) ? FVerticalScrollBar->sizeHint().width() : 0;
}

int32_t TdxRichEditControlBase::GetHorizontalScrollBarHeight() {
  return FHorizontalScrollBar->isVisibleTo(this) ? FHorizontalScrollBar->sizeHint().height() : 0;
}

void TdxRichEditControlBase::UpdateViewBounds(const TRect& AClientBounds,
                                              bool AEnsureCaretVisibleOnResize,
                                              bool AEnsureOptimalHorizontalScrollbarPosition) {
  TdxRichEditView* view = FInnerControl->ActiveView();
  // The view's padding keeps the text off the window's edges: the simple
  // and draft views start their text a little right of the rulers' edge.
  const TRect padding = view->ActualPadding();
  // The far edges are kept from crossing the near ones. With a client width of 10 and a padding of
  // 8 on both sides, the left edge is 8 and the right max(8, 2) = 8, a width of 0 and not -6.
  FViewPixelBounds =
      TRect{AClientBounds.Left + padding.Left, AClientBounds.Top + padding.Top,
            std::max(AClientBounds.Left + padding.Left, AClientBounds.Right - padding.Right),
            std::max(AClientBounds.Top + padding.Top, AClientBounds.Bottom - padding.Bottom)};
  // FViewPixelBounds has to be set before this call, because CalculateViewBounds reads that field
  // and not its argument.
  view->OnResize(CalculateViewBounds(AClientBounds), AEnsureCaretVisibleOnResize,
                 AEnsureOptimalHorizontalScrollbarPosition);
}

void TdxRichEditControlBase::resizeEvent(QResizeEvent* AEvent) {
  TdxWindowControl::resizeEvent(AEvent);
  PerformLayout();
}

// ---- Window handle -------------------------------------------------------------------

void TdxRichEditControlBase::CreateHandle() {
  if (!FInnerControl)
    return;
  // Work that was put off while there was no window handle is handed over first. The layout, the
  // size and the caret then follow for the new window.
  FInnerControl->TransferDeferredUIUpdates();
  PerformLayout();
  UpdateAutoSize();
  FCaretBlinker->UpdateCaretVisibility(CaretBlinkTime());
}

// Stops the caret and swaps in an updater that stores work, the counterpart to the transfer in
// CreateHandle.
void TdxRichEditControlBase::DestroyHandle() {
  FCaretBlinker->StopCaret();
  // Work asked for until the window is back waits for it.
  if (FInnerControl)
    FInnerControl->SetBackgroundThreadUIUpdater(
        std::make_unique<TdxDeferredBackgroundThreadUIUpdater>());
}

void TdxRichEditControlBase::focusInEvent(QFocusEvent* AEvent) {
  TdxWindowControl::focusInEvent(AEvent);
  // CaretAllowed asks for the focus, so the caret is reconsidered as soon as the window has it.
  FCaretBlinker->UpdateCaretVisibility(CaretBlinkTime());
  if (FFlushTimer)
    FFlushTimer->SetEnabled(true);
  // Commands that need the focus (paste, the ribbon's states) follow it.
  if (FInnerControl)
    FInnerControl->OnUpdateUI();
}

void TdxRichEditControlBase::focusOutEvent(QFocusEvent* AEvent) {
  TdxWindowControl::focusOutEvent(AEvent);
  FCaretBlinker->StopCaret();
  if (FFlushTimer)
    FFlushTimer->SetEnabled(false);
  // Text typed before the focus left goes in where it was typed.
  FlushPendingTextInput();
  // A window loses its focus while it is being destroyed too, and the states of commands must not
  // be refreshed then.
  if (FInnerControl && !IsDestroying())
    FInnerControl->OnUpdateUI();
}

// ---- Keys ------------------------------------------------------------------------------

void TdxRichEditControlBase::RaiseShortCut(TdxRichEditShortCutEventArgs& AArgs) {
  // The arguments go by reference, so a handler's changes to them are visible to the caller.
  FOnShortCut.Invoke(static_cast<IdxRichEditControl*>(this), AArgs);
}

// Writes buffered typing into the document now. The buffer belongs to the default handler class;
// with a handler of another kind there is nothing to flush and the call does nothing.
void TdxRichEditControlBase::FlushPendingTextInput() {
  if (!FInnerControl || !FInnerControl->KeyboardController())
    return;
  if (auto* handler = dynamic_cast<TdxRichEditKeyboardDefaultHandler*>(
          FInnerControl->KeyboardController()->DefaultHandler()))
    handler->FlushPendingTextInput();
}

void TdxRichEditControlBase::OnFlushTimer() {
  // During a batch the typed text stays in the buffer and a later tick tries again, so the timer
  // adds no edit in the middle of it.
  if (!FInnerControl || FInnerControl->IsUpdateLocked() || !FInnerControl->KeyboardController())
    return;
  // A tick with nothing typed is no flush: counting it would keep every key
  // in the buffer until the next tick, even the first after a pause.
  auto* handler = dynamic_cast<TdxRichEditKeyboardDefaultHandler*>(
      FInnerControl->KeyboardController()->DefaultHandler());
  if (handler && !handler->PendingText().empty())
    handler->FlushPendingTextInput();
  // Without the focus the timer ran only for the text that waited.
  if (!hasFocus() && (!handler || handler->PendingText().empty()))
    FFlushTimer->SetEnabled(false);
}

void TdxRichEditControlBase::OnVerticalScrollBarUpdateTimer() {
  // A tick that falls into a batch is skipped; the next one comes three seconds later.
  if (!FInnerControl || IsControlUpdateLocked())
    return;
  FInnerControl->UpdateVerticalScrollBar(true);
}

// Keys reach a window that does not hold the focus too: an X server
// without a window manager sends them to the window under the pointer and
// never focuses it. The timer, which ran only with the focus, left the last
// keys typed in the buffer, off the page, until a shortcut flushed them.
void TdxRichEditControlBase::ArmFlushTimer() {
  if (!FFlushTimer || !FInnerControl || !FInnerControl->KeyboardController())
    return;
  auto* handler = dynamic_cast<TdxRichEditKeyboardDefaultHandler*>(
      FInnerControl->KeyboardController()->DefaultHandler());
  // Enables the timer just when text is waiting. OnFlushTimer turns it off again once the buffer
  // is empty and the window has no focus.
  if (handler && !handler->PendingText().empty())
    FFlushTimer->SetEnabled(true);
}

// Translates a Qt key to a virtual key and shift state. It answers false for a key without a
// virtual code, with AKey at 0 but AShift still filled in; such a key can carry text all the same.
bool TdxRichEditControlBase::KeyOf(QKeyEvent* AEvent, uint16_t& AKey, TShiftState& AShift) const {
  AKey = QtKeyToVirtualKey(AEvent->key(), AEvent->modifiers() & Qt::KeypadModifier);
  AShift = QtModifiersToShiftState(AEvent->modifiers());
  return AKey != 0;
}

// Tells whether the control takes a key or leaves it to the window. Codes 9 and 13 are Tab and
// Return. Shift does not count as a modifier here, so Shift+Tab is refused along with Tab, while
// Ctrl+Tab is still taken.
bool TdxRichEditControlBase::WantsKey(uint16_t AKey, TShiftState AShift) const {
  const bool plain =
      !AShift.Contains(TShiftStateItem::Ctrl) && !AShift.Contains(TShiftStateItem::Alt);
  if (AKey == 9 && plain && !FWantTabs)
    return false;
  if (AKey == 13 && plain && !FWantReturns)
    return false;
  return true;
}

bool TdxRichEditControlBase::event(QEvent* AEvent) {
  if (AEvent->type() == QEvent::ShortcutOverride && FInnerControl &&
      FInnerControl->KeyboardController()) {
    // A key of the control's tables is the control's, not a window
    // shortcut's.
    auto* keyEvent = static_cast<QKeyEvent*>(AEvent);
    uint16_t key = 0;
    TShiftState shift;
    auto* handler = dynamic_cast<TdxRichEditKeyboardCustomHandler*>(
        FInnerControl->KeyboardController()->DefaultHandler());
    // The order matters: KeyOf fills in key and shift for the tests after it. A key that has no
    // command in the tables is left alone, so the window's shortcuts keep working for it.
    if (KeyOf(keyEvent, key, shift) && WantsKey(key, shift) && handler &&
        handler->GetKeyHandlerId(GetShortCut(key, shift)) != TdxRichEditCommandId::None) {
      // Accepting the override makes Qt deliver the key as an ordinary key press and not trigger
      // the shortcut.
      AEvent->accept();
      return true;
    }
  }
  if (AEvent->type() == QEvent::KeyPress && FInnerControl) {
    // Tab never reaches the window's keyPressEvent otherwise: Qt moves the
    // focus first.
    auto* keyEvent = static_cast<QKeyEvent*>(AEvent);
    // Qt reports Shift+Tab as Backtab, so both names are tested. With Ctrl or Alt held the key
    // takes the ordinary way through the base class.
    if ((keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) && FWantTabs &&
        !(keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      // The key is handled directly and the event reported as done, which keeps the base class
      // from moving the focus.
      keyPressEvent(keyEvent);
      return true;
    }
  }
  return TdxWindowControl::event(AEvent);
}

// Handles a key in two steps, as key down and then as characters. A command run by the first step
// suppresses the second, so a shortcut does not also type its letter.
void TdxRichEditControlBase::keyPressEvent(QKeyEvent* AEvent) {
  TdxRichEditKeyboardController* keyboard =
      FInnerControl ? FInnerControl->KeyboardController() : nullptr;
  uint16_t key = 0;
  TShiftState shift;
  const bool named = KeyOf(AEvent, key, shift);
  // A key with no virtual code is not refused here, since its text may still be typed; a refused
  // Tab or Return goes to the base class.
  if (!keyboard || (named && !WantsKey(key, shift))) {
    TdxWindowControl::keyPressEvent(AEvent);
    return;
  }
  keyboard->KeyDown(key, shift);
  // The key down was used up by the controller, so no text follows from this key.
  if (keyboard->SuppressKeyPressHandling()) {
    AEvent->accept();
    return;
  }
  // The menu key and Shift+F10 offer the context menu at the caret, also
  // where the window system does not turn them into a menu request.
  if (AEvent->key() == Qt::Key_Menu ||
      (AEvent->key() == Qt::Key_F10 && shift == TShiftState{TShiftStateItem::Shift})) {
    // The point (-1, -1) is the agreed sign for a menu at the caret.
    DoContextPopup(TPoint{-1, -1});
    AEvent->accept();
    return;
  }
  QString text = AEvent->text();
  // With Ctrl (and no Alt) a letter types its control character, as the
  // system's keyboard does; other keys type nothing then.
  if (shift.Contains(TShiftStateItem::Ctrl) && !shift.Contains(TShiftStateItem::Alt)) {
    // Ctrl+A gives 'A' - 'A' + 1 = 1 and Ctrl+Z gives 26. Ctrl together with Alt is left out of
    // this branch, because some keyboard layouts type ordinary characters with that pair.
    if (key >= 'A' && key <= 'Z')
      text = QString(QChar(static_cast<char16_t>(key - 'A' + 1)));
    else
      text.clear();
  }
  // The text goes in one UTF-16 unit at a time, so a character outside the basic plane arrives as
  // two calls, high surrogate first.
  for (QChar unit : text) {
    Char c = unit.unicode();
    keyboard->KeyPress(c);
  }
  // The characters may now be waiting in the buffer, and without the focus no timer would be
  // running to flush them.
  ArmFlushTimer();
  AEvent->accept();
}

void TdxRichEditControlBase::keyReleaseEvent(QKeyEvent* AEvent) {
  TdxRichEditKeyboardController* keyboard =
      FInnerControl ? FInnerControl->KeyboardController() : nullptr;
  uint16_t key = 0;
  TShiftState shift;
  KeyOf(AEvent, key, shift);
  // Releases follow the same rule as presses, so the controller is not told of the release of a
  // Tab or Return whose press it did not get. A key without a code is passed on as 0.
  if (!keyboard || !WantsKey(key, shift)) {
    TdxWindowControl::keyReleaseEvent(AEvent);
    return;
  }
  keyboard->KeyUp(key, shift);
  AEvent->accept();
}

void TdxRichEditControlBase::inputMethodEvent(QInputMethodEvent* AEvent) {
  TdxRichEditKeyboardController* keyboard =
      FInnerControl ? FInnerControl->KeyboardController() : nullptr;
  auto* handler = keyboard
                      ? dynamic_cast<TdxRichEditKeyboardDefaultHandler*>(keyboard->DefaultHandler())
                      : nullptr;
  // The pre-edit text is the input method's to show; only what it commits
  // enters the document, as one piece of typing.
  if (handler && !AEvent->commitString().isEmpty()) {
    // The bracket makes the committed text one piece of typing. It is closed by the scope object,
    // so an exception from a key cannot leave the handler in this state.
    handler->BeginProcessMultipleKeyPress();
    ScopeClose end([handler] { handler->EndProcessMultipleKeyPress(); });
    for (QChar unit : AEvent->commitString()) {
      // The units go straight to the handler and not through the controller, with an empty shift
      // state: keys held for the input method do not belong to the text.
      TdxKeyPressEventArgs args(unit.unicode(), TShiftState());
      handler->HandleKeyPress(args);
    }
  }
  ArmFlushTimer();
  AEvent->accept();
}

// Translates the three buttons the engine knows. For others, such as the back button, it answers
// false and leaves AResult unset, so the caller must test the answer before using it.
bool RichEditMouseButtonOf(Qt::MouseButton AButton, TdxMouseButton& AResult) {
  switch (AButton) {
  case Qt::LeftButton:
    AResult = TdxMouseButton::Left;
    return true;
  case Qt::RightButton:
    AResult = TdxMouseButton::Right;
    return true;
  case Qt::MiddleButton:
    AResult = TdxMouseButton::Middle;
    return true;
  default:
    return false;
  }
}

// Adds the held buttons to the modifier keys. In Qt the held set includes the button that was just
// pressed but not the one just released, so a left press reports Left here and a left release does
// not.
TShiftState RichEditMouseShiftOf(const QMouseEvent* AEvent) {
  TShiftState result = QtModifiersToShiftState(AEvent->modifiers());
  if (AEvent->buttons() & Qt::LeftButton)
    result.Include(TShiftStateItem::Left);
  if (AEvent->buttons() & Qt::RightButton)
    result.Include(TShiftStateItem::Right);
  if (AEvent->buttons() & Qt::MiddleButton)
    result.Include(TShiftStateItem::Middle);
  return result;
}

namespace {

// Translates a set of Qt actions one by one; actions with no counterpart are dropped, and the
// ignore action gives an empty set.
TdxDragDropEffects RichEditDropEffectsOf(Qt::DropActions AActions) {
  TdxDragDropEffects result;
  if (AActions & Qt::CopyAction)
    result.Include(TdxDragDropEffect::Copy);
  if (AActions & Qt::MoveAction)
    result.Include(TdxDragDropEffect::Move);
  if (AActions & Qt::LinkAction)
    result.Include(TdxDragDropEffect::Link);
  return result;
}

TdxDragDropEffects RichEditDropEffectsOf(Qt::DropAction AAction) {
  return RichEditDropEffectsOf(Qt::DropActions(AAction));
}

Qt::DropActions RichEditDropActionsOf(TdxDragDropEffects AEffects) {
  Qt::DropActions result;
  if (AEffects.Contains(TdxDragDropEffect::Copy))
    result |= Qt::CopyAction;
  if (AEffects.Contains(TdxDragDropEffect::Move))
    result |= Qt::MoveAction;
  if (AEffects.Contains(TdxDragDropEffect::Link))
    result |= Qt::LinkAction;
  return result;
}

// The action of the state's answer; none for an empty answer.
Qt::DropAction RichEditDropActionOf(TdxDragDropEffects AEffects) {
  // Qt wants a single action while the answer may hold several, so the first match wins: move
  // before copy, copy before link. An answer with both copy and move becomes a move.
  if (AEffects.Contains(TdxDragDropEffect::Move))
    return Qt::MoveAction;
  if (AEffects.Contains(TdxDragDropEffect::Copy))
    return Qt::CopyAction;
  if (AEffects.Contains(TdxDragDropEffect::Link))
    return Qt::LinkAction;
  return Qt::IgnoreAction;
}

} // namespace

QCursor RichEditCursorOf(TdxRichEditCursors AValue) {
  // The editor's own cursors, else the window system's shapes.
  switch (AValue) {
  case TdxRichEditCursors::BeginRotate:
    return OwnCursor(OwnCursorBeginRotate);
  case TdxRichEditCursors::IBeamItalic:
    return OwnCursor(OwnCursorIBeamItalic);
  case TdxRichEditCursors::ResizeColumn:
    return OwnCursor(OwnCursorResizeColumn);
  case TdxRichEditCursors::ResizeRow:
    return OwnCursor(OwnCursorResizeRow);
  case TdxRichEditCursors::ReverseArrow:
    return OwnCursor(OwnCursorReverseArrow);
  case TdxRichEditCursors::SelectColumn:
    return OwnCursor(OwnCursorSelectColumn);
  case TdxRichEditCursors::SelectTableCell:
    return OwnCursor(OwnCursorSelectTableCell);
  case TdxRichEditCursors::Default:
    return Qt::ArrowCursor;
  case TdxRichEditCursors::Hand:
    return Qt::PointingHandCursor;
  case TdxRichEditCursors::IBeam:
    return Qt::IBeamCursor;
  case TdxRichEditCursors::SizeAll:
    return Qt::SizeAllCursor;
  case TdxRichEditCursors::SizeNWSE:
    return Qt::SizeFDiagCursor;
  case TdxRichEditCursors::SizeNS:
    return Qt::SizeVerCursor;
  case TdxRichEditCursors::SizeNESW:
    return Qt::SizeBDiagCursor;
  case TdxRichEditCursors::SizeWE:
    return Qt::SizeHorCursor;
  case TdxRichEditCursors::Cross:
    return Qt::CrossCursor;
  case TdxRichEditCursors::Rotate:
    return OwnCursor(OwnCursorRotate);
  }
  // Reached for a value that is not in the list; it shows the plain arrow.
  return Qt::ArrowCursor;
}

void TdxRichEditControlBase::SetCursor(TdxRichEditCursors AValue) {
  // The engine's value is kept as well, because it cannot be read back from the Qt cursor: Default
  // and unknown values both show as an arrow.
  FCursor = AValue;
  setCursor(RichEditCursorOf(AValue));
}

std::unique_ptr<TdxRichEditViewVerticalScrollController>
TdxRichEditControlBase::CreateVerticalScrollController(TdxRichEditView* AView) {
  return std::make_unique<TdxWinFormsRichEditViewVerticalScrollController>(AView);
}

std::unique_ptr<TdxRichEditViewHorizontalScrollController>
TdxRichEditControlBase::CreateHorizontalScrollController(TdxRichEditView* AView) {
  return std::make_unique<TdxWinFormsRichEditViewHorizontalScrollController>(AView);
}

std::unique_ptr<IdxPlatformSpecificScrollBarAdapter>
TdxRichEditControlBase::CreateScrollBarAdapter() {
  return std::make_unique<TdxWinFormsScrollBarAdapter>();
}

// True while a click would follow the link under the mouse: a field was found there, the modifier
// keys are held, and the field is still a hyperlink.
bool TdxRichEditControlBase::IsHyperlinkActive() {
  TdxRichEditMouseController* mouse = MouseController();
  if (!mouse || !mouse->ActiveField() || !FInnerControl->IsHyperlinkModifierKeysPress())
    return false;
  // The field found when the mouse last moved may have gone with an edit
  // since: only a field the piece table still holds is asked about.
  TdxPieceTable* table = DocumentModel()->ActivePieceTable();
  // The test for membership comes first and guards the second one, which looks into the field;
  // with the order turned round, a removed field could be read.
  return table->Fields()->Contains(mouse->ActiveField()) &&
         table->IsHyperlinkField(mouse->ActiveField());
}

// ---- Keyboard services -------------------------------------------------------------

void TdxRichEditControlBase::AddKeyboardService(IdxKeyboardHandlerService* AService) {
  if (TdxRichEditKeyboardController* keyboard =
          FInnerControl ? FInnerControl->KeyboardController() : nullptr)
    keyboard->AddHandler(AService);
}

void TdxRichEditControlBase::RemoveKeyboardService(IdxKeyboardHandlerService* AService) {
  if (TdxRichEditKeyboardController* keyboard =
          FInnerControl ? FInnerControl->KeyboardController() : nullptr)
    keyboard->RemoveHandler(AService);
}

// Returns the handler in use, or null when there is no keyboard controller to ask.
IdxKeyboardHandlerService* TdxRichEditControlBase::GetKeyboardHandler() {
  TdxRichEditKeyboardController* keyboard =
      FInnerControl ? FInnerControl->KeyboardController() : nullptr;
  return keyboard ? keyboard->Handler() : nullptr;
}

// ---- The window's font and colour ----------------------------------------------------

TFont TdxRichEditControlBase::GetFont() {
  const QFont qtFont = font();
  TFontStyles style;
  if (qtFont.bold())
    style.Include(TFontStyle::Bold);
  if (qtFont.italic())
    style.Include(TFontStyle::Italic);
  if (qtFont.underline())
    style.Include(TFontStyle::Underline);
  if (qtFont.strikeOut())
    style.Include(TFontStyle::StrikeOut);
  // A font sized in pixels has its points at the window's 96 DPI.
  const double points =
      qtFont.pointSizeF() > 0 ? qtFont.pointSizeF() : qtFont.pixelSize() * 72.0 / DpiX();
  TFont result(qtFont.family().toStdU16String(), static_cast<float>(points), style);
  // Qt packs this colour as 0xAARRGGBB, and the cast keeps the bits as they are, so TdxAlphaColor
  // has to use the same order.
  result.SetColor(static_cast<TdxAlphaColor>(palette().color(QPalette::Text).rgba()));
  return result;
}

// Picks the source of the default font. Document leaves the properties alone, Control takes the
// window's font and ignores AFont, and other sources take AFont.
void TdxRichEditControlBase::ApplyFont(TdxCharacterProperties* AProperties, const TFont& AFont) {
  if (!FInnerControl)
    return;
  switch (FInnerControl->Options()->Behavior()->FontSource()) {
  case TdxRichEditBaseValueSource::Document:
    return;
  case TdxRichEditBaseValueSource::Control:
    ApplyFontToCharacterProperties(AProperties, GetFont());
    return;
  default:
    ApplyFontToCharacterProperties(AProperties, AFont);
    return;
  }
}

bool TdxRichEditControlBase::GetUseControlForeColor() {
  return FInnerControl && FInnerControl->Options()->Behavior()->ForeColorSource() ==
                              TdxRichEditBaseValueSource::Control;
}

bool TdxRichEditControlBase::GetUseControlFont() {
  return FInnerControl &&
         FInnerControl->Options()->Behavior()->FontSource() == TdxRichEditBaseValueSource::Control;
}

// Called on changes of the window's font or palette. It acts when at least one of the two is taken
// from the control.
void TdxRichEditControlBase::ApplyControlFontAndForeColor() {
  // Otherwise the document's own default formatting stays as it is.
  if (FInnerControl && (GetUseControlFont() || GetUseControlForeColor()))
    FInnerControl->ApplyFontAndForeColor();
}

TdxRichEditMouseController* TdxRichEditControlBase::MouseController() const {
  return FInnerControl ? FInnerControl->MouseController() : nullptr;
}

void TdxRichEditControlBase::mousePressEvent(QMouseEvent* AEvent) {
  // Typed text goes in where it was typed before a click moves the caret.
  FlushPendingTextInput();
  TdxWindowControl::mousePressEvent(AEvent);
  // The middle button scrolls the content and goes no further.
  if (AEvent->button() == Qt::MiddleButton) {
    // The engine's mouse controller does not see this press, so the caret and the selection stay
    // as they are.
    StartContentScrolling(AEvent->position().toPoint());
    return;
  }
  TdxMouseButton button;
  // The button is translated in the condition and is set just when that succeeds. Other buttons do
  // nothing here beyond the base class's handling.
  if (TdxRichEditMouseController* mouse = MouseController();
      mouse && RichEditMouseButtonOf(AEvent->button(), button)) {
    const QPoint point = AEvent->position().toPoint();
    mouse->MouseDown(button, RichEditMouseShiftOf(AEvent), point.x(), point.y());
  }
}

// Scrolls one line for up or down; sideways directions are ignored.
void TdxRichEditControlBase::ScrollContent(TcxDirection ADirection) {
  TdxRichEditView* view = FInnerControl ? FInnerControl->ActiveView() : nullptr;
  if (!view)
    return;
  if (ADirection == TcxDirection::Up)
    view->VerticalScrollController()->ScrollLineUp();
  else if (ADirection == TcxDirection::Down)
    view->VerticalScrollController()->ScrollLineDown();
}

// Qt sends this event in place of the second press of a double click. Passing it on as a press
// lets the controller see both presses.
void TdxRichEditControlBase::mouseDoubleClickEvent(QMouseEvent* AEvent) {
  mousePressEvent(AEvent);
}

void TdxRichEditControlBase::mouseMoveEvent(QMouseEvent* AEvent) {
  if (TdxRichEditMouseController* mouse = MouseController()) {
    const QPoint point = AEvent->position().toPoint();
    mouse->MouseMove(RichEditMouseShiftOf(AEvent), point.x(), point.y());
    // The hint helper runs after the controller, so it can use what this move has just found under
    // the pointer.
    if (FHintHelper)
      FHintHelper->MouseMoveAt(point.x(), point.y());
  }
}

void TdxRichEditControlBase::mouseReleaseEvent(QMouseEvent* AEvent) {
  TdxMouseButton button;
  if (TdxRichEditMouseController* mouse = MouseController();
      mouse && RichEditMouseButtonOf(AEvent->button(), button)) {
    const QPoint point = AEvent->position().toPoint();
    mouse->MouseUp(button, RichEditMouseShiftOf(AEvent), point.x(), point.y());
  }
}

// Tells the controller that a drag has come in. The arguments carry the pointer in screen
// coordinates, and the client point goes beside them.
void TdxRichEditControlBase::dragEnterEvent(QDragEnterEvent* AEvent) {
  TdxRichEditMouseController* mouse = MouseController();
  if (!mouse)
    return;
  const QPoint client = AEvent->position().toPoint();
  const QPoint screen = mapToGlobal(client);
  // Holds the data object for the length of the call, as the arguments get a plain pointer. A
  // receiver that needs it later has to take a reference of its own.
  const IntfPtr<IdxDataObject> dragged = DragDataObjectOf(AEvent->mimeData());
  TdxDragEventArgs args(dragged.Get(), QtModifiersToShiftState(AEvent->modifiers()),
                        TPoint{screen.x(), screen.y()},
                        RichEditDropEffectsOf(AEvent->possibleActions()));
  mouse->DoDragEnter(args, TPoint{client.x(), client.y()});
  // The drag goes on over the window; each move asks again.
  AEvent->acceptProposedAction();
}

void TdxRichEditControlBase::dragMoveEvent(QDragMoveEvent* AEvent) {
  TdxRichEditMouseController* mouse = MouseController();
  if (!mouse)
    return;
  const QPoint client = AEvent->position().toPoint();
  const QPoint screen = mapToGlobal(client);
  const IntfPtr<IdxDataObject> dragged = DragDataObjectOf(AEvent->mimeData());
  TdxDragEventArgs args(dragged.Get(), QtModifiersToShiftState(AEvent->modifiers()),
                        TPoint{screen.x(), screen.y()},
                        RichEditDropEffectsOf(AEvent->possibleActions()));
  mouse->DoDragOver(args, TPoint{client.x(), client.y()});
  // The controller leaves its answer in args.Effect, and this is turned into the one action Qt
  // shows with the cursor.
  const Qt::DropAction action = RichEditDropActionOf(args.Effect);
  // An empty answer refuses a drop at this place alone; the drag goes on and later moves are asked
  // again.
  if (action == Qt::IgnoreAction) {
    AEvent->ignore();
    return;
  }
  // The action is set first and then accepted as it is. Accepting the proposed action here would
  // put the source's proposal back in place of the controller's answer.
  AEvent->setDropAction(action);
  AEvent->accept();
}

void TdxRichEditControlBase::dragLeaveEvent(QDragLeaveEvent*) {
  // The controller gets no position or data here, since the drag may have ended or moved to
  // another window.
  if (TdxRichEditMouseController* mouse = MouseController())
    mouse->DoDragLeave();
}

void TdxRichEditControlBase::dropEvent(QDropEvent* AEvent) {
  TdxRichEditMouseController* mouse = MouseController();
  if (!mouse)
    return;
  const QPoint client = AEvent->position().toPoint();
  const QPoint screen = mapToGlobal(client);
  const IntfPtr<IdxDataObject> dragged = DragDataObjectOf(AEvent->mimeData());
  TdxDragEventArgs args(dragged.Get(), QtModifiersToShiftState(AEvent->modifiers()),
                        TPoint{screen.x(), screen.y()},
                        RichEditDropEffectsOf(AEvent->possibleActions()));
  // Carries out the drop. The effect is read after this call, because the controller settles it
  // while dropping.
  mouse->DoDragDrop(args, TPoint{client.x(), client.y()});
  const Qt::DropAction action = RichEditDropActionOf(args.Effect);
  if (action == Qt::IgnoreAction) {
    AEvent->ignore();
    return;
  }
  // This action is reported back to the source of the drag. After a move the source is the one to
  // remove its original, so the answer has to match what was done here.
  AEvent->setDropAction(action);
  AEvent->accept();
}

// Offers a context menu and returns true when it did. The point is in window pixels, and (-1, -1)
// stands for the caret.
bool TdxRichEditControlBase::DoContextPopup(TPoint AMousePos) {
  const bool atCaret = AMousePos.X == -1 && AMousePos.Y == -1;
  if (!atCaret && IsScrollBarsArea(QPoint(AMousePos.X, AMousePos.Y)))
    return false;
  // The caret's bounds are kept in window pixels by UpdateCaretBounds, so both kinds of point can
  // be mapped to the screen in the same way.
  const TPoint point = atCaret ? TPoint{FCaret->Bounds().Left, FCaret->Bounds().Top} : AMousePos;
  const QPoint screen = mapToGlobal(QPoint(point.X, point.Y));
  // A menu set on the control takes over completely: the behaviour option is not asked and the
  // caret does not move to the click.
  if (FPopupMenu)
    return FPopupMenu->Popup(TPoint{screen.x(), screen.y()});
  if (!FInnerControl || !FInnerControl->Options()->Behavior()->ShowPopupMenuAllowed())
    return false;
  // The mouse controller moves the caret to a click outside the selection
  // (or selects the floating object there), so the menu offers what the
  // clicked place allows; it refuses a click in another piece table.
  TdxRichEditMouseController* mouse = MouseController();
  if (mouse && !mouse->DoContextPopup(TdxMouseEventArgs(TdxMouseButtons{TdxMouseButton::Right},
                                                        TShiftState(), AMousePos)))
    return false;
  // The menu is built at first use and kept for later ones. It points into the inner control, so
  // DestroyInnerControl drops it first.
  if (!FContentMenu) {
    auto adapter = std::make_unique<TdxQtPopupMenuAdapter>(this, [this](int32_t ATag) {
      // The adapter exists before FContentMenu is assigned and calls back by tag, so the field is
      // tested when a command arrives.
      if (FContentMenu)
        FContentMenu->ExecuteMenuCommand(ATag);
    });
    FContentMenu =
        std::make_unique<TdxRichEditContentPopupMenu>(FInnerControl.get(), std::move(adapter));
  }
  FContentMenu->Popup(TPoint{screen.x(), screen.y()});
  return true;
}

void TdxRichEditControlBase::contextMenuEvent(QContextMenuEvent* AEvent) {
  // A request from the keyboard has no useful mouse position and is turned into the sign for the
  // caret.
  const TPoint point = AEvent->reason() == QContextMenuEvent::Keyboard
                           ? TPoint{-1, -1}
                           : TPoint{AEvent->pos().x(), AEvent->pos().y()};
  // A request that is ignored goes on to the parent window, which may offer a menu of its own.
  if (DoContextPopup(point))
    AEvent->accept();
  else
    AEvent->ignore();
}

// Changes the zoom by a wheel-like delta: one notch of 120 adds 120 / 400 = 0.3, so 1.0 becomes
// 1.3. The divisor is a floating-point number, as integer division would lose small deltas.
void TdxRichEditControlBase::Zoom(int32_t ADelta) {
  TdxRichEditView* view = FInnerControl ? FInnerControl->ActiveView() : nullptr;
  if (!view)
    return;
  const TdxRichEditBehaviorOptions* behavior = DocumentModel()->BehaviorOptions();
  // The result is held between the two limits of the options. The minimum must not exceed the
  // maximum, since std::clamp is undefined then.
  const double zoom = std::clamp(static_cast<double>(view->ZoomFactor()) + ADelta / 400.0,
                                 static_cast<double>(behavior->MinZoomFactor()),
                                 static_cast<double>(behavior->MaxZoomFactor()));
  view->SetZoomFactor(static_cast<float>(zoom));
}

void TdxRichEditControlBase::wheelEvent(QWheelEvent* AEvent) {
  const QPoint delta = AEvent->angleDelta();
  // A sideways wheel moves the horizontal bar; the controller scrolls and
  // zooms by the vertical one.
  if (delta.x() != 0 && delta.y() == 0) {
    // A hidden bar means there is nothing to scroll sideways, so the event is ignored and a parent
    // may use it.
    if (FHorizontalScrollBar->isVisible())
      QApplication::sendEvent(FHorizontalScrollBar, AEvent);
    else
      AEvent->ignore();
    return;
  }
  TdxRichEditMouseController* mouse = MouseController();
  if (!mouse) {
    AEvent->ignore();
    return;
  }
  const QPoint point = AEvent->position().toPoint();
  // The vertical part alone is passed on, so a slanted movement scrolls or zooms by its vertical
  // share.
  mouse->MouseWheel(QtModifiersToShiftState(AEvent->modifiers()), delta.y(), point.x(), point.y());
  AEvent->accept();
}

void TdxRichEditControlBase::changeEvent(QEvent* AEvent) {
  TdxWindowControl::changeEvent(AEvent);
  switch (AEvent->type()) {
  case QEvent::EnabledChange:
    EnabledChanged();
    break;
  // The window's text colour is its palette's.
  case QEvent::FontChange:
  // Both changes lead to the same step, which takes the window's font and text colour anew. It is
  // skipped during destruction, as the document is about to go.
  case QEvent::PaletteChange:
    if (!IsDestroying())
      ApplyControlFontAndForeColor();
    break;
  // The window system tells the windows when the regional formats change:
  // fields formatted from now on take the new separators and names.
  case QEvent::LocaleChange:
    // This event is not a member of the control, so what listens to it is told whichever editor
    // window noticed the change.
    RegionalFormatsChanged().Invoke();
    break;
  default:
    break;
  }
}

// Brings caret, typing, bars and command states in line with the enabled flag.
void TdxRichEditControlBase::EnabledChanged() {
  if (IsDestroying())
    return;
  // A disabled control is not editable: it checks no spelling.
  if (FInnerControl)
    FInnerControl->ResetSpellChecker();
  FCaretBlinker->UpdateCaretVisibility(CaretBlinkTime());
  if (FFlushTimer) {
    // Being enabled is not enough: the timer runs on the focus here, as it does in the focus
    // events.
    if (isEnabled() && hasFocus())
      FFlushTimer->SetEnabled(true);
    else {
      // What was typed goes in before the timer stops.
      FlushPendingTextInput();
      FFlushTimer->SetEnabled(false);
    }
  }
  FVerticalScrollBar->setEnabled(isEnabled());
  FHorizontalScrollBar->setEnabled(isEnabled());
  if (FInnerControl)
    FInnerControl->OnUpdateUI();
}

// ---- Touch ---------------------------------------------------------------------------

bool TdxRichEditControlBase::IsScrollBarsArea(QPoint AClientPoint) {
  for (QWidget* part : {static_cast<QWidget*>(FVerticalScrollBar),
                        static_cast<QWidget*>(FHorizontalScrollBar), FSizeGrip})
    if (part->isVisible() && part->geometry().contains(AClientPoint))
      return true;
  return false;
}

// A finger on a handle of a selected object is meant to drag that handle, so such points are taken
// out of the area that pans.
bool TdxRichEditControlBase::IsPanArea(QPoint AClientPoint) {
  return TdxWindowControl::IsPanArea(AClientPoint) && !IsObjectHandleAt(AClientPoint);
}

// Finds out whether a handle of the selection lies under the point. It answers false when the
// document cannot be edited or there is no selection layout.
bool TdxRichEditControlBase::IsObjectHandleAt(QPoint AClientPoint) {
  TdxRichEditView* view = FInnerControl ? FInnerControl->ActiveView() : nullptr;
  TdxDocumentModel* model = DocumentModel();
  if (!view || !model || !FInnerControl->IsEditable() || !view->SelectionLayout())
    return false;
  const TdxDocumentLayoutUnitConverter* converter = model->LayoutUnitConverter();
  const TRect bounds = ViewBounds();
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(model->ActivePieceTable());
  // Pixels are turned into layout units, and the view's offset in the window is then taken off. A
  // point at 120 units in a view that starts at 20 is looked up at 100.
  request.PhysicalPoint =
      TPoint{converter->PixelsToLayoutUnits(AClientPoint.x(), DpiX()) - bounds.Left,
             converter->PixelsToLayoutUnits(AClientPoint.y(), DpiX()) - bounds.Top};
  request.DetailsLevel = TdxDocumentLayoutDetailsLevel::Character;
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = view->HitTestCore(request, false);
  // A hit at page level is enough, as a handle may lie where there is no character. The result can
  // be null, so it is tested before use.
  return hit && hit->IsValid(TdxDocumentLayoutDetailsLevel::Page) &&
         view->SelectionLayout()->CalculateHotZone(hit.get(), view);
}

// Scrolls by a finger's movement in pixels. The content follows the finger, so the bar moves the
// opposite way.
void TdxRichEditControlBase::GestureScroll(int32_t ADeltaX, int32_t ADeltaY) {
  TdxRichEditView* view = FInnerControl ? FInnerControl->ActiveView() : nullptr;
  if (!view)
    return;
  // Dividing by the scale turns screen movement into movement of the document. At scale 1.5 a move
  // of 30 gives 20, so a bar at 100 goes to 80; the fraction is cut toward zero. The scale must
  // not be zero.
  const double scale = view->ScaleFactor();
  // Moving the thumb raises the bar's own scroll, as a drag of it does.
  if (ADeltaY != 0)
    FVerticalScrollBar->setSliderPosition(FVerticalScrollBar->value() -
                                          static_cast<int32_t>(std::trunc(ADeltaY / scale)));
  if (ADeltaX != 0)
    FHorizontalScrollBar->setSliderPosition(FHorizontalScrollBar->value() -
                                            static_cast<int32_t>(std::trunc(ADeltaX / scale)));
}

void TdxRichEditControlBase::Zoom(int32_t ADelta, bool& AHandled) {
  Zoom(ADelta);
  // Reported as handled even when the zoom was already at its limit, so the caller does not treat
  // the gesture a second time.
  AHandled = true;
}

void TdxRichEditControlBase::TouchStateChanged(bool ATouching) {
  if (FInnerControl)
    FInnerControl->SetGestureActivated(ATouching);
}

// ---- Caret ---------------------------------------------------------------------------

bool TdxRichEditControlBase::CaretAllowed() {
  return isEnabled() && hasFocus() && FInnerControl &&
         (!FInnerControl->ReadOnly() || FShowCaretInReadOnly);
}

bool TdxRichEditControlBase::IsControlUpdateLocked() {
  return FInnerControl && FInnerControl->IsUpdateLocked();
}

// Asks for a repaint of the caret's pixels; whether the caret is then drawn or left out is decided
// in PaintCaret. A caret outside the view asks for nothing.
void TdxRichEditControlBase::DrawCaret() {
  // The window shows the caret at its next paint; only its pixels change.
  if (UpdateCaretBounds())
    update(FCaretPixelBounds.Left, FCaretPixelBounds.Top, FCaretPixelBounds.Width(),
           FCaretPixelBounds.Height());
}

// Looks the caret up anew and answers whether it lies wholly inside the view. When the lookup
// fails, the old bounds stay, and the input method goes on using them.
bool TdxRichEditControlBase::UpdateCaretBounds() {
  FCaretOnPage = false;
  TdxRichEditView* view = FInnerControl ? FInnerControl->ActiveView() : nullptr;
  TRect pixels;
  if (!view || !CaretPixelBounds(view->CaretPosition(), pixels))
    return false;
  FCaretPixelBounds = pixels;
  FCaret->SetBounds(pixels);
  const TRect& shown = FViewPixelBounds;
  // A caret cut by the view's edge gives false, but its new bounds are already stored above.
  FCaretOnPage = pixels.Left >= shown.Left && pixels.Right <= shown.Right &&
                 pixels.Top >= shown.Top && pixels.Bottom <= shown.Bottom;
  return FCaretOnPage;
}

// Turns a caret position into window pixels. On false APixels is left as it was. AWholeRow
// stretches the height to the row, which the bounds of a selection need.
bool TdxRichEditControlBase::CaretPixelBounds(TdxCaretPosition* APosition, TRect& APixels,
                                              bool AWholeRow) {
  TdxRichEditView* view = FInnerControl ? FInnerControl->ActiveView() : nullptr;
  TdxCaretPosition* position = APosition;
  // The background formatter may have replaced the rows the caret was
  // found in since: it is looked up again, a few searches by position.
  if (position)
    position->Invalidate();
  // The position was made invalid just before, so Update searches again down to the character. It
  // fails when the layout has not come that far, and a position on no shown page has no page view.
  if (!view || !position || !position->Update(TdxDocumentLayoutDetailsLevel::Character) ||
      !position->PageViewInfo())
    return false;
  // The part of the page the view shows, widened by the view's padding: a
  // caret beyond it is not drawn and keeps the bounds it had.
  TRect area = view->CreateLogicalRectangle(position->PageViewInfo(), view->Bounds());
  const TRect padding = view->ActualPadding();
  area.Left -= padding.Left;
  area.Top -= padding.Top;
  area.Right += padding.Right;
  area.Bottom += padding.Bottom;
  TRect logical = position->CalculateCaretBounds();
  // The left and right edges stay the caret's own; the row replaces the top and bottom.
  if (AWholeRow) {
    const TRect row = position->GetRowBoundsRelativeToPage();
    logical.Top = row.Top;
    logical.Bottom = row.Bottom;
  }
  // The comparisons are strict, so a caret that just touches the widened area still counts as
  // inside.
  if (logical.Left > area.Right || logical.Right < area.Left || logical.Top > area.Bottom ||
      logical.Bottom < area.Top)
    return false;
  // Cuts the caret to the visible part, so that a tall caret half scrolled away does not reach
  // over the rulers or the bars.
  logical = TRect{std::max(logical.Left, area.Left), std::max(logical.Top, area.Top),
                  std::min(logical.Right, area.Right), std::min(logical.Bottom, area.Bottom)};
  const TRect physical = view->CreatePhysicalRectangle(position->PageViewInfo(), logical);
  const TdxDocumentLayoutUnitConverter* converter = DocumentModel()->LayoutUnitConverter();
  // Rounds each edge by itself. Edges at 12.2 and 12.4 both become 12, a width of zero, which the
  // minimum of one pixel further down mends.
  auto toPixels = [&](int32_t AValue) {
    return static_cast<int32_t>(
        std::lround(converter->LayoutUnitsToPixelsF(static_cast<float>(AValue), DpiX())));
  };
  // The view's own origin is zero, so its place in the window is added: with the view at 30, a
  // caret at 12 lands at 42.
  TRect pixels{FViewPixelBounds.Left + toPixels(physical.Left),
               FViewPixelBounds.Top + toPixels(physical.Top),
               FViewPixelBounds.Left + toPixels(physical.Right),
               FViewPixelBounds.Top + toPixels(physical.Bottom)};
  // A caret is at least one pixel wide.
  pixels.Right = std::max(pixels.Right, pixels.Left + 1);
  APixels = pixels;
  return true;
}

// Gives the selection's box in screen pixels, for placing something beside it. The answer is an
// empty rectangle when there is no caret position or either end is out of sight.
QRect TdxRichEditControlBase::SelectionScreenBounds() {
  TdxRichEditView* view = FInnerControl ? FInnerControl->ActiveView() : nullptr;
  TdxCaretPosition* caret = view ? view->CaretPosition() : nullptr;
  if (!caret)
    return QRect();
  const TdxSelection* selection = DocumentModel()->Selection();
  TRect ends[2];
  const int32_t positions[2] = {selection->NormalizedStart(), selection->NormalizedEnd()};
  for (int i = 0; i < 2; ++i) {
    // Makes separate positions for the two ends, so the real caret is neither moved nor changed.
    std::unique_ptr<TdxCaretPosition> end = caret->CreateExplicitCaretPosition(positions[i]);
    if (!CaretPixelBounds(end.get(), ends[i], true))
      return QRect();
  }
  // The box around both end rows. With ends at 100 to 116 and 132 to 148 it runs from 100 to 148,
  // and since the rows differ it takes the view's full width below.
  TRect bounds{std::min(ends[0].Left, ends[1].Left), std::min(ends[0].Top, ends[1].Top),
               std::max(ends[0].Right, ends[1].Right), std::max(ends[0].Bottom, ends[1].Bottom)};
  // Rows between the two ends are highlighted from edge to edge.
  if (ends[0].Top != ends[1].Top) {
    bounds.Left = FViewPixelBounds.Left;
    bounds.Right = FViewPixelBounds.Right;
  }
  return QRect(mapToGlobal(QPoint(bounds.Left, bounds.Top)),
               QSize(bounds.Width(), bounds.Height()));
}

// ---- Dragging ------------------------------------------------------------------------

TdxDragDropEffects TdxRichEditControlBase::DoDragDrop(IdxDataObject* AData,
                                                      TdxDragDropEffects AEffects) {
  // Starts a drag from this window and returns once it has ended. The answer is the one effect
  // carried out, or an empty set when the drop was refused or cancelled.
  const Qt::DropAction action =
      RunDragLoop(this, new TdxDragMimeData(AData), RichEditDropActionsOf(AEffects));
  return RichEditDropEffectsOf(action);
}

// Moves the mark that shows where a drop would land. It computes the place and asks for repaints;
// PaintDragCaret draws it later.
void TdxRichEditControlBase::DrawDragCaret() {
  // The old place and the new one are painted again.
  if (FDragCaretPixelBounds.Width() > 0)
    update(QRect(FDragCaretPixelBounds.Left, FDragCaretPixelBounds.Top,
                 FDragCaretPixelBounds.Width(), FDragCaretPixelBounds.Height()));
  // Cleared first, so that a hidden or unseen mark leaves a width of 0, which PaintDragCaret takes
  // as nothing to draw.
  FDragCaretPixelBounds = TRect();
  TdxDragCaret* caret = FInnerControl ? FInnerControl->DragCaret() : nullptr;
  if (!caret || caret->Hidden() ||
      !CaretPixelBounds(caret->GetCaretPosition(nullptr), FDragCaretPixelBounds)) {
    FDragCaretPixelBounds = TRect();
    return;
  }
  // Twice the caret's width, as the dashed bar is drawn.
  FDragCaretPixelBounds.Right += FDragCaretPixelBounds.Width();
  caret->SetBounds(FDragCaretPixelBounds);
  update(QRect(FDragCaretPixelBounds.Left, FDragCaretPixelBounds.Top, FDragCaretPixelBounds.Width(),
               FDragCaretPixelBounds.Height()));
}

// Draws at the bounds that DrawDragCaret left behind and, unlike PaintCaret, does not compute them
// again.
void TdxRichEditControlBase::PaintDragCaret(TdxGraphics* AGraphics) {
  TdxDragCaret* caret = FInnerControl ? FInnerControl->DragCaret() : nullptr;
  if (caret && !caret->Hidden() && FDragCaretPixelBounds.Width() > 0)
    caret->Draw(AGraphics);
}

void TdxRichEditControlBase::PaintCaret(TdxGraphics* AGraphics) {
  if (FCaretBlinker->IsHidden() || !FCaret->ShouldDrawCaret(DocumentModel()))
    return;
  // Computed again at each paint, because scrolling or a new layout may have moved the caret since
  // the last blink.
  if (!UpdateCaretBounds())
    return;
  FCaret->Draw(AGraphics);
}

// ---- Paint ---------------------------------------------------------------------------

void TdxRichEditControlBase::PaintClientArea(TdxGraphics* AGraphics) {
  ++FPaintCount;
  const TRect client{0, 0, width(), height()};
  TdxRichEditView* view = FInnerControl ? FInnerControl->ActiveView() : nullptr;
  // The background is drawn even when the document cannot be, so the window is not left with stale
  // pixels.
  if (FBackgroundPainter)
    FBackgroundPainter->Draw(AGraphics, client);
  // Inside a batch the layout may be half-way: the paint after it follows.
  if (!view || !FPainter || FInnerControl->IsUpdateLocked()) {
    ++FBackgroundOnlyPaintCount;
    // The document was left out of this paint, so a redraw is asked for when the batch ends;
    // without it the window could stay blank.
    if (TdxRichEditControlDeferredChanges* changes =
            FInnerControl ? FInnerControl->ControlDeferredChanges() : nullptr)
      changes->SetRedraw(true);
    return;
  }
  FInnerControl->BeginDocumentRendering();
  // Ends the rendering bracket on each way out, so a painter that throws does not leave the
  // document in its rendering state.
  struct TEnd {
    TdxInnerRichEditControl* Control;
    ~TEnd() { Control->EndDocumentRendering(); }
  } end{FInnerControl.get()};
  {
    // The block draws in layout units. The modifier switches the units for as long as it lives,
    // and the saved transform takes the view's offset away again before the pixel drawing below.
    AGraphics->SaveWorldTransform();
    const TdxDocumentLayoutUnitConverter* converter = DocumentModel()->LayoutUnitConverter();
    TdxGraphicsToLayoutUnitsModifier modifier(AGraphics, converter);
    // The offset is given in layout units because the units have been switched by this point.
    AGraphics->TranslateWorldTransform(
        static_cast<float>(converter->PixelsToLayoutUnits(FViewPixelBounds.Left, DpiX())),
        static_cast<float>(converter->PixelsToLayoutUnits(FViewPixelBounds.Top, DpiX())));
    FPainter->Draw(AGraphics, nullptr);
    FInnerControl->ControlPainter()->Draw(AGraphics, FPainter.get());
    AGraphics->RestoreWorldTransform();
  }
  // From here on the drawing is back in window pixels, which is the unit in which the carets'
  // bounds are kept.
  FPainter->DrawDecorators(AGraphics);
  PaintCaret(AGraphics);
  PaintDragCaret(AGraphics);
}

} // namespace zendrel
