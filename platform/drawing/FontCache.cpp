#include "platform/drawing/FontCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/FontSubstitution.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/QtFontBackend.h"

namespace zendrel {

FontFace::~FontFace() = default;

bool FontFace::DrawGlyphs(QPainter&, const uint32_t*, const float*, int32_t, float,
                          const GlyphBlitArea*) {
  return false;
}
FontBackend::~FontBackend() = default;

namespace {

int32_t RoundToUnits(double AValue) {
  return static_cast<int32_t>(std::lround(AValue));
}

int32_t WidthOf(FontFace& AFace, Char ACharacter) {
  FontShaping shaping = AFace.Shape(String(1, ACharacter));
  int32_t result = 0;
  for (int32_t advance : shaping.Advances)
    result += advance;
  return result;
}

std::mutex& FactoryLock() {
  static std::mutex lock;
  return lock;
}

std::function<std::unique_ptr<FontBackend>()>& Factory() {
  static std::function<std::unique_ptr<FontBackend>()> factory;
  return factory;
}

} // namespace

// ---- TdxFontInfo -----------------------------------------------------------------

TdxFontInfo::~TdxFontInfo() = default;

int32_t TdxFontInfo::GetBaseAscentAndFree(TdxFontCache* AFonts) const {
  if (FBaseFontIndex == FIndex || !AFonts)
    return AscentAndFree();
  return AFonts->GetItem(FBaseFontIndex)->AscentAndFree();
}

int32_t TdxFontInfo::GetBaseDescent(TdxFontCache* AFonts) const {
  if (FBaseFontIndex == FIndex || !AFonts)
    return Descent();
  return AFonts->GetItem(FBaseFontIndex)->Descent();
}

double TdxFontInfo::GetBasePrintedAscentAndFree(TdxFontCache* AFonts) const {
  if (FBaseFontIndex == FIndex || !AFonts)
    return PrintedAscentAndFree();
  return AFonts->GetItem(FBaseFontIndex)->PrintedAscentAndFree();
}

double TdxFontInfo::GetBasePrintedDescent(TdxFontCache* AFonts) const {
  if (FBaseFontIndex == FIndex || !AFonts)
    return PrintedDescent();
  return AFonts->GetItem(FBaseFontIndex)->PrintedDescent();
}

bool TdxFontInfo::CanDrawCharacter(char32_t ACharacter) const {
  std::lock_guard<std::mutex> guard(FFaceLock);
  if (FFace->SupportsCharacter(ACharacter))
    return true;
  const Char mapped = FSymbolFont ? SymbolCharacterToUnicode(FName, ACharacter) : Char(0);
  return mapped != 0 && FFace->SupportsCharacter(mapped);
}

FontFace* TdxFontInfo::FaceAt(uint32_t AIndex) const {
  if (AIndex == 0)
    return FFace.get();
  return AIndex <= FFallbacks.size() ? FFallbacks[AIndex - 1].Face.get() : nullptr;
}

bool TdxFontInfo::DrawGlyphs(QPainter& APainter, const uint32_t* AGlyphs, const float* AX,
                             int32_t ACount, float AY, const GlyphBlitArea* ABlitArea) const {
  std::lock_guard<std::mutex> guard(FFaceLock);
  bool result = true;
  int32_t start = 0;
  while (start < ACount) {
    const uint32_t face = AGlyphs[start] >> FaceShift;
    int32_t end = start + 1;
    while (end < ACount && AGlyphs[end] >> FaceShift == face)
      ++end;
    FontFace* drawing = FaceAt(face);
    if (!drawing) {
      result = false;
    } else if (face == 0) {
      result =
          drawing->DrawGlyphs(APainter, AGlyphs + start, AX + start, end - start, AY, ABlitArea) &&
          result;
    } else {
      FDrawnGlyphs.resize(size_t(end - start));
      for (int32_t i = start; i < end; ++i)
        FDrawnGlyphs[size_t(i - start)] = AGlyphs[i] & GlyphMask;
      result = drawing->DrawGlyphs(APainter, FDrawnGlyphs.data(), AX + start, end - start, AY,
                                   ABlitArea) &&
               result;
    }
    start = end;
  }
  return result;
}

FontShaping TdxFontInfo::Shape(const String& AText) const {
  std::unique_lock<std::mutex> lock(FFaceLock);
  String mapped;
  const String& text = FSymbolFont ? (mapped = MapSymbolCharacters(AText)) : AText;
  FontShaping result = FFace->Shape(text);
  // A glyph 0 is a character the face lacks: only such text is shaped again.
  if (FCache && std::find(result.Glyphs.begin(), result.Glyphs.end(), 0u) != result.Glyphs.end())
    result = ShapeByFaces(text, lock);
  // Every code unit has an advance, whatever the back end made of the text.
  result.Advances.resize(AText.size(), 0);
  return result;
}

namespace {

bool IsLeadSurrogate(Char ACharacter) {
  return ACharacter >= 0xD800 && ACharacter <= 0xDBFF;
}

// The code point at AIndex and the code units it takes.
char32_t CodePointAt(const String& AText, size_t AIndex, size_t& ALength) {
  const Char c = AText[AIndex];
  if (IsLeadSurrogate(c) && AIndex + 1 < AText.size() && AText[AIndex + 1] >= 0xDC00 &&
      AText[AIndex + 1] <= 0xDFFF) {
    ALength = 2;
    return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(AText[AIndex + 1]) - 0xDC00);
  }
  ALength = 1;
  return c;
}

} // namespace

