#include "formats/docx/XmlBasedDocumentModelExporter.h"

#include "engine/base/Exceptions.h"
#include "engine/objects/OfficeImage.h"
#include "formats/xml/XmlWriter.h"
#include "formats/zip/ZipUtils.h"
#include "platform/io/Stream.h"

namespace zendrel {

TdxXmlBasedDocumentModelExporter::~TdxXmlBasedDocumentModelExporter() = default;

std::unique_ptr<TdxXmlWriterSettings> TdxXmlBasedDocumentModelExporter::CreateXmlWriterSettings() {
  auto settings = std::make_unique<TdxXmlWriterSettings>();
  settings->Indent = false;
  settings->Encoding = TextEncoding::UTF8();
  settings->CheckCharacters = true;
  settings->OmitXmlDeclaration = false;
  return settings;
}

void TdxXmlBasedDocumentModelExporter::WriteContent(Stream& AStream,
                                                    const TdxXmlContentAction& AAction) {
  std::unique_ptr<TdxXmlWriter> writer = TdxXmlWriter::Create(AStream, CreateXmlWriterSettings());
  InitializeXmlWriter(*writer);
  AAction(*writer);
  writer->Flush();
}

std::unique_ptr<Stream>
TdxXmlBasedDocumentModelExporter::CreateXmlContent(const TdxXmlContentAction& AAction) {
  auto stream = std::make_unique<MemoryStream>();
  WriteContent(*stream, AAction);
  return stream;
}

std::unique_ptr<TdxCompressedStream>
TdxXmlBasedDocumentModelExporter::CreateCompressedXmlContent(const TdxXmlContentAction& AAction) {
  return CreateCompressedXmlContent(AAction, TextEncoding::UTF8());
}

std::unique_ptr<TdxCompressedStream>
TdxXmlBasedDocumentModelExporter::CreateCompressedXmlContent(const TdxXmlContentAction& AAction,
                                                             TextEncoding) {
  if (!GetPackage())
    RaiseInternalError();
  auto stream = std::make_unique<TdxCompressedStream>(-1);
  WriteContent(*stream, AAction);
  return stream;
}

void TdxXmlBasedDocumentModelExporter::AddPackageContent(StringView AFileName,
                                                         std::unique_ptr<Stream> AContent) {
  GetPackage()->AddFile(AFileName, *AContent);
}

void TdxXmlBasedDocumentModelExporter::AddPackageContent(StringView AFileName,
                                                         const std::vector<uint8_t>& AContent) {
  GetPackage()->AddFile(AFileName, AContent.data(), static_cast<int64_t>(AContent.size()));
}

void TdxXmlBasedDocumentModelExporter::AddCompressedPackageContent(
    StringView AFileName, std::unique_ptr<TdxCompressedStream> AContent) {
  GetPackage()->AddFile(AFileName, *AContent);
}

void TdxXmlBasedDocumentModelExporter::AddPackageImage(StringView AFileName,
                                                       TdxOfficeImage& AImage) {
  AddPackageContent(AFileName, GetImageBytes(AImage));
}

String TdxXmlBasedDocumentModelExporter::GetImageFileExtension(TdxOfficeImage& AImage) {
  String extension = TdxOfficeImage::GetExtension(AImage.RawFormat());
  return extension.empty() ? String(u"png") : extension;
}

std::unique_ptr<Stream>
TdxXmlBasedDocumentModelExporter::GetImageBytesStream(TdxOfficeImage& AImage) {
  return AImage.GetImageBytesStreamSafe(AImage.RawFormat());
}

std::vector<uint8_t> TdxXmlBasedDocumentModelExporter::GetImageBytes(TdxOfficeImage& AImage) {
  // A picture without a file format of its own (or an Exif one) is stored
  // as PNG, so that an entry named by GetImageFileExtension holds what its
  // extension says.
  const TdxOfficeImageFormat format = TdxOfficeImage::GetExtension(AImage.RawFormat()).empty()
                                          ? TdxOfficeImageFormat::Png
                                          : AImage.RawFormat();
  return AImage.GetImageBytesSafe(format);
}

} // namespace zendrel
