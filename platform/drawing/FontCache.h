// Fonts measured for one layout unit and screen resolution. Every document
// model laid out in the same unit at the same DPI shares one cache, handed
// out by the font-cache manager, which owns the caches for the life of the
// program.
//
// The layout worker and the UI thread both ask for fonts. A cache only
// grows: a font is added under the cache's lock and its info never changes
// once the count that makes it visible is published, so reading an info
// takes no lock. Drawing and measuring text use the info's face, which its
// own lock guards: a face is never used by two threads at once.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/core/Types.h"
#include "platform/drawing/Dpi.h"
#include "platform/drawing/FontBackend.h"

namespace zendrel {

class TdxFontCache;

// One font at one size, with its metrics in integer layout units.
class TdxFontInfo {
public:
  TdxFontInfo(const TdxFontInfo&) = delete;
  TdxFontInfo& operator=(const TdxFontInfo&) = delete;
  ~TdxFontInfo();

  int32_t Index() const { return FIndex; }
  // The name a document asked for, and the installed family that draws it.
  const String& Name() const { return FName; }
  const String& FamilyName() const { return FFamilyName; }
  int32_t DoubleFontSize() const { return FDoubleFontSize; }
  FontStyles Style() const { return FStyle; }
  FontScript Script() const { return FScript; }
  // The em size the face is drawn at.
  int32_t SizeInUnits() const { return FSizeInUnits; }
  // The face's em in layout units, unrounded.
  double FaceSize() const { return FFaceSize; }

  int32_t Ascent() const { return FAscent; }
  int32_t Descent() const { return FDescent; }
  // Space above the ascent that belongs to the line.
  int32_t Free() const { return FFree; }
  int32_t AscentAndFree() const { return FAscent + FFree; }
  int32_t LineSpacing() const { return FLineSpacing; }
  // AscentAndFree and Descent as print rounds them, to whole Document
  // units, given in this cache's unit: the window adds these up so that
  // its rows end where print's do. The same as the rounded ones in
  // Document units.
  double PrintedAscentAndFree() const { return FPrintedAscentAndFree; }
  double PrintedDescent() const { return FPrintedDescent; }
  // How far scripted text is drawn above its line (below when negative).
  int32_t DrawingOffset() const { return FDrawingOffset; }
  bool IsCJKFont() const { return FIsCJKFont; }

  int32_t SpaceWidth() const { return FSpaceWidth; }
  int32_t DotWidth() const { return FDotWidth; }
  int32_t MiddleDotWidth() const { return FMiddleDotWidth; }
  int32_t DashWidth() const { return FDashWidth; }
  int32_t UnderscoreWidth() const { return FUnderscoreWidth; }
  int32_t EqualSignWidth() const { return FEqualSignWidth; }
  int32_t PilcrowSignWidth() const { return FPilcrowSignWidth; }

  int32_t UnderlinePosition() const { return FUnderlinePosition; }
  int32_t UnderlineThickness() const { return FUnderlineThickness; }
  int32_t StrikeoutPosition() const { return FStrikeoutPosition; }
  int32_t StrikeoutThickness() const { return FStrikeoutThickness; }
  int32_t SubscriptOffset() const { return FSubscriptOffset; }
  int32_t SuperscriptOffset() const { return FSuperscriptOffset; }

  // The same font without sub- or superscript (this font when it has none).
  int32_t BaseFontIndex() const { return FBaseFontIndex; }
  int32_t GetBaseAscentAndFree(TdxFontCache* AFonts) const;
  int32_t GetBaseDescent(TdxFontCache* AFonts) const;
  double GetBasePrintedAscentAndFree(TdxFontCache* AFonts) const;
  double GetBasePrintedDescent(TdxFontCache* AFonts) const;

