/*
 * Joins placeholders and the text between them first, then filters unwanted characters out of the
 * whole string.
 */
#include "formats/ListLevelDisplayFormat.h"

#include "platform/core/StringUtils.h"

namespace zendrel {

// Needs at least two indices, as each segment lies strictly between neighbours. Indices {0, 1, 3,
// 5}, with codes 0 and 1 at positions 1 and 3, "." at 2 and ")" at 4, give "%0:s.%1:s)".
String CreateListLevelDisplayFormatString(const std::vector<int32_t>& APlaceholderIndices,
                                          const String& AText) {
  const int32_t length = static_cast<int32_t>(AText.size());
  auto segment = [&](size_t k) {
    String result;
    for (int32_t i = APlaceholderIndices[k] + 1; i < APlaceholderIndices[k + 1] && i < length;
         ++i) {
      if (i < 0)
        continue;
      result += AText[i];
      if (AText[i] == u'%')
        result += u'%';
    }
    return result;
  };
  String result = segment(0);
  for (size_t k = 1; k + 1 < APlaceholderIndices.size(); ++k) {
    const int32_t position = APlaceholderIndices[k];
    const int32_t code = position < length ? AText[position] : 0;
    result += u"%" + IntToStr(code) + u":s" + segment(k);
  }
  // Runs last, when level codes are already digits and no longer control characters.
  String cleaned;
  for (Char c : result)
    if ((c >= u' ' || c == u'\t' || c == u'\n' || c == u'\r') && c != 0xFFFF)
      cleaned += c;
  return cleaned;
}

} // namespace zendrel
