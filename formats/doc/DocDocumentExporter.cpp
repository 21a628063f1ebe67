#include "formats/doc/DocDocumentExporter.h"

#include "engine/model/DocumentModel.h"
#include "engine/options/ExportOptions.h"
#include "formats/FileDialogFilter.h"
#include "formats/FileFormats.h"
#include "platform/core/Construct.h"

namespace zendrel {

const TdxFileDialogFilter* TdxDocDocumentExporter::Filter() {
  return &TdxFileDialogFilter::DocFiles();
}

std::unique_ptr<TdxDocumentExporterOptions> TdxDocDocumentExporter::SetupSaving() {
  return Construct<TdxDocDocumentExporterOptions>();
}

bool TdxDocDocumentExporter::SaveDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                                          IdxExporterOptions* AOptions) {
  auto options = dynamic_cast<TdxDocDocumentExporterOptions*>(AOptions);
  TdxExportFileFormats::SaveContent(TdxRichEditDocumentFormat::Doc, ADocumentModel, AStream,
                                    options);
  return true;
}

} // namespace zendrel
