// Fuzz target for the pattern hyphenator: the input, split at its first
// zero byte pair, is a pattern file and an exception file (UTF-16LE lines);
// a hyphenator loaded from them hyphenates a few words and words cut from
// the input. Every input must load or end with the duplicate or the
// argument error, and every position found must lie inside its word,
// ascending and once; never a crash, a hang or a leak.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/control/Hyphenator.h"
#include "platform/core/CoreExceptions.h"
#include "platform/io/Stream.h"

namespace zendrel::fuzz {
namespace {

void CheckHyphenation(TdxHyphenator& AHyphenator, const String& AWord) {
  const std::vector<int32_t> positions = AHyphenator.Hyphenate(AWord);
  int32_t last = 1;
  for (int32_t position : positions) {
    if (position <= last || position > static_cast<int32_t>(AWord.size()))
      std::abort();
    last = position;
  }
}

void Run(const uint8_t* AData, size_t ASize) {
  size_t split = ASize;
  for (size_t i = 0; i + 1 < ASize; i += 2)
    if (AData[i] == 0 && AData[i + 1] == 0) {
      split = i;
      break;
    }
  MemoryStream patterns(std::vector<uint8_t>(AData, AData + split));
  MemoryStream exceptions(std::vector<uint8_t>(AData + std::min(ASize, split + 2), AData + ASize));
  std::unique_ptr<TdxHyphenator> hyphenator;
  try {
    hyphenator = std::make_unique<TdxHyphenator>(&patterns, &exceptions);
  } catch (const EListError&) {
    return;
  } catch (const EArgumentException&) {
    return;
  }
  for (const char16_t* word : {u"hyphenation", u"table", u"well-known", u"", u"a", u"Ab-c.D"})
    CheckHyphenation(*hyphenator, word);
  // Words made of the input itself.
  String text;
  for (size_t i = 0; i + 1 < ASize && text.size() < 512; i += 2)
    text.push_back(static_cast<char16_t>(AData[i] | (AData[i + 1] << 8)));
  for (size_t start = 0; start < text.size(); start += 17)
    CheckHyphenation(*hyphenator, text.substr(start, 40));
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::Run(AData, ASize);
  return 0;
}
