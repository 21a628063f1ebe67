#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/formatting/DocumentSettings.h"
#include "engine/options/BehaviorOptions.h"
#include "formats/ExportHelper.h"
#include "formats/ImportHelper.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/TestErrors.h"
#include "tests/formats/FormatsTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;
using F = TdxRichEditDocumentFormat;

// ---- Filters ----------------------------------------------------------------------

TEST(FileDialogFilterTest, FilterStrings) {
  TdxFileDialogFilterCollection rtfAndText(false);
  rtfAndText.Add(&TdxFileDialogFilter::RtfFiles());
  rtfAndText.Add(&TdxFileDialogFilter::TextFiles());
  EXPECT_EQ(rtfAndText.CreateFilterString(),
            u"Rich Text Format (*.rtf)|*.rtf|Text Files (*.txt)|*.txt");
  EXPECT_EQ(TdxFileDialogFilter::Empty().ToString(), u"All Files (*.*)|*.*");
  EXPECT_EQ(TdxFileDialogFilter::HtmlFiles().ToString(),
            u"HyperText Markup Language Format (*.htm; *.html)|*.htm; *.html");
  EXPECT_EQ(TdxFileDialogFilterCollection(true).CreateFilterString(), u"");
}

TEST(FileDialogFilterTest, CloneIsIndependentAndLookupIgnoresCase) {
  auto copy = TdxFileDialogFilter::Clone(&TdxFileDialogFilter::RtfFiles());
  copy->AddExtension(u"rtx");
  // RtfFiles() hands out a shared filter, so an extension added to the copy must not show up in
  // it.
  EXPECT_EQ(TdxFileDialogFilter::RtfFiles().Extensions(), std::vector<String>{u"rtf"});
  EXPECT_TRUE(copy->ContainsExtension(u"RTX"));
  EXPECT_EQ(TdxFileDialogFilter::Clone(nullptr), nullptr);
}

// ---- Registries ---------------------------------------------------------------------

TEST(FormatRegistryTest, AFormatRegistersOnceAndTheListGoesWithTheLast) {
  // The second registration of the same format must be a no-op: the model made below gets one
  // importer, not two.
  TdxImportFileFormats::RegisterFileFormat<TestImportFormat<F::Rtf>>();
  TdxImportFileFormats::RegisterFileFormat<TestImportFormat<F::Rtf>>();
  TdxExportFileFormats::RegisterFileFormat<TestExportFormat<F::Html>>();
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  auto manager = dynamic_cast<TdxDocumentImportManagerService*>(model->GetImportManagerService());
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetImporters().size(), 1u);
  EXPECT_TRUE(TdxImportFileFormats::IsFormatSupported(F::Rtf));
  EXPECT_FALSE(TdxImportFileFormats::IsFormatSupported(F::Undefined));
  EXPECT_EQ(TdxExportFileFormats::GetFileExtension(F::Html), u"htm");
  // A format without a registered exporter yields an empty extension and, on the next line, a null
  // exporter, not an exception.
  EXPECT_EQ(TdxExportFileFormats::GetFileExtension(F::Doc), u"");
  EXPECT_EQ(TdxExportFileFormats::GetExporter(F::Undefined, model.get(), nullptr), nullptr);
  // The registries are reached through static calls, so whatever stays registered would leak into
  // later tests. One call undoes both registrations of Rtf above.
  TdxImportFileFormats::UnRegisterFileFormat(F::Rtf);
  TdxExportFileFormats::UnRegisterFileFormat(F::Html);
  EXPECT_FALSE(TdxImportFileFormats::IsFormatSupported(F::Rtf));
  // A model made now has nothing to import with.
  auto later = Construct<TdxDocumentModel>(96.0f, 96.0f);
  MemoryStream stream;
  EXPECT_EQ(MessageOf([&] { later->LoadDocument(stream, F::Rtf, u""); }),
            u"File format is not supported");
}

