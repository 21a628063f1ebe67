// Small rectangles on a page that react to the mouse: the eight resize
// handles and the rotation handle around a selected picture or floating
// object. The selection layout creates them, the selection painter draws
// them through the visitor, the view hit-tests them, and a press on one
// activates it: the mouse controller then runs a resize or rotation that
// asks the handle where the object's edges go.
#pragma once

#include <cstdint>

#include "engine/base/ReferencedObject.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBox;
class TdxGPMatrix;
enum class TdxRichEditCursors : uint8_t;
class TdxPieceTable;
class TdxRichEditHitTestResultCore;
class TdxRectangularObjectHotZone;
class TdxRectangularObjectBottomLeftHotZone;
class TdxRectangularObjectBottomMiddleHotZone;
class TdxRectangularObjectBottomRightHotZone;
class TdxRectangularObjectMiddleLeftHotZone;
class TdxRectangularObjectMiddleRightHotZone;
class TdxRectangularObjectRotationHotZone;
class TdxRectangularObjectTopLeftHotZone;
class TdxRectangularObjectTopMiddleHotZone;
class TdxRectangularObjectTopRightHotZone;

class IdxHotZoneVisitor : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{6C0B0E55-93E1-4A4B-9F57-0C1F5D7E2A11}");
};

class IdxRectangularObjectHotZoneVisitor : public IdxHotZoneVisitor {
public:
  static constexpr Guid IID = Guid::Parse("{1D4E7A2B-5C63-4F0E-8B2A-7E9C3D5F6A01}");
  virtual void Visit(TdxRectangularObjectTopLeftHotZone* AHotZone) = 0;
  virtual void Visit(TdxRectangularObjectTopMiddleHotZone* AHotZone) = 0;
  virtual void Visit(TdxRectangularObjectTopRightHotZone* AHotZone) = 0;
  virtual void Visit(TdxRectangularObjectMiddleLeftHotZone* AHotZone) = 0;
  virtual void Visit(TdxRectangularObjectMiddleRightHotZone* AHotZone) = 0;
  virtual void Visit(TdxRectangularObjectBottomLeftHotZone* AHotZone) = 0;
  virtual void Visit(TdxRectangularObjectBottomMiddleHotZone* AHotZone) = 0;
  virtual void Visit(TdxRectangularObjectBottomRightHotZone* AHotZone) = 0;
  virtual void Visit(TdxRectangularObjectRotationHotZone* AHotZone) = 0;
};

// Whether a finger is on the editor's screen now: a handle then reacts
// within its extended bounds, a finger hitting less precisely than the
// mouse. The editor's inner control answers it.
class IdxGestureStateIndicator {
public:
  virtual ~IdxGestureStateIndicator() = default;
  virtual bool GestureActivated() const = 0;
};

// What an activated handle asks of the mouse controller, which implements
// it.
class IdxHotZoneMouseController {
public:
  virtual ~IdxHotZoneMouseController() = default;
  // True when a text box other than APieceTable had to be left first.
  virtual bool DeactivateTextBoxPieceTableIfNeed(TdxPieceTable* APieceTable,
                                                 TdxRichEditHitTestResultCore* AHitTestResult) = 0;
  // Makes the resize (or rotation) state of the handle and switches to it.
  virtual void
  SwitchToRectangularObjectResizeState(TdxRectangularObjectHotZone* AHotZone,
                                       TdxRichEditHitTestResultCore* AHitTestResult) = 0;
  virtual void
  SwitchToRectangularObjectRotateState(TdxRectangularObjectHotZone* AHotZone,
                                       TdxRichEditHitTestResultCore* AHitTestResult) = 0;
};

class IdxHotZone : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{9A3F2C71-0B4D-4E8A-A6C5-3B1E7D9F2C40}");
  virtual bool HitTest(const TPoint& APoint, float ADpi, float AScaleFactor) = 0;
  virtual void Accept(IdxHotZoneVisitor* AVisitor) = 0;
};

