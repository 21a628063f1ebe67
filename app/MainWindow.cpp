#include "app/MainWindow.h"

#include <QtCore/QFileInfo>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QShortcut>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include <cmath>
#include <functional>
#include <iterator>

#include "app/ApplicationSettings.h"
#include "app/FileAssociations.h"
#include "app/RecentDocuments.h"
#include "app/RibbonOptionsForm.h"
#include "app/ribbon/ColorPicker.h"
#include "app/ribbon/KeyboardStatePanel.h"
#include "app/ribbon/Ribbon.h"
#include "app/ribbon/RibbonComboBox.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/misc/BookmarkDialogForm.h"
#include "dialogs/numbering/NumberingDialogs.h"
#include "dialogs/objects/ObjectDialogForms.h"
#include "dialogs/search/SearchTextDialogForm.h"
#include "dialogs/sections/SectionDialogs.h"
#include "dialogs/styles/EditStyleDialog.h"
#include "dialogs/tables/TableDialogForms.h"
#include "dialogs/text/FontDialogForm.h"
#include "dialogs/text/TextDialogForms.h"
#include "engine/api/ContentApi.h"
#include "engine/api/DocumentApi.h"
#include "engine/api/SubDocument.h"
#include "engine/base/FileDialogs.h"
#include "engine/base/Messages.h"
#include "engine/commands/CommandStrings.h"
#include "engine/control/InnerControl.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/PaperSize.h"
#include "engine/server/ServerOptions.h"
#include "engine/views/RichEditView.h"
#include "formats/doc/DocFormat.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/html/HtmlFormat.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/desktop/QtClipboard.h"
#include "platform/drawing/FontCache.h"
#include "platform/drawing/QtFontBackend.h"
#include "platform/drawing/Skin.h"
#include "platform/io/Files.h"
#include "platform/io/UrlOpener.h"
#include "platform/threads/Timer.h"
#include "platform/threads/UIThread.h"
#include "widgets/CommandImages.h"
#include "widgets/CustomRichEditControl.h"
#include "widgets/FileDialogService.h"
#include "widgets/RichEditActions.h"

namespace zendrel {

namespace {

QString ToQString(const String& AText) {
  return QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size()));
}

String ToString(const QString& AText) {
  return String(reinterpret_cast<const char16_t*>(AText.utf16()),
                static_cast<size_t>(AText.size()));
}

// What the title calls a document that has no file yet.
const QString UntitledWindowTitle = QStringLiteral("Untitled");

} // namespace

namespace {

TdxQuestionHandler& QuestionHandler() {
  static TdxQuestionHandler handler;
  return handler;
}

// Typed characters never answer the question: it may pop up while the user
// is still typing what came next (a file name after Ctrl+O), where a plain
// "n" would drop the changes and a blank would press the focused button.
// The buttons still answer a click, Alt with their letter, Enter, Escape and
// Tab to move between them.
class TdxTypedKeysFilter : public QObject {
protected:
  bool eventFilter(QObject* AObject, QEvent* AEvent) override {
    if (AEvent->type() != QEvent::KeyPress)
      return QObject::eventFilter(AObject, AEvent);
    const auto* key = static_cast<QKeyEvent*>(AEvent);
    const bool command =
        key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    return !command && !key->text().isEmpty() && key->text().at(0).isPrint();
  }
};

// Runs an action once the window is first on the screen (its frame shown
// and painted), after the event that put it there.
class TdxFirstExposeWatcher : public QObject {
public:
  TdxFirstExposeWatcher(QWidget* AWindow, std::function<void()> AAction)
      : QObject(AWindow), FWindow(AWindow), FAction(std::move(AAction)) {
    QWindow* handle = AWindow->windowHandle();
    if (handle && !handle->isExposed())
      handle->installEventFilter(this);
    else
      Run();
  }

protected:
  bool eventFilter(QObject* AObject, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Expose && FWindow->windowHandle() == AObject &&
        FWindow->windowHandle()->isExposed()) {
      AObject->removeEventFilter(this);
      Run();
    }
    return QObject::eventFilter(AObject, AEvent);
  }

private:
  void Run() {
    QMetaObject::invokeMethod(FWindow, std::move(FAction), Qt::QueuedConnection);
    deleteLater();
  }

  QWidget* FWindow;
  std::function<void()> FAction;
};

TdxQuestionAnswer AskQuestion(QWidget* AParent, const QString& AText) {
  if (QuestionHandler())
    return QuestionHandler()(AParent, AText);
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Zendrel"), AText,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, AParent);
  box.setDefaultButton(QMessageBox::Yes);
  TdxTypedKeysFilter typedKeys;
  box.installEventFilter(&typedKeys);
  for (QAbstractButton* button : box.buttons())
    button->installEventFilter(&typedKeys);
  box.exec();
  const QMessageBox::StandardButton answer = box.standardButton(box.clickedButton());
  return answer == QMessageBox::Yes  ? TdxQuestionAnswer::Yes
         : answer == QMessageBox::No ? TdxQuestionAnswer::No
                                     : TdxQuestionAnswer::Cancel;
}

} // namespace

void ShowError(const std::exception& AError) {
  const auto* error = dynamic_cast<const Exception*>(&AError);
  const String message = error ? error->Message() : ToString(QString::fromLocal8Bit(AError.what()));
  if (IdxFileDialogService* service = FileDialogService())
    service->ShowErrorMessage(message);
}

void SetQuestionHandler(TdxQuestionHandler AHandler) {
  QuestionHandler() = std::move(AHandler);
}

void RegisterApplicationFormats() {
  static const bool registered = [] {
    TdxParagraphBoxCollection::Register();
    RegisterPlainTextFormat();
    RegisterRtfFormat();
    RegisterDocxFormat();
    RegisterDocFormat();
    RegisterHtmlFormat();
    // The document server hands out the document API's document.
    RegisterDocumentApi();
    // The formatting dialogs' forms.
    RegisterFontDialogForm();
    // The forms of the table dialogs the commands open.
    RegisterTableDialogForms();
    // Page Setup, Columns and Line Numbers.
    RegisterSectionDialogForms();
    // Bullets and Numbering.
    RegisterNumberingDialogForms();
    // The Find and Replace form the find and replace commands open.
    RegisterSearchDialogForms();
    // The bookmark and other dialogs of the editor's commands.
    RegisterMiscDialogForms();
    // Layout of pictures and floating objects.
    RegisterObjectDialogForms();
    // Modify Style.
    RegisterStyleDialogForms();
    return true;
  }();
  (void)registered;
}

void RegisterApplicationMessages() {
  static const bool registered = [] {
    InitializeRichEditMessages();
    InitializeRichEditCommandStrings();
    InitializeDialogStrings();
    // The dialogs' forms, which read their texts from the table above.
    RegisterTextDialogForms();
    return true;
  }();
  (void)registered;
}

namespace {

// One item of a ribbon group: the button's name, the action it is bound to
// (its caption, image, state and command come from it), its size and key
// tip.
struct TdxRibbonItemDef {
  const char* Name;
  const char* Action;
  TdxRibbonItemSize Size;
  const char* KeyTip;
};

constexpr TdxRibbonItemSize Large = TdxRibbonItemSize::Large;
constexpr TdxRibbonItemSize Small = TdxRibbonItemSize::Small;

QString MainWindowCaption(const QString& ACaption) {
  QString caption = ACaption;
  return caption.remove(QLatin1Char('&'));
}

// The built-in colour schemes the skin gallery offers: a palette each,
// over Fusion, given by the ribbon's background and its text.
const TdxColorSchemeInfo ColorSchemeTable[] = {
    {"Blue", "Blue", 0xDFE9F5, 0x15428B},
    {"Black", "Black", 0x535353, 0xFFFFFF},
    {"Silver", "Silver", 0xE6E9ED, 0x4C535C},
    {"DarkGray", "Dark Gray", 0xB9B9B9, 0x262626},
    {"LightGray", "Light Gray", 0xF1F1F1, 0x444444},
    {"White", "White", 0xFFFFFF, 0x444444},
    {"MediumGray", "Medium Gray", 0xD4D4D4, 0x333333},
    {"Colorful", "Colorful", 0x2B579A, 0xFFFFFF},
};

const TdxColorSchemeInfo* FindColorScheme(const QString& AName) {
  for (const TdxColorSchemeInfo& scheme : ColorSchemeTable)
    if (AName.compare(QLatin1String(scheme.Name), Qt::CaseInsensitive) == 0)
      return &scheme;
  return nullptr;
}

} // namespace

const TdxColorSchemeInfo* ColorSchemes(int& ACount) {
  ACount = static_cast<int>(std::size(ColorSchemeTable));
  return ColorSchemeTable;
}

TfrmRichEditControlBase::TfrmRichEditControlBase(QWidget* AParent) : QMainWindow(AParent) {
  setObjectName(QStringLiteral("TfrmRichEditControlBase"));
  setWindowTitle(QStringLiteral("Rich Edit Control"));
  acActions = new QObject(this);
  acActions->setObjectName(QStringLiteral("acActions"));
  acQATAboveRibbon = new QAction(QStringLiteral("Ab&ove the Ribbon"), acActions);
  acQATAboveRibbon->setObjectName(QStringLiteral("acQATAboveRibbon"));
  acQATBelowRibbon = new QAction(QStringLiteral("B&elow the Ribbon"), acActions);
  acQATBelowRibbon->setObjectName(QStringLiteral("acQATBelowRibbon"));
  for (QAction* action : {acQATAboveRibbon, acQATBelowRibbon})
    action->setProperty("Category", QStringLiteral("Appearance"));
  Ribbon = new TdxRibbon(this);
  Ribbon->setObjectName(QStringLiteral("Ribbon"));
  setMenuWidget(Ribbon);
  rsbStatusBar = new QStatusBar(this);
  rsbStatusBar->setObjectName(QStringLiteral("rsbStatusBar"));
  setStatusBar(rsbStatusBar);
  // The quick access toolbar and its place; start-up hides them for good.
  dxbQAT = new QToolBar(QStringLiteral("Quick Access Toolbar"), this);
  dxbQAT->setObjectName(QStringLiteral("dxbQAT"));
  dxbQAT->hide();
  acQATAboveRibbon->setCheckable(true);
  acQATBelowRibbon->setCheckable(true);
  acQATAboveRibbon->setData(0);
  acQATBelowRibbon->setData(1);
  for (QAction* action : {acQATAboveRibbon, acQATBelowRibbon})
    connect(action, &QAction::triggered, this,
            [this, action] { acQATAboveAndBelowRibbonExecute(action); });
  acQATAboveAndBelowRibbonUpdate();
  ApplicationMenu = new QMenu(this);
  ApplicationMenu->setObjectName(QStringLiteral("ApplicationMenu"));
  scgiLookAndFeel = new QComboBox(this);
  scgiLookAndFeel->setObjectName(QStringLiteral("scgiLookAndFeel"));
  for (const TdxColorSchemeInfo& scheme : ColorSchemeTable)
    scgiLookAndFeel->addItem(QLatin1String(scheme.Caption), QLatin1String(scheme.Name));
  connect(scgiLookAndFeel, &QComboBox::activated, this,
          [this](int AIndex) { SetColorScheme(scgiLookAndFeel->itemData(AIndex).toString()); });
  // Alt and the key tips reach the window whichever of its widgets has
  // the focus.
  qApp->installEventFilter(this);
}

TfrmRichEditControlBase::~TfrmRichEditControlBase() = default;

void TfrmRichEditControlBase::acQATAboveAndBelowRibbonExecute(QAction* AAction) {
  // The toolbar itself never shows; its place is kept for the menu's checks.
  FQATBelowRibbon = AAction->data().toInt() != 0;
  acQATAboveAndBelowRibbonUpdate();
}

void TfrmRichEditControlBase::acQATAboveAndBelowRibbonUpdate() {
  acQATAboveRibbon->setChecked(!FQATBelowRibbon);
  acQATBelowRibbon->setChecked(FQATBelowRibbon);
}

