// The one road by which a document is written: the helper finds the
// format's exporter in the model's export manager, asks the protection
// question where it applies, prepares the exporter's options from the
// model's stored export options, lets the model prepare its content and the
// exporter write. Writing to a file goes through a temporary file beside the
// target, so a refused question or a failed write leaves the target as it
// was.
#pragma once

#include <memory>

#include "engine/base/DocumentFormat.h"
#include "engine/model/DocumentHelpers.h"
#include "formats/ExportManagerService.h"
#include "formats/FileFormats.h"

namespace zendrel {

class IdxExporterOptions;
class IdxExportManagerService;
class Stream;
class TdxFileDialogFilterCollection;
class TextEncoding;
struct TdxFileDialog;

class TdxDocumentExportHelper : public TdxImportExportHelper {
public:
  explicit TdxDocumentExportHelper(TdxDocumentModel* ADocumentModel);

  TdxDocumentModel* DocumentModel() const;

  // The exporter's answer. An unknown format or a missing manager raises
  // "File format is not supported"; a refused protection question raises
  // EAbort before anything is written.
  bool Export(Stream& AStream, TdxRichEditDocumentFormat AFormat, const String& ATargetUri,
              IdxExportManagerService* AExportManagerService,
              const TextEncoding* AEncoding = nullptr);
  // Writes the file through a temporary file in the target's folder that
  // replaces the target (keeping its permissions) only once it is complete;
  // on any failure the temporary file is removed and the target is left
  // byte for byte as it was. The question is asked before any file is made.
  bool ExportToFile(const String& AFileName, TdxRichEditDocumentFormat AFormat,
                    IdxExportManagerService* AExportManagerService,
                    const TextEncoding* AEncoding = nullptr);
  // The exporter whose filter names the file's extension, or null.
  static IdxExporter* ExporterForFileName(const String& AFileName,
                                          IdxExportManagerService* AExportManagerService);
  // Null when the user cancels.
  std::unique_ptr<TdxExportTarget>
  InvokeExportDialog(void* AParent, IdxExportManagerService* AExportManagerService);

  [[noreturn]] void ThrowUnsupportedFormatException() override;

  int32_t GetFilterIndex(const TdxExporterList& AExporters);
  std::unique_ptr<TdxFileDialogFilterCollection>
  CreateExportFilters(const TdxExporterList& AExporters);
  TdxFileDialog CreateSaveFileDialog(const TdxFileDialogFilterCollection& AFilters,
                                     int32_t AFilterIndex);
  String GetInitialDirectory(const String& AFileName);
  String GetFileNameWithoutExtension(const String& AFileName);

protected:
  virtual void ApplyEncoding(IdxExporterOptions* AOptions, const TextEncoding& AEncoding);
  virtual TdxRichEditDocumentFormat GetDefaultFormat();
  virtual String GetDefaultFileName();
  virtual IdxExporterOptions* GetPredefinedOptions(TdxRichEditDocumentFormat AFormat);
  virtual void BeforeExport(TdxRichEditDocumentFormat AFormat);

private:
  IdxExporter* GetExporterOrThrow(TdxRichEditDocumentFormat AFormat,
                                  IdxExportManagerService* AExportManagerService);
  // Asks when the document has an encryption password and the exporter
  // cannot keep it; EAbort unless the answer is Yes.
  void ConfirmProtectionLoss(IdxExporter* AExporter);
  bool ExportCore(IdxExporter* AExporter, Stream& AStream, TdxRichEditDocumentFormat AFormat,
                  const String& ATargetUri, const TextEncoding* AEncoding);
};

} // namespace zendrel