class TdxHotZone : public TdxReferencedObject, public NonCountedObject, public IdxHotZone {
public:
  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& AValue) { FBounds = AValue; }
  // Used instead of the bounds while the indicator says a finger is down.
  const TRect& ExtendedBounds() const { return FExtendedBounds; }
  void SetExtendedBounds(const TRect& AValue) { FExtendedBounds = AValue; }
  // Not owned; nil for none (the plain bounds then always hold).
  IdxGestureStateIndicator* GestureStateIndicator() const { return FGestureStateIndicator; }
  void SetGestureStateIndicator(IdxGestureStateIndicator* AValue) {
    FGestureStateIndicator = AValue;
  }
  bool UseExtendedBounds() const {
    return FGestureStateIndicator && FGestureStateIndicator->GestureActivated();
  }
  // Maps a logical point into the object's unrotated frame; not owned.
  const TdxGPMatrix* HitTestTransform() const { return FHitTestTransform; }
  void SetHitTestTransform(const TdxGPMatrix* AValue) { FHitTestTransform = AValue; }

  // The bounds, widened about their centre to at least 10 screen pixels in
  // layout units of 1/300 inch at ADpiX and AScaleFactor.
  TRect CalculateActualBounds(float ADpiX, float AScaleFactor) const;
  // The point, mapped through the transform, in the actual bounds (right
  // and bottom excluded).
  bool HitTest(const TPoint& APoint, float ADpi, float AScaleFactor) override;
  void Accept(IdxHotZoneVisitor* AVisitor) override { AcceptCore(AVisitor); }
  // The mouse cursor over the hot zone.
  virtual TdxRichEditCursors Cursor() const = 0;
  // False when the press must be decided again (a text box was left).
  virtual bool BeforeActivate(IdxHotZoneMouseController* AController,
                              TdxRichEditHitTestResultCore* AHitTestResult) = 0;
  virtual void Activate(IdxHotZoneMouseController* AController,
                        TdxRichEditHitTestResultCore* AHitTestResult) = 0;

protected:
  virtual void AcceptCore(IdxHotZoneVisitor* AVisitor) = 0;

private:
  TRect FBounds;
  TRect FExtendedBounds;
  IdxGestureStateIndicator* FGestureStateIndicator = nullptr;
  const TdxGPMatrix* FHitTestTransform = nullptr;
};

// A handle of a selected object's box in its piece table.
class TdxRectangularObjectHotZone : public TdxHotZone {
public:
  TdxRectangularObjectHotZone(TdxBox* ABox, TdxPieceTable* APieceTable)
      : FBox(ABox), FPieceTable(APieceTable) {}

  TdxBox* Box() const { return FBox; }
  TdxPieceTable* PieceTable() const { return FPieceTable; }
  using TdxHotZone::Accept;
  // Calls the visitor's operation of this handle's kind.
  virtual void Accept(IdxRectangularObjectHotZoneVisitor* AVisitor) = 0;
  // The sizing cursor of the handle's direction, turned with a rotated
  // object (a handle mapped through a transform); other cursors unchanged.
  TdxRichEditCursors Cursor() const override;
  bool BeforeActivate(IdxHotZoneMouseController* AController,
                      TdxRichEditHitTestResultCore* AHitTestResult) override;
  void Activate(IdxHotZoneMouseController* AController,
                TdxRichEditHitTestResultCore* AHitTestResult) override;

