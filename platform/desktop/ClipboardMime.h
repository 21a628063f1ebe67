// How the clipboard's format names meet the window system's MIME types:
// one table for writing (the MIME type a format is offered under) and
// reading (the MIME types a format is found under, in order). Formats the
// window system has no use for (metafiles, palettes, audio, OEM text) are
// never offered; a name the table does not know travels under our own
// "application/x-zendrel-..." type.
#pragma once

#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

// Empty for a format never offered.
String ClipboardMimeTypeOf(const String& AFormat);
// The MIME types a format is read from, preferred first; none for a format
// never offered.
std::vector<String> ClipboardReadMimeTypesOf(const String& AFormat);
// A format of the table, with a MIME type of the window system's own
// (not one of our private types).
bool IsClipboardTableFormat(const String& AFormat);
// The format's data is text (UTF-8 under its MIME type).
bool IsClipboardTextFormat(const String& AFormat);

} // namespace zendrel