TEST(FormatRegistryTest, ASecondImporterForAFormatIsRefused) {
  TestFormatsScope formats;
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  auto manager = dynamic_cast<IdxImportManagerService*>(model->GetImportManagerService());
  // The scope has already given the model an Rtf importer. This one differs in having no filter
  // and no signature, so the refusal goes by the format alone.
  IntfPtr<IdxImporter> again(new TestImporter(F::Rtf, nullptr, {}));
  EXPECT_EQ(MessageOf<Exception>([&] { manager->RegisterImporter(again.Get()); }),
            u"Duplicates not allowed");
}

// ---- Detection ----------------------------------------------------------------------

class FormatDetectionTest : public ::testing::Test {
protected:
  // Declared before Model on purpose: members are built in this order, so the formats are
  // registered when the model is made, and they are removed after it is destroyed.
  TestFormatsScope Formats;
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  // The ratings and detection calls are made on the concrete manager class, hence the cast. It
  // gives null if the model holds another implementation.
  TdxDocumentImportManagerService* Manager() const {
    return dynamic_cast<TdxDocumentImportManagerService*>(Model->GetImportManagerService());
  }
};

TEST_F(FormatDetectionTest, RatingsAndTheStreamPosition) {
  using R = TdxRichEditDocumentFormatRating;
  // An empty stream rates as Undefined, and text that matches no signature falls back to PlainText
  // with rating 0. The value 32767 is what TestImporter::Calculate returns on a match. With Rtf
  // excluded, the same bytes count as plain text.
  const struct {
    std::string Content;
    F Excluded;
    std::vector<R> Expected;
  } rows[] = {
      {"", F::Undefined, {{F::Undefined, 0}}},
      {"plain words", F::Undefined, {{F::PlainText, 0}}},
      {"xx{\\rtf1 body}", F::Undefined, {{F::Rtf, 32767}}},
      {"xx{\\rtf1 body}", F::Rtf, {{F::PlainText, 0}}},
  };
  for (const auto& row : rows) {
    MemoryStream stream(std::vector<uint8_t>(row.Content.begin(), row.Content.end()));
    // Starting at 2 skips the "xx", so the Rtf rows match only if the signature is looked for at
    // the current position and not at the start of the stream.
    stream.SetPosition(row.Content.empty() ? 0 : 2);
    const int64_t before = stream.Position();
    EXPECT_EQ(Manager()->GetFormatRatings(&stream, row.Excluded), row.Expected) << row.Content;
    // TestImporter::Calculate leaves the stream further on after a rating, so this holds only if
    // the manager restores the position, here to 2.
    EXPECT_EQ(stream.Position(), before) << row.Content;
  }
  MemoryStream empty;
  // Neither an empty stream nor a null one is an error for detection: both give Undefined.
  EXPECT_EQ(Manager()->DetectFormat(&empty), F::Undefined);
  EXPECT_EQ(Manager()->DetectFormat(nullptr), F::Undefined);
}

// ---- Import helper ------------------------------------------------------------------

class ImportHelperTest : public FormatDetectionTest {
protected:
  // The base class part is built first, so Model already exists when the helper takes its pointer.
  TdxDocumentImportHelper Helper{Model.get()};
  IdxImportManagerService* Service() const { return Manager(); }
};

TEST_F(ImportHelperTest, UndefinedAndMissingManagersAreNotSupported) {
  MemoryStream stream;
  EXPECT_EQ(MessageOf([&] { Helper.Import(stream, F::Undefined, u"", Service()); }),
            u"File format is not supported");
  // Rtf is registered here, so it is the null manager alone that causes the refusal, with the same
  // message as for an undefined format.
  EXPECT_EQ(MessageOf([&] { Helper.Import(stream, F::Rtf, u"", nullptr); }),
            u"File format is not supported");
}

