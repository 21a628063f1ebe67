// Zendrel's main window, three levels over one window: the ribbon form
// (ribbon, status bar, action list), the editor form (the editor control,
// its actions and the ribbon's tabs) and the application form (the command
// line's document). Only the top level is ever made. Its constructor
// builds every level's parts, then runs the create handler once; the first
// show, a close request and the destruction run their handlers in the
// same way, each level calling the one below where it adds to it.
#pragma once

#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

#include <exception>
#include <functional>
#include <memory>

#include "app/RibbonOptionsForm.h"
#include "platform/core/Types.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QSlider;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace zendrel {

class TColorPickerController;
class TdxRibbon;
class TdxRibbonComboBox;
class TdxRibbonRecentDocumentsController;
class TdxRibbonTab;
class TdxRichEditControl;

// What a closed form does next: nothing (stays open), hide, free itself.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// The ribbon's looks, in the order "settings.ini" numbers them.
enum class TdxRibbonStyle { rs2007, rs2010, rs2013, rs2016, rs2016Tablet, rs2019, rsOffice365 };
enum class TRibbonDemoStyle {
  rdsOffice2007,
  rdsOffice2010,
  rdsOffice2013,
  rdsOffice2016,
  rdsOffice2019
};
enum class TcxLookAndFeelKind { lfFlat, lfStandard, lfUltraFlat, lfOffice11 };

// A built-in colour scheme: a palette over Fusion given by the ribbon's
// background and its text.
struct TdxColorSchemeInfo {
  const char* Name;
  const char* Caption;
  unsigned Background;
  unsigned Text;
};
// The eight the skin gallery offers, in order.
const TdxColorSchemeInfo* ColorSchemes(int& ACount);

// The answer to a question with the buttons Yes, No and Cancel.
enum class TdxQuestionAnswer { Yes, No, Cancel };
// How the window asks such a question (a warning captioned with the
// program's name); tests install their own. Nil restores the message box.
using TdxQuestionHandler = std::function<TdxQuestionAnswer(QWidget* AParent, const QString&)>;
void SetQuestionHandler(TdxQuestionHandler AHandler);
// An error shown through the installed message service.
void ShowError(const std::exception& AError);

// The program's application object: an exception an event handler lets
// escape is shown where the event was dispatched, and the program goes on
// with the document as it was.
class TdxApplication : public QApplication {
public:
  using QApplication::QApplication;
  bool notify(QObject* AReceiver, QEvent* AEvent) override;
};

class TfrmRichEditControlBase : public QMainWindow {
public:
  ~TfrmRichEditControlBase() override;

  TdxRibbon* Ribbon = nullptr;
  QStatusBar* rsbStatusBar = nullptr;
  // Owns every action of the window; each is found by its name.
  QObject* acActions = nullptr;
  QAction* acQATAboveRibbon = nullptr;
  QAction* acQATBelowRibbon = nullptr;

  // The quick access toolbar: built, never shown.
  QToolBar* dxbQAT = nullptr;
  // The skins offered, one per built-in colour scheme.
  QComboBox* scgiLookAndFeel = nullptr;
  QMenu* ApplicationMenu = nullptr;

  // The action of that name in the action list; nil when there is none.
  QAction* FindAction(const QString& AName) const;

  // ---- Theme ----
  const QString& ColorSchemeName() const { return FColorSchemeName; }
  // The built-in scheme of that name.
  const TdxColorSchemeInfo* ColorScheme() const;
  TdxRibbonStyle RibbonStyle() const { return FRibbonStyle; }
  const QString& SkinName() const { return FSkinName; }
  TcxLookAndFeelKind LookAndFeelKind() const { return FLookAndFeelKind; }
  bool NativeStyle() const { return FNativeStyle; }
  // Whether the ribbon's tabs are drawn on glass (every style but 2007).
  bool TabAero() const { return FTabAero; }
  // Selects the scheme in the gallery and colours the window with it; an
  // unknown name keeps the current scheme.
  virtual void SetColorScheme(const QString& AName);
  virtual void SetRibbonDemoStyle(TRibbonDemoStyle AStyle);
  // The style alone, as "settings.ini" gives it (the demo styles set more).
  void SetRibbonStyle(TdxRibbonStyle AStyle);
  void SetSkinName(const QString& AValue) { FSkinName = AValue; }
  void SetLookAndFeelKind(TcxLookAndFeelKind AValue) { FLookAndFeelKind = AValue; }
  void SetNativeStyle(bool AValue) { FNativeStyle = AValue; }
  // The application button's menu for the 2007 style; other styles show
  // the backstage view from it.
  void UpdateApplicationButton();
  // The style as the options dialog names it.
  TRibbonDemoStyle GetRibbonDemoStyle() const;
  void SetTabAero(bool AValue);
  // "Options": style and colour scheme through the options dialog.
  void bbOptionsClick();
  int ColorSchemeAccent() const { return FColorSchemeAccent; }
  const TScreenTipOptions& ScreenTipOptions() const { return FScreenTipOptions; }
  // The quick access toolbar above (tag 0) or below the ribbon.
  bool QATBelowRibbon() const { return FQATBelowRibbon; }

