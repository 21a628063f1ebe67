#include "formats/html/HtmlExporter.h"

#include <deque>
#include <string>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/options/ExportOptions.h"
#include "engine/units/UnitConverter.h"
#include "engine/uri/UriProviderService.h"
#include "engine/uri/UriProviders.h"
#include "formats/FileDialogFilter.h"
#include "formats/FileFormats.h"
#include "formats/html/HtmlContentExporter.h"
#include "formats/html/HtmlTextWriter.h"
#include "formats/html/HtmlWebControls.h"
#include "formats/html/HtmlWriterUtils.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Files.h"
#include "platform/io/Stream.h"
#include "platform/io/TextWriter.h"

namespace zendrel {

namespace {

// Turns a picture into the address of its img element through the model's
// URI providers: a file in the page's files folder, or a data address. A
// page with no file of its own (a memory stream, the document's HTML text)
// has no folder for files: what no provider of the caller's answers is
// embedded in the page.
class TdxServiceBasedImageRepository : public InterfacedObject, public IdxOfficeImageRepository {
public:
  TdxServiceBasedImageRepository(TdxDocumentModel* AModel, String ARootUri, String ARelativeUri)
      : FModel(AModel), FRootUri(std::move(ARootUri)), FRelativeUri(std::move(ARelativeUri)) {}

  String GetImageSource(TdxOfficeImage* AImage) override {
    IntfPtr<IdxUriProviderService> service = FModel->GetService<IdxUriProviderService>();
    if (!service)
      return String();
    String result = service->CreateImageUri(FRootUri, AImage, FRelativeUri);
    if (result.empty() && FRootUri.empty())
      result = TdxDataStringUriProvider().CreateImageUri(FRootUri, AImage, FRelativeUri);
    return result;
  }

private:
  TdxDocumentModel* FModel;
  String FRootUri;
  String FRelativeUri;
};

// The body's content holder: the children the content exporter finished are
// rendered ahead, as they are finished, and let go; the page renders that
// text where they stood, then the children still held. So the page is never
// held whole as controls, and its text is kept in UTF-8 pieces, one a batch
// of finished children.
class TdxRenderedContentHolder : public TdxEmptyWebControl {
public:
  // AIndent: the indentation the holder's children have on the page.
  explicit TdxRenderedContentHolder(int32_t AIndent)
      : TdxEmptyWebControl(TdxHtmlTextWriterTag::Span), FWriter(FText) {
    FWriter.SetLinePosition(AIndent, true);
  }

  void RenderFinishedChildren() {
    if (!HasControls())
      return;
    RenderChildren(FWriter);
    Controls()->Clear();
    FPieces.push_back(ToUtf8(FText.TakeText()));
  }

protected:
  void Render(TdxHtmlTextWriter& AWriter) override {
    if (!FPieces.empty()) {
      for (std::string& piece : FPieces) {
        AWriter.InnerWriter().Write(FromUtf8(piece));
        std::string().swap(piece);
      }
      FPieces.clear();
      AWriter.SetLinePosition(FWriter.Indent(), FWriter.TabsPending());
    }
    RenderChildren(AWriter);
  }

private:
  StringTextWriter FText;
  TdxHtmlTextWriter FWriter;
  std::deque<std::string> FPieces;
};

String FileNameWithoutExtension(const String& APath) {
  const size_t slash = APath.find_last_of(u"/\\");
  String name = slash == String::npos ? APath : APath.substr(slash + 1);
  const size_t dot = name.rfind(u'.');
  if (dot != String::npos && dot > 0)
    name.resize(dot);
  return name;
}

} // namespace

TdxHtmlExporter::TdxHtmlExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions)
    : TdxCustomDocumentModelExporter(ADocumentModel, AOptions), FDocumentModel(ADocumentModel),
      FOptions(dynamic_cast<TdxHtmlDocumentExporterOptions*>(AOptions)),
      FStyleControl(std::make_unique<TdxStyleWebControl>()), FStyleSheet(FStyleControl.get()) {
  if (!FOptions)
    throw EInvalidCast(u"Invalid class typecast");
  CalculateFilesPath(FOptions->TargetUri(),
                     FOptions->UriExportType() == TdxUriExportType::Absolute);
  FContentExporter = std::make_unique<TdxHtmlContentExporter>(ADocumentModel, FScriptContainer,
                                                              FImageRepository.Get(), FOptions);
}

TdxHtmlExporter::~TdxHtmlExporter() = default;

