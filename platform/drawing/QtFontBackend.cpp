#include "platform/drawing/QtFontBackend.h"

#include <fontconfig/fontconfig.h>

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/core/StringUtils.h"
#include "platform/core/VectorInstructions.h"
#include "platform/drawing/FontSubstitution.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif
#endif

namespace zendrel {

namespace {

QString ToQString(const String& AText) {
  return QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size()));
}

// A big-endian 16-bit signed value of a font table, 0 past its end.
int16_t TableInt16(const QByteArray& ATable, qsizetype AOffset) {
  if (AOffset + 2 > ATable.size())
    return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(ATable.constData()) + AOffset;
  return static_cast<int16_t>(uint16_t(p[0] << 8 | p[1]));
}

// Scripts whose glyphs depend on their neighbours: they need the text layout
// engine rather than one glyph per character.
bool NeedsShaping(const String& AText) {
  for (Char c : AText)
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0x0900 && c <= 0x0DFF) ||
        (c >= 0x0E00 && c <= 0x0FFF) || (c >= 0x1000 && c <= 0x109F) ||
        (c >= 0x1780 && c <= 0x17FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF))
      return true;
  return false;
}

// Each 8-bit channel times A/255, rounded as the painter rounds it.
uint32_t ChannelsTimes(uint32_t AValue, uint32_t A) {
  uint32_t redBlue = (AValue & 0x00FF00FFu) * A;
  redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
  uint32_t alphaGreen = ((AValue >> 8) & 0x00FF00FFu) * A;
  alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
  return redBlue | alphaGreen;
}

// An opaque colour laid over ACount pixels with the coverage of each, as
// the painter blends text: colour times coverage plus the pixel times the
// rest. The sum never carries from one channel into the next, and coverage
// 0 and 255 come out as the pixel and the colour, so every pixel takes the
// same sum; four at a time where the processor has the vector instructions.
void BlendCoverage(uint32_t* APixels, const uint8_t* ACoverage, int32_t ACount, uint32_t AColor) {
  int32_t x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i color = _mm_unpacklo_epi8(_mm_set1_epi32(int32_t(AColor)), zero);
  const __m128i half = _mm_set1_epi16(0x80);
  const __m128i full = _mm_set1_epi16(255);
  const __m128i opaque = _mm_set1_epi32(int32_t(AColor));
  const auto times = [&](__m128i AChannels, __m128i ACover) {
    const __m128i product = _mm_mullo_epi16(AChannels, ACover);
    return _mm_srli_epi16(_mm_add_epi16(product, _mm_add_epi16(_mm_srli_epi16(product, 8), half)),
                          8);
  };
  for (; x + 4 <= ACount; x += 4) {
    uint32_t four = 0;
    std::memcpy(&four, ACoverage + x, 4);
    if (four == 0)
      continue;
    if (four == 0xFFFFFFFFu) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(APixels + x), opaque);
      continue;
    }
    __m128i cover = _mm_cvtsi32_si128(int32_t(four));
    cover = _mm_unpacklo_epi8(cover, cover);
    cover = _mm_unpacklo_epi16(cover, cover);
    const __m128i coverLow = _mm_unpacklo_epi8(cover, zero);
    const __m128i coverHigh = _mm_unpackhi_epi8(cover, zero);
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(APixels + x));
    const __m128i low = _mm_add_epi16(times(color, coverLow), times(_mm_unpacklo_epi8(pixels, zero),
                                                                    _mm_sub_epi16(full, coverLow)));
    const __m128i high =
        _mm_add_epi16(times(color, coverHigh),
                      times(_mm_unpackhi_epi8(pixels, zero), _mm_sub_epi16(full, coverHigh)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(APixels + x), _mm_packus_epi16(low, high));
  }
#endif
  for (; x < ACount; ++x) {
    const uint32_t a = ACoverage[x];
    if (a != 0)
      APixels[x] = ChannelsTimes(AColor, a) + ChannelsTimes(APixels[x], 255 - a);
  }
}

#if defined(__x86_64__) && defined(__GNUC__)
// A glyph's ARows rows of coverage (ACoverageStride bytes apart, ACount a
// multiple of eight) blended as BlendCoverage blends them, eight pixels a
// step: the same sums on wider registers.
__attribute__((target("avx2"))) void BlendCoverageRowsWide(uint8_t* ABits, ptrdiff_t AStride,
                                                           const uint8_t* ACoverage,
                                                           int32_t ACoverageStride, int32_t ACount,
                                                           int32_t ARows, uint32_t AColor) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i color = _mm256_unpacklo_epi8(_mm256_set1_epi32(int32_t(AColor)), zero);
  const __m256i half = _mm256_set1_epi16(0x80);
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i opaque = _mm256_set1_epi32(int32_t(AColor));
  const __m256i ones = _mm256_set1_epi8(-1);
  const __m256i alpha = _mm256_set1_epi32(int32_t(0xFF000000u));
  const bool black = (AColor & 0xFFFFFFu) == 0;
  // Each pixel's coverage byte four times over, in the pixels' order: the
  // eight bytes are in both halves, each half takes its four.
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4,
                                          4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
  // Each product divided by 255 as the painter rounds it.
