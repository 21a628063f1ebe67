#include "app/MainWindow.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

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
#include "platform/QtClipboard.h"
#include "platform/StringUtils.h"
#include "platform/Timer.h"
#include "platform/UIThread.h"
#include "platform/UrlOpener.h"
#include "widgets/FileDialogService.h"
#include "widgets/RichEditControl.h"

namespace zendrel {

namespace {

QString MainWindowQString(const String& AText) {
  return QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size()));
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

TdxMainWindow::TdxMainWindow(QWidget* AParent) : QMainWindow(AParent) {
  // Before the editor exists, so its first captions already read
  // translations.
  RegisterApplicationMessages();
  FEditor = new TdxRichEditControl(this);
  setCentralWidget(FEditor);
  resize(1000, 750);
  UpdateTitle(String());
  FEditor->setFocus();
}

TdxMainWindow::~TdxMainWindow() = default;

bool TdxMainWindow::OpenFile(const String& AFileName) {
  try {
    FEditor->InnerControlObject()->LoadDocument(AFileName);
  } catch (const Exception& AError) {
    const String message = AFileName + u": " + AError.Message();
    if (IdxFileDialogService* service = FileDialogService())
      service->ShowErrorMessage(message);
    return false;
  }
  UpdateTitle(AFileName);
  return true;
}

void TdxMainWindow::UpdateTitle(const String& AFileName) {
  setWindowTitle(AFileName.empty() ? QStringLiteral("Zendrel")
                                   : MainWindowQString(AFileName) + QStringLiteral(" - Zendrel"));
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
  SetUrlOpenerHandlers(
      {nullptr,
       [](const String& AQuestion) {
         return QMessageBox::question(QApplication::activeWindow(), QStringLiteral("Zendrel"),
                                      MainWindowQString(AQuestion)) == QMessageBox::Yes;
       },
       [](const String& AMessage) {
         QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Zendrel"),
                              MainWindowQString(AMessage));
       }});
  int result = 0;
  {
    TdxMainWindow window;
    window.show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
      const QString file = arguments[1];
      window.OpenFile(String(reinterpret_cast<const char16_t*>(file.utf16()),
                             static_cast<size_t>(file.size())));
    }
    result = QApplication::exec();
  }
  SetUrlOpenerHandlers({});
  SetFileDialogService(nullptr);
  SetSystemClipboard(nullptr);
  return result;
}

} // namespace zendrel
