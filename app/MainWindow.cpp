#include "app/MainWindow.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include "app/ribbon/Ribbon.h"
#include "app/ribbon/RibbonComboBox.h"
#include "dialogs/misc/BookmarkDialogForm.h"
#include "dialogs/search/SearchTextDialogForm.h"
#include "engine/api/SubDocument.h"
#include "engine/base/Messages.h"
#include "engine/commands/CommandStrings.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "formats/FileDialogs.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/html/HtmlFormat.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/FontCache.h"
#include "platform/QtClipboard.h"
#include "platform/QtFontBackend.h"
#include "platform/StringUtils.h"
#include "platform/Timer.h"
#include "platform/UIThread.h"
#include "platform/UrlOpener.h"
#include "widgets/FileDialogService.h"
#include "widgets/RichEditActions.h"
#include "widgets/RichEditControl.h"

namespace zendrel {

namespace {

QString ToQString(const String& AText) {
  return QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size()));
}

String ToString(const QString& AText) {
  return String(reinterpret_cast<const char16_t*>(AText.utf16()),
                static_cast<size_t>(AText.size()));
}

} // namespace

void RegisterApplicationFormats() {
  static const bool registered = [] {
    TdxParagraphBoxCollection::Register();
    RegisterPlainTextFormat();
    RegisterRtfFormat();
    RegisterDocxFormat();
    RegisterHtmlFormat();
    // The document server hands out the document API's document.
    RegisterDocumentApi();
    // The Find and Replace form the find and replace commands open.
    RegisterSearchDialogForms();
    // The bookmark and other dialogs of the editor's commands.
    RegisterMiscDialogForms();
    return true;
  }();
  (void)registered;
}

void RegisterApplicationMessages() {
  static const bool registered = [] {
    InitializeRichEditMessages();
    InitializeRichEditCommandStrings();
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

} // namespace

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
}

TfrmRichEditControlBase::~TfrmRichEditControlBase() = default;

QAction* TfrmRichEditControlBase::FindAction(const QString& AName) const {
  return acActions->findChild<QAction*>(AName, Qt::FindDirectChildrenOnly);
}

void TfrmRichEditControlBase::FormCreate(QObject*) {}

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
  setWindowTitle(QStringLiteral("Zendrel"));
  // Before the editor exists, so its first captions already read
  // translations.
  RegisterApplicationMessages();
  RichEditControl = new TdxRichEditControl(this);
  RichEditControl->setObjectName(QStringLiteral("RichEditControl"));
  setCentralWidget(RichEditControl);
  CreateActions();
  CreateTabs();
  CreateStatusBar();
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

