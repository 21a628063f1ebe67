// The HTML format as the import registry sees it: the importer of every
// load, the rating of unknown streams and the options and filter of the
// open dialog.
#pragma once

#include <memory>

#include "engine/options/ImportOptions.h"
#include "formats/FileFormats.h"
#include "formats/ImportManagerService.h"
#include "formats/ModelContentImporter.h"

namespace zendrel {

class TdxImportHtmlFormat : public TdxImportFileFormat {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override {
    return TdxRichEditDocumentFormat::Html;
  }
  std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxDocumentModel* ADocumentModel,
                                                        IdxImporterOptions* AOptions) override;
  IntfPtr<IdxImporter> GetDocumentImporter() override;
};

class TdxHtmlDocumentImporter : public TdxModelContentImporterOf<TdxHtmlDocumentImporterOptions>,
                                public IdxFormatRatingCalculator {
public:
  // 16383 when a stream looks like HTML.
  static constexpr int32_t HtmlRating = 0x3FFF;

  TdxRichEditDocumentFormat Format() override { return TdxRichEditDocumentFormat::Html; }
  const TdxFileDialogFilter* Filter() override;
  std::unique_ptr<TdxDocumentImporterOptions> SetupLoading() override;
  // HtmlRating when the first element, after a byte-order mark, is an open
  // tag or a comment (a DOCTYPE is one), else 0; never raises. The stream
  // is left where it was.
  int32_t Calculate(Stream& AStream) override;
};

// Registers the import and export formats once; the matching unregistration removes it
// when the last registration is undone.
void RegisterHtmlFormat();
void UnregisterHtmlFormat();

} // namespace zendrel
