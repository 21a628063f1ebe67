/*
 * Drives loading, the content interface and the import and export managers with a tiny brace-text
 * reader and writer registered under the Rtf format. The fixture registers both before it builds
 * the model and sets two counters to zero, which the readers and the writer raise, so a test can
 * tell whether bytes were read or text was exported again. The reader keeps the braces of its
 * input as document text, while the writer puts a further pair around whatever the model holds. A
 * second reader ignores its bytes and builds one fixed, richer document, so that tests can check
 * what reaches the open model and which reader ran.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentFormats.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextManipulatorHelper.h"
#include "engine/model/TextRun.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "formats/ExportManagerService.h"
#include "formats/FileDialogFilter.h"
#include "formats/FileFormats.h"
#include "formats/ImportManagerService.h"
#include "formats/ModelContentImporter.h"
#include "platform/core/Construct.h"
#include "platform/core/MemoryLimit.h"
#include "platform/core/StringUtils.h"
#include "tests/formats/FormatsTestSupport.h"

namespace zendrel::test {
namespace {

using F = TdxRichEditDocumentFormat;

// Covers position 0 to the end position of the main piece table. Paragraph and section ends inside
// the text come out as \r\n, while the last paragraph adds none, so a loaded "{new}" compares
// equal to "{new}".
String MainText(TdxDocumentModel& AModel) {
  TdxPieceTable* main = AModel.MainPieceTable();
  using P = TdxDocumentModelPosition;
  return main->GetPlainText(
      P::DocumentModelPositionFromLogPosition(main, 0),
      P::DocumentModelPositionFromLogPosition(main, main->DocumentEndLogPosition()));
}

// The static lives as long as the process, and the reference lets callers both raise and reset it.
// A test that relies on the count needs the reset in SetUp.
int32_t& Exports() {
  static int32_t count = 0;
  return count;
}

// Both readers raise this before they do anything else, so a count of 0 proves that no reader was
// started, not merely that none finished.
int32_t& Reads() {
  static int32_t count = 0;
  return count;
}

// "{text}" in and out. Content that starts with "!" is rejected half-way,
// after the reader has already emptied and partly filled the model.
class BracesImporter : public TdxDocumentModelImporter {
public:
  using TdxDocumentModelImporter::TdxDocumentModelImporter;

protected:
  void ImportCore(Stream& AStream) override {
    ++Reads();
    // Takes what is left from the current position, not the whole stream, so a caller may have
    // consumed a prefix. With nothing left the string is empty and is rejected below.
    std::string bytes(static_cast<size_t>(AStream.Size() - AStream.Position()), '\0');
    AStream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    auto model = static_cast<TdxDocumentModel*>(DocumentModel());
    // Has to be paired with EndSetContent on both ways out, which is why the catch below ends the
    // content too before it rethrows.
    model->BeginSetContent();
    try {
      // The text goes in before the first byte is checked. For "!damaged" the model therefore
      // already holds the bad text when the exception starts, which is the state the failed-load
      // test needs.
      TdxTextManipulatorHelper::SetText(model->MainPieceTable(), FromUtf8(bytes));
      if (bytes.empty() || bytes.front() != '{')
        ThrowInvalidFile();
    } catch (...) {
      model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
      throw;
    }
    model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
  }
  // ImportCore calls this inside its own try block, so the exception passes through the catch
  // there and the content is ended before a caller sees it.
  void ThrowInvalidFile() override { throw EdxRichEditArgumentException(u"Invalid RTF file"); }
};

class BracesExporter : public TdxCustomDocumentModelExporter {
public:
  using TdxCustomDocumentModelExporter::TdxCustomDocumentModelExporter;

  std::unique_ptr<TdxChunkedStringBuilder> ExportSaveMemory() override {
    // Export below builds its bytes through this method, so either way of writing counts as one
    // export.
    ++Exports();
    // The braces are added whatever the text is: a model holding "ab" gives "{ab}", and one that
    // was read from "{ab}" gives "{{ab}}".
    return std::make_unique<TdxChunkedStringBuilder>(
        u"{" + MainText(*static_cast<TdxDocumentModel*>(DocumentModelCore())) + u"}");
  }
  void Export(Stream& AStream) override {
    const std::string bytes = ToUtf8(ExportSaveMemory()->ToString());
    AStream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  }
};

// A format that loads with TReader as the format's own reader does (the
// RTF reader in one batch).
template <F TFormat, class TOptions, class TReader>
class ReaderLikeFormat : public InterfacedObject, public TdxModelContentImporterOf<TOptions> {
public:
  F GetDocumentFormat() const override { return TFormat; }
  std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxDocumentModel* AModel,
                                                        IdxImporterOptions* AOptions) override {
    return std::make_unique<TReader>(AModel, AOptions);
  }
  const TdxFileDialogFilter* Filter() override {
    // Every format other than Rtf gets the HTML filter, so a further instantiation with a third
    // format would need its own branch.
    return TFormat == F::Rtf ? &TdxFileDialogFilter::RtfFiles() : &TdxFileDialogFilter::HtmlFiles();
  }
  std::unique_ptr<TdxDocumentImporterOptions> SetupLoading() override {
    return Construct<TOptions>();
  }

protected:
  using TdxLoadRules = TdxModelContentImporter::TdxLoadRules;
  // The first rule follows the format and not the reader: it is true for RichReader too when that
  // is registered as Rtf, and false for the Html instance.
  TdxLoadRules LoadRules() const override { return {TFormat == F::Rtf, false, false}; }
};
using BracesImportFormat = ReaderLikeFormat<F::Rtf, TdxRtfDocumentImporterOptions, BracesImporter>;

class BracesExportFormat : public InterfacedObject, public TdxExportFileFormat {
public:
  F GetDocumentFormat() const override { return F::Rtf; }
  std::unique_ptr<TdxCustomDocumentModelExporter>
  GetExporter(TdxDocumentModel* AModel, IdxExporterOptions* AOptions) override {
    return std::make_unique<BracesExporter>(AModel, AOptions);
  }
  IntfPtr<IdxExporter> GetDocumentExporter() override {
    return IntfPtr<IdxExporter>(new TestExporter(F::Rtf, &TdxFileDialogFilter::RtfFiles(), false));
  }
};

struct ContentLoadingTest : ::testing::Test {
  // The formats are registered before the model is constructed, so they are in place when the
  // model sets up or asks for its managers.
  void SetUp() override {
    TdxImportFileFormats::RegisterFileFormat<BracesImportFormat>();
    TdxExportFileFormats::RegisterFileFormat<BracesExportFormat>();
    Exports() = 0;
    Reads() = 0;
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  }
  // The model goes first, while its formats are still registered. The registry outlives the
  // fixture, so entries left here would reach the next test.
  void TearDown() override {
    Model.reset();
    TdxImportFileFormats::UnRegisterFileFormat(F::Rtf);
    TdxExportFileFormats::UnRegisterFileFormat(F::Rtf);
  }
  // Passes an empty file name, so these loads carry only bytes and a format. Rejected content
  // shows as a false result, not as an exception.
  bool Load(std::string_view ABytes) {
    MemoryStream stream(std::vector<uint8_t>(ABytes.begin(), ABytes.end()));
    return Model->LoadDocument(stream, F::Rtf, u"");
  }
  TdxCustomInternalAPI* Api() const { return Model->InternalAPI(); }

  std::unique_ptr<TdxDocumentModel> Model;
};

// A load keeps the font its file names, whether or not the document
// substitutes fonts: a sign the font lacks is drawn by a face the layout
// finds on each machine, and no face name of the machine goes into the
// model (it used to, and the same file loaded into different models).
TEST_F(ContentLoadingTest, ALoadKeepsTheFontsOfItsFileWhereTheFontLacksCharacters) {
  // The cast leaves out runs that are not text, such as paragraph marks. What remains is one font
  // name for each text run, so both a changed name and an extra split show up in the comparison.
  auto textRuns = [&] {
    std::vector<String> fonts;
    TdxPieceTable* main = Model->MainPieceTable();
    for (int32_t i = 0; i < main->Runs()->Count(); ++i)
      if (dynamic_cast<TdxTextRun*>(main->Runs()->GetItem(i)))
        fonts.push_back(main->Runs()->GetItem(i)->FontName());
    return fonts;
  };
  // The two card suit signs stand in the middle on purpose: a font stored for them alone would cut
  // the text into "{ab", the signs and "cd}", giving three entries instead of one.
  const std::string bytes = ToUtf8(String(u"{ab\u2660\u2663cd}"));
  // The load without substitution comes first and gives the list that the second load has to
  // match.
  Model->BehaviorOptions()->SetUseFontSubstitution(false);
  ASSERT_TRUE(Load(bytes));
  const std::vector<String> plain = textRuns();
  EXPECT_EQ(plain.size(), 1u);
  Model->BehaviorOptions()->SetUseFontSubstitution(true);
  ASSERT_TRUE(Load(bytes));
  EXPECT_EQ(textRuns(), plain);
}

TEST_F(ContentLoadingTest, AnExporterLeavesTheManagerAloneOrWithTheRest) {
  auto* manager = dynamic_cast<TdxDocumentExportManagerService*>(Model->GetExportManagerService());
  ASSERT_TRUE(manager);
  IdxExporter* rtf = manager->GetExporter(F::Rtf);
  ASSERT_TRUE(rtf);
  // A reference of the test's own keeps the exporter alive once the manager gives it up. Without
  // it, rtf could dangle before it is registered again and compared.
  IntfPtr<IdxExporter> kept(rtf);
  // Unregistering null must be a no-op: the registered exporter is still found afterwards.
  manager->UnregisterExporter(nullptr);
  EXPECT_EQ(manager->GetExporter(F::Rtf), rtf);
  manager->UnregisterExporter(rtf);
  EXPECT_EQ(manager->GetExporter(F::Rtf), nullptr);
  manager->RegisterExporter(kept.Get());
  EXPECT_EQ(manager->GetExporter(F::Rtf), rtf);
  manager->UnregisterAllExporters();
  EXPECT_TRUE(manager->GetExporters().empty());
}

TEST_F(ContentLoadingTest, RtfTextIsExportedOnceUntilTheDocumentChanges) {
  Model->MainPieceTable()->InsertText(0, u"ab", false);
  EXPECT_EQ(Api()->RtfText(), u"{ab}");
  EXPECT_EQ(Api()->RtfText(), u"{ab}");
  // Two reads and one export: the second read is answered from the text kept by the first. The
  // insert below makes that text stale, so the next read raises the count to 2.
  EXPECT_EQ(Exports(), 1);
  Model->MainPieceTable()->InsertText(2, u"c", false);
  EXPECT_EQ(Api()->RtfText(), u"{abc}");
  EXPECT_EQ(Exports(), 2);
  // Writing the content just read changes nothing.
  Api()->SetRtfText(u"{abc}");
  // Still modified from the inserts above. A real load would have cleared the flag, as "{xy}" does
  // next, so this shows that equal text is not loaded.
  EXPECT_TRUE(Model->Modified());
  Api()->SetRtfText(u"{xy}");
  EXPECT_EQ(MainText(*Model), u"{xy}");
  EXPECT_FALSE(Model->Modified());
}

TEST_F(ContentLoadingTest, ALoadReplacesTheDocumentAndReportsTheModifiedChange) {
  Model->MainPieceTable()->InsertText(0, u"old", false);
  int32_t modifiedChanged = 0;
  // Added after the insert, so the change that the insert itself causes is not counted.
  Model->ModifiedChanged().Add([&](void*, TdxEventArgs&) { ++modifiedChanged; });
  EXPECT_TRUE(Load("{new}"));
  EXPECT_EQ(Reads(), 1);
  EXPECT_EQ(MainText(*Model), u"{new}");
  EXPECT_FALSE(Model->Modified());
  EXPECT_FALSE(Model->History()->CanUndo());
  // A lower bound, as the test does not fix how many times a load reports the change.
  EXPECT_GE(modifiedChanged, 1);
}

// Guards against a failed load that replaced the open document by an empty
// one: unsaved work was lost and a later save wrote the empty document.
TEST_F(ContentLoadingTest, AFailedLoadLeavesTheDocumentAsItWas) {
  Model->MainPieceTable()->InsertText(0, u"keep", false);
  // The name and the format are set so that a failed load which took over its own empty file name
  // would be noticed below.
  Model->SetDocumentFileName(u"/tmp/keep.rtf");
  Model->SetDocumentFormat(F::Rtf);
  int32_t invalid = 0;
  Model->InvalidFormatException().Add(
      [&](void*, TdxRichEditInvalidFormatExceptionEventArgs&) { ++invalid; });
  EXPECT_FALSE(Load("!damaged"));
  EXPECT_EQ(invalid, 1);
  EXPECT_EQ(MainText(*Model), u"keep");
  // A successful load clears both this flag and the undo history, so their survival shows that the
  // document was not swapped and then refilled with the same text.
  EXPECT_TRUE(Model->Modified());
  EXPECT_TRUE(Model->History()->CanUndo());
  EXPECT_EQ(Model->DocumentFileName(), u"/tmp/keep.rtf");
  EXPECT_EQ(Model->DocumentFormat(), F::Rtf);
  // The reader begins setting content before it fails. An update left open on this model would
  // block it from then on.
  EXPECT_FALSE(Model->IsUpdateLocked());
  // Writing rejected content through the content interface is the same.
  Api()->SetRtfText(u"!again");
  // The handler added above is still attached, so the second rejection takes the count from 1 to
  // 2.
  EXPECT_EQ(invalid, 2);
  EXPECT_EQ(MainText(*Model), u"keep");
}

// A file larger than the memory the platform allows is refused before it is
// read, naming the file and the limit; the open document stays.
TEST_F(ContentLoadingTest, AFileTooLargeForMemoryIsNotRead) {
  // The process id keeps test processes that run at the same time from sharing one file.
  const auto name =
      std::filesystem::temp_directory_path() / ("zendrel-large-" + std::to_string(::getpid()));
  // The temporary stream is closed at the end of this statement, so all 4098 bytes are on disk
  // before the load. That is less than the limit of 8192 set below, so the refusal takes more into
  // account than the plain file size.
  std::ofstream(name, std::ios::binary) << "{" << std::string(4096, 'a') << "}";
  Model->MainPieceTable()->InsertText(0, u"keep", false);
  std::string message;
  Model->InvalidFormatException().Add(
      [&](void*, TdxRichEditInvalidFormatExceptionEventArgs& AArgs) {
        message = AArgs.Exception()->what();
      });
  SetMemoryLimit(8 * 1024);
  // Starts as true so that the check below passes only if LoadDocument itself returned false.
  bool loaded = true;
  {
    // The inner block closes the file before it is removed at the end of the test.
    FileStream stream(name.string(), FileMode::OpenRead);
    loaded = Model->LoadDocument(stream, F::Rtf, u"");
  }
  // Reset before the checks, so that neither they nor later tests run under the small limit.
  SetMemoryLimit(0);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(Reads(), 0);
  EXPECT_NE(message.find(name.string()), std::string::npos) << message;
  EXPECT_NE(message.find("8192"), std::string::npos) << message;
  EXPECT_EQ(MainText(*Model), u"keep");
  std::filesystem::remove(name);
}

// A load reads into a model of its own and then moves the content over
// (the bytes are read once): what the reader built must arrive whole.
class RichReader : public TdxDocumentModelImporter {
public:
  using TdxDocumentModelImporter::TdxDocumentModelImporter;

protected:
  // The stream is not looked at, so any bytes give the same document. The steps below depend on
  // their order, since each position counts what was inserted before it.
  void ImportCore(Stream&) override {
    ++Reads();
    auto model = static_cast<TdxDocumentModel*>(DocumentModel());
    model->BeginSetContent();
    TdxPieceTable* main = model->MainPieceTable();
    main->InsertText(0, u"abcd", false);
    // "abcd" fills positions 0 to 3, so the paragraph mark lands at 4 and "ef" starts at 5.
    main->InsertParagraph(4, false);
    main->InsertText(5, u"ef", false);
    // Splits "abcd" after "b", leaving the paragraphs "ab", "cd" and "ef" in two sections. Run 0
    // is now just "ab", so the bold set next does not reach "cd", and paragraph 1 is "cd".
    model->InsertSection(2, false);
    main->Runs()->GetItem(0)->SetFontBold(true);
    auto style = std::make_unique<TdxParagraphStyle>(model, nullptr, u"Quote");
    // Must come before the style is moved into the collection below, as the local pointer is empty
    // afterwards.
    style->CharacterProperties()->SetFontItalic(true);
    main->Paragraphs()->GetItem(1)->SetParagraphStyleIndex(
        model->ParagraphStyles()->AddNewStyle(std::move(style)));
    // The variable, the page width and the password are not part of the text, so a transfer that
    // carried over text and formatting alone would lose them.
    model->Variables()->Add(u"v", TValue(String(u"1")));
    model->Sections()->Last()->Page()->SetWidth(5000);
    model->GetEncryptionProperties()->SetPassword(u"secret");
    model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
  }
  void ThrowInvalidFile() override { throw EdxRichEditArgumentException(u"Invalid file"); }
};

using RichImportFormat = ReaderLikeFormat<F::Html, TdxHtmlDocumentImporterOptions, RichReader>;

TEST_F(ContentLoadingTest, WhatTheReaderBuiltArrivesWholeFromOneReading) {
  TdxImportFileFormats::RegisterFileFormat<RichImportFormat>();
  Model->MainPieceTable()->InsertText(0, u"old", false);
  int32_t cleared = 0;
  int32_t updates = 0;
  // Both handlers are added after the insert, so they count what the load causes and nothing else.
  Model->DocumentCleared().Add([&](void*, TdxEventArgs&) { ++cleared; });
  Model->EndDocumentUpdate().Add([&](void*, TdxDocumentUpdateCompleteEventArgs&) { ++updates; });
  MemoryStream stream(std::vector<uint8_t>{'x'});
  std::unique_ptr<TdxHtmlDocumentImporterOptions> options =
      Construct<TdxHtmlDocumentImporterOptions>();
  // Goes through LoadContent with options of its own, because the Load helper is tied to Rtf.
  EXPECT_TRUE(DocumentFormats()->LoadContent(*Model, F::Html, stream, options.get()));
  // Withdrawn before the checks, because the ASSERT below can leave the test early and would
  // otherwise leave the Html entry behind.
  TdxImportFileFormats::UnRegisterFileFormat(F::Html);
  EXPECT_EQ(Reads(), 1);
  TdxPieceTable* main = Model->MainPieceTable();
  EXPECT_EQ(MainText(*Model), u"ab\r\ncd\r\nef");
  EXPECT_EQ(Model->Sections()->Count(), 2);
  EXPECT_TRUE(main->Runs()->GetItem(0)->FontBold());
  EXPECT_FALSE(main->Runs()->GetItem(1)->FontBold());
  // The index is looked up in the receiving model's own styles, so it has to be valid there and
  // not just in the model the reader filled.
  TdxParagraphStyle* style =
      Model->ParagraphStyles()->GetItem(main->Paragraphs()->GetItem(1)->ParagraphStyleIndex());
  EXPECT_EQ(style->StyleName(), u"Quote");
  // The reader set italic on the style, not on a run. This holds only if the run still gets its
  // formatting through the paragraph's style.
  EXPECT_TRUE(main->Runs()->GetItem(main->Paragraphs()->GetItem(1)->FirstRunIndex())->FontItalic());
  ASSERT_NE(Model->Variables()->GetValue(u"v"), nullptr);
  EXPECT_EQ(Model->Sections()->Last()->Page()->Width(), 5000);
  EXPECT_EQ(Model->GetEncryptionProperties()->Password(), u"secret");
  EXPECT_FALSE(Model->Modified());
  EXPECT_FALSE(Model->History()->CanUndo());
  EXPECT_EQ(Model->Selection()->End(), 0);
  EXPECT_EQ(cleared, 1);
  // Moving the content over must look like a single update to listeners, however many parts are
  // transferred.
  EXPECT_EQ(updates, 1);
}

// A load reads with the reader of the importer the model's manager holds:
// it used to look the format up again in the registry and read with that
// format's reader, whatever importer the model had.
TEST_F(ContentLoadingTest, ALoadReadsWithTheImporterTheModelHolds) {
  auto* manager = dynamic_cast<IdxImportManagerService*>(Model->GetImportManagerService());
  ASSERT_TRUE(manager);
  // Removes the importer from this model's manager alone. The registry still offers the braces
  // reader for Rtf, so the text found at the end tells which of the two was asked.
  manager->UnregisterImporter(manager->GetImporter(F::Rtf));
  IntfPtr<IdxImporter> own(new ReaderLikeFormat<F::Rtf, TdxRtfDocumentImporterOptions, RichReader>);
  manager->RegisterImporter(own.Get());
  // The braces reader would accept this input and leave "{braces}" as the text, so the fixed text
  // of RichReader can come only from the importer registered above.
  ASSERT_TRUE(Load("{braces}"));
  EXPECT_EQ(MainText(*Model), u"ab\r\ncd\r\nef");
}

// The model's factories make the registered reader and writer of the format
// they are asked for; a format without one gives no reader.
TEST_F(ContentLoadingTest, TheModelsFactoriesMakeTheReaderAndWriterOfTheFormatAsked) {
  auto* api = dynamic_cast<TdxInternalAPI*>(Api());
  ASSERT_TRUE(api);
  std::unique_ptr<TdxRtfDocumentImporterOptions> readOptions =
      Construct<TdxRtfDocumentImporterOptions>();
  std::unique_ptr<IdxDocumentContentImporter> importer =
      api->ImporterFactory()->CreateImporter(Model.get(), F::Rtf, readOptions.get());
  ASSERT_TRUE(importer);
  MemoryStream stream(std::vector<uint8_t>{'{', 'a', 'b', '}'});
  // Here the importer fills the fixture's model directly, without LoadDocument around it.
  importer->ImportFrom(stream);
  EXPECT_EQ(MainText(*Model), u"{ab}");
  EXPECT_FALSE(api->ImporterFactory()->CreateImporter(Model.get(), F::Doc, readOptions.get()));
  std::unique_ptr<TdxRtfDocumentExporterOptions> writeOptions =
      Construct<TdxRtfDocumentExporterOptions>();
  // The text is already "{ab}" with its braces, so the writer's own pair makes them double.
  EXPECT_EQ(api->ExporterFactory()
                ->CreateExporter(Model.get(), F::Rtf, writeOptions.get())
                ->ExportSaveMemory(),
            u"{{ab}}");
}

} // namespace
} // namespace zendrel::test