// A drop-down button of the group: its caption over the menu of actions.
TdxRibbonButton* AddRibbonSubItem(TdxRibbonGroup* AGroup, TfrmRichEditControlBase& AForm,
                                  const char* AName, const char* ACaption,
                                  std::initializer_list<const char*> AActions) {
  TdxRibbonButton* button = AGroup->AddSplitButton(
      nullptr, RibbonSubItemMenu(&AForm, AForm, AActions), Large, QLatin1String(AName));
  button->setText(QLatin1String(ACaption));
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
  beFontName->setFixedWidth(106);
  font->AddWidget(beFontName, Small);
  beFontSize =
      new TdxRibbonComboBox(static_cast<TdxBasicAction*>(FindAction(QStringLiteral("acFontSize"))),
                            TdxRibbonComboValueKind::Number, font);
  beFontSize->setObjectName(QStringLiteral("beFontSize"));
  beFontSize->setFixedWidth(41);
  QStringList sizes;
  for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
    sizes << QString::number(size);
  beFontSize->SetItems(sizes);
  font->AddWidget(beFontSize, Small);
  AddRibbonItems(font, *this,
                 {{"bbIncreaseFontSize", "acIncreaseFontSize", Small, "FG"},
                  {"bbDecreaseFontSize", "acDecreaseFontSize", Small, "FK"}});
  AddRibbonSubItem(font, *this, "bsiChangeCase", "Change Case",
                   {"acUpperCase", "acLowerCase", "acToggleCase"})
      ->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  AddRibbonItems(font, *this,
                 {{"bbBold", "acBold", Small, "1"},
                  {"bbItalic", "acItalic", Small, "2"},
                  {"bbUnderline", "acUnderline", Small, "3"},
                  {"bbDoubleUnderline", "acDoubleUnderline", Small, "4"},
                  {"bbStrikeout", "acStrikeout", Small, "5"},
                  {"bbDoubleStrikeout", "acDoubleStrikeout", Small, "6"},
                  {"bbFontSubscript", "acFontSubscript", Small, "7"},
                  {"bbFontSuperscript", "acFontSuperscript", Small, "8"}});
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
  spacing->SetScreenTip({QStringLiteral("Line Spacing"), QString()});
  paragraph->SetLauncher(QStringLiteral("bmbHomeParagraph"),
                         [this] { ExecuteAction(QStringLiteral("acParagraph")); });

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
  AddRibbonSubItem(setup, *this, "bsiOrientation", "Orientation", {"acPortrait", "acLandscape"});
  AddRibbonItems(setup, *this, {{"bbSize", "acSize", Large, ""}});
  AddRibbonSubItem(
      setup, *this, "sbiColumns", "Columns",
      {"acSectionOneColumn", "acSectionTwoColumns", "acSectionThreeColumns", "acMoreColumns"});
  AddRibbonSubItem(setup, *this, "bsiBreaks", "Breaks",
                   {"acPageBreak", "acColumnBreak", "acSectionBreakNextPage",
                    "acSectionBreakEvenPage", "acSectionBreakOddPage"});
  AddRibbonSubItem(setup, *this, "bsiLineNumbers", "Line Numbers",
                   {"acLineNumberingNone", "acLineNumberingContinuous",
                    "acLineNumberingRestartNewPage", "acLineNumberingRestartNewSection", "-",
                    "acLineNumbering"});
  setup->SetLauncher(QStringLiteral("bmbPageLayoutPageSetup"),
                     [this] { ExecuteAction(QStringLiteral("acShowPageSetupForm")); });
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
    return bar;
  };
  const auto add = [this](QToolBar* ABar, const char* AName, const char* AAction) {
    auto* button =
        new TdxRibbonButton(FindAction(QLatin1String(AAction)), TdxRibbonItemSize::Small, ABar);
    button->setObjectName(QLatin1String(AName));
    ABar->addWidget(button);
    return button;
  };
  // "Modified" can be clicked while the document has changes: it saves.
  QToolBar* status = toolbar("dxbStatusBarToolbar1", "Document Status");
  add(status, "bbModified", "acSave")->SetCaption(QStringLiteral("Modified"));
  rsbStatusBar->addWidget(status);
  QToolBar* alignment = toolbar("dxbStatusBarToolbar2", "Alignment");
  add(alignment, "bbStatusAlignLeft", "acAlignLeft");
  add(alignment, "bbStatusAlignCenter", "acAlignCenter");
  add(alignment, "bbStatusAlignRight", "acAlignRight");
  add(alignment, "bbStatusAlignJustify", "acJustify");
  rsbStatusBar->addPermanentWidget(alignment);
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
      rows, *this, "bsiDelete", "Delete",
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
  AddRibbonSubItem(cellSize, *this, "bsiAutoFit", "AutoFit",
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
      *this, "bsiBorders", "Borders",
      {"acBottomBorder", "acTopBorder", "acLeftBorder", "acRightBorder", "acNoBorder",
       "acAllBorders", "acOutsideBorders", "acInsideBorders", "acHorizontalInsideBorder",
       "acVerticalInsideBorder"});

  TdxRibbonTab* picture =
      Ribbon->AddTab(QStringLiteral("Format"), QStringLiteral("rtPictureTools"));
  picture->AddGroup(QStringLiteral("Shape Styles"), QStringLiteral("dxbShapeStyles"));
  TdxRibbonGroup* arrange =
      picture->AddGroup(QStringLiteral("Arrange"), QStringLiteral("dxbArrange"));
  AddRibbonSubItem(arrange, *this, "bsiWrapText", "WrapText",
                   {"acFloatingObjectSquareTextWrapType", "acFloatingObjectTightTextWrapType",
                    "acFloatingObjectThroughTextWrapType",
                    "acFloatingObjectTopAndBottomTextWrapType",
                    "acFloatingObjectBehindTextWrapType", "acFloatingObjectInFrontOfTextWrapType"});
  AddRibbonSubItem(arrange, *this, "bsiPosition", "Position",
                   {"acFloatingObjectTopLeftAlignment", "acFloatingObjectTopCenterAlignment",
                    "acFloatingObjectTopRightAlignment", "acFloatingObjectMiddleLeftAlignment",
                    "acFloatingObjectMiddleCenterAlignment", "acFloatingObjectMiddleRightAlignment",
                    "acFloatingObjectBottomLeftAlignment", "acFloatingObjectBottomCenterAlignment",
                    "acFloatingObjectBottomRightAlignment"});
  AddRibbonSubItem(arrange, *this, "bsiBringToFront", "Bring To Front",
                   {"acFloatingObjectBringForward", "acFloatingObjectBringToFront",
                    "acFloatingObjectBringInFrontOfText"});
  AddRibbonSubItem(arrange, *this, "bsiSendToBack", "Send To Back",
                   {"acFloatingObjectSendBackward", "acFloatingObjectSendToBack",
                    "acFloatingObjectSendBehindText"});
  launch(arrange, "bmbPictureToolsArrange", "acFloatingObjectLayoutOptionsForm");
  // The selection shows them when it is in their kind of content.
  for (TdxRibbonTab* tab : {headerFooter, layout, design, picture})
    Ribbon->SetTabVisible(tab, false);
}

