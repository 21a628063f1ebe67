// The selection items of a selected picture or floating object: its frame,
// its resize and rotation handles, and the marker of a floating object's
// anchor.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/layout/SelectionLayoutItems.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBox;
class TdxDocumentLayoutUnitConverter;
class TdxFloatingObjectAnchorSelectionLayout;
class TdxFloatingObjectBox;
class TdxGPMatrix;
class TdxHotZone;
class TdxPieceTable;
class TdxRichEditView;

class TdxRectangularObjectSelectionLayoutBase : public InterfacedObject,
                                                public IdxSelectionLayoutItem {
public:
  // Holds a reference to the box; the object spans one character at AStart.
  TdxRectangularObjectSelectionLayoutBase(TdxRichEditView* AView, TdxBox* ABox, int32_t AStart,
                                          TdxPieceTable* APieceTable);
  ~TdxRectangularObjectSelectionLayoutBase() override;

  TdxRichEditView* View() const { return FView; }
  TdxBox* Box() const { return FBox; }
  int32_t LogStart() const { return FLogStart; }
  int32_t LogEnd() const { return FLogEnd; }
  TdxPieceTable* PieceTable() const { return FPieceTable; }
  const std::type_info& GetItemType() const override { return typeid(*this); }

protected:
  TdxDocumentLayoutUnitConverter* UnitConverter() const { return FUnitConverter; }

private:
  TdxRichEditView* FView;
  TdxBox* FBox;
  int32_t FLogStart;
  int32_t FLogEnd;
  TdxPieceTable* FPieceTable;
  TdxDocumentLayoutUnitConverter* FUnitConverter;
};

class TdxRectangularObjectSelectionLayout : public TdxRectangularObjectSelectionLayoutBase {
public:
  using TdxRectangularObjectSelectionLayoutBase::TdxRectangularObjectSelectionLayoutBase;
  ~TdxRectangularObjectSelectionLayout() override;

  static IntfPtr<TdxRectangularObjectSelectionLayout>
  CreateResizableLayout(TdxRichEditView* AView, TdxBox* ABox, int32_t AStart,
                        TdxPieceTable* APieceTable);

  // Maps a logical point into the object's unrotated frame; owned.
  TdxGPMatrix* HitTestTransform() const { return FHitTestTransform.get(); }
  void SetHitTestTransform(std::unique_ptr<TdxGPMatrix> AValue);
  TdxFloatingObjectAnchorSelectionLayout* Anchor() const;
  virtual bool Resizable() const { return false; }
  // Resizable or not, one painter draws them.
  const std::type_info& GetItemType() const override {
    return typeid(TdxRectangularObjectSelectionLayout);
  }

  // The frame, then the anchor marker.
  void Draw(IdxSelectionPainter* ASelectionPainter) override;
  // Drops the anchor marker.
  bool Update() override;
  // Objects are hit-tested through their handles: raises "Not implemented".
  bool HitTest(int32_t ALogPosition, const TPoint& ALogicalPoint) override;

protected:
  void SetAnchor(TdxFloatingObjectAnchorSelectionLayout* AValue);

private:
  std::unique_ptr<TdxGPMatrix> FHitTestTransform;
  IntfPtr<IdxSelectionLayoutItem> FAnchor;
};

// Adds the handles, each an odd number of screen pixels wide so that it has
// a centre pixel.
class TdxResizableRectangularObjectSelectionLayout : public TdxRectangularObjectSelectionLayout {
public:
  TdxResizableRectangularObjectSelectionLayout(TdxRichEditView* AView, TdxBox* ABox, int32_t AStart,
                                               TdxPieceTable* APieceTable);

  int32_t HotZoneSize() const { return FHotZoneSize; }
  bool Resizable() const override { return true; }
  // Eight resize handles (and a rotation handle for a floating object)
  // around the box, handed to the view's last document selection layout.
  bool Update() override;

  // ALayoutSize rounded to whole screen pixels, made odd.
  int32_t AlignSizeToPixel(int32_t ALayoutSize) const;
  static TRect RectangleFromCenter(int32_t AX, int32_t AY, int32_t ASize);
  // Where a handle still reacts to the mouse.
  static TRect CalculateExtendedBounds(const TRect& ABounds);

private:
  void AddHotZone(TdxHotZone* AHotZone, const TRect& ABounds);
  TdxFloatingObjectAnchorSelectionLayout* TryCreateAnchorSelectionItem();

  int32_t FHotZoneSize;
};

class TdxFloatingObjectAnchorSelectionLayout : public TdxRectangularObjectSelectionLayoutBase {
public:
  using TdxRectangularObjectSelectionLayoutBase::TdxRectangularObjectSelectionLayoutBase;

  const TRect& AnchorBounds() const { return FAnchorBounds; }
  void SetAnchorBounds(const TRect& AValue) { FAnchorBounds = AValue; }
  void Draw(IdxSelectionPainter* ASelectionPainter) override { ASelectionPainter->Draw(this); }
  bool Update() override { return true; }
  bool HitTest(int32_t ALogPosition, const TPoint& ALogicalPoint) override;

private:
  TRect FAnchorBounds;
};

} // namespace zendrel
