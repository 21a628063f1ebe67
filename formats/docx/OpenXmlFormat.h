// The DOCX format, one object for the registries: its import side (the
// reader every load runs, the rating of unknown streams, the options and
// filter of the open dialog) and its export side (the writer every save
// runs, with its options and the filter of the save dialog).
#pragma once

#include <memory>

#include "engine/options/ImportOptions.h"
#include "formats/FileFormats.h"
#include "formats/ModelContentImporter.h"

namespace zendrel {

class TdxOpenXmlDocumentImporter
    : public TdxModelContentImporterOf<TdxOpenXmlDocumentImporterOptions>,
      public IdxFormatRatingCalculator {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override {
    return TdxRichEditDocumentFormat::OpenXml;
  }
  std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxDocumentModel* ADocumentModel,
                                                        IdxImporterOptions* AOptions) override;
  const TdxFileDialogFilter* Filter() override;
  std::unique_ptr<TdxDocumentImporterOptions> SetupLoading() override;
  // For a stream starting with "PK": the number of its entries whose name
  // holds ".rels" or "document.xml" (letter case ignored); 0 for anything
  // else, a damaged archive too. The position is left where it was.
  int32_t Calculate(Stream& AStream) override;

protected:
  // A password that does not open the package reaches the caller; a
  // declined password prompt is no news for the model's listeners, yet no
  // load either: the caller would give the open document the file's name,
  // and the next save would overwrite the encrypted file.
  TdxLoadRules LoadRules() const override { return {false, true, true}; }
};

class TdxOpenXmlDocumentExporter : public TdxFormatExporter {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override {
    return TdxRichEditDocumentFormat::OpenXml;
  }
  std::unique_ptr<TdxCustomDocumentModelExporter>
  GetExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions) override;
  const TdxFileDialogFilter* Filter() override;
  // Packages with a password are written encrypted.
  bool SupportsEncryption() override { return true; }
  std::unique_ptr<TdxDocumentExporterOptions> SetupSaving() override;
  // Through the model's content saver; true.
  bool SaveDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                    IdxExporterOptions* AOptions) override;
};

using TdxOpenXmlFormat = TdxFileFormat<TdxOpenXmlDocumentImporter, TdxOpenXmlDocumentExporter>;

// Registers the format once (building the reader's value and
// handler tables; a name given twice fails here); the matching
// unregistration removes them when the last registration is undone.
void RegisterDocxFormat();
void UnregisterDocxFormat();

} // namespace zendrel
