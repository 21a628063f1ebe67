// Names of the HTML reader compare by ASCII letter case, whatever the
// user's locale: tag, attribute, keyword and colour names.
#pragma once

#include <cstddef>

#include "platform/core/StringUtils.h"
#include "platform/core/Types.h"

namespace zendrel {

inline String AsciiLowerCase(StringView AText) {
  String result(AText);
  for (Char& ch : result)
    if (ch >= u'A' && ch <= u'Z')
      ch = static_cast<Char>(ch - u'A' + u'a');
  return result;
}

inline String AsciiUpperCase(StringView AText) {
  String result(AText);
  for (Char& ch : result)
    if (ch >= u'a' && ch <= u'z')
      ch = static_cast<Char>(ch - u'a' + u'A');
  return result;
}

// Hashes names alike that differ only in letter case.
struct TdxCaseInsensitiveNameHash {
  size_t operator()(const String& AName) const { return CaseInsensitiveElfHash(AName); }
};

// The anchor of a link to the document's top: a page's "#" alone. No
// bookmark has the name, so following the link goes to the document start.
inline constexpr const char16_t* TopOfDocumentAnchor = u"_top";

} // namespace zendrel
