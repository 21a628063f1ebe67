/*
 * Answers text sizes, character rectangles and fitting lengths from one shaped result per text and
 * font. GetTextViewInfo asks the cache, which looks first in the calling thread's table without a
 * lock and then in the shared map under FLock; on a miss the measurer creates the info and the
 * cache stores it. The pointers handed out belong to the cache and end with Clear, as do those in
 * the thread tables, which the generation number then makes unusable.
 */
#include "platform/drawing/TextMeasurer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

#include "platform/core/CoreExceptions.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

// ---- TdxTextViewInfoCache --------------------------------------------------------

namespace {

// What a thread found in a cache, by key hash: the generation tells which
// cache and which fill of it.
struct TRecentTextViewInfo {
  // Generations are counted from 1, so a slot that was not filled yet matches no cache.
  uint64_t Generation = 0;
  size_t Hash = 0;
  const TdxFontInfo* FontInfo = nullptr;
  const String* Text = nullptr;
  const TdxTextViewInfo* Info = nullptr;
};

// Each hash has a single slot, so a later entry that falls on the same slot replaces the earlier
// one; the replaced info is still found through the map.
constexpr size_t RecentTextViewInfoCount = 512;

// Only its own thread reads or writes it. An entry points into a cache's
// map, whose nodes keep their address until the cache is cleared.
thread_local std::array<TRecentTextViewInfo, RecentTextViewInfoCount> RecentTextViewInfos;

TRecentTextViewInfo& RecentTextViewInfoFor(size_t AHash) {
  // The remainder by 512 looks at the low nine bits only, so higher bits are folded into them
  // first.
  return RecentTextViewInfos[(AHash ^ (AHash >> 23)) % RecentTextViewInfoCount];
}

uint64_t NewTextViewInfoCacheGeneration() {
  // One counter serves all caches, so no two fills share a number. Relaxed order is enough because
  // only uniqueness counts here.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

// Every word of a document is hashed, mostly a few code units: a multiply a
// code unit costs less than the library's byte hash.
size_t TdxTextViewInfoCache::TKeyHash::operator()(const TKeyView& AKey) const {
  uint64_t hash = 0xCBF29CE484222325ull ^ AKey.Text.size();
  for (const Char c : AKey.Text)
    hash = (hash ^ c) * 0x100000001B3ull;
  // The font counts by its address, as in TKeyEqual, so the same text in two font objects makes
  // two entries.
  hash ^= uint64_t(reinterpret_cast<uintptr_t>(AKey.FontInfo)) * 0x9E3779B97F4A7C15ull;
  // Multiplying carries differences upwards only; the shift brings them back to the low bits.
  return size_t(hash ^ (hash >> 29));
}

TdxTextViewInfoCache::TdxTextViewInfoCache() : FGeneration(NewTextViewInfoCacheGeneration()) {}
TdxTextViewInfoCache::~TdxTextViewInfoCache() = default;

// Both callers hold FLock, under which Clear also changes the generation, so the relaxed load
// reads the number that belongs to AEntry.
void TdxTextViewInfoCache::Remember(size_t AHash, const TItems::value_type& AEntry) const {
  TRecentTextViewInfo& recent = RecentTextViewInfoFor(AHash);
  recent.Generation = FGeneration.load(std::memory_order_relaxed);
  recent.Hash = AHash;
  recent.FontInfo = AEntry.first.FontInfo;
  recent.Text = &AEntry.first.Text;
  recent.Info = AEntry.second.get();
}

const TdxTextViewInfo* TdxTextViewInfoCache::TryGetTextViewInfo(StringView AText,
                                                                const TdxFontInfo* AFontInfo) {
  const TKeyView key{AText, AFontInfo};
  const size_t hash = TKeyHash()(key);
  const TRecentTextViewInfo& recent = RecentTextViewInfoFor(hash);
  // The generation has to be compared first: after a clear, recent.Text points to a freed key and
  // may not be read. The text itself is compared last, since different texts can share a hash.
  // Empty texts skip memcmp, as their data pointer may be null.
  if (recent.Generation == FGeneration.load(std::memory_order_acquire) && recent.Hash == hash &&
      recent.FontInfo == AFontInfo && recent.Text->size() == AText.size() &&
      (AText.empty() ||
       std::memcmp(recent.Text->data(), AText.data(), AText.size() * sizeof(Char)) == 0)) {
    FHits.fetch_add(1, std::memory_order_relaxed);
    return recent.Info;
  }
  std::lock_guard<std::mutex> guard(FLock);
  auto found = FItems.find(key);
  if (found == FItems.end()) {
    FMisses.fetch_add(1, std::memory_order_relaxed);
    return nullptr;
  }
  FHits.fetch_add(1, std::memory_order_relaxed);
  Remember(hash, *found);
  return found->second.get();
}

const TdxTextViewInfo*
TdxTextViewInfoCache::AddTextViewInfo(StringView AText, const TdxFontInfo* AFontInfo,
                                      std::unique_ptr<TdxTextViewInfo> AInfo) {
  const TKeyView key{AText, AFontInfo};
  const size_t hash = TKeyHash()(key);
  std::lock_guard<std::mutex> guard(FLock);
  // Two threads may both have missed and shaped the same text. The second finds the first one's
  // entry here, its own AInfo is dropped, and both get the same address.
  auto found = FItems.find(key);
  if (found == FItems.end())
    found = FItems.emplace(TKey{String(AText), AFontInfo}, std::move(AInfo)).first;
  Remember(hash, *found);
  return found->second.get();
}

void TdxTextViewInfoCache::Clear() {
  std::lock_guard<std::mutex> guard(FLock);
  FItems.clear();
  // Other threads' tables cannot be emptied from here, so a new number makes their entries stale
  // instead. It is set after the entries are freed, which is why no lookup may run meanwhile.
  FGeneration.store(NewTextViewInfoCacheGeneration(), std::memory_order_release);
}

// ---- TdxCustomBoxMeasurer --------------------------------------------------------

TdxCustomBoxMeasurer::TdxCustomBoxMeasurer() = default;
TdxCustomBoxMeasurer::~TdxCustomBoxMeasurer() = default;

std::unique_ptr<TdxTextViewInfo> TdxCustomBoxMeasurer::ShapeText(const String& AText,
                                                                 TdxFontInfo* AFontInfo) {
  if (!AFontInfo)
    RaiseArgumentNil(u"AFontInfo");
  FontShaping shaping = AFontInfo->Shape(AText);
  auto result = std::make_unique<TdxTextViewInfo>();
  result->Glyphs = std::move(shaping.Glyphs);
  result->CharacterWidths = std::move(shaping.Advances);
  result->GlyphAdvances = std::move(shaping.GlyphAdvances);
  int64_t width = 0;
  // Summed in 64 bits and then capped at MaxInt, so a very long text cannot overflow into a
  // negative width.
  for (int32_t advance : result->CharacterWidths)
    width += advance;
  result->Size = TSize{int32_t(std::min<int64_t>(width, MaxInt)), AFontInfo->LineSpacing()};
  return result;
}

const TdxTextViewInfo* TdxCustomBoxMeasurer::GetTextViewInfo(StringView AText,
                                                             TdxFontInfo* AFontInfo) {
  if (const TdxTextViewInfo* found = FTextViewInfoCache.TryGetTextViewInfo(AText, AFontInfo))
    return found;
  const String text(AText);
  // Shaping runs outside the cache's lock, so a slow text does not hold up other threads.
  return FTextViewInfoCache.AddTextViewInfo(text, AFontInfo, CreateTextViewInfo(text, AFontInfo));
}

TSize TdxCustomBoxMeasurer::MeasureText(const String& AText, TdxFontInfo* AFontInfo) {
  return GetTextViewInfo(AText, AFontInfo)->Size;
}

std::vector<TRect> TdxCustomBoxMeasurer::MeasureCharactersBounds(const String& AText,
                                                                 TdxFontInfo* AFontInfo,
                                                                 const TRect& ABounds) {
  const TdxTextViewInfo* info = GetTextViewInfo(AText, AFontInfo);
  std::vector<TRect> result;
  result.reserve(AText.size());
  int32_t x = ABounds.Left;
  for (size_t i = 0; i < AText.size(); ++i) {
    // A code unit without a listed width gets an empty rectangle, which keeps the result's indexes
    // equal to the text's. From Left 10, widths 5 and 7 give 10 to 15 and 15 to 22.
    const int32_t width = i < info->CharacterWidths.size() ? info->CharacterWidths[i] : 0;
    result.push_back(TRect{x, ABounds.Top, WrapAdd(x, width), ABounds.Bottom});
    x = WrapAdd(x, width);
  }
  return result;
}

int32_t TdxCustomBoxMeasurer::FindLengthToFit(const String& AText, TdxFontInfo* AFontInfo,
                                              int32_t AMaxWidth) {
  const TdxTextViewInfo* info = GetTextViewInfo(AText, AFontInfo);
  int64_t width = 0;
  int32_t result = 0;
  // Stops at the first code unit that passes the limit: widths 5, 7 and 6 give 2 for a limit of 12
  // and 1 for 11. The result is 0 when not even the first character fits, so a caller that breaks
  // lines must handle that.
  for (size_t i = 0; i < AText.size(); ++i) {
    width += i < info->CharacterWidths.size() ? info->CharacterWidths[i] : 0;
    if (width > AMaxWidth)
      break;
    result = int32_t(i + 1);
  }
  // The low half of a surrogate pair goes with its high half.
  if (result > 0 && size_t(result) < AText.size() && AText[result - 1] >= 0xD800 &&
      AText[result - 1] <= 0xDBFF)
    --result;
  return result;
}

} // namespace zendrel