#define ZENDREL_DIVIDE(AProduct)                                                                   \
  _mm256_srli_epi16(                                                                               \
      _mm256_add_epi16(AProduct, _mm256_add_epi16(_mm256_srli_epi16(AProduct, 8), half)), 8)
  for (int32_t y = 0; y < ARows; ++y, ABits += AStride, ACoverage += ACoverageStride) {
    auto* pixels = reinterpret_cast<uint32_t*>(ABits);
    // The next glyph's pixels on this row, asked for while this one blends.
    __builtin_prefetch(pixels + ACount + 16, 1);
    for (int32_t x = 0; x < ACount; x += 8) {
      uint64_t eight = 0;
      std::memcpy(&eight, ACoverage + x, 8);
      if (eight == 0)
        continue;
      auto* at = reinterpret_cast<__m256i*>(pixels + x);
      if (eight == ~uint64_t(0)) {
        _mm256_storeu_si256(at, opaque);
        continue;
      }
      const __m256i cover = _mm256_shuffle_epi8(
          _mm256_broadcastsi128_si256(_mm_cvtsi64_si128(int64_t(eight))), spread);
      const __m256i coverLow = _mm256_unpacklo_epi8(cover, zero);
      const __m256i coverHigh = _mm256_unpackhi_epi8(cover, zero);
      const __m256i source = _mm256_loadu_si256(at);
      // Over white the pixel's part of each channel is 255 less the
      // coverage, as its product divided comes out: only the colour's part
      // is left to work out, none of black's but its alpha, which the sum
      // makes 255. Neither part passes 255 less the coverage and the
      // coverage, so their bytes add without a carry.
      if (_mm256_testc_si256(source, ones)) {
        const __m256i rest = _mm256_xor_si256(cover, ones);
        if (black) {
          _mm256_storeu_si256(at, _mm256_or_si256(rest, alpha));
          continue;
        }
        const __m256i lowColor = _mm256_mullo_epi16(color, coverLow);
        const __m256i highColor = _mm256_mullo_epi16(color, coverHigh);
        _mm256_storeu_si256(at,
                            _mm256_add_epi8(rest, _mm256_packus_epi16(ZENDREL_DIVIDE(lowColor),
                                                                      ZENDREL_DIVIDE(highColor))));
        continue;
      }
      const __m256i lowColor = _mm256_mullo_epi16(color, coverLow);
      const __m256i lowPixel =
          _mm256_mullo_epi16(_mm256_unpacklo_epi8(source, zero), _mm256_sub_epi16(full, coverLow));
      const __m256i highColor = _mm256_mullo_epi16(color, coverHigh);
      const __m256i highPixel =
          _mm256_mullo_epi16(_mm256_unpackhi_epi8(source, zero), _mm256_sub_epi16(full, coverHigh));
      const __m256i low = _mm256_add_epi16(ZENDREL_DIVIDE(lowColor), ZENDREL_DIVIDE(lowPixel));
      const __m256i high = _mm256_add_epi16(ZENDREL_DIVIDE(highColor), ZENDREL_DIVIDE(highPixel));
      _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
    }
  }
#undef ZENDREL_DIVIDE
}
#endif

// Font files by a number of their own, never given twice: a file of a
// backend made where a destroyed one's stood is not taken for it.
std::atomic<uint64_t> NextFileNumber{1};

struct TFontFile {
  const uint64_t Number = NextFileNumber.fetch_add(1, std::memory_order_relaxed);
  String Path;
  // The face's index in a collection file.
  int FaceIndex = 0;
  String Family;
  // The family's other names (in other languages), for finding it by name.
  std::vector<String> OtherFamilies;
  bool Bold = false;
  bool Italic = false;
  // Fontconfig's weight and width of the face.
  int Weight = FC_WEIGHT_REGULAR;
  int Width = FC_WIDTH_NORMAL;
  // Read when a face of the file is first opened; a program touches few of
  // the fonts installed.
  QByteArray Data;
  bool Loaded = false;
  // The family name the text layout engine knows the file by; registered
  // on first use.
  QString LayoutFamily;
  // Whether the file's glyphs are plain outlines the painter blends as they
  // cover a pixel; -1 until a face of it is drawn. Faces of the file at
  // other sizes may ask on other threads: each finds the same answer.
  std::atomic<int> PlainOutlines{-1};
};

class QtFontFace;

// The font technology keeps a raw font's engine with the thread that made it
// and frees the thread's font state when the thread ends, so a raw font made
// on one thread cannot serve another after the first has ended (the layout
// worker's thread ends whenever the worker stops). A face therefore makes one
// raw font on each thread that uses it, and each thread drops its raw fonts
// as it ends, before the technology frees its own state.
struct TThreadRawFonts {
  TThreadRawFonts() = default;
  TThreadRawFonts(const TThreadRawFonts&) = delete;
  TThreadRawFonts& operator=(const TThreadRawFonts&) = delete;
  ~TThreadRawFonts();

  // The faces holding a raw font of this thread.
  std::vector<QtFontFace*> Faces;
  // Raw fonts of this thread whose face was destroyed on another thread:
  // only this thread may free them.
  std::vector<std::unique_ptr<QRawFont>> Orphans;
};

// Guards every face's raw fonts and every thread's lists. Never destroyed:
// threads may end during the program's exit.
std::mutex& RawFontsLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

// This thread's list, once its first raw font exists.
thread_local TThreadRawFonts* ThisThreadRawFonts = nullptr;

// Thread-local objects end in the reverse order of their construction: the
// list is made after the thread's first raw font, so after the technology's
// per-thread state, and ends before it.
TThreadRawFonts* MakeThisThreadRawFonts() {
  thread_local TThreadRawFonts fonts;
  ThisThreadRawFonts = &fonts;
  return &fonts;
}

// Faces by a number of their own, never given twice: a face made where a
// destroyed one stood is not taken for it.
std::atomic<uint64_t> NextFaceNumber{1};

// The raw font the calling thread was last given, and whose: a face is
// asked for its raw font for every run measured or drawn, and the lock
// round the lists cost more than the rest of the answer. The font lives
// until its face is destroyed (freed then, or kept as an orphan for this
// thread) or this thread ends.
struct TLastRawFont {
  uint64_t Face = 0;
  const QRawFont* Font = nullptr;
};
thread_local TLastRawFont LastRawFont;

// This thread's raw fonts of each file it read, by the file's number, at
// the first size asked.
std::unordered_map<uint64_t, QRawFont>& ThisThreadReadFiles() {
  thread_local std::unordered_map<uint64_t, QRawFont> files;
  return files;
}

// A new raw font of the file at APixelSize for the calling thread. The file
// is read once a thread (most of a raw font's making) and each other size
// is a copy of that font at its own size, which shares what was read. The
// list of files is made after the thread's first raw font, so it ends
// before the technology's per-thread state.
std::unique_ptr<QRawFont> NewRawFont(const TFontFile* AFile, double APixelSize) {
  thread_local std::unordered_map<uint64_t, QRawFont>* files = nullptr;
  if (files) {
    const auto found = files->find(AFile->Number);
    if (found != files->end()) {
      auto result = std::make_unique<QRawFont>(found->second);
      if (result->pixelSize() != APixelSize)
        result->setPixelSize(APixelSize);
      return result;
    }
  }
  auto result = std::make_unique<QRawFont>(AFile->Data, APixelSize, QFont::PreferNoHinting);
  if (!files)
    files = &ThisThreadReadFiles();
  files->emplace(AFile->Number, *result);
  return result;
}

class QtFontFace : public FontFace {
public:
  QtFontFace(TFontFile* AFile, double APixelSize) : FFile(AFile), FPixelSize(APixelSize) {}
  ~QtFontFace() override;

  bool IsValid() { return RawFont().isValid(); }

