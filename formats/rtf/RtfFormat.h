// The RTF format, one object for the registries: its import side (the
// reader every load, RtfText and RTF paste run, the rating of unknown
// streams, the options and filter of the open dialog) and its export side
// (RtfExporter.h).
#pragma once

#include <memory>

#include "engine/options/ImportOptions.h"
#include "formats/FileFormats.h"
#include "formats/ImportManagerService.h"
#include "formats/ModelContentImporter.h"
#include "formats/rtf/RtfExporter.h"

namespace zendrel {

class TdxRtfDocumentImporter : public TdxModelContentImporterOf<TdxRtfDocumentImporterOptions>,
                               public IdxFormatRatingCalculator {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override {
    return TdxRichEditDocumentFormat::Rtf;
  }
  std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxDocumentModel* ADocumentModel,
                                                        IdxImporterOptions* AOptions) override;
  const TdxFileDialogFilter* Filter() override;
  std::unique_ptr<TdxDocumentImporterOptions> SetupLoading() override;
  // 32767 when the stream, from its position on, starts with "{\rtf"
  // (exactly that case), else 0; the position is left where it was.
  int32_t Calculate(Stream& AStream) override;

protected:
  // The reader and the takeover run in one batch.
  TdxLoadRules LoadRules() const override { return {true, false, false}; }
};

using TdxRtfFormat = TdxFileFormat<TdxRtfDocumentImporter, TdxRtfDocumentExporter>;

// Registers the format once (building the reader's
// keyword tables);
// the matching unregistration removes it when the last registration is
// undone.
void RegisterRtfFormat();
void UnregisterRtfFormat();

} // namespace zendrel