  // ---- Key tips ----
  bool eventFilter(QObject* AObject, QEvent* AEvent) override;

protected:
  explicit TfrmRichEditControlBase(QWidget* AParent);

  // The backstage view, for the styles that have one; the top level
  // builds it.
  virtual void ShowBackstage() {}
  void InitLookAndFeel();

  virtual void FormCreate(QObject* ASender);
  virtual void FormShow(QObject*) {}
  virtual void FormCloseQuery(QObject*, bool&) {}
  virtual void FormClose(QObject*, TCloseAction&) {}
  virtual void FormDestroy(QObject*) {}

  // Run once by the top level's constructor, when every part exists.
  void DoCreate();
  // Run once by the top level's destructor, while every level is alive.
  void DoDestroy();

  void showEvent(QShowEvent* AEvent) override;
  void closeEvent(QCloseEvent* AEvent) override;

private:
  void acQATAboveAndBelowRibbonExecute(QAction* AAction);
  void acQATAboveAndBelowRibbonUpdate();

  bool FShown = false;
  bool FDestroyed = false;
  QString FColorSchemeName = QStringLiteral("Blue");
  TdxRibbonStyle FRibbonStyle = TdxRibbonStyle::rs2007;
  QString FSkinName;
  TcxLookAndFeelKind FLookAndFeelKind = TcxLookAndFeelKind::lfStandard;
  bool FNativeStyle = false;
  bool FTabAero = false;
  bool FQATBelowRibbon = false;
  int FColorSchemeAccent = 1;
  TScreenTipOptions FScreenTipOptions;
  // Alt went down with no other key since.
  bool FAltAlone = false;
};

class TfrmRibbonRichEditMain : public TfrmRichEditControlBase {
public:
  TdxRichEditControl* RichEditControl = nullptr;
  QAction* acExit = nullptr;
  TdxRibbonComboBox* beFontName = nullptr;
  TdxRibbonComboBox* beFontSize = nullptr;
  // The status bar's zoom: a slider from 10 to 500 % and its caption.
  QSlider* tbZoom = nullptr;
  QLabel* bsZoom = nullptr;
  std::unique_ptr<TColorPickerController> FFontColorPicker;
  std::unique_ptr<TColorPickerController> FPageColorPicker;
  std::unique_ptr<TColorPickerController> FTextHighlightColorPicker;
  std::unique_ptr<TColorPickerController> FFloatingObjectFillColorPicker;
  std::unique_ptr<TColorPickerController> FFloatingObjectOutlineColorPicker;

  // Asks whether to save a modified document; Cancel, or a save that
  // leaves the document modified, clears ACanClose.
  void QuerySaveChanges(bool& ACanClose);
  // The contextual tabs follow the selection.
  void UpdateContextualTabs();
  // The slider follows the active view; a zoom over 500 % is cut back.
  void SyncZoomBar();
  void tbZoomPropertiesChange();

protected:
  explicit TfrmRibbonRichEditMain(QWidget* AParent);
  ~TfrmRibbonRichEditMain() override;

  void FormCreate(QObject* ASender) override;
  void FormCloseQuery(QObject* ASender, bool& ACanClose) override;
  void FormClose(QObject* ASender, TCloseAction& AAction) override;
  void FormDestroy(QObject* ASender) override;
  // The group the top level adds its settings to.
  TdxRibbonTab* SettingsTab() const { return FSettingsTab; }

private:
  void CreateColorPickers();
  void HookEditorEvents();

protected:
  void ExecuteAction(const QString& AName);

private:
  void CreateActions();
  void CreateTabs();
  // "Document Status" and "Alignment".
  void CreateStatusBar();
  TdxRibbonTab* CreateFileTab();
  void CreateHomeTab();
  void CreateInsertTab();
  void CreatePageLayoutTab();
  // Mail Merge and View, with the hidden References and Review between.
  void CreateViewTabs();
  // Header & Footer Tools, Table Tools and Picture Tools, hidden until the
  // selection is in their kind of content.
  void CreateContextTabs();