  // The raw font of the calling thread, made on first use.
  const QRawFont& RawFont();
  // The same, looked up in the lists.
  const QRawFont& ThisThreadsRawFont();
  // Hands this thread's raw font over as the thread ends.
  std::unique_ptr<QRawFont> Release(TThreadRawFonts* AThread);

  FontFaceMetrics Metrics() override {
    const QRawFont& font = RawFont();
    FontFaceMetrics result;
    result.Ascent = font.ascent();
    result.Descent = font.descent();
    result.UnderlinePosition = font.underlinePosition();
    result.UnderlineThickness = font.lineThickness();
    const QByteArray os2 = font.fontTable("OS/2");
    const double scale = FPixelSize / std::max<qreal>(1, font.unitsPerEm());
    // The leading is what the font's own line spacing (ascender, descender
    // and line gap of its hhea table) asks beyond the ascent and descent.
    // The ascent and descent may already hold the line gap (they are the
    // Windows ones, as in Carlito): the raw gap on top counted it twice,
    // and lines of such a font stood 18% taller than the author's.
    const QByteArray hhea = font.fontTable("hhea");
    if (hhea.size() >= 10) {
      const double lineSpacing =
          (TableInt16(hhea, 4) - TableInt16(hhea, 6) + TableInt16(hhea, 8)) * scale;
      result.Leading = std::max<qreal>(0, lineSpacing - (result.Ascent + result.Descent));
    } else {
      result.Leading = std::max<qreal>(0, font.leading());
    }
    if (os2.size() >= 30) {
      result.SubscriptSize = TableInt16(os2, 12) * scale;
      result.SubscriptOffset = TableInt16(os2, 16) * scale;
      result.SuperscriptSize = TableInt16(os2, 20) * scale;
      result.SuperscriptOffset = TableInt16(os2, 24) * scale;
      result.StrikeoutThickness = TableInt16(os2, 26) * scale;
      result.StrikeoutPosition = -TableInt16(os2, 28) * scale;
    }
    if (result.SubscriptSize <= 0 || result.SuperscriptSize <= 0) {
      result.SubscriptSize = result.SuperscriptSize = FPixelSize * 2 / 3;
      result.SubscriptOffset = result.SuperscriptOffset = FPixelSize / 3;
    }
    if (result.StrikeoutThickness <= 0) {
      result.StrikeoutThickness = result.UnderlineThickness;
      result.StrikeoutPosition = -result.Ascent / 3;
    }
    return result;
  }

  bool SupportsCharacter(char32_t ACharacter) override {
    return RawFont().supportsCharacter(ACharacter);
  }

  FontShaping Shape(const String& AText) override {
    return NeedsShaping(AText) ? ShapeWithLayout(AText) : ShapeByCharacterMap(AText);
  }

  bool DrawGlyphs(QPainter& APainter, const uint32_t* AGlyphs, const float* AX, int32_t ACount,
                  float AY, const GlyphBlitArea* ABlitArea) override {
    if (ACount <= 0)
      return true;
    if (ABlitArea && BlitGlyphs(APainter, AGlyphs, AX, ACount, AY, *ABlitArea))
      return true;
    DrawThroughPainter(APainter, AGlyphs, AX, ACount, AY);
    return true;
  }

private:
  void DrawThroughPainter(QPainter& APainter, const uint32_t* AGlyphs, const float* AX,
                          int32_t ACount, float AY) {
    // The face's own lists, refilled for each run: the run shares them only
    // while it is drawn, so they keep their storage from run to run.
    FRunGlyphs.resize(ACount);
    FRunPositions.resize(ACount);
    for (int32_t i = 0; i < ACount; ++i) {
      FRunGlyphs[i] = AGlyphs[i];
      FRunPositions[i] = QPointF(AX[i], AY);
    }
    QGlyphRun run;
    run.setRawFont(RawFont());
    run.setGlyphIndexes(FRunGlyphs);
    run.setPositions(FRunPositions);
    APainter.drawGlyphRun(QPointF(0, 0), run);
  }

  // A glyph's coverage as the painter lays it on the picture for one of the
  // pen's sub-pixel places: 0 to 255 per pixel, from the pixel Left, Top
  // of the glyph's origin pixel. Kept in the face's mask bytes, its
  // coverage right after it: a glyph drawn reads both from one place.
  struct TGlyphMask {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    // The bytes of a row: the width made a multiple of eight with clear
    // coverage, which leaves a pixel as it is, so a row blends four or
    // eight pixels at a time to its end.
    int32_t Stride = 0;
    // False when the painter must draw the glyph: it did not come out as
    // plain coverage (a coloured glyph, coverage per colour channel) or
    // reached the edge of the picture it was taken from.
    bool Drawable = false;
  };

  // The painter places a cached glyph by its pen position in 1/64 pixels,
  // cut towards zero: whole pixels left of it, the nearest whole pixel
  // above it, and one of four sub-pixel glyph images (a fifth, a whole pixel
  // on, for a position within 1/64 of the next pixel) chosen after adding
  // 1/64. Large glyphs it fills as outlines instead, where no image is
  // cached: these go to the painter. So do the glyphs of faces other than
  // plain TrueType outlines: the painter blends the thickened outlines of
  // PostScript faces (CFF, Type 1) in linear light, not as they cover a
  // pixel, and draws the glyphs of colour faces as pictures.
  static constexpr int32_t SubPixelPlaces = 5;
  static constexpr double LargestCachedGlyph = 62;

  // Whether the painter would draw with the glyph images of the painter's
  // picture: solid opaque pen, plain blending, a transform that only
  // scales and moves, small enough glyphs. Leaves the pen's colour in
  // AColor and the transform in AMatrix.
  bool CanBlit(QPainter& APainter, QImage*& AImage, QTransform& AMatrix, QRgb& AColor) {
    QPaintDevice* device = APainter.device();
    if (!device || device->devType() != QInternal::Image)
      return false;
    AImage = static_cast<QImage*>(device);
    if (AImage->format() != QImage::Format_RGB32 || AImage->isNull())
      return false;
    if (APainter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        APainter.opacity() != 1.0)
      return false;
    const QPen& pen = APainter.pen();
    if (pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern ||
        pen.color().alpha() != 255)
      return false;
    AColor = pen.color().rgba();
    AMatrix = APainter.combinedTransform();
    if (AMatrix.type() > QTransform::TxScale || AMatrix.m11() <= 0 || AMatrix.m22() <= 0)
      return false;
    const double pixelSize = RawFont().pixelSize();
    if (pixelSize * pixelSize * AMatrix.m11() * AMatrix.m22() >=
        LargestCachedGlyph * LargestCachedGlyph)
      return false;
    if (FFile->PlainOutlines < 0) {
      // Asked once a file: the tables come as copies, the glyphs' whole.
      const QRawFont& font = RawFont();
      const int plain = !font.fontTable("glyf").isEmpty() && font.fontTable("COLR").isEmpty() &&
                                font.fontTable("CBDT").isEmpty() &&
                                font.fontTable("sbix").isEmpty() && font.fontTable("SVG ").isEmpty()
                            ? 1
                            : 0;
      FFile->PlainOutlines.store(plain, std::memory_order_relaxed);
    }
    if (FFile->PlainOutlines == 0)
      return false;
    // Masks taken under another scale or other hints are of no use.
    const QPainter::RenderHints hints = APainter.renderHints();
    if (AMatrix.m11() != FMaskScaleX || AMatrix.m22() != FMaskScaleY || hints != FMaskHints ||
        FMaskBytes.size() > MaxMaskBytes) {
      FMaskIndex.clear();
      FMaskBytes.clear();
      FMaskScaleX = AMatrix.m11();
      FMaskScaleY = AMatrix.m22();
      FMaskHints = hints;
    }
    return true;
  }

