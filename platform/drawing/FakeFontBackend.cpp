/*
 * Answers font questions from a table of families and simple arithmetic on the em, so layout
 * results don't depend on installed fonts. A requested name goes through MatchFamily to a family
 * in the table, and OpenFace builds a face from that family's coverage and the rounded pixel size.
 * The face takes its advances from AdvanceOf and reports simultaneous use through a counter it
 * shares with the back end. Table order matters, since the fallback searches take the first family
 * that fits.
 */
#include "platform/drawing/FakeFontBackend.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

const std::vector<FakeFontBackend::TRange> LatinRanges = {
    {0x0020, 0x007E}, {0x00A0, 0x024F}, {0x2000, 0x206F}, {0x20AC, 0x20AC}};
const std::vector<FakeFontBackend::TRange> GreekCyrillicRanges = {{0x0370, 0x03FF},
                                                                  {0x0400, 0x04FF}};
const std::vector<FakeFontBackend::TRange> SymbolRanges = {{0x2190, 0x21FF}, {0x25A0, 0x25FF}};

std::vector<FakeFontBackend::TRange>
Join(std::initializer_list<std::vector<FakeFontBackend::TRange>> AParts) {
  std::vector<FakeFontBackend::TRange> result;
  for (const auto& part : AParts)
    result.insert(result.end(), part.begin(), part.end());
  return result;
}

bool IsWide(Char c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFF60);
}

class FakeFontFace : public FontFace {
public:
  // The em is a whole number of at least 1: a size of 13.33 becomes 13, and 0.2 becomes 1.
  FakeFontFace(std::vector<FakeFontBackend::TRange> ACoverage, double APixelSize,
               std::shared_ptr<std::atomic<int32_t>> AOverlaps)
      : FCoverage(std::move(ACoverage)), FEm(std::max(1, int32_t(std::lround(APixelSize)))),
        FOverlaps(std::move(AOverlaps)) {}

  FontFaceMetrics Metrics() override {
    FontFaceMetrics result;
    result.Ascent = FEm * 0.8;
    result.Descent = FEm * 0.2;
    result.UnderlinePosition = result.Descent / 2;
    // Integer division: an em of 39 gives 1, an em of 40 gives 2.
    result.UnderlineThickness = std::max(1, FEm / 20);
    // Negative because positions grow downwards from the baseline, so the line runs through the
    // letters.
    result.StrikeoutPosition = -FEm / 4.0;
    result.StrikeoutThickness = result.UnderlineThickness;
    result.SubscriptOffset = FEm / 3.0;
    result.SuperscriptOffset = FEm / 3.0;
    result.SubscriptSize = FEm * 2.0 / 3.0;
    result.SuperscriptSize = result.SubscriptSize;
    return result;
  }

  bool SupportsCharacter(char32_t ACharacter) override {
    for (const auto& range : FCoverage)
      if (ACharacter >= range.first && ACharacter <= range.second)
        return true;
    return false;
  }

  FontShaping Shape(const String& AText) override {
    // fetch_add returns the count before this call, so anything but 0 means another call is still
    // inside this face.
    if (FUsers.fetch_add(1) != 0)
      FOverlaps->fetch_add(1);
    // Give another thread the chance to walk in, should it not be kept out.
    std::this_thread::yield();
    FontShaping result;
    result.Glyphs.reserve(AText.size());
    result.Advances.reserve(AText.size());
    // Coverage isn't consulted here: a character outside it still gets its own code as glyph, not
    // 0, so only SupportsCharacter tells that it is missing.
    for (Char c : AText) {
      result.Glyphs.push_back(c);
      result.Advances.push_back(FakeFontBackend::AdvanceOf(c, FEm));
    }
    FUsers.fetch_sub(1);
    return result;
  }

private:
  std::vector<FakeFontBackend::TRange> FCoverage;
  int32_t FEm;
  std::shared_ptr<std::atomic<int32_t>> FOverlaps;
  std::atomic<int32_t> FUsers{0};
};

} // namespace

FakeFontBackend::FakeFontBackend() {
  // The first family added is MatchFamily's last resort and the first one asked for a missing
  // character.
  AddFamily(u"Carlito", LatinRanges);
  AddFamily(u"Liberation Sans", Join({LatinRanges, GreekCyrillicRanges}));
  AddFamily(u"Liberation Serif", Join({LatinRanges, GreekCyrillicRanges}));
  AddFamily(u"DejaVu Sans", Join({LatinRanges, GreekCyrillicRanges, SymbolRanges}));
}

