// The RTF writer's outer shell: the export side of the RTF format, and
// TdxRtfExporter, which writes the body first and
// then the header whose tables (fonts, colours, styles, lists, users) the
// body filled.
#pragma once

#include <memory>

#include "formats/FileFormats.h"

namespace zendrel {

class TdxRtfBuilder;
class TdxRtfContentExporter;
class TdxRtfDocumentExporterOptions;
class TdxRtfExportHelper;

class TdxRtfDocumentExporter : public TdxFormatExporter {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override {
    return TdxRichEditDocumentFormat::Rtf;
  }
  std::unique_ptr<TdxCustomDocumentModelExporter>
  GetExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions) override;
  const TdxFileDialogFilter* Filter() override;
  bool SupportsEncryption() override { return false; }
  std::unique_ptr<TdxDocumentExporterOptions> SetupSaving() override;
  bool SaveDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                    IdxExporterOptions* AOptions) override;
};

class TdxRtfExporter : public TdxCustomDocumentModelExporter {
public:
  // AOptions must be RTF exporter options.
  TdxRtfExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions);
  ~TdxRtfExporter() override;

  // The whole RTF text; the caller owns the buffer.
  std::unique_ptr<TdxChunkedStringBuilder> ExportSaveMemory() override;
  // Saving goes through the model's RTF saver, not through here.
  void Export(Stream&) override {}
  String Export();

protected:
  String ClassName() const override { return u"TdxRtfExporter"; }

private:
  void ExportCore();
  void WriteFontTable();
  void WriteColorTable();
  void WriteDefaultProperties();
  void WriteStyleSheet();
  void WriteListTables();
  void WriteUsersTable();
  void WriteDocumentVariables();

  TdxDocumentModel* FDocumentModel;
  TdxRtfDocumentExporterOptions* FOptions;
  std::unique_ptr<TdxRtfExportHelper> FRtfExportHelper;
  std::unique_ptr<TdxRtfContentExporter> FContentExporter;
  std::unique_ptr<TdxRtfBuilder> FRtfBuilder;
};

} // namespace zendrel