void TfrmRichEditControlBase::InitLookAndFeel() {
  FNativeStyle = false;
  FSkinName = QStringLiteral("RirOdadavaStyle");
  SetRibbonDemoStyle(TRibbonDemoStyle::rdsOffice2019);
}

const TdxColorSchemeInfo* TfrmRichEditControlBase::ColorScheme() const {
  return FindColorScheme(FColorSchemeName);
}

void TfrmRichEditControlBase::SetColorScheme(const QString& AName) {
  const TdxColorSchemeInfo* scheme = FindColorScheme(AName);
  if (!scheme)
    return;
  FColorSchemeName = QLatin1String(scheme->Name);
  scgiLookAndFeel->setCurrentIndex(scgiLookAndFeel->findData(FColorSchemeName));
  // Every scheme has its painter here, so the look is never native.
  FSkinName = FColorSchemeName;
  FNativeStyle = false;
  QPalette palette = QApplication::palette();
  const QColor background = QColor::fromRgb(scheme->Background);
  const QColor text = QColor::fromRgb(scheme->Text);
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::Button, background);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::WindowText, text);
    palette.setColor(group, QPalette::ButtonText, text);
  }
  // A disabled item's text lies halfway to the background, so an item with
  // nothing to do (Modified with nothing to save) visibly says so.
  const QColor disabled = QColor::fromRgbF((text.redF() + background.redF()) / 2,
                                           (text.greenF() + background.greenF()) / 2,
                                           (text.blueF() + background.blueF()) / 2);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
  for (QWidget* widget : {static_cast<QWidget*>(Ribbon), static_cast<QWidget*>(rsbStatusBar)}) {
    widget->setAutoFillBackground(true);
    widget->setPalette(palette);
  }
}

void TfrmRichEditControlBase::SetRibbonStyle(TdxRibbonStyle AStyle) {
  FRibbonStyle = AStyle;
  FTabAero = AStyle != TdxRibbonStyle::rs2007;
  UpdateApplicationButton();
}

void TfrmRichEditControlBase::SetRibbonDemoStyle(TRibbonDemoStyle AStyle) {
  static const TdxRibbonStyle styles[] = {TdxRibbonStyle::rs2007, TdxRibbonStyle::rs2010,
                                          TdxRibbonStyle::rs2013, TdxRibbonStyle::rs2016,
                                          TdxRibbonStyle::rs2019};
  if (AStyle != TRibbonDemoStyle::rdsOffice2007)
    if (auto* help = Ribbon->findChild<TdxRibbonTab*>(QStringLiteral("rtHelp")))
      Ribbon->SetTabVisible(help, false);
  SetRibbonStyle(styles[static_cast<int>(AStyle)]);
  SetColorScheme(FColorSchemeName);
}

TRibbonDemoStyle TfrmRichEditControlBase::GetRibbonDemoStyle() const {
  switch (FRibbonStyle) {
  case TdxRibbonStyle::rs2007:
    return TRibbonDemoStyle::rdsOffice2007;
  case TdxRibbonStyle::rs2013:
    return TRibbonDemoStyle::rdsOffice2013;
  case TdxRibbonStyle::rs2016:
    return TRibbonDemoStyle::rdsOffice2016;
  case TdxRibbonStyle::rs2019:
    return TRibbonDemoStyle::rdsOffice2019;
  default:
    return FTabAero ? TRibbonDemoStyle::rdsOffice2010 : TRibbonDemoStyle::rdsOffice2007;
  }
}

void TfrmRichEditControlBase::bbOptionsClick() {
  TRibbonDemoStyle style = GetRibbonDemoStyle();
  QString name = FColorSchemeName;
  int accent = FColorSchemeAccent;
  TScreenTipOptions screenTips = FScreenTipOptions;
  if (!ShowRibbonOptionsDialog(this, name, screenTips, style, accent))
    return;
  SetRibbonDemoStyle(style);
  FColorSchemeAccent = accent;
  FScreenTipOptions = screenTips;
  SetColorScheme(name);
}

void TfrmRichEditControlBase::SetTabAero(bool AValue) {
  FTabAero = AValue;
}

void TfrmRichEditControlBase::UpdateApplicationButton() {
  if (FRibbonStyle == TdxRibbonStyle::rs2007)
    Ribbon->SetApplicationMenu(ApplicationMenu, {});
  else
    Ribbon->SetApplicationMenu(nullptr, [this] { ShowBackstage(); });
}