  static constexpr size_t MaxMaskBytes = 8u << 20;
  static constexpr size_t MaxScratchSizes = 16;

  // The glyph drawn by the painter, white on black, in a picture of its own
  // at a place of the given sub-pixel image; its coverage is what the
  // painter leaves in any channel.
  TGlyphMask TakeMask(uint32_t AGlyph, int32_t APlace) {
    TGlyphMask mask;
    const double size = RawFont().pixelSize() * std::max(FMaskScaleX, FMaskScaleY);
    const int reach = int(std::ceil(size)) * 2 + 8;
    const int side = 2 * reach;
    // One picture a size for the faces of a thread, black but where a glyph
    // is being taken: faces keep what they took, so few glyphs are taken at
    // all, but text that changes size word by word takes them from faces of
    // one size after another.
    thread_local std::vector<QImage> scratches;
    auto found = std::find_if(scratches.begin(), scratches.end(),
                              [&](const QImage& AImage) { return AImage.width() == side; });
    if (found == scratches.end()) {
      if (scratches.size() >= MaxScratchSizes)
        scratches.clear();
      scratches.emplace_back(side, side, QImage::Format_RGB32);
      found = scratches.end() - 1;
      found->fill(0xFF000000u);
    }
    QImage& scratch = *found;
    if (scratch.isNull())
      return mask;
    // A pen position whose 1/64 pixels pick the image: 1/64 short of the
    // place's start, which adding 1/64 reaches.
    const int32_t sixtyFourths = APlace == 0 ? 0 : 16 * APlace - 1;
    const QTransform place(FMaskScaleX, 0, 0, FMaskScaleY, reach + sixtyFourths / 64.0, reach);
    {
      QPainter painter(&scratch);
      painter.setRenderHints(FMaskHints);
      painter.setTransform(place);
      painter.setPen(QColor(255, 255, 255));
      QGlyphRun run;
      run.setRawFont(RawFont());
      run.setGlyphIndexes({AGlyph});
      run.setPositions({QPointF(0, 0)});
      painter.drawGlyphRun(QPointF(0, 0), run);
    }
    // The coverage lies within the glyph's outline and the pixels its edges
    // touch: only those are read and made black again, the whole picture
    // where the outline's bounds are unknown or the coverage reaches the
    // edge of the part read.
    TScratchArea area{0, 0, side, side};
    const QRectF outline = place.mapRect(RawFont().boundingRect(AGlyph));
    if (outline.isValid() && std::abs(outline.left()) < side && std::abs(outline.right()) < side &&
        std::abs(outline.top()) < side && std::abs(outline.bottom()) < side) {
      area.Left = std::max(0, int(std::floor(outline.left())) - OutlineMargin);
      area.Top = std::max(0, int(std::floor(outline.top())) - OutlineMargin);
      area.Right = std::min(side, int(std::ceil(outline.right())) + OutlineMargin);
      area.Bottom = std::min(side, int(std::ceil(outline.bottom())) + OutlineMargin);
    }
    TScratchArea ink;
    bool plain = ReadCoverage(scratch, area, ink);
    if ((ink.Left == area.Left && area.Left > 0) || (ink.Top == area.Top && area.Top > 0) ||
        (ink.Right == area.Right && area.Right < side) ||
        (ink.Bottom == area.Bottom && area.Bottom < side)) {
      area = TScratchArea{0, 0, side, side};
      plain = ReadCoverage(scratch, area, ink);
    }
    if (!plain) {
      // Read only up to the first such pixel.
      scratch.fill(0xFF000000u);
      return mask;
    }
    mask.Drawable = true;
    if (ink.Right <= ink.Left) {
      ClearScratch(scratch, area);
      return mask;
    }
    if (ink.Left == 0 || ink.Top == 0 || ink.Right == side || ink.Bottom == side) {
      mask.Drawable = false;
      ClearScratch(scratch, area);
      return mask;
    }
    mask.Left = ink.Left - reach;
    mask.Top = ink.Top - reach;
    mask.Width = ink.Right - ink.Left;
    mask.Height = ink.Bottom - ink.Top;
    mask.Stride = (mask.Width + 7) & ~7;
    const size_t offset = FMaskBytes.size();
    FMaskBytes.resize(offset + size_t(mask.Stride) * size_t(mask.Height), 0);
    uint8_t* out = FMaskBytes.data() + offset;
    for (int y = ink.Top; y < ink.Bottom; ++y, out += mask.Stride) {
      const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
      for (int x = ink.Left; x < ink.Right; ++x)
        out[x - ink.Left] = uint8_t(qRed(row[x]));
    }
    ClearScratch(scratch, area);
    return mask;
  }

  // A part of a scratch picture, right and bottom outside it.
  struct TScratchArea {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
  };
  // The pixels round a glyph's outline bounds its coverage may reach.
  static constexpr int OutlineMargin = 3;