void FakeFontBackend::AddFamily(const String& AFamily, std::vector<TRange> ACoverage) {
  for (TFamily& family : FFamilies)
    if (SameText(family.Name, AFamily)) {
      // Faces already opened keep the coverage they were given, as each holds its own copy.
      family.Coverage = std::move(ACoverage);
      return;
    }
  FFamilies.push_back(TFamily{AFamily, std::move(ACoverage)});
}

// The pointer goes into FFamilies, so it must not be kept across an AddFamily that may grow the
// vector.
const FakeFontBackend::TFamily* FakeFontBackend::Find(const String& AFamily) const {
  for (const TFamily& family : FFamilies)
    if (SameText(family.Name, AFamily))
      return &family;
  return nullptr;
}

bool FakeFontBackend::HasFamily(const String& AFamily) {
  return Find(AFamily) != nullptr;
}

std::unique_ptr<FontFace> FakeFontBackend::OpenFace(const String& AFamily, FontStyles,
                                                    double APixelSize) {
  const TFamily* family = Find(AFamily);
  if (!family)
    return nullptr;
  // The style plays no part, so bold and italic measure like regular; sharing the counter lets a
  // face outlive the back end.
  return std::make_unique<FakeFontFace>(family->Coverage, APixelSize, FOverlaps);
}

bool FakeFontBackend::Covers(const TFamily& AFamily, char32_t ACharacter) {
  for (const auto& range : AFamily.Coverage)
    if (ACharacter >= range.first && ACharacter <= range.second)
      return true;
  return false;
}

String FakeFontBackend::MatchFamily(const String& AFamily, const FontDescription& ADescription) {
  // The family itself wins, then an alias, then the document's alternate name, then the roman
  // class. "Arial" gives "Liberation Sans" even if an alternate name is set.
  if (const TFamily* family = Find(AFamily))
    return family->Name;
  struct TAlias {
    const char16_t* Name;
    const char16_t* Family;
  };
  static constexpr TAlias Aliases[] = {
      {u"Calibri", u"Carlito"},           {u"Arial", u"Liberation Sans"},
      {u"Helvetica", u"Liberation Sans"}, {u"Times New Roman", u"Liberation Serif"},
      {u"Times", u"Liberation Serif"},    {u"Sans Serif", u"DejaVu Sans"},
  };
  for (const TAlias& alias : Aliases)
    if (SameText(AFamily, alias.Name))
      if (const TFamily* family = Find(alias.Family))
        return family->Name;
  if (!ADescription.AlternateName.empty())
    if (const TFamily* family = Find(ADescription.AlternateName))
      return family->Name;
  if (ADescription.FamilyClass == FontFamilyClass::Roman)
    if (const TFamily* family = Find(u"Liberation Serif"))
      return family->Name;
  return FFamilies.empty() ? String() : FFamilies.front().Name;
}

String FakeFontBackend::FindFamilyForCharacter(const String& AFamily, char32_t ACharacter) {
  if (const TFamily* family = Find(AFamily); family && Covers(*family, ACharacter))
    return family->Name;
  for (const TFamily& family : FFamilies)
    if (Covers(family, ACharacter))
      return family.Name;
  return String();
}

int32_t FakeFontBackend::AdvanceOf(Char c, int32_t AEm) {
  if (c == 0x0020 || c == 0x2002 || c == 0x2003 || c == 0x00A0)
    return AEm / 4;
  // A low surrogate adds nothing because its high surrogate below takes a whole em: at em 20 a
  // pair advances 20 + 0.
  if (c < 0x0020 || (c >= 0x0300 && c <= 0x036F) || (c >= 0xDC00 && c <= 0xDFFF))
    return 0;
  if ((c >= u'A' && c <= u'Z'))
    return AEm * 3 / 5;
  if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
    return AEm / 2;
  if (IsWide(c) || (c >= 0xD800 && c <= 0xDBFF))
    return AEm;
  // Division truncates: at em 20 a full stop advances 6, a digit 10 and a capital 12.
  return AEm / 3;
}

} // namespace zendrel
