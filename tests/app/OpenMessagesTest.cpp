// Every file the project keeps for its readers, and a small set of hostile
// ones, opened in the real window through the Open key: a file either
// loads (saying at most once, in a warning, what it read otherwise than it
// stands) or fails with one error box that gives the reader's own reason,
// and a failed load keeps the open document. No text
// meant for programmers ("Not implemented", an argument or list error)
// ever reaches the box.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/server/ServerOptions.h"
#include "formats/crypto/OLECryptoContainer.h"
#include "platform/io/Stream.h"
#include "tests/app/AppTestApplication.h"
#include "tests/formats/ReaderMessages.h"
#include "tests/support/DocxPackageBuilder.h"
#include "widgets/CustomRichEditControl.h"
#include "widgets/FileDialogService.h"

namespace zendrel::test {
namespace {

namespace fs = std::filesystem;

const fs::path SourceTree = fs::path(__FILE__).parent_path().parent_path().parent_path();

// The real service (its error is a real message box), choosing the file the
// test names instead of asking.
class OpenMessagesDialogs : public TdxQtFileDialogService {
public:
  bool ExecuteOpenDialog(TdxFileDialog& ADialog, void*) override {
    ADialog.FileName = FileName;
    return true;
  }
  String FileName;
};

// Records the text of every error and warning box and whether every other dialog
// that shows is a password prompt, and closes each: a password prompt gets
// the password the hostile set encrypts with.
class OpenMessagesCapture : public QObject {
public:
  bool eventFilter(QObject* AObject, QEvent* AEvent) override {
    if (AEvent->type() != QEvent::Show)
      return false;
    if (auto* box = qobject_cast<QMessageBox*>(AObject)) {
      (box->icon() == QMessageBox::Warning ? Warnings : Boxes).push_back(box->text());
      QMetaObject::invokeMethod(
          box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
    } else if (auto* dialog = qobject_cast<QDialog*>(AObject)) {
      bool password = false;
      for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        password = password || edit->echoMode() == QLineEdit::Password;
        edit->setText(QStringLiteral("secret"));
      }
      OtherDialogs += !password;
      QMetaObject::invokeMethod(
          dialog, [dialog] { dialog->accept(); }, Qt::QueuedConnection);
    }
    return false;
  }
  std::vector<QString> Boxes;
  std::vector<QString> Warnings;
  int OtherDialogs = 0;
};

std::string ReadBytes(const fs::path& APath) {
  std::ifstream in(APath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& APath, const std::string& ABytes) {
  std::ofstream(APath, std::ios::binary) << ABytes;
}

std::string Bytes(const std::vector<uint8_t>& AData) {
  return std::string(AData.begin(), AData.end());
}

std::string Encrypted(const std::string& APackage) {
  MemoryStream source(std::vector<uint8_t>(APackage.begin(), APackage.end()));
  MemoryStream target;
  TdxOLECryptoContainer::Encrypt(source, target, u"secret");
  return Bytes(target.Data());
}

// Encrypted as older word processors do: Standard encryption, version 3.2.
class OpenMessagesVersion32Encryptor : public TdxOLECryptoContainerEncryptorStandard {
public:
  using TdxOLECryptoContainerEncryptorStandard::TdxOLECryptoContainerEncryptorStandard;
  uint32_t ID() const override { return 0x00020003; }
};

std::string EncryptedAsVersion32(const std::string& APackage) {
  MemoryStream source(std::vector<uint8_t>(APackage.begin(), APackage.end()));
  MemoryStream target;
  OpenMessagesVersion32Encryptor encryptor(u"secret");
  TdxOLECryptoContainer::Encrypt(source, target, encryptor);
  return Bytes(target.Data());
}

struct HostileFile {
  std::string Name;
  std::string Bytes;
  // False where the reader takes what it can (HTML) or the content is
  // read as what it is (text named .docx, an intact encrypted package).
  bool Refused = true;
  // The start of the reason, where the reader the extension names has one.
  const char* Reason = nullptr;
};

// Damaged, truncated, deeply nested and mislabelled files.
std::vector<HostileFile> HostileFiles() {
  const std::string paragraph = "<w:p><w:r><w:t>Some words of text</w:t></w:r></w:p>";
  std::string body;
  for (int i = 0; i < 20; ++i)
    body += paragraph;
  const std::string docx = Bytes(DocxPackageBuilder().Body(body).Build());
  const std::string doc = ReadBytes(SourceTree / "tests" / "tools" / "zendrel-dump" / "fixtures" /
                                    "field-and-note.doc");
  auto overwrite = [](std::string ABytes, size_t AFrom, size_t ACount, char AWith) {
    for (size_t i = AFrom; i < std::min(ABytes.size(), AFrom + ACount); ++i)
      ABytes[i] = AWith;
    return ABytes;
  };
  auto repeat = [](const std::string& AText, int ACount) {
    std::string result;
    for (int i = 0; i < ACount; ++i)
      result += AText;
    return result;
  };
  const std::string truncatedXml = DocxDocument(paragraph + paragraph);
  const std::string encrypted = Encrypted(docx);
  return {
      {"damaged-zip.docx", overwrite(docx, docx.size() / 4, 200, '\xFF'), true,
       "Invalid OpenXml file"},
      {"truncated-zip.docx", docx.substr(0, docx.size() / 2), true, "Invalid OpenXml file"},
      {"damaged-directory.docx", overwrite(docx, docx.size() - 60, 40, '\x7F'), true,
       "Invalid OpenXml file"},
      {"damaged-compound.doc", overwrite(doc, 0x4C, 436, '\x01')},
      {"damaged-fat.doc", overwrite(doc, 512, 512, '\xFE')},
      {"truncated-compound.doc", doc.substr(0, 1536)},
      {"truncated-xml.docx", Bytes(DocxPackageBuilder()
                                       .Document(truncatedXml.substr(0, truncatedXml.size() - 30))
                                       .Build())},
      // Deeper than the XML reader's limit.
      {"deep-xml.docx",
       Bytes(DocxPackageBuilder().Body(repeat("<w:sdt><w:sdtContent>", 17000)).Build())},
      {"deep-tables.docx",
       Bytes(DocxPackageBuilder().Body(repeat("<w:tbl><w:tr><w:tc>", 300)).Build())},
      {"deep-groups.rtf",
       "{\\rtf1" + std::string(17000, '{') + "x" + std::string(17000, '}') + "}"},
      {"deep-tags.html", "<html><body>" + repeat("<div><table><tr><td>", 2000) + "x", false},
      {"not-a-zip.docx", "These words are not a zip archive.\n", false},
      {"zip-signature-only.docx", std::string("PK\x03\x04", 4) + std::string(60, '\0'), true,
       "Invalid OpenXml file"},
      {"not-a-compound-file.doc", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "short"},
      {"encrypted.docx", encrypted, false},
      {"encrypted-version-3.2.docx", EncryptedAsVersion32(docx), false},
      {"encrypted-damaged-package.docx",
       overwrite(encrypted, encrypted.size() - 1200, 1000, '\x33')},
      {"encrypted-damaged-compound.docx", overwrite(encrypted, 0x4C, 436, '\x02')},
      {"encrypted-not-a-package.docx", Encrypted("not a zip archive at all")},
  };
}

// The project's reader fixtures and test files and the inputs that once
// crashed a reader (the fuzz seeds would take ten seconds more). The few
// long documents would take most of the test's time for nothing a short
// one does not show.
std::vector<fs::path> ProjectFiles() {
  static const char* const extensions[] = {".rtf", ".doc", ".docx", ".htm", ".html", ""};
  std::vector<fs::path> result;
  auto add = [&](const fs::path& AFolder) {
    for (const auto& entry : fs::directory_iterator(AFolder)) {
      const fs::path& path = entry.path();
      if (entry.is_regular_file() && entry.file_size() < 64 * 1024 &&
          std::count(std::begin(extensions), std::end(extensions), path.extension().string()))
        result.push_back(path);
    }
  };
  const fs::path tests = SourceTree / "tests";
  for (const fs::path& folder :
       {tests / "tools" / "zendrel-dump" / "fixtures", tests / "formats" / "rtf" / "files",
        tests / "formats" / "html" / "goldens"})
    add(folder);
  for (const char* area : {"doc", "docx", "rtf", "html"})
    add(tests / "crashers" / area);
  std::sort(result.begin(), result.end());
  return result;
}

// A reader's own reason for refusing a file.
bool IsReaderMessage(const QString& AText) {
  return test::IsReaderMessage(std::u16string_view(reinterpret_cast<const char16_t*>(AText.utf16()),
                                                   static_cast<size_t>(AText.size())));
}

String OpenMessagesText(TdxRichEditControl& AEditor) {
  TdxPieceTable* table = AEditor.DocumentModel()->MainPieceTable();
  String text;
  for (int32_t i = 0; i < table->Runs()->Count() - 1; ++i)
    text += table->GetRunText(i);
  return text;
}

TEST(OpenMessagesTest, EveryFileLoadsOrGivesItsReadersReasonAndKeepsTheOpenDocument) {
  EnsureAppTestApplication();
  const fs::path folder = AppTestFolder() / "open-messages";
  fs::remove_all(folder);
  fs::create_directories(folder);
  // Each project file may load or be refused; each hostile file is as its
  // entry says.
  struct OpenedFile {
    fs::path Path;
    std::optional<bool> Refused;
    const char* Reason = nullptr;
  };
  std::vector<OpenedFile> files;
  for (const fs::path& file : ProjectFiles())
    files.push_back({file, std::nullopt});
  ASSERT_GT(files.size(), 20u);
  for (const HostileFile& hostile : HostileFiles()) {
    files.push_back({folder / hostile.Name, hostile.Refused, hostile.Reason});
    WriteBytes(files.back().Path, hostile.Bytes);
  }

  IntfPtr<OpenMessagesDialogs> dialogs(new OpenMessagesDialogs);
  SetFileDialogService(dialogs.Get());
  OpenMessagesCapture capture;
  qApp->installEventFilter(&capture);
  {
    TfrmRibbonRichEditForm window;
    ShowAppTestWindow(window);
    TdxRichEditControl* editor = window.RichEditControl;
    bool kept = false;
    for (const auto& [file, refused, reason] : files) {
      SCOPED_TRACE(file.string());
      // The document a failed load must leave as it was.
      if (!kept) {
        QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClicks(editor, "kept");
        kept = true;
      }
      const String name = editor->Options()->DocumentSaveOptions()->CurrentFileName();
      capture.Boxes.clear();
      capture.Warnings.clear();
      dialogs->FileName = String(file.u16string());
      QTest::keyClick(editor, Qt::Key_O, Qt::ControlModifier);
      // The box names the file, then gives the reason.
      const QString named = QString::fromStdString(file.string()) + QStringLiteral(": ");
      for (const QString& box : capture.Boxes) {
        EXPECT_TRUE(box.startsWith(named)) << box.toStdString();
        const QString text = box.mid(named.size());
        EXPECT_TRUE(IsReaderMessage(text)) << box.toStdString();
        if (reason)
          EXPECT_TRUE(text.startsWith(QLatin1String(reason))) << box.toStdString();
      }
      if (refused)
        EXPECT_EQ(capture.Boxes.size(), *refused ? 1u : 0u);
      if (capture.Boxes.empty()) {
        // A load says what it left out or read otherwise once, and in
        // words meant for the user, never a reader's refusal.
        EXPECT_LE(capture.Warnings.size(), 1u);
        for (const QString& warning : capture.Warnings)
          EXPECT_FALSE(IsReaderMessage(warning)) << warning.toStdString();
        kept = false;
        continue;
      }
      EXPECT_TRUE(capture.Warnings.empty());
      EXPECT_EQ(capture.Boxes.size(), 1u);
      EXPECT_EQ(OpenMessagesText(*editor), u"kept");
      // Nor does it take the file's name: a save would overwrite the file.
      EXPECT_EQ(editor->Options()->DocumentSaveOptions()->CurrentFileName(), name);
    }
    // Only the password prompt is a dialog of its own.
    EXPECT_EQ(capture.OtherDialogs, 0);
  }
  qApp->removeEventFilter(&capture);
  SetFileDialogService(nullptr);
  fs::remove_all(folder);
}

} // namespace
} // namespace zendrel::test