  // The bounds in AArea of the pixels the glyph covers (empty when none);
  // false when a pixel's red, green and blue differ, coverage per colour
  // channel.
  static bool ReadCoverage(const QImage& AScratch, const TScratchArea& AArea, TScratchArea& AInk) {
    AInk = TScratchArea{AArea.Right, AArea.Bottom, AArea.Left, AArea.Top};
    for (int y = AArea.Top; y < AArea.Bottom; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(AScratch.constScanLine(y));
      // Most of the part is the black around the glyph: a row is first
      // read whole, without a branch a pixel, for any colour and for any
      // pixel whose red, green and blue differ.
      QRgb colours = 0, unequal = 0;
      for (int x = AArea.Left; x < AArea.Right; ++x) {
        colours |= row[x];
        unequal |= (row[x] ^ row[x] >> 8) & 0xFFFFu;
      }
      if (unequal != 0)
        return false;
      if ((colours & 0xFFFFFFu) == 0)
        continue;
      AInk.Top = std::min(AInk.Top, y);
      AInk.Bottom = y + 1;
      int first = AArea.Left;
      while ((row[first] & 0xFFFFFFu) == 0)
        ++first;
      int last = AArea.Right - 1;
      while ((row[last] & 0xFFFFFFu) == 0)
        --last;
      AInk.Left = std::min(AInk.Left, first);
      AInk.Right = std::max(AInk.Right, last + 1);
    }
    return true;
  }

  // The part made black again for the next glyph.
  static void ClearScratch(QImage& AScratch, const TScratchArea& AArea) {
    for (int y = AArea.Top; y < AArea.Bottom; ++y) {
      auto* row = reinterpret_cast<QRgb*>(AScratch.scanLine(y));
      std::fill(row + AArea.Left, row + AArea.Right, 0xFF000000u);
    }
  }

  // The image of the glyph at the sub-pixel place, taken on first use, and
  // its coverage in ACoverage; false for a glyph no face has.
  bool MaskOf(uint32_t AGlyph, int32_t APlace, TGlyphMask& AMask, const uint8_t*& ACoverage) {
    if (AGlyph >= MaxGlyphs)
      return false;
    const size_t key = size_t(AGlyph) * SubPixelPlaces + size_t(APlace);
    if (key >= FMaskIndex.size())
      FMaskIndex.resize((size_t(AGlyph) + 64) * SubPixelPlaces, -1);
    int32_t index = FMaskIndex[key];
    if (index < 0) {
      index = int32_t(FMaskBytes.size());
      FMaskBytes.resize(FMaskBytes.size() + sizeof(TGlyphMask));
      const TGlyphMask mask = TakeMask(AGlyph, APlace);
      std::memcpy(FMaskBytes.data() + index, &mask, sizeof mask);
      FMaskIndex[key] = index;
    }
    std::memcpy(&AMask, FMaskBytes.data() + index, sizeof AMask);
    ACoverage = FMaskBytes.data() + index + sizeof(TGlyphMask);
    return true;
  }

  // A face has at most 65536 glyphs.
  static constexpr uint32_t MaxGlyphs = 65536;

  // The glyphs written into the picture where they fall inside AArea, the
  // others drawn by the painter in their turn; false when the painter must
  // draw them all.
  bool BlitGlyphs(QPainter& APainter, const uint32_t* AGlyphs, const float* AX, int32_t ACount,
                  float AY, const GlyphBlitArea& AArea) {
    QImage* image = nullptr;
    QTransform matrix;
    QRgb color = 0;
    if (!CanBlit(APainter, image, matrix, color))
      return false;
    // Written in place under the painter, which holds no copy of its own.
    auto* bits = const_cast<uchar*>(image->constBits());
    const qsizetype stride = image->bytesPerLine();
    const uint32_t opaque = color | 0xFF000000u;
    // The transform only scales and moves, as its own mapping of a point
    // works it out: the run's baseline is one device row.
    const double scaleX = matrix.m11(), moveX = matrix.dx();
    const double y64 = (matrix.m22() * double(AY) + matrix.dy()) * 64;
    for (int32_t i = 0; i < ACount; ++i) {
      const double x64 = (scaleX * double(AX[i]) + moveX) * 64;
      TGlyphMask placed;
      const TGlyphMask* mask = nullptr;
      const uint8_t* coverage = nullptr;
      int32_t left = 0, top = 0;
      if (std::abs(x64) < 1e9 && std::abs(y64) < 1e9) {
        const auto fixedX = int32_t(x64), fixedY = int32_t(y64);
        const int32_t place = (((fixedX & 63) + 1) * 4) >> 6;
        if (MaskOf(AGlyphs[i], place, placed, coverage)) {
          mask = &placed;
          left = (fixedX >> 6) + mask->Left;
          top = ((fixedY + 32) >> 6) + mask->Top;
        }
      }
      if (!mask || !mask->Drawable ||
          (mask->Width > 0 &&
           (left < AArea.Left || top < AArea.Top || left + mask->Width > AArea.Right ||
            top + mask->Height > AArea.Bottom))) {
        DrawThroughPainter(APainter, AGlyphs + i, AX + i, 1, AY);
        continue;
      }
      // The clear coverage after the glyph's last column only where those
      // pixels are the picture's.
      const bool padded = left + mask->Stride <= AArea.Right;
#if defined(__x86_64__) && defined(__GNUC__)
      if (padded && UseWideVectors()) {
        BlendCoverageRowsWide(bits + top * stride + ptrdiff_t(left) * 4, stride, coverage,
                              mask->Stride, mask->Stride, mask->Height, opaque);
        continue;
      }
#endif
      const int32_t span = padded ? mask->Stride : mask->Width;
      for (int32_t y = 0; y < mask->Height; ++y, coverage += mask->Stride) {
        uint32_t* row = reinterpret_cast<uint32_t*>(bits + (top + y) * stride) + left;
        // The next glyph's pixels on this row, asked for while this one blends:
        // the rows of a line of text lie a picture's width apart, too far for
        // the processor to guess.
        __builtin_prefetch(row + mask->Width + 16, 1);
        BlendCoverage(row, coverage, span, opaque);
      }
    }
    return true;
  }

