/*
 * Keeps the registry of exporters by format and implements the base of the model-level writers.
 * The manager fills itself from the registered export formats after construction; lookups then
 * return plain pointers backed by the references in its map.
 */
#include "formats/ExportManagerService.h"

#include <typeinfo>

#include "engine/base/Exceptions.h"
#include "engine/base/ProgressIndication.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModelBase.h"
#include "formats/FileFormats.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

TdxDocumentExportManagerService::TdxDocumentExportManagerService(ConstructKey) {}

// Registration waits until construction is over because RegisterNativeFormats is virtual: called
// from the constructor, it would miss a descendant's override.
void TdxDocumentExportManagerService::AfterConstruction() {
  RegisterNativeFormats();
}

void TdxDocumentExportManagerService::RegisterNativeFormats() {
  TdxExportFileFormats::RegisterDocumentExportFormats(this);
}

void TdxDocumentExportManagerService::RegisterExporter(IdxExporter* AExporter) {
  if (!AExporter)
    RaiseInvalidArgumentObject(u"AExporter", nullptr);
  IntfPtr<IdxExporter> keep(AExporter);
  // emplace leaves an existing entry alone, so after the exception the first exporter is still
  // registered.
  if (!FExporters.emplace(AExporter->Format(), keep).second)
    throw EListError(u"Duplicates not allowed");
}

void TdxDocumentExportManagerService::UnregisterExporter(IdxExporter* AExporter) {
  if (AExporter)
    FExporters.erase(AExporter->Format());
}

void TdxDocumentExportManagerService::UnregisterAllExporters() {
  FExporters.clear();
}

IdxExporter* TdxDocumentExportManagerService::GetExporter(TdxRichEditDocumentFormat AFormat) {
  auto found = FExporters.find(AFormat);
  return found == FExporters.end() ? nullptr : found->second.Get();
}

TdxExporterList TdxDocumentExportManagerService::GetExporters() {
  // The copied list holds its own references, so a caller can go through it while exporters are
  // being unregistered.
  TdxExporterList result;
  for (const auto& [format, exporter] : FExporters)
    result.push_back(exporter);
  return result;
}

TdxCustomDocumentModelExporter::TdxCustomDocumentModelExporter(
    TdxCustomDocumentModel* ADocumentModel, IdxExporterOptions* AOptions)
    : FDocumentModel(ADocumentModel), FOptions(AOptions) {
  // The check must precede the progress indication, which is built from the model.
  if (!ADocumentModel)
    RaiseArgumentNil(u"ADocumentModel");
  FProgressIndication = new TdxProgressIndication(ADocumentModel);
}

TdxCustomDocumentModelExporter::~TdxCustomDocumentModelExporter() = default;

TdxDocumentModelUnitConverter* TdxCustomDocumentModelExporter::UnitConverter() const {
  return FDocumentModel->UnitConverter();
}

std::unique_ptr<TdxChunkedStringBuilder> TdxCustomDocumentModelExporter::ExportSaveMemory() {
  throw ENotSupportedException(Format(u"%s doesn't implement ExportSaveMemory", {ClassName()}));
}

String TdxCustomDocumentModelExporter::ClassName() const {
  // typeid on *this gives the run-time class; the spelling of its name depends on the compiler.
  return FromAscii(typeid(*this).name());
}

} // namespace zendrel
