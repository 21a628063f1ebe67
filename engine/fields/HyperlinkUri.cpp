/*
 * Rewrites hyperlink addresses from one form to another by matching them against fixed regular
 * expressions and rebuilding the text from the captured groups. NormalizeHyperlinkUri tries the
 * kinds of address one after another, and the first match decides the result. Path work runs
 * through SplitPath, a change to the list of parts, and JoinPath, which is also how forward
 * slashes turn into backslashes. The patterns are function-local statics, compiled at first use
 * and shared by later calls.
 */
#include "engine/fields/HyperlinkUri.h"

#include <vector>

#include "engine/base/Exceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/text/RegularExpression.h"

namespace zendrel {

namespace {

// A compiled pattern that must match a whole text; named groups are read
// from the last match. The patterns are fixed, so failing to compile one is
// a bug.
class TdxUriPattern {
public:
  explicit TdxUriPattern(const char16_t* APattern) : FExpression(APattern) {
    if (!FExpression.IsValid())
      RaiseInternalError();
  }

  const RegularExpression& Expression() const { return FExpression; }

private:
  RegularExpression FExpression;
};

// The groups of one match of a pattern against a text.
class TdxUriMatch {
public:
  TdxUriMatch(const TdxUriPattern& APattern, const String& AText)
      : FPattern(APattern), FMatch(APattern.Expression().Match(AText)) {}