bool TfrmRichEditControlBase::eventFilter(QObject* AObject, QEvent* AEvent) {
  const QEvent::Type type = AEvent->type();
  // A click anywhere puts the tips away.
  if (type == QEvent::MouseButtonPress && Ribbon->KeyTipsShown()) {
    Ribbon->HideKeyTips();
    return false;
  }
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
    return false;
  // Each key once: where it was first sent, inside this window.
  auto* widget = qobject_cast<QWidget*>(AObject);
  QWidget* focus = QApplication::focusWidget();
  if (!widget || widget->window() != this || (focus && focus->window() == this && widget != focus))
    return false;
  auto* key = static_cast<QKeyEvent*>(AEvent);
  const bool altAlone =
      key->key() == Qt::Key_Alt && (key->modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
  if (type == QEvent::ShortcutOverride) {
    // While tips show, typed keys are theirs, never a shortcut's.
    if (Ribbon->KeyTipsShown() && !altAlone) {
      AEvent->accept();
      return true;
    }
    return false;
  }
  if (type == QEvent::KeyPress) {
    FAltAlone = altAlone && !key->isAutoRepeat();
    if (!Ribbon->KeyTipsShown() || altAlone)
      return false;
    if (key->key() == Qt::Key_Escape)
      Ribbon->HideKeyTips();
    else
      Ribbon->KeyTipTyped(key->text());
    return true;
  }
  if (key->key() == Qt::Key_Alt && FAltAlone) {
    FAltAlone = false;
    if (Ribbon->KeyTipsShown())
      Ribbon->HideKeyTips();
    else
      Ribbon->ShowKeyTips();
    return true;
  }
  return false;
}

QAction* TfrmRichEditControlBase::FindAction(const QString& AName) const {
  return acActions->findChild<QAction*>(AName, Qt::FindDirectChildrenOnly);
}

void TfrmRichEditControlBase::FormCreate(QObject*) {
  InitLookAndFeel();
}

void TfrmRichEditControlBase::DoCreate() {
  FormCreate(this);
}

void TfrmRichEditControlBase::DoDestroy() {
  if (FDestroyed)
    return;
  FDestroyed = true;
  FormDestroy(this);
}

void TfrmRichEditControlBase::showEvent(QShowEvent* AEvent) {
  QMainWindow::showEvent(AEvent);
  if (FShown)
    return;
  FShown = true;
  FormShow(this);
}

void TfrmRichEditControlBase::closeEvent(QCloseEvent* AEvent) {
  bool canClose = true;
  FormCloseQuery(this, canClose);
  if (!canClose) {
    AEvent->ignore();
    return;
  }
  TCloseAction action = TCloseAction::caHide;
  FormClose(this, action);
  if (action == TCloseAction::caNone) {
    AEvent->ignore();
    return;
  }
  if (action == TCloseAction::caFree)
    setAttribute(Qt::WA_DeleteOnClose);
  AEvent->accept();
}

TfrmRibbonRichEditMain::TfrmRibbonRichEditMain(QWidget* AParent)
    : TfrmRichEditControlBase(AParent) {
  setObjectName(QStringLiteral("TfrmRibbonRichEditMain"));
  setWindowTitle(UntitledWindowTitle + QStringLiteral(" - Zendrel"));
  // Before the editor exists, so its first captions already read
  // translations.
  RegisterApplicationMessages();
  RichEditControl = new TdxRichEditControl(this);
  RichEditControl->setObjectName(QStringLiteral("RichEditControl"));
  setCentralWidget(RichEditControl);
  RichEditControl->Options()->DocumentSaveOptions()->SetDefaultFormat(
      TdxRichEditDocumentFormat::OpenXml);
  CreateActions();
  CreateTabs();
  CreateStatusBar();
  // The quick access toolbar's items, shown by their images.
  for (const char* name :
       {"acNewDocument", "acOpenDocument", "acSave", "acUndo", "acRedo", "acShowPrintPreviewForm"})
    dxbQAT->addAction(FindAction(QLatin1String(name)));
  HookEditorEvents();
}

TfrmRibbonRichEditMain::~TfrmRibbonRichEditMain() {
  // The editor goes first, while the ribbon its handlers update is alive.
  delete RichEditControl;
  RichEditControl = nullptr;
}

void TfrmRibbonRichEditMain::HookEditorEvents() {
  TdxInnerRichEditControl* inner = RichEditControl->InnerControlObject();
  // The editor dies first with the window (see the destructor), so these
  // never reach a half-freed window.
  inner->SelectionChanged().Add([this](void*) { UpdateContextualTabs(); });
  // An edit can put the caret in a table, a header or on a picture without
  // moving it (an inserted table around it): the edit's UI update counts too.
  inner->UpdateUI().Add([this](void*) { UpdateContextualTabs(); });
  inner->ZoomChanged().Add([this](void*) { SyncZoomBar(); });
  inner->ActiveViewChanged().Add([this](void*) { SyncZoomBar(); });
  inner->DocumentClosing().Add([this](void*, bool& ACanClose) { QuerySaveChanges(ACanClose); });
}

void TfrmRibbonRichEditMain::QuerySaveChanges(bool& ACanClose) {
  if (!RichEditControl->DocumentModelModified())
    return;
  switch (AskQuestion(this, QStringLiteral("Do you want to save changes to Document?"))) {
  case TdxQuestionAnswer::Cancel:
    ACanClose = false;
    break;
  case TdxQuestionAnswer::Yes:
    // A save cancelled in its chooser or failed leaves the document
    // modified, and the window (or the document) stays.
    try {
      static_cast<TdxBasicAction*>(FindAction(QStringLiteral("acSave")))->Execute();
    } catch (const std::exception& AError) {
      ShowError(AError);
    }
    ACanClose = !RichEditControl->DocumentModelModified();
    break;
  case TdxQuestionAnswer::No:
    break;
  }
}

void TfrmRibbonRichEditMain::FormCloseQuery(QObject* ASender, bool& ACanClose) {
  TfrmRichEditControlBase::FormCloseQuery(ASender, ACanClose);
  QuerySaveChanges(ACanClose);
}

void TfrmRibbonRichEditMain::UpdateContextualTabs() {
  TdxDocumentModel* model = RichEditControl->DocumentModel();
  if (!model)
    return;
  TdxSelection* selection = model->Selection();
  Ribbon->SetContextVisible(FPictureToolsContext, selection->IsFloatingObjectSelected());
  Ribbon->SetContextVisible(FHeaderFooterToolsContext, model->ActivePieceTable()->IsHeaderFooter());
  bool inTable = false;
  for (TdxParagraphBase* paragraph : selection->GetSelectedParagraphs())
    inTable = inTable || static_cast<TdxSimpleParagraph*>(paragraph)->IsInCell();
  Ribbon->SetContextVisible(FTableToolsContext, inTable);
}

void TfrmRibbonRichEditMain::SyncZoomBar() {
  TdxRichEditView* view = RichEditControl->InnerControlObject()->ActiveView();
  if (!view)
    return;
  if (view->ZoomFactor() > 5.0f)
    view->SetZoomFactor(5.0f);
  // Halves go to the even neighbour.
  tbZoom->setValue(static_cast<int>(std::nearbyint(view->ZoomFactor() * 100.0)));
}

void TfrmRibbonRichEditMain::tbZoomPropertiesChange() {
  const int position = tbZoom->value();
  bsZoom->setText(QString::asprintf("%3d %%", position));
  TdxRichEditView* view = RichEditControl->InnerControlObject()->ActiveView();
  // Views divide by the zoom: never below 10 %.
  const float zoom = std::max(static_cast<float>(position) / 100.0f, 0.1f);
  if (view && std::abs(view->ZoomFactor() - zoom) > 1e-6f)
    view->SetZoomFactor(zoom);
}

void TfrmRibbonRichEditMain::CreateActions() {
  const auto add = [this](TdxBasicAction* AAction, const char* AName, const char* ACategory,
                          const char* AShortcut) {
    AAction->setObjectName(QLatin1String(AName));
    AAction->setProperty("Category", QLatin1String(ACategory));
    if (*AShortcut)
      AAction->setShortcut(QKeySequence(QLatin1String(AShortcut)));
    AAction->SetControl(RichEditControl);
    // The window's shortcuts reach the actions; the editor takes its own
    // keys first, so none runs twice.
    addAction(AAction);
  };
#define ZENDREL_RIBBON_ACTION(AName, AClass, ACategory, AShortcut)                                 \
  add(new TdxRichEditControl##AClass(acActions), #AName, ACategory, AShortcut);
#include "app/RibbonActions.def"

  // The alignment buttons show one of their set as down; their tags tell
  // the alignment.
  const char* const alignments[] = {"acAlignLeft", "acAlignRight", "acAlignCenter", "acJustify"};
  for (int tag = 0; tag < 4; ++tag) {
    QAction* action = FindAction(QLatin1String(alignments[tag]));
    action->setProperty("GroupIndex", 1);
    action->setData(tag);
  }
  struct TdxActionText {
    const char* Action;
    const char16_t* Caption;
    const char16_t* Hint;
  };
  static const TdxActionText texts[] = {
      {"acFontColor", u"Font Color", nullptr},
      {"acShowBookmarkForm", u"Bookmark", nullptr},
      {"acMargins", u"M&argins", nullptr},
      {"acSize", u"Size", nullptr},
      {"acMoreColumns", nullptr, u"Show the Columns dialog box to customize column widths."},
      {"acSectionBreakNextPage", nullptr,
       u"Insert a section break and start the new section on the next page."},
      {"acSectionBreakOddPage", nullptr,
       u"Insert a section break and start the new section on the next odd-numbered page."},
      {"acSectionBreakEvenPage", nullptr,
       u"Insert a section break and start the new section on the next even-numbered page."},
      {"acColumnBreak", nullptr,
       u"Indicate that the text following the column break will begin in the next column."},
      {"acPageColor", nullptr, u"Choose a color for the background of the page."},
      {"acLineNumberingNone", nullptr, u"No line numbers."},
      {"acLineNumberingContinuous", nullptr, u"Continuous"},
      {"acLineNumberingRestartNewPage", nullptr, u"Restart Each Page"},
      {"acLineNumberingRestartNewSection", nullptr, u"Restart Each Section"},
  };
  for (const TdxActionText& text : texts) {
    auto* action = static_cast<TdxBasicAction*>(FindAction(QLatin1String(text.Action)));
    if (text.Caption)
      action->SetCaption(text.Caption);
    if (text.Hint)
      action->SetHint(text.Hint);
  }

  acExit = new QAction(QStringLiteral("E&xit"), acActions);
  acExit->setObjectName(QStringLiteral("acExit"));
  acExit->setToolTip(QStringLiteral("Exit"));
  acExit->setShortcut(QKeySequence(QStringLiteral("Alt+F4")));
  addAction(acExit);
  connect(acExit, &QAction::triggered, this, [this] { close(); });
}

void TfrmRibbonRichEditMain::ExecuteAction(const QString& AName) {
  if (QAction* action = FindAction(AName))
    action->trigger();
}

namespace {

void AddRibbonItems(TdxRibbonGroup* AGroup, const TfrmRichEditControlBase& AForm,
                    std::initializer_list<TdxRibbonItemDef> AItems) {
  for (const TdxRibbonItemDef& item : AItems) {
    QAction* action = AForm.FindAction(QLatin1String(item.Action));
    TdxRibbonButton* button = AGroup->AddButton(action, item.Size, QLatin1String(item.Name));
    button->SetKeyTip(QLatin1String(item.KeyTip));
    if (auto* editorAction = dynamic_cast<TdxBasicAction*>(action))
      button->SetScreenTip(
          {MainWindowCaption(ToQString(editorAction->Caption())), ToQString(editorAction->Hint())});
  }
}

// A drop-down of actions, the items in order; "-" is a separator.
QMenu* RibbonSubItemMenu(QWidget* AOwner, const TfrmRichEditControlBase& AForm,
                         std::initializer_list<const char*> AActions) {
  auto* menu = new QMenu(AOwner);
  for (const char* name : AActions) {
    if (QLatin1String(name) == QLatin1String("-"))
      menu->addSeparator();
    else
      menu->addAction(AForm.FindAction(QLatin1String(name)));
  }
  return menu;
}

// A drop-down button of the group: its image and caption over the menu of
// actions.
TdxRibbonButton* AddRibbonSubItem(TdxRibbonGroup* AGroup, TfrmRichEditControlBase& AForm,
                                  const char* AName, const char* ACaption, const char16_t* AImage,
                                  std::initializer_list<const char*> AActions,
                                  TdxRibbonItemSize ASize = Large) {
  TdxRibbonButton* button = AGroup->AddSplitButton(
      nullptr, RibbonSubItemMenu(&AForm, AForm, AActions), ASize, QLatin1String(AName));
  button->setText(QLatin1String(ACaption));
  button->setIcon(CommandImage(AImage));
  // A reduced group shows the image alone: the caption stays on hover.
  button->SetScreenTip({QLatin1String(ACaption), QString()});
  return button;
}

// A colour item: its own click applies the picker's colour again, its
// arrow drops the picker (AMenu, named AMenuName). A sub-item has no own
// click.
TdxRibbonButton* AddColorItem(TdxRibbonGroup* AGroup, TfrmRichEditControlBase& AForm,
                              const char* AName, const char* AAction, const char* AMenuName,
                              bool ASubItem) {
  auto* menu = new QMenu(&AForm);
  menu->setObjectName(QLatin1String(AMenuName));
  auto* action = static_cast<TdxBasicAction*>(AForm.FindAction(QLatin1String(AAction)));
  TdxRibbonButton* button =
      AGroup->AddSplitButton(nullptr, menu, ASubItem ? Large : Small, QLatin1String(AName));
  if (!ASubItem)
    button->setPopupMode(QToolButton::MenuButtonPopup);
  button->setText(MainWindowCaption(ToQString(action->Caption())));
  button->setIcon(action->icon());
  button->SetScreenTip(
      {MainWindowCaption(ToQString(action->Caption())), ToQString(action->Hint())});
  const auto follow = [button, action] { button->setEnabled(action->isEnabled()); };
  QObject::connect(action, &QAction::changed, button, follow);
  follow();
  return button;
}

} // namespace

TdxRibbonTab* TfrmRibbonRichEditMain::CreateFileTab() {
  TdxRibbonTab* tab = Ribbon->AddTab(QStringLiteral("File"), QStringLiteral("rtFile"));
  AddRibbonItems(tab->AddGroup(QStringLiteral("Common"), QStringLiteral("dxbCommon")), *this,
                 {{"bbNew", "acNewDocument", Large, "FN"},
                  {"bbOpen", "acOpenDocument", Large, "FO"},
                  {"bbSave", "acSave", Large, "SA"},
                  {"bbSaveAs", "acSaveAs", Large, ""}});
  AddRibbonItems(tab->AddGroup(QStringLiteral("Print"), QStringLiteral("dxbPrint")), *this,
                 {{"bbPrint", "acShowPrintForm", Large, "P"},
                  {"bbPrintPreview", "acShowPrintPreviewForm", Large, ""},
                  {"bbPageSetup", "acShowPageSetupForm", Large, ""}});
  return tab;
}

void TfrmRibbonRichEditMain::CreateHomeTab() {
  TdxRibbonTab* tab = Ribbon->AddTab(QStringLiteral("Home"), QStringLiteral("tabHome"));
  tab->SetKeyTip(QStringLiteral("H"));
  AddRibbonItems(tab->AddGroup(QStringLiteral("Clipboard"), QStringLiteral("dxbHomeClipboard")),
                 *this,
                 {{"bbPaste", "acPaste", Large, "V"},
                  {"bbCut", "acCut", Small, "X"},
                  {"bbCopy", "acCopy", Small, "C"},
                  {"bbSelectAll", "acSelectAll", Small, "EA"}});

  TdxRibbonGroup* font = tab->AddGroup(QStringLiteral("Font"), QStringLiteral("dxbHomeFont"));
  beFontName =
      new TdxRibbonComboBox(static_cast<TdxBasicAction*>(FindAction(QStringLiteral("acFontName"))),
                            TdxRibbonComboValueKind::Text, font);
  beFontName->setObjectName(QStringLiteral("beFontName"));
  beFontName->SetWidthForText(QStringLiteral("Times New Roman"));
  font->AddWidget(beFontName, Small);
  beFontSize =
      new TdxRibbonComboBox(static_cast<TdxBasicAction*>(FindAction(QStringLiteral("acFontSize"))),
                            TdxRibbonComboValueKind::Number, font);
  beFontSize->setObjectName(QStringLiteral("beFontSize"));
  beFontSize->SetWidthForText(QStringLiteral("10.5"));
  QStringList sizes;
  for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
    sizes << QString::number(size);
  beFontSize->SetItems(sizes);
  font->AddWidget(beFontSize, Small);
  // Three rows: the two boxes over Change Case, whose arrow stays beside
  // its caption; then grow and shrink one over the other with the font
  // colour; then the styles.
  AddRibbonSubItem(font, *this, "bsiChangeCase", "Change Case", u"Format\\ChangeFontStyle.png",
                   {"acUpperCase", "acLowerCase", "acToggleCase"}, Small)
      ->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  AddRibbonItems(font, *this,
                 {{"bbIncreaseFontSize", "acIncreaseFontSize", Small, "FG"},
                  {"bbDecreaseFontSize", "acDecreaseFontSize", Small, "FK"}});
  AddColorItem(font, *this, "bbFontColor", "acFontColor", "ppmFontColor", false)
      ->SetKeyTip(QStringLiteral("FC"));
  AddRibbonItems(font, *this,
                 {{"bbBold", "acBold", Small, "1"},
                  {"bbItalic", "acItalic", Small, "2"},
                  {"bbUnderline", "acUnderline", Small, "3"},
                  {"bbDoubleUnderline", "acDoubleUnderline", Small, "4"},
                  {"bbStrikeout", "acStrikeout", Small, "5"},
                  {"bbDoubleStrikeout", "acDoubleStrikeout", Small, "6"},
                  {"bbFontSubscript", "acFontSubscript", Small, "7"},
                  {"bbFontSuperscript", "acFontSuperscript", Small, "8"}});
  AddColorItem(font, *this, "bbTextHighlight", "acTextHighlight", "ppmTextHighlightColor", false)
      ->SetKeyTip(QStringLiteral("I"));
  font->SetLauncher(QStringLiteral("bmbHomeFont"),
                    [this] { ExecuteAction(QStringLiteral("acFont")); });

  TdxRibbonGroup* paragraph =
      tab->AddGroup(QStringLiteral("Paragraph"), QStringLiteral("dxbHomeParagraph"));
  AddRibbonItems(paragraph, *this,
                 {{"bbBullets", "acBullets", Small, "BU"},
                  {"bbNumbering", "acNumbering", Small, "N"},
                  {"bbMultiLevelList", "acMultiLevelList", Small, "M"},
                  {"bbDecrementIndent", "acDecrementIndent", Small, "AO"},
                  {"bbIncrementIndent", "acIncrementIndent", Small, "AI"},
                  {"bbShowWhitespace", "acShowWhitespace", Small, "SO"},
                  {"bbAlignLeft", "acAlignLeft", Small, "AL"},
                  {"bbAlignCenter", "acAlignCenter", Small, "AC"},
                  {"bbAlignRight", "acAlignRight", Small, "AR"},
                  {"bbAlignJustify", "acJustify", Small, "AJ"}});
  QMenu* lineSpacing = RibbonSubItemMenu(
      this, *this, {"acSingleLineSpacing", "acSesquialteralLineSpacing", "acDoubleLineSpacing"});
  QAction* options = lineSpacing->addAction(QStringLiteral("Line spacing options..."));
  options->setObjectName(QStringLiteral("bbLineSpacingOptions"));
  connect(options, &QAction::triggered, this,
          [this] { ExecuteAction(QStringLiteral("acParagraph")); });
  TdxRibbonButton* spacing =
      paragraph->AddSplitButton(nullptr, lineSpacing, Small, QStringLiteral("bsiLineSpacing"));
  spacing->SetKeyTip(QStringLiteral("K"));
  spacing->setToolButtonStyle(Qt::ToolButtonIconOnly);
  spacing->setIcon(CommandImage(u"Format\\LineSpacingOptions.png"));
  spacing->SetScreenTip({QStringLiteral("Line Spacing"), QString()});
  paragraph->SetLauncher(QStringLiteral("bmbHomeParagraph"),
                         [this] { ExecuteAction(QStringLiteral("acParagraph")); });
  // The formatting toggles show only their images (their screen tips name
  // them), so the Home tab fits the default window size whole.
  for (TdxRibbonGroup* group : {font, paragraph})
    for (QToolButton* child : group->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
      if (auto* button = dynamic_cast<TdxRibbonButton*>(child);
          button && button->ItemSize() == Small && !button->icon().isNull())
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);

  AddRibbonItems(tab->AddGroup(QStringLiteral("Editing"), QStringLiteral("dxbHomeEditing")), *this,
                 {{"bbFind", "acFind", Small, "FD"},
                  {"bbReplace", "acReplace", Small, "R"},
                  {"bbUndo", "acUndo", Small, "U"},
                  {"bbRedo", "acRedo", Small, "R"}});
}

void TfrmRibbonRichEditMain::CreateInsertTab() {
  TdxRibbonTab* tab = Ribbon->AddTab(QStringLiteral("Insert"), QStringLiteral("rtInsert"));
  const auto group = [tab](const char* ACaption, const char* AName) {
    return tab->AddGroup(QLatin1String(ACaption), QLatin1String(AName));
  };
  AddRibbonItems(group("Pages", "dxbInsertPages"), *this, {{"bbPage", "acPageBreak", Large, ""}});
  AddRibbonItems(group("Tables", "dxbInsertTables"), *this,
                 {{"bbInsertTable", "acInsertTableForm", Large, ""}});
  AddRibbonItems(
      group("Illustrations", "dxbInsertIllustrations"), *this,
      {{"bbInsertPicture", "acInsertPicture", Large, ""}, {"bbPicture", "acPicture", Large, ""}});
  AddRibbonItems(group(" Links", "dxbInsertLinks"), *this,
                 {{"bbBookmarks", "acShowBookmarkForm", Large, ""},
                  {"bbHyperlink", "acHyperlinkForm", Large, ""}});
  AddRibbonItems(group("Header & Footer", "dxbInsertHeaderFooter"), *this,
                 {{"bbHeader", "acPageHeader", Large, ""},
                  {"bbFooter", "acPageFooter", Large, ""},
                  {"bbPageNumber", "acPageNumber", Small, ""},
                  {"bbPageCount", "acPageCount", Small, ""}});
  AddRibbonItems(group("Text", "dxbInsertText"), *this, {{"bbTextBox", "acTextBox", Large, ""}});
  AddRibbonItems(group("Symbols", "dxbInsertSymbols"), *this,
                 {{"bbSymbol", "acSymbol", Large, ""}});
}

void TfrmRibbonRichEditMain::CreatePageLayoutTab() {
  TdxRibbonTab* tab = Ribbon->AddTab(QStringLiteral("Page Layout"), QStringLiteral("rtPageLayout"));
  TdxRibbonGroup* setup =
      tab->AddGroup(QStringLiteral("Page Setup"), QStringLiteral("dxbPageLayoutPageSetup"));
  AddRibbonItems(setup, *this, {{"bbMargins", "acMargins", Large, ""}});
  AddRibbonSubItem(setup, *this, "bsiOrientation", "Orientation",
                   u"Pages\\PageOrientationPortrait.png", {"acPortrait", "acLandscape"});
  AddRibbonItems(setup, *this, {{"bbSize", "acSize", Large, ""}});
  AddRibbonSubItem(
      setup, *this, "sbiColumns", "Columns", u"Format\\Columns.png",
      {"acSectionOneColumn", "acSectionTwoColumns", "acSectionThreeColumns", "acMoreColumns"});
  AddRibbonSubItem(setup, *this, "bsiBreaks", "Breaks", u"Pages\\InsertPageBreak.png",
                   {"acPageBreak", "acColumnBreak", "acSectionBreakNextPage",
                    "acSectionBreakEvenPage", "acSectionBreakOddPage"});
  AddRibbonSubItem(setup, *this, "bsiLineNumbers", "Line Numbers", u"RichEdit\\LineNumbering.png",
                   {"acLineNumberingNone", "acLineNumberingContinuous",
                    "acLineNumberingRestartNewPage", "acLineNumberingRestartNewSection", "-",
                    "acLineNumbering"});
  setup->SetLauncher(QStringLiteral("bmbPageLayoutPageSetup"),
                     [this] { ExecuteAction(QStringLiteral("acShowPageSetupForm")); });
  AddColorItem(tab->AddGroup(QStringLiteral("Page Background"),
                             QStringLiteral("dxbPageLayoutPageBackground")),
               *this, "bsiPageColor", "acPageColor", "ppmPageColor", true);
}

void TfrmRibbonRichEditMain::CreateViewTabs() {
  // Tabs without a command yet, kept hidden.
  TdxRibbonTab* references =
      Ribbon->AddTab(QStringLiteral("References"), QStringLiteral("rtReferences"));
  references->AddGroup(QStringLiteral("Table of Contents"), QStringLiteral("dxbTableOfContents"));
  references->AddGroup(QStringLiteral("Captions"), QStringLiteral("dxbCaptions"));
  Ribbon->SetTabVisible(references, false);

  TdxRibbonTab* mailings =
      Ribbon->AddTab(QStringLiteral("Mail Merge"), QStringLiteral("rtMailings"));
  AddRibbonItems(mailings->AddGroup(QStringLiteral("Mail Merge"), QStringLiteral("dxbMailMerge")),
                 *this,
                 {{"bbInsertMergeField", "acShowInsertMergeFieldForm", Large, ""},
                  {"bbShowAllFieldCodes", "acShowAllFieldCodes", Large, ""},
                  {"bbShowAllFieldResults", "acShowAllFieldResults", Large, ""},
                  {"bbViewMergedData", "acToggleViewMergedData", Large, ""}});

  TdxRibbonTab* review = Ribbon->AddTab(QStringLiteral("Review"), QStringLiteral("rtReview"));
  review->AddGroup(QStringLiteral("Proofing"), QStringLiteral("dxbProofing"));
  review->AddGroup(QStringLiteral("Protect"), QStringLiteral("dxbProtect"));
  Ribbon->SetTabVisible(review, false);

  TdxRibbonTab* view = Ribbon->AddTab(QStringLiteral("View"), QStringLiteral("rtView"));
  AddRibbonItems(
      view->AddGroup(QStringLiteral("Document Views"), QStringLiteral("dxbDocumentViews")), *this,
      {{"bbSimpleView", "acSimpleView", Large, ""},
       {"bbDraftView", "acDraftView", Large, ""},
       {"bbPrintLayoutView", "acPrintLayoutView", Large, ""}});
  AddRibbonItems(view->AddGroup(QStringLiteral("Show"), QStringLiteral("dxbShow")), *this,
                 {{"bbHorizontalRuler", "acHorizontalRuler", Small, ""},
                  {"bbVerticalRuler", "acVerticalRuler", Small, ""}});
  AddRibbonItems(view->AddGroup(QStringLiteral(" Zoom"), QStringLiteral("dxbZoom")), *this,
                 {{"bbZoomOut", "acZoomOut", Large, ""}, {"bbZoomIn", "acZoomIn", Large, ""}});
}

void TfrmRibbonRichEditMain::CreateStatusBar() {
  const auto toolbar = [this](const char* AName, const char* ACaption) {
    auto* bar = new QToolBar(QLatin1String(ACaption), rsbStatusBar);
    bar->setObjectName(QLatin1String(AName));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setMovable(false);
    // Each bar takes only its items' width and the bar's spare room goes to
    // the stretch between the document status and the permanent bars: the
    // alignment buttons and the zoom stay at the right edge whatever
    // appears or disappears on the left.
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return bar;
  };
  const auto add = [this](QToolBar* ABar, const char* AName, const char* AAction) {
    auto* button =
        new TdxRibbonButton(FindAction(QLatin1String(AAction)), TdxRibbonItemSize::Small, ABar);
    button->setObjectName(QLatin1String(AName));
    ABar->addWidget(button);
    return button;
  };
  // "Modified" shows only while the document has changes to save, and a
  // click on it saves them; a word that is always there says nothing.
  QToolBar* status = toolbar("dxbStatusBarToolbar1", "Document Status");
  QAction* save = FindAction(QStringLiteral("acSave"));
  auto* modified = new TdxRibbonButton(save, TdxRibbonItemSize::Small, status);
  modified->setObjectName(QStringLiteral("bbModified"));
  modified->SetCaption(QStringLiteral("Modified"));
  modified->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QAction* modifiedItem = status->addWidget(modified);
  const auto showModified = [save, modifiedItem] { modifiedItem->setVisible(save->isEnabled()); };
  connect(save, &QAction::changed, this, showModified);
  showModified();
  rsbStatusBar->addWidget(status);
  QToolBar* alignment = toolbar("dxbStatusBarToolbar2", "Alignment");
  for (const auto& [name, action] : {std::pair{"bbStatusAlignLeft", "acAlignLeft"},
                                     {"bbStatusAlignCenter", "acAlignCenter"},
                                     {"bbStatusAlignRight", "acAlignRight"},
                                     {"bbStatusAlignJustify", "acJustify"}})
    add(alignment, name, action)->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // The lock keys' lights stand left of the alignment and the zoom, which
  // keep the right edge.
  rsbStatusBar->addPermanentWidget(new TdxKeyboardStatePanel(rsbStatusBar));
  rsbStatusBar->addPermanentWidget(alignment);
  QToolBar* zoom = toolbar("dxbStatusBarToolbar3", "Zoom");
  tbZoom = new QSlider(Qt::Horizontal, zoom);
  tbZoom->setObjectName(QStringLiteral("tbZoom"));
  tbZoom->setRange(10, 500);
  tbZoom->setValue(100);
  tbZoom->setTickPosition(QSlider::TicksBothSides);
  tbZoom->setTickInterval(50);
  tbZoom->setFixedWidth(140);
  tbZoom->setFocusPolicy(Qt::NoFocus);
  zoom->addWidget(tbZoom);
  bsZoom = new QLabel(QStringLiteral("100 %"), zoom);
  bsZoom->setObjectName(QStringLiteral("bsZoom"));
  // A fixed width with the figure set right: "37 %" and "500 %" end at the
  // same place and the slider does not move as the text changes.
  bsZoom->setFixedWidth(bsZoom->fontMetrics().horizontalAdvance(QStringLiteral("500 %")) + 6);
  bsZoom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  zoom->addWidget(bsZoom);
  connect(tbZoom, &QSlider::valueChanged, this, [this] { tbZoomPropertiesChange(); });
  rsbStatusBar->addPermanentWidget(zoom);
}

void TfrmRibbonRichEditMain::CreateContextTabs() {
  const auto launch = [this](TdxRibbonGroup* AGroup, const char* AName, const char* AAction) {
    const QString action = QLatin1String(AAction);
    AGroup->SetLauncher(QLatin1String(AName), [this, action] { ExecuteAction(action); });
  };
  TdxRibbonTab* headerFooter =
      Ribbon->AddTab(QStringLiteral("Design"), QStringLiteral("rtHeaderAndFooterTools"));
  AddRibbonItems(
      headerFooter->AddGroup(QStringLiteral("Navigation"), QStringLiteral("dxbNavigation")), *this,
      {{"bbGoToHeader", "acGoToPageHeader", Large, ""},
       {"bbGoToFooter", "acGoToPageFooter", Large, ""},
       {"bbShowNext", "acGoToNextPageHeaderFooter", Small, ""},
       {"bbShowPrevious", "acGoToPreviousPageHeaderFooter", Small, ""},
       {"bbLinkToPrevious", "acLinkToPrevious", Small, ""}});
  AddRibbonItems(headerFooter->AddGroup(QStringLiteral("Options"), QStringLiteral("dxbOptions")),
                 *this,
                 {{"bbDifferentFirstPage", "acDifferentFirstPage", Small, ""},
                  {"bbDifferentOddAndEvenPages", "acDifferentOddAndEvenPages", Small, ""}});
  AddRibbonItems(headerFooter->AddGroup(QStringLiteral("Close"), QStringLiteral("dxbClose")), *this,
                 {{"bbCloseHeaderAndFooter", "acClosePageHeaderFooter", Large, ""}});

  TdxRibbonTab* layout =
      Ribbon->AddTab(QStringLiteral("Layout"), QStringLiteral("rtTableToolsLayout"));
  AddRibbonItems(layout->AddGroup(QStringLiteral("Table"), QStringLiteral("dxbTable")), *this,
                 {{"bbViewGridLines", "acShowTableGridLines", Large, ""},
                  {"bbTableProperties", "acShowTablePropertiesForm", Large, ""}});
  TdxRibbonGroup* rows =
      layout->AddGroup(QStringLiteral("Row & Columns"), QStringLiteral("dxbRowsAndColumns"));
  AddRibbonSubItem(
      rows, *this, "bsiDelete", "Delete", u"RichEdit\\DeleteTable.png",
      {"acDeleteTableCellsForm", "acDeleteTableColumns", "acDeleteTableRows", "acDeleteTable"});
  AddRibbonItems(rows, *this,
                 {{"bbInsertRowAbove", "acInsertRowAbove", Large, ""},
                  {"bbInsertRowBelow", "acInsertRowBelow", Large, ""},
                  {"bbInsertColumnToTheLeft", "acInsertColumnToTheLeft", Large, ""},
                  {"bbInsertColumnToTheRight", "acInsertColumnToTheRight", Large, ""}});
  launch(rows, "bmbTableToolsRowsAndColumns", "acInsertTableCellsForm");
  AddRibbonItems(layout->AddGroup(QStringLiteral("Merge"), QStringLiteral("dxbMerge")), *this,
                 {{"bbMergeCells", "acMergeCells", Large, ""},
                  {"bbSplitCells", "acSplitCells", Large, ""},
                  {"bbSplitTable", "acSplitTable", Large, ""}});
  TdxRibbonGroup* cellSize =
      layout->AddGroup(QStringLiteral("Cell Size"), QStringLiteral("dxbCellSize"));
  AddRibbonSubItem(cellSize, *this, "bsiAutoFit", "AutoFit", u"RichEdit\\TableAutoFitContents.png",
                   {"acAutoFitContents", "acAutoFitWindow", "acFixedColumnWidth"});
  launch(cellSize, "bmbTableToolsCellSize", "acShowTablePropertiesForm");
  AddRibbonItems(layout->AddGroup(QStringLiteral(" Alignment"), QStringLiteral("dxbAlignment")),
                 *this,
                 {{"bbCellsAlignTopLeft", "acTableCellsTopLeftAlignment", Small, ""},
                  {"bbCellsAlignCenterLeft", "acTableCellsMiddleLeftAlignment", Small, ""},
                  {"bbCellsAlignBottomLeft", "acTableCellsBottomLeftAlignment", Small, ""},
                  {"bbCellsAlignTopCenter", "acTableCellsTopCenterAlignment", Small, ""},
                  {"bbCellsAlignCenter", "acTableCellsMiddleCenterAlignment", Small, ""},
                  {"bbCellsBottomCenterAlign", "acTableCellsBottomCenterAlignment", Small, ""},
                  {"bbCellsTopRightAlign", "acTableCellsTopRightAlignment", Small, ""},
                  {"bbCellsCenterRightAlign", "acTableCellsMiddleRightAlignment", Small, ""},
                  {"bbBottomRightAlign", "acTableCellsBottomRightAlignment", Small, ""}});
  // Items whose caption is their own, not their action's.
  const std::pair<const char*, const char16_t*> captions[] = {
      {"bbTableProperties", u"Properties"},
      {"bbInsertRowAbove", u"Insert Rows Above"},
      {"bbInsertRowBelow", u"Insert Rows Below"},
      {"bbInsertColumnToTheLeft", u"Insert Columns to the Left"},
      {"bbInsertColumnToTheRight", u"Insert Columns to the Right"}};
  for (const auto& [name, caption] : captions)
    findChild<TdxRibbonButton*>(QLatin1String(name))->SetCaption(QString::fromUtf16(caption));

  TdxRibbonTab* design =
      Ribbon->AddTab(QStringLiteral("Design"), QStringLiteral("rtTableToolsDesign"));
  design->AddGroup(QStringLiteral("Table Style Options"), QStringLiteral("dxbTableStyleOptions"));
  design->AddGroup(QStringLiteral("Table Styles"), QStringLiteral("dxbTableStyles"));
  AddRibbonSubItem(
      design->AddGroup(QStringLiteral("Border Shadings"), QStringLiteral("dxbBorderShadings")),
      *this, "bsiBorders", "Borders", u"RichEdit\\BordersAll.png",
      {"acBottomBorder", "acTopBorder", "acLeftBorder", "acRightBorder", "acNoBorder",
       "acAllBorders", "acOutsideBorders", "acInsideBorders", "acHorizontalInsideBorder",
       "acVerticalInsideBorder"});

  TdxRibbonTab* picture =
      Ribbon->AddTab(QStringLiteral("Format"), QStringLiteral("rtPictureTools"));
  TdxRibbonGroup* shapeStyles =
      picture->AddGroup(QStringLiteral("Shape Styles"), QStringLiteral("dxbShapeStyles"));
  AddColorItem(shapeStyles, *this, "bbFloatingObjectFillColor", "acChangeFloatingObjectFillColor",
               "ppmFloatingObjectFillColor", false);
  AddColorItem(shapeStyles, *this, "bbFloatingObjectOutlineColor",
               "acChangeFloatingObjectOutlineColor", "ppmFloatingObjectOutlineColor", false);
  TdxRibbonGroup* arrange =
      picture->AddGroup(QStringLiteral("Arrange"), QStringLiteral("dxbArrange"));
  AddRibbonSubItem(arrange, *this, "bsiWrapText", "WrapText", u"Arrange\\Square.png",
                   {"acFloatingObjectSquareTextWrapType", "acFloatingObjectTightTextWrapType",
                    "acFloatingObjectThroughTextWrapType",
                    "acFloatingObjectTopAndBottomTextWrapType",
                    "acFloatingObjectBehindTextWrapType", "acFloatingObjectInFrontOfTextWrapType"});
  AddRibbonSubItem(arrange, *this, "bsiPosition", "Position",
                   u"Arrange\\WithTextWrapping_CenterCenter.png",
                   {"acFloatingObjectTopLeftAlignment", "acFloatingObjectTopCenterAlignment",
                    "acFloatingObjectTopRightAlignment", "acFloatingObjectMiddleLeftAlignment",
                    "acFloatingObjectMiddleCenterAlignment", "acFloatingObjectMiddleRightAlignment",
                    "acFloatingObjectBottomLeftAlignment", "acFloatingObjectBottomCenterAlignment",
                    "acFloatingObjectBottomRightAlignment"});
  AddRibbonSubItem(arrange, *this, "bsiBringToFront", "Bring To Front",
                   u"Arrange\\BringToFront.png",
                   {"acFloatingObjectBringForward", "acFloatingObjectBringToFront",
                    "acFloatingObjectBringInFrontOfText"});
  AddRibbonSubItem(arrange, *this, "bsiSendToBack", "Send To Back", u"Arrange\\SendToBack.png",
                   {"acFloatingObjectSendBackward", "acFloatingObjectSendToBack",
                    "acFloatingObjectSendBehindText"});
  launch(arrange, "bmbPictureToolsArrange", "acFloatingObjectLayoutOptionsForm");
  // The selection shows them when it is in their kind of content, each
  // context under its colour.
  Ribbon->AddContext(QStringLiteral("Selection Tools"), QColor(211, 131, 205));
  FHeaderFooterToolsContext =
      Ribbon->AddContext(QStringLiteral("Header & Footer Tools"), Qt::green);
  FTableToolsContext = Ribbon->AddContext(QStringLiteral("Table Tools"), Qt::yellow);
  FPictureToolsContext = Ribbon->AddContext(QStringLiteral("Picture Tools"), Qt::magenta);
  Ribbon->SetTabContext(headerFooter, FHeaderFooterToolsContext);
  Ribbon->SetTabContext(layout, FTableToolsContext);
  Ribbon->SetTabContext(design, FTableToolsContext);
  Ribbon->SetTabContext(picture, FPictureToolsContext);
  // Shown from the start; the first style other than 2007 hides its tab
  // for good.
  TdxRibbonTab* help = Ribbon->AddTab(QStringLiteral("Help"), QStringLiteral("rtHelp"));
  const int options = Ribbon->AddContext(QStringLiteral("Application Options"), QColor(0x80, 0, 0));
  Ribbon->SetTabContext(help, options);
  Ribbon->SetContextVisible(options, true);
}

void TfrmRibbonRichEditMain::CreateTabs() {
  TdxRibbonTab* file = CreateFileTab();
  CreateHomeTab();
  CreateInsertTab();
  CreatePageLayoutTab();
  CreateViewTabs();
  FSettingsTab = Ribbon->AddTab(QStringLiteral("Settings"), QStringLiteral("rtSettings"));
  FSettingsTab->AddGroup(QStringLiteral("Skins"), QStringLiteral("dxbSkins"))
      ->AddWidget(scgiLookAndFeel, Small);
  CreateContextTabs();
  // The File tab is the one a new window shows.
  Ribbon->SetActiveTab(file);
}

void TfrmRibbonRichEditMain::FormCreate(QObject* ASender) {
  TfrmRichEditControlBase::FormCreate(ASender);
  // The installed families, each once, in alphabetical order; only they
  // can be chosen.
  QStringList families;
  const std::unique_ptr<FontBackend> backend = TdxFontCacheManager::CreateBackend();
  if (auto* fonts = dynamic_cast<QtFontBackend*>(backend.get()))
    for (const String& family : fonts->Families())
      families << ToQString(family);
  families.removeDuplicates();
  families.sort(Qt::CaseInsensitive);
  beFontName->SetItems(families);
  beFontName->SetFixedList(true);
  CreateColorPickers();
}

void TfrmRibbonRichEditMain::CreateColorPickers() {
  struct TdxPickerDef {
    std::unique_ptr<TColorPickerController> TfrmRibbonRichEditMain::*Field;
    const char* Menu;
    const char* Maps;
    const char* Button;
    const char* Action;
    QColor Default;
    const char* Caption;
  };
  const TdxPickerDef pickers[] = {
      {&TfrmRibbonRichEditMain::FFontColorPicker, "ppmFontColor", "rgiColorTheme", "bbFontColor",
       "acFontColor", QColor(), "Automatic"},
      {&TfrmRibbonRichEditMain::FPageColorPicker, "ppmPageColor", "rgiPageColorTheme", nullptr,
       "acPageColor", QApplication::palette().color(QPalette::Base), "No Color"},
      {&TfrmRibbonRichEditMain::FTextHighlightColorPicker, "ppmTextHighlightColor",
       "rgiTextHighlightColorTheme", "bbTextHighlight", "acTextHighlight", QColor(), "No Color"},
      {&TfrmRibbonRichEditMain::FFloatingObjectFillColorPicker, "ppmFloatingObjectFillColor",
       "rgiFloatingObjectFillColorTheme", "bbFloatingObjectFillColor",
       "acChangeFloatingObjectFillColor", QColor(), "No Fill"},
      {&TfrmRibbonRichEditMain::FFloatingObjectOutlineColorPicker, "ppmFloatingObjectOutlineColor",
       "rgiFloatingObjectOutlineColorTheme", "bbFloatingObjectOutlineColor",
       "acChangeFloatingObjectOutlineColor", QColor(), "No Outline"},
  };
  for (const TdxPickerDef& def : pickers) {
    auto* menu = findChild<QMenu*>(QLatin1String(def.Menu));
    // The window's map galleries never show: the pickers keep the first
    // map, and a map chosen there would rebuild the theme colours.
    auto* maps = new QListWidget(this);
    maps->setObjectName(QLatin1String(def.Maps));
    maps->hide();
    auto& picker = this->*def.Field;
    picker = std::make_unique<TColorPickerController>(menu, maps, def.Default,
                                                      QLatin1String(def.Caption));
    TColorPickerController* controller = picker.get();
    auto* action = static_cast<TdxRichEditControlAlphaColorValueAction*>(
        FindAction(QLatin1String(def.Action)));
    auto* button = def.Button ? findChild<TdxRibbonButton*>(QLatin1String(def.Button)) : nullptr;
    // The button's colour bar: a strip of the colour over the foot of its
    // action's image.
    const QIcon image = action->icon();
    const auto drawBar = [controller, button, image] {
      if (!button)
        return;
      const int size = button->iconSize().width();
      QPixmap glyph = image.pixmap(QSize(size, size));
      if (glyph.isNull()) {
        glyph = QPixmap(size, size);
        glyph.fill(Qt::transparent);
      }
      QPainter painter(&glyph);
      const int bar = std::max(3, size / 5);
      if (controller->Color().isValid())
        painter.fillRect(0, size - bar, size, bar, controller->Color());
      painter.end();
      button->setIcon(QIcon(glyph));
    };
    const auto apply = [controller, action, drawBar] {
      action->Update();
      drawBar();
      const QColor color = controller->Color();
      // No colour is the empty (automatic) one; others are opaque.
      action->SetValue(color.isValid() ? 0xFF000000u | (color.rgb() & 0xFFFFFFu) : 0u);
    };
    controller->OnColorChanged = apply;
    if (button)
      connect(button, &QToolButton::clicked, this, apply);
    drawBar();
  }
}

void TfrmRibbonRichEditMain::FormClose(QObject* ASender, TCloseAction& AAction) {
  TfrmRichEditControlBase::FormClose(ASender, AAction);
  AAction = TCloseAction::caFree;
}

void TfrmRibbonRichEditMain::FormDestroy(QObject* ASender) {
  // Last made, first freed.
  for (auto* picker : {&FFloatingObjectOutlineColorPicker, &FFloatingObjectFillColorPicker,
                       &FTextHighlightColorPicker, &FPageColorPicker, &FFontColorPicker})
    picker->reset();
  TfrmRichEditControlBase::FormDestroy(ASender);
}

namespace {

// Default page size names and the paper kinds they set, in list order.
struct TdxDefaultPaperSize {
  const char* Name;
  int PaperKind;
};

const TdxDefaultPaperSize PaperSizes[] = {
    {"A4", 9},
    {"A3", 8},
    {"A5", 11},
    {"Letter", 1},
    {"Legal", 5},
    {"Executive", 7},
    {"Tabloid (Ledger)", 3},
    {"Statement", 6},
    {"Envelope #10", 20},
    {"Envelope DL", 27},
};

// The program's own key of the classic registry, as a file.
const QString RegistrySection = QStringLiteral("Zendrel");
const QString ThemeSection = QStringLiteral("Theme");

QString RegistryFile() {
  return ApplicationSettingsFile(QStringLiteral("registry.ini"));
}

QString ThemeFile() {
  return ApplicationSettingsFile(QStringLiteral("settings.ini"));
}

QString RecentDocumentsFile() {
  return ApplicationSettingsFile(QStringLiteral("RecentDocuments.ini"));
}

} // namespace

TfrmRibbonRichEditForm::TfrmRibbonRichEditForm(const QStringList& AParams, QWidget* AParent)
    : TfrmRibbonRichEditMain(AParent), FParams(AParams) {
  setObjectName(QStringLiteral("TfrmRibbonRichEditForm"));
  resize(1280, 800);
  ExecutablePath = QApplication::applicationFilePath();
  FStartedWithDocument = !FParams.isEmpty() && !FParams.first().trimmed().isEmpty();
  CreateSettingsGroups();
  CreateBackstage();
  TdxInnerRichEditControl* inner = RichEditControl->InnerControlObject();
  inner->DocumentLoaded().Add([this](void*) { RichEditControlDocumentLoaded(); });
  inner->EmptyDocumentCreated().Add([this](void*) { RichEditControlEmptyDocumentCreated(); });
  inner->ModifiedChanged().Add([this](void*) { UpdateTitle(); });
  // A Save As of an unmodified document changes only the file's name.
  RichEditControl->Options()->DocumentSaveOptions()->Changed().Add(
      [this](void*, const TdxRichEditNotificationOptionsChangedArgs&) { UpdateTitle(); });
  DoCreate();
  RichEditControl->setFocus();
}

TfrmRibbonRichEditForm::~TfrmRibbonRichEditForm() {
  DoDestroy();
}

void TfrmRibbonRichEditForm::FormCreate(QObject* ASender) {
  TfrmRibbonRichEditMain::FormCreate(ASender);
  FRecentDocumentsController = std::make_unique<TdxRibbonRecentDocumentsController>();
  FRecentDocumentsController->OnChanged = [this] { FillRecentGalleries(); };
  FRecentDocumentsController->SetMaxCount(19);
  FRecentDocumentsController->LoadFromIniFile(RecentDocumentsFile());
}

void TfrmRibbonRichEditForm::FormShow(QObject* ASender) {
  TfrmRibbonRichEditMain::FormShow(ASender);
  ReadRegWindowPlacement();
  ReadRegAssociation();
  // A document named on the command line opens when its extension passes
  // and the file is there; anything else leaves the empty document. It
  // opens once the window is on the screen: what the reading has to say (a
  // file cut short, one that does not load) shows over the window, not
  // before it appears.
  if (!FParams.isEmpty() && IsCommandLineDocument(FParams.first()) &&
      IsRegularFile(ToString(FParams.first())))
    new TdxFirstExposeWatcher(this, [this, file = ToString(FParams.first())] { OpenFile(file); });
  LoadTheme();
  dxbQAT->hide();
  if (!FStartedWithDocument) {
    ApplyDefaultPaperSizeToNewDocument();
  }
  ReadRegView();
}

void TfrmRibbonRichEditForm::FormClose(QObject* ASender, TCloseAction& AAction) {
  TfrmRibbonRichEditMain::FormClose(ASender, AAction);
  SaveTheme();
  WriteRegView();
  WriteRegWindowPlacement();
}

void TfrmRibbonRichEditForm::FormDestroy(QObject* ASender) {
  if (FRecentDocumentsController) {
    FRecentDocumentsController->OnChanged = nullptr;
    FRecentDocumentsController->SaveToIniFile(RecentDocumentsFile());
    FRecentDocumentsController.reset();
  }
  TfrmRibbonRichEditMain::FormDestroy(ASender);
}

// ---- Settings ----

void TfrmRibbonRichEditForm::CreateSettingsGroups() {
  TdxRibbonTab* tab = SettingsTab();
  TdxRibbonGroup* theme = tab->AddGroup(QStringLiteral("Theme"), QStringLiteral("dxbTheme"));
  const auto button = [](TdxRibbonGroup* AGroup, const char* AName, const char* ACaption,
                         bool ACheckable) {
    // Shell settings, not editor actions: plain buttons.
    auto* item = new QToolButton(AGroup);
    item->setObjectName(QLatin1String(AName));
    item->setText(QLatin1String(ACaption));
    item->setAutoRaise(true);
    item->setFocusPolicy(Qt::NoFocus);
    item->setToolButtonStyle(Qt::ToolButtonTextOnly);
    item->setCheckable(ACheckable);
    AGroup->AddWidget(item, TdxRibbonItemSize::Small);
    return item;
  };
  dxBSaveTheme = button(theme, "dxBSaveTheme", "Save Theme", false);
  connect(dxBSaveTheme, &QToolButton::clicked, this, [this] { SaveTheme(); });
  TdxRibbonGroup* settings =
      tab->AddGroup(QStringLiteral("Settings"), QStringLiteral("bmBarSettings"));
  dxAssociate = button(settings, "dxAssociate", "Association", true);
  dxRemoveAssociate = button(settings, "dxRemoveAssociate", "Remove Association", true);
  connect(dxAssociate, &QToolButton::clicked, this, [this] { dxAssociateClick(); });
  connect(dxRemoveAssociate, &QToolButton::clicked, this, [this] { dxRemoveAssociateClick(); });
  // The combo's caption sits beside it, one small item of the column.
  auto* paperSize = new QWidget(settings);
  auto* paperSizeRow = new QHBoxLayout(paperSize);
  paperSizeRow->setContentsMargins(4, 0, 0, 0);
  paperSizeRow->addWidget(new QLabel(QStringLiteral("Default Page Size"), paperSize));
  dxBarPaperSize = new QComboBox(paperSize);
  dxBarPaperSize->setObjectName(QStringLiteral("dxBarPaperSize"));
  for (const TdxDefaultPaperSize& size : PaperSizes)
    dxBarPaperSize->addItem(QLatin1String(size.Name));
  // Only the list's names can be chosen.
  dxBarPaperSize->setEditable(false);
  dxBarPaperSize->setCurrentIndex(0);
  dxBarPaperSize->setFocusPolicy(Qt::NoFocus);
  paperSizeRow->addWidget(dxBarPaperSize);
  settings->AddWidget(paperSize, TdxRibbonItemSize::Small);
  PaperSize = QStringLiteral("A4");
  connect(dxBarPaperSize, &QComboBox::activated, this, [this] {
    WriteRegPaperSize(dxBarPaperSize->currentText());
    PaperSize = dxBarPaperSize->currentText();
    SetDefaultPaperSize();
  });
}

void TfrmRibbonRichEditForm::ReadRegPaperSize() {
  // The key is made on first start-up.
  const QString file = RegistryFile();
  if (!file.isEmpty() && !QFileInfo::exists(file)) {
    QFile created(file);
    (void)created.open(QIODevice::WriteOnly);
  }
  const TdxSettingsFile registry(file);
  PaperSize =
      registry.ReadString(RegistrySection, QStringLiteral("PaperSize"), QStringLiteral("A4"));
  const int index = dxBarPaperSize->findText(PaperSize, Qt::MatchFixedString);
  if (index >= 0)
    dxBarPaperSize->setCurrentIndex(index);
}

void TfrmRibbonRichEditForm::WriteRegPaperSize(const QString& AValue) {
  TdxSettingsFile registry(RegistryFile());
  registry.WriteString(RegistrySection, QStringLiteral("PaperSize"), AValue);
  registry.UpdateFile();
}

void TfrmRibbonRichEditForm::SetDefaultPaperSize() {
  for (const TdxDefaultPaperSize& size : PaperSizes) {
    if (PaperSize.compare(QLatin1String(size.Name), Qt::CaseInsensitive) != 0)
      continue;
    auto* document =
        dynamic_cast<IdxRichEditDocument*>(RichEditControl->InnerControlObject()->Document());
    if (!document)
      return;
    IntfPtr<IdxRichEditSectionCollection> sections = document->Sections();
    if (sections->Count() > 0)
      sections->GetItem(0)->Page()->SetPaperKind(static_cast<TdxRichEditPaperKind>(size.PaperKind));
    return;
  }
}

void TfrmRibbonRichEditForm::ReadRegView() {
  const TdxSettingsFile registry(RegistryFile());
  // A ruler the user hid stays hidden; any other is left to the view, which
  // shows both in print layout, only the horizontal one in draft and none
  // in the simple view. Forcing it visible would show it in every view,
  // with its button greyed where the view does not offer it.
  const auto visibility = [&](const char* AName) {
    return registry.ValueExists(RegistrySection, QLatin1String(AName)) &&
                   registry.ReadInteger(RegistrySection, QLatin1String(AName), 1) == 0
               ? TdxRichEditRulerVisibility::Hidden
               : TdxRichEditRulerVisibility::Auto;
  };
  TdxRichEditControlOptions* options = RichEditControl->Options();
  options->HorizontalRuler()->SetVisibility(visibility("HorizontalRuler"));
  options->VerticalRuler()->SetVisibility(visibility("VerticalRuler"));
  switch (registry.ReadInteger(RegistrySection, QStringLiteral("ActiveViewType"), 3)) {
  case 1:
    RichEditControl->SetActiveViewType(TdxRichEditViewType::Simple);
    break;
  case 2:
    RichEditControl->SetActiveViewType(TdxRichEditViewType::Draft);
    break;
  default:
    RichEditControl->SetActiveViewType(TdxRichEditViewType::PrintLayout);
    break;
  }
}

void TfrmRibbonRichEditForm::WriteRegView() {
  TdxSettingsFile registry(RegistryFile());
  const auto down = [this](const char* AAction) {
    auto* action = static_cast<TdxBasicAction*>(FindAction(QLatin1String(AAction)));
    action->Update();
    return action->isChecked();
  };
  // Whether the user hid the ruler, not whether the current view shows it:
  // closing in the simple view must not hide the rulers of print layout.
  TdxRichEditControlOptions* options = RichEditControl->Options();
  const auto shown = [](TdxRulerOptions* ARuler) {
    return ARuler->Visibility() == TdxRichEditRulerVisibility::Hidden ? 0 : 1;
  };
  registry.WriteInteger(RegistrySection, QStringLiteral("HorizontalRuler"),
                        shown(options->HorizontalRuler()));
  registry.WriteInteger(RegistrySection, QStringLiteral("VerticalRuler"),
                        shown(options->VerticalRuler()));
  int view = 0;
  if (down("acSimpleView"))
    view = 1;
  else if (down("acDraftView"))
    view = 2;
  else if (down("acPrintLayoutView"))
    view = 3;
  if (view != 0)
    registry.WriteInteger(RegistrySection, QStringLiteral("ActiveViewType"), view);
  registry.UpdateFile();
}

namespace {

const QString WindowSection = QStringLiteral("Window");

} // namespace

void TfrmRibbonRichEditForm::ReadRegWindowPlacement() {
  QScreen* screen = this->screen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  const TdxSettingsFile registry(RegistryFile());
  const auto value = [&](const char* AKey) {
    return registry.ReadInteger(WindowSection, QLatin1String(AKey), -1);
  };
  const QRect saved(value("Left"), value("Top"), value("Width"), value("Height"));
  // A saved place is taken while it is of a sane size and a good part of it
  // is on the screen; otherwise the window fits the screen, centred.
  const bool usable = saved.width() >= 400 && saved.height() >= 300 && saved.width() <= 16384 &&
                      saved.height() <= 16384 &&
                      (available.isEmpty() || (available.intersected(saved).width() >= 100 &&
                                               available.intersected(saved).height() >= 100));
  if (usable) {
    setGeometry(saved);
  } else if (!available.isEmpty()) {
    // The frame the window system adds fits too.
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(std::min(width(), available.width() - frame.width()),
           std::min(height(), available.height() - frame.height()));
    move(available.center() - QRect(QPoint(), size() + frame).center());
  }
  if (registry.ReadBool(WindowSection, QStringLiteral("Maximized"), false))
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmRibbonRichEditForm::WriteRegWindowPlacement() {
  TdxSettingsFile registry(RegistryFile());
  // A maximised window keeps the place it returns to.
  const QRect place = isMaximized() ? normalGeometry() : geometry();
  registry.WriteInteger(WindowSection, QStringLiteral("Left"), place.left());
  registry.WriteInteger(WindowSection, QStringLiteral("Top"), place.top());
  registry.WriteInteger(WindowSection, QStringLiteral("Width"), place.width());
  registry.WriteInteger(WindowSection, QStringLiteral("Height"), place.height());
  registry.WriteBool(WindowSection, QStringLiteral("Maximized"), isMaximized());
  registry.UpdateFile();
}

void TfrmRibbonRichEditForm::LoadTheme() {
  const TdxSettingsFile theme(ThemeFile());
  if (!theme.Usable() && !QFileInfo::exists(theme.FileName()))
    return;
  SetColorScheme(theme.ReadString(ThemeSection, QStringLiteral("RibbonColor"), ColorSchemeName()));
  // A style or kind out of range keeps the current one.
  const int style = theme.ReadInteger(ThemeSection, QStringLiteral("RibbonStyle"),
                                      static_cast<int>(RibbonStyle()));
  if (style >= 0 && style <= static_cast<int>(TdxRibbonStyle::rsOffice365))
    SetRibbonStyle(static_cast<TdxRibbonStyle>(style));
  SetSkinName(theme.ReadString(ThemeSection, QStringLiteral("SkinName"), ColorSchemeName()));
  const int kind = theme.ReadInteger(ThemeSection, QStringLiteral("LFKind"),
                                     static_cast<int>(LookAndFeelKind()));
  if (kind >= 0 && kind <= static_cast<int>(TcxLookAndFeelKind::lfOffice11))
    SetLookAndFeelKind(static_cast<TcxLookAndFeelKind>(kind));
  SetNativeStyle(theme.ReadBool(ThemeSection, QStringLiteral("LFNative"), NativeStyle()));
  SetColorScheme(ColorSchemeName());
}

void TfrmRibbonRichEditForm::SaveTheme() {
  TdxSettingsFile theme(ThemeFile());
  theme.WriteString(ThemeSection, QStringLiteral("RibbonColor"), ColorSchemeName());
  theme.WriteInteger(ThemeSection, QStringLiteral("RibbonStyle"), static_cast<int>(RibbonStyle()));
  theme.WriteString(ThemeSection, QStringLiteral("SkinName"), SkinName());
  theme.WriteInteger(ThemeSection, QStringLiteral("LFKind"), static_cast<int>(LookAndFeelKind()));
  theme.WriteBool(ThemeSection, QStringLiteral("LFNative"), NativeStyle());
  theme.UpdateFile();
}

void TfrmRibbonRichEditForm::RichEditControlEmptyDocumentCreated() {
  UpdateTitle();
  // Only a run without a document gives new documents the default size.
  if (FStartedWithDocument)
    return;
  ApplyDefaultPaperSizeToNewDocument();
}

void TfrmRibbonRichEditForm::ApplyDefaultPaperSizeToNewDocument() {
  ReadRegPaperSize();
  SetDefaultPaperSize();
  // A new document's size is no edit: nothing to save, nothing to undo (and
  // a file opened next reads straight into it).
  TdxInnerRichEditControl* inner = RichEditControl->InnerControlObject();
  inner->SetModified(false);
  inner->ClearUndo();
}

// ---- Backstage ----

void TfrmRibbonRichEditForm::CreateBackstage() {
  for (const char* name : {"acNewDocument", "acOpenDocument", "acSave", "acSaveAs", "-",
                           "acShowPrintForm", "acShowPrintPreviewForm", "-"}) {
    if (QLatin1String(name) == QLatin1String("-"))
      ApplicationMenu->addSeparator();
    else
      ApplicationMenu->addAction(FindAction(QLatin1String(name)));
  }
  QAction* options = ApplicationMenu->addAction(QStringLiteral("Options"));
  options->setObjectName(QStringLiteral("bbApplicationMenuOptions"));
  connect(options, &QAction::triggered, this, [this] { bbOptionsClick(); });
  ApplicationMenu->addAction(acExit);

  rbvBackstageView = new QWidget(this);
  rbvBackstageView->setObjectName(QStringLiteral("rbvBackstageView"));
  rbvBackstageView->setAutoFillBackground(true);
  // It takes the keyboard while it shows, so typed keys never reach the
  // document behind it, and Escape goes back to the document.
  rbvBackstageView->setFocusPolicy(Qt::StrongFocus);
  rbvBackstageView->hide();
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), rbvBackstageView);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, [this] { HideBackstage(); });
  auto* row = new QHBoxLayout(rbvBackstageView);
  auto* buttons = new QVBoxLayout;
  row->addLayout(buttons);
  const auto button = [this, buttons](const char* AName, const char* ACaption,
                                      const char16_t* AImage = u"") {
    auto* item = new QToolButton(rbvBackstageView);
    item->setObjectName(QLatin1String(AName));
    item->setText(QString::fromUtf8(ACaption));
    item->setIcon(CommandImage(AImage));
    item->setIconSize(QSize(LargeCommandImageSize, LargeCommandImageSize));
    item->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    item->setAutoRaise(true);
    item->setFocusPolicy(Qt::NoFocus);
    item->setMinimumWidth(120);
    buttons->addWidget(item);
    return item;
  };
  QToolButton* back = button("bbBackstageBack", "\u2190");
  connect(back, &QToolButton::clicked, this, [this] { HideBackstage(); });
  QToolButton* bbNew = button("bbNew", "New", u"Actions\\New.png");
  connect(bbNew, &QToolButton::clicked, this, [this] {
    HideBackstage();
    ExecuteAction(QStringLiteral("acNewDocument"));
  });
  bvtsOpen = button("bvtsOpen", "Open", u"Actions\\Open.png");
  bvtsSaveAs = button("bvtsSaveAs", "Save As", u"Save\\SaveAs.png");
  for (QToolButton* tab : {bvtsOpen, bvtsSaveAs})
    tab->setCheckable(true);
  connect(bvtsOpen, &QToolButton::clicked, this, [this] { SetBackstageTab(0); });
  connect(bvtsSaveAs, &QToolButton::clicked, this, [this] { SetBackstageTab(1); });
  QToolButton* bbOptions =
      button("bbOptions", "Options", u"RichEdit\\FloatingObjectLayoutOptions.png");
  connect(bbOptions, &QToolButton::clicked, this, [this] {
    HideBackstage();
    bbOptionsClick();
  });
  QToolButton* bbExit = button("bbExit", "E&xit", u"Actions\\Close.png");
  connect(bbExit, &QToolButton::clicked, this, [this] { close(); });
  buttons->addStretch(1);

  auto* content = new QVBoxLayout;
  row->addLayout(content, 1);
  auto* caption = new QWidget(rbvBackstageView);
  caption->setObjectName(QStringLiteral("gbBackstageViewTabCaption"));
  auto* captions = new QVBoxLayout(caption);
  captions->setContentsMargins(0, 0, 0, 0);
  const auto captionLabel = [caption, captions](const char* AName, const char* AText, int APixels,
                                                bool ABold) {
    auto* label = new QLabel(QLatin1String(AText), caption);
    label->setObjectName(QLatin1String(AName));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(APixels);
    font.setBold(ABold);
    label->setFont(font);
    captions->addWidget(label);
    return label;
  };
  lbbvTabCaption2010 = captionLabel("lbbvTabCaption2010", "Support", 20, true);
  lbbvTabCaption2013 = captionLabel("lbbvTabCaption2013", "Open", 35, false);
  content->addWidget(caption);
  auto* main = new QWidget(rbvBackstageView);
  main->setObjectName(QStringLiteral("gbLocationsMain"));
  main->setMinimumWidth(700);
  auto* locations = new QHBoxLayout(main);
  bvgcLocations = new QListWidget(main);
  bvgcLocations->setObjectName(QStringLiteral("bvgcLocations"));
  bvgcLocations->addItems({QStringLiteral("Recent Documents"), QStringLiteral("Computer")});
  bvgcLocations->setFixedWidth(180);
  locations->addWidget(bvgcLocations);
  const auto pane = [main, locations](const char* AName, const char* ACaption) {
    auto* widget = new QWidget(main);
    widget->setObjectName(QLatin1String(AName));
    auto* column = new QVBoxLayout(widget);
    auto* title = new QLabel(QLatin1String(ACaption), widget);
    QFont font = title->font();
    font.setPixelSize(20);
    title->setFont(font);
    column->addWidget(title);
    locations->addWidget(widget, 1);
    return column;
  };
  QVBoxLayout* documents = pane("gbRecentDocumentsPane", "Recent Documents");
  gbRecentDocumentsPane = documents->parentWidget();
  bvgcRecentDocuments = new QListWidget(gbRecentDocumentsPane);
  bvgcRecentDocuments->setObjectName(QStringLiteral("bvgcRecentDocuments"));
  documents->addWidget(bvgcRecentDocuments);
  QVBoxLayout* paths = pane("gbRecentPathsPane", "Computer");
  gbRecentPathsPane = paths->parentWidget();
  paths->addWidget(new QLabel(QStringLiteral("Recent Folders"), gbRecentPathsPane));
  bvgcRecentPaths = new QListWidget(gbRecentPathsPane);
  bvgcRecentPaths->setObjectName(QStringLiteral("bvgcRecentPaths"));
  paths->addWidget(bvgcRecentPaths);
  btnBrowsePath = new QToolButton(gbRecentPathsPane);
  btnBrowsePath->setObjectName(QStringLiteral("btnBrowsePath"));
  btnBrowsePath->setText(QStringLiteral("Browse"));
  paths->addWidget(btnBrowsePath);
  content->addWidget(main, 1);

  connect(bvgcLocations, &QListWidget::currentRowChanged, this, [this](int ARow) {
    gbRecentDocumentsPane->setVisible(ARow == 0);
    gbRecentPathsPane->setVisible(ARow == 1);
  });
  connect(bvgcRecentDocuments, &QListWidget::itemClicked, this, [this](QListWidgetItem* AItem) {
    bvgcRecentDocumentsItemClick(bvgcRecentDocuments->row(AItem));
  });
  connect(bvgcRecentPaths, &QListWidget::itemClicked, this, [this] { bvgcRecentPathsItemClick(); });
  connect(btnBrowsePath, &QToolButton::clicked, this, [this] { bvgcRecentPathsItemClick(); });
  // The check box of an item is its pin.
  for (QListWidget* gallery : {bvgcRecentDocuments, bvgcRecentPaths})
    connect(gallery, &QListWidget::itemChanged, this, [this, gallery](QListWidgetItem* AItem) {
      if (!FRecentDocumentsController)
        return;
      TdxRecentList& list = gallery == bvgcRecentDocuments
                                ? FRecentDocumentsController->RecentDocuments()
                                : FRecentDocumentsController->RecentPaths();
      list.SetPinned(gallery->row(AItem), AItem->checkState() == Qt::Checked);
    });
}

