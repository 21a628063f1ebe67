/*
 * Fetches one URL into memory through libcurl, which is loaded with dlopen on first use.
 * DownloadUrl checks the limits, takes the function table from Curl, opens an easy handle in
 * Handle and blocks until the transfer ends. Meanwhile libcurl calls WriteData and Progress with
 * the same Transfer, which gathers the body and notes why a callback stopped it. Those notes are
 * read before libcurl's own result code, because a stop made by a callback would otherwise look
 * like a plain failure.
 */
#include "platform/io/WebDownload.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "platform/core/ReaderLimits.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

constexpr char AllowedProtocols[] = "http,https,ftp";

// State of one transfer, living on DownloadUrl's stack and handed to both callbacks as their user
// pointer. Request is borrowed from the caller.
struct Transfer {
  const WebDownloadRequest* Request;
  std::vector<uint8_t> Data;
  bool TooLarge = false;
  bool Cancelled = false;

  // A cancel once seen is kept, so DownloadUrl still finds it after Perform has returned.
  bool ShouldStop() {
    if (!Cancelled && IsCancelled(Request->Cancel))
      Cancelled = true;
    return Cancelled;
  }
};

size_t WriteData(char* AData, size_t ASize, size_t ACount, void* AUser) {
  auto* transfer = static_cast<Transfer*>(AUser);
  const size_t n = ASize * ACount;
  // Reporting fewer bytes than were delivered makes libcurl abort the transfer.
  if (transfer->ShouldStop())
    return 0;
  // Tested before the append, so Data stays within the cap even when no size was announced. With
  // MaxBytes 10 and 8 bytes held, 2 more fit exactly, while 3 more make 11 and are refused.
  if (static_cast<int64_t>(transfer->Data.size() + n) > transfer->Request->MaxBytes) {
    transfer->TooLarge = true;
    return 0;
  }
  transfer->Data.insert(transfer->Data.end(), AData, AData + n);
  return n;
}

// Called at least once a second, also while no data arrives.
int Progress(void* AUser, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(AUser)->ShouldStop() ? 1 : 0;
}

// The transfer library, with the TLS, name-service and authentication
// libraries it pulls in, would take megabytes of every process at start,
// and most runs never download: it is opened on the first download.
struct TCurl {
  decltype(&curl_global_init) GlobalInit = nullptr;
  decltype(&curl_easy_init) EasyInit = nullptr;
  decltype(&curl_easy_setopt) SetOption = nullptr;
  decltype(&curl_easy_perform) Perform = nullptr;
  decltype(&curl_easy_cleanup) Cleanup = nullptr;

  bool Complete() const { return GlobalInit && EasyInit && SetOption && Perform && Cleanup; }
};

template <typename T>
void Bind(void* ALibrary, const char* AName, T& AFunction) {
  // A name the library lacks gives null here; Complete finds it once the whole table is bound.
  AFunction = reinterpret_cast<T>(dlsym(ALibrary, AName));
}

// The library's functions, initialised; nil when it cannot be opened.
const TCurl* Curl() {
  // The static initialiser runs once even when several workers arrive together, so the global
  // initialisation is not repeated. A failure is kept too: later calls get null without another
  // attempt.
  static const TCurl* const curl = []() -> const TCurl* {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library)
      return nullptr;
    // Static because the returned pointer outlives this lambda; the library stays open for the
    // same reason.
    static TCurl functions;
    Bind(library, "curl_global_init", functions.GlobalInit);
    Bind(library, "curl_easy_init", functions.EasyInit);
    Bind(library, "curl_easy_setopt", functions.SetOption);
    Bind(library, "curl_easy_perform", functions.Perform);
    Bind(library, "curl_easy_cleanup", functions.Cleanup);
    if (!functions.Complete() || functions.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      return nullptr;
    return &functions;
  }();
  return curl;
}

// Loopback addresses never go through a proxy, added to what the
// environment lists.
std::string NoProxyList() {
  // The option this list is meant for overrides the environment's own setting, so those entries
  // have to be repeated here. With no_proxy=intranet the list ends in "::1,intranet".
  std::string list = "localhost,127.0.0.1,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"})
    if (const char* value = std::getenv(name); value && *value)
      list += std::string(",") + value;
  return list;
}

// Owns one easy handle and cleans it up on every return path. Get is null when libcurl could not
// create one.
class Handle {
public:
  explicit Handle(const TCurl& AFunctions) : FFunctions(AFunctions), FCurl(AFunctions.EasyInit()) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (FCurl)
      FFunctions.Cleanup(FCurl);
  }
  CURL* Get() const { return FCurl; }

private:
  const TCurl& FFunctions;
  CURL* FCurl;
};

} // namespace

WebDownloadStatus DownloadUrl(const WebDownloadRequest& ARequest, std::vector<uint8_t>& AData) {
  // Zero would mean "no limit" to libcurl. MaxBytes is 0 by default, so a caller has to set it.
  if (ARequest.TimeoutMs <= 0 || ARequest.MaxBytes <= 0)
    return WebDownloadStatus::Failed;
  const TCurl* functions = Curl();
  if (!functions)
    return WebDownloadStatus::Failed;
  Handle handle(*functions);
  CURL* curl = handle.Get();
  if (!curl)
    return WebDownloadStatus::Failed;
  // The function is variadic and converts nothing, hence the long literals and the casts to long
  // and curl_off_t.
  const auto set = functions->SetOption;
  Transfer transfer{&ARequest, {}};
  const std::string url = ToUtf8(ARequest.Url);
  const std::string userAgent = ToUtf8(ARequest.UserAgent);
  const std::string noProxy = NoProxyList();
  set(curl, CURLOPT_URL, url.c_str());
  set(curl, CURLOPT_PROTOCOLS_STR, AllowedProtocols);
  set(curl, CURLOPT_REDIR_PROTOCOLS_STR, AllowedProtocols);
  set(curl, CURLOPT_FOLLOWLOCATION, 1L);
  set(curl, CURLOPT_MAXREDIRS, ReaderLimits::WebRedirects);
  set(curl, CURLOPT_USERAGENT, userAgent.c_str());
  set(curl, CURLOPT_NOPROXY, noProxy.c_str());
  set(curl, CURLOPT_FAILONERROR, 1L);
  // Signals would reach the wrong thread: workers download side by side.
  set(curl, CURLOPT_NOSIGNAL, 1L);
  set(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(ARequest.TimeoutMs));
  set(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ARequest.TimeoutMs));
  // Refused before the body comes when the server announces the size.
  set(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(ARequest.MaxBytes));
  set(curl, CURLOPT_WRITEFUNCTION, WriteData);
  set(curl, CURLOPT_WRITEDATA, &transfer);
  set(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  set(curl, CURLOPT_XFERINFODATA, &transfer);
  set(curl, CURLOPT_NOPROGRESS, 0L);

  const CURLcode code = functions->Perform(curl);
  if (transfer.Cancelled)
    return WebDownloadStatus::Cancelled;
  if (transfer.TooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return WebDownloadStatus::TooLarge;
  if (code == CURLE_OPERATION_TIMEDOUT)
    return WebDownloadStatus::TimedOut;
  if (code != CURLE_OK)
    return WebDownloadStatus::Failed;
  // Reached on success alone; on any other status the caller's vector keeps its contents.
  AData = std::move(transfer.Data);
  return WebDownloadStatus::Success;
}

} // namespace zendrel
