/*
 * Splits a text once, in the constructor, into parts kept as written apart from the lower-cased
 * scheme; LocalPath and ToString only read them. Escapes are decoded in LocalPath and added in
 * ToString, both by way of UTF-8 bytes. Resolve parses its base the same way but cuts the
 * reference by hand and joins the strings, so it neither adds nor decodes escapes.
 */
#include "platform/text/Uri.h"

#include <string>
#include <vector>

#include "platform/core/Digits.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

bool IsAsciiLetter(Char ACh) {
  return (ACh >= u'a' && ACh <= u'z') || (ACh >= u'A' && ACh <= u'Z');
}

bool IsAsciiDigit(Char ACh) {
  return ACh >= u'0' && ACh <= u'9';
}

// Characters a URI may hold as they are: unreserved, reserved and the
// escape sign itself.
bool IsUriCharacter(unsigned char ACh) {
  if (ACh >= 'a' && ACh <= 'z')
    return true;
  if (ACh >= 'A' && ACh <= 'Z')
    return true;
  if (ACh >= '0' && ACh <= '9')
    return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(static_cast<char>(ACh)) !=
         std::string_view::npos;
}

// "%" counts as a URI character, so escapes already in the text are not escaped twice. Other
// characters go out byte by byte: a blank, 0x20, becomes "%20", and U+00E9, the bytes C3 A9,
// becomes "%C3%A9".
String Escape(StringView AText) {
  static const char digits[] = "0123456789ABCDEF";
  std::string result;
  for (unsigned char c : ToUtf8(AText)) {
    if (IsUriCharacter(c)) {
      result += static_cast<char>(c);
    } else {
      result += '%';
      result += digits[c >> 4];
      result += digits[c & 15];
    }
  }
  return FromAscii(result);
}

} // namespace

Uri::Uri(StringView AText) : FText(AText) {
  size_t pos = 0;
  size_t colon = AText.find(u':');
  if (colon != StringView::npos && colon >= 2 && IsAsciiLetter(AText[0])) {
    bool scheme = true;
    for (size_t i = 1; i < colon && scheme; ++i) {
      Char c = AText[i];
      scheme = IsAsciiLetter(c) || IsAsciiDigit(c) || c == u'+' || c == u'-' || c == u'.';
    }
    if (scheme) {
      FScheme = LowerCase(AText.substr(0, colon));
      pos = colon + 1;
    }
  }
  if (!FScheme.empty() && AText.substr(pos, 2) == u"//") {
    size_t end = AText.find_first_of(u"/?#", pos + 2);
    if (end == StringView::npos)
      end = AText.size();
    FHasAuthority = true;
    FAuthority = String(AText.substr(pos + 2, end - pos - 2));
    pos = end;
  }
  if (FScheme.empty()) {
    // A relative reference is a path as a whole: a file name may hold "?" or "#".
    FPath = String(AText.substr(pos));
    return;
  }
  // Whichever of "?" and "#" comes first ends the path, so a "?" behind the "#" belongs to the
  // fragment.
  size_t pathEnd = AText.find_first_of(u"?#", pos);
  if (pathEnd == StringView::npos)
    pathEnd = AText.size();
  FPath = String(AText.substr(pos, pathEnd - pos));
  pos = pathEnd;
  if (pos < AText.size() && AText[pos] == u'?') {
    size_t end = AText.find(u'#', pos);
    if (end == StringView::npos)
      end = AText.size();
    FHasQuery = true;
    FQuery = String(AText.substr(pos + 1, end - pos - 1));
    pos = end;
  }
  if (pos < AText.size() && AText[pos] == u'#') {
    FHasFragment = true;
    FFragment = String(AText.substr(pos + 1));
  }
}

String Uri::LocalPath() const {
  if (FScheme.empty())
    return FText;
  if (FScheme != u"file")
    return String();
  if (!FAuthority.empty() && !SameText(FAuthority, u"localhost"))
    return String();
  return Unescape(FPath);
}

String Uri::ToString() const {
  String result = FScheme;
  if (!result.empty())
    result += u':';
  if (FHasAuthority)
    result += u"//" + Escape(FAuthority);
  result += Escape(FPath);
  if (FHasQuery)
    result += u'?' + Escape(FQuery);
  if (FHasFragment)
    result += u'#' + Escape(FFragment);
  return result;
}

// Works on bytes because one character may take several escapes. Decoded bytes are not scanned
// again: "%2541" gives "%41", not "A".
String Uri::Unescape(StringView AText) {
  std::string bytes = ToUtf8(AText);
  std::string result;
  result.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '%' && i + 2 < bytes.size()) {
      int high = HexDigitValue(bytes[i + 1]);
      int low = HexDigitValue(bytes[i + 2]);
      if (high >= 0 && low >= 0) {
        result += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    result += bytes[i];
  }
  return FromUtf8(result);
}

namespace {

// The path without its "." and ".." steps.
String RemoveDotSegments(StringView APath) {
  std::vector<String> steps;
  const bool absolute = !APath.empty() && APath[0] == u'/';
  size_t start = absolute ? 1 : 0;
  bool folder = false;
  // With "<=" a trailing slash yields one last empty step: "/a/" gives "a" and "", which join to
  // "/a/" again.
  while (start <= APath.size()) {
    size_t end = APath.find(u'/', start);
    if (end == StringView::npos)
      end = APath.size();
    const StringView step = APath.substr(start, end - start);
    folder = end < APath.size() || step == u"." || step == u"..";
    if (step == u"..") {
      // A ".." with no step left to take back is dropped.
      if (!steps.empty())
        steps.pop_back();
    } else if (step != u".") {
      steps.emplace_back(step);
    }
    start = end + 1;
  }
  String result = absolute ? u"/" : u"";
  for (size_t i = 0; i < steps.size(); ++i) {
    if (i > 0)
      result += u'/';
    result += steps[i];
  }
  // A path ending in "." or ".." names a folder, so "/a/b/.." becomes "/a/". An empty last step
  // has already left a slash at the end, and a second one would change the path.
  if (folder && !steps.empty() && !steps.back().empty())
    result += u'/';
  return result;
}

} // namespace

String Uri::Resolve(StringView ABase, StringView ARelative) {
  const Uri base(ABase);
  if (!base.IsAbsolute() || Uri(ARelative).IsAbsolute())
    return String(ARelative);
  const String prefix = base.FScheme + u":" + (base.FHasAuthority ? u"//" + base.FAuthority : u"");
  if (ARelative.starts_with(u"//"))
    return base.FScheme + u":" + String(ARelative);
  // The reference's own query and fragment stay with it.
  const size_t tail = ARelative.find_first_of(u"?#");
  const StringView path = ARelative.substr(0, tail);
  const StringView rest = tail == StringView::npos ? StringView() : ARelative.substr(tail);
  if (path.empty()) {
    String result = prefix + base.FPath;
    // A reference that is only a fragment keeps the base's query; one that starts with "?"
    // replaces it.
    if (!rest.empty() && rest[0] == u'#' && base.FHasQuery)
      result += u"?" + base.FQuery;
    return result + String(rest);
  }
  if (path[0] == u'/')
    return prefix + RemoveDotSegments(path) + String(rest);
  const size_t slash = base.FPath.rfind(u'/');
  String merged =
      slash == String::npos ? (base.FHasAuthority ? u"/" : u"") : base.FPath.substr(0, slash + 1);
  merged += path;
  return prefix + RemoveDotSegments(merged) + String(rest);
}

} // namespace zendrel