void TfrmRibbonRichEditForm::FillRecentGalleries() {
  if (!FRecentDocumentsController)
    return;
  const std::pair<QListWidget*, const TdxRecentList*> galleries[] = {
      {bvgcRecentDocuments, &FRecentDocumentsController->RecentDocuments()},
      {bvgcRecentPaths, &FRecentDocumentsController->RecentPaths()}};
  for (const auto& [gallery, list] : galleries) {
    const QSignalBlocker blocker(gallery);
    gallery->clear();
    for (const TdxRecentItem& item : list->Items()) {
      auto* entry =
          new QListWidgetItem(item.Caption() + QLatin1Char('\n') + item.Description(), gallery);
      entry->setToolTip(item.Hint);
      entry->setData(Qt::UserRole, item.Hint);
      entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
      entry->setCheckState(item.Pinned ? Qt::Checked : Qt::Unchecked);
    }
  }
}

void TfrmRibbonRichEditForm::ShowBackstage() {
  FillRecentGalleries();
  rbvBackstageView->setGeometry(rect());
  rbvBackstageView->show();
  rbvBackstageView->raise();
  rbvBackstageView->setFocus();
  UpdateBackstageTab();
}

void TfrmRibbonRichEditForm::HideBackstage() {
  rbvBackstageView->hide();
  RichEditControl->setFocus();
}

