// The HTML format, one object for the registries: its import side (the
// reader of every load, the rating of unknown streams, the options and
// filter of the open dialog) and its export side (HtmlExporter.h).
#pragma once

#include <memory>

#include "engine/options/ImportOptions.h"
#include "formats/ModelContentImporter.h"
#include "formats/html/HtmlExporter.h"

namespace zendrel {

class TdxHtmlDocumentImporter : public TdxModelContentImporterOf<TdxHtmlDocumentImporterOptions>,
                                public IdxFormatRatingCalculator {
public:
  // 16383 when a stream looks like HTML.
  static constexpr int32_t HtmlRating = 0x3FFF;

  TdxRichEditDocumentFormat GetDocumentFormat() const override {
    return TdxRichEditDocumentFormat::Html;
  }
  std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxDocumentModel* ADocumentModel,
                                                        IdxImporterOptions* AOptions) override;
  const TdxFileDialogFilter* Filter() override;
  std::unique_ptr<TdxDocumentImporterOptions> SetupLoading() override;
  // HtmlRating when the first element, after a byte-order mark, is an open
  // tag or a comment (a DOCTYPE is one), else 0; never raises. The stream
  // is left where it was.
  int32_t Calculate(Stream& AStream) override;
};

using TdxHtmlFormat = TdxFileFormat<TdxHtmlDocumentImporter, TdxHtmlDocumentExporter>;

// Registers the format once; the matching unregistration removes it
// when the last registration is undone.
void RegisterHtmlFormat();
void UnregisterHtmlFormat();

} // namespace zendrel
