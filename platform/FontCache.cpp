/*
 * Measures fonts on demand for one layout unit and DPI, hands them out by index, and picks the
 * family that shows a character. A request goes from key to index; on a miss the name is resolved
 * to a family, the back end opens a face, and its metrics are rounded to layout units and stored.
 * FLock guards the cache's maps and back end, and methods ending in Locked expect it to be held
 * already. Each font guards its face with a lock of its own. The manager keeps one cache for each
 * unit and DPI and supplies their back ends.
 */
#include "platform/FontCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

#include "platform/DocumentLayoutUnitConverter.h"
#include "platform/Exceptions.h"
#include "platform/FontSubstitution.h"
#include "platform/QtFontBackend.h"
#include "platform/StringUtils.h"

namespace zendrel {

FontFace::~FontFace() = default;

// Draws nothing and says so with false, which TdxFontInfo::DrawGlyphs passes on to its caller.
bool FontFace::DrawGlyphs(QPainter&, const uint32_t*, const float*, int32_t, float) {
  return false;
}
FontBackend::~FontBackend() = default;

namespace {

// Halves go away from zero: 10.5 becomes 11 and -10.5 becomes -11.
int32_t RoundToUnits(double AValue) {
  return static_cast<int32_t>(std::lround(AValue));
}

// Asks the face directly, without a face lock: CreateFontInfo calls it while no other thread can
// reach the new font.
int32_t WidthOf(FontFace& AFace, Char ACharacter) {
  FontShaping shaping = AFace.Shape(String(1, ACharacter));
  int32_t result = 0;
  for (int32_t advance : shaping.Advances)
    result += advance;
  return result;
}

// The lock and the factory are made on first use, so a factory can be set even while other static
// objects are still being constructed.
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

// A subscript or superscript font answers with the figure of the full-size font it was made from.
// FBaseFontIndex counts within the cache that made this font, so that is the cache to pass;
// without one the font's own figure is returned.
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

bool TdxFontInfo::CanDrawCharacter(char32_t ACharacter) const {
  std::lock_guard<std::mutex> guard(FFaceLock);
  if (FFace->SupportsCharacter(ACharacter))
    return true;
  // A symbol font gets a second chance with the Unicode character its code stands for: 0xF0B7 in
  // Symbol maps to 0x2022, so a face that has a bullet passes. A mapped value of 0 means there is
  // no equivalent and must not be looked up.
  const Char mapped = FSymbolFont ? SymbolCharacterToUnicode(FName, ACharacter) : Char(0);
  return mapped != 0 && FFace->SupportsCharacter(mapped);
}

bool TdxFontInfo::DrawGlyphs(QPainter& APainter, const uint32_t* AGlyphs, const float* AX,
                             int32_t ACount, float AY) const {
  std::lock_guard<std::mutex> guard(FFaceLock);
  return FFace->DrawGlyphs(APainter, AGlyphs, AX, ACount, AY);
}

FontShaping TdxFontInfo::Shape(const String& AText) const {
  std::lock_guard<std::mutex> guard(FFaceLock);
  // The mapping replaces one code unit by one code unit, so the advances still line up with the
  // caller's AText.
  FontShaping result = FSymbolFont ? FFace->Shape(MapSymbolCharacters(AText)) : FFace->Shape(AText);
  // Every code unit has an advance, whatever the back end made of the text.
  result.Advances.resize(AText.size(), 0);
  return result;
}

// Call with FFaceLock held, since it queries the face. A character with no Unicode equivalent is
// left as it is.
String TdxFontInfo::MapSymbolCharacters(const String& AText) const {
  // A symbol font's characters are its own code points at U+F000 + byte; a
  // face standing in for it that lacks them draws what they stand for.
  String result = AText;
  for (Char& c : result)
    if (c >= 0xF020 && c <= 0xF0FF && !FFace->SupportsCharacter(c))
      if (const Char mapped = SymbolCharacterToUnicode(FName, c))
        c = mapped;
  return result;
}

// ---- TdxFontCache ----------------------------------------------------------------

size_t TdxFontCache::TKeyHash::operator()(const TKey& AKey) const {
  // Overflow in the mixing only wraps, as size_t is unsigned.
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

// Created on first need, so a cache that is never asked for a font opens no back end. The test and
// the creation are not guarded here; callers hold FLock.
FontBackend* TdxFontCache::Backend() {
  if (!FBackend)
    FBackend = TdxFontCacheManager::CreateBackend();
  return FBackend.get();
}

// Results are remembered under the name exactly as given, an empty result included, so a failed
// match is not repeated. A description registered after a name was first resolved therefore has no
// effect on that name in this cache.
String TdxFontCache::ResolveFamily(const String& AFontName) {
  auto found = FResolvedFamilies.find(AFontName);
  if (found != FResolvedFamilies.end())
    return found->second;
  FontDescription description = FindFontDescription(AFontName);
  // This also sets description.Charset when it finds a suffix, so it must come before MatchFamily
  // receives the description. "Arial CYR" is matched as "Arial" with charset 204.
  const String name = StripScriptSuffix(AFontName, description.Charset);
  // A missing symbol font is best stood in for by a face with the symbol
  // font's characters.
  if (description.AlternateName.empty() && IsSymbolFont(AFontName))
    description.AlternateName = u"Symbol";
  String result = Backend()->MatchFamily(name, description);
  FResolvedFamilies.emplace(AFontName, result);
  return result;
}

// The size is in half points, so 21 asks for 10.5 points. Equal arguments give the same index for
// the life of the cache.
int32_t TdxFontCache::CalcFontIndex(const String& AFontName, int32_t ADoubleFontSize,
                                    FontStyles AStyle, FontScript AScript) {
  std::lock_guard<std::mutex> guard(FLock);
  return CalcFontIndexLocked(TKey{AFontName, ADoubleFontSize, AStyle.Bits(), AScript});
}

// Needs FLock held. CreateFontInfo calls back into it for the base font of scripted text, and
// taking the non-recursive mutex a second time would deadlock.
int32_t TdxFontCache::CalcFontIndexLocked(const TKey& AKey) {
  auto found = FIndexes.find(AKey);
  if (found != FIndexes.end())
    return found->second;
  // Checked only on a miss, because a size that fails here never gets into the map.
  if (AKey.DoubleFontSize <= 0)
    throw EArgumentOutOfRangeException(u"Font size must be positive (" +
                                       IntToStr(AKey.DoubleFontSize) + u")");
  // The font is made before the count is read, because making a scripted font may first add its
  // base font. With 5 fonts cached, a new superscript whose base is also new puts the base at 5
  // and itself at 6; a count read earlier would give both the same slot.
  std::unique_ptr<TdxFontInfo> info = CreateFontInfo(AKey);
  const int32_t index = FCount.load(std::memory_order_relaxed);
  if (index >= ChunkSize * MaxChunks)
    throw EInvalidOperation(u"Too many fonts");
  // Fonts are stored in chunks allocated one at a time, so adding a font moves none of the
  // existing slots while other threads read them.
  std::unique_ptr<TChunk>& chunk = FChunks[index / ChunkSize];
  if (!chunk)
    chunk = std::make_unique<TChunk>();
  info->FIndex = index;
  // CreateFontInfo sets a base only for scripted text; any other font is its own base.
  if (info->FBaseFontIndex < 0)
    info->FBaseFontIndex = index;
  (*chunk)[index % ChunkSize] = std::move(info);
  FIndexes.emplace(AKey, index);
  // Stored last and with release order, so a thread that acquires the new count also sees the
  // filled slot. Raised any earlier, the count would let GetItem pass its range check and reach an
  // empty slot.
  FCount.store(index + 1, std::memory_order_release);
  return index;
}

// Throws when no family matches or the face cannot be opened. The key is then not cached and the
// next request tries again, though a base font made on the way stays.
std::unique_ptr<TdxFontInfo> TdxFontCache::CreateFontInfo(const TKey& AKey) {
  const String family = ResolveFamily(AKey.Name);
  if (family.empty())
    throw EInvalidOperation(u"No font is installed to draw '" + AKey.Name + u"'");
  const FontStyles style = FontStyles::FromBits(AKey.Style);
  // Half points to points to layout units: size 24 is 12 points, which at 300 units per inch is 12
  // * 300 / 72 = 50 units.
  const double em = AKey.DoubleFontSize / 2.0 * UnitDpi() / 72.0;
  std::unique_ptr<TdxFontInfo> result(new TdxFontInfo());
  result->FName = AKey.Name;
  result->FFamilyName = family;
  result->FDoubleFontSize = AKey.DoubleFontSize;
  result->FStyle = style;
  result->FScript = AKey.Script;
  result->FSymbolFont = IsSymbolFont(AKey.Name);

  double faceSize = em;
  FontFaceMetrics base;
  if (AKey.Script != FontScript::Normal) {
    // Scripted text is the base font made smaller and moved off the line;
    // the base font's tables say by how much.
    const int32_t baseIndex =
        CalcFontIndexLocked(TKey{AKey.Name, AKey.DoubleFontSize, AKey.Style, FontScript::Normal});
    TdxFontInfo* baseInfo = GetItem(baseIndex);
    {
      // The base font is already in the cache and another thread may be shaping with its face, so
      // its lock is needed here, unlike for the new face below.
      std::lock_guard<std::mutex> guard(baseInfo->FFaceLock);
      base = baseInfo->FFace->Metrics();
    }
    result->FBaseFontIndex = baseIndex;
    faceSize = AKey.Script == FontScript::Subscript ? base.SubscriptSize : base.SuperscriptSize;
    // Used when the base font gives no usable size: an em of 50 units becomes about 33.3.
    if (faceSize <= 0)
      faceSize = em * 2 / 3;
  }
  result->FFace = Backend()->OpenFace(family, style, faceSize);
  if (!result->FFace)
    throw EInvalidOperation(u"The font '" + family + u"' cannot be opened");
  FontFace& face = *result->FFace;
  const FontFaceMetrics metrics = face.Metrics();
  // Script offsets are taken from the full-size font, so a scripted font keeps the base metrics
  // read above and does not use those of its smaller face.
  if (AKey.Script == FontScript::Normal)
    base = metrics;

  result->FSizeInUnits = std::max(1, RoundToUnits(faceSize));
  result->FFaceSize = faceSize;
  result->FAscent = RoundToUnits(metrics.Ascent);
  result->FDescent = RoundToUnits(metrics.Descent);
  // Rounding the parts separately can exceed the rounded sum: an ascent of 10.5 and a descent of
  // 3.5 without leading give 11 + 4 = 15 against 14. Taking the larger keeps FFree from going
  // below zero.
  result->FLineSpacing = std::max(result->FAscent + result->FDescent,
                                  RoundToUnits(metrics.Ascent + metrics.Descent + metrics.Leading));
  result->FFree = result->FLineSpacing - result->FAscent - result->FDescent;
  result->FSpaceWidth = WidthOf(face, u' ');
  result->FDotWidth = WidthOf(face, u'.');
  result->FMiddleDotWidth = WidthOf(face, u'\u00B7');
  result->FDashWidth = WidthOf(face, u'-');
  result->FUnderscoreWidth = WidthOf(face, u'_');
  result->FEqualSignWidth = WidthOf(face, u'=');
  result->FPilcrowSignWidth = WidthOf(face, u'\u00B6');
  result->FUnderlinePosition = RoundToUnits(metrics.UnderlinePosition);
  // At least one unit, or a line drawn at a small size would have no thickness.
  result->FUnderlineThickness = std::max(1, RoundToUnits(metrics.UnderlineThickness));
  result->FStrikeoutPosition = RoundToUnits(metrics.StrikeoutPosition);
  result->FStrikeoutThickness = std::max(1, RoundToUnits(metrics.StrikeoutThickness));
  result->FSubscriptOffset = RoundToUnits(base.SubscriptOffset);
  result->FSuperscriptOffset = RoundToUnits(base.SuperscriptOffset);
  // Only the drawing offset carries the direction: a subscript offset of 7 is stored as -7, while
  // a superscript offset of 17 stays 17.
  if (AKey.Script == FontScript::Subscript)
    result->FDrawingOffset = -result->FSubscriptOffset;
  else if (AKey.Script == FontScript::Superscript)
    result->FDrawingOffset = result->FSuperscriptOffset;
  return result;
}

// Takes no lock, so CreateFontInfo can call it with FLock held. The cache keeps ownership of the
// font returned.
TdxFontInfo* TdxFontCache::GetItem(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    throw EListError(u"List index out of bounds (" + IntToStr(AIndex) + u")");
  return (*FChunks[AIndex / ChunkSize])[AIndex % ChunkSize].get();
}

// Needs FLock held. One plain face is kept for each family just to ask about characters; its size
// has no bearing on the answer. A face that fails to open leaves a null entry, so the answer is
// false and the next call tries to open it again.
bool TdxFontCache::FamilyShows(const String& AFamily, char32_t ACharacter) {
  std::unique_ptr<FontFace>& face = FProbeFaces[AFamily];
  if (!face)
    face = Backend()->OpenFace(AFamily, FontStyles(), 12.0);
  return face && face->SupportsCharacter(ACharacter);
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

// Tries the named font, then the fallbacks already found for its family, then the back end's
// search. When all of them fail it returns AFontName, so the result alone does not prove that the
// character can be shown.
String TdxFontCache::GetSubstituteFontName(const String& AFontName, Char ACharacter) {
  std::lock_guard<std::mutex> guard(FLock);
  if (CanShowCharacterLocked(AFontName, ACharacter))
    return AFontName;
  const String family = ResolveFamily(AFontName);
  // The faces found for the family's earlier characters are asked first: a
  // text in another script asks for many characters the same face shows.
  std::vector<String>& fallbacks = FFallbackFamilies[family];
  for (const String& fallback : fallbacks)
    if (FamilyShows(fallback, ACharacter))
      return fallback;
  String found = Backend()->FindFamilyForCharacter(family, ACharacter);
  // The back end's suggestion is confirmed with a real face before it is remembered.
  if (found.empty() || !FamilyShows(found, ACharacter))
    return AFontName;
  fallbacks.push_back(found);
  return found;
}

// ---- TdxFontCacheManager ---------------------------------------------------------

void TdxFontCacheManager::SetBackendFactory(
    std::function<std::unique_ptr<FontBackend>()> AFactory) {
  // Caches create their back end on first use, so a new factory reaches only those that have none
  // yet.
  std::lock_guard<std::mutex> guard(FactoryLock());
  Factory() = std::move(AFactory);
}

std::unique_ptr<FontBackend> TdxFontCacheManager::CreateBackend() {
  std::function<std::unique_ptr<FontBackend>()> factory;
  {
    // The factory is copied under the lock and called outside it, so a factory may itself call
    // SetBackendFactory without deadlocking.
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
  // Comparing bits instead of floats also gives the map a consistent order for any value, NaN
  // included.
  std::memcpy(&dpiBits, &ADpi, sizeof(ADpi));
  std::lock_guard<std::mutex> guard(lock);
  // The lookup makes an empty slot for a new key, and the slot is filled under the same lock, so
  // threads asking at the same time get the same cache.
  std::unique_ptr<TdxFontCache>& cache = caches[TKey(AUnit, dpiBits)];
  if (!cache)
    cache = std::make_unique<TdxFontCache>(AUnit, ADpi);
  return cache.get();
}

} // namespace zendrel
