/*
 * Opens the bytes behind a URI as a stream in memory: from a local file, from the web or out of a
 * "data:" URI. Each provider checks the form of the URI, collects the bytes in a vector and hands
 * them to ByteStream, which moves them into a stream for the caller to own. Nil stands for a URI
 * of another kind and for a failure alike. Two things are shared between threads: the document's
 * file name, kept under a lock, and the "data:" patterns, built once and then just read.
 */
#include "engine/uri/UriStreamProviders.h"

#include "engine/objects/OfficeImage.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Files.h"
#include "platform/io/Stream.h"
#include "platform/io/WebDownload.h"
#include "platform/text/Base64.h"
#include "platform/text/RegularExpression.h"
#include "platform/text/Uri.h"
#include "platform/threads/UIThread.h"

namespace zendrel {

namespace {

std::unique_ptr<Stream> ByteStream(std::vector<uint8_t> ABytes) {
  return std::make_unique<MemoryStream>(std::move(ABytes));
}

} // namespace

// ---- TdxLocalUriStreamProvider ---------------------------------------------

String TdxLocalUriStreamProvider::DocumentFileName() const {
  // The returned copy is made before the lock is released, so a later SetDocumentFileName cannot
  // change it under the reader.
  std::lock_guard<std::mutex> lock(FLock);
  return FDocumentFileName;
}

void TdxLocalUriStreamProvider::SetDocumentFileName(const String& AFileName) {
  std::lock_guard<std::mutex> lock(FLock);
  FDocumentFileName = AFileName;
}

std::unique_ptr<Stream> TdxLocalUriStreamProvider::GetStream(const String& AUri, int32_t) {
  try {
    Uri uri(AUri);
    String path;
    // An absolute URI of another scheme enters neither branch, leaves path empty and ends in nil
    // at the check before the read.
    if (uri.Scheme() == u"file" && !uri.HasQuery()) {
      path = uri.LocalPath();
    } else if (!uri.IsAbsolute()) {
      path = uri.LocalPath();
      if (!IsAbsolutePath(path)) {
        // With the document at "/docs/a.html", the URI "img/p.png" leads to "/docs/img/p.png". The
        // name comes through the locking getter, as this may run on a worker.
        const String folder = ExtractFileDir(Trim(DocumentFileName()));
        if (folder.empty())
          return nullptr;
        path = CombinePath(folder, path);
      }
    }
    std::vector<uint8_t> bytes;
    if (path.empty() || !ReadRegularFile(path, ReaderLimits::UriStreamBytes, bytes))
      return nullptr;
    return ByteStream(std::move(bytes));
  } catch (...) {
    return nullptr;
  }
}

// ---- TdxWebUriStreamProvider -----------------------------------------------

TdxWebUriStreamProvider::TdxWebUriStreamProvider(TdxWebFetcher AFetcher)
    : FFetcher(AFetcher ? std::move(AFetcher) : TdxWebFetcher(DownloadUrl)) {}

std::unique_ptr<Stream> TdxWebUriStreamProvider::GetStream(const String& AUri, int32_t ATimeout) {
  return AsyncGetStream(AUri, ATimeout, nullptr);
}

std::unique_ptr<Stream> TdxWebUriStreamProvider::AsyncGetStream(const String& AUri,
                                                                int32_t ATimeout,
                                                                const CancelStatus& ACancelStatus) {
  return Download(AUri, ATimeout, ACancelStatus, true);
}

// Turns the picture test off: DetectFormat finds no picture in a sheet's text, and the answer
// would be nil.
std::unique_ptr<Stream> TdxWebUriStreamProvider::GetStyleSheetStream(const String& AUri,
                                                                     int32_t ATimeout) {
  return Download(AUri, ATimeout, nullptr, false);
}

std::unique_ptr<Stream> TdxWebUriStreamProvider::Download(const String& AUri, int32_t ATimeout,
                                                          const CancelStatus& ACancelStatus,
                                                          bool APicturesOnly) {
  try {
    Uri uri(AUri);
    const String& scheme = uri.Scheme();
    if (scheme != u"http" && scheme != u"https" && scheme != u"ftp")
      return nullptr;
    // The fetcher hands back finished bytes and so holds its thread until the download ends, which
    // is why the thread is checked first.
    if (IsUIThread() || IsCancelled(ACancelStatus))
      return nullptr;
    WebDownloadRequest request;
    request.Url = uri.ToString();
    request.UserAgent = u"Zendrel";
    // Zero and negative time-outs take the default: 0 becomes 30000 ms, while 5000 stays 5000.
    request.TimeoutMs = ATimeout > 0 ? ATimeout : DefaultTimeout;
    request.MaxBytes = ReaderLimits::UriStreamBytes;
    request.Cancel = ACancelStatus;
    std::vector<uint8_t> bytes;
    // The cancel status is asked again after the download, so bytes that arrive too late are
    // dropped. An empty body counts as a failure.
    if (FFetcher(request, bytes) != WebDownloadStatus::Success || bytes.empty() ||
        IsCancelled(ACancelStatus))
      return nullptr;
    // Keeps out, for instance, an HTML error page that a server sent with a success status.
    if (APicturesOnly && TdxOfficeImage::DetectFormat(bytes) == TdxOfficeImageFormat::None)
      return nullptr;
    return ByteStream(std::move(bytes));
  } catch (...) {
    return nullptr;
  }
}

// ---- TdxDataStringUriStreamProvider ----------------------------------------

namespace {

// "data:" URIs of a picture or of plain bytes, the parts separated by
// optional blanks.
class TDataUriPatterns {
public:
  // The numbered arguments are 0 for optional blanks, 1 for the type, 2 for the encoding, 3 for
  // the content and 4 for the slash. "data:image/png;base64,QUJD" gives the groups "png", "base64"
  // and "QUJD". In the picture pattern "(?s)" lets the dot match line breaks, so the content may
  // span lines. The application type also admits "-" and "+", which "octet-stream" needs.
  TDataUriPatterns()
      : FImage(u"(?s)" + Format(u"%0:s?data:%0:s?image%0:s?%4:s?%0:s?%1:s?%0:s?;%0:s?%2:s%0:s?,"
                                u"%0:s?%3:s%0:s?",
                                {u"\\s*", u"(?<imagetype>\\w*)", u"(?<capacity>\\w+)",
                                 u"(?<image>.*)", u"\\/"})),
        FApplication(Format(u"%0:s?data:%0:s?application%0:s?%4:s?%0:s?%1:s?%0:s?;%0:s?%2:s%0:s?,"
                            u"%0:s?%3:s%0:s?",
                            {u"\\s*", u"(?<mediatype>[-\\+\\w]+)", u"(?<capacity>\\w+)",
                             u"(?<content>.*)", u"\\/"})) {}

