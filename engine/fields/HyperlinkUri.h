// Addresses of hyperlinks as users type them and files hold them: their
// normal form, relative paths resolved against the document's own path,
// and paths turned into file URLs for export.
#pragma once

#include "platform/core/Types.h"

namespace zendrel {

// File URIs become drive or UNC paths, web addresses get "://" and forward
// slashes, drive, UNC and relative paths single backslashes; a text of no
// known kind comes back unchanged.
String NormalizeHyperlinkUri(const String& AUri);
// APath against the folder of ABasePath (a document's file name); with an
// empty or blank base, APath unchanged.
String ResolveRelativeHyperlinkPath(const String& APath, const String& ABasePath);
bool IsRelativePathUri(const String& AText);
// Drive paths as file:///..., UNC paths as file://..., forward slashes;
// anything else unchanged.
String ConvertPathToFileUrl(const String& AUri);
// Each pair of backslashes becomes one.
String CollapseDoubledBackslashes(const String& AText);

} // namespace zendrel
