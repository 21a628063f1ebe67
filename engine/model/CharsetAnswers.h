// Whether a font shows each of the first 256 characters, asked of the font
// cache once per font for a whole pass of the character-set split over a
// piece table's runs: a loaded document switches fonts every few words, and
// asking again for every run cost a quarter of the load.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/Types.h"

namespace zendrel {

class TdxCharsetAnswers {
public:
  // While the object lives, the split on this thread keeps its answers in it.
  TdxCharsetAnswers() : FOuter(CurrentSlot()) { CurrentSlot() = this; }
  TdxCharsetAnswers(const TdxCharsetAnswers&) = delete;
  TdxCharsetAnswers& operator=(const TdxCharsetAnswers&) = delete;
  ~TdxCharsetAnswers() { CurrentSlot() = FOuter; }

  // Null outside a pass.
  static TdxCharsetAnswers* Current() { return CurrentSlot(); }
  // 0: not asked yet, 1: the font shows the character, 2: it does not.
  std::array<uint8_t, 256>& For(const String& AFontName) { return FAnswers[AFontName]; }

private:
  static TdxCharsetAnswers*& CurrentSlot() {
    thread_local TdxCharsetAnswers* current = nullptr;
    return current;
  }

  TdxCharsetAnswers* FOuter;
  std::unordered_map<String, std::array<uint8_t, 256>> FAnswers;
};

} // namespace zendrel