TEST_F(ImportHelperTest, TheImporterIsChosenByExtensionThenFallback) {
  // Extensions match without regard to case, and a filter's second extension counts too, as
  // "page.html" shows. The dot in "dir.v2/README" belongs to the folder, so that name has no
  // extension and takes the plain text fallback. Without fallback the importer is null, which the
  // loop maps to Undefined.
  const struct {
    const char16_t* Name;
    bool Fallback;
    F Expected;
  } rows[] = {{u"report.DOCX", false, F::OpenXml},    {u"notes.Rtf", true, F::Rtf},
              {u"README", true, F::PlainText},        {u"README", false, F::Undefined},
              {u"dir.v2/README", true, F::PlainText}, {u"page.html", false, F::Html}};
  for (const auto& row : rows) {
    IdxImporter* importer = Helper.AutodetectImporter(row.Name, Service(), row.Fallback);
    EXPECT_EQ(importer ? importer->Format() : F::Undefined, row.Expected) << ToUtf8(row.Name);
    // The model's own detection must agree with the helper for each row, since both answer the
    // same question.
    EXPECT_EQ(Model->AutodetectDocumentFormat(row.Name, row.Fallback), row.Expected);
  }
}

TEST_F(ImportHelperTest, PredefinedOptionsAndTheSourceUriReachTheImporter) {
  // TestImporter::SetupLoading returns newly made options, so this flag has to be carried over
  // from the model's settings before it can reach the log.
  Model->DocumentImportOptions()->Rtf()->SetSuppressLastParagraphDelete(true);
  MemoryStream stream;
  EXPECT_TRUE(Model->LoadDocument(stream, F::Rtf, u"file:///in.rtf"));
  EXPECT_TRUE(FormatLog().SuppressLastParagraphDelete);
  EXPECT_EQ(FormatLog().SourceUri, u"file:///in.rtf");
}

// The model hands out the helpers its own loads and saves go through.
TEST_F(ImportHelperTest, TheModelCreatesItsImportAndExportHelpers) {
  std::unique_ptr<TdxDocumentImportHelper> importer = Model->CreateDocumentImportHelper();
  ASSERT_NE(importer, nullptr);
  EXPECT_EQ(importer->DocumentModel(), Model.get());
  MemoryStream in;
  // Importing through the handed-out helper must pass the source URI on just as LoadDocument does.
  EXPECT_TRUE(importer->Import(in, F::Rtf, u"file:///helper.rtf", Service()));
  EXPECT_EQ(FormatLog().SourceUri, u"file:///helper.rtf");

  std::unique_ptr<TdxDocumentExportHelper> exporter = Model->CreateDocumentExportHelper(F::Html);
  ASSERT_NE(exporter, nullptr);
  EXPECT_EQ(exporter->DocumentModel(), Model.get());
  MemoryStream out;
  // The helper writes whichever format it is asked for.
  EXPECT_TRUE(
      exporter->Export(out, F::Rtf, u"file:///helper-out.rtf",
                       dynamic_cast<IdxExportManagerService*>(Model->GetExportManagerService())));
  EXPECT_EQ(FormatLog().TargetUri, u"file:///helper-out.rtf");
}