  FontShaping ShapeByCharacterMap(const String& AText) {
    const QRawFont& font = RawFont();
    FontShaping result;
    result.Advances.assign(AText.size(), 0);
    const QList<quint32> glyphs = font.glyphIndexesForString(ToQString(AText));
    const QList<QPointF> advances =
        font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances | QRawFont::UseDesignMetrics);
    // One glyph per code point: a surrogate pair's advance sits on its
    // first unit.
    qsizetype glyph = 0;
    for (size_t i = 0; i < AText.size() && glyph < glyphs.size(); ++i, ++glyph) {
      result.Glyphs.push_back(glyphs[glyph]);
      result.Advances[i] = int32_t(std::lround(advances[glyph].x()));
      if (AText[i] >= 0xD800 && AText[i] <= 0xDBFF && i + 1 < AText.size() &&
          AText[i + 1] >= 0xDC00 && AText[i + 1] <= 0xDFFF)
        ++i;
    }
    return result;
  }

  FontShaping ShapeWithLayout(const String& AText) {
    FontShaping result;
    result.Advances.assign(AText.size(), 0);
    {
      // Faces of one file at several sizes share its registration.
      static std::mutex registration;
      std::lock_guard<std::mutex> guard(registration);
      if (FFile->LayoutFamily.isEmpty()) {
        const int id = QFontDatabase::addApplicationFontFromData(FFile->Data);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        FFile->LayoutFamily = families.isEmpty() ? ToQString(FFile->Family) : families.first();
      }
    }
    QFont font(FFile->LayoutFamily);
    font.setPixelSize(std::max(1, int(std::lround(FPixelSize))));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(FFile->Bold);
    font.setItalic(FFile->Italic);
    // The glyphs are drawn with this face: a character it lacks must come
    // back as glyph 0, for the font info to shape it with a face that has
    // it. Merged in from another font, its glyph number would be drawn as
    // whatever glyph of this face has that number.
    font.setStyleStrategy(QFont::NoFontMerging);
    QTextLayout layout(ToQString(AText), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
      return ShapeByCharacterMap(AText);
    // The glyphs where the layout placed them, left to right: right-to-left
    // text comes in the text's order, and its glyphs are as wide as they
    // are, not as the characters they stand for.
    struct TPlacedGlyph {
      qreal X;
      quint32 Glyph;
    };
    std::vector<TPlacedGlyph> placed;
    for (const QGlyphRun& run : layout.glyphRuns()) {
      const QList<quint32> glyphs = run.glyphIndexes();
      const QList<QPointF> positions = run.positions();
      for (qsizetype i = 0; i < glyphs.size(); ++i)
        placed.push_back({i < positions.size() ? positions[i].x() : 0, glyphs[i]});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const TPlacedGlyph& A, const TPlacedGlyph& B) { return A.X < B.X; });
    const qreal end = line.horizontalAdvance();
    for (size_t i = 0; i < placed.size(); ++i) {
      result.Glyphs.push_back(placed[i].Glyph);
      const qreal next = i + 1 < placed.size() ? placed[i + 1].X : end;
      result.GlyphAdvances.push_back(float(next - placed[i].X));
    }
    // A cluster's advance is the distance to the next place the caret may
    // stand, put on the cluster's first code unit.
    const int length = int(AText.size());
    int start = 0;
    while (start < length) {
      int next = start + 1;
      while (next < length && !layout.isValidCursorPosition(next))
        ++next;
      const qreal width = std::abs(line.cursorToX(next) - line.cursorToX(start));
      result.Advances[size_t(start)] = int32_t(std::lround(width));
      start = next;
    }
    return result;
  }

  TFontFile* FFile;
  double FPixelSize;
  const uint64_t FNumber = NextFaceNumber.fetch_add(1, std::memory_order_relaxed);
  // Drawing is serialised by the font info that owns the face.
  QList<quint32> FRunGlyphs;
  QList<QPointF> FRunPositions;
  // Each glyph's masks by glyph and place: where it starts in FMaskBytes,
  // -1 before the first use.
  std::vector<int32_t> FMaskIndex;
  // The glyph images taken so far, each with its coverage, for the scale
  // and hints they were taken under.
  std::vector<uint8_t> FMaskBytes;
  double FMaskScaleX = 0;
  double FMaskScaleY = 0;
  QPainter::RenderHints FMaskHints;
  // One raw font per thread that used the face, under RawFontsLock.
  std::unordered_map<TThreadRawFonts*, std::unique_ptr<QRawFont>> FRawFonts;
};

TThreadRawFonts::~TThreadRawFonts() {
  std::vector<std::unique_ptr<QRawFont>> ending;
  {
    std::lock_guard<std::mutex> guard(RawFontsLock());
    for (QtFontFace* face : Faces)
      ending.push_back(face->Release(this));
    Faces.clear();
    for (auto& orphan : Orphans)
      ending.push_back(std::move(orphan));
    Orphans.clear();
    ThisThreadRawFonts = nullptr;
  }
  // Freed here, on their own thread, outside the lock.
}

QtFontFace::~QtFontFace() {
  std::unique_ptr<QRawFont> own;
  std::lock_guard<std::mutex> guard(RawFontsLock());
  for (auto& [thread, font] : FRawFonts) {
    std::erase(thread->Faces, this);
    if (thread == ThisThreadRawFonts)
      own = std::move(font);
    else
      thread->Orphans.push_back(std::move(font));
  }
}

std::unique_ptr<QRawFont> QtFontFace::Release(TThreadRawFonts* AThread) {
  auto it = FRawFonts.find(AThread);
  if (it == FRawFonts.end())
    return nullptr;
  std::unique_ptr<QRawFont> result = std::move(it->second);
  FRawFonts.erase(it);
  return result;
}

const QRawFont& QtFontFace::RawFont() {
  if (LastRawFont.Face == FNumber)
    return *LastRawFont.Font;
  const QRawFont& result = ThisThreadsRawFont();
  LastRawFont = {FNumber, &result};
  return result;
}

const QRawFont& QtFontFace::ThisThreadsRawFont() {
  std::unique_ptr<QRawFont> made;
  TThreadRawFonts* thread = ThisThreadRawFonts;
  if (!thread) {
    made = NewRawFont(FFile, FPixelSize);
    thread = MakeThisThreadRawFonts();
  }
  std::vector<std::unique_ptr<QRawFont>> orphans;
  {
    std::lock_guard<std::mutex> guard(RawFontsLock());
    orphans.swap(thread->Orphans);
    auto it = FRawFonts.find(thread);
    if (it != FRawFonts.end())
      return *it->second;
  }
  // Made outside the lock: a face serves one thread at a time, so no other
  // thread adds this thread's entry meanwhile.
  if (!made)
    made = NewRawFont(FFile, FPixelSize);
  std::lock_guard<std::mutex> guard(RawFontsLock());
  const QRawFont& result = *made;
  FRawFonts.emplace(thread, std::move(made));
  thread->Faces.push_back(this);
  return result;
}

// Fonts of the formats the raw fonts read.
bool IsReadableFormat(FcPattern* APattern) {
  FcChar8* format = nullptr;
  if (FcPatternGetString(APattern, FC_FONTFORMAT, 0, &format) != FcResultMatch)
    return false;
  const std::string value = reinterpret_cast<const char*>(format);
  return value == "TrueType" || value == "CFF";
}

