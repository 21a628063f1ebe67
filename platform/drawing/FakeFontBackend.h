// A font back end without font files, for layout tests and benchmarks: the
// same integer measures on every machine. Its families come from a table;
// a glyph is the UTF-16 code unit itself, advances are fixed fractions of
// the em per kind of character, the ascent is 0.8 and the descent 0.2 of the
// em, the underline sits at half the descent and is em / 20 thick (at least
// 1), sub- and superscript move by em / 3 at two thirds of the em.
#pragma once

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "platform/drawing/FontBackend.h"

namespace zendrel {

class FakeFontBackend : public FontBackend {
public:
  // A range of characters a family shows, both ends included.
  using TRange = std::pair<char32_t, char32_t>;

  // The families "Carlito", "Liberation Sans", "Liberation Serif" and
  // "DejaVu Sans": Latin for all, Greek and Cyrillic for the last three,
  // arrows and symbols for the last.
  FakeFontBackend();

  // Adds a family, or replaces the coverage of one.
  void AddFamily(const String& AFamily, std::vector<TRange> ACoverage);

  bool HasFamily(const String& AFamily) override;
  std::unique_ptr<FontFace> OpenFace(const String& AFamily, FontStyles AStyle,
                                     double APixelSize) override;
  // Stands in for the system's matching with a few well-known names; other
  // missing names take "Liberation Serif" when described as roman, else the
  // first family.
  String MatchFamily(const String& AFamily, const FontDescription& ADescription) override;
  // The family itself when it covers the character, else the first family
  // that does.
  String FindFamilyForCharacter(const String& AFamily, char32_t ACharacter) override;

  // How often a face was entered while another thread was inside it: a
  // face must never be used by two threads at once.
  int32_t OverlappingUses() const { return FOverlaps->load(); }

  // The advance of a code unit at the em size AEm.
  static int32_t AdvanceOf(Char ACharacter, int32_t AEm);

private:
  struct TFamily {
    String Name;
    std::vector<TRange> Coverage;
  };
  const TFamily* Find(const String& AFamily) const;
  static bool Covers(const TFamily& AFamily, char32_t ACharacter);

  std::vector<TFamily> FFamilies;
  std::shared_ptr<std::atomic<int32_t>> FOverlaps = std::make_shared<std::atomic<int32_t>>(0);
};

} // namespace zendrel