bool TfrmRibbonRichEditForm::IsBackstageVisible() const {
  return rbvBackstageView->isVisible();
}

void TfrmRibbonRichEditForm::SetBackstageTab(int AIndex) {
  FBackstageTab = AIndex;
  UpdateBackstageTab();
}

void TfrmRibbonRichEditForm::SetRibbonDemoStyle(TRibbonDemoStyle AStyle) {
  // Every style but 2007 opens the backstage from the application button
  // (the base sets the button); its caption label follows the style.
  if (lbbvTabCaption2010) {
    lbbvTabCaption2010->setVisible(AStyle == TRibbonDemoStyle::rdsOffice2010);
    lbbvTabCaption2013->setVisible(AStyle == TRibbonDemoStyle::rdsOffice2013 ||
                                   AStyle == TRibbonDemoStyle::rdsOffice2016 ||
                                   AStyle == TRibbonDemoStyle::rdsOffice2019);
  }
  TfrmRibbonRichEditMain::SetRibbonDemoStyle(AStyle);
}

void TfrmRibbonRichEditForm::SetColorScheme(const QString& AName) {
  TfrmRibbonRichEditMain::SetColorScheme(AName);
  UpdateBackstageColors();
  // The area around the pages, their frames and the rulers wear the
  // scheme too.
  if (const TdxColorSchemeInfo* scheme = ColorScheme())
    RichEditControl->SetSkinInfo(TdxSkinInfo::FromScheme(scheme->Background, scheme->Text));
}