String PatternString(FcPattern* APattern, const char* AObject, int AIndex = 0) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(APattern, AObject, AIndex, &value) != FcResultMatch || !value)
    return String();
  return FromUtf8(reinterpret_cast<const char*>(value));
}

std::string ToFcString(const String& AText) {
  return ToUtf8(AText);
}

// Whether a face draws pictures rather than letters: fontconfig says so of
// a face with the symbol encoding; a face that maps its pictures at the
// codes of its bytes shows itself by covering C1 control characters, which
// no text face maps, or by covering no Latin letter at all.
bool IsSymbolFace(FcPattern* APattern) {
  FcBool symbol = FcFalse;
  if (FcPatternGetBool(APattern, FC_SYMBOL, 0, &symbol) == FcResultMatch && symbol)
    return true;
  FcCharSet* covered = nullptr;
  if (FcPatternGetCharSet(APattern, FC_CHARSET, 0, &covered) != FcResultMatch)
    return false;
  for (FcChar32 control = 0x80; control <= 0x9F; ++control)
    if (FcCharSetHasChar(covered, control))
      return true;
  for (FcChar32 letter = 'A'; letter <= 'Z'; ++letter)
    if (!FcCharSetHasChar(covered, letter) || !FcCharSetHasChar(covered, letter + 0x20))
      return true;
  return false;
}

// The generic family fontconfig's rules know for a kind of face.
const char* GenericFamily(FontFamilyClass AClass) {
  switch (AClass) {
  case FontFamilyClass::Roman:
    return "serif";
  case FontFamilyClass::Swiss:
    return "sans-serif";
  case FontFamilyClass::Modern:
    return "monospace";
  case FontFamilyClass::Script:
    return "cursive";
  case FontFamilyClass::Decorative:
    return "fantasy";
  default:
    return nullptr;
  }
}

// The language whose script a character set's text is in.
const char* CharsetLanguage(int32_t ACharset) {
  switch (ACharset) {
  case 128:
    return "ja";
  case 129:
  case 130:
    return "ko";
  case 134:
    return "zh-cn";
  case 136:
    return "zh-tw";
  case 161:
    return "el";
  case 162:
    return "tr";
  case 163:
    return "vi";
  case 177:
    return "he";
  case 178:
    return "ar";
  case 186:
    return "lt";
  case 204:
    return "ru";
  case 222:
    return "th";
  case 238:
    return "pl";
  default:
    return nullptr;
  }
}

} // namespace

struct QtFontBackend::TFiles {
  std::vector<std::unique_ptr<TFontFile>> Files;
  // The configuration that matches names to faces: the system's rules over
  // the files above only.
  FcConfig* Config = nullptr;
  // Guards the configuration and the lazy reading of files.
  std::mutex Lock;

  ~TFiles() {
    if (Config)
      FcConfigDestroy(Config);
  }
};

void QtFontBackend::EnsureGuiApplication() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (QCoreApplication::instance())
      return;
    // The application lives as long as the program; the font technology
    // needs one to exist but nothing else of it.
    // Fonts need no screen: without a display the font technology runs
    // off-screen instead of giving up.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zendrel";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
  });
}

QtFontBackend::QtFontBackend() : FFiles(std::make_unique<TFiles>()) {
  EnsureGuiApplication();
  // The system's rules and its fonts, from fontconfig's caches: the files
  // themselves are read when a face of them is first opened.
  FFiles->Config = FcInitLoadConfigAndFonts();
  if (!FFiles->Config)
    return;
  FcPattern* all = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT,
                                          FC_WIDTH, FC_FONTFORMAT, nullptr);
  FcFontSet* fonts = FcFontList(FFiles->Config, all, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(all);
  if (!fonts)
    return;
  std::vector<FcPattern*> patterns(fonts->fonts, fonts->fonts + fonts->nfont);
  // In the order of their files, so the first of a family is the same on
  // every run.
  std::sort(patterns.begin(), patterns.end(), [](FcPattern* A, FcPattern* B) {
    return PatternString(A, FC_FILE) < PatternString(B, FC_FILE);
  });
  for (FcPattern* pattern : patterns)
    AddPattern(pattern);
  FcFontSetDestroy(fonts);
}

QtFontBackend::QtFontBackend(const std::vector<String>& AFontFiles)
    : FFiles(std::make_unique<TFiles>()) {
  EnsureGuiApplication();
  // The system's rules (aliases, metric-compatible families, the generic
  // families) over the given files only.
  FFiles->Config = FcInitLoadConfig();
  for (const String& file : AFontFiles)
    AddFile(file);
}

QtFontBackend::~QtFontBackend() = default;

void QtFontBackend::AddFile(const String& APath) {
  if (!FFiles->Config)
    return;
  const std::string path = ToFcString(APath);
  FcFontSet* set = FcFontSetCreate();
  FcFileScan(set, nullptr, nullptr, nullptr, reinterpret_cast<const FcChar8*>(path.c_str()),
             FcTrue);
  for (int i = 0; i < set->nfont; ++i)
    AddPattern(set->fonts[i]);
  FcFontSetDestroy(set);
  FcConfigAppFontAddFile(FFiles->Config, reinterpret_cast<const FcChar8*>(path.c_str()));
}

void QtFontBackend::AddPattern(void* APattern) {
  auto* pattern = static_cast<FcPattern*>(APattern);
  if (!IsReadableFormat(pattern))
    return;
  auto entry = std::make_unique<TFontFile>();
  entry->Path = PatternString(pattern, FC_FILE);
  entry->Family = PatternString(pattern, FC_FAMILY);
  if (entry->Path.empty() || entry->Family.empty())
    return;
  for (int i = 1; !PatternString(pattern, FC_FAMILY, i).empty(); ++i)
    entry->OtherFamilies.push_back(PatternString(pattern, FC_FAMILY, i));
  int value = 0;
  if (FcPatternGetInteger(pattern, FC_INDEX, 0, &value) == FcResultMatch)
    entry->FaceIndex = value;
  // A face of a collection other than its first is not read by the raw
  // fonts.
  if (entry->FaceIndex != 0)
    return;
  if (FcPatternGetInteger(pattern, FC_WEIGHT, 0, &value) == FcResultMatch) {
    entry->Weight = value;
    entry->Bold = value >= FC_WEIGHT_DEMIBOLD;
  }
  if (FcPatternGetInteger(pattern, FC_WIDTH, 0, &value) == FcResultMatch)
    entry->Width = value;
  if (FcPatternGetInteger(pattern, FC_SLANT, 0, &value) == FcResultMatch)
    entry->Italic = value != FC_SLANT_ROMAN;
  FFiles->Files.push_back(std::move(entry));
}