void TdxHtmlExporter::CalculateFilesPath(const String& ATargetPath, bool AAbsolute) {
  // Without a target file there is no folder beside the page: the files
  // path stays empty, so that nothing lands in the working directory.
  FFilesPath.clear();
  FRelativeUri.clear();
  if (!ATargetPath.empty()) {
    const String name = FileNameWithoutExtension(ATargetPath);
    String folder = ExtractFileDir(ATargetPath);
    // A bare file name lives in the current directory.
    if (folder.empty())
      folder = ExtractFileDir(ExpandFileName(ATargetPath));
    FFilesPath = folder + u"/" + name + u"_files/";
    if (!AAbsolute)
      FRelativeUri = name + u"_files/";
  }
  FScriptContainer = FStyleSheet;
  FImageRepository = IntfPtr<IdxOfficeImageRepository>(
      new TdxServiceBasedImageRepository(FDocumentModel, FFilesPath, FRelativeUri));
}

template <class TRun>
void TdxHtmlExporter::WithEmbeddedImages(TRun ARun) {
  IntfPtr<IdxUriProviderService> service = FDocumentModel->GetService<IdxUriProviderService>();
  IntfPtr<IdxUriProvider> provider;
  if (FOptions->EmbedImages() && service) {
    provider = IntfPtr<IdxUriProvider>(new TdxDataStringUriProvider);
    service->RegisterProvider(provider.Get());
  }
  const ScopeClose unregister([&service, &provider] {
    if (provider)
      service->UnregisterProvider(provider.Get());
  });
  ARun();
}

void TdxHtmlExporter::Export(Stream& AStream) {
  const int64_t position = AStream.Position();
  TextEncoding encoding = FOptions->ActualEncoding();
  if (encoding.IsEmpty())
    encoding = TextEncoding::UTF8();
  StreamTextWriter writer(AStream, encoding, 4096);
  // A UTF-8 page carries no byte-order mark.
  if (encoding.CodePage() == CodePageUTF8)
    AStream.SetPosition(position);
  WithEmbeddedImages([this, &writer] {
    const ScopeClose flush([&writer] { writer.Flush(); });
    ExportToWriter(writer);
  });
}

std::unique_ptr<TdxChunkedStringBuilder> TdxHtmlExporter::ExportSaveMemory() {
  StringTextWriter writer;
  WithEmbeddedImages([this, &writer] { ExportToWriter(writer); });
  return std::make_unique<TdxChunkedStringBuilder>(writer.Text());
}

void TdxHtmlExporter::ExportToWriter(TextWriter& AWriter) {
  TdxHtmlTextWriter writer(AWriter);
  std::unique_ptr<TdxWebControlBase> body = CreateBodyControl();
  if (FOptions->ExportRootTag() == TdxExportRootTag::Body) {
    const ScopeClose takeBack([this] { TakeBackStyleSheet(); });
    body->RenderControl(writer);
    return;
  }
  RenderDocument(writer, std::move(body));
}

std::unique_ptr<TdxWebControlBase> TdxHtmlExporter::CreateBodyControl() {
  // The holder's children stand inside the body, which stands inside the
  // html element unless the body is the root.
  auto holder = std::make_unique<TdxRenderedContentHolder>(
      FOptions->ExportRootTag() == TdxExportRootTag::Body ? 1 : 2);
  TdxRenderedContentHolder* content = holder.get();
  FContentExporter->SetOnFinishedContent(
      [content](TdxWebControlBase&) { content->RenderFinishedChildren(); });
  const ScopeClose unhook([this] { FContentExporter->SetOnFinishedContent(nullptr); });
  FContentExporter->Export(holder.get());
  auto body = std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Body);
  ApplyBodyAttributes(body.get());
  if (FOptions->ExportRootTag() == TdxExportRootTag::Body && HasStyles())
    AddStyleSheet(body.get());
  body->Controls()->Add(std::move(holder));
  return body;
}

void TdxHtmlExporter::ApplyBodyAttributes(TdxWebControlBase* ABody) {
  auto* body = static_cast<TdxHtmlControl*>(ABody);
  const TdxAlphaColor color = FDocumentModel->DocumentSettings()->PageBackColor();
  if (color != 0)
    body->SetAttribute(u"bgcolor", ColorToHtmlString(color));
  const TdxWebSettings* settings = FDocumentModel->WebSettings();
  if (!settings || !settings->IsBodyMarginsSet())
    return;
  const float dpi = FDocumentModel->UnitConverter()->ScreenDpiX();
  const auto add = [&](TdxHtmlTextWriterStyle AKey, int32_t AValue) {
    if (AValue != 0)
      body->Style()->Add(
          AKey, IntToStr(FDocumentModel->UnitConverter()->ModelUnitsToPixels(AValue, dpi)) + u"px");
  };
  add(TdxHtmlTextWriterStyle::MarginLeft, settings->LeftMargin());
  add(TdxHtmlTextWriterStyle::MarginTop, settings->TopMargin());
  add(TdxHtmlTextWriterStyle::MarginRight, settings->RightMargin());
  add(TdxHtmlTextWriterStyle::MarginBottom, settings->BottomMargin());
}

