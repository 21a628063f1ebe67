// Test formats the registries and managers are exercised with, and a
// scripted stand-in for the application's dialogs.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/FileDialogs.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/ExportOptions.h"
#include "engine/options/ImportOptions.h"
#include "formats/ExportManagerService.h"
#include "formats/FileDialogFilter.h"
#include "formats/FileFormats.h"
#include "formats/ImportManagerService.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"

namespace zendrel::test {

// What the last importer or exporter of a test format was given.
struct TFormatLog {
  String SourceUri;
  String TargetUri;
  // Written only when the options are of the Rtf type. Otherwise it keeps its earlier value.
  bool SuppressLastParagraphDelete = false;
  int32_t Loads = 0;
  // Counts attempts, not successes: a save that fails half-way is included.
  int32_t Saves = 0;
};
// The static inside an inline function gives one log to all the test sources that include this
// header. It survives from test to test until TestFormatsScope replaces it.
inline TFormatLog& FormatLog() {
  static TFormatLog log;
  return log;
}

// An importer of any format; rates streams that start with ASignature.
class TestImporter : public InterfacedObject, public IdxImporter, public IdxFormatRatingCalculator {
public:
  // AFilter is kept as a bare pointer, so the filter must outlive the importer, and it may be
  // null. An empty ASignature makes the importer rate every stream 0.
  TestImporter(TdxRichEditDocumentFormat AFormat, const TdxFileDialogFilter* AFilter,
               std::vector<uint8_t> ASignature)
      : FFormat(AFormat), FFilter(AFilter), FSignature(std::move(ASignature)) {}

  TdxRichEditDocumentFormat Format() override { return FFormat; }
  const TdxFileDialogFilter* Filter() override { return FFilter; }
  // Rtf options are returned whatever the format is, so that LoadDocument has a flag to record.
  std::unique_ptr<TdxDocumentImporterOptions> SetupLoading() override {
    return Construct<TdxRtfDocumentImporterOptions>();
  }
  // Reads nothing from the stream and reports success, so tests can load from an empty one.
  // AOptions is used without a null check.
  bool LoadDocument(TdxDocumentModel*, Stream&, IdxImporterOptions* AOptions) override {
    FormatLog().SourceUri = AOptions->SourceUri();
    if (auto rtf = dynamic_cast<TdxRtfDocumentImporterOptions*>(AOptions))
      FormatLog().SuppressLastParagraphDelete = rtf->SuppressLastParagraphDelete();
    ++FormatLog().Loads;
    return true;
  }
  // Without a signature the stream is not touched and the rating is 0, the same as for a mismatch.
  // With one, a match at the current position gives 32767.
  int32_t Calculate(Stream& AStream) override {
    if (FSignature.empty())
      return 0;
    TdxStreamSignatureHelper helper(&AStream);
    // Reading moves the stream: the manager must put it back.
    std::vector<uint8_t> sink(3);
    // The answer is taken before the extra read, which would otherwise shift the bytes being
    // compared.
    const bool match = helper.CheckSignature(FSignature);
    AStream.Read(sink.data(), 3);
    return match ? 32767 : 0;
  }

private:
  TdxRichEditDocumentFormat FFormat;
  const TdxFileDialogFilter* FFilter;
  std::vector<uint8_t> FSignature;
};

// Writes "<format number>" and can be told to fail half-way.
class TestExporter : public InterfacedObject, public IdxExporter {
public:
  TestExporter(TdxRichEditDocumentFormat AFormat, const TdxFileDialogFilter* AFilter,
               bool ASupportsEncryption)
      : FFormat(AFormat), FFilter(AFilter), FSupportsEncryption(ASupportsEncryption) {}

  // Static because the registered format creates the exporters and a test has none at hand to
  // configure. The switch affects the exporters of every format and stays set until it is cleared,
  // which TestFormatsScope does at its start.
  static bool& FailHalfWay() {
    static bool fail = false;
    return fail;
  }

