/*
 * Downloads a URL into memory with libcurl, blocking the calling thread, and reduces the outcome
 * to one status. The write and progress callbacks share a Transfer, which gathers the bytes and
 * remembers why they stopped the work; DownloadUrl reads it once curl_easy_perform returns. The
 * caller's AData is replaced only on success.
 */
#include "platform/WebDownload.h"

#include <curl/curl.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/StringUtils.h"

namespace zendrel {

namespace {

constexpr char AllowedProtocols[] = "http,https,ftp";
constexpr long MaxRedirects = 10;

struct Transfer {
  const WebDownloadRequest* Request;
  std::vector<uint8_t> Data;
  bool TooLarge = false;
  bool Cancelled = false;

  // Once cancelled it stays so: the request is not asked again, and a later "no" cannot undo the
  // stop.
  bool ShouldStop() {
    if (!Cancelled && IsCancelled(Request->Cancel))
      Cancelled = true;
    return Cancelled;
  }
};

size_t WriteData(char* AData, size_t ASize, size_t ACount, void* AUser) {
  auto* transfer = static_cast<Transfer*>(AUser);
  const size_t n = ASize * ACount;
  // A count other than the one offered makes libcurl end the transfer with a write error.
  if (transfer->ShouldStop())
    return 0;
  // Needed because a server may not announce the size. The limit itself is allowed: with MaxBytes
  // 1000 and 990 bytes held, 10 more are kept and 11 are refused.
  if (static_cast<int64_t>(transfer->Data.size() + n) > transfer->Request->MaxBytes) {
    transfer->TooLarge = true;
    return 0;
  }
  transfer->Data.insert(transfer->Data.end(), AData, AData + n);
  return n;
}

// Called at least once a second, also while no data arrives.
int Progress(void* AUser, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero answer makes libcurl abort, which lets a stalled transfer be cancelled too.
  return static_cast<Transfer*>(AUser)->ShouldStop() ? 1 : 0;
}

void InitializeOnce() {
  // Downloads may start on several threads at once; call_once makes the others wait until the
  // global set-up is done.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Loopback addresses never go through a proxy, added to what the
// environment lists.
std::string NoProxyList() {
  std::string list = "localhost,127.0.0.1,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"})
    if (const char* value = std::getenv(name); value && *value)
      list += std::string(",") + value;
  return list;
}

// Owns the curl handle, so that each return from DownloadUrl frees it; not copyable, or it would
// be freed twice.
class Handle {
public:
  Handle() : FCurl(curl_easy_init()) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (FCurl)
      curl_easy_cleanup(FCurl);
  }
  CURL* Get() const { return FCurl; }

private:
  CURL* FCurl;
};

} // namespace

WebDownloadStatus DownloadUrl(const WebDownloadRequest& ARequest, std::vector<uint8_t>& AData) {
  // To libcurl a zero timeout or size means no limit, so such values are refused here.
  if (ARequest.TimeoutMs <= 0 || ARequest.MaxBytes <= 0)
    return WebDownloadStatus::Failed;
  InitializeOnce();
  Handle handle;
  CURL* curl = handle.Get();
  if (!curl)
    return WebDownloadStatus::Failed;
  Transfer transfer{&ARequest, {}};
  const std::string url = ToUtf8(ARequest.Url);
  const std::string userAgent = ToUtf8(ARequest.UserAgent);
  const std::string noProxy = NoProxyList();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, AllowedProtocols);
  // Redirects are held to the same schemes, so one to a file: address fails.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, AllowedProtocols);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MaxRedirects);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
  // A response of 400 or above becomes an error instead of delivering its error page as data.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // Signals would reach the wrong thread: workers download side by side.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(ARequest.TimeoutMs));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ARequest.TimeoutMs));
  // Refused before the body comes when the server announces the size.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(ARequest.MaxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  // libcurl calls the progress function only when this is 0.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

  const CURLcode code = curl_easy_perform(curl);
  // The flags come before the code, which reports a stop by a callback only as a write error or an
  // abort.
  if (transfer.Cancelled)
    return WebDownloadStatus::Cancelled;
  if (transfer.TooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return WebDownloadStatus::TooLarge;
  if (code == CURLE_OPERATION_TIMEDOUT)
    return WebDownloadStatus::TimedOut;
  if (code != CURLE_OK)
    return WebDownloadStatus::Failed;
  AData = std::move(transfer.Data);
  return WebDownloadStatus::Success;
}

} // namespace zendrel
