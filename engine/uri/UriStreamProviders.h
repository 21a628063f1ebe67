// The providers of the URI stream service: local files, web addresses and
// "data:" URIs. None of them raises: what a provider cannot deliver is nil,
// and the service asks the next one.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/uri/UriStreamService.h"

namespace zendrel {

struct WebDownloadRequest;
enum class WebDownloadStatus;

// A file URI or a path. A relative path starts at the document's folder,
// never at the working folder, and gives nil while the document has no file.
// Only regular files of at most ReaderLimits::UriStreamBytes bytes are read.
class TdxLocalUriStreamProvider : public InterfacedObject, public IdxUriStreamProvider {
public:
  std::unique_ptr<Stream> GetStream(const String& AUri, int32_t ATimeout) override;
  bool IsAsyncLoadingSupported(const String&) override { return true; }

  // Workers read it while the UI thread may set it.
  String DocumentFileName() const;
  void SetDocumentFileName(const String& AFileName);

private:
  mutable std::mutex FLock;
  String FDocumentFileName;
};

// What downloads for the web provider: the platform's download unless a
// test injects another.
using TdxWebFetcher =
    std::function<WebDownloadStatus(const WebDownloadRequest&, std::vector<uint8_t>&)>;

// HTTP, HTTPS and FTP addresses (also at every redirect), downloaded with
// the given time-out or else 30 s, at most ReaderLimits::UriStreamBytes bytes, and only
// when the bytes are a picture (or a style sheet was asked for, whose text
// the CSS reader takes as it comes). Downloads happen on worker threads
// only: on the UI thread the answer is nil, so a picture keeps its
// placeholder instead of the editor freezing.
class TdxWebUriStreamProvider : public InterfacedObject, public IdxUriStreamProvider2 {
public:
  static constexpr int32_t DefaultTimeout = 30000;

  explicit TdxWebUriStreamProvider(TdxWebFetcher AFetcher = nullptr);

  std::unique_ptr<Stream> GetStream(const String& AUri, int32_t ATimeout) override;
  std::unique_ptr<Stream> AsyncGetStream(const String& AUri, int32_t ATimeout,
                                         const CancelStatus& ACancelStatus) override;
  std::unique_ptr<Stream> GetStyleSheetStream(const String& AUri, int32_t ATimeout) override;
  bool IsAsyncLoadingSupported(const String&) override { return true; }

private:
  std::unique_ptr<Stream> Download(const String& AUri, int32_t ATimeout,
                                   const CancelStatus& ACancelStatus, bool APicturesOnly);

  TdxWebFetcher FFetcher;
};

// "data:image/...;base64,..." (blanks allowed between the parts, the bytes
// may span lines) and "data:application/octet-stream;base64,...". The forms
// match as written, in lower case: "DATA:..." gives nil.
class TdxDataStringUriStreamProvider : public InterfacedObject, public IdxUriStreamProvider {
public:
  std::unique_ptr<Stream> GetStream(const String& AUri, int32_t ATimeout) override;
  bool IsAsyncLoadingSupported(const String&) override { return true; }
};

} // namespace zendrel