void TfrmRibbonRichEditMain::CreateTabs() {
  TdxRibbonTab* file = CreateFileTab();
  CreateHomeTab();
  CreateInsertTab();
  CreatePageLayoutTab();
  CreateViewTabs();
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
}

void TfrmRibbonRichEditMain::FormClose(QObject* ASender, TCloseAction& AAction) {
  TfrmRichEditControlBase::FormClose(ASender, AAction);
  AAction = TCloseAction::caFree;
}

TfrmRibbonRichEditForm::TfrmRibbonRichEditForm(const QStringList& AParams, QWidget* AParent)
    : TfrmRibbonRichEditMain(AParent), FParams(AParams) {
  setObjectName(QStringLiteral("TfrmRibbonRichEditForm"));
  resize(1280, 800);
  DoCreate();
  RichEditControl->setFocus();
}

TfrmRibbonRichEditForm::~TfrmRibbonRichEditForm() {
  DoDestroy();
}

void TfrmRibbonRichEditForm::FormShow(QObject* ASender) {
  TfrmRibbonRichEditMain::FormShow(ASender);
  // The window sits at the centre of its screen.
  if (QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - rect().center());
  // A document named on the command line opens when its extension passes
  // and the file is there; anything else leaves the empty document.
  if (!FParams.isEmpty() && IsCommandLineDocument(FParams.first()) &&
      IsRegularFile(ToString(FParams.first())))
    OpenFile(ToString(FParams.first()));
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
  UpdateTitle(AFileName);
  return true;
}

void TfrmRibbonRichEditForm::UpdateTitle(const String& AFileName) {
  setWindowTitle(AFileName.empty() ? QStringLiteral("Zendrel")
                                   : ToQString(AFileName) + QStringLiteral(" - Zendrel"));
}

int RunZendrel(int argc, char** argv) {
  QApplication application(argc, argv);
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