uint32_t TdxFontInfo::FaceIndexOf(char32_t ACharacter) const {
  if (FFace->SupportsCharacter(ACharacter))
    return 0;
  auto found = FFallbackIndexes.find(ACharacter);
  return found == FFallbackIndexes.end() ? 0 : found->second;
}

FontShaping TdxFontInfo::ShapeByFaces(const String& AText,
                                      std::unique_lock<std::mutex>& ALock) const {
  // The characters not asked about yet find their faces through the cache,
  // whose lock is never taken under a face's.
  std::vector<char32_t> unknown;
  for (size_t i = 0, length = 1; i < AText.size(); i += length) {
    const char32_t c = CodePointAt(AText, i, length);
    // A symbol font's own code point means what the font makes of it, not
    // what another face has there.
    if (FSymbolFont && c >= 0xF020 && c <= 0xF0FF)
      continue;
    if (!FFace->SupportsCharacter(c) && !FFallbackIndexes.contains(c) &&
        std::find(unknown.begin(), unknown.end(), c) == unknown.end())
      unknown.push_back(c);
  }
  if (!unknown.empty()) {
    std::vector<String> known;
    for (const TFallbackFace& fallback : FFallbacks)
      known.push_back(fallback.Family);
    ALock.unlock();
    std::vector<String> families;
    std::vector<TFallbackFace> opened;
    for (char32_t c : unknown) {
      families.push_back(FCache->FindFallbackFamily(FName, c));
      const String& family = families.back();
      if (!family.empty() && std::find(known.begin(), known.end(), family) == known.end()) {
        known.push_back(family);
        opened.push_back(
            TFallbackFace{family, FCache->OpenFallbackFace(family, FStyle, FFaceSize)});
      }
    }
    ALock.lock();
    // Another thread may have added faces meanwhile: each family once.
    for (TFallbackFace& face : opened)
      if (face.Face && FFallbacks.size() < MaxFallbackFaces &&
          std::none_of(FFallbacks.begin(), FFallbacks.end(),
                       [&](const TFallbackFace& AFace) { return AFace.Family == face.Family; }))
        FFallbacks.push_back(std::move(face));
    for (size_t i = 0; i < unknown.size(); ++i) {
      uint32_t index = 0;
      for (size_t f = 0; f < FFallbacks.size() && index == 0; ++f)
        if (FFallbacks[f].Family == families[i])
          index = uint32_t(f + 1);
      FFallbackIndexes.emplace(unknown[i], index);
    }
  }
  FontShaping result;
  result.Advances.assign(AText.size(), 0);
  // The stretches' glyph advances, for when one of them was placed by its
  // shaper: then every glyph needs its own.
  std::vector<float> glyphAdvances;
  std::vector<float> partAdvances;
  bool placedByShaper = false;
  size_t start = 0;
  while (start < AText.size()) {
    size_t length = 1;
    const uint32_t face = FaceIndexOf(CodePointAt(AText, start, length));
    size_t end = start + length;
    while (end < AText.size()) {
      const uint32_t next = FaceIndexOf(CodePointAt(AText, end, length));
      if (next != face)
        break;
      end += length;
    }
    const String stretch = AText.substr(start, end - start);
    FontShaping part = FaceAt(face)->Shape(stretch);
    for (uint32_t glyph : part.Glyphs)
      result.Glyphs.push_back(glyph | face << FaceShift);
    for (size_t i = 0; i < part.Advances.size() && start + i < end; ++i)
      result.Advances[start + i] = part.Advances[i];
    placedByShaper = placedByShaper || !part.GlyphAdvances.empty();
    GetGlyphAdvances(stretch, part.Glyphs, part.Advances, part.GlyphAdvances, partAdvances);
    glyphAdvances.insert(glyphAdvances.end(), partAdvances.begin(), partAdvances.end());
    start = end;
  }
  if (placedByShaper)
    result.GlyphAdvances = std::move(glyphAdvances);
  return result;
}

