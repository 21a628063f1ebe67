// Zendrel's main window, three levels over one window: the ribbon form
// (ribbon, status bar, action list), the editor form (the editor control,
// its actions and the ribbon's tabs) and the application form (the command
// line's document). Only the top level is ever made. Its constructor
// builds every level's parts, then runs the create handler once; the first
// show, a close request and the destruction run their handlers in the
// same way, each level calling the one below where it adds to it.
#pragma once

#include <QtWidgets/QMainWindow>

#include "platform/Types.h"

class QStatusBar;

namespace zendrel {

class TdxRibbon;
class TdxRibbonComboBox;
class TdxRibbonTab;
class TdxRichEditControl;

// What a closed form does next: nothing (stays open), hide, free itself.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TfrmRichEditControlBase : public QMainWindow {
public:
  ~TfrmRichEditControlBase() override;

  TdxRibbon* Ribbon = nullptr;
  QStatusBar* rsbStatusBar = nullptr;
  // Owns every action of the window; each is found by its name.
  QObject* acActions = nullptr;
  QAction* acQATAboveRibbon = nullptr;
  QAction* acQATBelowRibbon = nullptr;

  // The action of that name in the action list; nil when there is none.
  QAction* FindAction(const QString& AName) const;

protected:
  explicit TfrmRichEditControlBase(QWidget* AParent);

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
  bool FShown = false;
  bool FDestroyed = false;
};

class TfrmRibbonRichEditMain : public TfrmRichEditControlBase {
public:
  TdxRichEditControl* RichEditControl = nullptr;
  QAction* acExit = nullptr;
  TdxRibbonComboBox* beFontName = nullptr;
  TdxRibbonComboBox* beFontSize = nullptr;

protected:
  explicit TfrmRibbonRichEditMain(QWidget* AParent);

  void FormCreate(QObject* ASender) override;

  void FormClose(QObject* ASender, TCloseAction& AAction) override;

private:
  void CreateActions();
  void CreateTabs();
  // "Document Status" and "Alignment".
  void CreateStatusBar();
  void ExecuteAction(const QString& AName);
  TdxRibbonTab* CreateFileTab();
  void CreateHomeTab();
  void CreateInsertTab();
  void CreatePageLayoutTab();
  // Mail Merge and View, with the hidden References and Review between.
  void CreateViewTabs();
  // Header & Footer Tools, Table Tools and Picture Tools, hidden until the
  // selection is in their kind of content.
  void CreateContextTabs();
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

protected:
  void FormShow(QObject* ASender) override;

private:
  void UpdateTitle(const String& AFileName);

  QStringList FParams;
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
