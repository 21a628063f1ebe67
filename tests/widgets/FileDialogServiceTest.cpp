/*
 * Runs real Qt file dialogs and compares what they answer with the settings passed in: name
 * filters, chosen name and type, and starting folder. A modal dialog blocks the call that opens
 * it, so each test first queues a timer and then opens the dialog. The timer fires inside the
 * dialog's own event loop, where it inspects, accepts or rejects the window. The service remembers
 * the last chosen folder, so the tests about starting folders set or clear that memory first.
 * Files live in temporary folders named after the process, which the tests remove at the end.
 */
#include "widgets/FileDialogService.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTreeView>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/control/InnerControl.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace zendrel::test {
namespace {

class FileDialogServiceTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureApplication(); }

  // Closes the next modal window once it shows, as the user would.
  static void CloseNextModal(bool AAccept) {
    // Has to be called before the dialog is opened, and serves one window only. The flag is
    // captured by value, because this function has returned long before the timer fires. When no
    // modal window appears within five seconds, nothing is closed.
    QTimer::singleShot(0, [AAccept] {
      (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        AAccept ? dialog->accept() : dialog->reject();
    });
  }
};

TEST_F(FileDialogServiceTest, FiltersBecomeQtNameFilters) {
  struct TCase {
    const char16_t* Filter;
    const char* Expected;
  };
  // In the engine's form a bar separates names from patterns and a semicolon separates patterns.
  // Qt wants the patterns in parentheses with spaces between them, and two semicolons between
  // filters. "All Supported Files|*.rtf;*.txt" therefore gains parentheses, while a name that
  // already ends in its pattern is not given a second pair. An empty filter stays empty.
  const TCase cases[] = {
      {u"Rich Text Format (*.rtf)|*.rtf", "Rich Text Format (*.rtf)"},
      {u"Text Files (*.txt)|*.txt|All Files (*.*)|*.*", "Text Files (*.txt);;All Files (*.*)"},
      // Several patterns, and a name without its own parentheses.
      {u"All Supported Files|*.rtf;*.txt", "All Supported Files (*.rtf *.txt)"},
      {u"", ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TdxQtFileDialogService::QtNameFilters(c.Filter).toStdString(), c.Expected)
        << c.Expected;
}

TEST_F(FileDialogServiceTest, CancelledDialogAnswersFalseAndKeepsTheSettings) {
  IntfPtr<TdxQtFileDialogService> service(new TdxQtFileDialogService);
  TdxFileDialog dialog;
  dialog.Filter = u"Rich Text Format (*.rtf)|*.rtf";
  dialog.FileName = u"letter.rtf";
  CloseNextModal(false);
  EXPECT_FALSE(service->ExecuteSaveDialog(dialog, nullptr));
  // The settings object is both input and output, so a cancelled dialog must not leave a half-made
  // choice in it.
  EXPECT_EQ(dialog.FileName, u"letter.rtf");
}

TEST_F(FileDialogServiceTest, ConfirmedSaveDialogAnswersTheChosenFile) {
  IntfPtr<TdxQtFileDialogService> service(new TdxQtFileDialogService);
  TdxFileDialog dialog;
  dialog.Filter = u"Text Files (*.txt)|*.txt|Rich Text Format (*.rtf)|*.rtf";
  // The index counts from 1, so 2 means Rich Text, the second pair in the filter.
  dialog.FilterIndex = 2;
  dialog.InitialDir = String(u"/tmp");
  dialog.FileName = u"letter.rtf";
  CloseNextModal(true);
  ASSERT_TRUE(service->ExecuteSaveDialog(dialog, nullptr));
  // The name goes in without a folder and comes back as a full path, joined with the initial
  // folder.
  EXPECT_EQ(dialog.FileName, u"/tmp/letter.rtf");
  EXPECT_EQ(dialog.FilterIndex, 2);
}

// Regression: a name typed without an extension took the extension of the
// type the dialog opened on, whatever type the user chose: "letter" saved as
// Rich Text became letter.docx.
TEST_F(FileDialogServiceTest, ANameWithoutAnExtensionTakesThatOfTheChosenType) {
  // The process id keeps test runs at the same time out of each other's folder. It starts empty,
  // so no existing file stands in the way of the chosen name.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zendrel-save-type-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  IntfPtr<TdxQtFileDialogService> service(new TdxQtFileDialogService);
  struct TCase {
    int Steps; // down the list of types from the first
    const char* Expected;
  } cases[] = {{0, "letter.docx"}, {1, "letter.rtf"}, {2, "letter.docx"}};
  // The dialog opens on Word each time. No step keeps docx, and one step down picks Rich Text and
  // gives rtf. Two steps reach All Files, whose pattern names no extension, so DefaultExt supplies
  // docx.
  for (const TCase& c : cases) {
    TdxFileDialog dialog;
    dialog.Filter = u"Word Document (*.docx)|*.docx|Rich Text Format (*.rtf)|*.rtf|"
                    u"All Files (*.*)|*.*";
    dialog.FilterIndex = 1;
    dialog.DefaultExt = u"docx";
    dialog.InitialDir = String(folder.u16string());
    dialog.FileName = u"letter";
    QTimer::singleShot(0, [&c] {
      (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
      auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(chooser, nullptr);
      // The user picks the type from its list with the keyboard.
      auto* types = chooser->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      // The list is found by the object name Qt gives it in its own file dialog. A native dialog
      // of the platform would have no such child.
      ASSERT_NE(types, nullptr);
      for (int i = 0; i < c.Steps; ++i)
        QTest::keyClick(types, Qt::Key_Down);
      // QFileDialog declares accept as protected, but it is public in QDialog. The call is
      // virtual, so the file dialog's own version still runs.
      static_cast<QDialog*>(chooser)->accept();
    });
    ASSERT_TRUE(service->ExecuteSaveDialog(dialog, nullptr)) << c.Expected;
    EXPECT_EQ(QFileInfo(QString::fromStdU16String(dialog.FileName)).fileName().toStdString(),
              c.Expected);
    // The index reported back counts from 1 and the steps from 0, so one step down must answer 2.
    EXPECT_EQ(dialog.FilterIndex, c.Steps + 1) << c.Expected;
  }
  std::filesystem::remove_all(folder);
}

// Regression: the open dialog started in the process's working folder.
// It starts beside the open document; a document without a file starts
// where a file was chosen last.
TEST_F(FileDialogServiceTest, TheOpenDialogStartsBesideTheDocumentOrWhereAFileWasChosenLast) {
  namespace fs = std::filesystem;
  const fs::path root =
      fs::temp_directory_path() / ("zendrel-dialog-folders-" + std::to_string(::getpid()));
  // Two separate folders, so that the result shows which rule applied: the document's own folder
  // or that of the last choice.
  const fs::path documents = root / "documents", other = root / "other";
  fs::create_directories(documents);
  fs::create_directories(other);
  const fs::path letter = documents / "letter.rtf";
  std::ofstream(letter) << "{\\rtf1\\ansi Letter\\par}";
  IntfPtr<TdxQtFileDialogService> service(new TdxQtFileDialogService);
  // The control opens its dialogs through the installed service, so a local object alone would not
  // be asked. The control lives in the inner block and is gone before the service is taken out
  // again.
  SetFileDialogService(service.Get());
  {
    TdxRichEditControlBase control;
    control.LoadDocument(String(letter.u16string()));
    // The folder the next open dialog shows when it appears; it is cancelled.
    const auto openDialogFolder = [&] {
      QString folder;
      QTimer::singleShot(0, [&folder] {
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
          folder = dialog->directory().absolutePath();
          dialog->reject();
        }
      });
      // Returns only after the timer has rejected the dialog, so the folder is filled in by then.
      // Had no dialog appeared, it would stay empty and the comparison would fail.
      control.InnerControlObject()->LoadDocument(nullptr);
      return fs::path(folder.toStdString());
    };
    EXPECT_EQ(openDialogFolder(), documents);

    TdxFileDialog save;
    save.InitialDir = String(other.u16string());
    save.FileName = u"copy.rtf";
    CloseNextModal(true);
    // Confirming this dialog is what makes the other folder the last chosen one. No file is
    // written by it.
    ASSERT_TRUE(service->ExecuteSaveDialog(save, nullptr));
    // The new document has no file and so no folder of its own, which leaves the last choice to
    // decide.
    ASSERT_TRUE(control.CreateNewDocument());
    EXPECT_EQ(openDialogFolder(), other);
  }
  SetFileDialogService(nullptr);
  fs::remove_all(root);
}

// Regression: a dialog with no folder of its own and none chosen before
// started in the process's working folder, and its name column cut long
// names short.
TEST_F(FileDialogServiceTest, AFirstDialogStartsInTheDocumentsFolderAndShowsWholeNames) {
  namespace fs = std::filesystem;
  const fs::path root =
      fs::temp_directory_path() / ("zendrel-dialog-start-" + std::to_string(::getpid()));
  const fs::path work = root / "work", folder = root / "letters";
  fs::create_directories(work);
  fs::create_directories(folder);
  const std::string name = "Quarterly minutes of the board of the allotment society.rtf";
  std::ofstream(folder / name) << "{\\rtf1 x\\par}";
  // Working folder and HOME belong to the whole process. Both are saved here and below, and put
  // back at the end for the tests that follow.
  const fs::path before = fs::current_path();
  // The process is moved to a folder that nothing else points to, so a dialog starting there can
  // only have taken the working folder.
  fs::current_path(work);
  // A home whose name is longer than a narrow list of places shows.
  const fs::path home = root / "home of somebody with a rather long folder name";
  fs::create_directories(home);
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", QByteArray::fromStdString(home.string()));
  IntfPtr<TdxQtFileDialogService> service(new TdxQtFileDialogService);
  // The memory is shared by all services, not held by the new one, so a folder chosen in an
  // earlier test would otherwise decide the start.
  TdxQtFileDialogService::ForgetLastFolder();
  QString start, cut, shown;
  const auto inspectNext = [&](bool AMeasure) {
    // The results are captured by reference and outlive the dialog, but the flag is copied, since
    // it is gone once the outer function returns.
    QTimer::singleShot(0, [&, AMeasure] {
      (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog)
        return;
      start = dialog->directory().absolutePath();
      if (AMeasure) {
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        (void)QTest::qWaitFor(
            [&] { return tree && tree->model()->rowCount(tree->rootIndex()) > 0; }, 5000);
        // Qt fills the list in the background. After the first row has arrived, this leaves time
        // for the columns to get their final widths.
        QTest::qWait(50);
        // Every column as wide as the text it shows for the file.
        QAbstractItemModel* model = tree->model();
        // The folder holds a single file, so the first row is the long name.
        const QModelIndex row = model->index(0, 0, tree->rootIndex());
        for (int column = 0; column < model->columnCount(tree->rootIndex()); ++column) {
          const QString text = model->index(row.row(), column, tree->rootIndex()).data().toString();
          const int needed = tree->fontMetrics().horizontalAdvance(text);
          // Text exactly as wide as its column counts as cut: 300 in a column of 300 fails, in one
          // of 301 it passes. Only the first text found is kept, for the message of the final
          // check.
          if (needed >= tree->columnWidth(column) && cut.isEmpty())
            cut = text;
        }
        shown = model->index(row.row(), 0, tree->rootIndex()).data().toString();
        // And the places beside them.
        auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
        for (int place = 0; places && place < places->model()->rowCount(); ++place) {
          const QModelIndex index = places->model()->index(place, 0);
          // Here the item's size hint is compared with the visible width, and an equal width still
          // fits.
          if (places->sizeHintForIndex(index).width() > places->viewport()->width() &&
              cut.isEmpty())
            cut = index.data().toString();
        }
      }
      dialog->reject();
    });
  };
  TdxFileDialog save;
  save.FileName = u"Document.rtf";
  inspectNext(false);
  EXPECT_FALSE(service->ExecuteSaveDialog(save, nullptr));
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Worked out after HOME was changed, so it follows the same home as the dialog. The documents
  // folder counts only if it exists, otherwise the home folder is expected.
  const QString expected =
      QFileInfo(documents).isDir() ? QDir(documents).absolutePath() : QDir::homePath();
  EXPECT_EQ(start, expected);
  EXPECT_NE(start, QString::fromStdString(work.string()));

  TdxFileDialog open;
  open.InitialDir = String(folder.u16string());
  inspectNext(true);
  EXPECT_FALSE(service->ExecuteOpenDialog(open, nullptr));
  // An empty result would mean that nothing was measured, so this check also guards the one below
  // it.
  EXPECT_EQ(shown, QString::fromStdString(name));
  EXPECT_EQ(cut, QString()) << "cut short: " << cut.toStdString();
  // The environment and working folder are restored before the removal, because both point into
  // the tree about to be deleted.
  qputenv("HOME", oldHome);
  fs::current_path(before);
  fs::remove_all(root);
}

TEST_F(FileDialogServiceTest, WarningQuestionAnswersNoWhenClosed) {
  IntfPtr<TdxQtFileDialogService> service(new TdxQtFileDialogService);
  // Rejecting is what closing the window without an answer amounts to, and for a question about
  // losing something that must not count as consent.
  CloseNextModal(false);
  EXPECT_FALSE(service->ConfirmWarning(u"Protection will be lost."));
  // Each call deals with one window, so the second message needs a timer of its own.
  CloseNextModal(true);
  EXPECT_EQ(service->ShowWarningMessage(u"Careful"), 1);
}

} // namespace
} // namespace zendrel::test
