// The export side of the DOC format: its filter, format and options, the
// writer it runs and a save handed to the document model.
#pragma once

#include "formats/FileFormats.h"

namespace zendrel {

class TdxDocDocumentExporter : public TdxFormatExporter {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override {
    return TdxRichEditDocumentFormat::Doc;
  }
  std::unique_ptr<TdxCustomDocumentModelExporter>
  GetExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions) override;
  const TdxFileDialogFilter* Filter() override;
  // .doc files are written without encryption.
  bool SupportsEncryption() override { return false; }
  std::unique_ptr<TdxDocumentExporterOptions> SetupSaving() override;
  // Through the model's content saver; true.
  bool SaveDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                    IdxExporterOptions* AOptions) override;
};

} // namespace zendrel
