// A font as a host hands it to the engine (a control's font, a font picked in
// a dialog): a family name, a size in points, a style and the colour text in
// it is drawn in. A plain value; the font cache turns names and sizes into
// faces.
#pragma once

#include <utility>

#include "platform/core/EnumSet.h"
#include "platform/core/Types.h"

namespace zendrel {

enum class TFontStyle { Bold, Italic, Underline, StrikeOut };
using TFontStyles = EnumSet<TFontStyle, 4>;

class TFont {
public:
  TFont() = default;
  TFont(String AName, float ASize, TFontStyles AStyle = {})
      : FName(std::move(AName)), FSize(ASize), FStyle(AStyle) {}

  const String& Name() const { return FName; }
  void SetName(String AValue) { FName = std::move(AValue); }
  // In points; it need not be a whole number.
  float Size() const { return FSize; }
  void SetSize(float AValue) { FSize = AValue; }
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles AValue) { FStyle = AValue; }
  // Opaque black unless the host says otherwise.
  TdxAlphaColor Color() const { return FColor; }
  void SetColor(TdxAlphaColor AValue) { FColor = AValue; }

private:
  String FName;
  float FSize = 10;
  TFontStyles FStyle;
  TdxAlphaColor FColor = 0xFF000000;
};

} // namespace zendrel