TEST_F(ImportHelperTest, AChosenOpenFilterMapsToItsOwnImporter) {
  IntfPtr<ScriptedDialogs> dialogs(new ScriptedDialogs);
  SetFileDialogService(dialogs.Get());
  String filter;
  int32_t initialIndex = 0;
  int32_t choose = 0;
  // The handler captures by reference, so the loop below can change the chosen filter from row to
  // row without installing a new one. It reads the incoming filter and index before it overwrites
  // the index, as a user's choice would.
  dialogs->Open = [&](TdxFileDialog& ADialog) {
    filter = ADialog.Filter;
    initialIndex = ADialog.FilterIndex;
    // A name without an extension leaves the filter index as the only hint to the importer.
    ADialog.FileName = u"/tmp/no-extension";
    ADialog.FilterIndex = choose;
    return true;
  };
  // The importers in format order: text, RTF, HTML, DOCX; the dialog lists
  // all files and the collecting filter first.
  const struct {
    // Filter indexes count from 1, and two entries come before the importers, so index 3 is the
    // first importer, text, and 6 is the fourth, DOCX. Index 2 is the collecting filter, which
    // names no single format and falls back to plain text.
    int32_t FilterIndex;
    F Expected;
  } rows[] = {{3, F::PlainText}, {4, F::Rtf}, {5, F::Html}, {6, F::OpenXml}, {2, F::PlainText}};
  for (const auto& row : rows) {
    choose = row.FilterIndex;
    auto source = Helper.InvokeImportDialog(nullptr, Service());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Importer()->Format(), row.Expected) << row.FilterIndex;
  }
  // The dialog opens with the collecting filter selected, not with the plain "*.*" entry.
  EXPECT_EQ(initialIndex, 2);
  // The literal is exactly 60 characters long: 20 for the first filter with its separator and 40
  // for the start of the collecting one. The rest of the filter string is left unchecked.
  EXPECT_EQ(filter.substr(0, 60),
            String(u"All Files (*.*)|*.*|All Files (*.txt; *.rtf; *.htm; *.html; ").substr(0, 60));
  // A dismissed dialog gives a null source, which callers must tell apart from the exception for
  // an unsupported format.
  dialogs->Open = [](TdxFileDialog&) { return false; };
  EXPECT_EQ(Helper.InvokeImportDialog(nullptr, Service()), nullptr);
}

// ---- Export helper and the save-to-file path ------------------------------------------

class ExportHelperTest : public FormatDetectionTest {
protected:
  void SetUp() override {
    SetFileDialogService(Dialogs.Get());
    // The process id and the test name keep the folder apart from those of other tests and
    // parallel runs, which the file counts below depend on.
    Folder = std::filesystem::temp_directory_path() /
             ("zendrel-export-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Folder);
    Target = (Folder / "target.txt").string();
    // The unnamed stream is closed at the end of this statement, so the old content is on disk
    // before the mode is set and the test begins. Mode 0640 differs from the 0644 that a new file
    // gets under the common umask of 022, so a replacement that lost the permissions would be
    // noticed.
    std::ofstream(Target, std::ios::binary) << "old content";
    ::chmod(Target.c_str(), 0640);
  }
  void TearDown() override { std::filesystem::remove_all(Folder); }

  IdxExportManagerService* Service() const {
    return dynamic_cast<IdxExportManagerService*>(Model->GetExportManagerService());
  }
  std::string ReadTarget() const {
    std::ifstream in(Target, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Counts every entry, so a temporary file left beside the target would turn the expected 1 into
  // 2.
  size_t FilesInFolder() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(Folder), {}));
  }
  bool Save(F AFormat) {
    TdxDocumentExportHelper helper(Model.get());
    return helper.ExportToFile(FromUtf8(Target), AFormat, Service());
  }

  IntfPtr<ScriptedDialogs> Dialogs{new ScriptedDialogs};
  std::filesystem::path Folder;
  std::string Target;
};

TEST_F(ExportHelperTest, ASuccessfulSaveReplacesTheFileAndKeepsItsPermissions) {
  EXPECT_TRUE(Save(F::Rtf));
  // TestExporter writes "new" and the digit of the format's number, which is 2 for Rtf.
  EXPECT_EQ(ReadTarget(), "new2");
  struct stat info {};
  ::stat(Target.c_str(), &info);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(FilesInFolder(), 1u);
  // The exporter must be told the name the user chose, even if the bytes go through another file
  // first.
  EXPECT_EQ(FormatLog().TargetUri, FromUtf8(Target));
}

