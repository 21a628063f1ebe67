// The DOC format's entry for the import and export framework: its filter,
// format and options, and a save handed to the document model. It joins the
// export manager together with the DOC writer; until then .doc is not
// offered for saving.
#pragma once

#include "formats/ExportManagerService.h"

namespace zendrel {

class TdxDocDocumentExporter : public InterfacedObject, public IdxExporter {
public:
  const TdxFileDialogFilter* Filter() override;
  TdxRichEditDocumentFormat Format() override { return TdxRichEditDocumentFormat::Doc; }
  // .doc files are written without encryption.
  bool SupportsEncryption() override { return false; }
  std::unique_ptr<TdxDocumentExporterOptions> SetupSaving() override;
  // Through the model's content saver; true.
  bool SaveDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                    IdxExporterOptions* AOptions) override;
};

} // namespace zendrel
