// The RTF format as the import registry sees it: the importer every load,
// RtfText and RTF paste create, the rating of unknown streams and the
// options and filter of the open dialog.
#pragma once

#include <memory>

#include "engine/options/ImportOptions.h"
#include "formats/FileFormats.h"
#include "formats/ImportManagerService.h"
#include "formats/ModelContentImporter.h"

namespace zendrel {

class TdxImportRtfFormat : public TdxImportFileFormat {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override {
    return TdxRichEditDocumentFormat::Rtf;
  }
  std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxDocumentModel* ADocumentModel,
                                                        IdxImporterOptions* AOptions) override;
  IntfPtr<IdxImporter> GetDocumentImporter() override;
};

class TdxRtfDocumentImporter : public TdxModelContentImporterOf<TdxRtfDocumentImporterOptions>,
                               public IdxFormatRatingCalculator {
public:
  TdxRichEditDocumentFormat Format() override { return TdxRichEditDocumentFormat::Rtf; }
  const TdxFileDialogFilter* Filter() override;
  std::unique_ptr<TdxDocumentImporterOptions> SetupLoading() override;
  // 32767 when the stream, from its position on, starts with "{\rtf"
  // (exactly that case), else 0; the position is left where it was.
  int32_t Calculate(Stream& AStream) override;

protected:
  // The reader and the takeover run in one batch.
  TdxLoadRules LoadRules() const override { return {true, false, false}; }
};

// Registers the import and export formats once (building the reader's
// keyword tables);
// the matching unregistration removes it when the last registration is
// undone.
void RegisterRtfFormat();
void UnregisterRtfFormat();

} // namespace zendrel