// Guards against a save that empties the user's file when it fails or is
// declined: the target stays byte for byte, and no temporary file is left.
TEST_F(ExportHelperTest, AFailedOrDeclinedSaveLeavesTheFileAsItWas) {
  // The exporter now throws after two of its four bytes, so a save that wrote straight into the
  // target would leave "ne" there.
  TestExporter::FailHalfWay() = true;
  EXPECT_EQ(MessageOf<Exception>([&] { Save(F::Rtf); }), u"disk full");
  EXPECT_EQ(ReadTarget(), "old content");
  EXPECT_EQ(FilesInFolder(), 1u);

  TestExporter::FailHalfWay() = false;
  // The Rtf test exporter does not support encryption, so a password makes the save ask first.
  // Answering no ends it with EAbort.
  Model->GetEncryptionProperties()->SetPassword(u"secret");
  Dialogs->Answer = false;
  EXPECT_THROW(Save(F::Rtf), EAbort);
  EXPECT_EQ(Dialogs->Questions, 1);
  // The one save counted is the failed one above, because TestExporter counts before it throws.
  // The declined save never reached the exporter.
  EXPECT_EQ(FormatLog().Saves, 1);
  EXPECT_EQ(ReadTarget(), "old content");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(ExportHelperTest, OnlyWritersWithoutEncryptionAskAboutAPassword) {
  Model->GetEncryptionProperties()->SetPassword(u"secret");
  Dialogs->Answer = true;
  // The question is asked when a password is set and the exporter's SupportsEncryption() is false.
  // Among the test formats only OpenXml reports true, so it saves without asking.
  const struct {
    F Format;
    int32_t Questions;
  } rows[] = {{F::PlainText, 1}, {F::Rtf, 1}, {F::Html, 1}, {F::OpenXml, 0}};
  for (const auto& row : rows) {
    // The service keeps adding to its counter, so each row has to start from zero.
    Dialogs->Questions = 0;
    MemoryStream stream;
    EXPECT_TRUE(Model->SaveDocument(stream, row.Format, u""));
    EXPECT_EQ(Dialogs->Questions, row.Questions) << int(row.Format);
  }
  Model->GetEncryptionProperties()->SetPassword(u"");
  Dialogs->Questions = 0;
  MemoryStream stream;
  Model->SaveDocument(stream, F::Rtf, u"");
  EXPECT_EQ(Dialogs->Questions, 0);
  // TestFormatsScope registers no Doc exporter, so saving in that format is refused.
  EXPECT_EQ(MessageOf([&] { Model->SaveDocument(stream, F::Doc, u""); }),
            u"File format is not supported");
}

TEST_F(ExportHelperTest, TheSaveDialogChoosesByExtensionBeforeTheSelectedFilter) {
  Model->DocumentSaveOptions()->SetCurrentFormat(F::Html);
  int32_t preselected = 0;
  String typed;
  int32_t selected = 0;
  // Notes the index the helper preselected before replacing it with the row's choice.
  Dialogs->Save = [&](TdxFileDialog& ADialog) {
    preselected = ADialog.FilterIndex;
    ADialog.FileName = typed;
    ADialog.FilterIndex = selected;
    return true;
  };
  TdxDocumentExportHelper helper(Model.get());
  // The exporters in format order: text, RTF, HTML, DOCX.
  const struct {
    const char16_t* Typed;
    // The index counts from 1, and unlike the open dialog no collecting entries come first: 1 is
    // text and 4 is DOCX. A known extension beats the filter, so "out.RTF" with filter 1 gives
    // Rtf. A missing or unknown extension leaves the choice to the filter, so "out.xyz" with
    // filter 4 gives DOCX.
    int32_t Selected;
    F Expected;
  } rows[] = {{u"out.RTF", 1, F::Rtf}, {u"out", 1, F::PlainText}, {u"out.xyz", 4, F::OpenXml}};
  for (const auto& row : rows) {
    typed = row.Typed;
    selected = row.Selected;
    auto target = helper.InvokeExportDialog(nullptr, Service());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Exporter()->Format(), row.Expected) << ToUtf8(row.Typed);
  }
  // Html, the current format, is third in the list. The value comes from the last row, so the
  // choices made in the earlier rows have not moved the preselection.
  EXPECT_EQ(preselected, 3);
}

} // namespace
} // namespace zendrel
