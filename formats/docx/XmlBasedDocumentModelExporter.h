// The layer between the document walk and the DOCX writers: one package
// part's XML written through a fresh XML writer into a memory stream or a
// deflating stream, and parts and pictures added to the ZIP package.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "formats/DocumentModelExporter.h"
#include "platform/text/Encoding.h"

namespace zendrel {

class Stream;
class TdxCompressedStream;
class TdxOfficeImage;
class TdxXmlWriter;
class TdxXmlWriterSettings;
class TdxZIPStreamWriter;

// Writes one part's XML through the writer it is given.
using TdxXmlContentAction = std::function<void(TdxXmlWriter&)>;

class TdxXmlBasedDocumentModelExporter : public TdxDocumentModelExporter {
public:
  using TdxDocumentModelExporter::TdxDocumentModelExporter;
  ~TdxXmlBasedDocumentModelExporter() override;

  // The package of the save; null for a content writer without one.
  virtual TdxZIPStreamWriter* GetPackage() = 0;
  // No indentation, UTF-8, characters checked, the declaration written.
  virtual std::unique_ptr<TdxXmlWriterSettings> CreateXmlWriterSettings();
  virtual void InitializeXmlWriter(TdxXmlWriter&) {}
  // The part's XML, uncompressed; the stream is the caller's.
  virtual std::unique_ptr<Stream> CreateXmlContent(const TdxXmlContentAction& AAction);
  // The part's XML deflated as it is written; only while a package exists.
  virtual std::unique_ptr<TdxCompressedStream>
  CreateCompressedXmlContent(const TdxXmlContentAction& AAction);
  virtual std::unique_ptr<TdxCompressedStream>
  CreateCompressedXmlContent(const TdxXmlContentAction& AAction, TextEncoding AEncoding);
  virtual void AddPackageContent(StringView AFileName, std::unique_ptr<Stream> AContent);
  virtual void AddPackageContent(StringView AFileName, const std::vector<uint8_t>& AContent);
  virtual void AddCompressedPackageContent(StringView AFileName,
                                           std::unique_ptr<TdxCompressedStream> AContent);
  virtual void AddPackageImage(StringView AFileName, TdxOfficeImage& AImage);
  // The extension of the picture's own format; "png" when it has none.
  virtual String GetImageFileExtension(TdxOfficeImage& AImage);
  virtual std::unique_ptr<Stream> GetImageBytesStream(TdxOfficeImage& AImage);
  virtual std::vector<uint8_t> GetImageBytes(TdxOfficeImage& AImage);

private:
  void WriteContent(Stream& AStream, const TdxXmlContentAction& AAction);
};

} // namespace zendrel
