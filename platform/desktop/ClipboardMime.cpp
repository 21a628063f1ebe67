/*
 * Looks a format name up in a fixed table, then in a list of names that get no MIME type, and
 * otherwise builds a private type from the name. The read list starts with the type used for
 * writing, so what was written under a format is looked for there first. No state is kept between
 * calls.
 */
#include "platform/desktop/ClipboardMime.h"

#include <algorithm>

namespace zendrel {

namespace {

struct TMimeRow {
  const char16_t* Format;
  const char16_t* MimeType;
  // A second type tried on reading, null when there is none; ClipboardMimeTypeOf does not return
  // it.
  const char16_t* AlsoRead;
  bool Text;
};

constexpr char16_t PlainText[] = u"text/plain;charset=utf-8";

// Formats may share a type: data written as "UnicodeText" is also found as "Text", and writing
// both into one set keeps the later bytes.
const TMimeRow MimeRows[] = {
    {u"Rich Text Format", u"text/rtf", u"application/rtf", false},
    {u"Rich Text Format Without Objects", u"text/rtf", u"application/rtf", false},
    {u"UnicodeText", PlainText, u"text/plain", true},
    {u"Text", PlainText, u"text/plain", true},
    // Handed on as the raw bytes: the HTML reader decodes them.
    {u"HTML Format", u"text/html", nullptr, false},
    // A picture's encoded bytes, not a handle.
    {u"Bitmap", u"image/png", nullptr, false},
    {u"DeviceIndependentBitmap", u"image/png", nullptr, false},
    {u"FileDrop", u"text/uri-list", nullptr, false},
};

const char16_t* const NeverOffered[] = {u"EnhancedMetafile", u"MetaFilePict", u"Palette",
                                        u"RiffAudio",        u"WaveAudio",    u"OEMText"};

const TMimeRow* FindRow(const String& AFormat) {
  for (const TMimeRow& row : MimeRows)
    if (AFormat == row.Format)
      return &row;
  return nullptr;
}

bool IsNeverOffered(const String& AFormat) {
  return std::any_of(std::begin(NeverOffered), std::end(NeverOffered),
                     [&](const char16_t* AName) { return AFormat == AName; });
}

// Our own type for another name: letters and digits kept, the rest '-'.
String PrivateMimeType(const String& AFormat) {
  String result = u"application/x-zendrel-";
  for (char16_t c : AFormat) {
    const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                       (c >= u'0' && c <= u'9') || c == u'.';
    // Works on single UTF-16 units, so different names can meet: "My Format" and "My-Format" both
    // end in "My-Format".
    result += plain ? c : u'-';
  }
  return result;
}

} // namespace

String ClipboardMimeTypeOf(const String& AFormat) {
  if (const TMimeRow* row = FindRow(AFormat))
    return row->MimeType;
  // An empty name is turned away here, as it would otherwise yield the bare private prefix.
  if (IsNeverOffered(AFormat) || AFormat.empty())
    return String();
  return PrivateMimeType(AFormat);
}

std::vector<String> ClipboardReadMimeTypesOf(const String& AFormat) {
  std::vector<String> result;
  const String mime = ClipboardMimeTypeOf(AFormat);
  if (mime.empty())
    return result;
  result.push_back(mime);
  if (const TMimeRow* row = FindRow(AFormat); row && row->AlsoRead)
    result.push_back(row->AlsoRead);
  return result;
}

bool IsClipboardTableFormat(const String& AFormat) {
  return FindRow(AFormat) != nullptr;
}

bool IsClipboardTextFormat(const String& AFormat) {
  const TMimeRow* row = FindRow(AFormat);
  return row && row->Text;
}

} // namespace zendrel
