// Measuring text in a font: the glyphs and widths of a text (its text view
// info), a cache of them keyed by text and font, and the measurer base the
// layout's measurers derive from. Widths are whole layout units; the width
// of a text is the sum of its code units' widths, and its height is the
// font's line spacing.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxFontInfo;

class TdxTextViewInfo {
public:
  std::vector<uint32_t> Glyphs;
  // One width per UTF-16 code unit of the text.
  std::vector<int32_t> CharacterWidths;
  // The shaper's own step after each glyph, where it placed them itself.
  std::vector<float> GlyphAdvances;
  TSize Size;

  int32_t GlyphCount() const { return int32_t(Glyphs.size()); }
};

// Text view infos by text and font. The layout worker and the UI thread
// measure through one measurer, so the cache locks; an info, once added,
// keeps its address until the cache is cleared. Each thread keeps the
// infos it found last in a small table of its own, read without the lock:
// most words of a document come again and again.
class TdxTextViewInfoCache {
public:
  TdxTextViewInfoCache();
  TdxTextViewInfoCache(const TdxTextViewInfoCache&) = delete;
  TdxTextViewInfoCache& operator=(const TdxTextViewInfoCache&) = delete;
  ~TdxTextViewInfoCache();

  const TdxTextViewInfo* TryGetTextViewInfo(StringView AText, const TdxFontInfo* AFontInfo);
  // Stores AInfo unless an info for the pair is there already; answers the
  // stored one.
  const TdxTextViewInfo* AddTextViewInfo(StringView AText, const TdxFontInfo* AFontInfo,
                                         std::unique_ptr<TdxTextViewInfo> AInfo);
  // Only while nobody measures (the layout unit changed).
  void Clear();

  int64_t Hits() const { return FHits.load(std::memory_order_relaxed); }
  int64_t Misses() const { return FMisses.load(std::memory_order_relaxed); }

private:
  // A looked-up text is not copied: the lookup key only views it.
  struct TKeyView {
    StringView Text;
    const TdxFontInfo* FontInfo;
  };
  struct TKey {
    String Text;
    const TdxFontInfo* FontInfo;
    operator TKeyView() const { return TKeyView{Text, FontInfo}; }
  };
  struct TKeyHash {
    using is_transparent = void;
    size_t operator()(const TKeyView& AKey) const;
  };
  struct TKeyEqual {
    using is_transparent = void;
    bool operator()(const TKeyView& A, const TKeyView& B) const {
      return A.FontInfo == B.FontInfo && A.Text == B.Text;
    }
  };

  using TItems = std::unordered_map<TKey, std::unique_ptr<TdxTextViewInfo>, TKeyHash, TKeyEqual>;
  // Notes the entry in this thread's table.
  void Remember(size_t AHash, const TItems::value_type& AEntry) const;

  std::mutex FLock;
  TItems FItems;
  // Names what the entries are now: new for every cache and at every
  // clear, so a thread's table never answers with an entry of a cache
  // cleared or gone (their keys and infos are freed).
  std::atomic<uint64_t> FGeneration;
  std::atomic<int64_t> FHits{0};
  std::atomic<int64_t> FMisses{0};
};

// The measurer base: text sizes through the cache, character rectangles,
// and how much of a text fits a width.
class TdxCustomBoxMeasurer {
public:
  TdxCustomBoxMeasurer();
  TdxCustomBoxMeasurer(const TdxCustomBoxMeasurer&) = delete;
  TdxCustomBoxMeasurer& operator=(const TdxCustomBoxMeasurer&) = delete;
  virtual ~TdxCustomBoxMeasurer();

  // A new text view info of AText in the font.
  virtual std::unique_ptr<TdxTextViewInfo> CreateTextViewInfo(const String& AText,
                                                              TdxFontInfo* AFontInfo) = 0;
  // The size of AText in the font, measured once per text and font.
  virtual TSize MeasureText(const String& AText, TdxFontInfo* AFontInfo);
  // One rectangle per code unit inside ABounds: the rectangles follow each
  // other from ABounds.Left by the code units' widths and take ABounds'
  // height.
  virtual std::vector<TRect> MeasureCharactersBounds(const String& AText, TdxFontInfo* AFontInfo,
                                                     const TRect& ABounds);
  // The number of leading code units of AText not wider together than
  // AMaxWidth; a surrogate pair is never cut.
  int32_t FindLengthToFit(const String& AText, TdxFontInfo* AFontInfo, int32_t AMaxWidth);

  // The cached text view info of AText in the font.
  const TdxTextViewInfo* GetTextViewInfo(StringView AText, TdxFontInfo* AFontInfo);
  TdxTextViewInfoCache& TextViewInfoCache() { return FTextViewInfoCache; }

  // The text view info the font's shaping gives: what CreateTextViewInfo
  // of a measurer over the font cache answers.
  static std::unique_ptr<TdxTextViewInfo> ShapeText(const String& AText, TdxFontInfo* AFontInfo);

private:
  TdxTextViewInfoCache FTextViewInfoCache;
};

} // namespace zendrel
