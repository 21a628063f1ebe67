// The font back end over font files: fontconfig finds the files and
// matches the names documents use to installed families, and a file is read
// only when a face of it is first opened. Faces are raw fonts of the files at
// the layout's pixel size with hinting off, so rows do not depend on the
// screen's resolution or the zoom. Simple text takes its glyphs from the
// font's character map and kerned advances rounded per glyph; text of
// complex scripts is shaped by the text layout engine. A face makes its raw
// font anew on each thread that uses it, and a thread drops its raw fonts as
// it ends, so faces outlive the layout workers that opened them.
#pragma once

#include <memory>
#include <vector>

#include "platform/drawing/FontBackend.h"

namespace zendrel {

class QtFontBackend : public FontBackend {
public:
  // Over the font files installed on the machine.
  QtFontBackend();
  // Over the given font files only.
  explicit QtFontBackend(const std::vector<String>& AFontFiles);
  ~QtFontBackend() override;

  bool HasFamily(const String& AFamily) override;
  std::unique_ptr<FontFace> OpenFace(const String& AFamily, FontStyles AStyle,
                                     double APixelSize) override;
  // Through fontconfig's rules: aliases, metric-compatible families, the
  // generic family of the kind of face and the character set's language.
  String MatchFamily(const String& AFamily, const FontDescription& ADescription) override;
  String FindFamilyForCharacter(const String& AFamily, char32_t ACharacter) override;

  // The families of the font files, in the order found.
  std::vector<String> Families() const;

  // Makes sure the GUI application the font technology needs exists.
  static void EnsureGuiApplication();

private:
  struct TFiles;
  void AddFile(const String& APath);
  // A face fontconfig describes (an FcPattern).
  void AddPattern(void* APattern);

  std::unique_ptr<TFiles> FFiles;
};

// Text widths as the font technology's own font metrics give them, for
// comparing measurers in benchmarks.
class QtFontMetricsReference {
public:
  QtFontMetricsReference(const String& AFontFile, double APixelSize);
  ~QtFontMetricsReference();
  double Width(const String& AText) const;

private:
  struct TMetrics;
  std::unique_ptr<TMetrics> FMetrics;
};

} // namespace zendrel