void TfrmRibbonRichEditForm::UpdateBackstageColors() {
  if (!rbvBackstageView)
    return;
  // The backstage takes the scheme's colours, its labels the scheme's text.
  QPalette palette = Ribbon->palette();
  rbvBackstageView->setPalette(palette);
  for (QLabel* label : rbvBackstageView->findChildren<QLabel*>()) {
    QPalette text = label->palette();
    text.setColor(QPalette::WindowText, palette.color(QPalette::WindowText));
    label->setPalette(text);
  }
}

void TfrmRibbonRichEditForm::UpdateBackstageTab() {
  bvtsOpen->setChecked(FBackstageTab == 0);
  bvtsSaveAs->setChecked(FBackstageTab == 1);
  const QString caption = FBackstageTab == 0 ? QStringLiteral("Open") : QStringLiteral("Save As");
  lbbvTabCaption2010->setText(caption);
  lbbvTabCaption2013->setText(caption);
  // Recent documents are offered only to open; saving goes to a folder.
  const bool recent = FBackstageTab == 0;
  bvgcLocations->item(0)->setHidden(!recent);
  if (recent && bvgcLocations->currentRow() != 1)
    bvgcLocations->setCurrentRow(0);
  else
    bvgcLocations->setCurrentRow(1);
  gbRecentDocumentsPane->setVisible(bvgcLocations->currentRow() == 0);
  gbRecentPathsPane->setVisible(bvgcLocations->currentRow() == 1);
}

