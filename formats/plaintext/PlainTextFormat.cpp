#include "formats/plaintext/PlainTextFormat.h"

#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/options/ExportOptions.h"
#include "engine/options/ImportOptions.h"
#include "formats/FileDialogFilter.h"
#include "formats/plaintext/PlainTextExporter.h"
#include "platform/Construct.h"
#include "platform/Encoding.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"

namespace zendrel {

IntfPtr<IdxImporter> TdxImportPlainTextFormat::GetDocumentImporter() {
  return IntfPtr<IdxImporter>(new TdxPlainTextDocumentImporter);
}

std::unique_ptr<TdxCustomDocumentModelExporter>
TdxExportPlainTextFormat::GetExporter(TdxDocumentModel* ADocumentModel,
                                      IdxExporterOptions* AOptions) {
  return std::make_unique<TdxPlainTextExporter>(ADocumentModel, AOptions);
}

IntfPtr<IdxExporter> TdxExportPlainTextFormat::GetDocumentExporter() {
  return IntfPtr<IdxExporter>(new TdxPlainTextDocumentExporter);
}

const TdxFileDialogFilter* TdxPlainTextDocumentImporter::Filter() {
  return &TdxFileDialogFilter::TextFiles();
}

std::unique_ptr<TdxDocumentImporterOptions> TdxPlainTextDocumentImporter::SetupLoading() {
  return Construct<TdxPlainTextDocumentImporterOptions>();
}

bool TdxPlainTextDocumentImporter::LoadDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                                                IdxImporterOptions* AOptions) {
  auto options = dynamic_cast<TdxPlainTextDocumentImporterOptions*>(AOptions);
  if (!options)
    throw EInvalidOperation(u"Invalid class typecast");
  return ADocumentModel->InternalAPI()->LoadDocumentPlainTextContent(AStream, options);
}

int32_t TdxPlainTextDocumentImporter::Calculate(Stream& AStream) {
  auto file = dynamic_cast<FileStream*>(&AStream);
  if (!file)
    return 0;
  const std::string& name = file->FileName();
  const size_t dot = name.find_last_of('.');
  const size_t slash = name.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return 0;
  return name.compare(dot, std::string::npos, ".txt") == 0 ? 32767 : 0;
}

const TdxFileDialogFilter* TdxPlainTextDocumentExporter::Filter() {
  return &TdxFileDialogFilter::TextFiles();
}

std::unique_ptr<TdxDocumentExporterOptions> TdxPlainTextDocumentExporter::SetupSaving() {
  return Construct<TdxPlainTextDocumentExporterOptions>();
}

bool TdxPlainTextDocumentExporter::SaveDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                                                IdxExporterOptions* AOptions) {
  auto options = dynamic_cast<TdxPlainTextDocumentExporterOptions*>(AOptions);
  if (!options)
    throw EInvalidOperation(u"Invalid class typecast");
  SaveDocumentPlainTextContent(ADocumentModel, AStream, options);
  return true;
}

void SaveDocumentPlainTextContent(TdxDocumentModel* ADocumentModel, Stream& AStream,
                                  TdxPlainTextDocumentExporterOptions* AOptions) {
  ADocumentModel->RaiseBeforeExport(TdxRichEditDocumentFormat::PlainText, AOptions);
  ADocumentModel->InternalAPI()->SaveDocumentPlainTextContent(AStream, AOptions);
  ADocumentModel->RaiseAfterExport();
}

namespace {

int32_t& RegistrationCount() {
  static int32_t count = 0;
  return count;
}

} // namespace

void RegisterPlainTextFormat() {
  if (RegistrationCount()++ > 0)
    return;
  TdxImportFileFormats::RegisterFileFormat<TdxImportPlainTextFormat>();
  TdxExportFileFormats::RegisterFileFormat<TdxExportPlainTextFormat>();
}

void UnregisterPlainTextFormat() {
  if (RegistrationCount() == 0 || --RegistrationCount() > 0)
    return;
  TdxImportFileFormats::UnRegisterFileFormat(TdxRichEditDocumentFormat::PlainText);
  TdxExportFileFormats::UnRegisterFileFormat(TdxRichEditDocumentFormat::PlainText);
}

} // namespace zendrel
