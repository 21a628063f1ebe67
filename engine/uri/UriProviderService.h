// Pictures and style sheets turned into URIs when a document is written out
// (HTML export): a chain of providers, the latest registered asked first,
// each writing a file beside the document or embedding the bytes.
#pragma once

#include <vector>

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxFileBasedUriProvider;
class TdxOfficeImage;

class IdxUriProvider : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{CD8801AC-509C-4864-96E3-6C446B989E60}");

  // The URI of the picture, empty when this provider does not serve it.
  virtual String CreateImageUri(const String& ARootUri, TdxOfficeImage* AImage,
                                const String& ARelativeUri) = 0;
  // The URI of the style sheet, empty when this provider does not serve it.
  virtual String CreateCssUri(const String& ARootUri, const String& AStyleText,
                              const String& ARelativeUri) = 0;
};

class IdxUriProviderService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{D3E18184-253D-4D93-8869-56B5EB31D804}");

  virtual String CreateImageUri(const String& ARootUri, TdxOfficeImage* AImage,
                                const String& ARelativeUri) = 0;
  virtual String CreateCssUri(const String& ARootUri, const String& AStyleText,
                              const String& ARelativeUri) = 0;
  virtual void RegisterProvider(IdxUriProvider* AProvider) = 0;
  virtual void UnregisterProvider(IdxUriProvider* AProvider) = 0;
  // The files and folders written beside the document since the last of
  // these calls: a save that failed removes them, one that succeeded keeps
  // them.
  virtual void RemoveWrittenFiles() = 0;
  virtual void KeepWrittenFiles() = 0;
};

// Starts with a file-based provider. Used by the writer's own thread.
class TdxUriProviderService : public InterfacedObject, public IdxUriProviderService {
public:
  TdxUriProviderService();

  // The first non-empty answer of the providers, in order.
  String CreateImageUri(const String& ARootUri, TdxOfficeImage* AImage,
                        const String& ARelativeUri) override;
  String CreateCssUri(const String& ARootUri, const String& AStyleText,
                      const String& ARelativeUri) override;
  // Nil is ignored; a new provider is asked before all earlier ones.
  void RegisterProvider(IdxUriProvider* AProvider) override;
  void UnregisterProvider(IdxUriProvider* AProvider) override;
  // Those of the file-based provider the service starts with.
  void RemoveWrittenFiles() override;
  void KeepWrittenFiles() override;

  const std::vector<IntfPtr<IdxUriProvider>>& Providers() const { return FProviders; }

private:
  std::vector<IntfPtr<IdxUriProvider>> FProviders;
  IntfPtr<TdxFileBasedUriProvider> FFiles;
};

} // namespace zendrel
