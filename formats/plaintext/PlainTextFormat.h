// The plain-text format, one object for the registries and the managers.
// Reading
// is done by the document model itself: the importer rates file names,
// supplies the options and hands the stream to the model's text loader.
// Writing takes the text of a plain-text walk and writes it in the chosen
// encoding.
#pragma once

#include <memory>

#include "formats/FileFormats.h"

namespace zendrel {

class TdxPlainTextDocumentExporterOptions;

class TdxPlainTextDocumentImporter : public TdxFormatImporter, public IdxFormatRatingCalculator {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override {
    return TdxRichEditDocumentFormat::PlainText;
  }
  // None: the model reads plain text itself.
  std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxDocumentModel*,
                                                        IdxImporterOptions*) override {
    return nullptr;
  }
  const TdxFileDialogFilter* Filter() override;
  std::unique_ptr<TdxDocumentImporterOptions> SetupLoading() override;
  // False, with the model's invalid-format event raised once, when the text
  // could not be read; the document is then unchanged.
  bool LoadDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                    IdxImporterOptions* AOptions) override;
  // 32767 for a file stream whose name ends in ".txt" (exactly that case),
  // else TextGuessRating for content that reads as text, else 0.
  int32_t Calculate(Stream& AStream) override;
};

class TdxPlainTextDocumentExporter : public TdxFormatExporter {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override {
    return TdxRichEditDocumentFormat::PlainText;
  }
  std::unique_ptr<TdxCustomDocumentModelExporter>
  GetExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions) override;
  const TdxFileDialogFilter* Filter() override;
  bool SupportsEncryption() override { return false; }
  std::unique_ptr<TdxDocumentExporterOptions> SetupSaving() override;
  bool SaveDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                    IdxExporterOptions* AOptions) override;
};

// The model's plain-text saver: the walk's text in the options' encoding,
// after the encoding's byte-order mark when WriteEncodingPreamble is on,
// between the model's before-export and after-export events.
void SaveDocumentPlainTextContent(TdxDocumentModel* ADocumentModel, Stream& AStream,
                                  TdxPlainTextDocumentExporterOptions* AOptions);

using TdxPlainTextFormat =
    TdxFileFormat<TdxPlainTextDocumentImporter, TdxPlainTextDocumentExporter>;

// Registers the format once; the matching unregistration
// removes them when the last registration is undone.
void RegisterPlainTextFormat();
void UnregisterPlainTextFormat();

} // namespace zendrel
