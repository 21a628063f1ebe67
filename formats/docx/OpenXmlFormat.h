// The DOCX format as the import registry sees it: the importer every load
// creates, the rating of unknown streams and the options and filter of the
// open dialog.
#pragma once

#include <memory>

#include "formats/FileFormats.h"
#include "formats/ImportManagerService.h"

namespace zendrel {

class TdxImportOpenXmlFormat : public TdxImportFileFormat {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override {
    return TdxRichEditDocumentFormat::OpenXml;
  }
  std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxDocumentModel* ADocumentModel,
                                                        IdxImporterOptions* AOptions) override;
  IntfPtr<IdxImporter> GetDocumentImporter() override;
};

class TdxOpenXmlDocumentImporter : public InterfacedObject,
                                   public IdxImporter,
                                   public IdxFormatRatingCalculator {
public:
  TdxRichEditDocumentFormat Format() override { return TdxRichEditDocumentFormat::OpenXml; }
  const TdxFileDialogFilter* Filter() override;
  std::unique_ptr<TdxDocumentImporterOptions> SetupLoading() override;
  // Through the model's content loader; true.
  bool LoadDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                    IdxImporterOptions* AOptions) override;
  // For a stream starting with "PK": the number of its entries whose name
  // holds ".rels" or "document.xml" (letter case ignored); 0 for anything
  // else, a damaged archive too. The position is left where it was.
  int32_t Calculate(Stream& AStream) override;
};

// Registers the import format once (building the reader's value and
// handler tables; a name given twice fails here); the matching
// unregistration removes it when the last registration is undone.
void RegisterDocxFormat();
void UnregisterDocxFormat();

} // namespace zendrel