  // Whether the font's own face draws the character (a symbol font's
  // character, what it stands for).
  bool CanDrawCharacter(char32_t ACharacter) const;
  // Whether its characters stand for the font's own symbols.
  bool IsSymbolFont() const { return FSymbolFont; }
  // Glyphs and per-code-unit advances of AText in this font; the text is
  // shaped on its own, so nothing kerns across two calls. A character the
  // face lacks is shaped by a face of another family that has it, at the
  // same size: the glyph's top bits say which face (FaceOfGlyph), so
  // measuring and drawing use the same glyphs.
  FontShaping Shape(const String& AText) const;
  // The glyphs at pen positions AX on the baseline AY, each by the face
  // that shaped it; false when a face cannot draw. ABlitArea as the faces
  // take it.
  bool DrawGlyphs(QPainter& APainter, const uint32_t* AGlyphs, const float* AX, int32_t ACount,
                  float AY, const GlyphBlitArea* ABlitArea = nullptr) const;
  // AText as the faces draw it: a symbol font's characters the face lacks
  // become what they stand for.
  String DrawnText(const String& AText) const;
  // The family of the face that draws a glyph Shape gave.
  String FaceFamilyOfGlyph(uint32_t AGlyph) const;
  // A glyph Shape gave as the index in its own face.
  static uint32_t FaceGlyphIndex(uint32_t AGlyph) { return AGlyph & GlyphMask; }

private:
  friend class TdxFontCache;
  // A face of another family that draws what the font's own face lacks.
  struct TFallbackFace {
    String Family;
    std::unique_ptr<FontFace> Face;
  };
  static constexpr uint32_t FaceShift = 24;
  static constexpr uint32_t GlyphMask = (1u << FaceShift) - 1;
  static constexpr size_t MaxFallbackFaces = 255;

  TdxFontInfo() = default;
  String MapSymbolCharacters(const String& AText) const;
  // Shape for text with characters the own face lacks: stretches of one
  // face shaped apart. Called and left with the face lock held.
  FontShaping ShapeByFaces(const String& AText, std::unique_lock<std::mutex>& ALock) const;
  // 0 for the own face, n for fallback face n; under the face lock.
  uint32_t FaceIndexOf(char32_t ACharacter) const;
  FontFace* FaceAt(uint32_t AIndex) const;

  int32_t FIndex = -1;
  String FName;
  String FFamilyName;
  int32_t FDoubleFontSize = 0;
  FontStyles FStyle;
  FontScript FScript = FontScript::Normal;
  int32_t FSizeInUnits = 0;
  double FFaceSize = 0;
  int32_t FAscent = 0;
  int32_t FDescent = 0;
  int32_t FFree = 0;
  int32_t FLineSpacing = 0;
  double FPrintedAscentAndFree = 0;
  double FPrintedDescent = 0;
  int32_t FDrawingOffset = 0;
  bool FIsCJKFont = false;
  int32_t FSpaceWidth = 0;
  int32_t FDotWidth = 0;
  int32_t FMiddleDotWidth = 0;
  int32_t FDashWidth = 0;
  int32_t FUnderscoreWidth = 0;
  int32_t FEqualSignWidth = 0;
  int32_t FPilcrowSignWidth = 0;
  int32_t FUnderlinePosition = 0;
  int32_t FUnderlineThickness = 0;
  int32_t FStrikeoutPosition = 0;
  int32_t FStrikeoutThickness = 0;
  int32_t FSubscriptOffset = 0;
  int32_t FSuperscriptOffset = 0;
  int32_t FBaseFontIndex = -1;
  // Its characters are U+F000 + byte; what each byte stands for.
  bool FSymbolFont = false;
  const char16_t* FSymbolEncoding = nullptr;
  std::unique_ptr<FontFace> FFace;
  // The cache that finds the fallback faces.
  TdxFontCache* FCache = nullptr;
  // The faces, and the characters asked about, under FFaceLock: the face
  // index of each character the own face lacks (0 where no face has it).
  mutable std::vector<TFallbackFace> FFallbacks;
  mutable std::unordered_map<char32_t, uint32_t> FFallbackIndexes;
  mutable std::vector<uint32_t> FDrawnGlyphs;
  mutable std::mutex FFaceLock;
};

class TdxFontCache {
public:
  // The cache opens its fonts with the back end the manager is set up with.
  TdxFontCache(TdxDocumentLayoutUnit AUnit, float ADpi);
  TdxFontCache(TdxDocumentLayoutUnit AUnit, float ADpi, std::unique_ptr<FontBackend> ABackend);
  TdxFontCache(const TdxFontCache&) = delete;
  TdxFontCache& operator=(const TdxFontCache&) = delete;
  virtual ~TdxFontCache();

  TdxDocumentLayoutUnit Unit() const { return FUnit; }
  float Dpi() const { return FDpi; }
  // Layout units per inch: the resolution fonts are sized for.
  float UnitDpi() const;

