// The HTML writer: one document as one page (XHTML 1.0 Transitional or
// HTML5), with the document type, the html root, the head with its
// content-type meta, an empty title and the style sheet (a style element or
// a linked CSS file), and the body the content exporter fills. Pictures go
// into a folder beside the page or into data addresses. Registered with the
// export formats beside the HTML reader.
#pragma once

#include <memory>

#include "formats/ExportManagerService.h"
#include "formats/FileFormats.h"
#include "platform/core/Interface.h"

namespace zendrel {

class IdxOfficeImageRepository;
class IdxScriptContainer;
class TdxDocumentModel;
class TdxHtmlContentExporter;
class TdxHtmlDocumentExporterOptions;
class TdxHtmlTextWriter;
class TdxStyleWebControl;
class TdxWebControlBase;
class TextWriter;

class TdxHtmlExporter : public TdxCustomDocumentModelExporter {
public:
  // AOptions must be HTML export options ("Invalid class typecast").
  TdxHtmlExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions);
  ~TdxHtmlExporter() override;

  // The page in the options' encoding; a UTF-8 page carries no byte-order
  // mark.
  void Export(Stream& AStream) override;
  // The page as text.
  std::unique_ptr<TdxChunkedStringBuilder> ExportSaveMemory() override;

  const String& FilesPath() const { return FFilesPath; }
  const String& RelativeUri() const { return FRelativeUri; }

protected:
  String ClassName() const override { return u"TdxHtmlExporter"; }

private:
  void CalculateFilesPath(const String& ATargetPath, bool AAbsolute);
  void ExportToWriter(TextWriter& AWriter);
  std::unique_ptr<TdxWebControlBase> CreateBodyControl();
  void ApplyBodyAttributes(TdxWebControlBase* ABody);
  void RenderDocument(TdxHtmlTextWriter& AWriter, std::unique_ptr<TdxWebControlBase> ABody);
  void AddStyleSheet(TdxWebControlBase* AParent);
  bool HasStyles() const;
  void TakeBackStyleSheet();
  template <class TRun>
  void WithEmbeddedImages(TRun ARun);

  TdxDocumentModel* FDocumentModel;
  TdxHtmlDocumentExporterOptions* FOptions;
  // The page's style sheet: owned here, or by the page while it is rendered
  // (null then); the sheet itself is always FStyleSheet.
  std::unique_ptr<TdxStyleWebControl> FStyleControl;
  TdxStyleWebControl* FStyleSheet;
  IdxScriptContainer* FScriptContainer = nullptr;
  String FFilesPath;
  String FRelativeUri;
  IntfPtr<IdxOfficeImageRepository> FImageRepository;
  std::unique_ptr<TdxHtmlContentExporter> FContentExporter;
};

// The export side of the HTML format.
class TdxHtmlDocumentExporter : public TdxFormatExporter {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override {
    return TdxRichEditDocumentFormat::Html;
  }
  std::unique_ptr<TdxCustomDocumentModelExporter>
  GetExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions) override;
  const TdxFileDialogFilter* Filter() override;
  bool SupportsEncryption() override { return false; }
  std::unique_ptr<TdxDocumentExporterOptions> SetupSaving() override;
  // Through the model's content saver; true.
  bool SaveDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                    IdxExporterOptions* AOptions) override;
};

} // namespace zendrel
