// Debian's English hyphenation patterns as the hyphenator reads them:
// UTF-16LE lines without the charset line, the keyword lines (minimums,
// NEXTLEVEL), the "/" rules and the "%" comments. Shorter patterns come
// first, so that each pattern inherits the priorities of its prefixes as
// the full algorithm applies them; a repeated pattern is kept once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/StringUtils.h"
#include "platform/core/Types.h"

namespace zendrel::test {

inline const char* EnglishHyphenationPatternsFile() {
  return "/usr/share/hyphen/hyph_en_US.dic";
}

inline std::vector<uint8_t> Utf16LeLines(const std::vector<String>& ALines) {
  std::vector<uint8_t> bytes;
  for (const String& line : ALines) {
    for (Char ch : line + u"\n") {
      bytes.push_back(static_cast<uint8_t>(ch & 0xFF));
      bytes.push_back(static_cast<uint8_t>(ch >> 8));
    }
  }
  return bytes;
}

// Empty when the file is missing.
inline std::vector<uint8_t> ConvertedEnglishPatterns() {
  std::ifstream file(EnglishHyphenationPatternsFile());
  if (!file)
    return {};
  std::vector<std::pair<size_t, String>> patterns;
  std::set<String> keys;
  std::string line;
  bool first = true;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (first) {
      first = false;
      continue;
    }
    if (line.empty() || line[0] == '%' || line.find('/') != std::string::npos ||
        (line[0] >= 'A' && line[0] <= 'Z'))
      continue;
    const String pattern = FromUtf8(line);
    String key;
    for (Char ch : pattern)
      if (ch < u'0' || ch > u'9')
        key.push_back(ch);
    if (keys.insert(key).second)
      patterns.emplace_back(key.size(), pattern);
  }
  std::stable_sort(patterns.begin(), patterns.end(),
                   [](const auto& A, const auto& B) { return A.first < B.first; });
  std::vector<String> lines;
  for (auto& entry : patterns)
    lines.push_back(entry.second);
  return Utf16LeLines(lines);
}

// Lower-case words of a-z from the system's word list, at most AMax.
inline std::vector<std::string> EnglishWords(size_t AMax) {
  std::ifstream file("/usr/share/dict/words");
  std::vector<std::string> words;
  std::string word;
  while (words.size() < AMax && std::getline(file, word)) {
    if (word.empty() ||
        !std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
      continue;
    words.push_back(word);
  }
  return words;
}

} // namespace zendrel::test