void TfrmRibbonRichEditForm::bvgcRecentDocumentsItemClick(int ARow) {
  QListWidgetItem* item = bvgcRecentDocuments->item(ARow);
  if (!item)
    return;
  // Replacing a modified document asks first.
  if (!RichEditControl->InnerControlObject()->CanCloseExistingDocument())
    return;
  OpenFile(ToString(item->data(Qt::UserRole).toString()));
  HideBackstage();
}

void TfrmRibbonRichEditForm::bvgcRecentPathsItemClick() {
  auto* action = static_cast<TdxBasicAction*>(FindAction(
      FBackstageTab == 1 ? QStringLiteral("acSaveAs") : QStringLiteral("acOpenDocument")));
  if (action->Execute())
    HideBackstage();
}

void TfrmRibbonRichEditForm::RichEditControlDocumentLoaded() {
  UpdateTitle();
  if (FRecentDocumentsController)
    FRecentDocumentsController->Add(
        ToQString(RichEditControl->Options()->DocumentSaveOptions()->CurrentFileName()));
}

// ---- File associations ----

void TfrmRibbonRichEditForm::SetAssociationButtons(bool AAssociated) {
  dxAssociate->setChecked(AAssociated);
  dxRemoveAssociate->setChecked(!AAssociated);
}

