// The Word 97-2003 format as the import registry sees it: the importer
// every load of a .doc file creates, the rating of unknown streams and the
// options and filter of the open dialog.
#pragma once

#include <memory>

#include "engine/options/ImportOptions.h"
#include "formats/FileFormats.h"
#include "formats/ImportManagerService.h"
#include "formats/ModelContentImporter.h"

namespace zendrel {

class TdxImportDocFormat : public TdxImportFileFormat {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override {
    return TdxRichEditDocumentFormat::Doc;
  }
  std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxDocumentModel* ADocumentModel,
                                                        IdxImporterOptions* AOptions) override;
  IntfPtr<IdxImporter> GetDocumentImporter() override;
};

class TdxDocDocumentImporter : public TdxModelContentImporterOf<TdxDocDocumentImporterOptions>,
                               public IdxFormatRatingCalculator {
public:
  TdxRichEditDocumentFormat Format() override { return TdxRichEditDocumentFormat::Doc; }
  const TdxFileDialogFilter* Filter() override;
  std::unique_ptr<TdxDocumentImporterOptions> SetupLoading() override;
  // 32767 for a compound file (any compound file), else 0; the position is
  // left where it was.
  int32_t Calculate(Stream& AStream) override;

protected:
  // A password that does not open the file reaches the caller.
  TdxLoadRules LoadRules() const override { return {false, true, false}; }
};

// Registers the reader and the writer once; the matching unregistration
// removes both when the last registration is undone.
void RegisterDocFormat();
void UnregisterDocFormat();

} // namespace zendrel
