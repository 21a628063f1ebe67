// The one road by which a document file is loaded: given a format the helper
// finds the format's importer in the model's import manager, prepares its
// options from the model's stored import options, the source address and an
// optional encoding, and runs it; given only a file name it chooses the
// importer by the file's extension; and it runs the open dialog.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/DocumentFormat.h"
#include "formats/FileFormats.h"
#include "platform/Interface.h"

namespace zendrel {

class IdxImporter;
class IdxImporterOptions;
class IdxImportManagerService;
class Stream;
class TdxFileDialogFilterCollection;
class TextEncoding;
struct TdxFileDialog;

// A file the user chose in the open dialog and the importer for it.
class TdxImportSource {
public:
  TdxImportSource(const String& AFileName, IdxImporter* AImporter);
  ~TdxImportSource();

  const String& FileName() const { return FFileName; }
  IdxImporter* Importer() const { return FImporter.Get(); }
  // The whole file in memory; EFileStreamError when it cannot be read.
  std::unique_ptr<Stream> GetStream() const;

private:
  String FFileName;
  IntfPtr<IdxImporter> FImporter;
};

class TdxDocumentImportHelper : public TdxImportExportHelper {
public:
  explicit TdxDocumentImportHelper(TdxDocumentModel* ADocumentModel);

  TdxDocumentModel* DocumentModel() const;

  // The importer's answer; a format without importer ("Undefined" too) or a
  // missing manager raises "File format is not supported".
  bool Import(Stream& AStream, TdxRichEditDocumentFormat AFormat, const String& ASourceUri,
              IdxImportManagerService* AImportManagerService,
              const TextEncoding* AEncoding = nullptr);
  // The importer the file name's extension names; otherwise, with
  // AUseFormatFallback, the plain-text importer; otherwise null.
  IdxImporter* AutodetectImporter(const String& AFileName,
                                  IdxImportManagerService* AImportManagerService,
                                  bool AUseFormatFallback);
  // False when no importer is chosen.
  bool ImportFromFileAutodetectFormat(const String& AFileName,
                                      IdxImportManagerService* AImportManagerService);
  // Null when the user cancels.
  std::unique_ptr<TdxImportSource>
  InvokeImportDialog(void* AParent, IdxImportManagerService* AImportManagerService);
  // By extension, else the importer at AFilterIndex of the list, else the
  // fallback format's importer.
  IdxImporter* ChooseImporter(const String& AFileName, int32_t AFilterIndex,
                              const std::vector<IntfPtr<IdxImporter>>& AImporters,
                              bool AUseFormatFallback);

  [[noreturn]] void ThrowUnsupportedFormatException() override;

  // The filters of the open dialog: all files, then one that collects every
  // importer extension, then a copy of each importer's filter. The dialog's
  // filter index counts these two first entries, so the importer of a chosen
  // filter sits OpenDialogFixedFilterCount places earlier in the importers.
  static constexpr int32_t OpenDialogFixedFilterCount = 2;
  std::unique_ptr<TdxFileDialogFilterCollection>
  CreateImportFilters(const TdxFileDialogFilterCollection& AImportersFilters);
  // The shared filters of the service's importers, not owned.
  std::unique_ptr<TdxFileDialogFilterCollection>
  CreateImportersFilters(const std::vector<IntfPtr<IdxImporter>>& AImporters);
  TdxFileDialog CreateOpenFileDialog(const TdxFileDialogFilterCollection& AFilters);

protected:
  virtual void ApplyEncoding(IdxImporterOptions* AOptions, const TextEncoding& AEncoding);
  virtual TdxRichEditDocumentFormat GetFallbackFormat() const;
  virtual TdxRichEditDocumentFormat GetUndefinedFormat() const;
  virtual IdxImporterOptions* GetPredefinedOptions(TdxRichEditDocumentFormat AFormat);
};

// The extension of a file name after its last dot, lower-cased, without the
// dot; empty when there is none.
String ExtractLowerCaseExtension(const String& AFileName);

} // namespace zendrel
