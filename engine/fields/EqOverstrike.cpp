/*
 * Finds the last argument of the first \o list in an EQ code: OverstrikeListStart locates the
 * list, and EqOverstrikeBase then scans it, tracking parenthesis depth.
 */
#include "engine/fields/EqOverstrike.h"

#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

bool IsAsciiLetter(char16_t AChar) {
  return (AChar >= u'a' && AChar <= u'z') || (AChar >= u'A' && AChar <= u'Z');
}

// The index after the opening parenthesis of the first \o list, or npos.
size_t OverstrikeListStart(StringView ACode) {
  const size_t n = ACode.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    if (ACode[i] != u'\\')
      continue;
    if (ACode[i + 1] != u'o' && ACode[i + 1] != u'O') {
      // Skipping both characters keeps the second backslash of an escaped pair from starting a
      // switch, so an escaped backslash before "o" is not taken for \o.
      ++i;
      continue;
    }
    size_t j = i + 2;
    // Its options, \al \ac \ar \ad and the like, with spaces between.
    for (;;) {
      while (j < n && ACode[j] == u' ')
        ++j;
      if (j + 1 >= n || ACode[j] != u'\\' || !IsAsciiLetter(ACode[j + 1]))
        break;
      j += 2;
      while (j < n && IsAsciiLetter(ACode[j]))
        ++j;
    }
    return j < n && ACode[j] == u'(' ? j + 1 : String::npos;
  }
  return String::npos;
}

} // namespace

std::optional<String> EqOverstrikeBase(StringView ACode) {
  const String code = TrimLeft(ACode);
  // The third character must be a space or control character, so a longer word such as "EQUAL" is
  // refused.
  if (code.size() < 3 || !SameText(StringView(code).substr(0, 2), u"EQ") || code[2] > u' ')
    return std::nullopt;
  size_t i = OverstrikeListStart(code);
  if (i == String::npos)
    return std::nullopt;
  String argument;
  int32_t depth = 1;
  for (; i < code.size(); ++i) {
    const char16_t c = code[i];
    if (c == u'\\' && i + 1 < code.size()) {
      const char16_t next = code[++i];
      // Other escapes keep their backslash.
      if (next != u',' && next != u';' && next != u'(' && next != u')' && next != u'\\')
        argument.push_back(c);
      argument.push_back(next);
    } else if (c == u'(') {
      ++depth;
      argument.push_back(c);
    } else if (c == u')') {
      if (--depth == 0)
        return argument;
      argument.push_back(c);
    } else if ((c == u',' || c == u';') && depth == 1) {
      // Each top-level separator discards what was gathered, so "guide,base" ends as "base", while
      // "f(a,b)" stays whole.
      argument.clear();
    } else {
      argument.push_back(c);
    }
  }
  return std::nullopt;
}

} // namespace zendrel