  TdxRichEditDocumentFormat Format() override { return FFormat; }
  const TdxFileDialogFilter* Filter() override { return FFilter; }
  bool SupportsEncryption() override { return FSupportsEncryption; }
  std::unique_ptr<TdxDocumentExporterOptions> SetupSaving() override {
    return Construct<TdxRtfDocumentExporterOptions>();
  }
  // The target and the count are recorded before any byte is written, so the log also covers a
  // save that throws.
  bool SaveDocument(TdxDocumentModel*, Stream& AStream, IdxExporterOptions* AOptions) override {
    FormatLog().TargetUri = AOptions->TargetUri();
    ++FormatLog().Saves;
    // The number becomes one character, which is a digit only for format values 0 to 9. Rtf, with
    // value 2, gives "new2".
    const uint8_t bytes[] = {'n', 'e', 'w', static_cast<uint8_t>('0' + uint8_t(FFormat))};
    // The four bytes go out in two halves so that a failure falls between them, with "ne" already
    // in the stream.
    AStream.WriteBuffer(bytes, 2);
    if (FailHalfWay())
      throw EWriteError(u"disk full");
    AStream.WriteBuffer(bytes + 2, 2);
    return true;
  }

private:
  TdxRichEditDocumentFormat FFormat;
  const TdxFileDialogFilter* FFilter;
  bool FSupportsEncryption;
};

inline std::vector<uint8_t> RtfSignature() {
  return {'{', '\\', 'r', 't', 'f'};
}

// Formats without a case share the Empty() filter, so the result is never null. The pointers refer
// to the shared filters and must not be deleted.
template <TdxRichEditDocumentFormat F>
const TdxFileDialogFilter* FilterOf() {
  switch (F) {
  case TdxRichEditDocumentFormat::PlainText:
    return &TdxFileDialogFilter::TextFiles();
  case TdxRichEditDocumentFormat::Rtf:
    return &TdxFileDialogFilter::RtfFiles();
  case TdxRichEditDocumentFormat::OpenXml:
    return &TdxFileDialogFilter::DocxFiles();
  case TdxRichEditDocumentFormat::Html:
    return &TdxFileDialogFilter::HtmlFiles();
  default:
    return &TdxFileDialogFilter::Empty();
  }
}

// RegisterFileFormat takes a type and no arguments, so the format has to be part of the type: each
// value of F yields a class of its own to register.
template <TdxRichEditDocumentFormat F>
class TestImportFormat : public InterfacedObject, public TdxImportFileFormat {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override { return F; }
  // The tests load through the importer from GetDocumentImporter, so there is no model importer to
  // offer here.
  std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxDocumentModel*,
                                                        IdxImporterOptions*) override {
    return nullptr;
  }
  // Makes a new importer on each call. Rtf alone gets a signature, so it is the one test format
  // that detection can recognise by content.
  IntfPtr<IdxImporter> GetDocumentImporter() override {
    return IntfPtr<IdxImporter>(new TestImporter(
        F, FilterOf<F>(),
        F == TdxRichEditDocumentFormat::Rtf ? RtfSignature() : std::vector<uint8_t>()));
  }
};

template <TdxRichEditDocumentFormat F>
class TestExportFormat : public InterfacedObject, public TdxExportFileFormat {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override { return F; }
  std::unique_ptr<TdxCustomDocumentModelExporter> GetExporter(TdxDocumentModel*,
                                                              IdxExporterOptions*) override {
    return nullptr;
  }
  // OpenXml is the one format created with encryption support, which the password test relies on.
  IntfPtr<IdxExporter> GetDocumentExporter() override {
    return IntfPtr<IdxExporter>(
        new TestExporter(F, FilterOf<F>(), F == TdxRichEditDocumentFormat::OpenXml));
  }
};

// Answers dialogs and the question as a test script says.
class ScriptedDialogs : public InterfacedObject, public IdxFileDialogService {
public:
  // Until a test installs its own handler, both dialogs behave as if dismissed. A handler gets the
  // dialog by reference and passes the user's choice back through FileName and FilterIndex.
  std::function<bool(TdxFileDialog&)> Open = [](TdxFileDialog&) { return false; };
  std::function<bool(TdxFileDialog&)> Save = [](TdxFileDialog&) { return false; };
  bool Answer = false;
  int32_t Questions = 0;

  bool ExecuteOpenDialog(TdxFileDialog& ADialog, void*) override { return Open(ADialog); }
  bool ExecuteSaveDialog(TdxFileDialog& ADialog, void*) override { return Save(ADialog); }
  // Counts the question and ignores its text, so tests can check how often it was asked but not
  // its wording.
  bool ConfirmWarning(const String&) override {
    ++Questions;
    return Answer;
  }
};

// Registers text, RTF, DOCX and HTML test formats for one test and removes
// them afterwards.
class TestFormatsScope {
public:
  // Has to run before the model under test is made, since a model takes its importers from the
  // registries at that point. It also clears the log and the failure switch that an earlier test
  // may have left.
  TestFormatsScope() {
    using F = TdxRichEditDocumentFormat;
    Register<F::PlainText>();
    Register<F::Rtf>();
    Register<F::OpenXml>();
    Register<F::Html>();
    FormatLog() = TFormatLog();
    TestExporter::FailHalfWay() = false;
  }
  // Removes the import and the export side of each format, so a model made afterwards finds none
  // of them. Clearing the dialog service keeps later tests from reaching this test's script.
  ~TestFormatsScope() {
    for (auto format : {TdxRichEditDocumentFormat::PlainText, TdxRichEditDocumentFormat::Rtf,
                        TdxRichEditDocumentFormat::OpenXml, TdxRichEditDocumentFormat::Html}) {
      TdxImportFileFormats::UnRegisterFileFormat(format);
      TdxExportFileFormats::UnRegisterFileFormat(format);
    }
    SetFileDialogService(nullptr);
  }

private:
  // Both sides are registered together, so a format that can be loaded can be saved as well.
  template <TdxRichEditDocumentFormat F>
  void Register() {
    TdxImportFileFormats::RegisterFileFormat<TestImportFormat<F>>();
    TdxExportFileFormats::RegisterFileFormat<TestExportFormat<F>>();
  }
};

} // namespace zendrel::test
