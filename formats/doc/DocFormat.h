// The Word 97-2003 format, one object for the registries: its import side
// (the reader every load of a .doc file runs, the rating of unknown
// streams, the options and filter of the open dialog) and its export side
// (DocDocumentExporter.h).
#pragma once

#include <memory>

#include "engine/options/ImportOptions.h"
#include "formats/ModelContentImporter.h"
#include "formats/doc/DocDocumentExporter.h"

namespace zendrel {

class TdxDocDocumentImporter : public TdxModelContentImporterOf<TdxDocDocumentImporterOptions>,
                               public IdxFormatRatingCalculator {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override {
    return TdxRichEditDocumentFormat::Doc;
  }
  std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxDocumentModel* ADocumentModel,
                                                        IdxImporterOptions* AOptions) override;
  const TdxFileDialogFilter* Filter() override;
  std::unique_ptr<TdxDocumentImporterOptions> SetupLoading() override;
  // 32767 for a compound file (any compound file), else 0; the position is
  // left where it was.
  int32_t Calculate(Stream& AStream) override;

protected:
  // A password that does not open the file reaches the caller.
  TdxLoadRules LoadRules() const override { return {false, true, false}; }
};

using TdxDocFormat = TdxFileFormat<TdxDocDocumentImporter, TdxDocDocumentExporter>;

// Registers the reader and the writer once; the matching unregistration
// removes both when the last registration is undone.
void RegisterDocFormat();
void UnregisterDocFormat();

} // namespace zendrel