  bool Success() const { return FMatch.Success(); }
  // Empty when the group took no part in the match.
  String Group(const char16_t* AName) const {
    // A negative number means the pattern has no group of this name, which is a mistake in the
    // calling code and not in the user's text.
    const int32_t number = FPattern.Expression().GroupNumber(AName);
    if (number < 0)
      RaiseInternalError();
    return FMatch.Group(number);
  }

private:
  // Held by reference, so the pattern must outlive the match; the pattern functions below return
  // statics, which do.
  const TdxUriPattern& FPattern;
  RegularExpressionMatch FMatch;
};

const TdxUriPattern& FileUriPattern() {
  static const TdxUriPattern pattern(
      u"^file:[\\\\/]*(?<path>(?<root>[A-Za-z]:[\\\\/]+)?[^:\\*\\?<>\\|]+)$");
  return pattern;
}

const TdxUriPattern& WebAddressPattern() {
  static const TdxUriPattern pattern(
      u"^((?<prefix>http|https|ftp|news)\\:[\\\\/]*)(?<url>[a-zA-Z0-9\\-\\.]+(\\.[a-zA-Z]{2,3})?"
      u"(\\:\\d{1,5})?([\\\\/]\\S*)?)$");
  return pattern;
}

const TdxUriPattern& MailAddressPattern() {
  static const TdxUriPattern pattern(u"^mailto:(?<email>\\S+)$");
  return pattern;
}

const TdxUriPattern& DrivePathPattern() {
  static const TdxUriPattern pattern(u"^[A-Za-z]:[\\\\/]+[^:\\*\\?<>\\|]*$");
  return pattern;
}

const TdxUriPattern& UncPathPattern() {
  static const TdxUriPattern pattern(u"^\\\\{2,}(?<path>[^:\\*\\?<>\\|]+)$");
  return pattern;
}

const TdxUriPattern& RelativePathPattern() {
  // After any leading ./ and ../ steps a name must follow that starts with neither a dot nor a
  // separator. Colons are refused throughout, which keeps web addresses and drive paths out.
  static const TdxUriPattern pattern(
      u"^(?:\\.{1,2}[\\\\/])*[^:\\*\\?<>\\|\\.\\\\/][^:\\*\\?<>\\|]*$");
  return pattern;
}

bool IsUriSeparator(Char AChar) {
  return AChar == u'\\' || AChar == u'/';
}

// Split at every run of slashes and backslashes; a separator at either end
// gives an empty part there.
std::vector<String> SplitPath(const String& APath) {
  std::vector<String> result;
  String part;
  for (size_t i = 0; i < APath.size(); ++i) {
    if (!IsUriSeparator(APath[i])) {
      part += APath[i];
      continue;
    }
    result.push_back(part);
    part.clear();
    // Skips the rest of the run, so a//b gives a and b with no empty part between them.
    while (i + 1 < APath.size() && IsUriSeparator(APath[i + 1]))
      ++i;
  }
  result.push_back(part);
  return result;
}

String JoinPath(const std::vector<String>& AParts) {
  String result;
  for (size_t i = 0; i < AParts.size(); ++i) {
    if (i > 0)
      result += u'\\';
    result += AParts[i];
  }
  return result;
}

String NormalizeDrivePath(const String& APath) {
  const std::vector<String> parts = SplitPath(APath);
  String result = JoinPath(parts);
  // A single part means no separator is left, as when C:\a.doc and the path . resolve to C:, and a
  // drive root needs its backslash.
  if (parts.size() == 1)
    result += u'\\';
  return result;
}

// Every run of backslashes becomes AWith.
String ReplaceBackslashRuns(const String& AText, Char AWith) {
  String result;
  for (size_t i = 0; i < AText.size(); ++i) {
    if (AText[i] != u'\\') {
      result += AText[i];
      continue;
    }
    result += AWith;
    while (i + 1 < AText.size() && AText[i + 1] == u'\\')
      ++i;
  }
  return result;
}

} // namespace

String NormalizeHyperlinkUri(const String& AUri) {
  if (TdxUriMatch file(FileUriPattern(), AUri); file.Success()) {
    const String joined = JoinPath(SplitPath(file.Group(u"path")));
    if (!file.Group(u"root").empty())
      return joined;
    return Format(u"\\\\%s", {joined});
  }
  if (TdxUriMatch web(WebAddressPattern(), AUri); web.Success()) {
    String prefix = web.Group(u"prefix");
    if (prefix.empty())
      prefix = u"http";
    return Format(u"%s://%s", {prefix, ReplaceBackslashRuns(web.Group(u"url"), u'/')});
  }
  if (TdxUriMatch(DrivePathPattern(), AUri).Success())
    return NormalizeDrivePath(AUri);
  if (TdxUriMatch unc(UncPathPattern(), AUri); unc.Success())
    return Format(u"\\\\%s", {JoinPath(SplitPath(unc.Group(u"path")))});
  if (TdxUriMatch mail(MailAddressPattern(), AUri); mail.Success())
    return Format(u"mailto:%s", {mail.Group(u"email")});
  if (IsRelativePathUri(AUri)) {
    std::vector<String> parts;
    // Steps of .. are kept because the base folder is not known here: .\..\a/b becomes ..\a\b.
    for (String& part : SplitPath(AUri))
      if (part != u".")
        parts.push_back(std::move(part));
    return JoinPath(parts);
  }
  return AUri;
}

String ResolveRelativeHyperlinkPath(const String& APath, const String& ABasePath) {
  if (Trim(ABasePath).empty())
    return APath;
  std::vector<String> parts = SplitPath(ABasePath);
  // Drops the file name and leaves the folder. SplitPath returns at least one part, so there is
  // something to drop; a base that ends in a separator loses just its empty last part.
  parts.pop_back();
  for (String& part : SplitPath(APath))
    parts.push_back(std::move(part));
  size_t i = 0;
  // With base C:\docs\a.doc and path ..\img\b.png the parts are C:, docs, .., img, b.png. At index
  // 2 the .. is erased together with docs, and the index steps back to 1, where img now stands.
  while (i < parts.size()) {
    if (parts[i] == u".")
      parts.erase(parts.begin() + std::ptrdiff_t(i));
    else if (parts[i] == u"..") {
      if (i == 0)
        parts.erase(parts.begin());
      else {
        parts.erase(parts.begin() + std::ptrdiff_t(i - 1), parts.begin() + std::ptrdiff_t(i + 1));
        --i;
      }
    } else
      ++i;
  }
  return NormalizeDrivePath(JoinPath(parts));
}

bool IsRelativePathUri(const String& AText) {
  return TdxUriMatch(RelativePathPattern(), AText).Success();
}

String ConvertPathToFileUrl(const String& AUri) {
  if (TdxUriMatch(DrivePathPattern(), AUri).Success())
    return ReplaceBackslashRuns(Format(u"file:///%s", {AUri}), u'/');
  if (TdxUriMatch unc(UncPathPattern(), AUri); unc.Success())
    return ReplaceBackslashRuns(Format(u"file://%s", {unc.Group(u"path")}), u'/');
  return AUri;
}

String CollapseDoubledBackslashes(const String& AText) {
  String result;
  for (size_t i = 0; i < AText.size(); ++i) {
    result += AText[i];
    // Skips one backslash after the one kept, so pairs are halved instead of whole runs being
    // reduced: four become two, and three also become two.
    if (AText[i] == u'\\' && i + 1 < AText.size() && AText[i + 1] == u'\\')
      ++i;
  }
  return result;
}

} // namespace zendrel