  // ---- The arithmetic of a drag, layout units ----
  // A corner keeps the object's ratio when it is locked, Shift held
  // inverting that; an edge never does.
  virtual bool CanKeepAspectRatio() const;
  // The rectangle of the size anchored at the corner opposite the handle;
  // ABounds for an edge.
  virtual TRect CreateAnchoredBounds(const TRect& ABounds, int32_t AWidth, int32_t AHeight) const;
  // Where the object's edges go for a point (mapped into the unrotated
  // frame); a moved edge stays at least one unit from the opposite one.
  TRect CreateValidBoxBounds(const TPoint& APoint) const;
  // How far the point lies from the edges the handle moves.
  TPoint CalculateOffset(const TPoint& APoint) const;
  // The larger stretch of the two sides decides, the other follows it to
  // the original ratio; ABounds when the ratio is free.
  TRect ForceKeepOriginalAspectRatio(const TRect& ABounds, const TSize& AOriginalSize) const;

protected:
  void AcceptCore(IdxHotZoneVisitor* AVisitor) override;
  // The cursor of the handle on an object that is not rotated.
  virtual TdxRichEditCursors BaseCursor() const = 0;
  // The sides the handle moves: -1 left or top, 1 right or bottom, 0 none.
  virtual int32_t HorizontalSide() const = 0;
  virtual int32_t VerticalSide() const = 0;
  virtual TRect CreateValidBoxBoundsCore(const TPoint& APoint) const;
  virtual TPoint CalculateOffsetCore(const TPoint& APoint) const;
  TPoint MapPoint(const TPoint& APoint) const;

private:
  TdxBox* FBox;
  TdxPieceTable* FPieceTable;
};

#define ZENDREL_HOT_ZONE(Name, H, V)                                                               \
  class Name : public TdxRectangularObjectHotZone {                                                \
  public:                                                                                          \
    using TdxRectangularObjectHotZone::TdxRectangularObjectHotZone;                                \
    using TdxHotZone::Accept;                                                                      \
    void Accept(IdxRectangularObjectHotZoneVisitor* AVisitor) override { AVisitor->Visit(this); }  \
                                                                                                   \
  protected:                                                                                       \
    TdxRichEditCursors BaseCursor() const override;                                                \
    int32_t HorizontalSide() const override { return H; }                                          \
    int32_t VerticalSide() const override { return V; }                                            \
  };
ZENDREL_HOT_ZONE(TdxRectangularObjectTopLeftHotZone, -1, -1)
ZENDREL_HOT_ZONE(TdxRectangularObjectTopMiddleHotZone, 0, -1)
ZENDREL_HOT_ZONE(TdxRectangularObjectTopRightHotZone, 1, -1)
ZENDREL_HOT_ZONE(TdxRectangularObjectMiddleLeftHotZone, -1, 0)
ZENDREL_HOT_ZONE(TdxRectangularObjectMiddleRightHotZone, 1, 0)
ZENDREL_HOT_ZONE(TdxRectangularObjectBottomLeftHotZone, -1, 1)
ZENDREL_HOT_ZONE(TdxRectangularObjectBottomMiddleHotZone, 0, 1)
ZENDREL_HOT_ZONE(TdxRectangularObjectBottomRightHotZone, 1, 1)
#undef ZENDREL_HOT_ZONE

// The rotation handle above the object, with the line to its top middle.
class TdxRectangularObjectRotationHotZone : public TdxRectangularObjectHotZone {
public:
  using TdxHotZone::Accept;
  using TdxRectangularObjectHotZone::TdxRectangularObjectHotZone;
  void Accept(IdxRectangularObjectHotZoneVisitor* AVisitor) override { AVisitor->Visit(this); }
  const TPoint& LineEnd() const { return FLineEnd; }
  void SetLineEnd(const TPoint& AValue) { FLineEnd = AValue; }
  void Activate(IdxHotZoneMouseController* AController,
                TdxRichEditHitTestResultCore* AHitTestResult) override;
  bool CanKeepAspectRatio() const override;

protected:
  TdxRichEditCursors BaseCursor() const override;
  int32_t HorizontalSide() const override { return 0; }
  int32_t VerticalSide() const override { return 0; }
  // The object's bounds unchanged; the offset is from the handle's centre.
  TRect CreateValidBoxBoundsCore(const TPoint& APoint) const override;
  TPoint CalculateOffsetCore(const TPoint& APoint) const override;

private:
  TPoint FLineEnd;
};

// Holds one reference per hot zone.
class TdxHotZoneCollection : public TdxReferencedObjectList<TdxHotZone> {};

} // namespace zendrel
