#include "engine/formatting/FormattingDefaults.h"

namespace zendrel {

namespace {

struct TdxDefaultFont {
  String Name = u"Calibri";
  float Size = 11.0f;
};

TdxDefaultFont& DefaultFont() {
  static TdxDefaultFont font;
  return font;
}

} // namespace

String TdxRichEditControlCompatibility::DefaultFontName() {
  return DefaultFont().Name;
}

void TdxRichEditControlCompatibility::SetDefaultFontName(const String& AValue) {
  DefaultFont().Name = AValue;
}

float TdxRichEditControlCompatibility::DefaultFontSize() {
  return DefaultFont().Size;
}

void TdxRichEditControlCompatibility::SetDefaultFontSize(float AValue) {
  DefaultFont().Size = AValue;
}

int32_t TdxRichEditControlCompatibility::DefaultDoubleFontSize() {
  return static_cast<int32_t>(DefaultFont().Size * 2);
}

} // namespace zendrel