  const RegularExpression& Image() const { return FImage; }
  const RegularExpression& Application() const { return FApplication; }

private:
  RegularExpression FImage;
  RegularExpression FApplication;
};

// Built at the first call. C++ initialises a local static once even when several workers arrive
// together.
const TDataUriPatterns& DataUriPatterns() {
  static const TDataUriPatterns patterns;
  return patterns;
}

// A picture's content may come percent-escaped, as in a page's attribute.
bool DecodePictureContent(const String& AContent, std::vector<uint8_t>& ABytes) {
  // Content such as "QQ%3D%3D" that does not decode as it stands is tried again as "QQ==".
  return TryBase64Decode(AContent, ABytes) || TryBase64Decode(Uri::Unescape(AContent), ABytes);
}

} // namespace

std::unique_ptr<Stream> TdxDataStringUriStreamProvider::GetStream(const String& AUri, int32_t) {
  try {
    // Reads the first five characters through a view, without copying a URI that may hold a whole
    // picture, and spares other URIs the patterns.
    if (!SameText(StringView(AUri).substr(0, 5), u"data:"))
      return nullptr;
    const TDataUriPatterns& patterns = DataUriPatterns();
    std::vector<uint8_t> bytes;
    RegularExpressionMatch image = patterns.Image().Match(AUri);
    // A URI of the picture form is settled here: another encoding or undecodable content gives nil
    // without a try at the second pattern.
    if (image.Success()) {
      const RegularExpression& e = patterns.Image();
      if (image.Group(e.GroupNumber(u"capacity")) != u"base64" ||
          !DecodePictureContent(image.Group(e.GroupNumber(u"image")), bytes))
        return nullptr;
      return ByteStream(std::move(bytes));
    }
    const RegularExpression& e = patterns.Application();
    // Content of this form is decoded as it stands, without the unescaping that pictures get.
    RegularExpressionMatch application = e.Match(AUri);
    if (!application.Success() ||
        application.Group(e.GroupNumber(u"mediatype")) != u"octet-stream" ||
        application.Group(e.GroupNumber(u"capacity")) != u"base64" ||
        !TryBase64Decode(application.Group(e.GroupNumber(u"content")), bytes))
      return nullptr;
    return ByteStream(std::move(bytes));
  } catch (...) {
    return nullptr;
  }
}

} // namespace zendrel
