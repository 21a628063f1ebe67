// Screen resolution holder and the layout units of the layout engine.
#pragma once

namespace zendrel {

// Layout runs in Document units (1/300 inch), twips or pixels.
enum class TdxDocumentLayoutUnit { Document, Twip, Pixel };

// What one unit of a drawing surface's page is.
enum class TdxGraphicUnit : unsigned char {
  guWorld,
  guDisplay,
  guPixel,
  guPoint,
  guInch,
  guDocument,
  guMillimeter
};

// Keeps the screen DPI a converter or model works with.
class TdxDpiSupport {
public:
  TdxDpiSupport(float ADpiX, float ADpiY)
      : FScreenDpiX(ADpiX), FScreenDpiY(ADpiY), FScreenDpi(ADpiX) {}
  virtual ~TdxDpiSupport() = default;

  float ScreenDpiX() const { return FScreenDpiX; }
  float ScreenDpiY() const { return FScreenDpiY; }
  float ScreenDpi() const { return FScreenDpi; }

protected:
  float FScreenDpiX;
  float FScreenDpiY;
  float FScreenDpi;
};

// The DPI the platform assumes for the screen.
constexpr float DefaultScreenDpi = 96.0f;

// The screen DPI the program works at, DefaultScreenDpi until a host sets
// it; models and unit converters made afterwards use it.
float ProgramDpiX();
float ProgramDpiY();
void SetProgramDpi(float ADpiX, float ADpiY);

} // namespace zendrel
