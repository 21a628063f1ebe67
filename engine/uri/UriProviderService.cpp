/*
 * Asks a list of providers in turn for the URI of an image or style sheet and returns the first
 * answer that is not empty. New providers go to the front, so the one registered last is asked
 * first.
 */
#include "engine/uri/UriProviderService.h"

#include <algorithm>

#include "engine/uri/UriProviders.h"

namespace zendrel {

// The file-based provider is registered before any other and so is asked last. FFiles also keeps
// it at hand for the calls on written files, which work even after it is unregistered.
TdxUriProviderService::TdxUriProviderService() : FFiles(new TdxFileBasedUriProvider()) {
  RegisterProvider(FFiles.Get());
}

void TdxUriProviderService::RemoveWrittenFiles() {
  FFiles->RemoveWrittenFiles();
}

void TdxUriProviderService::KeepWrittenFiles() {
  FFiles->KeepWrittenFiles();
}

String TdxUriProviderService::CreateImageUri(const String& ARootUri, TdxOfficeImage* AImage,
                                             const String& ARelativeUri) {
  for (const IntfPtr<IdxUriProvider>& provider : FProviders) {
    String result = provider->CreateImageUri(ARootUri, AImage, ARelativeUri);
    if (!result.empty())
      return result;
  }
  return String();
}

String TdxUriProviderService::CreateCssUri(const String& ARootUri, const String& AStyleText,
                                           const String& ARelativeUri) {
  for (const IntfPtr<IdxUriProvider>& provider : FProviders) {
    String result = provider->CreateCssUri(ARootUri, AStyleText, ARelativeUri);
    if (!result.empty())
      return result;
  }
  return String();
}

void TdxUriProviderService::RegisterProvider(IdxUriProvider* AProvider) {
  if (AProvider)
    FProviders.insert(FProviders.begin(), IntfPtr<IdxUriProvider>(AProvider));
}

void TdxUriProviderService::UnregisterProvider(IdxUriProvider* AProvider) {
  // Removes the first match alone, so a provider registered twice stays in the list once. Null or
  // an unknown provider changes nothing.
  auto found = std::find_if(FProviders.begin(), FProviders.end(),
                            [&](const auto& p) { return AProvider && p.Get() == AProvider; });
  if (found != FProviders.end())
    FProviders.erase(found);
}

} // namespace zendrel