String TdxFontInfo::DrawnText(const String& AText) const {
  if (!FSymbolFont)
    return AText;
  std::lock_guard<std::mutex> guard(FFaceLock);
  return MapSymbolCharacters(AText);
}

String TdxFontInfo::FaceFamilyOfGlyph(uint32_t AGlyph) const {
  const uint32_t face = AGlyph >> FaceShift;
  if (face == 0)
    return FFamilyName;
  std::lock_guard<std::mutex> guard(FFaceLock);
  return face <= FFallbacks.size() ? FFallbacks[face - 1].Family : FFamilyName;
}

String TdxFontInfo::MapSymbolCharacters(const String& AText) const {
  // A symbol font's characters are its own code points at U+F000 + byte; a
  // face standing in for it that lacks them draws what they stand for. A
  // plain byte in a symbol font is the same character (a list's bullet read
  // before its font was known, a run of "l" in Wingdings): it draws as the
  // font's glyph, not as the letter, unless the font itself is installed.
  const bool standIn = !SameText(FFamilyName, FName);
  String result = AText;
  for (Char& c : result) {
    Char own = c;
    if (c >= 0x20 && c <= 0xFF) {
      if (!standIn)
        continue;
      own = static_cast<Char>(0xF000 + c);
    }
    if (own >= 0xF020 && own <= 0xF0FF && !FFace->SupportsCharacter(own))
      if (const Char mapped = FSymbolEncoding[own - 0xF000])
        c = mapped;
  }
  return result;
}

// ---- TdxFontCache ----------------------------------------------------------------

size_t TdxFontCache::TKeyHash::operator()(const TKey& AKey) const {
  size_t result = std::hash<String>()(AKey.Name);
  result = result * 31 + static_cast<size_t>(AKey.DoubleFontSize);
  result = result * 31 + static_cast<size_t>(AKey.Style);
  return result * 31 + static_cast<size_t>(AKey.Script);
}

TdxFontCache::TdxFontCache(TdxDocumentLayoutUnit AUnit, float ADpi) : FUnit(AUnit), FDpi(ADpi) {}

TdxFontCache::TdxFontCache(TdxDocumentLayoutUnit AUnit, float ADpi,
                           std::unique_ptr<FontBackend> ABackend)
    : FUnit(AUnit), FDpi(ADpi), FBackend(std::move(ABackend)) {}

TdxFontCache::~TdxFontCache() = default;

float TdxFontCache::UnitDpi() const {
  return TdxDocumentLayoutUnitConverter(FUnit, FDpi).UnitsPerInch();
}

FontBackend* TdxFontCache::Backend() {
  if (!FBackend)
    FBackend = TdxFontCacheManager::CreateBackend();
  return FBackend.get();
}

String TdxFontCache::ResolveFamily(const String& AFontName) {
  auto found = FResolvedFamilies.find(AFontName);
  if (found != FResolvedFamilies.end())
    return found->second;
  FontDescription description = FindFontDescription(AFontName);
  const String name = StripScriptSuffix(AFontName, description.Charset);
  // A missing symbol font is best stood in for by a face with the symbol
  // font's characters.
  if (IsSymbolFont(AFontName)) {
    if (description.AlternateName.empty())
      description.AlternateName = u"Symbol";
    description.Charset = SymbolCharset;
  }
  String result = Backend()->MatchFamily(name, description);
  FResolvedFamilies.emplace(AFontName, result);
  return result;
}