std::vector<String> QtFontBackend::Families() const {
  std::vector<String> result;
  for (const auto& file : FFiles->Files)
    if (std::find(result.begin(), result.end(), file->Family) == result.end())
      result.push_back(file->Family);
  return result;
}

namespace {

bool IsOfFamily(const TFontFile& AFile, const String& AFamily) {
  if (SameText(AFile.Family, AFamily))
    return true;
  for (const String& other : AFile.OtherFamilies)
    if (SameText(other, AFamily))
      return true;
  return false;
}

// The installed family of the first face of the sorted set that AAccept
// takes and the raw fonts can open; empty for none. Frees the set.
template <typename TAccept>
String FirstInstalledFamily(const std::vector<std::unique_ptr<TFontFile>>& AFiles,
                            FcFontSet* ASorted, TAccept AAccept) {
  String answer;
  for (int i = 0; ASorted && i < ASorted->nfont && answer.empty(); ++i) {
    if (!AAccept(ASorted->fonts[i]))
      continue;
    const String found = PatternString(ASorted->fonts[i], FC_FAMILY);
    for (const auto& file : AFiles)
      if (IsOfFamily(*file, found)) {
        answer = file->Family;
        break;
      }
  }
  if (ASorted)
    FcFontSetDestroy(ASorted);
  return answer;
}

} // namespace

bool QtFontBackend::HasFamily(const String& AFamily) {
  for (const auto& file : FFiles->Files)
    if (IsOfFamily(*file, AFamily))
      return true;
  return false;
}

std::unique_ptr<FontFace> QtFontBackend::OpenFace(const String& AFamily, FontStyles AStyle,
                                                  double APixelSize) {
  // The file of the family whose style is nearest: the weight counts more
  // than the slant, and both more than the width (a family may have light
  // and condensed faces beside its regular one).
  TFontFile* best = nullptr;
  int bestScore = MinInt;
  const int weight = AStyle.Contains(FontStyle::Bold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
  const bool italic = AStyle.Contains(FontStyle::Italic);
  for (const auto& file : FFiles->Files) {
    if (!IsOfFamily(*file, AFamily))
      continue;
    const int score = -std::abs(file->Weight - weight) * 10 - (file->Italic == italic ? 0 : 500) -
                      std::abs(file->Width - FC_WIDTH_NORMAL) * 5;
    if (score > bestScore) {
      best = file.get();
      bestScore = score;
    }
  }
  if (!best)
    return nullptr;
  {
    std::lock_guard<std::mutex> guard(FFiles->Lock);
    if (!best->Loaded) {
      best->Loaded = true;
      QFile file(ToQString(best->Path));
      if (file.open(QIODevice::ReadOnly))
        best->Data = file.readAll();
    }
  }
  if (best->Data.isEmpty())
    return nullptr;
  auto face = std::make_unique<QtFontFace>(best, std::max(1.0, APixelSize));
  if (!face->IsValid())
    return nullptr;
  return face;
}

String QtFontBackend::MatchFamily(const String& AFamily, const FontDescription& ADescription) {
  if (HasFamily(AFamily))
    return AFamily;
  std::lock_guard<std::mutex> guard(FFiles->Lock);
  if (!FFiles->Config)
    return String();
  FcPattern* pattern = FcPatternCreate();
  const std::string family = ToFcString(AFamily);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  const std::string alternate = ToFcString(ADescription.AlternateName);
  if (!alternate.empty())
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(alternate.c_str()));
  // The kind of face goes last: the named family and its metric-compatible
  // stand-ins come first, then a face of the same kind.
  if (const char* generic = GenericFamily(ADescription.FamilyClass))
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
  if (const char* language = CharsetLanguage(ADescription.Charset))
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(FFiles->Config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* sorted = FcFontSort(FFiles->Config, pattern, FcFalse, nullptr, &result);
  FcPatternDestroy(pattern);
  // The nearest family the raw fonts can open. A stand-in for a text font
  // is never a symbol face: the generic families' rules may end in one (a
  // decorative face is asked for as "fantasy", which can resolve to
  // dingbats), and its pictures would stand where letters belong.
  const bool symbolWanted = ADescription.Charset == SymbolCharset;
  const String answer = FirstInstalledFamily(FFiles->Files, sorted, [&](FcPattern* AFace) {
    return symbolWanted || !IsSymbolFace(AFace);
  });
  if (!answer.empty())
    return answer;
  return FFiles->Files.empty() ? String() : FFiles->Files.front()->Family;
}

String QtFontBackend::FindFamilyForCharacter(const String& AFamily, char32_t ACharacter) {
  std::lock_guard<std::mutex> guard(FFiles->Lock);
  if (!FFiles->Config)
    return String();
  FcPattern* pattern = FcPatternCreate();
  const std::string family = ToFcString(AFamily);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcCharSet* characters = FcCharSetCreate();
  FcCharSetAddChar(characters, ACharacter);
  FcPatternAddCharSet(pattern, FC_CHARSET, characters);
  FcCharSetDestroy(characters);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(FFiles->Config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Sorted by closeness to the family (its kind comes with it from the
  // rules): the first that has the character and can be opened wins.
  FcFontSet* sorted = FcFontSort(FFiles->Config, pattern, FcFalse, nullptr, &result);
  FcPatternDestroy(pattern);
  return FirstInstalledFamily(FFiles->Files, sorted, [&](FcPattern* AFace) {
    FcCharSet* covered = nullptr;
    return FcPatternGetCharSet(AFace, FC_CHARSET, 0, &covered) == FcResultMatch &&
           FcCharSetHasChar(covered, ACharacter) && IsReadableFormat(AFace);
  });
}

struct QtFontMetricsReference::TMetrics {
  QFontMetricsF Metrics;
};

QtFontMetricsReference::QtFontMetricsReference(const String& AFontFile, double APixelSize) {
  QtFontBackend::EnsureGuiApplication();
  const int id = QFontDatabase::addApplicationFont(ToQString(AFontFile));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  QFont font(families.isEmpty() ? QString() : families.first());
  font.setPixelSize(std::max(1, int(std::lround(APixelSize))));
  font.setHintingPreference(QFont::PreferNoHinting);
  FMetrics = std::make_unique<TMetrics>(TMetrics{QFontMetricsF(font)});
}

QtFontMetricsReference::~QtFontMetricsReference() = default;

double QtFontMetricsReference::Width(const String& AText) const {
  return FMetrics->Metrics.horizontalAdvance(ToQString(AText));
}

} // namespace zendrel
