#include "platform/TextMeasurer.h"

#include <algorithm>
#include <functional>

#include "platform/Exceptions.h"
#include "platform/FontCache.h"

namespace zendrel {

// ---- TdxTextViewInfoCache --------------------------------------------------------

size_t TdxTextViewInfoCache::TKeyHash::operator()(const TKeyView& AKey) const {
  return std::hash<StringView>()(AKey.Text) * 31 + std::hash<const void*>()(AKey.FontInfo);
}

TdxTextViewInfoCache::TdxTextViewInfoCache() = default;
TdxTextViewInfoCache::~TdxTextViewInfoCache() = default;

const TdxTextViewInfo* TdxTextViewInfoCache::TryGetTextViewInfo(const String& AText,
                                                                const TdxFontInfo* AFontInfo) {
  std::lock_guard<std::mutex> guard(FLock);
  auto found = FItems.find(TKeyView{AText, AFontInfo});
  if (found == FItems.end()) {
    FMisses.fetch_add(1, std::memory_order_relaxed);
    return nullptr;
  }
  FHits.fetch_add(1, std::memory_order_relaxed);
  return found->second.get();
}

const TdxTextViewInfo*
TdxTextViewInfoCache::AddTextViewInfo(const String& AText, const TdxFontInfo* AFontInfo,
                                      std::unique_ptr<TdxTextViewInfo> AInfo) {
  std::lock_guard<std::mutex> guard(FLock);
  auto inserted = FItems.try_emplace(TKey{AText, AFontInfo}, std::move(AInfo));
  return inserted.first->second.get();
}

void TdxTextViewInfoCache::Clear() {
  std::lock_guard<std::mutex> guard(FLock);
  FItems.clear();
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
  int64_t width = 0;
  for (int32_t advance : result->CharacterWidths)
    width += advance;
  result->Size = TSize{int32_t(std::min<int64_t>(width, MaxInt)), AFontInfo->LineSpacing()};
  return result;
}

const TdxTextViewInfo* TdxCustomBoxMeasurer::GetTextViewInfo(const String& AText,
                                                             TdxFontInfo* AFontInfo) {
  if (const TdxTextViewInfo* found = FTextViewInfoCache.TryGetTextViewInfo(AText, AFontInfo))
    return found;
  return FTextViewInfoCache.AddTextViewInfo(AText, AFontInfo, CreateTextViewInfo(AText, AFontInfo));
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
