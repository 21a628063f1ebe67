// What the font cache needs of a font technology: faces opened at a pixel
// size, their metrics in pixels of that size, and the glyphs and advances of
// a text. The cache turns metrics into integer layout units and guards every
// face with a lock, so a face is never used by two threads at once; a back
// end itself needs no locking of its own faces.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EnumSet.h"
#include "platform/core/Types.h"

class QPainter;

namespace zendrel {

enum class FontStyle { Bold, Italic };
using FontStyles = EnumSet<FontStyle, 2>;

// The vertical position of text: the ordinals match the character
// formatting's script.
enum class FontScript { Normal, Subscript, Superscript };

// The measures of a face at its pixel size, in pixels; offsets and positions
// grow downwards from the baseline.
struct FontFaceMetrics {
  double Ascent = 0;
  double Descent = 0;
  double Leading = 0;
  double UnderlinePosition = 0;
  double UnderlineThickness = 0;
  double StrikeoutPosition = 0;
  double StrikeoutThickness = 0;
  // How far and at what size sub- and superscript text is drawn.
  double SubscriptOffset = 0;
  double SubscriptSize = 0;
  double SuperscriptOffset = 0;
  double SuperscriptSize = 0;
};

// Where glyphs may go straight into the pixels of the painter's picture
// instead of through the painter: device pixels [Left, Right) x [Top, Bottom)
// that lie wholly inside the painter's clip and picture. A glyph that would
// reach outside is drawn by the painter.
struct GlyphBlitArea {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

// The glyphs of a text and the advance of each UTF-16 code unit, in whole
// units: a glyph cluster's advance sits on its first code unit, the other
// units of the cluster advance by 0.
struct FontShaping {
  std::vector<uint32_t> Glyphs;
  std::vector<int32_t> Advances;
  // Where the shaper placed the glyphs itself (text whose glyphs join,
  // combine or run right to left): the pen's step after each glyph, in the
  // order the glyphs are drawn from left to right. Empty where the code
  // units' advances place the glyphs.
  std::vector<float> GlyphAdvances;
};

class FontFace {
public:
  FontFace() = default;
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  virtual ~FontFace();

  virtual FontFaceMetrics Metrics() = 0;
  virtual bool SupportsCharacter(char32_t ACharacter) = 0;
  // The advances are rounded per glyph, so the width of a text is the sum of
  // its advances.
  virtual FontShaping Shape(const String& AText) = 0;
  // Draws the glyphs with their pen positions on the baseline AY in the
  // painter's pen colour; false when the face cannot draw. With ABlitArea
  // the face may write glyphs inside it into the picture itself, pixel for
  // pixel as the painter would.
  virtual bool DrawGlyphs(QPainter& APainter, const uint32_t* AGlyphs, const float* AX,
                          int32_t ACount, float AY, const GlyphBlitArea* ABlitArea = nullptr);
};

// The kind of face a document asks for beside its name; the ordinals match
// the font table's family keywords.
enum class FontFamilyClass { Unknown, Roman, Swiss, Modern, Script, Decorative, Technical };

// What a document says of a font it names: its kind, the character set its
// text is in (-1 when it names none) and the name of a face to use when the
// named one is missing.
struct FontDescription {
  FontFamilyClass FamilyClass = FontFamilyClass::Unknown;
  int32_t Charset = -1;
  String AlternateName;
};

class FontBackend {
public:
  FontBackend() = default;
  FontBackend(const FontBackend&) = delete;
  FontBackend& operator=(const FontBackend&) = delete;
  virtual ~FontBackend();

  // Whether a face of the family can be opened.
  virtual bool HasFamily(const String& AFamily) = 0;
  // The face of the family nearest to the style at APixelSize; nil when the
  // family is unknown.
  virtual std::unique_ptr<FontFace> OpenFace(const String& AFamily, FontStyles AStyle,
                                             double APixelSize) = 0;
  // The installed family that best stands in for AFamily as described:
  // the family itself when installed, else a face of the same kind with the
  // same widths where one exists. Empty when no family is installed at all.
  virtual String MatchFamily(const String& AFamily, const FontDescription& ADescription) = 0;
  // An installed family that shows ACharacter, of the same kind as AFamily
  // where one exists; empty when none does.
  virtual String FindFamilyForCharacter(const String& AFamily, char32_t ACharacter) = 0;
};

} // namespace zendrel