  // The index of the font, added when new. A name no installed family
  // answers to is drawn by the family the back end matches to it, after
  // what documents said of the font; only a back end without any font
  // raises.
  int32_t CalcFontIndex(const String& AFontName, int32_t ADoubleFontSize, FontStyles AStyle,
                        FontScript AScript);
  int32_t Count() const { return FCount.load(std::memory_order_acquire); }
  // A published font; an index outside 0..Count-1 raises the list error.
  TdxFontInfo* GetItem(int32_t AIndex) const;
  TdxFontInfo* operator[](int32_t AIndex) const { return GetItem(AIndex); }

  // Whether a formatting mark (a pilcrow, a middle dot, an arrow) in
  // AFontInfo is better drawn in another font: a symbol font draws its own
  // symbol for the character, and a face may lack it.
  bool ShouldUseDefaultFontToDrawInvisibleCharacter(const TdxFontInfo* AFontInfo,
                                                    Char ACharacter) const;
  // Whether an installed family answers to the name (any case).
  bool HasFamily(const String& AFamily);
  // Whether the font has a glyph for the character.
  virtual bool CanShowCharacter(const String& AFontName, Char ACharacter);
  // A font that shows the character in place of AFontName; AFontName itself
  // when no installed font does.
  virtual String GetSubstituteFontName(const String& AFontName, Char ACharacter);

private:
  struct TKey {
    String Name;
    int32_t DoubleFontSize;
    uint64_t Style;
    FontScript Script;
    friend bool operator==(const TKey&, const TKey&) = default;
  };
  struct TKeyHash {
    size_t operator()(const TKey& AKey) const;
  };
  static constexpr int32_t ChunkSize = 64;
  static constexpr int32_t MaxChunks = 1024;
  using TChunk = std::array<std::unique_ptr<TdxFontInfo>, ChunkSize>;

  friend class TdxFontInfo;
  FontBackend* Backend();
  // A family that draws ACharacter where AFontName's does not, and a face
  // of it; empty and null when none does.
  String FindFallbackFamily(const String& AFontName, char32_t ACharacter);
  std::unique_ptr<FontFace> OpenFallbackFace(const String& AFamily, FontStyles AStyle,
                                             double APixelSize);
  String FindFallbackFamilyLocked(const String& AFamily, char32_t ACharacter);
  // The installed family that draws AFontName; empty when none is installed.
  String ResolveFamily(const String& AFontName);
  int32_t CalcFontIndexLocked(const TKey& AKey);
  std::unique_ptr<TdxFontInfo> CreateFontInfo(const TKey& AKey);
  bool FamilyShows(const String& AFamily, char32_t ACharacter);
  bool CanShowCharacterLocked(const String& AFontName, Char ACharacter);

  TdxDocumentLayoutUnit FUnit;
  float FDpi;
  std::unique_ptr<FontBackend> FBackend;
  std::mutex FLock;
  std::unordered_map<TKey, int32_t, TKeyHash> FIndexes;
  // Faces the character checks open, one per family, used under FLock.
  std::unordered_map<String, std::unique_ptr<FontFace>> FProbeFaces;
  // ResolveFamily's answers by requested name, used under FLock: the
  // backend's families do not change, and a reader asks for every run.
  std::unordered_map<String, String> FResolvedFamilies;
  // The families found to show characters a family lacks, by that family,
  // used under FLock.
  std::unordered_map<String, std::vector<String>> FFallbackFamilies;
  // Every answer of FindFallbackFamilyLocked by family and character, under
  // FLock: a character no face has is asked about once.
  std::map<std::pair<String, char32_t>, String> FFallbackAnswers;
  std::array<std::unique_ptr<TChunk>, MaxChunks> FChunks;
  std::atomic<int32_t> FCount{0};
};

class TdxFontCacheManager {
public:
  // The shared cache for the unit and DPI, created on first request. Safe to
  // call from the layout worker as well as the UI thread.
  static TdxFontCache* GetFontCache(TdxDocumentLayoutUnit AUnit, float ADpi);
  // Makes the back end of caches created from now on (the installed fonts
  // through the system's font technology by default).
  static void SetBackendFactory(std::function<std::unique_ptr<FontBackend>()> AFactory);
  static std::unique_ptr<FontBackend> CreateBackend();
};

} // namespace zendrel
