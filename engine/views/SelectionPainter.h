// How a view draws the selection: row items and table cells are filled
// with a translucent colour, a selected object gets its frame and handles,
// and a registry picks the painter by the item's kind.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/layout/HotZones.h"
#include "engine/layout/SelectionLayoutItems.h"
#include "platform/core/Matrix.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxGPBrush;
class TdxGraphics;
class TdxRichEditView;

class TdxOfficeSelectionPainter : public NonCountedObject {
public:
  static constexpr TdxAlphaColor HotZoneFillColor = 0xFFCAEAED;
  static constexpr TdxAlphaColor RotationHotZoneFillColor = 0xFF88E43A;
  static constexpr TdxAlphaColor HotZoneOutlineColor = 0xFF808080;
  static constexpr TdxAlphaColor ObjectFrameColor = 0xFF5A93D3;
  static constexpr int32_t ObjectFrameWidth = 1;

  explicit TdxOfficeSelectionPainter(TdxGraphics* AGraphics) : FGraphics(AGraphics) {}
  virtual ~TdxOfficeSelectionPainter() = default;

  TdxGraphics* Graphics() const { return FGraphics; }
  // Filled with CreateFillBrush and outlined, in high quality.
  virtual void DrawRectangularHotZone(const TRect& ABounds, TdxAlphaColor AColor);
  virtual void DrawEllipticHotZone(const TRect& ABounds, TdxAlphaColor AColor);
  // White to AColor, top to bottom, along a bell curve.
  virtual std::unique_ptr<TdxGPBrush> CreateFillBrush(const TRect& ABounds, TdxAlphaColor AColor);
  virtual void FillRectangle(const TRect& ABounds) = 0;
  virtual void DrawRectangle(const TRect& ABounds) = 0;
  virtual void DrawLine(const TPoint& AFrom, const TPoint& ATo) = 0;

  // Rotates the world about ACenter; a turn of a whole number of circles
  // pushes nothing (false).
  bool TryPushRotationTransform(const TPoint& ACenter, float AAngle);
  void PushRotationTransform(const TPoint& ACenter, float AAngle);
  void PopTransform();
  // Runs the action smoothed, pixels offset by half, the graphics' own
  // modes restored afterwards.
  void DrawInHighQuality(const std::function<void()>& ADraw);
  // The same for a fill. Nothing fills through it yet: the hot zones fill
  // and outline in one drawing above, the selection fills plainly.
  void FillInHighQuality(const std::function<void()>& AFill);

private:
  TdxGraphics* FGraphics;
  std::vector<TdxGPMatrix> FTransformsStack;
};

class TdxRichEditSelectionPainter : public TdxOfficeSelectionPainter,
                                    public IdxSelectionPainter,
                                    public IdxRectangularObjectHotZoneVisitor {
public:
  // AView gives the hot zones of the selected object.
  TdxRichEditSelectionPainter(TdxGraphics* AGraphics, TdxRichEditView* AView)
      : TdxOfficeSelectionPainter(AGraphics), FView(AView) {}

  virtual void AcceptHotZone(TdxHotZone* AHotZone) { AHotZone->Accept(this); }
  void Draw(TdxRowSelectionLayoutBase* AItem) override;
  void Draw(TdxRectangularObjectSelectionLayout* AItem) override;
  void Draw(TdxFloatingObjectAnchorSelectionLayout* AItem) override;

  void Visit(TdxRectangularObjectTopLeftHotZone* AHotZone) override;
  void Visit(TdxRectangularObjectTopMiddleHotZone* AHotZone) override;
  void Visit(TdxRectangularObjectTopRightHotZone* AHotZone) override;
  void Visit(TdxRectangularObjectMiddleLeftHotZone* AHotZone) override;
  void Visit(TdxRectangularObjectMiddleRightHotZone* AHotZone) override;
  void Visit(TdxRectangularObjectBottomLeftHotZone* AHotZone) override;
  void Visit(TdxRectangularObjectBottomMiddleHotZone* AHotZone) override;
  void Visit(TdxRectangularObjectBottomRightHotZone* AHotZone) override;
  void Visit(TdxRectangularObjectRotationHotZone* AHotZone) override;

private:
  TdxRichEditView* FView;
};

// Text and cells in the translucent selection colour.
class TdxSemitransparentSelectionPainter : public TdxRichEditSelectionPainter {
public:
  static constexpr TdxAlphaColor SelectionColor = 0x7F5097E3;
  using TdxRichEditSelectionPainter::TdxRichEditSelectionPainter;
  void FillRectangle(const TRect& ABounds) override;
  void DrawRectangle(const TRect& ABounds) override;
  void DrawLine(const TPoint& AFrom, const TPoint& ATo) override;
};

// Objects framed in the object frame colour.
class TdxRectangularObjectSelectionPainter : public TdxRichEditSelectionPainter {
public:
  using TdxRichEditSelectionPainter::TdxRichEditSelectionPainter;
  void FillRectangle(const TRect& ABounds) override;
  void DrawRectangle(const TRect& ABounds) override;
  void DrawLine(const TPoint& AFrom, const TPoint& ATo) override;
};

// The painter of each item kind, with a default for the others.
class TdxRichEditSelectionPainters {
public:
  void AddDefault(std::unique_ptr<TdxRichEditSelectionPainter> APainter);
  TdxRichEditSelectionPainter* Get(const std::type_info& AItemType) const;
  // The registered painters go; the default stays.
  void Clear() { FPainters.clear(); }
  void AddRectangularObjectPainter(std::unique_ptr<TdxRichEditSelectionPainter> APainter);

private:
  std::unique_ptr<TdxRichEditSelectionPainter> FDefaultPainter;
  std::map<std::type_index, std::unique_ptr<TdxRichEditSelectionPainter>> FPainters;
};

// Hover painting has nothing to draw yet; the view painter owns one.
class TdxRichEditHoverPainters {};

} // namespace zendrel
