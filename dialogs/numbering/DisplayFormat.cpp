#include "dialogs/numbering/DisplayFormat.h"

#include <algorithm>
#include <array>

#include "engine/numbering/NumberingList.h"
#include "platform/StringUtils.h"

namespace zendrel {

namespace {

// Placeholder k becomes this mark followed by the digit k.
constexpr Char LevelMark = 0;

void AppendLiteral(std::vector<TdxDisplayFormatPart>& AParts, Char AChar) {
  if (AParts.empty() || AParts.back().Level >= 0)
    AParts.push_back({-1, String()});
  AParts.back().Text += AChar;
}

} // namespace

std::vector<TdxDisplayFormatPart> ParseDisplayFormat(StringView AFormat) {
  // A mark of the format's own would read as a placeholder.
  String format(AFormat);
  for (Char& c : format)
    if (c == LevelMark)
      c = u' ';
  std::array<String, ListLevelCount> marks;
  std::vector<FormatArg> args;
  for (int32_t i = 0; i < ListLevelCount; ++i) {
    marks[static_cast<size_t>(i)] = String(1, LevelMark) + Char(u'0' + i);
    args.emplace_back(marks[static_cast<size_t>(i)]);
  }
  const String marked = SafeFormat(format, std::span<const FormatArg>(args));
  std::vector<TdxDisplayFormatPart> parts;
  if (marked == format) {
    parts.push_back({0, String()});
    if (!format.empty())
      parts.push_back({-1, format});
    return parts;
  }
  for (size_t i = 0; i < marked.size(); ++i) {
    if (marked[i] == LevelMark && i + 1 < marked.size() && marked[i + 1] >= u'0' &&
        marked[i + 1] < u'0' + ListLevelCount) {
      parts.push_back({marked[i + 1] - u'0', String()});
      ++i;
    } else if (marked[i] != LevelMark) {
      // A mark without its digit is a placeholder cut by a precision: it
      // shows nothing.
      AppendLiteral(parts, marked[i]);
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
    for (Char c : part.Text) {
      result += c;
      if (c == u'%')
        result += u'%';
    }
  }
  return result;
}

} // namespace zendrel
