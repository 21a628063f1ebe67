#include "platform/drawing/FontCache.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/core/VectorInstructions.h"
#include "platform/drawing/FakeFontBackend.h"
#include "platform/drawing/FontSubstitution.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "platform/drawing/QtFontBackend.h"
#include "platform/drawing/TextMeasurer.h"

namespace zendrel::test {
namespace {

const char16_t* const LiberationDir = u"/usr/share/fonts/truetype/liberation2/";

std::vector<String> LiberationFiles() {
  std::vector<String> result;
  for (const char16_t* name :
       {u"LiberationSans-Regular.ttf", u"LiberationSans-Bold.ttf", u"LiberationSerif-Regular.ttf"})
    result.push_back(String(LiberationDir) + name);
  return result;
}

// A measurer over the font cache, as the layout's measurers are.
class CacheMeasurer : public TdxCustomBoxMeasurer {
public:
  std::unique_ptr<TdxTextViewInfo> CreateTextViewInfo(const String& AText,
                                                      TdxFontInfo* AFontInfo) override {
    return ShapeText(AText, AFontInfo);
  }
};

TEST(FontCacheTest, FakeMetricsAreIntegerFractionsOfTheEm) {
  // 11 pt in 1/300 inch is an em of 45.8, drawn at 46.
  TdxFontCache cache(TdxDocumentLayoutUnit::Document, 96, std::make_unique<FakeFontBackend>());
  TdxFontInfo* font = cache[cache.CalcFontIndex(u"Calibri", 22, {}, FontScript::Normal)];
  EXPECT_EQ(font->FamilyName(), u"Carlito");
  struct {
    const char* Name;
    int32_t Actual, Expected;
  } cases[] = {
      {"ascent", font->Ascent(), 37},
      {"descent", font->Descent(), 9},
      {"line spacing", font->LineSpacing(), 46},
      {"free", font->Free(), 0},
      {"space", font->SpaceWidth(), 11},
      {"pilcrow", font->PilcrowSignWidth(), 15},
      {"underline position", font->UnderlinePosition(), 5},
      {"underline thickness", font->UnderlineThickness(), 2},
      {"subscript offset", font->SubscriptOffset(), 15},
      {"superscript offset", font->SuperscriptOffset(), 15},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.Actual, c.Expected) << c.Name;

  TdxFontInfo* sub = cache[cache.CalcFontIndex(u"Calibri", 22, {}, FontScript::Subscript)];
  EXPECT_EQ(sub->SizeInUnits(), 31);
  EXPECT_EQ(sub->BaseFontIndex(), font->Index());
  EXPECT_EQ(sub->GetBaseAscentAndFree(&cache), font->AscentAndFree());
  EXPECT_EQ(sub->GetBaseDescent(&cache), font->Descent());
  EXPECT_EQ(sub->DrawingOffset(), -15);
  EXPECT_EQ(
      cache[cache.CalcFontIndex(u"Calibri", 22, {}, FontScript::Superscript)]->DrawingOffset(), 15);
}

// A line is the font's height rounded once and its baseline the ascent
// rounded: the ascent and the descent rounded each came to a unit more than
// the text where both lie past a half (a 10-point Calibri line at 96 DPI,
// 12.69 and 3.59 pixels, stood 17 pixels high where print has 16.3), and
// the window paged long documents ahead of print.
TEST(FontCacheTest, ALineIsItsFontsHeightRoundedOnce) {
  // Faces of the fake back end with the ascent and descent asked for.
  struct MetricsFace : FontFace {
    std::unique_ptr<FontFace> Face;
    double Ascent, Descent;
    FontFaceMetrics Metrics() override {
      FontFaceMetrics result = Face->Metrics();
      result.Ascent = Ascent;
      result.Descent = Descent;
      return result;
    }
    bool SupportsCharacter(char32_t ACharacter) override {
      return Face->SupportsCharacter(ACharacter);
    }
    FontShaping Shape(const String& AText) override { return Face->Shape(AText); }
  };
  struct MetricsBackend : FakeFontBackend {
    double Ascent = 0, Descent = 0;
    std::unique_ptr<FontFace> OpenFace(const String& AFamily, FontStyles AStyle,
                                       double APixelSize) override {
      auto result = std::make_unique<MetricsFace>();
      result->Face = FakeFontBackend::OpenFace(AFamily, AStyle, APixelSize);
      result->Ascent = Ascent;
      result->Descent = Descent;
      return result;
    }
  };
  struct {
    double Ascent, Descent;
    int32_t RoundedAscent, Height;
  } cases[] = {
      {12.69, 3.59, 13, 16}, // both past a half: once 17
      {14.27, 3.47, 14, 18}, // neither: once 17
      {10.4, 2.6, 10, 13},
      {10.5, 2.5, 11, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Ascent << " + " << c.Descent);
    auto backend = std::make_unique<MetricsBackend>();
    backend->Ascent = c.Ascent;
    backend->Descent = c.Descent;
    TdxFontCache cache(TdxDocumentLayoutUnit::Pixel, 96, std::move(backend));
    TdxFontInfo* font = cache[cache.CalcFontIndex(u"Calibri", 20, {}, FontScript::Normal)];
    EXPECT_EQ(font->Ascent(), c.RoundedAscent);
    EXPECT_EQ(font->Ascent() + font->Descent(), c.Height);
    EXPECT_EQ(font->LineSpacing(), c.Height);
  }
}

TEST(FontCacheTest, IndexesAreStableAndTheCacheOnlyGrows) {
  TdxFontCache cache(TdxDocumentLayoutUnit::Pixel, 96, std::make_unique<FakeFontBackend>());
  const int32_t plain = cache.CalcFontIndex(u"Arial", 24, {}, FontScript::Normal);
  const int32_t bold = cache.CalcFontIndex(u"Arial", 24, {FontStyle::Bold}, FontScript::Normal);
  EXPECT_NE(plain, bold);
  EXPECT_EQ(cache.CalcFontIndex(u"Arial", 24, {}, FontScript::Normal), plain);
  EXPECT_EQ(cache.Count(), 2);
  EXPECT_EQ(cache[plain]->FamilyName(), u"Liberation Sans");
  // A superscript adds its base font first when that is new.
  cache.CalcFontIndex(u"Arial", 30, {}, FontScript::Superscript);
  EXPECT_EQ(cache.Count(), 4);
  // An unknown name falls back to the first installed family.
  EXPECT_EQ(cache[cache.CalcFontIndex(u"No Such Font", 24, {}, FontScript::Normal)]->FamilyName(),
            u"Carlito");

  EXPECT_THROW(cache.GetItem(-1), EListError);
  EXPECT_THROW(cache.GetItem(cache.Count()), EListError);
  EXPECT_THROW(cache.CalcFontIndex(u"Arial", 0, {}, FontScript::Normal), Exception);
}

TEST(FontCacheTest, ABackendWithoutFontsRaisesAClearError) {
  struct EmptyBackend : FontBackend {
    bool HasFamily(const String&) override { return false; }
    std::unique_ptr<FontFace> OpenFace(const String&, FontStyles, double) override {
      return nullptr;
    }
    String MatchFamily(const String&, const FontDescription&) override { return String(); }
    String FindFamilyForCharacter(const String&, char32_t) override { return String(); }
  };
  TdxFontCache empty(TdxDocumentLayoutUnit::Pixel, 96, std::make_unique<EmptyBackend>());
  EXPECT_THROW(empty.CalcFontIndex(u"Arial", 24, {}, FontScript::Normal), EInvalidOperation);
  EXPECT_FALSE(empty.CanShowCharacter(u"Arial", u'a'));
  EXPECT_EQ(empty.GetSubstituteFontName(u"Arial", u'a'), u"Arial");
}

TEST(FontCacheTest, SubstituteFontsComeFromTheFallbackList) {
  TdxFontCache cache(TdxDocumentLayoutUnit::Pixel, 96, std::make_unique<FakeFontBackend>());
  struct {
    const char16_t* Font;
    Char Character;
    bool Shows;
    const char16_t* Substitute;
  } cases[] = {
      {u"Calibri", u'a', true, u"Calibri"},
      {u"Calibri", u'\u0416', false, u"Liberation Sans"},
      {u"Arial", u'\u0416', true, u"Arial"},
      {u"Arial", u'\u2192', false, u"DejaVu Sans"},
      // Nothing shows it: the font stays.
      {u"Arial", u'\u4E00', false, u"Arial"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cache.CanShowCharacter(c.Font, c.Character), c.Shows) << int(c.Character);
    EXPECT_EQ(cache.GetSubstituteFontName(c.Font, c.Character), c.Substitute) << int(c.Character);
  }
}

TEST(FontCacheTest, TheWorkerAndTheUIThreadShareFontsAndNeverAFaceAtOnce) {
  auto backend = std::make_unique<FakeFontBackend>();
  FakeFontBackend* fake = backend.get();
  TdxFontCache cache(TdxDocumentLayoutUnit::Pixel, 96, std::move(backend));
  CacheMeasurer measurer;
  std::vector<int32_t> indexes[4];
  std::vector<std::thread> threads;
  for (auto& result : indexes)
    threads.emplace_back([&cache, &measurer, &result] {
      for (int32_t i = 0; i < 200; ++i) {
        const int32_t index = cache.CalcFontIndex(u"Arial", 20 + i % 10, {}, FontScript::Normal);
        result.push_back(index);
        TdxFontInfo* font = cache[index];
        measurer.CreateTextViewInfo(u"shared face " + String(1, Char(u'a' + i % 26)), font);
        measurer.MeasureText(u"cached", font);
      }
    });
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(cache.Count(), 10);
  for (const auto& result : indexes)
    EXPECT_EQ(result, indexes[0]);
  EXPECT_EQ(fake->OverlappingUses(), 0);
}

std::unique_ptr<TdxTextViewInfo> InfoOfWidth(int32_t AWidth) {
  auto result = std::make_unique<TdxTextViewInfo>();
  result->Size = TSize{AWidth, 1};
  return result;
}

// Each thread keeps what it found last without the lock: what it keeps
// must never answer for another key, another cache, a cleared cache or a
// cache gone.
TEST(TextViewInfoCacheTest, AThreadsRecentInfosAnswerOnlyForTheirOwnKeyAndCache) {
  TdxFontCache fonts(TdxDocumentLayoutUnit::Pixel, 96, std::make_unique<FakeFontBackend>());
  TdxFontInfo* font = fonts[fonts.CalcFontIndex(u"Calibri", 24, {}, FontScript::Normal)];
  TdxFontInfo* other = fonts[fonts.CalcFontIndex(u"Calibri", 12, {}, FontScript::Normal)];
  {
    TdxTextViewInfoCache cache;
    const TdxTextViewInfo* word = cache.AddTextViewInfo(u"word", font, InfoOfWidth(10));
    const String line = u"a word here";
    struct {
      const char* Name;
      StringView Text;
      TdxFontInfo* Font;
      const TdxTextViewInfo* Expected;
    } cases[] = {
        {"the key", u"word", font, word},
        {"the key inside a longer text", StringView(line).substr(2, 4), font, word},
        {"another font", u"word", other, nullptr},
        {"another text", u"wore", font, nullptr},
        {"a prefix", u"wor", font, nullptr},
    };
    for (const auto& c : cases)
      EXPECT_EQ(cache.TryGetTextViewInfo(c.Text, c.Font), c.Expected) << c.Name;
    EXPECT_EQ(cache.Hits(), 2);
    EXPECT_EQ(cache.Misses(), 3);
    // A second info for the pair leaves the first.
    EXPECT_EQ(cache.AddTextViewInfo(u"word", font, InfoOfWidth(20)), word);

    TdxTextViewInfoCache second;
    EXPECT_EQ(second.TryGetTextViewInfo(u"word", font), nullptr);
    cache.Clear();
    EXPECT_EQ(cache.TryGetTextViewInfo(u"word", font), nullptr);
    cache.AddTextViewInfo(u"word", font, InfoOfWidth(30));
    EXPECT_EQ(cache.TryGetTextViewInfo(u"word", font)->Size.cx, 30);
  }
  // A new cache often lands where the last one was.
  for (int32_t i = 0; i < 3; ++i) {
    auto cache = std::make_unique<TdxTextViewInfoCache>();
    EXPECT_EQ(cache->TryGetTextViewInfo(u"word", font), nullptr) << i;
    cache->AddTextViewInfo(u"word", font, InfoOfWidth(i));
    EXPECT_EQ(cache->TryGetTextViewInfo(u"word", font)->Size.cx, i);
  }
}

// The worker and the UI thread look up and add the same words at once:
// every thread gets the one info stored for a word.
TEST(TextViewInfoCacheTest, ThreadsLookingUpTheSameWordsGetTheOneStoredInfo) {
  TdxFontCache fonts(TdxDocumentLayoutUnit::Pixel, 96, std::make_unique<FakeFontBackend>());
  TdxFontInfo* font = fonts[fonts.CalcFontIndex(u"Calibri", 24, {}, FontScript::Normal)];
  TdxTextViewInfoCache cache;
  constexpr int32_t WordCount = 300;
  std::vector<const TdxTextViewInfo*> found[3];
  std::vector<std::thread> threads;
  for (auto& result : found)
    threads.emplace_back([&cache, font, &result] {
      result.assign(WordCount, nullptr);
      for (int32_t round = 0; round < 4; ++round)
        for (int32_t i = 0; i < WordCount; ++i) {
          const String word = u"w" + IntToStr(i);
          const TdxTextViewInfo* info = cache.TryGetTextViewInfo(word, font);
          if (!info)
            info = cache.AddTextViewInfo(word, font, InfoOfWidth(i));
          EXPECT_EQ(info->Size.cx, i);
          if (!result[i])
            result[i] = info;
          EXPECT_EQ(info, result[i]);
        }
    });
  for (auto& thread : threads)
    thread.join();
  for (const auto& result : found)
    EXPECT_EQ(result, found[0]);
  EXPECT_EQ(cache.Hits() + cache.Misses(), 3 * 4 * WordCount);
}

// What every back end must answer alike: the layout relies on it.
struct BackendCase {
  const char* Name;
  std::function<std::unique_ptr<FontBackend>()> Create;
  const char16_t* Font;
};

class FontBackendInvariantsTest : public ::testing::TestWithParam<BackendCase> {};

TEST_P(FontBackendInvariantsTest, BoxesMeasureAsTheSumOfTheirAdvances) {
  TdxFontCache cache(TdxDocumentLayoutUnit::Pixel, 96, GetParam().Create());
  CacheMeasurer measurer;
  TdxFontInfo* font = cache[cache.CalcFontIndex(GetParam().Font, 24, {}, FontScript::Normal)];
  ASSERT_GT(font->LineSpacing(), 0);
  EXPECT_GE(font->LineSpacing(), font->Ascent() + font->Descent());
  for (const char16_t* text : {u"Hello", u"AVATAR Wo", u"a  b", u"\u00DCber-fl\u00FC", u"x"}) {
    SCOPED_TRACE(ToUtf8(text));
    const String s = text;
    const TdxTextViewInfo* info = measurer.GetTextViewInfo(s, font);
    ASSERT_EQ(info->CharacterWidths.size(), s.size());
    int32_t sum = 0;
    std::vector<int32_t> ends;
    for (int32_t w : info->CharacterWidths) {
      sum += w;
      ends.push_back(sum);
    }
    EXPECT_EQ(measurer.MeasureText(s, font).cx, sum);
    EXPECT_EQ(measurer.MeasureText(s, font).cy, font->LineSpacing());

    // Character rectangles partition the box; they start at the
    // cumulative advances, where the text is drawn.
    const TRect box{7, 3, 7 + sum, 3 + font->LineSpacing()};
    std::vector<TRect> rects = measurer.MeasureCharactersBounds(s, font, box);
    ASSERT_EQ(rects.size(), s.size());
    for (size_t i = 0; i < rects.size(); ++i) {
      EXPECT_EQ(rects[i].Left, box.Left + (i ? ends[i - 1] : 0));
      EXPECT_EQ(rects[i].Right, box.Left + ends[i]);
      EXPECT_EQ(rects[i].Top, box.Top);
      EXPECT_EQ(rects[i].Bottom, box.Bottom);
    }

    // Fitting answers the longest prefix not wider than the width.
    for (size_t i = 0; i < ends.size(); ++i) {
      int32_t expected = int32_t(i + 1);
      while (size_t(expected) < ends.size() && ends[expected] == ends[i])
        ++expected;
      EXPECT_EQ(measurer.FindLengthToFit(s, font, ends[i]), expected);
      if (i == 0 && ends[0] > 0) {
        EXPECT_EQ(measurer.FindLengthToFit(s, font, ends[0] - 1), 0);
      }
    }
    EXPECT_EQ(measurer.FindLengthToFit(s, font, sum + 100), int32_t(s.size()));
  }
  // No kerning across boxes: a box measures the same alone and after any
  // other box, and two boxes are as wide as each alone.
  CacheMeasurer fresh;
  EXPECT_EQ(fresh.MeasureText(u"V", font).cx, measurer.MeasureText(u"V", font).cx);
  EXPECT_EQ(measurer.MeasureText(u"A", font).cx + measurer.MeasureText(u"V", font).cx,
            fresh.GetTextViewInfo(u"A", font)->CharacterWidths[0] +
                fresh.GetTextViewInfo(u"V", font)->CharacterWidths[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Backends, FontBackendInvariantsTest,
    ::testing::Values(
        BackendCase{"Fake", [] { return std::make_unique<FakeFontBackend>(); }, u"Calibri"},
        BackendCase{"Qt", [] { return std::make_unique<QtFontBackend>(LiberationFiles()); },
                    u"Arial"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(QtFontBackendTest, LiberationFilesMeasureWithKerningInsideABox) {
  for (const String& file : LiberationFiles())
    ASSERT_TRUE(std::filesystem::exists(ToUtf8(file))) << ToUtf8(file);
  QtFontBackend* backend = nullptr;
  TdxFontCache cache(TdxDocumentLayoutUnit::Pixel, 96, [&] {
    auto result = std::make_unique<QtFontBackend>(LiberationFiles());
    backend = result.get();
    return result;
  }());
  EXPECT_EQ(backend->Families(), (std::vector<String>{u"Liberation Sans", u"Liberation Serif"}));
  const int32_t index = cache.CalcFontIndex(u"Arial", 24, {}, FontScript::Normal);
  TdxFontInfo* font = cache[index];
  EXPECT_EQ(font->FamilyName(), u"Liberation Sans");
  // 12 pt at 96 dpi is an em of 16 pixels.
  EXPECT_EQ(font->SizeInUnits(), 16);
  EXPECT_TRUE(font->CanDrawCharacter(U'\u0416'));
  EXPECT_FALSE(font->CanDrawCharacter(U'\u4E00'));
  TdxFontInfo* bold =
      cache[cache.CalcFontIndex(u"Arial", 24, {FontStyle::Bold}, FontScript::Normal)];
  CacheMeasurer measurer;
  EXPECT_GT(measurer.MeasureText(u"Hello", bold).cx, measurer.MeasureText(u"Hello", font).cx);
  // In 1/300 inch 12 pt is an em of 50, whatever the screen's resolution.
  TdxFontCache document(TdxDocumentLayoutUnit::Document, 144,
                        std::make_unique<QtFontBackend>(LiberationFiles()));
  TdxFontInfo* large = document[document.CalcFontIndex(u"Arial", 24, {}, FontScript::Normal)];
  EXPECT_EQ(large->SizeInUnits(), 50);
}

// The layout worker's thread ends when the worker stops and the next worker
// runs on a new one; the UI thread draws what they measured. Fonts opened on
// a thread that has ended must still measure and draw on the others.
TEST(QtFontBackendTest, FontsServeThreadsAfterTheThreadThatOpenedThemEnded) {
  TdxFontCache cache(TdxDocumentLayoutUnit::Pixel, 96,
                     std::make_unique<QtFontBackend>(LiberationFiles()));
  const String text = u"AVATAR Wavy text";
  auto measure = [&](FontStyles AStyle) {
    CacheMeasurer measurer;
    return measurer
        .MeasureText(text, cache[cache.CalcFontIndex(u"Arial", 24, AStyle, FontScript::Normal)])
        .cx;
  };
  int32_t widths[2] = {};
  std::thread([&] { widths[0] = measure({}); }).join();
  for (int32_t round = 0; round < 3; ++round)
    std::thread([&] {
      EXPECT_EQ(measure({}), widths[0]) << round;
      widths[1] = measure({FontStyle::Bold});
    }).join();
  EXPECT_EQ(measure({}), widths[0]);
  EXPECT_GT(widths[1], widths[0]);

  // This thread draws what the workers measured.
  std::unique_ptr<Bitmap> image = Bitmap::Create(200, 30, 0xFFFFFFFF);
  TdxGraphics(image.get())
      .DrawString(text, cache[cache.CalcFontIndex(u"Arial", 24, {}, FontScript::Normal)],
                  0xFF000000, TdxRectF{0, 0, 200, 30}, TdxGPStringFormat());
  int32_t inked = 0;
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 200; ++x)
      inked += image->Pixel(x, y) != 0xFFFFFFFF;
  EXPECT_GT(inked, 0);
}

// A face answers with its own size whatever face the thread asked before:
// faces in turn, a face opened where a closed one stood (the allocator
// gives the same place back), and a face first asked on another thread.
TEST(QtFontBackendTest, EachFaceAnswersWithItsOwnSize) {
  QtFontBackend backend(LiberationFiles());
  auto ascent = [](FontFace& AFace) { return AFace.Metrics().Ascent; };
  std::unique_ptr<FontFace> small = backend.OpenFace(u"Liberation Sans", {}, 10);
  std::unique_ptr<FontFace> large = backend.OpenFace(u"Liberation Sans", {}, 40);
  ASSERT_TRUE(small && large);
  const double smallAscent = ascent(*small), largeAscent = ascent(*large);
  EXPECT_NEAR(largeAscent, 4 * smallAscent, 1);
  EXPECT_EQ(ascent(*small), smallAscent);
  EXPECT_EQ(ascent(*large), largeAscent);
  for (const double size : {20.0, 30.0, 10.0}) {
    SCOPED_TRACE(size);
    large.reset();
    large = backend.OpenFace(u"Liberation Sans", {}, size);
    ASSERT_TRUE(large);
    EXPECT_NEAR(ascent(*large), smallAscent * size / 10, 1);
  }
  std::unique_ptr<FontFace> other = backend.OpenFace(u"Liberation Sans", {}, 40);
  double otherAscent = 0;
  std::thread([&] { otherAscent = ascent(*other); }).join();
  EXPECT_EQ(otherAscent, largeAscent);
  EXPECT_EQ(ascent(*other), largeAscent);
  EXPECT_EQ(ascent(*small), smallAscent);
}

// Backends made one after another each draw with their own files, though
// a file of the second stands where one of the first stood.
TEST(QtFontBackendTest, ABackendMadeAfterAnotherReadsItsOwnFiles) {
  auto advance = [](const char16_t* AFile, const String& AFamily) {
    QtFontBackend backend({String(LiberationDir) + AFile});
    std::unique_ptr<FontFace> face = backend.OpenFace(AFamily, {}, 100);
    return face ? face->Shape(u"m").Advances.at(0) : -1;
  };
  const int32_t sans = advance(u"LiberationSans-Regular.ttf", u"Liberation Sans");
  const int32_t serif = advance(u"LiberationSerif-Regular.ttf", u"Liberation Serif");
  EXPECT_GT(sans, 0);
  EXPECT_GT(serif, 0);
  EXPECT_NE(sans, serif);
  EXPECT_EQ(advance(u"LiberationSans-Regular.ttf", u"Liberation Sans"), sans);
}

// The installed fonts the install script provides: a missing family falls
// back to a metric-compatible one or to one of its own kind, and a
// character the family lacks to a face of the same kind that has it.
TEST(QtFontBackendTest, InstalledFontsStandInForMissingOnesOfTheSameKind) {
  RegisterFontDescription(u"Zendrel Test Old Style", {FontFamilyClass::Roman, 0, String()});
  RegisterFontDescription(u"Zendrel Test Grotesque", {FontFamilyClass::Swiss, 0, String()});
  RegisterFontDescription(u"Zendrel Test Typewriter", {FontFamilyClass::Modern, 0, String()});
  TdxFontCache cache(TdxDocumentLayoutUnit::Pixel, 96, std::make_unique<QtFontBackend>());
  const std::vector<String> serif = {u"Caladea", u"Liberation Serif", u"DejaVu Serif"};
  const std::vector<String> sans = {u"Carlito", u"Liberation Sans", u"DejaVu Sans"};
  const std::vector<String> mono = {u"Liberation Mono", u"DejaVu Sans Mono"};
  struct {
    const char16_t* Name;
    std::vector<String> Families;
  } cases[] = {
      {u"Cambria", {u"Caladea"}},
      {u"Calibri", {u"Carlito"}},
      {u"Times New Roman", {u"Liberation Serif"}},
      {u"Arial CYR", {u"Liberation Sans"}},
      {u"Courier New", {u"Liberation Mono"}},
      {u"Zendrel Test Old Style", serif},
      {u"Zendrel Test Grotesque", sans},
      {u"Zendrel Test Typewriter", mono},
  };
  for (const auto& c : cases) {
    const String family =
        cache[cache.CalcFontIndex(c.Name, 24, {}, FontScript::Normal)]->FamilyName();
    EXPECT_NE(std::find(c.Families.begin(), c.Families.end(), family), c.Families.end())
        << ToUtf8(c.Name) << " took " << ToUtf8(family);
  }
  // Armenian is in neither Liberation face: each falls back to its kind.
  EXPECT_EQ(cache.GetSubstituteFontName(u"Times New Roman", u'\u0531'), u"DejaVu Serif");
  EXPECT_EQ(cache.GetSubstituteFontName(u"Arial", u'\u0531'), u"DejaVu Sans");
  EXPECT_EQ(cache.GetSubstituteFontName(u"Arial", u'a'), u"Arial");
}

// Regression: a missing decorative font was asked for as "fantasy", which
// the tests' fonts (as a desktop's) resolve to a dingbat face, so a title
// in it showed pictures for its letters. A stand-in for a text font of any
// kind draws letters; only a symbol font's stand-in is a symbol face.
TEST(QtFontBackendTest, AMissingTextFontIsNeverStoodInForByASymbolFace) {
  TdxFontCache cache(TdxDocumentLayoutUnit::Pixel, 96, std::make_unique<QtFontBackend>());
  const std::vector<String> symbolFaces = {u"D050000L", u"Standard Symbols PS", u"OpenSymbol"};
  struct {
    const char16_t* Name;
    FontDescription Description;
  } cases[] = {
      {u"Zendrel Test Decor", {FontFamilyClass::Decorative, 0, u"Zendrel Test Decor Alt"}},
      {u"Zendrel Test Decor Bare", {FontFamilyClass::Decorative, -1, String()}},
      {u"Zendrel Test Script", {FontFamilyClass::Script, 0, String()}},
      {u"Zendrel Test Technical", {FontFamilyClass::Technical, 0, String()}},
      {u"Zendrel Test Unknown", {FontFamilyClass::Unknown, -1, String()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.Name));
    RegisterFontDescription(c.Name, c.Description);
    for (FontStyles style : {FontStyles{}, FontStyles{FontStyle::Bold}}) {
      TdxFontInfo* font = cache[cache.CalcFontIndex(c.Name, 24, style, FontScript::Normal)];
      EXPECT_EQ(std::find(symbolFaces.begin(), symbolFaces.end(), font->FamilyName()),
                symbolFaces.end())
          << "took " << ToUtf8(font->FamilyName());
      const FontShaping shaping = font->Shape(u"A\u00C9z");
      ASSERT_EQ(shaping.Glyphs.size(), 3u);
      for (uint32_t glyph : shaping.Glyphs)
        EXPECT_NE(TdxFontInfo::FaceGlyphIndex(glyph), 0u) << "drawn as nothing";
      // Drawn in the face itself, not split off to another for its letters.
      EXPECT_TRUE(cache.CanShowCharacter(c.Name, u'\u00C9'));
    }
  }
  // A symbol font's stand-in stays a face with the symbol font's characters.
  EXPECT_EQ(cache[cache.CalcFontIndex(u"Wingdings", 24, {}, FontScript::Normal)]->FamilyName(),
            u"Standard Symbols PS");
}

// The pixels AText inks where each of its characters stands, drawn on its
// own at the advances it measures with: 0 for a character drawn as nothing.
std::vector<int32_t> InkedPixelsPerCharacter(const String& AText, TdxFontInfo* AFont) {
  const FontShaping shaping = AFont->Shape(AText);
  int32_t width = 0;
  for (int32_t advance : shaping.Advances)
    width += advance;
  const int32_t height = AFont->LineSpacing();
  std::unique_ptr<Bitmap> image = Bitmap::Create(width + 2, height, 0xFFFFFFFF);
  TdxGraphics(image.get())
      .DrawString(AText, AFont, 0xFF000000, TdxRectF{0, 0, float(width + 2), float(height)},
                  TdxGPStringFormat());
  std::vector<int32_t> result;
  int32_t left = 0;
  for (int32_t advance : shaping.Advances) {
    int32_t inked = 0;
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = left; x < left + advance; ++x)
        inked += image->Pixel(x, y) != 0xFFFFFFFF;
    result.push_back(inked);
    left += advance;
  }
  return result;
}

// A symbol font keeps its characters at U+F000 + byte. Under the tests'
// fonts "Symbol" is matched to a face without those code points, as on a
// desktop: every character draws what it stands for, in a face that has
// it, measured and drawn alike.
TEST(QtFontBackendTest, SymbolFontCharactersDrawWhatTheyStandFor) {
  RegisterFontDescription(u"Zendrel Test Symbols",
                          {FontFamilyClass::Technical, SymbolCharset, String()});
  TdxFontCache cache(TdxDocumentLayoutUnit::Pixel, 96, std::make_unique<QtFontBackend>());
  EXPECT_EQ(cache[cache.CalcFontIndex(u"Symbol", 24, {}, FontScript::Normal)]->FamilyName(),
            u"Standard Symbols PS");
  struct {
    const char16_t* Font;
    const char16_t* Symbols;
    const char16_t* Unicode;
  } cases[] = {
      {u"Symbol", u"\uF0B7", u"\u2022"},
      {u"Symbol", u"\uF061\uF062\uF067", u"\u03B1\u03B2\u03B3"},
      {u"Symbol", u"\uF0AE\uF0D6", u"\u2192\u221A"},
      {u"Zendrel Test Symbols", u"\uF0B7\uF061", u"\u2022\u03B1"},
      {u"Wingdings", u"\uF0FC\uF0FB\uF0A7\uF0D8\uF06C\uF06E\uF075",
       u"\u2714\u2717\u25AA\u27A2\u25CF\u25A0\u25C6"},
      {u"Wingdings 2", u"\uF050\uF04F\uF052\uF0A3", u"\u2713\u2717\u2611\u2610"},
      {u"Webdings", u"\uF061\uF072", u"\u2713\u2717"},
      // Regression: the sorts font had no table, so its check-mark bullet
      // showed as a missing character.
      {u"Monotype Sorts", u"\uF033\uF034\uF06C\uF06E\uF075", u"\u2713\u2714\u25CF\u25A0\u25C6"},
      // Plain bytes in a symbol font are its characters too: a list's
      // check-mark bullet read before the list knew its font drew as "\u00FC".
      {u"Wingdings", u"\u00FC\u006C\u00A7", u"\u2714\u25CF\u25AA"},
      {u"Symbol", u"abg", u"\u03B1\u03B2\u03B3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.Font) + " " + ToUtf8(c.Unicode));
    TdxFontInfo* font = cache[cache.CalcFontIndex(c.Font, 24, {}, FontScript::Normal)];
    const FontShaping symbols = font->Shape(c.Symbols);
    const FontShaping unicode = font->Shape(c.Unicode);
    EXPECT_EQ(symbols.Glyphs, unicode.Glyphs);
    EXPECT_EQ(symbols.Advances, unicode.Advances);
    ASSERT_EQ(unicode.Glyphs.size(), StringView(c.Unicode).size());
    for (uint32_t glyph : unicode.Glyphs)
      EXPECT_NE(TdxFontInfo::FaceGlyphIndex(glyph), 0u) << "drawn as nothing";
    for (int32_t inked : InkedPixelsPerCharacter(c.Symbols, font))
      EXPECT_GT(inked, 0);
    // Kept in the symbol font rather than split off to another face.
    EXPECT_TRUE(cache.CanShowCharacter(c.Font, c.Symbols[0]));
    // Text as text (a PDF's) says what the characters stand for.
    EXPECT_EQ(font->DrawnText(c.Symbols), c.Unicode);
  }
}

// Chinese and Japanese in a Latin font: the font's face has none of it, so
// a face that has it measures and draws each character, at the advances
// the measurer gives; the Latin text keeps the font's own face.
TEST(QtFontBackendTest, ChineseAndJapaneseInALatinFontDrawWithAFaceThatHasThem) {
  TdxFontCache cache(TdxDocumentLayoutUnit::Pixel, 96, std::make_unique<QtFontBackend>());
  TdxFontInfo* font = cache[cache.CalcFontIndex(u"Times New Roman", 24, {}, FontScript::Normal)];
  ASSERT_EQ(font->FamilyName(), u"Liberation Serif");
  for (const char16_t* text : {u"\u4E2D\u6587\u6C49\u5B57", u"\u65E5\u672C\u8A9E\u3072\u3089"
                                                            u"\u304C\u306A\u30AB\u30BF"}) {
    SCOPED_TRACE(ToUtf8(text));
    const FontShaping shaping = font->Shape(text);
    ASSERT_EQ(shaping.Glyphs.size(), StringView(text).size());
    for (size_t i = 0; i < shaping.Glyphs.size(); ++i) {
      EXPECT_NE(TdxFontInfo::FaceGlyphIndex(shaping.Glyphs[i]), 0u) << i;
      EXPECT_EQ(font->FaceFamilyOfGlyph(shaping.Glyphs[i]), u"WenQuanYi Micro Hei") << i;
      EXPECT_GT(shaping.Advances[i], font->SizeInUnits() / 2) << i;
    }
    CacheMeasurer measurer;
    EXPECT_EQ(measurer.GetTextViewInfo(text, font)->CharacterWidths, shaping.Advances);
    for (int32_t inked : InkedPixelsPerCharacter(text, font))
      EXPECT_GT(inked, 0);
  }
  // Mixed text: each stretch in its own face, Latin in the font's.
  const FontShaping mixed = font->Shape(u"ab\u4E2Dcd");
  ASSERT_EQ(mixed.Glyphs.size(), 5u);
  EXPECT_EQ(font->FaceFamilyOfGlyph(mixed.Glyphs[0]), u"Liberation Serif");
  EXPECT_EQ(font->FaceFamilyOfGlyph(mixed.Glyphs[2]), u"WenQuanYi Micro Hei");
  EXPECT_EQ(font->FaceFamilyOfGlyph(mixed.Glyphs[4]), u"Liberation Serif");
  EXPECT_EQ(mixed.Advances[0], font->Shape(u"a").Advances[0]);
  EXPECT_EQ(mixed.Advances[2], font->Shape(u"\u4E2D").Advances[0]);
  for (int32_t inked : InkedPixelsPerCharacter(u"ab\u4E2Dcd", font))
    EXPECT_GT(inked, 0);
  // A character no face has keeps the font's own glyph.
  EXPECT_EQ(font->Shape(u"\U000F0001").Glyphs, std::vector<uint32_t>{0u});
}

// The blue of each pixel of texts drawn in black one after the other from
// the left, each at its own measured width, on a white picture of AWidth by
// AHeight, their top at ATop.
std::vector<int32_t> DrawnPixels(const std::vector<String>& ATexts, TdxFontInfo* AFont,
                                 int32_t AWidth, int32_t AHeight, float ATop = 0) {
  std::unique_ptr<Bitmap> image = Bitmap::Create(AWidth, AHeight, 0xFFFFFFFF);
  TdxGraphics graphics(image.get());
  float left = 0;
  for (const String& text : ATexts) {
    graphics.DrawString(text, AFont, 0xFF000000,
                        TdxRectF{left, ATop, float(AWidth), float(AHeight)}, TdxGPStringFormat());
    for (int32_t advance : AFont->Shape(text).Advances)
      left += float(advance);
  }
  std::vector<int32_t> result;
  for (int32_t y = 0; y < AHeight; ++y)
    for (int32_t x = 0; x < AWidth; ++x)
      result.push_back(int32_t(image->Pixel(x, y) & 0xFF));
  return result;
}

int32_t DarkPixels(const std::vector<int32_t>& APixels) {
  return int32_t(
      std::count_if(APixels.begin(), APixels.end(), [](int32_t APixel) { return APixel < 128; }));
}

// Pixels dark in one picture and light in the other: glyphs half a pixel
// apart (rounded widths) change only the shades of their edges.
int32_t OppositePixels(const std::vector<int32_t>& A, const std::vector<int32_t>& B) {
  int32_t result = 0;
  for (size_t i = 0; i < A.size() && i < B.size(); ++i)
    result += std::abs(A[i] - B[i]) > 128 ? 1 : 0;
  return result;
}

// Text that the shaper places itself draws its glyphs where it put them.
// Arabic in a font without it comes from a face that has it, drawn as that
// face draws it (the layout engine's own stand-in glyphs, numbered in
// another font, drew as blanks or as other letters of the font's face).
// Hebrew runs right to left: a word draws as its letters do one by one from
// the right, each at its own width, not at the width of the letter it
// stands in the text's order.
TEST(QtFontBackendTest, RightToLeftAndJoinedTextDrawsItsGlyphsWhereTheShaperPutsThem) {
  TdxFontCache cache(TdxDocumentLayoutUnit::Pixel, 96, std::make_unique<QtFontBackend>());
  TdxFontInfo* serif = cache[cache.CalcFontIndex(u"Times New Roman", 48, {}, FontScript::Normal)];
  ASSERT_EQ(serif->FamilyName(), u"Liberation Serif");
  const String arabic = u"\u0645\u0631\u062D\u0628\u0627";
  const FontShaping shaped = serif->Shape(arabic);
  ASSERT_FALSE(shaped.Glyphs.empty());
  const String drawing = serif->FaceFamilyOfGlyph(shaped.Glyphs[0]);
  EXPECT_NE(drawing, u"Liberation Serif");
  for (uint32_t glyph : shaped.Glyphs) {
    EXPECT_NE(TdxFontInfo::FaceGlyphIndex(glyph), 0u);
    EXPECT_EQ(serif->FaceFamilyOfGlyph(glyph), drawing);
  }
  TdxFontInfo* own = cache[cache.CalcFontIndex(drawing, 48, {}, FontScript::Normal)];
  ASSERT_EQ(own->FamilyName(), drawing);
  // The stand-in sits on the font's baseline.
  const int32_t height = 2 * serif->LineSpacing();
  const std::vector<int32_t> standIn = DrawnPixels({arabic}, serif, 200, height);
  const std::vector<int32_t> byItsOwnFace =
      DrawnPixels({arabic}, own, 200, height, float(serif->Ascent() - own->Ascent()));
  EXPECT_GT(DarkPixels(standIn), 100);
  EXPECT_LE(OppositePixels(standIn, byItsOwnFace), DarkPixels(byItsOwnFace) / 20);

  TdxFontInfo* sans = cache[cache.CalcFontIndex(u"Arial", 48, {}, FontScript::Normal)];
  ASSERT_EQ(sans->FamilyName(), u"Liberation Sans");
  const std::vector<int32_t> word = DrawnPixels({u"\u05E9\u05DC\u05D5\u05DD"}, sans, 200, height);
  const std::vector<int32_t> letters =
      DrawnPixels({u"\u05DD", u"\u05D5", u"\u05DC", u"\u05E9"}, sans, 200, height);
  EXPECT_GT(DarkPixels(word), 100);
  EXPECT_LE(OppositePixels(word, letters), DarkPixels(letters) / 20);
}

// Glyphs written into an opaque picture's pixels leave every pixel as the
// painter leaves it: pen positions 1/64 pixel either side of where the
// painter takes another glyph image and either side of half a pixel down,
// several scales, colours over a background of every shade, glyphs cut by a
// rectangular clip (which the painter draws), a PostScript face and glyphs
// too large for glyph images. The painter draws them all itself under a clip
// that is no rectangle: the same pixels inside the picture, plus a square
// outside it.
TEST(QtFontBackendTest, GlyphsWrittenIntoThePictureAreThePaintersPixels) {
  std::vector<String> files = LiberationFiles();
  files.push_back(u"/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf");
  TdxFontCache cache(TdxDocumentLayoutUnit::Pixel, 96, std::make_unique<QtFontBackend>(files));
  struct {
    const char16_t* Family;
    FontStyles Style;
    // In half points.
    int32_t Size;
    float ScaleX, ScaleY;
    TdxAlphaColor Color;
  } cases[] = {
      {u"Liberation Sans", {}, 22, 1, 1, 0xFF000000},
      {u"Liberation Sans", {FontStyle::Bold}, 72, 0.32f, 0.32f, 0xFFC00000},
      {u"Liberation Serif", {}, 56, 0.32f, 0.32f, 0xFF006000},
      {u"Liberation Serif", {}, 14, 1.5f, 0.75f, 0xFF1182FA},
      {u"Liberation Sans", {}, 8, 2, 2, 0xFFFFFFFF},
      {u"Nimbus Roman", {}, 22, 1, 1, 0xFF000000},
      // Larger than the painter keeps images of: filled as outlines.
      {u"Liberation Sans", {}, 120, 1, 1, 0xFF0000A0},
  };
  const float fractions[] = {
      0,    15.0f / 64 - 1e-4f, 15.0f / 64,         31.0f / 64 - 1e-4f, 31.5f / 64,
      0.5f, 47.0f / 64,         63.0f / 64 - 1e-4f, 63.0f / 64};
  const TRect clips[] = {TRect{0, 0, 160, 120}, TRect{30, 40, 100, 75}};
  // Every shade under the glyphs' edges, or white paper, where the text is
  // drawn a second time a little lower and to the right, over its own ink.
  enum class Background { Shades, Paper };
  const int32_t width = 160, height = 120;
  for (const auto& c : cases) {
    TdxFontInfo* font = cache[cache.CalcFontIndex(c.Family, c.Size, c.Style, FontScript::Normal)];
    ASSERT_EQ(font->FamilyName(), c.Family);
    const FontShaping shaping = font->Shape(u"Wavy gjq 0.9 \u00C9\u00E5%");
    for (const Background background : {Background::Shades, Background::Paper})
      for (const TRect& clip : clips)
        for (float fraction : fractions) {
          SCOPED_TRACE(ToUtf8(c.Family) + " " + std::to_string(c.Size) + " at " +
                       std::to_string(fraction) + " clipped to " + std::to_string(clip.Right) +
                       (background == Background::Paper ? " on paper" : ""));
          // Written into the picture, drawn by the painter (a second clip
          // keeps the writing off), written with the portable blend only.
          std::unique_ptr<Bitmap> pictures[3];
          for (int picture = 0; picture < 3; ++picture) {
            // Until the graphics are done with, which write the glyphs out.
            AllowWideVectors(picture != 2);
            pictures[picture] = Bitmap::CreateOpaque(width, height, 0xFFFFFF);
            Bitmap& image = *pictures[picture];
            if (background == Background::Shades)
              for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x)
                  image.FillRect(x, y, 1, 1,
                                 0xFF000000u | uint32_t((x * 7 + y * 13) & 255) << 16 |
                                     uint32_t((x * 29 + y) & 255) << 8 | uint32_t((y * 5) & 255));
            TdxGraphics graphics(&image);
            graphics.SetClip(clip);
            if (picture == 1)
              graphics.SetClip(TRect{-50, -50, -40, -40}, TdxGPCombineMode::gmUnion);
            graphics.ScaleWorldTransform(c.ScaleX, c.ScaleY);
            // Pen positions whose device fractions vary around the chosen one.
            std::vector<float> advances;
            for (size_t i = 0; i < shaping.Glyphs.size(); ++i)
              advances.push_back((float(shaping.Advances[i]) + fraction) / c.ScaleX);
            for (int32_t time = background == Background::Paper ? 2 : 1, shift = 0; time > 0;
                 --time, shift += 3)
              graphics.DrawGlyphs(font, shaping.Glyphs.data(), advances.data(),
                                  int32_t(advances.size()), (4 + shift + fraction) / c.ScaleX,
                                  (70 + shift + fraction) / c.ScaleY, c.Color);
          }
          AllowWideVectors(true);
          for (int written : {0, 2}) {
            int differing = 0;
            for (int32_t y = 0; y < height; ++y)
              for (int32_t x = 0; x < width; ++x)
                differing += pictures[written]->Pixel(x, y) != pictures[1]->Pixel(x, y);
            EXPECT_EQ(differing, 0) << (written == 0 ? "written" : "written portably");
          }
        }
  }
}

} // namespace
} // namespace zendrel::test