namespace {

// The fonts this thread found last, by a cheap hash of what was asked: a
// layout asks for every run, mostly for the few fonts of its document. An
// entry only suggests an index; the font there is compared with the request
// before it is answered, so an entry of a cache gone (or of another one at
// the same address) answers nothing.
struct TRecentFont {
  const TdxFontCache* Cache = nullptr;
  int32_t Index = -1;
};
constexpr size_t RecentFontCount = 256;

size_t RecentFontSlot(const String& AFontName, int32_t ADoubleFontSize, FontStyles AStyle,
                      FontScript AScript) {
  size_t result = 0;
  for (Char c : AFontName)
    result = result * 31 + c;
  result = result * 31 + static_cast<size_t>(ADoubleFontSize);
  result = result * 31 + static_cast<size_t>(AStyle.Bits());
  result = result * 31 + static_cast<size_t>(AScript);
  result *= 0x9E3779B97F4A7C15ull;
  return (result >> 56) % RecentFontCount;
}

} // namespace

int32_t TdxFontCache::CalcFontIndex(const String& AFontName, int32_t ADoubleFontSize,
                                    FontStyles AStyle, FontScript AScript) {
  thread_local std::array<TRecentFont, RecentFontCount> recent;
  TRecentFont& slot = recent[RecentFontSlot(AFontName, ADoubleFontSize, AStyle, AScript)];
  // A published font never changes, and its index is the one answer for its
  // key: a font that matches is the font the lookup below would find.
  if (slot.Cache == this && slot.Index >= 0 && slot.Index < Count()) {
    const TdxFontInfo* font = GetItem(slot.Index);
    if (font->DoubleFontSize() == ADoubleFontSize && font->Style() == AStyle &&
        font->Script() == AScript && font->Name() == AFontName)
      return slot.Index;
  }
  int32_t result;
  {
    std::lock_guard<std::mutex> guard(FLock);
    result = CalcFontIndexLocked(TKey{AFontName, ADoubleFontSize, AStyle.Bits(), AScript});
  }
  slot = TRecentFont{this, result};
  return result;
}

int32_t TdxFontCache::CalcFontIndexLocked(const TKey& AKey) {
  auto found = FIndexes.find(AKey);
  if (found != FIndexes.end())
    return found->second;
  if (AKey.DoubleFontSize <= 0)
    throw EArgumentOutOfRangeException(u"Font size must be positive (" +
                                       IntToStr(AKey.DoubleFontSize) + u")");
  std::unique_ptr<TdxFontInfo> info = CreateFontInfo(AKey);
  const int32_t index = FCount.load(std::memory_order_relaxed);
  if (index >= ChunkSize * MaxChunks)
    throw EInvalidOperation(u"Too many fonts");
  std::unique_ptr<TChunk>& chunk = FChunks[index / ChunkSize];
  if (!chunk)
    chunk = std::make_unique<TChunk>();
  info->FIndex = index;
  if (info->FBaseFontIndex < 0)
    info->FBaseFontIndex = index;
  (*chunk)[index % ChunkSize] = std::move(info);
  FIndexes.emplace(AKey, index);
  FCount.store(index + 1, std::memory_order_release);
  return index;
}

