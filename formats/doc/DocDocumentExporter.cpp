/*
 * Supplies what the DOC format needs for export: the exporter object, the file dialog filter, a
 * fresh set of options, and a save that goes through SaveContent.
 */
#include "formats/doc/DocDocumentExporter.h"

#include "engine/model/DocumentModel.h"
#include "engine/options/ExportOptions.h"
#include "formats/FileDialogFilter.h"
#include "formats/doc/DocExporter.h"
#include "platform/core/Construct.h"

namespace zendrel {

std::unique_ptr<TdxCustomDocumentModelExporter>
TdxDocDocumentExporter::GetExporter(TdxDocumentModel* ADocumentModel,
                                    IdxExporterOptions* AOptions) {
  return std::make_unique<TdxDocExporter>(ADocumentModel, AOptions);
}

const TdxFileDialogFilter* TdxDocDocumentExporter::Filter() {
  return &TdxFileDialogFilter::DocFiles();
}

std::unique_ptr<TdxDocumentExporterOptions> TdxDocDocumentExporter::SetupSaving() {
  return Construct<TdxDocDocumentExporterOptions>();
}

bool TdxDocDocumentExporter::SaveDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                                          IdxExporterOptions* AOptions) {
  // Options that are null or of another type become a null pointer here, and SaveContent receives
  // that null instead of the caller's object.
  auto options = dynamic_cast<TdxDocDocumentExporterOptions*>(AOptions);
  SaveContent(ADocumentModel, AStream, options);
  return true;
}

} // namespace zendrel