void TdxHtmlExporter::TakeBackStyleSheet() {
  TdxWebControlBase* parent = FStyleSheet->Parent();
  if (FStyleControl || !parent)
    return;
  std::unique_ptr<TdxWebControlBase> sheet = parent->Controls()->Remove(FStyleSheet);
  FStyleControl.reset(static_cast<TdxStyleWebControl*>(sheet.release()));
}

bool TdxHtmlExporter::HasStyles() const {
  return FStyleSheet->HasStyles();
}

void TdxHtmlExporter::AddStyleSheet(TdxWebControlBase* AParent) {
  switch (FOptions->CssPropertiesExportType()) {
  case TdxCssPropertiesExportType::Style: {
    // The page holds the style sheet while it is rendered.
    AParent->Controls()->Add(std::move(FStyleControl));
    break;
  }
  case TdxCssPropertiesExportType::Link: {
    StringTextWriter rules;
    FStyleSheet->RenderStyles(rules);
    IntfPtr<IdxUriProviderService> service = FDocumentModel->GetService<IdxUriProviderService>();
    const String address =
        service ? service->CreateCssUri(FFilesPath, rules.Text(), FRelativeUri) : String();
    // A page with no folder beside it, whose caller took no style sheet,
    // keeps its styles in a style element rather than link to nothing.
    if (address.empty() && FFilesPath.empty()) {
      AParent->Controls()->Add(std::move(FStyleControl));
      break;
    }
    auto link = std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Link);
    link->SetAttribute(u"rel", u"stylesheet");
    link->SetAttribute(u"type", u"text/css");
    link->SetAttribute(u"href", address);
    AParent->Controls()->Add(std::move(link));
    break;
  }
  default:
    break;
  }
}

void TdxHtmlExporter::RenderDocument(TdxHtmlTextWriter& AWriter,
                                     std::unique_ptr<TdxWebControlBase> ABody) {
  auto root = std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Html);
  if (!FOptions->UseHtml5()) {
    root->SetAttribute(u"xmlns", u"http://www.w3.org/1999/xhtml");
    root->SetAttribute(u"xmlns:v", u"urn:schemas-microsoft-com:vml");
  }
  // An empty paragraph is written as "<o:p>&nbsp;</o:p>", which a reader
  // takes for an empty paragraph only where the prefix is bound; an HTML5
  // page binds it too.
  root->SetAttribute(u"xmlns:o", u"urn:schemas-microsoft-com:office:office");
  auto* head = static_cast<TdxHtmlControl*>(
      root->Controls()->Add(std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Head)));
  auto meta = std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Meta);
  meta->SetAttribute(u"http-equiv", u"Content-Type");
  TextEncoding encoding = FOptions->ActualEncoding();
  if (encoding.IsEmpty())
    encoding = TextEncoding::UTF8();
  meta->SetAttribute(u"content", u"text/html; charset=" + encoding.Name());
  head->Controls()->Add(std::move(meta));
  head->Controls()->Add(std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Title));
  if (HasStyles())
    AddStyleSheet(head);
  const ScopeClose takeBack([this] { TakeBackStyleSheet(); });
  root->Controls()->Add(std::move(ABody));
  if (FOptions->UseHtml5())
    AWriter.Write(u"<!DOCTYPE html>");
  else
    AWriter.Write(u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                  u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">");
  AWriter.WriteLine();
  root->RenderControl(AWriter);
}

// ---- Format registration -----------------------------------------------------------

std::unique_ptr<TdxCustomDocumentModelExporter>
TdxHtmlDocumentExporter::GetExporter(TdxDocumentModel* ADocumentModel,
                                     IdxExporterOptions* AOptions) {
  return std::make_unique<TdxHtmlExporter>(ADocumentModel, AOptions);
}

const TdxFileDialogFilter* TdxHtmlDocumentExporter::Filter() {
  return &TdxFileDialogFilter::HtmlFiles();
}

std::unique_ptr<TdxDocumentExporterOptions> TdxHtmlDocumentExporter::SetupSaving() {
  return Construct<TdxHtmlDocumentExporterOptions>();
}

bool TdxHtmlDocumentExporter::SaveDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                                           IdxExporterOptions* AOptions) {
  auto options = dynamic_cast<TdxHtmlDocumentExporterOptions*>(AOptions);
  if (!options)
    throw EInvalidCast(u"Invalid class typecast");
  SaveContent(ADocumentModel, AStream, options);
  return true;
}

} // namespace zendrel