std::unique_ptr<TdxFontInfo> TdxFontCache::CreateFontInfo(const TKey& AKey) {
  const String family = ResolveFamily(AKey.Name);
  if (family.empty())
    throw EInvalidOperation(u"No font is installed to draw '" + AKey.Name + u"'");
  const FontStyles style = FontStyles::FromBits(AKey.Style);
  const double em = AKey.DoubleFontSize / 2.0 * UnitDpi() / 72.0;
  std::unique_ptr<TdxFontInfo> result(new TdxFontInfo());
  result->FName = AKey.Name;
  result->FFamilyName = family;
  result->FDoubleFontSize = AKey.DoubleFontSize;
  result->FStyle = style;
  result->FScript = AKey.Script;
  result->FSymbolFont = IsSymbolFont(AKey.Name);
  if (result->FSymbolFont)
    result->FSymbolEncoding = SymbolFontEncoding(AKey.Name);
  result->FCache = this;

  double faceSize = em;
  FontFaceMetrics base;
  if (AKey.Script != FontScript::Normal) {
    // Scripted text is the base font made smaller and moved off the line;
    // the base font's tables say by how much.
    const int32_t baseIndex =
        CalcFontIndexLocked(TKey{AKey.Name, AKey.DoubleFontSize, AKey.Style, FontScript::Normal});
    TdxFontInfo* baseInfo = GetItem(baseIndex);
    {
      std::lock_guard<std::mutex> guard(baseInfo->FFaceLock);
      base = baseInfo->FFace->Metrics();
    }
    result->FBaseFontIndex = baseIndex;
    faceSize = AKey.Script == FontScript::Subscript ? base.SubscriptSize : base.SuperscriptSize;
    if (faceSize <= 0)
      faceSize = em * 2 / 3;
  }
  result->FFace = Backend()->OpenFace(family, style, faceSize);
  if (!result->FFace)
    throw EInvalidOperation(u"The font '" + family + u"' cannot be opened");
  FontFace& face = *result->FFace;
  const FontFaceMetrics metrics = face.Metrics();
  if (AKey.Script == FontScript::Normal)
    base = metrics;

  result->FSizeInUnits = std::max(1, RoundToUnits(faceSize));
  result->FFaceSize = faceSize;
  // The baseline and the bottom of the line are rounded where they lie, not
  // the ascent and the descent each: two roundings up add almost a unit to
  // every line, which at screen pixels makes a line of 10-point text 4 %
  // taller than printed and the window count pages that print does not.
  result->FAscent = RoundToUnits(metrics.Ascent);
  result->FDescent = RoundToUnits(metrics.Ascent + metrics.Descent) - result->FAscent;
  result->FLineSpacing = std::max(result->FAscent + result->FDescent,
                                  RoundToUnits(metrics.Ascent + metrics.Descent + metrics.Leading));
  result->FFree = result->FLineSpacing - result->FAscent - result->FDescent;
  {
    // The same three roundings in Document units, given back in this
    // cache's unit.
    const double perUnit =
        TdxDocumentLayoutUnitConverter(TdxDocumentLayoutUnit::Document, FDpi).UnitsPerInch() /
        UnitDpi();
    const auto printed = [perUnit](double AValue) {
      return RoundToUnits(AValue * perUnit) / perUnit;
    };
    const double ascent = printed(metrics.Ascent);
    const double descent = printed(metrics.Ascent + metrics.Descent) - ascent;
    const double line =
        std::max(ascent + descent, printed(metrics.Ascent + metrics.Descent + metrics.Leading));
    result->FPrintedAscentAndFree = line - descent;
    result->FPrintedDescent = descent;
  }
  result->FSpaceWidth = WidthOf(face, u' ');
  result->FDotWidth = WidthOf(face, u'.');
  result->FMiddleDotWidth = WidthOf(face, u'\u00B7');
  result->FDashWidth = WidthOf(face, u'-');
  result->FUnderscoreWidth = WidthOf(face, u'_');
  result->FEqualSignWidth = WidthOf(face, u'=');
  result->FPilcrowSignWidth = WidthOf(face, u'\u00B6');
  result->FUnderlinePosition = RoundToUnits(metrics.UnderlinePosition);
  result->FUnderlineThickness = std::max(1, RoundToUnits(metrics.UnderlineThickness));
  result->FStrikeoutPosition = RoundToUnits(metrics.StrikeoutPosition);
  result->FStrikeoutThickness = std::max(1, RoundToUnits(metrics.StrikeoutThickness));
  result->FSubscriptOffset = RoundToUnits(base.SubscriptOffset);
  result->FSuperscriptOffset = RoundToUnits(base.SuperscriptOffset);
  if (AKey.Script == FontScript::Subscript)
    result->FDrawingOffset = -result->FSubscriptOffset;
  else if (AKey.Script == FontScript::Superscript)
    result->FDrawingOffset = result->FSuperscriptOffset;
  return result;
}

TdxFontInfo* TdxFontCache::GetItem(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    throw EListError(u"List index out of bounds (" + IntToStr(AIndex) + u")");
  return (*FChunks[AIndex / ChunkSize])[AIndex % ChunkSize].get();
}

bool TdxFontCache::FamilyShows(const String& AFamily, char32_t ACharacter) {
  std::unique_ptr<FontFace>& face = FProbeFaces[AFamily];
  if (!face)
    face = Backend()->OpenFace(AFamily, FontStyles(), 12.0);
  return face && face->SupportsCharacter(ACharacter);
}

bool TdxFontCache::ShouldUseDefaultFontToDrawInvisibleCharacter(const TdxFontInfo* AFontInfo,
                                                                Char ACharacter) const {
  return AFontInfo->IsSymbolFont() || !AFontInfo->CanDrawCharacter(ACharacter);
}

bool TdxFontCache::HasFamily(const String& AFamily) {
  std::lock_guard<std::mutex> guard(FLock);
  return Backend()->HasFamily(AFamily);
}