void TfrmRibbonRichEditForm::ReadRegAssociation() {
  SetAssociationButtons(ReadFileAssociation(ExecutablePath));
}

void TfrmRibbonRichEditForm::dxAssociateClick() {
  SetAssociationButtons(true);
  RegisterFileAssociations(ExecutablePath);
}

void TfrmRibbonRichEditForm::dxRemoveAssociateClick() {
  SetAssociationButtons(false);
  UnregisterFileAssociations();
}

bool IsCommandLineDocument(const QString& AFileName) {
  const qsizetype separator = AFileName.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = AFileName.lastIndexOf(QLatin1Char('.'));
  if (dot < 0 || dot < separator)
    return false;
  const QString extension = AFileName.mid(dot).toLower().left(4);
  for (const char* accepted : {".doc", ".htm", ".rtf", ".txt"})
    if (extension == QLatin1String(accepted))
      return true;
  return false;
}

bool TfrmRibbonRichEditForm::OpenFile(const String& AFileName) {
  try {
    RichEditControl->InnerControlObject()->LoadDocument(AFileName);
  } catch (const Exception& AError) {
    const String message = AFileName + u": " + AError.Message();
    if (IdxFileDialogService* service = FileDialogService())
      service->ShowErrorMessage(message);
    return false;
  }
  UpdateTitle();
  return true;
}

void TfrmRibbonRichEditForm::UpdateTitle() {
  // The file's name without its folder ("Untitled" before the first save);
  // a mark while there is something to save. The title always ends with the
  // application's name, so the desktop does not add it a second time.
  const String& file = RichEditControl->Options()->DocumentSaveOptions()->CurrentFileName();
  QString title = file.empty() ? UntitledWindowTitle : QFileInfo(ToQString(file)).fileName();
  if (RichEditControl->DocumentModelModified())
    title += QLatin1Char('*');
  title += QStringLiteral(" - Zendrel");
  if (windowTitle() != title)
    setWindowTitle(title);
}

bool TdxApplication::notify(QObject* AReceiver, QEvent* AEvent) {
  try {
    return QApplication::notify(AReceiver, AEvent);
  } catch (const std::exception& AError) {
    ShowError(AError);
    return false;
  }
}

int RunZendrel(int argc, char** argv) {
  TdxApplication application(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Zendrel"));
  InstallUIThreadQueueWakeUp();
  RegisterApplicationFormats();
  RegisterApplicationMessages();
  IntfPtr<TdxQtFileDialogService> dialogs(new TdxQtFileDialogService);
  SetFileDialogService(dialogs.Get());
  QtClipboard clipboard;
  SetSystemClipboard(&clipboard);
  // A followed link asks before a local file opens and says why one did not.
  SetUrlOpenerHandlers({nullptr,
                        [](const String& AQuestion) {
                          return QMessageBox::question(QApplication::activeWindow(),
                                                       QStringLiteral("Zendrel"),
                                                       ToQString(AQuestion)) == QMessageBox::Yes;
                        },
                        [](const String& AMessage) {
                          QMessageBox::warning(QApplication::activeWindow(),
                                               QStringLiteral("Zendrel"), ToQString(AMessage));
                        }});
  // The window frees itself when it closes; the loop ends with it.
  auto* window = new TfrmRibbonRichEditForm(QApplication::arguments().mid(1));
  QObject::connect(window, &QObject::destroyed, [&window] { window = nullptr; });
  window->show();
  const int result = QApplication::exec();
  // The loop may end before the closed window's deferred deletion ran; its
  // destroy handler still has to.
  delete window;
  SetUrlOpenerHandlers({});
  SetFileDialogService(nullptr);
  SetSystemClipboard(nullptr);
  return result;
}

} // namespace zendrel
