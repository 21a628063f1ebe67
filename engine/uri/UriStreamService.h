// URIs turned into streams: a document names its pictures (and an HTML page
// its style sheets) by file path, web address or "data:" URI, and a chain of
// providers, the latest registered asked first, delivers the bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/CancelStatus.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class Stream;
class TdxLocalUriStreamProvider;

class IdxUriStreamProvider : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{BBD4B8A8-C6F1-4FCA-971C-6A4963BE20CB}");

  // A stream at position 0 that the caller owns, or nil when this provider
  // does not serve the URI. ATimeout is in milliseconds, 0 for the default.
  virtual std::unique_ptr<Stream> GetStream(const String& AUri, int32_t ATimeout) = 0;
  // Whether the URI may be loaded on a worker thread.
  virtual bool IsAsyncLoadingSupported(const String& AUri) = 0;
  // A style sheet's text: what GetStream delivers, unless the provider
  // holds back what is not a picture (as downloads do).
  virtual std::unique_ptr<Stream> GetStyleSheetStream(const String& AUri, int32_t ATimeout);
};

// A provider that can stop when asked.
class IdxUriStreamProvider2 : public virtual IdxUriStreamProvider {
public:
  static constexpr Guid IID = Guid::Parse("{C060940C-6100-48B7-8DA3-B2624C996CD8}");

  virtual std::unique_ptr<Stream> AsyncGetStream(const String& AUri, int32_t ATimeout,
                                                 const CancelStatus& ACancelStatus) = 0;
};

class IdxUriStreamService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{079683F3-DB6C-4DE9-A0AE-8EBB45900199}");

  virtual std::unique_ptr<Stream> GetStream(const String& AUri, int32_t ATimeout) = 0;
  virtual void RegisterProvider(IdxUriStreamProvider* AProvider) = 0;
  virtual void UnregisterProvider(IdxUriStreamProvider* AProvider) = 0;
  virtual bool IsAsyncLoadingSupported(const String& AUri) = 0;
  // A linked style sheet: what GetStream delivers, unless the service asks
  // its providers for style sheets.
  virtual std::unique_ptr<Stream> GetStyleSheetStream(const String& AUri, int32_t ATimeout);
};

class IdxUriStreamService2 : public virtual IdxUriStreamService {
public:
  static constexpr Guid IID = Guid::Parse("{B8FA7B72-CEE8-411C-8295-E494A82BE126}");

  // Nil as soon as ACancelStatus answers true.
  virtual std::unique_ptr<Stream> AsyncGetStream(const String& AUri, int32_t ATimeout,
                                                 const CancelStatus& ACancelStatus) = 0;
};

// Starts with the local-file and web providers (local asked first). Workers
// read streams while the UI thread may register a provider, so the list is
// guarded and each request asks a copy of it.
class TdxUriStreamService : public InterfacedObject, public IdxUriStreamService2 {
public:
  TdxUriStreamService();
  ~TdxUriStreamService() override;

  std::unique_ptr<Stream> GetStream(const String& AUri, int32_t ATimeout) override;
  std::unique_ptr<Stream> AsyncGetStream(const String& AUri, int32_t ATimeout,
                                         const CancelStatus& ACancelStatus) override;
  std::unique_ptr<Stream> GetStyleSheetStream(const String& AUri, int32_t ATimeout) override;
  // Nil is ignored; a new provider is asked before all earlier ones.
  void RegisterProvider(IdxUriStreamProvider* AProvider) override;
  void UnregisterProvider(IdxUriStreamProvider* AProvider) override;
  // True when every provider supports it (also when there is none).
  bool IsAsyncLoadingSupported(const String& AUri) override;

  std::vector<IntfPtr<IdxUriStreamProvider>> Providers() const;

  // The file of the document: relative paths start at its folder, and name
  // nothing while it is empty. The model sets it whenever its file changes.
  void SetDocumentFileName(const String& AFileName);

private:
  IntfPtr<TdxLocalUriStreamProvider> FLocalProvider;
  mutable std::mutex FLock;
  std::vector<IntfPtr<IdxUriStreamProvider>> FProviders;
};

} // namespace zendrel
