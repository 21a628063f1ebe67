#include "dialogs/numbering/DisplayFormat.h"

#include <algorithm>
#include <array>

#include "engine/numbering/NumberingList.h"
#include "platform/core/NoCoverageHooks.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Placeholder k becomes this mark followed by the digit k.
constexpr Char LevelMark = 0;

// The index of the first AUnit in AText at or after AFrom, or npos: a plain
// scan that the fuzz build leaves without its comparison hooks. A width pads
// a placeholder with as many as 100,000 spaces, and a hook on each of them
// cost more than the rest of the parse.
ZENDREL_NO_COVERAGE_HOOKS size_t FindUnit(StringView AText, Char AUnit, size_t AFrom = 0) {
  const Char* data = AText.data();
  for (size_t i = AFrom; i < AText.size(); ++i)
    if (data[i] == AUnit)
      return i;
  return StringView::npos;
}

void AppendLiteral(std::vector<TdxDisplayFormatPart>& AParts, StringView AText) {
  if (AParts.empty() || AParts.back().Level >= 0)
    AParts.push_back({-1, String()});
  AParts.back().Text += AText;
}

} // namespace

std::vector<TdxDisplayFormatPart> ParseDisplayFormat(StringView AFormat) {
  // A mark of the format's own would read as a placeholder.
  String format(AFormat);
  for (size_t i = FindUnit(format, LevelMark); i != String::npos;
       i = FindUnit(format, LevelMark, i))
    format[i] = u' ';
  // The marks the levels' placeholders become, made once.
  static const std::array<String, ListLevelCount> marks = [] {
    std::array<String, ListLevelCount> result;
    for (int32_t i = 0; i < ListLevelCount; ++i)
      result[static_cast<size_t>(i)] = String(1, LevelMark) + Char(u'0' + i);
    return result;
  }();
  static const std::vector<FormatArg> args(marks.begin(), marks.end());
  const String marked = SafeFormat(format, std::span<const FormatArg>(args));
  std::vector<TdxDisplayFormatPart> parts;
  if (marked == format) {
    parts.push_back({0, String()});
    if (!format.empty())
      parts.push_back({-1, format});
    return parts;
  }
  // The text between marks goes over whole: a width pads a placeholder
  // with as many as 100,000 spaces.
  const StringView text(marked);
  for (size_t i = 0; i < text.size();) {
    if (text[i] != LevelMark) {
      const size_t next = std::min(FindUnit(text, LevelMark, i), text.size());
      AppendLiteral(parts, text.substr(i, next - i));
      i = next;
    } else if (i + 1 < text.size() && text[i + 1] >= u'0' && text[i + 1] < u'0' + ListLevelCount) {
      parts.push_back({text[i + 1] - u'0', String()});
      i += 2;
    } else {
      // A mark without its digit is a placeholder cut by a precision: it
      // shows nothing.
      ++i;
    }
  }
  // Specifiers that show none of their level ("%.s") leave a format without
  // a placeholder, which shows the level-0 number like any other.
  if (std::none_of(parts.begin(), parts.end(),
                   [](const TdxDisplayFormatPart& APart) { return APart.Level >= 0; }))
    parts.insert(parts.begin(), {0, String()});
  return parts;
}

String BuildDisplayFormat(const std::vector<TdxDisplayFormatPart>& AParts) {
  String result;
  for (const TdxDisplayFormatPart& part : AParts) {
    if (part.Level >= 0) {
      result += u'%';
      result += Char(u'0' + part.Level);
      result += u":s";
      continue;
    }
    const StringView text(part.Text);
    for (size_t i = 0; i < text.size();) {
      const size_t percent = std::min(FindUnit(text, u'%', i), text.size());
      result += text.substr(i, percent - i);
      if (percent < text.size())
        result += u"%%";
      i = percent + 1;
    }
  }
  return result;
}

} // namespace zendrel