bool TdxFontCache::CanShowCharacter(const String& AFontName, Char ACharacter) {
  std::lock_guard<std::mutex> guard(FLock);
  return CanShowCharacterLocked(AFontName, ACharacter);
}

bool TdxFontCache::CanShowCharacterLocked(const String& AFontName, Char ACharacter) {
  // A symbol font's own characters stay with it: no other face has them,
  // and its face draws what they stand for when it lacks them itself.
  if (ACharacter >= 0xF020 && ACharacter <= 0xF0FF && IsSymbolFont(AFontName))
    return true;
  const String family = ResolveFamily(AFontName);
  return !family.empty() && FamilyShows(family, ACharacter);
}

String TdxFontCache::GetSubstituteFontName(const String& AFontName, Char ACharacter) {
  std::lock_guard<std::mutex> guard(FLock);
  if (CanShowCharacterLocked(AFontName, ACharacter))
    return AFontName;
  const String found = FindFallbackFamilyLocked(ResolveFamily(AFontName), ACharacter);
  return found.empty() ? AFontName : found;
}

String TdxFontCache::FindFallbackFamily(const String& AFontName, char32_t ACharacter) {
  std::lock_guard<std::mutex> guard(FLock);
  const String family = ResolveFamily(AFontName);
  if (family.empty())
    return String();
  const String found = FindFallbackFamilyLocked(family, ACharacter);
  return found == family ? String() : found;
}

String TdxFontCache::FindFallbackFamilyLocked(const String& AFamily, char32_t ACharacter) {
  auto answer = FFallbackAnswers.find({AFamily, ACharacter});
  if (answer != FFallbackAnswers.end())
    return answer->second;
  // The faces found for the family's earlier characters are asked first: a
  // text in another script asks for many characters the same face shows.
  std::vector<String>& fallbacks = FFallbackFamilies[AFamily];
  String result;
  for (const String& fallback : fallbacks)
    if (FamilyShows(fallback, ACharacter)) {
      result = fallback;
      break;
    }
  if (result.empty()) {
    result = Backend()->FindFamilyForCharacter(AFamily, ACharacter);
    if (!result.empty() && !FamilyShows(result, ACharacter))
      result.clear();
    if (!result.empty())
      fallbacks.push_back(result);
  }
  FFallbackAnswers.emplace(std::make_pair(AFamily, ACharacter), result);
  return result;
}

std::unique_ptr<FontFace> TdxFontCache::OpenFallbackFace(const String& AFamily, FontStyles AStyle,
                                                         double APixelSize) {
  std::lock_guard<std::mutex> guard(FLock);
  return Backend()->OpenFace(AFamily, AStyle, APixelSize);
}

// ---- TdxFontCacheManager ---------------------------------------------------------

void TdxFontCacheManager::SetBackendFactory(
    std::function<std::unique_ptr<FontBackend>()> AFactory) {
  std::lock_guard<std::mutex> guard(FactoryLock());
  Factory() = std::move(AFactory);
}

std::unique_ptr<FontBackend> TdxFontCacheManager::CreateBackend() {
  std::function<std::unique_ptr<FontBackend>()> factory;
  {
    std::lock_guard<std::mutex> guard(FactoryLock());
    factory = Factory();
  }
  if (factory)
    return factory();
  return std::make_unique<QtFontBackend>();
}

TdxFontCache* TdxFontCacheManager::GetFontCache(TdxDocumentLayoutUnit AUnit, float ADpi) {
  // Keyed by the exact bits of the DPI: two resolutions that differ at all get
  // caches of their own.
  using TKey = std::pair<TdxDocumentLayoutUnit, uint32_t>;
  static std::mutex lock;
  // Never freed: fonts of the system's font technology must not outlive its
  // own shutdown at exit, and a cache lives as long as the program anyway.
  static auto& caches = *new std::map<TKey, std::unique_ptr<TdxFontCache>>();
  uint32_t dpiBits;
  static_assert(sizeof(dpiBits) == sizeof(ADpi));
  std::memcpy(&dpiBits, &ADpi, sizeof(ADpi));
  std::lock_guard<std::mutex> guard(lock);
  std::unique_ptr<TdxFontCache>& cache = caches[TKey(AUnit, dpiBits)];
  if (!cache)
    cache = std::make_unique<TdxFontCache>(AUnit, ADpi);
  return cache.get();
}

} // namespace zendrel
