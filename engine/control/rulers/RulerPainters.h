// Drawing the rulers in plain colours or a skin's: the band, the text areas, the
// numbers and ticks, default tab marks and the hot zones' pictures. Tick
// and default tab pictures are solid rectangles of the view info's sizes,
// made once per painter; the element painter draws tab marks from
// rectangles and the indent markers from small pictures of its own, cached
// by hot zone kind, enabled state and scale.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "platform/core/Types.h"
#include "platform/drawing/Skin.h"

namespace zendrel {

class Bitmap;
class TdxGraphics;
class TdxHorizontalRulerControl;
class TdxRulerControlBase;
class TdxRulerHotZone;
class TdxRulerTickmark;
class TdxVerticalRulerControl;
enum class TdxRulerHotZoneKind : uint8_t;

// Plain colours, or a skin's elements when it has one (the skin kinds
// below): the band outside the text, the band over it, the background
// and the tab-type toggle, with the paddings and text colour they give.
class TdxRulerPainterBase {
public:
  TdxRulerPainterBase(TdxRulerControlBase* ARuler, std::shared_ptr<const TdxSkinInfo> ASkinInfo,
                      TdxSkinElementKind ABackgroundElement);
  virtual ~TdxRulerPainterBase();

  virtual TdxAlphaColor GetForeColor() const;
  // Layout units: inside the band (2 px plain, the band element's content
  // offset + 1 px with a skin), and around it (5 px plain, the background
  // element's content offset with a skin).
  int32_t GetClientPaddingBottom() const;
  int32_t GetClientPaddingTop() const;
  int32_t GetPaddingTop() const;
  int32_t GetPaddingBottom() const;
  // With a skin the text is given at least the bands' minimum height.
  int32_t CalculateTotalRulerSize(int32_t ATextSize) const;
  virtual void Initialize() {}
  void DrawBackground(TdxGraphics* AGraphics);
  virtual void Draw(TdxGraphics* AGraphics) = 0;
  void DrawTickmarkNumber(const TdxRulerTickmark* ATickmark, bool AVertical);
  void DrawTick(const Bitmap* AImage, const TdxRulerTickmark* ATickmark);

  TdxAlphaColor GetControlColor() const;
  TdxAlphaColor GetInactiveAreaColor() const;
  TdxAlphaColor GetActiveAreaColor() const;

  // A picture of the size (at least 1 by 1) with every pixel transparent,
  // then filled in AColor where AGenerate says.
  using TdxGenerateImageDelegate = std::function<void(Bitmap&, const TRect&, TdxAlphaColor)>;
  static std::unique_ptr<Bitmap> GenerateImage(const TRect& ABounds, TdxAlphaColor AColor,
                                               const TdxGenerateImageDelegate& AGenerate);
  static std::unique_ptr<Bitmap> GenerateSolidImage(const TRect& ABounds, TdxAlphaColor AColor);
  static void DrawImage(TdxGraphics* AGraphics, const Bitmap& AImage, int32_t AX, int32_t AY);
  static void DrawImage(TdxGraphics* AGraphics, const Bitmap& AImage, const TRect& ABounds);

protected:
  int32_t PaddingPixels(int32_t APixels) const;
  void DrawRulerContent(bool AHorizontal);
  // The bands: outside the text (and the vertical ruler's table markers),
  // over the text, and between columns.
  void DrawInactiveArea(const TRect& ABounds);
  void DrawActiveArea(const TRect& ABounds);
  void DrawSpaceArea(const TRect& ABounds);
  // ABounds in AElement's look, or filled with APlainColor without a skin.
  void DrawElement(TdxGraphics* AGraphics, TdxSkinElementKind AElement, const TRect& ABounds,
                   TdxAlphaColor APlainColor) const;

