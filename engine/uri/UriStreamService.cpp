/*
 * Finds the stream for a URI by asking the providers in turn until one delivers. A request copies
 * the provider list under the lock and then works without it, so a slow download does not hold up
 * registration. A provider that answers nil or raises passes the turn to the next. The local
 * provider is also held outside the list, to receive the document's file name.
 */
#include "engine/uri/UriStreamService.h"

#include <algorithm>

#include "engine/uri/UriStreamProviders.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"

namespace zendrel {

TdxUriStreamService::TdxUriStreamService() : FLocalProvider(new TdxLocalUriStreamProvider()) {
  // Registering inserts at the front, so web first and local second gives the order local, web.
  RegisterProvider(new TdxWebUriStreamProvider());
  RegisterProvider(FLocalProvider.Get());
}

TdxUriStreamService::~TdxUriStreamService() = default;

// Takes no lock here: FLocalProvider is set in the constructor alone, and the provider guards the
// name itself.
void TdxUriStreamService::SetDocumentFileName(const String& AFileName) {
  FLocalProvider->SetDocumentFileName(AFileName);
}

std::unique_ptr<Stream> IdxUriStreamProvider::GetStyleSheetStream(const String& AUri,
                                                                  int32_t ATimeout) {
  return GetStream(AUri, ATimeout);
}

std::unique_ptr<Stream> IdxUriStreamService::GetStyleSheetStream(const String& AUri,
                                                                 int32_t ATimeout) {
  return GetStream(AUri, ATimeout);
}

std::unique_ptr<Stream> TdxUriStreamService::GetStream(const String& AUri, int32_t ATimeout) {
  return AsyncGetStream(AUri, ATimeout, nullptr);
}

std::unique_ptr<Stream> TdxUriStreamService::AsyncGetStream(const String& AUri, int32_t ATimeout,
                                                            const CancelStatus& ACancelStatus) {
  if (Trim(AUri).empty())
    return nullptr;
  for (const IntfPtr<IdxUriStreamProvider>& provider : Providers()) {
    // Asked before each provider, since one without IdxUriStreamProvider2 cannot be told to stop
    // midway.
    if (IsCancelled(ACancelStatus))
      return nullptr;
    try {
      std::unique_ptr<Stream> stream;
      if (auto* provider2 = Supports<IdxUriStreamProvider2>(provider.Get()))
        stream = provider2->AsyncGetStream(AUri, ATimeout, ACancelStatus);
      else
        stream = provider->GetStream(AUri, ATimeout);
      if (stream)
        return stream;
    } catch (...) {
      // A failing provider leaves the URI to the next one.
    }
  }
  return nullptr;
}

std::unique_ptr<Stream> TdxUriStreamService::GetStyleSheetStream(const String& AUri,
                                                                 int32_t ATimeout) {
  if (Trim(AUri).empty())
    return nullptr;
  for (const IntfPtr<IdxUriStreamProvider>& provider : Providers()) {
    try {
      if (std::unique_ptr<Stream> stream = provider->GetStyleSheetStream(AUri, ATimeout))
        return stream;
    } catch (...) {
      // A failing provider leaves the URI to the next one.
    }
  }
  return nullptr;
}

void TdxUriStreamService::RegisterProvider(IdxUriStreamProvider* AProvider) {
  if (!AProvider)
    return;
  std::lock_guard<std::mutex> lock(FLock);
  FProviders.insert(FProviders.begin(), IntfPtr<IdxUriStreamProvider>(AProvider));
}

void TdxUriStreamService::UnregisterProvider(IdxUriStreamProvider* AProvider) {
  if (!AProvider)
    return;
  // Locals are destroyed in reverse order, so the mutex is free before the reference goes. A
  // provider whose destructor calls back into the service would otherwise meet a held lock.
  IntfPtr<IdxUriStreamProvider> removed; // released outside the lock
  std::lock_guard<std::mutex> lock(FLock);
  // Takes out the latest registration alone; a provider registered twice stays in the list once.
  auto found = std::find_if(FProviders.begin(), FProviders.end(),
                            [&](const auto& p) { return p.Get() == AProvider; });
  if (found != FProviders.end()) {
    removed = std::move(*found);
    FProviders.erase(found);
  }
}

bool TdxUriStreamService::IsAsyncLoadingSupported(const String& AUri) {
  // Which provider will serve the URI is not known beforehand, so one refusal is enough to rule
  // out loading on a worker.
  for (const IntfPtr<IdxUriStreamProvider>& provider : Providers())
    if (!provider->IsAsyncLoadingSupported(AUri))
      return false;
  return true;
}

// The copy holds references, so a provider unregistered during a request lives until that request
// ends.
std::vector<IntfPtr<IdxUriStreamProvider>> TdxUriStreamService::Providers() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FProviders;
}

} // namespace zendrel