  TdxRibbonTab* FSettingsTab = nullptr;
  int FPictureToolsContext = -1;
  int FHeaderFooterToolsContext = -1;
  int FTableToolsContext = -1;
};

class TfrmRibbonRichEditForm : public TfrmRibbonRichEditMain {
public:
  // AParams: the command line after the program's name.
  explicit TfrmRibbonRichEditForm(const QStringList& AParams = QStringList(),
                                  QWidget* AParent = nullptr);
  ~TfrmRibbonRichEditForm() override;

  // Loads the file into the editor; a file that does not load shows its
  // message and leaves the editor's document as it was. False then.
  bool OpenFile(const String& AFileName);

  // ---- Settings ----
  // The default page size's name.
  QString PaperSize;
  QComboBox* dxBarPaperSize = nullptr;
  QToolButton* dxBSaveTheme = nullptr;
  QToolButton* dxAssociate = nullptr;
  QToolButton* dxRemoveAssociate = nullptr;
  void ReadRegPaperSize();
  void WriteRegPaperSize(const QString& AValue);
  void SetDefaultPaperSize();
  void ApplyDefaultPaperSizeToNewDocument();
  void ReadRegView();
  void WriteRegView();
  // The window's place, size and maximised state in "registry.ini"; the
  // first run fits the window to its screen.
  void ReadRegWindowPlacement();
  void WriteRegWindowPlacement();
  void LoadTheme();
  void SaveTheme();
  void ReadRegAssociation();
  void dxAssociateClick();
  void dxRemoveAssociateClick();
  // The executable the associations name; the running one unless a test
  // sets another.
  QString ExecutablePath;

  // ---- Backstage ----
  QWidget* rbvBackstageView = nullptr;
  QToolButton* bvtsOpen = nullptr;
  QToolButton* bvtsSaveAs = nullptr;
  QListWidget* bvgcLocations = nullptr;
  QWidget* gbRecentDocumentsPane = nullptr;
  QWidget* gbRecentPathsPane = nullptr;
  QListWidget* bvgcRecentDocuments = nullptr;
  QListWidget* bvgcRecentPaths = nullptr;
  QToolButton* btnBrowsePath = nullptr;
  // The active tab's caption over the locations: a label for the 2010
  // style and one for 2013 and later.
  QLabel* lbbvTabCaption2010 = nullptr;
  QLabel* lbbvTabCaption2013 = nullptr;
  TdxRibbonRecentDocumentsController* RecentDocuments() const {
    return FRecentDocumentsController.get();
  }
  bool IsBackstageVisible() const;
  void HideBackstage();
  // "Open" (0) or "Save As" (1).
  void SetBackstageTab(int AIndex);
  int BackstageTab() const { return FBackstageTab; }
  void bvgcRecentDocumentsItemClick(int ARow);
  void bvgcRecentPathsItemClick();

  void SetColorScheme(const QString& AName) override;
  void SetRibbonDemoStyle(TRibbonDemoStyle AStyle) override;

protected:
  void FormCreate(QObject* ASender) override;
  void FormShow(QObject* ASender) override;
  void FormClose(QObject* ASender, TCloseAction& AAction) override;
  void FormDestroy(QObject* ASender) override;
  void ShowBackstage() override;

private:
  // "<file name> - Zendrel", "Zendrel" for a document without a file, with
  // "*" after the name while the document has unsaved changes.
  void UpdateTitle();
  void CreateSettingsGroups();
  void CreateBackstage();
  void UpdateBackstageTab();
  void UpdateBackstageColors();
  void FillRecentGalleries();
  void SetAssociationButtons(bool AAssociated);
  void RichEditControlDocumentLoaded();
  void RichEditControlEmptyDocumentCreated();

  QStringList FParams;
  // Started with a document: the default page size never applies.
  bool FStartedWithDocument = false;
  int FBackstageTab = 0;
  std::unique_ptr<TdxRibbonRecentDocumentsController> FRecentDocumentsController;
};

// Whether the command line's first argument names a document the window
// opens: its extension, lower-cased and cut to four characters, is ".doc",
// ".htm", ".rtf" or ".txt" (so ".docx" and ".html" pass, no extension not).
bool IsCommandLineDocument(const QString& AFileName);

// The formats the application reads and writes, registered once.
void RegisterApplicationFormats();
// The engine's messages and the commands' texts, registered once under the
// engine's product key, so a translation can find every text by its name;
// with the dialogs' texts, the dialogs' forms.
void RegisterApplicationMessages();

// The application's run: the window, opening the file of the first
// argument when there is one; answers the exit code of the event loop.
int RunZendrel(int argc, char** argv);

} // namespace zendrel