  TdxRulerControlBase* FRuler;
  std::shared_ptr<const TdxSkinInfo> FSkinInfo;
  TdxSkinElementKind FBackgroundElement;
  TdxGraphics* FGraphics = nullptr;
  std::unique_ptr<Bitmap> FQuarterTickImage;
  std::unique_ptr<Bitmap> FHalfTickImage;
};

// The pictures of the horizontal ruler's hot zones.
class TdxRulerElementPainter {
public:
  TdxRulerElementPainter(TdxHorizontalRulerControl* ARuler, TdxAlphaColor AElementColor);
  ~TdxRulerElementPainter();
  // Nil for kinds without a picture (column edges, the placeholder).
  const Bitmap* GetImage(const TdxRulerHotZone* AHotZone);
  // The picture's size in layout units, 16 by 16 scaled pixels without one.
  TSize CalculateHotZoneSize(const TdxRulerHotZone* AHotZone);
  void DrawHotZone(const TdxRulerHotZone* AHotZone, TdxGraphics* AGraphics, const TRect& ABounds);
  void DrawHotZoneImage(const TdxRulerHotZone* AHotZone, TdxGraphics* AGraphics, TPoint APoint);
  TdxAlphaColor EnabledColor() const { return FEnabledElementColor; }
  TdxAlphaColor DisabledColor() const { return FDisabledElementColor; }

private:
  std::unique_ptr<Bitmap> CreateImage(const TdxRulerHotZone* AHotZone) const;
  std::unique_ptr<Bitmap> GenerateTabImage(TdxRulerHotZoneKind AKind, TdxAlphaColor AColor) const;

  TdxHorizontalRulerControl* FRuler;
  TdxAlphaColor FEnabledElementColor;
  TdxAlphaColor FDisabledElementColor;
  // By (enabled, scale in hundredths, kind).
  std::map<std::tuple<bool, int32_t, int32_t>, std::unique_ptr<Bitmap>> FImages;
};

class TdxHorizontalRulerPainter : public TdxRulerPainterBase {
public:
  explicit TdxHorizontalRulerPainter(TdxHorizontalRulerControl* ARuler,
                                     std::shared_ptr<const TdxSkinInfo> ASkinInfo = nullptr);
  ~TdxHorizontalRulerPainter() override;
  void Initialize() override;
  void Draw(TdxGraphics* AGraphics) override;
  void DrawHalfTickmark(const TdxRulerTickmark* ATickmark) {
    DrawTick(FHalfTickImage.get(), ATickmark);
  }
  void DrawQuarterTickmark(const TdxRulerTickmark* ATickmark) {
    DrawTick(FQuarterTickImage.get(), ATickmark);
  }
  void DrawTabTypeToggle(TdxGraphics* AGraphics);
  TSize GetTabTypeToggleActiveAreaSize() const;
  TdxAlphaColor GetDefaultTabColor() const;
  TdxAlphaColor GetTabTypeToggleBorderColor() const;
  TdxRulerElementPainter* ElementPainter() const { return FElementPainter.get(); }

private:
  TdxHorizontalRulerControl* HorizontalRuler() const;
  std::unique_ptr<Bitmap> FDefaultTabImage;
  std::unique_ptr<TdxRulerElementPainter> FElementPainter;
};

class TdxVerticalRulerPainter : public TdxRulerPainterBase {
public:
  explicit TdxVerticalRulerPainter(TdxVerticalRulerControl* ARuler,
                                   std::shared_ptr<const TdxSkinInfo> ASkinInfo = nullptr);
  ~TdxVerticalRulerPainter() override;
  void Initialize() override;
  void Draw(TdxGraphics* AGraphics) override;
  void DrawHalfTickmark(const TdxRulerTickmark* ATickmark) {
    DrawTick(FHalfTickImage.get(), ATickmark);
  }
  void DrawQuarterTickmark(const TdxRulerTickmark* ATickmark) {
    DrawTick(FQuarterTickImage.get(), ATickmark);
  }
  TdxAlphaColor GetTableHotZoneColor() const { return GetInactiveAreaColor(); }
};

// The rulers in the skin's elements.
class TdxHorizontalRulerSkinPainter : public TdxHorizontalRulerPainter {
public:
  TdxHorizontalRulerSkinPainter(TdxHorizontalRulerControl* ARuler,
                                std::shared_ptr<const TdxSkinInfo> ASkinInfo)
      : TdxHorizontalRulerPainter(ARuler, std::move(ASkinInfo)) {}
};

class TdxVerticalRulerSkinPainter : public TdxVerticalRulerPainter {
public:
  TdxVerticalRulerSkinPainter(TdxVerticalRulerControl* ARuler,
                              std::shared_ptr<const TdxSkinInfo> ASkinInfo)
      : TdxVerticalRulerPainter(ARuler, std::move(ASkinInfo)) {}
};

} // namespace zendrel
