#include "platform/FontCache.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace zendrel {

TdxFontCache::~TdxFontCache() = default;

bool TdxFontCache::CanShowCharacter(const String&, Char) {
  return true;
}

String TdxFontCache::GetSubstituteFontName(const String& AFontName, Char) {
  return AFontName;
}

TdxFontCache* TdxFontCacheManager::GetFontCache(TdxDocumentLayoutUnit AUnit, float ADpi) {
  // Keyed by the exact bits of the DPI: two resolutions that differ at all get
  // caches of their own.
  using TKey = std::pair<TdxDocumentLayoutUnit, uint32_t>;
  static std::mutex lock;
  static std::map<TKey, std::unique_ptr<TdxFontCache>> caches;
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
